// Scene parts: the drawable pieces of a scene, each placing one of the
// scene's models. Binding fixes a part's stored pointers up (and binds its
// model by name), unbinding undoes that; a bound part computes its world
// matrices, is tested against a view, draws, and shows or hides named
// pieces of its model through switch bits.
//
// A part is a 128-byte record of the scene's data. Stored pointers are
// self-relative (target - field + 1, 0 for none); bound ones are window
// offsets (KZPTR32).
//
// Main thread only.
#pragma once
#include <cstdint>

#include "engine/math/matrix.h"
#include "engine/memory/window.h"

struct GFX_COMMAND_WRITER;
struct GFX_MODEL;
struct GFX_MODEL_GROUP;
struct GFX_PALETTE_BLOCK;
struct GFX_VIEW;

// Flag word bits; bits 16 to 31 go to the draw as its bits 0 to 15.
constexpr uint32_t GFX_PART_SCALE_RADIUS = 0x1;     // the radius scale applies; draw flag 1
constexpr uint32_t GFX_PART_DRAW_FLAG_2 = 0x2;      // draw flag 2
constexpr uint32_t GFX_PART_SKIP_VIEW_TEST = 0x4;
constexpr uint32_t GFX_PART_WIDE_VIEW_TEST = 0x8;   // visible up to 2r behind the near plane
constexpr uint32_t GFX_PART_HIDDEN = 0x10;
constexpr uint32_t GFX_PART_FACE_CAMERA = 0x20;

struct GFX_SCENE_PART {
  KZMATRIX local;                        // 0
  KZPTR32<const char16_t> name;          // 64
  uint32_t name_hash;                    // 68, filled by the scene's bind when 0
  uint32_t class_flags;                  // 72: the owner's classification of the part (the arena's)
  uint32_t reserved76;
  KZPTR32<const char16_t> model_name;    // 80
  uint32_t model_name_hash;              // 84
  KZPTR32<GFX_MODEL> model;              // 88
  uint32_t flags;                        // 92
  float radius_scale;                    // 96
  KZPTR32<KZMATRIX> world_matrices;      // 100: one per model joint; the first places the bounding sphere
  KZPTR32<const uint8_t> drawing_record;  // 104: the scene's shared drawing record
  KZPTR32<const uint8_t> parameter_values;  // 108
  KZPTR32<uint32_t> switch_words;        // 112
  uint32_t reserved116;
  // The owner's section data (see below): stored self-relative, fixed up
  // by the bind into a window offset.
  uint32_t section_data;                 // 120
  // The owner's float parameter table: a window offset the owner sets,
  // not stored.
  uint32_t parameter_table;              // 124
};
static_assert(sizeof(GFX_SCENE_PART) == 128, "stored scene part");

// A part's section data: a count word, three reserved words and then that
// many records of GFX_SCENE_SECTION_SIZE bytes, laid out by the owner.
constexpr uint32_t GFX_SCENE_SECTION_HEADER = 16;
constexpr uint32_t GFX_SCENE_SECTION_SIZE = 236;

// Checks the part against its scene data [data, data + size) and then
// fixes its pointers (64, 80, 100, 104, 108, 112, 120) up and binds its model:
// the first of the scene's bound models whose name equals the part's model
// name, none when no model carries it; without a model name (or models)
// the stored model pointer is fixed up and must name one of the models.
// 0, with nothing written, when a pointer lands outside the data, a text
// does not end inside it, the world matrices (one per joint of the model,
// at least one), the parameter values (the morph weights: one float per
// morph target, at least one) or the switch words (as many as the model's
// groups address) or the section data (its count's records) do not fit,
// or what the part's operations write overlaps the part or its model.
int Gfx_FixUpScenePart(GFX_SCENE_PART* part, GFX_MODEL* models, int32_t model_count, const void* data,
                       uint32_t data_size);
// Each non-zero pointer (64, 80, 100, 104, 108, 112, 120, then 88) back to its
// stored form; 1.
int Gfx_UnfixScenePart(GFX_SCENE_PART* part);

// Root = the local transform (turned to face the current view when the
// part says so); the world matrices follow the model's joints from it.
void Gfx_ComputeScenePartMatrices(GFX_SCENE_PART* part);
void Gfx_ApplyScenePartParameters(GFX_SCENE_PART* part);
// The first switch entry of the part's model with the key; null without a
// model or a match.
const GFX_MODEL_GROUP* Gfx_FindScenePartSwitch(const GFX_SCENE_PART* part, uint32_t key_hash);
// 1 unless the part's bounding sphere lies wholly outside the view (or the
// part has no model or no world matrices). The view's planes are brought
// up to date; a widened test moves the near plane 2r toward the eye for
// this test only.
int Gfx_IsScenePartVisible(const GFX_SCENE_PART* part, GFX_VIEW* view);
// 1 when the part was drawn into the current frame: it has a model and
// world matrices, neither it nor the current view hides it, and it is
// visible in the current view unless it skips the test. The model is
// skinned by the world matrices and drawn through the node table (the
// drawing record: the scene's nodes, or none) with the parameter values
// as its morph weights.
int Gfx_DrawScenePart(const GFX_SCENE_PART* part);
// 1 when Gfx_DrawScenePart would draw the part now, at its world matrices
// as they stand (a writer, a model, neither hidden, in view).
int Gfx_IsScenePartDrawn(const GFX_SCENE_PART* part);
// What Gfx_DrawScenePart records for the part, once for each of `count`
// palettes in turn (each built from one placing of the part), untimed and
// with the model's geometry left wanted, before(argument, i) ahead of the
// i-th (see Gfx_RecordModelInstances): for callers that draw one part in
// many places, which test each placing with Gfx_IsScenePartDrawn, time the
// run as model recording and clear the wanted geometry after it. 0 when
// nothing was recorded.
int Gfx_RecordScenePartInstances(GFX_COMMAND_WRITER* writer, const GFX_SCENE_PART* part,
                                 const GFX_PALETTE_BLOCK* const* palettes, uint32_t count,
                                 void (*before)(void* argument, uint32_t instance), void* argument);
// The entry's mask bits in the part's switch word of the entry's index;
// entries address only words the part's model has (others read 0 and are
// not written).
int Gfx_IsScenePartSwitchOn(const GFX_SCENE_PART* part, const GFX_MODEL_GROUP* entry);
void Gfx_SetScenePartSwitch(GFX_SCENE_PART* part, const GFX_MODEL_GROUP* entry, int32_t on);
