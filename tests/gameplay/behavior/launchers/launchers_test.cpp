#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "engine/math/angle.h"
#include "engine/memory/window.h"
#include "engine/math/random.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/clip/default_clip_names.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/plays/play_table.h"
#include "tests/support/play_table_rows.h"
#include "gameplay/behavior/stack/behavior_exits.h"
#include "gameplay/behavior/stack/behavior_game_order.h"
#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/behavior/launchers/default_launchers.h"
#include "gameplay/behavior/launchers/defence_launchers.h"
#include "gameplay/behavior/launchers/launch_support.h"
#include "gameplay/behavior/launchers/offence_launchers.h"
#include "gameplay/behavior/offence/offence_rows.h"
#include "gameplay/behavior/launchers/scene_launchers.h"
#include "gameplay/behavior/launchers/situation_launchers.h"
#include "gameplay/behavior/launchers/spots_and_rolls.h"
#include "gameplay/courteval/defence/defender_slots.h"
#include "gameplay/courteval/defence/help_entries.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/teamai/offence/slot_states.h"
#include "tests/gameplay/behavior/draw_count.h"
#include "tests/support/match_fixture.h"

namespace launchers_test {

using draw_count::DrawsSince;
using match_fixture::MATCH_TEST;

constexpr float kNow = 50.0f;
constexpr float kMax = FLT_MAX;
const BEHAVIOR_DESC kFiller = {Behavior_StayUpdate, nullptr, 0, &kFiller};

// Packed route points: x at bits 8..19 and z at bits 20..31, signed.
uint32_t Pack(int32_t x, int32_t z) {
  return (static_cast<uint32_t>(x) & 0xFFFu) << 8 | (static_cast<uint32_t>(z) & 0xFFFu) << 20;
}

// The actors a case plays with: X launches, T is the other side's slot-1
// player, M X's slot-3 team-mate, R the first referee.
struct CTX {
  GAME_ACTOR* x = nullptr;
  GAME_ACTOR* t = nullptr;
  GAME_ACTOR* m = nullptr;
  GAME_ACTOR* r = nullptr;
  float p[4] = {100.0f, 0.0f, 200.0f, 1.0f};
  uint32_t route[BEHAVIOR_ROUTE_WORDS] = {};
  uint32_t option[BEHAVIOR_OPTION_WORDS] = {};
  const uint32_t* screens = nullptr;
};

// A word the launcher writes: 'i' integer, 'f' float, 'n' now + v, 'a' the
// handle of X, T, M or R (v 0..3), 'b' the current ball, 'r' a float in
// [v, v2], 'R' an integer in [v, v2].
struct WORD {
  int32_t n;
  char kind;
  double v;
  double v2 = 0.0;
};

enum : int32_t { ON_OFFENCE = 0, ON_DEFENCE = 1, REFEREE = 2, BENCH = 3 };
constexpr int32_t kCustomPresence = -1;
COLLISION_BODY body_;  // the players of the fixture have none

struct CASE {
  const char* name;
  int32_t who;
  const BEHAVIOR_DESC* row;
  int32_t presence;
  std::function<void(CTX&)> launch;
  std::vector<WORD> words;
  int32_t draws = 0;  // -1: not checked
  std::function<void(CTX&)> setup = nullptr;
  std::function<void(CTX&)> effects = nullptr;
};

class LAUNCHERS_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    court_turn::SendHomeTowardPlusZ();  // the points below are written for home attacking +z
    Player_SetGameFlags(0, 1);
    GameTimer_SetRootSeconds(kNow);
    GameType_SetState(10);
    Util_GetGameRandomGenerator().Seed(11);
    InstallTable();
  }
  // The play data the route, option and screen words refer into.
  void InstallTable() {
    const PLAY_RECORD eight[8] = {};
    PlayTableRows_Set(eight, 8);
    words_ = PlayTableRows_Words();
    words_[0] = Pack(10, -20);
    words_[1] = Pack(3, 4);
    words_[2] = Pack(-7, 15);
  }
  void TearDown() override {
    PlayTableRows_Set(nullptr, 0);
    Behavior_ResetInboundRoles();
    Behavior_SetBallReturnActor(nullptr);
    GameTimer_SetRootSeconds(0.0f);
    MATCH_TEST::TearDown();
  }

  CTX Context(int32_t who) {
    CTX c;
    TEAM_GAME_RECORD* own = who == ON_DEFENCE ? Away() : Home();
    TEAM_GAME_RECORD* other = who == ON_DEFENCE ? Home() : Away();
    c.x = who == REFEREE ? Actor_GetKindHead(ACTOR_KIND_REFEREE)
          : who == BENCH ? Actor_GetFirstBench()
                         : Slot(own, 2);
    c.t = Slot(other, 1);
    c.m = Slot(own, 3);
    c.r = Actor_GetKindHead(ACTOR_KIND_REFEREE);
    for (int32_t s = 1; s <= 5; ++s) {
      Place(Slot(Home(), s), -600.0f + 250.0f * static_cast<float>(s), 700.0f);
      Place(Slot(Away(), s), -600.0f + 250.0f * static_cast<float>(s), 800.0f);
    }
    Place(c.x, -200.0f, 300.0f);
    Place(c.t, -150.0f, 400.0f);
    Place(c.m, 300.0f, 500.0f);
    Place(c.r, 600.0f, -100.0f);
    c.route[0] = Window_ToOffset(&words_[0]);
    c.route[1] = 3;
    const float xs = 2.0f, zs = 3.0f;
    std::memcpy(&c.route[4], &xs, 4);
    std::memcpy(&c.route[5], &zs, 4);
    const float target[4] = {11.0f, 0.0f, 12.0f, 1.0f}, second[4] = {21.0f, 0.0f, 22.0f, 1.0f};
    std::memcpy(&c.option[0], target, 16);
    std::memcpy(&c.option[4], second, 16);
    std::memcpy(&c.option[8], c.route, sizeof c.route);
    c.option[17] = 31, c.option[18] = 5, c.option[19] = 33, c.option[20] = 34, c.option[21] = 35;
    // Two screen records of 14 words after the route points.
    uint32_t* s = &words_[200];  // two fit before the end, ten do not
    for (int32_t i = 0; i < 2; ++i) {
      uint32_t* r = s + 14 * i;
      const float pt[4] = {0.0f, 0.0f, 600.0f + 100.0f * static_cast<float>(i), 1.0f}, one = 1.0f;
      std::memcpy(r, pt, 16);
      r[4] = static_cast<uint32_t>(-200), r[5] = 300;
      std::memcpy(&r[6], &one, 4);
      std::memcpy(&r[7], &one, 4);
      r[13] = 40u + static_cast<uint32_t>(i);
    }
    c.screens = s;
    return c;
  }

  static void Clear(GAME_ACTOR* a) {
    Ball_ResetCurrentBall();
    Behavior_PopToLevel(a, 0);
    a->behavior_stack->flags &= ~BEHAVIOR_STACK_PINNED;
    if (a->controller) {
      a->controller->assist_flags = 0;
      a->controller->buttons = 0;
      a->controller->requested_move = -1;
    }
  }

  static void CheckWords(const CTX& c, const BEHAVIOR_ENTRY* e, const std::vector<WORD>& words, const char* name) {
    for (const WORD& w : words) {
      const int32_t i = Behavior_GetWord(e->params, w.n);
      const float f = Behavior_GetWordFloat(e->params, w.n);
      GAME_ACTOR* who[4] = {c.x, c.t, c.m, c.r};
      switch (w.kind) {
        case 'i': EXPECT_EQ(i, static_cast<int32_t>(w.v)) << name << " w" << w.n; break;
        case 'f': EXPECT_FLOAT_EQ(f, static_cast<float>(w.v)) << name << " w" << w.n; break;
        case 'n': EXPECT_FLOAT_EQ(f, kNow + static_cast<float>(w.v)) << name << " w" << w.n; break;
        case 'a': EXPECT_EQ(static_cast<uint32_t>(i), Behavior_ActorWord(who[static_cast<int32_t>(w.v)])) << name << " w" << w.n; break;
        case 'b': EXPECT_EQ(i, Behavior_BallWord(Ball_GetCurrentBall())) << name << " w" << w.n; break;
        case 'r':
          EXPECT_GE(f, static_cast<float>(w.v)) << name << " w" << w.n;
          EXPECT_LE(f, static_cast<float>(w.v2)) << name << " w" << w.n;
          break;
        case 'R':
          EXPECT_GE(i, static_cast<int32_t>(w.v)) << name << " w" << w.n;
          EXPECT_LE(i, static_cast<int32_t>(w.v2)) << name << " w" << w.n;
          break;
        default: ADD_FAILURE() << name; break;
      }
    }
  }

  // The case's launch on an empty stack, then its presence rule against a
  // second launch.
  void Run(const CASE& k) {
    CTX c = Context(k.who);
    Clear(c.x);
    if (k.setup) k.setup(c);
    const RANDOM_GENERATOR before = Util_GetGameRandomGenerator();
    k.launch(c);
    if (k.draws >= 0) EXPECT_EQ(DrawsSince(before), k.draws) << k.name << " draws";
    BEHAVIOR_ENTRY* e = Behavior_FindEntry(c.x, k.row);
    ASSERT_NE(e, nullptr) << k.name << " pushes its row";
    CheckWords(c, e, k.words, k.name);
    if (k.effects) k.effects(c);

    BEHAVIOR_STACK* s = c.x->behavior_stack;
    const int32_t count = s->count;
    switch (k.presence) {
      case BEHAVIOR_PRESENCE_NONE:
        // A replaceable row replaces itself.
        k.launch(c);
        EXPECT_EQ(s->count, (k.row->flags & BEHAVIOR_ROW_REPLACEABLE) ? count : 2 * count) << k.name << " pushes again";
        break;
      case BEHAVIOR_PRESENCE_UNLESS_TOP:
        k.launch(c);
        EXPECT_EQ(s->count, count) << k.name << " unless top";
        Behavior_Push(c.x, &kFiller);
        k.launch(c);
        EXPECT_EQ(s->count, count + 2) << k.name << " pushes under another top";
        break;
      case BEHAVIOR_PRESENCE_UNLESS_PRESENT:
      case BEHAVIOR_PRESENCE_REFRESH: {
        Behavior_Push(c.x, &kFiller);
        std::memset(e->params, 0, BEHAVIOR_PARAM_BYTES);
        k.launch(c);
        EXPECT_EQ(s->count, count + 1) << k.name << " present";
        EXPECT_TRUE(Behavior_IsTopRow(c.x, &kFiller)) << k.name;
        if (k.presence == BEHAVIOR_PRESENCE_REFRESH) CheckWords(c, e, k.words, k.name);
        break;
      }
      case BEHAVIOR_PRESENCE_REPLACE_TOP:
        k.launch(c);
        EXPECT_EQ(s->count, count) << k.name << " replaces its top";
        EXPECT_TRUE(Behavior_IsTopRow(c.x, k.row)) << k.name;
        break;
      case BEHAVIOR_PRESENCE_CLEAR_FIRST:
        Behavior_Push(c.x, &kFiller);
        Behavior_Push(c.x, &kFiller);
        k.launch(c);
        EXPECT_EQ(s->count, count) << k.name << " clears first";
        EXPECT_EQ(Behavior_FindEntry(c.x, &kFiller), nullptr) << k.name;
        break;
      default:
        break;
    }
    Clear(c.x);
  }

  uint32_t* words_ = nullptr;
};

#define L(body) [](CTX & c) { body; }

float Heading(const float from[4], const float to[4]) { return Util_Atan2Angle16(to[0] - from[0], to[2] - from[2]); }

TEST_F(LAUNCHERS_TEST, EveryLauncherPushesItsRowWithItsPresenceRuleAndWords) {
  using P = BEHAVIOR_PRESENCE;
  const std::vector<CASE> cases = {
      // ------------------------------------------------ the defence (table A)
      {"MarkOpponentMove115Again", ON_DEFENCE, &BEHAVIOR_GUARD_MAN, P::BEHAVIOR_PRESENCE_CLEAR_FIRST,
       L(Behavior_PushMarkOpponentMove115Again(c.x)),
       {{0, 'f', kMax}, {3, 'i', 0}, {4, 'i', 1}, {5, 'i', 0}, {6, 'i', 0}, {7, 'i', 0}}, 0, nullptr,
       [](CTX& c) {
         EXPECT_TRUE(c.x->behavior_stack->flags & BEHAVIOR_STACK_FLAG0);
         const COURTEVAL_DEFENDER_SLOT* d = CourtEval_GetDefenderSlot(2);
         // No matchups are made yet: the defender's own position.
         const GAME_ACTOR* o = Actor_GetOpponent(c.x);
         EXPECT_FLOAT_EQ(d->spot[0], (o ? o : c.x)->physics->position[0]);
         EXPECT_FLOAT_EQ(d->spot_time, kNow);
       }},
      {"DefenderHoldStick", ON_DEFENCE, &Behavior_DefenderHoldStick, P::BEHAVIOR_PRESENCE_NONE,
       L(Behavior_PushDefenderHoldStick(c.x, 1.5f)),
       {{3, 'n', 1.5}, {1, 'f', 0.635}}, 0,
       [](CTX& c) {
         c.x->anim_state->speed = 0.5f;
         c.x->behavior_stack->saved_control->stick_magnitude = 0.8f;
       }},
      {"BallTakeApproach", ON_DEFENCE, &BEHAVIOR_SHADOW_PLAYER, P::BEHAVIOR_PRESENCE_UNLESS_PRESENT,
       L(Behavior_PushBallTakeApproach(c.x, c.t, 2, 0.7f, 9)),
       {{0, 'f', kMax}, {1, 'a', 1}, {2, 'r', 0.0, 10.0}, {3, 'f', -1.0}, {4, 'i', 1}, {5, 'i', 0}, {6, 'i', 0},
        {7, 'i', 0}, {8, 'f', 0.7}, {9, 'i', 9}},
       -1,
       [](CTX& c) {
         static const ANIM_STATE_DESC kCategory10 = {0x0A000000u};
         c.t->anim_state->desc = &kCategory10;
       }},
      {"HelpNearBallHandler", ON_DEFENCE, &BEHAVIOR_STEP_OUT, P::BEHAVIOR_PRESENCE_UNLESS_PRESENT,
       L(Behavior_PushHelpNearBallHandler(c.x, c.t, 1)),
       {{0, 'f', -150.0}, {1, 'f', 0.0}, {2, 'f', 400.0}, {3, 'f', 1.0}, {4, 'f', kMax}, {5, 'i', -1}, {6, 'a', 1},
        {7, 'i', 1}, {8, 'i', 0}, {9, 'n', 0.25}, {10, 'i', 0}},
       0, nullptr, [](CTX& c) { EXPECT_TRUE(c.x->controller->assist_flags & (1u << 10)); }},
      {"MarkOpponentCurve", ON_DEFENCE, &BEHAVIOR_HELP_ON_BALL, P::BEHAVIOR_PRESENCE_UNLESS_PRESENT,
       L(Behavior_PushMarkOpponentCurve(c.x, c.t)),
       {{0, 'f', kMax}, {1, 'a', 1}, {2, 'i', 1}, {3, 'i', 0}, {4, 'i', 0}, {5, 'n', 0.75}, {7, 'i', 10923},
        {8, 'i', 0}, {9, 'R', 0, 1}, {10, 'i', 1}, {11, 'i', 0}, {12, 'i', 1}},
       1, nullptr,
       [](CTX& c) {
         EXPECT_EQ(CourtEval_GetHelpEntry(c.x)->help_target, c.t);
         EXPECT_EQ(CourtEval_GetHelpEntry(c.x)->help_flag, 1);
       }},
      {"MarkOpponentBySlotTiming", ON_DEFENCE, &BEHAVIOR_HELP_BEHIND, P::BEHAVIOR_PRESENCE_UNLESS_PRESENT,
       L(Behavior_PushMarkOpponentBySlotTiming(c.x, c.t, 4, 1)),
       {{0, 'f', kMax}, {1, 'a', 1}, {2, 'i', 1}, {3, 'i', 4}, {4, 'i', 0}, {5, 'i', 0}, {7, 'i', 10923}, {8, 'i', 0},
        {9, 'i', 0}, {10, 'i', 1}, {11, 'i', 0}, {12, 'i', 0}},
       0, nullptr, [](CTX& c) { EXPECT_EQ(CourtEval_GetHelpEntry(c.x)->help_flag, 2); }},
      {"MarkMatchedOpponent", ON_DEFENCE, &BEHAVIOR_HELP_ROTATE, P::BEHAVIOR_PRESENCE_UNLESS_PRESENT,
       L(Behavior_PushMarkMatchedOpponent(c.x, c.t, 0, 0)),
       {{0, 'f', kMax}, {1, 'a', 1}, {2, 'i', 1}, {3, 'i', 0}, {4, 'i', 0}, {5, 'n', 0.75}, {7, 'i', 10923},
        {8, 'i', 4}, {9, 'i', 0}, {12, 'i', 0}},
       0, nullptr, [](CTX& c) { EXPECT_EQ(CourtEval_GetHelpEntry(c.x)->help_flag, 3); }},
      {"TimedBallCheck", ON_DEFENCE, &BEHAVIOR_SHORT_GUARD, P::BEHAVIOR_PRESENCE_UNLESS_PRESENT,
       L(Behavior_PushTimedBallCheck(c.x, c.t, c.m, 1.0f)),
       {{0, 'f', kMax}, {1, 'a', 1}, {2, 'a', 2}, {3, 'i', 0}, {4, 'i', 0}, {5, 'n', 2.0}, {6, 'n', 1.0},
        {7, 'i', 10923}, {8, 'i', 0}, {12, 'i', 0}},
       0, nullptr, [](CTX& c) { EXPECT_EQ(CourtEval_GetHelpEntry(c.x)->help_flag, 3); }},
      {"FollowNearestMate", ON_OFFENCE, &Behavior_FollowNearestMate, P::BEHAVIOR_PRESENCE_UNLESS_PRESENT,
       L(Behavior_PushFollowNearestMate(c.x)), {{0, 'f', kMax}, {5, 'n', 0.0}}, 0, nullptr,
       [](CTX& c) { EXPECT_TRUE(c.x->controller->assist_flags & (1u << 8)); }},
      {"RunMove114Predict", ON_DEFENCE, &Behavior_RunMove114Predict, P::BEHAVIOR_PRESENCE_UNLESS_PRESENT,
       L(Behavior_PushRunMove114Predict(c.x)), {{0, 'r', 91.44, 335.28}, {1, 'i', 0}, {2, 'i', 0}}, 1,
       [](CTX&) { Behavior_SetReboundPhaseFlag(1); }, [](CTX&) { EXPECT_EQ(Behavior_GetReboundPhaseFlag(), 0); }},
      {"CloseDistanceRepush", ON_DEFENCE, &BEHAVIOR_CLOSE_ON_BALL_HOLDER, P::BEHAVIOR_PRESENCE_UNLESS_PRESENT,
       L(Behavior_PushCloseDistanceRepush(c.x, c.t, 3)),
       {{0, 'f', kMax}, {1, 'i', 0}, {2, 'i', 0}, {3, 'i', 1}, {4, 'i', 110}, {5, 'n', 0.0}, {6, 'a', 1}, {7, 'i', 3}},
       0, [](CTX& c) { match_fixture::MATCH_TEST::Place(c.x, -100.0f, 450.0f); }},
      {"KeepDistanceToOpponent", ON_DEFENCE, &BEHAVIOR_CLOSE_ON_DRIVER, P::BEHAVIOR_PRESENCE_UNLESS_PRESENT,
       L(Behavior_PushKeepDistanceToOpponent(c.x, 2, c.p, 5)),
       {{0, 'f', 100.0}, {2, 'f', 200.0}, {4, 'i', 2}, {5, 'f', kMax}, {6, 'i', 0}, {7, 'i', 0}, {8, 'i', 1},
        {9, 'i', 110}, {10, 'i', 5}}},
      {"TimedParamMove", ON_DEFENCE, &BEHAVIOR_STAND_IN_DRIVE_PATH, P::BEHAVIOR_PRESENCE_NONE,
       L(Behavior_PushTimedParamMove(c.x, 7)),
       {{0, 'i', 7}, {1, 'f', kMax}, {2, 'i', 0}, {3, 'i', 0}, {4, 'i', 1}, {5, 'i', 115}, {6, 'n', 2.0}}},
      {"SteerByBallHandler", ON_DEFENCE, &Behavior_SteerByBallHandler, P::BEHAVIOR_PRESENCE_REFRESH,
       L(Behavior_PushSteerByBallHandler(c.x, 1)), {{0, 'f', -365.76}, {2, 'f', -152.4}, {3, 'f', 1.0}}},
      {"JogBackUntilTeamBall", ON_DEFENCE, &Behavior_JogBackUntilTeamBall, P::BEHAVIOR_PRESENCE_UNLESS_PRESENT,
       L(Behavior_PushJogBackUntilTeamBall(c.x)), {}},
      // ------------------------------------------------ the dead ball (table D)
      {"DeadBallFaceOpponent", ON_OFFENCE, &Behavior_DeadBallFaceOpponent, P::BEHAVIOR_PRESENCE_NONE,
       L(Behavior_PushDeadBallFaceOpponent(c.x)),
       {{0, 'f', kMax}, {1, 'i', 1}, {2, 'f', 0.0}, {4, 'f', 0.0}, {7, 'f', 1.0}, {8, 'i', -1}, {9, 'i', 0}, {10, 'i', 0}}},
      {"DeadBallFaceBasket", ON_OFFENCE, &Behavior_DeadBallFaceBasket, P::BEHAVIOR_PRESENCE_NONE,
       L(Behavior_PushDeadBallFaceBasket(c.x)), {{1, 'i', 1}, {8, 'i', -1}}},
      {"DeadBallStand", ON_OFFENCE, &Behavior_DeadBallStand, P::BEHAVIOR_PRESENCE_NONE,
       L(Behavior_PushDeadBallStand(c.x)), {{1, 'i', 1}, {7, 'f', 1.0}}},
      {"DeadBallWatchBall", ON_OFFENCE, &Behavior_DeadBallWatchBall, P::BEHAVIOR_PRESENCE_NONE,
       L(Behavior_PushDeadBallWatchBall(c.x)), {{1, 'i', 1}, {0, 'f', kMax}}},
      {"DeadBallMark", ON_OFFENCE, &Behavior_DeadBallMark, P::BEHAVIOR_PRESENCE_NONE,
       L(Behavior_PushDeadBallMark(c.x, 5)), {{1, 'i', 1}, {10, 'i', 5}}},
      {"DeadBallWander", ON_OFFENCE, &Behavior_DeadBallWander, P::BEHAVIOR_PRESENCE_NONE,
       L(Behavior_PushDeadBallWander(c.x)), {{1, 'i', 1}}},
      {"DeadBallPause", ON_OFFENCE, &Behavior_DeadBallPause, P::BEHAVIOR_PRESENCE_NONE,
       L(Behavior_PushDeadBallPause(c.x)), {{1, 'i', 2}}},
      {"DeadBallWalkToHandler", ON_OFFENCE, &Behavior_DeadBallWalkToHandler, P::BEHAVIOR_PRESENCE_NONE,
       L(Behavior_PushDeadBallWalkToHandler(c.x)), {{1, 'i', 0}}},
      {"DeadBallWaitForBall", ON_OFFENCE, &Behavior_DeadBallWaitForBall, P::BEHAVIOR_PRESENCE_NONE,
       L(Behavior_PushDeadBallWaitForBall(c.x)), {{1, 'i', 0}}},
      {"DeadBallHoldThenMove", ON_OFFENCE, &Behavior_DeadBallHoldThenMove, P::BEHAVIOR_PRESENCE_NONE,
       L(Behavior_PushDeadBallHoldThenMove(c.x, 62)), {{1, 'i', 1}, {10, 'i', 62}}},
      {"DeadBallWalkToBasket", ON_OFFENCE, &Behavior_DeadBallWalkToBasket, P::BEHAVIOR_PRESENCE_NONE,
       L(Behavior_PushDeadBallWalkToBasket(c.x)), {{1, 'i', 0}}},
      {"DeadBallPoseA", ON_OFFENCE, &Behavior_DeadBallPoseA, P::BEHAVIOR_PRESENCE_NONE,
       L(Behavior_PushDeadBallPoseA(c.x)), {{1, 'i', 2}, {2, 'f', 0.0}}},
      {"DeadBallSteer", ON_OFFENCE, &Behavior_DeadBallSteer, P::BEHAVIOR_PRESENCE_NONE,
       L(Behavior_PushDeadBallSteer(c.x, c.p)), {{1, 'i', 0}, {4, 'f', 100.0}, {6, 'f', 200.0}, {7, 'f', 1.0}}},
      {"DeadBallPoseB", ON_OFFENCE, &Behavior_DeadBallPoseB, P::BEHAVIOR_PRESENCE_NONE,
       L(Behavior_PushDeadBallPoseB(c.x)), {{1, 'i', 0}}},
      {"DeadBallDropBall", ON_OFFENCE, &Behavior_DeadBallDropBall, P::BEHAVIOR_PRESENCE_NONE,
       L(Behavior_PushDeadBallDropBall(c.x)), {{1, 'i', 0}}},
      {"DeadBallLook", ON_OFFENCE, &Behavior_DeadBallLook, P::BEHAVIOR_PRESENCE_NONE,
       L(Behavior_PushDeadBallLook(c.x)), {{1, 'i', 0}, {8, 'i', -1}}},
      // ------------------------------------------------ offence, set plays, ball
      {"PassToReceiverWith", ON_OFFENCE, &Behavior_PassToReceiver, P::BEHAVIOR_PRESENCE_UNLESS_TOP,
       L(Behavior_PushPassToReceiverWith(c.x, c.m, Ball_GetCurrentBall(), 1, 2, 3)),
       {{0, 'a', 2}, {1, 'b', 0}, {2, 'i', 0}, {3, 'i', 0}, {4, 'i', 1}, {5, 'i', 2}, {6, 'i', 3}}},
      {"PassToReceiver", ON_OFFENCE, &Behavior_PassToReceiver, P::BEHAVIOR_PRESENCE_UNLESS_TOP,
       L(Behavior_PushPassToReceiver(c.x, c.m, 4, 6)), {{0, 'a', 2}, {1, 'b', 0}, {4, 'i', 4}, {5, 'i', 0}, {6, 'i', 6}}},
      {"SteerToFloorBall", ON_OFFENCE, &Behavior_SteerToFloorBall, P::BEHAVIOR_PRESENCE_REPLACE_TOP,
       L(Behavior_PushSteerToFloorBall(c.x, c.p, 1, 2, 3, 4, 0.0f, 5)),
       {{0, 'f', 100.0}, {2, 'f', 200.0}, {4, 'f', 0.7}, {5, 'i', 4}, {6, 'i', 1}, {7, 'i', 2}, {8, 'i', 3}, {9, 'i', 5}}},
      {"OpenSpotMove54", ON_OFFENCE, &Behavior_OpenSpotMove54, P::BEHAVIOR_PRESENCE_CLEAR_FIRST,
       L(Behavior_PushOpenSpotMove54(c.x)), {{4, 'f', 1.0}, {5, 'i', 1}, {6, 'i', 0}, {9, 'i', 0}}, 0, nullptr,
       [](CTX& c) {
         float spot[4];
         Behavior_ComputeOpenSpot(c.x, spot);
         const BEHAVIOR_ENTRY* e = Behavior_FindEntry(c.x, &Behavior_OpenSpotMove54);
         EXPECT_FLOAT_EQ(Behavior_GetWordFloat(e->params, 0), spot[0]);
         EXPECT_FLOAT_EQ(Behavior_GetWordFloat(e->params, 2), spot[2]);
       }},
      {"OpenSpotForMate", ON_OFFENCE, &Behavior_OpenSpotMove54, kCustomPresence,
       L(Behavior_PushOpenSpotForMate(c.x)), {{5, 'i', 1}}, 0, nullptr,
       [](CTX& c) {
         // The team-mate farthest from the basket gets the support: slot 5.
         EXPECT_NE(Behavior_FindEntry(Slot(Home(), 5), &Behavior_SupportTeamHolder), nullptr);
         EXPECT_EQ(Behavior_FindEntry(c.m, &Behavior_SupportTeamHolder), nullptr);
         Behavior_PopToLevel(Slot(Home(), 5), 0);
       }},
      {"RequestMoveOnce", ON_OFFENCE, &Behavior_RequestMoveOnce, P::BEHAVIOR_PRESENCE_UNLESS_PRESENT,
       L(Behavior_PushRequestMoveOnce(c.x, 33, 4)), {{0, 'i', 33}, {1, 'i', 4}}},
      {"PlayOptionPositioning", ON_OFFENCE, &Behavior_PlayOptionPositioning, P::BEHAVIOR_PRESENCE_REFRESH,
       L(Behavior_PushPlayOptionPositioning(c.x, c.p)),
       {{0, 'r', 108.4, 108.6}, {2, 'r', 108.9, 109.0}, {4, 'i', 0}, {5, 'i', 0}, {6, 'n', 0.0}}},
      {"SteerMove54", ON_OFFENCE, &Behavior_SteerMove54, P::BEHAVIOR_PRESENCE_NONE,
       L(EXPECT_EQ(Behavior_PushSteerMove54(c.x, c.p, 1, 2, 3, 4), 1)),
       {{0, 'f', 100.0}, {2, 'f', 200.0}, {8, 'i', 1}, {9, 'i', 0}, {10, 'i', 0}, {11, 'i', 0}, {12, 'i', 2},
        {13, 'i', 3}, {14, 'i', 4}, {15, 'i', 1}, {4, 'r', 0.948, 0.949}, {6, 'r', -0.317, -0.316}, {7, 'f', 0.0}},
       0, [](CTX& c) { c.x->controller->buttons = 0xFFu; },
       [](CTX& c) {
         EXPECT_EQ(c.x->controller->buttons & (1u << 5), 0u);
         EXPECT_EQ(c.x->behavior_stack->saved_control->buttons, c.x->controller->buttons);
       }},
      {"TurnToward", ON_OFFENCE, &Behavior_TurnToward, P::BEHAVIOR_PRESENCE_UNLESS_PRESENT,
       L(Behavior_PushTurnToward(c.x, c.t, 7)), {{0, 'a', 1}, {1, 'i', 0}, {2, 'i', 0}, {3, 'i', 0}, {4, 'i', 7}}, 0,
       [](CTX& c) { Ball_SetHolder(Ball_GetCurrentBall(), c.x); }},
      {"TurnTowardHeld", ON_OFFENCE, &Behavior_TurnToward, P::BEHAVIOR_PRESENCE_UNLESS_PRESENT,
       L(Behavior_PushTurnTowardHeld(c.x, c.t)), {{0, 'a', 1}, {3, 'i', 1}, {4, 'i', 1}}, 0,
       [](CTX& c) { Ball_SetHolder(Ball_GetCurrentBall(), c.x); }},
      {"TurnTowardAndLane", ON_OFFENCE, &Behavior_TurnToward, P::BEHAVIOR_PRESENCE_UNLESS_PRESENT,
       L(Behavior_PushTurnTowardAndLane(c.x, c.m)), {{0, 'a', 2}, {2, 'i', 1}, {4, 'i', 1}}, 0,
       [](CTX& c) { Ball_SetHolder(Ball_GetCurrentBall(), c.x); },
       [](CTX& c) {
         EXPECT_TRUE(Behavior_IsTopRow(c.m, &Behavior_LaneApproachPopSelf));
         Behavior_PopToLevel(c.m, 0);
       }},
      {"WaitNoExit", ON_OFFENCE, &Behavior_WaitNoExit, P::BEHAVIOR_PRESENCE_NONE, L(Behavior_PushWaitNoExit(c.x, 0)),
       {{0, 'i', 0}, {1, 'R', 1, 2}, {2, 'i', 0}, {3, 'n', 1.5}}, 1, nullptr,
       [](CTX& c) { EXPECT_FLOAT_EQ(c.x->behavior_stack->defence_push_time, kNow); }},
      {"LooseBallChase", ON_OFFENCE, &Behavior_LooseBallChase, P::BEHAVIOR_PRESENCE_UNLESS_PRESENT,
       L(Behavior_PushLooseBallChase(c.x, 3)), {{0, 'i', 3}, {1, 'i', 0}}},
      {"HoldBallIdle", ON_OFFENCE, &Behavior_HoldBallIdle, P::BEHAVIOR_PRESENCE_NONE,
       L(EXPECT_EQ(Behavior_PushHoldBallIdle(c.x), 1)), {}, 0,
       [](CTX& c) {
         c.x->controller->buttons = 0x3Fu;
         c.x->controller->stick_magnitude = 1.0f;
       },
       [](CTX& c) {
         EXPECT_EQ(c.x->controller->buttons, 0u);
         EXPECT_EQ(c.x->controller->stick_magnitude, 0.0f);
         EXPECT_EQ(c.x->controller->requested_move, 0);
       }},
      {"HandlerOptions", ON_OFFENCE, &Behavior_HandlerOptions, P::BEHAVIOR_PRESENCE_NONE,
       L(Behavior_PushHandlerOptions(c.x)), {{2, 'i', 0}, {3, 'i', 0}, {5, 'i', 0}}},
      {"LeaveLane", ON_OFFENCE, &Behavior_LeaveLane, P::BEHAVIOR_PRESENCE_UNLESS_PRESENT,
       L(Behavior_PushLeaveLane(c.x)), {}},
      {"WaitParamTime", ON_OFFENCE, &Behavior_WaitParamTime, P::BEHAVIOR_PRESENCE_UNLESS_PRESENT,
       L(Behavior_PushWaitParamTime(c.x, 2.5f)), {{6, 'f', 2.5}, {4, 'i', 0}}, 0,
       [](CTX& c) { c.x->controller->stick_magnitude = 1.0f; },
       [](CTX& c) { EXPECT_EQ(c.x->controller->stick_magnitude, 0.0f); }},
      {"FourSecondWindows", ON_OFFENCE, &Behavior_FourSecondWindows, P::BEHAVIOR_PRESENCE_UNLESS_TOP,
       L(Behavior_PushFourSecondWindows(c.x)), {{5, 'i', 0}, {6, 'i', 0}}},
      {"OffBallSpacing", ON_OFFENCE, &Behavior_OffBallSpacing, P::BEHAVIOR_PRESENCE_UNLESS_TOP,
       L(Behavior_PushOffBallSpacing(c.x)),
       // Kind 0 (no catch yet): 182.88 from the ball at the centre toward X.
       {{4, 'i', 0}, {5, 'i', 0}, {6, 'i', 0}, {0, 'r', -101.5, -101.3}, {2, 'r', 152.0, 152.2}}},
      {"SpotNextToMate", ON_OFFENCE, &Behavior_SpotNextToMate, P::BEHAVIOR_PRESENCE_NONE,
       // The mate's nearest spot is 4; X takes its nearest neighbour, spot 3.
       L(Behavior_PushSpotNextToMate(c.x, c.m)), {{0, 'f', 0.0}, {2, 'f', 480.0}, {3, 'f', 1.0}, {4, 'i', 0}, {5, 'i', 0}}},
      {"SupportHolder", ON_OFFENCE, &Behavior_SupportHolder, P::BEHAVIOR_PRESENCE_NONE,
       L(Behavior_PushSupportHolder(c.x, c.m)), {{0, 'f', 0.0}, {3, 'f', 0.0}, {4, 'i', 1}, {5, 'i', 1}}},
      {"HoldUntilStateAllows", ON_OFFENCE, &Behavior_HoldUntilStateAllows, P::BEHAVIOR_PRESENCE_UNLESS_PRESENT,
       L(Behavior_PushHoldUntilStateAllows(c.x, c.p, 3, 4, 5)),
       {{0, 'f', 100.0}, {2, 'f', 200.0}, {4, 'i', 0}, {5, 'i', 3}, {6, 'i', 4}, {7, 'i', 5}}, 0,
       [](CTX&) { Ball_GetCurrentBall()->position[2] = 100.0f; }},
      {"BallPredictOrRebound", ON_OFFENCE, &Behavior_ReboundSpread, P::BEHAVIOR_PRESENCE_UNLESS_PRESENT,
       L(Behavior_PushBallPredictOrRebound(c.x)), {{0, 'r', 457.2, 609.6}, {1, 'r', 304.8, 457.2}}, 2},
      {"RunMove114Lane", ON_OFFENCE, &Behavior_RunMove114Lane, P::BEHAVIOR_PRESENCE_REFRESH,
       L(Behavior_PushRunMove114Lane(c.x, 0, 0, 1)),
       {{0, 'r', 121.92, 304.8}, {1, 'f', 0.635}, {2, 'i', 0}, {3, 'n', 2.5}, {4, 'i', 0}, {5, 'i', 0}, {6, 'i', 0}}, 1},
      {"MultiAnimWait", ON_OFFENCE, &Behavior_MultiAnimWait, P::BEHAVIOR_PRESENCE_NONE,
       L(Behavior_PushMultiAnimWait(c.x, 3, 4)), {{0, 'i', 3}, {1, 'n', 0.0}, {2, 'i', 0}, {4, 'i', 4}}},
      {"CourtEvalDecision", ON_OFFENCE, &Behavior_CourtEvalDecision, P::BEHAVIOR_PRESENCE_NONE,
       L(EXPECT_EQ(Behavior_PushCourtEvalDecision(c.x, c.route), 1)),
       {{1, 'i', 3}, {4, 'f', 2.0}, {5, 'f', 3.0}, {12, 'f', -14.0}, {13, 'f', 0.0}, {14, 'f', 45.0}, {15, 'f', 1.0},
        {16, 'i', 0}, {17, 'i', 1}}},
      {"DriveThenMove54", ON_OFFENCE, &Behavior_DriveThenMove54, P::BEHAVIOR_PRESENCE_NONE,
       [](CTX& c) {
         uint32_t point[BEHAVIOR_DRIVE_POINT_WORDS] = {};
         const float a[4] = {1.0f, 2.0f, 3.0f, 1.0f}, b[4] = {4.0f, 5.0f, 6.0f, 0.0f};
         std::memcpy(&point[0], a, 16);
         std::memcpy(&point[4], b, 16);
         point[8] = Behavior_ActorWord(c.m);
         point[9] = 2;
         EXPECT_EQ(Behavior_PushDriveThenMove54(c.x, point, 1, 9), 1);
       },
       {{4, 'f', 1.0}, {6, 'f', 3.0}, {20, 'f', 4.0}, {22, 'f', 6.0}, {36, 'i', 2}, {40, 'a', 2}, {56, 'i', 1},
        {60, 'i', 1}, {61, 'f', kMax}, {62, 'f', kMax}, {63, 'n', 0.0}, {64, 'i', 9}},
       -1, [](CTX& c) { c.m->behavior_stack->flags &= ~(1u << 6); },
       [](CTX& c) { EXPECT_TRUE(c.m->behavior_stack->flags & (1u << 6)); }},
      {"StopThenMove54", ON_OFFENCE, &Behavior_StopThenMove54, P::BEHAVIOR_PRESENCE_NONE,
       [](CTX& c) {
         const uint32_t words[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
         EXPECT_EQ(Behavior_PushStopThenMove54(c.x, 5, c.p, words), 1);
       },
       {{0, 'f', 100.0}, {4, 'i', 1}, {12, 'i', 9}, {13, 'i', 5}, {14, 'f', -1.0}, {15, 'f', -1.0}}},
      {"PlayOption", ON_OFFENCE, &Behavior_PlayOption, P::BEHAVIOR_PRESENCE_NONE,
       L(EXPECT_EQ(Behavior_PushPlayOption(c.x, 6, c.option), 1)),
       {{0, 'f', -14.0}, {2, 'f', 45.0}, {3, 'f', 1.0}, {4, 'f', 0.0}, {7, 'f', 0.0}, {8, 'f', 21.0}, {10, 'f', 22.0},
        {13, 'i', 3}, {21, 'i', 6}, {22, 'i', 0}, {23, 'i', 0}, {24, 'i', 31}, {25, 'i', 5}, {26, 'i', 35},
        {27, 'i', 0}, {28, 'i', 33}, {29, 'i', 34}, {30, 'i', 0}, {32, 'i', 0}}},
      {"ClockEnd", ON_OFFENCE, &Behavior_ClockEnd, P::BEHAVIOR_PRESENCE_NONE, L(Behavior_PushClockEnd(c.x, 8)),
       {{0, 'i', 0}, {3, 'i', 0}, {6, 'i', 8}, {7, 'i', 0}}},
      {"RatingDrive", ON_OFFENCE, &Behavior_RatingDrive, P::BEHAVIOR_PRESENCE_NONE, L(Behavior_PushRatingDrive(c.x)),
       {{0, 'i', 0}, {1, 'r', 365.76, 731.52}, {2, 'i', 0}}, 1,
       [](CTX& c) { Player_GetActorGameState(c.x)->rating_cache[32] = 99; }},
      {"SteerNoFlag", ON_OFFENCE, &Behavior_SteerNoFlag, kCustomPresence,
       L(Behavior_PushSteerNoFlag(c.x, 4, c.p, 1.0f)),
       {{0, 'f', 100.0}, {4, 'i', 0}, {5, 'i', 4}, {6, 'f', 1.0}, {7, 'r', 2.0, 2.5}, {8, 'i', 0}, {9, 'i', 0}}, 1},
      {"HolderRoutine", ON_OFFENCE, &Behavior_HolderRoutine, P::BEHAVIOR_PRESENCE_UNLESS_PRESENT,
       L(Behavior_PushHolderRoutine(c.x, c.p)),
       {{0, 'f', 100.0}, {4, 'i', 0}, {9, 'i', 0}, {11, 'i', 0}, {10, 'r', kNow + 1.0, kNow + 1.5}}, 1},
      {"BallHandlerAttack", ON_OFFENCE, &Behavior_BallHandlerAttack, P::BEHAVIOR_PRESENCE_NONE,
       L(Behavior_PushBallHandlerAttack(c.x)), {{0, 'i', 0}, {4, 'i', 0}}},
      {"TurnOffBasketAngle", ON_OFFENCE, &Behavior_TurnOffBasketAngle, P::BEHAVIOR_PRESENCE_NONE,
       L(Behavior_PushTurnOffBasketAngle(c.x)), {{1, 'i', 0}}, 2, nullptr,
       [](CTX& c) {
         const int32_t w0 = Behavior_GetWord(Behavior_FindEntry(c.x, &Behavior_TurnOffBasketAngle)->params, 0);
         const int32_t off = static_cast<int16_t>(static_cast<uint16_t>(w0 - Behavior_GetAngleToOwnBasket(c.x)));
         const int32_t mag = off < 0 ? -off : off;
         EXPECT_GE(mag, Util_DegreesToAngle16(80.0f));
         EXPECT_LE(mag, Util_DegreesToAngle16(90.0f));
       }},
      {"ClockCurveApproach", ON_OFFENCE, &Behavior_ClockCurveApproach, P::BEHAVIOR_PRESENCE_NONE,
       L(Behavior_PushClockCurveApproach(c.x, 2)),
       {{0, 'f', -200.0}, {1, 'f', 0.0}, {2, 'f', 300.0}, {4, 'i', 2}, {5, 'R', 0, 2}, {8, 'i', 0}, {11, 'i', 0},
        {14, 'i', 0}, {15, 'i', 0}},
       -1, nullptr,
       [](CTX& c) {
         // The drill option's one weighted draw; with an option the shot
         // distance of the end-of-clock decisions (at most 640.08) and the
         // approach distance, without one neither.
         const BEHAVIOR_ENTRY* e = Behavior_FindEntry(c.x, &Behavior_ClockCurveApproach);
         const bool option = Behavior_GetWord(e->params, 5) != 0;
         const float shot = Behavior_GetWordFloat(e->params, 6);
         if (option) {
           EXPECT_GT(shot, 0.0f);
           EXPECT_LE(shot, 640.08f);
         } else {
           EXPECT_EQ(shot, 0.0f);
         }
         EXPECT_FLOAT_EQ(Behavior_GetWordFloat(e->params, 7), option ? 457.2f : 0.0f);
       }},
      {"HandlerBackOff", ON_OFFENCE, &Behavior_HandlerBackOff, P::BEHAVIOR_PRESENCE_NONE,
       L(Behavior_PushHandlerBackOff(c.x)), {{8, 'i', 0}}, 0, nullptr,
       [](CTX& c) {
         EXPECT_EQ(c.x->controller->stick_angle, (Behavior_GetAngleToOwnBasket(c.x) + 0x8000) & 0xFFFF);
         EXPECT_EQ(c.x->controller->stick_magnitude, 0.5f);
       }},
      {"MeetPredictedBall", ON_OFFENCE, &Behavior_MeetPredictedBall, P::BEHAVIOR_PRESENCE_REFRESH,
       L(Behavior_PushMeetPredictedBall(c.x)),
       {{0, 'f', -200.0}, {1, 'f', 0.0}, {2, 'f', -701.04}, {3, 'f', 1.0}, {4, 'i', 0}}},
      {"MoveByNearestMateRating", ON_OFFENCE, &Behavior_MoveByNearestMateRating, P::BEHAVIOR_PRESENCE_UNLESS_PRESENT,
       L(Behavior_PushMoveByNearestMateRating(c.x)), {}},
      {"WaitForBallHandler", ON_OFFENCE, &Behavior_WaitForBallHandler, P::BEHAVIOR_PRESENCE_REFRESH,
       L(Behavior_PushWaitForBallHandler(c.x, 2)), {{19, 'i', 2}, {18, 'i', 0}, {20, 'f', kNow + 4.0f}, {24, 'i', 0}}, 1},
      {"SteerNearBasket", ON_OFFENCE, &Behavior_SteerNearBasket, P::BEHAVIOR_PRESENCE_UNLESS_PRESENT,
       L(Behavior_PushSteerNearBasket(c.x, 3)), {{19, 'i', 3}, {18, 'i', 0}, {3, 'f', 1.0}}, 1},
      {"SteerBySlotSpot", ON_OFFENCE, &Behavior_SteerBySlotSpot, P::BEHAVIOR_PRESENCE_UNLESS_PRESENT,
       L(Behavior_PushSteerBySlotSpot(c.x, 1)), {{19, 'i', 1}, {18, 'i', 0}, {15, 'f', 1.0}}, 1},
      {"SteerToGivenSpot", ON_OFFENCE, &Behavior_SteerToGivenSpot, P::BEHAVIOR_PRESENCE_NONE,
       L(Behavior_PushSteerToGivenSpot(c.x, c.p, 3)), {{0, 'f', 100.0}, {4, 'i', 1}, {5, 'i', 3}}},
      {"LaneApproachPopSelf", ON_OFFENCE, &Behavior_LaneApproachPopSelf, P::BEHAVIOR_PRESENCE_NONE,
       L(Behavior_PushLaneApproachPopSelf(c.x, c.t, 4)),
       {{0, 'a', 1}, {1, 'i', 0}, {2, 'i', 0}, {3, 'i', 4}, {4, 'f', -200.0}, {6, 'f', 300.0}}, 0, nullptr,
       [](CTX& c) {
         EXPECT_EQ(TeamAI_GetSlotRecord(c.x)->state, 4);
         EXPECT_EQ(TeamAI_GetLastOffenceActionTime(0), kMax);
       }},
      {"MultiStepPinnedPush", ON_OFFENCE, &Behavior_MultiStepPinnedPush, P::BEHAVIOR_PRESENCE_NONE,
       L(Behavior_PushMultiStepPinnedPush(c.x, c.p, 3, 0.5f)),
       {{0, 'f', 100.0}, {4, 'f', 0.5}, {5, 'n', 0.0}, {6, 'f', kMax}, {7, 'i', 3}, {8, 'i', 0}, {9, 'i', 1}}, 0,
       nullptr, [](CTX& c) { EXPECT_EQ(TeamAI_GetSlotRecord(c.x)->state, 6); }},
      {"MatchupDrive", ON_OFFENCE, &Behavior_MatchupDrive, P::BEHAVIOR_PRESENCE_NONE,
       L(Behavior_PushMatchupDrive(c.x, c.t, 2)),
       {{0, 'a', 1}, {1, 'n', 0.0}, {2, 'i', 0}, {7, 'i', 0}, {8, 'i', 2}, {16, 'f', -200.0}, {28, 'i', 1}}, -1},
      {"ShotAttempt", ON_OFFENCE, &Behavior_ShotAttempt, P::BEHAVIOR_PRESENCE_NONE, L(Behavior_PushShotAttempt(c.x)),
       {{0, 'f', -200.0}, {12, 'i', 1}, {16, 'i', 0}, {23, 'i', 0}, {24, 'n', 0.0}, {25, 'i', 0}, {27, 'i', 0}}, -1},
      {"ShotFollowUp", ON_OFFENCE, &Behavior_ShotFollowUp, P::BEHAVIOR_PRESENCE_NONE,
       L(EXPECT_EQ(Behavior_PushShotFollowUp(c.x), 1)), {{0, 'i', 0}, {8, 'i', 0}, {9, 'i', 0}}},
      {"SituationSpot", ON_OFFENCE, &Behavior_SituationSpot, P::BEHAVIOR_PRESENCE_UNLESS_PRESENT,
       L(Behavior_PushSituationSpot(c.x, c.p)), {{0, 'f', 100.0}, {4, 'i', 0}, {5, 'i', -1}}, 0, nullptr,
       [](CTX& c) {
         EXPECT_TRUE(Behavior_IsTopRow(c.x, &Behavior_SteerWithin6096));
         EXPECT_TRUE(c.x->controller->assist_flags & (1u << 6));
       }},
      {"SteerWithin6096", ON_OFFENCE, &Behavior_SteerWithin6096, P::BEHAVIOR_PRESENCE_NONE,
       L(Behavior_PushSteerWithin6096(c.x, c.p)), {{0, 'f', 100.0}, {2, 'f', 200.0}, {9, 'i', 1}}, 0, nullptr,
       [](CTX& c) { EXPECT_TRUE(c.x->controller->assist_flags & (1u << 1)); }},
      {"SetScreen", ON_OFFENCE, &Behavior_UseScreen, P::BEHAVIOR_PRESENCE_NONE,
       L(EXPECT_EQ(Behavior_PushSetScreen(c.x, c.screens, 2), 1)), {{12, 'R', 40, 41}, {13, 'i', 0}, {14, 'R', 0, 1}},
       1},
      {"InboundChase", ON_OFFENCE, &Behavior_InboundChase, P::BEHAVIOR_PRESENCE_UNLESS_PRESENT,
       L(Behavior_PushInboundChase(c.x)), {}},
      {"WalkToSetSpot", ON_OFFENCE, &Behavior_WalkToSetSpot, P::BEHAVIOR_PRESENCE_CLEAR_FIRST,
       L(Behavior_PushWalkToSetSpot(c.x, 1.5f)),
       {{4, 'i', 0}, {7, 'i', 0}, {9, 'i', 1}, {10, 'i', 0}, {11, 'i', 1}, {13, 'n', 1.5}}, 0, nullptr,
       [](CTX& c) { EXPECT_TRUE(c.x->controller->assist_flags & (1u << 4)); }},
      // ------------------------------------------------ game types, drills, scenes
      {"ApproachPoint", ON_OFFENCE, &Behavior_ApproachPoint, kCustomPresence,
       L(Behavior_PushApproachPoint(c.x, 1, 5)),
       {{4, 'f', -701.04}, {6, 'f', 182.88}, {7, 'f', 1.0}, {13, 'i', 0}, {0, 'i', 5}}, 0, nullptr,
       [](CTX& c) {
         EXPECT_FLOAT_EQ(c.x->physics->position[0], -701.04f);
         EXPECT_FLOAT_EQ(c.x->physics->position[2], 182.88f);
         EXPECT_TRUE(c.x->controller->assist_flags & (1u << 18));
       }},
      {"TurnAndStartPlay", ON_OFFENCE, &Behavior_TurnAndStartPlay, P::BEHAVIOR_PRESENCE_CLEAR_FIRST,
       L(Behavior_PushTurnAndStartPlay(c.x, 3)),
       {{0, 'i', 3}, {1, 'i', 0}, {12, 'i', 0}, {15, 'i', 0}, {4, 'f', -200.0}, {10, 'f', 300.0}, {14, 'f', 0.0}}, 0,
       nullptr, [](CTX& c) { EXPECT_EQ(c.x->controller->requested_move, 0); }},
      {"StartPlayTransition", ON_OFFENCE, &Behavior_StartPlayTransition, P::BEHAVIOR_PRESENCE_CLEAR_FIRST,
       L(Behavior_PushStartPlayTransition(c.x, 3)), {{0, 'i', 3}}, 0,
       [](CTX& c) { c.x->controller->assist_flags = 0x44u; },
       [](CTX& c) {
         EXPECT_EQ(c.x->controller->assist_flags, 0u);
         EXPECT_FLOAT_EQ(c.x->physics->position[2], 457.2f);
       }},
      {"PlayGameTypeAnim", ON_OFFENCE, &Behavior_PlayGameTypeAnim, P::BEHAVIOR_PRESENCE_CLEAR_FIRST,
       L(Behavior_PushPlayGameTypeAnim(c.x, 2, 4)), {{9, 'i', 2}, {8, 'i', 4}, {15, 'f', 0.0}}},
      {"LineSetup", ON_OFFENCE, &Behavior_LineSetup, P::BEHAVIOR_PRESENCE_NONE, L(Behavior_PushLineSetup(c.x)),
       {{0, 'f', 300.0}, {2, 'f', 1500.0}, {4, 'i', 0x8000}, {5, 'f', kMax}, {6, 'f', kMax}, {7, 'i', 0}, {8, 'i', 0},
        {9, 'i', 1}, {10, 'i', 0}},
       0,
       [](CTX&) {
         const float spot[4] = {300.0f, 0.0f, 1500.0f, 1.0f};
         std::memcpy(Rules_GetState()->inbound_spot, spot, sizeof spot);
       }},
      {"WalkAndRaiseEvent", ON_OFFENCE, &Behavior_WalkAndRaiseEvent, P::BEHAVIOR_PRESENCE_NONE,
       L(Behavior_PushWalkAndRaiseEvent(c.x)),
       {{0, 'f', 0.0}, {2, 'f', 426.72}, {3, 'f', 1.0}, {4, 'i', 0}, {5, 'f', kMax}, {6, 'f', kMax}, {7, 'i', 0},
        {8, 'i', 0}, {10, 'i', 0}}},
      {"TeammateConePass", ON_OFFENCE, &Behavior_TeammateConePass, P::BEHAVIOR_PRESENCE_UNLESS_PRESENT,
       L(Behavior_PushTeammateConePass(c.x, 3)),
       {{0, 'f', 1.0}, {1, 'i', 0}, {2, 'f', 1.0}, {3, 'i', 0}, {4, 'i', 0}, {5, 'i', 3}, {6, 'i', 1}}},
      {"StayNearAssignment", ON_OFFENCE, &Behavior_StayNearAssignment, P::BEHAVIOR_PRESENCE_UNLESS_PRESENT,
       L(Behavior_PushStayNearAssignment(c.x)), {}},
      {"TimedMove121", ON_OFFENCE, &Behavior_TimedMove121, P::BEHAVIOR_PRESENCE_CLEAR_FIRST,
       L(Behavior_PushTimedMove121(c.x)), {{13, 'f', -1.0}}, 0,
       [](CTX& c) { c.x->body = &body_; body_.flags = BEHAVIOR_BODY_AI_BIT6; },
       [](CTX& c) {
         EXPECT_TRUE(c.x->controller->assist_flags & 1u);
         EXPECT_EQ(body_.flags & BEHAVIOR_BODY_AI_BIT6, 0u);
         c.x->body = nullptr;
       }},
      {"CrewStep", ON_OFFENCE, &Behavior_CrewIdle, P::BEHAVIOR_PRESENCE_NONE, L(Behavior_PushCrewStep(c.x)),
       {{1, 'i', 1}}},
      {"MoveToPointThenAct", ON_OFFENCE, &Behavior_MoveToPointThenAct, P::BEHAVIOR_PRESENCE_NONE,
       L(Behavior_PushMoveToPointThenAct(c.x, c.p, 0.8f, 1, 2, 3)),
       {{0, 'f', 100.0}, {7, 'f', 0.8}, {12, 'i', 1}, {13, 'i', 2}, {15, 'i', 3}, {16, 'i', 0}, {18, 'i', 1}}},
      {"NearestMateCut", ON_OFFENCE, &Behavior_NearestMateCut, P::BEHAVIOR_PRESENCE_UNLESS_PRESENT,
       L(EXPECT_EQ(Behavior_PushNearestMateCut(c.x), 1)), {{1, 'i', 0}, {2, 'i', 0}, {3, 'n', 3.0}}, 0, nullptr,
       [](CTX& c) {
         const BEHAVIOR_ENTRY* e = Behavior_FindEntry(c.x, &Behavior_NearestMateCut);
         EXPECT_EQ(static_cast<uint32_t>(Behavior_GetWord(e->params, 0)), Behavior_ActorWord(Slot(Home(), 1)));
       }},
      {"NearestMateHold", ON_OFFENCE, &Behavior_NearestMateHold, P::BEHAVIOR_PRESENCE_UNLESS_PRESENT,
       L(EXPECT_EQ(Behavior_PushNearestMateHold(c.x), 1)), {}},
      {"DrillHold", ON_OFFENCE, &Behavior_DrillHold, P::BEHAVIOR_PRESENCE_UNLESS_PRESENT, L(Behavior_PushDrillHold(c.x)), {}},
      {"DrillStepToPoint", ON_OFFENCE, &Behavior_DrillStepToPoint, P::BEHAVIOR_PRESENCE_UNLESS_PRESENT,
       L(Behavior_PushDrillStepToPoint(c.x, c.p)), {{0, 'f', 100.0}, {4, 'n', 1.0}}},
      {"DrillRecordMove", ON_OFFENCE, &Behavior_DrillRecordMove, P::BEHAVIOR_PRESENCE_UNLESS_PRESENT,
       L(Behavior_PushDrillRecordMove(c.x)), {}},
      {"DrillTimedMoveTo", ON_OFFENCE, &Behavior_DrillTimedMoveTo, P::BEHAVIOR_PRESENCE_NONE,
       L(Behavior_PushDrillTimedMoveTo(c.x, c.p, 1, 2, 3, 0.5f)),
       {{0, 'f', 100.0}, {4, 'f', -200.0}, {6, 'f', 300.0}, {8, 'i', 1}, {9, 'i', 2}, {10, 'i', 3}, {11, 'f', 0.5},
        {12, 'n', 0.5}, {13, 'n', 0.0}}},
      {"DrillRoutine", ON_OFFENCE, &Behavior_DrillRoutine, P::BEHAVIOR_PRESENCE_UNLESS_PRESENT,
       L(Behavior_PushDrillRoutine(c.x)), {{0, 'f', -kMax}, {1, 'f', -kMax}, {2, 'i', 0}}},
      {"DrillLeadIn", ON_OFFENCE, &Behavior_DrillLeadIn, P::BEHAVIOR_PRESENCE_UNLESS_PRESENT,
       L(Behavior_PushDrillLeadIn(c.x)), {}},
      {"DrillSpotCheck", ON_OFFENCE, &Behavior_DrillSpotCheck, P::BEHAVIOR_PRESENCE_UNLESS_PRESENT,
       L(Behavior_PushDrillSpotCheck(c.x)), {}},
      {"DrillDefend", ON_OFFENCE, &Behavior_DrillDefend, P::BEHAVIOR_PRESENCE_UNLESS_PRESENT,
       L(Behavior_PushDrillDefend(c.x)), {{0, 'f', kMax}, {1, 'i', 1}}},
      {"DrillDefendQuiet", ON_OFFENCE, &Behavior_DrillDefend, P::BEHAVIOR_PRESENCE_UNLESS_PRESENT,
       L(Behavior_PushDrillDefendQuiet(c.x)), {{0, 'f', kMax}, {1, 'i', 0}}},
      {"DrillDefendOpponent", ON_OFFENCE, &Behavior_DrillDefendOpponent, P::BEHAVIOR_PRESENCE_UNLESS_PRESENT,
       L(Behavior_PushDrillDefendOpponent(c.x)), {{0, 'f', kMax}}},
      {"DrillMixedStart", ON_OFFENCE, &Behavior_DrillMixedStart, P::BEHAVIOR_PRESENCE_UNLESS_PRESENT,
       L(Behavior_PushDrillMixedStart(c.x)), {{0, 'i', 0}}, 0, nullptr,
       [](CTX& c) {
         // The two pushes land on top of it, the chase last.
         EXPECT_TRUE(Behavior_IsTopRow(c.x, &Behavior_LooseBallChase));
         EXPECT_EQ(Behavior_GetWord(Behavior_GetTop(c.x)->params, 0), 1);
         EXPECT_EQ(c.x->behavior_stack->entries[1].row, &Behavior_HandlerOptions);
       }},
      {"DrillAttackAfter", ON_OFFENCE, &Behavior_DrillAttackAfter, P::BEHAVIOR_PRESENCE_UNLESS_PRESENT,
       L(Behavior_PushDrillAttackAfter(c.x, 2.0f)), {{0, 'n', 2.0}}},
      {"DrillDefendB", ON_OFFENCE, &Behavior_DrillDefendB, P::BEHAVIOR_PRESENCE_UNLESS_PRESENT,
       L(Behavior_PushDrillDefendB(c.x)), {{0, 'f', kMax}}},
      {"DrillTimedValue", ON_OFFENCE, &Behavior_DrillTimedValue, P::BEHAVIOR_PRESENCE_UNLESS_PRESENT,
       L(Behavior_PushDrillTimedValue(c.x, 4, 0.7f)), {{0, 'i', 4}, {1, 'f', 0.7}, {2, 'r', kNow + 0.1, kNow + 1.0}}, 1},
      {"DrillDefendC", ON_OFFENCE, &Behavior_DrillDefendC, P::BEHAVIOR_PRESENCE_UNLESS_PRESENT,
       L(Behavior_PushDrillDefendC(c.x)), {}},
      {"DrillDelayedLane", ON_OFFENCE, &Behavior_DrillDelayedLane, P::BEHAVIOR_PRESENCE_UNLESS_PRESENT,
       L(Behavior_PushDrillDelayedLane(c.x)), {{0, 'n', 0.2}}},
      {"DrillConePass", ON_OFFENCE, &Behavior_DrillConePass, P::BEHAVIOR_PRESENCE_UNLESS_PRESENT,
       L(Behavior_PushDrillConePass(c.x, 5)), {{0, 'i', 5}, {1, 'n', 1.5}, {2, 'n', 3.5}}},
      {"DrillChaseOrRun", ON_OFFENCE, &Behavior_DrillChaseOrRun, P::BEHAVIOR_PRESENCE_UNLESS_PRESENT,
       L(Behavior_PushDrillChaseOrRun(c.x)), {}},
      {"DrillGroupA", ON_OFFENCE, &Behavior_DrillGroupA, P::BEHAVIOR_PRESENCE_UNLESS_PRESENT,
       L(Behavior_PushDrillGroupA(c.x)), {}},
      {"DrillGroupB", ON_OFFENCE, &Behavior_DrillGroupB, P::BEHAVIOR_PRESENCE_UNLESS_PRESENT,
       L(Behavior_PushDrillGroupB(c.x)), {}},
      {"DrillGroupC", ON_OFFENCE, &Behavior_DrillGroupC, P::BEHAVIOR_PRESENCE_UNLESS_PRESENT,
       L(Behavior_PushDrillGroupC(c.x)), {}},
      {"RunMove114Chase", ON_OFFENCE, &Behavior_RunMove114Chase, P::BEHAVIOR_PRESENCE_REFRESH,
       L(Behavior_PushRunMove114Chase(c.x)), {{0, 'r', 91.44, 426.72}, {1, 'i', 0}, {2, 'i', 0}}, 1, nullptr,
       [](CTX& c) {
         EXPECT_TRUE(c.x->controller->buttons & (1u << 4));
         EXPECT_EQ(c.x->behavior_stack->saved_control->buttons, c.x->controller->buttons);
       }},
      {"DrillSequence", ON_OFFENCE, &Behavior_DrillSequence, P::BEHAVIOR_PRESENCE_UNLESS_PRESENT,
       L(Behavior_PushDrillSequence(c.x)), {}},
      {"GameTypeRoamA", ON_OFFENCE, &Behavior_GameTypeRoamA, P::BEHAVIOR_PRESENCE_UNLESS_PRESENT,
       L(Behavior_PushGameTypeRoamA(c.x)),
       {{0, 'f', -200.0}, {4, 'f', -200.0}, {6, 'f', 300.0}, {8, 'r', kNow + 1.0, kNow + 2.5}}, 1},
      {"GameTypeRoamB", ON_OFFENCE, &Behavior_GameTypeRoamB, P::BEHAVIOR_PRESENCE_UNLESS_PRESENT,
       L(Behavior_PushGameTypeRoamB(c.x)), {{2, 'f', 300.0}, {4, 'f', -200.0}, {8, 'i', 0}}},
      {"GameTypeGuard", ON_OFFENCE, &Behavior_GameTypeGuard, P::BEHAVIOR_PRESENCE_UNLESS_PRESENT,
       L(Behavior_PushGameTypeGuard(c.x, 3, 7)),
       {{8, 'r', kNow + 1.0, kNow + 2.5}, {9, 'n', 10.0}, {12, 'i', 1}, {13, 'i', 7}}, 1},
      {"GameTypeWaitPush", ON_OFFENCE, &Behavior_GameTypeWaitPush, P::BEHAVIOR_PRESENCE_UNLESS_PRESENT,
       L(Behavior_PushGameTypeWaitPush(c.x)), {{8, 'r', kNow + 1.0, kNow + 2.5}}, 1},
      {"GameTypeDefend", ON_OFFENCE, &Behavior_GameTypeDefend, P::BEHAVIOR_PRESENCE_UNLESS_PRESENT,
       L(Behavior_PushGameTypeDefend(c.x)), {}},
      {"TimedHolderMove17", ON_OFFENCE, &Behavior_TimedHolderMove17, P::BEHAVIOR_PRESENCE_UNLESS_PRESENT,
       L(Behavior_PushTimedHolderMove17(c.x)), {{8, 'r', kNow + 1.0, kNow + 2.5}}, 1},
      {"GameTypeChase", ON_OFFENCE, &Behavior_GameTypeChase, P::BEHAVIOR_PRESENCE_UNLESS_PRESENT,
       L(Behavior_PushGameTypeChase(c.x)), {{8, 'r', kNow + 1.0, kNow + 2.5}}, 1},
      {"GameTypeSteerTo", ON_OFFENCE, &Behavior_GameTypeSteerTo, P::BEHAVIOR_PRESENCE_CLEAR_FIRST,
       L(Behavior_PushGameTypeSteerTo(c.x, c.p)), {{4, 'f', 100.0}, {6, 'f', 200.0}}, 0, nullptr,
       [](CTX& c) { EXPECT_TRUE(c.x->controller->assist_flags & (1u << 11)); }},
      {"ChaseBall2", ON_OFFENCE, &Behavior_ChaseBall2, P::BEHAVIOR_PRESENCE_NONE,
       L(Behavior_PushChaseBall2(c.x, c.m, 3, 4)), {{0, 'i', 3}, {1, 'a', 2}, {2, 'i', 0x55}, {3, 'i', 4}}, 0,
       [](CTX& c) {
         c.x->controller->move_locks = 0x55u;
         c.x->slot_claim = 0x80000001u;
       },
       [](CTX& c) {
         EXPECT_EQ(c.x->slot_claim, 0x80000008u);
         EXPECT_TRUE(c.x->controller->assist_flags & (1u << 3));
       }},
      {"GameTypeMark", ON_OFFENCE, &Behavior_GameTypeMark, P::BEHAVIOR_PRESENCE_NONE,
       L(Behavior_PushGameTypeMark(c.x, 6)), {{0, 'f', -200.0}, {10, 'i', 6}, {11, 'f', kMax}}},
      {"WalkOffAt0635", ON_OFFENCE, &Behavior_WalkOffAt0635, P::BEHAVIOR_PRESENCE_NONE,
       L(Behavior_PushWalkOffAt0635(c.x)), {}, 0, nullptr,
       [](CTX& c) {
         EXPECT_TRUE(c.x->controller->assist_flags & (1u << 11));
         EXPECT_TRUE(c.x->anim_state->flag_word1 & (1u << 21));
       }},
      {"RatingApproach", ON_OFFENCE, &Behavior_RatingApproach, P::BEHAVIOR_PRESENCE_REFRESH,
       L(Behavior_PushRatingApproach(c.x, 2, 5, 6)), {{0, 'i', 2}, {1, 'i', 5}, {2, 'i', 6}}, 0,
       [](CTX& c) { c.x->slot_claim = 0; }, [](CTX& c) { EXPECT_EQ(c.x->slot_claim, 4u); }},
      {"GameTypeAttackMid", ON_OFFENCE, &Behavior_GameTypeAttackMid, P::BEHAVIOR_PRESENCE_UNLESS_PRESENT,
       L(Behavior_PushGameTypeAttackMid(c.x)), {{8, 'i', 0}}, 0, nullptr,
       [](CTX& c) {
         // The post-up set toward the midpoint lands above it.
         EXPECT_TRUE(Behavior_IsTopRow(c.x, &Behavior_PlayOptionPositioning));
         EXPECT_EQ(c.x->behavior_stack->count, 5);
       }},
      {"ApproachThenStep", ON_OFFENCE, &Behavior_ApproachThenStep, P::BEHAVIOR_PRESENCE_NONE,
       L(Behavior_PushApproachThenStep(c.x, c.p, 0x1000, 30.48f, 0.0f)),
       {{0, 'f', 100.0}, {4, 'i', 0x1000}, {5, 'f', 30.48}, {6, 'f', 182.88}, {7, 'i', 0}}},
      {"IdleSetStackBit0", ON_OFFENCE, &Behavior_IdleSetStackBit0, P::BEHAVIOR_PRESENCE_UNLESS_PRESENT,
       L(Behavior_PushIdleSetStackBit0(c.x)), {}},
      {"IdleClearStackBit0", ON_DEFENCE, &Behavior_IdleClearStackBit0, P::BEHAVIOR_PRESENCE_UNLESS_PRESENT,
       L(EXPECT_EQ(Behavior_PushIdleClearStackBit0(c.x), 1)), {}},
      // ------------------------------------------------ play situations (tables A and B)
      {"WhistleReaction", REFEREE, &Behavior_WhistleReaction, P::BEHAVIOR_PRESENCE_NONE,
       L(Behavior_PushWhistleReaction(c.x, 4)), {{0, 'f', 0.0}, {2, 'f', 0.0}, {4, 'i', 4}, {6, 'i', 0}, {7, 'n', 0.0}}},
      {"WhistleReactionEx", REFEREE, &Behavior_WhistleReaction, P::BEHAVIOR_PRESENCE_NONE,
       L(Behavior_PushWhistleReactionEx(c.x, 4, 9)), {{4, 'i', 4}, {5, 'i', 9}, {6, 'i', 1}, {7, 'n', 0.0}}, 0,
       [](CTX&) { Rules_GetState()->restart_count_left = 2; }},
      {"StandStillUntil", ON_OFFENCE, &Behavior_StandStillUntil, P::BEHAVIOR_PRESENCE_UNLESS_TOP,
       L(Behavior_PushStandStillUntil(c.x, 1.0f)), {{3, 'n', 1.0}}},
      {"HolderRimAction", ON_OFFENCE, &Behavior_HolderRimAction, P::BEHAVIOR_PRESENCE_UNLESS_PRESENT,
       L(Behavior_PushHolderRimAction(c.x)), {}},
      {"WalkToInboundSpot", ON_OFFENCE, &Behavior_WalkToPoint4572, P::BEHAVIOR_PRESENCE_UNLESS_PRESENT,
       L(Behavior_PushWalkToInboundSpot(c.x)), {{0, 'f', 0.0}, {2, 'f', 853.44}, {3, 'f', 1.0}, {4, 'i', 0}, {5, 'i', 0}}},
      {"DelayedSteer", ON_OFFENCE, &Behavior_DelayedSteer, P::BEHAVIOR_PRESENCE_UNLESS_PRESENT,
       L(Behavior_PushDelayedSteer(c.x, c.p, 3)), {{0, 'f', 100.0}, {4, 'i', 3}, {5, 'i', 0}, {8, 'i', 0}}, 0,
       [](CTX& c) { c.x->anim_state->flag_word1 = 0xFFFFu; },
       [](CTX& c) { EXPECT_EQ(c.x->anim_state->flag_word1, 0xE3FFu); }},
      {"AssignmentPositioning", ON_OFFENCE, &Behavior_AssignmentPositioning, P::BEHAVIOR_PRESENCE_UNLESS_PRESENT,
       L(Behavior_PushAssignmentPositioning(c.x, 5, c.p, 3)), {{0, 'f', 100.0}, {4, 'i', 3}, {7, 'i', 1}, {8, 'i', 1}},
       0, nullptr, [](CTX& c) { EXPECT_EQ(Behavior_GetInboundRoleActor(5), c.x); }},
      {"PassToNearestReferee", ON_OFFENCE, &Behavior_PassToReceiver, P::BEHAVIOR_PRESENCE_UNLESS_TOP,
       L(Behavior_PushPassToNearestReferee(c.x)), {{0, 'a', 3}, {1, 'b', 0}, {2, 'i', 0}, {6, 'i', 0}}, 0,
       [](CTX& c) { match_fixture::MATCH_TEST::Place(c.r, -250.0f, 300.0f); }},
      {"SupportTeamHolder", ON_OFFENCE, &Behavior_SupportTeamHolder, P::BEHAVIOR_PRESENCE_UNLESS_PRESENT,
       L(Behavior_PushSupportTeamHolder(c.x)), {{4, 'f', 1.0}, {5, 'i', 0}, {9, 'i', 0}, {3, 'f', 1.0}}},
      {"StepToFrontcourt", ON_OFFENCE, &Behavior_StepToFrontcourt, P::BEHAVIOR_PRESENCE_UNLESS_PRESENT,
       L(Behavior_PushStepToFrontcourt(c.x)), {}},
      {"DeadBallPairAnim", ON_OFFENCE, &Behavior_DeadBallPairAnim, P::BEHAVIOR_PRESENCE_CLEAR_FIRST,
       L(Behavior_PushDeadBallPairAnim(c.x, nullptr, 1, 2, 3)),
       {{0, 'i', static_cast<double>(static_cast<int32_t>(ANIM_CLIP_PASS_BOUNCE))},
        {1, 'i', static_cast<double>(static_cast<int32_t>(ANIM_CLIP_CATCH))}, {2, 'i', 0}, {23, 'i', 0}, {24, 'i', 1},
        {25, 'i', 2}, {26, 'i', 3}}},
      {"ReleaseAndWalk", ON_OFFENCE, &Behavior_ReleaseAndWalkB, P::BEHAVIOR_PRESENCE_NONE,
       L(Behavior_PushReleaseAndWalk(c.x)), {{0, 'i', 0}, {1, 'f', -1.0}}, 0, nullptr,
       [](CTX& c) { EXPECT_TRUE(c.x->controller->assist_flags & (1u << 5)); }},
      {"ContestPosition", REFEREE, &Behavior_ContestWithEvent, P::BEHAVIOR_PRESENCE_NONE,
       L(Behavior_PushContestPosition(c.x)), {{5, 'f', kMax}, {6, 'n', 30.0}, {7, 'i', 0}, {3, 'f', 1.0}}},
      {"WalkToStandAndSit", BENCH, &Behavior_WalkToStandAndSit, P::BEHAVIOR_PRESENCE_NONE,
       L(Behavior_PushWalkToStandAndSit(c.x, 1, c.p)),
       {{24, 'i', 0}, {27, 'i', 0}, {28, 'f', 2.0}, {36, 'f', 100.0}, {38, 'f', 200.0}, {40, 'i', 1}}, 0,
       [](CTX& c) {
         c.x->anim_state->seat_state = 1;
         match_fixture::MATCH_TEST::Place(c.x, 0.0f, -1200.0f);
       }},
      {"StickRamp", ON_OFFENCE, &Behavior_StickRamp, P::BEHAVIOR_PRESENCE_NONE, L(Behavior_PushStickRamp(c.x, 0.5f, 0.5f)),
       {{0, 'n', 0.0}, {1, 'n', 0.5}, {2, 'f', 0.6}, {3, 'f', 0.41}, {4, 'i', 0x1234}}, 1,
       [](CTX& c) {
         c.x->behavior_stack->saved_control->stick_magnitude = 0.6f;
         c.x->behavior_stack->saved_control->stick_angle = 0x1234;
       }},
      {"HoldBallCountdown", ON_OFFENCE, &Behavior_HoldBallCountdown, P::BEHAVIOR_PRESENCE_NONE,
       L(Behavior_PushHoldBallCountdown(c.x, 3)), {{5, 'f', 0.5}, {11, 'i', 0}, {14, 'i', 3}}},
      {"CarryAndRelease", ON_OFFENCE, &Behavior_CarryAndRelease, P::BEHAVIOR_PRESENCE_NONE,
       L(Behavior_PushCarryAndRelease(c.x, 2, c.p, 3, 0.7f, 4, 1, 5)),
       {{0, 'f', 100.0}, {4, 'i', 3}, {5, 'i', 0}, {6, 'f', 0.7}, {8, 'f', 0.7}, {9, 'f', -1.0}, {10, 'n', 0.0},
        {11, 'i', 1}, {12, 'i', 0}, {14, 'i', 2}, {15, 'i', 4}, {16, 'i', 5}},
       0, nullptr,
       [](CTX& c) {
         EXPECT_TRUE(Behavior_IsTopRow(c.x, &Behavior_HoldBallCountdown));
         EXPECT_EQ(Behavior_GetWord(Behavior_GetTop(c.x)->params, 14), 2);
       }},
      {"ReleaseTowardPoint", ON_OFFENCE, &Behavior_ReleaseTowardPoint, P::BEHAVIOR_PRESENCE_UNLESS_TOP,
       L(EXPECT_EQ(Behavior_PushReleaseTowardPoint(c.x), 1)), {{0, 'i', 0}, {1, 'i', 1}, {2, 'i', 0}}, 0, nullptr,
       [](CTX& c) {
         EXPECT_FLOAT_EQ(c.x->behavior_stack->event_time, kNow - 100.0f);
         EXPECT_FLOAT_EQ(c.x->behavior_stack->event_value, kNow - 100.0f);
       }},
      {"TimedMoveAway", ON_OFFENCE, &Behavior_TimedMoveAway, P::BEHAVIOR_PRESENCE_NONE,
       L(Behavior_PushTimedMoveAway(c.x, 2.0f)), {{5, 'n', 2.0}, {11, 'i', 0}, {14, 'i', 1}}},
      // The fixture's plain game is an exhibition: match class 1.
      {"JogNearTeammate", ON_OFFENCE, &Behavior_JogNearTeammate, P::BEHAVIOR_PRESENCE_NONE,
       L(Behavior_PushJogNearTeammate(c.x)), {{7, 'r', 0.635, 0.9}, {0, 'r', -655.0, 955.0}, {2, 'r', 195.0, 1005.0}},
       7},
  };
  for (const CASE& k : cases) Run(k);
}

// ------------------------------------------------------------ edge cases

TEST_F(LAUNCHERS_TEST, TheDefaultMarkLeavesADefensiveTopAloneAndClearsAnyOther) {
  CTX c = Context(ON_DEFENCE);
  Clear(c.x);
  Behavior_PushMarkOpponentCurve(c.x, c.t);
  ASSERT_TRUE(Behavior_IsTopRow(c.x, &BEHAVIOR_HELP_ON_BALL));
  EXPECT_EQ(Behavior_PushMarkOpponentMove115(c.x), 1);
  EXPECT_EQ(c.x->behavior_stack->count, 1);
  EXPECT_TRUE(Behavior_IsTopRow(c.x, &BEHAVIOR_HELP_ON_BALL));
  Behavior_Push(c.x, &kFiller);
  EXPECT_EQ(Behavior_PushMarkOpponentMove115(c.x), 1);
  EXPECT_EQ(c.x->behavior_stack->count, 1);
  EXPECT_TRUE(Behavior_IsTopRow(c.x, &BEHAVIOR_GUARD_MAN));
}

TEST_F(LAUNCHERS_TEST, LaunchersThatDeclineChangeNothing) {
  CTX c = Context(ON_OFFENCE);
  Clear(c.x);
  const RANDOM_GENERATOR before = Util_GetGameRandomGenerator();
  // The run-the-floor prediction is for the defence only.
  Behavior_SetReboundPhaseFlag(1);
  EXPECT_EQ(Behavior_PushRunMove114Predict(c.x), nullptr);
  EXPECT_EQ(Behavior_GetReboundPhaseFlag(), 1);
  // A timed move away of no delay, a turn without a ball, a stand-still for
  // a user, a follow outside live play.
  EXPECT_EQ(Behavior_PushTimedMoveAway(c.x, 0.0f), nullptr);
  EXPECT_EQ(Behavior_PushTurnToward(c.x, c.t, 1), 0);
  c.x->controller->user_slot = 0;
  EXPECT_EQ(Behavior_PushStandStillUntil(c.x, 1.0f), nullptr);
  c.x->controller->user_slot = -1;
  GameType_SetState(8);
  EXPECT_EQ(Behavior_PushFollowNearestMate(c.x), nullptr);
  GameType_SetState(10);
  // No scene table is selected, no online-wait clip is found, no screen
  // qualifies, no substitution pair names the actor.
  EXPECT_EQ(Behavior_PushTimedSceneMove(c.x, 0, 1.0f, 0), nullptr);
  EXPECT_EQ(Behavior_PushWaitOnlineInput(c.r), nullptr);
  EXPECT_EQ(c.r->behavior_stack->count, 0);
  EXPECT_EQ(Behavior_TryUseScreen(c.x), 0);
  EXPECT_EQ(Behavior_PushWalkInAndSit(c.x, c.p), 0);
  // An open-spot move while the actor is in category 20.
  static const ANIM_STATE_DESC kCategory20 = {0x14000000u};
  const ANIM_STATE_DESC* saved = c.x->anim_state->desc;
  c.x->anim_state->desc = &kCategory20;
  EXPECT_EQ(Behavior_PushOpenSpotMove54(c.x), nullptr);
  c.x->anim_state->desc = saved;
  EXPECT_EQ(c.x->behavior_stack->count, 0);
  EXPECT_EQ(DrawsSince(before), 0);
}

TEST_F(LAUNCHERS_TEST, HoldUntilStateAllowsAcrossTheHalfLineStartsTheCut) {
  CTX c = Context(ON_OFFENCE);
  Clear(c.x);
  const float far_side[4] = {100.0f, 0.0f, -200.0f, 1.0f};
  EXPECT_EQ(Behavior_PushHoldUntilStateAllows(c.x, far_side, 3, 4, 5), 1);
  EXPECT_EQ(Behavior_FindEntry(c.x, &Behavior_HoldUntilStateAllows), nullptr);
  const BEHAVIOR_ENTRY* e = Behavior_FindEntry(c.x, &Behavior_SteerMove54);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(Behavior_GetWord(e->params, 8), 4);
  EXPECT_EQ(Behavior_GetWord(e->params, 12), 5);
  EXPECT_EQ(Behavior_GetWord(e->params, 13), 1);
  EXPECT_EQ(Behavior_GetWord(e->params, 14), 0);
  EXPECT_FLOAT_EQ(Behavior_GetWordFloat(e->params, 2), -200.0f);
  // On the same side a present hold answers whether its point is the one asked.
  Clear(c.x);
  Ball_GetCurrentBall()->position[2] = 100.0f;
  EXPECT_EQ(Behavior_PushHoldUntilStateAllows(c.x, c.p, 3, 4, 5), 1);
  EXPECT_EQ(Behavior_PushHoldUntilStateAllows(c.x, c.p, 3, 4, 5), 1);
  const float other[4] = {120.0f, 0.0f, 200.0f, 1.0f};
  EXPECT_EQ(Behavior_PushHoldUntilStateAllows(c.x, other, 3, 4, 5), 0);
  EXPECT_EQ(c.x->behavior_stack->count, 1);
}

TEST_F(LAUNCHERS_TEST, PostUpSetPushesItsSequenceOnTopOfEachOther) {
  CTX c = Context(ON_OFFENCE);
  Clear(c.x);
  Behavior_PushPostUpSet(c.x, c.p);
  const BEHAVIOR_STACK* s = c.x->behavior_stack;
  ASSERT_EQ(s->count, 4);
  EXPECT_EQ(s->entries[0].row, &Behavior_ClockEnd);
  EXPECT_EQ(s->entries[1].row, &Behavior_PostUpHold);
  EXPECT_EQ(s->entries[2].row, &Behavior_LooseBallChase);
  EXPECT_EQ(s->entries[3].row, &Behavior_PlayOptionPositioning);
  // A chase already on the stack is not pushed again: three new entries above it.
  Clear(c.x);
  Behavior_PushLooseBallChase(c.x, 7);
  Behavior_PushPostUpSet(c.x, c.p);
  ASSERT_EQ(s->count, 4);
  EXPECT_EQ(s->entries[0].row, &Behavior_LooseBallChase);
  EXPECT_EQ(Behavior_GetWord(s->entries[0].params, 0), 7);
  EXPECT_EQ(s->entries[1].row, &Behavior_ClockEnd);
  EXPECT_EQ(s->entries[2].row, &Behavior_PostUpHold);
  EXPECT_EQ(s->entries[3].row, &Behavior_PlayOptionPositioning);
  // The set-play form has the handler's options in place of the hold and,
  // without a ball, the cut to the point on top.
  Clear(c.x);
  Behavior_PushPostUpSetAt(c.x, c.p);
  ASSERT_EQ(s->count, 5);
  EXPECT_EQ(s->entries[1].row, &Behavior_HandlerOptions);
  EXPECT_EQ(s->entries[4].row, &Behavior_SteerMove54);
  EXPECT_EQ(Behavior_GetWord(s->entries[4].params, 8), 1);
  EXPECT_EQ(Behavior_GetWord(s->entries[4].params, 13), 1);
}

TEST_F(LAUNCHERS_TEST, ADriveWithAKindTwoPointMarksItsActorEvenWhenThePushIsDropped) {
  CTX c = Context(ON_OFFENCE);
  Clear(c.x);
  for (int32_t i = 0; i < BEHAVIOR_STACK_ENTRIES; ++i) Behavior_Push(c.x, &kFiller);
  uint32_t points[2 * BEHAVIOR_DRIVE_POINT_WORDS] = {};
  points[8] = Behavior_ActorWord(c.m), points[9] = 2;
  points[BEHAVIOR_DRIVE_POINT_WORDS + 8] = Behavior_ActorWord(c.t), points[BEHAVIOR_DRIVE_POINT_WORDS + 9] = 1;
  c.m->behavior_stack->flags = 0, c.t->behavior_stack->flags = 0;
  Behavior_PushDriveThenMove54(c.x, points, 2, 0);
  EXPECT_EQ(c.x->behavior_stack->count, BEHAVIOR_STACK_ENTRIES);
  EXPECT_EQ(Behavior_FindEntry(c.x, &Behavior_DriveThenMove54), nullptr);
  EXPECT_TRUE(c.m->behavior_stack->flags & (1u << 6));
  EXPECT_FALSE(c.t->behavior_stack->flags & (1u << 6));
  Clear(c.x);
}

TEST_F(LAUNCHERS_TEST, DeadBallLaunchersAfterADroppedPushWriteNothingMore) {
  CTX c = Context(ON_OFFENCE);
  Clear(c.x);
  for (int32_t i = 0; i < BEHAVIOR_STACK_ENTRIES; ++i) Behavior_Push(c.x, &kFiller);
  EXPECT_EQ(Behavior_PushDeadBallSteer(c.x, c.p), Behavior_GetScratchEntry());
  EXPECT_EQ(Behavior_PushDeadBallPoseA(c.x), Behavior_GetScratchEntry());
  EXPECT_EQ(Behavior_FindEntry(c.x, &Behavior_DeadBallSteer), nullptr);
  EXPECT_EQ(Behavior_PushDeadBallLook(nullptr), nullptr);
  Clear(c.x);
}

TEST_F(LAUNCHERS_TEST, StickRampEndsAndMagnitudes) {
  struct RAMP {
    float shortest, longest, start, end_magnitude, end_time;
  };
  const RAMP ramps[] = {
      {0.0f, 0.0f, 0.2f, 0.1f, 0.01f}, {0.5f, 0.5f, 0.6f, 0.41f, 0.5f}, {0.5f, 0.5f, 0.9f, 0.45f, 0.5f},
      {0.5f, 0.5f, 0.4f, 0.2f, 0.5f}};
  CTX c = Context(ON_OFFENCE);
  for (const RAMP& r : ramps) {
    Clear(c.x);
    c.x->behavior_stack->saved_control->stick_magnitude = r.start;
    const BEHAVIOR_ENTRY* e = Behavior_PushStickRamp(c.x, r.shortest, r.longest);
    ASSERT_NE(e, nullptr);
    EXPECT_FLOAT_EQ(Behavior_GetWordFloat(e->params, 1), kNow + r.end_time) << r.start;
    EXPECT_FLOAT_EQ(Behavior_GetWordFloat(e->params, 3), r.end_magnitude) << r.start;
  }
  // Only for a computer-controlled actor.
  Clear(c.x);
  c.x->controller->user_slot = 1;
  EXPECT_EQ(Behavior_PushStickRamp(c.x, 0.0f, 0.0f), nullptr);
  c.x->controller->user_slot = -1;
}

TEST_F(LAUNCHERS_TEST, ContestSpotBesideTheTipOrThrowInSpot) {
  struct SPOT {
    float t[2], p[2], out[2];
  };
  const SPOT spots[] = {
      {{800.0f, 100.0f}, {700.0f, 300.0f}, {822.96f, 465.76f}},  // at the sideline: along it, x clamped
      {{800.0f, 100.0f}, {700.0f, -300.0f}, {822.96f, -265.76f}},
      {{0.0f, 0.0f}, {-50.0f, 10.0f}, {-365.86f, 91.44f}},       // centre: 0.1 toward the referee
      {{200.0f, -1450.0f}, {100.0f, 0.0f}, {-165.76f, -1524.0f}},  // beyond a baseline: z clamped
  };
  for (const SPOT& s : spots) {
    const float t[4] = {s.t[0], 0.0f, s.t[1], 1.0f}, p[4] = {s.p[0], 0.0f, s.p[1], 1.0f};
    float out[4];
    int32_t heading = -1;
    Behavior_GetContestSpot(t, p, out, &heading);
    EXPECT_NEAR(out[0], s.out[0], 1e-3f) << s.t[0] << " " << s.p[1];
    EXPECT_NEAR(out[2], s.out[1], 1e-3f) << s.t[0] << " " << s.p[1];
    EXPECT_EQ(out[1], 0.0f);
    const float toward[4] = {std::fabs(out[2]) > 1432.56f ? out[0] : 0.0f, 0.0f,
                             std::fabs(out[2]) > 1432.56f ? 0.0f : out[2], 1.0f};
    EXPECT_EQ(heading, static_cast<int32_t>(Heading(out, toward)));
  }
}

TEST_F(LAUNCHERS_TEST, InboundRolesRecordTheirActors) {
  CTX c = Context(ON_OFFENCE);
  struct ROLE {
    int32_t role, w7, w8;
    bool slot;
  };
  const ROLE roles[] = {{1, 0, 1, true}, {2, 0, 0, true}, {5, 1, 1, true}, {6, 1, 0, true}, {3, 0, 0, false}};
  for (const ROLE& r : roles) {
    Clear(c.x);
    Behavior_ResetInboundRoles();
    const BEHAVIOR_ENTRY* e = Behavior_PushAssignmentPositioning(c.x, r.role, c.p, 0);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(Behavior_GetWord(e->params, 7), r.w7) << r.role;
    EXPECT_EQ(Behavior_GetWord(e->params, 8), r.w8) << r.role;
    EXPECT_EQ(Behavior_GetInboundRoleActor(r.role), r.slot ? c.x : nullptr) << r.role;
  }
}

TEST_F(LAUNCHERS_TEST, PinnedShotKindRollsOnceAndTheStepSpotTest) {
  CTX c = Context(ON_OFFENCE);
  Clear(c.x);
  EXPECT_EQ(Behavior_SetPinnedShotKind(c.x, 0), 0);  // no pinned entry
  Behavior_Push(c.x, &Behavior_PinnedEntry);
  Behavior_Push(c.x, &kFiller);
  RANDOM_GENERATOR before = Util_GetGameRandomGenerator();
  const int32_t kind = Behavior_SetPinnedShotKind(c.x, 3);
  // Two draws, or three when the close branch's own draw misses (the
  // holder's touch ratings pick the branch).
  const int32_t draws = DrawsSince(before);
  EXPECT_TRUE(draws == 2 || draws == 3) << draws;
  before = Util_GetGameRandomGenerator();
  EXPECT_EQ(Behavior_SetPinnedShotKind(c.x, 3), kind);
  EXPECT_EQ(DrawsSince(before), 0);
  const BEHAVIOR_ENTRY* pinned = Behavior_FindEntry(c.x, &Behavior_PinnedEntry);
  EXPECT_EQ(Behavior_GetWord(pinned->params, 18), 3);
  EXPECT_EQ(Behavior_GetWord(pinned->params, 17), kind);

  Clear(c.x);
  Behavior_PushMultiStepPinnedPush(c.x, c.p, 0, 0.0f);
  EXPECT_EQ(Behavior_IsTopStepSpotWithin(c.x, 320.0f), 1);  // 316.2 away
  EXPECT_EQ(Behavior_IsTopStepSpotWithin(c.x, 316.0f), 0);
  Behavior_Push(c.x, &kFiller);
  EXPECT_EQ(Behavior_IsTopStepSpotWithin(c.x, 1000.0f), 0);
  Clear(c.x);
}

TEST_F(LAUNCHERS_TEST, EveryOnCourtPlayerGetsItsReboundDelayOfItsSide) {
  for (int32_t s = 1; s <= 5; ++s) {
    Player_GetActorGameState(Slot(Home(), s))->rating_cache[22] = 99;
    Player_GetActorGameState(Slot(Away(), s))->rating_cache[23] = 99;
  }
  GAME_BALL* ball = Ball_GetCurrentBall();
  ball->flags = 0;
  const RANDOM_GENERATOR before = Util_GetGameRandomGenerator();
  Behavior_SetAllReboundDelays(ball);
  EXPECT_EQ(DrawsSince(before), 10);
  for (int32_t s = 1; s <= 5; ++s) {
    EXPECT_LE(Slot(Home(), s)->behavior_stack->rebound_delay, -0.4f);  // the offence curve ends at -0.5
    EXPECT_LE(Slot(Away(), s)->behavior_stack->rebound_delay, -0.5f);  // the defence's at -0.6
  }
}

TEST_F(LAUNCHERS_TEST, AScreenOfATeamMateNearTheDefenderIsUsed) {
  CTX c = Context(ON_OFFENCE);
  Clear(c.x);
  // The away slot-2 defender marks the actor.
  GAME_ACTOR* defender = Slot(Away(), 2);
  CourtEval_GetTeamControl(Away())->assigned_opponents[2] = c.x;
  EXPECT_EQ(Behavior_TryUseScreen(c.x), 0);  // nobody screens yet
  static const ANIM_STATE_DESC kScreen = {0x23000000u};
  const ANIM_STATE_DESC* saved = c.m->anim_state->desc;
  c.m->anim_state->desc = &kScreen;
  Place(c.m, defender->physics->position[0] + 100.0f, defender->physics->position[2]);
  Anim_TurnActorTo(c.m, static_cast<int32_t>(Heading(c.m->physics->position, defender->physics->position)));
  Behavior_Push(c.x, &kFiller);
  EXPECT_EQ(Behavior_TryUseScreen(c.x), 1);
  EXPECT_EQ(c.x->behavior_stack->count, 1);  // the filler was replaced
  const BEHAVIOR_ENTRY* e = Behavior_GetTop(c.x);
  EXPECT_EQ(e->row, &Behavior_UseScreen);
  EXPECT_EQ(static_cast<uint32_t>(Behavior_GetWord(e->params, 12)), Behavior_ActorWord(c.m));
  // A screener who faces away from the defender is no screen.
  Clear(c.x);
  Anim_TurnActorTo(c.m, static_cast<int32_t>(Heading(c.m->physics->position, defender->physics->position)) + 0x4000);
  EXPECT_EQ(Behavior_TryUseScreen(c.x), 0);
  c.m->anim_state->desc = saved;
  CourtEval_GetTeamControl(Away())->assigned_opponents[2] = nullptr;
}

TEST_F(LAUNCHERS_TEST, TheHolderLeavesAScreenItsScreenerReleases) {
  CTX c = Context(ON_OFFENCE);
  Clear(c.x);
  Ball_SetHolder(Ball_GetCurrentBall(), c.x);
  BEHAVIOR_ENTRY* e = Behavior_PushUnderPinned(c.x, &Behavior_UseScreen);
  Behavior_SetWord(e->params, 12, static_cast<int32_t>(Behavior_ActorWord(c.m)));
  Behavior_SetWord(e->params, 13, 1);
  Behavior_ReleaseHolderScreen(c.t);
  EXPECT_EQ(c.x->behavior_stack->count, 1);
  Behavior_ReleaseHolderScreen(c.m);
  EXPECT_EQ(c.x->behavior_stack->count, 0);
}

TEST_F(LAUNCHERS_TEST, TheWaitForTheButtonGoesToEveryPlayerNotBusyElsewhere) {
  CTX c = Context(ON_OFFENCE);
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) {
    Clear(a);
    a->behavior_stack->reaction_time = kNow + 5.0f;
    a->controller->buttons = 1u;
  }
  c.t->behavior_stack->reaction_time = kNow + 1.0f;  // decides again soon
  Behavior_PushHolderRoutine(c.m, c.p);
  Behavior_PushWaitButtonForAll();
  EXPECT_TRUE(Behavior_IsTopRow(c.x, &Behavior_WaitButton1State8));
  EXPECT_EQ(c.x->controller->buttons & 1u, 0u);
  EXPECT_EQ(Behavior_FindEntry(c.t, &Behavior_WaitButton1State8), nullptr);
  EXPECT_EQ(Behavior_FindEntry(c.m, &Behavior_WaitButton1State8), nullptr);
  const int32_t count = c.x->behavior_stack->count;
  Behavior_PushWaitButtonForAll();
  EXPECT_EQ(c.x->behavior_stack->count, count);
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) Clear(a);
}

TEST_F(LAUNCHERS_TEST, TheGameStartClearsTheLaunchersRecords) {
  CTX c = Context(ON_OFFENCE);
  Behavior_PushAssignmentPositioning(c.x, 6, c.p, 0);
  Behavior_SetBallReturnActor(c.x);
  Behavior_SetReboundPhaseFlag(1);
  Behavior_SetPressMode(2);
  Behavior_StartGame();
  EXPECT_EQ(Behavior_GetInboundRoleActor(6), nullptr);
  EXPECT_EQ(Behavior_GetBallReturnActor(), nullptr);
  EXPECT_EQ(Behavior_GetReboundPhaseFlag(), 0);
  EXPECT_EQ(Behavior_GetPressMode(), 0);
}

// ------------------------------------------------------------ play-table words

TEST_F(LAUNCHERS_TEST, RouteAndScreenWordsOutsideThePlayTableAreRefused) {
  CTX c = Context(ON_OFFENCE);
  Clear(c.x);
  const RANDOM_GENERATOR before = Util_GetGameRandomGenerator();
  // An empty route, one past the table's end and one outside the window.
  uint32_t empty[BEHAVIOR_ROUTE_WORDS];
  std::memcpy(empty, c.route, sizeof empty);
  empty[1] = 0;
  uint32_t past[BEHAVIOR_ROUTE_WORDS];
  std::memcpy(past, c.route, sizeof past);
  past[0] = Window_ToOffset(&words_[play_table_rows::kSpareWords - 1]);
  past[1] = 2;
  uint32_t wild[BEHAVIOR_ROUTE_WORDS];
  std::memcpy(wild, c.route, sizeof wild);
  wild[0] = 0xFFFFFFF0u;
  for (const uint32_t* route : {static_cast<const uint32_t*>(empty), static_cast<const uint32_t*>(past),
                                static_cast<const uint32_t*>(wild)}) {
    EXPECT_EQ(Behavior_PushCourtEvalDecision(c.x, route), 0);
    uint32_t option[BEHAVIOR_OPTION_WORDS];
    std::memcpy(option, c.option, sizeof option);
    std::memcpy(&option[8], route, BEHAVIOR_ROUTE_WORDS * 4);
    EXPECT_EQ(Behavior_PushPlayOption(c.x, 0, option), 0);
  }
  // A screen pick of no record, and records that run past the table.
  EXPECT_EQ(Behavior_PushSetScreen(c.x, c.screens, 0), 0);
  EXPECT_EQ(Behavior_PushSetScreen(c.x, c.screens, -3), 0);
  EXPECT_EQ(Behavior_PushSetScreen(c.x, c.screens, 10), 0);
  const uint32_t outside[BEHAVIOR_SCREEN_WORDS] = {};
  EXPECT_EQ(Behavior_PushSetScreen(c.x, outside, 1), 0);
  EXPECT_EQ(c.x->behavior_stack->count, 0);
  EXPECT_EQ(DrawsSince(before), 0);
  // Without a loaded table nothing is read at all.
  PlayTableRows_Set(nullptr, 0);
  EXPECT_EQ(Behavior_PushCourtEvalDecision(c.x, c.route), 0);
  float last[4];
  EXPECT_EQ(Behavior_GetRouteLastPoint(c.route, last), 0);
  InstallTable();
  EXPECT_EQ(Behavior_GetRouteLastPoint(c.route, last), 1);
  EXPECT_EQ(last[0], -14.0f);
}

TEST_F(LAUNCHERS_TEST, PackedPointsAreSignedTwelveBitFields) {
  struct PACKED {
    int32_t x, z;
  };
  const PACKED points[] = {{0, 0}, {2047, -2048}, {-2048, 2047}, {-1, 1}, {100, -300}};
  for (const PACKED& p : points) {
    float out[4];
    Behavior_UnpackRoutePoint(Pack(p.x, p.z) | 0xFFu, 0.5f, 2.0f, out);
    EXPECT_EQ(out[0], static_cast<float>(p.x) * 0.5f) << p.x;
    EXPECT_EQ(out[2], static_cast<float>(p.z) * 2.0f) << p.z;
    EXPECT_EQ(out[1], 0.0f);
    EXPECT_EQ(out[3], 1.0f);
  }
}

}  // namespace launchers_test
