/*
 * Checks how attackers and their markers are paired for a box-out, how the push and contest
 * between them are worked out, and how a pair turns and picks its clip. The fixture builds one
 * rebound in which every player qualifies; tests then spoil a single condition or start the pairs
 * and read them back. The pure rules are tested with numbers alone. The last test runs whole
 * frames twice from one seed and demands identical results, so anything that changes the number or
 * order of random draws can show up here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/hash/name_hash.h"
#include "engine/math/random.h"
#include "gameplay/actors/core/actor_controller.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/default_clip_names.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/contacts/box_out_pairs.h"
#include "gameplay/multianim/locomotion/locomotion_situation.h"
#include "gameplay/multianim/services/multianim_game_order.h"
#include "gameplay/multianim/core/multianim_seams.h"
#include "gameplay/players/order/game_order.h"
#include "gameplay/rules/state/rules_state.h"
#include "tests/support/default_clips_fixture.h"
#include "tests/support/match_fixture.h"

namespace box_out_pairs_test {
namespace {

using match_fixture::GAME_START_TEST;

constexpr float kFrame = 1.0f / 60.0f;
std::vector<int32_t> g_reactions;

// A rebound in live play: the home side attacks, nobody holds the ball, it
// lies low under the basket; each home player stands 60 cm behind his
// marker, who faces the basket; every player asks to box out (button 4)
// and has stood 1 s, his motion a quarter turn off his facing.
class BoxOuts : public GAME_START_TEST {
 protected:
  void SetUp() override {
    GAME_START_TEST::SetUp();
    g_reactions.clear();
    MULTIANIM_SEAMS s{};
    // Reactions are recorded in the order they are started, which the pairing test compares with
    // its own replay of the draws.
    s.Player_StartReaction = [](GAME_ACTOR*, int32_t r) { g_reactions.push_back(r); };
    MultiAnim_SetSeams(&s);
  }
  void TearDown() override {
    MultiAnim_SetSeams(nullptr);
    MultiAnim_ResetBoxOutPairs();
    GameTimer_DetachRoot();
    GAME_START_TEST::TearDown();
  }
  void StartRebound(uint32_t seed) {
    // Rule word 4 is the number of players a side. It is set on every call because a case may have
    // lowered it before the scene is built again.
    GameType_SetRuleWord(4, 5);
    StartLiveGame(seed);
    GameTimer_InitRoot();
    GameTimer_SetRootSeconds(10.0f);
    GameTimer_StepRoot(kFrame);
    GAME_BALL* ball = Ball_GetCurrentBall();
    Ball_SetHolder(ball, nullptr);
    ball->state = 2;
    d_ = static_cast<float>(Actor_GetAttackDirection(Home()));
    ball->position[0] = 0.0f, ball->position[1] = 20.0f, ball->position[2] = d_ * 1200.0f;
    for (int32_t slot = 1; slot <= 5; ++slot) {
      GAME_ACTOR* o = Slot(Home(), slot);
      GAME_ACTOR* q = Slot(Away(), slot);
      // Slots 1 to 5 stand at -360, -180, 0, 180 and 360, so a neighbour is three times as far
      // away as the man 60 behind or in front.
      const float x = -360.0f + 180.0f * static_cast<float>(slot - 1);
      Place(o, x, d_ * (1274.445f - 420.0f));
      Place(q, x, d_ * (1274.445f - 360.0f));
      CourtEval_AssignOpponent(q, o);
      // Angles count 0x10000 to the turn, so 0x8000 is half a turn and faces the players to the
      // other basket.
      for (GAME_ACTOR* a : {o, q}) Ready(a, d_ > 0.0f ? 0 : 0x8000);
    }
  }
  static void Ready(GAME_ACTOR* a, int32_t facing) {
    Anim_TurnActorTo(a, facing);
    a->controller->buttons |= 0x10u;
    // Marks the player as not run by a user; a user's player has to wait after a multi-actor
    // animation before he may pair again.
    a->controller->user_slot = -1;
    a->anim_state->time_in_state = 1.0f;
    // A quarter turn off his facing, because a player moving within 0x1fff of the way he faces is
    // refused.
    a->anim_state->move_angle = facing + 0x4000;
  }
  float d_ = 1.0f;
  default_clips_fixture::LOADED_CLIPS clips_;
};

TEST_F(BoxOuts, ARoundOfStartsPairsEveryAttackerWithHisMarkerOnTheDefaultPair) {
  StartRebound(5);
  ASSERT_EQ(MultiAnim_MayBoxOut(), 1);
  // Copied before the start, so the test can take the same numbers again and work out the expected
  // reactions.
  RANDOM_GENERATOR copy = Util_GetGameRandomGenerator();
  EXPECT_EQ(MultiAnim_StartBoxOuts(), 1);
  std::vector<int32_t> draws;
  static const int32_t kPlayer[8] = {24, 25, 18, 19, 53, 54, 55, 56};
  static const int32_t kPartner[7] = {24, 18, 19, 53, 54, 55, 56};
  for (int32_t slot = 1; slot <= 5; ++slot) {
    GAME_ACTOR* o = Slot(Home(), slot);
    GAME_ACTOR* q = Slot(Away(), slot);
    EXPECT_EQ(o->anim_state->desc, &MULTIANIM_STATE_BOX_OUT) << slot;
    EXPECT_EQ(q->anim_state->desc, &MULTIANIM_STATE_BOX_OUT) << slot;
    const BOXOUT_PAIR* po = MultiAnim_GetBoxOutPair(o);
    const BOXOUT_PAIR* pq = MultiAnim_GetBoxOutPair(q);
    EXPECT_EQ(po->partner, q);
    EXPECT_EQ(pq->partner, o);
    EXPECT_TRUE(po->active && pq->active);
    EXPECT_EQ(po->offence, 1);
    EXPECT_EQ(pq->roles[0], 1) << "the defender leads";
    EXPECT_EQ(pq->running.animation, Anim_FindMultiActorAnim(ANIM_GROUP_BOX_OUT, ANIM_PACKAGE_GROUP_HASH, 1));
    EXPECT_EQ(po->running.slot, 1);
    EXPECT_TRUE(MultiAnim_IsBoxingOut(o) && MultiAnim_IsBoxingOut(q));
    // Flag bits count on from the first word, so bit 33 is bit 1 of flag_word2 and bit 48 is bit
    // 16.
    EXPECT_TRUE(o->anim_state->flag_word2 & 2u) << "bit 33 marks the offence side";
    EXPECT_TRUE(q->anim_state->flag_word2 & (1u << 16)) << "bit 48 the lead";
    // One draw a pair: the player's reaction by the low three bits, the
    // partner's by the value modulo 7.
    const uint32_t v = static_cast<uint32_t>(copy.Next());
    // One number serves both players: a draw of 9 gives 9 & 7 = 1, so 25 for the player, and 9 % 7
    // = 2, so 19 for the partner. Since each pair takes one number, the pairs must also start in
    // slot order for the lists to agree.
    draws.push_back(kPlayer[v & 7u]);
    draws.push_back(kPartner[v % 7u]);
  }
  EXPECT_EQ(g_reactions, draws);
}

TEST_F(BoxOuts, TheNearestEligibleOpponentIsTheMarkerNotANearerStranger) {
  StartRebound(5);
  GAME_ACTOR* o = Slot(Home(), 3);
  GAME_ACTOR* stranger = Slot(Away(), 4);
  // Only 30 away, half the distance of the real marker, so a choice by distance alone would take
  // the stranger.
  Place(stranger, o->physics->position[0] + 30.0f, o->physics->position[2]);
  EXPECT_EQ(MultiAnim_FindBoxOutPartner(o), Slot(Away(), 3));
  CourtEval_AssignOpponent(stranger, o);
  EXPECT_EQ(MultiAnim_FindBoxOutPartner(o), stranger) << "marked by both: the nearer";
}

TEST_F(BoxOuts, ARefusedActorOrSideStartsNothing) {
  // Where may is 0 the whole round is refused; where it is 1 the round may go on and only this
  // attacker finds no partner. The last row brings him from about 854 to 256 along the court.
  struct CASE {
    const char* what;
    void (*spoil)(GAME_ACTOR* o);
    int32_t may;
  } cases[] = {
      {"one a side", [](GAME_ACTOR*) { GameType_SetRuleWord(4, 1); }, 0},
      {"a shot in flight", [](GAME_ACTOR*) { Ball_GetCurrentBall()->state = 3; }, 0},
      {"out of live play", [](GAME_ACTOR*) { GameType_SetState(5); }, 0},
      {"no box-out button", [](GAME_ACTOR* o) { o->controller->buttons &= ~0x18u; }, 1},
      {"new in his state", [](GAME_ACTOR* o) { o->anim_state->time_in_state = 0.5f; }, 1},
      {"moving the way he faces", [](GAME_ACTOR* o) { o->anim_state->move_angle = Anim_GetActorFacing(o) + 0x1fff; }, 1},
      {"too far out", [](GAME_ACTOR* o) { o->physics->position[2] *= 0.3f; }, 1},
  };
  for (const CASE& c : cases) {
    // Builds the scene afresh, so what the previous row spoiled does not hide the reason for this
    // refusal.
    StartRebound(5);
    GAME_ACTOR* o = Slot(Home(), 1);
    c.spoil(o);
    EXPECT_EQ(MultiAnim_MayBoxOut(), c.may) << c.what;
    EXPECT_EQ(MultiAnim_FindBoxOutPartner(o), nullptr) << c.what;
  }
  StartRebound(5);
  GameType_SetRuleWord(4, 2);
  EXPECT_EQ(MultiAnim_MayBoxOut(), 1) << "two a side may";
}

TEST_F(BoxOuts, AHumanIsPairedAgainTwoSecondsAfterHisLastMultiActorAnimation) {
  StartRebound(5);
  GAME_ACTOR* o = Slot(Home(), 2);
  // Any user slot but the -1 from the setup would do for the purpose of the wait; 0 makes him a
  // user's player.
  o->controller->user_slot = 0;
  for (const auto& [ago, paired] : {std::pair{1.9f, false}, std::pair{2.0f, true}}) {
    MultiAnim_StampMultiAnimTime(o, GameTimer_GetRootSeconds() - ago);
    EXPECT_EQ(MultiAnim_FindBoxOutPartner(o) != nullptr, paired) << ago;
    EXPECT_EQ(MultiAnim_HasPairButtons(o) != 0, paired) << ago;
  }
}

// One side wins from -5 upward and the other from 5 downward. The ranges overlap with both ends
// included, so no row leaves the pair without a winner.
TEST(BoxOutContest, ADifferenceWithinFiveEitherWayMakesBothWinners) {
  struct CASE {
    float l;
    int32_t q, p;
  } cases[] = {{-5.01f, 0, 1}, {-5.0f, 1, 1}, {0.0f, 1, 1}, {5.0f, 1, 1}, {5.01f, 1, 0}};
  for (const CASE& c : cases) {
    BOXOUT_PAIR q{}, p{};
    MultiAnim_DecideBoxOutContest(c.l, &q, &p);
    EXPECT_EQ(q.won, c.q) << c.l;
    EXPECT_EQ(p.won, c.p) << c.l;
  }
}

// A is the difference in strength plus the difference in weight. It is divided by the weight gap
// plus the greater strength, then scaled by the body word of the side that comes out ahead. In the
// last row that is (40 + 20) / (20 + 60) = 0.75, times 0.8, which gives 0.6.
TEST(BoxOutContest, PushStrengthFromStrengthsAndBodyWords) {
  struct CASE {
    float os, ow, om, ps, pw, pm, push;
  } cases[] = {
      {50, 200, 1, 50, 200, 1, 0.0f},       // even
      {100, 250, 1, 0, 200, 0.5f, 1.0f},    // A = 150 over 250 - 200 + 100
      {0, 200, 1, 100, 250, 0.5f, -0.5f},   // A = -150 over 250 - 200 + 100, times 0.5
      {60, 220, 0.8f, 20, 200, 1, 0.6f},    // A = 60 over 220 - 200 + 60, times 0.8
  };
  for (const CASE& c : cases)
    EXPECT_NEAR(MultiAnim_PushOf(c.os, c.ow, c.om, c.ps, c.pw, c.pm), c.push, 1e-6f) << c.os << " " << c.ps;
}

// The result is b held within a limit either side of a. With 65536 to the turn, 60 degrees are
// 10923 and 25 are 4551. The basket's angle picks the limit: 8191 still has the wide one, 8192 to
// 24576 the narrow one, and 24577 the wide one again, so there a = 100 gives 100 + 10923 = 11023.
TEST(BoxOutContest, TheBallSideClampIsSixtyDegreesAlongTheCourtAndTwentyFiveAcross) {
  struct CASE {
    int32_t basket, a, b, out;
  } cases[] = {
      {0, 0, 10000, 10000},      {0, 0, 12000, 10923},     {0, 0, -12000, -10923},
      {8191, 0, 12000, 10923},   {8192, 0, 12000, 4551},   {0x4000, 0, 4000, 4000},
      {0x4000, 0, -5000, -4551}, {24576, 100, 6000, 4651}, {24577, 100, 12000, 11023},
      {-8191, 0, 12000, 10923},
  };
  for (const CASE& c : cases)
    EXPECT_EQ(MultiAnim_ClampToBallSide(c.a, c.b, c.basket), c.out) << c.basket << " " << c.b;
}

TEST_F(BoxOuts, ThePairTurnsThirtyDegreesASecondUpToItsWantedTurn) {
  StartRebound(5);
  GAME_ACTOR* o = Slot(Home(), 1);
  GAME_ACTOR* q = Slot(Away(), 1);
  BOXOUT_PAIR* p = MultiAnim_GetBoxOutPair(o);
  p->wanted_turn = 0x2000;
  const int32_t f0 = Anim_GetActorFacing(o), g0 = Anim_GetActorFacing(q);
  // Half a second at 30 degrees a second is 15 degrees, 2730 once the fraction is dropped. After
  // three steps 8190 is still short of the wanted 8192, so a fourth whole step follows and the
  // turn rests at 10920.
  const int32_t expected[] = {2730, 5460, 8190, 10920, 10920};
  for (int32_t done : expected) {
    GameTimer_StepRoot(0.5f);
    MultiAnim_TurnBoxOutPair(o, q);
    EXPECT_EQ(p->turn_done, done);
  }
  // The mask keeps the difference right when a facing wraps past a full turn. Both must turn by
  // the same amount to stay placed against each other.
  EXPECT_EQ((Anim_GetActorFacing(o) - f0) & 0xFFFF, 10920);
  EXPECT_EQ((Anim_GetActorFacing(q) - g0) & 0xFFFF, 10920);
}

// The best-entry pick plays the entry whose predicted turn for the other
// actor is smallest, passes over one that would turn him 70 degrees or
// more, and searches no further than an entry that does not resolve.
TEST_F(BoxOuts, TheBestEntryIsTheSmallestPredictedTurnUpToTheFirstUnresolvedEntry) {
  StartRebound(5);
  GAME_ACTOR* o = Slot(Home(), 1);
  GAME_ACTOR* q = Slot(Away(), 1);
  Anim_TurnActorTo(o, Anim_GetActorFacing(o) + 0x1800);  // off the straight line so the clips differ
  const uint32_t names[] = {ANIM_GROUP_BOX_OUT, ANIM_GROUP_BOX_OUT_RUN_L, ANIM_GROUP_BOX_OUT_RUN_R};
  struct TURN {
    uint32_t name;
    int32_t turn;
    int32_t written;
  };
  std::vector<TURN> turns;
  for (uint32_t name : names) {
    ANIM_REF ref[1] = {{name, {}}};
    MULTIANIM_GROUP_ENTRY one{ref, 1, 0, 0};
    TURN t{name, 0, 0};
    // Each name is tried as a group of one entry, at the mean of the two players' scales, so its
    // turn is known apart from the pick under test.
    t.written = MultiAnim_PredictGroupEntryTurn(q, o, 0.5f * (q->scale + o->scale), &one, 0, &t.turn);
    turns.push_back(t);
  }
  // Worst first, so the best is the last entry searched.
  std::sort(turns.begin(), turns.end(), [](const TURN& a, const TURN& b) {
    // An entry that gave no turn counts as the largest one and sorts to the front.
    return (a.written ? std::abs(a.turn) : INT32_MAX) > (b.written ? std::abs(b.turn) : INT32_MAX);
  });
  ASSERT_TRUE(turns.back().written);
  ASSERT_NE(std::abs(turns.front().turn), std::abs(turns.back().turn)) << "the clips must predict different turns";

  ANIM_REF entries[5] = {{turns[0].name, {}}, {turns[1].name, {}}, {turns[2].name, {}}, {ANIM_NO_ANIMATION_HASH, {}}};
  BOXOUT_RECORD record{};
  record.entries = entries;
  record.flags = BOXOUT_USABLE | BOXOUT_PICK_BEST;
  record.entry_count = 3;
  EXPECT_EQ(MultiAnim_PickBoxOutEntry(q, o, &record), 2);
  record.flags = BOXOUT_USABLE;
  EXPECT_EQ(MultiAnim_PickBoxOutEntry(q, o, &record), 0) << "no pick bit";

  // A named entry that resolves to nothing ends the search before the best.
  ANIM_REF cut[4] = {{turns[0].name, {}}, {turns[1].name, {}}, {"kz_no_such_pair"_kzhash, {}}, {turns[2].name, {}}};
  record.entries = cut;
  record.flags = BOXOUT_USABLE | BOXOUT_PICK_BEST;
  record.entry_count = 4;
  // The search sees only the first two entries. The second has the smaller turn if it gave one; if
  // it did not, the sort means the first did not either, and entry 0 remains.
  EXPECT_EQ(MultiAnim_PickBoxOutEntry(q, o, &record), turns[1].written ? 1 : 0);
}

// Until the rebound behaviours ask for box-outs in a live frame, the
// player-state pass's trace gives every free player the rebounder's inputs
// just before the box-out step.
void AskForBoxOuts(const char* step) {
  if (std::strcmp(step, "MultiAnim_StartBoxOuts") != 0) return;
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a))
    if (!MultiAnim_IsBoxingOut(a)) {
      a->controller->buttons |= 0x10u;
      // Only raises the time to the 1 s needed; a player longer in his state keeps his value.
      a->anim_state->time_in_state = std::max(a->anim_state->time_in_state, 1.0f);
      a->anim_state->move_angle = Anim_GetActorFacing(a) + 0x4000;
    }
}

// In the frame: the player-state pass starts the pairs, which play on
// through the frames, and a seeded run ends the same both times.
TEST_F(BoxOuts, InTheFramePairsStartAndTwoSeededRunsEndAlike) {
  MultiAnim_SetPlayerStatesTrace(AskForBoxOuts);
  auto run = [&] {
    StartRebound(23);
    std::vector<float> out;
    for (int32_t f = 0; f < 40; ++f) {
      Player_StepGameFrame(kFrame);
      // Looks once in the frame that starts the pairs and again half a second later, to see that
      // they last.
      if (f == 0 || f == 30)
        for (int32_t slot = 1; slot <= 5; ++slot) {
          EXPECT_EQ(MultiAnim_GetBoxOutPair(Slot(Home(), slot))->partner, Slot(Away(), slot)) << slot;
          EXPECT_TRUE(MultiAnim_IsBoxingOut(Slot(Home(), slot))) << "frame " << f << " slot " << slot;
        }
    }
    for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) {
      out.insert(out.end(), a->physics->position, a->physics->position + 3);
      out.push_back(static_cast<float>(Anim_GetActorFacing(a)));
      const BOXOUT_PAIR* p = MultiAnim_GetBoxOutPair(a);
      // Packs three flags into one number: an active winner who leads gives 1 + 2 + 4 = 7.
      out.push_back(static_cast<float>(p->active + 2 * p->won + 4 * p->roles[0]));
    }
    return out;
  };
  const std::vector<float> first = run();
  // The second run rebuilds the scene in the same fixture, so state left over from the first would
  // show as a difference.
  const std::vector<float> second = run();
  // The trace is shared, so it is taken out before the assertions that could end the test early.
  MultiAnim_SetPlayerStatesTrace(nullptr);
  // The sizes must agree first, or the byte comparison could read past the end of the second
  // vector.
  ASSERT_EQ(first.size(), second.size());
  EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
}

}  // namespace
}  // namespace box_out_pairs_test
