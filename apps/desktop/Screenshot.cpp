#include "apps/desktop/Screenshot.h"

#include "apps/gl/GlHeaders.h"

#include <cstdint>
#include <stdexcept>
#include <vector>

// Static: no clash with any other copy of the writer linked into the program.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

void WriteScreenshot(const Viewport& viewport, const std::filesystem::path& file) {
    const auto width = static_cast<std::size_t>(viewport.width);
    const auto height = static_cast<std::size_t>(viewport.height);
    std::vector<std::uint8_t> rgba(width * height * 4);
    while (glGetError() != GL_NO_ERROR) {
        // errors of earlier drawing are not this read's
    }
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(viewport.x, viewport.y, viewport.width, viewport.height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    if (glGetError() != GL_NO_ERROR) {
        throw std::runtime_error("cannot read the frame's pixels for \"" + file.string() + "\"");
    }
    // GL's rows go bottom-up; a PNG's top-down. Alpha is dropped: the picture is opaque.
    std::vector<std::uint8_t> rgb(width * height * 3);
    for (std::size_t row = 0; row < height; ++row) {
        const std::uint8_t* from = rgba.data() + (height - 1 - row) * width * 4;
        std::uint8_t* to = rgb.data() + row * width * 3;
        for (std::size_t column = 0; column < width; ++column) {
            to[column * 3 + 0] = from[column * 4 + 0];
            to[column * 3 + 1] = from[column * 4 + 1];
            to[column * 3 + 2] = from[column * 4 + 2];
        }
    }
    if (stbi_write_png(file.string().c_str(), viewport.width, viewport.height, 3, rgb.data(),
                       static_cast<int>(width * 3)) == 0) {
        throw std::runtime_error("cannot write \"" + file.string() + "\"");
    }
}
