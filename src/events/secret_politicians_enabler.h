#pragma once
// Shows the secret politicians' cards only in a game started with secret
// characters; checked each time the screen carrying it opens.

#include <vector>

#include "runtime/component.h"
#include "runtime/ref.h"

namespace tl {

class SecretPoliticiansEnabler : public Component {
  TL_COMPONENT_NAMED(SecretPoliticiansEnabler, "SecretPoliticansEnabler")  // the scenes keep the old spelling

 public:
  std::vector<Ref<GameObject>> secretPols;

  void Enabled() override;
};

}  // namespace tl
