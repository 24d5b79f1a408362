// Screenshot: the frame just drawn, read back from OpenGL and written as a PNG.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace volley::desktop {

// Reads the current framebuffer's `width` × `height` pixels (RGB, top row first) into `pixels`.
void ReadFramebuffer(int width, int height, std::vector<uint8_t>& pixels);

// Writes RGB pixels (top row first) as a PNG; false with the reason when the file cannot be made.
bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& pixels, std::string& error);

}  // namespace volley::desktop
