// The arena's sound in a match: the match start builds the lookups and
// starts commentary, the public address, chatter, ambience and cues in
// order and the end stops them in reverse; every game frame mixes the
// crowd's loops from the live game; the game draws the same numbers with
// or without the crowd's sound.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/crowd/crowd_loop.h"
#include "engine/math/random.h"
#include "gameplay/actors/team/game_intensity.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/gametype/core/game_type_current.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/game_order.h"
#include "presentation/arena/audio/arena_audio.h"
#include "presentation/arena/audio/crowd_sound.h"
#include "tests/support/match_fixture.h"

namespace arena_audio_match_test {
namespace {

class SilentLoop final : public CROWD_LOOP {
 public:
  SilentLoop() : CROWD_LOOP(nullptr) {}
  int32_t IsStreamed() const override { return 0; }
  void RequestPlay(float) override { playing = 1; }
  void Abort() override {}
  void Pause() override {}
  void Resume() override {}
  void SetVolume(float) override {}
  void SetPitch(float) override {}
  void SetFilterCutoff(float) override {}
};

float g_excitement = 0.0f;

class ARENA_AUDIO_MATCH : public match_fixture::GAME_START_TEST {
 protected:
  void SetUp() override {
    GAME_START_TEST::SetUp();
    // The game's own inputs; the excitement is set by the test.
    ARENA_CROWD_SOUND_SERVICES s;
    s.excitement = [] { return g_excitement; };
    s.period = &Actor_GetPeriod;
    s.period_progress = &Actor_GetPeriodFractionElapsed;
    s.crowd_level = [] { return 0.8f; };
    s.home_on_offence = [] { return Rules_GetState()->offence == Home() ? 1 : 0; };
    s.game_state = &GameType_GetCurrentStateId;
    s.gameplay_time = &GameTimer_GetRootSeconds;
    s.in_match = [] { return 1; };
    s.create_loop = [](int32_t, const char16_t*, int32_t) -> CROWD_LOOP* { return new SilentLoop; };
    s.random = [] { return uint32_t(Util_GetRandomGenerator().Next()); };
    Arena_SetCrowdSoundServices(&s);
  }
  void TearDown() override {
    Arena_StopCrowdAudio();
    Arena_SetCrowdSoundServices(nullptr);
    GAME_START_TEST::TearDown();
  }
  static void Frame() {
    Player_StepGameFrame(1.0f / 60.0f);
    Arena_UpdateCrowdAudio(1.0f / 60.0f);
    Arena_UpdatePASpeechLookup(1.0f / 60.0f);
  }
};

TEST_F(ARENA_AUDIO_MATCH, TheStartRunsEachStepInOrderEveryFrameUpdatesAndTheEndStopsThemInReverse) {
  Arena_ClearArenaAudioLog();
  StartLiveGame(7);
  Arena_StartArenaAudio();
  EXPECT_EQ(Arena_GetArenaAudioPhase(), 2);
  for (int32_t f = 0; f < 30; ++f) Frame();
  Arena_StopArenaAudio();
  EXPECT_EQ(Arena_GetArenaAudioPhase(), 0);
  const ARENA_AUDIO_LOG& log = Arena_GetArenaAudioLog();
  std::vector<std::string> steps(log.steps, log.steps + log.count);
  EXPECT_EQ(steps, (std::vector<std::string>{"lookups", "commentary", "pa", "chatter", "ambience", "cues", "cues",
                                             "ambience", "chatter", "pa", "commentary", "lookups"}));
  EXPECT_EQ(log.updates, 30);
}

TEST_F(ARENA_AUDIO_MATCH, TheLoopsFollowTheLiveGameAndRiseTwoHundredthsAFrameAtMost) {
  StartLiveGame(7);
  Arena_StartCrowdAudio();
  const ARENA_CROWD_SOUND_STATE& s = Arena_GetCrowdSoundState();
  // A quiet crowd: only the idle murmur.
  g_excitement = 0.0f;
  for (int32_t f = 0; f < 120; ++f) Frame();
  for (int32_t i = 0; i < 7; ++i) EXPECT_FLOAT_EQ(s.levels[i], 0.0f) << i;
  EXPECT_GT(s.levels[7], 0.5f);
  // Excited with the home side on offence in live play: cheer and scream
  // rise, never by more than 0.02 a frame; no boo for the home side.
  ASSERT_EQ(Rules_GetState()->offence, Home());
  g_excitement = 0.9f;
  float last[2] = {s.levels[0], s.levels[1]};
  for (int32_t f = 0; f < 60; ++f) {
    Frame();
    for (int32_t i = 0; i < 2; ++i) {
      EXPECT_LE(s.levels[i] - last[i], 0.02f + 1e-6f) << f;
      last[i] = s.levels[i];
    }
    EXPECT_FLOAT_EQ(s.levels[5], 0.0f);
  }
  EXPECT_GT(s.levels[0], 0.1f);
  EXPECT_GT(s.levels[1], 0.1f);
  // With the away side on offence outside states 8, 10 and 14 the boo loop
  // stays silent; in live play (10) it rises.
  Rules_GetState()->offence = Away();
  GameType_SetState(9);
  for (int32_t f = 0; f < 30; ++f) Frame();
  EXPECT_FLOAT_EQ(s.levels[5], 0.0f);
  GameType_SetState(GAME_STATE_LIVE);
  for (int32_t f = 0; f < 30; ++f) Frame();
  EXPECT_GT(s.levels[5], 0.0f);
}

// The crowd's sound draws only the engine's generator.
TEST_F(ARENA_AUDIO_MATCH, TheGameDrawsTheSameNumbersWithOrWithoutTheCrowdsSound) {
  uint64_t last[2] = {};
  for (int32_t with = 0; with < 2; ++with) {
    StartLiveGame(7);
    if (with) Arena_StartCrowdAudio();
    g_excitement = 0.7f;
    for (int32_t f = 0; f < 600; ++f) {
      Frame();
      if (with && f % 60 == 0) Arena_PlayCrowdOneShotRanged(CROWD_RAMPUP_SMALL, 0, 0.3f, 0.8f, 1, 0, 0.0f);
    }
    last[with] = Util_GetGameRandomGenerator().last;
    Arena_StopCrowdAudio();
  }
  EXPECT_EQ(last[0], last[1]);
}

}  // namespace
}  // namespace arena_audio_match_test
