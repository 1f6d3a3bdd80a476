#pragma once

#include <csetjmp>
#include <cstddef>
#include <cstdio>

// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

namespace nconvert {

// How libjpeg's fatal errors reach the reader and the writer. libjpeg reports them through a
// callback that must not return: it long-jumps back to the wrapper that made the call, which begins
// with `if (setjmp(bridge.jump)) return false;`. The wrappers hold no objects with destructors, so
// the jump skips nothing, and the message is turned into a C++ exception after the jump.
struct JpegErrorBridge {
    jpeg_error_mgr errors{}; // first, so that libjpeg's error manager leads back to the bridge
    std::jmp_buf jump{};
    char message[JMSG_LENGTH_MAX] = {};

    // Makes `info` report through this bridge; `emit` is handed its warnings and trace messages.
    void attach(j_common_ptr info, void (*emit)(j_common_ptr, int));

    static JpegErrorBridge* of(j_common_ptr info);
    // libjpeg's error_exit: keeps libjpeg's message and leaves by the jump.
    [[noreturn]] static void fail(j_common_ptr info);
    // Leaves by the jump with a message of our own.
    [[noreturn]] void failWith(const char* text);
};

} // namespace nconvert
