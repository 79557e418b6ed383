// The pass launch in a default match: the program's receiver choice names
// the team-mate a pass move selects, and a holder's pass move in a live
// frame launches to him (given a pass pair) with its pass graded.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/state_handlers.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/courteval/offence/move_decision.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/passes/pass_checks.h"
#include "gameplay/multianim/passes/pass_seams.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/passes/pass_launch.h"
#include "league/game_mode/settings/game_sliders.h"
#include "tests/shell/match/default_match.h"

namespace pass_launch_match_test {
namespace {

using default_match::DEFAULT_MATCH;

// One pass pair for every two players: a 0.2 s release, a catch 0.3 s into
// a 1 s catch clip whose start flag keeps the catch point.
int32_t FindMatch(GAME_ACTOR*, GAME_ACTOR*, int32_t, MULTIANIM_PASS_MATCH* out) {
  *out = MULTIANIM_PASS_MATCH{};
  out->entry.release_time = 0.2f;
  out->catch_descriptor.catch_time = 0.3f;
  out->catch_descriptor.length = 1.0f;
  out->catch_descriptor.flags = 0x1u;
  return 1;
}
int32_t g_pairs = 0;
void StartPair(GAME_ACTOR*, GAME_ACTOR*, const MULTIANIM_PASS_MATCH*, int32_t, float) { ++g_pairs; }

// The installed pass seams with the test's pass match and pair start.
void InstallTestPassMatch() {
  MULTIANIM_PASS_SEAMS seams = *MultiAnim_GetPassSeams();
  seams.MultiAnim_FindPassMatch = FindMatch;
  seams.MultiAnim_StartPassPair = StartPair;
  MultiAnim_SetPassSeams(&seams);
}

// The holder's behaviour asks for pass move 3 to the named team-mate.
GAME_ACTOR* g_named = nullptr;
int32_t AskForPass(GAME_ACTOR* a, void*) {
  a->controller->move_arg = static_cast<int32_t>(Actor_GetHandle(g_named));
  Behavior_WriteRequestedMove(a->controller, 3);
  return 0;
}
const BEHAVIOR_DESC ASK_FOR_PASS = {AskForPass, nullptr, 0u, &ASK_FOR_PASS};

class PASS_LAUNCH_MATCH : public match_fixture::GAME_START_TEST {
 protected:
  void SetUp() override {
    GAME_START_TEST::SetUp();
    sliders = *GameMode_GetSliderBlock();
  }
  void TearDown() override {
    *GameMode_GetSliderBlock() = sliders;
    GAME_START_TEST::TearDown();
  }
  GAME_SLIDERS sliders{};
  // The holder's team-mate farthest from him: not the one the launch
  // falls back to.
  static GAME_ACTOR* FarthestMate(GAME_ACTOR* h) {
    GAME_ACTOR* best = nullptr;
    float far = -1.0f;
    for (GAME_ACTOR* a = h->team->first_player; a; a = Actor_GetNextTeammate(a)) {
      if (a == h || Actor_GetCourtSlot(a) <= 0) continue;
      const float d = std::hypot(a->physics->position[0] - h->physics->position[0],
                                 a->physics->position[2] - h->physics->position[2]);
      if (d > far) far = d, best = a;
    }
    return best;
  }
};

TEST_F(PASS_LAUNCH_MATCH, TheReceiverChoiceNamesTheSelectedMate) {
  DEFAULT_MATCH match;
  GAME_ACTOR* h = DEFAULT_MATCH::ToLiveHolder(3);
  ASSERT_NE(h, nullptr);
  int32_t named = 0;
  for (GAME_ACTOR* a = h->team->first_player; a; a = Actor_GetNextTeammate(a)) {
    if (a == h || Actor_GetCourtSlot(a) <= 0) continue;
    EXPECT_EQ(MultiAnim_ChoosePassReceiver(h, 3, static_cast<int32_t>(Actor_GetHandle(a)), 0.0f, 0), a);
    EXPECT_EQ(MultiAnim_ChoosePassReceiver(h, 3, Actor_GetCourtSlot(a), 0.0f, 0), a) << "by court slot";
    ++named;
  }
  EXPECT_EQ(named, 4);
}

// The holder's pass move in a live frame goes to the mate it names, far or
// near, and the launch grades it: a long pass (class 13) graded with the
// pass slider at -1 is no clean pass, with +1 it is (the launch's option
// kind 3 holds a graded pass at grade 1).
TEST_F(PASS_LAUNCH_MATCH, AHoldersPassMoveLaunchesToTheNamedMateGraded) {
  const struct {
    float slider;
    int32_t grade;
  } cases[] = {{1.0f, 0}, {-1.0f, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.slider);
    DEFAULT_MATCH match;
    GAME_ACTOR* h = DEFAULT_MATCH::ToLiveHolder(3);
    ASSERT_NE(h, nullptr);
    InstallTestPassMatch();
    GameMode_GetSliderBlock()->values[28][0] = GameMode_GetSliderBlock()->values[28][1] = c.slider;
    g_named = FarthestMate(h);
    ASSERT_NE(g_named, nullptr);
    // Far enough for the long-pass class, inside the court.
    const float dir = static_cast<float>(Actor_GetAttackDirection(h->team));
    Place(h, -300.0f, -200.0f * dir);
    Place(g_named, 300.0f, 900.0f * dir);
    MOVE_DECISION d{};
    h->controller->move_arg = static_cast<int32_t>(Actor_GetHandle(g_named));
    h->controller->requested_move = 3;
    ASSERT_EQ(TeamAI_LaunchPassWith(h, &d), 1);
    EXPECT_EQ(Ball_GetCurrentBall()->receiver, g_named);
    EXPECT_EQ(d.grade, c.grade);
  }
  // In a frame: the holder's state launches the move.
  DEFAULT_MATCH match;
  GAME_ACTOR* h = DEFAULT_MATCH::ToLiveHolder(3);
  ASSERT_NE(h, nullptr);
  InstallTestPassMatch();
  g_named = FarthestMate(h);
  g_pairs = 0;
  Behavior_Push(h, &ASK_FOR_PASS);
  // He holds the ball in the ball-holding state (a computer holder moves
  // in the locomotion state, whose pass moves go to the pass state).
  Anim_SwitchState(h, &ANIM_STATE_GREETING);
  h->anim_state->state_flags |= ANIM_STATE_MOVE_LOCK;
  DEFAULT_MATCH::Step();
  EXPECT_EQ(g_pairs, 1);
  EXPECT_EQ(Ball_GetCurrentBall()->receiver, g_named);
  EXPECT_EQ(h->anim_state->desc, &ANIM_STATE_PASS_RELEASE);
}

// The installed lane checks read the lane between the holder and a
// team-mate: clear with nobody about (the others left out of the frame as
// players off the court are), blocked once an opponent stands on it half
// way (with nothing installed every lane read blocked).
TEST_F(PASS_LAUNCH_MATCH, TheInstalledLaneChecksReadTheLaneOfAPass) {
  DEFAULT_MATCH match;
  GAME_ACTOR* h = DEFAULT_MATCH::ToLiveHolder(3);
  ASSERT_NE(h, nullptr);
  GAME_ACTOR* mate = FarthestMate(h);
  GAME_ACTOR* opponent = h->team->opponent->first_player;
  ASSERT_NE(mate, nullptr);
  const float dir = static_cast<float>(Actor_GetAttackDirection(h->team));
  Place(h, -250.0f, 700.0f * dir);
  Place(mate, 250.0f, 700.0f * dir);
  Place(opponent, 0.0f, 700.0f * dir);
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a))
    if (a != h && a != mate) a->flags |= ACTOR_FLAG_SKIP;
  EXPECT_EQ(MultiAnim_IsPassLaneClear(h, mate, 0), 1);
  EXPECT_EQ(MultiAnim_IsPassLaneBlocked(h, mate), 0);
  opponent->flags &= ~ACTOR_FLAG_SKIP;
  EXPECT_EQ(MultiAnim_IsPassLaneClear(h, mate, 0), 0);
  EXPECT_EQ(MultiAnim_IsPassLaneBlocked(h, mate), 1);
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a))
    if (a != h && a != mate) a->flags &= ~ACTOR_FLAG_SKIP;
}

// Every live pass of a default game reaches its receiver at its own pace:
// the plan times a receiver on the move from where his catch starts, so no
// pass hangs in the air for seconds (one timed from the centre spot took
// 3-4 s over a few feet and ran the backcourt count out).
TEST_F(PASS_LAUNCH_MATCH, EveryLivePassOfAGameArrivesWithinTwoSeconds) {
  DEFAULT_MATCH match;
  DEFAULT_MATCH::Start(4);
  int32_t passes = 0, backcourt = 0;
  float slowest = 0.0f;
  int32_t was = -1;
  for (int32_t f = 0; f < 60 * 60 * 6 && GameType_GetCurrentStateId() != 0; ++f) {
    DEFAULT_MATCH::Step();
    const GAME_BALL* ball = Ball_GetCurrentBall();
    if (ball->state == 5 && was != 5 && GameType_GetCurrentStateId() == GAME_STATE_LIVE && ball->last_holder &&
        ball->last_holder->physics && ball->last_holder->team) {
      ++passes;
      const float arrival = ball->catch_time - GameTimer_GetRootSeconds();
      slowest = std::max(slowest, arrival);
      EXPECT_LE(arrival, 2.0f) << "pass " << passes << " at " << GameTimer_GetRootSeconds() << " s";
      const GAME_ACTOR* p = ball->last_holder;
      if (p->physics->position[2] * static_cast<float>(Actor_GetAttackDirection(p->team)) < 0.0f) ++backcourt;
    }
    was = ball->state;
  }
  EXPECT_GE(passes, 10) << "six minutes of play pass the ball";
  EXPECT_GE(backcourt, 5) << "some bring it up the floor";
  std::printf("%d live passes, %d from the backcourt, slowest %.2f s\n", passes, backcourt, slowest);
}

}  // namespace
}  // namespace pass_launch_match_test
