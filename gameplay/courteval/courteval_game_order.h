// What the game start and the per-frame gameplay step ask of court-position
// evaluation and of its drill options before those modules exist. The
// module reset clears the per-game records that court evaluation already
// keeps (both teams' control records, the help entries, the play-clock
// starts, the defender slots and the situation records). No court-extent
// data, one-on-one spacing or drill option exists yet: the extents stay
// unset, spacing does nothing, the drill option's timer has nothing to
// reset or step, and no drill option names a ball count. Main thread only.
#pragma once
#include <cstdint>

// Game start.
void CourtEval_ResetModuleState();
void CourtEval_InitCourtExtents();
void DrillOption_ResetTimer();
// 1 and the count when the running drill option names its own number of
// balls; 0 (out untouched) when none does.
int32_t DrillOption_GetBallCount(int32_t* out_count);

// Per frame.
void CourtEval_UpdateOneOnOneSpacing(float dt);
void DrillOption_Update(float dt);
