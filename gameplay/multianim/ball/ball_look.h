// A player's look toward a loose or passing ball (a head-and-body
// reaction by direction class 1..8, played by a named script in the look
// state of category 0x2b) and the named-script state of category 0x46.
// The look rows name no clips yet (none of the default set's). The script
// state's stick start (row 4) waits for the stick-direction test. Main
// thread only.
#pragma once
#include <cstdint>

#include "gameplay/anim/clip/anim_ref.h"

struct ANIM_STATE_DESC;
struct GAME_ACTOR;

constexpr int32_t MULTIANIM_BALL_LOOK_CLASSES = 9;  // index 0 unused
extern ANIM_REF MULTIANIM_BALL_LOOK_TABLE[MULTIANIM_BALL_LOOK_CLASSES];
extern const ANIM_STATE_DESC MULTIANIM_STATE_BALL_LOOK;
extern const ANIM_STATE_DESC MULTIANIM_STATE_SCRIPT;

// 1 left-handed holder (ball-holding or category-0x27 state), 2 other
// holder, 3/4 airborne, 5/6 a ball above reach, else 7/8; the odd class
// when the facing is at least 1 unit left of the ball.
int32_t MultiAnim_GetBallLookDirection(GAME_ACTOR* actor);
void MultiAnim_StartBallLook(GAME_ACTOR* actor);

// The script state's words.
struct MULTIANIM_SCRIPT_STATE_WORDS {
  int32_t script_kind;
  uint32_t mode_word;
  int32_t finish_word;
};
MULTIANIM_SCRIPT_STATE_WORDS* MultiAnim_GetScriptStateWords(GAME_ACTOR* actor);
void MultiAnim_EnterScriptState(GAME_ACTOR* actor);
int32_t MultiAnim_UpdateScriptState(GAME_ACTOR* actor);
