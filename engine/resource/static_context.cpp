/*
 * Loads a whole package into memory in one call and takes it down again. Load reads the header,
 * sizes and allocates the blocks, fills them from the file, binds the items, then drops the
 * temporary blocks and its work table. Chunks below the wanted level can be left out, in which
 * case the translator maps stored offsets to the packed layout during binding. One bit per item,
 * kept behind the header, records what was bound, and Unload unbinds just those items before it
 * frees any memory.
 */
#include "engine/resource/static_context.h"

#include "engine/codec/lz_block.h"
#include "engine/file/file_system.h"
#include "engine/memory/memory.h"
#include "engine/resource/package_reader.h"
#include "engine/resource/resource_lookup.h"
#include "engine/text/pipe.h"

namespace static_context_local {

// Size and extra are each held to this limit, so their sum is at most 0x80000000 and fits in 32
// bits.
constexpr uint32_t kMaxBlockSize = 0x40000000u;
constexpr uint32_t kMaxAlignment = 0x10000u;

// step must be a power of two: 13 with step 4 gives 16 & ~3 = 16.
uint32_t RoundUp(uint32_t value, uint32_t step) { return (value + step - 1) & ~(step - 1); }

constexpr KZPACKAGE_KIND kKind = {KZPACKAGE_MAGIC, sizeof(KZPACKAGE_HEADER), nullptr, nullptr};

}  // namespace static_context_local

// Reads three words first, because the second holds the header size H needed for the allocation.
// Returns H, or 0 on failure; c->header is set only once the whole header has been read.
uint32_t Util_ReadPackageHeader(KZRESOURCECONTEXT* c, KZRESOURCEALLOCATOR* allocator, uint32_t magic,
                                uint32_t file_hash, uint32_t line, uint8_t** out_marks) {
  uint32_t head[3];
  if (!c->file.Read(head, 0, sizeof head) || head[0] != magic) return 0;
  uint32_t H = head[1];
  // The upper limit keeps the sums below from wrapping in 32 bits.
  if (H < sizeof(KZPACKAGE_HEADER) || H > c->file.size || H > 0x7FFFFFF0u) return 0;
  uint32_t marks_at = static_context_local::RoundUp(H, 4);
  // The marks follow the header in the same allocation. A table entry takes 4 bytes, so H bytes
  // hold at most H / 4 items: for H = 100 that is 25, and 100 / 32 + 1 = 4 bytes give 32 bits.
  uint32_t bytes = marks_at + H / 32 + 1;
  uint8_t* block = static_cast<uint8_t*>(allocator->Alloc(bytes, 4, file_hash, line));
  if (!block) return 0;
  if (!c->file.Read(block + KZPACKAGE_HEAD_SIZE, KZPACKAGE_HEAD_SIZE, H - KZPACKAGE_HEAD_SIZE)) {
    allocator->Free(block);
    return 0;
  }
  Util_CopyMemory(block, head, sizeof head);
  Util_FillMemory(block + marks_at, 0, bytes - marks_at);
  c->header = reinterpret_cast<KZPACKAGE_HEADER*>(block);
  if (out_marks) *out_marks = block + marks_at;
  return H;
}

// Upper bound for the header with its marks plus the work table, with 16 spare bytes for each
// allocation. H = 100 and no blocks give 100 + 4 + 16 = 120. Totals too large for 32 bits are
// capped.
uint32_t Util_PackageHeaderArenaBytes(uint32_t H, uint32_t B, uint32_t chunks) {
  uint64_t header = static_context_local::RoundUp(H, 4) + H / 32 + 1;
  uint64_t table = uint64_t{B} * sizeof(KZPACKAGE_WORK_BLOCK) + uint64_t{chunks} * sizeof(KZCHUNK_TRANSLATION);
  uint64_t total = header + 16 + (B ? table + 16 : 0);
  return total > 0xFFFFFFF0u ? 0xFFFFFFF0u : static_cast<uint32_t>(total);
}

// Without a work buffer the block also gets its extra bytes, which decompressing in place needs.
// Size 100, extra 20 and alignment 4 give 120 bytes at 4; with a work buffer they give 112 at 16.
// Alignment 0 means 4, and one that is no power of two is refused.
int Util_PackageBlockAllocation(const KZPACKAGE_BLOCK* b, uint32_t size, int with_work, uint32_t* out_size,
                                uint32_t* out_alignment) {
  using namespace static_context_local;
  uint32_t alignment = b->alignment ? b->alignment : 4;
  if ((alignment & (alignment - 1)) != 0 || alignment > kMaxAlignment) return 0;
  if (size > kMaxBlockSize || b->extra > kMaxBlockSize) return 0;
  if (with_work) {
    *out_size = RoundUp(size, 16);
    *out_alignment = RoundUp(alignment, 16);
  } else {
    *out_size = size + b->extra;
    *out_alignment = alignment;
  }
  if (*out_size == 0) *out_size = 16;  // a block of no bytes still gets an address
  return 1;
}

// Takes an address computed from the stored layout and returns where those bytes are now, with the
// length of the run from there. An address that is not translated comes back unchanged with length
// 0.
void* Util_TranslatePackageAddress(void* address, void* work_table, uint32_t* out_length) {
  KZPACKAGE_WORK_TABLE* w = static_cast<KZPACKAGE_WORK_TABLE*>(work_table);
  if (w && w->header) {
    KZPACKAGE_HEADER* h = w->header;
    for (uint32_t i = 0; i < h->block_count; ++i) {
      KZPACKAGE_BLOCK* b = h->Block(i);
      if (b->data_kind != KZRESOURCE_KIND_TEMPORARY) continue;
      const KZPACKAGE_WORK_BLOCK& wb = w->blocks[i];
      if (!wb.chunks || wb.chunks->count == 0) break;
      uint8_t* start = b->Address();
      uint8_t* a = static_cast<uint8_t*>(address);
      // The offset is passed on in 32 bits, so a larger distance must be ruled out before the
      // cast.
      if (!start || a < start || static_cast<uint64_t>(a - start) > 0xFFFFFFFFu) continue;
      uint32_t run = 0;
      uint32_t at = File_TranslateChunkOffset(static_cast<uint32_t>(a - start), wb.chunks->count, wb.pairs,
                                              out_length ? &run : nullptr, b->size);
      if (at < b->size) {
        if (out_length) *out_length = run;
        return start + at;
      }
    }
  }
  if (out_length) *out_length = 0;
  return address;
}

KZSTATICCONTEXT::~KZSTATICCONTEXT() { Unload(); }

// Returns 0 if the context is in use or any step fails. Failures up to the reading of blocks undo
// the load; a refused item does not, so the package then stays loaded although the result is 0.
int KZSTATICCONTEXT::Load(const KZLOAD_REQUEST& request) {
  const KZLOAD_REQUEST::INPUT& in = request.in;
  if (InUse()) return 0;
  uint8_t* marks = nullptr;
  KZRESOURCEALLOCATOR* header_allocator = BeginPackageLoad(in, static_context_local::kKind, &marks);
  if (!header_allocator) return FailLoad();
  KZPACKAGE_HEADER* h = header;
  uint32_t B = h->block_count;

  // The work table: one record per block, then the translation pairs.
  uint64_t pair_count = 0;
  // Counted in 64 bits so that large counts cannot wrap to a small work table.
  for (uint32_t i = 0; i < B; ++i) {
    KZCHUNK_TABLE* t = Util_BlockChunkTable(h->Block(i));
    if (t) pair_count += t->count;
  }
  uint64_t work_bytes = uint64_t{B} * sizeof(KZPACKAGE_WORK_BLOCK) + pair_count * sizeof(KZCHUNK_TRANSLATION);
  KZPACKAGE_WORK_TABLE table{h, nullptr};
  void* work_block = nullptr;
  if (B && work_bytes <= 0x7FFFFFF0u)
    work_block = header_allocator->Alloc(static_cast<uint32_t>(work_bytes), 8, in.file_hash, in.line);
  table.blocks = static_cast<KZPACKAGE_WORK_BLOCK*>(work_block);
  auto fail_work = [&]() {
    if (work_block) header_allocator->Free(work_block);
    return FailLoad();
  };
  // A failed allocation leaves no pair area (an offset from null is undefined).
  KZCHUNK_TRANSLATION* pairs =
      work_block ? reinterpret_cast<KZCHUNK_TRANSLATION*>(static_cast<uint8_t*>(work_block) + B * sizeof(KZPACKAGE_WORK_BLOCK))
                 : nullptr;
  // Every entry's last word is cleared before anything can fail, so that an
  // unload never takes a chunk table for a block.
  int bad = B && !work_block;
  for (uint32_t i = 0; i < B; ++i) {
    KZPACKAGE_BLOCK* b = h->Block(i);
    // Must be fetched before the address word is cleared, since that word leads to the chunk table
    // in the stored form.
    KZCHUNK_TABLE* chunks = Util_BlockChunkTable(b);
    b->address = 0;
    // Goes on after a failure, because the remaining address words still have to be cleared.
    if (bad) continue;
    KZPACKAGE_WORK_BLOCK& wb = table.blocks[i];
    // Keeps the stored size, as b->size may shrink below to what the loaded chunks need.
    wb.full_size = b->size;
    wb.chunks = chunks && chunks->count ? chunks : nullptr;
    wb.pairs = nullptr;
    if (wb.chunks) {
      // Each chunked block takes its own run of the shared pair area, one pair per chunk.
      wb.pairs = pairs;
      pairs += wb.chunks->count;
      uint32_t need = File_LayoutPackageChunks(in.min_level, wb.chunks->count, wb.chunks->chunks, wb.pairs);
      if (need == 0xFFFFFFFFu) bad = 1;
      else b->size = need;
    }
  }
  if (bad) return fail_work();

  // Permanent blocks first, then temporary ones.
  for (int pass = 0; pass < 2; ++pass) {
    for (uint32_t i = 0; i < B; ++i) {
      KZPACKAGE_BLOCK* b = h->Block(i);
      // A block whose kind has no allocator, in the own or the default list, fails the whole load.
      KZRESOURCEALLOCATOR* a = Util_FindAllocator(this, b->allocator_kind);
      if (!a) return fail_work();
      if ((a->temporary ? 1 : 0) != pass) continue;
      uint32_t size, alignment;
      if (!Util_PackageBlockAllocation(b, b->size, in.work != nullptr, &size, &alignment) ||
          !AllocBlock(b, a, size, alignment, in.file_hash, in.line))
        return fail_work();
    }
  }

  for (uint32_t i = 0; i < B; ++i) {
    KZPACKAGE_BLOCK* b = h->Block(i);
    KZPACKAGE_WORK_BLOCK& wb = table.blocks[i];
    // Added in 64 bits, so a huge offset cannot wrap round and pass the check.
    int ok = uint64_t{b->file_offset} + b->stored_size <= file.size;
    uint64_t plain = b->size;  // chunks are plain when the stored size is their sum
    if (wb.chunks) {
      plain = 0;
      for (uint32_t k = 0; k < wb.chunks->count; ++k) plain += File_ChunkSize(wb.chunks->chunks[k]);
    }
    if (ok && !in.work && b->stored_size != plain) {
      // In place: the stored bytes at the end of size + extra bytes.
      uint64_t room = uint64_t{b->size} + b->extra;
      // The packed bytes go to the end of the room and are unpacked towards the front. With size
      // 100, extra 20 and 60 stored bytes, they start at d + 60 while output starts at d. More
      // stored bytes than room would put src in front of the block.
      uint8_t* d = b->Address();
      if (wb.chunks || b->stored_size > room) {
        ok = 0;  // a compressed chunked block needs a work buffer
      } else {
        uint8_t* src = d + room - b->stored_size;
        ok = file.Read(src, b->file_offset, b->stored_size) &&
             File_DecompressBlock(src, b->stored_size, d, static_cast<uint32_t>(room), nullptr, 0) == b->size;
      }
    } else if (ok) {
      ok = File_ReadPackageBlock(&file, b->Address(), b->file_offset, b->stored_size, b->size, in.work, in.work_size,
                                 wb.chunks, wb.pairs, in.min_level);
    }
    if (!ok) {
      FreeBlock(b);
      return fail_work();
    }
  }

  int result = 1;
  // Set only now that all blocks are filled, so a load that failed earlier leaves no marks for
  // Unload to act on.
  bound_marks = marks;
  for (uint32_t i = 0; i < h->item_count; ++i) {
    RESOURCE_ITEM* item = h->Item(i);
    KZRESOURCEHANDLER* handler = Util_FindHandler(this, item->type_hash);
    // The table is a local and its blocks are freed below, so a handler may use the translator
    // only during this call. A missing or refusing handler leaves the bit clear and the loop goes
    // on. Item 13 sets mask 0x20 in byte 1.
    if (handler && handler->BindWithCallback(item, h, this, Util_TranslatePackageAddress, &table)) {
      marks[i >> 3] = static_cast<uint8_t>(marks[i >> 3] | (1u << (i & 7)));
    } else {
      result = 0;
    }
  }
  if (!file.Close()) result = 0;
  // Dropped only after binding, as handlers may still read them. A block that could not be freed
  // keeps its address.
  for (uint32_t i = 0; i < B; ++i) {
    KZPACKAGE_BLOCK* b = h->Block(i);
    KZRESOURCEALLOCATOR* a = Util_FindAllocator(this, b->allocator_kind);
    if (a && a->temporary && b->address && a->Free(b->Address())) b->address = 0;
  }
  if (work_block) header_allocator->Free(work_block);
  return result;
}

// The order matters: children go first, handlers unbind while the blocks still exist, and the
// header is freed last because it lists both items and blocks.
int KZSTATICCONTEXT::Unload() {
  UnlinkSibling();
  UnloadChildren();
  if (header) {
    KZPACKAGE_HEADER* h = header;
    if (bound_marks) {
      for (uint32_t i = 0; i < h->item_count; ++i) {
        // Unbinding an item that was never bound would have its handler undo work it did not do.
        if (!((bound_marks[i >> 3] >> (i & 7)) & 1)) continue;
        RESOURCE_ITEM* item = h->Item(i);
        KZRESOURCEHANDLER* handler = Util_FindHandler(this, item->type_hash);
        if (handler) handler->Unbind(item, h);
      }
    }
    FreeBlocks();
    KZRESOURCEALLOCATOR* header_allocator = Util_FindAllocator(this, KZRESOURCE_KIND_HEADER);
    if (header_allocator && header_allocator->Free(header)) header = nullptr;
  }
  // The marks share the header's allocation, so the pointer is dropped with it. If freeing the
  // header failed, a repeated Unload will not unbind the items again.
  bound_marks = nullptr;
  return EndUnload();
}

// Writes one line per item in the block: address, length, type and name. Lengths are not stored,
// so each is the distance to the nearest higher offset or to the block's end. Offsets 0, 64 and
// 160 in a block of 200 give 64, 96 and 40.
void KZSTATICCONTEXT::DescribeBlockItems(KZSTRINGBUFFER* pipe, KZPACKAGE_BLOCK* block, uint32_t index,
                                         uint32_t level) {
  using namespace static_context_local;
  KZPACKAGE_HEADER* h = header;
  if (!h) return;
  for (uint32_t i = 0; i < h->item_count; ++i) {
    RESOURCE_ITEM* item = h->Item(i);
    if (index >= item->block_count || item->offsets[index] == KZPACKAGE_NO_OFFSET) continue;
    uint32_t offset = item->offsets[index];
    uint32_t end = block->size;
    for (uint32_t k = 0; k < h->item_count; ++k) {
      RESOURCE_ITEM* other = h->Item(k);
      if (index >= other->block_count) continue;
      uint32_t o = other->offsets[index];
      if (o != KZPACKAGE_NO_OFFSET && o > offset && o < end) end = o;
    }
    pipe->WriteWideText(u"\n");
    pipe->WriteWideText(u"0x");
    Util_ReportWriteHex(pipe, reinterpret_cast<uintptr_t>(block->Address() + offset), 16);
    pipe->WriteWideText(u",");
    // An offset at or past the block's size, in its extra room, would make the difference negative
    // and is reported as 0.
    Util_ReportWriteDecimal(pipe, end > offset ? end - offset : 0);
    pipe->WriteWideText(u",");
    Util_ReportWriteName(pipe, item->type_hash);
    pipe->WriteWideText(u",");
    Util_ReportWriteName(pipe, item->name_hash);
    if (level >= 3) {
      KZRESOURCEHANDLER* handler = Util_FindHandler(this, item->type_hash);
      if (handler) handler->Notify(pipe, block, index, level, item, h);
    }
  }
}
