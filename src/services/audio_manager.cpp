#include "services/audio_manager.h"

#include "runtime/audio_output.h"
#include "runtime/engine.h"
#include "runtime/run_instance.h"
#include "runtime/scene.h"

namespace tl {

void AudioManager::Describe(TypeBuilder<AudioManager>& t) {
  t.Singleton("main", &AudioManager::main)
      .Field("sounds", &AudioManager::sounds)
      .Field("volForAudio", &AudioManager::volForAudio)
      .Field("volForMusic", &AudioManager::volForMusic)
      .Operation("Play", &AudioManager::Play)
      .Operation("ChangeSong", &AudioManager::ChangeSong)
      .Operation("Stop", &AudioManager::Stop);
}

void AudioManager::Created() {
  // The player from an earlier scene keeps its list and the volumes chosen so far.
  if (!ClaimRunInstance(main, this)) return;
  // The sources live on this object, so they survive scene changes with it.
  for (Sound& sound : sounds) {
    AudioSource* source = scene().AddComponent<AudioSource>(gameObject());
    source->playOnAwake = false;
    source->clip = sound.clip;
    source->volume = sound.volume;
    source->pitch = sound.pitch;
    source->loop = sound.loop;
    source->soundName = sound.name;
    sound.source = source;
  }
}

void AudioManager::Removed() {
  if (main == this) main = nullptr;
}

void AudioManager::Update() {
  for (Sound& sound : sounds)
    if (sound.source) sound.source->volume = sound.isMusic ? volForMusic : volForAudio;
}

void AudioManager::Play(const std::string& name) {
  for (Sound& sound : sounds) {
    if (sound.name != name) continue;
    // AudioSource::Play restarts a sound that is playing, so it never overlaps itself.
    if (sound.source) sound.source->Play();
    return;
  }
}

void AudioManager::ChangeSong(const std::string& name) {
  for (Sound& sound : sounds)
    if (sound.isMusic && sound.source) sound.source->Stop();
  Play(name);
}

void AudioManager::Stop() {
  for (Sound& sound : sounds)
    if (sound.source) sound.source->Stop();
  scene().engine().audio().Note("stop()");
}

}  // namespace tl
