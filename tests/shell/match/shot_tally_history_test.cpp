// The rules' shot tally over the director-event history as the program
// wires it: from a shot's end it finds the possession's audio shot type
// searching back, from before the shot type searching forward; a new
// possession's opener ends the search back; shot types 25..33 give
// 21..29 and every other type 20.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "gameplay/gametype/core/director_event_ids.h"
#include "gameplay/rules/history/tendency_stats.h"
#include "presentation/replay/director_events.h"
#include "shell/main/wiring/gameplay_services.h"

namespace shot_tally_history_test {

const DIRECTOR_EVENT* Append(int32_t id, uint32_t second_word = 0) {
  uint32_t words[64] = {};  // above every part size
  words[1] = second_word;
  DIRECTOR_EVENT e{};
  e.id = id;
  Replay_SetEventPart(&e, 1, Replay_GetEventPartSize(id, 1) ? words : nullptr);
  Replay_AppendDirectorEvent(&e);
  return Replay_GetNewestEvent();
}

class SHOT_TALLY_HISTORY : public ::testing::Test {
 protected:
  void SetUp() override {
    Main_InstallGameplayServices();
    Replay_ClearHistory();
    Replay_ResetHistory();
  }
  void TearDown() override {
    Replay_ClearHistory();
    Replay_ResetHistory();
  }
};

TEST_F(SHOT_TALLY_HISTORY, AShotFindsItsPossessionsAudioShotTypeBothWays) {
  ASSERT_GT(Replay_GetEventPartSize(DIRECTOR_EVENT_AUDIO_SHOT_TYPE, 1), 7u);
  const DIRECTOR_EVENT* opener = Append(DIRECTOR_EVENT_POSSESSION_INFO);
  const DIRECTOR_EVENT* pass = Append(DIRECTOR_EVENT_PASS);
  Append(DIRECTOR_EVENT_AUDIO_SHOT_TYPE, 27);
  const DIRECTOR_EVENT* made = Append(DIRECTOR_EVENT_MADE_SHOT);
  EXPECT_EQ(Rules_GetShotTypeTally(made), 23) << "back from the shot's end";
  EXPECT_EQ(Rules_GetShotTypeTally(pass), 23) << "forward from before the shot type";
  EXPECT_EQ(Rules_GetShotTypeTally(opener), 23);
  EXPECT_EQ(Rules_GetShotTypeTally(nullptr), RULES_SHOT_TALLY_NONE);
  // The next possession has no shot type of its own: the search back stops
  // at its opener.
  Append(DIRECTOR_EVENT_POSSESSION_INFO);
  const DIRECTOR_EVENT* missed = Append(DIRECTOR_EVENT_MISSED_SHOT);
  EXPECT_EQ(Rules_GetShotTypeTally(missed), RULES_SHOT_TALLY_NONE);
}

TEST_F(SHOT_TALLY_HISTORY, ShotTypesOutsideTheNineAreNone) {
  struct CASE {
    uint32_t type;
    int32_t tally;
  };
  for (const CASE& c : {CASE{24, 20}, CASE{25, 21}, CASE{29, 25}, CASE{33, 29}, CASE{34, 20}, CASE{0, 20}}) {
    Replay_ClearHistory();
    Replay_ResetHistory();
    Append(DIRECTOR_EVENT_POSSESSION_INFO);
    Append(DIRECTOR_EVENT_AUDIO_SHOT_TYPE, c.type);
    EXPECT_EQ(Rules_GetShotTypeTally(Append(DIRECTOR_EVENT_MADE_SHOT)), c.tally) << c.type;
  }
}

}  // namespace shot_tally_history_test
