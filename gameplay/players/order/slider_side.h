// The game-slider side of a team in a match: side 0 plays with the user's
// sliders, side 1 with the computer's. A team is user-controlled when bit 0
// of its possession record's flags is set (a player of the team has a
// user). When exactly one of the two teams is, that team is side 0 and the
// other side 1; when both or neither are, home is 0 and away 1. Main
// thread only.
#pragma once
#include <cstdint>

#include "gameplay/players/order/team_game_record.h"

// 0 or 1; 0 for a null record.
int32_t Player_GetSliderSide(const TEAM_GAME_RECORD* record);
