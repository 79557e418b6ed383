// The press-break hold: while its flag is set the camera is held on the
// press-break view (kind 20) and the user of the offence's side steers the
// break with the stick. The flag is set by the press-break situation
// (MultiAnim_SetPressBreakHold) and cleared here once the game leaves state
// 8. The steering command stays until overwritten. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

constexpr int32_t PRESS_BREAK_CAMERA_KIND = 20;

int32_t MultiAnim_IsPressBreakHold();
void MultiAnim_SetPressBreakHold(int32_t on);
// The input layer's steering command (direction 0 none).
void MultiAnim_SetPressBreakSteer(int32_t direction, float amount);
// 1 and the command (each output only when given) when a direction is
// stored, else 0.
int32_t MultiAnim_GetPressBreakSteer(int32_t* out_direction, float* out_amount);
// The player of the offence side's first user, or null.
GAME_ACTOR* MultiAnim_GetPressBreakPlayer();
// Once a frame: camera kind 20 requested while held, the remembered kind
// given back once released; outside game state 8 the hold ends with a cut.
void MultiAnim_UpdatePressBreakCamera();
// Game start: no hold, no command, no remembered kind.
void MultiAnim_ResetPressBreakCamera();
