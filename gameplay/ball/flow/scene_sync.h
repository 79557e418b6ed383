// The two-step wait on online sync point 0 that holds the current team
// group scene until every machine has reached it. The wait is the ball
// module's; the game start resets it. Main thread only.
#pragma once
#include <cstdint>

// Nothing until both sides of the team group scene are ready with their
// resources (their multi-actor clips loaded) and nothing once done; the
// first step consumes the point when it is reached, the second marks the
// wait done when it is reached again.
void Ball_StepSceneSync();
// 1 once both steps have passed.
int32_t Ball_IsSceneSyncDone();
void Ball_ResetSceneSync();
