#include "gameplay/teamai/offence/team_ai_timing.h"

#include <cmath>

#include "engine/input/actor_controller.h"
#include "engine/math/angle.h"
#include "engine/math/random.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/actor_slot_records.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/team/team_coach_record.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/anim_state_row.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/court/rules_court.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/offence/slot_states.h"
#include "gameplay/teamai/core/team_ai_records.h"
#include "league/game_mode/settings/game_speed.h"
#include "league/game_mode/settings/game_settings.h"

namespace team_ai_timing_local {

constexpr float kFoot = 30.48f;
constexpr float kToFeet = 0.0328084f;
constexpr float kBasketZ = 1274.445f;
constexpr int32_t kDrillOfPhase6 = 19;

float Random() { return Util_RandomBitsToFloat(static_cast<uint32_t>(Util_GetGameRandomGenerator().Next())); }

int32_t RoundHalfAway(float v) { return static_cast<int32_t>(v < 0.0f ? v - 0.5f : v + 0.5f); }

int32_t Direction() { return Actor_GetAttackDirection(Rules_GetState()->offence); }

float Clamp(float v, float limit) { return v < -limit ? -limit : (v > limit ? limit : v); }

bool Human(const GAME_ACTOR* a) { return a->controller && a->controller->user_slot != -1; }

// Drill mode off, a drill that keeps the game logic, or drill 19.
bool DrillAllows() {
  return !CourtEval_IsDrillMode() || CourtEval_IsDrillFlagSet(DRILL_FLAG_FULL_GAME) ||
         CourtEval_GetDrillOptionWord() == kDrillOfPhase6;
}

const BEHAVIOR_DESC* HandlerSetPlayRow() {
  static const BEHAVIOR_DESC* row = Behavior_FindRowByName("BEHAVIOR_HANDLER_SET_PLAY");
  return row;
}

bool InFrontCourt(const GAME_ACTOR* a, int32_t d) {
  return a && a->physics && static_cast<float>(d) * a->physics->position[2] >= 0.0f;
}

}  // namespace team_ai_timing_local

namespace TTL = team_ai_timing_local;

float TeamAI_GetPlayActionDelay(const GAME_ACTOR* a) {
  if (!a) return 0.0f;
  const TEAM_GAME_RECORD* offence = Rules_GetState()->offence;
  const int32_t side = offence ? offence->side_index : -1;
  const TeamCoachRecord* record = Player_GetTeamCoachRecord(side);
  switch (TeamAI_GetRecordKind(side)) {
    case 0:
      if (Rules_GetBasketDistanceSquared(a, 1) < 268489.75f) return 0.25f + 0.25f * TTL::Random();
      return 0.5f + 1.5f * TTL::Random();
    case 1:
      return 0.5f * TTL::Random();
    case 2:
    case 3:
    case 5:
      return record && record->designated == a ? 0.0f : 5.0f;
    case 4: {
      const ACTOR_SLOT_RECORD* slot = Actor_GetSlotRecord(a);
      if (!slot || !slot->play_word) return 99.0f;
      if (!Rules_IsActorBeyondArc(a)) return 0.0f;
      return Actor_GetClockTimeLeft() > 6.0f ? 1.0f : 99.0f;
    }
    default:
      return 0.0f;
  }
}

float TeamAI_RandomBellDeviate(float a, float b) {
  const float u = 2.0f * TTL::Random() - 1.0f;
  const float s = u < 0.0f ? -1.0f : 1.0f;
  const float m = std::fabs(u), r = TTL::Random();
  float z;
  if (m <= 0.683f) z = s * r;
  else if (m <= 0.9f) z = s * (1.0f + 0.645f * r);
  else if (m <= 0.954f) z = s * (1.645f + 0.355f * r);
  else if (m <= 0.99f) z = s * (2.0f + 0.576f * r);
  else z = s * (2.576f + 0.424f * r);
  return a + b * z;
}

void TeamAI_SampleShotSpot(const TEAMAI_SHOT_SPOT* spot, int8_t out[2]) {
  if (!spot || !out) return;
  const float d = static_cast<float>(TTL::Direction());
  const float X = spot->x * TTL::kFoot * d, Z = spot->z * TTL::kFoot;
  bool three;
  if (Z <= 1005.84f) three = X * X + (Z - TTL::kBasketZ) * (Z - TTL::kBasketZ) > 439489.4f;
  else three = X + 60.96f > 670.56f || X - 60.96f < -670.56f;
  const int32_t fx = TTL::RoundHalfAway(TeamAI_RandomBellDeviate(spot->x, spot->spread_x));
  const int32_t fz = TTL::RoundHalfAway(TeamAI_RandomBellDeviate(spot->z, spot->spread_z));
  float cx = TTL::Clamp(fx * TTL::kFoot * d, 640.08f), cz = TTL::Clamp(fz * TTL::kFoot * d, 1310.64f);
  if (three) {
    const float bz = d * TTL::kBasketZ;
    const float vx = cx, vz = cz - bz;
    const float len = std::sqrt(vx * vx + vz * vz);
    if (len < 723.9f && len > 0.0f) {
      cx = vx * (739.14f / len);
      cz = bz + vz * (739.14f / len);
    }
  }
  out[0] = static_cast<int8_t>(TTL::RoundHalfAway(d * cx * TTL::kToFeet));
  out[1] = static_cast<int8_t>(TTL::RoundHalfAway(d * cz * TTL::kToFeet));
}

int32_t TeamAI_IsTeamPhase6Allowed(const GAME_ACTOR* a) {
  const TeamCoachRecord* play = a && a->team ? a->team->control : nullptr;
  return play && play->phase == 6 && TTL::DrillAllows() ? 1 : 0;
}

int32_t TeamAI_IsBreakingToBasket(const GAME_ACTOR* p) {
  if (!p || !p->physics || !p->team) return 0;
  if (GameMode_GetPlayersPerSide(GameType_GetRules()) < 3) return 0;
  if (!TTL::Human(p)) {
    const BEHAVIOR_ENTRY* top = Behavior_GetTop(const_cast<GAME_ACTOR*>(p));
    const BEHAVIOR_DESC* row = TTL::HandlerSetPlayRow();
    if (!TeamAI_IsTeamPhase6Allowed(p) || !row || !top || top->row != row) return 0;
  }
  const ACTOR_SLOT_RECORD* slot = Actor_GetSlotRecord(p);
  if (slot && slot->break_word) return 0;
  if (!(Anim_GetStateRowFlags(p) & 0x20u) || (p->flags & 0x10u)) return 0;
  const uint32_t category = p->anim_state && p->anim_state->desc ? p->anim_state->desc->id >> 24 : 0;
  if (category == 2 || category == 3 || category == 4 || category == 0x24) return 0;
  float ahead[4];
  Ball_PredictGroundPosition(ahead, p, 0.2f);
  const float bz = static_cast<float>(Actor_GetAttackDirection(p->team)) * TTL::kBasketZ;
  const float dz = ahead[2] - bz;
  if (ahead[0] * ahead[0] + dz * dz > 449650.72f) return 0;
  const float* v = p->physics->velocity;
  const float speed = std::sqrt(v[0] * v[0] + v[2] * v[2]);
  if (speed < 450.0f && !(p->controller && (p->controller->assist_flags & 0x1u))) return 0;
  const int32_t heading = static_cast<int32_t>(Util_Atan2Angle16(v[0], v[2]));
  const int32_t gap = static_cast<int16_t>(static_cast<uint16_t>(heading - Rules_GetAngleToOwnBasket(p)));
  return (gap < 0 ? -gap : gap) <= 0x2aab ? 1 : 0;
}

int32_t TeamAI_IsAggressionAllowed(const GAME_ACTOR* p, const GAME_ACTOR* v) {
  if (GameType_GetCurrentStateId() != 10 || !TTL::DrillAllows()) return 0;
  const int32_t play_type = GameMode_GetPlayType();
  if (play_type == 3 && GameMode_GetPlayTypeOption() != 1) return 0;
  const int32_t d = TTL::Direction();
  if (!TTL::InFrontCourt(p, d) || !TTL::InFrontCourt(v, d)) return 0;
  if (play_type == 6) return 1;
  const RULES_STATE* r = Rules_GetState();
  if (Rules_GetShotClock() < 2.0f || Rules_GetGameClock() < 5.0f) return 0;
  const int32_t margin = Rules_GetScoreMargin(p->team);
  if (margin < -20 || margin > 25) return 0;
  if (r->period < 4) return 1;
  if (Rules_GetGameClock() < 60.0f) return margin >= -5 ? 1 : 0;
  if (Rules_GetGameClock() < 120.0f) return margin >= -10 ? 1 : 0;
  return 1;
}
