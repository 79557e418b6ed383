// The per-team matchup tables: every on-court player's row of 16-bit
// counters, credited to him and, in the mirrored rows, to the opponent he
// is matched against (the ball's credit, a seam), with each player's list
// of distinct assisting team-mates. The rules call the hooks when a field
// goal is made, a shot ends, a block starts and a possession ends; a
// global switch turns them all off. The layout is the one the ball's save
// stream reads. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct PLAYERDATA;
struct TEAM_GAME_RECORD;

constexpr int32_t MATCHUP_PLAYERS = 20;
constexpr int32_t MATCHUP_COUNTERS = 36;

struct MATCHUP_TABLE {
  PLAYERDATA* players[MATCHUP_PLAYERS];
  uint16_t own[MATCHUP_PLAYERS][MATCHUP_COUNTERS];
  uint16_t mirrored[MATCHUP_PLAYERS][MATCHUP_COUNTERS];
  int32_t count;
  PLAYERDATA* assisters[MATCHUP_PLAYERS][MATCHUP_PLAYERS];
};

// Side 0 or 1 (null otherwise).
MATCHUP_TABLE* MultiAnim_GetMatchupTable(int32_t side);
void MultiAnim_ResetMatchupTables();
// The game start: the tables reset, each listing its team's in-match
// players in team order (at most MATCHUP_PLAYERS).
void MultiAnim_StartMatchupTables();
// 1 turns every hook off.
void MultiAnim_SetMatchupHooksOff(int32_t off);
int32_t MultiAnim_AreMatchupHooksOff();
void MultiAnim_SetMatchupShooter(GAME_ACTOR* shooter);
void MultiAnim_SetMatchupRebounder(GAME_ACTOR* rebounder, int32_t kind);
void MultiAnim_SetMatchupAssister(GAME_ACTOR* assister);
GAME_ACTOR* MultiAnim_GetMatchupShooter();
GAME_ACTOR* MultiAnim_GetMatchupAssister();
GAME_ACTOR* MultiAnim_GetMatchupRebounder(int32_t* out_kind);

// The shot's flag word: bit 0x400 a three-point try.
void MultiAnim_OnShotCredited(GAME_ACTOR* player, uint32_t shot_flags);
void MultiAnim_OnShotEnded(GAME_ACTOR* player);
void MultiAnim_OnThreePointerMade(GAME_ACTOR* player);
void MultiAnim_OnTwoPointerMade(GAME_ACTOR* player);
void MultiAnim_OnShotMissed();

// Kind 0 the row's value, 1 its points, 2 and 3 counters 3 and 4; for
// the player's own and mirrored halves. 1 found, 0 (outs untouched) not.
int32_t MultiAnim_GetMatchupValues(int32_t side, const PLAYERDATA* player, int32_t* out_own, int32_t* out_opponent,
                                   int32_t kind);
// 1 lets the overlay draw.
void MultiAnim_SetMatchupOverlay(int32_t enabled);
void MultiAnim_DrawMatchupOverlay();
