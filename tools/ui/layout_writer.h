// Writer of menu layouts in their stored form (ui/layout/layout_format.h):
// the container, its item records in the order the tree visits them, then
// the node-offset parts and callback entries, then the wide names, every
// pointer self-relative. The front end's layouts and their scenes go into
// "VelkoFrontend.iff" with them.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct PACKAGE_DESCRIPTION;

namespace layout_writer {

struct PART {
  uint32_t node_hash = 0;
  uint32_t channel_hash = 0;
  float offset_x = 0.0f, offset_y = 0.0f;  // absolute, as stored
};

struct LAYOUT;

struct ITEM {
  uint32_t kind = 0;
  uint32_t name_hash = 0;
  float offset[4] = {0, 0, 0, 0};
  // Scene item (0).
  std::u16string scene_name;
  float mark_a = 0.0f, mark_b = 0.0f, initial_time = 0.0f, rate = 1.0f;
  float stored_start = 0.0f, stored_end = 0.0f;
  uint32_t flags = 0;  // bit 0 visible, bits 1-3 play mode
  uint32_t skip_pass2 = 0;
  std::vector<PART> parts;
  std::vector<uint32_t> callbacks;
  // Rectangle (1).
  float x = 0.0f, y = 0.0f;
  int32_t width = 0, height = 0, style = 0;
  uint32_t fade = 0;
  // Nested layout (2): its name.
  std::u16string name;
  // Segment (3), in frames.
  int32_t start_frame = 0, end_frame = 0, mark_a_frame = 0, mark_b_frame = 0;
  uint32_t play_mode = 0;
  // Inline container (4): one layout, or none.
  std::vector<LAYOUT> inner;
  // Callback element (5) mode; option-row area (7) show-in-pass-2 word.
  uint32_t mode = 0;
  // Option-row area (7): the row scene (scene_hash, 0 the shared one), the
  // area's x and height, the arrangement word and the fade flag (fade).
  int32_t area_x = 0, area_height = 0, arrangement = 0;
  // Blur (6); option-row area (7).
  uint32_t scene_hash = 0;
  uint32_t node_hashes[8] = {};
  float constants[8] = {};
};

struct LAYOUT {
  uint32_t tag = 0;
  uint32_t name_hash = 0;
  uint32_t perspective = 0;
  uint32_t camera_hash = 0;
  int32_t camera_index = 0;
  uint32_t target_key = 0;
  float aspect_width = 4.0f, aspect_height = 3.0f;
  int32_t target_levels = 0;
  uint32_t resolve = 0;
  uint32_t target_format = 0;
  uint32_t display_sized = 0;
  int32_t refresh_mode = 0;
  float fov_scale = 1.0f, effect_scale = 0.0f;
  uint32_t alternative_hash = 0;
  std::vector<ITEM> items;
};

ITEM Scene(uint32_t name_hash, const std::u16string& scene, uint32_t play_mode, float start, float end);
ITEM Segment(uint32_t name_hash, int32_t start, int32_t end, int32_t mark_a, int32_t mark_b, uint32_t play_mode,
             float rate = 1.0f);
ITEM Nested(uint32_t name_hash, const std::u16string& name);
ITEM Rectangle(uint32_t name_hash, float x, float y, int32_t width, int32_t height, int32_t style);

// The stored bytes of a layout (16-byte aligned when placed in a block).
std::vector<uint8_t> LayoutWriter_Build(const LAYOUT& layout);

// The front end's layouts: "title" (a backdrop scene playing once) and
// "mainmenu" (a backdrop scene, three buttons with highlight segments, the
// list rectangle and the nested "legend" layout) and "options" (an
// option-row area), with their scenes named as the items name them and the
// shared option-row scene.
struct NAMED_LAYOUT {
  std::u16string name;
  LAYOUT layout;
};
std::vector<NAMED_LAYOUT> LayoutWriter_FrontEndLayouts();
// The three bracket layouts (0x6BAA0799 of 16 teams, 0x7216ADAD of 8,
// 0x05D46DD6 of 4): a hidden scene item per game, each with a box scene of
// its own whose nodes the bracket screen's rows name.
std::vector<NAMED_LAYOUT> LayoutWriter_BracketLayouts();
// The shared option-row scene (name hash 0xDF278FDC): its name, header,
// toggle-value and slider-value texts and the nodes whose parameters the
// option cells set (the material's UI colour, the two backgrounds'
// offsets, the slider fill's scale, the three swatches' colours) and the
// model parts the cells place and draw (LAYOUT_OPTION_ROW_NODES), each a
// flat plate of its own.
extern const char16_t* const LAYOUT_OPTION_ROW_NAME_TEXT;
extern const char16_t* const LAYOUT_OPTION_ROW_HEADER_TEXT;
extern const char16_t* const LAYOUT_OPTION_ROW_TOGGLE_TEXT;
extern const char16_t* const LAYOUT_OPTION_ROW_SLIDER_TEXT;
// The cells' nodes in order: the two backgrounds, the header bar, the two
// arrows, the slider's three nodes, the colour root and its three swatches
// and the first crumb's two nodes.
constexpr size_t LAYOUT_OPTION_ROW_NODE_COUNT = 14;
constexpr uint32_t LAYOUT_OPTION_ROW_NODES[LAYOUT_OPTION_ROW_NODE_COUNT] = {
    0x1FF661AFu, 0xD47AFD84u, 0x950D47C0u, 0x05E752EAu, 0xFFE86F89u, 0x90D0358Eu, 0x1045C01Fu, 0x085D7A0Du,
    0x7F1AFE43u, 0x44659B2Du, 0x0504C6DAu, 0x9C0D9760u, 0xB0A98FA6u, 0x2B7EEC44u};
std::vector<uint8_t> LayoutWriter_BuildOptionRowScene();
// Adds the front end's layouts and their scenes to a package description,
// in blocks of their own. 0 when a scene cannot be written.
int LayoutWriter_AddFrontEnd(PACKAGE_DESCRIPTION* d);
// Adds layouts (by their name hash, else their name's) and timed scenes
// (a name and its end in seconds) to a description, in two blocks of their
// own. 0 when a scene cannot be written.
int LayoutWriter_AddLayouts(PACKAGE_DESCRIPTION* d, const std::vector<NAMED_LAYOUT>& named,
                            const std::vector<std::pair<std::u16string, float>>& scenes);
// The navigation package "iconnav.iff": the nav-bar template
// ("template_navbar", four icons of four items with their segments), the
// quick-nav bar (0x210FFA23) with its five position templates, the first
// backdrop (0x7E59CA50), and their scenes. 0 when a scene cannot be written.
std::vector<NAMED_LAYOUT> LayoutWriter_NavigationLayouts();
int LayoutWriter_BuildNavigation(std::vector<uint8_t>* out);
// Seeds of the layout fuzz target: the stored bytes of each front-end and
// navigation layout.
std::vector<std::vector<uint8_t>> LayoutWriter_FuzzSeeds();

}  // namespace layout_writer
