// The players' uniform content, made up: the jersey and shorts scenes under
// the names the uniform model tables look up (the plain and high-detail
// ones the cloth mesh of their garment's cloth, in the uniform's colour;
// the low-detail ones a small band as wide as the body kind), the shared
// low-detail body with its three blend targets ("skinny", "fat",
// "muscular"), the sweat droplet texture and the sweat spray scene. Each
// writer gives items; a package holds the items of one context.
#pragma once
#include <cstdint>
#include <vector>

#include "tools/players/player_content_writer.h"

struct UNIFORM_CONTENT_ITEM {
  uint32_t context_hash;  // 0: any context
  uint32_t name_hash;
  uint32_t type_hash;
  std::vector<uint8_t> record;  // the item's bytes in the package's first block
  std::vector<uint8_t> pixels;  // a texture's pixels (second block); empty for scenes
};

// Every jersey name of the tables (plain, high- and low-detail static, all
// seven cuts, the three body names), any context.
std::vector<UNIFORM_CONTENT_ITEM> UniformScenes_JerseyItems();
// The shorts names of each style in its style's context.
std::vector<UNIFORM_CONTENT_ITEM> UniformScenes_ShortsItems();
// The shared low-detail body (0x693415cf) with its three blend targets.
std::vector<UNIFORM_CONTENT_ITEM> UniformScenes_SharedBodyItems();
// The droplet texture (0xff2ea65b) and the spray scene.
std::vector<UNIFORM_CONTENT_ITEM> UniformScenes_SweatItems();
// All of the above.
std::vector<UNIFORM_CONTENT_ITEM> UniformScenes_AllItems();
// The item sets of "gamedata.iff" (any context): the jerseys, the shared
// body, the sweat's texture and scene; 1 on success. The shorts live in the
// shorts' own contexts and are not among them.
int UniformScenes_WriteJerseys(std::vector<PLAYER_CONTENT_ITEM>* items);
int UniformScenes_WriteSharedBody(std::vector<PLAYER_CONTENT_ITEM>* items);
int UniformScenes_WriteSweat(std::vector<PLAYER_CONTENT_ITEM>* items);
// A package of the items of one context; 0 when none or when a block
// cannot be encoded.
int UniformScenes_BuildPackage(const std::vector<UNIFORM_CONTENT_ITEM>& items, uint32_t context_hash,
                               std::vector<uint8_t>* out);
