// Disk faults and bad records, driven through the real game: the last good copy is kept byte for
// byte and never written over, the player is told once, and the log holds one line per kind.
#include <gtest/gtest.h>
#include <grp.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "TempDir.h"
#include "data/BuildSettings.h"
#include "data/ConfigInit.h"
#include "data/DataCenter.h"
#include "data/Encryption.h"
#include "data/GameData.h"
#include "engine/platform/Files.h"
#include "engine/ui/Text.h"
#include "harness/GameHarness.h"
#include "screens/StorageNoticeView.h"
#include "ui/Tips.h"

namespace {
namespace fs = std::filesystem;
// Runs the real game again and again on one temporary folder and checks what its saves leave on
// disk. Most tests first play a good session, then damage the folder or make it fail, then boot a
// second session and look at the files, the log and the dialog. The game's state is reached
// through singletons, so it is read inside a session, while file contents are mostly compared once
// the session has ended. Tests that depend on permissions run as an ordinary user.
constexpr const char* kMain = "gamedata_local.dt";
constexpr const char* kBackup = "gamedata_local.dt.bak";
// Not 0, so restored progress can be told from a game that started afresh.
constexpr int kGoodMoney = 777;

// A file that cannot be read gives a marker text, which differs from any real save.
std::string Read(const std::string& path) { return eng::Files::ReadAll(path).value_or("<missing>"); }
// Encrypts with the game's own pass phrase, so the text decrypts properly and just its content is
// put to the test.
std::string Sealed(const std::string& json) { return Encryption::AESEncryption(json, BuildSettings::SavePassPhrase()); }
// Puts the fields after two valid ids: `"money":5` gives an object with gameId, openId and money.
// The fields must not be empty or end in a comma.
std::string Record(const std::string& fields) {
    return R"({"gameId":"tarnwick","openId":"local",)" + fields + "}";
}

// Boots the game on `dir`, waits for the sea, plays `body`, ends the run.
void Session(const std::string& dir, const std::function<void(GameHarness&)>& body) {
    GameHarness::Options o;
    o.dataDir = dir;
    GameHarness game(o);
    ASSERT_TRUE(game.Boot());
    ASSERT_TRUE(game.WaitForScene("FishingBoats_0", 900));
    // Runs only once the boot and the scene have succeeded. The harness is a local, so the game
    // ends when this function returns.
    body(game);
}

// A played game's folder: 777 coins in the record and in its backup.
void GoodProgress(const std::string& dir) {
    Session(dir, [](GameHarness&) {
        GameData::Single().AddMoney(kGoodMoney);
        GameData::Single().SaveData();
        // The second save is what leaves a backup holding the same coins as the record.
        GameData::Single().SaveData();
        GameData::Single().SaveUnion();
    });
}

// Saves the way the screens do at the end of their actions, a few times over.
void SaveSeveralTimes(GameHarness& game) {
    // Each round changes the money by 5, so a write that got through would change the file's
    // content.
    for (int i = 0; i < 4; ++i) {
        GameData::Single().AddMoney(5);
        GameData::Single().SaveData();
        GameData::Single().SaveUnion();
        game.Step(2);
    }
}

std::string DialogText() {
    Tips* tips = Tips::single();
    // An empty string stands for no dialog, whether the dialogs do not exist yet or none is open.
    return tips && tips->IsDialogOpen() && tips->content ? tips->content->text() : "";
}

int SetAsideCount(const std::string& dir, const std::string& prefix) {
    int n = 0;
    for (auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().rfind(prefix + ".corrupt-", 0) == 0) ++n;
    return n;
}

// Permission faults mean nothing to root, who reads and writes everything: as root the body runs
// in a child process that has become an ordinary user, and its verdict comes back as its exit code.
void AsOrdinaryUser(const std::string& dir, const std::function<void()>& body) {
    if (::geteuid() != 0) {
        body();
        return;
    }
    constexpr uid_t kNobody = 65534;
    // Ownership is handed over while still root, or the child could not use the files. The walk
    // does not include the folder itself, which is changed separately below.
    for (auto& e : fs::recursive_directory_iterator(dir)) ASSERT_EQ(::chown(e.path().c_str(), kNobody, kNobody), 0);
    ASSERT_EQ(::chown(dir.c_str(), kNobody, kNobody), 0);
    pid_t child = ::fork();
    // The child has its own copy of the test results, so the parent sees its failures through the
    // exit code alone. It leaves by `_exit` so that it does not go on to run the remaining tests.
    if (child == 0) {
        // Groups go first and the user last, because after `setuid` the process may no longer
        // change its groups. Code 3 keeps a failure here apart from a failed check, which is 1.
        if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(3);
        body();
        ::_exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // False if a signal ended the child, in which case there is no exit code to read.
    ASSERT_TRUE(WIFEXITED(status)) << "the child died";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the child's failures are printed above";
}

// A folder whose writes fail: full (no byte more may be written) or read-only.
struct DiskFault {
    const char* name;
    // Used as a pair: `lift` undoes `apply`, so a fault can come and go within one session.
    std::function<void(const std::string& dir)> apply, lift;
};

// Mode 0500 still lets files be listed and read, but nothing can be created, renamed or removed in
// the folder.
const DiskFault kDiskFaults[] = {
    {"full disk",
     [](const std::string&) {
         ::signal(SIGXFSZ, SIG_IGN);
         // Lowers just the soft limit, to 16 bytes per file; with the hard limit left open, the
         // process can raise it again. Ignoring the signal makes an oversized write return an
         // error instead of killing the process.
         rlimit limit{16, RLIM_INFINITY};
         ::setrlimit(RLIMIT_FSIZE, &limit);
     },
     [](const std::string&) {
         rlimit limit{RLIM_INFINITY, RLIM_INFINITY};
         ::setrlimit(RLIMIT_FSIZE, &limit);
     }},
    {"read-only folder", [](const std::string& dir) { ::chmod(dir.c_str(), 0500); },
     [](const std::string& dir) { ::chmod(dir.c_str(), 0700); }},
};

TEST(StorageFaults, AFailingDiskKeepsTheLastGoodCopyAndTellsThePlayerOncePerFailingStretch) {
    for (const DiskFault& fault : kDiskFaults) {
        SCOPED_TRACE(fault.name);
        TempDir dir;
        GoodProgress(dir.Path());
        AsOrdinaryUser(dir.Path(), [&] {
            // Taken before the session, as the bytes that must survive it.
            const std::string main = Read(dir / kMain), backup = Read(dir / kBackup);
            Session(dir.Path(), [&](GameHarness& game) {
                fault.apply(dir.Path());
                SaveSeveralTimes(game);
                EXPECT_EQ(DialogText(), StorageNoticeView::Text({StorageNotice::Kind::SaveFailed, kMain, ""}));
                // Every save failed, each record and the preferences logged once.
                EXPECT_EQ(game.log().Count("gamedata_local.dt is not saved ("), 1);
                // One line although the helper has tried to save this record four times.
                EXPECT_EQ(game.log().Count("uniondata_local.dt is not saved ("), 1);
                EXPECT_EQ(game.log().Count("preferences are kept in memory"), 1);
                // Closes the first notice, so that a second one would be noticed.
                Tips::single()->OnClickOk();
                SaveSeveralTimes(game);
                EXPECT_EQ(DialogText(), "") << "told once while it keeps failing";
                // By now the money in memory has grown by 40, two rounds of four times 5, yet the
                // file is unchanged.
                EXPECT_EQ(Read(dir / kMain), main);
                EXPECT_EQ(Read(dir / kBackup), backup);

                fault.lift(dir.Path());
                // One good save of each record is enough to end the failing stretch, which is why
                // the next fault is announced again.
                GameData::Single().SaveData();
                GameData::Single().SaveUnion();
                EXPECT_TRUE(game.log().Contains("gamedata_local.dt is saved again"));
                EXPECT_FALSE(DataCenter::Instance().SavingFails());
                fault.apply(dir.Path());
                SaveSeveralTimes(game);
                EXPECT_NE(DialogText(), "") << "failing again after it had recovered is told again";
                // Without root the body runs in the test process itself, where a remaining limit
                // would hit the tests that follow.
                fault.lift(dir.Path());
            });
        });
    }
}

// A copy damaged or out of place: what the next start reads, and what it sets aside.
struct BadCopy {
    const char* name;
    // Applied between two sessions, while no game is using the folder.
    std::function<void(const TempDir& dir)> damage;
    int money;             // what the game plays with afterwards
    const char* asidePrefix;  // the name set aside, or null
    bool noCopyNotice;     // the player is told no copy could be read
};

// The money values 5 and 9999 in the damaged records differ from 777, so playing a bad copy would
// show. Where one good copy is left, the game goes on with 777; with none left it starts at 0.
const BadCopy kBadCopies[] = {
    {"a record that is not a save",
     [](const TempDir& d) { eng::Files::WriteAll(d / kMain, Sealed("{}")); }, kGoodMoney, kMain, false},
    {"a record without its open id",
     [](const TempDir& d) { eng::Files::WriteAll(d / kMain, Sealed(R"({"gameId":"tarnwick","money":5})")); },
     kGoodMoney, kMain, false},
    {"a record over the size cap",
     [](const TempDir& d) {
         // The padding alone is as long as the cap, so with the other fields the record is certain
         // to exceed it.
         std::string padding(DataCenter::kMaxSaveBytes, 'x');
         eng::Files::WriteAll(d / kMain, Sealed(Record(R"("money":9999,"dayTime":")" + padding + "\"")));
     },
     kGoodMoney, kMain, false},
    {"the save is a folder",
     [](const TempDir& d) {
         // The file has to go first, because a folder cannot be created under a name that a file
         // holds.
         fs::remove(d / kMain);
         fs::create_directory(d / kMain);
     },
     kGoodMoney, kMain, false},
    {"the backup is a folder",
     [](const TempDir& d) {
         fs::remove(d / kBackup);
         fs::create_directory(d / kBackup);
     },
     kGoodMoney, kBackup, false},
    {"no copy can be read",
     [](const TempDir& d) {
         eng::Files::WriteAll(d / kMain, "not a save");
         // This one decrypts and is valid JSON, but it is an array and not a record; the main copy
         // above is not even encrypted.
         eng::Files::WriteAll(d / kBackup, Sealed("[1,2]"));
     },
     0, kMain, true},
};

TEST(StorageFaults, UnreadableCopiesAreSetAsideAndTheGoodOneIsPlayed) {
    for (const BadCopy& c : kBadCopies) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        GoodProgress(dir.Path());
        c.damage(dir);
        Session(dir.Path(), [&](GameHarness& game) {
            EXPECT_EQ(GameData::Single().Money(), c.money);
            // Two saves put both the record and its backup in place again, which the checks at the
            // end rely on. The count of set-aside copies must still be 1 afterwards.
            GameData::Single().SaveData();
            GameData::Single().SaveData();
            game.Step(2);
            EXPECT_EQ(SetAsideCount(dir.Path(), c.asidePrefix), 1);
            if (c.noCopyNotice) {
                std::string text = DialogText();
                EXPECT_NE(text.find("gamedata_local.dt.corrupt-"), std::string::npos) << text;
                EXPECT_EQ(game.log().Count("No copy of gamedata_local.dt can be read"), 1);
            } else {
                EXPECT_EQ(DialogText(), "");
            }
            EXPECT_FALSE(DataCenter::Instance().SavingFails());
            EXPECT_TRUE(fs::is_regular_file(dir / kMain));
            EXPECT_TRUE(fs::is_regular_file(dir / kBackup));
        });
    }
}

TEST(StorageFaults, CopiesThatCannotBeOpenedAreLeftAloneAndNeverSavedOver) {
    TempDir dir;
    GoodProgress(dir.Path());
    AsOrdinaryUser(dir.Path(), [&] {
        const std::string main = Read(dir / kMain), backup = Read(dir / kBackup);
        ::chmod((dir / kMain).c_str(), 0);
        ::chmod((dir / kBackup).c_str(), 0);
        Session(dir.Path(), [&](GameHarness& game) {
            SaveSeveralTimes(game);
            std::string text = DialogText();
            // Looks for the notice within the text, so the dialog may say more than this.
            EXPECT_NE(text.find(StorageNoticeView::Text({StorageNotice::Kind::CannotOpen, kMain, ""})),
                      std::string::npos)
                << text;
            EXPECT_EQ(game.log().Count("gamedata_local.dt exists but cannot be opened"), 1);
            EXPECT_EQ(game.log().Count("gamedata_local.dt.bak exists but cannot be opened"), 1);
            // A file that cannot be opened may still be good, so it is reported differently from
            // one whose content is bad, and it is not set aside.
            EXPECT_FALSE(game.log().Contains("No copy of gamedata_local.dt"));
        });
        ::chmod((dir / kMain).c_str(), 0600);
        ::chmod((dir / kBackup).c_str(), 0600);
        // Readable only because the permissions were given back just above.
        EXPECT_EQ(Read(dir / kMain), main);
        EXPECT_EQ(Read(dir / kBackup), backup);
        EXPECT_EQ(SetAsideCount(dir.Path(), kMain), 0);
    });
}

TEST(StorageFaults, OutOfRangeNumbersAreClampedAtLoadAndLogged) {
    TempDir dir;
    GoodProgress(dir.Path());
    // The neighbouring literals join into one text. The backup still holds 777 coins, so money of
    // 0 below shows that this record was repaired and played, not set aside.
    eng::Files::WriteAll(dir / kMain, Sealed(Record(R"("money":-100,"rodLevel":-1,"knifeLevel":99999,)"
                                                    R"("bagCapacity":-2147483648,"bait":-5,"custHunger":-3)")));
    Session(dir.Path(), [&](GameHarness& game) {
        const DataMap& m = GameData::Single().dataMap;
        EXPECT_EQ(m.money, 0);
        EXPECT_EQ(m.rodLevel, 1);
        EXPECT_EQ(m.knifeLevel, ConfigInit::Instance()->MaxKnifeLevel());
        EXPECT_EQ(m.bagCapacity, GameData::kMinBagCapacity);
        // Only the lower bound is checked, and the log check below leaves this field out.
        EXPECT_GE(m.bait, 0);
        for (const char* field : {"money -100", "rodLevel -1", "knifeLevel 99999", "bagCapacity -2147483648",
                                  "custHunger -3"})
            EXPECT_EQ(game.log().Count(std::string(field) + " is out of range, clamped"), 1) << field;
        game.Step(30);  // plays on: the start-up repairs and the first frames use the clamped record
        GameData::Single().SaveData();
    });
    std::string saved = Encryption::AESDecryption(Read(dir / kMain), BuildSettings::SavePassPhrase());
    // The comma after the number makes sure the whole value is matched: `"rodLevel":1,` would not
    // accept 10.
    EXPECT_NE(saved.find(R"("money":0,)"), std::string::npos) << saved;
    EXPECT_NE(saved.find(R"("rodLevel":1,)"), std::string::npos) << saved;
}

TEST(StorageFaults, ARecordOverTheSizeCapIsNeverWritten) {
    TempDir dir;
    GoodProgress(dir.Path());
    const std::string main = Read(dir / kMain);
    Session(dir.Path(), [&](GameHarness& game) {
        // 200000 numbers of seven digits take at least 1.4 million characters as text.
        GameData::Single().dataMap.albums.assign(200000, 1234567);
        GameData::Single().SaveData();
        GameData::Single().SaveData();
        game.Step(2);
        EXPECT_EQ(game.log().Count("byte limit"), 1);
        EXPECT_NE(DialogText(), "");
    });
    // Compared after the game has ended, so a save made on the way out would be caught too.
    EXPECT_EQ(Read(dir / kMain), main);
}

TEST(StorageFaults, SavesAndPreferencesAreForTheUserOnly) {
    TempDir dir;
    GoodProgress(dir.Path());
    for (const char* name : {kMain, kBackup, "uniondata_local.dt", "preferences.json"}) {
        struct stat st {};
        ASSERT_EQ(::stat((dir / name).c_str(), &st), 0) << name;
        // The mask strips the file type and leaves the permission bits: read and write for the
        // owner, nothing for others.
        EXPECT_EQ(st.st_mode & 0777, 0600u) << name;
    }
}

TEST(StorageFaults, APreferenceFileThatIsAFolderIsSetAside) {
    TempDir dir;
    fs::create_directory(dir / "preferences.json");
    Session(dir.Path(), [&](GameHarness&) {
        // Gives the game a preference to store, so the file has to be written where the folder
        // stood.
        DataCenter::Instance().SetInt("AreaIndex", 0);
        EXPECT_TRUE(DataCenter::Instance().SavePreferences());
    });
    EXPECT_TRUE(fs::is_regular_file(dir / "preferences.json"));
    EXPECT_EQ(SetAsideCount(dir.Path(), "preferences.json"), 1);
}

TEST(StorageFaults, TemporaryFilesOfDeadSavesAreRemovedAtStartAndNothingElse) {
    TempDir dir;
    GoodProgress(dir.Path());
    // Carries the id of this running process, so it looks like a save still in progress and must
    // stay.
    const std::string own = std::string(kMain) + ".tmp-" + std::to_string(::getpid()) + "-7";
    // The first three lack the full ending of two numbers: one has letters, one has nothing, and
    // one has a letter in second place.
    const std::vector<std::string> kept = {"notes.tmp-x", "gamedata_local.dt.tmp-", "photo.tmp-12-a", own};
    // These process ids are beyond the highest that Linux hands out, so no running process can own
    // the files.
    const std::vector<std::string> stale = {"gamedata_local.dt.tmp-999999999-3", "preferences.json.tmp-1999999999-0"};
    for (const auto& n : kept) eng::Files::WriteAll(dir / n, "x");
    for (const auto& n : stale) eng::Files::WriteAll(dir / n, "x");
    // An empty body is enough, as the clean-up happens while the game starts.
    Session(dir.Path(), [](GameHarness&) {});
    for (const auto& n : kept) EXPECT_TRUE(eng::Files::Exists(dir / n)) << n;
    for (const auto& n : stale) EXPECT_FALSE(eng::Files::Exists(dir / n)) << n;
}

}  // namespace
