// Writes stored models: the 224-byte model record first, then everything
// it points at, with self-relative references from the record's start
// (so the bytes bind wherever a 16-byte aligned copy of them lies), and the
// scene form the scene binding takes: a scene record with the model as its
// one skeleton. Triangle lists are stored padded to four triangles, as the
// bind needs; stream and index data marked for the GPU data block go into a
// block of their own, found through a resolver.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tools/scene/scene_writer.h"

namespace model_writer {

struct JOINT {
  std::u16string name;
  std::array<float, 3> bind{};
  std::array<float, 3> offset{};  // from the parent
  int16_t parent = -1;
};
struct INFLUENCE {
  uint16_t joint = 0;
  float weight = 0.0f;
};
struct GROUP {
  std::u16string name;
  uint16_t word = 0;
  uint32_t bit = 0;
  uint32_t name_hash = 0;  // 0: the name's
};
struct MORPH_BLOCK {
  uint32_t format = 0;  // 0-11
  uint32_t piece = 0;
  uint32_t component_offset = 0;
  std::vector<uint8_t> runs;  // {16-bit skip, 16-bit length, deltas} ...
};
struct MORPH {
  std::u16string name;
  std::vector<MORPH_BLOCK> blocks;
  uint32_t name_hash = 0;  // 0: the name's
};
struct DRAW {
  uint32_t type = 4;
  uint32_t first_index = 0;
  uint32_t index_count = 0;
  uint32_t primitive_count = 0;
  int32_t base_vertex = 0;
  uint32_t lowest_vertex = 0;
  uint32_t vertex_range = 0;
  uint16_t node = 0;
  uint16_t word = 0;
  uint32_t bit = 0;
  uint16_t piece = 0;
  uint16_t same_node = 0;
  uint16_t merge = 0;
  uint32_t group_hash = 0;
  // A bone map: the first register slot and one palette entry a slot
  // (entries with equal maps share one record).
  int bone_map = 0;
  uint16_t bone_first = 0;
  std::vector<int32_t> bone_entries;
};
struct CORNER {
  uint16_t vertex = 0;
  uint16_t slot = 0;
};
struct PIECE {
  uint32_t flags = 0;  // the vertex count is added
  uint32_t vertex_count = 0;
  uint32_t offset = 0;  // byte offset in its stream
  uint32_t stream = 0;
  std::vector<CORNER> triangles;  // three corners each
  int pad_triangles = 1;          // stored padded to a multiple of four
  int morph_references = 1;       // one per morph block over the piece
};
struct STREAM {
  uint32_t flags = 0;
  uint32_t repeat = 1;
  uint32_t stride = 0;
  uint32_t byte_size = 0;  // 0: the data's size
  std::vector<uint8_t> data;
  int in_gpu_block = 0;
};
struct SET {
  std::vector<float> weights;  // one per morph target (0 when short)
  std::vector<STREAM> streams;
  std::vector<PIECE> pieces;
};
struct ELEMENT {
  uint32_t usage_hash = 0;
  uint32_t usage_index = 0;
  uint32_t kind = 1;
  uint32_t stream = 0;
  uint32_t offset = 0;
  uint32_t type = 17;  // declaration type, or for kind 5 the component format
  int normalised = 0;
  std::array<float, 4> decode{1, 1, 1, 1};
  std::array<float, 4> encode{1, 1, 1, 1};
};
struct MODEL {
  std::u16string name = u"model";
  uint32_t key = 0;  // the name's look-up word; 0: the name's hash at bind
  uint32_t flags = 0;
  uint32_t data_state = 0;
  float radius = 1.0f;
  std::array<float, 3> centre{};
  std::array<int8_t, 4> element_indices{-1, -1, -1, -1};
  uint32_t accumulator_bytes = 0;
  std::vector<JOINT> joints;
  std::vector<std::vector<INFLUENCE>> extra_joints;
  std::vector<GROUP> groups;
  std::vector<MORPH> morphs;
  std::vector<DRAW> draws;
  std::vector<SET> sets;
  std::vector<ELEMENT> elements;
  uint32_t index_bits = 16;
  std::vector<uint32_t> indices;
  int indices_in_gpu_block = 0;
  std::vector<uint32_t> side_words;  // one side record each
};

struct BUILT {
  std::vector<uint8_t> bytes;      // the record at 0
  std::vector<uint8_t> gpu_block;  // what the resolver hands out (offset = stored value - 1)
};
BUILT ModelWriter_Build(const MODEL& model);
// Several models as one array of records (the first at 0), each followed
// by what it points at.
BUILT ModelWriter_BuildArray(const std::vector<MODEL>& models);

// The scene form: a scene record whose one skeleton is the model (its
// stream and index data in the GPU data block, which the scene's item
// carries as its temporary block, or inline), one node a node index its
// draw entries name, each of one definition whose material draws the
// model with the form's vertex shader (the skinned model's by default) and pixel shader
// (the skinned model's by default; its part's constants: the
// position's decode scale in vertex register 38, 1 in 39.x for a
// dual-quaternion palette, the colour in pixel register 0), and a part
// placing the model at the origin with the scene's nodes as its node
// table, identity joint matrices, no morph weight and every group shown.
// A named scene node of the scene form, with float parameters of its own
// (name hash, float count 1-4) behind the definition's 32 data bytes.
// Nodes of one kind share one definition: give them the same parameters
// and slots.
struct FORM_NODE {
  uint32_t name_hash = 0;
  std::vector<std::pair<uint32_t, uint16_t>> parameters;
  uint32_t kind = 0;  // the name of its definition (0: the node's own name)
  // Nonzero: the node's own colour, a four-float parameter of this name
  // that its part loads into pixel register 0 from the node's data (a
  // state record of its range) in place of the form's static colour, so
  // a caller recolours the node between draws. Starts as the form's colour,
  // or as the node's four values when it has no other parameter.
  uint32_t colour_parameter = 0;
  // Nonzero (with a colour parameter): a textured node. Its part draws
  // with the textured pixel shader and carries, in its range, pixel
  // registers 0-2 (the colour; 2.x the slot's "_ENABLE", 1 while a texture
  // is bound), vertex register 37 (the texture coordinate's transform) and
  // stage 0's sampler, whose texture the slot of this name binds.
  uint32_t texture_slot = 0;
  // The transform's parameter (four floats: scale u, v, offset u, v) and
  // a one-float parameter on its offset u alone; 0: none.
  uint32_t uv_parameter = 0;
  uint32_t offset_parameter = 0;
  std::array<float, 4> uv{1, 1, 0, 0};
  // The name of the texture the slot binds as the scene binds (0: none
  // until a caller binds one).
  uint32_t texture_name = 0;
  // The name of its definition's material (0: the skinned model's), so
  // that a caller asking for the material by name finds this node's. It and
  // the fields below come last, so that the callers' braced lists keep
  // their fields.
  uint32_t material = 0;
  // A textured node's pixel shader in place of the textured one (empty:
  // textured), and a one-float parameter it reads in pixel register 1.x
  // (0: none).
  std::string pixel_shader = {};
  uint32_t reference_parameter = 0;
};
struct SCENE_FORM {
  std::u16string name = u"scene";
  uint32_t name_hash = 0;  // 0: the name's
  std::u16string part = u"part";
  uint32_t part_hash = 0;  // 0: the part name's
  uint32_t part_flags = 0;
  // Further parts placing the same model, each under its own name (hash of
  // the name) with its own matrices, weights and switch words.
  std::vector<std::u16string> more_parts;
  // The further parts' hashes by index, the same model's parts and then
  // the further models' (missing or 0: the name's).
  std::vector<uint32_t> more_part_hashes;
  // Further models, each a skeleton of its own after the first (the same
  // vertex layout), placed by a part of its own under the name beside it;
  // their draw entries name the scene's nodes as the first model's do.
  std::vector<std::pair<MODEL, std::u16string>> more_models;
  std::array<float, 4> colour{1, 1, 1, 1};
  // The shaders of its material's part, by their names among the game's
  // shaders.
  std::string pixel_shader = "skinned_model.ps";
  std::string vertex_shader = "skinned_model.vs";
  int gpu_block = 0;  // the data marked for the GPU data block goes there
  // Named nodes in order (at least as many as the draw entries name);
  // empty: one node a node index, named from the scene's hash.
  std::vector<FORM_NODE> nodes;
  // Texture slots by name hash of the node of the same index, behind its
  // parameters.
  std::vector<std::vector<uint32_t>> node_slots;
  // The starting floats of the node of the same index's parameters, in
  // order (missing: 0).
  std::vector<std::vector<float>> node_values;
  scene_writer::MATHNODE mathnode;  // the scene's math-node block, when present
  std::vector<scene_writer::TEXT> texts;  // the scene's text objects
  float end_time = 0.0f;                  // the scene's time runs from 0 to here
  std::vector<scene_writer::ITEM> items3;  // the scene's third-kind items (locators)
  std::vector<scene_writer::TEXTURE> textures;  // the scene's own textures
  // A part's section data by part index (in the parts' order above): the
  // bytes behind the parts, the part's section word pointing at them.
  std::vector<std::pair<int32_t, std::vector<uint8_t>>> section_data;
};
struct SCENE_BUILT {
  std::vector<uint8_t> bytes;      // the scene record at 0
  std::vector<uint8_t> gpu_block;  // the temporary block: offset = stored value - 1
};
SCENE_BUILT ModelWriter_BuildScene(const MODEL& model, const SCENE_FORM& form);

// The name hash models use for joints, groups and morph targets.
uint32_t ModelWriter_Hash(const std::u16string& name);

// The default data set's made-up skinned model: a flat bar of two joints
// ("root" at the origin, "tip" one unit along x) and an extra joint
// ("middle") blending both, one quad piece a joint in a stream of 16-bit
// positions and normals (1/1024 units) beside a static stream of blend
// indices and weights, 16-bit indices, one 16-bit morph target ("lift",
// the tip's two vertices up by 0.25 at weight 1), groups "near" and "far",
// draw entries that may merge, and two buffer sets.
MODEL ModelWriter_DefaultModel();
constexpr float kDefaultPositionScale = 1.0f / 1024.0f;

}  // namespace model_writer

namespace model_writer {
// The orbit camera's floor marker: a flat disc of radius 20 in the floor
// plane (a fan of 12 triangles about its centre) on one joint.
MODEL ModelWriter_MarkerModel();
// A flat rectangle facing +z from (x0, y0) to (x1, y1) on one joint, its
// bounding sphere about its centre (the option rows' plates).
MODEL ModelWriter_PlateModel(float x0, float y0, float x1, float y1);
// The same plate with a texture coordinate at each corner, the whole
// texture upright over it (a picture's or a logo's plate).
MODEL ModelWriter_TexturedPlateModel(float x0, float y0, float x1, float y1);

// The HORSE aim's overlay, in the screen plane (x right, y down, units of
// the overlay's rectangle): joint 0 the root, then one quad a joint: the
// path strip's segments (16 long, 4 wide, along x), two window strips
// (12 long; 12 and 6 wide), the result marker (a diamond of radius 8) and
// the target marker (a square of side 12).
MODEL ModelWriter_HorseAimOverlayModel();

// The celebration confetti's particle model: no geometry of its own, only
// the particle systems' layout (stream 0 the random values, four shorts;
// stream 1 the particle: position and speed, four shorts; direction as the
// normal, four shorts; the payload pair as blend weights, two floats) over
// one made-up particle in each stream.
MODEL ModelWriter_ConfettiModel();

// The default data set's model package "models.iff": the default model's
// scene form as the scene item "bar", and the marker scene (0xc841436f)
// with the disc as its part keyed "ball", the HORSE aim's overlay, the
// scene item "confetti" and the floor indicators' three pieces.
int ModelWriter_BuildPackage(std::vector<uint8_t>* out);
// The three-point contest's package "three_pt_shootout.iff": the rack
// scene (its palette material's five parts, one a rack, each with its
// made-up colour as the pixel colour constant) and the money-ball rack's
// (one part of its own colour), each with its stand: the default model's
// scene form under the stand's name, in grey.
int ModelWriter_BuildContestRackPackage(std::vector<uint8_t>* out);
// The rack scene alone (the package's first item).
std::vector<uint8_t> ModelWriter_BuildContestRackScene();
extern const float CONTEST_RACK_COLOURS[5][4];
extern const float CONTEST_MONEY_RACK_COLOUR[4];
// A fuzz input: the blob's size (32 bits), the blob, then the GPU data block.
std::vector<uint8_t> ModelWriter_FuzzInput(const BUILT& built);
}  // namespace model_writer
