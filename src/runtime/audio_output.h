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

  /// From here on a loop that is stopped goes on sounding aside, and a source that then starts
  /// the same looping clip takes it up where it is. A saved game being loaded replaces every
  /// source at once; this keeps its music from starting over.
  void HoldLoops() { holding_ = true; }
  /// Ends the hold: a loop still aside goes on in a silent source of `sources` that loops the
  /// same clip (the sound player's music carries over a load as it does a scene change); any
  /// other loop stops.
  void EndHoldLoops(const std::vector<const AudioSource*>& sources);

 protected:
  /// For Stopped: during a hold, sets the voice of a looping `source` aside; false otherwise.
  bool SetAside(const AudioSource& source, int voice);
  /// For Started: the voice set aside with `source`'s looping clip, taken; -1 when there is none.
  int TakeUp(const AudioSource& source);
  /// `source` from now on owns `voice`, which sounds on where it is.
  virtual void Hand(int voice, const AudioSource& source) = 0;
  /// Stops a voice that no source took up.
  virtual void Silence(int voice) = 0;

 private:
  struct Aside {
    std::string clip;
    int voice;
  };
  bool holding_ = false;
  std::vector<Aside> aside_;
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

 protected:
  void Hand(int voice, const AudioSource& source) override;
  void Silence(int) override {}

 private:
  std::vector<std::string> heard_;
  // Weak, so a source gone without saying so never matches a newer one at its address.
  std::vector<std::weak_ptr<const Component>> playing_;
};

}  // namespace tl
