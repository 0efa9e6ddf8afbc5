#pragma once
// Labels whose words never change by code: each carries its text key and is
// filled in the current language once, when its scene starts.

#include <string>

#include "runtime/component.h"

namespace tl {

/// Sets the label on its object to the text of `key`; a key with no text
/// leaves the scene's text and logs which language, key and object.
class LocalizedText : public Component {
  TL_COMPONENT(LocalizedText)

 public:
  std::string key;

  void Start() override;
  /// Fills the label again in the current language (a language button changed it).
  void Refresh();
  /// Refreshes every such label of `scene`, shown or not: after a language
  /// change, and after a saved game is taken up, since it brings back the
  /// words of the language it was saved in.
  static void RefreshAll(const Scene& scene);
};

}  // namespace tl
