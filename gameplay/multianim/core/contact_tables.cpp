#include "gameplay/multianim/core/contact_tables.h"

#include <cstring>

#include "engine/math/angle.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/multianim/post_up/post_tables.h"

namespace contact_tables_local {

constexpr MULTIANIM_REF_HEAD kNone = {{{ANIM_NO_ANIMATION_HASH, {}}, {ANIM_NO_ANIMATION_HASH, {}}}, 0};

// The fourteen short pair tables hold 26 records; the 29 level sets 223
// rows (every level of the seven without a partner has a row in each set,
// and the first twenty sets one more with a partner at level 0); the 13
// timed lists 157 rows.
constexpr int32_t kShortCounts[MULTIANIM_SHORT_PAIR_TABLES] = {3, 3, 2, 2, 2, 2, 2, 2, 2, 1, 1, 1, 2, 1};
constexpr int32_t kPlainCounts[MULTIANIM_PLAIN_REACTION_TABLES] = {7, 7, 2, 2, 2, 2, 1};
constexpr int32_t kTimedCounts[MULTIANIM_TIMED_LISTS] = {13, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12};
constexpr int32_t kShortTotal = 26, kLevelRows = 223, kPlainTotal = 23, kTimedTotal = 157;
constexpr int32_t kPartneredSets = kLevelRows - MULTIANIM_LEVEL_SETS * 7;

MULTIANIM_PAIR_RECORD grid[2][MULTIANIM_PAIR_GRID];
MULTIANIM_PAIR_RECORD short_rows[kShortTotal];
MULTIANIM_PAIR_RECORD square[4];
MULTIANIM_PAIR_RECORD singles[3];
MULTIANIM_REACTION_ROW level_rows[kLevelRows];
MULTIANIM_LEVEL_SET level_sets[MULTIANIM_LEVEL_SETS];
MULTIANIM_REACTION_ROW plain_rows[kPlainTotal];
MULTIANIM_TIMED_ROW timed_rows[kTimedTotal];
MULTIANIM_BLEND_ROW blend[MULTIANIM_BLEND_ROWS];
uint8_t scratch[272];
int32_t counters[2];
MULTIANIM_CONTACT_TABLES tables{};

template <class ROW, int N>
void Head(ROW (&rows)[N]) {
  for (ROW& r : rows) r.head = kNone;
}

MULTIANIM_CONTACT_TABLES* Build() {
  static bool built = false;
  if (built) return &tables;
  built = true;
  Head(grid[0]), Head(grid[1]), Head(short_rows), Head(square), Head(singles), Head(level_rows), Head(plain_rows);
  Head(timed_rows), Head(blend);
  tables.grid[0] = grid[0], tables.grid[1] = grid[1];
  for (int32_t t = 0, at = 0; t < MULTIANIM_SHORT_PAIR_TABLES; at += kShortCounts[t++])
    tables.short_tables[t] = {&short_rows[at], kShortCounts[t]};
  tables.square = square;
  for (int32_t i = 0; i < 3; ++i) tables.singles[i] = &singles[i];
  int32_t at = 0;
  for (int32_t s = 0; s < MULTIANIM_LEVEL_SETS; ++s) {
    for (int32_t l = 0; l < 7; ++l) level_sets[s].alone[l] = {&level_rows[at++], 1};
    if (s < kPartneredSets) level_sets[s].partnered[0] = {&level_rows[at++], 1};
  }
  tables.level_sets = level_sets;
  for (int32_t t = 0, p = 0; t < MULTIANIM_PLAIN_REACTION_TABLES; p += kPlainCounts[t++])
    tables.plain[t] = {&plain_rows[p], kPlainCounts[t]};
  for (int32_t t = 0, p = 0; t < MULTIANIM_TIMED_LISTS; p += kTimedCounts[t++])
    tables.timed[t] = {&timed_rows[p], kTimedCounts[t]};
  tables.blend = blend;
  tables.scratch = scratch;
  tables.counters = counters;
  MultiAnim_FillBackDownTables(&tables);
  return &tables;
}

void ResolveHead(MULTIANIM_REF_HEAD& h) {
  Anim_ResolveNameHash(&h.refs[0]);
  Anim_ResolveNameHash(&h.refs[1]);
}

}  // namespace contact_tables_local

namespace CTL = contact_tables_local;

MULTIANIM_CONTACT_TABLES* MultiAnim_GetContactTables() { return CTL::Build(); }

void MultiAnim_ResolveRefRows40(MULTIANIM_PAIR_RECORD* r, int32_t n) {
  for (int32_t i = 0; r && i < n; ++i) CTL::ResolveHead(r[i].head);
}
void MultiAnim_ResolveRefRows68(MULTIANIM_REACTION_ROW* r, int32_t n) {
  for (int32_t i = 0; r && i < n; ++i) CTL::ResolveHead(r[i].head);
}
void MultiAnim_ResolveRowList(const MULTIANIM_ROW_LIST<MULTIANIM_REACTION_ROW>& list) {
  MultiAnim_ResolveRefRows68(list.rows, list.count);
}
void MultiAnim_ResolveTimedRows(MULTIANIM_TIMED_ROW* r, int32_t n) {
  for (int32_t i = 0; r && i < n; ++i) {
    CTL::ResolveHead(r[i].head);
    r[i].headings[0] = MultiAnim_GetRefHeading(&r[i], 0);
    r[i].headings[1] = MultiAnim_GetRefHeading(&r[i], 1);
  }
}

const ANIM_CLIP* MultiAnim_GetRefAnimation(MULTIANIM_REF_HEAD* h, int32_t k) {
  if (!h || k < 0 || k > 1) return nullptr;
  const ANIM_CLIP* a = Anim_GetRefAnimation(&h->refs[k]);
  if (!a || !(h->multi_word & 1u)) return a;
  const ANIM_MULTI_CLIP* m = reinterpret_cast<const ANIM_MULTI_CLIP*>(a);
  return m->actor_count ? Anim_MultiClipEntries(m)[0].clip.get() : nullptr;
}

int32_t MultiAnim_GetRefHeading(MULTIANIM_TIMED_ROW* row, int32_t k) {
  const ANIM_CLIP* a = row ? MultiAnim_GetRefAnimation(&row->head, k) : nullptr;
  if (!a) return 0;  // an unresolved reference gives heading 0
  ANIM_ROOT_DELTA d{};
  Anim_SampleRootDelta(a, 0.0f, 0.4f, &d);
  return static_cast<int32_t>(Util_Atan2Angle16(d.dx, d.dz));
}

void MultiAnim_ResolveContactTables() {
  MULTIANIM_CONTACT_TABLES* t = CTL::Build();
  for (int32_t i = 0; i < MULTIANIM_PAIR_GRID; ++i) {
    MultiAnim_ResolveRefRows40(&t->grid[0][i], 1);
    MultiAnim_ResolveRefRows40(&t->grid[1][i], 1);
  }
  for (const auto& list : t->short_tables) MultiAnim_ResolveRefRows40(list.rows, list.count);
  MultiAnim_ResolveRefRows40(t->square, 4);
  for (MULTIANIM_PAIR_RECORD* s : t->singles) MultiAnim_ResolveRefRows40(s, 1);
  for (int32_t s = 0; s < MULTIANIM_LEVEL_SETS; ++s) {
    for (const auto& list : t->level_sets[s].alone) MultiAnim_ResolveRowList(list);
    for (const auto& list : t->level_sets[s].partnered) MultiAnim_ResolveRowList(list);
  }
  for (int32_t p = 0; p < 5; ++p) MultiAnim_ResolveRowList(t->plain[p]);
  for (const auto& list : t->timed) MultiAnim_ResolveTimedRows(list.rows, list.count);
  std::memset(t->scratch, 0, 272);
  t->counters[0] = t->counters[1] = 0;
  for (int32_t i = 0; i < MULTIANIM_BLEND_ROWS; ++i) CTL::ResolveHead(t->blend[i].head);
  MultiAnim_ResolveRowList(t->plain[5]);
  MultiAnim_ResolveRowList(t->plain[6]);
}
