/*
 * Creates sound clips from files or bytes, keeping the encoded data for the backends to decode. A
 * clip is either complete at once, through Load or FromBytes, or made by LoadPending from a known
 * header and filled in by FilesArrived when its file is there. Each clip has an id under which
 * backends cache their data, and tells them when it dies.
 */
#include "engine/audio/AudioClip.h"

#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/audio/internal/AudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/Pending.h"

namespace eng {
namespace {
constexpr uintmax_t kMaxClipBytes = 256u << 20;  // far above any sound of the game

std::atomic<uint64_t> g_nextClipId{1};
// Sounds waiting for their files (main thread only).
std::vector<std::weak_ptr<AudioClip>> g_pending;

bool ReadWhole(const std::string& path, std::vector<uint8_t>& bytes) {
    std::error_code ec;
    // Asks for the size first, so an oversized file is refused before memory is allocated for it.
    // The error_code form reports a missing file without throwing.
    uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) {
        Log::Errorf("audio: cannot read '{}': {}", path, ec.message());
        return false;
    }
    if (size > kMaxClipBytes) {
        Log::Errorf("audio: '{}' is too large for a sound ({} bytes)", path, size);
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    bytes.resize(static_cast<size_t>(size));
    if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
        Log::Errorf("audio: cannot read '{}'", path);
        return false;
    }
    return true;
}
}  // namespace

AudioClip::AudioClip(std::vector<uint8_t> bytes, std::string name, AudioHeader header)
    : bytes_(std::move(bytes)), name_(std::move(name)), header_(header), id_(g_nextClipId++) {}

AudioClip::~AudioClip() {
    // The destructor body runs before members are destroyed, so a backend can free music still
    // streaming from bytes_ while those bytes exist.
    detail::ClipGone(id_);
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path) {
    std::vector<uint8_t> bytes;
    if (!ReadWhole(path, bytes)) return nullptr;
    return FromBytes(std::move(bytes), std::filesystem::path(path).stem().string());
}

std::shared_ptr<AudioClip> AudioClip::FromBytes(std::vector<uint8_t> bytes, std::string name) {
    std::string error;
    // The header is read before the clip is made, so bytes it rejects never become a clip.
    auto header = ReadAudioHeader(bytes.data(), bytes.size(), error);
    if (!header) {
        Log::Errorf("audio: '{}' cannot be played: {}", name, error);
        return nullptr;
    }
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(bytes), std::move(name), *header));
}

std::shared_ptr<AudioClip> AudioClip::LoadPending(const std::string& path, AudioHeader header) {
    std::shared_ptr<AudioClip> clip(
        new AudioClip({}, std::filesystem::path(path).stem().string(), header));
    clip->pendingPath_ = path;
    // The list holds weak pointers, so waiting for a file does not keep a clip alive that everyone
    // else has dropped.
    g_pending.push_back(clip);
    return clip;
}

int AudioClip::FilesArrived() {
    // The first function names the file a clip waits for; the second loads it and returns false if
    // the clip stays silent.
    return TakeArrived(g_pending, [](const AudioClip& clip) { return clip.pendingPath_; }, [](AudioClip& clip) {
        const std::string path = std::move(clip.pendingPath_);
        // A moved-from string has no guaranteed value, so it is cleared explicitly. This happens
        // before reading, so a failed clip has no pending path either.
        clip.pendingPath_.clear();
        std::vector<uint8_t> bytes;
        if (!ReadWhole(path, bytes)) return false;
        std::string error;
        auto header = ReadAudioHeader(bytes.data(), bytes.size(), error);
        if (!header) {
            Log::Errorf("audio: '{}' cannot be played: {}", path, error);
            return false;
        }
        // Lengths drive timings already taken from the manifest: a file that disagrees stays silent.
        if (header->format != clip.header_.format || header->channels != clip.header_.channels ||
            header->sampleRate != clip.header_.sampleRate || std::abs(header->seconds - clip.header_.seconds) > 0.01) {
            // Lengths may differ by up to 0.01 s: against a manifest's 2.00 s, a file of 2.005 s
            // is accepted and one of 2.02 s refused.
            Log::Errorf("audio: '{}' is not the sound its manifest describes; left silent", path);
            return false;
        }
        // Fills in the existing object, so everyone already holding the clip gets the sound;
        // header_ keeps the manifest's values.
        clip.bytes_ = std::move(bytes);
        return true;
    });
}

}  // namespace eng
