// Writer of ".iff" packages in every form the loader reads: plain, "ZLIB",
// bare zlib and LZ blocks of any method, blocks stored in detail levels
// (chunk tables, the chunks plain or as one zlib stream), streamed packages
// whose items are read on demand, and context sets that list member
// packages. Items are written sorted by name hash.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/codec/chunk_table.h"

enum PACKAGE_STORAGE : uint32_t {
  PACKAGE_STORE_PLAIN = 0,
  PACKAGE_STORE_ZLIB_BLOCK = 1,  // 16-byte "ZLIB" header, then a zlib stream
  PACKAGE_STORE_ZLIB_STREAM = 2,  // bare zlib stream (chunked blocks only)
  PACKAGE_STORE_LZ = 3,           // LZ block of lz_method
};

struct PACKAGE_WRITER_CHUNK {
  uint32_t source_offset;  // in data
  uint32_t size;
  uint32_t align_shift;
  uint32_t level;
};

struct PACKAGE_WRITER_BLOCK {
  uint32_t allocator_kind = 0xBB05A9C1u;
  uint32_t data_kind = 0xBB05A9C1u;
  uint32_t alignment = 16;
  std::vector<uint8_t> data;  // the block with every level present
  uint32_t storage = PACKAGE_STORE_PLAIN;
  uint32_t lz_method = 10;
  // Detail levels: chunks in table order (their bytes are stored in that
  // order); empty for a block stored as one unit.
  std::vector<PACKAGE_WRITER_CHUNK> chunks;
  // Streamed packages: the share each item needs (the block's size).
  uint32_t size_override = 0;
  uint32_t extra_override = 0xFFFFFFFFu;  // else computed
};

struct PACKAGE_WRITER_ITEM {
  uint32_t name_hash = 0;
  uint32_t type_hash = 0;
  std::vector<uint32_t> offsets;  // per block, 0xFFFFFFFF for none
  // Streamed packages: the item's own data per block (empty: none stored).
  std::vector<std::vector<uint8_t>> streamed;
  uint32_t streamed_storage = PACKAGE_STORE_PLAIN;
};

struct PACKAGE_WRITER_MEMBER {
  uint32_t key = 0;
  std::u16string path;
};

struct PACKAGE_DESCRIPTION {
  uint32_t magic = 0xFF3BEF94u;  // 0xF0985030 streamed, 0xE4791207 set
  std::vector<PACKAGE_WRITER_BLOCK> blocks;
  std::vector<PACKAGE_WRITER_ITEM> items;
  // Sets.
  std::vector<PACKAGE_WRITER_MEMBER> members;
  uint32_t member_header_size = 0;
  uint32_t member_header_alignment = 16;
  // Streamed packages: the path by which the file is opened again.
  std::u16string own_path;
};

// 1 with the file's bytes in out; 0 when a block cannot be encoded.
int PackageWriter_Build(const PACKAGE_DESCRIPTION& description, std::vector<uint8_t>* out);
// Header bytes the description gives (head included), for sizing set arenas.
uint32_t PackageWriter_HeaderSize(const std::vector<uint8_t>& file);
