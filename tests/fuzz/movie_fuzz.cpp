// A ".mov" memory image on hostile bytes, played through the decoder as the
// player plays it: header, work area, frames decoded by the clock, the
// picture written bottom row first, the audio handed out. Every state the
// reader ends in is one of its states, and no read leaves the image.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "audio/movie/movie_decoder.h"
#include "engine/memory/main_heap.h"

namespace {
uint64_t g_audio_bytes = 0;

int OnAudio(const uint8_t* data, uint32_t bytes, MOVIE_DECODER*) {
  // Touch every byte handed out, so a pointer outside the image is seen.
  for (uint32_t i = 0; i < bytes; ++i) g_audio_bytes += data[i];
  return 1;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (8u << 20)) return 0;
  MOVIE_DECODER decoder(Main_GetMainHeap());
  decoder.on_audio_data = &OnAudio;
  decoder.loop = size % 2;
  decoder.OpenMemory(data, uint32_t(size));
  std::vector<uint8_t> work, pixels;
  int32_t ready = 0;
  for (int step = 0; step < 300; ++step) {
    const int32_t r = decoder.Tick(40, pixels.empty() ? nullptr : pixels.data(), decoder.width * 4, &ready);
    if (r < 0 || r > MOVIE_READER_ERROR) std::abort();
    if (r == MOVIE_READER_HEADER_READ) {
      // Pictures larger than this only cost the fuzzer time.
      if (decoder.width * decoder.height > 256 * 256) return 0;
      work.assign(decoder.GetWorkSize(), 0);
      pixels.assign(size_t(decoder.width) * size_t(decoder.height) * 4, 0);
      decoder.SetWorkArea(work.data());
    }
    if (r == MOVIE_READER_RESET || r >= MOVIE_READER_END) break;
  }
  decoder.Stop();
  return 0;
}
