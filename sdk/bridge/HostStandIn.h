#pragma once
// The mini-game host the game runs in (WeChat, Douyin, Kuaishou), played by a local object: it
// answers the host calls the SDK and the host extras make — login codes, launch query, system and
// account information, storage, share, sidebar, screen recording, feed subscription and modal
// dialogs. A test or the command line (`--host`, `--launch-query`) configures it; without a host
// (`Kind::None`, the default) the game runs as the Android build, with local answers only.
//
// Where a real host call may never answer on a platform, the stand-in can be told to stay silent
// for it (`silent`): its callbacks then never run, exactly as the callers must expect.
// Every call is recorded in `calls` ("login", "share", …) so tests can see what the game asked.
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

class HostStandIn {
public:
    enum class Kind { None, WeChat, Douyin, Kuaishou };

    struct Config {
        Kind kind = Kind::None;
        std::map<std::string, std::string> launchQuery;
        std::string scene = "1001";
        // Login: a fresh code per call ("<loginCode>-<n>"), or the failure text when `loginFails`.
        std::string loginCode = "hostcode";
        bool loginFails = false;
        std::string loginError = "login:fail auth deny";
        int isOld = 0;  // Kuaishou's old-account flag
        std::string platform = "android", brand = "Tarnwick", model = "Desktop", systemVersion = "1.0.0";
        std::string appId = "tt-standin", envVersion = "release", miniVersion = "1.0.0";
        bool subscribed = false;   // feed subscription state
        bool canSubscribe = true;  // a subscribe request succeeds
        // Host calls that never answer: "login", "feedCheck", "feedSubscribe", "record", "shortcut".
        std::set<std::string> silent;
    };

    struct Modal {
        std::string title, content;
    };

    static HostStandIn& Instance();
    static bool Active() { return Instance().config_.kind != Kind::None; }

    void Configure(Config config);
    const Config& config() const { return config_; }
    Kind kind() const { return config_.kind; }
    // "wechat", "douyin", "kuaishou" (and "none").
    static bool ParseKind(const std::string& name, Kind& out);
    // The publisher's host code: "wx", "tt", "ks"; empty without a host.
    static std::string HostCode(Kind kind);

    // ---- host calls ----
    void Login(std::function<void(const std::string& code)> success,
               std::function<void(const std::string& err)> fail);
    void SetStorage(const std::string& key, const std::string& value);
    std::string GetStorage(const std::string& key) const;
    void Share(const std::string& title, const std::string& imageUrlId);
    void NavigateToSidebar(std::function<void()> success);
    void AddShortcut(std::function<void(bool added)> done);
    // Recording: start answers with `onStart`; stop with `onStop(path)` of the finished clip.
    void StartRecord(int maxSeconds, bool audio, std::function<void()> onStart,
                     std::function<void(int code, const std::string& msg)> onError);
    void StopRecord(std::function<void(const std::string& path)> onStop);
    void CheckFeedSubscribeStatus(std::function<void(bool)> success, std::function<void()> failed);
    void RequestFeedSubscribe(std::function<void()> success, std::function<void()> failed);
    // The host's modal dialog: recorded, logged, and shown through the game's dialog service.
    void ShowModal(const std::string& title, const std::string& content);
    // A person answering the host calls (the browser page's host simulator): asked with the call
    // ("login", "share", "sidebar", "advert") and a detail text, it answers later, once, with a
    // text: the login code (empty: the login fails), "enter" for the sidebar, "complete",
    // "cancel" or "unavailable" for an advert. Unset (the default) the stand-in answers by itself.
    using AnswerFn = std::function<void(const std::string& answer)>;
    std::function<void(const std::string& call, const std::string& detail, AnswerFn answer)> ask;

    // Draws a host dialog in the game (set at start-up; may be empty, as in tools and fuzzers).
    std::function<void(const std::string& title, const std::string& content)> showDialog;

    std::vector<std::string> calls;
    std::vector<Modal> modals;
    std::vector<std::string> shares;

    void ResetForTests() { *this = HostStandIn(); }

private:
    bool Silent(const std::string& call) const { return config_.silent.count(call) > 0; }

    Config config_;
    std::map<std::string, std::string> storage_;
    int logins_ = 0;
    int clips_ = 0;
    bool recording_ = false;
};
