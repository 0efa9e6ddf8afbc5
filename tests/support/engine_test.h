#pragma once
// Base of the tests that build objects in code on a real engine with the
// silent sound output, and a quiet developer log.

#include <gtest/gtest.h>

#include "runtime/audio_output.h"
#include "runtime/engine.h"
#include "runtime/log.h"

namespace tl::test {

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    Log::TakeNew();
  }

  Scene& scene() { return engine.scene(); }

  SilentAudioOutput audio;
  Engine engine{audio};
};

}  // namespace tl::test
