#include "gameplay/ball/core/ball_anim_tables.h"

#include <cmath>

#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/clip/default_clip_names.h"
#include "engine/math/angle.h"
#include "engine/math/random.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/ball/core/game_ball.h"

namespace ball_anim_tables_local {
constexpr int32_t kOffEvent = 38;
constexpr int32_t kOnEvent = 41;

// The paired reference tables: their moves are content the default clip
// set does not carry, so every row names no animation.
constexpr int32_t kPairCounts[BALL_PAIR_TABLES] = {4, 13, 6, 18, 4, 11, 5, 9};
constexpr int32_t kPairRows = 4 + 13 + 6 + 18 + 4 + 11 + 5 + 9;
struct PAIR_TABLES {
  BALL_PAIR_ROW rows[kPairRows];
  PAIR_TABLES() {
    for (BALL_PAIR_ROW& r : rows) r = {{ANIM_NO_ANIMATION_HASH, {}}, {ANIM_NO_ANIMATION_HASH, {}}};
  }
};
PAIR_TABLES pair_tables;
ANIM_REF state_pairs[2][2] = {{{ANIM_NO_ANIMATION_HASH, {}}, {ANIM_NO_ANIMATION_HASH, {}}},
                              {{ANIM_NO_ANIMATION_HASH, {}}, {ANIM_NO_ANIMATION_HASH, {}}}};

// The default clip set's rebound jump and jump shot.
BALL_JUMP_ROW jump_rows[BALL_JUMP_ROWS] = {{{ANIM_CLIP_REBOUND_JUMP, {}}, 0, 0, 0, 0},
                                           {{ANIM_CLIP_SHOT_JUMP, {}}, 0, 0, 0, 0}};

constexpr int32_t kCatchEvent = 105;
constexpr uint32_t kClipFlag24 = 1u << 24;
constexpr BALL_CATCH_ROW kNoCatch = {{ANIM_NO_ANIMATION_HASH, {}}, 0, 0, 0, 0};
constexpr BALL_CATCH_ROW kDefaultCatch = {{ANIM_CLIP_CATCH, {}}, 0, 0, 0, 0};

template <int32_t N>
struct CATCH_TABLE {
  BALL_CATCH_ROW rows[N];
  CATCH_TABLE() {
    for (BALL_CATCH_ROW& r : rows) r = kNoCatch;
    rows[0] = kDefaultCatch;
  }
};
CATCH_TABLE<BALL_CATCH_ROWS_LONG> long_catches;
CATCH_TABLE<BALL_CATCH_ROWS_SHORT> short_catches;
// The two single catch references; the default set has no move for them.
ANIM_REF catch_refs[2] = {{ANIM_NO_ANIMATION_HASH, {}}, {ANIM_NO_ANIMATION_HASH, {}}};

// The module's constant ball-event source list: content the default set
// does not carry, so every entry is of type 0.
constexpr BALL_EVENT_ENTRY kBallEventSource[BALL_EVENT_ENTRIES] = {};
BALL_EVENT_LIST ball_events = {};
}  // namespace ball_anim_tables_local

BALL_PAIR_ROW* Ball_GetPairedTable(int32_t index, int32_t* out_count) {
  using namespace ball_anim_tables_local;
  if (out_count) *out_count = 0;
  if (index < 0 || index >= BALL_PAIR_TABLES) return nullptr;
  int32_t first = 0;
  for (int32_t i = 0; i < index; ++i) first += kPairCounts[i];
  if (out_count) *out_count = kPairCounts[index];
  return pair_tables.rows + first;
}

void Ball_ResolvePairRows(int32_t count, BALL_PAIR_ROW* rows) {
  for (int32_t i = 0; rows && i < count; ++i) {
    Anim_ResolveNameHash(&rows[i].ref);
    Anim_ResolveNameHash(&rows[i].mirrored);
  }
}

void Ball_ResolvePairedTables() {
  for (int32_t t = 0; t < BALL_PAIR_TABLES; ++t) {
    int32_t count = 0;
    BALL_PAIR_ROW* rows = Ball_GetPairedTable(t, &count);
    Ball_ResolvePairRows(count, rows);
  }
}

ANIM_REF* Ball_GetGameStatePair(int32_t pair) {
  return pair == 0 || pair == 1 ? ball_anim_tables_local::state_pairs[pair] : nullptr;
}

ANIM_CLIP* Ball_PickPairByGameState() {
  const int32_t state = GameType_GetCurrentStateId();
  ANIM_REF* pair = Ball_GetGameStatePair(state == 3 || state == 11 ? 1 : 0);
  return Anim_ResolveNameHash(&pair[Util_GetGameRandomGenerator().Next() & 1u]);
}

BALL_JUMP_ROW* Ball_GetJumpTable() { return ball_anim_tables_local::jump_rows; }

void Ball_ResolveJumpTable(int32_t count, BALL_JUMP_ROW* rows) {
  using namespace ball_anim_tables_local;
  if (!rows) return;
  for (int32_t i = 0; i < count; ++i) {
    BALL_JUMP_ROW& r = rows[i];
    r.off_time = r.on_time = r.land_height = r.length = 0.0f;
    const ANIM_CLIP* clip = Anim_ResolveNameHash(&r.ref);
    if (!clip) continue;
    r.off_time = Anim_GetEventTime(clip, kOffEvent);
    r.on_time = Anim_GetEventTime(clip, kOnEvent);
    if (Anim_FindEvent(clip, kOnEvent)) r.land_height = Anim_SampleRootHeight(clip, r.on_time);
    r.length = clip->duration;
  }
}

BALL_CATCH_ROW* Ball_GetCatchRows(int32_t short_table) {
  using namespace ball_anim_tables_local;
  return short_table ? short_catches.rows : long_catches.rows;
}

void Ball_ResolveCatchRows(int32_t count, BALL_CATCH_ROW* rows) {
  using namespace ball_anim_tables_local;
  if (!rows) return;
  for (int32_t i = 0; i < count; ++i) {
    BALL_CATCH_ROW& r = rows[i];
    r.heading = 0, r.distance = r.catch_time = 0.0f, r.kind24 = 0;
    const ANIM_CLIP* clip = Anim_ResolveNameHash(&r.ref);
    if (!clip) continue;
    ANIM_ROOT_DELTA d{};
    Anim_SampleRootDelta(clip, 0.0f, clip->duration, &d);
    r.heading = static_cast<int32_t>(static_cast<uint16_t>(static_cast<int32_t>(Util_Atan2Angle16(d.dx, d.dz))));
    r.distance = std::sqrt(d.dx * d.dx + d.dz * d.dz);
    r.catch_time = Anim_GetEventTime(clip, kCatchEvent);
    r.kind24 = (clip->word_c & kClipFlag24) ? 1 : 0;
  }
}

void Ball_ResolveCatchTables() {
  using namespace ball_anim_tables_local;
  for (ANIM_REF& ref : catch_refs) Anim_ResolveNameHash(&ref);
  Ball_ResolveCatchRows(BALL_CATCH_ROWS_LONG, long_catches.rows);
  Ball_ResolveCatchRows(BALL_CATCH_ROWS_SHORT, short_catches.rows);
}

void Ball_PrepareBallEventList(const BALL_EVENT_ENTRY* source, float scale, BALL_EVENT_LIST* out) {
  if (!source || !out) return;
  int32_t na = 0, nb = 0;
  for (int32_t& i : out->first_a) i = -1;
  for (int32_t& i : out->first_b) i = -1;
  for (int32_t i = 0; i < BALL_EVENT_ENTRIES; ++i) {
    BALL_EVENT_ENTRY e = source[i];
    if (e.type == 14 || e.type == 20) e.value *= scale;
    if ((e.type == 13 || e.type == 14) && na < 4) out->first_a[na++] = i;
    if ((e.type == 19 || e.type == 20) && nb < 4) out->first_b[nb++] = i;
    out->entries[i] = e;
  }
}

const BALL_EVENT_LIST* Ball_GetBallEventList() { return &ball_anim_tables_local::ball_events; }

namespace ball_anim_tables_local {
ANIM_REF ball_event_reference = {ANIM_NO_ANIMATION_HASH, {}};
constexpr int32_t kBallEventTriggerEvent = 44;
}  // namespace ball_anim_tables_local

BALL_EVENT_ROW* Ball_GetBallEventRows(int32_t* count) {
  if (count) *count = 0;
  return nullptr;
}
ANIM_REF* Ball_GetBallEventReference() { return &ball_anim_tables_local::ball_event_reference; }

void Ball_DeriveBallEventRow(BALL_EVENT_ROW* row) {
  if (!row) return;
  const ANIM_CLIP* clip = row->first.animation.get();
  const ANIM_EVENT* e = clip ? Anim_FindEvent(clip, ball_anim_tables_local::kBallEventTriggerEvent) : nullptr;
  row->root_heading =
      Anim_PredictRootTransform(e ? clip : nullptr, row->root_transform, 1.0f, 0.0f,
                                e ? Anim_GetEventTime(clip, ball_anim_tables_local::kBallEventTriggerEvent) : 0.0f);
}

void Ball_ResolveBallEventRows(int32_t count, BALL_EVENT_ROW* rows) {
  for (int32_t i = 0; rows && i < count; ++i) {
    Anim_ResolveNameHash(&rows[i].first);
    Anim_ResolveNameHash(&rows[i].second);
    Ball_DeriveBallEventRow(&rows[i]);
  }
}

void Ball_ResolveBallEventTables() {
  using namespace ball_anim_tables_local;
  Anim_ResolveNameHash(&ball_event_reference);
  Ball_PrepareBallEventList(kBallEventSource, Ball_GetScale(), &ball_events);
  int32_t count = 0;
  BALL_EVENT_ROW* rows = Ball_GetBallEventRows(&count);
  Ball_ResolveBallEventRows(count, rows);
}
