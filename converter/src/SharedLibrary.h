#pragma once

namespace nconvert {

// A decoder library opened only when a picture needs it, so that pictures of other formats neither
// load it nor pay for it at start-up. It stays open until the program ends.
//
// The converter is built twice. `nconvert` is fully static: it starts in half the time, which
// counts when it runs once per picture. A static program cannot load shared libraries soundly, so
// there open() throws Needed, and the program hands the picture to its twin `nconvert-shared`,
// which links the system's C library and opens the libraries with dlopen. Which of the two open()
// does is chosen when the program is linked (SharedLibraryDlopen.cpp or SharedLibraryStatic.cpp).
class SharedLibrary {
public:
    // Thrown, before anything is written, where the static build meets a picture that needs a
    // shared library.
    struct Needed {};

    // Null when the library (a runtime soname such as "libtiff.so.6") cannot be loaded, and after
    // doWithout().
    static void* open(const char* soname) { return s_without ? nullptr : load(soname); }

    // Looks up one entry point; `F` is the type the library's header declares for it.
    template <typename F> static bool lookUp(void* library, const char* name, F& out) {
        out = reinterpret_cast<F>(symbol(library, name));
        return out != nullptr;
    }

    // From now on no library opens: pictures are converted as where the libraries are missing.
    static void doWithout() { s_without = true; }

private:
    static void* load(const char* soname);
    static void* symbol(void* library, const char* name);
    static inline bool s_without = false;
};

} // namespace nconvert
