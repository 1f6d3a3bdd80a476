// SharedLibrary in the fully static converter: no library can be loaded here, so the picture that
// needs one goes to the twin (see SharedLibrary.h).
#include "SharedLibrary.h"

namespace nconvert {

void* SharedLibrary::load(const char*) {
    throw Needed{};
}

void* SharedLibrary::symbol(void*, const char*) {
    return nullptr;
}

} // namespace nconvert
