#include "runtime/json_read.h"

#include <string>

namespace tl {

namespace {

/// Where the first object or list deeper than the bound opens, or npos. A
/// scan of the bytes, strings skipped, costs far less than the parse after
/// it; text that is not JSON at all is left for the parser to refuse.
size_t TooDeepAt(std::string_view text) {
  int depth = 0;
  bool inString = false;
  for (size_t at = 0; at < text.size(); ++at) {
    const char c = text[at];
    if (inString) {
      if (c == '\\')
        ++at;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > kJsonDepthLimit) return at;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return std::string_view::npos;
}

/// "line 3, column 7" of a byte offset, counted as the parser counts them.
std::string PlaceOf(std::string_view text, size_t at) {
  size_t line = 1, lineStart = 0;
  for (size_t i = 0; i < at; ++i)
    if (text[i] == '\n') {
      ++line;
      lineStart = i + 1;
    }
  return "line " + std::to_string(line) + ", column " + std::to_string(at - lineStart + 1);
}

/// The library's message without its "[json.exception...] " tag.
std::string Reason(const nlohmann::json::exception& e) {
  std::string what = e.what();
  size_t at = what.find("parse error at ");
  if (at != std::string::npos) return " at " + what.substr(at + 15);
  at = what.find("] ");
  return ": " + (at == std::string::npos ? what : what.substr(at + 2));
}

}  // namespace

template <class Document>
Document ReadJson(std::string_view text, typename Document::parser_callback_t check) {
  if (size_t deep = TooDeepAt(text); deep != std::string_view::npos)
    throw JsonReadError("nested deeper than " + std::to_string(kJsonDepthLimit) + " objects and lists at " +
                        PlaceOf(text, deep));
  try {
    return Document::parse(text, check);
  } catch (const nlohmann::json::exception& e) {  // also a number too large for a double
    throw JsonReadError("not valid JSON" + Reason(e));
  }
}

template nlohmann::ordered_json ReadJson<nlohmann::ordered_json>(std::string_view,
                                                                 nlohmann::ordered_json::parser_callback_t);
template nlohmann::json ReadJson<nlohmann::json>(std::string_view, nlohmann::json::parser_callback_t);

std::string ReadJsonString(std::string_view quoted) {
  nlohmann::json value = ReadJson<nlohmann::json>(quoted);
  if (!value.is_string()) throw JsonReadError("not a JSON string");
  return value.get<std::string>();
}

}  // namespace tl
