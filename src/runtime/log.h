#pragma once
// The developer log: information and error lines, kept for the console's
// `log` command and echoed to standard error.

#include <string>
#include <vector>

namespace tl {

class Log {
 public:
  static void Info(const std::string& message);
  static void Error(const std::string& message);
  /// Lines written since the last call, each "info: ..." or "error: ...".
  static std::vector<std::string> TakeNew();
  /// Echo lines to standard error (on by default).
  static void SetEcho(bool echo);
  /// While one is alive no line is kept or echoed: for work done only to be
  /// compared with, which would say again what the game itself said.
  class Hush {
   public:
    Hush();
    ~Hush();
    Hush(const Hush&) = delete;
    Hush& operator=(const Hush&) = delete;

   private:
    bool was_;
  };

 private:
  static void Write(const std::string& line);
};

}  // namespace tl
