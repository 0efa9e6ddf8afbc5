#include "shell/loading_scene.h"

#include "runtime/engine.h"
#include "runtime/scene.h"
#include "services/game_seed.h"
#include "services/screen_text.h"

namespace tl {

void LoadingScene::Describe(TypeBuilder<LoadingScene>& t) {
  t.Field("loadingText", &LoadingScene::loadingText)
      .Field("texts", &LoadingScene::texts)
      .Field("index", &LoadingScene::index);
}

void LoadingScene::Created() {
  // A text file that cannot be read ends creation here: the screen keeps its
  // scene caption and never moves on, rather than opening a game without words.
  std::vector<std::string> localized;
  for (const char* key : {"loading_0", "loading_1", "loading_2", "loading_3"})
    localized.push_back(Localized(key));
  texts = std::move(localized);

  ShowNextText();
  Every(kFrameSeconds, kFrameSeconds, [this] { ShowNextText(); });
  After(kWaitSeconds, [this] {
    GameSeed::SeedNewGame();  // a seeded game's draws start with its scene
    scene().engine().LoadScene(nextScene);
  });
}

void LoadingScene::ShowNextText() {
  if (texts.empty()) return;
  // An index put out of range from outside starts the cycle over.
  if (index < 0 || index >= static_cast<int32_t>(texts.size())) index = 0;
  SetText(loadingText, texts[index]);
  ++index;
}

}  // namespace tl
