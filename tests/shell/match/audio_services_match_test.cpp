// The audio services the program installs, read in a default match: the
// commentary's number selectors speak the match's scores, period and a
// switched-off shot clock; the mix ducks the arena ambience by the game
// type's arena audio mode.
#include <gtest/gtest.h>

#include "audio/mix/mix_buses.h"
#include "audio/speech/take_selectors.h"
#include "audio/system/audio_services.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/rules/stats/box_recorders.h"
#include "gameplay/rules/state/rules_state.h"
#include "shell/main/run/audio_services.h"
#include "tests/shell/match/default_match.h"

namespace audio_services_match_test {

using default_match::DEFAULT_MATCH;

class AUDIO_SERVICES_MATCH : public match_fixture::GAME_START_TEST {
 protected:
  void SetUp() override {
    GAME_START_TEST::SetUp();
    Main_InstallAudioServices();
  }
  void TearDown() override {
    Audio_SetServices(nullptr);
    GAME_START_TEST::TearDown();
  }
};

TEST_F(AUDIO_SERVICES_MATCH, TheScoresPeriodAndShotClockAreTheMatchs) {
  DEFAULT_MATCH match(2);
  DEFAULT_MATCH::Start(5);
  for (int32_t f = 0; f < 60; ++f) DEFAULT_MATCH::Step();
  for (int32_t i = 0; i < 3; ++i) Rules_RecordFreeThrowMade(Slot(Home(), 2));
  Rules_RecordFreeThrowMade(Slot(Away(), 3));
  const int32_t higher = 6501, lower = 6503, margin = 2370, quarter = 18814, shot_clock = 6664;
  EXPECT_EQ(Audio_FindTakeSelector(higher)(higher), 3);
  EXPECT_EQ(Audio_FindTakeSelector(lower)(lower), 1);
  EXPECT_EQ(Audio_FindTakeSelector(margin)(margin), 2);

  RULES_STATE* r = Rules_GetState();
  r->period = 3;
  EXPECT_EQ(Audio_FindTakeSelector(quarter)(quarter), 3);
  r->period = 5;
  EXPECT_EQ(Audio_FindTakeSelector(quarter)(quarter), 7) << "overtime";

  // A shot clock above its length is switched off: the length is spoken.
  r->shot_clock.value = r->shot_clock_length + 1.0f;
  EXPECT_EQ(Audio_FindTakeSelector(shot_clock)(shot_clock), int32_t(r->shot_clock_length));
  r->shot_clock.value = 7.5f;
  EXPECT_EQ(Audio_FindTakeSelector(shot_clock)(shot_clock), 7);
}

TEST_F(AUDIO_SERVICES_MATCH, TheWarmUpOfTheFirstPeriodDucksTheAmbienceAndLivePlayLiftsIt) {
  DEFAULT_MATCH match(2);
  DEFAULT_MATCH::Start(5);
  Audio_InitMixBuses();
  const float dt = 1.0f / 60.0f;
  Rules_GetState()->period = 1;
  GameType_SetState(3);
  for (int32_t f = 0; f < 180; ++f) {
    DEFAULT_MATCH::Step();
    Audio_UpdateMixBuses(dt);
  }
  EXPECT_NEAR(Audio_GetDuckingLevel(), 0.3f, 0.01f) << "reduced while the warm-up runs";
  GameType_SetState(GAME_STATE_LIVE);
  for (int32_t f = 0; f < 180; ++f) {
    DEFAULT_MATCH::Step();
    Audio_UpdateMixBuses(dt);
  }
  EXPECT_NEAR(Audio_GetDuckingLevel(), 1.0f, 0.01f) << "normal in live play";
}

}  // namespace audio_services_match_test
