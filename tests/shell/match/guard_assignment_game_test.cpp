// The defenders' assignment records and ball targets in the program's own
// game (tools/app/kzmatch_game.h) on the built data set.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/courteval/defence/defender_slots.h"
#include "gameplay/behavior/decisions/team_decisions.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/state/rules_state.h"
#include "tests/shell/match/program_game.h"
#include "tools/app/kzmatch_game.h"

namespace guard_assignment_game_test {

struct WATCH {
  int64_t live_frames = 0;
  int64_t wrong = 0;       // a defender's record off his matchup, or an attacker's set
  int64_t may_go_up = 0;   // frames in which a player may go up for a falling ball
  int64_t first_wrong = -1;

  static void OnFrame(int64_t frame, void* context) {
    WATCH* w = static_cast<WATCH*>(context);
    const RULES_STATE* r = Rules_GetState();
    if (GameType_GetCurrentStateId() != GAME_STATE_LIVE || !r->offence || !r->defence) return;
    ++w->live_frames;
    bool wrong = false, up = false;
    for (GAME_ACTOR* d = r->defence->first_player; d; d = Actor_GetNextTeammate(d)) {
      GAME_ACTOR* man = Actor_GetOpponent(d);
      if (!man || d->assignment != man || Actor_GetAssignmentMode(d) != ACTOR_ASSIGNMENT_GUARD) wrong = true;
      if (Behavior_MayGoUpForBall(d)) up = true;
    }
    for (GAME_ACTOR* a = r->offence->first_player; a; a = Actor_GetNextTeammate(a))
      if (Actor_HasAssignment(a)) wrong = true;
    if (wrong && w->first_wrong < 0) w->first_wrong = frame;
    w->wrong += wrong ? 1 : 0;
    w->may_go_up += up ? 1 : 0;
  }
};

class GUARD_ASSIGNMENT_GAME : public program_game::UNDRAWN_PROGRAM_GAME {};

// Through every frame of live play each defender's record names the man
// his matchup table gives him and no attacker holds one; so the rebound
// jump test, which needs the record, passes for some defender under a
// falling ball.
TEST_F(GUARD_ASSIGNMENT_GAME, InLivePlayEveryDefendersRecordNamesHisManAndDefendersMayGoUpForRebounds) {
  KZMATCH_OPTIONS options;
  options.period_minutes = 1;
  options.seed = 5;
  WATCH watch;
  options.frame = &WATCH::OnFrame;
  options.context = &watch;
  KZMATCH_RESULT result;
  KzMatch_PlayGame(options, &result);
  ASSERT_GT(watch.live_frames, 1000);
  EXPECT_EQ(watch.wrong, 0) << "first at frame " << watch.first_wrong << " of " << watch.live_frames << " live frames";
  EXPECT_GT(watch.may_go_up, 0);
}

struct BALL_TARGET_WATCH {
  int64_t held_frames = 0;  // live frames of an offence holder with the ball a quarter second
  int64_t stale = 0;        // ... in which a defender slot names another player
  int64_t first_stale = -1;

  static void OnFrame(int64_t frame, void* context) {
    BALL_TARGET_WATCH* w = static_cast<BALL_TARGET_WATCH*>(context);
    const RULES_STATE* r = Rules_GetState();
    const GAME_BALL* ball = Ball_GetCurrentBall();
    if (GameType_GetCurrentStateId() != GAME_STATE_LIVE || !r->offence || !ball || !ball->holder) return;
    if (ball->holder->team != r->offence || GameTimer_GetRootSeconds() - ball->take_time < 0.25f) return;
    ++w->held_frames;
    bool stale = false;
    for (int32_t slot = 1; slot <= 5; ++slot)
      if (CourtEval_GetDefenderSlot(slot)->ball_target != ball->holder) stale = true;
    if (stale && w->first_stale < 0) w->first_stale = frame;
    w->stale += stale ? 1 : 0;
  }
};

// Whoever holds the ball for the offence is the ball target of every
// defender slot, after each pass too, so his man takes the on-ball spot and
// not the help spot he had while the passer held it.
TEST_F(GUARD_ASSIGNMENT_GAME, AfterEveryCatchTheDefenceGuardsTheNewHolderAsTheBall) {
  KZMATCH_OPTIONS options;
  options.period_minutes = 1;
  options.seed = 5;
  BALL_TARGET_WATCH watch;
  options.frame = &BALL_TARGET_WATCH::OnFrame;
  options.context = &watch;
  KZMATCH_RESULT result;
  KzMatch_PlayGame(options, &result);
  ASSERT_GT(watch.held_frames, 1000);
  EXPECT_EQ(watch.stale, 0) << "first at frame " << watch.first_stale << " of " << watch.held_frames;
}

}  // namespace guard_assignment_game_test
