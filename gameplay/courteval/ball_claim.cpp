/*
 * Never reads the team record, so a null team also answers 0.
 */
#include "gameplay/courteval/ball_claim.h"

int32_t TeamAI_TryTeammateBallClaim(TEAM_GAME_RECORD*) { return 0; }
