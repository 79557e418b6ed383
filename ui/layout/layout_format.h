// The stored form of menu layouts, shared by the layout handler that fixes
// a package's layouts up and the writer that makes them.
//
// A layout's data block is a MENU_LAYOUT followed by its item records. In
// the file every pointer is self-relative (target - field + 1, 0 none);
// fix-up turns each into a window offset (KZPTR32), so the records keep
// their stored size. Words the binder fills (the bound scene, the nested
// layout, resolved nodes, the running-list link) are window offsets too.
//
// Order, which the handler checks: item records and inline containers come
// in the order the tree visits them, each after the one before (so no
// record is fixed up twice or overlaps another); the arrays the binder
// writes (node-offset parts, callback entries) follow all records, in the
// order their items come; wide names may lie anywhere in the block.
#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/memory/window.h"

struct GFX_SCENE_INSTANCE;

// Layout state tags.
constexpr uint32_t MENU_LAYOUT_SHOWN = 0x9BB3A52Eu;
constexpr uint32_t MENU_LAYOUT_OFF = 0x84FE6EE3u;
constexpr uint32_t MENU_LAYOUT_HAS_WIDE = 0x99F822C1u;

// Item kinds.
constexpr uint32_t MENU_ITEM_SCENE = 0;
constexpr uint32_t MENU_ITEM_RECTANGLE = 1;
constexpr uint32_t MENU_ITEM_NESTED = 2;
constexpr uint32_t MENU_ITEM_SEGMENT = 3;
constexpr uint32_t MENU_ITEM_INLINE = 4;
constexpr uint32_t MENU_ITEM_CALLBACK = 5;
constexpr uint32_t MENU_ITEM_BLUR = 6;
constexpr uint32_t MENU_ITEM_OPTION_ROWS = 7;
constexpr uint32_t MENU_ITEM_KIND_COUNT = 8;

// Scene item flag word.
constexpr uint32_t MENU_ITEM_VISIBLE = 0x1;
constexpr uint32_t MENU_ITEM_MODE_SHIFT = 1;
constexpr uint32_t MENU_ITEM_MODE_MASK = 0x7u << MENU_ITEM_MODE_SHIFT;
constexpr uint32_t MENU_ITEM_PHASE_SHIFT = 4;
constexpr uint32_t MENU_ITEM_PHASE_MASK = 0x3u << MENU_ITEM_PHASE_SHIFT;

// Limits the handler holds a package to.
constexpr uint32_t MENU_LAYOUT_NAME_LIMIT = 64;    // wide characters of a name, its end included
constexpr uint32_t MENU_LAYOUT_ITEM_LIMIT = 4096;  // items of one layout tree
constexpr int32_t MENU_LAYOUT_DEPTH_LIMIT = 10;    // inline containers within containers
constexpr uint32_t MENU_LAYOUT_ARRAY_LIMIT = 256;  // parts or callback entries of one item
constexpr uint32_t MENU_BLUR_CHANNELS = 8;

struct MENU_ITEM;

struct MENU_LAYOUT {
  uint32_t tag;                    // 0
  uint32_t name_hash;              // 4
  uint32_t package_word;           // 8, the owning package's word, set at fix-up
  uint32_t perspective;            // 12, 1: drawn through a camera
  uint32_t camera_hash;            // 16, the scene item whose scene holds the camera
  int32_t camera_index;            // 20
  uint32_t target_key;             // 24, 0: drawn on the screen
  float aspect_width;              // 28
  float aspect_height;             // 32
  int32_t target_levels;           // 36
  uint32_t resolve;                // 40
  uint32_t target_format;          // 44
  uint32_t display_sized;          // 48
  int32_t refresh_mode;            // 52, 0 every frame, 1 once, 2 first pass, 3 other passes
  float fov_scale;                 // 56
  float effect_scale;              // 60
  KZPTR32<MENU_ITEM> first_item;   // 64
  uint32_t binding;                // 68, run time: the binding set's slot + 1 (0 none)
  uint32_t alternative_hash;       // 72, with the tag MENU_LAYOUT_HAS_WIDE: the widescreen layout
  KZPTR32<MENU_LAYOUT> root;       // 76, run time
  KZPTR32<MENU_LAYOUT> running;    // 80, run time: the next layout listed for the frame
  uint32_t listed;                 // 84, run time: 1 while listed for the frame
  KZPTR32<const uint8_t> camera;   // 88, run time: the resolved camera record
  KZPTR32<MENU_LAYOUT> alternative;  // 92, run time: the bound widescreen layout
};
static_assert(sizeof(MENU_LAYOUT) == 96, "stored layout");
static_assert(offsetof(MENU_LAYOUT, first_item) == 64 && offsetof(MENU_LAYOUT, alternative_hash) == 72 &&
                  offsetof(MENU_LAYOUT, camera) == 88,
              "stored layout fields");

// The head every item starts with.
struct MENU_ITEM {
  KZPTR32<MENU_ITEM> next;  // 0
  uint32_t kind;            // 4
  uint32_t name_hash;       // 8
  uint32_t size;            // 12, the record's bytes, the kind's size
  float offset[4];          // 16, placement: x, y and two more the screens use
};
static_assert(sizeof(MENU_ITEM) == 32, "item head");

// A node-offset part: the scene channel (node and channel hash) whose two
// floats the part shifts by its offsets.
struct MENU_NODE_OFFSET {
  uint32_t node_hash;
  uint32_t channel_hash;
  KZPTR32<float> node;  // run time: the channel's target
  float saved_x, saved_y;
  float offset_x, offset_y;
};
static_assert(sizeof(MENU_NODE_OFFSET) == 28, "node-offset part");

// An element-callback entry: the scene channel whose first word is the hash.
struct MENU_CALLBACK_ENTRY {
  uint32_t hash;
  KZPTR32<uint8_t> channel;  // run time
};
static_assert(sizeof(MENU_CALLBACK_ENTRY) == 8, "callback entry");

struct MENU_SCENE_ITEM {
  MENU_ITEM head;                           // 0
  KZPTR32<const char16_t> scene_name;       // 32
  float mark_a, mark_b;                     // 36, 40
  float initial_time;                       // 44
  float rate;                               // 48
  float stored_start, stored_end;           // 52, 56
  uint32_t flags;                           // 60
  uint32_t skip_pass2;                      // 64
  uint32_t link_resolved;                   // 68
  KZPTR32<MENU_CALLBACK_ENTRY> callbacks;   // 72
  uint32_t callback_count;                  // 76
  KZPTR32<MENU_NODE_OFFSET> parts;          // 80
  uint32_t part_count;                      // 84
  KZPTR32<GFX_SCENE_INSTANCE> scene;        // 88, run time
  float range_start, range_end;             // 92, 96, run time
  float time;                               // 100, run time
  uint32_t user_word;                       // 104
  int32_t loop_count;                       // 108
};
static_assert(sizeof(MENU_SCENE_ITEM) == 112, "scene item");
static_assert(offsetof(MENU_SCENE_ITEM, scene) == 88 && offsetof(MENU_SCENE_ITEM, time) == 100, "scene item fields");

struct MENU_RECTANGLE_ITEM {
  MENU_ITEM head;
  float x, y;
  int32_t width, height;
  int32_t style;
  uint32_t fade;
  uint32_t skip_pass2;
};
static_assert(sizeof(MENU_RECTANGLE_ITEM) == 60, "rectangle item");

struct MENU_NESTED_ITEM {
  MENU_ITEM head;
  KZPTR32<const char16_t> name;  // 32
  KZPTR32<MENU_LAYOUT> layout;   // 36, run time
  uint32_t second;               // 40, run time
};
static_assert(sizeof(MENU_NESTED_ITEM) == 44, "nested item");

// Frames at 60 a second.
struct MENU_SEGMENT_ITEM {
  MENU_ITEM head;
  int32_t start_frame, end_frame;
  int32_t mark_a_frame, mark_b_frame;
  float rate;
  uint32_t play_mode;
};
static_assert(sizeof(MENU_SEGMENT_ITEM) == 56, "segment item");

struct MENU_INLINE_ITEM {
  MENU_ITEM head;
  KZPTR32<MENU_LAYOUT> container;  // 32
};
static_assert(sizeof(MENU_INLINE_ITEM) == 36, "inline item");

struct MENU_CALLBACK_ITEM {
  MENU_ITEM head;
  uint32_t mode;  // 0 clear request, 1 the layout's callbacks, else picture in picture
};
static_assert(sizeof(MENU_CALLBACK_ITEM) == 36, "callback item");

struct MENU_BLUR_ITEM {
  MENU_ITEM head;                                       // 0
  uint32_t scene_hash;                                  // 32
  uint32_t node_hashes[MENU_BLUR_CHANNELS];             // 36
  float constants[MENU_BLUR_CHANNELS];                  // 68
  KZPTR32<GFX_SCENE_INSTANCE> scene;                    // 100, run time
  KZPTR32<uint8_t> nodes[MENU_BLUR_CHANNELS];           // 104, run time
  uint8_t mode_bytes[4];                                // 136
};
static_assert(sizeof(MENU_BLUR_ITEM) == 140, "blur item");

struct MENU_OPTION_ROWS_ITEM {
  MENU_ITEM head;          // 0
  uint32_t scene_hash;     // 32, the row scene; 0 the shared one
  int32_t area_x;          // 36
  int32_t area_height;     // 40
  int32_t arrangement;     // 44, non-zero: the value under the name
  uint32_t show_in_pass2;  // 48
  uint32_t fade;           // 52, the row texts fade with the UI alpha
};
static_assert(sizeof(MENU_OPTION_ROWS_ITEM) == 56, "option-row area item");

// The record size of each kind.
inline uint32_t VelkoMenu_ItemRecordSize(uint32_t kind) {
  constexpr uint32_t sizes[MENU_ITEM_KIND_COUNT] = {
      sizeof(MENU_SCENE_ITEM),  sizeof(MENU_RECTANGLE_ITEM), sizeof(MENU_NESTED_ITEM), sizeof(MENU_SEGMENT_ITEM),
      sizeof(MENU_INLINE_ITEM), sizeof(MENU_CALLBACK_ITEM),  sizeof(MENU_BLUR_ITEM),   sizeof(MENU_OPTION_ROWS_ITEM)};
  return kind < MENU_ITEM_KIND_COUNT ? sizes[kind] : 0;
}
