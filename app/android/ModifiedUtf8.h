#pragma once
// JNI's NewStringUTF takes "modified UTF-8": NUL as the two bytes C0 80 and characters beyond the
// Basic Multilingual Plane as two encoded UTF-16 surrogates. Game texts are standard UTF-8, and
// some come from outside (links of the promotion feed), so they are checked and re-encoded here.
#include <optional>
#include <string>
#include <string_view>

namespace app {

// The modified UTF-8 form of a standard UTF-8 text, or nullopt when the text is not valid UTF-8
// (stray or missing continuation bytes, overlong forms, surrogates, code points past U+10FFFF).
std::optional<std::string> toModifiedUtf8(std::string_view utf8);

}  // namespace app
