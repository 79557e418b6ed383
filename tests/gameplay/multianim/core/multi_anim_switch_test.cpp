#include <gtest/gtest.h>

#include <cstring>

#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/multianim/core/contact_tables.h"
#include "gameplay/multianim/core/multi_anim_play.h"
#include "gameplay/multianim/core/multi_anim_switch.h"
#include "gameplay/players/order/game_state.h"
#include "tests/support/match_fixture.h"

namespace multi_anim_switch_test {
namespace {

using match_fixture::MATCH_TEST;

int32_t g_fill_ok = 0;
int32_t g_enters = 0;
int32_t g_exits = 0;
void CheckFill(GAME_ACTOR* a) {
  ++g_enters;
  g_fill_ok = 1;
  for (uint8_t b : a->anim_state->params) g_fill_ok &= b == 0x4E;
}
void CountExit(GAME_ACTOR*) { ++g_exits; }
const ANIM_STATE_DESC kFrom = {0x01000009u, nullptr, nullptr, nullptr, CountExit};
const ANIM_STATE_DESC kTo = {0x42000009u, CheckFill};

class MultiAnimSwitch : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    GameTimer_InitRoot();
    g_enters = g_exits = g_fill_ok = 0;
  }
  void TearDown() override {
    GameTimer_DetachRoot();
    MATCH_TEST::TearDown();
  }
};

TEST_F(MultiAnimSwitch, TheSwitchRefusesALockAndFillsTheBlockBeforeTheEnter) {
  GAME_ACTOR* a = Slot(Home(), 1);
  ANIM_STATE* s = a->anim_state;
  s->desc = &kFrom;
  s->time_in_state = 2.5f;
  s->move_index = 7;
  std::memset(s->params, 0x11, sizeof s->params);
  s->state_flags |= ANIM_STATE_MOVE_LOCK;
  EXPECT_EQ(MultiAnim_SwitchAnimState(a, &kTo, nullptr), 0);
  EXPECT_EQ(g_exits + g_enters, 0);
  EXPECT_EQ(s->params[495], 0x11) << "a refused switch keeps the block";
  s->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  EXPECT_EQ(MultiAnim_SwitchAnimState(a, &kTo, nullptr), 1);
  EXPECT_EQ(g_exits, 1);
  EXPECT_EQ(g_fill_ok, 1) << "all 496 bytes 0x4E before the enter";
  EXPECT_EQ(s->prev_desc, &kFrom);
  EXPECT_FLOAT_EQ(s->prev_time_in_state, 2.5f);
  EXPECT_EQ(s->move_index, -1);
  uint8_t block[496];
  std::memset(block, 0x22, sizeof block);
  EXPECT_EQ(MultiAnim_SwitchAnimState(a, &kFrom, block), 1);
  EXPECT_EQ(s->params[0], 0x22);
  EXPECT_EQ(s->params[495], 0x22);
}

TEST_F(MultiAnimSwitch, ABusyMarkLapsesAfterTenSecondsAndABallHolderIsNeverAvailable) {
  GAME_ACTOR* a = Slot(Home(), 2);
  const struct {
    float age;
    int32_t available;
  } cases[] = {{10.5f, 1}, {9.0f, 0}, {10.0f, 0}};
  for (const auto& c : cases) {
    GameTimer_SetRootSeconds(100.0f);
    MultiAnim_MarkBusy(a);
    GameTimer_SetRootSeconds(100.0f + c.age);
    EXPECT_EQ(MultiAnim_IsActorAvailable(a), c.available) << c.age;
    a->anim_state->busy_mark = 0;
  }
  ACTOR_ATTACHMENT ball{};
  ball.kind = 1;
  a->attachments = &ball;
  EXPECT_EQ(MultiAnim_IsActorAvailable(a), 0);
  a->attachments = nullptr;
  a->anim_state->state_flags |= ANIM_STATE_MOVE_LOCK;
  EXPECT_EQ(MultiAnim_IsActorAvailable(a), 0);
  a->anim_state->flag_word2 |= 2u;
  EXPECT_EQ(MultiAnim_IsActorAvailable(a), 1) << "an overridable lock";
  a->anim_state->flag_word2 &= ~2u;
  a->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
}

TEST_F(MultiAnimSwitch, AForcedMoveTakesOnlyTheFreeMovesAndPairsTurnThemIntoTwenty) {
  GAME_ACTOR* a = Slot(Home(), 3);
  const struct {
    int32_t move;
    uint32_t pair_flags;
    int32_t result;
    int32_t written;
  } cases[] = {
      {18, 0, 0, -1}, {16, 0, 0, -1}, {42, 0, 0, -1}, {19, 0x20, 1, 19}, {17, 0, 1, 17},
      {17, 0x20, 1, 20},  {30, 0x20, 1, 20}, {41, 0, 1, 41},
  };
  static int32_t heard = -1;
  a->controller->on_move_changed = [](ACTOR_CONTROLLER*, int32_t move) { heard = move; };
  for (const auto& c : cases) {
    heard = -1;
    a->controller->requested_move = -1;
    std::memcpy(a->anim_state->params, &c.pair_flags, 4);
    a->anim_state->state_flags |= ANIM_STATE_MOVE_LOCK;
    EXPECT_EQ(MultiAnim_ForceRequestedMove(a, c.move, 5), c.result) << c.move;
    EXPECT_EQ(heard, c.written) << c.move;
    if (c.result) {
      EXPECT_EQ(a->anim_state->state_flags & ANIM_STATE_MOVE_LOCK, 0u) << c.move;
    } else {
      EXPECT_EQ(a->controller->requested_move, -1) << "the controller is left alone";
      EXPECT_NE(a->anim_state->state_flags & ANIM_STATE_MOVE_LOCK, 0u);
    }
    a->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  }
  a->controller->on_move_changed = nullptr;
}

TEST_F(MultiAnimSwitch, ThePassAndHoldingStatesKeepTheirParticipantRecordFurtherIn) {
  ANIM_STATE* s = Slot(Home(), 1)->anim_state;
  const ANIM_STATE_DESC* found = s->desc;
  static const ANIM_STATE_DESC pass4 = {0x1F000004u}, pass3 = {0x1F000003u}, holding = {0x30000000u};
  s->desc = &pass4;
  EXPECT_EQ(MultiAnim_GetParticipantBlock(s), s->params + 128);
  s->desc = &holding;
  EXPECT_EQ(MultiAnim_GetParticipantBlock(s), s->params + 128) << "behind the standing words";
  s->desc = &pass3;
  EXPECT_EQ(MultiAnim_GetParticipantBlock(s), s->params);
  s->desc = found;
}

TEST_F(MultiAnimSwitch, ContactTablesHoldTheirCountsAndTheNoneHashResolvesToNothing) {
  MultiAnim_ResolveContactTables();
  MULTIANIM_CONTACT_TABLES* t = MultiAnim_GetContactTables();
  int32_t short_rows = 0, level_rows = 0, timed_rows = 0, plain_rows = 0;
  for (const auto& l : t->short_tables) short_rows += l.count;
  for (int32_t s = 0; s < MULTIANIM_LEVEL_SETS; ++s)
    for (int32_t l = 0; l < 7; ++l) level_rows += t->level_sets[s].alone[l].count + t->level_sets[s].partnered[l].count;
  for (const auto& l : t->timed) timed_rows += l.count;
  for (const auto& l : t->plain) plain_rows += l.count;
  EXPECT_EQ(short_rows, 26);
  EXPECT_EQ(level_rows, 223);
  EXPECT_EQ(timed_rows, 157);
  EXPECT_EQ(plain_rows, 23);
  EXPECT_EQ(t->level_sets[MULTIANIM_LEVEL_SETS - 1].partnered[0].rows, nullptr) << "an empty list";
  MULTIANIM_REF_HEAD head = {{{ANIM_NO_ANIMATION_HASH, {}}, {0, {}}}, 1};
  EXPECT_EQ(MultiAnim_GetRefAnimation(&head, 0), nullptr);
  EXPECT_EQ(MultiAnim_GetRefAnimation(&head, 1), nullptr);
  EXPECT_EQ(t->timed[0].rows[0].headings[0], 0);
}

TEST_F(MultiAnimSwitch, ReactionSpeedRunsFromPointNineAtFortyToOnePointOneAtEightyFive) {
  Player_SetGameFlags(0, 1);
  GAME_ACTOR* a = Slot(Home(), 4);
  const struct {
    int32_t kind, r27, second;
    float speed;
  } cases[] = {
      {6, 40, 0, 0.9f},   {6, 85, 0, 1.1f},   {6, 100, 0, 1.1f}, {6, 20, 0, 0.9f},
      {0, 85, 85, 1.1f},  {3, 40, 40, 0.9f},  {5, 0, 0, 1.0f},   {4, 62, 62, 0.9f + 22.0f * 0.2f / 45.0f},
  };
  for (const auto& c : cases) {
    PLAYER_GAME_STATE* gs = Player_GetActorGameState(a);
    gs->rating_cache[27] = c.r27;
    for (int32_t r : {15, 16, 17, 18}) gs->rating_cache[r] = c.second;
    EXPECT_NEAR(MultiAnim_GetReactionSpeed(a, c.kind), c.speed, 1e-5f) << c.kind << " " << c.r27;
  }
}

}  // namespace
}  // namespace multi_anim_switch_test
