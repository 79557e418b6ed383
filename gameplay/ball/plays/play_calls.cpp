/*
 * Turns a ball handler's preferences into the handle of one play from a play book. A call by
 * preference draws a play type, the type leads to one category or to as many as three featured
 * steps, and a scan over the book's slots keeps a running choice. A handle from a team's own book
 * leaves with the court slots of the players it was picked for. A result of 0 means no play at
 * every level, which lets a caller go on to its next candidate. The spline evaluation stands apart
 * and keeps no state.
 */
#include "gameplay/ball/plays/play_calls.h"

#include "engine/math/random.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/ball/plays/play_book.h"
#include "gameplay/ball/plays/play_table.h"
#include "gameplay/multianim/tendencies/gameplay_utilities.h"
#include "gameplay/multianim/tendencies/play_data_helpers.h"
#include "gameplay/players/court/player_queries.h"
#include "league/records/ratings/overall_rating.h"
#include "league/records/teams/team_data.h"

namespace play_calls_local {

constexpr int32_t kSharedBookTeam = 34;
// Play types 1 and 4..8 call the categories 1 and 6..10.
constexpr int32_t kTypeCategory[9] = {-1, 1, -1, -1, 6, 7, 8, 9, 10};
constexpr float kPreferredWeights[4] = {0.4f, 0.3f, 0.2f, 0.1f};

// Each call uses up one value of the shared game generator, so an added, skipped or reordered draw
// changes what later draws return.
float Draw() { return Util_RandomBitsToFloat(static_cast<uint32_t>(Util_GetGameRandomGenerator().Next())); }

// The left shift drops the bits above the field and the right shift spreads its top bit: with
// shift 8, a field of 0xFFF comes out as -1 and 0x7FF as 2047.
float Signed12(uint32_t word, int32_t shift) {
  return static_cast<float>(static_cast<int32_t>(word << (20 - shift)) >> 20);
}

// The weights of type 2 and 3's three steps: attributes 01 + 02, 03 and 04
// (the last two only from 40 up).
struct STEP_WEIGHTS {
  float w[3];
};
STEP_WEIGHTS Weights(const PLAYERDATA* p) {
  return {{MultiAnim_SumAttributes01And02(p), static_cast<float>(MultiAnim_Attribute03IfSet(p)),
           static_cast<float>(MultiAnim_Attribute04IfSet(p))}};
}

// Categories 2, 3 and 4 in turn: the first play found is the result, each
// later step replaces it with chance w / (w + W).
template <typename PICK>
uint32_t FeaturedSteps(PICK pick, const STEP_WEIGHTS* per_step[3]) {
  uint32_t result = 0;
  float weight = 0.0f;
  for (int32_t step = 0; step < 3; ++step) {
    if (!per_step[step]) continue;
    const float w = per_step[step]->w[step];
    // W is zero while no play has been found, so a positive w then has a chance of 1. With both at
    // zero the step is passed over without a draw.
    if (step > 0) {
      const float sum = w + weight;
      if (!(sum > 0.0f) || !(Draw() < w / sum)) continue;
    }
    if (const uint32_t h = pick(2 + step)) {
      if (step == 2) return h;
      result = h;
      // W grows only when a step's play is taken: with weights 60, 50 and 90 and a play found
      // first, the third step's chance is 90 / 200 after a taken second step and 90 / 150
      // otherwise.
      weight = step == 0 ? w : w + weight;
    }
  }
  return result;
}

}  // namespace play_calls_local

namespace PCL = play_calls_local;

void Ball_EvalPathSpline(const uint32_t points[4], float out_position[4], float out_tangent[4], float t) {
  const float t2 = t * t, t3 = t2 * t;
  // The weights are 0, 1, 0, 0 at t = 0 and 0, 0, 1, 0 at t = 1, so the outer two points shape the
  // curve without lying on it.
  const float b[4] = {(-t3 + 2.0f * t2 - t) * 0.5f, (3.0f * t3 - 5.0f * t2 + 2.0f) * 0.5f,
                      (-3.0f * t3 + 4.0f * t2 + t) * 0.5f, (t3 - t2) * 0.5f};
  // Term by term the derivatives of b; at t = 0 they give half of P2 - P0. The tangent is not
  // normalised.
  const float d[4] = {(-3.0f * t2 + 4.0f * t - 1.0f) * 0.5f, (9.0f * t2 - 10.0f * t) * 0.5f,
                      (-9.0f * t2 + 8.0f * t + 1.0f) * 0.5f, (3.0f * t2 - 2.0f * t) * 0.5f};
  float x = 0.0f, z = 0.0f, dx = 0.0f, dz = 0.0f;
  for (int32_t i = 0; i < 4; ++i) {
    const float px = PCL::Signed12(points[i], 8), pz = PCL::Signed12(points[i], 20);
    x += px * b[i];
    z += pz * b[i];
    dx += px * d[i];
    dz += pz * d[i];
  }
  out_position[0] = x, out_position[1] = 0.0f, out_position[2] = z, out_position[3] = 1.0f;
  out_tangent[0] = dx, out_tangent[1] = 0.0f, out_tangent[2] = dz, out_tangent[3] = 0.0f;
}

int32_t Ball_GetTeamPlayBookKey(const TEAM_GAME_RECORD* team) {
  const TEAMDATA* t = team ? Player_GetGameTeamData(team) : nullptr;
  return t ? static_cast<int32_t>(t->team_id) : -1;
}

uint32_t Ball_PickCategoryPlay(int32_t category, TEAM_GAME_RECORD* team, GAME_ACTOR* player, GAME_ACTOR* teammate,
                               int32_t force) {
  // Keeps the mask's shift below within 32 bits.
  if (category < 0 || category > 31) return 0;
  const int32_t key = Ball_GetTeamPlayBookKey(team);
  const PLAYERDATA* p = Actor_GetPlayerRow(player);
  const PLAYERDATA* m = teammate ? Actor_GetPlayerRow(teammate) : nullptr;
  const uint32_t mask = 1u << category | (category == 2 || category == 3 ? 0x20u : 0u);
  const bool player_any = force || Ball_AcceptsAnyPlaySlot(p);
  // Without a team-mate the second featured slot rules nothing out.
  const bool mate_any = !teammate || force || Ball_AcceptsAnyPlaySlot(m);
  const int32_t position = p ? RosterRecord_GetPrimaryPosition(p) : 0;
  uint32_t choice = 0;
  float total = 0.0f;
  int32_t taken[2] = {0, 0};  // plays in the 0.4 and the 0.6 group
  for (int32_t slot = 0; slot < PLAY_BOOK_SLOTS; ++slot) {
    const uint32_t h = Ball_FindPlayBookPlay(key, slot);
    const PLAY_RECORD* r = Ball_ResolvePlayHandle(h);
    if (!r || !((mask >> (static_cast<uint32_t>(Ball_PlayCategory(r)) & 31u)) & 1u)) continue;
    if (!player_any && Ball_PlayFirstSlot(r) == Ball_PlayHandlerSlot(r)) continue;
    if (!mate_any && Ball_PlaySecondSlot(r) == Ball_PlayHandlerSlot(r)) continue;
    const int32_t group = !force && Ball_PlayFirstSlot(r) != position ? 0 : 1;
    const float g = group ? 0.6f : 0.4f;
    // A group adds its weight once, at its first play, so a book with plays of one group gives g /
    // (n * g) = 1 / n, an even choice.
    if (taken[group]++ == 0) total += g;
    // For a 0.4 play followed by two 0.6 plays the chances are 0.4 / 0.4, then 0.6 / 1.0, then 0.6
    // / (2 * 1.0) = 0.3.
    if (PCL::Draw() < g / (static_cast<float>(taken[group]) * total)) choice = h;
  }
  // Leaves before the slot bits are written, so that no play stays exactly 0.
  if (!choice) return 0;
  choice = Ball_SetPlayHandleSlot(choice, 20, Actor_GetCourtSlot(player));
  return Ball_SetPlayHandleSlot(choice, 23, teammate ? Actor_GetCourtSlot(teammate) : 0);
}

uint32_t Ball_PickPlayByType(int32_t type, TEAM_GAME_RECORD* team, GAME_ACTOR* player) {
  if (type < 0 || type > 8 || !player) return 0;
  if (PCL::kTypeCategory[type] >= 0) return Ball_PickCategoryPlay(PCL::kTypeCategory[type], team, player, nullptr, 0);
  if (type == 2) {
    GAME_ACTOR* mates[3] = {};
    PCL::STEP_WEIGHTS w[3];
    const PCL::STEP_WEIGHTS* per_step[3] = {};
    for (int32_t i = 0; i < 3; ++i) {
      // The three team-mates are drawn before any play is looked up. One that isn't found leaves
      // his step's pointer null, so the pick below never sees a null team-mate.
      mates[i] = MultiAnim_DrawPassTargetByType(player, 2 + i);
      if (!mates[i]) continue;
      w[i] = PCL::Weights(Actor_GetPlayerRow(mates[i]));
      per_step[i] = &w[i];
    }
    return PCL::FeaturedSteps(
        [&](int32_t c) { return Ball_PickCategoryPlay(c, team, player, mates[c - 2], 0); }, per_step);
  }
  if (type == 3) {
    GAME_ACTOR* caller = MultiAnim_DrawPassTargetByRole(player);
    if (!caller) return 0;
    // The parts swap here: the drawn team-mate is passed as the player and the given player as the
    // team-mate, with force set so that no slot test applies. The player's own attributes weigh
    // all three steps.
    const PCL::STEP_WEIGHTS own = PCL::Weights(Actor_GetPlayerRow(player));
    const PCL::STEP_WEIGHTS* per_step[3] = {&own, &own, &own};
    return PCL::FeaturedSteps([&](int32_t c) { return Ball_PickCategoryPlay(c, team, caller, player, 1); },
                              per_step);
  }
  return 0;
}

uint32_t Ball_CallPlayForPlayer(GAME_ACTOR* handler) {
  if (!handler) return 0;
  int32_t types[4];
  Ball_GetPreferredPlayCategories(Actor_GetPlayerRow(handler), types);
  float weights[4];
  for (int32_t i = 0; i < 4; ++i) weights[i] = PCL::kPreferredWeights[i];
  for (int32_t n = 4; n > 0; --n) {
    int32_t pick = 0;
    float sum = 0.0f;
    for (int32_t j = 0; j < n; ++j) {
      sum += weights[j];
      // One pass gives type j the chance weight / total: the first is kept with 0.4/0.7 * 0.7/0.9
      // * 0.9/1.0 = 0.4.
      if (PCL::Draw() < weights[j] / sum) pick = j;
    }
    if (const uint32_t h = Ball_PickPlayByType(types[pick], handler->team, handler)) return h;
    // The drawn type goes to the end with its weight; the others stay in the draw.
    const int32_t type = types[pick];
    const float weight = weights[pick];
    for (int32_t j = pick; j < 3; ++j) types[j] = types[j + 1], weights[j] = weights[j + 1];
    types[3] = type;
    weights[3] = weight;
  }
  return 0;
}

uint32_t Ball_PickSharedBookPlay(int32_t variant, int32_t category, int32_t same_handler) {
  uint32_t choice = 0;
  uint32_t seen = 0;
  for (int32_t slot = 0; slot < PLAY_BOOK_SLOTS; ++slot) {
    const uint32_t h = Ball_FindPlayBookPlay(PCL::kSharedBookTeam, slot);
    const PLAY_RECORD* r = Ball_ResolvePlayHandle(h);
    if (!r || Ball_PlayVariant(r) != variant || Ball_PlayCategory(r) != category) continue;
    // The flag is reduced to a bool first, so any nonzero value counts as set.
    if ((Ball_PlayFirstSlot(r) == Ball_PlayHandlerSlot(r)) != (same_handler != 0)) continue;
    ++seen;
    // The k-th fitting play replaces the choice with chance 1 / k, which leaves every fitting play
    // equally likely without counting them beforehand.
    if (PCL::Draw() < 1.0f / static_cast<float>(seen)) choice = h;
  }
  return choice;
}
