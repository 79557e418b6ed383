/*
 * Encodes 8-bit pictures as FLI/FLC chunks and wraps the chunks into a file. The full-picture
 * encoders need just the picture; the delta encoders also need the one the reader holds before it,
 * and both must have width x height bytes. FlicWriter_Animate chains them, coding a picture
 * against its predecessor, and FlicWriter_Build adds the headers and fills in sizes once the data
 * behind them is in place. FlicWriter_Signature draws a growing stroke and sends its snapshots
 * down the same path.
 */
#include "tools/flic/flic_writer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace flic_writer_local {

// Writes the low 16 bits, low byte first; higher bits are dropped.
void Put16(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(uint8_t(v));
  out.push_back(uint8_t(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}
// Overwrites four existing bytes, so a placeholder must have been written at that index before.
void Set32(std::vector<uint8_t>& out, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + size_t(i)] = uint8_t(v >> (8 * i));
}

// Equal bytes from x on, at most limit.
int32_t RunLength(const uint8_t* row, int32_t x, int32_t width, int32_t limit) {
  // The count starts at 1, so x must lie inside the row. The limit keeps a run within a packet's
  // signed count byte, or ends the scan early when the caller just asks whether there are three.
  int32_t n = 1;
  while (x + n < width && n < limit && row[x + n] == row[x]) ++n;
  return n;
}

// One row's packets of a line delta: {skip, count, bytes}. Runs of three or
// more equal changed bytes repeat, the rest copy.
void LinePackets(const uint8_t* before, const uint8_t* after, int32_t width, std::vector<uint8_t>* packets,
                 int32_t* count) {
  // pending_skip holds unchanged bytes not yet written. They go out with the next changed byte, so
  // an unchanged tail costs nothing and an unchanged row yields no packets.
  int32_t x = 0, pending_skip = 0;
  *count = 0;
  while (x < width) {
    if (before[x] == after[x]) {
      ++x;
      ++pending_skip;
      continue;
    }
    // The skip field is one byte, so a longer gap is split by packets that skip 255 and copy
    // nothing. A gap of 300 becomes {255, 0} and then a skip of 45.
    while (pending_skip > 255) {
      packets->insert(packets->end(), {255, 0});
      pending_skip -= 255;
      ++*count;
    }
    // The run looks at the new row alone and may cover unchanged bytes; they are rewritten with
    // the value they already have.
    const int32_t run = RunLength(after, x, width, 127);
    packets->push_back(uint8_t(pending_skip));
    pending_skip = 0;
    if (run >= 3) {
      // In a line delta a negative count repeats and a positive one copies: a run of 5 is stored
      // as 0xFB.
      packets->push_back(uint8_t(int8_t(-run)));
      packets->push_back(after[x]);
      x += run;
    } else {
      int32_t n = 0;
      while (x + n < width && n < 127 && before[x + n] != after[x + n] && RunLength(after, x + n, width, 3) < 3) ++n;
      // When a pair of equal bytes starts here and its second byte is unchanged, the scan stops
      // after one; this copies both.
      n = std::max(n, run);
      packets->push_back(uint8_t(n));
      packets->insert(packets->end(), after + x, after + x + n);
      x += n;
    }
    ++*count;
  }
}

}  // namespace flic_writer_local

namespace FWL = flic_writer_local;

std::vector<uint8_t> FlicWriter_Build(const FLIC_WRITER_ANIMATION& a) {
  // Header fields not set below stay zero. The file size at offset 0 is filled in last.
  std::vector<uint8_t> out(128, 0);
  FWL::Set32(out, 16, a.speed);
  out[4] = uint8_t(a.type);
  out[5] = uint8_t(a.type >> 8);
  out[6] = uint8_t(a.frames.size());
  out[7] = uint8_t(a.frames.size() >> 8);
  out[8] = uint8_t(a.width);
  out[9] = uint8_t(a.width >> 8);
  out[10] = uint8_t(a.height);
  out[11] = uint8_t(a.height >> 8);
  out[12] = 8;  // bits per pixel
  for (const FLIC_WRITER_FRAME& f : a.frames) {
    // Kept as an index, since a pointer into out would dangle when the vector grows.
    const size_t start = out.size();
    FWL::Put32(out, 0);
    FWL::Put16(out, 0xF1FA);
    FWL::Put16(out, uint32_t(f.chunks.size()));
    // Eight bytes are written so far; this fills the frame header up to its 16 with zeros.
    out.resize(start + 16, 0);
    for (const FLIC_WRITER_CHUNK& c : f.chunks) {
      const size_t at = out.size();
      FWL::Put32(out, 0);
      FWL::Put16(out, c.type);
      out.insert(out.end(), c.data.begin(), c.data.end());
      // The padding comes before the size is set, so the chunk's size counts it: 3 data bytes give
      // 6 + 3 + 1 = 10.
      if (out.size() % 2) out.push_back(0);
      FWL::Set32(out, at, uint32_t(out.size() - at));
    }
    FWL::Set32(out, start, uint32_t(out.size() - start));
  }
  FWL::Set32(out, 0, uint32_t(out.size()));
  return out;
}

FLIC_WRITER_CHUNK FlicWriter_Black() { return FLIC_WRITER_CHUNK{13, {}}; }

FLIC_WRITER_CHUNK FlicWriter_Literal(const std::vector<uint8_t>& picture, int32_t width, int32_t height) {
  FLIC_WRITER_CHUNK c{16, {}};
  c.data.assign(picture.begin(), picture.begin() + std::ptrdiff_t(width) * height);
  return c;
}

FLIC_WRITER_CHUNK FlicWriter_ByteRun(const std::vector<uint8_t>& picture, int32_t width, int32_t height) {
  FLIC_WRITER_CHUNK c{15, {}};
  for (int32_t y = 0; y < height; ++y) {
    const uint8_t* row = picture.data() + std::ptrdiff_t(y) * width;
    const size_t count_at = c.data.size();
    c.data.push_back(0);
    int32_t packets = 0, x = 0;
    while (x < width) {
      const int32_t run = FWL::RunLength(row, x, width, 127);
      if (run >= 3) {
        // The signs are the reverse of the line delta's: here a positive count repeats and a
        // negative one copies.
        c.data.push_back(uint8_t(run));
        c.data.push_back(row[x]);
        x += run;
      } else {
        int32_t n = 0;
        while (x + n < width && n < 127 && FWL::RunLength(row, x + n, width, 3) < 3) ++n;
        n = std::max(n, 1);
        c.data.push_back(uint8_t(int8_t(-n)));
        c.data.insert(c.data.end(), row + x, row + x + n);
        x += n;
      }
      ++packets;
    }
    c.data[count_at] = uint8_t(std::min(packets, 255));  // only a hint: the reader fills by width
  }
  return c;
}

FLIC_WRITER_CHUNK FlicWriter_LineDelta(const std::vector<uint8_t>& before, const std::vector<uint8_t>& after,
                                       int32_t width, int32_t height) {
  FLIC_WRITER_CHUNK c{12, {}};
  int32_t first = -1, last = -1;
  for (int32_t y = 0; y < height; ++y)
    if (!std::equal(before.begin() + std::ptrdiff_t(y) * width, before.begin() + std::ptrdiff_t(y + 1) * width,
                    after.begin() + std::ptrdiff_t(y) * width)) {
      if (first < 0) first = y;
      last = y;
    }
  // No row differs: last = first - 1 makes the line count 0 and keeps the row loop from running.
  if (first < 0) {
    first = 0;
    last = -1;
  }
  FWL::Put16(c.data, uint32_t(first));
  FWL::Put16(c.data, uint32_t(last - first + 1));
  for (int32_t y = first; y <= last; ++y) {
    std::vector<uint8_t> packets;
    int32_t count = 0;
    FWL::LinePackets(before.data() + std::ptrdiff_t(y) * width, after.data() + std::ptrdiff_t(y) * width, width, &packets,
                     &count);
    // A row's packet count is stored in one byte, so a row split into more packets needs a coarser
    // form. Copies of up to 127 bytes do it: a width of 320 takes three, of 127, 127 and 66.
    if (count > 255) {
      // Too many small changes: the whole row in copies.
      packets.clear();
      count = 0;
      for (int32_t x = 0; x < width; x += 127, ++count) {
        const int32_t n = std::min(127, width - x);
        packets.push_back(0);
        packets.push_back(uint8_t(n));
        const uint8_t* row = after.data() + std::ptrdiff_t(y) * width;
        packets.insert(packets.end(), row + x, row + x + n);
      }
    }
    c.data.push_back(uint8_t(count));
    c.data.insert(c.data.end(), packets.begin(), packets.end());
  }
  return c;
}

FLIC_WRITER_CHUNK FlicWriter_WordDelta(const std::vector<uint8_t>& before, const std::vector<uint8_t>& after,
                                       int32_t width, int32_t height) {
  FLIC_WRITER_CHUNK c{7, {}};
  // Placeholder for the line count, which covers written rows but not skipped ones and is known
  // after the loop.
  FWL::Put16(c.data, 0);
  const int32_t even = width & ~1;
  int32_t lines = 0, skip = 0;
  for (int32_t y = 0; y < height; ++y) {
    const uint8_t* b = before.data() + std::ptrdiff_t(y) * width;
    const uint8_t* a = after.data() + std::ptrdiff_t(y) * width;
    const bool last_changed = (width & 1) && a[width - 1] != b[width - 1];
    std::vector<uint8_t> packets;
    int32_t count = 0, x = 0, pending = 0;
    while (x < even) {
      if (a[x] == b[x] && a[x + 1] == b[x + 1]) {
        x += 2;
        pending += 2;
        continue;
      }
      // Skips are counted in bytes but advance by whole words, so 254, the largest even byte
      // value, is the limit.
      while (pending > 254) {
        packets.insert(packets.end(), {254, 0});
        pending -= 254;
        ++count;
      }
      // Equal word pairs repeat; otherwise copy changed words.
      int32_t rep = 1;
      while (x + 2 * rep < even && rep < 127 && a[x + 2 * rep] == a[x] && a[x + 2 * rep + 1] == a[x + 1]) ++rep;
      packets.push_back(uint8_t(pending));
      pending = 0;
      if (rep >= 2) {
        packets.push_back(uint8_t(int8_t(-rep)));
        packets.insert(packets.end(), {a[x], a[x + 1]});
        x += 2 * rep;
      } else {
        int32_t n = 0;
        while (x + 2 * n < even && n < 127 && (a[x + 2 * n] != b[x + 2 * n] || a[x + 2 * n + 1] != b[x + 2 * n + 1]))
          ++n;
        packets.push_back(uint8_t(n));
        packets.insert(packets.end(), a + x, a + x + 2 * n);
        x += 2 * n;
      }
      ++count;
    }
    if (count == 0 && !last_changed) {
      ++skip;
      continue;
    }
    // Skipped rows are written just before the next changed row, so trailing ones are left out.
    // The negative word has its top two bits set, which tells it from a packet count: 3 rows give
    // 0xFFFD, and the cap of 16384 gives 0xC000, the lowest such word.
    while (skip > 0) {
      const int32_t n = std::min(skip, 16384);
      FWL::Put16(c.data, uint32_t(uint16_t(int16_t(-n))));
      skip -= n;
    }
    // The top bits 10 mark the last byte's word. The packet count must still follow, even as 0,
    // because it ends the row's leading words.
    if (last_changed) FWL::Put16(c.data, 0x8000u | a[width - 1]);
    FWL::Put16(c.data, uint32_t(count));
    c.data.insert(c.data.end(), packets.begin(), packets.end());
    ++lines;
  }
  c.data[0] = uint8_t(lines);
  c.data[1] = uint8_t(lines >> 8);
  return c;
}

FLIC_WRITER_CHUNK FlicWriter_Palette() {
  FLIC_WRITER_CHUNK c{4, {}};
  FWL::Put16(c.data, 1);
  c.data.push_back(0);  // skip
  c.data.push_back(0);  // 0: all 256
  for (int i = 0; i < 256; ++i) c.data.insert(c.data.end(), {uint8_t(i), uint8_t(i), uint8_t(i)});
  return c;
}

std::vector<uint8_t> FlicWriter_Animate(const std::vector<std::vector<uint8_t>>& pictures, int32_t width,
                                        int32_t height, uint32_t speed_ms) {
  FLIC_WRITER_ANIMATION a;
  a.type = 0xAF12;
  a.width = uint16_t(width);
  a.height = uint16_t(height);
  a.speed = speed_ms;
  for (size_t i = 0; i < pictures.size(); ++i) {
    FLIC_WRITER_FRAME f;
    if (i == 0) {
      f.chunks = {FlicWriter_Palette(), FlicWriter_ByteRun(pictures[0], width, height)};
    } else {
      // The delta holds just the changes from pictures[i - 1], so frames must be played in order
      // with none left out.
      f.chunks = {FlicWriter_WordDelta(pictures[i - 1], pictures[i], width, height)};
    }
    a.frames.push_back(std::move(f));
  }
  return FlicWriter_Build(a);
}

std::vector<uint8_t> FlicWriter_Signature(const std::string& name, int32_t frames) {
  constexpr int32_t kW = 256, kH = 96;
  // An FNV-1a hash of the name picks the shape, so a name gives the same autograph each time: 3 to
  // 5 loops, a lean of 0.2 to 0.4 and a height of 22 to 31.
  uint32_t h = 2166136261u;
  for (char ch : name) h = (h ^ uint8_t(ch)) * 16777619u;
  const float loops = 3.0f + float(h % 3), lean = 0.2f + float((h >> 4) % 5) * 0.05f;
  const float height = 22.0f + float((h >> 8) % 10);
  std::vector<uint8_t> picture(size_t(kW) * kH, 0);
  std::vector<std::vector<uint8_t>> pictures;
  constexpr int32_t kSteps = 600;
  frames = std::max(frames, 1);
  for (int32_t f = 0; f < frames; ++f) {
    // Neighbouring ranges meet and the last one ends at 600, so the stroke is complete whatever
    // the frame count. With 7 frames the first two cover steps 0 to 84 and 85 to 170.
    const int32_t from = kSteps * f / frames, to = kSteps * (f + 1) / frames;
    for (int32_t s = from; s < to; ++s) {
      const float t = float(s) / float(kSteps);
      const float angle = t * loops * 6.2831853f;
      const float x = 20.0f + t * 216.0f + std::sin(angle) * 10.0f;
      const float y = 48.0f - std::cos(angle) * height * (0.6f + 0.4f * std::sin(t * 9.0f));
      const int32_t px = int32_t(x + (48.0f - y) * lean), py = int32_t(y);
      for (int32_t dy = -1; dy <= 1; ++dy)
        for (int32_t dx = -1; dx <= 1; ++dx) {
          const int32_t qx = px + dx, qy = py + dy;
          // The lean and the 3 x 3 dot can reach past the picture's edge; clipping keeps the index
          // inside it.
          if (qx >= 0 && qx < kW && qy >= 0 && qy < kH) picture[size_t(qy) * kW + size_t(qx)] = 255;
        }
    }
    // Stores a copy; picture itself is not cleared, so the next frame adds to the stroke drawn so
    // far.
    pictures.push_back(picture);
  }
  return FlicWriter_Animate(pictures, kW, kH, 40);
}
