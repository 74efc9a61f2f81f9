#pragma once
// The shop's view of one gear level. The six gear records implement it.
#include <string>

class IShopViewData {
public:
    virtual ~IShopViewData() = default;

    virtual int Id() const = 0;     // model id
    virtual int Price() const = 0;  // coins to go from this level to the next
    virtual int Level() const = 0;
    // Pips filled within the current model (1..5), or -1 for no progress row.
    virtual int Progress() const = 0;
    virtual bool IsMaxLevel() const = 0;

    // The localised name, and the attribute label: "{localised DescKey}\n{DescValue}", then a
    // line of each further value the level changes (ExtraDesc).
    std::string Name() const;
    std::string AttDesc() const;

    // Localisation key of the name, shop picture path, key of the attribute label and its value text.
    virtual std::string NameKey() const = 0;
    virtual std::string IconPath() const = 0;
    virtual std::string DescKey() const = 0;
    virtual std::string DescValue() const = 0;
    // Further lines for values that change between levels while DescValue stays; empty for none.
    virtual std::string ExtraDesc() const { return ""; }
};
