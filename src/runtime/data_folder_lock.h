#pragma once
// One copy of the game per data folder. Two copies on one folder would each
// write their settings and their autosave over the other's, so the second
// copy is told and stops. The lock is the system's (flock on a file in the
// folder): it goes with the process however that ends, so a crash or a kill
// leaves nothing stale behind.

#include <string>

namespace tl {

class DataFolderLock {
 public:
  /// The file in the data folder the lock is taken on; it holds the owner's process id.
  static constexpr const char* kFileName = "tenlands.lock";

  DataFolderLock() = default;
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  /// Takes `folder` for this copy of the game. False, with `error` saying so,
  /// when another copy holds it. A folder where no lock can be taken (one
  /// that takes no writes, a file system without locks) is not refused: no
  /// copy can then overwrite another's files through it.
  bool Take(const std::string& folder, std::string& error);
  /// Gives the folder up (also done when the lock goes).
  void Release();

 private:
  int fd_ = -1;
};

}  // namespace tl
