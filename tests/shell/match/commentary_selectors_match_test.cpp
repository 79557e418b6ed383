// The commentary's number selectors in a default match, through the audio
// services the program installs: the scores, the period and a switched-off
// shot clock are the match's own.
#include <gtest/gtest.h>

#include "audio/speech/take_selectors.h"
#include "audio/system/audio_services.h"
#include "gameplay/rules/stats/box_recorders.h"
#include "gameplay/rules/state/rules_state.h"
#include "shell/main/run/audio_services.h"
#include "tests/shell/match/default_match.h"

namespace commentary_selectors_match_test {

using default_match::DEFAULT_MATCH;

class COMMENTARY_SELECTORS_MATCH : public match_fixture::GAME_START_TEST {
 protected:
  void SetUp() override {
    GAME_START_TEST::SetUp();
    found = Audio_GetServices();
    Main_InstallAudioServices();
  }
  void TearDown() override {
    Audio_SetServices(&found);
    GAME_START_TEST::TearDown();
  }
  AUDIO_SERVICES found{};
};

TEST_F(COMMENTARY_SELECTORS_MATCH, TheScoresPeriodAndShotClockAreTheMatchs) {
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

}  // namespace commentary_selectors_match_test
