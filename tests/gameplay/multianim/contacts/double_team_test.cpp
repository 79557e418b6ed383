#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/angle.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/launchers/defence_launchers.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/anim/clip/default_clip_names.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/contacts/double_team.h"
#include "gameplay/multianim/contacts/layout_helpers.h"
#include "gameplay/multianim/core/multi_anim_switch.h"
#include "gameplay/multianim/core/multianim_seams.h"
#include "gameplay/players/order/game_order.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/order/team_game_record.h"
#include "league/records/player_data.h"
#include "gameplay/rules/court/offence_hold.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/states/dribble_state.h"
#include "gameplay/teamai/geometry/team_ai_geometry.h"
#include "tests/support/clip_fixture.h"
#include "tests/support/default_clips_fixture.h"
#include "tests/support/match_fixture.h"

namespace double_team_test {
namespace {

using clip_fixture::Placed;
using clip_fixture::WINDOW_MULTI;
using match_fixture::GAME_START_TEST;

constexpr float kFrame = 1.0f / 60.0f;

TEST(DoubleTeam, TheCurvesAsTables) {
  struct CASE {
    const TUNING_CURVE3* curve;
    float x, y;
  } cases[] = {
      {&MULTIANIM_DT_ADVANTAGE_CURVE, -20.0f, 1.0f},   {&MULTIANIM_DT_ADVANTAGE_CURVE, -10.0f, 1.0f},
      {&MULTIANIM_DT_ADVANTAGE_CURVE, -5.0f, 0.85f},   {&MULTIANIM_DT_ADVANTAGE_CURVE, 0.0f, 0.7f},
      {&MULTIANIM_DT_ADVANTAGE_CURVE, 5.0f, 0.35f},    {&MULTIANIM_DT_ADVANTAGE_CURVE, 30.0f, 0.0f},
      {&MULTIANIM_DT_ESCAPE_CURVE_A, -30.0f, 0.1f},    {&MULTIANIM_DT_ESCAPE_CURVE_A, 0.0f, 0.45f},
      {&MULTIANIM_DT_ESCAPE_CURVE_A, 5.0f, 0.675f},    {&MULTIANIM_DT_ESCAPE_CURVE_A, 10.0f, 0.9f},
      {&MULTIANIM_DT_ESCAPE_NEAR_CURVE_A, -10.0f, 0.0f}, {&MULTIANIM_DT_ESCAPE_NEAR_CURVE_A, 5.0f, 0.75f},
      {&MULTIANIM_DT_ESCAPE_NEAR_CURVE_A, 40.0f, 1.0f}, {&MULTIANIM_DT_ESCAPE_CURVE_B, 40.0f, 0.1f},
      {&MULTIANIM_DT_ESCAPE_CURVE_B, 75.0f, 0.4f},     {&MULTIANIM_DT_ESCAPE_CURVE_B, 87.0f, 0.65f},
      {&MULTIANIM_DT_ESCAPE_CURVE_B, 99.0f, 0.9f},
  };
  for (const CASE& c : cases) EXPECT_NEAR(MultiAnim_EvalChanceCurve(c.curve, c.x), c.y, 1e-4f) << c.x;
  // The distance curve scales the rating, past 1.
  EXPECT_NEAR(TeamAI_EvalCurve3(&MULTIANIM_DT_ESCAPE_DISTANCE_CURVE, 100.0f), 0.5f, 1e-4f);
  EXPECT_NEAR(TeamAI_EvalCurve3(&MULTIANIM_DT_ESCAPE_DISTANCE_CURVE, 457.2f), 1.5f, 1e-4f);
  EXPECT_NEAR(TeamAI_EvalCurve3(&MULTIANIM_DT_ESCAPE_DISTANCE_CURVE, 900.0f), 2.0f, 1e-4f);
}

TEST(DoubleTeam, TheSetRecordsAsGiven) {
  struct MAIN {
    float lo, hi;
    int32_t flags, further, next, part, f_flags, f_further, f_part, escape_next;
  } rows[] = {{5, 100, 1, 3, 1, 1, 2, 3, 1, 1}, {5, 100, 1, 3, 2, 1, 2, 3, 1, 2}, {0, 100, 6, 1, 3, 3, 6, 1, 1, 1},
              {0, 100, 6, 2, 4, 3, 6, 1, 1, 1}, {0, 100, 6, 2, 5, 3, 6, 2, 1, 2}, {0, 100, 6, 1, 6, 3, 6, 2, 1, 2},
              {0, 150, 2, 1, 7, 3, 2, 1, 2, 0}};
  EXPECT_EQ(MultiAnim_GetDoubleTeamSet(0), nullptr);
  EXPECT_EQ(MultiAnim_GetDoubleTeamSet(8), nullptr);
  for (int32_t i = 0; i < MULTIANIM_DT_SETS; ++i) {
    const MAIN& r = rows[i];
    const MULTIANIM_DT_SET* s = MultiAnim_GetDoubleTeamSet(i + 1);
    SCOPED_TRACE(i + 1);
    EXPECT_EQ(s->range[0], r.lo);
    EXPECT_EQ(s->range[1], r.hi);
    EXPECT_EQ(s->main.flags, r.flags);
    EXPECT_EQ(s->main.further, r.further);
    EXPECT_EQ(s->main.next_set, r.next);
    EXPECT_EQ(s->main.participation, r.part);
    EXPECT_EQ(s->follow_up.flags, r.f_flags);
    EXPECT_EQ(s->follow_up.further, r.f_further);
    EXPECT_EQ(s->follow_up.next_set, 0);
    EXPECT_EQ(s->follow_up.participation, r.f_part);
    for (int32_t g = 0; g < MULTIANIM_DT_ESCAPE_GROUPS; ++g)
      for (int32_t e = 0; e < 3; ++e) {
        const MULTIANIM_DT_ENTRY& x = s->escapes[g][e];
        EXPECT_EQ(x.flags, r.escape_next ? 1 : 2);
        EXPECT_EQ(x.further, 3);
        EXPECT_EQ(x.next_set, e == 1 ? r.escape_next : 0);
        EXPECT_EQ(x.participation, !r.escape_next || (g > 0 && e == 0) ? 0 : 3);
      }
  }
}

// Live play at 10 s, the home point guard holding the ball 200 cm into the
// front court facing the basket, every other player far off; a three-part
// clip puts the first defender 60 cm to the holder's side and 40 ahead,
// the second on the mirrored place.
class DoubleTeamMatch : public GAME_START_TEST {
 protected:
  void TearDown() override {
    MultiAnim_GetDoubleTeamSet(1)->main.participation = 1;
    MultiAnim_ForgetDoubleTeamClips();
    MultiAnim_SetSeams(nullptr);
    GameTimer_DetachRoot();
    GAME_START_TEST::TearDown();
  }
  // With test_clip clear the rows and sets keep the default clip set's.
  void Stage(uint32_t seed, bool test_clip = true) {
    StartLiveGame(seed);
    GameTimer_InitRoot();
    GameTimer_SetRootSeconds(10.0f);
    GameTimer_StepRoot(kFrame);
    MultiAnim_ResolveDoubleTeamSets();
    d_ = static_cast<float>(Actor_GetAttackDirection(Home()));
    holder_ = LineUpForHolder(200.0f);
    a_ = Slot(Away(), 1);
    b_ = Slot(Away(), 2);
    if (!test_clip) return;
    MultiAnim_GetDoubleTeamSet(1)->main.ref.animation = reinterpret_cast<ANIM_CLIP*>(clip_.Multi());
    MultiAnim_GetDoubleTeamChoiceRows()[0].ref.animation = reinterpret_cast<ANIM_CLIP*>(clip_.Multi());
  }
  // Part `slot`'s place for the holder as he stands.
  void Target(int32_t slot, float out[4]) {
    int32_t h = 0, t = 0;
    ASSERT_EQ(MultiAnim_PlacePart(multi_ ? multi_ : clip_.Multi(), Anim_GetActorFacing(holder_), 0.0f, holder_->physics->position, slot,
                                  holder_->scale, out, &h, &t),
              1);
  }
  // The defender `off` cm beyond his place, facing the holder.
  void PlaceDefender(GAME_ACTOR* d, int32_t slot, float off) {
    float p[4];
    Target(slot, p);
    const float* h = holder_->physics->position;
    const float dx = p[0] - h[0], dz = p[2] - h[2], n = std::hypot(dx, dz);
    Place(d, p[0] + dx / n * off, p[2] + dz / n * off);
    Anim_TurnActorTo(d, static_cast<int32_t>(Util_Atan2Angle16(-dx, -dz)));
  }
  float d_ = 1.0f;
  GAME_ACTOR* holder_ = nullptr;
  GAME_ACTOR* a_ = nullptr;
  GAME_ACTOR* b_ = nullptr;
  const ANIM_MULTI_CLIP* multi_ = nullptr;  // the clip Target places by, clip_ when null
  WINDOW_MULTI clip_{{Placed(31, 0.0f, 0.0f, 0), Placed(31, 60.0f, 40.0f, 0), Placed(31, -60.0f, 40.0f, 0)}};
};

TEST_F(DoubleTeamMatch, ATrappedHolderAndHisMarkerEnterTheHoldStatesInAFrame) {
  Stage(7);
  PlaceDefender(a_, 1, 0.0f);
  ASSERT_EQ(MultiAnim_CanHolderBeTrapped(holder_), 1);
  ASSERT_EQ(MultiAnim_CanDefenderJoin(a_, holder_), 1);
  Player_StepGameFrame(kFrame);
  EXPECT_EQ(holder_->anim_state->desc, &MULTIANIM_STATE_OFFENCE_HOLD);
  EXPECT_EQ(a_->anim_state->desc, &MULTIANIM_STATE_DEFENCE_HOLD);
  EXPECT_TRUE(a_->anim_state->state_flags & ANIM_STATE_MOVE_LOCK);
  const MULTIANIM_DT_TRIO* t = MultiAnim_GetDoubleTeamTrio();
  EXPECT_EQ(t->holder, holder_);
  EXPECT_EQ(t->set, 1);
  EXPECT_EQ(t->all_computer, 1);
  // The two bound actors form a partner ring.
  EXPECT_EQ(holder_->body->linked_actor, a_);
  EXPECT_EQ(a_->body->linked_actor, holder_);
  // The hold runs out its clip; the exit frees the defender, ends the ring
  // and starts the 3 s without double teams.
  for (int32_t f = 0; f < 120 && MultiAnim_IsInHoldState(holder_); ++f) Player_StepGameFrame(kFrame);
  EXPECT_FALSE(MultiAnim_IsInHoldState(holder_));
  EXPECT_FALSE(MultiAnim_IsInHoldState(a_));
  EXPECT_EQ(holder_->body->linked_actor, nullptr);
  EXPECT_EQ(a_->body->linked_actor, nullptr);
  EXPECT_EQ(t->holder, nullptr);
  EXPECT_GT(t->end_time, 10.0f);
}

TEST_F(DoubleTeamMatch, AHandlerBoundToAPartnerInAPairStateIsLeftToIt) {
  Stage(7);
  PlaceDefender(a_, 1, 0.0f);
  static const ANIM_STATE_DESC pair = {0x24000000u};
  holder_->anim_state->desc = &pair;
  holder_->body->linked_actor = Slot(Home(), 2);
  MultiAnim_TryDoubleTeam();
  EXPECT_FALSE(MultiAnim_IsInHoldState(holder_));
  holder_->body->linked_actor = nullptr;  // the same state without a partner
  MultiAnim_TryDoubleTeam();
  EXPECT_TRUE(MultiAnim_IsInHoldState(holder_));
}

TEST_F(DoubleTeamMatch, AHolderInADribbleRowOfClassesElevenToNineteenCannotBeTrapped) {
  Stage(7);
  static DRIBBLE_ENTRY entry{};
  holder_->anim_state->desc = &DRIBBLE_STATE;
  TeamAI_DribbleScratch(holder_->anim_state)->entry = &entry;
  for (const auto& [kind, trappable] : {std::pair{10, 1}, {11, 0}, {15, 0}, {19, 0}, {20, 1}}) {
    entry.kind = kind;
    EXPECT_EQ(MultiAnim_CanHolderBeTrapped(holder_), trappable) << kind;
  }
  holder_->anim_state->desc = &ANIM_STATE_MOVE;
}

TEST_F(DoubleTeamMatch, NoneForThreeSecondsAfterOneEnded) {
  Stage(3);
  struct CASE {
    float since;
    int32_t allowed;
  } cases[] = {{0.5f, 0}, {2.99f, 0}, {3.0f, 1}, {5.0f, 1}};
  for (const CASE& c : cases) {
    MultiAnim_GetDoubleTeamTrio()->end_time = GameTimer_GetRootSeconds() - c.since;
    EXPECT_EQ(MultiAnim_IsDoubleTeamAllowed(), c.allowed) << c.since;
  }
  Ball_GetCurrentBall()->state = 3;
  EXPECT_EQ(MultiAnim_IsDoubleTeamAllowed(), 0) << "only a held ball";
}

TEST_F(DoubleTeamMatch, ADefenderJoinsWithin91CentimetresOfHisPlace) {
  struct CASE {
    float off;
    bool joins;
  } cases[] = {{0.0f, true}, {91.0f, true}, {92.0f, false}};
  for (const CASE& c : cases) {
    Stage(5);
    MULTIANIM_DT_TRIO* t = MultiAnim_GetDoubleTeamTrio();
    t->holder = holder_, t->defenders[0] = a_;
    PlaceDefender(a_, 1, c.off);
    ASSERT_EQ(MultiAnim_PlayDoubleTeamSet(&MultiAnim_GetDoubleTeamSet(1)->main, 0, 0, Anim_GetActorFacing(holder_), 0), 1);
    EXPECT_EQ(MultiAnim_IsInHoldState(a_) == 1, c.joins) << c.off;
    MultiAnim_EndDoubleTeamDefenders();
    MultiAnim_ClearDoubleTeamTrio();
  }
}

// A lone defender starts a trap only in a slot the set gives a part and
// within reach of its place; otherwise the holder plays on, never held by
// nobody.
TEST_F(DoubleTeamMatch, ALoneDefenderStartsATrapOnlyInASlotHeTakes) {
  struct CASE {
    int32_t slot;
    float off;
    int32_t participation;
    bool starts;
  } cases[] = {{1, 0.0f, 1, true}, {2, 0.0f, 1, false}, {2, 0.0f, 3, true}, {1, 120.0f, 1, false}};
  for (const CASE& c : cases) {
    SCOPED_TRACE(testing::Message() << "slot " << c.slot << ", off " << c.off << ", bits " << c.participation);
    Stage(7);
    MultiAnim_GetDoubleTeamSet(1)->main.participation = c.participation;
    PlaceDefender(a_, c.slot, c.off);
    ASSERT_EQ(MultiAnim_CanDefenderJoin(a_, holder_), 1);
    Player_StepGameFrame(kFrame);
    EXPECT_EQ(MultiAnim_IsInHoldState(holder_) == 1, c.starts);
    EXPECT_EQ(MultiAnim_IsInHoldState(a_) == 1, c.starts);
    EXPECT_EQ(MultiAnim_GetDoubleTeamTrio()->holder == holder_, c.starts);
    MultiAnim_EndDoubleTeamDefenders();
    MultiAnim_ClearDoubleTeamTrio();
  }
}

// A defender who leaves his own man to trap the holder switches onto him:
// the holder's defender takes the trapper's man, so through the trap and
// after it every attacker has one defender (before, the holder had two and
// the trapper's man none, and the matchup upkeep later left a defender
// guarding nobody).
TEST_F(DoubleTeamMatch, ATrapperSwitchesOntoTheHolderAndLeavesNoAttackerUnguarded) {
  Stage(7);
  TEAM_CONTROL_RECORD* c = CourtEval_GetTeamControl(Away());
  ASSERT_NE(c, nullptr);
  for (int32_t s = 1; s <= 5; ++s) c->assigned_opponents[s] = Slot(Home(), s);
  GAME_ACTOR* his_man = Slot(Home(), 2);
  // b_ guards his_man, stands at the trap's first place and closes on the
  // holder, as a trap sends him; a_, the holder's defender, is far off.
  PlaceDefender(b_, 1, 0.0f);
  ASSERT_NE(Behavior_PushCloseDistanceRepush(b_, holder_, 0), nullptr);
  ASSERT_EQ(MultiAnim_CanDefenderJoin(b_, holder_), 1);
  // Each attacker's defenders, counted in the table.
  const auto guarded_once = [&]() {
    for (GAME_ACTOR* o = Home()->first_player; o; o = Actor_GetNextTeammate(o)) {
      int32_t n = 0;
      for (int32_t s = 1; s <= 5; ++s) n += c->assigned_opponents[s] == o ? 1 : 0;
      if (n != 1) return false;
    }
    return true;
  };
  // The trap's own start, before the frame's matchup pick-up can move the
  // holder to b_ by itself.
  MultiAnim_TryDoubleTeam();
  ASSERT_EQ(MultiAnim_GetDoubleTeamTrio()->holder, holder_);
  ASSERT_EQ(MultiAnim_GetDoubleTeamTrio()->defenders[0], b_);
  EXPECT_EQ(Actor_GetOpponent(b_), holder_);
  EXPECT_EQ(Actor_GetOpponent(a_), his_man);
  EXPECT_TRUE(guarded_once());
  int32_t frames = 0;
  for (; frames < 240 && MultiAnim_IsInHoldState(holder_); ++frames) {
    Player_StepGameFrame(kFrame);
    EXPECT_TRUE(guarded_once()) << "frame " << frames;
  }
  EXPECT_FALSE(MultiAnim_IsInHoldState(holder_)) << "the trap ends";
  for (int32_t f = 0; f < 60; ++f) Player_StepGameFrame(kFrame);
  EXPECT_TRUE(guarded_once()) << "after the trap";
  for (GAME_ACTOR* d = Away()->first_player; d; d = Actor_GetNextTeammate(d))
    EXPECT_NE(Actor_GetOpponent(d), nullptr) << "defender " << Actor_GetCourtSlot(d);
}

TEST_F(DoubleTeamMatch, ASetWithoutTheFirstBitPlaysWithoutTheFirstDefenderAndReleasesHim) {
  Stage(9);
  MULTIANIM_DT_TRIO* t = MultiAnim_GetDoubleTeamTrio();
  t->holder = holder_, t->defenders[0] = a_;
  PlaceDefender(a_, 1, 0.0f);
  MULTIANIM_DT_ENTRY& main = MultiAnim_GetDoubleTeamSet(1)->main;
  ASSERT_EQ(MultiAnim_PlayDoubleTeamSet(&main, 0, 0, Anim_GetActorFacing(holder_), 0), 1);
  ASSERT_EQ(MultiAnim_IsInHoldState(a_), 1);
  main.participation = 2;
  ASSERT_EQ(MultiAnim_PlayDoubleTeamSet(&main, 0, 0, Anim_GetActorFacing(holder_), 1), 1);
  EXPECT_EQ(holder_->anim_state->desc, &MULTIANIM_STATE_OFFENCE_HOLD);
  EXPECT_EQ(MultiAnim_IsInHoldState(a_), 0) << "released to free movement";
  EXPECT_FALSE(a_->anim_state->state_flags & ANIM_STATE_MOVE_LOCK);
  MultiAnim_EndDoubleTeamDefenders();
}

TEST_F(DoubleTeamMatch, ADefenderJoinsFromWithinReachFacingTheHolder) {
  Stage(13);
  const float* h = holder_->physics->position;
  struct CASE {
    float apart;
    int32_t turn_off;  // the defender's facing off the holder's direction
    float stick;       // a pull straight away from the holder
    int32_t joins;
  } cases[] = {{243.8f, 0, 0.0f, 1}, {244.0f, 0, 0.0f, 0}, {150.0f, 10923, 0.0f, 1}, {150.0f, 10924, 0.0f, 0},
               {150.0f, -10923, 0.0f, 1}, {150.0f, 0, 0.5f, 1}, {150.0f, 0, 0.6f, 0}};
  for (const CASE& c : cases) {
    Place(a_, h[0] + c.apart, h[2]);
    const int32_t to = static_cast<int32_t>(Util_Atan2Angle16(-1.0f, 0.0f));
    Anim_TurnActorTo(a_, to + c.turn_off);
    a_->controller->stick_magnitude = c.stick;
    a_->controller->stick_angle = to + 0x8000;
    EXPECT_EQ(MultiAnim_CanDefenderJoin(a_, holder_), c.joins) << c.apart << " " << c.turn_off << " " << c.stick;
  }
  a_->controller->stick_magnitude = 0.0f;
}

TEST_F(DoubleTeamMatch, AComputerDefenderEscapesByHisAttributeButNotInAClosingGame) {
  Stage(17);
  uint8_t& attribute = Player_GetActorGameState(a_)->player->attributes[429 - 372];
  struct CASE {
    int32_t mode, value, period;
    float clock;
    int32_t home_margin, escapes;
  } cases[] = {{1, 99, 1, 300.0f, 0, 1}, {4, 99, 1, 300.0f, 0, 1}, {2, 99, 1, 300.0f, 0, 0},
               {1, 0, 1, 300.0f, 0, 0},  {1, 99, 4, 29.0f, -2, 0}, {1, 99, 4, 29.0f, 0, 0},
               {1, 99, 4, 29.0f, 1, 1},  {1, 99, 4, 31.0f, -1, 1}, {1, 99, 3, 10.0f, -1, 1}};
  for (const CASE& c : cases) {
    attribute = static_cast<uint8_t>(c.value);
    match_fixture::SetClock(c.period, c.clock);
    match_fixture::SetMargin(c.home_margin);
    MultiAnim_EnterHoldState(holder_, a_, c.mode, nullptr, 0);
    EXPECT_EQ(MultiAnim_DecideDefenderEscape(a_), c.escapes)
        << c.mode << " " << c.value << " " << c.period << " " << c.clock << " " << c.home_margin;
  }
  // Neither a team with a user nor a defender at his period's limit escapes.
  attribute = 99;
  match_fixture::SetClock(1, 300.0f);
  MultiAnim_EnterHoldState(holder_, a_, 1, nullptr, 0);
  ASSERT_EQ(MultiAnim_DecideDefenderEscape(a_), 1);
  a_->team->control->flags |= 1u;
  EXPECT_EQ(MultiAnim_DecideDefenderEscape(a_), 0) << "a team with a user";
  a_->team->control->flags &= ~1u;
  // Two fouls in the first period are the default rules' limit.
  Player_GetActorGameState(a_)->fouls = 2;
  EXPECT_EQ(MultiAnim_DecideDefenderEscape(a_), 0) << "over the period's limit";
  Player_GetActorGameState(a_)->fouls = 1;
  EXPECT_EQ(MultiAnim_DecideDefenderEscape(a_), 1) << "one below it";
  a_->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  MultiAnim_SwitchAnimState(a_, &ANIM_STATE_MOVE, nullptr);
  EXPECT_EQ(MultiAnim_DecideDefenderEscape(a_), 0) << "only from a hold";
}

// Only once the trap has chained does the live hold roll the defender's
// foul on the holder, each frame.
int32_t g_contact_steps = 0;
TEST_F(DoubleTeamMatch, AChainedTrapInLivePlayRollsTheDefendersFoulEachFrame) {
  Stage(23);
  MULTIANIM_SEAMS seams{};
  seams.Rules_RunContactStep = [](GAME_ACTOR*, GAME_BALL*, int32_t) { ++g_contact_steps; };
  MultiAnim_SetSeams(&seams);
  g_contact_steps = 0;
  PlaceDefender(a_, 1, 0.0f);
  Player_StepGameFrame(kFrame);
  ASSERT_EQ(a_->anim_state->desc, &MULTIANIM_STATE_DEFENCE_HOLD);
  Player_StepGameFrame(kFrame);
  EXPECT_EQ(g_contact_steps, 0) << "not chained";
  MultiAnim_GetDoubleTeamTrio()->chained = 1;
  Player_StepGameFrame(kFrame);
  Player_StepGameFrame(kFrame);
  EXPECT_EQ(g_contact_steps, 2);
}

TEST_F(DoubleTeamMatch, TheHoldStoresItsHeadingAndTurnTime) {
  Stage(11);
  struct CASE {
    int32_t heading;
    float turn_time;
  } cases[] = {{0, -1.0f}, {0x4000, 0.25f}, {0x10000, -1.0f}, {0x8000, 0.5f}};
  for (const CASE& c : cases) {
    const MULTIANIM_HOLD_SLIDE slide = {10.0f, -5.0f, 0.0f, 0.0f, 0.2f};
    MultiAnim_EnterHoldState(holder_, a_, 3, &slide, c.heading);
    ASSERT_EQ(a_->anim_state->desc, &MULTIANIM_STATE_DEFENCE_HOLD);
    const auto* w = Anim_StateParams<MULTIANIM_HOLD_WORDS>(a_->anim_state);
    EXPECT_EQ(w->turn_time, c.turn_time) << c.heading;
    EXPECT_EQ(w->mode, 3);
    EXPECT_EQ(w->slide.x_error, 10.0f);
  }
  MultiAnim_EnterHoldState(holder_, holder_, 0, nullptr, 0);
  EXPECT_EQ(holder_->anim_state->desc, &MULTIANIM_STATE_OFFENCE_HOLD) << "the offence's side";
  MultiAnim_EndDoubleTeamDefenders();
  MultiAnim_GetDoubleTeamTrio()->holder = nullptr;
  for (GAME_ACTOR* x : {holder_, a_}) {
    x->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
    MultiAnim_SwitchAnimState(x, &ANIM_STATE_MOVE, nullptr);
  }
}

// The default clip set's trap in a match frame: the holder's marker at his
// side binds him, and the rules' update of the hold lets him out of it, by
// his stick after half a second, or at once by a pass.
class DefaultClipDoubleTeam : public DoubleTeamMatch {
 protected:
  // With a helper the second defender stands at the other part's place,
  // closing on the holder.
  void Trap(uint32_t seed, bool helper = false) {
    Stage(seed, false);
    MULTIANIM_SEAMS seams{};
    seams.Rules_UpdateHoldState31 = &Rules_UpdateHoldState31;
    seams.Rules_PairDoubleTeamDefender = &Rules_PairDoubleTeamDefender;
    MultiAnim_SetSeams(&seams);
    multi_ = Anim_FindMultiActorAnim(ANIM_GROUP_DOUBLE_TEAM, 0, 1);
    ASSERT_NE(multi_, nullptr);
    PlaceDefender(a_, 1, 30.0f);
    if (helper) {
      PlaceDefender(b_, 2, 30.0f);
      ASSERT_NE(Behavior_PushCloseDistanceRepush(b_, holder_, 0), nullptr);
      ASSERT_EQ(MultiAnim_CanDefenderJoin(b_, holder_), 1);
    }
    Player_StepGameFrame(kFrame);
    ASSERT_EQ(holder_->anim_state->desc, &MULTIANIM_STATE_OFFENCE_HOLD);
    ASSERT_EQ(a_->anim_state->desc, &MULTIANIM_STATE_DEFENCE_HOLD);
    EXPECT_EQ(holder_->anim_player->layer_a->clip, Anim_MultiClipEntries(multi_)[0].clip.get());
    EXPECT_EQ(holder_->body->linked_actor, a_);
  }
  const MULTIANIM_HOLD_WORDS* Words() { return Anim_StateParams<MULTIANIM_HOLD_WORDS>(holder_->anim_state); }
};

TEST_F(DefaultClipDoubleTeam, TheHoldersStickBreaksHimOutAfterHalfASecond) {
  default_clips_fixture::LOADED_CLIPS clips;
  Trap(7);
  const float start[2] = {holder_->physics->position[0], holder_->physics->position[2]};
  const ANIM_MULTI_CLIP* escapes[] = {Anim_FindMultiActorAnim(ANIM_GROUP_TRAP_SPLIT, 0, 1),
                                      Anim_FindMultiActorAnim(ANIM_GROUP_TRAP_OUT_L, 0, 1),
                                      Anim_FindMultiActorAnim(ANIM_GROUP_TRAP_OUT_R, 0, 1),
                                      Anim_FindMultiActorAnim(ANIM_GROUP_TRAP_BACK, 0, 1)};
  float escaped_at = -1.0f;
  const ANIM_CLIP* played = nullptr;
  for (int32_t f = 0; f < 150 && MultiAnim_IsInHoldState(holder_); ++f) {
    // Full stick to the holder's side, every frame.
    holder_->controller->stick_magnitude = 1.0f;
    holder_->controller->stick_angle = (Anim_GetActorFacing(holder_) + 0x4000) & 0xFFFF;
    Player_StepGameFrame(kFrame);
    if (escaped_at < 0.0f && MultiAnim_IsInHoldState(holder_) && Words()->mode == 2) {
      escaped_at = holder_->anim_state->time_in_state;
      played = holder_->anim_player->layer_a->clip;
    }
  }
  ASSERT_GE(escaped_at, 0.5f) << "no escape before half a second into the hold";
  EXPECT_LT(escaped_at, 0.6f);
  bool an_escape = false;
  for (const ANIM_MULTI_CLIP* e : escapes) an_escape |= e && Anim_MultiClipEntries(e)[0].clip.get() == played;
  EXPECT_TRUE(an_escape);
  // He steps out with the ball; the hold and the trio end behind him.
  EXPECT_FALSE(MultiAnim_IsInHoldState(holder_));
  EXPECT_FALSE(MultiAnim_IsInHoldState(a_));
  EXPECT_EQ(Ball_GetCurrentBall()->holder, holder_);
  EXPECT_GT(std::hypot(holder_->physics->position[0] - start[0], holder_->physics->position[2] - start[1]), 40.0f);
  EXPECT_EQ(MultiAnim_GetDoubleTeamTrio()->holder, nullptr);
}

TEST_F(DefaultClipDoubleTeam, APassOrALostBallEndsTheHoldAtOnce) {
  default_clips_fixture::LOADED_CLIPS clips;
  for (const bool pass : {true, false}) {
    SCOPED_TRACE(pass ? "pass" : "lost ball");
    Trap(pass ? 7 : 9);
    if (pass) holder_->controller->requested_move = 122;
    else Ball_SetHolder(Ball_GetCurrentBall(), nullptr);
    EXPECT_EQ(MultiAnim_UpdateOffenceHold(holder_), 1);
    EXPECT_FALSE(MultiAnim_IsInHoldState(holder_));
    EXPECT_FALSE(MultiAnim_IsInHoldState(a_)) << "the defender is let go with him";
    EXPECT_EQ(MultiAnim_GetDoubleTeamTrio()->holder, nullptr);
  }
}

// The rules pair a defender offered to the trap with another who may join
// too, the holder's marker first; one who may not join is no partner.
TEST_F(DoubleTeamMatch, TheRulesPairAnOfferedDefenderWithAnotherWhoMayJoin) {
  Stage(7);
  PlaceDefender(a_, 1, 0.0f);
  PlaceDefender(b_, 2, 0.0f);
  ASSERT_EQ(Actor_GetOpponent(a_), holder_);
  ASSERT_NE(Actor_GetOpponent(b_), holder_);
  EXPECT_EQ(MultiAnim_CanDefenderJoin(b_, holder_), 0) << "not closing on the holder";
  EXPECT_EQ(Rules_PairDoubleTeamDefender(holder_, a_), nullptr);
  ASSERT_NE(Behavior_PushCloseDistanceRepush(b_, holder_, 0), nullptr);
  EXPECT_EQ(Rules_PairDoubleTeamDefender(holder_, a_), b_);
  EXPECT_EQ(Rules_PairDoubleTeamDefender(holder_, b_), a_) << "the helper's partner is the man on the ball";
  // A third closing defender nearer the holder does not displace the marker.
  GAME_ACTOR* c = Slot(Away(), 3);
  PlaceDefender(c, 2, -20.0f);
  ASSERT_NE(Behavior_PushCloseDistanceRepush(c, holder_, 0), nullptr);
  EXPECT_EQ(Rules_PairDoubleTeamDefender(holder_, b_), a_);
  EXPECT_EQ(Rules_PairDoubleTeamDefender(holder_, a_), c) << "else the nearest who may join";
  EXPECT_EQ(Rules_PairDoubleTeamDefender(nullptr, a_), nullptr);
  EXPECT_EQ(Rules_PairDoubleTeamDefender(holder_, nullptr), nullptr);
}

// Marker and helper at the trap's two places: the trap binds both in one
// set of the table with a part for each, and the holder's escape from it
// takes both along wherever the escape's entry gives them a part (the
// split between them, and the second and third entries of the others),
// else lets both go.
TEST_F(DefaultClipDoubleTeam, TwoDefendersHoldTheHolderAndHisEscapeTakesBoth) {
  default_clips_fixture::LOADED_CLIPS clips;
  // The escape group's entry is drawn: seeds are played until one escape
  // gave both defenders a part, and at least four are judged.
  int32_t with_both = 0;
  int32_t judged = 0;
  for (uint32_t seed = 7; seed < 47 && (judged < 4 || with_both == 0); seed += 2, ++judged) {
    SCOPED_TRACE(seed);
    Trap(seed, true);
    // A user's stick: the computer would steer the holder's own, and his
    // escape would follow it rather than this straight-ahead split.
    holder_->controller->user_slot = 0;
    const MULTIANIM_DT_TRIO* t = MultiAnim_GetDoubleTeamTrio();
    ASSERT_EQ(b_->anim_state->desc, &MULTIANIM_STATE_DEFENCE_HOLD);
    EXPECT_TRUE(b_->anim_state->state_flags & ANIM_STATE_MOVE_LOCK);
    ASSERT_TRUE((t->defenders[0] == a_ && t->defenders[1] == b_) || (t->defenders[0] == b_ && t->defenders[1] == a_));
    EXPECT_EQ(MultiAnim_GetDoubleTeamSet(t->set)->main.participation, 3) << "a set with a part for each";
    EXPECT_EQ(b_->anim_player->layer_a->clip, Anim_MultiClipEntries(multi_)[t->defenders[1] == b_ ? 2 : 1].clip.get());
    for (int32_t f = 0; f < 60 && MultiAnim_IsInHoldState(holder_) && Words()->mode != 2; ++f) {
      holder_->controller->stick_magnitude = 1.0f;
      holder_->controller->stick_angle = Anim_GetActorFacing(holder_);
      Player_StepGameFrame(kFrame);
    }
    ASSERT_TRUE(MultiAnim_IsInHoldState(holder_) && Words()->mode == 2) << "an escape";
    const MULTIANIM_DT_ENTRY* entry = t->entry;
    ASSERT_NE(entry, nullptr);
    const ANIM_MULTI_CLIP* played = Anim_GetRefMultiAnimation(const_cast<ANIM_REF*>(&entry->ref));
    ASSERT_NE(played, nullptr);
    EXPECT_EQ(holder_->anim_player->layer_a->clip, Anim_MultiClipEntries(played)[0].clip.get());
    const bool both = entry->participation == 3;
    for (int32_t i = 0; i < 2; ++i) {
      GAME_ACTOR* d = t->defenders[i];
      EXPECT_EQ(MultiAnim_IsInHoldState(d) == 1, both) << i;
      if (both) EXPECT_EQ(d->anim_player->layer_a->clip, Anim_MultiClipEntries(played)[i + 1].clip.get()) << i;
    }
    with_both += both ? 1 : 0;
    EXPECT_EQ(Ball_GetCurrentBall()->holder, holder_);
    MultiAnim_EndDoubleTeamDefenders();
    MultiAnim_ClearDoubleTeamTrio();
    holder_->controller->user_slot = -1;
  }
  EXPECT_GT(with_both, 0);
}

// Every set chains to itself when the holder's clip ends. With the
// defenders at their places the trap goes on; once both have left it the
// holder goes back to his moves with the ball, not held on alone (a whole
// game stood still on a holder chained for good with nobody binding him).
// The computer's stick may start an escape first, so the clip's end is
// called here.
TEST_F(DefaultClipDoubleTeam, AChainedSetGoesOnOnlyWithADefenderWhoTakesHisPart) {
  default_clips_fixture::LOADED_CLIPS clips;
  for (const bool leave : {false, true}) {
    SCOPED_TRACE(leave ? "both left" : "both in place");
    Trap(7, true);
    const MULTIANIM_DT_TRIO* t = MultiAnim_GetDoubleTeamTrio();
    ASSERT_NE(t->defenders[1], nullptr);
    const int32_t set = t->set;
    if (leave) {
      for (GAME_ACTOR* d : {a_, b_}) {
        d->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
        MultiAnim_SwitchAnimState(d, &ANIM_STATE_MOVE, nullptr);
        Place(d, d->physics->position[0], -d_ * 1200.0f);
      }
      ASSERT_EQ(t->holder, holder_) << "the trio still names both";
    }
    MultiAnim_FinishHolderMove(holder_, holder_->anim_player->layer_a->clip);
    if (leave) {
      EXPECT_FALSE(MultiAnim_IsInHoldState(holder_)) << "held alone after his clip";
      EXPECT_EQ(t->holder, nullptr) << "the trap ended";
    } else {
      ASSERT_TRUE(MultiAnim_IsInHoldState(holder_));
      EXPECT_EQ(Words()->mode, 1) << "the set goes on, chained";
      EXPECT_EQ(t->set, set);
      EXPECT_TRUE(MultiAnim_IsInHoldState(a_) && MultiAnim_IsInHoldState(b_));
    }
    Player_StepGameFrame(kFrame);
    EXPECT_EQ(Ball_GetCurrentBall()->holder, holder_);
    if (leave) EXPECT_FALSE(MultiAnim_IsInHoldState(holder_));
    MultiAnim_EndDoubleTeamDefenders();
    MultiAnim_ClearDoubleTeamTrio();
  }
}

}  // namespace
}  // namespace double_team_test
