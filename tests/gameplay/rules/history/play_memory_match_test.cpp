#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "gameplay/ball/core/game_ball.h"
#include "gameplay/courteval/offence/situation_walker.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/services/reaction_slots.h"
#include "gameplay/players/order/game_order.h"
#include "gameplay/rules/history/play_recorder.h"
#include "gameplay/rules/history/possession_situation.h"
#include "gameplay/rules/state/reaction_slot_rules.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/history/situation_steps.h"
#include "gameplay/rules/history/team_history.h"
#include "tests/support/match_fixture.h"

namespace play_memory_match_test {

using match_fixture::GAME_START_TEST;

std::vector<GAME_ACTOR*>& Reacted() {
  static std::vector<GAME_ACTOR*> r;
  return r;
}

class PLAY_MEMORY_MATCH : public GAME_START_TEST {
 protected:
  void TearDown() override {
    Rules_SetReactionServices(nullptr);
    Rules_ResetTeamHistories();
    Rules_ClearPlayRecorder();
    Reacted().clear();
    GAME_START_TEST::TearDown();
  }
};

// A minute of live play through the game's own frame step: the home side
// records into its history, the situation walker walks a plan for it, and
// a defender's posted reaction goes off through the rows.
TEST_F(PLAY_MEMORY_MATCH, AMinuteOfLivePlayRecordsWalksAPlanAndRunsTheReactionRows) {
  TEAM_GAME_RECORD* offence = StartLivePossession(3);
  auto history = std::make_unique<TEAM_HISTORY_RECORD>();
  std::memset(history.get(), 0, sizeof *history);
  history->size_word = RULES_HISTORY_BYTES;
  *Rules_GetHistoryLink(offence) = {history.get(), RULES_LINK_RECORDED};
  Rules_GetTeamTendencies(offence)->free_moves[2] = 2.0f;
  match_fixture::SetClock(1, 600.0f);
  RULES_REACTION_SERVICES s{};
  s.Behavior_StartReactionD = [](GAME_ACTOR* a, int32_t) { Reacted().push_back(a); };
  Rules_SetReactionServices(&s);
  GAME_ACTOR* defender = Slot(Away(), 1);
  HAPPENING_RECORD* happening = MultiAnim_TakeReactionRecord();
  ASSERT_NE(happening, nullptr);
  ASSERT_EQ(MultiAnim_PostToActor(defender, 11, happening), 11);

  PossessionSituation plan{};
  int32_t filled = 0, steps_walked = 0, recorded_frames = 0;
  constexpr float kDt = 1.0f / 15.0f;
  for (int32_t f = 0; f < 60 * 15; ++f) {
    Player_StepGameFrame(kDt);
    if (Rules_GetPlayRecorder()->team == offence) ++recorded_frames;
    if (!filled && Rules_GetLiveHolder() && Rules_GetLiveHolder()->team == offence)
      filled = Rules_FillPossessionSituation(&plan, offence, 1);
    if (filled && plan.current_step <= plan.last_step) {
      const int32_t before = plan.current_step;
      CourtEval_WalkSituation(offence, &plan, kDt);
      steps_walked += plan.current_step - before;
    }
  }
  EXPECT_GT(recorded_frames, 0);
  // The possession entry marks the clock buckets it passed through.
  bool marked = false;
  for (const RULES_POSSESSION_BANK& b : history->banks)
    for (const uint8_t* e : b.entries) marked = marked || (e[0] & 7u) != 0;
  EXPECT_TRUE(marked);
  ASSERT_EQ(filled, 1);
  EXPECT_GE(plan.last_step, 1);
  EXPECT_GT(steps_walked, 0);
  ASSERT_EQ(Reacted().size(), 1u);
  EXPECT_EQ(Reacted()[0], defender);
  EXPECT_EQ(MultiAnim_GetReactionTable(defender)->heads[11], nullptr);
}

}  // namespace play_memory_match_test
