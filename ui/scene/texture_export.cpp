/*
 * Turns textures into other forms through the CPU: a full mip chain from level 0, a composite of
 * one texture onto another on every shared level, DXT1 blocks, or a JPEG. Pixels are read in
 * rectangles into row-major buffers, worked on there and written back or encoded. The two encoders
 * can be called directly or handed to the global async thread through one shared request, so only
 * one queued export can be out at a time. JPEG output goes through a custom libjpeg destination
 * that never writes past the caller's buffer, and a custom error handler that jumps back into the
 * encoder.
 */
#include "ui/scene/texture_export.h"

#include <algorithm>
#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <vector>

#include <jpeglib.h>

#include "render/resource/pixel_convert.h"
#include "render/resource/texture.h"

namespace texture_export_local {

constexpr uint32_t kFormatArgb = 21;

// A side never shrinks below 1: a top of 8 gives 8, 4, 2, 1 and, for level 4, 1 instead of 0.
uint32_t LevelSize(uint32_t top, uint32_t level) {
  const uint32_t s = top >> level;
  return s ? s : 1;
}

// The pitch here and in WriteArgb counts pixels; the texture calls take bytes, hence the factor 4.
bool ReadArgb(GFX_TEXTURE* t, uint32_t level, uint32_t x, uint32_t y, uint32_t w, uint32_t h, uint32_t* out,
              uint32_t pitch) {
  return Gfx_ReadTextureRectArgb(t, 0, level, x, y, 0, w, h, 1, out, pitch * 4, 0, 0, nullptr) == 1;
}
bool WriteArgb(GFX_TEXTURE* t, uint32_t level, uint32_t x, uint32_t y, uint32_t w, uint32_t h, const uint32_t* in,
               uint32_t pitch) {
  return Gfx_WriteTextureRectArgb(t, 0, level, x, y, 0, w, h, 1, in, pitch * 4, 0, 0, nullptr) == 1;
}

// t(d) = the f32 d x 0.5 + 0.5 truncated toward zero.
inline int32_t Half(int32_t d) { return static_cast<int32_t>(static_cast<float>(d) * 0.5f + 0.5f); }
inline uint32_t Channel(uint32_t p, int32_t shift) { return (p >> shift) & 0xFFu; }
// Blends each row's pair first, then the two results, channel by channel. Half truncates toward
// zero, so the order of the pixels matters: 0 then 2 gives 0 + 1 = 1, while 2 then 0 gives 2 + 0 =
// 2. The result stays between its inputs, so no channel spills into the next.
inline uint32_t Blend2x2(uint32_t p00, uint32_t p10, uint32_t p01, uint32_t p11) {
  uint32_t out = 0;
  for (int32_t shift = 0; shift < 32; shift += 8) {
    const int32_t a = static_cast<int32_t>(Channel(p00, shift)), b = static_cast<int32_t>(Channel(p10, shift));
    const int32_t c = static_cast<int32_t>(Channel(p01, shift)), d = static_cast<int32_t>(Channel(p11, shift));
    const int32_t top = a + Half(b - a), bottom = c + Half(d - c);
    out |= static_cast<uint32_t>(top + Half(bottom - top)) << shift;
  }
  return out;
}

// Builds each level in place from the one before in a W-pitched buffer.
template <class PIXEL, class BLEND>
void BuildLevels(std::vector<PIXEL>& px, uint32_t pitch, uint32_t w0, uint32_t h0, uint32_t count, BLEND blend,
                 bool (*write)(GFX_TEXTURE*, uint32_t, const std::vector<PIXEL>&, uint32_t, uint32_t, uint32_t),
                 GFX_TEXTURE* texture) {
  // Size of the level being read; the buffer's pitch stays that of level 0 throughout.
  uint32_t pw = w0, ph = h0;
  for (uint32_t level = 1; level < count; ++level) {
    const uint32_t w = LevelSize(w0, level), h = LevelSize(h0, level);
    for (uint32_t y = 0; y < h; ++y)
      for (uint32_t x = 0; x < w; ++x) {
        // The clamp repeats the last column once the previous level is 1 wide (x0 and x1 are both
        // 0), so a 1 x 8 texture still halves in height. With an odd width of 5 the new level is 2
        // wide and column 4 is not sampled.
        const uint32_t x0 = std::min(2 * x, pw - 1), x1 = std::min(2 * x + 1, pw - 1);
        const uint32_t y0 = std::min(2 * y, ph - 1), y1 = std::min(2 * y + 1, ph - 1);
        // Row y reads rows 2y and 2y + 1 (never above y), so the level is
        // built over the one before without losing a pixel still needed.
        px[y * pitch + x] = blend(px[y0 * pitch + x0], px[y0 * pitch + x1], px[y1 * pitch + x0], px[y1 * pitch + x1]);
      }
    // A refused write ends the chain; the levels already written stay.
    if (!write(texture, level, px, pitch, w, h)) return;
    pw = w, ph = h;
  }
}

// Must stay 16 bytes: the float reads and writes compute their pitch as 16 bytes a pixel.
struct FLOAT4 {
  float c[4];
};

bool WriteArgbLevel(GFX_TEXTURE* t, uint32_t level, const std::vector<uint32_t>& px, uint32_t pitch, uint32_t w,
                    uint32_t h) {
  return WriteArgb(t, level, 0, 0, w, h, px.data(), pitch);
}
bool WriteFloatLevel(GFX_TEXTURE* t, uint32_t level, const std::vector<FLOAT4>& px, uint32_t pitch, uint32_t w,
                     uint32_t h) {
  return Gfx_WriteTextureRectFloat(t, 0, level, 0, 0, 0, w, h, 1, px.data(), pitch * 16, 0, 0, nullptr) == 1;
}

// One level's region composited by the source's alpha, in blocks of 4096
// pixels (1024 x 4, narrower and taller for a narrow region).
void CompositeLevel(GFX_TEXTURE* source, uint32_t sx, uint32_t sy, GFX_TEXTURE* destination, uint32_t dx, uint32_t dy,
                    uint32_t w, uint32_t h, uint32_t level, std::vector<uint32_t>& s, std::vector<uint32_t>& d) {
  // Halving one side while doubling the other keeps a block at 4096 pixels, the size of the
  // caller's scratch buffers. A 100 x 100 region ends at 64 x 64.
  uint32_t bw = 1024, bh = 4;
  while (w < bw && h > bh) bw /= 2, bh *= 2;
  for (uint32_t by = 0; by < h; by += bh)
    for (uint32_t bx = 0; bx < w; bx += bw) {
      const uint32_t cw = std::min(bw, w - bx), ch = std::min(bh, h - by);
      // A failed read leaves the blocks already composited in place and skips the rest of this
      // level only.
      if (!ReadArgb(source, level, sx + bx, sy + by, cw, ch, s.data(), cw) ||
          !ReadArgb(destination, level, dx + bx, dy + by, cw, ch, d.data(), cw))
        return;
      for (uint32_t i = 0; i < cw * ch; ++i) {
        const uint32_t sp = s[i], dp = d[i];
        const int32_t keep = 255 - static_cast<int32_t>(sp >> 24);
        uint32_t out = 0;
        for (int32_t shift = 0; shift < 24; shift += 8) {
          const int32_t sc = static_cast<int32_t>(Channel(sp, shift)), dc = static_cast<int32_t>(Channel(dp, shift));
          // The shift pair divides by 256, rounding down, and the largest product, 255 x 255 x
          // 32768, still fits in an int32. Source 200 over destination 100 at alpha 128: keep is
          // 127, -12700 / 256 rounds down to -50, giving 150.
          const int32_t c = sc + (((dc - sc) * keep * 32768) >> 23);
          out |= static_cast<uint32_t>(c & 0xFF) << shift;
        }
        // The destination's alpha can only fall: 255 under a source alpha of 200 becomes 55, and a
        // source alpha of 0 leaves it as it was.
        const uint32_t alpha = std::min<uint32_t>(dp >> 24, static_cast<uint32_t>(keep));
        d[i] = out | alpha << 24;
      }
      if (!WriteArgb(destination, level, dx + bx, dy + by, cw, ch, d.data(), cw)) return;
    }
}

// Drops the low bits without rounding and ignores alpha: 0xFFFF8040 becomes 0xFC08.
inline uint32_t To565(uint32_t p) {
  return (((p >> 16) & 0xF8u) << 8) | (((p >> 8) & 0xFCu) << 3) | ((p & 0xFFu) >> 3);
}
// Squared RGB distance without alpha; at most 195075, so it cannot overflow.
inline int32_t Distance(uint32_t a, uint32_t b) {
  const int32_t dr = static_cast<int32_t>(Channel(a, 16)) - static_cast<int32_t>(Channel(b, 16));
  const int32_t dg = static_cast<int32_t>(Channel(a, 8)) - static_cast<int32_t>(Channel(b, 8));
  const int32_t db = static_cast<int32_t>(Channel(a, 0)) - static_cast<int32_t>(Channel(b, 0));
  return dr * dr + dg * dg + db * db;
}
// Truncating weighted mean of the colour channels; the top byte stays 0, which does no harm as
// Distance ignores it.
inline uint32_t Mix(uint32_t e0, uint32_t e1, int32_t w0, int32_t w1, int32_t div) {
  uint32_t out = 0;
  for (int32_t shift = 0; shift < 24; shift += 8)
    out |= ((Channel(e0, shift) * static_cast<uint32_t>(w0) + Channel(e1, shift) * static_cast<uint32_t>(w1)) /
            static_cast<uint32_t>(div))
           << shift;
  return out;
}

// Writes byte by byte so that the block is little-endian on any host: two 565 endpoints, then 2
// bits a pixel with pixel 0 in the lowest.
inline void StoreBlock(uint32_t c0, uint32_t c1, uint32_t indices, uint8_t out[8]) {
  out[0] = static_cast<uint8_t>(c0), out[1] = static_cast<uint8_t>(c0 >> 8);
  out[2] = static_cast<uint8_t>(c1), out[3] = static_cast<uint8_t>(c1 >> 8);
  for (int32_t b = 0; b < 4; ++b) out[4 + b] = static_cast<uint8_t>(indices >> (8 * b));
}

// One 4 x 4 block of row-major pixels into its 8 bytes.
void EncodeBlock(const uint32_t px[16], uint8_t out[8]) {
  // A flat block: its one colour twice (three-colour mode, as equal
  // endpoints are), every index 0; all zero, every index 3.
  bool flat = true;
  for (int32_t i = 1; i < 16; ++i) flat &= px[i] == px[0];
  if (flat) {
    const uint32_t c = To565(px[0]);
    StoreBlock(c, c, px[0] ? 0u : 0xFFFFFFFFu, out);
    return;
  }
  // Transparent means the whole pixel is 0. A pixel with alpha 0 but some colour still gets a
  // colour index.
  bool transparent = false;
  for (int32_t i = 0; i < 16; ++i) transparent |= px[i] == 0;
  int32_t pi = -1, pj = -1, best = -1;
  for (int32_t i = 0; i < 16; ++i) {
    if (px[i] == 0) continue;
    // The first nonzero pixel seeds both endpoints at distance 0, so a block in which no pair is
    // further apart still has a valid pair.
    if (pi < 0) pi = pj = i, best = 0;
    if ((px[i] >> 24) == 0) continue;
    for (int32_t j = i + 1; j < 16; ++j) {
      const int32_t dist = Distance(px[i], px[j]);
      // Strictly greater, so the earliest of equally distant pairs wins.
      if (dist > best) pi = i, pj = j, best = dist;
    }
  }
  if (pi < 0) pi = pj = 0;
  const uint32_t ci = To565(px[pi]), cj = To565(px[pj]);
  // Different pixels can fall on the same 565 value. Equal endpoints read as three-colour mode in
  // DXT1, so the indices must be chosen for that mode as well.
  const bool three = transparent || ci == cj;
  // Three-colour mode stores the smaller value first, four-colour the larger.
  const bool i_first = three ? ci <= cj : ci > cj;
  // The palette is built from the full 8-bit colours, not from the 565 values stored; both pairs
  // must be swapped together or the indices would name the wrong endpoint.
  const uint32_t e0 = i_first ? px[pi] : px[pj], e1 = i_first ? px[pj] : px[pi];
  const uint32_t c0 = i_first ? ci : cj, c1 = i_first ? cj : ci;
  uint32_t palette[4] = {e0, e1, 0, 0};
  int32_t entries = 4;
  // In three-colour mode index 3 means transparent, so the search stops at three entries. In
  // four-colour mode endpoints of 240 and 0 give 160 and 80 between them.
  if (three) palette[2] = Mix(e0, e1, 1, 1, 2), entries = 3;
  else palette[2] = Mix(e0, e1, 2, 1, 3), palette[3] = Mix(e0, e1, 1, 2, 3);
  uint32_t indices = 0;
  for (int32_t i = 0; i < 16; ++i) {
    uint32_t index = 3;
    if (!(three && px[i] == 0)) {
      index = 0;
      int32_t nearest = Distance(px[i], palette[0]);
      for (int32_t k = 1; k < entries; ++k) {
        const int32_t dist = Distance(px[i], palette[k]);
        if (dist < nearest) nearest = dist, index = static_cast<uint32_t>(k);
      }
    }
    indices |= index << (2 * i);
  }
  StoreBlock(c0, c1, indices, out);
}

// The JPEG destination over a GFX_JPEG_OUTPUT: the buffer's own bytes;
// once they are full the rest goes to a sink and the output is failed.
struct DESTINATION {
  // Must stay the first member: the callbacks cast libjpeg's manager pointer back to DESTINATION.
  jpeg_destination_mgr manager;
  GFX_JPEG_OUTPUT* output;
  JOCTET sink[4096];
  bool sinking;
};
// Called by libjpeg from jpeg_start_compress. With no buffer or no capacity the output fails at
// once and encoding runs into the sink.
void InitDestination(j_compress_ptr cinfo) {
  auto* d = reinterpret_cast<DESTINATION*>(cinfo->dest);
  d->output->used = 0;
  d->output->failed = 0;
  d->sinking = d->output->capacity == 0 || !d->output->bytes;
  d->output->failed = d->sinking ? 1 : 0;
  d->manager.next_output_byte = d->sinking ? d->sink : d->output->bytes;
  d->manager.free_in_buffer = d->sinking ? sizeof d->sink : d->output->capacity;
}
// Called by libjpeg when the current buffer is full. The first call fixes used at the capacity;
// later ones just rewind the sink. Returning TRUE lets the encoder go on, where FALSE would
// suspend it.
boolean EmptyDestination(j_compress_ptr cinfo) {
  auto* d = reinterpret_cast<DESTINATION*>(cinfo->dest);
  if (!d->sinking) d->output->used = d->output->capacity;
  d->sinking = true;
  d->output->failed = 1;
  d->manager.next_output_byte = d->sink;
  d->manager.free_in_buffer = sizeof d->sink;
  return TRUE;
}
void TermDestination(j_compress_ptr cinfo) {
  auto* d = reinterpret_cast<DESTINATION*>(cinfo->dest);
  // What was not left free was written: capacity 1000 with 300 free gives 700. When sinking, the
  // free count belongs to the sink, so used is left alone.
  if (!d->sinking) d->output->used = d->output->capacity - static_cast<uint32_t>(d->manager.free_in_buffer);
}

struct ERRORS {
  // First member, as OnError casts the error manager's pointer back to ERRORS.
  jpeg_error_mgr manager;
  std::jmp_buf jump;
};
// libjpeg requires that this handler not return, and its default one ends the process; the jump
// lands at the setjmp in Gfx_EncodeJpeg.
[[noreturn]] void OnError(j_common_ptr cinfo) { std::longjmp(reinterpret_cast<ERRORS*>(cinfo->err)->jump, 1); }
void OnMessage(j_common_ptr) {}

TEXTUREEXPORT_COMPRESS_REQUEST g_request;

int32_t Submit(TEXTUREEXPORT_WORKER worker, GFX_TEXTURE* texture, void* output, int32_t* size,
               TEXTUREEXPORT_COMPLETION completion) {
  KZASYNCTHREAD* thread = Util_GetGlobalAsyncThread();
  // A request still out (queued, running or waiting for its completion)
  // keeps its fields: the worker may be reading them.
  if (!thread || !g_request.IsDone()) return 0;
  // All fields are filled in before the thread gets the request, since it may start on it at once.
  g_request.texture = texture;
  g_request.output = output;
  g_request.size = size;
  g_request.worker = worker;
  g_request.completion = completion;
  return thread->Submit(&g_request) != KZASYNCTHREAD::INVALID_TICKET ? 1 : 0;
}

}  // namespace texture_export_local
namespace TXL = texture_export_local;

void Gfx_GenerateMipmaps(GFX_TEXTURE* texture) {
  if (!texture) return;
  const uint32_t count = Gfx_GetTextureLevelCount(texture);
  const uint32_t w = texture->width, h = texture->height;
  if (count < 2 || !w || !h) return;
  // This format blends in integers; the others go through floats, at 16 bytes a pixel instead of
  // 4.
  if (texture->format == TXL::kFormatArgb) {
    std::vector<uint32_t> px(static_cast<size_t>(w) * h);
    if (!TXL::ReadArgb(texture, 0, 0, 0, w, h, px.data(), w)) return;
    TXL::BuildLevels(px, w, w, h, count, &TXL::Blend2x2, &TXL::WriteArgbLevel, texture);
    return;
  }
  std::vector<TXL::FLOAT4> px(static_cast<size_t>(w) * h);
  if (Gfx_ReadTextureRectFloat(texture, 0, 0, 0, 0, 0, w, h, 1, px.data(), w * 16, 0, 0, nullptr) != 1) return;
  auto average = [](const TXL::FLOAT4& a, const TXL::FLOAT4& b, const TXL::FLOAT4& c, const TXL::FLOAT4& d) {
    TXL::FLOAT4 out;
    for (int32_t k = 0; k < 4; ++k) out.c[k] = (a.c[k] + b.c[k] + c.c[k] + d.c[k]) * 0.25f;
    return out;
  };
  TXL::BuildLevels(px, w, w, h, count, average, &TXL::WriteFloatLevel, texture);
}

void Gfx_CompositeTextureMips(GFX_TEXTURE* source, int32_t source_x, int32_t source_y, GFX_TEXTURE* destination,
                              int32_t destination_x, int32_t destination_y, int32_t mode) {
  if (!source || !destination || source_x < 0 || source_y < 0 || destination_x < 0 || destination_y < 0) return;
  uint32_t w = std::min(source->width, destination->width), h = std::min(source->height, destination->height);
  const uint32_t levels = std::min(Gfx_GetTextureLevelCount(source), Gfx_GetTextureLevelCount(destination));
  uint32_t sx = static_cast<uint32_t>(source_x), sy = static_cast<uint32_t>(source_y);
  uint32_t dx = static_cast<uint32_t>(destination_x), dy = static_cast<uint32_t>(destination_y);
  // Scratch for one CompositeLevel block each, shared by all levels.
  std::vector<uint32_t> s(4096), d(4096);
  for (uint32_t level = 0; level < levels; ++level) {
    if (mode == 4) {
      TXL::CompositeLevel(source, sx, sy, destination, dx, dy, w, h, level, s, d);
    } else {
      Gfx_CopyTextureRegion(source, level, sx, sy, destination, level, dx, dy, w, h, mode, 1.0f, mode != 0);
    }
    // Offsets halve with the levels and truncate: 5 becomes 2, 1, then 0. The size stops at 1
    // instead, so that the smallest levels still get a pixel.
    sx /= 2, sy /= 2, dx /= 2, dy /= 2;
    w = std::max(1u, w / 2), h = std::max(1u, h / 2);
  }
}

void Gfx_CompressDxt1(GFX_TEXTURE* texture, void* output, int32_t* size) {
  if (!texture || !output) return;
  const uint32_t w = texture->width, h = texture->height;
  std::vector<uint32_t> rows(static_cast<size_t>(w) * 4);
  auto* out = static_cast<uint8_t*>(output);
  // Only whole 4 x 4 blocks are encoded, 8 bytes each, left to right and top to bottom. A failed
  // read returns with size untouched.
  for (uint32_t y = 0; y + 4 <= h; y += 4) {
    if (!TXL::ReadArgb(texture, 0, 0, y, w, 4, rows.data(), w)) return;
    for (uint32_t x = 0; x + 4 <= w; x += 4) {
      uint32_t block[16];
      for (uint32_t r = 0; r < 4; ++r) std::memcpy(block + 4 * r, rows.data() + r * w + x, 16);
      TXL::EncodeBlock(block, out);
      out += 8;
    }
  }
  // 8 bytes for 16 pixels, so 64 x 64 gives 2048.
  if (size) *size = static_cast<int32_t>(w * h / 2);
}

void Gfx_EncodeJpeg(GFX_TEXTURE* texture, void* output, int32_t* size) {
  auto* target = static_cast<GFX_JPEG_OUTPUT*>(output);
  if (!texture || !target) return;
  const uint32_t w = texture->width, h = texture->height;
  // Zeroed so that jpeg_destroy_compress can run even when creation itself fails. The vectors
  // below are also built before the setjmp, so a jump back does not skip their destructors.
  jpeg_compress_struct cinfo{};
  TXL::ERRORS errors{};
  TXL::DESTINATION destination{};
  std::vector<uint32_t> argb(static_cast<size_t>(w) * 8);
  std::vector<JSAMPLE> rgb(static_cast<size_t>(w) * 3 * 8);
  cinfo.err = jpeg_std_error(&errors.manager);
  errors.manager.error_exit = &TXL::OnError;
  errors.manager.output_message = &TXL::OnMessage;
  // Has to be set before jpeg_create_compress, which can already raise an error.
  if (setjmp(errors.jump)) {
    jpeg_destroy_compress(&cinfo);
    target->failed = 1;
    if (size) *size = 0;
    return;
  }
  jpeg_create_compress(&cinfo);
  destination.output = target;
  destination.manager.init_destination = &TXL::InitDestination;
  destination.manager.empty_output_buffer = &TXL::EmptyDestination;
  destination.manager.term_destination = &TXL::TermDestination;
  cinfo.dest = &destination.manager;
  cinfo.image_width = w;
  cinfo.image_height = h;
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  // Needs the input colour space set above, and resets the quality, so jpeg_set_quality comes
  // after it.
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, 90, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  bool read_ok = true;
  // Batches match the eight-row buffers. A height of 13 gives 8 rows, then 5, read as 4 and 1.
  for (uint32_t y = 0; y < h && read_ok; y += 8) {
    // Two reads of four rows a batch.
    const uint32_t batch = std::min(8u, h - y);
    for (uint32_t part = 0; part < batch; part += 4)
      read_ok = read_ok && TXL::ReadArgb(texture, 0, 0, y + part, w, std::min(4u, batch - part),
                                         argb.data() + static_cast<size_t>(part) * w, w);
    if (!read_ok) break;
    JSAMPROW rows[8];
    for (uint32_t r = 0; r < batch; ++r) {
      JSAMPLE* row = rgb.data() + static_cast<size_t>(r) * w * 3;
      for (uint32_t x = 0; x < w; ++x) {
        const uint32_t p = argb[static_cast<size_t>(r) * w + x];
        // JPEG takes red, green, blue; alpha is dropped.
        row[3 * x] = static_cast<JSAMPLE>(p >> 16), row[3 * x + 1] = static_cast<JSAMPLE>(p >> 8);
        row[3 * x + 2] = static_cast<JSAMPLE>(p);
      }
      rows[r] = row;
    }
    // The count returned is not needed: the destination never suspends, so the whole batch is
    // taken.
    jpeg_write_scanlines(&cinfo, rows, batch);
  }
  // libjpeg raises an error when finished before all rows are in, so after a failed read the
  // object is only destroyed.
  if (read_ok) jpeg_finish_compress(&cinfo);
  else target->failed = 1;
  jpeg_destroy_compress(&cinfo);
  if (size) *size = target->failed ? 0 : static_cast<int32_t>(target->used);
}

void TEXTUREEXPORT_COMPRESS_REQUEST::Execute() {
  if (worker) worker(texture, output, size);
}
// The callback gets the request itself and can read the texture, output and size from it.
void TEXTUREEXPORT_COMPRESS_REQUEST::Complete() {
  if (completion) completion(this);
}

// Only the pointers are kept, so texture, output and size must stay valid until the request is
// done. A return of 0 means nothing was queued.
int32_t Gfx_SubmitDxt1Export(GFX_TEXTURE* texture, void* output, int32_t* size, TEXTUREEXPORT_COMPLETION completion) {
  return TXL::Submit(&Gfx_CompressDxt1, texture, output, size, completion);
}
// Here output must point to a GFX_JPEG_OUTPUT, not to raw bytes as for DXT1.
int32_t Gfx_SubmitJpegExport(GFX_TEXTURE* texture, void* output, int32_t* size, TEXTUREEXPORT_COMPLETION completion) {
  return TXL::Submit(&Gfx_EncodeJpeg, texture, output, size, completion);
}
// The one shared request; its fields are replaced by the next accepted submission.
TEXTUREEXPORT_COMPRESS_REQUEST* Gfx_GetTextureExportRequest() { return &TXL::g_request; }
