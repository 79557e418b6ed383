// The tokens of a contract offer row: its player and team, years, amounts,
// level, option and status texts. (pipe, cell holding the offer's address,
// rest of the token); a null offer or rest, or an unknown name, writes
// nothing. Main thread only.
#pragma once
#include <cstdint>

#include "engine/localize/localize.h"

struct CONTRACT_OFFER;
struct PLAYERDATA;
struct TEAMDATA;

// What the offer texts need of the franchise, filled by the shell; an unset
// entry finds no team and no text.
struct GAMETEXT_OFFER_SERVICES {
  // The team of the first offer with status 8 for the player, null for none.
  TEAMDATA* (*Franchise_FindStatusEightOfferTeam)(const PLAYERDATA* player);
  uint32_t (*Franchise_GetOfferIndexText)(int32_t index);  // 0..7
};
void GameText_SetOfferServices(const GAMETEXT_OFFER_SERVICES* services);
const GAMETEXT_OFFER_SERVICES* GameText_GetOfferServices();

// The text of an offer status 0..9 (status 9 has none); 0 outside.
uint32_t Franchise_GetOfferStatusText(int32_t status);

void GameText_ExpandContractOfferToken(KZSTRINGBUFFER* pipe, const CONTRACT_OFFER* const* cell,
                                       const char16_t** cursor);
