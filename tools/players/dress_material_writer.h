// The made-up player scenes' dress: one node definition carrying every
// texture slot and parameter the material binders of a player's parts set
// (colour, normal and detail slots, tints, colour vectors, the skin offset,
// the sock and jersey-name floats, the rig-driven head, eye and face-group
// parameters), and scenes of named nodes on it. The body and head scene
// writers give their nodes this definition; tests bind the scenes in place.
#pragma once
#include <cstdint>
#include <vector>

#include "tools/scene/scene_writer.h"

// Every slot hash, in the definition's order.
const std::vector<uint32_t>& DressMaterialWriter_Slots();
// Float parameters and four-float vector parameters.
const std::vector<uint32_t>& DressMaterialWriter_Floats();
const std::vector<uint32_t>& DressMaterialWriter_Vectors();
// The definition (named "player dress").
scene_writer::DEFINITION DressMaterialWriter_Definition();
// A scene of one node per name, each on the dress definition.
scene_writer::SCENE DressMaterialWriter_Scene(const std::vector<uint32_t>& node_names);
