#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/input/actor_controller.h"
#include "engine/math/angle.h"
#include "engine/math/quaternion.h"
#include "engine/math/random.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/anim_pose.h"
#include "gameplay/anim/clip/standard_skeleton.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/gametype/hooks/actor_idle.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/game_order.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/gaze/expression_layer.h"
#include "gameplay/teamai/gaze/gaze_controller.h"
#include "gameplay/teamai/states/one_shot_state.h"
#include "tests/support/match_fixture.h"

namespace gaze_controller_test {

using match_fixture::MATCH_TEST;

constexpr float kFrame = 1.0f / 60.0f;

// The angle between two head rotations in 16-bit units.
float Angle(const KZQUATERNION& a, const KZQUATERNION& b) {
  float dot = std::fabs(a.w * b.w + a.x * b.x + a.y * b.y + a.z * b.z);
  if (dot > 1.0f) dot = 1.0f;
  return 2.0f * Util_AcosTurns(dot) * 65536.0f;
}
KZQUATERNION AnimHead(const GAME_ACTOR* a) { return a->anim_player->pose[ANIM_JOINT_HEAD].rotation; }
KZQUATERNION Turned(const KZQUATERNION& q, int32_t yaw) {
  KZQUATERNION y, out;
  Util_QuaternionFromAngleY(&y, yaw);
  Util_MultiplyQuaternions(&out, &q, &y);
  return out;
}

// The horizontal angle of a head rotation's line of sight from the body's
// forward axis (16-bit units, signed).
int32_t Side(const KZQUATERNION& q) {
  KZVECTOR4 sight;
  const KZVECTOR4 forward{0.0f, 0.0f, 1.0f, 0.0f};
  Util_RotateVectorByQuaternion(&q, &forward, &sight);
  return static_cast<int16_t>(static_cast<uint16_t>(static_cast<int32_t>(Util_Atan2Angle16(sight.x, sight.z))));
}

class Gaze : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    TeamAI_AttachGazeRecords();
    Util_GetGameRandomGenerator().Seed(1234);
  }
  void TearDown() override {
    TeamAI_SetGazeRows(nullptr);
    MATCH_TEST::TearDown();
  }
  static void Step(float dt = kFrame) {
    GameTimer_StepRoot(dt);
    TeamAI_StepGaze();
  }
  // The first player, facing +z with nothing but the head turn running: his
  // head at the `sign` edge of its limit, asked to look at the body-frame side
  // angle `look` 3000 cm away.
  static GAZE_RECORD* HeadAtLimitLooking(int32_t sign, int32_t look) {
    GAME_ACTOR* p = Actor_GetFirstPlayer();
    Place(p, 0.0f, 0.0f);
    p->physics->facing = 0;  // along +z: a body-frame side angle is a world heading
    GAZE_RECORD* g = p->gaze;
    g->mode = nullptr;
    const int32_t limit = TeamAI_GetHeadTurnLimit(p);
    KZQUATERNION start;
    Util_QuaternionFromAngleY(&start, limit);
    if (Side(start) * sign < 0) Util_QuaternionFromAngleY(&start, -limit);
    EXPECT_NEAR(Side(start), sign * limit, 4);
    g->head_rotation = start;
    float s, c;
    Util_AngleSinCos(look, &s, &c);
    const float point[4] = {3000.0f * s, 180.0f, 3000.0f * c, 1.0f};
    TeamAI_RequestLook(p, point, 1);
    EXPECT_EQ(g->look_state, GAZE_LOOK_TARGET);
    return g;
  }
};

TEST_F(Gaze, EveryActorOfAGazeKindGetsARecordInIdleAndTheOthersNone) {
  int32_t with = 0;
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor) {
    const bool kind = a->kind == ACTOR_KIND_PLAYER || a->kind == ACTOR_KIND_BENCH || a->kind == ACTOR_KIND_REFEREE ||
                      a->kind == ACTOR_KIND_COACH || a->kind == ACTOR_KIND_SECOND_COACH ||
                      a->kind == ACTOR_KIND_GAME_TYPE_B || a->kind == ACTOR_KIND_HEAP;
    ASSERT_EQ(a->gaze != nullptr, kind) << "kind " << a->kind;
    if (!a->gaze) continue;
    ++with;
    EXPECT_EQ(a->gaze->mode, &GAZE_IDLE);
    EXPECT_EQ(a->gaze->was_standing, 1);
    EXPECT_EQ(a->gaze->look_target[3], 1.0f);
  }
  EXPECT_EQ(with, 10 + 14 + 3 + 2 + 2);
  // A switch on an actor without a record does nothing.
  GAME_ACTOR* spectator = Actor_GetKindHead(ACTOR_KIND_SPECTATOR);
  ASSERT_NE(spectator, nullptr);
  TeamAI_SetGazeMode(spectator, &GAZE_SCAN);
  EXPECT_EQ(spectator->gaze, nullptr);
}

TEST_F(Gaze, ALookRequestInCategories2cTo2eReleasesInsteadOfLooking) {
  GAME_ACTOR* p = Actor_GetFirstPlayer();
  const float point[4] = {100.0f, 200.0f, 300.0f, 1.0f};
  const ANIM_STATE_DESC* kept = p->anim_state->desc;
  for (uint32_t category : {0x2bu, 0x2cu, 0x2du, 0x2eu, 0x2fu}) {
    const ANIM_STATE_DESC desc{category << 24};
    p->gaze->look_state = GAZE_LOOK_TARGET;
    p->anim_state->desc = &desc;
    TeamAI_RequestLook(p, point, 1);
    const bool releases = category >= 0x2c && category <= 0x2e;
    EXPECT_EQ(p->gaze->look_state, releases ? GAZE_LOOK_RELEASING : GAZE_LOOK_TARGET) << std::hex << category;
  }
  p->anim_state->desc = kept;
  TeamAI_RequestLook(p, point, 0);
  EXPECT_EQ(p->gaze->look_state, GAZE_LOOK_RELEASING) << "go 0 releases";
}

TEST_F(Gaze, AReleasingHeadIdlesInTheFrameItsRemainingAngleIsWithinTheStep) {
  GAME_ACTOR* p = Actor_GetFirstPlayer();
  GAZE_RECORD* g = p->gaze;
  g->mode = nullptr;  // nothing but the head turn runs
  g->look_state = GAZE_LOOK_RELEASING;
  g->head_rotation = Turned(AnimHead(p), 2000);
  // 49152 units a second: a step of 819 at 60 Hz, 2000 -> 1181 -> 362 -> done.
  std::vector<int32_t> states;
  for (int f = 0; f < 3; ++f) {
    Step();
    states.push_back(g->look_state);
  }
  EXPECT_EQ(states, (std::vector<int32_t>{GAZE_LOOK_RELEASING, GAZE_LOOK_RELEASING, GAZE_LOOK_IDLE}));
  EXPECT_LT(Angle(g->head_rotation, AnimHead(p)), 1.0f);
}

TEST_F(Gaze, BenchAndTableActorsTurn80DegreesASecondAndPlayers270) {
  const struct {
    int32_t kind;
    int32_t speed;
  } cases[] = {{ACTOR_KIND_PLAYER, 49152}, {ACTOR_KIND_BENCH, 14564}, {ACTOR_KIND_COACH, 14564},
               {ACTOR_KIND_SECOND_COACH, 14564}, {ACTOR_KIND_REFEREE, 49152}};
  for (const auto& c : cases) {
    GAME_ACTOR* a = Actor_GetKindHead(c.kind);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(a->gaze, nullptr);
    EXPECT_EQ(TeamAI_GetHeadTurnSpeed(a), c.speed) << "kind " << c.kind;
    // One tenth of a second towards a point far to the side turns the head
    // by the step alone.
    GAZE_RECORD* g = a->gaze;
    g->mode = nullptr;
    g->look_state = GAZE_LOOK_RELEASING;
    g->head_rotation = Turned(AnimHead(a), 8000);
    const KZQUATERNION before = g->head_rotation;
    Step(0.1f);
    EXPECT_NEAR(Angle(before, g->head_rotation), static_cast<float>(static_cast<int32_t>(0.1f * c.speed)), 24.0f)
        << "kind " << c.kind;
  }
}


// A head at one edge of a player's 105-degree limit that is asked to look
// 100 degrees to the other side is more than a half turn away through the
// front: it turns through the front, never behind the head, and arrives.
TEST_F(Gaze, AHeadTurningToTheOtherSideFromItsLimitTurnsThroughTheFront) {
  const int32_t limit = TeamAI_GetHeadTurnLimit(Actor_GetFirstPlayer());
  ASSERT_EQ(limit, 0x4aab);
  for (const int32_t sign : {1, -1}) {
    SCOPED_TRACE(sign);
    GAZE_RECORD* g = HeadAtLimitLooking(sign, -sign * 18204);  // 100 degrees to the other side
    int32_t widest = 0;
    for (int32_t f = 0; f < 60; ++f) {
      Step();
      widest = std::max(widest, std::abs(Side(g->head_rotation)));
    }
    EXPECT_LE(widest, limit + 4) << "the head passed its limit";
    EXPECT_NEAR(Side(g->head_rotation), -sign * 18204, 200) << "and reached its look";
  }
}

// A head at one edge of a player's limit asked to look 95 degrees to the
// same side: both lines of sight lie behind the side axis on that side, so
// it turns straight there and never back toward the front.
TEST_F(Gaze, AHeadTurningWithinOneSideBehindItsSideAxisTurnsStraightThere) {
  ASSERT_EQ(TeamAI_GetHeadTurnLimit(Actor_GetFirstPlayer()), 0x4aab);
  constexpr int32_t kLook = 17294;  // 95 degrees
  for (const int32_t sign : {1, -1}) {
    SCOPED_TRACE(sign);
    GAZE_RECORD* g = HeadAtLimitLooking(sign, sign * kLook);
    int32_t narrowest = 0x8000;
    for (int32_t f = 0; f < 60; ++f) {
      Step();
      narrowest = std::min(narrowest, std::abs(Side(g->head_rotation)));
    }
    EXPECT_GE(narrowest, kLook - 200) << "the head turned back toward the front";
    EXPECT_NEAR(Side(g->head_rotation), sign * kLook, 200) << "and reached its look";
  }
}

TEST_F(Gaze, LeavingAResumableModeStoresItAndANonResumableOneStoresOffence) {
  GAME_ACTOR* d = Slot(Away(), 1);
  d->controller->stick_angle = d->physics->facing;  // the look ahead keeps
  TeamAI_SetGazeMode(d, &GAZE_DEFENCE);
  TeamAI_SetGazeMode(d, &GAZE_AHEAD);
  EXPECT_EQ(d->gaze->mode, &GAZE_AHEAD);
  EXPECT_EQ(d->gaze->return_mode, &GAZE_DEFENCE);
  TeamAI_SetGazeMode(d, &GAZE_RELEASE);
  EXPECT_EQ(d->gaze->return_mode, &GAZE_OFFENCE) << "the look ahead does not resume";
  EXPECT_EQ(d->gaze->mode_time, 0.0f);
  // Ahead with the stick more than 120 degrees off the facing falls back.
  d->controller->stick_angle = d->physics->facing + 0x6000;
  TeamAI_SetGazeMode(d, &GAZE_AHEAD);
  EXPECT_EQ(d->gaze->mode, &GAZE_DEFENCE);
}

// A stood-down player waits while he plays a scripted moment (the one-shot
// state, a state of category 0x40 or 0x41) and goes back to his team's gaze
// once he plays anything else.
TEST_F(Gaze, AStoodDownPlayerWaitsOutAScriptedMoment) {
  static const ANIM_STATE_DESC kCategory40 = {0x40000001u};
  static const ANIM_STATE_DESC kCategory41 = {0x41000001u};
  GAME_ACTOR* p = Slot(Home(), 2);
  ASSERT_NE(p->anim_state, nullptr);
  const ANIM_STATE_DESC* own = p->anim_state->desc;
  for (const ANIM_STATE_DESC* scripted : {&ONE_SHOT_STATE, &kCategory40, &kCategory41}) {
    p->anim_state->desc = scripted;
    EXPECT_EQ(GameType_IsInScriptedState(p), 1);
    TeamAI_SetGazeMode(p, &GAZE_STAND_DOWN);
    Step();
    EXPECT_EQ(p->gaze->mode, &GAZE_STAND_DOWN) << std::hex << scripted->id;
  }
  p->anim_state->desc = own;
  EXPECT_EQ(GameType_IsInScriptedState(p), 0);
  Step();
  EXPECT_NE(p->gaze->mode, &GAZE_STAND_DOWN);
  EXPECT_EQ(GameType_IsInScriptedState(nullptr), 0);
}

TEST_F(Gaze, LateInACloseGameAboutOneChoiceInTenLooksAboveTheCentre) {
  match_fixture::SetClock(4, 45.0f);
  match_fixture::SetMargin(3);
  GAME_ACTOR* p = Slot(Home(), 2);
  Place(p, 0.0f, 500.0f * static_cast<float>(Actor_GetAttackDirection(p->team)));  // frontcourt
  p->assignment = Slot(Away(), 2);
  constexpr int32_t kTrials = 4000;
  int32_t centre = 0;
  for (int32_t i = 0; i < kTrials; ++i) {
    TeamAI_SetGazeMode(p, &GAZE_OFFENCE);
    p->gaze->next_choice_time = -1.0f;
    TeamAI_ChooseGazeMode(p);
    centre += p->gaze->mode == &GAZE_ABOVE_CENTRE;
  }
  EXPECT_NEAR(static_cast<double>(centre) / kTrials, 0.1, 0.02) << centre << " of " << kTrials;
  // Outside the last minute no choice looks above the centre.
  match_fixture::SetClock(4, 75.0f);
  centre = 0;
  for (int32_t i = 0; i < 500; ++i) {
    TeamAI_SetGazeMode(p, &GAZE_OFFENCE);
    p->gaze->next_choice_time = -1.0f;
    TeamAI_ChooseGazeMode(p);
    centre += p->gaze->mode == &GAZE_ABOVE_CENTRE;
  }
  EXPECT_EQ(centre, 0);
}

TEST_F(Gaze, TheDefenderSwivelStaysWithinItsBoundsAndReverses) {
  GameType_SetState(10);
  GAME_ACTOR* d = Slot(Away(), 1);
  TeamAI_SetGazeMode(d, &GAZE_DEFENCE);
  d->gaze->swivel_weight = 0.5f;
  int32_t reversals = 0, last = 0;
  for (int32_t f = 0; f < 300; ++f) {
    Step();
    ASSERT_EQ(d->gaze->mode, &GAZE_DEFENCE);
    EXPECT_GE(d->gaze->swivel_weight, 0.25f);
    EXPECT_LE(d->gaze->swivel_weight, 0.75f);
    if (last && d->gaze->swivel_direction != last) ++reversals;
    last = d->gaze->swivel_direction;
  }
  // 0.75 a second over 0.5 of range: a reversal every two thirds of a second.
  EXPECT_GE(reversals, 6);
}

TEST_F(Gaze, APointBehindTheFacingOrALockedStateIsBehind) {
  GAME_ACTOR* p = Actor_GetFirstPlayer();
  Place(p, 0.0f, 0.0f);
  p->physics->facing = 0;  // along +z
  const float ahead[4] = {0.0f, 0.0f, 100.0f, 1.0f}, side[4] = {100.0f, 0.0f, 0.0f, 1.0f},
              back[4] = {10.0f, 0.0f, -100.0f, 1.0f};
  EXPECT_EQ(TeamAI_IsPointBehindActor(p, ahead), 0);
  EXPECT_EQ(TeamAI_IsPointBehindActor(p, side), 1) << "90 degrees counts as behind";
  EXPECT_EQ(TeamAI_IsPointBehindActor(p, back), 1);
  p->anim_state->state_flags |= ANIM_STATE_MOVE_LOCK;
  EXPECT_EQ(TeamAI_IsPointBehindActor(p, ahead), 1);
  p->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
}

TEST_F(Gaze, AnotherOpponentWithin182CmIsCloseButTheGuardedOneIsNot) {
  GAME_ACTOR* d = Slot(Away(), 1);
  GAME_ACTOR* t = Slot(Home(), 1);
  int32_t x = 0;
  for (GAME_ACTOR* a = Home()->first_player; a; a = Actor_GetNextTeammate(a)) Place(a, 700.0f, -1000.0f + 400.0f * x++);
  Place(d, 0.0f, 0.0f);
  Place(t, 50.0f, 0.0f);
  EXPECT_EQ(TeamAI_IsOtherOpponentClose(d, t), 0);
  Place(Slot(Home(), 2), 0.0f, 180.0f);
  EXPECT_EQ(TeamAI_IsOtherOpponentClose(d, t), 1);
  Place(Slot(Home(), 2), 0.0f, 185.0f);
  EXPECT_EQ(TeamAI_IsOtherOpponentClose(d, t), 0);
}

TEST_F(Gaze, ArmingTheFreeThrowGlancesSetsTheExchangeAndItsTimer) {
  int32_t armed = 0;
  for (int32_t i = 0; i < 200; ++i) {
    TeamAI_ArmFreeThrowGlances();
    const float timer = TeamAI_GetFreeThrowTimer();
    if (TeamAI_GetFreeThrowExchangeFlag()) {
      ++armed;
      EXPECT_GE(timer, 0.5f);
      EXPECT_LT(timer, 0.75f);
    } else {
      EXPECT_GT(timer, 1e30f);
    }
  }
  EXPECT_GT(armed, 60);
  EXPECT_LT(armed, 140);
}

TEST_F(Gaze, ActorsPastThePoolsRecordsGetNoneAndEveryOperationSkipsThem) {
  // More actors of gaze kinds than the pool holds: the match's list with
  // 100 extra players linked at its end for this test.
  std::vector<GAME_ACTOR> extra(100);
  GAME_ACTOR* last = Actor_GetFirstActor();
  while (last->next_actor) last = last->next_actor;
  for (size_t i = 0; i < extra.size(); ++i) {
    extra[i].kind = ACTOR_KIND_PLAYER;
    extra[i].next_actor = i + 1 < extra.size() ? &extra[i + 1] : nullptr;
  }
  last->next_actor = extra.data();
  TeamAI_AttachGazeRecords();
  TeamAI_InitExpressionLayers();
  int32_t gaze = 0, faces = 0;
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor) {
    gaze += a->gaze != nullptr;
    faces += a->expression != nullptr;
  }
  EXPECT_EQ(gaze, GAZE_POOL_RECORDS);
  EXPECT_EQ(faces, EXPRESSION_POOL_RECORDS);
  GAME_ACTOR* past = &extra.back();
  EXPECT_EQ(past->gaze, nullptr);
  EXPECT_EQ(past->expression, nullptr);
  TeamAI_SetGazeMode(past, &GAZE_SCAN);
  TeamAI_RequestLook(past, nullptr, 1);
  EXPECT_EQ(TeamAI_ChooseGazeMode(past), 0);
  TeamAI_SwitchExpression(EXPR_MOOD, past);
  TeamAI_Blink(past);
  last->next_actor = nullptr;
  TeamAI_AttachGazeRecords();
  TeamAI_InitExpressionLayers();
}

// ------------------------------------------------- in a match

using GazeInAMatch = match_fixture::GAME_START_TEST;

struct GAZE_RUN {
  std::vector<uint8_t> records;
  int32_t over_limit = 0;
  int32_t looked = 0;
  int32_t checked = 0;
};

// 600 frames of live play from a seeded start, the players spread out; the
// gaze and expression records' bytes after every frame and any head past
// its limit.
GAZE_RUN RunMatch() {
  // The faces' first moods read the game state: each run starts from the
  // same one.
  GameType_SetState(0);
  Util_GetGameRandomGenerator().Seed(77);
  Player_StartGame(1);
  GameType_SetState(10);
  int32_t i = 0;
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a), ++i) {
    a->physics->position[0] = -600.0f + 130.0f * static_cast<float>(i);
    a->physics->position[2] = (i % 2 ? 300.0f : -300.0f);
    a->physics->facing = i * 0x1900;
  }
  GAZE_RUN run;
  for (int32_t f = 0; f < 600; ++f) {
    Player_StepGameFrame(kFrame);
    for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor) {
      if (const EXPRESSION_RECORD* e = a->expression) {
        const uint8_t* b = reinterpret_cast<const uint8_t*>(e);
        run.records.insert(run.records.end(), b, b + sizeof *e);
      }
      const GAZE_RECORD* g = a->gaze;
      if (!g) continue;
      const uint8_t* b = reinterpret_cast<const uint8_t*>(g);
      run.records.insert(run.records.end(), b, b + sizeof *g);
      run.looked += g->look_state == GAZE_LOOK_TARGET;
      // A head fully on its look (weight 1) faces no further to the side
      // than the actor's limit (two degrees of slack for the turn still
      // under way).
      if (g->look_state == GAZE_LOOK_TARGET && g->look_weight >= 1.0f) {
        KZVECTOR4 sight;
        const KZVECTOR4 forward{0.0f, 0.0f, 1.0f, 0.0f};
        Util_RotateVectorByQuaternion(&g->head_rotation, &forward, &sight);
        const float yaw = std::fabs(Util_Atan2Angle16(sight.x, sight.z));
        const float side = yaw > 32768.0f ? 65536.0f - yaw : yaw;
        if (side > static_cast<float>(TeamAI_GetHeadTurnLimit(a)) + 364.0f) ++run.over_limit;
        ++run.checked;
      }
    }
  }
  return run;
}

TEST_F(GazeInAMatch, TwoSeededRunsGiveTheSameGazeAndExpressionRecordsAndEveryHeadStaysWithinItsLimits) {
  const GAZE_RUN first = RunMatch();
  const GAZE_RUN second = RunMatch();
  ASSERT_FALSE(first.records.empty());
  EXPECT_TRUE(first.records == second.records) << "the gaze records differ between two seeded runs";
  EXPECT_EQ(first.over_limit, 0) << "of " << first.checked << " heads on their looks";
  EXPECT_GT(first.checked, 0);
  EXPECT_GT(first.looked, 0) << "somebody looked at something";
}

}  // namespace gaze_controller_test
