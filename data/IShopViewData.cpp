#include "data/IShopViewData.h"

#include <fmt/format.h>

#include "core/LocalInit.h"

std::string IShopViewData::Name() const {
    return LocalInit::Get(NameKey());
}

std::string IShopViewData::AttDesc() const {
    return fmt::format("{0}\n{1}", LocalInit::Get(DescKey()), DescValue());
}
