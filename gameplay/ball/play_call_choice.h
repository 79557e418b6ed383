// The play call's ranking of a team's players for a play kind: kind 0 by
// rating 65 and a bonus of rating 20, kind 1 by rating 15 and a whole-
// number bonus of rating 20 (good players only: rating 5 at least 60),
// kind 2 by rating 3 with a bonus of rating 20 above 70. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct TEAM_GAME_RECORD;

// The player's score for the kind; -1 for another kind or a player without
// ratings.
float Ball_ScorePlayerForPlay(const GAME_ACTOR* player, int32_t kind);
// Every player of the team scored (kind 1 with only_good skips those with
// rating 5 below 60) and sorted by score, highest first, ties in team
// order; the best when his score reaches minimum, else null.
GAME_ACTOR* Ball_RankPlayersForPlay(TEAM_GAME_RECORD* team, int32_t kind, float minimum, int32_t only_good);
