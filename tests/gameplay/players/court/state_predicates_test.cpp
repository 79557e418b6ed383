/*
 * Checks the bit tests, bit setters and category tests on an animation state with one table of
 * cases, then the script condition and the root-motion facing with short tables of their own. Each
 * row of the main table builds a fresh state from two flag words and an id, runs one operation
 * through a common function pointer, and compares the answer and both words afterwards. A setter
 * that touches a foreign bit, or a read that writes, therefore fails just like a wrong answer. In
 * the last two tests the rows share one actor, and the null checks follow the loops.
 */
#include "gameplay/players/court/state_predicates.h"

#include <gtest/gtest.h>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_player.h"
#include "tests/support/clip_fixture.h"

namespace state_predicates_test {

// Doubles as a marker, so no row can use it as a real id; the loop turns it into a null descriptor
// pointer.
constexpr uint32_t kNoState = 0xffffffffu;  // the case's state has no descriptor
// Not zero, so a setter that cleared word B would be caught by the comparison with b.
constexpr uint32_t kWordB = 0xdeadbeefu;

// One read or setter on a state; setters answer -1.
using STATE_OP = int32_t (*)(ANIM_STATE*);

struct STATE_CASE {
  const char* what;
  uint32_t a;
  uint32_t b;
  uint32_t id;
  STATE_OP op;
  // Setter rows expect -1, which no predicate row does, since those expect 0 or 1.
  int32_t result;
  uint32_t a_after;  // word A once the op ran
};

// Passing all ones shows the mask of the setter: from word 0 just bits 5 to 9 and bit 31 come up,
// giving 0x800003e0.
int32_t SetAllMoveBits(ANIM_STATE* s) {
  Anim_SetMoveBits(s, 0xffffffffu);
  return -1;
}
int32_t ClearMoveBits(ANIM_STATE* s) {
  Anim_SetMoveBits(s, 0);
  return -1;
}
// The two hand bits exclude each other: setting the first, 0x00400000, also drops the second,
// 0x00800000, so 0x00c00000 becomes 0x00400000.
int32_t FirstHand(ANIM_STATE* s) {
  Anim_SetFirstHand(s);
  return -1;
}
int32_t SecondHand(ANIM_STATE* s) {
  Anim_SetSecondHand(s);
  return -1;
}
// The predicate is a template argument, so each instantiation is a plain function that fits
// STATE_OP, although the predicates themselves take a const pointer.
template <int32_t (*P)(const ANIM_STATE*)>
int32_t Ask(ANIM_STATE* s) {
  return P(s);
}

// In predicate rows a_after repeats a, as a read must leave word A alone. Category rows probe the
// edges of a range: 0x04ffffff still has top byte 04, while 0x05000000 is already outside 02 to
// 04.
const STATE_CASE kCases[] = {
    // Setters: word B goes back as it was read in every case below.
    {"move bits from all ones", 0, kWordB, kNoState, SetAllMoveBits, -1, 0x800003e0u},
    {"move bits keep the rest", 0x7ffffc1fu, kWordB, kNoState, SetAllMoveBits, -1, 0xffffffffu},
    {"move bits cleared", 0xffffffffu, kWordB, kNoState, ClearMoveBits, -1, 0x7ffffc1fu},
    {"first hand over both", 0x00c00000u, kWordB, kNoState, FirstHand, -1, 0x00400000u},
    {"first hand keeps other bits", 0x00c00041u, 0, kNoState, FirstHand, -1, 0x00400041u},
    {"second hand over the first", 0x00400000u, kWordB, kNoState, SecondHand, -1, 0x00800000u},
    // Word A.
    {"flag 40 clear on 0", 0, 0, kNoState, Ask<Anim_IsStateFlag40Clear>, 1, 0},
    {"flag 40 set", 0x40u, 0, kNoState, Ask<Anim_IsStateFlag40Clear>, 0, 0x40u},
    {"flag 40 in word B only", 0, 0x40u, kNoState, Ask<Anim_IsStateFlag40Clear>, 1, 0},
    {"not busy", 0xffffff9fu, 0, kNoState, Ask<Anim_IsStateNotBusy>, 1, 0xffffff9fu},
    {"busy by 20", 0x20u, 0, kNoState, Ask<Anim_IsStateNotBusy>, 0, 0x20u},
    {"busy by 40", 0x40u, 0, kNoState, Ask<Anim_IsStateNotBusy>, 0, 0x40u},
    {"20 without bit 31", 0x20u, 0, kNoState, Ask<Anim_IsStateFlags20And80000000Set>, 0, 0x20u},
    {"bit 31 without 20", 0x80000000u, 0, kNoState, Ask<Anim_IsStateFlags20And80000000Set>, 0, 0x80000000u},
    {"20 and bit 31", 0x80000020u, 0, kNoState, Ask<Anim_IsStateFlags20And80000000Set>, 1, 0x80000020u},
    {"1 without 2", 0x1u, 0, kNoState, Ask<Anim_IsStateFlags1And2Set>, 0, 0x1u},
    {"1 and 2", 0x3u, 0, kNoState, Ask<Anim_IsStateFlags1And2Set>, 1, 0x3u},
    {"either hand by the second", 0x00800000u, 0, kNoState, Ask<Anim_IsEitherHandSet>, 1, 0x00800000u},
    {"no hand", 0xff3fffffu, 0, kNoState, Ask<Anim_IsEitherHandSet>, 0, 0xff3fffffu},
    {"first hand is not the second", 0x00400000u, 0, kNoState, Ask<Anim_IsSecondHandSet>, 0, 0x00400000u},
    {"flag 20000000", 0x20000000u, 0, kNoState, Ask<Anim_IsStateFlag20000000Set>, 1, 0x20000000u},
    // Word B.
    {"word B bit 8", 0, 0x8u, kNoState, Ask<Anim_IsStateFlag2Bit8Set>, 1, 0},
    {"bit 8 in word A only", 0x8u, 0, kNoState, Ask<Anim_IsStateFlag2Bit8Set>, 0, 0x8u},
    {"word B bit 10000", 0, 0x10000u, kNoState, Ask<Anim_IsStateFlag2Bit10000Set>, 1, 0},
    // Categories: the top byte of the state id.
    {"category 02", 0, 0, 0x02000000u, Ask<Anim_IsInCategory02To04>, 1, 0},
    {"category 04 top", 0, 0, 0x04ffffffu, Ask<Anim_IsInCategory02To04>, 1, 0},
    {"category 01", 0, 0, 0x01ffffffu, Ask<Anim_IsInCategory02To04>, 0, 0},
    {"category 05", 0, 0, 0x05000000u, Ask<Anim_IsInCategory02To04>, 0, 0},
    {"no state is in no category", 0, 0, kNoState, Ask<Anim_IsInCategory02To04>, 0, 0},
    {"category 0b", 0, 0, 0x0b000010u, Ask<Anim_IsInCategory0aOr0b>, 1, 0},
    {"category 15 of 14/15", 0, 0, 0x15000000u, Ask<Anim_IsInCategory14Or15>, 1, 0},
    {"category 15 of group C", 0, 0, 0x15000000u, Ask<Anim_IsInCategoryGroupC>, 1, 0},
    {"category 20 of group C", 0, 0, 0x20000001u, Ask<Anim_IsInCategoryGroupC>, 1, 0},
    {"category 1d not in group C", 0, 0, 0x1d000000u, Ask<Anim_IsInCategoryGroupC>, 0, 0},
    {"category 25", 0, 0, 0x25000000u, Ask<Anim_IsInCategory24Or25>, 1, 0},
    {"category 34 of group D", 0, 0, 0x34000000u, Ask<Anim_IsInCategoryGroupD>, 1, 0},
    {"category 2e not in group D", 0, 0, 0x2e000000u, Ask<Anim_IsInCategoryGroupD>, 0, 0},
    {"category 29 first", 0, 0, 0x29000000u, Ask<Anim_IsInCategory29>, 1, 0},
    {"category 29 last", 0, 0, 0x29ffffffu, Ask<Anim_IsInCategory29>, 1, 0},
    {"below category 29", 0, 0, 0x28ffffffu, Ask<Anim_IsInCategory29>, 0, 0},
    {"above category 29", 0, 0, 0x2a000000u, Ask<Anim_IsInCategory29>, 0, 0},
    {"category 32", 0, 0, 0x32000000u, Ask<Anim_IsInCategory31Or32>, 1, 0},
};

TEST(STATE_PREDICATES_TEST, EachCaseReadsOrWritesOnlyItsWord) {
  for (const STATE_CASE& c : kCases) {
    ANIM_STATE s{};
    // Lives as long as the loop body, so the pointer stored in the state stays valid for the
    // operation and the checks.
    const ANIM_STATE_DESC desc{c.id};
    s.desc = c.id == kNoState ? nullptr : &desc;
    s.flag_word1 = c.a;
    s.flag_word2 = c.b;
    EXPECT_EQ(c.op(&s), c.result) << c.what;
    EXPECT_EQ(s.flag_word1, c.a_after) << c.what;
    EXPECT_EQ(s.flag_word2, c.b) << c.what << ": word B is written back unchanged";
  }
}

TEST(STATE_PREDICATES_TEST, TheScriptConditionTestsBit40OrBit20ByItsArgument) {
  ANIM_STATE s{};
  GAME_ACTOR actor{};
  actor.anim_state = &s;
  const struct {
    uint32_t a;
    // Zero asks whether bit 40 is clear; a nonzero value of either sign asks whether bit 20 is
    // set. Word 0 therefore answers 1 to argument 0 but 0 to argument -1.
    int32_t argument;
    int32_t result;
  } cases[] = {{0, 0, 1}, {0x40u, 0, 0}, {0x20u, 0, 1}, {0x20u, 1, 1}, {0x40u, 5, 0}, {0, -1, 0}};
  for (const auto& c : cases) {
    s.flag_word1 = c.a;
    EXPECT_EQ(Player_ScriptCondStateBusy(&actor, c.argument), c.result) << c.a << " " << c.argument;
  }
  // A zero word would answer 1 to argument 0, so the 0 expected here shows that a missing state is
  // not treated as a state with empty flags.
  actor.anim_state = nullptr;
  EXPECT_EQ(Player_ScriptCondStateBusy(&actor, 0), 0);
}

// The root-motion facing on a clip whose root turns a quarter turn over a
// second: the physics facing plus the turn the pose has reached, kept to 16
// bits. Times lie on keys, where the pose is the key's.
TEST(STATE_PREDICATES_TEST, RootMotionFacingAddsTheTurnOfThePosesRoot) {
  // Angles count 0x10000 to the whole turn, so 0x4000 is the quarter and half a second adds
  // 0x2000: 0x1000 becomes 0x3000. In the last row 0xF000 + 0x4000 = 0x13000, of which 16 bits
  // keep 0x3000.
  clip_fixture::WINDOW_CLIP turning(clip_fixture::Turning(31, 0x4000));
  ANIM_PLAYER_RECORDS records{};
  ANIM_PLAYER* player = Anim_SetUpPlayer(&records, 1, 1u, nullptr);
  ACTOR_PHYSICS physics{};
  GAME_ACTOR actor{};
  actor.physics = &physics;
  actor.anim_player = player;
  const struct {
    float time;
    int32_t physics_facing;
    int32_t expected;
  } cases[] = {
      {0.0f, 0x1000, 0x1000},  // not turned yet
      {0.5f, 0x1000, 0x3000},  // half way round
      {1.0f, 0x1000, 0x5000},  // the whole quarter turn
      {1.0f, 0xF000, 0x3000},  // past a whole turn: kept to 16 bits
  };
  for (const auto& c : cases) {
    Anim_PlayerStartClip(player, turning.Clip(), c.time, 1.0f);
    physics.facing = c.physics_facing;
    player->heading = 0x8000;  // the facing word is not read
    EXPECT_NEAR(Anim_GetRootMotionFacing(&actor), c.expected, 1) << c.time;
  }
  // physics.facing still holds 0xF000 from the last row, so the result is that facing with no turn
  // added.
  player->pose = nullptr;
  EXPECT_EQ(Anim_GetRootMotionFacing(&actor), 0xF000) << "no pose: the physics facing";
  actor.physics = nullptr;
  EXPECT_EQ(Anim_GetRootMotionFacing(&actor), 0) << "no physics record";
}

}  // namespace state_predicates_test
