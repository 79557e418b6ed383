#include "gameplay/anim/choice/choice_records.h"

#include <cstring>

#include "engine/input/actor_controller.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/choice/anim_predicates.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/courteval/game_state/courteval_game_order.h"

namespace choice_records_local {
constexpr uint32_t kLatchedButtons[2] = {1u << 0, 1u << 2};
constexpr float kLatchSeconds = 0.083333336f;  // 1/12 s
constexpr int32_t kContactFrames = 3;
constexpr bool kDebugMarks = false;

ANIM_CONTACT_ENTRY contacts[5][5] = {};
ANIM_FLOOR_EXTENTS floor = {};
ANIM_COURT_EVAL_SLOTS eval_slots = {};
ANIM_CONTEST_SNAPSHOT snapshot = {};
ANIM_RECORD_SERVICES services = {};

ANIM_CONTACT_ENTRY* Entry(const GAME_ACTOR* a, const GAME_ACTOR* b) {
  const int32_t i = Actor_GetCourtSlot(a), j = Actor_GetCourtSlot(b);
  if (i < 1 || i > 5 || j < 1 || j > 5) return nullptr;
  return &contacts[i - 1][j - 1];
}

void Capture(ANIM_CONTEST_ACTOR* out, const GAME_ACTOR* a) {
  *out = ANIM_CONTEST_ACTOR{};
  const ANIM_STATE* s = a->anim_state;
  static_assert(sizeof(s->params) == sizeof(out->block), "the copy holds the whole parameter block");
  std::memcpy(out->block, s->params, sizeof(s->params));
  out->layer_time = a->anim_player ? a->anim_player->layer_a->time : 0.0f;
  if (a->physics)
    for (int32_t i = 0; i < 4; ++i) out->root[i] = a->physics->position[i];
  out->facing = Anim_GetActorFacing(a);
  out->choice_entry = s->move_entry;
  out->speed = s->speed;
}
}  // namespace choice_records_local

namespace CRDL = choice_records_local;

void Anim_ResetContactCache() {
  for (auto& row : CRDL::contacts)
    for (ANIM_CONTACT_ENTRY& e : row) e = {ANIM_CONTACT_NONE, 0};
}

void Anim_StoreContact(const GAME_ACTOR* a, const GAME_ACTOR* b, int32_t kind) {
  if (ANIM_CONTACT_ENTRY* e = CRDL::Entry(a, b)) *e = {kind, GameTimer_GetStepCount()};
}

int32_t Anim_GetRecentContact(const GAME_ACTOR* a, const GAME_ACTOR* b) {
  const ANIM_CONTACT_ENTRY* e = CRDL::Entry(a, b);
  if (!e || GameTimer_GetStepCount() - e->frame > CRDL::kContactFrames) return ANIM_CONTACT_NONE;
  return e->kind;
}

void Anim_LatchButtons() {
  const float now = GameTimer_GetRootSeconds();
  for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p)) {
    ACTOR_CONTROLLER* c = p->controller;
    ANIM_STATE* s = p->anim_state;
    if (!c || !s) continue;
    for (int32_t i = 0; i < 2; ++i) {
      const uint32_t bit = CRDL::kLatchedButtons[i];
      float& latch = s->button_latch[i];
      if (c->buttons & bit) {
        if (latch <= 0.0f) latch = now;
      } else if (latch > 0.0f && now - latch < CRDL::kLatchSeconds) {
        // A latch time of 0 means no press: without the test every button
        // would read pressed during the first 1/12 s of a game.
        c->buttons |= bit;
      } else {
        latch = 0.0f;
      }
    }
  }
}

const ANIM_FLOOR_EXTENTS* Anim_GetFloorExtents() { return &CRDL::floor; }

void Anim_ReadFloorExtents() {
  float w = 0.0f, l = 0.0f;
  if (CRDL::services.Arena_GetFloorExtents && CRDL::services.Arena_GetFloorExtents(&w, &l))
    CRDL::floor = {w * 0.5f, l * 0.5f, 1};
  else
    CRDL::floor = {0.0f, 0.0f, 0};
}

const ANIM_COURT_EVAL_SLOTS* Anim_GetCourtEvalSlots() { return &CRDL::eval_slots; }

void Anim_ResetCourtEvalSlots() {
  CRDL::eval_slots = ANIM_COURT_EVAL_SLOTS{};
  CRDL::eval_slots.limit_a = 20;
  CRDL::eval_slots.limit_b = 14;
  CourtEval_ResetModuleState();
}

const ANIM_CONTEST_SNAPSHOT* Anim_GetContestSnapshot() { return &CRDL::snapshot; }

void Anim_CaptureContestSnapshot(const GAME_ACTOR* actor) {
  if (!Anim_IsInState00A(actor)) return;
  CRDL::Capture(&CRDL::snapshot.actor, actor);
  const GAME_ACTOR* partner = actor->anim_state->pair_partner;
  CRDL::snapshot.has_partner = partner && partner->anim_state ? 1 : 0;
  if (CRDL::snapshot.has_partner)
    CRDL::Capture(&CRDL::snapshot.partner, partner);
  else
    CRDL::snapshot.partner = ANIM_CONTEST_ACTOR{};
  CRDL::snapshot.taken = 1;
}

void Anim_DrawDebugMarks() {
  if constexpr (!CRDL::kDebugMarks) return;
}

void Anim_SetRecordServices(const ANIM_RECORD_SERVICES* services) {
  CRDL::services = services ? *services : ANIM_RECORD_SERVICES{};
}
const ANIM_RECORD_SERVICES& Anim_GetRecordServices() { return CRDL::services; }
