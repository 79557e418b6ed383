/*
 * Carries out a scripted action record on an actor: it enters one of two scripted states, sets the
 * move lock, places him, then applies the cue, ball, target or prop the record asks for. The order
 * matters, because the state's words go into the state just entered and the animation target is
 * measured from the actor's placed position and running clip. Calls into other modules go through
 * one shared table of optional entries, each tested before use, so an empty entry skips its own
 * step and the rest go on.
 */
#include "gameplay/ball/actions/scripted_action.h"

#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/anim_step.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/ball_game_order.h"
#include "gameplay/ball/core/ball_gives.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/teamai/core/actor_ai_record.h"

namespace scripted_action_local {
constexpr int32_t kTargetEvent = 21;
constexpr float kTargetLead = 0.75f;
constexpr float kPlayBlend = 0.35f;
constexpr int32_t kActionEventA = 100, kActionEventB = 99;
constexpr int32_t kCueCodeIndex = 1;
constexpr uint32_t kAiQueuedBits = 0x6u;  // bits 1 and 2
constexpr uint32_t kAiBusyBit = 0x1u;
BALL_SCRIPTED_ACTION_SEAMS seams = {};

// The first ball of the list for a player of the offence, else the second.
GAME_BALL* SideBall(const GAME_ACTOR* actor) {
  GAME_BALL* first = Ball_GetFirstBall();
  const RULES_STATE* r = Rules_GetState();
  // Without a rules state or a team the actor counts as off the offence; an empty list gives null.
  if (r && actor->team && actor->team == r->offence) return first;
  return first ? first->next : nullptr;
}

void SwitchIntoState(GAME_ACTOR* actor, const BALL_SCRIPTED_ACTION* rec) {
  // Index 0 or 11 takes the action state; -1 or 12 takes the record state.
  if (rec->action.index >= 0 && rec->action.index < BALL_SCRIPTED_ACTION_INDICES) {
    if (!seams.action_state) return;
    Anim_SwitchState(actor, seams.action_state);
    if (ActorAiRecord* ai = Actor_GetAiRecord(actor)) ai->ai_flags &= ~kAiBusyBit;
    // Fetched after the switch so the words belong to the state just entered, and zeroed whole so
    // no earlier animation target stays behind.
    BALL_SCRIPTED_ACTION_WORDS* w = Ball_GetScriptedActionWords(actor);
    *w = BALL_SCRIPTED_ACTION_WORDS{};
    w->action = rec->action;
    return;
  }
  if (!seams.record_state) return;
  Anim_SwitchState(actor, seams.record_state);
  if (seams.MultiAnim_CopyActionRecord) seams.MultiAnim_CopyActionRecord(actor, rec);
}

// The group flag wins over position_from_animation; with neither, the clip simply plays from where
// the actor stands.
void Place(GAME_ACTOR* actor, const BALL_SCRIPTED_ACTION* rec) {
  if (rec->flags & BALL_SCRIPTED_GROUP_PLACEMENT) {
    if (seams.MultiAnim_PlaceInGroup) seams.MultiAnim_PlaceInGroup(actor, rec);
    return;
  }
  if (!rec->position_from_animation) {
    Anim_PlayOnActorSimple(actor, rec->animation, rec->start_time, kPlayBlend, 1.0f, 0, 1, 1, nullptr);
    return;
  }
  // The clip starts before the alignment, which is asked for the pose at its start time; if that
  // fails, he keeps playing on the spot.
  Anim_StartAnimationAt(actor, rec->animation, rec->start_time, 1.0f);
  float aligned[4] = {};
  int32_t heading = 0;
  if (!seams.MultiAnim_AlignToAnimation || !seams.MultiAnim_AlignToAnimation(actor, rec, aligned, &heading)) return;
  const float* p = actor->physics->position;
  actor->physics->placed_flag = 1;
  // The move is a planar difference, so his height is kept: from x 100 to an aligned x 250 he
  // moves by 150.
  Actor_MoveBy(actor, aligned[0] - p[0], aligned[2] - p[2]);
  Anim_ResetMoveSpring(actor);
  Anim_SetFootLockMode(actor, 0);
  Anim_TurnActorTo(actor, heading);
}
}  // namespace scripted_action_local

namespace SAL = scripted_action_local;

void Ball_SetScriptedActionSeams(const BALL_SCRIPTED_ACTION_SEAMS* seams) {
  // The table is copied, so the caller's struct need not outlive the call, but the two state
  // descriptions it points to must.
  SAL::seams = seams ? *seams : BALL_SCRIPTED_ACTION_SEAMS{};
}
const BALL_SCRIPTED_ACTION_SEAMS& Ball_GetScriptedActionSeams() { return SAL::seams; }

BALL_SCRIPTED_ACTION_WORDS* Ball_GetScriptedActionWords(GAME_ACTOR* actor) {
  return actor ? Anim_StateParams<BALL_SCRIPTED_ACTION_WORDS>(actor->anim_state) : nullptr;
}

void Ball_SetAnimationTarget(GAME_ACTOR* actor, const ANIM_CLIP* animation) {
  if (!actor || !actor->physics || !actor->anim_state || !animation) return;
  const ANIM_EVENT* e = Anim_FindEvent(animation, SAL::kTargetEvent);
  if (!e) return;
  // From where the actor plays it now, else from its start.
  const ANIM_LAYER* layer = actor->anim_player ? actor->anim_player->layer_a : nullptr;
  const float from = layer && layer->clip == animation ? layer->time : 0.0f;
  BALL_ANIMATION_TARGET t{};
  Anim_ApplyRootMotion(animation, actor->physics->position, from, e->time, Anim_GetActorFacing(actor), actor->scale,
                       t.point, nullptr, 1);
  t.point[3] = 1.0f;
  t.ball = SAL::SideBall(actor);
  // With the event at 1.5 s, the clip at 0.5 s and the clock at 100 s, the event falls at 101 s
  // and the lead time at 100.25 s.
  t.event_time = GameTimer_GetRootSeconds() + (e->time - from);
  t.lead_time = t.event_time - SAL::kTargetLead;
  t.word = 0;
  Ball_GetScriptedActionWords(actor)->animation_target = t;
}

int32_t Ball_StartScriptedActorAction(GAME_ACTOR* actor, const BALL_SCRIPTED_ACTION* rec) {
  if (!actor || !rec || !actor->anim_state || !actor->physics) return 1;
  // Only the queued action runs here; the rest of the record is ignored and the actor's state is
  // not switched by this function.
  if (rec->act_now) {
    if (SAL::seams.TeamAI_StartQueuedAction) SAL::seams.TeamAI_StartQueuedAction(actor);
    return 1;
  }
  if (ActorAiRecord* ai = Actor_GetAiRecord(actor)) ai->ai_flags &= ~SAL::kAiQueuedBits;
  SAL::SwitchIntoState(actor, rec);
  actor->anim_state->state_flags |= ANIM_STATE_MOVE_LOCK;
  SAL::Place(actor, rec);
  if (rec->action.cue_word) {
    const BALL_SCRIPTED_ACTION_SEAMS& s = SAL::seams;
    const int32_t code = s.GameType_GetAppearanceCueCode ? s.GameType_GetAppearanceCueCode(SAL::kCueCodeIndex) : 0;
    if (s.CourtEval_PlayAppearanceCue) s.CourtEval_PlayAppearanceCue(code, actor, rec->action.cue_word);
    if (actor->kind == ACTOR_KIND_PLAYER && SAL::seams.Presentation_OnScriptedAppearance)
      SAL::seams.Presentation_OnScriptedAppearance(actor);
  }
  if (SAL::seams.Anim_ApplyActionEvents)
    SAL::seams.Anim_ApplyActionEvents(actor, rec->animation, SAL::kActionEventA, SAL::kActionEventB);
  // Taking the ball excludes the set-play target, even when both flags are set. A held ball is
  // released first, also when this actor holds it.
  if (rec->flags & BALL_SCRIPTED_TAKE_BALL) {
    if (GAME_BALL* ball = SAL::SideBall(actor)) {
      if (ball->holder) Ball_ReleaseFromHolder(ball, 8);
      Ball_GiveToActorByKind(ball, actor);
    }
  } else if (rec->flags & BALL_SCRIPTED_SET_PLAY_STEP) {
    Ball_SetAnimationTarget(actor, rec->animation);
  }
  if (rec->flags & BALL_SCRIPTED_PLACE_PROP) {
    if (SAL::seams.Ball_PlaceProp) SAL::seams.Ball_PlaceProp(&rec->prop);
    if (SAL::seams.Player_RunPropEvents) SAL::seams.Player_RunPropEvents(actor, rec->animation, rec->start_time);
  }
  return 1;
}
