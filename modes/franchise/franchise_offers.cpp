/*
 * Answers salary, roster and contract offer questions from the league state and the player
 * records, and moves players through the roster record operations. A roster frame ranks up to
 * three players per position: filling clears it and inserts each listed player, and removal closes
 * the gap left behind. Offers are found by a linear search over the league state's entries, and a
 * found one is handed back as the pointer the state gave, not as a copy. Making room picks a
 * teammate and passes him to the release call.
 */
#include "modes/franchise/franchise_offers.h"

#include <cstring>

#include "engine/math/random.h"
#include "league/game_mode/career/career_offers.h"
#include "league/game_mode/state/league_header.h"
#include "league/game_mode/state/league_state.h"
#include "league/records/ratings/overall_rating.h"
#include "league/records/player_data.h"
#include "league/records/record_guard.h"
#include "league/records/teams/team_data.h"
#include "league/records/teams/team_operations.h"

namespace franchise_offers_local {

constexpr int32_t kDefaultMinimumSalary = 473600;
constexpr RECORD_FIELD kExperience = {116, 14, 5, 0};
constexpr RECORD_FIELD kJersey = {32, 13, 7, 0};
constexpr int32_t kJerseyNumbers = 100;
constexpr int32_t kRosterLimit = 15;

int32_t IsOfferLeague() {
  const int32_t mode = GameMode_GetLeagueMode();
  return mode == 1 || mode == 3;
}

int32_t ListCount(const TEAMDATA* team) {
  // A count above the list's capacity is cut to it, so the loops over players stay inside the
  // array.
  return team->player_count < TEAMDATA_LIST_CAPACITY ? team->player_count : TEAMDATA_LIST_CAPACITY;
}

// An overall fraction of 0.8 and a standing of 5 give 0.72 + 0.1 = 0.82.
float FrameValue(const PLAYERDATA* player) {
  // The franchise engine values no player for a team yet: that term is 0.
  return 0.9f * RosterRecord_GetOverallFraction(player) + 0.02f * player->standing124;
}

int32_t FramePosition(const PLAYERDATA* player) {
  const int32_t position = RosterRecord_ReadField(player, PLAYERDATA_POSITION);
  // Positions above 4 share row 4 of the frame.
  return position > 4 ? 4 : position;
}

}  // namespace franchise_offers_local

namespace FOL = franchise_offers_local;

int32_t Franchise_GetMinimumSalary() {
  return FOL::IsOfferLeague() ? GameMode_GetLeagueState()->salary[2] : FOL::kDefaultMinimumSalary;
}

int32_t Franchise_GetMaximumSalary(const PLAYERDATA* player) {
  if (!player) return 0;
  const int32_t years = RosterRecord_ReadField(player, FOL::kExperience);
  const int32_t word = years <= 6 ? 3 : (years <= 9 ? 4 : 5);
  // Unlike the minimum, this reads the league state in every league mode.
  return GameMode_GetLeagueState()->salary[word];
}

int32_t Franchise_GetExpectedSalary(const PLAYERDATA*) { return Franchise_GetMinimumSalary(); }
int32_t Franchise_GetPositionNeed(const PLAYERDATA*, const TEAMDATA*) { return 0; }

void Franchise_FillRosterFrame(TEAMDATA* team, FRANCHISE_ROSTER_FRAME* frame) {
  if (!frame) return;
  // Cleared before the team is checked, so a null team yields an empty frame and not the caller's
  // old contents.
  std::memset(frame, 0, sizeof(*frame));
  if (!team) return;
  for (int32_t i = 0; i < FOL::ListCount(team); ++i) Franchise_AddToRosterFrame(team->players[i].get(), team, frame);
}

void Franchise_AddToRosterFrame(const PLAYERDATA* player, TEAMDATA*, FRANCHISE_ROSTER_FRAME* frame) {
  if (!player || !frame) return;
  const int32_t p = FOL::FramePosition(player);
  const float value = FOL::FrameValue(player);
  for (int32_t k = 0; k < 3; ++k) {
    // An empty place is taken whatever the value, so a player valued 0 still enters. On equal
    // values the player already there keeps his place.
    if (frame->players[p][k] && frame->values[p][k] >= value) continue;
    // Moves entries down starting from the last place so that none is overwritten before it is
    // copied; the third drops out. With 0.9, 0.7 and 0.5 held, a new 0.8 leaves 0.9, 0.8 and 0.7.
    for (int32_t m = 2; m > k; --m) {
      frame->players[p][m] = frame->players[p][m - 1];
      frame->values[p][m] = frame->values[p][m - 1];
    }
    frame->players[p][k] = player;
    frame->values[p][k] = value;
    return;
  }
}

void Franchise_RemoveFromRosterFrame(const PLAYERDATA* player, FRANCHISE_ROSTER_FRAME* frame) {
  if (!player || !frame) return;
  // The row comes from the player's present position, so he is found only if that still maps to
  // the row he was added under.
  const int32_t p = FOL::FramePosition(player);
  for (int32_t k = 0; k < 3; ++k) {
    if (frame->players[p][k] != player) continue;
    // Closing the gap keeps the filled places together from 0 up, which insertion relies on when
    // it stops at the first empty one. A player pushed out of the top three earlier does not come
    // back.
    for (int32_t m = k; m < 2; ++m) {
      frame->players[p][m] = frame->players[p][m + 1];
      frame->values[p][m] = frame->values[p][m + 1];
    }
    frame->players[p][2] = nullptr;
    frame->values[p][2] = 0.0f;
    return;
  }
}

float Franchise_EvaluateRosterFrame(const FRANCHISE_ROSTER_FRAME*) { return 0.0f; }

CONTRACT_OFFER* Franchise_FindContractOffer(const PLAYERDATA* player, const TEAMDATA* team) {
  if (!player || !FOL::IsOfferLeague()) return nullptr;
  const uint16_t reference = RosterData_GetPlayerSlot(player);
  const uint8_t slot = RosterData_GetTeamSlot(team);
  for (int32_t i = 0; i < GAMEMODE_CONTRACT_OFFERS; ++i) {
    CONTRACT_OFFER* offer = GameMode_GetContractOffer(i);
    // An entry whose status is 0 is free, so its player word is not considered.
    if (CONTRACT_OFFER_IN_USE::Get(offer->word4) == 0 || offer->player != reference) continue;
    if (!team || offer->slot == slot) return offer;
  }
  return nullptr;
}

TEAMDATA* Franchise_FindStatusEightOfferTeam(const PLAYERDATA* player) {
  if (!player) return nullptr;
  const uint16_t reference = RosterData_GetPlayerSlot(player);
  for (int32_t i = 0; i < GAMEMODE_CONTRACT_OFFERS; ++i) {
    const CONTRACT_OFFER* offer = GameMode_GetContractOffer(i);
    // The first match settles the answer: if its slot is 255 the result is null and later offers
    // are not searched.
    if (CONTRACT_OFFER_IN_USE::Get(offer->word4) == 8 && offer->player == reference)
      return offer->slot != 255 ? GameMode_GetTeamBySlot(offer->slot) : nullptr;
  }
  return nullptr;
}

void Franchise_DrawOfferOptions(CONTRACT_OFFER* offer, int32_t keep) {
  if (!offer) return;
  CONTRACT_OFFER_OPTION::Set(&offer->word4, 0);
  CONTRACT_OFFER_OPTION_VALUE::Set(&offer->word4, 0);
  const int32_t kind = CONTRACT_OFFER_KIND::Get(offer->word4);
  // Both fields are already cleared here, so with keep set, or a kind outside 1 to 4, the offer
  // ends up with no option and does not retain an earlier one.
  if (keep || kind < 1 || kind > 4) return;
  const PLAYERDATA* player = RosterData_GetRecordPlayer(offer);
  const int32_t maximum = Franchise_GetMaximumSalary(player);
  // At 0 this leaves the chance below at 0.15 for any maximum that is not negative. A maximum of
  // 10,000,000 makes the option value 1 when drawn, while a maximum of 0, as for a null player,
  // makes it 2.
  const int32_t valuation = 0;
  if (player && RosterRecord_ReadField(player, FOL::kExperience) > 8) {
    const float chance = maximum < valuation ? 0.6f : 0.15f;
    if (Util_RandomChance(chance)) CONTRACT_OFFER_OPTION::Set(&offer->word4, 1);
  }
  // Drawn whether or not the first draw took place, so an offer uses one random draw up to 8 years
  // of experience and two beyond that.
  if (Util_RandomChance(0.3f)) CONTRACT_OFFER_OPTION_VALUE::Set(&offer->word4, valuation >= maximum / 2 ? 2 : 1);
}

void Franchise_ReleasePlayer(TEAMDATA* team, PLAYERDATA* player, int32_t) {
  RosterRecord_RemovePlayerFromTeam(team, player);
}

void Franchise_MakeRosterRoom(PLAYERDATA* player, TEAMDATA* team) {
  // At most one player is released per call, however far the count is above the limit.
  if (!team || team->player_count < FOL::kRosterLimit) return;
  PLAYERDATA* lowest = nullptr;
  for (int32_t i = 0; i < FOL::ListCount(team); ++i) {
    PLAYERDATA* other = team->players[i].get();
    if (!other || other == player) continue;
    // The strict comparison keeps the earliest listed of equally rated players.
    if (!lowest || RosterRecord_ReadField(other, PLAYERDATA_OVERALL) < RosterRecord_ReadField(lowest, PLAYERDATA_OVERALL))
      lowest = other;
  }
  if (lowest) Franchise_ReleasePlayer(team, lowest, 0);
}

int32_t Franchise_AddPlayerToTeam(TEAMDATA* team, PLAYERDATA* player) {
  return RosterRecord_AddPlayerToTeam(team, player);
}

void Franchise_AssignJerseyNumber(PLAYERDATA* player, TEAMDATA* team, int32_t keep_own, int32_t) {
  if (!player || !team) return;
  uint8_t taken[FOL::kJerseyNumbers] = {};
  for (int32_t i = 0; i < FOL::ListCount(team); ++i) {
    const PLAYERDATA* other = team->players[i].get();
    // The player may already be on the list; counting his own number as taken would make him lose
    // it.
    if (!other || other == player) continue;
    const int32_t number = RosterRecord_ReadField(other, FOL::kJersey);
    // The seven-bit field can hold up to 127, beyond the 100 flags, so larger numbers are left
    // out.
    if (number < FOL::kJerseyNumbers) taken[number] = 1;
  }
  const int32_t own = RosterRecord_ReadField(player, FOL::kJersey);
  if (keep_own && own < FOL::kJerseyNumbers && !taken[own]) return;
  // If every number is taken the loop runs out and the stored number stays unchanged.
  for (int32_t number = 0; number < FOL::kJerseyNumbers; ++number) {
    if (taken[number]) continue;
    RosterRecord_StorePlayerField(player, FOL::kJersey, number);
    return;
  }
}
