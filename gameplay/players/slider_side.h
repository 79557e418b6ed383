// The game-slider side of a team in a match: side 0 plays with the user's
// sliders, side 1 with the computer's. When exactly one of the two teams
// is user-controlled (a user's set-up has its side), that team is side 0;
// when both or neither are, the first team record (home) is side 0.
// Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/players/team_game_record.h"

// 1 when some user's set-up is on the record's side.
int32_t Player_IsTeamUserControlled(const TEAM_GAME_RECORD* record);
// 0 or 1; 0 for a null record.
int32_t Player_GetSliderSide(const TEAM_GAME_RECORD* record);
