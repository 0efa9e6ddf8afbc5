/*
 * Lets a looping sound carry on when one source stops and another with the same clip follows.
 * While holding, SetAside parks the voice under its clip name; TakeUp gives it to a source that
 * starts, and EndHoldLoops hands over or silences what is left. The silent output follows the same
 * path without real voices, noting the names heard.
 */
#include "runtime/audio_output.h"

#include <algorithm>

#include "runtime/audio_source.h"

namespace tl {

void AudioOutput::EndHoldLoops(const std::vector<const AudioSource*>& sources) {
  holding_ = false;
  std::vector<Aside> aside = std::move(aside_);
  aside_.clear();
  for (const Aside& loop : aside) {
    // An heir must not be playing yet, so two parked loops of one clip go to two different
    // sources: Hand makes the first one count as playing.
    auto heir = std::find_if(sources.begin(), sources.end(), [&](const AudioSource* s) {
      return s && s->loop && s->clip.name == loop.clip && !IsPlaying(*s);
    });
    if (heir != sources.end())
      Hand(loop.voice, **heir);
    else
      Silence(loop.voice);
  }
}

// False means the voice was not parked and is still the caller's to end.
bool AudioOutput::SetAside(const AudioSource& source, int voice) {
  if (!holding_ || !source.loop || !source.clip) return false;
  aside_.push_back({source.clip.name, voice});
  return true;
}

int AudioOutput::TakeUp(const AudioSource& source) {
  if (!source.loop || !source.clip) return -1;
  auto loop =
      std::find_if(aside_.begin(), aside_.end(), [&](const Aside& a) { return a.clip == source.clip.name; });
  if (loop == aside_.end()) return -1;
  int voice = loop->voice;
  // The entry goes as the voice is handed out, so no second source can take it.
  aside_.erase(loop);
  return voice;
}

void SilentAudioOutput::Started(const AudioSource& source) {
  std::erase_if(playing_, [&](const auto& p) { return p.expired() || p.lock().get() == &source; });
  if (TakeUp(source) >= 0) return Hand(0, source);  // sounding on: nothing new is heard
  // Only the sound player's named sounds are part of what was heard.
  if (!source.soundName.empty()) heard_.push_back(source.soundName);
  playing_.push_back(source.weak_from_this());
}

void SilentAudioOutput::Stopped(const AudioSource& source) {
  // Asked before the erase below, after which the source would no longer count as playing. Voice 0
  // stands in for a real one and still differs from TakeUp's -1.
  if (IsPlaying(source)) SetAside(source, 0);
  std::erase_if(playing_, [&](const auto& p) { return p.expired() || p.lock().get() == &source; });
}

void SilentAudioOutput::Hand(int, const AudioSource& source) {
  playing_.push_back(source.weak_from_this());
}

bool SilentAudioOutput::IsPlaying(const AudioSource& source) const {
  // Without a clock a clip never runs out here: it plays until it is stopped.
  return std::any_of(playing_.begin(), playing_.end(),
                     [&](const auto& p) { return p.lock().get() == &source; });
}

std::vector<std::string> SilentAudioOutput::TakeHeard() {
  std::vector<std::string> taken;
  taken.swap(heard_);
  return taken;
}

}  // namespace tl
