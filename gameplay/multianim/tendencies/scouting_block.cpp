#include "gameplay/multianim/tendencies/scouting_block.h"

#include <cmath>
#include <cstring>

#include "engine/math/random.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/actor_anim_queries.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/multianim/core/multianim_seams.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/history/move_choice.h"
#include "league/records/ratings/overall_rating.h"

namespace scouting_block_local {

SCOUTING_BLOCK blocks[2] = {};

struct BIN_PAIR {
  int32_t bin;
  int32_t count;
};

// Stable bubble passes, the largest count first.
void SortPairs(BIN_PAIR* pairs, int32_t n) {
  for (int32_t pass = 0; pass < n; ++pass)
    for (int32_t i = 0; i + 1 < n; ++i)
      if (pairs[i + 1].count > pairs[i].count) {
        const BIN_PAIR t = pairs[i];
        pairs[i] = pairs[i + 1];
        pairs[i + 1] = t;
      }
}

// One draw over the first `walk` sorted pairs; with positive_only a pair
// of share 0 is never taken. -1: none.
int32_t Pick(BIN_PAIR* pairs, int32_t n, int32_t walk, bool positive_only) {
  int32_t total = 0;
  for (int32_t i = 0; i < n; ++i) total += pairs[i].count;
  SortPairs(pairs, n);
  float r = Util_RandomBitsToFloat(static_cast<uint32_t>(Util_GetGameRandomGenerator().Next()));
  const float denominator = static_cast<float>(total == 0 ? 1 : total);
  for (int32_t i = 0; i < walk; ++i) {
    const float share = static_cast<float>(pairs[i].count) / denominator;
    if (positive_only && !(share > 0.0f)) continue;
    if (r <= share) return i;
    r -= share;
  }
  return -1;
}

// Sub-entry k (0..3) of a possession log entry.
const uint8_t* SubEntry(const uint8_t* entry, int32_t k) { return entry + 20 + 10 * k; }
bool SubUsed(const uint8_t* s) { return (s[0] & 0x3f) != 0; }
int32_t SubCategory(const uint8_t* s) { return s[3] & 0xf; }

SCOUTING_BLOCK* BlockOfActor(const GAME_ACTOR* actor) {
  return actor && actor->team ? MultiAnim_GetScoutingBlock(actor->team) : nullptr;
}

bool TeamApplies(const TEAM_GAME_RECORD* team) {
  return MultiAnim_GetTendencyRecordOfKind(team, TENDENCY_KIND_APPLY) != nullptr;
}

// Over the three logs: an entry counts toward the denominator when one of
// its used sub-entries matches; the numerator counts the matching
// sub-entries that carry the flag.
float FlagShare(const TEAM_GAME_RECORD* team, int32_t category, const TEAM_TENDENCY_RECORD* record, int32_t cluster) {
  if (!record) return 0.0f;
  int32_t numerator = 0, denominator = 0;
  for (const TENDENCY_POSSESSION_LOG& log : record->logs)
    for (const auto& entry : log.entries) {
      bool counted = false;
      for (int32_t k = 0; k < 4; ++k) {
        const uint8_t* s = SubEntry(entry, k);
        if (!SubUsed(s) || (category != -1 && SubCategory(s) != category)) continue;
        if (cluster >= 0) {
          const int8_t spot[2] = {static_cast<int8_t>(s[8]), static_cast<int8_t>(s[9])};
          if (MultiAnim_FindNearestOwnSpot(team, spot, nullptr) != cluster) continue;
        }
        counted = true;
        const bool flag = cluster >= 0 ? ((s[6] | (s[7] << 8)) & 0x200) != 0 : (s[6] & 0x0c) != 0;
        if (flag) ++numerator;
      }
      if (counted) ++denominator;
    }
  const float share = static_cast<float>(numerator) / static_cast<float>(denominator ? denominator : 1);
  return share > 1.0f ? 1.0f : share;
}

}  // namespace scouting_block_local
namespace SBL = scouting_block_local;

SCOUTING_BLOCK* MultiAnim_GetScoutingBlock(const TEAM_GAME_RECORD* team) {
  return &SBL::blocks[team && team == Player_GetTeamGameRecord(0) ? 0 : 1];
}

void MultiAnim_BuildScoutingBlock(TEAM_GAME_RECORD* team, const TEAM_TENDENCY_RECORD* record,
                                  SCOUTING_BLOCK* block) {
  if (!block) return;
  *block = SCOUTING_BLOCK{};
  block->marker = -1;
  if (!record) return;
  for (int32_t c = 0; c < TENDENCY_CATEGORIES; ++c) {
    block->category_ratios[c] = record->total_seconds > 0.0f
                                    ? static_cast<float>(record->category_counts[c]) / record->total_seconds
                                    : 0.0f;
    block->category_flag_shares[c] = MultiAnim_GetCategoryFlagShare(c, record);
    for (int32_t j = 0; j < SCOUTING_SPOT_CLUSTERS; ++j)
      block->spot_flag_shares[c][j] = MultiAnim_GetSpotFlagShare(team, c, record, j);
  }
  MultiAnim_FillScoutingTotals(team, record, block);
  MultiAnim_FillScoutingPlays(team, record, block);
}

float MultiAnim_GetCategoryFlagShare(int32_t category, const TEAM_TENDENCY_RECORD* record) {
  return SBL::FlagShare(nullptr, category, record, -1);
}

float MultiAnim_GetOverallFlagShare(const TEAM_TENDENCY_RECORD* record) {
  return MultiAnim_GetCategoryFlagShare(-1, record);
}

float MultiAnim_GetSpotFlagShare(const TEAM_GAME_RECORD* team, int32_t category, const TEAM_TENDENCY_RECORD* record,
                                 int32_t cluster) {
  return SBL::FlagShare(team, category, record, cluster < 0 ? 0 : cluster);
}

int32_t MultiAnim_FindNearestOwnSpot(const TEAM_GAME_RECORD* team, const int8_t spot[2], float* out_distance) {
  int8_t centroids[16][2] = {};
  const int32_t n = MultiAnim_GetOwnSpotClusters(team, centroids);
  int32_t best = 0;
  float best_distance = 0.0f;
  for (int32_t i = 0; i < n && spot; ++i) {
    const float dx = static_cast<float>(spot[0] - centroids[i][0]);
    const float dz = static_cast<float>(spot[1] - centroids[i][1]);
    const float d = std::sqrt(dx * dx + dz * dz) * 30.48f;
    if (i == 0 || d < best_distance) {
      best = i;
      best_distance = d;
    }
  }
  if (out_distance) *out_distance = best_distance;
  return best;
}

int32_t MultiAnim_RecordTendencySample(TENDENCY_HISTOGRAM* histogram, int32_t slot, int32_t bin, float distance_cm) {
  if (!histogram || slot < 0 || slot >= TENDENCY_HISTOGRAM_SLOTS || bin < 0 || bin >= 8) return 0;
  uint8_t* counts = histogram->counts + slot * 8;
  const bool halve = counts[bin] == 254;
  ++counts[bin];
  if (halve)
    for (int32_t i = 0; i < 8; ++i) counts[i] = static_cast<uint8_t>(counts[i] / 2);
  const int32_t n = counts[bin];
  int32_t feet = static_cast<int32_t>(std::floor(distance_cm * 0.0328084f));
  if (feet > 50) feet = 50;
  if (feet < 0) feet = 0;
  uint8_t& mean = histogram->mean_feet[slot];
  mean = static_cast<uint8_t>((feet + mean * n) / (n + 1));
  return mean;
}

int32_t MultiAnim_PickBin8(const uint8_t counts[8], int32_t* out_bin, int32_t* out_count) {
  if (!counts) return 0;
  SBL::BIN_PAIR pairs[8];
  for (int32_t i = 0; i < 8; ++i) pairs[i] = {i, counts[i]};
  const int32_t i = SBL::Pick(pairs, 8, 8, false);
  if (i < 0) return 0;
  if (out_bin) *out_bin = pairs[i].bin;
  if (out_count) *out_count = pairs[i].count;
  return 1;
}

int32_t MultiAnim_PickTendencyBin8(const TENDENCY_HISTOGRAM* histogram, int32_t slot, float* out_distance_cm,
                                   int32_t* out_bin, int32_t* out_count) {
  if (!histogram || slot < 0 || slot >= TENDENCY_HISTOGRAM_SLOTS) return 0;
  if (!MultiAnim_PickBin8(histogram->counts + slot * 8, out_bin, out_count)) return 0;
  if (out_distance_cm) *out_distance_cm = static_cast<float>(histogram->mean_feet[slot]) * 30.48f;
  return 1;
}

int32_t MultiAnim_PickBin6Of8(const uint8_t counts[8], int32_t* out_bin) {
  if (!counts) return 0;
  SBL::BIN_PAIR pairs[8];
  for (int32_t i = 0; i < 8; ++i) pairs[i] = {i, i == 5 || i == 6 ? 0 : counts[i]};
  const int32_t i = SBL::Pick(pairs, 8, 6, true);
  if (i < 0) return 0;
  if (out_bin) *out_bin = pairs[i].bin;
  return 1;
}

int32_t MultiAnim_PickBin6ForActor(const GAME_ACTOR* actor, const uint8_t counts[6], int32_t* out_bin) {
  if (!counts) return 0;
  const bool limited = actor && actor->anim_state && (actor->anim_state->flag_word1 & 0x60u) != 0;
  SBL::BIN_PAIR pairs[6];
  for (int32_t i = 0; i < 6; ++i) pairs[i] = {i, limited && (i == 1 || i == 2 || i == 5) ? 0 : counts[i]};
  const int32_t i = SBL::Pick(pairs, 6, 6, true);
  if (i < 0) return 0;
  if (out_bin) *out_bin = pairs[i].bin;
  return 1;
}

int32_t MultiAnim_GetFeetBand(float feet) { return feet <= 8.0f ? 0 : (feet <= 16.0f ? 1 : 2); }

void MultiAnim_CountIsolationStep(GAME_ACTOR* actor) {
  if (!actor || !SBL::TeamApplies(actor->team) || !Anim_IsAiOrAssisted(actor)) return;
  SCOUTING_BLOCK* b = SBL::BlockOfActor(actor);
  if (!b->tracker_active || b->step_index < 0 || b->step_index >= SCOUTING_TRACKER_STEPS) return;
  SCOUTING_TRACKER_STEP& step = b->steps[b->step_index];
  if (step.kind == TRACKER_STEP_ISOLATION && step.actor == actor) ++step.isolation_count;
}

void MultiAnim_AdvanceTrackedStep(TEAM_GAME_RECORD* team, int32_t step_id) {
  if (!SBL::TeamApplies(team)) return;
  SCOUTING_BLOCK* b = MultiAnim_GetScoutingBlock(team);
  if (!b->tracker_active || b->step_index < 0 || b->step_index >= SCOUTING_TRACKER_STEPS) return;
  if (b->steps[b->step_index].kind != step_id) return;
  ++b->step_index;
  b->step_clock = 0.0f;
  b->tracker_reset = 0;
  if (b->step_index > b->step_count) b->tracker_state = TRACKER_STATE_FINISHED;
}

void MultiAnim_FindBallWatchActor() {
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a))
    if (a->anim_state && (a->anim_state->flag_word1 & 8u) && a->team) MultiAnim_SetBallWatchActor(a);
}

void MultiAnim_SetBallWatchActor(GAME_ACTOR* actor) {
  if (actor && actor->team) MultiAnim_GetScoutingBlock(actor->team)->ball_watch_actor = actor;
}

void MultiAnim_ArmTracker(GAME_ACTOR* actor) {
  if (actor && actor->team) MultiAnim_GetScoutingBlock(actor->team)->tracker_state = 1;
}

int32_t MultiAnim_GetShotBand(const GAME_ACTOR* player) {
  const int32_t rating = RosterRecord_GetShotBandRating(player ? Actor_GetPlayerRow(player) : nullptr);
  return rating >= 90 ? 0 : (rating >= 80 ? 1 : (rating >= 70 ? 2 : 3));
}

uint32_t* MultiAnim_CountShotByRatingBand(GAME_ACTOR* player, int32_t made) {
  TEAM_TENDENCY_RECORD* r = player ? MultiAnim_GetTendencyRecordOfKind(player->team, TENDENCY_KIND_RECORD) : nullptr;
  if (!r) return nullptr;
  uint32_t* pair = r->band_counters[MultiAnim_GetShotBand(player)];
  if (made) ++pair[1];
  if (++pair[0] > 0x7ffffffdu) {
    pair[0] /= 2;
    pair[1] /= 2;
  }
  return pair;
}

int32_t MultiAnim_ChooseWeighted(const GAME_ACTOR*, const uint8_t entry[12], int32_t* out_choice) {
  return MultiAnim_PickBin6Of8(entry, out_choice);
}

int32_t MultiAnim_ChooseWeighted6(const GAME_ACTOR* actor, const uint8_t entry[6], int32_t* out_choice) {
  return MultiAnim_PickBin6ForActor(actor, entry, out_choice);
}

int32_t MultiAnim_PickWeightedMove(const GAME_ACTOR* actor, int32_t* out_index) {
  const uint8_t* w = Rules_GetFollowUpWeights(actor);
  if (!w) return 0;
  int32_t choice = -1, sum = 0;
  for (int32_t i = 0; i < RULES_FOLLOW_UP_CHOICES; ++i) {
    if (w[i] == 0) continue;
    sum += w[i];
    const float r = Util_RandomBitsToFloat(static_cast<uint32_t>(Util_GetGameRandomGenerator().Next()));
    if (r < static_cast<float>(w[i]) / static_cast<float>(sum)) choice = i;
  }
  if (choice < 0) return 0;
  if (out_index) *out_index = choice;
  return 1;
}
