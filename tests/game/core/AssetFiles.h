#pragma once
// Small real asset files for tests: PNG pictures and PCM WAV sounds written into a folder tree.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/Files.h"

namespace assetfiles {

inline void MakeParent(const std::string& file) {
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
}

// An opaque white picture of the given size.
inline bool WritePng(const std::string& file, int width, int height) {
    MakeParent(file);
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    SDL_FillRect(s, nullptr, 0xffffffffu);
    bool ok = IMG_SavePNG(s, file.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

// 16-bit mono PCM at 8 kHz with a square tone.
inline bool WriteWav(const std::string& file, float seconds = 0.25f) {
    const uint32_t rate = 8000;
    const uint32_t frames = static_cast<uint32_t>(seconds * rate);
    const uint32_t dataBytes = frames * 2;
    std::string b;
    auto put = [&b](uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) b.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    b += "RIFF";
    put(36 + dataBytes, 4);
    b += "WAVEfmt ";
    put(16, 4);
    put(1, 2);         // PCM
    put(1, 2);         // mono
    put(rate, 4);      // samples per second
    put(rate * 2, 4);  // bytes per second
    put(2, 2);         // block
    put(16, 2);        // bits
    b += "data";
    put(dataBytes, 4);
    for (uint32_t i = 0; i < frames; ++i) put((i / 8) % 2 ? 0x2000 : 0xe000, 2);
    MakeParent(file);
    return eng::Files::WriteAll(file, b);
}

}  // namespace assetfiles
