// The shot start: the enter of the shooting state's general choice. A
// shooter whose basket lies far behind him may turn into a turn shot, the
// drive move may take over, else a shot style is picked from the style rows
// by the drive chooser's situation, the style's signature package gives the
// animation, its angles and speed, the shot state's tail plays it (aimed by
// the heading signature's turn) and the actor moves on into the shot state
// (category 0x27) with the lock set. Beside it the
// row searches the shot request is matched against: the shot rows (plain
// and mirrored) and the finishing rows. Main thread only; draws from the
// game's generator.
//
// What other modules answer goes through BALL_SHOT_START_SEAMS. Null: no
// turn shot, no contact callback, the ball actions' drive choice
// (drive_choice.h: its flag words are the situation), the state and
// jump-shot tests false, no shot override, no mirroring, no sampling
// set-up, no notices or refreshes; the row test passes no row, no actor can
// finish, the scripted rows' evaluation accepts none.
#pragma once
#include <cstdint>

#include "gameplay/anim/clip/anim_ref.h"
#include "gameplay/multianim/ball/shot_start.h"

struct ANIM_CLIP;
struct GAME_ACTOR;
struct BALL_SHOT_REQUEST;
struct BALL_SHOT_CHOICE;
struct BALL_SHOT_ROW;
struct BALL_FINISH_ROW;

// The drive chooser's answer: its move (null none) with its kind, the
// situation mask and value the style rows are matched by, and the move's
// own signature pick for style kind 13.
struct BALL_DRIVE_CHOICE {
  const void* move;
  int32_t kind;
  uint32_t situation_mask;
  uint32_t situation_value;
  MULTIANIM_SIGNATURE_PICK pick;
};

struct BALL_SHOT_START_SEAMS {
  int32_t (*Ball_GetTurnSide)(GAME_ACTOR* actor);
  int32_t (*MultiAnim_TryTurnShot)(GAME_ACTOR* actor, int32_t side);  // 1 started
  // The shooter's contact callback (installed in his body).
  int32_t (*Ball_TestContactReaction)(GAME_ACTOR* self, GAME_ACTOR* other, float self_push[4], float other_push[4]);
  // 1 when a move was chosen; the situation is written either way.
  int32_t (*Ball_ChooseDriveMove)(GAME_ACTOR* actor, BALL_DRIVE_CHOICE* out);
  int32_t (*Anim_TestDriveState)(GAME_ACTOR* actor);
  int32_t (*Anim_TestJumpShot)(GAME_ACTOR* actor, int32_t a, int32_t b, int32_t c);
  // 1 while an override replaces the animation and angles.
  int32_t (*Ball_GetShotOverride)(GAME_ACTOR* actor, MULTIANIM_SIGNATURE_PICK* pick);
  int32_t (*Ball_ChooseShotMirror)(GAME_ACTOR* actor, const MULTIANIM_SIGNATURE_PICK* pick);
  void (*Ball_SetUpShotSampling)(GAME_ACTOR* actor, const ANIM_CLIP* animation);
  void (*Rules_NoticeShotStart)(GAME_ACTOR* actor);
  void (*TeamAI_RestoreControlHooks)(GAME_ACTOR* actor);
  void (*Behavior_RefreshShotAi)(GAME_ACTOR* actor);
  void (*MultiAnim_SetUpShotContact)(GAME_ACTOR* actor);
  // The animation layer's row test of a shot row side (0 plain, 1
  // mirrored) against the request's masks, second rating value, behind
  // flag, distance and facing offset.
  int32_t (*Anim_TestShotRow)(const BALL_SHOT_ROW* row, int32_t mirrored, const BALL_SHOT_REQUEST* request);
  int32_t (*Ball_CanFinishFromDistance)(GAME_ACTOR* actor, float distance_ft);
  // A scripted finishing row's evaluation against the target (actor frame)
  // with the best score so far (9.0 at the start): 1 when accepted.
  int32_t (*Ball_EvalContactRowBack)(GAME_ACTOR* actor, const BALL_FINISH_ROW* row, int32_t mirrored,
                                     const float target[2], float* best);
};
void Ball_SetShotStartSeams(const BALL_SHOT_START_SEAMS* seams);
const BALL_SHOT_START_SEAMS* Ball_GetShotStartSeams();

// A shot row: the animation and its mirrored form, each resolved on use,
// and its use probability (the player's own rows are taken below it).
struct BALL_SHOT_ROW {
  ANIM_REF animation;
  ANIM_REF mirrored;
  float use_probability;
};

// A finishing row: scripted rows are evaluated against the target, the
// others kept by their end point's distance to it.
struct BALL_FINISH_ROW {
  int32_t scripted;
  uint32_t type_mask;
  uint32_t flags;  // bits 0-3 the rating groups
  ANIM_REF animation;
  ANIM_REF mirrored;
  float angle_deg;
  float time;
};

struct BALL_FINISH_CHOICE {
  const BALL_FINISH_ROW* row;
  const ANIM_CLIP* animation;
  int32_t facing;  // 16-bit
  float time;
  int32_t mirrored;
};

// The last row whose plain side (with the plain masks) or mirrored side
// (with the mirrored masks) passes the row test; rows whose animation of a
// side does not resolve skip that side. The result gets the row.
const BALL_SHOT_ROW* Ball_PickShotRow(GAME_ACTOR* actor, const BALL_SHOT_REQUEST* request, BALL_SHOT_CHOICE* result,
                                      const BALL_SHOT_ROW* rows, int32_t count);
// The shot choice's row tables: 0 the actor's own, 1 by appearance index,
// 2 the common rows, 3 the signature rows (all ship empty). A null table empties it; rows are
// copied. The default row evaluation of the shot choice picks over them.
void Ball_SetShotRows(int32_t table, const BALL_SHOT_ROW* rows, int32_t count);
// That evaluation (the shot search's and the shot choice's): the table's
// last fitting row, the actor's own rows only below their use probability;
// null none.
const void* Ball_EvalContactRows(GAME_ACTOR* actor, const BALL_SHOT_REQUEST* request, int32_t table);

// The finishing rows (ship empty); copied, null empties.
void Ball_SetFinishRows(const BALL_FINISH_ROW* rows, int32_t count);
const BALL_FINISH_ROW* Ball_ChooseFinishAnimation(GAME_ACTOR* actor, const BALL_SHOT_REQUEST* request,
                                                  BALL_FINISH_CHOICE* result);

// The shot-start words of the shot state, after the shot state's own.
struct BALL_SHOT_START_WORDS {
  MULTIANIM_SHOT_STATE_WORDS shot;
  int32_t result;
  int32_t style_row;
  int32_t style_kind;  // -1 none
  int32_t shot_kind;
  int32_t control_value;
  int32_t angles[3];  // 16-bit
  float speed;
  const ANIM_CLIP* animation;
  int32_t hold_set;
  float hold_position[4];
};
BALL_SHOT_START_WORDS* Ball_GetShotStartWords(GAME_ACTOR* actor);

// 0 when the shot started (or the actor cannot shoot), 1 when a turn shot
// took over, 2 when the drive move did, BALL_SHOT_START_NONE when neither
// the chosen style (by its package, its named script or the running drive
// move) nor the plain jump shot's package has a clip to play (the actor
// stays in his state).
constexpr int32_t BALL_SHOT_START_NONE = -1;
int32_t Ball_EnterShotStart(GAME_ACTOR* actor);
// The shooting state's general choice: 1 started, 2 and 3 a take-over
// (the start's code plus 1), 0 none (nothing to play included).
int32_t Ball_ChooseGeneralShot(GAME_ACTOR* actor);

// The hold flags of the action flag word (flag_word1): the restore sets
// 0x20 again (clears it when 0x40 is set) and clears 0xc00000; the clear
// drops bits 5, 7 and 8 and sets 6 when 5 was set.
void Anim_RestoreHoldFlag(GAME_ACTOR* actor);
void Anim_ClearHoldFlags(GAME_ACTOR* actor);
