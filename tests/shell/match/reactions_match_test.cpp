// A default match through the program's frame step: a player the first
// whistle names reacts with the program's reaction rows.
#include <gtest/gtest.h>

#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/default_clip_names.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/players/stoppage/match_box_line.h"
#include "gameplay/rules/flow/possession_change.h"
#include "gameplay/rules/flow/rules_game_flow.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "league/game_mode/state/game_mode_init.h"
#include "gameplay/reactions/reaction_states.h"
#include "tests/shell/match/default_match.h"

namespace reactions_match_test {

class REACTIONS_MATCH : public match_fixture::GAME_START_TEST {};

// Once live play runs, the ball holder stands in his back court as the
// count to bring it over runs out: the call names him, and he shrugs in
// the stoppage.
TEST_F(REACTIONS_MATCH, APlayerACallNamesShrugs) {
  default_match::DEFAULT_MATCH match;
  default_match::SCALE_LEVEL level(1);  // the level the program's module start-up sets
  default_match::DEFAULT_MATCH::Start(7);
  const ANIM_CLIP* shrug = default_clips_fixture::LOADED_CLIPS::Clip(ANIM_CLIP_REACT_SHRUG);
  EXPECT_NE(shrug, nullptr);
  int32_t f = 0;
  for (; f < 1200 && !(GameType_GetCurrentStateId() == GAME_STATE_LIVE && Ball_GetCurrentBall()->holder); ++f)
    default_match::DEFAULT_MATCH::Step();
  ASSERT_LT(f, 1200) << "no live play with a holder";
  GAME_ACTOR* named = Ball_GetCurrentBall()->holder;
  RULES_STATE* r = Rules_GetState();
  ASSERT_EQ(named->team, r->offence);
  Place(named, 0.0f, -500.0f * static_cast<float>(Actor_GetAttackDirection(named->team)));
  r->defence_touched_ball = 1;  // not brought over yet
  Rules_GetBackcourtClock()->value = 0.05f;
  GAME_ACTOR* reacting = nullptr;
  int32_t state = 0;
  for (f = 0; f < 600 && !reacting; ++f) {
    default_match::DEFAULT_MATCH::Step();
    for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a && !reacting; a = Actor_GetNextOfKind(a))
      if (GameType_IsInReaction(a)) reacting = a;
    state = GameType_GetCurrentStateId();
  }
  ASSERT_NE(reacting, nullptr);
  // A call's reaction: the shrug of the program's rows, in the stoppage.
  EXPECT_EQ(reacting, named);
  EXPECT_EQ(state, 18);
  EXPECT_EQ(reacting->anim_player->layer_a->clip, shrug);
  EXPECT_EQ(GameType_IsReactionBusy(reacting), 1);
}

// The end of the game: every on-court player is asked to react; the
// leading side's with the winners' row, the others with the losers'. A
// clip another player is playing is not playable, so one player a side
// takes the program's one row each.
TEST_F(REACTIONS_MATCH, AtTheEndOfTheGameWinnersAndLosersReact) {
  default_match::DEFAULT_MATCH match;
  default_match::SCALE_LEVEL level(1);
  default_match::DEFAULT_MATCH::Start(7);
  const ANIM_CLIP* pump = default_clips_fixture::LOADED_CLIPS::Clip(ANIM_CLIP_REACT_FIST_PUMP);
  const ANIM_CLIP* shrug = default_clips_fixture::LOADED_CLIPS::Clip(ANIM_CLIP_REACT_SHRUG);
  int32_t f = 0;
  for (; f < 1200 && GameType_GetCurrentStateId() != GAME_STATE_LIVE; ++f) default_match::DEFAULT_MATCH::Step();
  ASSERT_LT(f, 1200) << "no live play";
  const int32_t margin = Rules_GetScoreMargin(Player_GetTeamGameRecord(0));
  Player_AddBoxPoints(Player_GetTeamGameRecord(0)->box_score, 3 - margin, 1);  // home leads by 3
  ASSERT_EQ(Rules_GetScoreMargin(Player_GetTeamGameRecord(0)), 3);
  Rules_SetGameOver(1);
  int32_t winners = 0;
  int32_t losers = 0;
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) {
    if (!GameType_IsInReaction(a)) continue;
    const bool home = a->team == Player_GetTeamGameRecord(0);
    EXPECT_EQ(a->anim_player->layer_a->clip, home ? pump : shrug);
    (home ? winners : losers) += 1;
  }
  EXPECT_EQ(winners, 1);
  EXPECT_EQ(losers, 1);
}

}  // namespace reactions_match_test
