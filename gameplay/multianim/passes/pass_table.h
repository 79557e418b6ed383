// The pass table: the loaded resource that gives the pass module its
// animation records, five groups of five pass kinds each, and the per-kind
// lists the gameplay set-up copies out of it.
//
// The resource is a little-endian block: 25 signed record counts (group g,
// kind k at 0x14 g + 4 k), 25 self-relative pointers in the same order
// (value v at field address a means a + v - 1, 0 none), then the record
// arrays. Bind checks the block whole before it writes: every list of a
// positive count must lie inside the block past the header, aligned to 16;
// a count below 1 is an empty list whose pointer is never followed but
// must still point inside the block (the fix-up converts it); a block that
// fails is refused with 0 and nothing is written. The pointers then become
// window offsets (KZPTR32); unbind turns them back into their stored form,
// so a rebind fixes them once more from what was loaded.
//
// Groups: 0 and 2 the fallback records (variants A and B), 1 the records of
// the static pass candidates of the kind, 3 the direct passes, 4 the
// auxiliary passes (a passer or receiver who is not an on-court player).
#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/memory/window.h"
#include "engine/resource/resource_handler.h"
#include "gameplay/anim/clip/anim_ref.h"

constexpr uint32_t PASS_TABLE_RESOURCE_TYPE = 0x29E6177Bu;
constexpr uint32_t PASS_TABLE_CONTEXT_HASH = 0x2E14A433u;
constexpr uint32_t PASS_TABLE_DATA_KIND = 0xBB05A9C1u;
constexpr int32_t PASS_TABLE_GROUPS = 5;
constexpr int32_t PASS_TABLE_KINDS = 5;
constexpr int32_t PASS_TABLE_LISTS = PASS_TABLE_GROUPS * PASS_TABLE_KINDS;

enum PASS_TABLE_GROUP : int32_t {
  PASS_GROUP_FALLBACK_A = 0,
  PASS_GROUP_CANDIDATES = 1,
  PASS_GROUP_FALLBACK_B = 2,
  PASS_GROUP_DIRECT = 3,
  PASS_GROUP_AUXILIARY = 4,
};

// Situation-mask bits of a record (the 64-bit mask at +0x30).
constexpr uint64_t PASS_MASK_END_HEADING = 1ull << 1;
constexpr uint64_t PASS_MASK_BIT6 = 1ull << 6;
constexpr uint64_t PASS_MASK_BIT20 = 1ull << 20;
constexpr uint64_t PASS_MASK_KEEP_HANDS = (1ull << 24) | (1ull << 25);
constexpr uint64_t PASS_MASK_FIRST_HAND = 1ull << 31;
constexpr uint64_t PASS_MASK_SECOND_HAND = 1ull << 32;
constexpr uint64_t PASS_MASK_RELATIVE_WINDOW = 1ull << 36;
constexpr uint64_t PASS_MASK_TWO_ACTOR = (1ull << 38) | (1ull << 39);

struct PASS_ANIM_RECORD {
  ANIM_REF animation;    // +0x00 hash, +0x04 resolved at set-up
  ANIM_REF animation_2;  // +0x08, +0x0c
  int32_t direction;     // degrees off the passer's placement heading
  int32_t angle_min;
  int32_t angle_max;
  float min_distance;  // feet
  float max_distance;
  int32_t min_rating;  // rating index 10
  int32_t end_heading_switch;
  uint32_t word_2c;
  uint64_t mask;
  uint32_t words_38[2];
  float ball_at_release_start[4];  // in the start frame, root motion applied
  float ball_at_release[4];        // relative to the root at the release
  float root_travel[2];            // x, z from the start to the release
  float release_time;              // seconds: the time of event 18
  int32_t end_heading;             // 16-bit angle
};
static_assert(sizeof(PASS_ANIM_RECORD) == 0x70, "pass record");
static_assert(offsetof(PASS_ANIM_RECORD, animation) + offsetof(ANIM_REF, animation) == 0x04 &&
                  offsetof(PASS_ANIM_RECORD, animation_2) + offsetof(ANIM_REF, animation) == 0x0c,
              "resolved animation words");
static_assert(offsetof(PASS_ANIM_RECORD, direction) == 0x10 && offsetof(PASS_ANIM_RECORD, min_rating) == 0x24 &&
                  offsetof(PASS_ANIM_RECORD, mask) == 0x30,
              "record words");
static_assert(offsetof(PASS_ANIM_RECORD, ball_at_release_start) == 0x40 &&
                  offsetof(PASS_ANIM_RECORD, ball_at_release) == 0x50 &&
                  offsetof(PASS_ANIM_RECORD, root_travel) == 0x60 &&
                  offsetof(PASS_ANIM_RECORD, release_time) == 0x68 &&
                  offsetof(PASS_ANIM_RECORD, end_heading) == 0x6c,
              "derived words");

struct PASS_TABLE {
  int32_t counts[PASS_TABLE_LISTS];
  KZPTR32<PASS_ANIM_RECORD> lists[PASS_TABLE_LISTS];
};
static_assert(sizeof(PASS_TABLE) == 0xc8 && offsetof(PASS_TABLE, lists) == 0x64, "pass table header");

inline int32_t MultiAnim_PassListIndex(int32_t group, int32_t kind) { return group * PASS_TABLE_KINDS + kind; }

// 1 when the stored block of size bytes may be fixed up (see above).
int32_t MultiAnim_CheckPassTable(const void* data, uint64_t size);
// Fixes the 25 pointer fields of a checked block; undoing restores them.
void MultiAnim_FixUpPassTable(PASS_TABLE* table);
void MultiAnim_UndoPassTableFixUp(PASS_TABLE* table);

class PASS_TABLE_RESOURCEHANDLER final : public KZRESOURCEHANDLER {
 public:
  PASS_TABLE_RESOURCEHANDLER() : KZRESOURCEHANDLER(PASS_TABLE_RESOURCE_TYPE) {}
  // 0 when the item has no data of the table's kind or the block fails the
  // check (nothing written); 1 once fixed up.
  int Bind(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header) override;
  // Restores the stored pointers; 1.
  int Unbind(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header) override;
};
// The one handler object, and its registration in the global list.
PASS_TABLE_RESOURCEHANDLER& MultiAnim_GetPassTableHandler();
void MultiAnim_RegisterPassTableHandler();
// Links the module's handler between the given one and its successor in
// the ring (unlinked first; null leaves it where it is).
void MultiAnim_LinkResourceHandler(KZRESOURCEHANDLER* handler);

// The table the game start found (null: none, every list empty).
void MultiAnim_SetPassTable(const void* data);
const PASS_TABLE* MultiAnim_GetPassTable();

// Resolves each record's animations and derives its release data: the
// release time (event 18 of the timing animation, the first participant's
// clip of a two-actor resource), the ball at the release in both frames,
// the root travel to it, the end heading 1/6 s before the end when asked,
// and, unless bits 24 or 25 keep them, the ball-hand bits 31 and 32 from
// the first hand event (mirrored clips swap the hands).
void MultiAnim_ResolvePassRecords(PASS_ANIM_RECORD* records, int32_t count);

// A per-kind row {list, count, list 2, count 2}.
struct PASS_LIST_ROW {
  PASS_ANIM_RECORD* list;
  int32_t count;
  PASS_ANIM_RECORD* list_2;
  int32_t count_2;
};
// Rows the set-up fills from the loaded table: the fallback lists (groups 0
// and 2), the auxiliary lists (group 4, second pair always empty), the
// direct-pass lists (group 3) and the candidate records (group 1, one a
// static candidate of the kind in the candidate list's order).
const PASS_LIST_ROW* MultiAnim_GetPassFallbackRow(int32_t kind);
const PASS_LIST_ROW* MultiAnim_GetPassAuxiliaryRow(int32_t kind);
const PASS_LIST_ROW* MultiAnim_GetPassDirectRow(int32_t kind);
const PASS_LIST_ROW* MultiAnim_GetPassCandidateRecordRow(int32_t kind);
// Gameplay set-up: rebuilds the rows from the table (empty rows without
// one) and resolves every record they hold; with a table, the hand-off
// candidates are resolved last.
void MultiAnim_SetUpPassLists();
