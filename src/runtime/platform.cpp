/*
 * Passes files between the player and the game: OfferFile writes outgoing bytes under a free name
 * in the documents folder, and TakeGivenFile drains, oldest first, the queue that GiveFile fills.
 */
#include "runtime/platform.h"

#include <filesystem>
#include <system_error>

#include "runtime/files.h"
#include "runtime/user_folders.h"

namespace tl {

namespace {

/// A name with no folder in it and nothing a file manager hides or a shell trips on.
bool IsPlainFileName(const std::string& name) {
  // The leading-dot test also rules out "." and "..", and a NUL would cut the path short where it
  // is passed on as a C string.
  return !name.empty() && name.front() != '.' && name.find('/') == std::string::npos &&
         name.find('\0') == std::string::npos;
}

}  // namespace

bool Platform::OfferFile(const std::string& name, std::string_view bytes, std::string& where,
                         std::string& error) {
  if (!IsPlainFileName(name)) {
    error = "'" + name + "' is not a plain file name";
    return false;
  }
  const std::string folder = UserFolders::Documents();
  if (folder.empty()) {
    error = "there is no home folder to put " + name + " in";
    return false;
  }
  // With an error code, a folder that already exists is no error and a file system failure does
  // not throw.
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    error = "cannot create " + folder + ": " + ec.message();
    return false;
  }
  const std::string path = UserFolders::FreeName(folder, name);
  if (path.empty()) {
    error = "every variant of " + name + " in " + folder + " is taken";
    return false;
  }
  // `where` is set only after the write succeeds, so a failed offer leaves it unchanged.
  try {
    Files::WriteAll(path, bytes);
  } catch (const FileError& e) {
    error = e.what();
    return false;
  }
  where = path;
  return true;
}

bool Platform::TakeGivenFile(GivenFile& file) {
  if (given_.empty()) return false;
  // Moved out first, since pop_front destroys the element.
  file = std::move(given_.front());
  given_.pop_front();
  return true;
}

}  // namespace tl
