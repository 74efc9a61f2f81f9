/*
 * Builds a real SoundManager over four small WAV files and judges it by the log of played sounds,
 * the volumes on its two players and the messages it writes. The fixture points storage and assets
 * at a temporary folder and resets the shared singletons, then Make creates the manager and runs
 * one frame so that it has started. Volumes pass through DataCenter, so a test stores them before
 * Make when it wants them read at the start.
 */
#include <gtest/gtest.h>

#include "TempDir.h"
#include "core/ResourceManager.h"
#include "core/SoundManager.h"
#include "data/DataCenter.h"
#include "engine/audio/Audio.h"
#include "engine/platform/Files.h"
#include "engine/core/Log.h"
#include "engine/platform/Preferences.h"
#include "engine/core/World.h"
#include "game/core/AssetFiles.h"

namespace {

class SoundManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Storage is redirected before DataCenter is reset, so that what it reads from here on
        // comes from the temporary folder and not from the real player data of the machine.
        eng::Files::SetPersistentDataPath(dir.Path());
        eng::Preferences::Shared().UseFolder(dir.Path());
        DataCenter::ResetForTests();
        ResourceManager::ResetForTests();
        eng::Assets::SetRoots({dir / "assets"});
        // The last name lies in a subfolder. Later tests ask for it as "Bell", so the folder is
        // part of the resource path but not of the clip's name.
        for (const char* name : {"AboveWater", "UnderWater", "Crack", "sub/Bell"})
            ASSERT_TRUE(assetfiles::WriteWav(dir / "assets/Sound/" + name + ".wav"));
        eng::Audio::ClearPlayedLog();
    }
    void TearDown() override {
        // The same global state as in SetUp is put back, because it outlives the fixture and would
        // otherwise leak into the next test of the process.
        ResourceManager::ResetForTests();
        eng::Assets::ResetRoots();
        DataCenter::ResetForTests();
        eng::Preferences::Shared().UseFolder("");
        eng::Files::SetPersistentDataPath("");
    }

    // A sound manager as a scene builds it: content set before it wakes, started by a frame.
    SoundManager* Make(float defMusic = 1, float defSound = 1) {
        SoundManager* sm;
        {
            // The inner block closes the construction scope before the frame runs; sm is declared
            // outside it because the pointer is still needed afterwards.
            eng::ConstructionScope scope;
            sm = eng::GameObject::Create("SoundManager")->AddComponent<SoundManager>();
            sm->defMusic = defMusic;
            sm->defSound = defSound;
            sm->UseAssetSounds();
        }
        world.Step(1 / 60.f);
        return sm;
    }
    // With nothing played it returns a default record, so a sound that is missing shows up as a
    // wrong clip name instead of a read from an empty list.
    static eng::Audio::PlayedSound LastPlayed() {
        auto played = eng::Audio::PlayedLog();
        return played.empty() ? eng::Audio::PlayedSound{} : played.back();
    }

    TempDir dir;
    eng::World world;
};

}  // namespace

TEST_F(SoundManagerTest, StartsWithStoredVolumesAndTwoPlayers) {
    // Stored before the manager exists. The stored 0.25 has to win over the default 0.9, while the
    // music volume has no entry and falls back to 0.5.
    DataCenter::Instance().SetFloat("SoundVolume", 0.25f);
    SoundManager* sm = Make(0.5f, 0.9f);
    EXPECT_EQ(SoundManager::Instance(), sm);
    EXPECT_FLOAT_EQ(sm->Musicvolume(), 0.5f);  // nothing stored: the default
    EXPECT_FLOAT_EQ(sm->Soundvolume(), 0.25f);
    ASSERT_TRUE(sm->musicSource && sm->soundSource);
    EXPECT_EQ(sm->musicSource->gameObject()->name(), "Music");
    EXPECT_EQ(sm->soundSource->gameObject()->name(), "Sound");
    EXPECT_EQ(sm->musicSource->gameObject()->parent(), sm->gameObject());
    EXPECT_TRUE(sm->musicSource->loop());
    EXPECT_FALSE(sm->soundSource->loop());
    EXPECT_FLOAT_EQ(sm->soundSource->volume(), 0.25f);
    ASSERT_EQ(sm->sounds.size(), 1u);
    EXPECT_EQ(sm->sounds[0].clips.size(), 4u);
}

TEST_F(SoundManagerTest, NamesMatchWithoutCaseAndTheCacheAnswersTheExactText) {
    SoundManager* sm = Make();
    eng::LogCapture log;
    sm->PlaySound("crack");
    EXPECT_EQ(LastPlayed().clip, "Crack");
    // The cache key is the text as it was asked for, "crack", while the clip found through it
    // keeps its own name, "Crack".
    ASSERT_EQ(sm->cacheSoundAudio.count("crack"), 1u);
    EXPECT_EQ(sm->cacheSoundAudio.at("crack").clip->name(), "Crack");

    // With the groups gone, only the text asked before is still known.
    sm->sounds.clear();
    eng::Audio::ClearPlayedLog();
    sm->PlaySound("crack");
    EXPECT_EQ(LastPlayed().clip, "Crack");
    // The groups would match this without regard to case, but they are empty now and the cache
    // compares exactly. Nothing plays, so the log still holds the single entry from "crack".
    sm->PlaySound("CRACK");
    EXPECT_EQ(eng::Audio::PlayedLog().size(), 1u);
    EXPECT_TRUE(log.Contains("没有找到音频文件：CRACK"));
    EXPECT_EQ(sm->cacheSoundAudio.count("CRACK"), 0u);

    sm->PlayMusic("UNDERWATER");
    EXPECT_EQ(LastPlayed().clip, "UnderWater");
    sm->PlayMusic("Storm");
    EXPECT_TRUE(log.Contains("没有找到音频文件：Storm"));
    // An empty name is passed over without a message: the count stays at two, for "CRACK" and
    // "Storm".
    sm->PlaySound("");
    EXPECT_EQ(log.Count("没有找到音频文件："), 2);
}

TEST_F(SoundManagerTest, RatioTimesVolumeReachesThePlayers) {
    SoundManager* sm = Make();
    sm->SetSoundVolume(0.5f);
    sm->SetMusicVolume(0.8f);
    // Name order of the resource paths: AboveWater, Crack, UnderWater, sub/Bell.
    sm->sounds[0].clips[3].ratio = 0.6f;
    // The ratios are set by index, so the clip's name is checked to be sure that the right one was
    // changed.
    ASSERT_EQ(sm->sounds[0].clips[3].clip->name(), "Bell");
    sm->musics[0].clips[2].ratio = 0.5f;
    ASSERT_EQ(sm->musics[0].clips[2].clip->name(), "UnderWater");

    sm->PlaySound("Bell");
    sm->PlaySound("Bell");
    auto played = eng::Audio::PlayedLog();
    ASSERT_EQ(played.size(), 2u);
    // Ratio 0.6 times sound volume 0.5 gives 0.3.
    EXPECT_FLOAT_EQ(played[1].volume, 0.3f);
    EXPECT_TRUE(played[1].oneShot);
    EXPECT_TRUE(sm->soundSource->isPlaying());

    sm->PlayMusic("UnderWater");
    // Ratio 0.5 times music volume 0.8 gives 0.4.
    EXPECT_FLOAT_EQ(LastPlayed().volume, 0.4f);
    EXPECT_TRUE(LastPlayed().loop);
    // A new volume is applied as it is; the clip's ratio is not applied again.
    sm->SetMusicVolume(0.6f);
    EXPECT_FLOAT_EQ(sm->musicSource->volume(), 0.6f);

    sm->PlaySound(sm->sounds[0].clips[1].clip);
    EXPECT_EQ(LastPlayed().clip, "Crack");
    EXPECT_FLOAT_EQ(LastPlayed().volume, 0.5f);

    // For music an empty name is a request to stop, and it also takes the clip off the player.
    sm->PlayMusic("");
    EXPECT_FALSE(sm->musicSource->isPlaying());
    EXPECT_EQ(sm->musicSource->clip(), nullptr);
}

TEST_F(SoundManagerTest, SwitchesStoreZeroAndRestoreTheDefaultVolumes) {
    // The defaults differ from the 0.3 set next, so the test can tell a return to the default from
    // a return to the last volume.
    SoundManager* sm = Make(0.7f, 0.9f);
    sm->SetMusicVolume(0.3f);
    sm->SwitchMusic(false);
    // The fallback of -1 tells a stored zero from a missing entry.
    EXPECT_FLOAT_EQ(DataCenter::Instance().GetFloat("MusicVolume", -1), 0.0f);
    EXPECT_FLOAT_EQ(sm->musicSource->volume(), 0.0f);
    sm->SwitchMusic(true);
    EXPECT_FLOAT_EQ(sm->Musicvolume(), 0.7f);
    EXPECT_FLOAT_EQ(DataCenter::Instance().GetFloat("MusicVolume", -1), 0.7f);

    sm->SwitchSound(false);
    EXPECT_FLOAT_EQ(DataCenter::Instance().GetFloat("SoundVolume", -1), 0.0f);
    sm->SwitchSound(true);
    EXPECT_FLOAT_EQ(sm->soundSource->volume(), 0.9f);

    // A volume out of range (a hand-edited preference) never reaches the players as it is.
    sm->SetSoundVolume(4.0f);
    EXPECT_FLOAT_EQ(sm->Soundvolume(), 1.0f);
}

TEST_F(SoundManagerTest, AnEffectThatCannotPlayIsLogged) {
    SoundManager* sm = Make();
    // An inactive object keeps its player from playing, which forces the error path without a
    // broken file.
    sm->gameObject()->SetActive(false);
    eng::LogCapture log;
    sm->PlaySound("Crack");
    EXPECT_TRUE(log.Contains("音频错误(Crack):"));
    sm->PlaySound(std::shared_ptr<eng::AudioClip>());
    // Without a clip there is no name to put in brackets. The text cannot match the earlier
    // "音频错误(Crack):", so a second message is needed to pass.
    EXPECT_TRUE(log.Contains("音频错误:"));
    EXPECT_TRUE(eng::Audio::PlayedLog().empty());
}
