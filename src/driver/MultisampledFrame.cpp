#include "driver/MultisampledFrame.h"

#include "driver/RaylibException.h"
#include "facts/Screen.h"

#include <GLFW/glfw3.h>
#include <rlgl.h>

namespace {

// raylib has no multisampled render target; these few calls are taken from
// the GL driver itself.
using GenRenderbuffers = void (*)(int count, unsigned int* names);
using DeleteRenderbuffers = void (*)(int count, const unsigned int* names);
using BindRenderbuffer = void (*)(unsigned int target, unsigned int name);
using GetIntegerv = void (*)(unsigned int name, int* value);
using RenderbufferStorageMultisample = void (*)(unsigned int target, int samples, unsigned int format,
                                                int width, int height);

constexpr unsigned int glRenderbuffer = 0x8D41;
constexpr unsigned int glRgba8 = 0x8058;
constexpr unsigned int glDepthComponent24 = 0x81A6;
constexpr unsigned int glSamples = 0x80A9;

template <typename Function>
Function glFunction(const char* name)
{
    return reinterpret_cast<Function>(glfwGetProcAddress(name));
}

// As many samples as the window's own frame has: it asks for 4, a driver
// may give it other. A window opened without them still gets the 4 asked for.
int frameSamples()
{
    const int samples = windowSamples();
    return samples > 0 ? samples : 4;
}

unsigned int multisampledBuffer(unsigned int format, int samples)
{
    const auto generate = glFunction<GenRenderbuffers>("glGenRenderbuffers");
    const auto bind = glFunction<BindRenderbuffer>("glBindRenderbuffer");
    const auto storage = glFunction<RenderbufferStorageMultisample>("glRenderbufferStorageMultisample");
    if (!generate || !bind || !storage) return 0;
    unsigned int buffer = 0;
    generate(1, &buffer);
    bind(glRenderbuffer, buffer);
    storage(glRenderbuffer, samples, format, screenWidth, screenHeight);
    bind(glRenderbuffer, 0);
    return buffer;
}

}  // namespace

int windowSamples()
{
    const auto get = glFunction<GetIntegerv>("glGetIntegerv");
    int samples = 0;
    if (get) get(glSamples, &samples);
    return samples;
}

MultisampledFrame::MultisampledFrame()
    : framebuffer_(rlLoadFramebuffer()), colour_(multisampledBuffer(glRgba8, frameSamples())),
      depth_(multisampledBuffer(glDepthComponent24, frameSamples()))
{
    bool complete = false;
    if (framebuffer_ != 0 && colour_ != 0 && depth_ != 0) {
        rlFramebufferAttach(framebuffer_, colour_, RL_ATTACHMENT_COLOR_CHANNEL0, RL_ATTACHMENT_RENDERBUFFER,
                            0);
        rlFramebufferAttach(framebuffer_, depth_, RL_ATTACHMENT_DEPTH, RL_ATTACHMENT_RENDERBUFFER, 0);
        complete = rlFramebufferComplete(framebuffer_);
    }
    if (!complete) {
        release();
        throw raylib::RaylibException("Failed to create the off-screen frame");
    }
}

MultisampledFrame::~MultisampledFrame()
{
    release();
}

void MultisampledFrame::release()
{
    // Buffers deleted while their framebuffer is bound come off it, so
    // unloading the framebuffer then finds nothing of ours to delete twice.
    if (framebuffer_ != 0) rlEnableFramebuffer(framebuffer_);
    if (const auto deleteBuffers = glFunction<DeleteRenderbuffers>("glDeleteRenderbuffers")) {
        if (colour_ != 0) deleteBuffers(1, &colour_);
        if (depth_ != 0) deleteBuffers(1, &depth_);
    }
    if (framebuffer_ != 0) rlUnloadFramebuffer(framebuffer_);
}

void MultisampledFrame::begin()
{
    // BeginTextureMode takes the drawing space's size from the texture record.
    RenderTexture2D target{};
    target.id = framebuffer_;
    target.texture.width = screenWidth;
    target.texture.height = screenHeight;
    BeginTextureMode(target);
}

void MultisampledFrame::end()
{
    EndTextureMode();
    resolved_.resolve(framebuffer_);
}
