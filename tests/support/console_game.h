#pragma once
// The real game played headless through the console, in a fresh data folder:
// the base of tests that drive whole games by console lines.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/console.h"
#include "real_game.h"
#include "runtime/audio_output.h"
#include "runtime/engine.h"

namespace tl::test {

class ConsoleGame : public ::testing::Test {
 protected:
  void SetUp() override { OpenRealGame(temp_); }

  /// Runs console lines; returns what they printed.
  std::string Run(const std::vector<std::string>& lines) {
    out_.str("");
    for (const std::string& line : lines) console_.Execute(line);
    return out_.str();
  }

  TempFolder temp_;
  SilentAudioOutput audio_;
  Engine engine_{audio_};
  std::ostringstream out_;
  Console console_{engine_, out_, &audio_};
};

}  // namespace tl::test
