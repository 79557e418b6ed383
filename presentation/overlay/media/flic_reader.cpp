#include "presentation/overlay/media/flic_reader.h"

#include <cstring>

namespace flic_reader_local {

uint16_t U16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
uint32_t U32(const uint8_t* p) { return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24); }

// A bounded reader over one chunk's data: every take is checked, and a
// failed take leaves the cursor failed for good.
struct CURSOR {
  const uint8_t* p;
  const uint8_t* end;
  bool ok = true;
  bool Has(uint32_t n) {
    if (ok && uint32_t(end - p) >= n) return true;
    ok = false;
    return false;
  }
  uint8_t Byte() {
    if (!Has(1)) return 0;
    return *p++;
  }
  uint16_t Word() {
    if (!Has(2)) return 0;
    const uint16_t v = U16(p);
    p += 2;
    return v;
  }
  const uint8_t* Take(uint32_t n) {
    if (!Has(n)) return nullptr;
    const uint8_t* at = p;
    p += n;
    return at;
  }
};

struct PICTURE {
  uint8_t* buffer;
  int32_t pitch, width, height;
  uint8_t* Row(int32_t row) const { return buffer + size_t(row) * size_t(pitch); }
};

bool Literal(CURSOR& c, const PICTURE& pic) {
  for (int32_t row = 0; row < pic.height; ++row) {
    const uint8_t* src = c.Take(uint32_t(pic.width));
    if (!src) return false;
    std::memcpy(pic.Row(row), src, size_t(pic.width));
  }
  return true;
}

bool ByteRun(CURSOR& c, const PICTURE& pic) {
  for (int32_t row = 0; row < pic.height; ++row) {
    uint8_t* out = pic.Row(row);
    c.Byte();  // the packet count: the run lengths alone fill the row
    int32_t x = 0;
    while (x < pic.width) {
      const int32_t count = int8_t(c.Byte());
      if (!c.ok) return false;
      const int32_t n = count < 0 ? -count : count;
      if (n == 0 || x + n > pic.width) return false;
      if (count > 0) {
        const uint8_t value = c.Byte();
        if (!c.ok) return false;
        std::memset(out + x, value, size_t(n));
      } else {
        const uint8_t* src = c.Take(uint32_t(n));
        if (!src) return false;
        std::memcpy(out + x, src, size_t(n));
      }
      x += n;
    }
  }
  return true;
}

bool LineDelta(CURSOR& c, const PICTURE& pic) {
  const int32_t first = c.Word();
  const int32_t rows = c.Word();
  if (!c.ok || first + rows > pic.height) return false;
  for (int32_t row = first; row < first + rows; ++row) {
    uint8_t* out = pic.Row(row);
    const int32_t packets = c.Byte();
    int32_t x = 0;
    for (int32_t k = 0; k < packets; ++k) {
      x += c.Byte();
      const int32_t count = int8_t(c.Byte());
      if (!c.ok) return false;
      const int32_t n = count < 0 ? -count : count;
      if (x + n > pic.width) return false;
      if (count >= 0) {
        const uint8_t* src = c.Take(uint32_t(n));
        if (!src) return false;
        std::memcpy(out + x, src, size_t(n));
      } else {
        const uint8_t value = c.Byte();
        if (!c.ok) return false;
        std::memset(out + x, value, size_t(n));
      }
      x += n;
    }
    if (!c.ok) return false;
  }
  return true;
}

bool WordDelta(CURSOR& c, const PICTURE& pic) {
  const int32_t lines = c.Word();
  if (!c.ok) return false;
  int32_t row = 0;
  for (int32_t line = 0; line < lines; ++line) {
    int32_t packets = -1;
    while (packets < 0) {
      const uint16_t word = c.Word();
      if (!c.ok) return false;
      switch (word >> 14) {
        case 0:
          packets = word;
          break;
        case 2:
          if (row < 0 || row >= pic.height || pic.width == 0) return false;
          pic.Row(row)[pic.width - 1] = uint8_t(word & 0xFF);
          break;
        case 3:
          // A negative word: the rows to skip downwards.
          row -= int16_t(word);
          if (row > pic.height) return false;
          break;
        default:
          return false;  // top bits 01 are no opcode
      }
    }
    if (packets > 0 && (row < 0 || row >= pic.height)) return false;
    uint8_t* out = packets > 0 ? pic.Row(row) : nullptr;
    int32_t x = 0;
    for (int32_t k = 0; k < packets; ++k) {
      x += c.Byte();
      const int32_t count = int8_t(c.Byte());
      if (!c.ok) return false;
      const int32_t n = 2 * (count < 0 ? -count : count);
      if (x + n > pic.width) return false;
      if (count >= 0) {
        const uint8_t* src = c.Take(uint32_t(n));
        if (!src) return false;
        std::memcpy(out + x, src, size_t(n));
      } else {
        const uint8_t* pair = c.Take(2);
        if (!pair) return false;
        for (int32_t i = 0; i < n; i += 2) {
          out[x + i] = pair[0];
          out[x + i + 1] = pair[1];
        }
      }
      x += n;
    }
    ++row;
  }
  return true;
}

const uint8_t* DataEnd(const OVERLAY_FLIC* r) { return r->header + r->size_word; }

// The current frame's extent: its size word must cover its header and stay
// inside the data.
bool FrameExtent(const OVERLAY_FLIC* r, const uint8_t* frame, uint32_t* size) {
  const uint8_t* end = DataEnd(r);
  if (!frame || frame < r->header || uint32_t(end - frame) < OVERLAY_FLIC_FRAME_HEADER_SIZE) return false;
  *size = U32(frame);
  return *size >= OVERLAY_FLIC_FRAME_HEADER_SIZE && *size <= uint32_t(end - frame);
}

}  // namespace flic_reader_local

namespace FLL = flic_reader_local;

void Overlay_InitFlic(OVERLAY_FLIC* reader) {
  if (!reader) return;
  *reader = OVERLAY_FLIC{};
  reader->first_frame = 1;
}

void Overlay_ResetFlic(OVERLAY_FLIC* reader) { Overlay_InitFlic(reader); }

int32_t Overlay_OpenFlic(OVERLAY_FLIC* reader, const void* data, uint32_t size_word) {
  if (!reader) return 0;
  Overlay_InitFlic(reader);
  const auto* bytes = static_cast<const uint8_t*>(data);
  if (!bytes || size_word < OVERLAY_FLIC_HEADER_SIZE) return 0;
  const uint16_t type = FLL::U16(bytes + 4);
  const float speed = float(FLL::U32(bytes + 16));
  if (type == OVERLAY_FLIC_TYPE_FLI) {
    reader->frame_time = speed / 70.0f;
  } else if (type == OVERLAY_FLIC_TYPE_FLC) {
    reader->frame_time = speed / 1000.0f;
  } else {
    return 0;
  }
  reader->header = bytes;
  reader->size_word = size_word;
  reader->frame = bytes + OVERLAY_FLIC_HEADER_SIZE;
  reader->decode_frame = reader->frame;
  return 1;
}

int32_t Overlay_GetFlicWidth(const OVERLAY_FLIC* reader) {
  return reader && reader->header && reader->size_word >= 12 ? FLL::U16(reader->header + 8) : 0;
}

int32_t Overlay_GetFlicHeight(const OVERLAY_FLIC* reader) {
  return reader && reader->header && reader->size_word >= 12 ? FLL::U16(reader->header + 10) : 0;
}

int32_t Overlay_DecodeFlicFrame(OVERLAY_FLIC* reader, uint8_t* buffer, int32_t pitch) {
  if (!reader || !reader->header || !buffer) return 0;
  const FLL::PICTURE pic{buffer, pitch, Overlay_GetFlicWidth(reader), Overlay_GetFlicHeight(reader)};
  uint32_t frame_size = 0;
  reader->decode_frame = reader->frame;
  if (pitch < 0 || pic.width > pitch || !FLL::FrameExtent(reader, reader->frame, &frame_size)) {
    reader->decode_frame = nullptr;
    return 0;
  }
  const uint8_t* frame_end = reader->frame + frame_size;
  const uint8_t* chunk = reader->frame + OVERLAY_FLIC_FRAME_HEADER_SIZE;
  const int32_t chunks = FLL::U16(reader->frame + 6);
  for (int32_t i = 0; i < chunks; ++i) {
    if (uint32_t(frame_end - chunk) < OVERLAY_FLIC_CHUNK_HEADER_SIZE) break;
    const uint32_t size = FLL::U32(chunk);
    // A size of 0 would read the same chunk for ever.
    if (size < OVERLAY_FLIC_CHUNK_HEADER_SIZE || size > uint32_t(frame_end - chunk)) break;
    FLL::CURSOR c{chunk + OVERLAY_FLIC_CHUNK_HEADER_SIZE, chunk + size};
    bool ok = true;
    switch (FLL::U16(chunk + 4)) {
      case OVERLAY_FLIC_CHUNK_BLACK:
        if (pic.height > 0) std::memset(buffer, 0, size_t(pitch) * size_t(pic.height));
        break;
      case OVERLAY_FLIC_CHUNK_LITERAL:
        ok = FLL::Literal(c, pic);
        break;
      case OVERLAY_FLIC_CHUNK_BYTE_RUN:
        ok = FLL::ByteRun(c, pic);
        break;
      case OVERLAY_FLIC_CHUNK_LINE_DELTA:
        ok = FLL::LineDelta(c, pic);
        break;
      case OVERLAY_FLIC_CHUNK_WORD_DELTA:
        ok = FLL::WordDelta(c, pic);
        break;
      default:
        break;  // palettes, stamps and the like
    }
    if (!ok) break;
    chunk += size;
    if (i + 1 == chunks) return 1;
  }
  if (chunks == 0) return 1;
  reader->decode_frame = nullptr;
  return 0;
}

int32_t Overlay_PlayFlic(OVERLAY_FLIC* reader, uint8_t* buffer, float dt, int32_t pitch) {
  if (!reader || !reader->header || !reader->decode_frame || !buffer) return 0;
  const int32_t last = int32_t(FLL::U16(reader->header + 6)) - 1;
  if (reader->first_frame) {
    reader->first_frame = 0;
    if (!Overlay_DecodeFlicFrame(reader, buffer, pitch)) return 0;
    return reader->frame_index >= last ? 0 : 1;
  }
  reader->total += dt;
  reader->accumulated += dt;
  while (reader->frame_index < last && reader->accumulated >= reader->frame_time) {
    reader->accumulated -= reader->frame_time;
    uint32_t size = 0;
    if (!FLL::FrameExtent(reader, reader->frame, &size)) {
      reader->decode_frame = nullptr;
      return 0;
    }
    reader->frame += size;
    ++reader->frame_index;
    if (!Overlay_DecodeFlicFrame(reader, buffer, pitch)) return 0;
  }
  return reader->frame_index >= last ? 0 : 1;
}
