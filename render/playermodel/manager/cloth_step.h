// A floor model's cloth step and cloth draw of one garment (0 shorts, 1
// jersey) through the node's cloth slot: the slot is stamped with the
// frame, its anchor reset (refresh mark) or updated from the body's joint
// matrices, and the garment's cloth job submitted with the anchor's force;
// the draw binds the job to the garment's mesh and draws it with the body
// palette.
//
// Main thread, while a frame is recorded.
#pragma once
#include <cstdint>

struct GFX_PALETTE_BLOCK;
struct GFX_SCENE_INSTANCE;
struct PLAYERMODEL_NODE;

// The submitted job (0 for none: no slot, instance, joints, palette or
// open frame). `step` is the model's: 0 in its draws (the job's vertices
// are uploaded), 1 when it completes its rig jobs (no output).
uintptr_t PlayerCloth_StepGarment(PLAYERMODEL_NODE* node, int32_t garment, GFX_SCENE_INSTANCE* body,
                                  GFX_PALETTE_BLOCK* body_palette, float scale, int32_t step);
void PlayerCloth_DrawGarment(PLAYERMODEL_NODE* node, int32_t garment, GFX_SCENE_INSTANCE* part,
                             GFX_PALETTE_BLOCK* body_palette, uintptr_t job);
