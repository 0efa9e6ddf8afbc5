#pragma once
// The battery saver: a stored setting (a toggle of the settings panel) that
// holds the app to fewer frames a second, for a phone or laptop on battery.

#include <string>

#include "runtime/settings.h"

namespace tl {

struct BatterySaver {
  static constexpr const char* kSettingKey = "battery_saver";
  static constexpr const char* kOn = "on";
  static constexpr int kFramesPerSecond = 30;

  static bool On() { return Settings::GetString(kSettingKey) == kOn; }
};

}  // namespace tl
