#pragma once
// Short messages on the game screen. Any component may show one; the screen
// lends the board they appear on (a template to copy and where the copies go).

#include <string>

#include "runtime/ref.h"
#include "services/language/language.h"

namespace tl {

class Component;
class GameObject;

class Notices {
 public:
  /// Shows the localized text of `key`; nothing happens while no board is lent.
  static void Show(const std::string& key);
  /// Shows `text` as it is; no text shows an empty notice. The same words
  /// already on screen are shown again in place rather than twice.
  static void ShowText(const OptText& text);
  /// Takes every notice off the screen: what they said, a refusal or a
  /// warning, no longer holds once the player has done something that worked.
  static void Clear();

  /// How many notices show at once; a new one pushes the oldest out.
  static constexpr int kMostShown = 2;

  /// Where notices appear from now on: copies of the object `noticeTemplate`
  /// names (a label, a DebugText and its animation) placed under `parent`.
  /// Both are fields of `owner`, read at each notice, so changing them moves
  /// the board; the board goes when `owner` does.
  static void LendBoard(Component* owner, const Ref<GameObject>* noticeTemplate,
                        const Ref<GameObject>* parent);
  /// Takes the board back, if `owner` lent the one in use.
  static void ReturnBoard(const Component* owner);

  /// The board in use in the current world, as a value.
  struct Board {
    Ref<Component> owner;  // held weakly: a board whose owner is gone is no board
    const Ref<GameObject>* noticeTemplate = nullptr;
    const Ref<GameObject>* parent = nullptr;
  };
  static Board CurrentBoard();
  static void PutBoard(const Board& board);
};

}  // namespace tl
