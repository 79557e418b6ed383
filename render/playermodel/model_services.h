// What the player models ask of the areas above render and of the model
// parts still to come: the low-detail colours and visibility rules, node
// switches, garment scenes, the low-detail head, hand poses, the arena's draws and
// render marks, the presentation's prop material and face data, the match's
// reflection parameters and the instanced-effect service. The shell fills
// the table (PlayerModel_SetModelServices); an entry left null does
// nothing, finds nothing (no garment, no low head) and draws nothing.
//
// Main thread only.
#pragma once
#include <cstdint>

#include "engine/math/matrix.h"

class PLAYERMODEL;
struct GFX_MODEL;
struct GFX_PALETTE_BLOCK;
struct GFX_SCENE_INSTANCE;
struct GFX_SCENE_NODE;
struct GFX_SCENE_PART;
struct MATCH_PLAYER;
struct PLAYERMODEL_HAND_POSE;
struct PLAYERMODEL_NODE;

struct PLAYERMODEL_MODEL_SERVICES {
  // The low-detail colours of a variant (by class-name hash), the
  // low-detail visibility rules of a variant's part, a part rendered into
  // one of the player's textures.
  void (*bind_variant_colors)(PLAYERMODEL* model, MATCH_PLAYER* player, uint32_t class_hash);
  void (*apply_visibility_rules)(GFX_SCENE_INSTANCE* part, MATCH_PLAYER* player, uint32_t class_hash,
                                 int32_t part_index);
  void (*render_part_to_texture)(GFX_SCENE_INSTANCE* part, int32_t texture_index);
  // Shows or hides the entry or scene node of that name.
  void (*set_node_enabled)(GFX_SCENE_INSTANCE* instance, uint32_t name_hash, int32_t on);
  // Garment scenes of table 1 (plain), 2 (high-detail static) or 3
  // (low-detail static); null for none.
  GFX_SCENE_INSTANCE* (*get_jersey_scene)(MATCH_PLAYER* player, int32_t table);
  GFX_SCENE_INSTANCE* (*get_shorts_scene)(MATCH_PLAYER* player, int32_t table);
  // The manager's shared low-detail body of a body kind 0..3; null for none.
  GFX_SCENE_INSTANCE* (*get_shared_body)(int32_t kind);
  // One garment's cloth step (0 shorts, 1 jersey) from the node's cloth
  // slot, with or without output: its draw result; and a simulated
  // garment's draw.
  uintptr_t (*step_garment)(PLAYERMODEL_NODE* node, int32_t garment, GFX_SCENE_INSTANCE* body,
                            GFX_PALETTE_BLOCK* body_palette, float scale, int32_t with_output);
  void (*draw_cloth_part)(PLAYERMODEL_NODE* node, int32_t garment, GFX_SCENE_INSTANCE* part,
                          GFX_PALETTE_BLOCK* body_palette, uintptr_t result);
  // 15 hand matrices of a hand pose.
  void (*sample_hand_pose)(const PLAYERMODEL_HAND_POSE* pose, KZMATRIX* matrices);
  // Arena draws of an instance, of a geometry record with a transform and
  // skinned with a palette (the draw's word comes back); render marks.
  void (*draw_instance)(GFX_SCENE_INSTANCE* instance);
  void (*draw_mesh)(GFX_SCENE_PART* record, const KZMATRIX* transform);
  uint32_t (*draw_skinned_mesh)(GFX_SCENE_PART* record, const GFX_PALETTE_BLOCK* palette);
  void (*push_render_mark)(int32_t mark_index);
  void (*pop_render_mark)();
  // Presentation: the node's prop material, the low-detail head's face data.
  void (*setup_prop_material)(PLAYERMODEL_NODE* node, int32_t highlight);
  int32_t (*has_face_data)(GFX_SCENE_INSTANCE* head);
  void (*release_face_data)(GFX_SCENE_INSTANCE* head);
  void (*write_low_detail_face)(const float* face_source, float* head_parameters);
  // The match's five reflection parameters on a scene node.
  void (*set_reflection_parameters)(GFX_SCENE_NODE* node);
  // The instanced-effect service: a target part of an effect kind, one
  // instance of this frame.
  void (*register_effect_target)(int32_t kind, GFX_SCENE_PART* record, GFX_MODEL* skeleton);
  void (*add_effect_instance)(int32_t kind, const KZMATRIX* world);
};

// Copied; null restores the empty table.
void PlayerModel_SetModelServices(const PLAYERMODEL_MODEL_SERVICES* services);
const PLAYERMODEL_MODEL_SERVICES& PlayerModel_GetModelServices();
