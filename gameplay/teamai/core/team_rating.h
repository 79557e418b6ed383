// The rating value of a team's team-AI record: the overall rating (0..99)
// of its in-match team, a mix of its players' composites, of its size and
// of its head coach (league/records/teams/team_strength.h), read when asked so
// that it follows the match's own copy of the team. Main thread only.
#pragma once
#include <cstdint>

struct TEAM_GAME_RECORD;

// 0 for a null record or outside a match.
int32_t TeamAI_GetRatingValue(const TEAM_GAME_RECORD* team);
