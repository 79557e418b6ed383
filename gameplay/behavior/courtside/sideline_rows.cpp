/*
 * Defines the sideline rows and the launchers that put them on an actor's stack. A launcher with
 * parameters pushes its row through Behavior_PushUnderPinned, fetches the new entry's block and
 * fills in the words for the row's update. The walk-to update and the stay stub are local, while
 * the other updates come from the sideline player code and the restart behaviours. Random timers
 * draw from the shared game generator, so the order of the draws is part of the behaviour.
 */
#include "gameplay/behavior/courtside/sideline_rows.h"

#include "gameplay/behavior/restarts/staging_rows.h"

#include "engine/math/random.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/actors/collision/collision_body.h"
#include "gameplay/behavior/stack/behavior_exits.h"
#include "gameplay/behavior/stack/behavior_rows.h"
#include "gameplay/behavior/restarts/restart_behaviors.h"
#include "gameplay/players/court/player_geometry.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/players/sideline/sideline_behaviours.h"
#include "gameplay/rules/court/rules_court.h"

namespace sideline_rows_local {

// Never asks to be popped, so a row with this update stays until other code removes it.
int32_t Stay(GAME_ACTOR*, void*) { return 0; }

// Each call advances the game generator, so adding, dropping or reordering a draw changes the
// values that later users of the generator get.
float Draw() { return Util_RandomBitsToFloat(static_cast<uint32_t>(Util_GetGameRandomGenerator().Next())); }

void Copy4(float* to, const float* from) {
  for (int32_t k = 0; k < 4; ++k) to[k] = from[k];
}

// Stands in for a null point, so the launchers can always copy four floats; it is the origin with
// a fourth component of 1.
constexpr float kNoPoint[4] = {0.0f, 0.0f, 0.0f, 1.0f};

// Walks onto the point; the entry below then runs in the same frame.
int32_t UpdateWalkTo(GAME_ACTOR* actor, void* params) {
  const auto* p = static_cast<const BEHAVIOR_SIDELINE_WALK_PARAMS*>(params);
  // Without physics the actor can never arrive, so the row pops instead of staying on the stack
  // for good.
  if (!actor || !actor->physics || !p) return BEHAVIOR_POP;
  return Rules_SteerActorTo(actor, p->point, 1.0f, 0.0f) == RULES_STEER_ARRIVED ? BEHAVIOR_POP_AND_RUN : BEHAVIOR_STAY;
}

}  // namespace sideline_rows_local

namespace SRWL = sideline_rows_local;

const BEHAVIOR_DESC Behavior_SidelineWalk = {Behavior_UpdateGoToStandPosition, nullptr, 0, &Behavior_SidelineWalk};
const BEHAVIOR_DESC Behavior_SidelineFace = {&Player_UpdateSidelineFace, nullptr, 0, &Behavior_SidelineFace};
const BEHAVIOR_DESC Behavior_ScorerTableMove = {&Player_UpdateScorerTableMove, nullptr, 0, &Behavior_ScorerTableMove};
// The one row here with an exit function; the others leave that field null.
const BEHAVIOR_DESC Behavior_ReturnToSpot = {&Player_UpdateReturnToSpot, Behavior_ExitUnlockAndFlagAi, 0, &Behavior_ReturnToSpot};
const BEHAVIOR_DESC Behavior_SidelineStand = {&Player_UpdateSidelineStand, nullptr, 0, &Behavior_SidelineStand};
const BEHAVIOR_DESC Behavior_BallWatch = {SRWL::Stay, nullptr, 0, &Behavior_BallWatch};
const BEHAVIOR_DESC Behavior_HoldPosition = {SRWL::Stay, nullptr, 0, &Behavior_HoldPosition};
const BEHAVIOR_DESC Behavior_ReadyStance = {SRWL::Stay, nullptr, 0, &Behavior_ReadyStance};
const BEHAVIOR_DESC Behavior_WalkTo = {SRWL::UpdateWalkTo, nullptr, 0, &Behavior_WalkTo};

PLAYERDATA* Behavior_GetSidelinePlayerWord(GAME_ACTOR* actor) {
  BENCH_ACTOR* b = Actor_AsBench(actor);
  // Only bench actors carry a player, so the launchers store null for other kinds.
  return b ? b->player : nullptr;
}

BEHAVIOR_ENTRY* Behavior_PushGoToStandSpot(GAME_ACTOR* actor, const float point[4], int32_t code, float speed) {
  BEHAVIOR_ENTRY* e = Behavior_PushUnderPinned(actor, &Behavior_SidelineWalk);
  BEHAVIOR_SIDELINE_WALK_PARAMS* p = Behavior_GetParams<BEHAVIOR_SIDELINE_WALK_PARAMS>(e);
  if (!p) return nullptr;
  SRWL::Copy4(p->point, point ? point : SRWL::kNoPoint);
  p->code = code;
  // The angle is taken to the block's own copy, so the point must be copied first; a null point
  // then gives the heading towards kNoPoint. An actor without physics gets heading 0.
  p->heading = actor->physics ? player_geometry_inline::AngleTo(actor->physics->position, p->point) : 0;
  p->speed = speed;
  p->player = Behavior_GetSidelinePlayerWord(actor);
  // Reached only when the push gave a parameter block, so a failed push leaves the body's flags
  // untouched.
  if (actor->body) actor->body->flags |= BEHAVIOR_BODY_AI_BIT0;
  return e;
}

// Reuses the ordinary walk launcher and then sets the once word. The stack is searched only after
// a successful push; otherwise a walk that was already there would be marked by a call that added
// nothing.
BEHAVIOR_ENTRY* Behavior_PushGoToStandSpotHurried(GAME_ACTOR* actor, const float point[4], int32_t code, float speed) {
  BEHAVIOR_ENTRY* e = Behavior_PushGoToStandSpot(actor, point, code, speed);
  // Under a pinned walk the new entry is not the topmost walk.
  if (BEHAVIOR_SIDELINE_WALK_PARAMS* p = Behavior_GetParams<BEHAVIOR_SIDELINE_WALK_PARAMS>(
          e ? Behavior_FindEntry(actor, &Behavior_SidelineWalk) : nullptr))
    p->once = 1;
  return e;
}

BEHAVIOR_ENTRY* Behavior_PushTeamSpotStep(GAME_ACTOR* actor, const float point[4], int32_t code, int32_t stop) {
  BEHAVIOR_ENTRY* e = Behavior_PushUnderPinned(actor, &Behavior_SidelineFace);
  BEHAVIOR_SIDELINE_FACE_PARAMS* p = Behavior_GetParams<BEHAVIOR_SIDELINE_FACE_PARAMS>(e);
  if (!p) return nullptr;
  SRWL::Copy4(p->point, point ? point : SRWL::kNoPoint);
  p->code = code;
  // From 3 s upwards: a draw of 0.5 gives 5 s. The draw comes after the null check, so a failed
  // push uses up no random number.
  p->fidget_timer = 3.0f + 4.0f * SRWL::Draw();
  p->player = Behavior_GetSidelinePlayerWord(actor);
  p->stop = stop;
  return e;
}

BEHAVIOR_ENTRY* Behavior_PushTeamSpotPose(GAME_ACTOR* actor, int32_t code, const float point[4], int32_t move,
                                             float out_approach[4]) {
  BEHAVIOR_ENTRY* e = Behavior_PushUnderPinned(actor, &Behavior_ScorerTableMove);
  BEHAVIOR_SCORER_TABLE_PARAMS* p = Behavior_GetParams<BEHAVIOR_SCORER_TABLE_PARAMS>(e);
  if (!p) return nullptr;
  SRWL::Copy4(p->point, point ? point : SRWL::kNoPoint);
  p->code = code;
  p->heading = -16384;
  p->player = Behavior_GetSidelinePlayerWord(actor);
  p->move = move;
  p->animation = nullptr;
  // The caller gets the point actually stored, which is kNoPoint when it passed null. When the
  // push fails the output is not written, so check the returned entry before using it.
  if (out_approach) SRWL::Copy4(out_approach, p->point);
  return e;
}

BEHAVIOR_ENTRY* Behavior_PushReturnToSpot(GAME_ACTOR* actor, float x) {
  BEHAVIOR_ENTRY* e = Behavior_PushUnderPinned(actor, &Behavior_ReturnToSpot);
  BEHAVIOR_RETURN_TO_SPOT_PARAMS* p = Behavior_GetParams<BEHAVIOR_RETURN_TO_SPOT_PARAMS>(e);
  if (!p) return nullptr;
  // Only x comes from the caller; y and z are those of the actor's stored sideline spot, or 0 when
  // it has no animation state. The fourth component is set to 1 below and not taken from the spot.
  const float* spot = actor->anim_state ? actor->anim_state->sideline_spot : SRWL::kNoPoint;
  p->target[0] = x;
  p->target[1] = spot[1];
  p->target[2] = spot[2];
  p->target[3] = 1.0f;
  p->speed = 0.5f;
  return e;
}

BEHAVIOR_ENTRY* Behavior_PushBenchIdle(GAME_ACTOR* actor) {
  if (!actor) return nullptr;
  // The clear has to come before the push, or it would act on the new stand row as well.
  Behavior_ClearStack(actor);
  BEHAVIOR_ENTRY* e = Behavior_PushUnderPinned(actor, &Behavior_SidelineStand);
  BEHAVIOR_SIDELINE_STAND_PARAMS* p = Behavior_GetParams<BEHAVIOR_SIDELINE_STAND_PARAMS>(e);
  if (!p) return nullptr;
  // Two draws are made in a fixed order, the fidget timer first and the reaction delay second.
  // Draws of 0.25 and 0.5 give a fidget timer of 4 and a reaction delay of 5.5.
  p->fidget_timer = 3.0f + 4.0f * SRWL::Draw();
  p->reaction_start = GameTimer_GetRootSeconds();
  p->reaction_delay = 1.0f + 9.0f * SRWL::Draw();
  // Only a bench actor with a team takes the team's column; any other actor, and a bench actor
  // without a team, gets column 1.
  p->column = actor->kind == ACTOR_KIND_BENCH && actor->team ? actor->team->bench_column : 1;
  return e;
}

BEHAVIOR_ENTRY* Behavior_PushSeatSettle(GAME_ACTOR* actor) {
  BEHAVIOR_ENTRY* e = Behavior_PushUnderPinned(actor, &Behavior_SettleAtStandSpot);
  // The block is written by word index here, with word 0 holding a float.
  Behavior_SetWordFloat(Behavior_EntryParams(e), 0, 6.0f);
  return e;
}

BEHAVIOR_ENTRY* Behavior_PushSeatSettle2(GAME_ACTOR* actor) { return Behavior_PushUnderPinned(actor, &Behavior_TurnAwayFromStandSpot); }

BEHAVIOR_ENTRY* Behavior_PushBallWatch(GAME_ACTOR* actor) { return Behavior_PushUnderPinned(actor, &Behavior_BallWatch); }

BEHAVIOR_ENTRY* Behavior_PushHoldPosition(GAME_ACTOR* actor) {
  // The block starts cleared, words 2, 3 and 5 among them.
  return Behavior_PushUnderPinned(actor, &Behavior_HoldPosition);
}

BEHAVIOR_ENTRY* Behavior_PushReadyStance(GAME_ACTOR* actor, int32_t flag) {
  BEHAVIOR_ENTRY* e = Behavior_PushUnderPinned(actor, &Behavior_ReadyStance);
  // The flag goes into word 0. Unlike the stand-spot launchers, this one returns the entry even if
  // no parameter block was found.
  if (BEHAVIOR_WORD_PARAMS* p = Behavior_GetParams<BEHAVIOR_WORD_PARAMS>(e)) p->words[0] = flag;
  return e;
}

BEHAVIOR_ENTRY* Behavior_PushWalkTo(GAME_ACTOR* actor, const float point[4]) {
  BEHAVIOR_ENTRY* e = Behavior_PushUnderPinned(actor, &Behavior_WalkTo);
  // Only the point is filled in, because UpdateWalkTo reads nothing else from this block; the
  // code, speed and player that Behavior_PushGoToStandSpot stores in the same layout play no part
  // in this row.
  if (BEHAVIOR_SIDELINE_WALK_PARAMS* p = Behavior_GetParams<BEHAVIOR_SIDELINE_WALK_PARAMS>(e))
    SRWL::Copy4(p->point, point ? point : SRWL::kNoPoint);
  return e;
}

int32_t Behavior_IsOffStandSpot(GAME_ACTOR*, void*) { return 0; }
// The same speed for every actor, equal to the one Behavior_PushReturnToSpot stores.
float Behavior_GetGroupWalkSpeed(const GAME_ACTOR*) { return 0.5f; }
void Behavior_StartReaction(GAME_ACTOR*, int32_t) {}
