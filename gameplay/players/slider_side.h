// The game-slider side of a team in a match: side 0 plays with the user's
// sliders, side 1 with the computer's. When exactly one of the two teams
// is user-controlled (a user's set-up has its side), that team is side 0;
// when both or neither are, the first team record (home) is side 0.
// Main thread only.
#pragma once
#include <cstdint>

struct MATCH_BOX_LINE;

// A team's on-court record of the running match: home is the first. Its
// box line is the side's team line (gameplay/players/match_box_line.h).
struct TEAM_GAME_RECORD {
  int32_t team;  // 0 home, 1 away
  MATCH_BOX_LINE* box_line;
};

// The home (0) and away (1) records; null for any other index.
TEAM_GAME_RECORD* Player_GetTeamGameRecord(int32_t team);
// 1 when some user's set-up is on the record's side.
int32_t Player_IsTeamUserControlled(const TEAM_GAME_RECORD* record);
// 0 or 1; 0 for a null record.
int32_t Player_GetSliderSide(const TEAM_GAME_RECORD* record);
