#pragma once
// The treasury: earns gold every second by the policy in force, sells the
// three policies (each unlocks the next). The economy screen shows it.

#include <cstdint>
#include <string>
#include <vector>

#include "economy/economic_policy.h"
#include "runtime/broadcast.h"
#include "runtime/component.h"
#include "runtime/ref.h"
#include "runtime/single_instance.h"

namespace tl {

class Population;

class Economy : public SingleInstance<Economy> {
  TL_COMPONENT(Economy)

 public:
  /// A policy set the chest's taxes per tap to this amount.
  static inline Broadcast<float> taxesChanged;

  /// The treasury. Writing a value below 0 stores 0, so gold is never negative.
  float Gold() const { return _gold; }
  void SetGold(float value) { _gold = value < 0 ? 0 : value; }

  float _gold = 1000;
  int32_t _economicGrowthPerSecond = 0;  // gold earned per second
  int32_t policyIndex = -1;              // 0 Agriculture, 1 Industry, 2 Tech; -1 = decide panel closed
  Ref<GameObject> economyDecidePanel;
  EconomicPolicy _policy = EconomicPolicy::None;
  bool agricultureUnlocked = false;  // set once the policy has been in force; never cleared
  bool industryUnlocked = false;
  bool techUnlocked = false;
  bool isCorvishActive = false;            // while the politician Corvish serves
  std::vector<Ref<GameObject>> ambiences;  // one decoration per policy
  int32_t earnedRate = 0;  // gold per second earned in the last frame: the rate in force as it began
  Ref<Population> population;

  /// Tap handler of the policy buttons (0, 1, 2): opens the decide panel on that policy.
  void OpenEconomyPanel(int32_t policy);
  /// Tap handler of the decide panel's close button.
  void CloseEconomyPanel();
  /// Tap handler of the decide panel's buy button: buys the policy at `policyIndex`.
  void ChangeEconomicGrowth();
  /// Applies the policy in force (rate, tax per tap, unlock flags); runs every frame.
  void EconomicGrowth();

  void Start() override;
  void Update() override;

  /// Price, gold per second (without / with Corvish), growth-rate bonus and
  /// tax per tap (0 = unchanged) of each policy, by policy index.
  struct PolicyTerms {
    EconomicPolicy policy;
    int32_t cost;
    int32_t rate;
    int32_t corvishRate;
    float growthBonus;
    float taxes;
    const char* missingPrerequisiteKey;  // null: no prerequisite
    const char* topTextKey;
  };
  static const PolicyTerms& Terms(int32_t index);

 private:
  bool PrerequisiteMet(int32_t index) const;
  void ApplyPolicy(int32_t index);
};

}  // namespace tl
