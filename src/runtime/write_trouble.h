#pragma once
// Writes to the data folder that fail - a full disk, a folder that became
// read-only. The game never stops for one: each writer keeps what it has in
// memory and tries again later, and tells this service, which remembers
// which files are behind so the player can be told once, until every one of
// them has been written again. Writers may report from any thread.

#include <chrono>
#include <string>

namespace tl {

class FileError;

class WriteTrouble {
 public:
  /// What keeps the files from being written, as the player is told it.
  enum class Cause {
    None,
    DiskFull,     // no space left, or the user's quota used up
    NotWritable,  // read-only, no permission, or any other refusal
  };

  /// How long a writer whose write failed waits before it tries again, in
  /// seconds of wall time: often enough to catch a freed disk soon, seldom
  /// enough to cost nothing while it stays full.
  static constexpr double kDefaultRetrySeconds = 5;
  static double retrySeconds();
  /// The wait from now on (tests: 0 tries again at once).
  static void SetRetrySeconds(double seconds);
  /// The steady clock's time of the next try of a write that failed now.
  static std::chrono::steady_clock::time_point RetryTime();

  /// The write of `file` failed with `error`. True when `file` was not behind
  /// already, so a writer that retries can log its first failure alone.
  static bool Failed(const std::string& file, const FileError& error);
  /// The write of `file` worked: once no file is behind, a later failure is news again.
  static void Worked(const std::string& file);

  /// True while some file could not be written.
  static bool Troubled();
  /// The cause the player has not been told yet, marking it told; None when
  /// there is nothing new to tell.
  static Cause TakeUntold();
  /// Forgets every failure (tests, and a data folder opened afresh).
  static void Reset();
};

}  // namespace tl
