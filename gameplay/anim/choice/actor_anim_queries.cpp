/*
 * Answers questions about one actor by reading its state, clip, controller, physics and body, and
 * sets or clears the marks that animations leave on those records. The longer questions are chains
 * of tests in which the first one that applies decides, so their order is part of the answer. The
 * services table, the commit mark and the interrupt speed are shared by all actors. Hold marks and
 * reaction codes run out when they are read, so those readers write to the state. Angles are
 * 16-bit, with 65536 to a full turn.
 */
#include "gameplay/anim/choice/actor_anim_queries.h"

#include <cmath>
#include <limits>

#include "engine/input/actor_controller.h"
#include "engine/math/angle.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/collision/limb_parts.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/choice/anim_queries.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/choice/situation_tests.h"
#include "gameplay/gametype/core/game_type_current.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/court/state_predicates.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/core/actor_ai_record.h"
#include "gameplay/anim/clip/anim_root.h"
#include "league/game_mode/settings/game_settings.h"

float g_anim_interrupt_min_speed = 228.6f;

namespace actor_anim_queries_local {
// The largest finite float, used as a far-off time or bound. Subtracting it from a game time still
// gives a finite number.
constexpr float kInfinity = 3.4028235e38f;
constexpr int32_t kRootTurnLimit = 9102;   // 50 degrees
constexpr int32_t kInterruptTurn = 14564;  // 80 degrees
constexpr float kDefaultTurnSpeed = 304.8f;
constexpr float kStickPush = 0.7f;
constexpr int32_t kHorseKind = 2;
constexpr uint32_t kAiActionRunning = 0x20u;  // the AI flag word: an action state runs

ANIM_ACTOR_QUERY_SERVICES services = {};

// Cutting the difference to 16 signed bits gives the shorter way round: 100 minus 65500 is -65400,
// which becomes 136.
int32_t Diff16(int32_t a, int32_t b) { return static_cast<int16_t>(static_cast<uint16_t>(a - b)); }
int32_t Abs(int32_t v) { return v < 0 ? -v : v; }

// Uses components 0 and 2 alone, so rising or falling adds nothing. An actor without physics
// counts as standing still.
float PlanarSpeed(const GAME_ACTOR* a) {
  if (!a->physics) return 0.0f;
  return std::sqrt(a->physics->velocity[0] * a->physics->velocity[0] +
                   a->physics->velocity[2] * a->physics->velocity[2]);
}

// The category is the top byte of the descriptor id. The -1 for a missing state or descriptor
// equals no category, so a successful comparison also proves that s is not null.
int32_t Category(const ANIM_STATE* s) { return s && s->desc ? static_cast<int32_t>(s->desc->id >> 24) : -1; }

// The last of events a and b at or before t on the clip; 0 for neither.
int32_t LastOfTwo(const ANIM_CLIP* clip, int32_t a, int32_t b, float t) {
  int32_t last = 0;
  // Stops at the first event later than t, which relies on the list running in ascending time.
  for (const ANIM_EVENT* e = Anim_GetEventList(clip); e && e->time <= t; e = Anim_NextEvent(e))
    if (e->id == a || e->id == b) last = e->id;
  return last;
}

int32_t Computer(const ACTOR_CONTROLLER* c) { return c && c->user_slot == -1; }
}  // namespace actor_anim_queries_local
namespace AAQ = actor_anim_queries_local;

void Anim_SetActorQueryServices(const ANIM_ACTOR_QUERY_SERVICES* services) {
  // The table is copied, so the caller's own copy need not outlive the call.
  AAQ::services = services ? *services : ANIM_ACTOR_QUERY_SERVICES{};
}
ANIM_ACTOR_QUERY_SERVICES Anim_GetActorQueryServices() { return AAQ::services; }

void Anim_ResetBlendChannel(ACTOR_BLEND_CHANNEL* channel) {
  if (!channel) return;
  channel->weights[0] = channel->weights[1] = 1.0f;
  channel->bounds[0] = AAQ::kInfinity;
  channel->bounds[1] = -AAQ::kInfinity;
}

void Anim_RestartMotionBlend(ACTOR_PHYSICS* ph) {
  if (!ph) return;
  // An idle channel keeps its bounds; the weights return to 1 either way.
  if (!ph->blend_channel.idle) Anim_ResetBlendChannel(&ph->blend_channel);
  ph->blend_channel.weights[0] = ph->blend_channel.weights[1] = 1.0f;
  ph->blend_start_time = GameTimer_GetRootSeconds();
  ph->blend_mode_words[0] = 1;
  ph->blend_mode_words[1] = 0;
}

void Anim_ClearRootMotionAdjust(GAME_ACTOR* actor) {
  if (actor && actor->anim_state) actor->anim_state->root_adjust_bits &= ~3u;
}

int32_t Anim_ReadHoldMark(ANIM_STATE* s) {
  if (!s) return 0;
  // A mark set at 100.0 still reads as set at 110.0 and is cleared at 110.5. Clearing moves the
  // time far into the future, so the age turns negative and this branch stays shut until the next
  // Anim_MarkHeld.
  if (GameTimer_GetRootSeconds() - s->hold_mark_time > ANIM_HOLD_MARK_LIFE) {
    s->hold_mark_flag = 0;
    s->hold_mark_time = AAQ::kInfinity;
  }
  return s->hold_mark_flag ? 1 : 0;
}

void Anim_ReleaseActorHold(GAME_ACTOR* actor) {
  if (!actor || !actor->body) return;
  // The scale comes back before the radius is refreshed, because the radius cap follows the scale.
  // An actor without a body keeps its current scale here, unlike in Anim_RestoreContactState.
  actor->scale = actor->base_scale;
  Actor_RefreshCollisionRadius(actor);
  if (actor->physics && !actor->physics->blend_channel.idle) Anim_ResetBlendChannel(&actor->physics->blend_channel);
  Actor_UnlinkBody(actor->body);
  actor->body->flags &= ~ANIM_HOLD_BODY_FLAG;
  actor->body->priority = 0;
}

void Anim_RestoreContactState(GAME_ACTOR* actor) {
  if (!actor) return;
  actor->scale = actor->base_scale;
  Actor_RefreshCollisionRadius(actor);
  Anim_ResetRootModifierIfFree(actor->physics);
  if (COLLISION_BODY* b = actor->body) {
    Actor_UnlinkBody(b);
    b->flags &= ~ANIM_HOLD_BODY_FLAG;
    b->priority = 0;
  }
  if (ActorAiRecord* ai = Actor_GetAiRecord(actor)) {
    ai->ai_flags &= ~AAQ::kAiActionRunning;
    ai->action_timer = 0;
  }
}

void Anim_AcknowledgeAttention(GAME_ACTOR* actor) {
  ANIM_STATE* s = actor ? actor->anim_state : nullptr;
  // A second call finds the request bit gone and does nothing, so one request gives one time stamp
  // and one round of refresh calls.
  if (!s || !(s->flag_word1 & ANIM_ATTENTION_REQUESTED)) return;
  s->flag_word1 &= ~(ANIM_ATTENTION_REQUESTED | (1u << 7) | (1u << 8));
  s->flag_word1 |= ANIM_ATTENTION_ACKNOWLEDGED;
  s->attention_time = GameTimer_GetRootSeconds();
  if (actor->kind != ACTOR_KIND_PLAYER) return;
  if (AAQ::services.TeamAI_RefreshFormation) AAQ::services.TeamAI_RefreshFormation(actor);
  if (AAQ::services.Rules_RefreshAssignments) AAQ::services.Rules_RefreshAssignments(actor);
}

namespace actor_anim_queries_local {
int32_t commit_mark = 0;  // raised by an on-court player's attention request
}  // namespace actor_anim_queries_local

int32_t Anim_IsInCategory10Or11(const GAME_ACTOR* actor) {
  // The digits in the method's name are hexadecimal: these are categories 16 and 17.
  const int32_t c = Anim_GetStateCategory(actor);
  return c == 0x10 || c == 0x11 ? 1 : 0;
}

int32_t Anim_IsStateFlags60Clear(const GAME_ACTOR* actor) {
  const ANIM_STATE* s = actor ? actor->anim_state : nullptr;
  return s && !(s->flag_word1 & (ANIM_ATTENTION_REQUESTED | ANIM_ATTENTION_ACKNOWLEDGED)) ? 1 : 0;
}

void Anim_RaiseAttention(GAME_ACTOR* actor) {
  ANIM_STATE* s = actor ? actor->anim_state : nullptr;
  if (!s || (s->flag_word1 & ANIM_ATTENTION_REQUESTED)) return;
  if (!(s->flag_word1 & ANIM_ATTENTION_ACKNOWLEDGED)) s->flag_word1 |= ANIM_ATTENTION_REQUESTED;
  s->flag_word1 &= ~((1u << 22) | (1u << 23));
  // Also raised when the actor had been acknowledged and so got no new request bit. The mark tells
  // that some player asked, not which one, and stays up until Anim_ClearCommitMark.
  if (actor->kind == ACTOR_KIND_PLAYER) actor_anim_queries_local::commit_mark = 1;
}
int32_t Anim_IsCommitMarkRaised() { return actor_anim_queries_local::commit_mark; }
void Anim_ClearCommitMark() { actor_anim_queries_local::commit_mark = 0; }

void Anim_MarkHeld(GAME_ACTOR* actor) {
  ANIM_STATE* s = actor ? actor->anim_state : nullptr;
  if (!s) return;
  // Anim_ReadHoldMark lets the mark below run out but leaves this bit set. Marking again restarts
  // the mark's life.
  s->flag_word2 |= ANIM_STATE_HELD_BIT;
  s->hold_mark_flag = 1;
  s->hold_mark_time = GameTimer_GetRootSeconds();
}

void Anim_ApplyPendingFacing(GAME_ACTOR* actor) {
  ANIM_STATE* s = actor ? actor->anim_state : nullptr;
  if (!s || !(s->state_flags & ANIM_STATE_OWN_FACING)) return;
  // Once this bit is clear, Anim_GetActorFacing stops returning own_facing, so the value is handed
  // on to the player's heading and the facing target.
  s->state_flags &= ~ANIM_STATE_OWN_FACING;
  if (ANIM_PLAYER* p = actor->anim_player) {
    p->heading = s->own_facing & 0xFFFF;
    // The sine and cosine are stored beside the heading and have to change with it, or they would
    // describe the old direction.
    Util_AngleSinCos(s->own_facing, &p->sin_heading, &p->cos_heading);
  }
  s->facing_target = s->own_facing;
}

int32_t Anim_IsInterruptible(const GAME_ACTOR* actor) {
  // Tested before the null check, so during moment type 8 even a null actor gets 1.
  if (AAQ::services.Presentation_GetTeaserMomentType && AAQ::services.Presentation_GetTeaserMomentType() == 8) return 1;
  if (!actor) return 0;
  const ANIM_PLAYER* p = actor->anim_player;
  if (p && p->layer_a && p->layer_a->clip) {
    // Event 5 opens and event 6 closes the clip to interruption. With 5 at 0.2 and 6 at 0.6, time
    // 0.4 gives 1 and time 0.7 gives 0; at 0.1 neither has passed and the flags below decide.
    const int32_t last = AAQ::LastOfTwo(p->layer_a->clip, 5, 6, p->layer_a->time);
    if (last) return last == 5 ? 1 : 0;
  }
  const uint32_t f = p ? p->clip_word : 0u;
  // Under bit 11, bits 7 to 9 allow and bits 4 to 6 forbid; the allowing group wins when both are
  // present. With neither group set the later tests go on.
  if (f & (1u << 11)) {
    if (f & (7u << 7)) return 1;
    if (f & (7u << 4)) return 0;
  }
  if (f & ((1u << 13) | (1u << 14))) return 0;
  const ANIM_STATE* s = actor->anim_state;
  if (s && (s->flag_word1 & (1u << 9)) && !(s->flag_word1 & (1u << 5))) return 0;
  if (AAQ::Category(s) == 3) return 1;
  // For the first 0.05 seconds after leaving category 3 the actor still counts as being in it.
  if (s && s->prev_desc && (s->prev_desc->id >> 24) == 3 && s->time_in_state <= 0.05f) return 1;
  if (AAQ::PlanarSpeed(actor) < g_anim_interrupt_min_speed) return 0;
  // Without physics the speed is 0, so the fallback facing matters only if the writable minimum
  // speed has been lowered to zero or less.
  const int32_t facing = actor->physics ? actor->physics->facing : 0;
  return AAQ::Abs(AAQ::Diff16(facing, Anim_GetRootMotionFacing(actor))) < AAQ::kInterruptTurn ? 1 : 0;
}

int32_t Anim_IsTurningWithRoot(const GAME_ACTOR* actor, float speed_threshold) {
  if (!actor || !actor->anim_state || !actor->physics) return 0;
  // Zero is a real threshold; only a negative value selects the default.
  const float threshold = speed_threshold < 0.0f ? AAQ::kDefaultTurnSpeed : speed_threshold;
  if (!(actor->anim_state->speed_carry_weight > 0.33f) || !(AAQ::PlanarSpeed(actor) > threshold)) return 0;
  // For a facing of 1000 and a root facing of 60000 the wrapped difference is 6536, about 36
  // degrees, which is inside the limit.
  return AAQ::Abs(AAQ::Diff16(actor->physics->facing, Anim_GetRootMotionFacing(actor))) < AAQ::kRootTurnLimit ? 1 : 0;
}

int32_t Anim_GetPartnerDirection(const GAME_ACTOR* actor) {
  if (!actor) return 0;
  const GAME_ACTOR* partner = nullptr;
  const ANIM_STATE* s = actor->anim_state;
  // A valid, marked row takes precedence over the body's link. If the row gives no direction, its
  // actor is measured by angle below.
  if (actor->kind == ACTOR_KIND_PLAYER && AAQ::Category(s) == 0x4B && s->situation_row && s->situation_row->valid &&
      s->situation_row->marked) {
    const ANIM_SITUATION_ROW* row = s->situation_row;
    if (row->direction != 0) {
      if (row->second_flag) return row->direction;
      // Turns the code to the opposite side: 1 and 4 change places, as do 2 and 3.
      if (row->direction >= 1 && row->direction <= 4) return 5 - row->direction;
      return row->direction;
    }
    partner = row->actor;
  } else {
    const GAME_ACTOR* linked = actor->body ? actor->body->linked_actor : nullptr;
    if (linked && linked->kind == ACTOR_KIND_PLAYER) partner = linked;
  }
  if (!partner || !partner->physics || !actor->physics) return 0;
  // The quadrants are split at 45 and 135 degrees. A partner at angle 20000 seen from facing 4000
  // gives 16000, about 88 degrees, so the answer is 2.
  const int32_t d = AAQ::Diff16(Player_GetAngleTo(actor, partner), Anim_GetActorFacing(actor));
  if (AAQ::Abs(d) < 8192) return 1;
  if (AAQ::Abs(d) > 0x5FFF) return 4;
  return d > 0 ? 2 : 3;
}

int32_t Anim_HoldsBallInFreeState(const GAME_ACTOR* actor) {
  if (!Anim_ActorHoldsBall(actor)) return 0;
  // A zero from the service is not final: play type 3 with option 4 still gives 1.
  if (AAQ::services.Ball_IsFreeStateEntrySet &&
      AAQ::services.Ball_IsFreeStateEntrySet(GameType_GetCurrentStateId()))
    return 1;
  return GameMode_GetPlayType() == 3 && GameMode_GetPlayTypeOption() == 4 ? 1 : 0;
}

int32_t Anim_MayUseStick(const GAME_ACTOR* actor) {
  if (!actor || actor->kind != ACTOR_KIND_PLAYER) return 1;
  if (GameType_GetCurrentKind() == AAQ::kHorseKind) return 1;
  // The game situation gives a first answer; a refusal may then be lifted by the exceptions after
  // the switch.
  int32_t answer = 1;
  const int32_t stage = AAQ::services.GameType_GetDrillStage ? AAQ::services.GameType_GetDrillStage() : 0;
  if (stage >= 4 && stage <= 6) {
    answer = 0;
  } else {
    switch (GameType_GetCurrentStateId()) {
      case GAME_STATE_DEAD_BALL: {
        const RULES_STATE* r = Rules_GetState();
        const int32_t flag = AAQ::services.Rules_IsRestartFlagSet ? AAQ::services.Rules_IsRestartFlagSet() : 0;
        const GAME_ACTOR* first =
            AAQ::services.Rules_GetSituationPlayer ? AAQ::services.Rules_GetSituationPlayer(0) : nullptr;
        // Past the restart tests, the recorded player himself is allowed. Others are allowed only
        // while such a player exists and does not hold the ball.
        if ((r && r->restart_kind > 2) || flag) answer = 0;
        else if (actor != first && (!first || Anim_ActorHoldsBall(first))) answer = 0;
        break;
      }
      case GAME_STATE_LIVE:
        answer = 0;
        break;
      case 18:
        // With no timer service the time reads 0, which refuses.
        if ((AAQ::services.GameType_GetStateTimer ? AAQ::services.GameType_GetStateTimer() : 0.0f) <= 2.0f) answer = 0;
        break;
      default:
        break;
    }
  }
  // For an unassisted human a refusal is final; the exceptions below serve the other players.
  if (answer || Actor_IsUnassistedHuman(actor->controller)) return answer;
  if (AAQ::services.Behavior_IsExcused && AAQ::services.Behavior_IsExcused(actor)) return 1;
  if (actor->anim_state && (actor->anim_state->flag_word1 & (1u << 12))) return 1;
  const float changed =
      AAQ::services.Rules_GetPossessionChangeTime ? AAQ::services.Rules_GetPossessionChangeTime() : -AAQ::kInfinity;
  // With a change at 40 and the time now 43, three seconds have passed: too long in live play, but
  // still recent in other states.
  const float recent = GameType_GetCurrentStateId() == GAME_STATE_LIVE ? 2.0f : 5.0f;
  return GameTimer_GetRootSeconds() - changed < recent ? 1 : 0;
}

int32_t Anim_MayEnterAction(const GAME_ACTOR* actor) {
  // The rule binds only a player with the ball; he needs a dead ball or state 14.
  if (!actor || actor->kind != ACTOR_KIND_PLAYER || !Anim_ActorHoldsBall(actor)) return 1;
  const int32_t state = GameType_GetCurrentStateId();
  return state == GAME_STATE_DEAD_BALL || state == 14 ? 1 : 0;
}

int32_t Anim_IsUserPushingStick(GAME_ACTOR* actor) {
  if (!actor || !actor->anim_state || !actor->controller) return 0;
  if (Anim_ReadHoldMark(actor->anim_state)) return 0;
  const ACTOR_CONTROLLER* c = actor->controller;
  const int32_t category = AAQ::Category(actor->anim_state);
  // These categories are settled before the computer test, so a computer-controlled actor can get
  // 1 here. Without the balance service the bits are 0 and the answer is 0.
  if (category == 12 || (category >= 30 && category <= 32)) {
    const uint32_t balance =
        actor->kind == ACTOR_KIND_PLAYER && AAQ::services.MultiAnim_GetBalanceBits ? AAQ::services.MultiAnim_GetBalanceBits(actor) : 0u;
    return (balance & 1u) && c->stick_magnitude > AAQ::kStickPush ? 1 : 0;
  }
  if (category == 21 || AAQ::Computer(c)) return 0;
  if (!AAQ::services.GameMode_GetUserSlotValue6 || AAQ::services.GameMode_GetUserSlotValue6(c->user_slot) == 0) return 0;
  return c->stick_magnitude > AAQ::kStickPush ? 1 : 0;
}

int32_t Anim_IsAiOrAssisted(const GAME_ACTOR* actor) {
  if (!actor || !actor->controller) return 0;
  if (AAQ::Computer(actor->controller) || actor->controller->assist_flags) return 1;
  const ANIM_STATE* s = actor->anim_state;
  // Zero is reserved for an unassisted user, and only with this sub-record bit in category 0x11 or
  // with clip bit 20 below. An unassisted user with neither also gets 1.
  if (AAQ::Category(s) == 0x11 && s->sub_record && (s->sub_record[2] & (1u << 4))) return 0;
  if (actor->anim_player && (actor->anim_player->clip_word & (1u << 20))) return 0;
  return 1;
}

int32_t Anim_CaptureCatchMove(GAME_ACTOR* actor) {
  if (!actor || !actor->controller || AAQ::Category(actor->anim_state) != 0x11) return 0;
  ANIM_STATE* s = actor->anim_state;
  ACTOR_CONTROLLER* c = actor->controller;
  const int32_t allowed = Anim_IsAiOrAssisted(actor);
  if (c->requested_move) {
    if (AAQ::services.Anim_FilterRequest) AAQ::services.Anim_FilterRequest(actor, c->requested_move);
    // The request is read again after the filter, so whatever the filter leaves in the controller
    // is what counts.
    if (allowed && c->requested_move >= 1 && c->requested_move <= 16) {
      s->pending_move = c->requested_move;
      s->pending_move_argument = c->move_arg;
    }
  }
  const int32_t m = c->requested_move;
  // These moves are stored regardless of the allowed test. With no pending catch, move 60 is
  // returned but not stored, while 53 is stored either way.
  const bool keep = s->pending_catch ? (m == 42 || m == 43 || (m >= 53 && m <= 72)) : m == 53;
  if (keep) {
    s->pending_move = m;
    s->pending_move_argument = c->move_arg;
  }
  return m;
}

int32_t Anim_CanStartCatch(GAME_ACTOR* actor) {
  if (!actor || AAQ::Category(actor->anim_state) != 0x11 || actor->anim_state->pending_catch) return 0;
  return Anim_IsCatchReady(actor);
}

int32_t Anim_TestTimedFlag(ANIM_STATE* state) {
  if (!state) return 0;
  if (GameTimer_GetRootSeconds() - state->reaction_time > 10.0f) {
    // An infinite stamp makes the age minus infinity, so this branch waits for a new stamp.
    state->reaction_time = std::numeric_limits<float>::infinity();
    state->reaction_code = 0;
  }
  return state->reaction_code;
}

int32_t Anim_HasNoPendingCatch(const GAME_ACTOR* actor) {
  if (!actor || AAQ::Category(actor->anim_state) != 0x11) return 0;
  return actor->anim_state->pending_catch == 0 ? 1 : 0;
}

int32_t Anim_IsInBallStateOpening(const GAME_ACTOR* actor) {
  if (!actor || actor->kind != ACTOR_KIND_PLAYER || AAQ::Category(actor->anim_state) != 0x27) return 0;
  // The parameter block is read as plain 32-bit words, which holds only for category 0x27; word 24
  // has to stay at that place in its layout.
  const int32_t* words = Anim_StateParams<int32_t>(actor->anim_state);
  return words[24] == 0 ? 1 : 0;
}

const int32_t ANIM_DENY_CLASS_TABLE[5] = {0, 3, 1, 2, 0};

int32_t Anim_GetDenyKind(const GAME_ACTOR* actor) {
  const ANIM_STATE* s = actor ? actor->anim_state : nullptr;
  if (!s || AAQ::Category(s) != 0x4B || !s->situation_row || !s->situation_row->valid) return 0;
  const int32_t d = s->situation_row->direction;
  // Out-of-range codes become 0, which keeps the answer a valid index into the five-entry table.
  return d >= 0 && d <= 4 ? d : 0;
}
