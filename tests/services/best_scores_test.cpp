// The best scores file in the data folder: kept best first and cut to its
// length, one table per level or daily game; a damaged or foreign file never
// stops the game, a newer version's file is never written over, and a write
// that fails is reported rather than thrown.

#include "services/best_scores.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "../support/temp_folder.h"
#include "runtime/files.h"
#include "runtime/log.h"

namespace tl::test {
namespace {

class BestScoresTest : public testing::Test {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    Files::SetRoots((temp / "assets"), (temp / "data"));
    Log::TakeNew();
  }
  std::string FilePath() const { return temp / "data/best_scores.json"; }
  std::vector<int32_t> Scores(const std::string& table) const {
    std::vector<int32_t> scores;
    for (const BestScore& entry : BestScores::Read(table)) scores.push_back(entry.score);
    return scores;
  }
  TempFolder temp;
};

TEST_F(BestScoresTest, KeepsEachTableBestFirstAndCutToItsLength) {
  EXPECT_TRUE(BestScores::Read("normal").empty());
  EXPECT_EQ(BestScores::Record("normal", {300, false, 40}), 0);
  EXPECT_EQ(BestScores::Record("normal", {5000, true, 1200}), 0);
  EXPECT_EQ(BestScores::Record("normal", {300, false, 90}), 2);  // an equal score goes after the earlier one
  EXPECT_EQ(BestScores::Record("hard", {100, false, 10}), 0);
  EXPECT_EQ(Scores("normal"), (std::vector<int32_t>{5000, 300, 300}));
  EXPECT_FLOAT_EQ(BestScores::Read("normal")[1].seconds, 40);
  EXPECT_TRUE(BestScores::Read("normal")[0].won);
  EXPECT_EQ(Scores("hard"), (std::vector<int32_t>{100}));

  for (int32_t i = 0; i < 12; ++i) BestScores::Record("easy", {1000 + i, true, 600});
  EXPECT_EQ(Scores("easy").size(), BestScores::kKept);
  EXPECT_EQ(Scores("easy").front(), 1011);
  EXPECT_EQ(BestScores::Record("easy", {5, false, 1}), -1);  // below every kept score
}

TEST_F(BestScoresTest, AFileThatDoesNotReadIsSetAsideOrSkippedAndTheGameGoesOn) {
  struct Case {
    const char* name;
    const char* text;
    std::vector<int32_t> read;  // what the normal table reads as
    bool setAside;
  };
  const std::string deep =
      "{\"tables\": {\"normal\": " + std::string(200, '[') + std::string(200, ']') + "}}";
  const Case cases[] = {
      {"not JSON", "{\"tables\": [", {}, true},
      {"not an object", "[1, 2]", {}, true},
      {"nested too deep", deep.c_str(), {}, true},
      {"tables of the wrong kind", "{\"version\": 1, \"tables\": 7}", {}, false},
      {"entries of the wrong kinds skipped",
       R"({"version": 1, "tables": {"normal": [{"score": "many", "won": true, "seconds": 1},
          {"score": 9999999999, "won": true, "seconds": 1}, {"score": 8, "won": true, "seconds": 1e300},
          {"score": 9, "won": true, "seconds": -4}, 5, {"score": 40, "won": false, "seconds": 2},
          {"score": 70, "won": 1, "seconds": 2}]}})",
       {40},
       false},
      {"unsorted entries read best first",
       R"({"tables": {"normal": [{"score": 1, "won": false, "seconds": 2}, {"score": 9, "won": false, "seconds": 2}]}})",
       {9, 1},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove_all(temp / "data");
    std::filesystem::create_directories(temp / "data");
    WriteFile(FilePath(), c.text);
    EXPECT_EQ(Scores("normal"), c.read);
    EXPECT_EQ(!Files::Exists(FilePath()), c.setAside);
    // A new score is always kept after a file that did not read.
    EXPECT_GE(BestScores::Record("normal", {50, true, 3}), 0);
    EXPECT_EQ(Scores("normal").empty(), false);
  }
}

TEST_F(BestScoresTest, ANewerVersionsFileIsReadButNeverWrittenOver) {
  const std::string newer =
      R"({"version": 2, "tables": {"normal": [{"score": 77, "won": true, "seconds": 5, "medal": "gold"}]}})";
  WriteFile(FilePath(), newer);
  EXPECT_EQ(Scores("normal"), (std::vector<int32_t>{77}));
  EXPECT_EQ(BestScores::Record("normal", {900, true, 3}), -1);
  EXPECT_EQ(ReadFile(FilePath()), newer);
}

TEST_F(BestScoresTest, AWriteThatFailsIsReportedNotThrown) {
  // A folder where the file should be: no write can replace it.
  std::filesystem::create_directories(FilePath() + "/blocked");
  int32_t place = 0;
  EXPECT_NO_THROW(place = BestScores::Record("normal", {10, false, 1}));
  EXPECT_EQ(place, -1);
  bool logged = false;
  for (const std::string& line : Log::TakeNew())
    logged = logged || line.find("not written") != std::string::npos;
  EXPECT_TRUE(logged);
}

}  // namespace
}  // namespace tl::test
