#include "runtime/files.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <system_error>
#include <vector>

#include "runtime/log.h"

namespace tl {

namespace {

std::string assetsRoot;
std::string dataRoot;
void (*writtenHook)(const std::string&) = nullptr;

std::string Reason(int error) {
  return std::strerror(error);
}

[[noreturn]] void Fail(const std::string& what, const std::string& path, int error) {
  throw FileError("cannot " + what + " " + path + ": " + Reason(error), error);
}

// "saves/a.json" gives "saves", "/a.json" gives "/", and a bare "a.json" gives ".".
std::string ParentOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

[[noreturn]] void TooLarge(const std::string& path) {
  throw FileError("cannot read " + path + ": it is larger than " + std::to_string(Files::kMostBytes >> 20) +
                  " MiB");
}

/// Where a write of `path` lands: the file at the end of its symbolic links
/// (a relative link counts from its own folder), or `path` when it is none.
std::string FollowLinks(const std::string& path) {
  constexpr int kMostLinks = 40;  // as the system's own limit on a chain
  std::string at = path;
  for (int hops = 0;; ++hops) {
    struct stat info {};
    if (::lstat(at.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return at;
    if (hops == kMostLinks) Fail("write", path, ELOOP);
    std::vector<char> target(static_cast<size_t>(info.st_size > 0 ? info.st_size : 255) + 1);
    ssize_t length = ::readlink(at.c_str(), target.data(), target.size());
    if (length < 0) Fail("write", path, errno);
    std::string next(target.data(), static_cast<size_t>(length));
    at = next.front() == '/' ? next : Files::Join(ParentOf(at), next);
  }
}

// Closes the descriptor on every way out of a read or write.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  // A copy would close the same descriptor number twice.
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }
  /// Closes now and reports the error close gives (a late write failure).
  int Close() {
    int result = ::close(fd_);
    // Cleared even when close fails, so the destructor cannot close a number that may since have
    // been given to another file.
    fd_ = -1;
    return result == 0 ? 0 : errno;
  }

 private:
  int fd_;
};

// Makes a finished rename survive a power cut; failure here loses nothing
// that was not already at risk, so it is not reported.
void SyncFolder(const std::string& folder) {
  // The rename is an entry in the folder, so the folder itself has to be synced, not just the
  // file.
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

bool IsRefusedAssetPath(const std::string& relative) {
  if (relative.empty() || relative.front() == '/') return true;
  // c_str() would end at the zero byte, so the system would open a shorter path than the one
  // checked.
  if (relative.find('\0') != std::string::npos) return true;
  size_t start = 0;
  // Compares whole parts: "a/../b" is refused at its second part, while "a..b/c" passes.
  while (start <= relative.size()) {
    size_t end = relative.find('/', start);
    if (end == std::string::npos) end = relative.size();
    if (relative.compare(start, end - start, "..") == 0) return true;
    start = end + 1;
  }
  return false;
}

}  // namespace

void Files::SetRoots(const std::string& assetsDir, const std::string& dataDir) {
  std::error_code error;
  std::filesystem::create_directories(dataDir, error);
  if (error) throw FileError("cannot create data folder " + dataDir + ": " + error.message(), error.value());
  assetsRoot = assetsDir;
  dataRoot = dataDir;
}

const std::string& Files::assetsFolder() {
  return assetsRoot;
}
const std::string& Files::dataFolder() {
  return dataRoot;
}

// Puts exactly one slash at the seam when either side has one or none: "a/" and "/b" give "a/b". A
// leading slash in `b` does not make it replace `a`.
std::string Files::Join(const std::string& a, const std::string& b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  bool aSlash = a.back() == '/';
  bool bSlash = b.front() == '/';
  if (aSlash && bSlash) return a + b.substr(1);
  if (aSlash || bSlash) return a + b;
  return a + "/" + b;
}

std::string Files::ReadAll(const std::string& path) {
  // Not blocking, so a pipe with no writer cannot hold the open; the kind is checked right after.
  FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (fd.get() < 0) Fail("open", path, errno);
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) Fail("read", path, errno);
  if (S_ISDIR(info.st_mode)) Fail("read", path, EISDIR);
  if (!S_ISREG(info.st_mode)) throw FileError("cannot read " + path + ": it is not a regular file");
  if (static_cast<uint64_t>(info.st_size) > kMostBytes) TooLarge(path);

  std::string bytes;
  // The size is a hint only: the file may still grow or shrink while we read.
  bytes.resize(static_cast<size_t>(info.st_size) + 1);
  size_t used = 0;
  for (;;) {
    if (used == bytes.size()) bytes.resize(bytes.size() * 2 + 4096);
    ssize_t got = ::read(fd.get(), bytes.data() + used, bytes.size() - used);
    if (got < 0) {
      if (errno == EINTR) continue;
      Fail("read", path, errno);
    }
    if (got == 0) break;
    used += static_cast<size_t>(got);
    if (used > kMostBytes) TooLarge(path);  // it grew while we read
  }
  bytes.resize(used);
  return bytes;
}

void Files::WriteAll(const std::string& named, std::string_view bytes) {
  const std::string path = FollowLinks(named);
  struct stat old {};
  const bool exists = ::stat(path.c_str(), &old) == 0;
  if (exists && !S_ISREG(old.st_mode))
    throw FileError("cannot write " + named + ": it is not a regular file, and the game replaces no other");

  // A temporary file beside the target, renamed over it once complete, so a
  // crash mid-write never leaves a half-written file behind.
  std::string temp = path + ".tmp-XXXXXX";
  std::vector<char> name(temp.begin(), temp.end());
  name.push_back('\0');
  FileDescriptor fd(::mkostemp(name.data(), O_CLOEXEC));
  if (fd.get() < 0) Fail("write", path, errno);
  temp.assign(name.data());

  auto abandon = [&](const char* what, int error) {
    ::unlink(temp.c_str());
    Fail(what, path, error);
  };

  mode_t mode = exists ? (old.st_mode & 07777) : 0644;
  if (::fchmod(fd.get(), mode) != 0) abandon("write", errno);

  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t put = ::write(fd.get(), bytes.data() + done, bytes.size() - done);
    if (put < 0) {
      if (errno == EINTR) continue;
      abandon("write", errno);
    }
    done += static_cast<size_t>(put);
  }
  if (::fsync(fd.get()) != 0) abandon("write", errno);
  if (int error = fd.Close()) abandon("write", error);
  if (::rename(temp.c_str(), path.c_str()) != 0) abandon("replace", errno);
  SyncFolder(ParentOf(path));
  if (writtenHook) writtenHook(path);
}

std::string Files::SetAside(const std::string& path) {
  constexpr int kMostTries = 1000000;
  for (int n = 1; n <= kMostTries; ++n) {
    const std::string aside = path + ".damaged-" + std::to_string(n);
    // A second name first, then the old one dropped: taking the name fails if
    // it is taken, so no file set aside earlier is ever replaced.
    if (::link(path.c_str(), aside.c_str()) == 0) {
      ::unlink(path.c_str());
      return aside;
    }
    if (errno == EEXIST) continue;
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) return "";  // nothing there to move
    // A folder, or a file system without hard links: a rename onto a name checked free.
    if (::lstat(aside.c_str(), &info) == 0) continue;
    return std::rename(path.c_str(), aside.c_str()) == 0 ? aside : std::string();
  }
  return "";
}

void Files::SetWrittenHook(void (*hook)(const std::string& path)) {
  writtenHook = hook;
}

namespace {

// A younger temporary may belong to a write still in progress.
constexpr auto kStaleTempAge = std::chrono::minutes(1);

/// Only names that our own writes of that file make ("name.tmp-XXXXXX").
bool IsTemporaryOf(const std::string& name, const std::string& fileName) {
  const std::string prefix = fileName + ".tmp-";
  constexpr size_t kRandomPart = 6;  // the XXXXXX that mkostemp fills
  // For "save.json" the prefix has 14 characters, so only 20-character names such as
  // "save.json.tmp-a1B2c3" go on to the letter and digit check.
  if (name.size() != prefix.size() + kRandomPart || name.compare(0, prefix.size(), prefix) != 0) return false;
  return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(prefix.size()), name.end(),
                     [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

}  // namespace

void Files::RemoveStaleTemporaries(const std::string& folder, const std::string& fileName) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const auto now = fs::file_time_type::clock::now();
  // An unreadable or missing folder ends the loop without throwing. Trouble with one entry goes to
  // entryError instead, so the walk continues with the next.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code entryError;
    if (!IsTemporaryOf(it->path().filename().string(), fileName)) continue;
    // symlink_status does not follow links, so a link with a matching name is left alone.
    if (it->symlink_status(entryError).type() != fs::file_type::regular) continue;
    fs::file_time_type changed = fs::last_write_time(it->path(), entryError);
    if (entryError || now - changed < kStaleTempAge) continue;
    if (fs::remove(it->path(), entryError))
      Log::Info("removed " + it->path().string() + ", left by a write of " + fileName +
                " that was cut short");
  }
}

// Follows links and accepts folders too; false also covers a path that cannot be looked up.
bool Files::Exists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0;
}

FileStamp Files::Stamp(const std::string& path) {
  FileStamp stamp;
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return stamp;
  stamp.exists = true;
  stamp.size = static_cast<uint64_t>(info.st_size);
  stamp.mtimeNs = static_cast<int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec;
  stamp.ctimeNs = static_cast<int64_t>(info.st_ctim.tv_sec) * 1000000000 + info.st_ctim.tv_nsec;
  // WriteAll's temporary exists beside the old file, so its inode differs and a replacement shows
  // even with equal size and times.
  stamp.inode = static_cast<uint64_t>(info.st_ino);
  stamp.device = static_cast<uint64_t>(info.st_dev);
  return stamp;
}

std::string Files::AssetPath(const std::string& relativePath) {
  // Empty stands for refusal only: an accepted path has at least one character, so the joined one
  // does too.
  if (IsRefusedAssetPath(relativePath)) return "";
  return Join(assetsRoot, relativePath);
}

AssetResponse Files::RequestAsset(const std::string& relativePath) {
  AssetResponse response;
  std::string path = AssetPath(relativePath);
  if (path.empty()) {
    response.error = "refused asset path '" + relativePath + "': it must stay inside the assets folder";
    return response;
  }
  try {
    response.bytes = ReadAll(path);
    response.ok = true;
  } catch (const FileError& e) {
    response.error = e.what();
  }
  return response;
}

// Tries XDG_DATA_HOME, then HOME, then the password database, and last a folder relative to the
// working directory.
std::string Files::DefaultDataFolder() {
  // Per the XDG rules a relative XDG_DATA_HOME is ignored.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && xdg[0] == '/') return Join(xdg, "tenlands");
  const char* home = std::getenv("HOME");
  if (!home || !home[0]) {
    const passwd* user = ::getpwuid(::getuid());
    home = user ? user->pw_dir : nullptr;
  }
  if (!home || !home[0]) return "tenlands-data";
  return Join(home, ".local/share/tenlands");
}

}  // namespace tl
