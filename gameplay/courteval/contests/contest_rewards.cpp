#include "gameplay/courteval/contests/contest_rewards.h"

#include <vector>

#include "engine/math/random.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/match_teams.h"
#include "gameplay/players/order/team_game_record.h"
#include "league/game_mode/state/league_header.h"
#include "league/records/player_data.h"
#include "league/records/ratings/rating_scheme.h"

namespace contest_rewards_local {

constexpr int32_t kCareerMode = 3;
constexpr uint32_t kRecordBits = 0x700u;  // bits 8..10
constexpr float kPickScale = 0.99998987f;
constexpr float kPickFloor = 0.00001f;
constexpr int32_t kLevelValues[4] = {0, 200, 400, 400};

COURTEVAL_REWARD_TABLES tables{};
COURTEVAL_REWARD_SERVICES services{};

float RandomFloat() { return Util_RandomBitsToFloat(static_cast<uint32_t>(Util_GetGameRandomGenerator().Next())); }
uint32_t Random() { return static_cast<uint32_t>(Util_GetGameRandomGenerator().Next()); }

int32_t IsUnlocked(int32_t table, int32_t item, const PLAYERDATA* player, int32_t rating) {
  if (!player || item < 0 || item >= tables.unlock_counts[table] || !tables.unlocks[table]) return 0;
  const COURTEVAL_UNLOCK_ITEM& u = tables.unlocks[table][item];
  if (GameMode_GetLeagueMode() == kCareerMode && u.living_flag)
    return services.GameMode_GetLivingItemState ? services.GameMode_GetLivingItemState(table, item) : 0;
  if (static_cast<float>(RosterRecord_GetRating(player, rating)) < u.threshold) return 0;
  const uint32_t word = services.GameMode_GetPlayerRecordWord ? services.GameMode_GetPlayerRecordWord(player) : 0u;
  return (u.mask & (word & kRecordBits)) ? 1 : 0;
}

int32_t Count(int32_t table, const PLAYERDATA* player, int32_t rating) {
  int32_t n = 0;
  for (int32_t i = 0; i < tables.unlock_counts[table]; ++i) n += IsUnlocked(table, i, player, rating);
  return n;
}

float Share(int32_t mine, int32_t total, int32_t parts) {
  return total > 0 ? static_cast<float>(mine) / static_cast<float>(total) : 1.0f / static_cast<float>(parts);
}

// Fills up to three groups of the home side's players with the first row
// of each kind in turn.
int32_t Fill(COURTEVAL_GROUP_RECORD* record, const int32_t* kinds, int32_t kind_count) {
  if (!record) return 0;
  *record = COURTEVAL_GROUP_RECORD{};
  PLAYERDATA* next = Player_GetHomeFirstPlayer();
  for (int32_t k = 0; k < kind_count && record->count < COURTEVAL_GROUPS; ++k) {
    for (int32_t r = 0; r < tables.group_count && tables.groups; ++r) {
      const COURTEVAL_GROUP_ROW& row = tables.groups[r];
      if (row.kind != kinds[k]) continue;
      COURTEVAL_GROUP& g = record->groups[record->count];
      for (int32_t i = 0; i < row.player_count && i < COURTEVAL_GROUP_PLAYERS && next; ++i) {
        g.players[g.player_count++] = next;
        next = Player_GetHomeNextPlayer(next);
      }
      if (g.player_count == 0) return record->count;
      g.row = r;
      g.kind = row.kind;
      ++record->count;
      break;
    }
  }
  return record->count;
}

}  // namespace contest_rewards_local

namespace crl = contest_rewards_local;

void CourtEval_SetRewardTables(const COURTEVAL_REWARD_TABLES* tables) {
  crl::tables = tables ? *tables : COURTEVAL_REWARD_TABLES{};
}
void CourtEval_SetRewardServices(const COURTEVAL_REWARD_SERVICES* services) {
  crl::services = services ? *services : COURTEVAL_REWARD_SERVICES{};
}
const COURTEVAL_REWARD_SERVICES* CourtEval_GetRewardServices() { return &crl::services; }

int32_t CourtEval_IsUnlockedA(int32_t item, const PLAYERDATA* player) {
  return crl::IsUnlocked(0, item, player, COURTEVAL_UNLOCK_RATING_A);
}
int32_t CourtEval_IsUnlockedB(int32_t item, const PLAYERDATA* player) {
  return crl::IsUnlocked(1, item, player, COURTEVAL_UNLOCK_RATING_B);
}
int32_t CourtEval_CountUnlockedA(const PLAYERDATA* player) { return crl::Count(0, player, COURTEVAL_UNLOCK_RATING_A); }
int32_t CourtEval_CountUnlockedB(const PLAYERDATA* player) { return crl::Count(1, player, COURTEVAL_UNLOCK_RATING_B); }

int32_t CourtEval_PickRewardItem(int32_t* out, const COURTEVAL_AWARD_RECORD* award, const PLAYERDATA* player) {
  if (!out || !award || !crl::tables.awards) return 0;
  std::vector<int32_t> open[COURTEVAL_AWARD_CATEGORIES];
  for (int32_t i = 0; i < crl::tables.award_count; ++i) {
    const COURTEVAL_AWARD_ITEM& a = crl::tables.awards[i];
    if (a.category < 0 || a.category >= COURTEVAL_AWARD_CATEGORIES) continue;
    const int32_t held = crl::services.GameMode_GetAwardItemCount ? crl::services.GameMode_GetAwardItemCount(player, i) : 0;
    if (held < a.limit) open[a.category].push_back(i);
  }
  int32_t n = 0;
  for (const std::vector<int32_t>& o : open) n += o.empty() ? 0 : 1;
  if (n == 0) return 0;
  const float fn = static_cast<float>(n);
  auto present = [&](int32_t c) { return !open[c].empty(); };
  float w[COURTEVAL_AWARD_CATEGORIES];
  for (int32_t c = 0; c < COURTEVAL_AWARD_CATEGORIES; ++c) w[c] = present(c) ? 1.0f / fn : 0.0f;
  // Categories 1 and 2: the record's flag gives one of them a double share.
  w[1] = award->flag && present(1) ? 2.0f / fn : 0.0f;
  w[2] = !award->flag && present(2) ? 2.0f / fn : 0.0f;
  const int32_t pair_first[2] = {3, 8};
  for (int32_t p = 0; p < 2; ++p) {
    const int32_t total = award->pairs[p][0] + award->pairs[p][1];
    for (int32_t k = 0; k < 2; ++k) {
      const int32_t c = pair_first[p] + k;
      w[c] = present(c) ? crl::Share(award->pairs[p][k], total, 2) * 2.0f / fn : 0.0f;
    }
  }
  const int32_t total = award->counters[0] + award->counters[1] + award->counters[2];
  for (int32_t k = 0; k < 3; ++k) {
    const int32_t c = 5 + k;
    int32_t others = 0;
    for (int32_t j = 0; j < 3; ++j) others += j != k && present(5 + j) ? 1 : 0;
    w[c] = present(c) ? crl::Share(award->counters[k], total, 3) * static_cast<float>(others + 1) / fn : 0.0f;
  }
  float r = crl::RandomFloat() * crl::kPickScale + crl::kPickFloor;
  int32_t pick = COURTEVAL_AWARD_CATEGORIES - 1;
  for (int32_t c = 0; c < COURTEVAL_AWARD_CATEGORIES; ++c) {
    r -= w[c];
    if (r <= 0.0f) {
      pick = c;
      break;
    }
  }
  // An empty category falls back to the nearest present one below, else
  // above.
  int32_t c = pick;
  while (c >= 0 && !present(c)) --c;
  if (c < 0)
    for (c = pick; c < COURTEVAL_AWARD_CATEGORIES && !present(c); ++c) {
    }
  const std::vector<int32_t>& items = open[c];
  *out = items[crl::Random() % static_cast<uint32_t>(items.size())];
  return 1;
}

void CourtEval_GrantReward() {
  const int32_t level = crl::services.GameType_GetAwardLevel ? crl::services.GameType_GetAwardLevel() : 0;
  if (level <= 0 || level > 3) return;
  COURTEVAL_AWARD_RECORD* award = crl::services.GameMode_GetAwardRecord ? crl::services.GameMode_GetAwardRecord() : nullptr;
  if (award)
    for (int32_t& w : award->cleared) w = 0;
  if (crl::services.GameMode_StoreAward) crl::services.GameMode_StoreAward(level, crl::kLevelValues[level]);
  if (level != 3 || !award) return;
  const PLAYERDATA* player = crl::services.GameMode_GetCareerPlayer ? crl::services.GameMode_GetCareerPlayer() : nullptr;
  int32_t item = -1;
  if (CourtEval_PickRewardItem(&item, award, player) && crl::services.GameMode_GrantItem)
    crl::services.GameMode_GrantItem(player, item);
}

int32_t CourtEval_BuildGroups(COURTEVAL_GROUP_RECORD* record) {
  static constexpr int32_t kinds[] = {5, 6};
  return crl::Fill(record, kinds, 2);
}

int32_t CourtEval_BuildGroupsBySize(COURTEVAL_GROUP_RECORD* record) {
  const int32_t a_side = static_cast<int32_t>(GameType_GetRuleWord(4));
  const int32_t kind = a_side <= 1 ? 0 : a_side == 2 ? 1 : 2;
  return crl::Fill(record, &kind, 1);
}

const COURTEVAL_GROUP_ROW* CourtEval_GetGroupRow(int32_t index) {
  return crl::tables.groups && index >= 0 && index < crl::tables.group_count ? &crl::tables.groups[index] : nullptr;
}

int32_t CourtEval_PickMatchingRow(const TEAM_GAME_RECORD* team) {
  if (!team || !crl::tables.groups) return -1;
  const PLAYERDATA* players[COURTEVAL_GROUP_PLAYERS] = {};
  int32_t n = 0;
  for (const GAME_ACTOR* a = team->first_player; a && n < COURTEVAL_GROUP_PLAYERS; a = Actor_GetNextTeammate(a))
    if (const PLAYERDATA* p = Actor_GetPlayerRow(a)) players[n++] = p;
  for (int32_t i = 1; i < n && crl::services.GameType_ComparePlayers; ++i)
    for (int32_t j = i; j > 0 && crl::services.GameType_ComparePlayers(players[j], players[j - 1]) < 0; --j) {
      const PLAYERDATA* t = players[j];
      players[j] = players[j - 1];
      players[j - 1] = t;
    }
  std::vector<int32_t> matches;
  int32_t by_count = -1;
  for (int32_t r = 0; r < crl::tables.group_count; ++r) {
    const COURTEVAL_GROUP_ROW& row = crl::tables.groups[r];
    if (row.player_count != n) continue;
    if (by_count < 0) by_count = r;
    bool same = true;
    for (int32_t i = 0; i < n && same; ++i) same = row.players[i] == players[i]->unique_id;
    if (same) matches.push_back(r);
  }
  if (matches.empty()) return by_count;
  return matches[crl::Random() % static_cast<uint32_t>(matches.size())];
}
