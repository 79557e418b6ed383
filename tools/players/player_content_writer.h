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

struct PLAYER_CONTENT_FILE {
  std::string name;
  std::vector<uint8_t> bytes;
};

// A package of one texture item: size x size texels of colour (0xAARRGGBB).
int PlayerContentWriter_BuildTexturePackage(uint32_t name_hash, uint32_t size, uint32_t colour,
                                            std::vector<uint8_t>* out);
// Every head and shoe package above; empty when one cannot be built.
std::vector<PLAYER_CONTENT_FILE> PlayerContentWriter_DefaultPackages();
