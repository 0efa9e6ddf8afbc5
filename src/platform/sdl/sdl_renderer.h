#pragma once
// Rasterises a draw list on any SDL_Renderer: the window's, or a software one
// over a surface for screenshots. Owns the caches of pictures, fonts and
// rendered text of that renderer.

#include <SDL.h>
#include <SDL_ttf.h>

#include <list>
#include <map>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "runtime/draw_list.h"

namespace tl {

class SdlRenderer {
 public:
  /// `assetsFolder` holds sprites/NAME.png and fonts/. TTF must be initialised.
  SdlRenderer(SDL_Renderer* renderer, std::string assetsFolder);
  ~SdlRenderer();
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  /// Clears the whole output to black, then draws the frame into `viewport`
  /// (output pixels), which shows the full 1920 x 1080 reference screen.
  void Draw(const DrawList& frame, const SDL_Rect& viewport);

  /// Most rendered text blocks kept; older ones are freed first.
  static constexpr size_t kTextCacheSize = 512;
  size_t cachedTextBlocks() const { return textCache_.size(); }

 private:
  struct Picture {
    SDL_Texture* texture = nullptr;  // null: missing, drawn as a placeholder
    int w = 0, h = 0;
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
  void DrawPicture(const DrawCommand& command);
  void DrawRect(const DrawCommand& command);
  void DrawText(const DrawCommand& command);
  void DrawLine(const DrawCommand& command);
  void DrawPlaceholder(const SDL_FRect& dest, const Color& color);
  void NineSlice(SDL_Texture* texture, int w, int h, const SDL_Rect& source, const SDL_FRect& dest,
                 float border);

  const Picture& PictureNamed(const std::string& name);
  TTF_Font* Font(int pixelSize, bool bold);
  const TextBlock& Block(const std::string& text, int pixelSize, bool bold, int wrapWidth);
  std::vector<std::string> Wrap(TTF_Font* font, const std::string& text, int wrapWidth) const;

  SDL_Renderer* renderer_;
  std::string assetsFolder_;
  float scale_ = 1;  // output pixels per reference pixel
  float originX_ = 0, originY_ = 0;
  std::unordered_map<std::string, Picture> pictures_;
  std::map<std::pair<int, bool>, TTF_Font*> fonts_;
  std::set<bool> missingFonts_;
  std::unordered_map<std::string, TextBlock> textCache_;
  std::list<std::string> textAge_;  // most recently used first
};

}  // namespace tl
