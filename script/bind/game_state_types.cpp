/*
 * Answers the rules' questions about the running game: clock and period, mode, season date,
 * drills, crowd, fouls and ball. Globals filled by ScriptBind_FillGameStateGlobals start a read,
 * mostly by storing a type number; ScriptBind_FindGameStateTypeRows then gives the table for a
 * type, and the field's position picks the accessor. Facet rows copy the value they were called on
 * under another type, which splits one namespace into several tables. Accessors read the rules,
 * game mode and service functions at the time of the call, and return 0 for a field without a
 * value. The time arithmetic, era codes and holiday codes are separate functions that work from
 * their arguments alone.
 */
#include "script/bind/game_state_types.h"

#include <array>
#include <cmath>

#include "engine/math/random.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/courteval/contests/drill_block.h"
#include "gameplay/gametype/core/game_type_current.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/gametype/drills/drill_state.h"
#include "gameplay/gametype/hooks/scene_services.h"
#include "gameplay/players/order/match_teams.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/flow/rules_game_flow.h"
#include "gameplay/rules/state/rules_state.h"
#include "gameplay/rules/state/scoring_state.h"
#include "league/game_mode/season/historic_matchups.h"
#include "league/game_mode/season/living_season.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/state/league_header.h"
#include "league/records/record_fields.h"
#include "league/records/teams/team_data.h"
#include "league/roster/league_date.h"
#include "league/roster/roster_lookup.h"
#include "league/schedule/schedule.h"
#include "league/schedule/schedule_block.h"
#include "script/bind/layer_natives.h"
#include "script/bind/schedule_games.h"
#include "script/bind/script_globals.h"
#include "stats/value/stat_value.h"

namespace game_state_types_local {

// The one piece of state kept here: ScriptBind_SetMatchReloaded writes it and game field 21 reads
// it. It keeps its value until the next set.
int32_t reloaded = 0;

const SCRIPT_GAME_SERVICES& S() { return Script_GetGameServices(); }
// A missing service counts as not blocked.
bool Blocked() { return S().presentation_blocked && S().presentation_blocked(); }
// A missing service counts as no match, which leaves the game's time field without a value.
bool MatchActive() { return S().active_match && S().active_match(); }
// The game type has started and carries rule bit 3 of word 5.
bool GameTypeFlagged() { return GameType_IsStarted() && GameType_TestRuleBit(5, 3); }
// 0 stands for no date, including when the service is absent; DateFacet tests for it.
uint32_t PresentationDate() {
  const SCRIPT_SUBJECT_SERVICES& s = Script_GetSubjectServices();
  return s.Overlay_GetPresentationDate ? s.Overlay_GetPresentationDate() : 0;
}
// Converts toward zero and clamps, because casting a double outside the int32 range is undefined
// in C++. So 2.9 gives 2, -2.9 gives -2 and 1e12 gives 2147483647.
int32_t Truncated(double v) {
  // NaN is the one value that differs from itself.
  if (!(v == v)) return 0;
  if (v >= 2147483647.0) return 0x7fffffff;
  if (v <= -2147483648.0) return static_cast<int32_t>(0x80000000u);
  return static_cast<int32_t>(std::trunc(v));
}
// A missing team gives -1, which matches none of the groups tested below.
int32_t TeamGroup(const TEAMDATA* team) { return team ? RosterRecord_ReadField(team, TEAMDATA_GROUP) : -1; }

// The shapes every namespace shares: a facet copies the whole self value
// (the dispatcher stamps the row's type), a kind-3 number, a kind-4 number.
int32_t Facet(const SCRIPT_VALUE* object, uint8_t, SCRIPT_VALUE* result) {
  return Script_CopyValueWithType(result, object, 0);
}
template <int32_t VALUE>
int32_t Constant(const SCRIPT_VALUE*, uint8_t, SCRIPT_VALUE* result) {
  return Script_SetIntValue(result, VALUE, 0);
}
// The form for integer rows, whose getter returns the number directly and so has no way to report
// a missing value.
template <int32_t VALUE>
int32_t ConstantInteger() {
  return VALUE;
}
int32_t Fails(const SCRIPT_VALUE*, uint8_t, SCRIPT_VALUE*) { return 0; }
// Guards the rows that need a set object: both a null value and a value holding a null object
// count as unset.
bool SelfSet(const SCRIPT_VALUE* object) { return object && Script_GetValueObject(object) != nullptr; }

// ------------------------------------------------------------------ game (55)

int32_t NewestEvent(const SCRIPT_VALUE*, uint8_t, SCRIPT_VALUE* result) {
  return Script_SetPointerValueAlways(result, S().newest_event ? S().newest_event() : nullptr, 0);
}
// Game rows 4 and 8 and the mode's row 0.
int32_t PlayType(const SCRIPT_VALUE*, uint8_t, SCRIPT_VALUE* result) {
  return Script_SetIntValue(result, GameMode_GetPlayType(), 0);
}
int32_t NoControllerActive(SCRIPT_VALUE* result, uint32_t) {
  return Script_SetBoolValue(result, S().Main_IsNoControllerActive && S().Main_IsNoControllerActive(), 0);
}
int32_t OnlineOptionShown(SCRIPT_VALUE* result, uint32_t) {
  // All three must hold: play type 0, a nonzero option and a presentation that is not blocked.
  return Script_SetBoolValue(result, GameMode_GetPlayType() == 0 && GameMode_GetLocalOptionG() != 0 && !Blocked(), 0);
}
int32_t LeagueMode(const SCRIPT_VALUE*, uint8_t, SCRIPT_VALUE* result) {
  return Script_SetIntValue(result, GameMode_GetLeagueMode(), 0);
}
// Game rows 10 and 11.
int32_t HistoricIndex(const SCRIPT_VALUE*, uint8_t, SCRIPT_VALUE* result) {
  // Outside play type 8 the index reads -1, a value a rule can compare. HistoricEra below has no
  // value in the same case.
  return Script_SetIntValue(result, GameMode_GetPlayType() == 8 ? GameMode_GetHistoricGameIndex() : -1, 0);
}
int32_t HistoricEra(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  if (!SelfSet(object) || GameMode_GetPlayType() != 8) return 0;
  // Goes from the historic game's index to its year and from there to a code from 0 to 12.
  return Script_SetIntValue(result, ScriptBind_EraCode(GameMode_GetMatchupYear(GameMode_GetHistoricGameIndex())), 0);
}
int32_t TimeFacet(const SCRIPT_VALUE* object, uint8_t, SCRIPT_VALUE* result) {
  // With no active match the step into the time namespace itself fails, so a rule that goes
  // through this field reads none of the clock rows.
  if (!MatchActive()) return 0;
  return Script_CopyValueWithType(result, object, 0);
}
int32_t DateFacet(const SCRIPT_VALUE* object, uint8_t, SCRIPT_VALUE* result) {
  if (!PresentationDate()) return 0;
  return Script_CopyValueWithType(result, object, 0);
}
int32_t Reloaded(SCRIPT_VALUE* result, uint32_t) { return Script_SetIntValue(result, reloaded, 0); }
int32_t CurrentState(const SCRIPT_VALUE*, uint8_t, SCRIPT_VALUE* result) {
  return Script_SetIntValue(result, GameType_GetCurrentStateId(), 0);
}
int32_t PreviousState(const SCRIPT_VALUE*, uint8_t, SCRIPT_VALUE* result) {
  return Script_SetIntValue(result, GameType_GetPreviousStateId(), 0);
}
int32_t OffenceDirection() { return Rules_GetOffenceDirection(); }
int32_t LegendsRoster(SCRIPT_VALUE* result, uint32_t) {
  return Script_SetBoolValue(result, GameMode_GetLeagueMode() == 4, 0);
}
int32_t SelectedValue(SCRIPT_VALUE* result, uint32_t) {
  // A missing service reads as 0, so a rule cannot tell it from a selected value of 0.
  return Script_SetIntValue(result, S().Anim_GetSelectedValue ? S().Anim_GetSelectedValue() : 0, 0);
}
int32_t SelectionCode(SCRIPT_VALUE* result, uint32_t) {
  return Script_SetIntValue(result, S().Presentation_GetSelectionCode ? S().Presentation_GetSelectionCode() : 0, 0);
}

// ------------------------------------------------------------ presentation (7)

float RandomNumber() {
  // Every read draws a new number from the generator, so a rule that reads the field twice can see
  // two different values.
  return Util_RandomBitsToFloat(static_cast<uint32_t>(Util_GetRandomGenerator().Next()));
}
int32_t OptionE(const SCRIPT_VALUE*, uint8_t, SCRIPT_VALUE* result) {
  // Reads 0 while the presentation is blocked or the game type carries its flag, whatever the
  // option holds.
  return Script_SetIntValue(result, !Blocked() && !GameTypeFlagged() ? GameMode_GetLocalOptionE() : 0, 0);
}
int32_t PlayersReady(const SCRIPT_VALUE*, uint8_t, SCRIPT_VALUE* result) {
  return Script_SetBoolValue(result, S().players_ready && S().players_ready(), 0);
}
int32_t PresentingMove(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  if (!SelfSet(object)) return 0;
  int32_t any = 0;
  // The loop ends at the first player found in such a state; one is enough.
  for (const GAME_ACTOR* a = Actor_GetFirstPlayer(); a && !any; a = Actor_GetNextOfKind(a)) {
    // A player without an animation state or descriptor is passed over, which also keeps the id
    // read below from following a null pointer.
    if (!a->anim_state || !a->anim_state->desc) continue;
    const uint32_t id = a->anim_state->desc->id;
    // Both ends count: ids 182 and 262 pass, 181 and 263 do not.
    any = id >= 182 && id <= 262;
  }
  return Script_SetBoolValue(result, any, 0);
}
int32_t SeveralSystems(const SCRIPT_VALUE*, uint8_t, SCRIPT_VALUE* result) {
  const int32_t count = S().Util_GetSystemCount ? S().Util_GetSystemCount() : 0;
  return Script_SetBoolValue(result, count > 1 && !Blocked(), 0);
}
int32_t PickedValue(const SCRIPT_VALUE*, uint8_t, SCRIPT_VALUE* result) {
  return Script_SetIntValue(result, ScriptBind_GetPickedValue(), 0);
}
int32_t OptionF(const SCRIPT_VALUE*, uint8_t, SCRIPT_VALUE* result) {
  return Script_SetIntValue(result, GameMode_GetLocalOptionF(), 0);
}
int32_t PossessionFlag(const SCRIPT_VALUE*, uint8_t, SCRIPT_VALUE* result) {
  int32_t flag = 0;
  // Without the index service the possession is -1, and that number is still passed on.
  const int32_t possession = S().Replay_GetPossessionIndex ? S().Replay_GetPossessionIndex() : -1;
  // The service reports through its return whether the flag is known. Unknown, or no service,
  // gives no value; that differs from a known flag of 0, which reads false.
  if (!S().possession_flag || !S().possession_flag(possession, &flag)) return 0;
  return Script_SetBoolValue(result, flag, 0);
}
int32_t BehaviourA() { return ScriptBind_GetBehaviourChoiceA(); }
int32_t BehaviourB() { return ScriptBind_GetBehaviourChoiceB(); }
int32_t ChosenOverlay() { return ScriptBind_GetChosenOverlay(); }
int32_t ChosenOverlayFlag() { return ScriptBind_GetChosenOverlayFlag() ? 1 : 0; }

// ------------------------------------------------------------ time (46, 43-45)

int32_t ShotClockSituation(const SCRIPT_VALUE*, uint8_t, SCRIPT_VALUE* result) {
  // The codes are tried in order. 1 means the game type's rule bit is off, 2 that the shot clock
  // exceeds the game clock, 3 that the shot clock is held and 4 that it runs. With 24 on the shot
  // clock and 15 seconds left in the period the code is 2, even if the clock is also held.
  int32_t code = 1;
  if (GameType_TestRuleBit(0, 0)) {
    const RULES_STATE* r = Rules_GetState();
    if (Rules_GetShotClockOrLength() > r->game_clock.value) code = 2;
    else if (r->shot_clock.timerFlags & (GAMETIMER_HELD | GAMETIMER_HELD_BY_ANCESTOR)) code = 3;
    else code = 4;
  }
  return Script_SetIntValue(result, code, 0);
}
int32_t ClockRunning(const SCRIPT_VALUE*, uint8_t, SCRIPT_VALUE* result) {
  const uint32_t flags = Rules_GetState()->game_clock.timerFlags;
  // A clock runs only if neither it nor a timer above it is held, so both flags are tested.
  return Script_SetBoolValue(result, !(flags & (GAMETIMER_HELD | GAMETIMER_HELD_BY_ANCESTOR)), 0);
}
int32_t Phase(SCRIPT_VALUE* result, uint32_t) {
  // The margin is taken from team record 0, the side ScriptBind_GamePhase calls home. Just its
  // being zero or not matters there.
  return Script_SetIntValue(result, ScriptBind_GamePhase(ScriptBind_GetGameTime(),
                                                         Rules_GetScoreMargin(Player_GetTeamGameRecord(0))), 0);
}
int32_t PeriodNumber(const SCRIPT_VALUE*, uint8_t, SCRIPT_VALUE* result) {
  return Script_SetIntValue(result, Rules_GetState()->period, 0);
}
int32_t PeriodLength(const SCRIPT_VALUE*, uint8_t, SCRIPT_VALUE* result) {
  const RULES_STATE* r = Rules_GetState();
  // Periods 1 to 4 use the set length and later ones a length derived from it: with 720-second
  // periods, period 5 reads 300.
  return Script_SetFloatValue(result, 0, r->period <= 4 ? r->period_length : ScriptBind_OvertimeLength(r->period_length));
}
int32_t GameClock(const SCRIPT_VALUE*, uint8_t, SCRIPT_VALUE* result) {
  return Script_SetFloatValue(result, 0, Rules_GetState()->game_clock.value);
}
int32_t ClockShare(const SCRIPT_VALUE*, uint8_t, SCRIPT_VALUE* result) {
  const RULES_STATE* r = Rules_GetState();
  // A percentage of time left, not of time played: 180 seconds left of 720 reads 25.
  return Script_SetFloatValue(result, 0, r->game_clock.value / r->period_length * 100.0f);
}
int32_t RegulationLeft(const SCRIPT_VALUE*, uint8_t, SCRIPT_VALUE* result) {
  return Script_SetFloatValue(result, 0, Rules_GetRegulationTimeLeft());
}
int32_t ShotClockSeconds(const SCRIPT_VALUE*, uint8_t, SCRIPT_VALUE* result) {
  if (!Rules_IsShotClockActive()) return 0;
  // Rounds up to whole seconds, so 13.2 reads 14 and the field reaches 0 only when the clock does.
  const float shown = std::ceil(Rules_GetState()->shot_clock.value);
  // The rounded figure is compared with the exact game clock. With 13.2 on the shot clock and 13.8
  // in the period, 14 exceeds 13.8 and the field has no value.
  if (shown > Rules_GetState()->game_clock.value) return 0;
  return Script_SetIntValue(result, Truncated(shown), 0);
}
int32_t TimePlayed(const SCRIPT_VALUE*, uint8_t segment, SCRIPT_VALUE* result) {
  int32_t has = 0;
  // The row's argument chooses the segment; has comes back 0 for numbers that name none, and the
  // field then has no value.
  const int32_t seconds = ScriptBind_TimePlayed(ScriptBind_GetGameTime(), segment, &has);
  return has ? Script_SetIntValue(result, seconds, 0) : 0;
}
int32_t ShotClockGone(const SCRIPT_VALUE*, uint8_t, SCRIPT_VALUE* result) {
  const RULES_STATE* r = Rules_GetState();
  // Time used since the clock was last full: a 24-second length with 10 left gives 14.
  return Script_SetFloatValue(result, 0, r->shot_clock_length - r->shot_clock.value);
}

// ------------------------------------------------------------ mode (47, 690)

int32_t ZeroArg(const SCRIPT_VALUE*, uint8_t, SCRIPT_VALUE* result) { return Script_SetIntValue(result, 0, 0); }
int32_t ContestRules(const SCRIPT_VALUE*, uint8_t, SCRIPT_VALUE* result) {
  const int32_t play_type = GameMode_GetPlayType();
  // -1 is the answer for play types other than 4 and 5.
  int32_t v = -1;
  if (play_type == 4 || play_type == 5) {
    const int32_t variant = GameMode_GetPlayVariant();
    // The variant outranks the rule bit: variant 1 gives 3 and variant 2 gives 4. For other
    // variants, bit 5 of rule word 2 decides between 1 and 0.
    v = variant == 1 ? 3 : variant == 2 ? 4 : GameType_TestRuleBit(2, 5) ? 1 : 0;
  }
  return Script_SetIntValue(result, v, 0);
}
int32_t PracticeType(const SCRIPT_VALUE*, uint8_t, SCRIPT_VALUE* result) {
  return Script_SetBoolValue(result, GameMode_GetPlayType() == 3, 0);
}
bool NoShotsYet(const TEAMDATA* team) {
  // Both values must be exactly zero. A missing team gives false, so it does not count as fresh.
  return team && Stats_GetTeamValue(team, 74, 19, 0) == 0.0f && Stats_GetTeamValue(team, 75, 19, 0) == 0.0f;
}
int32_t QuickOrFresh(const SCRIPT_VALUE*, uint8_t, SCRIPT_VALUE* result) {
  // One fresh team is enough, and play type 0 passes without looking at either.
  const bool v = GameMode_GetPlayType() == 0 || NoShotsYet(Player_GetHomeGameTeam()) || NoShotsYet(Player_GetAwayGameTeam());
  return Script_SetBoolValue(result, v, 0);
}
int32_t QuickGame(const SCRIPT_VALUE*, uint8_t, SCRIPT_VALUE* result) {
  return Script_SetBoolValue(result, GameMode_GetPlayType() == 0, 0);
}
int32_t BlockedRow(const SCRIPT_VALUE*, uint8_t, SCRIPT_VALUE* result) {
  return Script_SetBoolValue(result, Blocked(), 0);
}
int32_t FlaggedRow(const SCRIPT_VALUE*, uint8_t, SCRIPT_VALUE* result) {
  return Script_SetBoolValue(result, GameTypeFlagged(), 0);
}
int32_t GameEnded(const SCRIPT_VALUE*, uint8_t, SCRIPT_VALUE* result) {
  return Script_SetBoolValue(result, Rules_IsGameOver(), 0);
}
int32_t DrillFlagClear(const SCRIPT_VALUE*, uint8_t, SCRIPT_VALUE* result) {
  return Script_SetBoolValue(result, CourtEval_IsDrillFlag100Clear(), 0);
}
int32_t PlayTypeOption1(const SCRIPT_VALUE*, uint8_t, SCRIPT_VALUE* result) {
  return Script_SetBoolValue(result, GameMode_GetPlayTypeOption() == 1, 0);
}
int32_t Override(const SCRIPT_VALUE*, uint8_t, SCRIPT_VALUE* result) {
  return Script_SetBoolValue(result, GameMode_IsOverrideEnabled(), 0);
}
int32_t SeasonPhase12(const SCRIPT_VALUE*, uint8_t, SCRIPT_VALUE* result) {
  // Phase 12 is tested first, so it gives 1 in any play type. Otherwise play type 1 gives 0, and
  // the rest give -1.
  const int32_t v = GameMode_GetSeasonPhase() == 12 ? 1 : GameMode_GetPlayType() == 1 ? 0 : -1;
  return Script_SetIntValue(result, v, 0);
}
const TEAMDATA* ScheduledSide(const SCHEDULE_GAME* game, int32_t side) {
  if (!game) return nullptr;
  // Two team ids are packed ten bits apiece, side 0 in the low bits. A word of 5123, which is 5 *
  // 1024 + 3, gives team 3 for side 0 and team 5 for side 1.
  return RosterData_FindTeamById(static_cast<int32_t>((game->teams >> (10 * side)) & 0x3FF), nullptr);
}
int32_t GroupFinal(const SCRIPT_VALUE*, uint8_t, SCRIPT_VALUE* result) {
  const int32_t play_type = GameMode_GetPlayType();
  const SCHEDULE_GAME* game = RosterData_GetCurrentScheduledGame();
  // With no scheduled game both groups are -1 and the test below fails without a special case.
  const int32_t a = TeamGroup(ScheduledSide(game, 0)), b = TeamGroup(ScheduledSide(game, 1));
  const bool v = (play_type == 1 || play_type == 2 || GameMode_IsLivingSeasonGame()) &&
                 ((a == 6 && b == 7) || (a == 7 && b == 6)) && GameMode_GetSeasonPhase() == 13;
  return Script_SetBoolValue(result, v, 0);
}
int32_t GroupShowcase(const SCRIPT_VALUE*, uint8_t, SCRIPT_VALUE* result) {
  // The order counts here: group 17 must be at home and group 16 away; the reverse reads false.
  return Script_SetBoolValue(result, TeamGroup(GameMode_GetHomeTeam()) == 17 && TeamGroup(GameMode_GetAwayTeam()) == 16, 0);
}

// ------------------------------------------------------------ target, drill, crowd

int32_t TargetScore(const SCRIPT_VALUE*, uint8_t, SCRIPT_VALUE* result) {
  return Script_SetIntValue(result, GameMode_GetTargetScore(), 0);
}
int32_t DrillRunning(const SCRIPT_VALUE*, uint8_t, SCRIPT_VALUE* result) {
  return Script_SetBoolValue(result, GameType_IsDrillRunning(), 0);
}
int32_t Verdict() { return S().GameType_GetDrillVerdict ? S().GameType_GetDrillVerdict() : 0; }
int32_t DrillVerdict(const SCRIPT_VALUE*, uint8_t, SCRIPT_VALUE* result) {
  // Verdict 0 means there is none yet, so the field stays missing. Of the others, 2 reads as 1 and
  // the rest as 0.
  const int32_t verdict = Verdict();
  if (!GameType_IsDrillRunning() || verdict == 0) return 0;
  return Script_SetIntValue(result, verdict == 2 ? 1 : 0, 0);
}
int32_t DrillBest(const SCRIPT_VALUE*, uint8_t, SCRIPT_VALUE* result) {
  if (!GameType_IsDrillRunning() || Verdict() == 0) return 0;
  // Drill mode 0 gives a plain 0 without asking the service for a result.
  if (GameType_GetDrillMode() == 0) return Script_SetIntValue(result, 0, 0);
  // -1 marks no result and also stands in for a missing service; both leave the field without a
  // value.
  const int32_t first = S().drill_best_result ? S().drill_best_result() : -1;
  return first == -1 ? 0 : Script_SetIntValue(result, first, 0);
}
float SlotLevel(int32_t slot) { return S().CrowdResponse_GetSlotLevel ? S().CrowdResponse_GetSlotLevel(slot) : 0.0f; }
int32_t CrowdLevel(const SCRIPT_VALUE*, uint8_t, SCRIPT_VALUE* result) {
  const float level = S().CrowdResponse_GetLevel ? S().CrowdResponse_GetLevel() : 0.0f;
  const float side = S().Gameplay_GetSideValue ? S().Gameplay_GetSideValue(0) : 0.0f;
  // The louder of the two wins. fmax returns the other operand if one of them is NaN.
  return Script_SetFloatValue(result, 0, std::fmax(level, side));
}
int32_t CrowdShared(const SCRIPT_VALUE*, uint8_t, SCRIPT_VALUE* result) {
  return Script_SetFloatValue(result, 0, S().Gameplay_GetSharedValue ? S().Gameplay_GetSharedValue() : 0.0f);
}
int32_t CrowdOne(const SCRIPT_VALUE*, uint8_t, SCRIPT_VALUE* result) { return Script_SetFloatValue(result, 0, 1.0f); }
int32_t QuietestSlot(const SCRIPT_VALUE*, uint8_t, SCRIPT_VALUE* result) {
  int32_t best = 0;
  float lowest = SlotLevel(0);
  for (int32_t slot = 1; slot <= 20; ++slot) {
    const float level = SlotLevel(slot);
    // The strict comparison gives ties to the lower slot. If the service is absent, all levels are
    // 0 and the answer is slot 0.
    if (level < lowest) lowest = level, best = slot;
  }
  return Script_SetIntValue(result, best, 0);
}
int32_t QuietestLevel(const SCRIPT_VALUE*, uint8_t, SCRIPT_VALUE* result) {
  float lowest = SCRIPT_NO_REAL;
  // Covers slots 0 to 6, while QuietestSlot goes up to 20, so this need not be the level of the
  // slot named there.
  for (int32_t slot = 0; slot <= 6; ++slot) lowest = std::fmin(lowest, SlotLevel(slot));
  return Script_SetFloatValue(result, 0, lowest);
}
template <int32_t ROW>
int32_t Excitement(const SCRIPT_VALUE*, uint8_t, SCRIPT_VALUE* result) {
  return Script_SetFloatValue(result, 0, S().crowd_excitement ? S().crowd_excitement(ROW) : 0.0f);
}

// ------------------------------------------------------------ league date (51)

bool SeasonPlay() {
  const int32_t play_type = GameMode_GetPlayType();
  return play_type == 1 || play_type == 2;
}
// The part to read is a template argument, so one body serves the six date fields and the choice
// costs nothing at run time.
template <int32_t (*PART)(LEAGUE_DATE)>
int32_t DatePart(SCRIPT_VALUE* result, uint32_t) {
  if (!SeasonPlay()) return 0;
  return Script_SetIntValue(result, PART(GameMode_GetLeagueDate()), 0);
}
int32_t SeasonMonth(SCRIPT_VALUE* result, uint32_t) {
  if (GameMode_GetPlayType() == 0) return Script_SetIntValue(result, 0, 0);
  const int32_t m = RosterData_GetDateMonth(GameMode_GetLeagueDate());
  // Months count from 0, and the result makes October month 1: 9 gives 1, 11 gives 3, 0 gives 4
  // and 8 gives 12.
  return Script_SetIntValue(result, m > 8 ? m - 8 : m + 4, 0);
}
int32_t SeasonYear(SCRIPT_VALUE* result, uint32_t) {
  // Play type 0 reads 0 unless a living-season game is on, which has a scheduled date to work
  // from.
  if (GameMode_GetPlayType() == 0 && !GameMode_IsLivingSeasonGame()) return Script_SetIntValue(result, 0, 0);
  const SCHEDULE_GAME* game = RosterData_GetCurrentScheduledGame();
  if (!game || !RosterData_IsDateSet(game->key)) return 0;
  const int32_t year = RosterData_GetDateYear(game->key);
  // A season is named by the year in which it starts: a game in January 2013 gives 2012, and one
  // in November 2012 gives 2012 as well.
  return Script_SetIntValue(result, RosterData_GetDateMonth(game->key) > 8 ? year : year - 1, 0);
}
int32_t Holiday(SCRIPT_VALUE* result, uint32_t) {
  const uint32_t d = PresentationDate();
  // The four parts come from one date read, so they cannot straddle a change of date.
  return Script_SetIntValue(result, ScriptBind_HolidayCode(RosterData_GetDateMonth(d), RosterData_GetDateDay(d),
                                                           RosterData_GetDayOfWeek(d), RosterData_GetDateYear(d)), 0);
}

// ------------------------------------------------------------ fouls, sub-modes

int32_t FoulOutCount() {
  const uint32_t* rules = GameType_GetRules();
  // The count is word 1 of the game type's rules. Without rules it is 0, which NoFoulOuts below
  // reports as true.
  return rules ? static_cast<int32_t>(rules[1]) : 0;
}
int32_t FoulOut(SCRIPT_VALUE* result, uint32_t) { return Script_SetIntValue(result, FoulOutCount(), 0); }
int32_t TeamFoulLimit(SCRIPT_VALUE* result, uint32_t) {
  const RULES_SCORING_STATE* s = Rules_GetScoringState();
  // 5 is used while there is no scoring state; the next accessor does the same for its own limit.
  return Script_SetIntValue(result, s ? s->team_foul_limit : 5, 0);
}
int32_t BonusLimit(SCRIPT_VALUE* result, uint32_t) {
  const RULES_SCORING_STATE* s = Rules_GetScoringState();
  return Script_SetIntValue(result, s ? s->penalty_foul_limit : 5, 0);
}
int32_t LateFouls(SCRIPT_VALUE* result, uint32_t) { return Script_SetIntValue(result, 2, 0); }
int32_t NoFoulOuts(SCRIPT_VALUE* result, uint32_t) { return Script_SetBoolValue(result, FoulOutCount() == 0, 0); }
int32_t SubmodeOption(const SCRIPT_VALUE*, uint8_t, SCRIPT_VALUE* result) {
  // -1 marks another play type, while an option other than 0 or 1 within play type 5 gives no
  // value at all.
  if (GameMode_GetPlayType() != 5) return Script_SetIntValue(result, -1, 0);
  const int32_t option = GameMode_GetLocalOptionH();
  if (option != 0 && option != 1) return 0;
  return Script_SetIntValue(result, option, 0);
}
int32_t SubmodeThree(const SCRIPT_VALUE*, uint8_t, SCRIPT_VALUE* result) {
  if (GameMode_GetPlayType() != 5) return 0;
  return Script_SetIntValue(result, 0, 0);
}

// ------------------------------------------------------------ small namespaces

int32_t CommercialPlayer(SCRIPT_VALUE* result, uint32_t) {
  int32_t id = -1;
  // The id counts only if the service returns true. The -1 above is just a starting value and is
  // not stored on failure.
  if (!S().commercial_player || !S().commercial_player(&id)) return 0;
  return Script_SetIntValue(result, id, 0);
}
int32_t CounterA(const SCRIPT_VALUE*, uint8_t, SCRIPT_VALUE* result) {
  return Script_SetIntValue(result, ScriptBind_GetPossessionCounter(0, 0), 0);
}
int32_t CounterB(const SCRIPT_VALUE*, uint8_t, SCRIPT_VALUE* result) {
  return Script_SetIntValue(result, ScriptBind_GetPossessionCounter(0, 1), 0);
}
int32_t StateEightFlag(const SCRIPT_VALUE*, uint8_t, SCRIPT_VALUE* result) {
  // Outside the dead ball state the field is missing, so a rule cannot take an old flag for a
  // present one.
  if (GameType_GetCurrentStateId() != GAME_STATE_DEAD_BALL) return 0;
  return Script_SetBoolValue(result, Rules_GetState()->backcourt_inbound, 0);
}
// State-8 rows 1 and 2.
int32_t HolderWaiting(const SCRIPT_VALUE*, uint8_t, SCRIPT_VALUE* result) {
  if (GameType_GetCurrentStateId() != GAME_STATE_DEAD_BALL) return 0;
  const GAME_BALL* ball = Ball_GetCurrentBall();
  const GAME_ACTOR* holder = ball ? ball->holder : nullptr;
  // The chain runs left to right and stops at the first failure, so each pointer is tested before
  // it is followed. It passes when local variant 2 is off and the holder is a player whose
  // animation has id 0x1F000000.
  const bool v = !GameMode_IsLocalVariant2() && holder && holder->kind == ACTOR_KIND_PLAYER && holder->anim_state &&
                 holder->anim_state->desc && holder->anim_state->desc->id == 0x1F000000u;
  return Script_SetBoolValue(result, v, 0);
}
int32_t BallValue(const SCRIPT_VALUE*, uint8_t, SCRIPT_VALUE* result) {
  return Script_SetIntValue(result, static_cast<int32_t>(SCRIPT_TYPE_BALL_NAMESPACE), 0);
}
int32_t BallPosition(const SCRIPT_VALUE*, uint8_t, SCRIPT_VALUE* result) {
  const GAME_BALL* ball = Ball_GetCurrentBall();
  if (!ball) return 0;
  // The offence direction is stored along with the position. Without a current ball the field has
  // no value.
  return Script_SetOwnedVectorValue(result, ball->position, Rules_GetOffenceDirection(), 0);
}

// Globals: each stores its own type's number, the commercial the record's node.
template <uint32_t TYPE>
int32_t StoreTypeNumber(const SCRIPT_EVENT*, uint8_t, SCRIPT_VALUE* result) {
  // The stored number tells the value's type; the accessors reached from these globals read the
  // game and not the value.
  return Script_SetIntValue(result, static_cast<int32_t>(TYPE), 0);
}
int32_t CommercialNamespace(const SCRIPT_EVENT* context, uint8_t, SCRIPT_VALUE* result) {
  // A null context is passed on as a null node.
  Script_SetPointerValueAlways(result, ScriptBind_GetRecordEvent(context ? context->node : nullptr), 0);
  // Reports a value whatever the setter returned, unlike the other globals here, which hand the
  // setter's answer back.
  return 1;
}

using ROW = SCRIPT_FIELD_ROW;
constexpr ROW A(uint32_t t, SCRIPT_ARGUMENT_ACCESSOR f) { return Script_ArgumentRow(t, f); }
constexpr ROW O(uint32_t t, SCRIPT_ACCESSOR f) { return Script_ObjectRow(t, f); }
constexpr ROW I(uint32_t t, SCRIPT_INDEXED_ACCESSOR f) { return Script_IndexedRow(t, f); }
constexpr ROW N(SCRIPT_INTEGER_GETTER f) { return Script_IntegerRow(1, f); }
// An empty row that closes each table. The declared size of a table includes it.
constexpr ROW kEnd = {};

// Rows 0, 7, 22 and 27 are the schedule family's. Rows 26 and 29 read a
// user stat setting and the arena's crowd table, which neither the stats
// nor the arena keep; row 20 (whether the two clubs are linked) waits for
// a link word in the team record.
constexpr ROW U = Script_UnfilledRow();
// The position is the field number scripts use, from 0 to 31, so an unfilled row keeps its place
// and must not be dropped: without row 20, Reloaded would move from field 21 to field 20.
constexpr std::array<ROW, 33> kGame = {
    Script_ObjectRow(1, &ScriptBind_GameHasSchedule), A(56, &NewestEvent), A(SCRIPT_TYPE_GAME_TARGET, &Facet),
    A(SCRIPT_TYPE_DRILL, &Facet), A(SCRIPT_TYPE_GAME_MODE, &PlayType), I(1, &NoControllerActive),
    I(1, &OnlineOptionShown), Script_ObjectRow(1, &ScriptBind_GameFalse),
    A(1, &PlayType), A(1, &LeagueMode), A(1, &HistoricIndex), A(1, &HistoricIndex), O(1, &HistoricEra),
    A(SCRIPT_TYPE_GAME_SUBMODE, &Facet), A(SCRIPT_TYPE_CROWD_EXCITEMENT, &Facet), A(SCRIPT_TYPE_GAME_TIME, &TimeFacet),
    A(SCRIPT_TYPE_LEAGUE_DATE, &DateFacet), A(SCRIPT_TYPE_SEASON_LENGTH, &Facet), A(SCRIPT_TYPE_CROWD, &Facet),
    A(1, &Constant<3>), U, I(1, &Reloaded), Script_ObjectRow(1, &ScriptBind_GameIsLivingSeason), A(1, &CurrentState),
    A(1, &PreviousState), A(SCRIPT_TYPE_FOUL_RULES_HANDLE, &Facet), U,
    Script_ObjectRow(SCRIPT_TYPE_SCHEDULED_GAME, &ScriptBind_GameCurrentScheduledGame), N(&OffenceDirection), U,
    I(1, &LegendsRoster),
    I(1, &SelectedValue), kEnd};

// Field 10 is present but has no value; it holds the place that keeps the four integer rows at
// fields 11 to 14.
constexpr std::array<ROW, 16> kPresentation = {
    Script_RealRow(0, &RandomNumber), N(&ConstantInteger<0>), A(1, &OptionE), A(1, &PlayersReady),
    O(1, &PresentingMove), A(1, &Constant<0>), A(1, &SeveralSystems), A(1, &PickedValue), A(1, &OptionF),
    A(1, &PossessionFlag), A(1, &Fails), N(&BehaviourA), N(&BehaviourB), N(&ChosenOverlay), N(&ChosenOverlayFlag),
    kEnd};

// The first three fields lead to the period, clock and time-played tables by copying the value,
// and the rest answer here.
constexpr std::array<ROW, 7> kGameTime = {A(SCRIPT_TYPE_GAME_PERIOD, &Facet), A(SCRIPT_TYPE_GAME_CLOCK, &Facet),
                                          A(SCRIPT_TYPE_GAME_TIME_PLAYED, &Facet), A(1, &ShotClockSituation),
                                          A(1, &ClockRunning), I(1, &Phase), kEnd};
constexpr std::array<ROW, 3> kPeriod = {A(1, &PeriodNumber), A(0, &PeriodLength), kEnd};
constexpr std::array<ROW, 5> kClock = {A(0, &GameClock), A(0, &ClockShare), A(0, &RegulationLeft),
                                       A(1, &ShotClockSeconds), kEnd};
constexpr std::array<ROW, 3> kTimePlayed = {A(1, &TimePlayed), A(0, &ShotClockGone), kEnd};
// Field 0 stores the play type under the season state's type, so the same number serves as a
// handle to the next table.
constexpr std::array<ROW, 13> kMode = {
    A(SCRIPT_TYPE_SEASON_STATE, &PlayType), A(1, &ZeroArg), A(1, &ContestRules), A(1, &PracticeType),
    A(1, &QuickOrFresh), A(1, &QuickGame), A(1, &BlockedRow), A(1, &FlaggedRow), A(1, &GameEnded),
    A(1, &DrillFlagClear), A(1, &PlayTypeOption1), A(1, &Override), kEnd};
constexpr std::array<ROW, 5> kSeasonState = {A(1, &SeasonPhase12), A(1, &ZeroArg), A(1, &GroupFinal),
                                             A(1, &GroupShowcase), kEnd};
constexpr std::array<ROW, 2> kTarget = {A(1, &TargetScore), kEnd};
constexpr std::array<ROW, 4> kDrill = {A(1, &DrillRunning), A(1, &DrillVerdict), A(1, &DrillBest), kEnd};
constexpr std::array<ROW, 7> kCrowd = {A(SCRIPT_TYPE_CROWD_FLAGS, &Facet), A(0, &CrowdLevel), A(0, &CrowdShared),
                                       A(0, &CrowdOne), A(1, &QuietestSlot), A(0, &QuietestLevel), kEnd};
constexpr std::array<ROW, 4> kCrowdFlags = {N(&ConstantInteger<1>), N(&ConstantInteger<1>), N(&ConstantInteger<1>),
                                            kEnd};
constexpr std::array<ROW, 11> kExcitement = {
    A(0, &Excitement<0>), A(0, &Excitement<1>), A(0, &Excitement<2>), A(0, &Excitement<3>), A(0, &Excitement<4>),
    A(0, &Excitement<5>), A(0, &Excitement<6>), A(0, &Excitement<7>), A(0, &Excitement<8>), A(0, &Excitement<9>),
    kEnd};
// The first six fields exist only in play types 1 and 2. The last three have rules of their own
// and can answer outside them.
constexpr std::array<ROW, 10> kLeagueDate = {
    I(1, &DatePart<RosterData_GetDateMinute>), I(1, &DatePart<RosterData_GetDateHour>),
    I(1, &DatePart<RosterData_GetDateDay>),    I(1, &DatePart<RosterData_GetDayOfWeek>),
    I(1, &DatePart<RosterData_GetDateMonth>),  I(1, &DatePart<RosterData_GetDateYear>),
    I(1, &SeasonMonth), I(1, &SeasonYear), I(1, &Holiday), kEnd};
// The season length waits for the play types' season-length classes.
constexpr std::array<ROW, 2> kSeasonLength = {Script_UnfilledRow(), kEnd};
// An extra level: game field 25 leads to this type, and its one field leads to the limits
// themselves.
constexpr std::array<ROW, 2> kFoulRulesHandle = {A(SCRIPT_TYPE_FOUL_RULES, &Facet), kEnd};
constexpr std::array<ROW, 6> kFoulRules = {I(1, &FoulOut), I(1, &TeamFoulLimit), I(1, &BonusLimit),
                                           I(1, &LateFouls), I(1, &NoFoulOuts), kEnd};
// Three types in a chain: field 0 of this one leads to the second, whose one field leads to the
// third.
constexpr std::array<ROW, 3> kSubmode = {A(SCRIPT_TYPE_GAME_SUBMODE_2, &Facet), A(1, &SubmodeOption), kEnd};
constexpr std::array<ROW, 2> kSubmode2 = {A(SCRIPT_TYPE_GAME_SUBMODE_3, &Facet), kEnd};
constexpr std::array<ROW, 2> kSubmode3 = {A(1, &SubmodeThree), kEnd};
constexpr std::array<ROW, 2> kCommercial = {I(1, &CommercialPlayer), kEnd};
constexpr std::array<ROW, 2> kCountersHandle = {A(SCRIPT_TYPE_POSSESSION_COUNTERS, &Facet), kEnd};
constexpr std::array<ROW, 3> kCounters = {A(1, &CounterA), A(1, &CounterB), kEnd};
constexpr std::array<ROW, 4> kStateEight = {A(1, &StateEightFlag), A(1, &HolderWaiting), A(1, &HolderWaiting), kEnd};
constexpr std::array<ROW, 2> kBallNamespace = {A(SCRIPT_TYPE_BALL, &BallValue), kEnd};
constexpr std::array<ROW, 2> kBall = {A(SCRIPT_TYPE_BALL_POSITION, &BallPosition), kEnd};
constexpr std::array<ROW, 2> kBallPosition = {A(164, &Facet), kEnd};

}  // namespace game_state_types_local
namespace GSTL = game_state_types_local;

// A row that is not part of the V1 table above, so it is exported by itself.
const SCRIPT_FIELD_ROW ScriptBind_GameRowsV2[1] = {Script_IndexedRow(1, &GSTL::SelectionCode)};

void ScriptBind_SetMatchReloaded(int32_t value) { GSTL::reloaded = value; }
int32_t ScriptBind_IsMatchReloaded() { return GSTL::reloaded; }

SCRIPT_GAME_TIME ScriptBind_GetGameTime() {
  const RULES_STATE* r = Rules_GetState();
  // The order must follow the members of SCRIPT_GAME_TIME, since nothing names them here. The
  // flow's period_over flag ends up as period_not_started: between periods the number already
  // points at the coming one.
  return {r->period, r->game_clock.value, r->period_length, Rules_GetGameFlow()->period_over};
}

// Gives the last position actually played. If period 3 is set but has not started, the answer is
// period 2 with 0 seconds left.
void ScriptBind_GetPlayedPosition(const SCRIPT_GAME_TIME& t, int32_t* period, float* clock) {
  *period = t.period_not_started ? t.period - 1 : t.period;
  *clock = t.period_not_started ? 0.0f : t.clock;
}

// Each bound belongs to the band above it: 180 gives 120, 300 gives 180, 480 gives 240 and 720
// gives 300. The result grows with the period length and stays within 60 to 300 seconds.
float ScriptBind_OvertimeLength(float period_length) {
  if (period_length < 180.0f) return 60.0f;
  if (period_length < 300.0f) return 120.0f;
  if (period_length < 480.0f) return 180.0f;
  if (period_length < 720.0f) return 240.0f;
  return 300.0f;
}

// Returns whole seconds played in one segment of the game. The segment numbers have gaps, so a
// caller must check has before using the 0 that comes back for an unknown one.
int32_t ScriptBind_TimePlayed(const SCRIPT_GAME_TIME& t, int32_t segment, int32_t* has) {
  int32_t p = 0;
  float c = 0.0f;
  ScriptBind_GetPlayedPosition(t, &p, &c);
  const float L = t.period_length;
  // Seconds used in this period. The clock is truncated first, so 100.5 left of 720 gives 620.
  const float r = L - std::trunc(c);
  // trunc(n x L) + r, the product truncated to whole seconds.
  auto periods_and_this = [&](int32_t n) {
    // n full periods plus the running one. With the 620 from above and n = 2, the sum is 1440 +
    // 620 = 2060.
    return GSTL::Truncated(std::trunc(static_cast<double>(static_cast<float>(n) * L)) + static_cast<double>(r));
  };
  *has = 1;
  // 0 is the whole game, 3 this period, 4 to 7 periods 1 to 4, 9 the first half, 10 the second
  // half and 11 what follows period 4.
  switch (segment) {
    case 0: return periods_and_this(p - 1);
    case 3: return GSTL::Truncated(r);
    case 4: case 5: case 6: case 7: {
      const int32_t period = segment - 3;
      // A period still to come gives 0, the current one its used seconds and a finished one its
      // full length. In period 3, segment 5 (period 2) gives 720.
      return p < period ? 0 : p == period ? GSTL::Truncated(r) : GSTL::Truncated(L);
    }
    // Once period 3 is reached the first half is fixed at two full periods.
    case 9: return p < 3 ? periods_and_this(p - 1) : GSTL::Truncated(2.0 * L);
    case 10: return p < 3 ? 0 : periods_and_this(p - 3);
    // Period 3 is the base, so in period 4 with 620 seconds used the half stands at 720 + 620 =
    // 1340.
    case 11: return p <= 4 ? 0 : periods_and_this(p - 5);
    default: *has = 0; return 0;
  }
}

// Turns period and clock into a phase from 0 to 7. The phase changes halfway through a period and
// not at its start, so the second half of one period and the first half of the next share a
// number.
int32_t ScriptBind_GamePhase(const SCRIPT_GAME_TIME& t, int32_t home_margin) {
  const float r = std::round(t.clock);
  // Counts the periods whose midpoint has passed. In period 1 of 720 seconds, 500 left gives 0 and
  // 300 left gives 1; exactly 360 left still gives 0. A period that has not started does not
  // count.
  auto half_of = [&](float length) { return length * 0.5f > r && !t.period_not_started ? t.period : t.period - 1; };
  int32_t h = half_of(t.period_length);
  // Overtime has its own midpoint: with 720-second periods it lies at 150 seconds left, not 360.
  if (t.period > 4) h = half_of(ScriptBind_OvertimeLength(t.period_length));
  if (h >= 0 && h <= 3) return h;
  // 4 periods past their midpoint can mean late in period 4 or early in period 5. Phase 4 needs
  // period 4 and a score that is not level; a tie late in period 4 counts with early overtime as
  // phase 5.
  if (h == 4) return t.period == 4 && home_margin != 0 ? 4 : 5;
  // Later overtimes end up in 7, and so would a negative count.
  return h == 5 ? 6 : 7;
}

// Gives one of twelve codes for 1960 to 1999, three to a decade, and 12 for any other year.
int32_t ScriptBind_EraCode(int32_t year) {
  const int32_t y = year - 1900;
  const int32_t ones = y % 10;
  // The last digit picks the part of the decade: 0 to 2, 3 to 6 or 7 to 9. For 1985 this makes 81,
  // found at index 7 below; 2005 makes 101, which is not in the list.
  const int32_t code = 10 * (y / 10) + (ones >= 0 && ones <= 2 ? 0 : ones >= 3 && ones <= 6 ? 1 : 2);
  constexpr int32_t kCodes[12] = {60, 61, 62, 70, 71, 72, 80, 81, 82, 90, 91, 92};
  for (int32_t i = 0; i < 12; ++i)
    if (kCodes[i] == code) return i;
  return 12;
}

namespace game_state_types_local {
// A holiday row: its month, the day range, the weekday it needs (-1 any),
// the year it needs (0 any) and its code; a month's rows in the order the
// first match wins.
struct HOLIDAY {
  // Months count from 0, as the date functions give them. A seven-day range with a weekday picks
  // one day a year: 15 to 21 with weekday 1 is the third such weekday of the month, as each
  // weekday falls once in any seven days.
  int8_t month, first_day, last_day, weekday;
  int16_t year;
  int8_t code;
};
constexpr HOLIDAY kHolidays[] = {
    {0, 1, 1, -1, 0, 4},      {0, 15, 21, 1, 0, 13},    {1, 2, 2, -1, 0, 6},       {1, 14, 14, -1, 0, 7},
    {1, 15, 21, 1, 0, 14},    {2, 17, 17, -1, 0, 8},    {2, 27, 27, -1, 2005, 5},  {2, 23, 23, -1, 2008, 5},
    {2, 31, 31, -1, 2013, 5}, {3, 1, 1, -1, 0, 9},      {3, 11, 11, -1, 2004, 5},  {3, 16, 16, -1, 2006, 5},
    {3, 8, 8, -1, 2007, 5},   {3, 12, 12, -1, 2009, 5}, {3, 4, 4, -1, 2010, 5},    {3, 24, 24, -1, 2011, 5},
    {3, 8, 8, -1, 2012, 5},   {4, 5, 5, -1, 0, 17},     {4, 25, 31, 1, 0, 15},     {4, 8, 14, 0, 0, 10},
    {5, 15, 21, 0, 0, 11},    {9, 31, 31, -1, 0, 16},   {10, 11, 11, -1, 0, 12},   {10, 22, 28, 4, 0, 1},
    {11, 25, 25, -1, 0, 2},   {11, 31, 31, -1, 0, 3},
};
}  // namespace game_state_types_local

// Returns the code of the first row that fits, or -1 if none does. A date that fits two rows takes
// the earlier one, so a new row's place in the table matters.
int32_t ScriptBind_HolidayCode(int32_t month, int32_t day, int32_t weekday, int32_t year) {
  for (const GSTL::HOLIDAY& h : GSTL::kHolidays) {
    // Both ends of the day range count, so a fixed date has the same first and last day.
    if (h.month != month || day < h.first_day || day > h.last_day) continue;
    // A weekday of 0 is a real day and must be compared, which is why -1 and not 0 means any. For
    // the year, 0 is free to mean any.
    if ((h.weekday >= 0 && h.weekday != weekday) || (h.year && h.year != year)) continue;
    return h.code;
  }
  return -1;
}

// A named entry to the game namespace for callers outside, which cannot reach the template itself.
// It goes into the table below as type55.
int32_t ScriptBind_GetGameNamespace(const SCRIPT_EVENT* context, uint8_t argument, SCRIPT_VALUE* result) {
  return GSTL::StoreTypeNumber<SCRIPT_TYPE_GAME>(context, argument, result);
}

// Writes just these six entries and leaves the rest of the structure as it was, so other fillers
// can work on the same one. calls must not be null.
void ScriptBind_FillGameStateGlobals(SCRIPT_GLOBAL_CALLS* calls) {
  calls->type55 = &ScriptBind_GetGameNamespace;
  calls->type7 = &GSTL::StoreTypeNumber<SCRIPT_TYPE_PRESENTATION>;
  calls->type158 = &GSTL::CommercialNamespace;
  calls->type162 = &GSTL::StoreTypeNumber<SCRIPT_TYPE_POSSESSION_COUNTERS_HANDLE>;
  calls->type163 = &GSTL::StoreTypeNumber<SCRIPT_TYPE_STATE_EIGHT>;
  calls->type167 = &GSTL::StoreTypeNumber<SCRIPT_TYPE_BALL_NAMESPACE>;
}

// Serves V1 type numbers; an unlisted type gives null and count is not written. A new table needs
// a case here, or no rule can reach its rows.
const SCRIPT_FIELD_ROW* ScriptBind_FindGameStateTypeRows(uint32_t v1_type, int32_t* count) {
  switch (v1_type) {
    case SCRIPT_TYPE_GAME: return Script_TableRows(GSTL::kGame, count);
    case SCRIPT_TYPE_PRESENTATION: return Script_TableRows(GSTL::kPresentation, count);
    case SCRIPT_TYPE_GAME_TIME: return Script_TableRows(GSTL::kGameTime, count);
    case SCRIPT_TYPE_GAME_PERIOD: return Script_TableRows(GSTL::kPeriod, count);
    case SCRIPT_TYPE_GAME_CLOCK: return Script_TableRows(GSTL::kClock, count);
    case SCRIPT_TYPE_GAME_TIME_PLAYED: return Script_TableRows(GSTL::kTimePlayed, count);
    case SCRIPT_TYPE_GAME_MODE: return Script_TableRows(GSTL::kMode, count);
    case SCRIPT_TYPE_SEASON_STATE: return Script_TableRows(GSTL::kSeasonState, count);
    case SCRIPT_TYPE_GAME_TARGET: return Script_TableRows(GSTL::kTarget, count);
    case SCRIPT_TYPE_DRILL: return Script_TableRows(GSTL::kDrill, count);
    case SCRIPT_TYPE_CROWD: return Script_TableRows(GSTL::kCrowd, count);
    case SCRIPT_TYPE_CROWD_FLAGS: return Script_TableRows(GSTL::kCrowdFlags, count);
    case SCRIPT_TYPE_CROWD_EXCITEMENT: return Script_TableRows(GSTL::kExcitement, count);
    case SCRIPT_TYPE_LEAGUE_DATE: return Script_TableRows(GSTL::kLeagueDate, count);
    case SCRIPT_TYPE_SEASON_LENGTH: return Script_TableRows(GSTL::kSeasonLength, count);
    case SCRIPT_TYPE_FOUL_RULES_HANDLE: return Script_TableRows(GSTL::kFoulRulesHandle, count);
    case SCRIPT_TYPE_FOUL_RULES: return Script_TableRows(GSTL::kFoulRules, count);
    case SCRIPT_TYPE_GAME_SUBMODE: return Script_TableRows(GSTL::kSubmode, count);
    case SCRIPT_TYPE_GAME_SUBMODE_2: return Script_TableRows(GSTL::kSubmode2, count);
    case SCRIPT_TYPE_GAME_SUBMODE_3: return Script_TableRows(GSTL::kSubmode3, count);
    case SCRIPT_TYPE_COMMERCIAL: return Script_TableRows(GSTL::kCommercial, count);
    case SCRIPT_TYPE_POSSESSION_COUNTERS_HANDLE: return Script_TableRows(GSTL::kCountersHandle, count);
    case SCRIPT_TYPE_POSSESSION_COUNTERS: return Script_TableRows(GSTL::kCounters, count);
    case SCRIPT_TYPE_STATE_EIGHT: return Script_TableRows(GSTL::kStateEight, count);
    case SCRIPT_TYPE_BALL_NAMESPACE: return Script_TableRows(GSTL::kBallNamespace, count);
    case SCRIPT_TYPE_BALL: return Script_TableRows(GSTL::kBall, count);
    case SCRIPT_TYPE_BALL_POSITION: return Script_TableRows(GSTL::kBallPosition, count);
    default: return nullptr;
  }
}
