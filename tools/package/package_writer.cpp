/*
 * Turns a package description into the bytes of a package file in one of three forms, chosen by
 * its magic number. The whole header is measured first, because its pointers and its size field
 * need final positions, and is then filled in place while encoded data is appended behind it.
 * Ordinary packages store data by block, streamed ones by item and block, and sets store only a
 * list of member paths. The caller's output is replaced only when everything succeeded; a failed
 * encoding or a bad chunk range returns 0.
 */
#include "tools/package/package_writer.h"

#include <algorithm>
#include <cstring>

#include "tools/lz/lz_encoder.h"

namespace package_writer_local {

void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v) {
  if (b.size() < at + 4) b.resize(at + 4);
  std::memcpy(&b[at], &v, 4);
}

// Self-relative pointer from the field at `field` to `target` (both file
// offsets inside the header).
void PutPointer(std::vector<uint8_t>& b, size_t field, size_t target) {
  // The added one keeps a pointer to its own field distinct from 0, which stays free to mean no
  // target. A field at 20 aimed at 32 holds 13.
  Put32(b, field, static_cast<uint32_t>(target - field + 1));
}

// Rounds up by division, so the step need not be a power of two, only nonzero.
size_t Align(size_t v, size_t a) { return (v + a - 1) / a * a; }

// Returns 0 for an unknown storage kind or a failed encoder. The extra bytes are nonzero just for
// the two block encodings that may be unpacked in place.
int Encode(const std::vector<uint8_t>& data, uint32_t storage, uint32_t method, std::vector<uint8_t>* stored,
           uint32_t* extra) {
  *extra = 0;
  if (storage == PACKAGE_STORE_PLAIN) {
    *stored = data;
    return 1;
  }
  if (storage == PACKAGE_STORE_ZLIB_BLOCK || storage == PACKAGE_STORE_LZ) {
    LZ_ENCODED_BLOCK block;
    int ok = storage == PACKAGE_STORE_LZ
                 ? LzEncoder_EncodeBlock(method, data.data(), static_cast<uint32_t>(data.size()), &block)
                 : LzEncoder_EncodeZlibBlock(data.data(), static_cast<uint32_t>(data.size()), 9, &block);
    if (!ok) return 0;
    *stored = block.bytes;
    // An inflate in place keeps all its input behind the output.
    *extra = storage == PACKAGE_STORE_LZ ? block.extra : static_cast<uint32_t>(block.bytes.size() + 16);
    return 1;
  }
  if (storage == PACKAGE_STORE_ZLIB_STREAM) {
    return LzEncoder_EncodeZlibStream(data.data(), static_cast<uint32_t>(data.size()), 9, stored);
  }
  return 0;
}

}  // namespace package_writer_local

// Reads back the size field at byte 4, or gives 0 for a file too short to hold it.
uint32_t PackageWriter_HeaderSize(const std::vector<uint8_t>& file) {
  uint32_t h = 0;
  if (file.size() >= 8) std::memcpy(&h, &file[4], 4);
  return h;
}

int PackageWriter_Build(const PACKAGE_DESCRIPTION& d, std::vector<uint8_t>* out) {
  using namespace package_writer_local;
  const bool streamed = d.magic == 0xF0985030u;
  const bool set = d.magic == 0xE4791207u;
  const size_t B = d.blocks.size();
  std::vector<PACKAGE_WRITER_ITEM> items = d.items;
  // Sorting a copy leaves the description as it was, and equal hashes keep the caller's order.
  // Block indices are unaffected, since each item carries its own offsets and streamed data.
  std::stable_sort(items.begin(), items.end(), [](const PACKAGE_WRITER_ITEM& a, const PACKAGE_WRITER_ITEM& b) {
    return a.name_hash < b.name_hash;
  });
  const size_t N = items.size();

  // Header layout.
  size_t fixed = 32 + (streamed ? 8 : 0) + (set ? 16 : 0);
  // The fixed part is 32 bytes, 40 when streamed and 48 for a set. In an ordinary package of two
  // blocks and three items, the block table starts at 32, the item table at 96 and the first item
  // record at 108.
  size_t block_table = fixed;
  size_t item_table = block_table + 32 * B;
  size_t at = item_table + 4 * N;
  std::vector<size_t> item_at(N);
  for (size_t i = 0; i < N; ++i) {
    item_at[i] = at;
    at += 12 + 4 * items[i].offsets.size();
  }
  std::vector<size_t> chunk_at(B, 0);
  for (size_t i = 0; i < B; ++i) {
    if (d.blocks[i].chunks.empty()) continue;
    chunk_at[i] = at;
    at += 4 + 8 * d.blocks[i].chunks.size();
  }
  // The magic can match only one form, so both tables may start from the same position: the set's
  // additions never move it for a streamed package.
  size_t member_table = at, location_table = at, own_path = 0;
  std::vector<size_t> member_path_at;
  std::vector<size_t> pairs_at;
  if (set) {
    at += 8 * d.members.size();
    for (const PACKAGE_WRITER_MEMBER& m : d.members) {
      member_path_at.push_back(at);
      // Two bytes a character plus a terminator, padded to 4: a path of six characters takes 14
      // bytes, rounded to 16.
      at = Align(at + 2 * (m.path.size() + 1), 4);
    }
  }
  if (streamed) {
    at += 4 * N;
    for (size_t i = 0; i < N; ++i) {
      pairs_at.push_back(at);
      at += 8 * B;
    }
    own_path = at;
    at = Align(at + 2 * (d.own_path.size() + 1), 4);
  }
  size_t H = Align(at, 4);

  // The zero fill supplies path terminators, null pointers and the fields that are not written
  // below.
  std::vector<uint8_t> file(H, 0);
  Put32(file, 0, d.magic);
  Put32(file, 4, static_cast<uint32_t>(H));
  Put32(file, 16, static_cast<uint32_t>(B));
  if (B) PutPointer(file, 20, block_table);
  Put32(file, 24, static_cast<uint32_t>(N));
  if (N) PutPointer(file, 28, item_table);

  // Items.
  for (size_t i = 0; i < N; ++i) {
    PutPointer(file, item_table + 4 * i, item_at[i]);
    Put32(file, item_at[i], items[i].name_hash);
    Put32(file, item_at[i] + 4, items[i].type_hash);
    Put32(file, item_at[i] + 8, static_cast<uint32_t>(items[i].offsets.size()));
    for (size_t k = 0; k < items[i].offsets.size(); ++k) Put32(file, item_at[i] + 12 + 4 * k, items[i].offsets[k]);
  }

  // Blocks: their stored bytes follow the header, each at a 16-byte offset.
  for (size_t i = 0; i < B; ++i) {
    const PACKAGE_WRITER_BLOCK& b = d.blocks[i];
    size_t e = block_table + 32 * i;
    // An override of 0 means none, so the data's own length is recorded.
    uint32_t size = b.size_override ? b.size_override : static_cast<uint32_t>(b.data.size());
    std::vector<uint8_t> stored;
    uint32_t extra = 0;
    if (!streamed && !set) {
      if (b.chunks.empty()) {
        if (!Encode(b.data, b.storage, b.lz_method, &stored, &extra)) return 0;
      } else {
        // Chunks are joined in list order and encoded as one piece. Bytes of the block that no
        // chunk names are not stored, though the size field still counts them.
        std::vector<uint8_t> joined;
        for (const PACKAGE_WRITER_CHUNK& c : b.chunks) {
          if (c.source_offset + c.size > b.data.size()) return 0;
          joined.insert(joined.end(), b.data.begin() + c.source_offset, b.data.begin() + c.source_offset + c.size);
        }
        if (!Encode(joined, b.storage, b.lz_method, &stored, &extra)) return 0;
        extra = 0;
      }
    }
    // All ones means no override, which lets a caller force the value to 0.
    if (b.extra_override != 0xFFFFFFFFu) extra = b.extra_override;
    // The offset counts from the start of the file; a block with nothing stored records 0 for both
    // offset and stored size.
    size_t offset = stored.empty() ? 0 : Align(file.size(), 16);
    Put32(file, e + 0, b.allocator_kind);
    Put32(file, e + 4, b.data_kind);
    Put32(file, e + 8, b.alignment);
    Put32(file, e + 12, size);
    Put32(file, e + 16, extra);
    Put32(file, e + 20, static_cast<uint32_t>(offset));
    Put32(file, e + 24, static_cast<uint32_t>(stored.size()));
    // Position 0 can stand for no chunk list because the fixed header always occupies it.
    if (chunk_at[i]) {
      PutPointer(file, e + 28, chunk_at[i]);
      Put32(file, chunk_at[i], static_cast<uint32_t>(b.chunks.size()));
      for (size_t k = 0; k < b.chunks.size(); ++k) {
        const PACKAGE_WRITER_CHUNK& c = b.chunks[k];
        // The size takes the upper 22 bits, so it must stay below 4194304. Size 100, shift 4 and
        // level 1 pack to 102400 + 128 + 1 = 102529.
        Put32(file, chunk_at[i] + 4 + 8 * k, (c.size << 10) | ((c.align_shift & 31) << 5) | (c.level & 31));
        Put32(file, chunk_at[i] + 8 + 8 * k, c.source_offset);
      }
    }
    if (!stored.empty()) {
      file.resize(offset, 0);
      file.insert(file.end(), stored.begin(), stored.end());
    }
  }

  if (set) {
    Put32(file, 32, static_cast<uint32_t>(d.members.size()));
    if (!d.members.empty()) PutPointer(file, 36, member_table);
    Put32(file, 40, d.member_header_size);
    Put32(file, 44, d.member_header_alignment);
    for (size_t m = 0; m < d.members.size(); ++m) {
      Put32(file, member_table + 8 * m, d.members[m].key);
      PutPointer(file, member_table + 8 * m + 4, member_path_at[m]);
      for (size_t c = 0; c < d.members[m].path.size(); ++c) {
        uint16_t ch = d.members[m].path[c];
        std::memcpy(&file[member_path_at[m] + 2 * c], &ch, 2);
      }
    }
  }
  if (streamed) {
    if (N) PutPointer(file, 32, location_table);
    // Written even for an empty path, when it leads to the terminator alone.
    PutPointer(file, 36, own_path);
    for (size_t c = 0; c < d.own_path.size(); ++c) {
      uint16_t ch = d.own_path[c];
      std::memcpy(&file[own_path + 2 * c], &ch, 2);
    }
    for (size_t i = 0; i < N; ++i) {
      PutPointer(file, location_table + 4 * i, pairs_at[i]);
      // Entries beyond the block count are ignored; a missing or empty one leaves its offset and
      // size pair at zero.
      for (size_t k = 0; k < B && k < items[i].streamed.size(); ++k) {
        if (items[i].streamed[k].empty()) continue;
        std::vector<uint8_t> stored;
        uint32_t extra = 0;
        // The method number matters only for LZ storage, and the extra size is dropped because the
        // pair has no field for it.
        if (!Encode(items[i].streamed[k], items[i].streamed_storage, 10, &stored, &extra)) return 0;
        size_t offset = Align(file.size(), 16);
        file.resize(offset, 0);
        file.insert(file.end(), stored.begin(), stored.end());
        Put32(file, pairs_at[i] + 8 * k, static_cast<uint32_t>(offset));
        Put32(file, pairs_at[i] + 8 * k + 4, static_cast<uint32_t>(stored.size()));
      }
    }
  }
  *out = std::move(file);
  return 1;
}
