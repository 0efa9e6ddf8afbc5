#include "shell/release_label.h"

#include "runtime/device.h"
#include "runtime/game_object.h"
#include "runtime/widgets/label.h"
#include "services/screen_text.h"

namespace tl {

void ReleaseLabel::Describe(TypeBuilder<ReleaseLabel>&) {}

void ReleaseLabel::Start() {
  if (Label* label = gameObject()->GetComponent<Label>())
    label->text = Localized("release_version") + " " + Device::release();
}

}  // namespace tl
