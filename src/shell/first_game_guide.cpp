#include "shell/first_game_guide.h"

#include <iterator>

#include "economy/economy.h"
#include "events/slot.h"
#include "military/combat_manager.h"
#include "military/military.h"
#include "runtime/game_object.h"
#include "runtime/log.h"
#include "runtime/settings.h"
#include "runtime/time.h"
#include "runtime/widgets/label.h"
#include "runtime/widgets/slider.h"
#include "runtime/widgets/widget_tree.h"
#include "screen/banner_place.h"
#include "services/notices.h"
#include "services/phrase.h"
#include "services/screen_text.h"
#include "society/stability.h"
#include "society/tax_manager.h"

namespace tl {

namespace {

/// An ending the guide tells about while the figure that leads to it is on its
/// way there and the player has not yet answered it.
struct EndingLesson {
  const char* key;
  const char* shortKey;
  bool (*headsThere)(const Stability& society, float gold);
};

constexpr EndingLesson kEndingLessons[] = {
    {"lesson_plague", "lesson_plague_short",
     [](const Stability& s, float) { return s.doctorCount <= 5 && s.Recruitment(Recruits::Doctors) <= 0; }},
    {"lesson_crime", "lesson_crime_short",
     [](const Stability& s, float) {
       return s.crimePercentage >= 60 && s.Recruitment(Recruits::Police) <= 0;
     }},
    {"lesson_treasury", "lesson_treasury_short",
     [](const Stability& s, float gold) { return gold < 300 && s.RecruitmentCost() > 0; }},
    {"lesson_anger", "lesson_anger_short",
     [](const Stability& s, float) { return s.stabilityPercentage < 20; }},
};
constexpr int32_t kEndingLessonCount = static_cast<int32_t>(std::size(kEndingLessons));

bool HeadsThere(int32_t lesson) {
  const Stability* society = Stability::main;
  if (!society || lesson < 0 || lesson >= kEndingLessonCount) return false;
  return kEndingLessons[lesson].headsThere(*society, Economy::main ? Economy::main->Gold() : 0);
}

}  // namespace

void FirstGameGuide::Describe(TypeBuilder<FirstGameGuide>& t) {
  t.ShowsOnly()
      .Field("card", &FirstGameGuide::card)
      .Field("stepText", &FirstGameGuide::stepText)
      .Field("progressText", &FirstGameGuide::progressText)
      .Field("stepKeys", &FirstGameGuide::stepKeys)
      .Field("shortStepKeys", &FirstGameGuide::shortStepKeys)
      .Field("taxManager", &FirstGameGuide::taxManager)
      .Field("policeBar", &FirstGameGuide::policeBar)
      .Field("seats", &FirstGameGuide::seats)
      .Field("panels", &FirstGameGuide::panels)
      .Field("skipButton", &FirstGameGuide::skipButton)
      .Field("mapPlace", &FirstGameGuide::mapPlace)
      .Field("tabPlace", &FirstGameGuide::tabPlace)
      .Field("mapTextPlace", &FirstGameGuide::mapTextPlace)
      .Field("tabTextPlace", &FirstGameGuide::tabTextPlace)
      .Field("screens", &FirstGameGuide::screens)
      .Field("step", &FirstGameGuide::step)
      .Field("isActive", &FirstGameGuide::isActive)
      .Field("endingsTaught", &FirstGameGuide::endingsTaught)
      .Field("ending", &FirstGameGuide::ending)
      .Field("endingTimeLeft", &FirstGameGuide::endingTimeLeft)
      .Field("endingSeconds", &FirstGameGuide::endingSeconds)
      .Operation("GoalReached", &FirstGameGuide::GoalReached)
      .Operation("Skip", &FirstGameGuide::Skip)
      .Operation("Restart", &FirstGameGuide::Restart);
}

// Reads the live game state on each call and stores nothing; an unset manager or reference counts
// as not reached.
bool FirstGameGuide::GoalReached(int32_t goal) const {
  switch (goal) {
    case CollectChest:
      return taxManager && taxManager->tapsPaid > 0;
    case AdoptAgriculture:
      return Economy::main && Economy::main->agricultureUnlocked;
    case SetPolice:
      return policeBar && policeBar->value() > 0;
    case AppointPolitician:
      for (const Ref<Slot>& seat : seats)
        if (seat && seat->currentPolitician) return true;
      return false;
    case BuildUnit: {
      const Military* army = Military::main;
      // A unit still being built is enough, so the step does not wait for its completion.
      return army && (army->isBuilding || army->tankCount + army->shipCount + army->planeCount > 0);
    }
    case Attack:
      return CombatManager::main && CombatManager::main->armyGoingToTarget;
    default:
      // A number outside the known goals counts as reached, so the guide moves on instead of
      // waiting for it.
      return true;
  }
}

void FirstGameGuide::Start() {
  if (stepKeys.size() != static_cast<size_t>(kGoals))
    Log::Error("FirstGameGuide: " + std::to_string(stepKeys.size()) + " step texts for " +
               std::to_string(static_cast<int>(kGoals)) + " goals");
  isActive = Settings::GetInt(kDoneSetting) != 1;
  step = 0;
  ShowStep();
}

void FirstGameGuide::Update() {
  if (!isActive) return;
  TeachEndings();
  // Goals reached out of turn are passed over as the guide comes to them.
  while (step < kGoals && GoalReached(step)) ++step;
  if (step >= kGoals) return Finish();
  ShowStep();
}

void FirstGameGuide::TeachEndings() {
  if (ending >= 0) {
    // Real seconds, so a fast game leaves as long to read it; a paused one leaves it standing.
    if (Time::timeScale() > 0) endingTimeLeft -= Time::unscaledDeltaTime();
    if (endingTimeLeft <= 0 || !HeadsThere(ending)) ending = -1;
    return;
  }
  for (int32_t i = 0; i < kEndingLessonCount; ++i) {
    const int32_t bit = 1 << i;
    if ((endingsTaught & bit) || !HeadsThere(i)) continue;
    endingsTaught |= bit;
    ending = i;
    endingTimeLeft = endingSeconds;
    return;
  }
}

void FirstGameGuide::Skip() {
  Settings::SetInt(kDoneSetting, 1);
  isActive = false;
  ending = -1;
  ShowStep();
}

void FirstGameGuide::Restart() {
  isActive = true;
  step = 0;
  // Updating at once passes goals already met before the card is shown, and may finish the guide
  // straight away.
  Update();
}

void FirstGameGuide::Finish() {
  Settings::SetInt(kDoneSetting, 1);
  isActive = false;
  // A player who has learnt every step needs no more words on the endings.
  ending = -1;
  ShowStep();
  Notices::Show("guide_finished");
}

void FirstGameGuide::ShowStep() {
  // An ending that threatens is the one thing to attend to, and an open panel
  // is what the player is doing now; the guide waits for both.
  bool aside = Stability::main && Stability::main->Threats().Any();
  for (const Ref<GameObject>& panel : panels) aside = aside || (panel && panel->activeInHierarchy());
  const bool telling = ending >= 0 && ending < kEndingLessonCount;
  const bool shown = (telling || (isActive && step < kGoals)) && !aside;
  if (card && card->active() != shown) card->SetActive(shown);
  if (!shown) return;
  const bool onTab = Place();
  if (telling) {
    const EndingLesson& lesson = kEndingLessons[ending];
    SetText(stepText, Localized(onTab ? lesson.shortKey : lesson.key));
    SetText(progressText, "!");
    return;
  }
  const std::vector<std::string>& keys = onTab && !shortStepKeys.empty() ? shortStepKeys : stepKeys;
  if (static_cast<size_t>(step) < keys.size()) SetText(stepText, Localized(keys[step]));
  SetText(progressText, Phrase::Fill("guide_progress", {std::to_string(step + 1), std::to_string(kGoals)}));
}

bool FirstGameGuide::Place() {
  bool onTab = false;
  // The tabs are faded in and out rather than switched off.
  for (const Ref<GameObject>& screen : screens)
    onTab = onTab || (screen && screen->activeInHierarchy() && StateOf(*screen).alpha > 0);
  // Nothing that could move the strip changed since it was placed.
  if (look_.Holds(scene()) && onTab == lookedOnTab_) return placedOnTab_;
  look_.Begin();
  lookedOnTab_ = onTab;
  const GameObject* place = onTab ? tabPlace.get() : mapPlace.get();
  if (card) {
    RectLayout at = place ? place->rect() : card->rect();
    float scale = 1;
    auto coversSomething = [&] {
      return BannerPlace::CoversSomething(scene(), StateOf(*card, at, 1).rect, *card, BannerPlace::kTitleSize,
                                          &look_);
    };
    // A panel open over the map (an event, a war) keeps its buttons: the strip goes up to the tabs' place,
    // and where that covers some too, it waits, drawn at no size, until the panel closes.
    if (!onTab && tabPlace && coversSomething()) {
      onTab = true;
      at = tabPlace->rect();
      if (coversSomething()) scale = 0;
    }
    card->SetRect(at);
    card->SetScale(scale);
  }
  const GameObject* textPlace = onTab ? tabTextPlace.get() : mapTextPlace.get();
  if (textPlace && stepText) stepText->gameObject()->SetRect(textPlace->rect());
  // A tab has no room for a fingertip around the button; the map does.
  SetShown(skipButton, !onTab);
  look_.End(scene());
  placedOnTab_ = onTab;
  return onTab;
}

}  // namespace tl
