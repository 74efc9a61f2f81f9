/*
 * Fills a panel with entries for other games and brings them in one after another. Show starts the
 * DownLoad coroutine, which gets the list from the channel or over the web if there is none yet,
 * builds the entries if there are none, and restarts the entry animation. Icons load separately
 * and appear as they arrive. A game's index in `gameCfg.games` links its button and icon to it, so
 * the list must keep its order while entries exist. Icon and advert callbacks can outlast the
 * panel and test a Ref to it first.
 */
#include "fishing/MoreGamePanel.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "data/BuildSettings.h"
#include "data/DataCenter.h"
#include "data/JsonFields.h"
#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/core/Templates.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "sdk/ads/AdsBridge.h"

namespace {
// Makes ids comparable whatever their case or outer blanks: " Ab1 " and "ab1" both give "ab1". The
// lambdas take unsigned char because isspace and tolower are undefined for negative char values.
std::string Key(std::string id) {
    auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    id.erase(id.begin(), std::find_if_not(id.begin(), id.end(), blank));
    id.erase(std::find_if_not(id.rbegin(), id.rend(), blank).base(), id.end());
    std::transform(id.begin(), id.end(), id.begin(), [](unsigned char c) { return std::tolower(c); });
    return id;
}

// Walks down one child name per path segment and returns null as soon as one is not found. For
// "Anim/Name" the first round takes 0 to 4, "Anim"; the second starts at 5, finds no slash and is
// cut to the length 9, "Name"; `start` is then 10 and the loop ends. Among children of the same
// name the last one wins.
eng::GameObject* Part(eng::GameObject* root, const std::string& path) {
    eng::GameObject* at = root;
    size_t start = 0;
    while (at && start <= path.size()) {
        size_t end = std::min(path.find('/', start), path.size());
        std::string name = path.substr(start, end - start);
        eng::GameObject* next = nullptr;
        for (auto& child : at->children())
            if (child->name() == name) next = child.get();
        at = next;
        start = end + 1;
    }
    return at;
}

void SetAlpha(eng::GameObject* icon, float a) {
    if (auto* img = icon ? icon->GetComponent<eng::Image>() : nullptr) img->color.a = a;
}
}  // namespace

void MoreGamePanel::Awake() { RegisterInstance(); }

void MoreGamePanel::Start() {
    for (auto* go : {item1.Get(), item2.Get(), panel.Get()})
        if (go) go->SetActive(false);
}

void MoreGamePanel::OnDestroy() {
    for (eng::WebTransferId id : transfers_) eng::WebClient::Shared().Cancel(id);
    transfers_.clear();
    UnregisterInstance();
}

void MoreGamePanel::Show() {
    if (portrait) portrait->SetActive(isPortrait);
    if (landscape) landscape->SetActive(!isPortrait);
    if (panel) {
        panel->transform().SetAsLastSibling();
        panel->SetActive(true);
    }
    // While a run is waiting for its answer, another Show only brings the panel back to the front;
    // a second run would request the list again.
    if (!downloading_) StartCoroutine(DownLoad());
}

void MoreGamePanel::Hide() {
    if (panel) panel->SetActive(false);
}

eng::Routine MoreGamePanel::DownLoad() {
    downloading_ = true;
    // The channel build's list comes from the channel manager, not from an address.
    const bool fromChannel = url.empty() && channelGameList;
    if (gameCfg.games.empty() && fromChannel) LoadTessarGameConfig();
    if (gameCfg.games.empty() && !fromChannel) {
        for (auto* l : {loading1.Get(), loading2.Get()})
            if (l) l->SetActive(true);
        // Shared with the callback, so the slot it writes to stays valid even if this coroutine is
        // gone when the answer comes.
        auto answer = std::make_shared<std::optional<eng::WebResponse>>();
        eng::WebRequest req;
        req.url = url;
        req.maxBytes = static_cast<size_t>(
            BuildSettings::Number("httpMaxBytes", static_cast<int64_t>(eng::WebRequest::kDefaultMaxBytes)));
        req.onDone = [answer](const eng::WebResponse& r) { *answer = r; };
        transfers_.push_back(eng::WebClient::Shared().Start(std::move(req)));
        while (!answer->has_value()) co_await eng::NextFrame{};
        const eng::WebResponse& r = **answer;
        // After a failed request or an unreadable body the list stays empty and no entries are
        // built, so the next Show tries again.
        if (!r.ok()) {
            eng::Log::Error("配置获取失败：" + r.error);
        } else if (auto parsed = Games::Parse(r.body)) {
            gameCfg = std::move(*parsed);
            ApplyHideList();
        } else {
            eng::Log::Error("配置文件内容为空或json格式不正确");
        }
    }
    for (auto* l : {loading1.Get(), loading2.Get()})
        if (l) l->SetActive(false);
    // Later runs keep the existing entries and only replay their animation.
    if (clones.empty()) MakeEntries();
    RestartAnim();
    co_await eng::NextFrame{};
    downloading_ = false;
}

void MoreGamePanel::ApplyHideList() {
    for (GameItem& g : gameCfg.games)
        for (const std::string& hidden : hideAppIDs)
            if (Key(g.gameId) == Key(hidden)) g.show = false;
}

void MoreGamePanel::MakeEntries() {
    eng::GameObject* item = isPortrait ? item1.Get() : item2.Get();
    const eng::Template* t = eng::Templates::Find(isPortrait ? item1Prefab : item2Prefab);
    if (!item || !t) {
        eng::Log::Error("MoreGamePanel: entry template missing");
        return;
    }
    for (size_t i = 0; i < gameCfg.games.size(); ++i) {
        GameItem& game = gameCfg.games[i];
        // Hidden games are skipped but keep their index. With game 1 of 0, 1, 2 hidden, `clones`
        // holds games 0 and 2 at positions 0 and 1, which is why button and icon are given `i` and
        // not a position in `clones`.
        if (!game.show) continue;
        eng::GameObject* entry = eng::Instantiate(*t, item->parent());
        entry->SetActive(true);
        if (auto* name = Part(entry, "Anim/Name"); name && name->GetComponent<eng::Text>())
            name->GetComponent<eng::Text>()->SetText(game.name);
        eng::GameObject* badge = Part(entry, "Anim/PlayButton/Ad");
        // Reads the key that MoreGame writes after the advert, so a game already opened gets no
        // badge.
        if (game.useAd) game.unlocked = DataCenter::Instance().GetInt("more" + game.name, 0) > 0;
        if (badge) badge->SetActive(game.useAd && !game.unlocked);
        if (auto* play = Part(entry, "Anim/PlayButton"); play && play->GetComponent<eng::Button>()) {
            eng::Ref<MoreGamePanel> self(this);
            eng::Ref<eng::GameObject> clone(entry);
            play->GetComponent<eng::Button>()->onClick.AddListener([self, i, clone] {
                if (self) self->MoreGame(i, clone.Get());
            });
        }
        // The animations move or scale this child, not the entry's root. It is null if the
        // template lacks it, and they skip such an item.
        clones.emplace_back(Part(entry, "Anim"));
        FetchIcon(i, Part(entry, "Anim/Icon"));
    }
}

void MoreGamePanel::FetchIcon(size_t index, eng::Ref<eng::GameObject> icon) {
    // Invisible until a picture is set; a failed download leaves it so.
    SetAlpha(icon.Get(), 0);
    GameItem& game = gameCfg.games[index];
    auto show = [icon](const std::shared_ptr<eng::Sprite>& sprite) {
        if (auto* img = icon ? icon->GetComponent<eng::Image>() : nullptr) {
            img->sprite = sprite;
            img->color.a = 1;
        }
    };
    if (game.texture) {
        show(game.texture);
        return;
    }
    eng::Ref<MoreGamePanel> self(this);
    eng::WebRequest req;
    req.url = game.sprite;
    req.maxBytes = iconMaxBytes;
    req.onDone = [self, index, show](const eng::WebResponse& r) {
        MoreGamePanel* me = self.Get();
        // The answer comes later, so the game is reached again through its index; the `game`
        // reference above may no longer be valid by then.
        if (!me || index >= me->gameCfg.games.size()) return;
        std::shared_ptr<eng::Texture> tex =
            r.ok() ? eng::Texture::LoadMemory(r.body.data(), r.body.size(), me->gameCfg.games[index].name) : nullptr;
        if (!tex) {
            eng::Log::Error("图片下载失败：" + (r.ok() ? std::string("not a picture") : r.error));
            return;
        }
        auto sprite = eng::Sprite::Create(std::move(tex), eng::SpriteDef{});
        me->gameCfg.games[index].texture = sprite;
        show(sprite);
    };
    transfers_.push_back(eng::WebClient::Shared().Start(std::move(req)));
}

void MoreGamePanel::RestartAnim() {
    // Two runs at once would both step the same entries.
    if (anim_) StopCoroutine(anim_);
    anim_ = StartCoroutine(isPortrait ? PortraitAnim() : LandscapeAnim());
}

// Slides the entries from x = -1000 to their local origin, `animSpeed` units per frame whatever
// the frame time. At 50, an entry goes from -1000 to -950, then -900, and takes about 20 frames.
// The last step lands on exactly 0, which the arrival test relies on. `animSpeed` has to be above
// 0, or the loop never ends.
eng::Routine MoreGamePanel::PortraitAnim() {
    animating_ = true;
    for (auto& c : clones)
        if (c) c->transform().SetLocalPosition({-1000, 0, 0});
    co_await eng::NextFrame{};
    for (int frame = 1;; ++frame) {
        bool moving = false;
        for (size_t k = 0; k < clones.size(); ++k) {
            eng::GameObject* c = clones[k].Get();
            if (!c) continue;
            eng::Vec3 p = c->transform().localPosition();
            if (p.x == 0 && p.y == 0 && p.z == 0) continue;
            // Set before the stagger test, so entries still waiting keep the loop alive. Entry 0
            // starts in frame 1, entry 1 in frame 11, entry 2 in frame 21.
            moving = true;
            if (frame <= 10 * static_cast<int>(k)) continue;
            float len = std::sqrt(p.x * p.x + p.y * p.y + p.z * p.z);
            float f = len <= animSpeed ? 0 : 1 - animSpeed / len;
            c->transform().SetLocalPosition({p.x * f, p.y * f, p.z * f});
        }
        if (!moving) break;
        co_await eng::NextFrame{};
    }
    animating_ = false;
}

// Grows the entries from scale 0 to 1 with the same stagger of 10 frames. The step is a fiftieth
// of a tenth of `animSpeed`: 50 gives 0.1 per frame, so about 10 frames for each entry. Capping at
// 1 stops the growth at full size.
eng::Routine MoreGamePanel::LandscapeAnim() {
    animating_ = true;
    for (auto& c : clones)
        if (c) c->transform().SetLocalScale({0, 0, 0});
    co_await eng::NextFrame{};
    const float step = animSpeed * 0.002f;
    for (int frame = 1;; ++frame) {
        bool growing = false;
        for (size_t k = 0; k < clones.size(); ++k) {
            eng::GameObject* c = clones[k].Get();
            if (!c) continue;
            float s = c->transform().localScale().x;
            if (s >= 1) continue;
            growing = true;
            if (frame <= 10 * static_cast<int>(k)) continue;
            s = std::min(1.0f, s + step);
            c->transform().SetLocalScale({s, s, s});
        }
        if (!growing) break;
        co_await eng::NextFrame{};
    }
    animating_ = false;
}

void MoreGamePanel::MoreGame(size_t index, eng::GameObject* clone) {
    if (index >= gameCfg.games.size()) return;
    GameItem& game = gameCfg.games[index];
    if (!game.useAd || game.unlocked) return;
    eng::Ref<MoreGamePanel> self(this);
    eng::Ref<eng::GameObject> entry(clone);
    // Copied for the callback, so the unlock is stored under the key MakeEntries reads, "more"
    // plus the name.
    std::string name = game.name;
    AdsBridge::instance().ShowReward(AdKeys::key1, [self, index, entry, name] {
        MoreGamePanel* me = self.Get();
        if (!me || index >= me->gameCfg.games.size()) return;
        me->gameCfg.games[index].unlocked = true;
        DataCenter::Instance().SetInt("more" + name, 1);
        if (eng::GameObject* badge = entry ? Part(entry.Get(), "Anim/PlayButton/Ad") : nullptr) badge->SetActive(false);
    }, nullptr);
}

// Turns the channel's list into game items, with the icon address in `sprite` for FetchIcon to
// load. Without a list, or with an empty one, `gameCfg` stays as it was, so a later Show asks the
// channel again.
void MoreGamePanel::LoadTessarGameConfig() {
    std::optional<std::vector<ChannelGame>> list = channelGameList ? channelGameList() : std::nullopt;
    if (!list || list->empty()) {
        eng::Log::Error("游戏列表为空");
        return;
    }
    gameCfg.games.clear();
    for (const ChannelGame& c : *list) {
        GameItem g;
        g.name = c.game_name;
        g.gameId = c.appid;
        g.sprite = c.game_icon;
        g.show = true;
        gameCfg.games.push_back(std::move(g));
    }
    for (const GameItem& g : gameCfg.games) {
        eng::Log::Info("导量游戏" + g.name);
        eng::Log::Info("导量游戏id" + g.gameId);
        eng::Log::Info("导量游戏图标" + g.sprite);
    }
}
