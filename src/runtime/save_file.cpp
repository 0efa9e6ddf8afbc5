#include "runtime/save_file.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "runtime/device.h"
#include "runtime/files.h"
#include "runtime/json_read.h"

namespace tl {

using Json = nlohmann::ordered_json;

namespace {

constexpr const char* kFormat = "tenlands saved game";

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
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

}  // namespace

std::string SaveFile::AutosavePath() {
  return Files::Join(Files::dataFolder(), "autosave.tlsave");
}

std::string SaveFile::Encode(const Snapshot& snapshot, const Json& about) {
  const std::string& body = snapshot.Text();
  Json header = {{"format", kFormat},
                 {"version", kVersion},
                 {"release", Device::release()},
                 {"checksum", Checksum(body)},
                 {"about", about}};
  std::string bytes = header.dump();
  bytes.reserve(bytes.size() + 1 + body.size());
  bytes += '\n';
  bytes += body;
  return bytes;
}

void SaveFile::Write(const std::string& path, const Snapshot& snapshot, const Json& about) {
  Files::WriteAll(path, Encode(snapshot, about));
}

SaveFile::Problem SaveFile::Decode(const std::string& bytes, Snapshot* snapshot, Json& about,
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
  std::string_view body(bytes.data() + newline + 1, bytes.size() - newline - 1);
  auto checksum = header.find("checksum");
  if (checksum == header.end() || !checksum->is_string() || checksum->get<std::string>() != Checksum(body))
    return damaged("its checksum does not match (cut short or changed)");
  auto summary = header.find("about");
  about = summary != header.end() && summary->is_object() ? *summary : Json::object();
  if (snapshot && !Snapshot::FromText(std::string(body), *snapshot, error)) return damaged(error);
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
  } catch (const FileError& e) {
    error = e.what();
    return Problem::Damaged;
  }
  return Decode(bytes, snapshot, about, error);
}

std::string SaveFile::SetAside(const std::string& path) {
  return Files::SetAside(path);
}

}  // namespace tl
