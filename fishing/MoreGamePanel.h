#pragma once
// The cross-promotion panel: downloads a game list (JSON) from `url`, hides the games on the hide
// list, makes one entry per game from the current layout's template (name, downloaded icon, play
// button, ad badge), and lets the entries slide in (portrait) or grow in (landscape) one after
// another, 10 frames apart. A game may be locked behind a rewarded advert; its unlock is kept in
// the preference "more" + name. The list, entries and icons live as long as the scene.
//
// The game list of the Android channel manager can fill the panel instead (LoadTessarGameConfig);
// the channel manager provides it through `channelGameList`. Without a `url`, an opening takes
// that list.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Singleton.h"
#include "engine/time/Routine.h"
#include "engine/platform/WebRequest.h"
#include "fishing/Games.h"

class MoreGamePanel : public eng::Component, public eng::InstanceSlot<MoreGamePanel> {
public:
    // One game of the channel manager's list.
    struct ChannelGame {
        std::string game_name;
        std::string appid;  // of its jump route
        std::string game_icon;
    };
    // The channel manager's game list, or nullopt when it has none (set by the channel manager).
    static inline std::function<std::optional<std::vector<ChannelGame>>()> channelGameList;

    // Scene content.
    std::string url;
    std::vector<std::string> hideAppIDs;
    bool isPortrait = true;
    eng::Ref<eng::GameObject> panel, portrait, landscape;
    eng::Ref<eng::GameObject> item1, item2;  // hidden objects built from the templates below
    std::string item1Prefab, item2Prefab;    // template paths of the two entry kinds
    eng::Ref<eng::GameObject> loading1, loading2;
    float animSpeed = 40;
    Games gameCfg;
    std::vector<eng::Ref<eng::GameObject>> clones;  // the "Anim" part of every entry made
    size_t iconMaxBytes = 2u << 20;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void Show();
    void Hide();
    void MoreGame(size_t game, eng::GameObject* clone);
    void JumpGame(const std::string&) {}
    void LoadTessarGameConfig();

    // An opening's download routine or entry animation is still running (tests, screenshots).
    bool busy() const { return downloading_ || animating_; }

private:
    eng::Routine DownLoad();
    eng::Routine PortraitAnim();
    eng::Routine LandscapeAnim();
    void ApplyHideList();
    void MakeEntries();
    void FetchIcon(size_t game, eng::Ref<eng::GameObject> icon);
    void RestartAnim();

    std::vector<eng::WebTransferId> transfers_;
    eng::RoutineHandle anim_;
    bool downloading_ = false, animating_ = false;
};
