#pragma once
// Base of the tests that run SDL: its dummy window and sound drivers (unless
// the environment asks for real ones), a quiet log, and an assets folder of
// the test's own that goes away with it.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "runtime/log.h"
#include "temp_folder.h"

namespace tl::test {

class SdlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    Log::SetEcho(false);
    Log::TakeNew();
  }

  TempFolder temp;
  const std::filesystem::path folder = temp.path();
};

}  // namespace tl::test
