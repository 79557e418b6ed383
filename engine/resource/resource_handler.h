// Resource handlers, block allocators and the self-relative pointer.
//
// A handler turns the raw bytes of one item type into live data when a
// package is bound and back when it is unbound. A block allocator decides
// from which heap, and at which end of it, the blocks of one block kind come,
// and whether they are dropped once the package is bound. Both are static
// objects kept in circular lists anchored on a sentinel.
//
// Loaded data refers to itself with self-relative pointers: in the file a
// field holds (target - field + 1), 0 for null. Fixing a field up turns it
// into the target's window offset (a KZPTR32), so a record keeps its size and
// still points at its target when it is copied; undoing it restores the
// stored form. Fix-up checks that the target lands inside the blob first.
#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/hash/name_hash.h"
#include "engine/memory/window.h"

class KZHEAPINTERFACE;
class KZRESOURCECONTEXT;
class KZSTRINGBUFFER;
struct KZPACKAGE_HEADER;
struct KZPACKAGE_BLOCK;
struct RESOURCE_ITEM;

// The data kind most handlers ask for, and the fixed block kinds.
constexpr uint32_t KZRESOURCE_DATA_KIND = 0xBB05A9C1u;
constexpr uint32_t KZRESOURCE_KIND_HEADER = 0x306CD146u;
constexpr uint32_t KZRESOURCE_KIND_TEMPORARY = 0x411536D5u;
constexpr uint32_t KZRESOURCE_ALLOCATOR_FILE_HASH = 0x1C1EC386u;
constexpr uint32_t KZRESOURCE_ALLOCATOR_LINE = 27;

// Maps an offset of the stored layout to its address after level-skipped
// chunks were left out (see the static context's translator).
typedef void* (*KZRESOURCE_ADDRESS_TRANSLATOR)(void* address, void* work_table, uint32_t* out_length);

// Self-relative pointers. Target of a stored field (null for 0).
inline uint8_t* Util_SelfRelativeTarget(const void* field, uint32_t value) {
  if (value == 0) return nullptr;
  return const_cast<uint8_t*>(static_cast<const uint8_t*>(field)) + static_cast<int32_t>(value - 1u);
}
// Fixes one field up in place (unchecked). Fields must lie in the window.
void Util_FixUpSelfRelative(uint32_t* field);
// Turns a fixed-up field back into its stored form.
void Util_UndoSelfRelative(uint32_t* field);
// 1 when the stored field is null or its target, with need bytes behind it,
// lies inside [blob, blob + blob_size) and is aligned to alignment.
int Util_CheckSelfRelative(const uint32_t* field, const void* blob, uint64_t blob_size, uint64_t need,
                           uint32_t alignment);

class KZRESOURCEHANDLER {
 public:
  // Constant-initialised: handlers defined at namespace scope are data
  // before any code runs, whatever the link order.
  explicit constexpr KZRESOURCEHANDLER(uint32_t type = 0) : type_hash(type) {}
  KZRESOURCEHANDLER(const KZRESOURCEHANDLER&) = delete;
  KZRESOURCEHANDLER& operator=(const KZRESOURCEHANDLER&) = delete;

  virtual int Bind(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header);
  virtual int BindWithCallback(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header, KZRESOURCECONTEXT* context,
                               KZRESOURCE_ADDRESS_TRANSLATOR translator, void* translator_table);
  virtual int Unbind(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header);
  virtual ~KZRESOURCEHANDLER();
  virtual void Notify(KZSTRINGBUFFER* pipe, KZPACKAGE_BLOCK* block, uint32_t block_index, uint32_t level,
                      RESOURCE_ITEM* item, KZPACKAGE_HEADER* header);

  // Links at the front of the list headed by sentinel (unlinking first).
  void LinkFront(KZRESOURCEHANDLER* sentinel);
  void Unlink();

  uint32_t type_hash;
  KZRESOURCEHANDLER* prev = this;
  KZRESOURCEHANDLER* next = this;
};

// A list head; never matched (its type hash is 0 and lists skip it).
class KZRESOURCEHANDLER_SENTINEL final : public KZRESOURCEHANDLER {
 public:
  constexpr KZRESOURCEHANDLER_SENTINEL() : KZRESOURCEHANDLER(0) {}
};

class KZRESOURCEALLOCATOR {
 public:
  KZRESOURCEALLOCATOR(uint32_t kind = 0, uint32_t temporary = 0) : kind_hash(kind), temporary(temporary) {}
  KZRESOURCEALLOCATOR(const KZRESOURCEALLOCATOR&) = delete;
  KZRESOURCEALLOCATOR& operator=(const KZRESOURCEALLOCATOR&) = delete;

  virtual void* Alloc(uint32_t size, uint32_t alignment, uint32_t file_hash, uint32_t line) = 0;
  virtual int Free(void* block) = 0;
  virtual ~KZRESOURCEALLOCATOR();

  void LinkFront(KZRESOURCEALLOCATOR* sentinel);
  void LinkBack(KZRESOURCEALLOCATOR* sentinel);
  void Unlink();

  uint32_t kind_hash;
  uint32_t temporary;
  KZRESOURCEALLOCATOR* prev = this;
  KZRESOURCEALLOCATOR* next = this;
};

class KZRESOURCEALLOCATOR_SENTINEL final : public KZRESOURCEALLOCATOR {
 public:
  void* Alloc(uint32_t, uint32_t, uint32_t, uint32_t) override { return nullptr; }
  int Free(void*) override { return 0; }
};

class KZRESOURCEGLOBAL_HEAP_ALLOCATOR : public KZRESOURCEALLOCATOR {
 public:
  void* Alloc(uint32_t size, uint32_t alignment, uint32_t file_hash, uint32_t line) override;
  int Free(void* block) override;

  uint32_t from_top = 0;
  KZHEAPINTERFACE* heap = nullptr;
};

// A private allocator list for loaders with their own heaps: a sentinel and
// four entries whose kinds and heaps the owner fills in.
class HEAP_ALLOCATOR_LIST {
 public:
  class HEAP_ALLOCATOR final : public KZRESOURCEALLOCATOR {
   public:
    void* Alloc(uint32_t size, uint32_t alignment, uint32_t file_hash, uint32_t line) override;
    int Free(void* block) override;

    KZHEAPINTERFACE* heap = nullptr;
    uint32_t placement = 4;
  };

  HEAP_ALLOCATOR_LIST();
  ~HEAP_ALLOCATOR_LIST();

  KZRESOURCEALLOCATOR_SENTINEL head;
  HEAP_ALLOCATOR entries[4];
};

// Calls the heap's Alloc with the other arguments.
void* Util_AllocFromHeap(uint32_t size, KZHEAPINTERFACE* heap, uint32_t alignment, uint32_t placement,
                         uint32_t file_hash, uint32_t line);
