// Every scene file of the game, through the real type list: it must load and
// then run two seconds of frames without a single error in the log.
// Its sliders must be grabbable by their knobs.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "runtime/audio_output.h"
#include "runtime/component_registry.h"
#include "runtime/engine.h"
#include "runtime/files.h"
#include "runtime/log.h"
#include "runtime/scene_loader.h"
#include "runtime/settings.h"
#include "runtime/time.h"
#include "runtime/widgets/image.h"
#include "runtime/widgets/slider.h"

namespace tl {
namespace {

const std::filesystem::path kScenes = std::filesystem::path(TENLANDS_SOURCE_ASSETS) / "scenes";

std::vector<std::string> SceneFiles() {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(kScenes))
    if (entry.path().extension() == ".json" && entry.path().stem() != "scenes")
      names.push_back(entry.path().stem().string());
  std::sort(names.begin(), names.end());
  return names;
}

class AllScenesTest : public ::testing::Test {
 protected:
  AllScenesTest() {
    RegisterAllTypes();
    data_ = std::filesystem::temp_directory_path() / ("tenlands_all_scenes_" + std::to_string(::getpid()));
    std::filesystem::remove_all(data_);
    Files::SetRoots(TENLANDS_SOURCE_ASSETS, data_.string());
    Settings::Open(data_.string());
    // As after the first start's language choice; scenes loaded on their own have no menu to make it.
    Settings::SetString("lang", "English");
    Log::SetEcho(false);
    Log::TakeNew();
    Time::SetTimeScale(1);
  }
  ~AllScenesTest() override {
    // Survivors included, with their hooks, so no single instance outlives its engine.
    engine.scene().RemoveAllBut({});
    Log::TakeNew();
    Time::SetTimeScale(1);
    std::error_code ignored;
    std::filesystem::remove_all(data_, ignored);
  }

  /// Loads the scene as a scene change does, then runs 120 frames of 1/64 s.
  void LoadAndRun(const std::string& name) {
    SCOPED_TRACE(name);
    std::string error;
    ASSERT_TRUE(engine.LoadSceneNow(name, error)) << error;
    for (int i = 0; i < 120; ++i) engine.Frame(1.0f / 64);
    // Each distinct error once, with how often it came: a fault in Update repeats every frame.
    std::vector<std::pair<std::string, int>> errors;
    for (const std::string& line : Log::TakeNew()) {
      if (line.rfind("error:", 0) != 0) continue;
      auto seen = std::find_if(errors.begin(), errors.end(), [&](const auto& e) { return e.first == line; });
      if (seen == errors.end())
        errors.emplace_back(line, 1);
      else
        ++seen->second;
    }
    std::string report;
    for (const auto& [line, times] : errors)
      report += line + (times > 1 ? " (" + std::to_string(times) + " times)" : "") + "\n";
    EXPECT_TRUE(errors.empty()) << "in the frames after loading " << name << ":\n" << report;
  }

  SilentAudioOutput audio;
  Engine engine{audio};

 private:
  std::filesystem::path data_;
};

class EachSceneTest : public AllScenesTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(EachSceneTest, LoadsAsTheFirstSceneAndRuns) {
  LoadAndRun(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Scenes, EachSceneTest, ::testing::ValuesIn(SceneFiles()), [](const auto& info) {
  std::string name = info.param;
  std::replace(name.begin(), name.end(), '-', '_');
  return name;
});

TEST_F(AllScenesTest, TheSceneListRunsInOrderWithItsSurvivors) {
  std::string error;
  std::vector<std::string> list = SceneLoader::ReadSceneList(error);
  ASSERT_EQ(error, "");
  ASSERT_FALSE(list.empty()) << "the scene list names no scene";
  engine.SetSceneList(list);
  for (const std::string& name : list) LoadAndRun(name);
}

TEST_F(AllScenesTest, EverySliderKnobTakesThePress) {
  // At either end the knob sticks out past its track; a press there must still grab the slider.
  int knobs = 0;
  for (const std::string& name : SceneFiles()) {
    std::string error;
    ASSERT_TRUE(engine.LoadSceneNow(name, error)) << error;
    for (const Slider* slider : engine.scene().FindAll<Slider>(true)) {
      if (!slider->image) continue;
      ++knobs;
      EXPECT_TRUE(slider->image->raycastTarget)
          << name << ": the knob " << slider->image->gameObject()->name << " lets presses through";
    }
  }
  // The volume and recruitment sliders have knobs: finding none means the check saw nothing.
  EXPECT_GT(knobs, 0);
}

}  // namespace
}  // namespace tl
