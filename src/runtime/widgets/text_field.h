#pragma once
// The one-line text entry widget and its end-of-edit event.
#include <string>

#include "runtime/component.h"
#include "runtime/signal.h"

namespace tl {

/// A one-line text entry; `onEndEdit` fires with the text when the player confirms.
class TextField : public Component {
  TL_COMPONENT(TextField)

 public:
  std::string text;
  std::string placeholder;
  int32_t characterLimit = 24;  // code points; 0 or less = no limit
  bool interactable = true;
  Color color = Color::White();  // of the entered text; the placeholder is drawn fainter
  float fontSize = 36;           // reference pixels
  Signal onEndEdit;
  /// Replaces the text (cut to the limit, control characters dropped) and ends the edit.
  void Submit(const std::string& entered);
  /// The player tapped it: it takes the keyboard until the edit ends.
  void Focus() { focused_ = true; }
  bool focused() const { return focused_; }
  /// Marks the whole entry, so the next letter replaces it and an erase clears it.
  void SelectAll() { allSelected_ = focused_; }
  bool allSelected() const { return allSelected_; }
  /// Letters typed at the end (or over the selection), kept to the limit.
  void Type(const std::string& utf8);
  /// Removes the last letter, or the whole selection.
  void EraseLast();

  /// Valid UTF-8 without control characters, at most `limit` code points (no limit if <= 0).
  static std::string Sanitize(const std::string& entered, int32_t limit);

 private:
  bool focused_ = false;
  bool allSelected_ = false;
};

}  // namespace tl
