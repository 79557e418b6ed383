/*
 * Encodes a sequence of pictures, with an optional tone, into a movie file in memory, and makes
 * the test pictures, quality measure and fuzz inputs that go with it. MovieWriter_Build asks for
 * one picture after another and passes it to ENCODER::Frame, which searches motion, transforms
 * blocks to levels, predicts the levels, and codes them through tokens, trees and bit or range
 * writers. Frame then decodes its own bytes, and that decoded picture is the reference for the
 * next frame. The decoder, the previous vectors and the predicted-frame counter carry over between
 * calls, so frames must be encoded in order. Build finally links the chunks by size and puts the
 * header in front.
 */
#include "tools/movie/movie_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "audio/movie/movie_decoder.h"
#include "audio/movie/movie_entropy.h"
#include "audio/movie/movie_frame.h"
#include "audio/movie/movie_transform.h"
#include "engine/memory/main_heap.h"

namespace movie_writer_local {

// In samples. Search keeps vectors within 32 half samples, which is 16 samples, so a block at the
// picture's edge can reach no further than this border.
constexpr int32_t kBorder = 16;
// Token 21 starts at 69 and has 9 extra bits, so it ends at 69 + 511 = 580.
constexpr int32_t kMaxLevel = 580;  // the largest value token 21 carries
// Scan positions, not row-major ones. In a JPEG-style zig-zag they are the DC and the first terms
// of the top row and left column.
constexpr int kPredicted[8] = {0, 1, 2, 3, 5, 6, 9, 10};

void Put16(std::vector<uint8_t>& o, uint32_t v) {
  o.push_back(uint8_t(v));
  o.push_back(uint8_t(v >> 8));
}
// Writes the low 24 bits, low byte first, so v must stay under 0x1000000.
void Put24(std::vector<uint8_t>& o, uint32_t v) {
  Put16(o, v);
  o.push_back(uint8_t(v >> 16));
}
void Put32(std::vector<uint8_t>& o, uint32_t v) {
  Put16(o, v);
  Put16(o, v >> 16);
}
// Overwrites four bytes that must already exist; used for fields whose value is known only after
// later data is built.
void Set32(std::vector<uint8_t>& o, size_t at, uint32_t v) {
  for (int i = 0; i < 4; ++i) o[at + i] = uint8_t(v >> (8 * i));
}

// Weights scaled into 1..255 where a count is non-zero.
std::vector<uint32_t> ScaleWeights(const uint32_t* counts, int n) {
  // Counts stay as they are when the largest is 255 or less. Otherwise they shrink in proportion
  // but not below 1, so that a symbol which occurs keeps a leaf: 1000 and 2 become 255 and 1.
  uint32_t most = 0;
  for (int i = 0; i < n; ++i) most = std::max(most, counts[i]);
  std::vector<uint32_t> w(size_t(n), 0);
  for (int i = 0; i < n; ++i)
    if (counts[i]) w[size_t(i)] = most <= 255 ? counts[i] : std::max<uint32_t>(1, uint32_t(uint64_t(counts[i]) * 255 / most));
  return w;
}

// Huffman tree over leaves in order, built as the decoder builds it;
// returns each leaf's code as bits.
std::vector<std::vector<uint8_t>> PlaneCodes(const std::vector<uint32_t>& weights) {
  // A parent of -1 marks a node not yet merged; after the last merge only the root has it.
  // Children of -1 mark a leaf.
  struct NODE {
    int32_t c0, c1, parent;
    uint32_t weight;
  };
  std::vector<NODE> nodes;
  for (uint32_t w : weights) nodes.push_back({-1, -1, -1, w});
  const size_t n = nodes.size();
  // The strict comparison gives ties to the lowest index. Reader and writer must break ties alike,
  // or the codes differ.
  const auto least = [&]() {
    int32_t best = -1;
    for (size_t i = 0; i < nodes.size(); ++i)
      if (nodes[i].parent == -1 && (best < 0 || nodes[i].weight < nodes[size_t(best)].weight)) best = int32_t(i);
    return best;
  };
  for (size_t i = 1; i < n; ++i) {
    const int32_t a = least();
    // The parent is set before the second search so that the same node is not picked twice. It
    // names the slot that the push below fills.
    nodes[size_t(a)].parent = int32_t(nodes.size());
    const int32_t b = least();
    nodes[size_t(b)].parent = int32_t(nodes.size());
    // The first pick becomes child 0 (bit 0), the second child 1 (bit 1). Weights 3, 1, 2 merge
    // leaves 1 and 2 into node 3, then leaf 0 wins the tie with it: the codes are 0, 10 and 11.
    nodes.push_back({a, b, -1, nodes[size_t(a)].weight + nodes[size_t(b)].weight});
  }
  std::vector<std::vector<uint8_t>> codes(n);
  // A lone leaf has no parent and keeps an empty code, so a plane of one repeated value takes no
  // code bits.
  for (size_t leaf = 0; leaf < n && n > 1; ++leaf) {
    std::vector<uint8_t> bits;
    // Climbing from leaf to root collects the bits last first, hence the reversal below.
    for (int32_t at = int32_t(leaf); nodes[size_t(at)].parent >= 0; at = nodes[size_t(at)].parent)
      bits.push_back(nodes[size_t(nodes[size_t(at)].parent)].c1 == at ? 1 : 0);
    std::reverse(bits.begin(), bits.end());
    codes[leaf] = bits;
  }
  return codes;
}

// The forward transform the inverse one undoes: the JPEG convention.
struct DCT_TABLE {
  // c[k][x] is basis function k at sample x, scaled to be orthonormal. A flat block of value 10
  // gives a DC of 80, because each of the two passes multiplies by the square root of 8.
  double c[8][8];
  DCT_TABLE() {
    for (int k = 0; k < 8; ++k)
      for (int x = 0; x < 8; ++x)
        c[k][x] = (k ? 0.5 : 0.5 / std::sqrt(2.0)) * std::cos((2 * x + 1) * k * 3.14159265358979323846 / 16.0);
  }
};
const DCT_TABLE& Dct() {
  static const DCT_TABLE t;
  return t;
}

// Samples (8 x 8, row-major) to scan-order levels of one quantiser table.
void TransformBlock(const int32_t* samples, const int16_t* table, int16_t* levels) {
  const DCT_TABLE& t = Dct();
  double rows[8][8];
  // Horizontal pass first; the vertical pass below then works out one coefficient for each scan
  // position.
  for (int y = 0; y < 8; ++y)
    for (int u = 0; u < 8; ++u) {
      double s = 0;
      for (int x = 0; x < 8; ++x) s += t.c[u][x] * samples[y * 8 + x];
      rows[y][u] = s;
    }
  for (int s = 0; s < 64; ++s) {
    // n is the row-major position, which indexes the quantiser table, while levels are stored by
    // scan position s.
    const int n = kMovieZigZag[s], v = n / 8, u = n % 8;
    double f = 0;
    for (int y = 0; y < 8; ++y) f += t.c[v][y] * rows[y][u];
    const double q = f / table[n];
    // Rounds halves away from zero on both sides, so 2.5 gives 3 and -2.5 gives -3.
    const int32_t level = int32_t(q < 0 ? -std::floor(-q + 0.5) : std::floor(q + 0.5));
    levels[s] = int16_t(std::clamp(level, -kMaxLevel, kMaxLevel));
  }
}

// The middle of three: for 3, 9, 5 the inner terms are 3 and min(9, 5) = 5, and the larger is 5.
inline int16_t Median(int16_t a, int16_t b, int16_t c) {
  return std::max(std::min(a, b), std::min(std::max(a, b), c));
}

// The predictor of position p for block i of a row, from final values.
int16_t Predictor(const int16_t* row, const int16_t* above, int32_t i, int p, int mode) {
  // On the first row and in the first column just one neighbour is used, whatever the mode, and
  // the very first block predicts 0. Elsewhere mode 1 takes the median of left, above and left +
  // above - corner, mode 2 the left block and mode 3 the one above.
  if (!above) return i ? row[(i - 1) * 64 + p] : int16_t(0);
  if (i == 0) return above[p];
  const int16_t a = row[(i - 1) * 64 + p], c = above[i * 64 + p], b = above[(i - 1) * 64 + p];
  if (mode == 1) return Median(a, c, int16_t(a + c - b));
  if (mode == 2) return a;
  return c;
}

// Turns one plane's final levels (rows of n blocks) into coded levels:
// picks each predicted position's mode and clamps differences into the
// token range (adjusting the final level where it must). Returns the
// mode word.
uint16_t PredictPlane(std::vector<int16_t>& final_levels, std::vector<int16_t>& coded, int32_t n,
                      int32_t rows, int32_t row_stride, int32_t offset) {
  // Two bits for each entry of kPredicted, the first in the lowest bits. Mode 0 means the level is
  // coded as it is.
  uint16_t modes = 0;
  for (int k = 0; k < 8; ++k) {
    const int p = kPredicted[k];
    uint64_t best_cost = 0;
    int best = 0;
    for (int mode = 0; mode < 4; ++mode) {
      uint64_t cost = 0;
      for (int32_t r = 0; r < rows; ++r) {
        // Stride and offset count blocks, which lets the U and V halves of one chroma buffer be
        // handled as separate planes.
        const int16_t* row = final_levels.data() + size_t(r) * row_stride * 64 + offset * 64;
        const int16_t* above = r ? row - size_t(row_stride) * 64 : nullptr;
        for (int32_t i = 0; i < n; ++i) {
          const int16_t pred = mode ? Predictor(row, above, i, p, mode) : int16_t(0);
          // The cost is the sum of absolute differences on the levels as passed in, before the
          // clamping below can change any of them.
          cost += uint64_t(std::abs(row[i * 64 + p] - pred));
        }
      }
      // Mode 0 sets the first cost and the comparison is strict, so a tie keeps the lower mode.
      if (mode == 0 || cost < best_cost) {
        best_cost = cost;
        best = mode;
      }
    }
    modes = uint16_t(modes | best << (2 * k));
  }
  // Must run in row order, left to right: Predictor reads the left and upper blocks after their
  // adjustment, which are the values a decoder will have.
  for (int32_t r = 0; r < rows; ++r) {
    int16_t* row = final_levels.data() + size_t(r) * row_stride * 64 + offset * 64;
    const int16_t* above = r ? row - size_t(row_stride) * 64 : nullptr;
    int16_t* out = coded.data() + size_t(r) * row_stride * 64 + offset * 64;
    for (int32_t i = 0; i < n; ++i) {
      for (int s = 0; s < 64; ++s) out[i * 64 + s] = row[i * 64 + s];
      for (int k = 0; k < 8; ++k) {
        const int mode = (modes >> (2 * k)) & 3;
        if (!mode) continue;
        const int p = kPredicted[k];
        const int16_t pred = Predictor(row, above, i, p, mode);
        // With level 400 and prediction -300 the difference 700 is cut to 580, and the final level
        // becomes 280. Storing that back keeps later predictions in step with the decoder.
        const int32_t d = std::clamp(row[i * 64 + p] - pred, -kMaxLevel, kMaxLevel);
        out[i * 64 + p] = int16_t(d);
        row[i * 64 + p] = int16_t(pred + d);
      }
    }
  }
  return modes;
}

// The tokens and raw bits of a sequence of blocks cut into rows.
struct TOKENS {
  // Tokens are entropy coded later by EncodeSection; their signs and extra bits go to raw,
  // uncoded, in the same order as the tokens.
  std::vector<uint8_t> tokens;
  MOVIE_BIT_WRITER raw;

  // Codes a run of zeros, splitting it when it is longer than 31. A run of 40 gives token 0 with
  // 15 (31 zeros), then token 2 with 1 (9 zeros). A run of 0 writes nothing.
  void Zeros(int32_t z) {
    while (z > 0) {
      if (z >= 16) {
        const int32_t k = std::min(z, 31);
        tokens.push_back(0);
        raw.Put(uint32_t(k - 16), 4);
        z -= k;
      } else if (z >= 12) {
        tokens.push_back(1);
        raw.Put(uint32_t(z - 12), 2);
        z = 0;
      } else if (z >= 8) {
        tokens.push_back(2);
        raw.Put(uint32_t(z - 8), 2);
        z = 0;
      } else if (z >= 6) {
        tokens.push_back(3);
        raw.Put(uint32_t(z - 6), 1);
        z = 0;
      } else if (z >= 4) {
        tokens.push_back(4);
        raw.Put(uint32_t(z - 4), 1);
        z = 0;
      } else {
        // Runs of 1, 2 and 3 are tokens 7, 6 and 5, with no extra bits.
        tokens.push_back(uint8_t(8 - z));
        z = 0;
      }
    }
  }
  // v must not be zero: that would yield token 8, which ends a block. Tokenise passes non-zero
  // levels alone.
  void Value(int32_t v) {
    const uint32_t a = uint32_t(std::abs(v));
    static constexpr uint32_t kBase[6] = {7, 9, 13, 21, 37, 69};
    static constexpr int32_t kBits[6] = {1, 2, 3, 4, 5, 9};
    // Sizes 1 to 3 are tokens 9 to 11 and sizes 4 to 6 are tokens 13 to 15; the gap leaves 12 for
    // Empty.
    if (a <= 3) {
      tokens.push_back(uint8_t(8 + a));
      raw.Put(v < 0, 1);
      return;
    }
    if (a <= 6) {
      tokens.push_back(uint8_t(9 + a));
      raw.Put(v < 0, 1);
      return;
    }
    // Finds the last base not above the size. For -25 that is 21, so t = 3: token 19, sign bit 1,
    // then 25 - 21 = 4 in four bits.
    int t = 5;
    while (a < kBase[t]) --t;
    tokens.push_back(uint8_t(16 + t));
    raw.Put(v < 0, 1);
    raw.Put(a - kBase[t], kBits[t]);
  }
  // Token 12: the rest of this block and l + 1 more.
  void Empty(uint32_t l) {
    tokens.push_back(12);
    if (l == 0) {
      raw.Put(0, 1);
    } else if (l == 1) {
      raw.Put(2, 2);
    } else {
      // For l = 5, k is 2: three ones, a zero, then 5 - 4 = 1 in two bits, giving 111001. The
      // codes 0 and 10 above stay distinct because this form starts with at least two ones.
      int32_t k = 1;
      while ((2u << k) <= l) ++k;  // floor(log2 l): k + 1 ones, then k bits
      const int32_t ones = k + 1;
      for (int32_t i = 0; i < ones; ++i) raw.Put(1, 1);
      raw.Put(0, 1);
      raw.Put(l - (1u << k), k);
    }
  }
};

TOKENS Tokenise(const std::vector<int16_t>& blocks) {
  TOKENS t;
  const size_t count = blocks.size() / 64;
  // Scan position of each block's last non-zero level, or -1 for an empty block.
  std::vector<int32_t> last(count, -1);
  for (size_t b = 0; b < count; ++b)
    for (int s = 63; s >= 0; --s)
      if (blocks[b * 64 + size_t(s)]) {
        last[b] = s;
        break;
      }
  // Length of the run of empty blocks starting at b; 0 at the end of the sequence.
  const auto empties_from = [&](size_t b) {
    size_t e = 0;
    while (b + e < count && last[b + e] < 0) ++e;
    return e;
  };
  for (size_t b = 0; b < count;) {
    if (last[b] < 0) {
      // Reached for the first block or after one that filled all 64 positions, since other blocks
      // take the empties after them along below. Empty(e - 2) covers this block and e - 1 more; a
      // single empty block is just token 8.
      const size_t e = empties_from(b);
      if (e >= 2) t.Empty(uint32_t(e - 2));
      else t.tokens.push_back(8);
      b += e;
      continue;
    }
    int32_t zeros = 0;
    for (int s = 0; s <= last[b]; ++s) {
      const int16_t v = blocks[b * 64 + size_t(s)];
      if (!v) {
        ++zeros;
        continue;
      }
      t.Zeros(zeros);
      zeros = 0;
      t.Value(v);
    }
    ++b;
    // A block whose last position is coded ends by itself, so no end token follows it.
    if (last[b - 1] == 63) continue;
    const size_t e = empties_from(b);
    // Token 12 closes this block and the e empty ones after it: with three empties, l is 2.
    // Without any, token 8 closes the block.
    if (e >= 1) t.Empty(uint32_t(e - 1));
    else t.tokens.push_back(8);
    b += e;
  }
  t.raw.Flush();
  return t;
}

}  // namespace movie_writer_local

namespace W = movie_writer_local;

// Writes the low n bits of value, highest first. Up to 7 bits wait in the accumulator until Flush.
void MOVIE_BIT_WRITER::Put(uint32_t value, int32_t n) {
  for (int32_t i = n - 1; i >= 0; --i) {
    accumulator = (accumulator << 1) | ((value >> i) & 1u);
    if (++count == 8) {
      bytes.push_back(uint8_t(accumulator));
      accumulator = 0;
      count = 0;
    }
  }
}

// Pads the last byte with zero bits on the right; on a byte boundary it adds nothing.
void MOVIE_BIT_WRITER::Flush() {
  if (count) bytes.push_back(uint8_t(accumulator << (8 - count)));
  accumulator = 0;
  count = 0;
}

// p is the chance of a set bit in 256ths and must be 1 to 255: with 0, a set bit would leave a
// range of 0, which the widening loop can never raise.
void MOVIE_RANGE_WRITER::Encode(bool set, uint32_t p) {
  while (range <= 0x10000) {
    range <<= 8;
    digits.push_back(0);
  }
  // A set bit takes the lower part of the interval, so its low end stays put. A clear bit takes
  // the upper part, which moves the low end up by bound.
  const uint32_t bound = (range >> 8) * p;
  if (set) {
    range = bound;
    return;
  }
  // The digits are the interval's low end as one big number, highest byte first. Bound is added
  // from the last byte upwards and carries run back through bytes already written, which is why
  // the digits must stay in memory until coding ends.
  uint32_t carry = bound;
  for (size_t i = digits.size(); i-- > 0 && carry;) {
    const uint32_t s = digits[i] + (carry & 0xFF);
    digits[i] = uint8_t(s);
    carry = (carry >> 8) + (s >> 8);
  }
  range -= bound;
}

std::vector<uint8_t> MovieWriter_EncodePlane(const std::vector<uint8_t>& plane) {
  uint32_t counts[256] = {};
  for (uint8_t b : plane) ++counts[b];
  // Narrows the symbol range so that weights are written from first to last alone. Symbols inside
  // it that do not occur get a weight of 0 and no leaf.
  int first = 0, last = 255;
  while (first < 255 && !counts[first]) ++first;
  while (last > first && !counts[last]) --last;
  // For an empty plane first has run to 255; that symbol is given a count so that the tree has one
  // leaf.
  if (plane.empty()) counts[first] = 1;
  const std::vector<uint32_t> all = W::ScaleWeights(counts, 256);
  std::vector<uint32_t> leaves;
  std::vector<int> leaf_of(256, -1);
  for (int s = first; s <= last; ++s)
    if (all[size_t(s)]) {
      leaf_of[size_t(s)] = int(leaves.size());
      leaves.push_back(all[size_t(s)]);
    }
  MOVIE_BIT_WRITER w;
  const uint32_t size = uint32_t(plane.size());
  w.Put(size & 0xFF, 8);
  w.Put((size >> 8) & 0xFF, 8);
  w.Put((size >> 16) & 0xFF, 8);
  w.Put(uint32_t(first), 8);
  w.Put(uint32_t(leaves.size()), 8);
  for (int s = first; s <= last; ++s) {
    // Small weights take 4 bits and others 9: 5 is written as 0 101 and 200 as 1 11001000.
    const uint32_t weight = all[size_t(s)];
    if (weight < 8) {
      w.Put(0, 1);
      w.Put(weight, 3);
    } else {
      w.Put(1, 1);
      w.Put(weight, 8);
    }
  }
  // Built from the scaled weights just written, not the raw counts, so a reader can rebuild the
  // same tree from the stream.
  const auto codes = W::PlaneCodes(leaves);
  for (uint8_t b : plane)
    for (uint8_t bit : codes[size_t(leaf_of[b])]) w.Put(bit, 1);
  w.Flush();
  return w.bytes;
}

std::vector<uint8_t> MovieWriter_EncodeBitmap(const std::vector<uint8_t>& cells, int32_t columns, int32_t rows) {
  uint32_t set[4] = {}, total[4] = {};
  // The context is 1 for a set left neighbour plus 2 for a set upper one. Cells outside the bitmap
  // count as clear.
  const auto context = [&](int32_t r, int32_t c) {
    return (c && cells[size_t(r * columns + c - 1)] ? 1 : 0) + (r && cells[size_t((r - 1) * columns + c)] ? 2 : 0);
  };
  for (int32_t r = 0; r < rows; ++r)
    for (int32_t c = 0; c < columns; ++c) {
      const int x = context(r, c);
      ++total[x];
      if (cells[size_t(r * columns + c)]) ++set[x];
    }
  std::vector<uint8_t> out;
  uint32_t p[4];
  for (int i = 0; i < 4; ++i) {
    // Rounded share of set cells in 256ths: 3 of 10 gives (768 + 5) / 10 = 77, stored as 76. The
    // clamp keeps p within what Encode accepts and lets p - 1 fit a byte. An unused context gets
    // 128.
    p[i] = total[i] ? std::clamp<uint32_t>((set[i] * 256 + total[i] / 2) / total[i], 1, 255) : 128;
    out.push_back(uint8_t(p[i] - 1));
  }
  out.push_back(0);
  MOVIE_RANGE_WRITER rc;
  for (int32_t r = 0; r < rows; ++r)
    for (int32_t c = 0; c < columns; ++c) rc.Encode(cells[size_t(r * columns + c)] != 0, p[context(r, c)]);
  out.insert(out.end(), rc.digits.begin(), rc.digits.end());
  return out;
}

// Writes the token count and two sizes, then the tree weights, the coded tokens and the raw bits.
// Mode 0 codes the tokens as plain prefix bits, any other mode with the range writer.
std::vector<uint8_t> MovieWriter_EncodeSection(const std::vector<int16_t>& blocks, int32_t, int mode) {
  W::TOKENS t = W::Tokenise(blocks);
  uint32_t counts[kMovieTokenContexts][kMovieTokenContexts] = {};
  // Each token is counted under the one before it. The first is treated as if a block had just
  // ended (token 8), and the coding pass below must start the same way.
  uint8_t previous = 8;
  for (uint8_t token : t.tokens) {
    ++counts[previous][token];
    previous = token;
  }
  MOVIE_TOKEN_TREE trees[kMovieTokenContexts];
  MOVIE_BIT_WRITER weights;
  weights.Put(0, 5);
  for (int c = 0; c < kMovieTokenContexts; ++c) {
    const std::vector<uint32_t> row = W::ScaleWeights(counts[c], kMovieTokenContexts);
    // The tree comes from the scaled weights that are written out, so both sides work from the
    // same numbers.
    Movie_BuildTokenTree(row.data(), &trees[c]);
    int lo = 0, hi = kMovieTokenContexts - 1;
    while (lo < kMovieTokenContexts && !row[size_t(lo)]) ++lo;
    // A context that did not occur costs a single 0 bit; its tree is not used.
    if (lo == kMovieTokenContexts) {
      weights.Put(0, 1);
      continue;
    }
    while (!row[size_t(hi)]) --hi;
    weights.Put(1, 1);
    weights.Put(uint32_t(lo), 5);
    weights.Put(uint32_t(hi), 5);
    for (int s = lo; s <= hi; ++s) {
      // Weights 0 and 1 take two bits, 2 to 17 take six and larger ones ten: 9 is written as 10
      // 0111.
      const uint32_t v = row[size_t(s)];
      if (v <= 1) {
        weights.Put(0, 1);
        weights.Put(v, 1);
      } else if (v <= 17) {
        weights.Put(2, 2);
        weights.Put(v - 2, 4);
      } else {
        weights.Put(3, 2);
        weights.Put(v, 8);
      }
    }
  }
  weights.Flush();

  // Each token's path from its context's root: (node, took the second child).
  std::vector<uint8_t> data{uint8_t(mode ? 1 : 0)};
  MOVIE_BIT_WRITER prefix;
  MOVIE_RANGE_WRITER rc;
  previous = 8;
  for (uint8_t token : t.tokens) {
    const MOVIE_TOKEN_TREE& tree = trees[previous];
    // The search ends because the token was counted in this context, and scaling keeps a non-zero
    // count at 1 or more.
    int32_t leaf = 0;
    while (tree.nodes[leaf].symbol != token) ++leaf;
    std::vector<std::pair<int32_t, bool>> path;
    for (int32_t at = leaf; tree.nodes[at].parent >= 0; at = tree.nodes[at].parent)
      path.push_back({tree.nodes[at].parent, tree.nodes[tree.nodes[at].parent].second == at});
    // The path was gathered from the leaf upwards, so it is walked backwards to start at the root.
    // The range writer takes the step to the second child as the set bit.
    for (size_t i = path.size(); i-- > 0;) {
      if (mode) rc.Encode(path[i].second, tree.nodes[path[i].first].probability);
      else prefix.Put(path[i].second ? 1 : 0, 1);
    }
    previous = token;
  }
  if (mode) {
    data.insert(data.end(), rc.digits.begin(), rc.digits.end());
  } else {
    prefix.Flush();
    data.insert(data.end(), prefix.bytes.begin(), prefix.bytes.end());
  }
  std::vector<uint8_t> out;
  // Nine bytes of head: a zero, the token count (3), the weights' size (2) and the data's size
  // (3). The raw bits have no size of their own, as they run to the section's end.
  out.push_back(0);
  W::Put24(out, uint32_t(t.tokens.size()));
  W::Put16(out, uint32_t(weights.bytes.size()));
  W::Put24(out, uint32_t(data.size()));
  out.insert(out.end(), weights.bytes.begin(), weights.bytes.end());
  out.insert(out.end(), data.begin(), data.end());
  out.insert(out.end(), t.raw.bytes.begin(), t.raw.bytes.end());
  return out;
}

namespace movie_writer_local {

inline uint8_t Clamp8(int32_t v) { return uint8_t(std::clamp(v, 0, 255)); }

// The usual integer BT.601 conversion to limited range: white gives Y = 235, black 16, and any
// grey gives U = V = 128. Results are not clamped here.
void RgbToYuv(int32_t r, int32_t g, int32_t b, int32_t* y, int32_t* u, int32_t* v) {
  *y = ((66 * r + 129 * g + 25 * b + 128) >> 8) + 16;
  *u = ((-38 * r - 74 * g + 112 * b + 128) >> 8) + 128;
  *v = ((112 * r - 94 * g - 18 * b + 128) >> 8) + 128;
}

// A sine of `phase` (65536 to the turn) scaled by amp, by Bhaskara's
// rational form in integers (the same on every machine).
int32_t IntegerSine(uint32_t phase, int32_t amp) {
  // h is the position within a half turn and bit 15 gives the sign. At phase 0x4000 the fraction
  // is exactly 1, so the result is amp; at 0xC000 it is -amp.
  const int64_t h = phase & 0x7FFF, s = 32768;
  const int64_t y = h * (s - h);
  const int64_t value = int64_t(amp) * 16 * y / (5 * s * s - 4 * y);
  return int32_t((phase & 0x8000) ? -value : value);
}

// The encoder's picture state: the player's own decoder decodes every frame
// written, so predictions come from exactly what the player will show.
struct ENCODER {
  // Held by reference, so the options must outlive the encoder.
  const MOVIE_WRITER_OPTIONS& o;
  int32_t w, h, mbw, mbh, bw, bh;
  MOVIE_DECODER decoder;
  // The decoder and the prediction frame are given raw pointers into these two buffers, which must
  // not be resized after construction.
  std::vector<uint8_t> work;
  std::vector<uint8_t> prediction_memory;
  MOVIE_FRAME prediction;
  MOVIE_MOTION compensation;
  // The last frame's vectors, all zero after an intra frame. They seed the search and are the
  // predictors of motion kind 1.
  std::vector<MOVIE_VECTOR> previous_vectors;
  // Tables 0 and 1 are luma, intra and predicted; 2 and 3 are chroma in the same order.
  int16_t q[4][64];
  int32_t predicted_frames = 0;

  explicit ENCODER(const MOVIE_WRITER_OPTIONS& options)
      : o(options), w(options.width), h(options.height), mbw(w / 16), mbh(h / 16), bw(w / 8), bh(h / 8),
        decoder(Main_GetMainHeap()) {
    MOVIE_HEADER header{};
    header.version = 2;
    header.vertical_range = uint16_t(o.vertical_range);
    header.width = uint32_t(w);
    header.height = uint32_t(h);
    header.frame_count = uint32_t(o.frame_count);
    header.rate_numerator = uint32_t(o.rate_numerator);
    header.rate_denominator = uint32_t(o.rate_denominator);
    decoder.ApplyHeader(header);
    work.assign(decoder.GetWorkSize(), 0);
    decoder.SetWorkArea(work.data());
    if (!decoder.AllocateFrames()) std::abort();
    prediction_memory.assign(MOVIE_FRAME::Size(w, h, kBorder), 0);
    prediction.Layout(w, h, kBorder, prediction_memory.data());
    compensation.heap = Main_GetMainHeap();
    if (!compensation.Allocate(w, h, kBorder)) std::abort();
    previous_vectors.assign(size_t(mbw * mbh), {0, 0});
    Movie_BuildQuantisers(o.quality, q);
  }
  ~ENCODER() { compensation.Release(); }

  // Vectors are in half samples: with c = 1 and vx = 3, px is 35, so columns 17 and 18 are
  // averaged. The added 4 per half-sample step favours short vectors when matches are about equal.
  int32_t Sad16(const MOVIE_PICTURE& src, const MOVIE_FRAME& ref, int32_t c, int32_t r, int32_t vx, int32_t vy) const {
    const int32_t px = 32 * c + vx, py = 32 * r + vy;
    const uint8_t* a = ref.y + intptr_t(py / 2) * ref.stride + px / 2;
    const uint8_t* b = ref.y + intptr_t((py + 1) / 2) * ref.stride + (px + 1) / 2;
    int32_t sad = 0;
    for (int32_t y = 0; y < 16; ++y)
      for (int32_t x = 0; x < 16; ++x) {
        const int32_t p = (a[y * ref.stride + x] + b[y * ref.stride + x] + 1) >> 1;
        sad += std::abs(src.y[size_t((16 * r + y) * w + 16 * c + x)] - p);
      }
    return sad + 4 * (std::abs(vx) + std::abs(vy));
  }

  // Starts each macroblock from the zero vector, tries the previous frame's vector and the left
  // and upper neighbours', then refines around the best with shrinking steps.
  std::vector<MOVIE_VECTOR> Search(const MOVIE_PICTURE& src, const MOVIE_FRAME& ref) const {
    std::vector<MOVIE_VECTOR> v(size_t(mbw * mbh), {0, 0});
    const auto inside = [](int32_t x, int32_t y) { return x >= -32 && x <= 32 && y >= -32 && y <= 32; };
    for (int32_t r = 0; r < mbh; ++r)
      for (int32_t c = 0; c < mbw; ++c) {
        const int32_t i = r * mbw + c;
        int32_t bx = 0, by = 0, best = Sad16(src, ref, c, r, 0, 0);
        const MOVIE_VECTOR seeds[3] = {previous_vectors[size_t(i)], c ? v[size_t(i - 1)] : MOVIE_VECTOR{0, 0},
                                       r ? v[size_t(i - mbw)] : MOVIE_VECTOR{0, 0}};
        for (const MOVIE_VECTOR& s : seeds) {
          if (!inside(s.x, s.y)) continue;
          const int32_t cost = Sad16(src, ref, c, r, s.x, s.y);
          if (cost < best) best = cost, bx = s.x, by = s.y;
        }
        for (int32_t step : {8, 4, 2, 2, 2, 1}) {
          bool moved = true;
          for (int32_t round = 0; moved && round < 8; ++round) {
            moved = false;
            // The centre is fixed for the round so that the eight neighbours surround one point
            // even while the best moves.
            const int32_t cx = bx, cy = by;
            for (int32_t dy = -step; dy <= step; dy += step)
              for (int32_t dx = -step; dx <= step; dx += step) {
                const int32_t x = cx + dx, y = cy + dy;
                if ((!dx && !dy) || !inside(x, y)) continue;
                const int32_t cost = Sad16(src, ref, c, r, x, y);
                if (cost < best) best = cost, bx = x, by = y, moved = true;
              }
            // Steps 8, 4 and 1 get one round each. Step 2 repeats until nothing improves, at most
            // 8 rounds for each of its three entries.
            if (step != 2) break;
          }
        }
        v[size_t(i)] = {int16_t(bx), int16_t(by)};
      }
    return v;
  }

  // The motion part of kind 0, 1 or 4 for the final vectors.
  std::vector<uint8_t> MotionPart(const std::vector<MOVIE_VECTOR>& v, int kind) const {
    // Bias that makes the vertical part non-negative in a byte; the horizontal bias is 64. Vectors
    // from Search, within 32 either way, fit in both cases.
    const int32_t ry = o.vertical_range ? 64 : 32;
    const size_t n = v.size();
    std::vector<uint8_t> xs(n), ys(n), map(n, 0);
    for (int32_t r = 0; r < mbh; ++r)
      for (int32_t c = 0; c < mbw; ++c) {
        const size_t i = size_t(r * mbw + c);
        MOVIE_VECTOR p{0, 0};
        bool can = false;
        // Kind 0 leaves can false, so whole vectors are stored. Kind 4 has no predictor for the
        // first macroblock.
        if (kind == 1) {
          p = previous_vectors[i];
          can = true;
        } else if (kind == 4 && i) {
          can = true;
          if (r == 0) p = v[i - 1];
          else if (c == 0) p = v[i - size_t(mbw)];
          else {
            const MOVIE_VECTOR a = v[i - 1], b = v[i - size_t(mbw) - 1], u = v[i - size_t(mbw)];
            // The same median rule as for the levels, applied to x and y separately, with b as the
            // upper left neighbour.
            p = {Median(a.x, u.x, int16_t(a.x + u.x - b.x)), Median(a.y, u.y, int16_t(a.y + u.y - b.y))};
          }
        }
        const int32_t dx = v[i].x - p.x, dy = v[i].y - p.y;
        const bool fits = dx + 64 >= 0 && dx + 64 <= 255 && dy + ry >= 0 && dy + ry <= 255;
        // The difference is used just where it fits a byte and is strictly shorter. Vector (10, 4)
        // with predictor (9, 4) stores 1 + 64 and 0 + ry, and marks the map. A zero vector is
        // stored whole, as nothing is shorter.
        if (can && fits && std::abs(dx) + std::abs(dy) < std::abs(v[i].x) + std::abs(v[i].y)) {
          map[i] = 1;
          xs[i] = uint8_t(dx + 64);
          ys[i] = uint8_t(dy + ry);
        } else {
          xs[i] = uint8_t(v[i].x + 64);
          ys[i] = uint8_t(v[i].y + ry);
        }
      }
    const std::vector<uint8_t> px = MovieWriter_EncodePlane(xs), py = MovieWriter_EncodePlane(ys);
    std::vector<uint8_t> out{uint8_t(kind)};
    Put16(out, uint32_t(px.size()));
    // Kind 0 ends with the vertical plane, so that plane's size is left out; in the other kinds
    // the map follows and the size is needed.
    if (kind != 0) Put16(out, uint32_t(py.size()));
    out.insert(out.end(), px.begin(), px.end());
    out.insert(out.end(), py.begin(), py.end());
    if (kind != 0) {
      const std::vector<uint8_t> m = MovieWriter_EncodeBitmap(map, mbw, mbh);
      out.insert(out.end(), m.begin(), m.end());
    }
    return out;
  }

  // Levels of one 8 x 8 block: samples minus the prediction (or 128).
  void Levels(const uint8_t* src, int32_t src_stride, const uint8_t* pred, int32_t pred_stride,
              const int16_t* table, int16_t* out) const {
    int32_t s[64];
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) s[y * 8 + x] = src[y * src_stride + x] - (pred ? pred[y * pred_stride + x] : 128);
    TransformBlock(s, table, out);
  }

  // Encodes one picture and moves the decoder on to it. Levels are taken against the
  // motion-compensated prediction or, for intra blocks, against 128.
  std::vector<uint8_t> Frame(const MOVIE_PICTURE& src, int32_t index, bool intra) {
    MOVIE_FRAME& ref = *decoder.current;
    std::vector<MOVIE_VECTOR> vectors(size_t(mbw * mbh), {0, 0});
    std::vector<uint8_t> intra_map(size_t(bw * bh), intra ? 1 : 0);
    int kind = 1;
    if (!intra) {
      // Must come before the search and the compensation, since vectors may point into the border
      // around the reference.
      ref.ExtendEdges();
      vectors = Search(src, ref);
      for (size_t i = 0; i < vectors.size(); ++i) compensation.current[i] = vectors[i];
      compensation.frame = &prediction;
      compensation.reference = &ref;
      compensation.Compensate();
      static constexpr int kKinds[3] = {0, 1, 4};
      // Predicted frames take turns with the three motion kinds; intra frames do not advance the
      // turn.
      kind = kKinds[predicted_frames++ % 3];
      for (int32_t br = 0; br < bh; ++br)
        for (int32_t bc = 0; bc < bw; ++bc) {
          int32_t sad = 0, sum = 0, spread = 0;
          for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
              const int32_t s = src.y[size_t((8 * br + y) * w + 8 * bc + x)];
              sad += std::abs(s - prediction.y[intptr_t(8 * br + y) * prediction.stride + 8 * bc + x]);
              sum += s;
            }
          for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) spread += std::abs(src.y[size_t((8 * br + y) * w + 8 * bc + x)] * 64 - sum);
          // Because s is scaled by 64, spread / 64 is the block's total deviation from its own
          // mean. A block goes intra when its prediction is worse than that by over 512, or 8 per
          // sample: a flat block missed by 10 everywhere has 640 and goes intra, by 8 it does not.
          intra_map[size_t(br * bw + bc)] = sad > spread / 64 + 512 ? 1 : 0;
        }
    }
    bool any_intra = false;
    for (uint8_t m : intra_map) any_intra = any_intra || m;

    // Luma levels in rows of w/8 blocks, chroma rows of w/16 U then w/16 V.
    std::vector<int16_t> luma(size_t(bw * bh) * 64), chroma(size_t(bw * (bh / 2)) * 64);
    for (int32_t br = 0; br < bh; ++br)
      for (int32_t bc = 0; bc < bw; ++bc) {
        const bool bi = intra_map[size_t(br * bw + bc)] != 0;
        Levels(src.y.data() + size_t(8 * br * w + 8 * bc), w,
               bi ? nullptr : prediction.y + intptr_t(8 * br) * prediction.stride + 8 * bc, prediction.stride,
               q[bi ? 0 : 1], luma.data() + size_t(br * bw + bc) * 64);
      }
    const int32_t half = bw / 2;
    for (int32_t br = 0; br < bh / 2; ++br)
      for (int32_t i = 0; i < bw; ++i) {
        const bool is_u = i < half;
        const int32_t bc = is_u ? i : i - half;
        const std::vector<uint8_t>& plane = is_u ? src.u : src.v;
        const uint8_t* pred = is_u ? prediction.u : prediction.v;
        // Chroma follows the frame's type, not the block map: in a predicted frame it is coded
        // against the prediction even where the luma block is intra.
        Levels(plane.data() + size_t(8 * br * (w / 2) + 8 * bc), w / 2,
               intra ? nullptr : pred + intptr_t(8 * br) * prediction.stride + 8 * bc, prediction.stride,
               q[intra ? 2 : 3], chroma.data() + size_t(br * bw + i) * 64);
      }
    std::vector<int16_t> luma_coded(luma.size()), chroma_coded(chroma.size());
    // Changes the final levels in place where clamping needs it. U and V are predicted apart, each
    // within its half of the shared rows.
    const uint16_t luma_modes = PredictPlane(luma, luma_coded, bw, bh, bw, 0);
    const uint16_t u_modes = PredictPlane(chroma, chroma_coded, half, bh / 2, bw, 0);
    const uint16_t v_modes = PredictPlane(chroma, chroma_coded, half, bh / 2, bw, half);

    // Bits 0 and 1 of the index choose the coding, so four frames in a row cover each pairing of
    // prefix and range coded sections.
    const int luma_mode = index & 1, chroma_mode = (index >> 1) & 1;
    const std::vector<uint8_t> ls = MovieWriter_EncodeSection(luma_coded, bw, luma_mode);
    const std::vector<uint8_t> cs = MovieWriter_EncodeSection(chroma_coded, bw, chroma_mode);
    std::vector<uint8_t> map_bytes;
    if (!intra && any_intra) map_bytes = MovieWriter_EncodeBitmap(intra_map, bw, bh);

    // A 24-byte head: four 32-bit words, three mode words, the quality and the intra flag. The
    // chroma section comes last and has no size field. A map size of 0 stands for an intra frame
    // or one with no intra blocks.
    std::vector<uint8_t> blocks;
    Put32(blocks, uint32_t(map_bytes.size()));
    Put32(blocks, uint32_t(ls.size()));
    Put32(blocks, 0);
    Put32(blocks, 0);
    Put16(blocks, luma_modes);
    Put16(blocks, u_modes);
    Put16(blocks, v_modes);
    blocks.push_back(uint8_t(o.quality));
    blocks.push_back(intra ? 1 : 0);
    blocks.insert(blocks.end(), map_bytes.begin(), map_bytes.end());
    blocks.insert(blocks.end(), ls.begin(), ls.end());
    blocks.insert(blocks.end(), cs.begin(), cs.end());

    std::vector<uint8_t> motion;
    if (!intra) motion = MotionPart(vectors, kind);
    std::vector<uint8_t> out{0, uint8_t(intra ? 1 : 0)};
    Put16(out, uint32_t(motion.size()));
    Put32(out, 0);
    out.insert(out.end(), motion.begin(), motion.end());
    out.insert(out.end(), blocks.begin(), blocks.end());

    MOVIE_FRAME_DESC d{uint32_t(index), out.data(), uint32_t(out.size()), nullptr, 0};
    // Decoding makes this frame the next reference. Bytes the decoder refuses stop the program
    // here and so do not reach the file.
    if (!decoder.DecodeFrame(d)) std::abort();
    previous_vectors = intra ? std::vector<MOVIE_VECTOR>(vectors.size(), {0, 0}) : vectors;
    return out;
  }

  // Copies the last decoded frame row by row, leaving out stride padding and border. It belongs
  // after a call to Frame.
  MOVIE_PICTURE Picture() const {
    const MOVIE_FRAME& f = *decoder.current;
    MOVIE_PICTURE p;
    p.width = w;
    p.height = h;
    p.y.resize(size_t(w * h));
    p.u.resize(size_t(w * h / 4));
    p.v.resize(size_t(w * h / 4));
    for (int32_t r = 0; r < h; ++r) std::memcpy(&p.y[size_t(r * w)], f.y + intptr_t(r) * f.stride, size_t(w));
    for (int32_t r = 0; r < h / 2; ++r) {
      std::memcpy(&p.u[size_t(r * w / 2)], f.u + intptr_t(r) * f.stride, size_t(w / 2));
      std::memcpy(&p.v[size_t(r * w / 2)], f.v + intptr_t(r) * f.stride, size_t(w / 2));
    }
    return p;
  }
};

}  // namespace movie_writer_local

// Depends on nothing but its arguments, so the same index gives the same picture. Width and height
// should be even, as chroma is made from 2 x 2 groups.
MOVIE_PICTURE MovieWriter_ShapesPicture(int32_t width, int32_t height, int32_t index) {
  MOVIE_PICTURE p;
  p.width = width;
  p.height = height;
  p.y.resize(size_t(width * height));
  std::vector<int32_t> fu(size_t(width * height)), fv(size_t(width * height));
  // A slowly drifting gradient, a disc moving right, a square moving down
  // every other frame and a bar sweeping across.
  const int32_t disc_x = (width / 5 + 3 * index) % (width + 40) - 20, disc_y = height / 3;
  const int32_t disc_r = std::max(6, height / 8);
  const int32_t square_x = width / 2, square_y = (height / 6 + index / 2) % height, square_s = std::max(8, height / 6);
  const int32_t bar_x = (index * 2) % width;
  for (int32_t y = 0; y < height; ++y)
    for (int32_t x = 0; x < width; ++x) {
      int32_t r = 40 + (x * 120) / width, g = 60 + (y * 100) / height, b = 140 - (x + y + index) % 64;
      const int32_t dx = x - disc_x, dy = y - disc_y;
      if (dx * dx + dy * dy <= disc_r * disc_r) r = 230, g = 40, b = 40;
      // Later shapes cover earlier ones: the square lies over the disc and the bar over both.
      if (x >= square_x && x < square_x + square_s && y >= square_y && y < square_y + square_s) r = 40, g = 200, b = 90;
      if (x >= bar_x && x < bar_x + 6 && y > height * 2 / 3) r = 250, g = 230, b = 60;
      int32_t yy, uu, vv;
      movie_writer_local::RgbToYuv(r, g, b, &yy, &uu, &vv);
      p.y[size_t(y * width + x)] = movie_writer_local::Clamp8(yy);
      // Kept at full size and unclamped, so that the averages below round just once.
      fu[size_t(y * width + x)] = uu;
      fv[size_t(y * width + x)] = vv;
    }
  p.u.resize(size_t(width * height / 4));
  p.v.resize(size_t(width * height / 4));
  for (int32_t y = 0; y < height / 2; ++y)
    for (int32_t x = 0; x < width / 2; ++x) {
      const size_t a = size_t(2 * y * width + 2 * x);
      const size_t b = a + size_t(width);
      p.u[size_t(y * width / 2 + x)] = movie_writer_local::Clamp8((fu[a] + fu[a + 1] + fu[b] + fu[b + 1] + 2) / 4);
      p.v[size_t(y * width / 2 + x)] = movie_writer_local::Clamp8((fv[a] + fv[a + 1] + fv[b] + fv[b + 1] + 2) / 4);
    }
  return p;
}

std::vector<int16_t> MovieWriter_ToneSamples(const MOVIE_WRITER_OPTIONS& o, int32_t index) {
  // Samples per frame, rounded down: 48000 at 30/1 gives 1600.
  const int64_t per_frame = int64_t(o.sample_rate) * o.rate_denominator / o.rate_numerator;
  std::vector<int16_t> s(static_cast<size_t>(per_frame));
  for (int64_t i = 0; i < per_frame; ++i) {
    // Counts from the movie's start, so the tone runs on without a jump between frames.
    const int64_t t = index * per_frame + i;
    const uint32_t phase = uint32_t((t * o.tone_hz * 65536 / o.sample_rate) & 0xFFFF);
    s[size_t(i)] = int16_t(movie_writer_local::IntegerSine(phase, 8000));
  }
  return s;
}

// Calls source once for each frame, in order. When reconstruction is given, the decoded pictures
// are appended to it. The chunk length and intra interval must be positive, as they step the loop
// and divide the index.
std::vector<uint8_t> MovieWriter_Build(const MOVIE_WRITER_OPTIONS& o,
                                       const std::function<MOVIE_PICTURE(int32_t)>& source,
                                       std::vector<MOVIE_PICTURE>* reconstruction) {
  W::ENCODER encoder(o);
  std::vector<std::vector<uint8_t>> chunks;
  for (int32_t first = 0; first < o.frame_count; first += o.frames_per_chunk) {
    // The last chunk may be short: 8 frames at 3 per chunk make 3, 3 and 2.
    const int32_t n = std::min(o.frames_per_chunk, o.frame_count - first);
    // The chunk's head is the next chunk's size, the frame count and 12 bytes per frame, all zero
    // until filled in. With three frames the data starts at byte 44.
    std::vector<uint8_t> chunk(size_t(8 + 12 * n), 0);
    W::Set32(chunk, 4, uint32_t(n));
    for (int32_t k = 0; k < n; ++k) {
      const int32_t index = first + k;
      // Index 0 is intra for any interval, so no predicted frame comes before a reference exists.
      const bool intra = index % o.intra_interval == 0;
      const std::vector<uint8_t> video = encoder.Frame(source(index), index, intra);
      if (reconstruction) reconstruction->push_back(encoder.Picture());
      std::vector<uint8_t> audio;
      if (o.sample_rate)
        for (int16_t s : MovieWriter_ToneSamples(o, index)) W::Put16(audio, uint16_t(s));
      const size_t entry = size_t(8 + 12 * k);
      W::Set32(chunk, entry, uint32_t(video.size()));
      W::Set32(chunk, entry + 4, uint32_t(audio.size()));
      // Taken before the insert, so it is where this frame's video will start, counted from the
      // chunk's start. The audio follows it directly.
      W::Set32(chunk, entry + 8, uint32_t(chunk.size()));
      chunk.insert(chunk.end(), video.begin(), video.end());
      chunk.insert(chunk.end(), audio.begin(), audio.end());
    }
    chunks.push_back(std::move(chunk));
  }
  uint32_t largest = 0;
  for (size_t i = 0; i < chunks.size(); ++i) {
    // Each chunk names the size of the next, which is why this waits until all are built. The last
    // one holds 0.
    W::Set32(chunks[i], 0, i + 1 < chunks.size() ? uint32_t(chunks[i + 1].size()) : 0u);
    largest = std::max(largest, uint32_t(chunks[i].size()));
  }
  MOVIE_HEADER header{};
  header.version = 2;
  header.vertical_range = uint16_t(o.vertical_range);
  header.width = uint32_t(o.width);
  header.height = uint32_t(o.height);
  header.frame_count = uint32_t(o.frame_count);
  header.rate_numerator = uint32_t(o.rate_numerator);
  header.rate_denominator = uint32_t(o.rate_denominator);
  // One channel of 2-byte samples, hence the alignment of 2. A silent movie leaves these fields
  // zero and has audio sizes of 0.
  if (o.sample_rate) {
    header.channels = 1;
    header.sample_rate = uint32_t(o.sample_rate);
    header.bytes_per_sample = 2;
    header.format_tag = 1;
    header.block_alignment = 2;
  }
  header.largest_chunk = largest;
  header.first_chunk = chunks.empty() ? 0 : uint32_t(chunks[0].size());
  std::vector<uint8_t> file(sizeof(header));
  std::memcpy(file.data(), &header, sizeof(header));
  for (const auto& c : chunks) file.insert(file.end(), c.begin(), c.end());
  return file;
}

std::vector<uint8_t> MovieWriter_ShapesMovie(const MOVIE_WRITER_OPTIONS& o) {
  return MovieWriter_Build(o, [&](int32_t i) { return MovieWriter_ShapesPicture(o.width, o.height, i); });
}

// Pools the squared errors of all three planes, so luma weighs most with its larger sample count.
// An error of 1 in every sample gives about 48.1 dB.
double MovieWriter_Psnr(const MOVIE_PICTURE& a, const MOVIE_PICTURE& b) {
  uint64_t sum = 0, n = 0;
  for (auto plane : {&MOVIE_PICTURE::y, &MOVIE_PICTURE::u, &MOVIE_PICTURE::v}) {
    const std::vector<uint8_t>& x = a.*plane;
    const std::vector<uint8_t>& y = b.*plane;
    for (size_t i = 0; i < x.size() && i < y.size(); ++i) {
      const int32_t d = x[i] - y[i];
      sum += uint64_t(d * d);
      ++n;
    }
  }
  // Identical pictures would divide by zero; 99 stands in for infinity.
  if (!sum) return 99.0;
  return 10.0 * std::log10(255.0 * 255.0 * double(n) / double(sum));
}

std::vector<std::pair<const char*, std::vector<uint8_t>>> MovieWriter_FuzzSeeds() {
  MOVIE_WRITER_OPTIONS o;
  o.width = 32;
  o.height = 32;
  // With an interval of 5, frames 0 and 5 are intra and the other six use each motion kind twice.
  o.frame_count = 8;
  o.intra_interval = 5;
  o.frames_per_chunk = 3;
  o.sample_rate = 3000;
  const std::vector<uint8_t> sound = MovieWriter_ShapesMovie(o);
  o.sample_rate = 0;
  o.frames_per_chunk = 8;
  const std::vector<uint8_t> silent = MovieWriter_ShapesMovie(o);
  // Two thirds of the bytes under an unchanged header, so the sizes it states run past the data.
  std::vector<uint8_t> cut(sound.begin(), sound.begin() + std::ptrdiff_t(sound.size() * 2 / 3));
  std::vector<uint8_t> oversized = sound;
  // The first chunk names a next chunk one byte larger than the largest.
  const uint32_t first = uint32_t(oversized[48]) | uint32_t(oversized[49]) << 8 | uint32_t(oversized[50]) << 16;
  W::Set32(oversized, 40, first);
  W::Set32(oversized, 4096, first + 1);
  // The offset field of the third entry in the silent movie's chunk: 8 bytes of chunk head, two
  // entries of 12, then 8 into the entry.
  std::vector<uint8_t> entry = silent;
  W::Set32(entry, 4096 + 8 + 12 * 2 + 8, 0x7FFFFFF0);  // frame 2's offset
  return {{"sound_three_chunks", sound}, {"silent_one_chunk", silent}, {"cut_short", cut},
          {"chunk_over_largest", oversized}, {"entry_past_chunk", entry}};
}
