#pragma once
// The customers who buy meat, six friendly characters per sea area:
// "Image/customer/{area}/customer_{k}", k = 1..6.
#include "Catalog.h"

namespace cg {

constexpr int kCustomersPerArea = 6;

void AddCustomerPictures(Catalog& catalog);

}  // namespace cg
