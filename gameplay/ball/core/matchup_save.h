// The matchup tables' section of a snapshot stream: per team the twenty
// player references (game slots, teamai/core/team_ai_save.h), the 20 rows of 36
// 16-bit counters and their 20 mirrored rows (little-endian), the count
// word and the 20 x 20 assister references; BALL_MATCHUP_STREAM_BYTES in
// all. A read that is short or meets a reference outside the match
// changes no table and leaves the cursor. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/multianim/tendencies/matchup_stats.h"

struct TEAMAI_STREAM;

constexpr uint32_t BALL_MATCHUP_TEAM_BYTES =
    4u * MATCHUP_PLAYERS + 2u * 2u * MATCHUP_PLAYERS * MATCHUP_COUNTERS + 4u + 4u * MATCHUP_PLAYERS * MATCHUP_PLAYERS;
constexpr uint32_t BALL_MATCHUP_STREAM_BYTES = 2u * BALL_MATCHUP_TEAM_BYTES;

// Writes or reads both teams' tables by the stream's mode (write, read,
// measure, check). 1 when the whole section passed; 0, nothing changed and
// the cursor where it was, otherwise.
int32_t Ball_SaveMatchupTables(TEAMAI_STREAM* stream);
