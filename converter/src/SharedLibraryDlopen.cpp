// SharedLibrary in the converter built against the system's C library: dlopen and dlsym.
#include "SharedLibrary.h"

#include <dlfcn.h>

namespace nconvert {

void* SharedLibrary::load(const char* soname) {
    return dlopen(soname, RTLD_NOW | RTLD_LOCAL);
}

void* SharedLibrary::symbol(void* library, const char* name) {
    return dlsym(library, name);
}

} // namespace nconvert
