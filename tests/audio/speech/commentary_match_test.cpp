// Commentary beside match frames: in a seeded live possession the game
// type's own state makes silence ask for commentary every 3.5 s, a line
// playing keeps it quiet, and the spoken-clock selector speaks the match's
// running game clock.
#include <gtest/gtest.h>

#include <vector>

#include "audio/speech/commentary_player.h"
#include "audio/speech/commentary_requests.h"
#include "audio/speech/take_selectors.h"
#include "audio/system/audio_services.h"
#include "audio/system/audio_system.h"
#include "audio/voice/voice_engine.h"
#include "engine/memory/main_heap.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/game_order.h"
#include "gameplay/rules/flow/match_clock.h"
#include "platform/audio/audio_device.h"
#include "tests/support/match_fixture.h"

namespace commentary_match_test {
namespace {

// Filled by a lambda without captures, so it cannot be a fixture member; SetUp empties it.
std::vector<int32_t> g_events;

class COMMENTARY_MATCH : public match_fixture::GAME_START_TEST {
 protected:
  void SetUp() override {
    GAME_START_TEST::SetUp();
    PlatformAudio_SetMode(PLATFORM_AUDIO_MODE_PULL, 2);
    Audio_InitVoiceSystem();
    Audio_SetStreamHeap(Main_GetMainHeap());
    Audio_InitSequenceStreams();
    g_events.clear();
    // The match's real functions are plugged in, so the silence timer and the clock selectors
    // follow the live game rather than set values.
    services.GameType_GetCurrentState = GameType_GetCurrentStateId;
    services.Rules_GetGameClock = Rules_GetGameClock;
    services.Rules_GetShotClock = Rules_GetShotClock;
    services.Director_RaiseEvent = [](int32_t event, int32_t) { g_events.push_back(event); };
    Audio_SetServices(&services);
  }
  void TearDown() override {
    // Commentary stops while the services and the voice system still exist; the rest is undone
    // after it, and the base fixture goes last.
    Audio_StopCommentary();
    Audio_SetServices(nullptr);
    Audio_ShutdownVoiceSystem();
    // The audio mode is set through a global call, so it is put back for whatever test runs next.
    PlatformAudio_SetMode(PLATFORM_AUDIO_MODE_DEVICE, 2);
    GAME_START_TEST::TearDown();
  }
  AUDIO_SERVICES services{};
};

TEST_F(COMMENTARY_MATCH, SilenceInLivePlayAsksForCommentaryAndTheClockIsSpoken) {
  StartLivePossession(3);
  // State 10 is the one in which the silence timer counts, so the rest of the test depends on it.
  ASSERT_EQ(GameType_GetCurrentStateId(), 10);
  const AUDIO_STREAM_FORMAT mono = {1, 22050, 0, 1};
  Audio_StartCommentary(&mono);
  ASSERT_TRUE(Audio_IsCommentaryEnabled());
  const float dt = 1.0f / 60.0f;
  const float clock_at_start = Rules_GetGameClock();
  // 240 frames of 1/60 s make 4 s: past one 3.5 s interval and short of the second at 7 s.
  for (int32_t f = 0; f < 240; ++f) {
    Player_StepGameFrame(dt);
    Audio_UpdateCommentaryPlayers(dt);
    Audio_UpdateCommentaryTimers(dt);
  }
  ASSERT_EQ(g_events, std::vector<int32_t>{DIRECTOR_EVENT_BORING_COMMENTARY}) << "once in 4 s of silence";
  // While something plays, silence is not counted.
  Audio_RestartCommentary(0);
  Audio_AppendCommentaryPause(3.0f);
  Audio_CommitCommentary();
  // 150 frames make 2.5 s, so the 3 s pause is still playing when the loop ends.
  for (int32_t f = 0; f < 150; ++f) {
    Player_StepGameFrame(dt);
    Audio_UpdateSequenceStreams(dt);
    Audio_UpdateCommentaryPlayers(dt);
    Audio_UpdateCommentaryTimers(dt);
  }
  EXPECT_EQ(g_events.size(), 1u);
  EXPECT_NE(Rules_GetGameClock(), clock_at_start) << "the game clock ran";
  // A selector is found by its id and then called with the same id. This one must agree with the
  // spoken take for the current clock.
  EXPECT_EQ(Audio_FindTakeSelector(6651)(6651), Audio_SpokenClockTake(Rules_GetGameClock()));
  // The cast drops the fraction, so a clock of 431.7 would be answered with 431.
  EXPECT_EQ(Audio_FindTakeSelector(6656)(6656), int32_t(Rules_GetGameClock()));
}

}  // namespace
}  // namespace commentary_match_test
