#include "gameplay/anim/pairs/contact_callbacks.h"

#include <cmath>
#include <cstdlib>

#include "engine/input/actor_controller.h"
#include "engine/math/angle.h"
#include "engine/math/random.h"
#include "engine/math/hypot.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/action/action_queries.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_multi_clip.h"
#include "gameplay/anim/choice/anim_predicates.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/pairs/box_out.h"
#include "gameplay/anim/courtside/single_clip_states.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/pairs/group_reach.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/core/multi_anim_contact.h"
#include "gameplay/multianim/core/player_contact.h"
#include "gameplay/players/stoppage/game_mode_predicates.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/players/court/state_predicates.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/geometry/team_ai_geometry.h"
#include "league/game_mode/settings/game_settings.h"

BODY_CONTACT_ROW BODY_CONTACT_ROWS[BODY_CONTACT_ROW_COUNT] = {};
const TUNING_CURVE3 RUNNING_CONTACT_CALL_CURVE = {0.0f, 0.5f, 1.0f, 0.5f, 0.8f, 1.0f};

namespace contact_callbacks_local {

CONTACT_CALLBACK_SERVICES services = {};

constexpr int32_t kGroupStart[BODY_CONTACT_GROUPS] = {0, 12, 17, 24, 28, 30, 31};
constexpr int32_t kGroupCount[BODY_CONTACT_GROUPS] = {12, 5, 7, 4, 2, 1, 6};
constexpr int32_t kSeventyDegrees = 12743;
constexpr uint32_t kHeldFlag = 1u << 5;

int32_t Short(int32_t a) { return static_cast<int16_t>(static_cast<uint16_t>(a & 0xffff)); }
int32_t Gap(int32_t a, int32_t b) { return std::abs(Short(a - b)); }
float Uniform() { return Util_RandomBitsToFloat(static_cast<uint32_t>(Util_GetGameRandomGenerator().Next())); }
int32_t Heading(float dx, float dz) { return static_cast<int32_t>(Util_Atan2Angle16(dx, dz)); }
float PlanarSpeed(const GAME_ACTOR* a) { return Util_Hypot(a->physics->velocity[0], a->physics->velocity[2]); }
bool Teammates(const GAME_ACTOR* a, const GAME_ACTOR* b) { return a->team && a->team == b->team; }
bool Computer(const GAME_ACTOR* a) { return !a->controller || a->controller->user_slot < 0; }
uint32_t Buttons(const GAME_ACTOR* a) { return a->controller ? a->controller->buttons : 0u; }
int32_t Flag(GAME_ACTOR* a) { return Anim_GetContactFlag(a->anim_state); }
bool Locked(const GAME_ACTOR* a) { return (a->anim_state->state_flags & ANIM_STATE_MOVE_LOCK) != 0; }
GAME_ACTOR* Matchup(const GAME_ACTOR* a) { return a->behavior_stack ? a->behavior_stack->matchup_actor : nullptr; }

int32_t Overlap(GAME_ACTOR* a, GAME_ACTOR* b) {
  return services.Actor_CollisionShapesOverlap ? services.Actor_CollisionShapesOverlap(a, b, 0x7fffffffu, 0x7fe79fffu)
                                               : 0;
}
int32_t Dispatch(GAME_ACTOR* a, GAME_ACTOR* b) { return MultiAnim_OnActorsTouch(a, b, 1); }

// The holder of the current ball when it is an on-court player; none in
// the local play variant.
GAME_ACTOR* Holder() {
  if (GameMode_IsLocalVariant2()) return nullptr;
  const GAME_BALL* ball = Ball_GetCurrentBall();
  GAME_ACTOR* h = ball ? ball->holder : nullptr;
  return h && h->kind == ACTOR_KIND_PLAYER && h->physics ? h : nullptr;
}
bool PlayType3Refuses() { return GameMode_GetPlayType() == 3 && Player_IsPlayType3Other(); }

// The hip joint drawn 35% toward the root.
void BodyPoint(const GAME_ACTOR* a, float out[2]) {
  const float* p = a->physics->position;
  if (!a->pose) {
    out[0] = p[0];
    out[1] = p[2];
    return;
  }
  const float hx = a->pose[15].m[3][0], hz = a->pose[15].m[3][2];
  out[0] = hx + 0.35f * (p[0] - hx);
  out[1] = hz + 0.35f * (p[2] - hz);
}

int32_t AngleToAttackedBasket(const GAME_ACTOR* a) {
  float p[4];
  Actor_GetAttackBasketPoint(p);
  return Heading(p[0] - a->physics->position[0], p[2] - a->physics->position[2]);
}

const BODY_CONTACT_ROW* Search(int32_t group, uint32_t mask, int32_t side, int32_t heading, int32_t* mirror,
                               const float offset[2]) {
  if (!services.Anim_SearchContactRows) return nullptr;
  BODY_CONTACT_ROW* rows = &BODY_CONTACT_ROWS[kGroupStart[group]];
  const int32_t i = services.Anim_SearchContactRows(rows, kGroupCount[group], mask, side, heading, mirror, offset);
  return i >= 0 && i < kGroupCount[group] ? &rows[i] : nullptr;
}

void Enter(GAME_ACTOR* p, const ANIM_STATE_DESC* state, GAME_ACTOR* partner, const BODY_CONTACT_ROW* row,
           int32_t mirror, int32_t strip, int32_t chance, int32_t held) {
  ANIM_STATE* s = p->anim_state;
  s->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  Anim_SwitchState(p, state);
  s->state_flags |= ANIM_STATE_MOVE_LOCK;
  BODY_CONTACT_WORDS* w = Anim_BodyContactWords(s);
  w->partner = partner;
  w->row = row;
  w->ended = 0;
  w->mirrored = mirror;
  w->strip_mark = strip;
  w->chance_mark = chance;
  w->turn_after = 0;
  w->held_mark = held;
  if (p->body) {
    p->body->flags |= kHeldFlag;
    p->body->priority = 2000;
  }
}

}  // namespace contact_callbacks_local
namespace CCBL = contact_callbacks_local;

void Anim_SetContactCallbackServices(const CONTACT_CALLBACK_SERVICES* services) {
  CCBL::services = services ? *services : CONTACT_CALLBACK_SERVICES{};
}
const CONTACT_CALLBACK_SERVICES& Anim_GetContactCallbackServices() { return CCBL::services; }

BODY_CONTACT_ROW* Anim_GetBodyContactGroup(int32_t group, int32_t* count) {
  if (group < 0 || group >= BODY_CONTACT_GROUPS) {
    if (count) *count = 0;
    return nullptr;
  }
  if (count) *count = CCBL::kGroupCount[group];
  return &BODY_CONTACT_ROWS[CCBL::kGroupStart[group]];
}

BODY_CONTACT_WORDS* Anim_BodyContactWords(ANIM_STATE* state) { return Anim_StateParams<BODY_CONTACT_WORDS>(state); }

int32_t Anim_OnRunningContact(GAME_ACTOR* self, GAME_ACTOR* other, float*, float*) {
  if (!self || !other || !self->anim_state || !other->anim_state || !self->physics || !other->physics) return 0;
  const int32_t o = CCBL::Overlap(self, other);
  const bool go_on = !CCBL::Teammates(self, other) || GameType_TestRuleBit(2, 10);
  if (go_on) {
    if (CCBL::Flag(other)) {
      if (Anim_TryBodyContactBetween(other, self)) return 1;
    } else if (Anim_TryRunningBoxOut(self, other)) {
      return 1;
    }
  }
  // A runner with the ball, or a shooter, is never called for the contact.
  if (go_on && other != CCBL::Holder() && !MultiAnim_TestActorStateCategory(Anim_GetStateCategory(other))) {
    if (!o) return 1;
    float ps[2], po[2];
    CCBL::BodyPoint(self, ps);
    CCBL::BodyPoint(other, po);
    const int32_t to_self = CCBL::Heading(ps[0] - po[0], ps[1] - po[1]);
    const int32_t moving = CCBL::Heading(other->physics->velocity[0], other->physics->velocity[2]);
    if (CCBL::Gap(to_self, moving) > 10923) return CCBL::Dispatch(other, self);
    if (!CCBL::Flag(other)) {
      if (other->anim_state->moving_time < 0.2f) return 0;
      if ((CCBL::Buttons(other) & 0x5u) && CCBL::services.Ball_TryLanePushPair &&
          CCBL::services.Ball_TryLanePushPair(other, self))
        return 1;
      return CCBL::Dispatch(other, self);
    }
    if (Anim_GetStateCategory(other) == BODY_CONTACT_CATEGORY) return CCBL::Dispatch(other, self);
    const int32_t A = Player_GetAngleTo(self, other);
    // Only a runner coming from behind is a charge.
    if (CCBL::Gap(A, Anim_GetActorFacing(self)) <= 21845) return CCBL::Dispatch(other, self);
    const float term = CCBL::services.Rules_GetSlider32Term ? CCBL::services.Rules_GetSlider32Term(other) : 0.0f;
    if (CCBL::services.Rules_RollCall && CCBL::services.Rules_RollCall(other, 6, TeamAI_EvalCurve3(&RUNNING_CONTACT_CALL_CURVE, term))) {
      if (CCBL::services.Rules_CallRunningContact) CCBL::services.Rules_CallRunningContact(other, self);
      if (CCBL::services.Ball_StartContactReaction) CCBL::services.Ball_StartContactReaction(self, other, A, 0, 0);
      return 1;
    }
    return CCBL::Dispatch(other, self);
  }
  return o ? CCBL::Dispatch(other, self) : 1;
}

int32_t Anim_OnBodyContact(GAME_ACTOR* self, GAME_ACTOR* other, float*, float*) {
  if (!self || !other || !self->anim_state || !other->anim_state || !self->physics || !other->physics) return 0;
  if (CCBL::Teammates(self, other)) return CCBL::Dispatch(self, other);
  const auto refuse = [&] { return CCBL::Dispatch(other, self); };
  if (Actor_GetOpponent(other) == self) return refuse();
  const int32_t oc = Anim_GetStateCategory(other);
  if (CCBL::Locked(other) && oc != 1 && oc != 2 && oc != 3) return refuse();
  const bool computer = CCBL::Computer(other);
  const float T = computer ? 0.4f : 0.75f;
  const int32_t S = other->controller ? other->controller->stick_angle : 0;
  const float M = other->controller ? other->controller->stick_magnitude : 0.0f;
  const int32_t G = Player_GetAngleTo(other, self);
  int32_t w, h0;
  if (other->anim_state->moving_time > 0.0f && CCBL::PlanarSpeed(other) >= 200.0f) {
    w = 0;
    const int32_t V = CCBL::Heading(other->physics->velocity[0], other->physics->velocity[2]);
    if (CCBL::Gap(V, G) > CCBL::kSeventyDegrees || CCBL::Gap(S, G) > CCBL::kSeventyDegrees) return refuse();
    if (!computer && M < T) return refuse();
    h0 = V;
  } else {
    if (CCBL::Gap(S, G) > CCBL::kSeventyDegrees) return refuse();
    w = 1;
    h0 = S;
    if (M < T) return refuse();
  }
  if (CCBL::Gap(Anim_GetActorFacing(self), Player_GetAngleTo(self, other)) > 15474) return refuse();
  return Anim_StartBodyContact(self, other, h0, S, G, w) ? 1 : 0;
}

int32_t Anim_OnHandlerContact(GAME_ACTOR* self, GAME_ACTOR* other, float p[4], float q[4]) {
  if (!self || !other || !self->anim_state || !other->anim_state) return 0;
  GAME_ACTOR* h = CCBL::Holder();
  if (!h && !GameMode_IsLocalVariant2()) {
    const GAME_BALL* ball = Ball_GetCurrentBall();
    if (ball && ball->state == 3 && GameTimer_GetRootSeconds() - ball->state_time < 0.4f) h = ball->shooter;
  }
  if (h && h == other && CCBL::services.Anim_ResolveHandlerContact)
    CCBL::services.Anim_ResolveHandlerContact(self, h, p, q);
  if (!CCBL::Flag(self) && !CCBL::Flag(other)) return 0;
  return Anim_TryBodyContactBetween(self, other) ? 1 : 0;
}

const BODY_CONTACT_ROW* Anim_StartBodyContact(GAME_ACTOR* a, GAME_ACTOR* b, int32_t h0, int32_t c, int32_t e,
                                              int32_t stick_flag) {
  const CONTACT_CALLBACK_SERVICES& sv = CCBL::services;
  if (!a || !b || !a->anim_state || !b->anim_state) return nullptr;
  const ANIM_STATE_DESC* lead = sv.pair_lead_state ? sv.pair_lead_state : &ANIM_STATE_PAIR_LEAD;
  const ANIM_STATE_DESC* lead_turn = sv.pair_lead_turn_state ? sv.pair_lead_turn_state : &ANIM_STATE_PAIR_LEAD_TURN;
  int32_t mirror = 0, strip = 0, chance = 0, held = 0;
  const BODY_CONTACT_ROW* row = Anim_ChooseBodyContact(a, b, h0, c, e, &mirror, stick_flag, &strip, &chance, &held);
  if (!row) return nullptr;
  const ANIM_STATE_DESC* first =
      (row->flags & BODY_CONTACT_ROW_CONTACT_STATE) ? sv.contact_state : lead_turn;
  if (!first) return nullptr;
  CCBL::Enter(a, first, b, row, mirror, strip, chance, held);
  CCBL::Enter(b, lead, a, row, mirror, strip, chance, held);
  ANIM_REF* ref = const_cast<ANIM_REF*>(mirror ? &row->mirrored : &row->animation);
  ANIM_MULTI_CLIP* animation = Anim_GetRefMultiAnimation(ref);
  ANIM_PAIR_START_BLOCK block{};
  block.animation = animation;
  block.actors[0] = a;
  block.actors[1] = b;
  block.count = 2;
  block.facing = Anim_GetActorFacing(a);
  block.blend_in = block.blend_out = 0.2f;
  block.weight = 1.0f;
  block.scale = 1.0f;
  if (sv.MultiAnim_StartPlayback) sv.MultiAnim_StartPlayback(&block);
  BODY_CONTACT_WORDS* wb = Anim_BodyContactWords(b->anim_state);
  wb->placement[0] = block.placement[1][0];
  wb->placement[1] = block.placement[1][1];
  wb->path_progress = wb->path_elapsed = 0.0f;
  const ANIM_CLIP* clip = Anim_GetMultiClipActorClip(animation, 0);
  wb->event95_time = clip && Anim_FindEvent(clip, 95) ? Anim_GetEventTime(clip, 95) : 0.0f;
  const int32_t k = (row->flags & BODY_CONTACT_ROW_KIND0) ? 0 : (row->flags & BODY_CONTACT_ROW_KIND2) ? 2 : 1;
  if (a->kind == ACTOR_KIND_PLAYER && b->kind == ACTOR_KIND_PLAYER) {
    const int32_t bit3 = (row->flags & BODY_CONTACT_ROW_CONTACT_STATE) ? 1 : 0;
    if (sv.CourtEval_OnBodyContact) sv.CourtEval_OnBodyContact(a, b, k, bit3);
    if (bit3 && sv.Stats_CountBodyContact) sv.Stats_CountBodyContact(a);
  }
  return row;
}

const BODY_CONTACT_ROW* Anim_ChooseBodyContact(GAME_ACTOR* a, GAME_ACTOR* b, int32_t h0, int32_t c, int32_t e,
                                               int32_t* out_mirror, int32_t stick_flag, int32_t* out_strip,
                                               int32_t* out_chance, int32_t* out_held) {
  *out_strip = *out_chance = *out_held = 0;
  *out_mirror = 0;
  const CONTACT_CALLBACK_SERVICES& sv = CCBL::services;
  const int32_t fa = Anim_GetActorFacing(a);
  const float rel[2] = {b->physics->position[0] - a->physics->position[0],
                        b->physics->position[2] - a->physics->position[2]};
  const float r = -static_cast<float>(fa & 0xffff) * 6.28318531f / 65536.0f;
  // Turned by minus the facing: local x across, z ahead.
  const float offset[2] = {rel[0] * std::cos(r) + rel[1] * std::sin(r), -rel[0] * std::sin(r) + rel[1] * std::cos(r)};
  const int32_t heading = CCBL::Short(Anim_GetRootMotionFacing(b) - fa);
  const int32_t C = CCBL::Short(fa - CCBL::AngleToAttackedBasket(a)) < 0 ? 1 : 0;
  const int32_t g = CCBL::Short(h0 - Player_GetAngleTo(a, b)) > 0 ? 1 : 0;
  GAME_ACTOR* man = CCBL::Matchup(b);
  const bool matched = man && sv.Actor_HasAssignmentKind1 && sv.Actor_HasAssignmentKind1(man);
  uint32_t D = 0;
  const auto kind_mask = [&](bool* none) {
    const int32_t side = a->team ? a->team->side_index : 0;
    const int32_t kind = sv.Main_GetMatchRecordKind ? sv.Main_GetMatchRecordKind(man, side) : 0;
    if (kind == 3) {
      if (sv.CourtEval_ResolveContact) sv.CourtEval_ResolveContact(a, b, 1);
      *none = true;
    }
    return kind == 1 ? 0x10u : kind == 2 ? 0x20u : 0u;
  };
  if (matched && (CCBL::Buttons(b) & 0x400u)) {
    *out_held = 1;
    const BODY_CONTACT_ROW* row;
    if (Anim_MayStartBodyContact(a) &&
        (row = CCBL::Search(BODY_CONTACT_STRIP, 0, g, heading, out_mirror, offset))) {
      *out_strip = 1;
      return row;
    }
    if (Anim_IsHolderDrivingAt(c, e, a) && (row = CCBL::Search(BODY_CONTACT_DRIVE, 0, g, heading, out_mirror, offset)))
      return row;
    if (Anim_RollBodyContactChance(c, a, e) &&
        (row = CCBL::Search(BODY_CONTACT_CHANCE, 0, g, heading, out_mirror, offset))) {
      *out_chance = 1;
      return row;
    }
    bool none = false;
    D = kind_mask(&none);
    if (none) return nullptr;
    if (D != 0x20u && Anim_IsNearBallHolder(b, D) &&
        (row = CCBL::Search(BODY_CONTACT_NEAR, D, g, heading, out_mirror, offset)))
      return row;
    if (D == 0) D = C != g ? 0x20u : 0x10u;
    if (stick_flag) {
      if (CCBL::Gap(c, e) > CCBL::kSeventyDegrees) return nullptr;
      return CCBL::Search(BODY_CONTACT_STICK, D, g, heading, out_mirror, offset);
    }
    return CCBL::Search(BODY_CONTACT_STANDING, 0, g, heading, out_mirror, offset);
  }
  if (matched) {
    bool none = false;
    D = kind_mask(&none);
    if (none) return nullptr;
  }
  return CCBL::Search(BODY_CONTACT_FREE, D, g, heading, out_mirror, offset);
}

int32_t Anim_RollBodyContactChance(int32_t c, GAME_ACTOR* a, int32_t e) {
  if (!a || CCBL::PlayType3Refuses()) return 0;
  if (!GameType_TestRuleBit(2, 11) || !(CCBL::Buttons(a) & 0x5u)) return 0;
  if (CCBL::Gap(c, e) >= 16385) return 0;
  PLAYER_GAME_STATE* s = Player_GetActorGameState(a);
  const float rating = s ? static_cast<float>(Player_GetRating(s, 9)) : 0.0f;
  const float factor = CCBL::services.Rules_GetContactFactor ? CCBL::services.Rules_GetContactFactor(a) : 1.0f;
  return CCBL::Uniform() < rating / 99.0f * factor ? 1 : 0;
}

int32_t Anim_MayStartBodyContact(GAME_ACTOR* player) {
  if (!player || !player->anim_state || !player->physics || CCBL::PlayType3Refuses()) return 0;
  if (!GameType_TestRuleBit(2, 19) || GameMode_IsLocalVariant2()) return 0;
  GAME_ACTOR* h = CCBL::Holder();
  if (!h) return 0;
  if (!CCBL::Computer(player) && Player_GetDistanceTo(player, h) > 457.2f) return 0;
  if (CCBL::PlanarSpeed(h) < 200.0f) return 0;
  if (player->anim_state->desc == &ANIM_STATE_ACTION) {
    const LOCOMOTION_SET* r = MultiAnim_LocomotionBlock(player->anim_state)->active.set;
    if (r && (r->mask_low & 0x80001001u) == 0x80000001u && Anim_IsActionCommitted(player)) return 0;
  }
  return CCBL::Uniform() <= 0.2f ? 1 : 0;
}

int32_t Anim_IsHolderDrivingAt(int32_t a, int32_t b, GAME_ACTOR* actor) {
  if (CCBL::Gap(a, b) >= 20026) return 1;
  GAME_ACTOR* h = CCBL::Holder();
  if (!h || !actor || !actor->physics) return 0;
  if (CCBL::PlanarSpeed(h) < 200.0f) return 0;
  if (CCBL::Gap(Player_GetAngleTo(h, actor), b) >= 16385) return 0;
  const int32_t moving = CCBL::Heading(h->physics->velocity[0], h->physics->velocity[2]);
  return CCBL::Gap(moving, CCBL::AngleToAttackedBasket(h)) < 8193 ? 1 : 0;
}

int32_t Anim_IsNearBallHolder(GAME_ACTOR* actor, uint32_t flags) {
  if (!(flags & 0x10u) || !actor || !actor->physics) return 0;
  GAME_ACTOR* h = CCBL::Holder();
  return h && Player_GetDistanceTo(h, actor) <= 152.4f ? 1 : 0;
}
