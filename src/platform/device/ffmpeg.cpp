/*
 * Opens FFmpeg's libraries at run time and looks up their functions, turning a failed `dlopen` or
 * `dlsym` into an exception.
 */
#include "platform/device/ffmpeg.h"

#include <fmt/core.h>

#include <dlfcn.h>

#include <stdexcept>

namespace bw {
namespace {

void* loaded(void* result) {
    if (!result) throw std::runtime_error(fmt::format("FFmpeg cannot be loaded: {}", ::dlerror()));
    return result;
}

}  // namespace

const Ffmpeg& Ffmpeg::get() {
    // When the constructor throws, the static stays unset and the next call tries again.
    static const Ffmpeg libraries;
    return libraries;
}

Ffmpeg::Ffmpeg() {
    av_log_set_level(AV_LOG_QUIET);
}

void* Ffmpeg::open(const char* library, int version) {
    return loaded(::dlopen(fmt::format("lib{}.so.{}", library, version).c_str(), RTLD_LAZY | RTLD_LOCAL));
}

void* Ffmpeg::find(void* library, const char* name) {
    return loaded(::dlsym(library, name));
}

}  // namespace bw
