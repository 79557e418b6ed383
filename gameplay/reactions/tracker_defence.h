// The defensive trackers: the fading matchup matrix (who guarded whom,
// read back as the rules' guarded player and to blame defenders when a
// guarded player catches in the lane or scores), the help-position drift
// of a defender far from his man and his spot, and the stop credit of the
// player who won the ball on a steal. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

// Rows defender slot 1..5, columns offensive slot 1..5.
struct TRACKER_MATCHUP_STATE {
  float current[5][5];
  float previous[5][5];
  float shot[5][5];
  float set_defence_time;
};
const TRACKER_MATCHUP_STATE* GameType_GetMatchupState();

void GameType_SnapMatchupsAtShot();
void GameType_OnMatchupCatch(GAME_ACTOR* receiver, struct GAME_BALL* ball);
void GameType_OnMatchupScore(GAME_ACTOR* scorer);
// For a defender of the side on defence with slot 1..5: the five opponents
// by slot sorted by his current share, largest first; count entries of
// each array given (past the fifth: null and 0). 0 otherwise.
int32_t GameType_GetMatchupRanking(GAME_ACTOR* defender, GAME_ACTOR** players, float* shares, float* trends,
                                   int32_t count);
// The rules' name for the ranking with gaps between consecutive shares.
int32_t GameType_RankGuardTargets(GAME_ACTOR* defender, GAME_ACTOR** players, float* shares, float* gaps,
                                  int32_t count);
// The defender with the unique largest share of the player's column
// (above 0); 0 and the out untouched otherwise.
int32_t GameType_GetMainDefender(GAME_ACTOR* player, GAME_ACTOR** defender);

// The help zone of a defender of the side on defence: centre (x, z) and
// half-axes, from his assignment's zone type (its base type with the flag).
int32_t GameType_GetHelpZone(GAME_ACTOR* defender, float centre[2], float half_axes[2], int32_t base);
// The zone type's base type (3 -> 0, 5 -> 1, ...; others unchanged).
int32_t GameType_GetBaseZoneType(int32_t type);

void GameType_RememberStopper(GAME_ACTOR* player);
void GameType_OnStopConverted();
GAME_ACTOR* GameType_GetRememberedStopper();
