// The arena's bench props, made up: scene A, a bench row of water bottles
// ("water_bottles") and branded bottles and cups ("g3_bottles",
// "g3_cups"), each with its floor reflection twin ("..._reflection") and
// shadow ("..._shadow"), the logo, bottle, team-colour and career materials
// and the seven neck-style materials (five distinct names) of the uniform
// dressing; scenes B and C; texture D and the six bottle textures. Every
// item is of any context: the package is loaded under the arena's.
#pragma once
#include <cstdint>
#include <vector>

#include "tools/players/player_content_writer.h"
#include "tools/players/uniform_scenes.h"

// The bench props package's name in the data set.
constexpr char BENCHPROPS_PACKAGE_NAME[] = "bench_props.iff";

// Scene A's mesh names, in part order.
const std::vector<std::u16string>& BenchPropsWriter_MeshNames();
std::vector<UNIFORM_CONTENT_ITEM> BenchPropsWriter_Items();
// The package of every item; 1 on success.
int BenchPropsWriter_BuildPackage(std::vector<uint8_t>* out);
