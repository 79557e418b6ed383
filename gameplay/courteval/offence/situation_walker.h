// The walk of a computer offence's possession plan (rules/history/possession_situation.h):
// every update the executor of the current step's kind runs
// (rules/history/situation_steps.h), before kinds 1 to 8 and 13 after the holder's
// pass toward the step's player (ball/plays/entry_pass.h); when it reports the step over the walk moves
// to the next step, restarts the step time and the side's step state;
// otherwise the step time grows by the frame time. Main thread only.
#pragma once
#include <cstdint>

struct TEAM_GAME_RECORD;
struct PossessionSituation;

// 1 once the plan is finished (its last step over, or no plan).
int32_t CourtEval_WalkSituation(TEAM_GAME_RECORD* team, PossessionSituation* record, float dt);
// The holder-action step: once the holder's ready team-mates reach the
// step's mark he starts his own action (the team AI's decision for him);
// 1 when started.
int32_t CourtEval_RunReadyStep(PossessionSituation* record);
