#pragma once
// The font service on SDL2_ttf (FreeType). Implements every FontService call; works without a
// window or video driver.
//
// Each character is drawn with the face's own font when it has the glyph, else with the first
// fallback font that has it, else as U+FFFD (or '?'); a line is cut into runs of one font each and
// the runs are put side by side on a shared baseline. Font files are read into memory once, and
// open fonts are kept per (file, size, outline), for the service's lifetime.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/render/FontService.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

class TtfFontService final : public FontService {
 public:
  // Fallback font files in order of preference; missing ones are skipped.
  explicit TtfFontService(std::vector<std::string> fallbackFonts = defaultFallbackFonts());
  ~TtfFontService() override;
  TtfFontService(const TtfFontService&) = delete;
  TtfFontService& operator=(const TtfFontService&) = delete;

  // Broad-coverage fonts of the Debian font packages the project installs.
  static std::vector<std::string> defaultFallbackFonts();

  bool hasFont(const FontFace& face) override;
  int lineHeight(const FontFace& face) override;
  int measure(const FontFace& face, std::string_view line) override;
  Image renderLine(const FontFace& face, std::string_view line) override;

 private:
  struct Run {
    TTF_Font* font;
    std::string text;
  };

  // The file's bytes, read on first use; null when it cannot be read.
  const std::vector<uint8_t>* fileBytes(const std::string& path);
  TTF_Font* open(const std::string& path, int pixelSize, int outline);
  // The face's font, or the first fallback that opens; nullptr when none opens.
  TTF_Font* primary(const FontFace& face);
  std::vector<TTF_Font*> fallbacks(const FontFace& face);
  std::vector<Run> runs(const FontFace& face, std::string_view line);

  bool ready_ = false;
  std::vector<std::string> fallbackFonts_;
  std::map<std::string, std::optional<std::vector<uint8_t>>> files_;  // outlives fonts_' fonts
  std::map<std::tuple<std::string, int, int>, TTF_Font*> fonts_;
};

}  // namespace engine
