// The franchise engine's side of the league's injuries before its season
// steps exist: the per-slot injury prompt flags (kept for real: set means
// ask the user when a player of that team is hurt; every slot starts set),
// and the replacement signing, the deal withdrawal and the daily player
// step, which have no engine yet and do nothing. Main thread.
#pragma once
#include <cstdint>

#include "league/roster/league_date.h"

struct PLAYERDATA;
struct TEAMDATA;

constexpr int32_t FRANCHISE_INJURY_PROMPT_SLOTS = 82;
// Outside 0..81: reads 1, stores nothing.
int32_t Franchise_GetInjuryPromptFlag(int32_t slot);
void Franchise_SetInjuryPromptFlag(int32_t value, int32_t slot);
void Franchise_ResetInjuryPromptFlags();

void Franchise_SignReplacementPlayer(TEAMDATA* team);
void Franchise_CancelPlayerDeals(PLAYERDATA* player);
void Franchise_RunPlayerDailyStep(PLAYERDATA* player, TEAMDATA* team, int32_t in_season, LEAGUE_DATE date,
                                  void* context);
