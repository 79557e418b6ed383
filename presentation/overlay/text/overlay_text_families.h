// The expansion families the overlay key switches call: the clock digit by
// digit (scorebugs compose it from separate text parts), the shot clock,
// the three period labels, the team names and displayed scores, the
// timeout choice, the controller status, the per-kind counters and the
// dunk contest's clock. Each writes into the token's output and reads the
// token's further parts; a missing source writes nothing. Main thread.
#pragma once
#include <cstdint>

#include "engine/localize/localize.h"
#include "gameplay/drills/training_camp.h"

struct OVERLAY_ELEMENT;
struct TEAMDATA;
struct PLAYERDATA;
struct SCHEDULE_GAME;
struct SCOREBOARD_ENTRY;
class SCOREBUG_TWENTY_ONE;
class SCOREBUG_BASE;

// One rating the drill trains: the participant's rating, the gain the
// drill awards for it before rounding (0 when it awards none) and the
// attribute's name text.
struct OVERLAY_DRILL_ATTRIBUTE {
  int32_t rating;
  float gain;
  uint32_t name_text;
};

struct OVERLAY_LAST_GAME {
  const TEAMDATA* opponent;
  uint32_t date;  // LEAGUE_DATE
  int32_t days_ago;
  int32_t points, opponent_points;
};

// What the expansions read. An empty entry takes its default: the rules'
// clocks, period and period-over word, the current game type's state and
// rule bit, the game mode's play type, option, league mode and local
// options, the drill block, the presentation gate, the free-throw
// shooter's countdown, the game teams, the replay's scoreboard, the
// clipboard's timeout choice, the score-change snapshots, the dunk
// contest's flow, the schedule panel and the rating indicator. The entries
// without a default (the half-time panel, the controllers, the drills
// challenge) answer 0 when empty.
struct OVERLAY_TOKEN_SERVICES {
  float (*Rules_GetGameClock)() = nullptr;
  float (*Rules_GetShotClock)() = nullptr;
  int32_t (*Rules_GetCurrentPeriod)() = nullptr;
  int32_t (*Rules_IsPeriodOver)() = nullptr;
  int32_t (*GameType_GetCurrentStateId)() = nullptr;
  int32_t (*GameType_TestRuleBit)(int32_t word, int32_t bit) = nullptr;
  int32_t (*GameMode_GetPlayType)() = nullptr;
  int32_t (*GameMode_GetPlayTypeOption)() = nullptr;
  int32_t (*GameMode_GetLeagueMode)() = nullptr;
  int32_t (*GameMode_GetLocalOptionC)() = nullptr;
  int32_t (*GameMode_GetLocalOptionD)() = nullptr;
  int32_t (*CourtEval_IsDrillFlagSet)(uint32_t mask) = nullptr;
  int32_t (*CourtEval_IsDrillOptionOn)() = nullptr;
  int32_t (*Overlay_IsPresentationBlocked)() = nullptr;
  // The timer the free-throw state keeps (its value in seconds).
  float (*GameType_GetFreeThrowStateTimer)() = nullptr;
  int32_t (*Overlay_IsHalftimePanelUp)() = nullptr;
  int32_t (*Main_IsNoControllerActive)() = nullptr;
  int32_t (*Contest_IsDrillsChallengeDrillRunning)() = nullptr;
  const TEAMDATA* (*Player_GetHomeGameTeam)() = nullptr;
  const TEAMDATA* (*Player_GetAwayGameTeam)() = nullptr;
  // The replay's recorded clock, shot clock, period and scores.
  float (*Replay_GetGameClock)() = nullptr;
  float (*Replay_GetShotClock)() = nullptr;
  int32_t (*Replay_GetPeriod)() = nullptr;
  int32_t (*Replay_GetScore)(int32_t team_one) = nullptr;
  int32_t (*Overlay_IsChoosingTimeout)() = nullptr;
  int32_t (*Overlay_GetTimeoutChoice)() = nullptr;  // 0 short, 1 full, 2 none
  // The displayed score of team one (the first team record) or team two.
  int32_t (*Overlay_GetDisplayedScore)(int32_t team_one) = nullptr;
  // The league mode's and the schedule's answers for the record lines: a
  // living-season game, a playoff game now, a team's season stat (scope
  // 19), the standings' n-th team of a conference and a team's conference.
  int32_t (*GameMode_IsLivingSeasonGame)() = nullptr;
  int32_t (*RosterData_IsCurrentGamePlayoff)() = nullptr;
  int32_t (*Stats_GetTeamSeasonValue)(const TEAMDATA* team, int32_t stat) = nullptr;
  const TEAMDATA* (*Overlay_GetTeamAtConferenceRank)(int32_t conference, int32_t rank) = nullptr;
  // The conference the "SlabOverlay" element's team value names, -1 none.
  int32_t (*Overlay_GetSlabConference)() = nullptr;
  // The team's previous game before the current scheduled one (meeting 0)
  // or the last game between the current game's two teams (meeting 1),
  // seen from the team: the opponent, the game's date, its days before
  // the current game's date and both sides' points; 0 when none.
  int32_t (*Overlay_FindLastGame)(const TEAMDATA* team, int32_t meeting, OVERLAY_LAST_GAME* out) = nullptr;
  // The ticker's games: the HUD's current game, the n-th of the ticker's
  // list, a game's live-score record on the day scoreboard.
  const SCHEDULE_GAME* (*Presentation_GetHudCurrentGame)() = nullptr;
  const SCHEDULE_GAME* (*Presentation_GetTickerGame)(int32_t n) = nullptr;
  const SCOREBOARD_ENTRY* (*RosterData_GetLiveGameRecord)(const SCHEDULE_GAME* game) = nullptr;
  // A match team's wins and losses in the playoff series the current game
  // belongs to.
  int32_t (*Overlay_GetCurrentSeriesWins)(const TEAMDATA* team) = nullptr;
  int32_t (*Overlay_GetCurrentSeriesLosses)(const TEAMDATA* team) = nullptr;
  // The drill's n-th trained rating (0..2); 0 when it has none. Empty: the
  // challenge's drills name no ratings.
  int32_t (*Contest_GetDrillAttribute)(int32_t n, OVERLAY_DRILL_ATTRIBUTE* out) = nullptr;
  // The dunk contest's phase state and its phase's time and elapsed time
  // (0 while no dunk contest runs).
  int32_t (*Contest_GetDunkPhase)(float* phase_time, float* elapsed) = nullptr;
  // A team subject's team; the career's stage and its flag (empty: clear).
  const TEAMDATA* (*Overlay_GetSubjectTeam)(int32_t subject) = nullptr;
  int32_t (*GameMode_GetCareerStage)() = nullptr;
  int32_t (*GameMode_IsCareerFlagSet)() = nullptr;
  // The current game type's kind (0 none) and its players a side.
  int32_t (*GameType_GetCurrentKind)() = nullptr;
  int32_t (*GameType_GetPlayersPerSide)() = nullptr;
  // The highlight clip's player (subject 94), the stat his clip shows
  // (empty: points) and a player's value of a stat in this game.
  const PLAYERDATA* (*Overlay_GetHighlightPlayer)() = nullptr;
  int32_t (*Replay_GetHighlightStat)() = nullptr;
  float (*Stats_GetPlayerGameValue)(const PLAYERDATA* player, int32_t stat) = nullptr;
  // The schedule panel's team, its n-th game (1..) after the current
  // scheduled game and that current game's date.
  const TEAMDATA* (*Overlay_GetSchedulePanelTeam)() = nullptr;
  const SCHEDULE_GAME* (*Overlay_GetSchedulePanelGame)(int32_t n) = nullptr;
  uint32_t (*RosterData_GetCurrentGameDate)() = nullptr;
  // The rating indicator: started, its shown score and the grade of the
  // player's score now.
  int32_t (*Overlay_IsRatingStarted)() = nullptr;
  float (*Overlay_GetRatingScoreShown)() = nullptr;
  int32_t (*Overlay_GetCurrentGrade)() = nullptr;
  // The current scorebug while it is the 21 one.
  const SCOREBUG_TWENTY_ONE* (*Overlay_GetTwentyOneScorebug)() = nullptr;
  // The team comparison's current kind and the historic game's year (0
  // outside play type 8).
  int32_t (*Presentation_GetComparisonKind)() = nullptr;
  int32_t (*GameMode_GetHistoricEraYear)() = nullptr;
  // A playoff game's round (1 the first, 0 no playoff game) and the
  // career's player.
  int32_t (*Overlay_GetPlayoffRound)(const SCHEDULE_GAME* game) = nullptr;
  // The current scorebug when it is of the kind, else null.
  SCOREBUG_BASE* (*Overlay_GetScorebugOfKind)(int32_t kind) = nullptr;
  const PLAYERDATA* (*GameMode_GetCareerPlayer)() = nullptr;
  // The presentation's featured player, the current HORSE game's number of
  // shooters and a seat's label (its length, 0 none), and whether the
  // teaser runs.
  const PLAYERDATA* (*Overlay_GetPresentationFeaturedPlayer)() = nullptr;
  int32_t (*GameType_GetShooterCount)() = nullptr;
  int32_t (*Overlay_GetSeatLabel)(int32_t seat, char16_t* out, int32_t capacity) = nullptr;
  int32_t (*Presentation_IsTeaserActive)() = nullptr;
  // A team's value of a stat in this game, the period's length in seconds
  // and the running drill's n-th counter (0..3; 0 without a drill).
  float (*Stats_GetTeamGameValue)(const TEAMDATA* team, int32_t stat) = nullptr;
  float (*Rules_GetPeriodLength)() = nullptr;
  int32_t (*Contest_GetDrillCounter)(int32_t n, int32_t* value) = nullptr;
  // A subject's player (null when the subject names none).
  const PLAYERDATA* (*Overlay_GetSubjectPlayer)(int32_t subject) = nullptr;
  // The street variant (1 three-point contest, 2 dunk contest, 0 none or a
  // network game), a contest timer's state and time left (0 the dunk
  // contest's, 1 the three-point contest's; -1 none) and a variant's
  // contest actor's player.
  int32_t (*GameType_GetStreetVariant)() = nullptr;
  int32_t (*Contest_GetStreetTimer)(int32_t timer, float* left) = nullptr;
  const PLAYERDATA* (*Contest_GetStreetPlayer)(int32_t variant) = nullptr;
  // The dunk contest's turn: the contestant's slot (0..3, -1 none) and its
  // stage (1 the first round, 2 a dunk-off once somebody is out).
  int32_t (*Contest_GetDunkTurn)(int32_t* stage) = nullptr;
  // The HUD player components (0 and 1): the HUD's mode and dates (0
  // while inactive), each component's player, its team record, its game,
  // its value of a stat and its stat slot 0..5 as text.
  int32_t (*Presentation_GetHudMode)() = nullptr;
  int32_t (*Presentation_GetHudDates)(uint32_t* first, uint32_t* last) = nullptr;
  const PLAYERDATA* (*Presentation_GetHudPlayer)(int32_t component) = nullptr;
  const TEAMDATA* (*Presentation_GetHudPlayerTeam)(int32_t component) = nullptr;
  const SCHEDULE_GAME* (*Presentation_GetHudPlayerGame)(int32_t component) = nullptr;
  int32_t (*Presentation_GetHudPlayerStat)(int32_t component, int32_t stat) = nullptr;
  void (*Presentation_FormatHudPlayerSlot)(KZSTRINGBUFFER* text, int32_t component, int32_t slot) = nullptr;
  // The dynamic-goals screen's step (0 while it is not armed) and the goal
  // type it offers (1..4, 0 none).
  int32_t (*Overlay_GetDynamicGoalsStep)() = nullptr;
  int32_t (*Overlay_GetCareerGoalType)() = nullptr;
  // The camp drill's input progress of the current try, and the home
  // side's on-court player whose position's role is in the mask.
  TRAINING_CAMP_INPUT_PROGRESS (*Rules_GetTutorialInputProgress)() = nullptr;
  const PLAYERDATA* (*Rules_FindActorByRoleMask)(uint32_t mask) = nullptr;
  // The moment record's flags: bit 0 the featured player's points pass his
  // career high, bit 1 his season high.
  int32_t (*Overlay_GetMomentFlags)() = nullptr;
  // The current game type's pair of the same flags: the moment record's
  // flags where the type's games count toward a player's records (the
  // full-game kinds), else 0.
  int32_t (*GameType_GetMomentFlags)() = nullptr;
  // The front end's instruction panel: 1 while open, with its instructed
  // side, lineup slot (0..4) and mode; prompt n's button glyph and prompt
  // texts, 0 when the panel has no such prompt. Empty: closed.
  int32_t (*FrontEndPage_GetInstructionPanel)(int32_t* side, int32_t* slot, int32_t* mode) = nullptr;
  int32_t (*FrontEndPage_GetInstructionPrompt)(int32_t n, uint32_t* glyph, uint32_t* text) = nullptr;
  // The in-game event pages: 1 while they show a player, their player
  // (picked when none is yet) and his value in a line slot of this match.
  // Empty: the pages are down.
  // A play slot's button label, an on-court player's i-th play and a
  // play's name text (mode 5 of the panel names the plays).
  uint32_t (*PlayBook_GetSlotLabel)(int32_t slot) = nullptr;
  uint32_t (*Overlay_GetPlayerPlay)(int32_t side, const void* on_court_player, int32_t i) = nullptr;
  uint32_t (*GameType_GetPlayNameText)(uint32_t play) = nullptr;
  int32_t (*FrontEndPage_IsEventPageActive)() = nullptr;
  const PLAYERDATA* (*FrontEndPage_PickEventPagePlayer)() = nullptr;
  int32_t (*FrontEndPage_GetEventPageLine)(int32_t slot) = nullptr;
};
// A team argument (the address of a cell): the team token over the rest
// of the token that asked for it.
struct OVERLAY_TEAM_CELL {
  const TEAMDATA* team;
  const char16_t** cursor;
};
void Overlay_WriteTeamCell(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format);

// Copied; null restores the defaults.
void Overlay_SetTokenServices(const OVERLAY_TOKEN_SERVICES* services);
const OVERLAY_TOKEN_SERVICES& Overlay_GetTokenServices();

// 1 when the clock gates let the clock digits (period: 1 for the period
// labels, which skip the league-mode exception) write.
int32_t Overlay_AreClockGatesOpen(int32_t period);

// Clock family (replay flag 1: the replay's recorded clock).
void Overlay_ExpandClockTime(KZSTRINGBUFFER* pipe, int32_t replay);
void Overlay_ExpandClockMinuteTens(KZSTRINGBUFFER* pipe, int32_t replay);
void Overlay_ExpandClockMinuteUnits(KZSTRINGBUFFER* pipe, int32_t replay);
void Overlay_ExpandClockColon(KZSTRINGBUFFER* pipe, int32_t replay);
void Overlay_ExpandClockSecondTens(KZSTRINGBUFFER* pipe, int32_t replay);
void Overlay_ExpandClockSecondUnits(KZSTRINGBUFFER* pipe, int32_t replay);
void Overlay_ExpandClockSubMinuteTens(KZSTRINGBUFFER* pipe, int32_t replay);
void Overlay_ExpandClockSubMinuteUnits(KZSTRINGBUFFER* pipe, int32_t replay);
void Overlay_ExpandClockDecimalPoint(KZSTRINGBUFFER* pipe, int32_t replay);
void Overlay_ExpandClockTenths(KZSTRINGBUFFER* pipe, int32_t replay);
void Overlay_ExpandShotClock(KZSTRINGBUFFER* pipe, int32_t replay);
void Overlay_ExpandPeriodLabel(KZSTRINGBUFFER* pipe, int32_t replay);
void Overlay_ExpandPeriodLabelShort(KZSTRINGBUFFER* pipe, int32_t replay);
void Overlay_ExpandPeriodLabelAlt(KZSTRINGBUFFER* pipe, int32_t replay);

// The clock's digits as the families form them (-1: that digit writes
// nothing at this clock), for the scorebugs and the tests.
struct OVERLAY_CLOCK_DIGITS {
  int32_t minute_tens, minute_units, colon, second_tens, second_units;
  int32_t sub_tens, sub_units, point, tenths;
};
OVERLAY_CLOCK_DIGITS Overlay_GetClockDigits(float seconds);

// Team name of the home (side 0) or away game team, in the live, replay or
// drills-challenge set; the displayed score of team one or two.
void Overlay_ExpandTeamName(KZSTRINGBUFFER* pipe, int32_t side, int32_t replay, const char16_t** cursor);
void Overlay_ExpandScoreLine(KZSTRINGBUFFER* pipe, int32_t team_one);
void Overlay_ExpandTimeout(KZSTRINGBUFFER* pipe, const char16_t** cursor);
void Overlay_ExpandControllerText(KZSTRINGBUFFER* pipe, const char16_t** cursor);
void Overlay_ExpandContestCounter(KZSTRINGBUFFER* pipe, const char16_t** cursor);
// The season record and name lines (0x97907097) and the conference
// standings.
void Overlay_ExpandTeamRecordLine(KZSTRINGBUFFER* pipe, int32_t side);
void Overlay_ExpandRecordAndNames(KZSTRINGBUFFER* pipe, const char16_t** cursor);
void Overlay_ExpandConferenceStandings(KZSTRINGBUFFER* pipe, const char16_t** cursor);
// The playoff series line (nothing outside the playoffs) and today's date
// line (nothing for a playoff game).
void Overlay_ExpandSeriesStatus(KZSTRINGBUFFER* pipe);
void Overlay_ExpandTodayLine(KZSTRINGBUFFER* pipe);
// The drills challenge's drill: title, state lines, time or score, kind,
// participant, goal and the rating gains (n 0..2).
void Overlay_ExpandDrillsChallenge(KZSTRINGBUFFER* pipe, const char16_t** cursor);
void Overlay_GetDrillsChallengeValue(KZSTRINGBUFFER* pipe, int32_t n);
// LAST_GAME and LAST_MEETING of the element's team: the opponent, a
// within-a-week text under 7 days or else the date, the score.
void Overlay_ExpandLastGame(KZSTRINGBUFFER* pipe, const char16_t** cursor, OVERLAY_ELEMENT* element, int32_t meeting);
// TEAM1_TITLE and TEAM2_TITLE: the team of the away (1261) or home (1260)
// subject.
void Overlay_ExpandTeamTitle(KZSTRINGBUFFER* pipe, const char16_t** cursor);
// The highlight player's stat: STAT_VALUE, MINUTES_PLAYED, STAT_NAME.
void Overlay_ExpandHighlightStat(KZSTRINGBUFFER* pipe, const char16_t** cursor);
// GAME_NAME: the current game type's name by its kind.
void Overlay_ExpandGameTypeName(KZSTRINGBUFFER* pipe, const char16_t** cursor);
// The dunk contest's scorebug texts: its players' parts write nothing, its
// clock shows in phase state 6 while time is left, by range.
void Overlay_ExpandDunkContestText(KZSTRINGBUFFER* pipe, const char16_t** cursor);
// The dunk contest's clock at x seconds, every part truncated.
void Overlay_ExpandDunkContestClock(KZSTRINGBUFFER* pipe, const char16_t** cursor, float x);

// The schedule panel: the TEAM value of the first of its three elements
// that is present, and that team's n-th game (1..) after the current
// scheduled game (null when none).
const TEAMDATA* Overlay_GetSchedulePanelTeam();
const SCHEDULE_GAME* Overlay_GetSchedulePanelGame(int32_t n);
// The page the schedule panel shows (0 before any is turned); its day
// cells count from the game of page - 1, at least the next one.
void Overlay_SetSchedulePageCounter(int32_t page);
int32_t Overlay_GetSchedulePageCounter();
// SCHEDULE: GAME1..GAME5 with DATE or TITLE, else a day cell (DAY1..DAY11,
// DAY-1..DAY-3, any other part the day itself) around the page's game.
void Overlay_ExpandScheduleRow(KZSTRINGBUFFER* pipe, const char16_t** cursor);
// The rating indicator's grade panel (only once it has started): the
// higher and the lower of the shown and the current grade, pages 1..4 (the
// stat tokens 0..3) with TITLE and VALUE, the displayed event's title as
// the description and its detail line.
void Overlay_ExpandGradePanel(KZSTRINGBUFFER* pipe, const char16_t** cursor);
// The legends winner card while it is up: TEXT its status line, FIRST,
// NICKNAME and LAST the winner's name forms, TITLE the card's title.
void Overlay_ExpandLegendsWinnerCard(KZSTRINGBUFFER* pipe, const char16_t** cursor);
// The set-up's venue through the venue token.
void Overlay_ExpandVenue(KZSTRINGBUFFER* pipe, const char16_t** cursor);
// The 21 scorebug's columns (PLAYER_1..PLAYER_5, while it is the current
// scorebug): TITLE the column's player through the player token,
// CURRENT_SCORE and PREVIOUS_SCORE the points in this game of the player
// it shows now and of the one it showed before.
void Overlay_ExpandTwentyOneColumn(KZSTRINGBUFFER* pipe, const char16_t** cursor);
// The career's player through the player token over the rest.
void Overlay_ExpandCareerPlayer(KZSTRINGBUFFER* pipe, const char16_t** cursor);
// The ladder and pick-up scorebug's sides (HOME or AWAY, while it is the
// current scorebug), by the players a side: TEAM_NAME the side's first
// player (one a side) or its label (three or more; a ladder battle's by its
// clothing), PLAYER1 and PLAYER2 with NAME (two a side) the side's players,
// PLAYER_SCORE (two a side) and TEAM_SCORE (other sizes) its score line.
void Overlay_ExpandLadderScorebug(KZSTRINGBUFFER* pipe, const char16_t** cursor);
