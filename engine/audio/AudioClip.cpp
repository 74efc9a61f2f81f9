#include "engine/audio/AudioClip.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "engine/audio/internal/AudioBackend.h"
#include "engine/core/Log.h"

namespace eng {
namespace {
constexpr uintmax_t kMaxClipBytes = 256u << 20;  // far above any sound of the game

std::atomic<uint64_t> g_nextClipId{1};
}  // namespace

AudioClip::AudioClip(std::vector<uint8_t> bytes, std::string name, AudioHeader header)
    : bytes_(std::move(bytes)), name_(std::move(name)), header_(header), id_(g_nextClipId++) {}

AudioClip::~AudioClip() {
    detail::ClipGone(id_);
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path) {
    std::error_code ec;
    uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) {
        Log::Errorf("audio: cannot read '{}': {}", path, ec.message());
        return nullptr;
    }
    if (size > kMaxClipBytes) {
        Log::Errorf("audio: '{}' is too large for a sound ({} bytes)", path, size);
        return nullptr;
    }
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes(static_cast<size_t>(size));
    if (!in || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
        Log::Errorf("audio: cannot read '{}'", path);
        return nullptr;
    }
    return FromBytes(std::move(bytes), std::filesystem::path(path).stem().string());
}

std::shared_ptr<AudioClip> AudioClip::FromBytes(std::vector<uint8_t> bytes, std::string name) {
    std::string error;
    auto header = ReadAudioHeader(bytes.data(), bytes.size(), error);
    if (!header) {
        Log::Errorf("audio: '{}' cannot be played: {}", name, error);
        return nullptr;
    }
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(bytes), std::move(name), *header));
}

}  // namespace eng
