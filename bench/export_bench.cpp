// Media export: one 1280 x 720 frame encoded through the exporter's JPEG
// writer over the export heap's pools against libjpeg with its own memory
// manager at the same settings (quality 90, JFIF, the same row reads),
// goal at most 1.1; and 120 frames of AVI chunk writes (the size word, the
// JPEG destination's 4,096-byte blocks, the size patch) through the cached
// file output against one unbuffered write per call, goal at most 0.5 (the
// writes into files made once; the same with a file made and closed each
// pass is reported beside it).
#include <benchmark/benchmark.h>

#include <jpeglib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <stdlib.h>
#include <unistd.h>

#include "bench/bench_ratio.h"
#include "engine/file/disk_device.h"
#include "engine/file/file_handle.h"
#include "presentation/replay/export/export_heap.h"
#include "presentation/replay/export/export_output.h"
#include "presentation/replay/export/highlight_export.h"
#include "render/device/headless_device.h"
#include "render/resource/texture.h"

namespace {

struct PICTURE {
  GFX_TEXTURE texture{};
  std::vector<uint8_t> memory;
  PICTURE(uint32_t w, uint32_t h) {
    if (Gfx_CreateTexture(&texture, 21, w, h, 1, 1, 1, nullptr, 1, 0, nullptr, 0) != 1) std::abort();
    memory.assign(Gfx_GetTextureByteSize(&texture), 0);
    Gfx_AttachTextureMemory(&texture, memory.data());
    auto* px = reinterpret_cast<uint32_t*>(memory.data());
    uint32_t noise = 7;
    for (uint32_t y = 0; y < h; ++y)
      for (uint32_t x = 0; x < w; ++x) {
        noise = noise * 1664525u + 1013904223u;
        const uint32_t r = x * 255 / w, g = y * 255 / h, b = ((x / 64 + y / 64) & 1) ? 190 : 50;
        px[y * w + x] = 0xFF000000u | (r ^ (noise >> 29)) << 16 | g << 8 | b;
      }
  }
};

// The reference: the library's own memory manager, the same settings and
// the same row reads into a buffer output.
void ReferenceEncode(GFX_TEXTURE* t, HIGHLIGHTEXPORT_BUFFER_HANDLER* out) {
  struct DEST {
    jpeg_destination_mgr pub;
    HIGHLIGHTEXPORT_BUFFER_HANDLER* out;
    JOCTET block[4096];
  };
  static DEST dest;
  dest.out = out;
  dest.pub.init_destination = [](j_compress_ptr c) {
    auto* d = reinterpret_cast<DEST*>(c->dest);
    d->pub.next_output_byte = d->block, d->pub.free_in_buffer = sizeof d->block;
  };
  dest.pub.empty_output_buffer = [](j_compress_ptr c) -> boolean {
    auto* d = reinterpret_cast<DEST*>(c->dest);
    d->out->Write(d->block, sizeof d->block);
    d->pub.next_output_byte = d->block, d->pub.free_in_buffer = sizeof d->block;
    return TRUE;
  };
  dest.pub.term_destination = [](j_compress_ptr c) {
    auto* d = reinterpret_cast<DEST*>(c->dest);
    d->out->Write(d->block, static_cast<uint32_t>(sizeof d->block - d->pub.free_in_buffer));
  };
  jpeg_compress_struct c{};
  jpeg_error_mgr errors{};
  c.err = jpeg_std_error(&errors);
  jpeg_create_compress(&c);
  c.in_color_space = JCS_RGB;
  jpeg_set_defaults(&c);
  c.image_width = t->width, c.image_height = t->height, c.input_components = 3;
  JSAMPARRAY rows = c.mem->alloc_sarray(reinterpret_cast<j_common_ptr>(&c), JPOOL_IMAGE, t->width * 3u, 8);
  std::vector<uint32_t> pixels(static_cast<size_t>(t->width) * 8);
  jpeg_default_colorspace(&c);
  c.write_JFIF_header = TRUE;
  jpeg_set_quality(&c, 90, TRUE);
  c.dest = &dest.pub;
  jpeg_start_compress(&c, TRUE);
  while (c.next_scanline < c.image_height) {
    const uint32_t n = std::min(8u, c.image_height - c.next_scanline);
    Replay_ReadBackRgbRows(t, c.next_scanline, n, pixels.data(), rows);
    jpeg_write_scanlines(&c, rows, n);
  }
  jpeg_finish_compress(&c);
  jpeg_destroy_compress(&c);
}

void BM_EncodeFrame(benchmark::State& state) {
  static PICTURE picture(bench_ratio::Smoke() ? 128 : 1280, bench_ratio::Smoke() ? 72 : 720);
  static std::vector<uint8_t> bytes(4u << 20);
  static HIGHLIGHTEXPORTMANAGER* manager = nullptr;
  static HIGHLIGHTEXPORT_BUFFER_HANDLER ours, theirs;
  if (!manager) {
    Replay_InitHighlightExport();
    manager = Replay_GetExportManager();
    if (!manager) std::abort();
  }
  ours.buffer = theirs.buffer = bytes.data();
  ours.capacity = theirs.capacity = static_cast<uint32_t>(bytes.size());
  bench_ratio::Alternate(state, {{"pools",
                                  [] {
                                    manager->active = 1;
                                    manager->mode = HIGHLIGHTEXPORT_MODE_PHOTO;
                                    manager->source_texture = &picture.texture;
                                    manager->output = &ours;
                                    ours.position = 0;
                                    if (!Replay_WriteJpegFrame(manager)) std::abort();
                                    manager->active = 0;
                                    manager->output = nullptr;
                                  }},
                                 {"libjpeg", [] {
                                    theirs.position = 0;
                                    ReferenceEncode(&picture.texture, &theirs);
                                  }}});
}
BENCHMARK(BM_EncodeFrame)->Unit(benchmark::kMillisecond);

struct FOLDER {
  std::string path;
  KZWIN32FILEDEVICE disk;
  FOLDER() {
    char name[] = "/tmp/kzexport-XXXXXX";
    path = mkdtemp(name);
    KZWIN32FILEDEVICE_MOUNT record{KZWIN32FILEDEVICE_MOUNT_MAGIC, 0x1234, nullptr, ""};
    disk.Mount(&record);
  }
  ~FOLDER() {
    unlink((path + "/ours.avi").c_str());
    unlink((path + "/plain.avi").c_str());
    rmdir(path.c_str());
  }
  std::u16string File(const char* name) const {
    const std::string p = path + "/" + name;
    return std::u16string(p.begin(), p.end());
  }
};

// One frame's writes: the chunk's code and size word, a JPEG of 30 blocks
// of 4,096 bytes and its tail, the size patch.
template <class WRITE, class SEEK, class POS>
void FrameWrites(WRITE write, SEEK seek, POS pos, const uint8_t* block) {
  const uint32_t start = pos();
  write("00db", 4), write("\0\0\0\0", 4);
  for (int i = 0; i < 30; ++i) write(block, 4096);
  write(block, 1234);
  const uint32_t end = pos();
  seek(start + 4), write("\xd2\x04\x01\0", 4), seek(end);
}

// One pass of each side: 120 frames written from the file's start through
// the cached output (its cache flushed at the end) or one write a call.
void CachedPass(KZFILEHANDLE* file, int frames, const uint8_t* block) {
  HIGHLIGHTEXPORT_FILE_HANDLER* out = Replay_CreateFileOutput();
  if (!out) std::abort();
  Replay_BindExportFile(out, file);
  out->SetPosition(0);
  for (int f = 0; f < frames; ++f)
    FrameWrites([out](const void* p, uint32_t n) { out->Write(p, n); }, [out](uint32_t p) { out->SetPosition(p); },
                [out] { return out->GetPosition(); }, block);
  out->Flush();
  Replay_DestroyExportOutput(out);
}
void UnbufferedPass(KZFILEHANDLE* file, int frames, const uint8_t* block) {
  uint32_t at = 0;
  for (int f = 0; f < frames; ++f)
    FrameWrites(
        [file, &at](const void* p, uint32_t n) {
          file->Write(p, at, n);
          at += n;
        },
        [&at](uint32_t p) { at = p; }, [&at] { return at; }, block);
}
int Frames() { return bench_ratio::Smoke() ? 4 : 120; }
const uint8_t* Block() {
  static std::vector<uint8_t> block(4096, 0x5A);
  return block.data();
}

// The writes alone: both files are made once and written over in place,
// so that neither side's time holds making a 14.9 MB file's pages and
// freeing the last pass's, the same work on both sides whatever the output
// does.
void BM_ChunkWrites(benchmark::State& state) {
  static FOLDER folder;
  static KZFILEHANDLE ours, plain;
  static const int made = [] {
    const std::u16string a = folder.File("ours.avi"), b = folder.File("plain.avi");
    return folder.disk.CreateForWrite(&ours, a.c_str()) && folder.disk.CreateForWrite(&plain, b.c_str());
  }();
  if (!made) std::abort();
  bench_ratio::Alternate(state, {{"cached", [] { CachedPass(&ours, Frames(), Block()); }},
                                 {"unbuffered", [] { UnbufferedPass(&plain, Frames(), Block()); }}});
}
BENCHMARK(BM_ChunkWrites)->Unit(benchmark::kMillisecond);

// The same with each pass's file made anew and closed, as an export's is:
// reported beside the writes, no goal.
void BM_ChunkFileWrites(benchmark::State& state) {
  static FOLDER folder;
  bench_ratio::Alternate(state, {{"cached",
                                  [] {
                                    KZFILEHANDLE file;
                                    const std::u16string name = folder.File("ours.avi");
                                    if (!folder.disk.CreateForWrite(&file, name.c_str())) std::abort();
                                    CachedPass(&file, Frames(), Block());
                                    file.Close();
                                  }},
                                 {"unbuffered", [] {
                                    KZFILEHANDLE file;
                                    const std::u16string name = folder.File("plain.avi");
                                    if (!folder.disk.CreateForWrite(&file, name.c_str())) std::abort();
                                    UnbufferedPass(&file, Frames(), Block());
                                    file.Close();
                                  }}});
}
BENCHMARK(BM_ChunkFileWrites)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  bench_ratio::RATIO_REPORTER reporter;
  bench_ratio::Run(argc, argv, &reporter);
  bench_ratio::PrintHeading("Time ratio to the named reference (below 1 is faster):");
  bench_ratio::PrintRatio(reporter, "a 1280 x 720 photo through the export pools vs libjpeg's own manager",
                          "BM_EncodeFrame", "pools", "libjpeg", bench_ratio::RATIO_TIME, "<= 1.1", "");
  bench_ratio::PrintRatio(reporter, "120 frames of chunk writes, cached file output vs one write a call",
                          "BM_ChunkWrites", "cached", "unbuffered", bench_ratio::RATIO_TIME, "<= 0.5", "");
  bench_ratio::PrintRatio(reporter, "the same into a file made and closed each pass", "BM_ChunkFileWrites", "cached",
                          "unbuffered", bench_ratio::RATIO_TIME, nullptr, "");
  benchmark::Shutdown();
  return 0;
}
