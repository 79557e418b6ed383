/*
 * Drives the queued and watch states of an actor and posts reaction records for others to read. A
 * queued state plays one animation and then an optional second: its update looks for an early exit
 * and its finish handler moves to the next clip. The watch state lasts until a shot, a change to
 * defence or a turn request ends it. The Ball_PostTo functions take a record from a shared pool,
 * fill it and post it under a slot number; when the pool is empty they post nothing. Entries of
 * the seams table can be null, and each is tested before it is called.
 */
#include "gameplay/ball/ball_side_states.h"

#include <map>

#include "engine/input/actor_controller.h"
#include "gameplay/actors/actor_queries.h"
#include "gameplay/actors/game_actor.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/state/state_handlers.h"
#include "gameplay/ball/game_ball.h"
#include "gameplay/gametype/game_type_rules.h"
#include "gameplay/multianim/reaction_slots.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/rules_state.h"

// Both queued states share their handlers and differ in their id alone.
const ANIM_STATE_DESC BALL_STATE_QUEUED_A = {0x3c000000u, nullptr, Ball_UpdateQueuedState, Ball_FinishQueuedState,
                                             nullptr};
const ANIM_STATE_DESC BALL_STATE_QUEUED_B = {0x3d000000u, nullptr, Ball_UpdateQueuedState, Ball_FinishQueuedState,
                                             nullptr};
const ANIM_STATE_DESC BALL_STATE_WATCH = {0x23000000u, nullptr, Ball_UpdateWatchState, Ball_FinishWatchState, nullptr};

namespace ball_side_states_local {
BALL_SIDE_STATE_SEAMS seams = {};
// Maps a defender's actor id to the subject id of the slot-2 record last taken from him by
// Ball_PostToSlot2ForDefence. Entries stay until Ball_ClearLastSlot2Subjects.
std::map<int32_t, int32_t> last_slot2_subject;

constexpr int32_t kShotInFlight = 3;
constexpr int32_t kGameState18 = 18;
constexpr float kQueuedBlend = 1.0f / 3.0f;
// Slots of the happenings.
constexpr int32_t kSlot2 = 2, kSlot3 = 3, kSlot10 = 10, kSlot11 = 11, kSlot12 = 12, kSlot20 = 20;

int32_t LocalVariant2() { return seams.GameMode_IsLocalVariant2 ? seams.GameMode_IsLocalVariant2() : 0; }
int32_t BallIsShot() {
  const GAME_BALL* b = Ball_GetCurrentBall();
  return b && b->state == kShotInFlight;
}
// The team is tested first so that an actor without one does not match a rules state whose defence
// is null.
int32_t OnDefence(const GAME_ACTOR* a) { return a->team && a->team == Rules_GetState()->defence; }
void Unlock(GAME_ACTOR* a) { a->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK; }
// Leave for the default state.
int32_t Leave(GAME_ACTOR* a) {
  // The result of 0 is meant to be returned straight from an update handler, where 1 says that the
  // state goes on.
  Unlock(a);
  Anim_SwitchState(a, &ANIM_STATE_MOVE);
  return 0;
}
void PlayQueued(GAME_ACTOR* a, const ANIM_CLIP* clip, int32_t heading) {
  Anim_PlayOnActorSimple(a, clip, 0.0f, kQueuedBlend, 1.0f, heading, 1, 0, nullptr);
}

// A record of the pool, filled, or null when all 30 are in use.
REACTION_RECORD* Take(const float position[4], GAME_ACTOR* other, GAME_ACTOR* subject, int32_t flag, int32_t value) {
  REACTION_RECORD* r = MultiAnim_TakeReactionRecord();
  if (!r) return nullptr;
  BALL_HAPPENING* h = Ball_GetHappening(r);
  // With a null position the position words stay as the pool delivered them.
  if (position)
    for (int32_t i = 0; i < 4; ++i) h->position[i] = position[i];
  // Actors are stored as ids, with -1 for none, and not as pointers.
  h->other = Ball_ActorRef(other);
  h->subject = Ball_ActorRef(subject);
  h->time = GameTimer_GetRootSeconds();
  h->flag = flag;
  h->value = value;
  return r;
}
}  // namespace ball_side_states_local
namespace BSL = ball_side_states_local;

void Ball_SetSideStateSeams(const BALL_SIDE_STATE_SEAMS* seams) {
  // The table is copied, so the caller's own need not outlive the call; null clears every entry.
  BSL::seams = seams ? *seams : BALL_SIDE_STATE_SEAMS{};
}

// ------------------------------------------------------------ queued states

BALL_QUEUED_WORDS* Ball_GetQueuedWords(GAME_ACTOR* actor) {
  return actor ? Anim_StateParams<BALL_QUEUED_WORDS>(actor->anim_state) : nullptr;
}

int32_t Ball_StartQueuedAnimations(GAME_ACTOR* actor, const ANIM_STATE_DESC* state, const ANIM_CLIP* first,
                                   int32_t first_heading, const ANIM_CLIP* second, int32_t second_heading) {
  if (!actor || !actor->anim_state || !actor->anim_player || !first || !state) return 0;
  Anim_SwitchState(actor, state);
  // The words are written after the switch because they live in the parameter block of whatever
  // state is current. A null second clip is allowed and makes the state end after the first.
  BALL_QUEUED_WORDS* w = Ball_GetQueuedWords(actor);
  *w = BALL_QUEUED_WORDS{{first, second}, {first_heading, second_heading}, 0};
  actor->anim_state->state_flags |= ANIM_STATE_MOVE_LOCK;
  BSL::PlayQueued(actor, first, first_heading);
  return 1;
}

int32_t Ball_UpdateQueuedState(GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state || !actor->anim_player) return 0;
  const BALL_QUEUED_WORDS* w = Ball_GetQueuedWords(actor);
  const ANIM_LAYER* layer = actor->anim_player->layer_a;
  // An index outside 0 and 1 gives no clip, which sends the update on to the leave test below.
  const ANIM_CLIP* played = w->playing >= 0 && w->playing < 2 ? w->animations[w->playing] : nullptr;
  // An animation flagged to wait for the shot lets go once no shot flies.
  if (played && (Anim_ClipFlagWord(played) & 1u) && !BSL::BallIsShot()) BSL::Unlock(actor);
  // While the layer still plays this clip and has time left, the state simply goes on. The leave
  // test is reached once the clip has run out or the layer plays something else.
  if (played && layer && layer->clip == played && layer->time < played->duration) {
    if (BSL::seams.Ball_QueuedStateHook) BSL::seams.Ball_QueuedStateHook(actor);
    return 1;
  }
  // In game state 18, or with the behaviour seam unset, the actor stays in the state.
  if (GameType_GetCurrentStateId() != BSL::kGameState18 && BSL::seams.Behavior_IsQueuedLeaveBehaviour &&
      BSL::seams.Behavior_IsQueuedLeaveBehaviour(actor))
    return BSL::Leave(actor);
  return 1;
}

void Ball_FinishQueuedState(GAME_ACTOR* actor, const ANIM_CLIP* ended) {
  if (!actor || !actor->anim_state) return;
  BALL_QUEUED_WORDS* w = Ball_GetQueuedWords(actor);
  // From clip 0 the next index is 1, played if a second clip was given. From clip 1 it is 2, which
  // goes to the default finish.
  const int32_t next = w->playing + 1;
  if (next < 2 && w->animations[next]) {
    w->playing = next;
    BSL::PlayQueued(actor, w->animations[next], w->headings[next]);
    return;
  }
  Anim_DefaultFinish(actor, ended);
}

// ------------------------------------------------------- watch-the-play state

BALL_WATCH_WORDS* Ball_GetWatchWords(GAME_ACTOR* actor) {
  return actor ? Anim_StateParams<BALL_WATCH_WORDS>(actor->anim_state) : nullptr;
}

int32_t Ball_UpdateWatchState(GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state) return 0;
  BALL_WATCH_WORDS* w = Ball_GetWatchWords(actor);
  // Done: leave on a shot or on the defence.
  if (w->done) return BSL::BallIsShot() || BSL::OnDefence(actor) ? BSL::Leave(actor) : 1;
  const GAME_BALL* b = Ball_GetCurrentBall();
  const GAME_ACTOR* holder = b ? b->holder : nullptr;
  // A turn request survives only while an on-court player with a team holds the ball outside the
  // local variant.
  if (!holder || holder->kind != ACTOR_KIND_PLAYER || !holder->team || BSL::LocalVariant2()) w->turn_request = 0;
  if (w->reaction) {
    if ((BSL::BallIsShot() && !BSL::LocalVariant2()) || BSL::OnDefence(actor)) return BSL::Leave(actor);
    const ACTOR_CONTROLLER* c = actor->controller;
    // This branch needs a controller with a negative user slot and a pending request. Request 2
    // only marks the state done; other requests must also start the turn to the basket, and the
    // actor leaves if that does not start.
    if (c && c->user_slot < 0 && w->turn_request) {
      w->done = 1;
      if (w->turn_request != 2 && !(BSL::seams.Ball_StartTurnToBasket && BSL::seams.Ball_StartTurnToBasket(actor)))
        return BSL::Leave(actor);
    } else if (!c || c->user_slot >= 0 || !w->turn_request) {
      return BSL::Leave(actor);
    }
  }
  if (w->turning && actor->anim_player) {
    // The mask keeps the heading in 0 to 65535: 65000 plus 1000 becomes 464. The step is cut to
    // whole units, so less than one unit per frame turns nothing.
    actor->anim_player->heading =
        (actor->anim_player->heading + static_cast<int32_t>(w->turn_rate * GameTimer_GetLastStep())) & 0xffff;
  }
  return 1;
}

void Ball_FinishWatchState(GAME_ACTOR* actor, const ANIM_CLIP* ended) {
  if (!actor || !actor->anim_state) return;
  BALL_WATCH_WORDS* w = Ball_GetWatchWords(actor);
  if (w->done) {
    BSL::Leave(actor);
    return;
  }
  // The idle animation is the default state's; its two words start again.
  (void)ended;
  w->idle_words[0] = 0;
  w->idle_words[1] = 1;
}

// ------------------------------------------------------------------ happenings

BALL_HAPPENING* Ball_GetHappening(REACTION_RECORD* record) {
  // A happening is laid over the record's payload, so the build stops if it outgrows that space.
  static_assert(sizeof(BALL_HAPPENING) <= sizeof(REACTION_RECORD::payload), "inside the payload");
  return record ? reinterpret_cast<BALL_HAPPENING*>(record->payload) : nullptr;
}

int32_t Ball_ActorRef(const GAME_ACTOR* actor) { return actor ? actor->id : -1; }

void Ball_PostToSlot10(GAME_ACTOR* subject) {
  const int32_t type = BSL::seams.GameMode_GetPlayType ? BSL::seams.GameMode_GetPlayType() : 0;
  const int32_t option = BSL::seams.GameMode_GetPlayTypeOption ? BSL::seams.GameMode_GetPlayTypeOption() : 0;
  // In play type 3 only options 1, 2 and 4 post. An unset seam counts as type 0 and passes.
  if (type == 3 && option != 1 && option != 2 && option != 4) return;
  uint32_t flags = 0;
  // When override flags are reported, at least one of 0x100 and 0x800 must be set; with none
  // reported there is no such limit.
  if (BSL::seams.GameMode_GetOverrideFlags && BSL::seams.GameMode_GetOverrideFlags(&flags) &&
      !(flags & (0x100u | 0x800u)))
    return;
  REACTION_RECORD* r = MultiAnim_TakeReactionRecord();
  if (!r) return;
  // Its own words in place of the position: the subject, two zero words, 10.
  r->payload[0] = Ball_ActorRef(subject);
  r->payload[3] = 10;
  MultiAnim_PostToTeam(nullptr, BSL::kSlot10, r);
}

void Ball_PostToSlot3(GAME_ACTOR* other, GAME_ACTOR* subject, const float position[4]) {
  if (REACTION_RECORD* r = BSL::Take(position, other, subject, 0, 0))
    MultiAnim_PostToTeam(subject ? subject->team : nullptr, BSL::kSlot3, r);
}

void Ball_PostToSlot2ForDefence(GAME_ACTOR* other, GAME_ACTOR* subject, const float position[4], int32_t value) {
  const RULES_STATE* rs = Rules_GetState();
  if (!subject || !subject->team || subject->team != rs->offence) return;
  // The record is taken before any slot is cleared, so an empty pool leaves the defenders' present
  // records in place.
  REACTION_RECORD* r = BSL::Take(position, other, subject, 0, value);
  if (!r) return;
  for (GAME_ACTOR* d = rs->defence ? rs->defence->first_player : nullptr; d; d = Actor_GetNextTeammate(d)) {
    const REACTION_TABLE* t = MultiAnim_GetReactionTable(d);
    const REACTION_NODE* n = t ? t->heads[BSL::kSlot2] : nullptr;
    if (!n || !n->record) continue;
    // The old subject is saved before the clear, as the record should not be relied on once it has
    // left the slot.
    BSL::last_slot2_subject[d->id] = Ball_GetHappening(n->record)->subject;
    MultiAnim_ClearActorSlot(nullptr, BSL::kSlot2, d);
  }
  MultiAnim_PostToTeam(rs->defence, BSL::kSlot2, r);
}

void Ball_PostToSlot2(GAME_ACTOR* player, GAME_ACTOR* other, GAME_ACTOR* subject, const float position[4]) {
  // Flag 1 tells this single-player post from the slot-2 team post, which stores 0.
  if (REACTION_RECORD* r = BSL::Take(position, other, subject, 1, 0)) MultiAnim_PostToActor(player, BSL::kSlot2, r);
}

void Ball_PostToSlot12(GAME_ACTOR* player, int32_t a, int32_t b) {
  REACTION_RECORD* r = MultiAnim_TakeReactionRecord();
  if (!r) return;
  r->payload[0] = a, r->payload[1] = b;
  MultiAnim_PostToActor(player, BSL::kSlot12, r);
}

void Ball_PostToSlot11(GAME_ACTOR* player, int32_t a) {
  REACTION_RECORD* r = MultiAnim_TakeReactionRecord();
  if (!r) return;
  r->payload[0] = a;
  MultiAnim_PostToActor(player, BSL::kSlot11, r);
}

void Ball_PostToSlot20(GAME_ACTOR* player) {
  if (REACTION_RECORD* r = MultiAnim_TakeReactionRecord()) MultiAnim_PostToActor(player, BSL::kSlot20, r);
}

int32_t Ball_GetLastSlot2Subject(const GAME_ACTOR* defender) {
  if (!defender) return -1;
  const auto it = BSL::last_slot2_subject.find(defender->id);
  // A stored -1 is possible too, when the removed record named no subject, so callers cannot tell
  // that from having no entry.
  return it == BSL::last_slot2_subject.end() ? -1 : it->second;
}

void Ball_ClearLastSlot2Subjects() { BSL::last_slot2_subject.clear(); }
