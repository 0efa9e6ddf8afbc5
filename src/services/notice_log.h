#pragma once
// The texts of the notices shown since the last look, for the console's
// `notices` command and for tests; each world keeps its own.

#include <string>
#include <vector>

#include "runtime/world.h"

namespace tl {

class NoticeLog {
 public:
  static void Record(const std::string& text) { texts_->push_back(text); }
  static std::vector<std::string> TakeNew() {
    std::vector<std::string> taken;
    taken.swap(*texts_);
    return taken;
  }

 private:
  static inline WorldValue<std::vector<std::string>> texts_;
};

}  // namespace tl
