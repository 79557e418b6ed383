// The stored records of scene data: scene header, definitions, parameter
// descriptors, materials, material parts, texture slots, shader references,
// nodes, parameter links, part records, channels, curves and text objects.
//
// Scene data is position independent: every pointer field is stored
// self-relative (target - field + 1, 0 for none) and becomes a window
// offset (KZPTR32) when the record is bound, so every record keeps its
// stored size and everything a bound field points at lies in the address
// window.
#pragma once
#include <cstddef>
#include <cstdint>

#include "engine/memory/window.h"

struct GFX_SCENE_DEFINITION;
struct GFX_SCENE_NODE;
struct GFX_MATERIAL;
struct GFX_MATERIAL_PART;
struct GFX_TEXTURE;
struct GFX_TEXTURE_SLOT;
struct GFX_EXPRESSION;
struct KZPARAMETER_TABLE;

// Descriptor of one named value in a node's data block.
struct GFX_SCENE_PARAMETER {
  uint32_t name_hash;
  uint8_t element_offsets[4];  // byte i: offset of component i inside one element
  uint32_t type_hash;
  uint32_t reserved12;
  uint16_t flags;         // bit 8 not copied; bits 9-11 kind; bits 12-15 class (signed)
  uint16_t stride;        // bytes between array elements
  uint16_t value_offset;  // in the data block
  uint16_t link_offset;   // of the parameter's link in the data block; 0 none
  float scale;            // integer kinds store value * scale
  uint32_t format;
  KZPTR32<GFX_SCENE_PARAMETER> next;      // alias chain
  KZPTR32<GFX_SCENE_DEFINITION> owner;    // set when the definition is linked
  int8_t first_step;   // byte distance per unit of the texel operations' first index
  int8_t second_step;  // ... of their second index
  uint16_t index;      // render-state (class 3) or sampler-state (class 4) number
};
static_assert(sizeof(GFX_SCENE_PARAMETER) == 44, "parameter descriptor");
static_assert(offsetof(GFX_SCENE_PARAMETER, format) == 28 && offsetof(GFX_SCENE_PARAMETER, next) == 32 &&
                  offsetof(GFX_SCENE_PARAMETER, index) == 42,
              "parameter descriptor fields");

constexpr uint16_t GFX_PARAMETER_NOT_COPIED = 0x100;

// A link of a parameter into a list that drives it; 24 bytes in the data.
struct GFX_PARAMETER_LINK {
  KZPTR32<GFX_PARAMETER_LINK> next;  // both 0 when in no list
  KZPTR32<GFX_PARAMETER_LINK> previous;
  KZPTR32<GFX_SCENE_PARAMETER> descriptor;
  uint32_t source_key1;
  uint32_t source_key2;
  uint32_t source;  // unlinked: bound source (window offset); linked: owning node
};
static_assert(sizeof(GFX_PARAMETER_LINK) == 24, "parameter link");

// Head of a circular list of links; lives in the window.
struct GFX_PARAMETER_LIST {
  KZPTR32<GFX_PARAMETER_LINK> next;
  KZPTR32<GFX_PARAMETER_LINK> previous;
};
static_assert(sizeof(GFX_PARAMETER_LIST) == 8, "parameter list head");

struct GFX_TEXTURE_SLOT {
  uint32_t name_hash;
  uint32_t reserved4[2];
  uint16_t flags;           // bit 8 not copied
  uint16_t derived_mask;    // bit i publishes derived parameter i
  uint16_t binding_offset;  // of the slot's binding in the data block
  uint16_t sampler_offset;  // of its 14 sampler states in the data block
  uint32_t settable;        // bit i: state i may be set or copied
  KZPTR32<GFX_TEXTURE_SLOT> next;  // chain of slots sharing one texture
  uint32_t reserved28;
  KZPTR32<GFX_MATERIAL_PART> part;  // whose data range holds the states
};
static_assert(sizeof(GFX_TEXTURE_SLOT) == 36, "texture slot");

// A slot's binding in the node's data block: links in the texture's list
// of users (or the parked list, or pointing at itself).
struct GFX_TEXTURE_BINDING {
  KZPTR32<GFX_TEXTURE_BINDING> next;
  KZPTR32<GFX_TEXTURE_BINDING> previous;
  KZPTR32<GFX_TEXTURE_SLOT> slot;
  uint32_t texture_name;
  KZPTR32<GFX_TEXTURE> texture;
};
static_assert(sizeof(GFX_TEXTURE_BINDING) == 20, "texture binding");

struct GFX_SHADER_REFERENCE {
  uint32_t reserved0[2];
  uint32_t counts;  // bits 2-7 first array, 8-13 second, 14-31 vertex input
  uint32_t reserved12[2];
  uint32_t program;  // 20, sr: shader program record
  KZPTR32<GFX_SCENE_PARAMETER> first;   // 24
  KZPTR32<GFX_SCENE_PARAMETER> second;  // 28
  KZPTR32<GFX_MATERIAL_PART> part;      // 32, set at linking
};
static_assert(sizeof(GFX_SHADER_REFERENCE) == 36, "shader reference");

struct GFX_MATERIAL_PART {
  uint32_t name_hash;
  uint32_t reserved4;
  uint16_t parameter_count;   // 8: the part's own parameters (at 40)
  uint16_t range_length;      // 10: the part's range of the data block
  uint16_t range_offset;      // 12
  uint16_t constants_size;    // 14
  uint16_t draw_kind;         // 16
  uint16_t reserved18[2];
  uint16_t record_offset;     // 22: its GFX_PART_RECORD in the data block
  uint16_t function_offset;   // 24
  uint16_t count_offset;      // 26
  uint32_t reserved28;
  KZPTR32<GFX_SHADER_REFERENCE> vertex_shader;  // 32
  KZPTR32<GFX_SHADER_REFERENCE> pixel_shader;   // 36
  KZPTR32<GFX_SCENE_PARAMETER> parameters;      // 40
  uint32_t constants;                           // 44, sr: static constants
  uint32_t pointer48;                           // 48, sr: not used by the runtime
  uint32_t bindings;                            // 52, sr: sampler and stream list
  KZPTR32<GFX_MATERIAL> material;               // 56, set at linking
};
static_assert(sizeof(GFX_MATERIAL_PART) == 60, "material part");

struct GFX_MATERIAL {
  uint32_t name_hash;
  uint32_t reserved4;
  uint16_t part_count_word;  // part count in bits 1-15
  uint16_t enable_offset;    // of the material's enable word in the data block
  KZPTR32<GFX_MATERIAL_PART> parts;     // 12
  KZPTR32<GFX_SCENE_DEFINITION> owner;  // 16, set at linking
  uint32_t PartCount() const { return part_count_word >> 1; }
};
static_assert(sizeof(GFX_MATERIAL) == 20, "material");

// Vertex layout of a definition's geometry (the fields binding touches).
struct GFX_SCENE_VERTEX_LAYOUT {
  uint32_t device_object;
  uint32_t vertex_size;
  uint32_t stream_count;
  uint32_t element_count;
  uint32_t elements;  // sr: 64-byte element formats
};
static_assert(sizeof(GFX_SCENE_VERTEX_LAYOUT) == 20, "vertex layout");

constexpr uint16_t GFX_DEFINITION_STORED = 0x1;
constexpr uint16_t GFX_DEFINITION_BOUND = 0x2;

struct GFX_SCENE_DEFINITION {
  uint32_t name_hash;  // not used by the scene runtime but by look-ups by name
  KZPTR32<KZPTR32<GFX_EXPRESSION>> programs;  // 4
  uint16_t parameter_count;
  uint16_t slot_count;
  uint16_t material_count;
  uint16_t data_size;
  uint16_t program_count;
  uint16_t flags;
  uint32_t frame_stamp;
  KZPTR32<GFX_SCENE_PARAMETER> parameters;  // 24: parameter_count + program_count
  KZPTR32<GFX_TEXTURE_SLOT> slots;          // 28
  KZPTR32<GFX_MATERIAL> materials;          // 32, followed by every material's parts
  KZPTR32<GFX_SCENE_VERTEX_LAYOUT> layout;  // 36
  KZPTR32<GFX_SCENE_DEFINITION> next;       // 40, registered list
  KZPTR32<GFX_SCENE_DEFINITION> previous;   // 44
};
static_assert(sizeof(GFX_SCENE_DEFINITION) == 48, "scene definition");
static_assert(offsetof(GFX_SCENE_DEFINITION, parameters) == 24 && offsetof(GFX_SCENE_DEFINITION, next) == 40,
              "scene definition fields");

// One drawable instance of a definition.
constexpr uint32_t GFX_NODE_DRAWN_IN_PLACE = 0x1;
constexpr uint32_t GFX_NODE_STORED = 0x2;
constexpr uint32_t GFX_NODE_COPY_MARK = 0x4;
constexpr uint32_t GFX_NODE_BOUND_SOURCES = 0x8;
constexpr uint32_t GFX_NODE_CHANGED = 0x10;
constexpr uint32_t GFX_NODE_REFRESH_MARKS = 0x20;
constexpr uint32_t GFX_NODE_INSTANCE_REFRESH = 0x40;

struct GFX_PART_RECORD {
  uint32_t words[4];
};
static_assert(sizeof(GFX_PART_RECORD) == 16, "part record");

struct GFX_SCENE_NODE {
  uint32_t name_hash;
  KZPTR32<GFX_PART_RECORD> draw_list;
  uint32_t definition_name;
  uint32_t flags;  // low 16 bits flags; bytes 2 and 3 the enabled material range
  uint32_t change_count;
  uint32_t pass_mask;
  uint32_t frame_stamp;
  KZPTR32<GFX_SCENE_DEFINITION> definition;
  KZPTR32<uint8_t> data;
  KZPTR32<KZPARAMETER_TABLE> parameter_table;
};
static_assert(sizeof(GFX_SCENE_NODE) == 40, "scene node");
static_assert(offsetof(GFX_SCENE_NODE, definition) == 28 && offsetof(GFX_SCENE_NODE, parameter_table) == 36,
              "scene node fields");

// Channel: target kind in type bits 27-31, value kind in 24-26, constant
// components in 12-23, present components in 0-11.
struct GFX_SCENE_CHANNEL {
  uint32_t key1;
  uint32_t key2;
  uint32_t type;
  uint32_t target;      // sr, then the window offset of the target
  uint32_t sub_target;  // visibility: the part; target kind 19: the record
  uint32_t data;        // sr, then the window offset of the component data
};
static_assert(sizeof(GFX_SCENE_CHANNEL) == 24, "scene channel");

// A component curve: 12 bytes, 16 when looping.
constexpr uint32_t GFX_CURVE_LOOPING = 0x80000000u;
struct GFX_ANIM_CURVE {
  uint32_t state;     // bits 0-13 last key, 14-27 cursor, 31 looping
  uint32_t keys;      // sr, then window offset: last key + 1 floats
  uint32_t segments;  // sr, then window offset: last key segments {a, b, c, d}
  float reciprocal;   // looping only
};
static_assert(sizeof(GFX_ANIM_CURVE) == 16, "looping curve");
constexpr uint32_t GFX_CURVE_SIZE = 12;
constexpr uint32_t GFX_LOOPING_CURVE_SIZE = 16;

// The 160-byte scene header.
constexpr uint32_t GFX_INSTANCE_LOOPING = 0x1;
constexpr uint32_t GFX_INSTANCE_WRAPPED = 0x2;
constexpr uint32_t GFX_INSTANCE_KEEP = 0x4;
constexpr uint32_t GFX_INSTANCE_REFRESHES_NODES = 0x8;
constexpr uint32_t GFX_INSTANCE_CLONE = 0x1;
constexpr uint32_t GFX_INSTANCE_OWNS_SKELETONS = 0x2;

struct GFX_SCENE_INSTANCE;
struct GFX_SCENE_INSTANCE_HEADER {
  uint32_t name;  // sr: UTF-16 name
  uint32_t name_hash;
  float time;
  float start_time;
  float end_time;
  uint32_t flags;
  int32_t channel_count;
  uint32_t channels;  // 28
  int32_t texture_count;
  uint32_t textures;  // 36
  int32_t definition_count;
  uint32_t definitions;  // 44
  int32_t node_count;
  uint32_t reserved52;
  uint32_t nodes;  // 56
  int32_t part_count;
  uint32_t parts;  // 64
  int32_t skeleton_count;
  uint32_t skeletons;  // 72
  int32_t item3_count;
  uint32_t items3;        // 80
  uint32_t mathnode;      // 84
  uint32_t parameter_table;  // 88
  int32_t camera_count;
  uint32_t cameras;  // 96
  int32_t item2_count;
  uint32_t items2;  // 104
  uint32_t instance_flags;  // 108
  uint32_t clone_flags;     // 112
  uint32_t clone_count;     // 116
  uint32_t root;            // 120
  uint32_t source;          // 124
  uint32_t clone_next;      // 128
  uint32_t clone_previous;  // 132
  int32_t font_count;
  uint32_t fonts;  // 140
  uint32_t reserved144[2];
  int32_t text_count;
  uint32_t texts;  // 156
};
static_assert(sizeof(GFX_SCENE_INSTANCE_HEADER) == 160, "scene header");
static_assert(offsetof(GFX_SCENE_INSTANCE_HEADER, instance_flags) == 108 &&
                  offsetof(GFX_SCENE_INSTANCE_HEADER, fonts) == 140 && offsetof(GFX_SCENE_INSTANCE_HEADER, texts) == 156,
              "scene header fields");

// Stored record sizes of the arrays a header points at.
constexpr uint32_t GFX_SCENE_TEXTURE_SIZE = 240;
constexpr uint32_t GFX_SCENE_PART_SIZE = 128;
constexpr uint32_t GFX_SCENE_SKELETON_SIZE = 224;
constexpr uint32_t GFX_SCENE_ITEM3_SIZE = 128;
constexpr uint32_t GFX_SCENE_CAMERA_SIZE = 96;
constexpr uint32_t GFX_SCENE_ITEM2_SIZE = 96;
constexpr uint32_t GFX_SCENE_FONT_SIZE = 124;
constexpr uint32_t GFX_SCENE_TEXT_SIZE = 224;

struct KZFONT_DATA;

// A text object as a scene stores it: the text object's fields at the
// offsets of its 32-bit image (the transform at 32, the colour at 112 and
// the shadow colour at 144 are channel targets), then the words of the UI's
// text classes, kept and not read here but for the name at 208. As stored
// the interface word, the font and every pointer are 0 but the name (self-
// relative); binding sets the interface word to the text class's and makes
// the name an address; the font is the user's to set once bound. The UI
// reads two words of its own: the flag word at 172, whose low byte is the
// part's flag byte (bit 7 hides the part, bit 0 makes it clickable; the
// other bits of the word are 0 as stored), and the part id at 192 that
// marking a layout's parts clickable matches.
struct GFX_SCENE_TEXT {
  uint32_t interface_word;  // window offset of a GFX_SCENE_TEXT_INTERFACE
  uint32_t reserved4[3];
  float pen[4];  // pen x and y, then the two floats of the glyph origin
  float transform[4][4];
  float left, right, top, bottom;
  uint32_t colour;
  int32_t justification;
  int32_t wrap;
  float smallest_scale;
  float shadow_offset[4];
  uint32_t shadow_colour;
  int32_t shadow;
  uint32_t style;
  KZPTR32<const KZFONT_DATA> font;
  char16_t delimiter;
  uint16_t reserved162;
  int32_t measure_only;
  uint32_t reserved168;
  uint32_t flags;
  int32_t skip_lines;
  uint32_t reserved180[3];
  uint32_t part_id;
  uint32_t reserved196[3];
  uint32_t name;  // sr: UTF-16 name, or 0 for none
  uint32_t reserved212[3];
};
static_assert(sizeof(GFX_SCENE_TEXT) == GFX_SCENE_TEXT_SIZE, "scene text object");
constexpr uint32_t GFX_SCENE_TEXT_HIDDEN = 0x80u;
constexpr uint32_t GFX_SCENE_TEXT_CLICKABLE = 0x01u;
constexpr uint32_t GFX_SCENE_TEXT_FLAG_BYTE = 0xFFu;
// The flag byte read as the signed byte it is stored as: negative hides.
inline int8_t Gfx_SceneTextFlagByte(const GFX_SCENE_TEXT* text) {
  return static_cast<int8_t>(text->flags & GFX_SCENE_TEXT_FLAG_BYTE);
}
static_assert(offsetof(GFX_SCENE_TEXT, pen) == 16 && offsetof(GFX_SCENE_TEXT, transform) == 32 &&
                  offsetof(GFX_SCENE_TEXT, left) == 96 && offsetof(GFX_SCENE_TEXT, colour) == 112 &&
                  offsetof(GFX_SCENE_TEXT, shadow_offset) == 128 && offsetof(GFX_SCENE_TEXT, shadow_colour) == 144 &&
                  offsetof(GFX_SCENE_TEXT, style) == 152 && offsetof(GFX_SCENE_TEXT, font) == 156 &&
                  offsetof(GFX_SCENE_TEXT, delimiter) == 160 && offsetof(GFX_SCENE_TEXT, measure_only) == 164 &&
                  offsetof(GFX_SCENE_TEXT, flags) == 172 && offsetof(GFX_SCENE_TEXT, skip_lines) == 176 &&
                  offsetof(GFX_SCENE_TEXT, part_id) == 192 && offsetof(GFX_SCENE_TEXT, name) == 208,
              "scene text object fields");

// Window-offset pointer helpers for the plain 32-bit fields.
template <typename T>
inline T* Gfx_ScenePtr(uint32_t offset) {
  return static_cast<T*>(Window_FromOffset(offset));
}
