#pragma once
// One player ship skin (table "ShipConfig", shared by all areas).
#include <string>

#include "data/SkinConfig.h"

class IShipConfig : public SkinConfig {
public:
    static IShipConfig FromRow(const ConfigRow& row);

    // Localisation key of the name, "ship_{id}", and the localised name.
    std::string NameKey() const;
    std::string Name() const;
};
