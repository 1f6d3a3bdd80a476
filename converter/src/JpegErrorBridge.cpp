/*
 * Connects libjpeg's error manager to the bridge: attach() installs libjpeg's defaults and swaps
 * in the fatal exit and the message hook, and fail() finds the bridge from the manager, keeps the
 * message and jumps out.
 */
#include "JpegErrorBridge.h"

#include <cstring>
#include <type_traits>

namespace nconvert {

// of() casts the error manager, the first member, back to the bridge; that cast is valid only for
// a standard-layout type.
static_assert(std::is_standard_layout_v<JpegErrorBridge>, "the error manager must lead back to the bridge");

namespace {
extern "C" void jpegErrorExit(j_common_ptr info) {
    JpegErrorBridge::fail(info);
}
} // namespace

void JpegErrorBridge::attach(j_common_ptr info, void (*emit)(j_common_ptr, int)) {
    info->err = jpeg_std_error(&errors);
    errors.error_exit = jpegErrorExit;
    errors.emit_message = emit;
}

JpegErrorBridge* JpegErrorBridge::of(j_common_ptr info) {
    return reinterpret_cast<JpegErrorBridge*>(info->err);
}

void JpegErrorBridge::fail(j_common_ptr info) {
    JpegErrorBridge* bridge = of(info);
    (*info->err->format_message)(info, bridge->message);
    // Our own prefix already says the file is corrupt.
    static const char redundant[] = "Corrupt JPEG data: ";
    // The move keeps the rest and its terminator: strlen less the 19 prefix characters, plus one.
    if (std::strncmp(bridge->message, redundant, sizeof redundant - 1) == 0)
        std::memmove(bridge->message, bridge->message + sizeof redundant - 1,
                     std::strlen(bridge->message) - sizeof redundant + 2);
    std::longjmp(bridge->jump, 1);
}

void JpegErrorBridge::failWith(const char* text) {
    std::strncpy(message, text, sizeof message - 1);
    std::longjmp(jump, 1);
}

} // namespace nconvert
