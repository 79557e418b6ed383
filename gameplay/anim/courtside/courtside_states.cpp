#include "gameplay/anim/courtside/courtside_states.h"

#include <cmath>

#include "engine/math/angle.h"
#include "engine/math/random.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/action/action_step.h"
#include "gameplay/anim/choice/actor_anim_queries.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/anim_step.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/state/state_handlers.h"
#include "gameplay/anim/state/state_routines.h"
#include "gameplay/anim/state/transitional_states.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/actors/core/anim_state_exit.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/rules/state/rules_state.h"

ANIM_REF SPECTATOR_IDLE_LIST[ANIM_SPECTATOR_IDLE_COUNT] = {
    {0x3432abfau, {}}, {0x478997a4u, {}}, {0x9c815d6cu, {}}, {0xeb7eb44fu, {}},
    {0x751a21ecu, {}}, {0x021d117au, {}}, {0x0d23a3c4u, {}}};
ANIM_REF SPECTATOR_IDLE_LIST_STATE_17[ANIM_SPECTATOR_IDLE_COUNT] = {
    {0x3432abfau, {}}, {0x478997a4u, {}}, {0x9c815d6cu, {}}, {0xeb7eb44fu, {}},
    {0x751a21ecu, {}}, {0x021d117au, {}}, {0x0d23a3c4u, {}}};
ANIM_REF SPECTATOR_CHEER_LIST[ANIM_SPECTATOR_CHEER_COUNT] = {
    {0xd032d996u, {}}, {0x5625333eu, {}}, {0xd7cd20e9u, {}}, {0x63f1c1f3u, {}}, {0x5625333eu, {}}};
ANIM_REF SPECTATOR_MARKED_LIST[ANIM_SPECTATOR_MARKED_COUNT] = {
    {0x774d2decu, {}}, {0x750b93b5u, {}}, {0x74c9f982u, {}}, {0x7186ef07u, {}},
    {0x70448530u, {}}, {0x72023b69u, {}}, {0x73c0515eu, {}}};
ANIM_REF SPECTATOR_MARKED_LIST_STATE_17[ANIM_SPECTATOR_MARKED_COUNT] = {
    {0x774d2decu, {}}, {0x750b93b5u, {}}, {0x74c9f982u, {}}, {0x7186ef07u, {}},
    {0x70448530u, {}}, {0x72023b69u, {}}, {0x73c0515eu, {}}};
ANIM_REF SPECTATOR_FIRST_SEAT_CLIP[1] = {{0x021d117au, {}}};
ANIM_REF SPECTATOR_MARKED_FIRST_SEAT_CLIP[1] = {{0x70448530u, {}}};

namespace courtside_states_local {
ANIM_PERFORMER_REFS performer_refs = {};
ANIM_COURTSIDE_SERVICES services = {};

constexpr int32_t kGameStateCopies = 17;
constexpr float kBlend = 1.0f / 3.0f;
constexpr float kTurnRate = 36409.0f;  // angle units a second

uint32_t Draw() { return static_cast<uint32_t>(Util_GetGameRandomGenerator().Next()); }
float Uniform() { return Util_RandomBitsToFloat(Draw()); }

float PlanarDistance(const GAME_ACTOR* a, const GAME_ACTOR* b) {
  const float dx = b->physics->position[0] - a->physics->position[0];
  const float dz = b->physics->position[2] - a->physics->position[2];
  return std::sqrt(dx * dx + dz * dz);
}
int32_t AngleTo(const GAME_ACTOR* from, const GAME_ACTOR* to) {
  return static_cast<int32_t>(Util_Atan2Angle16(to->physics->position[0] - from->physics->position[0],
                                                to->physics->position[2] - from->physics->position[2]));
}
const ANIM_CLIP* CurrentClip(const GAME_ACTOR* a) {
  return a && a->anim_player && a->anim_player->layer_a ? a->anim_player->layer_a->clip : nullptr;
}
bool PlaysNearby(const GAME_ACTOR* actor, const ANIM_CLIP* clip, int32_t kind, float distance) {
  if (!actor || !actor->physics || !clip) return false;
  for (GAME_ACTOR* a = Actor_GetKindHead(kind); a; a = Actor_GetNextOfKind(a))
    if (a->physics && CurrentClip(a) == clip && PlanarDistance(actor, a) <= distance) return true;
  return false;
}
void Lock(GAME_ACTOR* a) { a->anim_state->state_flags |= ANIM_STATE_MOVE_LOCK; }
void Unlock(GAME_ACTOR* a) { a->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK; }
int32_t Requested(const GAME_ACTOR* a) { return a->controller ? a->controller->requested_move : 0; }
float Stick(const GAME_ACTOR* a) { return a->controller ? a->controller->stick_magnitude : 0.0f; }
int32_t SeatNumber(GAME_ACTOR* a) {
  const STAFF_ACTOR* s = Actor_AsStaff(a);
  return s ? s->kind_index : 0;
}
bool Marked(GAME_ACTOR* a) {
  const STAFF_ACTOR* s = Actor_AsStaff(a);
  return s && a->kind == ACTOR_KIND_CAMERA_OPERATOR && s->kind_word != 0;
}
bool RecordWordSet(GAME_ACTOR* a) {
  const STAFF_ACTOR* s = Actor_AsStaff(a);
  return s && s->cleared_word != 0;
}
ANIM_PERFORMER_WORDS* Words(GAME_ACTOR* a) { return Anim_StateParams<ANIM_PERFORMER_WORDS>(a->anim_state); }
int32_t CentreLineFacing(const GAME_ACTOR* a) {
  return static_cast<int32_t>(Util_Atan2Angle16(0.0f, -a->physics->position[2]));
}
int32_t Short(int32_t v) { return static_cast<int16_t>(static_cast<uint16_t>(v)); }
void ToMove(GAME_ACTOR* a) {
  Unlock(a);
  Anim_SwitchState(a, &ANIM_STATE_MOVE);
}
bool Free(GAME_ACTOR* a) {
  const ANIM_STATE* s = a->anim_state;
  if (!s) return false;
  if (!(s->state_flags & ANIM_STATE_MOVE_LOCK)) return true;
  return s->desc == &ANIM_STATE_PERFORMER_ROUTINE && Anim_StateParams<ANIM_PERFORMER_WORDS>(s)->move162 != 0;
}
}  // namespace courtside_states_local
namespace CSL = courtside_states_local;

ANIM_PERFORMER_REFS* Anim_GetPerformerRefs() { return &CSL::performer_refs; }

void Anim_SetCourtsideServices(const ANIM_COURTSIDE_SERVICES* services) {
  CSL::services = services ? *services : ANIM_COURTSIDE_SERVICES{};
}
ANIM_COURTSIDE_SERVICES Anim_GetCourtsideServices() { return CSL::services; }

bool Anim_IsSpectatorClipNearby(const GAME_ACTOR* actor, const ANIM_CLIP* clip) {
  return CSL::PlaysNearby(actor, clip, ACTOR_KIND_CAMERA_OPERATOR, ANIM_SPECTATOR_NEAR_DISTANCE);
}

bool Anim_IsPerformerClipNearby(const GAME_ACTOR* actor, const ANIM_CLIP* clip) {
  return CSL::PlaysNearby(actor, clip, ACTOR_KIND_CHEERLEADER, ANIM_PERFORMER_NEAR_DISTANCE);
}

const ANIM_CLIP* Anim_PickSpectatorClip(const GAME_ACTOR* actor, ANIM_REF* list, int32_t count, float* start) {
  if (!actor || !actor->anim_state || !list || count <= 0) return nullptr;
  const int32_t first = static_cast<int32_t>(CSL::Draw() % static_cast<uint32_t>(count));
  const ANIM_CLIP* found = nullptr;
  for (int32_t i = 0; i < count; ++i) {
    const ANIM_CLIP* clip = Anim_GetRefAnimation(&list[(first + i) % count]);
    if (!clip || Anim_IsSpectatorClipNearby(actor, clip)) continue;
    const ANIM_EVENT* e = Anim_FindEvent(clip, ANIM_SPECTATOR_SEAT_EVENT);
    if (!e || !e->payload || static_cast<int32_t>(e->payload.get()[0]) != actor->anim_state->seat_state) continue;
    found = clip;
    if (start) *start = e->time;
  }
  return found;
}

void Anim_EnterSpectatorFidget(GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state || !actor->physics) return;
  CSL::Lock(actor);
  const int32_t move = CSL::Requested(actor);
  const bool state17 = GameType_GetCurrentStateId() == CSL::kGameStateCopies;
  const int32_t seat = CSL::SeatNumber(actor);
  ANIM_REF* list = nullptr;
  int32_t count = 0;
  if (CSL::Marked(actor)) {
    if (state17) {
      list = SPECTATOR_MARKED_LIST_STATE_17, count = ANIM_SPECTATOR_MARKED_COUNT;
    } else if (seat == 0 || (seat == 1 && Util_RandomChance(0.5f))) {
      list = SPECTATOR_MARKED_FIRST_SEAT_CLIP, count = 1;
    } else {
      list = SPECTATOR_MARKED_LIST, count = ANIM_SPECTATOR_MARKED_COUNT;
    }
  } else if (move == 156) {
    list = SPECTATOR_CHEER_LIST, count = ANIM_SPECTATOR_CHEER_COUNT;
  } else if (state17) {
    list = SPECTATOR_IDLE_LIST_STATE_17, count = ANIM_SPECTATOR_IDLE_COUNT;
  } else if (seat == 0 || (seat == 1 && Util_RandomChance(0.5f))) {
    list = SPECTATOR_FIRST_SEAT_CLIP, count = 1;
  } else {
    list = SPECTATOR_IDLE_LIST, count = ANIM_SPECTATOR_IDLE_COUNT;
  }
  float start = 0.0f;
  const ANIM_CLIP* clip = Anim_PickSpectatorClip(actor, list, count, &start);
  if (!clip) {
    // The fallback may repeat a neighbour's clip.
    clip = Anim_GetRefAnimation(&list[CSL::Draw() % static_cast<uint32_t>(count)]);
    start = move == 156 ? 0.0f : CSL::Uniform();
  }
  if (!clip) return;
  Anim_PlayOnActorSimple(actor, clip, start, CSL::kBlend, 0.9f + 0.2f * CSL::Uniform(), 0, 0, 0, nullptr);
}

void Anim_EnterPerformerRoutine(GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state || !actor->physics) return;
  if (actor->kind == ACTOR_KIND_MASCOT) {
    Anim_SwitchState(actor, &ANIM_STATE_WALK_OFF);
    return;
  }
  CSL::Lock(actor);
  ANIM_PERFORMER_WORDS* w = CSL::Words(actor);
  w->move162 = 0;
  w->word9 = 0;
  w->follow_up = nullptr;
  ANIM_PERFORMER_REFS& refs = CSL::performer_refs;
  const int32_t move = CSL::Requested(actor);
  const ANIM_CLIP* clip = nullptr;
  // Without routine references of its own the performer starts nothing.
  if (!CSL::RecordWordSet(actor)) {
    if (move == 163) {
      int32_t free_seen = 0;
      for (ANIM_REF& r : refs.move163) {
        const ANIM_CLIP* c = Anim_GetRefAnimation(&r);
        if (!c || Anim_IsPerformerClipNearby(actor, c)) continue;
        ++free_seen;
        if (CSL::Draw() % static_cast<uint32_t>(free_seen) == 0) clip = c;
      }
      if (!free_seen) clip = Anim_GetRefAnimation(&refs.move163[CSL::Draw() % 3u]);
      w->may_leave = 0;
    } else {
      w->facing = CSL::CentreLineFacing(actor);
      if (move == 162) {
        clip = Anim_GetRefAnimation(&refs.move162[CSL::Draw() & 3u]);
        w->move162 = 1;
      } else if (move == 160) {
        clip = Anim_GetRefAnimation(&refs.move160[CSL::Draw() & 7u]);
      } else if (move == 166) {
        clip = Anim_GetRefAnimation(&refs.move166.opening);
        w->follow_up = &refs.move166.follow_up;
      } else {
        clip = Anim_GetRefAnimation(&refs.move159[CSL::Draw() & 7u]);
      }
      w->may_leave = 1;
    }
  }
  if (!clip) {
    CSL::ToMove(actor);
    return;
  }
  Anim_PlayOnActorSimple(actor, clip, 0.0f, CSL::kBlend, 0.9f + 0.25f * CSL::Uniform(), 0, 0, 0, nullptr);
  if (move == 163) {
    // The routine ends facing its direction of travel.
    ANIM_ROOT_DELTA d = {};
    Anim_SampleRootDelta(clip, 0.0f, clip->duration, &d);
    actor->anim_state->own_facing = static_cast<int32_t>(Util_Atan2Angle16(d.dx, d.dz)) + actor->physics->facing -
                                    Anim_SampleRootAngle(clip, 0.0f);
  }
}

int32_t Anim_UpdatePerformerRoutine(GAME_ACTOR* actor) {
  ANIM_STATE* s = actor ? actor->anim_state : nullptr;
  if (!s || !actor->physics) return 0;
  ANIM_PERFORMER_WORDS* w = CSL::Words(actor);
  const ANIM_LAYER* layer = actor->anim_player ? actor->anim_player->layer_a : nullptr;
  const ANIM_CLIP* clip = layer ? layer->clip : nullptr;
  bool inside = false;
  if ((s->state_flags & ANIM_STATE_MOVE_LOCK) && clip && Anim_FindEvent(clip, 51) && Anim_FindEvent(clip, 52))
    inside = layer->time >= Anim_GetEventTime(clip, 51) && layer->time <= Anim_GetEventTime(clip, 52);
  if (!inside && CSL::Stick(actor) > 0.1f) {
    if (w->may_leave) {
      s->move_index = 0;
      CSL::ToMove(actor);
      return 0;
    }
    const int32_t want = actor->controller->stick_angle;
    const int32_t step = static_cast<int32_t>(CSL::kTurnRate * GameTimer_GetLastStep());
    int32_t diff = CSL::Short(want - actor->physics->facing);
    if (diff > step) diff = step;
    if (diff < -step) diff = -step;
    Anim_TurnActorBy(actor, diff);
  }
  if (const ANIM_PERFORMER_FOLLOW_UP* f = w->follow_up; f && clip) {
    const GAME_BALL* ball = Ball_GetCurrentBall();
    const int32_t ball_state = ball ? ball->state : 0;
    ANIM_PERFORMER_FOLLOW_UP* r = const_cast<ANIM_PERFORMER_FOLLOW_UP*>(f);
    if (ball_state == 1 || ball_state == 3) {
      const ANIM_CLIP* a = Anim_GetRefAnimation(&r->a);
      if (a && clip != a && layer->time >= f->time_a)
        Anim_PlayOnActorSimple(actor, a, 0.6f, 0.25f, 1.0f, -Anim_SampleRootAngle(a, 0.6f), 0, 0, nullptr);
    } else {
      const RULES_STATE* rules = Rules_GetState();
      const bool made = rules && rules->made_basket;
      const ANIM_CLIP* next = Anim_GetRefAnimation(made ? &r->a : &r->b);
      const float t = made ? f->time_a : f->time_b;
      if (next) Anim_PlayOnActorSimple(actor, next, t, 0.25f, 1.0f, -Anim_SampleRootAngle(next, t), 0, 0, nullptr);
      w->follow_up = nullptr;
    }
  }
  const int32_t requested = CSL::Requested(actor);
  if ((requested == 150 || requested == 151) && !inside) {
    s->move_index = 0;
    CSL::Unlock(actor);
    return Anim_StepActor(actor);
  }
  return 0;
}

GAME_ACTOR* Anim_FindFreePerformer(const GAME_ACTOR* actor, const GAME_ACTOR* excluded) {
  if (!actor || !actor->physics) return nullptr;
  GAME_ACTOR* best = nullptr;
  float best_distance = ANIM_PERFORMER_FREE_DISTANCE;
  for (GAME_ACTOR* a = Actor_GetKindHead(ACTOR_KIND_CHEERLEADER); a; a = Actor_GetNextOfKind(a)) {
    if (a == actor || a == excluded || !a->physics || CSL::RecordWordSet(a) || !CSL::Free(a)) continue;
    const float d = CSL::PlanarDistance(actor, a);
    if (d <= best_distance && (!best || d < best_distance)) best = a, best_distance = d;
  }
  return best;
}

namespace courtside_states_local {
void SetUpPath(GAME_ACTOR* a, const float* offset, float time, GAME_ACTOR* partner) {
  ANIM_TURN_AND_LEAVE_WORDS* w = Anim_StateParams<ANIM_TURN_AND_LEAVE_WORDS>(a->anim_state);
  w->path = {offset ? offset[0] : 0.0f, offset ? offset[1] : 0.0f, 0.0f, 0.0f, time};
  w->partner = partner;
}
}  // namespace courtside_states_local

void Anim_EnterPerformerGroup(GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state || !actor->physics) return;
  GAME_ACTOR* a = Anim_FindFreePerformer(actor, actor);
  GAME_ACTOR* b = a ? Anim_FindFreePerformer(actor, a) : nullptr;
  if (!a) {
    // A routine alone: the routine state reads move 159 for a group move.
    Anim_SwitchState(actor, &ANIM_STATE_PERFORMER_ROUTINE);
    return;
  }
  const int32_t move = CSL::Requested(actor);
  const bool trio = b && CSL::Uniform() < (move == 165 ? 1.0f : 0.5f);
  const int32_t f = CSL::CentreLineFacing(actor);
  int32_t toward = CSL::AngleTo(actor, a);
  if (trio && move == 165 && CSL::services.Rules_GetAngleToBasket) toward = CSL::services.Rules_GetAngleToBasket(actor);
  const int32_t side = CSL::Short(f - toward) < 0 ? 1 : 0;
  ANIM_PERFORMER_REFS& refs = CSL::performer_refs;
  ANIM_REF* ref = !trio ? &refs.pair[side] : move == 165 ? &refs.trio165[side] : &refs.trio164[side];
  MULTIANIM_PLAYBACK_START start = {};
  start.animation = Anim_GetRefMultiAnimation(ref);
  start.actors[0] = actor;
  start.actors[1] = a;
  start.actors[2] = trio ? b : nullptr;
  start.count = trio ? 3 : 2;
  start.blend_in = start.blend_out = CSL::kBlend;
  start.weight = 1.0f;
  start.scale = actor->scale;
  start.facing = f;
  Anim_SwitchState(a, &ANIM_STATE_TURN_AND_LEAVE);
  if (trio) Anim_SwitchState(b, &ANIM_STATE_TURN_AND_LEAVE);
  if (start.animation && CSL::services.MultiAnim_StartPlayback) CSL::services.MultiAnim_StartPlayback(&start);
  if (trio) {
    CSL::SetUpPath(actor, nullptr, 0.0f, nullptr);
    CSL::SetUpPath(a, nullptr, 0.0f, nullptr);
    CSL::SetUpPath(b, nullptr, 0.0f, nullptr);
  } else {
    CSL::SetUpPath(actor, nullptr, 0.0f, a);
    CSL::SetUpPath(a, start.offsets[1], start.start_time, actor);
  }
}

void Anim_ExitPerformerGroup(GAME_ACTOR* actor) {
  if (actor && actor->body) actor->body->flags |= 1u;
  Anim_ReleaseActorHold(actor);
  Actor_ExitAnimState(actor);
}

int32_t Anim_UpdateRandomClip(GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state) return 0;
  if (CSL::services.Anim_PullTowardSeat) CSL::services.Anim_PullTowardSeat(actor);
  if (CSL::Requested(actor) != 157) return 0;
  CSL::Unlock(actor);
  return Anim_StepActor(actor);
}
