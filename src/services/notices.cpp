#include "services/notices.h"

#include "runtime/component.h"
#include "runtime/game_object.h"
#include "runtime/log.h"
#include "runtime/scene.h"
#include "services/debug_text.h"
#include "services/notice_log.h"

namespace tl {

namespace {

// Notices shown together stack upwards instead of covering each other;
// past this many the stack starts again at the bottom.
constexpr int kNoticeStackDepth = 5;
constexpr float kNoticeGap = 12;

// The board in use: fields of the component that lent it, which is held
// weakly, so a board whose owner is gone is no board at all.
struct Board {
  Ref<Component> owner;
  const Ref<GameObject>* noticeTemplate = nullptr;
  const Ref<GameObject>* parent = nullptr;
};

Board& TheBoard() {
  static Board board;
  return board;
}

int LiveNoticesUnder(const GameObject* parent) {
  int count = 0;
  for (const GameObject* child : parent->children())
    if (child->active() && !child->removed() && child->GetComponent<DebugText>()) ++count;
  return count;
}

}  // namespace

void Notices::Show(const std::string& key) {
  if (TheBoard().owner) ShowText(Language::LoadJson(key));
}

void Notices::ShowText(const OptText& shown) {
  const std::string text = shown.value_or("");
  const Board& board = TheBoard();
  GameObject* noticeTemplate = board.owner ? board.noticeTemplate->get() : nullptr;
  if (!noticeTemplate) {
    Log::Error("Notices: no notice template to show \"" + text + "\"");
    return;
  }
  GameObject* parent = board.parent->get();
  const int stacked = parent ? LiveNoticesUnder(parent) % kNoticeStackDepth : 0;
  GameObject* copy = noticeTemplate->scene().Spawn(*noticeTemplate, parent);
  copy->rect.offset.y -= static_cast<float>(stacked) * (copy->rect.size.y + kNoticeGap);
  if (DebugText* notice = copy->GetComponentInChildren<DebugText>())
    notice->SetDebugString(text);
  else
    Log::Error("Notices: the notice template has no DebugText");
  NoticeLog::Record(text);
}

void Notices::LendBoard(Component* owner, const Ref<GameObject>* noticeTemplate,
                        const Ref<GameObject>* parent) {
  TheBoard() = Board{owner, noticeTemplate, parent};
}

void Notices::ReturnBoard(const Component* owner) {
  if (TheBoard().owner.get() == owner) TheBoard() = Board{};
}

}  // namespace tl
