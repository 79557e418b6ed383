// The context that loads one package file.
//
// Load reads and checks the header, allocates every block from the block
// allocator of its kind (permanent kinds first, then temporary ones), reads
// the blocks plainly or through the decoders, binds every item through the
// handler of its type and drops the temporary blocks. A package that fails
// before binding is refused whole: everything it allocated is freed. A
// failed bind leaves the context loaded with the result 0; only items that
// were bound are unbound later.
#pragma once
#include <cstdint>

#include "engine/resource/resource_context.h"

// Work table handed to handlers with the address translator while a
// package binds.
struct KZPACKAGE_WORK_BLOCK {
  uint32_t full_size;
  KZCHUNK_TABLE* chunks;       // null: not stored in detail levels
  KZCHUNK_TRANSLATION* pairs;  // one per chunk
};
struct KZPACKAGE_WORK_TABLE {
  KZPACKAGE_HEADER* header;
  KZPACKAGE_WORK_BLOCK* blocks;
};

// Address of a stored-layout address inside the first blocks of data kind
// 0x411536D5 after level-skipped chunks were left out; a unchanged (and a
// length of 0) when it lies in none.
void* Util_TranslatePackageAddress(void* address, void* work_table, uint32_t* out_length);

class KZSTATICCONTEXT : public KZRESOURCECONTEXT {
 public:
  KZSTATICCONTEXT() = default;
  ~KZSTATICCONTEXT() override;

  using KZRESOURCECONTEXT::Load;
  int Unload() override;
  int Load(const KZLOAD_REQUEST& request) override;
  void DescribeBlockItems(KZSTRINGBUFFER* pipe, KZPACKAGE_BLOCK* block, uint32_t block_index,
                          uint32_t level) override;
};

// Shared by the loaders of every package kind: reads the head (magic
// checked first, nothing allocated before), allocates the header with room
// for marks_bytes more behind it and reads the rest. Returns the header size
// or 0; *out_marks points behind the header.
uint32_t Util_ReadPackageHeader(KZRESOURCECONTEXT* context, KZRESOURCEALLOCATOR* header_allocator,
                                uint32_t magic, uint32_t file_hash, uint32_t line, uint8_t** out_marks);
// Bytes a static load takes from its header allocator for a header of that
// size with that many blocks and chunks (the header with its bound marks and
// the work table), each allocation counted with 16 bytes of alignment slack:
// what a context set must reserve for its members' headers.
uint32_t Util_PackageHeaderArenaBytes(uint32_t header_size, uint32_t block_count, uint32_t chunk_count);
// Block allocation size and alignment; 0 when the entry is unusable.
int Util_PackageBlockAllocation(const KZPACKAGE_BLOCK* block, uint32_t size, int with_work, uint32_t* out_size,
                                uint32_t* out_alignment);
