/*
 * Reads cells by index and cuts text into pieces; the number readers go through Text, so a missing
 * column becomes empty text.
 */
#include "data/ConfigRow.h"

#include "base/Common.h"

namespace {
const std::string kEmpty;
}

const std::string& ConfigRow::Text(int i) const {
    if (i < 0 || i >= Size()) return kEmpty;
    return cells_[static_cast<size_t>(i)];
}

int ConfigRow::Int(int i) const {
    return Common::single().StringToInt(Text(i));
}

float ConfigRow::Float(int i) const {
    return Common::single().StringToFloat(Text(i));
}

int ConfigRow::Head(int i) const {
    const std::string& cell = Text(i);
    // Without "_", find gives npos and substr takes the whole cell.
    return Common::single().StringToInt(cell.substr(0, cell.find('_')));
}

std::vector<std::string> ConfigRow::Split(const std::string& text, const std::string& separator) {
    std::vector<std::string> pieces;
    size_t start = 0;
    while (true) {
        size_t at = text.find(separator, start);
        if (at == std::string::npos) {
            // The remainder is pushed even when empty, so "a,,b," gives four pieces and "" gives
            // one.
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, at - start));
        start = at + separator.size();
    }
}
