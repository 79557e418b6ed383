// Small types the rules reach from the arena and from a player: the arena
// (160, global 30: the next match's venue id, the display namespace, the
// crowd fill), its display channels (159: the last fired cue channel, each
// channel's content and elapsed seconds), the star of the commentary (168, global
// 35: its sub-kind and object) and a player's double-figure categories
// (117: which of points, stat 18, rebounds, stat 15 and stat 16 reached 10)
// and packed roster fields (64).
// V1 numbering. Main thread only.
#pragma once
#include <cstdint>

#include "script/runtime/script_registry.h"

constexpr uint32_t SCRIPT_TYPE_PLAYER_PACKED_FIELDS = 64;
constexpr uint32_t SCRIPT_TYPE_PLAYER_DOUBLE_DIGITS = 117;
// The player type that the player statistics' row 3 leads to (its rows are
// no built family's).
constexpr uint32_t SCRIPT_TYPE_PLAYER_STATS_PLAYER = 694;
constexpr uint32_t SCRIPT_TYPE_ARENA_DISPLAY = 159;
constexpr uint32_t SCRIPT_TYPE_ARENA = 160;
constexpr uint32_t SCRIPT_TYPE_STAR = 168;

// The double-figure code of row 0..3 for the categories that reached 10
// (bit k for category k of A..E); -1 when the count does not match the row.
int32_t ScriptBind_DoubleDigitCode(int32_t row, uint32_t reached);

// Player statistics rows 2 and 3: the namespace's player (word 1) stored
// as his match record under 64 (kept in word 1 as well, where 64 reads
// him) or 694; no value for a null player.
int32_t ScriptBind_PlayerStatsPackedFields(const SCRIPT_VALUE* object, uint8_t argument, SCRIPT_VALUE* result);
int32_t ScriptBind_PlayerStatsPlayerType(const SCRIPT_VALUE* object, uint8_t argument, SCRIPT_VALUE* result);

// Globals 30 (the record's node typed 160) and 35 (null typed 168).
int32_t ScriptBind_GetArenaNamespace(const SCRIPT_EVENT* context, uint8_t argument, SCRIPT_VALUE* result);
int32_t ScriptBind_GetStarNamespace(const SCRIPT_EVENT* context, uint8_t argument, SCRIPT_VALUE* result);

// The V1 rows of the types above (count without the end row); null otherwise.
const SCRIPT_FIELD_ROW* ScriptBind_FindArenaTypeRows(uint32_t v1_type, int32_t* count);
