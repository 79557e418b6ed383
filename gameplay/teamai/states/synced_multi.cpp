/*
 * Runs a shared animation from the side of each actor in it. The start hook plays the actor's own
 * clip from a block that must already be filled; the update then corrects his place, checks the
 * partners and steers; finish and exit undo the bindings. The actors share no central object: each
 * holds a block in his animation state, and the blocks are linked into a ring. Slot 0 does the
 * work that must happen once per instance. If one link fails, the whole instance is aborted.
 */
#include "gameplay/teamai/states/synced_multi.h"

#include <cmath>

#include "engine/math/angle.h"
#include "gameplay/actors/core/anim_state_exit.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/collision/limb_parts.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/choice/actor_anim_queries.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_multi_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/pairs/synced_ring.h"
#include "gameplay/anim/pairs/pair_starters.h"
#include "gameplay/anim/services/behavior_services.h"
#include "gameplay/anim/services/small_math.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/state/move_entry.h"
#include "gameplay/anim/state/state_handlers.h"
#include "gameplay/ball/actions/pair_turn.h"
#include "gameplay/gametype/hooks/game_type_actors.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/clips/multi_anim_types.h"
#include "gameplay/multianim/core/multi_anim_strategy.h"
#include "gameplay/players/clips/clip_points.h"
#include "gameplay/players/scripts/script_records.h"
#include "league/game_mode/settings/game_settings.h"
#include "gameplay/teamai/gaze/expression_layer.h"
#include "gameplay/teamai/gaze/gaze_controller.h"

const ANIM_STATE_DESC ANIM_STATE_SYNCED_MULTI = {0x41000000u, nullptr, TeamAI_UpdateSyncedMultiAnim,
                                                 TeamAI_FinishSyncedMultiAnim, TeamAI_ExitSyncedMultiAnim};
// Shares the update and finish, but its exit is the common one alone: the bound mark, body link,
// motion blend and capture record that TeamAI_ExitSyncedMultiAnim handles are not touched when
// this state is left.
const ANIM_STATE_DESC ANIM_STATE_SYNCED_CONTACT = {0x43000000u, nullptr, TeamAI_UpdateSyncedMultiAnim,
                                                   TeamAI_FinishSyncedMultiAnim, Actor_ExitAnimState};

namespace synced_multi_local {

TEAMAI_SYNC_SEAMS seams = {};

constexpr int32_t kMaxPassed = 4;
constexpr float kKeepTest = 1.0f;
constexpr int32_t kLivePlay = 10;
constexpr int32_t kFreeTurnEvent = 146;
constexpr float kFreeTurnStick = 0.2f;
constexpr float kReaimWindow = 3.0f;
constexpr float kPairNear = 121.92f;
// The distance past kPairNear over which the turn rate falls from fast to slow, so the slow end
// lies at 121.92 + 182.88 = 304.8 cm.
constexpr float kPairSpan = 182.88f;
constexpr float kPairFast = 5000.0f;
constexpr float kPairSlow = 1000.0f;
constexpr int32_t kCaptureChannel = 13;

int32_t Category(const GAME_ACTOR* a) { return Anim_GetStateCategory(a); }

// The block of a partner, through the state's own accessor.
SYNC_PARTICIPANT* Block(GAME_ACTOR* a) { return TeamAI_GetSyncedUtil()->GetParticipant(a); }

const ANIM_LAYER* Layer(const GAME_ACTOR* a) { return a && a->anim_player ? a->anim_player->layer_a : nullptr; }

// The candidate record's instance word and the slot entry's first word.
const MULTI_ANIM_CANDIDATE* Candidate(const GAME_ACTOR* a) {
  return a && a->anim_state ? a->anim_state->pair_record.candidate : nullptr;
}
uint32_t InstanceWord(const GAME_ACTOR* a) {
  const MULTI_ANIM_CANDIDATE* c = Candidate(a);
  return c ? c->flags_a : 0;
}
uint32_t SlotWord(const GAME_ACTOR* a, int32_t slot) {
  const MULTI_ANIM_CANDIDATE* c = Candidate(a);
  // The slot is checked against the record's size because it indexes the participant array; a bad
  // slot or no candidate reads as no flags set.
  return c && slot >= 0 && slot < MULTI_ANIM_PARTICIPANTS ? c->participants[slot].flags : 0;
}

// Same instance: the candidate record, the key and the scale bit for bit.
bool SameInstance(GAME_ACTOR* x, const MULTI_ANIM_CANDIDATE* c, int32_t key, float scale) {
  // The block is asked for first: an actor in an unrelated state has none, and his parameter bytes
  // must not be read as a participant. The scale is copied between blocks, not recomputed, so
  // exact equality is the right test.
  const SYNC_PARTICIPANT* p = Block(x);
  return p && Candidate(x) == c && p->instance_key == key && p->scale == scale;
}

// 1 while every partner met from A's next actor is synchronised and the
// walk returns to A within the ring's size.
bool RingHolds(GAME_ACTOR* a) {
  const SYNC_PARTICIPANT* p = Block(a);
  GAME_ACTOR* x = p ? p->next : nullptr;
  // A null link or a partner who has changed state gives no block and fails the ring. The step
  // limit ends the walk when the links circle without coming back to the starting actor.
  for (int32_t passed = 0; x != a; ++passed) {
    const SYNC_PARTICIPANT* q = Block(x);
    if (!q || passed > kMaxPassed) return false;
    x = q->next;
  }
  return true;
}

void HandContact(GAME_ACTOR* a, const SYNC_PARTICIPANT* p, float t) {
  GROUP_REACH_PART parts[SYNC_MAX_PARTICIPANTS];
  int32_t n = 0;
  // Gathers the parts in ring order from the caller, stopping when the ring closes, a partner has
  // no block or the array is full. The table is the caller's for everyone; slot and clip are each
  // partner's own.
  for (GAME_ACTOR* x = a; x && n < SYNC_MAX_PARTICIPANTS;) {
    const SYNC_PARTICIPANT* q = Block(x);
    if (!q) break;
    parts[n++] = Anim_PlaceGroupReachPart(x, p->resource, q->slot, q->animation, t);
    x = q->next;
    if (x == a) break;
  }
  const ANIM_LAYER* layer = Layer(a);
  // While the player blends, the hands follow the layer's weight, so the reach comes in with the
  // clip; otherwise it applies in full.
  const float w = a->anim_player && (a->anim_player->player_flags & ANIM_PLAYER_BLENDING) && layer ? layer->weight : 1.0f;
  Anim_ApplyGroupHandReach(a, parts, n, p->target_heading, t, w);
}

void FreeTurn(GAME_ACTOR* a, SYNC_PARTICIPANT* p, float t) {
  const ANIM_EVENT* e = p->animation ? Anim_FindEvent(p->animation, kFreeTurnEvent) : nullptr;
  // Latched, so the turn stays allowed on later frames without depending on the event test again.
  if (e && t > e->time) p->free_turn_latch = 1;
  if (!p->free_turn_latch) return;
  ANIM_STATE* s = a->anim_state;
  if (a->physics) s->own_facing = a->physics->facing;
  const NAMED_SCRIPT_RECORD* script = Player_GetScriptRecord(a);
  // The stick is read directly only for an actor with a court slot, a controller and a script
  // record that has a next one; others use the speed and move angle already in their state.
  const bool scripted = Actor_GetCourtSlot(a) != 0 && script && script->next && a->controller;
  const float magnitude = scripted ? a->controller->stick_magnitude : s->speed;
  const int32_t angle = scripted ? a->controller->stick_angle : s->move_angle;
  if (!(magnitude > kFreeTurnStick)) return;
  // Counts only the time the input is above the threshold, since weaker input has returned by now;
  // the turn limiter receives this sum, not the time since the event.
  p->free_turn_time += GameTimer_GetLastStep();
  GameType_TurnActorLimited(a, angle, p->free_turn_time);
}

void Reaim(GAME_ACTOR* a, SYNC_PARTICIPANT* p, float t, float length) {
  // The last test makes this happen once: a successful re-aim sets correction_end to the clip's
  // length, so the next update returns here. If no target is found nothing is changed, and the
  // following update tries again.
  if (!(SlotWord(a, p->slot) & SYNC_REAIM) || length - t > kReaimWindow || !(length > p->correction_end)) return;
  float target[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  if (!seams.Behavior_GetMoveTarget || !seams.Behavior_GetMoveTarget(a, target)) return;
  ANIM_ROOT_DELTA d{};
  Anim_SampleRootDelta(p->animation, t, length, &d);
  const KZVECTOR4 local = {d.dx * a->scale, 0.0f, d.dz * a->scale, 0.0f};
  const int32_t heading = a->anim_player ? a->anim_player->heading : Anim_GetActorFacing(a);
  KZVECTOR4 turned;
  Util_RotateVecByAngle16(&turned, &local, heading);
  // The error is the target less where the remaining root motion would end. With x at 300, 150
  // still to travel and a target of 500, it is 50, which the drift correction spreads from now to
  // the clip's end.
  p->error[0] = target[0] - (a->physics->position[0] + turned.x);
  p->error[1] = target[2] - (a->physics->position[2] + turned.z);
  // The applied part must restart at 0 with the new error, or the easing would treat some of it as
  // already done.
  p->progress = 0.0f;
  p->correction_start = t;
  p->correction_end = length;
}

}  // namespace synced_multi_local
namespace SML = synced_multi_local;

void TeamAI_SetSyncSeams(const TEAMAI_SYNC_SEAMS* seams) { SML::seams = seams ? *seams : TEAMAI_SYNC_SEAMS{}; }
const TEAMAI_SYNC_SEAMS& TeamAI_GetSyncSeams() { return SML::seams; }

SYNC_PARTICIPANT* TeamAI_GetSyncedParticipant(GAME_ACTOR* actor) {
  const ANIM_STATE* s = actor ? actor->anim_state : nullptr;
  // The two rows here are matched by descriptor, the linked states by category. Testing category
  // 0x43 instead would let in states whose parameters hold something else.
  if (!s || !(s->desc == &ANIM_STATE_SYNCED_MULTI || s->desc == &ANIM_STATE_SYNCED_CONTACT ||
              SML::Category(actor) == SYNC_LINKED_CATEGORY))
    return nullptr;
  return Anim_StateParams<SYNC_PARTICIPANT>(actor->anim_state);
}

const MULTI_ANIM_UTIL* TeamAI_GetSyncedUtil() {
  static const MULTI_ANIM_UTIL util{TeamAI_GetSyncedParticipant};
  return &util;
}

int32_t TeamAI_UpdateSyncedMultiAnim(GAME_ACTOR* a) {
  SYNC_PARTICIPANT* p = SML::Block(a);
  const ANIM_LAYER* layer = SML::Layer(a);
  if (!p || !layer || !a->physics) return 0;
  const float t = layer->time;
  const float length = p->animation ? p->animation->duration : 0.0f;
  // 1. Drift correction over the window.
  if (t > p->correction_start && !(layer->rate < 0.0f))
    Anim_ApplyEasedOffset(a, 0, t - p->correction_start, p->correction_end - p->correction_start, p->error[0],
                          p->error[1], &p->progress);
  // 2. The partners must all still play.
  if (!SML::RingHolds(a)) {
    // One lost partner ends it for all. The caller's own state is among those reset, so the block
    // is stale afterwards and the update returns at once.
    TeamAI_AbortSyncedMultiAnim(a);
    return 0;
  }
  // 3. A drill may forbid a contact animation in live play after a second.
  if (SML::Category(a) == SYNC_CATEGORY && a->anim_state->time_in_state >= SML::kKeepTest &&
      GameType_GetCurrentStateId() == SML::kLivePlay && !GameMode_IsLocalVariant2() &&
      SML::seams.GameType_MayKeepContactAnim && !SML::seams.GameType_MayKeepContactAnim(a)) {
    TeamAI_AbortSyncedMultiAnim(a);
    return 0;
  }
  // 4. Hand contact, by slot 0 for the instance.
  if (p->hand_contact && p->slot == 0) SML::HandContact(a, p, t);
  // 5. Pair turn toward the lead's move heading.
  if (p->slot == 0 && (SML::InstanceWord(a) & SYNC_PAIR_TURN))
    TeamAI_TurnSyncedPair(a, static_cast<int16_t>(static_cast<uint16_t>(a->anim_state->move_angle - p->pair_turn)));
  // 6. Free turn after event 146.
  SML::FreeTurn(a, p, t);
  // 7. Re-aim near the end.
  SML::Reaim(a, p, t, length);
  return 0;
}

int32_t TeamAI_TurnSyncedPair(GAME_ACTOR* a, int32_t wanted) {
  SYNC_PARTICIPANT* p = SML::Block(a);
  GAME_ACTOR* b = p ? p->next : nullptr;
  const SYNC_PARTICIPANT* q = SML::Block(b);
  // Accepts only a ring of exactly two: the partner must link straight back and be someone else.
  if (!q || q->next != a || b == a || !a->physics || !b->physics) return 0;
  const float dx = b->physics->position[0] - a->physics->position[0];
  const float dz = b->physics->position[2] - a->physics->position[2];
  const float distance = std::sqrt(dx * dx + dz * dz);
  // Halfway, at 213.36 cm, the rate is 5000 - 2000 = 3000 units a second; the next line clamps it
  // outside the span.
  float rate = SML::kPairFast + (distance - SML::kPairNear) * (-(SML::kPairFast - SML::kPairSlow) / SML::kPairSpan);
  rate = rate < SML::kPairSlow ? SML::kPairSlow : rate > SML::kPairFast ? SML::kPairFast : rate;
  // The step's allowance, truncated to whole units: about 3000 a second over 1/32 s gives 93.
  const int32_t limit = static_cast<int32_t>(GameTimer_GetLastStep() * static_cast<float>(static_cast<int32_t>(rate)));
  if (limit < (wanted < 0 ? -wanted : wanted)) wanted = wanted < 0 ? -limit : limit;
  Ball_TurnPairAbout(b, a, wanted);
  // The update subtracts this sum from the move angle, so it asks only for what is left: after 93
  // of a wanted 4000, the next request is 3907.
  p->pair_turn += wanted;
  return 1;
}

void TeamAI_AbortSyncedMultiAnim(GAME_ACTOR* a) {
  const SYNC_PARTICIPANT* p = SML::Block(a);
  if (!p) return;
  const MULTI_ANIM_CANDIDATE* c = SML::Candidate(a);
  // Key and scale are copied before the loop because it also resets this actor, whose block they
  // come from.
  const int32_t key = p->instance_key;
  const float scale = p->scale;
  // Scans all actors instead of following the ring, which may be the very thing that broke;
  // members beyond the gap are still found by their shared identity.
  for (GAME_ACTOR* x = Actor_GetFirstActor(); x; x = x->next_actor)
    if (SML::SameInstance(x, c, key, scale)) Anim_ResetStateInline(x, Anim_GetMoveState(0));
}

void TeamAI_FinishSyncedMultiAnim(GAME_ACTOR* a, const ANIM_CLIP*) {
  if (!a || !a->anim_state) return;
  // The ring is left before the move switch, while the state that holds the links is still
  // current.
  Anim_LeaveSyncedRing(a);
  if (Actor_GetCourtSlot(a) != 0) {
    a->anim_state->speed_carry_weight = 0.0f;
    a->anim_state->carry_value = 0.0f;
  }
  Anim_SwitchToRequestedMove(a);
}

void TeamAI_ExitSyncedMultiAnim(GAME_ACTOR* a) {
  if (!a) return;
  // Takes back the mark set by TeamAI_StartSyncedParticipant. The common exit comes last, after
  // this state's own clean-up.
  MultiAnim_MarkBound(a, 0);
  if (a->body) Actor_UnlinkBody(a->body);
  Anim_RestartMotionBlend(a->physics);
  Anim_CloseCaptureRecord(a, SML::kCaptureChannel);
  Actor_ExitAnimState(a);
}

void TeamAI_StartSyncedParticipant(GAME_ACTOR* a, const EXPRESSION_GROUP_PARTICIPANT* block, int32_t count,
                                   float start, float blend, float rate) {
  SYNC_PARTICIPANT* p = SML::Block(a);
  if (!p) return;
  Player_StopNamedScript(a);
  // Wrapped to the short way round: from a facing of 1000 to a heading of 65000 the difference of
  // 64000 becomes -1536.
  const int32_t turn = static_cast<int16_t>(static_cast<uint16_t>(p->target_heading - Anim_GetActorFacing(a)));
  Anim_PlayOnActorSimple(a, p->animation, start, blend, rate, turn, 1, 0, nullptr);
  MultiAnim_MarkBound(a, 1);
  if (ACTOR_PHYSICS* ph = a->physics) {
    // Root travel is scaled by the model, so this ratio brings actors of different sizes to the
    // same instance scale: 1.05 over a model scale of 0.84 gives 1.25. A model scale of 0 or less
    // leaves it at 1.
    const float stretch = a->scale > 0.0f ? p->scale / a->scale : 1.0f;
    ph->root_modifier.x_scale = ph->root_modifier.z_scale = stretch;
    ph->root_modifier.x_velocity = ph->root_modifier.z_velocity = 0.0f;
    ph->blend_channel.weights[0] = ph->blend_channel.weights[1] = 1.0f;
    ph->blend_start_time = GameTimer_GetRootSeconds();
    ph->blend_mode_words[0] = 1;
    ph->blend_mode_words[1] = 0;
  }
  Anim_ResetStateScratch(a);
  TeamAI_SetGazeMode(a, &GAZE_STAND_DOWN);
  TeamAI_ReactToGroupAnim(block, a, count);
}

namespace synced_multi_local {
// The block of an actor in category 0x41 or 0x47 (the count's and the
// partner walk's ring), else null.
SYNC_PARTICIPANT* RingBlock(GAME_ACTOR* a) {
  const int32_t k = Category(a);
  return k == SYNC_CATEGORY || k == SYNC_LINKED_CATEGORY ? Block(a) : nullptr;
}
}  // namespace synced_multi_local

int32_t TeamAI_CountSyncedParticipants(GAME_ACTOR* a) {
  const SYNC_PARTICIPANT* p = SML::RingBlock(a);
  if (!p) return 0;
  int32_t n = 1;
  // Three linked actors count 1, 2, 3 before the walk is back at the start. An actor outside the
  // two categories breaks off before the increment and is not counted; the limit on n stops links
  // that do not close.
  for (GAME_ACTOR* x = p->next; x && x != a && n <= SYNC_MAX_PARTICIPANTS; ++n) {
    const SYNC_PARTICIPANT* q = SML::RingBlock(x);
    if (!q) break;
    x = q->next;
  }
  return n;
}

GAME_ACTOR* TeamAI_GetSyncedPartner(GAME_ACTOR* a, int32_t n) {
  if (n <= 0) return nullptr;
  GAME_ACTOR* x = a;
  for (int32_t i = 0; i < n; ++i) {
    const SYNC_PARTICIPANT* p = SML::RingBlock(x);
    x = p ? p->next : nullptr;
    // Each actor reached must still be a member, the last one included. The walk does not stop at
    // the start: in a ring of two, n = 2 returns the actor himself.
    if (!SML::RingBlock(x)) return nullptr;
  }
  return x;
}
