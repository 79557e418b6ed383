// The HUD markers' made-up content, an item set of "gamedata.iff" (so it
// loads with the match): unlit floor-marker scenes whose named nodes each
// carry their own colour (the scene-part colour parameter) under the names
// the components look up ("indicator": the mat "indicator_mat" of radius 40
// under the player, "indicator_sprint_mat", "indicator_bars", "turbo_mat",
// "turbo_fatigue_mat"; "indicator_flash"; "indicator_meter": "meter_base"
// and six arcs "meter_segment_1" ..; "indicator_shot_feedback";
// "indicator_pass"; the name plate's layout "indicator_name_text" (one
// element of that name over a scene with the centred text part "NAME");
// the bars textured, filled by their offset), upright
// textured plate scenes for the screen pass ("icon_position_playcall" with
// the parts "btn_mat1" .. "btn_mat8", "indicator_logo" with one material a
// badge kind), the plate "offscreen", the arrow texture "offscreen", the
// two 4 x 4 button sheets "passicons" and "passicons_360" (faces in rows
// 0-1, white backings in rows 2-3), the far receiver's pass icon
// "passicon_far", the ten badge textures and the bars' fill textures.
#pragma once
#include <cstdint>
#include <vector>

#include "tools/players/player_content_writer.h"

constexpr uint32_t HUD_WRITER_SHEET_SIZE = 64;  // 16 x 16 cells
constexpr uint32_t HUD_WRITER_ICON_SIZE = 16;
// The bars' fill textures (64 x 4): the empty left half, the filled right.
constexpr uint32_t HUD_WRITER_BAR_WIDTH = 64;
constexpr uint32_t HUD_WRITER_BAR_EMPTY = 0xff303030u;
constexpr uint32_t HUD_WRITER_TURBO_COLOUR = 0xff40c0ffu;
constexpr uint32_t HUD_WRITER_FATIGUE_COLOUR = 0xffe0c040u;
// Half the side of a play-call plate and of a badge plate, in screen-pass
// pixels before the badge's scale.
constexpr float HUD_WRITER_PLAY_CALL_HALF = 12.0f;
constexpr float HUD_WRITER_BADGE_HALF = 40.0f;
// Half the name plate's text box in canvas units.
constexpr float HUD_WRITER_NAME_HALF_WIDTH = 150.0f;
constexpr float HUD_WRITER_NAME_HALF_HEIGHT = 12.0f;
// The badge textures by kind 1..10 and the colour of each icon's disc.
constexpr int32_t HUD_WRITER_BADGES = 10;
extern const char* const HUD_WRITER_BADGE_NAMES[HUD_WRITER_BADGES];
extern const uint32_t HUD_WRITER_BADGE_COLOURS[HUD_WRITER_BADGES];

// The texels (0xAARRGGBB, rows top down) of the button sheet of a style
// (3: the 360 pad's face colours).
std::vector<uint32_t> HudWriter_ButtonSheet(int32_t style);
// The arrow: a white wedge pointing towards the texture's top edge on a
// clear ground.
std::vector<uint32_t> HudWriter_Arrow();

// The far receiver's pass icon: a disc in the top-left cell of a sheet's
// size.
constexpr uint32_t HUD_WRITER_FAR_PASS_COLOUR = 0xffff9020u;
std::vector<uint32_t> HudWriter_FarPassIcon();
// A bar's fill texture in the colour.
std::vector<uint32_t> HudWriter_BarFill(uint32_t colour);

// Appends every HUD item; 1 on success.
int HudWriter_Items(std::vector<PLAYER_CONTENT_ITEM>* items);
