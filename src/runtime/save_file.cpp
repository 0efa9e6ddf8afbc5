#include "runtime/save_file.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "runtime/device.h"
#include "runtime/files.h"
#include "runtime/json_read.h"
#include "runtime/saved_state.h"

namespace tl {

using Json = nlohmann::ordered_json;

namespace {

constexpr const char* kFormat = "tenlands saved game";

// For 20 bytes the first loop takes two words and the second the last four bytes. memcpy reads a
// word at any alignment.
std::string Checksum(std::string_view bytes) {
  // FNV-1a over 8-byte words (then the last bytes one by one): finds a cut, a
  // flipped bit or an edit at a small cost per save; not meant against forgery.
  uint64_t hash = 14695981039346656037ull;
  size_t at = 0;
  for (; at + 8 <= bytes.size(); at += 8) {
    uint64_t word;
    std::memcpy(&word, bytes.data() + at, 8);
    hash = (hash ^ word) * 1099511628211ull;
  }
  for (; at < bytes.size(); ++at) hash = (hash ^ static_cast<unsigned char>(bytes[at])) * 1099511628211ull;
  // Sixteen hex digits and the terminating zero.
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

}  // namespace

std::string SaveFile::AutosavePath() {
  return Files::Join(Files::dataFolder(), "autosave.tlsave");
}

namespace {

constexpr const char* kNoChecksum = "0000000000000000";

/// The state a file keeps: a snapshot of every object is turned into one.
Snapshot StateOf(const Snapshot& snapshot) {
  if (snapshot.isState()) return snapshot;
  Snapshot state;
  std::string error;
  Snapshot::FromText(WholeToState(snapshot.document()).dump(), state, error);
  return state;
}

/// The header's words for the menu, each of the kind it must be.
std::string CheckAbout(const Json& about) {
  if (about.is_null()) return {};
  if (!about.is_object()) return "its header's \"about\" is not a JSON object";
  const std::pair<const char*, Json::value_t> kinds[] = {{"scene", Json::value_t::string},
                                                         {"leader", Json::value_t::string},
                                                         {"party", Json::value_t::string},
                                                         {"ended", Json::value_t::boolean}};
  for (const auto& [key, kind] : kinds)
    if (auto it = about.find(key); it != about.end() && it->type() != kind)
      return std::string("its header's \"") + key + "\" is not " +
             (kind == Json::value_t::boolean ? "true or false" : "a text");
  if (auto it = about.find("gameTime"); it != about.end() && !it->is_number())
    return "its header's \"gameTime\" is not a number";
  return {};
}

/// Where the checksum's digits sit in the first line, or npos.
size_t ChecksumAt(const std::string& bytes, size_t newline) {
  const std::string key = "\"checksum\":\"";
  size_t at = bytes.find(key);
  if (at == std::string::npos || at > newline) return std::string::npos;
  at += key.size();
  return at + 16 < newline ? at : std::string::npos;
}

}  // namespace

std::string SaveFile::Encode(const Snapshot& snapshot, const Json& about) {
  const Snapshot state = StateOf(snapshot);
  const std::string& body = state.Text();
  // The checksum covers the whole file: it is taken with its own digits as zeros.
  Json header = {{"format", kFormat},
                 {"version", kVersion},
                 {"release", Device::release()},
                 {"checksum", kNoChecksum},
                 {"about", about}};
  std::string bytes = header.dump();
  bytes.reserve(bytes.size() + 1 + body.size());
  bytes += '\n';
  bytes += body;
  const size_t at = ChecksumAt(bytes, bytes.find('\n'));
  bytes.replace(at, 16, Checksum(bytes));
  return bytes;
}

void SaveFile::Write(const std::string& path, const Snapshot& snapshot, const Json& about) {
  // A save killed half way leaves its temporary beside the file; the next save of it clears that.
  const std::filesystem::path file(path);
  Files::RemoveStaleTemporaries(file.parent_path().empty() ? "." : file.parent_path().string(),
                                file.filename().string());
  Files::WriteAll(path, Encode(snapshot, about));
}

SaveFile::Problem SaveFile::Decode(const std::string& bytes, Snapshot* snapshot, Json& about,
                                   std::string& error) {
  try {
    return DecodeOrThrow(bytes, snapshot, about, error);
  } catch (const std::exception& e) {
    // Whatever a damaged file makes a reader throw is a refusal like any other.
    error = std::string("the saved game is damaged: ") + e.what();
    return Problem::Damaged;
  }
}

SaveFile::Problem SaveFile::DecodeOrThrow(const std::string& bytes, Snapshot* snapshot, Json& about,
                                          std::string& error) {
  auto damaged = [&](const std::string& why) {
    error = "the saved game is damaged: " + why;
    return Problem::Damaged;
  };
  size_t newline = bytes.find('\n');
  if (newline == std::string::npos) return damaged("it has no header line");
  Json header;
  try {
    header = ReadJson(std::string_view(bytes).substr(0, newline));
  } catch (const JsonReadError&) {
  }
  if (!header.is_object() || header.value("format", "") != kFormat)
    return damaged("it does not start as a saved game of this game");
  auto version = header.find("version");
  if (version == header.end() || !version->is_number_integer() || version->get<int64_t>() < 1)
    return damaged("it has no version number");
  if (version->get<int64_t>() > kVersion) {
    error = "the saved game comes from a newer version of the game (" +
            std::to_string(version->get<int64_t>()) + "; this one reads up to " + std::to_string(kVersion) +
            ")";
    return Problem::Newer;
  }
  const int64_t format = version->get<int64_t>();
  std::string_view body(bytes.data() + newline + 1, bytes.size() - newline - 1);
  auto checksum = header.find("checksum");
  if (checksum == header.end() || !checksum->is_string()) return damaged("it has no checksum");
  std::string counted;
  if (format == 1) {
    counted = Checksum(body);  // the first format's checksum covered the body alone
  } else {
    const size_t at = ChecksumAt(bytes, newline);
    if (at == std::string::npos) return damaged("its checksum does not match (cut short or changed)");
    std::string zeroed = bytes;
    zeroed.replace(at, 16, kNoChecksum);
    counted = Checksum(zeroed);
  }
  if (checksum->get<std::string>() != counted)
    return damaged("its checksum does not match (cut short or changed)");
  auto summary = header.find("about");
  about = summary != header.end() ? *summary : Json::object();
  if (std::string problem = CheckAbout(about); !problem.empty()) {
    about = Json::object();
    return damaged(problem);
  }
  if (about.is_null()) about = Json::object();
  if (!snapshot) return Problem::None;
  Snapshot read;
  if (!Snapshot::FromText(std::string(body), read, error)) return damaged(error);
  // One step per format: the first held the whole scene, the second the state.
  if (format == 1) {
    if (read.isState()) return damaged("a first-format file that holds no scene");
    if (!Snapshot::FromText(WholeToState(read.document()).dump(), read, error)) return damaged(error);
  }
  if (!read.isState()) return damaged("it holds no game state");
  *snapshot = std::move(read);
  return Problem::None;
}

SaveFile::Problem SaveFile::Read(const std::string& path, Snapshot* snapshot, Json& about,
                                 std::string& error) {
  if (!Files::Exists(path)) {
    error = "no saved game at " + path;
    return Problem::Missing;
  }
  std::string bytes;
  try {
    bytes = Files::ReadAll(path);
  } catch (const std::exception& e) {
    error = e.what();
    return Problem::Damaged;
  }
  return Decode(bytes, snapshot, about, error);
}

std::string SaveFile::SetAside(const std::string& path) {
  return Files::SetAside(path);
}

}  // namespace tl
