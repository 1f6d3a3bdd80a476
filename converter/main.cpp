// nconvert: converts one picture to BMP, PNG, JPEG or WebP next to itself (or where -o says).
// Usage: nconvert [-alpha] [-quality Q] [-flatten RRGGBB] [-threads N] [-icc PROFILE]
//                 [-keep-colour PATH] [-o PATH] -out bmp|png|jpeg|webp FILE
//   -alpha    keeps transparency instead of blending it onto white (BMP, PNG, WebP)
//   -quality  1-100: JPEG quality (default 90), or lossy WebP (default lossless)
//   -flatten  blends transparency onto this colour instead of white
//   -threads  1-256: a PNG is encoded on at most N threads (default: one per core, or NCONVERT_THREADS)
//   -icc      embeds this ICC profile in the result (png, jpeg, webp): the decoded samples (the
//             join's canvas) are taken as being in its colour space already and written as they are
//   -keep-colour  a picture in an RGB colour space other than sRGB keeps its samples in it, and
//             PATH gets its ICC profile (PATH is left empty for an sRGB or untagged picture)
//   -o        the result's path (default: FILE with its extension replaced)
#include "ConvertError.h"
#include "Converter.h"
#include "SharedLibrary.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <optional>
#include <string>
#include <utility>

#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

using nconvert::Converter;

const char kUsage[] =
    "usage: nconvert [-alpha] [-quality Q] [-flatten RRGGBB] [-threads N] [-icc PROFILE] [-keep-colour PATH] "
    "[-o PATH] -out bmp|png|jpeg|webp FILE\n";

// A whole number of one to three digits within [1, most].
std::optional<int> parseWhole(const char* text, int most) {
    const size_t length = std::strlen(text);
    if (length == 0 || length > 3 || std::strspn(text, "0123456789") != length) return std::nullopt;
    const int value = std::atoi(text);
    if (value < 1 || value > most) return std::nullopt;
    return value;
}

// RRGGBB, with or without a leading '#'.
std::optional<uint32_t> parseColour(const char* text) {
    if (*text == '#') ++text;
    if (std::strlen(text) != 6 || std::strspn(text, "0123456789abcdefABCDEF") != 6) return std::nullopt;
    return uint32_t(std::strtoul(text, nullptr, 16));
}

// An ICC profile file: its header's size field matches the file and its signature is there. The
// largest profiles of real displays and printers are a few MB.
std::optional<std::string> readProfile(const char* path) {
    FILE* f = std::fopen(path, "rb");
    if (!f) return std::nullopt;
    std::string bytes;
    char buffer[65536];
    for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, f)) > 0 && bytes.size() <= (64u << 20);)
        bytes.append(buffer, got);
    const bool readWell = !std::ferror(f);
    std::fclose(f);
    if (!readWell || bytes.size() < 132 || bytes.size() > (64u << 20) || bytes.compare(36, 4, "acsp") != 0)
        return std::nullopt;
    const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t declared = size_t(b[0]) << 24 | size_t(b[1]) << 16 | size_t(b[2]) << 8 | b[3];
    if (declared != bytes.size()) return std::nullopt;
    return bytes;
}

std::optional<Converter::Output> parseFormat(const char* text) {
    static const std::pair<const char*, Converter::Output> formats[] = {{"bmp", Converter::Output::Bmp},
                                                                        {"png", Converter::Output::Png},
                                                                        {"jpeg", Converter::Output::Jpeg},
                                                                        {"webp", Converter::Output::Webp}};
    for (const auto& [name, format] : formats)
        if (std::strcmp(text, name) == 0) return format;
    return std::nullopt;
}

// Reads the options before "-out FORMAT FILE", each at most once; false after printing the problem.
bool parseArguments(int argc, char** argv, Converter::Request* request, const char** file) {
    bool seenQuality = false;
    bool seenAlpha = false;
    bool seenPath = false;
    int i = 1;
    for (; i + 1 < argc && std::strcmp(argv[i], "-out") != 0; ++i) {
        const char* option = argv[i];
        if (std::strcmp(option, "-alpha") == 0 && !seenAlpha) {
            seenAlpha = request->keepAlpha = true;
        } else if (std::strcmp(option, "-quality") == 0 && !seenQuality) {
            const std::optional<int> quality = parseWhole(argv[++i], 100);
            if (!quality) {
                std::fprintf(stderr, "nconvert: -quality takes a whole number from 1 to 100, not '%s'\n",
                             argv[i]);
                return false;
            }
            request->quality = *quality;
            seenQuality = true;
        } else if (std::strcmp(option, "-flatten") == 0 && !request->flattenOn) {
            request->flattenOn = parseColour(argv[++i]);
            if (!request->flattenOn) {
                std::fprintf(stderr, "nconvert: -flatten takes a colour RRGGBB, not '%s'\n", argv[i]);
                return false;
            }
        } else if (std::strcmp(option, "-threads") == 0 && request->threads == 0) {
            const std::optional<int> threads = parseWhole(argv[++i], 256);
            if (!threads) {
                std::fprintf(stderr, "nconvert: -threads takes a whole number from 1 to 256, not '%s'\n",
                             argv[i]);
                return false;
            }
            request->threads = unsigned(*threads);
        } else if (std::strcmp(option, "-icc") == 0 && request->iccProfile.empty()) {
            std::optional<std::string> profile = readProfile(argv[++i]);
            if (!profile) {
                std::fprintf(stderr, "nconvert: -icc takes an ICC profile file, not '%s'\n", argv[i]);
                return false;
            }
            request->iccProfile = std::move(*profile);
        } else if (std::strcmp(option, "-keep-colour") == 0 && request->keptProfilePath.empty() &&
                   argv[i + 1][0] != '\0') {
            request->keptProfilePath = argv[++i];
        } else if (std::strcmp(option, "-o") == 0 && !seenPath && argv[i + 1][0] != '\0') {
            request->outputPath = argv[++i];
            seenPath = true;
        } else {
            break;
        }
    }
    const std::optional<Converter::Output> format =
        i + 3 == argc && std::strcmp(argv[i], "-out") == 0 ? parseFormat(argv[i + 1]) : std::nullopt;
    if (!format) {
        std::fputs(kUsage, stderr);
        return false;
    }
    request->format = *format;
    *file = argv[i + 2];
    if (seenQuality && *format != Converter::Output::Jpeg && *format != Converter::Output::Webp) {
        std::fprintf(stderr, "nconvert: -quality applies to jpeg and webp only\n");
        return false;
    }
    if (!request->iccProfile.empty() && *format == Converter::Output::Bmp) {
        std::fprintf(stderr, "nconvert: -icc applies to png, jpeg and webp only\n");
        return false;
    }
    return true;
}

// A field of a record: "%", tab, carriage return and line feed written as %25, %09, %0D and %0A, so
// that any file name fits on the one line.
std::string recordField(const char* text) {
    std::string field;
    for (const char* c = text; *c; ++c) {
        switch (*c) {
        case '%':
            field += "%25";
            break;
        case '\t':
            field += "%09";
            break;
        case '\r':
            field += "%0D";
            break;
        case '\n':
            field += "%0A";
            break;
        default:
            field += *c;
        }
    }
    return field;
}

// Tells what befell `file`: one line in words ("nconvert: FILE: REASON"), or, for the program that
// asked for records (NCONVERT_REPORT=1), one record it reads by its fields:
// "nconvert-report<TAB>KIND<TAB>FILE<TAB>REASON". KIND is "picture" (the picture cannot be converted
// or written), "memory", "failure" (anything else) or "note" (converted, with a remark).
void tell(const char* kind, const char* file, const char* reason) {
    const char* records = std::getenv("NCONVERT_REPORT");
    if (records && std::strcmp(records, "1") == 0) {
        std::fprintf(stderr, "nconvert-report\t%s\t%s\t%s\n", kind, recordField(file).c_str(),
                     recordField(reason).c_str());
    } else if (std::strcmp(kind, "note") == 0) {
        std::fprintf(stderr, "nconvert: %s: note: %s\n", file, reason);
    } else {
        std::fprintf(stderr, "nconvert: %s: %s\n", file, reason);
    }
}

// Converts `file`; the exit code, or nothing when this build cannot load a library the picture
// needs (SharedLibrary::Needed).
std::optional<int> convertFile(const char* file, const Converter::Request& request) {
    try {
        const std::string note = Converter::convert(file, request, nconvert::Limits{});
        if (!note.empty()) tell("note", file, note.c_str());
        return 0;
    } catch (const nconvert::SharedLibrary::Needed&) {
        return std::nullopt;
    } catch (const nconvert::ConvertError& e) {
        tell("picture", file, e.what());
    } catch (const std::bad_alloc&) {
        tell("memory", file, "out of memory");
    } catch (const std::exception& e) {
        tell("failure", file, e.what());
    }
    return 1;
}

// The twin that can load shared libraries: this program's own path followed by "-shared".
std::string twinPath(const char* startedAs) {
    char self[4096];
    const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
    if (length > 0) return std::string(self, size_t(length)) + "-shared";
    // Without /proc: the path it was started by, when that names a file.
    return std::strchr(startedAs, '/') ? std::string(startedAs) + "-shared" : std::string();
}

// Started by the program (NCONVERT_PARENT names it), the converter ends when the program does, however
// it ends: a converter left behind by a killed program would go on writing into its output folder.
// SIGTERM lets it take away the file it was writing.
void endWithParent() {
    const char* parent = std::getenv("NCONVERT_PARENT");
    if (!parent || !*parent) return;
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    // The program may have ended before the line above: then the converter is an orphan already.
    if (std::to_string(::getppid()) != parent) std::_Exit(1);
}

} // namespace

int main(int argc, char** argv) {
    endWithParent();
    Converter::Request request;
    const char* file = nullptr;
    if (!parseArguments(argc, argv, &request, &file)) return 2;
    if (const std::optional<int> result = convertFile(file, request)) return *result;
    // The readers meet the need before the result is opened, and what they began is undone. The
    // twin converts the picture in this same process, so whoever started it waits for, reads and
    // ends it as before.
    const std::string twin = twinPath(argv[0]);
    if (!twin.empty()) {
        argv[0] = const_cast<char*>(twin.c_str());
        ::execv(twin.c_str(), argv);
    }
    // No twin to be had: converted without the library, as on a system that lacks it.
    nconvert::SharedLibrary::doWithout();
    return convertFile(file, request).value_or(1);
}
