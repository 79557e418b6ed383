#include "engine/resource/context_set.h"

#include <new>

#include "engine/file/file_system.h"
#include "engine/resource/resource_lookup.h"
#include "engine/resource/static_context.h"

namespace context_set_local {

uint32_t RoundUp16(uint32_t v) { return (v + 15u) & ~15u; }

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

int KZCONTEXTSET::Load(uint32_t name, const char16_t* path, KZRESOURCEALLOCATOR* own_alloc,
                       KZRESOURCEALLOCATOR* default_alloc, KZRESOURCEHANDLER* own_handle,
                       KZRESOURCEHANDLER* default_handle, void* work_buffer, uint32_t work_bytes, uint32_t,
                       uint32_t file_hash, uint32_t line) {
  using namespace context_set_local;
  if (InUse() || current_member || work || member_header_arena) return 0;
  work = work_buffer;
  work_size = work_bytes;
  tag_file_hash = file_hash;
  tag_line = line;
  auto fail = [this]() {
    Unload();
    return 0;
  };
  KZRESOURCEALLOCATOR* header_allocator =
      BeginPackageLoad(name, path, own_alloc, default_alloc, own_handle, default_handle);
  if (!header_allocator) return fail();
  uint32_t H = Util_ReadPackageHeader(this, header_allocator, KZPACKAGE_SET_MAGIC, file_hash, line, nullptr);
  if (!H) return fail();
  KZPACKAGE_SET_HEADER* h = SetHeader();
  {
    KZPACKAGE_CHECK check;
    uint8_t* members = nullptr;
    int ok = Util_BeginPackageCheck(&check, header, H, sizeof(KZPACKAGE_SET_HEADER)) &&
             Util_CheckPackageTables(&check) && h->member_count <= H / 8 &&
             Util_CheckPackagePointer(&check, &h->members, uint64_t{h->member_count} * 8, 4, &members) &&
             (h->member_count == 0 || members);
    KZPACKAGE_SET_MEMBER* m = reinterpret_cast<KZPACKAGE_SET_MEMBER*>(members);
    for (uint32_t i = 0; ok && i < h->member_count; ++i) {
      ok = Util_CheckPackageText(&check, &m[i].path, KZCONTEXTSET_PATH_CHARACTERS - 1);
    }
    Util_EndPackageCheck(&check);
    if (!ok) {
      header_allocator->Free(header);
      header = nullptr;
      return fail();
    }
    Util_FixUpPackageTables(header);
    Util_FixUpSelfRelative(&h->members);
    for (uint32_t i = 0; i < h->member_count; ++i) Util_FixUpSelfRelative(&m[i].path);
  }
  uint32_t B = header->block_count;
  for (uint32_t i = 0; i < B; ++i) header->Block(i)->address = 0;
  for (uint32_t i = 0; i < B; ++i) {
    KZPACKAGE_BLOCK* b = header->Block(i);
    KZRESOURCEALLOCATOR* a = Util_FindAllocator(this, b->allocator_kind);
    uint32_t size, alignment;
    if (!a || !Util_PackageBlockAllocation(b, b->size, work != nullptr, &size, &alignment)) return fail();
    if (work) b->alignment = alignment;
    void* block = a->Alloc(size, alignment, file_hash, line);
    if (!block) return fail();
    b->address = Window_ToOffset(block);
    if (!b->address) {
      a->Free(block);
      return fail();
    }
  }
  uint64_t bytes = uint64_t{B + 1} * sizeof(OVERRIDE_ALLOCATOR);
  if (bytes > 0x7FFFFFF0u) return fail();
  void* array = header_allocator->Alloc(static_cast<uint32_t>(bytes), alignof(OVERRIDE_ALLOCATOR), file_hash, line);
  if (!array) return fail();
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
  if ((mh_align & (mh_align - 1)) || mh_align > 0x10000u || h->member_header_size > 0x40000000u) return fail();
  member_header_arena = header_allocator->Alloc(h->member_header_size ? h->member_header_size : 16, mh_align,
                                                file_hash, line);
  if (!member_header_arena) return fail();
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
    result = member->Load(key, path, &override_list, &override_list, own_handlers, default_handlers, work, work_size,
                          0, tag_file_hash, tag_line);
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
  while (!children.Empty()) {
    KZRESOURCE_LINK* l = children.next;
    Util_UnlinkNode(l);
    l->owner->Unload();
  }
  if (current_member) {
    current_member->Unload();
    current_member = nullptr;
  }
  KZRESOURCEALLOCATOR* header_allocator = Util_FindAllocator(this, KZRESOURCE_KIND_HEADER);
  if (header && header->fixed_up) {
    for (uint32_t i = 0; i < header->block_count; ++i) {
      KZPACKAGE_BLOCK* b = header->Block(i);
      if (!b->address) continue;
      KZRESOURCEALLOCATOR* a = Util_FindAllocator(this, b->allocator_kind);
      if (a && a->Free(b->Address())) b->address = 0;
    }
  }
  for (uint32_t j = 0; j < override_count; ++j) overrides[j].~OVERRIDE_ALLOCATOR();
  if (header_allocator) {
    if (member_header_arena) header_allocator->Free(member_header_arena);
    if (overrides) header_allocator->Free(overrides);
    if (header && header_allocator->Free(header)) header = nullptr;
  }
  member_header_arena = nullptr;
  overrides = nullptr;
  override_count = 0;
  own_handlers = nullptr;
  own_allocators = nullptr;
  default_handlers = nullptr;
  default_allocators = nullptr;
  work = nullptr;
  work_size = 0;
  if (file.mode != KZFILEHANDLE_MODE_CLOSED) file.Close();
  return 1;
}
