#include "gameplay/courteval/contests/drill_setup.h"

#include <cmath>

#include "engine/math/angle.h"
#include "engine/math/random.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/settings/game_settings.h"

namespace drill_setup_local {

constexpr float kBasketZ = 1274.445f;

COURTEVAL_DRILL_VALUES values{};
COURTEVAL_DRILL_SETUP_SERVICES services{};

int32_t Clamp06(int32_t v) { return v < 0 ? 0 : v > 6 ? 6 : v; }
uint32_t Random() { return static_cast<uint32_t>(Util_GetGameRandomGenerator().Next()); }

TEAM_GAME_RECORD* Offence() {
  TEAM_GAME_RECORD* o = Rules_GetState()->offence;
  return o ? o : Player_GetTeamGameRecord(0);
}

}  // namespace drill_setup_local

namespace dsl = drill_setup_local;

void CourtEval_SetDrillSetupServices(const COURTEVAL_DRILL_SETUP_SERVICES* services) {
  dsl::services = services ? *services : COURTEVAL_DRILL_SETUP_SERVICES{};
}
const COURTEVAL_DRILL_SETUP_SERVICES& CourtEval_GetDrillSetupServices() { return dsl::services; }

int32_t CourtEval_ApplyDrillDescriptorValues(const DRILL_DESCRIPTOR* d, int32_t team_choice) {
  if (!d || d->kind < 0 || d->kind > 4) return 0;
  const int32_t n = d->kind + 1;
  COURTEVAL_DRILL_VALUES& v = dsl::values;
  if (team_choice) {
    GameMode_SetHomeVacantPlaces(n - d->counts[1]);
    GameMode_SetAwayVacantPlaces(n - d->counts[0]);
    v.side_flag = d->invert != 1 ? 1 : 0;
    v.word_x = dsl::Clamp06(d->table_counts[1]);
    v.result = d->table_counts[0];
  } else {
    GameMode_SetHomeVacantPlaces(n - d->counts[0]);
    GameMode_SetAwayVacantPlaces(n - d->counts[1]);
    v.side_flag = d->invert != 0 ? 1 : 0;
    v.word_x = dsl::Clamp06(d->table_counts[0]);
    v.result = d->table_counts[1];
  }
  v.word_c = dsl::Clamp06(v.result);
  return v.result;
}

const COURTEVAL_DRILL_VALUES* CourtEval_GetDrillValues() { return &dsl::values; }
void CourtEval_ResetDrillValues() { dsl::values = COURTEVAL_DRILL_VALUES{}; }

void CourtEval_ResetDrillMatchups() {
  if (!CourtEval_IsDrillMode()) return;
  CourtEval_StopDrillClock();
  if (const DRILL_HOOKS* hooks = CourtEval_GetDrillHooks(); hooks && hooks->matchup_reset) hooks->matchup_reset();
  if (CourtEval_IsDrillFlagSet(DRILL_FLAG_KEEP_MATCHUPS)) return;
  for (int32_t side = 0; side < 2; ++side) Actor_SetDefaultMatchups(Player_GetTeamGameRecord(side));
  for (int32_t side = 0; side < 2; ++side) Actor_ResetMatchups(Player_GetTeamGameRecord(side));
}

int32_t CourtEval_PickDrillFormation(const TEAM_GAME_RECORD* team, float (*out_points)[4], int32_t* out_headings) {
  const DRILL_DESCRIPTOR* d = CourtEval_GetDrillDescriptor(CourtEval_GetDrillBlock()->index);
  if (!team || !out_points || !out_headings || !d || !CourtEval_IsDrillMode()) return 0;
  const TEAM_GAME_RECORD* offence = dsl::Offence();
  const int32_t table = team == offence ? 0 : 1;
  const void* list = d->tables[table];
  const DRILL_HOOKS* hooks = CourtEval_GetDrillHooks();
  if (hooks && hooks->formation[table]) list = hooks->formation[table](d, out_points);
  const int32_t rows = d->table_counts[table];
  if (!list || rows <= 0) return 0;
  const COURTEVAL_DRILL_FORMATION& row =
      static_cast<const COURTEVAL_DRILL_FORMATION*>(list)[dsl::Random() % static_cast<uint32_t>(rows)];
  const int32_t count = row.count < 0 ? 0 : row.count > COURTEVAL_FORMATION_SPOTS ? COURTEVAL_FORMATION_SPOTS : row.count;
  const float dir = static_cast<float>(Actor_GetAttackDirection(offence));
  // The offence faces the basket it attacks, the defence the other way.
  const int32_t toward_minus = (table == 0 ? dir : -dir) < 0.0f;
  for (int32_t i = 0; i < count; ++i) {
    out_points[i][0] = row.points[i][0] * dir;
    out_points[i][1] = row.points[i][1];
    out_points[i][2] = row.points[i][2] * dir;
    out_points[i][3] = row.points[i][3];
    out_headings[i] = toward_minus ? 0x8000 : 0;
  }
  return count;
}

void CourtEval_PlaceRandomDrillSpots() {
  const float d = static_cast<float>(Actor_GetAttackDirection(dsl::Offence()));
  for (int32_t i = 0; i < COURTEVAL_RANDOM_DRILL_SPOTS; ++i) {
    const int32_t a = static_cast<int32_t>(dsl::Random() & 0xFFFFu);
    float s = 0.0f, c = 0.0f;
    Util_AngleSinCos(a, &s, &c);
    const float r = COURTEVAL_RANDOM_SPOT_RADII[i];
    const float spot[4] = {r * c, 0.0f, d * dsl::kBasketZ - d * r * std::fabs(s), 1.0f};
    CourtEval_SetDrillSpot(spot, i);
  }
  CourtEval_ResetDrillMatchups();
  if (dsl::services.GameType_StepDrillSpots) dsl::services.GameType_StepDrillSpots();
}
