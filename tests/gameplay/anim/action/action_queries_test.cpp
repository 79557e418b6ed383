/*
 * Checks the queries on an actor's current action and the few functions that write its target and
 * mode. A test builds a rig, points its locomotion block at local records holding chosen bits,
 * makes the call and compares the answer; no animation is stepped. The tests first show that being
 * in the action state is the gate, then take the bit patterns, kinds and times one group at a
 * time. The grade test also depends on installed services, which it sets before its first call and
 * takes out at its end.
 */
#include "gameplay/anim/action/action_queries.h"

#include <gtest/gtest.h>

#include "engine/input/actor_controller.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/anim_predicates.h"
#include "gameplay/anim/state/anim_state.h"
#include "tests/support/action_rig.h"

namespace action_queries_test {

const ANIM_STATE_DESC kOther = {0x01000000u};

// An entry with its two flag words, a set with its mask's low word.
constexpr LOCOMOTION_ENTRY E(uint32_t a, uint32_t b) { return {0, nullptr, nullptr, a, b, 0.0f, 0, 0, 0}; }
// The high mask word stays 0, so a set built here can satisfy a query through its low word alone.
constexpr LOCOMOTION_SET S(uint32_t low) { return {nullptr, 0, low, 0}; }

// The queries read no physics.
struct RIG : action_rig::RIG {
  // With a null pointer, a query that began to read physics would fault here instead of passing on
  // the rig's values.
  RIG() { actor.physics = nullptr; }
};

// The records are filled with ones so that the bits a query looks for are present. For such
// queries a 0 comes from the state check and not from an empty record.
TEST(ActionQueries, OutsideTheActionStateNothingAnswersOrWrites) {
  LOCOMOTION_ENTRY all = E(0xFFFFFFFFu, 0xFFFFFFFFu);
  LOCOMOTION_SET all_set = {nullptr, 0, 0xFFFFFFFFu, 0xFFFFFFFFu};
  RIG r;
  r.state.desc = &kOther;  // same id as the action state, another record
  r.w.active.kind = 5;
  r.w.active.entry = r.w.overlay = &all;
  r.w.active.set = r.w.settled.set = &all_set;
  r.w.active.flags = 0;
  const float point[4] = {1, 2, 3, 0};
  // The return value tells whether the actor was in the action state, not whether the target was
  // stored: in TargetWrites a refused write still returns 1.
  EXPECT_EQ(Anim_SetActionTarget(&r.actor, point, 4, 5), 0);
  EXPECT_EQ(Anim_WriteActionTarget(&r.actor, point, 4, 5), 0);
  Anim_SetActionMode(&r.actor, 3);
  EXPECT_EQ(r.w.active.flags, 0u);
  EXPECT_EQ(r.w.glide[0], 0.0f);
  // The kind asked for matches the active kind, so -1 is the answer for the wrong state and not
  // for another kind. A time of 0 would be a valid answer, hence the negative one.
  EXPECT_EQ(Anim_GetActionTimeOfKind(&r.actor, 5), -1.0f);
  // The list compiles only while all ten functions share one signature, since the loop variable is
  // deduced as a single function pointer type.
  for (auto q : {Anim_IsActionTargetFrozen, Anim_ActionIsVariantA, Anim_ActionHasReleaseFlag, Anim_ActionIsThirdKind,
                 Anim_ActionIsContactVariant, Anim_ActionIsContactAny, Anim_ActionIsSecondaryFinish,
                 Anim_ActionHasTimingBits, Anim_GetActionGrade, Anim_GetTimedActionGrade})
    EXPECT_EQ(q(&r.actor), 0);
  EXPECT_EQ(Anim_ActionKindInMask(&r.actor, ~0u, ~0u), 0);
  EXPECT_EQ(Anim_ActionIsSideVariant(&r.actor, 4), 0);
  EXPECT_EQ(Anim_IsActionTypeOpen(&r.actor, 0, &r.w.active), 0);
  EXPECT_EQ(Anim_IsUserActionPrompted(&r.actor, 1), 0);
  // Outside the state the carry value tells a committed move.
  EXPECT_EQ(Anim_IsActionCommitted(&r.actor), 0);
  r.state.carry_value = 0.01f;
  EXPECT_EQ(Anim_IsActionCommitted(&r.actor), 1);
}

// A screen state keeps its own spent word (parameter word 19); in the
// action state a screen is spent when action type 0 is open and type 1 is
// not.
TEST(ActionQueries, ScreenSpent) {
  static const ANIM_STATE_DESC kScreen = {0x23000001u};
  LOCOMOTION_ENTRY plain = E(0, 0);
  // The masks differ in bit 12 (0x1000), which closes type 0. Type 1 is steered by the kind
  // instead: it is open for kind 3 and closed for kind 5, so set and kind together give the three
  // combinations below.
  LOCOMOTION_SET open = S(0x80000001u), shut = S(0x80001001u);
  struct CASE {
    const char* name;
    LOCOMOTION_SET* set;
    int32_t kind;
    int32_t expected;
  } cases[] = {
      {"type 0 open, type 1 not (kind 5)", &open, 5, 1},
      {"both open (kind 3)", &open, 3, 0},
      {"neither open", &shut, 5, 0},
  };
  for (const CASE& c : cases) {
    RIG r;
    r.w.active.set = c.set;
    r.w.active.entry = &plain;
    r.w.active.kind = c.kind;
    EXPECT_EQ(Anim_IsScreenSpent(&r.actor), c.expected) << c.name;
  }
  RIG r;
  r.state.desc = &kScreen;
  // The parameter area is viewed as 32-bit words, so word 19 lies 76 bytes in. A change to the
  // screen state's parameter layout has to keep that offset or change this index.
  int32_t* words = Anim_StateParams<int32_t>(&r.state);
  words[19] = 0;
  EXPECT_EQ(Anim_IsScreenSpent(&r.actor), 0);
  words[19] = 1;
  EXPECT_EQ(Anim_IsScreenSpent(&r.actor), 1) << "the screen state's word 19";
  EXPECT_EQ(Anim_IsScreenSpent(nullptr), 0);
}

// A target is stored when the action is neither frozen nor committed. A committed action also
// loses the written bit, while a frozen one keeps its flags as they were.
TEST(ActionQueries, TargetWrites) {
  LOCOMOTION_ENTRY primary = {};
  const float point[4] = {10, 20, 30, 0};
  struct CASE {
    const char* name;
    uint32_t flags;
    int32_t kind;
    bool with_primary;
    float open_value;
    uint32_t flags_after;
    bool written;
  } cases[] = {
      {"open action", 0, 1, true, 0, ANIM_ACTION_TARGET_WRITTEN, true},
      {"committed kind 3 clears bit 0", ANIM_ACTION_TARGET_WRITTEN, 3, true, 0, 0, false},
      {"no primary, value 0.2 is committed", ANIM_ACTION_TARGET_WRITTEN, 1, false, 0.2f, 0, false},
      {"no primary, value 0.21 is open", 0, 1, false, 0.21f, ANIM_ACTION_TARGET_WRITTEN, true},
      {"frozen keeps bit 0 and the target", ANIM_ACTION_TARGET_FROZEN | ANIM_ACTION_TARGET_WRITTEN, 1, true, 0,
       ANIM_ACTION_TARGET_FROZEN | ANIM_ACTION_TARGET_WRITTEN, false},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    RIG r;
    r.w.active.flags = c.flags;
    r.w.active.kind = c.kind;
    r.w.active.entry = c.with_primary ? &primary : nullptr;
    // This value decides when there is no primary record, and the limit is inclusive: 0.2 is
    // committed, 0.21 is open. With a primary record the first case writes although the value is
    // 0.
    r.w.measure[2].speed = c.open_value;
    EXPECT_EQ(Anim_SetActionTarget(&r.actor, point, 7, 8), 1);
    EXPECT_EQ(r.w.active.flags, c.flags_after);
    EXPECT_EQ(r.w.glide[0], c.written ? 10.0f : 0.0f);
    // The fourth element becomes 1 although the point passed in holds 0 there, so the target is
    // not a plain copy of four floats.
    EXPECT_EQ(r.w.glide[3], c.written ? 1.0f : 0.0f);
    EXPECT_EQ(r.w.target_value, c.written ? 7 : 0);
    EXPECT_EQ(r.w.target_argument, c.written ? 8 : 0);
  }
  RIG r;
  r.w.active.flags = ANIM_ACTION_TARGET_FROZEN;
  EXPECT_EQ(Anim_WriteActionTarget(&r.actor, point, 7, 8), 1);
  EXPECT_EQ(r.w.glide[2], 0.0f) << "a frozen target is never overwritten";
  // The two mode bits start at 3, so reaching mode 2 requires clearing bit 20. Merely OR-ing the
  // mode in would leave 3 and fail.
  r.w.active.flags = 0xFFFFFFFFu & ~ANIM_ACTION_TARGET_FROZEN;
  Anim_SetActionMode(&r.actor, 2);
  EXPECT_EQ(r.w.active.flags >> 20 & 3u, 2u);
  // Setting bits 20 and 21 again hides the mode field, so a difference here means that another
  // flag was changed.
  EXPECT_EQ(r.w.active.flags | (3u << 20), 0xFFFFFFFFu & ~ANIM_ACTION_TARGET_FROZEN) << "other bits kept";
}

// Several rows come in pairs that differ in one bit, because a query may demand clear bits as well
// as set ones. Secondary finish accepts 0x10332 but refuses 0x30332, where bit 17 is added; the
// third kind accepts 0x80000002 but refuses it once bit 12 is set.
TEST(ActionQueries, RecordFlagTests) {
  const uint32_t b30 = 1u << 30;
  struct CASE {
    const char* name;
    int32_t (*query)(const GAME_ACTOR*);
    LOCOMOTION_ENTRY primary;
    LOCOMOTION_SET secondary, third;
    LOCOMOTION_ENTRY contact;
    int32_t expected;
  } cases[] = {
      {"variant A", Anim_ActionIsVariantA, E(0x40000u, b30), {}, {}, {}, 1},
      {"variant A needs bit 30", Anim_ActionIsVariantA, E(0x40000u, 0), {}, {}, {}, 0},
      {"variant A, both bits", Anim_ActionIsVariantA, E(0xC0000u, b30), {}, {}, {}, 0},
      {"release flag", Anim_ActionHasReleaseFlag, E(0, b30), {}, {}, {}, 1},
      {"release flag needs bit 30", Anim_ActionHasReleaseFlag, E(1u << 17, 0), {}, {}, {}, 0},
      {"third kind", Anim_ActionIsThirdKind, {}, {}, S(0x80000002u), {}, 1},
      {"third kind, bit 12", Anim_ActionIsThirdKind, {}, {}, S(0x80001002u), {}, 0},
      {"contact variant by the contact record", Anim_ActionIsContactVariant, {}, {}, {}, E(0, 1u), 1},
      {"contact variant by the secondary", Anim_ActionIsContactVariant, {}, S(0x102u), {}, {}, 1},
      {"contact variant, 0x302", Anim_ActionIsContactVariant, {}, S(0x302u), {}, {}, 0},
      {"contact any, 0x200", Anim_ActionIsContactAny, {}, S(0x200u), {}, {}, 1},
      {"contact any, none", Anim_ActionIsContactAny, {}, S(0x2u), {}, E(0, 2u), 0},
      {"secondary finish", Anim_ActionIsSecondaryFinish, {}, S(0x10332u), {}, {}, 1},
      {"secondary finish, 0x30332", Anim_ActionIsSecondaryFinish, {}, S(0x30332u), {}, {}, 0},
      {"timing bits", Anim_ActionHasTimingBits, E(0, 0x800000u), {}, {}, {}, 1},
      {"timing bit 30 alone counts with bit 30", Anim_ActionHasTimingBits, E(0, b30), {}, {}, {}, 1},
      {"no timing bits", Anim_ActionHasTimingBits, E(0, 0x1000000u), {}, {}, {}, 0},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    RIG r;
    // The block stores pointers, so these copies have to stay alive until the query has run.
    // Primary and secondary go to the active selection, the third to the settled one and the
    // contact record to the overlay.
    LOCOMOTION_ENTRY p = c.primary, k = c.contact;
    LOCOMOTION_SET s = c.secondary, t = c.third;
    r.w.active.entry = &p;
    r.w.active.set = &s;
    r.w.settled.set = &t;
    r.w.overlay = &k;
    EXPECT_EQ(c.query(&r.actor), c.expected);
  }
  // Side variants and the type-open test.
  RIG r;
  // Bit 26 of the first flag word answers to side 4 and bit 25 to side 1. Bit 30 of the second
  // word turns the answer off, the reverse of variant A, which needs it.
  LOCOMOTION_ENTRY side = E(0x4000000u, 0);
  r.w.active.entry = &side;
  EXPECT_EQ(Anim_ActionIsSideVariant(&r.actor, 4), 1);
  EXPECT_EQ(Anim_ActionIsSideVariant(&r.actor, 2), 0);
  side.flags_a = 0x2000000u;
  EXPECT_EQ(Anim_ActionIsSideVariant(&r.actor, 1), 1);
  side.flags_b = b30;
  EXPECT_EQ(Anim_ActionIsSideVariant(&r.actor, 1), 0);
  // The type-open test reads a selection: its set's mask, its entry's
  // timing bits and its kind.
  const LOCOMOTION_SET open_set = S(0x80000001u), screen_set = S(0x80001001u);
  const LOCOMOTION_ENTRY plain = E(0, 0), timed = E(0, 0x1000u);
  // The selection is passed in by itself while the rig's active one still points at the side
  // record, so the answers below must come from the argument. The actor supplies the state.
  LOCOMOTION_SELECTION typed = {3, &open_set, nullptr, &plain, 0.0f, 0};
  EXPECT_EQ(Anim_IsActionTypeOpen(&r.actor, 0, &typed), 1);
  EXPECT_EQ(Anim_IsActionTypeOpen(&r.actor, 1, &typed), 1);
  typed.kind = 1;
  EXPECT_EQ(Anim_IsActionTypeOpen(&r.actor, 1, &typed), 0) << "kind 1 is not an open type";
  // Kind 3 was open for type 1 a moment ago, so the timed entry's bit 12 is the one thing that can
  // close it now.
  typed.kind = 3;
  typed.entry = &timed;
  EXPECT_EQ(Anim_IsActionTypeOpen(&r.actor, 1, &typed), 0);
  typed.set = &screen_set;
  EXPECT_EQ(Anim_IsActionTypeOpen(&r.actor, 0, &typed), 0);
  // Kinds from 32 up use the second mask word: 33 - 32 = 1, so bit 1 (value 2) matches. In the
  // next check that word holds bit 0, which is kind 32, and the full first word does not help.
  r.w.active.kind = 33;
  EXPECT_EQ(Anim_ActionKindInMask(&r.actor, 0, 2u), 1);
  EXPECT_EQ(Anim_ActionKindInMask(&r.actor, ~0u, 1u), 0);
}

TEST(ActionQueries, Grades) {
  // Lambdas without captures are needed to convert to plain function pointers, so the values they
  // return live in statics that are set before the calls.
  static uint32_t grade_bits = 0, global_bits = 0;
  static float half = 0;
  ANIM_ACTION_QUERY_SERVICES services = {};
  services.Anim_GetActionGradeBits = [](const GAME_ACTOR*) { return grade_bits; };
  services.Anim_GetGlobalGradeBits = [] { return global_bits; };
  services.MultiAnim_GetHalfDuration = [](const GAME_ACTOR*) { return half; };
  Anim_SetActionQueryServices(&services);
  struct CASE {
    int32_t kind;
    uint32_t low_flags, grade, global;
    float half, time;
    int32_t grade_expected, timed_expected;
  } cases[] = {
      {1, 0, 1u << 13, 0, 0, 0, 5, 0},
      {1, 0, 1u << 10, 0, 0, 0, 2, 0},
      {1, 0, 1u << 9, 0, 0, 0, 1, 0},
      {7, 0, 0x800u, 0, 0, 0, 3, 3},
      {7, 0, 1u << 9, 0, 0, 0, 1, 0},
      {5, 0, 1u << 12, 0x80000u, 1.0f, 0.5f, 4, 3},        // early in a kind-5 action the global bits
      {5, 0, 1u << 12, 0x80000u, 0.5f, 0.5f, 4, 4},        // past half its duration the action's
      {5, 1u << 17, 1u << 12, 0x80000u, 1.0f, 0.5f, 4, 4},  // bit 17 never reads the global bits
      {5, 0, 0, 0x10000u, 1.0f, 0.5f, 0, 0},
  };
  // In the action's own word the grade is the bit number less 8: bit 9 gives 1, bit 12 gives 4,
  // bit 13 gives 5. In the global word bit 19 gives 3.
  for (const CASE& c : cases) {
    RIG r;
    LOCOMOTION_ENTRY primary = E(c.low_flags, 0);
    r.w.active.entry = &primary;
    r.w.active.kind = c.kind;
    // For kind 5 the time is compared with the half duration. At 0.5 of 1.0 the global bits
    // decide; at 0.5 of 0.5 the action's own do, so reaching the half already counts as past it.
    r.w.active.time = c.time;
    grade_bits = c.grade;
    global_bits = c.global;
    half = c.half;
    EXPECT_EQ(Anim_GetActionGrade(&r.actor), c.grade_expected) << c.kind << " " << std::hex << c.grade;
    EXPECT_EQ(Anim_GetTimedActionGrade(&r.actor), c.timed_expected) << c.kind << " " << std::hex << c.grade;
  }
  RIG r;
  r.w.active.kind = 7;
  grade_bits = 1u << 13;
  EXPECT_EQ(Anim_GetTimedActionGrade(&r.actor), 0) << "no primary record";
  // The services are shared by all actors, so they are taken out before another test can meet
  // these lambdas.
  Anim_SetActionQueryServices(nullptr);
}

}  // namespace action_queries_test
