#include "gameplay/anim/action/action_queries.h"

#include <gtest/gtest.h>

#include "engine/input/actor_controller.h"
#include "gameplay/actors/game_actor.h"
#include "gameplay/anim/choice/anim_predicates.h"
#include "gameplay/anim/state/anim_state.h"
#include "tests/support/action_rig.h"

namespace action_queries_test {

const ANIM_STATE_DESC kOther = {0x01000000u};

// The queries read no physics.
struct RIG : action_rig::RIG {
  RIG() { actor.physics = nullptr; }
};

TEST(ActionQueries, OutsideTheActionStateNothingAnswersOrWrites) {
  ANIM_ACTION_RECORD all = {0, 0, 0xFFFFFFFFu, nullptr, 0xFFFFFFFFu};
  RIG r;
  r.state.desc = &kOther;  // same id as the action state, another record
  r.w.action_kind = 5;
  r.w.primary = r.w.secondary = r.w.third = r.w.contact = &all;
  r.w.action_flags = 0;
  const float point[4] = {1, 2, 3, 0};
  EXPECT_EQ(Anim_SetActionTarget(&r.actor, point, 4, 5), 0);
  EXPECT_EQ(Anim_WriteActionTarget(&r.actor, point, 4, 5), 0);
  Anim_SetActionMode(&r.actor, 3);
  EXPECT_EQ(r.w.action_flags, 0u);
  EXPECT_EQ(r.w.target[0], 0.0f);
  EXPECT_EQ(Anim_GetActionTimeOfKind(&r.actor, 5), -1.0f);
  for (auto q : {Anim_IsActionTargetFrozen, Anim_ActionIsVariantA, Anim_ActionHasReleaseFlag, Anim_ActionIsThirdKind,
                 Anim_ActionIsContactVariant, Anim_ActionIsContactAny, Anim_ActionIsSecondaryFinish,
                 Anim_ActionHasTimingBits, Anim_GetActionGrade, Anim_GetTimedActionGrade})
    EXPECT_EQ(q(&r.actor), 0);
  EXPECT_EQ(Anim_ActionKindInMask(&r.actor, ~0u, ~0u), 0);
  EXPECT_EQ(Anim_ActionIsSideVariant(&r.actor, 4), 0);
  EXPECT_EQ(Anim_IsActionTypeOpen(&r.actor, 0, &all), 0);
  EXPECT_EQ(Anim_IsUserActionPrompted(&r.actor, 1), 0);
  // Outside the state the carry value tells a committed move.
  EXPECT_EQ(Anim_IsActionCommitted(&r.actor), 0);
  r.state.carry_value = 0.01f;
  EXPECT_EQ(Anim_IsActionCommitted(&r.actor), 1);
}

TEST(ActionQueries, TargetWrites) {
  ANIM_ACTION_RECORD primary = {};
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
    r.w.action_flags = c.flags;
    r.w.action_kind = c.kind;
    r.w.primary = c.with_primary ? &primary : nullptr;
    r.w.open_value = c.open_value;
    EXPECT_EQ(Anim_SetActionTarget(&r.actor, point, 7, 8), 1);
    EXPECT_EQ(r.w.action_flags, c.flags_after);
    EXPECT_EQ(r.w.target[0], c.written ? 10.0f : 0.0f);
    EXPECT_EQ(r.w.target[3], c.written ? 1.0f : 0.0f);
    EXPECT_EQ(r.w.target_value, c.written ? 7 : 0);
    EXPECT_EQ(r.w.target_argument, c.written ? 8 : 0);
  }
  RIG r;
  r.w.action_flags = ANIM_ACTION_TARGET_FROZEN;
  EXPECT_EQ(Anim_WriteActionTarget(&r.actor, point, 7, 8), 1);
  EXPECT_EQ(r.w.target[2], 0.0f) << "a frozen target is never overwritten";
  r.w.action_flags = 0xFFFFFFFFu & ~ANIM_ACTION_TARGET_FROZEN;
  Anim_SetActionMode(&r.actor, 2);
  EXPECT_EQ(r.w.action_flags >> 20 & 3u, 2u);
  EXPECT_EQ(r.w.action_flags | (3u << 20), 0xFFFFFFFFu & ~ANIM_ACTION_TARGET_FROZEN) << "other bits kept";
}

TEST(ActionQueries, RecordFlagTests) {
  const uint32_t b30 = 1u << 30;
  ANIM_ACTION_RECORD open_type = {3, 0, 0, nullptr, 0};
  ANIM_ACTION_RECORD timed_type = {3, 0, 0, nullptr, 0x1000u};
  struct CASE {
    const char* name;
    int32_t (*query)(const GAME_ACTOR*);
    ANIM_ACTION_RECORD primary, secondary, third, contact;
    int32_t expected;
  } cases[] = {
      {"variant A", Anim_ActionIsVariantA, {0, 0, 0x40000u, nullptr, b30}, {}, {}, {}, 1},
      {"variant A needs bit 30", Anim_ActionIsVariantA, {0, 0, 0x40000u, nullptr, 0}, {}, {}, {}, 0},
      {"variant A, both bits", Anim_ActionIsVariantA, {0, 0, 0xC0000u, nullptr, b30}, {}, {}, {}, 0},
      {"release flag", Anim_ActionHasReleaseFlag, {0, 0, 0, nullptr, b30}, {}, {}, {}, 1},
      {"release flag needs bit 30", Anim_ActionHasReleaseFlag, {0, 0, 1u << 17, nullptr, 0}, {}, {}, {}, 0},
      {"third kind", Anim_ActionIsThirdKind, {}, {}, {0, 0, 0x80000002u, nullptr, 0}, {}, 1},
      {"third kind, bit 12", Anim_ActionIsThirdKind, {}, {}, {0, 0, 0x80001002u, nullptr, 0}, {}, 0},
      {"contact variant by the contact record", Anim_ActionIsContactVariant, {}, {}, {}, {0, 0, 0, nullptr, 1u}, 1},
      {"contact variant by the secondary", Anim_ActionIsContactVariant, {}, {0, 0, 0x102u, nullptr, 0}, {}, {}, 1},
      {"contact variant, 0x302", Anim_ActionIsContactVariant, {}, {0, 0, 0x302u, nullptr, 0}, {}, {}, 0},
      {"contact any, 0x200", Anim_ActionIsContactAny, {}, {0, 0, 0x200u, nullptr, 0}, {}, {}, 1},
      {"contact any, none", Anim_ActionIsContactAny, {}, {0, 0, 0x2u, nullptr, 0}, {}, {0, 0, 0, nullptr, 2u}, 0},
      {"secondary finish", Anim_ActionIsSecondaryFinish, {}, {0, 0, 0x10332u, nullptr, 0}, {}, {}, 1},
      {"secondary finish, 0x30332", Anim_ActionIsSecondaryFinish, {}, {0, 0, 0x30332u, nullptr, 0}, {}, {}, 0},
      {"timing bits", Anim_ActionHasTimingBits, {0, 0, 0, nullptr, 0x800000u}, {}, {}, {}, 1},
      {"timing bit 30 alone counts with bit 30", Anim_ActionHasTimingBits, {0, 0, 0, nullptr, b30}, {}, {}, {}, 1},
      {"no timing bits", Anim_ActionHasTimingBits, {0, 0, 0, nullptr, 0x1000000u}, {}, {}, {}, 0},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    RIG r;
    ANIM_ACTION_RECORD p = c.primary, s = c.secondary, t = c.third, k = c.contact;
    r.w.primary = &p;
    r.w.secondary = &s;
    r.w.third = &t;
    r.w.contact = &k;
    EXPECT_EQ(c.query(&r.actor), c.expected);
  }
  // Side variants and the type-open test.
  RIG r;
  ANIM_ACTION_RECORD side = {0, 0, 0x4000000u, nullptr, 0};
  r.w.primary = &side;
  EXPECT_EQ(Anim_ActionIsSideVariant(&r.actor, 4), 1);
  EXPECT_EQ(Anim_ActionIsSideVariant(&r.actor, 2), 0);
  side.low_flags = 0x2000000u;
  EXPECT_EQ(Anim_ActionIsSideVariant(&r.actor, 1), 1);
  side.high_flags = b30;
  EXPECT_EQ(Anim_ActionIsSideVariant(&r.actor, 1), 0);
  ANIM_ACTION_RECORD typed = {0, 0, 0x80000001u, &open_type, 0};
  EXPECT_EQ(Anim_IsActionTypeOpen(&r.actor, 0, &typed), 1);
  EXPECT_EQ(Anim_IsActionTypeOpen(&r.actor, 1, &typed), 1);
  typed.linked = &timed_type;
  EXPECT_EQ(Anim_IsActionTypeOpen(&r.actor, 1, &typed), 0);
  typed.low_flags = 0x80001001u;
  EXPECT_EQ(Anim_IsActionTypeOpen(&r.actor, 0, &typed), 0);
  r.w.action_kind = 33;
  EXPECT_EQ(Anim_ActionKindInMask(&r.actor, 0, 2u), 1);
  EXPECT_EQ(Anim_ActionKindInMask(&r.actor, ~0u, 1u), 0);
}

TEST(ActionQueries, Grades) {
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
  for (const CASE& c : cases) {
    RIG r;
    ANIM_ACTION_RECORD primary = {0, 0, c.low_flags, nullptr, 0};
    r.w.primary = &primary;
    r.w.action_kind = c.kind;
    r.w.action_time = c.time;
    grade_bits = c.grade;
    global_bits = c.global;
    half = c.half;
    EXPECT_EQ(Anim_GetActionGrade(&r.actor), c.grade_expected) << c.kind << " " << std::hex << c.grade;
    EXPECT_EQ(Anim_GetTimedActionGrade(&r.actor), c.timed_expected) << c.kind << " " << std::hex << c.grade;
  }
  RIG r;
  r.w.action_kind = 7;
  grade_bits = 1u << 13;
  EXPECT_EQ(Anim_GetTimedActionGrade(&r.actor), 0) << "no primary record";
  Anim_SetActionQueryServices(nullptr);
}

}  // namespace action_queries_test
