/*
 * Gives the highlight export a heap of its own, carved as one block from the top of the main heap,
 * and makes libjpeg compressors allocate from it. While that heap does not exist, every request
 * goes to the main heap instead, so callers work either way. Replay_InitJpegMemory puts a custom
 * memory manager in front of the one libjpeg made, and libjpeg then calls back into the pool
 * functions here, which take chunks through HeapAlloc and return them through HeapFree. A block
 * has to be freed in the same ready state it was allocated in, because the heap is chosen anew on
 * each call.
 */
#include "presentation/replay/export/export_heap.h"

#include <jerror.h>

#include <algorithm>
#include <new>

#include "engine/memory/main_heap.h"
#include "engine/memory/mutex_heap.h"

namespace export_heap_local {

constexpr uint32_t kFileHash = 0x45585048u;  // this file's allocations

// The heap object lives in raw static storage, so it is built and destroyed by explicit calls
// rather than at program start and exit. The heap and block pointers mean something only while
// ready is 1.
struct STATE {
  alignas(HIGHLIGHTEXPORT_HEAP) unsigned char heap_storage[sizeof(HIGHLIGHTEXPORT_HEAP)];
  HIGHLIGHTEXPORT_HEAP* heap = nullptr;
  void* block = nullptr;
  int32_t ready = 0;
};
STATE g_state;

// Written by the one thread that owns an encoder at a time.
size_t g_jpeg_bytes = 0;
// Only rises: HeapAlloc lifts it to the current total, and frees leave it alone.
size_t g_jpeg_peak = 0;

size_t RoundUp(size_t n, size_t to) { return (n + to - 1) / to * to; }

// Counts the block size the heap reports, not the size asked for, so the totals include the heap's
// rounding. Sizes above 32 bits are refused because the cast for Alloc would cut them short.
void* HeapAlloc(size_t bytes) {
  if (bytes > 0xFFFFFFFFu) return nullptr;
  KZHEAPINTERFACE* heap = Replay_GetExportHeap();
  if (!heap) return nullptr;
  void* block = heap->Alloc(static_cast<uint32_t>(bytes), REPLAY_JPEG_ALIGN, KZHEAP_PLACEMENT_DEFAULT, kFileHash,
                            __LINE__);
  if (block) {
    g_jpeg_bytes += heap->GetBlockSize(block);
    g_jpeg_peak = std::max(g_jpeg_peak, g_jpeg_bytes);
  }
  return block;
}

void HeapFree(void* block) {
  KZHEAPINTERFACE* heap = Replay_GetExportHeap();
  if (!heap || !block) return;
  // Clamped so that the unsigned total stops at 0 instead of wrapping.
  g_jpeg_bytes -= std::min<size_t>(g_jpeg_bytes, heap->GetBlockSize(block));
  heap->Free(block, kFileHash, __LINE__);
}

// The cast back from libjpeg's pointer holds only while pub sits at the very start of
// REPLAY_JPEG_MEMORY.
REPLAY_JPEG_MEMORY* Mem(j_common_ptr cinfo) { return reinterpret_cast<REPLAY_JPEG_MEMORY*>(cinfo->mem); }

uint8_t* Data(REPLAY_JPEG_CHUNK* chunk) { return reinterpret_cast<uint8_t*>(chunk) + REPLAY_JPEG_HEADER_BYTES; }

// libjpeg's pool 0 is permanent and lasts until the compressor is destroyed; pool 1 belongs to one
// image. ERREXIT1 does not return, so callers index the lists without a further check.
void CheckPool(j_common_ptr cinfo, int pool) {
  if (pool < 0 || pool >= 2) ERREXIT1(cinfo, JERR_BAD_POOL_ID, pool);
}

// First fit over the pool's chunks, with a new chunk appended at the tail when none has room.
// Objects are never freed singly; they go with their pool.
void* AllocSmall(j_common_ptr cinfo, int pool, size_t size) {
  CheckPool(cinfo, pool);
  REPLAY_JPEG_MEMORY* m = Mem(cinfo);
  // Checked before rounding: the spare REPLAY_JPEG_ALIGN keeps the rounded size plus header within
  // the limit.
  if (size > REPLAY_JPEG_MAX_ALLOC - REPLAY_JPEG_HEADER_BYTES - REPLAY_JPEG_ALIGN)
    ERREXIT1(cinfo, JERR_OUT_OF_MEMORY, 1);
  size = RoundUp(size, REPLAY_JPEG_ALIGN);
  REPLAY_JPEG_CHUNK* last = nullptr;
  REPLAY_JPEG_CHUNK* chunk = m->small_list[pool];
  for (; chunk; last = chunk, chunk = chunk->next)
    if (chunk->left >= size) break;
  if (!chunk) {
    // Slop is extra room for later small requests. An empty pool 1 asked for a rounded 256 bytes
    // gets 16256 data bytes, leaving 16000 after this object.
    size_t slop = m->small_list[pool] ? (pool == 0 ? 0 : 5000) : (pool == 0 ? 1600 : 16000);
    slop = std::min(slop, REPLAY_JPEG_MAX_ALLOC - (size + REPLAY_JPEG_HEADER_BYTES));
    for (;;) {
      chunk = static_cast<REPLAY_JPEG_CHUNK*>(HeapAlloc(slop + size + REPLAY_JPEG_HEADER_BYTES));
      if (chunk) break;
      // When the heap is short the slop is halved, 5000, 2500, 1250 and so on down to 0, and only
      // a failure with no slop at all is an error.
      if (slop == 0) ERREXIT1(cinfo, JERR_OUT_OF_MEMORY, 2);
      slop /= 2;
    }
    *chunk = {nullptr, 0, size + slop};
    (last ? last->next : m->small_list[pool]) = chunk;
    m->bytes_allocated += slop + size + REPLAY_JPEG_HEADER_BYTES;
  }
  void* object = Data(chunk) + chunk->used;
  chunk->used += size;
  chunk->left -= size;
  return object;
}

// One block of `bytes` data bytes at the front of the pool's large list.
uint8_t* AllocBlock(j_common_ptr cinfo, int pool, size_t bytes, int which) {
  REPLAY_JPEG_MEMORY* m = Mem(cinfo);
  auto* block = static_cast<REPLAY_JPEG_CHUNK*>(HeapAlloc(bytes + REPLAY_JPEG_HEADER_BYTES));
  // The number passed in which goes into the error message and tells the callers apart: 4 for a
  // large object, 5 for rows.
  if (!block) ERREXIT1(cinfo, JERR_OUT_OF_MEMORY, which);
  *block = {m->large_list[pool], bytes, 0};
  m->large_list[pool] = block;
  m->bytes_allocated += bytes + REPLAY_JPEG_HEADER_BYTES;
  return Data(block);
}

// Each large object gets a block of its own, with no slop and no sharing.
void* AllocLarge(j_common_ptr cinfo, int pool, size_t size) {
  CheckPool(cinfo, pool);
  if (size > REPLAY_JPEG_MAX_ALLOC - REPLAY_JPEG_HEADER_BYTES - REPLAY_JPEG_ALIGN)
    ERREXIT1(cinfo, JERR_OUT_OF_MEMORY, 3);
  return AllocBlock(cinfo, pool, RoundUp(size, REPLAY_JPEG_ALIGN), 4);
}

// Rows of row_bytes each, as few blocks as the largest allocation allows;
// the row-pointer array comes from the small allocator.
template <class ROW>
ROW* AllocRows(j_common_ptr cinfo, int pool, size_t row_bytes, JDIMENSION rows) {
  CheckPool(cinfo, pool);
  REPLAY_JPEG_MEMORY* m = Mem(cinfo);
  row_bytes = RoundUp(row_bytes, REPLAY_JPEG_ALIGN);
  // Whole rows that fit in one allocation. With a limit of 100, 250 rows become blocks of 100, 100
  // and 50; rows are contiguous only within a block, so callers must go through the row pointers.
  const size_t limit = (REPLAY_JPEG_MAX_ALLOC - REPLAY_JPEG_HEADER_BYTES) / row_bytes;
  if (limit == 0) ERREXIT(cinfo, JERR_WIDTH_OVERFLOW);
  const size_t per_chunk = std::min<size_t>(limit, rows);
  m->rows_per_chunk = static_cast<uint32_t>(per_chunk);
  auto* result = static_cast<ROW*>(AllocSmall(cinfo, pool, rows * sizeof(ROW)));
  for (JDIMENSION row = 0; row < rows;) {
    const size_t in_chunk = std::min<size_t>(per_chunk, rows - row);
    uint8_t* data = AllocBlock(cinfo, pool, in_chunk * row_bytes, 5);
    for (size_t i = 0; i < in_chunk; ++i, ++row) result[row] = reinterpret_cast<ROW>(data + i * row_bytes);
  }
  return result;
}

JSAMPARRAY AllocSarray(j_common_ptr cinfo, int pool, JDIMENSION samples_per_row, JDIMENSION rows) {
  return AllocRows<JSAMPROW>(cinfo, pool, static_cast<size_t>(samples_per_row) * sizeof(JSAMPLE), rows);
}

JBLOCKARRAY AllocBarray(j_common_ptr cinfo, int pool, JDIMENSION blocks_per_row, JDIMENSION rows) {
  return AllocRows<JBLOCKROW>(cinfo, pool, static_cast<size_t>(blocks_per_row) * sizeof(JBLOCK), rows);
}

// Virtual arrays are refused through libjpeg's error exit, so settings that buffer the whole
// image, such as progressive scans or optimized Huffman tables, cannot be used with this manager.
// The return only satisfies the signature.
jvirt_sarray_ptr RequestVirtSarray(j_common_ptr cinfo, int, boolean, JDIMENSION, JDIMENSION, JDIMENSION) {
  ERREXIT(cinfo, JERR_NOTIMPL);
  return nullptr;
}
jvirt_barray_ptr RequestVirtBarray(j_common_ptr cinfo, int, boolean, JDIMENSION, JDIMENSION, JDIMENSION) {
  ERREXIT(cinfo, JERR_NOTIMPL);
  return nullptr;
}
// No virtual array is ever requested, so there is nothing to realise.
void RealizeVirtArrays(j_common_ptr) {}
JSAMPARRAY AccessVirtSarray(j_common_ptr cinfo, jvirt_sarray_ptr, JDIMENSION, JDIMENSION, boolean) {
  ERREXIT(cinfo, JERR_NOTIMPL);
  return nullptr;
}
JBLOCKARRAY AccessVirtBarray(j_common_ptr cinfo, jvirt_barray_ptr, JDIMENSION, JDIMENSION, boolean) {
  ERREXIT(cinfo, JERR_NOTIMPL);
  return nullptr;
}

// used plus left is the chunk's full data size for small chunks and large blocks alike, so one
// formula undoes both additions to bytes_allocated.
void ReleaseList(REPLAY_JPEG_MEMORY* m, REPLAY_JPEG_CHUNK*& list) {
  for (REPLAY_JPEG_CHUNK* chunk = list; chunk;) {
    REPLAY_JPEG_CHUNK* next = chunk->next;
    m->bytes_allocated -= chunk->used + chunk->left + REPLAY_JPEG_HEADER_BYTES;
    HeapFree(chunk);
    chunk = next;
  }
  list = nullptr;
}

// Row-pointer arrays sit in the small list and their rows in the large one, so both become invalid
// together.
void FreePool(j_common_ptr cinfo, int pool) {
  CheckPool(cinfo, pool);
  REPLAY_JPEG_MEMORY* m = Mem(cinfo);
  ReleaseList(m, m->large_list[pool]);
  ReleaseList(m, m->small_list[pool]);
}

void SelfDestruct(j_common_ptr cinfo) {
  REPLAY_JPEG_MEMORY* m = Mem(cinfo);
  FreePool(cinfo, 1);
  FreePool(cinfo, 0);
  // Read out before the next line frees the record that holds it.
  jpeg_memory_mgr* library = m->library;
  HeapFree(m);
  // The library's own manager goes last: it frees its first records.
  cinfo->mem = library;
  if (library) library->self_destruct(cinfo);
  cinfo->mem = nullptr;
}

}  // namespace export_heap_local

// Returns 1 only when this call made the heap. A 0 can also mean it already existed, so use
// Replay_IsExportReady to learn the state.
int32_t Replay_CreateExportHeap() {
  namespace L = export_heap_local;
  if (L::g_state.ready) return 0;
  KZHEAPINTERFACE* main = Main_GetMainHeap();
  void* block = Util_AllocFromTop(main, HIGHLIGHTEXPORT_HEAP_BYTES, 16, L::kFileHash, __LINE__);
  if (!block) return 0;
  auto* heap = new (L::g_state.heap_storage) HIGHLIGHTEXPORT_HEAP();
  heap->Init(0, nullptr, 0, u"HighlightExport");
  // AllocSmall's retry with less slop depends on a failed Alloc coming back as null.
  heap->SetBreakOnFailure(0);
  if (!heap->AddRegion(block, HIGHLIGHTEXPORT_HEAP_BYTES, L::kFileHash, __LINE__)) {
    // The heap object is torn down before its memory goes back; ready is still 0, so allocations
    // keep using the main heap.
    heap->~HIGHLIGHTEXPORT_HEAP();
    main->Free(block, L::kFileHash, __LINE__);
    return 0;
  }
  L::g_state.heap = heap;
  L::g_state.block = block;
  L::g_state.ready = 1;
  return 1;
}

// Everything taken from the export heap must be released first: once ready is 0, a late free would
// be sent to the main heap.
void Replay_DestroyExportHeap() {
  namespace L = export_heap_local;
  if (!L::g_state.ready) return;
  L::g_state.ready = 0;
  L::g_state.heap->~HIGHLIGHTEXPORT_HEAP();
  L::g_state.heap = nullptr;
  Main_GetMainHeap()->Free(L::g_state.block, L::kFileHash, __LINE__);
  L::g_state.block = nullptr;
}

KZHEAPINTERFACE* Replay_GetExportHeap() {
  namespace L = export_heap_local;
  return L::g_state.ready ? L::g_state.heap : Main_GetMainHeap();
}

int32_t Replay_IsExportReady() { return export_heap_local::g_state.ready; }

// Draws on the same heap as the JPEG pools but leaves their byte counters untouched, so pair it
// with Replay_ExportFree and not with HeapFree.
void* Replay_ExportAlloc(size_t size, uint32_t line) {
  KZHEAPINTERFACE* heap = Replay_GetExportHeap();
  if (!heap || size > 0xFFFFFFFFu) return nullptr;
  return heap->Alloc(static_cast<uint32_t>(size), 16, KZHEAP_PLACEMENT_DEFAULT, export_heap_local::kFileHash, line);
}

void Replay_ExportFree(void* block, uint32_t line) {
  KZHEAPINTERFACE* heap = Replay_GetExportHeap();
  if (heap && block) heap->Free(block, export_heap_local::kFileHash, line);
}

// Call it after jpeg_create_compress, which sets mem, and before compression starts. On 0 the
// compressor keeps the library's manager and still works. Destroying the compressor runs
// SelfDestruct, which releases this record and then the library's manager.
int32_t Replay_InitJpegMemory(jpeg_compress_struct* compressor) {
  namespace L = export_heap_local;
  if (!compressor || !compressor->mem) return 0;
  auto* m = static_cast<REPLAY_JPEG_MEMORY*>(L::HeapAlloc(sizeof(REPLAY_JPEG_MEMORY)));
  if (!m) return 0;
  *m = {};
  m->library = compressor->mem;
  m->pub.alloc_small = &L::AllocSmall;
  m->pub.alloc_large = &L::AllocLarge;
  m->pub.alloc_sarray = &L::AllocSarray;
  m->pub.alloc_barray = &L::AllocBarray;
  m->pub.request_virt_sarray = &L::RequestVirtSarray;
  m->pub.request_virt_barray = &L::RequestVirtBarray;
  m->pub.realize_virt_arrays = &L::RealizeVirtArrays;
  m->pub.access_virt_sarray = &L::AccessVirtSarray;
  m->pub.access_virt_barray = &L::AccessVirtBarray;
  m->pub.free_pool = &L::FreePool;
  m->pub.self_destruct = &L::SelfDestruct;
  m->pub.max_memory_to_use = m->library->max_memory_to_use;
  m->pub.max_alloc_chunk = static_cast<long>(REPLAY_JPEG_MAX_ALLOC);
  m->bytes_allocated = sizeof(REPLAY_JPEG_MEMORY);
  compressor->mem = &m->pub;
  return 1;
}

size_t Replay_GetJpegHeapBytes() { return export_heap_local::g_jpeg_bytes; }
size_t Replay_GetJpegHeapPeak() { return export_heap_local::g_jpeg_peak; }
