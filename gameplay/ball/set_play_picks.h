// The set-play picks and the step decoder as the team's play call uses
// them before the set-play loader exists. No play book is loaded, so every
// pick finds none (0 or null). A play row's spot data begins with its
// first spot as two floats {x, z} (row words 0 and 1); until the loader
// brings the step format, the decoder decodes that spot alone, into the
// first step's target. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct TEAM_GAME_RECORD;
struct BALL_PLAY_ROW;
struct SET_PLAY_STEP;

uint32_t SetPlay_PickForClock(const TEAM_GAME_RECORD* team);
uint32_t SetPlay_PickSmallGame(const TEAM_GAME_RECORD* team);
GAME_ACTOR* SetPlay_FindFocusPlayer(const TEAM_GAME_RECORD* team, int32_t late);
uint32_t SetPlay_ChooseForPlayer(const TEAM_GAME_RECORD* team, GAME_ACTOR* player, int32_t category);
GAME_ACTOR* SetPlay_FindIsolationCandidate(const TEAM_GAME_RECORD* team, int32_t argument);
GAME_ACTOR* SetPlay_FindPostCandidate(const TEAM_GAME_RECORD* team, int32_t argument);

// The row's first spot {x, z}; 0 without a row.
int32_t SetPlay_GetFirstSpot(const BALL_PLAY_ROW* row, float out[2]);
// Decodes the row's steps into the five steps, x times the x factor and z
// times the z factor.
void SetPlay_DecodeSteps(SET_PLAY_STEP steps[5], const BALL_PLAY_ROW* row, float x_factor, float z_factor);
