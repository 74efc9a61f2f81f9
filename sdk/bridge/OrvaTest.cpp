/*
 * Drives the SDK calls by hand and turns their answers into text. Start launches the SDK and
 * registers for the login result; a successful login builds the buttons, a failed one only shows
 * its error. Each button runs one entry of a local table, and the answers that are shown pass
 * through ShowMsg. Callbacks hold a checked reference to the panel, so an answer that comes after
 * its destruction is dropped.
 */
#include "sdk/bridge/OrvaTest.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/UIFactory.h"
#include "sdk/bridge/KX.h"
#include "sdk/bridge/Orva.h"
#include "sdk/orva/OrvaBase.h"

using namespace Korvex;

namespace {
// Gives failures one common form: the arguments "获取配置失败", -1 and "timeout" become
// "获取配置失败：errCode=-1, errMsg=timeout".
std::string FailText(const char* what, int32_t code, const std::string& msg) {
    return fmt::format("{0}：errCode={1}, errMsg={2}", what, code, msg);
}
}  // namespace

void OrvaTest::Start() {
    OrvaSdkOption option;
    option.gid = gid;
    option.loggerLevel = LoggerLevel::ALL;
    option.autoInitPF = true;
    option.shushu = false;
    // With autoInitPF set, the core starts from the KX::InitSDK callback. The lines below do not
    // wait for it; they register their own callbacks straight away.
    Orva::Init(option);
    eng::Ref<OrvaTest> self(this);
    KX::GetFont([self](std::shared_ptr<eng::Font> font) {
        // The message line keeps its scene font until this answer arrives, so messages may appear
        // before the font changes.
        if (self && self->text) self->text->font = std::move(font);
    });
    OrvaBase::OnLoginResult({[self](const LoginData& d) {
                                 // Both calls below use the panel, so one test covers them. The
                                 // buttons depend on a successful login and are therefore built
                                 // here rather than in Start.
                                 if (!self) return;
                                 self->ShowMsg("初始化成功：" + ToJson(d).dump());
                                 self->BuildButtons();
                             },
                             [self](int32_t code, const std::string& msg) {
                                 if (self) self->ShowMsg(FailText("初始化失败", code, msg));
                             },
                             {}});
}

void OrvaTest::ShowMsg(const std::string& msg) {
    eng::Log::Info(msg);
    // The log receives the message even when the scene has no message line.
    if (text) text->SetText(msg);
}

void OrvaTest::BuildButtons() {
    // Without a container there is no parent for the buttons, so none are created. The method only
    // adds buttons and does not clear earlier ones, so it is meant to run once per panel.
    if (!listView) return;
    eng::Ref<OrvaTest> self(this);
    // The actions that use this helper capture it by copy, because they run on later clicks, when
    // the locals of this method no longer exist.
    auto show = [self](const std::string& msg) {
        if (self) self->ShowMsg(msg);
    };
    struct Entry {
        const char* label;
        std::function<void()> action;
    };
    // Table order is creation order. A new SDK call needs only a new entry here; the loop at the
    // end does the rest.
    const Entry entries[] = {
        {"广告上报接口",
         [show] {
             OrvaBase::ReportAd(true);
             // Shown as soon as the call returns, so it confirms that the report was started, not
             // that it arrived.
             show(kStartedReport);
         }},
        {"获取游戏配置",
         [show] {
             OrvaBase::GetGameConfig(
                 {[show](const std::string& cfg) { show("获取配置成功：" + cfg); },
                  [show](int32_t c, const std::string& m) { show(FailText("获取配置失败", c, m)); },
                  {}});
         }},
        {"上报存档数据",
         [show] {
             OrvaBase::SetUserData(Json{{"level", 1}, {"prop", "test"}});
             show(kStartedReport);
         }},
        {"获取存档数据",
         [show] {
             OrvaBase::GetUserData(
                 {[show](const SharedDict& data) {
                      std::string out = "获取存档成功>>>";
                      // String values are printed bare and other types as JSON, with no separator
                      // between pairs: level 1 and prop "test" give "level=1prop=test".
                      for (const auto& [k, v] : data->items())
                          out += fmt::format("{0}={1}", k, v.is_string() ? v.get<std::string>() : v.dump());
                      show(out);
                  },
                  [show](int32_t c, const std::string& m) { show(FailText("获取存档失败", c, m)); },
                  {}});
         }},
        {"获取所在省份",
         [show] {
             OrvaBase::GetUserProvince(
                 {[show](const ProvinceData& p) {
                      show("获取所在省份成功：" +
                           Json{{"province", p.province}, {"provinceCode", p.provinceCode}}.dump());
                  },
                  [show](int32_t c, const std::string& m) { show(FailText("获取所在省份失败", c, m)); },
                  {}});
         }},
        {"上报省份排行榜",
         [] {
             // This entry, the personal rank report and the event report capture nothing and show
             // nothing; the message line keeps its previous text.
             OrvaBase::ChangeProvinceData({"test", static_cast<int32_t>(TimeType::ALL), 1});
         }},
        {"获取省份排行榜",
         [show] {
             GetProvinceRankOption o;
             o.type = "test";
             // Uses the same type and time type as the report entry above, so the query is for the
             // list that entry reports to.
             o.timeType = static_cast<int32_t>(TimeType::ALL);
             o.success = [show](const std::vector<ProvinceRankData>& list) {
                 std::string out = "获取省份排行榜成功>>>";
                 // Each entry starts with a line break, so an empty list leaves just the heading.
                 for (const auto& e : list)
                     out += fmt::format("\nprovince= {0}, 上报数= {1}", e.province, e.num);
                 show(out);
             };
             o.fail = [show](int32_t c, const std::string& m) { show(FailText("获取省份排行榜失败", c, m)); };
             OrvaBase::GetProvinceList(std::move(o));
         }},
        {"上报个人排行榜",
         [] {
             RankOption o;
             o.type = "test";
             o.valueType = 1;
             o.num = 1;
             // Has to match the time type in the next entry, which reads the weekly "test" list;
             // changing one alone would query a different list.
             o.timeType = static_cast<int32_t>(TimeType::WEEK);
             OrvaBase::ChangePersonRankData(o);
         }},
        {"获取个人排行榜",
         [show] {
             GetRankOption o;
             o.type = "test";
             o.timeType = static_cast<int32_t>(TimeType::WEEK);
             o.success = [show](const std::vector<RankData>& list) {
                 std::string out = "获取个人排行榜成功>>>";
                 for (const auto& e : list) out += fmt::format("\nuid= {0}, 上报数= {1}", e.uid, e.num);
                 show(out);
             };
             o.fail = [show](int32_t c, const std::string& m) { show(FailText("获取个人排行榜失败", c, m)); };
             OrvaBase::GetPersonRankList(std::move(o));
         }},
        {"上报用户信息",
         [show] {
             OrvaBase::ReportUserInfo({"test_avatar.png", "测试昵称", 0});
             show(kStartedReport);
         }},
        {"上报数数事件",
         [] {
             OrvaBase::SS::ReportEvent("test", Json{{"key", "val"}});
         }},
    };
    for (const auto& e : entries) {
        eng::Button* b = eng::UIFactory::CreateButton(listView.Get(), e.label, {200, 50});
        // The label doubles as the object's name, so a button can be found by its caption in the
        // scene tree.
        b->gameObject()->SetName(e.label);
        b->onClick.AddListener(e.action);
    }
}
