/*
 * Adds gold each frame at the current rate and lets the player buy one of three policies that
 * raise it. A tap stores the policy index and opens the panel; buying checks that index, the
 * prerequisite and the gold, then changes only the treasury, population growth and _policy. The
 * rate, unlock flags and tax follow when Update next runs EconomicGrowth, which derives them again
 * from _policy every frame.
 */
#include "economy/economy.h"

#include <array>

#include "economy/population.h"
#include "runtime/game_object.h"
#include "runtime/time.h"
#include "services/audio_manager.h"
#include "services/decision_log.h"
#include "services/difficulty.h"
#include "services/notices.h"
#include "services/phrase.h"

namespace tl {

void Economy::Describe(TypeBuilder<Economy>& t) {
  t.Singleton("main", &Economy::main)
      .Field("_gold", &Economy::_gold)
      .Property("Gold", &Economy::Gold, &Economy::SetGold)
      .Field("_economicGrowthPerSecond", &Economy::_economicGrowthPerSecond)
      .Field("policyIndex", &Economy::policyIndex)
      .Field("economyDecidePanel", &Economy::economyDecidePanel)
      .Field("_policy", &Economy::_policy)
      .Field("agricultureUnlocked", &Economy::agricultureUnlocked)
      .Field("industryUnlocked", &Economy::industryUnlocked)
      .Field("techUnlocked", &Economy::techUnlocked)
      .Field("isCorvishActive", &Economy::isCorvishActive)
      .Field("ambiences", &Economy::ambiences)
      .Field("earnedRate", &Economy::earnedRate)
      .Field("population", &Economy::population)
      .Operation("OpenEconomyPanel", &Economy::OpenEconomyPanel)
      .Operation("CloseEconomyPanel", &Economy::CloseEconomyPanel)
      .Operation("ChangeEconomicGrowth", &Economy::ChangeEconomicGrowth)
      .Operation("EconomicGrowth", &Economy::EconomicGrowth);
}

// Rows are in policy index order, one below the enum value. An index outside 0 to 2 throws from
// at(), a negative one too, as the cast makes it huge; ValidIndex keeps callers clear of that.
const Economy::PolicyTerms& Economy::Terms(int32_t index) {
  static const std::array<PolicyTerms, 3> terms{{
      {EconomicPolicy::Agriculture, 500, 5, 10, 5, 0, nullptr, "agriculture_big"},
      {EconomicPolicy::Industry, 2000, 15, 20, 10, 10, "agriculture_error", "industry_big"},
      {EconomicPolicy::Tech, 5000, 40, 45, 20, 15, "industry_error", "technology_big"},
  }};
  return terms.at(static_cast<size_t>(index));
}

namespace {

bool ValidIndex(int32_t index) {
  return index >= 0 && index <= 2;
}

void ShowNotice(const char* key) {
  Notices::Show(key);
}

template <class T>
T* At(const std::vector<Ref<T>>& list, int32_t index) {
  return index < static_cast<int32_t>(list.size()) ? list[index].get() : nullptr;
}

}  // namespace

void Economy::Start() {
  ReachMains(population);
  _policy = EconomicPolicy::None;
  // Scales the gold the scene gave: 1000 with a factor of 1.5 starts at 1500.
  SetGold(Gold() * Difficulty::Current().startingGoldFactor);
}

void Economy::Update() {
  // Taken before EconomicGrowth can change the rate, so it matches the gold added on the next
  // line. A policy bought from a rate of 0 adds nothing in this frame and earns from the following
  // one.
  earnedRate = _economicGrowthPerSecond;
  SetGold(Gold() + Time::deltaTime() * static_cast<float>(_economicGrowthPerSecond));
  EconomicGrowth();
}

void Economy::OpenEconomyPanel(int32_t policy) {
  // The policy first: what the panel shows as it opens is about this one.
  policyIndex = policy;
  if (economyDecidePanel) economyDecidePanel->SetActive(true);
}

void Economy::CloseEconomyPanel() {
  if (economyDecidePanel) economyDecidePanel->SetActive(false);
  policyIndex = -1;
}

bool Economy::PrerequisiteMet(int32_t index) const {
  switch (Terms(index).policy) {
    case EconomicPolicy::Industry:
      return agricultureUnlocked;
    case EconomicPolicy::Tech:
      return industryUnlocked;
    default:
      return true;
  }
}

void Economy::ChangeEconomicGrowth() {
  if (!ValidIndex(policyIndex)) return;
  // The index is copied so the rest of the purchase works on one policy even if policyIndex
  // changes meanwhile.
  const int32_t index = policyIndex;
  const PolicyTerms& terms = Terms(index);
  // The missing prerequisite is the more useful thing to tell, so it goes first.
  if (!PrerequisiteMet(index)) {
    // The key is null only for Agriculture, which has no prerequisite and so cannot get here.
    ShowNotice(terms.missingPrerequisiteKey);
    return;
  }
  // The gold must exceed the price: exactly 500 does not buy Agriculture, 501 does and leaves 1.
  if (!(Gold() > static_cast<float>(terms.cost))) {
    ShowNotice("no_gold_error");
    return;
  }
  // Called after both refusals and before the first change, so a refused purchase never reaches
  // the log and the gold is still unspent here.
  DecisionLog::Before();
  for (int32_t i = 0; i < 3; ++i)
    if (GameObject* ambience = At(ambiences, i)) ambience->SetActive(i == index);
  SetGold(Gold() - static_cast<float>(terms.cost));
  Notices::Clear();  // an earlier refusal ("Adopt Agriculture first.") no longer holds
  if (terms.policy != EconomicPolicy::Agriculture && AudioManager::main) AudioManager::main->Play("Anvil");
  if (Population::main) Population::main->populationGrowthRate += terms.growthBonus;
  // The flags, the earning rate and the tax follow from the next EconomicGrowth.
  _policy = terms.policy;
  DecisionLog::Note(DecisionKind::Policy, terms.topTextKey);
}

void Economy::EconomicGrowth() {
  if (isCorvishActive) _economicGrowthPerSecond = 5;
  // Agriculture becomes index 0, while None becomes -1 and leaves below with the rate untouched.
  const int32_t index = static_cast<int32_t>(_policy) - 1;
  if (!ValidIndex(index)) return;  // no policy yet (or a value that names none)
  const PolicyTerms& terms = Terms(index);
  switch (_policy) {
    case EconomicPolicy::Agriculture:
      agricultureUnlocked = true;
      break;
    case EconomicPolicy::Industry:
      industryUnlocked = true;
      break;
    default:
      techUnlocked = true;
      break;
  }
  // With Industry in force this gives 15 gold per second, or 20 while Corvish serves.
  _economicGrowthPerSecond = isCorvishActive ? terms.corvishRate : terms.rate;
  if (terms.taxes > 0) taxesChanged.Raise(terms.taxes);
}

}  // namespace tl
