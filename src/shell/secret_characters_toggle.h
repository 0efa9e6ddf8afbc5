#pragma once
// The secret characters option of the menu: the toggle writes the record, and
// shows the record's state each time its panel opens.

#include "runtime/component.h"
#include "runtime/ref.h"

namespace tl {

class Toggle;

class SecretCharactersToggle : public Component {
  TL_COMPONENT(SecretCharactersToggle)

 public:
  Ref<Toggle> toggle;

  void Created() override;
  void Enabled() override;

 private:
  /// Shared by every such toggle: stores the new state in the record.
  static void StoreState(const ValueList& args);
};

}  // namespace tl
