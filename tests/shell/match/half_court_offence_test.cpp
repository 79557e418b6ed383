// A default match's ball handler through the program's services: the
// options the rules start (the pass and the drive), the catch decision of
// a caught pass, the free offence that hands over to free play and the
// shot a holder is given.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/offence/ball_handler.h"
#include "gameplay/actors/offence/transition.h"
#include "gameplay/anim/choice/finish_range.h"
#include "gameplay/behavior/decisions/route_wait_rows.h"
#include "gameplay/behavior/options/option_context.h"
#include "gameplay/behavior/options/option_scorers.h"
#include "gameplay/actors/team/team_coach_record.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/offence/handler_rows.h"
#include "gameplay/behavior/options/holder_decisions.h"
#include "gameplay/behavior/offence/offball_rows.h"
#include "gameplay/behavior/restarts/restart_steps.h"
#include "gameplay/behavior/launchers/spots_and_rolls.h"
#include "gameplay/behavior/offence/set_play_rows.h"
#include "gameplay/behavior/offence/set_play_spot_rows.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/rules/court/option_start.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/offence/offence_actions.h"
#include "tests/shell/match/default_match.h"

namespace half_court_offence_test {

class HALF_COURT_OFFENCE : public match_fixture::GAME_START_TEST {
 protected:
  void TearDown() override {
    TeamAI_SetCatchSeams(nullptr);
    match_fixture::GAME_START_TEST::TearDown();
  }
};

using default_match::DEFAULT_MATCH;

// A seed's first possession (7 unless given), 40 frames into live play with
// the ball held.
GAME_ACTOR* FirstHolder(uint32_t seed = 7) {
  DEFAULT_MATCH::Start(seed);
  int32_t held = 0;
  for (int32_t f = 0; f < 60 * 60 && held < 40; ++f) {
    DEFAULT_MATCH::Step();
    const GAME_BALL* b = Ball_GetCurrentBall();
    held = GameType_GetCurrentStateId() == GAME_STATE_LIVE && b->holder ? held + 1 : 0;
  }
  return held >= 40 ? Ball_GetCurrentBall()->holder : nullptr;
}

// The holder's on-court team-mate nearest to him beyond hand-off range
// (a mate at his side takes the ball from his hands, with no pass in flight).
GAME_ACTOR* NearestMate(const GAME_ACTOR* h) {
  constexpr float kPassRange = 300.0f;
  GAME_ACTOR* best = nullptr;
  float best_d = 1e30f;
  for (GAME_ACTOR* p = h->team->first_player; p; p = Actor_GetNextTeammate(p)) {
    if (p == h || Actor_GetCourtSlot(p) <= 0) continue;
    const float d = std::hypot(p->physics->position[0] - h->physics->position[0],
                               p->physics->position[2] - h->physics->position[2]);
    if (d >= kPassRange && d < best_d) best_d = d, best = p;
  }
  return best;
}

float BasketDistance(const GAME_ACTOR* a) { return std::sqrt(Player_DistanceToBasketSquared(a)); }

// A chosen pass option turns the handler to its receiver and throws him the
// ball (before, the program's rules had no pass to start and the stack the
// decision cleared stayed empty); the receiver of option 3 takes the ball
// as the live-play ball handler, another option's keeps his own rows.
TEST_F(HALF_COURT_OFFENCE, AChosenPassIsThrownAndOptionThreesReceiverTakesOverAsHandler) {
  for (const int32_t option : {3, 7}) {
    SCOPED_TRACE(option);
    DEFAULT_MATCH match;
    GAME_ACTOR* h = FirstHolder();
    ASSERT_NE(h, nullptr);
    GAME_ACTOR* m = NearestMate(h);
    ASSERT_NE(m, nullptr);
    Behavior_ClearStack(h);
    ASSERT_EQ(Rules_StartOption(option, h, m), 1);
    EXPECT_TRUE(Behavior_IsTopRow(h, &Behavior_PassToReceiver));
    const GAME_BALL* b = Ball_GetCurrentBall();
    bool thrown = false, caught = false;
    for (int32_t f = 0; f < 4 * 60 && !caught; ++f) {
      DEFAULT_MATCH::Step();
      thrown = thrown || (b->state == 5 && b->last_holder == h);
      caught = thrown && b->holder == m;
    }
    ASSERT_TRUE(caught) << "thrown " << thrown;
    EXPECT_EQ(Behavior_IsTopRow(m, &BEHAVIOR_HANDLE_BALL), option == 3);
    EXPECT_EQ(Rules_GetPendingHandler(), nullptr);
  }
}

// Option 2 drives: the handler runs the drive behaviour and, taking no
// other option on the way, gets nearer the basket. A handler standing
// when the drive starts takes the open-spot step at once (and far out ends
// the play), and far out he passes: the drive starts while he runs the
// ball at the basket inside 9 m.
// The seeds' first possessions play on until one's handler runs the ball
// at the basket within ten seconds.
TEST_F(HALF_COURT_OFFENCE, TheDriveOptionTakesTheHandlerTowardTheBasket) {
  const GAME_BALL* b = Ball_GetCurrentBall();
  auto running_at_basket = [](const GAME_ACTOR* a) {
    float basket[4];
    Player_GetTeamAttackBasket(basket, a);
    const float* p = a->physics->position;
    const float* v = a->physics->velocity;
    const float to_x = basket[0] - p[0], to_z = basket[2] - p[2];
    const float speed = std::hypot(v[0], v[2]), out = std::hypot(to_x, to_z);
    return speed > 300.0f && out < 900.0f && v[0] * to_x + v[2] * to_z > 0.9f * speed * out;
  };
  std::unique_ptr<DEFAULT_MATCH> match;
  GAME_ACTOR* h = nullptr;
  std::string tried;
  for (const uint32_t seed : {7u, 1u, 2u, 3u, 4u}) {
    match.reset();
    match = std::make_unique<DEFAULT_MATCH>();
    h = FirstHolder(seed);
    ASSERT_NE(h, nullptr) << "seed " << seed;
    b = Ball_GetCurrentBall();
    for (int32_t f = 0; f < 10 * 60 && !(b->holder == h && running_at_basket(h)); ++f) DEFAULT_MATCH::Step();
    if (b->holder == h && running_at_basket(h)) break;
    tried += " " + std::to_string(seed);
  }
  ASSERT_EQ(b->holder, h) << "tried:" << tried;
  ASSERT_TRUE(running_at_basket(h)) << "the handler runs the ball at the basket; tried:" << tried;
  Behavior_ClearStack(h);
  ASSERT_EQ(Rules_StartOption(2, h, nullptr), 1);
  ASSERT_TRUE(Behavior_IsTopRow(h, &BEHAVIOR_HANDLER_SET_PLAY));
  const float from = BasketDistance(h);
  int32_t frames = 0;
  for (; frames < 60 && Behavior_FindEntry(h, &BEHAVIOR_HANDLER_SET_PLAY); ++frames) DEFAULT_MATCH::Step();
  EXPECT_LT(BasketDistance(h), from - 100.0f) << frames << " frames";
}

// A caught pass runs the receiver's catch decision (before, nothing called
// it); the decision itself acts only in the offence's free play (phase 6).
TEST_F(HALF_COURT_OFFENCE, ACaughtPassRunsTheCatchDecisionInFreePlay) {
  static GAME_ACTOR* receiver;
  static int32_t asked;
  TEAMAI_CATCH_SEAMS seams{};
  // The decision's first look at the receiver is this post-hold test.
  seams.Anim_IsInPostHold = [](const GAME_ACTOR* a) {
    asked += a == receiver;
    return 0;
  };
  TeamAI_SetCatchSeams(&seams);
  for (const int32_t phase : {TEAM_COACH_PHASE_BROKEN, TEAM_COACH_PHASE_SET_PLAY}) {
    SCOPED_TRACE(phase);
    DEFAULT_MATCH match;
    GAME_ACTOR* h = FirstHolder();
    ASSERT_NE(h, nullptr);
    receiver = NearestMate(h);
    asked = 0;
    Behavior_ClearStack(h);
    ASSERT_EQ(Rules_StartOption(7, h, receiver), 1);
    const GAME_BALL* b = Ball_GetCurrentBall();
    // The pass is thrown from the set play; the phase under test holds
    // from its release to the catch, so that free play's formation does not
    // send the receiver away from a pass already thrown at him.
    h->team->control->phase = TEAM_COACH_PHASE_SET_PLAY;
    for (int32_t f = 0; f < 4 * 60 && b->holder != receiver; ++f) {
      if (b->state == 5) h->team->control->phase = phase;
      DEFAULT_MATCH::Step();
    }
    ASSERT_EQ(b->holder, receiver);
    EXPECT_EQ(asked, phase == TEAM_COACH_PHASE_BROKEN ? 1 : 0);
  }
}

// The free offence (phase 4) hands over to free play (phase 6) once no
// computer player drives (before, the offence stayed in phase 4).
TEST_F(HALF_COURT_OFFENCE, TheFreeOffenceHandsOverToFreePlayUnlessAPlayerDrives) {
  for (const bool drive : {false, true}) {
    SCOPED_TRACE(drive);
    DEFAULT_MATCH match;
    GAME_ACTOR* h = FirstHolder();
    ASSERT_NE(h, nullptr);
    TeamCoachRecord* play = h->team->control;
    play->phase = TEAM_COACH_PHASE_FREE;
    if (drive) Behavior_PushDrive(NearestMate(h), 0);
    TeamAI_RunOffencePlayState();
    EXPECT_EQ(play->phase, drive ? TEAM_COACH_PHASE_FREE : TEAM_COACH_PHASE_BROKEN);
  }
}

// The shot start the handler decisions make (an urgent shot, a catch near
// the basket) is the shot attempt: a holder within his rated range shoots
// (before, it pushed a row that did nothing).
TEST_F(HALF_COURT_OFFENCE, AStartedShotIsTakenFromWithinTheHoldersRange) {
  DEFAULT_MATCH match;
  GAME_ACTOR* h = FirstHolder(2);
  ASSERT_NE(h, nullptr);
  const GAME_BALL* b = Ball_GetCurrentBall();
  for (int32_t f = 0; f < 10 * 60 && b->holder == h && BasketDistance(h) > Behavior_GetRatedRange(h) - 60.0f; ++f)
    DEFAULT_MATCH::Step();
  ASSERT_EQ(b->holder, h);
  Behavior_ClearStack(h);
  Behavior_StartShot(h, 0, 0);
  ASSERT_TRUE(Behavior_IsTopRow(h, &Behavior_ShotAttempt));
  bool shot = false;
  for (int32_t f = 0; f < 2 * 60 && !shot; ++f) {
    DEFAULT_MATCH::Step();
    shot = b->state == 3 && b->last_holder == h;
  }
  EXPECT_TRUE(shot);
}


// With the program's services a holder's finish step shoots only within his
// finish range, not from a jump shot's distance (it took the 20-ft close-shot
// range before), and a set play's handler waiting in his pass step takes no
// shot from beyond it with time on the clock, however open he stands.
TEST_F(HALF_COURT_OFFENCE, TheFinishStepAndAWaitingSetPlayHandlerShootOnlyInTheFinishRange) {
  DEFAULT_MATCH match;
  GAME_ACTOR* h = FirstHolder();
  ASSERT_NE(h, nullptr);
  const float dir = static_cast<float>(Actor_GetAttackDirection(h->team));
  for (GAME_ACTOR* d = h->team->opponent->first_player; d; d = Actor_GetNextTeammate(d))
    d->physics->position[2] = -dir * 1200.0f;  // nobody guards him
  const auto put = [&](float distance) {
    h->physics->position[0] = 0.0f;
    h->physics->position[2] = dir * (1274.445f - distance);
  };
  TransitionCoordinator& c = *Actor_GetTransitionCoordinator();
  const float finish = Anim_GetFinishRange(h);
  for (const float distance : {finish - 40.0f, 480.0f}) {
    put(distance);
    Behavior_ClearStack(h);
    c.pass_target = nullptr;
    c.option = 0;
    c.run_state = 0;
    Actor_DecideBallHandler(h, 1, 1);
    EXPECT_EQ(Behavior_IsTopRow(h, &Behavior_ShotAttempt), distance < finish) << distance;
  }
  ASSERT_GT(Actor_GetClockTimeLeft(), 2.0f);
  BEHAVIOR_OPTION_CONTEXT context{};
  put(600.0f);
  Behavior_ClearStack(h);
  EXPECT_GT(Behavior_ScoreShotOption(nullptr, &context, nullptr, h), 0.0f) << "open, not in a set play";
  ASSERT_NE(Behavior_PushPassToTargets(h, nullptr, 0, 0), nullptr);
  EXPECT_FLOAT_EQ(Behavior_ScoreShotOption(nullptr, &context, nullptr, h), -1.0f);
  put(finish - 40.0f);
  EXPECT_GT(Behavior_ScoreShotOption(nullptr, &context, nullptr, h), 0.0f) << "waiting within the finish range";
  Behavior_ClearStack(h);
}

// A requested pass to a court slot (the requests of the set-play pass
// steps, the fast-break lanes and the restricted-ball carrier) is thrown to
// the team-mate in that slot (before, its pass state had no enter: the
// holder stood in it with the ball and nothing left his hands).
TEST_F(HALF_COURT_OFFENCE, ARequestedPassGoesToTheTeamMateInItsCourtSlot) {
  static GAME_ACTOR* receiver;
  static const BEHAVIOR_DESC kRequestPass = {[](GAME_ACTOR* a, void*) {
                                               if (Actor_IsHoldingBall(a)) Behavior_RequestPass(a, receiver, 0);
                                               return BEHAVIOR_STAY;
                                             },
                                             nullptr, 0, &kRequestPass};
  DEFAULT_MATCH match;
  GAME_ACTOR* h = FirstHolder();
  ASSERT_NE(h, nullptr);
  receiver = NearestMate(h);
  ASSERT_NE(receiver, nullptr);
  Behavior_ClearStack(h);
  Behavior_Push(h, &kRequestPass);
  const GAME_BALL* b = Ball_GetCurrentBall();
  bool thrown = false;
  for (int32_t f = 0; f < 4 * 60 && b->holder != receiver; ++f) {
    DEFAULT_MATCH::Step();
    thrown = thrown || (b->state == 5 && b->last_holder == h);
  }
  EXPECT_TRUE(thrown);
  EXPECT_EQ(b->holder, receiver);
}

}  // namespace half_court_offence_test
