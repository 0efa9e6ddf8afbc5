#pragma once
// Everything the game keeps in static places rather than in its scene: the
// single instances, the static services' fields, the clock, the random
// generator, the notices' board and the notices not yet read. A copy of the
// game run on the side (a forecast) works on these same places, so the live
// game's are set aside while the copy runs and put back after.

#include <string>
#include <utility>
#include <vector>

#include "runtime/random.h"
#include "runtime/time.h"
#include "runtime/value.h"
#include "services/notices.h"

namespace tl {

struct TypeInfo;

class GameStatics {
 public:
  /// What the static places hold now.
  static GameStatics Capture();
  /// Static places as a game that has not begun finds them: no instances, no board.
  static GameStatics Empty();
  /// Puts these values back in the static places.
  void Apply() const;

 private:
  struct FieldValue {
    const TypeInfo* type;
    size_t field;
    Value value;
  };
  std::vector<std::pair<const TypeInfo*, Component*>> singletons_;
  std::vector<FieldValue> fields_;
  Time::Saved clock_{};
  Random::Generator random_;
  Notices::Board board_;
  std::vector<std::string> notices_;
};

}  // namespace tl
