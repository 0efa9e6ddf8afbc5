#pragma once
// Runs work in a child process and kills it (SIGKILL) at a chosen moment, as
// the system ends an app without asking: for tests of what a kill leaves.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace tl::test {

/// Forks; the child runs `work`, which calls `ready()` once it is under way and
/// never returns. `delayUs` after that the child is killed and reaped. Fails
/// when the child could not start or ended on its own.
inline ::testing::AssertionResult KillMidWay(
    const std::function<void(const std::function<void()>& ready)>& work, useconds_t delayUs) {
  int pipeEnds[2];
  if (::pipe(pipeEnds) != 0) return ::testing::AssertionFailure() << "no pipe";
  pid_t child = ::fork();
  if (child < 0) return ::testing::AssertionFailure() << "no fork";
  if (child == 0) {
    ::close(pipeEnds[0]);
    work([&] {
      char ready = 1;
      if (::write(pipeEnds[1], &ready, 1) != 1) ::_exit(3);
    });
    ::_exit(4);
  }
  ::close(pipeEnds[1]);
  char ready = 0;
  bool started = ::read(pipeEnds[0], &ready, 1) == 1;
  ::close(pipeEnds[0]);
  if (started) ::usleep(delayUs);
  ::kill(child, SIGKILL);
  int status = 0;
  if (::waitpid(child, &status, 0) != child) return ::testing::AssertionFailure() << "the child was lost";
  if (!started) return ::testing::AssertionFailure() << "the child died before it was under way";
  if (!WIFSIGNALED(status)) return ::testing::AssertionFailure() << "the child stopped on its own";
  return ::testing::AssertionSuccess();
}

}  // namespace tl::test
