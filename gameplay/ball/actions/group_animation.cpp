/*
 * Moves actors into locked animation states, singly or as a group, and fills the parameter words
 * that those states carry. A group start first validates every participant, then switches, places
 * and plays them one by one, and finally links them into a ring. The move lock ties it together:
 * it is set after the switch into a state and released by that state's exit handler, so the order
 * of switch and lock matters.
 */
#include "gameplay/ball/actions/group_animation.h"

#include <algorithm>

#include "engine/math/angle.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/collision/limb_parts.h"
#include "gameplay/anim/choice/actor_anim_queries.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/services/small_math.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/anim/state/state_handlers.h"
#include "gameplay/ball/actions/ball_actions.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/multianim/core/multi_anim_candidate.h"
#include "gameplay/multianim/core/multi_anim_switch.h"
#include "gameplay/players/clips/foot_events.h"
#include "gameplay/players/scripts/script_records.h"
#include "gameplay/teamai/core/actor_ai_record.h"
#include "gameplay/teamai/states/group_fitting.h"

namespace group_animation_local {

constexpr int32_t kAppearanceCueKind = 13;
constexpr int32_t kLivePlayState = 10;
constexpr int32_t kStateThree = 3;
constexpr uint32_t kResourceFlagMask = 0x00FFFFFFu;

void Lock(GAME_ACTOR* a, int32_t on) {
  if (!a || !a->anim_state) return;
  if (on) a->anim_state->state_flags |= ANIM_STATE_MOVE_LOCK;
  else a->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
}

void ResetBlend(GAME_ACTOR* a) {
  if (a->physics && !a->physics->blend_channel.idle) Anim_ResetBlendChannel(&a->physics->blend_channel);
}

void DropHeldBall(GAME_ACTOR* a) {
  if (GAME_BALL* ball = Ball_GetActorBall(a)) Ball_ReleaseFromHolder(ball, 8);
}

// Leaving either state releases the lock and, for a group member, the
// body's link into the group's ring.
void ExitScripted(GAME_ACTOR* a) { Lock(a, 0); }
// The null tests let this run for an actor with no body or animation record.
void ExitGroup(GAME_ACTOR* a) {
  Lock(a, 0);
  if (a && a->body) Actor_UnlinkBody(a->body);
}

}  // namespace group_animation_local
namespace GAL = group_animation_local;

const ANIM_STATE_DESC BALL_SCRIPTED_ANIM_STATE = {0x4e000004u, nullptr, nullptr, Anim_DefaultFinish, GAL::ExitScripted};
const ANIM_STATE_DESC BALL_GROUP_ANIM_STATE = {0x01000000u, nullptr, nullptr, Anim_DefaultFinish, GAL::ExitGroup};

BALL_SCRIPTED_ANIM_WORDS* Ball_GetScriptedAnimWords(GAME_ACTOR* actor) {
  ANIM_STATE* s = actor ? actor->anim_state : nullptr;
  // The descriptor is compared first because the parameter block has a different layout in each
  // state; reading it in another state would take foreign data for these words.
  return s && s->desc == &BALL_SCRIPTED_ANIM_STATE ? Anim_StateParams<BALL_SCRIPTED_ANIM_WORDS>(s) : nullptr;
}

BALL_GROUP_MEMBER_WORDS* Ball_GetGroupMemberWords(GAME_ACTOR* actor) {
  ANIM_STATE* s = actor ? actor->anim_state : nullptr;
  return s && s->desc == &BALL_GROUP_ANIM_STATE ? Anim_StateParams<BALL_GROUP_MEMBER_WORDS>(s) : nullptr;
}

void Ball_PlayScriptedAnimation(GAME_ACTOR* actor, const ANIM_CLIP* animation, int32_t mirror, int32_t value) {
  if (!actor || !actor->anim_state) return;
  Anim_SwitchState(actor, &BALL_SCRIPTED_ANIM_STATE, 0);
  // Locked after the switch, not before: when the actor was already in a scripted or group state,
  // leaving that state clears this same bit.
  GAL::Lock(actor, 1);
  Player_StopNamedScript(actor);
  GAL::ResetBlend(actor);
  if (ActorAiRecord* ai = Actor_GetAiRecord(actor)) {
    ai->ai_flags |= BALL_AI_SCRIPTED;
    ai->action_timer = BALL_SCRIPTED_ACTION_TIMER;
  }
  BALL_SCRIPTED_ANIM_WORDS* w = Ball_GetScriptedAnimWords(actor);
  // Null when the actor did not end up in the scripted state, in which case the words are not
  // written.
  if (w) {
    w->mirror = mirror;
    w->value = value;
  }
  // A mirrored animation is its own clip (the clip's mirrored flag): the
  // caller hands the one it wants played.
  if (animation) Anim_PlayOnActorSimple(actor, animation, 0.0f, BALL_SCRIPTED_BLEND, 1.0f, 0, 0, 0, nullptr);
  if (Ball_GetActorBall(actor) && Player_GetFirstSideEvent(animation) == 0) GAL::DropHeldBall(actor);
}

float Ball_GetGroupContactDelay(const ANIM_CLIP* contact_animation, float start_time) {
  const ANIM_EVENT* e = contact_animation ? Anim_FindEvent(contact_animation, BALL_GROUP_CONTACT_EVENT) : nullptr;
  if (!e) return BALL_GROUP_NO_CONTACT_DELAY;
  // An event at 1.2 with a start at 0.5 gives 0.7. An event at 0.55 gives 0.05, which is raised to
  // 0.1, as is an event that lies before the start.
  return std::max(e->time - start_time, BALL_GROUP_MIN_CONTACT_DELAY);
}

int32_t Ball_StartGroupAnimation(const MULTI_ANIM_MATCH* group, const ANIM_STATE_DESC* state) {
  if (!group) return 0;
  const MULTI_ANIM_PARTICIPANT_LIST& list = group->list;
  const ANIM_MULTI_CLIP* resource = list.resource;
  // The count is held to the size of the parts array, which the loops below index.
  const int32_t n = std::clamp(list.count, 0, MULTI_ANIM_PARTICIPANTS);
  if (!resource || n < 1) return 0;
  MULTI_ANIM_PART parts[MULTI_ANIM_PARTICIPANTS] = {};
  // The whole group is checked before an actor is touched, so a failure cannot leave some members
  // locked in the state and others outside it.
  for (int32_t i = 0; i < n; ++i)
    if (!list.actors[i] || !list.actors[i]->anim_state || !MultiAnim_GetPart(resource, i, &parts[i]) ||
        !parts[i].animation)
      return 0;
  const ANIM_STATE_DESC* desc = state ? state : &BALL_GROUP_ANIM_STATE;
  // The flags are the low 24 bits of the word; the top byte is masked off.
  const uint32_t flags = resource->first_word & GAL::kResourceFlagMask;
  const int32_t common = (flags & BALL_GROUP_COMMON_FACING) != 0;
  const float start_time = std::max(list.start_time, 0.0f);
  // Keeps the index inside the filled parts: with three members, a lead of -1 becomes 0 and a lead
  // of 5 becomes 2.
  const int32_t lead = std::clamp(group->lead, 0, n - 1);
  const float now = GameTimer_GetRootSeconds();
  const float contact_delay = Ball_GetGroupContactDelay(parts[lead].animation, start_time);
  KZVECTOR4 travel_sum = {0.0f, 0.0f, 0.0f, 0.0f};

  for (int32_t i = 0; i < n; ++i) {
    GAME_ACTOR* a = list.actors[i];
    // The switch refuses a locked actor, so the lock is opened first. It is set again after the
    // switch, once the exit handler of the old state can no longer clear it.
    GAL::Lock(a, 0);
    MultiAnim_SwitchAnimState(a, desc, nullptr);
    GAL::DropHeldBall(a);
    GAL::Lock(a, 1);
    float start[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    // The actor's own place is the starting value that TeamAI_GetGroupStartPlace is handed.
    int32_t facing = a->physics ? a->physics->facing : 0;
    if (a->physics) std::copy(a->physics->position, a->physics->position + 4, start);
    TeamAI_GetGroupStartPlace(group, i, start, &facing);
    // Read without a descriptor check because the caller may pass its own state. Such a state
    // needs a parameter block that can hold BALL_GROUP_MEMBER_WORDS.
    if (BALL_GROUP_MEMBER_WORDS* w = Anim_StateParams<BALL_GROUP_MEMBER_WORDS>(a->anim_state)) {
      w->resource = resource;
      w->animation = parts[i].animation;
      w->value = 0;  // a fit carries no group value
      std::copy(start, start + 4, w->start_point);
      w->start_facing = facing;
      w->blend = list.blend_time;
      w->run = (flags & BALL_GROUP_NO_RUN) ? 0 : 1;
      w->role = i;
      const float* p = a->physics ? a->physics->position : start;
      w->offset[0] = start[0] - p[0];
      w->offset[1] = start[2] - p[2];
      w->zero = 0;
      w->start_time = now;
      w->contact_time = now + contact_delay;
      // With three members the ring runs 0, 1, 2, 0; a single member points to himself.
      w->next = list.actors[(i + 1) % n];
      w->table = resource;
      w->common_facing = facing;
    }
    // Each member's root travel over the whole clip is flattened to the floor and turned by his
    // facing, then summed. The vectors keep their length, so a member who travels farther pulls
    // the shared heading more.
    if (common) {
      float root[4];
      Anim_PredictRootTransform(parts[i].animation, root, 1.0f, 0.0f, parts[i].animation->duration);
      KZVECTOR4 travel = {root[0], 0.0f, root[2], 0.0f};
      Util_RotateVecByAngle16(&travel, &travel, facing);
      travel_sum.x += travel.x;
      travel_sum.z += travel.z;
    }
    // The cast wraps the turn to the short way round: facing 100 against an actor at 65436 gives
    // -65336, which becomes +200.
    const int32_t turn = static_cast<int16_t>(static_cast<uint16_t>(facing - Anim_GetActorFacing(a)));
    TeamAI_PlayGroupMember(a, parts[i].animation, start_time, BALL_GROUP_BLEND, list.rate, turn);
  }
  if (common) {
    // Travels of (3, 0) and (0, 3) sum to (3, 3), a heading of 45 degrees or 8192. This has to
    // wait until the loop has added every member.
    const int32_t heading = static_cast<int32_t>(Util_Atan2Angle16(travel_sum.x, travel_sum.z)) & 0xFFFF;
    for (int32_t i = 0; i < n; ++i)
      if (BALL_GROUP_MEMBER_WORDS* w = Ball_GetGroupMemberWords(list.actors[i])) w->common_facing = heading;
  }
  // Linked after all the switches, since leaving an earlier group state unlinks the actor's body.
  Actor_LinkActors(list.actors, n);
  const int32_t game_state = GameType_GetCurrentStateId();
  if (game_state != GAL::kLivePlayState && game_state != GAL::kStateThree)
    for (int32_t j = 0; j < n; ++j) Anim_PostActorCueOfKind(list.actors[j], GAL::kAppearanceCueKind);
  return 1;
}
