#pragma once
// What every benchmark of the game does first: a fresh data folder, the game's
// types, the source assets and English as the stored language.

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "runtime/component_registry.h"
#include "runtime/files.h"
#include "runtime/log.h"
#include "runtime/settings.h"

namespace tl::bench {

/// Prepares a run as the game starts one and returns its new data folder (the caller removes it).
inline std::filesystem::path PrepareGameRun() {
  std::string pattern = (std::filesystem::temp_directory_path() / "tenlands_bench_XXXXXX").string();
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
  Log::SetEcho(false);
  RegisterAllTypes();
  Files::SetRoots(TENLANDS_SOURCE_ASSETS, pattern);
  Settings::Open(pattern);
  Settings::SetString("lang", "English");
  return pattern;
}

}  // namespace tl::bench
