#pragma once
// A word card on offer for the Dragon Boat activity fish, with its weight in the draw.
struct ActivityCollectionItem {
    int id = 0;
    int weight = 0;
};
