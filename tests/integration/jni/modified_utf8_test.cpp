#include <gtest/gtest.h>

#include "app/android/ModifiedUtf8.h"

namespace app {
namespace {

TEST(ModifiedUtf8, ReencodesNulAndCharactersBeyondTheBmp) {
  const struct {
    std::string_view input;
    std::string_view expected;
  } cases[] = {
      {"", ""},
      {"market://details?id=x", "market://details?id=x"},
      {{"a\0b", 3},
       "a\xC0\x80"
       "b"},
      {"Z\xC3\xA4hlen \xE6\x95\xB0", "Z\xC3\xA4hlen \xE6\x95\xB0"},
      {"\xEF\xBF\xBF", "\xEF\xBF\xBF"},                  // U+FFFF, the last in the BMP
      {"\xF0\x90\x80\x80", "\xED\xA0\x80\xED\xB0\x80"},  // U+10000
      {"\xF0\x9F\x8E\x88", "\xED\xA0\xBC\xED\xBE\x88"},  // U+1F388
      {"\xF4\x8F\xBF\xBF", "\xED\xAF\xBF\xED\xBF\xBF"},  // U+10FFFF
  };
  for (const auto& c : cases) {
    const auto converted = toModifiedUtf8(c.input);
    ASSERT_TRUE(converted.has_value()) << c.input;
    EXPECT_EQ(*converted, c.expected) << c.input;
  }
}

TEST(ModifiedUtf8, RefusesTextThatIsNotUtf8) {
  const std::string_view cases[] = {
      "\x80",              // continuation without a lead
      "\xC3",              // cut short
      "abc\xE6\x95",       // cut short at the end
      "\xC3\x28",          // lead followed by no continuation
      "\xC0\xAF",          // overlong '/'
      "\xE0\x80\xAF",      // overlong '/' in three bytes
      "\xF0\x80\x80\xAF",  // overlong '/' in four bytes
      "\xED\xA0\x80",      // a surrogate
      "\xF4\x90\x80\x80",  // past U+10FFFF
      "\xF8\x88\x80\x80\x80",
      "\xFF",
  };
  for (std::string_view input : cases) EXPECT_FALSE(toModifiedUtf8(input).has_value()) << input;
}

}  // namespace
}  // namespace app
