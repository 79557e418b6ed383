#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "engine/math/random.h"
#include "gameplay/actors/defence/help_defence.h"
#include "gameplay/actors/offence/inbound_setup.h"
#include "gameplay/actors/offence/set_play.h"
#include "gameplay/actors/team/late_game.h"
#include "gameplay/actors/team/team_tendencies.h"
#include "gameplay/actors/offence/transition.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/plays/play_table.h"
#include "gameplay/ball/plays/set_play_runner.h"
#include "tests/support/play_table_rows.h"
#include "gameplay/behavior/stack/behavior_moves.h"
#include "gameplay/courteval/defence/defender_slots.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "gameplay/courteval/defence/help_entries.h"
#include "league/game_mode/settings/game_settings.h"
#include "tests/support/generator_checks.h"
#include "tests/support/match_fixture.h"

namespace set_play_test {

using match_fixture::MATCH_TEST;
using generator_checks::SameGenerator;
using generator_checks::AdvancedBy;


constexpr uint32_t RoleWord(uint32_t receiver, uint32_t second, uint32_t third) {
  return receiver | (second << 3) | (third << 6);
}

TEST(SetPlay, AssignRoleSlotsTable) {
  struct CASE {
    int32_t receiver, second, third;
    uint32_t role_word;
    int32_t slots[5];
    int32_t third_role;
  };
  const CASE cases[] = {
      // Nothing given: slots 1..5 in role order.
      {0, 0, 0, RoleWord(0, 1, 2), {1, 2, 3, 4, 5}, 5},
      {0, 0, 0, RoleWord(5, 5, 5), {1, 2, 3, 4, 5}, 5},
      // Receiver slot 4 in role 2; the free roles count up past it.
      {4, 0, 0, RoleWord(2, 5, 5), {1, 2, 4, 3, 5}, 5},
      // All three placed.
      {3, 5, 1, RoleWord(0, 1, 4), {3, 5, 2, 4, 1}, 4},
      // Receiver role 5: its slot is still skipped by the free roles.
      {2, 0, 0, RoleWord(5, 5, 5), {1, 3, 4, 5, 0}, 5},
      // The third shares the receiver's slot: no role for it.
      {3, 0, 3, RoleWord(1, 5, 0), {1, 3, 2, 4, 5}, 5},
      // The third shares the second's role: no role for it.
      {2, 4, 5, RoleWord(0, 3, 3), {2, 1, 3, 4, 0}, 5},
      // Without a slot the role stays free for the count.
      {0, 4, 0, RoleWord(0, 1, 2), {1, 4, 2, 3, 5}, 5},
  };
  for (const CASE& c : cases) {
    PLAY_RECORD row{};
    row.flags = c.role_word;
    int32_t slots[5] = {9, 9, 9, 9, 9};
    EXPECT_EQ(Actor_AssignRoleSlots(slots, c.receiver, c.second, c.third, &row), c.third_role)
        << c.receiver << c.second << c.third;
    for (int32_t r = 0; r < 5; ++r)
      EXPECT_EQ(slots[r], c.slots[r]) << "role " << r << " of " << c.receiver << c.second << c.third;
  }
}

TEST(SetPlay, EndTransitionTableAtThreeAggressivenesses) {
  const float expected[8][3] = {{0, 0, 0},       {0, 0, 0},         {0.5f, 0, 0},      {1, 0, 0},
                                {1, 0.5f, 0.1f}, {1, 0.6f, 0.15f}, {1, 0.6f, 0.15f}, {1, 0.6f, 0.15f}};
  const float at[3] = {0.0f, 0.5f, 1.0f};
  for (int32_t option = 0; option < 8; ++option)
    for (int32_t k = 0; k < 3; ++k)
      EXPECT_FLOAT_EQ(Actor_GetEndTransitionChance(option, at[k]), expected[option][k]) << option << " at " << at[k];
  // Between the knots the pieces are straight lines.
  EXPECT_FLOAT_EQ(Actor_GetEndTransitionChance(4, 0.25f), 0.75f);
  EXPECT_FLOAT_EQ(Actor_GetEndTransitionChance(5, 0.75f), 0.375f);
  EXPECT_EQ(Actor_GetEndTransitionChance(8, 0.5f), 0.0f);
}

TEST_F(MATCH_TEST, ShouldEndTransitionDrawsOnceForEachChance) {
  Start();
  court_turn::SendHomeTowardPlusZ();  // the points below are written for home attacking +z
  Util_GetGameRandomGenerator().Seed(77);
  GAME_BALL* ball = Ball_GetCurrentBall();
  ball->position[2] = -400.0f;  // home attacks +z: its backcourt
  const float at[3] = {0.0f, 0.5f, 1.0f};
  for (int32_t option = 0; option < 8; ++option)
    for (float a : at) {
      for (int32_t trial = 0; trial < 4; ++trial) {
        const RANDOM_GENERATOR before = Util_GetGameRandomGenerator();
        const int32_t result = Actor_ShouldEndTransition(option, Home(), a);
        if (a == 0.0f) {
          EXPECT_EQ(result, 1);
          EXPECT_TRUE(AdvancedBy(before, 0));
          continue;
        }
        RANDOM_GENERATOR model = before;
        const float r = Util_RandomBitsToFloat(static_cast<uint32_t>(model.Next()));
        EXPECT_EQ(result, r < Actor_GetEndTransitionChance(option, a) ? 1 : 0) << option << " at " << a;
        EXPECT_TRUE(AdvancedBy(before, 1));
      }
    }
  // In the frontcourt it never ends and draws nothing.
  ball->position[2] = 10.0f;
  const RANDOM_GENERATOR before = Util_GetGameRandomGenerator();
  for (int32_t option = 0; option < 8; ++option)
    for (float a : at) EXPECT_EQ(Actor_ShouldEndTransition(option, Home(), a), 0);
  EXPECT_TRUE(AdvancedBy(before, 0));
}

// A kind-2 record ends the transition by the ratio of its two values
// (value / first; 0 when the first is below 1, so it always ends). The
// record is three words, the plan row's result the dead-ball flow hands
// the team: before, it was read as five, its two counters past the row.
TEST_F(MATCH_TEST, ShouldEndTransitionLateGameRatio) {
  Start();
  court_turn::SendHomeTowardPlusZ();  // the points below are written for home attacking +z
  Ball_GetCurrentBall()->position[2] = -400.0f;
  ACTOR_LATE_GAME_RECORD late{};
  late.kind = 2;
  Home()->control->late_game_record = &late;
  struct CASE {
    int32_t first;
    float value;
    int32_t result;
  };
  // Ratio 0 (first below 1) always ends; ratio 1 or more never does.
  for (const CASE& c : {CASE{0, 5.0f, 1}, CASE{4, 4.0f, 0}, CASE{2, 8.0f, 0}}) {
    late.first = c.first;
    late.value = c.value;
    for (float a : {0.0f, 0.5f, 1.0f}) {
      const RANDOM_GENERATOR before = Util_GetGameRandomGenerator();
      EXPECT_EQ(Actor_ShouldEndTransition(7, Home(), a), c.result) << c.first << "/" << c.value;
      EXPECT_TRUE(AdvancedBy(before, 1));
    }
  }
  // A plan row handed as the record: its code is the kind and its float
  // the plan value.
  static const ACTOR_LATE_PLAN_RESULT row{2, 13, 1.0f};
  Home()->control->late_game_record = &row;
  EXPECT_EQ(Actor_GetTeamPlayKind(Home()), 2);
  EXPECT_FLOAT_EQ(Actor_GetTeamPlanValue(Home()), 1.0f);
  Home()->control->late_game_record = nullptr;
}

TEST(SetPlay, TimesAfterTheReset) {
  GameTimer_SetRootSeconds(12.0f);
  Actor_ClearSetPlay(nullptr);
  EXPECT_EQ(Actor_TimeSincePlayStart(), 0.0f);
  Ball_GetSetPlayState()->start_time = 10.0f;
  Ball_GetSetPlayState()->last_time = 11.5f;
  EXPECT_FLOAT_EQ(Actor_TimeSincePlayStart(), 2.0f);
  EXPECT_FLOAT_EQ(Actor_TimeSinceLastPlayStep(), 0.5f);
  Actor_ClearSetPlay(nullptr);
  EXPECT_EQ(Actor_GetPlay(), 0u);
  GameTimer_SetRootSeconds(0.0f);
}

class SET_PLAY_MATCH : public MATCH_TEST {
 protected:
  void TearDown() override {
    PlayTableRows_Set(nullptr, 0);
    *Ball_GetSetPlayState() = SetPlayState{};
    Actor_ClearSetPlay(nullptr);
    Actor_ResetInboundSetup(1);
    CourtEval_ResetHelpEntries();
    GameTimer_SetRootSeconds(0.0f);
    MATCH_TEST::TearDown();
  }
  PLAY_RECORD rows_[3] = {};
};

constexpr uint32_t PlayWord(uint32_t row, uint32_t receiver, uint32_t second) {
  return 1u | (row << 4) | (receiver << 20) | (second << 23);
}

TEST_F(SET_PLAY_MATCH, BindPlayRolesRefusesRowsAndSlotsOutsideTheData) {
  Start();
  rows_[0] = PlayTableRows_Record(0x1F, RoleWord(1, 0, 2));
  PlayTableRows_Set(rows_, 1);
  GAME_ACTOR* out[5];
  struct CASE {
    uint32_t word;
  };
  for (uint32_t word : {PlayWord(2, 1, 2), PlayWord(0xFFFF, 1, 2), PlayWord(1, 1, 2), PlayWord(0, 6, 2),
                        PlayWord(0, 1, 7)}) {
    for (GAME_ACTOR*& a : out) a = Slot(Home(), 1);
    EXPECT_EQ(Actor_BindPlayRoles(Home(), out, word, nullptr), 0u) << std::hex << word;
    for (GAME_ACTOR* a : out) EXPECT_EQ(a, nullptr);
  }
  // Before a table is loaded every row word is refused.
  PlayTableRows_Set(nullptr, 0);
  EXPECT_EQ(Actor_BindPlayRoles(Home(), out, PlayWord(0, 1, 2), nullptr), 0u);
}

TEST_F(SET_PLAY_MATCH, BindPlayRolesByRoleWord) {
  Start();
  rows_[0] = PlayTableRows_Record(0x1F, RoleWord(1, 0, 2));
  PlayTableRows_Set(rows_, 1);
  GAME_ACTOR* out[5];
  // Receiver slot 4 (role 1), second slot 3 (role 0), the actor in slot 5 (role 2).
  const uint32_t word = PlayWord(0, 4, 3);
  EXPECT_EQ(Actor_BindPlayRoles(Home(), out, word, Slot(Home(), 5)), word);
  GAME_ACTOR* expected[5] = {Slot(Home(), 3), Slot(Home(), 4), Slot(Home(), 5), Slot(Home(), 1), Slot(Home(), 2)};
  for (int32_t r = 0; r < 5; ++r) EXPECT_EQ(out[r], expected[r]) << r;
  // A missing second slot is a pick; none is picked yet, so it stays empty.
  EXPECT_EQ(Actor_BindPlayRoles(Home(), out, PlayWord(0, 4, 0), nullptr), PlayWord(0, 4, 0));
  EXPECT_EQ(out[1], Slot(Home(), 4));
  // An inbound row takes the inbounder's slot into bits 26-28 and as the third.
  rows_[0].flags |= PLAY_FLAGS_VARIANT;
  PlayTableRows_Set(rows_, 1);
  Actor_GetInboundSetup()->inbounder = Slot(Home(), 2);
  const uint32_t bound = Actor_BindPlayRoles(Home(), out, PlayWord(0, 4, 3), Slot(Home(), 5));
  EXPECT_EQ((bound >> 26) & 7u, 2u);
  EXPECT_EQ((bound >> 23) & 7u, 0u);
  EXPECT_EQ(out[1], Slot(Home(), 4));
  EXPECT_EQ(out[2], Slot(Home(), 2));
  // Any other kind binds slot i + 1 to role i.
  EXPECT_EQ(Actor_BindPlayRoles(Home(), out, 3u, nullptr), 3u);
  for (int32_t r = 0; r < 5; ++r) EXPECT_EQ(out[r], Slot(Home(), r + 1));
}

TEST_F(SET_PLAY_MATCH, CheckPlayFinishCountsPlayersShortOfTheirTargets) {
  Start();
  GameType_SetRuleWord(4, 5);
  GameType_SetState(10);
  SetPlayState* run = Ball_GetSetPlayState();
  run->block.targets_valid = 1;
  for (int32_t r = 0; r < 5; ++r) {
    GAME_ACTOR* a = Slot(Home(), r + 1);
    run->players[r] = a;
    Place(a, 100.0f * static_cast<float>(r), 0.0f);
    run->block.slots[r].target[0] = 100.0f * static_cast<float>(r);
  }
  EXPECT_EQ(Actor_CheckPlayFinish(Home()), 1);
  // 400 away counts in live play (limit 133780.38), not at 300.
  run->block.slots[1].target[2] = 300.0f;
  EXPECT_EQ(Actor_CheckPlayFinish(Home()), 1);
  run->block.slots[1].target[2] = 400.0f;
  EXPECT_EQ(Actor_CheckPlayFinish(Home()), 0);
  // The inbounder takes no part.
  Actor_GetInboundSetup()->inbounder = Slot(Home(), 2);
  EXPECT_EQ(Actor_CheckPlayFinish(Home()), 1);
  Actor_GetInboundSetup()->inbounder = nullptr;
  // A counted player left with only the wait row is sent on again.
  Behavior_Push(Slot(Home(), 2), &Behavior_PlayWait);
  EXPECT_EQ(Actor_CheckPlayFinish(Home()), 0);
  const BEHAVIOR_ENTRY* top = Behavior_GetTop(Slot(Home(), 2));
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->row, &Behavior_MoveTo);
  EXPECT_EQ(Slot(Home(), 2)->behavior_stack->count, 1);
  // A late-game plan lets up to two stragglers finish, outside the throw-in.
  const ACTOR_LATE_PLAN_ENTRY plan{3, 0.0f};
  Home()->control->late_game_plan_entry = &plan;
  EXPECT_EQ(Actor_CheckPlayFinish(Home()), 1);
  run->block.slots[3].target[2] = 500.0f;
  EXPECT_EQ(Actor_CheckPlayFinish(Home()), 1);
  run->block.slots[4].target[2] = 500.0f;
  EXPECT_EQ(Actor_CheckPlayFinish(Home()), 0);
  run->block.slots[4].target[2] = 0.0f;
  run->kind = 3;
  EXPECT_EQ(Actor_CheckPlayFinish(Home()), 0);
  run->kind = 0;
  // In the throw-in state the limit widens to 209031.84: 400 no longer counts.
  GameType_SetState(8);
  run->block.slots[3].target[2] = 0.0f;
  EXPECT_EQ(Actor_CheckPlayFinish(Home()), 1);
  run->block.slots[1].target[2] = 460.0f;
  EXPECT_EQ(Actor_CheckPlayFinish(Home()), 0);  // the plan does not help in state 8
  Home()->control->late_game_plan_entry = nullptr;
  // A counted ball holder far off ends the check at once.
  GameType_SetState(10);
  Ball_SetHolder(Ball_GetCurrentBall(), Slot(Home(), 2));
  run->block.slots[1].target[2] = 600.0f;
  EXPECT_EQ(Actor_CheckPlayFinish(Home()), 0);
  // A role the play does not use only counts for the current slot.
  rows_[0] = PlayTableRows_Record(0x1D, RoleWord(5, 5, 5));  // role 1 unused
  PlayTableRows_Set(rows_, 1);
  run->play = PlayWord(0, 0, 0);
  run->block.ball_slot = 0;
  Ball_SetHolder(Ball_GetCurrentBall(), nullptr);
  EXPECT_EQ(Actor_CheckPlayFinish(Home()), 1);
  run->block.ball_slot = 1;
  EXPECT_EQ(Actor_CheckPlayFinish(Home()), 0);
}

TEST_F(SET_PLAY_MATCH, DefenceSideFlagsRenewFromTheGameTime) {
  Start();
  court_turn::SendHomeTowardPlusZ();  // the points below are written for home attacking +z
  Util_GetGameRandomGenerator().Seed(5);
  GameType_SetState(10);
  // The home team's opponents (away) get their flags; home attacks +z.
  GAME_ACTOR* p = Slot(Away(), 1);
  COURTEVAL_HELP_ENTRY* e = CourtEval_GetHelpEntry(p);
  ASSERT_NE(e, nullptr);
  GameTimer_SetRootSeconds(20.0f);
  RANDOM_GENERATOR before = Util_GetGameRandomGenerator();
  Actor_UpdateDefenceSideFlags(Home());
  EXPECT_TRUE(AdvancedBy(before, 5));  // every away player was due at 0
  RANDOM_GENERATOR model = before;
  // Away players run from the list's first; slot 1's draw is at its position.
  int32_t position = 0;
  for (GAME_ACTOR* a = Away()->first_player; a != p; a = Actor_GetNextTeammate(a)) ++position;
  for (int32_t i = 0; i < position; ++i) model.Next();
  const float r = Util_RandomBitsToFloat(static_cast<uint32_t>(model.Next()));
  EXPECT_FLOAT_EQ(e->next_decision, 20.0f + 6.0f + (2.0f * r - 1.0f));
  EXPECT_GE(e->next_decision, 25.0f);
  EXPECT_LE(e->next_decision, 27.0f);
  // Not due: no draw; due again later: renewed from the later time.
  before = Util_GetGameRandomGenerator();
  GameTimer_SetRootSeconds(24.9f);
  Actor_UpdateDefenceSideFlags(Home());
  EXPECT_TRUE(AdvancedBy(before, 0));
  GameTimer_SetRootSeconds(40.0f);
  Actor_UpdateDefenceSideFlags(Home());
  EXPECT_GE(e->next_decision, 45.0f);
  // Deep and strong side keep a band while set.
  struct STEP {
    float x, z;
    int32_t deep, strong;
  };
  const STEP steps[] = {{50.0f, 870.0f, 1, 1}, {0.0f, 850.0f, 1, 1},   {-50.0f, 830.0f, 0, 0},
                        {0.0f, 850.0f, 0, 0},  {45.72f, 868.68f, 0, 0}, {46.0f, 869.0f, 1, 1}};
  for (const STEP& s : steps) {
    Place(p, s.x, s.z);
    Actor_UpdateDefenceSideFlags(Home());
    EXPECT_EQ(e->deep, s.deep) << s.x << "," << s.z;
    EXPECT_EQ(e->strong_side, s.strong) << s.x << "," << s.z;
  }
  // Outside states 8 and 10 nothing changes.
  GameType_SetState(7);
  Place(p, -300.0f, 0.0f);
  Actor_UpdateDefenceSideFlags(Home());
  EXPECT_EQ(e->deep, 1);
}

TEST_F(SET_PLAY_MATCH, ThrowInFocusesTheDefenceOnTheInbounder) {
  Start();
  GameType_SetState(8);
  Actor_GetInboundSetup()->inbounder = Slot(Home(), 3);
  Actor_UpdateDefenceSideFlags(Home());
  for (int32_t s = 1; s <= 5; ++s) EXPECT_EQ(CourtEval_GetDefenderSlot(s)->ball_target, Slot(Home(), 3));
  // An inbounder of the defence is no ball target.
  Actor_GetInboundSetup()->inbounder = Slot(Away(), 3);
  Actor_UpdateDefenceSideFlags(Home());
  for (int32_t s = 1; s <= 5; ++s) EXPECT_EQ(CourtEval_GetDefenderSlot(s)->ball_target, nullptr);
}

TEST_F(SET_PLAY_MATCH, HelpTargetsFollowTheBallHandler) {
  Start();
  EXPECT_EQ(Actor_SetDefenceHelpTarget(), nullptr);
  Ball_SetHolder(Ball_GetCurrentBall(), Slot(Home(), 1));
  EXPECT_EQ(Actor_SetDefenceHelpTarget(), Slot(Home(), 1));
  EXPECT_EQ(CourtEval_GetHelpEntry(Slot(Away(), 4))->help_target, Slot(Home(), 1));
  // Only in live play; in control state 5 only unset targets or guards of it.
  GameType_SetState(10);
  Slot(Away(), 2)->behavior_stack->matchup_actor = Slot(Home(), 2);
  Actor_SetDefenceHelpTargetTo(Slot(Home(), 2), 5);
  EXPECT_EQ(CourtEval_GetHelpEntry(Slot(Away(), 2))->help_target, Slot(Home(), 2));
  EXPECT_EQ(CourtEval_GetHelpEntry(Slot(Away(), 3))->help_target, Slot(Home(), 1));
  Actor_SetDefenceHelpTargetTo(Slot(Home(), 2), 0);
  EXPECT_EQ(CourtEval_GetHelpEntry(Slot(Away(), 3))->help_target, Slot(Home(), 2));
  Actor_SetDefenceHelpTargetTo(Slot(Away(), 1), 0);  // not on offence
  EXPECT_EQ(CourtEval_GetHelpEntry(Slot(Away(), 3))->help_target, Slot(Home(), 2));
}

TEST_F(SET_PLAY_MATCH, CanRunTransitionGates) {
  Start();
  GameType_SetRuleWord(4, 5);
  EXPECT_EQ(Actor_CanRunTransition(), 1);
  GameType_SetRuleWord(2, 1u << 5);
  EXPECT_EQ(Actor_CanRunTransition(), 0);
  GameType_SetRuleWord(2, 1u << 10);
  EXPECT_EQ(Actor_CanRunTransition(), 0);
  GameType_SetRuleWord(2, 0);
  GameType_SetRuleWord(4, 1);
  EXPECT_EQ(Actor_CanRunTransition(), 0);
  GameType_SetRuleWord(4, 2);
  GameMode_SetOverrideEnabled(1);
  EXPECT_EQ(Actor_CanRunTransition(), 0);
  CourtEval_GetDrillBlock()->index = 0;
  CourtEval_GetDrillBlock()->flags = 1u << 10;
  EXPECT_EQ(Actor_CanRunTransition(), 1);
  CourtEval_GetDrillBlock()->index = 0;
  CourtEval_GetDrillBlock()->flags = 0;
  GameMode_SetOverrideEnabled(0);
}

TEST_F(SET_PLAY_MATCH, PendingParticipantsAndSideFlags) {
  Start();
  GameType_SetRuleWord(4, 5);
  TeamCoachRecord* r = Home()->control;
  PLAYERDATA* bench = &match_fixture::Rows().rows[0][8];
  EXPECT_EQ(Actor_AddPlayParticipant(r, 2, bench), 1);
  EXPECT_EQ(Actor_AddPlayParticipant(r, 2, &match_fixture::Rows().rows[0][9]), 0);  // slot taken
  EXPECT_EQ(Actor_AddPlayParticipant(r, 4, bench), 0);                              // already listed
  EXPECT_EQ(Actor_AddPlayParticipant(r, 6, bench), 0);
  EXPECT_EQ(r->request_count, 1);
  EXPECT_EQ(Actor_IsSideFlagged(Slot(Home(), 2)), 0);
  Actor_AddActorToTeamPlay(Slot(Home(), 4), &match_fixture::Rows().rows[0][9]);
  EXPECT_EQ(r->request_count, 2);
  EXPECT_EQ(Actor_IsSideFlagged(Slot(Home(), 2)), 1);
  EXPECT_EQ(Actor_IsSideFlagged(nullptr), 0);
  EXPECT_EQ(Actor_RemovePlayParticipant(r, 2), 1);
  EXPECT_EQ(Actor_RemovePlayParticipant(r, 2), 0);
  EXPECT_EQ(r->request_count, 1);
  Actor_SetPlayExtra(r, 7);
  EXPECT_EQ(Actor_GetPlayExtra(r), 7);
  Actor_ClearPlayExtras(r);
  EXPECT_EQ(r->request_count, 0);
  EXPECT_EQ(r->requested[3], nullptr);
  EXPECT_EQ(Actor_GetPlayExtra(r), 0);
}

TEST_F(SET_PLAY_MATCH, RandomTeammateDrawsOnceAndSkipsFlaggedPlayers) {
  Start();
  GameType_SetRuleWord(4, 5);
  Util_GetGameRandomGenerator().Seed(9);
  for (int32_t trial = 0; trial < 8; ++trial) {
    const RANDOM_GENERATOR before = Util_GetGameRandomGenerator();
    RANDOM_GENERATOR model = before;
    const int32_t k = static_cast<int32_t>(static_cast<uint32_t>(model.Next()) % 5u);
    GAME_ACTOR* expected = Home()->first_player;
    for (int32_t i = 0; i < k; ++i) expected = Actor_GetNextTeammate(expected);
    EXPECT_EQ(Actor_PickRandomTeammate(Home()), expected);
    EXPECT_TRUE(AdvancedBy(before, 1));
  }
  // With a flagged player only four remain: a fifth pick finds nobody.
  Home()->first_player->flags |= ACTOR_FLAG_SKIP;
  int32_t nobody = 0;
  for (int32_t trial = 0; trial < 40; ++trial) nobody += Actor_PickRandomTeammate(Home()) == nullptr;
  EXPECT_GT(nobody, 0);
  Home()->first_player->flags &= ~ACTOR_FLAG_SKIP;
}

}  // namespace set_play_test

namespace set_play_test {

TEST_F(SET_PLAY_MATCH, PassReceiversRankedBySideCode) {
  Start();
  court_turn::SendHomeTowardPlusZ();  // the points below are written for home attacking +z
  GAME_ACTOR* passer = Slot(Home(), 1);
  Place(passer, 0.0f, 0.0f);
  Place(Slot(Home(), 2), 300.0f, 100.0f);   // nearest, far in x
  Place(Slot(Home(), 3), -100.0f, 300.0f);  // second, near in x
  Place(Slot(Home(), 4), 0.0f, 900.0f);
  Place(Slot(Home(), 5), 0.0f, -900.0f);
  passer->anim_player->cos_heading = 1.0f;  // faces +z, its direction of play
  EXPECT_EQ(Actor_RankPassReceivers(passer), 4);
  EXPECT_EQ(Actor_GetPassSideCode(Slot(Home(), 2)), 4);
  EXPECT_EQ(Actor_GetPassSideCode(Slot(Home(), 3)), 1);
  EXPECT_EQ(Actor_GetPassSideCode(Slot(Home(), 4)), 0);
  // Facing away: the order is by court slot, so slots 2 and 3 again.
  passer->anim_player->cos_heading = -1.0f;
  Place(Slot(Home(), 3), -100.0f, 2000.0f);
  EXPECT_EQ(Actor_RankPassReceivers(passer), 4);
  EXPECT_EQ(Actor_GetPassSideCode(Slot(Home(), 3)), 1);
  // A passer of the defence ranks nobody.
  EXPECT_EQ(Actor_RankPassReceivers(Slot(Away(), 1)), 0);
  EXPECT_EQ(Actor_GetPassSideCode(Slot(Home(), 2)), 0);
}

TEST_F(SET_PLAY_MATCH, PlayRolesByPlayState) {
  Start();
  SetPlayState* run = Ball_GetSetPlayState();
  run->block.targets_valid = 1;
  run->play = 3u;
  for (int32_t r = 0; r < 5; ++r) run->players[r] = Slot(Home(), r + 1);
  run->block.slots[1].role_state = 2;
  run->block.slots[3].role_state = 3;
  run->block.slots[3].target[0] = 11.0f;
  run->block.slots[3].lead_target[0] = 22.0f;
  run->block.slots[0].step_words[0] = 7;
  float point[4];
  int32_t flag = -1;
  Home()->control->phase = 3;
  EXPECT_EQ(Actor_GetPassTargetPoint(Slot(Home(), 2), Slot(Home(), 4), point, &flag), 0);
  EXPECT_EQ(Actor_GetPlayPasser(), nullptr);
  EXPECT_EQ(Actor_GetCurrentSlotActor(), nullptr);  // no play step yet
  Home()->control->play_step = 1;
  run->block.ball_slot = 2;
  EXPECT_EQ(Actor_GetCurrentSlotActor(), Slot(Home(), 3));
  Home()->control->phase = 4;
  EXPECT_EQ(Actor_GetPlayPasser(), Slot(Home(), 2));
  EXPECT_EQ(Actor_GetPassTargetPoint(Slot(Home(), 2), Slot(Home(), 4), point, &flag), 1);
  EXPECT_EQ(point[0], 11.0f);
  EXPECT_EQ(flag, 0);
  run->block.slots[3].lead_target_valid = 1;
  EXPECT_EQ(Actor_GetPassTargetPoint(Slot(Home(), 2), Slot(Home(), 4), point, &flag), 1);
  EXPECT_EQ(point[0], 22.0f);
  EXPECT_EQ(Actor_GetPassTargetPoint(Slot(Home(), 4), Slot(Home(), 2), point, &flag), 0);
  int32_t a = -1, b = -1;
  Actor_GetPlayStepWords(Slot(Home(), 1), &a, &b);
  EXPECT_EQ(a, 7);
  Actor_GetPlayStepWords(Slot(Away(), 1), &a, &b);
  EXPECT_EQ(a, 0);
  // Another role holding the ball in live play.
  GameType_SetState(10);
  Ball_SetHolder(Ball_GetCurrentBall(), Slot(Home(), 5));
  EXPECT_EQ(Actor_HasOtherRoleInPlay(), 1);
  Ball_SetHolder(Ball_GetCurrentBall(), Slot(Home(), 2));  // the passer's role
  EXPECT_EQ(Actor_HasOtherRoleInPlay(), 0);
  Ball_SetHolder(Ball_GetCurrentBall(), Slot(Home(), 3));  // the current slot
  EXPECT_EQ(Actor_HasOtherRoleInPlay(), 0);
  EXPECT_EQ(Actor_IsPlayInProgress(), 0);
  GameType_SetState(8);
  EXPECT_EQ(Actor_IsPlayInProgress(), 1);
  // Target points: the bound role's, else the position at y 0.
  Place(Slot(Away(), 1), 5.0f, 6.0f);
  Actor_GetPlayTargetPoint(point, Slot(Away(), 1));
  EXPECT_EQ(point[0], 5.0f);
  EXPECT_EQ(point[1], 0.0f);
  EXPECT_EQ(point[2], 6.0f);
  Actor_ClearSetPlay(Home());
  EXPECT_EQ(Home()->control->play_step, 0);
  EXPECT_EQ(Actor_GetPlay(), 0u);
}

TEST_F(SET_PLAY_MATCH, LateGameRecordsAndFrontcourtInbounds) {
  Start();
  court_turn::SendHomeTowardPlusZ();  // the points below are written for home attacking +z
  GameType_SetRuleWord(4, 5);
  EXPECT_EQ(Actor_GetTeamPlayKind(Home()), 0);
  EXPECT_EQ(Actor_IsTeamPlayKind3Or4(Home()), 0);
  ACTOR_LATE_GAME_RECORD late{};
  late.value = 0.4f;
  Home()->control->late_game_record = &late;
  for (int32_t kind = 0; kind < 5; ++kind) {
    late.kind = kind;
    EXPECT_EQ(Actor_IsTeamPlayKind3Or4(Home()), kind >= 3 ? 1 : 0);
  }
  EXPECT_FLOAT_EQ(Actor_GetTeamPlanValue(Home()), 0.4f);
  Home()->control->late_game_record = nullptr;
  EXPECT_EQ(Actor_GetTeamPlanValue(Home()), 0.0f);
  // Its byte is byte 2 of the row (position 2 home, 3 away), not pair 2.
  ACTOR_LINEUP_SERVICES row{};
  row.coaching_byte = [](int32_t position) { return position == 2 ? 60 : position == 3 ? 30 : position == 4 ? 90 : 0; };
  Actor_SetLineupServices(&row);
  EXPECT_FLOAT_EQ(Actor_GetTeamPlanValue(Home()), 0.6f);
  EXPECT_FLOAT_EQ(Actor_GetTeamPlanValue(Away()), 0.3f);
  Actor_SetLineupServices(nullptr);
  // Threshold by plan code: 0 and 1 at 0, 4 at -0.01, the others refuse.
  struct CASE {
    int32_t code;
    float z;
    int32_t result;
  };
  ACTOR_LATE_PLAN_ENTRY plan{};
  Home()->control->late_game_plan_entry = &plan;
  for (const CASE& c : {CASE{0, 0.0f, 0}, CASE{0, 1.0f, 1}, CASE{1, 1.0f, 1}, CASE{4, -0.005f, 1},
                        CASE{4, -0.02f, 0}, CASE{2, 500.0f, 0}, CASE{3, 500.0f, 0}, CASE{5, 500.0f, 0}}) {
    plan.code = c.code;
    Rules_GetState()->inbound_spot[2] = c.z;
    EXPECT_EQ(Actor_IsInboundSpotInFrontcourt(Home()), c.result) << c.code << " at " << c.z;
    EXPECT_EQ(Actor_GetTeamPlayRecordWord(Home()), c.code);
  }
  Home()->control->late_game_plan_entry = nullptr;
  // Behind the spot: the offence inbounds, waits for the frontcourt and the
  // spot is at or behind half court.
  RULES_STATE* rules = Rules_GetState();
  rules->inbound_team = Home();
  rules->inbound_spot[2] = 0.0f;
  EXPECT_EQ(Actor_IsOffenceBehindSpot(), 0);
  rules->flags = 0x20u;
  EXPECT_EQ(Actor_IsOffenceBehindSpot(), 1);
  rules->inbound_spot[2] = 1.0f;
  EXPECT_EQ(Actor_IsOffenceBehindSpot(), 0);
  rules->inbound_spot[2] = -1.0f;
  rules->inbound_team = Away();
  EXPECT_EQ(Actor_IsOffenceBehindSpot(), 0);
  GameType_SetRuleWord(4, 4);
  Rules_GetState()->inbound_spot[2] = 500.0f;
  EXPECT_EQ(Actor_IsInboundSpotInFrontcourt(Home()), 0);
}

TEST(SetPlay, InboundRecordAndStoppageBlock) {
  INBOUND_SETUP* s = Actor_GetInboundSetup();
  INBOUND_STOPPAGE_BLOCK* b = Actor_GetStoppageBlock();
  GAME_ACTOR actors[4] = {};
  s->inbounder = &actors[0];
  s->inbound_play = 0x11u;
  s->self_inbound = 1;
  b->side_check_done = 1;
  for (int32_t i = 0; i < 4; ++i) b->pairs[i] = &actors[i];
  EXPECT_EQ(Actor_GetPairPartner(&actors[0]), &actors[2]);
  EXPECT_EQ(Actor_GetPairPartner(&actors[3]), &actors[1]);
  EXPECT_EQ(Actor_GetPairPartner(nullptr), nullptr);
  EXPECT_EQ(Actor_GetInbounder(), &actors[0]);
  EXPECT_EQ(Actor_GetInboundPlay(), 0x11u);
  Actor_SetInboundMarkWord(0);
  Actor_ResetInboundAndIntensityBlocks();
  EXPECT_EQ(Actor_GetInbounder(), nullptr);
  EXPECT_EQ(Actor_GetSelfInbound(), 0);
  EXPECT_EQ(b->side_check_done, 0);
  EXPECT_EQ(Actor_GetPairPartner(&actors[0]), nullptr);
  EXPECT_EQ(Actor_GetInboundMarkWord(), 1);
  unsigned char entries[5 * 144];
  EXPECT_EQ(Actor_GetSlotEntry(entries, nullptr), nullptr);
}

}  // namespace set_play_test

namespace set_play_test {

TEST_F(SET_PLAY_MATCH, AvailabilityListsAndHoldRows) {
  Start();
  PLAYERDATA* p = Actor_GetPlayerRow(Slot(Home(), 1));
  PLAYER_GAME_STATE* s = Player_GetGameState(p);
  ASSERT_NE(s, nullptr);
  struct CASE {
    int32_t fouled_out, injury_state, play_type, result;
  };
  for (const CASE& c : {CASE{0, 0, 0, 1}, CASE{0, 3, 0, 1}, CASE{0, 1, 0, 0}, CASE{1, 0, 0, 0}, CASE{0, 0, 8, 0}}) {
    s->fouled_out = c.fouled_out;
    s->injury_state = c.injury_state;
    GameMode_SetPlayType(c.play_type);
    EXPECT_EQ(Actor_IsPlayerAvailable(p), c.result) << c.fouled_out << c.injury_state << c.play_type;
  }
  s->fouled_out = s->injury_state = 0;
  GameMode_SetPlayType(0);
  EXPECT_EQ(Actor_IsPlayerAvailable(nullptr), 0);

  // The list keeps its entries and fills the free ones in team order.
  GAME_ACTOR* list[5] = {Slot(Home(), 3), nullptr, nullptr, nullptr, nullptr};
  EXPECT_EQ(Actor_FillPlayerList(list, Home()), 5);
  EXPECT_EQ(list[0], Slot(Home(), 3));
  EXPECT_EQ(std::count(list, list + 5, Slot(Home(), 3)), 1);
  EXPECT_EQ(Actor_FillPlayerList(list, Home()), 5);

  GameType_SetRuleWord(4, 5);
  PLAYERDATA* bench = &match_fixture::Rows().rows[0][7];
  EXPECT_EQ(Actor_IsInSideLineupList(Slot(Home(), 1)), 0);
  Home()->control->requested[2] = p;
  EXPECT_EQ(Actor_IsInSideLineupList(Slot(Home(), 1)), 1);
  EXPECT_EQ(Actor_IsInSideLineupList(nullptr), 0);
  Home()->control->requested[2] = bench;

  GAME_ACTOR* a = Slot(Home(), 4);
  EXPECT_EQ(Actor_HasHoldRowA(a), 0);
  Behavior_Push(a, &Actor_HoldRowB);
  Behavior_Push(a, &Behavior_PlayWait);
  EXPECT_EQ(Actor_HasHoldRowA(a), 0);
  EXPECT_EQ(Actor_HasHoldRowB(a), 1);
}

TEST_F(SET_PLAY_MATCH, SideFlaggedInStateFourteenSparesTheRestartSlotsEntry) {
  Start();
  GameType_SetRuleWord(4, 5);
  TeamCoachRecord* r = Home()->control;
  r->substitution_flags = 4u;
  GameType_SetState(14);
  Rules_GetState()->restart_actor = Slot(Home(), 2);
  // The slot-2 entry names the actor's own player and is counted.
  r->requested[1] = Actor_GetPlayerRow(Slot(Home(), 3));
  r->request_count = 2;
  EXPECT_EQ(Actor_IsSideFlagged(Slot(Home(), 3)), 0);
  EXPECT_EQ(Actor_IsSideFlagged(Slot(Home(), 4)), 1);
  r->request_count = 1;  // entries are counted only up to pendingCount
  EXPECT_EQ(Actor_IsSideFlagged(Slot(Home(), 3)), 1);
  Rules_GetState()->restart_actor = nullptr;
}

TEST_F(SET_PLAY_MATCH, DefenceRecordWords) {
  Start();
  COURTEVAL_DEFENCE_RECORD* d = CourtEval_GetDefenceRecord(Home());
  ASSERT_NE(d, nullptr);
  for (int32_t i = 0; i < COURTEVAL_DEFENCE_WORDS; ++i) d->words[i] = i + 100;
  CourtEval_GetHelpEntry(Slot(Home(), 2))->help_flag = 1;
  Actor_ClearDefenceFlags(Home());
  for (int32_t i = 0; i < 5; ++i) {
    EXPECT_EQ(d->words[45 + i], 140 + i);
    EXPECT_EQ(d->words[53 + i], 0);
    EXPECT_EQ(d->words[66 + i], 0);
  }
  EXPECT_EQ(d->words[52], 152);
  EXPECT_EQ(CourtEval_GetHelpEntry(Slot(Home(), 2))->help_flag, 0);
  Actor_ClearTeamDefenceBlock(Home());
  for (int32_t i : {0, 39, 50, 51, 58, 59, 66, 70, 72, 75}) EXPECT_EQ(d->words[i], 0) << i;
  for (int32_t i : {40, 45, 49, 52, 60, 65, 71}) EXPECT_NE(d->words[i], 0) << i;
  // The per-slot records: one by court slot, none outside 1..5.
  EXPECT_EQ(Actor_GetDefenceRecord(nullptr), nullptr);
  EXPECT_NE(Actor_GetDefenceRecord(Slot(Away(), 5)), Actor_GetDefenceRecord(Slot(Away(), 4)));
  EXPECT_EQ(Actor_GetDefenceRecord(Slot(Away(), 5)), Actor_GetDefenceRecord(Slot(Home(), 5)));
}

}  // namespace set_play_test

namespace set_play_test {

class COORDINATOR_MATCH : public SET_PLAY_MATCH {
 protected:
  void TearDown() override {
    Actor_ResetTransitionCoordinator();
    Actor_SetTransitionHoldAddend(0.0f);
    Actor_SetLineupServices(nullptr);
    SET_PLAY_MATCH::TearDown();
  }
};

TEST_F(COORDINATOR_MATCH, ResetAndSlotQueries) {
  Start();
  TransitionCoordinator* c = Actor_GetTransitionCoordinator();
  c->run_state = 2;
  c->option = 3;
  c->user_takeover = 1;
  c->slots[4].lock = TRANSITION_SLOT_OUTLET;
  Actor_GetHelpDefenceState()->help_stamp = 9.0f;
  Actor_GetDefenceRecord(Slot(Away(), 2))->help = 2;
  Actor_ResetTransitionCoordinator();
  EXPECT_EQ(Actor_GetRunState(), 0);
  EXPECT_EQ(Actor_GetOption(), 7);
  EXPECT_EQ(c->next_option_check, 3.4028235e38f);
  EXPECT_EQ(c->user_takeover, 0);
  EXPECT_EQ(Actor_FindLockedSlot(), 0);
  EXPECT_EQ(Actor_GetHelpDefenceState()->help_stamp, 0.0f);
  EXPECT_EQ(Actor_GetDefenceRecord(Slot(Away(), 2))->help, 0);
  // The first locked slot; a lock of 1 is no outlet.
  c->slots[2].lock = 1;
  c->slots[3].lock = TRANSITION_SLOT_OUTLET;
  c->slots[5].lock = TRANSITION_SLOT_OUTLET;
  EXPECT_EQ(Actor_FindLockedSlot(), 3);
  // Ordered: a pass order below the count and a lane kind of 1..3.
  c->ordered_count = 2;
  struct CASE {
    int32_t pass_order, lane_kind, ordered;
  };
  for (const CASE& k : {CASE{0, 1, 1}, CASE{1, 3, 1}, CASE{2, 2, 0}, CASE{0, 0, 0}, CASE{0, 4, 0}}) {
    c->slots[1] = {0, k.lane_kind, k.pass_order};
    EXPECT_EQ(Actor_IsSlotOrdered(Slot(Home(), 1)), k.ordered) << k.pass_order << " " << k.lane_kind;
    EXPECT_EQ(Actor_GetLaneKind(Slot(Home(), 1)), k.lane_kind);
  }
  EXPECT_EQ(Actor_GetLaneKind(nullptr), 0);
  // By pass order and by lane kind, among the offence (home).
  for (int32_t slot = 1; slot <= 5; ++slot) c->slots[slot] = {0, slot, 5 - slot};
  int32_t found = -1;
  EXPECT_EQ(Actor_GetPlayerByPassOrder(1, &found), Slot(Home(), 4));
  EXPECT_EQ(found, 4);
  EXPECT_EQ(Actor_GetPlayerByPassOrder(9, &found), nullptr);
  EXPECT_EQ(found, 0);
  EXPECT_EQ(Actor_GetPlayerBySpotKey(2), Slot(Home(), 2));
  EXPECT_EQ(Actor_GetPlayerBySpotKey(0), nullptr);
}

// Byte 6 of the interleaved row: home at position 6, away at 7; pair 6
// (positions 12 and 13) is the play-call tendency, which the hold leaves.
int32_t HoldByte(int32_t position) {
  return position == 6 ? 100 : position == 7 ? 40 : position == 12 || position == 13 ? 70 : 0;
}

TEST_F(COORDINATOR_MATCH, HoldIsTheShorterOfTheCurveAndTheBallsDistance) {
  Start();
  court_turn::SendHomeTowardPlusZ();  // the points below are written for home attacking +z
  ACTOR_LINEUP_SERVICES s{};
  s.coaching_byte = &HoldByte;  // home byte 6 = 100, away 40
  Actor_SetLineupServices(&s);
  GameTimer_SetRootSeconds(10.0f);
  TransitionCoordinator* c = Actor_GetTransitionCoordinator();
  struct CASE {
    float ball_z;
    int32_t period, plan_code;
    uint32_t flags;
    float addend, hold;
  };
  // Home attacks +z. At z -1432.56 the distance term is 6.2666 s; near the
  // far baseline it is short. Home's a = 1 gives 5.5, a plan code of 1 gives 5.
  const float far = 2865.12f * 0.0021872264f;
  const CASE cases[] = {
      {-1432.56f, 1, 0, 0u, 0.0f, 5.5f},
      {-1432.56f, 4, 1, 0u, 0.0f, 5.0f},
      {-1432.56f, 4, 5, 0u, 0.0f, 5.5f},
      {-1432.56f, 3, 1, 0u, 0.0f, 5.5f},  // plans count from period 4
      {1000.0f, 1, 0, 0u, 0.0f, 432.56f * 0.0021872264f},
      {1000.0f, 1, 0, 1u, 0.5f, 432.56f * 0.0021872264f + 0.5f},
      {-1432.56f, 1, 0, 0u, 0.0f, std::min(5.5f, far)},
  };
  ACTOR_LATE_PLAN_ENTRY plan{};
  Home()->control->late_game_plan_entry = &plan;
  for (const CASE& k : cases) {
    Ball_GetCurrentBall()->position[2] = k.ball_z;
    Rules_GetState()->period = k.period;
    plan.code = k.plan_code;
    Home()->control->flags = k.flags;
    Actor_SetTransitionHoldAddend(k.addend);
    Actor_StartTransitionHold(Home());
    EXPECT_NEAR(c->hold_until, 10.0f + k.hold, 1e-4f) << k.ball_z << " " << k.period << " " << k.plan_code;
  }
  Home()->control->late_game_plan_entry = nullptr;
  Home()->control->flags = 0;
  // Away attacks -z: its byte 40 gives a = 0.4, on the flat part (5.0).
  Ball_GetCurrentBall()->position[2] = 1432.56f;
  Rules_GetState()->period = 1;
  Actor_StartTransitionHold(Away());
  EXPECT_NEAR(c->hold_until, 15.0f, 1e-4f);
  // Without a team the direction is +1: the ball on the far baseline gives no hold.
  Actor_StartTransitionHold(nullptr);
  EXPECT_NEAR(c->hold_until, 10.0f, 1e-4f);
}

}  // namespace set_play_test
