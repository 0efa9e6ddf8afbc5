/*
 * Keeps one record, shared by the whole process, of the files whose last write failed, and one
 * cause for them all. Failed adds a file and Worked takes it out; the cause and the told flag last
 * until the set is empty, so one spell of trouble is handed out once by TakeUntold. Each access to
 * the record holds its mutex, which lets writers on different threads report.
 */
#include "runtime/write_trouble.h"

#include <cerrno>
#include <mutex>
#include <set>

#include "runtime/files.h"

namespace tl {

namespace {

struct State {
  std::mutex mutex;
  std::set<std::string> behind;  // files whose last write failed
  WriteTrouble::Cause cause = WriteTrouble::Cause::None;
  bool told = false;
  double retrySeconds = WriteTrouble::kDefaultRetrySeconds;
};

State& state() {
  static State shared;
  return shared;
}

WriteTrouble::Cause CauseOf(const FileError& error) {
  return error.error() == ENOSPC || error.error() == EDQUOT ? WriteTrouble::Cause::DiskFull
                                                            : WriteTrouble::Cause::NotWritable;
}

}  // namespace

bool WriteTrouble::Failed(const std::string& file, const FileError& error) {
  State& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  // A full disk says the most about what the player can do, so it wins over a refusal.
  if (s.cause != Cause::DiskFull) s.cause = CauseOf(error);
  // False for a file that is already in the set, as on a failed retry.
  return s.behind.insert(file).second;
}

void WriteTrouble::Worked(const std::string& file) {
  State& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  // With two files behind, the first to recover only leaves the set; the second also clears the
  // cause and the told flag.
  if (s.behind.erase(file) == 0 || !s.behind.empty()) return;
  s.cause = Cause::None;
  s.told = false;
}

double WriteTrouble::retrySeconds() {
  State& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  return s.retrySeconds;
}

void WriteTrouble::SetRetrySeconds(double seconds) {
  State& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.retrySeconds = seconds;
}

std::chrono::steady_clock::time_point WriteTrouble::RetryTime() {
  // retrySeconds() takes the mutex itself, and std::mutex is not recursive, so this must not run
  // with the lock held. The cast is needed because fractional seconds do not convert implicitly to
  // the clock's whole ticks.
  return std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                std::chrono::duration<double>(retrySeconds()));
}

bool WriteTrouble::Troubled() {
  State& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  return !s.behind.empty();
}

WriteTrouble::Cause WriteTrouble::TakeUntold() {
  State& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  if (s.behind.empty() || s.told) return Cause::None;
  // Stays set while any file is behind, so further failures in the same spell return None.
  s.told = true;
  return s.cause;
}

void WriteTrouble::Reset() {
  State& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  // The retry wait is left as it was set.
  s.behind.clear();
  s.cause = Cause::None;
  s.told = false;
}

}  // namespace tl
