/*
 * Builds small WAV and Ogg files in memory and uses them to check how clips load, how sources
 * play, stop and loop, and how clips behave while their files are still on the way. The Put
 * helpers append little-endian fields to a byte vector, MakeWav and MakeOggVorbis stack these into
 * files, and tests pass the bytes straight to AudioClip or write them to disk first. Audio and
 * Assets are driven through static calls, so the fixture returns to the null device around each of
 * its tests and tests that set asset roots reset them. On the null device, time passes by stepping
 * the world, not by waiting.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/platform/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

using namespace eng;

namespace {
// Appends the low 16 bits, low byte first, as both WAV and Ogg expect; higher bits are dropped.
// Put16(b, 0x2000) appends 00 and then 20. Put32 and Put64 are built on it and so keep the same
// order.
void Put16(std::vector<uint8_t>& b, uint32_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& b, uint32_t v) {
    Put16(b, v & 0xffff);
    Put16(b, v >> 16);
}
void Put64(std::vector<uint8_t>& b, uint64_t v) {
    Put32(b, static_cast<uint32_t>(v));
    Put32(b, static_cast<uint32_t>(v >> 32));
}
// The tag must be four characters long, because four bytes are copied whatever it holds; this is
// why "fmt " carries a trailing space.
void PutTag(std::vector<uint8_t>& b, const char* tag) {
    b.insert(b.end(), tag, tag + 4);
}

// 16-bit PCM with a short tone, `rate` samples per second. `oddBlock` puts an odd-sized block with
// its padding byte before the format (SDL_mixer's streaming reader does not skip the padding).
std::vector<uint8_t> MakeWav(float seconds, int rate = 8000, int channels = 1, bool oddBlock = false) {
    // A fraction of a frame is cut off. A frame holds one 16-bit sample per channel, so 0.5 s at
    // 8000 in stereo gives 4000 frames and 4000 * 2 * 2 = 16000 data bytes.
    uint32_t frames = static_cast<uint32_t>(seconds * static_cast<float>(rate));
    uint32_t dataBytes = frames * 2 * channels;
    std::vector<uint8_t> b;
    PutTag(b, "RIFF");
    Put32(b, 36 + dataBytes);
    PutTag(b, "WAVE");
    PutTag(b, "LIST");  // a block we do not need
    // The same four bytes follow either way. With size 4 the zero is content, with size 3 it is
    // the padding byte, so the format block starts at offset 24 in both cases and tests can patch
    // header bytes at fixed offsets.
    Put32(b, oddBlock ? 3 : 4);
    b.insert(b.end(), {'a', 'b', 'c', 0});
    PutTag(b, "fmt ");
    Put32(b, 16);
    Put16(b, 1);
    Put16(b, channels);
    Put32(b, rate);
    Put32(b, rate * 2 * channels);
    Put16(b, 2 * channels);
    Put16(b, 16);
    PutTag(b, "data");
    Put32(b, dataBytes);
    // As signed 16-bit values these are 8192 and -8192, held for eight samples each. Mono at 8000
    // per second thus gives a 500 Hz square wave; in stereo, i runs over the samples of both
    // channels, so a cycle takes 8 frames instead of 16.
    for (uint32_t i = 0; i < frames * channels; ++i) Put16(b, (i / 8) % 2 ? 0x2000 : 0xe000);
    return b;
}

// One Ogg page carrying `packet`, at granule position `granule`.
void PutOggPage(std::vector<uint8_t>& b, const std::vector<uint8_t>& packet, uint64_t granule) {
    PutTag(b, "OggS");
    b.push_back(0);  // version
    b.push_back(0);  // flags
    Put64(b, granule);
    Put32(b, 77);  // stream serial
    Put32(b, 0);   // page number
    Put32(b, 0);   // checksum (not checked by the header reader)
    b.push_back(1);
    // The segment table has a single entry, so the packet must stay under 255 bytes: in Ogg a 255
    // means that the packet goes on in the next segment, and a larger size would not fit the byte.
    b.push_back(static_cast<uint8_t>(packet.size()));
    b.insert(b.end(), packet.begin(), packet.end());
}

// Makes just enough of a stream for its header to be read: an identification packet with two
// channels and the rate, then a page of filler whose granule position is the total sample count.
// The length follows as samples / rate, so 66150 samples at 22050 give 3 seconds. The filler is no
// real sound, so use this for header checks and not for playback.
std::vector<uint8_t> MakeOggVorbis(int rate, uint64_t samples) {
    std::vector<uint8_t> id = {1, 'v', 'o', 'r', 'b', 'i', 's', 0, 0, 0, 0, 2};
    Put32(id, rate);
    // Zeros fill the packet up to 30 bytes, the fixed size of a Vorbis identification header.
    id.resize(30, 0);
    std::vector<uint8_t> b;
    PutOggPage(b, id, 0);
    PutOggPage(b, std::vector<uint8_t>(40, 0x55), samples);
    return b;
}

// The world is a member, so it exists before SetUp runs and is destroyed after TearDown, when the
// null device is already back in place.
class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        Audio::Init(Audio::Backend::Null);
        Audio::ClearPlayedLog();
        // The test's name is part of the folder, so tests running side by side do not delete each
        // other's files.
        dir = std::filesystem::temp_directory_path() /
              ("tarnwick_audio_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        Audio::Init(Audio::Backend::Null);
        std::filesystem::remove_all(dir);
    }
    // The unnamed stream closes at the end of its statement, so the file is complete before its
    // path is returned. Subfolders in `file` must exist beforehand, since ofstream does not create
    // them.
    std::string Write(const std::string& file, const std::vector<uint8_t>& bytes) {
        auto path = dir / file;
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        return path.string();
    }
    AudioSource* Source(const char* name) { return GameObject::Create(name)->AddComponent<AudioSource>(); }
    // A step of 1/64 s is exact in binary, so the steps add up without rounding error: 0.375 s is
    // 24 steps. A remainder shorter than one step is dropped, so pass multiples of 1/64.
    void Advance(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 64); ++i) world.Step(1 / 64.f);
    }

    std::filesystem::path dir;
    World world;
};
}  // namespace

TEST_F(AudioTest, ClipsLoadFromFilesOrBytesAndBadInputGivesNullWithAReason) {
    auto wav = AudioClip::Load(Write("Bell.wav", MakeWav(0.5f, 8000, 2, true)));
    ASSERT_TRUE(wav);
    EXPECT_EQ(wav->name(), "Bell");
    EXPECT_FLOAT_EQ(wav->length(), 0.5f);
    EXPECT_EQ(wav->channels(), 2);
    EXPECT_EQ(wav->frequency(), 8000);

    auto ogg = AudioClip::FromBytes(MakeOggVorbis(22050, 22050 * 3), "AboveWater");
    ASSERT_TRUE(ogg);
    EXPECT_EQ(ogg->format(), AudioFormat::OggVorbis);
    EXPECT_FLOAT_EQ(ogg->length(), 3.0f);
    EXPECT_EQ(ogg->frequency(), 22050);

    auto cut = MakeWav(1.0f);
    // The whole file is 56 header bytes and 16000 data bytes. Half of it, 8028 bytes, leaves 7972
    // bytes of sound, or 3986 frames, about 0.498 s, which is why the length must come out just
    // below 0.5.
    cut.resize(cut.size() / 2);  // a cut-off file plays what it has
    auto partial = AudioClip::FromBytes(cut, "cut");
    ASSERT_TRUE(partial);
    EXPECT_LT(partial->length(), 0.5f);

    struct Bad {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* reason;
    };
    auto noFormat = MakeWav(0.1f);
    // Offset 24 follows the 12-byte RIFF header and the 12-byte LIST block.
    noFormat[24] = 'X';  // the "fmt " block renamed
    std::vector<uint8_t> speex;
    // The page is laid out like the Vorbis ones, so the refusal has to come from the first bytes
    // of the packet.
    PutOggPage(speex, {'S', 'p', 'e', 'e', 'x', ' ', ' ', ' ', 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 0);
    const Bad bad[] = {
        {"empty", {}, "not a WAV or Ogg file"},
        {"text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!'}, "not a WAV or Ogg file"},
        {"noformat", noFormat, "no format block"},
        {"oggspeex", speex, "not Vorbis or Opus"}};
    for (const Bad& b : bad) {
        // A fresh capture for each case keeps a reason logged by an earlier case from satisfying
        // this one.
        LogCapture log;
        EXPECT_FALSE(AudioClip::FromBytes(b.bytes, b.name)) << b.name;
        EXPECT_TRUE(log.Contains(b.reason)) << b.name;
    }
    LogCapture log;
    EXPECT_FALSE(AudioClip::Load((dir / "missing.wav").string()));
    EXPECT_TRUE(log.Contains("cannot read"));
    EXPECT_TRUE(log.Contains("missing.wav"));
}

TEST(AudioHeaderTest, EveryCutOfAValidFileGivesAHeaderOrAReason) {
    for (const auto& file : {MakeWav(0.05f, 8000, 1, true), MakeOggVorbis(8000, 400)}) {
        // Runs from no bytes at all up to and including the whole file.
        for (size_t n = 0; n <= file.size(); ++n) {
            std::vector<uint8_t> part(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(n));
            std::string error;
            auto h = ReadAudioHeader(part.data(), part.size(), error);
            // Exactly one of the two must be set: a header with an empty error, or no header with
            // a reason.
            EXPECT_TRUE(h.has_value() != !error.empty()) << n;
            if (h) {
                EXPECT_GE(h->seconds, 0);
            }
        }
    }
}

TEST_F(AudioTest, NullDeviceRecordsEveryPlayWithVolumeLoopAndOverlappingEffects) {
    EXPECT_EQ(Audio::Current(), Audio::Backend::Null);
    auto music = AudioClip::FromBytes(MakeWav(0.25f), "AboveWater");
    auto hit = AudioClip::FromBytes(MakeWav(0.25f), "FishHit");
    auto coin = AudioClip::FromBytes(MakeWav(0.5f), "Coin");

    AudioSource* musicPlayer = Source("Music");
    musicPlayer->SetLoop(true);
    musicPlayer->SetStreamed(true);
    musicPlayer->SetVolume(0.5f);
    musicPlayer->SetClip(music);
    musicPlayer->Play();
    AudioSource* effects = Source("Sound");
    effects->SetVolume(0.8f);
    effects->PlayOneShot(hit, 0.5f);
    effects->PlayOneShot(hit);
    effects->PlayOneShot(coin);
    effects->SetMute(true);
    effects->PlayOneShot(coin);

    auto log = Audio::PlayedLog();
    ASSERT_EQ(log.size(), 5u);
    struct Expected {
        const char* clip;
        float volume;
        bool muted, loop, oneShot;
    };
    // The logged volume is the source's volume times the scale of that play: 0.8 * 0.5 = 0.4 for
    // the first FishHit. Muting does not lower it; the muted play is still recorded, with its flag
    // set.
    const Expected expected[] = {{"AboveWater", 0.5f, false, true, false},
                                 {"FishHit", 0.4f, false, false, true},
                                 {"FishHit", 0.8f, false, false, true},
                                 {"Coin", 0.8f, false, false, true},
                                 {"Coin", 0.8f, true, false, true}};
    for (size_t i = 0; i < log.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(log[i].clip, expected[i].clip);
        EXPECT_FLOAT_EQ(log[i].volume, expected[i].volume);
        EXPECT_EQ(log[i].muted, expected[i].muted);
        EXPECT_EQ(log[i].loop, expected[i].loop);
        EXPECT_EQ(log[i].oneShot, expected[i].oneShot);
    }

    // Effects end with their clips; the looping music goes on; pause and resume.
    EXPECT_TRUE(effects->isPlaying());
    // The hits last 0.25 s and the coins 0.5 s, so at 0.375 s only coins are left and at 0.625 s
    // no effect is. The music's clip is 0.25 s long and has started over by then.
    Advance(0.375f);
    EXPECT_TRUE(effects->isPlaying());  // the coins are longer
    Advance(0.25f);
    EXPECT_FALSE(effects->isPlaying());
    EXPECT_TRUE(musicPlayer->isPlaying());
    musicPlayer->Pause();
    EXPECT_FALSE(musicPlayer->isPlaying());
    musicPlayer->UnPause();
    EXPECT_TRUE(musicPlayer->isPlaying());

    // One music stream at a time; disabling a source silences it and it refuses to play.
    AudioSource* other = Source("Other");
    other->SetStreamed(true);
    other->SetClip(coin);
    other->Play();
    EXPECT_FALSE(musicPlayer->isPlaying());
    other->gameObject()->SetActive(false);
    EXPECT_FALSE(other->isPlaying());
    LogCapture warnings;
    other->Play();
    EXPECT_TRUE(warnings.Contains("disabled audio source"));
    // Five earlier plays and the first one of `other`. Neither UnPause nor the refused Play adds
    // an entry.
    EXPECT_EQ(Audio::PlayedLog().size(), 6u);

    // Volumes above 1 are clamped, not rejected.
    effects->SetVolume(3);
    EXPECT_EQ(effects->volume(), 1);
    Audio::ClearPlayedLog();
    EXPECT_TRUE(Audio::PlayedLog().empty());
}

TEST_F(AudioTest, SdlMixerPlaysStopsAndStreamsOnTheDummyDriver) {
    // The final 0 keeps a driver that the environment has already chosen.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    Audio::Init(Audio::Backend::Auto);
    EXPECT_EQ(Audio::Current(), Audio::Backend::Null);  // headless picks the null device
    Audio::Init(Audio::Backend::Sdl);
    if (Audio::Current() != Audio::Backend::Sdl) GTEST_SKIP() << "SDL audio cannot open on this machine";

    auto effect = AudioClip::FromBytes(MakeWav(2.0f, 22050), "Crack");
    auto loop = AudioClip::FromBytes(MakeWav(2.0f, 22050, 2), "ReelingDrop");
    AudioSource* source = Source("hook");
    source->PlayOneShot(effect);
    source->PlayOneShot(effect, 0.5f);
    EXPECT_TRUE(source->isPlaying());
    source->Stop();
    EXPECT_FALSE(source->isPlaying());

    source->SetClip(loop);
    source->SetLoop(true);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    source->UnPause();
    source->SetVolume(0.25f);
    EXPECT_TRUE(source->isPlaying());

    AudioSource* music = Source("Music");
    music->SetStreamed(true);
    music->SetClip(loop);
    music->Play();
    EXPECT_TRUE(music->isPlaying());
    music->SetClip(nullptr);  // a new clip stops the old one
    EXPECT_FALSE(music->isPlaying());

    LogCapture log;
    auto broken = MakeWav(0.1f);
    // Offset 34 is the low byte of the channel count; the high byte is already zero in a mono
    // file.
    broken[34] = 0;  // no channels: the header reader refuses it before the mixer sees it
    EXPECT_FALSE(AudioClip::FromBytes(broken, "broken"));
    EXPECT_TRUE(log.Contains("no channels"));
    // Two one-shots and two Play calls; stopping, pausing, resuming and changing the volume are
    // not recorded.
    EXPECT_EQ(Audio::PlayedLog().size(), 4u);
}

// The browser's later package: a sound named by the manifest loads with the manifest's header,
// plays nothing while its file is on the way, and takes the file when it arrives; a file that is
// not the sound the manifest described stays silent.
TEST_F(AudioTest, PendingSoundsTakeTheirFilesWhenTheyArriveIfTheyMatchTheManifest) {
    // The folder does not exist yet, so the clips loaded below can get their data from the
    // manifest alone.
    Assets::SetRoots({(dir / "roots").string()});
    std::string error;
    ASSERT_TRUE(Assets::SetPendingManifest(R"({"files": {
        "Sound/Waves.wav": {"bytes": 8044, "format": "wav", "channels": 1, "rate": 8000, "seconds": 0.5},
        "Sound/Gull.wav": {"bytes": 8044, "format": "wav", "channels": 1, "rate": 8000, "seconds": 0.5},
        "Image/x.png": {"bytes": 1, "width": 1, "height": 1}}})", error)) << error;
    EXPECT_EQ(Assets::PendingUnder("Sound"), (std::vector<std::string>{"Sound/Gull.wav", "Sound/Waves.wav"}));
    auto waves = Assets::LoadAudio("Sound/Waves");
    auto gull = Assets::LoadAudio("Sound/Gull");
    ASSERT_TRUE(waves && gull);
    EXPECT_TRUE(waves->pending());
    EXPECT_EQ(waves->name(), "Waves");
    EXPECT_FLOAT_EQ(waves->length(), 0.5f);  // timings can use it before the file comes
    EXPECT_TRUE(waves->bytes().empty());

    std::filesystem::create_directories(dir / "roots/Sound");
    Write("roots/Sound/Waves.wav", MakeWav(0.5f));
    Write("roots/Sound/Gull.wav", MakeWav(0.5f, 8000, 2));  // stereo: not what was announced
    LogCapture log;
    // Waves is the one counted. Gull is refused, yet it stops being pending too, so it does not
    // wait for another file.
    EXPECT_EQ(Assets::FilesArrived(), 1);
    EXPECT_FALSE(waves->pending());
    EXPECT_EQ(waves->bytes(), MakeWav(0.5f));
    EXPECT_FALSE(gull->pending());
    EXPECT_TRUE(gull->bytes().empty());
    EXPECT_TRUE(log.Contains("Gull.wav' is not the sound its manifest describes"));
    Assets::ClearPending();
    Assets::ResetRoots();
}


// Music asked for while its file is on the way starts when the file comes; a source stopped in
// the meantime stays quiet, and an effect is not heard late.
TEST_F(AudioTest, ALoopAskedForBeforeItsFileArrivedStartsWhenItComes) {
    Assets::SetRoots({(dir / "roots").string()});
    std::string error;
    ASSERT_TRUE(Assets::SetPendingManifest(R"({"files": {
        "Sound/Sea.wav": {"bytes": 8044, "format": "wav", "channels": 1, "rate": 8000, "seconds": 0.5}}})", error));
    auto sea = Assets::LoadAudio("Sound/Sea");
    ASSERT_TRUE(sea && sea->pending());
    AudioSource* music = Source("Music");
    AudioSource* stopped = Source("Stopped");
    AudioSource* effects = Source("Effects");
    // Play on a pending clip makes no sound but leaves a request behind. Both sources make one
    // here, and the Stop below has to withdraw just the one.
    for (AudioSource* s : {music, stopped}) {
        s->SetClip(sea);
        s->SetLoop(true);
        s->Play();
        EXPECT_FALSE(s->isPlaying());
    }
    stopped->Stop();
    effects->PlayOneShot(sea);
    EXPECT_FALSE(effects->isPlaying());

    std::filesystem::create_directories(dir / "roots/Sound");
    Write("roots/Sound/Sea.wav", MakeWav(0.5f));
    Assets::FilesArrived();
    EXPECT_TRUE(music->isPlaying());
    EXPECT_FALSE(stopped->isPlaying());
    EXPECT_FALSE(effects->isPlaying());
    // Two seconds are four times the clip's length, so a source that did not loop would have
    // ended.
    Advance(2);
    EXPECT_TRUE(music->isPlaying()) << "it loops";
    Assets::ClearPending();
    Assets::ResetRoots();
}
