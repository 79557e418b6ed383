#include "league/game_mode/season/player_search.h"

#include <cstring>

#include "league/game_mode/state/league_header.h"
#include "league/records/ratings/composite_ratings.h"
#include "league/records/field_access.h"
#include "league/records/ratings/overall_rating.h"
#include "league/records/player_data.h"
#include "league/records/ratings/rating_scheme.h"
#include "league/records/ratings/search_rating.h"
#include "league/records/small_accessors.h"
#include "league/records/teams/team_data.h"
#include "league/roster/roster_lookup.h"

namespace player_search_local {

GAMEMODE_SEARCH_SERVICES services = {};

constexpr RECORD_FIELD kYearsInLeague = {116, 14, 5, 0};
constexpr RECORD_FIELD kField116Bits19 = {116, 19, 3, 0};
constexpr RECORD_FIELD kFlag208Bit29 = {208, 29, 1, 0};
constexpr RECORD_FIELD kStatus288 = {288, 30, 2, 0};
constexpr RECORD_FIELD kField52Bits15 = {52, 15, 2, 0};
constexpr int32_t kMaxListed = 20;
constexpr int32_t kSkillRows = 8;

// Accepted positions of each position filter, one bit per position 0..4.
constexpr uint8_t kPositionFilters[10] = {0x1f, 0x01, 0x02, 0x03, 0x06, 0x04, 0x0c, 0x08, 0x18, 0x10};
constexpr int32_t kLevelThresholds[13] = {0, 55, 58, 61, 64, 67, 71, 74, 79, 86, 89, 93, 97};

char16_t Fold(char16_t c) { return c >= u'a' && c <= u'z' ? static_cast<char16_t>(c - u'a' + u'A') : c; }

// The name begins with the prefix (a-z folded); a missing name holds no
// letters.
bool HasPrefix(const char16_t* name, const char16_t* prefix) {
  if (!prefix || !prefix[0]) return true;
  if (!name) return false;
  for (int32_t i = 0; prefix[i]; ++i)
    if (!name[i] || Fold(name[i]) != Fold(prefix[i])) return false;
  return true;
}

int32_t SearchRating(const PLAYERDATA* player) {
  if (GameMode_GetLeagueMode() == 1 && services.get_scouted_rating) return services.get_scouted_rating(player);
  return RosterRecord_GetSearchRating(player);
}

bool TakesPart(const TEAMDATA* team) {
  return RosterRecord_ReadField(team, TEAMDATA_DIVISION) <= 5 || RosterRecord_ReadField(team, TEAMDATA_GROUP) == 4;
}

struct COLLECTION {
  PLAYERDATA** out;
  int32_t count;
  const char16_t* prefix1;
  const char16_t* prefix2;
  int32_t n;
  const int32_t* kinds;
  const int32_t* lows;
  const int32_t* highs;
  void Offer(PLAYERDATA* p) {
    if (!p || count >= GAMEMODE_SEARCH_CAPACITY || !RosterRecord_ReadField(p, PLAYERDATA_ACTIVE)) return;
    if (GameMode_PlayerMatchesSearch(p, prefix1, prefix2, n, kinds, lows, highs)) out[count++] = p;
  }
};

}  // namespace player_search_local

void GameMode_SetSearchServices(const GAMEMODE_SEARCH_SERVICES* services) {
  player_search_local::services = services ? *services : GAMEMODE_SEARCH_SERVICES{};
}
const GAMEMODE_SEARCH_SERVICES& GameMode_GetSearchServices() { return player_search_local::services; }

int32_t GameMode_CollectFilteredPlayers(PLAYERDATA** out_list, const char16_t* prefix1, const char16_t* prefix2,
                                        int32_t n, const int32_t* kinds, const int32_t* lows, const int32_t* highs) {
  namespace L = player_search_local;
  if (!out_list) return 0;
  L::COLLECTION c = {out_list, 0, prefix1, prefix2, n, kinds, lows, highs};
  const int32_t slots = GameMode_GetLeagueSize();
  for (int32_t slot = 0; slot < slots; ++slot) {
    const TEAMDATA* team = GameMode_GetTeamBySlot(slot);
    if (!team || !L::TakesPart(team)) continue;
    const int32_t listed = team->player_count < L::kMaxListed ? team->player_count : L::kMaxListed;
    for (int32_t i = 0; i < listed; ++i) c.Offer(team->players[i].get());
  }
  const int32_t free_agents = RosterData_GetPlayerListCount();
  for (int32_t i = 0; i < free_agents; ++i) c.Offer(RosterData_GetPlayerListEntry(i));
  return c.count;
}

int32_t GameMode_PlayerMatchesSearch(const PLAYERDATA* player, const char16_t* prefix1, const char16_t* prefix2,
                                     int32_t n, const int32_t* kinds, const int32_t* lows, const int32_t* highs) {
  namespace L = player_search_local;
  if (!player) return 0;
  if (!L::HasPrefix(player->last_name.get(), prefix1) || !L::HasPrefix(player->first_name.get(), prefix2)) return 0;
  if (n > 0 && (!kinds || !lows || !highs)) return 0;
  for (int32_t i = 0; i < n; ++i)
    if (!GameMode_PlayerPassesCriterion(player, kinds[i], lows[i], highs[i])) return 0;
  return 1;
}

int32_t GameMode_PlayerPassesCriterion(const PLAYERDATA* player, int32_t kind, int32_t low, int32_t high) {
  namespace L = player_search_local;
  if (!player) return 0;
  if (GameMode_MatchesSpecialCriterion(player, kind, low, high)) return 1;
  int32_t v = -2;
  if (kind >= 0) {
    v = kind < RATING_INDEX_COUNT ? RosterRecord_GetFieldByIndex(player, kind) : 0;
  } else if (kind == -1) {
    v = RosterRecord_ReadField(player, PLAYERDATA_POSITION);
  } else if (kind == -2) {
    v = RosterRecord_GetAge(player);
  } else if (kind == -3) {
    v = RosterRecord_ReadField(player, L::kYearsInLeague);
  } else if (kind == -4) {
    v = RosterRecord_GetContractSalary(player, 0);
  } else if (kind == -5) {
    v = RosterRecord_GetOverallRating(player);
  } else if (kind == -6) {
    const TEAMDATA* team = player->team.get();
    v = team ? RosterRecord_ReadField(team, TEAMDATA_GROUP) : -1;
  }
  return low <= v && v <= high ? 1 : 0;
}

int32_t GameMode_MatchesSpecialCriterion(const PLAYERDATA* player, int32_t kind, int32_t low, int32_t high) {
  namespace L = player_search_local;
  if (!player) return 0;
  switch (kind) {
    case -14:
      return GameMode_MatchesOverallLevel(player, low);
    case -13:
      if (high < 0 || high >= L::kSkillRows) return 0;
      return RosterRecord_GetSkillLevel(player, high) >= low ? 1 : 0;
    case -12:
      return low == -1 || RosterRecord_ReadField(player, L::kField116Bits19) <= low ? 1 : 0;
    case -11: {
      const float height = player->height_cm;
      return static_cast<float>(low) <= height && height <= static_cast<float>(high) ? 1 : 0;
    }
    case -10:
      return GameMode_MatchesFlagFilter(low, player);
    case -9:
      return GameMode_MatchesStatusFilter(player, low);
    case -8:
      if (low == 4) return 1;
      return low >= 0 && low < 4 && RosterRecord_ReadField(player, L::kField52Bits15) == low ? 1 : 0;
    case -7:
      return GameMode_MatchesPositionFilter(player, low);
    default:
      return 0;
  }
}

int32_t GameMode_MatchesPositionFilter(const PLAYERDATA* player, int32_t filter) {
  namespace L = player_search_local;
  if (!player || filter < 0 || filter > 9) return 0;
  if (filter == 0) return 1;
  const int32_t position = RosterRecord_ReadField(player, PLAYERDATA_POSITION);
  return position < 5 && (L::kPositionFilters[filter] >> position) & 1u ? 1 : 0;
}

int32_t GameMode_MatchesStatusFilter(const PLAYERDATA* player, int32_t filter) {
  if (!player) return 0;
  const int32_t s = RosterRecord_ReadField(player, player_search_local::kStatus288);
  switch (filter) {
    case 0:
      return 1;
    case 1:
      return s == 0 ? 1 : 0;
    case 2:
      return s == 1 || s == 2 ? 1 : 0;
    default:
      return 0;
  }
}

int32_t GameMode_MatchesFlagFilter(int32_t filter, const PLAYERDATA* player) {
  if (!player) return 0;
  const int32_t flag = RosterRecord_ReadField(player, player_search_local::kFlag208Bit29);
  switch (filter) {
    case 0:
      return 1;
    case 1:
      return flag;
    case 2:
      return flag ? 0 : 1;
    default:
      return 0;
  }
}

int32_t GameMode_MatchesOverallLevel(const PLAYERDATA* player, int32_t level) {
  namespace L = player_search_local;
  if (!player || level < 0 || level > 12) return 0;
  return L::SearchRating(player) >= L::kLevelThresholds[level] ? 1 : 0;
}
