// The team AI's curves that an on-ball defender's facing consults: the
// side offset by the handler's approach angle, the turn weight's factors
// (the facing error, the target's departure from the man, the man's stick)
// and the turn threshold by the basket-to-aim angle. Angles are in 16-bit
// units except the approach angle, in degrees. Compiled tuning.
#pragma once
#include "gameplay/teamai/geometry/team_ai_geometry.h"

extern const TUNING_CURVE3 TEAMAI_ONBALL_APPROACH_OFFSET;  // {0, 45, 90 | 0, 0x1555, 0x2aab}
extern const TUNING_CURVE3 TEAMAI_ONBALL_TURN_ERROR;       // {0, 0x1555, 0x4000 | 0, 0.6, 1}
extern const TUNING_CURVE3 TEAMAI_ONBALL_AIM_ERROR;        // {0, 0x2000, 0x4000 | 1, 0.9, 0.8}
extern const TUNING_CURVE3 TEAMAI_ONBALL_STICK;            // {0, 0.5, 1 | 0.7, 0.85, 1}
extern const TUNING_CURVE3 TEAMAI_ONBALL_THRESHOLD;        // {0, 0x4000, 0x8000 | 0.3, 0.2, 0.1}
