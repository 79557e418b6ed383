/*
 * Expands the presentation's text tokens, such as clocks, periods, scores, standings, series,
 * schedules, drills and grades, into a string buffer. Much of the game state comes through one
 * shared table of function pointers, filled with defaults at first use and replaceable entry by
 * entry. A typical expander checks its buffer and its gates, reads a field from the caller's
 * cursor and writes a numbered text with arguments. Reading a field consumes it, so the order of
 * reads is the token's grammar; where a team or player writer must see a field again, the cursor
 * is put back first.
 */
#include "presentation/overlay/text/overlay_text_families.h"

#include <algorithm>
#include <cmath>

#include "gameplay/anim/ball/free_throw_states.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/contests/dunk_contest_flow.h"
#include "gameplay/contests/three_point_flow.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "gameplay/drills/challenge_session.h"
#include "gameplay/gametype/core/game_type_current.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/order/match_teams.h"
#include "league/records/ratings/overall_rating.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/flow/rules_game_flow.h"
#include "league/game_mode/career/career_record_ops.h"
#include "league/game_mode/career/career_state.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/records/teams/team_data.h"
#include "league/game_mode/season/historic_matchups.h"
#include "league/game_mode/season/living_season.h"
#include "league/game_mode/state/league_header.h"
#include "league/roster/league_date.h"
#include "league/roster/roster_lookup.h"
#include "league/schedule/schedule.h"
#include "league/schedule/scoreboard.h"
#include "presentation/hud/comparison_kinds.h"
#include "presentation/hud/league_data.h"
#include "presentation/flow/retease.h"
#include "presentation/overlay/clipboard/coachs_clipboard.h"
#include "presentation/overlay/clipboard/play_calls.h"
#include "presentation/overlay/overlay_elements.h"
#include "presentation/overlay/overlay_schedule.h"
#include "presentation/overlay/overlay_standings.h"
#include "league/game_mode/career/dynamic_goal_offers.h"
#include "presentation/overlay/panels/dynamic_goals.h"
#include "presentation/overlay/panels/legends_overlays.h"
#include "presentation/overlay/panels/rating_indicator.h"
#include "presentation/overlay/panels/small_panels.h"
#include "presentation/overlay/presentation_gate.h"
#include "presentation/overlay/presentation_subjects.h"
#include "presentation/overlay/scorebug/horse_twenty_one_scorebugs.h"
#include "presentation/overlay/scorebug/scorebug.h"
#include "presentation/overlay/text/overlay_text_keys.h"
#include "presentation/overlay/text/panel_line_texts.h"
#include "presentation/teaser/teaser.h"
#include "gameplay/gametype/street/horse_game.h"
#include "presentation/overlay/overlay_text.h"
#include "stats/text/stat_text.h"
#include "stats/value/stat_value.h"
#include "ui/text/date_text.h"
#include "ui/text/tokens/event_tokens.h"
#include "ui/text/tokens/player_tokens.h"
#include "ui/text/tokens/team_tokens.h"
#include "ui/text/tokens/text_args.h"
#include "presentation/service_calls.h"

namespace overlay_text_families_local {

namespace K = overlay_keys;

// The one shared table. Overlay_GetTokenServices hands out a reference to it, so a later
// Overlay_SetTokenServices also changes what holders of that reference see.
OVERLAY_TOKEN_SERVICES services;
// False until the defaults are in; the first Overlay_GetTokenServices call then fills the table.
bool filled = false;

int32_t PeriodOver() {
  // Without a game flow the period counts as not over.
  const RULES_GAME_FLOW* flow = Rules_GetGameFlow();
  return flow ? flow->period_over : 0;
}
int32_t DrillOption() { return CourtEval_IsDrillMode(); }
// The free-throw state's timer: the shooter's countdown at the line.
float FreeThrowTimer() {
  const ANIM_FREE_THROW_SEQUENCE* sequence = Anim_GetFreeThrowSequence();
  return sequence ? sequence->countdown : 0.0f;
}
const TEAMDATA* HomeTeam() { return Player_GetHomeGameTeam(); }
const TEAMDATA* AwayTeam() { return Player_GetAwayGameTeam(); }
float ReplayClock() { return Presentation_GetReplayScoreboard().game_clock; }
float ReplayShotClock() { return Presentation_GetReplayScoreboard().shot_clock; }
int32_t ReplayPeriod() { return Presentation_GetReplayScoreboard().period; }
// Any nonzero team_one takes score_one, the same sense of the argument as in DisplayedScore below.
int32_t ReplayScore(int32_t team_one) {
  const REPLAY_SCOREBOARD& b = Presentation_GetReplayScoreboard();
  return team_one ? b.score_one : b.score_two;
}
// Team one is the first team record (the home side's snapshot).
int32_t DisplayedScore(int32_t team_one) { return Overlay_GetScoreSnapshot(team_one ? 0 : 1); }

int32_t CurrentGamePlayoff() {
  const SCHEDULE_GAME* game = RosterData_GetCurrentScheduledGame();
  return game && RosterData_IsGameKind3(game) ? 1 : 0;
}
uint32_t CurrentGameDate() { return RosterData_GetGameDate(RosterData_GetCurrentScheduledGame()); }
int32_t SeasonValue(const TEAMDATA* team, int32_t stat) { return Stats_GetTeamValueAsInt(team, stat, 19); }
const TEAMDATA* TeamAtRank(int32_t conference, int32_t rank) { return Overlay_GetTeamAtConferenceRank(conference, rank); }
// Reads the team from the slab element's own TEAM parameter and answers that team's standings
// group. -1 covers a missing element, parameter or team; Overlay_ExpandConferenceStandings
// replaces it with 2.
int32_t SlabConference() {
  const OVERLAY_ELEMENT* e = Overlay_FindElementByName(u"SlabOverlay");
  const OVERLAY_PARAMETER* p = e ? Overlay_FindParameter(e->parameters, "TEAM"_kzhash) : nullptr;
  // Only a parameter of kind 2 is treated as an object, so the kind test has to come before the
  // cast.
  const TEAMDATA* team = p && p->kind == 2 ? static_cast<const TEAMDATA*>(Overlay_GetParameterObject(p, 0)) : nullptr;
  return team ? Overlay_GetStandingsGroup(team) : -1;
}

// From the schedule: the team's games before the current scheduled one,
// the latest (against the current game's other team for a meeting).
int32_t FindLastGame(const TEAMDATA* team, int32_t meeting, OVERLAY_LAST_GAME* out) {
  // On failure the result is 0 and out is not written, so callers must test the return before they
  // use the record.
  const SCHEDULE_GAME* current = RosterData_GetCurrentScheduledGame();
  if (!team || !current || !out) return 0;
  const TEAMDATA* other = meeting ? RosterData_GetOtherGameTeam(current, team) : nullptr;
  if (meeting && !other) return 0;
  // Walks backwards from the current game, so the first game that qualifies is the latest one.
  // With meeting set, games against other opponents are skipped; without it the first step already
  // answers.
  for (const SCHEDULE_GAME* g = RosterData_GetPreviousGameOfTeam(current, team); g;
       g = RosterData_GetPreviousGameOfTeam(g, team)) {
    const TEAMDATA* opponent = RosterData_GetOtherGameTeam(g, team);
    if (meeting && opponent != other) continue;
    // The team may be on either side of the old game, so its side is looked up to put its own
    // points first and the opponent's second.
    const int32_t side = RosterData_GetGameTeam0(g) == team ? 0 : 1;
    out->opponent = opponent;
    out->date = RosterData_GetGameDate(g);
    out->days_ago = RosterData_DaysBetween(out->date, RosterData_GetGameDate(current));
    out->points = RosterData_GetGameScore(g, side);
    out->opponent_points = RosterData_GetGameScore(g, 1 - side);
    return 1;
  }
  return 0;
}

// The dunk contest's flow: its state, that state's time and the time in it.
int32_t DunkPhase(float* phase_time, float* elapsed) {
  const DunkContestFlow* flow = GameType_IsDunkContest() ? GameType_GetDunkContestFlow() : nullptr;
  // The state indexes DUNK_STATE_TIMING, so one outside the table is treated as no contest. The
  // answer is then 0, the same as for state 0, and both times keep the caller's values.
  if (!flow || flow->state < 0 || flow->state >= DUNK_STATES) return 0;
  if (phase_time) *phase_time = DUNK_STATE_TIMING[flow->state].duration;
  if (elapsed) *elapsed = flow->time_in_state;
  return flow->state;
}
const SCOREBUG_TWENTY_ONE* TwentyOneScorebug() {
  // The cast relies on a scorebug of kind 12 being a SCOREBUG_TWENTY_ONE.
  return static_cast<const SCOREBUG_TWENTY_ONE*>(Overlay_GetScorebugOfKind(12));
}
const PLAYERDATA* HighlightPlayer() { return static_cast<const PLAYERDATA*>(Overlay_GetSubjectObject(94)); }
float PlayerGameValue(const PLAYERDATA* player, int32_t stat) { return Stats_GetPlayerValue(player, stat, 0, 0); }
int32_t PlayersPerSide() { return static_cast<int32_t>(GameType_GetRuleWord(4)); }
const TEAMDATA* SubjectTeam(int32_t subject) { return static_cast<const TEAMDATA*>(Overlay_GetSubjectValue(subject)); }
const SCOREBOARD_ENTRY* LiveRecord(const SCHEDULE_GAME* game) { return RosterData_GetLiveGameRecord(game); }
const PLAYERDATA* CareerPlayer() { return GameMode_GetCareerPlayer(); }
float TeamGameValue(const TEAMDATA* team, int32_t stat) { return Stats_GetTeamValue(team, stat, 0, 0); }
// Minutes to seconds: a 12-minute quarter gives 720.
float PeriodLength() { return static_cast<float>(GameMode_GetQuarterMinutes()) * 60.0f; }
// The counters 0 to 3 lie side by side in the record from CHALLENGE_WORD_COUNTERS on. Another n,
// or no record, returns 0 and leaves value as it was.
int32_t DrillCounter(int32_t n, int32_t* value) {
  const ChallengeRecord* record = GameType_GetDrillRecord();
  if (!record || n < 0 || n > 3) return 0;
  if (value) *value = (*record)[CHALLENGE_WORD_COUNTERS + n];
  return 1;
}
// Only subject kinds 0 and 1 are read as players; the test keeps an object of another type from
// being cast to one.
const PLAYERDATA* SubjectPlayer(int32_t subject) {
  const int32_t kind = Overlay_GetSubjectKind(subject);
  return kind == 1 || kind == 0 ? static_cast<const PLAYERDATA*>(Overlay_GetSubjectObject(subject)) : nullptr;
}
// Answers 2 for the dunk contest, 1 for the three-point contest and 0 for neither. A network game,
// or a play type other than 4 and 5, is 0 whatever contest runs.
int32_t StreetVariant() {
  const int32_t play = GameMode_GetPlayType();
  if (GameMode_IsNetworkGame() || (play != 4 && play != 5)) return 0;
  return GameType_IsDunkContest() ? 2 : GameType_IsThreePointContest() ? 1 : 0;
}
// Timer 0 is the dunk contest's and timer 1 the three-point contest's. The return is the contest's
// state, or -1 when that contest is not running, so state 0 stays distinct from no contest, unlike
// in DunkPhase.
int32_t StreetTimer(int32_t timer, float* left) {
  if (timer == 0) {
    const DunkContestFlow* flow = GameType_IsDunkContest() ? GameType_GetDunkContestFlow() : nullptr;
    if (!flow || flow->state < 0 || flow->state >= DUNK_STATES) return -1;
    // Held at 0 when the state has outlived its duration: 5 s allowed and 5.5 s spent gives 0, not
    // -0.5.
    if (left) *left = std::max(DUNK_STATE_TIMING[flow->state].duration - flow->time_in_state, 0.0f);
    return flow->state;
  }
  if (timer != 1 || !GameType_IsThreePointContest()) return -1;
  if (left) *left = std::max(GameType_GetThreePointStateTimeLeft(), 0.0f);
  return GameType_GetThreePointState();
}
const PLAYERDATA* StreetPlayer(int32_t variant) {
  // The variant has to match the contest that is running; a variant of 1 during the dunk contest
  // leaves the actor null and answers no player.
  const GAME_ACTOR* actor = nullptr;
  if (variant == 2 && GameType_IsDunkContest() && GameType_GetDunkContestFlow())
    actor = GameType_GetDunkContestFlow()->contestant;
  else if (variant == 1 && GameType_IsThreePointContest())
    actor = GameType_GetThreePointShooter();
  return actor ? Actor_GetPlayerRow(actor) : nullptr;
}
// Finds the current contestant's place among the entries, and a stage that turns from 1 to 2 once
// an entry is done. -1 means no contest, contestant or entry list, or a contestant who is not in
// the list.
int32_t DunkTurn(int32_t* stage) {
  const DunkContestFlow* flow = GameType_IsDunkContest() ? GameType_GetDunkContestFlow() : nullptr;
  const ContestEntry* entries = flow && flow->contestant ? GameType_GetDunkEntries() : nullptr;
  if (!entries) return -1;
  const PLAYERDATA* player = Actor_GetPlayerRow(flow->contestant);
  int32_t slot = -1, out = 0;
  for (int32_t i = 0; i < DUNK_CONTESTANTS; ++i) {
    // Empty entries are skipped, so a contestant without a player row cannot match a blank slot.
    if (entries[i].player && entries[i].player == player) slot = i;
    // One finished entry is enough, whoever it belongs to: with slot 0 done and slot 2 now
    // dunking, the slot is 2 and the stage 2.
    if (entries[i].player && entries[i].done) out = 1;
  }
  if (stage) *stage = out ? 2 : 1;
  return slot;
}
// 0 also stands for goals that are not armed.
int32_t GoalsStep() { return Overlay_IsDynamicGoalsArmed() ? Overlay_GetDynamicGoalsStep() : 0; }
// The goal type that answers the screen's trigger kind.
int32_t CareerGoalType() {
  if (!Overlay_IsDynamicGoalsArmed()) return 0;
  const int32_t kind = Overlay_GetDynamicGoalsTriggerKind();
  // Types are numbered from 1, which leaves 0 free for no match. If two types share a trigger
  // kind, the lower number wins.
  for (int32_t type = 1; type <= GAMEMODE_DYNAMIC_GOAL_TYPES; ++type)
    if (const GAMEMODE_DYNAMIC_GOAL_TYPE* t = GameMode_GetDynamicGoalType(type); t && t->trigger == kind) return type;
  return 0;
}
// Goes through the home roster in order and returns the first player who is on the court and whose
// primary position's role shares a bit with the mask. The away side is not searched.
const PLAYERDATA* FindByRole(uint32_t mask) {
  for (const PLAYERDATA* p = Player_GetHomeFirstPlayer(); p; p = Player_GetHomeNextPlayer(p))
    if (Player_GetOnCourtActorOf(p) && (TrainingCamp_GetPositionRole(RosterRecord_GetPrimaryPosition(p)) & mask))
      return p;
  return nullptr;
}
// Bit 0 is set when the featured player's points in this game beat the career high, bit 1 when
// they beat the season high. With 41 points against a career high of 45 and a season high of 38
// the result is 2.
int32_t MomentFlags() {
  const PLAYERDATA* p = Overlay_GetPresentationFeaturedPlayer();
  if (!p) return 0;
  const int32_t points = static_cast<int32_t>(Stats_GetPlayerValue(p, 55, 0, 0));
  // The comparison is strict, so equalling a high sets no bit.
  return (points > GameMode_GetCareerHighPoints(p) ? 1 : 0) | (points > GameMode_GetSeasonHighPoints(p) ? 2 : 0);
}
// Only the full-game kinds (the ones named as a plain game) keep the
// records the moment flags compare against.
int32_t GameTypeMomentFlags() {
  const int32_t kind = GameType_GetCurrentKind();
  return kind == 1 || kind == 4 ? MomentFlags() : 0;
}
int32_t ShooterCount() {
  const GAMETYPE_BASE* type = GameType_GetCurrent();
  // The kind is tested before the cast because GetShooterCount is called on the horse type only;
  // any other game type answers 0.
  return type && type->GetKind() == GAMETYPE_HORSE_KIND ? static_cast<const GAMETYPE_HORSE*>(type)->GetShooterCount()
                                                         : 0;
}

// Builds the table that binds each service to the live game. Some entries are not assigned here,
// among them Overlay_IsHalftimePanelUp, Contest_GetDrillAttribute and Replay_GetHighlightStat;
// those have to be supplied through Overlay_SetTokenServices.
OVERLAY_TOKEN_SERVICES Defaults() {
  OVERLAY_TOKEN_SERVICES d;
  d.Rules_GetGameClock = &Rules_GetGameClock;
  d.Rules_GetShotClock = &Rules_GetShotClock;
  d.Rules_GetCurrentPeriod = &Rules_GetCurrentPeriod;
  d.Rules_IsPeriodOver = &PeriodOver;
  d.GameType_GetCurrentStateId = &GameType_GetCurrentStateId;
  d.GameType_TestRuleBit = &GameType_TestRuleBit;
  d.GameMode_GetPlayType = &GameMode_GetPlayType;
  d.GameMode_GetPlayTypeOption = &GameMode_GetPlayTypeOption;
  d.GameMode_GetLeagueMode = &GameMode_GetLeagueMode;
  d.GameMode_GetLocalOptionC = &GameMode_GetLocalOptionC;
  d.GameMode_GetLocalOptionD = &GameMode_GetLocalOptionD;
  d.CourtEval_IsDrillFlagSet = &CourtEval_IsDrillFlagSet;
  d.CourtEval_IsDrillOptionOn = &DrillOption;
  d.Overlay_IsPresentationBlocked = &Overlay_IsPresentationBlocked;
  d.GameType_GetFreeThrowStateTimer = &FreeThrowTimer;
  d.Player_GetHomeGameTeam = &HomeTeam;
  d.Player_GetAwayGameTeam = &AwayTeam;
  d.Replay_GetGameClock = &ReplayClock;
  d.Replay_GetShotClock = &ReplayShotClock;
  d.Replay_GetPeriod = &ReplayPeriod;
  d.Replay_GetScore = &ReplayScore;
  d.Overlay_IsChoosingTimeout = &Overlay_IsChoosingTimeout;
  d.Overlay_GetTimeoutChoice = &Overlay_GetTimeoutChoice;
  d.Overlay_GetDisplayedScore = &DisplayedScore;
  d.GameMode_IsLivingSeasonGame = &GameMode_IsLivingSeasonGame;
  d.RosterData_IsCurrentGamePlayoff = &CurrentGamePlayoff;
  d.Stats_GetTeamSeasonValue = &SeasonValue;
  d.Overlay_GetTeamAtConferenceRank = &TeamAtRank;
  d.Overlay_GetSlabConference = &SlabConference;
  d.Overlay_FindLastGame = &FindLastGame;
  d.Presentation_GetHudCurrentGame = &Presentation_GetHudCurrentGame;
  d.Presentation_GetTickerGame = &Presentation_GetTickerGame;
  d.RosterData_GetLiveGameRecord = &LiveRecord;
  d.Overlay_GetCurrentSeriesWins = &Overlay_GetCurrentSeriesWins;
  d.Overlay_GetCurrentSeriesLosses = &Overlay_GetCurrentSeriesLosses;
  d.Contest_GetDunkPhase = &DunkPhase;
  d.Overlay_GetSubjectTeam = &SubjectTeam;
  d.GameMode_GetCareerStage = &GameMode_GetCareerStage;
  d.GameType_GetCurrentKind = &GameType_GetCurrentKind;
  d.GameType_GetPlayersPerSide = &PlayersPerSide;
  d.Overlay_GetHighlightPlayer = &HighlightPlayer;
  d.Stats_GetPlayerGameValue = &PlayerGameValue;
  d.Overlay_GetSchedulePanelTeam = &Overlay_GetSchedulePanelTeam;
  d.Overlay_GetSchedulePanelGame = &Overlay_GetSchedulePanelGame;
  d.RosterData_GetCurrentGameDate = &CurrentGameDate;
  d.Overlay_IsRatingStarted = &Overlay_IsRatingStarted;
  d.Overlay_GetRatingScoreShown = &Overlay_GetRatingScoreShown;
  d.Overlay_GetCurrentGrade = &Overlay_GetCurrentGrade;
  d.Overlay_GetTwentyOneScorebug = &TwentyOneScorebug;
  d.Presentation_GetComparisonKind = &Presentation_GetComparisonKind;
  d.GameMode_GetHistoricEraYear = &GameMode_GetHistoricEraYear;
  d.Overlay_GetPlayoffRound = &Overlay_GetPlayoffRound;
  d.GameMode_GetCareerPlayer = &CareerPlayer;
  d.Overlay_GetScorebugOfKind = &Overlay_GetScorebugOfKind;
  d.Overlay_GetPresentationFeaturedPlayer = &Overlay_GetPresentationFeaturedPlayer;
  d.GameType_GetShooterCount = &ShooterCount;
  d.Overlay_GetSeatLabel = &Overlay_GetSeatLabel;
  d.Presentation_IsTeaserActive = &Presentation_IsTeaserActive;
  d.Stats_GetTeamGameValue = &TeamGameValue;
  d.Rules_GetPeriodLength = &PeriodLength;
  d.Contest_GetDrillCounter = &DrillCounter;
  d.Overlay_GetSubjectPlayer = &SubjectPlayer;
  d.GameType_GetStreetVariant = &StreetVariant;
  d.Contest_GetStreetTimer = &StreetTimer;
  d.Contest_GetStreetPlayer = &StreetPlayer;
  d.Contest_GetDunkTurn = &DunkTurn;
  d.Presentation_GetHudMode = &Presentation_GetHudMode;
  d.Presentation_GetHudDates = &Presentation_GetHudDates;
  d.Presentation_GetHudPlayer = &Presentation_GetHudPlayer;
  d.Presentation_GetHudPlayerTeam = &Presentation_GetHudPlayerTeam;
  d.Presentation_GetHudPlayerGame = &Presentation_GetHudPlayerGame;
  d.Presentation_GetHudPlayerStat = &Presentation_GetHudPlayerStat;
  d.Presentation_FormatHudPlayerSlot = &Presentation_FormatHudPlayerSlot;
  d.Overlay_GetDynamicGoalsStep = &GoalsStep;
  d.Overlay_GetCareerGoalType = &CareerGoalType;
  d.Rules_GetTutorialInputProgress = &Rules_GetTutorialInputProgress;
  d.Rules_FindActorByRoleMask = &FindByRole;
  d.Overlay_GetMomentFlags = &MomentFlags;
  d.GameType_GetMomentFlags = &GameTypeMomentFlags;
  d.PlayBook_GetSlotLabel = &PlayBook_GetSlotLabel;
  d.Overlay_GetPlayerPlay = &Overlay_GetPlayerPlay;
  d.GameType_GetPlayNameText = &GameType_GetPlayNameText;
  return d;
}

using service_calls::Ask;
const OVERLAY_TOKEN_SERVICES& S() { return Overlay_GetTokenServices(); }

// The replay flag picks between the replay's scoreboard and the live rules, so a single expander
// serves both token families.
float Clock(int32_t replay) { return replay ? Ask(S().Replay_GetGameClock) : Ask(S().Rules_GetGameClock); }
float ShotClock(int32_t replay) { return replay ? Ask(S().Replay_GetShotClock) : Ask(S().Rules_GetShotClock); }
int32_t Period(int32_t replay) { return replay ? Ask(S().Replay_GetPeriod) : Ask(S().Rules_GetCurrentPeriod); }

void Number(KZSTRINGBUFFER* pipe, int32_t v) { GAMETEXT_ARGS().Int(v).Write(pipe, OVERLAY_TEXT_NUMBER); }

// One digit of the clock, when the gates are open and the digit applies.
void Digit(KZSTRINGBUFFER* pipe, int32_t replay, int32_t OVERLAY_CLOCK_DIGITS::*digit, uint32_t text) {
  if (!pipe || !Overlay_AreClockGatesOpen(0)) return;
  // The member pointer selects which digit this token shows. The clock is read and split again for
  // each token.
  const int32_t v = Overlay_GetClockDigits(Clock(replay)).*digit;
  // -1 marks a digit that the clock's present form leaves out. A layout can therefore hold the
  // tokens of both forms: at 45 s the minute and colon tokens write nothing and the tenths appear.
  if (v < 0) return;
  // The colon and the point carry 1 only as a mark that they apply, so their text is written
  // instead of that number.
  if (text) GameText_WriteTextId(pipe, text);
  else Number(pipe, v);
}

// The period to label: the final text when the last overtime is over,
// else the period (one back between periods, live only); 0 writes
// nothing.
int32_t LabelPeriod(KZSTRINGBUFFER* pipe, int32_t replay) {
  if (!pipe || !Overlay_AreClockGatesOpen(1)) return 0;
  int32_t n = Period(replay);
  // n > 4 limits the final text to overtime; a clock at 0 in period 4 goes on to the ordinary
  // label. The 0 returned here tells the caller that the label is already written.
  if (Ask(S().Rules_IsPeriodOver) && Clock(replay) == 0.0f && n > 4) {
    GameText_WriteTextId(pipe, OVERLAY_TEXT_FINAL);
    return 0;
  }
  // In the period-over state the label steps back one: a period of 3 is labelled as 2. Period 1
  // has nothing before it and stays, and a replay keeps its own period.
  if (!replay && n != 1 && Ask(S().GameType_GetCurrentStateId) == GAME_STATE_PERIOD_OVER) --n;
  return n > 0 ? n : 0;
}

void WritePeriod(KZSTRINGBUFFER* pipe, int32_t set, int32_t n) {
  // Overtimes from the second on are numbered: period 6 gives 2 and period 7 gives 3. Period 5,
  // the first overtime, has its own table entry.
  if (n >= 6) {
    GAMETEXT_ARGS().Int(n - 4).Write(pipe, OVERLAY_TEXT_NUMBERED_OVERTIME[set]);
    return;
  }
  // Tested before the table, since periods 2 and 4 of set 2 have a text of their own while the
  // halftime panel is up.
  if (set == 2 && (n == 2 || n == 4) && Ask(S().Overlay_IsHalftimePanelUp)) {
    GameText_WriteTextId(pipe, n == 2 ? OVERLAY_TEXT_HALFTIME_2 : OVERLAY_TEXT_HALFTIME_4);
    return;
  }
  // The range test keeps n - 1 within 0 to 4, and a table entry of 0 means that the set has no
  // text for that period.
  if (n >= 1 && n <= 5 && OVERLAY_TEXT_PERIOD[set][n - 1]) GameText_WriteTextId(pipe, OVERLAY_TEXT_PERIOD[set][n - 1]);
}

}  // namespace overlay_text_families_local

namespace OTF = overlay_text_families_local;

// The value is the address of the stored cell pointer, so one more dereference reaches the cell.
// The cell's cursor goes on to the team token, which reads the name's form from it.
void Overlay_WriteTeamCell(KZSTRINGBUFFER* pipe, const void* value, const char16_t*) {
  const auto* cell = *static_cast<const OVERLAY_TEAM_CELL* const*>(value);
  GameText_ExpandTeamToken(pipe, &cell->team, cell->cursor);
}

// Each call starts again from the defaults, so overrides from an earlier call do not carry over
// and a null argument simply restores the defaults. The argument must be a table of its own: the
// shared one is overwritten before the argument is read.
void Overlay_SetTokenServices(const OVERLAY_TOKEN_SERVICES* services) {
  OTF::services = OTF::Defaults();
  OTF::filled = true;
  if (!services) return;
  // Each given entry replaces its default; the empty ones keep it.
  const OVERLAY_TOKEN_SERVICES& s = *services;
// Copies one member if the caller filled it. A service that is absent from the list below is
// ignored even when supplied, so a new member of the table needs a line here as well as any
// default above.
#define KZ_TAKE(name) \
  if (s.name) OTF::services.name = s.name
  KZ_TAKE(Rules_GetGameClock);
  KZ_TAKE(Rules_GetShotClock);
  KZ_TAKE(Rules_GetCurrentPeriod);
  KZ_TAKE(Rules_IsPeriodOver);
  KZ_TAKE(GameType_GetCurrentStateId);
  KZ_TAKE(GameType_TestRuleBit);
  KZ_TAKE(GameMode_GetPlayType);
  KZ_TAKE(GameMode_GetPlayTypeOption);
  KZ_TAKE(GameMode_GetLeagueMode);
  KZ_TAKE(GameMode_GetLocalOptionC);
  KZ_TAKE(GameMode_GetLocalOptionD);
  KZ_TAKE(CourtEval_IsDrillFlagSet);
  KZ_TAKE(CourtEval_IsDrillOptionOn);
  KZ_TAKE(Overlay_IsPresentationBlocked);
  KZ_TAKE(GameType_GetFreeThrowStateTimer);
  KZ_TAKE(Overlay_IsHalftimePanelUp);
  KZ_TAKE(Main_IsNoControllerActive);
  KZ_TAKE(Contest_IsDrillsChallengeDrillRunning);
  KZ_TAKE(Player_GetHomeGameTeam);
  KZ_TAKE(Player_GetAwayGameTeam);
  KZ_TAKE(Replay_GetGameClock);
  KZ_TAKE(Replay_GetShotClock);
  KZ_TAKE(Replay_GetPeriod);
  KZ_TAKE(Replay_GetScore);
  KZ_TAKE(Overlay_IsChoosingTimeout);
  KZ_TAKE(Overlay_GetTimeoutChoice);
  KZ_TAKE(Overlay_GetDisplayedScore);
  KZ_TAKE(GameMode_IsLivingSeasonGame);
  KZ_TAKE(RosterData_IsCurrentGamePlayoff);
  KZ_TAKE(Stats_GetTeamSeasonValue);
  KZ_TAKE(Overlay_GetTeamAtConferenceRank);
  KZ_TAKE(Overlay_GetSlabConference);
  KZ_TAKE(Overlay_FindLastGame);
  KZ_TAKE(Presentation_GetHudCurrentGame);
  KZ_TAKE(Presentation_GetTickerGame);
  KZ_TAKE(RosterData_GetLiveGameRecord);
  KZ_TAKE(Overlay_GetCurrentSeriesWins);
  KZ_TAKE(Overlay_GetCurrentSeriesLosses);
  KZ_TAKE(Contest_GetDrillAttribute);
  KZ_TAKE(Contest_GetDunkPhase);
  KZ_TAKE(Overlay_GetSubjectTeam);
  KZ_TAKE(GameMode_GetCareerStage);
  KZ_TAKE(GameMode_IsCareerFlagSet);
  KZ_TAKE(GameType_GetCurrentKind);
  KZ_TAKE(GameType_GetPlayersPerSide);
  KZ_TAKE(Overlay_GetHighlightPlayer);
  KZ_TAKE(Replay_GetHighlightStat);
  KZ_TAKE(Stats_GetPlayerGameValue);
  KZ_TAKE(Overlay_GetSchedulePanelTeam);
  KZ_TAKE(Overlay_GetSchedulePanelGame);
  KZ_TAKE(RosterData_GetCurrentGameDate);
  KZ_TAKE(Overlay_IsRatingStarted);
  KZ_TAKE(Overlay_GetRatingScoreShown);
  KZ_TAKE(Overlay_GetCurrentGrade);
  KZ_TAKE(Overlay_GetTwentyOneScorebug);
  KZ_TAKE(Presentation_GetComparisonKind);
  KZ_TAKE(GameMode_GetHistoricEraYear);
  KZ_TAKE(Overlay_GetPlayoffRound);
  KZ_TAKE(GameMode_GetCareerPlayer);
  KZ_TAKE(Overlay_GetScorebugOfKind);
  KZ_TAKE(Overlay_GetPresentationFeaturedPlayer);
  KZ_TAKE(GameType_GetShooterCount);
  KZ_TAKE(Overlay_GetSeatLabel);
  KZ_TAKE(Presentation_IsTeaserActive);
  KZ_TAKE(Stats_GetTeamGameValue);
  KZ_TAKE(Rules_GetPeriodLength);
  KZ_TAKE(Contest_GetDrillCounter);
  KZ_TAKE(Overlay_GetSubjectPlayer);
  KZ_TAKE(GameType_GetStreetVariant);
  KZ_TAKE(Contest_GetStreetTimer);
  KZ_TAKE(Contest_GetStreetPlayer);
  KZ_TAKE(Contest_GetDunkTurn);
  KZ_TAKE(Presentation_GetHudMode);
  KZ_TAKE(Presentation_GetHudDates);
  KZ_TAKE(Presentation_GetHudPlayer);
  KZ_TAKE(Presentation_GetHudPlayerTeam);
  KZ_TAKE(Presentation_GetHudPlayerGame);
  KZ_TAKE(Presentation_GetHudPlayerStat);
  KZ_TAKE(Presentation_FormatHudPlayerSlot);
  KZ_TAKE(Overlay_GetDynamicGoalsStep);
  KZ_TAKE(Overlay_GetCareerGoalType);
  KZ_TAKE(Rules_GetTutorialInputProgress);
  KZ_TAKE(Rules_FindActorByRoleMask);
  KZ_TAKE(Overlay_GetMomentFlags);
  KZ_TAKE(GameType_GetMomentFlags);
  KZ_TAKE(FrontEndPage_GetInstructionPanel);
  KZ_TAKE(FrontEndPage_GetInstructionPrompt);
  KZ_TAKE(PlayBook_GetSlotLabel);
  KZ_TAKE(Overlay_GetPlayerPlay);
  KZ_TAKE(GameType_GetPlayNameText);
  KZ_TAKE(FrontEndPage_IsEventPageActive);
  KZ_TAKE(FrontEndPage_PickEventPagePlayer);
  KZ_TAKE(FrontEndPage_GetEventPageLine);
#undef KZ_TAKE
}

const OVERLAY_TOKEN_SERVICES& Overlay_GetTokenServices() {
  // Fills the table on demand, so no start-up call is needed before the first token is expanded.
  if (!OTF::filled) Overlay_SetTokenServices(nullptr);
  return OTF::services;
}

// Decides whether clock texts may show at all: 1 open, 0 closed. The period argument is nonzero
// for the period labels and 0 for the clock digits, and matters only for the drill flag.
int32_t Overlay_AreClockGatesOpen(int32_t period) {
  const OVERLAY_TOKEN_SERVICES& s = Overlay_GetTokenServices();
  if (OTF::Ask(s.GameMode_GetPlayType) == 3 && OTF::Ask(s.GameMode_GetPlayTypeOption) == 1) return 0;
  // The drill flag is only set with the drill option on.
  if (OTF::Ask(s.CourtEval_IsDrillOptionOn) && OTF::Ask(s.CourtEval_IsDrillFlagSet, 0x100u) &&
      (period || OTF::Ask(s.GameMode_GetLeagueMode) != 3))
    return 0;
  // Local option C closes the gates unless the drill option is on.
  if (OTF::Ask(s.GameMode_GetLocalOptionC) && !OTF::Ask(s.CourtEval_IsDrillOptionOn)) return 0;
  return 1;
}

// Splits a time in seconds into the digits of one of two forms, minutes and seconds or seconds and
// tenths. 125 s gives minute units 2, colon, second tens 0 and second units 5, so 2:05; 12.34 s
// gives 1, 2, point and 4, so 12.4.
OVERLAY_CLOCK_DIGITS Overlay_GetClockDigits(float x) {
  // Each digit starts as -1, left out; the branch below fills only those of its own form.
  OVERLAY_CLOCK_DIGITS d{-1, -1, -1, -1, -1, -1, -1, -1, -1};
  if (!(x >= 0.0f)) x = 0.0f;  // a negative or not-a-number clock reads 0
  // The form is chosen on the time rounded up, so anything above 59 s already uses minutes, while
  // the digits of that form are cut down: 59.4 s reads 0:59.
  const int32_t c = static_cast<int32_t>(std::ceil(x));
  if (c >= 60) {
    const int32_t s = static_cast<int32_t>(x);
    // No leading zero: the tens of minutes stay out below ten minutes, so 600 s is the first time
    // to show them.
    if (s / 600 >= 1) d.minute_tens = s / 600;
    d.minute_units = s / 60 % 10;
    d.colon = 1;
    d.second_tens = s % 60 / 10;
    d.second_units = s % 60 % 10;
  } else {
    // The tenths are taken upward before the whole seconds are formed, so
    // 9.96 s reads 10.0.
    const int32_t tenths = static_cast<int32_t>(std::ceil(x * 10.0f));
    // 0.1f lies slightly above one tenth, so a whole number of seconds does not fall short when it
    // is cut: 30 tenths give 3, not 2.
    const int32_t t = static_cast<int32_t>(static_cast<float>(tenths) * 0.1f);
    if (t / 10 >= 1) d.sub_tens = t / 10;
    d.sub_units = t % 10;
    d.point = 1;
    // Taken from the rounded-up tenths, the same number the seconds came from, so the two always
    // agree.
    d.tenths = tenths % 10;
  }
  return d;
}

void Overlay_ExpandClockTime(KZSTRINGBUFFER* pipe, int32_t replay) {
  if (!pipe || !Overlay_AreClockGatesOpen(0)) return;
  // The clock as one number instead of separate digits; below and above a minute alike it is
  // passed in seconds.
  GAMETEXT_ARGS().Real(OTF::Clock(replay)).Write(pipe, OVERLAY_TEXT_ONE_DECIMAL);
}
void Overlay_ExpandClockMinuteTens(KZSTRINGBUFFER* pipe, int32_t replay) {
  // A text of 0 asks Digit for the numeral itself; the colon and the point pass a text id instead.
  OTF::Digit(pipe, replay, &OVERLAY_CLOCK_DIGITS::minute_tens, 0);
}
void Overlay_ExpandClockMinuteUnits(KZSTRINGBUFFER* pipe, int32_t replay) {
  OTF::Digit(pipe, replay, &OVERLAY_CLOCK_DIGITS::minute_units, 0);
}
void Overlay_ExpandClockColon(KZSTRINGBUFFER* pipe, int32_t replay) {
  OTF::Digit(pipe, replay, &OVERLAY_CLOCK_DIGITS::colon, OVERLAY_TEXT_COLON);
}
void Overlay_ExpandClockSecondTens(KZSTRINGBUFFER* pipe, int32_t replay) {
  OTF::Digit(pipe, replay, &OVERLAY_CLOCK_DIGITS::second_tens, 0);
}
void Overlay_ExpandClockSecondUnits(KZSTRINGBUFFER* pipe, int32_t replay) {
  OTF::Digit(pipe, replay, &OVERLAY_CLOCK_DIGITS::second_units, 0);
}
void Overlay_ExpandClockSubMinuteTens(KZSTRINGBUFFER* pipe, int32_t replay) {
  OTF::Digit(pipe, replay, &OVERLAY_CLOCK_DIGITS::sub_tens, 0);
}
void Overlay_ExpandClockSubMinuteUnits(KZSTRINGBUFFER* pipe, int32_t replay) {
  OTF::Digit(pipe, replay, &OVERLAY_CLOCK_DIGITS::sub_units, 0);
}
void Overlay_ExpandClockDecimalPoint(KZSTRINGBUFFER* pipe, int32_t replay) {
  OTF::Digit(pipe, replay, &OVERLAY_CLOCK_DIGITS::point, OVERLAY_TEXT_DECIMAL_POINT);
}
void Overlay_ExpandClockTenths(KZSTRINGBUFFER* pipe, int32_t replay) {
  OTF::Digit(pipe, replay, &OVERLAY_CLOCK_DIGITS::tenths, 0);
}

void Overlay_ExpandShotClock(KZSTRINGBUFFER* pipe, int32_t replay) {
  if (!pipe) return;
  const OVERLAY_TOKEN_SERVICES& s = Overlay_GetTokenServices();
  // At the line the shot-clock token shows the shooter's countdown, rounded up so that 7.2 s reads
  // 8. This comes before the rule tests below, which therefore do not apply to free throws.
  if (OTF::Ask(s.GameType_GetCurrentStateId) == GAME_STATE_FREE_THROWS) {
    OTF::Number(pipe, static_cast<int32_t>(std::ceil(OTF::Ask(s.GameType_GetFreeThrowStateTimer))));
    return;
  }
  // Without this rule bit there is no shot clock to show.
  if (!OTF::Ask(s.GameType_TestRuleBit, 0, 0)) return;
  // In play type 4 the shot clock stays hidden unless the drill option is on or the presentation
  // is blocked.
  if (OTF::Ask(s.GameMode_GetPlayType) == 4 && !OTF::Ask(s.CourtEval_IsDrillOptionOn) &&
      !OTF::Ask(s.Overlay_IsPresentationBlocked))
    return;
  const float shot = OTF::ShotClock(replay), game = OTF::Clock(replay);
  // Hidden once the game clock would run out first.
  if (!(game > shot) || !(game > 0.0f)) return;
  // Rounded up, so 0.3 s left still reads 1 and 0 appears only when the time is gone.
  OTF::Number(pipe, static_cast<int32_t>(std::ceil(shot)));
}

void Overlay_ExpandPeriodLabel(KZSTRINGBUFFER* pipe, int32_t replay) {
  // 0 means that nothing is left to write, either because the gates are closed or because
  // LabelPeriod has written the final text.
  if (const int32_t n = OTF::LabelPeriod(pipe, replay)) OTF::WritePeriod(pipe, 0, n);
}
void Overlay_ExpandPeriodLabelShort(KZSTRINGBUFFER* pipe, int32_t replay) {
  const int32_t n = OTF::LabelPeriod(pipe, replay);
  // Period 1 has no label in this form or in the next one; the final text can still appear, since
  // LabelPeriod writes it itself.
  if (n >= 2) OTF::WritePeriod(pipe, 1, n);
}
void Overlay_ExpandPeriodLabelAlt(KZSTRINGBUFFER* pipe, int32_t replay) {
  const int32_t n = OTF::LabelPeriod(pipe, replay);
  if (n >= 2) OTF::WritePeriod(pipe, 2, n);
}

void Overlay_ExpandTeamName(KZSTRINGBUFFER* pipe, int32_t side, int32_t replay, const char16_t** cursor) {
  const OVERLAY_TOKEN_SERVICES& s = Overlay_GetTokenServices();
  const TEAMDATA* team = side ? OTF::Ask(s.Player_GetAwayGameTeam) : OTF::Ask(s.Player_GetHomeGameTeam);
  if (!pipe || !team) return;
  const OVERLAY_TEAM_CELL cell{team, cursor};
  // A running drills challenge takes precedence over the replay text.
  const uint32_t text = OTF::Ask(s.Contest_IsDrillsChallengeDrillRunning) ? OVERLAY_TEXT_DRILL_TEAM_NAME
                        : replay                                          ? OVERLAY_TEXT_REPLAY_TEAM_NAME
                                                                          : OVERLAY_TEXT_TEAM_NAME;
  GAMETEXT_ARGS().Cell(&cell, &Overlay_WriteTeamCell).Write(pipe, text);
}

void Overlay_ExpandScoreLine(KZSTRINGBUFFER* pipe, int32_t team_one) {
  if (!pipe) return;
  GAMETEXT_ARGS()
      .Int(OTF::Ask(Overlay_GetTokenServices().Overlay_GetDisplayedScore, team_one))
      .Write(pipe, team_one ? OVERLAY_TEXT_TEAM_ONE_SCORE : OVERLAY_TEXT_TEAM_TWO_SCORE);
}

// Two parts write a fixed text while a timeout is being chosen; the other four depend on the
// choice, so tokens for both cases can share one layout and only the matching ones show.
void Overlay_ExpandTimeout(KZSTRINGBUFFER* pipe, const char16_t** cursor) {
  const OVERLAY_TOKEN_SERVICES& s = Overlay_GetTokenServices();
  if (!pipe || !OTF::Ask(s.Overlay_IsChoosingTimeout)) return;
  const uint32_t key = Overlay_ReadTokenField(cursor);
  // Choice 1 is the full case; every other value falls to the other case.
  const bool full = OTF::Ask(s.Overlay_GetTimeoutChoice) == 1;
  int32_t text = -1;  // 0 A, 1 B, 2 C
  switch (key) {
    case OTF::K::kTimeoutAlwaysC: text = 2; break;
    case OTF::K::kTimeoutAlwaysB: text = 1; break;
    case OTF::K::kTimeoutFullA: text = full ? 0 : -1; break;
    case OTF::K::kTimeoutFullB: text = full ? 1 : -1; break;
    case OTF::K::kTimeoutOtherA: text = full ? -1 : 0; break;
    case OTF::K::kTimeoutOtherC: text = full ? -1 : 2; break;
    default: break;
  }
  if (text >= 0) GameText_WriteTextId(pipe, OVERLAY_TEXT_TIMEOUT[text]);
}

void Overlay_ExpandControllerText(KZSTRINGBUFFER* pipe, const char16_t** cursor) {
  if (!pipe) return;
  const OVERLAY_TOKEN_SERVICES& s = Overlay_GetTokenServices();
  const uint32_t key = Overlay_ReadTokenField(cursor);
  // The service reports that no controller is active, so the sense is turned round here. Only the
  // first two parts depend on it; the title is written either way.
  const bool in_use = !OTF::Ask(s.Main_IsNoControllerActive);
  if (key == OTF::K::kControllerA && in_use) GameText_WriteTextId(pipe, OVERLAY_TEXT_CONTROLLER_A);
  else if (key == OTF::K::kContinue && in_use) GameText_WriteTextId(pipe, OVERLAY_TEXT_CONTROLLER_CONTINUE);
  else if (key == OTF::K::kTitle)
    GameText_WriteTextId(pipe, OVERLAY_TEXT_CONTROLLER_TITLE[OTF::Ask(s.GameMode_GetLocalOptionD) ? 1 : 0]);
}

// Writes a counter as a plain count or as a percentage of the total. The two count parts write
// their number at once and return; the five share parts only choose a counter and go on to the
// division below.
void Overlay_ExpandContestCounter(KZSTRINGBUFFER* pipe, const char16_t** cursor) {
  if (!pipe) return;
  const uint32_t key = Overlay_ReadTokenField(cursor);
  const int32_t total = Overlay_GetCount(OVERLAY_COUNT_TOTAL);
  int32_t counter = -1;
  switch (key) {
    case OTF::K::kShareKind2: counter = OVERLAY_COUNT_KIND2; break;
    case OTF::K::kShareKind3: counter = OVERLAY_COUNT_KIND3; break;
    case OTF::K::kShareKind5: counter = OVERLAY_COUNT_KIND5; break;
    case OTF::K::kShareSubtotal: counter = OVERLAY_COUNT_SUBTOTAL; break;
    case OTF::K::kShareOther: counter = OVERLAY_COUNT_OTHER; break;
    case OTF::K::kCountTotal:
    case OTF::K::kCountSubtotal: {
      const int32_t n = total >= 1 ? Overlay_GetCount(key == OTF::K::kCountTotal ? OVERLAY_COUNT_TOTAL
                                                                                   : OVERLAY_COUNT_SUBTOTAL)
                                   : 0;
      GAMETEXT_ARGS().Int(n).Write(pipe, OVERLAY_TEXT_COUNT);
      return;
    }
    default: return;
  }
  // Guards the division. Without a total the share parts write the no-value text, while the count
  // parts above write 0.
  if (total < 1) {
    GameText_WriteTextId(pipe, OVERLAY_TEXT_NO_VALUE);
    return;
  }
  // The product is formed in 64 bits because a count above about 21 million times 100 would
  // overflow 32. The division drops the remainder: 2 of 3 gives 66.
  const int32_t share =
      static_cast<int32_t>(static_cast<int64_t>(Overlay_GetCount(counter)) * 100 / static_cast<int64_t>(total));
  GAMETEXT_ARGS().Int(share).Write(pipe, OVERLAY_TEXT_PERCENT);
}

void Overlay_ExpandDunkContestText(KZSTRINGBUFFER* pipe, const char16_t** cursor) {
  if (!pipe) return;
  const uint32_t key = Overlay_ReadTokenField(cursor);
  if (key == OTF::K::kPlayers[0] || key == OTF::K::kPlayers[1]) {
    // These parts write nothing, but the field after them is still consumed, so the cursor ends
    // behind the whole token.
    Overlay_ReadTokenField(cursor);
    return;
  }
  float phase_time = 0.0f, elapsed = 0.0f;
  // The phase is asked for only when the part is the time left, and only phase 6 has a text here.
  // DunkPhase answers 0 without a contest, which also stops at this test.
  if (key != OTF::K::kTimeLeft || OTF::Ask(Overlay_GetTokenServices().Contest_GetDunkPhase, &phase_time, &elapsed) != 6)
    return;
  const float x = std::max(phase_time - elapsed, 0.0f);
  if (!(x > 0.0f)) return;
  const uint32_t range = Overlay_ReadTokenField(cursor);
  // A layout can hold a token for each range and just one of them writes: with 75 s allowed and 10
  // s spent, 65 s remain and the from-minute token shows. Exactly 60 s belongs to that range too.
  const bool from_minute = range == OTF::K::kDunkFromMinute && x >= 60.0f;
  const bool below_minute = range == OTF::K::kDunkBelowMinute && x < 60.0f;
  if (!from_minute && !below_minute) return;
  // The clock function reads the next field itself, which names the digit to write.
  Overlay_ExpandDunkContestClock(pipe, cursor, x);
}

// Cuts the time down at each step, where the game clock's tenths are rounded up. 65.27 s gives
// minute 1, second tens 0, second ones 5 and tenths 2.
void Overlay_ExpandDunkContestClock(KZSTRINGBUFFER* pipe, const char16_t** cursor, float x) {
  if (!pipe) return;
  // Written as a negated test so that a not-a-number time also becomes 0.
  if (!(x >= 0.0f)) x = 0.0f;
  const int32_t whole = static_cast<int32_t>(x);
  const int32_t m = whole / 60;
  // The seconds left after the whole minutes keep their fraction, which the tenths need.
  const float s = x - 60.0f * static_cast<float>(m);
  const int32_t ws = static_cast<int32_t>(s);
  switch (Overlay_ReadTokenField(cursor)) {
    case OTF::K::kMinutes: OTF::Number(pipe, m); break;
    case OTF::K::kSecondsTens: OTF::Number(pipe, ws / 10); break;
    case OTF::K::kSecondsOnes: OTF::Number(pipe, ws % 10); break;
    case OTF::K::kSecondsTenths: OTF::Number(pipe, static_cast<int32_t>(s * 10.0f) % 10); break;
    case OTF::K::kClockColonPart: GameText_WriteTextId(pipe, OVERLAY_TEXT_COLON); break;
    case OTF::K::kClockPointPart: GameText_WriteTextId(pipe, OVERLAY_TEXT_DECIMAL_POINT); break;
    default: break;
  }
}

namespace overlay_text_families_local {

constexpr int32_t kWinsStat = 74, kLossesStat = 75, kStandingsStat = 197;
constexpr int32_t kStandingsRanks = 10;

// Side 0 is the home team and any other value the away team. The answer can be null, so callers
// test it before they write.
const TEAMDATA* SideTeam(int32_t side) {
  const OVERLAY_TOKEN_SERVICES& s = S();
  return side ? Ask(s.Player_GetAwayGameTeam) : Ask(s.Player_GetHomeGameTeam);
}

void WriteTeam(KZSTRINGBUFFER* pipe, const TEAMDATA* team, const char16_t** cursor, uint32_t text) {
  const OVERLAY_TEAM_CELL cell{team, cursor};
  GAMETEXT_ARGS().Cell(&cell, &Overlay_WriteTeamCell).Write(pipe, text);
}

// "1".."10" as a rank, 0 for any other part.
int32_t ReadRank(const char16_t** cursor) {
  const uint32_t part = Overlay_ReadTokenField(cursor);
  for (int32_t n = 1; n <= kStandingsRanks; ++n) {
    // Builds the decimal text of the rank so that its hash can be compared with the field's: 7
    // becomes "7" and 10 becomes "1" followed by "0". The trailing zeros end the string.
    char text[4] = {static_cast<char>(n >= 10 ? '1' : '0' + n), static_cast<char>(n >= 10 ? '0' : 0), 0, 0};
    if (Util_HashString(text, KZHASH_NO_LIMIT) == part) return n;
  }
  return 0;
}

}  // namespace overlay_text_families_local

void Overlay_ExpandTeamRecordLine(KZSTRINGBUFFER* pipe, int32_t side) {
  const OVERLAY_TOKEN_SERVICES& s = Overlay_GetTokenServices();
  const TEAMDATA* team = OTF::SideTeam(side);
  if (!pipe || !team) return;
  const int32_t mode = OTF::Ask(s.GameMode_GetLeagueMode);
  // Records show in league modes 1 to 3 and in a living-season game, and the next test hides them
  // in the playoffs.
  if (!((mode >= 1 && mode <= 3) || OTF::Ask(s.GameMode_IsLivingSeasonGame))) return;
  if (OTF::Ask(s.RosterData_IsCurrentGamePlayoff)) return;
  const int32_t wins = OTF::Ask(s.Stats_GetTeamSeasonValue, team, OTF::kWinsStat);
  const int32_t losses = OTF::Ask(s.Stats_GetTeamSeasonValue, team, OTF::kLossesStat);
  // A team that has not played yet writes nothing instead of 0 and 0.
  if (wins + losses < 1) return;
  GAMETEXT_ARGS().Int(wins).Int(losses).Write(pipe, OVERLAY_TEXT_RECORD);
}

void Overlay_ExpandRecordAndNames(KZSTRINGBUFFER* pipe, const char16_t** cursor) {
  if (!pipe) return;
  const OVERLAY_TOKEN_SERVICES& s = Overlay_GetTokenServices();
  switch (Overlay_ReadTokenField(cursor)) {
    case OTF::K::kHomeRecord: Overlay_ExpandTeamRecordLine(pipe, 0); break;
    case OTF::K::kAwayRecord: Overlay_ExpandTeamRecordLine(pipe, 1); break;
    case OTF::K::kHomeName:
      // The team is looked up inside the case, and the cursor then stands at the field that gives
      // the name's form.
      if (const TEAMDATA* team = OTF::SideTeam(0)) OTF::WriteTeam(pipe, team, cursor, OVERLAY_TEXT_TEAM_NAME);
      break;
    case OTF::K::kAwayName:
      if (const TEAMDATA* team = OTF::SideTeam(1)) OTF::WriteTeam(pipe, team, cursor, OVERLAY_TEXT_TEAM_NAME);
      break;
    case OTF::K::kGameTime: Overlay_ExpandTodayLine(pipe); break;
    case OTF::K::kSeries: Overlay_ExpandSeriesStatus(pipe); break;
    case OTF::K::kGameMode:
      if (OTF::Ask(s.GameMode_IsLivingSeasonGame) && !OTF::Ask(s.RosterData_IsCurrentGamePlayoff))
        GameText_WriteTextId(pipe, OVERLAY_TEXT_LIVING_SEASON);
      break;
    default: break;
  }
}

void Overlay_ExpandConferenceStandings(KZSTRINGBUFFER* pipe, const char16_t** cursor) {
  if (!pipe) return;
  const OVERLAY_TOKEN_SERVICES& s = Overlay_GetTokenServices();
  int32_t conference = OTF::Ask(s.Overlay_GetSlabConference);
  // A slab without a team falls back to conference 2, which also takes the second title, since
  // only conference 1 uses the first.
  if (conference < 0) conference = 2;
  const uint32_t part = Overlay_ReadTokenField(cursor);
  if (part == OTF::K::kTitle) {
    GameText_WriteTextId(pipe, OVERLAY_TEXT_CONFERENCE_TITLE[conference == 1 ? 0 : 1]);
    return;
  }
  if (part != OTF::K::kTeam) return;
  // The rank is a field of its own between the team part and the value. ReadRank gives 0 for
  // anything else, and the lookup is then skipped.
  const int32_t rank = OTF::ReadRank(cursor);
  const TEAMDATA* team = rank ? OTF::Ask(s.Overlay_GetTeamAtConferenceRank, conference, rank) : nullptr;
  if (!team) return;  // a rank without a team
  // Kept so that the name case can return to this field: it is read below to tell wins, losses and
  // record from a name form, and the team writer has to read it again.
  const char16_t* rest = cursor ? *cursor : nullptr;
  const uint32_t what = Overlay_ReadTokenField(cursor);
  if (what == OTF::K::kWins || what == OTF::K::kLosses) {
    OTF::Number(pipe, OTF::Ask(s.Stats_GetTeamSeasonValue, team, what == OTF::K::kWins ? OTF::kWinsStat
                                                                                        : OTF::kLossesStat));
    return;
  }
  if (what == OTF::K::kStandingsRecord) {
    // A zero in this stat chooses the no-record text over a line of wins and losses.
    if (OTF::Ask(s.Stats_GetTeamSeasonValue, team, OTF::kStandingsStat))
      GAMETEXT_ARGS()
          .Int(OTF::Ask(s.Stats_GetTeamSeasonValue, team, OTF::kWinsStat))
          .Int(OTF::Ask(s.Stats_GetTeamSeasonValue, team, OTF::kLossesStat))
          .Write(pipe, OVERLAY_TEXT_RECORD);
    else
      GameText_WriteTextId(pipe, OVERLAY_TEXT_NO_RECORD);
    return;
  }
  // The name, the match's own teams highlighted; the rest of the token
  // names its form.
  if (cursor) *cursor = rest;
  // Teams are compared by pointer with both sides of the match, and either one selects the second,
  // highlighted text.
  const bool match_team = team == OTF::SideTeam(0) || team == OTF::SideTeam(1);
  OTF::WriteTeam(pipe, team, cursor, OVERLAY_TEXT_STANDINGS_TEAM[match_team ? 1 : 0]);
}

// Writes a part of the last game of the team that the element itself names in its TEAM parameter,
// so panels for different teams can use the same token. With meeting set it is the last game
// against tonight's opponent.
void Overlay_ExpandLastGame(KZSTRINGBUFFER* pipe, const char16_t** cursor, OVERLAY_ELEMENT* element, int32_t meeting) {
  if (!pipe || !element) return;
  const OVERLAY_PARAMETER* p = Overlay_FindParameter(element->parameters, OTF::K::kTeam);
  const TEAMDATA* team = p && p->kind == 2 ? static_cast<const TEAMDATA*>(Overlay_GetParameterObject(p, 0)) : nullptr;
  OVERLAY_LAST_GAME game{};
  // The record is filled only when the search succeeds, so a team without an earlier game writes
  // nothing.
  if (!team || !OTF::Ask(Overlay_GetTokenServices().Overlay_FindLastGame, team, meeting, &game)) return;
  switch (Overlay_ReadTokenField(cursor)) {
    case OTF::K::kOpponent:
      if (game.opponent) GameText_ExpandTeamToken(pipe, &game.opponent, cursor);
      break;
    case OTF::K::kDate:
      // Up to 6 days back the text says so in words; from 7 days on the date itself is written, in
      // the form the rest of the token gives.
      if (game.days_ago < 7) {
        GameText_WriteTextId(pipe, OVERLAY_TEXT_WITHIN_A_WEEK);
      } else {
        const LEAGUE_DATE* value = &game.date;
        GameText_ExpandLeagueDate(pipe, &value, cursor ? *cursor : nullptr);
      }
      break;
    case OTF::K::kScore:
      GAMETEXT_ARGS().Int(game.points).Int(game.opponent_points).Write(pipe, OVERLAY_TEXT_GAME_SCORE);
      break;
    default: break;
  }
}

void Overlay_ExpandCareerPlayer(KZSTRINGBUFFER* pipe, const char16_t** cursor) {
  const PLAYERDATA* player = OTF::Ask(Overlay_GetTokenServices().GameMode_GetCareerPlayer);
  if (pipe && player) GameText_ExpandPlayerToken(pipe, &player, cursor);
}

void Overlay_ExpandSeriesStatus(KZSTRINGBUFFER* pipe) {
  const OVERLAY_TOKEN_SERVICES& s = Overlay_GetTokenServices();
  if (!pipe || !OTF::Ask(s.RosterData_IsCurrentGamePlayoff)) return;
  const TEAMDATA* home = OTF::SideTeam(0);
  const TEAMDATA* away = OTF::SideTeam(1);
  if (!home || !away) return;
  // Both numbers are taken from the home team's point of view, so its losses are the away team's
  // wins.
  const int32_t wins = OTF::Ask(s.Overlay_GetCurrentSeriesWins, home);
  const int32_t losses = OTF::Ask(s.Overlay_GetCurrentSeriesLosses, home);
  if (wins == losses) {
    // A level series has two texts: 2 and 2 writes the tie with its count, 0 and 0 the not-started
    // text.
    if (wins > 0) GAMETEXT_ARGS().Int(wins).Write(pipe, OVERLAY_TEXT_SERIES_TIED);
    else GameText_WriteTextId(pipe, OVERLAY_TEXT_SERIES_NOT_STARTED);
    return;
  }
  const TEAMDATA* leader = wins > losses ? home : away;
  // The larger number comes first whoever leads: with 1 win and 3 losses for the home side the
  // away team is named, followed by 3 and 1.
  GAMETEXT_ARGS()
      .Cell(leader, &GameText_WriteTeamArgument)
      .Int(wins > losses ? wins : losses)
      .Int(wins > losses ? losses : wins)
      .Write(pipe, OVERLAY_TEXT_SERIES_LEADS);
}

void Overlay_ExpandTodayLine(KZSTRINGBUFFER* pipe) {
  if (!pipe || OTF::Ask(Overlay_GetTokenServices().RosterData_IsCurrentGamePlayoff)) return;
  const SCHEDULE_GAME* game = RosterData_GetCurrentScheduledGame();
  // 0 stands for no date, whether the game is missing or has none.
  const LEAGUE_DATE date = game ? RosterData_GetGameDate(game) : 0;
  if (!date) return;
  const LEAGUE_DATE* value = &date;
  GAMETEXT_ARGS().Cell(value, &GameText_ExpandLeagueDate).Write(pipe, OVERLAY_TEXT_TODAY);
}

void Overlay_ExpandDrillsChallenge(KZSTRINGBUFFER* pipe, const char16_t** cursor) {
  const ChallengeRecord* record = GameType_GetDrillRecord();
  ChallengeResultsBlock* results = GameType_GetDrillState();
  // The record and the results block are both needed before a field is read; without a drill the
  // token writes nothing.
  if (!pipe || !record || !results) return;
  // Turned into exactly 0 or 1 because it serves as an index into the state texts below.
  const int32_t done = (*record)[CHALLENGE_WORD_DONE] ? 1 : 0;
  const uint32_t key = Overlay_ReadTokenField(cursor);
  switch (key) {
    case OTF::K::kDrillTitle: {
      const int32_t mode = GameType_GetChallengeMode();
      // Modes 0 and 1 have titles of their own; every other mode shares the third.
      GameText_WriteTextId(pipe, OVERLAY_TEXT_DRILL_TITLE[mode == 0 ? 0 : mode == 1 ? 1 : 2]);
      return;
    }
    case OTF::K::kDrillStates[0]:
    case OTF::K::kDrillStates[1]:
      GameText_WriteTextId(pipe, OVERLAY_TEXT_DRILL_STATE[key == OTF::K::kDrillStates[1] ? 1 : 0][done]);
      return;
    case OTF::K::kDrillResult:
      // A finished drill shows its clock, an unfinished one the score so far.
      if (done) {
        const ChallengeHookState* hooks = GameType_GetChallengeHookState();
        GAMETEXT_ARGS().Real(hooks ? hooks->clock.value : 0.0f).Write(pipe, OVERLAY_TEXT_DRILL_TIME);
      } else {
        GAMETEXT_ARGS().Real(static_cast<float>((*record)[CHALLENGE_WORD_SCORE])).Write(pipe, OVERLAY_TEXT_ONE_DECIMAL);
      }
      return;
    case OTF::K::kName: OTF::Number(pipe, (*record)[CHALLENGE_WORD_KIND]); return;
    case OTF::K::kPlayer:
      if (const PLAYERDATA* player = GameType_GetChallengeParticipantPlayer(GameType_GetChallengeParticipant()))
        GameText_ExpandPlayerToken(pipe, &player, cursor);
      return;
    case OTF::K::kDrillGoal: {
      // The target mode's own goal, else the hardest record tier.
      const float goal = GameType_GetChallengeMode() == CHALLENGE_MODE_TARGET ? GameType_GetChallengeTarget(results)
                                                                             : GameType_GetChallengeRecordTier(results, 3);
      GAMETEXT_ARGS().Real(goal).Write(pipe, done ? OVERLAY_TEXT_DRILL_GOAL : OVERLAY_TEXT_ONE_DECIMAL);
      return;
    }
    default:
      // The remaining parts are the three attribute gains; a key that matches none of them writes
      // nothing.
      for (int32_t n = 0; n < 3; ++n)
        if (key == OTF::K::kDrillGains[n]) Overlay_GetDrillsChallengeValue(pipe, n);
      return;
  }
}

void Overlay_GetDrillsChallengeValue(KZSTRINGBUFFER* pipe, int32_t n) {
  OVERLAY_DRILL_ATTRIBUTE a{};
  if (!pipe || !OTF::Ask(Overlay_GetTokenServices().Contest_GetDrillAttribute, n, &a)) return;
  // Halves away from zero.
  const int32_t gain = static_cast<int32_t>(a.gain < 0.0f ? std::ceil(a.gain - 0.5f) : std::floor(a.gain + 0.5f));
  // The shown gain stops at a rating of 99: with rating 97 and gain 3.5 the gain rounds to 4, the
  // new rating is held at 99 and the text says 2. A result below 1, from a small, negative or
  // fully capped gain, is not written.
  const int32_t d = std::min(a.rating + gain, 99) - a.rating;
  if (d < 1) return;
  GAMETEXT_ARGS().Int(d).Text(a.name_text).Write(pipe, OVERLAY_TEXT_DRILL_GAIN);
}

void Overlay_ExpandTeamTitle(KZSTRINGBUFFER* pipe, const char16_t** cursor) {
  if (!pipe) return;
  const OVERLAY_TOKEN_SERVICES& s = Overlay_GetTokenServices();
  const uint32_t part = Overlay_ReadTokenField(cursor);
  // The first title part reads subject 1261 and the second 1260, in that order; any other part
  // gives 0 and no team.
  const int32_t subject = part == OTF::K::kTeamTitle[0] ? 1261 : part == OTF::K::kTeamTitle[1] ? 1260 : 0;
  const TEAMDATA* team = subject ? OTF::Ask(s.Overlay_GetSubjectTeam, subject) : nullptr;
  if (!team) return;
  // The second title text is for league mode 3 at career stage 1 with the career flag still clear;
  // all three have to hold.
  const bool career_start = OTF::Ask(s.GameMode_GetLeagueMode) == 3 && OTF::Ask(s.GameMode_GetCareerStage) == 1 &&
                            !OTF::Ask(s.GameMode_IsCareerFlagSet);
  OTF::WriteTeam(pipe, team, cursor, OVERLAY_TEXT_TITLE_TEAM[career_start ? 1 : 0]);
}

void Overlay_ExpandGameTypeName(KZSTRINGBUFFER* pipe, const char16_t** cursor) {
  if (!pipe || Overlay_ReadTokenField(cursor) != OTF::K::kGameName) return;
  const OVERLAY_TOKEN_SERVICES& s = Overlay_GetTokenServices();
  int32_t text = -1;
  switch (OTF::Ask(s.GameType_GetCurrentKind)) {
    case 1:
    case 4: text = 0; break;
    case 2: text = 1; break;
    case 3: {
      const int32_t per_side = OTF::Ask(s.GameType_GetPlayersPerSide);
      // Kind 3 has names for two and three players a side; any other number leaves -1 and writes
      // nothing.
      text = per_side == 2 ? 2 : per_side == 3 ? 3 : -1;
      break;
    }
    case 6:
    case 7: text = 4; break;
    default: break;
  }
  if (text >= 0) GameText_WriteTextId(pipe, OVERLAY_TEXT_GAME_NAME[text]);
}

void Overlay_ExpandHighlightStat(KZSTRINGBUFFER* pipe, const char16_t** cursor) {
  const OVERLAY_TOKEN_SERVICES& s = Overlay_GetTokenServices();
  const PLAYERDATA* player = OTF::Ask(s.Overlay_GetHighlightPlayer);
  if (!pipe || !player) return;
  constexpr int32_t kPoints = 55, kMinutes = 174;
  int32_t stat = OTF::Ask(s.Replay_GetHighlightStat);
  // No chosen highlight stat, read as 0 or less, falls back to points.
  if (stat <= 0) stat = kPoints;
  const uint32_t key = Overlay_ReadTokenField(cursor);
  // The minutes part overrides the chosen stat and is written in the value text, because only the
  // stat-name part selects the name text.
  if (key == OTF::K::kMinutesPlayed) stat = kMinutes;
  else if (key != OTF::K::kStatValue && key != OTF::K::kStatName) return;
  // The stat writer takes the address of its record itself.
  StatValueArgument value{stat, OTF::Ask(s.Stats_GetPlayerGameValue, player, stat)};
  FORMAT_ARGUMENT argument{&value, &Stats_FormatStatValueArgument};
  FORMAT_ARGUMENT_LIST list{0, 1, &argument};
  Util_GetLocalize().FormatString(pipe, key == OTF::K::kStatName ? OVERLAY_TEXT_STAT_NAME : OVERLAY_TEXT_STAT_VALUE,
                                  &list);
}

namespace overlay_text_families_local {

int32_t schedule_page = 0;

// Pairs a day part's name with the number of days to move from the page's game.
struct DAY_PART {
  uint32_t hash;
  int32_t offset;
};
constexpr DAY_PART kDayParts[] = {
    {"DAY1"_kzhash, 1},  {"DAY2"_kzhash, 2},   {"DAY3"_kzhash, 3},   {"DAY4"_kzhash, 4},   {"DAY5"_kzhash, 5},
    {"DAY6"_kzhash, 6},  {"DAY7"_kzhash, 7},   {"DAY8"_kzhash, 8},   {"DAY9"_kzhash, 9},   {"DAY10"_kzhash, 10},
    {"DAY11"_kzhash, 11}, {"DAY-1"_kzhash, -1}, {"DAY-2"_kzhash, -2}, {"DAY-3"_kzhash, -3},
};

void WriteDate(KZSTRINGBUFFER* pipe, LEAGUE_DATE date, uint32_t text) {
  const LEAGUE_DATE* value = &date;
  GAMETEXT_ARGS().Cell(value, &GameText_ExpandLeagueDate).Write(pipe, text);
}

}  // namespace overlay_text_families_local

const TEAMDATA* Overlay_GetSchedulePanelTeam() {
  // The first schedule panel that exists decides. If it has no team parameter the answer is null,
  // and the later panels are not tried.
  for (uint32_t hash : OTF::K::kSchedulePanels) {
    const OVERLAY_ELEMENT* e = Overlay_FindElement(Overlay_GetManager(), hash, nullptr);
    if (!e) continue;
    const OVERLAY_PARAMETER* p = Overlay_FindParameter(e->parameters, OTF::K::kTeam);
    return p && p->kind == 2 ? static_cast<const TEAMDATA*>(Overlay_GetParameterObject(p, 0)) : nullptr;
  }
  return nullptr;
}

const SCHEDULE_GAME* Overlay_GetSchedulePanelGame(int32_t n) {
  const TEAMDATA* team = Overlay_GetSchedulePanelTeam();
  const SCHEDULE_GAME* game = RosterData_GetCurrentScheduledGame();
  if (!team || n < 1) return nullptr;
  // Steps n games ahead of the current one, so n = 1 is the next game and n = 3 the third after
  // today. It ends as null if the schedule runs out first.
  for (int32_t i = 0; i < n && game; ++i) game = RosterData_GetNextGameOfTeam(game, team);
  return game;
}

void Overlay_SetSchedulePageCounter(int32_t page) { OTF::schedule_page = page; }
int32_t Overlay_GetSchedulePageCounter() { return OTF::schedule_page; }

void Overlay_ExpandScheduleRow(KZSTRINGBUFFER* pipe, const char16_t** cursor) {
  const OVERLAY_TOKEN_SERVICES& s = Overlay_GetTokenServices();
  const TEAMDATA* team = OTF::Ask(s.Overlay_GetSchedulePanelTeam);
  if (!pipe || !team) return;
  const uint32_t part = Overlay_ReadTokenField(cursor);
  for (int32_t n = 0; n < 5; ++n) {
    if (part != OTF::K::kScheduleGames[n]) continue;
    // The game parts count from 0 in the table, but the panel's games count from 1.
    const SCHEDULE_GAME* game = OTF::Ask(s.Overlay_GetSchedulePanelGame, n + 1);
    if (!game) return;
    const uint32_t what = Overlay_ReadTokenField(cursor);
    if (what == OTF::K::kDate) {
      // The first two games use one date text, the other three the second.
      OTF::WriteDate(pipe, RosterData_GetGameDate(game), OVERLAY_TEXT_SCHEDULE_DATE[n < 2 ? 0 : 1]);
    } else if (what == OTF::K::kTitle) {
      // The opponent is whichever side the panel's team is not; the side also selects the text. A
      // game that has the team on neither side writes nothing.
      const bool first = RosterData_GetGameTeam0(game) == team;
      if (!first && RosterData_GetGameTeam1(game) != team) return;
      if (const TEAMDATA* opponent = first ? RosterData_GetGameTeam1(game) : RosterData_GetGameTeam0(game))
        OTF::WriteTeam(pipe, opponent, cursor, OVERLAY_TEXT_SCHEDULE_OPPONENT[first ? 0 : 1]);
    }
    return;
  }
  // A day cell: the page's game's date moved by the part's days.
  int32_t offset = 0;
  for (const OTF::DAY_PART& d : OTF::kDayParts)
    if (part == d.hash) offset = d.offset;
  // The page is one ahead of the game it refers to, and pages 0 and 1 are held at the first game:
  // page 2 also gives game 1, page 4 gives game 3.
  const SCHEDULE_GAME* game = OTF::Ask(s.Overlay_GetSchedulePanelGame, std::max(Overlay_GetSchedulePageCounter() - 1, 1));
  LEAGUE_DATE date = game ? RosterData_GetGameDate(game) : 0;
  if (!date) return;
  // Moves one calendar day at a time and stops early if the date becomes 0. From this game's date,
  // DAY3 takes three steps forward and DAY-2 two steps back.
  for (; offset > 0 && date; --offset) date = RosterData_NextDay(date);
  for (; offset < 0 && date; ++offset) date = RosterData_PreviousDay(date);
  if (!date) return;
  const int32_t days = RosterData_DaysBetween(OTF::Ask(s.RosterData_GetCurrentGameDate), date);
  // The text depends on the distance from the current game's date: up to 6 days, then 7 to 13,
  // then 14 and more. Earlier dates give a negative number and take the first text.
  OTF::WriteDate(pipe, date, OVERLAY_TEXT_SCHEDULE_DAY[days <= 6 ? 0 : days <= 13 ? 1 : 2]);
}

void Overlay_ExpandGradePanel(KZSTRINGBUFFER* pipe, const char16_t** cursor) {
  const OVERLAY_TOKEN_SERVICES& s = Overlay_GetTokenServices();
  if (!pipe || !OTF::Ask(s.Overlay_IsRatingStarted)) return;
  const uint32_t part = Overlay_ReadTokenField(cursor);
  if (part == OTF::K::kGradeHigh || part == OTF::K::kGradeLow) {
    const int32_t shown = Overlay_GetShownGrade(OTF::Ask(s.Overlay_GetRatingScoreShown));
    const int32_t current = OTF::Ask(s.Overlay_GetCurrentGrade);
    // The high part always takes the larger of the displayed and the current grade and the low
    // part the smaller, so the two keep their order whether the rating rises or falls.
    const int32_t grade = part == OTF::K::kGradeHigh ? std::max(shown, current) : std::min(shown, current);
    // A grade without a text id writes nothing.
    if (const uint32_t text = RosterData_GetGradeTextId(grade)) GameText_WriteTextId(pipe, text);
    return;
  }
  if (part == OTF::K::kDescription) return Overlay_ExpandRatingTitle(pipe);
  if (part == OTF::K::kDetail) return Overlay_ExpandRatingDetail(pipe);
  for (int32_t n = 0; n < 4; ++n) {
    if (part != OTF::K::kGradePages[n]) continue;
    const uint32_t what = Overlay_ReadTokenField(cursor);
    if (what == OTF::K::kTitle) Overlay_ExpandRatingStatName(pipe, n);
    else if (what == OTF::K::kValue) Overlay_ExpandRatingStatValue(pipe, n);
    return;
  }
}

void Overlay_ExpandLegendsWinnerCard(KZSTRINGBUFFER* pipe, const char16_t** cursor) {
  const LEGENDS_WINNER_STATE& card = Overlay_GetLegendsWinner();
  if (!pipe || !card.state || !card.winner) return;
  // Kept because the field read below consumes the name form, which the player-name writer must
  // find again.
  const char16_t* part = cursor ? *cursor : nullptr;
  switch (Overlay_ReadTokenField(cursor)) {
    case OTF::K::kText: GameText_WriteTextId(pipe, OVERLAY_TEXT_WINNER_STATUS); break;
    case OTF::K::kTitle: GameText_WriteTextId(pipe, OVERLAY_TEXT_WINNER_TITLE[card.card ? 1 : 0]); break;
    case OTF::K::kFirst:
    case OTF::K::kNickname:
    case OTF::K::kLast:
      // The name writer reads the form itself.
      *cursor = part;
      GameText_ExpandPlayerNameToken(pipe, &card.winner, cursor);
      break;
    default: break;
  }
}

void Overlay_ExpandVenue(KZSTRINGBUFFER* pipe, const char16_t** cursor) {
  const STADIUMDATA* venue = GameMode_GetVenue();
  // Only the rest of the token is passed, not the cursor's address, so the caller's cursor stays
  // where it was.
  if (pipe && venue) GameText_ExpandVenueToken(pipe, &venue, cursor ? *cursor : nullptr);
}

void Overlay_ExpandTwentyOneColumn(KZSTRINGBUFFER* pipe, const char16_t** cursor) {
  const OVERLAY_TOKEN_SERVICES& s = Overlay_GetTokenServices();
  const SCOREBUG_TWENTY_ONE* bug = OTF::Ask(s.Overlay_GetTwentyOneScorebug);
  if (!pipe || !bug) return;
  const uint32_t part = Overlay_ReadTokenField(cursor);
  int32_t column = -1;
  for (int32_t n = 0; n < 5; ++n)
    if (part == OTF::K::kTwentyOneColumns[n]) column = n;
  // An unknown column stops here, so the scorebug is asked only for columns 0 to 4.
  if (column < 0) return;
  const uint32_t what = Overlay_ReadTokenField(cursor);
  // The previous-score part takes its player from the column's previous occupant and the other
  // parts from the present one. The score itself is in both cases that player's points now.
  const PLAYERDATA* player = what == OTF::K::kPreviousScore ? bug->GetPreviousPlayer(column) : bug->GetPlayer(column);
  if (!player) return;
  constexpr int32_t kPoints = 55;
  if (what == OTF::K::kTitle) GameText_ExpandPlayerToken(pipe, &player, cursor);
  else if (what == OTF::K::kCurrentScore || what == OTF::K::kPreviousScore)
    OTF::Number(pipe, static_cast<int32_t>(OTF::Ask(s.Stats_GetPlayerGameValue, player, kPoints)));
}

void Overlay_ExpandLadderScorebug(KZSTRINGBUFFER* pipe, const char16_t** cursor) {
  const OVERLAY_TOKEN_SERVICES& s = Overlay_GetTokenServices();
  constexpr int32_t kLadderKind = 4, kLadderBattle = 3;
  // These texts exist only while the scorebug of kind 4 is up.
  if (!pipe || !OTF::Ask(s.Overlay_GetScorebugOfKind, kLadderKind)) return;
  const uint32_t side_part = Overlay_ReadTokenField(cursor);
  if (side_part != OTF::K::kHome && side_part != OTF::K::kAway) return;
  const int32_t side = side_part == OTF::K::kHome ? 0 : 1;
  const int32_t per_side = OTF::Ask(s.GameType_GetPlayersPerSide);
  const TEAMDATA* team = OTF::SideTeam(side);
  // Gives null without a team, so the callers below test only the player.
  const auto player_of = [team](int32_t n) -> const PLAYERDATA* { return team ? team->players[n].get() : nullptr; };
  const uint32_t what = Overlay_ReadTokenField(cursor);
  if (what == OTF::K::kTeamName) {
    // One a side shows the player's name. Two a side writes nothing here, since the two player
    // parts below name them separately. Larger sides get a label, by clothing in game kind 3 and
    // by side otherwise.
    if (per_side == 1) {
      if (const PLAYERDATA* player = player_of(0)) GameText_ExpandPlayerToken(pipe, &player, cursor);
    } else if (per_side > 2) {
      if (OTF::Ask(s.GameType_GetCurrentKind) == kLadderBattle) {
        GameText_WriteTextId(pipe, OVERLAY_TEXT_CLOTHING_OPEN);
        GameText_WriteTextId(pipe, OVERLAY_TEXT_CLOTHING[side]);
        GameText_WriteTextId(pipe, OVERLAY_TEXT_CLOTHING_CLOSE);
      } else {
        GameText_WriteTextId(pipe, OVERLAY_TEXT_SIDE_LABEL[side]);
      }
    }
  } else if ((what == OTF::K::kPlayers[0] || what == OTF::K::kPlayers[1]) && per_side == 2) {
    // NAME stays for the player token to read.
    const char16_t* name = cursor ? *cursor : nullptr;
    const PLAYERDATA* player = player_of(what == OTF::K::kPlayers[0] ? 0 : 1);
    // The field is read to check that it is NAME and the cursor is then put back, so that the
    // player writer finds it again. A missing player stops before the read.
    if (!player || Overlay_ReadTokenField(cursor) != OTF::K::kName) return;
    *cursor = name;
    GameText_ExpandPlayerToken(pipe, &player, cursor);
  } else if ((what == OTF::K::kPlayerScore && per_side == 2) || (what == OTF::K::kTeamScore && per_side != 2)) {
    // The score line takes a team-one flag, not a side number, so side 0 has to be passed as true.
    Overlay_ExpandScoreLine(pipe, side == 0);
  }
}
