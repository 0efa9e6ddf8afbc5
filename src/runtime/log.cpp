/*
 * Gathers prefixed lines in one process-wide buffer that grows until it is drained.
 */
#include "runtime/log.h"

#include <iostream>
#include <utility>

namespace tl {

namespace {
std::vector<std::string> lines;
bool echoLines = true;
bool hushed = false;
}  // namespace

void Log::Write(const std::string& line) {
  if (hushed) return;
  lines.push_back(line);
  if (echoLines) std::cerr << line << '\n';
}

void Log::Info(const std::string& message) {
  Write("info: " + message);
}
void Log::Error(const std::string& message) {
  Write("error: " + message);
}
void Log::SetEcho(bool echo) {
  echoLines = echo;
}

// Keeps the earlier state for the destructor to put back, so nested hushes end only with the
// outermost.
Log::Hush::Hush() : was_(std::exchange(hushed, true)) {}
Log::Hush::~Hush() {
  hushed = was_;
}

std::vector<std::string> Log::TakeNew() {
  std::vector<std::string> taken;
  // The swap empties the buffer without copying a string.
  taken.swap(lines);
  return taken;
}

}  // namespace tl
