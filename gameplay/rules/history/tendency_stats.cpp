#include "gameplay/rules/history/tendency_stats.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/input/actor_controller.h"
#include "engine/math/random.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/behavior_queries.h"
#include "gameplay/gametype/core/director_event_ids.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/history/cluster_stats.h"
#include "gameplay/rules/history/play_recorder.h"
#include "gameplay/rules/history/slap_words_types.h"
#include "gameplay/rules/history/team_history.h"
#include "gameplay/rules/state/scoring_state.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/settings/user_setup.h"
#include "league/records/ratings/composite_ratings.h"
#include "league/records/ratings/overall_rating.h"
#include "league/records/player_data.h"

namespace tendency_stats_local {
// The once-per-game counters of the three rating classes, by side.
int32_t counted_this_game[2][3] = {};

float Draw() { return Util_RandomBitsToFloat(static_cast<uint32_t>(Util_GetGameRandomGenerator().Next())); }
bool Free(const uint8_t* a) { return a[0] == 0 && a[1] == 0; }

template <typename F>
void ForEachAction(const TEAM_HISTORY_RECORD* h, F f) {
  for (const RULES_POSSESSION_BANK& b : h->banks)
    for (const uint8_t* e : b.entries)
      for (int32_t k = 0; k < RULES_ENTRY_ACTIONS; ++k) {
        const uint8_t* a = e + RULES_ACTIONS_AT + k * RULES_ACTION_BYTES;
        if (!Free(a)) f(a);
      }
}
int32_t Parameter(const uint8_t* a) { return (a[2] >> 3) & 0xf; }
int32_t SlotCode(const uint8_t* a) { return std::min(a[3] & 0xf, RULES_PLAYER_CODES - 1); }
uint16_t Flags(const uint8_t* a) {
  uint16_t f;
  std::memcpy(&f, a + 6, 2);
  return f;
}

float BucketSum(const RULES_TEAM_TENDENCIES* t, int32_t bank, int32_t b) {
  float sum = 0.0f;
  for (const float* row : t->action_counts[bank][b])
    for (int32_t v = 0; v <= 8; v += 2) sum += row[v];
  return sum;
}

TEAM_HISTORY_RECORD* History(const GAME_ACTOR* p) { return p ? Rules_GetRecordingHistory(p->team) : nullptr; }
int32_t RatingClass(const GAME_ACTOR* p) { return Rules_GetRatingClass(RosterRecord_GetCompositeRating(Actor_GetPlayerRow(p))); }
void Halve(uint8_t* bytes, int32_t n) {
  for (int32_t k = 0; k < n; ++k) bytes[k] = static_cast<uint8_t>(bytes[k] / 2);
}
}  // namespace tendency_stats_local

namespace TSL = tendency_stats_local;

void Rules_ComputeScreenUseShares(RULES_TEAM_TENDENCIES* t, const TEAM_HISTORY_RECORD* h) {
  if (!t || !h) return;
  int32_t n[RULES_PLAYER_CODES] = {}, q[RULES_PLAYER_CODES] = {}, l[RULES_PLAYER_CODES] = {};
  TSL::ForEachAction(h, [&](const uint8_t* a) {
    if (TSL::Parameter(a) != 3) return;
    const int32_t c = TSL::SlotCode(a);
    ++n[c];
    if (TSL::Flags(a) & 16u) ++q[c];
    if (TSL::Flags(a) & 256u) ++l[c];
  });
  for (int32_t c = 0; c < RULES_PLAYER_CODES; ++c) {
    const float d = static_cast<float>(std::max(n[c], 1));
    t->quick_screen_share[c] = static_cast<float>(q[c]) / d;
    t->late_screen_share[c] = static_cast<float>(l[c]) / d;
  }
}

void Rules_NormaliseBucketShares(float v[6]) {
  float sum = 0.0f;
  for (int32_t k = 0; k < 6; ++k)
    if (v[k] > 0.0f) sum += v[k];
  if (sum <= 0.0f) sum = 1.0f;
  for (int32_t k = 0; k < 6; ++k)
    if (v[k] > 0.0f) v[k] /= sum;
}

int32_t Rules_CopyNearestBucket(RULES_TEAM_TENDENCIES* t, int32_t bank, int32_t b) {
  if (!t || bank < 0 || bank >= RULES_BANKS || b < 0 || b >= RULES_CLOCK_BUCKETS) return 0;
  for (int32_t step = 1; step < RULES_CLOCK_BUCKETS; ++step) {
    const int32_t later = b + step, earlier = b - step;
    const int32_t sl = later < RULES_CLOCK_BUCKETS ? static_cast<int32_t>(TSL::BucketSum(t, bank, later)) : 0;
    const int32_t se = earlier >= 0 ? static_cast<int32_t>(TSL::BucketSum(t, bank, earlier)) : 0;
    if (sl == 0 && se == 0) continue;
    const int32_t from = sl >= se ? later : earlier;
    std::memcpy(t->action_counts[bank][b], t->action_counts[bank][from], sizeof t->action_counts[bank][b]);
    return 1;
  }
  return 0;
}

void Rules_FillEmptyBuckets(RULES_TEAM_TENDENCIES* t) {
  if (!t) return;
  for (int32_t bank = 0; bank < RULES_BANKS; ++bank)
    for (int32_t b = 0; b < RULES_CLOCK_BUCKETS; ++b)
      if (TSL::BucketSum(t, bank, b) == 0.0f) Rules_CopyNearestBucket(t, bank, b);
}

void Rules_MergeActionCounts(RULES_TEAM_TENDENCIES* t, int32_t from, int32_t to, float weight) {
  if (!t || from < 0 || from >= RULES_BANKS || to < 0 || to >= RULES_BANKS) return;
  for (int32_t b = 0; b < RULES_CLOCK_BUCKETS; ++b) {
    for (int32_t c = 0; c < RULES_PLAYER_CODES; ++c)
      for (int32_t v = 0; v <= 10; v += 2) t->action_counts[to][b][c][v] += weight * t->action_counts[from][b][c][v];
    t->bucket_totals[to][b] += weight * t->bucket_totals[from][b];
  }
}

void Rules_NormaliseActionCounts(const TEAM_HISTORY_RECORD* h, RULES_TEAM_TENDENCIES* t) {
  if (!t || !h) return;
  int32_t entries[RULES_BANKS][3] = {};
  for (int32_t bank = 0; bank < RULES_BANKS; ++bank) Rules_CountActionsByBucket(t, h, bank, entries[bank]);
  Rules_MergeActionCounts(t, 0, 1, 1.0f);
  Rules_MergeActionCounts(t, 2, 1, 1.0f);
  for (int32_t b = 0; b < RULES_CLOCK_BUCKETS; ++b) {
    const int32_t n = entries[0][b] + entries[1][b] + entries[2][b];
    const float d = static_cast<float>(n ? n : 1);
    for (float* row : t->action_counts[1][b])
      for (int32_t v = 0; v < RULES_ACTION_VALUES; ++v) row[v] /= d;
  }
}

namespace tendency_stats_local {
constexpr uint8_t kNoLaneValue = 255;
uint8_t LaneByte(const uint8_t* entry, int32_t word, int32_t lane) { return entry[4 * word + lane]; }
bool HasAction(const uint8_t* entry) {
  for (int32_t k = 0; k < RULES_ENTRY_ACTIONS; ++k)
    if (entry[RULES_ACTIONS_AT + k * RULES_ACTION_BYTES] & 0x3f) return true;
  return false;
}
}  // namespace tendency_stats_local

void Rules_AverageActionLanes(RULES_TEAM_TENDENCIES* t, const TEAM_HISTORY_RECORD* h) {
  if (!t || !h) return;
  float sums[3] = {};
  int32_t values[3] = {}, words = 0;
  for (const RULES_POSSESSION_BANK& bank : h->banks)
    for (const uint8_t* e : bank.entries) {
      if (!TSL::HasAction(e)) continue;
      words += 3;
      for (int32_t w = 1; w <= 3; ++w)
        for (int32_t lane = 0; lane < 3; ++lane) {
          const uint8_t v = TSL::LaneByte(e, w, lane);
          if (v == TSL::kNoLaneValue) continue;
          sums[lane] += static_cast<float>(v);
          ++values[lane];
        }
    }
  for (int32_t lane = 0; lane < 3; ++lane) {
    t->lane_means[lane] = values[lane] ? sums[lane] / static_cast<float>(values[lane]) : 0.0f;
    t->lane_shares[lane] = words ? static_cast<float>(values[lane]) / static_cast<float>(words) : 0.0f;
  }
}

float Rules_AverageActionValues(const TEAM_HISTORY_RECORD* h) {
  if (!h) return 0.0f;
  float sum = 0.0f;
  int32_t flagged = 0;
  for (const RULES_POSSESSION_BANK& bank : h->banks)
    for (const uint8_t* e : bank.entries) {
      if (!(e[0] & 7u)) continue;
      ++flagged;
      for (int32_t w = 1; w <= 3; ++w)
        for (int32_t lane = 0; lane < 3; ++lane) {
          const uint8_t v = TSL::LaneByte(e, w, lane);
          if (v != TSL::kNoLaneValue) sum += static_cast<float>(v);
        }
    }
  return flagged ? sum / static_cast<float>(flagged) : 0.0f;
}

void Rules_AverageBucketNibble(RULES_TEAM_TENDENCIES* t, const uint8_t* items, int32_t count) {
  if (!t) return;
  float sums[RULES_CLOCK_BUCKETS] = {};
  int32_t n[RULES_CLOCK_BUCKETS] = {};
  for (int32_t k = 0; items && k < count; ++k) {
    const uint8_t* item = items + 12 * k;
    if (!item[0] && !item[1]) continue;
    uint32_t w;
    std::memcpy(&w, item + 4, 4);
    const int32_t b = static_cast<int32_t>((w >> 12) & 3u);
    if (b >= RULES_CLOCK_BUCKETS) continue;
    sums[b] += static_cast<float>((w >> 8) & 0xfu);
    ++n[b];
  }
  for (int32_t b = 0; b < RULES_CLOCK_BUCKETS; ++b) t->bucket_nibbles[b] = n[b] ? sums[b] / static_cast<float>(n[b]) : 0.0f;
}

void Rules_ComputeSlotShares(RULES_SLOT_SHARE out[3][5], const TEAM_HISTORY_RECORD* h) {
  if (!out) return;
  for (int32_t f = 0; f < 3; ++f) {
    int32_t counts[5] = {}, flagged = 0;
    if (h)
      for (const RULES_POSSESSION_BANK& b : h->banks)
        for (const uint8_t* e : b.entries) {
          if (!(e[0] & (1u << f))) continue;
          ++flagged;
          if (e[16 + f] <= 4) ++counts[e[16 + f]];
        }
    for (int32_t slot = 0; slot < 5; ++slot)
      out[f][slot] = {flagged ? static_cast<float>(counts[slot]) / static_cast<float>(flagged) : 0.0f, slot};
    std::stable_sort(out[f], out[f] + 5, [](const RULES_SLOT_SHARE& a, const RULES_SLOT_SHARE& b) { return a.share > b.share; });
  }
}

int32_t Rules_PickWeightedEntry(int32_t count, const float* p, int32_t stride) {
  if (count <= 0 || !p) return -1;
  float r = TSL::Draw();
  for (int32_t k = 0; k < count; ++k) {
    const float w = p[k * stride];
    if (r < w) return k;
    r -= w;
  }
  return -1;
}

void Rules_ComputeSpotShares(RULES_TEAM_TENDENCIES* t, const TEAM_HISTORY_RECORD* h) {
  if (!t || !h) return;
  float totals[RULES_PLAYER_CODES][RULES_SPOT_FAMILIES] = {};
  float group_totals[RULES_PLAYER_CODES][3] = {};
  std::memset(t->spot_shares, 0, sizeof t->spot_shares);
  for (const uint8_t* s : h->shot_spots) {
    uint16_t w;
    std::memcpy(&w, s + 4, 2);
    if ((w >> 10) == 0) continue;
    const int32_t c = std::min(s[6] & 0xf, RULES_PLAYER_CODES - 1);
    const int32_t code = std::min(s[7] & 0x1f, RULES_SPOT_CODES - 1);
    const int32_t family = std::min(s[7] >> 5, RULES_SPOT_FAMILIES - 1);
    t->spot_shares[c][family][code] += 1.0f;
    totals[c][family] += 1.0f;
    if (code >= 9 && code <= 12) group_totals[c][0] += 1.0f;
    else if (code >= 13 && code <= 17) group_totals[c][1] += 1.0f;
    else if (code >= 18) group_totals[c][2] += 1.0f;
  }
  for (int32_t c = 0; c < RULES_PLAYER_CODES; ++c) {
    for (int32_t f = 0; f < RULES_SPOT_FAMILIES; ++f)
      for (float& v : t->spot_shares[c][f]) v /= std::max(totals[c][f], 1.0f);
    t->mid_share[c] = group_totals[c][1] / std::max(1.0f, group_totals[c][0] + group_totals[c][1]);
  }
}

int32_t Rules_PickSpotCode(const GAME_ACTOR* actor, int32_t family) {
  if (!actor || family < 0 || family >= RULES_SPOT_FAMILIES) return 0;
  const float* shares = Rules_GetTeamTendencies(actor->team)->spot_shares[Rules_GetPlayerCode(actor)][family];
  for (int32_t code = 0; code < RULES_SPOT_CODES; ++code)
    if (shares[code] > TSL::Draw()) return code;
  return 0;
}

void Rules_ComputeMeanAndSpread(int32_t counts[7], const float sums[7], const float squares[7], RULES_CLUSTER_STATS* out) {
  if (!counts || !sums || !squares || !out) return;
  for (int32_t i = 0; i < 7; ++i) {
    counts[i] = std::max(counts[i], 1);
    float n = static_cast<float>(counts[i]);
    out->means[i] = static_cast<uint16_t>(sums[i] / n * 100.0f);
    counts[i] = std::max(counts[i], 2);
    n = static_cast<float>(counts[i]);
    const float variance = (squares[i] - sums[i] * sums[i] / n) / (n - 1.0f);
    out->spreads[i] = static_cast<uint16_t>(std::sqrt(std::max(variance, 0.0f)) * 100.0f);
  }
}

void Rules_CountRatingClassEvent(const GAME_ACTOR* player, int32_t position, int32_t event) {
  TEAM_HISTORY_RECORD* h = TSL::History(player);
  if (!h) return;
  const int32_t rc = TSL::RatingClass(player);
  uint8_t* g = h->event_groups[rc];
  if (event >= 0) ++g[8];
  if (position >= 0 && position < 8) ++g[position];
  int32_t& once = TSL::counted_this_game[player->team == Player_GetTeamGameRecord(0) ? 0 : 1][rc];
  if (!once) {
    once = 1;
    ++g[9];
  }
  if (g[8] >= 254 || (position >= 0 && position < 8 && g[position] >= 254)) TSL::Halve(g, 10);
}

int32_t Rules_CountRatingClassKind(const GAME_ACTOR* player, int32_t kind) {
  TEAM_HISTORY_RECORD* h = TSL::History(player);
  if (!h || (kind != 1 && kind != 4)) return 0;
  uint8_t* g = h->kind_groups[TSL::RatingClass(player)];
  if (++g[kind] == 255) TSL::Halve(g, 8);
  if (kind == 1 && ++g[8] == 255) TSL::Halve(g + 8, 4);
  return 1;
}

void Rules_CountByteCounter(int32_t position, uint8_t group[6]) {
  if (!group || position < 0 || position >= 6) return;
  const bool halve = group[position] == 254;
  ++group[position];
  if (halve) TSL::Halve(group, 6);
}

void Rules_ResetGameCounterFlags() { std::memset(TSL::counted_this_game, 0, sizeof TSL::counted_this_game); }

int32_t Rules_GetRatingMoveMask(int32_t rating) {
  const bool low = GameType_TestRuleBit(2, 18) != 0;
  if (rating >= (low ? 70 : 85)) return 14;
  if (rating >= (low ? 50 : 65)) return 6;
  if (rating >= (low ? 30 : 40)) return 2;
  return 1;
}

int32_t Rules_IsChance(float p) { return TSL::Draw() >= p ? 1 : 0; }

void Rules_StoreContestCode(uint32_t* word, uint32_t code) {
  constexpr uint32_t kBoth = 0x3000u;
  if (!word) return;
  if ((code & kBoth) == kBoth) code &= ~kBoth;
  *word = (*word & ~0xffffu) | (code & 0xffffu);
}

void Rules_SetRandomHold(uint32_t* flags, float* hold_until, int32_t on) {
  if (!flags || !hold_until) return;
  if (on) {
    *flags &= ~RULES_RANDOM_HOLD_BIT;
    *hold_until = GameTimer_GetRootSeconds() + 4.5f * TSL::Draw();
  } else {
    *flags |= RULES_RANDOM_HOLD_BIT;
    *hold_until += 1.0f;
  }
}

int32_t Rules_GetMaskedStat(const int16_t row[RULES_COMPARISON_VALUES], uint32_t mask) {
  if (!row) return 0;
  for (int32_t k = 0; k < 10; ++k)
    if (mask & (1u << k)) return row[20 + k];
  return 0;
}

namespace tendency_stats_local {
int32_t BoxStat(int32_t category, uint32_t mask, const int16_t* s) {
  switch (category) {
    case 0:
      return s[0] + 2 * s[1] + 3 * s[2] + s[3] + s[4] + s[5] + s[7] + s[8] - s[9] + s[10] - s[11] + s[12] - s[13];
    case 1: return s[0] + 2 * s[1] + 3 * s[2];
    case 2: return s[3];
    case 3: return s[4];
    case 4: return s[3] + s[4];
    case 5: case 6: case 7: case 8: return s[category];
    case 9: return s[14];
    case 10: return s[15];
    case 11: return s[9];
    case 12: return s[10];
    case 13: return Rules_GetMaskedStat(s, mask);
    case 14: return s[19];
    case 15: return s[18];
    case 16: return s[16];
    case 17: return s[17];
    case 18: return s[30];
    case 19: return s[13];
    case 20: return s[33];
    case 21: return s[34];
    case 22: return s[31];
    case 23: return s[32];
    case 24: return s[35];
    default: return 0;
  }
}
int32_t Sign(int32_t d) { return d < 0 ? -1 : (d > 0 ? 1 : 0); }
int32_t Overall(const PLAYERDATA* p) { return p ? RosterRecord_GetOverallRating(p) : 0; }
int32_t OverallWithBonus(const PLAYERDATA* p) {
  if (!p) return 0;
  return Overall(p) + (RosterRecord_ReadField(p, PLAYERDATA_POSITION) ? -100 : 100);
}
bool IsBigPosition(const PLAYERDATA* p) {
  const int32_t code = p ? RosterRecord_ReadField(p, PLAYERDATA_POSITION) : 0;
  return code == 3 || code == 4;
}
}  // namespace tendency_stats_local

void Rules_GetPlayerBoxStat(int32_t category, uint32_t mask, int32_t slot, const RULES_COMPARISON_TABLE* tables[2],
                            int32_t* out_a, int32_t* out_b) {
  int32_t v[2] = {0, 0};
  if (tables && slot >= 0 && slot < RULES_COMPARISON_PLAYERS)
    for (int32_t t = 0; t < 2; ++t)
      if (tables[t]) v[t] = TSL::BoxStat(category, mask, (*tables[t])[slot]);
  if (out_a) *out_a = v[0];
  if (out_b) *out_b = v[1];
}

int32_t Rules_CompareByOverall(const PLAYERDATA* a, const PLAYERDATA* b) {
  return TSL::Sign(TSL::Overall(a) - TSL::Overall(b));
}
int32_t Rules_CompareByOverallBonus(const PLAYERDATA* a, const PLAYERDATA* b) {
  return TSL::Sign(TSL::OverallWithBonus(a) - TSL::OverallWithBonus(b));
}
int32_t Rules_CompareByKey(const float* a, const float* b) { return a && b && *a > *b ? 1 : 0; }
int32_t Rules_CompareByPosition(const PLAYERDATA* a, const PLAYERDATA* b) {
  const bool big_a = TSL::IsBigPosition(a), big_b = TSL::IsBigPosition(b);
  if (big_a != big_b) return big_a ? 1 : -1;
  return big_a ? TSL::Sign(TSL::Overall(a) - TSL::Overall(b)) : 0;
}

int32_t Rules_GetSideOfCourt(const GAME_ACTOR* actor) {
  const float x = Actor_GetPositionOrOrigin(actor)[0];
  return x > 254.0f ? 1 : (x < -254.0f ? -1 : 0);
}

// The category-6 pair-move state, whose third word names its partner, is
// not built, so no state of that category names anyone here.
GAME_ACTOR* Rules_GetStateTarget(const GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state) return nullptr;
  switch (Anim_GetStateCategory(actor)) {
    case 0x1c: return Anim_StateParams<BALL_SLAP_WORDS>(actor->anim_state)->target;
    case 2:
    case 3:
    case 5: return Behavior_GetAiTarget(actor);
    default: return nullptr;
  }
}

int32_t Rules_IsWithinTwelveToTwentyFeet(const GAME_ACTOR* actor) {
  static constexpr float kBasket[4] = {0.0f, 0.0f, 1274.445f, 1.0f};
  const float feet = Player_GetDistanceToPoint(actor, kBasket) * 0.0328084f;
  return feet >= 12.0f && feet <= 20.0f ? 1 : 0;
}

int32_t Rules_GetUniqueSideUser(int32_t side) {
  int32_t found = -1;
  for (int32_t u = 0; u < GAMEMODE_USER_SETUPS; ++u) {
    const USER_SETUP* s = GameMode_GetUserSetup(u);
    if (!s || s->side != side) continue;
    if (found >= 0) return -1;
    found = u;
  }
  return found;
}

int32_t Rules_GetShotTypeTally(const DIRECTOR_EVENT* event) {
  const RULES_SCORING_SERVICES& sv = *Rules_GetScoringServices();
  if (!event || !sv.Replay_GetShotTypeOfEvent) return RULES_SHOT_TALLY_NONE;
  const DIRECTOR_EVENT* t = sv.Replay_FindEventAfter ? sv.Replay_FindEventAfter(event, DIRECTOR_EVENT_AUDIO_SHOT_TYPE)
                                                     : nullptr;
  if (!t && sv.Replay_FindOlderEventInPossession)
    t = sv.Replay_FindOlderEventInPossession(event, DIRECTOR_EVENT_AUDIO_SHOT_TYPE);
  const int32_t type = t ? sv.Replay_GetShotTypeOfEvent(t) : -1;
  return type >= 25 && type <= 33 ? type - 4 : RULES_SHOT_TALLY_NONE;
}

// ------------------------------------------------- candidate spot lists

namespace tendency_stats_local {
uint32_t Word(const uint8_t* p) {
  uint32_t w;
  std::memcpy(&w, p, 4);
  return w;
}
bool Put(uint8_t (*out)[3], int32_t& n, int32_t maximum, uint8_t x, uint8_t depth, uint8_t extra) {
  if (n >= maximum) return false;
  out[n][0] = x, out[n][1] = depth, out[n][2] = extra;
  ++n;
  return true;
}
int32_t RingSpots(const uint8_t (*ring)[8], int32_t slot_code, uint8_t (*out)[3], int32_t maximum) {
  int32_t n = 0;
  for (int32_t k = 0; k < RULES_RING_ENTRIES; ++k) {
    const uint32_t w = Word(ring[k] + 4);
    const int32_t code = static_cast<int32_t>(static_cast<int8_t>(static_cast<uint8_t>(w << 4)) >> 4);
    if (((w >> 14) & 0x3fu) == 0 || code != slot_code) continue;
    if (!Put(out, n, maximum, ring[k][0], ring[k][1], 0)) break;
  }
  return n;
}
}  // namespace tendency_stats_local

int32_t Rules_ListRememberedSpots(const TEAM_HISTORY_RECORD* h, int32_t, uint8_t (*out)[3], int32_t maximum) {
  int32_t n = 0;
  if (!h || !out) return 0;
  for (const uint8_t* s : h->shot_spots) {
    uint16_t w;
    std::memcpy(&w, s + 4, 2);
    if ((w >> 10) == 0 || s[6] >= 32) continue;
    if (!TSL::Put(out, n, maximum, s[0], s[1], s[7])) break;
  }
  return n;
}

int32_t Rules_ListPassRingSpots(const TEAM_HISTORY_RECORD* h, int32_t slot_code, uint8_t (*out)[3], int32_t maximum) {
  return h && out ? TSL::RingSpots(h->pass_ring, slot_code, out, maximum) : 0;
}

int32_t Rules_ListScreenRingSpots(const TEAM_HISTORY_RECORD* h, int32_t slot_code, uint8_t (*out)[3], int32_t maximum) {
  return h && out ? TSL::RingSpots(h->screen_ring, slot_code, out, maximum) : 0;
}

int32_t Rules_ListBankActionSpots(const TEAM_HISTORY_RECORD* h, int32_t slot_code, uint8_t (*out)[3], int32_t maximum) {
  int32_t n = 0;
  if (!h || !out) return 0;
  TSL::ForEachAction(h, [&](const uint8_t* a) {
    if (TSL::Parameter(a) == 4 && (a[3] & 0xf) == slot_code) TSL::Put(out, n, maximum, a[8], a[9], 0);
  });
  return n;
}

int32_t Rules_ListTallySpots(const TEAM_HISTORY_RECORD* h, int32_t, uint8_t (*out)[3], int32_t maximum) {
  int32_t n = 0;
  if (!h || !out) return 0;
  for (const uint8_t* t : h->tally_ring) {
    const uint32_t w = TSL::Word(t + 4);
    if ((t[0] || t[1]) && !TSL::Put(out, n, maximum, t[0], t[1], 0)) break;
    if ((w & (1u << 16)) && ((w >> 19) & 0x7fu) && (t[2] || t[3]) && !TSL::Put(out, n, maximum, t[2], t[3], 0)) break;
  }
  return n;
}

int32_t Rules_ListFixedTeamSpots(RULES_TEAM_SPOT* out, int32_t maximum) {
  static constexpr int8_t kSpots[5][2] = {{0, 15}, {16, 21}, {-16, 21}, {22, 37}, {-22, 37}};
  if (!out) return 0;
  const int32_t n = std::clamp(maximum, 0, 5);
  for (int32_t k = 0; k < n; ++k) {
    out[k].spot[0] = kSpots[k][0];
    out[k].spot[1] = kSpots[k][1];
    out[k].index = static_cast<uint8_t>(k);
  }
  return n;
}

int32_t Rules_CopySlotPassTable(int32_t bucket, const TEAM_GAME_RECORD* team, const RULES_TEAM_TENDENCIES* t,
                                int32_t bank, RULES_SLOT_PASS_ROW* out, int32_t maximum) {
  if (!team || !t || !out || bucket < 0 || bucket >= RULES_CLOCK_BUCKETS || bank < 0 || bank >= RULES_BANKS) return 0;
  int32_t n = 0;
  for (GAME_ACTOR* p = team->first_player; p && n < maximum; p = Actor_GetNextTeammate(p), ++n) {
    const float* row = t->action_counts[bank][bucket][Rules_GetPlayerCode(p)];
    RULES_SLOT_PASS_ROW& r = out[n];
    r.player = p;
    for (int32_t k = 0; k < 5; ++k) r.pairs[k] = {row[2 * k], static_cast<int32_t>(row[2 * k + 1])};
    r.last = row[10];
  }
  return n;
}


// ------------------------------------------------- small records and tests

namespace tendency_stats_local {
RULES_FIRST_TOUCH_TRACKER first_touch{};
RULES_FLAGGED_MARK flagged_marks[2]{};
}  // namespace tendency_stats_local

RULES_FIRST_TOUCH_TRACKER* Rules_GetFirstTouchTracker() { return &TSL::first_touch; }

void Rules_CountFirstTouchKind(GAME_ACTOR* actor) {
  RULES_FIRST_TOUCH_TRACKER& t = TSL::first_touch;
  if (!actor || actor != t.head || t.counted || !(t.action_word & RULES_FIRST_TOUCH_ACTIONS)) return;
  TEAM_HISTORY_RECORD* hist = Rules_GetRecordingHistory(actor->team);
  if (!hist) return;
  if (!t.kind) {
    const float now = GameTimer_GetRootSeconds();
    if (now - t.stamps[0] < 2.0f) t.kind = 2;
    if (now - t.stamps[1] < 2.0f) t.kind = 5;
    if (!t.kind) return;
  }
  t.counted = 1;
  Rules_CountByteCounter(t.kind, hist->first_touch_counters);
}

int32_t Rules_CountPossessionCheck(RULES_POSSESSION_CHECK* possession, RULES_TEAM_CHECK* team) {
  if (team) team->pending_word = 0;
  if (!possession) return 0;
  possession->check_word = 0;
  return ++possession->count > possession->limit ? 1 : 0;
}

ACTOR_CONTROLLER* Rules_ClearMarkerFlag(GAME_ACTOR* actor) {
  if (!actor || !actor->controller) return nullptr;
  actor->controller->assist_flags &= ~RULES_MARKER_FLAG;
  return actor->controller;
}

const RULES_FLAGGED_MARK* Rules_GetFlaggedMark(int32_t side) {
  return side == 0 || side == 1 ? &TSL::flagged_marks[side] : nullptr;
}

void Rules_TrackFlaggedPlayers(const TEAM_GAME_RECORD* team) {
  if (!team || team->side_index < 0 || team->side_index > 1) return;
  int32_t marked = 0;
  for (GAME_ACTOR* p = team->first_player; p && !marked; p = Actor_GetNextTeammate(p))
    if (p->controller && (p->controller->assist_flags & RULES_MARKER_FLAG)) marked = 1;
  RULES_FLAGGED_MARK& m = TSL::flagged_marks[team->side_index];
  const float now = GameTimer_GetRootSeconds();
  if (marked && !m.marked) m.start_time = now;
  if (marked) m.confirm_time = now;
  m.marked = marked;
}

void Rules_ClearTeamHoldBits(const TEAM_GAME_RECORD* team) {
  if (!team) return;
  for (GAME_ACTOR* first : {team->first_player, team->first_bench})
    for (GAME_ACTOR* p = first; p; p = Actor_GetNextTeammate(p)) p->flags &= ~RULES_TEAM_HOLD_BIT;
}

void Rules_StepHoldTimer(int32_t value, RULES_HOLD_TIMER* record) {
  if (!record) return;
  if (record->restart_word) {
    record->counters[0] = record->counters[1] = 0;
    record->timer = 0.0f;
    record->state = value;
    return;
  }
  if (GameMode_IsLocalVariant2()) return;
  const GAME_BALL* ball = Ball_GetCurrentBall();
  if (!ball || !ball->holder || ball->holder->kind != ACTOR_KIND_PLAYER) return;
  record->timer += GameTimer_GetLastStep();
  if (record->timer >= RULES_HOLD_TIMER_LIMIT) {
    record->state = RULES_HOLD_TIMER_DONE;
    record->counters[0] = record->counters[1] = 0;
  }
}

void Rules_ClearComparisonTable(const TEAM_GAME_RECORD* source, RULES_COMPARISON_BLOCK* table) {
  if (!table) return;
  table->count = 0;
  if (!source) return;
  for (GAME_ACTOR* first : {source->first_player, source->first_bench})
    for (GAME_ACTOR* p = first; p && table->count < RULES_COMPARISON_PLAYERS; p = Actor_GetNextTeammate(p)) {
      const PLAYERDATA* row = Actor_GetPlayerRow(p);
      if (!row) continue;
      const int32_t i = table->count++;
      table->player_ids[i] = row->unique_id;
      std::memset(table->tables[0][i], 0, sizeof table->tables[0][i]);
      std::memset(table->tables[1][i], 0, sizeof table->tables[1][i]);
      std::memset(table->further[i], 0, sizeof table->further[i]);
    }
}

void Rules_ClearSmallRuleRecords() {
  TSL::first_touch = RULES_FIRST_TOUCH_TRACKER{};
  TSL::flagged_marks[0] = TSL::flagged_marks[1] = RULES_FLAGGED_MARK{};
}
