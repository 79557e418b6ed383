/*
 * Answers script reads about the broadcast: stat leaders, team conditions, commentary, indicators,
 * game state and HUD counters. ScriptBind_FindBroadcastTypeRows turns a type number into a table
 * of rows, and a row's accessor usually asks one function of the shared service table and stores
 * the answer in the result. ScriptBind_SetBroadcastServices replaces that table, and accessors
 * look it up at call time, so a change shows at the next read. A service that is not set mostly
 * yields a neutral 0, false or -1, while a null object yields no value at all.
 */
#include "script/bind/broadcast_rows.h"

#include <array>
#include <utility>

#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/players/order/match_teams.h"
#include "league/records/field_access.h"
#include "league/records/player_data.h"
#include "league/records/small_accessors.h"
#include "league/records/teams/team_data.h"
#include "script/bind/script_globals.h"
#include "script/bind/script_value.h"
#include "stats/value/stat_value.h"

// Columns are type, mode, scope, stats by row, and row count. Unused places in stats are 0, which
// Leader would pass on as a stat id, so no row may be built beyond count. The counts are repeated
// by hand where the kLeaders tables are built; change both together.
const SCRIPT_STAT_LEADER_TYPE SCRIPT_STAT_LEADER_TYPES[10] = {
    {11, 0, 0, {3, 4, 6, 7, 8, 11, 9, 10, 5, 20}, 10},
    {12, 0, 1, {3, 4, 6, 7, 8, 11, 9, 10, 5, 20}, 10},
    {13, 0, 4, {3, 4, 6, 7, 8, 11, 9, 10, 20}, 9},
    {14, 0, 3, {3, 4, 6, 20}, 4},
    {15, 0, 6, {3, 4, 6, 7, 8, 11, 9, 10, 20}, 9},
    {17, 1, 0, {3, 4, 6, 7, 8, 11, 9, 10, 12, 5, -1, 20}, 12},
    {18, 1, 1, {3, 4, 6, 7, 8, 11, 9, 10, 12, 5, 20}, 11},
    {19, 1, 4, {3, 4, 6, 7, 8, 11, 9, 10, 12, 5, 20}, 11},
    {20, 1, 3, {3, 4, 11, 9, 10, 12, 5, 20}, 8},
    {21, 1, 6, {3, 4, 6, 7, 8, 11, 9, 10, 12, 5, 20}, 11},
};

namespace broadcast_rows_local {

// Starts with null pointers, so the rows can be read before anything is installed.
SCRIPT_BROADCAST_SERVICES services{};
const SCRIPT_BROADCAST_SERVICES& S() { return services; }

using ROW = SCRIPT_FIELD_ROW;
// The first argument is the type the row yields: 1 for whole numbers and truths, 0 for real
// numbers, kPlayer for a player.
constexpr ROW O(uint32_t t, SCRIPT_ACCESSOR f) { return Script_ObjectRow(t, f); }
constexpr uint32_t kPlayer = 138;

// Lets the accessors call a service without testing it first; an unset one reads as 0.
int32_t Ask(int32_t (*f)()) { return f ? f() : 0; }
float AskReal(float (*f)()) { return f ? f() : 0.0f; }

// ------------------------------------------------------ stat leaders

template <size_t T, size_t R>
int32_t Leader(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  // The object is only tested for null; the question is fixed by T and R.
  if (!object) return 0;
  const SCRIPT_STAT_LEADER_TYPE& t = SCRIPT_STAT_LEADER_TYPES[T];
  const int32_t stat = t.stats[R];
  int32_t v = 0;
  // A negative id marks the sweep, which has its own test and takes no stat. Only row 10 of type
  // 17 has one.
  if (stat < 0) v = Ask(S().Overlay_IsTeamStatLeaderSweep);
  else if (S().Overlay_IsStatLeaderCondition) v = S().Overlay_IsStatLeaderCondition(t.mode, stat, t.scope, 0);
  return Script_SetBoolValue(result, v, 0);
}
// T is the index into SCRIPT_STAT_LEADER_TYPES, not the type number, and R runs over the script
// rows.
template <size_t T, size_t... R>
constexpr std::array<ROW, sizeof...(R) + 1> LeaderRows(std::index_sequence<R...>) {
  return {O(1, &Leader<T, R>)..., ROW{}};
}
constexpr auto kLeaders11 = LeaderRows<0>(std::make_index_sequence<10>());
constexpr auto kLeaders12 = LeaderRows<1>(std::make_index_sequence<10>());
constexpr auto kLeaders13 = LeaderRows<2>(std::make_index_sequence<9>());
constexpr auto kLeaders14 = LeaderRows<3>(std::make_index_sequence<4>());
constexpr auto kLeaders15 = LeaderRows<4>(std::make_index_sequence<9>());
// Type 17 is entry 5 because there is no type 16; from here on the index is the type number less
// 12.
constexpr auto kLeaders17 = LeaderRows<5>(std::make_index_sequence<12>());
constexpr auto kLeaders18 = LeaderRows<6>(std::make_index_sequence<11>());
constexpr auto kLeaders19 = LeaderRows<7>(std::make_index_sequence<11>());
constexpr auto kLeaders20 = LeaderRows<8>(std::make_index_sequence<8>());
constexpr auto kLeaders21 = LeaderRows<9>(std::make_index_sequence<11>());

// ------------------------------------------------------ team conditions (67)

const TEAMDATA* TeamOf(const SCRIPT_VALUE* object) {
  return object ? static_cast<const TEAMDATA*>(Script_GetValueObject(object)) : nullptr;
}
// Without the service no team counts as in season, which also turns off OutscoresOther and
// DayRating.
bool InSeason(const TEAMDATA* team) { return S().Overlay_TestTeamInSeason && S().Overlay_TestTeamInSeason(team); }

int32_t TeamGroupCode(const SCRIPT_VALUE* object, SCRIPT_VALUE* r) {
  const TEAMDATA* team = TeamOf(object);
  if (!team) return 0;
  // The code is bits 6 to 8 of the word: 0x40 gives 1 and 0x100 gives 4, both true, while 0x80
  // gives 2 and is false.
  const uint32_t code = (team->word496 >> 6) & 0x7u;
  return Script_SetBoolValue(r, code == 1 || code == 4, 0);
}
int32_t PlayerCondition(const SCRIPT_VALUE* object, SCRIPT_VALUE* r) {
  const TEAMDATA* team = TeamOf(object);
  if (!team) return 0;
  return Script_SetIntValue(r, S().Overlay_TestPlayerCondition ? S().Overlay_TestPlayerCondition(team) : 0, 0);
}
int32_t OutscoresOther(const SCRIPT_VALUE* object, SCRIPT_VALUE* r) {
  const TEAMDATA* team = TeamOf(object);
  if (!team) return 0;
  const TEAMDATA* home = Player_GetHomeGameTeam();
  const TEAMDATA* away = Player_GetAwayGameTeam();
  // Stays null when the team is in neither side of the current game, and the comparison below is
  // then false.
  const TEAMDATA* other = team == home ? away : team == away ? home : nullptr;
  // The order of the tests keeps a null opponent away from the statistics call. A tie is false.
  const bool more = InSeason(team) && other && Stats_GetTeamValue(team, 74, 19, 0) > Stats_GetTeamValue(other, 74, 19, 0);
  return Script_SetBoolValue(r, more, 0);
}
// Row 3 asks for list 1 and row 4 for list 0, so the row order is the reverse of the list order.
template <int32_t LIST>
int32_t GroupLeader(const SCRIPT_VALUE* object, SCRIPT_VALUE* r) {
  const TEAMDATA* team = TeamOf(object);
  if (!team) return 0;
  return Script_SetBoolValue(r, S().Overlay_IsGroupLeader ? S().Overlay_IsGroupLeader(team, LIST) : 0, 0);
}
template <int32_t WHICH>
int32_t DayRating(const SCRIPT_VALUE* object, SCRIPT_VALUE* r) {
  const TEAMDATA* team = TeamOf(object);
  if (!team) return 0;
  // This lookup belongs to the subject services, a different table from S(), and may be unset on
  // its own.
  const auto roster = Script_GetSubjectServices().Overlay_GetRosterTeam;
  // If one of these conditions fails the row still succeeds with 0, so a script cannot tell a
  // closed rating from a rating of 0.
  const bool open = InSeason(team) && roster && roster(team) && S().Overlay_GetDayRating;
  return Script_SetIntValue(r, open ? S().Overlay_GetDayRating(team, WHICH) : 0, 0);
}
int32_t TeamInSeason(const SCRIPT_VALUE* object, SCRIPT_VALUE* r) {
  const TEAMDATA* team = TeamOf(object);
  return team ? Script_SetBoolValue(r, InSeason(team), 0) : 0;
}
constexpr std::array<ROW, 9> kTeamConditions = {
    O(1, &TeamGroupCode),  O(1, &PlayerCondition), O(1, &OutscoresOther), O(1, &GroupLeader<1>),
    O(1, &GroupLeader<0>), O(1, &DayRating<0>),    O(1, &DayRating<1>),   O(1, &TeamInSeason),
    ROW{}};

// ------------------------------------------------------ commentary state (580)

bool Active() { return Ask(S().Audio_IsCommentaryActive) != 0; }
// A constant false that keeps row 0 filled, so the later rows keep their numbers.
int32_t CommentaryZero(const SCRIPT_VALUE* object, SCRIPT_VALUE* r) { return object ? Script_SetBoolValue(r, 0, 0) : 0; }
// ROW_INDEX is the entry's place in kCommentary, and the last branch serves row 11. An entry that
// moves needs its argument changed too.
template <int32_t ROW_INDEX>
int32_t CommentaryReal(const SCRIPT_VALUE* object, SCRIPT_VALUE* r) {
  if (!object) return 0;
  float (*f)() = ROW_INDEX == 1 ? S().Audio_GetCommentaryQueuedTime
                 : ROW_INDEX == 2 ? S().Audio_GetCommentaryTime
                 : ROW_INDEX == 3 ? S().Audio_GetCommentaryValue
                                  : S().Audio_GetCommentaryMark;
  // Inactive commentary reads as 0.0 and the service is not called, so values left from an earlier
  // sequence do not show.
  return Script_SetFloatNumberValue(r, Active() ? AskReal(f) : 0.0f);
}
// Row 4 reads the word and row 13 the winner; the same gate on active commentary applies.
template <int32_t ROW_INDEX>
int32_t CommentaryWhole(const SCRIPT_VALUE* object, SCRIPT_VALUE* r) {
  if (!object) return 0;
  int32_t (*f)() = ROW_INDEX == 4 ? S().Audio_GetCommentaryWord : S().Audio_GetCommentaryWinner;
  return Script_SetIntValue(r, Active() ? Ask(f) : 0, 0);
}
// Row 5 reads the queued line and row 12 the flag list.
template <int32_t ROW_INDEX>
int32_t CommentaryTruth(const SCRIPT_VALUE* object, SCRIPT_VALUE* r) {
  if (!object) return 0;
  int32_t (*f)() = ROW_INDEX == 5 ? S().Audio_IsCommentaryLineQueued : S().Audio_AnyCommentaryFlag;
  return Script_SetBoolValue(r, Active() ? Ask(f) : 0, 0);
}
template <int32_t A, int32_t B>
int32_t CommentarySubject(const SCRIPT_VALUE* object, SCRIPT_VALUE* r) {
  if (!object) return 0;
  const void* s = Active() && S().Audio_GetCommentarySubject ? S().Audio_GetCommentarySubject(A, B) : nullptr;
  // Scripts get the low 32 bits of the address as a plain number, good for comparing subjects but
  // not for reading their fields. No subject reads as 0.
  return Script_SetUnsignedValue(r, static_cast<uint32_t>(reinterpret_cast<uintptr_t>(s)), 0);
}
int32_t CommentaryPlayer(const SCRIPT_VALUE* object, SCRIPT_VALUE* r) {
  if (!object) return 0;
  const PLAYERDATA* p = Active() && S().Audio_GetCommentaryStatePlayer ? S().Audio_GetCommentaryStatePlayer() : nullptr;
  return Script_SetObjectValue(r, p, 0);
}
// In the subject rows 6 to 9 the first argument changes fastest: (0, 0), (1, 0), (0, 1), (1, 1).
constexpr std::array<ROW, 15> kCommentary = {
    O(1, &CommentaryZero),           O(0, &CommentaryReal<1>),        O(0, &CommentaryReal<2>),
    O(0, &CommentaryReal<3>),        O(1, &CommentaryWhole<4>),       O(1, &CommentaryTruth<5>),
    O(1, &CommentarySubject<0, 0>),  O(1, &CommentarySubject<1, 0>),  O(1, &CommentarySubject<0, 1>),
    O(1, &CommentarySubject<1, 1>),  O(kPlayer, &CommentaryPlayer),   O(0, &CommentaryReal<11>),
    O(1, &CommentaryTruth<12>),      O(1, &CommentaryWhole<13>),      ROW{}};

// ------------------------------------------------------ players and actors

const PLAYERDATA* PlayerOf(const SCRIPT_VALUE* object) {
  return object ? static_cast<const PLAYERDATA*>(Script_GetValueObject(object)) : nullptr;
}
int32_t RoleCode(const SCRIPT_VALUE* object, SCRIPT_VALUE* r) {
  const PLAYERDATA* p = PlayerOf(object);
  if (!p) return 0;
  const int32_t code = RosterRecord_GetRoleCode(p);
  // Codes 2 and 3 share role 2, 4 becomes 3, 5 becomes 0, and any other code, 1 included, becomes
  // 1.
  const int32_t role = code == 2 || code == 3 ? 2 : code == 4 ? 3 : code == 5 ? 0 : 1;
  return Script_SetIntValue(r, role, 0);
}
// Row 0 has no accessor here but must hold its place, or RoleCode would move to row 0.
constexpr std::array<ROW, 3> kPlayerText = {Script_UnfilledRow(), O(1, &RoleCode), ROW{}};

template <int32_t ID>
int32_t Indicator(const SCRIPT_VALUE* object, SCRIPT_VALUE* r) {
  const PLAYERDATA* p = PlayerOf(object);
  if (!object) return 0;
  // A value that holds no player reads as false, whereas RoleCode gives no value for it.
  return Script_SetBoolValue(r, p && S().Overlay_HasIndicator ? S().Overlay_HasIndicator(p, ID) : 0, 0);
}
constexpr std::array<ROW, 6> kIndicators = {O(1, &Indicator<44486>), O(1, &Indicator<44228>),
                                            O(1, &Indicator<44229>), O(1, &Indicator<44230>),
                                            O(1, &Indicator<44245>), ROW{}};

uint32_t AnimationId(const SCRIPT_VALUE* object) {
  const auto* a = object ? static_cast<const GAME_ACTOR*>(Script_GetValueObject(object)) : nullptr;
  // All ones stands for no animation. It lies above the ranges tested below, so an actor without
  // one reads as false in each row.
  return a && a->anim_state && a->anim_state->desc ? a->anim_state->desc->id : 0xFFFFFFFFu;
}
template <uint32_t LOW, uint32_t HIGH>
int32_t AnimationIn(const SCRIPT_VALUE* object, SCRIPT_VALUE* r) {
  if (!object) return 0;
  const uint32_t id = AnimationId(object);
  // Both ends belong to the range: <94, 95> accepts two ids and <96, 96> just one.
  return Script_SetBoolValue(r, id >= LOW && id <= HIGH, 0);
}
constexpr std::array<ROW, 4> kActorAnimation = {O(1, &AnimationIn<182, 262>), O(1, &AnimationIn<94, 95>),
                                                O(1, &AnimationIn<96, 96>), ROW{}};

// ------------------------------------------------------ game state and HUD

int32_t StateWord(int32_t k) { return S().MultiAnim_GetStateWord ? S().MultiAnim_GetStateWord(k) : 0; }
template <int32_t ROW_INDEX>
int32_t GameplayState(const SCRIPT_VALUE* object, SCRIPT_VALUE* r) {
  if (!object) return 0;
  // An unset state service makes StateWord return 0, so row 1 then reads true while rows 0 and 2
  // read false.
  switch (ROW_INDEX) {
    case 0: return Script_SetBoolValue(r, StateWord(0) == 2, 0);
    case 1: return Script_SetBoolValue(r, StateWord(1) == 0, 0);
    case 2: return Script_SetBoolValue(r, StateWord(1) == 2 || StateWord(1) == 3, 0);
    default: return Script_SetIntValue(r, Ask(S().Anim_GetEntryFlagWord), 0);
  }
}
constexpr std::array<ROW, 5> kGameplayState = {O(1, &GameplayState<0>), O(1, &GameplayState<1>),
                                               O(1, &GameplayState<2>), O(1, &GameplayState<3>), ROW{}};

template <int32_t ROW_INDEX>
int32_t FeaturedGame(const SCRIPT_VALUE* object, SCRIPT_VALUE* r) {
  if (!object) return 0;
  // Only the chosen service is called; if it is unset the row is false.
  return Script_SetBoolValue(
      r, Ask(ROW_INDEX == 0 ? S().FrontEndPage_CanPresentFeaturedGame : S().FrontEndPage_GetFeaturedFlag), 0);
}
constexpr std::array<ROW, 3> kFeaturedGame = {O(1, &FeaturedGame<0>), O(1, &FeaturedGame<1>), ROW{}};

// Script global that selects the entry of the pair; both rows below read it afresh, so a script
// sets it before asking.
constexpr int32_t kPairSlot = 43;
int32_t PairPlayer(const SCRIPT_VALUE* object, SCRIPT_VALUE* r) {
  if (!object) return 0;
  const int32_t k = Script_GetGlobalInt(kPairSlot);
  // An index other than 0 or 1 gives no value here, while PairValue answers 0 for the same index.
  if (k != 0 && k != 1) return 0;
  const PLAYERDATA* p = S().Presentation_GetPairPlayer ? S().Presentation_GetPairPlayer(k) : nullptr;
  return Script_SetObjectValue(r, p, 0);
}
int32_t PairValue(const SCRIPT_VALUE* object, SCRIPT_VALUE* r) {
  if (!object) return 0;
  const int32_t k = Script_GetGlobalInt(kPairSlot);
  const int32_t v = (k == 0 || k == 1) && S().Presentation_GetPairValue ? S().Presentation_GetPairValue(k) : 0;
  return Script_SetIntValue(r, v, 0);
}
constexpr std::array<ROW, 3> kPair = {O(kPlayer, &PairPlayer), O(1, &PairValue), ROW{}};

int32_t ScreenFade(const SCRIPT_VALUE* object, SCRIPT_VALUE* r) {
  if (!object) return 0;
  // Comes from the game services, so ScriptBind_SetBroadcastServices has no effect on this row.
  const auto fade = Script_GetGameServices().Main_IsScreenFadeActive;
  return Script_SetBoolValue(r, fade ? fade() : 0, 0);
}
constexpr std::array<ROW, 2> kScreenFade = {O(1, &ScreenFade), ROW{}};

int32_t BindingState(const SCRIPT_VALUE* object, SCRIPT_VALUE* r) {
  // Only a state of exactly 2 is true; an unset service reads as 0 and so as false.
  return object ? Script_SetBoolValue(r, Ask(S().ScriptBind_GetBindingStateTest) == 2, 0) : 0;
}
int32_t TimerRecord(const SCRIPT_VALUE* object, SCRIPT_VALUE* r) {
  // Zero and negative values both mean false, which covers an unset service as well.
  return object ? Script_SetBoolValue(r, AskReal(S().Player_GetTimerRecordValue) > 0.0f, 0) : 0;
}
int32_t SpeechTime(const SCRIPT_VALUE* object, SCRIPT_VALUE* r) {
  return object ? Script_SetFloatNumberValue(r, AskReal(S().Audio_GetSpeechSequenceTime)) : 0;
}
constexpr std::array<ROW, 4> kSpeechState = {O(1, &BindingState), O(1, &TimerRecord), O(0, &SpeechTime), ROW{}};

template <int32_t K>
int32_t Tally(const SCRIPT_VALUE* object, SCRIPT_VALUE* r) {
  if (!object) return 0;
  // The service expects words 1, 2, 3 and then 0, so word 0 goes last; keep this order.
  const uint32_t words[4] = {Script_GetValueWord(object, 1), Script_GetValueWord(object, 2),
                             Script_GetValueWord(object, 3), Script_GetValueWord(object, 0)};
  const float v = S().Overlay_CountTally ? S().Overlay_CountTally(K, words) : 0.0f;
  // Rows 0 to 2 are counts and drop any fraction, so 2.9 becomes 2; row 3 is a rate and stays
  // real. The row types in kTally must agree with this split.
  return K < 3 ? Script_SetIntValue(r, static_cast<int32_t>(v), 0) : Script_SetFloatNumberValue(r, v);
}
constexpr std::array<ROW, 5> kTally = {O(1, &Tally<0>), O(1, &Tally<1>), O(1, &Tally<2>), O(0, &Tally<3>), ROW{}};

constexpr int32_t kHudSlot = 213;
constexpr int32_t kHudSubject = 1140;
int32_t HudSlot(const SCRIPT_VALUE* object, SCRIPT_VALUE* r) {
  return object ? Script_SetIntValue(r, Script_GetGlobalInt(kHudSlot), 0) : 0;
}
// The subject value arrives untyped and is cast, so subject 1140 must be a team.
const TEAMDATA* HudTeam() {
  const auto value = Script_GetSubjectServices().Overlay_GetSubjectValue;
  return value ? static_cast<const TEAMDATA*>(value(kHudSubject)) : nullptr;
}
template <int32_t K>
int32_t HudCounter(const SCRIPT_VALUE* object, SCRIPT_VALUE* r) {
  if (!object) return 0;
  const TEAMDATA* team = HudTeam();
  // Without a team or a service the counter is -1, which a script can tell from a real count of 0.
  const int32_t v = team && S().Presentation_GetHudCounter ? S().Presentation_GetHudCounter(team, K) : -1;
  return Script_SetIntValue(r, v, 0);
}
int32_t HudFlag(const SCRIPT_VALUE* object, SCRIPT_VALUE* r) {
  if (!object) return 0;
  const TEAMDATA* team = HudTeam();
  // Unlike the counters, a missing team here reads as false, not as -1.
  return Script_SetBoolValue(r, team && S().Presentation_GetHudFlag ? S().Presentation_GetHudFlag(team) : 0, 0);
}
// Row 0 is the slot, so counter K sits at row K + 1 and the flag at row 8.
constexpr std::array<ROW, 10> kHud = {O(1, &HudSlot),       O(1, &HudCounter<0>), O(1, &HudCounter<1>),
                                      O(1, &HudCounter<2>), O(1, &HudCounter<3>), O(1, &HudCounter<4>),
                                      O(1, &HudCounter<5>), O(1, &HudCounter<6>), O(1, &HudFlag),
                                      ROW{}};

}  // namespace broadcast_rows_local
namespace BRL = broadcast_rows_local;

void ScriptBind_SetBroadcastServices(const SCRIPT_BROADCAST_SERVICES* services) {
  // The table is copied, so the caller's need not outlive the call, though the functions it points
  // to must. The parameter hides the stored table's name, hence the BRL prefix.
  BRL::services = services ? *services : SCRIPT_BROADCAST_SERVICES{};
}
// Refers to the live table, so a reference kept by the caller shows later replacements.
const SCRIPT_BROADCAST_SERVICES& ScriptBind_GetBroadcastServices() { return BRL::services; }

// An unknown type returns null and leaves count untouched. The leader types map one by one to
// tables whose names carry the same number.
const SCRIPT_FIELD_ROW* ScriptBind_FindBroadcastTypeRows(uint32_t v1_type, int32_t* count) {
  switch (v1_type) {
    case 11: return Script_TableRows(BRL::kLeaders11, count);
    case 12: return Script_TableRows(BRL::kLeaders12, count);
    case 13: return Script_TableRows(BRL::kLeaders13, count);
    case 14: return Script_TableRows(BRL::kLeaders14, count);
    case 15: return Script_TableRows(BRL::kLeaders15, count);
    case 17: return Script_TableRows(BRL::kLeaders17, count);
    case 18: return Script_TableRows(BRL::kLeaders18, count);
    case 19: return Script_TableRows(BRL::kLeaders19, count);
    case 20: return Script_TableRows(BRL::kLeaders20, count);
    case 21: return Script_TableRows(BRL::kLeaders21, count);
    case SCRIPT_TYPE_TEAM_CONDITIONS: return Script_TableRows(BRL::kTeamConditions, count);
    case SCRIPT_TYPE_COMMENTARY_STATE: return Script_TableRows(BRL::kCommentary, count);
    case 115: return Script_TableRows(BRL::kPlayerText, count);
    case 136: return Script_TableRows(BRL::kIndicators, count);
    case SCRIPT_TYPE_ACTOR_ANIMATION: return Script_TableRows(BRL::kActorAnimation, count);
    case 174: return Script_TableRows(BRL::kGameplayState, count);
    case 186: return Script_TableRows(BRL::kFeaturedGame, count);
    case 187: return Script_TableRows(BRL::kPair, count);
    case 586: return Script_TableRows(BRL::kScreenFade, count);
    case 719: return Script_TableRows(BRL::kSpeechState, count);
    case 737: return Script_TableRows(BRL::kTally, count);
    case SCRIPT_TYPE_HUD_COUNTERS: return Script_TableRows(BRL::kHud, count);
    default: return nullptr;
  }
}

// Type 135's zone indicator rows (its other rows are the ratings casts).
template <int32_t K>
int32_t ScriptBind_ZoneIndicatorRow(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  const PLAYERDATA* p = BRL::PlayerOf(object);
  if (!object) return 0;
  // Both words stay 0 when there is no player or no service, which makes all three rows false.
  int32_t first = 0, second = 0;
  if (p && BRL::S().Overlay_GetZoneIndicator) BRL::S().Overlay_GetZoneIndicator(p, &first, &second);
  // With first 5 and second 0, rows 0 and 2 are true and row 1 is false. Rows 1 and 2 are never
  // true together, and one of them is true whenever row 0 is.
  const int32_t v = K == 0 ? first != 0 : K == 1 ? first != 0 && second != 0 : first != 0 && second == 0;
  return Script_SetBoolValue(result, v, 0);
}
// The header only declares the template, so callers elsewhere link against these three instances;
// another K needs its own line here.
template int32_t ScriptBind_ZoneIndicatorRow<0>(const SCRIPT_VALUE*, SCRIPT_VALUE*);
template int32_t ScriptBind_ZoneIndicatorRow<1>(const SCRIPT_VALUE*, SCRIPT_VALUE*);
template int32_t ScriptBind_ZoneIndicatorRow<2>(const SCRIPT_VALUE*, SCRIPT_VALUE*);

int32_t ScriptBind_UpcomingScheduleRow(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  if (!object) return 0;
  return Script_SetBoolValue(result, BRL::Ask(BRL::S().Overlay_IsUpcomingScheduleFlagSet), 0);
}
