/*
 * Reads frames back through a set of pixel pack buffers: start() queues a copy into one, map()
 * later exposes its bytes, and unmap() has to come before that buffer is started again. mapped_
 * remembers which buffers are exposed. Each method that binds a buffer sets the binding back to 0,
 * so that other pixel reads do not land in it.
 */
#include "capture/PixelReadback.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

PixelReadback::PixelReadback(int width, int height, int buffers)
    : width_(width), height_(height), buffers_(static_cast<std::size_t>(buffers)),
      mapped_(static_cast<std::size_t>(buffers), false)
{
    // Four bytes a pixel, so 1920x1080 takes 8,294,400 bytes.
    const GLsizeiptr size = static_cast<GLsizeiptr>(width) * height * 4;
    glGenBuffers(buffers, buffers_.data());
    for (const unsigned int buffer : buffers_) {
        glBindBuffer(GL_PIXEL_PACK_BUFFER, buffer);
        glBufferData(GL_PIXEL_PACK_BUFFER, size, nullptr, GL_STREAM_READ);
    }
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
}

PixelReadback::~PixelReadback()
{
    for (int buffer = 0; buffer < buffers(); ++buffer) unmap(buffer);
    glDeleteBuffers(buffers(), buffers_.data());
}

void PixelReadback::start(int buffer)
{
    glBindBuffer(GL_PIXEL_PACK_BUFFER, buffers_[static_cast<std::size_t>(buffer)]);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    // With a pack buffer bound, the null pointer means offset 0 inside it.
    glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
}

const std::uint8_t* PixelReadback::map(int buffer)
{
    const auto index = static_cast<std::size_t>(buffer);
    glBindBuffer(GL_PIXEL_PACK_BUFFER, buffers_[index]);
    const void* pixels = glMapBufferRange(GL_PIXEL_PACK_BUFFER, 0,
                                          static_cast<GLsizeiptr>(width_) * height_ * 4, GL_MAP_READ_BIT);
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    // A failed mapping returns null and stays unmarked, so unmap() skips it.
    mapped_[index] = pixels != nullptr;
    return static_cast<const std::uint8_t*>(pixels);
}

void PixelReadback::unmap(int buffer)
{
    const auto index = static_cast<std::size_t>(buffer);
    if (!mapped_[index]) return;
    glBindBuffer(GL_PIXEL_PACK_BUFFER, buffers_[index]);
    glUnmapBuffer(GL_PIXEL_PACK_BUFFER);
    glBindBuffer(GL_PIXEL_PACK_BUFFER, 0);
    mapped_[index] = false;
}
