#include "platform/headless/headless_platform.h"

namespace tl {

bool HeadlessPlatform::PollEvents(std::vector<PointerEvent>& events) {
  events.insert(events.end(), queued_.begin(), queued_.end());
  queued_.clear();
  return !quit_;
}

void HeadlessPlatform::Present(const DrawList&) {
  ++framesPresented_;
}

}  // namespace tl
