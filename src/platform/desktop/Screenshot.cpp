/*
 * Reads the current framebuffer into tightly packed RGB bytes, flips the rows in place, and
 * encodes such a buffer as a PNG, reporting failure through a bool and a message.
 */
#include "platform/desktop/Screenshot.h"

#include <cerrno>
#include <cstring>

#include <epoxy/gl.h>
#include <stb_image_write.h>  // Debian's libstb carries the implementation

namespace volley::desktop {

void ReadFramebuffer(int width, int height, std::vector<uint8_t>& pixels) {
  const size_t row = static_cast<size_t>(width) * 3;
  pixels.assign(row * static_cast<size_t>(height), 0);
  // The default alignment of 4 would pad rows: at width 5, 15 bytes become 16 and overrun
  // `pixels`.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
  // OpenGL's rows run bottom-up.
  std::vector<uint8_t> swap(row);
  // An odd height leaves its middle row in place: of 5 rows, 0–4 and 1–3 swap.
  for (size_t y = 0; y < static_cast<size_t>(height) / 2; ++y) {
    uint8_t* a = pixels.data() + y * row;
    uint8_t* b = pixels.data() + (static_cast<size_t>(height) - 1 - y) * row;
    std::memcpy(swap.data(), a, row);
    std::memcpy(a, b, row);
    std::memcpy(b, swap.data(), row);
  }
}

bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& pixels, std::string& error) {
  if (width <= 0 || height <= 0 || pixels.size() < static_cast<size_t>(width) * static_cast<size_t>(height) * 3) {
    error = "no picture to write";
    return false;
  }
  // Cleared so that an earlier call's error is not reported as this one's reason.
  errno = 0;
  if (!stbi_write_png(path.c_str(), width, height, 3, pixels.data(), width * 3)) {
    error = "the screenshot could not be written to " + path + (errno ? std::string(": ") + std::strerror(errno) : "");
    return false;
  }
  return true;
}

}  // namespace volley::desktop
