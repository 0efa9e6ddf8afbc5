#pragma once
// The narrow interface every back end provides: input events in, the clock,
// a draw list out, sound output, files handed between the player and the
// game. The headless back end is a full one.

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/value.h"

namespace tl {

class AudioOutput;
struct DrawList;

struct PointerEvent {
  // Leave: the mouse left the window. Cancel: the press ends without a tap (a pinch).
  enum class Type { Down, Move, Up, Leave, Cancel };
  Type type;
  Vector2 position;  // reference pixels of the 1920 x 1080 screen, origin top left
};

/// The keys the game answers to; every other key only types into a text field.
enum class Key { Space, Digit1, Digit2, Digit3, Escape, Backquote, Enter, Backspace, Up, Down, SelectAll };

/// Where a keyboard back end sends what the player types.
class KeyboardSink {
 public:
  virtual ~KeyboardSink() = default;
  /// Whether typed letters are wanted now (a text field or the console is being typed in).
  virtual bool WantsText() const = 0;
  /// Letters typed, UTF-8, while WantsText().
  virtual void TypeText(const std::string& utf8) = 0;
  virtual void PressKey(Key key) = 0;
};

/// A file the player handed to the game: dropped on the window, named on the
/// command line, picked in the browser's file dialog.
struct GivenFile {
  std::string name;  // as the player knows it ("spring.tlsave"), for messages
  std::string path;  // where the game reads it on this back end's file system
};

class Platform {
 public:
  virtual ~Platform() = default;
  /// Appends this frame's pointer events; false once the player closed the app.
  virtual bool PollEvents(std::vector<PointerEvent>& events) = 0;
  /// Seconds on a monotonic clock.
  virtual double Now() = 0;
  virtual void Present(const DrawList& frame) = 0;
  virtual AudioOutput& Audio() = 0;
  /// The drawing area in the screen's own units (window points, CSS pixels in
  /// a browser), so the app can tell a screen too small to read; the reference
  /// 1920 x 1080 where there is no screen.
  virtual Vector2 ViewSize() const { return {1920, 1080}; }
  /// The smallest text read without strain, in those same units: a touch
  /// screen is held further off and read on the move, so it asks for more.
  virtual float SmallestText() const { return 10; }
  /// True once after the app went to the background (the window lost focus or
  /// was minimised, the page was hidden) since the last call: a phone may end
  /// a backgrounded app without asking, so the game is saved then.
  virtual bool TakeWentToBackground() { return false; }
  /// Draws `frame` at the reference size and writes it to `file` as a picture.
  /// False with the reason in `error` where this back end takes no pictures.
  virtual bool SaveScreenshot(const DrawList& frame, const std::string& file, std::string& error) {
    (void)frame;
    (void)file;
    error = "this back end takes no screenshots";
    return false;
  }

  /// Offers `bytes` to the player as a file named `name` (no folder in it).
  /// On a desktop (this default) it is written into the user's documents
  /// folder, under a free variant of the name; a browser downloads it. True
  /// with `where` saying where the player finds it (a full path on a
  /// desktop), else false with the reason in `error`. Never throws.
  virtual bool OfferFile(const std::string& name, std::string_view bytes, std::string& where,
                         std::string& error);
  /// Asks the player for a file ending in `extension` (".tlsave"); one chosen
  /// arrives later through TakeGivenFile. False where there is no dialog to
  /// open (this default): a desktop player drops the file on the window or
  /// names it on the command line instead.
  virtual bool AskForFile(const std::string& extension) {
    (void)extension;
    return false;
  }
  /// The oldest file given and not yet taken; false when there is none.
  bool TakeGivenFile(GivenFile& file);
  /// Hands the game a file as the player gave it (a back end's drop or
  /// picker, the command line, a test).
  void GiveFile(GivenFile file) { given_.push_back(std::move(file)); }

 private:
  std::deque<GivenFile> given_;
};

}  // namespace tl
