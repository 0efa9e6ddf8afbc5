#include "app/save_trouble.h"

#include "runtime/settings.h"
#include "runtime/write_trouble.h"
#include "services/notices.h"

namespace tl {

void SaveTrouble::AfterFrame() {
  Settings::SaveIfDue();
  // Told only where a notice can show (the game screen); until then the news waits.
  if (!Notices::CurrentBoard().owner) return;
  switch (WriteTrouble::TakeUntold()) {
    case WriteTrouble::Cause::None:
      return;
    case WriteTrouble::Cause::DiskFull:
      return Notices::Show(kDiskFullKey);
    case WriteTrouble::Cause::NotWritable:
      return Notices::Show(kNotWritableKey);
  }
}

}  // namespace tl
