// Posting league news: one builder per category, the priority rule, the
// posting into the feeds of the league teams involved and into the league
// feed, the game-result and playoff-game news, the daily news event (type
// 20) and the spotlight series of the season start. Teams outside the
// league (division above 5 and not group 4) reach only the league feed.
// Every builder draws the item's id from the game's random generator
// first; class-1 priorities read the first player's cached overall rating.
// A null team or player leaves its part out. Main thread only.
#pragma once
#include <cstdint>

#include "engine/hash/name_hash.h"
#include "league/game_mode/season/news_items.h"
#include "league/roster/league_date.h"

struct PLAYERDATA;
struct TEAMDATA;
struct COACHDATA;
struct SCHEDULE_GAME;

// Asks GameMode_PostNews for the computed priority.
constexpr int32_t NEWS_COMPUTED_PRIORITY = static_cast<int32_t>(0x80000000u);

// What the news needs of later code; a null entry answers as a world
// without it: no series found (a playoff game then gets the series-state
// kinds with 0 wins), no streaks, no daily items, no spotlight rows, no
// conference rank, no rivals.
struct LEAGUE_NEWS_SERVICES {
  // The series of a playoff game: 1 when found, with the bracket round
  // (0 the final, 3 the first round), the games won by the given winner
  // and loser and whether the series is decided.
  int32_t (*find_series_of_game)(const SCHEDULE_GAME* game, const TEAMDATA* winner, int32_t* round,
                                 int32_t* winner_wins, int32_t* loser_wins, int32_t* decided);
  // Current winning and losing streaks of a team.
  int32_t (*get_win_streak)(const TEAMDATA* team);
  int32_t (*get_loss_streak)(const TEAMDATA* team);
  // The season-phase items of the daily news step.
  void (*post_daily_news)(LEAGUE_DATE date);
  // Spotlight row: 1 when the row exists, with its team and player ids.
  int32_t (*get_spotlight_row)(int32_t list, int32_t row, int32_t* team_id, int32_t* player_id);
  // The online franchise or the matching option selects the 7-row list.
  int32_t (*use_short_spotlight_list)();
  // A team's rank 0..15 in its conference (-1 unknown) and whether two
  // teams are each other's rivals.
  int32_t (*get_conference_rank)(const TEAMDATA* team);
  int32_t (*are_rivals)(const TEAMDATA* a, const TEAMDATA* b);
};
// Copies the table; null restores the empty world.
void GameMode_SetLeagueNewsServices(const LEAGUE_NEWS_SERVICES* services);
const LEAGUE_NEWS_SERVICES& GameMode_GetLeagueNewsServices();

// Through the services: -1 and 0 without them.
int32_t GameMode_GetNewsConferenceRank(const TEAMDATA* team);
int32_t GameMode_AreNewsRivals(const TEAMDATA* a, const TEAMDATA* b);

// Posts into each given league team's feed and the league feed.
void GameMode_PostNews(LEAGUE_NEWS_ITEM* item, const TEAMDATA* a, const TEAMDATA* b, const TEAMDATA* c,
                       const TEAMDATA* d, int32_t priority);
// A null team posts into the league feed.
void GameMode_AddNewsToTeamFeed(LEAGUE_NEWS_ITEM* item, const TEAMDATA* team, int32_t priority);
int32_t GameMode_GetNewsPriorityClass(int32_t category);
int32_t GameMode_GetNewsPriority(const LEAGUE_NEWS_ITEM* item);

// ------------------------------------------------------------ builders

// Parts team, player: categories 1, 2, 7, 8, 9, 14, 33, 35, 36, 37, 40.
void GameMode_PostPlayerNews1(uint32_t kind, const TEAMDATA* team, const PLAYERDATA* player);
void GameMode_PostPlayerNews2(uint32_t kind, const TEAMDATA* team, const PLAYERDATA* player);
void GameMode_PostPlayerNews7(uint32_t kind, const TEAMDATA* team, const PLAYERDATA* player);
void GameMode_PostPlayerNews8(uint32_t kind, const TEAMDATA* team, const PLAYERDATA* player);
void GameMode_PostPlayerNews9(uint32_t kind, const TEAMDATA* team, const PLAYERDATA* player);
void GameMode_PostPlayerNews14(uint32_t kind, const TEAMDATA* team, const PLAYERDATA* player);
void GameMode_PostPlayerNews33(uint32_t kind, const TEAMDATA* team, const PLAYERDATA* player);
void GameMode_PostPlayerNews35(uint32_t kind, const TEAMDATA* team, const PLAYERDATA* player);
void GameMode_PostPlayerNews36(uint32_t kind, const TEAMDATA* team, const PLAYERDATA* player);
void GameMode_PostPlayerNews37(uint32_t kind, const TEAMDATA* team, const PLAYERDATA* player);
void GameMode_PostPlayerNews40(uint32_t kind, const TEAMDATA* team, const PLAYERDATA* player);
// Category 5: team, player, injury type, days.
void GameMode_PostDayToDayInjuryNews(uint32_t kind, const TEAMDATA* team, const PLAYERDATA* player,
                                     int32_t injury_type, int32_t days);
// Category 4, filled from the player's injury fields.
void GameMode_PostInjuryNews(uint32_t kind, const PLAYERDATA* player, const TEAMDATA* team);
// The kinds of injury news: the injured kind, the out-for-the-regular-
// season kind and the follow-up that league event 26 posts (category 3,
// GameMode_PostPlayerNewsById in league_event_handlers.h).
constexpr uint32_t NEWS_KIND_INJURED = "injury_injured"_kzhash;
constexpr uint32_t NEWS_KIND_OUT_FOR_SEASON = "injury_out_for_season"_kzhash;
constexpr uint32_t NEWS_KIND_INJURY_FOLLOW_UP = "injury_follow_up"_kzhash;
// Category 6: team, player, injury type, team.
void GameMode_PostPlayerNews6(uint32_t kind, const TEAMDATA* team, const PLAYERDATA* player, int32_t injury_type,
                              const TEAMDATA* other);
// Category 10: team, player, his age, a number.
void GameMode_PostPlayerNews10(uint32_t kind, const TEAMDATA* team, const PLAYERDATA* player, int32_t age,
                               int32_t number);
// Categories 11, 12: team, staff, staff.
void GameMode_PostStaffNews11(uint32_t kind, const TEAMDATA* team, const COACHDATA* a, const COACHDATA* b);
void GameMode_PostStaffNews12(uint32_t kind, const TEAMDATA* team, const COACHDATA* a, const COACHDATA* b);
// Category 13: team, team, player, player, value, value.
void GameMode_PostPlayerNews13(uint32_t kind, const TEAMDATA* a, const TEAMDATA* b, const PLAYERDATA* pa,
                               const PLAYERDATA* pb, int32_t value_a, int32_t value_b);
// Category 15: team, team, number.
void GameMode_PostTeamNews15(uint32_t kind, const TEAMDATA* a, const TEAMDATA* b, int32_t number);
// Categories 16-19: team, team, player, player (19: each player only when
// available).
void GameMode_PostPlayerNews16(uint32_t kind, const TEAMDATA* a, const TEAMDATA* b, const PLAYERDATA* pa,
                               const PLAYERDATA* pb);
void GameMode_PostPlayerNews17(uint32_t kind, const TEAMDATA* a, const TEAMDATA* b, const PLAYERDATA* pa,
                               const PLAYERDATA* pb);
void GameMode_PostPlayerNews18(uint32_t kind, const TEAMDATA* a, const TEAMDATA* b, const PLAYERDATA* pa,
                               const PLAYERDATA* pb);
void GameMode_PostPlayerNews19(uint32_t kind, const TEAMDATA* a, const TEAMDATA* b, const PLAYERDATA* pa,
                               const PLAYERDATA* pb);
// Category 28: player, player, team, team.
void GameMode_PostPlayerNews28(uint32_t kind, const PLAYERDATA* pa, const PLAYERDATA* pb, const TEAMDATA* a,
                               const TEAMDATA* b);
// Categories 26, 27, 32, 45: team (45 takes the default kind).
void GameMode_PostTeamNews26(uint32_t kind, const TEAMDATA* team);
void GameMode_PostTeamNews27(uint32_t kind, const TEAMDATA* team);
void GameMode_PostTeamNews32(uint32_t kind, const TEAMDATA* team);
void GameMode_PostTeamNews45(const TEAMDATA* team);
// Category 29: team, player, a season statistic of his.
void GameMode_PostPlayerNews29(uint32_t kind, const TEAMDATA* team, const PLAYERDATA* player, int32_t number);
// Category 30: the top three of an award ranking, team and player each.
void GameMode_PostPlayerNews30(uint32_t kind, const TEAMDATA* const teams[3], const PLAYERDATA* const players[3]);
// Category 31: team, team, number, player.
void GameMode_PostPlayerNews31(uint32_t kind, const TEAMDATA* a, const TEAMDATA* b, int32_t number,
                               const PLAYERDATA* player);
// Category 34: three teams.
void GameMode_PostTeamNews34(uint32_t kind, const TEAMDATA* a, const TEAMDATA* b, const TEAMDATA* c);
// Categories 38, 39: team, player, number, number.
void GameMode_PostPlayerNews38(uint32_t kind, const TEAMDATA* team, const PLAYERDATA* player, int32_t a, int32_t b);
void GameMode_PostPlayerNews39(uint32_t kind, const TEAMDATA* team, const PLAYERDATA* player, int32_t a, int32_t b);
// Category 41: team, team, player.
void GameMode_PostPlayerNews41(uint32_t kind, const TEAMDATA* a, const TEAMDATA* b, const PLAYERDATA* player);
// Categories 43, 44: no parts, the default kind.
void GameMode_PostLeagueNews43();
void GameMode_PostLeagueNews44();
// A broken record of the record book: category = the record-book kind;
// team, team, number, number, player, number.
void GameMode_PostRecordNews(int32_t category, uint32_t kind, const TEAMDATA* a, const TEAMDATA* b, int32_t n1,
                             int32_t n2, const PLAYERDATA* player, int32_t n3);
// Category 42, id := row: team and player when given.
void GameMode_PostSpotlightNews(uint32_t kind, int32_t row, const TEAMDATA* team, const PLAYERDATA* player);

// ------------------------------------------------------------ games

// The kinds of the result news (name hashes of their text keys).
uint32_t GameMode_GetResultNewsKind(int32_t winner_points, int32_t loser_points, int32_t winner_trailed,
                                    int32_t overtime);
// The kind of a decided series' news: "sweep_round_{0:d}{1}" or
// "win_round_{0:d}{1}"; 0 for the final (round 0) or a bad round.
uint32_t GameMode_GetSeriesNewsKind(int32_t bracket_round, int32_t winner_wins, int32_t loser_wins,
                                    int32_t overtime);
// While suspended (bulk recording) no result news is posted.
void GameMode_SetResultNewsSuspended(int32_t value);
void GameMode_PostGameResultNews(const SCHEDULE_GAME* game);
void GameMode_PostPlayoffGameNews(const SCHEDULE_GAME* game);
// League event 20: the daily step, then the next day's run queued; 1.
int32_t GameMode_RunDailyNewsEvent(LEAGUE_DATE date, int32_t parameter, void* context);
void GameMode_PostSpotlightSeries();
