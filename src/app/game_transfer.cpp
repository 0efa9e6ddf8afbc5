/*
 * Carries a game out to a file and takes one in. The request methods only raise a flag or ask the
 * platform for a file; AfterFrame does the work, the pending export first and then each file the
 * platform hands over. Export gets its bytes from GameToExport, which encodes the running game or
 * copies the kept file, while TakeUp checks a given file in full before the engine is asked to
 * restore it at the next frame. Outcomes reach the player through Tell.
 */
#include "app/game_transfer.h"

#include <ctime>
#include <memory>

#include "app/autosave.h"
#include "app/saved_games.h"
#include "runtime/engine.h"
#include "runtime/files.h"
#include "runtime/log.h"
#include "runtime/platform.h"
#include "runtime/save_file.h"
#include "runtime/scene.h"
#include "runtime/snapshot.h"
#include "services/game_manager.h"
#include "services/notices.h"
#include "services/screen_text.h"
#include "shell/continue_game.h"
#include "shell/export_import.h"

namespace tl {

namespace {

constexpr const char* kExtension = ".tlsave";
/// A reason longer than this is cut: the screen's line holds a sentence, not a report.
constexpr size_t kLongestReason = 240;

/// `text` cut to at most `longest` bytes, never inside a UTF-8 letter.
std::string Cut(const std::string& text, size_t longest) {
  if (text.size() <= longest) return text;
  // text[cut] is the first byte dropped. If it is a continuation byte (10xxxxxx), the letter
  // straddles the cut, so the cut backs up to its lead byte: with a two-byte letter at bytes 39
  // and 40 and a limit of 40, the result is 39 bytes long.
  size_t cut = longest;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return text.substr(0, cut);
}

std::string Short(const std::string& reason) {
  return reason.size() <= kLongestReason ? reason : Cut(reason, kLongestReason) + "...";
}

/// The leader's name as a file name's part: letters and digits (any script), the rest one dash.
std::string FileNamePart(const std::string& name) {
  constexpr size_t kLongest = 40;
  std::string part;
  for (char c : name) {
    const auto byte = static_cast<unsigned char>(c);
    // Bytes from 0x80 up are kept whole so multi-byte letters survive. OR-ing 0x20 folds capitals
    // onto small letters for the test only, so 'A' (0x41) is tested as 'a' (0x61) but added
    // unchanged.
    const bool kept =
        byte >= 0x80 || (byte >= '0' && byte <= '9') || ((byte | 0x20) >= 'a' && (byte | 0x20) <= 'z');
    if (kept)
      part += c;
    else if (!part.empty() && part.back() != '-')
      part += '-';
  }
  // Trimming comes after the cut, because cutting at 40 bytes can itself leave a dash at the end.
  part = Cut(part, kLongest);
  while (!part.empty() && part.back() == '-') part.pop_back();
  return part;
}

}  // namespace

GameTransfer::GameTransfer(Engine& engine, Platform& platform, Autosave* autosave)
    : engine_(engine), platform_(platform), autosave_(autosave) {
  engine_.SetGameFiles(this);
}

GameTransfer::~GameTransfer() {
  // Another GameTransfer may have registered with the engine since; its registration must stay.
  if (engine_.gameFiles() == this) engine_.SetGameFiles(nullptr);
}

std::string GameTransfer::ExportName(const std::string& leader, long long when) {
  std::time_t moment = static_cast<std::time_t>(when);
  std::tm local{};
  localtime_r(&moment, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d-%H%M", &local);
  const std::string part = FileNamePart(leader);
  // A leader with no usable letters adds no dash of its own: "tenlands-2027-01-03-1405.tlsave".
  return "tenlands-" + (part.empty() ? "" : part + "-") + stamp + kExtension;
}

void GameTransfer::AskImport() {
  if (!platform_.AskForFile(kExtension)) Tell(Localized("import_how"));
}

void GameTransfer::AfterFrame() {
  // The flag is cleared before the export runs, so one request gives one export even if it fails.
  if (std::exchange(exportAsked_, false)) Export();
  GivenFile file;
  while (platform_.TakeGivenFile(file)) TakeUp(file);
}

void GameTransfer::Tell(const std::string& text) {
  Log::Info(text);
  std::vector<ExportImport*> lines = engine_.scene().FindAll<ExportImport>(true);
  if (lines.empty()) Notices::ShowText(text);
  for (ExportImport* line : lines) line->Tell(text);
}

bool GameTransfer::GameToExport(std::string& bytes, std::string& leader, std::string& error) {
  if (SavedGames::InGame(engine_)) {
    // Encoded from the live state in memory, so it holds play that no autosave has written yet.
    bytes = SaveFile::Encode(Snapshot::Take(engine_), SavedGames::About(engine_));
    leader = GameManager::instance ? GameManager::instance->leaderName : "";
    return true;
  }
  // On the menu: the kept game, as Continue offers it.
  std::string path;
  for (ContinueGame* menu : engine_.scene().FindAll<ContinueGame>(true))
    if (path.empty()) path = menu->keptPath();
  nlohmann::ordered_json about;
  // With a null snapshot the read serves to check the file and fill `about`. Whatever the problem,
  // the player gets the one "nothing to export" text in place of the read's own reason.
  if (path.empty() || SaveFile::Read(path, nullptr, about, error) != SaveFile::Problem::None) {
    error = Localized("export_nothing");
    return false;
  }
  try {
    // The kept file is passed on byte for byte, not encoded again.
    bytes = Files::ReadAll(path);
  } catch (const FileError& e) {
    error = e.what();
    return false;
  }
  leader = about.contains("leader") && about["leader"].is_string() ? about["leader"].get<std::string>() : "";
  return true;
}

void GameTransfer::Export() {
  std::string bytes, leader, error, where;
  if (!GameToExport(bytes, leader, error)) return Tell(Short(error));
  if (!platform_.OfferFile(ExportName(leader, static_cast<long long>(std::time(nullptr))), bytes, where,
                           error))
    return Tell(Localized("export_failed") + " " + Short(error));
  Tell(Localized("export_done") + " " + where);
}

bool GameTransfer::LoadNow(const std::string& path, std::string& error) {
  // Unlike TakeUp, this does not autosave the game being replaced.
  if (SavedGames::Load(engine_, path, error)) return true;
  Tell(Localized("import_refused") + " " + Short(error));
  return false;
}

void GameTransfer::TakeUp(const GivenFile& file) {
  // Shared, because the restore happens after this call has returned.
  auto snapshot = std::make_shared<Snapshot>();
  nlohmann::ordered_json about;
  std::string error;
  const std::string refused = Localized("import_refused") + " " + file.name + ": ";
  if (SaveFile::Read(file.path, snapshot.get(), about, error) != SaveFile::Problem::None)
    return Tell(refused + Short(error));
  // The game being replaced stays among the kept autosaves, one place older: on the disk
  // before the imported one is saved over it (an import is rare; its wait is the player's).
  if (autosave_) {
    autosave_->Save();
    autosave_->Flush();
  }
  // Copied for the callback: `file` refers to AfterFrame's local, which is reused for the next
  // file and gone by the next frame. The callback also holds `this`, so this object must still
  // exist when the engine runs it.
  const std::string name = file.name;
  engine_.RestoreAtNextFrame(snapshot, [this, name, refused](bool ok, const std::string& why) {
    if (!ok) return Tell(refused + Short(why));
    ContinueGame::ShowTakenUp(engine_);
    Tell(Localized("import_done") + " " + name);
    // Only a restore that succeeded is autosaved; after a failed one the engine's game is not the
    // imported one.
    if (autosave_) autosave_->SaveSoon();
  });
}

}  // namespace tl
