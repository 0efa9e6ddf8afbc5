#pragma once
// The score on the end-of-game panel, beside the charts: the total, each
// part on a line of its own, and where the game stands among the best.

#include <array>
#include <cstdint>
#include <string>

#include "runtime/component.h"
#include "runtime/ref.h"
#include "screen/shown_label.h"

namespace tl {

class GameScore;
class Label;

class ScorePanel : public Component {
  TL_COMPONENT(ScorePanel)

 public:
  Ref<Label> total;  // "Score 4210"
  Ref<Label> parts;  // one line per part
  Ref<Label> best;   // "A new best on Hard!" or the best so far

  void Update() override;

  /// The lines the panel shows for `score`, in the current language.
  static std::string TotalLine(const GameScore& score);
  static std::string PartLines(const GameScore& score);
  static std::string BestLine(const GameScore& score);

 private:
  /// Everything the total and the part lines are built from: the same ones build the same lines.
  struct Shown {
    uint64_t words = 0;  // the text store's revision
    std::array<int32_t, 6> parts{};
    std::string level, dailyDate, seedCode;
    bool operator==(const Shown&) const = default;
  };
  ShownLabel<Shown> total_, parts_;
};

}  // namespace tl
