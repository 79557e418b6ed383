// The rules' side of a computer offence's possession plan beyond its
// builders (possession_situation.h): which plan the holder follows, the
// executors the situation walker runs for each step kind, and the game
// start that links each team record to its user's history and builds the
// team's tendency record and situation block from it. Executors answer 1
// when their step is over (a step's weight is its time limit in seconds).
// Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct TEAM_GAME_RECORD;
struct PossessionSituation;

// 1 when a plan was started: the set-offence entry when the entry share of
// the clock bucket beats the block's entry threshold (at most 0.99), else the
// open-shooter plan when the inside shooter share beats the shooter
// threshold (at most 0.99), else the holder-action plan.
int32_t Rules_ChooseHolderPlan(TEAM_GAME_RECORD* team, PossessionSituation* record);
// Both need a kind-2 history link, the local play variant off and a held ball.
int32_t Rules_TryOpenShooterPlan(TEAM_GAME_RECORD* team, PossessionSituation* record);
int32_t Rules_TryHolderActionPlan(TEAM_GAME_RECORD* team, PossessionSituation* record);
// The team-mate of the holder more open than his arc side's mean openness
// (0.8 when empty) with the best rating above his mean rating (0.8 inside,
// 0.4 beyond the arc when empty); ties keep the earlier; null none.
GAME_ACTOR* Rules_PickOpenShooter(TEAM_GAME_RECORD* team, GAME_ACTOR* holder);

int32_t Rules_RunSituationMoveStep(PossessionSituation* record);
int32_t Rules_RunSituationSpotStep(PossessionSituation* record);
int32_t Rules_RunSituationTargetStep(PossessionSituation* record, TEAM_GAME_RECORD* team, int32_t kind);
int32_t Rules_RunSituationCutStep(PossessionSituation* record);
// Wait, then drive: the actor first runs near the target; the holder then
// waits for his ready team-mates (state 1), out the entry's wait (2), and
// drives to the target (3; his offensive move under 4 s).
int32_t Rules_RunSituationDriveStep(TEAM_GAME_RECORD* team, PossessionSituation* record);
// A free move: 1 once the step has an actor; 0 without a holder, while the
// holder's ready team-mates are short of the step's mark, and while no
// set-offence candidate names a player (none is listed yet).
int32_t Rules_RunSituationCandidateStep(PossessionSituation* record, TEAM_GAME_RECORD* team);
// The executor of the current step's kind, as the walker runs it.
int32_t Rules_RunSituationStep(PossessionSituation* record, TEAM_GAME_RECORD* team);

// Kind 1 for the only user on the side with a history, kind 2 for the user
// slot assigned to the team; a linked record of another size word is
// cleared, its play memory reset and its size word set.
void Rules_LinkTeamHistory(TEAM_GAME_RECORD* team);
// Game start: player codes, both links, the recorder cleared, each team's
// tendency record and situation block built, and a kind-1 history's play
// memory copied into the side's working history.
void Rules_SetUpTeamTendencies();
// The tendency record from the team's link: its mode (the link kind) and
// the shares the history's play memory gives; cleared without a link.
void Ball_BuildTendencies(TEAM_GAME_RECORD* team);

// 1 when no other on-court player stands within the radius of the lane
// from the point to the offence's basket, else the nearest one's distance
// to the lane over the radius.
float Behavior_GetLaneOpenness(const GAME_ACTOR* actor, const float point[4], float radius, float weight, int32_t flags);
// The openness of the actor's own place toward the offence's basket
// (radius 243.84, weight 0.3).
float Behavior_EvaluateOwnSpot(const GAME_ACTOR* actor);
