/*
 * Exposes the replay reel, its clips, the highlight entry list and the highlight packages to
 * scripts as tables of field rows. A getter takes the script object, which mostly carries just a
 * clip, entry or package number, asks the shared service table for the fact and writes it to the
 * result through a small typed helper. Returning 0 without writing means the value is missing,
 * which differs from writing a false or a zero. The row tables pair getters with the type they
 * yield, and a lookup by type number hands the tables out. Until services are installed, reads
 * take their fallbacks or come out missing.
 */
#include "script/bind/highlight_types.h"

#include <array>
#include <utility>

#include "script/bind/enum_constants.h"
#include "script/bind/script_globals.h"
#include "script/bind/stat_line_fields.h"
#include "script/bind/subject_lists.h"

namespace highlight_types_local {

// Starts with null entries, so getters may run before ScriptBind_SetHighlightServices; that is why
// a service is tested for null before it is called.
SCRIPT_HIGHLIGHT_SERVICES services = {};

const SCRIPT_HIGHLIGHT_SERVICES& S() { return services; }

// Calls the service, or gives `none` when its pointer is null. The type of `none` comes from the
// service's return type and is not deduced, so a plain 0 or -1 converts to whatever the service
// returns. The arguments are evaluated even when the service is absent.
template <typename F, typename... A>
auto Call(F f, decltype(f(std::declval<A>()...)) none, A... a) {
  return f ? f(a...) : none;
}

// These writers accept a null result and then return 0, the same as a missing value. The service
// has already been called by then, since its answer is an argument.
int32_t Truth(SCRIPT_VALUE* result, int32_t flag) { return result ? Script_SetBoolValue(result, flag, 0) : 0; }
int32_t Integer(SCRIPT_VALUE* result, int32_t n) { return result ? Script_SetIntValue(result, n, 0) : 0; }
int32_t Real(SCRIPT_VALUE* result, float x) { return result ? Script_SetFloatValue(result, 0, x) : 0; }
int32_t Player(SCRIPT_VALUE* result, const PLAYERDATA* p) { return result ? Script_SetObjectValue(result, p, 0) : 0; }
int32_t Team(SCRIPT_VALUE* result, const TEAMDATA* t) { return result ? Script_SetPointerValue(result, t, 0) : 0; }
// A null object reads as number 0, which is a valid clip, entry and package number, not an error.
int32_t Index(const SCRIPT_VALUE* object) { return object ? Script_GetValueInt(object) : 0; }

// The reel (432).
int32_t ReelPlaying(const SCRIPT_VALUE*, SCRIPT_VALUE* r) { return Truth(r, Call(S().Replay_IsReelPlaying, 0)); }
// Not the plain opposite of ReelPhase6: with no reel playing this is false as well, while
// ReelPhase6 passes on its service's answer without asking whether a reel plays.
int32_t ReelNotPhase6(const SCRIPT_VALUE*, SCRIPT_VALUE* r) {
  return Truth(r, Call(S().Replay_IsReelPlaying, 0) && !Call(S().Replay_IsReelInPhase6, 0));
}
int32_t ReelPhase6(const SCRIPT_VALUE*, SCRIPT_VALUE* r) { return Truth(r, Call(S().Replay_IsReelInPhase6, 0)); }
int32_t ReelCanContinue(const SCRIPT_VALUE*, SCRIPT_VALUE* r) { return Truth(r, Call(S().Replay_CanReelContinue, 0)); }
int32_t ReelClipCount(const SCRIPT_VALUE*, SCRIPT_VALUE* r) { return Integer(r, Call(S().Replay_GetReelClipCount, 0)); }
int32_t ReelFinished(const SCRIPT_VALUE*, SCRIPT_VALUE* r) { return Truth(r, Call(S().Replay_IsReelFinished, 0)); }
int32_t MatchUpdating(const SCRIPT_VALUE*, SCRIPT_VALUE* r) { return Truth(r, Call(S().Main_IsMatchUpdating, 0)); }
// Without the service this still writes a value, -1. From a cursor at -1, CursorPrevious is
// missing, and CursorNext gives 0 if a reel with at least one clip is playing.
int32_t CurrentClip(const SCRIPT_VALUE*, SCRIPT_VALUE* r) { return Integer(r, Call(S().Replay_GetCurrentClipIndex, -1)); }

// The clip cursors (431, and 427 bounded by the same reel).
int32_t CursorSelf(const SCRIPT_VALUE* object, SCRIPT_VALUE* r) {
  // Turns a cursor into the clip or entry of the same number. The number is not range checked
  // here; for clips, Clip does that on each later read.
  if (!Call(S().Replay_IsReelPlaying, 0)) return 0;
  return Integer(r, Index(object));
}
int32_t CursorFirst(const SCRIPT_VALUE*, SCRIPT_VALUE* r) {
  // Depends on the clip count alone, not on the reel playing as the other cursor steps do.
  if (Call(S().Replay_GetReelClipCount, 0) <= 0) return 0;
  return Integer(r, 0);
}
int32_t CursorPrevious(const SCRIPT_VALUE* object, SCRIPT_VALUE* r) {
  const int32_t i = Index(object);
  // The first position has no predecessor, so 0 and negative numbers are missing rather than
  // wrapping to the last clip.
  if (!Call(S().Replay_IsReelPlaying, 0) || i <= 0) return 0;
  return Integer(r, i - 1);
}
int32_t CursorNext(const SCRIPT_VALUE* object, SCRIPT_VALUE* r) {
  const int32_t i = Index(object);
  // The test for the largest integer must stand before `i + 1`, which would overflow. With 5
  // clips, 3 steps to 4, and 4 is missing because 4 + 1 reaches the count.
  if (!Call(S().Replay_IsReelPlaying, 0) || i == 0x7fffffff || i + 1 >= Call(S().Replay_GetReelClipCount, 0)) return 0;
  return Integer(r, i + 1);
}
// 0 the clip's length, 1 and 2 its start, 3 the playback time, 4 the speed.
template <int32_t K>
int32_t Timing(const SCRIPT_VALUE*, SCRIPT_VALUE* r) {
  float start = 0, end = 0, time = 0, speed = 0;
  // Fills all four numbers in one call; a null service or a 0 return makes the row missing instead
  // of reading 0.0. The object is ignored, so the cursor's position has no effect on the timing.
  if (!S().reel_timing || !S().reel_timing(&start, &end, &time, &speed)) return 0;
  // With start 2.0 and end 5.5, K = 0 gives 3.5 and K = 1 gives 2.0.
  return Real(r, K == 0 ? end - start : K <= 2 ? start : K == 3 ? time : speed);
}

// A clip of the reel (430).
const void* Clip(const SCRIPT_VALUE* object) {
  const int32_t i = Index(object);
  // Replay_GetReelClip is reached only with a number from 0 to count - 1. Without the count
  // service the count is 0, so no number passes.
  if (i < 0 || i >= Call(S().Replay_GetReelClipCount, 0)) return nullptr;
  return Call(S().Replay_GetReelClip, static_cast<const void*>(nullptr), i);
}
// Accepts the null that Clip returns for a number out of range, so callers can pass Clip's answer
// straight in.
bool Valid(const void* clip) { return clip && Call(S().Replay_IsClipValid, 0, clip); }
// Echoes the number without checking that such a clip exists; the entry table uses it for its own
// number too.
int32_t ClipIndex(const SCRIPT_VALUE* object, SCRIPT_VALUE* r) { return Integer(r, Index(object)); }
int32_t ClipKind(const SCRIPT_VALUE* object, SCRIPT_VALUE* r) {
  const void* clip = Clip(object);
  if (!Valid(clip)) return 0;
  return Integer(r, Call(S().Replay_GetClipKind, 0, clip));
}
template <int32_t SLOT>
int32_t ClipParticipant(const SCRIPT_VALUE* object, SCRIPT_VALUE* r) {
  const void* clip = Clip(object);
  if (!Valid(clip)) return 0;
  return Integer(r, Call(S().Replay_GetClipParticipant, 0, clip, SLOT));
}

// The entry list (428) and its entries (426).
int32_t ListPackage(const SCRIPT_VALUE*, SCRIPT_VALUE* r) { return Integer(r, Call(S().Replay_GetEntryListPackage, 0)); }
// A null team is still handed to the setter; unlike a package number out of range, it is not
// turned into a missing value here.
int32_t ListTeam(const SCRIPT_VALUE*, SCRIPT_VALUE* r) {
  return Team(r, Call(S().Replay_GetEntryListTeam, static_cast<const TEAMDATA*>(nullptr)));
}
int32_t ListPlayer(const SCRIPT_VALUE*, SCRIPT_VALUE* r) {
  return Player(r, Call(S().Replay_GetEntryListPlayer, static_cast<const PLAYERDATA*>(nullptr)));
}
int32_t ListSecondPlayer(const SCRIPT_VALUE*, SCRIPT_VALUE* r) {
  return Player(r, Call(S().Replay_GetEntryListSecondPlayer, static_cast<const PLAYERDATA*>(nullptr)));
}
int32_t ListCount(const SCRIPT_VALUE*, SCRIPT_VALUE* r) { return Integer(r, Call(S().Replay_GetEntryCount, 0)); }
template <int32_t W>
int32_t EntryWord(const SCRIPT_VALUE* object, SCRIPT_VALUE* r) {
  // The entry number goes to the service as it is, with no check against the entry count; the same
  // holds for the other entry getters.
  return Integer(r, Call(S().Replay_GetEntryWord, 0, Index(object), W));
}
// The descriptor fields' readings outside the list: 0 for 0, 1 and 4, -1 else.
template <int32_t F>
int32_t EntryField(const SCRIPT_VALUE* object, SCRIPT_VALUE* r) {
  // The `||` chain binds tighter than `?:`, so field 4 falls back to 0 and field 3 to -1. This
  // fallback is used only when the service is absent; otherwise its own answer stands.
  return Integer(r, Call(S().Replay_GetEntryField, F == 0 || F == 1 || F == 4 ? 0 : -1, Index(object), F));
}
int32_t EntryPlayer(const SCRIPT_VALUE* object, SCRIPT_VALUE* r) {
  return Player(r, Call(S().Replay_GetEntryPlayer, static_cast<const PLAYERDATA*>(nullptr), Index(object)));
}
int32_t EntrySecondPlayer(const SCRIPT_VALUE* object, SCRIPT_VALUE* r) {
  return Player(r, Call(S().Replay_GetEntrySecondPlayer, static_cast<const PLAYERDATA*>(nullptr), Index(object)));
}
int32_t EntryTeam(const SCRIPT_VALUE* object, SCRIPT_VALUE* r) {
  return Team(r, Call(S().Replay_GetEntryTeam, static_cast<const TEAMDATA*>(nullptr), Index(object)));
}

// Packages (424, 422, 423). A number outside the table's 86 records is no
// package: its tests are false and its reads missing.
bool InTable(int32_t package) { return package >= 0 && package < SCRIPT_HIGHLIGHT_PACKAGES; }
int32_t PackagePlayer(const SCRIPT_VALUE* object, SCRIPT_VALUE* r) {
  const int32_t p = Index(object);
  if (!InTable(p)) return 0;
  return Player(r, Call(S().Replay_GetHighlightPackagePlayer, static_cast<const PLAYERDATA*>(nullptr), p));
}
int32_t PackageSecondPlayer(const SCRIPT_VALUE* object, SCRIPT_VALUE* r) {
  const int32_t p = Index(object);
  if (!InTable(p)) return 0;
  return Player(r, Call(S().Replay_GetHighlightPackageSecondPlayer, static_cast<const PLAYERDATA*>(nullptr), p));
}
int32_t PackageTeam(const SCRIPT_VALUE* object, SCRIPT_VALUE* r) {
  const int32_t p = Index(object);
  if (!InTable(p)) return 0;
  return Team(r, Call(S().Replay_GetHighlightPackageTeam, static_cast<const TEAMDATA*>(nullptr), p));
}
int32_t PackageAvailable(const SCRIPT_VALUE* object, SCRIPT_VALUE* r) {
  const int32_t p = Index(object);
  // The range test comes first and short-circuits, so an unknown package writes false, where the
  // player, team and rating reads are missing.
  return Truth(r, InTable(p) && Call(S().Replay_IsHighlightPackageAvailable, 0, p));
}
template <int32_t K>
int32_t PackageRating(const SCRIPT_VALUE* object, SCRIPT_VALUE* r) {
  const int32_t p = Index(object);
  if (!InTable(p)) return 0;
  // The service counts ratings from 1 and the rows from 0, so row 0 asks for rating 1.
  const float rating = Call(S().Replay_GetHighlightPackageRating, -1.0f, p, K + 1);
  // Written as a negated `>=` so that a NaN is missing too, along with negative ratings and the -1
  // fallback. A rating of exactly 0 is a real value.
  if (!(rating >= 0.0f)) return 0;
  return Real(r, rating);
}

// Shared by the player and team tests, each of which passes null for the other subject; the second
// player is null in both cases. An unknown package gives 0, which the callers write as false.
int32_t Test(const TEAMDATA* team, const PLAYERDATA* player, int32_t package) {
  if (!InTable(package)) return 0;
  return Call(S().Replay_TestHighlightPackage, 0, team, player, static_cast<const PLAYERDATA*>(nullptr), package);
}

// In these tables type 1 goes with whole-number and true/false getters and 0 with float getters;
// other types name the namespace the value leads into.
constexpr SCRIPT_FIELD_ROW Row(uint32_t type, SCRIPT_ACCESSOR f) { return Script_ObjectRow(type, f); }

// The empty row closes the table and must stay last. Adding a row means raising the array size as
// well: too small a size does not compile, and too large a one leaves extra empty rows at the end.
const std::array<SCRIPT_FIELD_ROW, 10> kReel = {
    Row(1, &ReelPlaying),   Row(1, &ReelNotPhase6),  Row(1, &ReelPhase6),
    Row(1, &ReelCanContinue), Row(1, &ReelClipCount), Row(1, &ReelFinished),
    Row(1, &MatchUpdating), Row(SCRIPT_HIGHLIGHT_ENTRY_LIST, &ScriptBind_ConstantGetter<0>),
    Row(SCRIPT_REEL_CLIP_CURSOR, &CurrentClip), SCRIPT_FIELD_ROW{}};
const std::array<SCRIPT_FIELD_ROW, 10> kClipCursor = {
    Row(SCRIPT_REEL_CLIP, &CursorSelf),       Row(SCRIPT_REEL_CLIP_CURSOR, &CursorFirst),
    Row(SCRIPT_REEL_CLIP_CURSOR, &CursorPrevious), Row(SCRIPT_REEL_CLIP_CURSOR, &CursorNext),
    Row(0, &Timing<0>), Row(0, &Timing<1>), Row(0, &Timing<2>), Row(0, &Timing<3>), Row(0, &Timing<4>),
    SCRIPT_FIELD_ROW{}};
const std::array<SCRIPT_FIELD_ROW, 6> kClip = {Row(1, &ClipIndex), Row(1, &ClipKind),
                                               Row(SCRIPT_REEL_CLIP_FLAGS, &ScriptBind_ViewAs),
                                               Row(1, &ClipParticipant<0>), Row(1, &ClipParticipant<1>),
                                               SCRIPT_FIELD_ROW{}};
// The entry cursor starts at the reel's current clip index, so entries and clips are walked by the
// same numbers.
const std::array<SCRIPT_FIELD_ROW, 8> kEntryList = {
    Row(1, &ListPackage), Row(SCRIPT_TYPE_TEAM, &ListTeam), Row(SCRIPT_TYPE_PLAYER, &ListPlayer),
    Row(SCRIPT_TYPE_PLAYER, &ListSecondPlayer), Row(1, &ListCount), Row(SCRIPT_HIGHLIGHT_ENTRY_CURSOR, &CurrentClip),
    Row(SCRIPT_HIGHLIGHT_PACKAGE_ENUM, &ScriptBind_ViewAs), SCRIPT_FIELD_ROW{}};
// Reuses the clip cursor's steps, so the walk is bounded by the reel's clip count and not by
// ListCount. With 4 clips and 6 entries, stepping on from 3 is missing.
const std::array<SCRIPT_FIELD_ROW, 5> kEntryCursor = {
    Row(SCRIPT_HIGHLIGHT_ENTRY, &CursorSelf), Row(SCRIPT_HIGHLIGHT_ENTRY_CURSOR, &CursorFirst),
    Row(SCRIPT_HIGHLIGHT_ENTRY_CURSOR, &CursorPrevious), Row(SCRIPT_HIGHLIGHT_ENTRY_CURSOR, &CursorNext),
    SCRIPT_FIELD_ROW{}};
const std::array<SCRIPT_FIELD_ROW, 15> kEntry = {
    Row(1, &ClipIndex),      Row(1, &EntryWord<0>),  Row(1, &EntryWord<1>),  Row(1, &EntryWord<2>),
    Row(1, &EntryField<0>),  Row(1, &EntryField<1>), Row(1, &EntryField<2>), Row(1, &EntryField<3>),
    Row(1, &EntryField<4>),  Row(1, &EntryField<5>), Row(1, &EntryField<6>), Row(SCRIPT_TYPE_PLAYER, &EntryPlayer),
    Row(SCRIPT_TYPE_PLAYER, &EntrySecondPlayer), Row(SCRIPT_TYPE_TEAM, &EntryTeam), SCRIPT_FIELD_ROW{}};
const std::array<SCRIPT_FIELD_ROW, 6> kPackageId = {
    Row(SCRIPT_HIGHLIGHT_PACKAGE_TESTS, &ScriptBind_ViewAs), Row(SCRIPT_TYPE_PLAYER, &PackagePlayer),
    Row(SCRIPT_TYPE_PLAYER, &PackageSecondPlayer), Row(SCRIPT_TYPE_TEAM, &PackageTeam),
    Script_CastRow(SCRIPT_HIGHLIGHT_PACKAGE_RATINGS), SCRIPT_FIELD_ROW{}};
const std::array<SCRIPT_FIELD_ROW, 4> kTests = {Row(1, &PackageAvailable),
                                                Row(SCRIPT_HIGHLIGHT_PACKAGE_TEAM_TEST, &ScriptBind_ViewAs),
                                                Row(SCRIPT_HIGHLIGHT_PACKAGE_PLAYER_TEST, &ScriptBind_ViewAs),
                                                SCRIPT_FIELD_ROW{}};
// Builds one row per rating field and then the end row, hence the + 1. Three fields would give
// PackageRating<0>, <1> and <2>, asking the service for ratings 1, 2 and 3.
template <size_t... K>
constexpr std::array<SCRIPT_FIELD_ROW, sizeof...(K) + 1> RatingRows(std::index_sequence<K...>) {
  return {Row(0, &PackageRating<static_cast<int32_t>(K)>)..., SCRIPT_FIELD_ROW{}};
}
constexpr auto kRatings = RatingRows(std::make_index_sequence<SCRIPT_HIGHLIGHT_RATING_FIELDS>());

}  // namespace highlight_types_local
namespace HTL = highlight_types_local;

// Each read tests the package anew for the player the subject names now.
template <int32_t ID>
struct ScriptBind_HighlightPlayerTest {
  // The subject is fixed by ID at compile time, while the object carries the package number. If
  // the subject service is absent the player is null, and the package is still tested with neither
  // team nor player.
  static int32_t Read(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
    const SCRIPT_SUBJECT_SERVICES& s = Script_GetSubjectServices();
    const auto* player = static_cast<const PLAYERDATA*>(s.Overlay_GetSubjectObject ? s.Overlay_GetSubjectObject(ID)
                                                                                    : nullptr);
    return HTL::Truth(result, HTL::Test(nullptr, player, HTL::Index(object)));
  }
};
// The team counterpart, which finds its subject through Overlay_GetSubjectValue instead of
// Overlay_GetSubjectObject.
template <int32_t ID>
struct ScriptBind_HighlightTeamTest {
  static int32_t Read(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
    const SCRIPT_SUBJECT_SERVICES& s = Script_GetSubjectServices();
    const auto* team = static_cast<const TEAMDATA*>(s.Overlay_GetSubjectValue ? s.Overlay_GetSubjectValue(ID)
                                                                               : nullptr);
    return HTL::Truth(result, HTL::Test(team, nullptr, HTL::Index(object)));
  }
};

namespace highlight_types_local {
// The row builder's array is copied into one that is a row longer; value initialisation leaves the
// last row empty as the end row. It is evaluated at compile time, so a builder returning too many
// rows would fail to compile.
constexpr auto kPlayerTests = [] {
  const auto rows = ScriptBind_ObjectSubjectRows<ScriptBind_HighlightPlayerTest, 0, OBJECT_SUBJECT_COUNT_V1>(1);
  std::array<SCRIPT_FIELD_ROW, OBJECT_SUBJECT_COUNT_V1 + 1> table{};
  for (size_t i = 0; i < rows.size(); ++i) table[i] = rows[i];
  return table;
}();
// Starts at the subject number where kPlayerTests stops and covers only those that V2 adds, so the
// two tables do not overlap. No end row is appended here.
constexpr auto kPlayerTestsV2 =
    ScriptBind_ObjectSubjectRows<ScriptBind_HighlightPlayerTest, OBJECT_SUBJECT_COUNT_V1,
                                 OBJECT_SUBJECT_COUNT_V2 - OBJECT_SUBJECT_COUNT_V1>(1);
constexpr auto kTeamTests = [] {
  const auto rows = ScriptBind_TeamSubjectRows<ScriptBind_HighlightTeamTest>(1);
  std::array<SCRIPT_FIELD_ROW, TEAM_SUBJECT_COUNT + 1> table{};
  for (size_t i = 0; i < rows.size(); ++i) table[i] = rows[i];
  return table;
}();
}  // namespace highlight_types_local

// Lists the added rows by hand, so a change in the difference between the two subject counts must
// be carried into this list and its size of 8. ScriptBind_FindHighlightTypeRows does not hand
// these rows out.
const SCRIPT_FIELD_ROW ScriptBind_HighlightPlayerTestRowsV2[8] = {
    HTL::kPlayerTestsV2[0], HTL::kPlayerTestsV2[1], HTL::kPlayerTestsV2[2], HTL::kPlayerTestsV2[3],
    HTL::kPlayerTestsV2[4], HTL::kPlayerTestsV2[5], HTL::kPlayerTestsV2[6], HTL::kPlayerTestsV2[7]};

// Copies the table, so the caller's struct need not outlive the call, but later changes to it are
// not seen. Passing null clears the services and brings the fallbacks back.
void ScriptBind_SetHighlightServices(const SCRIPT_HIGHLIGHT_SERVICES* services) {
  HTL::services = services ? *services : SCRIPT_HIGHLIGHT_SERVICES{};
}
// Refers to the live table, so a reference kept by a caller shows the services of the latest set
// call.
const SCRIPT_HIGHLIGHT_SERVICES& ScriptBind_GetHighlightServices() { return HTL::services; }

// Null means the type has no table here, and `count` is then left untouched, so test the pointer
// before using it. Some types that rows above lead into, such as SCRIPT_REEL_CLIP_FLAGS, have no
// case in this switch.
const SCRIPT_FIELD_ROW* ScriptBind_FindHighlightTypeRows(uint32_t v1_type, int32_t* count) {
  switch (v1_type) {
    case SCRIPT_HIGHLIGHT_PACKAGE_TEAM_TEST: return Script_TableRows(HTL::kTeamTests, count);
    case SCRIPT_HIGHLIGHT_PACKAGE_PLAYER_TEST: return Script_TableRows(HTL::kPlayerTests, count);
    case SCRIPT_HIGHLIGHT_PACKAGE_TESTS: return Script_TableRows(HTL::kTests, count);
    case SCRIPT_HIGHLIGHT_PACKAGE_RATINGS: return Script_TableRows(HTL::kRatings, count);
    case SCRIPT_HIGHLIGHT_PACKAGE_ID: return Script_TableRows(HTL::kPackageId, count);
    case SCRIPT_HIGHLIGHT_ENTRY: return Script_TableRows(HTL::kEntry, count);
    case SCRIPT_HIGHLIGHT_ENTRY_CURSOR: return Script_TableRows(HTL::kEntryCursor, count);
    case SCRIPT_HIGHLIGHT_ENTRY_LIST: return Script_TableRows(HTL::kEntryList, count);
    case SCRIPT_REEL_CLIP: return Script_TableRows(HTL::kClip, count);
    case SCRIPT_REEL_CLIP_CURSOR: return Script_TableRows(HTL::kClipCursor, count);
    case SCRIPT_HIGHLIGHT_REEL: return Script_TableRows(HTL::kReel, count);
    default: return nullptr;
  }
}
