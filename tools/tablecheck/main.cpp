// tablecheck CSV_DIR [--names FILE]...
// Loads every table of every sea area from CSV_DIR/{def,0,1,...}/NAME.txt with the game's own parser,
// then checks what the parser cannot: level runs, model ids, reachable depths, album stars, names.
// Prints one line per problem and exits with 1 when there is any.
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "data/ConfigTables.h"
#include "engine/core/Log.h"

namespace {

// Collects problems over all sea areas. One ConfigTables is reloaded for each area, so whatever a
// later check needs from an earlier area has to be kept here: reachByArea is filled by CheckGear
// and read by CheckFish, CheckMaps and CheckSkins, which therefore have to run after it.
struct Checker {
    std::string dir;
    std::set<std::string> names;  // localisation keys (key<TAB>texts rows), when names files are given
    bool checkNames = false;
    int problems = 0;
    std::map<int, int> reachByArea;  // deepest point with every gear at its top level

    void Problem(const std::string& where, const std::string& what) {
        std::printf("%s: %s\n", where.c_str(), what.c_str());
        ++problems;
    }

    std::string Read(const std::string& path) const {
        // A file that cannot be opened gives an empty string, not an error here; a complaint about
        // it can only come from the parser or from the checks that follow.
        std::ifstream in(dir + "/" + path.substr(4) + ".txt", std::ios::binary);  // drop "csv/"
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    void Load(ConfigTables& t, int area) {
        // The same tables object serves area after area, so rows and errors of the previous one
        // are dropped first; errors left over would be counted again under the new area.
        t.Clear();
        t.ClearErrors();
        for (const std::string& name : ConfigTables::LoadOrder())
            t.LoadTable(name, Read(ConfigTables::AssetPath(name, area)));
        for (const std::string& e : t.Errors()) Problem(fmt::format("area {0}", area), e);
    }

    void Name(const std::string& where, const std::string& key) {
        if (!checkNames) return;
        std::string k;
        // The key is folded as ReadNames folds the file's keys, without spaces and in lower case,
        // so "Old Rod" finds "oldrod". Change both places together or nothing will match.
        for (char c : key)
            if (c != ' ') k += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (!names.count(k)) Problem(where, fmt::format("localisation key \"{0}\" is in no names file", key));
    }

    // Levels 1..top without gaps, the model id stepping every five levels, prices never falling.
    template <typename Get>
    void Gear(const std::string& where, int top, Get get) {
        if (top < 1) return Problem(where, "no levels");
        int lastPrice = 0;
        for (int level = 1; level <= top; ++level) {
            auto g = get(level);
            // A missing level is skipped without touching lastPrice, so the next level found is
            // compared with the last one that exists.
            if (!g || g->Level() != level) {
                Problem(where, fmt::format("level {0} is missing", level));
                continue;
            }
            // Integer division makes the steps: levels 1 to 5 give model 1, and level 6 gives (6 -
            // 1) / 5 + 1 = 2.
            if (g->Id() != (level - 1) / 5 + 1)
                Problem(where, fmt::format("level {0} has model id {1}, the shop expects {2}", level, g->Id(),
                                           (level - 1) / 5 + 1));
            if (level < top && g->Price() <= 0) Problem(where, fmt::format("level {0} costs nothing", level));
            if (g->Price() < lastPrice)
                Problem(where, fmt::format("level {0} is cheaper than the one before", level));
            lastPrice = g->Price();
            auto previous = level > 1 ? get(level - 1) : nullptr;
            // The name is looked up only where the model id changes or the level before is
            // missing, so one absent key is reported once per model and not for all five levels.
            if (!previous || previous->Id() != g->Id()) Name(where, g->NameKey());
            if (level == 1) Name(where, g->DescKey());
        }
    }

    void CheckGear(const ConfigTables& t, int area) {
        std::string a = fmt::format("area {0} ", area);
        Gear(a + "KnifeConfig", t.MaxKnifeLevel(), [&](int l) { return t.GetKnifeConfigData(l); });
        Gear(a + "RodConfig", t.MaxRodLevel(), [&](int l) { return t.GetRodConfigData(l); });
        Gear(a + "HookConfig", t.MaxHookLevel(), [&](int l) { return t.GetHookConfigData(l); });
        Gear(a + "HookMatConfig", t.MaxHookMatLevel(), [&](int l) { return t.GetHookMatConfigData(l); });
        Gear(a + "SinkerConfig", t.MaxSinkerLevel(), [&](int l) { return t.GetSinkerConfigData(l); });
        Gear(a + "LightConfig", t.MaxLightLevel(), [&](int l) { return t.GetLightConfigData(l); });
        auto rod = t.GetRodConfigData(t.MaxRodLevel());
        auto sinker = t.GetSinkerConfigData(t.MaxSinkerLevel());
        // Reach is the rod's length plus the sinker's depth, both at top level: 30 and 20 give 50.
        // A missing row adds 0, and the entry is written even then, because its presence also
        // tells later checks that the area exists.
        reachByArea[area] = (rod ? rod->length : 0) + (sinker ? sinker->depth : 0);
    }

    void CheckFish(const ConfigTables& t, int area) {
        std::string where = fmt::format("area {0} FishConfig", area);
        // The index operator would add an entry of 0 for an unknown area, which is one more reason
        // CheckGear goes first.
        int reach = reachByArea[area];
        std::set<std::string> icons;
        for (auto& f : t.FishConfigs()) {
            std::string w = fmt::format("{0} id {1}", where, f->id);
            if (f->type < 1 || f->type > 5) Problem(w, fmt::format("unknown kind {0}", f->type));
            // Equal ends count as empty too, so a band needs at least two different depths.
            if (f->minDepth >= f->maxDepth) Problem(w, "empty depth band");
            if (f->maxDepth > reach)
                Problem(w,
                        fmt::format("band ends at {0} m, the best gear reaches {1} m", f->maxDepth, reach));
            if (f->appear < 0 || f->appear > 1) Problem(w, "appear is not a chance between 0 and 1");
            if (f->hp < 1) Problem(w, "no health: the hook could never catch it");
            // Kinds 1 and 2 are the ones that reach the bag and get scraped. They must have
            // scales, and the other kinds must have none.
            bool scraped = f->type == 1 || f->type == 2;
            if (scraped && (f->scaleCount <= 0 || f->scaleDurability <= 0))
                Problem(w, "a bagged fish needs scales and a scale durability");
            if (!scraped && f->scaleCount > 0)
                Problem(w, "never reaches the bag, so its perfect-scrape stars could never be earned");
            if (f->type == 4 && (f->cash < 1 || f->cash > 3))
                Problem(w, "an ingredient's cash must name its counter (1, 2 or 3)");
            if (f->type == 5 && (f->linMin <= 0 || f->linWorth <= 0))
                Problem(w, "a dragon chest pays no scales");
            // Emptiness is tested on its own because all_of is true for an empty string. The
            // unsigned char parameter keeps bytes above 127 valid for isalnum.
            if (f->icon.empty() || !std::all_of(f->icon.begin(), f->icon.end(),
                                                [](unsigned char c) { return std::isalnum(c) || c == '_'; }))
                Problem(w, fmt::format("icon \"{0}\" is not a short ASCII name", f->icon));
            // insert reports false in second when the icon was already there; the set is local, so
            // the same icon may appear again in another area.
            if (!icons.insert(f->icon).second) Problem(w, fmt::format("icon \"{0}\" is used twice", f->icon));
            Name(w, f->name);
        }
    }

    void CheckCustomers(const ConfigTables& t, int area) {
        std::string where = fmt::format("area {0} CustomerConfig", area);
        int sort = 0;
        for (auto& c : t.GetCustomerConfigDataList()) {
            std::string w = fmt::format("{0} sortId {1}", where, c->sortId);
            // The expected id counts rows and doesn't resynchronise after a gap: ids 1, 3, 4
            // report both 3 (expected 2) and 4 (expected 3).
            if (c->sortId != ++sort)
                Problem(w, fmt::format("sort ids must run 1, 2, 3…; expected {0}", sort));
            if (c->degree <= 0) Problem(w, "no hunger");
            if (c->weight <= 0) Problem(w, "weight 0: never chosen");
            if (c->type == 2 && c->endurance <= 0) Problem(w, "a help customer needs barnacle endurance");
            Name(w, c->name);
        }
        if (sort == 0) Problem(where, "no customers");
    }

    // Adds up the stars the album can hold. A fish can count twice, once for being caught and once
    // for a perfect scrape: kind 1 with scales and 3 stars adds 6, while kind 3 without scales
    // adds its stars once. Kinds 2 and 4 add nothing.
    int AlbumStars(const ConfigTables& t) const {
        int total = 0;
        for (auto& f : t.FishConfigs()) {
            if (f->type == 1 || f->type == 3) total += f->star;
            if (f->scaleCount > 0 && f->type != 2 && f->type != 4) total += f->star;
        }
        return total;
    }

    void CheckRewards(const ConfigTables& t, int area) {
        std::string where = fmt::format("area {0} StarRewardConfig", area);
        int total = AlbumStars(t), last = 0;
        for (auto& box : t.StarRewardConfig()) {
            std::string w = fmt::format("{0} id {1}", where, box->id);
            // last starts at 0, so the first box needs a condition of at least 1, and two boxes
            // with equal conditions are reported.
            if (box->condition <= last) Problem(w, "conditions must rise from box to box");
            if (box->condition > total)
                Problem(w, fmt::format("needs {0} stars, the album holds {1}", box->condition, total));
            last = box->condition;
            for (auto& [prop, amount] : box->rewards) {
                if (!t.GetPropConfigData(prop))
                    Problem(w, fmt::format("reward prop {0} has no PropConfig row", prop));
                if (amount <= 0) Problem(w, fmt::format("reward of prop {0} is empty", prop));
            }
        }
        for (auto& p : t.PropConfigs()) Name(fmt::format("area {0} PropConfig id {1}", area, p->id), p->name);
        const IConfig& c = t.gameConfig;
        std::string cfg = fmt::format("area {0} Config", area);
        if (c.lightMeter <= 0) Problem(cfg, "lightMeter must be above 0: the light radius is divided by it");
        if (c.defBait <= 0) Problem(cfg, "defBait 0: no bait on a new day");
    }

    template <typename Skins>
    void CheckSkins(const std::string& table, const Skins& skins, const char* prefix) {
        bool free0 = false;
        for (auto& s : skins) {
            std::string w = fmt::format("{0} id {1}", table, s->id);
            // Every unlockType other than 2, 3 and 4 counts as free here, so a new paid type has
            // to be added to this test.
            free0 = free0 || (s->id == 0 && s->unlockType != 2 && s->unlockType != 3 && s->unlockType != 4);
            if (s->unlockType == 2) {
                // For unlockType 2 the condition is a depth in metres, which must lie within the
                // best reach of the named area.
                auto it = reachByArea.find(s->area);
                if (it == reachByArea.end())
                    Problem(w, fmt::format("area {0} does not exist", s->area));
                else if (s->condition > it->second)
                    Problem(w, fmt::format("{0} m cannot be reached in area {1}", s->condition, s->area));
                // This looks for the literal characters {0}, the place where the depth is filled
                // in. The message below goes out unformatted, so its braces print as written.
                if (s->conditionDesc.find("{0}") == std::string::npos)
                    Problem(w, "the lock hint does not show the depth ({0})");
            }
            // The cast cuts the fraction off: 0.53 stored as a float times 100 is just under 53,
            // so percent is 52 while rounding gives 53, and the row is reported.
            int percent = static_cast<int>(s->buff * 100.0f);
            if (percent != static_cast<int>(std::lround(s->buff * 100.0f)))
                Problem(w, fmt::format("buff {0} becomes {1}% after truncation", s->buff, percent));
            // The key is built from prefix and id, such as "role_0", and not read from the row.
            Name(w, fmt::format("{0}_{1}", prefix, s->id));
        }
        if (!free0) Problem(table, "id 0 (owned by every player) must exist and be free");
    }

    void CheckMaps(const ConfigTables& t) {
        for (auto& [index, m] : t.MapConfigs()) {
            std::string w = fmt::format("MapConfig index {0}", index);
            if (index == 0 && m->lockType != 0) Problem(w, "the first area must be open from the start");
            if (m->lockType == 0) continue;
            auto it = reachByArea.find(m->uniteMap);
            // An area naming itself is refused as well, since it would have to be reached before
            // it is open.
            if (it == reachByArea.end() || m->uniteMap == index)
                Problem(w, fmt::format("unlocking area {0} does not exist", m->uniteMap));
            else if (m->condition > it->second)
                Problem(w, fmt::format("{0} m cannot be reached in area {1}", m->condition, m->uniteMap));
        }
    }

    void Run() {
        ConfigTables t;
        // Area 0 is loaded ahead of the loop because its tables supply the bound; the loop then
        // skips loading it again. MapCount is used as the last index, inclusive, so a value of 2
        // checks areas 0, 1 and 2.
        Load(t, 0);
        int last = t.MapCount();
        if (last < 0) Problem("MapConfig", "no sea areas");
        for (int area = 0; area <= last; ++area) {
            if (area > 0) Load(t, area);
            CheckGear(t, area);
            CheckFish(t, area);
            CheckCustomers(t, area);
            CheckRewards(t, area);
        }
        // These wait until the loop is done because an area or skin may depend on the reach of any
        // area, including a later one. They read the tables as the last area left them.
        CheckMaps(t);
        CheckSkins("RoleConfig", t.RoleConfigs(), "role");
        CheckSkins("ShipConfig", t.ShipConfigs(), "ship");
    }
};

// Adds one file's keys to the set, so several files merge and duplicates do no harm. False means
// only that the file could not be opened.
bool ReadNames(const std::string& path, std::set<std::string>& names) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::string line;
    while (std::getline(in, line)) {
        // The file is opened in binary, so a Windows line end leaves a '\r' that would otherwise
        // stick to a key on a line without a tab.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        std::string key;
        // Without a tab, find returns npos and substr takes the whole line as the key.
        for (char c : line.substr(0, line.find('\t')))
            if (c != ' ') key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        names.insert(key);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Checker c;
    // The first argument not taken as an option is the folder. Exit code 2 stands for bad usage or
    // an unreadable names file, apart from 1 for problems in the tables.
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--names" && i + 1 < argc) {
            c.checkNames = true;
            if (!ReadNames(argv[++i], c.names)) {
                std::fprintf(stderr, "tablecheck: cannot read %s\n", argv[i]);
                return 2;
            }
        } else if (c.dir.empty()) {
            c.dir = a;
        }
    }
    if (c.dir.empty()) {
        std::fprintf(stderr, "usage: tablecheck CSV_DIR [--names FILE]...\n");
        return 2;
    }
    eng::Log::SetConsole(false);  // parse errors are printed as problems below
    c.Run();
    std::printf("%s\n", c.problems ? fmt::format("{0} problem(s)", c.problems).c_str() : "tables OK");
    return c.problems ? 1 : 0;
}
