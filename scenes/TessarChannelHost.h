#pragma once
// Local stand-in for the Android distribution channel's SDK (the native class
// TessarManager::kChannelClass): initialization, login, the cloud archive, rewarded videos,
// user-information and activity reports and the jump configuration. Every answer is a message to
// the TessarManager object, delivered in a later frame, as from the Android side.
//
// The channel keeps its cloud archive per open id in `archiveFolder` (a folder outside the game's
// data folder, so a player with an empty data folder — a new device — gets the archive back); with
// no folder it is kept in memory for the process.
//
// Each operation can be told to fail (an error answer) or to stay silent (no answer at all), so
// the game's retry paths can be seen and tested. Every call is recorded in `calls`.
#include <map>
#include <optional>
#include <string>
#include <vector>

class TessarChannelHost {
public:
    enum class Op { Init, Login, Archive, Save, RewardVideo, UserInfo, JumpInfo };
    enum class Mode { Answer, Fail, Silent };

    struct Config {
        std::string openId = "tsr_test_player";
        std::string archiveFolder;  // empty: in memory only
        std::map<Op, Mode> modes;   // Answer unless named here
        std::string failText = "渠道服务暂不可用";
        // The channel's other games (a JSON array of game records), answered to getIaaJumpInfo.
        std::string jumpList = "[]";
    };

    static TessarChannelHost& Instance();
    // Registers the native class with the bridge (once per process is enough; again is harmless).
    static void Register();
    // "init", "login", "archive", "save", "reward", "userinfo", "jump".
    static std::optional<Op> ParseOp(const std::string& name);

    void Configure(Config config);
    const Config& config() const { return config_; }
    void SetMode(Op op, Mode mode) { config_.modes[op] = mode; }

    // The file of `openId`'s archive in `folder` (tests place a record there before a start).
    static std::string ArchiveFile(const std::string& folder, const std::string& openId);
    // The archive the channel keeps for the configured open id ("" when none).
    std::string Archive() const;
    void SetArchive(const std::string& json);

    std::vector<std::string> calls;
    int savesStored = 0;

    void ResetForTests() { *this = TessarChannelHost(); }

private:
    Mode ModeOf(Op op) const;
    std::string ArchivePath() const;
    // Answers `method` with `text`, or with `failMethod` and the fail text, or not at all.
    void Answer(Op op, const std::string& method, const std::string& text, const std::string& failMethod);

    Config config_;
    std::map<std::string, std::string> memoryArchive_;
};
