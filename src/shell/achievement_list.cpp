/*
 * Lays out one row per achievement in a grid, by copying a template and filling the copy's labels.
 * Enabling the component runs Show, which discards the rows of the previous run and builds new
 * ones, so states and words are as current as the last call. `shown_` holds the spawned rows
 * between runs, so that the next run can remove them.
 */
#include "shell/achievement_list.h"

#include <set>
#include <string>

#include "runtime/game_object.h"
#include "runtime/scene.h"
#include "runtime/widgets/label.h"
#include "services/achievements.h"
#include "services/phrase.h"
#include "services/screen_text.h"

namespace tl {

void AchievementList::Describe(TypeBuilder<AchievementList>& t) {
  t.Field("rowTemplate", &AchievementList::rowTemplate)
      .Field("rows", &AchievementList::rows)
      .Field("count", &AchievementList::count)
      .Field("columns", &AchievementList::columns)
      .Field("stepAcross", &AchievementList::stepAcross)
      .Field("stepDown", &AchievementList::stepDown)
      .Field("earnedColor", &AchievementList::earnedColor)
      .Field("openColor", &AchievementList::openColor)
      .Operation("Show", &AchievementList::Show);
}

namespace {

// Looks at direct children only, and the first one with the name decides. Callers skip a null
// result, so a template may omit a label.
Label* LabelNamed(GameObject& row, const char* name) {
  for (GameObject* child : row.children())
    if (child->name == name) return child->GetComponent<Label>();
  return nullptr;
}

}  // namespace

void AchievementList::Enabled() {
  Show();
}

void AchievementList::Show() {
  for (GameObject* row : shown_) scene().Remove(row);
  // Cleared before the early return below, so no pointer to a removed row stays behind.
  shown_.clear();
  if (!rowTemplate || !rows) return;
  const std::set<std::string> earned = Achievements::Earned();
  const std::vector<Achievement>& all = Achievements::All();
  // Keeps the modulo and division below from dividing by zero.
  const int32_t across = columns > 0 ? columns : 1;
  for (size_t i = 0; i < all.size(); ++i) {
    GameObject* row = scene().Spawn(*rowTemplate, rows.get());
    const bool done = earned.count(all[i].id) > 0;
    const auto at = static_cast<int32_t>(i);
    RectLayout place = row->rect();
    // The grid starts at the template's own place and fills left to right: with 2 columns, index 3
    // lands one step across and one step down.
    place.offset = {rowTemplate->rect().offset.x + static_cast<float>(at % across) * stepAcross,
                    rowTemplate->rect().offset.y + static_cast<float>(at / across) * stepDown};
    row->SetRect(place);
    if (Label* title = LabelNamed(*row, "RowTitle")) {
      title->text = Localized(all[i].titleKey);
      title->color = done ? earnedColor : openColor;
    }
    if (Label* state = LabelNamed(*row, "RowState")) {
      state->text = Localized(done ? "achievement_done" : "achievement_open");
      state->color = done ? earnedColor : openColor;
    }
    if (Label* how = LabelNamed(*row, "RowHow")) how->text = Localized(all[i].howKey);
    // The template is hidden, so its copy is switched on here, once it is placed and filled.
    row->SetActive(true);
    shown_.push_back(row);
  }
  SetText(count,
          Phrase::Fill("achievements_count", {std::to_string(earned.size()), std::to_string(all.size())}));
}

}  // namespace tl
