#pragma once
// One player role skin (table "RoleConfig", shared by all areas).
#include <string>

#include "data/SkinConfig.h"

class IRoleConfig : public SkinConfig {
public:
    static IRoleConfig FromRow(const ConfigRow& row);

    // Localisation key of the name, "role_{id}", and the localised name.
    std::string NameKey() const;
    std::string Name() const;
    // Picture of the head: "Image/head/head_{id}".
    std::string HeadPath() const;
};
