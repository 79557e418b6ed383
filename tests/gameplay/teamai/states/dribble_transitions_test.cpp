/*
 * Drives the choice of a ball handler's next dribble transition from hand-set stick, button, kind
 * and rating values and checks the bits that come back. The tests write their inputs to the
 * controllers, the animation flag word and a scratch block, call the mapper, chooser, duel or
 * contact try directly, and read the return value and the request. Entry and scratch are shared by
 * the steps of a test, so a later step starts from what the earlier ones left. The chance tests
 * seed the global random generator first and compare shares over thousands of draws.
 */
#include "gameplay/teamai/states/dribble_transitions.h"

#include <gtest/gtest.h>

#include "engine/input/actor_controller.h"
#include "engine/math/random.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/ball/dribble_state.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/multianim/core/pair_binding.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/players/ratings/player_rating.h"
#include "tests/support/clip_fixture.h"
#include "tests/support/match_fixture.h"

namespace dribble_transitions_test {

using clip_fixture::WINDOW_CLIP;
using match_fixture::MATCH_TEST;

// Puts a home handler against an away defender. Tests change only the fields they need, since the
// handler starts out dribbling with no button held and no move requested.
class DRIBBLE_CHOICE_TEST : public MATCH_TEST {
 protected:
  void SetUp() override {
    MATCH_TEST::SetUp();
    StartStepped();
    handler = Slot(Home(), 1);
    defender = Slot(Away(), 1);
    handler->anim_state->flag_word1 |= 1u << 5;  // dribbling
    handler->controller->buttons = 0;
    handler->controller->requested_move = 0;
  }
  // The contact test makes the handler the ball's holder, so the holder is cleared, and the root
  // timer detached, before the base class takes the match down.
  void TearDown() override {
    Anim_SetDribbleEntries(nullptr, 0);
    Ball_SetHolder(Ball_GetCurrentBall(), nullptr);
    GameTimer_DetachRoot();
    MATCH_TEST::TearDown();
  }
  // Starts the one entry afresh, so animations set earlier are lost, while the stick, timer and
  // queued request in scratch stay. The pointer returned is the same on each call: a second call
  // changes the entry under whoever still holds it.
  DRIBBLE_ENTRY* Kind(int32_t kind) {
    entry = DRIBBLE_ENTRY{};
    entry.kind = kind;
    scratch.entry = &entry;
    return &entry;
  }
  // Writes the cached rating itself, so a case decides the exact number the duel compares.
  static void SetRating(GAME_ACTOR* a, int32_t index, int32_t value) {
    Player_GetActorGameState(a)->rating_cache[index] = value;
  }
  GAME_ACTOR* handler = nullptr;
  GAME_ACTOR* defender = nullptr;
  DRIBBLE_ENTRY entry{};
  DRIBBLE_SCRATCH scratch{};
};

TEST_F(DRIBBLE_CHOICE_TEST, DribbleMovesMapByKindAndSide) {
  struct {
    int32_t move, kind;
    uint32_t flags;  // flag_word1 bits 5, 6 and 22
    // Angles run 0x10000 to the full turn. 20024 is about 110 degrees and still maps for move 81,
    // 20025 does not; 0x10000 - 20024 is the same angle to the other side.
    int32_t basket_to_facing;
    int32_t mapped;
    uint32_t bits, argument;
    // 0x4000 is a quarter turn and 0x8000 a half. With bit 22 set, moves 86 and 89 turn opposite
    // ways, -0x4000 and 0x4000.
    int32_t turn;  // -1: left alone
  } cases[] = {
      {88, 5, 0x20u, 0, 0, 0, 0, -1},            // maps nothing
      {72, 5, 0x20u, 0, 0, 0, 0, -1},            // outside 73..89
      {73, 5, 0x20u, 0, 1, 0x800u, 0, -1},
      {74, 5, 0x20u, 0, 1, 0x800u, 0x2000u, -1},
      {73, 0, 0x20u, 0, 0, 0, 0, -1},            // kind 0 takes no moves
      {73, 5, 0x40u, 0, 0, 0, 0, -1},            // the dribble ended
      {75, 25, 0x20u, 0, 1, 0x4000u, 0, -1},     // kind 25 takes the crossover
      {80, 8, 0x20u, 0, 1, 0x4000u, 0x8000u, -1},
      {81, 2, 0x20u, 20024, 1, 0x20000u, 0, -1},
      {81, 2, 0x20u, 20025, 0, 0, 0, -1},
      {81, 2, 0x20u, 0x10000 - 20024, 1, 0x20000u, 0, -1},
      {83, 9, 0x20u, 0, 1, 0x200000u, 0, 0x4000},
      {85, 1, 0x20u, 0, 1, 0x200000u, 0, 0x8000},
      {82, 5, 0x20u, 0, 0, 0, 0, -1},            // turns only from kinds 1, 9, 18
      {86, 0, 0x20u, 0, 1, 0x100000u, 0, 0x4000},           // side bit clear: q = -1
      {86, 0, 0x400020u, 0, 1, 0x100000u, 0, -0x4000},
      {89, 0, 0x400020u, 0, 1, 0x100000u, 0, 0x4000},
      {86, 0, 0x40u, 0, 1, 0x100000u, 0, 0x4000},  // the kind-0 turns ask no dribble
  };
  for (const auto& c : cases) {
    // Replaces the whole word, including the dribbling bit from the set-up, so a case dribbles
    // only if its flags hold 0x20.
    handler->anim_state->flag_word1 = c.flags;
    DRIBBLE_TRANSITION_REQUEST r{};
    r.basket_to_facing = c.basket_to_facing;
    // No case maps to a turn of -1, so finding it afterwards shows that the mapper left the field
    // alone.
    r.stick_to_basket = -1;
    EXPECT_EQ(TeamAI_MapDribbleMoveRequest(handler, &r, c.move, c.kind), c.mapped) << c.move << " " << c.kind;
    EXPECT_EQ(r.request_bits, c.bits) << c.move << " " << c.kind;
    EXPECT_EQ(r.argument_bits, c.argument) << c.move;
    EXPECT_EQ(r.stick_to_basket, c.turn) << c.move << " " << c.kind;
  }
}

// The value returned is the chosen request bit. The request is cleared before each further call so
// that bits from the last choice cannot count again, but buttons, stick and timer carry over until
// a step changes them.
TEST_F(DRIBBLE_CHOICE_TEST, ChoiceStepsInOrder) {
  DRIBBLE_TRANSITION_REQUEST r{};
  Kind(2);  // choice class 1, no moves
  scratch.stick_magnitude = 0.05f;
  EXPECT_EQ(TeamAI_ChooseDribbleTransition(handler, &r, &scratch), 1u) << "a released stick stops";
  scratch.stick_magnitude = 0.09999f;
  r = {};
  EXPECT_EQ(TeamAI_ChooseDribbleTransition(handler, &r, &scratch), 1u);

  scratch.stick_magnitude = 0.9f;
  // Pointing the stick straight at the basket asks for no turn, which leaves only its magnitude
  // and the buttons to decide.
  scratch.stick_angle = Rules_GetAngleToBasket(handler);
  r = {};
  EXPECT_EQ(TeamAI_ChooseDribbleTransition(handler, &r, &scratch), 4u) << "keep dribbling";
  handler->controller->buttons = 1u;  // run
  r = {};
  EXPECT_EQ(TeamAI_ChooseDribbleTransition(handler, &r, &scratch), 32u);
  // The run button is still held here: the timer alone brings the answer from 32 back to 4.
  scratch.kind5_timer = 0.5f;
  r = {};
  EXPECT_EQ(TeamAI_ChooseDribbleTransition(handler, &r, &scratch), 4u) << "the kind-5 timer holds the run";
  handler->controller->buttons = 0;
  scratch.stick_angle = Rules_GetAngleToBasket(handler) + 0x8000;
  r = {};
  EXPECT_EQ(TeamAI_ChooseDribbleTransition(handler, &r, &scratch), 128u) << "a reversal";

  // A queued request the kind takes wins, once; the requested move comes next.
  Kind(0);
  scratch.pending_request = 0x100000u;
  scratch.pending_argument = 7;
  handler->controller->requested_move = 87;
  r = {};
  EXPECT_EQ(TeamAI_ChooseDribbleTransition(handler, &r, &scratch), 0x100000u);
  // For kind 0, moves 86 and 89 give this same bit with argument 0, so it is the 7 that proves the
  // queued request was taken.
  EXPECT_EQ(r.argument_bits, 7u);
  EXPECT_EQ(scratch.pending_request, 0u);
  Kind(2);
  handler->controller->requested_move = 0;
  // Undoes the half turn set above; otherwise the stick would still ask for a reversal once the
  // queued request is dropped.
  scratch.stick_angle = Rules_GetAngleToBasket(handler);
  scratch.pending_request = 0x100000u;  // not in kind 2's mask: dropped
  r = {};
  EXPECT_EQ(TeamAI_ChooseDribbleTransition(handler, &r, &scratch), 4u);
  EXPECT_EQ(scratch.pending_request, 0u);

  // Not dribbling: button 1 stops a slow stick, passes a fast one on.
  handler->controller->requested_move = 0;
  handler->anim_state->flag_word1 &= ~(1u << 5);
  // 2u is bit 1. The stick is still at 0.9, which counts as fast, and 0.6 below counts as slow.
  // The fast case gives 0x100000 although kind 2 has just refused that bit from the queue.
  handler->controller->buttons = 2u;
  r = {};
  EXPECT_EQ(TeamAI_ChooseDribbleTransition(handler, &r, &scratch), 0x100000u);
  scratch.stick_magnitude = 0.6f;
  r = {};
  EXPECT_EQ(TeamAI_ChooseDribbleTransition(handler, &r, &scratch), 1u);
}

TEST_F(DRIBBLE_CHOICE_TEST, SideChangeAndSlowDownOfTheClassZeroKinds) {
  WINDOW_CLIP clip([] {
    CLIP_DESCRIPTION d = clip_fixture::Plain(31);
    d.events.push_back({24, 0.0f, {}});  // the ball in the left hand
    return d;
  }());
  Kind(1);
  // Both slots get the clip, so the hand event is found whichever of them is read.
  entry.animations[0] = entry.animations[1] = ANIM_REF{0x77u, clip.Clip()};
  const int32_t u = Rules_GetAngleToBasket(handler);
  // 2000 units are about 11 degrees, well past the limit of 911, which is about 5. The sign
  // matters as much as the size: a left-hand ball needs the positive side, a right-hand one the
  // negative.
  scratch.stick_angle = u + 2000;  // G >= 911 with the ball left
  scratch.stick_magnitude = 0.9f;
  DRIBBLE_TRANSITION_REQUEST r{};
  EXPECT_EQ(TeamAI_ChooseDribbleTransition(handler, &r, &scratch), 8u);
  handler->controller->buttons = 4u;
  r = {};
  EXPECT_EQ(TeamAI_ChooseDribbleTransition(handler, &r, &scratch), 64u) << "with a run button";
  handler->controller->buttons = 0;
  scratch.stick_angle = u - 2000;  // the wrong side for the left hand
  r = {};
  EXPECT_EQ(TeamAI_ChooseDribbleTransition(handler, &r, &scratch), 4u);
  scratch.mirrored = 1;  // the hand swaps: now the right
  r = {};
  EXPECT_EQ(TeamAI_ChooseDribbleTransition(handler, &r, &scratch), 8u);
  // Angle and mirroring stay as in the step before, so the magnitude alone turns the 8 into 16.
  scratch.stick_magnitude = 0.5f;  // below the computer's 0.625
  r = {};
  EXPECT_EQ(TeamAI_ChooseDribbleTransition(handler, &r, &scratch), 16u) << "a slow turn slows down";
}

TEST_F(DRIBBLE_CHOICE_TEST, DuelWithoutTwoPlayersIsOutcomeOneWithoutBits) {
  Kind(5);
  scratch.stick_magnitude = 0.9f;
  handler->controller->requested_move = 75;
  DRIBBLE_TRANSITION_REQUEST r{};
  // A value other than zero shows that the bits are neither cleared nor added to when the partner
  // is no player.
  r.selection_bits = 12u;
  scratch.partner = Actor_GetKindHead(ACTOR_KIND_REFEREE);
  EXPECT_EQ(TeamAI_ResolvePartnerDuel(&r, handler, &scratch, 0), 1);
  EXPECT_EQ(r.selection_bits, 12u);
  scratch.partner = nullptr;
  r = {};
  EXPECT_EQ(TeamAI_ResolvePartnerDuel(&r, handler, &scratch, 0), 1);
  EXPECT_EQ(r.selection_bits, 0u);
}

// Each case lets one side make a move, and outcome 1 favours that side: move 75 gets it every time
// when the handler is 20 better, move 115 when the defender is.
TEST_F(DRIBBLE_CHOICE_TEST, DuelChancesFollowTheRatingGap) {
  Kind(5);
  scratch.partner = defender;
  scratch.stick_magnitude = 0.9f;
  defender->controller->stick_magnitude = 0.0f;
  handler->physics->velocity[0] = handler->physics->velocity[2] = 0.0f;
  scratch.stick_angle = 0;  // along the (still) move heading
  struct {
    int32_t requested, partner_move;  // the handler's crossover or the defender's move
    int32_t gap;                      // the handler's ratings above the defender's
    float win;                        // the chance of outcome 1
    // Outcome 2 takes what is left. Move 110 at an even gap has 0.2 and 0.2, so 0.6 of the draws
    // end in outcome 2.
    float strip;                      // the chance of outcome 3
  } cases[] = {
      {75, 0, -20, 0.0f, 0.0f},  {75, 0, 0, 0.4f, 0.0f},  {75, 0, 20, 1.0f, 0.0f},
      {0, 115, 20, 0.0f, 0.0f},  {0, 115, 0, 0.25f, 0.0f}, {0, 115, -20, 1.0f, 0.0f},
      // Move 110: the gap is the defender's rating 12 over the handler's 8.
      {0, 110, 0, 0.2f, 0.2f},   {0, 110, 20, 0.8f, 0.05f}, {0, 110, -20, 0.0f, 0.8f},
  };
  Util_GetGameRandomGenerator().Seed(90);
  for (const auto& c : cases) {
    handler->controller->requested_move = c.requested;
    defender->controller->requested_move = c.partner_move;
    for (int32_t i : {8, 27, 12}) {
      // The gap is added to the better side only, so no rating falls below 50 here: 20 gives 70
      // against 50, -20 gives 50 against 70.
      SetRating(handler, i, 50 + (c.gap > 0 ? c.gap : 0));
      SetRating(defender, i, 50 + (c.gap < 0 ? -c.gap : 0));
    }
    // Move 110 compares the defender's rating 12 with the handler's 8.
    if (c.partner_move == 110) {
      // The loop above raised the opposite side for this move, so both ratings are written again.
      // A gap of 20 becomes 70 for the defender's rating 12 against 50 for the handler's 8.
      SetRating(handler, 8, 50);
      SetRating(defender, 12, 50 + c.gap);
    }
    int32_t won = 0, stripped = 0;
    const int32_t n = 4000;
    for (int32_t k = 0; k < n; ++k) {
      DRIBBLE_TRANSITION_REQUEST r{};
      const int32_t o = TeamAI_ResolvePartnerDuel(&r, handler, &scratch, 0);
      // An outcome of 0 has to stop the test here, as the lookup below would take it for outcome
      // 3.
      ASSERT_GE(o, 1);
      // Each outcome sets two of the three bits 0x80, 0x100 and 0x200: outcome 1 lacks 0x80,
      // outcome 2 lacks 0x100 and outcome 3 lacks 0x200.
      const uint32_t bits = o == 1 ? 0x300u : o == 2 ? 0x280u : 0x180u;
      EXPECT_EQ(r.selection_bits, bits);
      won += o == 1;
      stripped += o == 3;
    }
    // With 4000 draws the standard deviation of a share is at most about 0.008, so 0.03 leaves
    // room for chance yet tells the cases apart.
    EXPECT_NEAR(static_cast<float>(won) / n, c.win, 0.03f) << c.requested << " " << c.partner_move << " " << c.gap;
    EXPECT_NEAR(static_cast<float>(stripped) / n, c.strip, 0.03f) << c.partner_move << " " << c.gap;
  }
}

TEST_F(DRIBBLE_CHOICE_TEST, RecentPairMovesLowerTheStripChanceUntilTheyExpire) {
  Kind(5);
  scratch.partner = defender;
  scratch.stick_magnitude = 0.9f;
  defender->controller->stick_magnitude = 0.0f;
  handler->physics->velocity[0] = handler->physics->velocity[2] = 0.0f;
  scratch.stick_angle = 0;
  defender->controller->requested_move = 110;  // the close duel: strip 0.2 at an even gap
  for (int32_t i : {8, 27, 12}) SetRating(handler, i, 50), SetRating(defender, i, 50);
  EXPECT_EQ(MultiAnim_GetRecentMoveCount(nullptr), 0);
  EXPECT_EQ(MultiAnim_GetRecentMoveCount(Actor_GetKindHead(ACTOR_KIND_REFEREE)), 0) << "only players count";
  const auto strip_share = [&] {
    int32_t stripped = 0;
    const int32_t n = 4000;
    for (int32_t k = 0; k < n; ++k) {
      DRIBBLE_TRANSITION_REQUEST r{};
      stripped += TeamAI_ResolvePartnerDuel(&r, handler, &scratch, 0) == 3;
    }
    return static_cast<float>(stripped) / n;
  };
  Util_GetGameRandomGenerator().Seed(91);
  const float start = GameTimer_GetRootSeconds();
  // Each entry of the handler-with-partner state counts one recent move.
  struct {
    int32_t entries;
    float strip;
  } cases[] = {{0, 0.2f}, {1, 0.1f}, {2, 0.0f}};
  for (const auto& c : cases) {
    // Clears the count of the case before, so the expected number is this case's entries alone.
    handler->anim_state->repeat_record = ANIM_REPEAT_COUNTER{};
    for (int32_t e = 0; e < c.entries; ++e) {
      handler->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
      // Leaving for the dribble state first makes the following switch a new entry into the move
      // state, which is what gets counted.
      Anim_SwitchState(handler, &ANIM_STATE_DRIBBLE);
      Anim_SwitchState(handler, &ANIM_STATE_MOVE);
    }
    EXPECT_EQ(MultiAnim_GetRecentMoveCount(handler), c.entries);
    EXPECT_NEAR(strip_share(), c.strip, 0.03f) << c.entries;
  }
  // 10 s after the last entry none is recent.
  GameTimer_SetRootSeconds(start + 9.9f);
  // The timer is not moved while the entries are made, so both date from `start`. They still count
  // at 9.9 s and drop out together at exactly 10 s, which brings the strip share back to 0.2.
  EXPECT_EQ(MultiAnim_GetRecentMoveCount(handler), 2);
  GameTimer_SetRootSeconds(start + 10.0f);
  EXPECT_EQ(MultiAnim_GetRecentMoveCount(handler), 0);
  EXPECT_NEAR(strip_share(), 0.2f, 0.03f);
  GameTimer_SetRootSeconds(start);
}

// The contact try: the defender ahead is asked for, and the contact starts
// only when the pair start takes it; the dribble update of a plain kind
// that played no transition tries it.
// The defender ahead is the nearest opponent within 137.16 cm toward the
// basket; only he is asked for the contact.
TEST_F(DRIBBLE_CHOICE_TEST, ContactTryWithTheDefenderAhead) {
  // The hook below captures nothing, so it can reach only statics. These outlive the test body and
  // are therefore reset on the next lines.
  static GAME_ACTOR* asked = nullptr;
  static int32_t tries = 0, accept = 0;
  tries = 0, accept = 0;
  const DRIBBLE_TRANSITION_SEAMS seams = {[](GAME_ACTOR*, GAME_ACTOR* d) -> int32_t {
                                            ++tries;
                                            asked = d;
                                            return accept;
                                          }};
  TeamAI_SetDribbleTransitionSeams(&seams);
  // The sign of the attack direction keeps the defender on the basket side whichever end the home
  // team attacks.
  const float toward = static_cast<float>(Actor_GetAttackDirection(handler->team));
  // Moves everyone 600 cm aside, so that only the defender can come within the 137.16 cm.
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) Place(a, -600.0f, 0.0f);
  Place(handler, 0.0f, 0.0f);
  Place(defender, 0.0f, toward * 150.0f);
  EXPECT_EQ(TeamAI_TryDribbleContact(handler), 0);
  EXPECT_EQ(tries, 0) << "150 cm away: nobody is ahead";
  // 10 cm aside and 100 cm ahead is about 100.5 cm away, inside the limit. The hook is asked but
  // still refuses, so the try returns 0.
  Place(defender, 10.0f, toward * 100.0f);
  EXPECT_EQ(TeamAI_TryDribbleContact(handler), 0);
  EXPECT_EQ(tries, 1);
  EXPECT_EQ(asked, defender);
  accept = 1;
  EXPECT_EQ(TeamAI_TryDribbleContact(handler), 1);

  Ball_SetHolder(Ball_GetCurrentBall(), handler);
  // The state update reads its entry from the actor's own state block, not from the fixture's
  // scratch, so the entry is hung in there.
  Anim_StateParams<DRIBBLE_SCRATCH>(handler->anim_state)->entry = Kind(2);
  handler->anim_state->desc = &DRIBBLE_STATE;
  Anim_UpdateDribbleMoveState(handler);
  EXPECT_EQ(tries, 3) << "kind 2 without a row";
  Anim_StateParams<DRIBBLE_SCRATCH>(handler->anim_state)->entry = Kind(5);
  Anim_UpdateDribbleMoveState(handler);
  EXPECT_EQ(tries, 3) << "kind 5 makes moves, not contacts";
  // The hook table is a local of this test, so it is taken out before it goes out of scope.
  TeamAI_SetDribbleTransitionSeams(nullptr);
  EXPECT_EQ(TeamAI_TryDribbleContact(handler), 0) << "no placement or contact pair ships";
}

}  // namespace dribble_transitions_test
