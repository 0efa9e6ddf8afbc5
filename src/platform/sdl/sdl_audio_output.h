#pragma once
// Sound sources played through SDL_mixer: one mixer channel per playing
// source, clips loaded once by name. Without an audio device it goes silent
// (one logged error) and behaves like the headless output.

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "runtime/audio_output.h"

struct Mix_Chunk;

namespace tl {

class SdlAudioOutput : public AudioOutput {
 public:
  /// Opens the default audio device; clips ("sounds/coin") are NAME.wav or .ogg there.
  explicit SdlAudioOutput(std::string assetsFolder);
  ~SdlAudioOutput() override;
  SdlAudioOutput(const SdlAudioOutput&) = delete;
  SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

  void Started(const AudioSource& source) override;
  void Stopped(const AudioSource& source) override;
  /// Volumes follow the sources every frame; pitch is not supported by the mixer and is ignored.
  void Apply(const std::vector<const AudioSource*>& sources) override;
  void Note(const std::string& what) override;
  bool IsPlaying(const AudioSource& source) const override;

  bool hasDevice() const { return open_; }

 protected:
  void Hand(int channel, const AudioSource& source) override;
  void Silence(int channel) override;

 private:
  struct Playing {
    std::weak_ptr<const Component> source;  // weak: a removed source is noticed, never read
    const AudioSource* key;                 // for lookups only
    int channel;
  };

  Mix_Chunk* Clip(const std::string& name);
  int FreeChannel() const;
  void Release(const AudioSource* source);

  std::string assetsFolder_;
  bool open_ = false;
  SilentAudioOutput silent_;                           // stands in when no device opened
  std::unordered_map<std::string, Mix_Chunk*> clips_;  // null: missing, reported once
  std::vector<Playing> playing_;
};

}  // namespace tl
