// The scene loader on any scene file: it builds the scene or refuses it whole
// with a message, and a built scene runs its first frames like any other.

#include <string>

#include "fuzz_support.h"
#include "fuzz_targets.h"
#include "runtime/audio_output.h"
#include "runtime/component_registry.h"
#include "runtime/engine.h"
#include "runtime/files.h"
#include "runtime/log.h"
#include "runtime/random.h"
#include "runtime/scene_loader.h"
#include "runtime/settings.h"
#include "runtime/time.h"

namespace tl::fuzz {

namespace {

struct LoaderWorld {
  SilentAudioOutput audio;
  Engine engine{audio};
  LoaderWorld() {
    Log::SetEcho(false);
    RegisterAllTypes();
    Files::SetRoots(MirrorAssets(), ScratchFolder() + "/scene_loader_data");
    Settings::Reset();
    Settings::SetString("lang", "English");
  }
};

}  // namespace

void SceneLoader(std::string_view input) {
  static LoaderWorld world;
  Scene& scene = world.engine.scene();
  scene.ClearForSceneChange();
  Time::Reset();
  Random::Seed(1);
  LoadResult result = tl::SceneLoader::LoadText(world.engine, "fuzz.json", std::string(input));
  Check(result.ok == result.error.empty(), "a refused scene gave no reason, or a built one gave an error");
  if (result.ok)
    for (int i = 0; i < 3; ++i) world.engine.Frame(0.25f);
  world.audio.TakeHeard();
  DropRecords();
}

}  // namespace tl::fuzz
