#include <gtest/gtest.h>

#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/gametype/game_type_rules.h"
#include "gameplay/multianim/locomotion/action_state_tables.h"
#include "gameplay/multianim/locomotion/locomotion_state.h"
#include "league/game_mode/state/game_mode_init.h"
#include "tests/shell/match/default_match.h"

namespace locomotion_match_test {

class LOCOMOTION_IN_A_DEFAULT_MATCH : public match_fixture::GAME_START_TEST {};

// In a default match the on-court players spend most live-play frames in
// the locomotion state.
TEST_F(LOCOMOTION_IN_A_DEFAULT_MATCH, OnCourtPlayersSpendMostLivePlayFramesInTheState) {
  default_match::SCALE_LEVEL level(1);
  default_match::DEFAULT_MATCH match;
  default_match::DEFAULT_MATCH::Start(3);
  int64_t player_frames = 0, in_state = 0;
  for (int32_t f = 0; f < 60 * 120; ++f) {
    default_match::DEFAULT_MATCH::Step();
    if (GameType_GetCurrentStateId() != GAME_STATE_LIVE) continue;
    for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) {
      if (Actor_GetCourtSlot(a) <= 0 || !a->anim_state) continue;
      ++player_frames;
      if (a->anim_state->desc == &ANIM_STATE_ACTION) ++in_state;
    }
  }
  ASSERT_GT(player_frames, 0);
  EXPECT_GT(2 * in_state, player_frames) << "most live-play frames in the locomotion state";
}

}  // namespace locomotion_match_test
