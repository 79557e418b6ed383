// The set-play picks and the start-spot decoder of the actor core's play
// call.
// The focus player is the team's ball holder and his call is
// Ball_CallPlayForPlayer's (the isolation and post picks find none; the
// clock's call is Ball_CallPlayForClock; a small game calls none).
// Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct TEAM_GAME_RECORD;
struct PLAY_RECORD;
struct PLAY_STATE;

uint32_t SetPlay_PickSmallGame(const TEAM_GAME_RECORD* team);  // 0: see the body
GAME_ACTOR* SetPlay_FindFocusPlayer(const TEAM_GAME_RECORD* team, int32_t late);
uint32_t SetPlay_ChooseForPlayer(const TEAM_GAME_RECORD* team, GAME_ACTOR* player, int32_t category);
GAME_ACTOR* SetPlay_FindIsolationCandidate(const TEAM_GAME_RECORD* team, int32_t argument);
GAME_ACTOR* SetPlay_FindPostCandidate(const TEAM_GAME_RECORD* team, int32_t argument);

// Start spot 0 of the record {x, z}; 0 without a record.
int32_t SetPlay_GetFirstSpot(const PLAY_RECORD* row, float out[2]);
// The block set up from the row (Ball_InitPlayState): the five start spots
// as the slots' targets, x times the x factor and z times the z factor.
void SetPlay_DecodeSteps(PLAY_STATE* block, const PLAY_RECORD* row, float x_factor, float z_factor);
