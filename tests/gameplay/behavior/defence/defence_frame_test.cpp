// The defence behaviours in the gameplay frame step of a started match.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/math/random.h"
#include "gameplay/anim/services/stance_queries.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/launchers/defence_launchers.h"
#include "gameplay/behavior/defence/rebound_positioning.h"
#include "gameplay/behavior/defence/ball_chase.h"
#include "gameplay/behavior/restarts/referee_rows.h"
#include "gameplay/rules/court/rules_chase.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/defence/guard_movement.h"
#include "gameplay/behavior/decisions/defence_decisions.h"
#include "gameplay/courteval/defence/defender_slots.h"
#include "gameplay/courteval/defence/guard_spots.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/behavior/decisions/mark_routines.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/state_routines.h"
#include "league/game_mode/settings/user_setup.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/players/order/game_order.h"
#include "gameplay/rules/flow/pending_hook.h"
#include "tests/support/match_fixture.h"

namespace defence_frame_test {

constexpr float kFrame = 1.0f / 60.0f;

// Each defender's spot: 400 cm toward centre court from where he started,
// kept in the test's table by court slot.
float g_spots[6][2];
int32_t SpotOfSlot(COURTEVAL_GUARD_SPOT* spot, GAME_ACTOR* defender, GAME_ACTOR*) {
  const int32_t slot = Actor_GetCourtSlot(defender);
  *spot = COURTEVAL_GUARD_SPOT{{g_spots[slot][0], 0.0f, g_spots[slot][1], 1.0f}, 0, 0};
  return 1;
}

// A match started through the game start's own order.
class DEFENCE_FRAME_TEST : public match_fixture::GAME_START_TEST {
 protected:
  void TearDown() override {
    CourtEval_SetSpotServices(nullptr);
    Rules_ClearPendingHook();
    GameTimer_SetRootSeconds(0.0f);
    GAME_START_TEST::TearDown();
  }
  void StartLive(uint32_t seed) {
    Util_GetGameRandomGenerator().Seed(seed);
    Player_StartGame(1);
    // Past the slots' reaction windows of the game start.
    GameTimer_SetRootSeconds(10.0f);
    GameType_SetState(GAME_STATE_LIVE);
    // The clocks run out: the guards play as tight as they get. A restart
    // that never comes due keeps the period from ending at clock 0.
    Rules_GetState()->game_clock.value = 0.0f;
    Rules_GetState()->shot_clock.value = 0.0f;
    Player_ScheduleRestartCallback([] { return 0; }, nullptr, nullptr, 0.0f);
    // The defenders 300 apart across the court, the attackers far from them.
    int32_t i[2] = {0, 0};
    for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p)) {
      const int32_t side = p->team == Home() ? 0 : 1;
      Place(p, -600.0f + 300.0f * static_cast<float>(i[side]++), side == 0 ? -1000.0f : 900.0f);
    }
  }
};

// The defence's band for a defender at that distance from his spot. The
// game start gives every defender his default man, who scales the distance
// the band reads (the mark-distance scale and the lane factor of a loose
// spot).
float Band(GAME_ACTOR* d, float dist) {
  COURTEVAL_GUARD_SPOT spot{};
  float D[6];
  Behavior_FillMarkDistances(&spot, d, 0, D);
  if (dist < 0.0f) return D[2];  // the stop radius
  if (D[2] > dist) return 0.0f;
  if (const GAME_ACTOR* man = Actor_GetOpponent(d)) {
    const float at[4] = {g_spots[Actor_GetCourtSlot(d)][0], 0.0f, g_spots[Actor_GetCourtSlot(d)][1], 1.0f};
    dist *= Behavior_GetMarkDistanceScale(d, at, 0) * Behavior_GetLaneMarkFactor(d, man, 0);
  }
  // A planted defender (one nothing carries rests in the locomotion state)
  // reads 3 cm nearer.
  if (Anim_IsPlanted(d)) dist -= 3.0f;
  if (dist < D[3]) return std::clamp(0.4f + 0.225f * (dist - D[2]) / (D[3] - D[2]), 0.4f, 0.625f);
  return std::clamp(0.625f + 0.375f * (dist - D[3]) / (D[4] - D[3]), 0.625f, 1.0f);
}

TEST_F(DEFENCE_FRAME_TEST, DefendersCloseOnTheirSpotsAtTheBandedSpeeds) {
  StartLive(11);
  for (GAME_ACTOR* d = Away()->first_player; d; d = Actor_GetNextTeammate(d)) {
    const int32_t slot = Actor_GetCourtSlot(d);
    g_spots[slot][0] = d->physics->position[0];
    g_spots[slot][1] = d->physics->position[2] - 400.0f;
  }
  COURTEVAL_SPOT_SERVICES services{};
  services.CourtEval_GetDefenderSpot = &SpotOfSlot;
  CourtEval_SetSpotServices(&services);
  int32_t checked = 0;
  for (int32_t f = 0; f < 240; ++f) {
    Player_StepGameFrame(kFrame);
    // Read where the step left him: his man scales the distance from there.
    for (GAME_ACTOR* d = Away()->first_player; d; d = Actor_GetNextTeammate(d)) {
      ASSERT_EQ(Behavior_GetTop(d)->row, &BEHAVIOR_GUARD_MAN);
      const float dist = Behavior_GetWordFloat(Behavior_GetTop(d)->params, 0);
      const float stick = d->behavior_stack->saved_control->stick_magnitude;
      // Off the stop radius (a moving defender stops at D0 instead of D2):
      // the band at the distance; the first 2 s after the restart cap the
      // stick at 0.635.
      if (dist <= Band(d, -1.0f)) continue;
      const float want = Behavior_IsTempoLimited() ? std::min(Band(d, dist), BEHAVIOR_RESTART_SPEED_CAP)
                                                   : Band(d, dist);
      ASSERT_NEAR(stick, want, 0.001f) << "frame " << f << " slot " << Actor_GetCourtSlot(d) << " at " << dist;
      ++checked;
    }
    // No clip set is loaded here, so nothing carries the players: each
    // defender is moved along his stick at a run speed of 548.64 cm/s.
    for (GAME_ACTOR* d = Away()->first_player; d; d = Actor_GetNextTeammate(d)) {
      const BEHAVIOR_SAVED_CONTROL* c = d->behavior_stack->saved_control;
      const double a = c->stick_angle * 2.0 * M_PI / 65536.0;
      Place(d, d->physics->position[0] + static_cast<float>(std::sin(a)) * c->stick_magnitude * 548.64f * kFrame,
            d->physics->position[2] + static_cast<float>(std::cos(a)) * c->stick_magnitude * 548.64f * kFrame);
    }
  }
  EXPECT_GT(checked, 5 * 30) << "the frames on the way";
  // Every defender has reached his spot and stands there.
  for (GAME_ACTOR* d = Away()->first_player; d; d = Actor_GetNextTeammate(d)) {
    const int32_t slot = Actor_GetCourtSlot(d);
    const float dist = std::hypot(d->physics->position[0] - g_spots[slot][0], d->physics->position[2] - g_spots[slot][1]);
    EXPECT_LE(dist, Band(d, -1.0f) + 10.0f) << "slot " << slot << ": at his stop radius";
    EXPECT_FLOAT_EQ(d->behavior_stack->saved_control->stick_magnitude, 0.0f) << "slot " << slot;
  }
}

// Court evaluation's spots (the guard spot on the ball, the help-and-deny
// spot off it) send every guard on his way.
TEST_F(DEFENCE_FRAME_TEST, CourtEvaluationsSpotsSendEveryGuardOnHisWay) {
  StartLive(11);
  for (int32_t f = 0; f < 30; ++f) Player_StepGameFrame(kFrame);
  for (GAME_ACTOR* d = Away()->first_player; d; d = Actor_GetNextTeammate(d)) {
    EXPECT_EQ(Behavior_GetTop(d)->row, &BEHAVIOR_GUARD_MAN);
    EXPECT_GT(d->behavior_stack->saved_control->stick_magnitude, 0.0f) << "slot " << Actor_GetCourtSlot(d);
  }
}

// A missed shot: the ball in flight, then falling at the rim. Every
// defender rebounds; at most two of them go for the ball at once, and
// once it comes down exactly two do, the two nearest its landing point.
TEST_F(DEFENCE_FRAME_TEST, AMissedShotSendsAtMostTwoOfASideForTheBall) {
  StartLive(11);
  GAME_BALL* ball = Ball_GetCurrentBall();
  ball->holder = nullptr;
  ball->state = 3;
  ball->position[0] = 0.0f;
  ball->position[1] = 400.0f;
  ball->position[2] = 1200.0f;
  ball->velocity[1] = 500.0f;  // still rising for the ten frames below
  // In list order 300, 400, 100, 500 and 600 from where the ball comes down.
  const float from_ball[5] = {300.0f, 400.0f, 100.0f, 500.0f, 600.0f};
  int32_t k = 0;
  for (GAME_ACTOR* d = Away()->first_player; d; d = Actor_GetNextTeammate(d)) {
    Place(d, 0.0f, 1200.0f - from_ball[k++]);
    ASSERT_NE(Behavior_PushRunMove114Predict(d), nullptr);
    d->behavior_stack->rebound_delay = 100.0f;  // no early go
  }
  auto going = [&] {
    int32_t n = 0;
    for (GAME_ACTOR* d = Away()->first_player; d; d = Actor_GetNextTeammate(d)) {
      const BEHAVIOR_ENTRY* top = Behavior_GetTop(d);
      if (top && top->row == &Behavior_RunMove114Predict && Behavior_GetWord(top->params, BEHAVIOR_REBOUND_GOING))
        ++n;
    }
    return n;
  };
  for (int32_t f = 0; f < 10; ++f) {
    Player_StepGameFrame(kFrame);
    EXPECT_EQ(going(), 0) << "nobody goes while the shot is up";
  }
  ball->state = 4;
  ball->position[1] = 280.0f;
  ball->position[0] = 0.0f;
  ball->position[2] = 1200.0f;
  ball->velocity[1] = -100.0f;
  // The ball falls under gravity: 15 frames keep it above the height where
  // the shot turns loose.
  for (int32_t f = 0; f < 15; ++f) {
    Player_StepGameFrame(kFrame);
    ASSERT_EQ(going(), 2) << "frame " << f;
  }
  // In list order the first two went; the third, nearer the landing point
  // than both, took the place of the farther of them.
  std::vector<int32_t> went;
  for (GAME_ACTOR* d = Away()->first_player; d; d = Actor_GetNextTeammate(d))
    went.push_back(Behavior_GetWord(Behavior_GetTop(d)->params, BEHAVIOR_REBOUND_GOING));
  EXPECT_EQ(went, (std::vector<int32_t>{1, 0, 1, 0, 0}));
  // An attacker takes the rebound: the rebound ends for every defender.
  Ball_SetHolder(ball, Slot(Home(), 1));
  ball->state = 1;
  Player_StepGameFrame(kFrame);
  for (GAME_ACTOR* d = Away()->first_player; d; d = Actor_GetNextTeammate(d))
    EXPECT_EQ(Behavior_FindEntry(d, &Behavior_RunMove114Predict), nullptr);
}

// A user holds one defender at full stick; his computer stick runs to the
// test's spot a quarter turn off. In plain mode the assist turns the stick
// by at most half the strength of the difference and keeps the buttons.
TEST_F(DEFENCE_FRAME_TEST, AHumanDefendersStickInPlainModeMovesByAtMostHalfTheStrength) {
  StartLive(11);
  GAME_ACTOR* d = Slot(Away(), 3);
  const int32_t slot = Actor_GetCourtSlot(d);
  g_spots[slot][0] = d->physics->position[0] + 300.0f;  // at +x: heading 0x4000
  g_spots[slot][1] = d->physics->position[2];
  COURTEVAL_SPOT_SERVICES services{};
  services.CourtEval_GetDefenderSpot = &SpotOfSlot;
  CourtEval_SetSpotServices(&services);
  d->controller->user_slot = 0;
  d->anim_state->desc = &ANIM_STATE_LOCOMOTION;
  const float saved = GameMode_GetUserAssist(0);
  GameTimer_SetRootSeconds(20.0f);  // past the restart cap
  for (float s : {0.0f, 0.4f, 1.0f}) {
    GameMode_SetUserAssist(0, s);
    for (int32_t human : {0, 0x1000, 0x2000}) {
      d->controller->stick_magnitude = 1.0f;
      d->controller->stick_angle = human;
      // A bit the human-control pass keeps from the frame before (its mask
      // 0xff901140), so only the assist could change it.
      d->controller->buttons = 1u << 6;
      d->anim_state->desc = &ANIM_STATE_LOCOMOTION;
      Player_StepGameFrame(kFrame);
      const int32_t computer = d->behavior_stack->saved_control->stick_angle;
      const int32_t delta = static_cast<int16_t>(computer - human);
      const int32_t moved = static_cast<int16_t>(d->controller->stick_angle - human);
      EXPECT_LE(std::abs(moved), static_cast<int32_t>(0.5f * s * std::abs(delta)) + 2)
          << "strength " << s << " human " << human << " computer " << computer;
      if (s > 0.0f && std::abs(delta) < 0x3000) EXPECT_GT(std::abs(moved), 0) << s << " " << human;
      EXPECT_EQ(d->controller->buttons & (1u << 6), 1u << 6) << "the human's buttons";
    }
  }
  GameMode_SetUserAssist(0, saved);
}

// Loose ball and referees in the frame: a chaser runs at the resting ball
// at full stick and sprints while it is far; a referee on the court in live
// play runs at full stick to his spot.
TEST_F(DEFENCE_FRAME_TEST, AChaserRunsAtALooseBallAndARefereeOnTheCourtRuns) {
  StartLive(11);
  GAME_BALL* ball = Ball_GetCurrentBall();
  ball->holder = nullptr;
  ball->state = 7;
  ball->position[0] = 300.0f;
  ball->position[1] = 0.0f;
  ball->position[2] = 0.0f;  // 1000 from the attackers' line
  GAME_ACTOR* chaser = Slot(Home(), 3);
  const float* c = chaser->physics->position;
  ASSERT_EQ(Rules_TryChaseLooseBall(chaser, ball, 2), 1);
  GAME_ACTOR* referee = nullptr;
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a && !referee; a = a->next_actor)
    if (a->kind == ACTOR_KIND_REFEREE) referee = a;
  ASSERT_NE(referee, nullptr);
  Place(referee, 100.0f, 0.0f);
  Behavior_ClearStack(referee);
  Behavior_Push(referee, &BEHAVIOR_REFEREE_POSITION);
  for (int32_t f = 0; f < 5; ++f) {
    Player_StepGameFrame(kFrame);
    ASSERT_EQ(Behavior_GetTop(chaser)->row, &BEHAVIOR_CHASE_LOOSE_BALL) << f;
    const BEHAVIOR_SAVED_CONTROL* s = chaser->behavior_stack->saved_control;
    const int32_t to_ball =
        static_cast<int32_t>(std::lround(std::atan2(300.0f - c[0], 0.0f - c[2]) * 65536.0 / (2.0 * M_PI))) & 0xFFFF;
    EXPECT_NEAR(static_cast<int16_t>(s->stick_angle - to_ball), 0, 200) << f;
    EXPECT_FLOAT_EQ(s->stick_magnitude, 1.0f) << f;
    EXPECT_NE(s->buttons & 1u, 0u) << "sprinting after the far ball";
    EXPECT_FLOAT_EQ(referee->behavior_stack->saved_control->stick_magnitude, 1.0f) << f;
  }
}

// A defender whose man waits on the wing, the ball at the top, starts
// 250 cm behind him toward half court: the help-and-deny spot takes him
// between his man and the basket, within the help offset's reach of him.
TEST_F(DEFENCE_FRAME_TEST, AWingMansDefenderTakesUpHisSpotBetweenHimAndTheBasket) {
  StartLive(11);
  Rules_GetState()->offence = Home();
  Rules_GetState()->defence = Away();
  const float d = static_cast<float>(Actor_GetAttackDirection(Home()));
  const float basket[2] = {0.0f, d * ACTOR_BASKET_Z};
  const float spots[5][2] = {{0.0f, 600.0f}, {-600.0f, 1000.0f}, {600.0f, 1000.0f}, {-200.0f, 1150.0f}, {200.0f, 1150.0f}};
  for (int32_t slot = 1; slot <= 5; ++slot) Place(Slot(Home(), slot), spots[slot - 1][0], d * spots[slot - 1][1]);
  Ball_SetHolder(Ball_GetCurrentBall(), Slot(Home(), 1));
  GAME_ACTOR* wing = Slot(Home(), 2);
  GAME_ACTOR* guard = nullptr;
  for (GAME_ACTOR* q = Away()->first_player; q; q = Actor_GetNextTeammate(q)) {
    if (Actor_GetOpponent(q) == wing) guard = q;
    // Each defender starts 250 cm behind his man, toward half court.
    else if (GAME_ACTOR* o = Actor_GetOpponent(q)) Place(q, o->physics->position[0], o->physics->position[2] - d * 250.0f);
  }
  ASSERT_NE(guard, nullptr);
  Place(guard, -600.0f, d * 750.0f);
  const float* w = wing->physics->position;
  const auto planar = [](const float* a, const float* b) { return std::hypot(a[0] - b[0], a[2] - b[2]); };
  const float wing_to_basket = std::hypot(w[0] - basket[0], w[2] - basket[1]);
  for (int32_t f = 0; f < 180; ++f) {
    Player_StepGameFrame(kFrame);
    // Nothing carries the players here: the defenders run along their
    // sticks, the attackers stay put.
    for (GAME_ACTOR* q = Away()->first_player; q; q = Actor_GetNextTeammate(q)) {
      const BEHAVIOR_SAVED_CONTROL* c = q->behavior_stack->saved_control;
      const double a = c->stick_angle * 2.0 * M_PI / 65536.0;
      Place(q, q->physics->position[0] + static_cast<float>(std::sin(a)) * c->stick_magnitude * 548.64f * kFrame,
            q->physics->position[2] + static_cast<float>(std::cos(a)) * c->stick_magnitude * 548.64f * kFrame);
    }
    for (int32_t slot = 1; slot <= 5; ++slot) Place(Slot(Home(), slot), spots[slot - 1][0], d * spots[slot - 1][1]);
  }
  const float* g = guard->physics->position;
  EXPECT_LT(planar(g, w), 304.8f) << "within the help offset's reach of his man";
  EXPECT_LT(std::hypot(g[0] - basket[0], g[2] - basket[1]), wing_to_basket) << "nearer the basket than his man";
}

}  // namespace defence_frame_test
