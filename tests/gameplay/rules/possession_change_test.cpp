// A change of possession in a match: the teams swap, the shot clock starts
// over (one second long, so off, near the period's end) with its reset
// event only on a change, and a drill that keeps the shot clock keeps it.
#include <gtest/gtest.h>

#include <vector>

#include "gameplay/courteval/drill_block.h"
#include "gameplay/gametype/game_type_rules.h"
#include "gameplay/rules/match_clock.h"
#include "gameplay/rules/restart_rules.h"
#include "gameplay/rules/rules_state.h"
#include "league/game_mode/settings/game_settings.h"
#include "tests/support/match_fixture.h"

namespace possession_change_test {

using match_fixture::MATCH_TEST;

std::vector<int32_t> g_posted;  // the seconds of each shot-clock reset event

class CHANGE_MATCH : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    g_posted.clear();
    RULES_EVENT_SERVICES s{};
    s.post_director_event = [](int32_t id, const void*, const void* part1) {
      if (id == RULES_EVENT_SHOTCLOCK_RESET && part1) g_posted.push_back(*static_cast<const int32_t*>(part1));
    };
    Rules_SetEventServices(&s);
    GameType_SetRuleWord(0, 1);  // the game type keeps a shot clock
    RULES_STATE* r = Rules_GetState();
    r->offence = Home();
    r->defence = Away();
    r->shot_clock_length = 24.0f;
  }
  void TearDown() override {
    Rules_SetEventServices(nullptr);
    GameType_SetRuleWord(0, 0);
    GameMode_SetOverrideEnabled(0);
    CourtEval_GetDrillBlock()->flags2 = 0;
    MATCH_TEST::TearDown();
  }
};

TEST_F(CHANGE_MATCH, TheShotClockStartsOverWithTheNewOffence) {
  RULES_STATE* r = Rules_GetState();
  struct CASE {
    float game_clock, shot_clock;
    float after;
    int32_t active;
    std::vector<int32_t> posted;
  };
  const CASE cases[] = {
      {30.0f, 7.0f, 24.0f, 1, {24}},
      {24.0005f, 7.0f, 25.0f, 0, {25}},  // less than a shot clock left: off
      {30.0f, 24.0f, 24.0f, 1, {}},      // already at the value: no event
  };
  for (const CASE& c : cases) {
    g_posted.clear();
    r->game_clock = c.game_clock;
    r->shot_clock = c.shot_clock;
    r->pass_flag = 1;
    TEAM_GAME_RECORD* before = r->offence;
    Rules_ChangePossession();
    EXPECT_NE(r->offence, before) << c.game_clock;
    EXPECT_EQ(r->defence, before) << c.game_clock;
    EXPECT_FLOAT_EQ(r->shot_clock, c.after) << c.game_clock;
    EXPECT_EQ(Rules_IsShotClockActive(), c.active) << c.game_clock;
    EXPECT_EQ(g_posted, c.posted) << c.game_clock;
    EXPECT_EQ(r->pass_flag, 0);
  }
}

TEST_F(CHANGE_MATCH, ADrillThatKeepsTheShotClockKeepsIt) {
  RULES_STATE* r = Rules_GetState();
  r->game_clock = 30.0f;
  r->shot_clock = 7.0f;
  GameMode_SetOverrideEnabled(1);
  CourtEval_GetDrillBlock()->flags2 = 0x4000000u;
  Rules_ChangePossession();
  EXPECT_EQ(r->offence, Away());
  EXPECT_FLOAT_EQ(r->shot_clock, 7.0f);
  EXPECT_TRUE(g_posted.empty());
}

}  // namespace possession_change_test
