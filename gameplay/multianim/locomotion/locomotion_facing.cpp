#include "gameplay/multianim/locomotion/locomotion_facing.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/input/actor_controller.h"
#include "engine/math/angle.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/action/action_input.h"
#include "gameplay/anim/choice/anim_predicates.h"
#include "gameplay/anim/choice/anim_queries.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/anim_step.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/locomotion/action_block.h"
#include "gameplay/multianim/locomotion/action_state_tables.h"
#include "gameplay/players/order/behavior_stack_types.h"
#include "gameplay/behavior/stack/court_queries.h"
#include "gameplay/multianim/locomotion/locomotion_matchup.h"
#include "gameplay/multianim/locomotion/locomotion_situation.h"
#include "gameplay/multianim/core/multianim_seams.h"
#include "gameplay/rules/state/rules_ball.h"
#include "league/game_mode/settings/game_settings.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/geometry/onball_curves.h"
#include "gameplay/teamai/geometry/team_ai_geometry.h"
#include "gameplay/multianim/locomotion/locomotion_defence.h"
#include "gameplay/behavior/stack/court_queries.h"

namespace locomotion_facing_local {
LOCOMOTION_BLOCK* Block(GAME_ACTOR* a) {
  ANIM_STATE* s = a ? a->anim_state : nullptr;
  return s && s->desc == &ANIM_STATE_ACTION ? MultiAnim_LocomotionBlock(s) : nullptr;
}
int32_t Facing(const GAME_ACTOR* a) { return a && a->physics ? a->physics->facing : 0; }
// Both turn sides marked, the remembered sides forgotten.
LOCOMOTION_BLOCK* MarkSides(GAME_ACTOR* a) {
  LOCOMOTION_BLOCK* b = Block(a);
  if (b) b->active.flags = (b->active.flags | 0xcu) & ~0x60u;
  return b;
}
int32_t OffenceDirection() {
  const RULES_STATE* rules = Rules_GetState();
  return rules && rules->offence ? Actor_GetAttackDirection(rules->offence) : 1;
}
int32_t AngleToPoint(const GAME_ACTOR* a, const float p[4]) {
  const float* q = a && a->physics ? a->physics->position : p;
  return static_cast<int32_t>(Util_Atan2Angle16(p[0] - q[0], p[2] - q[2])) & 0xffff;
}
int32_t Short(int32_t v) { return static_cast<int16_t>(static_cast<uint16_t>(v)); }
int32_t IsOffence(const GAME_ACTOR* a) {
  const RULES_STATE* r = Rules_GetState();
  return a && r && a->team && a->team == r->offence ? 1 : 0;
}
int32_t IsDefence(const GAME_ACTOR* a) {
  const RULES_STATE* r = Rules_GetState();
  return a && r && a->team && a->team == r->defence ? 1 : 0;
}
// The table's function of the mode without recording it; the facing
// without one.
int32_t TableFacing(GAME_ACTOR* a, int32_t mode) {
  const MULTIANIM_FACING_FN fn = MULTIANIM_FACING_MODE_TABLE[mode];
  return fn ? fn(a) : Facing(a);
}
// Keeps a signed angle near a half turn on the remembered side.
int32_t KeepSide(int32_t angle, int32_t was_negative) {
  constexpr int32_t kBand = 0x38e;  // 5 degrees
  if (std::abs(angle) < 0x8000 - kBand) return angle;
  if (was_negative && angle > 0) return angle - 65536;
  if (!was_negative && angle < 0) return angle + 65536;
  return angle;
}
}  // namespace locomotion_facing_local
namespace LFL = locomotion_facing_local;

int32_t MultiAnim_FaceAssignment(GAME_ACTOR* actor) {
  const LOCOMOTION_BLOCK* b = LFL::MarkSides(actor);
  if (!Actor_HasAssignment(actor) || Anim_ActorHoldsBall(actor)) return LFL::Facing(actor);
  if (actor->kind == ACTOR_KIND_REFEREE && MultiAnim_HoldsBehaviorRow(actor, 9))
    return b ? b->measure[0].facing : LFL::Facing(actor);
  const int32_t mode = Actor_GetAssignmentMode(actor);
  if (mode == 3 || mode == 4 || mode == 9) return LFL::TableFacing(actor, 4);
  const GAME_ACTOR* t = actor->assignment ? actor->assignment : Actor_GetAssignmentSecond(actor);
  float point[4];
  const int32_t has_point = Actor_GetAssignmentPoint(actor, point);
  if (MultiAnim_IsUserActionHeld(actor)) {
    const float basket[4] = {0.0f, 0.0f, static_cast<float>(LFL::OffenceDirection()) * ACTOR_BASKET_Z, 1.0f};
    const float* to = t && t->physics ? t->physics->position : has_point ? point : nullptr;
    if (to) return (static_cast<int32_t>(Util_Atan2Angle16(to[0] - basket[0], to[2] - basket[2])) + 0x8000) & 0xffff;
  }
  if (t && t != actor) return Player_GetAngleTo(actor, t);
  return has_point ? LFL::AngleToPoint(actor, point) : LFL::Facing(actor);
}

int32_t MultiAnim_FaceReferencePoint(GAME_ACTOR* actor) {
  LFL::MarkSides(actor);
  if (GameType_GetCurrentStateId() == 10 && !MultiAnim_HoldsBehaviorRow(actor, 7)) return LFL::TableFacing(actor, 0);
  float p[4];
  return MultiAnim_GetReferencePoint(p) ? LFL::AngleToPoint(actor, p) : LFL::Facing(actor);
}

int32_t MultiAnim_FaceFocusActor(GAME_ACTOR* actor) {
  LFL::MarkSides(actor);
  const GAME_ACTOR* f = MultiAnim_GetFocusActor();
  return f && f != actor ? Player_GetAngleTo(actor, f) : LFL::Facing(actor);
}

int32_t MultiAnim_FaceHeldAngle(GAME_ACTOR* actor) {
  const LOCOMOTION_BLOCK* b = LFL::MarkSides(actor);
  if (!b) return LFL::Facing(actor);
  return b->facing_mode == 13 ? b->facing_angle : b->assisted_facing;
}

int32_t MultiAnim_FaceOffenceTarget(GAME_ACTOR* actor) {
  LFL::MarkSides(actor);
  float p[4];
  if (Anim_ActorHoldsBall(actor) || !Actor_GetAssignmentPoint(actor, p)) return LFL::Facing(actor);
  return LFL::AngleToPoint(actor, p);
}

int32_t MultiAnim_FaceDefault(GAME_ACTOR* actor) {
  if (!LFL::IsDefence(actor)) return MultiAnim_FaceOffenceTarget(actor);
  if (MultiAnim_IsMatchupBallHandler(actor, 1)) return MultiAnim_FaceBallHandlerAsDefender(actor);
  return MultiAnim_FaceAsHelpDefender(actor);
}

int32_t MultiAnim_FaceBallHandlerAsDefender(GAME_ACTOR* actor) {
  LOCOMOTION_BLOCK* b = LFL::Block(actor);
  const GAME_ACTOR* m = MultiAnim_GetMatchup(actor, 0);
  const int32_t facing = LFL::Facing(actor);
  if (!m || m == actor || !m->physics || !actor->physics) {
    if (b) b->active.flags |= 0xcu;
    return facing;
  }
  const float* pa = actor->physics->position;
  const float* pm = m->physics->position;
  const float* vm = m->physics->velocity;
  const ACTOR_CONTROLLER* mc = m->controller;
  const float lead =
      !MultiAnim_IsDribbleRowOf(m, 0x17u) && mc && (mc->buttons & ANIM_BUTTON_ANY_SPRINT) ? 0.3f : 0.0f;
  float aim[4] = {pm[0] + lead * vm[0], pm[1], pm[2] + lead * vm[2], 1.0f};
  // The aim leads only when it lies farther along the line to the man.
  const float ux = pm[0] - pa[0], uz = pm[2] - pa[2];
  if ((aim[0] - pm[0]) * ux + (aim[2] - pm[2]) * uz <= 0.0f) aim[0] = pm[0], aim[2] = pm[2];
  const int32_t a = LFL::Short(LFL::AngleToPoint(actor, aim));
  const float basket_z = static_cast<float>(Actor_GetAttackDirection(m->team)) * ACTOR_BASKET_Z;
  const int32_t g = LFL::Short(static_cast<int32_t>(Util_Atan2Angle16(-pm[0], basket_z - pm[2])));
  const float dz = basket_z - pm[2], dy = pm[1];
  const int32_t near = pm[0] * pm[0] + dy * dy + dz * dz < 1486448.5f ? 1 : 0;
  const LOCOMOTION_DEFENCE_SEAMS& seams = MultiAnim_GetLocomotionDefenceSeams();
  const LOCOMOTION_SET* set = b ? b->active.set : nullptr;
  int32_t o = 0;
  if (near && m->anim_state && m->anim_state->speed_carry_weight > 0.0f && !MultiAnim_IsSetClass10332(set) &&
      seams.TeamAI_PassesOnBallSideTest && seams.TeamAI_PassesOnBallSideTest(actor, m)) {
    const int32_t side = seams.TeamAI_GetOnBallSide ? seams.TeamAI_GetOnBallSide(actor, m) : 0;
    if (std::abs(LFL::Short(g + 0x8000 - a)) < 0x4000 && side) {
      o = side > 0 ? 0x2aab : -0x2aab;
    } else {
      // The handler's approach: his run against his line to the basket.
      const int32_t run = LFL::Short(static_cast<int32_t>(Util_Atan2Angle16(vm[0], vm[2])) - g);
      const float degrees = static_cast<float>(std::abs(run)) * 0.005493164f;
      const int32_t v = static_cast<int32_t>(std::lround(TeamAI_EvalCurve3(&TEAMAI_ONBALL_APPROACH_OFFSET, degrees)));
      o = run < 0 ? -v : v;
    }
  }
  const int32_t cut_off_fails = seams.TeamAI_PassesOnBallCutOffTest && !seams.TeamAI_PassesOnBallCutOffTest(actor, m);
  const int32_t target = near && m == Actor_GetBallHandler() && cut_off_fails
                             ? static_cast<int32_t>(Util_Atan2Angle16(vm[0], vm[2])) - o
                             : a - o;
  int32_t turn = LFL::Short(target - facing);
  float w = TeamAI_EvalCurve3(&TEAMAI_ONBALL_TURN_ERROR, static_cast<float>(std::abs(turn))) *
            TeamAI_EvalCurve3(&TEAMAI_ONBALL_AIM_ERROR, static_cast<float>(std::abs(LFL::Short(target - a)))) *
            TeamAI_EvalCurve3(&TEAMAI_ONBALL_STICK, mc ? mc->stick_magnitude : 0.0f);
  if (MultiAnim_IsPrimaryDefender(actor) || (set && (set->mask_low & 0x40u))) w += 0.3999f;
  const uint32_t flags = b ? b->active.flags : 0xcu;
  const uint32_t sides = flags & 0xcu;
  float threshold = 0.4f;
  if (sides != 0xcu) {
    const int32_t to_basket = LFL::Short(static_cast<int32_t>(Util_Atan2Angle16(-pa[0], basket_z - pa[2])) - a);
    threshold = TeamAI_EvalCurve3(&TEAMAI_ONBALL_THRESHOLD, static_cast<float>(std::abs(to_basket)));
  }
  if (w <= threshold) w = 0.0f;
  // Past 1 the turn would carry beyond the target.
  w = std::min(w, 1.0f);
  uint32_t next = 0xcu;
  if (std::abs(turn) > 0x4000 && w > 0.0f && w < 1.0f) {
    if (sides == 0x4u && turn < 0) turn += 65536;
    else if (sides == 0x8u && turn > 0) turn -= 65536;
    else if (sides == 0u || sides == 0xcu) {
      const int32_t toward = LFL::Short(static_cast<int32_t>(Util_Atan2Angle16(-pa[0], basket_z - pa[2])) - facing);
      if (toward > 0 && turn < 0) turn += 65536;
      else if (toward < 0 && turn > 0) turn -= 65536;
    }
    next = turn <= 0 ? 0x8u : 0x4u;
  }
  if (b) b->active.flags = (flags & ~0xcu) | next;
  return (facing + static_cast<int32_t>(std::lround(static_cast<float>(turn) * w))) & 0xffff;
}

int32_t MultiAnim_FaceAsHelpDefender(GAME_ACTOR* actor) {
  LOCOMOTION_BLOCK* b = LFL::Block(actor);
  const GAME_ACTOR* m = MultiAnim_GetMatchup(actor, 0);
  const GAME_ACTOR* r = Anim_GetAssignmentBallPlayer(actor);
  if (!r) r = Actor_GetBallHandler();
  if (!m || !r || r == actor || !actor->physics) {
    float p[4];
    return Actor_GetAssignmentPoint(actor, p) ? LFL::AngleToPoint(actor, p) : LFL::Facing(actor);
  }
  int32_t a1 = LFL::Short(Player_GetAngleTo(actor, r));
  int32_t a2 = LFL::Short(Player_GetAngleTo(actor, m));
  const float w = MultiAnim_GetHelpWeight(actor, m, r);
  const uint32_t flags = b ? b->active.flags : 0xcu;
  if (!(flags & 0xcu)) {
    a1 = LFL::KeepSide(a1, flags & 0x40u);
    a2 = LFL::KeepSide(a2, flags & 0x20u);
  }
  if (b) b->active.flags = (flags & ~0x6cu) | (a1 < 0 ? 0x40u : 0u) | (a2 < 0 ? 0x20u : 0u);
  return static_cast<int32_t>(std::lround((1.0f - w) * static_cast<float>(a1) + w * static_cast<float>(a2)));
}

int32_t MultiAnim_ShouldFaceMatchup(GAME_ACTOR* actor, int32_t flag) {
  if (flag == 1 || flag == 4) return 0;
  const int32_t mode = Actor_GetAssignmentMode(actor);
  const LOCOMOTION_BLOCK* b = LFL::Block(actor);
  return b && mode != 3 && mode != 4 && mode != 9 && (b->active.flags & 0x40000u) &&
                 actor->kind == ACTOR_KIND_PLAYER && !LFL::IsOffence(actor) && !MultiAnim_IsMatchupBallHandler(actor, 0)
             ? 1
             : 0;
}

int32_t MultiAnim_WantsMode12(GAME_ACTOR* actor) {
  if (!actor || LFL::IsDefence(actor)) return 0;
  const LOCOMOTION_BLOCK* b = LFL::Block(actor);
  const int32_t kind = b ? b->active.kind : 0;
  if (kind == 2 || kind == 5 || kind >= 7) return 0;
  return MultiAnim_HoldsBehaviorRow(actor, 4) || MultiAnim_HoldsBehaviorRow(actor, 5) ||
                 MultiAnim_HoldsBehaviorRow(actor, 6)
             ? 1
             : 0;
}

int32_t MultiAnim_ChooseFacingMode(GAME_ACTOR* actor) {
  if (!actor) return 0;
  const LOCOMOTION_BLOCK* b = LFL::Block(actor);
  const int32_t forced = b ? b->facing_mode : 0;
  const int32_t last = actor->anim_state ? actor->anim_state->facing_mode : 0;
  const ACTOR_CONTROLLER* c = actor->controller;
  const int32_t gs = GameType_GetCurrentStateId();
  const int32_t stopped = c && (c->buttons & ANIM_BUTTON_STOP) &&
                          ((gs == 8 && actor == MultiAnim_GetRoleActor(19)) || c->user_slot < 0);
  const int32_t own = forced && b && (b->active.flags & 0x2u);
  const int32_t assignment_test = MultiAnim_PassesFacingTest(actor, 1);
  const float stick = c ? c->stick_magnitude : 0.0f;
  int32_t mode = 0;
  if (actor->kind != ACTOR_KIND_PLAYER) {
    mode = forced ? forced : MultiAnim_FacesCourtFreely(actor) && !stopped ? 1 : 3;
  } else if (GameMode_IsLocalVariant2()) {
    mode = forced == 0 || forced == 1 ? (Anim_ActorHoldsBall(actor) ? 4 : 3) : forced;
  } else if (stopped || !b) {
    mode = !own ? 3 : forced ? forced : MultiAnim_WantsMode12(actor) ? 12 : 0;
  } else if (forced) {
    mode = forced;
  } else if (Anim_ActorHoldsBall(actor)) {
    mode = MultiAnim_WantsMode12(actor) ? 12 : stick < 0.01f ? 16 : 3;
  } else {
    const uint32_t set = b->active.set ? b->active.set->mask_low : 0u;
    float point[4];
    const GAME_ACTOR* handler = MultiAnim_GetHeldBallHandler(actor);
    const int32_t far_stick = last == 3 ? stick > 0.2f : stick > 0.9f;
    const float reach = last == 3 ? 304.8f : 365.76f;
    const int32_t has_point = Actor_GetAssignmentPoint(handler, point) || Actor_GetAssignmentPoint(actor, point);
    if (MultiAnim_IsTopBehaviorRow(actor, 1)) mode = 16;
    else if (b->active.set && (set & 0x70332u) == 0x10332u) mode = 1;
    else if (b->active.set && (set & 0x80001001u) == 0x80000001u) mode = 15;
    else if (MultiAnim_IsTopBehaviorRow(actor, 2) || MultiAnim_IsTopBehaviorRow(actor, 3)) mode = 3;
    else if (MultiAnim_WantsMode12(actor)) mode = 12;
    else if (MultiAnim_PassesFacingTest(actor, 4)) mode = 4;
    else if (MultiAnim_ShouldFaceMatchup(actor, 0)) mode = 2;
    else if (assignment_test) mode = 1;
    else if (c && c->user_slot >= 0 && LFL::IsOffence(actor) && far_stick && has_point &&
             Player_GetDistanceToPoint(actor, point) > reach)
      mode = MultiAnim_PassesFacingTest(actor, 3) ? 1 : 3;
    else if (LFL::IsDefence(actor) && Rules_ActorHasBall(actor)) mode = stick < 0.01f ? 16 : 3;
  }
  return MultiAnim_GetModeFacing(actor, mode);
}

int32_t MultiAnim_FaceLinkedTeammate(GAME_ACTOR* actor) {
  LFL::MarkSides(actor);
  const ACTOR_CONTROLLER* c = actor ? actor->controller : nullptr;
  if (!actor || actor->kind != ACTOR_KIND_PLAYER || !LFL::IsOffence(actor) || !actor->physics ||
      (c && Actor_IsUnassistedHuman(c)))
    return LFL::Facing(actor);
  const BEHAVIOR_STACK* stack = actor->behavior_stack;
  const unsigned char* top = stack && stack->count > 0 ? stack->entries[stack->count - 1].params : nullptr;
  auto word = [top](int32_t k) {
    int32_t v = 0;
    std::memcpy(&v, top + 4 * k, sizeof v);
    return v;
  };
  if (top && MultiAnim_IsTopBehaviorRow(actor, 2)) return word(30) & 0xffff;
  if (top && (MultiAnim_IsTopBehaviorRow(actor, 3) || MultiAnim_IsTopBehaviorRow(actor, 8))) return word(18) & 0xffff;
  // No table of a team-mate names an actor: the nearest team-mate is faced.
  const GAME_ACTOR* mate = Player_FindNearestOnTeam(actor->team, actor, actor->physics->position);
  return mate && mate != actor ? Player_GetAngleTo(actor, mate) : LFL::Facing(actor);
}

int32_t MultiAnim_FaceMatchup(GAME_ACTOR* actor) {
  LFL::MarkSides(actor);
  const GAME_ACTOR* m = MultiAnim_GetMatchup(actor, 0);
  return m ? Player_GetAngleTo(actor, m) : LFL::Facing(actor);
}

int32_t MultiAnim_FaceStickOrMove(GAME_ACTOR* actor) {
  const LOCOMOTION_BLOCK* b = LFL::MarkSides(actor);
  const ACTOR_CONTROLLER* c = actor ? actor->controller : nullptr;
  if (c && (c->buttons & ANIM_BUTTON_STOP) && c->stick_magnitude > 0.4f) return c->stick_angle;
  if (b && b->measure[0].speed > 0.4f) return b->measure[0].direction;
  return LFL::Facing(actor);
}

int32_t MultiAnim_FaceDesired(GAME_ACTOR* actor) {
  const LOCOMOTION_BLOCK* b = LFL::MarkSides(actor);
  return b ? b->measure[0].facing : LFL::Facing(actor);
}

int32_t MultiAnim_KeepFacing(GAME_ACTOR* actor) {
  LFL::MarkSides(actor);
  return LFL::Facing(actor);
}

int32_t MultiAnim_FacesCourtFreely(const GAME_ACTOR* actor) {
  if (!actor || Anim_ActorHoldsBall(actor)) return 0;
  if (GameType_GetCurrentStateId() != 10) return 1;
  const float* p = actor->physics ? actor->physics->position : nullptr;
  if (!p) return 0;
  const int32_t outside = std::fabs(p[0]) > 762.0f || std::fabs(p[2]) > 1432.56f;
  return outside && p[2] * static_cast<float>(LFL::OffenceDirection()) > 243.84f ? 1 : 0;
}

// No five-slot defender list is kept, so the man's basket curve is the
// only one that applies.
float MultiAnim_GetHelpWeight(const GAME_ACTOR* a, const GAME_ACTOR* m, const GAME_ACTOR* ball) {
  if (!a || !m || !ball || !a->physics || !m->physics || !ball->physics) return 0.0f;
  static constexpr TUNING_CURVE3 kByBasket = {182.88f, 304.8f, 457.2f, 0.0f, 0.4f, 0.5f};
  const float c = TeamAI_EvalCurve3(&kByBasket, Player_GetDistanceToAttackBasket(m));
  const float* pa = a->physics->position;
  const float* pm = m->physics->position;
  const float* pb = ball->physics->position;
  float ux = pb[0] - pm[0], uz = pb[2] - pm[2];
  const float ul = std::sqrt(ux * ux + uz * uz);
  if (ul > 0.0f) ux /= ul, uz /= ul;
  const float ax = pa[0] - pm[0], az = pa[2] - pm[2];
  const float p = ax * ux + az * uz;
  const float s1 = std::clamp(p / 152.4f, -1.0f, 0.0f) + 1.0f;
  float vx = -pa[0], vz = static_cast<float>(LFL::OffenceDirection()) * ACTOR_BASKET_Z - pa[2];
  const float vl = std::sqrt(vx * vx + vz * vz);
  if (vl > 0.0f) vx /= vl, vz /= vl;
  const float q = vx * (ax - p * ux) + vz * (az - p * uz);
  const float s2 = std::clamp(q / 121.92f, -1.0f, 0.0f) + 1.0f;
  return c * s1 * s2;
}
