#include "gameplay/courteval/possession/event_queries.h"

#include <algorithm>
#include <cmath>

#include "engine/math/hypot.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/courteval/defence/trap_machine.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/rules/court/rules_court.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/offence/slot_states.h"

namespace event_queries_local {

constexpr int32_t kScreenCategory = 0x23;
constexpr int32_t kStarRating = 7;
// The players the star test leaves out, by name hash. The design names
// nine without giving them; none is known here, so the table is empty.
constexpr uint32_t kNotStars[] = {0u};
constexpr int32_t kNotStarCount = 0;

float Distance(const GAME_ACTOR* a, const GAME_ACTOR* b) {
  const float* p = Actor_GetPositionOrOrigin(a);
  const float* q = Actor_GetPositionOrOrigin(b);
  return Util_Hypot(p[0] - q[0], p[2] - q[2]);
}

int32_t SpotOf(const GAME_ACTOR* p) {
  const OFFENCE_SLOT_RECORD* r = TeamAI_GetSlotRecord(p);
  if (r && r->spot > 0) return r->spot;
  return p->physics ? Rules_FindNearestSpot(p->team, p->physics->position, COURTEVAL_NEAREST_SPOT_MASK) : 0;
}
uint32_t Bit(int32_t spot) { return spot >= 0 && spot < 32 ? 1u << spot : 0u; }

}  // namespace event_queries_local

namespace EQL = event_queries_local;

int32_t CourtEval_IsLaneThreat(const GAME_ACTOR* p, GAME_ACTOR* d) {
  if (!p || !p->physics || !Rules_IsPointInLane(p->physics->position, 0.0f)) return 0;
  if (Anim_GetStateCategory(p) == EQL::kScreenCategory || Rules_GetBallHolder() == p) return 1;
  if (d && Behavior_FindEntry(d, &BEHAVIOR_STEP_OUT)) return 1;
  float lateral = 0.0f;
  const float toward = CourtEval_GetSpeedToBasket(p, &lateral);
  return toward > std::fabs(lateral) && toward > COURTEVAL_LANE_THREAT_SPEED ? 1 : 0;
}

GAME_ACTOR* CourtEval_FindFreeDefenderByCost(GAME_ACTOR* d, const GAME_ACTOR* x) {
  if (!d || !x || !d->team) return nullptr;
  const TEAM_CONTROL_RECORD* c = CourtEval_GetTeamControl(d->team);
  if (!c) return nullptr;
  const float own = EQL::Distance(d, x) + CourtEval_GetStayCost(d) - COURTEVAL_FREE_DEFENDER_MARGIN;
  GAME_ACTOR* best = nullptr;
  float best_cost = 0.0f;
  for (GAME_ACTOR* m = d->team->first_player; m; m = Actor_GetNextTeammate(m)) {
    const int32_t slot = Actor_GetCourtSlot(m);
    if (m == d || slot < 1 || slot > 5 || c->help[slot - 1].kind != 0) continue;
    const float cost = EQL::Distance(m, x) + CourtEval_GetStayCost(m);
    if (!best || cost < best_cost) best = m, best_cost = cost;
  }
  return best && best_cost < own ? best : nullptr;
}

int32_t CourtEval_IsStarPlayer(const GAME_ACTOR* p) {
  if (!p) return 0;
  const uint32_t hash = Player_GetNameHash(Actor_GetPlayerRow(p));
  if (std::find(EQL::kNotStars, EQL::kNotStars + EQL::kNotStarCount, hash) != EQL::kNotStars + EQL::kNotStarCount)
    return 0;
  return Player_GetRating(Player_GetActorGameState(p), EQL::kStarRating) >= COURTEVAL_STAR_RATING ? 1 : 0;
}

void CourtEval_GetSpotMasks(const GAME_ACTOR* holder, COURTEVAL_SPOT_MASKS* out) {
  if (!out) return;
  *out = COURTEVAL_SPOT_MASKS{};
  if (!holder || !holder->team) return;
  out->spot = EQL::SpotOf(holder);
  out->own_mask = EQL::Bit(out->spot);
  const GAME_ACTOR* ball_holder = Rules_GetBallHolder();
  for (const GAME_ACTOR* m = holder->team->first_player; m; m = Actor_GetNextTeammate(m)) {
    if (m == holder || m == ball_holder) continue;
    out->teammate_mask |= EQL::Bit(EQL::SpotOf(m));
    if (const OFFENCE_SLOT_RECORD* r = TeamAI_GetSlotRecord(m)) out->teammate_mask |= r->screen_mask;
  }
}
