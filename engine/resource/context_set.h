// Context sets: a package that lists member packages of which one is loaded
// at a time. Loading the set reserves, once, an arena per block kind as
// large as the largest member needs (the set's blocks) plus one for member
// headers; every member is then carved from those arenas by the set's
// override allocators, so switching members never fragments the heaps.
#pragma once
#include <cstdint>

#include "engine/resource/resource_context.h"

struct KZPACKAGE_SET_HEADER {
  KZPACKAGE_HEADER base;
  uint32_t member_count;
  uint32_t members;  // self-relative, then a window offset
  uint32_t member_header_size;
  uint32_t member_header_alignment;
};
static_assert(sizeof(KZPACKAGE_SET_HEADER) == 48, "set header fields");

struct KZPACKAGE_SET_MEMBER {
  uint32_t key;
  uint32_t path;  // wide text; self-relative, then a window offset
};
static_assert(sizeof(KZPACKAGE_SET_MEMBER) == 8, "member entry");

constexpr uint32_t KZCONTEXTSET_PATH_CHARACTERS = 256;  // with the terminator

class KZCONTEXTSET : public KZRESOURCECONTEXT {
 public:
  class OVERRIDE_ALLOCATOR final : public KZRESOURCEALLOCATOR {
   public:
    void* Alloc(uint32_t size, uint32_t alignment, uint32_t file_hash, uint32_t line) override;
    int Free(void* block) override;

    uint32_t arena_size = 0;
    uint32_t arena_alignment = 0;
    uint8_t* arena_base = nullptr;
    uint8_t* cursor = nullptr;
  };

  KZCONTEXTSET() = default;
  ~KZCONTEXTSET() override;

  using KZRESOURCECONTEXT::Load;
  int Unload() override;
  int Load(const KZLOAD_REQUEST& request) override;
  void* FindData(uint32_t, uint32_t, uint32_t, uint32_t, KZRESOURCE_DATA_CALLBACK, uintptr_t) override {
    return nullptr;
  }
  void* GetData(RESOURCE_ITEM*, uint32_t, uint32_t, KZRESOURCE_DATA_CALLBACK, uintptr_t) override { return nullptr; }

  // Loads the member with that key into member (an empty context); with
  // link the member becomes the set's child at once. The load's result, 0
  // without a header or such a member.
  int SelectMember(uint32_t key, KZRESOURCECONTEXT* member, int link);
  int HasMember(uint32_t key) const;
  void LinkCurrentMember();
  KZPACKAGE_SET_HEADER* SetHeader() const { return reinterpret_cast<KZPACKAGE_SET_HEADER*>(header); }

  OVERRIDE_ALLOCATOR* overrides = nullptr;
  uint32_t override_count = 0;
  KZRESOURCEALLOCATOR_SENTINEL override_list;
  KZRESOURCECONTEXT* current_member = nullptr;
  void* work = nullptr;
  uint32_t work_size = 0;
  void* member_header_arena = nullptr;
  uint32_t tag_file_hash = 0;
  uint32_t tag_line = 0;

 private:
  const KZPACKAGE_SET_MEMBER* FindMember(uint32_t key) const;
};
