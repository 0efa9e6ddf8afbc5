#include "runtime/audio_output.h"

#include <algorithm>

#include "runtime/audio_source.h"

namespace tl {

void SilentAudioOutput::Started(const AudioSource& source) {
  // Only the sound player's named sounds are part of what was heard.
  if (!source.soundName.empty()) heard_.push_back(source.soundName);
  std::erase_if(playing_, [&](const auto& p) { return p.expired() || p.lock().get() == &source; });
  playing_.push_back(source.weak_from_this());
}

void SilentAudioOutput::Stopped(const AudioSource& source) {
  std::erase_if(playing_, [&](const auto& p) { return p.expired() || p.lock().get() == &source; });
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
