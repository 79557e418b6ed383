#include "league/records/ratings/rating_adjust.h"

#include "league/game_mode/teams/league_queries.h"

// Severity and kind per injury type; type 0 (no injury) is never read.
const RATING_INJURY_ROW RATING_INJURY_TABLE[80] = {
    {1.0f, 3}, {0.3f, 2}, {0.6f, 2}, {1.0f, 2}, {0.25f, 2}, {0.75f, 2}, {1.0f, 2}, {0.15f, 2},
    {0.35f, 2}, {1.0f, 2}, {0.5f, 2}, {0.35f, 2}, {0.5f, 2}, {0.65f, 3}, {0.45f, 3}, {0.8f, 1},
    {0.6f, 1}, {0.5f, 1}, {0.35f, 3}, {0.6f, 3}, {0.6f, 3}, {0.35f, 2}, {0.3f, 1}, {0.4f, 3},
    {0.6f, 2}, {1.0f, 1}, {0.5f, 3}, {0.95f, 2}, {0.75f, 3}, {0.65f, 3}, {0.5f, 2}, {0.65f, 3},
    {0.45f, 2}, {1.0f, 2}, {0.35f, 2}, {1.0f, 1}, {0.75f, 1}, {1.0f, 1}, {0.55f, 3}, {1.0f, 2},
    {1.0f, 1}, {1.0f, 3}, {1.0f, 3}, {1.0f, 3}, {1.0f, 3}, {1.0f, 3}, {1.0f, 3}, {1.0f, 3},
    {1.0f, 3}, {1.0f, 3}, {1.0f, 3}, {1.0f, 3}, {1.0f, 3}, {1.0f, 3}, {1.0f, 3}, {1.0f, 3},
    {1.0f, 3}, {1.0f, 3}, {1.0f, 3}, {1.0f, 3}, {1.0f, 3}, {1.0f, 3}, {1.0f, 3}, {1.0f, 3},
    {1.0f, 3}, {1.0f, 3}, {1.0f, 3}, {1.0f, 3}, {1.0f, 3}, {0.8f, 3}, {0.75f, 3}, {0.65f, 3},
    {1.0f, 3}, {0.8f, 3}, {1.0f, 3}, {1.0f, 3}, {1.0f, 3}, {1.0f, 3}, {1.0f, 3}, {1.0f, 3}};

// Second reals per in-match slot row (rows 63..67 are zero). The first
// reals and the rows that no rating reads belong to the in-match injury
// code, which fills its own values.
const RATING_INJURY_WEIGHT RATING_INJURY_WEIGHTS[3][RATING_INJURY_WEIGHT_ROWS] = {
    {{0.0f, -0.15f}, {0.0f, -0.15f}, {0.0f, -0.15f}, {0.0f, -0.15f}, {0.0f, -0.15f}, {0.0f, -0.15f},
     {0.0f, -0.2f}, {0.0f, -0.25f}, {0.0f, 0.0f}, {0.0f, -0.05f}, {0.0f, -0.4f}, {0.0f, 0.0f},
     {0.0f, 0.0f}, {0.0f, -0.25f}, {0.0f, -0.25f}, {0.0f, 0.0f}, {0.0f, -0.1f}, {0.0f, -0.1f},
     {0.0f, -0.1f}, {0.0f, 0.0f}, {0.0f, -0.4f}, {0.0f, -0.15f}, {0.0f, -0.3f}, {0.0f, -0.3f},
     {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f},
     {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f},
     {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f},
     {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, -0.15f}, {0.0f, -0.15f}, {0.0f, -0.15f}, {0.0f, -0.15f},
     {0.0f, -0.15f}, {0.0f, -0.15f}, {0.0f, -0.15f}, {0.0f, -0.15f}, {0.0f, -0.15f}, {0.0f, -0.15f},
     {0.0f, -0.15f}, {0.0f, -0.15f}, {0.0f, -0.15f}, {0.0f, -0.15f}, {0.0f, -0.15f}, {0.0f, -0.15f},
     {0.0f, -0.15f}, {0.0f, -0.15f}, {0.0f, -0.15f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f},
     {0.0f, 0.0f}, {0.0f, 0.0f}},
    {{0.0f, -0.1f}, {0.0f, -0.1f}, {0.0f, -0.1f}, {0.0f, -0.15f}, {0.0f, -0.1f}, {0.0f, -0.1f},
     {0.0f, -0.15f}, {0.0f, -0.3f}, {0.0f, 0.0f}, {0.0f, -0.1f}, {0.0f, -0.1f}, {0.0f, 0.0f},
     {0.0f, 0.0f}, {0.0f, -0.15f}, {0.0f, -0.15f}, {0.0f, 0.0f}, {0.0f, -0.5f}, {0.0f, -0.5f},
     {0.0f, -0.5f}, {0.0f, -0.5f}, {0.0f, -0.1f}, {0.0f, -0.2f}, {0.0f, -0.3f}, {0.0f, -0.3f},
     {0.0f, -1.0f}, {0.0f, -1.0f}, {0.0f, -0.2f}, {0.0f, -0.2f}, {0.0f, -0.1f}, {0.0f, -1.0f},
     {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f},
     {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f},
     {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, -0.1f}, {0.0f, -0.1f}, {0.0f, -0.1f}, {0.0f, -0.1f},
     {0.0f, -0.1f}, {0.0f, -0.1f}, {0.0f, -0.1f}, {0.0f, -0.1f}, {0.0f, -0.1f}, {0.0f, -0.1f},
     {0.0f, -0.1f}, {0.0f, -0.1f}, {0.0f, -0.1f}, {0.0f, -0.1f}, {0.0f, -0.1f}, {0.0f, -0.1f},
     {0.0f, -0.1f}, {0.0f, -0.1f}, {0.0f, -0.1f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f},
     {0.0f, 0.0f}, {0.0f, 0.0f}},
    {{0.0f, -0.1f}, {0.0f, -0.1f}, {0.0f, -0.1f}, {0.0f, -0.15f}, {0.0f, -0.1f}, {0.0f, -0.1f},
     {0.0f, -0.15f}, {0.0f, -0.15f}, {0.0f, 0.0f}, {0.0f, -0.05f}, {0.0f, -0.15f}, {0.0f, 0.0f},
     {0.0f, 0.0f}, {0.0f, -0.15f}, {0.0f, -0.15f}, {0.0f, 0.0f}, {0.0f, -0.15f}, {0.0f, -0.15f},
     {0.0f, -0.15f}, {0.0f, -0.15f}, {0.0f, -0.15f}, {0.0f, -0.15f}, {0.0f, -0.15f}, {0.0f, -0.15f},
     {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, -0.2f}, {0.0f, -0.2f}, {0.0f, -0.15f}, {0.0f, 0.0f},
     {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f},
     {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f},
     {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, -0.15f}, {0.0f, -0.15f}, {0.0f, -0.15f}, {0.0f, -0.15f},
     {0.0f, -0.15f}, {0.0f, -0.15f}, {0.0f, -0.15f}, {0.0f, -0.15f}, {0.0f, -0.15f}, {0.0f, -0.15f},
     {0.0f, -0.15f}, {0.0f, -0.15f}, {0.0f, -0.15f}, {0.0f, -0.15f}, {0.0f, -0.15f}, {0.0f, -0.15f},
     {0.0f, -0.15f}, {0.0f, -0.15f}, {0.0f, -0.15f}, {0.0f, 0.0f}, {0.0f, 0.0f}, {0.0f, 0.0f},
     {0.0f, 0.0f}, {0.0f, 0.0f}}};

const uint8_t RATING_INJURY_ROW_OF_INDEX[57] = {0, 1, 2, 3, 5, 4, 6, 7, 7, 0, 0, 0, 0, 9, 10, 20, 21, 19, 13, 0, 14, 26, 28, 0, 0, 22, 23, 29, 25, 24, 0, 0, 27, 0, 0, 44, 45, 46, 47, 48, 17, 16, 49, 50, 51, 52, 18, 53, 54, 55, 56, 57, 58, 59, 60, 61, 62};

float RosterRecord_GetInjuryFactor(const PLAYERDATA* player, int32_t index) {
  const int32_t type = GameMode_GetInjuryType(player);
  if (type <= 0 || type >= 80) return 1.0f;
  const RATING_INJURY_ROW& injury = RATING_INJURY_TABLE[type];
  const float w = RATING_INJURY_WEIGHTS[injury.kind - 1][RATING_INJURY_ROW_OF_INDEX[index]].rating_weight;
  float p = injury.severity * w;
  if (!(p > -1.0f)) p = -1.0f;
  return 1.0f + p;
}

int32_t RosterRecord_AdjustRating(const PLAYERDATA* player, int32_t index, const TEAMDATA* team,
                                  const TEAMDATA* opponent, int32_t value) {
  const ROSTERRECORD_SERVICES& services = RosterRecord_GetServices();
  // Both modifiers are asked only outside a match, each after its own test.
  if (!RosterRecord_IsMatchRunning() && services.get_player_rating_modifier)
    value += services.get_player_rating_modifier(player, index);
  // An opponent lets the modifier fall back on the player's own team.
  if (!RosterRecord_IsMatchRunning() && services.get_team_field_modifier)
    value += services.get_team_field_modifier(player, index, team, opponent ? 1 : 0);
  const float factor = RosterRecord_GetInjuryFactor(player, index);
  int32_t result = static_cast<int32_t>(static_cast<float>(value) * factor);
  if (result < 25) result = 25;
  if (result >= 99) result = 99;
  return result;
}

int32_t RosterRecord_AdjustRatingByIndex(const PLAYERDATA* player, int32_t index, const TEAMDATA* team,
                                         int32_t value) {
  if (index < 0) return 0;
  if (index < RATING_COUNT) return RosterRecord_AdjustRating(player, index, team, nullptr, value);
  if (index < RATING_INDEX_OVERALL) return value;
  return 0;
}
