// What the rating accessors ask of the franchise engine before its season
// state exists: the rating modifiers (0 outside franchise and career
// leagues, and without the franchise options; the team modifier is the
// team-value formula), the field evaluator (the
// field's current value while no progression exists), the player value
// tier, the cached user team (none until set) and the weighted pick.
#pragma once
#include <cstdint>

struct PLAYERDATA;
struct TEAMDATA;

int32_t Franchise_GetPlayerRatingModifier(const PLAYERDATA* player, int32_t index);
// The team modifier of field index 0..150: 0 outside franchise and career
// leagues, with the team-effects option off, for the career player and
// without a team (the given one, else with derive_team set the player's
// own); otherwise round((t x 0.001 - 0.5) x w x 3), t the team's value at
// +376 (0..1000) and w the index's weight.
int32_t Franchise_GetTeamFieldModifier(const PLAYERDATA* player, int32_t index, const TEAMDATA* team,
                                       int32_t derive_team);
// The formula alone, for a team; 0 for a null team or an index outside
// 0..150.
int32_t Franchise_ComputeTeamFieldModifier(const TEAMDATA* team, int32_t index);
extern const float FRANCHISE_TEAM_FIELD_WEIGHTS[151];
// record: a progression record whose first field is a 16-bit player index.
int32_t Franchise_EvaluateField(const void* record, int32_t index, const TEAMDATA* team, int32_t argument);
int32_t Franchise_GetPlayerValueTier(const PLAYERDATA* player);
// The factor of the player's team role (bits 7-9 of +116): roles 0 and 1
// 0.6, role 2 0.8, role 3 1.0, roles 4..7 1.5.
float Franchise_GetRoleWeight(const PLAYERDATA* player);
TEAMDATA* Franchise_GetUserTeam();
void Franchise_SetUserTeam(TEAMDATA* team);
// r = one draw of the game's generator (its low 32 bits) mod the sum of the
// weights; then each weight but the last is taken from r in turn and the
// first index that takes r below 0 is the pick, else the last. 0 without a
// draw when the sum is 0 or less.
int32_t Franchise_PickWeighted(int32_t count, const int32_t* weights);
