#pragma once
// The player roles, ids 0 … kRoleCount − 1: full figures "Image/role/role_{n}" (skin screen) and
// "Image/scene/player_{n}" (on the boat), and round avatars "Image/head/head_{n}".
#include "Catalog.h"

namespace cg {

constexpr int kRoleCount = 7;

void AddPeoplePictures(Catalog& catalog);

}  // namespace cg
