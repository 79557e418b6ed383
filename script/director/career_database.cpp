/*
 * Keeps the career rule database loaded and drives its rules while the career front end is up. A
 * request links the handler and queues the load, Bind fixes the chunk up and records it, and the
 * completion marks the load done and registers the recorded chunk in a slot. The per-frame update
 * needs both the requested and the loaded flag, then moves the idle time on and runs the rules,
 * which read that time and the career state back through the rows. All of this shares one set of
 * namespace variables.
 */
#include "script/director/career_database.h"

#include <cmath>

#include "engine/hash/name_hash.h"
#include "engine/loading/loading_thread.h"
#include "engine/resource/resource_lookup.h"
#include "engine/resource/static_context.h"
#include "league/game_mode/career/career_state.h"
#include "league/game_mode/state/league_header.h"
#include "league/roster/roster_lookup.h"
#include "script/bind/career_hints.h"
#include "script/bind/rule_layer.h"
#include "script/bind/script_bind.h"
#include "script/bind/script_value.h"
#include "script/director/director.h"
#include "script/runtime/rule_database.h"
#include "script/runtime/rule_slots.h"
#include "script/runtime/script_registry.h"

namespace career_database_local {

constexpr uint32_t kFileHash = "career_database.cpp"_kzhash;
constexpr int32_t kCareerMode = 3;
constexpr int32_t kPersonTable = 17;
constexpr int32_t kFixedPeople[8] = {5055, 5023, 5000, 5092, 5029, 5003, 5053, 5004};

int32_t requested = 0;
int32_t loaded = 0;
// Points into the resource's own chunk, which is not owned here. Bind sets it, Unbind clears it,
// and the size and hash below have meaning only while it is not null.
const RULE_DATABASE* bound = nullptr;
uint32_t bound_size = 0;
uint32_t bound_hash = 0;
float idle = 0.0f;
KZSTATICCONTEXT context;
KZRESOURCEHANDLER_SENTINEL handlers;
CAREER_MODE_DB_HANDLER handler;

// A failed load leaves the loaded flag at 0, so the per-frame update stays off. The user value is
// the context address the request passed in.
int Completed(int success, uintptr_t user) {
  if (success) Arena_RunCareerRulesRequest(reinterpret_cast<void*>(user));
  return 1;
}

int LoadOnThread(KZRESOURCECONTEXT* ctx, uint32_t name_hash, const char16_t* path, KZRESOURCEHANDLER* list,
                 LOADING_THREAD_CALLBACK callback, uintptr_t user) {
  return Loading_GetService().LoadStaticContext(ctx, name_hash, path, nullptr, list, nullptr, callback, user, 0,
                                                kFileHash, 250);
}
const CAREER_DATABASE_LOADER THREAD_LOADER = {&LoadOnThread};
CAREER_DATABASE_LOADER loader = THREAD_LOADER;

const SCRIPT_GAME_SERVICES& S() { return Script_GetGameServices(); }
bool InCareer() { return GameMode_GetLeagueMode() == kCareerMode; }
// A service that is not installed reads as 0, so callers need no null test of their own.
int32_t Ask(int32_t (*f)()) { return f ? f() : 0; }

int32_t IdleRow(const SCRIPT_VALUE*, SCRIPT_VALUE* r) { return Script_SetFloatValue(r, 0, idle); }
int32_t ScreenStateRow(const SCRIPT_VALUE* o, SCRIPT_VALUE* r) {
  return o ? Script_SetIntValue(r, GameMode_GetCareerScreenState(), 0) : 0;
}
int32_t StageRow(const SCRIPT_VALUE* o, SCRIPT_VALUE* r) {
  return o ? Script_SetIntValue(r, GameMode_GetCareerStage(), 0) : 0;
}
int32_t UseCountRow(const SCRIPT_VALUE*, SCRIPT_VALUE* r) {
  return Script_SetIntValue(r, Ask(S().GameMode_GetCareerUseCount), 0);
}
// Turns the state round: page state 1 gives 0 and any other state gives 1, including the 0 that a
// service not installed reads as.
int32_t PageRow(const SCRIPT_VALUE*, SCRIPT_VALUE* r) {
  return Script_SetIntValue(r, Ask(S().FrontEndPage_GetModeState) != 1 ? 1 : 0, 0);
}
// Outside career mode the row fails instead of reading 0, so a failed read stays distinct from a
// real grade of 0.
int32_t GradeRow(const SCRIPT_VALUE*, SCRIPT_VALUE* r) {
  return InCareer() ? Script_SetIntValue(r, Ask(S().GameMode_GetCareerGrade), 0) : 0;
}
int32_t ListedTeamRow(const SCRIPT_VALUE*, SCRIPT_VALUE* r) {
  return InCareer() ? Script_SetIntValue(r, Ask(S().Career_HasListedTeam), 0) : 0;
}
// A negative result from the service means no value and fails the row, while 0 is a valid reading.
int32_t SeasonRow(const SCRIPT_VALUE*, SCRIPT_VALUE* r) {
  if (!InCareer() || !S().career_season_test) return 0;
  const int32_t v = S().career_season_test();
  return v < 0 ? 0 : Script_SetIntValue(r, v, 0);
}
int32_t ZeroRow(SCRIPT_VALUE* r, uint32_t) { return Script_SetZeroNumber(r); }

// The last, empty row is the end mark. Script_GetCareerTypeRows reports the 9 rows before it, so a
// row added here needs that number changed too.
constexpr SCRIPT_FIELD_ROW kRows[] = {
    Script_ObjectRow(0, &IdleRow),       Script_ObjectRow(1, &ScreenStateRow), Script_ObjectRow(1, &StageRow),
    Script_ObjectRow(1, &UseCountRow),   Script_ObjectRow(1, &PageRow),        Script_ObjectRow(1, &GradeRow),
    Script_ObjectRow(1, &ListedTeamRow), Script_ObjectRow(1, &SeasonRow),      Script_IndexedRow(746, &ZeroRow),
    SCRIPT_FIELD_ROW{},
};

}  // namespace career_database_local

namespace CDL = career_database_local;

CAREER_MODE_DB_HANDLER::CAREER_MODE_DB_HANDLER() : KZRESOURCEHANDLER(DIRECTOR_RESOURCE_TYPE) {}

// Nothing is recorded until the fix-up has accepted the chunk, so a refused one leaves the earlier
// values alone. The slot is not filled here: Arena_RunCareerRulesRequest does that once the load
// completes.
int CAREER_MODE_DB_HANDLER::Bind(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header) {
  uint32_t size = 0;
  void* chunk = Util_FindResourceChunk(item, header, KZRESOURCE_DATA_KIND, &size);
  if (!chunk) return 0;
  if (!Script_FixUpRuleDatabase(chunk, size, Script_IsV1Database(item->name_hash))) return 0;
  CDL::bound = static_cast<const RULE_DATABASE*>(chunk);
  CDL::bound_size = size;
  CDL::bound_hash = item->name_hash;
  return 1;
}

int CAREER_MODE_DB_HANDLER::Unbind(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header) {
  uint32_t size = 0;
  if (!Util_FindResourceChunk(item, header, KZRESOURCE_DATA_KIND, &size)) return 0;
  // The slot is found by the database pointer, so it has to be removed before the pointer is
  // cleared.
  if (CDL::bound) Script_RemoveDatabaseSlot(CDL::bound);
  CDL::bound = nullptr;
  return 1;
}

void Script_EnsureCareerDatabaseRequested() {
  if (CDL::requested) return;
  Script_RequestCareerDatabase();
  CDL::requested = 1;
  CDL::idle = 0.0f;
}

void Script_RequestCareerDatabase() {
  if (CDL::loaded) return;
  // The handler must be in the list before the load is queued, because the load offers its items
  // to that list.
  CDL::handler.LinkFront(&CDL::handlers);
  if (CDL::loader.load)
    CDL::loader.load(&CDL::context, CAREER_DATABASE_CONTEXT_HASH, u"DirectorCareerMode.iff", &CDL::handlers,
                     &CDL::Completed, reinterpret_cast<uintptr_t>(&CDL::context));
}

void Arena_RunCareerRulesRequest(void* context) {
  if (!context) return;
  CDL::loaded = 1;
  if (CDL::bound) Script_BindDatabase(CDL::bound, CDL::bound_size, CDL::bound_hash, 0);
}

int32_t Script_IsCareerDatabaseReady() { return CDL::requested && CDL::loaded ? 1 : 0; }

// The idle time stands still, and is not cleared, while one of these conditions holds. Only the
// bit of value 2 in the loading flags blocks: flags 1 let the update run, flags 2 or 3 stop it.
void Script_UpdateCareerDatabase(float seconds) {
  const SCRIPT_GAME_SERVICES& s = CDL::S();
  if (!CDL::InCareer() || (CDL::Ask(s.loading_flags) & 2) || CDL::Ask(s.active_match) ||
      CDL::Ask(s.presentation_sequence_active) || !Script_IsCareerDatabaseReady())
    return;
  // Done before the rules run, so they read this frame's value: 2.0 s idle and a 0.5 s frame read
  // as 2.5, or as 0 after input.
  if (Script_CareerAnyUserInput()) CDL::idle = 0.0f;
  else CDL::idle += seconds;
  ScriptBind_UpdateHintChannels();
  ScriptBind_UpdateRules(seconds);
}

int32_t Script_CareerAnyUserInput() {
  const SCRIPT_GAME_SERVICES& s = CDL::S();
  for (int32_t slot = 0; slot < 10; ++slot) {
    if (s.Online_GetInputPressed && s.Online_GetInputPressed(slot)) return 1;
    if (!s.Online_GetInputAxis) continue;
    // The test is strict and ignores the sign: -0.6 counts as input, exactly 0.5 does not.
    if (std::fabs(s.Online_GetInputAxis(slot, 0)) > 0.5f || std::fabs(s.Online_GetInputAxis(slot, 1)) > 0.5f) return 1;
  }
  return 0;
}

void Script_RaiseCareerGameEvent(int32_t event_id) { ScriptBind_RaiseGameEventEx(event_id); }

const void* Script_GetCareerFixedPersonRecord(int32_t index) {
  if (index < 0 || index >= 8) return nullptr;
  const int32_t rows = RosterData_GetTableCount(CDL::kPersonTable);
  for (int32_t i = 0; i < rows; ++i) {
    const auto* row = static_cast<const uint8_t*>(RosterData_GetTableRecord(CDL::kPersonTable, i));
    if (!row) continue;
    // Bytes 124 to 127 are joined low byte first, and the person id is the 13 bits from bit 8 up.
    // Id 5055 is 0x13BF, so byte 125 holds 0xBF and the low five bits of byte 126 hold 0x13. The
    // first row that matches wins.
    const uint32_t word = row[124] | row[125] << 8 | row[126] << 16 | static_cast<uint32_t>(row[127]) << 24;
    if (static_cast<int32_t>((word >> 8) & 0x1FFFu) == CDL::kFixedPeople[index]) return row;
  }
  return nullptr;
}

float Script_GetCareerIdleSeconds() { return CDL::idle; }
const void* Script_GetCareerBoundDatabase() { return CDL::bound; }
CAREER_MODE_DB_HANDLER* Script_GetCareerHandler() { return &CDL::handler; }

const SCRIPT_FIELD_ROW* Script_GetCareerTypeRows(int32_t* count) {
  if (count) *count = 9;
  return CDL::kRows;
}

// The struct is copied, so the caller's need not outlive the call. Null brings the loading thread
// back.
void Script_SetCareerDatabaseLoader(const CAREER_DATABASE_LOADER* loader) {
  CDL::loader = loader ? *loader : CDL::THREAD_LOADER;
}

const CAREER_DATABASE_LOADER& Script_GetCareerDatabaseLoader() { return CDL::loader; }

// The loader is left as it was set; only Script_SetCareerDatabaseLoader changes it.
void Script_ResetCareerDatabase() {
  CDL::requested = CDL::loaded = 0;
  CDL::bound = nullptr;
  CDL::bound_size = CDL::bound_hash = 0;
  CDL::idle = 0.0f;
  CDL::handler.Unlink();
}
