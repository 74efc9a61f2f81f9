/*
 * Counts the entries that still refer to an object; empty ones keep their slot in the list.
 */
#include "fishing/FishList.h"

#include "fishing/FishBase.h"

int FishList::AliveCount() const {
    int n = 0;
    for (auto& f : fishs)
        if (f) ++n;
    return n;
}
