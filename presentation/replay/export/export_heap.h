// The export's own heap and the JPEG encoder's memory manager over it.
//
// Every allocation of a media export (the manager, the file output's cache,
// the AVI block, row buffers and all of the encoder's memory) comes from one
// 512 KB thread-safe heap taken from the main heap for the length of a
// match, so an export can neither fragment nor exhaust the main heap. A
// request the heap cannot satisfy answers null (the unit of work that asked
// is skipped) instead of stopping the program.
//
// The encoder's memory comes in two pools (0 permanent, 1 one image) of
// chunks for small objects and blocks for large ones; there is no backing
// store and there are no virtual arrays (the baseline single-pass encoder
// needs none; asking for one is an encoder error). Each chunk and block
// starts with a header {next, used, left}. The library's SIMD routines read
// and write their rows and work areas with aligned vector loads, so objects
// are rounded to 32 bytes and the header is padded to 32 (on a 32-bit
// system 8 and 12 would do).
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>

#include <jpeglib.h>

#include "engine/memory/heap.h"
#include "engine/memory/mutex_heap.h"

constexpr uint32_t HIGHLIGHTEXPORT_HEAP_BYTES = 0x80000;

// The export heap: a locked general heap that answers null when full.
class HIGHLIGHTEXPORT_HEAP final : public KZHEAP2_THREADSAFE {};
constexpr size_t REPLAY_JPEG_ALIGN = 32;
constexpr size_t REPLAY_JPEG_HEADER_BYTES = 32;
constexpr size_t REPLAY_JPEG_MAX_ALLOC = 1000000000;

// Header of a pool chunk or block; the object bytes follow at
// REPLAY_JPEG_HEADER_BYTES.
struct REPLAY_JPEG_CHUNK {
  REPLAY_JPEG_CHUNK* next;
  size_t used;
  size_t left;
};

// One encoder's memory manager: the library's routine table first, then
// the pools. The library's own manager (made when the compressor was
// created, holding its first permanent record) is kept and destroyed last.
struct REPLAY_JPEG_MEMORY {
  jpeg_memory_mgr pub;
  REPLAY_JPEG_CHUNK* small_list[2];
  REPLAY_JPEG_CHUNK* large_list[2];
  size_t bytes_allocated;
  uint32_t rows_per_chunk;
  jpeg_memory_mgr* library;
};

// The heap's bytes taken from the main heap (from the top) and the heap
// built over them; 0 when the block or the heap cannot be had, or when the
// heap exists already.
int32_t Replay_CreateExportHeap();
void Replay_DestroyExportHeap();
// The export heap while it exists, else the main heap.
KZHEAPINTERFACE* Replay_GetExportHeap();
int32_t Replay_IsExportReady();
// Allocation through Replay_GetExportHeap (default placement); null when it
// cannot be had.
void* Replay_ExportAlloc(size_t size, uint32_t line);
void Replay_ExportFree(void* block, uint32_t line);

// Installs the pool manager as the compressor's: call right after
// jpeg_create_compress. 0 when its record cannot be had (the compressor
// keeps the library's manager).
int32_t Replay_InitJpegMemory(jpeg_compress_struct* compressor);

// The bytes the encoder's pools hold in the export heap and their peak.
size_t Replay_GetJpegHeapBytes();
size_t Replay_GetJpegHeapPeak();
