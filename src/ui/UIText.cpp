// UIText: format texts, colour tags, cuts.
#include "ui/UIText.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace volley {

// Builds display strings: numbered placeholders, colour codes and cuts that respect UTF-8.
// FormatText is the allocating form of FormatTextInto.
std::string FormatText(std::string_view format, std::initializer_list<std::string_view> args) {
  std::string out;
  out.reserve(format.size() + 16);
  FormatTextInto(out, format, args);
  return out;
}

void FormatTextInto(std::string& out, std::string_view format, std::initializer_list<std::string_view> args) {
  out.clear();
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] == '{') {
      const size_t close = format.find('}', i);
      // Allows one or two digits between the braces: "{7}" gives a distance of 2 and "{12}" one of
      // 3. Anything else is copied as plain text.
      if (close != std::string_view::npos && close > i + 1 && close - i <= 3) {
        size_t n = 0;
        bool digits = true;
        for (size_t k = i + 1; k < close; ++k) {
          if (format[k] < '0' || format[k] > '9') digits = false;
          // A non-digit can wrap this unsigned sum, but n is then ignored because digits is false.
          n = n * 10 + static_cast<size_t>(format[k] - '0');
        }
        if (digits && n < args.size()) {
          out += args.begin()[n];
          i = close;
          continue;
        }
      }
    }
    out += format[i];
  }
}

std::string HtmlRGB(const glm::vec4& color) {
  // Clamped first so that each channel fits two digits; 0.5 becomes 127.5, rounds to 128 and
  // prints as "80".
  const auto byte = [](float v) { return static_cast<unsigned>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  char buf[8];
  std::snprintf(buf, sizeof buf, "%02X%02X%02X", byte(color.r), byte(color.g), byte(color.b));
  return buf;
}

std::string CutCharacters(std::string_view text, size_t count) {
  size_t i = 0;
  for (size_t chars = 0; i < text.size() && chars < count; ++chars) {
    // Steps over the lead byte, then over the continuation bytes (10xxxxxx), so a two-byte letter
    // counts once.
    ++i;
    while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) ++i;
  }
  return std::string(text.substr(0, i));
}

}  // namespace volley
