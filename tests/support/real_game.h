#pragma once
// The game's own assets and type list with a fresh data folder in `temp`, in
// English, for tests that play the real scenes headless.

#include "runtime/component_registry.h"
#include "runtime/files.h"
#include "runtime/log.h"
#include "runtime/settings.h"
#include "temp_folder.h"

namespace tl::test {

inline void OpenRealGame(const TempFolder& temp) {
  Log::SetEcho(false);
  RegisterAllTypes();
  Files::SetRoots(TENLANDS_SOURCE_ASSETS, temp / "data");
  Settings::Open(temp / "data");
  Settings::SetString("lang", "English");
}

}  // namespace tl::test
