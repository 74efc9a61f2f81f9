/*
 * Owns the process-wide sound device and the log of recent plays. Init picks a backend and falls
 * back to the null one when sound cannot be opened; Backend() creates a null one if none exists
 * yet. Static destruction order is the delicate part: clips may die after the device, so the
 * functions in detail that reach the device check g_deviceGone first.
 */
#include "engine/audio/Audio.h"

#ifndef __EMSCRIPTEN__
#include <SDL.h>
#endif

#include <atomic>
#include <cstring>
#include <deque>

#include "engine/audio/internal/AudioBackend.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace eng {
namespace {
constexpr size_t kPlayedLogLimit = 4096;

bool g_deviceGone = false;  // set when the device went away at exit

struct Device {
    ~Device() {
        // The flag outlives this object because a plain bool has no destructor, so late callers
        // can still read it.
        backend.reset();
        g_deviceGone = true;
    }
    std::unique_ptr<detail::AudioBackend> backend;
    Audio::Backend kind = Audio::Backend::Null;
    std::deque<Audio::PlayedSound> played;
};

std::atomic<uint64_t> g_nextVoice{1};

// The sound device is one per process, like the hardware behind it.
Device& TheDevice() {
    static Device d;
    return d;
}

bool HeadlessAudio() {
#ifdef __EMSCRIPTEN__
    return false;  // a page always has its browser's sound
#else
    const char* driver = SDL_getenv("SDL_AUDIODRIVER");
    return driver && std::strcmp(driver, "dummy") == 0;
#endif
}
}  // namespace

namespace detail {
VoiceId NextVoiceId() {
    return g_nextVoice++;
}

AudioBackend& Backend() {
    // The silent backend is released from its unique_ptr and so never destroyed, which keeps it
    // usable however late the call comes.
    if (g_deviceGone) {
        // Sounds and clips outliving the device at exit talk to a silent one.
        static AudioBackend* silent = MakeNullBackend().release();
        return *silent;
    }
    Device& d = TheDevice();
    if (!d.backend) {
        d.backend = MakeNullBackend();
        d.kind = Audio::Backend::Null;
    }
    return *d.backend;
}

void RecordPlay(const AudioClip& clip, float volume, bool muted, bool loop, bool oneShot) {
    if (g_deviceGone) return;
    Device& d = TheDevice();
    double now = World::HasCurrent() ? World::Current().time().unscaledTime : 0.0;
    d.played.push_back({clip.name(), volume, muted, loop, oneShot, now});
    // The log holds at most kPlayedLogLimit entries: play 4097 pushes out the first.
    if (d.played.size() > kPlayedLogLimit) d.played.pop_front();
}

void ClipGone(uint64_t clipId) {
    // Looks at the backend directly instead of calling Backend(), so a dying clip does not create
    // a device just to be forgotten by it.
    if (!g_deviceGone && TheDevice().backend) TheDevice().backend->ClipGone(clipId);
}
}  // namespace detail

namespace Audio {

void Init(Backend backend) {
    Device& d = TheDevice();
    // The old backend must go before a new one opens: the SDL one halts all mixer channels and
    // closes the mixer in its destructor, which would hit its successor.
    d.backend.reset();
    if (backend == Backend::Auto) backend = HeadlessAudio() ? Backend::Null : Backend::Sdl;
    if (backend == Backend::Sdl) {
        std::string error;
#ifdef __EMSCRIPTEN__
        d.backend = detail::MakeWebBackend(error);
#else
        d.backend = detail::MakeSdlBackend(error);
#endif
        if (d.backend) {
            // The web backend is reported as Sdl too, so Current() tells sound from silence rather
            // than which library plays.
            d.kind = Backend::Sdl;
            Log::Infof("audio: playing through {}", d.backend->name());
            return;
        }
        Log::Warningf("audio: cannot open the sound device ({}); sounds are recorded but not heard", error);
    }
    d.backend = detail::MakeNullBackend();
    d.kind = Backend::Null;
}

void Shutdown() {
    Device& d = TheDevice();
    d.backend.reset();
    d.kind = Backend::Null;
}

Backend Current() {
    // Called for its side effect: it makes the null device if there is none, so the kind returned
    // describes a real backend.
    detail::Backend();
    return TheDevice().kind;
}

std::vector<PlayedSound> PlayedLog() {
    auto& p = TheDevice().played;
    return {p.begin(), p.end()};
}

void ClearPlayedLog() {
    TheDevice().played.clear();
}

}  // namespace Audio
}  // namespace eng
