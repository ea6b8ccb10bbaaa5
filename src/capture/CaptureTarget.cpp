#include "capture/CaptureTarget.h"

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>
#include <rlgl.h>

#include <stdexcept>

namespace {

constexpr int samples = 4;  // as the window asks for

unsigned int renderbuffer(GLenum format, int samplesPerPixel, int width, int height)
{
    GLuint id = 0;
    glGenRenderbuffers(1, &id);
    glBindRenderbuffer(GL_RENDERBUFFER, id);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samplesPerPixel, format, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    return id;
}

}  // namespace

CaptureTarget::CaptureTarget(int width, int height) : width_(width), height_(height)
{
    rlDrawRenderBatchActive();
    colour_ = renderbuffer(GL_RGBA8, samples, width, height);
    depth_ = renderbuffer(GL_DEPTH24_STENCIL8, samples, width, height);
    resolvedColour_ = renderbuffer(GL_RGBA8, 0, width, height);
    glGenFramebuffers(1, &multisampled_);
    glBindFramebuffer(GL_FRAMEBUFFER, multisampled_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
    const bool multisampledComplete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // Alpha is opaque everywhere, as the frame tool reads it; blending then
    // leaves it alone.
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glGenFramebuffers(1, &resolved_);
    glBindFramebuffer(GL_FRAMEBUFFER, resolved_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolvedColour_);
    const bool resolvedComplete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glClear(GL_COLOR_BUFFER_BIT);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
    if (!multisampledComplete || !resolvedComplete) {
        release();
        throw std::runtime_error("the off-screen framebuffer is not usable on this OpenGL");
    }
}

CaptureTarget::~CaptureTarget()
{
    release();
}

void CaptureTarget::release()
{
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDeleteFramebuffers(1, &resolved_);
    glDeleteFramebuffers(1, &multisampled_);
    glDeleteRenderbuffers(1, &resolvedColour_);
    glDeleteRenderbuffers(1, &depth_);
    glDeleteRenderbuffers(1, &colour_);
}

void CaptureTarget::begin()
{
    // raylib takes a render texture by its framebuffer and size only.
    RenderTexture2D target{};
    target.id = multisampled_;
    target.texture.width = width_;
    target.texture.height = height_;
    BeginTextureMode(target);
}

void CaptureTarget::end()
{
    EndTextureMode();
}

void CaptureTarget::resolve()
{
    glBindFramebuffer(GL_READ_FRAMEBUFFER, multisampled_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolved_);
    glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, resolved_);
}
