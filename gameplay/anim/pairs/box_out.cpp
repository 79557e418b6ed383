#include "gameplay/anim/pairs/box_out.h"

#include <algorithm>
#include <cmath>

#include "engine/input/actor_controller.h"
#include "engine/math/angle.h"
#include "engine/math/random.h"
#include "engine/math/hypot.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/anim_state_exit.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/actor_anim_queries.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_multi_clip.h"
#include "gameplay/anim/choice/anim_queries.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/anim_step.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/choice/situation_tests.h"
#include "gameplay/anim/state/state_handlers.h"
#include "gameplay/anim/state/state_routines.h"
#include "gameplay/anim/state/transitional_states.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/rules/state/rules_state.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/records/player_data.h"

const ANIM_STATE_DESC ANIM_STATE_BOX_OUT = {0x33000000u, nullptr, Anim_UpdateBoxOut, Anim_FinishBoxOut,
                                            Anim_ExitBoxOut};

const ANIM_BOX_OUT_CURVES ANIM_BOX_OUT_CURVE_TABLE = {
    {60.0f, 75.0f, 99.0f, 0.5f, 0.7f, 1.1f},     // strength by rating
    {150.0f, 220.0f, 320.0f, 0.4f, 0.8f, 1.2f},  // strength by weight
    {25.0f, 62.0f, 99.0f, 0.15f, 0.45f, 0.9f},   // next-pair chance
    {60.0f, 75.0f, 99.0f, 100.0f, 120.0f, 150.0f},  // running cone
    {-20.0f, 0.0f, 20.0f, 0.0f, 0.2f, 0.5f},     // A
    {0.5f, 1.0f, 1.5f, 0.0f, 0.2f, 0.5f},        // B
    {-20.0f, 0.0f, 20.0f, 0.0f, 0.25f, 1.0f},    // C
    {0.5f, 1.0f, 1.5f, 0.0f, 0.25f, 1.0f},       // D
};

namespace box_out_local {
ANIM_BOX_OUT_SERVICES services = {};
ANIM_BOX_OUT_PAIR_LIST* lists = nullptr;
int32_t list_count = 0;
float stamps[ACTOR_PLAYER_POOL] = {};
float inside_hold_time = 0.5f;

constexpr float kLargest = 3.4028235e38f;
constexpr float kBasketZ = 1274.445f;
constexpr int32_t kCategory = 0x33;
constexpr uint32_t kPushButton = 1u << 4;
constexpr int32_t kHalfTurn = 0x8000;

int32_t Short(int32_t a) { return static_cast<int16_t>(static_cast<uint16_t>(a & 0xffff)); }
float Now() { return GameTimer_GetRootSeconds(); }
float Uniform() { return Util_RandomBitsToFloat(static_cast<uint32_t>(Util_GetGameRandomGenerator().Next())); }

ANIM_BOX_OUT_WORDS* Words(GAME_ACTOR* a) { return a ? Anim_BoxOutWords(a->anim_state) : nullptr; }
bool InBoxOut(const GAME_ACTOR* a) { return Anim_GetStateCategory(a) == kCategory; }
bool Computer(const ACTOR_CONTROLLER* c) { return !c || c->user_slot < 0; }
bool UserUnassisted(const ACTOR_CONTROLLER* c) { return c && c->user_slot >= 0 && c->assist_flags == 0; }

int32_t Rating(const GAME_ACTOR* a, int32_t index) {
  PLAYER_GAME_STATE* s = Player_GetActorGameState(a);
  return s ? Player_GetRating(s, index) : 0;
}
int32_t Heading(float dx, float dz) { return static_cast<int32_t>(Util_Atan2Angle16(dx, dz)); }
// The basket under attack: the offence's. A pair fights for position
// under the one basket the shot went up at, whichever side each player is
// on.
int32_t HeadingToAttackedBasket(const GAME_ACTOR* a) {
  float p[4];
  Actor_GetAttackBasketPoint(p);
  return Heading(p[0] - a->physics->position[0], p[2] - a->physics->position[2]);
}
float DistanceToAttackedBasket(const GAME_ACTOR* a) {
  float p[4];
  Actor_GetAttackBasketPoint(p);
  return Util_Hypot(p[0] - a->physics->position[0], p[2] - a->physics->position[2]);
}
int32_t OffenceFacing() {
  const RULES_STATE* r = Rules_GetState();
  return r && r->offence && Actor_GetAttackDirection(r->offence) < 0 ? kHalfTurn : 0;
}

void LeaveToMove(GAME_ACTOR* a) {
  a->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  Anim_SwitchState(a, &ANIM_STATE_MOVE);
}
int32_t StepOut(GAME_ACTOR* a) {
  a->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  a->anim_state->move_index = 0;
  return Anim_StepActor(a);
}
void SetInside(GAME_ACTOR* a, bool on) {
  if (on)
    a->anim_state->flag_word1 |= ANIM_INSIDE_POSITION;
  else
    a->anim_state->flag_word1 &= ~ANIM_INSIDE_POSITION;
}
bool Inside(const GAME_ACTOR* a) { return (a->anim_state->flag_word1 & ANIM_INSIDE_POSITION) != 0; }

int32_t SlotOf(const GAME_ACTOR* a) {
  const auto* p = a && a->kind == ACTOR_KIND_PLAYER ? static_cast<const PLAYER_ACTOR*>(a) : nullptr;
  return p && p->pool_index >= 0 && p->pool_index < ACTOR_PLAYER_POOL ? p->pool_index : -1;
}

// The stick as a planar vector (0 along +z, a quarter turn along +x).
void StickVector(const ACTOR_CONTROLLER* c, float scale, float out[2]) {
  const float r = static_cast<float>(c->stick_angle) * (6.2831853f / 65536.0f);
  out[0] = c->stick_magnitude * std::sin(r) * scale;
  out[1] = c->stick_magnitude * std::cos(r) * scale;
}

ANIM_BOX_OUT_SUB_LIST* SubList(int32_t list, int32_t index) {
  ANIM_BOX_OUT_PAIR_LIST* l = Anim_GetBoxOutPairList(list);
  return l && index >= 0 && index < ANIM_BOX_OUT_SUB_LISTS ? &l->sub_lists[index] : nullptr;
}

void SwitchToRequested(GAME_ACTOR* a) {
  if (a->kind == ACTOR_KIND_PLAYER) a->anim_state->hand_modes[0] = a->anim_state->hand_modes[1] = 0;
  Anim_SwitchToRequestedMove(a);
}
}  // namespace box_out_local

namespace BOL = box_out_local;

void Anim_SetBoxOutServices(const ANIM_BOX_OUT_SERVICES* services) {
  BOL::services = services ? *services : ANIM_BOX_OUT_SERVICES{};
}

ANIM_BOX_OUT_SERVICES Anim_GetBoxOutServices() { return BOL::services; }

void Anim_SetBoxOutPairLists(ANIM_BOX_OUT_PAIR_LIST* lists, int32_t count) {
  BOL::lists = lists && count > 0 ? lists : nullptr;
  BOL::list_count = BOL::lists ? count : 0;
}

ANIM_BOX_OUT_PAIR_LIST* Anim_GetBoxOutPairList(int32_t index) {
  return index >= 0 && index < BOL::list_count ? &BOL::lists[index] : nullptr;
}

ANIM_BOX_OUT_WORDS* Anim_BoxOutWords(ANIM_STATE* state) { return Anim_StateParams<ANIM_BOX_OUT_WORDS>(state); }

float Anim_GetPairStamp(const GAME_ACTOR* actor) {
  const int32_t i = BOL::SlotOf(actor);
  return i < 0 ? 0.0f : BOL::stamps[i];
}
void Anim_SetPairStamp(const GAME_ACTOR* actor, float time) {
  const int32_t i = BOL::SlotOf(actor);
  if (i >= 0) BOL::stamps[i] = time;
}
void Anim_ResetPairStamps() { std::fill(std::begin(BOL::stamps), std::end(BOL::stamps), 0.0f); }

int32_t Anim_HoldsInsidePosition(const GAME_ACTOR* actor) {
  const ANIM_STATE* s = actor ? actor->anim_state : nullptr;
  if (!s || !(s->flag_word1 & ANIM_INSIDE_POSITION)) return 0;
  if (s->desc == &ANIM_STATE_BOX_OUT) return 1;
  const float hold = BOL::inside_hold_time != 0.0f ? BOL::inside_hold_time : 2.0f;
  return BOL::Now() - Anim_GetPairStamp(actor) < hold ? 1 : 0;
}
void Anim_SetInsideHoldTime(float seconds) { BOL::inside_hold_time = seconds; }
float Anim_GetInsideHoldTime() { return BOL::inside_hold_time; }

// ------------------------------------------------------------ the state

int32_t Anim_UpdateBoxOut(GAME_ACTOR* actor) {
  ANIM_BOX_OUT_WORDS* w = BOL::Words(actor);
  if (!w) return 0;
  w->path_elapsed += GameTimer_GetLastStep();
  Anim_AdvanceAlongPath(actor, 0, w->path_elapsed, w->path_end, w->path_dx, w->path_dz, &w->path_progress);
  return w->side == 0 ? Anim_StepBoxOutFollower(actor, w->partner) : Anim_StepBoxOutLeader(actor, w->partner);
}

int32_t Anim_StepBoxOutFollower(GAME_ACTOR* f, GAME_ACTOR* p) {
  ANIM_BOX_OUT_WORDS* w = BOL::Words(f);
  ACTOR_CONTROLLER* c = f->controller;
  if (!BOL::InBoxOut(p) || !Anim_IsBallInShotPhase()) {
    BOL::LeaveToMove(f);
    return 0;
  }
  const int32_t m = c->requested_move;
  if (m == 99 || m == 112 || m == 114) return BOL::StepOut(f);
  const bool pushing = (c->buttons & BOL::kPushButton) != 0;
  if (!pushing && c->stick_magnitude > 0.8f &&
      std::abs(BOL::Short(c->stick_angle - Player_GetAngleTo(f, p))) >= 24577) {
    BOL::LeaveToMove(f);
    return 0;
  }
  if (w->mode == 1 && pushing && BOL::Now() >= w->time_mark) {
    const int32_t v = Anim_RollBoxOutPush(f, p, 0, w->entry_index);
    if (v != w->entry_index) Anim_HoldPair(f, p, w->list_index, v);
  }
  return 0;
}

int32_t Anim_StepBoxOutLeader(GAME_ACTOR* l, GAME_ACTOR* p) {
  ANIM_BOX_OUT_WORDS* w = BOL::Words(l);
  ACTOR_CONTROLLER* c = l->controller;
  if (!BOL::InBoxOut(p)) {
    BOL::LeaveToMove(l);
    return 0;
  }
  if (c->requested_move == 99) {
    c->requested_move = 114;
    if (c->on_move_changed) c->on_move_changed(c, 114);
  }
  if (c->requested_move == 112) return BOL::StepOut(l);
  if (c->requested_move == 114) {
    if (w->mode != 2) {
      if (BOL::Inside(l) && w->mode == 1 && w->list_index == 0) {
        l->anim_state->move_index = 0;
        return BOL::services.Ball_TryBoxOutContinuation ? BOL::services.Ball_TryBoxOutContinuation(l, p) : 0;
      }
      return BOL::StepOut(l);
    }
    l->anim_state->queued_move = 114;
    l->anim_state->queued_move_argument = c->move_arg;
  }
  const ANIM_BOX_OUT_WORDS* pw = BOL::Words(p);
  if (pw->mode != 1) return 0;
  if (!(c->buttons & BOL::kPushButton) && c->stick_magnitude > 0.9f &&
      std::abs(BOL::Short(c->stick_angle - BOL::HeadingToAttackedBasket(l))) > 24576 &&
      (!BOL::services.Input_CheckController || BOL::services.Input_CheckController(c))) {
    BOL::LeaveToMove(l);
    return 0;
  }
  const int32_t code = Anim_StepPairLeader(l);
  if (code != 0) {
    const int32_t k = Anim_PickPairTiming(p, l, code);
    Anim_StartNextPair(p, l, pw->list_index, code, k);
  }
  return 0;
}

void Anim_FinishBoxOut(GAME_ACTOR* actor, const ANIM_CLIP*) {
  ANIM_BOX_OUT_WORDS* w = BOL::Words(actor);
  if (!w) return;
  GAME_ACTOR* partner = w->partner;
  GAME_ACTOR* s = w->side == 1 ? actor : partner;
  GAME_ACTOR* o = w->side == 1 ? partner : actor;
  const int32_t mode = !BOL::InBoxOut(actor) || !BOL::InBoxOut(partner) ? 3 : w->mode;
  switch (mode) {
    case 0: {
      if (BOL::services.Presentation_PostBoxOutEvent) BOL::services.Presentation_PostBoxOutEvent(o, s);
      if (BOL::services.GameType_OnBoxOut) BOL::services.GameType_OnBoxOut(o, s);
      if (BOL::services.Tracker_OnBoxOut) BOL::services.Tracker_OnBoxOut(o, s);
      const int32_t code = Anim_FindNextPair(s);
      if (code != 0) {
        const int32_t k = Anim_PickPairTiming(o, s, code);
        if (Anim_StartNextPair(o, s, BOL::Words(o)->list_index, code, k)) return;
      }
      [[fallthrough]];
    }
    case 1:
      if (Anim_HoldPair(o, s, w->list_index, w->entry_index)) return;
      break;
    case 2:
      if (actor->anim_state->queued_move == 114 && Anim_TryContinueBoxOut(s)) return;
      if (w->continuation == 1) {
        BOL::Words(o)->list_index = BOL::Words(s)->list_index = 0;
        if (Anim_HoldPair(o, s, 0, w->entry_index)) return;
      }
      break;
    default:
      break;
  }
  BOL::SwitchToRequested(actor);
}

int32_t Anim_TryContinueBoxOut(GAME_ACTOR* player) {
  ANIM_BOX_OUT_WORDS* w = BOL::Words(player);
  if (!w) return 0;
  if (w->continuation == 1)
    return BOL::InBoxOut(w->partner) && BOL::services.Ball_TryBoxOutContinuation &&
                   BOL::services.Ball_TryBoxOutContinuation(player, w->partner)
               ? 1
               : 0;
  if (w->continuation == 2) return BOL::services.Ball_ContinueDribble ? BOL::services.Ball_ContinueDribble(player) : 0;
  return 0;
}

void Anim_ExitBoxOut(GAME_ACTOR* actor) {
  ANIM_STATE* st = actor ? actor->anim_state : nullptr;
  if (!st) return;
  ANIM_BOX_OUT_WORDS* w = Anim_BoxOutWords(st);
  GAME_ACTOR* partner = w->partner;
  if (partner && partner->anim_state && partner->physics && actor->physics) {
    GAME_ACTOR* a = w->side == 0 ? actor : partner;
    GAME_ACTOR* b = w->side == 0 ? partner : actor;
    const bool ia = BOL::Inside(a), ib = BOL::Inside(b);
    const float now = BOL::Now();
    if (ia != ib || w->mode >= 2) {
      GAME_ACTOR* winner = ia ? a : (ib ? b : nullptr);
      if (winner) {
        Anim_SetPairStamp(winner, now);
        Anim_SetPairStamp(winner == a ? b : a, 0.0f);
      }
    } else {
      const int32_t d = std::abs(BOL::Short(BOL::HeadingToAttackedBasket(b) - Player_GetAngleTo(b, a)));
      if (d > 19115) {
        BOL::SetInside(a, true);
        Anim_SetPairStamp(a, now);
        Anim_SetPairStamp(b, 0.0f);
      } else if (d < 13653) {
        BOL::SetInside(b, true);
        Anim_SetPairStamp(b, now);
        Anim_SetPairStamp(a, 0.0f);
      }
    }
  }
  st->queued_move = 0;
  st->queued_move_argument = 0;
  Anim_ReleaseActorHold(actor);
  Actor_ExitAnimState(actor);
}

// ------------------------------------------------------------ pair clips

int32_t Anim_ChooseNextPairClip(GAME_ACTOR* a, GAME_ACTOR* b, int32_t direction_test, float score_limit,
                                ANIM_REF* clips, int32_t count, ANIM_PAIR_CHOICE* out) {
  if (!a || !b || !clips || !out) return 0;
  float best = score_limit;
  int32_t found = 0;
  const int32_t fa = Anim_GetActorFacing(a), fb = Anim_GetActorFacing(b);
  for (int32_t i = 0; i < count; ++i) {
    ANIM_REF* ref = &clips[i];
    if (!Anim_IsNamedHash(ref->name_hash)) continue;
    ANIM_MULTI_CLIP* multi = Anim_GetRefMultiAnimation(ref);
    if (!multi) continue;
    int32_t f = fa;
    if (direction_test) {
      const ANIM_CLIP* first = Anim_GetMultiClipActorClip(multi, 0);
      const ANIM_CLIP* second = Anim_GetMultiClipActorClip(multi, 1);
      if (!first || !second) continue;
      ANIM_ROOT_DELTA turn;
      Anim_SampleRootDelta(first, 0.0f, first->duration, &turn);
      f = BOL::Short(BOL::HeadingToAttackedBasket(a) - turn.heading);
      if (std::abs(BOL::Short(f - fa)) > 10923) continue;
      if (std::abs(BOL::Short(f + Anim_SampleRootAngle(second, 0.0f) - fb)) > 13653) continue;
    }
    int32_t split = 0;
    float end_time = 0.0f;
    const float score = BOL::services.MultiAnim_ScorePairClip
                            ? BOL::services.MultiAnim_ScorePairClip(a, b, multi, f, direction_test, &split, &end_time)
                            : BOL::kLargest;
    if (score < best) {
      best = score;
      *out = ANIM_PAIR_CHOICE{ref, f, split, end_time};
      found = 1;
    }
  }
  return found;
}

void Anim_PlayPairClip(GAME_ACTOR* a, GAME_ACTOR* b, const ANIM_PAIR_CHOICE* choice) {
  ANIM_PAIR_START_BLOCK block{};
  block.animation = Anim_GetRefMultiAnimation(choice->entry);
  block.actors[0] = a;
  block.actors[1] = b;
  block.count = 2;
  block.blend_in = block.blend_out = 0.2f;
  block.weight = 1.0f;
  block.scale = (a->scale + b->scale) * 0.5f;
  block.facing = choice->turn;
  if (BOL::services.MultiAnim_StartPlayback) BOL::services.MultiAnim_StartPlayback(&block);
  ANIM_BOX_OUT_WORDS* wa = BOL::Words(a);
  ANIM_BOX_OUT_WORDS* wb = BOL::Words(b);
  wa->partner = b;
  wb->partner = a;
  wa->side = 0;
  wb->side = 1;
  a->anim_state->pair_partner = b;
  b->anim_state->pair_partner = a;
  const float d = choice->split == 1 ? 0.0f : (choice->split == 2 ? 1.0f : 0.5f);
  wa->path_dx = -d * block.placement[0][0];
  wa->path_dz = -d * block.placement[0][1];
  wb->path_dx = (1.0f - d) * block.placement[0][0];
  wb->path_dz = (1.0f - d) * block.placement[0][1];
  for (ANIM_BOX_OUT_WORDS* w : {wa, wb}) {
    w->path_end = choice->end_time;
    w->path_progress = w->path_elapsed = 0.0f;
  }
}

int32_t Anim_HoldPair(GAME_ACTOR* a, GAME_ACTOR* b, int32_t list_index, int32_t entry_index) {
  if (!BOL::InBoxOut(a) || !BOL::InBoxOut(b)) return 0;
  ANIM_BOX_OUT_SUB_LIST* sub = BOL::SubList(list_index, entry_index);
  ANIM_PAIR_CHOICE choice{};
  if (!sub || !Anim_ChooseNextPairClip(a, b, 1, BOL::kLargest, sub->clips, ANIM_BOX_OUT_SUB_CLIPS, &choice)) return 0;
  const float mark = BOL::Now() + 0.2f;
  for (GAME_ACTOR* x : {a, b}) {
    ANIM_BOX_OUT_WORDS* w = BOL::Words(x);
    w->list_index = list_index;
    w->entry_index = entry_index;
    w->held[0] = w->held[1] = 0;
    w->mode = 1;
    w->continuation = 1;
    w->time_mark = mark;
  }
  Anim_PlayPairClip(a, b, &choice);
  return 1;
}

int32_t Anim_StartNextPair(GAME_ACTOR* a, GAME_ACTOR* b, int32_t list_index, int32_t entry_index, int32_t kind) {
  if (!BOL::InBoxOut(a) || !BOL::InBoxOut(b)) return 0;
  const float now = BOL::Now();
  for (GAME_ACTOR* x : {a, b}) {
    ANIM_BOX_OUT_WORDS* w = BOL::Words(x);
    w->mode = 2;
    w->list_index = list_index;
    w->entry_index = entry_index;
    w->continuation = kind;
    w->held[0] = 0;
    w->time_mark = x == a ? now + 0.8f : now;
    x->anim_state->move_index = 0;
  }
  ANIM_BOX_OUT_SUB_LIST* sub = BOL::SubList(list_index, kind);
  ANIM_PAIR_CHOICE choice{};
  if (!sub || !Anim_ChooseNextPairClip(a, b, 0, BOL::kLargest, sub->clips, ANIM_BOX_OUT_SUB_CLIPS, &choice))
    return Anim_HoldPair(a, b, list_index, 0);
  if (kind == 0 || kind == 1) {
    BOL::SetInside(b, true);
    BOL::SetInside(a, false);
  } else if (kind == 2) {
    BOL::SetInside(a, false);
    BOL::SetInside(b, false);
  }
  Anim_PlayPairClip(a, b, &choice);
  if (BOL::services.Anim_NotifyPairStart) BOL::services.Anim_NotifyPairStart(entry_index, a, b, kind);
  return 1;
}

int32_t Anim_StartBoxOutPair(GAME_ACTOR* a, GAME_ACTOR* b, int32_t list_index) {
  if (!a || !b || !a->anim_state || !b->anim_state || !a->physics || !b->physics) return 0;
  ANIM_BOX_OUT_PAIR_LIST* list = Anim_GetBoxOutPairList(list_index);
  ANIM_PAIR_CHOICE choice{};
  if (!list ||
      !Anim_ChooseNextPairClip(a, b, 1, 100.0f, list->clips, std::min(list->count, ANIM_BOX_OUT_LIST_CLIPS), &choice))
    return 0;
  for (GAME_ACTOR* x : {a, b}) {
    Anim_SwitchState(x, &ANIM_STATE_BOX_OUT);
    ANIM_STATE* s = x->anim_state;
    s->state_flags |= ANIM_STATE_MOVE_LOCK;
    s->flag_word2 |= 1u;
    ANIM_BOX_OUT_WORDS* w = Anim_BoxOutWords(s);
    w->partner = x == a ? b : a;
    w->list_index = list_index;
    w->mode = 0;
    w->entry_index = w->held[0] = 0;
    w->continuation = 1;
  }
  BOL::SetInside(a, false);
  BOL::SetInside(b, list_index == 0);
  Anim_PlayPairClip(a, b, &choice);
  if (BOL::services.TeamAI_OnPairStart) {
    BOL::services.TeamAI_OnPairStart(a, b);
    BOL::services.TeamAI_OnPairStart(b, a);
  }
  return 1;
}

// ------------------------------------------------------------ rolls

int32_t Anim_StepPairLeader(GAME_ACTOR* player) {
  const ACTOR_CONTROLLER* c = player ? player->controller : nullptr;
  if (BOL::Computer(c) || c->stick_magnitude < 0.8f) return 0;
  const bool push = (c->buttons & 0x18u) != 0;
  if (!push && !(c->buttons & 0x6u)) return 0;
  const int32_t d = BOL::Short(BOL::HeadingToAttackedBasket(player) - c->stick_angle);
  if (push) return d <= 0 ? 3 : 4;
  return d <= 0 ? 1 : 2;
}

int32_t Anim_GetBoxOutRating(GAME_ACTOR* player) {
  const RULES_STATE* r = Rules_GetState();
  return BOL::Rating(player, player && r && player->team == r->offence ? 22 : 23);
}

int32_t Anim_PickPairTiming(GAME_ACTOR* l, GAME_ACTOR* p, int32_t code) {
  if (code == 0) return 1;
  const ANIM_BOX_OUT_CURVES& k = ANIM_BOX_OUT_CURVE_TABLE;
  const float hl = std::trunc(Player_GetHeight(l));
  const float h = hl > 0.0f ? std::trunc(Player_GetHeight(p)) / hl : 1.0f;
  const int32_t box_p = Anim_GetBoxOutRating(p), box_l = Anim_GetBoxOutRating(l);
  const int32_t rp = BOL::services.Player_GetContestRating
                         ? BOL::services.Player_GetContestRating(box_p, Player_GetActorGameState(p))
                         : box_p;
  const float d = static_cast<float>(BOL::Rating(p, 41) - BOL::Rating(l, 41));
  const float p1 = std::clamp(
      (TeamAI_EvalCurve3(&k.timing_a, d) + TeamAI_EvalCurve3(&k.timing_b, h) + static_cast<float>(rp) * 0.01f * 0.2f) /
          3.0f,
      0.0f, 1.0f);
  if (BOL::Uniform() < p1) return 0;
  float r = (TeamAI_EvalCurve3(&k.timing_c, static_cast<float>(box_p - box_l)) + TeamAI_EvalCurve3(&k.timing_d, h) +
             TeamAI_EvalCurve3(&k.timing_c, d)) /
            3.0f;
  const ACTOR_CONTROLLER* c = l->controller;
  if (BOL::UserUnassisted(c) && c->stick_magnitude >= 0.5f) {
    const int32_t a = BOL::Short(BOL::HeadingToAttackedBasket(l) - c->stick_angle);
    if (std::abs(a) > 8192 && std::abs(a) < 24576) r *= (a > 0) == (code == 2 || code == 4) ? 0.5f : 2.0f;
  }
  r = std::clamp(r, 0.0f, 1.0f);
  return r > BOL::Uniform() ? 2 : 1;
}

int32_t Anim_FindNextPair(GAME_ACTOR* player) {
  if (!player || BOL::UserUnassisted(player->controller)) return 0;
  const float chance =
      TeamAI_EvalCurve3(&ANIM_BOX_OUT_CURVE_TABLE.next_pair_chance, static_cast<float>(Anim_GetBoxOutRating(player)));
  if (!(BOL::Uniform() < chance)) return 0;
  const float r = BOL::Uniform();
  const int32_t e = BOL::Short(BOL::HeadingToAttackedBasket(player) - BOL::OffenceFacing());
  if (e > 10922 || (e > -10923 && Util_RandomChance(0.5f))) return r < 0.5f ? 3 : 1;
  return r < 0.5f ? 4 : 2;
}

float Anim_GetBoxOutStrength(GAME_ACTOR* player) {
  const PLAYERDATA* row = Player_GetMatchPlayerOf(player);
  const float weight = row ? row->weight_lb : 0.0f;
  const float s =
      TeamAI_EvalCurve3(&ANIM_BOX_OUT_CURVE_TABLE.strength_by_rating, static_cast<float>(Anim_GetBoxOutRating(player))) *
      TeamAI_EvalCurve3(&ANIM_BOX_OUT_CURVE_TABLE.strength_by_weight, weight);
  return std::clamp(s, 0.0f, 1.0f);
}

int32_t Anim_RollBoxOutPush(GAME_ACTOR* a, GAME_ACTOR* b, int32_t test_only, int32_t mode) {
  if (!a || !b || !a->physics || !b->physics || !a->controller || !b->controller) return 0;
  float va[2], vb[2];
  BOL::StickVector(a->controller, Anim_GetBoxOutStrength(a), va);
  BOL::StickVector(b->controller, Anim_GetBoxOutStrength(b), vb);
  const float dx = b->physics->position[0] - a->physics->position[0];
  const float dz = b->physics->position[2] - a->physics->position[2];
  const float len = Util_Hypot(dx, dz);
  const float n = len > 0.0f ? ((va[0] + vb[0]) * dx + (va[1] + vb[1]) * dz) / len : 0.0f;
  if (std::fabs(n) < 0.35f) return 0;
  int32_t answer = mode;
  if (n > 0.0f && mode != 1)
    answer = Util_RandomChance(std::min(std::fabs(n), 1.0f)) ? 1 : 0;
  else if (n < 0.0f && mode != 2)
    answer = Util_RandomChance(std::min(std::fabs(n), 1.0f)) ? 2 : 0;
  if (test_only) return answer;
  const float change = answer != mode ? 60.96f : 0.0f;
  if (answer == 1 && !(BOL::DistanceToAttackedBasket(a) + change <= 426.72f)) return 0;
  if (answer == 2 && !(BOL::DistanceToAttackedBasket(b) - change >= 91.44f)) return 0;
  return answer;
}

// ------------------------------------------------------------ running box-out

int32_t Anim_TryRunningBoxOut(GAME_ACTOR* a, GAME_ACTOR* b) {
  if (GameType_GetCurrentStateId() != GAME_STATE_LIVE || GameMode_IsLocalVariant2()) return 0;
  const GAME_BALL* ball = Ball_GetCurrentBall();
  if (!ball || (ball->state != 3 && ball->state != 4)) return 0;
  if (!Anim_MayBoxOut(a) || !Anim_MayBoxOut(b)) return 0;
  return Anim_StartRunningBoxOut(b, a) ? 1 : Anim_StartRunningBoxOut(a, b);
}

int32_t Anim_StartRunningBoxOut(GAME_ACTOR* a, GAME_ACTOR* b) {
  if (!a || !b || !a->anim_state || !b->anim_state || !a->physics || !b->physics) return 0;
  if (a->anim_state->state_flags & ANIM_STATE_MOVE_LOCK) return 0;
  GAME_ACTOR* holder = Anim_GetBallHolder();
  if (holder && holder->kind == ACTOR_KIND_PLAYER && holder->physics &&
      std::abs(BOL::Short(BOL::HeadingToAttackedBasket(holder) - Player_GetAngleTo(holder, a))) < 3642)
    return 0;
  const float degrees =
      TeamAI_EvalCurve3(&ANIM_BOX_OUT_CURVE_TABLE.running_cone, static_cast<float>(Anim_GetBoxOutRating(a))) * 0.5f;
  const int32_t cone = static_cast<int32_t>(std::lround(degrees * 65536.0f / 360.0f));
  if (!Anim_IsBeyondBasketLine(a, b)) return 0;
  if (b->anim_state->state_flags & ANIM_STATE_MOVE_LOCK) {
    const int32_t cat = Anim_GetStateCategory(b);
    if (cat != 10 && cat != 11 && cat != 38) return 0;
  } else if (!a->controller || !(a->controller->buttons & BOL::kPushButton)) {
    return 0;
  }
  const int32_t away = BOL::HeadingToAttackedBasket(a) + BOL::kHalfTurn;
  if (std::abs(BOL::Short(Player_GetAngleTo(a, b) - away)) <= cone) return Anim_StartBoxOutPair(a, b, 0);
  if (BOL::DistanceToAttackedBasket(a) > 304.8f) return 0;
  const int32_t side = BOL::Short(BOL::HeadingToAttackedBasket(a) - BOL::HeadingToAttackedBasket(b));
  return Anim_StartBoxOutPair(a, b, side < 1 ? 2 : 1);
}

int32_t Anim_MayBoxOut(GAME_ACTOR* player) {
  ANIM_STATE* s = player ? player->anim_state : nullptr;
  if (!s || !player->physics) return 0;
  if (Anim_ReadHoldMark(s)) return 0;
  if (Actor_IsHoldingBall(player)) return 0;
  if (s->desc == &ANIM_STATE_WAIT_FOR_PARTNER) return 0;
  if (std::fabs(player->physics->position[2]) > 1310.64f) return 0;
  const RULES_STATE* r = Rules_GetState();
  const ACTOR_CONTROLLER* c = player->controller;
  if (r && player->team == r->offence) {
    if (BOL::UserUnassisted(c) && c->stick_magnitude > 0.5f &&
        std::abs(BOL::Short(c->stick_angle - (Player_GetAttackDirection(player) < 0 ? BOL::kHalfTurn : 0))) > 16385)
      return 0;
  } else if (Anim_IsOpponentNoNearerThanHolder(player)) {
    return 0;
  }
  if (BOL::Computer(c) && Behavior_IsTopRow(player, &Behavior_SteerByBallHandler))
    return 0;
  return 1;
}

int32_t Anim_IsBeyondBasketLine(GAME_ACTOR* a, GAME_ACTOR* b) {
  if (!a || !b || !a->physics || !b->physics) return 0;
  if (!(Player_GetDistanceTo(a, b) <= 182.88f)) return 0;
  return std::abs(BOL::Short(Player_GetAngleTo(a, b) - BOL::HeadingToAttackedBasket(a))) >= 12743 ? 1 : 0;
}

int32_t Anim_IsOpponentNoNearerThanHolder(GAME_ACTOR* player) {
  GAME_ACTOR* o = Actor_GetOpponent(player);
  if (!o || !o->physics || !player->physics) return 0;
  GAME_ACTOR* holder = Anim_GetBallHolder();
  if (o == holder) return 1;
  if (!holder || !holder->physics) return 0;
  return Player_GetDistanceTo(player, o) > Player_GetDistanceTo(player, holder) ? 1 : 0;
}
