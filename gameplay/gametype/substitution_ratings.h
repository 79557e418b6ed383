// What the computer coach asks of the game types: the cover mask of the
// positions next to players in foul trouble, a player's lineup position,
// the end-game mode, the ratings of the bench and court candidates, the
// pick of substitutes and the line-up order, and the recent-substitution
// test. The rating rules are the game types' own, not written yet: the
// bench rating rates nobody, the court rating keeps everyone (verdict 6),
// so no candidate is replaced; nobody is in foul trouble and no end-game
// mode holds. The recent-substitution test is kept for real. Main thread
// only.
#pragma once
#include <cstdint>

struct PLAYERDATA;
struct TEAM_GAME_RECORD;
struct TeamCoachRecord;

// Verdict 6 keeps a candidate where he is.
constexpr int32_t GAMETYPE_VERDICT_KEEP = 6;

struct SUBSTITUTION_CANDIDATE {
  PLAYERDATA* player;
  int32_t ratings[5];      // filled by the rating operations
  int32_t lineup_position;  // 0..4
  float energy;             // effective energy
  int32_t side_slot;
  int32_t court_index;  // court slot - 1, 99 on the bench
  int32_t verdict;
};

uint32_t GameType_GetPositionCoverMask(const TEAM_GAME_RECORD* team);
// 0..4 by the game type's line-up rules; 0 while they are not written.
int32_t GameType_GetLineupPosition(const PLAYERDATA* player);
void GameType_GetEndGameMode(const TEAM_GAME_RECORD* team, int32_t* blowout, int32_t* crunch_time);
void GameType_RateBenchPlayers(SUBSTITUTION_CANDIDATE* bench, int32_t count, float percentage, int32_t mode,
                               int32_t blowout, int32_t crunch_time, uint32_t cover_mask, int32_t energy_mode);
// The number of court candidates whose verdict is not 6.
int32_t GameType_RateCourtPlayers(int32_t energy_mode, SUBSTITUTION_CANDIDATE* court, int32_t count, float percentage,
                                  int32_t mode, int32_t allowed, int32_t recently, int32_t crunch_time,
                                  int32_t blowout);
void GameType_PickSubstitutes(SUBSTITUTION_CANDIDATE* five[5], SUBSTITUTION_CANDIDATE* court, int32_t court_count,
                              SUBSTITUTION_CANDIDATE* bench, int32_t bench_count, int32_t limit, float percentage,
                              int32_t period_mode, int32_t energy_mode);
void GameType_ArrangeLineup(SUBSTITUTION_CANDIDATE* five[5]);
// 1 while the time since the record's last substitution is below the
// period-length curve: {300, 720 -> 60, 150} s in energy mode, {300, 720 ->
// 90, 168} s otherwise. 0 for a null record.
int32_t GameType_WasSubstitutedRecently(const TeamCoachRecord* record, int32_t energy_mode);
