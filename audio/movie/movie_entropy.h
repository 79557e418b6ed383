// The movie codec's entropy decoders: Huffman-coded byte planes (motion
// vectors), range-coded bitmaps (the vector prediction map and the intra
// map) and the context-modelled coefficient tokens with their raw bits.
// Every table is rebuilt from weights in the stream.
//
// The stream is outside bytes: every reader is bounded by its section, and
// what a valid stream never does (a plane without leaves, a weight range
// past 21, a context without tree, a zero run past its row, more tokens or
// bits than the section holds) makes the call fail (0) instead of going on.
#pragma once
#include <cstdint>

#include "audio/movie/movie_bits.h"

class KZHEAPINTERFACE;

constexpr int32_t kMovieTokenContexts = 22;

struct MOVIE_HUFFMAN_NODE {
  uint8_t symbol;
  int16_t child0;  // -1 in a leaf
  int16_t child1;
  int16_t parent;  // -1 while unmerged
  uint32_t weight;
};

// For each value of the next 8 bits: the symbols that complete within them
// and the bits they use, or (bits 0) the node reached after 8 bits.
struct MOVIE_HUFFMAN_ENTRY {
  uint8_t bits;
  uint8_t count;
  union {
    uint8_t symbols[14];
    int16_t node;
  };
};

struct MOVIE_HUFFMAN {
  KZHEAPINTERFACE* heap = nullptr;
  uint32_t first_symbol = 0;
  uint32_t leaf_count = 0;
  uint32_t capacity = 0;
  uint32_t node_count = 0;
  MOVIE_HUFFMAN_NODE* nodes = nullptr;
  MOVIE_HUFFMAN_ENTRY* table = nullptr;
  MOVIE_BITS bits;

  // Decodes one plane of at most `capacity` bytes into out; the plane's
  // byte count, or -1 when the plane is damaged or larger.
  int32_t DecodePlane(uint8_t* out, uint32_t out_capacity, const uint8_t* data, uint32_t size);
  void Release();
};

// Cells in raster order, 0xFF set and 0 clear; 0 when the map is damaged
// (shorter than its header, or coded past its end).
int Movie_DecodeRangeBitmap(const uint8_t* data, uint32_t size, int32_t columns, int32_t rows,
                            uint8_t* out);

struct MOVIE_TOKEN_NODE {
  uint8_t symbol;
  uint8_t probability;  // of the second child, in 256ths (range mode)
  int16_t parent;
  uint32_t weight;
  int16_t second;
  int16_t first;  // -1 in a leaf
};

struct MOVIE_TOKEN_TREE {
  int32_t leaf_count;
  int32_t root;  // -1: the context has no tree
  MOVIE_TOKEN_NODE nodes[44];
};

// Builds a context tree from 22 weights (0 = absent); probabilities too.
void Movie_BuildTokenTree(const uint32_t* weights, MOVIE_TOKEN_TREE* tree);

struct MOVIE_COEFFS {
  uint16_t weights[kMovieTokenContexts][kMovieTokenContexts];
  uint8_t lowest[kMovieTokenContexts];
  uint8_t highest[kMovieTokenContexts];
  MOVIE_TOKEN_TREE trees[kMovieTokenContexts];
  uint8_t mode;
  uint8_t previous;
  MOVIE_BITS bits;  // mode 0
  uint32_t code;
  uint32_t range;
  const uint8_t* range_data;
  uint32_t range_size;
  uint32_t range_position;
  uint32_t remaining;
  uint8_t buffer[256];
  uint32_t buffer_position;
  uint32_t buffer_count;
  MOVIE_BITS raw;
  uint32_t pending;
  int32_t failed;

  // 0 when the section header, weights or lengths do not fit the section.
  int Start(const uint8_t* section, uint32_t size);
  // block_count x 64 coefficients in scan order and one class byte each.
  int DecodeRow(int16_t* coefficients, int32_t block_count, uint8_t* classes);

 private:
  int Refill();
};
