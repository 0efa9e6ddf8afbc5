/*
 * Hands out scripted pointer events once each, counts presented frames instead of drawing them,
 * and passes screenshots to the writer given at construction, or to the base class without one.
 */
#include "platform/headless/headless_platform.h"

#include "runtime/files.h"

namespace tl {

bool HeadlessPlatform::PollEvents(std::vector<PointerEvent>& events) {
  events.insert(events.end(), queued_.begin(), queued_.end());
  queued_.clear();
  return !quit_;
}

void HeadlessPlatform::Present(const DrawList&) {
  ++framesPresented_;
}

bool HeadlessPlatform::SaveScreenshot(const DrawList& frame, const std::string& file, std::string& error) {
  if (!writer_) return Platform::SaveScreenshot(frame, file, error);
  return writer_(frame, Files::assetsFolder(), file, error);
}

}  // namespace tl
