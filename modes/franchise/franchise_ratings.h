// What the rating accessors ask of the franchise engine before its season
// state exists: the rating modifiers (0 outside franchise and career
// leagues, and without the franchise options), the field evaluator (the
// field's current value while no progression exists), the player value
// tier, the cached user team (none until set) and the weighted pick.
#pragma once
#include <cstdint>

struct PLAYERDATA;
struct TEAMDATA;

int32_t Franchise_GetPlayerRatingModifier(const PLAYERDATA* player, int32_t index);
int32_t Franchise_GetTeamRatingModifier(const PLAYERDATA* player, int32_t index, const TEAMDATA* team,
                                        const TEAMDATA* opponent);
// record: a progression record whose first field is a 16-bit player index.
int32_t Franchise_EvaluateField(const void* record, int32_t index, const TEAMDATA* team, int32_t argument);
int32_t Franchise_GetPlayerValueTier(const PLAYERDATA* player);
// The factor of the player's team role (bits 7-9 of +116): roles 0 and 1
// 0.6, role 2 0.8, role 3 1.0, roles 4..7 1.5.
float Franchise_GetRoleFactor(const PLAYERDATA* player);
TEAMDATA* Franchise_GetUserTeam();
void Franchise_SetUserTeam(TEAMDATA* team);
// r = one draw of the game's generator (its low 32 bits) mod the sum of the
// weights; then each weight but the last is taken from r in turn and the
// first index that takes r below 0 is the pick, else the last. 0 without a
// draw when the sum is 0 or less.
int32_t Franchise_PickWeighted(int32_t count, const int32_t* weights);
