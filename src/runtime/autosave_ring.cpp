#include "runtime/autosave_ring.h"

#include <filesystem>
#include <system_error>

#include "runtime/files.h"

namespace tl {

namespace fs = std::filesystem;

namespace {

/// Larger than any saved game: a file beyond it is not one to copy.
constexpr std::uintmax_t kLargestSave = 256u << 20;

/// Whether `path` (through a link) is a plain file small enough to be a saved game;
/// a FIFO or a device in its place would block or never end.
bool IsSaveSizedFile(const std::string& path) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return false;
  std::uintmax_t size = fs::file_size(path, ec);
  return !ec && size <= kLargestSave;
}

/// Something that is no file (a pipe, a device, a folder) at the end of the name's links.
bool IsOtherThanAFile(const std::string& path) {
  std::error_code ec;
  const fs::file_status status = fs::status(path, ec);
  return fs::exists(status) && !fs::is_regular_file(status);
}

bool IsThere(const std::string& path) {
  std::error_code ec;
  return fs::exists(fs::symlink_status(path, ec));
}

}  // namespace

std::vector<std::string> AutosaveRing::Paths(const std::string& newest) {
  fs::path file(newest);
  const std::string stem = (file.parent_path() / file.stem()).string();
  const std::string extension = file.extension().string();
  std::vector<std::string> paths{newest};
  for (int n = 2; n <= kKept; ++n) paths.push_back(stem + "-" + std::to_string(n) + extension);
  return paths;
}

std::string AutosaveRing::Write(const std::string& newest, std::string_view bytes) {
  const std::vector<std::string> paths = Paths(newest);
  std::string problems, before;
  if (IsSaveSizedFile(newest)) {
    try {
      before = Files::ReadAll(newest);
    } catch (const FileError& e) {
      problems += std::string("cannot keep the save before: ") + e.what() + "; ";
    }
  }
  // The same game again (paused, taken up and left at once): already on the disk, and
  // moving it down would push out an older, different one.
  if (!before.empty() && before == bytes) return problems;
  // Oldest first, so the newer of each pair is still in place while the older is replaced.
  for (size_t older = paths.size() - 1; older >= 2; --older) {
    if (!IsThere(paths[older - 1])) continue;
    std::error_code ec;
    fs::rename(paths[older - 1], paths[older], ec);  // our own files: one atomic step
    if (ec)
      problems += "cannot move " + paths[older - 1] + " to " + paths[older] + ": " + ec.message() + "; ";
  }
  // The newest is copied, not moved: it stays whole until the new one replaces it, and a
  // newest kept behind a link (a synced folder) stays a link.
  if (paths.size() > 1 && !before.empty()) {
    try {
      Files::WriteAll(paths[1], before);
    } catch (const FileError& e) {
      problems += std::string("cannot keep the save before: ") + e.what();
    }
  }
  // The game replaces no such thing; it is set aside whole and the save takes its name.
  if (IsOtherThanAFile(newest)) {
    const std::string aside = Files::SetAside(newest);
    problems += aside.empty() ? newest + " is not a file and cannot be moved aside; "
                              : newest + " was not a file; moved to " + aside + "; ";
  }
  Files::WriteAll(newest, bytes);
  return problems;
}

void AutosaveRing::RemoveAll(const std::string& newest) {
  for (const std::string& path : Paths(newest)) {
    std::error_code ignored;
    // Only what a save of ours could be: never a folder someone put there.
    if (fs::is_directory(fs::symlink_status(path, ignored))) continue;
    fs::remove(path, ignored);
  }
}

}  // namespace tl
