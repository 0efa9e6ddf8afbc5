#pragma once
// One offered language as the authoring view lists it: its name and value.

#include <string>

#include "runtime/component.h"
#include "services/language/device_language.h"

namespace tl {

struct LanguageInfo {
  TL_TYPE(LanguageInfo)

 public:
  std::string name;
  DeviceLanguage systemLanguage = DeviceLanguage::Unknown;
};

}  // namespace tl
