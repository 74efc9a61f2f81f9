/*
 * Turns the text of a fish table into rows, or makes up rows for an area that has no table.
 * ParseFishTable cuts the text into lines and cells, asks FindColumns once where the wanted cells
 * are, then reads the lines through Cell, Head and the number rules. Cells are views into the
 * caller's text, so it must stay alive during the parse; the icon is copied into its row.
 * Unreadable numbers become 0 and odd rows become warnings, so parsing goes on to the last line.
 */
#include "FishTable.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <map>

namespace cg {

namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// Without an underscore, find gives npos and the whole cell comes back; "3_label" gives "3".
std::string_view Head(std::string_view cell) {
    return cell.substr(0, cell.find('_'));
}

// Empty parts are kept so that cell positions stay true: "a,,b" gives three parts and an empty
// text gives one empty part. `sep` must not be empty, or start would stop advancing.
std::vector<std::string_view> Split(std::string_view text, std::string_view sep) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        size_t at = text.find(sep, start);
        if (at == std::string_view::npos) {
            parts.push_back(text.substr(start));
            return parts;
        }
        parts.push_back(text.substr(start, at - start));
        start = at + sep.size();
    }
}

std::string Lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

struct Columns {
    size_t id = 0, type = 1, rarity = 3, star = 4, size = 8, icon = 9;
};

Columns FindColumns(std::string_view header) {
    std::map<std::string, size_t> named;
    auto cells = Split(header, ",");
    // emplace keeps the first of two equal names.
    for (size_t i = 0; i < cells.size(); ++i) named.emplace(Lower(Trim(cells[i])), i);
    Columns c;
    if (!named.count("icon") || !named.count("id")) return c;  // unnamed header: usual cells
    // A name absent from the header leaves its field at the usual cell.
    auto pick = [&](const char* name, size_t& field) {
        if (auto it = named.find(name); it != named.end()) field = it->second;
    };
    pick("id", c.id);
    pick("type", c.type);
    pick("rarity", c.rarity);
    pick("star", c.star);
    pick("size", c.size);
    pick("icon", c.icon);
    return c;
}

// A short row yields empty cells, which the number rules turn into 0.
std::string_view Cell(const std::vector<std::string_view>& cells, size_t i) {
    return i < cells.size() ? cells[i] : std::string_view{};
}

}  // namespace

double TableFloat(std::string_view cell) {
    cell = Trim(cell);
    if (cell.empty()) return 0;
    double v = 0;
    auto [end, ec] = std::from_chars(cell.data(), cell.data() + cell.size(), v);
    // The whole cell must be one finite number: "12kg", "inf" and out-of-range values give 0.
    if (ec != std::errc() || end != cell.data() + cell.size() || !std::isfinite(v)) return 0;
    return v;
}

int TableInt(std::string_view cell) {
    double v = TableFloat(cell);
    // Checked before the cast, since casting an out-of-range double is undefined. "3.0" gives 3;
    // "2.5" and "2147483648" give 0.
    if (v != std::floor(v) || v < -2147483648.0 || v > 2147483647.0) return 0;
    return static_cast<int>(v);
}

bool IsSafeFileName(std::string_view name) {
    if (name.empty() || name == "." || name == ".." || name.size() > 128) return false;
    // Works on bytes, so the bytes of UTF-8 letters (0x80 and up) pass, and the limit of 128
    // counts bytes, not characters.
    return std::none_of(name.begin(), name.end(), [](unsigned char c) {
        return c < 0x20 || c == 0x7f || c == '/' || c == '\\' || c == ':' || c == '*' || c == '?' ||
               c == '"' || c == '<' || c == '>' || c == '|';
    });
}

FishTable ParseFishTable(std::string_view text, const std::string& source) {
    FishTable table;
    // A UTF-8 byte order mark would otherwise stick to the first header name and hide that column.
    if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    auto lines = Split(text, "\r\n");
    if (lines.size() == 1 && text.find('\n') != std::string_view::npos) {
        // The game reads such a file as a header alone; the art is still made, with a warning.
        table.warnings.push_back(source + ": lines end in LF, not CRLF; the game will see no rows");
        lines = Split(text, "\n");
    }
    if (lines.empty()) return table;
    Columns col = FindColumns(lines[0]);
    for (size_t n = 1; n < lines.size(); ++n) {
        std::string_view line = lines[n];
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty()) continue;
        auto cells = Split(line, ",");
        if (Cell(cells, col.id).empty()) continue;
        FishRow row;
        row.id = TableInt(Cell(cells, col.id));
        row.type = TableInt(Head(Cell(cells, col.type)));
        row.rarity = TableInt(Head(Cell(cells, col.rarity)));
        row.star = TableInt(Cell(cells, col.star));
        row.size = TableFloat(Cell(cells, col.size));
        row.icon = std::string(Cell(cells, col.icon));
        std::string where = source + " line " + std::to_string(n + 1);
        if (!IsSafeFileName(row.icon)) {
            table.warnings.push_back(where + ": icon \"" + row.icon + "\" is not a plain file name; skipped");
            continue;
        }
        if (row.type < kFish || row.type > kDragonScaleChest) {
            table.warnings.push_back(where + ": unknown type " + std::to_string(row.type) +
                                     "; drawn as a fish");
        }
        table.rows.push_back(row);
    }
    return table;
}

namespace {

const char* const kDebris[] = {"can", "boot", "bottle", "tyre", "bag", "bone"};
const char* const kIngredients[] = {"rope", "leaf", "rice"};

}  // namespace

std::vector<FishRow> FallbackFish(int area) {
    std::vector<FishRow> rows;
    // Area 0 starts at 10001 and area 1 at 11001; `next` then runs on through all the groups, so
    // ids stay unique within an area.
    int base = 10000 + 1000 * area + 1;
    static const int kStars[] = {1, 1, 1, 2, 2, 2, 3, 3, 4, 4, 5, 5};
    int next = base;
    for (int star : kStars) {
        rows.push_back({next, kFish, star, star, 1.0, std::to_string(next)});
        ++next;
    }
    if (area == 0) {
        for (int i = 0; i < 3; ++i, ++next)
            rows.push_back({next, kActivityFish, 3, 3, 1.0, std::to_string(next)});
    }
    int debris = area == 0 ? 6 : 4;
    // Each area starts one name further on: area 2 gets bottle, tyre, bag, bone.
    for (int i = 0; i < debris; ++i, ++next)
        rows.push_back({next, kSeaFood, 1, 1, 1.0, kDebris[(i + area) % 6]});
    if (area == 0) {
        for (const char* name : kIngredients) rows.push_back({next++, kActivityItem, 1, 1, 1.0, name});
    }
    rows.push_back({next, kDragonScaleChest, 4, 4, 1.0, "DragonScaleChest"});
    return rows;
}

}  // namespace cg
