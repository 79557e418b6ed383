#include "script/bind/stat_query_builders.h"

#include <array>
#include <cmath>
#include <utility>

#include "audio/speech/commentary_funnel.h"
#include "script/bind/highlight_types.h"
#include "script/bind/script_globals.h"
#include "script/bind/script_value.h"
#include "stats/ranking/leader_tables.h"
#include "stats/window/window_stats.h"

namespace stat_query_builders_local {

const SCRIPT_GAME_SERVICES& S() { return Script_GetGameServices(); }

// A builder's copy of the question: the result holds it already when the
// dispatcher reads into the object's own record.
bool Copy(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  return object && result && Script_CopyValueWithType(result, object, object->type);
}
int32_t Start(const SCRIPT_VALUE* object, SCRIPT_VALUE* result, int32_t word) {
  const void* subject = object ? Script_GetValueObject(object) : nullptr;
  if (!result || !subject) return 0;
  *result = SCRIPT_VALUE{};
  Script_PutValueObject(result, word, subject);
  return 1;
}

template <int32_t WORD, uint32_t VALUE>
int32_t SetWord(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  if (!Copy(object, result)) return 0;
  Script_PutValueWord(result, WORD, VALUE);
  return 1;
}
template <uint32_t VALUE>
int32_t SetExtra(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  if (!Copy(object, result)) return 0;
  result->extra = VALUE;
  return 1;
}
// Word 0 = the game object of a presentation subject.
template <int32_t SUBJECT>
int32_t SetSubject(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  if (!Copy(object, result)) return 0;
  const auto resolve = Script_GetSubjectServices().Overlay_GetSubjectObject;
  Script_PutValueObject(result, 0, resolve ? resolve(SUBJECT) : nullptr);
  return 1;
}

// Scope stat K (the leader category; 40 the presentation's current stat):
// a whole number, none where it is 0.
template <int32_t K>
int32_t ScopeStat(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  if (!object || !result) return 0;
  int32_t category = K;
  if (K == SCRIPT_SCOPE_STAT_ROWS - 1) {
    category = S().Overlay_GetCurrentStatId ? S().Overlay_GetCurrentStatId() : 0;
    if (category == 0) return 0;
  }
  const StatQuery query = {static_cast<const TEAMDATA*>(Script_GetValueObject(object, 0)),
                           static_cast<const PLAYERDATA*>(Script_GetValueObject(object, 1)),
                           static_cast<int32_t>(Script_GetValueWord(object, 2)), category,
                           static_cast<int32_t>(object->extra)};
  if (!Copy(object, result)) return 0;
  Script_PutValueWord(result, 3, static_cast<uint32_t>(category));
  const int32_t value = Stats_EvaluateStatQuery(&query);
  return value != 0 ? Script_SetIntValue(result, value, 0) : 0;
}

template <int32_t K>
int32_t PlayerWindowStat(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  if (!object || !result) return 0;
  const auto* player = static_cast<const PLAYERDATA*>(Script_GetValueObject(object, 0));
  return Script_SetFloatValue(result, 0,
                              Stats_GetPlayerWindowStat(player, K, static_cast<int32_t>(Script_GetValueWord(object, 2))));
}
template <int32_t K>
int32_t TeamWindowStat(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  if (!object || !result) return 0;
  const auto* team = static_cast<const TEAMDATA*>(Script_GetValueObject(object, 1));
  return Script_SetFloatValue(result, 0,
                              Stats_GetTeamWindowStat(team, K, static_cast<int32_t>(Script_GetValueWord(object, 2))));
}
template <int32_t K>
int32_t EventStat(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  if (!object || !result) return 0;
  const auto* player = static_cast<const PLAYERDATA*>(Script_GetValueObject(object, 0));
  const auto* team = static_cast<const TEAMDATA*>(Script_GetValueObject(object, 1));
  const float value = Stats_GetTeamWindowStatSinceEvent(player, team, K, static_cast<int32_t>(Script_GetValueWord(object, 3)),
                                                        static_cast<int32_t>(object->extra));
  return Script_SetFloatValue(result, 0, value);
}

template <int32_t K>
int32_t CommentaryFlag(const SCRIPT_VALUE*, SCRIPT_VALUE* result) {
  return Script_SetBoolValue(result, Audio_IsFunnelSubjectSeen(K), 0);
}
template <int32_t K>
int32_t OverlayFlag(const SCRIPT_VALUE*, SCRIPT_VALUE* result) {
  return Script_SetBoolValue(result, S().Overlay_GetOverlayFlag ? S().Overlay_GetOverlayFlag(K) : 0, 0);
}
// The clip index is a number, taken toward zero.
template <int32_t K>
int32_t ClipMarker(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  if (!object) return 0;
  const float number = Script_GetValueNumber(object);
  const double index = number == number ? std::trunc(static_cast<double>(number)) : 0.0;
  const SCRIPT_HIGHLIGHT_SERVICES& h = ScriptBind_GetHighlightServices();
  const void* clip = h.Replay_GetReelClip && index >= -2147483648.0 && index <= 2147483647.0
                         ? h.Replay_GetReelClip(static_cast<int32_t>(index))
                         : nullptr;
  const int32_t marked = clip && h.Replay_ClipHasMarker ? h.Replay_ClipHasMarker(clip, K) : 0;
  return Script_SetBoolValue(result, marked, 0);
}

// ------------------------------------------------------------------ tables

template <size_t... K>
constexpr std::array<SCRIPT_FIELD_ROW, sizeof...(K) + 1> ScopeStatRows(std::index_sequence<K...>) {
  return {Script_ObjectRow(1, &ScopeStat<static_cast<int32_t>(K)>)..., SCRIPT_FIELD_ROW{}};
}
template <size_t... K>
constexpr std::array<SCRIPT_FIELD_ROW, sizeof...(K) + 1> PlayerWindowRows(std::index_sequence<K...>) {
  return {Script_ObjectRow(0, &PlayerWindowStat<static_cast<int32_t>(K)>)..., SCRIPT_FIELD_ROW{}};
}
template <size_t... K>
constexpr std::array<SCRIPT_FIELD_ROW, sizeof...(K) + 1> TeamWindowRows(std::index_sequence<K...>) {
  return {Script_ObjectRow(0, &TeamWindowStat<static_cast<int32_t>(K)>)..., SCRIPT_FIELD_ROW{}};
}
template <size_t... K>
constexpr std::array<SCRIPT_FIELD_ROW, sizeof...(K) + 1> EventRows(std::index_sequence<K...>) {
  return {Script_ObjectRow(0, &EventStat<static_cast<int32_t>(K)>)..., SCRIPT_FIELD_ROW{}};
}
template <size_t... K>
constexpr std::array<SCRIPT_FIELD_ROW, sizeof...(K) + 1> CommentaryRows(std::index_sequence<K...>) {
  return {Script_ObjectRow(1, &CommentaryFlag<static_cast<int32_t>(K)>)..., SCRIPT_FIELD_ROW{}};
}
template <size_t... K>
constexpr std::array<SCRIPT_FIELD_ROW, sizeof...(K) + 1> OverlayRows(std::index_sequence<K...>) {
  return {Script_ObjectRow(1, &OverlayFlag<static_cast<int32_t>(K)>)..., SCRIPT_FIELD_ROW{}};
}
template <size_t... K>
constexpr std::array<SCRIPT_FIELD_ROW, sizeof...(K) + 1> MarkerRows(std::index_sequence<K...>) {
  return {Script_ObjectRow(1, &ClipMarker<static_cast<int32_t>(K)>)..., SCRIPT_FIELD_ROW{}};
}
// The window rows from FIRST_RESULT on: rows 4, 5, 7, 8 and 9 are the
// overlays' own (not built here).
template <size_t... R>
constexpr std::array<SCRIPT_FIELD_ROW, sizeof...(R)> WindowBuilders(uint32_t first_result, std::index_sequence<R...>) {
  constexpr auto overlays = [](size_t r) { return r == 4 || r == 5 || r == 7 || r == 8 || r == 9; };
  return {(overlays(R) ? Script_UnfilledRow()
                       : Script_ObjectRow(first_result + static_cast<uint32_t>(R),
                                          &SetWord<2, static_cast<uint32_t>(R)>))...};
}
// A kind type of the scope questions: the extras, each to its stats type.
template <uint32_t... E>
constexpr std::array<SCRIPT_FIELD_ROW, sizeof...(E) + 1> ExtraRows(uint32_t first_result) {
  uint32_t next = first_result;
  return {Script_ObjectRow(next++, &SetExtra<E>)..., SCRIPT_FIELD_ROW{}};
}
// The scope question's start type: row 0 the overlays' (not built), rows
// 1-4 the kinds.
constexpr std::array<SCRIPT_FIELD_ROW, 6> KindRows(uint32_t first_kind_type) {
  return {Script_UnfilledRow(),
          Script_ObjectRow(first_kind_type + 1, &SetWord<2, 1>),
          Script_ObjectRow(first_kind_type + 2, &SetWord<2, 2>),
          Script_ObjectRow(first_kind_type + 3, &SetWord<2, 3>),
          Script_ObjectRow(first_kind_type + 4, &SetWord<2, 4>),
          SCRIPT_FIELD_ROW{}};
}

struct SCOPE_FAMILY {
  std::array<SCRIPT_FIELD_ROW, 6> start;
  std::array<SCRIPT_FIELD_ROW, 2> kind0;
  std::array<SCRIPT_FIELD_ROW, 10> kind1;
  std::array<SCRIPT_FIELD_ROW, 8> kind2, kind3, kind4;
};
// STATS the first stats type; the five kind types follow the 31 stats types.
constexpr SCOPE_FAMILY ScopeFamily(uint32_t stats) {
  return {KindRows(stats + 31),
          ExtraRows<0>(stats),
          ExtraRows<0, 1, 2, 4, 5, 6, 7, 8, 9>(stats + 1),
          ExtraRows<1, 2, 3, 4, 5, 6, 7>(stats + 10),
          ExtraRows<1, 2, 3, 4, 5, 6, 7>(stats + 17),
          ExtraRows<1, 2, 3, 4, 5, 6, 7>(stats + 24)};
}

const auto kScopeStats = ScopeStatRows(std::make_index_sequence<SCRIPT_SCOPE_STAT_ROWS>());
const auto kPlayerWindow = PlayerWindowRows(std::make_index_sequence<SCRIPT_WINDOW_STAT_ROWS>());
const auto kTeamWindow = TeamWindowRows(std::make_index_sequence<SCRIPT_WINDOW_STAT_ROWS>());
const auto kEventStats = EventRows(std::make_index_sequence<SCRIPT_WINDOW_STAT_ROWS>());
const auto kCommentary = CommentaryRows(std::make_index_sequence<79>());
const auto kOverlay = OverlayRows(std::make_index_sequence<26>());
const auto kMarkers = MarkerRows(std::make_index_sequence<28>());
const SCOPE_FAMILY kPlayerScope = ScopeFamily(SCRIPT_TYPE_PLAYER_SCOPE_STATS);
const SCOPE_FAMILY kTeamScope = ScopeFamily(SCRIPT_TYPE_TEAM_SCOPE_STATS);
const std::array<SCRIPT_FIELD_ROW, SCRIPT_WINDOW_KINDS + 1> kPlayerWindowQuery = [] {
  std::array<SCRIPT_FIELD_ROW, SCRIPT_WINDOW_KINDS + 1> rows = {};
  const auto built = WindowBuilders(SCRIPT_TYPE_PLAYER_WINDOW_STATS, std::make_index_sequence<SCRIPT_WINDOW_KINDS>());
  for (size_t r = 0; r < built.size(); ++r) rows[r] = built[r];
  return rows;
}();
const std::array<SCRIPT_FIELD_ROW, SCRIPT_WINDOW_KINDS + 3> kTeamWindowQuery = [] {
  std::array<SCRIPT_FIELD_ROW, SCRIPT_WINDOW_KINDS + 3> rows = {};
  rows[0] = Script_ObjectRow(SCRIPT_TYPE_EVENT_KINDS, &SetWord<3, 0>);
  rows[1] = Script_ObjectRow(SCRIPT_TYPE_EVENT_KINDS, &SetWord<3, 1>);
  const auto built = WindowBuilders(SCRIPT_TYPE_TEAM_WINDOW_STATS, std::make_index_sequence<SCRIPT_WINDOW_KINDS>());
  for (size_t r = 0; r < built.size(); ++r) rows[2 + r] = built[r];
  return rows;
}();
const std::array<SCRIPT_FIELD_ROW, 5> kEventKinds = {
    Script_ObjectRow(SCRIPT_TYPE_EVENT_SUBJECTS, &SetExtra<0>), Script_ObjectRow(SCRIPT_TYPE_EVENT_SUBJECTS, &SetExtra<1>),
    Script_ObjectRow(SCRIPT_TYPE_EVENT_SUBJECTS, &SetExtra<2>), Script_ObjectRow(SCRIPT_TYPE_EVENT_SUBJECTS, &SetExtra<3>),
    SCRIPT_FIELD_ROW{}};
const std::array<SCRIPT_FIELD_ROW, 13> kEventSubjects = {
    Script_ObjectRow(3, &SetSubject<95>),  Script_ObjectRow(3, &SetSubject<96>),  Script_ObjectRow(3, &SetSubject<97>),
    Script_ObjectRow(3, &SetSubject<98>),  Script_ObjectRow(3, &SetSubject<101>), Script_ObjectRow(3, &SetSubject<102>),
    Script_ObjectRow(3, &SetSubject<103>), Script_ObjectRow(3, &SetSubject<104>), Script_ObjectRow(3, &SetSubject<115>),
    Script_ObjectRow(3, &SetSubject<116>), Script_ObjectRow(3, &SetSubject<117>), Script_ObjectRow(3, &SetSubject<118>),
    SCRIPT_FIELD_ROW{}};

// A scope family's builder type (stats + 31 .. stats + 36); null otherwise.
const SCRIPT_FIELD_ROW* ScopeBuilder(const SCOPE_FAMILY& f, uint32_t stats, uint32_t type, int32_t* count) {
  switch (type - stats) {
    case 31: return Script_TableRows(f.kind0, count);
    case 32: return Script_TableRows(f.kind1, count);
    case 33: return Script_TableRows(f.kind2, count);
    case 34: return Script_TableRows(f.kind3, count);
    case 35: return Script_TableRows(f.kind4, count);
    case 36: return Script_TableRows(f.start, count);
    default: return nullptr;
  }
}

}  // namespace stat_query_builders_local
namespace SQB = stat_query_builders_local;

int32_t ScriptBind_StartPlayerScopeQuery(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  return SQB::Start(object, result, 1);
}
int32_t ScriptBind_StartPlayerWindowQuery(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  return SQB::Start(object, result, 0);
}
int32_t ScriptBind_StartTeamScopeQuery(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  return SQB::Start(object, result, 0);
}
int32_t ScriptBind_StartTeamWindowQuery(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  return SQB::Start(object, result, 1);
}

const SCRIPT_FIELD_ROW* ScriptBind_FindStatQuestionTypeRows(uint32_t t, int32_t* count) {
  if ((t >= SCRIPT_TYPE_PLAYER_SCOPE_STATS && t < SCRIPT_TYPE_PLAYER_SCOPE_STATS + 31) ||
      (t >= SCRIPT_TYPE_TEAM_SCOPE_STATS && t < SCRIPT_TYPE_TEAM_SCOPE_STATS + 31))
    return Script_TableRows(SQB::kScopeStats, count);
  if (t >= SCRIPT_TYPE_PLAYER_WINDOW_STATS && t < SCRIPT_TYPE_PLAYER_WINDOW_QUERY)
    return Script_TableRows(SQB::kPlayerWindow, count);
  if (t >= SCRIPT_TYPE_TEAM_WINDOW_STATS && t < SCRIPT_TYPE_TEAM_WINDOW_STATS + SCRIPT_WINDOW_KINDS)
    return Script_TableRows(SQB::kTeamWindow, count);
  if (t > SCRIPT_TYPE_PLAYER_SCOPE_STATS + 30 && t <= SCRIPT_TYPE_PLAYER_SCOPE_QUERY)
    return SQB::ScopeBuilder(SQB::kPlayerScope, SCRIPT_TYPE_PLAYER_SCOPE_STATS, t, count);
  if (t > SCRIPT_TYPE_TEAM_SCOPE_STATS + 30 && t <= SCRIPT_TYPE_TEAM_SCOPE_QUERY)
    return SQB::ScopeBuilder(SQB::kTeamScope, SCRIPT_TYPE_TEAM_SCOPE_STATS, t, count);
  switch (t) {
    case SCRIPT_TYPE_EVENT_STATS: return Script_TableRows(SQB::kEventStats, count);
    case SCRIPT_TYPE_EVENT_SUBJECTS: return Script_TableRows(SQB::kEventSubjects, count);
    case SCRIPT_TYPE_EVENT_KINDS: return Script_TableRows(SQB::kEventKinds, count);
    case SCRIPT_TYPE_TEAM_WINDOW_QUERY: return Script_TableRows(SQB::kTeamWindowQuery, count);
    case SCRIPT_TYPE_PLAYER_WINDOW_QUERY: return Script_TableRows(SQB::kPlayerWindowQuery, count);
    case SCRIPT_REEL_CLIP_FLAGS: return Script_TableRows(SQB::kMarkers, count);
    case SCRIPT_TYPE_COMMENTARY_FLAGS: return Script_TableRows(SQB::kCommentary, count);
    case SCRIPT_TYPE_OVERLAY_FLAGS: return Script_TableRows(SQB::kOverlay, count);
    default: return nullptr;
  }
}
