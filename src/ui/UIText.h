// UIText: filling the table's format texts ("{0} / {1}") and colour tags for the rich texts.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include <glm/vec4.hpp>

namespace volley {

// Replaces "{0}", "{1}", … with the arguments; a placeholder without an argument stays as it is.
std::string FormatText(std::string_view format, std::initializer_list<std::string_view> args);
// The same into `out` (cleared first), which keeps its buffer: no allocation once it is large enough.
void FormatTextInto(std::string& out, std::string_view format, std::initializer_list<std::string_view> args);
// "RRGGBB" in upper-case hexadecimal of a 0 … 1 colour (alpha dropped), for "<color=#…>" tags.
std::string HtmlRGB(const glm::vec4& color);
// The first `count` characters of UTF-8 `text` (whole characters, never a split sequence).
std::string CutCharacters(std::string_view text, size_t count);

}  // namespace volley
