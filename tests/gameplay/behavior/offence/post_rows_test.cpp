/*
 * Checks the post-up plan of a ball holder: the approach, the post move, the pass out, the
 * back-down and the pass request. The fixture makes the holder of a live game's ball the player in
 * court slot 4 and hooks the players' controllers, so that the move numbers set by the tested code
 * land in one shared list. Tests fill a behaviour's parameter words, call its update directly and
 * compare result, phase, moves and stack. Random choices are judged by how many draws the game's
 * generator made. Guards must be placed again whenever the open mate changes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/math/random.h"
#include "gameplay/actors/team/team_coach_record.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/anim/choice/actor_anim_queries.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/behavior/offence/handler_rows.h"
#include "gameplay/behavior/options/holder_decisions.h"
#include "gameplay/behavior/offence/move_scripts.h"
#include "gameplay/behavior/offence/post_rows.h"
#include "gameplay/behavior/offence/set_play_rows.h"
#include "gameplay/courteval/offence/play_record.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/multianim/services/option_checks.h"
#include "gameplay/players/order/game_state.h"
#include "tests/support/generator_checks.h"
#include "tests/gameplay/behavior/offence/open_mate.h"
#include "tests/support/match_fixture.h"

namespace post_rows_test {

using generator_checks::AdvancedBy;
using generator_checks::DrawsSince;
using match_fixture::MATCH_TEST;

const ANIM_STATE_DESC kPosting = {0x24000000u};
// Carries the same word as kEntryPost below: both put a receiver in the state in which he waits
// for an entry pass.
const ANIM_STATE_DESC kWaitingEntry = {0x4b000000u};
const ANIM_STATE_DESC kEntryPost = {0x4b000000u};

// The one open team-mate, when set, is worth a pass; every other one has
// his defender on his spot.
GAME_ACTOR*& open_mate = open_mate_evaluation::Mate();

class POST_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    Start();
    court_turn::SendHomeTowardPlusZ();  // the points below are written for home attacking +z
    Player_SetGameFlags(0, 1);  // ratings come from the game's cache
    GameType_SetState(GAME_STATE_LIVE);
    GameTimer_SetRootSeconds(10.0f);
    // 3.5 s: no pass scores under 4 s and no shot is open above 3 s, so the
    // plan runs uncut.
    Rules_GetState()->game_clock.value = 3.5f;
    Rules_GetState()->shot_clock_length = 24.0f;
    // The holder under test has court slot 4; the four spots below go to the slots left over, 1,
    // 2, 3 and 5.
    post = Slot(Home(), 4);
    Place(post, 150.0f, 1000.0f);
    const float at[4][2] = {{-300, 500}, {-400, 800}, {400, 600}, {-600, 1200}};
    const int32_t slots[4] = {1, 2, 3, 5};
    for (int32_t i = 0; i < 4; ++i) Place(Slot(Home(), slots[i]), at[i][0], at[i][1]);
    for (int32_t s = 1; s <= 5; ++s) Place(Slot(Away(), s), -700.0f + 50.0f * s, -1000.0f);
    Ball_SetHolder(Ball_GetCurrentBall(), post);
    // Each player on this walk gets the hook, not just the holder, so a move set on a team-mate
    // would show up in the list as well.
    for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) a->controller->on_move_changed = Hook;
    // Cleared after the ball is handed over, so that nothing from the set-up counts as a move of
    // the test.
    moves.clear();
    // Covers all four team-mates: their opponents leave the far end for the mates' spots. The
    // holder's own opponent, slot 4, stays at x -500, z -1000, over 2000 away from him.
    SetOpenMate(nullptr);
  }
  void TearDown() override {
    // The named mate, the play records and the coach record outlive the fixture object, so they
    // are put back here before the match itself is torn down.
    open_mate = nullptr;
    CourtEval_ResetPlayRecords();
    Player_GetTeamCoachRecord(0)->play_done = Player_GetTeamCoachRecord(0)->follow_up = 0;
    GameTimer_SetRootSeconds(0.0f);
    MATCH_TEST::TearDown();
  }
  // A static function has no fixture object to write to, which is why the list of moves is static
  // too and has to be cleared by each set-up.
  static void Hook(ACTOR_CONTROLLER*, int32_t move) { moves.push_back(move); }
  // Naming the mate alone changes nothing on the court; the guards have to be moved in the same
  // step for the pass scoring to see him open.
  void SetOpenMate(GAME_ACTOR* mate) {
    open_mate = mate;
    open_mate_evaluation::PlaceGuards(post);
  }
  // Writes straight into the rating cache, which is read because the set-up turned on the game's
  // cache.
  static void SetRating(GAME_ACTOR* a, int32_t index, int32_t value) {
    Player_GetActorGameState(a)->rating_cache[index] = value;
  }
  // Sets the attacker's post ratings (15, 41) and the defender's 19, the
  // rest at 50, to bring the attacker's post edge nearest the wanted value;
  // gives the edge reached.
  static float SetPostEdge(GAME_ACTOR* attacker, GAME_ACTOR* defender, float want) {
    for (int32_t r : {41, 27}) SetRating(defender, r, 50);
    SetRating(attacker, 27, 50);
    // Starts far from any real edge, so the first of the 30000 combinations is taken; the strict
    // comparison below then keeps the earliest of equally near ones.
    float best = 1e9f;
    int32_t pick[3] = {};
    for (int32_t d19 : {0, 50, 99})
      for (int32_t r15 = 0; r15 <= 99; ++r15)
        for (int32_t r41 = 0; r41 <= 99; ++r41) {
          SetRating(defender, 19, d19);
          SetRating(attacker, 15, r15);
          SetRating(attacker, 41, r41);
          const float e = MultiAnim_GetPostMatchupEdge(attacker, defender, 0);
          if (std::fabs(e - want) < std::fabs(best - want)) {
            best = e;
            pick[0] = d19, pick[1] = r15, pick[2] = r41;
          }
        }
    // The loops end with 99 in all three ratings, so the best combination has to be written back
    // before the edge is measured again.
    SetRating(defender, 19, pick[0]);
    SetRating(attacker, 15, pick[1]);
    SetRating(attacker, 41, pick[2]);
    return MultiAnim_GetPostMatchupEdge(attacker, defender, 0);
  }
  GAME_ACTOR* post = nullptr;
  static std::vector<int32_t> moves;
};
std::vector<int32_t> POST_TEST::moves;

// Phase 1 far out runs back toward centre; otherwise the approach backs
// into the post (move 53) and moves on to phase 2 once posting.
TEST_F(POST_TEST, TheApproachRunsBackFromDeepAndStepsOnOncePosting) {
  BEHAVIOR_POST_UP_WORDS w{};
  w.phase = 1;
  // At z 1214 the approach runs back and at z 1000 it backs in, so the limit lies between the two.
  // The same words serve all three calls, which carries the phase along.
  Place(post, 150.0f, 1214.0f);
  Behavior_PostUpApproach(post, 10.0f, &w);
  EXPECT_EQ(post->controller->stick_angle, 0x8000) << "away from the basket home attacks (+z)";
  EXPECT_EQ(post->controller->stick_magnitude, 1.0f);
  EXPECT_TRUE(moves.empty());
  EXPECT_EQ(w.phase, 1);
  Place(post, 150.0f, 1000.0f);
  Behavior_PostUpApproach(post, 10.0f, &w);
  EXPECT_EQ(moves, std::vector<int32_t>{53});
  EXPECT_EQ(w.phase, 1) << "not posting yet";
  post->anim_state->desc = &kPosting;
  Behavior_PostUpApproach(post, 11.0f, &w);
  EXPECT_EQ(w.phase, 2);
  // The stamp is the time handed to the call, not the root clock, which still stands at 10.
  EXPECT_EQ(w.stamp, 11.0f);
}

// Each of the first two updates takes one step: phase 5 chooses the kind and goes to 7, and 7 goes
// to 9 and sets the wait.
TEST_F(POST_TEST, PostMoveKindZeroPassesOutPointFourSecondsLater) {
  post->anim_state->desc = &kPosting;
  BEHAVIOR_POST_UP_WORDS* w = Behavior_GetParams<BEHAVIOR_POST_UP_WORDS>(Behavior_Push(post, &BEHAVIOR_POST_UP));
  w->phase = 5;  // the kind choice: no behaviour table is installed, so kind 0
  EXPECT_EQ(BEHAVIOR_POST_UP.update(post, w), BEHAVIOR_STAY);
  EXPECT_EQ(w->kind, 0);
  EXPECT_EQ(w->phase, 7);
  EXPECT_EQ(BEHAVIOR_POST_UP.update(post, w), BEHAVIOR_STAY);
  EXPECT_EQ(w->phase, 9);
  EXPECT_NEAR(w->wait_until, 10.4f, 1e-4f);
  GAME_ACTOR* mate = Slot(Home(), 3);
  SetOpenMate(mate);
  // The wait ends at 10.0 + 0.4 = 10.4. This step reaches 10.35, still too early; the next one
  // reaches 10.45 and lets the pass go.
  GameTimer_StepRoot(0.35f);
  moves.clear();
  EXPECT_EQ(BEHAVIOR_POST_UP.update(post, w), BEHAVIOR_STAY);
  EXPECT_TRUE(moves.empty()) << "still waiting";
  GameTimer_StepRoot(0.1f);
  EXPECT_EQ(BEHAVIOR_POST_UP.update(post, w), BEHAVIOR_STAY);
  ASSERT_EQ(moves.size(), 1u);
  EXPECT_EQ(moves[0], 1) << "the pass out";
  EXPECT_EQ(post->controller->move_arg, Actor_GetCourtSlot(mate));
  // With nobody open the post-up ends with move 54 and, as the side's play
  // ends with the handler's move, the play ends done.
  SetOpenMate(nullptr);
  moves.clear();
  Player_GetTeamCoachRecord(0)->phase = 5;
  EXPECT_EQ(BEHAVIOR_POST_UP.update(post, w), BEHAVIOR_POP);
  EXPECT_EQ(moves, std::vector<int32_t>{54});
  EXPECT_EQ(Player_GetTeamCoachRecord(0)->play_done, 1);
  EXPECT_EQ(Player_GetTeamCoachRecord(0)->phase, TEAM_COACH_PHASE_BROKEN);
}

TEST_F(POST_TEST, AReceiverWaitingForTheEntryPassTakesUpThePostPlan) {
  GAME_ACTOR* mate = Slot(Home(), 3);
  SetOpenMate(mate);
  mate->anim_state->desc = &kWaitingEntry;
  Behavior_Push(mate, &BEHAVIOR_HANDLER_SET_PLAY);
  EXPECT_EQ(Behavior_TryPassOut(post, 0.0f, 0.0f, 0.0f), 1);
  // The set-play row is gone: the post-up plan lies at the bottom in its place, with the entry row
  // on top of it.
  ASSERT_EQ(mate->behavior_stack->count, 2);
  EXPECT_EQ(Behavior_GetTop(mate)->row, &BEHAVIOR_POST_UP_ENTRY);
  EXPECT_EQ(mate->behavior_stack->entries[0].row, &BEHAVIOR_POST_UP);
  EXPECT_EQ(Behavior_GetParams<BEHAVIOR_POST_UP_WORDS>(&mate->behavior_stack->entries[0])->entry_pass, 1);
  // A maximum below his distance leaves him out.
  Behavior_ClearStack(mate);
  // The mate stands 250 by 400 from the holder, about 472, which is beyond 100. The zero in the
  // first call set no maximum, or he would have been left out there too.
  EXPECT_EQ(Behavior_TryPassOut(post, 0.0f, 0.0f, 100.0f), 0);
  // A threshold at his score leaves him out too.
  EXPECT_EQ(Behavior_TryPassOut(post, 5.0f, 0.0f, 0.0f), 0);
}

// The chance is (rating / 99 - 0.45) * 2, held between 0 and 1. Rating 44 gives 0.444 - 0.45,
// below zero, so 0; 70 gives about 0.514; 95 gives 1.019, cut to 1.
TEST_F(POST_TEST, ThePostUpChanceFollowsRatingFifteenAndTheEdge) {
  const struct {
    int32_t rating;
    float chance;
  } cases[] = {{44, 0.0f}, {22, 0.0f}, {70, (70.0f / 99.0f - 0.45f) * 2.0f}, {95, 1.0f}, {99, 1.0f}};
  for (const auto& c : cases) {
    SetRating(post, 15, c.rating);
    EXPECT_NEAR(Behavior_GetPostUpChance(post), c.chance, 1e-5f) << c.rating;
  }
}

TEST_F(POST_TEST, AHolderOfRatingFortyFourNeverPostsUpAndOfNinetyFiveAlways) {
  // The two ratings have chances of exactly 0 and 1, so no draw may change the outcome; the rounds
  // repeat this with different generator states.
  for (int32_t round = 0; round < 20; ++round) {
    Behavior_ClearStack(post);
    SetRating(post, 15, 44);
    Behavior_ChooseScriptedHolderPlan(post);
    EXPECT_EQ(Behavior_FindEntry(post, &BEHAVIOR_POST_UP), nullptr);
    Behavior_ClearStack(post);
    SetRating(post, 15, 95);
    // A copy, not a reference, so the draws made by the next call can be counted against it.
    const RANDOM_GENERATOR before = Util_GetGameRandomGenerator();
    Behavior_ChooseScriptedHolderPlan(post);
    ASSERT_NE(Behavior_GetTop(post), nullptr);
    EXPECT_EQ(Behavior_GetTop(post)->row, &BEHAVIOR_BACK_DOWN);
    EXPECT_EQ(post->behavior_stack->count, 2);
    EXPECT_EQ(post->behavior_stack->entries[0].row, &BEHAVIOR_POST_UP);
    EXPECT_TRUE(AdvancedBy(before, 2)) << "the post-up draw and the back-down's stop draw";
  }
}

// Rating 0 leaves no spread, so the stop is exactly 365.76; 50 allows up to 91.44 more and 99 up
// to 182.88 more. One draw is made even where there is no spread.
TEST_F(POST_TEST, TheBackDownStopsAtItsRatedDistance) {
  const struct {
    int32_t rating;
    float low, high;
  } cases[] = {{0, 365.76f, 365.76f}, {50, 365.76f, 457.2f}, {99, 365.76f, 548.64f}};
  for (const auto& c : cases) {
    SetRating(post, 32, c.rating);
    Behavior_ClearStack(post);
    const RANDOM_GENERATOR before = Util_GetGameRandomGenerator();
    const BEHAVIOR_BACK_DOWN_PARAMS* p = Behavior_GetParams<BEHAVIOR_BACK_DOWN_PARAMS>(Behavior_PushBackDown(post));
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(AdvancedBy(before, 1));
    EXPECT_GE(p->stop, c.low - 1e-3f);
    EXPECT_LE(p->stop, c.high + 1e-3f);
    EXPECT_EQ(p->stage, 0);
  }
}

TEST_F(POST_TEST, ThePassRequestTakesItsFlagBitsAndTheEntryPass) {
  GAME_ACTOR* mate = Slot(Home(), 3);
  // Bit 0 comes first (1 and 3 give move 5), then bit 1 (2 and 6 give 7), then bit 2 (4 gives 2);
  // with no bit set the move is 1.
  const struct {
    int32_t flag, move;
  } cases[] = {{0, 1}, {1, 5}, {2, 7}, {3, 5}, {4, 2}, {6, 7}};
  for (const auto& c : cases) {
    moves.clear();
    Behavior_RequestPass(post, mate, c.flag);
    EXPECT_EQ(moves, std::vector<int32_t>{c.move}) << c.flag;
    EXPECT_EQ(post->controller->move_arg, Actor_GetCourtSlot(mate));
  }
  // A receiver waiting for the entry pass against a deny of class 1 on his
  // post side gets move 14, unless he beats his post defender by 20.
  static ANIM_SITUATION_ROW deny = {1, 1, 0, 2, nullptr};  // direction 2: class 1
  mate->anim_state->desc = &kEntryPost;
  mate->anim_state->situation_row = &deny;
  GAME_ACTOR* d = Slot(Away(), 3);
  CourtEval_TakeAssignment(mate, d);
  Place(d, mate->physics->position[0] - 50.0f, mate->physics->position[2]);  // his first side
  moves.clear();
  Behavior_RequestPass(post, mate, 0);
  EXPECT_EQ(moves, std::vector<int32_t>{14});
  Behavior_RequestPass(post, mate, 2);
  EXPECT_EQ(moves.back(), 7) << "flag bit 1 gives move 7 whatever the receiver's state";
  for (int32_t r : {15, 41, 27}) {
    SetRating(mate, r, 99);
    // The attacker's rating 15 is weighed against the defender's 19, while 41 and 27 meet the same
    // index on both sides.
    SetRating(d, r == 15 ? 19 : r, 10);
  }
  ASSERT_GE(MultiAnim_GetPostMatchupEdge(mate, d, 0), 20.0f);
  moves.clear();
  Behavior_RequestPass(post, mate, 0);
  EXPECT_EQ(moves, std::vector<int32_t>{1}) << "an edge of 20 or more keeps the plain pass";
  // Edges about the line: whole ratings bring each within 0.06 of its value.
  const struct {
    float edge;
    int32_t move;
  } edges[] = {{19.8f, 14}, {20.2f, 1}, {25.0f, 1}};
  for (const auto& c : edges) {
    // The tolerance keeps each case on its side of 20: 19.8 can reach at most 19.86, and 20.2 at
    // least 20.14.
    ASSERT_NEAR(SetPostEdge(mate, d, c.edge), c.edge, 0.06f);
    moves.clear();
    Behavior_RequestPass(post, mate, 0);
    EXPECT_EQ(moves, std::vector<int32_t>{c.move}) << c.edge;
  }
  // The situation row belongs to this test, so the mate must not keep pointing at it.
  mate->anim_state->situation_row = nullptr;
}

}  // namespace post_rows_test
