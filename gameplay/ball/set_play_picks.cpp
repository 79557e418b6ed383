/*
 * Answers the play picks with none and turns the first spot of a play row into a target position,
 * SetPlay_DecodeSteps reading the row through SetPlay_GetFirstSpot.
 */
#include "gameplay/ball/set_play_picks.h"

#include <cstring>

#include "gameplay/actors/set_play.h"
#include "gameplay/ball/play_table.h"

uint32_t SetPlay_PickForClock(const TEAM_GAME_RECORD*) { return 0; }
uint32_t SetPlay_PickSmallGame(const TEAM_GAME_RECORD*) { return 0; }
GAME_ACTOR* SetPlay_FindFocusPlayer(const TEAM_GAME_RECORD*, int32_t) { return nullptr; }
uint32_t SetPlay_ChooseForPlayer(const TEAM_GAME_RECORD*, GAME_ACTOR*, int32_t) { return 0; }
GAME_ACTOR* SetPlay_FindIsolationCandidate(const TEAM_GAME_RECORD*, int32_t) { return nullptr; }
GAME_ACTOR* SetPlay_FindPostCandidate(const TEAM_GAME_RECORD*, int32_t) { return nullptr; }

int32_t SetPlay_GetFirstSpot(const BALL_PLAY_ROW* row, float out[2]) {
  if (!row || !out) return 0;
  // Copies the bits of the word, since a cast of its value would convert the number instead.
  std::memcpy(&out[0], &row->words[0], sizeof(float));
  std::memcpy(&out[1], &row->words[1], sizeof(float));
  return 1;
}

void SetPlay_DecodeSteps(SET_PLAY_STEP steps[5], const BALL_PLAY_ROW* row, float x_factor, float z_factor) {
  float spot[2];
  // Without a row the steps keep their old contents; with one, only steps[0].target is written.
  if (!steps || !SetPlay_GetFirstSpot(row, spot)) return;
  steps[0].target[0] = spot[0] * x_factor;
  steps[0].target[1] = 0.0f;
  steps[0].target[2] = spot[1] * z_factor;
  steps[0].target[3] = 1.0f;
}
