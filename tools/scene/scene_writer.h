// Writes stored scene records: a 160-byte header with its name, channels
// (constants and curves, value storage), definitions (parameters with
// their alias chains, computed parameters and their programs, texture
// slots, materials with parts and part parameters), nodes with their
// default data, cameras, second- and third-kind items, texture records with
// their pixels, math-node data, fonts, text objects, all with self-relative
// pointers from the record's start. Tests and the default content bind
// what it writes in place.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace scene_writer {

struct PARAMETER {
  uint32_t name_hash = 0;
  uint32_t type_hash = 0xc9a55e95u;
  uint16_t flags = 0;
  uint16_t stride = 4;
  uint16_t value_offset = 0;
  uint16_t link_offset = 0;
  float scale = 1.0f;
  uint32_t format = 0x00930204u;  // one float
  int8_t first_step = 0;
  int8_t second_step = 0;
  uint16_t index = 0;
  std::vector<PARAMETER> aliases;  // the rest of the alias chain, in order
};

struct SLOT {
  uint32_t name_hash = 0;
  uint16_t flags = 0;
  uint16_t derived_mask = 0;
  uint16_t binding_offset = 0;
  uint16_t sampler_offset = 0;
  uint32_t settable = 0;
  std::vector<SLOT> chain;
};

// A shader reference with its program record (kind 0 vertex, 1 pixel) and
// the program's text; `input` is the vertex-input word (bits 14-31).
struct SHADER {
  int present = 0;
  uint32_t kind = 0;
  std::string text;
  uint32_t input = 0;
};

struct PART {
  uint32_t name_hash = 0;
  uint16_t range_offset = 0;
  uint16_t range_length = 0;
  uint16_t record_offset = 0;
  uint16_t draw_kind = 0;
  uint16_t function_offset = 0;
  uint16_t count_offset = 0;
  std::vector<uint8_t> constants;  // the static constant block
  SHADER vertex_shader;
  SHADER pixel_shader;
  std::vector<PARAMETER> parameters;
};

struct MATERIAL {
  uint32_t name_hash = 0;
  uint16_t enable_offset = 0;
  std::vector<PART> parts;
};

struct DEFINITION {
  uint32_t name_hash = 0;
  uint16_t data_size = 0;
  std::vector<PARAMETER> parameters;
  std::vector<PARAMETER> computed;              // one per program
  std::vector<std::vector<uint8_t>> programs;   // stored expression programs
  std::vector<SLOT> slots;
  std::vector<MATERIAL> materials;
};

struct NODE {
  uint32_t name_hash = 0;
  int32_t definition = -1;    // index into the scene's definitions
  std::vector<uint8_t> data;  // the default data block (definition data size)
};

struct CURVE {
  std::vector<float> keys;      // last key + 1
  std::vector<float> segments;  // 4 per segment {a, b, c, d}
  int looping = 0;
};
struct COMPONENT {
  int present = 0;
  int constant = 0;
  float value = 0.0f;
  CURVE curve;
};

struct CHANNEL {
  uint32_t key1 = 0;
  uint32_t key2 = 0;
  uint32_t target_kind = 0;
  uint32_t value_kind = 0;
  std::vector<COMPONENT> components;  // component b at index b
  // Value channels (target kind 15): the stored value.
  std::vector<uint8_t> value;
  uint32_t sub_target = 0;
};

struct ITEM {
  std::u16string name;
  uint32_t name_hash = 0;  // 0: the writer computes it
  float position[3] = {0.0f, 0.0f, 0.0f};  // the matrix's translation row
  float first_axis[3] = {1.0f, 0.0f, 0.0f};
  float third_axis[3] = {0.0f, 0.0f, 1.0f};
  float value84 = 0.0f;    // the two animatable values
  uint32_t value88 = 0;
  std::vector<std::pair<uint32_t, float>> parameters = {};  // a table of float rows by key at 76, when any
  uint32_t flags = 0;  // the flag word at 92
};

// A texture record (stored, self-relative) and its pixels, levels in
// order as the format lays them out.
struct TEXTURE {
  uint32_t name_hash = 0;
  uint32_t format = 21;  // A8R8G8B8
  uint32_t width = 1;
  uint32_t height = 1;
  uint32_t levels = 1;
  std::vector<uint8_t> pixels;
};

// The math-node data block: its constant vectors, local and parameter
// floats, slot descriptors, the indirect table (stored empty) and one
// binding record per external indirect slot, in slot order.
struct MATHNODE_BINDING {
  int16_t kind = 3;
  uint16_t target = 0;
  uint32_t name_hash = 0;
  uint16_t parameter = 0;  // kind 2
};
struct MATHNODE {
  int present = 0;
  std::vector<float> constants;  // 4 a vector
  std::vector<float> locals;
  std::vector<float> parameters;
  std::vector<std::pair<uint32_t, uint32_t>> slots;  // {name hash, slot word}
  uint16_t indirect_count = 0;
  std::vector<MATHNODE_BINDING> bindings;
};

// A text object: the text object's construction values (pen at 0 with
// 1, 1 after it, identity transform) but for these; its font is set once
// bound.
struct TEXT {
  std::u16string name;  // empty: none
  float box[4] = {};    // left, right, top, bottom
  uint32_t colour = 0xFFFFFFFFu;
  int32_t justification = 0;
  int32_t wrap = 0;
  uint32_t shadow_colour = 0xFF000000u;
  uint32_t style = 0x10;
  uint8_t flags = 0;  // the flag byte: bit 7 hidden, bit 0 clickable
  uint32_t part_id = 0;
};

struct SCENE {
  std::u16string name = u"scene";
  uint32_t name_hash = 0;  // 0: the writer computes it (keep_zero_hash leaves 0)
  int keep_zero_hash = 0;
  float start_time = 0.0f;
  float end_time = 0.0f;
  uint32_t flags = 0;
  std::vector<CHANNEL> channels;
  std::vector<DEFINITION> definitions;
  std::vector<NODE> nodes;
  std::vector<ITEM> cameras;
  std::vector<ITEM> items2;
  std::vector<ITEM> items3;  // third-kind items (128 bytes)
  std::vector<TEXTURE> textures;
  MATHNODE mathnode;
  // Font records as the font writer builds them (the record at 0, its
  // tables after it).
  std::vector<std::vector<uint8_t>> fonts;
  std::vector<TEXT> texts;
};

// The record's bytes; the first byte is the header and the whole record
// wants 16-byte alignment.
std::vector<uint8_t> SceneWriter_Build(const SCENE& scene);

// Format words of common shapes.
constexpr uint32_t FormatWord(uint32_t element_size, uint32_t bits, uint32_t position, uint32_t rows,
                              uint32_t columns, uint32_t length, int column_major = 1, int sets_changed = 0) {
  return element_size | (bits << 4) | (position << 10) | (sets_changed ? 0x8000u : 0) |
         (column_major ? 0x10000u : 0) | (rows << 17) | (columns << 20) | (length << 23);
}
constexpr uint16_t Flags(uint32_t kind, int32_t cls) {
  return static_cast<uint16_t>((kind << 9) | ((static_cast<uint32_t>(cls) & 15) << 12));
}

}  // namespace scene_writer
