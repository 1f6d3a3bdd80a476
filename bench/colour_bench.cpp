// What colour management costs per picture: nconvert started on untagged, gamma-tagged (gAMA 1.0)
// and ICC-tagged (Display P3) PNGs and on a P3-tagged JPEG, small (start-up dominated) and full-HD.
// Untagged pictures should cost what they did before; tagged ones pay for opening Little CMS,
// building the transform and converting the rows. Not a test: timings vary with the machine.
// Usage: colour_bench [WORK_DIR] [ROUNDS]
#include "support/DisplayP3.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <jpeglib.h>
#include <lcms2.h>
#include <png.h>
#include <spawn.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>
#include <zlib.h>

extern char** environ;

namespace {

// Two calls: the first, without a buffer, only answers the size, and the second fills a buffer of
// that size; the profile is closed before returning.
std::vector<uint8_t> displayP3Bytes() {
    cmsHPROFILE p = displayP3();
    cmsUInt32Number size = 0;
    cmsSaveProfileToMem(p, nullptr, &size);
    std::vector<uint8_t> bytes(size);
    cmsSaveProfileToMem(p, bytes.data(), &size);
    cmsCloseProfile(p);
    return bytes;
}

// A repeatable pattern of per-channel sine waves plus a 0-15 ramp; values stay in 28..243, so the
// cast never wraps.
uint8_t sample(uint32_t x, uint32_t y, int c) {
    return uint8_t(128 + 100 * std::sin(0.013 * x + c) * std::cos(0.011 * y - c) + ((x * 7 + y * 3) & 15));
}

enum class Tag { None, Gamma, Icc };

void writePng(const std::string& path, uint32_t w, uint32_t h, Tag tag, const std::vector<uint8_t>& icc) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) std::exit(1);
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports errors by longjmp back to here, and any failure ends the whole benchmark.
    if (setjmp(png_jmpbuf(png))) std::exit(1);
    png_init_io(png, f);
    png_set_IHDR(png, info, w, h, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // libpng's fixed point counts in 1/100000, so 100000 is gamma 1.0.
    if (tag == Tag::Gamma) png_set_gAMA_fixed(png, info, 100000);
    if (tag == Tag::Icc) png_set_iCCP(png, info, "Display P3", 0, icc.data(), png_uint_32(icc.size()));
    png_write_info(png, info);
    std::vector<uint8_t> row(size_t(w) * 3);
    for (uint32_t y = 0; y < h; ++y) {
        for (uint32_t x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c)
                row[size_t(x) * 3 + size_t(c)] = sample(x, y, c);
        png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
}

// A null icc writes an untagged JPEG.
void writeJpeg(const std::string& path, uint32_t w, uint32_t h, const std::vector<uint8_t>* icc) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) std::exit(1);
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, f);
    info.image_width = w, info.image_height = h, info.input_components = 3, info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 90, TRUE);
    jpeg_start_compress(&info, TRUE);
    // Must come between jpeg_start_compress and the first scanline, where libjpeg writes the
    // profile's markers.
    if (icc) jpeg_write_icc_profile(&info, icc->data(), unsigned(icc->size()));
    std::vector<uint8_t> row(size_t(w) * 3);
    for (uint32_t y = 0; y < h; ++y) {
        for (uint32_t x = 0; x < w; ++x)
            for (int c = 0; c < 3; ++c)
                row[size_t(x) * 3 + size_t(c)] = sample(x, y, c);
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&info, &r, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::fclose(f);
}

double g_cpuMs = 0; // CPU time (user + system) of the last run: steadier than wall time under load

// Wall time of one nconvert run in milliseconds.
double runOnce(const std::string& file) {
    // nconvert writes a BMP next to each input; main deletes those afterwards.
    const char* argv[] = {NCONVERT_PATH, "-out", "bmp", file.c_str(), nullptr};
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    if (posix_spawn(&pid, NCONVERT_PATH, nullptr, nullptr, const_cast<char**>(argv), environ) != 0)
        std::exit(1);
    int status = 0;
    struct rusage usage {};
    // Blocks until the child ends; its rusage gives the CPU it used apart from any waiting.
    wait4(pid, &status, 0, &usage);
    // Seconds and microseconds both become ms: 0 s and 12500 µs in total give 12.5 ms.
    g_cpuMs = (usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) * 1e3 +
              (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e3;
    // A failed or killed conversion ends the run, so no failed run's timing reaches the medians.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "nconvert failed on %s\n", file.c_str());
        std::exit(1);
    }
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    // Indexes size/2, so an even count gives the upper of the two middle values, e.g. the third of
    // four.
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    const std::string dir = argc > 1 ? argv[1] : "/tmp";
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 200;
    const std::vector<uint8_t> icc = displayP3Bytes();
    struct Size {
        const char* name;
        uint32_t w, h;
        int rounds;
    };
    // Full-HD pictures get a twentieth of the rounds but at least 5; the default 200 gives 10.
    const Size sizes[] = {{"64x64", 64, 64, rounds}, {"1920x1080", 1920, 1080, std::max(5, rounds / 20)}};
    std::printf("nconvert -out bmp, medians per picture, wall time (%s)\n", NCONVERT_PATH);
    for (const Size& s : sizes) {
        const std::string base = dir + "/colour_bench_" + s.name;
        // Indices 0-2 are the PNGs and 3-4 the JPEGs; the writes, the timing loop and the reports
        // below rely on this order.
        const std::string files[] = {base + "_untagged.png", base + "_gamma1.png", base + "_p3.png",
                                     base + "_untagged.jpg", base + "_p3.jpg"};
        writePng(files[0], s.w, s.h, Tag::None, icc);
        writePng(files[1], s.w, s.h, Tag::Gamma, icc);
        writePng(files[2], s.w, s.h, Tag::Icc, icc);
        writeJpeg(files[3], s.w, s.h, nullptr);
        writeJpeg(files[4], s.w, s.h, &icc);
        std::vector<double> times[5], cpu[5];
        for (int r = 0; r < s.rounds; ++r) // interleaved, so load changes hit every kind alike
            for (int k = 0; k < 5; ++k) {
                times[k].push_back(runOnce(files[k]));
                cpu[k].push_back(g_cpuMs);
            }
        // The untagged medians are the baselines that each tagged kind's extra time is measured
        // from.
        const double png = median(times[0]), jpg = median(times[3]);
        std::printf("%-10s PNG untagged %7.3f ms | gAMA 1.0 %7.3f ms (+%.3f) | Display P3 %7.3f ms (+%.3f)\n",
                    s.name, png, median(times[1]), median(times[1]) - png, median(times[2]),
                    median(times[2]) - png);
        std::printf("%-10s JPEG untagged %6.3f ms | Display P3 %7.3f ms (+%.3f)\n", s.name, jpg,
                    median(times[4]), median(times[4]) - jpg);
        std::printf("%-10s CPU: PNG %.3f | gAMA 1.0 %.3f | P3 %.3f | JPEG %.3f | JPEG P3 %.3f ms\n", s.name,
                    median(cpu[0]), median(cpu[1]), median(cpu[2]), median(cpu[3]), median(cpu[4]));
        for (const std::string& f : files) {
            // Removes the input and the BMP nconvert made from it, the same name with .bmp as the
            // extension.
            std::remove(f.c_str());
            std::remove((f.substr(0, f.rfind('.')) + ".bmp").c_str());
        }
    }
    return 0;
}
