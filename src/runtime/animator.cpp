/*
 * Plays clips on a game object by changing its position, alpha and scale each frame. Update picks
 * the first clip whose condition holds; on a change LeaveClip restores alpha and scale before
 * EnterClip records the new starting values. Apply then works from those values and the clip's
 * progress, and at the end of a pass Update fires the clip's signal. The public state is described
 * by name for saving, while the list of faded parts is rebuilt when needed.
 */
#include "runtime/animator.h"

#include <algorithm>
#include <cmath>

#include "runtime/game_object.h"
#include "runtime/time.h"
#include "runtime/widgets/canvas_group.h"
#include "runtime/widgets/image.h"
#include "runtime/widgets/label.h"
#include "runtime/widgets/sprite_renderer.h"

namespace tl {

namespace {

// A long stall could end a short repeating clip thousands of times; its end
// event runs at most this often in one frame.
constexpr int kMaxEndsPerFrame = 64;

float Lerp(float a, float b, float t) {
  return a + (b - a) * t;
}

// A clip with both ends at 1 counts as not fading, so it never writes alpha and leaves values set
// elsewhere alone.
bool Fades(const AnimationClip& clip) {
  return clip.fadeFrom != 1 || clip.fadeTo != 1;
}
// The peak counts too: a pulse from 1 to 1.2 and back to 1 has equal ends but still scales.
bool Scales(const AnimationClip& clip) {
  return clip.scaleFrom != 1 || clip.scalePeak != 1 || clip.scaleTo != 1;
}

/// The opacity a fade drives on this component, or null if it has none.
float* AlphaOf(Component* component) {
  // The result points into the component, so it is usable only while that component lives; callers
  // hold a lock on the weak pointer meanwhile.
  if (auto* group = ComponentAs<CanvasGroup>(component)) return &group->alpha;
  if (auto* label = ComponentAs<Label>(component)) return &label->color.a;
  if (auto* image = ComponentAs<Image>(component)) return &image->color.a;
  if (auto* sprite = ComponentAs<SpriteRenderer>(component)) return &sprite->color.a;
  return nullptr;
}

// Walks depth first, an object's own parts before its children's. The order matters, because
// alphas are matched to parts by index. Nested canvas groups are passed over, but the parts
// beneath them are still collected.
void CollectDrawn(GameObject& object, std::vector<Component*>& out) {
  for (const auto& c : object.components())
    if (!ComponentAs<CanvasGroup>(c.get()) && AlphaOf(c.get())) out.push_back(c.get());
  for (GameObject* child : object.children()) CollectDrawn(*child, out);
}

}  // namespace

void AnimationClip::Describe(TypeBuilder<AnimationClip>& t) {
  t.Field("name", &AnimationClip::name)
      .Field("when", &AnimationClip::when)
      .Field("duration", &AnimationClip::duration)
      .Field("loop", &AnimationClip::loop)
      .Field("moveBy", &AnimationClip::moveBy)
      .Field("fadeFrom", &AnimationClip::fadeFrom)
      .Field("fadeTo", &AnimationClip::fadeTo)
      .Field("scaleFrom", &AnimationClip::scaleFrom)
      .Field("scalePeak", &AnimationClip::scalePeak)
      .Field("scaleTo", &AnimationClip::scaleTo)
      .Event("onEnd", &AnimationClip::onEnd);
}

// fadeTargets_ is left out on purpose of saving: it holds pointers, and FadeTargets finds the
// parts again from the objects.
void Animator::Describe(TypeBuilder<Animator>& t) {
  t.Field("clips", &Animator::clips)
      .Field("raised", &Animator::raised)
      .Field("clipIndex", &Animator::clipIndex)
      .Field("clipSeconds", &Animator::clipSeconds)
      .Field("clipEnded", &Animator::clipEnded)
      .Field("movedSoFar", &Animator::movedSoFar)
      .Field("scalesNow", &Animator::scalesNow)
      .Field("startScale", &Animator::startScale)
      .Field("fadeStart", &Animator::fadeStart)
      .Operation("SetBool", &Animator::SetBool)
      .Operation("GetBool", &Animator::GetBool);
}

// A name is in the list at most once, so setting true twice is harmless and a single erase makes
// it false.
void Animator::SetBool(const std::string& parameter, bool value) {
  auto it = std::find(raised.begin(), raised.end(), parameter);
  if (value && it == raised.end()) raised.push_back(parameter);
  if (!value && it != raised.end()) raised.erase(it);
}

bool Animator::GetBool(const std::string& parameter) const {
  return std::find(raised.begin(), raised.end(), parameter) != raised.end();
}

const AnimationClip* Animator::current() const {
  if (clipIndex < 0 || clipIndex >= static_cast<int>(clips.size())) return nullptr;
  return &clips[clipIndex];
}

// Order in the list is priority. With conditions "run", "!idle" and "", nothing raised picks the
// second clip; raising "idle" picks the third, and raising "run" as well picks the first. The
// empty condition is tested before its first character is read.
int Animator::ChooseClip() const {
  for (size_t i = 0; i < clips.size(); ++i) {
    const std::string& when = clips[i].when;
    bool holds = when.empty() ? true : when[0] == '!' ? !GetBool(when.substr(1)) : GetBool(when);
    if (holds) return static_cast<int>(i);
  }
  return -1;
}

// Must follow LeaveClip, or the starting scale and alphas would be read in the middle of the old
// clip's effect. An index of -1 just leaves the state cleared.
void Animator::EnterClip(int index) {
  clipIndex = index;
  clipSeconds = 0;
  clipEnded = false;
  movedSoFar = {};
  fadeStart.clear();
  fadeTargets_.clear();
  const AnimationClip* clip = current();
  if (!clip) return;
  scalesNow = Scales(*clip);
  startScale = gameObject()->scale();
  if (!Fades(*clip)) return;
  for (const auto& target : FadeTargets())
    if (auto part = target.lock()) fadeStart.push_back(*AlphaOf(part.get()));
}

const std::vector<std::weak_ptr<Component>>& Animator::FadeTargets() {
  // An empty list means not searched yet or nothing found, so it is searched again on the next
  // call.
  if (!fadeTargets_.empty()) return fadeTargets_;
  const AnimationClip* clip = current();
  if (!clip || !Fades(*clip)) return fadeTargets_;
  // A canvas group fades everything beneath it; without one, each drawn part fades.
  std::vector<Component*> targets;
  if (auto* group = gameObject()->GetComponent<CanvasGroup>())
    targets.push_back(group);
  else
    CollectDrawn(*gameObject(), targets);
  for (Component* target : targets) fadeTargets_.push_back(target->weak_from_this());
  return fadeTargets_;
}

// Runs while clipIndex still names the old clip, because FadeTargets may have to rebuild its list
// from that clip after a load. Movement is not undone: the object stays where the clip took it.
void Animator::LeaveClip() {
  if (scalesNow) gameObject()->SetScale(startScale);
  const auto& targets = FadeTargets();
  // Stops at the shorter list, so a part with no recorded alpha is not touched; parts destroyed
  // since are skipped but keep their index.
  for (size_t i = 0; i < targets.size() && i < fadeStart.size(); ++i)
    if (auto target = targets[i].lock()) *AlphaOf(target.get()) = fadeStart[i];
  fadeStart.clear();
  fadeTargets_.clear();
  scalesNow = false;
}

void Animator::Apply(const AnimationClip& clip, float progress) {
  if (clip.moveBy != Vector3{}) {
    Vector3 target{clip.moveBy.x * progress, clip.moveBy.y * progress, clip.moveBy.z * progress};
    // Only the difference since the last call is added, so moves made by other code survive. With
    // moveBy.x 100, progress 0.25 moves 25 and progress 0.4 then moves 15 more.
    Vector3 step{target.x - movedSoFar.x, target.y - movedSoFar.y, target.z - movedSoFar.z};
    GameObject& object = *gameObject();
    if (object.isWidget) {
      // Widget offsets grow downwards; the clip's y grows towards the top of the screen.
      RectLayout moved = object.rect();
      moved.offset.x += step.x;
      moved.offset.y -= step.y;
      object.SetRect(moved);
    } else {
      Vector3 p = object.position();
      object.SetPosition({p.x + step.x, p.y + step.y, p.z + step.z});
    }
    movedSoFar = target;
  }
  if (!fadeStart.empty()) {
    // The fade is a factor on the starting alpha: a part that began at 0.8 and fades from 0 to 1
    // has 0.4 halfway.
    float fade = Lerp(clip.fadeFrom, clip.fadeTo, progress);
    const auto& targets = FadeTargets();
    for (size_t i = 0; i < targets.size() && i < fadeStart.size(); ++i)
      if (auto target = targets[i].lock()) *AlphaOf(target.get()) = fadeStart[i] * fade;
  }
  if (scalesNow) {
    // Each half of the clip covers one leg of the pulse. From 1 to a peak of 1.2, progress 0.25 is
    // halfway up and gives 1.1; the factor applies to startScale, so it does not compound between
    // frames.
    float s = progress < 0.5f ? Lerp(clip.scaleFrom, clip.scalePeak, progress * 2)
                              : Lerp(clip.scalePeak, clip.scaleTo, (progress - 0.5f) * 2);
    gameObject()->Pulse(startScale * s);
  }
}

void Animator::Update() {
  int chosen = ChooseClip();
  // Only a change of index restarts playback. A finished clip that is still chosen holds its last
  // frame until another one is picked.
  if (chosen != clipIndex) {
    LeaveClip();
    EnterClip(chosen);
  }
  const AnimationClip* clip = current();
  if (!clip || clipEnded) return;

  clipSeconds += Time::deltaTime();
  float duration = clip->duration;
  // A clip without a positive duration goes straight to its end, which also avoids dividing by
  // zero.
  if (duration > 0 && clipSeconds < duration) {
    Apply(*clip, clipSeconds / duration);
    return;
  }

  // The end of a pass: show its last frame, then tell the bindings.
  Apply(*clip, 1);
  int ends = 1;
  if (!clip->loop) {
    // Drops the overshoot, so clipTime reports exactly the duration while the clip holds.
    clipSeconds = duration > 0 ? duration : 0;
    clipEnded = true;
  } else if (duration > 0) {
    // A slow frame may span several passes: 1.3 seconds into a 0.5 second clip is 2 ends with 0.3
    // seconds left over. The cap is compared as a float, before the cast, so a huge count cannot
    // overflow the int.
    float passes = std::floor(clipSeconds / duration);
    ends = passes > kMaxEndsPerFrame ? kMaxEndsPerFrame : static_cast<int>(passes);
    clipSeconds = std::fmod(clipSeconds, duration);
  } else {
    clipSeconds = 0;
  }
  // Read before the handlers run, since `clip` may point at freed memory once one of them changes
  // the list.
  bool repeats = clip->loop;
  // A copy: a handler may change the clip list or remove this object.
  Signal onEnd = clip->onEnd;
  for (int i = 0; i < ends && !gameObject()->removed(); ++i) onEnd.Fire();
  // A repeating clip goes on into its next pass from where the time left off.
  const AnimationClip* now = current();
  // For a moving clip this also takes the object back. With moveBy.x 100 and 0.3 of 0.5 seconds
  // left, the target is 60 while 100 is already applied, so the step is -40 and passes do not add
  // up.
  if (repeats && now && now->duration > 0 && !gameObject()->removed())
    Apply(*now, clipSeconds / now->duration);
}

}  // namespace tl
