/*
 * Owns the match's ball records and the list, current ball and per-actor tracked ball that point
 * into them. Records come from a static array first and from one heap block beyond it, so code
 * that frees or shrinks the set also detaches holders and repoints those references. Detach ends a
 * possession by clearing the holder word and unlinking the attachment node together; taking,
 * releasing and clearing a ball build on it. Ball_AllocateBalls sets up the list for a match,
 * Ball_SetBallCount can then only keep or lower the count, and Ball_ReleaseAll falls back to the
 * first static record.
 */
#include "gameplay/ball/core/game_ball.h"

#include <cfloat>
#include <cmath>
#include <new>

#include "engine/hash/name_hash.h"
#include "engine/memory/main_heap.h"
#include "gameplay/anim/choice/anim_queries.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/ball/physics/ball_frame.h"
#include "gameplay/ball/core/ball_game_order.h"
#include "gameplay/ball/physics/ball_physics.h"
#include "gameplay/courteval/defence/team_control.h"
#include "gameplay/rules/fouls/rules_events.h"
#include "league/game_mode/settings/game_settings.h"

namespace game_ball_local {
constexpr uint32_t kFileHash = "game_ball.cpp"_kzhash;
GAME_BALL statics[BALL_STATIC_RECORDS] = {};
GAME_BALL* heap_block = nullptr;  // the balls after the tenth
KZHEAPINTERFACE* block_heap = nullptr;  // null: the main heap
// Kept apart from block_heap, so a block still goes back to the heap it came from after
// Ball_SetBlockHeap names another.
KZHEAPINTERFACE* block_owner = nullptr;  // the heap heap_block came from
int32_t heap_count = 0;
int32_t count = 1;
GAME_BALL* head = &statics[0];  // the ball list runs from index count-1 down to 0
GAME_BALL* current = &statics[0];
const char* error = "";
float caught_time = 0.0f;

// Unlinks the node while the holder is still known, then moves the holder to last_holder; a free
// ball keeps its earlier last holder.
void Detach(GAME_BALL* b) {
  GAME_ACTOR* holder = b->holder;
  if (!holder) return;
  Anim_UnlinkNode(&b->attachment);
  b->last_holder = holder;
  b->holder = nullptr;
}

// A record as allocation leaves it: free, at rest, nothing predicted.
void Init(GAME_BALL* b, int32_t index, GAME_BALL* next) {
  *b = GAME_BALL{};
  b->position[3] = 1.0f;
  b->model_position[3] = 1.0f;
  b->rotation[0] = 1.0f;
  b->last_valid[3] = 1.0f;
  b->landing_point[3] = 1.0f;
  // FLT_MAX marks a time as not predicted: it lies later than the gameplay time ever gets.
  b->landing_time = b->catch_height_time = b->recovery_deadline = FLT_MAX;
  b->index = index;
  b->next = next;
}

// Detaching comes first because Init overwrites the whole record, attachment node included, while
// the holder's list would still link to it. The index and the next pointer survive; the last
// holder does not.
void Clear(GAME_BALL* b) {
  Detach(b);
  Init(b, b->index, b->next);
}

KZHEAPINTERFACE* BlockHeap() { return block_heap ? block_heap : Main_GetMainHeap(); }

// With ten static records, number 12 is heap_block[2].
GAME_BALL* Record(int32_t n) { return n < BALL_STATIC_RECORDS ? &statics[n] : &heap_block[n - BALL_STATIC_RECORDS]; }
}  // namespace game_ball_local

namespace GBL = game_ball_local;

GAME_BALL* Ball_GetCurrentBall() { return GBL::current; }
GAME_ACTOR* Ball_GetLastHolder() { return GBL::current ? GBL::current->last_holder : nullptr; }

void Ball_SetCurrentBall(GAME_BALL* ball) {
  // Only pointers are compared, so null or a pointer from outside the list is not dereferenced and
  // leaves the current ball as it was.
  for (GAME_BALL* b = GBL::head; b; b = b->next)
    if (b == ball) {
      GBL::current = ball;
      return;
    }
}

void Ball_SetHolder(GAME_BALL* ball, GAME_ACTOR* actor) {
  // Giving the ball to its present holder keeps the state and the take time unchanged.
  if (!ball || ball->holder == actor) return;
  GBL::Detach(ball);
  if (!actor) return;
  Anim_AttachBallToActor(ball, actor);
  ball->state = 1;
  ball->state_time = ball->take_time = GameTimer_GetRootSeconds();
  // A take ends any rebound prediction.
  ball->rebound_kind = 0;
  ball->catch_height_time = FLT_MAX;
  if (ball == GBL::current) GBL::caught_time = GameTimer_GetRootSeconds();
}

namespace game_ball_local {
void StampRelease(GAME_BALL* b, int32_t state) {
  const float now = GameTimer_GetRootSeconds();
  b->state = b->release_state = state;
  b->receiver = nullptr;
  b->release_time = b->state_time = now;
  b->held_move_deadline = 0.0f;
  b->held_move_count = b->held_move_latch = 0;
}

// The kinematic velocity held to the release limit, with its metre copy and
// the momentum rewritten.
void CapReleaseSpeed(BALL_KINEMATIC_STATE* k) {
  if (!k) return;
  const float speed = std::sqrt(k->velocity[0] * k->velocity[0] + k->velocity[1] * k->velocity[1] +
                                k->velocity[2] * k->velocity[2]);
  // At 1219.2 cm/s each component is halved; at or below the limit, zero speed included, the
  // velocity stays and nothing is divided.
  if (speed > BALL_RELEASE_SPEED_LIMIT)
    for (int32_t i = 0; i < 3; ++i) k->velocity[i] *= BALL_RELEASE_SPEED_LIMIT / speed;
  // Runs for uncapped speeds too, so the metre velocity and the momentum match the centimetre
  // velocity: 609.6 cm/s gives 6.096 m/s.
  for (int32_t i = 0; i < 3; ++i) {
    k->velocity_m[i] = k->velocity[i] * 0.01f;
    k->momentum[i] = k->mass * k->velocity_m[i];
  }
}
}  // namespace game_ball_local

void Ball_ReleaseFromHolder(GAME_BALL* ball, int32_t state) {
  if (!ball) return;
  GAME_ACTOR* holder = ball->holder;
  ball->shooter = holder;
  if (!holder) {
    GBL::StampRelease(ball, state);
    return;
  }
  // Called before the detach and the stamp, while the ball still names its holder and its previous
  // state. A holder without a team passes direction 1.
  if (holder->kind == ACTOR_KIND_PLAYER && state == 4)
    Rules_OnShotEnded(ball, holder->team ? Actor_GetAttackDirection(holder->team) : 1);
  if (state == 8) GBL::CapReleaseSpeed(ball->kinematic);
  GBL::Detach(ball);
  ball->flags &= ~BALL_FLAG_ATTACH_CLEARED;
  GBL::StampRelease(ball, state);
  // Uses the local copy, since Detach has already nulled ball->holder.
  CourtEval_ResetControlState(holder);
}

void Ball_PlaceLooseAt(const float point[4]) {
  GAME_BALL* ball = Ball_GetCurrentBall();
  if (!ball || !point) return;
  if (!GameMode_IsLocalVariant2() && ball->holder) Ball_ReleaseFromHolder(ball, 7);
  for (int32_t i = 0; i < 3; ++i) ball->position[i] = point[i];
  ball->position[3] = 1.0f;
  // The kinematic state takes the point now (its metre copy with it); the
  // record mirrors it back, so the next step sees no write to take over.
  if (BALL_KINEMATIC_STATE* k = ball->kinematic) {
    for (int32_t i = 0; i < 3; ++i) k->position[i] = point[i];
    k->position[3] = 1.0f;
    Ball_SyncPositionFromCentimetres(k);
    Ball_MirrorIntoRecord(ball);
  } else {
    // There is no kinematic state to mirror from, so the metre copy is derived here: 250 cm
    // becomes 2.5.
    for (int32_t i = 0; i < 3; ++i) ball->model_position[i] = point[i] * 0.01f;
    ball->model_position[3] = 1.0f;
  }
}

void Ball_AttachToActor(GAME_BALL* ball, GAME_ACTOR* actor) {
  if (!ball) return;
  // A free ball keeps its release record (and its shooter) on the way in.
  if (ball->holder || !actor) Ball_ReleaseFromHolder(ball, 7);
  if (!actor) return;
  // The release above has emptied the holder word, so a re-attach to the same actor gets past the
  // early return in Ball_SetHolder and stamps a new take time.
  Ball_SetHolder(ball, actor);
  ball->flags &= ~BALL_FLAG_ATTACH_CLEARED;
}

void Ball_ResetCurrentBall() {
  GBL::Clear(GBL::current);
  GBL::caught_time = 0.0f;
}

void Ball_StopMotion(GAME_BALL* ball) {
  if (!ball) return;
  // Only the record's own vectors are zeroed here; the kinematic state is not written.
  for (int32_t i = 0; i < 4; ++i) ball->velocity[i] = ball->spin[i] = 0.0f;
}

float Ball_GetScale() { return 0.95f; }

void Ball_UpdateSideTracking(GAME_BALL*) {}

int32_t Actor_IsHoldingBall(const GAME_ACTOR* actor) {
  if (!actor) return 0;
  // Looks at the actor's list rather than a ball's holder word, so a hold on any ball counts, not
  // just on the current one.
  for (const ACTOR_ATTACHMENT* a = actor->attachments; a; a = a->next)
    if (a->kind == ACTOR_ATTACHMENT_BALL) return 1;
  return 0;
}

float Ball_GetActorPhysicsTarget(float out[4], const GAME_ACTOR* actor) {
  if (!out) return 0.0f;
  out[0] = out[1] = out[2] = out[3] = 0.0f;
  if (!actor || !actor->physics) return 0.0f;
  out[0] = actor->physics->velocity[0];
  out[2] = actor->physics->velocity[2];
  // Vertical speed is left out: a velocity of (300, 50, 400) returns 500.
  return std::sqrt(out[0] * out[0] + out[2] * out[2]);
}

void Ball_PredictGroundPosition(float out[4], const GAME_ACTOR* actor, float time) {
  if (!out) return;
  out[0] = out[1] = out[2] = 0.0f;
  out[3] = 1.0f;
  if (!actor || !actor->physics) return;
  // Caps the look-ahead at one second: at 200 cm/s a time of 2.5 moves the point 200 cm, not 500.
  // Negative times are not capped and project backwards.
  const float t = time < 1.0f ? time : 1.0f;
  out[0] = actor->physics->position[0] + actor->physics->velocity[0] * t;
  out[2] = actor->physics->position[2] + actor->physics->velocity[2] * t;
}

// One catch time is stored, for the current ball, so any other ball reads 0.
float Ball_GetCaughtTime(const GAME_BALL* ball) { return ball && ball == GBL::current ? GBL::caught_time : 0.0f; }

// ------------------------------------------------- the match's balls

void Ball_AllocateBalls(int32_t count) {
  // Runs on the old count and before the free, because Record reaches into the heap block for the
  // later balls and holders still link to the attachment nodes in these records.
  for (int32_t n = 0; n < GBL::count; ++n) GBL::Detach(GBL::Record(n));
  if (GBL::heap_block) {
    GBL::block_owner->Free(GBL::heap_block, GBL::kFileHash, __LINE__);
    GBL::heap_block = nullptr;
    GBL::heap_count = 0;
  }
  GBL::error = "";
  count = count < 1 ? 1 : count > BALL_MAX_COUNT ? BALL_MAX_COUNT : count;
  if (count > BALL_STATIC_RECORDS) {
    const int32_t extra = count - BALL_STATIC_RECORDS;
    KZHEAPINTERFACE* heap = GBL::BlockHeap();
    void* block = heap ? heap->Alloc(static_cast<uint32_t>(extra * sizeof(GAME_BALL)), alignof(GAME_BALL), 0,
                                     GBL::kFileHash, __LINE__)
                       : nullptr;
    if (block) {
      GBL::heap_block = static_cast<GAME_BALL*>(block);
      GBL::block_owner = heap;
      GBL::heap_count = extra;
      // Heap memory arrives raw, so each record is constructed before Init assigns to it.
      for (int32_t i = 0; i < extra; ++i) new (&GBL::heap_block[i]) GAME_BALL{};
    } else {
      // Only the static records exist then; the balls past them are refused.
      GBL::error = "ball allocation: no heap block for the balls past the tenth";
      count = BALL_STATIC_RECORDS;
    }
  }
  for (GAME_BALL& b : GBL::statics) b = GAME_BALL{};
  GBL::count = count;
  // Each record goes in front of the list: the head is the highest index.
  GBL::head = nullptr;
  // For a count of 3 the list runs 2, 1, 0 and ball 2 becomes the current one.
  for (int32_t n = 0; n < count; ++n) {
    GAME_BALL* b = GBL::Record(n);
    GBL::Init(b, n, GBL::head);
    GBL::head = b;
  }
  GBL::current = GBL::head;
  GBL::caught_time = 0.0f;
  // Actors may still point at a record that was freed or wiped above.
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor) a->tracked_ball = GBL::head;
}

const char* Ball_GetAllocationError() { return GBL::error; }

void Ball_SetBlockHeap(KZHEAPINTERFACE* heap) { GBL::block_heap = heap; }

void Ball_SetBallCount(int32_t count) {
  // The list can only be built from records already in use, so a larger count is refused; going
  // back up takes Ball_AllocateBalls.
  if (count < 1 || count > GBL::count) return;
  GBL::head = nullptr;
  // Walks the old count, which is why GBL::count is stored only afterwards. Going from 4 to 2
  // links records 0 and 1, then releases and clears 2 and 3.
  for (int32_t n = 0; n < GBL::count; ++n) {
    GAME_BALL* b = GBL::Record(n);
    if (n < count) {
      b->next = GBL::head;
      GBL::head = b;
      continue;
    }
    Ball_ReleaseFromHolder(b, 8);
    GBL::Clear(b);
    b->next = nullptr;
  }
  GBL::current = GBL::head;
  GBL::count = count;
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor) a->tracked_ball = GBL::head;
}

void Ball_ReleaseAll() {
  for (GAME_BALL* b = GBL::head; b; b = b->next) {
    if (!b->holder) continue;
    // A bare Detach rather than Ball_ReleaseFromHolder: no shot is ended, no release is stamped
    // and the holder's control state is left alone.
    GBL::Detach(b);
    b->state = 8;
    b->catch_pending = 0;
    b->catch_height_time = 0.0f;
  }
  // The loop above has to finish first, since it reads records that lie in this block.
  if (GBL::heap_block) {
    GBL::block_owner->Free(GBL::heap_block, GBL::kFileHash, __LINE__);
    GBL::heap_block = nullptr;
    GBL::heap_count = 0;
  }
  // The list is gone; the current ball (and every actor's reference) stays
  // on the first static record rather than null or a freed record.
  GBL::statics[0].next = nullptr;
  GBL::head = GBL::current = &GBL::statics[0];
  GBL::count = 1;
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor) a->tracked_ball = GBL::head;
}

GAME_BALL* Ball_GetFirstBall() { return GBL::head; }
int32_t Ball_GetBallCount() { return GBL::count; }

int32_t Ball_IsCaptureFlagSet(const GAME_BALL* ball) { return ball && ball->capture_flag ? 1 : 0; }
void Ball_SetCaptureFlag(GAME_BALL* ball, int32_t on) {
  if (ball) ball->capture_flag = on ? 1 : 0;
}

int32_t Ball_GetScreenState(const GAME_ACTOR*) { return 0; }

int32_t Ball_IsShotOver(const GAME_BALL* ball) { return ball && (ball->state == 9 || ball->state == 4) ? 1 : 0; }
