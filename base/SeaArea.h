#pragma once
// The sea area in play, as plain state below the player data (which keeps one record per area).
// AreaManager, which enters an area's scene, reads and sets this same value.
struct SeaArea {
    static inline int current = 0;
};
