/*
 * Checks how a command line becomes AppOptions: the values read, the defaults filled in and the
 * exact words of each refusal. Parse is called with plain argument lists, program name first, and
 * answers with a bool, the options and an error text. Only the test of an installed game touches
 * the disk, building a small install tree and removing it again.
 */
#include "app/app_options.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace tl {
namespace {

// Must be a folder that exists, since Parse refuses an --assets folder it cannot find.
const std::string kAssets = TENLANDS_SOURCE_ASSETS;

// --data-dir is joined to its value by "=", the others are followed by theirs. The seed is the
// largest 64-bit number, and a lone "-" must pass as a value, not as an option. The test creates
// neither /tmp/d nor the saved game, so Parse has to take both paths unseen.
TEST(AppOptionsTest, ReadsEveryOptionInBothForms) {
  AppOptions options;
  std::string error;
  ASSERT_TRUE(AppOptions::Parse({"tenlands", "--headless", "--assets", kAssets, "--data-dir=/tmp/d", "--seed",
                                 "18446744073709551615", "--script", "-", "--load", "/tmp/game.tlsave"},
                                options, error))
      << error;
  EXPECT_TRUE(options.headless);
  EXPECT_EQ(options.assetsFolder, kAssets);
  EXPECT_EQ(options.dataFolder, "/tmp/d");
  EXPECT_EQ(options.seed, 18446744073709551615u);
  EXPECT_EQ(options.script, "-");
  EXPECT_EQ(options.load, "/tmp/game.tlsave");
}

TEST(AppOptionsTest, SavedGamesNamedAloneAreTakenUpInTheWindow) {
  AppOptions options;
  std::string error;
  ASSERT_TRUE(AppOptions::Parse({"tenlands", "/home/ada/spring.tlsave", "--assets", kAssets, "b c.tlsave"},
                                options, error))
      << error;
  // Names keep their order even with an option between them, and a space in a name does not split
  // it.
  EXPECT_EQ(options.imports, (std::vector<std::string>{"/home/ada/spring.tlsave", "b c.tlsave"}));
  EXPECT_FALSE(AppOptions::Parse({"tenlands", "--headless", "spring.tlsave"}, options, error));
  EXPECT_EQ(error, "a saved game named alone is taken up in the window; with --headless use --load FILE");
  EXPECT_FALSE(AppOptions::Parse({"tenlands", ".tlsave"}, options, error)) << "no name before the ending";
}

TEST(AppOptionsTest, StartupReportIsOffUnlessAsked) {
  AppOptions options;
  std::string error;
  ASSERT_TRUE(AppOptions::Parse({"tenlands"}, options, error)) << error;
  EXPECT_FALSE(options.reportStartup);
  ASSERT_TRUE(AppOptions::Parse({"tenlands", "--report-startup"}, options, error)) << error;
  EXPECT_TRUE(options.reportStartup);
}

TEST(AppOptionsTest, FoldersNotGivenGetTheirDefaults) {
  AppOptions options;
  std::string error;
  ASSERT_TRUE(AppOptions::Parse({"tenlands"}, options, error)) << error;
  EXPECT_FALSE(options.headless);
  EXPECT_FALSE(options.seed);
  // Only checked for being set, since the default depends on where the program lies.
  EXPECT_FALSE(options.assetsFolder.empty());
  EXPECT_FALSE(options.dataFolder.empty());
  EXPECT_TRUE(options.script.empty());
}

TEST(AppOptionsTest, AnInstalledGameReadsTheAssetsBesideItsBinFolder) {
  namespace fs = std::filesystem;
  // The process id keeps test runs going on at the same time out of each other's folders.
  fs::path prefix = fs::temp_directory_path() / ("tenlands_install_" + std::to_string(::getpid()));
  fs::create_directories(prefix / "bin");
  std::ofstream(prefix / "bin" / "tenlands") << "";
  EXPECT_EQ(AppOptions::DefaultAssetsFolder((prefix / "bin" / "tenlands").string()),
            kAssets);  // not installed
  // This folder is all that changes between the two checks, so it alone decides whether the game
  // counts as installed.
  fs::create_directories(prefix / "share" / "tenlands" / "assets");
  EXPECT_EQ(AppOptions::DefaultAssetsFolder((prefix / "bin" / "tenlands").string()),
            (prefix / "share" / "tenlands" / "assets").string());
  // Reached even when a check above fails, because EXPECT, unlike ASSERT, does not leave the test.
  fs::remove_all(prefix);
}

TEST(AppOptionsTest, RefusesABadCommandLineSayingWhy) {
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  // The seeds cover a sign, trailing letters and 18446744073709551616, one past the largest
  // allowed, which must not wrap round to 0. "level1.tl" lacks the .tlsave ending, so it is an
  // unknown argument and not a saved game.
  const Case cases[] = {
      {{"tenlands", "--fast"}, "unknown argument '--fast'"},
      {{"tenlands", "level1.tl"}, "unknown argument 'level1.tl'"},
      {{"tenlands", "--seed"}, "--seed needs a value"},
      {{"tenlands", "--seed", "-1"}, "--seed needs a whole number from 0 to 18446744073709551615, not '-1'"},
      {{"tenlands", "--seed", "12abc"},
       "--seed needs a whole number from 0 to 18446744073709551615, not '12abc'"},
      {{"tenlands", "--seed", "18446744073709551616"},
       "--seed needs a whole number from 0 to 18446744073709551615, not '18446744073709551616'"},
      {{"tenlands", "--script="}, "--script needs a non-empty value"},
      {{"tenlands", "--load="}, "--load needs a non-empty value"},
      {{"tenlands", "--headless=yes"}, "--headless takes no value"},
      {{"tenlands", "--assets", "/no/such/folder"}, "no assets folder at /no/such/folder"},
      {{"tenlands", "--report-startup", "--headless"},
       "--report-startup times the window's first frame; it cannot go with --headless"},
      {{"tenlands", "--report-startup=1"}, "--report-startup takes no value"},
  };
  for (const Case& c : cases) {
    // Fresh for each case, so a message left by the one before cannot pass for this one's.
    AppOptions options;
    std::string error;
    EXPECT_FALSE(AppOptions::Parse(c.args, options, error)) << c.args.back();
    EXPECT_EQ(error, c.error);
  }
}

}  // namespace
}  // namespace tl
