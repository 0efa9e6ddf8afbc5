#pragma once
// One entry of the sound player's list, as the scene data writes it.

#include <string>

#include "runtime/audio_source.h"
#include "runtime/component.h"
#include "runtime/ref.h"

namespace tl {

struct Sound {
  TL_TYPE(Sound)

 public:
  std::string name;  // what callers play it by, e.g. "Coin"
  AudioClip clip;
  float volume = 1;  // only until the first frame: then the player's music or effect volume applies
  float pitch = 1;
  bool loop = false;
  bool isMusic = false;     // music volume, and ChangeSong stops it
  Ref<AudioSource> source;  // made by the sound player when it is created
};

}  // namespace tl
