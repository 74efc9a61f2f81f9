/*
 * Checks the file helpers against a real temporary folder: where the data folder lies, reading and
 * writing whole files, replacing, renaming, copying and appending, and the names given to corrupt
 * and temporary files. Most tests build a small tree in a TempDir, run one operation, and then
 * compare both the contents and the folder's listing, so that leftovers show up as well as wrong
 * data. Failures are checked through the return value and through the log or an error string. The
 * data path and the clock are set through static calls, so tests that change them put them back.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <optional>

#include "engine/time/Clock.h"
#include "engine/platform/Files.h"
#include "engine/core/Log.h"
#include "tests/TempDir.h"

namespace {
using eng::Files;

// Sets (or, for nullopt, unsets) an environment variable and restores it afterwards.
class ScopedEnv {
public:
    // Keeps its own copy of the old value, because the pointer from getenv may not survive the
    // setenv below. An empty string sets the variable to empty, which differs from nullopt.
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value->c_str(), 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

private:
    // Held as a pointer and read again in the destructor, so the name must outlive this object;
    // the tests pass literals.
    const char* name_;
    // Empty when the variable was not set before, in which case the destructor unsets it again.
    std::optional<std::string> old_;
};

TEST(Files, DefaultDataFolderFollowsTheUserDataFolder) {
    struct Case {
        std::optional<std::string> xdg, home;
        std::string expected;
    };
    // XDG_DATA_HOME wins if it is an absolute path; empty or relative values are passed over in
    // favour of HOME. A trailing slash does not end up doubled. With neither variable set, the
    // result is a folder relative to the working directory.
    const Case cases[] = {
        {"/data/xdg", "/home/p", "/data/xdg/tarnwick"},
        {"/data/xdg/", "/home/p", "/data/xdg/tarnwick"},
        {"", "/home/p/", "/home/p/.local/share/tarnwick"},
        {"relative/xdg", "/home/p", "/home/p/.local/share/tarnwick"},
        {std::nullopt, std::nullopt, "tarnwick-data"},
    };
    for (const Case& c : cases) {
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(Files::DefaultPersistentDataPath(), c.expected) << c.expected;
    }
}

TEST(Files, DataFolderSettingOverridesTheDefaultUntilCleared) {
    Files::SetPersistentDataPath("/tmp/some/where/");
    EXPECT_EQ(Files::PersistentDataPath(), "/tmp/some/where");
    // An empty path removes the setting instead of choosing an empty folder.
    Files::SetPersistentDataPath("");
    EXPECT_EQ(Files::PersistentDataPath(), Files::DefaultPersistentDataPath());

    EXPECT_EQ(Files::StreamingAssetsPath(), std::string(TARNWICK_SOURCE_ASSETS) + "/StreamingAssets");
}

TEST(Files, WholeFilesRoundTripAndMissingOnesReadAsNothing) {
    TempDir dir;
    // The length is given because the text has a zero inside; without it the string would end
    // after "bin". Twelve bytes also take in the literal's closing zero.
    const std::string bytes("bin\0\xff\r\n end", 12);
    std::string nested = dir / "a/b/c.bin";
    // WriteAll has to create the folders a and b itself.
    ASSERT_TRUE(Files::WriteAll(nested, bytes));
    EXPECT_EQ(Files::ReadAll(nested), bytes);
    EXPECT_TRUE(Files::Exists(nested));

    eng::LogCapture log;
    EXPECT_EQ(Files::ReadAll(dir / "missing"), std::nullopt);
    EXPECT_EQ(Files::ReadAll(dir / "missing/below"), std::nullopt);
    EXPECT_TRUE(log.Lines().empty()) << "a missing file is not an error";

    EXPECT_EQ(Files::ReadAll(dir / "a"), std::nullopt) << "a folder is not a file";
    EXPECT_TRUE(log.Contains("Cannot read"));

    EXPECT_TRUE(Files::Remove(nested));
    EXPECT_TRUE(Files::Remove(nested)) << "already gone counts as removed";
    EXPECT_FALSE(Files::Exists(nested));
}

TEST(Files, AtomicReplaceKeepsThePreviousCopyAndLeavesNoTemporaryFile) {
    TempDir dir;
    std::string path = dir / "save.dt";
    Files::ReplaceOptions options;
    options.backupPath = dir / "save.dt.bak";

    ASSERT_TRUE(Files::ReplaceAtomically(path, "first", options));
    EXPECT_EQ(dir.List(), std::vector<std::string>{"save.dt"}) << "nothing to back up yet";

    // Syncing is switched on from here; the visible result must be the same with it and without
    // it.
    options.sync = true;
    ASSERT_TRUE(Files::ReplaceAtomically(path, "second", options));
    EXPECT_EQ(Files::ReadAll(path), "second");
    EXPECT_EQ(Files::ReadAll(dir / "save.dt.bak"), "first");

    // There is one backup, not a history: "second" takes the place of "first" in it.
    ASSERT_TRUE(Files::ReplaceAtomically(path, "third", options));
    EXPECT_EQ(Files::ReadAll(dir / "save.dt.bak"), "second");
    EXPECT_EQ(dir.List(), (std::vector<std::string>{"save.dt", "save.dt.bak"}));
}

TEST(Files, FailedReplaceReportsFalseAndLeavesTheFolderAsItWas) {
    TempDir dir;
    ASSERT_TRUE(Files::MakeDirs(dir / "busy/inside"));  // a folder where the file should go
    eng::LogCapture log;
    // A folder that is not empty cannot be replaced by a file, so the final rename fails after the
    // temporary file was written.
    EXPECT_FALSE(Files::ReplaceAtomically(dir / "busy", "data"));
    EXPECT_TRUE(Files::IsDirectory(dir / "busy"));
    EXPECT_EQ(dir.List(), std::vector<std::string>{"busy"}) << "the temporary file is removed";
    EXPECT_TRUE(log.Contains("Cannot replace"));

    ASSERT_TRUE(Files::WriteAll(dir / "plain", "x"));
    EXPECT_FALSE(Files::WriteAll(dir / "plain/child", "y")) << "a file cannot be a parent folder";
    EXPECT_FALSE(Files::MakeDirs(dir / "plain"));
}

TEST(Files, RenameWithoutOverwriteNeverReplacesAnExistingFile) {
    TempDir dir;
    Files::WriteAll(dir / "a", "A");
    Files::WriteAll(dir / "b", "B");
    EXPECT_FALSE(Files::Rename(dir / "a", dir / "b", false));
    EXPECT_EQ(Files::ReadAll(dir / "a"), "A");
    EXPECT_EQ(Files::ReadAll(dir / "b"), "B");
    EXPECT_TRUE(Files::Rename(dir / "a", dir / "c", false));
    EXPECT_EQ(dir.List(), (std::vector<std::string>{"b", "c"}));
    // With overwriting allowed the same kind of rename succeeds, and b takes the contents that
    // began in a.
    EXPECT_TRUE(Files::Rename(dir / "c", dir / "b", true));
    EXPECT_EQ(Files::ReadAll(dir / "b"), "A");
}

TEST(Files, AppendGrowsTheFileAndCopyReplacesItWhole) {
    TempDir dir;
    ASSERT_TRUE(Files::Append(dir / "log/run.txt", "one\n"));  // folder and file made
    ASSERT_TRUE(Files::Append(dir / "log/run.txt", "two\n"));
    EXPECT_EQ(Files::ReadAll(dir / "log/run.txt"), "one\ntwo\n");
    ASSERT_TRUE(Files::WriteAll(dir / "old", "old"));
    ASSERT_TRUE(Files::Copy(dir / "log/run.txt", dir / "old"));
    EXPECT_EQ(Files::ReadAll(dir / "old"), "one\ntwo\n");
    EXPECT_EQ(dir.List(), (std::vector<std::string>{"log", "old"})) << "no temporary file is left";
}

// Each failure comes back as a reason for the caller to report, and nothing is logged or left.
TEST(Files, FailuresAreDescribedToTheCallerWhenAsked) {
    TempDir dir;
    ASSERT_TRUE(Files::MakeDirs(dir / "folder"));
    ASSERT_TRUE(Files::WriteAll(dir / "kept", "kept"));
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas cannot capture anything and get the folder as
        // an argument.
        bool (*run)(const TempDir& dir, std::string* error);
        const char* reason;
    };
    const Case cases[] = {
        {"AppendToAFolder", [](const TempDir& d, std::string* e) { return Files::Append(d / "folder", "x", e); },
         "Cannot open: "},
        {"CopyOfNothing", [](const TempDir& d, std::string* e) { return Files::Copy(d / "none", d / "kept", e); },
         "Cannot copy: "},
        {"CopyOverAFolder", [](const TempDir& d, std::string* e) { return Files::Copy(d / "kept", d / "folder", e); },
         "Cannot copy: "},
        {"RenameOfNothing",
         [](const TempDir& d, std::string* e) { return Files::Rename(d / "none", d / "other", true, e); },
         "Cannot rename: "},
        {"RenameOntoAFile",
         [](const TempDir& d, std::string* e) { return Files::Rename(d / "folder", d / "kept", false, e); },
         "Cannot rename: "},
    };
    for (const Case& c : cases) {
        eng::LogCapture log;
        std::string error;
        EXPECT_FALSE(c.run(dir, &error)) << c.name;
        // rfind from position 0 can match only at the start, so this tests that the error begins
        // with the reason.
        EXPECT_EQ(error.rfind(c.reason, 0), 0u) << c.name << ": " << error;
        EXPECT_TRUE(log.Lines().empty()) << c.name;
        // Two of the cases aim at "kept", so it must come through unchanged.
        EXPECT_EQ(Files::ReadAll(dir / "kept"), "kept") << c.name;
        EXPECT_EQ(dir.List(), (std::vector<std::string>{"folder", "kept"})) << c.name;
    }
}

TEST(Files, CorruptNamesCarryTheTimeAndNeverRepeat) {
    // The clock is fixed so that the stamp can be compared: 5 March 2024, 07:08:09 becomes
    // 20240305-070809.
    eng::Clock::Set({2024, 3, 5, 7, 8, 9});
    std::vector<std::string> taken;
    // Looks at `taken` by reference, so each call in the loop sees the names made before it. The
    // first name gets no number, and the following ones get -2 and -3.
    auto isTaken = [&](const std::string& n) {
        return std::find(taken.begin(), taken.end(), n) != taken.end();
    };
    for (int i = 0; i < 3; ++i) taken.push_back(Files::CorruptName("x.dt", isTaken));
    eng::Clock::UseSystem();
    EXPECT_EQ(taken,
              (std::vector<std::string>{"x.dt.corrupt-20240305-070809", "x.dt.corrupt-20240305-070809-2",
                                        "x.dt.corrupt-20240305-070809-3"}));
}

TEST(Files, ReadTellsMissingFolderOversizedAndReadableApart) {
    using Status = Files::ReadResult::Status;
    TempDir dir;
    Files::WriteAll(dir / "small", "abc");
    Files::WriteAll(dir / "big", std::string(100, 'x'));
    Files::MakeDirs(dir / "folder");
    // The limit used below is 10 bytes: "small" has 3 and "big" has 100. A file over the limit
    // gives no text at all, not its first 10 bytes. A path below a plain file counts as missing.
    struct Case {
        std::string path;
        Status status;
        std::string text;
    } cases[] = {
        {dir / "small", Status::Ok, "abc"},
        {dir / "missing", Status::Missing, ""},
        {dir / "small/below", Status::Missing, ""},
        {dir / "folder", Status::Folder, ""},  // open() would succeed on it, read() would not
        {dir / "big", Status::TooLarge, ""},
    };
    for (const Case& c : cases) {
        Files::ReadResult r = Files::Read(c.path, 10);
        EXPECT_EQ(r.status, c.status) << c.path;
        EXPECT_EQ(r.text, c.text) << c.path;
    }
    EXPECT_EQ(Files::Read(dir / "big").status, Status::Ok) << "no limit";
}

TEST(Files, OnlyOurTemporaryNamesCountAsTemporary) {
    struct Case {
        const char* name;
        bool temporary;
        long pid;
    } cases[] = {
        {"gamedata_local.dt.tmp-123-0", true, 123},
        {"preferences.json.tmp-99-17", true, 99},
        {"a.tmp-1-2.tmp-3-4", true, 3},
        {".tmp-1-2", false, 0},
        {"gamedata_local.dt.tmp-", false, 0},
        {"x.tmp-12", false, 0},
        {"x.tmp-12-", false, 0},
        {"x.tmp--1-2", false, 0},
        {"x.tmp-12-a", false, 0},
        {"x.tmp-1 2-3", false, 0},
        {"notes.tmp", false, 0},
    };
    for (const Case& c : cases) {
        long pid = 0;
        EXPECT_EQ(Files::IsTemporaryName(c.name, &pid), c.temporary) << c.name;
        // The number is compared just for names that are accepted; for the others the test makes
        // no demand on it.
        if (c.temporary) {
            EXPECT_EQ(pid, c.pid) << c.name;
        }
    }
}

TEST(Files, ReplacedFilesAreForTheUserOnly) {
    TempDir dir;
    ASSERT_TRUE(Files::ReplaceAtomically(dir / "save", "one"));
    ASSERT_TRUE(Files::WriteAll(dir / "plain", "two"));
    for (const char* name : {"save", "plain"}) {
        struct stat st {};
        ASSERT_EQ(::stat((dir / name).c_str(), &st), 0);
        // The mask drops the file type bits. What is left must be read and write for the owner and
        // nothing for group or others, whether the file was replaced or written directly.
        EXPECT_EQ(st.st_mode & 0777, 0600u) << name;
    }
}

}  // namespace
