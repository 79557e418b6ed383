// Signature-style packages from damaged data. Input: a 32-bit seed, 27
// bytes of a player row (the six style words, two bytes of the word with
// the slot kind and flag 0x800, the primary position), then
// the package's data as the item carries it. The package is loaded as the
// one signature item of the signature context, beside a one-second walk
// clip ("SIG_CLIP_A") that its references may name. A refused package must
// leave its bytes as they were and build nothing. An accepted one is built
// into the slots on a private heap, read through every lookup (the
// sanitizers watch every read), released, which must give the bound bytes
// and every heap block back, built again and unbound, which must release
// the slots first and give the stored bytes back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/file/file_system.h"
#include "engine/file/memory_device.h"
#include "engine/math/random.h"
#include "engine/memory/heap.h"
#include "engine/memory/window.h"
#include "engine/resource/resource_lookup.h"
#include "engine/resource/resource_registry.h"
#include "engine/resource/static_context.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/signature_styles.h"
#include "gameplay/players/order/match_teams.h"
#include "league/records/player_data.h"
#include "tools/anim/clip_writer.h"
#include "tools/package/package_writer.h"
#include "tests/fuzz/fuzz_package_world.h"

namespace signature_package_fuzz {

constexpr uint32_t kHeapBytes = 16u << 20;
constexpr uint32_t kTag = "signature_package_fuzz"_kzhash;
constexpr uint32_t kPackageItem = "SIG_PACKAGE"_kzhash;
constexpr uint32_t kClip = "SIG_CLIP_A"_kzhash;
constexpr uint32_t kMaxPackage = 64u * 1024u;
constexpr size_t kHead = 4 + 27;

volatile uint32_t sink;

PLAYERDATA g_row;
PLAYERDATA* First() { return &g_row; }
PLAYERDATA* Next(const PLAYERDATA*) { return nullptr; }

// The base's heap holds the context's blocks.
struct WORLD : FUZZ_PACKAGE_WORLD<kTag, 4> {
  void* file_pages = Window_AllocPages(kMaxPackage + 4096, 1);
  KZHEAP2 slot_heap;  // the slots' arrays
  void* slot_region = Window_AllocPages(kHeapBytes, 1);
  std::vector<uint8_t> work = std::vector<uint8_t>(256 * 1024);
  std::vector<uint8_t> clip;

  WORLD()
      : FUZZ_PACKAGE_WORLD("sigfuzz:"_kzhash, kHeapBytes,
                           {KZRESOURCE_KIND_HEADER, KZRESOURCE_DATA_KIND, 0x4D650E58u, KZRESOURCE_KIND_TEMPORARY}) {
    slot_heap.Init(0, nullptr, 0, nullptr);
    slot_heap.AddRegion(slot_region, kHeapBytes, kTag, 2);
    Util_GetResourceRegistry().Init();
    Anim_RegisterClipHandlers();
    Anim_RegisterSignatureHandler();
    static GAMEPLAY_MATCH_TEAMS teams{};
    teams.home_first = First;
    teams.home_next = Next;
    Player_SetMatchTeams(&teams);
    // A second's walk along +z with a side event before event 33.
    CLIP_DESCRIPTION d;
    d.key_rate = 30;
    d.duration = 1.0f;
    d.gaps.assign(30, 0);
    d.keys.assign(31, std::vector<ANIM_JOINT>());
    d.root_keys.assign(31, CLIP_WRITER_ROOT_KEY{});
    for (uint32_t i = 0; i < 31; ++i) d.root_keys[i].z = 100.0f * i / 30.0f;
    d.events = {{23, 0.2f, {}}, {33, 0.8f, {}}};
    if (!ClipWriter_Build(d, &clip)) abort();
  }
};

WORLD& World() {
  static WORLD* w = new WORLD;
  return *w;
}

void ReadEntry(const SIGNATURE_ENTRY* e, const PLAYERDATA* row) {
  const void* payload = e->payload.get();
  for (int32_t index = -1; index <= 4; ++index)
    for (int32_t variant = 0; variant < 2; ++variant) {
      const ANIM_CLIP* clip = Anim_GetSignatureEntryAnim(e, index, variant);
      if (clip) sink = sink + static_cast<uint32_t>(clip->duration);
    }
  sink = sink + static_cast<uint32_t>(Anim_CountSignatureEntryAnims(e));
  float start = 0, end = 0;
  Anim_GetSignaturePlayWindow(e, &start, &end);
  sink = sink + static_cast<uint32_t>(Anim_IsSignatureStyleAvailable(payload, e->kind, row)) +
         static_cast<uint32_t>(Anim_GetSignatureThreshold(payload, e->kind)) + (start < end);
  if (e->kind == 0)
    for (const SIGNATURE_ANIM_REF& r : static_cast<const SIGNATURE_PAYLOAD_KIND0*>(payload)->refs)
      sink = sink + (Anim_GetSignatureRefMultiAnim(&r) != nullptr);
}

void ReadSlots(const PLAYERDATA* row) {
  for (int32_t kind = -1; kind <= SIGNATURE_KIND_COUNT; ++kind) {
    const SIGNATURE_PACKAGE_SLOT* s = Anim_GetSignaturePackage(kind);
    if (!s) continue;
    for (int32_t i = 0; i < s->capacity; ++i) {
      const SIGNATURE_ENTRY* e = s->entries[i];
      ReadEntry(e, row);
      if (const SIGNATURE_ENTRY* named = Anim_FindSignatureEntry(s, static_cast<int32_t>(e->id)))
        if (named->id != e->id) abort();
      if (!Anim_PickSignatureVariant(s, static_cast<int32_t>(e->id))) abort();  // e itself matches
    }
  }
  for (int32_t style = -1; style <= SIGNATURE_STYLE_COUNT; ++style) {
    if (const SIGNATURE_ENTRY* e = Anim_GetPlayerSignatureEntry(style, row)) ReadEntry(e, row);
    if (const SIGNATURE_ENTRY* e = Anim_PickPlayerSignatureEntry(style, row)) ReadEntry(e, row);
  }
}

}  // namespace signature_package_fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* input, size_t size) {
  using namespace signature_package_fuzz;
  if (size < kHead || size - kHead > kMaxPackage) return 0;
  WORLD& w = World();
  uint32_t seed;
  std::memcpy(&seed, input, 4);
  g_row = PLAYERDATA{};
  std::memcpy(g_row.styles, input + 4, sizeof g_row.styles);
  g_row.word32 = static_cast<uint32_t>(input[4 + 24] | input[4 + 25] << 8);  // slot kind, flag 0x800
  g_row.word52 = static_cast<uint32_t>(input[4 + 26] % 8) << 8;
  // The package, padded to 16 bytes, then the clip in the same block.
  std::vector<uint8_t> stored(input + kHead, input + size);
  while (stored.size() % 16 || stored.size() < 8) stored.push_back(0);
  const uint32_t package_bytes = static_cast<uint32_t>(stored.size());
  PACKAGE_DESCRIPTION d;
  PACKAGE_WRITER_BLOCK b;
  b.data = stored;
  b.data.insert(b.data.end(), w.clip.begin(), w.clip.end());
  d.blocks = {b};
  PACKAGE_WRITER_ITEM clip_item, package_item;
  clip_item.name_hash = kClip;
  clip_item.type_hash = ANM_SINGLE_ACTOR_RESOURCE_TYPE;
  clip_item.offsets = {package_bytes};
  package_item.name_hash = kPackageItem;
  package_item.type_hash = SIGNATURE_RESOURCE_TYPE;
  package_item.offsets = {0};
  d.items = kClip < kPackageItem ? std::vector<PACKAGE_WRITER_ITEM>{clip_item, package_item}
                                 : std::vector<PACKAGE_WRITER_ITEM>{package_item, clip_item};
  std::vector<uint8_t> file;
  if (!PackageWriter_Build(d, &file) || file.size() > kMaxPackage + 4096) return 0;
  std::memcpy(w.file_pages, file.data(), file.size());
  w.device.RemoveFile("sig.iff"_kzhash);
  if (!w.device.AddFile("sig.iff"_kzhash, w.file_pages, static_cast<uint32_t>(file.size()))) abort();

  // Data in the stored form bind and unbind exactly; bound-looking data
  // are taken as bound and stored by the unbind.
  const int exact = Anim_CheckSignaturePackage(stored.data(), package_bytes, 1);
  KZSTATICCONTEXT context;
  const uint32_t heap_before = w.heap.GetAllocatedCount();
  // The load reports a refused item (0) but keeps the context.
  const int loaded = Util_LoadContext(&context, SIGNATURE_CONTEXT_HASH, u"sigfuzz:sig.iff", 0, &w.allocators,
                                      nullptr, w.work.data(), static_cast<uint32_t>(w.work.size()), 0, kTag, __LINE__);
  RESOURCE_ITEM* item = Util_FindItemInTable(context.header, kPackageItem, SIGNATURE_RESOURCE_TYPE);
  uint8_t* data = static_cast<uint8_t*>(Util_FindResourceChunk(item, context.header, KZRESOURCE_DATA_KIND, nullptr));
  if (!item || !data) abort();
  const int bound = Anim_CheckSignaturePackage(data, package_bytes, 0);
  if (bound != loaded || (exact && !bound)) abort();
  if (!bound && std::memcmp(data, stored.data(), package_bytes) != 0) abort();  // refused: untouched
  const std::vector<uint8_t> bound_bytes(data, data + package_bytes);

  RANDOM_GENERATOR& g = Util_GetGameRandomGenerator();
  g.Seed(seed);
  const uint32_t slots_before = w.slot_heap.GetAllocatedCount();
  Anim_BuildSignaturePackages(&w.slot_heap);
  if (!bound && Anim_AreSignaturePackagesBuilt()) {
    // A refused package adds no entry.
    for (int32_t kind = 0; kind < SIGNATURE_KIND_COUNT; ++kind)
      if (Anim_GetSignaturePackage(kind) && Anim_GetSignaturePackage(kind)->capacity) abort();
  }
  ReadSlots(&g_row);
  Anim_RepairPlayerSignatureStyles();
  ReadSlots(&g_row);
  Anim_ReleaseSignaturePackages();
  if (w.slot_heap.GetAllocatedCount() != slots_before) abort();
  if (std::memcmp(data, bound_bytes.data(), package_bytes) != 0) abort();  // release gives the bound bytes

  Anim_BuildSignaturePackages(&w.slot_heap);
  if (bound) {
    if (Anim_GetSignatureHandler().Unbind(item, context.header) != 1) abort();
    // Entries do not outlive their package.
    for (int32_t kind = 0; kind < SIGNATURE_KIND_COUNT; ++kind)
      if (const SIGNATURE_PACKAGE_SLOT* s = Anim_GetSignaturePackage(kind))
        for (int32_t i = 0; i < s->capacity; ++i)
          if (reinterpret_cast<uint8_t*>(s->entries[i]) >= data &&
              reinterpret_cast<uint8_t*>(s->entries[i]) < data + package_bytes)
            abort();
    if (exact && std::memcmp(data, stored.data(), package_bytes) != 0) abort();
    if (exact && Anim_GetSignatureHandler().Bind(item, context.header) != 1) abort();
    if (exact && std::memcmp(data, bound_bytes.data(), package_bytes) != 0) abort();
  }
  context.Unload();
  Anim_ReleaseSignaturePackages();
  if (w.slot_heap.GetAllocatedCount() != slots_before || w.heap.GetAllocatedCount() != heap_before) abort();
  return 0;
}
