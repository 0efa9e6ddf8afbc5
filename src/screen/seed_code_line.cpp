/*
 * The pause panel's card is shown or hidden by whether Words has anything to say about the current
 * game.
 */
#include "screen/seed_code_line.h"

#include "military/game_score.h"
#include "runtime/game_object.h"
#include "services/phrase.h"
#include "services/screen_text.h"

namespace tl {

void SeedCodeLine::Describe(TypeBuilder<SeedCodeLine>& t) {
  t.ShowsOnly().Field("card", &SeedCodeLine::card).Field("text", &SeedCodeLine::text);
}

std::string SeedCodeLine::Words(const GameScore& score) {
  // The code decides: without one even a dated game gives no words, and the card is hidden.
  if (score.seedCode.empty()) return {};
  const std::string code = Phrase::Fill("score_seed", {score.seedCode});
  if (score.dailyDate.empty()) return code;
  // A daily game takes two lines, the day above the code.
  return Phrase::Fill("score_daily", {score.dailyDate}) + "\n" + code;
}

void SeedCodeLine::Update() {
  // Runs only while the pause panel it sits on is open.
  const std::string words = GameScore::main ? Words(*GameScore::main) : std::string();
  SetShown(card, !words.empty());
  if (text && text->text != words) text->text = words;
}

}  // namespace tl
