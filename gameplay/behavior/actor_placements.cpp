/*
 * Puts actors on their spots for face-offs, throw-ins, rows and the sideline, and hands over the
 * ball or starts stoppage behaviours around them. The placements computed here go through
 * Actor_PlaceAt, which a shared switch can turn off; behaviours pushed next to a placement are
 * pushed even when it is refused. A second shared flag records that the arena scene has started,
 * and Actor_ResetPlacements restores both.
 */
#include "gameplay/behavior/actor_placements.h"

#include "engine/input/actor_controller.h"
#include "gameplay/actors/game_actor.h"
#include "gameplay/actors/restart_placement.h"
#include "gameplay/anim/choice/anim_placement.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/anim/state/move_entry.h"
#include "gameplay/anim/state/state_routines.h"
#include "gameplay/ball/ball_actor_anim.h"
#include "gameplay/ball/game_ball.h"
#include "gameplay/behavior/behavior_stack.h"
#include "gameplay/behavior/module_services.h"
#include "gameplay/behavior/restart_support.h"
#include "gameplay/behavior/staging_rows.h"
#include "gameplay/behavior/throw_in_rows.h"
#include "gameplay/courteval/restart_seams.h"
#include "gameplay/gametype/game_type_rules.h"
#include "gameplay/players/court/stand_positions.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/rules_catch.h"
#include "gameplay/rules/rules_state.h"
#include "league/game_mode/settings/game_settings.h"

namespace actor_placements_local {

namespace RS = restart_support;

int32_t placement_allowed = 1;
int32_t arena_scene_done = 0;
constexpr int32_t kStoppageState = 16;
constexpr int32_t kSceneSyncPoint = 16;

constexpr float kFaceOffNear = 426.72f;
constexpr float kFaceOffFar = 609.6f;
constexpr float kFaceOffNearType6 = 487.68f;
constexpr float kFaceOffFarType6 = 731.52f;
constexpr float kPoseNear = 30.48f;
constexpr float kPoseFar = 121.92f;
constexpr float kRowHalfWidth = 243.84f;
constexpr float kRowZ = 853.44f;
constexpr float kRowDepth = 579.12f;
constexpr float kSidelineX = 944.88f;
constexpr float kBaselineZ = 1432.56f;
constexpr float kSidelineStep = 152.4f;
constexpr int32_t kPlayType6 = 6;
constexpr int32_t kSidelineState = 15;

// A random spot on the court: x, then z.
void RandomCourtSpot(float out[4]) {
  // Maps a draw from 0..1 to -762..762, so 0.75 gives 381. x is drawn before z; swapping the two
  // would change the spots a given random sequence yields.
  const float x = (RS::Random() * 2.0f - 1.0f) * 762.0f;
  const float z = (RS::Random() * 2.0f - 1.0f) * kBaselineZ;
  RS::Point(out, x, z);
}

}  // namespace actor_placements_local

namespace ACPL = actor_placements_local;

void Actor_SetPlacementAllowed(int32_t allowed) { ACPL::placement_allowed = allowed ? 1 : 0; }
void Actor_ResetPlacements() {
  ACPL::placement_allowed = 1;
  ACPL::arena_scene_done = 0;
}
int32_t Actor_IsPlacementAllowed() { return ACPL::placement_allowed; }

// Uses only x and z of the point. With restart 0 the actor keeps his current animation. The
// scratch reset follows the default animation because it acts only on an actor in locomotion, and
// so must see the state he ends up in. An actor without an animation state cannot be refused by
// the bit.
int32_t Actor_PlaceAt(GAME_ACTOR* actor, const float point[4], int32_t heading, int32_t restart) {
  if (!actor || !point || !ACPL::placement_allowed) return 0;
  if (actor->anim_state && (actor->anim_state->flag_word1 & ACTOR_PLACE_REFUSED_BIT)) return 0;
  ACPL::RS::SetStick(actor, 0.0f);
  Behavior_SaveControl(actor);
  Actor_PlaceOnSpot(actor, point[0], point[2], heading);
  if (restart) Ball_RestoreActorDefaultAnim(actor);
  Actor_ResetStateScratch(actor);
  Anim_RestartBlend(actor);
  return 1;
}

// An actor who already has the throw-in entry is left alone, so repeated calls do not stack it
// twice. A result of 1 says the entry was pushed; the placement's own answer is not passed on.
int32_t Actor_PushThrowInPlace(GAME_ACTOR* actor, const float point[4], int32_t heading) {
  if (!actor || !point || Behavior_FindEntry(actor, &BEHAVIOR_THROW_IN_PLACE)) return 0;
  // Clears the refusal bit in the first flag word, which Actor_PlaceAt would otherwise stop at.
  if (actor->anim_state) actor->anim_state->flag_word1 = actor->anim_state->flag_word2 = 0;
  Behavior_PushThrowInPlaceAt(actor, point, heading);
  Actor_PlaceAt(actor, point, heading, 1);
  return 1;
}

// The given actor, or the offence's first player without one, meets the first player of the
// opposing team. Both spots lie on the centre line x = 0 on the same side of z = 0: with a
// direction of -1 they are at z -426.72 and -609.6, or -487.68 and -731.52 for play type 6.
void Actor_PlaceFaceOffPair(GAME_ACTOR* actor) {
  TEAM_GAME_RECORD* offence = Rules_GetState()->offence;
  GAME_ACTOR* a = actor ? actor : (offence ? offence->first_player : nullptr);
  if (!a || !a->team || !a->team->opponent) return;
  GAME_ACTOR* b = a->team->opponent->first_player;
  const bool type6 = GameMode_GetPlayType() == ACPL::kPlayType6;
  const float d = static_cast<float>(ACPL::RS::Direction(a->team));
  float pa[4], pb[4];
  ACPL::RS::Point(pa, 0.0f, d * (type6 ? ACPL::kFaceOffNearType6 : ACPL::kFaceOffNear));
  ACPL::RS::Point(pb, 0.0f, d * (type6 ? ACPL::kFaceOffFarType6 : ACPL::kFaceOffFar));
  Actor_PlaceAt(a, pa, 0x8000, 1);
  Behavior_PushWalkIntoPose(a, pa, 0x8000, ACPL::kPoseNear, ACPL::kPoseFar);
  if (b) {
    Actor_PlaceAt(b, pb, 0, 1);
    Behavior_PushWalkIntoPose(b, pb, 0, 0.0f, 0.0f);
  }
  // Everyone else is scattered at random. The pair has to be skipped, or this loop would move them
  // off the spots just given.
  for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p)) {
    if (p == a || p == b) continue;
    float spot[4];
    ACPL::RandomCourtSpot(spot);
    Actor_PlaceAt(p, spot, ACPL::RS::Facing(p), 1);
  }
}

void Actor_PlaceTeamsInRows() {
  // No game mode keeps a spot list yet, so every player takes a row spot.
  for (int32_t side = 0; side < 2; ++side) {
    TEAM_GAME_RECORD* team = Player_GetTeamGameRecord(side);
    if (!team) continue;
    for (GAME_ACTOR* p = team->first_player; p; p = Actor_GetNextTeammate(p)) {
      const float x = (ACPL::RS::Random() * 2.0f - 1.0f) * ACPL::kRowHalfWidth;
      // With both draws at 0.5 a player stands at x 0 and z 1143. The largest z is 853.44 + 579.12
      // = 1432.56, the baseline.
      const float z = ACPL::kRowZ + ACPL::kRowDepth * ACPL::RS::Random();
      float spot[4];
      ACPL::RS::Point(spot, x, z);
      Actor_PlaceAt(p, spot, 0, 1);
    }
  }
}

void Actor_PlaceKindActors() {
  // Relies on the kinds between these two having consecutive values. An actor with no stand
  // position stays where he is.
  for (int32_t kind = ACTOR_KIND_CHEERLEADER; kind <= ACTOR_KIND_GAME_TYPE_B; ++kind) {
    for (GAME_ACTOR* a = Actor_GetKindHead(kind); a; a = Actor_GetNextOfKind(a)) {
      float spot[4];
      int32_t heading = 0;
      if (Player_GetKindStandPosition(a, spot, &heading)) Actor_PlaceAt(a, spot, heading, 0);
    }
  }
}

void Actor_PlaceSidelineRows() {
  GameType_SetState(ACPL::kSidelineState);
  const float d = static_cast<float>(ACPL::RS::Direction(Rules_GetState()->offence));
  int32_t index = 0;
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor) {
    if (!(a->flags & (ACTOR_FLAG_SKIP | ACTOR_FLAG_SPECTATOR))) continue;
    float spot[4];
    // The index grows only for actors that are placed, so those passed over leave no gaps. With a
    // direction of -1 the first stands at z -1432.56 and the fourth at -1432.56 + 3 * 152.4 =
    // -975.36.
    ACPL::RS::Point(spot, ACPL::kSidelineX, d * ACPL::kBaselineZ + ACPL::kSidelineStep * static_cast<float>(index++));
    Actor_PlaceAt(a, spot, 0xC000, 0);
  }
}

void Actor_ResetAllControlStates(uint32_t bits) {
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor) {
    if (!a->controller) continue;
    // No human delay is kept, so every actor's control state is reset.
    ACPL::RS::MarkAssist(a, bits);
  }
}

void Actor_ResetStateScratch(GAME_ACTOR* actor) {
  // Other states keep their scratch; a null actor or one without an animation state is ignored.
  if (actor && actor->anim_state && actor->anim_state->desc == &ANIM_STATE_LOCOMOTION) Anim_ResetStateScratch(actor);
}

void Actor_ResetAllStateScratch() {
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor) Actor_ResetStateScratch(a);
}

// Returns 1 when the ball ends up with no holder, and 0 when someone holds it or there is no ball.
// A null actor, or one neither player nor referee, just leaves the ball loose.
int32_t Ball_HandToActorCallback(GAME_ACTOR* actor, GAME_BALL* ball) {
  if (!ball) return 0;
  if (GAME_ACTOR* holder = ball->holder) {
    // The old holder is released before the new one is given the ball, and is noted as the last
    // holder. That note stands when a referee takes the ball, while a player who receives it
    // replaces it below.
    Ball_ReleaseFromHolder(ball, 7);
    ball->previous_state = 7;
    ball->last_holder = holder;
    ball->target = nullptr;
    CourtEval_ResetControlState(0, holder);
  }
  if (actor) {
    if (actor->kind == ACTOR_KIND_PLAYER)
      Rules_GiveBallToActor(ball, actor);
    else if (actor->kind == ACTOR_KIND_REFEREE)
      Ball_AttachToActor(ball, actor);
  }
  if (!ball->holder) return 1;
  if (actor && actor->kind == ACTOR_KIND_PLAYER) ball->last_holder = actor;
  return 0;
}

void Actor_PlaceBench() {
  if (ACPL::RS::State() != ACPL::kStoppageState) return;
  GAME_ACTOR* designated = Rules_GetState()->restart_actor;
  for (GAME_ACTOR* p = Actor_GetFirstPlayer(); p; p = Actor_GetNextOfKind(p)) {
    // The restart actor lets go of the ball before he walks off, and the continue keeps the walk
    // just pushed from being cleared with his stack.
    if (p == designated) {
      GAME_BALL* ball = Ball_GetCurrentBall();
      if (ball && ball->holder == p) Ball_ReleaseFromHolder(ball, 8);
      Behavior_PushWalkToSideline(p);
      continue;
    }
    Behavior_ClearStack(p);
    // The random part spreads the players' times between 0.5 and 3.5 after now; a draw of 0.5
    // gives 2.
    Behavior_PushStoppageRow(p, &BEHAVIOR_STOPPAGE_POSE, ACPL::RS::Now() + 0.5f + 3.0f * ACPL::RS::Random());
  }
}

void Actor_SendToStandPositions() { Actor_ResetToStandPositions(); }

void Scene_StartArenaActors() {
  Behavior_SignalSyncPoint(ACPL::kSceneSyncPoint);
  ACPL::arena_scene_done = 1;
}
int32_t Scene_IsArenaSceneDone() { return ACPL::arena_scene_done; }

// Falls back to the first actor in the list with a user slot when none has the one asked for, so a
// negative slot also gives that actor. The result is null only when no actor is user-controlled.
GAME_ACTOR* Actor_FindByUserSlot(int32_t user_slot) {
  GAME_ACTOR* first_human = nullptr;
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor) {
    if (!a->controller || a->controller->user_slot < 0) continue;
    if (a->controller->user_slot == user_slot) return a;
    if (!first_human) first_human = a;
  }
  return first_human;
}
