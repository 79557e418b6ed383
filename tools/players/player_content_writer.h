// The shown players' own packages of the default data set, made up: the
// roster heads "png0001.iff" to "png0004.iff" (a face colour texture, the
// name the face material binds from the player's context) and the stock
// shoes "shoe_001_00.iff" to "shoe_003_00.iff" of kind 0 (the shoe colour
// texture). Each texture is a small A8R8G8B8 square in its own colour.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

constexpr uint32_t PLAYER_CONTENT_FACE_TEXTURE = 0xae2d486au;
constexpr uint32_t PLAYER_CONTENT_SHOE_TEXTURE = 0x94a6a1d2u;
constexpr int32_t PLAYER_CONTENT_HEADS = 4;
constexpr int32_t PLAYER_CONTENT_SHOES = 3;

// One item of a package: its record (16-byte aligned in the first block)
// and, for a texture, its pixels (in the pixel block).
struct PLAYER_CONTENT_ITEM {
  uint32_t name_hash = 0;
  uint32_t type_hash = 0;
  std::vector<uint8_t> record;
  std::vector<uint8_t> pixels;
};

struct PLAYER_CONTENT_FILE {
  std::string name;
  std::vector<uint8_t> bytes;
};

// A texture item: size x size texels of colour (0xAARRGGBB); an empty
// record for size 0.
PLAYER_CONTENT_ITEM PlayerContentWriter_TextureItem(uint32_t name_hash, uint32_t size, uint32_t colour);
// A texture item of these texels (0xAARRGGBB, rows top down); an empty
// record when the count is not width x height or a side is 0.
PLAYER_CONTENT_ITEM PlayerContentWriter_PixelTextureItem(uint32_t name_hash, uint32_t width, uint32_t height,
                                                         const std::vector<uint32_t>& texels);
// A texture the program writes into at run time: its pixels stored after
// the record and reached from it, so that they stay in the package's
// memory once the device has its copy.
PLAYER_CONTENT_ITEM PlayerContentWriter_WritableTextureItem(uint32_t name_hash, uint32_t width, uint32_t height,
                                                            const std::vector<uint32_t>& texels);
// A package of those items. 1 on success; 0 for no items or an item
// without a record.
int PlayerContentWriter_BuildPackage(const std::vector<PLAYER_CONTENT_ITEM>& items, std::vector<uint8_t>* out);
// A package of one texture item: size x size texels of colour (0xAARRGGBB).
int PlayerContentWriter_BuildTexturePackage(uint32_t name_hash, uint32_t size, uint32_t colour,
                                            std::vector<uint8_t>* out);
// Every head and shoe package above (each head package also carries the
// head's scenes, tools/players/player_scene_writer.h); empty when one
// cannot be built.
std::vector<PLAYER_CONTENT_FILE> PlayerContentWriter_DefaultPackages();
