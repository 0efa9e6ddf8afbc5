/*
 * Reads and writes small files by name in the data folder, turning file errors into empty results
 * or false. ReadJson builds on Read and moves text it cannot parse out of the way through
 * SetAside. Write reports each outcome to WriteTrouble, which decides whether a failure is logged.
 */
#include "services/kept_file.h"

#include <cstdio>

#include "runtime/files.h"
#include "runtime/json_read.h"
#include "runtime/log.h"
#include "runtime/write_trouble.h"

namespace tl {

std::string KeptFile::PathOf(const std::string& fileName) {
  return Files::Join(Files::dataFolder(), fileName);
}

std::optional<std::string> KeptFile::Read(const std::string& fileName) {
  const std::string path = PathOf(fileName);
  if (!Files::Exists(path)) return std::nullopt;
  // The file can still fail to open or vanish after the check above.
  try {
    return Files::ReadAll(path);
  } catch (const FileError& e) {
    Log::Error(std::string("kept file: ") + e.what());
    return std::nullopt;
  }
}

std::optional<nlohmann::ordered_json> KeptFile::ReadJson(const std::string& fileName) {
  const std::optional<std::string> text = Read(fileName);
  if (!text) return std::nullopt;
  try {
    // The qualifier is needed: inside the class, the plain name finds this method instead of the
    // namespace's parser.
    return tl::ReadJson(*text);
  } catch (const JsonReadError& e) {
    // Only text that fails to parse is moved; a file that could not be read stays where it is.
    SetAside(fileName, e.what());
    return std::nullopt;
  }
}

void KeptFile::SetAside(const std::string& fileName, const std::string& why) {
  const std::string path = PathOf(fileName);
  const std::string aside = Files::SetAside(path);
  // An empty new path means the move failed.
  if (!aside.empty())
    Log::Error(path + " could not be read (" + why + "); moved to " + aside);
  else
    Log::Error(path + " could not be read (" + why + ") and could not be moved aside");
}

bool KeptFile::Write(const std::string& fileName, const std::string& text) {
  try {
    Files::WriteAll(PathOf(fileName), text);
    WriteTrouble::Worked(PathOf(fileName));
    return true;
  } catch (const FileError& e) {
    // A full disk or a read-only folder costs the record, never the game; the game screen says so.
    if (WriteTrouble::Failed(PathOf(fileName), e))
      Log::Error(std::string("kept file not written: ") + e.what());
    return false;
  }
}

}  // namespace tl
