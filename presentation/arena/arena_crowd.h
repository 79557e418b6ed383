// The arena crowd's part of gameplay's intensity model and animation
// events: the match start's reset starts the crowd's sound, the away
// side's restart makes the home crowd groan, and an animation's crowd cue
// starts that cue. The crowd value and the crowd's update are the crowd
// renderer's. Main thread only.
#pragma once
#include <cstdint>

#include "presentation/arena/crowd/crowd_renderer.h"

struct GAME_ACTOR;

// A groan at the script strength of 0 percent (half the curved excitement).
void Arena_PlayAwayReaction();
// The value the next crowd cue takes (kept), and a cue started at a
// position: the crowd cue of that index with the default request.
void Crowd_SetCueValue(int32_t value);
int32_t Crowd_GetCueValue();
void Crowd_StartCue(int32_t zero, int32_t cue, const float position[4], int32_t second_cue);
// A crowd and bench reaction of kind 4 (ball release) or 5 (ball catch)
// at a position, with the side's attack direction and the player.
void Arena_PostReaction(int32_t kind, const float position[4], int32_t attack_direction, GAME_ACTOR* player);
