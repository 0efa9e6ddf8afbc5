// The first-start language choice and the offered languages.

#include "shell/language_configuration.h"

#include <gtest/gtest.h>

#include <memory>

#include "runtime/device.h"
#include "runtime/settings.h"
#include "services/language/language.h"
#include "shell_fixture.h"

namespace tl::test {
namespace {

using DL = DeviceLanguage;

// Starts the language component against an emptied settings store and checks what it stores, logs
// and offers. Configure builds the component around a list held in memory and brings it alive, and
// the choice is made at that point, so the device locale must be set beforehand. The outcome is
// read from the settings "lang" and "config", from the log, and from the list held by Language.
// That list is static, so the destructor empties it before another test can see it.
class LanguageConfigurationTest : public ShellFixture {
 protected:
  LanguageConfigurationTest() { FirstStart(); }
  ~LanguageConfigurationTest() override { Language::SetActiveLanguagesList({}); }

  /// A fresh installation: no stored settings at all.
  static void FirstStart() {
    // The file is removed between Reset and Open, so that Open finds nothing stored.
    Settings::Reset();
    std::filesystem::remove(Files::Join(Files::dataFolder(), Settings::kFileName));
    Settings::Open(Files::dataFolder());
    // Throws away messages logged so far, since the tests compare the log as a whole.
    Log::TakeNew();
  }

  LanguageConfiguration* Configure(std::vector<DeviceLanguage> offered, bool automatic = true,
                                   const std::string& fallback = "English") {
    auto list = std::make_shared<ActiveLanguagesSO>();
    list->activeLanguagesList = std::move(offered);
    LanguageConfiguration* config = Add<LanguageConfiguration>(Make("LanguageConfiguration"));
    // All fields must be filled before BringAlive, because the component acts on them as it comes
    // alive.
    config->activeLanguages = AssetRef<ActiveLanguagesSO>("test languages", list);
    config->automaticallySelect = automatic;
    config->defaultLanguage = fallback;
    BringAlive();
    return config;
  }
};

TEST_F(LanguageConfigurationTest, FirstStartTakesTheDeviceLanguageWhenOffered) {
  struct Case {
    const char* locale;
    const char* lang;
    const char* message;
  };
  // The region and encoding after the language do not matter, as en_GB gives English. German is a
  // language but not an offered one, and "C" names no language; both end in English with the other
  // message.
  const Case cases[] = {
      {"tr_TR.UTF-8", "Turkish", "info: Default language is successfully set to Turkish."},
      {"en_GB", "English", "info: Default language is successfully set to English."},
      {"de_DE.UTF-8", "English", "info: Couldn't load system language. Default language is set to English."},
      {"C", "English", "info: Couldn't load system language. Default language is set to English."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.locale);
    // Without a fresh start the choice stored in the round before would be kept, and clearing the
    // scene removes that round's component.
    FirstStart();
    scene().ClearForSceneChange();
    Device::SetLocale(c.locale);
    Configure({DL::English, DL::Turkish});
    EXPECT_EQ(Settings::GetString("lang"), c.lang);
    EXPECT_EQ(Settings::GetInt("config"), 1);
    EXPECT_EQ(Log::TakeNew(), std::vector<std::string>{c.message});
  }
}

TEST_F(LanguageConfigurationTest, NotOfferedMeansEnglishEvenWhenEnglishIsNotOfferedEither) {
  Device::SetLocale("tr_TR");
  // Only German is offered and the device speaks Turkish, yet English is stored: the fallback is
  // not checked against the offered list.
  Configure({DL::German});
  EXPECT_EQ(Settings::GetString("lang"), "English");
}

TEST_F(LanguageConfigurationTest, LaterStartsKeepTheChoiceWhateverTheDeviceSays) {
  Device::SetLocale("tr_TR.UTF-8");
  Configure({DL::English, DL::Turkish});
  // Drops the first start's message, so the empty log at the end speaks for the second start
  // alone. The settings are not reset in between, which is what makes it a later start.
  Log::TakeNew();
  scene().ClearForSceneChange();
  Device::SetLocale("en_US.UTF-8");
  Configure({DL::English, DL::Turkish});
  EXPECT_EQ(Settings::GetString("lang"), "Turkish");
  EXPECT_TRUE(Log::TakeNew().empty());
}

TEST_F(LanguageConfigurationTest, WithoutAutomaticChoiceTheDefaultIsStoredAsWritten) {
  // An empty name and one that is no offered language are stored just like a real one.
  for (const char* fallback : {"Spanish", "", "klingon"}) {
    SCOPED_TRACE(fallback);
    FirstStart();
    Device::SetLocale("tr_TR.UTF-8");
    Configure({DL::English, DL::Turkish}, false, fallback);
    // The second argument comes back only if nothing is stored, so it tells a stored empty text
    // from a missing one.
    EXPECT_EQ(Settings::GetString("lang", "unset"), fallback);
    EXPECT_EQ(Settings::GetInt("config"), 1);
    EXPECT_EQ(Log::TakeNew(),
              std::vector<std::string>{std::string("info: Default language is successfully set to ") +
                                       fallback + "."});
  }
}

TEST_F(LanguageConfigurationTest, RepeatsAreDroppedAtTheirLaterPlaces) {
  // Turkish, English, Turkish becomes Turkish, English: the first place counts and the order is
  // kept. The component and Language must agree on the result.
  LanguageConfiguration* config = Configure({DL::Turkish, DL::English, DL::Turkish});
  const std::vector<DeviceLanguage> unique{DL::Turkish, DL::English};
  EXPECT_EQ(config->ActiveLanguagesList(), unique);
  EXPECT_EQ(Language::GetActiveLanguagesList(), unique);
  EXPECT_TRUE(config->activeLanguagesListVisual.empty());

  // The visual list stays empty until Validation fills it, one named entry for each language left.
  config->Validation();
  ASSERT_EQ(config->activeLanguagesListVisual.size(), 2u);
  EXPECT_EQ(config->activeLanguagesListVisual[0].name, "Turkish");
  EXPECT_EQ(config->activeLanguagesListVisual[0].systemLanguage, DL::Turkish);
  EXPECT_EQ(config->activeLanguagesListVisual[1].name, "English");
  // A second call must build the list anew; adding to it would give four entries.
  config->Validation();
  EXPECT_EQ(config->activeLanguagesListVisual.size(), 2u);
}

TEST_F(LanguageConfigurationTest, AnEmptyListOffersNothingAndFallsBackToEnglish) {
  Device::SetLocale("en_US");
  Configure({});
  // An empty list is accepted as it is: nothing is offered, but a language is still stored.
  EXPECT_TRUE(Language::GetActiveLanguagesList().empty());
  EXPECT_EQ(Settings::GetString("lang"), "English");
}

}  // namespace
}  // namespace tl::test
