// The league beside the match for the studio segments: the other games of
// the day, scored by how newsworthy they are and split into the featured
// games shown one by one and pages of a results list; the teams' large
// logos; and, in a living-season game, the weekly and monthly award
// winners. The day's box scores are the schedule's day scoreboard. The
// block lives from the halftime show's start to its end; the award block
// for the presentation. Main thread only.
#pragma once
#include <cstdint>

struct SCHEDULE_GAME;
struct TEAMDATA;
struct PLAYERDATA;
struct GFX_TEXTURE;
class KZSTRINGBUFFER;

constexpr int32_t LEAGUE_DATA_MAX_GAMES = 15;
constexpr int32_t LEAGUE_DATA_TABLE_ROWS = 15;  // list counts 0..14
constexpr int32_t LEAGUE_DATA_PAGES = 4;
constexpr int32_t LEAGUE_DATA_CRITERIA = 10;
constexpr uint32_t LEAGUE_LOGOS_KEY = 0x2edd6e1bu;
constexpr uint32_t LEAGUE_LOGO_TEXTURE_TYPE = 0x5c369069u;
constexpr int32_t AWARD_STAT_COUNT = 6;
constexpr uint32_t AWARD_RECORD_TEXT = 0x8ef8a256u;  // two whole numbers
constexpr uint32_t AWARD_NUMBER_TEXT = 0x73e874d9u;  // one number

extern const float LEAGUE_CRITERION_WEIGHTS[LEAGUE_DATA_CRITERIA];
extern const float LEAGUE_STATUS_FACTORS[4];
extern const int32_t LEAGUE_FEATURED_COUNTS[LEAGUE_DATA_TABLE_ROWS];
extern const int32_t LEAGUE_PAGE_SIZES[LEAGUE_DATA_TABLE_ROWS][LEAGUE_DATA_PAGES];

// What the block asks of modules the league does not keep (empty: no
// rivals, no user-slot seen dates, no logo texture).
struct LEAGUE_DATA_SERVICES {
  const TEAMDATA* (*RosterRecord_GetTeamRival)(const TEAMDATA* team) = nullptr;
  // The weekly (0) or monthly (1) date word of a user slot 0..9.
  uint32_t (*GetUserSlotAwardDate)(int32_t slot, int32_t monthly) = nullptr;
  void (*SetUserSlotAwardDate)(int32_t slot, int32_t monthly, uint32_t date) = nullptr;
  // The shared logos package's load (key 0x2edd6e1b, "logos_large.iff"):
  // 1 when requested; `loaded` tells the block once it can be read.
  int32_t (*AcquireLogos)(void (*loaded)()) = nullptr;
  void (*ReleaseLogos)() = nullptr;
  // A texture by name hash in the logos package; null when none.
  GFX_TEXTURE* (*FindLogoTexture)(uint32_t name_hash) = nullptr;
  // What the material listener binds beside the logos: the player's
  // portrait of the overlay portrait packages, the team's name texture,
  // the team's logo in the overlays' team-logo context; whether the reel
  // maker is busy (then the next match's teams are shown).
  GFX_TEXTURE* (*Overlay_FindPackagePortraitByNumber)(const PLAYERDATA* player) = nullptr;
  GFX_TEXTURE* (*GameText_FindTeamNameTexture)(const TEAMDATA* team) = nullptr;
  GFX_TEXTURE* (*Overlay_RequestTeamLogo)(const TEAMDATA* team) = nullptr;
  int32_t (*Replay_IsReelMakerBusy)() = nullptr;
};
void Presentation_SetLeagueDataServices(const LEAGUE_DATA_SERVICES* services);  // null: none
const LEAGUE_DATA_SERVICES& Presentation_GetLeagueDataServices();

// Lifecycle.
void Presentation_BeginLeagueData();
void Presentation_EndLeagueData();
// The logos package has loaded (its load's completion).
void Presentation_OnLeagueLogosLoaded();
void Presentation_BuildAroundTheLeague();
void Presentation_RebuildAroundTheLeague();
int32_t Presentation_HasLeagueHighlights();
void Presentation_PreparePlayerComparison();
int32_t Presentation_IsLeagueDataReady();
int32_t Presentation_IsLeagueDataStarted();

// The score of one game of the list (the sum of the weights of the
// criteria that hold, times the box score's status factor), and each
// criterion's test.
float Presentation_ScoreLeagueGame(const SCHEDULE_GAME* game);
int32_t Presentation_TestLeagueCriterion(const SCHEDULE_GAME* game, int32_t criterion);

// Getters (0 or null before the start).
int32_t Presentation_GetLeagueGameCount();  // the featured count
int32_t Presentation_GetLeagueListCount();  // the results list's games
const SCHEDULE_GAME* Presentation_GetLeagueGame(int32_t i);
float Presentation_GetLeagueGameScore(int32_t i);  // entry i of the built list
const SCHEDULE_GAME* Presentation_GetLeagueEntry(int32_t i);
int32_t Presentation_GetLeagueEntryCount();
int32_t Presentation_HasNextLeagueGame();
const SCHEDULE_GAME* Presentation_GetCurrentLeagueGame();
int32_t Presentation_HasLeagueListEntries();
int32_t Presentation_HasLeagueListPage(int32_t page);
int32_t Presentation_GetLeagueListPageSize(int32_t page);
int32_t Presentation_GetLeagueListPageCount();
const SCHEDULE_GAME* Presentation_GetLeagueListPageEntry(int32_t j, int32_t page);
const SCHEDULE_GAME* Presentation_GetLeagueListEntry(int32_t j);
const SCHEDULE_GAME* Presentation_GetBestLeagueListGame();
const SCHEDULE_GAME* Presentation_GetBestLeagueListPageGame(int32_t page);
const SCHEDULE_GAME* Presentation_GetBestLeagueListCurrentPageGame();
int32_t Presentation_GetLeagueGameKind(const SCHEDULE_GAME* game);
int32_t Presentation_GetLeagueGameClock(const SCHEDULE_GAME* game);
int32_t Presentation_GetLeagueGamePeriod(const SCHEDULE_GAME* game);
// The game's star: a final's top scorer, else the box score's top scorer
// of the side ahead; null before the start.
const PLAYERDATA* Presentation_GetLeagueGameStar(const SCHEDULE_GAME* game);
// The side's player to show: before the start the team's leader by stat 20
// in scope 3; of a final the side's top scorer; else the box score's.
const PLAYERDATA* Presentation_GetLeagueGamePlayer(const SCHEDULE_GAME* game, int32_t side);

// The current league-game index the around-the-league game state keeps
// (-1 before the first game) and the list page the list state shows; the
// list state's activity for the current-game getter.
int32_t Presentation_GetLeagueGameIndex();
void Presentation_SetLeagueGameIndex(int32_t index);
int32_t Presentation_GetLeagueListPage();
void Presentation_SetLeagueListPage(int32_t page);
void Presentation_SetLeagueListActive(int32_t active);

// The HUD's current game: the around-the-league game the game state shows
// (null before the start). The ticker's game list is the day scoreboard's
// games in its order; null when n is not below its count.
const SCHEDULE_GAME* Presentation_GetHudCurrentGame();
const SCHEDULE_GAME* Presentation_GetTickerGame(int32_t n);

// Logos: "logo%03d" of the team's 16-bit id in "logos_large.iff"; null for
// no team, before the package loaded or when it has no such texture.
GFX_TEXTURE* Presentation_GetTeamLogo(const TEAMDATA* team);
void Presentation_LoadLeagueGameLogos(const SCHEDULE_GAME* game);

// Awards.
void Presentation_InitAwards();
void Presentation_ClearAwards();
int32_t Presentation_WereAwardsSeen(int32_t monthly);
void Presentation_MarkAwardsSeen(int32_t monthly);
void Presentation_LoadAwards(int32_t kind);
// The load over a given period [start, end) (the load computes it first).
void Presentation_LoadAwardsOfPeriod(int32_t kind, uint32_t start, uint32_t end);
int32_t Presentation_AreAwardsEnabled();
int32_t Presentation_AreAwardsLoaded();
uint32_t Presentation_GetAwardPeriodStart();
int32_t Presentation_GetAwardKind();
const PLAYERDATA* Presentation_GetAwardPlayer(int32_t side);
const TEAMDATA* Presentation_GetAwardCoach(int32_t side);
// The award's best game of the side and its stats 55, 108 and 16 (0 for
// any other stat).
const SCHEDULE_GAME* Presentation_GetAwardBestGame(int32_t side);
int32_t Presentation_GetAwardBestGameValue(int32_t side, int32_t stat);
// The stored period value of a stat: player awards keep 114, 121, 117,
// 109 x 100, 122, 123; the coach award 74, 114, 109 x 100, 183 x 100, 147,
// 75; 0 for a stat not kept.
float Presentation_GetAwardStatValue(int32_t side, int32_t stat);
// Column 0..5 of the side's values as text: the coach award's column 0 is
// its two whole numbers, stat 74 first; nothing beyond column 5.
void Presentation_FormatAwardValue(KZSTRINGBUFFER* text, int32_t side, int32_t column);
// The award period of the weekly (0) or monthly (1) awards; 1 with its
// dates in a living-season game, else 0.
int32_t Presentation_ComputeAwardPeriod(int32_t monthly, uint32_t* start, uint32_t* end);

// The HUD player components are the award panels' two sides: component n
// shows side n of the award loaded last, and the HUD's mode is that
// award's kind (0 weekly, 1 monthly, 2 rookie, 3 coach). They are active
// once an award has loaded; outside 0..1, or inactive, they give nothing.
// The subject: a player for the player kinds, the coach's team for kind 3;
// `active` and `mode` may be null.
const void* Presentation_GetHudPlayerSubject(int32_t component, int32_t* active, int32_t* mode);
int32_t Presentation_GetHudMode();
// The component's value of stat 55, 108 or 16 in its player's best game of
// the period (0 for any other stat); its slot 0..5 as text; its player;
// its team record (the coach's team, or the player's); its best game.
int32_t Presentation_GetHudPlayerStat(int32_t component, int32_t stat);
void Presentation_FormatHudPlayerSlot(KZSTRINGBUFFER* text, int32_t component, int32_t slot);
const PLAYERDATA* Presentation_GetHudPlayer(int32_t component);
const TEAMDATA* Presentation_GetHudPlayerTeam(int32_t component);
const SCHEDULE_GAME* Presentation_GetHudPlayerGame(int32_t component);
// The HUD's dates: the award period's first and last day (the day before
// its end); 0 while inactive.
int32_t Presentation_GetHudDates(uint32_t* first, uint32_t* last);
