// The script flags of a player as the ball code reads them: the player's
// named-script record is in use while it has a next command, and its flag
// word holds bit 0, bit 1 (a script plays) and bit 2. Every query answers
// 0 for actors that are not on-court players and for a record not in use.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

int32_t Ball_IsScriptFlag0Set(const GAME_ACTOR* actor);
// 1 while a named animation script plays for the player.
int32_t Ball_IsActorScriptActive(const GAME_ACTOR* actor);
int32_t Ball_IsScriptFlag2Set(const GAME_ACTOR* actor);

// The handling mode of the ball-handling moves. A state of category 0x35
// keeps it as a mode word with a time word beside it (BALL_HANDLING_WORDS).
// In the locomotion state with a ball-handling set active (its mask's low
// word & 0x80001002 = 0x80000002) it is bits 20-21 of the active
// selection's flags: 2 for mode 2, 1 for mode 3, clear for the others; Get
// answers 3, 2 or 0 there. Every other state answers 0 and is left alone.
void Ball_SetHandlingMode(GAME_ACTOR* actor, int32_t mode);
int32_t Ball_GetHandlingMode(const GAME_ACTOR* actor);

// The handling words of the category-0x35 states, at the end of the
// state's scratch, past the words of each of those states; their enter
// clears them (mode 0, time +infinity). Null outside category 0x35.
struct BALL_HANDLING_WORDS {
  int32_t mode;
  float time;  // gameplay seconds
};
BALL_HANDLING_WORDS* Ball_GetHandlingWords(GAME_ACTOR* actor);
void Ball_ClearHandlingWords(GAME_ACTOR* actor);
// Category 0x35: 1 once the gameplay time has reached the time word. The
// locomotion state keeps no target mode and no idle word, so it answers 0,
// like every other state.
int32_t Ball_IsStateTimeUp(GAME_ACTOR* actor);
// Category 0x35: the time word as it is; any other state: the gameplay time
// less a start of -1 (the locomotion state keeps no idle word to start
// from).
float Ball_GetHandlingModeAge(GAME_ACTOR* actor);

// Where a move the actor is on takes him: the watch-the-play state (0x23)
// its reaction's end point (x, his height, z) and end facing; the
// locomotion state with a ball-handling set active (its target valid) his
// own position and facing, as the state keeps no target of its own (mode 0,
// so always arrived). 1 with the outs written, 0 (outs untouched) else.
int32_t Ball_GetMoveTarget(GAME_ACTOR* actor, float out_point[4], int32_t* out_facing);
// The watch state's reaction flag; 1 in the locomotion state with a valid,
// arrived target; else 0.
int32_t Ball_GetMoveTargetState(GAME_ACTOR* actor);
