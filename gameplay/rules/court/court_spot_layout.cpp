#include "gameplay/rules/court/court_spot_layout.h"

#include <initializer_list>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/court/rules_court.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/offence/floor_spots.h"
#include "league/records/play_attributes.h"

namespace court_spot_layout_local {
constexpr uint32_t Bits(std::initializer_list<int32_t> spots) {
  uint32_t m = 0;
  for (int32_t s : spots) m |= 1u << s;
  return m;
}
// The constant tables give the positive-side spots only; the game start
// fills their negative-side partners (Rules_MirrorCourtSpotMasks).
constexpr uint32_t kNeighbourBase[RULES_COURT_SPOTS] = {
    0, 0, 0, Bits({4, 5, 12}), Bits({3, 6, 13}), 0, Bits({4, 8, 13}), 0, Bits({6, 10}), 0, Bits({8, 15}), 0,
    Bits({3, 17, 18}), Bits({4, 6, 17}), 0, Bits({10, 19}), 0, Bits({12, 13, 19}), 0, Bits({15, 17}), 0};
constexpr uint32_t kExclusionBase[RULES_COURT_SPOTS] = {
    0, 0, 0, 0, Bits({12, 17}), 0, Bits({17}), 0, Bits({13}), 0, 0, 0,
    Bits({4, 5}), Bits({8}), 0, Bits({13}), 0, Bits({4, 6, 15, 18, 20}), 0, Bits({8, 10, 13, 15, 18, 20}), 0};
uint32_t neighbours[RULES_COURT_SPOTS] = {};
uint32_t exclusions[RULES_COURT_SPOTS] = {};
bool mirrored = false;
// The spot pairs (4, 5), (6, 7) ... (19, 20) swap places in a mask; the
// middle spots 0..3 and 12 and the bits past the court stay.
constexpr uint32_t kKeptBits = 0xffe0100fu;
constexpr uint32_t MirrorMask(uint32_t m) {
  return (m & kKeptBits) | ((m & RULES_SPOTS_POSITIVE_SIDE) << 1) | ((m & RULES_SPOTS_NEGATIVE_SIDE) >> 1);
}
static_assert((RULES_SPOTS_POSITIVE_SIDE | RULES_SPOTS_NEGATIVE_SIDE | kKeptBits) == 0xffffffffu);
static_assert(MirrorMask(1u << 4 | 1u << 13 | 1u << 3) == (1u << 5 | 1u << 14 | 1u << 3));
void EnsureMirrored() {
  if (!mirrored) Rules_MirrorCourtSpotMasks();
}
constexpr int32_t kPerimeterFirst = 3, kPerimeterLast = 11;
constexpr int32_t kLowFirst = 17, kLowLast = 20;
constexpr int32_t kPerimeterRating = 33;
constexpr int32_t kOrders[RULES_SPOT_ORDERS][4] = {
    {0, 1, 2, 3}, {1, 0, 2, 3}, {0, 2, 1, 3}, {1, 2, 0, 3}, {2, 0, 1, 3}, {2, 1, 0, 3}, {0, 1, 3, 2}, {0, 3, 1, 2},
    {1, 0, 3, 2}, {1, 3, 0, 2}, {3, 0, 1, 2}, {3, 1, 0, 2}, {0, 2, 3, 1}, {0, 3, 2, 1}, {2, 0, 3, 1}, {2, 3, 0, 1},
    {3, 0, 2, 1}, {3, 2, 0, 1}, {1, 2, 3, 0}, {1, 3, 2, 0}, {2, 1, 3, 0}, {2, 3, 1, 0}, {3, 1, 2, 0}, {3, 2, 1, 0}};
constexpr int32_t kOrderWidth = 4;
constexpr float kOneOver99 = 0.010101f;
constexpr float kUnsuitedPerimeter = -50.0f;
constexpr float kUnsuitedBelow = 0.01f;
// The orders tried for n players: 1, 2, 6, then all.
int32_t OrderRows(int32_t n) { return n == 1 ? 1 : n == 2 ? 2 : n == 3 ? 6 : RULES_SPOT_ORDERS; }
constexpr int32_t kPerimeterMinimum = 10;

bool IsSpot(int32_t spot) { return spot >= 0 && spot < RULES_COURT_SPOTS; }

void OffenceSpot(int32_t spot, float out[4]) {
  const float d = static_cast<float>(Rules_GetOffenceDirection());
  Rules_GetCourtSpot(spot, out);
  out[0] *= d, out[2] *= d;
}

// The nearest spot of the mask that passes the test; -1 when none does.
template <typename QUALIFIES>
int32_t Nearest(const float position[4], uint32_t mask, QUALIFIES qualifies) {
  int32_t best = -1;
  float best_distance = 0.0f;
  for (int32_t s = 0; s < RULES_COURT_SPOTS; ++s) {
    if (!(mask & (1u << s)) || !qualifies(s)) continue;
    float p[4];
    OffenceSpot(s, p);
    const float dx = p[0] - position[0], dz = p[2] - position[2];
    const float distance = dx * dx + dz * dz;
    if (best < 0 || distance < best_distance) best = s, best_distance = distance;
  }
  return best;
}
}  // namespace court_spot_layout_local

namespace CSL = court_spot_layout_local;

void Rules_MirrorCourtSpotMasks() {
  for (int32_t n = 0; n < RULES_COURT_SPOTS; ++n) {
    const bool negative = (RULES_SPOTS_NEGATIVE_SIDE >> n) & 1u;
    CSL::neighbours[n] = negative ? CSL::MirrorMask(CSL::kNeighbourBase[n - 1]) : CSL::kNeighbourBase[n];
    CSL::exclusions[n] = negative ? CSL::MirrorMask(CSL::kExclusionBase[n - 1]) : CSL::kExclusionBase[n];
  }
  CSL::mirrored = true;
}

uint32_t Rules_GetCourtSpotNeighbours(int32_t spot) {
  CSL::EnsureMirrored();
  return CSL::IsSpot(spot) ? CSL::neighbours[spot] : 0;
}

uint32_t Rules_GetCourtSpotExclusions(int32_t spot) {
  CSL::EnsureMirrored();
  return CSL::IsSpot(spot) ? CSL::exclusions[spot] : 0;
}

int32_t Rules_FindNearestCourtSpot(const float position[4], uint32_t mask) {
  if (!position) return 0;
  const int32_t s = CSL::Nearest(position, mask, [](int32_t) { return true; });
  return s < 0 ? 0 : s;
}

int32_t Rules_ChooseCourtSpot(const GAME_ACTOR* actor, int32_t* out_spot, uint32_t mask, int32_t restricted) {
  if (out_spot) *out_spot = 0;
  if (!actor || !actor->physics || !out_spot) return 0;
  const int32_t slot = Actor_GetCourtSlot(actor);
  PLAYER_GAME_STATE* state = restricted ? Player_GetActorGameState(actor) : nullptr;
  const bool perimeter_ok = state && Player_GetRating(state, CSL::kPerimeterRating) >= CSL::kPerimeterMinimum;
  const int32_t s = CSL::Nearest(actor->physics->position, mask, [&](int32_t spot) {
    if (!restricted) return true;
    if (spot >= CSL::kPerimeterFirst && spot <= CSL::kPerimeterLast) return perimeter_ok;
    if (spot >= CSL::kLowFirst && spot <= CSL::kLowLast) return slot == 4 || slot == 5;
    return true;
  });
  if (s < 0) return 0;
  *out_spot = s;
  return 1;
}

int32_t Rules_AssignCourtSpot(CourtSpotLayout* layout, const GAME_ACTOR* actor, int32_t spot, int32_t ball_side) {
  const int32_t slot = actor ? Actor_GetCourtSlot(actor) : 0;
  if (!layout || slot < 1 || slot > 5 || !CSL::IsSpot(spot)) return 0;
  const uint32_t bit = 1u << spot;
  if (bit & RULES_SPOTS_POSITIVE_SIDE && ++layout->positive_count == RULES_SPOTS_PER_SIDE)
    layout->free_mask &= ~RULES_SPOTS_POSITIVE_SIDE;
  if (bit & RULES_SPOTS_NEGATIVE_SIDE && ++layout->negative_count == RULES_SPOTS_PER_SIDE)
    layout->free_mask &= ~RULES_SPOTS_NEGATIVE_SIDE;
  const int32_t k = slot - 1;
  CSL::OffenceSpot(spot, layout->positions[k]);
  layout->spots[k] = spot;
  layout->occupied_slots |= 1u << k;
  CSL::EnsureMirrored();
  const uint32_t closed = bit | CSL::neighbours[spot];
  if (ball_side) {
    const uint32_t all = closed | CSL::exclusions[spot];
    layout->free_mask &= ~all;
    layout->second_free_mask &= ~all;
  } else {
    layout->second_free_mask &= ~bit;
    layout->free_mask &= ~closed;
  }
  return 1;
}

const int32_t* Rules_GetSpotOrder(int32_t row) {
  return row >= 0 && row < RULES_SPOT_ORDERS ? CSL::kOrders[row] : nullptr;
}

float Rules_ScoreSpotOrder(const int32_t* order, GAME_ACTOR* const* players, const int32_t* spot_list, int32_t count) {
  if (!order || !players || !spot_list) return 0.0f;
  float score = 0.0f;
  for (int32_t i = 0; i < count && i < CSL::kOrderWidth; ++i) {
    const int32_t code = spot_list[order[i]] & 31;
    const GAME_ACTOR* p = players[i];
    const PLAYERDATA* row = p ? Actor_GetPlayerRow(p) : nullptr;
    const bool low = code >= CSL::kLowFirst && code <= CSL::kLowLast;
    const int32_t attribute = low ? RosterRecord_GetPlayAttribute3(row) : RosterRecord_GetPlayAttribute4(row);
    const float v = static_cast<float>(attribute) * CSL::kOneOver99 *
                    static_cast<float>(TeamAI_GetSpotValue(p, code, low ? 3 : 0));
    const bool perimeter = code >= CSL::kPerimeterFirst && code <= CSL::kPerimeterLast;
    score += v < CSL::kUnsuitedBelow && perimeter ? CSL::kUnsuitedPerimeter : v;
  }
  return score;
}

int32_t Rules_AssignBestCourtSpots(int32_t n, CourtSpotLayout* layout, const int32_t* spot_list) {
  if (!layout || !spot_list || n <= 0) return 0;
  GAME_ACTOR* players[CSL::kOrderWidth] = {};
  int32_t k = 0;
  const TEAM_GAME_RECORD* offence = Rules_GetState()->offence;
  for (GAME_ACTOR* a = offence ? offence->first_player : nullptr; a && k < n && k < CSL::kOrderWidth;
       a = Actor_GetNextTeammate(a)) {
    const int32_t slot = Actor_GetCourtSlot(a);
    if (slot < 1 || slot > 5 || layout->occupied_slots & (1u << (slot - 1))) continue;
    players[k++] = a;
  }
  int32_t best = 0;
  float best_score = 0.0f;
  for (int32_t row = 0; row < CSL::OrderRows(n); ++row) {
    const float score = Rules_ScoreSpotOrder(CSL::kOrders[row], players, spot_list, k);
    if (row == 0 || score > best_score) best = row, best_score = score;
  }
  for (int32_t i = 0; i < k; ++i) Rules_AssignCourtSpot(layout, players[i], spot_list[CSL::kOrders[best][i]] & 31, 0);
  return k;
}
