/*
 * Keeps the terms of the levels in one constant table and finds a row by index, by name or from
 * the run's record. The lookups end in At, where a bad index becomes Normal, so callers get a
 * valid row.
 */
#include "services/difficulty.h"

#include <array>

#include "services/game_manager.h"

namespace tl {

namespace {

// name, caption, line, unit prices, starting gold, ending countdown, slows for warnings, rivals attack,
// score weight
constexpr std::array<DifficultyTerms, Difficulty::kCount> kLevels{{
    {"easy", "difficulty_easy", "difficulty_easy_line", 0.75f, 1.0f, 60, true, false, 0.5f},
    {"normal", "difficulty_normal", "difficulty_normal_line", 1.0f, 1.0f, 40, false, false, 1.0f},
    {"hard", "difficulty_hard", "difficulty_hard_line", 1.0f, 0.5f, 40, false, true, 1.5f},
}};

// Must stay the position of the "normal" row in kLevels, since the fallbacks below go through it.
constexpr int32_t kNormalIndex = 1;

}  // namespace

const DifficultyTerms& Difficulty::At(int32_t index) {
  if (index < 0 || index >= kCount) index = kNormalIndex;
  return kLevels[static_cast<size_t>(index)];
}

int32_t Difficulty::IndexOf(const std::string& name) {
  // The match is exact, so "Hard" with a capital gives Normal's index, 1.
  for (int32_t i = 0; i < kCount; ++i)
    if (name == kLevels[static_cast<size_t>(i)].name) return i;
  return kNormalIndex;
}

const DifficultyTerms& Difficulty::Named(const std::string& name) {
  return At(IndexOf(name));
}

const DifficultyTerms& Difficulty::Current() {
  return GameManager::instance ? Named(GameManager::instance->difficulty) : At(kNormalIndex);
}

}  // namespace tl
