#pragma once
// 16-bit mono PCM WAV at 44.1 kHz.
#include <filesystem>
#include <string>
#include <vector>

namespace cg {

constexpr int kSampleRate = 44100;

// Samples are clipped to -1..1. False with `error` set when the file cannot be written.
bool WriteWav(const std::filesystem::path& file, const std::vector<float>& samples, std::string& error);

}  // namespace cg
