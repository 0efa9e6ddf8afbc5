#pragma once
// The game's seed code on the pause panel, for the player to share: the
// daily game's day with it, or nothing for a game of the run's own dice.

#include <string>

#include "runtime/component.h"
#include "runtime/ref.h"

namespace tl {

class GameScore;
class Label;

class SeedCodeLine : public Component {
  TL_COMPONENT(SeedCodeLine)

 public:
  Ref<GameObject> card;  // shown only for a game with a code
  Ref<Label> text;

  /// What the card says for `score`, in the current language; empty without a code.
  static std::string Words(const GameScore& score);

  void Update() override;
};

}  // namespace tl
