#include "platform/sdl/sdl_renderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iterator>

#include "runtime/asset_names.h"
#include "runtime/log.h"

namespace tl {

namespace {

constexpr float kReferenceWidth = 1920;
constexpr float kReferenceHeight = 1080;
/// The longest side a drawing is rasterised at; larger shows are scaled up.
constexpr float kLargestDrawing = 4096;
/// Exact-size copies of pictures (software drawing only): the largest one,
/// all of them together, and how many frames an unused one is kept.
constexpr double kLargestCopy = 4096.0 * 4096.0;
constexpr size_t kCopyPixels = 48u << 20;
constexpr uint64_t kCopyKeptFrames = 600;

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

/// Whether every pixel covers fully (then drawing it needs no blending).
bool Opaque(SDL_Surface* surface) {
  if (!SDL_ISPIXELFORMAT_ALPHA(surface->format->format) && !surface->format->palette) return true;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!argb) return false;
  bool opaque = true;
  SDL_LockSurface(argb);
  for (int y = 0; y < argb->h && opaque; ++y) {
    const Uint32* row =
        reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(argb->pixels) + y * argb->pitch);
    for (int x = 0; x < argb->w; ++x)
      if ((row[x] >> 24) != 0xFF) {
        opaque = false;
        break;
      }
  }
  SDL_UnlockSurface(argb);
  SDL_FreeSurface(argb);
  return opaque;
}

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, std::string assetsFolder)
    : renderer_(renderer), assetsFolder_(std::move(assetsFolder)) {
  SDL_RendererInfo info;
  software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0 &&
              (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
}

SdlRenderer::~SdlRenderer() {
  if (stillPicture_) SDL_DestroyTexture(stillPicture_);
  for (auto& [key, copy] : copies_) SDL_DestroyTexture(copy.texture);
  for (auto& [name, source] : pictures_) {
    if (source.natural.texture) SDL_DestroyTexture(source.natural.texture);
    for (auto& [width, picture] : source.sized)
      if (picture.texture) SDL_DestroyTexture(picture.texture);
  }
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
  int outputW = 0, outputH = 0;
  SDL_GetRendererOutputSize(renderer_, &outputW, &outputH);
  // Black bars only where the screen does not reach; the background fills the rest next.
  if (viewport.x > 0 || viewport.y > 0 || viewport.w < outputW || viewport.h < outputH)
    SDL_RenderClear(renderer_);
  DrawScreen(frame, viewport);
  SDL_RenderSetClipRect(renderer_, nullptr);
  ForgetOldCopies();
  ++frame_;
}

void SdlRenderer::DrawScreen(const DrawList& frame, const SDL_Rect& viewport) {
  // Drawn on the processor, the sea, the land and the regions are most of a frame's pixels; while they stay
  // as they were they come from one picture, copied in without blending.
  StillLayer::Plan plan =
      software_ && keepStill_ ? still_.Next(frame, viewport.w, viewport.h) : StillLayer::Plan{};
  if (plan.make && !MakeStillPicture(frame, plan.kept, viewport)) {
    still_.Forget();
    plan = {};
  }
  stillCopied_ = plan.kept;
  SDL_RenderSetClipRect(renderer_, &viewport);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  if (plan.kept > 0) {
    SDL_RenderCopy(renderer_, stillPicture_, nullptr, &viewport);
  } else {
    SDL_SetRenderDrawColor(renderer_, Channel(frame.clear.r), Channel(frame.clear.g), Channel(frame.clear.b),
                           255);
    SDL_RenderFillRect(renderer_, &viewport);
  }
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  Replay(frame, *this, plan.kept);
}

bool SdlRenderer::MakeStillPicture(const DrawList& frame, size_t count, const SDL_Rect& viewport) {
  if (!stillPicture_ || stillW_ != viewport.w || stillH_ != viewport.h) {
    if (stillPicture_) SDL_DestroyTexture(stillPicture_);
    stillPicture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                      viewport.w, viewport.h);
    stillW_ = stillPicture_ ? viewport.w : 0;
    stillH_ = stillPicture_ ? viewport.h : 0;
    if (!stillPicture_) return false;
    SDL_SetTextureBlendMode(stillPicture_, SDL_BLENDMODE_NONE);
  }
  SDL_Texture* before = SDL_GetRenderTarget(renderer_);
  if (SDL_SetRenderTarget(renderer_, stillPicture_) != 0) return false;
  // The picture holds the viewport alone, so its commands are drawn from its corner.
  const float x = originX_, y = originY_;
  originX_ = originY_ = 0;
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, Channel(frame.clear.r), Channel(frame.clear.g), Channel(frame.clear.b),
                         255);
  SDL_RenderClear(renderer_);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  Replay(frame, *this, 0, count);
  SDL_SetRenderTarget(renderer_, before);
  originX_ = x;
  originY_ = y;
  return true;
}

SdlRenderer::PictureSource& SdlRenderer::SourceNamed(const std::string& name) {
  auto found = pictures_.find(name);
  if (found != pictures_.end()) return found->second;
  PictureSource source;
  // A name with no file was logged by the lookup and is drawn as a placeholder.
  std::string file = FindPictureFile(assetsFolder_, name);
  SDL_Surface* surface = file.empty() ? nullptr : IMG_Load(file.c_str());
  if (surface) {
    source.natural = MakeTexture(surface, file);
    if (IsVectorPicture(file)) {
      std::ifstream in(file, std::ios::binary);
      source.drawing.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
  } else if (!file.empty()) {
    Log::Error("cannot read the picture " + file + ": " + IMG_GetError());
  }
  // Cached even when missing, so the error is logged once per name.
  return pictures_.emplace(name, std::move(source)).first->second;
}

SdlRenderer::Picture SdlRenderer::MakeTexture(SDL_Surface* surface, const std::string& file) {
  Picture picture;
  picture.texture = SDL_CreateTextureFromSurface(renderer_, surface);
  picture.w = surface->w;
  picture.h = surface->h;
  picture.opaque = Opaque(surface);
  SDL_FreeSurface(surface);
  if (picture.texture) {
    SDL_SetTextureScaleMode(picture.texture, SDL_ScaleModeLinear);
    SDL_SetTextureBlendMode(picture.texture, SDL_BLENDMODE_BLEND);
  } else {
    Log::Error("cannot make a texture of " + file + ": " + SDL_GetError());
  }
  return picture;
}

const SdlRenderer::Picture& SdlRenderer::Sized(PictureSource& source, float outputW, float outputH) {
  const Picture& natural = source.natural;
  if (source.drawing.empty() || !natural.texture || natural.w <= 0 || natural.h <= 0) return natural;
  // Enough pixels for both sides, in steps of about 19%: a pulsing or zooming
  // drawing reuses a few rasterisations instead of making one every frame.
  float need = std::max({outputW, outputH * natural.w / natural.h, 1.0f});
  float largest = kLargestDrawing * std::min(1.0f, static_cast<float>(natural.w) / natural.h);
  int width = static_cast<int>(std::ceil(std::pow(2.0f, std::ceil(std::log2(need) * 4) / 4)));
  width = std::clamp(width, 1, std::max(1, static_cast<int>(largest)));
  if (auto found = source.sized.find(width); found != source.sized.end()) return found->second;
  Picture picture;
  SDL_RWops* data = SDL_RWFromConstMem(source.drawing.data(), static_cast<int>(source.drawing.size()));
  SDL_Surface* surface = data ? IMG_LoadSizedSVG_RW(data, width, 0) : nullptr;
  if (data) SDL_RWclose(data);
  ++rasterised_;
  if (surface) {
    picture = MakeTexture(surface, "a drawing");
  } else {
    Log::Error(std::string("cannot rasterise a drawing: ") + IMG_GetError());
  }
  // A failed size falls back to the drawing at its own size.
  if (!picture.texture) picture = Picture{};
  return source.sized.emplace(width, picture).first->second;
}

void SdlRenderer::DrawPicture(const DrawCommand& command) {
  SDL_FRect dest = ToOutput(command.dest);
  PictureSource& source = SourceNamed(command.picture.name);
  const Picture& natural = source.natural;
  if (!natural.texture) {
    DrawPlaceholder(dest, command.color);
    return;
  }
  float share = std::clamp(command.sourceWidth, 0.0f, 1.0f);
  if (command.preserveAspect && command.border <= 0) {
    float shownW = std::max(natural.w * share, 1.0f);  // picture pixels of the part shown
    float fit = std::min(dest.w / shownW, dest.h / natural.h);
    float w = shownW * fit, h = natural.h * fit;
    dest = {dest.x + (dest.w - w) / 2, dest.y + (dest.h - h) / 2, w, h};
  }
  if (software_ && DrawExactCopy(source, command, dest)) return;
  Compose(source, command, dest, command.color);
}

bool SdlRenderer::DrawExactCopy(PictureSource& source, const DrawCommand& command, const SDL_FRect& dest) {
  // Stretching with smoothing is the costliest thing a software renderer
  // does, so a picture shown at the same size frame after frame is stretched
  // once into a copy of exactly that size, which then draws unscaled.
  int x = static_cast<int>(std::lround(dest.x)), y = static_cast<int>(std::lround(dest.y));
  int w = static_cast<int>(std::lround(dest.x + dest.w)) - x,
      h = static_cast<int>(std::lround(dest.y + dest.h)) - y;
  if (w <= 0 || h <= 0 || static_cast<double>(w) * h > kLargestCopy) return false;
  std::string key = command.picture.name;
  key += '\x1f';
  key += std::to_string(w) + "x" + std::to_string(h) + "/" + std::to_string(command.border) + "/" +
         std::to_string(command.sourceWidth);
  auto found = copies_.find(key);
  if (found == copies_.end()) {
    // Only a size that stayed since the last frame: a zooming picture would make a new copy every frame.
    bool steady = askedLastFrame_.count(key) > 0;
    askedThisFrame_.insert(key);
    if (!steady) return false;
    SDL_Texture* copy =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!copy) return false;
    SDL_Texture* before = SDL_GetRenderTarget(renderer_);
    SDL_SetRenderTarget(renderer_, copy);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderClear(renderer_);
    Compose(source, command, {0, 0, static_cast<float>(w), static_cast<float>(h)}, Color::White(),
            SDL_BLENDMODE_NONE);
    SDL_SetRenderTarget(renderer_, before);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
    copyPixels_ += static_cast<size_t>(w) * h;
    // A copy of a picture without see-through pixels is drawn without blending, the quickest copy there is.
    bool opaque = source.drawing.empty() && source.natural.opaque;
    found = copies_.emplace(key, Copy{copy, w, h, frame_, opaque}).first;
  }
  Copy& copy = found->second;
  copy.lastUsed = frame_;
  SDL_SetTextureColorMod(copy.texture, Channel(command.color.r), Channel(command.color.g),
                         Channel(command.color.b));
  SDL_SetTextureAlphaMod(copy.texture, Channel(command.color.a));
  SDL_SetTextureBlendMode(copy.texture,
                          copy.opaque && command.color.a >= 1 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SDL_Rect at{x, y, w, h};
  SDL_RenderCopy(renderer_, copy.texture, nullptr, &at);
  return true;
}

void SdlRenderer::ForgetOldCopies() {
  askedLastFrame_.swap(askedThisFrame_);
  askedThisFrame_.clear();
  for (auto it = copies_.begin(); it != copies_.end();) {
    // Unused for a while, or too much memory held: a panel shown again just makes its copy anew.
    if (frame_ - it->second.lastUsed > kCopyKeptFrames ||
        (copyPixels_ > kCopyPixels && it->second.lastUsed < frame_)) {
      copyPixels_ -= static_cast<size_t>(it->second.w) * it->second.h;
      SDL_DestroyTexture(it->second.texture);
      it = copies_.erase(it);
    } else {
      ++it;
    }
  }
}

void SdlRenderer::Compose(PictureSource& source, const DrawCommand& command, const SDL_FRect& dest,
                          const Color& tint, SDL_BlendMode blend) {
  const Picture& natural = source.natural;
  float share = std::clamp(command.sourceWidth, 0.0f, 1.0f);
  // A 9-slice keeps its corners at one reference pixel per picture pixel.
  float wantW = command.border > 0 ? natural.w * scale_ : share > 0 ? dest.w / share : dest.w;
  float wantH = command.border > 0 ? natural.h * scale_ : dest.h;
  const Picture* shown = &Sized(source, wantW, wantH);
  if (!shown->texture) shown = &natural;
  SDL_Texture* texture = shown->texture;
  SDL_SetTextureColorMod(texture, Channel(tint.r), Channel(tint.g), Channel(tint.b));
  SDL_SetTextureAlphaMod(texture, Channel(tint.a));
  SDL_SetTextureBlendMode(texture, blend);
  SDL_Rect part{0, 0, std::max(1, static_cast<int>(std::lround(shown->w * share))), shown->h};
  if (command.border > 0)
    NineSlice(*shown, static_cast<float>(shown->w) / natural.w, part, dest, command.border);
  else
    SDL_RenderCopyF(renderer_, texture, &part, &dest);
  if (blend != SDL_BLENDMODE_BLEND) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
}

void SdlRenderer::NineSlice(const Picture& picture, float texturePerPixel, const SDL_Rect& source,
                            const SDL_FRect& dest, float border) {
  // Border in picture pixels, at most half the picture; on screen a picture
  // pixel is a reference pixel, shrunk together if the rectangle is too small.
  int w = picture.w, h = picture.h;
  float pictureW = w / texturePerPixel, pictureH = h / texturePerPixel;
  float b = std::clamp(std::round(border), 0.0f, std::floor(std::min(pictureW, pictureH) / 2));
  int tb = static_cast<int>(std::lround(b * texturePerPixel));  // the border in texture pixels
  float db = b * scale_;
  float shrink = std::min({1.0f, dest.w / (2 * db), dest.h / (2 * db)});
  if (tb == 0 || !(shrink > 0)) {
    SDL_RenderCopyF(renderer_, picture.texture, &source, &dest);
    return;
  }
  db *= shrink;
  int sx[4] = {0, tb, w - tb, w};
  int sy[4] = {0, tb, h - tb, h};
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
      if (s.w > 0 && s.h > 0 && d.w > 0 && d.h > 0) SDL_RenderCopyF(renderer_, picture.texture, &s, &d);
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

void SdlRenderer::DrawShape(const std::vector<Vector2>& points, const DrawCommand& command) {
  if (points.size() < 3) return;
  std::vector<SDL_Vertex>& v = vertices_;
  v.clear();
  SDL_Color fill{Channel(command.color.r), Channel(command.color.g), Channel(command.color.b),
                 Channel(command.color.a)};
  for (const Vector2& p : points)
    v.push_back({{originX_ + p.x * scale_, originY_ + p.y * scale_}, fill, {0, 0}});
  if (fill.a > 0) {
    std::vector<int> triangles = Triangulate(points);
    SDL_RenderGeometry(renderer_, nullptr, v.data(), static_cast<int>(v.size()), triangles.data(),
                       static_cast<int>(triangles.size()));
  }
  if (command.outline.a <= 0 || command.lineWidth <= 0) return;
  // The outline as a band of quads, each corner mitred so the band has no notches.
  SDL_Color edge{Channel(command.outline.r), Channel(command.outline.g), Channel(command.outline.b),
                 Channel(command.outline.a)};
  float half = std::max(0.5f, command.lineWidth * scale_ / 2);
  size_t n = points.size();
  std::vector<SDL_Vertex> band;
  band.reserve(2 * n);
  for (size_t i = 0; i < n; ++i) {
    SDL_FPoint prev = v[(i + n - 1) % n].position, at = v[i].position, next = v[(i + 1) % n].position;
    auto normal = [](SDL_FPoint a, SDL_FPoint b) {
      float length = std::hypot(b.x - a.x, b.y - a.y);
      return length > 0 ? SDL_FPoint{-(b.y - a.y) / length, (b.x - a.x) / length} : SDL_FPoint{0, 0};
    };
    SDL_FPoint n0 = normal(prev, at), n1 = normal(at, next);
    SDL_FPoint m{n0.x + n1.x, n0.y + n1.y};
    float dot = m.x * n1.x + m.y * n1.y;
    // Sharp corners would send the mitre far out; they are cut at twice the width.
    float k = dot > 0.5f ? half / dot : half * 2;
    if (dot <= 0.5f) m = n1;
    band.push_back({{at.x + m.x * k, at.y + m.y * k}, edge, {0, 0}});
    band.push_back({{at.x - m.x * k, at.y - m.y * k}, edge, {0, 0}});
  }
  std::vector<int> quads;
  quads.reserve(6 * n);
  for (size_t i = 0; i < n; ++i) {
    int a = static_cast<int>(2 * i), b = static_cast<int>(2 * ((i + 1) % n));
    quads.insert(quads.end(), {a, a + 1, b + 1, a, b + 1, b});
  }
  SDL_RenderGeometry(renderer_, nullptr, band.data(), static_cast<int>(band.size()), quads.data(),
                     static_cast<int>(quads.size()));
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

int SdlRenderer::FontSizeFor(float pixels) const {
  // Drawn in software, text is rendered at its own size: scaling it every frame would cost more than the
  // glyphs.
  return software_ ? std::max(4, static_cast<int>(std::lround(pixels))) : SizeBucket(pixels);
}

float SdlRenderer::DrawnScale(float pixels) const {
  return software_ ? 1 : pixels / static_cast<float>(FontSizeFor(pixels));
}

float SdlRenderer::FittedSize(const DrawCommand& command, const SDL_FRect& dest) {
  const float wanted = command.fontSize * scale_;
  const float least = command.leastFontSize * scale_;
  if (!(least > 0) || least >= wanted || dest.w <= 0 || dest.h <= 0) return wanted;
  std::string key = command.text;
  key += '\x1f';
  for (float n : {wanted, least, dest.w, dest.h}) key += std::to_string(std::lround(n * 4)) + ",";
  key += command.bold ? "b" : "r";
  key += command.singleLine ? "1" : "n";
  if (auto found = fittedSizes_.find(key); found != fittedSizes_.end()) return found->second;
  if (fittedSizes_.size() >= 4 * kTextCacheSize) fittedSizes_.clear();
  // A caption laid out on one line stays on one, as a wrapped caption reads as untidy; a paragraph may
  // take more lines while they fit.
  const size_t lines = LineCount(command, least, dest) <= 1 ? 1 : SIZE_MAX;
  float size = wanted;
  // Steps of 6 %: a few reach the least size from the largest text scale.
  while (size > least && !TextFits(command, size, dest, lines)) size = std::max(least, size * 0.94f);
  fittedSizes_.emplace(std::move(key), size);
  return size;
}

size_t SdlRenderer::LineCount(const DrawCommand& command, float pixels, const SDL_FRect& dest) {
  const int bucket = FontSizeFor(pixels);
  TTF_Font* font = Font(bucket, command.bold);
  if (!font || command.singleLine) return 1;
  return Wrap(font, command.text, static_cast<int>(dest.w / DrawnScale(pixels))).size();
}

bool SdlRenderer::TextFits(const DrawCommand& command, float pixels, const SDL_FRect& dest,
                           size_t mostLines) {
  // Measured with the font the text would be drawn with, scaled as it would be.
  const int bucket = FontSizeFor(pixels);
  const float k = DrawnScale(pixels);
  TTF_Font* font = Font(bucket, command.bold);
  if (!font) return true;
  auto width = [font, k](const std::string& text) {
    int w = 0, h = 0;
    TTF_SizeUTF8(font, text.c_str(), &w, &h);
    return static_cast<float>(w) * k;
  };
  if (command.singleLine) return width(command.text) <= dest.w;
  // Wrapped, it fits when no word has to be split across lines and the lines fit the height.
  std::string word;
  for (char c : command.text + ' ') {
    if (c != ' ' && c != '\n') {
      word += c;
      continue;
    }
    if (width(word) > dest.w) return false;
    word.clear();
  }
  const size_t lines = LineCount(command, pixels, dest);
  return lines <= mostLines &&
         static_cast<float>(lines) * static_cast<float>(TTF_FontLineSkip(font)) * k <= dest.h;
}

SdlRenderer::TextExtent SdlRenderer::MeasureText(const DrawCommand& command) {
  TextExtent extent;
  const SDL_FRect dest = ToOutput(command.dest);
  const float exact = FittedSize(command, dest);
  TTF_Font* font = Font(FontSizeFor(exact), command.bold);
  if (!font || exact < 1) return extent;
  float k = DrawnScale(exact);
  auto width = [font](const std::string& text) {
    int w = 0, h = 0;
    TTF_SizeUTF8(font, text.c_str(), &w, &h);
    return static_cast<float>(w);
  };
  const bool wraps = dest.w > 0 && !command.singleLine;
  const std::vector<std::string> lines = Wrap(font, command.text, wraps ? static_cast<int>(dest.w / k) : 0);
  float widest = 0;
  for (const std::string& line : lines) widest = std::max(widest, width(line) * k);
  if (command.singleLine && dest.w > 0 && widest > dest.w) {
    k *= dest.w / widest;  // drawn smaller on its one line, as DrawText does
    widest = dest.w;
  }
  if (wraps) {
    std::string word;
    for (char c : command.text + ' ') {
      if (c != ' ' && c != '\n') {
        word += c;
        continue;
      }
      extent.splitWord = extent.splitWord || width(word) * DrawnScale(exact) > dest.w + 1;
      size_t letters = 0;
      for (unsigned char b : word) letters += (b & 0xC0) != 0x80;
      extent.longestWord = std::max(extent.longestWord, letters);
      word.clear();
    }
  }
  extent.size = exact * (k / DrawnScale(exact)) / scale_;
  extent.lines = lines.size();
  extent.width = widest / scale_;
  extent.height = static_cast<float>(lines.size() * TTF_FontLineSkip(font)) * k / scale_;
  return extent;
}

void SdlRenderer::DrawText(const DrawCommand& command) {
  SDL_FRect dest = ToOutput(command.dest);
  float exact = FittedSize(command, dest);
  if (exact < 1) return;
  int size = FontSizeFor(exact);
  float shrink = DrawnScale(exact);  // from the rendered size to the exact one
  int wrapWidth = dest.w > 0 && !command.singleLine ? static_cast<int>(dest.w / shrink) : 0;
  if (command.singleLine && dest.w > 0) {
    // Too wide for its box: smaller letters, still on one line.
    int widest = 0;
    for (const TextLine& line : Block(command.text, size, command.bold, 0).lines)
      widest = std::max(widest, line.w);
    float fit = dest.w / (widest * shrink);
    if (widest > 0 && fit < 1) {
      if (software_)
        size = std::max(4, static_cast<int>(size * fit));
      else
        shrink *= fit;
    }
  }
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
