#include "gameplay/behavior/decisions/mark_routines.h"

#include <algorithm>
#include <cmath>

#include "engine/math/angle.h"
#include "engine/math/point_table.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/decisions/court_positioning.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/gametype/drills/drill_course.h"
#include "gameplay/gametype/drills/drill_state.h"
#include "gameplay/multianim/services/decision_services.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/court/rules_basket.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/offence/slot_states.h"
#include "league/game_mode/settings/game_settings.h"

namespace mark_routines_local {

constexpr float kLooseSlack = 91.44f;
constexpr float kSpeedUnit = 152.4f;
constexpr float kLead = 0.3f;
constexpr float kCourtInset = -91.44f;
constexpr int32_t kDrillPointKind = 11;
constexpr float kAngleHurry[] = {0.0f, 1.5f, 8192.0f, 1.45f, 16384.0f, 1.35f, 24576.0f, 1.0f};
constexpr float kAngleCalm[] = {0.0f, 1.25f, 8192.0f, 1.22f, 16384.0f, 1.17f, 24576.0f, 1.0f};
constexpr float kDepth[] = {762.0f, 1.25f, 1219.2f, 1.0f, 2438.4f, 0.8f};
constexpr uint32_t kBackingIn = 1u << 17;
constexpr float kStandGroundRange = 60.96f;
constexpr float kSetSpeed = 121.92f;
constexpr int32_t kSetCone = 12743;
constexpr int32_t kHelpHandlerWord = 6;

bool Placed(const GAME_ACTOR* a) { return a && a->physics; }
const float* Pos(const GAME_ACTOR* a) { return a->physics->position; }
float BasketZ() { return static_cast<float>(Actor_GetAttackDirection(Rules_GetState()->offence)) * ACTOR_BASKET_Z; }
int32_t HeadingTo(const float from[4], float x, float z) {
  return static_cast<int32_t>(Util_Atan2Angle16(x - from[0], z - from[2]));
}
int32_t AbsDiff(int32_t a, int32_t b) { return std::abs(static_cast<int32_t>(static_cast<int16_t>(a - b))); }

GAME_ACTOR* OnCourtHolder() { return Behavior_GetOnCourtHolder(); }

// The player of the team whose matchup entry is the actor.
GAME_ACTOR* MatchedBy(const TEAM_GAME_RECORD* team, const GAME_ACTOR* actor) {
  const TEAM_CONTROL_RECORD* control = CourtEval_GetTeamControl(team);
  if (!control || !actor) return nullptr;
  for (GAME_ACTOR* p = team->first_player; p; p = Actor_GetNextTeammate(p)) {
    const int32_t slot = Actor_GetCourtSlot(p);
    if (slot >= 1 && slot <= 5 && control->assigned_opponents[slot] == actor) return p;
  }
  return nullptr;
}

}  // namespace mark_routines_local

namespace MRL = mark_routines_local;

void Behavior_PullMarkTowardBasket(const GAME_ACTOR* actor, float point[4], const GAME_ACTOR* marked, int32_t loose) {
  if (!actor || !point) return;
  const GAME_ACTOR* o = Actor_GetOpponent(actor);
  if (!MRL::Placed(o) || o == marked) return;
  float v[4];
  Rules_GetVectorToBasket(o, v);
  const float d_o = std::sqrt(v[0] * v[0] + v[2] * v[2]);
  if (d_o <= 0.0f) return;
  const float e = loose ? MRL::kLooseSlack : 0.0f;
  const float bz = MRL::BasketZ();
  const float px = -point[0], pz = bz - point[2];
  const float d_p = std::sqrt(px * px + pz * pz);
  if (d_p + e < d_o) return;
  const float* vel = o->physics->velocity;
  const float s = (vel[0] * v[0] + vel[2] * v[2]) / d_o;
  const float k = std::min(s / MRL::kSpeedUnit, loose ? 1.5f : 1.0f);
  if (k <= 0.0f) return;
  const float r = d_o - MRL::kLead * s * k;
  if (d_p + e <= r || d_p <= 0.0f) return;
  point[0] = -r * px / d_p;
  point[2] = bz - r * pz / d_p;
  MultiAnim_ClampPointToCourt(point, MRL::kCourtInset);
}

float Behavior_GetMarkDistanceScale(const GAME_ACTOR* actor, const float target[4], int32_t hurry) {
  if (!MRL::Placed(actor) || !target) return 1.0f;
  const float* a = MRL::Pos(actor);
  const int32_t a1 = MRL::HeadingTo(a, target[0], target[2]);
  float toward[4] = {0.0f, 0.0f, MRL::BasketZ(), 1.0f};
  if (GameType_IsDrillRunning() && GameType_GetDrillKind() == MRL::kDrillPointKind) {
    float drill[4];
    if (GameType_GetDrillPoint(drill)) std::copy(drill, drill + 4, toward);
  }
  const int32_t a2 = MRL::HeadingTo(a, toward[0], toward[2]);
  const float t1 = Util_EvalPointTable(hurry ? MRL::kAngleHurry : MRL::kAngleCalm, 4,
                                       static_cast<float>(MRL::AbsDiff(a1, a2)));
  const GAME_ACTOR* m = actor->assignment;
  if (!MRL::Placed(m)) return t1;
  const float* mp = MRL::Pos(m);
  const float* mv = m->physics->velocity;
  const float mx = mp[0] + 0.5f * mv[0], mz = mp[2] + 0.5f * mv[2];
  const float dz = MRL::BasketZ() - mz;
  const float t2 = Util_EvalPointTable(MRL::kDepth, 3, std::sqrt(mx * mx + dz * dz));
  return std::min(t1, t2);
}

float Behavior_GetFarMarkDistance(const GAME_ACTOR* actor, const float distances[6]) {
  if (!distances) return 0.0f;
  const GAME_ACTOR* o = actor ? Actor_GetOpponent(actor) : nullptr;
  if (o && o == MRL::OnCourtHolder()) return 0.4f * distances[5] + 0.6f * distances[4];
  return distances[5];
}

void Behavior_StandGroundAgainstHolder(const GAME_ACTOR* marked, float target[4], const GAME_ACTOR* actor,
                                       float last_distance) {
  if (!marked || !target || !MRL::Placed(actor) || !marked->team) return;
  if (TeamAI_GetRecordKind(marked->team->side_index) == 2) return;
  if (marked != MRL::OnCourtHolder()) return;
  const ANIM_STATE* s = marked->anim_state;
  if (!s || !(s->flag_word1 & MRL::kBackingIn) || s->speed_carry_weight > 0.0f) return;
  if (last_distance >= MRL::kStandGroundRange) return;
  // The defender stops where he stands.
  const float* a = MRL::Pos(actor);
  target[0] = a[0];
  target[1] = 0.0f;
  target[2] = a[2];
  target[3] = a[3];
}

GAME_ACTOR* Behavior_FindHelpPartner(const void* help_block, const GAME_ACTOR* actor) {
  if (!help_block || !actor) return nullptr;
  const GAME_ACTOR* handler = Behavior_WordActor(static_cast<uint32_t>(Behavior_GetWord(help_block, MRL::kHelpHandlerWord)));
  if (handler && handler->team) {
    GAME_ACTOR* own = MRL::MatchedBy(handler->team->opponent, handler);
    if (own && own != actor) return own;
  }
  GAME_ACTOR* doubling = TeamAI_GetHelpRecord()->actors[0];
  if (doubling && doubling != actor) return doubling;
  for (GAME_ACTOR* m = actor->team ? actor->team->first_player : nullptr; m; m = Actor_GetNextTeammate(m))
    if (m != actor && Behavior_FindEntry(m, &BEHAVIOR_STEP_OUT)) return m;
  return nullptr;
}

int32_t Behavior_IsDefenderSetAgainst(const GAME_ACTOR* defender, const GAME_ACTOR* handler) {
  if (!MRL::Placed(defender) || !MRL::Placed(handler)) return 0;
  const float* v = defender->physics->velocity;
  if (std::sqrt(v[0] * v[0] + v[2] * v[2]) < MRL::kSetSpeed) return 1;
  const int32_t motion = static_cast<int32_t>(Util_Atan2Angle16(v[0], v[2]));
  const float* h = MRL::Pos(handler);
  return MRL::AbsDiff(MRL::HeadingTo(MRL::Pos(defender), h[0], h[2]), motion) <= MRL::kSetCone ? 1 : 0;
}
