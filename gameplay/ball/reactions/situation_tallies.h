// How much defensive pressure a player is under, and the per-game tallies
// a team keeps of it. Opponents are seen in distance bands of 243.84 cm and
// three sectors of court heading 0 (-60..-20, -20..20, 20..60 degrees).
// Tallies act only in the mode they name: tallying (the team records its
// history, mode 1) or set offence (it plays from one, mode 2); the running
// means halve their byte counts with a companion at 254 so old games weigh
// less. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct TEAM_GAME_RECORD;

constexpr int32_t BALL_TALLY_MODE = 1;
constexpr int32_t BALL_SET_OFFENCE_MODE = 2;
constexpr float BALL_BAND_LENGTH = 243.84f;
constexpr float BALL_TALLY_REACH = 365.76f;

// The nearest opponent (planar) standing a screen (a state of category 0x23
// or the screen contact state); null when he is farther than 304.8.
GAME_ACTOR* Ball_FindNearestSpotMover(const GAME_ACTOR* actor);
// 1 when the opponent's direction from the actor lies within 60 degrees of
// court heading 0 and within distance band 2, with his band and sector.
int32_t Ball_FindDefenderInFront(const GAME_ACTOR* actor, const GAME_ACTOR* opponent, int32_t* out_band,
                                 int32_t* out_sector);
// The mask of opponents around the actor: bit (band + 2 x sector) for each
// one in band 0 or 1. Answers whether any bit is set.
int32_t Ball_GetPressureBits(const GAME_ACTOR* actor, uint32_t* out_mask);
// The nearest opponent within 60 degrees of the actor's direction to the
// basket his team attacks; null none.
GAME_ACTOR* Ball_FindNearestInFrontOfBasket(const GAME_ACTOR* actor);
// 1 when the player's stick is pushed (magnitude 0.9 or more) within the
// angle (16-bit) of his heading to the point.
int32_t Ball_TestStickPass(const GAME_ACTOR* actor, const float point[4], int32_t angle);

// Tallying mode: the player's rating at his distance to the attacked basket
// enters his role's running mean.
void Ball_TallyDistanceMean(const GAME_ACTOR* actor);
float Ball_GetDistanceMean(const TEAM_GAME_RECORD* team, int32_t code);
// Tallying mode: value x 100 (halves away from zero, clamped to 0..100)
// enters the player's byte mean of the column (0 shot, 1 pass).
void Ball_TallyPercentMean(const GAME_ACTOR* actor, float value, int32_t column);
int32_t Ball_GetPercentMean(const TEAM_GAME_RECORD* team, int32_t code, int32_t column);
// Unless the actor's animation flags have bit 5 or 6: in the front court
// (beyond 304.8) the recorder's pressure stamp is set to now.
void Ball_UpdatePressureTallies(const GAME_ACTOR* actor);

// The band cell of a defender on a holder: {attempts, successes} byte
// counts and a weight, by shot-clock band, margin band, holder rating band
// and defender rating band.
struct BALL_BAND_CELL {
  uint8_t attempts;
  uint8_t successes;
  float weight;
};
BALL_BAND_CELL* Ball_GetBandCell(const GAME_ACTOR* defender, const GAME_ACTOR* holder);
// Counts an attempt, and a success when succeeded, in the pair's cell.
void Ball_CountBandAttempt(const GAME_ACTOR* defender, const GAME_ACTOR* holder, int32_t succeeded);
// Set-offence mode, live play: the first computer defender of the team
// guarding the holder, closer than 365.76, whose cell's success ratio times
// weight is at least 1; 1 with both named.
int32_t Ball_FindTallyDefender(const TEAM_GAME_RECORD* team, GAME_ACTOR** out_defender, GAME_ACTOR** out_holder);
void Ball_ClearTallyDefenderWeight(const GAME_ACTOR* defender, const GAME_ACTOR* holder);
// Set-offence mode and a held ball: whether the team's spot list names a
// spot the holder may go to.
int32_t Ball_IsSetOffenceEntryOpen(const TEAM_GAME_RECORD* team, const struct PossessionSituation* record);
// A set offence's plan to one of the team's spots: the spot drawn from its
// spot list, clamped to the court and back in whole feet, the plan a fresh
// one that sends the holder there. 0 with the tendency record's no-spot
// flag set when the list gives none.
int32_t Ball_PickSetOffenceSpot(TEAM_GAME_RECORD* team, struct PossessionSituation* record);
// Clears the means and band cells of both teams.
void Ball_ResetSituationTallies();
