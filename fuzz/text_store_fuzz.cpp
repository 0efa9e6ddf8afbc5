// The text store on any text file: lookups must answer or raise the store's
// own errors, and an edit must leave a file that reads back as the same
// texts with only the edited one changed.
//
// Input: the language line, the key line, the child-key line (also the value
// an edit stores), then the file's bytes.

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "fuzz_support.h"
#include "fuzz_targets.h"
#include "runtime/files.h"
#include "runtime/json_read.h"
#include "runtime/settings.h"
#include "services/language/language.h"

namespace tl::fuzz {

namespace {

using OrderedJson = nlohmann::ordered_json;

struct Folders {
  std::string assets;
  Folders() {
    assets = ScratchFolder() + "/text_store_assets";
    std::filesystem::create_directories(assets);
    Files::SetRoots(assets, ScratchFolder() + "/text_store_data");
    Settings::Reset();  // memory only: the current language needs no file
  }
};

void WriteSource(const std::string& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The lookups: an answer, or the file and data errors the store documents.
void Lookups(const std::string& key, const std::string& child) {
  try {
    OptText text = Language::LoadJson(key);
    bool has = Language::HasValue(key);
    Check(has == (text && !text->empty()), "HasValue disagrees with LoadJson");
    Language::LoadJson(key, child);
  } catch (const LanguageDataError&) {
  } catch (const FileError&) {
  }
}

std::optional<OrderedJson> ParseSource(const std::string& path) {
  try {
    return ReadJson(Files::ReadAll(path));  // as the game reads it, depth bound and all
  } catch (const JsonReadError&) {
    return std::nullopt;
  }
}

// Add then Remove of one text, checked against the document as it was.
void Edits(const std::string& path, const std::string& key, const std::string& value) {
  std::optional<OrderedJson> before = ParseSource(path);
  if (!before) return;  // the edits refuse a file they cannot read
  Language::SetActiveLanguagesList({DeviceLanguage::English, DeviceLanguage::Turkish});
  Language::GetAllKeys();
  Language::GetKeyValue(DeviceLanguage::English, key);

  bool editable = before->is_object();
  if (editable) {
    auto texts = before->find("English");
    editable = texts == before->end() || texts->is_object() || texts->is_null();
  }
  try {
    Language::Add(DeviceLanguage::English, key, value);
    Check(editable, "Add accepted a file whose English texts are not an object");
  } catch (const LanguageDataError&) {
    Check(!editable, "Add refused a file it can edit");
    return;
  }
  // Strings read back exactly only when they were valid UTF-8 to begin with.
  if (!IsUtf8(key) || !IsUtf8(value)) return;
  std::optional<OrderedJson> added = ParseSource(path);
  Check(added.has_value(), "the rewritten file is not valid JSON");
  OrderedJson expected = *before;
  expected["English"][key] = value;
  Check(*added == expected, "Add changed more than the one text");
  Check(Language::GetKeyValue(DeviceLanguage::English, key) == value, "GetKeyValue misses the added text");

  Language::Remove(DeviceLanguage::English, key);
  std::optional<OrderedJson> removed = ParseSource(path);
  Check(removed.has_value(), "the file after Remove is not valid JSON");
  expected["English"].erase(key);
  Check(*removed == expected, "Remove changed more than the one text");
}

}  // namespace

void TextStore(std::string_view input) {
  static Folders folders;
  std::vector<std::string> lines = TakeLines(input, 3);
  const std::string source = folders.assets + "/" + Language::jsonFileName;
  WriteSource(source, input);
  Language::ForgetRefresh();
  Settings::SetString("lang", lines[0]);
  Lookups(lines[1], lines[2]);
  Edits(source, lines[1], lines[2]);
  DropRecords();
}

}  // namespace tl::fuzz
