#include "gameplay/anim/clip/signature_styles.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/math/angle.h"
#include "engine/math/random.h"
#include "engine/memory/heap.h"
#include "engine/resource/resource_context.h"
#include "engine/resource/resource_iterator.h"
#include "engine/resource/resource_lookup.h"
#include "engine/resource/resource_registry.h"
#include "engine/util/sort.h"
#include "engine/math/hypot.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_multi_clip.h"
#include "gameplay/anim/clip/anim_ref.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/players/clips/foot_events.h"
#include "gameplay/players/order/match_teams.h"
#include "gameplay/players/clips/resource_fixups.h"
#include "league/records/player_data.h"
#include "league/records/ratings/rating_scheme.h"
#include "league/records/record_guard.h"
#include "league/roster/roster_lookup.h"

namespace signature_styles_local {

SIGNATURE_RESOURCE_HANDLER handler;
SIGNATURE_LOADER_SERVICES loader{};
int32_t load_requested = 0;
int32_t built = 0;
SIGNATURE_PACKAGE_SLOT slots[SIGNATURE_KIND_COUNT] = {
    {0, 0, 0, nullptr, 0, nullptr, 0, nullptr, nullptr},  {1, 0, 0, nullptr, 0, nullptr, 0, nullptr, nullptr},
    {2, 0, 0, nullptr, 0, nullptr, 0, nullptr, nullptr},  {3, 0, 0, nullptr, 0, nullptr, 0, nullptr, nullptr},
    {4, 0, 0, nullptr, 0, nullptr, 0, nullptr, nullptr},  {5, 0, 0, nullptr, 0, nullptr, 0, nullptr, nullptr},
    {6, 0, 0, nullptr, 0, nullptr, 0, nullptr, nullptr},  {7, 0, 0, nullptr, 0, nullptr, 0, nullptr, nullptr},
    {8, 0, 0, nullptr, 0, nullptr, 0, nullptr, nullptr},  {9, 0, 0, nullptr, 0, nullptr, 0, nullptr, nullptr},
    {10, 0, 0, nullptr, 0, nullptr, 0, nullptr, nullptr}, {11, 0, 0, nullptr, 0, nullptr, 0, nullptr, nullptr},
    {12, 0, 0, nullptr, 0, nullptr, 0, nullptr, nullptr}, {13, 0, 0, nullptr, 0, nullptr, 0, nullptr, nullptr},
    {14, 0, 0, nullptr, 0, nullptr, 0, nullptr, nullptr}, {15, 0, 0, nullptr, 0, nullptr, 0, nullptr, nullptr},
    {16, 0, 0, nullptr, 0, nullptr, 0, nullptr, nullptr}, {17, 0, 0, nullptr, 0, nullptr, 0, nullptr, nullptr},
    {18, 0, 0, nullptr, 0, nullptr, 0, nullptr, nullptr}, {19, 0, 0, nullptr, 0, nullptr, 0, nullptr, nullptr},
    {20, 0, 0, nullptr, 0, nullptr, 0, nullptr, nullptr}, {21, 0, 0, nullptr, 0, nullptr, 0, nullptr, nullptr},
    {22, 0, 0, nullptr, 0, nullptr, 0, nullptr, nullptr}, {23, 0, 0, nullptr, 0, nullptr, 0, nullptr, nullptr},
    {24, 0, 0, nullptr, 0, nullptr, 0, nullptr, nullptr}, {25, 0, 0, nullptr, 0, nullptr, 0, nullptr, nullptr},
    {26, 0, 0, nullptr, 0, nullptr, 0, nullptr, nullptr}, {27, 0, 0, nullptr, 0, nullptr, 0, nullptr, nullptr},
    {28, 0, 0, nullptr, 0, nullptr, 0, nullptr, nullptr}};

// ------------------------------------------------------------ tables

// A style's field: the player-row word (0..5 for the words at 212, 216,
// 220, 224, 228, 232), its lowest bit, width and sign.
struct STYLE_ROW {
  int32_t kind;
  int32_t word;
  int32_t lo;
  int32_t width;
  int32_t is_signed;
};
enum : int32_t { A = 0, B = 1, C = 2, E = 3, F = 4, G = 5 };
constexpr STYLE_ROW kStyles[SIGNATURE_STYLE_COUNT] = {
    {0, A, 4, 8, 0},    {1, A, 12, 5, 0},   {1, A, 17, 5, 0},   {1, A, 22, 5, 0},   {1, A, 27, 5, 0},
    {1, B, 0, 5, 0},    {1, B, 5, 5, 0},    {1, B, 10, 5, 0},   {1, B, 15, 5, 0},   {1, B, 20, 5, 0},
    {1, B, 25, 5, 0},   {2, E, 0, 4, 0},    {3, E, 4, 3, 0},    {4, E, 7, 3, 0},    {5, E, 10, 3, 0},
    {6, E, 13, 4, 0},   {11, G, 16, 6, 1},  {12, G, 22, 6, 1},  {13, B, 30, 2, 0},  {14, G, 28, 2, 0},
    {15, G, 28, 2, 0},  {16, C, 0, 8, 0},   {17, C, 8, 8, 1},   {18, C, 16, 6, 0},  {19, C, 22, 5, 1},
    {20, C, 27, 5, 1},  {21, F, 17, 5, 1},  {22, F, 22, 5, 1},  {23, F, 27, 5, 0},  {24, E, 27, 5, 1},
    {25, G, 13, 3, 0},  {26, G, 4, 5, 0},   {27, G, 0, 4, 0},   {28, G, 9, 4, 0},   {7, F, 7, 6, 0},
    {10, E, 17, 5, 0},  {9, E, 22, 5, 0},   {8, F, 13, 4, 0}};

constexpr int32_t kClassRows[9] = {0, 1, 2, 4, 3, 5, 6, 7, 8};
// Positions 0..5 by row.
constexpr uint8_t kAvailability[9][6] = {{1, 1, 1, 1, 1, 1}, {0, 0, 1, 1, 1, 0}, {1, 1, 1, 0, 0, 0},
                                         {0, 1, 1, 0, 0, 0}, {0, 0, 0, 1, 1, 0}, {1, 1, 0, 0, 0, 0},
                                         {0, 0, 1, 1, 0, 0}, {0, 0, 0, 0, 1, 0}, {0, 0, 0, 0, 0, 0}};
// Dribbler-graph record list of kinds 2..10.
constexpr int32_t kDribbleList[9] = {0, 4, 1, 3, 2, 5, 8, 7, 6};

int IsDribbleKind(int32_t kind) { return kind >= 2 && kind <= 10; }
int IsPlayKind(int32_t kind) { return (kind >= 11 && kind <= 17) || (kind >= 23 && kind <= 28); }
int IsReachKind(int32_t kind) { return kind >= 18 && kind <= 22; }

// The public rating a kind's threshold is compared with, -1 for none.
int32_t RatingOfKind(int32_t kind) {
  switch (kind) {
    case 1: return 7;
    case 2: return 52;
    case 3: return 55;
    case 4: return 54;
    case 5: return 56;
    case 6: return 51;
    case 7: case 8: case 9: case 10: return 50;
    case 18: case 19: case 20: case 21: case 22: return 6;
    default: return -1;
  }
}

// ---------------------------------------------------------- checking

struct SPAN {
  uintptr_t start, end;
};

// The target of a pointer word in the package's form, with need bytes
// behind it inside [blob, blob + size), 4-aligned; *out null for 0.
int Target(const uint32_t* field, int32_t stored, uint64_t need, const uint8_t* blob, uint64_t size,
           const uint8_t** out) {
  *out = nullptr;
  const uint32_t v = *field;
  if (v == 0) return 1;
  if ((v & 3u) != (stored ? 1u : 0u)) return 0;
  const uint8_t* p;
  if (stored) {
    const int64_t at = (reinterpret_cast<const uint8_t*>(field) - blob) + static_cast<int32_t>(v - 1u);
    if (at < 0) return 0;
    p = blob + at;
  } else {
    p = static_cast<const uint8_t*>(Window_FromOffset(v));
    if (!p || p < blob) return 0;
  }
  const uint64_t off = static_cast<uint64_t>(p - blob);
  if (off > size || need > size - off || (reinterpret_cast<uintptr_t>(p) & 3u)) return 0;
  *out = p;
  return 1;
}

int KindInRange(int32_t kind) { return kind >= 0 && kind < SIGNATURE_KIND_COUNT; }

uint8_t* ItemBytes(const KZPACKAGE_HEADER* h, const RESOURCE_ITEM* item, uint32_t* size) {
  return Util_GetItemDataExtent(h, item, KZRESOURCE_DATA_KIND, size);
}

// -------------------------------------------------------------- slots

uint32_t& SavedWord(SIGNATURE_SAVED_WORDS* s, int32_t i) { return s->words[i]; }

// Every word a build may write into a payload of the kind, in one order
// shared by save and restore.
int32_t WrittenWords(uint8_t* payload, int32_t kind, uint32_t* words[8]) {
  auto ref = [](SIGNATURE_ANIM_REF& r) { return &r.resource.offset; };
  int32_t n = 0;
  if (kind == 0) {
    auto* p = reinterpret_cast<SIGNATURE_PAYLOAD_KIND0*>(payload);
    for (SIGNATURE_ANIM_REF& r : p->refs) words[n++] = ref(r);
  } else if (kind == 1) {
    auto* p = reinterpret_cast<SIGNATURE_PAYLOAD_KIND1*>(payload);
    words[n++] = ref(p->a);
    words[n++] = ref(p->b);
    words[n++] = &p->flags;
    words[n++] = reinterpret_cast<uint32_t*>(&p->nearest_distance);
    words[n++] = reinterpret_cast<uint32_t*>(&p->end_distance);
    words[n++] = reinterpret_cast<uint32_t*>(&p->target_direction);
    words[n++] = reinterpret_cast<uint32_t*>(&p->direction_offset);
  } else if (IsDribbleKind(kind)) {
    words[n++] = ref(reinterpret_cast<SIGNATURE_PAYLOAD_DRIBBLE*>(payload)->ref);
  } else if (IsReachKind(kind)) {
    auto* p = reinterpret_cast<SIGNATURE_PAYLOAD_REACH*>(payload);
    words[n++] = ref(p->a);
    words[n++] = ref(p->b);
    words[n++] = reinterpret_cast<uint32_t*>(&p->nearest_distance);
    words[n++] = reinterpret_cast<uint32_t*>(&p->end_distance);
  } else if (IsPlayKind(kind)) {
    auto* p = reinterpret_cast<SIGNATURE_PAYLOAD_PLAY*>(payload);
    words[n++] = ref(p->a);
    words[n++] = ref(p->b);
  }
  return n;
}

void SaveWords(SIGNATURE_ENTRY* e, SIGNATURE_SAVED_WORDS* s) {
  uint32_t* words[8];
  const int32_t n = WrittenWords(e->payload.get(), e->kind, words);
  for (int32_t i = 0; i < n; ++i) SavedWord(s, i) = *words[i];
}
void RestoreWords(SIGNATURE_ENTRY* e, SIGNATURE_SAVED_WORDS* s) {
  uint32_t* words[8];
  const int32_t n = WrittenWords(e->payload.get(), e->kind, words);
  for (int32_t i = 0; i < n; ++i) *words[i] = SavedWord(s, i);
}

// Looks one reference up in every context by its role's type; hash 0
// (and the no-animation hash) names nothing and is not looked up. The
// resource word is always written: what the package stored there is no
// pointer to trust.
void ResolveRef(SIGNATURE_ANIM_REF* r) {
  r->resource = nullptr;
  if (r->name_hash == 0 || r->name_hash == ANIM_NO_ANIMATION_HASH) return;
  const uint32_t type = r->role == 0 ? ANM_SINGLE_ACTOR_RESOURCE_TYPE : ANM_MULTIPLE_ACTOR_RESOURCE_TYPE;
  r->resource = static_cast<uint8_t*>(Util_FindResource(ANIM_CLIP_DATA_KIND, 0, r->name_hash, type, 0, nullptr, 0));
}

// Step 1 of the derived values: a reference still empty is looked up in
// the gameplay animation group alone.
void ResolveInGroup(SIGNATURE_ANIM_REF* r) {
  if (r->resource || !Anim_IsNamedHash(r->name_hash)) return;
  if (r->role == 0) r->resource = reinterpret_cast<uint8_t*>(Anim_FindSingleActorAnim(r->name_hash, ANIM_PACKAGE_GROUP_HASH, 1));
  else r->resource = reinterpret_cast<uint8_t*>(Anim_FindMultiActorAnim(r->name_hash, ANIM_PACKAGE_GROUP_HASH, 1));
}

// The nearest and end distances of the target point from the root path
// of a at t0 and t1; null when a has no animation.
const ANIM_CLIP* Distances(const SIGNATURE_ANIM_REF& a, float t0, float t1, float x, float z, float* nearest,
                           float* end, ANIM_ROOT_DELTA* d1) {
  const ANIM_CLIP* p = Anim_GetSignatureRefAnim(&a);
  if (a.role == SIGNATURE_ROLE_NONE || !p) return nullptr;
  ANIM_ROOT_DELTA d0;
  Anim_SampleRootDelta(p, 0.0f, t0, &d0);
  Anim_SampleRootDelta(p, 0.0f, t1, d1);
  *end = Util_Hypot(x - d1->dx, z - d1->dz);
  *nearest = std::min(Util_Hypot(x - d0.dx, z - d0.dz), *end);
  return p;
}

// Entries sort by their order field; the difference is taken wide so that
// extreme orders cannot overflow.
int CompareOrder(const void* a, const void* b) {
  const int64_t d = static_cast<int64_t>(static_cast<const SIGNATURE_ENTRY*>(a)->order) -
                    static_cast<const SIGNATURE_ENTRY*>(b)->order;
  return d < 0 ? -1 : (d > 0 ? 1 : 0);
}

// Visits every bound package of the signature context once (two items
// sharing one package count as one), in item order.
template <typename F>
void ForEachPackage(KZRESOURCECONTEXT* context, F&& f) {
  std::vector<const uint8_t*> seen;
  KZRESOURCE_ITERATOR it;
  for (RESOURCE_ITEM* item = Util_BeginContextItems(&it, context, 0, SIGNATURE_RESOURCE_TYPE); item;
       item = Util_NextResourceItem(&it)) {
    uint32_t size = 0;
    uint8_t* data = it.holder ? ItemBytes(it.holder->header, item, &size) : nullptr;
    if (!data || std::find(seen.begin(), seen.end(), data) != seen.end()) continue;
    // Only a package its bind accepted is read.
    if (!Anim_CheckSignaturePackage(data, size, 0)) continue;
    seen.push_back(data);
    const auto* package = reinterpret_cast<SIGNATURE_PACKAGE*>(data);
    SIGNATURE_ENTRY* entries = package->entries.get();
    for (int32_t i = 0; i < package->count; ++i)
      if (KindInRange(entries[i].kind)) f(&entries[i]);
  }
}

void ResolvePayload(SIGNATURE_ENTRY* e) {
  uint8_t* payload = e->payload.get();
  if (e->kind == 0) {
    Anim_ResolveSignatureRefs8(reinterpret_cast<SIGNATURE_PAYLOAD_KIND0*>(payload));
  } else if (IsDribbleKind(e->kind)) {
    ResolveRef(&reinterpret_cast<SIGNATURE_PAYLOAD_DRIBBLE*>(payload)->ref);
  } else if (e->kind == 1) {
    Anim_RefreshSignaturePayloadKind1(payload);
  } else if (IsReachKind(e->kind)) {
    Anim_RefreshSignaturePayloadKinds18To22(payload);
  } else {
    auto* p = reinterpret_cast<SIGNATURE_PAYLOAD_PLAY*>(payload);
    Anim_ResolveSignatureRefPair(&p->a, &p->b);
  }
}

const STYLE_ROW* StyleRow(int32_t style) {
  return style >= 0 && style < SIGNATURE_STYLE_COUNT ? &kStyles[style] : nullptr;
}

// The dribbler-graph record of a dribble entry: {key, four node pointers}.
struct DRIBBLE_RECORD {
  uint32_t key;
  KZPTR32<ANIM_GRAPH_NODE> nodes[4];
};
static_assert(sizeof(DRIBBLE_RECORD) == 20, "dribbler record");

const DRIBBLE_RECORD* DribbleRecord(const SIGNATURE_ENTRY* e) {
  if (!e || !IsDribbleKind(e->kind)) return nullptr;
  const auto* graph = static_cast<const ANIM_GRAPH*>(Util_FindResource(
      KZRESOURCE_DATA_KIND, SIGNATURE_DRIBBLER_CONTEXT_HASH, 0, ANIM_GRAPH_RESOURCE_TYPE, 0, nullptr, 0));
  if (!graph) return nullptr;
  const int32_t list = kDribbleList[e->kind - 2];
  const auto* records = static_cast<const DRIBBLE_RECORD*>(Window_FromOffset(graph->transitions[list]));
  for (uint32_t i = 0; records && i < graph->transition_counts[list]; ++i)
    if (records[i].key == e->name_hash) return &records[i];
  return nullptr;
}

}  // namespace signature_styles_local

// ------------------------------------------------------------ package

uint32_t Anim_GetSignaturePayloadSize(int32_t kind) {
  using namespace signature_styles_local;
  if (kind == 0) return sizeof(SIGNATURE_PAYLOAD_KIND0);
  if (kind == 1) return sizeof(SIGNATURE_PAYLOAD_KIND1);
  if (IsDribbleKind(kind)) return sizeof(SIGNATURE_PAYLOAD_DRIBBLE);
  if (IsReachKind(kind)) return sizeof(SIGNATURE_PAYLOAD_REACH);
  if (IsPlayKind(kind)) return sizeof(SIGNATURE_PAYLOAD_PLAY);
  return 0;
}

int32_t Anim_CheckSignaturePackage(const void* data, uint64_t size, int32_t stored) {
  using namespace signature_styles_local;
  const auto* blob = static_cast<const uint8_t*>(data);
  if (!blob || size < sizeof(SIGNATURE_PACKAGE) || (reinterpret_cast<uintptr_t>(blob) & 3u)) return 0;
  const auto* package = reinterpret_cast<const SIGNATURE_PACKAGE*>(blob);
  if (package->count < 0) return 0;
  const uint64_t entry_bytes = static_cast<uint64_t>(package->count) * sizeof(SIGNATURE_ENTRY);
  const uint8_t* at = nullptr;
  if (!Target(&package->entries.offset, stored, entry_bytes, blob, size, &at)) return 0;
  if (!at) return package->count == 0;
  std::vector<SPAN> spans;
  const auto note = [&spans](const uint8_t* p, uint64_t n) {
    if (n) spans.push_back({reinterpret_cast<uintptr_t>(p), reinterpret_cast<uintptr_t>(p) + n});
  };
  note(blob, sizeof(SIGNATURE_PACKAGE));
  note(at, entry_bytes);
  const auto* entries = reinterpret_cast<const SIGNATURE_ENTRY*>(at);
  for (int32_t i = 0; i < package->count; ++i) {
    if (!KindInRange(entries[i].kind)) continue;
    const uint32_t need = Anim_GetSignaturePayloadSize(entries[i].kind);
    const uint8_t* payload = nullptr;
    // Every reader of a kind 0..28 reads its payload.
    if (!Target(&entries[i].payload.offset, stored, need, blob, size, &payload) || !payload) return 0;
    note(payload, need);
  }
  std::sort(spans.begin(), spans.end(), [](const SPAN& a, const SPAN& b) { return a.start < b.start; });
  for (size_t i = 1; i < spans.size(); ++i)
    if (spans[i].start < spans[i - 1].end) return 0;
  return 1;
}

int SIGNATURE_RESOURCE_HANDLER::Bind(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header) {
  using namespace signature_styles_local;
  uint32_t size = 0;
  uint8_t* data = ItemBytes(header, item, &size);
  if (!data) return 0;
  if (Anim_CheckSignaturePackage(data, size, 1)) {
    auto* package = reinterpret_cast<SIGNATURE_PACKAGE*>(data);
    Util_FixUpSelfRelative(&package->entries.offset);
    SIGNATURE_ENTRY* entries = package->entries.get();
    for (int32_t i = 0; entries && i < package->count; ++i)
      if (KindInRange(entries[i].kind)) Util_FixUpSelfRelative(&entries[i].payload.offset);
    return 1;
  }
  return Anim_CheckSignaturePackage(data, size, 0);  // bound before
}

int SIGNATURE_RESOURCE_HANDLER::Unbind(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header) {
  using namespace signature_styles_local;
  uint32_t size = 0;
  uint8_t* data = ItemBytes(header, item, &size);
  if (!data) return 1;
  if (Anim_CheckSignaturePackage(data, size, 1)) return 1;  // stored form
  if (!Anim_CheckSignaturePackage(data, size, 0)) return 0;
  // Entries must not outlive their package.
  if (built) {
    const uintptr_t lo = reinterpret_cast<uintptr_t>(data), hi = lo + size;
    int holds = 0;
    for (const SIGNATURE_PACKAGE_SLOT& s : slots)
      for (int32_t i = 0; !holds && s.entries && i < s.capacity; ++i) {
        const uintptr_t e = reinterpret_cast<uintptr_t>(s.entries[i]);
        holds = e >= lo && e < hi;
      }
    if (holds) Anim_ReleaseSignaturePackages();
  }
  auto* package = reinterpret_cast<SIGNATURE_PACKAGE*>(data);
  SIGNATURE_ENTRY* entries = package->entries.get();
  for (int32_t i = 0; entries && i < package->count; ++i)
    if (KindInRange(entries[i].kind)) Util_UndoSelfRelative(&entries[i].payload.offset);
  Util_UndoSelfRelative(&package->entries.offset);
  return 1;
}

SIGNATURE_RESOURCE_HANDLER& Anim_GetSignatureHandler() { return signature_styles_local::handler; }
void Anim_RegisterSignatureHandler() { Util_RegisterResourceHandler(&signature_styles_local::handler); }

// ------------------------------------------------------ loading and slots

void Anim_SetSignatureLoaderServices(const SIGNATURE_LOADER_SERVICES* services) {
  signature_styles_local::loader = services ? *services : SIGNATURE_LOADER_SERVICES{};
}
const SIGNATURE_LOADER_SERVICES& Anim_GetSignatureLoaderServices() { return signature_styles_local::loader; }

void Anim_LoadSignatureAnimations() {
  using namespace signature_styles_local;
  if (load_requested) return;
  if (loader.start_load) {
    loader.start_load(SIGNATURE_LOADER_ITEM);
    loader.start_load(SIGNATURE_DRIBBLER_LOADER_ITEM);
  }
  load_requested = 1;
}

void Anim_UnloadSignatureAnimations() {
  using namespace signature_styles_local;
  if (!load_requested) return;
  if (loader.release) {
    loader.release(SIGNATURE_DRIBBLER_LOADER_ITEM);
    loader.release(SIGNATURE_LOADER_ITEM);
  }
  load_requested = 0;
}

int32_t Anim_AreSignaturePackagesBuilt() { return signature_styles_local::built; }

void Anim_BuildSignaturePackages(KZHEAPINTERFACE* heap) {
  using namespace signature_styles_local;
  if (built || !heap) return;
  KZRESOURCECONTEXT* context = Util_FindContext(&Util_GetResourceRegistry().contexts, SIGNATURE_CONTEXT_HASH);
  if (!context) return;
  built = 1;
  int32_t counts[SIGNATURE_KIND_COUNT] = {};
  ForEachPackage(context, [&counts](SIGNATURE_ENTRY* e) { ++counts[e->kind]; });
  for (int32_t k = 0; k < SIGNATURE_KIND_COUNT; ++k) {
    SIGNATURE_PACKAGE_SLOT& s = slots[k];
    s = {k, counts[k], 0, nullptr, 0, nullptr, 0, heap, nullptr};
    const uint64_t bytes =
        static_cast<uint64_t>(counts[k]) * (sizeof(SIGNATURE_ENTRY*) + sizeof(SIGNATURE_SAVED_WORDS));
    void* block = bytes <= UINT32_MAX ? heap->Alloc(static_cast<uint32_t>(bytes), 4, 4, SIGNATURE_SOURCE_HASH,
                                                    SIGNATURE_ENTRY_LINE)
                                      : nullptr;
    if (!block) continue;  // left empty; its entries are skipped
    std::memset(block, 0, static_cast<size_t>(bytes));
    s.entries = static_cast<SIGNATURE_ENTRY**>(block);
    s.saved = reinterpret_cast<SIGNATURE_SAVED_WORDS*>(s.entries + counts[k]);
    s.state = 1;
  }
  // Anim_BindSignatureEntries.
  ForEachPackage(context, [](SIGNATURE_ENTRY* e) {
    SIGNATURE_PACKAGE_SLOT& s = slots[e->kind];
    if (s.state != 1 || s.count >= s.capacity) return;
    SaveWords(e, &s.saved[s.count]);
    ResolvePayload(e);
    s.entries[s.count++] = e;
  });
  for (SIGNATURE_PACKAGE_SLOT& s : slots) {
    if (s.state != 1) continue;
    // The saved words go with their entries through the sort.
    std::vector<std::pair<SIGNATURE_ENTRY*, SIGNATURE_SAVED_WORDS>> pairs;
    for (int32_t i = 0; i < s.count; ++i) pairs.push_back({s.entries[i], s.saved[i]});
    std::sort(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    Util_ShellSortPointers(reinterpret_cast<void**>(s.entries), s.count, CompareOrder, 0);
    for (int32_t i = 0; i < s.count; ++i)
      s.saved[i] = std::lower_bound(pairs.begin(), pairs.end(), s.entries[i],
                                    [](const auto& p, SIGNATURE_ENTRY* e) { return p.first < e; })
                       ->second;
    s.capacity = s.count;
    Anim_BuildSignatureNameList(&s);
    s.count = 0;
    s.state = 2;
  }
}

void Anim_ReleaseSignaturePackages() {
  using namespace signature_styles_local;
  if (!built) return;
  for (SIGNATURE_PACKAGE_SLOT& s : slots) {
    // Each payload was written once (packages are visited once and their
    // payloads share no bytes).
    for (int32_t i = 0; s.entries && s.saved && i < s.capacity; ++i)
      if (s.entries[i]) RestoreWords(s.entries[i], &s.saved[i]);
    if (s.heap) {
      if (s.names) s.heap->Free(s.names, SIGNATURE_SOURCE_HASH, SIGNATURE_NAME_LINE);
      if (s.entries) s.heap->Free(s.entries, SIGNATURE_SOURCE_HASH, SIGNATURE_ENTRY_LINE);
    }
    s = {s.kind, 0, 0, nullptr, 0, nullptr, 0, nullptr, nullptr};
  }
  built = 0;
}

// ---------------------------------------------------------------- lookups

SIGNATURE_PACKAGE_SLOT* Anim_GetSignaturePackage(int32_t kind) {
  using namespace signature_styles_local;
  if (!built || !KindInRange(kind) || slots[kind].state != 2) return nullptr;
  return &slots[kind];
}

SIGNATURE_ENTRY* Anim_FindSignatureEntry(const SIGNATURE_PACKAGE_SLOT* slot, int32_t id) {
  if (!slot || slot->state != 2) return nullptr;
  for (int32_t i = 0; i < slot->name_count; ++i)
    if (slot->names[i]->id == static_cast<uint32_t>(id)) return slot->names[i];
  return nullptr;
}

SIGNATURE_ENTRY* Anim_PickSignatureVariant(const SIGNATURE_PACKAGE_SLOT* slot, int32_t id) {
  if (!slot || slot->state != 2) return nullptr;
  SIGNATURE_ENTRY* pick = nullptr;
  uint32_t n = 0;
  for (int32_t i = 0; i < slot->capacity; ++i) {
    if (slot->entries[i]->id != static_cast<uint32_t>(id)) continue;
    ++n;
    if (static_cast<uint32_t>(Util_GetGameRandomGenerator().Next()) % n == 0) pick = slot->entries[i];
  }
  return pick;
}

int32_t Anim_GetSignatureStyleKind(int32_t style) {
  const auto* row = signature_styles_local::StyleRow(style);
  return row ? row->kind : -1;
}

int32_t Anim_GetPlayerSignatureId(int32_t style, const PLAYERDATA* player) {
  const auto* row = signature_styles_local::StyleRow(style);
  if (!row || !player) return 0;
  const uint32_t word = player->styles[row->word];
  const uint32_t mask = (1u << row->width) - 1u;
  const uint32_t v = (word >> row->lo) & mask;
  if (row->is_signed && (v >> (row->width - 1))) return static_cast<int32_t>(v | ~mask);
  return static_cast<int32_t>(v);
}

void Anim_SetPlayerSignatureId(int32_t style, PLAYERDATA* player, int32_t id) {
  const auto* row = signature_styles_local::StyleRow(style);
  if (!row || !player) return;
  const uint32_t mask = ((1u << row->width) - 1u) << row->lo;
  uint32_t& word = player->styles[row->word];
  word = (word & ~mask) | ((static_cast<uint32_t>(id) << row->lo) & mask);
}

SIGNATURE_ENTRY* Anim_GetPlayerSignatureEntry(int32_t style, const PLAYERDATA* player) {
  const int32_t kind = Anim_GetSignatureStyleKind(style);
  if (kind < 0 || !player) return nullptr;
  return Anim_FindSignatureEntry(Anim_GetSignaturePackage(kind), Anim_GetPlayerSignatureId(style, player));
}

SIGNATURE_ENTRY* Anim_PickPlayerSignatureEntry(int32_t style, const PLAYERDATA* player) {
  const int32_t kind = Anim_GetSignatureStyleKind(style);
  if (kind < 0 || !player) return nullptr;
  return Anim_PickSignatureVariant(Anim_GetSignaturePackage(kind), Anim_GetPlayerSignatureId(style, player));
}

ANIM_CLIP* Anim_GetSignatureRefAnim(const SIGNATURE_ANIM_REF* ref) {
  if (!ref || ref->role == SIGNATURE_ROLE_NONE) return nullptr;
  if (ref->role == 0) return reinterpret_cast<ANIM_CLIP*>(ref->resource.get());
  if (ref->role < 1 || ref->role > 4) return nullptr;
  return Anim_GetMultiClipActorClip(reinterpret_cast<const ANIM_MULTI_CLIP*>(ref->resource.get()), ref->role - 1);
}

ANIM_MULTI_CLIP* Anim_GetSignatureRefMultiAnim(const SIGNATURE_ANIM_REF* ref) {
  if (!ref || ref->role == 0) return nullptr;
  return reinterpret_cast<ANIM_MULTI_CLIP*>(ref->resource.get());
}

ANIM_CLIP* Anim_GetSignaturePayloadAnim(const void* payload, int32_t kind, int32_t variant) {
  using namespace signature_styles_local;
  if (!payload) return nullptr;
  if (kind == 0) return Anim_GetSignatureRefAnim(&static_cast<const SIGNATURE_PAYLOAD_KIND0*>(payload)->refs[variant ? 7 : 6]);
  if (IsDribbleKind(kind)) return Anim_GetSignatureRefAnim(&static_cast<const SIGNATURE_PAYLOAD_DRIBBLE*>(payload)->ref);
  if (!KindInRange(kind)) return nullptr;
  // Every other kind begins with references A and B.
  const auto* refs = static_cast<const SIGNATURE_ANIM_REF*>(payload);
  return Anim_GetSignatureRefAnim(&refs[variant ? 1 : 0]);
}

ANIM_CLIP* Anim_GetSignatureEntryAnim(const SIGNATURE_ENTRY* entry, int32_t index, int32_t variant) {
  using namespace signature_styles_local;
  if (!entry) return nullptr;
  if (!IsDribbleKind(entry->kind)) return Anim_GetSignaturePayloadAnim(entry->payload.get(), entry->kind, variant);
  if (index < 0 || index >= 4) return nullptr;
  const DRIBBLE_RECORD* record = DribbleRecord(entry);
  const ANIM_GRAPH_NODE* node = record ? record->nodes[index].get() : nullptr;
  return node ? node->clip.get() : nullptr;
}

int32_t Anim_CountSignatureEntryAnims(const SIGNATURE_ENTRY* entry) {
  using namespace signature_styles_local;
  if (!entry) return 0;
  if (!IsDribbleKind(entry->kind)) return 1;
  const DRIBBLE_RECORD* record = DribbleRecord(entry);
  int32_t n = 0;
  while (record && n < 4 && record->nodes[n]) ++n;
  return n;
}

void Anim_GetSignaturePlayWindow(const SIGNATURE_ENTRY* entry, float* start, float* end) {
  using namespace signature_styles_local;
  float s = 0.0f, e = 1.0f;
  if (entry && IsPlayKind(entry->kind) && entry->payload) {
    const auto* p = reinterpret_cast<const SIGNATURE_PAYLOAD_PLAY*>(entry->payload.get());
    s = std::max(0.0f, p->window_start);
    e = p->window_end;
  }
  if (start) *start = s;
  if (end) *end = e;
}

int32_t Anim_GetSignatureThreshold(const void* payload, int32_t kind) {
  using namespace signature_styles_local;
  if (!payload) return 0;
  if (kind == 1) return static_cast<const SIGNATURE_PAYLOAD_KIND1*>(payload)->threshold;
  if (IsDribbleKind(kind)) return static_cast<const SIGNATURE_PAYLOAD_DRIBBLE*>(payload)->threshold;
  if (IsReachKind(kind)) return static_cast<const SIGNATURE_PAYLOAD_REACH*>(payload)->threshold;
  return 0;
}

int32_t Anim_IsSignatureStyleAvailable(const void* payload, int32_t kind, const PLAYERDATA* player) {
  using namespace signature_styles_local;
  if (kind == 0 || !KindInRange(kind)) return 1;
  if (!payload || !player) return 0;
  int32_t c;
  if (IsDribbleKind(kind)) c = static_cast<const SIGNATURE_PAYLOAD_DRIBBLE*>(payload)->availability_class;
  else if (IsReachKind(kind)) c = static_cast<const SIGNATURE_PAYLOAD_REACH*>(payload)->availability_class;
  else c = static_cast<const SIGNATURE_PAYLOAD_PLAY*>(payload)->availability_class;  // kinds 1, 11-17, 23-28 at 84
  // A class outside the map names no row: nobody may choose the entry.
  if (c < 0 || c > 8) return 0;
  int32_t row = kClassRows[c];
  if (row == 8 && !RosterData_IsPlayerStatus1(player) && !(player->word32 & 0x800u)) row = 0;
  const uint32_t position = (player->word52 >> 8) & 7u;
  if (position >= 6 || !kAvailability[row][position]) return 0;
  const int32_t rating = RatingOfKind(kind);
  if (rating < 0) return 1;
  return RosterRecord_GetRating(player, rating) >= Anim_GetSignatureThreshold(payload, kind);
}

// ---------------------------------------------------------- derived values

void Anim_ResolveSignatureRefs8(SIGNATURE_PAYLOAD_KIND0* payload) {
  if (!payload) return;
  for (SIGNATURE_ANIM_REF& r : payload->refs) signature_styles_local::ResolveRef(&r);
}

void Anim_BuildSignatureNameList(SIGNATURE_PACKAGE_SLOT* s) {
  if (!s) return;
  s->name_count = 0;
  s->names = nullptr;
  if (s->capacity <= 0 || !s->heap) return;
  // Open addressing over the name hashes: linear in the entries.
  uint32_t buckets = 1;
  while (buckets < 2u * static_cast<uint32_t>(s->capacity)) buckets <<= 1;
  std::vector<uint32_t> keys(buckets);
  std::vector<uint8_t> used(buckets);
  std::vector<SIGNATURE_ENTRY*> list;
  for (int32_t i = 0; i < s->capacity; ++i) {
    SIGNATURE_ENTRY* e = s->entries[i];
    uint32_t b = (e->name_hash * 2654435761u) & (buckets - 1);
    while (used[b] && keys[b] != e->name_hash) b = (b + 1) & (buckets - 1);
    if (used[b]) continue;
    used[b] = 1;
    keys[b] = e->name_hash;
    list.push_back(e);
  }
  auto** names = static_cast<SIGNATURE_ENTRY**>(s->heap->Alloc(
      static_cast<uint32_t>(list.size() * sizeof(SIGNATURE_ENTRY*)), 4, 4, SIGNATURE_SOURCE_HASH, SIGNATURE_NAME_LINE));
  if (!names) return;
  std::memcpy(names, list.data(), list.size() * sizeof(SIGNATURE_ENTRY*));
  s->names = names;
  s->name_count = static_cast<int32_t>(list.size());
}

void Anim_ResolveSignatureRefPair(SIGNATURE_ANIM_REF* a, SIGNATURE_ANIM_REF* b) {
  if (a) signature_styles_local::ResolveRef(a);
  if (b) signature_styles_local::ResolveRef(b);
}

void Anim_ComputeSignatureApproach(SIGNATURE_PAYLOAD_KIND1* p) {
  using namespace signature_styles_local;
  if (!p) return;
  ResolveInGroup(&p->b);
  ResolveInGroup(&p->a);
  ANIM_ROOT_DELTA d1;
  const ANIM_CLIP* clip = Distances(p->a, p->t0, p->t1, p->x, p->z, &p->nearest_distance, &p->end_distance, &d1);
  if (!clip) return;
  const int32_t a = static_cast<int32_t>(Util_Atan2Angle16(p->x, p->z));
  p->target_direction = -a;
  p->direction_offset = static_cast<int32_t>(Util_Atan2Angle16(d1.dx, d1.dz)) - a;
  if (p->a.role != 0) p->flags |= SIGNATURE_FLAG_MULTI_ACTOR;
  const int32_t s = Anim_GetSideEventBefore(clip, 25, Anim_GetEventTime(clip, 33));
  if (s == 23) p->flags |= SIGNATURE_FLAG_SIDE_23;
  else if (s == 24) p->flags |= SIGNATURE_FLAG_SIDE_24;
}

void Anim_ComputeSignatureReach(SIGNATURE_PAYLOAD_REACH* p) {
  using namespace signature_styles_local;
  if (!p) return;
  ResolveInGroup(&p->a);
  ResolveInGroup(&p->b);
  ANIM_ROOT_DELTA d1;
  Distances(p->a, p->t0, p->t1, p->x, p->z, &p->nearest_distance, &p->end_distance, &d1);
}

void Anim_RefreshSignaturePayloadKind1(void* payload) {
  auto* p = static_cast<SIGNATURE_PAYLOAD_KIND1*>(payload);
  if (!p) return;
  Anim_ResolveSignatureRefPair(&p->a, &p->b);
  Anim_ComputeSignatureApproach(p);
}

void Anim_RefreshSignaturePayloadKinds18To22(void* payload) {
  auto* p = static_cast<SIGNATURE_PAYLOAD_REACH*>(payload);
  if (!p) return;
  Anim_ResolveSignatureRefPair(&p->a, &p->b);
  Anim_ComputeSignatureReach(p);
}

// ----------------------------------------------------------------- repair

void Anim_RepairPlayerSignatureStyles() {
  const auto repair = [](PLAYERDATA* player) {
    for (int32_t style = 0; style < SIGNATURE_STYLE_COUNT; ++style) {
      if (Anim_GetPlayerSignatureEntry(style, player)) continue;
      const SIGNATURE_PACKAGE_SLOT* slot = Anim_GetSignaturePackage(Anim_GetSignatureStyleKind(style));
      if (!slot || slot->capacity <= 0 || !RosterRecord_IsWritable(player)) continue;
      Anim_SetPlayerSignatureId(style, player, static_cast<int32_t>(slot->entries[0]->id));
      RosterRecord_MarkPlayerModified(player);
    }
  };
  for (PLAYERDATA* p = Player_GetHomeFirstPlayer(); p; p = Player_GetHomeNextPlayer(p)) repair(p);
  for (PLAYERDATA* p = Player_GetAwayFirstPlayer(); p; p = Player_GetAwayNextPlayer(p)) repair(p);
}
