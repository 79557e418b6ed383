// What the career's offers and team moves ask of the franchise engine
// before its valuations exist: the salary bounds read from the league
// state's salary words, an expected salary at the league minimum, roster
// evaluation frames that keep their players but evaluate to 0, no position
// need, the contract offers of the league state found by player and team,
// the offer options drawn without a valuation of the offer (as 0), and the
// team moves done through the team record operations. Draws come from the
// game's generator. Main thread only.
#pragma once
#include <cstdint>

struct PLAYERDATA;
struct TEAMDATA;
struct CONTRACT_OFFER;
struct FRANCHISE_ROSTER_FRAME;

// Modes 1 and 3: the league state's minimum (salary word 2); else 473,600.
int32_t Franchise_GetMinimumSalary();
// Salary word 3, 4 or 5 for up to 6, 7 to 9, 10 or more years of
// experience (+116 bits 14-18); 0 for a null player.
int32_t Franchise_GetMaximumSalary(const PLAYERDATA* player);
int32_t Franchise_GetExpectedSalary(const PLAYERDATA* player);
int32_t Franchise_GetPositionNeed(const PLAYERDATA* player, const TEAMDATA* team);

void Franchise_FillRosterFrame(TEAMDATA* team, FRANCHISE_ROSTER_FRAME* frame);
// A player's value enters his position's top three when it beats one.
void Franchise_AddToRosterFrame(const PLAYERDATA* player, TEAMDATA* team, FRANCHISE_ROSTER_FRAME* frame);
void Franchise_RemoveFromRosterFrame(const PLAYERDATA* player, FRANCHISE_ROSTER_FRAME* frame);
float Franchise_EvaluateRosterFrame(const FRANCHISE_ROSTER_FRAME* frame);

// Modes 1 and 3: the first offer in use that names the player and, when a
// team is given, that team's slot; null otherwise.
CONTRACT_OFFER* Franchise_FindContractOffer(const PLAYERDATA* player, const TEAMDATA* team);
// The offering team of the first of the league state's offers that names
// the player with status 8 (bits 11-14); null when none does.
TEAMDATA* Franchise_FindStatusEightOfferTeam(const PLAYERDATA* player);
// Clears bit 8 and the option value; unless keep, draws them for kinds 1
// to 4 (bit 8 only for more than 8 years of experience).
void Franchise_DrawOfferOptions(CONTRACT_OFFER* offer, int32_t keep);

void Franchise_ReleasePlayer(TEAMDATA* team, PLAYERDATA* player, int32_t flag);
// With 15 or more listed players the lowest-rated other player leaves.
void Franchise_MakeRosterRoom(PLAYERDATA* player, TEAMDATA* team);
int32_t Franchise_AddPlayerToTeam(TEAMDATA* team, PLAYERDATA* player);
// The player keeps his number when keep_own is set and no teammate wears
// it; otherwise he takes the lowest number 0..99 that is free.
void Franchise_AssignJerseyNumber(PLAYERDATA* player, TEAMDATA* team, int32_t keep_own, int32_t resolve);
