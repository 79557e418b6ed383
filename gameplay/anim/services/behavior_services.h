// The small animation services that behaviours, team AI, ball and contact
// code call: start an animation on a player toward a point or a target,
// test a situation before a move, or read a tuning value of a player.
//
// Starts follow the runtime's play conventions (animation, start time,
// blend, rate and a turn = target heading minus current facing) and
// switch states with the state record and, where a start fills one, a
// whole 496-byte parameter block. A start that is refused changes nothing.
// A start whose clip would have to cover a distance with an entry of
// length 0 is refused rather than given an infinite run speed.
//
// The ball code's target pick, the focus points, the camera, the jump-ball
// side test, the reaction block and the states of later subsystems come
// through a services table; a null entry answers as a world without them
// (no target, no focus, nothing blocked, no such state). Tables of clips
// (move-to-point entries, facing pairs, reaction rows, the celebrations)
// are installed by the data loader from animation content (the default clip
// set) and empty until then. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/anim/clip/anim_ref.h"

struct ACTOR_PHYSICS;
struct ANIM_CLIP;
struct ANIM_SPEED_ROW;
struct GAME_ACTOR;

struct ANIM_BEHAVIOR_SERVICES {
  // The ball code's pick of the point a move-to-point faces (mode 1).
  int32_t (*Ball_PickMoveTarget)(GAME_ACTOR* actor, float out[4]);
  // The ball handler's focus point; the camera focus without a handler.
  int32_t (*Behavior_GetHandlerFocus)(GAME_ACTOR* handler, float out[4]);
  int32_t (*Camera_GetFocusPoint)(float out[4]);
  int32_t (*Anim_AreReactionsBlocked)(GAME_ACTOR* actor);
  // 1 for the two focus players of the presentation.
  int32_t (*Presentation_IsFocusPlayer)(GAME_ACTOR* actor);
  // The named-reaction state's start with the chosen row.
  int32_t (*Anim_EnterNamedReaction)(GAME_ACTOR* actor, const struct ANIM_NAMED_REACTION_PICK* pick);
  // The contest dunk state and the back-down handler state with its
  // sub-kind (0 when not in it).
  int32_t (*Anim_IsInContestDunk)(const GAME_ACTOR* actor);
  int32_t (*Anim_GetBackDownSubKind)(const GAME_ACTOR* actor);
  // The presentation or script keeps the player in his scripted state.
  int32_t (*Anim_IsScriptKept)(const GAME_ACTOR* actor);
  // A team action of an event payload.
  void (*TeamAI_RunEventAction)(GAME_ACTOR* actor, const uint32_t* payload);
  // The locomotion speed's side check (a floor of 0.9) and the band check
  // that lifts it.
  int32_t (*Anim_LocomotionSideCheck)(const GAME_ACTOR* actor);
  int32_t (*Anim_LocomotionBandCheck)(const GAME_ACTOR* actor);
};
void Anim_SetBehaviorServices(const ANIM_BEHAVIOR_SERVICES* services);  // null: all entries null
const ANIM_BEHAVIOR_SERVICES& Anim_GetBehaviorServices();

// ------------------------------------------------------------ the tables

// Move-to-point entries: speed-matched rows; the entry length is the root
// travel of the row's plain clip.
void Anim_SetMoveToPointRows(const ANIM_SPEED_ROW* rows, int32_t count);
// Eight facing pairs {near, far, heading in degrees}.
struct ANIM_FACING_PAIR {
  ANIM_REF near_ref;
  ANIM_REF far_ref;
  float heading;
};
constexpr int32_t ANIM_FACING_PAIRS = 8;
void Anim_SetFacingPairs(ANIM_FACING_PAIR* pairs);  // null: none
// The reaction table: a stick mask and a clip per index 0..15; the two
// celebrations.
struct ANIM_REACTION_TABLE {
  uint32_t masks[16];
  ANIM_REF refs[16];
  ANIM_REF celebrations[2];
};
void Anim_SetReactionTable(ANIM_REACTION_TABLE* table);  // null: none
// The players (name hashes) the filtered named reaction refuses.
constexpr int32_t ANIM_NAMED_REACTION_EXCLUSIONS = 7;
void Anim_SetNamedReactionExclusions(const uint32_t hashes[ANIM_NAMED_REACTION_EXCLUSIONS]);  // null: none

// ------------------------------------------------------------ the starts

// Refused while locked, with a ball or idle below 0.4 s. Mode 0 becomes 2
// within 605.75 cm of the attacked basket, else 1. 1 on start.
int32_t Anim_StartMoveToPoint(GAME_ACTOR* actor, const float point[4], int32_t mode, uint32_t flags);
int32_t Anim_StartMoveToPointNear(GAME_ACTOR* actor, const float point[4], uint32_t flags);
// Refused with a ball, while locked or within 243.84 cm of the point.
int32_t Anim_StartApproachMove(GAME_ACTOR* actor, const float point[4], int32_t left, int32_t alternate,
                               int32_t kind);
// The facing entry of the value's kind toward the target, its travel the
// distance to the point; side -1 mirrors it.
int32_t Anim_StartTurnToPoint(GAME_ACTOR* actor, const float target[4], const float point[4], int32_t value,
                              int32_t side);
int32_t Anim_StartFacingTurn(GAME_ACTOR* actor);
int32_t Anim_StartReactionFromTable(GAME_ACTOR* actor);
int32_t Anim_StartCelebration(GAME_ACTOR* actor, int32_t alternate);
void Anim_SetEvent170TurnRate(GAME_ACTOR* actor);
int32_t Anim_FindNamedReaction(GAME_ACTOR* actor, struct ANIM_NAMED_REACTION_PICK* out, int32_t flag);
int32_t Anim_FindNamedReactionFiltered(GAME_ACTOR* actor, struct ANIM_NAMED_REACTION_PICK* out, int32_t flag);
int32_t Anim_StartNamedReaction(GAME_ACTOR* actor, int32_t flag);

// An offset eased in over a window: f := elapsed / window in 0..1 (1 for a
// window under the float epsilon), shaped by the mode (0 linear, 1 square,
// 2 square root, 3 smoothstep 3f^2 - 2f^3); the actor's x and z grow by
// (f - cell) times the offset and the cell keeps f, so the whole offset is
// applied once over the window however the frames fall.
void Anim_ApplyEasedOffset(GAME_ACTOR* actor, int32_t mode, float elapsed, float window, float offset_x,
                           float offset_z, float* cell);

// The actors that idle from the game start on: each starts its idle clip
// (the first for a row marked single, else one of two by a random bit) at
// a random time of [0, length - 0.01 s).
struct ANIM_IDLE_ACTOR_ROW {
  GAME_ACTOR* actor;
  ANIM_REF refs[2];
  int32_t single;
};
void Anim_SetIdleActors(ANIM_IDLE_ACTOR_ROW* rows, int32_t count);  // null: none
void Anim_StartIdleActorsAtRandomPhase();

// The recorded spot rows of the two sides (at least six words each; the
// sixth moves the spot beside the court-side box) and the shared spot
// record the last leave wrote.
struct ANIM_SPOT_RECORD {
  GAME_ACTOR* actor;
  int32_t move;
  float point[4];
  int32_t heading;
};
void Anim_SetRecordedSpots(const int32_t* home_row, const int32_t* away_row);
const ANIM_SPOT_RECORD* Anim_GetSharedSpotRecord();
// 1 with the spot and the turn toward its heading written; 0 without a
// spot (no row for the side, or no court-side box).
int32_t Anim_LeaveRecordedSpot(GAME_ACTOR* actor, int32_t move, float out_point[4], int32_t* out_turn);

// ------------------------------------------------------- tests before a move

// The heading of a sector test by mode: own facing; 1 stick; 4 physics;
// 5 and 9 the turn target; 6 toward the camera focus; 8 toward the holder.
int32_t Anim_GetSectorHeading(const GAME_ACTOR* actor, int32_t mode);
// Bit n of a mask is the n-th 22.5-degree sector counted from the heading.
uint32_t Anim_GetSectorBit(int32_t heading, const float from[4], const float to[4]);
int32_t Anim_IsTeammateInSector(const GAME_ACTOR* actor, float feet, uint32_t mask, int32_t mode);
int32_t Anim_IsBasketInSector(const GAME_ACTOR* actor, float feet, uint32_t mask, int32_t own);
int32_t Anim_IsDriveLaneOpen(const GAME_ACTOR* actor, int32_t* out, int32_t move);
int32_t Anim_ClassifyShotKind(const GAME_ACTOR* actor);
void Anim_GetBlockTarget(GAME_ACTOR* shooter, float out[4]);
int32_t Anim_IsCatchUncontested(const GAME_ACTOR* other, const GAME_ACTOR* player);
int32_t Anim_IsRatingInBand(const GAME_ACTOR* actor, int32_t band);
// Leaves a ring of at most five partners in categories 0x41 and 0x47 and
// clears the lock; a ring that does not come back finishes by the rule.
void Anim_UnlinkFromContactChain(GAME_ACTOR* actor);
// Event 100 passed by the layer's time runs its payload as a team action;
// otherwise event 99's payload runs with its probability (first float).
void Anim_FireEventPayload(const struct ANIM_LAYER* record, GAME_ACTOR* actor);
void Anim_ExitScriptedState(GAME_ACTOR* actor);

// ------------------------------------------------------------ tuning values

int32_t Anim_GetKindRating(const GAME_ACTOR* actor, int32_t kind);
float Anim_GetSpeedFactor(const GAME_ACTOR* actor, int32_t flag);
float Anim_GetDirectionFactor(const ACTOR_PHYSICS* physics, const float direction[4]);
// The four kind tables (rows by x, entries by angle) and the kind table of
// clips; null: none.
struct ANIM_CHOICE_TABLE;
void Anim_SetSpeedTables(const ANIM_CHOICE_TABLE* const tables[4]);
void Anim_SetKindTable(ANIM_REF* refs, int32_t count);
// Root travel per second of the clip the kind's table gives; 0 for none.
float Anim_GetAnimationSpeed(int32_t kind, int32_t angle, float x);
const ANIM_CLIP* Anim_GetTableAnimation(int32_t index);
// In the locomotion state the middle of the speed band holding the value
// (plus 0.001); elsewhere the value plus 0.001.
float Anim_GetLocomotionSpeed(const GAME_ACTOR* actor, float value);
// The stick for an on-court player whose script runs; else the state's
// target distance and angle.
void Anim_GetTargetDistanceAndAngle(const GAME_ACTOR* actor, float* distance, int32_t* angle);
