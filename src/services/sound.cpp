/*
 * Registers the sound entry's fields under the names by which the scene data can set them.
 */
#include "services/sound.h"

namespace tl {

void Sound::Describe(TypeBuilder<Sound>& t) {
  t.Field("name", &Sound::name)
      .Field("clip", &Sound::clip)
      .Field("volume", &Sound::volume)
      .Field("pitch", &Sound::pitch)
      .Field("loop", &Sound::loop)
      .Field("isMusic", &Sound::isMusic)
      .Field("source", &Sound::source);
}

}  // namespace tl
