/*
 * Groups the spots in a team's history into clusters, derives statistics for them and answers
 * queries about the cluster nearest an actor. Two static blocks, one per side, hold the results.
 * Ball_RebuildTeamTendencies zeroes a block; repeated Ball_UpdateTeamTendencies calls then finish
 * the own spots first and the grid cells after them, one cell at a time. The clustering engine
 * calls back into the gather, seed and finish functions here, and the cell call-backs find their
 * cell through the block's cell_kind, cell_category and cell_layer. The spot queries read the
 * own-spot clusters, whose count stays 0 until that clustering has finished.
 */
#include "gameplay/ball/plays/team_tendency_block.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/multianim/tendencies/tendency_counters.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/history/possession_situation.h"
#include "gameplay/rules/history/team_history.h"
#include "gameplay/rules/history/tendency_stats.h"
#include "league/game_mode/settings/game_settings.h"

namespace team_tendency_block_local {

BALL_TENDENCY_BLOCK blocks[2];

// Centimetres in a foot. Spot bytes are whole signed feet, so the centimetre limits below are
// easier to read divided by this: 853.44 is 28 feet, 243.84 is 8.
constexpr float kFoot = 30.48f;
// Width of the accumulators. Drives fill four channels and own spots two; the others keep a count
// of 0.
constexpr int32_t kChannels = 7;

int32_t Side(const TEAM_GAME_RECORD* team) { return team == Player_GetTeamGameRecord(0) ? 0 : 1; }
TEAM_GAME_RECORD* TeamOf(const BALL_TENDENCY_BLOCK* block) {
  return Player_GetTeamGameRecord(block == &blocks[0] ? 0 : 1);
}

const TEAM_HISTORY_RECORD* History(const TEAM_GAME_RECORD* team) {
  const RULES_HISTORY_LINK* link = team ? Rules_GetHistoryLink(team) : nullptr;
  return link ? link->record : nullptr;
}

// Stricter than History: the link must also be of the assigned kind. The situation tests use this,
// while clustering needs no more than a record.
bool Applies(const TEAM_GAME_RECORD* team) {
  const RULES_HISTORY_LINK* link = team ? Rules_GetHistoryLink(team) : nullptr;
  return link && link->record && link->kind == RULES_LINK_ASSIGNED;
}

// Copies the bytes because an entry need not be aligned for a 32-bit read. The bit positions used
// below therefore follow the machine's byte order.
uint32_t Word(const uint8_t* p) {
  uint32_t w;
  std::memcpy(&w, p, 4);
  return w;
}
// Field(0x5000, 12, 2) shifts to 5 and masks with 3, giving 1. The width must stay below 32, or
// the shift is undefined.
uint32_t Field(uint32_t w, int32_t at, int32_t bits) { return (w >> at) & ((1u << bits) - 1u); }

// State 2 with 6 clusters packs to 0x62. The clamp keeps a large count from spilling past bit 7.
void SetWord(int32_t& word, int32_t state, int32_t count) {
  word = (state & 0xf) | ((std::clamp(count, 0, 15) & 0xf) << 4);
}

// Spot bytes in feet of the team's attack frame, as centimetres along and
// across the court.
float Along(uint8_t z) { return static_cast<int8_t>(z) * kFoot; }
// The sign is dropped so that both sides of the court pass the same test: byte 0xF7 is -9 feet and
// gives 274.32.
float Across(uint8_t x) { return std::fabs(static_cast<int8_t>(x) * kFoot); }

// False means the buffer is full, which the gatherers take as the signal to stop scanning.
bool Append(TEAMAI_CLUSTER_POINT* out, int32_t& n, int32_t limit, uint8_t x, uint8_t z) {
  if (n >= limit) return false;
  out[n++] = {static_cast<int8_t>(x), static_cast<int8_t>(z), 0};
  return true;
}

// ------------------------------------------------------- the grid's lists
// Each list answers whether an entry is taken for a category and where its
// spot bytes are; kinds 3 and 4 have no list in the history.
struct ListEntry {
  const uint8_t* bytes;
  uint8_t x, z;
};

// Gathering and finishing both scan through here, so the statistics use the same filter as the
// samples. The call-back returns false to end the scan early. Kinds 3 and 4 visit nothing, and
// their cells finish without samples of their own.
template <class F>
void ForEachTaken(const TEAM_HISTORY_RECORD* h, int32_t kind, int32_t category, F&& f) {
  if (!h) return;
  if (kind == 0) {
    for (const uint8_t* s : h->shot_spots) {
      uint16_t w;
      std::memcpy(&w, s + 4, 2);
      // An entry needs one of bits 10 to 15 set and bits 3 and 7 clear. The low nibble of byte 6
      // is the category and bit 4 is ignored, so 0x13 counts for category 3 while 0x23 is refused.
      if (w < 1024 || (w & 0x88u) || s[6] >= 32 || (s[6] & 0xf) != category) continue;
      // Leaves out spots close to the basket: the limits are 26.5 feet along and 9.5 across, so
      // (9, 27) is skipped while (10, 27) and (9, 26) stay.
      if (Along(s[1]) > 807.72f && Across(s[0]) < 289.56f) continue;
      if (!f(ListEntry{s, s[0], s[1]})) return;
    }
  } else if (kind == 1) {
    for (const uint8_t* e : h->drive_spots) {
      const uint32_t w0 = Word(e);
      // A zero in bits 25 to 30 marks an entry that is not taken, whatever its category.
      if (Field(w0, 25, 6) == 0 || static_cast<int32_t>(Field(w0, 0, 4)) != category) continue;
      if (Along(e[9]) > 853.44f && Across(e[8]) < 243.84f) continue;
      if (!f(ListEntry{e, e[8], e[9]})) return;
    }
  } else if (kind == 2) {
    for (const uint8_t* e : h->screen_spots[0]) {
      // Screen entries keep their category and their taken test in the second word, since the spot
      // bytes open the first.
      const uint32_t w1 = Word(e + 4);
      if (Field(w1, 14, 6) == 0 || static_cast<int32_t>(Field(w1, 0, 4)) != category) continue;
      if (!f(ListEntry{e, e[0], e[1]})) return;
    }
  }
}

// The channels of a taken entry; the count of channels the kind records.
int32_t Channels(int32_t kind, const uint8_t* e, float out[kChannels]) {
  if (kind != 1) return 0;
  const uint32_t w0 = Word(e), w1 = Word(e + 4);
  // Both fields are made signed before subtracting, so 14 less 20 gives -6 instead of wrapping to
  // a huge unsigned value.
  out[0] = static_cast<float>(static_cast<int32_t>(Field(w0, 25, 6)) - static_cast<int32_t>(Field(w1, 0, 6)));
  out[1] = static_cast<float>(Field(w1, 14, 3));
  out[2] = static_cast<float>(Field(w1, 17, 4));
  out[3] = static_cast<float>(Field(w1, 25, 1));
  return 4;
}

// The index among the first count clusters that the engine assigns the
// spot to; -1 when it goes to an empty cluster.
int32_t AssignIndex(const TEAMAI_CLUSTER* clusters, int32_t count, uint8_t x, uint8_t z) {
  if (count <= 0) return -1;
  TEAMAI_CLUSTER_POINT p{static_cast<int8_t>(x), static_cast<int8_t>(z), clusters[0].label};
  // The call receives the point alone, so the label it sets can match only if the clusters passed
  // in are those of the engine's current job.
  TeamAI_AssignNearestCluster(&p);
  // Labels come from the seeding functions and need not equal array positions, hence the search.
  for (int32_t i = 0; i < count; ++i)
    if (clusters[i].label == p.label) return i;
  return -1;
}

// Count, sum and sum of squares are enough for a mean and spread without keeping the samples.
// Values 2 and 4 leave 2, 6 and 20: mean 3, mean square 10, variance 1.
struct Sums {
  int32_t counts[kChannels] = {};
  float sums[kChannels] = {};
  float squares[kChannels] = {};
  void Add(const float* v, int32_t n) {
    for (int32_t c = 0; c < n; ++c) {
      ++counts[c];
      sums[c] += v[c];
      squares[c] += v[c] * v[c];
    }
  }
};

// -------------------------------------------------------------- call-backs
void SeedPostSpots(void*, TEAMAI_CLUSTER* clusters, int32_t k) {
  TENDENCY_SPOT_RECORD spots[BALL_TENDENCY_CLUSTERS] = {};
  MultiAnim_FillPostSpots(spots, BALL_TENDENCY_CLUSTERS);
  for (int32_t i = 0; i < k && i < BALL_TENDENCY_CLUSTERS; ++i) {
    clusters[i].centre_x = spots[i].spot[0];
    clusters[i].centre_z = spots[i].spot[1];
    clusters[i].label = static_cast<uint8_t>(spots[i].index);
  }
}

void SeedTeamSpots(void*, TEAMAI_CLUSTER* clusters, int32_t k) {
  RULES_TEAM_SPOT spots[BALL_TEAM_CLUSTERS] = {};
  // The list may return fewer spots than k; the loop then leaves the remaining clusters as the
  // engine passed them.
  const int32_t n = Rules_ListFixedTeamSpots(spots, std::min(k, BALL_TEAM_CLUSTERS));
  for (int32_t i = 0; i < n; ++i) {
    clusters[i].centre_x = spots[i].spot[0];
    clusters[i].centre_z = spots[i].spot[1];
    clusters[i].label = spots[i].index;
  }
}

// The on-ball handler ring: spots set, low three bits of the third byte set.
int32_t GatherTeamSpots(void* owner, TEAMAI_CLUSTER_POINT* out, int32_t limit) {
  const TEAM_HISTORY_RECORD* h = History(static_cast<TEAM_GAME_RECORD*>(owner));
  int32_t n = 0;
  if (!h) return 0;
  // Append runs only for entries that pass both tests, so the break happens on a full buffer and
  // not on a skipped entry. A spot of exactly (0, 0) reads as unset.
  for (const uint8_t* e : h->handler_rings[0])
    if ((e[0] || e[1]) && (e[2] & 7) && !Append(out, n, limit, e[0], e[1])) break;
  return n;
}

// The tally ring's first spots.
int32_t GatherOwnSpots(void* owner, TEAMAI_CLUSTER_POINT* out, int32_t limit) {
  const TEAM_HISTORY_RECORD* h = History(static_cast<TEAM_GAME_RECORD*>(owner));
  int32_t n = 0;
  if (!h) return 0;
  for (const uint8_t* t : h->tally_ring)
    if ((t[0] || t[1]) && !Append(out, n, limit, t[0], t[1])) break;
  return n;
}

int32_t GatherCell(void* owner, TEAMAI_CLUSTER_POINT* out, int32_t limit) {
  return Ball_GatherTendencySamples(static_cast<TEAM_GAME_RECORD*>(owner), out, limit);
}
void FinishCell(void* owner, TEAMAI_CLUSTER* clusters, int32_t count) {
  Ball_FinishTendencyCell(static_cast<TEAM_GAME_RECORD*>(owner), clusters, count);
}
void FinishOwnSpots(void* owner, TEAMAI_CLUSTER* clusters, int32_t count) {
  Ball_SummariseOwnSpots(static_cast<TEAM_GAME_RECORD*>(owner), clusters, count);
}

// 1 while the engine's job is still the one this team started with this
// finisher; any later start (the other team's, or any other user's)
// displaces it.
bool OwnsJob(const TEAM_GAME_RECORD* team, TEAMAI_CLUSTER_FINISH finish) {
  // The owner alone is not enough, because one team starts jobs with both FinishOwnSpots and
  // FinishCell. Two cells of one team look alike here, so the caller also checks the cell's own
  // state.
  const TEAMAI_CLUSTER_JOB* job = TeamAI_GetClusterJob();
  return job->owner == team && job->finish == finish;
}

// Copies the converged job's non-empty clusters (at most max); their count.
int32_t CopyClusters(TEAMAI_CLUSTER* out, int32_t max) {
  const TEAMAI_CLUSTER_JOB* job = TeamAI_GetClusterJob();
  int32_t n = 0;
  // Stops at the first cluster without samples: sample counts of 4, 2, 0, 5 copy two clusters.
  while (n < max && n < TEAMAI_MAX_CLUSTERS && job->clusters[n].count) {
    out[n] = job->clusters[n];
    ++n;
  }
  return n;
}

BALL_TENDENCY_CELL& CurrentCell(BALL_TENDENCY_BLOCK& b) { return b.grid[b.cell_layer][b.cell_category][b.cell_kind]; }

bool AllCellsFinished(const BALL_TENDENCY_BLOCK& b) {
  for (const auto& layer : b.grid)
    for (const auto& row : layer)
      for (const BALL_TENDENCY_CELL& c : row)
        if (Ball_GetClusterState(c.word) != BALL_CLUSTER_FINISHED) return false;
  return true;
}

// In effect true for a spot between 28 and 47 feet along and less than 8 feet to either side, such
// as (-5, 40).
bool OnCourtNearBasket(uint8_t x, uint8_t z) {
  const float cx = static_cast<int8_t>(x) * kFoot, cz = static_cast<int8_t>(z) * kFoot;
  return std::fabs(cz) < 1432.56f && std::fabs(cx) < 762.0f && cz > 853.44f && std::fabs(cx) < 243.84f;
}

}  // namespace team_tendency_block_local

namespace TTB = team_tendency_block_local;

BALL_TENDENCY_BLOCK* Ball_GetTendencyBlock(const TEAM_GAME_RECORD* team) { return &TTB::blocks[TTB::Side(team)]; }
// Sign-extends the low nibble: 0x62 shifted left by 4 leaves 0x20 in the byte, and shifting back
// gives 2. A nibble of 0xF would read as -1.
int32_t Ball_GetClusterState(int32_t word) { return static_cast<int32_t>(static_cast<int8_t>(word << 4)) >> 4; }
int32_t Ball_GetClusterCount(int32_t word) { return (word >> 4) & 0xf; }

void Ball_RebuildTeamTendencies(TEAM_GAME_RECORD* team) {
  BALL_TENDENCY_BLOCK& b = *Ball_GetTendencyBlock(team);
  // Zeroing returns each word to the not-started state and clears done, so later updates begin
  // from the own spots. It also resets the tallies that Ball_SummariseOwnSpots adds to.
  b = BALL_TENDENCY_BLOCK{};
  if (!TTB::History(team)) return;
  TeamAI_StartPointClustering(team, BALL_TEAM_CLUSTERS, 100, TTB::GatherTeamSpots, TTB::SeedTeamSpots, nullptr);
  if (TeamAI_RunPointClustering()) b.team_cluster_count = TTB::CopyClusters(b.team_clusters, BALL_TEAM_CLUSTERS);
}

int32_t Ball_ClusterOwnSpots(BALL_TENDENCY_BLOCK* block) {
  if (!block) return 0;
  TEAM_GAME_RECORD* team = TTB::TeamOf(block);
  const int32_t state = Ball_GetClusterState(block->own_word);
  if (state == BALL_CLUSTER_FINISHED) return 1;
  auto start = [&] {
    TeamAI_StartPointClustering(team, BALL_TENDENCY_CLUSTERS, 5, TTB::GatherOwnSpots, TTB::SeedPostSpots,
                                TTB::FinishOwnSpots);
  };
  // The first call only starts the job; the engine first runs on the next call.
  if (state != BALL_CLUSTER_RUNNING) {
    start();
    TTB::SetWord(block->own_word, BALL_CLUSTER_RUNNING, 0);
    return 0;
  }
  if (!TTB::OwnsJob(team, TTB::FinishOwnSpots)) start();
  if (!TeamAI_RunPointClustering()) return 0;
  // The result is copied out at once because the engine's single job is overwritten by the next
  // start.
  const int32_t n = TTB::CopyClusters(block->own_clusters, BALL_TENDENCY_CLUSTERS);
  TTB::SetWord(block->own_word, BALL_CLUSTER_FINISHED, n);
  // Returning 0 here keeps Ball_UpdateTeamTendencies from starting a grid cell in the call that
  // already ran the engine.
  return 0;
}

void Ball_UpdateTeamTendencies(TEAM_GAME_RECORD* team) {
  if (!team || !TTB::History(team)) return;
  BALL_TENDENCY_BLOCK& b = *Ball_GetTendencyBlock(team);
  // The own spots gate the grid: no cell starts until their word reads finished.
  if (b.done || !Ball_ClusterOwnSpots(&b)) return;
  for (int32_t layer = 0; layer < BALL_TENDENCY_LAYERS; ++layer)
    for (int32_t category = 0; category < BALL_TENDENCY_CATEGORIES; ++category)
      for (int32_t kind = 0; kind < BALL_TENDENCY_KINDS; ++kind) {
        BALL_TENDENCY_CELL& cell = b.grid[layer][category][kind];
        const int32_t state = Ball_GetClusterState(cell.word);
        if (state == BALL_CLUSTER_FINISHED) continue;
        if (state != BALL_CLUSTER_RUNNING || !TTB::OwnsJob(team, TTB::FinishCell)) {
          // A cell whose job another start displaced begins again.
          TTB::SetWord(cell.word, BALL_CLUSTER_RUNNING, 0);
          // Must be set before the start, since the gather and finish call-backs receive only the
          // team and look the cell up here.
          b.cell_category = category, b.cell_kind = kind, b.cell_layer = layer;
          TeamAI_StartPointClustering(team, BALL_TENDENCY_CLUSTERS, 5, TTB::GatherCell, TTB::SeedPostSpots,
                                      TTB::FinishCell);
        }
        // The cell stays in the running state, and the next call walks the grid again to this same
        // first unfinished cell.
        if (!TeamAI_RunPointClustering()) return;
        const int32_t n = TTB::CopyClusters(cell.clusters, BALL_TENDENCY_CLUSTERS);
        TTB::SetWord(cell.word, BALL_CLUSTER_FINISHED, n);
        if (TTB::AllCellsFinished(b)) b.done = 1;
        return;
      }
  b.done = 1;
}

int32_t Ball_GatherTendencySamples(TEAM_GAME_RECORD* team, TEAMAI_CLUSTER_POINT* samples, int32_t limit) {
  if (!samples) return 0;
  const BALL_TENDENCY_BLOCK& b = *Ball_GetTendencyBlock(team);
  int32_t n = 0;
  TTB::ForEachTaken(TTB::History(team), b.cell_kind, b.cell_category,
                    [&](const TTB::ListEntry& e) { return TTB::Append(samples, n, limit, e.x, e.z); });
  return n;
}

void Ball_FinishTendencyCell(TEAM_GAME_RECORD* team, TEAMAI_CLUSTER* clusters, int32_t count) {
  BALL_TENDENCY_BLOCK& b = *Ball_GetTendencyBlock(team);
  BALL_TENDENCY_CELL& cell = TTB::CurrentCell(b);
  const int32_t n = std::min(count, BALL_TENDENCY_CLUSTERS);
  // Each cluster takes its own pass over the list, keeping only the entries assigned to it. The
  // statistics go straight into the cell, while the caller copies the clusters after the run.
  for (int32_t i = 0; i < n; ++i) {
    TTB::Sums s;
    int32_t channels = 0;
    TTB::ForEachTaken(TTB::History(team), b.cell_kind, b.cell_category, [&](const TTB::ListEntry& e) {
      if (TTB::AssignIndex(clusters, n, e.x, e.z) != i) return true;
      float v[TTB::kChannels] = {};
      channels = TTB::Channels(b.cell_kind, e.bytes, v);
      s.Add(v, channels);
      return true;
    });
    // Only the drive list names its channels; the others keep zero statistics.
    if (b.cell_kind == 1) Rules_ComputeMeanAndSpread(s.counts, s.sums, s.squares, &cell.stats[i]);
  }
}

// The tallies below add to what the block already holds, so this relies on the block having been
// zeroed and on running once per rebuild.
void Ball_SummariseOwnSpots(TEAM_GAME_RECORD* team, TEAMAI_CLUSTER* clusters, int32_t count) {
  BALL_TENDENCY_BLOCK& b = *Ball_GetTendencyBlock(team);
  const TEAM_HISTORY_RECORD* h = TTB::History(team);
  if (!h || !clusters) return;
  const int32_t n = std::min(count, BALL_TENDENCY_CLUSTERS);
  for (int32_t i = 0; i < n; ++i) {
    TTB::Sums s;
    for (const uint8_t* t : h->tally_ring) {
      if (!t[0] && !t[1]) continue;
      const uint32_t w1 = TTB::Word(t + 4), w2 = TTB::Word(t + 8);
      // Such entries are left out of the per-cluster statistics only; the second loop still counts
      // them in the transitions and type tallies.
      if ((w1 & (1u << 18)) && TTB::OnCourtNearBasket(t[0], t[1])) continue;
      if (TTB::AssignIndex(clusters, n, t[0], t[1]) != i) continue;
      // These two values are what Ball_DrawSpotValue0 and Ball_DrawSpotValue1 later draw from, so
      // their order must match the channel numbers there.
      const float v[2] = {static_cast<float>(TTB::Field(w1, 8, 4)), static_cast<float>(TTB::Field(w2, 14, 3))};
      s.Add(v, 2);
    }
    Rules_ComputeMeanAndSpread(s.counts, s.sums, s.squares, &b.own_stats[i]);
  }
  for (const uint8_t* t : h->tally_ring) {
    if (!t[0] && !t[1]) continue;
    const uint32_t w1 = TTB::Word(t + 4);
    const int32_t first = TTB::AssignIndex(clusters, n, t[0], t[1]);
    const int32_t second = TTB::AssignIndex(clusters, n, t[2], t[3]);
    // Needs both ends in a cluster; an entry with just one still counts towards its type.
    if (first >= 0 && second >= 0) b.transitions[second][first] += 1.0f;
    const int32_t type = static_cast<int32_t>(TTB::Field(w1, 12, 2));
    b.type_counts[type] += 1.0f;
    if (first >= 0 && !(w1 & (1u << 17))) b.first_spot_counts[first] += 1.0f;
    if (w1 & (1u << 15)) b.flag15_shares[type] += 1.0f;
    if (w1 & (1u << 18)) b.flag18_shares[type] += 1.0f;
  }
  for (int32_t type = 0; type < 3; ++type) {
    // The floor of 1 avoids dividing by zero: 3 flagged entries out of 4 give 0.75, and a type
    // without entries gives 0.
    const float d = std::max(b.type_counts[type], 1.0f);
    b.flag15_shares[type] /= d;
    b.flag18_shares[type] /= d;
  }
  // Runs after the counting, so it also replaces what type 3 gathered in entry 3.
  for (int32_t k = 3; k < 6; ++k) b.flag15_shares[k] = 1.0f;
  for (int32_t row = 0; row < BALL_TENDENCY_CLUSTERS; ++row) {
    b.first_spot_counts[row] = std::max(b.first_spot_counts[row], 1.0f);
    float sum = 0.0f;
    for (float v : b.transitions[row]) sum += v;
    // Turns a row into shares: 2, 1, 1 become 0.5, 0.25, 0.25. An empty row is divided by 1 and
    // stays all zero.
    for (float& v : b.transitions[row]) v /= std::max(sum, 1.0f);
  }
}

int32_t Ball_FindNearestSpotCluster(const BALL_TENDENCY_BLOCK* block, const int8_t spot[2], int32_t excluded_id,
                                    float* out_distance) {
  float best = std::numeric_limits<float>::infinity();
  int32_t index = -1;
  const int32_t n = block ? Ball_GetClusterCount(block->own_word) : 0;
  for (int32_t i = 0; spot && i < n && i < BALL_TENDENCY_CLUSTERS; ++i) {
    const TEAMAI_CLUSTER& c = block->own_clusters[i];
    if (static_cast<int32_t>(c.label) == excluded_id) continue;
    const float dx = static_cast<float>(spot[0] - c.centre_x), dz = static_cast<float>(spot[1] - c.centre_z);
    const float d = TTB::kFoot * std::sqrt(dx * dx + dz * dz);
    // The strict comparison keeps the lower index on a tie. Offsets of 3 and 4 feet give 5 feet,
    // or 152.4.
    if (d < best) best = d, index = i;
  }
  if (out_distance) *out_distance = best;
  return index;
}

int32_t Ball_FindActorSpotCluster(const GAME_ACTOR* actor, int32_t* out_index, float* out_distance) {
  if (!actor || !actor->physics) return 0;
  const float d = static_cast<float>(Actor_GetAttackDirection(actor->team));
  // Converts court centimetres to whole feet in the attack frame, rounding halves away from zero.
  // With direction -1, 320 becomes about -10.5, and truncation after the half step gives -10. The
  // clamp keeps the result inside a signed byte.
  auto feet = [d](float cm) {
    const float v = cm * d * 0.0328084f;
    return static_cast<int8_t>(std::clamp(static_cast<int32_t>(v < 0.0f ? v - 0.5f : v + 0.5f), -128, 127));
  };
  const int8_t spot[2] = {feet(actor->physics->position[0]), feet(actor->physics->position[2])};
  float distance = 0.0f;
  const int32_t index = Ball_FindNearestSpotCluster(Ball_GetTendencyBlock(actor->team), spot, -1, &distance);
  if (index < 0) return 0;
  if (out_index) *out_index = index;
  if (out_distance) *out_distance = distance;
  return 1;
}

int32_t Ball_FindNearestTeamCluster(const GAME_ACTOR* actor, float out[4]) {
  int32_t index = -1;
  if (!out || !Ball_FindActorSpotCluster(actor, &index, nullptr)) return 0;
  const TEAMAI_CLUSTER& c = Ball_GetTendencyBlock(actor->team)->own_clusters[index];
  if (TeamAI_IsActorInClusterBox(&c, actor, 1.0f)) {
    std::memcpy(out, actor->physics->position, 4 * sizeof(float));
    return 1;
  }
  const float d = static_cast<float>(Actor_GetAttackDirection(actor->team));
  // Undoes the conversion in Ball_FindActorSpotCluster: with direction -1, a centre at 10 feet
  // goes to -304.8.
  out[0] = static_cast<float>(c.centre_x) * TTB::kFoot * d;
  out[1] = 0.0f;
  out[2] = static_cast<float>(c.centre_z) * TTB::kFoot * d;
  out[3] = 1.0f;
  return 1;
}

int32_t Ball_GetOwnSpotCentroids(const TEAM_GAME_RECORD* team, int8_t out_centroids[16][2]) {
  const BALL_TENDENCY_BLOCK* b = Ball_GetTendencyBlock(team);
  const int32_t n = std::min(Ball_GetClusterCount(b->own_word), BALL_TENDENCY_CLUSTERS);
  // Writes at most six of the sixteen pairs; the caller must use the returned count, since the
  // rest are left untouched.
  for (int32_t i = 0; out_centroids && i < n; ++i) {
    out_centroids[i][0] = b->own_clusters[i].centre_x;
    out_centroids[i][1] = b->own_clusters[i].centre_z;
  }
  return out_centroids ? n : 0;
}

namespace team_tendency_block_local {
// Without a cluster the first (empty) entry answers: the low bound, the
// draw still taken so the game's sequence does not depend on the block.
float DrawChannel(const GAME_ACTOR* actor, int32_t channel, float low, float high) {
  // Stays 0 when the lookup fails, because that function writes its outputs only on success.
  int32_t index = 0;
  Ball_FindActorSpotCluster(actor, &index, nullptr);
  const BALL_TENDENCY_BLOCK* b = Ball_GetTendencyBlock(actor ? actor->team : nullptr);
  return Rules_DrawFromClusterStats(&b->own_stats[index], channel, low, high);
}
}  // namespace team_tendency_block_local

float Ball_DrawSpotValue0(const GAME_ACTOR* actor) { return TTB::DrawChannel(actor, 0, 1.0f, 5.0f); }
float Ball_DrawSpotValue1(const GAME_ACTOR* actor) { return TTB::DrawChannel(actor, 1, 0.0f, 4.0f); }

float Ball_GetTeamTendencyValue(const TEAM_GAME_RECORD* team, int32_t index, int32_t use_holder) {
  if (index < 0 || index >= 6) return 0.0f;
  const bool holder = use_holder && !GameMode_IsLocalVariant2() && Rules_GetLiveHolder();
  // The holder's per-(flag, type, category) table is not kept (its list is
  // not in the history), so the holder's form answers 0.
  return holder ? 0.0f : Ball_GetTendencyBlock(team)->flag18_shares[index];
}

namespace team_tendency_block_local {
// The order matters: Applies rejects a null team before the other conditions are asked.
bool SituationApplies(const TEAM_GAME_RECORD* team) {
  return Applies(team) && !GameMode_IsLocalVariant2() && Rules_GetLiveHolder();
}
}  // namespace team_tendency_block_local

int32_t Ball_TestTeamSituationA(TEAM_GAME_RECORD* team, PossessionSituation* record, int32_t at_least_one_move) {
  return TTB::SituationApplies(team) ? Rules_FillPossessionSituation(record, team, at_least_one_move) : 0;
}
int32_t Ball_TestTeamSituationB(TEAM_GAME_RECORD* team, PossessionSituation* record, GAME_ACTOR* target) {
  // The team only gates this form and the next; unlike form A, it is not passed on to the builder.
  return TTB::SituationApplies(team) ? Rules_FillSituationMoveTo(record, target) : 0;
}
int32_t Ball_TestTeamSituationC(TEAM_GAME_RECORD* team, PossessionSituation* record, GAME_ACTOR* target) {
  return TTB::SituationApplies(team) ? Rules_FillSituationMoveToAlt(record, target) : 0;
}
