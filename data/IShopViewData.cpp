/*
 * Composes the shop texts from the virtual keys and values of a gear record, localising only the
 * keys.
 */
#include "data/IShopViewData.h"

#include <fmt/format.h>

#include "base/LocalInit.h"

std::string IShopViewData::Name() const {
    return LocalInit::Get(NameKey());
}

std::string IShopViewData::AttDesc() const {
    std::string text = fmt::format("{0}\n{1}", LocalInit::Get(DescKey()), DescValue());
    if (std::string extra = ExtraDesc(); !extra.empty()) text += "\n" + extra;
    return text;
}
