/*
 * Checks labels by the picture they paint: its size, the columns where its ink begins and ends,
 * and the colours of its pixels. Expected sizes are mostly taken from other labels in the same
 * font, so the tests do not depend on exact glyph measures. The rest covers what happens when the
 * font file or the font service is missing and when the text is too large.
 */
#include <gtest/gtest.h>

#include "engine/scene/Label.h"
#include "tests/engine/widgets_Fixture.h"

namespace engine {
namespace {

const char* const kRounded = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf";

// The first and last columns with any coverage in the rows [top, top + rows) of the picture.
std::pair<int, int> inkColumns(const Image& image, int top, int rows) {
  // Rows without ink leave these values as they are and return {width, -1}, so a check for a last
  // column above 0 fails on a blank picture.
  int first = image.width, last = -1;
  for (int y = top; y < top + rows && y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      // Four bytes a pixel with the alpha last: x 2, y 1 in a picture 10 wide is byte (10 + 2) * 4
      // + 3 = 51.
      if (image.rgba[(static_cast<size_t>(y) * image.width + x) * 4 + 3] > 0) {
        first = std::min(first, x);
        last = std::max(last, x);
      }
    }
  }
  return {first, last};
}

using LabelTest = testing::WidgetTest;

TEST_F(LabelTest, MissingFontFileIsALogLineAndTheTextStillDraws) {
  RefPtr<Label> label = Label::createWithTTF("Count 123", "NoSuchFont.ttf", 18);
  ASSERT_TRUE(label);
  EXPECT_NE(logText().find("NoSuchFont.ttf"), std::string::npos);
  EXPECT_EQ(label->getFontFace().path, "") << "the fallback font draws it";
  EXPECT_GT(label->getContentSize().width, 50);
  EXPECT_GT(inkColumns(label->getImage(), 0, label->getImage().height).second, 0);
  scene->addChild(label);
  step();  // drawing it makes its texture and does not fail
}

TEST_F(LabelTest, SetStringLaysTheTextOutAgain) {
  RefPtr<Label> label = Label::createWithTTF("7", kRounded, 22);
  const Size one = label->getContentSize();
  label->setString("10 of 10");
  EXPECT_GT(label->getContentSize().width, one.width);
  // The height belongs to the line, not to its characters, so another text on one line leaves it
  // alone.
  EXPECT_EQ(label->getContentSize().height, one.height);
  label->setString("10\nof 10");
  EXPECT_NEAR(label->getContentSize().height, 2 * one.height, 1);
  label->setString("");
  EXPECT_EQ(label->getContentSize(), Size());
  EXPECT_TRUE(label->getImage().rgba.empty());
}

TEST_F(LabelTest, AlignmentPlacesShortLinesInsideTheWidestOne) {
  struct Case {
    TextAlignment alignment;
    const char* name;
  };
  RefPtr<Label> wide = Label::createWithTTF("WWWWWW", kRounded, 20);
  RefPtr<Label> narrow = Label::createWithTTF("i", kRounded, 20);
  // The room beside the short line. If the lines were 120 and 6 wide it would be 114, and the
  // short line would start at 0, 57 or 114.
  const int free = static_cast<int>(wide->getContentSize().width - narrow->getContentSize().width);
  const int lineHeight = static_cast<int>(narrow->getContentSize().height);
  // A glyph may begin a little inside its own box; measuring that on the label with "i" alone lets
  // the comparison below be exact.
  const int narrowInk = inkColumns(narrow->getImage(), 0, lineHeight).first;
  for (const Case& c : {Case{TextAlignment::Left, "left"}, Case{TextAlignment::Center, "center"},
                        Case{TextAlignment::Right, "right"}}) {
    RefPtr<Label> label = Label::createWithTTF("WWWWWW\ni", kRounded, 20, c.alignment);
    const int expected = c.alignment == TextAlignment::Left     ? 0
                         : c.alignment == TextAlignment::Center ? free / 2
                                                                : free;
    // Starting at lineHeight skips the wide first line, whose ink would hide where the second one
    // begins.
    EXPECT_EQ(inkColumns(label->getImage(), lineHeight, lineHeight).first, expected + narrowInk)
        << c.name;
  }
}

TEST_F(LabelTest, TextAndOutlineColoursArePainted) {
  RefPtr<Label> label = Label::createWithTTF("O", kRounded, 40);
  label->setTextColor({255, 0, 0, 255});
  const Size plain = label->getContentSize();
  label->enableOutline({0, 0, 255, 255}, 3);
  // An outline of 3 needs 3 on every side, which makes 6 in each direction.
  EXPECT_EQ(label->getContentSize(), Size(plain.width + 6, plain.height + 6));
  bool red = false, blue = false;
  const Image& image = label->getImage();
  for (size_t i = 0; i < image.rgba.size(); i += 4) {
    // Partly covered edge pixels are left out; both colours must appear at full strength.
    if (image.rgba[i + 3] != 255) continue;
    red |= image.rgba[i] == 255 && image.rgba[i + 2] == 0;
    blue |= image.rgba[i] == 0 && image.rgba[i + 2] == 255;
  }
  EXPECT_TRUE(red);
  EXPECT_TRUE(blue);
}

TEST_F(LabelTest, OverlongTextIsCutToAPictureARendererCanHold) {
  std::string line;
  for (int i = 0; i < 20000; ++i) line += "Numbers \xC3\xA9";  // whole characters only
  RefPtr<Label> wide = Label::createWithTTF(line, kRounded, 18);
  EXPECT_LE(wide->getContentSize().width, 4096);
  // The lower bound shows that the text was cut close to the limit of 4096 and not dropped.
  EXPECT_GT(wide->getContentSize().width, 4000);
  EXPECT_NE(logText().find("cut to fit"), std::string::npos);

  std::string tall;
  // A thousand lines pass 4096 as soon as a line is 5 high.
  for (int i = 0; i < 1000; ++i) tall += "1\n";
  EXPECT_LE(Label::createWithTTF(tall, kRounded, 18)->getContentSize().height, 4096);
}

TEST_F(LabelTest, WithoutAFontServiceTheLabelIsEmptyNotACrash) {
  // Has to come before the label is made, since the label looks for the service then.
  takeOutFonts();
  RefPtr<Label> label = Label::createWithTTF("5", kRounded, 20);
  ASSERT_TRUE(label);
  EXPECT_EQ(label->getContentSize(), Size());
}

}  // namespace
}  // namespace engine
