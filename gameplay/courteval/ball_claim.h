// A team-mate's claim of the current ball, before the ball-save animations
// exist: without them no player can claim it, so the claim answers 0.
// Main thread only.
#pragma once
#include <cstdint>

struct TEAM_GAME_RECORD;

// 1 when a player of the team claimed the current ball, else 0.
int32_t TeamAI_TryTeammateBallClaim(TEAM_GAME_RECORD* team);
