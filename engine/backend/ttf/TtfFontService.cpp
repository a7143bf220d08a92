#include "engine/backend/ttf/TtfFontService.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <filesystem>

#include "engine/base/Log.h"
#include "engine/base/Utf8.h"

namespace engine {

namespace {

// Keeps a label from asking for a texture no renderer can hold.
constexpr int kMaxPixelSize = 512;
constexpr int kMaxOutline = 32;

FontFace clamped(const FontFace& face) {
  return {face.path, std::clamp(face.pixelSize, 1, kMaxPixelSize),
          std::clamp(face.outline, 0, kMaxOutline)};
}

int textWidth(TTF_Font* font, const std::string& text) {
  int w = 0, h = 0;
  if (text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
  return w;
}

// Copies a rendered run into the mask at (x, y), keeping the higher coverage where runs touch.
void blit(SDL_Surface* run, Image& mask, int x, int y) {
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(run, SDL_PIXELFORMAT_RGBA32, 0);
  if (!rgba) {
    Log::warning("Font: cannot convert a rendered line (%s)", SDL_GetError());
    return;
  }
  for (int row = 0; row < rgba->h; ++row) {
    const int ty = y + row;
    if (ty < 0 || ty >= mask.height) continue;
    const auto* src = static_cast<const uint8_t*>(rgba->pixels) + row * rgba->pitch;
    for (int col = 0; col < rgba->w; ++col) {
      const int tx = x + col;
      if (tx < 0 || tx >= mask.width) continue;
      uint8_t& alpha = mask.rgba[(static_cast<size_t>(ty) * mask.width + tx) * 4 + 3];
      alpha = std::max(alpha, src[col * 4 + 3]);
    }
  }
  SDL_FreeSurface(rgba);
}

}  // namespace

TtfFontService::TtfFontService(std::vector<std::string> fallbackFonts)
    : fallbackFonts_(std::move(fallbackFonts)) {
  ready_ = TTF_Init() == 0;
  if (!ready_)
    Log::error("Font: cannot start the font library (%s); labels stay empty", TTF_GetError());
}

TtfFontService::~TtfFontService() {
  for (auto& [key, font] : fonts_) {
    if (font) TTF_CloseFont(font);
  }
  if (ready_) TTF_Quit();
}

std::vector<std::string> TtfFontService::defaultFallbackFonts() {
  return {"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
          "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf"};
}

TTF_Font* TtfFontService::open(const std::string& path, int pixelSize, int outline) {
  if (!ready_ || path.empty()) return nullptr;
  const auto key = std::make_tuple(path, pixelSize, outline);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  TTF_Font* font = TTF_OpenFont(path.c_str(), pixelSize);
  if (font) {
    TTF_SetFontOutline(font, outline);
  } else if (std::none_of(fonts_.begin(), fonts_.end(),
                          [&](const auto& entry) { return std::get<0>(entry.first) == path; })) {
    Log::warning("Font: cannot open \"%s\" (%s); using the fallback font", path.c_str(),
                 TTF_GetError());
  }
  fonts_[key] = font;
  return font;
}

std::vector<TTF_Font*> TtfFontService::fallbacks(const FontFace& face) {
  std::vector<TTF_Font*> fonts;
  for (const std::string& path : fallbackFonts_) {
    if (!std::filesystem::exists(path)) continue;
    if (TTF_Font* font = open(path, face.pixelSize, face.outline)) fonts.push_back(font);
  }
  return fonts;
}

TTF_Font* TtfFontService::primary(const FontFace& face) {
  if (TTF_Font* font = open(face.path, face.pixelSize, face.outline)) return font;
  const std::vector<TTF_Font*> others = fallbacks(face);
  return others.empty() ? nullptr : others.front();
}

bool TtfFontService::hasFont(const FontFace& face) {
  const FontFace f = clamped(face);
  return open(f.path, f.pixelSize, f.outline) != nullptr;
}

int TtfFontService::lineHeight(const FontFace& face) {
  const FontFace f = clamped(face);
  TTF_Font* font = primary({f.path, f.pixelSize, 0});
  return font ? TTF_FontLineSkip(font) : 0;
}

std::vector<TtfFontService::Run> TtfFontService::runs(const FontFace& face, std::string_view line) {
  std::vector<Run> result;
  TTF_Font* main = primary(face);
  if (!main) return result;
  const std::vector<TTF_Font*> others = fallbacks(face);
  size_t pos = 0;
  while (pos < line.size()) {
    char32_t cp = utf8::next(line, pos);
    TTF_Font* font = nullptr;
    for (char32_t candidate : {cp, utf8::kReplacement, char32_t{'?'}}) {
      if (TTF_GlyphIsProvided32(main, candidate)) {
        font = main;
      } else {
        auto it = std::find_if(others.begin(), others.end(), [&](TTF_Font* other) {
          return TTF_GlyphIsProvided32(other, candidate) != 0;
        });
        if (it != others.end()) font = *it;
      }
      if (font) {
        cp = candidate;
        break;
      }
    }
    if (!font) continue;
    if (result.empty() || result.back().font != font) result.push_back({font, {}});
    utf8::append(result.back().text, cp);
  }
  return result;
}

int TtfFontService::measure(const FontFace& face, std::string_view line) {
  const FontFace f = clamped(face);
  int width = 0;
  for (const Run& run : runs({f.path, f.pixelSize, 0}, line))
    width += textWidth(run.font, run.text);
  return width;
}

Image TtfFontService::renderLine(const FontFace& face, std::string_view line) {
  const FontFace f = clamped(face);
  const FontFace plainFace{f.path, f.pixelSize, 0};
  const std::vector<Run> plain = runs(plainFace, line);
  const std::vector<Run> drawn = runs(f, line);
  TTF_Font* main = primary(plainFace);
  Image mask;
  const int width = measure(f, line);
  if (!main || width == 0 || plain.size() != drawn.size()) return mask;
  mask.width = width + 2 * f.outline;
  mask.height = lineHeight(f) + 2 * f.outline;
  mask.rgba.assign(static_cast<size_t>(mask.width) * mask.height * 4, 255);
  for (size_t i = 3; i < mask.rgba.size(); i += 4) mask.rgba[i] = 0;
  int x = 0;
  for (size_t i = 0; i < plain.size(); ++i) {
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended(drawn[i].font, drawn[i].text.c_str(), SDL_Color{255, 255, 255, 255});
    if (surface) {
      blit(surface, mask, x, TTF_FontAscent(main) - TTF_FontAscent(plain[i].font));
      SDL_FreeSurface(surface);
    }
    x += textWidth(plain[i].font, plain[i].text);
  }
  return mask;
}

}  // namespace engine
