#pragma once
// Where sound sources end up: a real mixer in the windowed game, a silent
// recorder headless.

#include <memory>
#include <string>
#include <vector>

namespace tl {

class AudioSource;
class Component;

class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  /// The source starts its clip from the beginning (restarting if it played).
  virtual void Started(const AudioSource& source) = 0;
  virtual void Stopped(const AudioSource& source) = 0;
  /// Once per frame, after the frame: volumes, pitches and loops of live sources.
  virtual void Apply(const std::vector<const AudioSource*>& sources) = 0;
  /// A named event of the sound player that is not a source ("stop()").
  virtual void Note(const std::string& what) = 0;
  /// Whether the source's clip is still sounding (a non-repeating clip ends).
  virtual bool IsPlaying(const AudioSource& source) const = 0;
  /// False for an output that ignores Apply, which spares the frame a search of every object.
  virtual bool WantsSources() const { return true; }
};

/// Plays nothing and records the named sounds that started, for headless runs and tests.
class SilentAudioOutput : public AudioOutput {
 public:
  void Started(const AudioSource& source) override;
  void Stopped(const AudioSource& source) override;
  void Apply(const std::vector<const AudioSource*>&) override {}
  bool WantsSources() const override { return false; }
  void Note(const std::string& what) override { heard_.push_back(what); }
  bool IsPlaying(const AudioSource& source) const override;

  /// The sound names started (and notes) since the last call, in order.
  std::vector<std::string> TakeHeard();

 private:
  std::vector<std::string> heard_;
  // Weak, so a source gone without saying so never matches a newer one at its address.
  std::vector<std::weak_ptr<const Component>> playing_;
};

}  // namespace tl
