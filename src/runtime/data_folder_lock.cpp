#include "runtime/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

#include "runtime/files.h"

namespace tl {

namespace {

/// The process id the holder wrote, or "" when it cannot be read.
std::string HolderOf(int fd) {
  char text[32] = {};
  const ssize_t got = ::pread(fd, text, sizeof text - 1, 0);
  if (got <= 0) return "";
  std::string id(text, static_cast<size_t>(got));
  while (!id.empty() && (id.back() == '\n' || id.back() == ' ')) id.pop_back();
  return id;
}

}  // namespace

DataFolderLock::~DataFolderLock() {
  Release();
}

bool DataFolderLock::Take(const std::string& folder, std::string& error) {
  Release();
  const std::string path = Files::Join(folder, kFileName);
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) return true;  // nothing can be written there, by this copy or another
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const bool held = errno == EWOULDBLOCK;
    const std::string holder = held ? HolderOf(fd) : "";
    ::close(fd);
    if (!held) return true;  // a file system without locks
    error = "another copy of the game" + (holder.empty() ? "" : " (process " + holder + ")") +
            " is using the data folder " + folder + "; close it first, or give this one another --data-dir";
    return false;
  }
  fd_ = fd;
  // Who holds it, for the message a second copy gives.
  const std::string id = std::to_string(::getpid()) + "\n";
  if (::ftruncate(fd_, 0) == 0) {
    const ssize_t written = ::pwrite(fd_, id.data(), id.size(), 0);
    (void)written;  // a full disk only costs the number in that message
  }
  return true;
}

void DataFolderLock::Release() {
  if (fd_ < 0) return;
  ::close(fd_);  // closing the only descriptor drops the lock
  fd_ = -1;
}

}  // namespace tl
