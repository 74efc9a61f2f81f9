#pragma once
// A sound: the bytes of a WAV or Ogg file and what its header says. The playing device decodes it
// on first play and frees that when the clip goes. Clips are shared: sources hold shared_ptrs.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/internal/AudioHeader.h"

namespace eng {

class AudioClip {
public:
    // null (and an error line) when the file is missing or not a sound we can play.
    static std::shared_ptr<AudioClip> Load(const std::string& path);
    // `name` is how the clip is known (logs, the played-sounds record).
    static std::shared_ptr<AudioClip> FromBytes(std::vector<uint8_t> bytes, std::string name);
    // A sound whose file has not arrived yet (the browser build's later package), with the header
    // its manifest gives: silent (no bytes) until FilesArrived() reads the file.
    static std::shared_ptr<AudioClip> LoadPending(const std::string& path, AudioHeader header);
    // Pending sounds whose files are there now take their bytes (a file whose header differs from
    // the manifest's stays silent, logged). Returns how many arrived.
    static int FilesArrived();

    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // The file name without folder and extension.
    const std::string& name() const { return name_; }
    float length() const { return static_cast<float>(header_.seconds); }  // seconds
    int channels() const { return header_.channels; }
    int frequency() const { return header_.sampleRate; }
    AudioFormat format() const { return header_.format; }
    const std::vector<uint8_t>& bytes() const { return bytes_; }
    // Waiting for its file: playing it plays nothing yet.
    bool pending() const { return !pendingPath_.empty(); }
    // Unique for the life of the process; devices key their decoded copies by it.
    uint64_t id() const { return id_; }

private:
    AudioClip(std::vector<uint8_t> bytes, std::string name, AudioHeader header);

    std::vector<uint8_t> bytes_;
    std::string name_;
    AudioHeader header_;
    uint64_t id_;
    std::string pendingPath_;
};

}  // namespace eng
