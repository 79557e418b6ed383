/*
 * Answers questions about texture format codes (name, bits per pixel, block layout) by scanning
 * constant tables, and turns a pixel size and mip level into a count of blocks. The predicates
 * feed the block shift, the shift feeds the width calculation, and the two texture functions at
 * the end pass in a texture's own format and size. Nothing here is written after initialisation,
 * so calls need no order.
 */
#include "render/resource/pixel_format.h"

#include "render/device/headless_device.h"
#include "render/resource/format_convert.h"

namespace {
// The parameter type accepts only four characters plus the terminator, so a shorter code must be
// padded, as in "DXN ".
constexpr uint32_t F(const char (&t)[5]) { return Gfx_FourCC(t); }
}  // namespace

// Names and codes are parallel arrays: entry i of one belongs to entry i of the other, so a row
// must be added to or removed from both at the same position. Codes may repeat: 21 stands for both
// A8R8G8B8 and ARGB8888, and DXT5N shares the code of DXT5.
const GFX_FORMAT_TABLE_DATA GFX_FORMAT_TABLE = {
    {"UNKNOWN",      "INDEX8",        "INDEX4",       "INDEX2",      "INDEX1",       "L1",
     "L2",           "L4",            "L8",           "A1R5G5B5",    "X1R5G5B5",     "R5G6B5",
     "A8R8G8B8",     "X8R8G8B8",      "ARGB1555",     "XRGB1555",    "RGB565",       "ARGB8888",
     "XRGB8888",     "R8G8B8",        "A4R4G4B4",     "R3G3B2",      "A8R3G3B2",     "X4R4G4B4",
     "A2B10G10R10",  "A8B8G8R8",      "X8B8G8R8",     "A2R10G10B10", "G16R16",       "B16G16R16",
     "A16B16G16R16", "A8P8",          "A8L8",         "A4L4",        "G8R8",         "V8U8",
     "L6V5U5",       "X8L8V8U8",      "W8V8U8",       "Q8W8V8U8",    "V16U16",       "A2W10V10U10",
     "UYVY",         "R8G8_B8G8",     "YUY2",         "G8R8_G8B8",   "DXT1",         "DXT2",
     "DXT3",         "DXT4",          "DXT5",         "MULTI2_ARGB8", "DXT1L",       "DXT1A",
     "DXT1N",        "DXT5N",         "DXT3A",        "DXT3L",       "DXT5A",        "DXT5L",
     "DXN",          "CTX1",          "D16_LOCKABLE", "D32",         "D15S1",        "D24S8",
     "D24X8",        "D24X4S4",       "D16",          "D32F_LOCKABLE", "D24FS8",     "L16",
     "VERTEXDATA",   "INDEX16",       "INDEX32",      "W16V16U16",   "Q16W16V16U16", "R16F",
     "G16R16F",      "B16G16R16F",    "A16B16G16R16F", "R32F",       "G32R32F",      "B32G32R32F",
     "A32B32G32R32F", "CxV8U8"},
    {0,         41,        F("IDX4"), F("IDX2"), F("IDX1"), F("LUM1"), F("LUM2"), F("LUM4"), 50,        25,
     24,        23,        21,        22,        25,        24,        23,        21,        22,        20,
     26,        27,        29,        30,        31,        32,        33,        35,        34,        F("UST3"),
     36,        40,        51,        52,        F("G8R8"), 60,        61,        62,        F("SBT3"), 63,
     64,        67,        F("UYVY"), F("RGBG"), F("YUY2"), F("GRGB"), F("DXT1"), F("DXT2"), F("DXT3"), F("DXT4"),
     F("DXT5"), F("MET1"), F("DX1L"), F("DX1A"), F("DX1N"), F("DXT5"), F("DX3A"), F("DX3L"), F("DX5A"), F("DX5L"),
     F("DXN "), F("CTX1"), 70,        71,        73,        75,        77,        79,        80,        82,
     83,        81,        100,       101,       102,       F("SRT3"), 110,       111,       112,       F("HLF3"),
     113,       114,       115,       F("FLT3"), 116,       117}};

// The first row with the code wins, so 25 gives "A1R5G5B5" and never "ARGB1555". An unlisted code
// gives "UNKNOWN", the same answer as code 0.
const char* Gfx_GetFormatName(uint32_t code) {
  for (uint32_t i = 0; i < GFX_FORMAT_TABLE_ROWS; ++i)
    if (GFX_FORMAT_TABLE.codes[i] == code) return GFX_FORMAT_TABLE.names[i];
  return GFX_FORMAT_TABLE.names[0];
}

namespace {
// Bits are per pixel, averaged over the block for compressed formats: an 8-byte DXT1 block covers
// 16 pixels, so 64 / 16 = 4.
struct BITS_ROW {
  uint32_t code;
  uint32_t bits;
};
constexpr BITS_ROW kBits[] = {
    {F("IDX1"), 1},  {F("LUM1"), 1},  {F("IDX2"), 2},  {F("LUM2"), 2},  {F("IDX4"), 4},  {F("LUM4"), 4},
    {F("DXT1"), 4},  {F("CTX1"), 4},  {F("DX1A"), 4},  {F("DX1L"), 4},  {F("DX1N"), 4},  {F("DX3A"), 4},
    {F("DX3L"), 4},  {F("DX5A"), 4},  {27, 8},         {41, 8},         {50, 8},         {52, 8},
    {F("DXT2"), 8},  {F("DXT3"), 8},  {F("DXT4"), 8},  {F("DXT5"), 8},  {F("DX5L"), 8},  {F("DXN "), 8},
    {23, 16},        {24, 16},        {25, 16},        {26, 16},        {29, 16},        {30, 16},
    {40, 16},        {51, 16},        {60, 16},        {61, 16},        {70, 16},        {73, 16},
    {80, 16},        {81, 16},        {101, 16},       {111, 16},       {117, 16},       {F("G8R8"), 16},
    {F("YUY2"), 16}, {F("UYVY"), 16}, {F("RGBG"), 16}, {F("GRGB"), 16}, {20, 24},        {F("SBT3"), 24},
    {21, 32},        {22, 32},        {31, 32},        {32, 32},        {33, 32},        {34, 32},
    {35, 32},        {62, 32},        {63, 32},        {64, 32},        {67, 32},        {71, 32},
    {75, 32},        {77, 32},        {79, 32},        {82, 32},        {83, 32},        {102, 32},
    {112, 32},       {114, 32},       {F("MET1"), 32}, {F("UST3"), 48}, {F("SRT3"), 48}, {F("HLF3"), 48},
    {36, 64},        {110, 64},       {113, 64},       {115, 64},       {F("FLT3"), 96}, {116, 128},
};
// A code listed here is measured in 4 x 4 blocks both across and down; it also needs its row in
// kBits, or its size reads as 0.
constexpr uint32_t kBlockCodes[] = {F("DXT1"), F("DXT2"), F("DXT3"), F("DXT4"), F("DXT5"), F("DXN "), F("CTX1"),
                                    F("DX1A"), F("DX1L"), F("DX1N"), F("DX3A"), F("DX3L"), F("DX5A"), F("DX5L")};
// Two neighbouring pixels share one 32-bit unit, so these formats are grouped across but not down.
constexpr uint32_t kPairCodes[] = {F("YUY2"), F("UYVY"), F("RGBG"), F("GRGB")};
constexpr uint32_t kIndexedCodes[] = {41, F("IDX1"), F("IDX2"), F("IDX4")};

template <uint32_t N>
int32_t In(const uint32_t (&codes)[N], uint32_t code) {
  for (uint32_t c : codes)
    if (c == code) return 1;
  return 0;
}
}  // namespace

// Returns 0 for a code without a row, such as 0 or 100, so a caller must check before dividing by
// the result.
uint32_t Gfx_GetFormatBits(uint32_t code) {
  for (const BITS_ROW& r : kBits)
    if (r.code == code) return r.bits;
  return 0;
}

int32_t Gfx_IsIndexedFormat(uint32_t code) { return In(kIndexedCodes, code); }
int32_t Gfx_IsBlockCompressedFormat(uint32_t code) { return In(kBlockCodes, code); }
int32_t Gfx_IsPackedPairFormat(uint32_t code) { return In(kPairCodes, code); }

// The base-2 logarithm of the block width in pixels: 2 for four, 1 for two, 0 for one. It holds
// for height only in the 4 x 4 formats.
uint32_t Gfx_GetFormatBlockShift(uint32_t code) {
  return Gfx_IsBlockCompressedFormat(code) ? 2u : Gfx_IsPackedPairFormat(code) ? 1u : 0u;
}

uint32_t Gfx_LevelBlocksAcross(uint32_t code, uint32_t width, uint32_t level) {
  const uint32_t shift = Gfx_GetFormatBlockShift(code);
  // Shifting a 32-bit value by 32 or more is undefined, so such levels count as width 0.
  const uint32_t w = level < 32 ? width >> level : 0;
  // Rounds up to cover a partial block: DXT1 at width 10, level 1 gives 5 pixels, and (5 + 3) >> 2
  // = 2 blocks. The 64-bit sum keeps a width near the 32-bit limit from wrapping.
  const uint32_t blocks = static_cast<uint32_t>((uint64_t{w} + (1u << shift) - 1) >> shift);
  // Small levels shift down to 0 pixels but still occupy one block.
  return blocks < 1 ? 1 : blocks;
}

// Only 4 x 4 formats divide the height; at height 10, level 1, DXT1 has 2 rows and YUY2 has 5. The
// result is at least 1, as for the width.
uint32_t Gfx_LevelBlockRows(uint32_t code, uint32_t height, uint32_t level) {
  const uint32_t h = level < 32 ? height >> level : 0;
  const uint32_t rows = Gfx_IsBlockCompressedFormat(code) ? (h + 3) >> 2 : h;
  return rows < 1 ? 1 : rows;
}

// A null texture gives 1, which is also a valid count, so the result can't be used to detect a
// missing texture.
uint32_t Gfx_GetLevelWidthInBlocks(const GFX_TEXTURE* texture, uint32_t level) {
  return texture ? Gfx_LevelBlocksAcross(texture->format, texture->width, level) : 1;
}

uint32_t Gfx_GetLevelHeightInBlocks(const GFX_TEXTURE* texture, uint32_t level) {
  return texture ? Gfx_LevelBlockRows(texture->format, texture->height, level) : 1;
}
