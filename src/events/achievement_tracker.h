#pragma once
// Watches the player's game for the achievements: what a victory came with,
// the spells of low crime and content people, the plague cured, the policies
// and the seats. What it has seen is declared, so a saved game carries a
// spell on. Only the player's own game earns: a forecast, a take-back's copy
// or a replay is another engine and this stays quiet there.

#include <string>
#include <vector>

#include "runtime/component.h"
#include "runtime/ref.h"
#include "runtime/single_instance.h"

namespace tl {

struct GameFacts;
class Slot;

class AchievementTracker : public SingleInstance<AchievementTracker> {
  TL_COMPONENT(AchievementTracker)

 public:
  bool won = false;
  float wonAt = 0;
  bool lost = false;  // a society ending: nothing more is earned in this game
  bool hadAtomic = false;
  bool lostBattle = false;
  bool sawPlague = false;
  float lowCrimeSeconds = 0;        // the current spell of crime under 30
  float contentSeconds = 0;         // the current spell of stability at 70 or more
  std::vector<std::string> earned;  // tried in this game already: each is announced once

  /// The facts the achievements read, as the game stands.
  GameFacts Facts() const;

  void Start() override;
  void Update() override;

 private:
  void Watch(float dt);
  /// Marks what the facts now meet; the player's own game (`players`) also
  /// earns them, announcing the new ones in one notice.
  void EarnWhatIsMet(bool players);
  bool Tried(const std::string& id) const;

  std::vector<Ref<Slot>> seats_;
};

}  // namespace tl
