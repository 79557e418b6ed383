#include <gtest/gtest.h>

#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/multianim/locomotion/action_block.h"
#include "gameplay/multianim/locomotion/locomotion_matchup.h"
#include "gameplay/multianim/locomotion/locomotion_search.h"
#include "gameplay/multianim/core/multianim_seams.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/rules/state/rules_state.h"
#include "tests/support/action_rig.h"
#include "tests/support/match_fixture.h"

namespace locomotion_queries_test {

TEST(LocomotionQueries, SetClassesAndStateTests) {
  struct SET_CASE {
    uint32_t low;
    int32_t c10332, c102, stand;
  } sets[] = {
      {0x10332u, 1, 0, 0}, {0x50332u, 0, 0, 0}, {0x102u, 0, 1, 0},  {0x106u, 0, 1, 1},
      {0x6u, 0, 0, 1},     {0x7u, 0, 0, 0},     {0x2u, 0, 0, 0},    {0x80000002u, 0, 0, 0},
  };
  for (const SET_CASE& c : sets) {
    const LOCOMOTION_SET s{nullptr, 0, c.low, 0};
    EXPECT_EQ(MultiAnim_IsSetClass10332(&s), c.c10332) << std::hex << c.low;
    EXPECT_EQ(MultiAnim_IsSetClass102(&s), c.c102) << std::hex << c.low;
    EXPECT_EQ(MultiAnim_IsSetStandClass(&s), c.stand) << std::hex << c.low;
  }
  EXPECT_EQ(MultiAnim_IsSetStandClass(nullptr), 0);

  action_rig::RIG r;
  const LOCOMOTION_ENTRY stop{0, nullptr, nullptr, 0x40004u, LOCOMOTION_ENTRY_SPECIAL, 0, 0, 0, 0};
  const LOCOMOTION_ENTRY turn{0, nullptr, nullptr, 0x4u, 0, 0, 0, 0, 0};
  const LOCOMOTION_SET move{nullptr, 0, 0x80000002u, 0};
  r.w.active.entry = &stop;
  EXPECT_EQ(MultiAnim_IsInReleaseStop(&r.state), 1);
  r.w.active.entry = &turn;
  EXPECT_EQ(MultiAnim_IsInReleaseStop(&r.state), 0);
  r.w.active.kind = 8;
  EXPECT_EQ(MultiAnim_IsInKind8Turn(&r.state), 1);
  r.w.active.kind = 7;
  EXPECT_EQ(MultiAnim_IsInKind8Turn(&r.state), 0);
  EXPECT_EQ(MultiAnim_IsInCategory35Move(&r.state), 0);
  r.w.active.set = &move;
  EXPECT_EQ(MultiAnim_IsInCategory35Move(&r.state), 1);
  r.state.desc = nullptr;
  EXPECT_EQ(MultiAnim_IsInReleaseStop(&r.state), 0) << "outside the state";
  EXPECT_EQ(MultiAnim_IsInCategory35Move(&r.state), 0);
}

// The plain entry tests: served bits (every special entry counts as
// served), start bits of flag word A, and a mask carried whole.
TEST(LocomotionQueries, EntryTests) {
  struct CASE {
    uint32_t a, b;
    int32_t start_or_served, special;
  } cases[] = {
      {0u, 0u, 0, 0},
      {0x100u, 0u, 1, 0},
      {0x10000000u, 0u, 1, 0},
      {0x80u, 0u, 0, 0},
      {0u, 0x1000u, 1, 0},
      {0u, 0x800000u, 1, 0},
      {0u, 0x1000000u, 0, 0},
      {0u, LOCOMOTION_ENTRY_SPECIAL, 1, 1},
      {0x3d0000u, LOCOMOTION_ENTRY_SPECIAL, 1, 1},
  };
  for (const CASE& c : cases) {
    const LOCOMOTION_ENTRY e{0, nullptr, nullptr, c.a, c.b, 0, 0, 0, 0};
    EXPECT_EQ(MultiAnim_IsStartOrServedEntry(&e), c.start_or_served) << std::hex << c.a << " " << c.b;
    EXPECT_EQ(MultiAnim_IsSpecialEntry(&e), c.special) << std::hex << c.b;
  }
  EXPECT_EQ(MultiAnim_IsStartOrServedEntry(nullptr), 0);
  EXPECT_EQ(MultiAnim_IsSpecialEntry(nullptr), 0);
  const LOCOMOTION_ENTRY e{0, nullptr, nullptr, 0x10332u, 0x2000u, 0, 0, 0, 0};
  const uint64_t m = MultiAnim_EntryMask(&e);
  EXPECT_EQ(MultiAnim_HasEntryMask(&e, m), 1);
  EXPECT_EQ(MultiAnim_HasEntryMask(&e, m & ~1ull), 1);
  EXPECT_EQ(MultiAnim_HasEntryMask(&e, 0), 1);
  EXPECT_EQ(MultiAnim_HasEntryMask(&e, m | 0x80u), 0) << "one bit the entry lacks";
  EXPECT_EQ(MultiAnim_HasEntryMask(nullptr, 0), 0);
}

class AttackDepth : public match_fixture::MATCH_TEST {};

// The defence measures from the deepest attacker; the attacker from
// himself, and so does a defender when every attacker stands behind -3048.
TEST_F(AttackDepth, TheDeepestAttackerElseOwnDistance) {
  Start();
  const float d = static_cast<float>(Actor_GetAttackDirection(Rules_GetState()->offence));
  TEAM_GAME_RECORD* offence = Rules_GetState()->offence;
  TEAM_GAME_RECORD* defence = offence->opponent;
  GAME_ACTOR* defender = defence->first_player;
  GAME_ACTOR* attacker = offence->first_player;
  int32_t i = 0;
  for (GAME_ACTOR* p = offence->first_player; p; p = Actor_GetNextTeammate(p), ++i) Place(p, 0.0f, d * 100.0f * i);
  Place(defender, 0.0f, d * 1000.0f);
  EXPECT_FLOAT_EQ(MultiAnim_GetDepthToAttackBasket(defender), ACTOR_BASKET_Z - 100.0f * (i - 1));
  EXPECT_FLOAT_EQ(MultiAnim_GetDepthToAttackBasket(attacker), Player_GetDistanceToAttackBasket(attacker));
  for (GAME_ACTOR* p = offence->first_player; p; p = Actor_GetNextTeammate(p)) Place(p, 0.0f, -d * 3100.0f);
  EXPECT_FLOAT_EQ(MultiAnim_GetDepthToAttackBasket(defender), Player_GetDistanceToAttackBasket(defender));
}

// In a match: a contest state left behind, or a shot of his under 2 s old, counts; a
// plain previous state or an older shot does not.
class ContestQueries : public match_fixture::MATCH_TEST {};

TEST_F(ContestQueries, WasInContestByPreviousStateOrARecentShot) {
  Start();
  GAME_ACTOR* p = Rules_GetState()->offence->first_player;
  GAME_BALL* ball = Ball_GetCurrentBall();
  ASSERT_TRUE(p && ball);
  ANIM_STATE* s = p->anim_state;
  const ANIM_STATE_DESC* kept_prev = s->prev_desc;
  GAME_ACTOR* kept_shooter = ball->shooter;
  const float kept_release = ball->release_time;
  static const ANIM_STATE_DESC dunk_contest = {0x30000000u}, loco = {0x01000000u}, block = {0x0a000000u};
  const float now = GameTimer_GetRootSeconds();
  struct CASE {
    const char* name;
    const ANIM_STATE_DESC* prev;
    GAME_ACTOR* shooter;
    float shot_age;
    int32_t was;
  } cases[] = {
      {"category 48 behind", &dunk_contest, nullptr, 0.0f, 1},
      {"category 10 behind", &block, nullptr, 0.0f, 1},
      {"locomotion behind", &loco, nullptr, 0.0f, 0},
      {"his shot 1.9 s ago", &loco, p, 1.9f, 1},
      {"his shot 2 s ago", &loco, p, 2.0f, 0},
      {"no previous state, another's shot", nullptr, Actor_GetNextTeammate(p), 0.5f, 0},
  };
  for (const CASE& c : cases) {
    s->prev_desc = c.prev;
    ball->shooter = c.shooter;
    ball->release_time = now - c.shot_age;
    EXPECT_EQ(MultiAnim_WasInContestState(p), c.was) << c.name;
  }
  s->prev_desc = kept_prev;
  ball->shooter = kept_shooter;
  ball->release_time = kept_release;
}

// Entering a shooting state fills its contest block: place, time, rates,
// limits, controller words, free hands, held ball; the block answers only
// while the state is a contest state, and a new entry starts it afresh.
TEST_F(ContestQueries, AShootingStateStartsItsContestBlockOnEntry) {
  Start();
  GAME_ACTOR* p = Rules_GetState()->offence->first_player;
  GAME_BALL* ball = Ball_GetCurrentBall();
  ASSERT_TRUE(p && ball && p->controller);
  Ball_SetHolder(ball, p);
  Place(p, 120.0f, 400.0f);
  p->controller->assist_flags = 0x1234u;
  p->controller->buttons = 0x10u;
  static const ANIM_STATE_DESC shooting = {0x16000000u}, walking = {0x01000000u};
  GameTimer_SetRootSeconds(12.5f);
  ASSERT_EQ(Anim_SwitchState(p, &shooting, 0), 1);
  ANIM_CONTEST_BLOCK* b = MultiAnim_GetContestBlock(p);
  ASSERT_EQ(b, &p->anim_state->contest_block);
  EXPECT_FLOAT_EQ(b->start[0], 120.0f);
  EXPECT_FLOAT_EQ(b->current[2], 400.0f);
  EXPECT_FLOAT_EQ(b->start_time, 12.5f);
  EXPECT_EQ(b->rates[1], 1.0f);
  EXPECT_EQ(b->limits[0], -1.0f);
  EXPECT_EQ(b->controller_words[0], 0x1234u);
  EXPECT_EQ(b->controller_words[1], 0x10u);
  EXPECT_EQ(b->indices[1], -1);
  EXPECT_EQ(b->counters[0], 1);
  EXPECT_EQ(b->ball, ball);
  const int32_t hands = p->anim_state->flag_word & 0x60u ? 0 : 1;
  EXPECT_EQ(b->free_hands, hands);
  b->counters[0] = 7;
  ASSERT_EQ(Anim_SwitchState(p, &walking, 0), 1);
  EXPECT_EQ(MultiAnim_GetContestBlock(p), nullptr);
  p->anim_state->flag_word |= 0x40u;
  ASSERT_EQ(Anim_SwitchState(p, &shooting, 0), 1);
  EXPECT_EQ(MultiAnim_GetContestBlock(p)->counters[0], 1);
  EXPECT_EQ(MultiAnim_GetContestBlock(p)->free_hands, 0);
}

}  // namespace locomotion_queries_test

namespace locomotion_queries_test {

// A user's contest input is his slot's action 5: computer players answer 1;
// an action that is not active or held under 0.9 answers 2; held, 0 with
// its integer.
struct SLOT_ACTION {
  int32_t active = 0;
  float value = 0.0f;
  int32_t number = 0;
  int32_t entry = -1;
};
SLOT_ACTION slot_action;

TEST_F(ContestQueries, TheUserContestInputIsAction5HeldAtLeast09) {
  Start();
  GAME_ACTOR* p = Rules_GetState()->offence->first_player;
  ASSERT_TRUE(p && p->controller);
  MULTIANIM_SEAMS seams{};
  seams.Presentation_IsSlotEntryActive = [](int32_t, int32_t entry) {
    slot_action.entry = entry;
    return slot_action.active;
  };
  seams.Presentation_GetSlotEntryFloat = [](int32_t, int32_t entry) { return entry == 5 ? slot_action.value : 0.0f; };
  seams.Presentation_GetSlotEntryInt = [](int32_t, int32_t entry) { return entry == 5 ? slot_action.number : 0; };
  MultiAnim_SetSeams(&seams);
  const int32_t kept = p->controller->user_slot;
  struct CASE {
    int32_t user_slot, active;
    float value;
    int32_t result, out;
  } cases[] = {{-1, 1, 1.0f, 1, -7}, {0, 0, 1.0f, 2, -7}, {0, 1, 0.89f, 2, -7}, {0, 1, 0.9f, 0, 3}, {1, 1, 1.0f, 0, 3}};
  for (const CASE& c : cases) {
    p->controller->user_slot = c.user_slot;
    slot_action = SLOT_ACTION{c.active, c.value, 3};
    int32_t out = -7;
    EXPECT_EQ(MultiAnim_GetUserContestInput(p, &out), c.result) << c.user_slot << " " << c.value;
    EXPECT_EQ(out, c.out);
    if (c.user_slot >= 0) EXPECT_EQ(slot_action.entry, 5);
  }
  p->controller->user_slot = kept;
  MultiAnim_SetSeams(nullptr);
}

}  // namespace locomotion_queries_test
