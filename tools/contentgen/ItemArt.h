#pragma once
// Catches that are not fish (sea debris, festival ingredients, dragon chests) and the props drawn
// like them: coins, bait, meat and the thrown food.
#include <string>

#include "Catalog.h"
#include "FishTable.h"

namespace cg {

// `index` is the row's place among the area's rows of the same type; it picks the kind of
// rubbish or ingredient when the icon name does not say (can, boot, bottle, tyre, bag, bone;
// rope, leaf, rice).
void AddItemPicture(Catalog& catalog, const std::string& path, const FishRow& row, int area, int index);

// "Image/prop/money", "Image/prop/bait", "Image/prop/meat" and "Image/scene/food_1".."food_5".
void AddPropPictures(Catalog& catalog);

}  // namespace cg
