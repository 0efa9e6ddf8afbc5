/*
 * Answers what locale the device uses and declares Device as a static service. A locale given to
 * SetLocale wins over the process environment, which is read afresh on each call.
 */
#include "runtime/device.h"

#include <cstdlib>

namespace tl {

void Device::Describe(TypeBuilder<Device>& t) {
  t.StaticService()
      .StaticProperty("locale", &Device::locale, &Device::SetLocale)
      .StaticProperty("quitRequested", &Device::quitRequested, static_cast<void (*)(bool)>(nullptr))
      .StaticProperty("release", &Device::release, static_cast<void (*)(std::string)>(nullptr))
      .StaticOperation("Quit", &Device::Quit);
}

std::string Device::locale() {
  if (!override_.empty()) return override_;
  // The order POSIX gives these variables for the language of messages.
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    // A variable set to an empty text counts as unset, so the next one is tried.
    if (value && *value) return value;
  }
  return "";
}

void Device::SetLocale(const std::string& value) {
  override_ = value;
}

void Device::Reset() {
  override_.clear();
  quitRequested_ = false;
  canQuit_ = true;
}

}  // namespace tl
