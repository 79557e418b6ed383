/*
 * Checks the yes-or-no questions that animation selection asks about an actor, mostly as tables of
 * cases run against a hand-built actor. ACTOR_FIXTURE wires a state, a player and a controller
 * into that actor, and WithEvents describes clips with numbered events at chosen times, so a case
 * sets little more than what its query reads. The reaction tests at the end need a started match
 * instead, because the answer also depends on the game state, the current ball, the root clock and
 * the other players.
 */
#include <gtest/gtest.h>

#include "gameplay/anim/action/action_queries.h"

#include <cmath>

#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/body/landing_states.h"
#include "gameplay/anim/choice/anim_choice.h"
#include "gameplay/anim/choice/anim_predicates.h"
#include "gameplay/multianim/core/multi_anim_strategy.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "tests/support/clip_fixture.h"
#include "tests/support/match_fixture.h"

namespace anim_predicates_test {

// One actor with its own records; the state, its clip and time are set
// per case.
struct ACTOR_FIXTURE {
  ANIM_STATE state{};
  ANIM_PLAYER_RECORDS records{};
  // Members are initialised in declaration order, so records must stay above player: the set-up
  // call works on records, and player refers to what it returns.
  ANIM_PLAYER& player = *Anim_SetUpPlayer(&records, 1, 0u, nullptr);
  ACTOR_CONTROLLER controller{};
  GAME_ACTOR actor{};
  ACTOR_FIXTURE() {
    // The actor points at this fixture's own members, so a copied fixture would still refer to the
    // state and controller of the original.
    actor.kind = ACTOR_KIND_PLAYER;
    actor.anim_state = &state;
    actor.anim_player = &player;
    actor.controller = &controller;
  }
  // Writes the clip and time straight into layer a, so a case sits at an exact moment and nothing
  // advances it. A null clip stands for an actor that plays nothing.
  void Play(const ANIM_CLIP* clip, float t) {
    player.layer_a->clip = clip;
    player.layer_a->time = t;
  }
};

// Gives a plain clip the listed events, each with its number first and its time in seconds second.
// Times belong within the clip's one second.
CLIP_DESCRIPTION WithEvents(std::vector<CLIP_WRITER_EVENT> events) {
  CLIP_DESCRIPTION d = clip_fixture::Plain(31);  // 1 s
  d.events = std::move(events);
  return d;
}

TEST(Predicates, WasCategorySinceHoldsInTheCategoryEvenAtTimeZero) {
  // The category is the top byte of the id, so 0x02000000 is category 2.
  static const ANIM_STATE_DESC cat2 = {0x02000000u}, cat3 = {0x03000000u}, cat5 = {0x05000000u};
  // A current state of the category counts at once, even 0 s in with t at 0.5. After the category
  // is left, the previous state counts once time_in_state has reached t: 0.5 against 0.5 gives 1,
  // 0.49 gives 0. With no previous state the answer is 0 however long the current one has lasted.
  struct CASE {
    const ANIM_STATE_DESC* now;
    const ANIM_STATE_DESC* before;
    float time_in_state, t;
    int32_t was2, was3;
  } cases[] = {
      {&cat2, nullptr, 0.0f, 0.5f, 1, 0},  {&cat5, &cat2, 0.5f, 0.5f, 1, 0}, {&cat5, &cat2, 0.49f, 0.5f, 0, 0},
      {&cat5, &cat3, 0.6f, 0.5f, 0, 1},    {&cat5, nullptr, 9.0f, 0.0f, 0, 0},
  };
  for (const CASE& c : cases) {
    ACTOR_FIXTURE f;
    f.state.desc = c.now;
    f.state.prev_desc = c.before;
    f.state.time_in_state = c.time_in_state;
    EXPECT_EQ(Anim_WasCategory2Since(&f.actor, c.t), c.was2) << c.time_in_state;
    EXPECT_EQ(Anim_WasCategory3Since(&f.actor, c.t), c.was3) << c.time_in_state;
  }
}

TEST(Predicates, MoveLockIsOpenOutsideEvents51To52AndWithoutEither) {
  clip_fixture::WINDOW_CLIP both(WithEvents({{51, 0.2f, {}}, {52, 0.6f, {}}}));
  clip_fixture::WINDOW_CLIP no52(WithEvents({{51, 0.2f, {}}}));
  // A locked state is closed from event 51 to event 52 with both ends included, so 0.2, 0.4 and
  // 0.6 give 0 while 0.1 and 0.7 give 1. Without the lock flag, without event 52 or without a clip
  // there is no closed stretch, and 0.4 is open.
  struct CASE {
    const ANIM_CLIP* clip;
    bool locked;
    float t;
    int32_t open;
  } cases[] = {
      {both.Clip(), false, 0.4f, 1}, {both.Clip(), true, 0.1f, 1}, {both.Clip(), true, 0.2f, 0},
      {both.Clip(), true, 0.4f, 0},  {both.Clip(), true, 0.6f, 0}, {both.Clip(), true, 0.7f, 1},
      {no52.Clip(), true, 0.4f, 1},  {nullptr, true, 0.4f, 1},
  };
  for (const CASE& c : cases) {
    ACTOR_FIXTURE f;
    f.state.state_flags = c.locked ? ANIM_STATE_MOVE_LOCK : 0;
    f.Play(c.clip, c.t);
    EXPECT_EQ(Anim_IsMoveLockOpen(&f.actor), c.open) << c.t << (c.clip == no52.Clip() ? " without 52" : "");
    // The form for kinds applies the lock to a cheerleader just as the plain query does, but a
    // referee gets 1 even at 0.4 s into a locked clip.
    f.actor.kind = ACTOR_KIND_CHEERLEADER;
    EXPECT_EQ(Anim_IsMoveLockOpenForKinds(&f.actor), c.open);
    f.actor.kind = ACTOR_KIND_REFEREE;
    EXPECT_EQ(Anim_IsMoveLockOpenForKinds(&f.actor), 1);
  }
}

TEST(Predicates, ToggleIsOnBetweenLeavingTheFloorAndLanding) {
  clip_fixture::WINDOW_CLIP jump(WithEvents({{42, 0.2f, {}}, {43, 0.5f, {}}}));
  clip_fixture::WINDOW_CLIP flat(WithEvents({{43, 0.5f, {}}}));
  // With both events the toggle comes on exactly at event 42 (0.2 s) and is off again at 0.6, past
  // event 43. A clip that lacks event 42 counts as on throughout, even at 0.9 s, after its event
  // 43.
  struct CASE {
    const ANIM_CLIP* clip;
    float t;
    int32_t on;
  } cases[] = {{jump.Clip(), 0.1f, 0}, {jump.Clip(), 0.2f, 1}, {jump.Clip(), 0.3f, 1},
               {jump.Clip(), 0.6f, 0}, {flat.Clip(), 0.1f, 1}, {flat.Clip(), 0.9f, 1}};
  for (const CASE& c : cases) {
    ACTOR_FIXTURE f;
    f.Play(c.clip, c.t);
    EXPECT_EQ(Anim_IsToggleOnAtTime(&f.actor), c.on) << c.t;
  }
}

TEST(Predicates, LeavingTheLockByCategoryAndEvent14) {
  clip_fixture::WINDOW_CLIP clip(WithEvents({{14, 0.5f, {}}}));
  static const ANIM_STATE_DESC cat1 = {0x01000000u}, cat4c = {0x4c000000u}, cat5 = {0x05000000u};
  // An unlocked state can be left at once. Under the lock, category 1 may leave without waiting
  // for event 14, category 0x4c only from the event on (0.4 gives 0, 0.5 gives 1), and category 5
  // not even at 0.9. A locked state without a descriptor cannot be left.
  struct CASE {
    const ANIM_STATE_DESC* desc;
    bool locked;
    float t;
    int32_t can;
  } cases[] = {{&cat5, false, 0.0f, 1}, {&cat1, true, 0.0f, 1},  {&cat5, true, 0.9f, 0},
               {&cat4c, true, 0.4f, 0}, {&cat4c, true, 0.5f, 1}, {nullptr, true, 0.5f, 0}};
  for (const CASE& c : cases) {
    ACTOR_FIXTURE f;
    f.state.desc = c.desc;
    f.state.state_flags = c.locked ? ANIM_STATE_MOVE_LOCK : 0;
    f.Play(clip.Clip(), c.t);
    EXPECT_EQ(Anim_CanLeaveLock(&f.actor), c.can) << c.t;
  }
}

TEST(Predicates, EarlyInStateNeedsAPreviousStateOfAnotherFamily) {
  static const ANIM_STATE_DESC cat1 = {0x01000002u}, cat4c = {0x4c000000u}, cat5 = {0x05000000u};
  // The limit is 0.3 s and is itself excluded: 0.29 is early, 0.3 is not. Coming from category 1
  // or 0x4c, or from no state at all, is not early even at 0.1 s.
  struct CASE {
    const ANIM_STATE_DESC* before;
    float time_in_state;
    int32_t early;
  } cases[] = {{&cat5, 0.29f, 1}, {&cat5, 0.3f, 0}, {&cat1, 0.1f, 0}, {&cat4c, 0.1f, 0}, {nullptr, 0.1f, 0}};
  for (const CASE& c : cases) {
    ACTOR_FIXTURE f;
    f.state.desc = &cat5;
    f.state.prev_desc = c.before;
    f.state.time_in_state = c.time_in_state;
    EXPECT_EQ(Anim_IsEarlyInState(&f.actor), c.early) << c.time_in_state;
  }
}

// States that share an id are told apart by identity.
TEST(Predicates, DescriptorIdentityNotIdTellsStatesApart) {
  ACTOR_FIXTURE f;
  // The state has to point at the shared descriptor object itself, since a local copy with an
  // equal id would not match here. The category queries go by the id, which is why other tests can
  // make up their own descriptors.
  f.state.desc = &State01B;
  EXPECT_EQ(Anim_IsInState01B(&f.actor), 1);
  EXPECT_EQ(Anim_IsInState01D(&f.actor), 0);
  EXPECT_EQ(Anim_IsInStateMove149(&f.actor), 0) << "same id 0x01000000";
  f.state.desc = &ANIM_STATE_SINGLE_LANDING;
  EXPECT_EQ(Anim_IsInState2E(&f.actor), 1);
  f.state.desc = &State37B;
  EXPECT_EQ(Anim_IsInSixStateFamily(&f.actor), 1);
  f.state.desc = &State17B;
  EXPECT_EQ(Anim_IsInSixStateFamily(&f.actor), 0) << "the 0x17 shooting state is not of the family";
  f.state.partner_flag = 1;
  EXPECT_EQ(Anim_HasPartner(&f.actor), 1);
  f.state.mode_word = 4;
  EXPECT_EQ(Anim_IsInModeFour(&f.actor), 1);
  EXPECT_EQ(Anim_IsInModeFour(nullptr), 0);
}

TEST(Predicates, WorkingRecordFlagWords) {
  // The working record is raw words whose meaning depends on the current descriptor. Word 2 holds
  // the flag bits of StateMove112, and word 0, set to 3, is the step that State01B reads further
  // down.
  uint32_t record[4] = {3, 0, 0, 0};
  ACTOR_FIXTURE f;
  f.state.sub_record = record;
  f.state.desc = &StateMove112;
  // Sets one bit at a time and asks all four queries, so a query that looked at a neighbouring bit
  // would fail. With bit 14 (0x4000) only the second may answer 1.
  for (int32_t bit = 13; bit <= 16; ++bit) {
    record[2] = 1u << bit;
    EXPECT_EQ(Anim_HasMove112Flag13(&f.actor), bit == 13 ? 1 : 0);
    EXPECT_EQ(Anim_HasMove112Flag14(&f.actor), bit == 14 ? 1 : 0);
    EXPECT_EQ(Anim_HasMove112Flag15(&f.actor), bit == 15 ? 1 : 0);
    EXPECT_EQ(Anim_HasMove112Flag16(&f.actor), bit == 16 ? 1 : 0);
  }
  EXPECT_EQ(Anim_HasMove112Flag13(nullptr), 0);
  f.state.desc = &State01B;
  EXPECT_EQ(Anim_IsInState01BStep(&f.actor, 3), 1);
  EXPECT_EQ(Anim_IsInState01BStep(&f.actor, 2), 0);

  // The catch states' auxiliary record: bits 20-21.
  static const ANIM_STATE_DESC catching = {0x11000000u};
  // The same array now serves as the auxiliary record. Category 0x11 is free when it has none. Bit
  // 21 alone makes it neither free nor marked, and bit 20 alone makes it marked.
  f.state.desc = &catching;
  f.state.aux_record = nullptr;
  EXPECT_EQ(Anim_IsCategory11Free(&f.actor), 1);
  f.state.aux_record = record;
  record[2] = 1u << 21;
  EXPECT_EQ(Anim_IsCategory11Free(&f.actor), 0);
  EXPECT_EQ(Anim_IsCategory11Marked(&f.actor), 0);
  record[2] = 1u << 20;
  EXPECT_EQ(Anim_IsCategory11Marked(&f.actor), 1);
  // The phase comes from phase_word only in category 0x11. Under State01B the stored 0.25 is
  // ignored and the answer is 1.
  f.state.phase_word = 0.25f;
  EXPECT_EQ(Anim_GetCategory11Phase(&f.state), 0.25f);
  f.state.desc = &State01B;
  EXPECT_EQ(Anim_GetCategory11Phase(&f.state), 1.0f);
  EXPECT_EQ(Anim_IsCategory11Free(&f.actor), 0) << "other categories";
}

TEST(Predicates, LinkedActionStateNeedsBits31And1WithBit12Clear) {
  // The second row adds bit 3 to show that further bits do not matter, and the last two rows show
  // that neither bit 1 nor bit 31 is enough alone.
  struct CASE {
    uint32_t flags;
    int32_t linked;
  } cases[] = {{(1u << 31) | 2u, 1}, {(1u << 31) | 2u | 8u, 1}, {(1u << 31) | 2u | (1u << 12), 0}, {2u, 0}, {1u << 31, 0}};
  for (const CASE& c : cases) {
    const LOCOMOTION_SET record = {nullptr, 0, c.flags, 0};
    ANIM_STATE s{};
    s.desc = &ANIM_STATE_ACTION;
    // The query reaches the flags through the active set of the state's locomotion block, so the
    // record must outlive the call.
    MultiAnim_LocomotionBlock(&s)->active.set = &record;
    EXPECT_EQ(Anim_IsState01DLinked(&s), c.linked) << std::hex << c.flags;
  }
  ANIM_STATE s{};
  s.desc = &ANIM_STATE_ACTION;
  EXPECT_EQ(Anim_IsState01DLinked(&s), 0) << "no linked record";
}

TEST(Predicates, CandidateFlagTests) {
  // Bits 12 and 13 are read together as a number, not as separate flags: 1 gives 1.6, 2 gives 3.0
  // and 3 gives 2.5, while 0 gives infinity. The role test accepts any of bits 12, 13, 14, 17 and
  // 30, but not 24. The injury filter passes the rows with bit 13 or 14 set.
  struct CASE {
    uint32_t flags;
    float pace;
    int32_t role, injury;
  } cases[] = {
      {0, INFINITY, 0, 0},         {1u << 12, 1.6f, 1, 0},          {2u << 12, 3.0f, 1, 1},
      {3u << 12, 2.5f, 1, 1},      {4u << 12, INFINITY, 1, 1},      {1u << 30, INFINITY, 1, 0},
      {1u << 17, INFINITY, 1, 0},  {1u << 24, INFINITY, 0, 0},
  };
  for (const CASE& c : cases) {
    EXPECT_EQ(Anim_TimeByPaceBits(c.flags), c.pace) << std::hex << c.flags;
    EXPECT_EQ(Anim_CandidateHasRoleBits(c.flags), c.role) << std::hex << c.flags;
    // The injury filter takes a match and not a flag word, so the lambda wraps the flags in a
    // minimal candidate row. The match points at that local row, which lives until the lambda
    // returns.
    EXPECT_EQ([&] { MULTI_ANIM_CANDIDATE row{}; row.flags_a = c.flags; MULTI_ANIM_MATCH m{}; m.candidate = &row; return MultiAnim_GetInjuryUtil()->Filter(&m); }(), c.injury) << std::hex << c.flags;
  }
}

TEST(Predicates, KindValuesAndTheIdleTablesByKind) {
  ACTOR_FIXTURE f;
  // The two queries are not opposites: values 3 to 6 are neither active nor idle.
  for (int32_t v = 0; v <= 8; ++v) {
    f.state.kind_value = v;
    EXPECT_EQ(Anim_IsKindValueActive(&f.actor), v == 1 || v == 2 || v == 8 ? 1 : 0) << v;
    EXPECT_EQ(Anim_IsKindValueIdle(&f.actor), v == 0 || v == 7 ? 1 : 0) << v;
  }
  // Empty tables are enough, because a table is recognised by its address. The table named other
  // has the same content as the rest and still counts as a different one.
  static const ANIM_CHOICE_TABLE bench_idle{}, coach_a{}, camera_q{}, other{};
  ANIM_IDLE_TABLES tables{};
  tables.bench[1] = &bench_idle;
  tables.coach[0] = &coach_a;
  tables.camera_operator[0] = &camera_q;
  Anim_SetIdleTables(&tables);
  // The coach query answers the other way round from the two others: 0 on a registered idle table
  // and 1 off it. A null choice table is not idle for the bench, although the unfilled bench slot
  // is null too.
  struct CASE {
    int32_t (*test)(const GAME_ACTOR*);
    const ANIM_CHOICE_TABLE* table;
    int32_t idle;
  } cases[] = {{Anim_BenchUsesIdleTables, &bench_idle, 1},          {Anim_BenchUsesIdleTables, &other, 0},
               {Anim_BenchUsesIdleTables, nullptr, 0},              {Anim_CoachOffIdleTables, &coach_a, 0},
               {Anim_CoachOffIdleTables, &other, 1},                {Anim_CameraOperatorUsesIdleTables, &camera_q, 1},
               {Anim_CameraOperatorUsesIdleTables, nullptr, 0}};
  for (const CASE& c : cases) {
    f.state.choice_table = c.table;
    EXPECT_EQ(c.test(&f.actor), c.idle);
  }
  // Drops the registration so that later tests do not see tables that belong to this one.
  Anim_SetIdleTables(nullptr);
}

TEST(Predicates, State01AWindowNeedsAStepOfTheListAndEvent51Last) {
  clip_fixture::WINDOW_CLIP clip(WithEvents({{51, 0.2f, {}}, {52, 0.6f, {}}}));
  // Both conditions must hold. Steps 8, 10, 22, 25 and 28 are on the list, while 9, 23 and 29 fail
  // at the same 0.4 s. Step 8 fails at 0.1, before event 51, and at 0.7, after event 52.
  struct CASE {
    uint32_t step;
    float t;
    int32_t in;
  } cases[] = {{8, 0.4f, 1},  {10, 0.4f, 1}, {22, 0.4f, 1}, {25, 0.4f, 1}, {28, 0.4f, 1}, {9, 0.4f, 0},
               {23, 0.4f, 0}, {29, 0.4f, 0}, {8, 0.1f, 0},  {8, 0.7f, 0}};
  for (const CASE& c : cases) {
    // State01A keeps its step in word 3 of the record, unlike State01B, whose step is word 0.
    uint32_t record[4] = {0, 0, 0, c.step};
    ACTOR_FIXTURE f;
    f.state.desc = &State01A;
    f.state.sub_record = record;
    f.Play(clip.Clip(), c.t);
    EXPECT_EQ(Anim_IsState01AInWindow(&f.actor), c.in) << c.step << " at " << c.t;
    f.state.desc = &State01B;
    EXPECT_EQ(Anim_IsState01AInWindow(&f.actor), 0) << "same id, other state";
  }
}

// Provides a started match in game state 10. The root clock and the time of the last reaction
// outlive a single test, so both are reset on the way in and on the way out. The game state is set
// after Start(), so it replaces whatever the start leaves.
class LOOSE_REACTION_TEST : public match_fixture::MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    GameTimer_InitRoot();
    Anim_ResetReactionTime();
    GameType_SetState(10);
  }
  void TearDown() override {
    Anim_ResetReactionTime();
    GameTimer_InitRoot();
    MATCH_TEST::TearDown();
  }
};

TEST_F(LOOSE_REACTION_TEST, ReactionsStartInLivePlayOnALooseBall) {
  GAME_BALL* ball = Ball_GetCurrentBall();
  // Ball states 0, 2, 7 and 8 let a reaction start, 1 and 3 do not, and game state 9 blocks it
  // even with ball state 0. Rule word 4 blocks at value 1 but not at 2, and rule word 2 blocks
  // with bit 10 set.
  struct CASE {
    int32_t game_state, ball_state, rule_word, rule_value, can;
  } cases[] = {{10, 0, 0, 0, 1}, {10, 2, 0, 0, 1}, {10, 7, 0, 0, 1}, {10, 8, 0, 0, 1}, {10, 1, 0, 0, 0},
               {10, 3, 0, 0, 0}, {9, 0, 0, 0, 0},  {10, 0, 4, 1, 0}, {10, 0, 4, 2, 1}, {10, 0, 2, 1 << 10, 0}};
  for (const CASE& c : cases) {
    GameType_SetState(c.game_state);
    GameType_SetRuleWord(c.rule_word, static_cast<uint32_t>(c.rule_value));
    ball->state = c.ball_state;
    EXPECT_EQ(Anim_CanStartReaction(ball), c.can) << c.game_state << " " << c.ball_state << " " << c.rule_word;
    // Clears the word this row wrote, because the next row may set a different one and would
    // otherwise run under both rules.
    GameType_SetRuleWord(c.rule_word, 0);
  }
}

TEST_F(LOOSE_REACTION_TEST, TheTimedFormWaitsAFifthOfASecondAndForBusyPlayers) {
  static const ANIM_STATE_DESC busy = {0x22000000u};
  GAME_BALL* ball = Ball_GetCurrentBall();
  ball->state = 2;
  // Two waits apply, one from the ball's state_time and one from the last noted reaction. The ball
  // state dates from 1.0, so 1.1 is too soon and 1.25 is enough. The reaction noted at 1.25 then
  // blocks 1.35 and has run out by 1.5.
  ball->state_time = 1.0f;
  GameTimer_SetRootSeconds(1.1f);
  EXPECT_EQ(Anim_CanStartReactionNow(ball), 0) << "the ball state is 0.1 s old";
  GameTimer_SetRootSeconds(1.25f);
  EXPECT_EQ(Anim_CanStartReactionNow(ball), 1);
  Anim_NoteReaction();
  GameTimer_SetRootSeconds(1.35f);
  EXPECT_EQ(Anim_CanStartReactionNow(ball), 0) << "0.1 s after the last reaction";
  GameTimer_SetRootSeconds(1.5f);
  EXPECT_EQ(Anim_CanStartReactionNow(ball), 1);
  // The clock still stands at 1.5, where both waits are over, so the 0 comes from this one player
  // alone.
  GAME_ACTOR* p = Slot(Away(), 3);
  p->anim_state->desc = &busy;
  EXPECT_EQ(Anim_CanStartReactionNow(ball), 0) << "a player in category 0x22";
  p->anim_state->desc = nullptr;
}

TEST_F(LOOSE_REACTION_TEST, SideOfTeamConditionComparesCourtHalfAndAttackDirection) {
  GAME_ACTOR* a = Slot(Home(), 1);
  // The expected answer is derived from the attack direction, so the test holds whichever way the
  // home team plays. With a direction of 0 or less, x = -100 gives 1 and x = 100 gives 0; with a
  // positive one the answers swap.
  const int32_t backwards = Actor_GetAttackDirection(Home()) <= 0 ? 1 : 0;
  Place(a, -100.0f, 0.0f);
  EXPECT_EQ(Anim_ScriptCondSideOfTeam(a, 0, 0, 0), backwards);
  Place(a, 100.0f, 0.0f);
  EXPECT_EQ(Anim_ScriptCondSideOfTeam(a, 0, 0, 0), 1 - backwards);
  EXPECT_EQ(Anim_ScriptCondAlways(nullptr, 0, 0, 0), 1);
}

}  // namespace anim_predicates_test
