// The light maps of the start-up package ("global.iff"): three 32 x 32
// cube textures of packed A8R8G8B8 texels that the arena fills on the
// processor the first time a model needs them. Each cube's pixels follow
// its record, so that they stay in the package's memory for the fill.
#pragma once
#include <cstdint>
#include <vector>

#include "tools/package/package_writer.h"
#include "tools/players/player_content_writer.h"

constexpr uint32_t LIGHT_MAP_WRITER_SIZE = 32;

// One writable cube of size x size texels a face, all zero; an empty record
// for size 0.
PLAYER_CONTENT_ITEM LightMapWriter_CubeItem(uint32_t name_hash, uint32_t size);
// The three light maps in the arena's table order.
std::vector<PLAYER_CONTENT_ITEM> LightMapWriter_Items();
// Appends the three cubes to a package whose first block holds resource
// records (the start-up package's sound sets): their records after that
// block's, the items kept in name order. 1 on success.
int LightMapWriter_AddToPackage(PACKAGE_DESCRIPTION* package);
