// The finals package ("kavfinals.iff"): the trophy at rest, the trophy in
// a player's hands and the stage, loaded on demand into the match's shared
// resource cache for the championship ceremony.
#pragma once
#include <cstdint>
#include <vector>

// 1 on success.
int FinalsWriter_BuildPackage(std::vector<uint8_t>* out);
