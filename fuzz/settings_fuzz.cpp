// The stored settings on any file: opening never fails, a damaged file is
// kept aside byte for byte rather than lost, and whatever is stored reads
// back the same after the store is opened again.
//
// Input: the console value line (for SetFromJson), then the file's bytes.

#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz_support.h"
#include "fuzz_targets.h"
#include "runtime/files.h"
#include "runtime/settings.h"

namespace tl::fuzz {

namespace {

namespace fs = std::filesystem;

// Every file in `folder` except the store itself: where a damaged store went.
std::vector<fs::path> AsideFiles(const std::string& folder) {
  std::vector<fs::path> found;
  for (const fs::directory_entry& entry : fs::directory_iterator(folder))
    if (entry.path().filename() != Settings::kFileName) found.push_back(entry.path());
  return found;
}

}  // namespace

void Settings(std::string_view input) {
  static const std::string folder = ScratchFolder() + "/settings_data";
  fs::remove_all(folder);
  fs::create_directories(folder);
  std::string value = TakeLines(input, 1)[0];
  const std::string path = Files::Join(folder, tl::Settings::kFileName);
  std::ofstream(path, std::ios::binary).write(input.data(), static_cast<std::streamsize>(input.size()));

  tl::Settings::Open(folder);
  std::vector<fs::path> aside = AsideFiles(folder);
  if (!aside.empty()) {
    Check(aside.size() == 1 && !fs::exists(path), "a damaged store was not moved aside as one file");
    Check(Files::ReadAll(aside[0].string()) == input, "the damaged store's bytes were not kept");
  }

  // Written values survive a reopen exactly, whatever the file held before.
  std::string before;
  try {
    tl::Settings::SetFromJson("fuzz", value);
    before = tl::Settings::GetJson("fuzz");
  } catch (const SettingsValueError&) {
  }
  tl::Settings::SetString("lang", value);
  tl::Settings::SetInt("config", static_cast<int32_t>(input.size()));
  std::string lang = tl::Settings::GetString("lang");

  tl::Settings::Open(folder);
  Check(tl::Settings::GetInt("config") == static_cast<int32_t>(input.size()), "an integer did not read back");
  if (IsUtf8(value)) Check(tl::Settings::GetString("lang") == lang, "a text did not read back");
  if (!before.empty()) Check(tl::Settings::GetJson("fuzz") == before, "a console value did not read back");
  tl::Settings::Reset();
  DropRecords();
}

}  // namespace tl::fuzz
