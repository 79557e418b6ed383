/*
 * Writes the stance data into the contact tables in place. Each row of the list names its own
 * destination, which At resolves to a record, and Name sets the animation hash and the two-actor
 * word. The turn and side grids, phase offsets and reaction rows follow from loops and direct
 * writes. The tables' rows must already exist, since nothing is allocated here.
 */
#include "gameplay/multianim/post_up/post_tables.h"

#include "gameplay/anim/clip/default_clip_names.h"
#include "gameplay/multianim/core/contact_tables.h"

namespace post_tables_local {
// One stance record: its short table and index, headings, blend time,
// two-actor word, engage mask and clip (0 none).
struct PAIR_ROW {
  int32_t table;  // -1 the shove square, -2 the release
  int32_t index;
  int32_t angles[2];
  float blend;
  uint32_t two_actor;
  int32_t mask;
  uint32_t clip;
};
constexpr float kEngage = 0.3f, kOther = 0.25f, kDisplacement = 0.3f;
constexpr uint32_t kStep = ANIM_GROUP_POST_STEP, kShove = ANIM_GROUP_POST_SHOVE;
// Row order is free, as each row carries its table and index. The index within a table matters:
// the stance code picks rows by number, such as 0 without and 1 with the defender for a step.
constexpr PAIR_ROW kRows[] = {
    {MULTIANIM_TABLE_ENGAGE_ALONE, 0, {135, -135}, kEngage, 0, 0, 0},
    {MULTIANIM_TABLE_ENGAGE_GIVES, 0, {135, -135}, kEngage, 1, 0, kStep},
    {MULTIANIM_TABLE_ENGAGE_HOLDS, 0, {135, -135}, kEngage, 1, 8, kStep},
    {MULTIANIM_TABLE_ENGAGE_HOLDS, 1, {160, -160}, kEngage, 1, 8, 0},
    {MULTIANIM_TABLE_ENGAGE_HOLDS, 2, {150, -150}, kEngage, 1, 4, 0},
    {MULTIANIM_TABLE_STEP_FACE_UP, 0, {0, 0}, kOther, 0, 0, 0},
    {MULTIANIM_TABLE_STEP_FACE_UP, 1, {0, 0}, kOther, 0, 0, 0},
    {MULTIANIM_TABLE_STEP_HOLDS, 0, {145, -145}, kOther, 1, 0, kStep},
    {MULTIANIM_TABLE_STEP_HOLDS, 1, {145, -145}, kOther, 1, 0, kStep},
    {MULTIANIM_TABLE_STEP, 0, {135, -135}, kOther, 0, 0, 0},
    {MULTIANIM_TABLE_STEP, 1, {145, -145}, kOther, 1, 0, kStep},
    {MULTIANIM_TABLE_SWITCH_FACE_UP, 0, {85, -85}, kOther, 0, 0, 0},
    {MULTIANIM_TABLE_SWITCH_FACE_UP, 1, {105, -105}, kOther, 0, 0, 0},
    {MULTIANIM_TABLE_SWITCH_HOLDS, 0, {145, -145}, kOther, 1, 0, 0},
    {MULTIANIM_TABLE_SWITCH, 0, {135, -135}, kOther, 0, 0, 0},
    {MULTIANIM_TABLE_SWITCH, 1, {145, -145}, kOther, 1, 0, 0},
    {MULTIANIM_TABLE_REVERSE, 0, {145, -145}, kOther, 1, 0, 0},
    {MULTIANIM_TABLE_REVERSE, 1, {125, -125}, kOther, 1, 0, 0},
    {MULTIANIM_TABLE_SHOVE_FACE_UP, 0, {68, -68}, kOther, 0, 0, 0},
    {-1, 0, {165, -165}, kOther, 0, 0, 0},
    {-1, 1, {165, -165}, kOther, 0, 0, 0},
    {-1, 2, {135, -135}, kOther, 1, 0, kShove},
    {-1, 3, {135, -135}, kOther, 1, 0, kShove},
    {-2, 0, {85, -85}, kOther, 0, 0, 0},
};
// The facing-blend rows' phase offsets, octants 0..7.
constexpr float kPhaseOffsets[8] = {0.0f, 0.23f, 0.2f, 0.0f, 0.07f, 0.7f, 0.85f, 0.0f};

// A short-table row beyond the count gives null and is skipped by the fill. The two negative codes
// have no such check, so their indices must fit the square and the singles.
MULTIANIM_PAIR_RECORD* At(MULTIANIM_CONTACT_TABLES* t, const PAIR_ROW& r) {
  if (r.table == -1) return &t->square[r.index];
  if (r.table == -2) return t->singles[r.index];
  const auto& list = t->short_tables[r.table];
  return r.index < list.count ? &list.rows[r.index] : nullptr;
}
void Name(MULTIANIM_REF_HEAD* head, uint32_t clip, uint32_t two_actor) {
  head->multi_word = two_actor;
  // A clip of 0 leaves both references as they stand; only the two-actor word is written.
  if (!clip) return;
  head->refs[0].name_hash = head->refs[1].name_hash = clip;
}
}  // namespace post_tables_local

namespace BDTL = post_tables_local;

void MultiAnim_FillBackDownTables(MULTIANIM_CONTACT_TABLES* t) {
  for (const BDTL::PAIR_ROW& r : BDTL::kRows) {
    MULTIANIM_PAIR_RECORD* p = BDTL::At(t, r);
    if (!p) continue;
    BDTL::Name(&p->head, r.clip, r.two_actor);
    p->angles[0] = r.angles[0], p->angles[1] = r.angles[1];
    p->times[0] = r.blend;
    // Only records that move both actors get a displacement time; for a lone one it is 0.
    p->times[1] = r.two_actor ? BDTL::kDisplacement : 0.0f;
    // MultiAnim_EngageDefender tests this word as a bit mask when it draws among the held engage
    // records.
    p->value = r.mask;
  }
  // The turn arrays: with the defender, every level and sector turns the
  // pair with the post step; the side switch keeps no clip of its own.
  for (int32_t level = 0; level < 7; ++level)
    for (int32_t sector = 0; sector < 7; ++sector)
      for (int32_t with = 0; with < 2; ++with) {
        // Same layout as the control code reads: 14 entries a level, the second seven with the
        // defender. Level 2, sector 3 with him is 28 + 7 + 3 = 38.
        MULTIANIM_PAIR_RECORD& turn = t->grid[1][level * 14 + with * 7 + sector];
        MULTIANIM_PAIR_RECORD& side = t->grid[0][level * 14 + with * 7 + sector];
        turn.angles[0] = 145, turn.angles[1] = -145;
        side.angles[0] = 145, side.angles[1] = -145;
        turn.times[0] = side.times[0] = BDTL::kOther;
        if (with) {
          BDTL::Name(&turn.head, BDTL::kStep, 1);
          side.head.multi_word = 1;
          turn.times[1] = side.times[1] = BDTL::kDisplacement;
        }
      }
  // The offset is a share of a cycle: octant 1 starts its neighbour 0.23 of a cycle on. The row
  // count must not exceed the eight offsets.
  for (int32_t i = 0; i < MULTIANIM_BLEND_ROWS; ++i) t->blend[i].value = BDTL::kPhaseOffsets[i];
  // The slot-12 rows turn the defender alone.
  MULTIANIM_REACTION_ROW* slot12 = t->plain[2].rows;
  // Rows 0 and 1 are written without looking at the count, so this table needs at least two.
  slot12[0].angles[0] = -180, slot12[0].angles[1] = 180;
  slot12[1].angles[0] = 158, slot12[1].angles[1] = -158;
  // The push rows: the shove pair at every level, blend 0.25 s.
  for (int32_t v = 0; v < 2; ++v)
    for (int32_t i = 0; i < t->plain[v].count; ++i) {
      MULTIANIM_REACTION_ROW& r = t->plain[v].rows[i];
      BDTL::Name(&r.head, BDTL::kShove, 1);
      r.angles[0] = 135, r.angles[1] = -135;
      // The post player and his partner blend over the same time, which keeps the two in step.
      r.blend_time = r.partner_blend = BDTL::kOther;
      r.layer_rate = 1.0f;
      r.looping = 0;
    }
}
