/*
 * Keeps the state of an in-game command panel and draws it. Typed text and keys edit one pending
 * line; Enter hands that line to the console, which prints into a string stream owned here, and
 * the printed text is then split into a bounded list of output lines. Drawing changes none of this
 * state and only appends commands to the frame it is given.
 */
#include "app/console_overlay.h"

#include <algorithm>

namespace tl {

namespace {

constexpr float kLineHeight = 34;
constexpr int kShownLines = 12;
constexpr float kFontSize = 26;

}  // namespace

// `printed_` is declared before `console_`, so the stream is already built when the console takes
// its reference to it.
ConsoleOverlay::ConsoleOverlay(Engine& engine, Platform* platform)
    : console_(engine, printed_, nullptr, platform) {}

void ConsoleOverlay::TypeText(const std::string& utf8) {
  // The key that opens the panel types its own letter too on some keyboards.
  for (char c : utf8)
    if (c != '`') line_ += c;
}

void ConsoleOverlay::PressKey(Key key) {
  switch (key) {
    case Key::Escape:
      open_ = false;
      break;
    case Key::Backspace:
      if (!line_.empty()) {
        // For "aé", three bytes long, `end` starts at 2, steps back to 1 and leaves "a".
        size_t end = line_.size() - 1;
        // Back over the continuation bytes of the last letter.
        while (end > 0 && (static_cast<unsigned char>(line_[end]) & 0xC0) == 0x80) --end;
        line_.erase(end);
      }
      break;
    case Key::Up:
      if (historyAt_ > 0) line_ = history_[--historyAt_];
      break;
    case Key::Down:
      if (historyAt_ < history_.size()) {
        // With three stored lines, Down at index 2 moves to 3, which is past the last one and
        // gives an empty new line.
        ++historyAt_;
        line_ = historyAt_ < history_.size() ? history_[historyAt_] : std::string();
      }
      break;
    case Key::Enter: {
      std::string command = line_;
      line_.clear();
      Add("> " + command);
      if (!command.empty() && (history_.empty() || history_.back() != command)) history_.push_back(command);
      historyAt_ = history_.size();
      // Must be emptied before the command runs, or the output of earlier commands would be added
      // again.
      printed_.str({});
      console_.Execute(command);
      Add(printed_.str());
      break;
    }
    default:
      break;
  }
}

// A final newline adds no blank line: "a\nb\n" gives two lines, while "a\n\nb" gives three with an
// empty one between. Empty text adds nothing.
void ConsoleOverlay::Add(const std::string& text) {
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    output_.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  while (output_.size() > kKeptLines) output_.pop_front();
}

void ConsoleOverlay::AddTo(DrawList& frame) const {
  if (!open_) return;
  float height = kLineHeight * (kShownLines + 1) + 40;
  DrawCommand panel;
  panel.kind = DrawKind::RoundedRect;
  panel.dest = {20, 20, 1880, height};
  panel.radius = 18;
  panel.color = {0.078f, 0.129f, 0.239f, 0.92f};  // navy
  panel.outline = {0.949f, 0.757f, 0.306f, 1};    // gold
  panel.lineWidth = 3;
  frame.commands.push_back(panel);

  auto text = [&](const std::string& s, float y, Color color) {
    DrawCommand line;
    line.kind = DrawKind::Text;
    line.text = s;
    line.dest = {50, y, 0, 0};  // no width: one unwrapped line, cut at the screen edge
    line.fontSize = kFontSize;
    line.align = TextAlign::Left;
    line.color = color;
    frame.commands.push_back(std::move(line));
  };
  size_t shown = std::min<size_t>(output_.size(), kShownLines);
  float y = 40 + kLineHeight / 2;
  // With 200 lines kept, this starts at 188 and draws the newest twelve.
  for (size_t i = output_.size() - shown; i < output_.size(); ++i, y += kLineHeight) {
    const std::string& s = output_[i];
    bool error = s.rfind("error: ", 0) == 0;
    if (!s.empty()) text(s, y, error ? Color{1, 0.45f, 0.4f, 1} : Color{0.957f, 0.914f, 0.816f, 1});
  }
  y = 40 + kLineHeight * kShownLines + kLineHeight / 2;
  text("> " + line_ + "_", y, {0.949f, 0.757f, 0.306f, 1});
}

}  // namespace tl
