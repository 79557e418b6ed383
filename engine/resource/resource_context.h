// Resource contexts and the package format.
//
// A package (".iff") is a 12-byte head, a header that holds the block table
// and a table of items sorted by name hash, and the blocks' stored bytes.
// Head and header are one allocation in memory. Once loaded, the header's
// self-relative pointers are window offsets (KZPTR32) and each block entry's
// last word holds its block's address. Contexts form a tree: a context's
// children are searched before its own items.
#pragma once
#include <cstdint>

#include "engine/codec/chunk_table.h"
#include "engine/file/file_handle.h"
#include "engine/resource/load_request.h"
#include "engine/resource/resource_handler.h"

constexpr uint32_t KZPACKAGE_MAGIC = 0xFF3BEF94u;
constexpr uint32_t KZPACKAGE_STREAMED_MAGIC = 0xF0985030u;
constexpr uint32_t KZPACKAGE_SET_MAGIC = 0xE4791207u;
constexpr uint32_t KZPACKAGE_NO_OFFSET = 0xFFFFFFFFu;
constexpr uint32_t KZPACKAGE_HEAD_SIZE = 12;

struct KZPACKAGE_BLOCK {
  uint32_t allocator_kind;
  uint32_t data_kind;
  uint32_t alignment;
  uint32_t size;
  uint32_t extra;
  uint32_t file_offset;
  uint32_t stored_size;
  // Stored: self-relative pointer to the chunk table. Loaded: the block.
  uint32_t address;

  uint8_t* Address() const { return static_cast<uint8_t*>(Window_FromOffset(address)); }
};
static_assert(sizeof(KZPACKAGE_BLOCK) == 32, "block entry is 32 bytes");

struct RESOURCE_ITEM {
  uint32_t name_hash;
  uint32_t type_hash;
  uint32_t block_count;
  uint32_t offsets[1];  // block_count entries
};
static_assert(sizeof(RESOURCE_ITEM) == 16, "item with one offset");

struct KZPACKAGE_HEADER {
  uint32_t magic;
  uint32_t header_size;
  uint32_t reserved;
  uint32_t fixed_up;
  uint32_t block_count;
  KZPTR32<KZPACKAGE_BLOCK> blocks;
  uint32_t item_count;
  KZPTR32<KZPTR32<RESOURCE_ITEM>> items;

  KZPACKAGE_BLOCK* Block(uint32_t i) const { return blocks.get() + i; }
  RESOURCE_ITEM* Item(uint32_t i) const { return items.get()[i].get(); }
};
static_assert(sizeof(KZPACKAGE_HEADER) == 32, "head and header fields are 32 bytes");

// Checking a header read into memory (H bytes, head included) before its
// fix-up. Every table, item, chunk table and text the header names must lie
// inside it, aligned, without overlapping another one or the fixed fields,
// each item with at most one offset per block and each offset inside its
// block, so that no fix-up write can change what was checked. Claims keep a
// bit per header byte (from the main heap, freed by the end call).
struct KZPACKAGE_CHECK {
  uint8_t* base = nullptr;
  uint32_t size = 0;
  uint8_t* claimed = nullptr;
};
int Util_BeginPackageCheck(KZPACKAGE_CHECK* check, KZPACKAGE_HEADER* header, uint32_t header_size,
                           uint32_t fixed_bytes);
void Util_EndPackageCheck(KZPACKAGE_CHECK* check);
// 1 when [p, p + n) lies inside the header and no earlier claim covers it.
int Util_ClaimPackageBytes(KZPACKAGE_CHECK* check, const void* p, uint64_t n);
// Target of a self-relative field of the header (null in *out when 0), with
// need bytes claimed at the given alignment; 0 when it does not fit.
int Util_CheckPackagePointer(KZPACKAGE_CHECK* check, const uint32_t* field, uint64_t need, uint32_t alignment,
                             uint8_t** out);
// A self-relative field naming a terminated wide text of at most
// max_characters characters inside the header; 0 for null or a bad text.
int Util_CheckPackageText(KZPACKAGE_CHECK* check, const uint32_t* field, uint32_t max_characters);
// The block table, item table, items and chunk tables.
int Util_CheckPackageTables(KZPACKAGE_CHECK* check);
// Writes the fix-up of the checked tables and sets the fixed-up flag.
void Util_FixUpPackageTables(KZPACKAGE_HEADER* header);
// An item's data in its first block of the data kind, with the bytes up to
// the next item's data in that block (or the block's end) in *size: a
// handler that checks its record and all it names against that extent never
// writes into another item's data. Null (size 0) without such data.
uint8_t* Util_GetItemDataExtent(const KZPACKAGE_HEADER* header, const RESOURCE_ITEM* item, uint32_t data_kind,
                                uint32_t* size);

// What sets the header of one package kind apart: its magic, the bytes of
// its fixed fields (head included), and the check and the fix-up of its own
// fields beyond the tables (null when it has none).
struct KZPACKAGE_KIND {
  uint32_t magic;
  uint32_t fixed_bytes;
  int (*check)(KZPACKAGE_CHECK* check, KZPACKAGE_HEADER* header, uint32_t header_size);
  void (*fix_up)(KZPACKAGE_HEADER* header);
};

// Writers shared by the memory reports: hex digits (no prefix), a decimal
// number, and a hash's name where the debug server knows it, else its hex.
class KZSTRINGBUFFER;
void Util_ReportWriteHex(KZSTRINGBUFFER* pipe, uint64_t value, int digits);
void Util_ReportWriteDecimal(KZSTRINGBUFFER* pipe, uint32_t value);
void Util_ReportWriteName(KZSTRINGBUFFER* pipe, uint32_t hash);
// Chunk table of a block entry while it still holds one (during a load).
KZCHUNK_TABLE* Util_BlockChunkTable(const KZPACKAGE_BLOCK* block);

// Callback of GetData: (data, data kind, context, item, user value).
typedef void (*KZRESOURCE_DATA_CALLBACK)(void* data, uint32_t data_kind, KZRESOURCECONTEXT* context,
                                         RESOURCE_ITEM* item, uintptr_t user);

// A link of a context list; the owner is null for a list head.
struct KZRESOURCE_LINK {
  KZRESOURCE_LINK* prev = this;
  KZRESOURCE_LINK* next = this;
  KZRESOURCECONTEXT* owner = nullptr;

  KZRESOURCE_LINK() = default;
  explicit KZRESOURCE_LINK(KZRESOURCECONTEXT* o) : owner(o) {}
  KZRESOURCE_LINK(const KZRESOURCE_LINK&) = delete;
  KZRESOURCE_LINK& operator=(const KZRESOURCE_LINK&) = delete;
  bool Empty() const { return next == this; }
  void LinkFront(KZRESOURCE_LINK* head) {
    prev = head;
    next = head->next;
    head->next->prev = this;
    head->next = this;
  }
};

class KZRESOURCECONTEXT {
 public:
  KZRESOURCECONTEXT();
  KZRESOURCECONTEXT(const KZRESOURCECONTEXT&) = delete;
  KZRESOURCECONTEXT& operator=(const KZRESOURCECONTEXT&) = delete;

  virtual ~KZRESOURCECONTEXT();
  virtual int Unload() = 0;
  // Loads the package the request's input names into this context (the
  // request's context and where to link it are the caller's business).
  virtual int Load(const KZLOAD_REQUEST& request) = 0;
  // The same load with its input given loose.
  int Load(uint32_t name_hash, const char16_t* path, KZRESOURCEALLOCATOR* own_allocators,
           KZRESOURCEALLOCATOR* default_allocators, KZRESOURCEHANDLER* own_handlers,
           KZRESOURCEHANDLER* default_handlers, void* work, uint32_t work_size, uint32_t min_level,
           uint32_t file_hash, uint32_t line);
  virtual RESOURCE_ITEM* FindItem(uint32_t name_hash, uint32_t type_hash, KZRESOURCECONTEXT** out_context);
  virtual uint32_t GetItemCount();
  virtual void* FindData(uint32_t name_hash, uint32_t type_hash, uint32_t data_kind, uint32_t word,
                         KZRESOURCE_DATA_CALLBACK callback, uintptr_t user);
  virtual void* GetData(RESOURCE_ITEM* item, uint32_t data_kind, uint32_t word, KZRESOURCE_DATA_CALLBACK callback,
                        uintptr_t user);
  virtual void AddChild(KZRESOURCECONTEXT* child);
  virtual void DescribeAddress(KZSTRINGBUFFER* pipe, const void* address, uint32_t level);
  virtual void DescribeOther(KZSTRINGBUFFER* pipe, const void* address, uint32_t level);
  virtual void DescribeBlockItems(KZSTRINGBUFFER* pipe, KZPACKAGE_BLOCK* block, uint32_t block_index,
                                  uint32_t level);
  virtual RESOURCE_ITEM* FindNextItem(RESOURCE_ITEM* item, KZRESOURCECONTEXT* holder, uint32_t name_hash,
                                       uint32_t type_hash, KZRESOURCECONTEXT** out_context);
  virtual RESOURCE_ITEM* FindNextOwnItem(RESOURCE_ITEM* item, uint32_t name_hash, uint32_t type_hash);
  virtual KZRESOURCECONTEXT* NextSibling(KZRESOURCECONTEXT* context);

  // Takes the context out of its sibling list (harmless when in none).
  void UnlinkSibling();
  bool IsLinked() const { return siblings.next != &siblings; }
  bool InUse() const {
    return header || own_handlers || own_allocators || default_handlers || default_allocators;
  }
  KZRESOURCECONTEXT* FirstChild() const { return children.next->owner; }

  uint32_t reserved = 0;
  KZRESOURCE_LINK siblings{this};
  KZRESOURCE_LINK children;
  KZRESOURCEHANDLER* own_handlers = nullptr;
  KZRESOURCEALLOCATOR* own_allocators = nullptr;
  KZRESOURCEHANDLER* default_handlers = nullptr;
  KZRESOURCEALLOCATOR* default_allocators = nullptr;
  uint32_t name_hash = 0;
  KZPACKAGE_HEADER* header = nullptr;
  KZFILEHANDLE file;
  // Per-item bound marks behind the header (same allocation); null for
  // contexts that keep none.
  uint8_t* bound_marks = nullptr;

 protected:
  // Context prefix of a path ("DVD:"), for paths named inside a package:
  // those are opened on the same device. 1 when the joined path fits.
  int JoinPackagePath(const char16_t* inner, char16_t* out, uint32_t capacity) const;
  char16_t device_prefix[32] = {};
  void SetDevicePrefix(const char16_t* path);
  // Start of every package load: takes the name and the lists, remembers
  // the path's device, opens the file, reads the header of that kind (with
  // the bound marks behind it, *out_marks when asked for) and checks and
  // fixes it up. Returns the header allocator, or null when there is none,
  // no path, or the file does not open or its header is refused (then not
  // kept).
  KZRESOURCEALLOCATOR* BeginPackageLoad(const KZLOAD_REQUEST::INPUT& in, const KZPACKAGE_KIND& kind,
                                        uint8_t** out_marks);
  // A load's "fail": unloads what it took, 0.
  int FailLoad();
  // Allocates a block's memory and stores its address in the entry, its
  // extra room then what the block has past its size; 0 when the
  // allocation fails or lies outside the window (then given back).
  int AllocBlock(KZPACKAGE_BLOCK* block, KZRESOURCEALLOCATOR* allocator, uint32_t size, uint32_t alignment,
                 uint32_t file_hash, uint32_t line);
  // Frees a block through the allocator of its kind; the address is cleared
  // when the allocator freed it.
  void FreeBlock(KZPACKAGE_BLOCK* block);

  // Steps every Unload shares: the children unloaded; every block that has
  // an address freed (once the header is fixed up); the four lists cleared
  // and the file closed (then 1).
  void UnloadChildren();
  void FreeBlocks();
  int EndUnload();

  // Index of an item in the header's item table, the item count when it is
  // not there. The header must be set.
  uint32_t ItemIndex(const RESOURCE_ITEM* item) const;
};
