/*
 * Sets the game speed and both volumes and leaves for other scenes. Start copies the sound
 * player's volumes to the sliders and connects them; after that each slider change runs through
 * ChangeAudioConfig or ChangeMusicConfig into the player.
 */
#include "shell/pause_play_menu.h"

#include <memory>
#include <stdexcept>

#include "runtime/engine.h"
#include "runtime/scene.h"
#include "runtime/time.h"
#include "runtime/widgets/slider.h"
#include "services/audio_manager.h"

namespace tl {

namespace {

// Asked for only when a volume changes, so the panel can still start in a run without a sound
// player; moving a slider there throws.
AudioManager& Player() {
  if (!AudioManager::main) throw std::runtime_error("no sound player in this run to take the volume");
  return *AudioManager::main;
}

}  // namespace

void PausePlayMenu::Describe(TypeBuilder<PausePlayMenu>& t) {
  t.Field("audioSlider", &PausePlayMenu::audioSlider)
      .Field("musicSlider", &PausePlayMenu::musicSlider)
      .Operation("ChangeTimeScale", &PausePlayMenu::ChangeTimeScale)
      .Operation("GoToScene", &PausePlayMenu::GoToScene)
      .Operation("ChangeAudioConfig", &PausePlayMenu::ChangeAudioConfig)
      .Operation("ChangeMusicConfig", &PausePlayMenu::ChangeMusicConfig);
}

void PausePlayMenu::Start() {
  // Show the volumes chosen earlier in the run before listening, so showing them changes nothing.
  if (AudioManager* player = AudioManager::main) {
    if (audioSlider) audioSlider->SetValue(player->volForAudio);
    if (musicSlider) musicSlider->SetValue(player->volForMusic);
  }
  // The sliders may outlive this panel; their listeners must not call into a removed one.
  std::weak_ptr<Component> self = weak_from_this();
  // The member pointer lets one function connect both sliders, each to its own handler. A slider
  // the scene leaves out is skipped.
  auto listen = [self](const Ref<Slider>& slider, void (PausePlayMenu::*change)(float)) {
    if (!slider) return;
    // A plain pointer is enough here: the listener belongs to this same slider's event, so it runs
    // when that slider raises it.
    Slider* source = slider.get();
    source->onValueChanged.Connect([self, source, change](const ValueList&) {
      // The lock holds the panel alive until the handler returns. Once the panel is gone it yields
      // null and the change is dropped.
      if (auto alive = std::static_pointer_cast<PausePlayMenu>(self.lock()))
        ((*alive).*change)(source->value());
    });
  };
  listen(audioSlider, &PausePlayMenu::ChangeAudioConfig);
  listen(musicSlider, &PausePlayMenu::ChangeMusicConfig);
}

void PausePlayMenu::ChangeTimeScale(int i) {
  Time::SetTimeScale(static_cast<float>(i));
}

void PausePlayMenu::GoToScene(const std::string& s) {
  scene().engine().LoadScene(s);
}

void PausePlayMenu::ChangeAudioConfig(float f) {
  Player().volForAudio = f;
}

void PausePlayMenu::ChangeMusicConfig(float f) {
  Player().volForMusic = f;
}

}  // namespace tl
