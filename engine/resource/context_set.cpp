#include "engine/resource/context_set.h"

#include <new>

#include "engine/file/file_system.h"
#include "engine/resource/resource_lookup.h"
#include "engine/resource/static_context.h"

namespace context_set_local {

uint32_t RoundUp16(uint32_t v) { return (v + 15u) & ~15u; }

// Beyond the tables: the member table and every member's path.
int CheckSetFields(KZPACKAGE_CHECK* check, KZPACKAGE_HEADER* header, uint32_t header_size) {
  KZPACKAGE_SET_HEADER* h = reinterpret_cast<KZPACKAGE_SET_HEADER*>(header);
  uint8_t* members = nullptr;
  if (h->member_count > header_size / 8 ||
      !Util_CheckPackagePointer(check, &h->members, uint64_t{h->member_count} * 8, 4, &members) ||
      (h->member_count != 0 && !members))
    return 0;
  KZPACKAGE_SET_MEMBER* m = reinterpret_cast<KZPACKAGE_SET_MEMBER*>(members);
  for (uint32_t i = 0; i < h->member_count; ++i) {
    if (!Util_CheckPackageText(check, &m[i].path, KZCONTEXTSET_PATH_CHARACTERS - 1)) return 0;
  }
  return 1;
}

void FixUpSetFields(KZPACKAGE_HEADER* header) {
  KZPACKAGE_SET_HEADER* h = reinterpret_cast<KZPACKAGE_SET_HEADER*>(header);
  KZPACKAGE_SET_MEMBER* m = reinterpret_cast<KZPACKAGE_SET_MEMBER*>(Util_SelfRelativeTarget(&h->members, h->members));
  Util_FixUpSelfRelative(&h->members);
  for (uint32_t i = 0; i < h->member_count; ++i) Util_FixUpSelfRelative(&m[i].path);
}

constexpr KZPACKAGE_KIND kKind = {KZPACKAGE_SET_MAGIC, sizeof(KZPACKAGE_SET_HEADER), &CheckSetFields, &FixUpSetFields};

}  // namespace context_set_local

void* KZCONTEXTSET::OVERRIDE_ALLOCATOR::Alloc(uint32_t size, uint32_t alignment, uint32_t, uint32_t) {
  if (!arena_base) return nullptr;
  uintptr_t a = alignment ? alignment : 1;
  if (a & (a - 1)) return nullptr;
  uintptr_t at = (reinterpret_cast<uintptr_t>(cursor) + a - 1) & ~(a - 1);
  uintptr_t end = at + size;
  cursor = reinterpret_cast<uint8_t*>(end);  // advances even when it does not fit
  if (end > reinterpret_cast<uintptr_t>(arena_base) + arena_size || end < at) return nullptr;
  return reinterpret_cast<void*>(at);
}

int KZCONTEXTSET::OVERRIDE_ALLOCATOR::Free(void*) { return 1; }

KZCONTEXTSET::~KZCONTEXTSET() { Unload(); }

const KZPACKAGE_SET_MEMBER* KZCONTEXTSET::FindMember(uint32_t key) const {
  KZPACKAGE_SET_HEADER* h = SetHeader();
  if (!h) return nullptr;
  const KZPACKAGE_SET_MEMBER* m = static_cast<const KZPACKAGE_SET_MEMBER*>(Window_FromOffset(h->members));
  for (uint32_t i = 0; m && i < h->member_count; ++i) {
    if (m[i].key == key) return &m[i];
  }
  return nullptr;
}

int KZCONTEXTSET::HasMember(uint32_t key) const { return FindMember(key) ? 1 : 0; }

int KZCONTEXTSET::Load(const KZLOAD_REQUEST& request) {
  using namespace context_set_local;
  const KZLOAD_REQUEST::INPUT& in = request.in;
  if (InUse() || current_member || work || member_header_arena) return 0;
  work = in.work;
  work_size = in.work_size;
  tag_file_hash = in.file_hash;
  tag_line = in.line;
  KZRESOURCEALLOCATOR* header_allocator = BeginPackageLoad(in, kKind, nullptr);
  if (!header_allocator) return FailLoad();
  KZPACKAGE_SET_HEADER* h = SetHeader();
  uint32_t B = header->block_count;
  for (uint32_t i = 0; i < B; ++i) header->Block(i)->address = 0;
  for (uint32_t i = 0; i < B; ++i) {
    KZPACKAGE_BLOCK* b = header->Block(i);
    KZRESOURCEALLOCATOR* a = Util_FindAllocator(this, b->allocator_kind);
    uint32_t size, alignment;
    if (!a || !Util_PackageBlockAllocation(b, b->size, work != nullptr, &size, &alignment)) return FailLoad();
    if (work) b->alignment = alignment;
    if (!AllocBlock(b, a, size, alignment, in.file_hash, in.line)) return FailLoad();
  }
  uint64_t bytes = uint64_t{B + 1} * sizeof(OVERRIDE_ALLOCATOR);
  if (bytes > 0x7FFFFFF0u) return FailLoad();
  void* array =
      header_allocator->Alloc(static_cast<uint32_t>(bytes), alignof(OVERRIDE_ALLOCATOR), in.file_hash, in.line);
  if (!array) return FailLoad();
  overrides = static_cast<OVERRIDE_ALLOCATOR*>(array);
  for (uint32_t j = 0; j <= B; ++j) new (&overrides[j]) OVERRIDE_ALLOCATOR();
  override_count = B + 1;
  for (uint32_t j = 0; j < B; ++j) {
    KZPACKAGE_BLOCK* b = header->Block(j);
    OVERRIDE_ALLOCATOR& o = overrides[j];
    o.kind_hash = b->allocator_kind;
    o.arena_size = RoundUp16(b->size);
    o.arena_alignment = RoundUp16(b->alignment ? b->alignment : 16);
    o.arena_base = o.cursor = b->Address();
    o.LinkBack(&override_list);
  }
  uint32_t mh_align = h->member_header_alignment ? h->member_header_alignment : 4;
  if ((mh_align & (mh_align - 1)) || mh_align > 0x10000u || h->member_header_size > 0x40000000u) return FailLoad();
  member_header_arena = header_allocator->Alloc(h->member_header_size ? h->member_header_size : 16, mh_align,
                                                in.file_hash, in.line);
  if (!member_header_arena) return FailLoad();
  OVERRIDE_ALLOCATOR& last = overrides[B];
  last.kind_hash = KZRESOURCE_KIND_HEADER;
  last.arena_size = h->member_header_size;
  last.arena_alignment = mh_align;
  last.arena_base = last.cursor = static_cast<uint8_t*>(member_header_arena);
  last.LinkBack(&override_list);
  return file.Close();
}

int KZCONTEXTSET::SelectMember(uint32_t key, KZRESOURCECONTEXT* member, int link) {
  if (!header || !member) return 0;
  const KZPACKAGE_SET_MEMBER* m = FindMember(key);
  if (!m) return 0;
  if (current_member) {
    current_member->Unload();
    current_member = nullptr;
  }
  for (uint32_t j = 0; j < override_count; ++j) overrides[j].cursor = overrides[j].arena_base;
  char16_t path[KZCONTEXTSET_PATH_CHARACTERS];
  int result = 0;
  // Member paths stay on the set's own device; one that does not fit is refused.
  if (JoinPackagePath(static_cast<const char16_t*>(Window_FromOffset(m->path)), path, KZCONTEXTSET_PATH_CHARACTERS)) {
    KZLOAD_REQUEST load;
    load.in = {.context = member, .name_hash = key, .path = path, .own_handlers = own_handlers,
               .own_allocators = &override_list, .default_handlers = default_handlers,
               .default_allocators = &override_list, .work = work, .work_size = work_size, .min_level = 0,
               .file_hash = tag_file_hash, .line = tag_line};
    result = member->Load(load);
  }
  current_member = member;
  if (link && result) LinkCurrentMember();
  return result;
}

void KZCONTEXTSET::LinkCurrentMember() {
  if (current_member) AddChild(current_member);
}

int KZCONTEXTSET::Unload() {
  UnlinkSibling();
  UnloadChildren();
  if (current_member) {
    current_member->Unload();
    current_member = nullptr;
  }
  KZRESOURCEALLOCATOR* header_allocator = Util_FindAllocator(this, KZRESOURCE_KIND_HEADER);
  FreeBlocks();
  for (uint32_t j = 0; j < override_count; ++j) overrides[j].~OVERRIDE_ALLOCATOR();
  if (header_allocator) {
    if (member_header_arena) header_allocator->Free(member_header_arena);
    if (overrides) header_allocator->Free(overrides);
    if (header && header_allocator->Free(header)) header = nullptr;
  }
  member_header_arena = nullptr;
  overrides = nullptr;
  override_count = 0;
  work = nullptr;
  work_size = 0;
  return EndUnload();
}
