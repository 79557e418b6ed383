#include "script/runtime/script_registry.h"

#include <algorithm>
#include <array>

#include "script/bind/arena_types.h"
#include "script/bind/camera_types.h"
#include "script/bind/date_values.h"
#include "script/bind/director_event_types.h"
#include "script/bind/enum_constants.h"
#include "script/bind/highlight_types.h"
#include "script/bind/game_state_types.h"
#include "script/bind/game_type_types.h"
#include "script/bind/matchup_stats.h"
#include "script/bind/named_directories.h"
#include "script/bind/play_event_types.h"
#include "script/bind/possession_event_types.h"
#include "script/bind/script_types.h"
#include "script/bind/shot_event_types.h"
#include "script/bind/speech_line_sets.h"
#include "script/bind/stage_natives.h"
#include "script/bind/contest_types.h"
#include "script/bind/league_show_types.h"
#include "script/bind/stat_line_fields.h"

const uint32_t Script_V2OnlyTypes[SCRIPT_V2_ONLY_TYPES] = {188, 189, 190, 191, 192, 193, 194, 195, 548};

const SCRIPT_ROW_INSERT Script_V2RowInserts[] = {
    {55, 31, 1, ScriptBind_GameRowsV2},    {86, 7, 1, ScriptBind_ShotNominalValueRowV2},     {119, 1128, 8, ScriptBind_MatchupRowsV2}, {154, 1132, 8, ScriptBind_PlayerEnumRowsV2},
    {421, 1128, 8, ScriptBind_HighlightPlayerTestRowsV2}, {543, 108, 1, &ScriptBind_PressbookFinderRowsV2[0]},
    {544, 108, 1, &ScriptBind_PressbookFinderRowsV2[1]}, {545, 108, 1, &ScriptBind_PressbookFinderRowsV2[2]},
    {546, 108, 1, &ScriptBind_PressbookFinderRowsV2[3]}, {547, 108, 1, &ScriptBind_PressbookFinderRowsV2[4]},
    {548, 108, 1, &ScriptBind_PressbookFinderRowsV2[5]}, {549, 108, 1, &ScriptBind_PressbookFinderRowsV2[6]},
    {550, 108, 1, &ScriptBind_PressbookFinderRowsV2[7]},  {562, 262, 3, ScriptBind_PlayerLineRowsV2},  {663, 34, 14, ScriptBind_CameraPresetRowsV2},  {665, 1197, 8, ScriptBind_ContextRowsV2Middle},
    {665, 2030, 26, ScriptBind_ContextRowsV2End},
};
const size_t Script_V2RowInsertCount = sizeof(Script_V2RowInserts) / sizeof(Script_V2RowInserts[0]);

uint32_t Script_MapTypeToV2(uint32_t v1_type) {
  if (v1_type < 188) return v1_type;
  if (v1_type < 540) return v1_type + 8;
  if (v1_type < SCRIPT_TYPE_COUNT_V1) return v1_type + 9;
  return SCRIPT_TYPE_COUNT_V2;
}

const void* Script_GetRowFunction(const SCRIPT_FIELD_ROW& row) {
  const SCRIPT_ROW_FUNCTION& f = row.accessor;
  switch (row.call_kind) {
    case SCRIPT_CALL_ACCESSOR: return reinterpret_cast<const void*>(f.object);
    case SCRIPT_CALL_REAL: return reinterpret_cast<const void*>(f.real);
    case SCRIPT_CALL_INTEGER: return reinterpret_cast<const void*>(f.integer);
    case SCRIPT_CALL_ARGUMENT: return reinterpret_cast<const void*>(f.argument);
    case SCRIPT_CALL_INDEXED: return reinterpret_cast<const void*>(f.indexed);
    case SCRIPT_CALL_CONTEXT: return reinterpret_cast<const void*>(f.context);
    case SCRIPT_CALL_CAST: return reinterpret_cast<const void*>(f.cast);
    default: return nullptr;
  }
}

bool Script_IsEndRow(const SCRIPT_FIELD_ROW& row) {
  return row.result_type == 0 && row.call_kind == 0 && !row.accessor.object;
}

int32_t ScriptBind_TypedZero(SCRIPT_VALUE* result, uint32_t) { return Script_SetIntValue(result, 0, 0); }
int32_t ScriptBind_TypedZeroReal(SCRIPT_VALUE* result, uint32_t) { return Script_SetZeroNumber(result); }
int32_t ScriptBind_ViewAs(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  return Script_CopyValueWithType(result, object, 0);
}
int32_t ScriptBind_Retype(const SCRIPT_VALUE*, SCRIPT_VALUE*) { return 1; }

namespace script_registry_local {

// The global functions the accessor families give; a later set replaces
// them only for registries built after it.
SCRIPT_GLOBAL_CALLS DefaultCalls() {
  SCRIPT_GLOBAL_CALLS calls{};
  ScriptBind_FillPlayEventGlobals(&calls);
  ScriptBind_FillPossessionGlobals(&calls);
  ScriptBind_FillGameStateGlobals(&calls);
  ScriptBind_FillGameTypeGlobals(&calls);
  ScriptBind_FillStageGlobals(&calls);
  ScriptBind_FillContestGlobals(&calls);
  ScriptBind_FillLeagueShowGlobals(&calls);
  calls.type419 = &ScriptBind_GetDateNamespace;
  calls.venue = &ScriptBind_GetArenaNamespace;
  calls.type168 = &ScriptBind_GetStarNamespace;
  return calls;
}
SCRIPT_GLOBAL_CALLS& Calls() {
  static SCRIPT_GLOBAL_CALLS calls = DefaultCalls();
  return calls;
}

constexpr SCRIPT_FIELD_ROW kEndRow = {};

SCRIPT_FIELD_ROW IntZero(uint32_t type) {
  return Script_IndexedRow(type, &ScriptBind_TypedZero, SCRIPT_GLOBAL_INDEXED);
}
SCRIPT_FIELD_ROW RealZero(uint32_t type) {
  return Script_IndexedRow(type, &ScriptBind_TypedZeroReal, SCRIPT_GLOBAL_INDEXED);
}
SCRIPT_FIELD_ROW Later(uint32_t type, SCRIPT_CONTEXT_ACCESSOR f) {
  return Script_ContextRow(type, f, SCRIPT_GLOBAL_ARGUMENT);
}
SCRIPT_FIELD_ROW LaterResult(uint32_t type, SCRIPT_CONTEXT_RESULT_ACCESSOR f) {
  return Script_GlobalContextRow(type, f);
}
SCRIPT_FIELD_ROW LaterIndexed(uint32_t type, SCRIPT_INDEXED_ACCESSOR f) {
  return Script_IndexedRow(type, f, SCRIPT_GLOBAL_INDEXED);
}

// The V1 global-function table, in index order, and its end row.
SCRIPT_GLOBALS_V1 GlobalsV1(const SCRIPT_GLOBAL_CALLS& c) {
  return {
      IntZero(SCRIPT_TYPE_PLAYERS), IntZero(SCRIPT_LISTED_PLAYERS), IntZero(SCRIPT_TEAM_ENUM),   // 0-2
      IntZero(150), IntZero(156), IntZero(157),                                                 // 3-5
      Later(69, c.type69), Later(41, c.type41), Later(55, c.type55), Later(86, c.type86_row9),  // 6-9
      Later(86, c.type86_row10), Later(77, c.type77), Later(70, c.type70), Later(71, c.type71), // 10-13
      Later(148, c.type148), Later(147, c.type147), RealZero(24), RealZero(174),                // 14-17
      Later(57, c.type57), Later(61, c.type61), Later(63, c.type63), Later(58, c.type58),       // 18-21
      Later(38, c.type38), Later(7, c.type7), Later(8, c.type8), Later(10, c.type10),           // 22-25
      Later(28, c.type28), Later(141, c.type141), Later(142, c.type142), Later(75, c.type75),   // 26-29
      Later(SCRIPT_VENUE, c.venue), Later(158, c.type158), Later(162, c.type162),               // 30-32
      Later(163, c.type163), Later(167, c.type167), Later(168, c.type168),                      // 33-35
      LaterResult(173, c.type173), Script_GlobalContextRow(518, &Script_GetLastTurnover), RealZero(SCRIPT_MATCHUP_STORY), // 36-38
      RealZero(23), RealZero(SCRIPT_OUTCOME_TALLY_SIDES), RealZero(183), RealZero(185),         // 39-42
      RealZero(186), RealZero(187), LaterIndexed(419, c.type419), IntZero(SCRIPT_HIGHLIGHT_REEL), // 43-46
      RealZero(179), Script_GlobalContextRow(DIRECTOR_EVENT_REF, &Script_GetEventHistory),       // 47-48
      RealZero(659), RealZero(580), RealZero(582), RealZero(584), RealZero(585),                // 49-53
      RealZero(586), RealZero(416), RealZero(591), IntZero(SCRIPT_CAMERA_ROOT), IntZero(684),   // 54-58
      RealZero(685), RealZero(747), Later(720, c.type720), Later(725, c.type725),               // 59-62
      Later(703, c.type703), LaterResult(736, c.type736), Later(730, c.type730), RealZero(731), // 63-66
      RealZero(9), RealZero(742), RealZero(744), RealZero(745), LaterIndexed(1, c.arena_word),  // 67-71
      LaterIndexed(1, c.overlay_flag), kEndRow,                                                 // 72, end
  };
}

struct V1_STORE {
  std::array<SCRIPT_TYPE_TABLE, SCRIPT_TYPE_COUNT_V1> types;
  SCRIPT_GLOBALS_V1 globals;
  SCRIPT_REGISTRY registry;
};

// One declaration per V1 type: the families built so far.
const V1_STORE& V1() {
  static const V1_STORE store = [] {
    V1_STORE s{};
    for (uint32_t t = 3; t < SCRIPT_TYPE_COUNT_V1; ++t) {
      int32_t count = 0;
      const SCRIPT_FIELD_ROW* rows = Stats_FindTypeFields(SCRIPT_REGISTRY_V1, t, &count);
      if (!rows) rows = ScriptBind_FindTypeRows(t, &count);
      s.types[t] = rows ? SCRIPT_TYPE_TABLE{rows, static_cast<uint32_t>(count)} : SCRIPT_TYPE_TABLE{&kEndRow, 0};
    }
    s.globals = GlobalsV1(Calls());
    s.registry = {s.types.data(), SCRIPT_TYPE_COUNT_V1, s.globals.data(), SCRIPT_GLOBAL_COUNT_V1};
    return s;
  }();
  return store;
}

const SCRIPT_REGISTRY_STORE& V2() {
  static const SCRIPT_REGISTRY_STORE store = [] {
    SCRIPT_V2_SOURCE source{Script_V2RowInserts, Script_V2RowInsertCount, {}, {}};
    int32_t pressbook_rows = 0;
    const SCRIPT_FIELD_ROW* pressbook = ScriptBind_GetPressbookTypeRowsV2(&pressbook_rows);
    source.v2_only[SCRIPT_V2_ONLY_TYPES - 1] = {pressbook, static_cast<uint32_t>(pressbook_rows)};
    for (uint32_t i = 0; i + 1 < SCRIPT_V2_ONLY_TYPES; ++i) {
      int32_t n = 0;
      const SCRIPT_FIELD_ROW* rows = ScriptBind_GetGameTypeRowsV2(Script_V2OnlyTypes[i], &n);
      if (rows) source.v2_only[i] = {rows, static_cast<uint32_t>(n)};
    }
    source.global45 = Later(188, Calls().v2_type188);
    SCRIPT_REGISTRY_STORE s;
    Script_DeriveRegistryV2(V1().registry, source, &s);
    return s;
  }();
  return store;
}

SCRIPT_FIELD_ROW Mapped(SCRIPT_FIELD_ROW row) {
  if (!Script_IsEndRow(row) && row.call_kind != SCRIPT_CALL_UNFILLED && row.result_type > 2)
    row.result_type = Script_MapTypeToV2(row.result_type);
  return row;
}

}  // namespace script_registry_local
namespace SRL = script_registry_local;

void Script_SetGlobalCalls(const SCRIPT_GLOBAL_CALLS* calls) {
  SRL::Calls() = calls ? *calls : SRL::DefaultCalls();
}

void Script_DeriveRegistryV2(const SCRIPT_REGISTRY& v1, const SCRIPT_V2_SOURCE& source, SCRIPT_REGISTRY_STORE* out) {
  *out = SCRIPT_REGISTRY_STORE{};
  // Per V2 type, where its rows start in the store (or -1: no table).
  std::vector<int64_t> start(SCRIPT_TYPE_COUNT_V2, -1);
  std::vector<uint32_t> counts(SCRIPT_TYPE_COUNT_V2, 0);
  auto emit_unfilled_or = [out](const SCRIPT_FIELD_ROW* rows, uint32_t n) {
    for (uint32_t i = 0; i < n; ++i) out->rows.push_back(rows ? rows[i] : Script_UnfilledRow());
  };
  for (uint32_t t1 = 0; t1 < std::min(v1.type_count, SCRIPT_TYPE_COUNT_V1); ++t1) {
    const SCRIPT_TYPE_TABLE& table = v1.types[t1];
    const uint32_t t2 = Script_MapTypeToV2(t1);
    if (!table.rows) continue;
    start[t2] = static_cast<int64_t>(out->rows.size());
    // The type's insertions in field order; one that the V1 rows do not
    // reach is left out.
    std::vector<const SCRIPT_ROW_INSERT*> inserts;
    for (size_t i = 0; i < source.insert_count; ++i)
      if (source.inserts[i].v1_type == t1 && source.inserts[i].at <= table.count && table.count > 0)
        inserts.push_back(&source.inserts[i]);
    std::stable_sort(inserts.begin(), inserts.end(),
                     [](const SCRIPT_ROW_INSERT* a, const SCRIPT_ROW_INSERT* b) { return a->at < b->at; });
    size_t next = 0;
    for (uint32_t f = 0; f <= table.count; ++f) {
      for (; next < inserts.size() && inserts[next]->at == f; ++next)
        emit_unfilled_or(inserts[next]->rows, inserts[next]->count);
      if (f < table.count) out->rows.push_back(SRL::Mapped(table.rows[f]));
    }
    counts[t2] = static_cast<uint32_t>(out->rows.size() - static_cast<size_t>(start[t2]));
    out->rows.push_back(SRL::kEndRow);
  }
  for (uint32_t i = 0; i < SCRIPT_V2_ONLY_TYPES; ++i) {
    const uint32_t t2 = Script_V2OnlyTypes[i];
    start[t2] = static_cast<int64_t>(out->rows.size());
    const SCRIPT_TYPE_TABLE& own = source.v2_only[i];
    if (own.rows) emit_unfilled_or(own.rows, own.count);
    counts[t2] = own.rows ? own.count : 0;
    out->rows.push_back(SRL::kEndRow);
  }
  out->types.assign(SCRIPT_TYPE_COUNT_V2, SCRIPT_TYPE_TABLE{nullptr, 0});
  for (uint32_t t2 = 0; t2 < SCRIPT_TYPE_COUNT_V2; ++t2)
    if (start[t2] >= 0) out->types[t2] = {out->rows.data() + start[t2], counts[t2]};

  for (uint32_t g = 0; g < std::min(v1.global_count, SCRIPT_GLOBAL_COUNT_V1); ++g) {
    if (g == SCRIPT_V2_GLOBAL_INSERTED) out->globals.push_back(source.global45);
    out->globals.push_back(SRL::Mapped(v1.globals[g]));
  }
  const uint32_t global_count = static_cast<uint32_t>(out->globals.size());
  out->globals.push_back(SRL::kEndRow);
  out->registry = {out->types.data(), SCRIPT_TYPE_COUNT_V2, out->globals.data(), global_count};
}

const SCRIPT_REGISTRY& Script_GetRegistry(SCRIPT_REGISTRY_ID id) {
  return id == SCRIPT_REGISTRY_V2 ? SRL::V2().registry : SRL::V1().registry;
}

const SCRIPT_TYPE_TABLE* Script_GetTypeTable(const SCRIPT_REGISTRY& registry, uint32_t type) {
  if (type >= registry.type_count || !registry.types[type].rows) return nullptr;
  return &registry.types[type];
}

const SCRIPT_FIELD_ROW* Script_GetFieldRow(const SCRIPT_REGISTRY& registry, uint32_t type, uint32_t field) {
  const SCRIPT_TYPE_TABLE* table = Script_GetTypeTable(registry, type);
  if (!table || field >= table->count) return nullptr;
  return &table->rows[field];
}

const SCRIPT_FIELD_ROW* Script_GetGlobalRow(const SCRIPT_REGISTRY& registry, uint32_t global) {
  if (global >= registry.global_count) return nullptr;
  return &registry.globals[global];
}
