#pragma once
// Rasterises a draw list on any SDL_Renderer: the window's, or a software one
// over a surface for screenshots. Owns the caches of pictures, fonts and
// rendered text of that renderer.

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <list>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "runtime/draw_list.h"
#include "runtime/still_layer.h"

namespace tl {

class SdlRenderer : private DrawTarget {
 public:
  /// `assetsFolder` holds sprites/NAME.png or .svg and fonts/. TTF must be initialised.
  SdlRenderer(SDL_Renderer* renderer, std::string assetsFolder);
  ~SdlRenderer() override;
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  /// Clears the whole output to black, then draws the frame into `viewport`
  /// (output pixels), which shows the full 1920 x 1080 reference screen.
  void Draw(const DrawList& frame, const SDL_Rect& viewport);

  /// How a text command lands when drawn, in reference pixels: the size it is
  /// drawn at (after fitting its box), its lines, and how wide and tall they
  /// run. `splitWord` is set when a word had to be broken to fit the width;
  /// `longestWord` counts the letters of the longest word.
  struct TextExtent {
    float size = 0;
    size_t lines = 0;
    float width = 0, height = 0;
    bool splitWord = false;
    size_t longestWord = 0;
  };
  /// Measures `command` (a text) as the last Draw's output scale would draw it, without drawing.
  TextExtent MeasureText(const DrawCommand& command);

  /// Most rendered text blocks kept; older ones are freed first.
  static constexpr size_t kTextCacheSize = 512;
  size_t cachedTextBlocks() const { return textCache_.size(); }
  /// How many times a drawing has been rasterised so far (each name and size once).
  size_t rasterisedDrawings() const { return rasterised_; }
  /// How many leading commands of the last frame came from the kept still picture (0: all were drawn).
  size_t stillCommandsCopied() const { return stillCopied_; }
  /// Whether a frame's still start may come from a kept picture (drawing in software only); off draws every
  /// command every frame.
  void KeepStillPicture(bool on) { keepStill_ = on; }

 private:
  struct Picture {
    SDL_Texture* texture = nullptr;  // null: missing, drawn as a placeholder
    int w = 0, h = 0;                // texture pixels
    bool opaque = false;             // no see-through pixel
  };
  /// Everything known about one picture name. A pixel picture has one
  /// texture; a drawing is rasterised again for each size step it is shown at.
  struct PictureSource {
    Picture natural;               // at the file's own size; its w and h are the picture pixels
    std::string drawing;           // a drawing's file content, empty for a pixel picture
    std::map<int, Picture> sized;  // a drawing by rasterised width
  };
  struct TextLine {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
  };
  struct TextBlock {
    std::vector<TextLine> lines;
    int lineSkip = 0;
    std::list<std::string>::iterator age;  // place in the use order
  };

  SDL_FRect ToOutput(const ScreenRect& r) const;
  /// Fills `viewport` with the frame's background and draws its commands from the first, or from the kept
  /// still picture as far as it reaches.
  void DrawScreen(const DrawList& frame, const SDL_Rect& viewport);
  /// Draws the first `count` commands of `frame` over its background into the still picture; false if the
  /// renderer cannot (the frame is then drawn whole).
  bool MakeStillPicture(const DrawList& frame, size_t count, const SDL_Rect& viewport);
  void DrawPicture(const DrawCommand& command) override;
  void DrawRect(const DrawCommand& command) override;
  void DrawText(const DrawCommand& command) override;
  void DrawLine(const DrawCommand& command) override;
  void DrawShape(const std::vector<Vector2>& points, const DrawCommand& command) override;
  void DrawPlaceholder(const SDL_FRect& dest, const Color& color);
  void NineSlice(const Picture& picture, float texturePerPixel, const SDL_Rect& source, const SDL_FRect& dest,
                 float border);

  struct Copy {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    uint64_t lastUsed = 0;  // frame number
    bool opaque = false;
  };

  PictureSource& SourceNamed(const std::string& name);
  /// Draws the picture of `command` over `dest` (output pixels), tinted.
  void Compose(PictureSource& source, const DrawCommand& command, const SDL_FRect& dest, const Color& tint,
               SDL_BlendMode blend = SDL_BLENDMODE_BLEND);
  /// Draws through a copy made at exactly the shown size, if there is one or the size held still; false if
  /// not.
  bool DrawExactCopy(PictureSource& source, const DrawCommand& command, const SDL_FRect& dest);
  void ForgetOldCopies();
  /// The texture to show `source` with, about `outputW` x `outputH` pixels on screen.
  const Picture& Sized(PictureSource& source, float outputW, float outputH);
  Picture MakeTexture(SDL_Surface* surface, const std::string& file);
  TTF_Font* Font(int pixelSize, bool bold);
  const TextBlock& Block(const std::string& text, int pixelSize, bool bold, int wrapWidth);
  std::vector<std::string> Wrap(TTF_Font* font, const std::string& text, int wrapWidth) const;
  /// The font size text of `pixels` output pixels is rendered with (then scaled to `pixels`).
  int FontSizeFor(float pixels) const;
  /// How much that font's glyphs are scaled when drawn.
  float DrawnScale(float pixels) const;
  /// The output pixel size to draw `command`'s text at: its size, or where that would spill out of its box,
  /// the largest that stays inside it but not below its least size.
  float FittedSize(const DrawCommand& command, const SDL_FRect& dest);
  /// Whether `command`'s text at `pixels` fits `dest` in at most `mostLines` lines, no word split.
  bool TextFits(const DrawCommand& command, float pixels, const SDL_FRect& dest, size_t mostLines);
  size_t LineCount(const DrawCommand& command, float pixels, const SDL_FRect& dest);

  SDL_Renderer* renderer_;
  std::string assetsFolder_;
  float scale_ = 1;  // output pixels per reference pixel
  float originX_ = 0, originY_ = 0;
  std::unordered_map<std::string, PictureSource> pictures_;
  size_t rasterised_ = 0;
  bool software_ = false;  // drawing on the processor: exact-size copies and text pay off
  uint64_t frame_ = 0;
  std::unordered_map<std::string, Copy> copies_;
  size_t copyPixels_ = 0;
  std::set<std::string> askedLastFrame_, askedThisFrame_;
  std::map<std::pair<int, bool>, TTF_Font*> fonts_;
  std::set<bool> missingFonts_;
  std::unordered_map<std::string, TextBlock> textCache_;
  std::list<std::string> textAge_;                      // most recently used first
  std::unordered_map<std::string, float> fittedSizes_;  // measuring every frame would cost too much
  std::vector<SDL_Vertex> vertices_;                    // reused between shapes
  StillLayer still_;
  bool keepStill_ = true;
  SDL_Texture* stillPicture_ = nullptr;
  int stillW_ = 0, stillH_ = 0;
  size_t stillCopied_ = 0;
};

}  // namespace tl
