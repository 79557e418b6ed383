#include "gameplay/anim/clip/anim_clip.h"

#include <emmintrin.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <vector>

#include "engine/resource/resource_context.h"
#include "engine/resource/resource_lookup.h"
#include "engine/resource/resource_registry.h"
#include "engine/startup/engine_start.h"
#include "gameplay/ball/actions/ball_actions.h"
#include "gameplay/anim/pairs/group_moments.h"
#include "gameplay/ball/contact/action_contacts.h"
#include "gameplay/behavior/modules/clip_events.h"
#include "gameplay/multianim/contacts/air_contact.h"
#include "gameplay/players/events/category_handlers.h"
#include "gameplay/players/court/court_fitting.h"
#include "gameplay/players/events/event_handlers.h"
#include "gameplay/rules/court/post_up_start.h"

namespace anim_clip_local {

ANIM_CLIP_SERVICES services{};

// ----------------------------------------------------------- kind table

constexpr int kStops[] = {14, 18, 19, 21, 29, 30, 31, 32, 34, 35, 39, 40, 41, 42, 57, 92, 93};
constexpr int kTailRanges[][2] = {{14, 14},   {22, 27},   {57, 70},   {72, 73},   {75, 91},
                                  {97, 97},   {99, 101},  {106, 108}, {110, 150}, {152, 153},
                                  {156, 161}};
// 99 and 100 carry payloads that the behaviour services read by searching
// the clip (Anim_FireEventPayload), not reactions of their own.
constexpr int kIgnored[] = {0,   11,  13,  22,  26,  38,  45,  48,  53,  54,  55,  56,  58,  72,
                            73,  74,  92,  94,  99,  100, 146, 147, 148, 149, 150, 157, 161, 162,
                            164, 167, 168, 170, 171, 172};

// The gameplay reactions by id: the player subsystem's rows
// (PLAYER_EVENT_ROWS, PLAYER_CATEGORY_EVENT_ROWS), the behaviour modules'
// (BEHAVIOR_EVENT_ROWS) and the few below (40 the take-off mark of the
// multi-actor animations, the ball actions' nine and their contact
// moments 95 and 105, the rules' cut point 39); every other id is ignored.
struct HANDLER_ROW {
  int id;
  ANIM_EVENT_HANDLER handler;
};
constexpr HANDLER_ROW kHandlers[] = {
    {4, [](const ANIM_EVENT*, const ANIM_CLIP*, GAME_ACTOR* actor) { Anim_OnEvent4(actor); }},
    {34, &Player_OnEventBallRelease},
    {35, &Player_OnEventBallCatch},
    {40, &MultiAnim_OnTakeOffEvent},
    {43, &Player_OnEventHandOff},
    {51, &Player_OnEventStateMark},
    {95, &Ball_OnAnimEvent95},
    {105, &Ball_OnAnimEvent105},
    {39, &Rules_OnAnimEvent39},
    {143, &Player_OnEventAiCommand},
    {169, &Player_OnEventStateHook},
    // The ball actions (ball_actions.h).
    {18, &Ball_OnAnimEvent18},
    {19, &Ball_OnAnimEvent19},
    {20, &Ball_OnAnimEvent20},
    {21, &Ball_OnAnimEvent21},
    {41, &Ball_OnAnimEvent41},
    {57, &Ball_OnAnimEvent57},
    {96, &Ball_OnAnimEvent96},
    {103, &Ball_OnAnimEvent103},
    {104, &Ball_OnAnimEvent104},
};

constexpr uint32_t FlagsOf(int id) {
  uint32_t flags = 0;
  for (int s : kStops)
    if (s == id) flags |= ANIM_EVENT_STOPS_SLICE;
  for (const auto& r : kTailRanges)
    if (id >= r[0] && id <= r[1]) flags |= ANIM_EVENT_TAIL_SKIPPABLE;
  return flags;
}

// The player subsystem's rows and the behaviour modules' (same form).
constexpr const PLAYER_EVENT_ROW* PlayerRow(int id) {
  for (const PLAYER_EVENT_ROW& r : PLAYER_EVENT_ROWS)
    if (r.id == id) return &r;
  for (const PLAYER_EVENT_ROW& r : PLAYER_CATEGORY_EVENT_ROWS)
    if (r.id == id) return &r;
  for (const PLAYER_EVENT_ROW& r : BEHAVIOR_EVENT_ROWS)
    if (r.id == id) return &r;
  return nullptr;
}

// Every player row's class byte is the tail bit of its id, and no id has
// two handlers or is both handled and ignored.
constexpr bool PlayerRowsAgree() {
  for (int id = 0; id < ANIM_EVENT_KIND_COUNT; ++id) {
    int claims = 0;
    for (const PLAYER_EVENT_ROW& r : PLAYER_EVENT_ROWS) claims += r.id == id;
    for (const PLAYER_EVENT_ROW& r : PLAYER_CATEGORY_EVENT_ROWS) claims += r.id == id;
    for (const PLAYER_EVENT_ROW& r : BEHAVIOR_EVENT_ROWS) claims += r.id == id;
    for (const HANDLER_ROW& h : kHandlers) claims += h.id == id;
    for (int s : kIgnored) claims += s == id;
    if (claims > 1) return false;
    const PLAYER_EVENT_ROW* r = PlayerRow(id);
    if (r && r->event_class != (FlagsOf(id) & ANIM_EVENT_TAIL_SKIPPABLE)) return false;
  }
  return true;
}
static_assert(PlayerRowsAgree(), "the player rows agree with the kind table's classes and claim their ids alone");

constexpr ANIM_EVENT_KIND KindOf(int id) {
  ANIM_EVENT_HANDLER handler = nullptr;
  for (int s : kIgnored)
    if (s == id) handler = &Anim_IgnoreEvent;
  if (const PLAYER_EVENT_ROW* r = PlayerRow(id)) handler = r->handler;
  for (const HANDLER_ROW& h : kHandlers)
    if (h.id == id) handler = h.handler;
  return {FlagsOf(id), handler};
}

constexpr ANIM_EVENT_KIND_ROWS BuildTable() {
  ANIM_EVENT_KIND_ROWS t{};
  for (int i = 0; i < ANIM_EVENT_KIND_COUNT; ++i) t.rows[i] = KindOf(i);
  return t;
}

constexpr bool EveryIdHasItsReaction() {
  for (int i = 0; i < ANIM_EVENT_KIND_COUNT; ++i)
    if (!KindOf(i).handler) return false;
  return true;
}
static_assert(EveryIdHasItsReaction(), "every event id is handled or ignored");

// ----------------------------------------------------------------- checks

struct SPAN {
  uintptr_t start, end;
};

// One check over one or more blocks: the parts every record names, in
// absolute addresses, so that a record and its alias can be tested for
// shared bytes together.
struct CHECK {
  std::vector<SPAN> spans;

  static int Inside(const uint8_t* p, uint64_t need, uint32_t align, const uint8_t* blob, uint64_t size) {
    if (!p || p < blob) return 0;
    const uint64_t at = static_cast<uint64_t>(p - blob);
    if (at > size || need > size - at) return 0;
    return align <= 1 || (reinterpret_cast<uintptr_t>(p) & (align - 1)) == 0;
  }
  // The target of a pointer field in the record's form; *out null for 0.
  static int Target(const uint32_t* field, int stored, uint64_t need, uint32_t align, const uint8_t* blob,
                    uint64_t size, const uint8_t** out) {
    *out = nullptr;
    const uint32_t v = *field;
    if (v == 0) return 1;
    const uint8_t* p;
    if (stored) {
      const int64_t at = (reinterpret_cast<const uint8_t*>(field) - blob) + static_cast<int32_t>(v - 1u);
      if (at < 0) return 0;
      p = blob + at;
    } else {
      p = static_cast<const uint8_t*>(Window_FromOffset(v));
    }
    if (!Inside(p, need, align, blob, size)) return 0;
    *out = p;
    return 1;
  }
  void Note(const void* p, uint64_t n) {
    if (n) spans.push_back({reinterpret_cast<uintptr_t>(p), reinterpret_cast<uintptr_t>(p) + n});
  }
  int Disjoint() {
    std::sort(spans.begin(), spans.end(), [](const SPAN& a, const SPAN& b) { return a.start < b.start; });
    for (size_t i = 1; i < spans.size(); ++i)
      if (spans[i].start < spans[i - 1].end) return 0;
    return 1;
  }
};

uint64_t HeaderBytes(const ANIM_CLIP* c) { return sizeof(ANIM_CLIP) + 4ull * Anim_ClipCurveCount(c); }

// The highest curve-key time (1/300 s) that sampling asks for: the clip's
// duration in scaled time. Sampling clamps to it.
int64_t CurveFrameLimit(const ANIM_CLIP* c) {
  // As the sampler computes it: the scaled end time in float, then 1/300 s.
  const float tau = c->duration * c->time_scale;
  const double f = std::round(static_cast<double>(tau) * 300.0);
  if (std::isnan(f)) return INT64_MAX;
  if (f < -2147483648.0) return -2147483648ll;
  if (f > 2147483647.0) return 2147483647ll;
  return static_cast<int64_t>(f);
}

int32_t CurveTime(uint32_t key) { return static_cast<int32_t>(key) >> 8; }

// The record's header inside the block and noted.
int CheckHeader(CHECK* k, const ANIM_CLIP* c, const uint8_t* blob, uint64_t size) {
  if (!CHECK::Inside(reinterpret_cast<const uint8_t*>(c), sizeof(ANIM_CLIP), 4, blob, size)) return 0;
  if (!CHECK::Inside(reinterpret_cast<const uint8_t*>(c), HeaderBytes(c), 4, blob, size)) return 0;
  // A time of 0 or past the float range would leave the time walks of a
  // looping clip nowhere to go.
  if (!(c->duration > 0.0f && c->duration <= FLT_MAX)) return 0;
  if (!(c->time_scale > 0.0f && c->time_scale <= FLT_MAX)) return 0;
  k->Note(c, HeaderBytes(c));
  return 1;
}

// A record that owns its data, in stored (1) or bound (0) form.
int CheckOwning(CHECK* k, const ANIM_CLIP* c, int stored, const uint8_t* blob, uint64_t size) {
  if (!CheckHeader(k, c, blob, size)) return 0;
  const uint8_t* p;
  if (stored && !CHECK::Target(&c->link.offset, 1, sizeof(ANIM_CLIP), 4, blob, size, &p)) return 0;
  const uint64_t n = Anim_ClipKeyCount(c);
  if (n == 0) return 0;
  const uint64_t values = Anim_ClipRotationCount(c) + Anim_ClipTranslationCount(c);
  const uint64_t pose_bytes = n * values * ((c->word_b & ANIM_CLIP_COMPACT) ? 4 : 6);
  const uint64_t root_bytes = n * ((c->word_b & ANIM_CLIP_NO_ROOT_HEADING) ? 6 : 8);
  struct ARRAY {
    const uint32_t* field;
    uint64_t bytes;
    uint32_t align;
  };
  const ARRAY arrays[] = {{&c->key_gaps.offset, n - 1, 1},
                          {&c->key_poses.offset, pose_bytes, 4},
                          {&c->root_keys.offset, root_bytes, 4}};
  for (const ARRAY& a : arrays) {
    if (!CHECK::Target(a.field, stored, a.bytes, a.align, blob, size, &p)) return 0;
    if (a.bytes && !p) return 0;
    k->Note(p, a.bytes);
  }
  // Events up to the closing entry.
  if (!CHECK::Target(&c->events.offset, stored, sizeof(ANIM_EVENT), 4, blob, size, &p) || !p) return 0;
  const ANIM_EVENT* e = reinterpret_cast<const ANIM_EVENT*>(p);
  uint64_t count = 0;
  float last = -INFINITY;
  for (;;) {
    if (!CHECK::Inside(reinterpret_cast<const uint8_t*>(e + count), sizeof(ANIM_EVENT), 4, blob, size)) return 0;
    // A payload holds at least the words the event's handler reads; a
    // chance clip's (99) is the row {request, chance}.
    const int32_t own_words = e[count].id == 99 ? 2 : 1;
    const uint64_t payload_bytes = 4ull * std::max({own_words, Player_GetEventPayloadWords(e[count].id),
                                                    Behavior_GetEventPayloadWords(e[count].id)});
    const uint8_t* payload;
    if (!CHECK::Target(&e[count].payload.offset, stored, payload_bytes, 4, blob, size, &payload)) return 0;
    if (e[count].id == ANIM_EVENT_END_ID) {
      ++count;
      break;
    }
    if (!(e[count].time >= last)) return 0;  // out of order, or not a number
    last = e[count++].time;
  }
  k->Note(e, count * sizeof(ANIM_EVENT));
  // Named channels: entries and keys, joints inside the 64-row joint map.
  if (!CHECK::Target(&c->named_channels.offset, stored, 4, 4, blob, size, &p)) return 0;
  if (p) {
    const int32_t channels = reinterpret_cast<const ANIM_NAMED_CHANNELS*>(p)->count;
    if (channels < 0) return 0;
    const uint64_t bytes = 4 + 8ull * channels + 12ull * channels * n;
    if (!CHECK::Inside(p, bytes, 4, blob, size)) return 0;
    const ANIM_NAMED_CHANNEL* entry = reinterpret_cast<const ANIM_NAMED_CHANNEL*>(p + 4);
    for (int32_t i = 0; i < channels; ++i)
      if (entry[i].joint >= 64) return 0;
    k->Note(p, bytes);
  }
  // Curve channels: keys up to one at or past the clip's end.
  const KZPTR32<const uint32_t>* curves = Anim_GetCurveChannels(c);
  const int64_t limit = CurveFrameLimit(c);
  for (uint32_t i = 0; i < Anim_ClipCurveCount(c); ++i) {
    if (!CHECK::Target(&curves[i].offset, stored, 8, 4, blob, size, &p)) return 0;
    if (!p) continue;
    const uint32_t* key = reinterpret_cast<const uint32_t*>(p);
    uint64_t m = 1;
    for (;; ++m) {
      if (!CHECK::Inside(reinterpret_cast<const uint8_t*>(key + m), 4, 4, blob, size)) return 0;
      if (CurveTime(key[m]) >= limit) break;
    }
    k->Note(key, (m + 1) * 4);
  }
  return 1;
}

// An alias record in its stored form: its own header, no link and no data
// but the source's name hash at +40 (when named allows one).
int CheckAliasHeader(CHECK* k, const ANIM_CLIP* c, const uint8_t* blob, uint64_t size, int named) {
  if (!CheckHeader(k, c, blob, size) || c->events.offset != 0 || c->link.offset != 0) return 0;
  if (c->key_gaps.offset || c->root_keys.offset || c->named_channels.offset) return 0;
  if (!named && c->key_poses.offset) return 0;
  const KZPTR32<const uint32_t>* curves = Anim_GetCurveChannels(c);
  for (uint32_t i = 0; i < Anim_ClipCurveCount(c); ++i)
    if (curves[i].offset) return 0;
  return 1;
}

int IsStored(uint32_t word) { return (word & 1u) != 0; }

struct MULTI_VIEW {
  const ANIM_MULTI_CLIP* multi;
  std::vector<const ANIM_CLIP*> clips;
  int stored;
};

// The multi-actor header, its entries and where they point; no record yet.
int CheckMultiHeader(CHECK* k, const ANIM_MULTI_CLIP* m, const uint8_t* blob, uint64_t size, MULTI_VIEW* view) {
  const uint8_t* at = reinterpret_cast<const uint8_t*>(m);
  if (!CHECK::Inside(at, sizeof(ANIM_MULTI_CLIP), 4, blob, size)) return 0;
  const uint64_t bytes = sizeof(ANIM_MULTI_CLIP) + 16ull * m->actor_count;
  if (!CHECK::Inside(at, bytes, 4, blob, size)) return 0;
  k->Note(m, bytes);
  const ANIM_MULTI_ACTOR_ENTRY* entries = Anim_MultiClipEntries(m);
  view->multi = m;
  // Without actors only a nonzero link tells the two forms apart.
  view->stored = m->actor_count ? IsStored(entries[0].clip.offset) : m->link.offset == 0 || IsStored(m->link.offset);
  const uint8_t* p;
  if (view->stored && !CHECK::Target(&m->link.offset, 1, sizeof(ANIM_MULTI_CLIP), 4, blob, size, &p)) return 0;
  view->clips.clear();
  for (uint32_t i = 0; i < m->actor_count; ++i) {
    if (!CHECK::Target(&entries[i].clip.offset, view->stored, sizeof(ANIM_CLIP), 4, blob, size, &p) || !p)
      return 0;
    view->clips.push_back(reinterpret_cast<const ANIM_CLIP*>(p));
  }
  return 1;
}

// Every record of an owning multi-clip in the multi-clip's form.
int CheckMultiOwning(CHECK* k, const MULTI_VIEW& v, const uint8_t* blob, uint64_t size) {
  for (const ANIM_CLIP* c : v.clips) {
    if (c->events.offset == 0 || IsStored(c->events.offset) != v.stored) return 0;
    if (!CheckOwning(k, c, v.stored, blob, size)) return 0;
  }
  return 1;
}

int IsMultiAlias(const MULTI_VIEW& v) { return !v.clips.empty() && v.clips[0]->events.offset == 0; }

void FixUpEventPayloads(ANIM_EVENT* e, void (*convert)(uint32_t*)) {
  for (;; ++e) {
    convert(&e->payload.offset);
    if (e->id == ANIM_EVENT_END_ID) return;
  }
}

ANIM_CLIP* ClipAt(ANIM_MULTI_CLIP* m, uint32_t i) { return Anim_MultiClipEntries(m)[i].clip.get(); }

// ------------------------------------------------------- bound pairs

uint8_t* ItemData(const KZPACKAGE_HEADER* h, const RESOURCE_ITEM* item, uint32_t* size) {
  return Util_GetItemDataExtent(h, item, ANIM_CLIP_DATA_KIND, size);
}

// What a pointer word names in either form (the low bit tells them apart).
const uint8_t* Named(const uint32_t* field) {
  if (*field == 0) return nullptr;
  if (IsStored(*field)) return Util_SelfRelativeTarget(field, *field);
  return static_cast<const uint8_t*>(Window_FromOffset(*field));
}
const uint8_t* EventsAt(const ANIM_CLIP* c) { return Named(&c->events.offset); }

// The end of the loaded clip-data block of the package that holds p with
// n bytes behind it (4-aligned); null when none does.
const uint8_t* BlockEnd(const KZPACKAGE_HEADER* h, const void* p, uint64_t n) {
  const uint8_t* at = static_cast<const uint8_t*>(p);
  if (!h || !at || (reinterpret_cast<uintptr_t>(at) & 3u)) return nullptr;
  for (uint32_t i = 0; i < h->block_count; ++i) {
    const KZPACKAGE_BLOCK* b = h->Block(i);
    if (b->data_kind != ANIM_CLIP_DATA_KIND || !b->address) continue;
    const uint8_t* base = b->Address();
    if (at >= base && at - base <= b->size && n <= b->size - static_cast<uint64_t>(at - base))
      return base + b->size;
  }
  return nullptr;
}
int InPackage(const KZPACKAGE_HEADER* h, const void* p, uint64_t n) { return BlockEnd(h, p, n) != nullptr; }

// The record a bound clip's link names, when it is a clip of the package
// sharing x's event list; else null.
ANIM_CLIP* Partner(const KZPACKAGE_HEADER* h, const ANIM_CLIP* x) {
  if (x->link.offset == 0 || IsStored(x->link.offset)) return nullptr;
  ANIM_CLIP* p = x->link.get();
  if (p == x || !InPackage(h, p, sizeof(ANIM_CLIP)) || !EventsAt(x) || EventsAt(p) != EventsAt(x)) return nullptr;
  return p;
}

// Of a bound pair, the alias is the one whose item's data cannot hold the
// shared event list: an owner's check found its list inside its own.
int OutsideItem(const void* record, uint32_t item_bytes, uint64_t header_bytes, const uint8_t* e) {
  const uint8_t* at = static_cast<const uint8_t*>(record);
  return !(e >= at + header_bytes && e < at + item_bytes);
}

// 1 for a bound alias: the item's record (with size bytes of item data)
// links to a partner that owns the data it points at.
int IsBoundAlias(const KZPACKAGE_HEADER* h, const ANIM_CLIP* x, uint32_t size) {
  if (x->events.offset == 0 || IsStored(x->events.offset)) return 0;
  return Partner(h, x) && OutsideItem(x, size, sizeof(ANIM_CLIP), EventsAt(x));
}

// The first record of a multi-clip of the package in either form; null
// when it has none or it lies outside.
const ANIM_CLIP* FirstRecord(const KZPACKAGE_HEADER* h, const ANIM_MULTI_CLIP* m) {
  if (!InPackage(h, m, sizeof(ANIM_MULTI_CLIP) + sizeof(ANIM_MULTI_ACTOR_ENTRY)) || m->actor_count == 0)
    return nullptr;
  const ANIM_CLIP* c = reinterpret_cast<const ANIM_CLIP*>(Named(&Anim_MultiClipEntries(m)[0].clip.offset));
  return InPackage(h, c, sizeof(ANIM_CLIP)) ? c : nullptr;
}

// The multi-clip a bound multi-clip's link names, when its first record
// shares the event list of x's first record; else null.
ANIM_MULTI_CLIP* MultiPartner(const KZPACKAGE_HEADER* h, const ANIM_MULTI_CLIP* x) {
  const ANIM_CLIP* first = FirstRecord(h, x);
  if (!first || x->link.offset == 0 || IsStored(x->link.offset)) return nullptr;
  ANIM_MULTI_CLIP* p = x->link.get();
  const ANIM_CLIP* other = p == x ? nullptr : FirstRecord(h, p);
  if (!other || !EventsAt(first) || EventsAt(other) != EventsAt(first)) return nullptr;
  return p;
}

int IsBoundMultiAlias(const KZPACKAGE_HEADER* h, const ANIM_MULTI_CLIP* x, uint32_t size) {
  if (x->actor_count == 0 || IsStored(Anim_MultiClipEntries(x)[0].clip.offset)) return 0;
  return MultiPartner(h, x) && OutsideItem(x, size, sizeof(ANIM_MULTI_CLIP), EventsAt(FirstRecord(h, x)));
}

// 1 when the two records name the same data.
int SameData(const ANIM_CLIP* a, const ANIM_CLIP* b) {
  if (a->key_gaps.offset != b->key_gaps.offset || a->key_poses.offset != b->key_poses.offset ||
      a->root_keys.offset != b->root_keys.offset || a->events.offset != b->events.offset ||
      a->named_channels.offset != b->named_channels.offset)
    return 0;
  const KZPTR32<const uint32_t>* ca = Anim_GetCurveChannels(a);
  const KZPTR32<const uint32_t>* cb = Anim_GetCurveChannels(b);
  for (uint32_t i = 0; ca && i < Anim_ClipCurveCount(a); ++i)
    if (ca[i].offset != cb[i].offset) return 0;
  return 1;
}

// A record that looks like a bound alias is taken as bound only when every
// word it reads checks: its header in its item's data, its partner a bound
// owner of the same layout, and the data words the partner's.
int CheckBoundAlias(const KZPACKAGE_HEADER* h, const ANIM_CLIP* x, uint32_t size) {
  CHECK k, owner;
  if (!IsBoundAlias(h, x, size) || !CheckHeader(&k, x, reinterpret_cast<const uint8_t*>(x), size)) return 0;
  const ANIM_CLIP* s = x->link.get();
  const uint8_t* end = BlockEnd(h, s, sizeof(ANIM_CLIP));
  const uint8_t* at = reinterpret_cast<const uint8_t*>(s);
  return end && CheckOwning(&owner, s, 0, at, static_cast<uint64_t>(end - at)) && owner.Disjoint() &&
         Anim_CheckAliasLayout(s, x) && SameData(s, x);
}
int CheckBoundMultiAlias(const KZPACKAGE_HEADER* h, const ANIM_MULTI_CLIP* m, uint32_t size) {
  CHECK k, owner;
  MULTI_VIEW v, sv;
  const uint8_t* blob = reinterpret_cast<const uint8_t*>(m);
  if (!IsBoundMultiAlias(h, m, size) || !CheckMultiHeader(&k, m, blob, size, &v) || v.stored) return 0;
  for (const ANIM_CLIP* c : v.clips)
    if (!CheckHeader(&k, c, blob, size)) return 0;
  const ANIM_MULTI_CLIP* s = m->link.get();
  const uint8_t* end = BlockEnd(h, s, sizeof(ANIM_MULTI_CLIP));
  const uint8_t* at = reinterpret_cast<const uint8_t*>(s);
  if (!end || !CheckMultiHeader(&owner, s, at, static_cast<uint64_t>(end - at), &sv) || sv.stored ||
      sv.clips.size() < v.clips.size() || !CheckMultiOwning(&owner, sv, at, static_cast<uint64_t>(end - at)) ||
      !owner.Disjoint())
    return 0;
  for (size_t i = 0; i < v.clips.size(); ++i)
    if (!Anim_CheckAliasLayout(sv.clips[i], v.clips[i]) || !SameData(sv.clips[i], v.clips[i])) return 0;
  return 1;
}

// A source's link is free for a new alias when it is 0 or names a bound
// partner (a bind made the pair; the unbind frees it again).
int LinkFree(const KZPACKAGE_HEADER* h, const ANIM_CLIP* s) {
  if (s->link.offset == 0) return 1;
  const ANIM_CLIP* p = Partner(h, s);
  return p && p->link.get() == s;
}
int MultiLinkFree(const KZPACKAGE_HEADER* h, const ANIM_MULTI_CLIP* s) {
  if (s->link.offset == 0) return 1;
  const ANIM_MULTI_CLIP* p = MultiPartner(h, s);
  return p && p->link.get() == s;
}

// An owner's link back to a bound partner is cleared before the owner is
// converted back: the bind wrote it over a stored 0.
void FreeLink(const KZPACKAGE_HEADER* h, ANIM_CLIP* owner) {
  const ANIM_CLIP* p = Partner(h, owner);
  if (p && p->link.get() == owner) owner->link.offset = 0;
}

// The stored words of an alias: no link, no data, the source's name hash.
void RestoreAlias(const KZPACKAGE_HEADER* h, ANIM_CLIP* a, uint32_t source_name) {
  ANIM_CLIP* source = Partner(h, a);
  if (source && source->link.get() == a) source->link.offset = 0;
  a->link.offset = 0;
  a->key_gaps.offset = 0;
  a->key_poses.offset = source_name;
  a->root_keys.offset = 0;
  a->events.offset = 0;
  a->named_channels.offset = 0;
  KZPTR32<const uint32_t>* curves = Anim_GetCurveChannels(a);
  for (uint32_t i = 0; curves && i < Anim_ClipCurveCount(a); ++i) curves[i].offset = 0;
}

// The name of the first item of the type whose clip data is at data; 0
// when none (the alias is then given back without a source).
uint32_t ItemNameOf(const KZPACKAGE_HEADER* h, uint32_t type_hash, const void* data) {
  for (uint32_t i = 0; i < h->item_count; ++i) {
    const RESOURCE_ITEM* item = h->Item(i);
    if (item->type_hash == type_hash && Util_FindResourceChunk(item, h, ANIM_CLIP_DATA_KIND, nullptr) == data)
      return item->name_hash;
  }
  return 0;
}

}  // namespace anim_clip_local

constexpr ANIM_EVENT_KIND_ROWS ANIM_EVENT_KIND_TABLE = anim_clip_local::BuildTable();

const int32_t ANIM_SIDE_VALUE_TABLE[ANIM_SIDE_VALUE_COUNT] = {0, 1, 2, 3, 4, 5, 6, 7};
const int32_t ANIM_SIDE_MIRROR_TABLE[2] = {1, 0};

void Anim_IgnoreEvent(const ANIM_EVENT*, const ANIM_CLIP*, GAME_ACTOR*) {}

const ANIM_EVENT_KIND* Anim_GetEventKind(int32_t id) {
  return id >= 0 && id < ANIM_EVENT_KIND_COUNT ? &ANIM_EVENT_KIND_TABLE.rows[id] : nullptr;
}

KZPTR32<const uint32_t>* Anim_GetCurveChannels(const ANIM_CLIP* clip) {
  if (!clip || Anim_ClipCurveCount(clip) == 0) return nullptr;
  return reinterpret_cast<KZPTR32<const uint32_t>*>(const_cast<ANIM_CLIP*>(clip) + 1);
}

void Anim_FindKeySegment(const ANIM_CLIP* clip, uint32_t* out_k, float t, uint32_t* out_k1, float* out_u) {
  const uint32_t n = Anim_ClipKeyCount(clip);
  if (n < 2) {
    *out_k = *out_k1 = 0;
    *out_u = 0.0f;
    return;
  }
  const uint8_t* gaps = clip->key_gaps.get();
  const float f = static_cast<float>(Anim_ClipKeyRate(clip)) * clip->time_scale * t;
  // Frames stay below 2^23 (fewer than 2^15 keys, gaps under 256), exact
  // in a float: "f is past the frame" is the integer test frame < limit,
  // limit the smallest integer not below f (0 for f not positive or NaN).
  uint32_t limit = 0;
  if (f >= 16777216.0f) {
    limit = 16777216u;
  } else if (f > 0.0f) {
    const uint32_t whole = static_cast<uint32_t>(f);
    limit = whole + (static_cast<float>(whole) < f ? 1u : 0u);
  }
  uint32_t k = 0, frame = 0, next = gaps[0] + 1u;
  // Sixteen keys at a time while the time lies past the sixteenth (the
  // frames only grow, so the scan would pass every key between); then key
  // by key as before. Gaps k + 1 .. k + 16 are read only up to key n - 2.
  const __m128i zero = _mm_setzero_si128();
  while (k + 18 <= n && next < limit) {
    const __m128i sums = _mm_sad_epu8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(gaps + k + 1)), zero);
    const uint32_t block = static_cast<uint32_t>(_mm_cvtsi128_si32(sums) + _mm_extract_epi16(sums, 4)) + 16u;
    if (!(next + block < limit)) break;
    frame = next + block - (gaps[k + 16] + 1u);
    next += block;
    k += 16;
  }
  while (next < limit && k + 2 < n) {
    ++k;
    frame = next;
    next += gaps[k] + 1u;
  }
  float u = (f - static_cast<float>(frame)) / static_cast<float>(next - frame);
  if (u > 1.0f) u = 1.0f;
  *out_k = k;
  *out_k1 = k + 1;
  *out_u = u;
}

// ------------------------------------------------------------------ events

ANIM_EVENT* Anim_GetEventList(const ANIM_CLIP* clip) {
  ANIM_EVENT* e = clip ? clip->events.get() : nullptr;
  return e && e->id != ANIM_EVENT_END_ID ? e : nullptr;
}

ANIM_EVENT* Anim_NextEvent(const ANIM_EVENT* event) {
  if (!event || event->id == ANIM_EVENT_END_ID) return nullptr;
  ANIM_EVENT* next = const_cast<ANIM_EVENT*>(event + 1);
  return next->id == ANIM_EVENT_END_ID ? nullptr : next;
}

ANIM_EVENT* Anim_GetLastEvent(const ANIM_CLIP* clip) {
  ANIM_EVENT* last = nullptr;
  for (ANIM_EVENT* e = Anim_GetEventList(clip); e; e = Anim_NextEvent(e)) last = e;
  return last;
}

ANIM_EVENT* Anim_PrevEvent(const ANIM_CLIP* clip, const ANIM_EVENT* event) {
  ANIM_EVENT* first = Anim_GetEventList(clip);
  if (!first || !event || event <= first) return nullptr;
  return const_cast<ANIM_EVENT*>(event - 1);
}

ANIM_EVENT* Anim_FindNextEvent(int32_t id, const ANIM_EVENT* event) {
  for (ANIM_EVENT* e = Anim_NextEvent(event); e; e = Anim_NextEvent(e))
    if (e->id == id) return e;
  return nullptr;
}

ANIM_EVENT* Anim_FindEvent(const ANIM_CLIP* clip, int32_t id) {
  for (ANIM_EVENT* e = Anim_GetEventList(clip); e; e = Anim_NextEvent(e))
    if (e->id == id) return e;
  return nullptr;
}

ANIM_EVENT* Anim_FindLastEvent(const ANIM_CLIP* clip, int32_t id) {
  ANIM_EVENT* found = nullptr;
  for (ANIM_EVENT* e = Anim_GetEventList(clip); e; e = Anim_NextEvent(e))
    if (e->id == id) found = e;
  return found;
}

ANIM_EVENT* Anim_FindEventAfterTime(const ANIM_CLIP* clip, float t) {
  for (ANIM_EVENT* e = Anim_GetEventList(clip); e; e = Anim_NextEvent(e))
    if (e->time > t) return e;
  return nullptr;
}

ANIM_EVENT* Anim_FindEventBeforeTime(const ANIM_CLIP* clip, float t) {
  ANIM_EVENT* found = nullptr;
  for (ANIM_EVENT* e = Anim_GetEventList(clip); e; e = Anim_NextEvent(e))
    if (e->time < t) found = e;
  return found;
}

ANIM_EVENT* Anim_FindIdAfterTime(const ANIM_CLIP* clip, int32_t id, float t) {
  for (ANIM_EVENT* e = Anim_FindEventAfterTime(clip, t); e; e = Anim_NextEvent(e))
    if (e->id == id) return e;
  return nullptr;
}

ANIM_EVENT* Anim_FindIdBeforeTime(const ANIM_CLIP* clip, int32_t id, float t) {
  for (ANIM_EVENT* e = Anim_FindEventBeforeTime(clip, t); e; e = Anim_PrevEvent(clip, e))
    if (e->id == id) return e;
  return nullptr;
}

float Anim_GetEventTime(const ANIM_CLIP* clip, int32_t id) {
  const ANIM_EVENT* e = Anim_FindEvent(clip, id);
  return e ? e->time : ANIM_NO_EVENT_TIME;
}

// ---------------------------------------------------------- named channels

int32_t Anim_GetNamedChannelCount(const ANIM_CLIP* clip) {
  const ANIM_NAMED_CHANNELS* block = clip ? clip->named_channels.get() : nullptr;
  return block ? block->count : 0;
}

const ANIM_NAMED_CHANNEL* Anim_GetNamedChannelEntry(const ANIM_CLIP* clip, int32_t channel) {
  if (channel < 0 || channel >= Anim_GetNamedChannelCount(clip)) return nullptr;
  return reinterpret_cast<const ANIM_NAMED_CHANNEL*>(clip->named_channels.get() + 1) + channel;
}

int32_t Anim_FindNamedChannel(const ANIM_CLIP* clip, uint32_t name_hash) {
  const int32_t n = Anim_GetNamedChannelCount(clip);
  for (int32_t i = 0; i < n; ++i)
    if (Anim_GetNamedChannelEntry(clip, i)->name_hash == name_hash) return i;
  return -1;
}

int32_t Anim_HasNamedChannel(const ANIM_CLIP* clip, uint32_t name_hash) {
  return Anim_FindNamedChannel(clip, name_hash) >= 0 ? 1 : 0;
}

// ----------------------------------------------------------------- lookups

void Anim_SetClipServices(const ANIM_CLIP_SERVICES* s) {
  anim_clip_local::services = s ? *s : ANIM_CLIP_SERVICES{};
}
const ANIM_CLIP_SERVICES& Anim_GetClipServices() { return anim_clip_local::services; }

ANIM_CLIP* Anim_FindClip(uint32_t context_hash, uint32_t name_hash) {
  return static_cast<ANIM_CLIP*>(Util_FindResource(ANIM_CLIP_DATA_KIND, context_hash, name_hash,
                                                   ANM_SINGLE_ACTOR_RESOURCE_TYPE, 0, nullptr, 0));
}

ANIM_MULTI_CLIP* Anim_FindMultiClip(uint32_t context_hash, uint32_t name_hash) {
  return static_cast<ANIM_MULTI_CLIP*>(Util_FindResource(ANIM_CLIP_DATA_KIND, context_hash, name_hash,
                                                         ANM_MULTIPLE_ACTOR_RESOURCE_TYPE, 0, nullptr, 0));
}

namespace anim_clip_local {
int OnlineGame() { return services.online_game_in_progress && services.online_game_in_progress(); }
// Another try is worth an update pass only while a load may still bring the clip.
int WaitForLoad() {
  return OnlineGame() && services.package_loading && services.package_loading() && !Util_UpdateEngine();
}
}  // namespace anim_clip_local

ANIM_CLIP* Anim_RequireClip(uint32_t context_hash, uint32_t name_hash) {
  ANIM_CLIP* clip = Anim_FindClip(context_hash, name_hash);
  while (!clip && anim_clip_local::WaitForLoad()) clip = Anim_FindClip(context_hash, name_hash);
  if (clip) clip->word_c |= ANIM_CLIP_IN_USE;
  return clip;
}

ANIM_MULTI_CLIP* Anim_RequireMultiClip(uint32_t context_hash, uint32_t name_hash) {
  ANIM_MULTI_CLIP* multi = Anim_FindMultiClip(context_hash, name_hash);
  while (!multi && anim_clip_local::WaitForLoad()) multi = Anim_FindMultiClip(context_hash, name_hash);
  for (uint32_t i = 0; multi && i < multi->actor_count; ++i)
    if (ANIM_CLIP* c = anim_clip_local::ClipAt(multi, i)) c->word_c |= ANIM_CLIP_IN_USE;
  return multi;
}

int32_t Anim_HasClip(uint32_t context_hash, uint32_t name_hash) {
  return Anim_FindClip(context_hash, name_hash) ? 1 : 0;
}

int32_t Anim_HasMultiActorAnim(uint32_t context_hash, uint32_t name_hash) {
  return Anim_FindMultiClip(context_hash, name_hash) ? 1 : 0;
}

// ------------------------------------------------------------------ fix-up

int32_t Anim_CheckClip(const void* data, uint64_t size) {
  using namespace anim_clip_local;
  const uint8_t* blob = static_cast<const uint8_t*>(data);
  const ANIM_CLIP* c = static_cast<const ANIM_CLIP*>(data);
  CHECK k;
  if (!blob || !CHECK::Inside(blob, sizeof(ANIM_CLIP), 4, blob, size)) return 0;
  if (c->events.offset == 0) return CheckAliasHeader(&k, c, blob, size, 1);
  return CheckOwning(&k, c, IsStored(c->events.offset), blob, size) && k.Disjoint();
}

int32_t Anim_CheckMultiClip(const void* data, uint64_t size) {
  using namespace anim_clip_local;
  const uint8_t* blob = static_cast<const uint8_t*>(data);
  CHECK k;
  MULTI_VIEW v;
  if (!blob || !CheckMultiHeader(&k, static_cast<const ANIM_MULTI_CLIP*>(data), blob, size, &v)) return 0;
  if (IsMultiAlias(v)) {
    const ANIM_MULTI_CLIP* m = static_cast<const ANIM_MULTI_CLIP*>(data);
    if (!v.stored || m->link.offset != 0) return 0;
    for (size_t i = 0; i < v.clips.size(); ++i)
      if (!CheckAliasHeader(&k, v.clips[i], blob, size, i == 0)) return 0;
    return k.Disjoint();
  }
  return CheckMultiOwning(&k, v, blob, size) && k.Disjoint();
}

int32_t Anim_CheckAliasLayout(const ANIM_CLIP* source, const ANIM_CLIP* alias) {
  using namespace anim_clip_local;
  constexpr uint32_t kLayoutB = ANIM_CLIP_NO_ROOT_HEADING | ANIM_CLIP_COMPACT | 0xFFFE0000u;
  if ((source->word_a & ~0xFFu) != (alias->word_a & ~0xFFu)) return 0;
  if ((source->word_b & kLayoutB) != (alias->word_b & kLayoutB)) return 0;
  return Anim_ClipCurveCount(alias) == 0 || CurveFrameLimit(alias) <= CurveFrameLimit(source);
}

int32_t Anim_FixUpRecord(ANIM_CLIP* r) {
  if (!r) return 0;
  Util_FixUpSelfRelative(&r->link.offset);
  Util_FixUpSelfRelative(&r->key_gaps.offset);
  Util_FixUpSelfRelative(&r->key_poses.offset);
  Util_FixUpSelfRelative(&r->root_keys.offset);
  Util_FixUpSelfRelative(&r->events.offset);
  Util_FixUpSelfRelative(&r->named_channels.offset);
  KZPTR32<const uint32_t>* curves = Anim_GetCurveChannels(r);
  for (uint32_t i = 0; curves && i < Anim_ClipCurveCount(r); ++i) Util_FixUpSelfRelative(&curves[i].offset);
  if (ANIM_EVENT* e = r->events.get()) anim_clip_local::FixUpEventPayloads(e, &Util_FixUpSelfRelative);
  return 1;
}

int32_t Anim_UnfixRecord(ANIM_CLIP* r) {
  if (!r) return 0;
  if (ANIM_EVENT* e = r->events.get()) anim_clip_local::FixUpEventPayloads(e, &Util_UndoSelfRelative);
  Util_UndoSelfRelative(&r->link.offset);
  Util_UndoSelfRelative(&r->key_gaps.offset);
  Util_UndoSelfRelative(&r->key_poses.offset);
  Util_UndoSelfRelative(&r->root_keys.offset);
  Util_UndoSelfRelative(&r->events.offset);
  Util_UndoSelfRelative(&r->named_channels.offset);
  KZPTR32<const uint32_t>* curves = Anim_GetCurveChannels(r);
  for (uint32_t i = 0; curves && i < Anim_ClipCurveCount(r); ++i) Util_UndoSelfRelative(&curves[i].offset);
  return 1;
}

int32_t Anim_FixUpMultiRecord(ANIM_MULTI_CLIP* m) {
  if (!m) return 0;
  Util_FixUpSelfRelative(&m->link.offset);
  ANIM_MULTI_ACTOR_ENTRY* entries = Anim_MultiClipEntries(m);
  for (uint32_t i = 0; i < m->actor_count; ++i) {
    Util_FixUpSelfRelative(&entries[i].clip.offset);
    Anim_FixUpRecord(entries[i].clip.get());
  }
  return 1;
}

void Anim_CopyAliasData(ANIM_CLIP* source, ANIM_CLIP* alias) {
  alias->key_gaps = source->key_gaps;
  alias->key_poses = source->key_poses;
  alias->root_keys = source->root_keys;
  alias->events = source->events;
  alias->named_channels = source->named_channels;
  KZPTR32<const uint32_t>* from = Anim_GetCurveChannels(source);
  KZPTR32<const uint32_t>* to = reinterpret_cast<KZPTR32<const uint32_t>*>(alias + 1);
  for (uint32_t i = 0; from && i < Anim_ClipCurveCount(source); ++i) to[i] = from[i];
  alias->link = source;
  source->link = alias;
}

void Anim_CopyMultiAliasData(ANIM_MULTI_CLIP* alias, ANIM_MULTI_CLIP* source) {
  for (uint32_t i = 0; i < alias->actor_count; ++i)
    Anim_CopyAliasData(anim_clip_local::ClipAt(source, i), anim_clip_local::ClipAt(alias, i));
  alias->link = source;
  source->link = alias;
}

void* Anim_FindItemDataInContext(uint32_t name_hash, KZPACKAGE_HEADER* header, uint32_t type_hash,
                                 uint32_t* out_size) {
  if (out_size) *out_size = 0;
  RESOURCE_ITEM* item = Util_FindItemInTable(header, name_hash, type_hash);
  uint32_t size = 0;
  void* data = item ? anim_clip_local::ItemData(header, item, &size) : nullptr;
  if (out_size) *out_size = size;
  return data;
}

int ANM_RESOURCE_SINGLE_ACTOR_HANDLER::Bind(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header) {
  using namespace anim_clip_local;
  uint32_t size = 0;
  uint8_t* data = ItemData(header, item, &size);
  if (!data || size < sizeof(ANIM_CLIP) || (reinterpret_cast<uintptr_t>(data) & 3u)) return 0;
  ANIM_CLIP* clip = reinterpret_cast<ANIM_CLIP*>(data);
  if (CheckBoundAlias(header, clip, size)) return 1;  // bound before
  if (!Anim_CheckClip(data, size)) return 0;
  if (clip->events.offset != 0) {
    if (IsStored(clip->events.offset)) Anim_FixUpRecord(clip);
    return 1;
  }
  // An alias: the source must own its data, with the alias's layout, a free
  // link and no bytes shared with the alias's header that the copy writes.
  uint32_t source_size = 0;
  uint8_t* source_data = static_cast<uint8_t*>(
      Anim_FindItemDataInContext(clip->key_poses.offset, header, item->type_hash, &source_size));
  if (!source_data) return 0;
  ANIM_CLIP* source = reinterpret_cast<ANIM_CLIP*>(source_data);
  CHECK k;
  if (!CHECK::Inside(source_data, sizeof(ANIM_CLIP), 4, source_data, source_size) || source->events.offset == 0 ||
      IsBoundAlias(header, source, source_size))
    return 0;
  const int stored = IsStored(source->events.offset);
  if (!CheckOwning(&k, source, stored, source_data, source_size) || !Anim_CheckAliasLayout(source, clip)) return 0;
  k.Note(clip, HeaderBytes(clip));
  // The unbind finds the source's name again from its data.
  if (!k.Disjoint() || !LinkFree(header, source) ||
      ItemNameOf(header, item->type_hash, source) != clip->key_poses.offset)
    return 0;
  if (stored) Anim_FixUpRecord(source);
  Anim_CopyAliasData(source, clip);
  return 1;
}

int ANM_RESOURCE_SINGLE_ACTOR_HANDLER::Unbind(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header) {
  using namespace anim_clip_local;
  uint32_t size = 0;
  uint8_t* data = ItemData(header, item, &size);
  if (!data || size < sizeof(ANIM_CLIP) || (reinterpret_cast<uintptr_t>(data) & 3u)) return 1;
  ANIM_CLIP* clip = reinterpret_cast<ANIM_CLIP*>(data);
  if (clip->events.offset == 0 || IsStored(clip->events.offset)) return 1;  // stored form
  CHECK k;
  if (IsBoundAlias(header, clip, size)) {
    if (!CheckHeader(&k, clip, data, size)) return 0;
    const uint32_t name = ItemNameOf(header, item->type_hash, clip->link.get());
    RestoreAlias(header, clip, name);
    return name != 0;
  }
  if (!Anim_CheckClip(data, size)) return 0;
  FreeLink(header, clip);
  Anim_UnfixRecord(clip);
  return 1;
}

int ANM_RESOURCE_MULTIPLE_ACTOR_HANDLER::Bind(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header) {
  using namespace anim_clip_local;
  uint32_t size = 0;
  uint8_t* data = ItemData(header, item, &size);
  if (!data || size < sizeof(ANIM_MULTI_CLIP) || (reinterpret_cast<uintptr_t>(data) & 3u)) return 0;
  ANIM_MULTI_CLIP* multi = reinterpret_cast<ANIM_MULTI_CLIP*>(data);
  if (CheckBoundMultiAlias(header, multi, size)) return 1;  // bound before
  if (!Anim_CheckMultiClip(data, size)) return 0;
  CHECK k;
  MULTI_VIEW alias;
  CheckMultiHeader(&k, multi, data, size, &alias);
  if (!IsMultiAlias(alias)) {
    if (alias.stored) Anim_FixUpMultiRecord(multi);
    return 1;
  }
  for (const ANIM_CLIP* c : alias.clips) k.Note(c, HeaderBytes(c));
  uint32_t source_size = 0;
  uint8_t* source_data = static_cast<uint8_t*>(
      Anim_FindItemDataInContext(alias.clips[0]->key_poses.offset, header, item->type_hash, &source_size));
  if (!source_data) return 0;
  ANIM_MULTI_CLIP* source_multi = reinterpret_cast<ANIM_MULTI_CLIP*>(source_data);
  MULTI_VIEW source;
  if (!CheckMultiHeader(&k, source_multi, source_data, source_size, &source) || IsMultiAlias(source) ||
      source.clips.size() < alias.clips.size() || IsBoundMultiAlias(header, source_multi, source_size) ||
      !CheckMultiOwning(&k, source, source_data, source_size))
    return 0;
  for (size_t i = 0; i < alias.clips.size(); ++i)
    if (!Anim_CheckAliasLayout(source.clips[i], alias.clips[i]) || !LinkFree(header, source.clips[i])) return 0;
  if (!k.Disjoint() || !MultiLinkFree(header, source_multi) ||
      ItemNameOf(header, item->type_hash, source_multi) != alias.clips[0]->key_poses.offset)
    return 0;
  // The alias's own pointers; its records' data words are the source's after the copy.
  Util_FixUpSelfRelative(&multi->link.offset);
  for (uint32_t i = 0; i < multi->actor_count; ++i) {
    ANIM_MULTI_ACTOR_ENTRY& entry = Anim_MultiClipEntries(multi)[i];
    Util_FixUpSelfRelative(&entry.clip.offset);
  }
  if (source.stored) Anim_FixUpMultiRecord(source_multi);
  Anim_CopyMultiAliasData(multi, source_multi);
  return 1;
}

int ANM_RESOURCE_MULTIPLE_ACTOR_HANDLER::Unbind(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header) {
  using namespace anim_clip_local;
  uint32_t size = 0;
  uint8_t* data = ItemData(header, item, &size);
  if (!data || size < sizeof(ANIM_MULTI_CLIP) || (reinterpret_cast<uintptr_t>(data) & 3u)) return 1;
  ANIM_MULTI_CLIP* multi = reinterpret_cast<ANIM_MULTI_CLIP*>(data);
  CHECK k;
  MULTI_VIEW v;
  if (!CheckMultiHeader(&k, multi, data, size, &v)) return 0;
  if (v.stored) return 1;
  ANIM_MULTI_ACTOR_ENTRY* entries = Anim_MultiClipEntries(multi);
  if (IsBoundMultiAlias(header, multi, size)) {
    ANIM_MULTI_CLIP* source = MultiPartner(header, multi);
    const uint32_t name = ItemNameOf(header, item->type_hash, source);
    for (const ANIM_CLIP* c : v.clips)
      if (!CheckHeader(&k, c, data, size)) return 0;
    for (uint32_t i = 0; i < multi->actor_count; ++i) {
      RestoreAlias(header, entries[i].clip.get(), i == 0 ? name : 0u);
      Util_UndoSelfRelative(&entries[i].clip.offset);
    }
    if (source->link.get() == multi) source->link.offset = 0;
    multi->link.offset = 0;
    return name != 0;
  }
  if (!CheckMultiOwning(&k, v, data, size)) return 0;
  const ANIM_MULTI_CLIP* partner = MultiPartner(header, multi);
  if (partner && partner->link.get() == multi) multi->link.offset = 0;
  for (uint32_t i = 0; i < multi->actor_count; ++i) {
    FreeLink(header, entries[i].clip.get());
    Anim_UnfixRecord(entries[i].clip.get());
    Util_UndoSelfRelative(&entries[i].clip.offset);
  }
  Util_UndoSelfRelative(&multi->link.offset);
  return 1;
}

int ANM_RESOURCE_POSE_TABLE_HANDLER::Bind(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header) {
  return item && header && Util_FindResourceChunk(item, header, ANIM_CLIP_DATA_KIND, nullptr) ? 1 : 0;
}

ANM_RESOURCE_SINGLE_ACTOR_HANDLER& Anim_GetSingleActorHandler() {
  static ANM_RESOURCE_SINGLE_ACTOR_HANDLER handler;
  return handler;
}
ANM_RESOURCE_MULTIPLE_ACTOR_HANDLER& Anim_GetMultipleActorHandler() {
  static ANM_RESOURCE_MULTIPLE_ACTOR_HANDLER handler;
  return handler;
}
ANM_RESOURCE_POSE_TABLE_HANDLER& Anim_GetPoseTableHandler() {
  static ANM_RESOURCE_POSE_TABLE_HANDLER handler;
  return handler;
}

void Anim_RegisterClipHandlers() {
  KZRESOURCEHANDLER* sentinel = &Util_GetResourceRegistry().handlers;
  KZRESOURCEHANDLER* handlers[] = {&Anim_GetSingleActorHandler(), &Anim_GetMultipleActorHandler(),
                                   &Anim_GetPoseTableHandler()};
  for (KZRESOURCEHANDLER* h : handlers) {
    h->Unlink();
    h->LinkFront(sentinel->prev);
  }
}
