// The saved-game loader on any file or snapshot: it takes the game up, or refuses it
// with a message and leaves the running game exactly as it was; a game taken
// up runs its next frames like any other.

#include <string>
#include <vector>

#include "fuzz_support.h"
#include "fuzz_targets.h"
#include "runtime/audio_output.h"
#include "runtime/component_registry.h"
#include "runtime/engine.h"
#include "runtime/files.h"
#include "runtime/log.h"
#include "runtime/random.h"
#include "runtime/save_file.h"
#include "runtime/scene.h"
#include "runtime/settings.h"
#include "runtime/snapshot.h"
#include "runtime/time.h"

namespace tl::fuzz {

namespace {

struct SavedGameWorld {
  SilentAudioOutput audio;
  Engine engine{audio};
  SavedGameWorld() {
    Log::SetEcho(false);
    RegisterAllTypes();
    Files::SetRoots(MirrorAssets(), ScratchFolder() + "/saved_game_data");
    Settings::Reset();
    Settings::SetString("lang", "English");
  }
};

}  // namespace

void SavedGame(std::string_view input) {
  static SavedGameWorld world;
  Engine& engine = world.engine;
  // A small running game to be replaced, the same before every input.
  engine.scene().RemoveAllBut({});
  Time::Reset();
  Random::Seed(1);
  std::string error;
  Check(engine.LoadSceneNow("ConsoleProbe", error), "the probe scene no longer loads");
  engine.Frame(0.25f);
  const std::vector<std::string> before = DescribeState(engine);

  // A whole file, or a snapshot alone: the checksum would stop nearly every
  // mutation at the door, and what lies behind it must hold as well.
  Snapshot snapshot;
  nlohmann::ordered_json about;
  std::string text(input);
  bool read = text.rfind("{\"format\"", 0) == 0
                  ? SaveFile::Decode(text, &snapshot, about, error) == SaveFile::Problem::None
                  : Snapshot::FromText(text, snapshot, error);
  bool taken = read && Snapshot::Restore(engine, snapshot, error);
  if (taken) {
    for (int i = 0; i < 3; ++i) engine.Frame(0.25f);
  } else {
    Check(!error.empty(), "a refused saved game gave no reason");
    Check(DescribeState(engine) == before, "a refused saved game changed the running game");
  }
  world.audio.TakeHeard();
  DropRecords();
}

}  // namespace tl::fuzz
