// The arena crowd as the intensity model feeds it, before crowd models
// exist: the arena has no crowd, so its value is 0 and its reactions, the
// intensity it is fed and its frame update do nothing. Main thread only.
#pragma once
#include <cstdint>

int32_t Arena_GetCrowdValue();
void Arena_ResetCrowdReactions();
void Arena_PlayAwayReaction();
void Arena_UpdateCrowdReaction(int32_t crowd_value);
void Arena_UpdateCrowd(float dt);
