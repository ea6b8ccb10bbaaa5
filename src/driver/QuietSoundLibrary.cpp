/*
 * Swaps ALSA's error handler for one that does nothing, and restores the default on destruction.
 * Where the library cannot be loaded, or off Linux, nothing happens.
 */
#include "driver/QuietSoundLibrary.h"

#if defined(__linux__) && !defined(__EMSCRIPTEN__)

#include <dlfcn.h>

namespace {

// The library's snd_lib_error_handler_t and snd_lib_error_set_handler.
using ErrorHandler = void (*)(const char* file, int line, const char* function, int error, const char* format,
                              ...);
using SetErrorHandler = int (*)(ErrorHandler);

void dropMessage(const char*, int, const char*, int, const char*, ...) {}

void setHandler(void* library, ErrorHandler handler)
{
    if (auto set = reinterpret_cast<SetErrorHandler>(dlsym(library, "snd_lib_error_set_handler")))
        set(handler);
}

}  // namespace

QuietSoundLibrary::QuietSoundLibrary() : library_(dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL))
{
    if (library_) setHandler(library_, dropMessage);
}

QuietSoundLibrary::~QuietSoundLibrary()
{
    if (!library_) return;
    setHandler(library_, nullptr);  // the library's own default
    // dlopen counts its users, so the library may stay loaded for others; the handler therefore
    // had to be reset first.
    dlclose(library_);
}

#else

QuietSoundLibrary::QuietSoundLibrary() = default;
QuietSoundLibrary::~QuietSoundLibrary() = default;

#endif
