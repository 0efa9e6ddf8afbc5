#pragma once
// A sound source component: the clip, volume, pitch and repeat the sound output plays.
#include <string>

#include "runtime/component.h"

namespace tl {

/// One sound source: a clip with volume, pitch and repeat. Play restarts it.
class AudioSource : public Component {
  TL_COMPONENT(AudioSource)

 public:
  AudioClip clip;
  float volume = 1;
  float pitch = 1;
  bool loop = false;
  bool playOnAwake = false;
  std::string soundName;  // the name it is played by, for the record of what was heard

  void Play();
  void Stop();
  bool isPlaying() const;
  void Start() override;
  void Removed() override;
};

}  // namespace tl
