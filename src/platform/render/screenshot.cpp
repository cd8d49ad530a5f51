/*
 * Reads the current GL framebuffer into an opaque, top-down RGBA picture and writes such a picture
 * to a PNG file. Only the reading needs a current GL context.
 */
#include "platform/render/screenshot.h"

#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <cstring>

namespace td {

Picture ReadFramebuffer(int width, int height) {
    Picture image;
    image.width = width;
    image.height = height;
    image.rgba.resize(static_cast<size_t>(width) * height * 4);
    // The buffer holds width * 4 bytes a row with no padding, so GL must pack rows the same way
    // whatever alignment was set before.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    // GL counts rows from the bottom; images from the top.
    const size_t row = static_cast<size_t>(width) * 4;
    std::vector<unsigned char> tmp(row);
    // Rows swap in pairs towards the middle: of 5 rows, 0 trades with 4 and 1 with 3, and row 2
    // stays.
    for (int y = 0; y < height / 2; ++y) {
        unsigned char* a = &image.rgba[y * row];
        unsigned char* b = &image.rgba[(height - 1 - y) * row];
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
    // The window's alpha is meaningless for a picture.
    for (size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    return image;
}

bool WritePng(const Picture& image, const std::string& path, std::string& error) {
    if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(),
                        image.width * 4)) {
        error = "could not write " + path;
        return false;
    }
    return true;
}

}  // namespace td
