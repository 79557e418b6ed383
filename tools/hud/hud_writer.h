// The HUD markers' made-up content, an item set of "gamedata.iff" (so it
// loads with the match): unlit floor-marker scenes whose named nodes each
// carry their own colour (the scene-part colour parameter) under the names
// the components look up ("indicator": the mat "indicator_mat" of radius 40
// under the player, "indicator_sprint_mat", "indicator_bars", "turbo_mat",
// "turbo_fatigue_mat"; "indicator_flash"; "indicator_meter": "meter_base"
// and six arcs "meter_segment_1" ..; "indicator_shot_feedback";
// "indicator_pass"), flat plate scenes ("offscreen", "icon_position_playcall"
// with the parts "btn_mat1" .. "btn_mat8", "indicator_logo" with one
// material a badge kind), the arrow texture "offscreen", the two 4 x 4
// button sheets "passicons" and "passicons_360" (faces in rows 0-1, white
// backings in rows 2-3) and the ten badge textures.
#pragma once
#include <cstdint>
#include <vector>

#include "tools/players/player_content_writer.h"

constexpr uint32_t HUD_WRITER_SHEET_SIZE = 64;  // 16 x 16 cells
constexpr uint32_t HUD_WRITER_ICON_SIZE = 16;

// The texels (0xAARRGGBB, rows top down) of the button sheet of a style
// (3: the 360 pad's face colours).
std::vector<uint32_t> HudWriter_ButtonSheet(int32_t style);
// The arrow: a white wedge pointing towards the texture's top edge on a
// clear ground.
std::vector<uint32_t> HudWriter_Arrow();

// Appends every HUD item; 1 on success.
int HudWriter_Items(std::vector<PLAYER_CONTENT_ITEM>* items);
