// The team-focus term of the in-game ratings as the court evaluation
// hands it on: the game type's focus term of the player's team record
// (the away record for a player whose row carries an away side bit, else
// the home record). No game type sets a focus yet, so the term is 0. Main
// thread only.
#pragma once
#include <cstdint>

struct PLAYER_GAME_STATE;

float CourtEval_GetTeamFocusRatingTerm(const PLAYER_GAME_STATE* state, int32_t index, float value);
