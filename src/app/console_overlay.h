#pragma once
// The developer console inside the windowed game: the backquote key opens a
// panel over the top of the screen, a typed line runs through the same
// command language as headless scripts, and its output scrolls above.

#include <deque>
#include <sstream>
#include <string>
#include <vector>

#include "app/console.h"
#include "runtime/draw_list.h"
#include "runtime/platform.h"

namespace tl {

class Engine;

class ConsoleOverlay {
 public:
  /// `platform` takes the `screenshot` command's pictures.
  explicit ConsoleOverlay(Engine& engine, Platform* platform = nullptr);

  bool open() const { return open_; }
  void Toggle() { open_ = !open_; }

  /// Letters typed into the command line.
  void TypeText(const std::string& utf8);
  /// Enter runs the line, Backspace erases, Up and Down walk the earlier
  /// lines, Escape closes the panel.
  void PressKey(Key key);

  /// The panel over the frame, when open.
  void AddTo(DrawList& frame) const;

  const std::string& line() const { return line_; }
  /// What the panel shows above the command line, oldest first.
  const std::deque<std::string>& output() const { return output_; }

  /// Lines kept above the command line; older ones scroll away.
  static constexpr size_t kKeptLines = 200;

 private:
  void Add(const std::string& text);

  std::ostringstream printed_;
  Console console_;
  bool open_ = false;
  std::string line_;
  std::deque<std::string> output_;
  std::vector<std::string> history_;
  size_t historyAt_ = 0;  // history_.size() while typing a new line
};

}  // namespace tl
