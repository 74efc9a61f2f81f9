/*
 * Turns float samples into a mono 16-bit WAV file. WriteWav computes the data size first, because
 * the header written ahead of the samples needs it, then converts the samples in memory and writes
 * them as one block. Put32 and Put16 emit the lowest byte first, as RIFF demands, whatever the
 * byte order of the machine.
 */
#include "Wav.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace cg {

namespace {

void Put32(std::ofstream& out, uint32_t v) {
    char b[4] = {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                 static_cast<char>(v >> 24)};
    out.write(b, 4);
}

void Put16(std::ofstream& out, uint16_t v) {
    char b[2] = {static_cast<char>(v), static_cast<char>(v >> 8)};
    out.write(b, 2);
}

}  // namespace

bool WriteWav(const std::filesystem::path& file, const std::vector<float>& samples, std::string& error) {
    std::error_code ec;
    // The result is not looked at, since a missing folder makes the open below fail and is
    // reported there.
    std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) {
        error = "cannot open " + file.string() + " for writing";
        return false;
    }
    uint32_t bytes = static_cast<uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    // Counts what follows this field: 4 for WAVE, 24 for the format chunk, 8 for the data chunk's
    // head, then the samples.
    Put32(out, 36 + bytes);
    out.write("WAVEfmt ", 8);
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 1);  // mono
    Put32(out, kSampleRate);
    Put32(out, kSampleRate * 2);
    Put16(out, 2);
    Put16(out, 16);
    out.write("data", 4);
    Put32(out, bytes);
    std::vector<char> pcm(bytes);
    for (size_t i = 0; i < samples.size(); ++i) {
        float s = std::clamp(samples[i], -1.0f, 1.0f);
        // Scaling by 32767 keeps both ends in range: 1 gives 32767 and -1 gives -32767.
        auto v = static_cast<int16_t>(std::lround(s * 32767.0f));
        pcm[2 * i] = static_cast<char>(v & 0xff);
        pcm[2 * i + 1] = static_cast<char>((v >> 8) & 0xff);
    }
    out.write(pcm.data(), static_cast<std::streamsize>(pcm.size()));
    if (!out) {
        error = "failed writing " + file.string();
        return false;
    }
    return true;
}

}  // namespace cg
