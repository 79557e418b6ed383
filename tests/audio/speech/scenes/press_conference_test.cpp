// The press conference over the scene package: channels filled with a
// passage's takes until one is missing, the talking channel told of each
// recording as it starts and its end called once, the soundtrack faded out
// and paused for the scene and playing again at its volume after it, and
// nothing at all without the "pressconf" set.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "audio/music/music_player.h"
#include "audio/speech/scenes/press_conference.h"
#include "league/game_mode/settings/general_options.h"
#include "tests/audio/speech/scenes/scene_fixture.h"

namespace press_conference_test {
namespace {

using scene_fixture::SceneTest;

std::vector<std::pair<int32_t, int32_t>> g_started;
int g_ended = 0;

class PressConference : public SceneTest {
 protected:
  void SetUp() override {
    SceneTest::SetUp();
    g_started.clear();
    g_ended = 0;
    services = {};
    services.Career_NotifyPressLine = [](int32_t line, int32_t take) { g_started.push_back({line, take}); };
    Audio_SetServices(&services);
    pool = Audio_GetMusicStreamPool();
    saved_head = pool->head;
    pool->head = nullptr;
  }
  void TearDown() override {
    Audio_StopPressConference();
    SEQUENCE_STREAM::Close(&music);
    pool->head = saved_head;
    GameMode_SetMusicLevel(1.0f);
    SceneTest::TearDown();
  }
  void Step(float dt = 1.0f / 60.0f) {
    Audio_UpdatePressConference(dt);
    Frame(dt);
  }
  void Run(int frames) {
    for (int f = 0; f < frames; ++f) Step();
  }
  // A soundtrack stream at 0.8 playing a long passage, first in the
  // music player's pool.
  void PlaySoundtrack() {
    static const AUDIO_STREAM_FORMAT mono = {1, SCENE_SPEECH_RATE, 0, 1};
    ASSERT_TRUE(SEQUENCE_STREAM::Init(&music, -1, &mono, 0, u"MusicPlayer"));
    SEQUENCE_STREAM::SetVolume(&music, 0.8f);
    STREAM_POOL::Add(pool, &music);
  }
  AUDIO_SERVICES services{};
  STREAM_POOL* pool = nullptr;
  SEQUENCE_STREAM* saved_head = nullptr;
  SEQUENCE_STREAM music;
};

TEST_F(PressConference, WithoutItsSetEveryOperationIsInert) {
  Load([](int32_t set) { return set != SCENE_SET_PRESSCONF; });
  PlaySoundtrack();
  Audio_StartPressConference();
  EXPECT_FALSE(Audio_IsPressConferenceEnabled());
  Audio_ResetPressConferenceChannels();
  EXPECT_EQ(Audio_FillPressConferenceChannel(1, 0), 0);
  Audio_StartPressConferenceLines(nullptr, nullptr);
  Audio_TalkPressConferenceChannel(0, nullptr, nullptr);
  EXPECT_EQ(Audio_GetTalkingPressConferenceChannel(), -1);
  EXPECT_EQ(Audio_GetPressConferenceState(), 0);
  EXPECT_FALSE(Audio_IsStreamFading(&music)) << "the soundtrack is left alone";
}

TEST_F(PressConference, TakesOneTwoAndFourFillOneAndTwoAndEmptyChannelsStartNothing) {
  for (SCENE_SPEECH_LINE& l : lines)
    if (l.set == SCENE_SET_PRESSCONF && l.line == 2 && l.take == 3) l.take = 4;
  Load();
  Audio_StartPressConference();
  ASSERT_TRUE(Audio_IsPressConferenceEnabled());
  Audio_ResetPressConferenceChannels();
  EXPECT_EQ(Audio_FillPressConferenceChannel(2, 0), 2);
  const AUDIOSTREAM_SEQUENCE& p = Audio_GetPressConferenceChannel(0)->prepared;
  ASSERT_EQ(p.count, 2);
  EXPECT_EQ(p.segments[0].take, 1);
  EXPECT_EQ(p.segments[1].take, 2);
  Audio_ResetPressConferenceChannels();
  Audio_StartPressConferenceLines(nullptr, nullptr);
  for (int32_t c = 0; c < PRESS_CONFERENCE_CHANNELS; ++c)
    EXPECT_FALSE(SEQUENCE_STREAM::IsBusy(&Audio_GetPressConferenceChannel(c)->stream)) << c;
  Audio_TalkPressConferenceChannel(0, nullptr, nullptr);
  EXPECT_EQ(Audio_GetTalkingPressConferenceChannel(), -1) << "a stopped channel does not talk";
}

TEST_F(PressConference, TheTalkingChannelIsToldOfEachTakeAndEndsOnce) {
  Load();
  Audio_StartPressConference();
  Audio_ResetPressConferenceChannels();
  ASSERT_EQ(Audio_FillPressConferenceChannel(1, 0), 2);
  ASSERT_EQ(Audio_FillPressConferenceChannel(2, 1), 3);
  Audio_StartPressConferenceLines(nullptr, nullptr);
  Audio_TalkPressConferenceChannel(0, [](void*) { ++g_ended; }, nullptr);
  EXPECT_EQ(Audio_GetTalkingPressConferenceChannel(), 0);
  EXPECT_GT(Audio_GetPressConferenceRemaining(0), 0.35f);
  EXPECT_EQ(Audio_GetPressConferenceRemaining(5), 0.0f);
  for (int f = 0; f < 120 && Audio_GetTalkingPressConferenceChannel() >= 0; ++f) Step();
  EXPECT_EQ(g_ended, 1);
  EXPECT_EQ(g_started, (std::vector<std::pair<int32_t, int32_t>>{{1, 1}, {1, 2}}));
  Run(60);
  EXPECT_EQ(g_ended, 1) << "once";
}

TEST_F(PressConference, TheSoundtrackFadesOutPausesAndComesBackAtItsVolume) {
  Load();
  PlaySoundtrack();
  GameMode_SetMusicLevel(0.7f);
  Audio_StartPressConference();
  Run(70);
  EXPECT_FLOAT_EQ(music.volume, 0.0f);
  EXPECT_TRUE(SEQUENCE_STREAM::IsPaused(&music));
  EXPECT_FLOAT_EQ(GameMode_GetMusicLevel(), 0.0f);
  Audio_StopPressConference();
  EXPECT_FALSE(SEQUENCE_STREAM::IsPaused(&music));
  EXPECT_FLOAT_EQ(GameMode_GetMusicLevel(), 0.7f);
  Run(70);
  EXPECT_NEAR(music.volume, 0.8f, 1e-5);
}

// A stop during the opening fade: the fade's end pauses the stream, and the
// stop plays it again before fading it back.
TEST_F(PressConference, AStopDuringTheOpeningFadeLeavesTheSoundtrackPlaying) {
  Load();
  PlaySoundtrack();
  Audio_StartPressConference();
  Run(20);
  EXPECT_GT(music.volume, 0.1f);
  Audio_StopPressConference();
  EXPECT_FALSE(SEQUENCE_STREAM::IsPaused(&music));
  Run(70);
  EXPECT_NEAR(music.volume, 0.8f, 1e-5);
}

}  // namespace
}  // namespace press_conference_test
