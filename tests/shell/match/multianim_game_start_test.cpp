// The multi-actor code's game-start work in a default match: both teams'
// scouting blocks are rebuilt by the rules' tendency set-up, and the
// hand-off candidates go back to their compiled words and are resolved by
// the pass lists' set-up.
#include <gtest/gtest.h>

#include "gameplay/multianim/passes/hand_off_events.h"
#include "gameplay/multianim/tendencies/scouting_block.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/teamai/states/midair_collision.h"
#include "tests/shell/match/default_match.h"

namespace multianim_game_start_test {
namespace {

using default_match::DEFAULT_MATCH;

class MULTIANIM_GAME_START : public match_fixture::GAME_START_TEST {};

// A block left by an earlier game (a stale marker, ratios, a tracked step)
// is built afresh for each team at the start: marker -1, the rest zero
// without a tendency record.
TEST_F(MULTIANIM_GAME_START, BothTeamsScoutingBlocksAreBuiltAtTheStart) {
  DEFAULT_MATCH match;
  for (int32_t side = 0; side < 2; ++side) {
    SCOUTING_BLOCK* b = MultiAnim_GetScoutingBlock(side == 0 ? Player_GetTeamGameRecord(0) : nullptr);
    b->marker = 7;
    b->category_ratios[2] = 0.5f;
    b->step_count = 3;
  }
  DEFAULT_MATCH::Start(3);
  for (int32_t side = 0; side < 2; ++side) {
    SCOPED_TRACE(side);
    TEAM_GAME_RECORD* team = Player_GetTeamGameRecord(side);
    const SCOUTING_BLOCK* b = MultiAnim_GetScoutingBlock(team);
    EXPECT_EQ(b->marker, -1);
    ASSERT_EQ(MultiAnim_GetTendencyRecord(team), nullptr) << "the default teams record no tendencies";
    EXPECT_EQ(b->category_ratios[2], 0.0f);
    EXPECT_EQ(b->step_count, 0);
  }
  EXPECT_NE(MultiAnim_GetScoutingBlock(Player_GetTeamGameRecord(0)),
            MultiAnim_GetScoutingBlock(Player_GetTeamGameRecord(1)));
}

// Words a previous game's resolution (or anything else) left in the
// hand-off candidates are gone after the start: the compiled weights are
// back and the derived travel is the resolution's (no clip: none).
TEST_F(MULTIANIM_GAME_START, HandOffCandidatesAreResetAndResolvedAtTheStart) {
  DEFAULT_MATCH match;
  int32_t n = 0;
  MULTI_ANIM_CANDIDATE* const* list = MultiAnim_GetHandOffCandidates(&n);
  ASSERT_EQ(n, 23);
  for (int32_t i = 0; i < n; ++i) {
    auto* c = static_cast<HANDOFF_MULTI_CANDIDATE*>(list[i]);
    c->weight = 9.0f;
    c->handoff.participants[1].speed = 99.0f;
    c->travel[0][0] = 12.0f;
  }
  DEFAULT_MATCH::Start(3);
  for (int32_t i = 0; i < n; ++i) {
    SCOPED_TRACE(i);
    const auto* c = static_cast<const HANDOFF_MULTI_CANDIDATE*>(list[i]);
    EXPECT_EQ(c->weight, 1.0f);
    EXPECT_EQ(c->handoff.participants[1].speed, 0.0f);
    EXPECT_EQ(c->travel[0][0], 0.0f);
  }
}

}  // namespace
}  // namespace multianim_game_start_test
