// The court evaluation's share of the dunk contest: the per-frame step of
// the contest's flow (contests/dunk_contest_flow.h), the dunk chooser of
// the choose state and the best round points. Main thread only.
#pragma once
#include <cstdint>

struct DunkContestFlow;
struct GAME_ACTOR;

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
// baseline) of a table; -1 when nobody counts. The dunk contest's is
// table 0's.
int32_t CourtEval_GetBestRoundPoints(int32_t table);
int32_t CourtEval_GetBestDunkPoints();
// After the current contestant among his team-mates (from the away side's
// first player without one), the first whose player is in the table and
// not out; he becomes the contest record's current entrant. Null when none.
GAME_ACTOR* CourtEval_SelectNextContestant(int32_t table, GAME_ACTOR* current);
// The round's points move into the baselines; everybody below the best is
// out. Returns the number still in.
int32_t CourtEval_EndContestRound(int32_t table);

// A contestant's waiting spot by his court slot s: the chair row x =
// 1066.8, z = 762 + (s - 1) x 152.4, heading -16384 (answer 2). An arena
// seat (answer 1) would serve when the arena had as many seats as
// contestants; no arena seat list exists, so the chair row always serves.
// 0 for a null actor.
int32_t CourtEval_GetContestantWaitSpot(const GAME_ACTOR* actor, float spot[4], int32_t* heading);
