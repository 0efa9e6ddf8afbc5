/*
 * Decides how many leading commands of a frame can come from a kept picture. Each frame is hashed
 * command by command and compared with the hashes of the frame before, which gives the length of
 * the unchanged run. Hashes only find that run; whether the kept picture still fits is decided by
 * comparing the commands themselves, the clear colour and the size. Next must therefore see each
 * frame in order.
 */
#include "runtime/still_layer.h"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace tl {

namespace {

/// FNV-1a, fed field by field.
class Hasher {
 public:
  void Add(std::string_view bytes) {
    for (char c : bytes) Byte(static_cast<unsigned char>(c));
    Byte(0xFF);  // "ab" + "c" differs from "a" + "bc"
  }
  void Add(float value) {
    // The browser build's standard library has no std::bit_cast yet.
    uint32_t bits = 0;
    // Hashes the exact bits, so 0.0 and -0.0 count as different.
    std::memcpy(&bits, &value, sizeof bits);
    Word(bits);
  }
  void Add(int value) { Word(static_cast<uint32_t>(value)); }
  void Add(Color c) {
    for (float v : {c.r, c.g, c.b, c.a}) Add(v);
  }
  uint64_t value() const { return hash_; }

 private:
  void Word(uint32_t word) {
    for (int i = 0; i < 4; ++i) Byte(static_cast<unsigned char>(word >> (8 * i)));
  }
  void Byte(unsigned char byte) {
    hash_ ^= byte;
    hash_ *= 0x100000001b3ull;
  }
  uint64_t hash_ = 0xcbf29ce484222325ull;
};

}  // namespace

uint64_t Fingerprint(const DrawCommand& command) {
  Hasher h;
  h.Add(static_cast<int>(command.kind));
  for (float v : {command.dest.x, command.dest.y, command.dest.w, command.dest.h}) h.Add(v);
  h.Add(command.picture.name);
  h.Add(command.color);
  for (float v : {command.border, command.sourceWidth, command.fontSize, command.leastFontSize, command.end.x,
                  command.end.y, command.lineWidth, command.radius})
    h.Add(v);
  // The flags take bits 0 to 2 and the alignment those above: alignment 2 with only bold set gives
  // 16 + 2 = 18.
  h.Add(static_cast<int>(command.align) << 3 | command.preserveAspect << 2 | command.bold << 1 |
        command.singleLine);
  h.Add(command.text);
  h.Add(static_cast<int>(command.points.size()));
  for (const Vector2& p : command.points) {
    h.Add(p.x);
    h.Add(p.y);
  }
  h.Add(command.outline);
  return h.value();
}

bool StillLayer::Matches(const DrawList& frame, int width, int height) const {
  // The size test must come before std::equal, which reads as many frame commands as the layer
  // holds.
  return !layer_.empty() && width == width_ && height == height_ && frame.clear == clear_ &&
         frame.commands.size() >= layer_.size() &&
         std::equal(layer_.begin(), layer_.end(), frame.commands.begin(), SameCommand);
}

StillLayer::Plan StillLayer::Next(const DrawList& frame, int width, int height) {
  std::vector<uint64_t>& prints = next_;  // kept between frames, so no frame allocates it
  prints.clear();
  for (const DrawCommand& command : frame.commands) prints.push_back(Fingerprint(command));
  // The run this frame begins with that the frame before began with too: still for a frame at least.
  size_t still = 0;
  while (still < prints.size() && still < last_.size() && prints[still] == last_[still]) ++still;
  // `prints` refers to next_, so it holds the older frame's hashes from here on.
  last_.swap(prints);
  ++sinceMade_;

  const bool usable = Matches(frame, width, height);
  const bool longer = still > layer_.size() && sinceMade_ >= kRemakeAfter;
  // With 5 commands kept and 8 still, a fitting picture is remade only from the 30th call after
  // its making; one that no longer fits is replaced at once.
  if (still >= kShortest && (!usable || longer)) {
    layer_.assign(frame.commands.begin(), frame.commands.begin() + static_cast<std::ptrdiff_t>(still));
    clear_ = frame.clear;
    width_ = width;
    height_ = height;
    sinceMade_ = 0;
    return {still, true};
  }
  if (usable) return {layer_.size(), false};
  Forget();
  return {};
}

// last_ stays, so the next frame can still find a run and make a picture immediately.
void StillLayer::Forget() {
  layer_.clear();
  width_ = height_ = 0;
}

}  // namespace tl
