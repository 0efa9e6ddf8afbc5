#pragma once
// The game scene fixture with the menu, loading and story texts in two
// languages, and stand-in scene files for the scenes the shell moves to.

#include <filesystem>
#include <fstream>
#include <string>

#include "../support/game_scene_fixture.h"
#include "runtime/component_registry.h"
#include "runtime/device.h"
#include "runtime/files.h"
#include "services/language/language.h"

namespace tl::test {

class ShellFixture : public GameSceneFixture {
 protected:
  ShellFixture() {
    RegisterAllTypes();
    Device::Reset();
    Language::ForgetRefresh();
    std::ofstream(Files::Join(Files::assetsFolder(), Language::jsonFileName)) << kTexts;
    std::filesystem::create_directories(Files::Join(Files::assetsFolder(), "scenes"));
    // What the shell moves on to: scenes that only say where the player went.
    for (const char* name : {"Sandbox", "MainMenu"})
      std::ofstream(Files::Join(Files::assetsFolder(), std::string("scenes/") + name + ".json"))
          << R"({"objects": [{"name": ")" << name << R"(Marker"}]})";
  }
  ~ShellFixture() override {
    // Survivors included, with their hooks, so no single instance outlives its engine.
    scene().RemoveAllBut({});
    Device::Reset();
    Language::ForgetRefresh();
  }

  static constexpr const char* kTexts = R"({
    "English": {"loading_0": "Drawing", "loading_1": "Counting", "loading_2": "Training", "loading_3": "Raising",
                "story_0": "Once", "story_1": "Then", "title": "Tenlands", "empty_text": ""},
    "Turkish": {"loading_0": "Ciziliyor", "title": "On Diyar"}
  })";
};

}  // namespace tl::test
