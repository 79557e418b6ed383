#include "gameplay/behavior/decisions/zone_candidates.h"

#include <algorithm>
#include <cmath>

#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/defence/help_defence.h"
#include "gameplay/actors/defence/zone_defence.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/courteval/defence/defender_slots.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/fouls/rules_defence.h"

namespace zone_candidates_local {
constexpr int32_t kScreenCategory = 0x24;
constexpr int32_t kFrontCategory = 0x4b;

GAME_ACTOR* BallTarget(const GAME_ACTOR* defender) {
  const COURTEVAL_DEFENDER_SLOT* s = CourtEval_GetDefenderSlot(Actor_GetCourtSlot(defender));
  return s ? s->ball_target : nullptr;
}
// The man 0.25 s ahead.
void Ahead(const GAME_ACTOR* a, float out[4]) {
  const float* p = Actor_GetPositionOrOrigin(a);
  const float* v = a && a->physics ? a->physics->velocity : nullptr;
  out[0] = p[0] + (v ? 0.25f * v[0] : 0.0f);
  out[1] = 0.0f;
  out[2] = p[2] + (v ? 0.25f * v[2] : 0.0f);
  out[3] = 1.0f;
}
float DistSq(const float* a, const float* b) {
  const float dx = a[0] - b[0], dz = a[2] - b[2];
  return dx * dx + dz * dz;
}
}  // namespace zone_candidates_local

namespace ZCL = zone_candidates_local;

int32_t Behavior_IsZoneCandidate(const GAME_ACTOR* opponent, const COURTEVAL_ZONE_SLOT* slot, const GAME_ACTOR* defender) {
  if (!opponent || !slot || !defender || !opponent->team || !defender->team) return 0;
  const DEFENCE_COVERAGE* block = Actor_GetDefenceCoverage(defender->team);
  if (!block || slot < block->records || slot >= block->records + 5) return 0;
  const int32_t r = static_cast<int32_t>(slot - block->records);
  int32_t a = 0;
  const GAME_ACTOR* p = opponent->team->first_player;
  for (; p && p != opponent && a < ACTOR_ZONE_DEFENDERS; p = Actor_GetNextTeammate(p)) ++a;
  if (p != opponent || a >= ACTOR_ZONE_DEFENDERS) return 0;
  const ACTOR_ZONE_COVERAGE_CELL* cell = Actor_GetZoneCoverageCell(a, r);
  const float limit = opponent == ZCL::BallTarget(defender) ? 1.6f : 1.5f;
  if (!cell || !(cell->w < limit)) return 0;
  const bool given = block->tail.nearest_record[a] == r;
  const bool nearest =
      Player_FindNearestOnTeam(defender->team, nullptr, Actor_GetPositionOrOrigin(opponent)) == defender;
  if (!given && !nearest) return 0;
  const int32_t oc = Anim_GetStateCategory(opponent);
  if ((oc == ZCL::kScreenCategory || oc == ZCL::kFrontCategory) && Anim_GetStateCategory(defender) != oc) return 0;
  return 1;
}

float Behavior_CompareZoneCandidates(const float centre[4], const GAME_ACTOR* defender, const GAME_ACTOR* a,
                                     const GAME_ACTOR* b) {
  if (!centre || !a || !b) return 0.0f;
  float pa[4], pb[4];
  ZCL::Ahead(a, pa);
  ZCL::Ahead(b, pb);
  float diff = ZCL::DistSq(pa, centre) - ZCL::DistSq(pb, centre);
  if (std::fabs(diff) < 30.48f) {
    float basket[4];
    Player_GetTeamAttackBasket(basket, a);
    diff = ZCL::DistSq(pa, basket) - ZCL::DistSq(pb, basket);
  }
  const GAME_ACTOR* t = ZCL::BallTarget(defender);
  if (a == t) diff -= 91.44f;
  if (b == t) diff += 91.44f;
  return diff;
}

float Behavior_GetZoneGuardDistance(const GAME_ACTOR* actor) {
  return std::clamp(91.44f + (Rules_GetDistanceToAssignment(actor) - 304.8f) * 213.36f / 1219.2f, 91.44f, 304.8f);
}
