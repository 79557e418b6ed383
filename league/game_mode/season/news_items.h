// League news items and feeds. A news item is a fixed 220-byte record:
// a category 0..45, a kind (the name hash of its text), a 31-bit id, the
// posting and event dates, a priority and up to eight typed parts (teams by
// league slot, players by roster index, staff members, injury types, day
// counts, numbers). There are 31 feeds in LEAGUE_STATE: 0..29 belong to
// the league slots' teams and keep the 11 newest items, newest first; 30 is
// the league feed and keeps the 6 best-scored items, youngest first. Feed
// writes go through the league state's write lock like every league record
// store; an unknown feed or a null item changes nothing.
//
// The game notes read a finished SCHEDULE_GAME's box score (a side's
// players are its box-score rows) and the players' career and season
// highs. Main thread only.
#pragma once
#include <cstddef>
#include <cstdint>

struct PLAYERDATA;
struct TEAMDATA;
struct COACHDATA;
struct SCHEDULE_GAME;

// Part kinds.
constexpr uint8_t NEWS_PART_NONE = 0;
constexpr uint8_t NEWS_PART_NUMBER = 1;  // 1..3 numbers
constexpr uint8_t NEWS_PART_PLAYER = 4;
constexpr uint8_t NEWS_PART_INJURY = 5;
constexpr uint8_t NEWS_PART_DAYS = 6;
constexpr uint8_t NEWS_PART_TEAM = 7;
constexpr uint8_t NEWS_PART_STAFF = 8;
constexpr uint8_t NEWS_PART_VALUE = 9;

constexpr int32_t NEWS_ITEM_PARTS = 8;
constexpr int32_t NEWS_TEAM_FEEDS = 30;
constexpr int32_t NEWS_LEAGUE_FEED = 30;
constexpr int32_t NEWS_TEAM_FEED_ITEMS = 11;
constexpr int32_t NEWS_LEAGUE_FEED_ITEMS = 6;
constexpr uint8_t NEWS_NO_TEAM_SLOT = 255;

// One part, 24 bytes:
//   +0 kind, +1 team league slot (255 none), +2 and +3 two flags,
//   +4 value (numbers, injury type, days), +8 roster player index (-1),
//   +12 staff index (-1), +16 an 8-byte sub-record.
struct LEAGUE_NEWS_PART {
  uint8_t kind;
  uint8_t team_slot;
  uint8_t flag_a;
  uint8_t flag_b;
  int32_t value;
  int32_t player;
  int32_t staff;
  uint8_t sub[8];
};
static_assert(sizeof(LEAGUE_NEWS_PART) == 24);

// The item, 220 bytes:
//   +0 id (31 bits), +4 kind hash, +8 category, +9 part count,
//   +10 flag word, +12 posting date, +16 event date (LEAGUE_DATE, 0 unset),
//   +20 priority (signed, -1 lowest), +24 the key of the scheduled game
//   the item tells of (0 none), +28 eight parts.
struct LEAGUE_NEWS_ITEM {
  uint32_t id;
  uint32_t kind;
  uint8_t category;
  uint8_t part_count;
  uint16_t flags;
  uint32_t posting_date;
  uint32_t event_date;
  int32_t priority;
  uint32_t game_key;
  LEAGUE_NEWS_PART parts[NEWS_ITEM_PARTS];
};
static_assert(sizeof(LEAGUE_NEWS_ITEM) == 220);
static_assert(offsetof(LEAGUE_NEWS_ITEM, category) == 8 && offsetof(LEAGUE_NEWS_ITEM, posting_date) == 12);
static_assert(offsetof(LEAGUE_NEWS_ITEM, priority) == 20 && offsetof(LEAGUE_NEWS_ITEM, parts) == 28);

// ------------------------------------------------------------ items

// Category, kind, id, flags, dates, priority and part count 0; every part
// empty (value 0, player -1, slot 255, staff -1, flags and sub-record 0).
void GameMode_InitNewsItem(LEAGUE_NEWS_ITEM* item);
// The team's league slot: 30 for no team, 31 for a team outside the
// league. Below 31 an item given is initialised and, unless the league
// state is write-locked, takes a random 31-bit id.
int32_t GameMode_InitTeamNewsItem(const TEAMDATA* team, LEAGUE_NEWS_ITEM* item);
// Category 4 (or 3) and the kind; parts team, player, the player's injury
// type and days; part count 4.
void GameMode_FillPlayerNewsCategory4(const PLAYERDATA* player, LEAGUE_NEWS_ITEM* item, const TEAMDATA* team,
                                      uint32_t kind);
void GameMode_FillPlayerNewsCategory3(const PLAYERDATA* player, LEAGUE_NEWS_ITEM* item, const TEAMDATA* team,
                                      uint32_t kind);
// Appends a part (nothing once the item holds 8); returns the part or null.
LEAGUE_NEWS_PART* GameMode_AddNewsTeamPart(LEAGUE_NEWS_ITEM* item, const TEAMDATA* team);
LEAGUE_NEWS_PART* GameMode_AddNewsPlayerPart(LEAGUE_NEWS_ITEM* item, const PLAYERDATA* player);
LEAGUE_NEWS_PART* GameMode_AddNewsStaffPart(LEAGUE_NEWS_ITEM* item, const COACHDATA* staff);
LEAGUE_NEWS_PART* GameMode_AddNewsValuePart(LEAGUE_NEWS_ITEM* item, uint8_t kind, int32_t value);
// Removes every item with a player part naming the player from every
// feed; the other items keep their order.
void GameMode_RemovePlayerNews(const PLAYERDATA* player);
// The n-th (0-based) team, player or staff part's record, or null.
TEAMDATA* GameMode_FindNewsTeam(const LEAGUE_NEWS_ITEM* item, int32_t n);
PLAYERDATA* GameMode_FindNewsPlayer(const LEAGUE_NEWS_ITEM* item, int32_t n);
COACHDATA* GameMode_FindNewsStaff(const LEAGUE_NEWS_ITEM* item, int32_t n);
// The news-pending flag of the post-game news code.
void GameMode_SetNewsPending(int32_t value);
int32_t GameMode_IsNewsPending();
void GameMode_ClearNewsPending();

// ------------------------------------------------------------ photo and layout

int32_t GameMode_GetNewsPhotoX(const LEAGUE_NEWS_ITEM* item);
int32_t GameMode_GetNewsPhotoY(const LEAGUE_NEWS_ITEM* item);
// A package file name, or null.
const char* GameMode_GetNewsBackground(const LEAGUE_NEWS_ITEM* item);
int32_t GameMode_GetNewsLayout(const LEAGUE_NEWS_ITEM* item);

// ------------------------------------------------------------ feeds

// Feeds 0..29: the item enters at the top and the oldest of 11 falls out.
// Feed 30: the item joins, every item is aged against the league date and
// scored weight[age] x priority (1, 0.9, 0.75, 0.5, 0.1, then 0), the best
// 6 are kept and ordered youngest first. 1, or 0 for a bad feed or item.
int32_t GameMode_AddNewsToFeed(int32_t feed, const LEAGUE_NEWS_ITEM* item);
// 0 for an unknown feed.
int32_t GameMode_GetNewsFeedCount(int32_t feed);
// Null outside the feed's items.
const LEAGUE_NEWS_ITEM* GameMode_GetNewsFeedItem(int32_t feed, int32_t index);
float GameMode_GetNewsFeedScore(int32_t feed, int32_t index);
// Empties every feed (unless write-locked).
void GameMode_ClearNewsFeeds();

// ------------------------------------------------------------ game notes

// Career points (30,000 .. 5,000), then rebounds (10,000, 5,000, 3,000),
// then assists, passed in this game by a player of either side. 1 when
// found, with the threshold, the note's text hash and the player.
int32_t GameMode_FindCareerMilestone(const SCHEDULE_GAME* game, int32_t side, int32_t* value_out,
                                     uint32_t* text_out, PLAYERDATA** player_out);
// The other side's best performance: quadruple or triple double, else
// (with high_flag) a career high, else (with both flags) a season high.
// Null when there is none.
PLAYERDATA* GameMode_FindBestPerformance(const SCHEDULE_GAME* game, int32_t side, int32_t* value_out,
                                         uint32_t* text_out, int32_t season_flag, int32_t high_flag);
// The league player with the highest season value of the stat.
void GameMode_FindLeagueLeader(PLAYERDATA** player_out, TEAMDATA** team_out, float* value_out, int32_t stat);
// 0..20; one random draw for a game that is not between special groups.
float GameMode_GetGameInterest(const SCHEDULE_GAME* game);
