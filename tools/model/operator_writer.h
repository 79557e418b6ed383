// The court-side camera operators' content, made up: one scene per model
// variant under the variant table's model names, each with two models, a
// figure about 180 cm tall standing at the origin facing +z and the camera
// he carries on his shoulder, drawn flat in the variant's colour; the
// figure's clothing and look materials, one material of another kind
// (which the dressing switches off), the camera's two materials with the
// arena's light parameters; an animation set per variant (a four-second
// scene) under the second table's names; and the textures the dressing
// binds: the twelve colour variants, the clothing's three constant
// textures and every variant's own three.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "tools/model/model_writer.h"
#include "tools/players/player_content_writer.h"

namespace model_writer {

constexpr int32_t OPERATOR_MODEL_VARIANTS = 6;
// Each variant's drawn colour (red, green, blue, alpha).
extern const std::array<float, 4> OPERATOR_MODEL_COLOURS[OPERATOR_MODEL_VARIANTS];
// The figure's height and where the carried camera sits (its centre).
constexpr float OPERATOR_MODEL_HEIGHT = 180.0f;
constexpr float OPERATOR_CAMERA_CENTRE[3] = {18.0f, 160.0f, 30.0f};
// The kind of the figure's extra material (not one the dressing fills).
constexpr uint32_t OPERATOR_MODEL_OTHER_KIND = 0x4e11c0d3u;

// Variant 0-5's figure and camera models.
MODEL ModelWriter_OperatorFigure(int32_t variant);
MODEL ModelWriter_OperatorCamera(int32_t variant);
// The items above; 1 on success (a gamedata item set).
int ModelWriter_OperatorItems(std::vector<PLAYER_CONTENT_ITEM>* items);

}  // namespace model_writer
