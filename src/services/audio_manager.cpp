#include "services/audio_manager.h"

#include <algorithm>

#include "runtime/audio_output.h"
#include "runtime/engine.h"
#include "runtime/run_instance.h"
#include "runtime/scene.h"

namespace tl {

namespace {

bool HoldsSource(const std::vector<Sound>& list, const AudioSource* source) {
  return std::any_of(list.begin(), list.end(), [&](const Sound& s) { return s.source == source; });
}

}  // namespace

void AudioManager::Describe(TypeBuilder<AudioManager>& t) {
  t.Singleton("main", &AudioManager::main)
      .ShowsOnly()  // its step only sets the volumes heard
      .Property("sounds", &AudioManager::Sounds, &AudioManager::SetSounds)
      .Field("volForAudio", &AudioManager::volForAudio)
      .Field("volForMusic", &AudioManager::volForMusic)
      .Operation("Play", &AudioManager::Play)
      .Operation("ChangeSong", &AudioManager::ChangeSong)
      .Operation("Stop", &AudioManager::Stop);
}

void AudioManager::Created() {
  // The player from an earlier scene keeps its list and the volumes chosen so far.
  if (!ClaimRunInstance(main, this)) return;
  ownsSources_ = true;
  for (Sound& sound : sounds) sound.source = MakeSource(sound);
}

AudioSource* AudioManager::MakeSource(const Sound& sound) {
  AudioSource* source = nullptr;
  // In list order, so a list replaced by one of the same length keeps its sources in place.
  while (!source && !released_.empty()) {
    source = released_.front().get();
    released_.erase(released_.begin());
  }
  // The sources live on this object, so they survive scene changes with it.
  if (!source) source = scene().AddComponent<AudioSource>(gameObject());
  source->playOnAwake = false;
  source->clip = sound.clip;
  source->volume = sound.volume;
  source->pitch = sound.pitch;
  source->loop = sound.loop;
  source->soundName = sound.name;
  return source;
}

void AudioManager::SetSounds(std::vector<Sound> list) {
  if (!ownsSources_) {
    sounds = std::move(list);  // scene data, before the sources are made
    return;
  }
  for (const Sound& old : sounds) {
    AudioSource* source = old.source.get();
    // Nothing could reach it any more, not even Stop(): silence it and keep it for a new entry.
    if (source && !HoldsSource(list, source) &&
        std::find(released_.begin(), released_.end(), source) == released_.end()) {
      source->Stop();
      released_.push_back(source);
    }
  }
  sounds = std::move(list);
  std::erase_if(released_,
                [&](const Ref<AudioSource>& spare) { return !spare || HoldsSource(sounds, spare.get()); });
  for (Sound& sound : sounds)
    if (!sound.source) sound.source = MakeSource(sound);
}

void AudioManager::Removed() {
  if (main == this) main = nullptr;
}

void AudioManager::Update() {
  for (Sound& sound : sounds)
    if (sound.source) sound.source->volume = sound.isMusic ? volForMusic : volForAudio;
}

void AudioManager::PlayOnMain(const std::string& name) {
  if (main) main->Play(name);
}

void AudioManager::Play(const std::string& name) {
  for (Sound& sound : sounds) {
    if (sound.name != name) continue;
    if (AudioSource* source = sound.source.get()) {
      // Music already going on is what was asked for: starting it over would only jar.
      if (sound.isMusic && sound.loop && source->isPlaying()) return;
      // What was heard is the name played, also after the entry was renamed.
      source->soundName = sound.name;
      // AudioSource::Play restarts a sound that is playing, so it never overlaps itself.
      source->Play();
    }
    return;
  }
}

void AudioManager::ChangeSong(const std::string& name) {
  for (Sound& sound : sounds)
    if (sound.isMusic && sound.source && sound.name != name) sound.source->Stop();
  Play(name);
}

void AudioManager::Stop() {
  for (Sound& sound : sounds)
    if (sound.source) sound.source->Stop();
  scene().engine().audio().Note("stop()");
}

}  // namespace tl
