// The rules' stat questions of the running game, built step by step in the
// value's words: a scope question (word 0 the team, 1 the player, 2 the
// question's kind, 3 the leader category, extra the scope choice) is read
// by the leader tables; a window question (the player in word 0 or the
// team in word 1, word 2 the window) by the window stats; an event question
// (a player in word 0, the team in word 1, word 3 the after flag, extra the
// event kind) by the event window stats. Each builder changes only the
// words it names in its copy of the question; each evaluating row reads one
// stat. The flag tables (the commentary's noted subjects, the overlay's
// flags and the reel clips' markers) read the object not at all, or only
// its clip index. V1 numbers; V2 adds 8 to 260-398 and keeps 3-6 (the
// registries' index map). Main thread only.
#pragma once
#include <cstdint>

#include "script/runtime/script_registry.h"

constexpr uint32_t SCRIPT_TYPE_EVENT_STATS = 3;
constexpr uint32_t SCRIPT_TYPE_EVENT_SUBJECTS = 4;
constexpr uint32_t SCRIPT_TYPE_EVENT_KINDS = 5;
constexpr uint32_t SCRIPT_TYPE_TEAM_WINDOW_QUERY = 6;
constexpr uint32_t SCRIPT_TYPE_PLAYER_SCOPE_STATS = 260;  // .. 290
constexpr uint32_t SCRIPT_TYPE_PLAYER_SCOPE_QUERY = 296;
constexpr uint32_t SCRIPT_TYPE_TEAM_SCOPE_STATS = 297;  // .. 327
constexpr uint32_t SCRIPT_TYPE_TEAM_SCOPE_QUERY = 333;
constexpr uint32_t SCRIPT_TYPE_PLAYER_WINDOW_STATS = 334;  // .. 365
constexpr uint32_t SCRIPT_TYPE_PLAYER_WINDOW_QUERY = 366;
constexpr uint32_t SCRIPT_TYPE_TEAM_WINDOW_STATS = 367;  // .. 398
constexpr uint32_t SCRIPT_TYPE_COMMENTARY_FLAGS = 581;
constexpr uint32_t SCRIPT_TYPE_OVERLAY_FLAGS = 583;
constexpr int32_t SCRIPT_SCOPE_STAT_ROWS = 41;
constexpr int32_t SCRIPT_WINDOW_STAT_ROWS = 64;
constexpr int32_t SCRIPT_WINDOW_KINDS = 32;

// The starts (player rows 34 and 35, team rows 23 and 24): a cleared
// question with the object's player or team in its word; 0 for a null one.
int32_t ScriptBind_StartPlayerScopeQuery(const SCRIPT_VALUE* object, SCRIPT_VALUE* result);
int32_t ScriptBind_StartPlayerWindowQuery(const SCRIPT_VALUE* object, SCRIPT_VALUE* result);
int32_t ScriptBind_StartTeamScopeQuery(const SCRIPT_VALUE* object, SCRIPT_VALUE* result);
int32_t ScriptBind_StartTeamWindowQuery(const SCRIPT_VALUE* object, SCRIPT_VALUE* result);

// The rows of the builder and evaluator types and the flag tables (count
// without the end row); null otherwise.
const SCRIPT_FIELD_ROW* ScriptBind_FindStatQuestionTypeRows(uint32_t v1_type, int32_t* count);
