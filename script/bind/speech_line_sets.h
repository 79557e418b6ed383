// Speech lines as the rules ask about them: seven line sets (enumerations
// with one field per line id a rule may name) whose fields attach a line
// id to the subject (a team, player or coach record), and the line types
// whose fields answer whether that line can be said about the subject. A
// line reference keeps the subject in value word 0 and the line id,
// unconverted, in word 1. The field order of each set is part of the rule
// database format. V1 numbering. Main thread only.
#pragma once
#include <cstdint>

#include "script/runtime/script_registry.h"

constexpr uint32_t TEAM_COMMENTARY_LINE = 553;
constexpr uint32_t TEAM_COMMENTARY_LINES = 554;
constexpr uint32_t TEAM_LOADING_LINE = 555;
constexpr uint32_t TEAM_LOADING_LINES = 556;
constexpr uint32_t PLAYER_COMMENTARY_LINE = 561;
constexpr uint32_t PLAYER_COMMENTARY_LINES = 562;
constexpr uint32_t PLAYER_TAKE_LINE = 563;
constexpr uint32_t TEAM_TAKE_LINE = 564;
constexpr uint32_t TEAM_TAKE_LINES = 565;
constexpr uint32_t PLAYER_TAKE_LINES = 566;
constexpr uint32_t PLAYER_LOADING_LINE = 567;
constexpr uint32_t PLAYER_LOADING_LINES = 568;
constexpr uint32_t COACH_COMMENTARY_LINE = 706;
constexpr uint32_t COACH_COMMENTARY_LINES = 707;
// V2's player commentary set inserts three lines after its field 261.
constexpr uint32_t SCRIPT_PLAYER_LINES_V2_INSERT_AT = 262;

// The speech banks' line tests (a lookup slot or a lookup, the line id and
// the record), take picking, speaker indices and the loading screens'
// lookups. Null entries answer no line, no take, index -1, no lookup.
struct SCRIPT_LINE_SERVICES {
  int32_t (*Audio_HasPlayerLine)(int32_t slot, int32_t line, const void* player) = nullptr;
  int32_t (*Audio_HasTeamLine)(int32_t slot, int32_t line, const void* team) = nullptr;
  int32_t (*Audio_HasCoachLine)(int32_t slot, int32_t line, const void* coach) = nullptr;
  int32_t (*Audio_HasPlayerLineInLookup)(void* lookup, int32_t line, const void* player) = nullptr;
  int32_t (*Audio_HasTeamLineInLookup)(void* lookup, int32_t line, const void* team) = nullptr;
  int32_t (*Audio_PickLineTake)(int32_t speaker_kind, int32_t category, int32_t line, int32_t index,
                                int32_t odd_only, int32_t* requested) = nullptr;
  int32_t (*Audio_GetPlayerSpeechIndex)(const void* player) = nullptr;
  int32_t (*Audio_GetPlayerNameSpeechIndex)(const void* player) = nullptr;
  int32_t (*Audio_GetTeamSpeechIndex)(const void* team) = nullptr;
  void* (*FrontEndPage_GetLoadingPlayerSpeechLookup)() = nullptr;
  void* (*FrontEndPage_GetLoadingTeamSpeechLookup)() = nullptr;
};
// The table is copied; null restores the empty one.
void ScriptBind_SetLineServices(const SCRIPT_LINE_SERVICES* services);
const SCRIPT_LINE_SERVICES& ScriptBind_GetLineServices();

// The V1 rows of the sets and line types (count without the end row); null
// for any other type.
const SCRIPT_FIELD_ROW* ScriptBind_FindLineTypeRows(uint32_t v1_type, int32_t* count);
// V2's three inserted player commentary lines (59010, 59030, 59031).
extern const SCRIPT_FIELD_ROW ScriptBind_PlayerLineRowsV2[3];
