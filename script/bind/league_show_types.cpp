/*
 * Answers the script rules' reads about the other games of the league, the awards and the person
 * value tables. A type id leads through ScriptBind_FindLeagueShowTypeRows to a constant table of
 * rows, and each row ties a result type to a function that reads the subject value and fills the
 * result. Nothing is cached: the functions ask the shared service table again at every read, so it
 * has to be set before they have anything to report. A group or an award candidate travels through
 * the script as a plain index, while a live result travels as its game pointer and is looked up
 * again for each field.
 */
#include "script/bind/league_show_types.h"

#include <array>
#include <cstring>

#include "league/game_mode/settings/game_settings.h"
#include "league/records/field_access.h"
#include "league/records/player_data.h"
#include "league/records/teams/team_data.h"
#include "league/roster/roster_lookup.h"
#include "script/bind/script_globals.h"
#include "script/bind/script_value.h"

namespace league_show_types_local {

// Shared by every accessor below. Entries may be null, so each use tests its function first and
// falls back to zero or null; with an empty table the list has no games and the awards count as
// not prepared.
SCRIPT_LEAGUE_SHOW_SERVICES services{};
const SCRIPT_LEAGUE_SHOW_SERVICES& S() { return services; }

constexpr uint32_t kScheduledGame = 178;
constexpr uint32_t kPlayer = 138;
constexpr uint32_t kCoach = 105;
constexpr uint32_t kTeam = 106;
// Bounds the group index a rule may hand in. The list table itself offers just groups 0 to 2, but
// a subject value of 3 is still accepted by the group rows.
constexpr int32_t kGroups = 4;
constexpr int32_t kFlowStateLeague = 7;
constexpr int32_t kPointsStat = 55;

int32_t Ask(int32_t (*f)()) { return f ? f() : 0; }
int32_t Finished() { return Ask(S().Presentation_GetLeagueFinishedCount); }
int32_t Unshown() { return Ask(S().Presentation_GetLeagueUnshownCount); }
int32_t GroupSize(int32_t g) { return S().Presentation_GetLeagueGroupSize ? S().Presentation_GetLeagueGroupSize(g) : 0; }
// The index runs over both runs together: with 3 finished and 5 unshown games, 0 to 2 are
// finished, 3 to 7 unshown, and 8 gives null. The weight is written even when there is no game, as
// 0, so callers never read an unset value.
const SCHEDULE_GAME* Entry(int32_t index, float* weight = nullptr) {
  float w = 0.0f;
  const SCHEDULE_GAME* g = S().Presentation_GetLeagueEntry && index >= 0 && index < Finished() + Unshown()
                               ? S().Presentation_GetLeagueEntry(index, &w)
                               : nullptr;
  if (weight) *weight = w;
  return g;
}
// The heaviest of entries [first, first + count) (the first of equal
// weights), null for none.
const SCHEDULE_GAME* Heaviest(int32_t first, int32_t count) {
  const SCHEDULE_GAME* best = nullptr;
  float best_weight = 0.0f;
  for (int32_t i = first; i < first + count; ++i) {
    float w = 0.0f;
    const SCHEDULE_GAME* g = Entry(i, &w);
    // Testing for an empty best first lets a game with zero or negative weight win when nothing
    // else is there. The strict comparison keeps the earlier of two equals: weights 2, 5, 5 select
    // the second entry.
    if (g && (!best || w > best_weight)) best = g, best_weight = w;
  }
  return best;
}
// Groups have no stored offsets; they lie back to back after the finished games, so the start is
// the sum of what comes before. With 3 finished games and group sizes 4 and 2, group 2 starts at 3
// + 4 + 2 = 9. The caller checks that g is in range.
int32_t GroupStart(int32_t g) {
  int32_t at = Finished();
  for (int32_t i = 0; i < g; ++i) at += GroupSize(i);
  return at;
}

// ------------------------------------------------------ the list (730)

int32_t Shown(const SCRIPT_VALUE*, uint8_t, SCRIPT_VALUE* r) {
  // A list that is switched on but holds no games reads as not shown.
  return Script_SetBoolValue(r, Ask(S().Presentation_IsLeagueListShown) && Finished() + Unshown() > 0, 0);
}
// K selects the number: 0 the whole list, 1 the finished run, 2 the unshown run.
template <int32_t K>
int32_t Count(const SCRIPT_VALUE*, uint8_t, SCRIPT_VALUE* r) {
  return Script_SetIntValue(r, K == 0 ? Finished() + Unshown() : K == 1 ? Finished() : Unshown(), 0);
}
// Counts the filled groups before the first empty one, looking at the first three. Sizes 2, 1, 0,
// 4 give 2: a group behind a gap is not counted, and the fourth group never matters.
int32_t LeadingGroups(const SCRIPT_VALUE*, uint8_t, SCRIPT_VALUE* r) {
  int32_t n = 3;
  for (int32_t g = 0; g < 3; ++g)
    if (GroupSize(g) < 1) {
      n = g;
      break;
    }
  return Script_SetIntValue(r, n, 0);
}
// Returns 0 without touching the result when there is no game to feature, unlike the neighbours
// below that hand on a null pointer.
int32_t Featured(const SCRIPT_VALUE*, SCRIPT_VALUE* r) {
  const int32_t f = Finished(), u = Unshown();
  if (!Ask(S().Presentation_IsScheduledGame) || GameMode_GetPlayType() == 2 || f + u <= 0) return 0;
  const auto running = Script_GetSubjectServices().Overlay_IsFlowStateRunning;
  const SCHEDULE_GAME* g = nullptr;
  // While the league flow state runs, the pick comes from the games still to be shown; once those
  // run out, or in another state, it comes from the finished ones. With unshown games only and the
  // state not running, nothing is featured.
  if (running && running(kFlowStateLeague) && u > 0) g = Heaviest(f, u);
  else if (f > 0) g = Heaviest(0, f);
  return g ? Script_SetPointerValue(r, g, 0) : 0;
}
template <int32_t K>
int32_t FinishedGame(const SCRIPT_VALUE*, SCRIPT_VALUE* r) {
  // The test against the finished count is needed although Entry checks its own range: with 1
  // finished and 3 unshown games, index 2 is valid for Entry but is an unshown game.
  return Script_SetPointerValueAlways(r, K < Finished() ? Entry(K) : nullptr, 0);
}
int32_t HeaviestUnshown(const SCRIPT_VALUE*, SCRIPT_VALUE* r) {
  return Script_SetPointerValueAlways(r, Heaviest(Finished(), Unshown()), 0);
}
template <int32_t G>
int32_t GroupNumber(const SCRIPT_VALUE*, SCRIPT_VALUE* r) {
  return Script_SetIntValue(r, G, 0);
}

// ------------------------------------------------------ a group (729)

int32_t GroupOf(const SCRIPT_VALUE* object) { return Script_GetValueInt(object); }
template <int32_t K>
int32_t GroupEntry(const SCRIPT_VALUE* object, SCRIPT_VALUE* r) {
  if (!object) return 0;
  const int32_t g = GroupOf(object);
  // The order matters: the group number is checked before the size is asked for. The size test
  // keeps a short group from running on into the next one, whose games follow directly in the
  // list.
  const bool inside = g >= 0 && g < kGroups && K < GroupSize(g);
  return Script_SetPointerValueAlways(r, inside ? Entry(GroupStart(g) + K) : nullptr, 0);
}
int32_t GroupHeaviest(const SCRIPT_VALUE* object, uint8_t, SCRIPT_VALUE* r) {
  if (!object) return 0;
  const int32_t g = GroupOf(object);
  if (g < 0 || g >= kGroups) return Script_SetPointerValueAlways(r, nullptr, 0);
  return Script_SetPointerValueAlways(r, Heaviest(GroupStart(g), GroupSize(g)), 0);
}

// ------------------------------------------------------ a live result (728)

const SCHEDULE_GAME* GameOf(const SCRIPT_VALUE* object) {
  return object ? static_cast<const SCHEDULE_GAME*>(Script_GetValueObject(object)) : nullptr;
}
// Null covers a missing subject, a game without a live record and a missing service alike; the
// live rows then report no value.
const SCRIPT_LIVE_RESULT* LiveOf(const SCRIPT_VALUE* object) {
  const SCHEDULE_GAME* g = GameOf(object);
  return g && S().RosterData_GetLiveResult ? S().RosterData_GetLiveResult(g) : nullptr;
}
// The sum is taken in 32 bits, since eight byte-sized period scores can add up to more than a byte
// holds.
int32_t SidePoints(const SCRIPT_LIVE_RESULT& live, int32_t side) {
  int32_t sum = 0;
  for (uint8_t p : live.period_scores[side]) sum += p;
  return sum;
}
// ROW equals the row's position in kLiveResult. Position 3 belongs to LiveGame and must not be
// instantiated here, because the default case would index the player ids with 3 - 7 = -4.
template <int32_t ROW>
int32_t Live(const SCRIPT_VALUE* object, SCRIPT_VALUE* r) {
  const SCRIPT_LIVE_RESULT* live = LiveOf(object);
  if (!live) return 0;
  // One word packs several fields. For example 31058 is 2 + (4 << 2) + (5 << 6) + (30 << 10):
  // status 2, period 4, and a clock of 5 * 60 + 30 = 330 seconds, which row 2 returns as a single
  // number.
  const uint32_t w = live->state;
  switch (ROW) {
    case 0: return Script_SetIntValue(r, static_cast<int32_t>(w & 0x3u), 0);
    case 1: return Script_SetIntValue(r, static_cast<int32_t>((w >> 2) & 0xFu), 0);
    case 2: return Script_SetIntValue(r, static_cast<int32_t>(((w >> 6) & 0xFu) * 60u + ((w >> 10) & 0x3Fu)), 0);
    case 4: return Script_SetIntValue(r, SidePoints(*live, 0), 0);
    case 5: return Script_SetIntValue(r, SidePoints(*live, 1), 0);
    case 6: {
      // The player with more points of the two; on equal points the second one is taken.
      const int32_t side = live->player_points[1] >= live->player_points[0] ? 1 : 0;
      return Script_SetObjectValue(r, RosterData_FindPlayerById(live->player_ids[side]), 0);
    }
    // Rows 7 and 8 map to player ids 0 and 1.
    default: return Script_SetObjectValue(r, RosterData_FindPlayerById(live->player_ids[ROW - 7]), 0);
  }
}
// Needs just the game pointer, so it answers even for a game that has no live record.
int32_t LiveGame(const SCRIPT_VALUE* object, SCRIPT_VALUE* r) { return Script_SetPointerValue(r, GameOf(object), 0); }

// ------------------------------------------------------ the awards (727, 726)

bool Prepared() { return Ask(S().Award_IsPrepared) != 0; }
int32_t AwardsPrepared(const SCRIPT_VALUE*, SCRIPT_VALUE* r) { return Script_SetBoolValue(r, Prepared(), 0); }
// Without candidates the stored mode is not used; the answer is then 1 while slot 1 is not ready
// and 0 once it is. That holds as long as the slot test returns exactly 0 or 1. A missing slot
// test counts as ready.
int32_t AwardMode(const SCRIPT_VALUE*, SCRIPT_VALUE* r) {
  if (!Prepared()) return 0;
  if (Ask(S().Award_HasCandidates)) return Script_SetIntValue(r, Ask(S().Award_GetMode), 0);
  const int32_t ready = S().Award_IsSlotReady ? S().Award_IsSlotReady(1) : 1;
  return Script_SetIntValue(r, 1 - ready, 0);
}
template <int32_t I>
int32_t CandidateIndex(const SCRIPT_VALUE*, SCRIPT_VALUE* r) {
  return Script_SetIntValue(r, I, 0);
}

// Decides what the untyped candidate record is. Test it before casting: the same index yields a
// coach in this mode and a player in the others.
bool CoachMode() { return Ask(S().Award_GetMode) == SCRIPT_AWARD_MODE_COACHES; }
int32_t IndexOf(const SCRIPT_VALUE* object) { return Script_GetValueInt(object); }
const void* Candidate(const SCRIPT_VALUE* object) {
  return object && S().Award_GetCandidate ? S().Award_GetCandidate(IndexOf(object)) : nullptr;
}
// Null in coach mode, which keeps a coach record from being read as a player. The player stat rows
// below rely on this and report no value for coaches.
const PLAYERDATA* CandidatePlayer(const SCRIPT_VALUE* object) {
  return CoachMode() ? nullptr : static_cast<const PLAYERDATA*>(Candidate(object));
}
const SCHEDULE_GAME* CandidateGame(const SCRIPT_VALUE* object) {
  return object && S().Award_GetCandidateGame ? S().Award_GetCandidateGame(IndexOf(object)) : nullptr;
}
// Gives 0 both for a stat of zero and for a missing player, so callers that must tell them apart
// check CandidatePlayer first.
float GameStat(const SCRIPT_VALUE* object, int32_t stat) {
  const PLAYERDATA* p = CandidatePlayer(object);
  return p && S().RosterData_GetGameStat ? S().RosterData_GetGameStat(p, CandidateGame(object), stat) : 0.0f;
}
float SeasonStat(const PLAYERDATA* p, int32_t stat) {
  return p && S().RosterData_GetPlayerStat ? S().RosterData_GetPlayerStat(p, stat) : 0.0f;
}

int32_t CandidateAsPlayer(const SCRIPT_VALUE* object, SCRIPT_VALUE* r) {
  const PLAYERDATA* p = CandidatePlayer(object);
  return p ? Script_SetObjectValue(r, p, 0) : 0;
}
int32_t CandidateAsCoach(const SCRIPT_VALUE* object, SCRIPT_VALUE* r) {
  const void* c = CoachMode() ? Candidate(object) : nullptr;
  return c ? Script_SetPointerValue(r, c, 0) : 0;
}
int32_t CandidateTeam(const SCRIPT_VALUE* object, SCRIPT_VALUE* r) {
  const void* c = Candidate(object);
  if (!c) return 0;
  // The two kinds of record need different lookups: a coach's team is found through the role field
  // of his record, a player's through the presentation's object lookup.
  if (CoachMode()) {
    const auto* coach = static_cast<const COACHDATA*>(c);
    return Script_SetPointerValue(r, RosterData_FindTeamOfRecord(coach, RosterRecord_ReadField(coach, COACHDATA_ROLE), nullptr), 0);
  }
  return Script_SetPointerValue(r, S().Overlay_GetTeamOfObject ? S().Overlay_GetTeamOfObject(c) : nullptr, 0);
}
int32_t CandidateGameRow(const SCRIPT_VALUE* object, SCRIPT_VALUE* r) {
  const SCHEDULE_GAME* g = CandidateGame(object);
  return g ? Script_SetPointerValue(r, g, 0) : 0;
}
template <int32_t STAT>
int32_t CandidateGameStat(const SCRIPT_VALUE* object, SCRIPT_VALUE* r) {
  if (!CandidatePlayer(object)) return 0;
  return Script_SetFloatNumberValue(r, GameStat(object, STAT));
}
// MODE: 0 both, 1 coach mode only, 2 player mode only.
template <int32_t MODE, int32_t STAT>
int32_t CandidateValue(const SCRIPT_VALUE* object, SCRIPT_VALUE* r) {
  // A row asked in the wrong mode gives no value at all, whereas a missing service gives the
  // number 0.
  if (!object || (MODE == 1 && !CoachMode()) || (MODE == 2 && CoachMode())) return 0;
  const float v = S().Award_GetCandidateValue ? S().Award_GetCandidateValue(IndexOf(object), STAT) : 0.0f;
  return Script_SetFloatNumberValue(r, v);
}
// Tells whether the candidate's points in his game reach a mark; equalling it is enough. The mark
// is his stat value, or with WITH_RECORD the larger of that and the byte in bits 17 to 24 of
// word192. With a stat value of 24.5, a byte of 40 and a game of 32 points, the plain form is true
// and the WITH_RECORD form is false.
template <int32_t WITH_RECORD>
int32_t ReachedPoints(const SCRIPT_VALUE* object, SCRIPT_VALUE* r) {
  const PLAYERDATA* p = CandidatePlayer(object);
  if (!p) return 0;
  float mark = SeasonStat(p, kPointsStat);
  if (WITH_RECORD) {
    const float best = static_cast<float>((p->word192 >> 17) & 0xFFu);
    if (best > mark) mark = best;
  }
  return Script_SetBoolValue(r, GameStat(object, kPointsStat) >= mark, 0);
}

// ------------------------------------------------------ person tables (736, 732-735)

template <int32_t K, int32_t ROW>
int32_t PersonValue(const SCRIPT_VALUE* object, SCRIPT_VALUE* r) {
  // Running sums of the row counts of the four tables (10, 10, 21, 21). Changing a length where
  // kPersons1 to kPersons4 are built means changing the bases after it too.
  constexpr int32_t kBase[4] = {0, 10, 20, 41};
  if (!object || !S().RosterData_GetRecordBookEntry) return 0;
  const uint32_t* record = S().RosterData_GetRecordBookEntry(nullptr, K + 1, kBase[K - 1] + ROW);
  if (!record) return 0;
  float v = 0.0f;
  // The value is the float stored in the record's third word. Copying the bytes avoids reading an
  // integer object through a float pointer, which the language does not allow.
  std::memcpy(&v, &record[2], sizeof v);
  return Script_SetFloatNumberValue(r, v);
}
// Makes one row per index of the sequence and adds an empty row at the end, as the tables written
// out by hand have; hence the size of one more than the sequence.
template <int32_t K, size_t... R>
constexpr std::array<SCRIPT_FIELD_ROW, sizeof...(R) + 1> PersonRows(std::index_sequence<R...>) {
  return {Script_ObjectRow(0, &PersonValue<K, static_cast<int32_t>(R)>)..., SCRIPT_FIELD_ROW{}};
}

// ------------------------------------------------------ the tables

using ROW = SCRIPT_FIELD_ROW;
// A takes accessors with the extra uint8_t parameter, O those without it; the function's signature
// decides which one a row needs.
constexpr ROW A(uint32_t t, SCRIPT_ARGUMENT_ACCESSOR f) { return Script_ArgumentRow(t, f); }
constexpr ROW O(uint32_t t, SCRIPT_ACCESSOR f) { return Script_ObjectRow(t, f); }

// The array size counts the closing empty row, here as in the tables below, so a new row means
// raising it by one.
constexpr std::array<ROW, 15> kAroundLeague = {
    A(1, &Shown),
    A(1, &Count<0>),
    A(1, &Count<1>),
    A(1, &Count<2>),
    A(1, &LeadingGroups),
    O(SCRIPT_TYPE_LIVE_RESULT, &Featured),
    O(SCRIPT_TYPE_LIVE_RESULT, &FinishedGame<0>),
    O(SCRIPT_TYPE_LIVE_RESULT, &FinishedGame<1>),
    O(SCRIPT_TYPE_LIVE_RESULT, &FinishedGame<2>),
    O(SCRIPT_TYPE_LIVE_RESULT, &HeaviestUnshown),
    O(SCRIPT_TYPE_AROUND_LEAGUE_GROUP, &GroupNumber<0>),
    O(SCRIPT_TYPE_AROUND_LEAGUE_GROUP, &GroupNumber<1>),
    O(SCRIPT_TYPE_AROUND_LEAGUE_GROUP, &GroupNumber<2>),
    Script_IndexedRow(SCRIPT_TYPE_AWARDS, &ScriptBind_TypedZero),
    ROW{},
};
constexpr std::array<ROW, 6> kGroup = {
    O(SCRIPT_TYPE_LIVE_RESULT, &GroupEntry<0>), O(SCRIPT_TYPE_LIVE_RESULT, &GroupEntry<1>),
    O(SCRIPT_TYPE_LIVE_RESULT, &GroupEntry<2>), O(SCRIPT_TYPE_LIVE_RESULT, &GroupEntry<3>),
    A(SCRIPT_TYPE_LIVE_RESULT, &GroupHeaviest), ROW{},
};
// Keep the rows in this order: the numbers given to Live are their positions, with LiveGame
// filling position 3.
constexpr std::array<ROW, 10> kLiveResult = {
    O(1, &Live<0>),       O(1, &Live<1>),       O(1, &Live<2>),       O(kScheduledGame, &LiveGame),
    O(1, &Live<4>),       O(1, &Live<5>),       O(kPlayer, &Live<6>), O(kPlayer, &Live<7>),
    O(kPlayer, &Live<8>), ROW{},
};
constexpr std::array<ROW, 5> kAwards = {O(1, &AwardsPrepared), O(1, &AwardMode),
                                        O(SCRIPT_TYPE_AWARD_CANDIDATE, &CandidateIndex<0>),
                                        O(SCRIPT_TYPE_AWARD_CANDIDATE, &CandidateIndex<1>), ROW{}};
// The five game stats and the two points tests need a player; the first four CandidateValue rows
// answer for coaches, the next four for players and the last two for both.
constexpr std::array<ROW, 22> kCandidate = {
    O(kPlayer, &CandidateAsPlayer),        O(kCoach, &CandidateAsCoach),          O(kTeam, &CandidateTeam),
    O(kScheduledGame, &CandidateGameRow),  O(1, &CandidateGameStat<55>),          O(1, &CandidateGameStat<18>),
    O(1, &CandidateGameStat<108>),         O(1, &CandidateGameStat<16>),          O(1, &CandidateGameStat<15>),
    O(0, &CandidateValue<1, 74>),          O(0, &CandidateValue<1, 75>),          O(0, &CandidateValue<1, 183>),
    O(0, &CandidateValue<1, 147>),         O(0, &CandidateValue<2, 121>),         O(0, &CandidateValue<2, 117>),
    O(0, &CandidateValue<2, 122>),         O(0, &CandidateValue<2, 123>),         O(0, &CandidateValue<0, 114>),
    O(0, &CandidateValue<0, 109>),         O(1, &ReachedPoints<1>),               O(1, &ReachedPoints<0>),
    ROW{},
};
constexpr std::array<ROW, 5> kPersonTables = {
    O(SCRIPT_TYPE_PERSON_VALUES_1, &ScriptBind_ViewAs), O(SCRIPT_TYPE_PERSON_VALUES_2, &ScriptBind_ViewAs),
    O(SCRIPT_TYPE_PERSON_VALUES_3, &ScriptBind_ViewAs), O(SCRIPT_TYPE_PERSON_VALUES_4, &ScriptBind_ViewAs),
    ROW{}};
constexpr auto kPersons1 = PersonRows<1>(std::make_index_sequence<10>());
constexpr auto kPersons2 = PersonRows<2>(std::make_index_sequence<10>());
constexpr auto kPersons3 = PersonRows<3>(std::make_index_sequence<21>());
constexpr auto kPersons4 = PersonRows<4>(std::make_index_sequence<21>());

int32_t NodeGlobal(const SCRIPT_EVENT* context, uint8_t, SCRIPT_VALUE* r) {
  return Script_SetPointerValueAlways(r, context ? context->node : nullptr, 0);
}
// Falls back to the newest event when the context is missing or carries no node, while NodeGlobal
// passes on null in those cases.
int32_t NodeOrNewestGlobal(const SCRIPT_EVENT* context, SCRIPT_VALUE* r) {
  const void* node = context ? context->node : nullptr;
  const auto newest = Script_GetGameServices().newest_event;
  if (!node && newest) node = newest();
  return Script_SetPointerValueAlways(r, node, 0);
}

}  // namespace league_show_types_local
namespace LSTL = league_show_types_local;

// Because the table is held by value, later changes to the caller's copy have no effect until it
// is set again.
void ScriptBind_SetLeagueShowServices(const SCRIPT_LEAGUE_SHOW_SERVICES* services) {
  LSTL::services = services ? *services : SCRIPT_LEAGUE_SHOW_SERVICES{};
}
const SCRIPT_LEAGUE_SHOW_SERVICES& ScriptBind_GetLeagueShowServices() { return LSTL::services; }

// Writes two entries and leaves the others as they were, so other code can fill the same table
// before or after.
void ScriptBind_FillLeagueShowGlobals(SCRIPT_GLOBAL_CALLS* calls) {
  if (!calls) return;
  calls->type736 = &LSTL::NodeOrNewestGlobal;
  calls->type730 = &LSTL::NodeGlobal;
}

const SCRIPT_FIELD_ROW* ScriptBind_FindLeagueShowTypeRows(uint32_t v1_type, int32_t* count) {
  switch (v1_type) {
    case 730: return Script_TableRows(LSTL::kAroundLeague, count);
    case SCRIPT_TYPE_AROUND_LEAGUE_GROUP: return Script_TableRows(LSTL::kGroup, count);
    case SCRIPT_TYPE_LIVE_RESULT: return Script_TableRows(LSTL::kLiveResult, count);
    case SCRIPT_TYPE_AWARDS: return Script_TableRows(LSTL::kAwards, count);
    case SCRIPT_TYPE_AWARD_CANDIDATE: return Script_TableRows(LSTL::kCandidate, count);
    case SCRIPT_TYPE_PERSON_TABLES: return Script_TableRows(LSTL::kPersonTables, count);
    case SCRIPT_TYPE_PERSON_VALUES_1: return Script_TableRows(LSTL::kPersons1, count);
    case SCRIPT_TYPE_PERSON_VALUES_2: return Script_TableRows(LSTL::kPersons2, count);
    case SCRIPT_TYPE_PERSON_VALUES_3: return Script_TableRows(LSTL::kPersons3, count);
    case SCRIPT_TYPE_PERSON_VALUES_4: return Script_TableRows(LSTL::kPersons4, count);
    // For a type that is not handled here the count is left unwritten, so the caller has to test
    // the returned pointer before using it.
    default: return nullptr;
  }
}
