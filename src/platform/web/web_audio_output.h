#pragma once
// Sound sources played through the page's WebAudio context: one voice per
// playing source. The page decodes each clip once; browsers hold
// sound back until the player's first tap, and looping clips asked for before
// that start then.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "runtime/audio_output.h"

namespace tl {

class WebAudioOutput : public AudioOutput {
 public:
  void Started(const AudioSource& source) override;
  void Stopped(const AudioSource& source) override;
  /// Volumes follow the sources every frame; pitch is ignored, as on the desktop.
  void Apply(const std::vector<const AudioSource*>& sources) override;
  void Note(const std::string&) override {}
  bool IsPlaying(const AudioSource& source) const override;

 protected:
  void Hand(int voice, const AudioSource& source) override;
  void Silence(int voice) override;

 private:
  struct Playing {
    std::weak_ptr<const Component> source;  // weak: a removed source is noticed, never read
    const AudioSource* key;                 // for lookups only
    int voice;
  };

  /// The clip's file in the assets, or "" when there is none (reported once).
  const std::string& ClipFile(const std::string& name);
  void Release(const AudioSource* source);

  std::vector<Playing> playing_;
  std::unordered_map<std::string, std::string> files_;
  int nextVoice_ = 1;
};

}  // namespace tl
