// Whether a scoring run is worth a comment: the commentary asks it of a
// team that both it and its opponent rate as strong sides and that faces
// the other side's run. Main thread only.
#pragma once
#include <cstdint>

struct TEAM_GAME_RECORD;

constexpr int32_t RULES_RUN_COMMENT_RATING = 60;
constexpr int32_t RULES_RUN_COMMENT_POINTS = 8;

// 1 when the game clock is above 10 % and below 80 % of the period length,
// the time left (Actor_GetClockTimeLeft) is at least 15 s, the team's score
// margin is below 5 and the match's best run belongs to the other team
// with more than 8 points.
int32_t Actor_IsTeamFacingRun(const TEAM_GAME_RECORD* team);
// 1 when the team exists, its and its opponent's team-AI rating values are
// at least 60 and it is facing a run.
int32_t Rules_IsRunWorthComment(const TEAM_GAME_RECORD* team);
