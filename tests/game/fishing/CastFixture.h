#pragma once
// A fishing scene driven through the real game: the harness boots to the sea area's scene (the
// loaders, the tables and the player data are the real ones). When that scene does not carry the
// cast yet, a small scene of the same parts is loaded in its place: camera, rod tip, darkness
// overlay, the population under a fish parent, the fishing loop, the tips and the sounds.
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "harness/GameHarness.h"

class FishingLogic;
class FishManager;
class FishBase;
class Hook;

class CastFixture {
public:
    // Boots into sea area `area` (stored as the last area played before the boot). The rod tip is
    // moved over the middle of the sea, where nothing stops the hook before the sea bed.
    // `dataDir` (empty: a fresh temporary one) is the save folder, for a restart on it later.
    explicit CastFixture(int area = 0, const std::string& dataDir = "");

    GameHarness& game() { return *game_; }
    FishingLogic& logic();
    FishManager& fish();
    Hook* hook();

    // Steps until the population routine has made every record.
    void WaitForPopulation();
    // No hookable object left and nothing to refill, so a test places its own.
    void EmptySea();
    // StartFishing and one frame.
    void Cast();
    // Steps until the cast is over (false when `maxFrames` passed first).
    bool StepUntilIdle(int maxFrames = 3000);
    bool Fishing() const;
    // Ends the descent as a spent line does and waits for the hook to be back.
    void EndCast();
    // Texts of the floating tips shown since the last call (each shown tip once).
    std::vector<std::string> NewTips();

    // A box on the layer "Wall", tagged "Wall", centred at `center` (world units).
    eng::GameObject* AddWall(eng::Vec2 center, eng::Vec2 size);
    // The rod tip's world position.
    eng::Vec2 RodTip();
    // One object of the record `id` placed at `at` (world), standing still.
    FishBase* PlaceFish(int id, eng::Vec2 at);

private:
    std::unique_ptr<GameHarness> game_;
    std::set<uint64_t> seenTips_;
};
