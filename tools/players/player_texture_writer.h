// The created players' layer packages of the default data set, made up:
// the placeholder targets ("createpholder.iff": head, hair, chest and
// goggle), skin-tone face and chest bases, hair layers named after the hair
// styles, arm and neck tattoos with their scratch textures, facial hair in
// three colours, the morph scenes of the first created heads and the rookie
// chests. Every texture is a small A8R8G8B8 square of one colour.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tools/players/player_content_writer.h"

struct PLAYER_TEXTURE_LAYER {
  std::string name;  // the item is named by its hash
  uint32_t size;
  uint32_t levels;
  uint32_t colour;  // 0xAARRGGBB, every texel of every level
  uint32_t name_hash = 0;  // the item's name when not 0 (in place of the name's hash)
};

// One package of texture items in the given order.
int PlayerTextureWriter_BuildPackage(const std::vector<PLAYER_TEXTURE_LAYER>& layers, std::vector<uint8_t>* out);
// One package of a one-node scene per name (the morph scenes).
int PlayerTextureWriter_BuildScenePackage(const std::vector<std::u16string>& names, std::vector<uint8_t>* out);
// The layers of each package below, by file name; empty for another name.
std::vector<PLAYER_TEXTURE_LAYER> PlayerTextureWriter_Layers(const std::string& file);
// The eight layer packages; empty when one cannot be built.
std::vector<PLAYER_CONTENT_FILE> PlayerTextureWriter_DefaultPackages();
