/*
 * Decides which action kinds may follow the current one and carries an actor into one of them. A
 * step runs from the turn still left in the action block to a mask of allowed kinds, then through
 * transition attempts in a fixed order, and turns the actor itself only when no attempt is taken.
 * The defender's option words and the pair follow-ups are separate paths that draw on the same
 * services table. A pair's state sits in the pair records of both actors, which are written
 * together once playback has started.
 */
#include "gameplay/anim/action/action_step.h"

#include "engine/input/actor_controller.h"
#include "engine/math/angle.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/action/action_queries.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/choice/anim_predicates.h"
#include "gameplay/anim/choice/anim_queries.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/services/small_math.h"
#include "gameplay/behavior/stack/behavior_moves.h"
#include "gameplay/players/clips/multi_anim_types.h"
#include "gameplay/multianim/core/multi_anim_switch.h"
#include "gameplay/players/court/player_geometry.h"

// Row is the current kind, column the phase. Row 0 in phase 1 holds 0x130, bits 4, 5 and 8, so
// kinds 4, 5 and 8 may follow.
const uint32_t ANIM_NEXT_KIND_TABLE[ANIM_ACTION_KIND_COUNT][ANIM_ACTION_PHASES] = {
    {0x108, 0x130, 0x120},  // 0
    {0x148, 0x210, 0x020},  // 1
    {0x140, 0x210, 0x0a0},  // 2
    {0x108, 0x030, 0x020},  // 3
    {0x040, 0x210, 0x020},  // 4
    {0x140, 0x210, 0x020},  // 5
    {0x108, 0x210, 0x0a0},  // 6
    {0x040, 0x010, 0x080},  // 7
    {0x100, 0x310, 0x020},  // 8
    {0x040, 0x210, 0x020},  // 9
};

namespace action_step_local {

constexpr uint32_t kFlag12 = 1u << 12;
constexpr uint32_t kFlag15 = 1u << 15;
constexpr uint32_t kFlag28 = 1u << 28;
constexpr uint32_t kRequestBits1to4 = 0x1eu;
constexpr uint32_t kPairKeeps = 0x1000u;

ANIM_ACTION_STEP_SERVICES services = {};

// Wraps an angle difference into -32768..32767, with 65536 units to a full turn, so a turn goes
// the short way round: 40000 becomes -25536.
int32_t Short(int32_t a) { return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(a))); }
int32_t Abs(int32_t v) { return v < 0 ? -v : v; }
int32_t Clamp(int32_t v, int32_t lo, int32_t hi) { return v < lo ? lo : (v > hi ? hi : v); }

LOCOMOTION_BLOCK* Block(const GAME_ACTOR* a) { return MultiAnim_GetActionBlock(a); }
// An actor without physics counts as standing at the origin. The fallback is static, so the
// returned pointer stays valid after the call.
const float* Position(const GAME_ACTOR* a) {
  static constexpr float kOrigin[4] = {0.0f, 0.0f, 0.0f, 1.0f};
  return a && a->physics ? a->physics->position : kOrigin;
}
int32_t Facing(const GAME_ACTOR* a) { return a && a->physics ? a->physics->facing : 0; }
int32_t DirectionTo(const float from[4], const float to[4]) {
  return static_cast<int32_t>(Util_Atan2Angle16(to[0] - from[0], to[2] - from[2]));
}
int32_t Admits(GAME_ACTOR* a, uint32_t b, uint32_t c, uint32_t d, int32_t kind) {
  return services.MultiAnim_AdmitKind ? services.MultiAnim_AdmitKind(a, b, c, d, kind) : 0;
}
int32_t Taken(int32_t answer) { return answer == 2 || answer == 3 ? 1 : 0; }

}  // namespace action_step_local
namespace ASL = action_step_local;

// The table is copied, so the caller's own need not outlive the call, and later changes to it have
// no effect until it is set again.
void Anim_SetActionStepServices(const ANIM_ACTION_STEP_SERVICES* services) {
  ASL::services = services ? *services : ANIM_ACTION_STEP_SERVICES{};
}
ANIM_ACTION_STEP_SERVICES Anim_GetActionStepServices() { return ASL::services; }

// Slots other than 0, 1 and 2, negative ones included, answer the phase word, so slot_kinds is
// never indexed out of that range.
int32_t Anim_GetActionSlotKind(const LOCOMOTION_BLOCK* w, int32_t slot) {
  if (!w) return 0;
  if (slot == 0) return w->active.kind;
  if (slot == 1 || slot == 2) return w->slot_kinds[slot];
  return w->action_phase;
}

uint32_t Anim_GetAllowedActionKinds(int32_t slot, GAME_ACTOR* actor, uint32_t b, uint32_t c, uint32_t d) {
  LOCOMOTION_BLOCK* w = ASL::Block(actor);
  if (!w) return 0;
  const int32_t forced = (b & 0x60u) != 0;
  // The slot's own kind counts only in the first 0.0833333 of a phase and without bits 5 or 6 in
  // b. Otherwise h equals the phase, and the availability filter below is skipped.
  const int32_t h = forced || w->phase_time >= 0.0833333f ? w->action_phase : Anim_GetActionSlotKind(w, slot);
  // Both clamps keep the table lookup inside its 10 by 3 bounds whatever the block holds.
  const int32_t e = ASL::Clamp(w->active.kind, 0, ANIM_ACTION_KIND_COUNT - 1);
  const int32_t f = ASL::Clamp(w->action_phase, 0, ANIM_ACTION_PHASES - 1);
  // The kind numbered like the phase is added to the table's answer. Kind 1 in phase 0 gives 0x148
  // | 1 = 0x149, kinds 0, 3, 6 and 8.
  uint32_t mask = (1u << f) | ANIM_NEXT_KIND_TABLE[e][f];
  // With flag bit 4 or 12 set and bit 15 clear, only kinds 3 and 7 can remain, and those need a
  // pending move or bit 12 itself.
  if (!forced && (w->active.flags & 0x1010u) && !(w->active.flags & ASL::kFlag15))
    return (w->pending_move & 0xffffu) || (w->active.flags & ASL::kFlag12) ? mask & 0x88u : 0u;
  // This return and the next hand back the table mask without asking the admission test. A forced
  // request for kind 8 still goes on to the checks below.
  if (forced && w->active.kind != 8) return mask;
  if (!(b & 8u) && w->active.time > 0.2f) return mask;
  // Refuses everything when the set mask has bits 1 and 8 without bit 9.
  if ((w->active.flags & ASL::kFlag28) && w->active.set && (w->active.set->mask_low & 0x302u) == 0x102u) return 0;
  if (h != w->action_phase)
    mask &= ASL::services.MultiAnim_GetAvailableKinds ? ASL::services.MultiAnim_GetAvailableKinds(actor) : 0u;
  for (int32_t i = 0; i < ANIM_ACTION_KIND_COUNT; ++i)
    if ((mask & (1u << i)) && !ASL::Admits(actor, b, c, d, i)) mask &= ~(1u << i);
  // A pending move rules out kind 3 on this full path only; the early returns above can still
  // allow it.
  if (w->pending_move & 0xffffu) mask &= ~8u;
  return mask;
}

// The ball request contributes bit 2 for players only, and the low half of the pending move is
// passed on to get the remaining bits.
uint32_t Anim_GetActionRequestBits(GAME_ACTOR* actor, int32_t ball_flag) {
  uint32_t bits = 0;
  if (actor && actor->kind == ACTOR_KIND_PLAYER && ball_flag && ASL::services.MultiAnim_HasBallRequest &&
      ASL::services.MultiAnim_HasBallRequest(1, actor))
    bits = 4u;
  const LOCOMOTION_BLOCK* w = ASL::Block(actor);
  const uint32_t half = w ? (w->pending_move & 0xffffu) : 0u;
  if (ASL::services.MultiAnim_GetRequestBits) bits |= ASL::services.MultiAnim_GetRequestBits(half, 0);
  return bits;
}

// The attempts run in the order kind 5, kind 4, general, hand. The first one taken returns at
// once, so the queued request and the turn step are skipped and the actor is not turned here.
uint32_t Anim_StepActionKind0(GAME_ACTOR* actor, uint32_t r) {
  LOCOMOTION_BLOCK* w = ASL::Block(actor);
  if (!w) return 0;
  const auto& sv = ASL::services;
  const int32_t phase = w->action_phase;
  // 1. The remaining turn's class and the kinds allowed next.
  const int32_t remaining = ASL::Short(w->measure[1].facing - w->measure[2].facing);
  const int32_t c = sv.MultiAnim_ClassifyTurn ? sv.MultiAnim_ClassifyTurn(remaining) : 0;
  uint32_t request[2] = {0, 0};
  if (sv.MultiAnim_GetBlockRequest) sv.MultiAnim_GetBlockRequest(w, 0x20000u, 0, request);
  uint32_t g = Anim_GetAllowedActionKinds(phase == 2 ? 3 : 1, actor, r, request[0], request[1]);
  if (g == 0) r &= ~ASL::kRequestBits1to4;
  // 2. A user's fresh or weak input does not start a turn.
  const ACTOR_CONTROLLER* controller = actor->controller;
  // Applies only to a user's actor whose request has none of bits 2 to 4, so of the bits cleared
  // from r just bit 1 can still be set. Kinds 4 and 5 leave the mask, which skips both of their
  // attempts below.
  if (controller && controller->user_slot != -1 && !(r & 0x1cu) &&
      (w->phase_time < 1.0f / 60.0f || w->measure[0].speed < 0.7f)) {
    g &= ~0x30u;
    r &= ~ASL::kRequestBits1to4;
  }
  // 3. Kind 5 first.
  if (g & (1u << 5)) {
    // In phase 1 the turn runs from the current facing to the movement direction; in other phases
    // it runs from that direction to the facing in measure[2].
    const int32_t turn = phase == 1 ? ASL::Short(w->measure[0].direction - w->measure[0].facing)
                                    : ASL::Short(w->measure[2].facing - w->measure[0].direction);
    // Only answer 3 ends the step for kind 5, whereas kind 4 below accepts 2 as well.
    if (sv.MultiAnim_TryKindTransition && sv.MultiAnim_TryKindTransition(actor, 5, turn) == 3)
      return r | ANIM_STEP_TOOK_TRANSITION;
  }
  // Kind 8 is added here even if the table or the admission test left it out.
  if (c < 2 && phase == 1) g |= 1u << 8;
  // 4. Then kind 4.
  const int32_t settled = (w->active.flags & 0x6010000u) == 0;
  const int32_t moving = settled && w->active.time > 0.2f;
  if ((g & (1u << 4)) && sv.MultiAnim_TryKindTransition &&
      ASL::Taken(sv.MultiAnim_TryKindTransition(actor, 4, ASL::Short(w->measure[0].direction - w->measure[2].facing))))
    return r | ANIM_STEP_TOOK_TRANSITION;
  // 5. A change of kind (or kind 8 while settled) tries the general
  // transition; the slot is put back when it is not taken.
  const int32_t next = Anim_GetActionSlotKind(w, 1);
  const int32_t change = next != w->active.kind;
  if (change || ((g & (1u << 8)) && moving)) {
    // Slot 1 holds the current kind while the attempt runs. A taken transition keeps that value
    // and a refused one gets the saved value back, but phase_time stays at 0.4.
    const int32_t saved = w->slot_kinds[1];
    if (change) w->slot_kinds[1] = w->active.kind;
    if (c == 1) w->phase_time = 0.4f;
    // With no change of kind and c other than 1, step_wait must pass 0.2 before an attempt is
    // made.
    if (c == 1 || change || w->step_wait > (change ? 0.1f : 0.2f)) {
      const int32_t answer = sv.MultiAnim_TryGeneralTransition
                                 ? sv.MultiAnim_TryGeneralTransition(actor, remaining, Anim_GetActionRequestBits(actor, 1), 8)
                                 : 0;
      // Answer 3 always counts; answer 2 counts only while settled or when c is 1.
      if ((answer == 2 && (settled || c == 1)) || answer == 3) return r | ANIM_STEP_TOOK_TRANSITION;
    }
    w->slot_kinds[1] = saved;
  }
  // 6. The turn limit; a hand result raises it.
  int32_t limit = w->active.set && (w->active.set->mask_low & 0x70332u) == 0x10332u ? 21845 : 2731;
  if ((r & 8u) && sv.MultiAnim_TryHandTransition) {
    int32_t hand = 0;
    if (ASL::Taken(sv.MultiAnim_TryHandTransition(actor, &hand))) return r | ANIM_STEP_TOOK_TRANSITION;
    if (hand) limit = 10923;
  }
  // 7. The queued request.
  if (((r >> 2) & 3u) == 2u) {
    const LOCOMOTION_ENTRY* slot3 = sv.MultiAnim_GetSlotRecord ? sv.MultiAnim_GetSlotRecord(w, 3) : nullptr;
    if (slot3 && (slot3->flags_b & (1u << 30))) r &= ~8u;
  }
  if (sv.MultiAnim_RunQueuedRequest && sv.MultiAnim_RunQueuedRequest(actor)) r |= ANIM_STEP_RAN_QUEUED;
  // 8. The turn step.
  if (sv.MultiAnim_TurnStepApplies && sv.MultiAnim_TurnStepApplies(actor)) {
    const float factor = sv.Game_GetTurnFactor ? sv.Game_GetTurnFactor() : 1.0f;
    const int32_t bound = static_cast<int32_t>(static_cast<float>(limit) * factor);
    // At factor 1 and limit 2731, a remaining turn of 5000 becomes 2731 in this step. Abs keeps
    // the clamp's range in order if the factor is negative.
    const int32_t turn = ASL::Clamp(remaining, -ASL::Abs(bound), ASL::Abs(bound));
    Anim_TurnActorTo(actor, Anim_GetActorFacing(actor) + turn);
    if (settled && change) w->settled_turn = turn;
  }
  // 9. The request bits stay only while the phase's own kind is allowed.
  if (!(g & (1u << ASL::Clamp(phase, 0, 31)))) r &= ~ASL::kRequestBits1to4;
  return r & ~(1u << 11);
}

// Not a pure query: a call that fills the option words also marks the actor's own block. Once a
// handler holds the ball, a refusal answers 1 with both words 0, so callers must look at the
// words.
int32_t Anim_GetDefendHolderBits(GAME_ACTOR* actor, uint32_t out[2]) {
  out[0] = out[1] = 0;
  const auto& sv = ASL::services;
  GAME_ACTOR* h = Actor_GetBallHandler();
  if (!actor || !h || !Anim_ActorHoldsBall(h)) return 0;
  if (!sv.Rules_CanDefendPair || !sv.Rules_CanDefendPair(actor, h)) return 1;
  const int32_t holding = sv.MultiAnim_IsInHoldingState && sv.MultiAnim_IsInHoldingState(h);
  if (holding) {
    const float pressure = sv.CourtEval_GetPressureValue ? sv.CourtEval_GetPressureValue(actor, h) : 0.0f;
    // Written as a negated comparison so that a NaN pressure refuses too.
    if (!(pressure >= 0.3f) || !sv.MultiAnim_PassesReleaseTest || !sv.MultiAnim_PassesReleaseTest(h, 0.5f)) return 1;
  } else if (sv.Anim_GetTimeToRelease && sv.Anim_GetTimeToRelease(h) < -0.5f) {
    return 1;
  }
  const float* a = ASL::Position(actor);
  const float* hp = ASL::Position(h);
  float basket[4];
  Actor_GetAttackBasketPoint(basket);
  const LOCOMOTION_BLOCK* w = ASL::Block(actor);
  const int32_t stored = w ? w->measure[2].facing : ASL::Facing(actor);
  const int32_t at_holder = ASL::Abs(ASL::Short(ASL::DirectionTo(hp, basket) - ASL::DirectionTo(hp, a)));
  const float d2 = Util_PlanarDistanceSq(a, hp);
  int32_t angle = ASL::Short(ASL::DirectionTo(a, hp) - stored);
  const int32_t first = ASL::Abs(angle);
  const int32_t free_state = h->anim_state && h->anim_state->desc == &ANIM_STATE_MOVE;
  if (!free_state || holding) {
    // The limits are about 130 degrees off the holder's line to the basket, a distance of 457.2
    // (compared squared) and about 120 degrees off the actor's facing. A holder in ANIM_STATE_MOVE
    // who is not in the holding state skips them.
    if (at_holder > 23666 || d2 > 209031.84f || first > 21845) return 1;
  }
  // Within 45 degrees the angle is taken again towards the block target. aim starts at the holder,
  // so without that service the angle stays the same.
  if (first <= 8192) {
    float aim[4] = {hp[0], hp[1], hp[2], 1.0f};
    if (sv.Anim_GetBlockTarget) sv.Anim_GetBlockTarget(h, aim);
    angle = ASL::Short(ASL::DirectionTo(a, aim) - stored);
  }
  uint32_t low;
  // Beyond about 30 degrees the sign picks the side. An angle of -9000 gives 0x18000 and, being
  // past 8192, also 0x4000, so low is 0x1c000.
  if (ASL::Abs(angle) > 5460) {
    low = angle < 0 ? 0x18000u : 0x12000u;
    if (first > 8192) low |= 0x4000u;
  } else {
    low = 0x11000u;
  }
  uint32_t high = 0x40000000u;
  const uint32_t word = actor->anim_state ? actor->anim_state->defend_word : 0u;
  if (!holding && !(word & (1u << 18))) high |= 0x41000000u;
  if (d2 > 59457.945f) low |= 0x200000u;
  out[0] = low;
  out[1] = high;
  if (LOCOMOTION_BLOCK* own = ASL::Block(actor)) {
    own->option_bits |= 1u << 18;
    own->active.flags |= 1u << 9;
    own->option_count += 1.0f;
  }
  return 1;
}

int32_t MultiAnim_StartPairFollowUp(GAME_ACTOR* a, GAME_ACTOR* b, MULTI_ANIM_UTIL* strategy,
                                    const MULTI_ANIM_CANDIDATE* candidate, int32_t index, int32_t continue_flag) {
  const auto& sv = ASL::services;
  if (!a || !b || !strategy || !candidate || a == b || !a->anim_state || !b->anim_state) return 0;
  const ANIM_MULTI_CLIP* animation = sv.MultiAnim_GetFollowUp ? sv.MultiAnim_GetFollowUp(candidate, index) : nullptr;
  if (!animation || !sv.MultiAnim_StartPlayback) return 0;
  // The swap comes before facing, start time and records are read, so from here on a is the
  // leader.
  if (sv.MultiAnim_GetLeaderFlag && sv.MultiAnim_GetLeaderFlag(strategy)) {
    GAME_ACTOR* t = a;
    a = b;
    b = t;
  }
  const uint32_t flags = sv.MultiAnim_GetStrategyFlags ? sv.MultiAnim_GetStrategyFlags(strategy) : 0u;
  const int32_t f = sv.MultiAnim_GetPairFacing ? sv.MultiAnim_GetPairFacing(strategy) : ASL::Facing(a);
  const int32_t g = ASL::Facing(a);
  // With bits 0 and 5 clear, playback starts at the leader's own facing and the difference goes
  // into its turn: pair facing 60000 and own 2000 give -7536. Otherwise it starts at the pair
  // facing and turn stays 0.
  const int32_t facing_mode = (flags & 0x21u) == 0;
  MULTIANIM_PLAYBACK_START start = {};
  start.animation = animation;
  start.actors[0] = a;
  start.actors[1] = b;
  start.count = 2;
  const ANIM_PLAYER* ap = a->anim_player;
  start.start_time = continue_flag && ap && ap->layer_a && ap->layer_a->clip ? ap->layer_a->time : 0.0f;
  start.blend_in = 0.3f;
  start.blend_out = 0.3f;
  start.weight = 1.0f;
  start.scale = (a->scale + b->scale) * 0.5f;
  start.facing = facing_mode ? g : f;
  // Nothing is recorded until playback succeeds, so a failed start leaves both pair records as
  // they were.
  if (!sv.MultiAnim_StartPlayback(&start)) return 0;
  GAME_ACTOR* pair[2] = {a, b};
  for (int32_t i = 0; i < 2; ++i) {
    auto& record = pair[i]->anim_state->pair_record;
    record.partner = pair[1 - i];
    record.strategy = strategy;
    record.candidate = candidate;
    record.leader = i == 0 ? 1 : 0;
    record.turn = 0;
  }
  if (facing_mode) a->anim_state->pair_record.turn = ASL::Short(f - g);
  if (sv.MultiAnim_PostPairNotice) sv.MultiAnim_PostPairNotice(a, b, flags);
  return 1;
}

// Looks at the actor's record first and, if it has no follow_up, once at the partner's; second_try
// stops the two from passing the question back and forth.
int32_t MultiAnim_EndPairOrFollowUp(GAME_ACTOR* actor, int32_t second_try) {
  const auto& sv = ASL::services;
  GAME_ACTOR* x = actor;
  while (x && x->anim_state) {
    const auto& record = x->anim_state->pair_record;
    GAME_ACTOR* partner = record.partner;
    const int32_t live = record.strategy && record.candidate && partner && sv.MultiAnim_IsPairLive &&
                         sv.MultiAnim_IsPairLive(partner);
    if (!live) break;
    if (record.candidate->flags_a & ASL::kPairKeeps) return 1;
    if (!record.follow_up) {
      if (second_try) return 0;
      x = partner;
      second_try = 1;
      continue;
    }
    int32_t index = 0;
    const MULTI_ANIM_CANDIDATE* follow =
        sv.MultiAnim_FindFollowUp ? sv.MultiAnim_FindFollowUp(2, record.candidate, &index) : nullptr;
    if (!follow) return 0;
    // A follow-up with no animation, or one that fails to start, falls through to the ending
    // below.
    if (sv.MultiAnim_GetFollowUp && sv.MultiAnim_GetFollowUp(follow, index)) {
      GAME_ACTOR* first = record.leader ? x : partner;
      GAME_ACTOR* second = record.leader ? partner : x;
      if (MultiAnim_StartPairFollowUp(first, second, record.strategy, follow, index, 0)) return 0;
    }
    break;
  }
  if (!x || !x->anim_state) return 1;
  // x may be the partner by now, and it is the one actor this call sends back to ANIM_STATE_MOVE.
  x->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  MultiAnim_SwitchAnimState(x, &ANIM_STATE_MOVE, nullptr);
  return 1;
}
