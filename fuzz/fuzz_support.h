#pragma once
// What the targets share: a scratch folder in memory where possible, an
// assets folder that mirrors the game's (so nothing a target does can change
// the real text file), and splitting an input into lines.

#include <string>
#include <string_view>
#include <vector>

namespace tl::fuzz {

/// A fresh folder for this process, removed at exit: under /dev/shm when it
/// exists (the targets write files on every input), else the temporary folder.
const std::string& ScratchFolder();

/// An assets folder whose entries link to the game's, except the text file,
/// which is a private copy (authoring operations rewrite it).
std::string MirrorAssets();

/// Cuts `count` lines off the front of `input`; the rest stays in `input`.
std::vector<std::string> TakeLines(std::string_view& input, int count);

/// True when `text` is well-formed UTF-8 (what the JSON reader accepts in strings).
bool IsUtf8(std::string_view text);

/// Drops the developer log, notices and sound records so memory stays flat.
void DropRecords();

}  // namespace tl::fuzz
