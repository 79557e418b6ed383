// The free-movement dispatcher: the enter of ANIM_STATE_MOVE refreshes the
// actor's scale and radii, plays the choice the choice tables selected and
// hands the actor on to the state that carries the movement (locomotion,
// the action state, or in move mode 1 a stance state). Locomotion returns
// here at the end of every animation. The state-scratch reset is the
// clean-up every caller runs when it takes an actor out of an action.
//
// Move modes 0..7 are set by drills and contests; each has a predicate
// that sends the dispatcher to the action state (null: never). No per-mode
// pre-update hook exists: setting a mode stores it. Main thread only.
#pragma once
#include <cstdint>

struct ANIM_CLIP;
struct ANIM_STATE;
struct ANIM_STATE_DESC;
struct GAME_ACTOR;

constexpr int32_t ANIM_MOVE_MODES = 8;
constexpr float ANIM_SCALE_TOLERANCE = 0.01f;
constexpr uint32_t ANIM_FLAG_WORD1_ACTION_MARK = 0x20000u;  // cleared by the scratch reset

typedef int32_t (*ANIM_MOVE_MODE_PREDICATE)(const GAME_ACTOR* actor);
extern const ANIM_MOVE_MODE_PREDICATE ANIM_MOVE_MODE_PREDICATES[ANIM_MOVE_MODES];

// The stances of move mode 1 are ANIM_STATE_MOVE_FACING (transitional
// states) and DRIBBLE_STATE (teamai/states/dribble_state.h).

void Anim_EnterMoveState(GAME_ACTOR* actor);
// The chooser of an on-court player's locomotion table, run as he enters
// free movement and each frame of the locomotion state: a holder in live play
// who moves, or who dribbles already and has not ended his dribble, takes
// the dribble sibling (whose clips start the dribble); everyone else the
// players' table. Actors in any other table keep it.
constexpr float ANIM_DRIBBLE_TABLE_MOVING_SPEED = 0.1f;  // the top of the standing row
void Anim_ChooseLocomotionTable(GAME_ACTOR* actor);
void Anim_FinishLocomotionState(GAME_ACTOR* actor, const ANIM_CLIP* ended);
void Anim_ResetStateScratch(GAME_ACTOR* actor);
// Stores the mode (0..7; others are stored too and have no predicate).
void Anim_SetMoveMode(ANIM_STATE* state, int32_t mode);
// Starts the animation of the current requested move: the selected choice.
void Anim_StartMoveAnimation(GAME_ACTOR* actor);
