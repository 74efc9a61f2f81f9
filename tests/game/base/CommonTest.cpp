/*
 * Checks the shared helper object: number parsing and formatting, seeded random picks, merging,
 * angles, hashes and encodings, the clock, files and folders, device queries and scene helpers.
 * Most tests run a table of inputs against exact expected results, and the failure paths are
 * checked through a log capture, since nearly all of these helpers report an error by logging and
 * returning an empty or zero value. The random generator, clock and locale are shared by the whole
 * process, so a test that sets the clock or locale puts it back. File tests work in a temporary
 * folder of their own.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <clocale>
#include <cmath>
#include <filesystem>
#include <set>

#include "base/Common.h"
#include "engine/time/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"

namespace fs = std::filesystem;

namespace {
Common& C() {
    return Common::single();
}

struct IntCase {
    const char* text;
    int32_t expected;
};

struct FloatCase {
    const char* text;
    float expected;
};
}  // namespace

// Bad text gives 0, so a caller can't tell a failure from a real zero. A fraction or exponent is
// accepted as long as the value is whole: "1.5e1" is 15, while "15e-1" is 1.5 and gives 0. Values
// outside 32 bits also give 0 instead of being clamped. Commas are skipped wherever they stand
// between or after the integer digits, but not before the first digit or after the decimal point.
TEST(CommonTest, StringToIntFollowsTheInvariantNumberRules) {
    const IntCase cases[] = {
        {"", 0},
        {"abc", 0},
        {"2.5", 0},
        {" 12 ", 12},
        {"\t42\r\n", 42},
        {"3.0", 3},
        {"3.000", 3},
        {"-7", -7},
        {"+7", 7},
        {"7-", -7},
        {"7 -", -7},
        {"(7)", -7},
        {"( 7 )", 0},
        {"(7 )", -7},
        {"(7", 0},
        {"7)", 0},
        {"-(7)", 0},
        {"- 7", 0},
        {"+-7", 0},
        {"-7-", 0},
        {"1,234", 1234},
        {"1,2,,3", 123},
        {",5", 0},
        {"1,", 1},
        {"1.5,0", 0},
        {"1e3", 1000},
        {"1.5e1", 15},
        {"15e-1", 0},
        {"1e", 0},
        {"e1", 0},
        {".", 0},
        {"1.2.3", 0},
        {"12 3", 0},
        {"0x10", 0},
        {"-0", 0},
        {"000123", 123},
        {"2147483647", 2147483647},
        {"2147483648", 0},
        {"-2147483648", INT32_MIN},
        {"-2147483649", 0},
        {"1e10", 0},
        {"0e99999999999", 0},
        {"99999999999e-1", 0},
        {"1 000", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(C().StringToInt(c.text), c.expected) << "text: \"" << c.text << "\"";
    // The explicit length keeps the NULs in the view; built from the literal alone, it would end
    // at the first one.
    EXPECT_EQ(C().StringToInt(std::string_view("5\0\0", 3)), 5) << "trailing NULs are allowed";
    EXPECT_EQ(C().StringToInt(std::string_view("5\0x", 3)), 0);
}

// Too large a value gives 0, not infinity. Too small a value is rounded: 1e-40 survives as a
// subnormal float, 1e-50 becomes 0.
TEST(CommonTest, StringToFloatFollowsTheInvariantNumberRulesAndRoundsCorrectly) {
    const FloatCase cases[] = {
        {"", 0},
        {"abc", 0},
        {"0.75", 0.75f},
        {" 0.75 ", 0.75f},
        {"-.5", -0.5f},
        {"5.", 5.0f},
        {"(2.5)", -2.5f},
        {"2.5-", -2.5f},
        {"1,000.5", 1000.5f},
        {"1,5", 15.0f},  // "," groups digits; it is never a decimal comma
        {"1e-3", 0.001f},
        {"2.5E+2", 250.0f},
        {"0.1", 0.1f},
        {"16777217", 16777216.0f},  // halfway: to the even neighbour
        {"16777217.000001", 16777218.0f},
        {"3.4028235e38", FLT_MAX},
        {"3.5e38", 0},  // beyond a float
        {"1e39", 0},
        {"1e-40", 1e-40f},
        {"1e-50", 0},
        {"NaN", 0},
        {"Infinity", 0},
        {"0,75", 75.0f},
        {"1.2.3", 0},
    };
    // Compared exactly, not within a tolerance, because a result one float away from the nearest
    // would be a rounding error.
    for (const auto& c : cases)
        EXPECT_EQ(C().StringToFloat(c.text), c.expected) << "text: \"" << c.text << "\"";
}

TEST(CommonTest, NumbersAndMoneyIgnoreADecimalCommaLocale) {
    // setlocale returns null when the system lacks the locale, and the test is skipped because it
    // would prove nothing.
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8")) GTEST_SKIP() << "locale de_DE.UTF-8 is not installed";
    EXPECT_EQ(C().StringToFloat("0.75"), 0.75f);
    EXPECT_EQ(C().StringToFloat("1,000.5"), 1000.5f);
    EXPECT_EQ(C().StringToInt("3.0"), 3);
    EXPECT_EQ(C().FormatMoney(1500), "1.5K");
    EXPECT_EQ(C().DoubleToDecimal(2.5), "2.50");
    // The locale holds for the whole process. The EXPECT checks above don't leave the test on
    // failure, so this line is still reached.
    std::setlocale(LC_ALL, "C");
}

// The unit is picked from the whole amount, then the scaled value is rounded to one decimal, so
// rounding never moves it to the next unit: 999999 is 999.999 thousand and shows "1000K", not
// "1M". B starts at 100000000, so 150000000 is "1.5B". A trailing ".0" is dropped, and negative
// amounts show as "0".
TEST(CommonTest, FormatMoneyScalesAsAFloatAndRoundsHalfAwayFromZero) {
    const std::pair<int64_t, const char*> cases[] = {
        {-5, "0"},          {0, "0"},          {999, "999"},        {1000, "1K"},
        {1234, "1.2K"},     {1500, "1.5K"},    {1050, "1.1K"},      {1999, "2K"},
        {2000, "2K"},       {999999, "1000K"}, {1000000, "1M"},     {1250000, "1.3M"},
        {99999999, "100M"}, {100000000, "1B"}, {150000000, "1.5B"}, {5000000000000, "50000B"},
    };
    for (const auto& [amount, text] : cases) EXPECT_EQ(C().FormatMoney(amount), text) << "amount " << amount;
}

// 90000 s is one day (86400) plus 3600 s, so only "01:00:00" remains. Negative times are shown as
// zero.
TEST(CommonTest, FormatTimeDropsWholeDays) {
    const std::pair<int64_t, const char*> cases[] = {
        {0, "00:00:00"},    {-30, "00:00:00"},   {59, "00:00:59"},
        {3661, "01:01:01"}, {86400, "00:00:00"}, {90000, "01:00:00"},
    };
    for (const auto& [seconds, text] : cases) EXPECT_EQ(C().FormatTime(seconds), text) << seconds << " s";
}

// The double nearest 1.005 lies slightly below it, so rounding its exact binary value would give
// "1.00"; the expected "1.01" needs decimal rounding. A negative value that rounds to zero loses
// its minus sign.
TEST(CommonTest, DoubleToDecimalRoundsLikeADecimal) {
    const std::pair<double, const char*> cases[] = {
        {0, "0.00"},      {1.005, "1.01"}, {2.675, "2.68"},          {-1.5, "-1.50"},
        {-0.001, "0.00"}, {0.125, "0.13"}, {12345.6789, "12345.68"}, {1e20, "100000000000000000000.00"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(C().DoubleToDecimal(value), text) << value;
    eng::LogCapture log;
    EXPECT_EQ(C().DoubleToDecimal(NAN), "0.00");
    EXPECT_TRUE(log.Contains("DoubleToDecimal ERROR:"));
}

TEST(CommonTest, RandomListAndCodesAreUniformPicksThatASeedReplays) {
    auto& random = eng::Random::Shared();
    random.Seed(7);
    // Asking for 5 out of 3 gives each of 0, 1 and 2 once: picks don't repeat, and the count is
    // capped at the range.
    auto list = C().RandomList(3, 5);
    EXPECT_EQ(std::set<int>(list.begin(), list.end()), (std::set<int>{0, 1, 2}));
    EXPECT_EQ(list.size(), 3u);
    EXPECT_TRUE(C().RandomList(3, 0).empty());
    EXPECT_TRUE(C().RandomList(0, 3).empty());
    auto four = C().RandomList(10, 4);
    EXPECT_EQ(std::set<int>(four.begin(), four.end()).size(), 4u);
    for (int v : four) EXPECT_TRUE(v >= 0 && v < 10);

    // The first bound is the shortest length and the second is exclusive, as the lengths 3, 4 and
    // 5 for (3, 6) show below. Equal bounds give exactly that length.
    EXPECT_EQ(C().GetRandomCode(0, 5), "");
    EXPECT_EQ(C().GetRandomCode(4, 4).size(), 4u);
    std::set<size_t> lengths;
    // With 200 draws over three equally likely lengths, missing one by chance is practically
    // impossible.
    for (int i = 0; i < 200; ++i) {
        std::string code = C().GetRandomCode(3, 6);
        lengths.insert(code.size());
        for (char ch : code) EXPECT_NE(C().strs.find(ch), std::string::npos);
    }
    EXPECT_EQ(lengths, (std::set<size_t>{3, 4, 5}));

    // Reseeding must bring back both the code and the list, which shows that both draw from the
    // shared generator.
    random.Seed(99);
    auto first = C().GetRandomCode(8, 8) + "/" + std::to_string(C().RandomList(20, 20)[0]);
    random.Seed(99);
    EXPECT_EQ(C().GetRandomCode(8, 8) + "/" + std::to_string(C().RandomList(20, 20)[0]), first);
}

// Keys present in both maps are summed and new ones inserted, in place in the first map; the
// second is left as it was. The float sums are exact in binary, so they can be compared with ==.
TEST(CommonTest, MergeAddsTheCacheIntoTheSource) {
    std::map<std::string, int> source{{"a", 1}};
    const std::map<std::string, int> cache{{"a", 2}, {"b", 3}};
    C().MergeDictionaryInt(source, cache);
    EXPECT_EQ(source, (std::map<std::string, int>{{"a", 3}, {"b", 3}}));
    EXPECT_EQ(cache.size(), 2u);

    std::map<int, float> fsource{{1, 0.5f}};
    C().MergeDictionaryFloat(fsource, std::map<int, float>{{1, 0.25f}, {2, 2.0f}});
    EXPECT_EQ(fsource, (std::map<int, float>{{1, 0.75f}, {2, 2.0f}}));
}

// Counter-clockwise is positive and z is ignored. Opposite directions give -180, not 180, and a
// zero-length vector gives 0.
TEST(CommonTest, AnglesAreSignedDegreesInTheXYPlane) {
    EXPECT_FLOAT_EQ(C().Angle360({1, 0}, {0, 1, 5}), 90.0f);
    EXPECT_FLOAT_EQ(C().Angle360({1, 0}, {0, -1, 0}), -90.0f);
    EXPECT_FLOAT_EQ(C().Angle360({1, 0}, {-1, 0, 0}), -180.0f);
    float parallel = C().Angle360({1, 0}, {3, 0, 0});
    EXPECT_EQ(parallel, 0.0f);
    // The parallel case yields negative zero, which compares equal to 0, so the sign bit has to be
    // checked separately.
    EXPECT_TRUE(std::signbit(parallel));
    EXPECT_EQ(C().Angle360({0, 0}, {1, 1, 0}), 0.0f);

    eng::Vec2 p = C().GetAnglePoint(2, 90);
    EXPECT_NEAR(p.x, 0, 1e-6);
    EXPECT_NEAR(p.y, 2, 1e-6);
    for (int i = 0; i < 20; ++i) {
        eng::Vec2 q = C().RandomPointOnCircleUnit({1, 1}, 3);
        EXPECT_NEAR(eng::Vec2::Distance(q, {1, 1}), 3.0f, 1e-5);
    }
}

TEST(CommonTest, HashesAndBase64) {
    // Empty text gives an empty string, not the MD5 digest of no bytes.
    EXPECT_EQ(C().MD5(""), "");
    EXPECT_EQ(C().MD5("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(C().SHA1("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_EQ(C().ToBase64(""), "");
    EXPECT_EQ(C().ToBase64("鱼"), "6bG8");
    // 100 bytes encode to 136 characters, longer than the 76-column lines of MIME, so an encoder
    // that wraps would show a newline here.
    std::string longText(100, 'x');
    EXPECT_EQ(C().ToBase64(longText).find('\n'), std::string::npos);
    EXPECT_EQ(C().FromBase64(C().ToBase64(longText)), longText);
    EXPECT_EQ(C().FromBase64("QQ=="), "A");
    EXPECT_EQ(C().FromBase64("Q Q\r\n=="), "A");
    EXPECT_EQ(C().FromBase64("/w=="), "\xEF\xBF\xBD");  // a lone 0xFF byte is not UTF-8

    eng::LogCapture log;
    // Data after the padding, a length that isn't a multiple of four and a character outside the
    // alphabet: each returns an empty string and logs once.
    EXPECT_EQ(C().FromBase64("QQ=A"), "");
    EXPECT_EQ(C().FromBase64("QQ="), "");
    EXPECT_EQ(C().FromBase64("Q*=="), "");
    EXPECT_EQ(log.Count("FromBase64 ERROR:"), 3);
}

// A space becomes "+", so a real plus must be escaped as %2B. Non-ASCII text is escaped byte by
// byte in UTF-8, so "é" takes two escapes.
TEST(CommonTest, EscapeURLIsFormEncoding) {
    EXPECT_EQ(C().EscapeURL(""), "");
    EXPECT_EQ(C().EscapeURL("a b&c=d/é"), "a+b%26c%3Dd%2F%C3%A9");
    EXPECT_EQ(C().EscapeURL("Az09*-._~+"), "Az09*-._%7E%2B");
}

TEST(CommonTest, NowComesFromTheSettableClock) {
    eng::Clock::SetUnix(1700000000.987);
    // The fraction .987 is cut off, not rounded up to the next second.
    EXPECT_EQ(C().GetNowTimeSeconds(), 1700000000);
    EXPECT_EQ(C().GetNowTimeMilliseconds(), 1700000000987);
    eng::Clock::UseSystem();
}

// Gives each test a folder named after the seed and the test. SetUp only removes leftovers and
// doesn't create the folder, so a test either relies on a helper that makes parent folders or
// creates it itself.
class CommonFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("tarnwick_common_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string P(const std::string& rel) const { return (dir / rel).string(); }
    fs::path dir;
};

TEST_F(CommonFilesTest, WriteReadRenameAndDeleteNeverThrow) {
    eng::LogCapture log;
    // Missing parent folders are created by the write, and the UTF-8 byte order mark is gone when
    // the text is read back.
    C().FileWriteString(P("a/b/save.txt"), "\xEF\xBB\xBFhello");
    EXPECT_TRUE(C().FileExists(P("a/b/save.txt")));
    EXPECT_FALSE(C().FileExists(P("a/b")));
    EXPECT_EQ(C().FileReadString(P("a/b/save.txt")), "hello");
    EXPECT_EQ(C().FileReadString(P("missing.txt")), "");
    // Unlike the string read, which gives "" for a missing file, the byte read returns no value,
    // so missing and empty can be told apart.
    EXPECT_FALSE(C().FileReadBytes(P("missing.bin")).has_value());
    C().FileWriteBytes(P("c/data.bin"), {0, 1, 255});
    EXPECT_EQ(C().FileReadBytes(P("c/data.bin")), (std::vector<uint8_t>{0, 1, 255}));
    EXPECT_EQ(C().Md5file(P("c/data.bin")), C().MD5(std::string("\0\1\xFF", 3)));

    C().FileWriteString(P("a/b/old.txt"), "old");
    // An existing target is replaced.
    EXPECT_TRUE(C().FileRename(P("a/b/save.txt"), P("a/b/old.txt")));
    EXPECT_EQ(C().FileReadString(P("a/b/old.txt")), "hello");
    EXPECT_FALSE(C().FileExists(P("a/b/save.txt")));
    // True even though there is nothing to move, so a true result doesn't prove that the target
    // exists.
    EXPECT_TRUE(C().FileRename(P("a/b/none.txt"), P("a/b/other.txt")));
    C().FileDelet(P("a/b/old.txt"));
    EXPECT_FALSE(C().FileExists(P("a/b/old.txt")));
    C().FileDelet(P("a/b/never.txt"));
    // Must come before the calls below that are meant to log, as they write to the same capture.
    EXPECT_TRUE(log.Lines().empty());

    EXPECT_EQ(C().Md5file(P("nope.bin")), "");
    EXPECT_TRUE(log.Contains("Md5file ERROR（no such file）：" + P("nope.bin")));

    // A file where a folder must go: logged, not thrown.
    C().FileWriteString(P("block"), "x");
    // "block" is a regular file, so no folder can be made under it. Both the folder step and the
    // write that follows it log their own error.
    C().FileWriteString(P("block/inner/f.txt"), "y");
    EXPECT_TRUE(log.Contains("DirectoryCreate ERROR:"));
    EXPECT_TRUE(log.Contains("FileWriteString ERROR:"));
    C().FileWriteBytes(P("block/inner/f.bin"), {1});
    EXPECT_TRUE(log.Contains("FileWriteBytes ERROR:"));
}

TEST_F(CommonFilesTest, FileWriteLinesIsTheOneHelperThatThrows) {
    // This helper doesn't create parent folders, so the test folder has to exist first.
    fs::create_directories(dir);
    C().FileWriteLines(P("lines.txt"), {"one", "two"});
    EXPECT_EQ(C().FileReadString(P("lines.txt")), "one\ntwo\n");
    try {
        C().FileWriteLines(P("no/such/folder/lines.txt"), {"x"});
        FAIL() << "expected a throw";
    } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()).rfind("FileWriteLines ERROR:", 0), 0u) << e.what();
    }
}

TEST_F(CommonFilesTest, FoldersAreClearedAndCopiedWithTheirSubFolders) {
    eng::LogCapture log;
    C().FileWriteString(P("src/top.txt"), "top");
    C().FileWriteString(P("src/sub/deep.txt"), "deep");
    C().FileWriteString(P("src/sub/more/deeper.txt"), "deeper");
    C().DirectoryCopy(P("src"), P("dst"));
    EXPECT_EQ(C().FileReadString(P("dst/top.txt")), "top");
    EXPECT_EQ(C().FileReadString(P("dst/sub/deep.txt")), "deep");
    EXPECT_EQ(C().FileReadString(P("dst/sub/more/deeper.txt")), "deeper");
    C().FileWriteString(P("src/top.txt"), "changed");
    C().DirectoryCopy(P("src"), P("dst"));
    EXPECT_EQ(C().FileReadString(P("dst/top.txt")), "changed");
    // Checked before the two refused copies below, which do log.
    EXPECT_TRUE(log.Lines().empty());

    // Copying a folder into its own subfolder is refused before anything is created, since the
    // copy would keep meeting its own output.
    C().DirectoryCopy(P("src"), P("src/sub/copy"));
    EXPECT_FALSE(fs::exists(P("src/sub/copy")));
    C().DirectoryCopy(P("missing"), P("dst2"));
    EXPECT_EQ(log.Count("拷贝文件夹异常:"), 2);

    C().DirectoryClear(P("dst"));
    EXPECT_TRUE(fs::is_directory(P("dst")));
    EXPECT_TRUE(fs::is_empty(P("dst")));
    C().DirectoryDelete(P("dst"));
    EXPECT_FALSE(fs::exists(P("dst")));
    // Deleting a folder that is already gone must not throw.
    C().DirectoryDelete(P("dst"));
}

TEST(CommonTest, DeviceQueriesNeverHandOutTheRawMachineId) {
    auto info = C().GetDeviceInfo();
    EXPECT_GE(info.batteryLevel, -1.0f);
    EXPECT_LE(info.batteryLevel, 1.0f);
    EXPECT_EQ(info.deviceType, "Desktop");
    EXPECT_FALSE(info.deviceModel.empty());
    // Where this file is missing the read gives "" and the comparison is skipped.
    std::string machineId = C().FileReadString("/etc/machine-id");
    if (!machineId.empty()) {
        EXPECT_EQ(info.deviceUniqueIdentifier.size(), 40u);
        // The ID is 32 hex digits followed by a newline. Searching with the newline included would
        // never match and would hide a leak.
        EXPECT_EQ(info.deviceUniqueIdentifier.find(machineId.substr(0, 32)), std::string::npos);
    }
    EXPECT_EQ(C().Platform(), "win");
    EXPECT_FALSE(C().IsWIFI() && !C().NetAvailable());
}

TEST(CommonTest, CopyStringWithoutVideoLogsInsteadOfCopying) {
    eng::LogCapture log;
    C().CopyString("secret-open-id");
    EXPECT_TRUE(log.Contains("CopyString"));
    // The log may say that a copy was asked for, but not what the text was.
    EXPECT_FALSE(log.Contains("secret-open-id"));
}

TEST(CommonTest, LookUpForXYAimsTheUpAxisAndDestroyAllChildEmptiesAParent) {
    eng::World world;
    world.RegisterScene("S", 0, [](eng::Scene&) {});
    world.LoadScene("S");
    auto* rod = eng::GameObject::Create("rod");
    rod->transform().SetPosition({1, 1, 0});
    auto* hook = eng::GameObject::Create("hook");
    hook->transform().SetPosition({1, -4, 9});
    // From (1, 1) to (1, -4) the direction is straight down, so the up axis becomes (0, -1); the
    // hook's z of 9 must not tilt it.
    C().LookUpForXY(&rod->transform(), &hook->transform());
    EXPECT_NEAR(rod->transform().up().x, 0, 1e-5);
    EXPECT_NEAR(rod->transform().up().y, -1, 1e-5);
    C().LookUpForXY(nullptr, &hook->transform());

    for (int i = 0; i < 3; ++i) eng::GameObject::Create("child", rod);
    C().DestroyAllChild(&rod->transform());
    C().DestroyAllChild(nullptr);
    // The children are counted after a world step, so the test doesn't require them to be gone as
    // soon as the call returns.
    world.Step(0.016f);
    EXPECT_EQ(rod->transform().childCount(), 0);
}
