// Reading a 64 MiB file through "DVD:" (file system, chroot device, disk
// device) in 512 KiB chunks, the loading service's work-buffer size, against
// pread of the same file with the same chunks, the two alternated. The page
// cache is warmed first; the median ratio is printed after the run. The file
// lives in a temporary folder removed however the benchmark ends.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "bench/bench_ratio.h"
#include "bench/bench_temp.h"
#include "engine/file/file_system.h"
#include "engine/file/game_devices.h"

namespace file_bench {

constexpr uint32_t kFileSize = 64u << 20;
constexpr uint32_t kChunk = 512u << 10;

struct SETUP {
  std::string folder;
  std::string file;
  std::u16string root;
  KZFILE fs;
  KZWIN32FILEDEVICE disk;
  MAIN_GAME_CHROOT_DEVICE dvd{0x0F1A11C7};
  std::vector<char> buffer = std::vector<char>(kChunk);

  SETUP() {
    folder = bench_temp::Create("/tmp/kzfile-bench-XXXXXX");
    file = bench_temp::File("big.iff");
    if (file.empty()) std::exit(1);
    int fd = open(file.c_str(), O_CREAT | O_WRONLY | O_TRUNC, 0644);
    if (fd < 0) {
      std::perror(file.c_str());
      std::exit(1);
    }
    std::vector<char> block(kChunk);
    for (uint32_t i = 0; i < kChunk; ++i) block[i] = static_cast<char>(i * 31);
    for (uint32_t done = 0; done < kFileSize; done += kChunk)
      if (write(fd, block.data(), kChunk) != static_cast<ssize_t>(kChunk)) {
        std::perror(file.c_str());
        std::exit(1);
      }
    close(fd);
    for (char c : folder) root.push_back(static_cast<unsigned char>(c));
    // The game's "DVD:" chain, rooted at the temporary folder.
    KZWIN32FILEDEVICE_MOUNT disk_record{KZWIN32FILEDEVICE_MOUNT_MAGIC, 0xCB3B8D3C, nullptr, ""};
    disk.Mount(&disk_record);
    fs.RegisterDevice(&disk);
    KZCHROOTFILEDEVICE_MOUNT record{KZCHROOTFILEDEVICE_MOUNT_MAGIC, &disk, root.c_str()};
    dvd.Mount(&record);
    fs.RegisterDevice(&dvd);
    ReadPread();  // warm the page cache
  }

  uint64_t ReadPread() {
    int fd = open(file.c_str(), O_RDONLY);
    uint64_t sum = 0;
    for (uint32_t off = 0; off < kFileSize; off += kChunk) {
      if (pread(fd, buffer.data(), kChunk, off) != static_cast<ssize_t>(kChunk)) break;
      sum += static_cast<unsigned char>(buffer[kChunk - 1]);
    }
    close(fd);
    return sum;
  }

  uint64_t ReadDvd() {
    KZFILEHANDLE h;
    uint64_t sum = 0;
    if (!fs.OpenForRead(&h, u"DVD:big.iff")) return 0;
    for (uint32_t off = 0; off < kFileSize; off += kChunk) {
      if (!h.Read(buffer.data(), off, kChunk)) break;
      sum += static_cast<unsigned char>(buffer[kChunk - 1]);
    }
    h.Close();
    return sum;
  }
};

SETUP& Setup() {
  static SETUP setup;
  return setup;
}

// One pass of each reads the whole file; they take turns on the same file.
void BM_DvdRead(benchmark::State& state) {
  SETUP& s = Setup();
  bench_ratio::Alternate(state, {{"dvd", [&] { benchmark::DoNotOptimize(s.ReadDvd()); }},
                                 {"pread", [&] { benchmark::DoNotOptimize(s.ReadPread()); }}});
}
BENCHMARK(BM_DvdRead)->Unit(benchmark::kMillisecond);

}  // namespace file_bench

int main(int argc, char** argv) {
  bench_ratio::RATIO_REPORTER reporter;
  bench_ratio::Run(argc, argv, &reporter);
  bench_temp::RemoveAll();
  bench_ratio::PrintHeading("Time ratio to pread of the same file (below 1 is faster):");
  bench_ratio::PrintRatio(reporter, "DVD: read of 64 MiB in 512 KiB chunks / pread", "BM_DvdRead", "dvd", "pread",
                          bench_ratio::RATIO_TIME, nullptr);
  benchmark::Shutdown();
  return 0;
}
