/*
 * Turns the compile-time layout of the script variables into accessors, natives and tables for
 * both script registries. Function templates, instantiated by storage index, read and write float
 * slots, words of the group area, or words of the player and team records. A selector per storage
 * kind picks the matching family from the layout's leaf code, and a second walk of the tree pairs
 * those functions with namespace rows and numbered native rows. The tables are built once, on
 * first request, and serve both the type lookup and the installer. Walk order fixes the type and
 * row numbers, so inserting a variable shifts the numbers after it.
 */
#include "script/bind/script_variables.h"

#include <bit>
#include <utility>
#include <vector>

namespace script_variables_local {

namespace SV = script_variables;

float SlotFloat(int32_t slot) { return Script_GetGlobalFloat(slot); }
void PutSlot(int32_t slot, float f) { Script_SetGlobalFloat(slot, f); }
// Member numbers and area words differ once the player and team tables are passed: before them
// member M sits at word M, after them at M plus the size of both tables. The reference lets
// callers write straight into the area.
uint32_t& MemberWord(int32_t member) { return *Script_GetGroupAreaWord(SV::kLayout.member_word[member]); }
// Takes the same word index as MemberWord, so one member number finds both the full pointer and
// its 32-bit word.
const void*& MemberObject(int32_t member) { return *Script_GetGroupAreaObject(SV::kLayout.member_word[member]); }

// The record of a player or team row's object (word 0 of the value); null
// for a null object or one without a record.
SCRIPT_PLAYER_VARS* PlayerOf(const SCRIPT_VALUE* object) {
  if (!object) return nullptr;
  return Script_GetPlayerVars(Script_GetPlayerVarSlot(static_cast<const PLAYERDATA*>(Script_GetValueObject(object))));
}
SCRIPT_TEAM_VARS* TeamOf(const SCRIPT_VALUE* object) {
  if (!object) return nullptr;
  return Script_GetTeamVars(Script_GetTeamVarSlot(static_cast<const TEAMDATA*>(Script_GetValueObject(object))));
}

// An unset service counts as resolving to null, so a subject setter then stores null instead of
// calling through a null function pointer.
void* Resolve(void* (*resolver)(int32_t), uint16_t id) { return resolver ? resolver(id) : nullptr; }

}  // namespace script_variables_local
namespace SVRL = script_variables_local;

// The families, one instance per variable: K a slot, M a member number, W
// a word of the player or team records.
template <int32_t K>
void Script_GlobalFlagSet(uint16_t value) {
  // Slots hold floats, so a flag is stored as 1.0 or 0.0; an input of 5 also becomes 1.0.
  SVRL::PutSlot(K, value ? 1.0f : 0.0f);
}
template <int32_t K>
int32_t Script_GlobalFlagGet(const SCRIPT_VALUE*, SCRIPT_VALUE* result) {
  return Script_SetBoolValue(result, SVRL::SlotFloat(K) != 0.0f, 0);
}
template <int32_t K>
void Script_GlobalCounterSet(uint32_t value) {
  // A float holds whole numbers exactly up to 16777216; beyond that the count is rounded, so
  // 16777217 is stored as 16777216.
  SVRL::PutSlot(K, static_cast<float>(value));
}
template <int32_t K>
void Script_GlobalCounterIncrement() {
  SVRL::PutSlot(K, SVRL::SlotFloat(K) + 1.0f);
}
template <int32_t K>
void Script_GlobalCounterDecrement() {
  // There is no floor at zero: a counter at 0 goes to -1.
  SVRL::PutSlot(K, SVRL::SlotFloat(K) - 1.0f);
}
template <int32_t K>
int32_t Script_GlobalCounterGet(const SCRIPT_VALUE*, SCRIPT_VALUE* result) {
  return Script_SetIntValue(result, Script_GetGlobalInt(K), 0);
}
template <int32_t K>
void Script_GlobalSmallNumberSet(uint16_t value) {
  // A 16-bit input fits a float exactly, so no rounding can happen here.
  SVRL::PutSlot(K, static_cast<float>(value));
}
template <int32_t K>
int32_t Script_GlobalSmallNumberGet(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  return Script_GlobalCounterGet<K>(object, result);
}
template <int32_t K>
void Script_GlobalTimerSet(float value) {
  SVRL::PutSlot(K, value);
}
template <int32_t K>
int32_t Script_GlobalTimerGet(const SCRIPT_VALUE*, SCRIPT_VALUE* result) {
  // Script_SetFloatValue takes the value last, while the bool and int versions take it second;
  // swapping the arguments would still compile.
  return Script_SetFloatValue(result, 0, SVRL::SlotFloat(K));
}

template <int32_t M>
void Script_GroupFlagSet(uint16_t value) {
  // Group members are raw 32-bit words, unlike the float slots, so the flag is kept as integer 1
  // or 0.
  SVRL::MemberWord(M) = value ? 1u : 0u;
}
template <int32_t M>
int32_t Script_GroupFlagGet(const SCRIPT_VALUE*, SCRIPT_VALUE* result) {
  return Script_SetBoolValue(result, static_cast<int32_t>(SVRL::MemberWord(M)), 0);
}
template <int32_t M>
void Script_GroupSmallNumberSet(uint16_t value) {
  SVRL::MemberWord(M) = value;
}
template <int32_t M>
int32_t Script_GroupSmallNumberGet(const SCRIPT_VALUE*, SCRIPT_VALUE* result) {
  return Script_SetIntValue(result, static_cast<int32_t>(SVRL::MemberWord(M)), 0);
}
template <int32_t M>
void Script_GroupIntSet(uint32_t value) {
  SVRL::MemberWord(M) = value;
}
template <int32_t M>
void Script_GroupIntIncrement() {
  SVRL::MemberWord(M) += 1u;  // wraps in 32 bits
}
template <int32_t M>
void Script_GroupIntDecrement() {
  // Wraps like the increment: 0 becomes 0xFFFFFFFF, which the getter's cast to int32_t reports as
  // -1.
  SVRL::MemberWord(M) -= 1u;
}
template <int32_t M>
int32_t Script_GroupIntGet(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  return Script_GroupSmallNumberGet<M>(object, result);
}
template <int32_t M>
void Script_GroupTimerSet(float value) {
  // Keeps the float's bit pattern: 1.5f is stored as 0x3FC00000. A plain conversion would store 1
  // and lose the fraction. The getter reverses this with the opposite bit cast.
  SVRL::MemberWord(M) = std::bit_cast<uint32_t>(value);
}
template <int32_t M>
int32_t Script_GroupTimerGet(const SCRIPT_VALUE*, SCRIPT_VALUE* result) {
  return Script_SetFloatValue(result, 0, std::bit_cast<float>(SVRL::MemberWord(M)));
}
// A subject member's word holds the object's low bits; the object itself
// is kept beside the area, a pointer being wider than the word.
template <int32_t M>
void Script_GroupSubjectObjectSet(uint16_t id) {
  // The two stores below belong together: the getter reads only the kept pointer, so updating the
  // word alone would leave it returning the previous object.
  const void* object = SVRL::Resolve(Script_GetSubjectServices().Overlay_GetSubjectObject, id);
  SVRL::MemberObject(M) = object;
  SVRL::MemberWord(M) = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(object));
}
template <int32_t M>
int32_t Script_GroupSubjectObjectGet(const SCRIPT_VALUE*, SCRIPT_VALUE* result) {
  return Script_SetObjectValue(result, SVRL::MemberObject(M), 0);
}
template <int32_t M>
void Script_GroupSubjectValueSet(uint16_t id) {
  // Stored in two parts like a subject object, but resolved by a different service and handed back
  // through Script_SetPointerValue.
  const void* object = SVRL::Resolve(Script_GetSubjectServices().Overlay_GetSubjectValue, id);
  SVRL::MemberObject(M) = object;
  SVRL::MemberWord(M) = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(object));
}
template <int32_t M>
int32_t Script_GroupSubjectValueGet(const SCRIPT_VALUE*, SCRIPT_VALUE* result) {
  return Script_SetPointerValue(result, SVRL::MemberObject(M), 0);
}
// The entity is a 32-bit handle: only the low word of what the resolver
// gives is kept.
template <int32_t M>
void Script_GroupSubjectEntitySet(uint16_t id) {
  const void* entity = SVRL::Resolve(Script_GetSubjectServices().Overlay_GetSubjectEntity, id);
  SVRL::MemberWord(M) = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(entity));
}
template <int32_t M>
int32_t Script_GroupSubjectEntityGet(const SCRIPT_VALUE*, SCRIPT_VALUE* result) {
  // The unsigned word is widened before the pointer cast, so the upper bits are zero and a handle
  // with its top bit set is not sign-extended.
  const uintptr_t handle = SVRL::MemberWord(M);
  return Script_SetPointerValue(result, reinterpret_cast<const void*>(handle), 0);
}

// The per-player and per-team natives (a subject id, then the value) and
// member rows (the object's record).
template <int32_t W>
void Script_PlayerFlagSet(uint32_t subject, uint16_t value) {
  // Goes from subject id to record slot to record. With no record the write is silently dropped;
  // the other player and team setters work the same way.
  if (SCRIPT_PLAYER_VARS* v = Script_GetPlayerVars(Script_GetSubjectPlayerVarSlot(static_cast<int32_t>(subject))))
    v->words[W] = value ? 1u : 0u;
}
template <int32_t W>
void Script_PlayerNumberSet(uint32_t subject, uint16_t value) {
  if (SCRIPT_PLAYER_VARS* v = Script_GetPlayerVars(Script_GetSubjectPlayerVarSlot(static_cast<int32_t>(subject))))
    v->words[W] = value;
}
template <int32_t W>
void Script_PlayerNumberIncrement(uint32_t subject) {
  if (SCRIPT_PLAYER_VARS* v = Script_GetPlayerVars(Script_GetSubjectPlayerVarSlot(static_cast<int32_t>(subject))))
    v->words[W] += 1u;
}
template <int32_t W>
void Script_PlayerNumberDecrement(uint32_t subject) {
  if (SCRIPT_PLAYER_VARS* v = Script_GetPlayerVars(Script_GetSubjectPlayerVarSlot(static_cast<int32_t>(subject))))
    v->words[W] -= 1u;
}
template <int32_t W>
void Script_PlayerFloatSet(uint32_t subject, float value) {
  // The record words are integers, so the float goes in as its bit pattern and
  // Script_PlayerFloatGet must read it back the same way.
  if (SCRIPT_PLAYER_VARS* v = Script_GetPlayerVars(Script_GetSubjectPlayerVarSlot(static_cast<int32_t>(subject))))
    v->words[W] = std::bit_cast<uint32_t>(value);
}
template <int32_t W>
int32_t Script_PlayerFlagGet(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  // With no record the getter returns 0 and leaves result untouched, so a caller must check the
  // return value before using it. The other player and team getters keep this rule.
  const SCRIPT_PLAYER_VARS* v = SVRL::PlayerOf(object);
  return v ? Script_SetBoolValue(result, static_cast<int32_t>(v->words[W]), 0) : 0;
}
template <int32_t W>
int32_t Script_PlayerNumberGet(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  const SCRIPT_PLAYER_VARS* v = SVRL::PlayerOf(object);
  return v ? Script_SetIntValue(result, static_cast<int32_t>(v->words[W]), 0) : 0;
}
template <int32_t W>
int32_t Script_PlayerFloatGet(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  const SCRIPT_PLAYER_VARS* v = SVRL::PlayerOf(object);
  return v ? Script_SetFloatValue(result, 0, std::bit_cast<float>(v->words[W])) : 0;
}
template <int32_t W>
void Script_TeamFlagSet(uint32_t subject, uint16_t value) {
  // W counts from the start of the team record: the walk restarts its word count at the team
  // bracket, so player word 0 and team word 0 are separate variables.
  if (SCRIPT_TEAM_VARS* v = Script_GetTeamVars(Script_GetSubjectTeamVarSlot(static_cast<int32_t>(subject))))
    v->words[W] = value ? 1u : 0u;
}
template <int32_t W>
void Script_TeamNumberSet(uint32_t subject, uint16_t value) {
  if (SCRIPT_TEAM_VARS* v = Script_GetTeamVars(Script_GetSubjectTeamVarSlot(static_cast<int32_t>(subject))))
    v->words[W] = value;
}
template <int32_t W>
void Script_TeamNumberIncrement(uint32_t subject) {
  if (SCRIPT_TEAM_VARS* v = Script_GetTeamVars(Script_GetSubjectTeamVarSlot(static_cast<int32_t>(subject))))
    v->words[W] += 1u;
}
template <int32_t W>
void Script_TeamNumberDecrement(uint32_t subject) {
  if (SCRIPT_TEAM_VARS* v = Script_GetTeamVars(Script_GetSubjectTeamVarSlot(static_cast<int32_t>(subject))))
    v->words[W] -= 1u;
}
template <int32_t W>
int32_t Script_TeamFlagGet(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  const SCRIPT_TEAM_VARS* v = SVRL::TeamOf(object);
  return v ? Script_SetBoolValue(result, static_cast<int32_t>(v->words[W]), 0) : 0;
}
template <int32_t W>
int32_t Script_TeamNumberGet(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  const SCRIPT_TEAM_VARS* v = SVRL::TeamOf(object);
  return v ? Script_SetIntValue(result, static_cast<int32_t>(v->words[W]), 0) : 0;
}

namespace script_variables_local {

// Erases the parameter list so that natives of different shapes fit one array. The pointer has to
// be cast back to its real type before a call; the signature class in the native row tells the
// shapes apart.
template <class F>
SCRIPT_NATIVE_FN N(F f) {
  return reinterpret_cast<SCRIPT_NATIVE_FN>(f);
}

// A variable's functions: its getter and up to three natives with their
// signature classes (V1 numbering).
struct FUNCTIONS {
  SCRIPT_ACCESSOR get;
  // Filled from the front in native row order: set, then increment and decrement where the kind
  // has them. Unused places stay null.
  SCRIPT_NATIVE_FN natives[3];
};

// Chooses the family at compile time, so only the matching templates are instantiated for K. The
// tree starts with "c2 t4", so slots 0 and 1 get counter functions and slots 2 to 5 timer
// functions. A group slot has LEAF_NONE and yields an empty entry, which keeps the table indexed
// by slot.
template <int32_t K>
FUNCTIONS SlotFunctions() {
  constexpr uint8_t leaf = SV::kLayout.slot_leaf[K];
  if constexpr (leaf == SV::LEAF_SLOT_FLAG) return {&Script_GlobalFlagGet<K>, {N(&Script_GlobalFlagSet<K>)}};
  if constexpr (leaf == SV::LEAF_SLOT_COUNTER)
    return {
        &Script_GlobalCounterGet<K>,
        {N(&Script_GlobalCounterSet<K>), N(&Script_GlobalCounterIncrement<K>), N(&Script_GlobalCounterDecrement<K>)}};
  if constexpr (leaf == SV::LEAF_SLOT_SMALL)
    return {&Script_GlobalSmallNumberGet<K>, {N(&Script_GlobalSmallNumberSet<K>)}};
  if constexpr (leaf == SV::LEAF_SLOT_TIMER) return {&Script_GlobalTimerGet<K>, {N(&Script_GlobalTimerSet<K>)}};
  return {};
}

template <int32_t M>
FUNCTIONS MemberFunctions() {
  constexpr uint8_t leaf = SV::kLayout.member_leaf[M];
  if constexpr (leaf == SV::LEAF_FLAG) return {&Script_GroupFlagGet<M>, {N(&Script_GroupFlagSet<M>)}};
  if constexpr (leaf == SV::LEAF_SMALL) return {&Script_GroupSmallNumberGet<M>, {N(&Script_GroupSmallNumberSet<M>)}};
  if constexpr (leaf == SV::LEAF_INT)
    return {&Script_GroupIntGet<M>,
            {N(&Script_GroupIntSet<M>), N(&Script_GroupIntIncrement<M>), N(&Script_GroupIntDecrement<M>)}};
  if constexpr (leaf == SV::LEAF_TIMER) return {&Script_GroupTimerGet<M>, {N(&Script_GroupTimerSet<M>)}};
  if constexpr (leaf == SV::LEAF_OBJECT)
    return {&Script_GroupSubjectObjectGet<M>, {N(&Script_GroupSubjectObjectSet<M>)}};
  // The one setter is listed twice because RowsOf gives this kind two native rows; with a single
  // entry the second row would hold a null native.
  if constexpr (leaf == SV::LEAF_VALUE)
    return {&Script_GroupSubjectValueGet<M>, {N(&Script_GroupSubjectValueSet<M>), N(&Script_GroupSubjectValueSet<M>)}};
  if constexpr (leaf == SV::LEAF_ENTITY)
    return {&Script_GroupSubjectEntityGet<M>, {N(&Script_GroupSubjectEntitySet<M>)}};
  return {};
}

template <int32_t W>
FUNCTIONS PlayerFunctions() {
  constexpr uint8_t leaf = SV::kLayout.player_leaf[W];
  if constexpr (leaf == SV::LEAF_PLAYER_FLAG) return {&Script_PlayerFlagGet<W>, {N(&Script_PlayerFlagSet<W>)}};
  if constexpr (leaf == SV::LEAF_PLAYER_INT)
    return {&Script_PlayerNumberGet<W>,
            {N(&Script_PlayerNumberSet<W>), N(&Script_PlayerNumberIncrement<W>), N(&Script_PlayerNumberDecrement<W>)}};
  if constexpr (leaf == SV::LEAF_PLAYER_FLOAT) return {&Script_PlayerFloatGet<W>, {N(&Script_PlayerFloatSet<W>)}};
  return {};
}

template <int32_t W>
FUNCTIONS TeamFunctions() {
  constexpr uint8_t leaf = SV::kLayout.team_leaf[W];
  if constexpr (leaf == SV::LEAF_TEAM_FLAG) return {&Script_TeamFlagGet<W>, {N(&Script_TeamFlagSet<W>)}};
  if constexpr (leaf == SV::LEAF_TEAM_INT)
    return {&Script_TeamNumberGet<W>,
            {N(&Script_TeamNumberSet<W>), N(&Script_TeamNumberIncrement<W>), N(&Script_TeamNumberDecrement<W>)}};
  return {};
}

template <size_t... I>
std::vector<FUNCTIONS> Slots(std::index_sequence<I...>) {
  return {SlotFunctions<static_cast<int32_t>(I)>()...};
}
template <size_t... I>
std::vector<FUNCTIONS> Members(std::index_sequence<I...>) {
  return {MemberFunctions<static_cast<int32_t>(I)>()...};
}
template <size_t... I>
std::vector<FUNCTIONS> PlayerWords(std::index_sequence<I...>) {
  return {PlayerFunctions<static_cast<int32_t>(I)>()...};
}
template <size_t... I>
std::vector<FUNCTIONS> TeamWords(std::index_sequence<I...>) {
  return {TeamFunctions<static_cast<int32_t>(I)>()...};
}

// The signature classes of a leaf's native rows.
void ClassesOf(uint8_t leaf, uint32_t out[3]) {
  // Natives with the same parameter list share a class, and the order must match the natives array
  // in FUNCTIONS. Only the entries a kind needs are sure to be written, so the caller passes a
  // zeroed array.
  switch (leaf) {
    case SV::LEAF_SLOT_COUNTER:
    case SV::LEAF_INT:
      out[0] = 18, out[1] = 1, out[2] = 1;
      return;
    case SV::LEAF_PLAYER_INT:
    case SV::LEAF_TEAM_INT:
      // The increment and decrement take one uint32_t, the subject, and so have the class of a
      // counter's set; the set itself takes a subject and a 16-bit value.
      out[0] = 19, out[1] = 18, out[2] = 18;
      return;
    case SV::LEAF_SLOT_TIMER:
    case SV::LEAF_TIMER:
      out[0] = 3;
      return;
    case SV::LEAF_PLAYER_FLAG:
    case SV::LEAF_TEAM_FLAG:
      out[0] = 19;
      return;
    case SV::LEAF_PLAYER_FLOAT:
      out[0] = 20;
      return;
    default:
      // The second entry serves the subject value's second row; for the one-row kinds it is
      // written but not read.
      out[0] = out[1] = 6;
      return;  // flags, small numbers, subjects
  }
}

// The result type of a leaf's member row.
uint32_t ResultTypeOf(uint8_t leaf) {
  // The number must agree with what the getter chosen for the same leaf puts in the result. A new
  // leaf kind left out of the switch falls to 1, along with flags and numbers.
  switch (leaf) {
    case SV::LEAF_SLOT_TIMER:
    case SV::LEAF_TIMER:
    case SV::LEAF_PLAYER_FLOAT:
      return 0;
    case SV::LEAF_OBJECT:
      return 138;
    case SV::LEAF_VALUE:
      return 106;
    case SV::LEAF_ENTITY:
      return 105;
    default:
      return 1;
  }
}

struct TABLES {
  // Types 592-659 (index type - 592), each closed by its end row.
  std::vector<SCRIPT_FIELD_ROW> rows[SV::kGlobalsType - SV::kGlobalsCopyType + 1];
  // In ascending row order from 84, with no end row; its length is the vector's size.
  std::vector<SCRIPT_VARIABLE_NATIVE> natives;
};

struct TABLE_VISITOR {
  // Has to stay the first member: the visitor is created as v{&t}, which sets this one and leaves
  // the rest to their initializers.
  TABLES* t;
  std::vector<FUNCTIONS> slots = Slots(std::make_index_sequence<SCRIPT_GLOBAL_SLOTS>{});
  std::vector<FUNCTIONS> members = Members(std::make_index_sequence<SV::kMembers>{});
  std::vector<FUNCTIONS> player = PlayerWords(std::make_index_sequence<SCRIPT_PLAYER_WORDS>{});
  std::vector<FUNCTIONS> team = TeamWords(std::make_index_sequence<SCRIPT_TEAM_WORDS>{});
  // Numbers are given in order of opening brackets. For the leading "[((S2)S)" the group is 593,
  // the outer parenthesis 594 and the inner one 595.
  uint32_t next_type = SV::kFirstNestedType;
  // The namespaces now open, innermost at depth. It starts with the globals type, so root leaves
  // land in table 659. Eight entries bound the nesting, as in the walk's own stack.
  uint32_t stack[8] = {SV::kGlobalsType};
  int32_t depth = 0;
  uint32_t next_row = SV::kFirstVariableNative;

  std::vector<SCRIPT_FIELD_ROW>& Rows() { return t->rows[stack[depth] - SV::kGlobalsCopyType]; }
  void Open(char, int32_t) {
    const uint32_t type = next_type++;
    // The link row must be added before the push below, while Rows() still means the parent;
    // afterwards it would land in the new namespace's own table.
    Rows().push_back(Script_CastRow(type));
    stack[++depth] = type;
  }
  void Close() { --depth; }
  void Leaf(SV::LEAF k, int32_t index) {
    // The comparisons rely on the declaration order of LEAF: slot kinds first, then group, player
    // and team kinds. The range also decides what index means, so a new kind must be placed inside
    // its own range.
    const FUNCTIONS& f = k <= SV::LEAF_SLOT_TIMER     ? slots[index]
                         : k <= SV::LEAF_ENTITY       ? members[index]
                         : k <= SV::LEAF_PLAYER_FLOAT ? player[index]
                                                      : team[index];
    Rows().push_back(Script_ObjectRow(ResultTypeOf(k), f.get));
    uint32_t classes[3] = {};
    ClassesOf(k, classes);
    // Row numbers run on across the whole walk. The first two counters take rows 84 to 86 and 87
    // to 89, and the timer after them takes 90. RowsOf also feeds the layout's row total, which a
    // static_assert checks.
    for (int32_t r = 0; r < SV::RowsOf(k); ++r) t->natives.push_back({next_row++, classes[r], f.natives[r]});
  }
};

const TABLES& Tables() {
  // Built on the first call and kept for the life of the program, so the pointers handed out by
  // the lookups below stay valid.
  static const TABLES tables = [] {
    TABLES t;
    TABLE_VISITOR v{&t};
    SV::Walk(v);
    // Must come after the walk, which fills the globals table. The walk itself leaves index 0
    // empty, because nested types start at 593.
    t.rows[0] = t.rows[SV::kGlobalsType - SV::kGlobalsCopyType];  // 592 is a copy of the globals
    // The empty row marks the end for readers that scan without a count. It also keeps each table
    // non-empty, so the size minus one below cannot underflow.
    for (auto& rows : t.rows) rows.push_back(SCRIPT_FIELD_ROW{});
    return t;
  }();
  return tables;
}

}  // namespace script_variables_local

const SCRIPT_FIELD_ROW* Script_FindVariableTypeRows(uint32_t v1_type, int32_t* count) {
  // Both ends of the range are valid types. Outside it the count is set to 0 as well, so a caller
  // looping on the count does nothing.
  if (v1_type < script_variables::kGlobalsCopyType || v1_type > script_variables::kGlobalsType) {
    if (count) *count = 0;
    return nullptr;
  }
  const std::vector<SCRIPT_FIELD_ROW>& rows = SVRL::Tables().rows[v1_type - script_variables::kGlobalsCopyType];
  if (count) *count = static_cast<int32_t>(rows.size() - 1);
  return rows.data();
}

const SCRIPT_VARIABLE_NATIVE* Script_GetVariableNatives(int32_t* count) {
  const auto& natives = SVRL::Tables().natives;
  if (count) *count = static_cast<int32_t>(natives.size());
  return natives.data();
}

void Script_InstallVariableNatives() {
  // In row order from V1 row 76. These natives act on global slots in general, unlike the
  // generated ones, which are bound to one variable; several rows share the same set native.
  const SCRIPT_NATIVE_FN slot_natives[8] = {
      SVRL::N(&Script_NativeResetGlobal),     SVRL::N(&Script_NativeIncrementGlobal),
      SVRL::N(&Script_NativeDecrementGlobal), SVRL::N(&Script_NativeSetGlobal),
      SVRL::N(&Script_NativeAddToGlobal),     SVRL::N(&Script_NativeSetGlobal),
      SVRL::N(&Script_NativeSetGlobal),       SVRL::N(&Script_NativeSetGlobal)};
  for (uint32_t r = 0; r < 8; ++r) {
    // The table chosen by 1 uses V1 numbering and the one chosen by 0 sits one row higher, so the
    // first native goes to row 76 in one and 77 in the other. These eight end at V1 row 83, just
    // before the generated rows.
    Script_SetNativeRow(1, 76 + r, slot_natives[r], nullptr);
    Script_SetNativeRow(0, 77 + r, slot_natives[r], nullptr);
  }
  int32_t count = 0;
  const SCRIPT_VARIABLE_NATIVE* natives = Script_GetVariableNatives(&count);
  for (int32_t i = 0; i < count; ++i) {
    // The stored row is the V1 number, so the same shift by one applies: the first generated
    // native goes to 84 and 85, the last to 1391 and 1392.
    Script_SetNativeRow(1, natives[i].row, natives[i].native, nullptr);
    Script_SetNativeRow(0, natives[i].row + 1, natives[i].native, nullptr);
  }
}
