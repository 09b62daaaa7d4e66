/*
 * Helpers for tests that drive the game from outside. RunGame starts the binary through the shell
 * and returns its exit code and both output streams, read back from files in the caller's folder.
 * LoadPng and Compare turn two screenshots into pixel arrays and measure how far apart they are.
 */
#pragma once
// Running the built game binary (path in $TAPFORGE_BIN) and reading its pictures back.

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace apptest {

struct Outcome {
    int rc = -1;
    std::string out, err;
};

inline std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Empty when the variable is unset, so a test should check this before running the game.
inline std::string Bin() {
    const char* bin = std::getenv("TAPFORGE_BIN");
    return bin ? bin : "";
}

// Runs `env` + the binary + `args` through the shell; stdout and stderr are kept apart.
inline Outcome RunGame(const std::string& env, const std::string& args, const std::filesystem::path& tmp) {
    // Runs sharing a folder overwrite each other's output files. The folder must already exist, or
    // the shell cannot create them.
    const auto out = tmp / "stdout.txt";
    const auto err = tmp / "stderr.txt";
    // The binary and the output paths are quoted here, so spaces in them are fine; env and args go
    // in as they are, and the caller quotes their values.
    const std::string cmd =
        env + " '" + Bin() + "' " + args + " >'" + out.string() + "' 2>'" + err.string() + "'";
    Outcome o;
    const int status = std::system(cmd.c_str());
    // The exit code is taken out of the wait status; anything but a normal exit gives -1.
    o.rc = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    o.out = ReadFile(out);
    o.err = ReadFile(err);
    return o;
}

struct Picture {
    int w = 0, h = 0;
    std::vector<std::uint32_t> px; // 0xAARRGGBB
    bool ok() const { return w > 0; }
};

// A file that cannot be loaded or converted gives an empty picture, for which ok() is false.
inline Picture LoadPng(const std::filesystem::path& file) {
    Picture pic;
    SDL_Surface* raw = IMG_Load(file.string().c_str());
    if (!raw) return pic;
    // One fixed 32-bit format lets the loop below copy whole pixels whatever the PNG held.
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(raw);
    if (!s) return pic;
    pic.w = s->w;
    pic.h = s->h;
    pic.px.resize(static_cast<std::size_t>(pic.w * pic.h));
    // Rows are stepped by pitch, not width, because a surface may pad them: a pitch of 16 bytes is
    // 4 pixels even if only 3 are visible.
    for (int y = 0; y < pic.h; ++y)
        for (int x = 0; x < pic.w; ++x)
            pic.px[static_cast<std::size_t>(y * pic.w + x)] = static_cast<const std::uint32_t*>(
                s->pixels)[static_cast<std::size_t>(y * (s->pitch / 4) + x)];
    SDL_FreeSurface(s);
    return pic;
}

struct Difference {
    double meanAbs = 0;  // mean absolute channel difference, 0..255
    double farShare = 0; // share of pixels with a channel off by more than 48
};

// Two pixels where one channel of one pixel differs by 60 give a meanAbs of 60 / 6 = 10 and a
// farShare of 0.5.
inline Difference Compare(const Picture& a, const Picture& b) {
    Difference d;
    // Pictures of different sizes, or empty ones, count as entirely different, so a failed load
    // cannot pass as a match.
    if (a.w != b.w || a.h != b.h || a.px.empty()) return {255, 1};
    double sum = 0;
    std::size_t far = 0;
    for (std::size_t i = 0; i < a.px.size(); ++i) {
        int worst = 0;
        // Blue, green and red; alpha is ignored, hence the 3 channels in the mean.
        for (int shift : {0, 8, 16}) {
            const int ca = static_cast<int>((a.px[i] >> shift) & 0xFF);
            const int cb = static_cast<int>((b.px[i] >> shift) & 0xFF);
            const int diff = ca > cb ? ca - cb : cb - ca;
            sum += diff;
            if (diff > worst) worst = diff;
        }
        if (worst > 48) ++far;
    }
    d.meanAbs = sum / static_cast<double>(a.px.size() * 3);
    d.farShare = static_cast<double>(far) / static_cast<double>(a.px.size());
    return d;
}

} // namespace apptest
