#pragma once
// What the game asks of the device itself: the language its user chose and a
// request to close the app. On the desktop the language comes from the POSIX
// locale of the process; a phone back end or a test puts its own answer in.

#include <string>

#include "runtime/type_builder.h"

namespace tl {

class Device {
 public:
  static constexpr const char* kTypeName = "Device";
  static void Describe(TypeBuilder<Device>& t);

  /// The device's locale as POSIX text, language[_territory][.codeset][@modifier]
  /// ("tr_TR.UTF-8"). Unless overridden: the first of LC_ALL, LC_MESSAGES and
  /// LANG that is set and not empty, else "".
  static std::string locale();
  /// Makes locale() answer `value` from now on (a phone back end, a scripted
  /// run); "" goes back to the process environment.
  static void SetLocale(const std::string& value);

  /// The release of the game running ("2027.01.03-3f2a1c9"), as the front end
  /// was built; "unknown" until it says.
  static std::string release() { return release_; }
  static void SetRelease(const std::string& value) { release_ = value.empty() ? "unknown" : value; }

  /// Whether the app can close itself: a browser page cannot, so its menu offers no Quit.
  static bool canQuit() { return canQuit_; }
  static void SetCanQuit(bool can) { canQuit_ = can; }

  /// Asks the front end to close the app after the current frame.
  static void Quit() { quitRequested_ = true; }
  static bool quitRequested() { return quitRequested_; }
  /// A new run: no override, no quit asked, quitting possible (tests).
  static void Reset();

 private:
  static inline std::string override_;
  static inline bool quitRequested_ = false;
  static inline bool canQuit_ = true;
  static inline std::string release_ = "unknown";
};

}  // namespace tl
