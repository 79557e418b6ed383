// Writer of "showcase_sets.iff": the model-scene sets of the 3-D player
// showcases (the whole side's and the single player's starting lineups and
// the highlight player screen), each a scene of the default model under
// the set's name whose parts are the row's drawing-pass sub-models and
// whose locators are the row's anchors' spots, facing the set's default
// camera; its time runs to the row's end.
#pragma once
#include <cstdint>
#include <vector>

namespace showcase_sets_writer {

// One set's scene record; empty for a kind whose set is a UI scene.
std::vector<uint8_t> ShowcaseSetsWriter_BuildSet(int32_t kind);
int ShowcaseSetsWriter_BuildPackage(std::vector<uint8_t>* out);

}  // namespace showcase_sets_writer
