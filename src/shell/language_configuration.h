#pragma once
// Reads the offered languages and, on the app's very first start, stores the
// current language: the device's own when the app offers it, else English,
// or a fixed default when the scene says so. Must be created no later than
// the first scene whose labels are localized.

#include <string>
#include <vector>

#include "runtime/component.h"
#include "runtime/data_assets.h"
#include "services/language/device_language.h"
#include "shell/active_languages_so.h"
#include "shell/language_info.h"

namespace tl {

class LanguageConfiguration : public Component {
  TL_COMPONENT(LanguageConfiguration)

 public:
  /// The stored integer that is 1 once the first-start choice has been made.
  static inline const std::string configKey = "config";
  static inline const std::string assetName = "Active Languages";

  AssetRef<ActiveLanguagesSO> activeLanguages;          // "Active Languages" unless the scene names one
  std::vector<LanguageInfo> activeLanguagesListVisual;  // filled by Validation, for authoring
  bool automaticallySelect = true;                      // false: store defaultLanguage instead
  std::string defaultLanguage;

  /// Recomputes the offered languages and the authoring list.
  void Validation();

  const std::vector<DeviceLanguage>& ActiveLanguagesList() const { return activeLanguagesList; }

  void Created() override;

 private:
  /// The asset's languages without repeats, each at its first place.
  std::vector<DeviceLanguage> Deduplicated() const;
  void ChooseOnFirstStart();

  std::vector<DeviceLanguage> activeLanguagesList;
};

}  // namespace tl
