// The court evaluation's share of the dunk contest: the per-frame step of
// the contest's flow (contests/dunk_contest_flow.h), the dunk chooser of
// the choose state and the best round points. Main thread only.
#pragma once
#include <cstdint>

struct DunkContestFlow;

// In a dunk contest: the frame time added to the time in state; in the
// choose state the chooser runs; the flow advances once the state's
// duration is reached, or on a user's skip press when the state is
// skippable and its time exceeds the minimum.
void CourtEval_UpdateDunkContest(float frame_time);
// The chooser fills the flow's chosen dunk, variant and actors. No dunk
// table exists to choose from, so it chooses none: the choose state runs
// until its time is up.
void CourtEval_ChooseDunk(DunkContestFlow* flow);
// The best round points among the contestants still in (points less the
// baseline); -1 when nobody counts.
int32_t CourtEval_GetBestDunkPoints();
