#include "gameplay/courteval/offence/dunk_test.h"

#include <algorithm>
#include <cmath>

#include "engine/math/point_table.h"
#include "engine/math/random.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/anim_predicates.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/core/ball_game_order.h"
#include "gameplay/ball/core/ball_scripts.h"
#include "gameplay/behavior/stack/behavior_game_order.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/order/slider_side.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/teamai/offence/slot_states.h"
#include "gameplay/teamai/geometry/team_ai_geometry.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/records/ratings/rating_scheme.h"

namespace dunk_test_local {
constexpr float kAirborne = 30.48f;
constexpr float kLeastSpace = 60.96f;
constexpr float kIgnoreChance[] = {75.0f, 0.0f, 99.0f, 0.6f};
constexpr uint32_t kDrillNoSliders = 0x40000000u;

COURTEVAL_DUNK_SEAMS seams = {};

int32_t Rating(const GAME_ACTOR* a, int32_t n) { return Player_GetRating(Player_GetActorGameState(a), n); }
int32_t RosterRating(const GAME_ACTOR* a, int32_t n) {
  const PLAYERDATA* row = Actor_GetPlayerRow(a);
  return row ? RosterRecord_GetRating(row, n) : 0;
}
void Basket(const GAME_ACTOR* a, float out[4]) { Actor_GetBasketPoint(out, Actor_GetAttackDirection(a->team)); }
float Planar(const float a[4], const float b[4]) {
  const float dx = b[0] - a[0], dz = b[2] - a[2];
  return std::sqrt(dx * dx + dz * dz);
}
bool TeammateScripted(const GAME_ACTOR* p) {
  if (!p->team) return false;
  for (GAME_ACTOR* m = p->team->first_player; m; m = Actor_GetNextTeammate(m))
    if (m != p && (Ball_IsActorScriptActive(m) || Ball_IsScriptFlag2Set(m))) return true;
  return false;
}
// An opponent caught mid-block or mid-move only makes the dunk a chance.
bool OnlyAChance(const GAME_ACTOR* o) {
  return (seams.MultiAnim_IsAnimBusy && seams.MultiAnim_IsAnimBusy(o)) || Anim_GetStateCategory(o) == 0x0d ||
         Anim_IsInCategory29Or2A(o->anim_state) || (seams.MultiAnim_IsSecondBusy && seams.MultiAnim_IsSecondBusy(o));
}
}  // namespace dunk_test_local

namespace DTL = dunk_test_local;

void CourtEval_SetDunkSeams(const COURTEVAL_DUNK_SEAMS* seams) {
  DTL::seams = seams ? *seams : COURTEVAL_DUNK_SEAMS{};
}
const COURTEVAL_DUNK_SEAMS& CourtEval_GetDunkSeams() { return DTL::seams; }

int32_t CourtEval_TestDunk(GAME_ACTOR* actor, int32_t full, int32_t* out) {
  if (out) *out = 0;
  if (!actor || !actor->physics || !actor->team) return 0;
  if (DTL::RosterRating(actor, 7) < 40 || DTL::Rating(actor, 7) < 35) return 0;
  if (Ball_GetBallCount() > 1 && DTL::TeammateScripted(actor)) return 0;
  float basket[4];
  DTL::Basket(actor, basket);
  const float c = DTL::Planar(actor->physics->position, basket);
  if (!full) return CourtEval_TestDunkSpace(actor, c);
  if (TeamAI_GetRecordKind(actor->team->side_index) != 2 && Player_GetHeight(actor) < 190.51f &&
      DTL::Rating(actor, 7) < 51 && DTL::Rating(actor, 35) < 11)
    return 0;
  const bool teaser = Behavior_IsTeaserActive() && DTL::seams.Presentation_GetTeaserMomentKind &&
                      DTL::seams.Presentation_GetTeaserMomentKind() == 8;
  if (teaser || !out) return 1;
  const int32_t play_type = GameMode_GetPlayType();
  const bool tight = play_type >= 4 && play_type <= 6;
  const int32_t path = CourtEval_TestDunkPath(actor, tight ? 45.72f : 91.44f, c, tight ? 0.3f : 0.5f, c);
  if (path == 0) return 1;
  if (path == 2) return 0;
  const float m = CourtEval_GetDunkChance(actor);
  float r = 0.0f;
  if (!CourtEval_IsDrillFlagSet(DTL::kDrillNoSliders) && DTL::seams.GameMode_GetSideSliderAdjust)
    r = DTL::seams.GameMode_GetSideSliderAdjust(Player_GetSliderSide(actor->team));
  const float chance = r <= 0.0f ? m * (r + 1.0f) : m + r * (1.0f - m);
  *out = Util_RandomChance(chance);
  return *out;
}

int32_t CourtEval_TestDunkPath(const GAME_ACTOR* actor, float a, float b, float ratio, float d) {
  if (!actor || !actor->physics || !actor->team || !actor->team->opponent) return 0;
  const float s[4] = {actor->physics->position[0], 0.0f, actor->physics->position[2], 1.0f};
  float basket[4];
  DTL::Basket(actor, basket);
  const float dx = basket[0] - s[0], dz = basket[2] - s[2];
  const float reach = d > b && d > 0.0f ? b / d : 1.0f;
  const float fx = s[0] + dx * reach, fz = s[2] + dz * reach;
  const float len = std::sqrt(dx * dx + dz * dz);
  // Across the path; a player on the basket has no direction and no path.
  if (len <= 0.0f) return 0;
  const float px = dz / len, pz = -dx / len;
  const float w = a + ratio * std::min(b, d);
  const float quad[4][4] = {{s[0] + px * a, 0.0f, s[2] + pz * a, 1.0f},
                            {fx + px * w, 0.0f, fz + pz * w, 1.0f},
                            {fx - px * w, 0.0f, fz - pz * w, 1.0f},
                            {s[0] - px * a, 0.0f, s[2] - pz * a, 1.0f}};
  int32_t result = 0;
  for (GAME_ACTOR* o = actor->team->opponent->first_player; o; o = Actor_GetNextTeammate(o)) {
    if (!o->physics || o->physics->position[1] < DTL::kAirborne) continue;
    if (!TeamAI_IsPointInConvexPolygon(o->physics->position, quad, 4)) continue;
    if (!DTL::OnlyAChance(o)) return 2;
    result = 1;
  }
  return result;
}

float CourtEval_GetDunkChance(const GAME_ACTOR* actor) {
  if (!actor) return 0.0f;
  const float h = Player_GetHeight(actor);
  const float g = ((h - 174.0f) * 0.01f + (DTL::Rating(actor, 41) - 25) * 0.004f +
                   (DTL::Rating(actor, 7) - 25) * 0.006f + (DTL::Rating(actor, 39) - 25) * 0.004f) *
                  static_cast<float>(DTL::Rating(actor, 35)) * 0.02f;
  return GameType_TestRuleBit(2, 18) ? 2.0f * g : g;
}

int32_t CourtEval_TestDunkSpace(GAME_ACTOR* actor, float radius) {
  if (!actor || !actor->team) return 0;
  const int32_t k = DTL::RosterRating(actor, 8);
  if (k < 50) return 0;
  const float e = Util_EvalPointTable(DTL::kIgnoreChance, 2, static_cast<float>(k));
  const float r = std::max(radius, DTL::kLeastSpace);
  float basket[4];
  DTL::Basket(actor, basket);
  if (!actor->team->opponent) return 1;
  for (GAME_ACTOR* o = actor->team->opponent->first_player; o; o = Actor_GetNextTeammate(o)) {
    if (!o->physics || DTL::Planar(o->physics->position, basket) > r) continue;
    if (!Util_RandomChance(e)) return 0;
  }
  return 1;
}
