/*
 * Passes export and import requests to the engine's GameFiles, doing nothing when there is none,
 * and puts answers on screen through Tell.
 */
#include "shell/export_import.h"

#include "runtime/engine.h"
#include "runtime/game_files.h"
#include "runtime/game_object.h"
#include "runtime/scene.h"
#include "runtime/widgets/label.h"
#include "services/notices.h"
#include "services/screen_text.h"

namespace tl {

void ExportImport::Describe(TypeBuilder<ExportImport>& t) {
  t.Field("message", &ExportImport::message)
      .Operation("Export", &ExportImport::Export)
      .Operation("Import", &ExportImport::Import)
      .Operation("Tell", &ExportImport::Tell);
}

void ExportImport::Export() {
  if (GameFiles* files = scene().engine().gameFiles()) files->AskExport();
}

void ExportImport::Import() {
  if (GameFiles* files = scene().engine().gameFiles()) files->AskImport();
}

void ExportImport::Tell(const std::string& text) {
  SetText(message, text);
  GameObject* line = message ? message->gameObject() : nullptr;
  if (line) line->SetActive(!text.empty());
  // Checked after SetActive, since a line switched on inside a closed panel is still inactive in
  // the hierarchy; a missing line counts as unseen too.
  if (!text.empty() && !(line && line->activeInHierarchy())) Notices::ShowText(text);
}

}  // namespace tl
