// The arena crowd's reactions as the intensity model feeds them, before
// crowd reactions exist: the reactions and the intensity they are fed do
// nothing. The crowd value and the crowd's update are the crowd
// renderer's. Main thread only.
#pragma once
#include <cstdint>

#include "presentation/arena/crowd/crowd_renderer.h"

struct GAME_ACTOR;

void Arena_ResetCrowdReactions();
void Arena_PlayAwayReaction();
void Arena_UpdateCrowdReaction(int32_t crowd_value);
// The value the next crowd cue takes (kept), and a cue started at a
// position: with no crowd there is nobody to cue.
void Crowd_SetCueValue(int32_t value);
int32_t Crowd_GetCueValue();
void Crowd_StartCue(int32_t zero, int32_t cue, const float position[4], int32_t second_cue);
// A crowd and bench reaction of kind 4 (ball release) or 5 (ball catch)
// at a position, with the side's attack direction and the player.
void Arena_PostReaction(int32_t kind, const float position[4], int32_t attack_direction, GAME_ACTOR* player);
