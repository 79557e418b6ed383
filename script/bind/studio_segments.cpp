/*
 * Serves the field rows of one script type and two natives by forwarding to entries of the game
 * services table. A field read turns the script value's number into a segment index, asks the
 * matching service and stores the answer as an integer. An invalid segment or an unset service
 * entry makes a getter store 0, and an unset entry makes a native do nothing. The natives become
 * reachable once the installer has written their registry rows, while the field rows are handed
 * out on request.
 */
#include "script/bind/studio_segments.h"

#include <array>
#include <cmath>

#include "script/natives/native_call.h"

namespace studio_segments_local {

const SCRIPT_GAME_SERVICES& S() { return Script_GetGameServices(); }

// The segment number of the value, -1 unless it is 1 or 2 (then the
// segment index is one less).
int32_t SegmentIndex(const SCRIPT_VALUE* object) {
  // The fraction is dropped toward zero before the test: 1.9 gives index 0 and 2.5 gives index 1,
  // while 0.9 and 3.0 give -1.
  const float v = std::trunc(Script_GetValueNumber(object));
  return v == 1.0f ? 0 : v == 2.0f ? 1 : -1;
}
int32_t ItemCount(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  if (!object) return 0;
  const int32_t s = SegmentIndex(object);
  // The index is tested first, so the service is not called with -1. A bad segment is still a
  // successful read of 0, unlike a null object, which fails.
  const int32_t n = s >= 0 && S().FrontEndPage_GetStudioItemCount ? S().FrontEndPage_GetStudioItemCount(s) : 0;
  return Script_SetIntValue(result, n, 0);
}
int32_t SegmentGame(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  if (!object) return 0;
  const int32_t s = SegmentIndex(object);
  const int32_t g = s >= 0 && S().FrontEndPage_GetStudioSegmentGame ? S().FrontEndPage_GetStudioSegmentGame(s) : 0;
  return Script_SetIntValue(result, g, 0);
}
template <int32_t K>
int32_t SegmentValue(const SCRIPT_VALUE* object, SCRIPT_VALUE* result) {
  if (!object) return 0;
  const int32_t s = SegmentIndex(object);
  const int32_t v = s >= 0 && S().FrontEndPage_GetStudioSegmentValue ? S().FrontEndPage_GetStudioSegmentValue(s, K) : 0;
  return Script_SetIntValue(result, v, 0);
}

constexpr std::array<SCRIPT_FIELD_ROW, 6> kSegment = {
    Script_ObjectRow(1, &ItemCount),        Script_ObjectRow(1, &SegmentGame),      Script_ObjectRow(1, &SegmentValue<0>),
    Script_ObjectRow(1, &SegmentValue<1>), Script_ObjectRow(1, &SegmentValue<2>), SCRIPT_FIELD_ROW{}};

// Erases the signature so that natives with different parameter lists fit the one function type of
// a registry row.
template <typename F>
SCRIPT_NATIVE_FN Native(F* f) {
  return reinterpret_cast<SCRIPT_NATIVE_FN>(f);
}

}  // namespace studio_segments_local
namespace SSL = studio_segments_local;

void ScriptBind_SetTeamStateScenario(int8_t scenario, int8_t flag) {
  if (SSL::S().Presentation_SetTeamStateScenario)
    SSL::S().Presentation_SetTeamStateScenario(static_cast<int32_t>(scenario), static_cast<int32_t>(flag));
}

void ScriptBind_PollClipboardUsers(uint8_t value) {
  if (SSL::S().Overlay_PollClipboardUsers) SSL::S().Overlay_PollClipboardUsers(static_cast<uint32_t>(value));
}

void ScriptBind_InstallStudioNatives() {
  const struct {
    uint32_t v1_row;
    SCRIPT_NATIVE_FN native;
  } rows[] = {{1845, SSL::Native(&ScriptBind_SetTeamStateScenario)}, {1487, SSL::Native(&ScriptBind_PollClipboardUsers)}};
  for (const auto& r : rows) {
    // Table 1 takes the V1 row number as it stands. Table 0 needs the number translated, and a
    // negative translation means the native gets no row there.
    Script_SetNativeRow(1, r.v1_row, r.native, nullptr);
    const int32_t v2 = Script_GetV2NativeRow(r.v1_row);
    if (v2 >= 0) Script_SetNativeRow(0, static_cast<uint32_t>(v2), r.native, nullptr);
  }
}

// For any other type the result is null and count is left untouched.
const SCRIPT_FIELD_ROW* ScriptBind_FindStudioTypeRows(uint32_t v1_type, int32_t* count) {
  return v1_type == SCRIPT_STUDIO_HIGHLIGHTS_SEGMENT ? Script_TableRows(SSL::kSegment, count) : nullptr;
}
