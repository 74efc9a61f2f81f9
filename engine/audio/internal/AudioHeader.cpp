/*
 * Recognises a sound by its leading tags and works out channels, sample rate and length without
 * decoding samples. WAV input is walked block by block, and its length is data size over byte
 * rate. Ogg input is identified by its first packet, and its length comes from the last usable
 * page position. Each reader checks the remaining size before it reads a field.
 */
#include "engine/audio/internal/AudioHeader.h"

#include <cstring>

namespace eng {
namespace {
// Assembles little-endian values byte by byte, so neither alignment nor the host's byte order
// matters: 0x44 0xAC gives 0xAC44, or 44100.
uint16_t U16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
uint32_t U32(const uint8_t* p) {
    return U16(p) | (static_cast<uint32_t>(U16(p + 2)) << 16);
}
uint64_t U64(const uint8_t* p) {
    return U32(p) | (static_cast<uint64_t>(U32(p + 4)) << 32);
}
bool Tag(const uint8_t* p, const char* tag) {
    return std::memcmp(p, tag, std::strlen(tag)) == 0;
}

std::optional<AudioHeader> ReadWav(const uint8_t* data, size_t size, std::string& error) {
    AudioHeader h;
    bool haveFormat = false, haveData = false;
    uint32_t byteRate = 0, blockAlign = 0;
    uint64_t dataSize = 0;
    // Skips "RIFF", the overall size and "WAVE", 4 bytes each; the overall size is not used.
    size_t pos = 12;
    // The format and data blocks may come in either order, and other blocks are stepped over.
    while (pos + 8 <= size && !(haveFormat && haveData)) {
        const uint8_t* chunk = data + pos;
        uint64_t chunkSize = U32(chunk + 4);
        size_t body = pos + 8;
        uint64_t available = size - body;
        if (Tag(chunk, "fmt ")) {
            if (chunkSize < 16 || available < 16) {
                error = "the format block is too short";
                return std::nullopt;
            }
            h.channels = U16(data + body + 2);
            h.sampleRate = static_cast<int>(U32(data + body + 4));
            byteRate = U32(data + body + 8);
            blockAlign = U16(data + body + 12);
            haveFormat = true;
        } else if (Tag(chunk, "data")) {
            dataSize = chunkSize < available ? chunkSize : available;  // a cut-off file plays what it has
            haveData = true;
        }
        // Nothing can follow a block that runs past the end; stopping here also keeps pos within
        // reach of size.
        if (chunkSize > available) break;
        pos = body + static_cast<size_t>(chunkSize) + (chunkSize & 1);  // blocks are padded to even sizes
    }
    if (!haveFormat || !haveData) {
        error = haveFormat ? "no sample data" : "no format block";
        return std::nullopt;
    }
    if (h.channels <= 0 || h.sampleRate <= 0) {
        error = "no channels or no sample rate";
        return std::nullopt;
    }
    if (byteRate == 0) byteRate = static_cast<uint32_t>(h.sampleRate) * blockAlign;
    if (byteRate == 0) {
        error = "unknown byte rate";
        return std::nullopt;
    }
    h.format = AudioFormat::Wav;
    // For example, 352800 data bytes at 176400 bytes per second last 2 seconds.
    h.seconds = static_cast<double>(dataSize) / byteRate;
    return h;
}

// Granule position of the last page of the stream: samples (at the codec's rate) from the start.
std::optional<uint64_t> LastGranule(const uint8_t* data, size_t size, uint32_t serial) {
    // Searches backwards from the last place a 27-byte page header fits. The index is unsigned, so
    // the loop ends by the break at 0, before the decrement could wrap.
    for (size_t i = size >= 27 ? size - 27 : 0; size >= 27; --i) {
        if (Tag(data + i, "OggS") && U32(data + i + 14) == serial) {
            uint64_t g = U64(data + i + 6);
            // All ones marks a page on which no packet ends, so an earlier page must supply the
            // position.
            if (g != ~uint64_t{0}) return g;
        }
        if (i == 0) break;
    }
    return std::nullopt;
}

std::optional<AudioHeader> ReadOgg(const uint8_t* data, size_t size, std::string& error) {
    if (size < 28) {
        error = "the first page is cut off";
        return std::nullopt;
    }
    // Byte 26 counts the entries of the segment table, which lies between the 27-byte page header
    // and the first packet.
    size_t segments = data[26];
    size_t packet = 27 + segments;
    uint32_t serial = U32(data + 14);
    AudioHeader h;
    uint64_t preSkip = 0;
    int granuleRate = 0;
    if (packet + 16 <= size && data[packet] == 1 && Tag(data + packet + 1, "vorbis")) {
        h.format = AudioFormat::OggVorbis;
        h.channels = data[packet + 11];
        h.sampleRate = static_cast<int>(U32(data + packet + 12));
        granuleRate = h.sampleRate;
    } else if (packet + 16 <= size && Tag(data + packet, "OpusHead")) {
        h.format = AudioFormat::OggOpus;
        h.channels = data[packet + 9];
        preSkip = U16(data + packet + 10);
        h.sampleRate = static_cast<int>(U32(data + packet + 12));
        granuleRate = 48000;  // Opus always counts at 48 kHz
        if (h.sampleRate == 0) h.sampleRate = granuleRate;
    } else {
        error = "not Vorbis or Opus inside the Ogg file";
        return std::nullopt;
    }
    if (h.channels <= 0 || h.sampleRate <= 0) {
        error = "no channels or no sample rate";
        return std::nullopt;
    }
    auto granule = LastGranule(data, size, serial);
    // Opus positions include the pre-skip: (96312 - 312) / 48000 is 2 seconds. With no usable
    // position the length stays 0 and the header is still returned.
    if (granule && *granule > preSkip) h.seconds = static_cast<double>(*granule - preSkip) / granuleRate;
    return h;
}
}  // namespace

std::optional<AudioHeader> ReadAudioHeader(const uint8_t* data, size_t size, std::string& error) {
    if (data && size >= 12 && Tag(data, "RIFF") && Tag(data + 8, "WAVE")) return ReadWav(data, size, error);
    if (data && size >= 4 && Tag(data, "OggS")) return ReadOgg(data, size, error);
    error = "not a WAV or Ogg file";
    return std::nullopt;
}

}  // namespace eng
