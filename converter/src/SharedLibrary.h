#pragma once

#include <dlfcn.h>

namespace nconvert {

// A decoder library opened with dlopen only when a picture needs it, so that pictures of other
// formats neither load it nor pay for it at start-up. It stays open until the program ends.
class SharedLibrary {
public:
    // Null when the library (a runtime soname such as "libtiff.so.6") cannot be loaded.
    static void* open(const char* soname) { return dlopen(soname, RTLD_NOW | RTLD_LOCAL); }

    // Looks up one entry point; `F` is the type the library's header declares for it.
    template <typename F> static bool lookUp(void* library, const char* name, F& out) {
        out = reinterpret_cast<F>(dlsym(library, name));
        return out != nullptr;
    }
};

} // namespace nconvert
