/*
 * The finished or running game's score is turned into three texts: the total, the parts and the
 * standing among the best. Update compares one key for the first two, so they are rebuilt together
 * when a part, the level, the day, the seed or the language changes. The standing is written once
 * the game has ended and its label is still empty.
 */
#include "screen/score_panel.h"

#include "military/game_score.h"
#include "runtime/format.h"
#include "runtime/game_object.h"
#include "services/best_scores.h"
#include "services/difficulty.h"
#include "services/language/language.h"
#include "services/phrase.h"
#include "services/screen_text.h"

namespace tl {

void ScorePanel::Describe(TypeBuilder<ScorePanel>& t) {
  t.ShowsOnly()
      .Field("total", &ScorePanel::total)
      .Field("parts", &ScorePanel::parts)
      .Field("best", &ScorePanel::best);
}

namespace {

std::string Points(int32_t points) {
  // Whole numbers pass through float exactly up to 16,777,216.
  return Phrase::Signed(static_cast<float>(points));
}

std::string LevelName(const GameScore& score) {
  // A daily game is named by its day instead of its level.
  if (!score.dailyDate.empty()) return Phrase::Fill("score_daily", {score.dailyDate});
  return Localized(Difficulty::Named(score.level).titleKey);
}

}  // namespace

std::string ScorePanel::TotalLine(const GameScore& score) {
  const std::string total = Phrase::Fill("score_total", {FormatInt(score.Parts().Total())});
  // The day comes before the seed: a daily game that also has a code shows only the day here.
  if (!score.dailyDate.empty()) return total + "\n" + Phrase::Fill("score_daily", {score.dailyDate});
  if (!score.seedCode.empty()) return total + "\n" + Phrase::Fill("score_seed", {score.seedCode});
  return total;
}

std::string ScorePanel::PartLines(const GameScore& score) {
  const ScoreParts p = score.Parts();
  const std::string lines[] = {
      Phrase::Fill("score_victory", {Points(p.victory)}),
      Phrase::Fill("score_time", {Points(p.time)}),
      Phrase::Fill("score_lands", {Points(p.lands)}),
      Phrase::Fill("score_stability", {Points(p.stability)}),
      Phrase::Fill("score_treasury", {Points(p.treasury)}),
      Phrase::Fill("score_level", {Points(p.difficulty), LevelName(score)}),
  };
  std::string text;
  // The break goes in front of each line but the first, so the text does not end in an empty line.
  for (const std::string& line : lines) text += (text.empty() ? "" : "\n") + line;
  return text;
}

std::string ScorePanel::BestLine(const GameScore& score) {
  // Place 0 is the top of the table, which makes this game the best and spares reading the table.
  if (score.bestPlace == 0) return Phrase::Fill("score_new_best", {LevelName(score)});
  const std::vector<BestScore> table = BestScores::Read(score.table);
  // With no scores stored there is nothing to compare with, and the label stays empty.
  if (table.empty()) return "";
  return Phrase::Fill("score_best", {LevelName(score), FormatInt(table.front().score)});
}

void ScorePanel::Update() {
  const GameScore* score = GameScore::main;
  if (!score) return;
  const ScoreParts p = score->Parts();
  const Shown shown{Language::Revision(),
                    {p.victory, p.time, p.lands, p.stability, p.treasury, p.difficulty},
                    score->level,
                    score->dailyDate,
                    score->seedCode};
  total_.Show(total, shown, [&] { return TotalLine(*score); });
  parts_.Show(parts, shown, [&] { return PartLines(*score); });
  // The table is read once the game has ended, not every frame before.
  if (score->ended && best && best->text.empty()) SetText(best, BestLine(*score));
}

}  // namespace tl
