// What the broadcast says of a team's place in the league schedule: the
// opponent after this one, the strength of the coming games, home stands
// and road trips, the streak, the games of a series and its round, the
// season series between two teams, and a recently traded player worth a
// mention. Games are taken in schedule order through the team's next and
// previous links; a team is matched by its id, so a match copy answers as
// its league row. Every function answers its "none" value for null input.
//
// The match's set-up stores the six presentation games and the notable
// records of its two teams in the match schedule block; the getters read
// them until the next set-up. Main thread only.
#pragma once
#include <cstdint>

// The walks the rules read too (side runs, streaks, series games so far
// and length, the day after, following games of a kind, who won).
#include "script/bind/schedule_games.h"

struct PLAYERDATA;
struct TEAMDATA;
struct SCHEDULE_GAME;
struct TRADEHISTORYDATA;

// Opponent of the team's first game after the game whose opponent differs
// from this one's; at most 1000 games are skipped. Null when the games run out.
TEAMDATA* Overlay_FindNextOtherOpponent(const SCHEDULE_GAME* game, const TEAMDATA* team);
// Of the next count (at most 16) games, the one whose opponent rates
// highest (the earlier on ties; the first when none rates above 0).
SCHEDULE_GAME* Overlay_FindStrongestOpponentGame(const SCHEDULE_GAME* game, const TEAMDATA* team, int32_t count);
// Class 0 (much weaker) .. 4 (much stronger) of the next (previous 0) or
// previous count opponents against the team's own rating; 2 when fewer
// games exist, -1 for null.
int32_t Overlay_RateScheduleStrength(const SCHEDULE_GAME* game, int32_t count, const TEAMDATA* team,
                                     int32_t previous);
int32_t Overlay_RateNextSevenOpponents(const SCHEDULE_GAME* game, const TEAMDATA* team);
int32_t Overlay_RateLastSevenOpponents(const SCHEDULE_GAME* game, const TEAMDATA* team);
// Share of the next or previous count games with the team as side 0;
// -1.0 when fewer exist or for null.
float Overlay_GetSide0Share(const SCHEDULE_GAME* game, const TEAMDATA* team, int32_t count, int32_t previous);
float Overlay_GetNextSevenSide0Share(const SCHEDULE_GAME* game, const TEAMDATA* team);
float Overlay_GetLastSevenSide0Share(const SCHEDULE_GAME* game, const TEAMDATA* team);

int32_t Overlay_Side0Won(const SCHEDULE_GAME* game);
int32_t Overlay_CountRecentWins(const SCHEDULE_GAME* game, const TEAMDATA* team, int32_t count);
int32_t Overlay_CountRecentLosses(const SCHEDULE_GAME* game, const TEAMDATA* team, int32_t count);


// 1 for the first series of side 0, one more each time side 0's earlier
// playoff games change opponent; 0 for null or a game of another kind.
int32_t Overlay_GetPlayoffRound(const SCHEDULE_GAME* game);
int32_t Overlay_DaysToLastScheduledGame(const SCHEDULE_GAME* game);

// The season series: a's wins against b over both head-to-head rows, b's,
// and their sum; the single counts of the rows (0 without a row).
int32_t Overlay_GetHeadToHeadFirst(const TEAMDATA* a, const TEAMDATA* b);
int32_t Overlay_GetHeadToHeadSecond(const TEAMDATA* a, const TEAMDATA* b);
int32_t Overlay_GetHeadToHeadTotal(const TEAMDATA* a, const TEAMDATA* b);
int32_t Overlay_GetHeadToHeadFirstCount(const TEAMDATA* a, const TEAMDATA* b);
int32_t Overlay_GetHeadToHeadSecondCount(const TEAMDATA* a, const TEAMDATA* b);
int32_t Overlay_GetHeadToHeadReverseSecond(const TEAMDATA* a, const TEAMDATA* b);

int32_t Overlay_IsSameSeries(const SCHEDULE_GAME* a, const SCHEDULE_GAME* b);
SCHEDULE_GAME* Overlay_FindSeriesEnd(const SCHEDULE_GAME* game);
TEAMDATA* Overlay_FindOpponentAfterSeries(const SCHEDULE_GAME* game, const TEAMDATA* team);

// ------------------------------------------------------------ the match's block

// The match's promo and featured games and its notable-record searches are
// the match presentation's subject block (match_presentation.h), filled at
// each begin; these read it. The promo record is the promo list's game
// after those the match's promos have shown (null past the third).
const SCHEDULE_GAME* Overlay_GetCurrentPromoRecord();
const SCHEDULE_GAME* Overlay_GetFeaturedGame1();
const SCHEDULE_GAME* Overlay_GetFeaturedGame2();
const SCHEDULE_GAME* Overlay_GetFeaturedGame3();

// The traded player worth most now: a player of at least 0.65 overall in a
// trade slot of the team, scored overall / max(1, days since x 0.1). The
// Any form also takes a slot whose first team is empty by its second.
const TRADEHISTORYDATA* Overlay_FindNotableRecord(const TEAMDATA* team, int32_t* slot, const PLAYERDATA** player);
const TRADEHISTORYDATA* Overlay_FindNotableRecordAny(const TEAMDATA* team, int32_t* slot,
                                                     const PLAYERDATA** player);
// The stored searches of the match's home or away team; null otherwise.
const TRADEHISTORYDATA* Overlay_GetNotableRecord(const TEAMDATA* team, int32_t* slot, const PLAYERDATA** player);
const TRADEHISTORYDATA* Overlay_GetNotableRecordAny(const TEAMDATA* team, int32_t* slot, const PLAYERDATA** player);

// ------------------------------------------------------------ playoff series

// 1 when the team is the match's home or away team, a schedule exists and
// the team holds a seed of the league's bracket.
int32_t Overlay_IsPlayoffTeam(const TEAMDATA* team);
// The team's wins and its opponent's in the bracket series holding the game.
int32_t Overlay_GetSeriesWins(const SCHEDULE_GAME* game, const TEAMDATA* team);
int32_t Overlay_GetSeriesLosses(const SCHEDULE_GAME* game, const TEAMDATA* team);
int32_t Overlay_IsMatchPlayoffTeam(const TEAMDATA* team);
int32_t Overlay_GetCurrentSeriesWins(const TEAMDATA* team);
int32_t Overlay_GetCurrentSeriesLosses(const TEAMDATA* team);
