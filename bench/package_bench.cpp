// Package loading and resource look-up.
//
// Load: a 32 MiB package of 32 LZ blocks in a warm file on disk, loaded into
// a static context (with a work buffer: blocks stream through the decoder;
// without: each block is expanded in place) against the direct reference:
// pread of the whole file and File_DecompressBlock of each block into its
// own buffer. The ratio printed is the load's time over the reference's,
// the two alternated in one benchmark.
//
// Look-up: Util_FindResource over 50 loaded packages of 10,000 items each
// (every key looked up once, in a shuffled order, so most searches pass many
// newer packages first) against an std::unordered_map of the same keys, the
// two alternated; the ratio printed is the time per look-up over the map's.
//
// The 12 MB package file lives in a temporary folder removed when the
// benchmark ends, also when a check aborts it or a signal stops it.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "bench/bench_ratio.h"
#include "bench/bench_temp.h"
#include "engine/codec/lz_block.h"
#include "engine/file/disk_device.h"
#include "engine/file/file_system.h"
#include "engine/file/memory_device.h"
#include "engine/memory/heaps.h"
#include "engine/resource/resource_registry.h"
#include "engine/resource/static_context.h"
#include "tools/package/package_writer.h"

namespace package_bench {

constexpr uint32_t kBlocks = 32;
constexpr uint32_t kBlockSize = 1u << 20;
constexpr uint32_t kType = "BENCH_TYPE"_kzhash;
constexpr uint32_t kTag = "package_bench"_kzhash;

struct BIND_ALL final : KZRESOURCEHANDLER {
  BIND_ALL() : KZRESOURCEHANDLER(kType) {}
  int Bind(RESOURCE_ITEM*, KZPACKAGE_HEADER*) override { return 1; }
};

struct LOAD_SETUP {
  std::string folder, file, root;
  KZWIN32FILEDEVICE disk;
  BIND_ALL handler;
  std::vector<uint8_t> bytes;
  std::vector<uint8_t> work = std::vector<uint8_t>(512 * 1024);
  std::vector<uint32_t> offsets, stored, extra;

  LOAD_SETUP() {
    Util_GetResourceRegistry().Init();
    Util_RegisterResourceHandler(&handler);
    PACKAGE_DESCRIPTION d;
    std::mt19937 rng(7);
    for (uint32_t b = 0; b < kBlocks; ++b) {
      PACKAGE_WRITER_BLOCK block;
      block.data.resize(kBlockSize);
      // Text-like data: runs and repeats with some noise, about 3:1 for LZ.
      for (uint32_t i = 0; i < kBlockSize; ++i) {
        uint32_t r = rng();
        block.data[i] = (r & 7) == 0 ? static_cast<uint8_t>(r >> 8) : static_cast<uint8_t>("package block "[i % 14]);
      }
      block.storage = PACKAGE_STORE_LZ;
      block.lz_method = 12;
      d.blocks.push_back(std::move(block));
    }
    PACKAGE_WRITER_ITEM item;
    item.name_hash = 1;
    item.type_hash = kType;
    item.offsets.assign(kBlocks, 0);
    d.items.push_back(item);
    PackageWriter_Build(d, &bytes);
    for (uint32_t b = 0; b < kBlocks; ++b) {
      uint32_t off, st, ex;
      std::memcpy(&ex, &bytes[32 + 32 * b + 16], 4);
      extra.push_back(ex);
      std::memcpy(&off, &bytes[32 + 32 * b + 20], 4);
      std::memcpy(&st, &bytes[32 + 32 * b + 24], 4);
      offsets.push_back(off);
      stored.push_back(st);
    }
    folder = bench_temp::Create("/tmp/kzpackage-bench-XXXXXX");
    file = bench_temp::File("big.iff");
    if (file.empty()) std::exit(1);
    int fd = open(file.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
    if (fd < 0 || write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size())) {
      std::perror(file.c_str());
      std::exit(1);
    }
    close(fd);
    root = folder + "/";  // joined to the path as it is
    KZWIN32FILEDEVICE_MOUNT record{KZWIN32FILEDEVICE_MOUNT_MAGIC, "BENCH:"_kzhash, nullptr, root.c_str()};
    disk.Mount(&record);
    File_GetFileSystem().RegisterDevice(&disk);
    Direct();  // warm the page cache
  }
  // The setup itself lives to the end, as the registry's lists point into it;
  // its folder goes as soon as the runs are over.

  uint64_t Load(bool with_work) {
    KZSTATICCONTEXT c;
    KZRESOURCE_GLOBAL& r = Util_GetResourceRegistry();
    if (c.Load(1, u"BENCH:big.iff", nullptr, &r.allocators, nullptr, &r.handlers,
               with_work ? work.data() : nullptr, with_work ? static_cast<uint32_t>(work.size()) : 0, 0, kTag, 1) != 1)
      abort();
    uint64_t sum = c.header->Block(kBlocks - 1)->Address()[kBlockSize - 1];
    c.Unload();
    return sum;
  }

  // The reference: the whole file in one read, then each block decoded.
  uint64_t Direct() {
    std::vector<uint8_t> in(bytes.size());
    int fd = open(file.c_str(), O_RDONLY);
    if (pread(fd, in.data(), in.size(), 0) != static_cast<ssize_t>(in.size())) abort();
    close(fd);
    uint64_t sum = 0;
    KZHEAPINTERFACE* heap = Main_GetMainHeap();
    for (uint32_t b = 0; b < kBlocks; ++b) {
      // No window: the decoder needs the block's overshoot room behind it.
      uint8_t* out = static_cast<uint8_t*>(heap->Alloc(kBlockSize + extra[b], 16, 4, kTag, 2));
      if (File_DecompressBlock(&in[offsets[b]], stored[b], out, kBlockSize + extra[b], nullptr, 0) != kBlockSize)
        abort();
      sum += out[kBlockSize - 1];
      heap->Free(out, kTag, 3);
    }
    return sum;
  }
};

LOAD_SETUP* g_load = nullptr;
LOAD_SETUP& Load() {
  if (!g_load) g_load = new LOAD_SETUP();
  return *g_load;
}

// Loading with and without a work buffer, alternated with the reference.
void BM_LoadPackage(benchmark::State& state) {
  LOAD_SETUP& s = Load();
  bench_ratio::Alternate(state, {{"work", [&] { benchmark::DoNotOptimize(s.Load(true)); }},
                                 {"in_place", [&] { benchmark::DoNotOptimize(s.Load(false)); }},
                                 {"direct", [&] { benchmark::DoNotOptimize(s.Direct()); }}});
}
BENCHMARK(BM_LoadPackage)->Unit(benchmark::kMillisecond);

// ------------------------------------------------------------- look-ups

constexpr uint32_t kContexts = 50;
constexpr uint32_t kItems = 10000;

struct FIND_SETUP {
  alignas(4) uint8_t table[12 * kContexts];
  KZMEMORYFILEDEVICE device;
  BIND_ALL handler;
  std::vector<KZSTATICCONTEXT*> contexts;
  std::vector<std::pair<uint32_t, uint32_t>> keys;  // name, type
  std::unordered_map<uint64_t, void*> map;
  std::vector<void*> pages;

  FIND_SETUP() {
    Util_GetResourceRegistry().Init();
    Util_RegisterResourceHandler(&handler);
    KZMEMORYFILEDEVICE_MOUNT record{KZMEMORYFILEDEVICE_MOUNT_MAGIC, "BENCHMEM:"_kzhash, nullptr, table, sizeof table};
    device.Mount(&record);
    File_GetFileSystem().RegisterDevice(&device);
    std::mt19937 rng(11);
    KZRESOURCE_GLOBAL& r = Util_GetResourceRegistry();
    for (uint32_t c = 0; c < kContexts; ++c) {
      PACKAGE_DESCRIPTION d;
      PACKAGE_WRITER_BLOCK b;
      b.data.assign(64, 1);
      d.blocks = {b};
      for (uint32_t i = 0; i < kItems; ++i) {
        PACKAGE_WRITER_ITEM item;
        item.name_hash = rng() | 1;
        item.type_hash = kType;
        item.offsets = {0};
        d.items.push_back(item);
        keys.push_back({item.name_hash, kType});
      }
      std::vector<uint8_t> bytes;
      PackageWriter_Build(d, &bytes);
      void* p = Window_AllocPages(bytes.size(), 1);
      std::memcpy(p, bytes.data(), bytes.size());
      pages.push_back(p);
      char name[32];
      snprintf(name, sizeof name, "p%u.iff", c);
      device.AddFile(Util_HashString(name, KZHASH_NO_LIMIT), p, static_cast<uint32_t>(bytes.size()));
      char16_t path[48] = u"BENCHMEM:";
      for (int i = 0; name[i]; ++i) path[9 + i] = static_cast<char16_t>(name[i]);
      KZSTATICCONTEXT* ctx = new KZSTATICCONTEXT();
      if (Util_LoadContext(ctx, c + 1, path, 0, nullptr, nullptr, nullptr, 0, 0, kTag, 1) != 1) abort();
      contexts.push_back(ctx);
    }
    std::shuffle(keys.begin(), keys.end(), rng);
    for (auto& k : keys) {
      void* data = Util_FindResource(KZRESOURCE_DATA_KIND, 0, k.first, k.second, 0, nullptr, 0);
      map[(uint64_t{k.first} << 32) | k.second] = data;
    }
    (void)r;
  }
};

FIND_SETUP& Find() {
  static FIND_SETUP* setup = new FIND_SETUP();
  return *setup;
}

// A pass is 10,000 look-ups; both sides walk the same shuffled keys.
constexpr size_t kLookups = 10000;

void BM_FindResource(benchmark::State& state) {
  FIND_SETUP& s = Find();
  size_t find_at = 0, map_at = 0;
  bench_ratio::Alternate(
      state, {{"find", [&] {
                 for (size_t i = 0; i < kLookups; ++i, find_at = (find_at + 1) % s.keys.size()) {
                   const auto& k = s.keys[find_at];
                   benchmark::DoNotOptimize(Util_FindResource(KZRESOURCE_DATA_KIND, 0, k.first, k.second, 0, nullptr, 0));
                 }
               }},
              {"map", [&] {
                 for (size_t i = 0; i < kLookups; ++i, map_at = (map_at + 1) % s.keys.size()) {
                   const auto& k = s.keys[map_at];
                   benchmark::DoNotOptimize(s.map.find((uint64_t{k.first} << 32) | k.second));
                 }
               }}});
}
BENCHMARK(BM_FindResource);

}  // namespace package_bench

int main(int argc, char** argv) {
  using bench_ratio::RATIO_TIME;
  bench_ratio::RATIO_REPORTER reporter;
  bench_ratio::Run(argc, argv, &reporter);
  bench_temp::RemoveAll();
  bench_ratio::PrintHeading("Time ratios to the reference (below 1 is faster):");
  bench_ratio::PrintRatio(reporter, "load 32 MiB LZ package (work buffer) / read+decode", "BM_LoadPackage", "work",
                          "direct", RATIO_TIME, "<= 1.2");
  bench_ratio::PrintRatio(reporter, "load 32 MiB LZ package (in place) / read+decode", "BM_LoadPackage", "in_place",
                          "direct", RATIO_TIME, "<= 1.2");
  bench_ratio::PrintRatio(reporter, "Util_FindResource, 50 x 10,000 items / unordered_map", "BM_FindResource", "find",
                          "map", RATIO_TIME, nullptr);
  benchmark::Shutdown();
  return 0;
}
