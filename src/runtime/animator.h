#pragma once
#include <map>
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
  float clipTime() const { return clipTime_; }

 private:
  /// The first clip whose condition holds, or -1.
  int ChooseClip() const;
  void EnterClip(int index);
  /// Puts back the alpha and scale the clip changed, so the next clip starts clean.
  void LeaveClip();
  void Apply(const AnimationClip& clip, float progress);

  // A faded colour and its alpha when the clip began (fading is never cumulative).
  struct Faded {
    std::weak_ptr<Component> target;
    float alpha;
  };

  std::map<std::string, bool> parameters_;
  int currentClip_ = -1;
  float clipTime_ = 0;
  bool ended_ = false;    // a non-repeating clip reached its end and holds
  Vector3 movedSoFar_;    // the part of moveBy applied in this pass
  bool scales_ = false;   // the clip changes the object's scale
  float startScale_ = 1;  // the object's scale when the clip began
  std::vector<Faded> faded_;
};

}  // namespace tl
