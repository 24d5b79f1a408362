// Utf8: whether outside text is well-formed UTF-8, before it is kept or shown.
#pragma once

#include <string_view>

namespace volley::engine {

// True for well-formed UTF-8: no stray continuation byte, no sequence cut short, no overlong
// form, no surrogate, nothing past U+10FFFF. NUL is a character here; callers that refuse it
// check for it themselves.
bool IsValidUtf8(std::string_view text);

}  // namespace volley::engine
