// The game killed (SIGKILL) at random moments while it keeps saving itself:
// after every kill the menu offers Continue with a game that loads, or starts
// fresh with the damaged file set aside and named - never a lost menu or a
// game that half loads.

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <random>
#include <set>
#include <sstream>
#include <string>

#include "../support/kill_child.h"
#include "../support/real_game.h"
#include "app/autosave.h"
#include "app/console.h"
#include "runtime/audio_output.h"
#include "runtime/engine.h"
#include "runtime/random.h"
#include "runtime/save_file.h"
#include "runtime/time.h"

namespace tl {
namespace {

std::string Say(Console& console, std::ostringstream& out, const std::string& line) {
  out.str("");
  console.Execute(line);
  return out.str();
}

// In the child: a game that pauses and goes on again every few frames, so it
// saves all the time, the writer thread flushing file after file to the disk.
[[noreturn]] void PlayAndSaveForever(const test::TempFolder& temp, const std::function<void()>& ready) {
  test::OpenRealGame(temp);
  SilentAudioOutput audio;
  Engine engine(audio);
  Autosave autosave(engine);
  std::ostringstream out;
  Console console(engine, out, &audio);
  Say(console, out, "scene Sandbox");
  Say(console, out, "frame");
  autosave.Save();
  autosave.Flush();
  ready();
  for (int i = 0;; ++i) {
    Say(console, out, i % 2 ? "speed 0" : "speed 3");
    Say(console, out, "frame 3");
  }
}

TEST(AutosaveKillTest, AfterEveryKillContinueLoadsOrTheDamagedFileIsSetAsideAndNamed) {
  test::TempFolder temp;
  std::mt19937 random(2026);
  // Wide enough to reach past the first save's snapshot in a slow (sanitized, loaded) build,
  // so some kills still fall inside a write.
  std::uniform_int_distribution<int> delayUs(0, 200000);
  int continued = 0, setAside = 0;
  // Counted after each kill: a later start clears temporaries older than a minute.
  std::set<std::string> cutWrites;

  for (int round = 0; round < 120; ++round) {
    ASSERT_TRUE(test::KillMidWay([&](const auto& ready) { PlayAndSaveForever(temp, ready); },
                                 static_cast<useconds_t>(delayUs(random))))
        << "round " << round;
    for (const auto& entry : std::filesystem::directory_iterator(temp / "data"))
      if (entry.path().filename().string().rfind("autosave.tlsave.tmp-", 0) == 0)
        cutWrites.insert(entry.path().filename().string());

    // The next start, at the menu.
    test::OpenRealGame(temp);
    SilentAudioOutput audio;
    Engine engine(audio);
    std::ostringstream out;
    Console console(engine, out, &audio);
    Say(console, out, "scene MainMenu");
    Say(console, out, "frame");
    if (Say(console, out, "get ContinueButton.active") == "true\n") {
      Say(console, out, "tap ContinueButton");
      Say(console, out, "frame");
      ASSERT_EQ(engine.scene().name(), "Sandbox") << "round " << round << ": Continue did not load";
      ASSERT_EQ(Time::timeScale(), 0) << "round " << round << ": the game opens paused";
      ++continued;
    } else {
      std::string said = Say(console, out, "get SavedGameProblem:Label.text");
      ASSERT_NE(said.find(".damaged-"), std::string::npos) << "round " << round << ": " << said;
      ASSERT_FALSE(Files::Exists(SaveFile::AutosavePath()));
      ++setAside;
    }
  }
  // The atomic write leaves the old file or the new one: nothing should ever need setting aside.
  EXPECT_EQ(setAside, 0);
  EXPECT_EQ(continued, 120);
  // And the kills did land inside writes: those leave their temporary file behind. In the
  // sanitized build taking the game's state now fills nearly all of the child's time, and none of
  // 120 kills fell inside a write when measured, so there only the loads above are held.
#ifndef __SANITIZE_ADDRESS__
  EXPECT_FALSE(cutWrites.empty());
#endif
}

}  // namespace
}  // namespace tl
