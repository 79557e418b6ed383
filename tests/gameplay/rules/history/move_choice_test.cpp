#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>

#include "engine/input/actor_controller.h"
#include "engine/math/random.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/launchers/default_launchers.h"
#include "gameplay/behavior/options/queued_moves.h"
#include "gameplay/multianim/tendencies/scouting_block.h"
#include "gameplay/players/court/state_predicates.h"
#include "gameplay/rules/history/move_choice.h"
#include "gameplay/rules/history/team_history.h"
#include "league/records/ratings/composite_ratings.h"
#include "tests/support/court_turn.h"
#include "tests/support/match_fixture.h"

namespace move_choice_test {

using match_fixture::MATCH_TEST;

// Live play at 100 s, home attacking +z, its slot-1 player holding the ball
// with an empty stack and a free animation state.
class MoveChoice : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    StartStepped();
    court_turn::SendHomeTowardPlusZ();
    StageHomePass();
    match_fixture::SetClock(1, 600.0f);
    holder = Slot(Home(), 1);
    Behavior_ClearStack(holder);
    Free();
  }
  void TearDown() override {
    Rules_ResetTeamHistories();
    GameTimer_SetRootSeconds(0.0f);
    MATCH_TEST::TearDown();
  }
  void Free() {
    holder->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
    holder->anim_state->flag_word1 &= ~ANIM_BUSY_BITS;
  }
  // A linked history for home whose move-choice weights the test writes.
  TEAM_HISTORY_RECORD* Link() {
    history = std::make_unique<TEAM_HISTORY_RECORD>();
    std::memset(history.get(), 0, sizeof *history);
    history->size_word = RULES_HISTORY_BYTES;
    *Rules_GetHistoryLink(Home()) = {history.get(), RULES_LINK_ASSIGNED};
    return history.get();
  }
  int32_t RatingClass() { return Rules_GetRatingClass(RosterRecord_GetCompositeRating(Actor_GetPlayerRow(holder))); }
  // The move the queued entry on top holds; null without one.
  const BEHAVIOR_DESC* Queued() {
    const BEHAVIOR_ENTRY* e = Behavior_GetTop(holder);
    if (!e || e->row != &BEHAVIOR_QUEUED_MOVE) return nullptr;
    const int32_t i = reinterpret_cast<const BEHAVIOR_QUEUED_MOVE_WORDS*>(e->params)->move - 1;
    return i >= 0 && i < BEHAVIOR_MOVE_CATALOGUE_SIZE ? BEHAVIOR_MOVE_CATALOGUE[i] : nullptr;
  }
  static void Advance(float s) { GameTimer_SetRootSeconds(GameTimer_GetRootSeconds() + s); }
  GAME_ACTOR* holder = nullptr;
  std::unique_ptr<TEAM_HISTORY_RECORD> history;
};

// The queued move waits while the holder's animation is locked, then gives
// its place to the move behaviour, which requests its move, stays while the
// move's animation holds the lock and hands back to the default below.
TEST_F(MoveChoice, ARatedMoveIsQueuedThenRunWhenTheHolderIsFree) {
  std::memcpy(Link()->kind_groups[RatingClass()], "\0\0\0\x64\0\0\0\0", 8);  // only behind the back
  Behavior_PushOffenceDefault(holder);
  holder->anim_state->state_flags |= ANIM_STATE_MOVE_LOCK;
  int32_t special = -1;
  ASSERT_EQ(Rules_ChooseRatedPlay(holder, &special), 1);
  EXPECT_EQ(special, 0);
  ASSERT_EQ(Queued(), &BEHAVIOR_MOVE_BEHIND_BACK);
  const BEHAVIOR_QUEUED_MOVE_WORDS* w = reinterpret_cast<const BEHAVIOR_QUEUED_MOVE_WORDS*>(Behavior_GetTop(holder)->params);
  EXPECT_EQ(w->queued, GameTimer_GetRootSeconds());
  EXPECT_EQ(w->words2_3[0] | w->words2_3[1], 0);

  Behavior_RunStack(holder);
  EXPECT_EQ(Queued(), &BEHAVIOR_MOVE_BEHIND_BACK) << "a locked holder keeps it queued";
  holder->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  Behavior_RunStack(holder);
  ASSERT_TRUE(Behavior_IsTopRow(holder, &BEHAVIOR_MOVE_BEHIND_BACK));
  EXPECT_EQ(holder->controller->requested_move, Behavior_GetMoveOfRow(&BEHAVIOR_MOVE_BEHIND_BACK));
  EXPECT_EQ(Behavior_GetMoveOfRow(&BEHAVIOR_MOVE_BEHIND_BACK), 78);

  holder->anim_state->state_flags |= ANIM_STATE_MOVE_LOCK;  // the move's animation plays
  Behavior_RunStack(holder);
  EXPECT_TRUE(Behavior_IsTopRow(holder, &BEHAVIOR_MOVE_BEHIND_BACK));
  holder->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  Behavior_RunStack(holder);
  EXPECT_TRUE(Behavior_IsTopRow(holder, &Behavior_SpotThenMove54)) << "the default plays on below";
}

TEST_F(MoveChoice, AQueuedMoveIsDroppedWithoutTheBallOrAfterItsLife) {
  Behavior_QueueMove(holder, &BEHAVIOR_MOVE_SPIN);
  holder->anim_state->state_flags |= ANIM_STATE_MOVE_LOCK;
  Advance(BEHAVIOR_QUEUED_MOVE_LIFE - 0.1f);
  Behavior_RunStack(holder);
  EXPECT_EQ(Queued(), &BEHAVIOR_MOVE_SPIN);
  Advance(0.2f);
  Behavior_RunStack(holder);
  EXPECT_EQ(Behavior_GetTop(holder), nullptr) << "locked past its life";

  Free();
  Behavior_QueueMove(holder, &BEHAVIOR_MOVE_SPIN);
  Ball_ReleaseFromHolder(Ball_GetCurrentBall(), 7);
  Behavior_RunStack(holder);
  EXPECT_EQ(Behavior_GetTop(holder), nullptr) << "the ball gone";
  EXPECT_EQ(Behavior_QueueMove(holder, &Behavior_SpotThenMove54), nullptr) << "not a move behaviour";
}

// Choice 1 becomes the follow-up series when the sub-counts say so: with
// byte 11 at the total, l = 1 beats any draw; with byte 11 at 0 it never
// does and the table's hesitation is queued.
TEST_F(MoveChoice, ChoiceOneIsTheFollowUpSeriesByTheSubCounts) {
  uint8_t* g = Link()->kind_groups[RatingClass()];
  const struct {
    uint8_t b9, b11;
    int32_t special;
    const BEHAVIOR_DESC* move;
  } cases[] = {{0, 100, 1, &BEHAVIOR_FOLLOW_UP_MOVES}, {100, 0, 0, &BEHAVIOR_MOVE_HESITATION}};
  for (const auto& c : cases)
    for (uint32_t seed = 1; seed <= 20; ++seed) {
      std::memset(g, 0, 12);
      g[1] = 50, g[8] = 100, g[9] = c.b9, g[11] = c.b11;
      Util_GetGameRandomGenerator().Seed(seed);
      Behavior_ClearStack(holder);
      int32_t special = -1;
      ASSERT_EQ(Rules_ChooseRatedPlay(holder, &special), 1);
      EXPECT_EQ(special, c.special) << int(c.b11) << " seed " << seed;
      EXPECT_EQ(Queued(), c.move) << int(c.b11) << " seed " << seed;
    }
}

// The busy bits gate the three choosers: the rated play only until the
// dribble has ended (bit 6), the player move only while neither is set; the
// third table always, without choices 1, 2 and 5 once busy.
TEST_F(MoveChoice, TheBusyBitsGateTheChoosers) {
  TEAM_HISTORY_RECORD* h = Link();
  const uint8_t dribble_only[6] = {0, 40, 40, 0, 0, 40};
  std::memcpy(h->code_weights[Rules_GetPlayerCode(holder)], dribble_only, 6);
  const struct {
    uint32_t bits;
    int32_t rated, player, player2;
  } cases[] = {{0u, 1, 1, 1}, {0x20u, 1, 0, 0}, {0x40u, 0, 0, 0}, {0x60u, 0, 0, 0}};
  for (const auto& c : cases) {
    holder->anim_state->flag_word1 = (holder->anim_state->flag_word1 & ~ANIM_BUSY_BITS) | c.bits;
    Behavior_ClearStack(holder);
    EXPECT_EQ(Rules_ChooseRatedPlay(holder, nullptr), c.rated) << c.bits;
    Behavior_ClearStack(holder);
    EXPECT_EQ(Rules_ChoosePlayerMove(holder), c.player) << c.bits;
    Behavior_ClearStack(holder);
    EXPECT_EQ(Rules_ChoosePlayerMove2(7, holder), c.player2) << c.bits;
    if (c.player2) {
      const BEHAVIOR_DESC* m = Queued();
      EXPECT_TRUE(m == RULES_PLAYER_MOVES2[1] || m == RULES_PLAYER_MOVES2[2] || m == RULES_PLAYER_MOVES2[5]);
    }
  }
}

// Over fixed seeds the moves come in the entry's proportions, and an entry
// without any weight reads the default entry of its shape.
TEST_F(MoveChoice, TheChoiceFollowsTheWeights) {
  TEAM_HISTORY_RECORD* h = Link();
  const struct {
    const char* name;
    uint8_t weights[8];
    std::map<const BEHAVIOR_DESC*, int32_t> low, high;  // counts out of 400 draws
  } cases[] = {
      {"one choice", {0, 0, 0, 0, 0, 0, 0, 9}, {{&Behavior_ShotAttempt, 400}}, {{&Behavior_ShotAttempt, 400}}},
      {"three to one",
       {0, 0, 30, 0, 10, 0, 0, 0},
       {{&BEHAVIOR_MOVE_SPIN, 270}, {&BEHAVIOR_MOVE_DRIVE, 70}},
       {{&BEHAVIOR_MOVE_SPIN, 330}, {&BEHAVIOR_MOVE_DRIVE, 130}}},
      {"bytes 5 and 6 count for nothing",
       {20, 0, 0, 0, 0, 90, 90, 20},
       {{&BEHAVIOR_MOVE_CROSSOVER, 160}, {&Behavior_ShotAttempt, 160}},
       {{&BEHAVIOR_MOVE_CROSSOVER, 240}, {&Behavior_ShotAttempt, 240}}},
  };
  for (const auto& c : cases) {
    std::memset(h->kind_groups[RatingClass()], 0, 12);
    std::memcpy(h->kind_groups[RatingClass()], c.weights, 8);
    std::map<const BEHAVIOR_DESC*, int32_t> counts;
    for (uint32_t seed = 1; seed <= 400; ++seed) {
      Util_GetGameRandomGenerator().Seed(seed);
      Behavior_ClearStack(holder);
      ASSERT_EQ(Rules_ChooseRatedPlay(holder, nullptr), 1) << c.name;
      ++counts[Queued()];
    }
    int32_t total = 0;
    for (const auto& [move, n] : counts) {
      total += n;
      ASSERT_TRUE(c.low.count(move)) << c.name << ": a move without weight was chosen";
      EXPECT_GE(n, c.low.at(move)) << c.name;
      EXPECT_LE(n, c.high.at(move)) << c.name;
    }
    EXPECT_EQ(total, 400);
  }
  std::memset(h->kind_groups, 0, sizeof h->kind_groups);
  EXPECT_EQ(Rules_GetRatedPlayWeights(holder, 1), RULES_DEFAULT_RATED_PLAY_WEIGHTS[1]);
  EXPECT_EQ(Rules_GetPlayerMoveWeights(holder), RULES_DEFAULT_PLAYER_MOVE_WEIGHTS);
  h->follow_weights[Rules_GetPlayerCode(holder)][2] = 1;
  EXPECT_EQ(Rules_GetFollowUpWeights(holder), h->follow_weights[Rules_GetPlayerCode(holder)]);
  Rules_ResetTeamHistories();
  EXPECT_EQ(Rules_GetFollowUpWeights(holder), RULES_DEFAULT_FOLLOW_UP_WEIGHTS) << "a computer team";
}

TEST_F(MoveChoice, TheWeightedMovePickRunsOverTheFollowUpEntry) {
  uint8_t* f = Link()->follow_weights[Rules_GetPlayerCode(holder)];
  int32_t index = -1;
  f[2] = 5;
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    Util_GetGameRandomGenerator().Seed(seed);
    ASSERT_EQ(MultiAnim_PickWeightedMove(holder, &index), 1);
    EXPECT_EQ(index, 2);
  }
  f[0] = 5;  // the second weighted entry replaces the first at even chance
  int32_t seconds = 0;
  for (uint32_t seed = 1; seed <= 200; ++seed) {
    Util_GetGameRandomGenerator().Seed(seed);
    ASSERT_EQ(MultiAnim_PickWeightedMove(holder, &index), 1);
    ASSERT_TRUE(index == 0 || index == 2);
    seconds += index == 2;
  }
  EXPECT_GT(seconds, 70);
  EXPECT_LT(seconds, 130);
  EXPECT_EQ(MultiAnim_PickWeightedMove(nullptr, &index), 0);
}

// The series waits out its start time with the buttons and stick released,
// then gives its place to one to three follow-up moves that run in turn.
TEST_F(MoveChoice, TheFollowUpSeriesPushesItsMoves) {
  std::map<int32_t, int32_t> pushed;  // moves pushed -> seeds
  for (uint32_t seed = 1; seed <= 60; ++seed) {
    Util_GetGameRandomGenerator().Seed(seed);
    Behavior_ClearStack(holder);
    Behavior_PushOffenceDefault(holder);
    Behavior_PushMove(holder, &BEHAVIOR_FOLLOW_UP_MOVES, 0.5f);
    holder->controller->buttons |= 0x7u;
    holder->controller->stick_magnitude = 1.0f;
    BEHAVIOR_ENTRY* top = Behavior_GetTop(holder);
    ASSERT_EQ(top->row->update(holder, top->params), BEHAVIOR_STAY);
    EXPECT_EQ(holder->controller->buttons & 0x7u, 0u);
    EXPECT_EQ(holder->controller->stick_magnitude, 0.0f);
    Advance(0.6f);
    top = Behavior_GetTop(holder);
    ASSERT_EQ(top->row->update(holder, top->params), BEHAVIOR_RUN_AGAIN);
    const int32_t moves = holder->behavior_stack->count - 1;
    ++pushed[moves];
    for (int32_t i = 1; i <= moves; ++i) {
      const BEHAVIOR_DESC* row = holder->behavior_stack->entries[i].row;
      EXPECT_TRUE(row == RULES_FOLLOW_UP_MOVES[0] || row == RULES_FOLLOW_UP_MOVES[1] || row == RULES_FOLLOW_UP_MOVES[2] ||
                  row == RULES_FOLLOW_UP_MOVES[3]);
    }
    EXPECT_FALSE(Behavior_FindEntry(holder, &BEHAVIOR_FOLLOW_UP_MOVES)) << "it gave its place";
    // Each requests its move; once its animation is over it pops and the
    // next one requests its own in the same run.
    Behavior_RunStack(holder);
    for (int32_t i = 0; i < moves; ++i) {
      EXPECT_EQ(holder->controller->requested_move, Behavior_GetMoveOfRow(Behavior_GetTop(holder)->row));
      Behavior_RunStack(holder);
    }
    EXPECT_TRUE(Behavior_IsTopRow(holder, &Behavior_SpotThenMove54));
    GameTimer_SetRootSeconds(100.0f);
  }
  EXPECT_GT(pushed[1], 12) << "one move about 40 %";
  EXPECT_GT(pushed[2], 15) << "two about 42 %";
  EXPECT_GT(pushed[3], 3) << "three about 18 %";
  EXPECT_EQ(pushed[1] + pushed[2] + pushed[3], 60);

  Behavior_ClearStack(holder);
  Behavior_PushMove(holder, &BEHAVIOR_FOLLOW_UP_MOVES, 0.0f);
  holder->anim_state->flag_word1 |= 0x20u;
  BEHAVIOR_ENTRY* top = Behavior_GetTop(holder);
  EXPECT_EQ(top->row->update(holder, top->params), BEHAVIOR_POP) << "busy";
}

// In the offence default a computer holder who has held the ball for 1.5 s,
// his man within six feet between him and the basket in the front court,
// makes a move, and not again for 3 s; with his man behind him or far off,
// or before he has sized him up, he only steers.
TEST_F(MoveChoice, TheOffenceDefaultMakesAMoveAgainstAClosingDefender) {
  Place(holder, 0.0f, 60.0f);  // far beyond any shot range: the default only steers
  TEAM_HISTORY_RECORD* h = Link();  // every chooser picks the crossover
  h->kind_groups[RatingClass()][0] = 10;
  h->code_weights[Rules_GetPlayerCode(holder)][1] = 10;
  Behavior_PushOffenceDefault(holder);
  GAME_ACTOR* d = Slot(Away(), 1);
  Place(d, 0.0f, 210.0f);
  Advance(1.4f);
  Behavior_RunStack(holder);
  EXPECT_TRUE(Behavior_IsTopRow(holder, &Behavior_SpotThenMove54)) << "he sizes his man up first";
  Advance(0.2f);
  const struct {
    const char* name;
    float z;
  } aside[] = {{"far off", -1000.0f}, {"behind him", -60.0f}};
  for (const auto& c : aside) {
    Place(d, 0.0f, c.z);
    Behavior_RunStack(holder);
    EXPECT_TRUE(Behavior_IsTopRow(holder, &Behavior_SpotThenMove54)) << c.name;
  }
  Place(d, 0.0f, 210.0f);
  Util_GetGameRandomGenerator().Seed(3);
  Behavior_RunStack(holder);
  ASSERT_TRUE(Behavior_IsTopRow(holder, &BEHAVIOR_MOVE_CROSSOVER)) << "a free holder starts his move at once";
  EXPECT_EQ(holder->controller->requested_move, 73);
  Behavior_RunStack(holder);  // over: the default runs again in the same run
  ASSERT_TRUE(Behavior_IsTopRow(holder, &Behavior_SpotThenMove54));
  Advance(2.9f);
  Behavior_RunStack(holder);
  EXPECT_TRUE(Behavior_IsTopRow(holder, &Behavior_SpotThenMove54)) << "within 3 s of the last";
  Advance(0.2f);
  Behavior_RunStack(holder);
  EXPECT_TRUE(Behavior_IsTopRow(holder, &BEHAVIOR_MOVE_CROSSOVER)) << "and again after it";
}

}  // namespace move_choice_test
