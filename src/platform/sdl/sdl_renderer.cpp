#include "platform/sdl/sdl_renderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "runtime/asset_names.h"
#include "runtime/log.h"

namespace tl {

namespace {

constexpr float kReferenceWidth = 1920;
constexpr float kReferenceHeight = 1080;

Uint8 Channel(float v) {
  return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

/// Text is rendered at a few fixed sizes and scaled to the exact one, so a
/// pulsing label reuses a handful of textures instead of making one per frame.
int SizeBucket(float pixels) {
  int size = static_cast<int>(std::ceil(pixels));
  if (size <= 20) return std::max(size, 4);
  if (size <= 64) return (size + 3) / 4 * 4;
  return (size + 7) / 8 * 8;
}

/// Byte length of the UTF-8 sequence that starts with `lead` (1 for stray bytes).
size_t SequenceLength(unsigned char lead) {
  if (lead >= 0xF0) return 4;
  if (lead >= 0xE0) return 3;
  if (lead >= 0xC0) return 2;
  return 1;
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, std::string assetsFolder)
    : renderer_(renderer), assetsFolder_(std::move(assetsFolder)) {}

SdlRenderer::~SdlRenderer() {
  for (auto& [name, picture] : pictures_)
    if (picture.texture) SDL_DestroyTexture(picture.texture);
  for (auto& [key, block] : textCache_)
    for (TextLine& line : block.lines) SDL_DestroyTexture(line.texture);
  for (auto& [key, font] : fonts_) TTF_CloseFont(font);
}

SDL_FRect SdlRenderer::ToOutput(const ScreenRect& r) const {
  return {originX_ + r.x * scale_, originY_ + r.y * scale_, r.w * scale_, r.h * scale_};
}

void SdlRenderer::Draw(const DrawList& frame, const SDL_Rect& viewport) {
  scale_ = viewport.w / kReferenceWidth;
  originX_ = static_cast<float>(viewport.x);
  originY_ = static_cast<float>(viewport.y);
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderSetClipRect(renderer_, &viewport);
  SDL_SetRenderDrawColor(renderer_, Channel(frame.clear.r), Channel(frame.clear.g), Channel(frame.clear.b),
                         255);
  SDL_RenderFillRect(renderer_, &viewport);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  for (const DrawCommand& command : frame.commands) {
    switch (command.kind) {
      case DrawKind::Picture:
        DrawPicture(command);
        break;
      case DrawKind::Rect:
        DrawRect(command);
        break;
      case DrawKind::Text:
        DrawText(command);
        break;
      case DrawKind::Line:
        DrawLine(command);
        break;
    }
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
}

const SdlRenderer::Picture& SdlRenderer::PictureNamed(const std::string& name) {
  auto found = pictures_.find(name);
  if (found != pictures_.end()) return found->second;
  Picture picture;
  std::string file = assetsFolder_ + "/" + PictureFile(name);
  if (!IsSafeAssetName(name)) {
    // Scene data and the console name pictures; neither may reach outside the assets.
    Log::Error("picture name \"" + name + "\" is not a name inside the assets folder");
  } else if (SDL_Surface* surface = IMG_Load(file.c_str())) {
    picture.texture = SDL_CreateTextureFromSurface(renderer_, surface);
    picture.w = surface->w;
    picture.h = surface->h;
    SDL_FreeSurface(surface);
    if (picture.texture) {
      SDL_SetTextureScaleMode(picture.texture, SDL_ScaleModeLinear);
      SDL_SetTextureBlendMode(picture.texture, SDL_BLENDMODE_BLEND);
    } else {
      Log::Error("cannot make a texture of " + file + ": " + SDL_GetError());
    }
  } else {
    Log::Error("missing picture " + file + ": " + IMG_GetError());
  }
  // Cached even when missing, so the error is logged once per name.
  return pictures_.emplace(name, picture).first->second;
}

void SdlRenderer::DrawPicture(const DrawCommand& command) {
  SDL_FRect dest = ToOutput(command.dest);
  const Picture& picture = PictureNamed(command.picture.name);
  if (!picture.texture) {
    DrawPlaceholder(dest, command.color);
    return;
  }
  SDL_SetTextureColorMod(picture.texture, Channel(command.color.r), Channel(command.color.g),
                         Channel(command.color.b));
  SDL_SetTextureAlphaMod(picture.texture, Channel(command.color.a));
  float share = std::clamp(command.sourceWidth, 0.0f, 1.0f);
  SDL_Rect source{0, 0, std::max(1, static_cast<int>(std::lround(picture.w * share))), picture.h};
  if (command.border > 0) {
    NineSlice(picture.texture, picture.w, picture.h, source, dest, command.border);
    return;
  }
  if (command.preserveAspect && source.w > 0 && source.h > 0) {
    float fit = std::min(dest.w / source.w, dest.h / source.h);
    float w = source.w * fit, h = source.h * fit;
    dest = {dest.x + (dest.w - w) / 2, dest.y + (dest.h - h) / 2, w, h};
  }
  SDL_RenderCopyF(renderer_, picture.texture, &source, &dest);
}

void SdlRenderer::NineSlice(SDL_Texture* texture, int w, int h, const SDL_Rect& source, const SDL_FRect& dest,
                            float border) {
  // Border in picture pixels, at most half the picture; on screen a picture
  // pixel is a reference pixel, shrunk together if the rectangle is too small.
  int b = std::clamp(static_cast<int>(std::lround(border)), 0, std::min(w, h) / 2);
  float db = b * scale_;
  float shrink = std::min({1.0f, dest.w / (2 * db), dest.h / (2 * db)});
  if (b == 0 || !(shrink > 0)) {
    SDL_RenderCopyF(renderer_, texture, &source, &dest);
    return;
  }
  db *= shrink;
  int sx[4] = {0, b, w - b, w};
  int sy[4] = {0, b, h - b, h};
  // Edges on whole pixels: pieces that meet at a fractional edge are rounded
  // apart or over each other, which shows as seams while a widget pulses.
  float dx[4] = {std::round(dest.x), std::round(dest.x + db), std::round(dest.x + dest.w - db),
                 std::round(dest.x + dest.w)};
  float dy[4] = {std::round(dest.y), std::round(dest.y + db), std::round(dest.y + dest.h - db),
                 std::round(dest.y + dest.h)};
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      SDL_Rect s{sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]};
      SDL_FRect d{dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]};
      if (s.w > 0 && s.h > 0 && d.w > 0 && d.h > 0) SDL_RenderCopyF(renderer_, texture, &s, &d);
    }
}

void SdlRenderer::DrawPlaceholder(const SDL_FRect& dest, const Color& color) {
  // Loud magenta with a cross: a missing picture must be noticed, not guessed at.
  Uint8 alpha = Channel(color.a);
  SDL_SetRenderDrawColor(renderer_, 255, 0, 255, alpha);
  SDL_RenderFillRectF(renderer_, &dest);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, alpha);
  SDL_RenderDrawRectF(renderer_, &dest);
  SDL_RenderDrawLineF(renderer_, dest.x, dest.y, dest.x + dest.w, dest.y + dest.h);
  SDL_RenderDrawLineF(renderer_, dest.x + dest.w, dest.y, dest.x, dest.y + dest.h);
}

void SdlRenderer::DrawRect(const DrawCommand& command) {
  SDL_FRect dest = ToOutput(command.dest);
  SDL_SetRenderDrawColor(renderer_, Channel(command.color.r), Channel(command.color.g),
                         Channel(command.color.b), Channel(command.color.a));
  SDL_RenderFillRectF(renderer_, &dest);
}

void SdlRenderer::DrawLine(const DrawCommand& command) {
  float x0 = originX_ + command.dest.x * scale_, y0 = originY_ + command.dest.y * scale_;
  float x1 = originX_ + command.end.x * scale_, y1 = originY_ + command.end.y * scale_;
  float length = std::hypot(x1 - x0, y1 - y0);
  if (length <= 0) return;
  // A quad around the segment: a plain line would be one pixel whatever the width.
  float half = std::max(0.5f, command.lineWidth * scale_ / 2);
  float nx = -(y1 - y0) / length * half, ny = (x1 - x0) / length * half;
  SDL_Color c{Channel(command.color.r), Channel(command.color.g), Channel(command.color.b),
              Channel(command.color.a)};
  SDL_Vertex v[4] = {{{x0 + nx, y0 + ny}, c, {0, 0}},
                     {{x1 + nx, y1 + ny}, c, {0, 0}},
                     {{x1 - nx, y1 - ny}, c, {0, 0}},
                     {{x0 - nx, y0 - ny}, c, {0, 0}}};
  int indices[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(renderer_, nullptr, v, 4, indices, 6);
}

TTF_Font* SdlRenderer::Font(int pixelSize, bool bold) {
  auto key = std::make_pair(pixelSize, bold);
  if (auto found = fonts_.find(key); found != fonts_.end()) return found->second;
  const char* file = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
  std::string ours = assetsFolder_ + "/fonts/" + file;
  TTF_Font* font = TTF_OpenFont(ours.c_str(), pixelSize);
  if (!font) {
    // The system copy of the same face keeps text readable if the game's is missing.
    std::string system = std::string("/usr/share/fonts/truetype/dejavu/") + file;
    font = TTF_OpenFont(system.c_str(), pixelSize);
    if (missingFonts_.insert(bold).second)
      Log::Error("missing font " + ours + (font ? " (using the system's)" : "") + ": " + TTF_GetError());
  }
  if (font) TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  fonts_[key] = font;
  return font;
}

std::vector<std::string> SdlRenderer::Wrap(TTF_Font* font, const std::string& text, int wrapWidth) const {
  auto width = [font](const std::string& s) {
    int w = 0, h = 0;
    TTF_SizeUTF8(font, s.c_str(), &w, &h);
    return w;
  };
  std::vector<std::string> lines;
  size_t start = 0;
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    std::string paragraph = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (wrapWidth <= 0 || width(paragraph) <= wrapWidth) {
      lines.push_back(paragraph);
    } else {
      std::string line;
      size_t at = 0;
      while (at < paragraph.size()) {
        size_t space = paragraph.find(' ', at);
        std::string word = paragraph.substr(at, space == std::string::npos ? std::string::npos : space - at);
        at = space == std::string::npos ? paragraph.size() : space + 1;
        std::string joined = line.empty() ? word : line + " " + word;
        if (width(joined) <= wrapWidth) {
          line = joined;
          continue;
        }
        if (!line.empty()) lines.push_back(line);
        line.clear();
        // A word wider than the box is broken between characters rather than spilling out.
        while (!word.empty() && width(word) > wrapWidth) {
          size_t cut = 0;
          while (cut < word.size()) {
            size_t next = cut + SequenceLength(static_cast<unsigned char>(word[cut]));
            if (cut > 0 && width(word.substr(0, next)) > wrapWidth) break;
            cut = std::min(next, word.size());
          }
          lines.push_back(word.substr(0, cut));
          word.erase(0, cut);
        }
        line = word;
      }
      if (!line.empty()) lines.push_back(line);
    }
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

const SdlRenderer::TextBlock& SdlRenderer::Block(const std::string& text, int pixelSize, bool bold,
                                                 int wrapWidth) {
  std::string key = text;
  key += '\x1f';
  key += std::to_string(pixelSize) + (bold ? "b" : "r") + std::to_string(wrapWidth);
  if (auto found = textCache_.find(key); found != textCache_.end()) {
    textAge_.splice(textAge_.begin(), textAge_, found->second.age);
    return found->second;
  }
  while (textCache_.size() >= kTextCacheSize) {
    auto oldest = textCache_.find(textAge_.back());
    for (TextLine& line : oldest->second.lines) SDL_DestroyTexture(line.texture);
    textCache_.erase(oldest);
    textAge_.pop_back();
  }
  TextBlock block;
  if (TTF_Font* font = Font(pixelSize, bold)) {
    block.lineSkip = TTF_FontLineSkip(font);
    for (const std::string& text_line : Wrap(font, text, wrapWidth)) {
      TextLine line;
      // White glyphs, tinted when drawn: a colour change needs no new texture.
      if (SDL_Surface* surface =
              text_line.empty() ? nullptr
                                : TTF_RenderUTF8_Blended(font, text_line.c_str(), {255, 255, 255, 255})) {
        line.texture = SDL_CreateTextureFromSurface(renderer_, surface);
        line.w = surface->w;
        line.h = surface->h;
        SDL_FreeSurface(surface);
        if (line.texture) SDL_SetTextureScaleMode(line.texture, SDL_ScaleModeLinear);
      }
      block.lines.push_back(line);
    }
  }
  textAge_.push_front(key);
  block.age = textAge_.begin();
  return textCache_.emplace(key, std::move(block)).first->second;
}

void SdlRenderer::DrawText(const DrawCommand& command) {
  float exact = command.fontSize * scale_;
  if (exact < 1) return;
  int size = SizeBucket(exact);
  float shrink = exact / size;  // from the rendered size to the exact one
  SDL_FRect dest = ToOutput(command.dest);
  int wrapWidth = dest.w > 0 ? static_cast<int>(dest.w / shrink) : 0;
  const TextBlock& block = Block(command.text, size, command.bold, wrapWidth);
  float lineSkip = block.lineSkip * shrink;
  float top = dest.y + dest.h / 2 - lineSkip * block.lines.size() / 2;
  for (size_t i = 0; i < block.lines.size(); ++i) {
    const TextLine& line = block.lines[i];
    if (!line.texture) continue;
    float w = line.w * shrink, h = line.h * shrink;
    float x = dest.x;
    if (command.align == TextAlign::Center) x = dest.x + (dest.w - w) / 2;
    if (command.align == TextAlign::Right) x = dest.x + dest.w - w;
    // Whole output pixels keep unscaled text sharp.
    SDL_FRect at{std::round(x), std::round(top + lineSkip * i), w, h};
    SDL_SetTextureColorMod(line.texture, Channel(command.color.r), Channel(command.color.g),
                           Channel(command.color.b));
    SDL_SetTextureAlphaMod(line.texture, Channel(command.color.a));
    SDL_RenderCopyF(renderer_, line.texture, nullptr, &at);
  }
}

}  // namespace tl
