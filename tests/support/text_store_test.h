#pragma once
// Base of the tests of the text store: an assets folder and a data folder of
// the test's own, fresh stored settings, and no refresh remembered from an
// earlier test.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "runtime/files.h"
#include "runtime/log.h"
#include "runtime/settings.h"
#include "services/language/language.h"
#include "temp_folder.h"

namespace tl::test {

class TextStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    Log::TakeNew();
    std::filesystem::create_directories(temp.path() / "assets");
    Files::SetRoots(temp / "assets", temp / "data");
    Settings::Open(temp / "data");
    Language::ForgetRefresh();
  }
  void TearDown() override {
    Settings::Reset();
    Language::ForgetRefresh();
  }

 public:
  std::string source() const { return temp / "assets/language_data.json"; }
  std::string working() const { return temp / "data/language_data.json"; }
  /// Replaces the source by a new file, as an editor that saves atomically does.
  void ReplaceSource(const std::string& text) {
    WriteFile(source() + ".new", text);
    std::filesystem::rename(source() + ".new", source());
  }

  TempFolder temp;
};

}  // namespace tl::test
