// The two script type registries a rule database is compiled against: per
// type an ordered table of field rows {result type, call kind, accessor},
// and a table of global-function rows of the same form. Databases name
// types, fields and globals only by number, so every table's order is part
// of the database format. Registry V1 is declared type by type; V2 is
// derived from it once, on first use (start-up, before any database
// binds), by the index map (0-187 the same, 188-539 + 8, 540-747 + 9), the
// nine types only V2 has (188-195 and 548) and the rows V2 inserts, and is
// never changed after. A type whose rows no built family gives yet has no
// rows. Each table keeps its row count beside the all-zero end row; no read
// goes past either. Main thread only.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "script/bind/script_value.h"

// The record with which a rule database is evaluated: the director event id
// (current numbering), the possession index, a zero word, the director-event
// node whose posting started the evaluation (null for a game event), the
// game clock, and a word that, nonzero, draws evaluation randomness from the
// engine's generator.
struct SCRIPT_EVENT {
  uint32_t kind;
  uint32_t possession;
  uint32_t zero;
  const void* node;
  float clock;
  uint32_t engine_random;
};

// Call kinds of a field row, and how the dispatcher calls the accessor.
constexpr uint32_t SCRIPT_CALL_ACCESSOR = 0;  // (object, result)
constexpr uint32_t SCRIPT_CALL_REAL = 1;      // () -> float; 3.4028235e38 is no value
constexpr uint32_t SCRIPT_CALL_INTEGER = 2;   // () -> integer; 0x7fffffff is no value
constexpr uint32_t SCRIPT_CALL_ARGUMENT = 3;  // (object, argument byte, result)
constexpr uint32_t SCRIPT_CALL_INDEXED = 4;   // (result, field index)
constexpr uint32_t SCRIPT_CALL_CONTEXT = 5;   // (context, argument byte, result)
constexpr uint32_t SCRIPT_CALL_CAST = 6;      // (result, object)
// A row whose family is not built yet: like any kind above 6 it fails the
// read and leaves the result untouched. Keeps the later rows' numbers.
constexpr uint32_t SCRIPT_CALL_UNFILLED = 7;
// Global-function kinds: 0 (result, global index), 1 (context, argument
// byte, result), 2 (context, result).
constexpr uint32_t SCRIPT_GLOBAL_INDEXED = 0;
constexpr uint32_t SCRIPT_GLOBAL_ARGUMENT = 1;
constexpr uint32_t SCRIPT_GLOBAL_CONTEXT = 2;

constexpr float SCRIPT_NO_REAL = 3.4028235e38f;
constexpr int32_t SCRIPT_NO_INTEGER = 0x7fffffff;

using SCRIPT_ACCESSOR = int32_t (*)(const SCRIPT_VALUE* object, SCRIPT_VALUE* result);
using SCRIPT_REAL_GETTER = float (*)();
using SCRIPT_INTEGER_GETTER = int32_t (*)();
using SCRIPT_ARGUMENT_ACCESSOR = int32_t (*)(const SCRIPT_VALUE* object, uint8_t argument, SCRIPT_VALUE* result);
using SCRIPT_INDEXED_ACCESSOR = int32_t (*)(SCRIPT_VALUE* result, uint32_t index);
using SCRIPT_CONTEXT_ACCESSOR = int32_t (*)(const SCRIPT_EVENT* context, uint8_t argument, SCRIPT_VALUE* result);
using SCRIPT_CAST_ACCESSOR = int32_t (*)(SCRIPT_VALUE* result, const SCRIPT_VALUE* object);
using SCRIPT_CONTEXT_RESULT_ACCESSOR = int32_t (*)(const SCRIPT_EVENT* context, SCRIPT_VALUE* result);

// The row's function, read as the member its call kind names.
union SCRIPT_ROW_FUNCTION {
  SCRIPT_ACCESSOR object;                         // field kind 0
  SCRIPT_REAL_GETTER real;                        // field kind 1
  SCRIPT_INTEGER_GETTER integer;                  // field kind 2
  SCRIPT_ARGUMENT_ACCESSOR argument;              // field kind 3
  SCRIPT_INDEXED_ACCESSOR indexed;                // field kind 4, global kind 0
  SCRIPT_CONTEXT_ACCESSOR context;                // field kind 5, global kind 1
  SCRIPT_CAST_ACCESSOR cast;                      // field kind 6
  SCRIPT_CONTEXT_RESULT_ACCESSOR context_result;  // global kind 2
};

struct SCRIPT_FIELD_ROW {
  uint32_t result_type;
  uint32_t call_kind;
  SCRIPT_ROW_FUNCTION accessor;
};
static_assert(sizeof(SCRIPT_FIELD_ROW) == 8 + sizeof(void*), "a row is two words and a function");

constexpr SCRIPT_FIELD_ROW Script_ObjectRow(uint32_t type, SCRIPT_ACCESSOR f) {
  SCRIPT_FIELD_ROW r{type, SCRIPT_CALL_ACCESSOR, {}};
  r.accessor.object = f;
  return r;
}
constexpr SCRIPT_FIELD_ROW Script_RealRow(uint32_t type, SCRIPT_REAL_GETTER f) {
  SCRIPT_FIELD_ROW r{type, SCRIPT_CALL_REAL, {}};
  r.accessor.real = f;
  return r;
}
constexpr SCRIPT_FIELD_ROW Script_IntegerRow(uint32_t type, SCRIPT_INTEGER_GETTER f) {
  SCRIPT_FIELD_ROW r{type, SCRIPT_CALL_INTEGER, {}};
  r.accessor.integer = f;
  return r;
}
constexpr SCRIPT_FIELD_ROW Script_ArgumentRow(uint32_t type, SCRIPT_ARGUMENT_ACCESSOR f) {
  SCRIPT_FIELD_ROW r{type, SCRIPT_CALL_ARGUMENT, {}};
  r.accessor.argument = f;
  return r;
}
// A field kind-4 row, or (kind SCRIPT_GLOBAL_INDEXED) a global kind-0 row.
constexpr SCRIPT_FIELD_ROW Script_IndexedRow(uint32_t type, SCRIPT_INDEXED_ACCESSOR f,
                                             uint32_t kind = SCRIPT_CALL_INDEXED) {
  SCRIPT_FIELD_ROW r{type, kind, {}};
  r.accessor.indexed = f;
  return r;
}
// A field kind-5 row, or (kind SCRIPT_GLOBAL_ARGUMENT) a global kind-1 row.
constexpr SCRIPT_FIELD_ROW Script_ContextRow(uint32_t type, SCRIPT_CONTEXT_ACCESSOR f,
                                             uint32_t kind = SCRIPT_CALL_CONTEXT) {
  SCRIPT_FIELD_ROW r{type, kind, {}};
  r.accessor.context = f;
  return r;
}
constexpr SCRIPT_FIELD_ROW Script_CastRow(uint32_t type) {
  SCRIPT_FIELD_ROW r{type, SCRIPT_CALL_CAST, {}};
  r.accessor.cast = &Script_CastToBase;
  return r;
}
constexpr SCRIPT_FIELD_ROW Script_GlobalContextRow(uint32_t type, SCRIPT_CONTEXT_RESULT_ACCESSOR f) {
  SCRIPT_FIELD_ROW r{type, SCRIPT_GLOBAL_CONTEXT, {}};
  r.accessor.context_result = f;
  return r;
}
constexpr SCRIPT_FIELD_ROW Script_UnfilledRow() { return {0, SCRIPT_CALL_UNFILLED, {}}; }

// The row's function as an address (null for an unfilled row or a kind
// above 6), for comparing rows of the two registries.
const void* Script_GetRowFunction(const SCRIPT_FIELD_ROW& row);
bool Script_IsEndRow(const SCRIPT_FIELD_ROW& row);

// A type's rows: rows[count] is the all-zero end row. A type without a
// table (0, 1, 2) has null rows.
struct SCRIPT_TYPE_TABLE {
  const SCRIPT_FIELD_ROW* rows;
  uint32_t count;
};

struct SCRIPT_REGISTRY {
  const SCRIPT_TYPE_TABLE* types;
  uint32_t type_count;
  const SCRIPT_FIELD_ROW* globals;  // globals[global_count] is the end row
  uint32_t global_count;
};

enum SCRIPT_REGISTRY_ID : int32_t { SCRIPT_REGISTRY_V1 = 0, SCRIPT_REGISTRY_V2 = 1 };
constexpr uint32_t SCRIPT_TYPE_COUNT_V1 = 748;
constexpr uint32_t SCRIPT_TYPE_COUNT_V2 = 757;
constexpr uint32_t SCRIPT_GLOBAL_COUNT_V1 = 73;
constexpr uint32_t SCRIPT_GLOBAL_COUNT_V2 = 74;
constexpr uint32_t SCRIPT_V2_GLOBAL_INSERTED = 45;  // V1 globals 45.. are V2 46..
// The two global-function tables, each with its all-zero end row: V1's is
// declared whole; V2's is derived from whatever V1 table it is given
// (global 45 inserted), so its length follows its source.
using SCRIPT_GLOBALS_V1 = std::array<SCRIPT_FIELD_ROW, SCRIPT_GLOBAL_COUNT_V1 + 1>;
using SCRIPT_GLOBALS_V2 = std::vector<SCRIPT_FIELD_ROW>;

// Types the global-function table names (V1 numbering).
constexpr uint32_t SCRIPT_TYPE_PLAYERS = 154;
constexpr uint32_t SCRIPT_LISTED_PLAYERS = 155;
constexpr uint32_t SCRIPT_TEAM_ENUM = 149;
constexpr uint32_t SCRIPT_VENUE = 160;
constexpr uint32_t SCRIPT_MATCHUP_CONDITIONS = 175;
constexpr uint32_t SCRIPT_MATCHUP_STORY = 176;
constexpr uint32_t SCRIPT_OUTCOME_TALLY_SIDES = 182;
constexpr uint32_t SCRIPT_HIGHLIGHT_REEL = 432;
constexpr uint32_t DIRECTOR_EVENT_REF = 552;
constexpr uint32_t SCRIPT_CAMERA_ROOT = 672;

// The V2 index of a V1 type (itself for 0-187, + 8 for 188-539, + 9 from
// 540); past 747 none (SCRIPT_TYPE_COUNT_V2).
uint32_t Script_MapTypeToV2(uint32_t v1_type);

// The rows a global-function row calls, by the row's result type (V1
// numbering): the built families fill theirs by default; a null row fails
// its call untouched. A set handed down replaces the defaults (null
// restores them) before the registries are first used; later changes are
// not seen.
struct SCRIPT_GLOBAL_CALLS {
  SCRIPT_CONTEXT_ACCESSOR type69, type41, type55, type86_row9, type86_row10, type77, type70, type71, type148, type147,
      type57, type61, type63, type58, type38, type7, type8, type10, type28, type141, type142, type75, venue, type158,
      type162, type163, type167, type168;             // V1 rows 6-15, 18-35 (kind 1)
  SCRIPT_CONTEXT_RESULT_ACCESSOR type173;             // row 36 (kind 2)
  SCRIPT_INDEXED_ACCESSOR type419;                    // row 45 (kind 0)
  SCRIPT_CONTEXT_ACCESSOR type720, type725, type703;  // rows 61-63 (kind 1)
  SCRIPT_CONTEXT_RESULT_ACCESSOR type736;             // row 64 (kind 2)
  SCRIPT_CONTEXT_ACCESSOR type730;                    // row 65 (kind 1)
  SCRIPT_INDEXED_ACCESSOR arena_word, overlay_flag;   // rows 71, 72 (kind 0, integers)
  SCRIPT_CONTEXT_ACCESSOR v2_type188;                 // V2 row 45 (kind 1)
};
void Script_SetGlobalCalls(const SCRIPT_GLOBAL_CALLS* calls);

const SCRIPT_REGISTRY& Script_GetRegistry(SCRIPT_REGISTRY_ID id);
// The type's table, null for a type index past the registry or without a
// table; the row, null past the type's rows or the global table.
const SCRIPT_TYPE_TABLE* Script_GetTypeTable(const SCRIPT_REGISTRY& registry, uint32_t type);
const SCRIPT_FIELD_ROW* Script_GetFieldRow(const SCRIPT_REGISTRY& registry, uint32_t type, uint32_t field);
const SCRIPT_FIELD_ROW* Script_GetGlobalRow(const SCRIPT_REGISTRY& registry, uint32_t global);

// The derivation of V2 from a V1 registry. Each insertion puts COUNT rows
// (V2 result types; null rows: unfilled) before V1 field AT of the type;
// insertions apply only to a type whose V1 rows reach AT.
struct SCRIPT_ROW_INSERT {
  uint32_t v1_type;
  uint32_t at;
  uint32_t count;
  const SCRIPT_FIELD_ROW* rows;
};
constexpr uint32_t SCRIPT_V2_ONLY_TYPES = 9;
extern const uint32_t Script_V2OnlyTypes[SCRIPT_V2_ONLY_TYPES];  // 188-195, 548
struct SCRIPT_V2_SOURCE {
  const SCRIPT_ROW_INSERT* inserts;
  size_t insert_count;
  SCRIPT_TYPE_TABLE v2_only[SCRIPT_V2_ONLY_TYPES];  // in Script_V2OnlyTypes order; null rows: none
  SCRIPT_FIELD_ROW global45;
};
// The rows V2 inserts, in V1 field numbering.
extern const SCRIPT_ROW_INSERT Script_V2RowInserts[];
extern const size_t Script_V2RowInsertCount;

// Owns a derived registry's tables.
struct SCRIPT_REGISTRY_STORE {
  std::vector<SCRIPT_TYPE_TABLE> types;
  std::vector<SCRIPT_FIELD_ROW> rows;
  SCRIPT_GLOBALS_V2 globals;
  SCRIPT_REGISTRY registry = {};
};
void Script_DeriveRegistryV2(const SCRIPT_REGISTRY& v1, const SCRIPT_V2_SOURCE& source, SCRIPT_REGISTRY_STORE* out);

// The shared row shapes. Namespace entries store the number 0 (type 0):
// the integer twin and the real twin (field kind 4, global kind 0).
int32_t ScriptBind_TypedZero(SCRIPT_VALUE* result, uint32_t index);
int32_t ScriptBind_TypedZeroReal(SCRIPT_VALUE* result, uint32_t index);
// A view (kind 0): the whole object value under the row's type.
int32_t ScriptBind_ViewAs(const SCRIPT_VALUE* object, SCRIPT_VALUE* result);
// Retype (kind 0): writes nothing and succeeds; the object left in the
// result slot takes the row's type.
int32_t ScriptBind_Retype(const SCRIPT_VALUE* object, SCRIPT_VALUE* result);
// A table of COUNT unfilled rows and its end row, for a family that fills
// some of them.
template <size_t COUNT>
constexpr std::array<SCRIPT_FIELD_ROW, COUNT + 1> Script_UnfilledRows() {
  std::array<SCRIPT_FIELD_ROW, COUNT + 1> rows = {};
  for (size_t i = 0; i < COUNT; ++i) rows[i] = Script_UnfilledRow();
  return rows;
}
// A type table's rows for a finder: the rows, their count without the end
// row into `count` when given.
template <size_t N>
const SCRIPT_FIELD_ROW* Script_TableRows(const std::array<SCRIPT_FIELD_ROW, N>& rows, int32_t* count) {
  if (count) *count = static_cast<int32_t>(N - 1);
  return rows.data();
}
// An enumeration member or constant (kind 0): one accessor per distinct
// value, shared by every row of either registry that yields it.
template <int32_t VALUE>
int32_t ScriptBind_ConstantGetter(const SCRIPT_VALUE*, SCRIPT_VALUE* result) {
  return Script_SetIntValue(result, VALUE, 0);
}
