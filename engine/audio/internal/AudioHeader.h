#pragma once
// What a sound file holds, read from its header without decoding it: WAV (RIFF) and Ogg (Vorbis
// or Opus). Outside input: any byte string gives a header or a reason, never a crash.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

namespace eng {

enum class AudioFormat { Wav, OggVorbis, OggOpus };

struct AudioHeader {
    AudioFormat format = AudioFormat::Wav;
    int channels = 0;
    int sampleRate = 0;  // Hz of the stored samples
    double seconds = 0;  // play length of one pass
};

// nullopt with `error` set when the bytes are not a sound file we can play.
std::optional<AudioHeader> ReadAudioHeader(const uint8_t* data, size_t size, std::string& error);

}  // namespace eng
