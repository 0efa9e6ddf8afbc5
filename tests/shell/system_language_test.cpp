// The device language: which locale variable counts and how a locale reads.

#include "shell/system_language.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <optional>

#include "runtime/device.h"

namespace tl {
namespace {

using DL = DeviceLanguage;

// Covers how a locale string becomes a DeviceLanguage and where SystemLanguage takes that string
// from. An override given to Device comes first, then the first non-empty variable of LC_ALL,
// LC_MESSAGES and LANG. The environment and the override belong to the whole process, so the
// fixture restores them after each test.
TEST(SystemLanguageTest, LocaleNamesTheLanguage) {
  struct Case {
    const char* locale;
    DeviceLanguage language;
  };
  // Letter case and a trailing encoding or modifier make no difference, while the region decides
  // between the two Chinese scripts. A longer word such as "english" must not match by its first
  // two letters.
  const Case cases[] = {
      {"tr_TR.UTF-8", DL::Turkish},
      {"en_GB", DL::English},
      {"de", DL::German},
      {"es_ES.UTF-8@euro", DL::Spanish},
      {"FR_ca", DL::French},
      {"nb_NO.UTF-8", DL::Norwegian},
      {"sr_RS@latin", DL::SerboCroatian},
      {"zh_CN.UTF-8", DL::ChineseSimplified},
      {"zh_TW.Big5", DL::ChineseTraditional},
      {"zh", DL::Chinese},
      {"pt_BR", DL::Portuguese},
      {"C", DL::Unknown},
      {"C.UTF-8", DL::Unknown},
      {"POSIX", DL::Unknown},
      {"", DL::Unknown},
      {"xx_YY", DL::Unknown},
      {"english", DL::Unknown},
  };
  for (const Case& c : cases) EXPECT_EQ(LanguageOfLocale(c.locale), c.language) << c.locale;
}

/// Sets or clears the three locale variables for one test and puts them back after.
class LocaleEnvironment : public ::testing::Test {
 protected:
  static constexpr const char* kNames[] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  LocaleEnvironment() {
    // The values are copied, since the pointers from getenv may not outlast a later change. An
    // empty optional means the variable was unset, which differs from set but empty.
    for (int i = 0; i < 3; ++i)
      if (const char* value = ::getenv(kNames[i])) saved_[i] = value;
    Device::Reset();
  }
  ~LocaleEnvironment() override {
    for (int i = 0; i < 3; ++i) Set(kNames[i], saved_[i] ? saved_[i]->c_str() : nullptr);
    Device::Reset();
  }
  // A null value removes the variable and "" leaves it set but empty; the cases need both.
  static void Set(const char* name, const char* value) {
    if (value)
      ::setenv(name, value, 1);
    else
      ::unsetenv(name);
  }

 private:
  std::optional<std::string> saved_[3];
};

TEST_F(LocaleEnvironment, FirstNonEmptyOfLcAllLcMessagesLang) {
  struct Case {
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    DeviceLanguage language;
  };
  // In the last row "C" is not empty, so it ends the search with Unknown and the Turkish values
  // behind it are not consulted.
  const Case cases[] = {
      {"tr_TR.UTF-8", "de_DE", "en_US", DL::Turkish},
      {nullptr, "de_DE", "en_US", DL::German},
      {"", "", "en_US", DL::English},
      {nullptr, nullptr, nullptr, DL::Unknown},
      {"C", "tr_TR", "tr_TR", DL::Unknown},
  };
  for (const Case& c : cases) {
    Set("LC_ALL", c.lcAll);
    Set("LC_MESSAGES", c.lcMessages);
    Set("LANG", c.lang);
    EXPECT_EQ(SystemLanguage(), c.language)
        << (c.lcAll ? c.lcAll : "unset") << " / " << (c.lcMessages ? c.lcMessages : "unset") << " / "
        << (c.lang ? c.lang : "unset");
  }
}

TEST_F(LocaleEnvironment, AnOverrideWinsUntilCleared) {
  Set("LC_ALL", "de_DE");
  Device::SetLocale("tr_TR");
  EXPECT_EQ(SystemLanguage(), DL::Turkish);
  // An empty override counts as none, so the answer comes from LC_ALL again.
  Device::SetLocale("");
  EXPECT_EQ(SystemLanguage(), DL::German);
}

}  // namespace
}  // namespace tl
