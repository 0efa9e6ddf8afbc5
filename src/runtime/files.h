#pragma once
// The app's two folders and whole-file access: the read-only assets folder
// (scenes, pictures, the source text file) and the writable data folder
// (working copies, stored settings).

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tl {

/// A file that could not be read, written or created; the message names it.
class FileError : public std::runtime_error {
 public:
  explicit FileError(const std::string& what, int error = 0) : std::runtime_error(what), error_(error) {}
  /// The system's error number (ENOSPC, EROFS...), or 0 when the game refused on its own.
  int error() const { return error_; }

 private:
  int error_;
};

/// The outcome of a resource request: the file's bytes, or why it failed.
struct AssetResponse {
  bool ok = false;
  std::string bytes;
  std::string error;  // empty when ok
};

/// What a file looked like on disk, cheap to take and compare: a change of
/// content, a replacement or a permission change moves at least one of these.
struct FileStamp {
  bool exists = false;
  uint64_t size = 0;
  int64_t mtimeNs = 0;  // nanoseconds since the epoch
  int64_t ctimeNs = 0;
  uint64_t inode = 0;
  uint64_t device = 0;
  bool operator==(const FileStamp&) const = default;
};

class Files {
 public:
  /// Sets both folders; the data folder (and its parents) is created when missing.
  /// Throws FileError when it cannot be created.
  static void SetRoots(const std::string& assetsDir, const std::string& dataDir);
  static const std::string& assetsFolder();
  static const std::string& dataFolder();

  /// `b` appended to `a` with one separator between them.
  static std::string Join(const std::string& a, const std::string& b);

  /// The largest file ReadAll takes: far above any file of the game (a saved
  /// game is a few hundred kilobytes), far below what would exhaust memory.
  static constexpr uint64_t kMostBytes = 64ull << 20;

  /// The whole file as bytes. Only a regular file (or a link to one) of at
  /// most kMostBytes is read: a pipe, a device or a folder is refused at once,
  /// without waiting for a writer or reading without end. Throws FileError
  /// naming the file.
  static std::string ReadAll(const std::string& path);
  /// Replaces the file's content atomically: a reader sees the old bytes or the
  /// new ones, never a mix, also after a crash. A symbolic link is written
  /// through (the file it leads to is replaced, the link stays, as in a synced
  /// folder); a path that leads to anything but a regular file (a device, a
  /// pipe, a folder) is refused and left as it is. Throws FileError naming the file.
  static void WriteAll(const std::string& path, std::string_view bytes);
  /// Moves the file (or whatever the name holds) beside itself as
  /// "NAME.damaged-N", N the first number free, never over another file, and
  /// returns the new path; "" when it could not be moved.
  static std::string SetAside(const std::string& path);
  /// Called with the path after each completed WriteAll; the browser build
  /// copies its in-memory files to the page's lasting store then. None by default.
  static void SetWrittenHook(void (*hook)(const std::string& path));
  /// A write killed between making its temporary file and renaming it over
  /// `fileName` leaves the temporary behind in `folder`; this removes those,
  /// once old enough that no write still running (a second copy of the game)
  /// can own them.
  static void RemoveStaleTemporaries(const std::string& folder, const std::string& fileName);
  /// True for an existing file or folder.
  static bool Exists(const std::string& path);
  /// The file's current stamp; `exists` is false when it cannot be seen.
  static FileStamp Stamp(const std::string& path);

  /// Fetches a file of the assets folder by its path relative to that folder.
  /// Never throws: a missing file, a read error or a path that would leave the
  /// assets folder (absolute, or with a ".." part) completes with an error.
  static AssetResponse RequestAsset(const std::string& relativePath);
  /// The full path RequestAsset would read, or "" for a refused path.
  static std::string AssetPath(const std::string& relativePath);

  /// The per-user data folder: $XDG_DATA_HOME/tenlands, else ~/.local/share/tenlands.
  static std::string DefaultDataFolder();
};

}  // namespace tl
