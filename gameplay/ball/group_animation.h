// The ball code's start of a placed behaviour group's animation. No group
// animations exist yet: the start is counted (tests read it) and plays
// nothing. Main thread only.
#pragma once
#include <cstdint>

struct BEHAVIOR_GROUP;

void Ball_StartGroupAnimation(BEHAVIOR_GROUP* group, int32_t flag);
int32_t Ball_GetGroupAnimationStarts();
void Ball_ResetGroupAnimationStarts();
