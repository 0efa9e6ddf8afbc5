#pragma once
// A label a presenter writes every frame. Building its text (a localized
// look-up, a number with its words) is skipped while what it shows has not
// changed and nothing else wrote over it, so the player sees the same label
// each frame for less. A label with words has the text store's revision
// (Language::Revision()) in its key, so a language switch or an edited text
// file rebuilds it at once.

#include <string>
#include <utility>

#include "runtime/ref.h"
#include "runtime/value.h"
#include "runtime/widgets/label.h"

namespace tl {

/// What a label was last built from. `Key` is whatever decides its text
/// (a band, a rounded number); two equal keys build the same text.
template <class Key>
class ShownLabel {
 public:
  /// Writes `build()` on the label unless the key is the last one and the
  /// label still holds the text built then. A label the scene left unset is skipped.
  template <class Build>
  void Show(const Ref<Label>& label, const Key& key, Build&& build) {
    Label* on = label.get();
    if (!on) return;
    if (built_ && key_ == key && on->text == text_) return;
    text_ = std::forward<Build>(build)();
    key_ = key;
    built_ = true;
    on->text = text_;
  }
  /// The same, and the label takes `color`.
  template <class Build>
  void Show(const Ref<Label>& label, const Key& key, Color color, Build&& build) {
    Show(label, key, std::forward<Build>(build));
    if (label) label->color = color;
  }

 private:
  Key key_{};
  std::string text_;
  bool built_ = false;
};

}  // namespace tl
