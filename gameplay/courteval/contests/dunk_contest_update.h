// The court evaluation's share of the dunk contest: the per-frame step of
// the contest's flow (contests/dunk_contest_flow.h), the dunk chooser of
// the choose state and the best round points. Main thread only.
#pragma once
#include <cstdint>

struct ANIM_CONTEST_DUNK_ENTRY;
struct DunkContestFlow;
struct GAME_ACTOR;

// In a dunk contest: the frame time added to the time in state; in the
// choose state the chooser runs; the flow advances once the state's
// duration is reached, or on a user's skip press when the state is
// skippable and its time exceeds the minimum.
void CourtEval_UpdateDunkContest(float frame_time);
// The chooser, once a turn: for a contestant holding a ball, a dunk of the
// contest's dunk list at random, the variant (mirrored) whose take-off
// point is nearer him, the dunker as the only actor; the approach to the
// take-off point is pushed on him. An empty list chooses none: the choose
// state then runs until its time is up.
void CourtEval_ChooseDunk(DunkContestFlow* flow);
// The contest's dunk list: single-actor dunks on the contest dunk clip of
// the default clip set (empty while that clip is not loaded). A list set
// here stands in its place; null restores the default.
const ANIM_CONTEST_DUNK_ENTRY* CourtEval_GetContestDunkList(int32_t* count);
void CourtEval_SetContestDunkList(const ANIM_CONTEST_DUNK_ENTRY* entries, int32_t count);
// The best round points among the contestants still in (points less the
// baseline) of a table; -1 when nobody counts. The dunk contest's is
// table 0's.
int32_t CourtEval_GetBestRoundPoints(int32_t table);
int32_t CourtEval_GetBestDunkPoints();
// After the current contestant among his team-mates (from the away side's
// first player without one), the first whose player is in the table and
// not out; he becomes the contest record's current entrant. Null when none.
GAME_ACTOR* CourtEval_SelectNextContestant(int32_t table, GAME_ACTOR* current);
// The same on the three-point table (1) after the record's current
// entrant: 1 when one is found (he becomes the current entrant), else 0
// with the current entrant left as it was.
int32_t CourtEval_SelectNextShooter();
// The round's points move into the baselines; everybody below the best is
// out. Returns the number still in.
int32_t CourtEval_EndContestRound(int32_t table);

// A contestant's waiting spot by his court slot s: the chair row x =
// 1066.8, z = 762 + (s - 1) x 152.4, heading -16384 (answer 2). An arena
// seat (answer 1) would serve when the arena had as many seats as
// contestants; no arena seat list exists, so the chair row always serves.
// 0 for a null actor.
int32_t CourtEval_GetContestantWaitSpot(const GAME_ACTOR* actor, float spot[4], int32_t* heading);
