// A player's shooting zones as cold (0), average (1) or hot (2), two bits
// per court zone 1..14 of his row: zones 1 to 5 in bits 22-31 of word
// +320, zones 6 to 13 in bits 0-15 of word +324, zone 14 in bits 2-3 of
// word +212. A new career player starts average everywhere. Stateless.
#pragma once
#include <cstdint>

#include "league/records/record_fields.h"

struct PLAYERDATA;

constexpr int32_t PLAYERDATA_HOT_ZONES = 14;
constexpr int32_t PLAYERDATA_ZONE_COLD = 0;
constexpr int32_t PLAYERDATA_ZONE_AVERAGE = 1;
constexpr int32_t PLAYERDATA_ZONE_HOT = 2;

// By zone number - 1.
inline constexpr RECORD_FIELD PLAYERDATA_HOT_ZONE_FIELDS[PLAYERDATA_HOT_ZONES] = {
    {320, 22, 2, 0}, {320, 24, 2, 0}, {320, 26, 2, 0}, {320, 28, 2, 0}, {320, 30, 2, 0},
    {324, 0, 2, 0},  {324, 2, 2, 0},  {324, 4, 2, 0},  {324, 6, 2, 0},  {324, 8, 2, 0},
    {324, 10, 2, 0}, {324, 12, 2, 0}, {324, 14, 2, 0}, {212, 2, 2, 0}};

using PLAYERDATA_ZONE_VALUE = int32_t (*)(const PLAYERDATA* player);
// By zone number - 1: the stored level of that zone.
extern const PLAYERDATA_ZONE_VALUE PLAYERDATA_ZONE_VALUES[PLAYERDATA_HOT_ZONES];
// Every zone's level set (the roster writer and new players).
void PlayerData_SetHotZoneLevel(PLAYERDATA* player, int32_t zone, int32_t level);
