#include "script/bind/speech_line_sets.h"

#include <array>
#include <cstddef>
#include <utility>

#include "script/bind/script_value.h"

// Field k of a line set: the subject with the line attached; one accessor
// per distinct line, shared by every set that lists it. Never fails.
template <uint32_t LINE>
int32_t ScriptBind_SelectLine(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  // With no result there is nowhere to write, yet the answer is still 1. A null object stores a
  // null subject, which the line tests later turn into a failure, so a bad subject shows up there
  // and not at this step.
  if (!result) return 1;
  Script_PutValueObject(result, 0, object ? Script_GetValueObject(object) : nullptr);
  Script_PutValueWord(result, 1, LINE);
  return 1;
}

namespace speech_line_sets_local {

// Shared by all the tests and empty at start. Entries are checked for null just before they are
// called, so the rows can be used before any services are set and then answer false.
SCRIPT_LINE_SERVICES services = {};

// Both ends belong to the run, so a single id has first equal to last, and {34096, 34097} stands
// for two fields.
struct LINE_RANGE {
  uint32_t first, last;
};

// Each set's lines in field order, as runs of consecutive ids.
constexpr LINE_RANGE kTeamCommentaryRanges[] = {
    {34096, 34097}, {34272, 34272}, {34275, 34275}, {34292, 34292}, {34295, 34295}, {34300, 34301}, {34305, 34306},
    {34310, 34313}, {34370, 34371}, {34373, 34373}, {34375, 34376}, {34380, 34380}, {34390, 34390}, {34430, 34433},
    {34444, 34445}, {34471, 34472}, {34482, 34483}, {35600, 35600}, {35607, 35607}, {35615, 35615}, {35701, 35701},
    {42030, 42030}, {43010, 43013}, {43020, 43020}, {43023, 43023}, {43026, 43026}, {43030, 43030}, {43034, 43034},
    {43038, 43038}, {43041, 43041}, {43044, 43044}, {43048, 43048}, {43050, 43050}, {43053, 43053}, {10001, 10005},
    {11400, 11400}, {12000, 12000}, {29901, 29901}, {30000, 30000}, {30020, 30020}, {30030, 30030}, {30051, 30054},
    {30060, 30063}, {30071, 30071}, {32000, 32003}, {32010, 32010}, {32100, 32105}, {33001, 33002}, {33004, 33005},
    {33011, 33011}, {33050, 33050}, {33052, 33052}, {33100, 33103}, {34000, 34003}, {34010, 34011}, {34014, 34015},
    {34020, 34024}, {34026, 34026}, {34030, 34030}, {34032, 34032}, {34034, 34034}, {34036, 34036}, {34040, 34040},
    {34045, 34045}, {34050, 34051}, {34055, 34057}, {34060, 34061}, {34070, 34071}, {34080, 34081}, {34090, 34093},
    {34095, 34095}, {34150, 34152}, {34154, 34154}, {34270, 34271}, {34273, 34274}, {34280, 34281}, {34283, 34284},
    {34290, 34291}, {34293, 34294}, {34320, 34321}, {34323, 34323}, {34325, 34326}, {34330, 34331}, {34335, 34336},
    {34339, 34341}, {34345, 34346}, {34350, 34351}, {34355, 34356}, {34360, 34360}, {34362, 34362}, {34372, 34372},
    {34374, 34374}, {34377, 34377}, {34384, 34389}, {34392, 34392}, {34398, 34401}, {34410, 34410}, {34434, 34435},
    {34440, 34443}, {34470, 34470}, {34473, 34473}, {34480, 34481}, {34484, 34485}, {34502, 34503}, {34506, 34507},
    {34509, 34509}, {34700, 34749}, {34800, 34849}, {34900, 34950}, {34980, 34981}, {34995, 34998}, {35100, 35101},
    {35162, 35163}, {35166, 35166}, {35172, 35173}, {35176, 35176}, {35190, 35191}, {35198, 35199}, {35262, 35263},
    {35282, 35282}, {35310, 35311}, {35550, 35554}, {35559, 35559}, {35561, 35561}, {35563, 35564}, {35601, 35602},
    {35605, 35606}, {35608, 35608}, {35610, 35614}, {35616, 35616}, {35700, 35700}, {35702, 35704}, {35755, 35761},
    {42000, 42009}, {42031, 42035}, {42042, 42045}, {42050, 42050}, {43000, 43004}, {43006, 43009}, {43021, 43022},
    {43024, 43025}, {43027, 43029}, {43031, 43033}, {43035, 43037}, {43039, 43040}, {43042, 43043}, {43045, 43047},
    {43049, 43049}, {43052, 43052}, {43080, 43082}, {43090, 43091}, {43101, 43104}, {43153, 43154}, {45021, 45029},
    {45031, 45032}, {45051, 45066}, {45070, 45070}, {46000, 46009}, {46017, 46023}, {60000, 60399}};

// The gaps bind as much as the runs: 60000 to 60004 are fields 0 to 4 and 60009 is field 5, so
// filling a gap would move the later fields.
constexpr LINE_RANGE kTeamTakeRanges[] = {
    {60000, 60004}, {60009, 60009}, {60012, 60013}, {60015, 60016}, {60030, 60030}, {60032, 60032}, {60051, 60051},
    {60070, 60071}, {60090, 60090}, {60105, 60106}, {60110, 60110}, {60112, 60117}, {60121, 60121}, {60125, 60126},
    {60200, 60209}, {60215, 60219}, {60225, 60248}, {60255, 60255}, {60260, 60261}, {60263, 60266}, {60268, 60277},
    {60279, 60372}};

// The ids are not in ascending order: 44036 is followed by 43000. Sorting the runs would renumber
// fields that the rule database refers to. Ids such as 43010 also occur in the team commentary set
// and use the same accessor there, with another result type.
constexpr LINE_RANGE kTeamLoadingRanges[] = {
    {15000, 15003}, {15006, 15009}, {15020, 15023}, {15100, 15106}, {43010, 43013}, {43020, 43020}, {43023, 43023},
    {43026, 43026}, {43030, 43030}, {43034, 43034}, {43038, 43038}, {43041, 43041}, {43044, 43044}, {43048, 43048},
    {43050, 43050}, {43053, 43053}, {44031, 44031}, {44036, 44036}, {43000, 43004}, {43006, 43009}, {43021, 43022},
    {43024, 43025}, {43027, 43029}, {43031, 43033}, {43035, 43037}, {43039, 43040}, {43042, 43043}, {43045, 43047},
    {43049, 43049}, {43052, 43052}, {43080, 43082}, {43090, 43091}, {43101, 43104}, {43153, 43154}, {44000, 44001},
    {44030, 44030}, {44032, 44032}, {44035, 44035}};

// Field 261, after which V2 inserts its three lines, is 59006: the runs up to 46050 fill fields 0
// to 255, and 59001 to 59006 fill 256 to 261. In this V1 list 60000 therefore comes at 262. Adding
// or removing an id ahead of that point would put the insertion in the wrong place.
constexpr LINE_RANGE kPlayerCommentaryRanges[] = {
    {30010, 30010}, {30070, 30070}, {33021, 33022}, {33024, 33026}, {33028, 33029}, {35100, 35100}, {35150, 35150},
    {35152, 35158}, {35160, 35160}, {35162, 35162}, {35180, 35181}, {35183, 35184}, {35202, 35202}, {35204, 35204},
    {35207, 35208}, {35210, 35215}, {35221, 35227}, {35231, 35233}, {35235, 35239}, {35250, 35250}, {35260, 35260},
    {35264, 35265}, {35280, 35280}, {35300, 35302}, {35551, 35553}, {35561, 35563}, {35571, 35571}, {35840, 35840},
    {35842, 35842}, {35920, 35922}, {35998, 35998}, {59000, 59000}, {10001, 10013}, {10015, 10023}, {11001, 11001},
    {11003, 11008}, {11102, 11102}, {11500, 11500}, {12000, 12000}, {29902, 29902}, {30040, 30041}, {30050, 30050},
    {30065, 30065}, {30071, 30071}, {33010, 33010}, {33027, 33027}, {33110, 33110}, {34000, 34006}, {34008, 34029},
    {34031, 34031}, {34995, 34995}, {34997, 34999}, {35060, 35061}, {35070, 35071}, {35161, 35161}, {35163, 35164},
    {35166, 35166}, {35174, 35174}, {35182, 35182}, {35201, 35201}, {35203, 35203}, {35205, 35206}, {35230, 35230},
    {35240, 35242}, {35251, 35253}, {35261, 35263}, {35266, 35266}, {35281, 35281}, {35289, 35291}, {35500, 35505},
    {35510, 35510}, {35520, 35521}, {35530, 35533}, {35540, 35543}, {35550, 35550}, {35750, 35751}, {35800, 35800},
    {35802, 35802}, {35810, 35810}, {35812, 35812}, {35850, 35850}, {35870, 35870}, {35900, 35902}, {35905, 35905},
    {35997, 35997}, {35999, 35999}, {42080, 42083}, {43000, 43010}, {43030, 43034}, {43080, 43080}, {43090, 43091},
    {43150, 43152}, {45021, 45029}, {45031, 45032}, {45067, 45069}, {46010, 46017}, {46050, 46050}, {59001, 59006},
    {60000, 60002}, {60009, 60009}, {60011, 60016}, {60031, 60036}, {60050, 60054}, {60070, 60074}, {60090, 60093},
    {60200, 60228}, {60230, 60230}, {60232, 60378}};

// An id can have different field numbers in different sets: 60000 is field 1 here, behind 35155,
// but field 0 of the team take set.
constexpr LINE_RANGE kPlayerTakeRanges[] = {
    {35155, 35155}, {60000, 60002}, {60009, 60009}, {60011, 60011}, {60013, 60016}, {60032, 60032}, {60035, 60035},
    {60050, 60053}, {60070, 60071}, {60090, 60090}, {60200, 60228}, {60230, 60230}, {60232, 60378}};

// The 15200 run holds 32 ids and follows two others, so it covers fields 2 to 33, and 15291 is
// field 34.
constexpr LINE_RANGE kPlayerLoadingRanges[] = {
    {15055, 15056}, {15200, 15231}, {15291, 15291}, {15300, 15331}, {15391, 15391}, {43000, 43010}, {43030, 43034},
    {43080, 43080}, {43090, 43091}, {43150, 43152}, {44200, 44206}, {44208, 44229}, {44231, 44231}, {44291, 44292},
    {44300, 44306}, {44308, 44329}, {44331, 44331}, {44391, 44392}};

// 60227, 60228 and 60231 are left out, so 60226 is field 43, 60229 is field 44 and 60232 is field
// 46.
constexpr LINE_RANGE kCoachCommentaryRanges[] = {
    {29900, 29900}, {30000, 30000}, {30030, 30030}, {33003, 33003}, {33011, 33011}, {33050, 33050}, {33053, 33053},
    {33055, 33055}, {34995, 34996}, {36000, 36001}, {36015, 36017}, {36100, 36100}, {60090, 60090}, {60200, 60226},
    {60229, 60230}, {60232, 60248}};

// Flattens the runs into one array in their given order, so the array index is the field number.
// The coach runs, for example, give 16 ids up to 36100, then 60090, 27 from 60200, 2 from 60229
// and 17 from 60232, in all 63.
template <size_t N, size_t R>
constexpr std::array<uint32_t, N> Expand(const LINE_RANGE (&runs)[R]) {
  std::array<uint32_t, N> ids{};
  size_t n = 0;
  for (const LINE_RANGE& r : runs)
    for (uint32_t id = r.first; id <= r.last; ++id) ids[n++] = id;
  return ids;
}
constexpr auto kTeamCommentary = Expand<909>(kTeamCommentaryRanges);
constexpr auto kTeamTake = Expand<178>(kTeamTakeRanges);
constexpr auto kTeamLoading = Expand<83>(kTeamLoadingRanges);
constexpr auto kPlayerCommentary = Expand<469>(kPlayerCommentaryRanges);
constexpr auto kPlayerTake = Expand<196>(kPlayerTakeRanges);
constexpr auto kPlayerLoading = Expand<154>(kPlayerLoadingRanges);
constexpr auto kCoachCommentary = Expand<63>(kCoachCommentaryRanges);

template <const auto& IDS, size_t... I>
constexpr std::array<SCRIPT_FIELD_ROW, sizeof...(I) + 1> SetRows(uint32_t type, std::index_sequence<I...>) {
  return {Script_ObjectRow(type, &ScriptBind_SelectLine<IDS[I]>)..., SCRIPT_FIELD_ROW{}};
}
// Supplies the indices from 0 to the size minus one, so the length of the row table follows the id
// array.
template <const auto& IDS>
constexpr auto Rows(uint32_t type) {
  return SetRows<IDS>(type, std::make_index_sequence<IDS.size()>());
}
// The type given here is the one the field's value gets, the single line type and not the set's
// own: a field of set 554 yields a value of type 553, whose row holds the test. A wrong type would
// send the value to another kind of test.
constexpr auto kTeamCommentaryRows = Rows<kTeamCommentary>(TEAM_COMMENTARY_LINE);
constexpr auto kTeamTakeRows = Rows<kTeamTake>(TEAM_TAKE_LINE);
constexpr auto kTeamLoadingRows = Rows<kTeamLoading>(TEAM_LOADING_LINE);
constexpr auto kPlayerCommentaryRows = Rows<kPlayerCommentary>(PLAYER_COMMENTARY_LINE);
constexpr auto kPlayerTakeRows = Rows<kPlayerTake>(PLAYER_TAKE_LINE);
constexpr auto kPlayerLoadingRows = Rows<kPlayerLoading>(PLAYER_LOADING_LINE);
constexpr auto kCoachCommentaryRows = Rows<kCoachCommentary>(COACH_COMMENTARY_LINE);

// Folds a missing value and a missing subject into one null, so callers need a single check.
const void* Subject(const SCRIPT_VALUE* v) { return v ? Script_GetValueObject(v, 0) : nullptr; }
// Does not check v, so it may be called only after Subject has returned non-null, as the tests
// below do.
int32_t Line(const SCRIPT_VALUE* v) { return static_cast<int32_t>(Script_GetValueWord(v, 1)); }
// A missing active_match entry counts as no match, which sends the loading tests to the loading
// screens' lookups.
bool InMatch() {
  const SCRIPT_GAME_SERVICES& g = Script_GetGameServices();
  return g.active_match && g.active_match();
}

// The availability tests fail for a missing value or subject and never
// draw a random number.
template <int32_t SLOT>
int32_t HasPlayerLine(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  const void* player = Subject(object);
  // A return of 0 here means that the question could not be asked. A line that does not exist is a
  // stored false instead, as is a missing service, and any nonzero service answer counts as true.
  if (!player || !result) return 0;
  return Script_SetBoolValue(result, services.Audio_HasPlayerLine && services.Audio_HasPlayerLine(SLOT, Line(object), player), 0);
}
// Follows the same contract as the player test. SLOT is 2 for commentary and 9 for loading
// voice-over during a match.
template <int32_t SLOT>
int32_t HasTeamLine(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  const void* team = Subject(object);
  if (!team || !result) return 0;
  return Script_SetBoolValue(result, services.Audio_HasTeamLine && services.Audio_HasTeamLine(SLOT, Line(object), team), 0);
}
int32_t ScriptBind_HasCoachLine(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  const void* coach = Subject(object);
  if (!coach || !result) return 0;
  return Script_SetBoolValue(result, services.Audio_HasCoachLine && services.Audio_HasCoachLine(3, Line(object), coach), 0);
}
// Slot 1 here and slot 8 in the loading test during a match go through the same function, so the
// two differ only in the slot asked.
int32_t ScriptBind_HasPlayerLine(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  return HasPlayerLine<1>(object, result);
}
int32_t ScriptBind_HasTeamLine(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  return HasTeamLine<2>(object, result);
}
// Loading voice-over: the match's lookups in a match, the loading screens'
// outside.
int32_t ScriptBind_HasPlayerLoadingLine(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  // The match is checked on each call, so the same rule field can change its source between two
  // evaluations.
  if (InMatch()) return HasPlayerLine<8>(object, result);
  const void* player = Subject(object);
  if (!player || !result) return 0;
  // Fetched anew for each test and not kept. It may be null, and the null is handed on to the
  // service as it is.
  void* lookup = services.FrontEndPage_GetLoadingPlayerSpeechLookup ? services.FrontEndPage_GetLoadingPlayerSpeechLookup() : nullptr;
  return Script_SetBoolValue(
      result, services.Audio_HasPlayerLineInLookup && services.Audio_HasPlayerLineInLookup(lookup, Line(object), player), 0);
}
int32_t ScriptBind_HasTeamLoadingLine(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  if (InMatch()) return HasTeamLine<9>(object, result);
  const void* team = Subject(object);
  if (!team || !result) return 0;
  void* lookup = services.FrontEndPage_GetLoadingTeamSpeechLookup ? services.FrontEndPage_GetLoadingTeamSpeechLookup() : nullptr;
  return Script_SetBoolValue(
      result, services.Audio_HasTeamLineInLookup && services.Audio_HasTeamLineInLookup(lookup, Line(object), team), 0);
}

// A take exists (any, or odd only for field 1); picking draws a random
// number whenever one qualifies, and the pick is not kept.
int32_t Pick(int32_t kind, int32_t category, int32_t line, int32_t index, int32_t odd) {
  // A missing service gives -1, which callers read as no take. They must compare with zero or
  // more, since 0 counts as a found take.
  return services.Audio_PickLineTake ? services.Audio_PickLineTake(kind, category, line, index, odd, nullptr) : -1;
}
template <int32_t ODD>
int32_t ScriptBind_HasPlayerTake(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  const void* player = Subject(object);
  if (!player) return 0;
  const int32_t line = Line(object);
  const int32_t speech = services.Audio_GetPlayerSpeechIndex ? services.Audio_GetPlayerSpeechIndex(player) : -1;
  bool found = Pick(1, 112, line, speech, ODD) >= 0;
  // The name index is tried only after the speech index found nothing, so at most one random
  // number is drawn. Picking both up front would draw twice for a player with takes under both and
  // shift later random results.
  if (!found) {
    const int32_t name = services.Audio_GetPlayerNameSpeechIndex ? services.Audio_GetPlayerNameSpeechIndex(player) : -1;
    found = Pick(1, 110, line, name, ODD) >= 0;
  }
  // The result is tested only now, so a call without one has already made its picks and may have
  // moved the random sequence before it returns 0.
  return result ? Script_SetBoolValue(result, found, 0) : 0;
}
template <int32_t ODD>
int32_t ScriptBind_HasTeamTake(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  const void* team = Subject(object);
  if (!team) return 0;
  const int32_t index = services.Audio_GetTeamSpeechIndex ? services.Audio_GetTeamSpeechIndex(team) : -1;
  // Here the result is tested before Pick, so a call without one draws nothing.
  return result ? Script_SetBoolValue(result, Pick(0, 116, Line(object), index, ODD) >= 0, 0) : 0;
}

constexpr std::array<SCRIPT_FIELD_ROW, 2> kPlayerLine = {Script_ObjectRow(1, &ScriptBind_HasPlayerLine), SCRIPT_FIELD_ROW{}};
constexpr std::array<SCRIPT_FIELD_ROW, 2> kTeamLine = {Script_ObjectRow(1, &ScriptBind_HasTeamLine), SCRIPT_FIELD_ROW{}};
constexpr std::array<SCRIPT_FIELD_ROW, 2> kCoachLine = {Script_ObjectRow(1, &ScriptBind_HasCoachLine), SCRIPT_FIELD_ROW{}};
constexpr std::array<SCRIPT_FIELD_ROW, 2> kPlayerLoadingLine = {Script_ObjectRow(1, &ScriptBind_HasPlayerLoadingLine),
                                                                SCRIPT_FIELD_ROW{}};
constexpr std::array<SCRIPT_FIELD_ROW, 2> kTeamLoadingLine = {Script_ObjectRow(1, &ScriptBind_HasTeamLoadingLine),
                                                              SCRIPT_FIELD_ROW{}};
// Field 0 accepts any take and field 1 only odd ones, so field 1 can be false while field 0 is
// true.
constexpr std::array<SCRIPT_FIELD_ROW, 3> kPlayerTakeLine = {
    Script_ObjectRow(1, &ScriptBind_HasPlayerTake<0>), Script_ObjectRow(1, &ScriptBind_HasPlayerTake<1>), SCRIPT_FIELD_ROW{}};
constexpr std::array<SCRIPT_FIELD_ROW, 3> kTeamTakeLine = {Script_ObjectRow(1, &ScriptBind_HasTeamTake<0>),
                                                           Script_ObjectRow(1, &ScriptBind_HasTeamTake<1>), SCRIPT_FIELD_ROW{}};

}  // namespace speech_line_sets_local
namespace SLSL = speech_line_sets_local;

const SCRIPT_FIELD_ROW ScriptBind_PlayerLineRowsV2[3] = {
    Script_ObjectRow(Script_MapTypeToV2(PLAYER_COMMENTARY_LINE), &ScriptBind_SelectLine<59010>),
    Script_ObjectRow(Script_MapTypeToV2(PLAYER_COMMENTARY_LINE), &ScriptBind_SelectLine<59030>),
    Script_ObjectRow(Script_MapTypeToV2(PLAYER_COMMENTARY_LINE), &ScriptBind_SelectLine<59031>)};

// Replaces the whole table: entries that are null in the new one do not keep their former
// functions.
void ScriptBind_SetLineServices(const SCRIPT_LINE_SERVICES* services) {
  SLSL::services = services ? *services : SCRIPT_LINE_SERVICES{};
}

// Refers to the live table, so a reference held across a later set call sees the new entries.
const SCRIPT_LINE_SERVICES& ScriptBind_GetLineServices() { return SLSL::services; }

// The plural types give the line sets and the singular ones the tests. For type 562 the count is
// 469, although the table has 470 rows. An unknown type leaves count untouched, so callers must
// check the pointer first.
const SCRIPT_FIELD_ROW* ScriptBind_FindLineTypeRows(uint32_t v1_type, int32_t* count) {
  switch (v1_type) {
    case TEAM_COMMENTARY_LINES: return Script_TableRows(SLSL::kTeamCommentaryRows, count);
    case TEAM_TAKE_LINES: return Script_TableRows(SLSL::kTeamTakeRows, count);
    case TEAM_LOADING_LINES: return Script_TableRows(SLSL::kTeamLoadingRows, count);
    case PLAYER_COMMENTARY_LINES: return Script_TableRows(SLSL::kPlayerCommentaryRows, count);
    case PLAYER_TAKE_LINES: return Script_TableRows(SLSL::kPlayerTakeRows, count);
    case PLAYER_LOADING_LINES: return Script_TableRows(SLSL::kPlayerLoadingRows, count);
    case COACH_COMMENTARY_LINES: return Script_TableRows(SLSL::kCoachCommentaryRows, count);
    case PLAYER_COMMENTARY_LINE: return Script_TableRows(SLSL::kPlayerLine, count);
    case TEAM_COMMENTARY_LINE: return Script_TableRows(SLSL::kTeamLine, count);
    case COACH_COMMENTARY_LINE: return Script_TableRows(SLSL::kCoachLine, count);
    case PLAYER_LOADING_LINE: return Script_TableRows(SLSL::kPlayerLoadingLine, count);
    case TEAM_LOADING_LINE: return Script_TableRows(SLSL::kTeamLoadingLine, count);
    case PLAYER_TAKE_LINE: return Script_TableRows(SLSL::kPlayerTakeLine, count);
    case TEAM_TAKE_LINE: return Script_TableRows(SLSL::kTeamTakeLine, count);
    default: return nullptr;
  }
}
