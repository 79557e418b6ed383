/*
 * Turns compressed movie sections back into byte planes, bitmaps and rows of coefficients. Byte
 * planes and token contexts both rebuild a tree by merging the two lightest nodes, so the tie rule
 * and the child order are part of the stream format. Bitmaps and range-mode tokens share one
 * renormalisation step and split the range by a probability in 256ths. For coefficients, Start
 * parses a section and DecodeRow then runs once per block row; Refill supplies tokens in batches,
 * and the readers, the last token and the pending empty blocks carry over between rows.
 */
#include "audio/movie/movie_entropy.h"

#include <cstring>

#include "engine/memory/heap.h"
#include "engine/memory/main_heap.h"

namespace movie_entropy_local {

// The unmerged node of least weight among the first `count`, lowest index
// on ties; -1 when none is left.
template <typename NODE>
int32_t LeastUnmerged(const NODE* nodes, int32_t count) {
  // The strict comparison keeps the first of equal weights; any other choice would give different
  // codes for the same stream.
  int32_t best = -1;
  for (int32_t i = 0; i < count; ++i)
    if (nodes[i].parent == -1 && (best < 0 || nodes[i].weight < nodes[best].weight)) best = i;
  return best;
}

// Range-decoder renormalisation over a bounded byte span; 0 when the coder
// reads past the span or its range has collapsed.
inline int Normalise(uint32_t& range, uint32_t& code, const uint8_t* data, uint32_t size,
                     uint32_t& position) {
  // Keeps range above 0x10000, so range >> 8 leaves at least 256 steps for a probability. Both
  // decoders start with range 256, so their first call shifts twice (0x10000 still counts as too
  // small) and takes two bytes.
  while (range <= 0x10000) {
    if (range == 0 || position >= size) return 0;
    range <<= 8;
    code = (code << 8) | data[position++];
  }
  return 1;
}

KZHEAPINTERFACE* HeapOr(KZHEAPINTERFACE* heap) { return heap ? heap : Main_GetMainHeap(); }

}  // namespace movie_entropy_local

namespace E = movie_entropy_local;

void MOVIE_HUFFMAN::Release() {
  // The table lies in the same block as the nodes, so one Free ends both; heap must still be the
  // one that allocated them.
  if (nodes) E::HeapOr(heap)->Free(nodes, 0, __LINE__);
  nodes = nullptr;
  table = nullptr;
}

int32_t MOVIE_HUFFMAN::DecodePlane(uint8_t* out, uint32_t out_capacity, const uint8_t* data,
                                   uint32_t data_size) {
  // A failed decode keeps its block until the next call or Release.
  Release();
  bits.Init(data, data_size);
  const uint32_t size = bits.Read(8) | bits.Read(8) << 8 | bits.Read(8) << 16;
  first_symbol = bits.Read(8);
  leaf_count = bits.Read(8);
  if (leaf_count == 0 || size > out_capacity) return -1;
  // n leaves take n - 1 merges, so 2n - 1 nodes are used.
  capacity = 2 * leaf_count;
  void* block = E::HeapOr(heap)->Alloc(capacity * sizeof(MOVIE_HUFFMAN_NODE) +
                                           256 * sizeof(MOVIE_HUFFMAN_ENTRY),
                                       8, 4, 0, __LINE__);
  if (!block) return -1;
  nodes = static_cast<MOVIE_HUFFMAN_NODE*>(block);
  table = reinterpret_cast<MOVIE_HUFFMAN_ENTRY*>(nodes + capacity);

  // Leaves in symbol order from the first symbol; a symbol is tried once.
  node_count = 0;
  for (uint32_t tried = 0; node_count < leaf_count; ++tried) {
    if (tried == 256) return -1;
    // Weight 0 means the symbol is absent and takes no leaf. Symbols wrap: first symbol 250 with
    // tried 10 gives 4.
    const uint32_t weight = bits.Bit() ? bits.Read(8) : bits.Read(3);
    if (weight) nodes[node_count++] = {uint8_t(first_symbol + tried), -1, -1, -1, weight};
  }
  for (uint32_t i = 1; i < leaf_count; ++i) {
    // Node a gets its parent before the second search, which would otherwise return a again.
    // Weights 1, 1, 2 merge nodes 0 and 1 into node 3 of weight 2; node 2 then wins the tie as
    // child0, so the codes are 10, 11 and 0.
    const int32_t a = E::LeastUnmerged(nodes, int32_t(node_count));
    nodes[a].parent = int16_t(node_count);
    const int32_t b = E::LeastUnmerged(nodes, int32_t(node_count));
    nodes[b].parent = int16_t(node_count);
    nodes[node_count] = {0, int16_t(a), int16_t(b), -1, nodes[a].weight + nodes[b].weight};
    ++node_count;
  }
  const int32_t root = int32_t(node_count) - 1;
  // A lone leaf has a code of no bits, and walking the tree would follow child -1.
  if (nodes[root].child0 < 0) {
    std::memset(out, nodes[root].symbol, size);
    return bits.Overrun() ? -1 : int32_t(size);
  }

  // Walks the 8 bits from the top and restarts at the root after each symbol. With the codes 10,
  // 11 and 0, v = 0x01 completes seven symbols in 7 bits and leaves the final 1 for the next
  // lookup.
  for (uint32_t v = 0; v < 256; ++v) {
    MOVIE_HUFFMAN_ENTRY& e = table[v];
    int32_t node = root;
    uint8_t count = 0, used = 0;
    for (int i = 0; i < 8; ++i) {
      node = ((v >> (7 - i)) & 1) ? nodes[node].child1 : nodes[node].child0;
      if (nodes[node].child0 < 0) {
        e.symbols[count++] = nodes[node].symbol;
        used = uint8_t(i + 1);
        node = root;
      }
    }
    e.count = count;
    e.bits = used;
    // node shares storage with symbols, so it is written only when no symbol was completed.
    if (!count) e.node = int16_t(node);
  }

  uint32_t n = 0;
  // An entry holds up to 8 symbols (one-bit codes), so with more than 8 still to come the copy
  // cannot pass size.
  while (size - n > 8) {
    const MOVIE_HUFFMAN_ENTRY& e = table[bits.Peek(8)];
    if (e.count) {
      std::memcpy(out + n, e.symbols, e.count);
      n += e.count;
      bits.Skip(e.bits);
      continue;
    }
    bits.Skip(8);
    int32_t node = e.node;
    while (nodes[node].child0 >= 0) node = bits.Bit() ? nodes[node].child1 : nodes[node].child0;
    out[n++] = nodes[node].symbol;
  }
  while (n < size) {
    int32_t node = root;
    while (nodes[node].child0 >= 0) node = bits.Bit() ? nodes[node].child1 : nodes[node].child0;
    out[n++] = nodes[node].symbol;
  }
  return bits.Overrun() ? -1 : int32_t(size);
}

int Movie_DecodeRangeBitmap(const uint8_t* data, uint32_t size, int32_t columns, int32_t rows,
                            uint8_t* out) {
  if (size < 6) return 0;
  uint32_t p[4];
  // Maps 0..255 to 1..256, so a set cell always keeps some share of the range.
  for (int i = 0; i < 4; ++i) p[i] = uint32_t(data[i]) + 1;
  uint32_t range = 256, code = data[5], position = 6;
  for (int32_t r = 0; r < rows; ++r) {
    uint8_t* row = out + intptr_t(r) * columns;
    const uint8_t* above = r ? row - columns : nullptr;
    for (int32_t c = 0; c < columns; ++c) {
      // Neighbours outside the map count as clear.
      const int context = (c && row[c - 1] ? 1 : 0) + (above && above[c] ? 2 : 0);
      if (!E::Normalise(range, code, data, size, position)) return 0;
      const uint32_t bound = (range >> 8) * p[context];
      // code stays below range and range never exceeds 0x1000000, so the sign of the difference is
      // a true comparison. At that range a header byte of 127 gives bound 0x800000, an even split.
      if (int32_t(code - bound) < 0) {
        row[c] = 0xFF;
        range = bound;
      } else {
        row[c] = 0;
        range -= bound;
        code -= bound;
      }
    }
  }
  return 1;
}

void Movie_BuildTokenTree(const uint32_t* weights, MOVIE_TOKEN_TREE* tree) {
  MOVIE_TOKEN_NODE* n = tree->nodes;
  int32_t count = 0;
  // 22 leaves and 21 merges fit the 44 nodes. A single leaf becomes the root and costs no bits.
  for (int s = 0; s < kMovieTokenContexts; ++s)
    if (weights[s]) n[count++] = {uint8_t(s), 0, -1, weights[s], -1, -1};
  tree->leaf_count = count;
  tree->root = -1;
  if (!count) return;
  for (int32_t i = 1; i < tree->leaf_count; ++i) {
    const int32_t a = E::LeastUnmerged(n, count);
    n[a].parent = int16_t(count);
    const int32_t b = E::LeastUnmerged(n, count);
    n[b].parent = int16_t(count);
    const uint32_t w = n[a].weight + n[b].weight;
    // Share of the heavier node, rounded: weights 1 and 3 give (768 + 2) / 4 = 192.
    uint32_t p = (n[b].weight * 256 + w / 2) / w;
    p &= 0xFF;
    if (!p && n[b].weight) p = 1;
    n[count] = {0, uint8_t(p), -1, w, int16_t(b), int16_t(a)};
    ++count;
  }
  tree->root = count - 1;
}

int MOVIE_COEFFS::Start(const uint8_t* section, uint32_t size) {
  // Cleared only at the end, so DecodeRow refuses to run after a failed Start.
  failed = 1;
  if (size < 9) return 0;
  remaining = uint32_t(section[1]) | uint32_t(section[2]) << 8 | uint32_t(section[3]) << 16;
  const uint32_t weight_length = uint32_t(section[4]) | uint32_t(section[5]) << 8;
  const uint32_t token_length =
      uint32_t(section[6]) | uint32_t(section[7]) << 8 | uint32_t(section[8]) << 16;
  if (uint64_t(9) + weight_length + token_length > size || token_length < 1) return 0;

  MOVIE_BITS w;
  w.Init(section + 9, weight_length);
  w.Read(5);
  for (int c = 0; c < kMovieTokenContexts; ++c) {
    uint32_t row[kMovieTokenContexts] = {};
    std::memset(weights[c], 0, sizeof(weights[c]));
    lowest[c] = highest[c] = 0;
    if (w.Bit()) {
      const uint32_t lo = w.Read(5), hi = w.Read(5);
      // Keeps s inside row; lo above hi leaves the context without a tree.
      if (hi >= uint32_t(kMovieTokenContexts)) return 0;
      bool any = false;
      for (uint32_t s = lo; s <= hi; ++s) {
        uint32_t v;
        // Prefix 0 gives 0 or 1, prefix 10 gives 2..17, prefix 11 a full byte.
        if (!w.Bit()) v = w.Bit();
        else if (!w.Bit()) v = w.Read(4) + 2;
        else v = w.Read(8);
        row[s] = v;
        weights[c][s] = uint16_t(v);
        if (v) {
          if (!any) lowest[c] = uint8_t(s);
          highest[c] = uint8_t(s);
          any = true;
        }
      }
    }
    Movie_BuildTokenTree(row, &trees[c]);
  }
  if (w.Overrun()) return 0;

  const uint8_t* tokens = section + 9 + weight_length;
  mode = tokens[0];
  if (mode == 0) {
    bits.Init(tokens + 1, token_length - 1);
  } else {
    if (token_length < 2) return 0;
    code = tokens[1];
    range = 256;
    range_data = tokens;
    range_size = token_length;
    range_position = 2;
  }
  // The first token is read in the context of token 8, as if a block had just ended.
  previous = 8;
  const uint32_t raw_start = 9 + weight_length + token_length;
  raw.Init(section + raw_start, size - raw_start);
  pending = 0;
  buffer_position = buffer_count = 0;
  failed = 0;
  return 1;
}

int MOVIE_COEFFS::Refill() {
  const uint32_t n = remaining < 256 ? remaining : 256;
  if (!n) return 0;
  for (uint32_t i = 0; i < n; ++i) {
    if (previous >= kMovieTokenContexts || trees[previous].root < 0) return 0;
    const MOVIE_TOKEN_TREE& t = trees[previous];
    int32_t node = t.root;
    if (mode == 0) {
      while (t.nodes[node].first >= 0)
        node = bits.Bit() ? t.nodes[node].second : t.nodes[node].first;
    } else {
      while (t.nodes[node].first >= 0) {
        if (!E::Normalise(range, code, range_data, range_size, range_position)) return 0;
        const uint32_t bound = (range >> 8) * t.nodes[node].probability;
        if (int32_t(code - bound) < 0) {
          node = t.nodes[node].second;
          range = bound;
        } else {
          node = t.nodes[node].first;
          range -= bound;
          code -= bound;
        }
      }
    }
    previous = t.nodes[node].symbol;
    buffer[i] = previous;
  }
  // The batch is tested once; on failure DecodeRow stops before using any of its tokens.
  if (mode == 0 && bits.Overrun()) return 0;
  remaining -= n;
  buffer_count = n;
  buffer_position = 0;
  return 1;
}

int MOVIE_COEFFS::DecodeRow(int16_t* coefficients, int32_t block_count, uint8_t* classes) {
  if (failed) return 0;
  failed = 1;
  const uint32_t total = uint32_t(block_count) * 64;
  std::memset(classes, 0, size_t(block_count));
  std::memset(coefficients, 0, size_t(total) * sizeof(int16_t));
  uint32_t q = 0;
  // Empty blocks left from an earlier row: 5 pending with 3 blocks per row fill this row and leave
  // 2.
  if (pending) {
    const uint32_t n = pending < uint32_t(block_count) ? pending : uint32_t(block_count);
    pending -= n;
    q = n * 64;
  }
  // Runs join without gaps: token 0 covers 16..31, token 1 12..15, down to token 7 for 1.
  static constexpr uint8_t kRunBase[8] = {16, 12, 8, 6, 4, 3, 2, 1};
  static constexpr uint8_t kRunBits[8] = {4, 2, 2, 1, 1, 0, 0, 0};
  static constexpr uint8_t kValueBase[6] = {7, 9, 13, 21, 37, 69};
  static constexpr uint8_t kValueBits[6] = {1, 2, 3, 4, 5, 9};
  while (q < total) {
    if (buffer_position == buffer_count && !Refill()) return 0;
    const uint8_t token = buffer[buffer_position++];
    if (token <= 7) {
      q += kRunBase[token] + (kRunBits[token] ? raw.Read(kRunBits[token]) : 0u);
      if (q > total) return 0;
    } else if (token == 8) {
      // Goes to the next block start. When q is already at a start, say 64, that whole block stays
      // empty and q becomes 128.
      q = (q / 64 + 1) * 64;
    } else if (token == 12) {
      uint32_t k = 0;
      while (raw.Bit()) {
        if (++k > 24 || raw.Overrun()) return 0;
      }
      // k ones give l in 2^(k-1) .. 2^k - 1. With k = 3 and raw bits 01, l is 5 and 6 further
      // blocks are empty; if only 4 fit, 2 stay pending.
      const uint32_t l = k == 0 ? 0 : k == 1 ? 1 : (1u << (k - 1)) + raw.Read(int32_t(k - 1));
      q = (q / 64 + 1) * 64;
      const uint32_t extra = l + 1;
      const uint32_t room = (total - q) / 64;
      const uint32_t fit = extra < room ? extra : room;
      q += fit * 64;
      pending = extra - fit;
    } else if (token <= 21) {
      const uint32_t negative = raw.Bit();
      int32_t value;
      if (token <= 11) value = token - 8;
      else if (token <= 15) value = token - 9;
      else value = kValueBase[token - 16] + int32_t(raw.Read(kValueBits[token - 16]));
      coefficients[q] = int16_t(negative ? -value : value);
      // q only grows, so the last write leaves the block's highest coded position.
      classes[q / 64] = uint8_t(q % 64);
      ++q;
    } else {
      q = total;
    }
  }
  if (raw.Overrun()) return 0;
  failed = 0;
  return 1;
}
