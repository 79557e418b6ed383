#include "league/records/player_generation.h"

#include <algorithm>
#include <cmath>

#include "engine/math/point_table.h"
#include "engine/math/random.h"
#include "league/game_mode/teams/injuries.h"
#include "league/game_mode/state/league_header.h"
#include "league/records/archetype_template.h"
#include "league/records/field_access.h"
#include "league/records/ratings/overall_rating.h"
#include "league/records/player_data.h"
#include "league/records/player_scores.h"
#include "league/records/record_guard.h"
#include "league/records/record_setters.h"
#include "league/records/record_utils.h"
#include "league/records/small_records.h"
#include "league/records/teams/team_operations.h"
#include "league/roster/league_date.h"

const PLAYER_GENERATION_BODY PLAYER_GENERATION_BODIES[5] = {
    {70, {1, 2, 13, 13, 15, 23, 3, 2, 1, 1}, 160, {2, 1, 4, 9, 11, 12, 7, 6, 9, 6, 3, 3, 1}},
    {72, {1, 1, 2, 7, 11, 16, 23, 10, 3, 1}, 175, {1, 4, 3, 3, 3, 12, 7, 12, 11, 15, 3, 0, 0}},
    {77, {4, 12, 20, 26, 13, 6, 2, 1, 0, 0}, 200, {4, 4, 8, 6, 16, 17, 15, 7, 3, 2, 1, 0, 0}},
    {79, {5, 10, 35, 22, 10, 5, 1, 0, 0, 0}, 210, {2, 1, 3, 5, 5, 14, 16, 8, 17, 6, 4, 3, 1}},
    {81, {5, 15, 27, 26, 6, 2, 2, 1, 0, 1}, 230, {5, 7, 9, 10, 11, 9, 7, 10, 3, 4, 3, 3, 0}},
};

namespace player_generation_local {

constexpr int32_t kStoredFields = 149;
constexpr int32_t kNoPosition = 5;
constexpr float kCmPerInch = 2.54f;
// Ratings 15 and 16: 70 % at 25, 20 % up to 90, 10 % up to 99.
constexpr float kRareRatingCurve[] = {0.7f, 25.0f, 0.9f, 90.0f, 1.0f, 99.0f};

uint32_t Draw() { return static_cast<uint32_t>(Util_GetGameRandomGenerator().Next()); }
int32_t Uniform(int32_t a, int32_t b) {
  const int32_t lo = std::min(a, b), hi = std::max(a, b);
  return lo + static_cast<int32_t>(Draw() % static_cast<uint32_t>(hi - lo + 1));
}
int32_t Round(float x) { return static_cast<int32_t>(std::round(x)); }

// Guarded stores of the fields that have no setter of their own.
template <typename T, typename V>
void Store(PLAYERDATA* p, T* field, V value) {
  if (!RosterRecord_IsWritable(p)) return;
  *field = value;
  RosterRecord_MarkPlayerModified(p);
}

}  // namespace player_generation_local

void RosterRecord_BlendPlayerFromTemplates(PLAYERDATA* player, const PLAYERDATA* template_a,
                                           const PLAYERDATA* template_b, int32_t foreign) {
  using namespace player_generation_local;
  if (!player || !template_a || !template_b) return;
  for (int32_t i = 0; i < kStoredFields; ++i) {
    const int32_t v = Uniform(RosterRecord_GetBaseFieldByIndex(template_a, i), RosterRecord_GetBaseFieldByIndex(template_b, i));
    RosterRecord_SetFieldByIndex(player, i, v);
  }
  RosterRecord_FinishGeneratedPlayer(player, template_a, template_b, foreign);
}

void RosterRecord_FinishGeneratedPlayer(PLAYERDATA* player, const PLAYERDATA* template_a,
                                        const PLAYERDATA* template_b, int32_t foreign) {
  using namespace player_generation_local;
  if (!player || !template_a || !template_b) return;
  const int32_t p = std::min(RosterRecord_GetPlayerPosition(player), 4);
  const PLAYER_GENERATION_BODY& body = PLAYER_GENERATION_BODIES[p];

  GameMode_SetPlayerInjury(player, 0, 0, 0);
  // Origin, then the team references (also when the origin is kept).
  COLLEGEDATA* origin = RosterRecord_PickRandomCollege(RosterRecord_PickRandomCollegeGroup(foreign));
  if (origin) Store(player, &player->college, origin);
  RosterRecord_SetPlayerTeam(player, nullptr);
  Store(player, &player->reference276, nullptr);
  RosterRecord_SetPlayerMatchFlag(player, 1);

  // Jersey: guards 1..25, forwards and centres 21..50, one in five 0..50.
  int32_t jersey;
  if (Draw() % 5u == 0)
    jersey = static_cast<int32_t>(Draw() % 51u);
  else if (p <= 1)
    jersey = 1 + static_cast<int32_t>(Draw() % 25u);
  else
    jersey = 21 + static_cast<int32_t>(Draw() % 30u);
  RosterRecord_SetPlayerValue32(player, jersey);

  // The appearance key is the origin row's; no origin row, no new looks.
  if (origin) RosterRecord_GenerateAppearance(player, origin->value10);

  const int32_t h = RosterRecord_PickWeighted(PLAYER_GENERATION_HEIGHT_STEPS, body.height_weights);
  RosterRecord_SetPlayerHeight(player, static_cast<float>(body.base_height_in + h) * kCmPerInch);
  const int32_t w = RosterRecord_PickWeighted(PLAYER_GENERATION_WEIGHT_STEPS, body.weight_weights);
  const int32_t extra = static_cast<int32_t>(Draw() % 5u);
  RosterRecord_SetPlayerWeight(player, static_cast<float>(body.base_weight_lb + 5 * w + extra));

  // A light build leans to the smaller position, a heavy one to the bigger.
  const float build = 100.0f - 76.92308f * (static_cast<float>(h) * 0.11111111f + static_cast<float>(w) * 0.083333336f - 0.35f);
  const int32_t f = Round(std::clamp(build, 0.0f, 100.0f));
  const int32_t side_weights[3] = {p == 0 ? 0 : f, 30, 100 - f};
  const int32_t side = RosterRecord_PickWeighted(3, side_weights);
  int32_t secondary = side == 0 ? p - 1 : side == 1 ? kNoPosition : std::min(p + 1, kNoPosition);
  if ((secondary == 3 || secondary == 4) &&
      player->height_cm < static_cast<float>(PLAYER_GENERATION_BODIES[secondary].base_height_in) * kCmPerInch)
    secondary = kNoPosition;
  RosterRecord_SetPlayerValue52(player, secondary);

  RosterRecord_SetPlayerHandedness(player, Draw() % 12u != 0 ? 1 : 0);

  const int32_t peak_start = 25 + static_cast<int32_t>(Draw() % 4u);
  RosterRecord_SetPlayerValue32Bits20(player, peak_start);
  RosterRecord_SetPlayerValue32Bits26(player, peak_start + 4 + static_cast<int32_t>(Draw() % 3u));

  RosterRecord_SetFieldByIndex(player, 33,
                               Uniform(RosterRecord_GetFieldByIndex(template_a, 33), RosterRecord_GetFieldByIndex(template_b, 33)));

  RosterRecord_ApplyArchetypeAttributes(player);
  RosterRecord_RegenerateAttributes(player);

  for (const int32_t index : {15, 16}) {
    const float x = Util_RandomBitsToFloat(Draw());
    RosterRecord_SetFieldByIndex(player, index, Round(Util_EvalPointTable(kRareRatingCurve, 3, x)));
  }
  RosterRecord_SetFieldByIndex(player, 23, 25 + static_cast<int32_t>(Draw() % 71u));

  RosterRecord_UpdateCachedOverall(player);
  RosterRecord_SetPlayerValue192Bits0(player, RosterRecord_ReadField(player, PLAYERDATA_OVERALL));
  Store(player, &player->value120, 0.0f);
  RosterRecord_UpdateStanding(player);

  RosterRecord_SetPlayerContractStatus(player, 0);
  RosterRecord_SetPlayerValue184Bits27(player, 0);
  RosterRecord_SetPlayerValue116Bits14(player, 1);
  RosterRecord_ClearContract(player);
  RosterRecord_SetPlayerEditorValue184Bits25(player, 0);
  RosterRecord_SetPlayerFlag208Bit29(player, 0);
  RosterRecord_SetPlayerFlag32Bit9(player, 1);
  RosterRecord_SetPlayerActive(player, 1);
  Store(player, &player->team2, nullptr);
  RosterRecord_SetPlayerValue316Bits12(player, 0);
  RosterRecord_SetPlayerStyle228Bits1(player, 0);

  RosterRecord_SetPlayerValue192Bits8(player, RosterData_GetDateYear(GameMode_GetLeagueDate()) % 100 + 1);
  for (int32_t slot = 0; slot < 24; ++slot) RosterRecord_SetPlayerStatSlot(player, slot, -1);
}
