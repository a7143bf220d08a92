#pragma once
// Text rasterising for labels, behind an interface so the core never sees the font library.
//
// A face is a TrueType/OpenType file at a pixel size, optionally outlined. The service measures and
// renders single lines of UTF-8 text; line breaking, alignment and colour belong to the label.
// Rendering never fails for bad input: characters the face lacks come from the fallback font (or
// a replacement mark), malformed UTF-8 draws as replacement marks, and a face whose file cannot be
// opened is drawn with the fallback font (one log line per file).
#include <string>
#include <string_view>

#include "engine/render/Image.h"

namespace engine {

struct FontFace {
  std::string path;    // a full file path; "" selects the fallback font
  int pixelSize = 12;  // em height in pixels
  int outline = 0;     // outline thickness in pixels, 0 for plain glyphs

  bool operator==(const FontFace&) const = default;
};

class FontService {
 public:
  virtual ~FontService() = default;

  // Whether the face's own file opens as a font (false: it draws with the fallback font).
  virtual bool hasFont(const FontFace& face) = 0;
  // Distance between the baselines of two lines, in pixels (without the outline).
  virtual int lineHeight(const FontFace& face) = 0;
  // Advance width of one line of text in pixels (without the outline).
  virtual int measure(const FontFace& face, std::string_view line) = 0;
  // One line as a coverage mask: white RGB, alpha = coverage. It measures
  // (measure + 2 * outline) x (lineHeight + 2 * outline) pixels, glyphs offset by the outline, so
  // that the plain and the outlined masks of one line overlay exactly when the plain one is moved
  // by (outline, outline). Empty text gives an empty image.
  virtual Image renderLine(const FontFace& face, std::string_view line) = 0;

  // The engine's current font service (what labels draw with), or nullptr. Not owned: a host
  // installs its own through Installed (engine/services/Installed.h), which takes it out again.
  static FontService* current();

 private:
  // Set only through Installed.
  template <class Service>
  friend class Installed;
  static void setCurrent(FontService* service);
};

}  // namespace engine
