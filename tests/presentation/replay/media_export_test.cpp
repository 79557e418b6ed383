// The export heap and the encoder's pools over it, the file and buffer
// outputs, the AVI container, the exporter's worker in its modes, and the
// exportable-media store, over a "TMP:" device on a temporary folder and a
// picture in test memory.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <jpeglib.h>

#include <algorithm>
#include <chrono>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "engine/file/chroot_device.h"
#include "engine/file/disk_device.h"
#include "engine/file/file_system.h"
#include "presentation/replay/export/export_heap.h"
#include "presentation/replay/export/export_output.h"
#include "presentation/replay/export/highlight_export.h"
#include "presentation/replay/export/media_store.h"
#include "presentation/replay/export/save_summary.h"
#include "presentation/replay/export/snapshots.h"
#include "platform/time.h"
#include "platform/window.h"
#include "render/resource/pixel_convert.h"
#include "render/resource/texture_device.h"
#include "render/resource/texture.h"
#include "ui/scene/texture_export.h"
#include "engine/memory/main_heap.h"
#include "gameplay/players/replay/replay_codecs.h"
#include "gameplay/players/replay/replay_frames.h"
#include "presentation/replay/replay_recorder.h"
#include "presentation/replay/replay_stream.h"
#include "tests/render/scene/gl_draw_fixture.h"
#include "tests/support/file_helpers_test.h"
#include "tests/support/package_test_fixture.h"
#include "tests/support/replay_fixture.h"
#include "tests/support/resource_registry_reset.h"
#include "engine/resource/resource_registry.h"
#include "engine/resource/static_context.h"
#include "presentation/overlay/overlay_packages.h"
#include "render/scene/scene_handlers.h"
#include "tools/overlay/overlay_writer.h"
#include "ui/layout/layout_handler.h"

namespace media_export_test {

// Format code given to Gfx_CreateTexture for each PICTURE. The tests read its texels as 32-bit
// words with alpha in the top byte, then red, green and blue.
constexpr uint32_t kArgb = 21;

// Widens byte by byte, one char16_t for each char, which is right for ASCII text; the temporary
// paths and names passed here must stay within that.
std::u16string W(const std::string& s) { return std::u16string(s.begin(), s.end()); }

// A file that cannot be opened reads as an empty vector, the same as an empty file. The media
// store test relies on this to see that a file was deleted.
std::vector<uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}
// Reads four bytes, lowest first: 00 08 00 00 gives 2048. The top byte is widened to uint32_t
// before its shift so that a value of 128 or more does not go into an int's sign bit. There is no
// range check, so a caller makes sure at + 4 bytes exist.
uint32_t Word(const std::vector<uint8_t>& b, size_t at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | static_cast<uint32_t>(b[at + 3]) << 24;
}
// Four bytes as text, for comparing chunk codes. The range must lie inside the vector, so the
// tests check the file's size before they call it.
std::string Code(const std::vector<uint8_t>& b, size_t at) { return std::string(b.begin() + at, b.begin() + at + 4); }

// A smooth picture: red across, green down, blue fixed.
struct PICTURE {
  // The texture gets its pixels from this object's own vector, so a PICTURE must stay in place,
  // uncopied and with its vector unresized, until the export that reads it has ended. The create
  // is checked with EXPECT because gtest's ASSERT macros return from the function, which a
  // constructor does not allow.
  PICTURE(uint32_t w, uint32_t h) {
    EXPECT_EQ(Gfx_CreateTexture(&texture, kArgb, w, h, 1, 1, 1, nullptr, 1, 0, nullptr, 0), 1);
    memory.assign(Gfx_GetTextureByteSize(&texture), 0);
    Gfx_AttachTextureMemory(&texture, memory.data());
    auto* px = reinterpret_cast<uint32_t*>(memory.data());
    // At 96 x 64 the texel (48, 32) has red 40 + 48 * 150 / 96 = 115 and green 60 + 75 = 135. The
    // slow gradients lose little in JPEG compression, which is what lets the tests set small
    // bounds on the decoded error.
    for (uint32_t y = 0; y < h; ++y)
      for (uint32_t x = 0; x < w; ++x)
        px[y * w + x] = 0xFF000000u | (40 + x * 150 / w) << 16 | (60 + y * 150 / h) << 8 | 0x60;
  }
  // Indexes by the width alone, so rows are taken as packed without padding, just as the
  // constructor wrote them. Coordinates are not checked against the size.
  uint32_t At(uint32_t x, uint32_t y) const {
    return reinterpret_cast<const uint32_t*>(memory.data())[y * texture.width + x];
  }
  GFX_TEXTURE texture;
  std::vector<uint8_t> memory;
};

// The defaults are what a caller sees when the header is not accepted: ok stays false and the
// sizes stay 0. Without a picture worst also stays 0, so it means something just when one was
// passed.
struct JPEG_INFO {
  bool ok = false;
  bool jfif = false;
  uint32_t width = 0, height = 0;
  int32_t worst = 0;  // against the picture, when one is given
  uint32_t first_quant = 0;
};
// Decodes row by row and keeps in worst the largest difference of one colour channel from the
// picture. With a picture given, the image must not be larger than it, since At does not check its
// coordinates.
JPEG_INFO Decode(const uint8_t* bytes, size_t size, const PICTURE* picture) {
  JPEG_INFO info;
  jpeg_decompress_struct d{};
  jpeg_error_mgr errors{};
  d.err = jpeg_std_error(&errors);
  jpeg_create_decompress(&d);
  jpeg_mem_src(&d, bytes, static_cast<unsigned long>(size));
  if (jpeg_read_header(&d, TRUE) != JPEG_HEADER_OK) {
    jpeg_destroy_decompress(&d);
    return info;
  }
  info.jfif = d.saw_JFIF_marker;
  // The first step of table 0 tells the quality the encoder used. libjpeg scales the standard
  // luminance step 16 by 200 - 2 * quality percent from quality 50 up: quality 90 gives (16 * 20 +
  // 50) / 100 = 3, quality 50 leaves 16.
  info.first_quant = d.quant_tbl_ptrs[0] ? d.quant_tbl_ptrs[0]->quantval[0] : 0;
  jpeg_start_decompress(&d);
  info.width = d.output_width, info.height = d.output_height;
  // Three bytes a pixel: libjpeg hands out a colour JPEG as RGB unless told otherwise, which is
  // also the order of want below.
  std::vector<uint8_t> row(info.width * 3);
  for (uint32_t y = 0; y < info.height; ++y) {
    JSAMPROW r = row.data();
    jpeg_read_scanlines(&d, &r, 1);
    for (uint32_t x = 0; picture && x < info.width; ++x) {
      const uint32_t p = picture->At(x, y);
      const int32_t want[3] = {static_cast<int32_t>(p >> 16 & 0xFF), static_cast<int32_t>(p >> 8 & 0xFF),
                               static_cast<int32_t>(p & 0xFF)};
      for (int32_t c = 0; c < 3; ++c) info.worst = std::max(info.worst, std::abs(row[3 * x + c] - want[c]));
    }
  }
  // The library accepts a finish once all scanlines have been read, as the loop above did. A
  // decode that stops early has to abort instead, as the running-path test does.
  jpeg_finish_decompress(&d);
  jpeg_destroy_decompress(&d);
  info.ok = true;
  return info;
}

// "TMP:" over a temporary folder, the export heap made.
struct TMP_DEVICE {
  // Declared first because root is built from its path, and so destroyed last: the folder outlives
  // both devices that work on it.
  file_test::TEMP_FOLDER temp;
  KZWIN32FILEDEVICE disk;
  KZCHROOTFILEDEVICE tmp;
  std::u16string root = W(temp.path + "/");

  // Builds the device from the bottom up: the disk, the rooted device over it, its registration,
  // then the export on top. The store's reset puts the running media number back to 0, which is
  // why tests can expect ExportableMedia00000 as their first name. Answers 0 if the rooted mount
  // fails or the export is not ready.
  int32_t Mount() {
    KZWIN32FILEDEVICE_MOUNT disk_record{KZWIN32FILEDEVICE_MOUNT_MAGIC, 0x1234, nullptr, ""};
    disk.Mount(&disk_record);
    KZCHROOTFILEDEVICE_MOUNT record{KZCHROOTFILEDEVICE_MOUNT_MAGIC, &disk, root.c_str()};
    if (!tmp.Mount(&record)) return 0;
    tmp.SetNameHash(0x61DEDD9C);
    File_GetFileSystem().RegisterDevice(&tmp);
    Replay_ResetMediaStore();
    Replay_InitHighlightExport();
    return Replay_IsExportReady();
  }
  // Takes things down in the reverse order. The export stops while its device is still registered,
  // and the device is unregistered before the member it points to is destroyed.
  ~TMP_DEVICE() {
    Replay_ShutdownHighlightExport();
    Replay_ResetMediaStore();
    File_GetFileSystem().UnregisterDevice(&tmp);
  }
  // Reads the folder directly with a standard stream and not through the device, so a test sees
  // what really reached the disk.
  std::vector<uint8_t> Tmp(const std::string& name) { return ReadFile(temp / name); }
};

struct MediaExport : ::testing::Test {
  // gtest makes a new fixture object for each test, so the mount and the media numbering start
  // afresh every time; the device's destructor does the cleaning up, so no TearDown is needed.
  TMP_DEVICE device;
  file_test::TEMP_FOLDER& temp = device.temp;
  // A fatal failure in SetUp makes gtest skip the test's body, so no test runs over a device that
  // did not mount.
  void SetUp() override { ASSERT_TRUE(device.Mount()); }
  std::vector<uint8_t> Tmp(const std::string& name) { return device.Tmp(name); }
};

// ---------------------------------------------------------------- the heap

TEST_F(MediaExport, ThePoolsCarveChunksByTheirSlopAndSelfDestructGivesEverythingBack) {
  // Both counts are taken before the manager is installed and compared again at the end, so a
  // chunk that was not given back would show in one of them.
  const size_t module_before = Replay_GetJpegHeapBytes();
  const uint32_t heap_before = Replay_GetExportHeap()->GetAllocatedBytes();
  jpeg_compress_struct c{};
  jpeg_error_mgr errors{};
  c.err = jpeg_std_error(&errors);
  jpeg_create_compress(&c);
  ASSERT_EQ(Replay_InitJpegMemory(&c), 1);
  // From here c.mem is the export's own manager. The library calls it through the usual
  // jpeg_memory_mgr methods, while the test reads its pool lists and counters through this cast.
  auto* m = reinterpret_cast<REPLAY_JPEG_MEMORY*>(c.mem);
  auto cc = reinterpret_cast<j_common_ptr>(&c);
  EXPECT_EQ(m->bytes_allocated, sizeof(REPLAY_JPEG_MEMORY));

  auto* a = static_cast<uint8_t*>(c.mem->alloc_small(cc, JPOOL_IMAGE, 1));
  ASSERT_NE(m->small_list[1], nullptr);
  EXPECT_EQ(m->small_list[1]->used, REPLAY_JPEG_ALIGN) << "one byte takes one aligned unit";
  // A new chunk is made as large as the rounded request plus a slop, and the request is taken off
  // at once. What is left is therefore the slop alone, 16000 for the first chunk of the image
  // pool.
  EXPECT_EQ(m->small_list[1]->left, 16000u);
  auto* b = static_cast<uint8_t*>(c.mem->alloc_small(cc, JPOOL_IMAGE, 1));
  EXPECT_EQ(b - a, static_cast<ptrdiff_t>(REPLAY_JPEG_ALIGN));
  EXPECT_EQ(reinterpret_cast<uintptr_t>(a) % REPLAY_JPEG_ALIGN, 0u) << "the library's vector loads need it";
  // One that does not fit the first chunk makes a second, linked after it.
  c.mem->alloc_small(cc, JPOOL_IMAGE, 16384);
  // After two units of 32 bytes the first chunk has 16000 - 32 = 15968 left, less than the 16384
  // asked for. Later chunks of this pool get a slop of 5000, so this one holds 21384 bytes.
  ASSERT_NE(m->small_list[1]->next, nullptr);
  EXPECT_EQ(m->small_list[1]->next->used + m->small_list[1]->next->left, 16384u + 5000u);
  // Bytes are counted when a chunk is taken and not when it is carved: 16032 for the first chunk
  // and 21384 for the second, each with its header, on top of the manager itself. The second
  // one-byte request added nothing.
  EXPECT_EQ(m->bytes_allocated, sizeof(REPLAY_JPEG_MEMORY) + (16000 + 32 + REPLAY_JPEG_HEADER_BYTES) +
                                    (5000 + 16384 + REPLAY_JPEG_HEADER_BYTES));
  // The permanent pool's first chunk has 1600 of slop.
  c.mem->alloc_small(cc, JPOOL_PERMANENT, 100);
  // The 100 bytes round up to 128, which leaves the whole slop. The same 128 + 1600 is what
  // remains counted after the image pool is freed below.
  EXPECT_EQ(m->small_list[0]->left, 1600u);

  JSAMPARRAY rows = c.mem->alloc_sarray(cc, JPOOL_IMAGE, 1000, 6);
  for (int r = 1; r < 6; ++r) EXPECT_EQ(rows[r] - rows[r - 1], 1024) << "rows of 1000 samples, aligned";
  EXPECT_EQ(m->rows_per_chunk, 6u);
  JBLOCKARRAY blocks = c.mem->alloc_barray(cc, JPOOL_IMAGE, 3, 2);
  // A row of 3 blocks is 3 * 64 coefficients of 2 bytes, 384 bytes, already a multiple of 32, so
  // no padding comes between the rows.
  EXPECT_EQ(reinterpret_cast<uint8_t*>(blocks[1]) - reinterpret_cast<uint8_t*>(blocks[0]), 384);
  void* large = c.mem->alloc_large(cc, JPOOL_IMAGE, 70000);
  EXPECT_NE(large, nullptr);
  EXPECT_GT(Replay_GetJpegHeapBytes(), module_before);

  // Freeing the image pool empties both its small and its large list but leaves the permanent pool
  // alone; the manager and that pool's one chunk are what stays in the count until the destroy.
  c.mem->free_pool(cc, JPOOL_IMAGE);
  EXPECT_EQ(m->small_list[1], nullptr);
  EXPECT_EQ(m->large_list[1], nullptr);
  EXPECT_EQ(m->bytes_allocated, sizeof(REPLAY_JPEG_MEMORY) + 1600 + 128 + REPLAY_JPEG_HEADER_BYTES);
  jpeg_destroy_compress(&c);
  EXPECT_EQ(c.mem, nullptr);
  EXPECT_EQ(Replay_GetJpegHeapBytes(), module_before);
  EXPECT_EQ(Replay_GetExportHeap()->GetAllocatedBytes(), heap_before);
}

TEST_F(MediaExport, TheHeapServesTwoThreadsAtOnceAndAFullHeapAnswersNull) {
  std::atomic<int32_t> failures{0};
  // Each thread draws its own fixed sequence from its seed, so the requests repeat from run to run
  // and just the interleaving differs. A thread holds at most 21 blocks of 16 to 4015 bytes, about
  // 84 KB, so a null here means a broken heap and not a full one.
  auto churn = [&failures](uint32_t seed) {
    std::vector<void*> held;
    for (uint32_t i = 0; i < 4000; ++i) {
      seed = seed * 1664525u + 1013904223u;
      if (held.size() > 20 || (!held.empty() && seed % 3 == 0)) {
        Replay_ExportFree(held.back(), __LINE__);
        held.pop_back();
      } else if (void* p = Replay_ExportAlloc(16 + seed % 4000, __LINE__)) {
        // Sixteen bytes is the smallest size requested, so this write stays inside any block. It
        // makes two blocks handed out at one address by mistake likely to disturb the heap before
        // Validate looks at it.
        std::memset(p, static_cast<int>(seed), 16);
        held.push_back(p);
      } else {
        ++failures;
      }
    }
    for (void* p : held) Replay_ExportFree(p, __LINE__);
  };
  std::thread one(churn, 1u), two(churn, 2u);
  one.join(), two.join();
  EXPECT_EQ(failures.load(), 0);
  EXPECT_EQ(Replay_GetExportHeap()->Validate(), 1);
  EXPECT_EQ(Replay_ExportAlloc(HIGHLIGHTEXPORT_HEAP_BYTES, __LINE__), nullptr) << "refused, never a trap";
}

// ------------------------------------------------------------- the outputs

TEST_F(MediaExport, TheFileCacheFlushesOutsideItsWindowAndLongWritesBypassIt) {
  HIGHLIGHTEXPORT_FILE_HANDLER* out = Replay_CreateFileOutput();
  ASSERT_NE(out, nullptr);
  ASSERT_EQ(Replay_OpenExportFile(out, u"TMP:cache.bin"), 1);
  // One byte more than the cache holds, the shortest write that must bypass it.
  std::vector<uint8_t> big(HIGHLIGHTEXPORT_CACHE_BYTES + 1, 0xAB);
  EXPECT_EQ(out->Write("head", 4), 1);
  EXPECT_EQ(out->Write(big.data(), static_cast<uint32_t>(big.size())), 1);
  EXPECT_EQ(out->cached, 0u) << "the long write went straight to the file";
  // The four cached bytes had to go out before the long write to keep the file in order. The empty
  // window then starts where the next byte belongs, at 4 + the long write's size.
  EXPECT_EQ(out->cache_start, 4 + big.size());
  EXPECT_EQ(out->Write("tail", 4), 1);
  // A patch behind the window flushes it first, then writes in place.
  out->SetPosition(1);
  EXPECT_EQ(out->Write("EA", 2), 1);
  // Position 1 plus the two bytes written. The patch overwrites the middle of "head" and adds
  // nothing, so the file still ends at 8 bytes more than the long write.
  EXPECT_EQ(out->GetPosition(), 3u);
  EXPECT_EQ(out->Update(0.0f), 1);
  out->Close();
  Replay_DestroyExportOutput(out);
  const std::vector<uint8_t> file = Tmp("cache.bin");
  ASSERT_EQ(file.size(), 8 + big.size());
  EXPECT_EQ(std::string(file.begin(), file.begin() + 4), "hEAd");
  EXPECT_EQ(file[4], 0xAB);
  EXPECT_EQ(std::string(file.end() - 4, file.end()), "tail");

  // A failed write fails the output's health.
  HIGHLIGHTEXPORT_FILE_HANDLER* closed = Replay_CreateFileOutput();
  ASSERT_NE(closed, nullptr);
  closed->file = &closed->own_file;  // never opened
  // Uses the long write because it goes to the file at once; a short one could sit in the cache
  // and not meet the failure yet. The error is remembered, so the later Update answers 0 as well.
  EXPECT_EQ(closed->Write(big.data(), static_cast<uint32_t>(big.size())), 0);
  EXPECT_EQ(closed->Update(0.0f), 0);
  Replay_DestroyExportOutput(closed);

  uint8_t bytes[8] = {};
  HIGHLIGHTEXPORT_BUFFER_HANDLER buffer;
  buffer.buffer = bytes, buffer.capacity = sizeof bytes;
  EXPECT_EQ(buffer.Write("abcdef", 6), 1);
  // Six of the eight bytes are used, so three more do not fit. The write is refused whole: the
  // position stays at 6 and the two free bytes are not filled.
  EXPECT_EQ(buffer.Write("ghi", 3), 0) << "past the buffer's end";
  EXPECT_EQ(buffer.GetPosition(), 6u);
  EXPECT_EQ(buffer.Commit(nullptr, 0), 0);
}

TEST_F(MediaExport, AnAviOfNoFramesIs2056BytesAndAnOddFrameIsPadded) {
  HIGHLIGHTEXPORT_FILE_HANDLER* out = Replay_CreateFileOutput();
  ASSERT_NE(out, nullptr);
  ASSERT_EQ(Replay_OpenExportFile(out, u"TMP:empty.avi"), 1);
  REPLAY_AVI_BLOCK block{};
  ASSERT_EQ(Replay_WriteAviHeader(out, &block, 64, 32), 1);
  // The header is a fixed block, so the first frame chunk starts at 2048 whatever the picture's
  // size. An index without entries adds its 8-byte chunk header, which gives the 2056 bytes.
  EXPECT_EQ(out->GetPosition(), REPLAY_AVI_HEADER_BYTES);
  ASSERT_EQ(Replay_WriteAviIndex(out, &block), 1);
  ASSERT_EQ(Replay_PatchAviHeader(out, &block), 1);
  out->Close();
  Replay_DestroyExportOutput(out);
  std::vector<uint8_t> f = Tmp("empty.avi");
  ASSERT_EQ(f.size(), 2056u);
  EXPECT_EQ(Code(f, 0), "RIFF");
  // A chunk's size leaves out its own 8-byte header: 2056 - 8 = 2048.
  EXPECT_EQ(Word(f, 4), 2048u);
  // Microseconds a frame at 24 frames a second: 1000000 / 24 = 41666, cut to a whole number. The
  // stream header below holds the same value.
  EXPECT_EQ(Word(f, 32), 41666u);
  EXPECT_EQ(Word(f, 48), 0u);
  EXPECT_EQ(Word(f, 64), 64u);
  EXPECT_EQ(Word(f, 128), 41666u);
  EXPECT_EQ(Word(f, 148), 0xFFFFFFFFu);
  EXPECT_EQ(Word(f, 200), 64u * 32u);
  EXPECT_EQ(Code(f, 220), "JUNK");
  EXPECT_EQ(Code(f, 2036), "LIST");
  // The list starts at 2036 and its size word at 2040, so counting begins with the code at 2044
  // and runs to the index at 2048: 4 bytes.
  EXPECT_EQ(Word(f, 2040), 4u) << "movi holds only its own code";
  EXPECT_EQ(Code(f, 2048), "idx1");
  EXPECT_EQ(Word(f, 2052), 0u);

  out = Replay_CreateFileOutput();
  ASSERT_EQ(Replay_OpenExportFile(out, u"TMP:odd.avi"), 1);
  // The block carries the counts and the index entries of one file, so it is cleared before a
  // second file starts.
  block = {};
  Replay_WriteAviHeader(out, &block, 8, 8);
  uint32_t start = 0;
  ASSERT_EQ(Replay_BeginAviChunk(out, &block, &start), 1);
  out->Write("abc", 3);
  ASSERT_EQ(Replay_CloseAviChunk(out, &block, start), 1);
  Replay_WriteAviIndex(out, &block);
  Replay_PatchAviHeader(out, &block);
  out->Close();
  Replay_DestroyExportOutput(out);
  f = Tmp("odd.avi");
  // 2048 of header, 8 of chunk header, 3 bytes and 1 of padding end at 2060; the index adds 8 and
  // one entry of 16, which makes 2084. The patch writes back inside the header and must leave this
  // length as it is.
  EXPECT_EQ(f.size(), 2084u) << "patching does not move the end";
  EXPECT_EQ(Word(f, 2052), 4u) << "the size word is the padded size";
  EXPECT_EQ(f[2059], 0) << "one pad byte";
  EXPECT_EQ(Word(f, 2060 + 8 + 12), 4u) << "and the index holds it too";
  // An index entry holds the code, the flags, the position and the size, four bytes each. The
  // position counts from the start of the file, so the first chunk stands at 2048.
  EXPECT_EQ(Word(f, 2060 + 8 + 8), 2048u);
  // A full block takes no further frame.
  block.frames = REPLAY_AVI_MAX_FRAMES;
  EXPECT_EQ(Replay_BeginAviChunk(out, &block, &start), 0);
}

// --------------------------------------------------------------- exporter

// Runs one export of the picture in the mode: work signals, then the stop.
HIGHLIGHTEXPORTMANAGER* StartExport(PICTURE& picture, int32_t mode) {
  // Mode and source are set before Start. The manager keeps a pointer to the picture's texture, so
  // the picture must live until the export has been stopped or aborted.
  HIGHLIGHTEXPORTMANAGER* m = Replay_GetExportManager();
  m->mode = mode;
  m->source_texture = &picture.texture;
  m->Start(nullptr, nullptr);
  return m;
}
// Has the worker do one unit, one frame, and waits for it. The idle event is reset before the work
// signal; the other way round, a quick worker's idle signal could be wiped and the wait would not
// end.
void Work(HIGHLIGHTEXPORTMANAGER* m) {
  m->idle_event.Reset();
  m->work_event.Signal();
  m->idle_event.Wait(THREAD_EVENT_INFINITE);
}

TEST_F(MediaExport, APhotoIsOneJfifJpegAtQualityNinetyThatDecodesToThePicture) {
  PICTURE picture(96, 64);
  HIGHLIGHTEXPORTMANAGER* m = StartExport(picture, HIGHLIGHTEXPORT_MODE_PHOTO);
  // No Work call follows: the photo is the one unit that Stop itself asks for, so the file is
  // complete once Stop has returned.
  ASSERT_EQ(m->active, 1);
  EXPECT_EQ(std::u16string(Replay_GetCurrentMediaName()), u"TMP:ExportableMedia00000");
  EXPECT_EQ(m->Stop(0), 1) << "the stop's own work signal writes the photo";
  EXPECT_EQ(m->result, HIGHLIGHTEXPORT_RESULT_SUCCEEDED);
  EXPECT_EQ(m->active, 0);
  const std::vector<uint8_t> f = Tmp("ExportableMedia00000");
  const JPEG_INFO info = Decode(f.data(), f.size(), &picture);
  ASSERT_TRUE(info.ok);
  EXPECT_TRUE(info.jfif);
  EXPECT_EQ(info.width, 96u);
  EXPECT_EQ(info.first_quant, 3u) << "quality 90's first luminance step";
  EXPECT_LE(info.worst, 8);
}

TEST_F(MediaExport, AThreeFrameAviParsesBackAndEachFrameDecodes) {
  PICTURE picture(48, 32);
  HIGHLIGHTEXPORTMANAGER* m = StartExport(picture, HIGHLIGHTEXPORT_MODE_AVI);
  ASSERT_EQ(m->active, 1);
  // Two frames are asked for here and Stop brings the third, so an export always holds one frame
  // more than the work signals sent by hand.
  Work(m);
  Work(m);
  // The last frame is the one the stop asks for.
  EXPECT_EQ(m->Stop(0), 1);
  EXPECT_EQ(m->result, HIGHLIGHTEXPORT_RESULT_SUCCEEDED);
  const std::vector<uint8_t> f = Tmp("ExportableMedia00000");
  ASSERT_GT(f.size(), 2048u);
  // The frame count stands in two places, the main header at 48 and the stream header at 140. Both
  // are patched when the export ends and have to agree.
  EXPECT_EQ(Word(f, 48), 3u);
  EXPECT_EQ(Word(f, 140), 3u);
  EXPECT_EQ(Word(f, 184), 48u);
  EXPECT_EQ(Word(f, 188), 32u);
  EXPECT_EQ(Word(f, 4), f.size() - 8);
  // The index follows the last chunk.
  size_t at = 2048;
  std::vector<std::pair<uint32_t, uint32_t>> chunks;
  while (Code(f, at) == "00db") {
    chunks.push_back({static_cast<uint32_t>(at), Word(f, at + 4)});
    EXPECT_EQ(Word(f, at + 4) % 2, 0u);
    const JPEG_INFO info = Decode(f.data() + at + 8, Word(f, at + 4), &picture);
    EXPECT_TRUE(info.ok);
    EXPECT_FALSE(info.jfif) << "AVI frames carry no JFIF marker";
    EXPECT_EQ(info.first_quant, 16u) << "quality 50";
    EXPECT_LE(info.worst, 24);
    at += 8 + Word(f, at + 4);
  }
  ASSERT_EQ(chunks.size(), 3u);
  // The list's size counts from its code at 2044, so an empty list has 4 and this one 4 plus the
  // three whole chunks.
  EXPECT_EQ(Word(f, 2040), at - 2044) << "movi runs to the index";
  ASSERT_EQ(Code(f, at), "idx1");
  EXPECT_EQ(Word(f, at + 4), 48u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(Code(f, at + 8 + 16 * i), "00db");
    // 16 is AVI's keyframe flag. Each frame is a JPEG of its own and can be shown without the
    // others, so all of them carry it.
    EXPECT_EQ(Word(f, at + 12 + 16 * i), 16u);
    EXPECT_EQ(Word(f, at + 16 + 16 * i), chunks[i].first);
    EXPECT_EQ(Word(f, at + 20 + 16 * i), chunks[i].second);
  }
}

TEST_F(MediaExport, AnAbortLeavesThePlaceholdersAndModeThreeDumpsATga) {
  PICTURE picture(16, 8);
  HIGHLIGHTEXPORTMANAGER* m = StartExport(picture, HIGHLIGHTEXPORT_MODE_AVI);
  Work(m);
  m->Abort();
  EXPECT_EQ(m->result, HIGHLIGHTEXPORT_RESULT_ABORTED);
  EXPECT_EQ(m->active, 0);
  EXPECT_EQ(m->mode, HIGHLIGHTEXPORT_MODE_AVI) << "reset";
  // One frame was written, so the file is longer than its header. An abort does not patch the
  // header: the sizes and the frame count keep the 0, and the stream length the 68, that were
  // written at the start.
  std::vector<uint8_t> f = Tmp("ExportableMedia00000");
  ASSERT_GT(f.size(), 2048u);
  EXPECT_EQ(Word(f, 4), 0u);
  EXPECT_EQ(Word(f, 48), 0u);
  EXPECT_EQ(Word(f, 140), 68u);
  EXPECT_EQ(Word(f, 2040), 0u);
  EXPECT_EQ(m->Finalize(), 0) << "nothing runs";

  const auto second = [] {
    PLATFORM_SYSTEMTIME t{};
    Platform_GetLocalTime(&t);
    return std::make_tuple(t.day, t.hour, t.minute, t.second);
  };
  // Read before the export starts, so that the same second read again after Stop proves that the
  // worker's dump and the stop's dump got one name between them.
  const auto before = second();
  m = StartExport(picture, HIGHLIGHTEXPORT_MODE_TGA_ALT);
  ASSERT_EQ(m->active, 1);
  Work(m);
  EXPECT_EQ(m->frames_written, 1);
  m->Stop(0);
  // Two dumps in one second share the name: the later is the one file.
  const bool same = second() == before;
  std::vector<std::string> tgas;
  for (const auto& entry : std::filesystem::directory_iterator(temp.path))
    if (entry.path().extension() == ".tga") tgas.push_back(entry.path().filename().string());
  ASSERT_EQ(tgas.size(), same ? 1u : 2u);
  f = Tmp(tgas[0]);
  // 18 bytes of header, 512 of pixels, the 26-byte TGA footer and 8 bytes after it, 564 in all.
  // The footer begins with two 4-byte offsets, which is why its signature is looked for 8 bytes
  // in.
  ASSERT_EQ(f.size(), 18u + 16 * 8 * 4 + 26 + 8);
  // Type 2 is uncompressed true colour. The last byte, 8, stands for eight alpha bits with the
  // top-down bit clear, so the rows are stored from the bottom up.
  EXPECT_EQ(f[2], 2);
  EXPECT_EQ(f[12] | f[13] << 8, 16);
  EXPECT_EQ(f[16], 32);
  EXPECT_EQ(f[17], 8);
  // Bottom-up: the file's first row is the picture's last.
  EXPECT_EQ(Word(f, 18), picture.At(0, 7));
  EXPECT_EQ(std::string(f.begin() + 18 + 512 + 8, f.begin() + 18 + 512 + 24), "TRUEVISION-XFILE");

  // Mode 0 dumps the same bytes, counted the same.
  m = StartExport(picture, HIGHLIGHTEXPORT_MODE_TGA);
  ASSERT_EQ(m->active, 1);
  Work(m);
  EXPECT_EQ(m->frames_written, 1);
  m->Stop(0);
  // Names depend on the clock, so the new dump may have replaced an old one or stand beside it.
  // Comparing all the files in the folder holds in both cases, since the picture has not changed.
  for (const auto& entry : std::filesystem::directory_iterator(temp.path))
    if (entry.path().extension() == ".tga") {
      EXPECT_EQ(Tmp(entry.path().filename().string()), f) << entry.path();
    }
}

// ------------------------------------------------------------ media store

TEST_F(MediaExport, MediaNamesCountOnAndRecordsComeAndGoWithTheirFiles) {
  EXPECT_EQ(std::u16string(Replay_NextMediaName()), u"TMP:ExportableMedia00000");
  // Four names are thrown away, 00001 to 00004, so the next is 00005. The loop below uses up 00006
  // to 99999, and the number then grows to six digits.
  for (int i = 0; i < 4; ++i) Replay_NextMediaName();
  EXPECT_EQ(std::u16string(Replay_NextMediaName()), u"TMP:ExportableMedia00005");
  for (int i = 6; i < 100000; ++i) Replay_NextMediaName();
  EXPECT_EQ(std::u16string(Replay_NextMediaName()), u"TMP:ExportableMedia100000") << "never cut";

  EXPECT_EQ(Replay_CanExportMedia(nullptr, 1, 0), 1);
  EXPECT_EQ(Replay_CanShareMedia(nullptr), 0) << "no one is signed in";
  std::vector<KZFILEHANDLE*> records;
  for (int i = 0; i < REPLAY_MEDIA_SLOTS; ++i) {
    const char16_t* name = Replay_NextMediaName();
    // The record is made for the current media name and needs that file on the disk, so each turn
    // takes a name, saves the file and only then asks for the record. The first record's file is
    // 100001.
    ASSERT_TRUE(File_GetFileSystem().SaveFile(name, "m", 0, 1));
    KZFILEHANDLE* file = Replay_CreateMediaRecord(nullptr, 1, 2, u"t", u"d");
    ASSERT_NE(file, nullptr);
    EXPECT_NE(Replay_GetMediaUploadBlock(file), nullptr);
    records.push_back(file);
  }
  Replay_NextMediaName();
  EXPECT_EQ(Replay_CreateMediaRecord(nullptr, 1, 2, u"t", u"d"), nullptr) << "eight at most";
  EXPECT_EQ(Replay_CanExportMedia(nullptr, 0, 0), 0);
  KZFILEHANDLE stranger;
  // A handle that belongs to no record is answered as released, so a caller need not know whether
  // its record still exists.
  EXPECT_EQ(Replay_ReleaseMediaRecord(&stranger, 5), 1);
  // Reporting the result ends the record: its file is deleted and its slot is free again, which
  // the next CanExportMedia call sees.
  EXPECT_EQ(Replay_SetMediaResult(records[0], 7), 1);
  EXPECT_TRUE(Tmp("ExportableMedia100001").empty()) << "the upload's end deletes the file";
  EXPECT_EQ(Replay_CanExportMedia(nullptr, 0, 0), 1);
  // A missing file frees its slot at once.
  EXPECT_EQ(Replay_CreateMediaRecord(nullptr, 1, 2, u"t", u"d"), nullptr);
  // The current name is still 100009, taken when the store was full and never saved, so the create
  // above failed for want of a file. The answer 1 shows that the failed create did not keep the
  // one free slot.
  EXPECT_EQ(Replay_CanExportMedia(nullptr, 0, 0), 1);
}

struct ASKED {
  std::vector<std::u16string> typed;
  size_t next = 0;
  std::vector<uint32_t> messages;
  std::vector<std::u16string> checked;
};
// The service callbacks capture nothing, so they reach the test's script through this pointer. It
// points to a local of the test and is set to null before that local is gone.
ASKED* g_asked = nullptr;

TEST_F(MediaExport, AMediaTextOfSpacesIsRefusedAndALetterAfterSpacesGoesToTheCheck) {
  ASKED asked;
  asked.typed = {u"   ", u"  a"};
  g_asked = &asked;
  REPLAY_MEDIA_SERVICES s;
  s.Online_IsSignedIn = [] { return 1; };
  s.Online_UserHoldsPrivilege = [](void*, uint32_t p) { return p == REPLAY_USER_CONTENT_PRIVILEGE ? 1 : 0; };
  s.GameText_RunKeyboard = [](void*, char16_t* buffer, uint32_t capacity, uint32_t, const char16_t* allowed,
                              int32_t (*)(void*)) -> int32_t {
    EXPECT_EQ(std::u16string(allowed).size(), 83u);
    // Once the script has run out the keyboard answers 2, a cancel. This also ends the asking if a
    // typed text is refused when it should have been taken.
    if (g_asked->next >= g_asked->typed.size()) return 2;
    const std::u16string& t = g_asked->typed[g_asked->next++];
    std::copy(t.begin(), t.end(), buffer);
    buffer[std::min<size_t>(t.size(), capacity - 1)] = 0;
    return 1;
  };
  s.VelkoMenu_ShowMessage = [](void*, uint32_t id) { g_asked->messages.push_back(id); };
  s.PlayerCreate_CheckText = [](void*, const char16_t* text) {
    g_asked->checked.push_back(text);
    return 1;
  };
  s.PlayerCreate_GetMessageText = [](int32_t n) { return static_cast<uint32_t>(1000 + n); };
  Replay_SetMediaServices(&s);
  char16_t buffer[32] = {};
  EXPECT_EQ(Replay_AskMediaText(nullptr, buffer, 32, 7, nullptr), 1);
  EXPECT_EQ(asked.messages, std::vector<uint32_t>{1039});
  ASSERT_EQ(asked.checked.size(), 1u);
  EXPECT_EQ(asked.checked[0], u"  a");
  EXPECT_EQ(Replay_CanShareMedia(nullptr), 1);
  // Cancelled: nothing.
  asked.next = asked.typed.size();
  EXPECT_EQ(Replay_AskMediaText(nullptr, buffer, 32, 7, nullptr), 0);
  Replay_SetMediaServices(nullptr);
  g_asked = nullptr;
}

}  // namespace media_export_test

// ------------------------------------------------- snapshots and summaries

namespace media_export_test {

TEST_F(MediaExport, A1280By720SnapshotFillsTheDxt1AreaAndLoadsBackWithItsOwnerWords) {
  REPLAY_SNAPSHOT_SERVICES s;
  s.League_GetSnapshotOwnerWords = [](uint32_t w[2]) { w[0] = 0x11223344u, w[1] = 0x55667788u; };
  Replay_SetSnapshotServices(&s);
  PICTURE picture(1280, 720);
  // Filled with 0xCD so that bytes the store does not touch can be told from zeros it wrote.
  std::vector<uint8_t> buffer(Replay_GetSnapshotBufferSize(), 0xCD);
  ASSERT_EQ(Replay_StoreSnapshot(buffer.data(), &picture.texture), 1);
  EXPECT_EQ(Replay_IsSnapshotIdle(), 1);
  std::vector<uint8_t> blocks(REPLAY_SNAPSHOT_DXT1_BYTES);
  // The same picture compressed directly, as the expected content. DXT1 takes 8 bytes for 4 x 4
  // pixels: 320 * 180 blocks * 8 = 460800.
  Gfx_CompressDxt1(&picture.texture, blocks.data(), nullptr);
  EXPECT_TRUE(std::equal(blocks.begin(), blocks.end(), buffer.begin() + REPLAY_SNAPSHOT_DATA_AT))
      << "460,800 bytes of blocks, exactly the area";
  EXPECT_EQ(buffer[0], 0xCD) << "the save manager's eight bytes are left alone";
  // The image header starts after the first 8 bytes, so its type is at 8 + 2, and the width and
  // height share the word at 8 + 12, 16 bits each with the width low.
  EXPECT_EQ(buffer[8 + 2], 2);
  EXPECT_EQ(Word(buffer, 8 + 12), 1280u | 720u << 16);
  EXPECT_EQ(std::string(buffer.begin() + REPLAY_SNAPSHOT_FOOTER_AT + 8, buffer.begin() + REPLAY_SNAPSHOT_FOOTER_AT + 24),
            "TRUEVISION-XFILE");
  EXPECT_EQ(Word(buffer, REPLAY_SNAPSHOT_OWNER_AT), 0x11223344u);

  // Loading answers 0 for success and something else for a refusal, the reverse of
  // Replay_StoreSnapshot.
  ASSERT_EQ(Replay_LoadSnapshot(buffer.data()), 0);
  GFX_TEXTURE* t = Replay_GetSnapshotTexture();
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->width, 1280);
  EXPECT_EQ(t->height, 720);
  uint32_t words[2];
  Replay_GetSnapshotOwnerWords(words);
  EXPECT_EQ(words[1], 0x55667788u);
  Replay_ReleaseSnapshotTexture();

  // A larger picture is not stored; damaged footers and sizes are refused.
  PICTURE wide(1288, 720);
  // 1288 x 720 would need 463680 bytes of blocks, more than the 460800 of the area.
  EXPECT_EQ(Replay_StoreSnapshot(buffer.data(), &wide.texture), 0);
  std::vector<uint8_t> damaged = buffer;
  // Byte 10 of the footer lies in the signature, which starts at byte 8; one flipped bit there is
  // enough for a refusal.
  damaged[REPLAY_SNAPSHOT_FOOTER_AT + 10] ^= 1;
  EXPECT_NE(Replay_LoadSnapshot(damaged.data()), 0);
  damaged = buffer;
  damaged[8 + 12] = 0x08, damaged[8 + 13] = 0x05;  // 1288 wide
  EXPECT_NE(Replay_LoadSnapshot(damaged.data()), 0);
  // The texture was released after the good load, so null here shows that neither refused load
  // left one behind.
  EXPECT_EQ(Replay_GetSnapshotTexture(), nullptr);
  Replay_SetSnapshotServices(nullptr);
}

TEST_F(MediaExport, APictureGoesToTheFirstUserFolderThatExistsAndNeedsTheWindowInFront) {
  file_test::TEMP_FOLDER home;
  // Copied into strings before the first setenv, which may overwrite what getenv pointed to. The
  // pointer for XDG_CONFIG_HOME is kept just to tell an unset variable from an empty one, so that
  // it can be unset again at the end.
  const std::string kept_home = getenv("HOME") ? getenv("HOME") : "";
  const char* kept_config = getenv("XDG_CONFIG_HOME");
  const std::string kept_config_text = kept_config ? kept_config : "";
  setenv("HOME", home.path.c_str(), 1);
  setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
  std::filesystem::create_directories(home / "config");
  // Gives the desktop and pictures folders names of their own but no documents entry, so Documents
  // is found by its default name. The folders are then made from the least preferred to the most,
  // Documents, Bilder, Bureau, and each new one has to win over those already there.
  std::ofstream(home / "config/user-dirs.dirs") << "# made by the test\nXDG_DESKTOP_DIR=\"$HOME/Bureau\"\n"
                                                 << "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
  char16_t path[512];
  EXPECT_EQ(Replay_BuildPicturePath(u"a.jpg", path, 512), 0) << "no folder exists yet";
  std::filesystem::create_directories(home / "Documents");
  ASSERT_EQ(Replay_BuildPicturePath(u"a.jpg", path, 512), 1);
  EXPECT_EQ(std::u16string(path), W(home.path + "/Documents/a.jpg"));
  std::filesystem::create_directories(home / "Bilder");
  ASSERT_EQ(Replay_BuildPicturePath(u"a.jpg", path, 512), 1);
  EXPECT_EQ(std::u16string(path), W(home.path + "/Bilder/a.jpg"));
  std::filesystem::create_directories(home / "Bureau");
  ASSERT_EQ(Replay_BuildPicturePath(u"a.jpg", path, 512), 1);
  EXPECT_EQ(std::u16string(path), W(home.path + "/Bureau/a.jpg"));
  // The full path needs far more than 8 characters; it is refused and not cut short.
  EXPECT_EQ(Replay_BuildPicturePath(u"a.jpg", path, 8), 0) << "a path that does not fit";
  EXPECT_EQ(Replay_SavePictureFile("jpeg", 4), 0) << "no game window in front: nothing written";
  EXPECT_TRUE(std::filesystem::is_empty(home / "Bureau"));
  setenv("HOME", kept_home.c_str(), 1);
  if (kept_config) setenv("XDG_CONFIG_HOME", kept_config_text.c_str(), 1);
  else unsetenv("XDG_CONFIG_HOME");
}

TEST_F(MediaExport, TwoPicturesSavedWithinOneSecondLeaveOnlyTheSecondInOneFile) {
  // The game's window, in front (SDL's dummy driver hears the focus event).
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  ASSERT_EQ(PlatformWindow_Create("pictures", 0, 0, 320, 200, 1), 1);
  SDL_Event focus = {};
  focus.type = SDL_WINDOWEVENT;
  focus.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
  ASSERT_EQ(SDL_PushEvent(&focus), 1);
  PLATFORM_MESSAGE message;
  // The pushed focus event takes effect as the window's messages are read, so the queue is emptied
  // before the focus is checked.
  while (PlatformWindow_PeekMessage(&message)) {
  }
  ASSERT_EQ(PlatformWindow_HasInputFocus(), 1);
  file_test::TEMP_FOLDER home;
  const std::string kept_home = getenv("HOME") ? getenv("HOME") : "";
  const char* kept_config = getenv("XDG_CONFIG_HOME");
  const std::string kept_config_text = kept_config ? kept_config : "";
  setenv("HOME", home.path.c_str(), 1);
  setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
  std::filesystem::create_directories(home / "Desktop");
  const auto second = [] {
    PLATFORM_SYSTEMTIME t{};
    Platform_GetLocalTime(&t);
    return std::make_tuple(t.day, t.hour, t.minute, t.second);
  };
  // Both saves inside one second of the clock (tried again when it ticked
  // between them).
  bool same = false;
  for (int attempt = 0; attempt < 5 && !same; ++attempt) {
    // An attempt in which the clock ticked may have left two files; emptying the folder keeps them
    // out of the count after the loop.
    std::filesystem::remove_all(home / "Desktop");
    std::filesystem::create_directories(home / "Desktop");
    const auto before = second();
    ASSERT_EQ(Replay_SavePictureFile("first picture", 13), 1);
    ASSERT_EQ(Replay_SavePictureFile("second", 6), 1);
    // The second is read before the first save and after the last one. If it is the same, both
    // names were built within it.
    same = second() == before;
  }
  ASSERT_TRUE(same) << "the clock ticked between the saves five times";
  std::vector<std::filesystem::path> files;
  for (const auto& entry : std::filesystem::directory_iterator(home / "Desktop")) files.push_back(entry.path());
  ASSERT_EQ(files.size(), 1u) << "one name, and no staged file left beside it";
  EXPECT_EQ(files[0].filename().string().rfind("KAV ZQ12_", 0), 0u) << files[0];
  EXPECT_EQ(files[0].extension(), ".jpg");
  const std::vector<uint8_t> bytes = ReadFile(files[0].string());
  // The second text is the shorter, 6 bytes against 13, so an overwrite in place would have left
  // the end of the first behind it.
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "second") << "the later save replaced the first whole";
  setenv("HOME", kept_home.c_str(), 1);
  if (kept_config) setenv("XDG_CONFIG_HOME", kept_config_text.c_str(), 1);
  else unsetenv("XDG_CONFIG_HOME");
  PlatformWindow_Destroy();
}

TEST_F(MediaExport, ThePreviewKeepsThePicturesAspectInNinetyPercentOfTheView) {
  float c[4];
  // The result is left, top, right, bottom. 90% of the height is 450, and 450 * 1280 / 720 = 800
  // wide; centred in 1000, that leaves 100 at the left.
  Replay_FitSnapshotPreview(1000, 500, 1280, 720, c);  // the view is wider: height fills
  EXPECT_FLOAT_EQ(c[3] - c[1], 450.0f);
  EXPECT_FLOAT_EQ(c[2] - c[0], 800.0f);
  EXPECT_FLOAT_EQ(c[0], 100.0f);
  // 90% of the width is 360, and 360 * 720 / 1280 = 202.5 high.
  Replay_FitSnapshotPreview(400, 600, 1280, 720, c);  // the picture is wider: width fills
  EXPECT_FLOAT_EQ(c[2] - c[0], 360.0f);
  EXPECT_FLOAT_EQ(c[3] - c[1], 202.5f);
}

TEST_F(MediaExport, TheMenuTextsAnswerEachEntryFromItsOwnTable) {
  REPLAY_SNAPSHOT_SERVICES s;
  s.Replay_GetCaptureKindText = [](int32_t k) { return static_cast<uint32_t>(0xC0 + k); };
  s.PlayerCreate_GetMessageText = [](int32_t n) { return static_cast<uint32_t>(0xA0 + n); };
  Replay_SetSnapshotServices(&s);
  EXPECT_EQ(Replay_GetMenuText(23), 0xC0u + 23);
  EXPECT_EQ(Replay_GetMenuText(39), 0xA0u + 39);
  EXPECT_NE(Replay_GetMenuText(19), 0u) << "a reel-maker text";
  EXPECT_NE(Replay_GetMenuText(43), 0u) << "a constant";
  EXPECT_NE(Replay_GetMenuText(28), 0u);
  // Numbers past either end of the menu's entries answer 0 and are not looked up.
  EXPECT_EQ(Replay_GetMenuText(45), 0u);
  EXPECT_EQ(Replay_GetMenuText(-1), 0u);
  Replay_SetSnapshotServices(nullptr);
}

TEST_F(MediaExport, ASaveSummaryIsWrittenReadAndWrittenAgainByteForByte) {
  SaveSummaryRecord* r = Replay_GetSaveSummary();
  ASSERT_NE(r, nullptr);
  Replay_ResetSaveSummarySections(r);
  EXPECT_EQ(r->block.career.colours[0][0], 0xFF) << "the default uniform's first colour is red";
  EXPECT_EQ(r->block.career.colours[1][1], 0xFF);
  const uint32_t size = Replay_GetSaveSummarySize();
  EXPECT_EQ(size, 2779u + 1048576u);
  std::vector<uint8_t> saved(size);
  // 13 is odd, so any 256 bytes in a row are all different, and a field read or written at a wrong
  // offset shows in the comparison.
  for (size_t i = 0; i < saved.size(); ++i) saved[i] = static_cast<uint8_t>(i * 13 + 1);
  // Every wide text of the two sections terminated.
  const auto end_text = [&saved](size_t at) { saved[at + 62] = saved[at + 63] = 0; };
  for (size_t at : {300 + 2, 300 + 66, 300 + 130, 300 + 214, 846 + 4, 846 + 68, 846 + 144, 846 + 210}) end_text(at);
  ASSERT_EQ(Replay_ReadSaveSummary(saved.data(), size), 1);
  EXPECT_EQ(Replay_IsSaveSummaryFilled(), 1);
  // The second section starts at 846 and its first text 4 bytes in, at 850; the two bytes there
  // make the first character, low byte first.
  EXPECT_EQ(r->block.career.first_name[0], saved[850] | saved[851] << 8);
  std::vector<uint8_t> again(size);
  ASSERT_EQ(Replay_WriteSaveSummary(again.data(), size), 1);
  EXPECT_EQ(again, saved);
  EXPECT_EQ(Replay_ReadSaveSummary(saved.data(), size - 1), 0) << "too short";
  // Puts a character back into the last place of the first section's first text, so it has no
  // terminator inside its 64 bytes.
  saved[300 + 2 + 62] = 'x';
  EXPECT_EQ(Replay_ReadSaveSummary(saved.data(), size), 0) << "an unterminated city";
  Replay_InvalidateSaveSummary();
  EXPECT_EQ(Replay_IsSaveSummaryFilled(), 0);
}

}  // namespace media_export_test

// ----------------------------------------------------- the running path

namespace media_export_test {

// The match half of the running path: the fixture's match, recorded.
struct RECORDED_MATCH : replay_fixture::REPLAY_TEST {
  // gtest's Test leaves this pure virtual. The empty body lets the fixture be made as an ordinary
  // object inside a test that already has another fixture.
  void TestBody() override {}
  // gtest does not run SetUp and TearDown for an object made by hand, and they are protected in
  // the base, so the test calls them through these two.
  void Up() { SetUp(); }
  void Down() { TearDown(); }
  using REPLAY_TEST::StartReplayMatch;
};

// State shared between the running-path test and its callbacks, which capture nothing. Advancing
// moves time and counts the step; the scene's drawing reads time for its grey, and shader for its
// quad.
struct EXPORT_RUN {
  REPLAY_STREAM* stream = nullptr;
  float time = 0.0f;
  int32_t advances = 0;
  GFX_COMMAND_WRITER** writer = nullptr;
  GFX_SCENE_NODE* shader = nullptr;
};
EXPORT_RUN g_run;

// The replay's scene as the capture draws it: the whole target in a grey
// that brightens with the replay's time.
uint32_t SceneGrey(float t) { return 40 + static_cast<uint32_t>(t * 40.0f); }

class MediaExportGl : public gl_draw_fixture::GL_DRAW_TEST {
 protected:
  void SetUp() override {
    GL_DRAW_TEST::SetUp();
    // The base leaves device null when it could not make one; the device state is then neither set
    // up here nor released in TearDown.
    if (device) Gfx_InitDeviceState(nullptr, nullptr);
  }
  void TearDown() override {
    if (device) Gfx_ReleaseDeviceState();
    GL_DRAW_TEST::TearDown();
  }
};

// Where the overlay's corner mark lands in a 1280 x 720 frame (rows from
// the top): the 4:3 canvas's mark moved across by (4/3 x 480 - 853.3) x 0.4
// and down by 25 canvas units, 1.5 pixels a unit.
constexpr uint32_t kMarkColumn = 65, kMarkRow = 70;

TEST_F(MediaExportGl, FiveSecondsOfAMatchExportAsAnAviOfOneHundredAndTwentyFramesThroughThePump) {
  // The resident overlay package, as the program loads it before a match.
  test_support::ResetResourceRegistry();
  Util_RegisterResourceHandler(Gfx_GetSceneResourceHandler());
  VelkoMenu_RegisterLayoutHandlers();
  Overlay_RegisterResourceHandler();
  package_test::PACKAGE_FILES packages;
  package_test::TEST_HEAP heap;
  std::vector<uint8_t> work(1 << 16), bytes;
  KZSTATICCONTEXT overlays;
  ASSERT_EQ(overlay_writer::OverlayWriter_BuildLoadedPackage(&bytes), 1);
  packages.Add("overlay_loaded.iff", bytes);
  ASSERT_EQ(package_test::LoadPackage(&overlays, OVERLAY_LOADED_CONTEXT, "overlay_loaded.iff", &heap, &work), 1);
  // Mounted after the overlay package has been loaded, because mounting starts the export and the
  // export looks for its overlay at that moment.
  TMP_DEVICE files;
  ASSERT_TRUE(files.Mount());
  ASSERT_NE(Replay_GetExportOverlay(), nullptr) << "the export found its overlay as it started";
  RECORDED_MATCH match;
  match.Up();
  match.StartReplayMatch();
  for (int32_t i = 0; i < REPLAY_CHANNELS; ++i) ASSERT_EQ(Replay_LinkChannel(&Player_GetReplayChannels()[i], 0), 1);
  PLAYER_REPLAY_SERVICES replay{};
  replay.record = Replay_GetRecordServices();
  Player_SetReplayServices(&replay);
  Replay_ClearRecorder();
  Replay_ClearCaptureHolds();
  ASSERT_EQ(Replay_CreateRecorder(REPLAY_RECORDER_SIZE, Main_GetMainHeap()), 1);
  Replay_ReleaseCapture(0);
  GameType_SetState(GAME_STATE_LIVE);
  Rules_StartGameClock();
  constexpr float kDt = 1.0f / 60.0f;
  // 300 frames of 1/60 s record five seconds, the stretch that the export plays back below.
  for (uint32_t n = 0; n < 300; ++n) {
    ASSERT_EQ(Replay_BeginRecordedFrame(n, kDt), 1);
    Player_StepGameFrame(kDt);
    ASSERT_EQ(Replay_EndRecordedFrame(), 1);
  }
  g_run = {};
  g_run.stream = Replay_GetLiveStream();
  ASSERT_NE(g_run.stream, nullptr);
  const float window = Replay_GetWindowLength(g_run.stream);
  ASSERT_GT(window, 4.5f);
  g_run.writer = &writer;
  GFX_MATERIAL_DESC plain = Description(1, 2, 1);
  g_run.shader = Gfx_SelectDefaultShader(&plain, 0);

  // Someone signed in who may share: the video is exportable media.
  REPLAY_MEDIA_SERVICES media;
  media.Online_IsSignedIn = [] { return 1; };
  media.Online_UserHoldsPrivilege = [](void*, uint32_t) { return 1; };
  Replay_SetMediaServices(&media);
  HIGHLIGHTEXPORT_SERVICES e;
  // Stands in for the game's scene: one quad over the whole capture target. The grey comes from
  // the replay's time, so a decoded frame tells which moment it was drawn at.
  e.Presentation_DrawReplayScene = [] {
    const uint32_t g = SceneGrey(g_run.time);
    Gfx_SetScreenConstants(Gfx_GetCommandWriter(), HIGHLIGHTEXPORT_CAPTURE_WIDTH, HIGHLIGHTEXPORT_CAPTURE_HEIGHT);
    auto* v = reinterpret_cast<gl_draw_fixture::PLAIN_VERTEX*>(
        Gfx_BeginPrimitives(5, Gfx_GetPlainVertexLayout(), g_run.shader, nullptr));
    if (!v) return;
    const uint32_t c = 0xFF000000u | g << 16 | g << 8 | g;
    const float w = HIGHLIGHTEXPORT_CAPTURE_WIDTH, h = HIGHLIGHTEXPORT_CAPTURE_HEIGHT;
    v[0] = {0, 0, 0, c, 0, 0}, v[1] = {w, 0, 0, c, 1, 0}, v[2] = {0, h, 0, c, 0, 1}, v[3] = {w, h, 0, c, 1, 1};
    Gfx_EndPrimitives(4);
  };
  Replay_SetHighlightExportServices(&e);

  NewFrame(0);
  ASSERT_EQ(Replay_BeginReplayVideoExport(nullptr, u"five seconds"), 1);
  // Steps the replay by one video frame, 1/24 s. It answers 0 when the step would pass the
  // window's end or the seek fails, and changes time just after a seek that worked, so the grey
  // drawn agrees with the stream's position.
  const auto advance = [](void*) -> int32_t {
    const float next = g_run.time + 1.0f / 24.0f;
    if (next > Replay_GetWindowLength(g_run.stream)) return 0;
    if (!Replay_Seek(g_run.stream, next)) return 0;
    g_run.time = next;
    ++g_run.advances;
    return 1;
  };
  int32_t running = 1;
  // A limit on real time, so that a worker that stops answering fails the test and does not hang
  // it.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(3);
  while (running && std::chrono::steady_clock::now() < deadline) {
    NewFrame(0);
    Replay_DrawPumpFrame();
    Gfx_PresentCommandBuffer(buffer);
    running = Replay_PumpHighlightExport(nullptr, 1.0f / 24.0f, advance);
    // A frame of the program's would come 1/60 s later; the worker's unit
    // takes longer than a loop here.
    if (Replay_GetExportManager()->worker.state.load() == 1) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(running, 0) << "the replay ran out";
  HIGHLIGHTEXPORTMANAGER* m = Replay_GetExportManager();
  ASSERT_EQ(m->active, 1);
  EXPECT_EQ(Replay_FinishHighlightExport(), 1);
  EXPECT_EQ(m->result, HIGHLIGHTEXPORT_RESULT_SUCCEEDED);
  EXPECT_EQ(Replay_GetCaptureTarget(), nullptr);

  const std::vector<uint8_t> f = files.Tmp("ExportableMedia00000");
  ASSERT_GT(f.size(), 2048u);
  const uint32_t frames = Word(f, 48);
  EXPECT_EQ(frames, static_cast<uint32_t>(g_run.advances) + 2) << "one frame a step, the first, and the stop's";
  // 118 steps plus the two others. The last step reached 118 / 24 = 4.917 s and one more would
  // have passed the window's end, so the recorded window is a little short of five seconds.
  EXPECT_EQ(frames, 120u) << "five seconds at 24 frames a second";
  EXPECT_EQ(Word(f, 184), HIGHLIGHTEXPORT_CAPTURE_WIDTH);
  EXPECT_EQ(Word(f, 188), HIGHLIGHTEXPORT_CAPTURE_HEIGHT);
  size_t at = 2048;
  std::vector<int32_t> greys;
  std::vector<uint8_t> marks;
  while (Code(f, at) == "00db") {
    const uint8_t* jpeg = f.data() + at + 8;
    jpeg_decompress_struct d{};
    jpeg_error_mgr errors{};
    d.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&d);
    jpeg_mem_src(&d, jpeg, Word(f, at + 4));
    ASSERT_EQ(jpeg_read_header(&d, TRUE), JPEG_HEADER_OK);
    jpeg_start_decompress(&d);
    std::vector<uint8_t> row(d.output_width * 3);
    // Stops after the middle row. That is far enough to pass the mark's row, and it leaves the
    // middle row in the buffer for the grey sample taken after the loop.
    for (uint32_t y = 0; y <= d.output_height / 2; ++y) {
      JSAMPROW r = row.data();
      jpeg_read_scanlines(&d, &r, 1);
      if (y == kMarkRow) marks.insert(marks.end(), row.begin() + 3 * kMarkColumn, row.begin() + 3 * kMarkColumn + 3);
    }
    greys.push_back(row[3 * (d.output_width / 2)]);
    // Half of the scanlines are unread, so the decode is abandoned; a finish would be an error
    // here.
    jpeg_abort_decompress(&d);
    jpeg_destroy_decompress(&d);
    at += 8 + Word(f, at + 4);
  }
  ASSERT_EQ(greys.size(), frames);
  EXPECT_NEAR(greys.front(), static_cast<int32_t>(SceneGrey(0.0f)), 4) << "the first frame is the replay's start";
  // At 4.917 s the grey is 40 + 196 = 236, against 40 in the first frame, so a frame from the
  // wrong moment is well outside the tolerance of 4.
  EXPECT_NEAR(greys.back(), static_cast<int32_t>(SceneGrey(g_run.time)), 4) << "the last its end";
  EXPECT_EQ(Code(f, at), "idx1");
  // Every frame carries the overlay's mark in its top-left corner.
  ASSERT_EQ(marks.size(), 3 * greys.size());
  for (size_t i = 0; i < greys.size(); ++i) {
    const uint32_t c = HIGHLIGHTEXPORT_OVERLAY_MARK_COLOUR;
    // The mark is compared loosely, because frames of quality 50 blur the colours of so small a
    // patch into what surrounds it.
    EXPECT_NEAR(marks[3 * i], static_cast<int32_t>(c >> 16 & 255), 24) << "frame " << i;
    EXPECT_NEAR(marks[3 * i + 1], static_cast<int32_t>(c >> 8 & 255), 24) << "frame " << i;
    EXPECT_NEAR(marks[3 * i + 2], static_cast<int32_t>(c & 255), 24) << "frame " << i;
  }

  // The service records are locals, so they are detached first. The export is shut down before the
  // overlay package is unloaded, since it found its overlay there. The device's destructor shuts
  // the export down once more, so a second shutdown has to be harmless.
  Replay_SetHighlightExportServices(nullptr);
  Replay_SetMediaServices(nullptr);
  for (int32_t i = 0; i < REPLAY_CHANNELS; ++i) Replay_UnlinkChannel(&Player_GetReplayChannels()[i]);
  Replay_DestroyRecorder();
  match.Down();
  Replay_ShutdownHighlightExport();
  overlays.Unload();
  test_support::ResetResourceRegistry();
}

}  // namespace media_export_test

namespace media_export_test {

struct MENU_SEEN {
  int32_t rows = 0;
  int32_t layout = -1;
};
MENU_SEEN g_menu;

TEST_F(MediaExport, AVideoExportStartedTwiceReArmsTheRunningOneAndShareNeedsABlockAlignedBackBuffer) {
  REPLAY_MEDIA_SERVICES media;
  media.Online_IsSignedIn = [] { return 1; };
  media.Online_UserHoldsPrivilege = [](void*, uint32_t) { return 1; };
  Replay_SetMediaServices(&media);
  ASSERT_EQ(Replay_BeginReplayVideoExport(nullptr, u"first"), 1);
  HIGHLIGHTEXPORTMANAGER* m = Replay_GetExportManager();
  ASSERT_EQ(m->active, 1);
  // Set by hand to the state of a pump already under way, so that the 2 below can come just from
  // the second begin.
  m->pump_state = 1;
  HIGHLIGHTEXPORT_OUTPUT_HANDLER* output = m->output;
  EXPECT_EQ(Replay_BeginReplayVideoExport(nullptr, u"second"), 1) << "the running export goes on";
  EXPECT_EQ(m->output, output);
  EXPECT_EQ(m->pump_state, 2) << "its pump re-armed";
  // The second begin changes neither the output nor the text; its own text is dropped.
  EXPECT_EQ(std::u16string(m->text), u"first");
  Replay_AbortHighlightExport();
  EXPECT_EQ(m->result, HIGHLIGHTEXPORT_RESULT_ABORTED);
  EXPECT_EQ(Replay_BeginReplayVideoExport(nullptr, u"third"), 1) << "a new one once the last is gone";
  Replay_AbortHighlightExport();

  // A full AVI block: the next frame is not written, the worker ends the
  // export, and the pump answers that it has ended; it finishes as after a
  // stop, with its index.
  ASSERT_EQ(Replay_BeginReplayVideoExport(nullptr, u"long"), 1);
  // Sets the count to the limit and so spares the test 1024 real frames. The worker finds the
  // block full at its next unit and ends the export without writing a chunk.
  m->avi->frames = REPLAY_AVI_MAX_FRAMES;
  m->idle_event.Reset();
  m->work_event.Signal();
  // Waits for the worker's end and not for its idle event as Work does, because this unit is its
  // last. The wait is bounded, so a worker that goes on fails the test.
  ASSERT_EQ(m->finished_event.Wait(10000000), 1) << "the worker ended on its own";
  // The callback would always go on, so the 0 comes from the ended worker and not from the replay
  // running out.
  EXPECT_EQ(Replay_PumpHighlightExport(nullptr, 1.0f / 24.0f, [](void*) { return 1; }), 0);
  EXPECT_EQ(Replay_FinishHighlightExport(), 1);
  EXPECT_EQ(m->result, HIGHLIGHTEXPORT_RESULT_SUCCEEDED);
  // The third file of this test: "first" took 00000 and "third" 00001, while "second" joined the
  // running export and used no name.
  const std::vector<uint8_t> f = Tmp("ExportableMedia00002");
  // The index has an entry for each counted frame, 2048 + 8 + 16 * 1024 = 18440 bytes at least.
  // With no chunk written, it starts straight after the header.
  ASSERT_GE(f.size(), 2048u + 8 + 16 * REPLAY_AVI_MAX_FRAMES);
  EXPECT_EQ(Word(f, 48), REPLAY_AVI_MAX_FRAMES) << "no 1025th frame";
  EXPECT_EQ(Code(f, 2048), "idx1");

  // The snapshot menu offers sharing only over a back buffer of 8 x 8 blocks.
  static uint32_t back[2];
  REPLAY_SNAPSHOT_SERVICES s;
  s.Gfx_GetBackBufferSize = [](uint32_t* w, uint32_t* h) {
    *w = back[0], *h = back[1];
    return 1;
  };
  s.VelkoMenu_OpenDialog = [](void*, const uint32_t*, const int32_t*, int32_t count, int32_t layout) {
    g_menu.rows = count, g_menu.layout = layout;
    return 2;  // the row that does nothing
  };
  Replay_SetSnapshotServices(&s);
  // 1280 and 720 are both multiples of 8 and give the third row and the other layout. 1281 fails
  // by its width and 722 = 90 * 8 + 2 by its height, so each side is shown to matter by itself.
  for (const auto& [w, h, rows] : {std::tuple{1280u, 720u, 3}, std::tuple{1281u, 720u, 2}, std::tuple{1280u, 722u, 2}}) {
    back[0] = w, back[1] = h;
    Replay_ShowSnapshotMenu(nullptr);
    EXPECT_EQ(g_menu.rows, rows) << w << " x " << h;
    EXPECT_EQ(g_menu.layout, rows == 3 ? 1 : 0);
  }
  Replay_SetSnapshotServices(nullptr);
  Replay_SetMediaServices(nullptr);
}

}  // namespace media_export_test
