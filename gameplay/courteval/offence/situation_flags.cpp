#include "gameplay/courteval/offence/situation_flags.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/math/angle.h"
#include "engine/math/random.h"
#include "engine/math/hypot.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/team/team_coach_record.h"
#include "gameplay/anim/choice/actor_anim_queries.h"
#include "gameplay/anim/services/ai_decisions.h"
#include "gameplay/anim/services/behavior_services.h"
#include "gameplay/anim/services/stance_queries.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/physics/pass_flight.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/passes/pass_seams.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/court/state_predicates.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/players/ratings/tuning_curves.h"
#include "gameplay/rules/court/rules_court.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/passes/move_seams.h"
#include "gameplay/teamai/passes/move_target.h"
#include "gameplay/teamai/shots/shot_chance.h"
#include "gameplay/teamai/offence/slot_states.h"
#include "gameplay/teamai/geometry/team_ai_geometry.h"
#include "gameplay/teamai/core/team_ai_records.h"
#include "gameplay/teamai/offence/team_ai_timing.h"
#include "gameplay/teamai/passes/pass_options.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/records/small_accessors.h"

namespace situation_flags_local {

constexpr float kMoving = 210.0f;
constexpr uint32_t kStateDriveCut = 0x4c000000u;
constexpr TUNING_CURVE2 kPullUp = {75.0f, 99.0f, 0.3f, 0.8f};  // made up: the pull-up chance over rating 3

const float* Pos(const GAME_ACTOR* a) { return a->physics->position; }
const float* Vel(const GAME_ACTOR* a) { return a->physics->velocity; }
float Speed(const GAME_ACTOR* a) { return Util_Hypot(Vel(a)[0], Vel(a)[2]); }
float OffenceDir() {
  float b[4];
  Actor_GetAttackBasketPoint(b);
  return b[2] < 0.0f ? -1.0f : 1.0f;
}
void Basket(float out[4]) { Actor_GetAttackBasketPoint(out); }
float Depth(const float* p) { return p[2] * OffenceDir(); }
float Planar(const float* a, const float* b) { return Util_Hypot(a[0] - b[0], a[2] - b[2]); }
int32_t Heading(const float* from, const float* to) {
  return static_cast<int32_t>(Util_Atan2Angle16(to[0] - from[0], to[2] - from[2]));
}
int32_t Diff16(int32_t a, int32_t b) { return static_cast<int16_t>(static_cast<uint16_t>(a - b)); }
int32_t GameState() { return GameType_GetCurrentStateId(); }
int32_t Facing(const GAME_ACTOR* a) { return a->physics->facing; }
int32_t Rating(const GAME_ACTOR* a, int32_t i) { return Player_GetRating(Player_GetActorGameState(a), i); }
float Random01() { return Util_RandomBitsToFloat(static_cast<uint32_t>(Util_GetGameRandomGenerator().Next())); }
bool Valid(const GAME_ACTOR* a) { return a && a->physics; }
int32_t OffenceSide() {
  const TEAM_GAME_RECORD* o = Rules_GetState()->offence;
  return o ? o->side_index : 0;
}
// The category-0x4c states: the drive cut counts only while its hold word is set.
bool InState4C(const GAME_ACTOR* p) {
  if (Anim_GetStateCategory(p) != 0x4c) return false;
  const ANIM_STATE* s = p->anim_state;
  return !(s->desc && s->desc->id == kStateDriveCut) || s->hold_flag != 0;
}
GAME_ACTOR* NearestOpponent(const GAME_ACTOR* p) {
  return p->team && p->team->opponent ? Player_FindNearestOnTeam(p->team->opponent, nullptr, Pos(p)) : nullptr;
}
bool DenyingState(const GAME_ACTOR* p) { return Anim_GetStateCategory(p) == 0x4b && MultiAnim_IsDenyCapable(p); }
}  // namespace situation_flags_local

namespace SFL = situation_flags_local;

void CourtEval_PrepareDecisionPoint(uint32_t f, const GAME_ACTOR* v, MOVE_DECISION* s) {
  if (!s || !SFL::Valid(v)) return;
  const float* p = SFL::Pos(v);
  const float* u = SFL::Vel(v);
  for (int32_t i = 0; i < 4; ++i) s->predicted_point[i] = p[i];
  const float speed = SFL::Speed(v);
  if (f & SITUATION_REQUEST_SPECIAL_PLAY) {
    s->predicted_point[2] = -1524.0f * static_cast<float>(Actor_GetAttackDirection(v->team));
  } else if (f & SITUATION_REQUEST_PREDICT_AHEAD) {
    if (speed > 0.0f) {
      const float k = 213.36f * Anim_GetSpeedFactor(v, 0) / speed;
      s->predicted_point[0] += u[0] * k;
      s->predicted_point[2] += u[2] * k;
    }
  } else if (speed > 0.0f) {
    s->predicted_point[0] += u[0] * 0.2f;
    s->predicted_point[2] += u[2] * 0.2f;
  }
}

int32_t CourtEval_IsBackingOut(const GAME_ACTOR* p, const GAME_ACTOR*) {
  if (!SFL::Valid(p)) return 0;
  float b[4];
  SFL::Basket(b);
  const float* v = SFL::Vel(p);
  if (SFL::Speed(p) > 100.0f && v[0] * (b[0] - SFL::Pos(p)[0]) + v[2] * (b[2] - SFL::Pos(p)[2]) < 0.0f) return 1;
  if (CourtEval_IsDrillMode() && CourtEval_IsDrillFlagSet(DRILL_FLAG_HALF_COURT)) return 1;
  if (GameType_IsStarted() && !GameType_TestRuleBit(2, 3)) return 1;
  const int32_t* words = TeamAI_GetSideRecord(SFL::OffenceSide());
  return words && words[6] ? 1 : 0;
}

int32_t CourtEval_IsSituationStill(const GAME_ACTOR* v, const GAME_ACTOR* p) {
  if (!SFL::Valid(v) || !SFL::Valid(p)) return 0;
  if (SFL::Depth(SFL::Pos(p)) >= -121.92f || SFL::Depth(SFL::Pos(v)) >= -121.92f) return 0;
  const auto pressure = TeamAI_GetMoveSeams().Player_GetPressureDistance;
  for (const GAME_ACTOR* a : {p, v}) {
    const GAME_ACTOR* o = SFL::NearestOpponent(a);
    const float limit = pressure ? pressure(a) : 0.0f;
    if (o && o->physics && SFL::Planar(SFL::Pos(o), SFL::Pos(a)) < limit) return 0;
  }
  return 1;
}

int32_t CourtEval_GetSituationKind(GAME_ACTOR* v, GAME_ACTOR* p) {
  if (!SFL::Valid(p) || SFL::GameState() == GAME_STATE_DEAD_BALL) return 0;
  // The animation flags are the state's, the AI flags the collision body's.
  const uint32_t anim_flags = p->anim_state ? p->anim_state->state_flags : 0u;
  const uint32_t ai_flags = p->body ? p->body->flags : 0u;
  if (Anim_IsPlanted(p) || (!(anim_flags & 0x20u) && !(ai_flags & 0x800u)))
    return CourtEval_IsSituationStill(v, p) ? 1 : 0;
  const bool g = SFL::Depth(SFL::Pos(p)) < 0.0f;
  if (SFL::Valid(v)) {
    if (CourtEval_IsBackingOut(p, v)) return 2;
    const float d = SFL::Planar(SFL::Pos(p), SFL::Pos(v));
    const auto long_range = TeamAI_GetMoveSeams().Rules_IsLongRange;
    if (d * d < 268489.75f && !(g && long_range && long_range(v, p) && d > 243.84f)) return 2;
  }
  if (!g && TeamAI_GetRecordKind(SFL::OffenceSide()) != 2) return 2;
  return SFL::Speed(p) < 548.64f ? 3 : 4;
}

int32_t CourtEval_IsCutOpen(const GAME_ACTOR* p, const GAME_ACTOR* v) {
  if (!SFL::Valid(p) || !SFL::Valid(v)) return 0;
  if (SFL::DenyingState(p)) return 1;
  if (SFL::GameState() == GAME_STATE_DEAD_BALL || !p->body || !(p->body->flags & 0x10u)) return 0;
  const float vx = SFL::Pos(v)[0], px = SFL::Pos(p)[0];
  if (std::fabs(vx) > 121.92f && vx * px < 0.0f) return 0;
  if (!(SFL::Planar(SFL::Pos(v), SFL::Pos(p)) > 518.16f && SFL::Depth(SFL::Pos(p)) > 853.44f)) return 0;
  return std::fabs(px) > 213.36f && std::fabs(px) < 335.28f ? 1 : 0;
}

int32_t CourtEval_IsAggressiveOption(const MOVE_DECISION* s, const GAME_ACTOR* p, const GAME_ACTOR* v) {
  if (!s || !SFL::Valid(p) || !SFL::Valid(v) || !TeamAI_IsAggressionAllowed(v, p) || !TeamAI_IsAggressionAllowed(p, v))
    return 0;
  if (GameMode_GetPlayType() == 6) return 1;
  if (SFL::DenyingState(p)) return 0;
  const TEAMAI_MOVE_SEAMS& seams = TeamAI_GetMoveSeams();
  const float threshold = seams.Player_GetThresholdMeasure ? seams.Player_GetThresholdMeasure(p) : 0.0f;
  if (static_cast<float>(s->slot_value) < threshold || !(s->flags & 0x70000u)) return 0;
  const float chance = seams.Player_GetAggressionMeasure ? seams.Player_GetAggressionMeasure(p) : 0.0f;
  return SFL::Random01() < chance ? 1 : 0;
}

int32_t CourtEval_IsTeammateInCone(const MOVE_DECISION* s, const GAME_ACTOR* p) {
  if (!s || !SFL::Valid(p) || !Anim_IsOnCourtReady(p) || (s->flags & SITUATION_FLAG_REQUEST_400)) return 0;
  const bool moving = SFL::Speed(p) > 0.0f;
  const int32_t facing = moving ? SFL::Facing(p) : Anim_GetRootMotionFacing(p);
  int32_t lo = -8192, hi = 8192;
  if (s->situation_kind >= 2 && moving) {
    const PLAYERDATA* pd = Player_GetMatchPlayerOf(p);
    const bool left = pd && RosterRecord_GetHandedness(pd) != 0;
    if (left)
      lo = -17294;
    else
      hi = 17294;
  }
  // The tracked players are the five of P's team on the court.
  bool found = false;
  for (const GAME_ACTOR* a = p->team ? p->team->first_player : nullptr; a && !found; a = Actor_GetNextTeammate(a)) {
    if (!SFL::Valid(a) || a == p) continue;
    const float q[4] = {SFL::Pos(a)[0] + SFL::Vel(a)[0] * 0.2f, 0.0f, SFL::Pos(a)[2] + SFL::Vel(a)[2] * 0.2f, 1.0f};
    if (SFL::Planar(q, s->predicted_point) > 243.84f) continue;
    const int32_t off = SFL::Diff16(SFL::Heading(SFL::Pos(p), q), facing);
    found = off < lo || off > hi;
  }
  return found && SFL::Random01() < static_cast<float>(SFL::Rating(p, 10)) / 100.0f ? 1 : 0;
}

int32_t CourtEval_IsPullUpChance(const MOVE_DECISION* s, const GAME_ACTOR* p) {
  if (!s || !SFL::Valid(p) || s->direct || Rules_IsActorBeyondArc(p)) return 0;
  float b[4];
  SFL::Basket(b);
  // A pull-up is taken outside the lane (shrunk by 60.96 cm).
  if (Rules_IsPointInLane(SFL::Pos(p), -60.96f) ||
      std::abs(SFL::Diff16(SFL::Heading(SFL::Pos(p), b), SFL::Facing(p))) > 10924)
    return 0;
  const int32_t c = SFL::Rating(p, 3);
  if (c < 59) return 0;
  const int32_t d = SFL::Rating(p, 32), e = SFL::Rating(p, 33);
  float chance = 0.0f;
  if (d < e)
    chance = 1.0f;
  else if (e - d >= -10 && (c >= 75 || e >= 45))
    chance = TeamAI_EvalCurve2(&SFL::kPullUp, static_cast<float>(c));
  const auto hot = TeamAI_GetMoveSeams().Rules_IsHotSpot;
  if (hot && hot(p) && c >= 75 && e >= 10) chance = 1.0f;
  return SFL::Random01() < chance ? 1 : 0;
}

int32_t CourtEval_IsAtThreeRange(const float p[4]) {
  if (!p) return 0;
  float b[4];
  SFL::Basket(b);
  const float dx = p[0] - b[0], dz = p[2] - b[2];
  if (SFL::Depth(p) > 1005.84f && std::fabs(p[0]) > 640.08f) return 1;
  return std::sqrt(dx * dx + dz * dz) > 693.42f ? 1 : 0;
}

int32_t CourtEval_IsLaneFree(const float q[4], float along, float half_width) {
  if (!q) return 0;
  float b[4], strip[4][4];
  SFL::Basket(b);
  Ball_BuildLaneStrip(q, b, along, half_width, strip);
  const TEAM_GAME_RECORD* defence = Rules_GetState()->defence;
  if (!defence) return 1;
  for (GAME_ACTOR* a = defence->first_player; a; a = Actor_GetNextTeammate(a)) {
    if (!SFL::Valid(a)) continue;
    const float p[4] = {SFL::Pos(a)[0] + SFL::Vel(a)[0] * 0.3f, 0.0f, SFL::Pos(a)[2] + SFL::Vel(a)[2] * 0.3f, 1.0f};
    if (TeamAI_IsPointInConvexPolygon(p, strip, 4)) return 0;
  }
  return 1;
}

int32_t CourtEval_IsPointBehindPlayer(const GAME_ACTOR* p, const float q[4]) {
  if (!SFL::Valid(p) || !q) return 0;
  const float* pp = SFL::Pos(p);
  float b[4];
  SFL::Basket(b);
  const float qx = q[0] - pp[0], qz = q[2] - pp[2];
  if (qx * qx + qz * qz <= 929.03f) return 1;
  const float bx = b[0] - q[0], bz = b[2] - q[2];
  if (bx * bx + bz * bz <= 11380.62f) return 1;
  // Behind Q as seen from P: the basket lies beyond Q along P's way to it.
  return qx * bx + qz * bz > 0.0f ? 1 : 0;
}

int32_t CourtEval_IsFinishApproachOpen(const MOVE_DECISION* s, const GAME_ACTOR* p) {
  if (!s || !SFL::Valid(p) || !s->target_set) return 0;
  const float ahead[4] = {SFL::Pos(p)[0] + SFL::Vel(p)[0] * 0.2f, 0.0f, SFL::Pos(p)[2] + SFL::Vel(p)[2] * 0.2f, 1.0f};
  float b[4];
  SFL::Basket(b);
  if (SFL::Planar(ahead, b) > 609.6f) return 0;
  const int32_t way = static_cast<int32_t>(Util_Atan2Angle16(SFL::Vel(p)[0], SFL::Vel(p)[2]));
  if (std::abs(SFL::Diff16(SFL::Heading(SFL::Pos(p), s->target_point), way)) > 6372) return 0;
  return CourtEval_IsPointBehindPlayer(p, s->target_point);
}

int32_t CourtEval_IsFinishLaneOpen(const MOVE_DECISION* s, const GAME_ACTOR* p) {
  if (!CourtEval_IsFinishApproachOpen(s, p)) return 0;
  const float ahead[4] = {SFL::Pos(p)[0] + SFL::Vel(p)[0] * 0.2f, 0.0f, SFL::Pos(p)[2] + SFL::Vel(p)[2] * 0.2f, 1.0f};
  float b[4];
  SFL::Basket(b);
  return CourtEval_IsLaneFree(ahead, SFL::Planar(ahead, b) + 60.96f, 121.92f);
}

int32_t CourtEval_BuildSituationFlags(MOVE_DECISION* s, GAME_ACTOR* v, GAME_ACTOR* p, uint32_t f) {
  if (!s || !SFL::Valid(p)) return 0;
  const int32_t state = SFL::GameState();
  // 1. V's requested move.
  const int32_t m = (f & SITUATION_REQUEST_IGNORE_MOVE) || !v || !v->controller ? 0 : v->controller->requested_move;
  // 2, 3.
  CourtEval_PrepareDecisionPoint(f, v ? v : p, s);
  s->situation_kind = CourtEval_GetSituationKind(v, p);
  // 4.
  if ((state == GAME_STATE_DEAD_BALL && Rules_GetState()->inbound_phase == 3) || (f & SITUATION_REQUEST_SPECIAL_PLAY)) {
    s->flags |= SITUATION_FLAG_SPECIAL_PLAY;
    f |= SITUATION_REQUEST_SPECIAL_ADDED;
  }
  if (!(f & SITUATION_REQUEST_IGNORE_MOVE) && m == 13) s->flags |= SITUATION_FLAG_V_MOVE_13;
  if (CourtEval_IsBackingOut(p, v)) s->flags |= SITUATION_FLAG_BACKING_OUT;
  float b[4];
  SFL::Basket(b);
  const float* pp = SFL::Pos(p);
  const float bx = b[0] - pp[0], bz = b[2] - pp[2], bd2 = bx * bx + bz * bz;
  if (s->situation_kind >= 2 && bd2 >= 3716.12f && bd2 <= 371612.13f &&
      std::abs(SFL::Diff16(SFL::Heading(pp, b), SFL::Facing(p))) <= 10924)
    s->flags |= SITUATION_FLAG_FACING_BASKET;
  if (SFL::InState4C(p)) s->flags |= SITUATION_FLAG_STATE_4C;
  if (SFL::Depth(pp) < 152.4f && SFL::Speed(p) > SFL::kMoving &&
      std::abs(SFL::Diff16(static_cast<int32_t>(Util_Atan2Angle16(SFL::Vel(p)[0], SFL::Vel(p)[2])), SFL::Facing(p))) >=
          0x3000)
    s->flags2 |= SITUATION_FLAG2_TURNING_RUN;
  if (f & SITUATION_REQUEST_10000) s->flags |= SITUATION_FLAG_REQUEST_10000;
  if (f & SITUATION_REQUEST_400) s->flags |= SITUATION_FLAG_REQUEST_400;
  if (f & SITUATION_REQUEST_4000) s->flags |= SITUATION_FLAG_REQUEST_4000;
  // 5. Deny.
  float deny = 0.0f;
  if (MultiAnim_TestDeny(p, &deny)) {
    s->flags2 |= SITUATION_FLAG2_DENIED;
    s->deny_value = deny;
    if (Anim_GetDenyKind(p) == 1) f = (f & ~SITUATION_REQUEST_VARIANT_MASK) + 8u;
  }
  // 6. Move target.
  TeamAI_ChooseMoveTarget(s, v, p, m, f);
  // 7.
  if (s->target_set && SFL::Planar(s->target_point, b) <= 487.68f && CourtEval_IsPointBehindPlayer(p, s->target_point) &&
      CourtEval_IsLaneFree(pp, SFL::Planar(s->target_point, b) + 60.96f, 121.92f))
    s->flags |= SITUATION_FLAG_DRIVE_LANE_OPEN;
  if (CourtEval_IsFinishLaneOpen(s, p)) s->flags |= SITUATION_FLAG_FINISH_LANE_OPEN;
  if (CourtEval_IsPullUpChance(s, p))
    s->flags2 |= CourtEval_IsAtThreeRange(pp) ? SITUATION_FLAG2_THREE_RANGE : SITUATION_FLAG2_TWO_RANGE;
  const int32_t option = GameMode_GetPlayTypeOption();
  const bool play_allows = GameMode_GetPlayType() != 3 || option == 1 || option == 2 || option == 4;
  if (!s->direct && play_allows && GameType_TestRuleBit(0, 1) && state == GAME_STATE_LIVE && !Rules_IsPointInBounds(pp, 0.0f))
    s->flags2 |= SITUATION_FLAG2_OUT_OF_BOUNDS;
  if (s->target_set && std::abs(SFL::Diff16(SFL::Heading(pp, s->target_point), SFL::Facing(p))) <= 6372 &&
      SFL::Planar(s->target_point, b) <= 365.76f && CourtEval_IsLaneFree(s->target_point, 121.92f, 121.92f))
    s->flags2 |= SITUATION_FLAG2_CLOSE_FINISH;
  // 8, 9. Cut or reverse.
  const auto special_phase = TeamAI_GetMoveSeams().Rules_IsSpecialPhase;
  if (s->flags & SITUATION_FLAG_BACKING_OUT) {
    if (state == GAME_STATE_LIVE && !s->target_set && CourtEval_IsCutOpen(p, v)) s->flags |= SITUATION_FLAG_CUT_OPEN;
  } else if (state == GAME_STATE_LIVE || (special_phase && special_phase()) || (f & SITUATION_REQUEST_SPECIAL_PLAY)) {
    int32_t t = 1;
    const float dir = static_cast<float>(Actor_GetAttackDirection(p->team));
    if (SFL::Speed(p) < SFL::kMoving) {
      if (state == GAME_STATE_DEAD_BALL) {
        const GAME_ACTOR* o = SFL::NearestOpponent(p);
        if (o && o->physics && SFL::Planar(SFL::Pos(o), pp) <= 243.84f) t = 0;
      }
    } else if (SFL::Vel(p)[2] * dir < 0.0f) {
      t = 0;
    }
    const int32_t h = s->direct ? s->move_heading : (dir > 0.0f ? 0 : 0x8000);
    const bool stick_away = p->controller && p->controller->stick_magnitude > 0.625f &&
                            std::abs(SFL::Diff16(p->controller->stick_angle, h)) > 0x4000;
    if (!stick_away && t && s->target_point[2] * dir < 0.0f &&
        !(CourtEval_CurrentFlags() & CONTROL_STATE_FLAG_FULL_COURT)) {
      s->flags2 |= SITUATION_FLAG2_REVERSE;
      s->reverse_heading = h;
    }
  }
  // 10. The pass options of the move follow it.
  s->request_flags = f;
  if (SFL::Valid(v)) CourtEval_EvaluateCandidates(s, v, p, f);
  if (CourtEval_IsAggressiveOption(s, p, v)) s->flags |= SITUATION_FLAG_AGGRESSIVE;
  if (CourtEval_IsTeammateInCone(s, p)) s->flags |= SITUATION_FLAG_TEAMMATE_IN_CONE;
  TeamAI_EvaluateContest(p, &s->contest, 0);
  s->contest_value = s->contest.total;
  // 11. Facing offset.
  int32_t r = SFL::Facing(p);
  if ((s->flags & SITUATION_FLAG_REQUEST_10000) && !(s->flags & SITUATION_FLAG_REQUEST_400)) r = Rules_GetAngleToBasket(p);
  if (s->situation_kind == 1) r = Actor_GetAttackDirection(p->team) > 0 ? 0 : 0x8000;
  s->facing_offset = SFL::Diff16(r, SFL::Facing(p));
  s->weight = 1.0f;
  return s->facing_offset;
}

float CourtEval_ScorePassTarget(MOVE_DECISION* out, GAME_ACTOR* v, GAME_ACTOR* p, uint32_t f) {
  MOVE_DECISION s{};
  s.option_index = -1;
  CourtEval_BuildSituationFlags(&s, v, p, f | 0x20100u);
  if (out) *out = s;
  // With no option listed there is no score (0).
  const MOVE_OPTION* o = MoveDecision_GetCurrentOption(&s);
  return o ? o->openness : 0.0f;
}
