#include "render/playermodel/cloth/cloth_resource.h"

#include <cstdio>
#include <cstring>

#include "engine/resource/resource_context.h"
#include "engine/resource/resource_registry.h"

namespace cloth_resource_local {

CLOTHRESOURCE_HANDLER handler;
char error[128] = "";

constexpr uint32_t kFirstPointer = 0x70, kPointerCount = 10;

uint32_t* Field(CLOTH_RESOURCE* r, uint32_t i) { return &(&r->positions)[i].offset; }

int Refuse(const char* format, uint32_t a = 0, uint32_t b = 0) {
  std::snprintf(error, sizeof error, format, a, b);
  return 0;
}

// The stored target of pointer i, with need bytes at alignment inside the
// item; a null field only when nothing is needed.
int Array(CLOTH_RESOURCE* r, uint32_t size, uint32_t i, uint64_t need, uint32_t alignment, const uint8_t** out) {
  uint32_t* field = Field(r, i);
  *out = Util_SelfRelativeTarget(field, *field);
  if (!*field) return need == 0 ? 1 : Refuse("cloth array at 0x%x is missing", kFirstPointer + 4 * i);
  if (!Util_CheckSelfRelative(field, r, size, need, alignment))
    return Refuse("cloth array at 0x%x lies outside the item or is misaligned", kFirstPointer + 4 * i);
  // The fix-up rewrites the header's pointer words after the checks, so an
  // array over the header would change under them.
  if (*out < reinterpret_cast<const uint8_t*>(r) + sizeof(CLOTH_RESOURCE))
    return Refuse("cloth array at 0x%x overlaps the header", kFirstPointer + 4 * i);
  return 1;
}

// Capsule radii are written into the shared capsule array; it may share no
// byte with an array the checks have read.
int Overlaps(const uint8_t* a, uint64_t a_bytes, const uint8_t* b, uint64_t b_bytes) {
  return a_bytes && b_bytes && a < b + b_bytes && b < a + a_bytes;
}

int CheckConstraints(const CLOTH_CONSTRAINT_BLOCK* blocks, uint32_t count, uint32_t n, const char* kind) {
  for (uint32_t i = 0; i < count; ++i) {
    const uint32_t w = blocks[i / 8].words[i % 8];
    if (Cloth_ConstraintFirst(w) >= n || Cloth_ConstraintFirst(w) + Cloth_ConstraintOffset(w) >= n) {
      std::snprintf(error, sizeof error, "%s constraint %u names a particle past the count", kind, i);
      return 0;
    }
  }
  return 1;
}

// The pinned list is applied to the step's buffer of P skinned particles.
int CheckEntries(const uint32_t* list, uint32_t start, uint32_t count, uint32_t n) {
  for (uint32_t i = start; i < start + count; ++i)
    if (Cloth_EntrySecond(list[i]) >= n || Cloth_EntryThird(list[i]) >= n)
      return Refuse("collision entry %u names a particle past the count", i);
  return 1;
}

int32_t SignedOffset(uint32_t bits) { return static_cast<int32_t>(bits << 22) >> 22; }

// Base particle and the nine signed offsets of a render vertex.
int CheckVertex(const CLOTH_VERTEX_BLOCK* block, uint32_t k, uint32_t n) {
  const uint32_t c = block->rows[0][k], f = block->rows[1][k], e = block->rows[2][k];
  const int32_t b = static_cast<int32_t>(c & 0xFFFu);
  const uint32_t fields[8] = {c >> 12, c >> 22, f, f >> 12, f >> 22, e, e >> 12, e >> 22};
  if (static_cast<uint32_t>(b) >= n) return 0;
  for (int i = 0; i < 8; ++i) {
    const int32_t p = b + SignedOffset(fields[i] & 0x3FFu);
    if (p < 0 || static_cast<uint32_t>(p) >= n) return 0;
  }
  return 1;
}

// Every rule the kernels rely on, before anything is written; the highest
// bone index + 1 in *bones.
int Check(CLOTH_RESOURCE* r, uint32_t size, uint32_t* bones) {
  const uint32_t n = Cloth_ParticleCount(r->counts), v = Cloth_VertexCount(r->counts);
  const uint32_t s = Cloth_CapsuleCount(r->counts), p = Cloth_PinnedCount(r->state);
  if (n % 8 || p % 8) return Refuse("particle count %u or pinned count %u is not a multiple of 8", n, p);
  if (p > n || 2 * s > p) return Refuse("pinned count %u or capsule count %u does not fit", p, s);
  if (v % 4) return Refuse("render-vertex count %u is not a multiple of 4", v);
  if (r->distance_count % 8 || r->distance_count < 8 || r->min_distance_count % 8 || r->min_distance_count < 8)
    return Refuse("constraint counts %u and %u are not multiples of 8 of at least 8", r->distance_count,
                  r->min_distance_count);
  if (r->bone_count) return Refuse("the bone count word holds %u in a stored item", r->bone_count);
  const uint8_t *positions, *previous, *rest, *vertices, *skin, *capsules, *pinned, *distances, *mins, *free_list;
  // The resource's own positions are never read (instances have theirs):
  // they may be null, else they must fit as well.
  const uint64_t own = 16ull * n;
  if (!Array(r, size, 0, r->positions ? own : 0, 16, &positions) ||
      !Array(r, size, 1, r->previous ? own : 0, 16, &previous) ||
      !Array(r, size, 2, 16ull * n, 16, &rest) || !Array(r, size, 3, 16ull * v, 16, &vertices) ||
      !Array(r, size, 4, 8ull * n, 16, &skin) || !Array(r, size, 5, 16ull * s, 4, &capsules) ||
      !Array(r, size, 7, 6ull * r->distance_count, 16, &distances) ||
      !Array(r, size, 8, 6ull * r->min_distance_count, 16, &mins))
    return 0;
  // The lists' lengths are the ends of the runs that read them.
  uint32_t pinned_end = 0, free_end = 0;
  const auto* caps = reinterpret_cast<const CLOTH_CAPSULE*>(capsules);
  for (uint32_t i = 0; i < s; ++i) {
    if (caps[i].pinned_count % 4 || caps[i].free_count % 8)
      return Refuse("capsule %u's runs are not padded to groups of 4 and 8", i);
    const uint32_t pe = uint32_t{caps[i].pinned_start} + caps[i].pinned_count;
    const uint32_t fe = uint32_t{caps[i].free_start} + caps[i].free_count;
    if (caps[i].pinned_count && pe > pinned_end) pinned_end = pe;
    if (caps[i].free_count && fe > free_end) free_end = fe;
  }
  if (!Array(r, size, 6, 4ull * pinned_end, 4, &pinned) || !Array(r, size, 9, 4ull * free_end, 4, &free_list))
    return Refuse("a capsule's collision run lies outside its list");
  const uint8_t* const read[] = {rest, vertices, skin, pinned, distances, mins, free_list};
  const uint64_t read_bytes[] = {16ull * n, 16ull * v, 8ull * n, 4ull * pinned_end, 6ull * r->distance_count,
                                 6ull * r->min_distance_count, 4ull * free_end};
  for (int k = 0; k < 7; ++k)
    if (Overlaps(capsules, 16ull * s, read[k], read_bytes[k]))
      return Refuse("the capsule array overlaps the array at 0x%x", kFirstPointer + 4 * (k < 3 ? k + 2 : k + 3));
  const auto* pl = reinterpret_cast<const uint32_t*>(pinned);
  const auto* fl = reinterpret_cast<const uint32_t*>(free_list);
  for (uint32_t i = 0; i < s; ++i)
    if (!CheckEntries(pl, caps[i].pinned_start, caps[i].pinned_count, p) ||
        !CheckEntries(fl, caps[i].free_start, caps[i].free_count, n))
      return 0;
  if (!CheckConstraints(reinterpret_cast<const CLOTH_CONSTRAINT_BLOCK*>(distances), r->distance_count, n, "distance") ||
      !CheckConstraints(reinterpret_cast<const CLOTH_CONSTRAINT_BLOCK*>(mins), r->min_distance_count, n,
                        "minimum-distance"))
    return 0;
  const auto* vb = reinterpret_cast<const CLOTH_VERTEX_BLOCK*>(vertices);
  for (uint32_t i = 0; i < v; ++i)
    if (!CheckVertex(vb + i / 4, i % 4, n)) return Refuse("render vertex %u names a particle past the count", i);
  uint32_t highest = 0;
  const auto* sb = reinterpret_cast<const CLOTH_SKIN_BLOCK*>(skin);
  for (uint32_t i = 0; i < n; ++i) {
    const uint32_t word = sb[i / 8].words[Cloth_SkinBoneWord(i % 8)];
    for (int k = 0; k < 3; ++k)
      if (Cloth_SkinBone(word, k) + 1 > highest) highest = Cloth_SkinBone(word, k) + 1;
  }
  *bones = n ? highest : 0;
  return 1;
}

}  // namespace cloth_resource_local

int PlayerModel_FixupClothPointers(CLOTH_RESOURCE* resource, uint32_t size) {
  namespace L = cloth_resource_local;
  if (!resource || size < sizeof(CLOTH_RESOURCE)) return L::Refuse("cloth item shorter than its header");
  if (reinterpret_cast<uintptr_t>(resource) % 16) return L::Refuse("cloth item is not 16-byte aligned");
  if (!Window_Contains(resource, size)) return L::Refuse("cloth item outside the address window");
  uint32_t bones = 0;
  if (!L::Check(resource, size, &bones)) return 0;
  for (uint32_t i = 0; i < L::kPointerCount; ++i)
    if (*L::Field(resource, i)) Util_FixUpSelfRelative(L::Field(resource, i));
  resource->bone_count = bones;
  return 1;
}

void PlayerModel_UnfixClothPointers(CLOTH_RESOURCE* resource) {
  namespace L = cloth_resource_local;
  if (!resource) return;
  for (uint32_t i = 0; i < L::kPointerCount; ++i)
    if (*L::Field(resource, i)) Util_UndoSelfRelative(L::Field(resource, i));
  resource->bone_count = 0;
}

const char* PlayerModel_GetClothError() { return cloth_resource_local::error; }

int CLOTHRESOURCE_HANDLER::Bind(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header) {
  uint32_t size = 0;
  auto* resource = reinterpret_cast<CLOTH_RESOURCE*>(Util_GetItemDataExtent(header, item, KZRESOURCE_DATA_KIND, &size));
  if (!resource) return 1;
  int bound = 0;
  if (size < sizeof(CLOTH_RESOURCE)) cloth_resource_local::Refuse("cloth item shorter than its header");
  else if (resource->version != CLOTH_RESOURCE_VERSION)
    cloth_resource_local::Refuse("cloth item of version 0x%08x", resource->version);
  else bound = PlayerModel_FixupClothPointers(resource, size);
  // Unreachable from now on: lookups find no data, the unbind none to undo.
  if (!bound) item->block_count = 0;
  return 1;
}

int CLOTHRESOURCE_HANDLER::Unbind(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header) {
  uint32_t size = 0;
  auto* resource = reinterpret_cast<CLOTH_RESOURCE*>(Util_GetItemDataExtent(header, item, KZRESOURCE_DATA_KIND, &size));
  if (resource) PlayerModel_UnfixClothPointers(resource);
  return 1;
}

int PlayerModel_RegisterClothHandler() {
  KZRESOURCEHANDLER* head = &Util_GetResourceRegistry().handlers;
  cloth_resource_local::handler.Unlink();
  cloth_resource_local::handler.LinkFront(head->prev);
  return 1;
}

CLOTHRESOURCE_HANDLER* PlayerModel_GetClothHandler() { return &cloth_resource_local::handler; }

int32_t PlayerModel_ClothInstanceSize(const CLOTH_RESOURCE* resource, uint32_t flags) {
  if (!resource) return 0;
  uint32_t bytes = sizeof(CLOTH_RESOURCE) + 32 * Cloth_ParticleCount(resource->counts);
  if (flags & CLOTH_INSTANCE_COPY_CAPSULES) bytes += 16 * Cloth_CapsuleCount(resource->counts);
  return static_cast<int32_t>((bytes + 127) & ~127u);
}

CLOTH_INSTANCE* PlayerModel_CreateClothInstance(CLOTH_RESOURCE* resource, void* memory, uint32_t flags) {
  if (!resource || !memory || reinterpret_cast<uintptr_t>(memory) % 128) return nullptr;
  // Its pointers are window offsets: memory outside the window cannot hold them.
  if (!Window_Contains(memory, static_cast<uint64_t>(PlayerModel_ClothInstanceSize(resource, flags)))) return nullptr;
  auto* instance = static_cast<CLOTH_INSTANCE*>(memory);
  std::memcpy(instance, resource, sizeof(CLOTH_RESOURCE));
  const uint32_t n = Cloth_ParticleCount(resource->counts);
  auto* positions = reinterpret_cast<float*>(static_cast<uint8_t*>(memory) + sizeof(CLOTH_RESOURCE));
  instance->positions = positions;
  instance->previous = positions + 4 * n;
  if (flags & CLOTH_INSTANCE_COPY_CAPSULES) {
    auto* own = reinterpret_cast<CLOTH_CAPSULE*>(positions + 8 * n);
    const uint32_t s = Cloth_CapsuleCount(resource->counts);
    if (s) std::memcpy(own, resource->capsules.get(), 16 * s);
    instance->capsules = own;
  }
  instance->resource = resource;
  instance->state = (resource->state & 0x3FFFu) | CLOTH_STATE_INSTANCE;
  const uint32_t live = (Cloth_LiveCount(resource->state) + 1) & 0xFFFFu;
  resource->state = (resource->state & ~(0xFFFFu << 14)) | live << 14;
  return instance;
}

uint32_t PlayerModel_ReleaseClothInstance(CLOTH_INSTANCE* instance) {
  if (!instance || !instance->resource) return 0;
  CLOTH_RESOURCE* resource = instance->resource.get();
  const uint32_t old = resource->state;
  const uint32_t live = (Cloth_LiveCount(old) - 1) & 0xFFFFu;
  resource->state = (old & ~(0xFFFFu << 14)) | live << 14;
  return old;
}

void PlayerModel_SetClothCapsuleRadii(CLOTH_INSTANCE* instance, int32_t capsule, float radius0, float radius1) {
  if (!instance || !instance->capsules || capsule < 0 ||
      static_cast<uint32_t>(capsule) >= Cloth_CapsuleCount(instance->counts))
    return;
  instance->capsules.get()[capsule].radius[0] = radius0;
  instance->capsules.get()[capsule].radius[1] = radius1;
}

int32_t PlayerModel_ClothOutputSize(const CLOTH_INSTANCE* instance) {
  if (!instance) return 0;
  return static_cast<int32_t>((36 * Cloth_VertexCount(instance->counts) + 127) & ~127u);
}
