/*
 * Checks a loaded pass table block, converts its list pointers in place and turns the lists into
 * per-kind rows of records with derived release data. Bind runs the check and the pointer
 * conversion, and Unbind reverses the conversion. MultiAnim_SetPassTable then names the current
 * table, and MultiAnim_SetUpPassLists reads it, resolves the records and links the static
 * candidates. The table must be bound before that set-up, because the lists are followed through
 * converted pointers. The current table and the four row arrays are shared by the whole module,
 * and the rows point into the block instead of copying records.
 */
#include "gameplay/multianim/passes/pass_table.h"

#include <algorithm>

#include "engine/resource/resource_lookup.h"
#include "engine/resource/resource_registry.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/multianim/passes/hand_off_events.h"
#include "gameplay/multianim/passes/pass_static_records.h"
#include "gameplay/multianim/passes/pass_strategy.h"
#include "gameplay/players/clips/ball_points.h"
#include "gameplay/players/clips/foot_events.h"

namespace pass_table_local {

constexpr uint32_t kListAlignment = 16;
constexpr int32_t kReleaseEvent = 18;
// Seconds before the clip's end at which the end heading is sampled: a 2 s clip is sampled at
// about 1.83 s.
constexpr float kEndHeadingLead = 1.0f / 6.0f;

const PASS_TABLE* table = nullptr;
PASS_LIST_ROW fallback[PASS_TABLE_KINDS];
PASS_LIST_ROW auxiliary[PASS_TABLE_KINDS];
PASS_LIST_ROW direct[PASS_TABLE_KINDS];
PASS_LIST_ROW candidates[PASS_TABLE_KINDS];

// The bounds test behind the four row getters: kinds 0 to 4 give a row, anything else gives null.
const PASS_LIST_ROW* Row(const PASS_LIST_ROW* rows, int32_t kind) {
  return kind >= 0 && kind < PASS_TABLE_KINDS ? &rows[kind] : nullptr;
}

// The list of (group, kind) and its count; an empty list for a count below
// 1 or a null pointer.
PASS_ANIM_RECORD* List(int32_t group, int32_t kind, int32_t* count) {
  // The group is the major index: group 3, kind 2 is list 3 * 5 + 2 = 17.
  const int32_t i = MultiAnim_PassListIndex(group, kind);
  // The count is tested before the pointer is used, since an empty list may carry a non-null
  // pointer with no record behind it.
  PASS_ANIM_RECORD* list = table->counts[i] > 0 ? table->lists[i].get() : nullptr;
  *count = list ? table->counts[i] : 0;
  return list;
}

// The second list and count stay zero from the initialiser. The records are resolved in place, so
// the loaded block itself is written.
PASS_LIST_ROW Resolved(int32_t group, int32_t kind) {
  PASS_LIST_ROW r{};
  r.list = List(group, kind, &r.count);
  MultiAnim_ResolvePassRecords(r.list, r.count);
  return r;
}

// With mask bit 38 or 39 set, the animation reference holds a multi-clip, so it must be
// reinterpreted before use; a multi-clip without actors gives null.
const ANIM_CLIP* TimingClip(const PASS_ANIM_RECORD& r) {
  if (!(r.mask & PASS_MASK_TWO_ACTOR)) return r.animation.animation.get();
  const ANIM_MULTI_CLIP* m = reinterpret_cast<const ANIM_MULTI_CLIP*>(r.animation.animation.get());
  return m && m->actor_count > 0 ? Anim_MultiClipEntries(m)[0].clip.get() : nullptr;
}

}  // namespace pass_table_local

int32_t MultiAnim_CheckPassTable(const void* data, uint64_t size) {
  using namespace pass_table_local;
  const uint8_t* blob = static_cast<const uint8_t*>(data);
  // The size test comes before any header field is read, so a block shorter than the 200-byte
  // header is refused here.
  if (!blob || size < sizeof(PASS_TABLE) || (reinterpret_cast<uintptr_t>(blob) & 3u)) return 0;
  const PASS_TABLE* t = static_cast<const PASS_TABLE*>(data);
  for (int32_t i = 0; i < PASS_TABLE_LISTS; ++i) {
    const uint32_t* field = &t->lists[i].offset;
    // A null pointer passes even with a positive count, because List later treats that pair as
    // empty.
    if (*field == 0) continue;
    if (t->counts[i] < 1) {
      // An empty list: its pointer is never followed, but the fix-up still
      // turns it into a window offset, so it must land inside the block.
      if (!Util_CheckSelfRelative(field, blob, size, 0, 1)) return 0;
      continue;
    }
    // Widened to 64 bits before the multiplication, so a large count cannot wrap to a small size:
    // 3 records need 336 bytes, and the greatest 32-bit count still fits.
    const uint64_t need = static_cast<uint64_t>(t->counts[i]) * sizeof(PASS_ANIM_RECORD);
    if (need > size || !Util_CheckSelfRelative(field, blob, size, need, kListAlignment)) return 0;
    // The set-up writes into the records: none may share the header's bytes.
    if (Util_SelfRelativeTarget(field, *field) < blob + sizeof(PASS_TABLE)) return 0;
  }
  return 1;
}

void MultiAnim_FixUpPassTable(PASS_TABLE* table) {
  if (!table) return;
  // Every field is converted, those of empty lists included. This must run once per bind, since a
  // converted field is no longer self-relative.
  for (KZPTR32<PASS_ANIM_RECORD>& p : table->lists) Util_FixUpSelfRelative(&p.offset);
}

void MultiAnim_UndoPassTableFixUp(PASS_TABLE* table) {
  if (!table) return;
  for (KZPTR32<PASS_ANIM_RECORD>& p : table->lists) Util_UndoSelfRelative(&p.offset);
}

int PASS_TABLE_RESOURCEHANDLER::Bind(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header) {
  uint32_t size = 0;
  void* data = item && header ? Util_FindResourceChunk(item, header, PASS_TABLE_DATA_KIND, &size) : nullptr;
  if (!data || !MultiAnim_CheckPassTable(data, size)) return 0;
  MultiAnim_FixUpPassTable(static_cast<PASS_TABLE*>(data));
  return 1;
}

int PASS_TABLE_RESOURCEHANDLER::Unbind(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header) {
  void* data = item && header ? Util_FindResourceChunk(item, header, PASS_TABLE_DATA_KIND, nullptr) : nullptr;
  if (data) {
    MultiAnim_UndoPassTableFixUp(static_cast<PASS_TABLE*>(data));
    // The current table is dropped only if it is the block being unbound; another one stays set.
    if (pass_table_local::table == data) MultiAnim_SetPassTable(nullptr);
  }
  return 1;
}

PASS_TABLE_RESOURCEHANDLER& MultiAnim_GetPassTableHandler() {
  static PASS_TABLE_RESOURCEHANDLER handler;
  return handler;
}
void MultiAnim_RegisterPassTableHandler() { MultiAnim_LinkResourceHandler(&Util_GetResourceRegistry().handlers); }
void MultiAnim_LinkResourceHandler(KZRESOURCEHANDLER* handler) {
  PASS_TABLE_RESOURCEHANDLER& own = MultiAnim_GetPassTableHandler();
  if (handler && handler != &own) own.LinkFront(handler);
}

// The pointer is stored unchecked, so it must be null or a block that Bind accepted. The rows do
// not change until the next set-up.
void MultiAnim_SetPassTable(const void* data) { pass_table_local::table = static_cast<const PASS_TABLE*>(data); }
const PASS_TABLE* MultiAnim_GetPassTable() { return pass_table_local::table; }

void MultiAnim_ResolvePassRecords(PASS_ANIM_RECORD* records, int32_t count) {
  using namespace pass_table_local;
  if (!records) return;
  for (int32_t i = 0; i < count; ++i) {
    PASS_ANIM_RECORD& r = records[i];
    // Both names are resolved first because TimingClip reads the resolved pointer, not the hash.
    Anim_ResolveNameHash(&r.animation);
    Anim_ResolveNameHash(&r.animation_2);
    const ANIM_CLIP* a = TimingClip(r);
    r.release_time = Anim_GetEventTime(a, kReleaseEvent);
    if (!a) {
      // What the samplers answer for no clip: no travel, no turn, no hand;
      // the ball keeps its stored place.
      std::copy(r.ball_at_release, r.ball_at_release + 4, r.ball_at_release_start);
      r.root_travel[0] = r.root_travel[1] = 0.0f;
      r.end_heading = 0;
      continue;
    }

    // A ball channel wins; else the last hand event before the release picks
    // the hand, and with neither the field keeps its value.
    KZVECTOR4 ball = {r.ball_at_release[0], r.ball_at_release[1], r.ball_at_release[2], r.ball_at_release[3]};
    Anim_GetBallPoint(a, &ball, 1.0f, r.release_time, 0, 0);
    // The prediction rewrites its point in place, so it works on a copy and the root-relative ball
    // survives for ball_at_release.
    KZVECTOR4 start = ball;
    Anim_PredictBallPointFromStart(a, &start, 1.0f, r.release_time, 0, 0);
    const float at_release[4] = {ball.x, ball.y, ball.z, ball.w};
    const float in_start[4] = {start.x, start.y, start.z, start.w};
    std::copy(at_release, at_release + 4, r.ball_at_release);
    std::copy(in_start, in_start + 4, r.ball_at_release_start);

    ANIM_ROOT_DELTA d{};
    Anim_SampleRootDelta(a, 0.0f, r.release_time, &d);
    r.root_travel[0] = d.dx;
    r.root_travel[1] = d.dz;

    // Three cases ask for an end heading: a non-zero switch, mask bit 1, or bit 6 without bit 20.
    // With bits 6 and 20 set, bit 1 clear and a zero switch, the heading is 0.
    const bool derive = r.end_heading_switch != 0 || (r.mask & PASS_MASK_END_HEADING) ||
                        ((r.mask & PASS_MASK_BIT6) && !(r.mask & PASS_MASK_BIT20));
    r.end_heading = derive ? Anim_SampleRootAngle(a, a->duration - kEndHeadingLead) : 0;

    // Either of the two bits is enough to skip this. Hand bits are only added, so those already in
    // the mask stay, and a clip with no hand event changes nothing.
    if (!(r.mask & PASS_MASK_KEEP_HANDS)) {
      // The first hand event, already mirrored for a mirrored clip.
      const int32_t hand = Player_GetFirstSideEvent(a);
      if (hand == ANIM_BALL_HAND_A) r.mask |= PASS_MASK_FIRST_HAND;
      if (hand == ANIM_BALL_HAND_B) r.mask |= PASS_MASK_SECOND_HAND;
    }
  }
}

const PASS_LIST_ROW* MultiAnim_GetPassFallbackRow(int32_t kind) { return pass_table_local::Row(pass_table_local::fallback, kind); }
const PASS_LIST_ROW* MultiAnim_GetPassAuxiliaryRow(int32_t kind) { return pass_table_local::Row(pass_table_local::auxiliary, kind); }
const PASS_LIST_ROW* MultiAnim_GetPassDirectRow(int32_t kind) { return pass_table_local::Row(pass_table_local::direct, kind); }
const PASS_LIST_ROW* MultiAnim_GetPassCandidateRecordRow(int32_t kind) {
  return pass_table_local::Row(pass_table_local::candidates, kind);
}

void MultiAnim_SetUpPassLists() {
  using namespace pass_table_local;
  for (int32_t k = 0; k < PASS_TABLE_KINDS; ++k) {
    // Rows and candidate links are cleared before the table test, so a set-up without a table
    // leaves nothing pointing at an earlier one.
    fallback[k] = auxiliary[k] = direct[k] = candidates[k] = {};
    MULTI_ANIM_CANDIDATE* const* list = MultiAnim_GetPassCandidates(k);
    for (int32_t i = 0; list && i < MultiAnim_GetPassCandidateCount(k); ++i)
      static_cast<PassAnimCandidate*>(list[i])->record = nullptr;
  }
  // The module's own arrays do not come from the table.
  MultiAnim_ResolveStaticPassRecords();
  if (!table) return;
  for (int32_t k = 0; k < PASS_TABLE_KINDS; ++k) {
    // Variant A fills the first pair of the row and variant B the second; either may be empty on
    // its own.
    const PASS_LIST_ROW a = Resolved(PASS_GROUP_FALLBACK_A, k);
    const PASS_LIST_ROW b = Resolved(PASS_GROUP_FALLBACK_B, k);
    fallback[k] = {a.list, a.count, b.list, b.count};
    auxiliary[k] = Resolved(PASS_GROUP_AUXILIARY, k);
    direct[k] = Resolved(PASS_GROUP_DIRECT, k);
  }
  // Only the records the table holds are linked: a candidate past the
  // table's count has none and never matches.
  for (int32_t k = 0; k < PASS_TABLE_KINDS; ++k) {
    PASS_LIST_ROW r{};
    r.list = List(PASS_GROUP_CANDIDATES, k, &r.count);
    // Surplus records are neither resolved nor linked: 80 records for the 75 candidates of kind 1
    // give a row of 75.
    r.count = std::min(r.count, MultiAnim_GetPassCandidateCount(k));
    // Kinds 3 and 4 have no candidates, so their count falls to 0 and the pointer is cleared to
    // match.
    if (!r.count) r.list = nullptr;
    MultiAnim_ResolvePassRecords(r.list, r.count);
    MultiAnim_SetUpPassCandidates(r.list, MultiAnim_GetPassCandidates(k), r.count);
    candidates[k] = r;
  }
  MultiAnim_ResolveHandoffCandidates();
}
