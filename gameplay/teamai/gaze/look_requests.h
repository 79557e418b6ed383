// Look and expression requests other code makes of the gaze controller and
// the expression layer: look at an actor, at the ball holder or ahead, at
// one's matchup, everybody at his assignment's point, the glance after a
// contact, the return to the team's gaze, the glance test; a behaviour
// row's exit that gives the input back, the release of an expression hold,
// the ball holder's mood toggle and the list expression.
//
// The list expression's three follow-ups (the animation layer's follow-up
// of a state with flag 0x20, the rules' per-actor hook and the behaviour
// modules' follow-up) are named entries of TEAMAI_LOOK_SEAMS; unset, none
// runs. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

// The target itself (or none) leaves the linked actor empty.
void TeamAI_LookAtActor(GAME_ACTOR* actor, GAME_ACTOR* target);
void TeamAI_LookAtBallHolderOrAhead(GAME_ACTOR* actor, float duration);
void TeamAI_LookAtMatchup(GAME_ACTOR* actor, float duration);
// Every actor with a gaze record leaves his mode for GAZE_ASSIGNMENT_POINT
// (the return mode as a switch keeps it); he blinks when its enter moves
// him on at once.
void TeamAI_SetAllGazeToAssignmentPoint();
// Both on-court players in live play: B looks at his assignment's head;
// A glances at B (always in a fast break, else half the time) when both
// stand 60.96 cm or more inside the offence's half and the flag allows.
void TeamAI_GlanceAfterContact(GAME_ACTOR* a, GAME_ACTOR* b, int32_t allow);
// 1 when the actor went back to his team's gaze.
int32_t TeamAI_ReturnToTeamGaze(GAME_ACTOR* actor);
int32_t TeamAI_IsGlancing(const GAME_ACTOR* actor);

// A behaviour row's exit: button 0x20 with the stick let go, the
// behaviour's animation hint cleared, the look released (kinds 1, 2, 5),
// a cheerleader's capture closed, the mode selector's choice, and the
// controller's six words saved in the behaviour block.
void TeamAI_ExitBehaviourRestoreInput(GAME_ACTOR* actor);
void TeamAI_ReleaseExpressionHold(GAME_ACTOR* actor);
// While the actor holds a ball, the hand bits of his animation player's
// flag word (0x380 one phase, 0x70 the other) switch his face to the mood
// once per phase change; without either the mode selector chooses.
void TeamAI_ToggleHolderMood(GAME_ACTOR* actor);
void TeamAI_PlayListExpression(GAME_ACTOR* actor);

struct TEAMAI_LOOK_SEAMS {
  void (*Anim_RunFollowUp)(GAME_ACTOR* actor);
  void (*Rules_RunActorHook)(GAME_ACTOR* actor);
  void (*Behavior_RunFollowUp)(GAME_ACTOR* actor);
};
// Copied; null restores the empty world.
void TeamAI_SetLookSeams(const TEAMAI_LOOK_SEAMS* seams);
const TEAMAI_LOOK_SEAMS& TeamAI_GetLookSeams();
