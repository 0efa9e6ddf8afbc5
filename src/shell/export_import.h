#pragma once
// The Export and Import buttons of the main menu and the pause panel: they
// ask the app (which knows the platform and the whole game) and show its
// answer on their line - where the exported file went, how to give a file,
// why a file was refused.

#include <string>

#include "runtime/component.h"
#include "runtime/ref.h"

namespace tl {

class Label;

class ExportImport : public Component {
  TL_COMPONENT(ExportImport)

 public:
  Ref<Label> message;  // the answer's line; the scene hides it until there is one

  /// Offers the game as a file (the one played, or on the menu the kept one).
  void Export();
  /// Asks for a saved game to take up.
  void Import();
  /// Shows `text` on the message line, and as a notice where that line is
  /// not on the screen now (the pause panel closed). "" hides the line.
  void Tell(const std::string& text);
};

}  // namespace tl
