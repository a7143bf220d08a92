/*
 * Measures a line of text and draws it into a white image whose alpha holds the glyph coverage.
 * Faces from callers are clamped first, then fonts come through two caches: open takes the file's
 * bytes from fileBytes and keeps the font under path, size and outline. runs cuts the line by
 * font, and measure and renderLine both add up the widths of the runs without outline, so their
 * spacing agrees. When no font can be opened, sizes are 0 and images empty.
 */
#include "engine/backend/ttf/TtfFontService.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <fstream>

#include "engine/base/Log.h"
#include "engine/base/Utf8.h"

namespace engine {

namespace {

// Keeps a label from asking for a texture no renderer can hold.
constexpr int kMaxPixelSize = 512;
constexpr int kMaxOutline = 32;

// Clamping before a lookup lets out-of-range requests share cache entries: sizes 600 and 2000 both
// become 512, and 0 becomes 1.
FontFace clamped(const FontFace& face) {
  return {face.path, std::clamp(face.pixelSize, 1, kMaxPixelSize),
          std::clamp(face.outline, 0, kMaxOutline)};
}

int textWidth(TTF_Font* font, const std::string& text) {
  int w = 0, h = 0;
  // A failed measurement counts as width 0, so the run takes no room in the line.
  if (text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
  return w;
}

// Copies a rendered run's coverage into the mask at (x, y), keeping the higher coverage where
// runs touch. Blended runs come as ARGB8888, whose alpha is read in place; others are converted.
void blit(SDL_Surface* run, Image& mask, int x, int y) {
  SDL_Surface* argb = run->format->format == SDL_PIXELFORMAT_ARGB8888
                          ? run
                          : SDL_ConvertSurfaceFormat(run, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!argb) {
    Log::warning("Font: cannot convert a rendered line (%s)", SDL_GetError());
    return;
  }
  for (int row = 0; row < argb->h; ++row) {
    const int ty = y + row;
    if (ty < 0 || ty >= mask.height) continue;
    // pitch is a row's length in bytes and may exceed w * 4, so rows are stepped in bytes before
    // the cast to pixels.
    const auto* src = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                                        static_cast<ptrdiff_t>(row) * argb->pitch);
    for (int col = 0; col < argb->w; ++col) {
      const int tx = x + col;
      if (tx < 0 || tx >= mask.width) continue;
      // Four bytes a pixel, alpha last: in a mask 10 wide, pixel (3, 2) has its alpha at (2 * 10 +
      // 3) * 4 + 3 = 95.
      uint8_t& alpha = mask.rgba[(static_cast<size_t>(ty) * mask.width + tx) * 4 + 3];
      alpha = std::max(alpha, static_cast<uint8_t>(src[col] >> 24));
    }
  }
  // Frees just the converted copy; run itself stays with the caller.
  if (argb != run) SDL_FreeSurface(argb);
}

std::optional<std::vector<uint8_t>> readWholeFile(const std::string& path) {
  // Opening at the end makes tellg give the size. An empty file yields an empty vector, which is
  // distinct from the nullopt of a failed read.
  std::ifstream in{path, std::ios::binary | std::ios::ate};
  const std::streamoff size = in ? std::streamoff(in.tellg()) : -1;
  if (size < 0) return std::nullopt;
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  in.seekg(0);
  if (!in.read(reinterpret_cast<char*>(bytes.data()), size)) return std::nullopt;
  return bytes;
}

}  // namespace

TtfFontService::TtfFontService(std::vector<std::string> fallbackFonts)
    : fallbackFonts_(std::move(fallbackFonts)) {
  ready_ = TTF_Init() == 0;
  if (!ready_)
    Log::error("Font: cannot start the font library (%s); labels stay empty", TTF_GetError());
}

// Fonts are closed while their bytes in files_ still exist and before TTF_Quit shuts the library
// down. Failed opens are cached as null, hence the check.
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

// A failed read is cached too, so a missing file is tried once. Map entries don't move and none is
// erased, so the returned pointer holds as long as the service.
const std::vector<uint8_t>* TtfFontService::fileBytes(const std::string& path) {
  auto it = files_.find(path);
  if (it == files_.end()) it = files_.emplace(path, readWholeFile(path)).first;
  return it->second ? &*it->second : nullptr;
}

TTF_Font* TtfFontService::open(const std::string& path, int pixelSize, int outline) {
  // An empty path gives null without a warning, so a face with no file goes quietly to the
  // fallbacks.
  if (!ready_ || path.empty()) return nullptr;
  const auto key = std::make_tuple(path, pixelSize, outline);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  // From memory: FreeType reads glyphs as it needs them, which from a file is a seek and a read
  // each.
  const std::vector<uint8_t>* bytes = fileBytes(path);
  TTF_Font* font = nullptr;
  if (bytes) {
    // SDL reads these bytes in place, so they must outlive the font. The 1 in the next call makes
    // TTF_OpenFontRW close source, even when it fails.
    SDL_RWops* source = SDL_RWFromConstMem(bytes->data(), static_cast<int>(bytes->size()));
    font = source ? TTF_OpenFontRW(source, 1, pixelSize) : nullptr;
  }
  // The search for this path runs before the new entry is stored, so a file that fails at size 24
  // and again at 32 warns once.
  if (font) {
    TTF_SetFontOutline(font, outline);
  } else if (std::none_of(fonts_.begin(), fonts_.end(),
                          [&](const auto& entry) { return std::get<0>(entry.first) == path; })) {
    Log::warning("Font: cannot open \"%s\" (%s); using the fallback font", path.c_str(),
                 bytes ? TTF_GetError() : "the file cannot be read");
  }
  // Null is stored as well, so a failed combination is not tried again.
  fonts_[key] = font;
  return font;
}

std::vector<TTF_Font*> TtfFontService::fallbacks(const FontFace& face) {
  std::vector<TTF_Font*> fonts;
  for (const std::string& path : fallbackFonts_) {
    // Tested before open, which would log a warning for the absent file.
    if (!fileBytes(path)) continue;  // not installed
    if (TTF_Font* font = open(path, face.pixelSize, face.outline)) fonts.push_back(font);
  }
  return fonts;
}

TTF_Font* TtfFontService::primary(const FontFace& face) {
  if (TTF_Font* font = open(face.path, face.pixelSize, face.outline)) return font;
  const std::vector<TTF_Font*> others = fallbacks(face);
  return others.empty() ? nullptr : others.front();
}

// Asks about the face's own file; a fallback that would stand in for it does not count.
bool TtfFontService::hasFont(const FontFace& face) {
  const FontFace f = clamped(face);
  return open(f.path, f.pixelSize, f.outline) != nullptr;
}

int TtfFontService::lineHeight(const FontFace& face) {
  const FontFace f = clamped(face);
  // Outline 0 keeps the line spacing equal for outlined and plain text.
  TTF_Font* font = primary({f.path, f.pixelSize, 0});
  return font ? TTF_FontLineSkip(font) : 0;
}

std::vector<TtfFontService::Run> TtfFontService::runs(const FontFace& face, std::string_view line) {
  std::vector<Run> result;
  TTF_Font* main = primary(face);
  if (!main) return result;
  std::optional<std::vector<TTF_Font*>> others;  // opened for the first character main lacks
  size_t pos = 0;
  while (pos < line.size()) {
    char32_t cp = utf8::next(line, pos);
    TTF_Font* font = nullptr;
    // Each candidate is looked for in main and then in the fallbacks before the next one is tried,
    // so a real glyph in a fallback beats a substitute in main. A character for which all three
    // fail is dropped.
    for (char32_t candidate : {cp, utf8::kReplacement, char32_t{'?'}}) {
      if (TTF_GlyphIsProvided32(main, candidate)) {
        font = main;
      } else {
        if (!others) others = fallbacks(face);
        auto it = std::find_if(others->begin(), others->end(), [&](TTF_Font* other) {
          return TTF_GlyphIsProvided32(other, candidate) != 0;
        });
        if (it != others->end()) font = *it;
      }
      if (font) {
        cp = candidate;
        break;
      }
    }
    if (!font) continue;
    // open returns the same pointer for the same key, so comparing pointers joins neighbours. If
    // main lacks just the middle letter of three and a fallback has it, the line becomes three
    // runs.
    if (result.empty() || result.back().font != font) result.push_back({font, {}});
    utf8::append(result.back().text, cp);
  }
  return result;
}

// The outline adds nothing here: renderLine's image is wider than this by twice the outline.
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
  // The outlined fonts draw, while the plain ones set the positions, so an outlined image and a
  // plain one of the same line match glyph for glyph.
  const std::vector<Run> drawn = f.outline > 0 ? runs(f, line) : plain;
  TTF_Font* main = primary(plainFace);
  Image mask;
  std::vector<int> advances;
  int width = 0;
  for (const Run& run : plain) width += advances.emplace_back(textWidth(run.font, run.text));
  // The two lists are paired by index below, so a different cut, as when an outlined font fails to
  // open, gives an empty image.
  if (!main || width == 0 || plain.size() != drawn.size()) return mask;
  // Room for the outline on both sides: width 100 with outline 3 gives 106.
  mask.width = width + 2 * f.outline;
  mask.height = lineHeight(f) + 2 * f.outline;
  mask.rgba.assign(static_cast<size_t>(mask.width) * mask.height * 4, 255);
  for (size_t i = 3; i < mask.rgba.size(); i += 4) mask.rgba[i] = 0;
  int x = 0;
  for (size_t i = 0; i < plain.size(); ++i) {
    SDL_Surface* surface =
        TTF_RenderUTF8_Blended(drawn[i].font, drawn[i].text.c_str(), SDL_Color{255, 255, 255, 255});
    if (surface) {
      // Lowers a run by the difference in ascent so that baselines meet: ascents of 20 for main
      // and 17 for the run put it at y = 3.
      blit(surface, mask, x, TTF_FontAscent(main) - TTF_FontAscent(plain[i].font));
      SDL_FreeSurface(surface);
    }
    // Advances by the plain width even if drawing failed, so later runs keep their places.
    x += advances[i];
  }
  return mask;
}

}  // namespace engine
