// The jump block and the hand's meetings with the ball outside a shot: the
// start of a block as a fitted animation against the shooter (the block
// search of the animation code), its effects (event, attempt count,
// expression, gaze, block tracker), the ball step of a catching player,
// the loose-ball touch it installs and the block touch that deflects a
// shot or strips a held ball. Players touch through their contact records
// (ball_contact.h). What other code answers comes through
// TEAMAI_JUMP_BLOCK_SEAMS; a null entry answers as a world without it (no
// redirect, no event, no counter, nothing given or applied, the hand at
// the actor's position, every block reach passing, nobody reacting).
// Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/anim/state/anim_state.h"
#include "gameplay/teamai/shots/ball_contact.h"

struct GAME_BALL;
struct TEAM_GAME_RECORD;

// 0x0d000000 with the block attempt's finish and exit; the move table's
// own row of move 112 (StateMove112) is its twin without the enter, for
// the states that start the block themselves.
extern const ANIM_STATE_DESC JUMP_BLOCK_STATE;
// Hands JUMP_BLOCK_STATE to the move table as move 112's state and the court
// evaluation's PASS_TO_ACTOR_STATE as move 122's (the team AI's game start
// does it).
void TeamAI_InstallMoveStates();

struct TEAMAI_JUMP_BLOCK_SEAMS {
  // The redirect test's state (category 0x2a) for the defender; null: none.
  const ANIM_STATE_DESC* (*Anim_GetBlockRedirectState)(GAME_ACTOR* defender);
  const ANIM_STATE_DESC* (*Anim_GetBlockRecoveryRow)();  // category 0x3e
  const ANIM_STATE_DESC* (*Anim_GetBlockChaseState)();   // category 0x29
  void (*Presentation_PostJumpBlockStartEvent)(GAME_ACTOR* defender);
  int32_t (*TeamAI_GetControlMode)(const TEAM_GAME_RECORD* team);
  void (*MultiAnim_CountBlockAttempt)(const TEAM_GAME_RECORD* team);
  void (*GameType_TrackJumpBlock)(GAME_ACTOR* defender, int32_t sides);
  void (*Player_ApplyActionCost)(GAME_ACTOR* actor, int32_t cost);
  TEAMAI_TOUCH_CALLBACK Anim_BlockContactHandler;
  // The catch: the approach's root correction over the remaining time, the
  // catch point's offset in the actor's facing frame, the give operation
  // and the kind-3 reaction.
  void (*Anim_RunCatchApproach)(GAME_ACTOR* catcher, float remaining);
  int32_t (*Anim_GetCatchPointOffset)(const GAME_ACTOR* catcher, float out[4]);
  void (*Ball_GiveToActor)(GAME_BALL* ball, GAME_ACTOR* actor);
  int32_t (*Actor_GetPossessionContestWord)();
  GAME_ACTOR* (*CourtEval_ChooseReactingOpponent)(GAME_ACTOR* catcher, int32_t event_kind);
  void (*Ball_StartReaction)(GAME_ACTOR* reactor, GAME_ACTOR* catcher, int32_t kind);
  // The block touch: the hand's reach test, the release processing after a
  // strip, the rules' blocker record and applying the touch to the ball.
  int32_t (*Anim_TestBlockReach)(const GAME_BALL* ball, GAME_ACTOR* blocker);
  void (*CourtEval_ProcessBallRelease)(GAME_BALL* ball, GAME_ACTOR* holder);
  void (*Rules_RecordBlocker)(GAME_BALL* ball, GAME_ACTOR* blocker, int32_t value);
  void (*Ball_ApplyTouch)(GAME_BALL* ball, const TEAMAI_TOUCH_RECORD* touch, float u, int32_t v);
};
// The table is copied; null restores the empty world.
void TeamAI_SetJumpBlockSeams(const TEAMAI_JUMP_BLOCK_SEAMS* seams);
const TEAMAI_JUMP_BLOCK_SEAMS& TeamAI_GetJumpBlockSeams();

void TeamAI_EnterJumpBlock(GAME_ACTOR* defender);
// The block's frame: one re-choice when the target moved, the blocking
// hand's reach toward the target, its rim test and its contact moment
// (the shot blocked at its release while the ball is still in the hands).
int32_t TeamAI_UpdateJumpBlock(GAME_ACTOR* defender);
// Kind 0 from the state's enter; 2, 3 and 4 from states turning into a
// block. 1 when the block started.
int32_t TeamAI_StartJumpBlock(GAME_ACTOR* defender, int32_t kind);
// Sides: 1 for the animation's flag 0x2000, plus 2 for 0x100000.
void TeamAI_BeginJumpBlockEffects(GAME_ACTOR* defender, int32_t sides);

// 0 when the ball is out of reach (or already held or settled). A catch of
// a team-mate's (or nobody's) ball in live play protects the catcher
// against reach-ins: his contest words (reach_in.h) get multiplier 0.5 for
// 0.25 s, kind 3.
int32_t TeamAI_StepCatchBall(GAME_ACTOR* catcher);
int32_t TeamAI_OnCatchTouch(GAME_ACTOR* catcher, GAME_BALL* ball, float time, int32_t request,
                            const TEAMAI_TOUCH_RECORD* touch);
// 0 handled, 2 refused.
int32_t TeamAI_OnBlockTouch(GAME_ACTOR* blocker, GAME_BALL* ball, float u, int32_t v, const TEAMAI_TOUCH_RECORD* touch);
