#pragma once
// The customer models "prefab/customer/{area}/{id}" of every sea area, the thrown food
// "prefab/other/food_1" … "food_5" and the flying coin, built from the generated pictures.
#include <string>

namespace CustomerTemplates {

// Template path of the coin that flies from a paying customer.
inline constexpr const char* kCoinPath = "prefab/other/money";

// The picture of customer `id` of `area`: "Image/customer/{area}/{name}" with the record's name
// key, drawn as what the name says (the area's first customer when the table has no such id).
std::string PicturePath(int area, int id);

// Registers every template (again replaces the earlier ones).
void RegisterAll();

}  // namespace CustomerTemplates
