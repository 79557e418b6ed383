#include "gameplay/anim/choice/choice_routines.h"

#include <cmath>
#include <cstdlib>

#include "engine/input/actor_controller.h"
#include "engine/math/angle.h"
#include "engine/math/quaternion.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/choice/anim_placement.h"
#include "gameplay/anim/choice/anim_predicates.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/court/state_predicates.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/state/rules_state.h"

namespace choice_routines_local {
ANIM_CHOICE_ROUTINE_SERVICES services = {};
ANIM_PENDING_RECORD pending = {};

int32_t Diff16(int32_t a, int32_t b) { return static_cast<int16_t>(static_cast<uint16_t>(a - b)); }
}  // namespace choice_routines_local

namespace CRL = choice_routines_local;

void Anim_RotateVectorY(const KZVECTOR4* in, KZVECTOR4* out, int32_t angle) {
  if (!in || !out) return;
  KZQUATERNION q{};
  Util_QuaternionFromAngleY(&q, angle);
  Util_RotateVectorByQuaternion(&q, in, out);
}

float Anim_SignedBlend(float a, float x) { return a < 0.0f ? (a + 1.0f) * x : (1.0f - x) * a + x; }

const ANIM_ANGLE_ROW* Anim_PickRowByAngle(int32_t a, const ANIM_ANGLE_ROW* const* rows) {
  const ANIM_ANGLE_ROW* best = nullptr;
  int32_t best_diff = 0;
  for (; rows && *rows; ++rows) {
    const ANIM_ANGLE_ROW* r = *rows;
    const bool inside = r->start == r->end ||
                        static_cast<uint16_t>(r->end - r->start) >= static_cast<uint16_t>(a - r->start);
    if (!inside) continue;
    const int32_t d = std::abs(CRL::Diff16(a, r->centre));
    if (!best || d < best_diff) {
      best = r;
      best_diff = d;
    }
  }
  return best;
}

int32_t Anim_MatchesThreeAngles(int32_t a, int32_t b, const ANIM_ANGLE_OFFSETS* row, int32_t c, int32_t d, int32_t e) {
  if (!row) return 0;
  const int32_t a1 = a - row->offsets[0] * b;
  return std::abs(CRL::Diff16(a1, c)) <= 12743 && std::abs(CRL::Diff16(a1 + row->offsets[1] * b, d)) <= 8192 &&
                 std::abs(CRL::Diff16(a1 + row->offsets[2] * b, e)) <= 7282
             ? 1
             : 0;
}

int32_t Anim_AngleSector(const GAME_ACTOR* actor, const float placement[8], int32_t a, int32_t b,
                         int32_t use_state_facing) {
  if (!actor || !placement) return 0;
  const int32_t f = use_state_facing && actor->anim_state ? actor->anim_state->stored_facing
                                                          : Anim_GetRootMotionFacing(actor);
  const int32_t g = static_cast<int32_t>(Util_Atan2Angle16(placement[4], placement[6]));
  const int32_t e = CRL::Diff16(g, f);
  const int32_t r = 0x8000 - std::abs(e);
  if (r < a) return 0;
  if (r < b) return e < 0 ? 1 : 2;
  return e < 0 ? 3 : 4;
}

void Anim_TurnTowardsAtRate(GAME_ACTOR* actor, int32_t target) {
  if (!actor) return;
  const float rate = actor->anim_player && (actor->anim_player->clip_word & 0x70u) ? 16384.0f : 32768.0f;
  const int32_t limit = static_cast<int32_t>(GameTimer_GetLastStep() * rate);
  const int32_t facing = Anim_GetActorFacing(actor);
  int32_t d = CRL::Diff16(target, facing);
  if (d > limit) d = limit;
  if (d < -limit) d = -limit;
  Anim_TurnActorTo(actor, (facing + d) & 0xffff);
}

void Anim_AimClipTravel(GAME_ACTOR* actor, float time, const ANIM_CLIP* clip) {
  if (!actor || !actor->anim_state || !clip) return;
  ANIM_ROOT_DELTA d{};
  Anim_SampleRootDelta(clip, time, clip->duration, &d);
  const int32_t travel = static_cast<int32_t>(Util_Atan2Angle16(d.dx, d.dz));
  const int32_t root = Anim_SampleRootAngle(clip, time);
  actor->anim_state->facing_target = (Anim_GetActorFacing(actor) - (root - travel)) & 0xffff;
  actor->anim_state->root_sampling = 1;
}

void Anim_StartTimedFacing(GAME_ACTOR* actor, const float target[4], float value, float speed, float end_value) {
  if (!actor || !actor->anim_state || !target) return;
  ANIM_STATE* s = actor->anim_state;
  s->state_flags |= ANIM_STATE_MOVE_LOCK;
  if (actor->body) actor->body->flags &= ~1u;
  s->timed_facing.target = target[0];
  s->timed_facing.value = value;
  s->timed_facing.speed = speed;
  s->timed_facing.words[0] = s->timed_facing.words[1] = 0.0f;
  s->timed_facing.active = 1;
  s->timed_facing.end_value = end_value;
  s->flip_word = std::abs(CRL::Diff16(Anim_GetActorFacing(actor), 0)) < 0x4000 ? 0x8000 : 0;
}

void Anim_BuildSideFilter(uint32_t* value, uint32_t* mask, int32_t c, int32_t d, int32_t s1, int32_t s2) {
  if (!value || !mask) return;
  uint32_t v = 0, m = 0;
  if (s2) {
    v |= 2u;
    m |= 2u;
  } else if (s1) {
    v |= 1u;
    m |= 1u;
  }
  m |= (1u << 6) | (1u << 7);
  if (c == 1) {
    v |= 1u << 6;
  } else if (c == 2) {
    v |= (1u << 6) | (1u << 7);
  } else {
    const uint32_t bit = d == 1 ? 1u << 3 : d == 2 ? 1u << 4 : d == 3 ? 1u << 5 : 1u << 2;
    v |= bit;
    m |= bit;
  }
  *value = v;
  *mask = m;
}

int32_t Anim_BuildRoleFilter(uint32_t* value, uint32_t* mask, int32_t a, int32_t b) {
  if (!value || !mask) return 0;
  *value = *mask = 0;
  if (b >= 4 || a >= 2 || b == 0 || b == 3) return 0;
  uint32_t bits = b == 1 ? 1u << 15 : 1u << 16;
  if (a == 1) bits |= 1u << 14;
  if (a == 0) bits |= 1u << 13;
  *value = *mask = bits;
  return 1;
}

const ANIM_PLACEMENT_ROW* Anim_FindNearestPlacement(const ANIM_PLACEMENT_ROW* rows, int32_t count, uint32_t m,
                                                    int32_t v, const float position[4], int32_t c,
                                                    int32_t* out_flag) {
  if (!rows || !position) return nullptr;
  const ANIM_PLACEMENT_ROW* best = nullptr;
  float best_cost = 0.0f;
  for (int32_t i = 0; i < count; ++i) {
    const ANIM_PLACEMENT_ROW& r = rows[i];
    if ((r.mask & m) != m) continue;
    const float x = v == 0 ? -r.x : r.x;
    const int32_t angle = v == 0 ? -r.angle : r.angle;
    const float dx = x - position[0], dz = r.z - position[2];
    const float turn = static_cast<float>(std::abs(CRL::Diff16(c, angle))) / 8192.0f;
    const float cost = (dx * dx + dz * dz) * 0.0010763912f + turn * turn;
    if (!best || cost < best_cost) {
      best = &r;
      best_cost = cost;
    }
  }
  if (!best || !(best_cost < 8.0f)) return nullptr;
  if (out_flag) *out_flag = v;
  return best;
}

void Anim_ClampBehindPoint(float point[4], const float reference[4]) {
  if (!point || !reference) return;
  const float limits[2] = {685.8f, 1356.3601f};
  for (int32_t k = 0; k < 2; ++k) {
    const int32_t i = k * 2;  // x, then z
    if (reference[i] > limits[k])
      point[i] = std::fmax(point[i], reference[i] - limits[k]);
    else if (reference[i] < -limits[k])
      point[i] = std::fmin(point[i], reference[i] + limits[k]);
  }
}

void Anim_InitTargetRecord(ANIM_STATE* state, const float target[6], float a, float b, float c, float d, float e) {
  if (!state || !target) return;
  float* r = state->target_record;
  for (int32_t i = 0; i < 6; ++i) r[i] = target[i];
  r[6] = b;
  r[7] = c;
  r[8] = d;
  r[9] = 1.0f;
  r[11] = a;
  r[12] = 0.0f;
  r[13] = e;
}

float Anim_EvalEnvelope(const ANIM_ENVELOPE* v, float P, float t) {
  if (!v) return 0.0f;
  if (v->s1 < t && t < v->e1) return (t - v->s1) * P / (v->e1 - v->s1);
  if (v->e1 <= t && t <= v->h1) return P;
  if (v->h1 < t && t < v->o1) return P - (t - v->h1) * P / (v->o1 - v->h1);
  if (v->s2 < t && t < v->e2) {
    if (v->p == -1.0f) return (t - v->s2) * P / (v->e2 - v->s2);
    if (t < v->p) return (t - v->s2) * P / (v->p - v->s2);
    return P - (t - v->p) * P / (v->e2 - v->p);
  }
  if (v->e2 <= t && t <= v->h2) return P;
  if (v->h2 < t && t < v->o2) return P - (t - v->h2) * P / (v->o2 - v->h2);
  return 0.0f;
}

float Anim_ScanRootHeightMax(const ANIM_CLIP* clip, float* out_time, float x, float a) {
  if (!clip) return 0.0f;
  const float end = std::fmin(a, clip->duration);
  float best = Anim_SampleRootHeight(clip, x), best_time = x;
  for (x += 1.0f / 15.0f; x < end; x += 1.0f / 15.0f) {
    const float h = Anim_SampleRootHeight(clip, x);
    if (!(h > best)) break;
    best = h;
    best_time = x;
  }
  if (out_time) *out_time = best_time;
  return best;
}

float Anim_RootRiseBeforeEvent33(const ANIM_CLIP* clip, float x) {
  if (!clip || !Anim_FindEvent(clip, 33)) return 0.0f;
  const float t33 = Anim_GetEventTime(clip, 33);
  const float rise = Anim_ScanRootHeightMax(clip, nullptr, x, t33) - Anim_SampleRootHeight(clip, t33);
  return rise < 0.0f ? 0.0f : rise;
}

void Anim_SetApproachSpeed(GAME_ACTOR* actor, float x) {
  if (!actor || !actor->physics || !actor->anim_player) return;
  ACTOR_PHYSICS* ph = actor->physics;
  ANIM_PLAYER* p = actor->anim_player;
  ph->approach_words[0] = ph->approach_words[1] = 0.0f;
  const ANIM_CLIP* clip = p->layer_a->clip;
  const float span = clip && Anim_FindEvent(clip, 41) ? Anim_GetEventTime(clip, 41) - x : 0.0f;
  // Without the event, or once it has passed, the speed is left alone
  // rather than divided by zero or turned around.
  if (span > 0.0f) ph->approach_speed = -ph->move_distance / span;
  p->layer_a->rate = 1.0f;
}

void Anim_StepEaseIn(GAME_ACTOR* actor, ANIM_EASE_RECORD* ease, int32_t a) {
  if (!ease) return;
  ease->total += GameTimer_GetLastStep();
  Anim_EaseOffset(actor, a, ease->total, ease->end, ease->kx, ease->kz, &ease->previous);
}

ANIM_LAYER* Anim_StepEaseOut(GAME_ACTOR* actor, ANIM_EASE_RECORD* ease, int32_t a) {
  if (!actor || !actor->anim_player || !ease) return nullptr;
  ANIM_LAYER* layer = actor->anim_player->layer_a;
  if (layer->time > ease->total && layer->rate >= 0.0f) {
    Anim_EaseOffset(actor, a, layer->time - ease->total, ease->end - ease->total, ease->kx, ease->kz,
                    &ease->previous);
    return nullptr;
  }
  return layer;
}

int32_t Anim_IsStampAhead(const ANIM_STAMP_RECORD* r) { return r && r->stamp > GameTimer_GetRootSeconds() ? 1 : 0; }
int32_t Anim_IsStampAhead2(const ANIM_STAMP_RECORD* r) { return r && r->stamp2 > GameTimer_GetRootSeconds() ? 1 : 0; }

int32_t Anim_GetRecentValue(ANIM_STAMP_RECORD* r) {
  if (!r) return 0;
  if (GameTimer_GetRootSeconds() - r->stamp > 10.0f) {
    r->value = 0;
    r->stamp = INFINITY;
  }
  return r->value;
}

int32_t Anim_AdvanceRequestBits(uint32_t* request, ANIM_REQUEST_OWNER* owner) {
  if (!request) return 0;
  constexpr uint32_t b19 = 1u << 19, b20 = 1u << 20, b21 = 1u << 21;
  const uint32_t w = *request;
  *request &= ~(b19 | b20 | b21);
  if (w & b21) {
    if (owner) {
      owner->words[0] &= ~(1u << 3);
      owner->words[1] &= ~1u;
      owner->cleared = 0;
    }
    *request |= b20;
    return 1;
  }
  if (w & b20) {
    *request |= b19;
    return 1;
  }
  return w & b19 ? 1 : 0;
}

ANIM_PENDING_RECORD* Anim_GetPendingRecord() { return &CRL::pending; }

void Anim_RecordPendingActor(int32_t value, GAME_ACTOR* actor) {
  const RULES_STATE* rs = Rules_GetState();
  // The rules' restart actor is the inbounder of the dead-ball sequence.
  if (rs && actor && actor == rs->restart_actor) return;
  if (GameType_TestRuleBit(2, 10)) return;
  ANIM_PENDING_PAIR& slot = !CRL::pending.slots[0].actor || !CRL::pending.slots[0].value ? CRL::pending.slots[0]
                                                                                           : CRL::pending.slots[1];
  slot.actor = actor;
  slot.value = value;
}

void Anim_ClearPlayerSlot(ANIM_PLAYER_SLOT table[10], const GAME_ACTOR* actor, int32_t value) {
  if (!table || !actor) return;
  const int32_t slot = Actor_GetCourtSlot(actor);
  if (slot < 1 || slot > 5) return;
  const int32_t i = slot - 1 + (actor->team && actor->team == Player_GetTeamGameRecord(1) ? 5 : 0);
  ANIM_PLAYER_SLOT& s = table[i];
  if (s.in_use && s.words[2] == value) s = ANIM_PLAYER_SLOT{};
}

void Anim_ResetScriptWords(GAME_ACTOR* actor, int32_t keep) {
  if (!actor || !actor->anim_state) return;
  ANIM_STATE* s = actor->anim_state;
  if (actor->controller) actor->controller->assist_flags &= ~(1u << 20);
  for (int32_t& w : s->script_words) w = 0;
  if (!keep) s->script_word = 1;
  if (s->script_word == 1) {
    for (int32_t& w : s->script_extra) w = 0;
    s->script_ready = 1;
  }
  s->script_last = 0;
}

void Anim_ResetScriptWordsForPlayers(const TEAM_GAME_RECORD* team) {
  for (GAME_ACTOR* p = team ? team->first_player : nullptr; p; p = Actor_GetNextTeammate(p))
    Anim_ResetScriptWords(p, 0);
}

void Anim_ResetScriptWordsForAll() {
  for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p)) Anim_ResetScriptWords(p, 0);
}

void Anim_MarkScriptReady(GAME_ACTOR* actor) {
  auto mark = [](GAME_ACTOR* a) {
    if (!a || !a->anim_state) return;
    a->anim_state->script_word = 1;
    a->anim_state->script_ready = 1;
    for (int32_t& w : a->anim_state->script_extra) w = 0;
  };
  if (actor) {
    mark(actor);
    return;
  }
  for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p))
    if (!p->controller || !(p->controller->assist_flags & (1u << 20))) mark(p);
}

void Anim_SetChoiceRoutineServices(const ANIM_CHOICE_ROUTINE_SERVICES* services) {
  CRL::services = services ? *services : ANIM_CHOICE_ROUTINE_SERVICES{};
}
const ANIM_CHOICE_ROUTINE_SERVICES& Anim_GetChoiceRoutineServices() { return CRL::services; }

void Anim_PostBoxoutAction(int32_t kind, GAME_ACTOR* actor, GAME_ACTOR* other, int32_t outcome) {
  if (kind < 1 || kind > 4 || !CRL::services.Presentation_PostBoxoutActionEvent) return;
  const int32_t side = kind <= 2 ? 0 : 1;
  const int32_t result = outcome == 0 ? 2 : outcome == 1 ? 1 : 0;
  CRL::services.Presentation_PostBoxoutActionEvent(actor, other, side, result);
}
