#pragma once
// The one sound player of the run: plays named sounds and music from its
// list and applies the two global volumes. Survives scene changes; a later
// copy removes itself so the first one and its volumes stay.

#include <string>
#include <vector>

#include "runtime/component.h"
#include "runtime/world.h"
#include "services/sound.h"

namespace tl {

class AudioManager : public Component {
  TL_COMPONENT(AudioManager)

 public:
  /// The sound player of the run; set by the first one created in each world.
  static inline WorldInstance<AudioManager> main;

  std::vector<Sound> sounds;  // scene data; replaced at run time through SetSounds
  float volForAudio = 1.0f;   // every sound effect, 0..1
  float volForMusic = 0.3f;   // every music entry, 0..1

  /// Starts (or restarts) the first entry named exactly `name`; looping music already playing
  /// plays on. An unknown name plays nothing.
  void Play(const std::string& name);
  /// Plays `name` on the run's sound player; a run without one stays silent.
  static void PlayOnMain(const std::string& name);
  /// Stops all other music, then plays `name` (on, if it is already playing).
  void ChangeSong(const std::string& name);
  /// Stops every sound.
  void Stop();

  const std::vector<Sound>& Sounds() const { return sounds; }
  /// Replaces the list. Once the player is live, an entry without a source
  /// gets one, and a source that no entry keeps any more is stopped.
  void SetSounds(std::vector<Sound> list);

  void Created() override;
  void Removed() override;
  void Update() override;

 private:
  /// A source on this object set up from `sound`, reusing a released one.
  AudioSource* MakeSource(const Sound& sound);

  bool ownsSources_ = false;                // true once this is the run's player
  std::vector<Ref<AudioSource>> released_;  // sources of entries that were replaced
};

}  // namespace tl
