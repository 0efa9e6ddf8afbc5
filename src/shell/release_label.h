#pragma once
// The release of the game the player runs, on the label it sits on ("Version
// 2027.01.03-3f2a1c9"): what to tell when asking for help, and how a player
// sees that an update arrived. Written again when the language changes.

#include <string>

#include "runtime/component.h"

namespace tl {

class ReleaseLabel : public Component {
  TL_COMPONENT(ReleaseLabel)

 public:
  void Update() override;

 private:
  std::string language_;  // the language the label was last written in
};

}  // namespace tl
