/*
 * Forwards playing, stopping and the question of whether it sounds to the audio output of the
 * engine that runs the scene. The component keeps no playing state of its own, so the output alone
 * knows what is sounding.
 */
#include "runtime/audio_source.h"

#include "runtime/audio_output.h"
#include "runtime/engine.h"
#include "runtime/game_object.h"
#include "runtime/scene.h"

namespace tl {

void AudioSource::Describe(TypeBuilder<AudioSource>& t) {
  t.Field("clip", &AudioSource::clip)
      .Field("volume", &AudioSource::volume)
      .Field("pitch", &AudioSource::pitch)
      .Field("loop", &AudioSource::loop)
      .Field("playOnAwake", &AudioSource::playOnAwake)
      .Field("soundName", &AudioSource::soundName)
      .ReadOnly("isPlaying", &AudioSource::isPlaying)
      .Operation("Play", &AudioSource::Play)
      .Operation("Stop", &AudioSource::Stop);
}

// The output restarts a source that is sounding, so a sound never overlaps itself.
void AudioSource::Play() {
  scene().engine().audio().Started(*this);
}

void AudioSource::Stop() {
  scene().engine().audio().Stopped(*this);
}

bool AudioSource::isPlaying() const {
  return scene().engine().audio().IsPlaying(*this);
}

void AudioSource::Start() {
  if (playOnAwake) Play();
}

// Tells the output while the source still exists, so its voice is stopped or, during a hold, set
// aside.
void AudioSource::Removed() {
  Stop();
}

}  // namespace tl
