/*
 * Gives the fuzz targets their disk space, input splitting, UTF-8 check and failure exit. The
 * scratch folder is made on the first request and held by a function-local static, so whatever
 * targets put under it goes when that static is destroyed at normal exit. Fail aborts, which skips
 * that destructor and leaves the folder on disk.
 */
#include "fuzz_support.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include "runtime/log.h"
#include "services/notice_log.h"

namespace tl::fuzz {

namespace fs = std::filesystem;

namespace {

// Removes the scratch folder when the process ends normally.
struct ScratchOwner {
  std::string path;
  ~ScratchOwner() {
    std::error_code ignored;
    if (!path.empty()) fs::remove_all(path, ignored);
  }
};

}  // namespace

const std::string& ScratchFolder() {
  static ScratchOwner owner = [] {
    std::error_code error;
    fs::path base = fs::is_directory("/dev/shm", error) ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string pattern = (base / "tenlands_fuzz_XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
      throw std::runtime_error("cannot make a scratch folder under " + base.string());
    // Built straight into the static: a temporary owner destroyed here would delete the folder
    // just made.
    return ScratchOwner{pattern};
  }();
  return owner.path;
}

std::string MirrorAssets() {
  fs::path mirror = fs::path(ScratchFolder()) / "assets";
  fs::create_directories(mirror);
  for (const fs::directory_entry& entry : fs::directory_iterator(TENLANDS_SOURCE_ASSETS)) {
    fs::path target = mirror / entry.path().filename();
    // Looks at the link itself, not what it points to, so a repeated call keeps existing entries,
    // including a text file already rewritten.
    if (fs::exists(fs::symlink_status(target))) continue;
    if (entry.path().filename() == "language_data.json")
      fs::copy_file(entry.path(), target);
    else
      fs::create_symlink(entry.path(), target);
  }
  return mirror.string();
}

// Gives exactly `count` strings, padding with empty ones once the input runs out: "a\nb" with
// count 3 yields "a", "b" and "", so callers may index without checking.
std::vector<std::string> TakeLines(std::string_view& input, int count) {
  std::vector<std::string> lines;
  for (int i = 0; i < count; ++i) {
    size_t end = input.find('\n');
    if (end == std::string_view::npos) end = input.size();
    lines.emplace_back(input.substr(0, end));
    input.remove_prefix(end == input.size() ? end : end + 1);
  }
  return lines;
}

bool IsUtf8(std::string_view text) {
  size_t i = 0;
  while (i < text.size()) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    int follow = 0;
    uint32_t point = 0;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      follow = 1;
      point = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      follow = 2;
      point = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      follow = 3;
      point = c & 0x07;
    } else {
      return false;
    }
    if (i + static_cast<size_t>(follow) >= text.size()) return false;
    for (int k = 1; k <= follow; ++k) {
      unsigned char next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xC0) != 0x80) return false;
      point = (point << 6) | (next & 0x3F);
    }
    static constexpr uint32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
    // Indexed by continuation bytes, the least code point that needs that length: C0 80 decodes to
    // 0, below 0x80, and is refused as overlong. Surrogates are refused too.
    if (point < kLeast[follow] || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) return false;
    i += static_cast<size_t>(follow) + 1;
  }
  return true;
}

void DropRecords() {
  Log::TakeNew();
  NoticeLog::TakeNew();
}

[[noreturn]] void Fail(std::string_view what) {
  std::fprintf(stderr, "fuzz check failed: %.*s\n", static_cast<int>(what.size()), what.data());
  std::fflush(stderr);
  std::abort();
}

}  // namespace tl::fuzz
