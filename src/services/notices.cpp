#include "services/notices.h"

#include <algorithm>
#include <vector>

#include "runtime/component.h"
#include "runtime/game_object.h"
#include "runtime/log.h"
#include "runtime/scene.h"
#include "runtime/world.h"
#include "services/debug_text.h"
#include "services/notice_log.h"

namespace tl {

namespace {

// Notices shown together stack downwards from the top of their area, the
// newest first, so none covers another.
constexpr float kNoticeGap = 6;

// The board in use in each world: fields of the component that lent it.
WorldValue<Notices::Board> board;

Notices::Board& TheBoard() {
  return *board;
}

/// The notices on screen under `parent`, oldest first.
std::vector<DebugText*> LiveNotices(const GameObject* parent) {
  std::vector<DebugText*> live;
  if (!parent) return live;
  for (const GameObject* child : parent->children())
    if (child->active() && !child->removed())
      if (DebugText* notice = child->GetComponent<DebugText>()) live.push_back(notice);
  return live;
}

/// Puts the newest notice at the top of the area and each older one below it.
void Stack(const std::vector<DebugText*>& live, const GameObject& noticeTemplate) {
  const float step = noticeTemplate.rect().size.y + kNoticeGap;
  for (size_t i = 0; i < live.size(); ++i) {
    GameObject* object = live[live.size() - 1 - i]->gameObject();
    RectLayout place = object->rect();
    place.offset.y = noticeTemplate.rect().offset.y + static_cast<float>(i) * step;
    object->SetRect(place);
  }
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
  std::vector<DebugText*> live = LiveNotices(parent);
  auto same = std::find_if(live.begin(), live.end(), [&](DebugText* n) { return n->DebugString() == text; });
  if (same != live.end()) {
    // Said again: the notice moves to the top and starts its time over.
    DebugText* again = *same;
    again->Renew();
    live.erase(same);
    live.push_back(again);
  } else {
    GameObject* copy = noticeTemplate->scene().Spawn(*noticeTemplate, parent);
    if (DebugText* notice = copy->GetComponentInChildren<DebugText>()) {
      notice->SetDebugString(text);
      if (copy->GetComponent<DebugText>()) live.push_back(notice);
    } else {
      Log::Error("Notices: the notice template has no DebugText");
    }
  }
  while (live.size() > static_cast<size_t>(kMostShown)) {
    live.front()->Destroy();
    live.erase(live.begin());
  }
  Stack(live, *noticeTemplate);
  NoticeLog::Record(text);
}

void Notices::Clear() {
  const Board& board = TheBoard();
  if (!board.owner) return;
  for (DebugText* notice : LiveNotices(board.parent->get())) notice->Destroy();
}

void Notices::LendBoard(Component* owner, const Ref<GameObject>* noticeTemplate,
                        const Ref<GameObject>* parent) {
  TheBoard() = Board{owner, noticeTemplate, parent};
}

void Notices::ReturnBoard(const Component* owner) {
  if (TheBoard().owner.get() == owner) TheBoard() = Board{};
}

Notices::Board Notices::CurrentBoard() {
  return TheBoard();
}

void Notices::PutBoard(const Board& board) {
  TheBoard() = board;
}

}  // namespace tl
