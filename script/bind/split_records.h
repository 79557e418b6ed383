// A player's split records: his season split by situation, one stored
// record per split. The splits value (131, from the player statistics'
// view 132) holds the player in word 1; its field k picks entry 0 of
// category k (0 opponents by team id, 1 months, 2 home, 3 away, 4 wins,
// 5 losses, 6 before and 7 from the season's first kind-1 game, 8 as a
// starter, 9 division, 10 conference) into word 0, typed 120 + k. The
// eleven split types read 23 statistics of that record, the derived ones
// through the statistics engine in scope 17. V1 numbering as V2. Main
// thread only.
#pragma once
#include <array>
#include <cstdint>

#include "script/runtime/script_registry.h"

constexpr uint32_t SCRIPT_TYPE_SPLIT_VS_OPPONENT = 120;
constexpr uint32_t SCRIPT_TYPE_SPLIT_CONFERENCE = 130;
constexpr uint32_t SCRIPT_TYPE_PLAYER_SPLITS = 131;
constexpr uint32_t SCRIPT_TYPE_PLAYER_SPLITS_VIEW = 132;
constexpr int32_t SPLIT_CATEGORY_COUNT = 11;
constexpr int32_t SPLIT_RECORD_FIELD_COUNT = 23;
// The stat id field j of a split type reads.
inline constexpr std::array<int32_t, SPLIT_RECORD_FIELD_COUNT> SPLIT_RECORD_STATS = {
    70, 71, 17, 16, 15, 3, 4, 7, 8, 55, 1, 2, 14, 18, 13, 19, 117, 122, 123, 114, 109, 112, 110};

// The rows of 120-132 (count without the end row); null otherwise.
const SCRIPT_FIELD_ROW* ScriptBind_FindSplitTypeRows(uint32_t v1_type, int32_t* count);
