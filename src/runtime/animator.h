#pragma once
// Clips that move, fade and scale an object over game time, picked by bool parameters.
#include <memory>
#include <string>
#include <vector>

#include "runtime/component.h"
#include "runtime/signal.h"

namespace tl {

/// One clip: what it does to its object over `duration` seconds and what it
/// calls when it ends.
struct AnimationClip {
  TL_TYPE(AnimationClip)

 public:
  std::string name;
  std::string when;    // bool parameter that selects the clip; "!name" for false; "" always
  float duration = 1;  // seconds of game time
  bool loop = false;
  Vector3 moveBy;      // world units (or pixels for widgets, y up) over the clip
  float fadeFrom = 1;  // alpha of its labels, images and canvas group
  float fadeTo = 1;
  float scaleFrom = 1;  // size factor
  float scalePeak = 1;  // reached at mid-clip (a pulse) before returning to scaleTo
  float scaleTo = 1;
  Signal onEnd;  // called each time the clip reaches its end
};

/// Plays the first clip whose condition holds, driven by named bool parameters.
class Animator : public Component {
  TL_COMPONENT(Animator)

 public:
  std::vector<AnimationClip> clips;

  void SetBool(const std::string& parameter, bool value);
  bool GetBool(const std::string& parameter) const;
  void Update() override;

  /// The clip playing now, or null; and how far into it.
  const AnimationClip* current() const;
  float clipTime() const { return clipSeconds; }

  // Where the animator is in its clips. Only playing changes these; they are
  // declared so that a saved game takes the animation up where it was.
  std::vector<std::string> raised;  // the bool parameters that are true
  int32_t clipIndex = -1;           // the clip playing, -1 for none
  float clipSeconds = 0;            // how far into it
  bool clipEnded = false;           // a non-repeating clip reached its end and holds
  Vector3 movedSoFar;               // the part of moveBy applied in this pass
  bool scalesNow = false;           // the clip changes the object's scale
  float startScale = 1;             // the object's scale when the clip began
  std::vector<float> fadeStart;     // alpha of each faded part when the clip began

 private:
  /// The first clip whose condition holds, or -1.
  int ChooseClip() const;
  void EnterClip(int index);
  /// Puts back the alpha and scale the clip changed, so the next clip starts clean.
  void LeaveClip();
  void Apply(const AnimationClip& clip, float progress);
  /// The parts a fade drives, in the order of fadeStart (found again after a saved game is loaded).
  const std::vector<std::weak_ptr<Component>>& FadeTargets();

  // Fading is never cumulative: each part goes from its alpha when the clip began.
  std::vector<std::weak_ptr<Component>> fadeTargets_;
};

}  // namespace tl
