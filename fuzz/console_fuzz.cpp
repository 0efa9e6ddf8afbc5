// The console on any script, over a small scene: every line is carried out
// or answered with one error line, and the run goes on.
//
// Lines that would write outside the scratch folders (screenshots) are left
// out, and frame counts are capped so a script cannot ask for hours of frames.

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>

#include "app/console.h"
#include "fuzz_support.h"
#include "fuzz_targets.h"
#include "runtime/audio_output.h"
#include "runtime/component_registry.h"
#include "runtime/engine.h"
#include "runtime/files.h"
#include "runtime/log.h"
#include "runtime/random.h"
#include "runtime/settings.h"
#include "runtime/time.h"

namespace tl::fuzz {

namespace {

struct ConsoleWorld {
  SilentAudioOutput audio;
  Engine engine{audio};
  std::ostringstream out;
  tl::Console console{engine, out, &audio};
  std::string dataFolder = ScratchFolder() + "/console_data";
  ConsoleWorld() {
    Log::SetEcho(false);
    RegisterAllTypes();
    Files::SetRoots(MirrorAssets(), dataFolder);
    Settings::Open(dataFolder);
  }
};

// Frame counts, seconds and drag steps are whole-run costs, not parsing; keep them small.
bool WithinBudget(const std::string& line) {
  std::istringstream words(line);
  std::string command, word;
  words >> command;
  if (command == "screenshot") return false;
  if (command != "frame" && command != "run" && command != "drag") return true;
  while (words >> word) {
    double number = std::strtod(word.c_str(), nullptr);
    if (!(std::fabs(number) <= 64)) return false;
  }
  return true;
}

}  // namespace

void Console(std::string_view input) {
  static ConsoleWorld world;
  Time::Reset();
  Random::Seed(1);
  world.console.Execute("scene ConsoleProbe");
  std::string_view rest = input;
  while (!rest.empty()) {
    std::string line = TakeLines(rest, 1)[0];
    if (WithinBudget(line)) world.console.Execute(line);
  }
  world.out.str("");
  world.audio.TakeHeard();
  DropRecords();
}

}  // namespace tl::fuzz
