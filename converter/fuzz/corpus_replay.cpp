// Runs every file of the committed corpus through the fuzz entry points, so regressions found by
// fuzzing are caught by a plain g++ build under CTest. Files named ok-* must convert, bad-* must
// fail cleanly; any other name (a minimised fuzzer find) only has to survive.
#include "FuzzInput.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int nconvert_fuzz_bmp(const uint8_t* data, size_t size);
extern "C" int nconvert_fuzz_png(const uint8_t* data, size_t size);
extern "C" int nconvert_fuzz_jpeg(const uint8_t* data, size_t size);
extern "C" int nconvert_fuzz_gif(const uint8_t* data, size_t size);
extern "C" int nconvert_fuzz_webp(const uint8_t* data, size_t size);
extern "C" int nconvert_fuzz_tiff(const uint8_t* data, size_t size);
extern "C" int nconvert_fuzz_heif(const uint8_t* data, size_t size);

int main(int argc, char** argv) {
    namespace fs = std::filesystem;
    if (argc != 2) {
        std::fprintf(stderr, "usage: converter_corpus_replay CORPUS_DIR\n");
        return 2;
    }
    struct Kind {
        const char* folder;
        int (*entry)(const uint8_t*, size_t);
    };
    const Kind kinds[] = {{"bmp", nconvert_fuzz_bmp},   {"png", nconvert_fuzz_png},
                          {"jpeg", nconvert_fuzz_jpeg}, {"gif", nconvert_fuzz_gif},
                          {"webp", nconvert_fuzz_webp}, {"tiff", nconvert_fuzz_tiff},
                          {"heif", nconvert_fuzz_heif}};
    int passed = 0;
    int failed = 0;
    for (const Kind& kind : kinds) {
        const fs::path dir = fs::path(argv[1]) / kind.folder;
        int filesInKind = 0;
        for (const auto& entry : fs::directory_iterator(dir)) {
            if (!entry.is_regular_file()) continue;
            ++filesInKind;
            std::ifstream in(entry.path(), std::ios::binary);
            const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                             std::istreambuf_iterator<char>());
            // First as the fuzzer ran it (finds must not crash), then with checksums for the verdict.
            nconvert::fuzz::g_checkChecksums = false;
            kind.entry(bytes.data(), bytes.size());
            nconvert::fuzz::g_checkChecksums = true;
            kind.entry(bytes.data(), bytes.size());
            const std::string name = entry.path().filename().string();
            const bool expectOk = name.rfind("ok-", 0) == 0;
            const bool expectBad = name.rfind("bad-", 0) == 0;
            const bool ok = nconvert::fuzz::g_lastSucceeded;
            if ((expectOk && !ok) || (expectBad && ok)) {
                std::printf("FAIL %s/%s: expected %s\n", kind.folder, name.c_str(),
                            expectOk ? "success" : "failure");
                ++failed;
            } else {
                ++passed;
            }
        }
        if (filesInKind == 0) {
            std::printf("FAIL %s: no corpus files\n", dir.c_str());
            ++failed;
        }
    }
    std::printf("%d passed, %d failed\n", passed, failed);
    return failed == 0 ? 0 : 1;
}
