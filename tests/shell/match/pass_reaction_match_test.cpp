// Defenders reacting to a pass in a default match: the defender picked for
// a pass hears of it as it leaves the passer's hands and decides at once
// whether he goes for it; one who goes chases the ball while it flies and
// gives the chase up once it is caught; a pass far from every defender
// draws nobody.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/angle.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/ball/physics/ball_prediction.h"
#include "gameplay/ball/reactions/ball_side_states.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/defence/ball_chase.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/drills/drill_rows.h"
#include "gameplay/courteval/possession/pass_release.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/services/reaction_slots.h"
#include "gameplay/rules/court/option_start.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/events/steal_posts.h"
#include "tests/shell/match/default_match.h"

namespace pass_reaction_match_test {
namespace {

using default_match::DEFAULT_MATCH;

constexpr int32_t kPass = 5, kLoose = 7;

// The defender whose slot 2 holds an intercept happening, or null.
GAME_ACTOR* Picked() {
  for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p)) {
    const REACTION_SLOT_TABLE* t = MultiAnim_GetReactionTable(p);
    if (Actor_GetCourtSlot(p) > 0 && t && t->heads[2] && Ball_IsInterceptHappening(t->heads[2]->record)) return p;
  }
  return nullptr;
}

bool Chasing(GAME_ACTOR* p) { return Behavior_FindEntry(p, &BEHAVIOR_DRILL_COLLECT_BALL) != nullptr; }

class PASS_REACTION_MATCH : public match_fixture::GAME_START_TEST {
 protected:
  // A staged pass, the same whatever the default game's play: a seeded game
  // start in live play, its point guard on the left wing with the ball and
  // a team-mate 8 m across on the right, the rules' pass option started
  // from the one to the other; played on to the frame it leaves his hands
  // as a low pass of 0.6 s or more, false when it does not.
  static bool ToStagedRelease(uint32_t seed) {
    TEAM_GAME_RECORD* o = StartLivePossession(seed);
    GAME_ACTOR* h = Slot(o, 1);
    GAME_ACTOR* m = Slot(o, 2);
    const float d = static_cast<float>(Actor_GetAttackDirection(o));
    Place(h, -700.0f, d * 550.0f);
    Place(m, 100.0f, d * 1000.0f);
    Behavior_ClearStack(h);
    if (Rules_StartOption(7, h, m) != 1) return false;
    for (int32_t f = 0; f < 4 * 60; ++f) {
      const bool flying_before = Ball_GetCurrentBall()->state == kPass;
      DEFAULT_MATCH::Step();
      const GAME_BALL* ball = Ball_GetCurrentBall();
      if (flying_before || ball->state != kPass) continue;
      return GameType_GetCurrentStateId() == GAME_STATE_LIVE && ball->receiver == m && ball->last_holder == h &&
             ball->position[1] < 240.0f && ball->catch_time - GameTimer_GetRootSeconds() >= 0.6f;
    }
    return false;
  }
  struct OUTCOME {
    bool went = false;      // the picked defender went for the pass
    bool chased = false;    // and was still chasing it a frame before it ended
    bool left = false;      // a chase row stayed on him after the pass ended
    bool caught = false;    // he holds the ball
    bool received = false;  // the receiver holds it
    bool changed = false;   // the defence holds the ball
    int32_t steals = 0;
  };
  // From the release on to the end of the pass, with the picked defender
  // placed off the flight's aim point by the given distance (and turned to
  // his man, as a defender on the ball side stands).
  static OUTCOME Play(GAME_ACTOR* d, float off_aim, bool facing_his_man = false) {
    OUTCOME o;
    GAME_BALL* ball = Ball_GetCurrentBall();
    GAME_ACTOR* receiver = ball->receiver;
    TEAM_GAME_RECORD* defence = d->team;
    float aim[4];
    CourtEval_GetPassAimPoint(ball->position, ball->catch_point, aim);
    const float vx = ball->velocity[0], vz = ball->velocity[2], v = std::hypot(vx, vz);
    Place(d, aim[0] - vz / v * off_aim, aim[2] + vx / v * off_aim);
    if (facing_his_man && d->assignment)
      Anim_TurnActorTo(d, static_cast<int32_t>(Util_Atan2Angle16(d->assignment->physics->position[0] - d->physics->position[0],
                                            d->assignment->physics->position[2] - d->physics->position[2])));
    const int32_t steals = TeamAI_GetStealCount();
    for (int32_t f = 0; f < 180 && ball->state == kPass && ball->receiver == receiver; ++f) {
      o.chased = Chasing(d);
      DEFAULT_MATCH::Step();
      o.went = o.went || o.chased || Chasing(d);
    }
    // The frame after the pass ends lets the defence take him back.
    DEFAULT_MATCH::Step();
    o.left = Chasing(d);
    o.caught = ball->holder == d;
    o.received = ball->holder == receiver;
    o.changed = ball->holder && ball->holder->team == defence && Rules_GetState()->offence == defence;
    o.steals = TeamAI_GetStealCount() - steals;
    return o;
  }
};

// The pass's record reaches its defender at the release (not while the
// pass is still being planned) and is read in the next frame.
TEST_F(PASS_REACTION_MATCH, ThePickedDefenderHearsOfThePassAsItIsThrown) {
  int32_t thrown = 0;
  for (uint32_t seed = 1; seed <= 12 && thrown < 3; ++seed) {
    SCOPED_TRACE(seed);
    DEFAULT_MATCH match;
    if (!ToStagedRelease(seed)) continue;
    ++thrown;
    GAME_ACTOR* d = Picked();
    ASSERT_NE(d, nullptr) << "the thrown pass names a defender";
    EXPECT_NE(d->team, Ball_GetCurrentBall()->last_holder->team);
    DEFAULT_MATCH::Step();
    EXPECT_EQ(Picked(), nullptr) << "read once the pass flies";
  }
  EXPECT_GE(thrown, 3);
}

// Put near where he would cut the pass (beside the aim point by the
// receiver), he goes for it now and then (his chance is seldom above a
// half): the seeds' staged passes play on until four went. Who goes chases the
// ball while it flies, a caught one would be his steal with the ball his
// side's, and once the pass is caught no chase is left on him (a pass
// knocked loose stays his to chase).
TEST_F(PASS_REACTION_MATCH, ADefenderInReachOfAPassGoesForIt) {
  int32_t went = 0;
  for (uint32_t seed = 1; seed <= 40 && went < 4; ++seed) {
    SCOPED_TRACE(seed);
    DEFAULT_MATCH match;
    if (!ToStagedRelease(seed)) continue;
    GAME_ACTOR* d = Picked();
    ASSERT_NE(d, nullptr);
    const OUTCOME o = Play(d, 60.0f, true);
    const bool loose = Ball_GetCurrentBall()->state == kLoose;
    if (!loose) EXPECT_FALSE(o.left) << "the chase ends with a caught pass";
    if (!o.went) continue;
    ++went;
    EXPECT_TRUE(o.chased) << "he chases it while it flies";
    EXPECT_TRUE(o.caught || o.received || loose);
    EXPECT_EQ(o.steals, o.caught ? 1 : 0);
    if (o.caught) EXPECT_TRUE(o.changed) << "the ball changes sides";
  }
  EXPECT_GE(went, 4);
}

// The same passes with every defender far from their flight: nobody goes,
// and the receiver catches the ball.
TEST_F(PASS_REACTION_MATCH, APassFarFromEveryDefenderDrawsNobody) {
  int32_t thrown = 0;
  for (uint32_t seed = 1; seed <= 12 && thrown < 3; ++seed) {
    SCOPED_TRACE(seed);
    DEFAULT_MATCH match;
    if (!ToStagedRelease(seed)) continue;
    ++thrown;
    GAME_ACTOR* d = Picked();
    ASSERT_NE(d, nullptr);
    for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p))
      if (p != d && Actor_GetCourtSlot(p) > 0 && p->team == d->team)
        Place(p, p->physics->position[0] >= 0.0f ? 700.0f : -700.0f, p->physics->position[2]);
    const OUTCOME o = Play(d, 900.0f);
    EXPECT_FALSE(o.went);
    EXPECT_TRUE(o.received);
    EXPECT_EQ(o.steals, 0);
  }
  EXPECT_GE(thrown, 3);
}

}  // namespace
}  // namespace pass_reaction_match_test
