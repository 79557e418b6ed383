#include "gameplay/anim/state/move_entry.h"

#include <cmath>

#include "engine/input/actor_controller.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/ball/dribble_entries.h"
#include "gameplay/anim/choice/actor_anim_queries.h"
#include "gameplay/anim/choice/anim_choice.h"
#include "gameplay/anim/choice/anim_predicates.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/pairs/group_placement.h"
#include "gameplay/anim/choice/anim_queries.h"
#include "gameplay/anim/choice/locomotion_rows.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/transitional_states.h"
#include "gameplay/contests/three_point_flow.h"
#include "gameplay/gametype/core/game_type_current.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/anim/state/state_routines.h"
#include "gameplay/multianim/locomotion/action_block.h"
#include "gameplay/multianim/locomotion/locomotion_state.h"
#include "gameplay/multianim/core/multianim_seams.h"
#include "gameplay/players/events/post_up.h"
#include "gameplay/players/order/model_scale.h"
#include "gameplay/teamai/core/actor_ai_record.h"
#include "gameplay/teamai/states/dribble_state.h"

namespace move_entry_local {
// Mode 2: the players' locomotion table and its two siblings.
int32_t InPlayerLocomotionTable(const GAME_ACTOR* actor) {
  return actor && actor->anim_state ? Anim_IsLocomotionTable(actor->anim_state->choice_table) : 0;
}
int32_t Always(const GAME_ACTOR*) { return 1; }
// Mode 4: outside the two table-side tables the table placement selects.
int32_t OutsideSeatTables(const GAME_ACTOR* actor) {
  return actor && actor->anim_state && Anim_IsTableSideTable(actor->anim_state->choice_table) ? 0 : 1;
}

// A ball holder in play whose requested move is one of the dribble moves
// the dribble rows answer (73..81) goes on to the dribble state for it: its
// rows take the move, whose clip hands him back here once played. A move
// no row takes is dropped, and free movement goes on.
constexpr int32_t kFirstDribbleMove = 73, kLastRowMove = 81;
bool StartsDribbleMove(GAME_ACTOR* actor) {
  ACTOR_CONTROLLER* c = actor->controller;
  if (actor->kind != ACTOR_KIND_PLAYER || !c || c->requested_move < kFirstDribbleMove ||
      c->requested_move > kLastRowMove || !GameType_IsInPlayState() || !MultiAnim_LeavesWithTheBall(actor))
    return false;
  ANIM_STATE* s = actor->anim_state;
  Anim_SwitchState(actor, &DRIBBLE_STATE, 1);
  Anim_UpdateDribbleMoveState(actor);
  const DRIBBLE_SCRATCH* d = s->desc == &DRIBBLE_STATE ? TeamAI_DribbleScratch(s) : nullptr;
  if (d && d->entry && !d->entry->blend_table) return true;
  if (c->requested_move >= kFirstDribbleMove && c->requested_move <= kLastRowMove) {
    c->requested_move = 0;
    if (c->on_move_changed) c->on_move_changed(c, 0);
  }
  if (s->desc == &DRIBBLE_STATE) Anim_SwitchState(actor, &ANIM_STATE_MOVE, 1);
  return true;
}

// A holder in play who holds the ball standing and asks for the post-up
// (53) starts it from here, as a dribbler's state does from its update;
// a post that does not start drops the request as before.
bool StartsPostUp(GAME_ACTOR* actor) {
  ACTOR_CONTROLLER* c = actor->controller;
  if (actor->kind != ACTOR_KIND_PLAYER || !c || c->requested_move != PLAYER_POST_UP_MOVE || !GameType_IsInPlayState())
    return false;
  return Player_TryStartPostUp(0, actor) == 1;
}
}  // namespace move_entry_local

void Anim_ChooseLocomotionTable(GAME_ACTOR* actor) {
  ANIM_STATE* s = actor ? actor->anim_state : nullptr;
  if (!s || actor->kind != ACTOR_KIND_PLAYER) return;
  if (s->choice_table != &Anim_KindChoiceTableA && s->choice_table != &Anim_DribbleChoiceTable) return;
  // A holder who has picked up his dribble moves no further with a bounce;
  // one who stands without having dribbled holds the ball. A shooter of the
  // three-point contest carries his racked ball to the spot.
  constexpr uint32_t kDribbling = 1u << 5, kDribbleEnded = 1u << 6;
  float speed = 0.0f;
  int32_t angle = 0;
  Anim_GetLocomotionInput(&speed, &angle, actor);
  const bool dribbles = GameType_GetCurrentStateId() == GAME_STATE_LIVE && !GameType_IsThreePointContest() &&
                        MultiAnim_LeavesWithTheBall(actor) &&
                        !(s->flag_word1 & kDribbleEnded) &&
                        ((s->flag_word1 & kDribbling) || speed > ANIM_DRIBBLE_TABLE_MOVING_SPEED);
  Anim_SelectBySpeedAndAngle(actor, dribbles ? &Anim_DribbleChoiceTable : &Anim_KindChoiceTableA);
  if (!dribbles || (s->flag_word1 & kDribbling)) return;
  const ANIM_CLIP* clip = s->choice_entry ? Anim_GetChoiceClip(s->choice_entry) : nullptr;
  if (clip && (clip->word_c & DRIBBLE_CLIP_STARTS_DRIBBLE)) Anim_StartDribble(actor);
}

const ANIM_MOVE_MODE_PREDICATE ANIM_MOVE_MODE_PREDICATES[ANIM_MOVE_MODES] = {
    nullptr,                                   // 0
    nullptr,                                   // 1: handled before the table
    move_entry_local::InPlayerLocomotionTable,  // 2
    move_entry_local::Always,                  // 3
    move_entry_local::OutsideSeatTables,       // 4
    nullptr,                                   // 5
    move_entry_local::Always,                  // 6
    nullptr,                                   // 7
};


void Anim_EnterMoveState(GAME_ACTOR* actor) {
  ANIM_STATE* s = actor ? actor->anim_state : nullptr;
  if (!s) return;
  if (actor->kind == ACTOR_KIND_PLAYER && std::fabs(actor->scale - actor->base_scale) > ANIM_SCALE_TOLERANCE)
    Player_RestoreModelScale(actor);
  Actor_RefreshCollisionRadius(actor);
  s->launch_stamps[0] = s->launch_stamps[1] = 0.0f;
  s->move_index = 0;
  if (s->move_mode == 1) {
    const ANIM_STATE_DESC* prev = s->prev_desc;
    const float prev_time = s->prev_time_in_state;
    const ANIM_STATE_DESC* target = Anim_MayEnterAction(actor) ? &ANIM_STATE_ACTION
                                    : GameType_IsInPlayState() ? &DRIBBLE_STATE
                                                               : &ANIM_STATE_MOVE_FACING;
    Anim_SwitchState(actor, target, 1);
    s->prev_desc = prev;
    s->prev_time_in_state = prev_time;
    return;
  }
  if (move_entry_local::StartsPostUp(actor) || move_entry_local::StartsDribbleMove(actor)) return;
  Anim_ChooseLocomotionTable(actor);
  if (s->pre_update_hook) s->pre_update_hook(actor);
  Anim_PlaySelectedChoice(actor);
  // A switching choice has already taken the actor on: the dispatcher does
  // not override it.
  if (s->desc != &ANIM_STATE_MOVE) return;
  const ANIM_STATE_DESC* follow = s->choice_entry ? s->choice_entry->state_desc : nullptr;
  if ((s->state_flags & ANIM_STATE_MOVE_LOCK) && follow && follow != s->desc) return;
  const ANIM_MOVE_MODE_PREDICATE p =
      s->move_mode >= 0 && s->move_mode < ANIM_MOVE_MODES ? ANIM_MOVE_MODE_PREDICATES[s->move_mode] : nullptr;
  // Free movement (move 0, none pending) of a player is the locomotion
  // state's once its kinds can start: its enter clears the requested move,
  // so a move still pending waits in ANIM_STATE_LOCOMOTION, whose finish
  // leads there too; so does a ball holder the state would send straight
  // back.
  const int32_t free_move = actor->kind == ACTOR_KIND_PLAYER && s->move_index == 0 &&
                                    (!actor->controller || actor->controller->requested_move == 0) &&
                                    !MultiAnim_LeavesWithTheBall(actor) && MultiAnim_CanStartLocomotionKinds()
                                ? 1
                                : 0;
  Anim_SwitchState(actor, (p && p(actor)) || free_move ? &ANIM_STATE_ACTION : &ANIM_STATE_LOCOMOTION, 1);
}

void Anim_FinishLocomotionState(GAME_ACTOR* actor, const ANIM_CLIP*) {
  ANIM_STATE* s = actor ? actor->anim_state : nullptr;
  if (!s) return;
  s->move_index = 0;
  s->state_flags &= ~ANIM_STATE_MOVE_LOCK;
  // An on-court player whose requested move has played out goes on in the
  // locomotion state; everyone else cycles through the dispatcher.
  if (actor->kind == ACTOR_KIND_PLAYER && actor->controller && actor->controller->requested_move == 0 &&
      !MultiAnim_LeavesWithTheBall(actor) && MultiAnim_CanStartLocomotionKinds()) {
    Anim_SwitchState(actor, &ANIM_STATE_ACTION, 0);
    return;
  }
  Anim_SwitchState(actor, &ANIM_STATE_MOVE, 0);
  if (s->desc == &ANIM_STATE_ACTION) Anim_ResetStateScratch(actor);
  else Anim_StartMoveAnimation(actor);
}

void Anim_ResetStateScratch(GAME_ACTOR* actor) {
  if (!actor) return;
  MultiAnim_EndActionStep(actor, 0);
  Anim_ClearRootMotionAdjust(actor);
  if (ActorAiRecord* ai = Actor_GetAiRecord(actor)) ai->reach_time = 0.0f;
  ANIM_STATE* s = actor->anim_state;
  if (s) {
    for (int32_t& w : s->history_block) w = 0;
    s->history_time = 0.0f;
    s->history_move = 0;
  }
  if (actor->controller) actor->controller->stick_magnitude = 0.0f;
  if (!s) return;
  s->state_flags &= ~ANIM_STATE_OWN_FACING;
  Anim_SetSpeedKeepAngle(s, 0.0f);
  MultiAnim_ResetActionBlock(s, 0x401u);
  s->flag_word1 &= ~ANIM_FLAG_WORD1_ACTION_MARK;
}

void Anim_SetMoveMode(ANIM_STATE* state, int32_t mode) {
  if (state) state->move_mode = mode;
}

void Anim_StartMoveAnimation(GAME_ACTOR* actor) { Anim_PlaySelectedChoice(actor); }
