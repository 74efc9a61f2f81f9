#pragma once
// Boots the game in a world: the process-wide settings of a run (data folder, clock, seed,
// language) and the first scene. The game binary and the test harness start the same way.
#include <cstdint>
#include <optional>
#include <string>

namespace eng {
class World;
}

struct BootOptions {
    std::string dataDir;                // empty: the default persistent data folder
    std::optional<std::string> clock;   // "YYYY-MM-DDTHH:MM:SS" local start of the clock
    std::optional<uint64_t> seed;       // the shared random generator's seed
    std::string lang;                   // "zh" or "en"; empty keeps the stored/device language
    std::string scene;                  // a scene to open instead of the entry scene
    std::string variant = "local";      // the start-up variant (StartVariants::Names)
    std::string openId;                 // the host stand-in's player; empty: kDefaultOpenId
    std::string channelStore;           // tessar: the channel's archive folder; empty: beside the data folder
    std::string host;                   // mini-game host played locally: "wechat", "douyin", "kuaishou"
    std::string launchQuery;            // the host's launch query, "k=v&k2=v2"
};

namespace GameBoot {
// The player the host stand-ins log in when no --open-id is given.
constexpr const char* kDefaultOpenId = "tarnwick_tester";
// The game's frame: portrait 9:16, with bars beside or above it in a window of another shape.
constexpr float kFrameAspect = 9.0f / 16.0f;
// False (logged) when an option is unusable; nothing is changed then.
bool Validate(const BootOptions& options, std::string& error);
// Creates the data folder when missing; false with the reason when it is no folder we can save in
// (a file, below a file, not creatable, not writable).
bool PrepareDataDir(const std::string& dir, std::string& error);
// Applies the options, clears temporary files that interrupted saves left in the data folder and
// loads the first scene into `world`.
bool Start(eng::World& world, const BootOptions& options);
// Both records as their compact JSON, one per line: the shared record, then the area's.
std::string DumpState();
// The end of a run however it ends (window closed, frames or casts done, a quit signal): a cast
// still descending is undone, then every record that changed since its last save is written and
// the preference store flushed.
void Shutdown();
// The renderer's picture scale for a screen of this size: the pictures are drawn for a 1440-wide
// screen (twice the 720-wide one they are laid out for), so up to 720x1280 half of them still
// gives every screen pixel at least one picture pixel: 0.5 there, 1 above.
float PictureScaleFor(int width, int height);
}  // namespace GameBoot
