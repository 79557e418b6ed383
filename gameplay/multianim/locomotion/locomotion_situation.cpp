#include "gameplay/multianim/locomotion/locomotion_situation.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <initializer_list>

#include "engine/input/actor_controller.h"
#include "engine/math/angle.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/anim_predicates.h"
#include "gameplay/anim/choice/anim_queries.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_ref.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/services/stance_queries.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/anim_step.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/behavior/stack/court_queries.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/locomotion/action_block.h"
#include "gameplay/multianim/contacts/layout_helpers.h"
#include "gameplay/multianim/locomotion/locomotion_bands.h"
#include "gameplay/multianim/locomotion/locomotion_matchup.h"
#include "gameplay/multianim/locomotion/locomotion_state.h"
#include "gameplay/multianim/locomotion/locomotion_values.h"
#include "gameplay/multianim/core/multi_anim_candidate.h"
#include "gameplay/multianim/core/multi_anim_contact.h"
#include "gameplay/multianim/core/multianim_seams.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/court/state_predicates.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/rules/court/rules_court.h"
#include "gameplay/rules/court/rules_basket.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/geometry/team_ai_geometry.h"
#include "league/game_mode/settings/game_settings.h"

namespace locomotion_situation_local {
constexpr float kNear = 1371.6f, kNearRunning = 914.4f;

LOCOMOTION_BLOCK* Block(const GAME_ACTOR* a) { return MultiAnim_GetActionBlock(a); }
int32_t Short(int32_t v) { return static_cast<int16_t>(static_cast<uint16_t>(v)); }
int32_t AbsShort(int32_t v) { return std::abs(Short(v)); }
int32_t IsOnCourt(const GAME_ACTOR* a) { return a && a->kind == ACTOR_KIND_PLAYER ? 1 : 0; }
int32_t Facing(const GAME_ACTOR* a) { return a && a->physics ? a->physics->facing : 0; }
const float* Pos(const GAME_ACTOR* a) {
  static constexpr float kOrigin[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  return a && a->physics ? a->physics->position : kOrigin;
}
int32_t AngleTo(const float* from, const float* to) {
  return static_cast<int32_t>(Util_Atan2Angle16(to[0] - from[0], to[2] - from[2])) & 0xffff;
}
int32_t IsDefender(const GAME_ACTOR* a) {
  const RULES_STATE* r = Rules_GetState();
  return a && r && a->team && a->team == r->defence ? 1 : 0;
}
float Dir() {
  const RULES_STATE* r = Rules_GetState();
  return r && r->offence ? static_cast<float>(Actor_GetAttackDirection(r->offence)) : 1.0f;
}
const GAME_ACTOR* FirstAssigned(std::initializer_list<const GAME_ACTOR*> actors) {
  for (const GAME_ACTOR* a : actors)
    if (Actor_HasAssignment(a)) return a;
  return nullptr;
}
// The angle to the actor's assignment point, else his facing.
int32_t AngleToAssignment(const GAME_ACTOR* a) {
  float p[4];
  return Actor_GetAssignmentPoint(a, p) ? AngleTo(Pos(a), p) : Facing(a);
}
// The side of a two-sided choice: the current side's reference angle and
// window; a held side 2 keeps the second answer within its window.
int32_t KeepsFirst(int32_t side, int32_t d) {
  const int32_t ref = side == 2 ? 0xc000 : 0x4000;
  const int32_t window = side == 0 ? 0x4000 : 18204;
  const int32_t within = AbsShort(ref - d) <= window;
  return side == 2 ? !within : within;
}
// The group role side a set's low word holds: 1 for 0x10, 2 for 0x20 alone.
int32_t RoleSide(const LOCOMOTION_SET* g) {
  const uint32_t bits = g ? g->mask_low & 0x30u : 0u;
  return bits == 0x10u ? 1 : bits == 0x20u ? 2 : 0;
}
uint32_t Low(uint64_t w) { return static_cast<uint32_t>(w); }
uint32_t High(uint64_t w) { return static_cast<uint32_t>(w >> 32); }
uint64_t Words(uint32_t low, uint32_t high) { return (static_cast<uint64_t>(high) << 32) | low; }
uint64_t Flags64(const GAME_ACTOR* a) {
  return a && a->anim_state ? Words(a->anim_state->flag_word1, a->anim_state->flag_word2) : 0u;
}
int32_t CarriesBall(const GAME_ACTOR* a) { return a && Anim_ActorHoldsBall(a) ? 1 : 0; }
}  // namespace locomotion_situation_local
namespace LSIT = locomotion_situation_local;

// ---- Group side and role bits, role bits.

uint32_t MultiAnim_GetGroupSideBits(const LOCOMOTION_SET* g, const GAME_ACTOR* a, const GAME_ACTOR* t) {
  const uint32_t bits = g ? g->mask_low & 0x232u : 0u;
  const int32_t side = bits == 0x212u ? 1 : bits == 0x222u ? 2 : 0;
  const int32_t to_target = t && t != a ? LSIT::AngleTo(LSIT::Pos(a), LSIT::Pos(t)) : LSIT::Facing(a);
  const int32_t d = LSIT::AngleToAssignment(a) - to_target;
  return LSIT::KeepsFirst(side, d) ? 0x212u : 0x222u;
}

uint64_t MultiAnim_GetGroupRoleBits(const LOCOMOTION_SET* g, const GAME_ACTOR* a) {
  const int32_t side = LSIT::RoleSide(g);
  float p[4];
  int32_t from;
  if (a && a->assignment && a->assignment != a) from = LSIT::AngleTo(LSIT::Pos(a->assignment), LSIT::Pos(a));
  else if (Actor_GetAssignmentPoint(a, p)) from = LSIT::AngleTo(p, LSIT::Pos(a));
  else from = LSIT::Facing(a);
  return LSIT::KeepsFirst(side, from - LSIT::Facing(a)) ? 16u : 32u;
}

uint64_t MultiAnim_GetRoleBits(const GAME_ACTOR* a, const GAME_ACTOR* t, const GAME_ACTOR* r, int32_t ball_side,
                               const LOCOMOTION_SET* g) {
  if (!a) return 0;
  const uint64_t d = MultiAnim_GetGroupRoleBits(g, a);
  uint32_t s = 0xcu;
  if (r) s = r->anim_state && (r->anim_state->state_flags & ANIM_STATE_OWN_FACING) ? 8u : 4u;
  const uint32_t own = LSIT::IsDefender(a) ? 2u : 1u;
  if (a->kind != ACTOR_KIND_PLAYER) {
    s |= 2u;
    if (LSIT::CarriesBall(a)) return s;
    return LSIT::Words((s & ~0xcu) | LSIT::Low(d), LSIT::High(d));
  }
  if (r == a) {
    if (LSIT::CarriesBall(a)) return s | 1u;
    return LSIT::Words((s & ~0xcu) | LSIT::Low(d) | 1u, LSIT::High(d));
  }
  if (ball_side) return own | s | 0xcu;
  if (r == t && !MultiAnim_IsGuardingTarget(a)) {
    s |= 2u;
    if (!MultiAnim_HoldsBehaviorRow(r, 5)) return s;
  }
  return LSIT::Words(own | LSIT::Low(d), LSIT::High(d));
}

// ---- Hold mode and user actions.

int32_t MultiAnim_GetHoldMode(GAME_ACTOR* a) {
  if (!a || !a->controller) return 0;
  const ACTOR_CONTROLLER* c = a->controller;
  const int32_t human = Actor_IsUnassistedHuman(c);
  int32_t mode = 0;
  if (a->kind == ACTOR_KIND_PLAYER) {
    if (c->buttons & (human ? ANIM_BUTTON_USER_SPRINT : ANIM_BUTTON_SPRINT)) {
      const PLAYER_GAME_STATE* s = Player_GetActorGameState(a);
      mode = s && (s->readiness > 0.0f || s->float_before_cache > 5.0f) ? 2 : 1;
    }
  } else {
    return a->kind == ACTOR_KIND_CHEERLEADER && (c->buttons & ANIM_BUTTON_SPRINT) ? 2 : 0;
  }
  LOCOMOTION_BLOCK* b = LSIT::Block(a);
  if (!b) return mode;
  const float now = GameTimer_GetRootSeconds();
  if (!human) {
    if (b->measure[0].speed < 0.9f) mode = 0;
    b->hold_stamp = mode ? now + 1.0f / 6.0f : 0.0f;
    return mode;
  }
  if (!(b->idle_variant_timer > 0.0f)) return 0;
  return !mode && b->hold_stamp > now ? 1 : mode;
}

int32_t MultiAnim_IsUserDefenderHoldingActions(const GAME_ACTOR* a) {
  if (!LSIT::IsOnCourt(a) || !a->controller || a->controller->user_slot < 0 || !LSIT::IsDefender(a) ||
      !LSIT::Block(a))
    return 0;
  const int32_t slot = a->controller->user_slot;
  return MultiAnim_IsSlotEntryActive(slot, 0) && MultiAnim_IsSlotEntryActive(slot, 1) ? 1 : 0;
}

int32_t MultiAnim_IsUserActionHeld(const GAME_ACTOR* a) {
  const RULES_STATE* r = Rules_GetState();
  if (!LSIT::IsOnCourt(a) || !a->controller || a->controller->user_slot < 0 || !r || a->team != r->offence ||
      !Actor_IsUnassistedHuman(a->controller))
    return 0;
  return MultiAnim_IsSlotEntryActive(a->controller->user_slot, 0);
}

int32_t MultiAnim_TestUserAction22(GAME_ACTOR* a) {
  if (!a) return 0;
  LOCOMOTION_BLOCK* b = LSIT::Block(a);
  const int32_t move = a->controller ? a->controller->requested_move : 0;
  const int32_t state_move = a->anim_state ? a->anim_state->move_index : 0;
  if ((b && (b->active.flags & 0x80000u)) || move == 115 || state_move == 115) {
    if (b) b->active.flags = (b->active.flags & ~0x1000000u) | 0x80000u;
    return 1;
  }
  if (!a->controller || a->controller->user_slot < 0 || !MultiAnim_PassesLocomotionEntryTest(a)) return 0;
  return MultiAnim_IsSlotEntryActive(a->controller->user_slot, 22) || (b && (b->active.flags & 0x10000000u)) ? 1 : 0;
}

int32_t MultiAnim_IsClosingOnAssignment(GAME_ACTOR* a) {
  BEHAVIOR_ENTRY* top = Behavior_GetTop(a);
  if (!top || top->row != &BEHAVIOR_CLOSE_ON_BALL_HOLDER || MultiAnim_IsMatchupBallHandler(a, 0)) return 0;
  const GAME_ACTOR* t = a->assignment;
  if (!t || !t->physics || !a->physics) return 0;
  // The wider reach while the man carries the ball.
  const int32_t carries = LSIT::CarriesBall(t);
  const float reach = carries ? 213.36f : 152.4f, share = carries ? 0.5f : 0.707f;
  const float dist = Player_GetDistanceTo(a, t);
  if (dist > reach) return 0;
  const uint32_t stick_mode = t->controller ? (t->controller->assist_flags >> 7) & 7u : 0u;
  if (!stick_mode || (t->anim_state && (t->anim_state->state_flags & ANIM_STATE_MOVE_LOCK))) return 1;
  const float* v = t->physics->velocity;
  const float speed = std::sqrt(v[0] * v[0] + v[2] * v[2]);
  if (speed <= 0.0f || dist <= 0.0f) return 0;
  const float* p = LSIT::Pos(a);
  const float* q = LSIT::Pos(t);
  const float dot = (v[0] * (p[0] - q[0]) + v[2] * (p[2] - q[2])) / (speed * dist);
  return dot > share ? 1 : 0;
}

GAME_ACTOR* Anim_GetAssignmentBallPlayer(const GAME_ACTOR* a) {
  if (!Actor_HasAssignment(a)) return nullptr;
  if (LSIT::IsOnCourt(a->assignment)) return a->assignment;
  GAME_ACTOR* second = Actor_GetAssignmentSecond(a);
  return LSIT::IsOnCourt(second) ? second : nullptr;
}

// ---- Option bits and the approach test.

int32_t MultiAnim_AllowsApproachOption(const GAME_ACTOR* g, GAME_ACTOR* a, const GAME_ACTOR* o,
                                       const LOCOMOTION_SET* group, int32_t run) {
  if (!a) return 0;
  if (GameMode_IsLocalVariant2()) return 1;
  const int32_t kind = Actor_GetAssignmentMode(g);
  if (kind == 0 || kind == 2 || kind == 7) return 1;
  if (kind == 1 && (Actor_GetAssignmentFlags(g) & 0x4000000u)) return 1;
  const int32_t gs = GameType_GetCurrentStateId();
  const float stick = a->controller ? a->controller->stick_magnitude : 0.0f;
  if (gs == 3 || gs == 14) return a->kind == ACTOR_KIND_REFEREE && MultiAnim_HoldsBehaviorRow(a, 7) ? 0 : 1;
  if (gs == 8) {
    if (run && !MultiAnim_HasReachedLocomotionGoal(a)) return 1;
    if (MultiAnim_HoldsR11(a, 0) && stick < 0.9f) return 0;
    if (MultiAnim_GetRulesPhaseWord() == 1) {
      if (!a->controller || a->controller->user_slot == -1) return 1;
      float p[4];
      return Actor_GetAssignmentPoint(g, p) && std::fabs(p[0] - LSIT::Pos(a)[0]) > 457.2f ? 1 : 0;
    }
    if (LSIT::CarriesBall(a) && a == MultiAnim_GetRulesBallPlayer()) return 0;
  }
  if (gs == 10) {
    if (MultiAnim_IsUserActionHeld(a) || MultiAnim_IsUserDefenderHoldingActions(a)) return 0;
  } else if (MultiAnim_HoldsBehaviorRow(a, 10)) {
    return 1;
  }
  const LOCOMOTION_BLOCK* b = LSIT::Block(a);
  if (b && (b->active.flags & 0x100u)) return 1;
  if (a->anim_state && (a->anim_state->flag_word1 & 0x20000000u)) return 0;
  if (MultiAnim_HoldsR11InState8(a)) return 0;
  const int32_t facing_mode = a->anim_state ? a->anim_state->facing_mode : 0;
  if (facing_mode == 11 || facing_mode == 14) return 1;
  if (facing_mode != 0 && facing_mode != 3) return 0;
  // Speed toward the basket.
  const float dir = LSIT::Dir();
  float v[4];
  Rules_GetVectorToBasket(a, v);
  const float d = std::sqrt(v[0] * v[0] + v[2] * v[2]), f = std::fabs(v[2]);
  // Worked out only where a test reads it (runs and defenders).
  auto speed_toward = [&] {
    const LOCOMOTION_MEASUREMENT m0 = b ? b->measure[0] : LOCOMOTION_MEASUREMENT{};
    const float theta = static_cast<float>(m0.direction & 0xffff) * (6.2831853f / 65536.0f);
    const float along = d > 0.0f ? (v[0] * std::sin(theta) + v[2] * std::cos(theta)) / d : 0.0f;
    return m0.speed * std::max(std::cos(theta) * dir, along);
  };
  float w = LSIT::kNear;
  if (run) {
    if (!group && (d <= LSIT::kNear || speed_toward() < 0.5f)) run = 0;
    else if (!MultiAnim_HasReachedLocomotionGoal(a)) w = LSIT::kNearRunning;
  }
  // The court edge.
  const float* pos = LSIT::Pos(a);
  if (a->kind == ACTOR_KIND_PLAYER) {
    const float e = std::min({pos[0] + 792.48f, 792.48f - pos[0], pos[2] + 1463.04f, 1463.04f - pos[2]});
    if (e < 0.0f) {
      if (MultiAnim_HoldsBehaviorRow(a, 6)) return 0;
      if (MultiAnim_HoldsBehaviorRow(a, 5)) {
        if (!Rules_IsPointInBounds(pos, -91.44f)) return 1;
        const int32_t f2 = b ? b->measure[2].facing : LSIT::Facing(a);
        if (LSIT::AbsShort(f2 - MultiAnim_GetR5Heading(a)) < 0x2000) return 0;
      }
    }
  }
  const GAME_ACTOR* ball_player = Anim_GetAssignmentBallPlayer(a);
  if (const GAME_ACTOR* p = MultiAnim_GetScheme20Player()) {
    float c0 = 0.0f;
    const float limit = run ? 182.88f : 457.2f;
    if (p == a) {
      const float basket_dir[4] = {0.0f, 0.0f, dir, 0.0f};
      if (run && d > 457.2f && Anim_GetVelocityShare(a, basket_dir) > 0.5f) return 1;
      c0 = -60.96f;
    }
    if (ball_player && MultiAnim_GetDistanceToAttackBasket(a) > limit &&
        dir * (LSIT::Pos(ball_player)[2] - pos[2]) > c0 + (run ? -91.44f : 0.0f))
      return 1;
  }
  if (LSIT::IsDefender(a)) {
    const float t = speed_toward();
    if (t < (run ? 0.0f : 0.5f)) return 0;
    if (run && t > 0.9f) return 1;
    const GAME_ACTOR* man = MultiAnim_GetMatchup(a, 0);
    int32_t skip = 0;
    if (run && man) {
      if (!o) skip = 1;
      else if (o != man && dir * (LSIT::Pos(man)[2] - LSIT::Pos(o)[2]) > 0.0f) o = man;
    }
    if (o && !skip) {
      float vo[4], vb[4];
      Rules_GetVectorToBasket(o, vo);
      Rules_GetVectorToBasket(ball_player ? ball_player : o, vb);
      const float nearest = std::min(std::fabs(vo[2]), std::fabs(vb[2]));
      const float s = nearest - f;
      if (s >= (run ? 304.8f : 0.0f)) {
        if (ball_player == o && (!run || t < 0.9f)) {
          const float reach = run ? 182.88f : 243.84f;
          const int32_t limit = run && Player_GetDistanceTo(a, o) >= reach ? 0x2000 : 0x271c;
          if (std::abs(MultiAnim_GetGuardTurn(a, o)) < limit && (gs != 8 || t < 0.5f)) return 0;
        }
      } else if (run) {
        static constexpr TUNING_CURVE2 kRadius = {182.88f, 304.8f, -396.24f, 0.0f};
        w += TeamAI_EvalCurve2(&kRadius, s);
        const RULES_STATE* rules = Rules_GetState();
        if (s <= 0.0f && MultiAnim_GetPlayStateWord(rules ? rules->defence : nullptr) == 20) {
          const float y = std::max(nearest - 121.92f, 182.88f);
          if (y < w) return d > y ? 1 : 0;
        }
      }
    }
  }
  return d > w ? 1 : 0;
}

uint64_t MultiAnim_GetOptionBits(GAME_ACTOR* a, uint64_t words, const GAME_ACTOR* target, const GAME_ACTOR* second,
                                 const LOCOMOTION_SET* group, int32_t skip_approach, uint64_t pair) {
  if (!a) return words;
  uint32_t low = LSIT::Low(words), high = LSIT::High(words);
  auto out = [&low, &high] { return LSIT::Words(low, high); };
  const GAME_ACTOR* g = LSIT::FirstAssigned({target, second, MultiAnim_GetHeldBallHandler(a), a});
  if (!skip_approach && MultiAnim_AllowsApproachOption(g, a, second, group, 0)) low |= 0x40u;
  const uint32_t role = LSIT::Low(MultiAnim_GetGroupRoleBits(group, a));
  const int32_t has_row = Actor_GetPlayerRow(a) ? 1 : 0;
  auto set_side = [&low](uint32_t v) { low = (low & ~3u) | v; };
  switch (a->kind) {
    case ACTOR_KIND_REFEREE: high |= 0x10u, set_side(2u); return out();
    case ACTOR_KIND_COACH: high |= 0x10u, set_side(1u); return out();
    case ACTOR_KIND_BENCH: high |= 0x20u, set_side(1u); return out();
    case ACTOR_KIND_CHEERLEADER: low &= ~0x43u, high |= 64u, set_side(has_row ? 1u : 2u); return out();
    case ACTOR_KIND_CAMERA_OPERATOR:
      low = (low & ~0x43u) + 2u;
      high |= 0x20u | (has_row ? 0x40u : 0u);
      return out();
    default: break;
  }
  if (a->kind != ACTOR_KIND_PLAYER) return out();
  auto take_role = [&low, &high, role] { low = (low & ~0xcu) | role, high |= role; };
  const int32_t explicit_group = (low & 0xcu) && (low & 0x2u);
  if (target == a) {
    if (LSIT::CarriesBall(a) || !(low & 0xcu)) return out();
    take_role();
    return out();
  }
  if (!explicit_group) take_role();
  const uint64_t f64 = LSIT::Flags64(a);
  if (f64 & (1ull << 30)) {
    low = (low & ~0x4040u) + 0x4000u;
    return out();
  }
  if (MultiAnim_IsOutOfPlay(a)) {
    low |= 0x800u;
    return out();
  }
  const float own = MultiAnim_GetDistanceToAttackBasket(a);
  float gp[4];
  if (explicit_group && !(group && MultiAnim_IsSetStandClass(group)) && own > 1371.6f && a->controller &&
      Actor_GetAssignmentPoint(g, gp)) {
    const ACTOR_CONTROLLER* c = a->controller;
    const float basket[4] = {0.0f, 0.0f, LSIT::Dir() * ACTOR_BASKET_Z, 1.0f};
    const float gx = gp[0] - basket[0], gz = gp[2] - basket[2];
    if (c->stick_magnitude > 0.5f && LSIT::AbsShort(c->stick_angle - Anim_GetRootMotionFacing(a)) < 0x4000 &&
        LSIT::AbsShort(c->stick_angle - LSIT::AngleTo(LSIT::Pos(a), gp)) >= 0x4001 &&
        std::sqrt(gx * gx + gz * gz) >= own - 30.48f)
      take_role();
  }
  // By the reference assignment's class.
  const int32_t kind = Actor_GetAssignmentMode(g);
  const uint32_t gflags = Actor_GetAssignmentFlags(g);
  int32_t cls = 3;
  if (kind == 0 || kind == 2 || kind == 7) cls = 0;
  else if (kind == 1) cls = gflags & (1u << 26) ? 0 : 1;
  else if (kind == 3 || kind == 4 || kind == 9) cls = 2;
  if (cls == 0 && !(gflags & (1u << 22))) {
    float stamp = 0.0f;
    const int32_t word = Actor_GetAssignmentKindWord(g, &stamp);
    if (kind == 7 && word == 3 && GameTimer_GetRootSeconds() - stamp <= 2.0f) cls = 2;
    else return out();
  }
  if (cls == 2) {
    low = (low & 0x7ffffcbfu) | 0x1000u;
    if (a->controller && (a->controller->assist_flags & 0x10u)) low |= 0x80001000u;
    return out();
  }
  LOCOMOTION_BLOCK* b = LSIT::Block(a);
  const LOCOMOTION_SELECTION* act = b ? &b->active : nullptr;
  const RULES_STATE* rules = Rules_GetState();
  if (!(rules && a->team == rules->offence)) {
    const int32_t g_ok = !(act && (act->flags & (1u << 28)) && act->entry && (act->entry->flags_a & 0x10000u) &&
                           (act->entry->flags_b & 0x40000000u));
    const int32_t f_off = b ? LSIT::AbsShort(b->measure[2].facing - b->measure[0].facing) : 0;
    const int32_t f_limit = group && (group->mask_low & 0x30eu) == 0x30eu ? 16384 : 13653;
    if (MultiAnim_TestUserAction22(a)) {
      low = (low & 0x7fffffbfu) + 0x80000000u;
    } else if (g_ok && act && (act->flags & (1u << 18))) {
      if (MultiAnim_IsMatchupBallHandler(a, 0)) low |= 0x100u;
      else low = (low & ~0x3cu) | MultiAnim_GetGroupSideBits(group, a, target);
    } else if (MultiAnim_IsClosingOnAssignment(a)) {
      low = (low & ~0x37eu) + 0x332u;
    } else if (explicit_group && GameType_GetCurrentStateId() == 10 &&
               ((low | LSIT::Low(pair)) & 0x01010002u) == 0x01010002u && f_off < f_limit) {
      low &= ~(role | 0x40u);
      high &= ~role;
      low |= g_ok && MultiAnim_TestActorStateCategory(Anim_GetStateCategory(MultiAnim_GetMatchup(a, 0))) ? 0x100u : 0x30eu;
    }
  } else if (act && (act->flags & (1u << 29))) {
    low = (low & 0x7ffffcbfu) + 0x80000000u;
  } else if (f64 & (1ull << 37)) {
    low = (low & ~(role | 0x40u)) | 0x10du;
    high &= ~role;
  } else if (f64 & (1ull << 29)) {
    low = (low & ~0x13du) + 0x131u;
  }
  const uint32_t cw = a->controller ? a->controller->assist_flags : 0u;
  if ((cw & 0x8u) || ((cw & 0x10u) && (low & (role | 1u)) == (role | 1u))) {
    low = (low & 0x7ffffcbfu) + 0x200u;
    if (!(low & 0x2u) && group) low = (low & ~0x30u) | role;
  }
  return out();
}

// ---- The situation mask.

namespace locomotion_situation_local {
// The mask's references: the matchup (the target on the ball side), the
// target and the reference assignment's mode.
struct REFERENCES {
  const GAME_ACTOR* r;
  const GAME_ACTOR* t;
  int32_t mode;
  int32_t ball_side;
};
REFERENCES References(GAME_ACTOR* a) {
  REFERENCES x = {MultiAnim_GetMatchup(a, 0), nullptr, 0, 0};
  const GAME_ACTOR* rec = FirstAssigned({x.r, MultiAnim_GetHeldBallHandler(a), a});
  x.mode = Actor_GetAssignmentMode(rec);
  if (rec && IsOnCourt(rec->assignment)) x.t = rec->assignment;
  else if (x.mode == 5 && IsOnCourt(Actor_GetAssignmentSecond(rec))) x.t = Actor_GetAssignmentSecond(rec);
  else if (x.mode == 3) x.t = MultiAnim_GetScreenTarget();
  x.ball_side = MultiAnim_PassesDefenceTest(a, 0) ? 1 : MultiAnim_PassesBallSideTest(a) ? 1 : 0;
  if (x.ball_side) x.r = x.t;
  return x;
}
// The role bits of the first build read the given set's group side; a
// later build's read none.
uint64_t RoleBits(GAME_ACTOR* a, const REFERENCES& x, const LOCOMOTION_SET* group) {
  return MultiAnim_GetRoleBits(a, x.t, x.r, x.ball_side, group);
}
// The rest of the mask from the role bits m.
uint64_t CompleteMask(GAME_ACTOR* a, const REFERENCES& x, uint64_t m, const LOCOMOTION_SET* given, int32_t facing) {
  const GAME_ACTOR* r = x.r;
  const GAME_ACTOR* t = x.t;
  const int32_t ball_side = x.ball_side, mode = x.mode;
  m |= MultiAnim_GetDistanceBands(a, m, t, r, ball_side, given);
  m = MultiAnim_GetOptionBits(a, m, t, r, nullptr, 0, 0);
  const LOCOMOTION_BLOCK* b = Block(a);
  if (!facing && b && !b->active.set) m &= ~0x40ull;
  // Pressure.
  uint64_t pressure = 0x80000u;
  if (IsOnCourt(a) && !ball_side && !MultiAnim_IsUserDefenderHoldingActions(a)) {
    float p, threshold = 1.0f;
    if (r != t) {
      p = MultiAnim_GetGuardPressure(a, r);
    } else {
      p = MultiAnim_GetBallPressure(a, r);
      threshold = MultiAnim_IsGuardingMovingHandler(a, 1) && MultiAnim_IsDribbleRowOf(a, 1u) ? 0.5f : 0.8f;
      if (given && !(given->mask_low & 0x80000u)) threshold -= 0.1f;
    }
    if (p >= threshold) pressure = 0x800000u;
  }
  m |= pressure;
  // Basket reach.
  const RULES_STATE* rules = Rules_GetState();
  const TEAM_GAME_RECORD* defence = rules ? rules->defence : nullptr;
  if (!defence) {
    m |= 0x8000u;
  } else if (mode == 7) {
    m |= 0x2000u;
  } else {
    const int32_t h = MultiAnim_GetHoldMode(a) != 0;
    const int32_t play20 = MultiAnim_GetPlayStateWord(defence) == 20;
    const int32_t w = given && (given->mask_low & 0xa000u) == 0x2000u;
    if (h && play20) {
      m |= 0x2000u;
    } else {
      const float dist = MultiAnim_GetDistanceToAttackBasket(a), depth = MultiAnim_GetDepthToAttackBasket(a);
      const int32_t near = dist < (w ? 457.2f : 914.4f) || ((!play20 || !w) && depth - dist > (facing ? 152.4f : 0.0f));
      m |= near ? 0x8000u : 0x2000u;
    }
  }
  return m | MultiAnim_GetSizeClassBits(a);
}
}  // namespace locomotion_situation_local

uint64_t MultiAnim_BuildSituationMask(int32_t first, GAME_ACTOR* a, const LOCOMOTION_SET* given, int32_t facing) {
  if (!a) return 0;
  const LSIT::REFERENCES x = LSIT::References(a);
  return LSIT::CompleteMask(a, x, LSIT::RoleBits(a, x, first ? given : nullptr), given, facing);
}

const LOCOMOTION_SET* MultiAnim_ChooseSet(GAME_ACTOR* a, const LOCOMOTION_SET* given) {
  if (given) {
    const int32_t facing = given->mask_low & 0x40u ? 1 : 0;
    // The second build differs from the first only by the role bits (the
    // build's own writes, the hold stamp and the action-22 flags, come out
    // the same when repeated), so it is taken over when they agree.
    const LSIT::REFERENCES x = LSIT::References(a);
    // The set reaches the role bits only through its group role side; a
    // set of side 0 gives the later build's bits.
    const uint64_t first_roles = LSIT::RoleBits(a, x, given);
    const uint64_t later_roles = LSIT::RoleSide(given) == 0 ? first_roles : LSIT::RoleBits(a, x, nullptr);
    const uint64_t first = LSIT::CompleteMask(a, x, first_roles, given, facing);
    if (MultiAnim_SetRowMatches(given, first)) return given;
    return MultiAnim_ScanLocomotionSets(
        a, later_roles == first_roles ? first : LSIT::CompleteMask(a, x, later_roles, given, facing));
  }
  const int32_t apart = LSIT::AbsShort(LSIT::Facing(a) - Anim_GetRootMotionFacing(a)) >= 0x18e4;
  const int32_t facing = !MultiAnim_HasReachedLocomotionGoal(a) && !apart;
  uint64_t m = MultiAnim_BuildSituationMask(1, a, nullptr, facing);
  const LOCOMOTION_BLOCK* b = LSIT::Block(a);
  if (b && !b->active.set && apart) m &= ~0x40ull;
  return MultiAnim_ScanLocomotionSets(a, m);
}

// ---- Group entries.

namespace group_entry_heading_local {
int32_t Short(int32_t a) { return static_cast<int16_t>(static_cast<uint16_t>(a)); }
int32_t Facing(const GAME_ACTOR* a) { return a && a->physics ? a->physics->facing & 0xffff : 0; }
int32_t AngleTo(const float from[4], const float to[4]) {
  return static_cast<int32_t>(Util_Atan2Angle16(to[0] - from[0], to[2] - from[2])) & 0xffff;
}
// The ball: its handler's position, else the current ball's; null none.
const float* BallPoint() {
  if (const GAME_ACTOR* h = Actor_GetBallHandler(); h && h->physics) return h->physics->position;
  const GAME_BALL* ball = Ball_GetCurrentBall();
  return ball ? ball->position : nullptr;
}
}  // namespace group_entry_heading_local
namespace GEH = group_entry_heading_local;

int32_t MultiAnim_GetEntryFacing(const GAME_ACTOR* actor, const GAME_ACTOR* other, int32_t mode) {
  if (!actor || !actor->physics) return 0;
  const float* p = actor->physics->position;
  const float basket[4] = {0.0f, 0.0f, static_cast<float>(Actor_GetAttackDirection(actor->team)) * ACTOR_BASKET_Z, 1.0f};
  switch (mode) {
    case 2:
      return GEH::AngleTo(p, basket);
    case 3:
      return other && other->physics ? GEH::AngleTo(p, other->physics->position) : GEH::Facing(actor);
    case 4: {
      const float* ball = GEH::BallPoint();
      const int32_t to_basket = GEH::AngleTo(p, basket);
      if (!ball) return to_basket;
      const int32_t to_ball = GEH::AngleTo(p, ball);
      return (to_ball + GEH::Short(to_basket - to_ball) / 2) & 0xffff;
    }
    default:
      return GEH::Facing(actor);
  }
}

int32_t MultiAnim_CorrectHeadingForAnim(const GAME_ACTOR* actor, const ANIM_CLIP* clip, const float target[4]) {
  if (!actor || !actor->physics || !target) return GEH::Facing(actor);
  float d[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  const int32_t turn = clip ? Anim_PredictRootTransform(clip, d, 1.0f, 0.0f, clip->duration) : 0;
  float s = 0.0f, c = 1.0f;
  Util_AngleSinCos(GEH::Facing(actor), &s, &c);
  const float* p = actor->physics->position;
  const float end[4] = {p[0] + c * d[0] + s * d[2], 0.0f, p[2] + c * d[2] - s * d[0], 1.0f};
  return (GEH::AngleTo(end, target) - turn) & 0xffff;
}

int32_t MultiAnim_GetGroupEntryHeading(const GAME_ACTOR* actor, const GAME_ACTOR* other, int32_t mode,
                                       const ANIM_CLIP* clip) {
  if (mode == 1) {
    const float* ball = GEH::BallPoint();
    return ball ? MultiAnim_CorrectHeadingForAnim(actor, clip, ball) : GEH::Facing(actor);
  }
  if (mode == 5)
    return other && other->physics ? MultiAnim_CorrectHeadingForAnim(actor, clip, other->physics->position)
                                   : GEH::Facing(actor);
  return MultiAnim_GetEntryFacing(actor, other, mode);
}

int32_t MultiAnim_PredictGroupEntryTurn(GAME_ACTOR* a, GAME_ACTOR* b, float scale, MULTIANIM_GROUP_ENTRY* entry,
                                        int32_t index, int32_t* out_turn) {
  if (!a || !b || !a->physics || !b->physics || !entry || index < 0 || index >= entry->count || !out_turn) return 0;
  const ANIM_MULTI_CLIP* m = Anim_GetRefMultiAnimation(&entry->refs[index]);
  MULTI_ANIM_PART lead_part{}, second_part{};
  if (!m || !MultiAnim_GetPart(m, 0, &lead_part) || !MultiAnim_GetPart(m, 1, &second_part)) return 0;
  GAME_ACTOR* lead = entry->lead ? b : a;
  GAME_ACTOR* second = lead == a ? b : a;
  const int32_t heading = MultiAnim_GetGroupEntryHeading(lead, second, entry->heading_mode, lead_part.animation);
  float start[4];
  if (!MultiAnim_PlacePart(m, heading, 0.0f, lead->physics->position, 1, scale, start, nullptr, nullptr)) return 0;
  if (std::abs(GEH::Short(GEH::Facing(second) - GEH::AngleTo(second->physics->position, start))) >= 12744) return 0;
  const float t = second_part.animation ? second_part.animation->duration : 0.0f;
  const float* lp = lead->physics->position;
  float lead_end[4] = {lp[0], 0.0f, lp[2], 1.0f}, second_end[4];
  int32_t second_heading = 0;
  if (lead_part.animation) {
    const float from[4] = {lp[0], 0.0f, lp[2], 1.0f};
    Anim_ApplyRootMotion(lead_part.animation, from, 0.0f, t, heading, scale, lead_end, nullptr, 0);
  }
  MultiAnim_PlacePart(m, heading, t, lead->physics->position, 1, scale, second_end, nullptr, &second_heading);
  *out_turn = GEH::Short(GEH::AngleTo(second_end, lead_end) - second_heading);
  return 1;
}

MULTIANIM_GROUP_TABLE MULTIANIM_GROUP_TABLE_SET[MULTIANIM_GROUP_TABLES] = {};

void MultiAnim_ResolveGroupTable(MULTIANIM_GROUP_TABLE* table) {
  if (!table || !table->entries) return;
  for (int32_t i = 0; i < table->count; ++i) {
    MULTIANIM_GROUP_ENTRY& e = table->entries[i];
    for (int32_t k = 0; e.refs && k < e.count; ++k) Anim_ResolveNameHash(&e.refs[k]);
  }
}

void MultiAnim_ResolveGroupTables() {
  for (MULTIANIM_GROUP_TABLE& t : MULTIANIM_GROUP_TABLE_SET) MultiAnim_ResolveGroupTable(&t);
}
