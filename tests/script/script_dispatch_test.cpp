/*
 * Checks how a value's type and a row number lead to an accessor, and what happens to the output
 * when the accessor succeeds, fails or cannot be found. Stub accessors return what a test put in
 * g_real and g_integer and record their arguments in g_seen, so a test sets state, makes a call,
 * then reads the output and the record. A handmade registry covers the call kinds; later tests
 * send the runtime's own tables through the V1 and V2 entry points. Where a failure must leave the
 * output alone, it starts as a byte pattern and is compared whole.
 */
#include "script/runtime/rule_slots.h"
#include "script/runtime/script_dispatch.h"

#include <gtest/gtest.h>

#include <cstring>

namespace script_dispatch_test {

// A one-type registry whose rows are the cases below; type 3 is the
// object type, the result types 40 + row.
struct SEEN {
  const SCRIPT_VALUE* object = nullptr;
  // The 0xFFFFFFFF defaults here and in event lie outside the row numbers and event ids the stubs
  // are called with, so a leftover cannot pass for a recorded 0.
  uint32_t index = 0xFFFFFFFFu;
  uint8_t argument = 0;
  uint32_t event = 0xFFFFFFFFu;
  const SCRIPT_EVENT* context = nullptr;
};
// Shared by the stubs and not cleared between calls. The Dispatch fixture resets it before each
// test; elsewhere an expectation has to follow its own call, since the next one overwrites the
// record.
SEEN g_seen;
float g_real = 0.0f;
int32_t g_integer = 0;

float Real() { return g_real; }
int32_t Integer() { return g_integer; }
// Writes 5 and still reports 0, so a failure that reached the accessor can be told from one that
// stopped before it.
int32_t FailingObject(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  g_seen.object = object;
  Script_SetIntValue(result, 5, 0);
  return 0;
}
int32_t WithArgument(const SCRIPT_VALUE* object, uint8_t argument, SCRIPT_VALUE* result) {
  g_seen.object = object;
  g_seen.argument = argument;
  return Script_SetIntValue(result, argument, 0);
}
// Takes no object, so g_seen.object has to stay as it was before the call.
int32_t Indexed(SCRIPT_VALUE* result, uint32_t index) {
  g_seen.index = index;
  return Script_SetZeroNumber(result);
}
// The id is read during the call and kept by value. The pointer is kept for comparing addresses
// and must not be followed later, because under V1 it refers to the dispatcher's copy of the
// context.
int32_t WithContext(const SCRIPT_EVENT* context, uint8_t argument, SCRIPT_VALUE* result) {
  g_seen.event = context ? context->kind : 0xFFFFFFFFu;
  g_seen.context = context;
  g_seen.argument = argument;
  return Script_SetZeroNumber(result);
}
int32_t ContextResult(const SCRIPT_EVENT* context, SCRIPT_VALUE* result) {
  g_seen.event = context ? context->kind : 0xFFFFFFFFu;
  g_seen.context = context;
  return Script_SetPointerValueAlways(result, context ? context->node : nullptr, 0);
}

// The position in the array is the field number a caller passes, and the result type then tells
// which row ran.
SCRIPT_FIELD_ROW Rows[] = {
    Script_ObjectRow(40, &FailingObject),   // 0
    Script_RealRow(41, &Real),              // 1
    Script_IntegerRow(42, &Integer),        // 2
    Script_ArgumentRow(43, &WithArgument),  // 3
    Script_IndexedRow(44, &Indexed),        // 4
    Script_ContextRow(45, &WithContext),    // 5
    Script_CastRow(46),                     // 6
    {47, 7, {&FailingObject}},              // 7: no such kind
    Script_UnfilledRow(),                   // 8
    {},
};
// Indexed by type number. Types 0 to 2 exist but have no rows, and 4 is the first number past the
// array, which gives the failing type cases two different reasons to fail.
SCRIPT_TYPE_TABLE Types[4] = {{nullptr, 0}, {nullptr, 0}, {nullptr, 0}, {Rows, 9}};
// The row typed 63 has a real function behind a kind that globals do not take. FailingObject would
// have written 5, so an untouched output shows that it was not called.
SCRIPT_FIELD_ROW Globals[] = {Script_IndexedRow(60, &Indexed, SCRIPT_GLOBAL_INDEXED),
                              Script_ContextRow(61, &WithContext, SCRIPT_GLOBAL_ARGUMENT),
                              Script_GlobalContextRow(62, &ContextResult),
                              {63, 3, {&FailingObject}},
                              {}};
const SCRIPT_REGISTRY kRegistry = {Types, 4, Globals, 4};

SCRIPT_VALUE Filled() {
  SCRIPT_VALUE v;
  std::memset(&v, 0xAB, sizeof v);
  return v;
}
// Compares bytes and not numbers, so a write to a word that the number and object getters do not
// show is caught too.
bool Same(const SCRIPT_VALUE& a, const SCRIPT_VALUE& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

class Dispatch : public ::testing::Test {
 protected:
  // Type 3 selects Rows. context_ needs no reset here, since the test framework builds a new
  // fixture object for each test and a node stored by one does not reach the next.
  void SetUp() override {
    g_seen = {};
    object_ = {};
    object_.type = 3;
  }
  // Goes through V2, which hands the context over untranslated; the V1 translation has its own
  // test below.
  int32_t Call(uint32_t field, SCRIPT_VALUE* out, uint8_t argument = 0) {
    return Script_CallRegistryField(kRegistry, SCRIPT_REGISTRY_V2, &context_, field, &object_, argument, out);
  }
  SCRIPT_VALUE object_ = {};
  SCRIPT_EVENT context_ = {12, 0, 0, nullptr, 1.5f, 0};
};

TEST_F(Dispatch, CallKindsStoreAndTypeAsTheRowSays) {
  struct REAL_CASE {
    float got;
    int32_t result;
  };
  // Zero and negative numbers are ordinary results, and so is about 1.7e38, half the largest
  // float: the check for no value must not be a looser test of size or sign.
  for (const REAL_CASE& c :
       {REAL_CASE{SCRIPT_NO_REAL, 0}, REAL_CASE{0.0f, 1}, REAL_CASE{-3.5f, 1}, REAL_CASE{3.4028234e38f * 0.5f, 1}}) {
    g_real = c.got;
    SCRIPT_VALUE out = Filled();
    const SCRIPT_VALUE before = out;
    EXPECT_EQ(Call(1, &out), c.result) << c.got;
    if (!c.result) {
      EXPECT_TRUE(Same(out, before)) << "no value leaves the output untouched, type word included";
    } else {
      EXPECT_EQ(Script_GetValueNumber(&out), c.got);
      EXPECT_EQ(out.type, 41u);
    }
  }
  struct INT_CASE {
    int32_t got;
    int32_t result;
    float stored;
  };
  // Integers are stored as floats. 0x7ffffffe is 2147483646, which needs more than the 24 bits a
  // float keeps, so it is stored as 2147483648; it still counts as a value.
  for (const INT_CASE& c :
       {INT_CASE{SCRIPT_NO_INTEGER, 0, 0}, INT_CASE{0x7ffffffe, 1, 2147483648.0f}, INT_CASE{-7, 1, -7.0f}}) {
    g_integer = c.got;
    SCRIPT_VALUE out = Filled();
    const SCRIPT_VALUE before = out;
    EXPECT_EQ(Call(2, &out), c.result) << c.got;
    if (c.result) {
      EXPECT_EQ(Script_GetValueNumber(&out), c.stored);
      EXPECT_EQ(out.type, 42u);
    } else {
      EXPECT_TRUE(Same(out, before));
    }
  }
  // A failing kind-0 accessor still retypes what it left.
  SCRIPT_VALUE out = Filled();
  EXPECT_EQ(Call(0, &out), 0);
  EXPECT_EQ(out.type, 40u);
  // The 5 written before the failure stays in the output. Kinds 1 and 2 differ: their no-value
  // results leave both number and type alone.
  EXPECT_EQ(Script_GetValueNumber(&out), 5.0f);
  EXPECT_EQ(g_seen.object, &object_);
  // Kind 3 sees the argument byte.
  EXPECT_EQ(Call(3, &out, 200), 1);
  // 200 does not fit a signed byte, so getting it back shows that the argument stays unsigned all
  // the way.
  EXPECT_EQ(Script_GetValueNumber(&out), 200.0f);
  EXPECT_EQ(out.type, 43u);
  // Kind 4 sees the field index, never the object; a null object word runs.
  g_seen = {};
  // The record had to be cleared first: the kind 0 and kind 3 calls above left the address of
  // object_ in it, and the null check below would fail.
  EXPECT_EQ(Call(4, &out), 1);
  EXPECT_EQ(g_seen.index, 4u);
  EXPECT_EQ(g_seen.object, nullptr);
  EXPECT_EQ(out.type, 44u);
  // Kind 6 copies the object whole and retypes it.
  object_.extra = 99;
  EXPECT_EQ(Call(6, &out), 1);
  EXPECT_EQ(out.extra, 99u);
  EXPECT_EQ(out.type, 46u);
  // Kind 7, an unfilled row, a field past the rows, a type past the array
  // and a primitive type fail untouched.
  for (uint32_t field : {7u, 8u, 9u, 0xFFFFu}) {
    out = Filled();
    const SCRIPT_VALUE before = out;
    EXPECT_EQ(Call(field, &out), 0) << field;
    EXPECT_TRUE(Same(out, before)) << field;
  }
  // Field 0 is used because its accessor writes 5 and has its result retyped even when it fails.
  // An unchanged output therefore means that no row was reached.
  for (uint32_t type : {0u, 2u, 4u, 757u, 0xFFFFFFFFu}) {
    object_.type = type;
    out = Filled();
    const SCRIPT_VALUE before = out;
    EXPECT_EQ(Call(0, &out), 0) << type;
    EXPECT_TRUE(Same(out, before)) << type;
  }
}

// Globals are picked by row number alone, with no object. The stubs are the ones the field rows
// use, but their rows carry the global call kinds.
TEST_F(Dispatch, GlobalsCallByKindAndTypeOnFailureToo) {
  SCRIPT_VALUE out = Filled();
  EXPECT_EQ(Script_CallRegistryGlobal(kRegistry, SCRIPT_REGISTRY_V2, &context_, 0, 0, &out), 1);
  EXPECT_EQ(g_seen.index, 0u);
  EXPECT_EQ(out.type, 60u);
  EXPECT_EQ(Script_CallRegistryGlobal(kRegistry, SCRIPT_REGISTRY_V2, &context_, 1, 9, &out), 1);
  EXPECT_EQ(g_seen.argument, 9);
  EXPECT_EQ(g_seen.context, &context_);
  EXPECT_EQ(out.type, 61u);
  int node = 0;
  // The node was null for the calls above; ContextResult reads it at call time, so setting it here
  // is enough.
  context_.node = &node;
  EXPECT_EQ(Script_CallRegistryGlobal(kRegistry, SCRIPT_REGISTRY_V2, &context_, 2, 0, &out), 1);
  EXPECT_EQ(Script_GetValueObject(&out), &node);
  EXPECT_EQ(out.type, 62u);
  // Global 3 has a kind that globals do not take, 4 equals the row count and 74 lies far past it.
  for (uint32_t global : {3u, 4u, 74u}) {
    out = Filled();
    const SCRIPT_VALUE before = out;
    EXPECT_EQ(Script_CallRegistryGlobal(kRegistry, SCRIPT_REGISTRY_V2, &context_, global, 0, &out), 0) << global;
    EXPECT_TRUE(Same(out, before)) << global;
  }
}

TEST(EventIds, V1SeesTheOlderNumbering) {
  Script_InitModule();
  EXPECT_EQ(Script_GetV1RuleTypeCount(), 335);
  struct ID {
    uint32_t current, v1;
  };
  // Ids up to 334 keep their number. 335, 341 and 348 have no V1 number and become 0, 349 becomes
  // 335, and anything past it becomes 0 as well.
  for (const ID& id : {ID{0, 0}, ID{3, 3}, ID{109, 109}, ID{334, 334}, ID{335, 0}, ID{341, 0}, ID{348, 0}, ID{349, 335},
                       ID{350, 0}, ID{0xFFFFFFFFu, 0}})
    EXPECT_EQ(Script_GetV1EventId(id.current), id.v1) << id.current;
  const char16_t* const* names = Script_GetEventNames();
  const char16_t* const* v1 = Script_GetV1EventNames();
  // Index 339 of the current names lies among the ids that V1 lacks. In the V1 list the end marker
  // already stands at 335, equal to the V1 count.
  EXPECT_EQ(std::u16string(names[339]), u"DIRECTOR_EVENT_END_EVENT");
  EXPECT_EQ(std::u16string(v1[335]), u"DIRECTOR_EVENT_MAX");
  EXPECT_EQ(std::u16string(v1[3]), u"DIRECTOR_EVENT_MADE_SHOT");
}

TEST(EventIds, TheV1DispatchersTranslateTheContextAndV2PassesIt) {
  Script_InitModule();
  // V1 global 48 (V2 49) stores the context's history node.
  int node = 0;
  // One id that both numberings share, one that V1 turns into 0 and one that it renumbers. The
  // node has to come through in all three cases.
  for (uint32_t kind : {12u, 340u, 349u}) {
    SCRIPT_EVENT context = {kind, 4, 0, &node, 2.0f, 0};
    SCRIPT_VALUE out = {};
    ASSERT_EQ(Script_CallGlobalFunction(&context, 48, 0, &out), 1);
    EXPECT_EQ(Script_GetValueObject(&out), &node);
    EXPECT_EQ(out.type, 552u);
    ASSERT_EQ(Script_CallGlobalFunctionB(&context, 49, 0, &out), 1);
    EXPECT_EQ(out.type, 561u);
  }
  // Namespace entries: the zero of the row's type.
  SCRIPT_VALUE out = {};
  // A namespace entry needs no context, so null is accepted. Its type is nine higher in V2, 668
  // for 659, like 561 for 552 above.
  ASSERT_EQ(Script_CallGlobalFunction(nullptr, 49, 0, &out), 1);
  EXPECT_EQ(out.type, 659u);
  EXPECT_EQ(Script_GetValueNumber(&out), 0.0f);
  ASSERT_EQ(Script_CallGlobalFunctionB(nullptr, 50, 0, &out), 1);
  EXPECT_EQ(out.type, 668u);
  // A row of a family built later fails untouched; a global past the table too.
  for (uint32_t g : {72u, 73u, 0xFFFFu}) {
    SCRIPT_VALUE filled = Filled();
    const SCRIPT_VALUE before = filled;
    EXPECT_EQ(Script_CallGlobalFunction(nullptr, g, 0, &filled), 0) << g;
    EXPECT_TRUE(Same(filled, before)) << g;
  }
  // The event id a V1 and a V2 context-kind accessor see.
  static SCRIPT_FIELD_ROW row[] = {Script_ContextRow(1, &WithContext), {}};
  static SCRIPT_TYPE_TABLE types[4] = {{}, {}, {}, {row, 1}};
  // Both halves record the context: field 0 of type 3 and global 1 run WithContext, and global 2
  // runs ContextResult.
  const SCRIPT_REGISTRY registry = {types, 4, Globals, 4};
  SCRIPT_VALUE object = {};
  object.type = 3;
  struct SEEN_ID {
    uint32_t kind, v1;
  };
  // For 349 the V2 call must record 349 and the V1 call 335; for 340 they must record 340 and 0.
  // Each pair of calls shares g_seen, so the order of call and check matters.
  for (const SEEN_ID& id : {SEEN_ID{12, 12}, SEEN_ID{335, 0}, SEEN_ID{340, 0}, SEEN_ID{349, 335}}) {
    SCRIPT_EVENT context = {id.kind, 7, 0, &node, 0.0f, 0};
    ASSERT_EQ(Script_CallRegistryField(registry, SCRIPT_REGISTRY_V2, &context, 0, &object, 0, &out), 1);
    EXPECT_EQ(g_seen.event, id.kind) << "V2 passes the context itself";
    EXPECT_EQ(g_seen.context, &context);
    ASSERT_EQ(Script_CallRegistryField(registry, SCRIPT_REGISTRY_V1, &context, 0, &object, 0, &out), 1);
    EXPECT_EQ(g_seen.event, id.v1) << id.kind;
    EXPECT_NE(g_seen.context, &context) << "V1 passes a copy";
    EXPECT_EQ(context.kind, id.kind) << "the context itself keeps its id";
    ASSERT_EQ(Script_CallRegistryGlobal(registry, SCRIPT_REGISTRY_V1, &context, 1, 0, &out), 1);
    EXPECT_EQ(g_seen.event, id.v1) << id.kind;
    ASSERT_EQ(Script_CallRegistryGlobal(registry, SCRIPT_REGISTRY_V1, &context, 2, 0, &out), 1);
    EXPECT_EQ(g_seen.event, id.v1) << id.kind;
    EXPECT_EQ(Script_GetValueObject(&out), &node) << "the copy keeps the fourth word";
  }
}

}  // namespace script_dispatch_test

namespace script_dispatch_test {

// The runtime's own rows, read through both dispatchers.
TEST(RuntimeRows, FlagsGroupsRatingsAndDistances) {
  struct CASE {
    uint32_t v1_type;
    uint32_t field;
    float number;  // the object's number
    int32_t result;
    // Compared in both rounds without mapping, because the result types 0 and 1 have the same
    // number in both registries.
    uint32_t type_v1;
    float stored;
  };
  // Type 88 reads its number as a set of bits, the field being the bit: 5 is binary 101, so fields
  // 0 and 2 give 1 and field 1 gives 0. 1024 has bit 10 set, and so does -1. Type 417 converts
  // centimetres: 250 gives 2.5 metres, and 100 gives 3.28084 feet or 39.370078 inches.
  const CASE cases[] = {
      {88, 0, 5.0f, 1, 1, 1.0f},        {88, 1, 5.0f, 1, 1, 0.0f},          {88, 2, 5.9f, 1, 1, 1.0f},
      {88, 10, 1024.0f, 1, 1, 1.0f},    {88, 10, -1.0f, 1, 1, 1.0f},        {417, 0, 250.0f, 1, 0, 2.5f},
      {417, 2, 100.0f, 1, 0, 3.28084f}, {417, 3, 100.0f, 1, 0, 39.370078f},
  };
  for (int32_t registry = 0; registry < 2; ++registry)
    for (const CASE& c : cases) {
      SCRIPT_VALUE object = {};
      object.type = registry ? Script_MapTypeToV2(c.v1_type) : c.v1_type;
      Script_PutValueNumber(&object, 0, c.number);
      SCRIPT_VALUE out = object;
      const int32_t got = registry ? Script_CallMemberFieldB(nullptr, c.field, &object, 0, &out)
                                   : Script_CallMemberField(nullptr, c.field, &object, 0, &out);
      EXPECT_EQ(got, c.result) << c.v1_type << "." << c.field;
      EXPECT_EQ(out.type, c.type_v1) << c.v1_type << "." << c.field;
      EXPECT_FLOAT_EQ(Script_GetValueNumber(&out), c.stored) << c.v1_type << "." << c.field;
    }
  // A team's rating groups keep the team word and write the group; the
  // ratings cast to the groups' type.
  int team = 0;
  for (int32_t registry = 0; registry < 2; ++registry) {
    SCRIPT_VALUE ratings = {};
    // The distance between the registries is not constant. It is eight here, nine for types such
    // as 659, and 138 keeps its number, so a type has to be mapped and not shifted by a fixed
    // amount.
    ratings.type = registry ? 423 : 415;
    Script_PutValueObject(&ratings, 1, &team);
    SCRIPT_VALUE slot = ratings;
    auto call = [registry](uint32_t field, const SCRIPT_VALUE* o, SCRIPT_VALUE* r) {
      return registry ? Script_CallMemberFieldB(nullptr, field, o, 0, r)
                      : Script_CallMemberField(nullptr, field, o, 0, r);
    };
    ASSERT_EQ(call(2, &ratings, &slot), 1);
    EXPECT_EQ(slot.type, registry ? 422u : 414u);
    // A copy, because the next call writes slot while it reads the groups value.
    const SCRIPT_VALUE groups = slot;
    ASSERT_EQ(call(1, &groups, &slot), 1);
    EXPECT_EQ(slot.type, registry ? 416u : 408u);
    EXPECT_EQ(Script_GetValueObject(&slot, 1), &team);
    EXPECT_EQ(slot.value.words[2], 2u);
  }
}

}  // namespace script_dispatch_test

namespace script_dispatch_test {

TEST(RuntimeRows, PlayerAndTeamValuesLeadToTheirStatisticsAndRatings) {
  int player = 0, team = 0;
  struct CASE {
    uint32_t type, field;
    const void* object;
    uint32_t result_type;
    int32_t object_word;  // the word that holds the object afterwards
  };
  // Types 133 and 415 keep the object in the second word, 135 and 134 in the first. A caller that
  // reads the wrong word gets null.
  for (const CASE& c : {CASE{138, 33, &player, 133, 1}, CASE{138, 36, &player, 135, 0}, CASE{106, 22, &team, 134, 0},
                        CASE{106, 25, &team, 415, 1}}) {
    SCRIPT_VALUE object = {};
    object.type = c.type;
    Script_PutValueObject(&object, 0, c.object);
    SCRIPT_VALUE out = object;
    // A marker in the third word, to tell a row that clears it from one that leaves it alone.
    Script_PutValueWord(&out, 2, 0x55);
    ASSERT_EQ(Script_CallMemberField(nullptr, c.field, &object, 0, &out), 1) << c.type << "." << c.field;
    EXPECT_EQ(out.type, c.result_type);
    EXPECT_EQ(Script_GetValueObject(&out, c.object_word), c.object);
    EXPECT_EQ(Script_GetValueObject(&out, 1 - c.object_word), nullptr);
    // The team statistics value keeps its third word; the others clear it.
    EXPECT_EQ(out.value.words[2], c.result_type == 134 ? 0x55u : 0u) << c.type << "." << c.field;
    SCRIPT_VALUE empty = {};
    empty.type = c.type;
    SCRIPT_VALUE slot = empty;
    // 138 and 106 go to the V2 call unmapped since they are the same in both registries; the
    // result type does need mapping, as 415 becomes 423.
    EXPECT_EQ(Script_CallMemberFieldB(nullptr, c.field, &empty, 0, &slot), 0);
    EXPECT_EQ(slot.type, Script_MapTypeToV2(c.result_type)) << "a failed read is typed all the same";
  }
  // The rows of other families keep their numbers and fail.
  SCRIPT_VALUE object = {};
  object.type = 138;
  SCRIPT_VALUE out = Filled();
  EXPECT_EQ(Script_CallMemberField(nullptr, 0, &object, 0, &out), 0);
  EXPECT_EQ(Script_GetTypeTable(Script_GetRegistry(SCRIPT_REGISTRY_V2), 138)->count, 42u);
  EXPECT_EQ(Script_GetTypeTable(Script_GetRegistry(SCRIPT_REGISTRY_V1), 106)->count, 35u);
}

}  // namespace script_dispatch_test

namespace script_dispatch_test {

// The shared shapes: a view copies the object whole, a retype leaves the
// object in its own slot, a constant stores its value; every one takes the
// row's type.
TEST(RowShapes, ViewsRetypesConstantsAndNamespaceEntries) {
  static SCRIPT_FIELD_ROW rows[] = {Script_ObjectRow(50, &ScriptBind_ViewAs),
                                    Script_ObjectRow(51, &ScriptBind_Retype),
                                    Script_ObjectRow(52, &ScriptBind_ConstantGetter<7>),
                                    Script_IndexedRow(53, &ScriptBind_TypedZero),
                                    Script_IndexedRow(54, &ScriptBind_TypedZeroReal),
                                    {}};
  static SCRIPT_TYPE_TABLE types[4] = {{}, {}, {}, {rows, 5}};
  const SCRIPT_REGISTRY registry = {types, 4, Globals, 4};
  int record = 0;
  SCRIPT_VALUE object = Filled();
  object.type = 3;
  Script_PutValueObject(&object, 0, &record);
  // Starts empty, so that what the view leaves here must have been copied from the object.
  SCRIPT_VALUE slot = {};
  ASSERT_EQ(Script_CallRegistryField(registry, SCRIPT_REGISTRY_V2, nullptr, 0, &object, 0, &slot), 1);
  EXPECT_EQ(slot.type, 50u);
  slot.type = object.type;
  EXPECT_TRUE(Same(slot, object)) << "a view is the whole object";
  slot = object;  // the interpreter's slot holds the object
  // Retype sets the type and leaves the contents of the slot, so the slot has to hold the object
  // beforehand. With the empty slot used for the view there would be no record to find.
  ASSERT_EQ(Script_CallRegistryField(registry, SCRIPT_REGISTRY_V2, nullptr, 1, &object, 0, &slot), 1);
  EXPECT_EQ(slot.type, 51u);
  EXPECT_EQ(Script_GetValueObject(&slot), &record);
  // The slot is not cleared between rounds. It holds 7 from field 2 when field 3 runs, so the 0
  // read there was really written.
  for (uint32_t field = 2; field < 5; ++field) {
    ASSERT_EQ(Script_CallRegistryField(registry, SCRIPT_REGISTRY_V2, nullptr, field, &object, 0, &slot), 1);
    EXPECT_EQ(slot.type, 50u + field);
    EXPECT_EQ(Script_GetValueNumber(&slot), field == 2 ? 7.0f : 0.0f);
  }
}

}  // namespace script_dispatch_test

namespace script_dispatch_test {

TEST(RuntimeRows, StatisticsValuesLeadToSeasonHighsMatchupsAndPairs) {
  int player = 0, team = 0, other = 0;
  SCRIPT_VALUE player_stats = {};
  player_stats.type = 133;
  // The statistics types differ in layout: 133 has its player in the second word, 134 its team in
  // the first. This matches what the player and team rows produce above.
  Script_PutValueObject(&player_stats, 1, &player);
  SCRIPT_VALUE team_stats = {};
  team_stats.type = 134;
  Script_PutValueObject(&team_stats, 0, &team);
  struct CASE {
    const SCRIPT_VALUE* object;
    uint32_t field, type;
    const void* stored;
  };
  // A null in the last column means that the stored object is not checked, not that it is expected
  // to be null.
  for (const CASE& c : {CASE{&player_stats, 1, 65, &player}, CASE{&player_stats, 5, 119, &player},
                        CASE{&team_stats, 2, 66, &team}, CASE{&player_stats, 0, 117, nullptr},
                        CASE{&player_stats, 4, 132, nullptr}}) {
    SCRIPT_VALUE out = *c.object;
    ASSERT_EQ(Script_CallMemberFieldB(nullptr, c.field, c.object, 0, &out), 1) << c.field;
    EXPECT_EQ(out.type, c.type) << c.field;
    if (c.stored) EXPECT_EQ(Script_GetValueObject(&out), c.stored) << c.field;
  }
  // A pair outside a match has no counts; a pair without its second player no value.
  SCRIPT_VALUE pair = {};
  ASSERT_EQ(Script_SetObjectPairValue(&pair, &player, &other, 118), 1);
  for (uint32_t field = 0; field < 3; ++field) {
    SCRIPT_VALUE out = pair;
    ASSERT_EQ(Script_CallMemberField(nullptr, field, &pair, 0, &out), 1);
    EXPECT_EQ(Script_GetValueNumber(&out), 0.0f);
    EXPECT_EQ(out.type, 1u);
  }
  // Without the second player the read returns 0, yet the output still takes the row's type 1.
  Script_PutValueObject(&pair, 1, nullptr);
  SCRIPT_VALUE out = pair;
  EXPECT_EQ(Script_CallMemberField(nullptr, 2, &pair, 0, &out), 0);
  EXPECT_EQ(out.type, 1u);
}

}  // namespace script_dispatch_test
