#include "gameplay/anim/pairs/group_moments.h"

#include <gtest/gtest.h>

#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/gametype/drills/drill_state.h"

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/state/transitional_states.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/courtside/group_moment_rows.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "tests/support/match_fixture.h"

namespace group_moments_test {

using match_fixture::MATCH_TEST;

int32_t g_reactions = 0;
int32_t g_allow = 0;

int32_t StartReaction(GAME_ACTOR*) { return ++g_reactions, 1; }
int32_t Allow(GAME_ACTOR*) { return g_allow; }

class GroupMomentsTest : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    Anim_ResetGroupMoments();
    g_reactions = g_allow = 0;
    ANIM_GROUP_MOMENT_SERVICES s{};
    s.GameType_StartPlayerReaction = StartReaction;
    s.GameType_AllowsGroupMoment = Allow;
    Anim_SetGroupMomentServices(&s);
    GameType_SetState(3);
  }
  void TearDown() override {
    Anim_SetGroupMomentServices(nullptr);
    Anim_ResetGroupMoments();
    MATCH_TEST::TearDown();
  }
  static int32_t TryAt(GAME_ACTOR* a, float t) {
    GameTimer_SetRootSeconds(t);
    return Anim_TryGroupMoment(a, nullptr, 0, 0);
  }
};

TEST_F(GroupMomentsTest, OneMomentInTenSecondsAndADefenderWaitsThirteen) {
  GAME_ACTOR* attacker = Slot(Home(), 1);
  GAME_ACTOR* defender = Slot(Away(), 1);
  ASSERT_TRUE(attacker && defender);

  EXPECT_EQ(TryAt(attacker, 20.0f), 1);
  EXPECT_EQ(attacker->anim_state->frame_scratch, 1);
  EXPECT_FLOAT_EQ(attacker->behavior_stack->event_time, 20.0f);
  EXPECT_FLOAT_EQ(attacker->behavior_stack->event_value, 20.0f);
  EXPECT_EQ(TryAt(attacker, 29.9f), 0);
  EXPECT_EQ(TryAt(attacker, 30.1f), 1);

  EXPECT_EQ(TryAt(defender, 20.0f), 1);
  EXPECT_FLOAT_EQ(defender->behavior_stack->event_time, 23.0f);
  EXPECT_EQ(TryAt(defender, 30.1f), 0);
  EXPECT_EQ(TryAt(defender, 32.9f), 0);
  EXPECT_EQ(TryAt(defender, 33.1f), 1);
  EXPECT_EQ(g_reactions, 4);
}

TEST_F(GroupMomentsTest, GatesRefuseBeforeAnyReaction) {
  GAME_ACTOR* p = Slot(Home(), 2);
  ASSERT_TRUE(p);
  GameTimer_SetRootSeconds(50.0f);

  // Game states: 8 and 10 only with the game type's permission; 3, 11,
  // 13, 17 and 18 always; others never.
  struct {
    int32_t state, allow, expected;
  } rows[] = {{10, 0, 0}, {10, 1, 1}, {8, 0, 0}, {8, 1, 1}, {11, 0, 1}, {13, 0, 1}, {17, 0, 1},
              {18, 0, 1}, {14, 1, 0}, {2, 1, 0}};
  for (const auto& r : rows) {
    GameType_SetState(r.state);
    g_allow = r.allow;
    p->behavior_stack->event_time = 0.0f;
    EXPECT_EQ(Anim_TryGroupMoment(p, nullptr, 0, 0), r.expected) << "state " << r.state << " allow " << r.allow;
  }

  GameType_SetState(3);
  p->behavior_stack->event_time = 0.0f;
  // A situation spot of one of the situation-spot actors, outside a recent
  // dead ball.
  Behavior_Push(p, &Behavior_SituationSpot);
  GameType_SetSituationSpotActor(0, p);
  EXPECT_EQ(Anim_TryGroupMoment(p, nullptr, 0, 0), 0);
  GameType_SetSituationSpotActor(0, nullptr);
  Behavior_PopToLevel(p, 0);

  // Locked in a state outside category 1 and the reaction state.
  Anim_SwitchState(p, &ANIM_STATE_PRESENT_TIMER);
  p->anim_state->state_flags |= ANIM_STATE_MOVE_LOCK;
  EXPECT_EQ(Anim_TryGroupMoment(p, nullptr, 0, 0), 0);
  p->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  EXPECT_EQ(Anim_TryGroupMoment(p, nullptr, 0, 0), 1);

  // Coaches never ask and mark nothing.
  GAME_ACTOR* coach = Actor_GetKindHead(ACTOR_KIND_COACH);
  ASSERT_TRUE(coach && coach->anim_state);
  coach->anim_state->frame_scratch = 0;
  EXPECT_EQ(Anim_TryGroupMoment(coach, nullptr, 0, 0), 0);
  EXPECT_EQ(coach->anim_state->frame_scratch, 0);
}

TEST_F(GroupMomentsTest, RequestsNeedAFreeSlotAndAFoundGroup) {
  GAME_ACTOR* p = Slot(Home(), 3);
  ASSERT_TRUE(p);
  // Every slot taken: refused, the slots' candidates untouched.
  GameTimer_SetRootSeconds(30.0f);
  for (int32_t i = 0; i < ANIM_GROUP_MOMENT_SLOTS; ++i) {
    Anim_GetGroupMomentSlot(i)->in_use = 1;
    Anim_GetGroupMomentSlot(i)->end_time = 31.0f;
    Anim_GetGroupMomentSlot(i)->candidate.group_size = 3;
  }
  EXPECT_EQ(Anim_RequestGroupMoment(p, 0, -1.0f, -1.0f), 0);
  const float point[4] = {0, 0, 0, 1};
  EXPECT_EQ(Anim_RequestGroupMomentAt(p, point, -1.0f, -1.0f, 0), 0);
  for (int32_t i = 0; i < ANIM_GROUP_MOMENT_SLOTS; ++i) EXPECT_EQ(Anim_GetGroupMomentSlot(i)->candidate.group_size, 3);

  // Once their moments have ended the slots are free again: the search
  // runs in the first one, finds no group, and nothing starts.
  GameTimer_SetRootSeconds(31.0f);
  EXPECT_EQ(Anim_RequestGroupMoment(p, 0, -1.0f, -1.0f), 0);
  EXPECT_EQ(Anim_GetGroupMomentSlot(0)->candidate.group_size, 0);
  EXPECT_EQ(Anim_GetGroupMomentSlot(1)->candidate.group_size, 3);
  EXPECT_EQ(Anim_RequestGroupMomentAt(p, point, -1.0f, -1.0f, 0), 0);
  for (int32_t i = 0; i < ANIM_GROUP_MOMENT_SLOTS; ++i) EXPECT_EQ(Anim_GetGroupMomentSlot(i)->in_use, 0);

  // A point request refused falls through to the reaction and stamps both.
  GameTimer_SetRootSeconds(40.0f);
  EXPECT_EQ(Anim_TryGroupMoment(p, point, 1, 0), 1);
  EXPECT_EQ(g_reactions, 1);
  EXPECT_FLOAT_EQ(p->behavior_stack->event_value, 40.0f);
}

TEST_F(GroupMomentsTest, ShotEndRetryAndEvent4) {
  GAME_ACTOR* p = Slot(Home(), 4);
  ASSERT_TRUE(p);
  Anim_RequestShotEndMoment(p);
  EXPECT_EQ(Anim_IsShotEndRetryPending(), 1);
  GameType_SetState(10);
  Anim_RetryShotEndMoment(p);  // cleared outside state 14 too
  EXPECT_EQ(Anim_IsShotEndRetryPending(), 0);
  Anim_RequestShotEndMoment(p);
  GameType_SetState(14);
  Anim_RetryShotEndMoment(p);  // retried once, then cleared
  EXPECT_EQ(Anim_IsShotEndRetryPending(), 0);

  // Event 4 clears the lock in category 0x41.
  Anim_SwitchState(p, &ANIM_STATE_PRESENT_TIMER);
  p->anim_state->state_flags |= ANIM_STATE_MOVE_LOCK;
  Anim_OnEvent4(p);
  EXPECT_EQ(p->anim_state->state_flags & ANIM_STATE_MOVE_LOCK, 0u);
}

TEST_F(GroupMomentsTest, MomentRowHoldsEachParticipantForTheDuration) {
  GAME_ACTOR* a = Slot(Home(), 1);
  GAME_ACTOR* b = Slot(Home(), 2);
  ASSERT_TRUE(a && b);
  TEAMAI_GROUP_CANDIDATE none{};
  EXPECT_EQ(Behavior_StartGroupMoment(&none, 1.0f), 0);

  GameTimer_SetRootSeconds(10.0f);
  TEAMAI_GROUP_CANDIDATE pair{};
  pair.members[0] = a;
  pair.members[1] = b;
  pair.group_size = 2;
  ASSERT_EQ(Behavior_StartGroupMoment(&pair, -1.0f), 1);  // 2 s by default
  for (GAME_ACTOR* x : {a, b}) {
    ASSERT_EQ(Behavior_GetTop(x)->row, &Behavior_GroupMoment);
    GameTimer_SetRootSeconds(11.9f);
    Behavior_RunStack(x);
    EXPECT_EQ(Behavior_GetTop(x) ? Behavior_GetTop(x)->row : nullptr, &Behavior_GroupMoment);
    GameTimer_SetRootSeconds(12.0f);
    Behavior_RunStack(x);
    EXPECT_NE(Behavior_GetTop(x) ? Behavior_GetTop(x)->row : nullptr, &Behavior_GroupMoment);
  }
}

}  // namespace group_moments_test
