#include "services/game_statics.h"

#include "runtime/component_registry.h"
#include "runtime/random.h"
#include "runtime/type_info.h"
#include "services/notice_log.h"

namespace tl {

namespace {

// Static services whose fields are one game's state; the clock has its own
// place here, and the device and the text store belong to the app.
bool HoldsGameState(const TypeInfo& type) {
  return type.category == TypeCategory::StaticService && type.name != "Time" && type.name != "Device" &&
         type.name != "Language";
}

}  // namespace

GameStatics GameStatics::Capture() {
  GameStatics now;
  for (const TypeInfo* type : ComponentRegistry::All()) {
    if (type->singleton && type->setSingleton) now.singletons_.emplace_back(type, type->singleton());
    if (!HoldsGameState(*type)) continue;
    for (size_t i = 0; i < type->fields.size(); ++i)
      if (type->fields[i].get && type->fields[i].set)
        now.fields_.push_back({type, i, type->fields[i].get(nullptr)});
  }
  now.clock_ = Time::Save();
  now.random_ = Random::Current();
  now.board_ = Notices::CurrentBoard();
  // Read without taking: the console still reports them later.
  now.notices_ = NoticeLog::TakeNew();
  for (const std::string& text : now.notices_) NoticeLog::Record(text);
  return now;
}

GameStatics GameStatics::Empty() {
  GameStatics empty = Capture();
  for (auto& [type, instance] : empty.singletons_) instance = nullptr;
  empty.board_ = {};
  empty.notices_.clear();
  return empty;
}

void GameStatics::Apply() const {
  for (const auto& [type, instance] : singletons_) type->setSingleton(instance);
  for (const FieldValue& f : fields_) f.type->fields[f.field].set(nullptr, f.value);
  Time::Load(clock_);
  Random::Put(random_);
  Notices::PutBoard(board_);
  NoticeLog::TakeNew();
  for (const std::string& text : notices_) NoticeLog::Record(text);
}

}  // namespace tl
