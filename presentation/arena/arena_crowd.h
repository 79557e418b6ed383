// The arena crowd as the intensity model feeds it, before crowd models
// exist: the arena has no crowd, so its value is 0 and its reactions, the
// intensity it is fed and its frame update do nothing. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

int32_t Arena_GetCrowdValue();
void Arena_ResetCrowdReactions();
void Arena_PlayAwayReaction();
void Arena_UpdateCrowdReaction(int32_t crowd_value);
void Arena_UpdateCrowd(float dt);
// The value the next crowd cue takes (kept), and a cue started at a
// position: with no crowd there is nobody to cue.
void Crowd_SetCueValue(int32_t value);
int32_t Crowd_GetCueValue();
void Crowd_StartCue(int32_t zero, int32_t cue, const float position[4], int32_t second_cue);
// A crowd and bench reaction of kind 4 (ball release) or 5 (ball catch)
// at a position, with the side's attack direction and the player.
void Arena_PostReaction(int32_t kind, const float position[4], int32_t attack_direction, GAME_ACTOR* player);
