#include "gameplay/teamai/passes/move_target.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/math/angle.h"
#include "engine/math/hypot.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/team/team_coach_record.h"
#include "gameplay/anim/services/ai_decisions.h"
#include "gameplay/anim/services/small_math.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "gameplay/actors/core/move_decision_types.h"
#include "gameplay/courteval/offence/situation_flags.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/gametype/drills/drill_state.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/passes/pass_seams.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/court/state_predicates.h"
#include "gameplay/players/stoppage/game_mode_predicates.h"
#include "gameplay/rules/court/rules_court.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/passes/move_adjust.h"
#include "gameplay/teamai/passes/move_seams.h"
#include "gameplay/teamai/offence/team_ai_timing.h"
#include "league/game_mode/settings/game_settings.h"

namespace move_target_local {

constexpr float kMoving = 210.0f;
constexpr float kFrontCourtDrive = 792.48f;
constexpr float kShort = 137.16f;
constexpr int32_t kCone35 = 6372;
constexpr uint32_t kNoTargetFlags = 0x38u;
constexpr uint32_t kDrillNoTarget = 0x20000u;

const float* Pos(const GAME_ACTOR* a) { return a->physics->position; }
const float* Vel(const GAME_ACTOR* a) { return a->physics->velocity; }
float Speed(const GAME_ACTOR* a) { return Util_Hypot(Vel(a)[0], Vel(a)[2]); }
float Dir(const GAME_ACTOR* a) { return static_cast<float>(Actor_GetAttackDirection(a ? a->team : nullptr)); }
void Basket(const GAME_ACTOR* a, float out[4]) { Actor_GetBasketPoint(out, Actor_GetAttackDirection(a->team)); }
float Planar(const float* a, const float* b) { return Util_Hypot(a[0] - b[0], a[2] - b[2]); }
int32_t Heading(const float* from, const float* to) {
  return static_cast<int32_t>(Util_Atan2Angle16(to[0] - from[0], to[2] - from[2]));
}
int32_t VelHeading(const GAME_ACTOR* a) { return static_cast<int32_t>(Util_Atan2Angle16(Vel(a)[0], Vel(a)[2])); }
int32_t Diff(int32_t a, int32_t b) { return std::abs(static_cast<int32_t>(static_cast<int16_t>(static_cast<uint16_t>(a - b)))); }
bool Human(const GAME_ACTOR* a) { return a && a->controller && a->controller->user_slot >= 0; }
bool Valid(const GAME_ACTOR* a) { return a && a->physics; }
int32_t Phase(const GAME_ACTOR* a) { return a && a->team && a->team->control ? a->team->control->phase : 0; }
bool IsState(const GAME_ACTOR* a, const ANIM_STATE_DESC* d) { return a->anim_state && a->anim_state->desc == d; }

// 100 cm along P's motion (the ball's physics target of P); false when the
// motion is shorter than 0.1.
bool AlongMotion(const GAME_ACTOR* p, float out[4]) {
  const float* v = Vel(p);
  const float l = Util_Hypot(v[0], v[2]);
  if (l < 0.1f) return false;
  out[0] = Pos(p)[0] + v[0] / l * 100.0f;
  out[1] = 0.0f;
  out[2] = Pos(p)[2] + v[2] / l * 100.0f;
  out[3] = 1.0f;
  return true;
}
}  // namespace move_target_local

namespace MTL = move_target_local;

int32_t TeamAI_IsHeadingToBasket(const GAME_ACTOR* p) {
  if (!MTL::Valid(p)) return 0;
  float b[4];
  MTL::Basket(p, b);
  const float dot = MTL::Vel(p)[0] * (b[0] - MTL::Pos(p)[0]) + MTL::Vel(p)[2] * (b[2] - MTL::Pos(p)[2]);
  return dot >= 0.0f && MTL::Planar(MTL::Pos(p), b) >= 274.32f ? 1 : 0;
}

int32_t TeamAI_IsRunningAtBasket(const GAME_ACTOR* p) {
  if (!MTL::Valid(p) || GameType_GetCurrentStateId() != GAME_STATE_LIVE || Player_IsPlayType4Variant1()) return 0;
  float b[4];
  MTL::Basket(p, b);
  const int32_t to_basket = MTL::Heading(MTL::Pos(p), b);
  if (MTL::Speed(p) < MTL::kMoving || MTL::Diff(MTL::VelHeading(p), to_basket) > 7283) return 0;
  if (!MTL::Human(p) && MTL::IsState(p, &ANIM_STATE_DRIVE_CUT)) return 1;
  const float d = MTL::Planar(MTL::Pos(p), b);
  const float front = MTL::Dir(p) * MTL::Pos(p)[2];
  const TEAMAI_MOVE_SEAMS& seams = TeamAI_GetMoveSeams();
  if (MTL::Phase(p) == 2 && seams.GameMode_IsFastBreakOn && seams.GameMode_IsFastBreakOn() && front > 304.8f) {
    int32_t crowd = 0;
    if (p->team && p->team->opponent)
      for (GAME_ACTOR* o = p->team->opponent->first_player; o; o = Actor_GetNextTeammate(o))
        if (MTL::Valid(o) && MTL::Planar(MTL::Pos(o), b) < 365.76f) ++crowd;
    if (!(d > 457.2f && crowd >= 3)) {
      if (MTL::Human(p)) return 1;
      const int32_t setting = seams.Actor_GetBreakSetting ? seams.Actor_GetBreakSetting(p) : 0;
      if (setting >= 1 && setting <= 3 && !MultiAnim_IsHeldByPartner(p)) return 1;
    }
  }
  return d < MTL::kFrontCourtDrive && MTL::Diff(MTL::VelHeading(p), to_basket) <= MTL::kCone35 &&
                 MTL::Diff(p->physics->facing, to_basket) <= 10923
             ? 1
             : 0;
}

int32_t TeamAI_FindFastBreakLane(const GAME_ACTOR* p, const GAME_ACTOR* v) {
  if (!MTL::Valid(p) || !MTL::Valid(v) || GameType_GetCurrentStateId() != GAME_STATE_LIVE) return 0;
  const float dir = MTL::Dir(p);
  if (dir * MTL::Pos(v)[2] >= -701.04f) return 0;
  const float pz = dir * MTL::Pos(p)[2];
  float b[4];
  MTL::Basket(p, b);
  if (pz < -708.66f || pz > 152.4f || MTL::Planar(MTL::Pos(p), b) < 1426.845f || MTL::Phase(p) != 2) return 0;
  const auto may = TeamAI_GetMoveSeams().Actor_MayRunFastBreak;
  if (!may || !may(p)) return 0;
  const float* u = MTL::Vel(p);
  if (Util_Hypot(u[0], u[2]) < 91.44f || u[2] * dir <= 0.0f) return 0;
  const int32_t up = dir > 0.0f ? 0 : 0x8000;
  const int32_t facing = p->physics->facing;
  if (MTL::Diff(facing, up) > 4552 && MTL::Diff(facing, MTL::Heading(MTL::Pos(p), b)) > 4552) return 0;
  if (MTL::Planar(MTL::Pos(v), MTL::Pos(p)) < 457.2f) return 0;
  const GAME_ACTOR* o = p->team && p->team->opponent ? Player_FindNearestOnTeam(p->team->opponent, nullptr, MTL::Pos(p)) : nullptr;
  return !o || !o->physics || MTL::Planar(MTL::Pos(o), MTL::Pos(p)) >= 304.8f ? 1 : 0;
}

int32_t TeamAI_GetPassTarget(const GAME_ACTOR* v, float out[4], int32_t* flag) {
  if (!MTL::Valid(v) || !out) return 0;
  int32_t f = 1;
  if (!MultiAnim_GetCatchSpot(v, out)) {
    f = 0;
    if (!TeamAI_IsTeamPhase6Allowed(v)) return 0;
    CourtEval_GetDrillSpot(out, 0);
  }
  if (v->anim_state && v->anim_state->time_in_state > 0.4f) return 0;
  if (MTL::Planar(MTL::Pos(v), out) > 152.4f) {
    const bool pushing = v->controller && v->controller->stick_magnitude > 0.0f;
    if (!pushing || MTL::Speed(v) <= 0.0f || MTL::Diff(MTL::VelHeading(v), MTL::Heading(MTL::Pos(v), out)) > 8192) return 0;
  }
  if (flag) *flag = f;
  return 1;
}

void TeamAI_GetRunApproach(const GAME_ACTOR* p, const MOVE_DECISION* s, int32_t* approach, int32_t* proceed) {
  int32_t a = 0, k = 0;
  if (MTL::Valid(p) && p->anim_state && s) {
    const ANIM_STATE* st = p->anim_state;
    const float v = MTL::Speed(p);
    const int32_t category = Anim_GetStateCategory(p);
    const bool held = MultiAnim_IsHeldByPartner(p) != 0;
    if (st->desc == &ANIM_STATE_MOVE) {
      a = k = st->hold_flag ? 0 : 1;
    } else if (st->desc == &ANIM_STATE_DRIVE_CUT) {
      if (st->flag_word2 & 0x10000u) {
        k = 1;
        a = (v < MTL::kMoving || (s->flags & SITUATION_FLAG_BACKING_OUT)) ? 1 : 2;
      }
    } else if (category == 0x4c || category == 0x44) {
      if ((s->flags & SITUATION_FLAG_STATE_4C) || held)
        a = k = 1;
      else if (v >= MTL::kMoving)
        a = k = 1;
    } else if (held) {
      a = k = 1;
    } else if (v >= MTL::kMoving) {
      if (GameType_GetCurrentStateId() == GAME_STATE_DEAD_BALL) {
        const GAME_ACTOR* o =
            p->team && p->team->opponent ? Player_FindNearestOnTeam(p->team->opponent, nullptr, MTL::Pos(p)) : nullptr;
        const bool near = o && o->physics && MTL::Planar(MTL::Pos(o), MTL::Pos(p)) < 243.84f;
        k = 1;
        a = !(s->flags & SITUATION_FLAG_BACKING_OUT) || near ? 2 : 1;
      } else if (s->flags & SITUATION_FLAG_BACKING_OUT) {
        a = k = p->physics->blend_channel.weights[0] < 0.125f ? 0 : 1;
      } else if (s->flags2 & SITUATION_FLAG2_TURNING_RUN) {
        a = k = 1;
      } else if (MTL::Vel(p)[2] * MTL::Dir(p) < 0.0f) {
        a = k = 0;
      } else {
        a = 2;
        k = 1;
      }
    }
  }
  if (approach) *approach = a;
  if (proceed) *proceed = k;
}

void TeamAI_ChooseMoveTarget(MOVE_DECISION* s, GAME_ACTOR* v, GAME_ACTOR* p, int32_t kind, uint32_t flags) {
  if (!s || !MTL::Valid(p)) return;
  // 1. Start.
  float b[4];
  MTL::Basket(p, b);
  const float* pp = MTL::Pos(p);
  const float d = MTL::Planar(pp, b);
  s->approach = 0;
  for (int32_t i = 0; i < 4; ++i) s->target_point[i] = pp[i];
  s->face_heading = s->move_heading = Anim_GetRootMotionFacing(p);
  // 2. Stop.
  if ((flags & MTL::kNoTargetFlags) || (s->flags2 & (SITUATION_FLAG2_DENIED | SITUATION_FLAG2_NO_TARGET)) ||
      Anim_GetStateCategory(p) == 0x23 || MultiAnim_IsBusy(p) ||
      (GameType_GetCurrentStateId() == GAME_STATE_DEAD_BALL &&
       (GameType_TestRuleBit(2, 5) || Rules_GetState()->dead_ball)) ||
      (CourtEval_IsDrillMode() && CourtEval_IsDrillFlagSet(MTL::kDrillNoTarget)))
    return;
  // 3.
  int32_t m = 0, proceed = 0;
  TeamAI_GetRunApproach(p, s, &m, &proceed);
  // 4. Drive wanted, lane blocked.
  int32_t w = 0, blocked = 0;
  if (kind == 5) {
    w = 1;
  } else if (kind == 11) {
    const TEAMAI_MOVE_SEAMS& seams = TeamAI_GetMoveSeams();
    if (!MTL::Human(p) && MTL::Human(v) && MTL::Valid(v) && seams.GameMode_IsCutOptionOn &&
        seams.GameMode_IsCutOptionOn(v->controller->user_slot) && v->controller->stick_magnitude > 0.6f) {
      float vb[4];
      MTL::Basket(v, vb);
      if (MTL::Diff(v->controller->stick_angle, MTL::Heading(MTL::Pos(v), vb)) <= MTL::kCone35 && d < MTL::kFrontCourtDrive)
        w = 1;
      else
        blocked = 1;
    }
  } else if (kind == 4) {
    w = MTL::Speed(p) >= MTL::kMoving && MTL::Diff(MTL::VelHeading(p), MTL::Heading(pp, b)) <= MTL::kCone35 &&
                d < MTL::kFrontCourtDrive
            ? 1
            : 0;
  }
  // 5.
  if (TeamAI_FindFastBreakLane(p, v)) {
    s->flags |= SITUATION_FLAG_FAST_BREAK_LANE;
    w = 1;
  }
  // 6. Confirmation.
  if (TeamAI_IsRunningAtBasket(p) || (flags & 0x80u))
    w = blocked ? 0 : 1;
  else if (!(proceed == 1 && TeamAI_IsHeadingToBasket(p)))
    w = 0;
  if (MultiAnim_IsHeldByPartner(p)) w = blocked = 0;
  // 7. Target.
  float t[4] = {pp[0], 0.0f, pp[2], 1.0f};
  int32_t approach = 0, direct = 0;
  float spot[4];
  int32_t pass_flag = 0;
  if (MTL::Valid(v) && MultiAnim_GetPendingPassTarget(v, spot)) {
    for (int32_t i = 0; i < 4; ++i) t[i] = spot[i];
    approach = 2;
    proceed = direct = 1;
    w = 0;
  } else if (w) {
    if (d <= MTL::kShort) return;
    const float k = (d - MTL::kShort) / d;
    t[0] = pp[0] + (b[0] - pp[0]) * k;
    t[2] = pp[2] + (b[2] - pp[2]) * k;
    approach = 2;
    proceed = direct = 1;
  } else if ((kind == 15 || kind == 16) && MTL::Valid(v) && v->controller && v->controller->mode == 2 &&
             MultiAnim_GetSetPlaySpot(v, spot)) {
    float predicted[4];
    TeamAI_PredictMoveTarget(predicted, v, p);
    if (MTL::Planar(spot, predicted) > 304.8f) {
      for (int32_t i = 0; i < 4; ++i) t[i] = spot[i];
      approach = m ? m : 1;
      proceed = direct = 1;
    } else {
      if (!MTL::AlongMotion(p, t)) return;
      approach = m;
    }
  } else if (blocked && MTL::Valid(v)) {
    t[0] = pp[0] + std::sin(static_cast<float>(v->controller->stick_angle) * 9.58738e-5f) * 100.0f;
    t[2] = pp[2] + std::cos(static_cast<float>(v->controller->stick_angle) * 9.58738e-5f) * 100.0f;
    approach = m ? m : 1;
    proceed = 1;
  } else if (MTL::Valid(v) && MultiAnim_GetSetPlayCutTarget(p, v, spot)) {
    for (int32_t i = 0; i < 4; ++i) t[i] = spot[i];
    approach = 1;
    proceed = direct = 1;
  } else {
    if (m == 0) return;
    if (MTL::Valid(v) && TeamAI_GetPassTarget(v, spot, &pass_flag)) {
      for (int32_t i = 0; i < 4; ++i) t[i] = spot[i];
      proceed = 1;
      if (pass_flag) {
        approach = 2;
      } else {
        approach = 1;
        direct = 1;
      }
    } else {
      if (!MTL::AlongMotion(p, t)) return;
      approach = m;
      const GAME_BALL* ball = Ball_GetCurrentBall();
      const float dir = MTL::Dir(p);
      if (dir * pp[2] < 0.0f && ball && dir * pp[2] > dir * ball->position[2]) {
        // Straight up the court within 75° turns to within 20° of it.
        const int32_t up = dir > 0.0f ? 0 : 0x8000;
        const int32_t h = MTL::Heading(pp, t);
        const int32_t off = static_cast<int16_t>(static_cast<uint16_t>(h - up));
        if (std::abs(off) <= 13653) {
          const int32_t turned = up + std::clamp(off, -3641, 3641);
          KZVECTOR4 fwd = {0.0f, 0.0f, 100.0f, 0.0f}, out;
          Util_RotateVecByAngle16(&out, &fwd, turned);
          t[0] = pp[0] + out.x;
          t[2] = pp[2] + out.z;
        }
      }
    }
  }
  // 8. Facing, 9. the adjustment, on a copy: a refused or too short move
  // leaves the record as the start left it.
  MOVE_DECISION adjusting = *s;
  if (MTL::Valid(v) && MTL::Diff(adjusting.face_heading, MTL::Heading(pp, MTL::Pos(v))) > 0x4000)
    adjusting.face_heading = MTL::Heading(pp, t);
  const int32_t off_court = kind == 15 || kind == 16 ? 1 : 0;
  float adjusted[4];
  if (!TeamAI_AdjustMoveTarget(t, adjusted, v, p, &adjusting, direct, w, approach, off_court ? 0 : 1)) return;
  // 10.
  if (MTL::Planar(adjusted, pp) < 91.44f) return;
  // 11. The shaping may have lowered an attack to a move.
  if (adjusting.approach == 1 && approach == 2 && s->approach != adjusting.approach) approach = 1;
  *s = adjusting;
  s->direct = direct;
  s->proceed = proceed;
  for (int32_t i = 0; i < 4; ++i) s->target_point[i] = adjusted[i];
  s->target_set = 1;
  s->approach = approach;
  s->move_heading = MTL::Heading(pp, adjusted);
  if (s->reverse_kind != 0) {
    // 12.
    if (s->flags2 & SITUATION_FLAG2_TURNING_RUN) {
      s->approach = 1;
      if (s->reverse_kind == 2) s->move_heading = static_cast<int16_t>(static_cast<uint16_t>(s->move_heading + 0x8000));
    } else {
      s->approach = 0;
    }
  } else if (s->approach == 2) {
    // 13.
    const float l = MTL::Planar(adjusted, pp);
    const float beyond[4] = {adjusted[0] + (adjusted[0] - pp[0]) / l * 259.08f, 0.0f,
                             adjusted[2] + (adjusted[2] - pp[2]) / l * 259.08f, 1.0f};
    const float dir = MTL::Dir(p);
    if (!Rules_IsPointInBounds(beyond, 0.0f)) {
      s->approach = 1;
    } else if (beyond[2] * pp[2] < 0.0f && dir * pp[2] > 0.0f) {
      if (!((s->flags & SITUATION_FLAG_SPECIAL_PLAY) && TeamAI_MayUseBackCourt(v))) s->approach = 1;
    } else if (MTL::Planar(adjusted, b) < 182.88f) {
      s->approach = 1;
    }
  }
  // 14.
  if (w) s->flags |= SITUATION_FLAG_DRIVE_CHOSEN;
}

void TeamAI_PredictMoveTarget(float out[4], GAME_ACTOR* v, GAME_ACTOR* p) {
  if (!out) return;
  MOVE_DECISION s{};
  if (CourtEval_IsBackingOut(v, p)) s.flags |= SITUATION_FLAG_BACKING_OUT;
  TeamAI_ChooseMoveTarget(&s, v, p, 1, 0u);
  for (int32_t i = 0; i < 4; ++i) out[i] = s.target_point[i];
}
