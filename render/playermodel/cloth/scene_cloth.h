// Cloth of scene models that are not players (the baskets' nets): one
// instance per cloth definition with capsules of its own, made from the
// main heap at its first step and kept until its owner releases it. A step queues the frame's solve on
// the cloth workers against the owner's bone block; the draw that follows it
// in the frame takes the solved vertices into the scene's first part.
// Main thread, while a frame is recorded.
#pragma once
#include <cstdint>

#include "render/playermodel/cloth/cloth_resource.h"

struct CLOTH_JOB_PARAMETERS;
struct GFX_PALETTE_BLOCK;
struct GFX_SCENE_INSTANCE;
struct GFX_SKINNED_PART;

constexpr int32_t PLAYERMODEL_SCENE_CLOTH_SLOTS = 8;

struct PLAYERMODEL_SCENE_CLOTH {
  CLOTH_RESOURCE* definition;
  CLOTH_INSTANCE* instance;
  void* memory;
  CLOTH_JOB_PARAMETERS* job;  // this frame's, until its first draw
  uint32_t frame;                    // of the last step
  int32_t steps;
};
const PLAYERMODEL_SCENE_CLOTH* PlayerModel_GetSceneCloth(const CLOTH_RESOURCE* definition);

// Queues this frame's solve (a new instance starts from rest) and returns
// the instance; null without definition or bone block, or when no instance
// can be made. visible 0 solves without vertices to draw.
CLOTH_INSTANCE* PlayerModel_StepSceneCloth(CLOTH_RESOURCE* definition, GFX_PALETTE_BLOCK* bones,
                                           const float gravity[4], float scale, int32_t reset, float dt,
                                           int32_t visible);
// Draws the scene's first part with the cloth's vertices of this frame's
// step (a second draw of the frame shows the same vertices); nothing
// without scene or bone block.
void PlayerModel_DrawCloth(void* unused, GFX_SCENE_INSTANCE* scene, GFX_PALETTE_BLOCK* bones,
                           CLOTH_INSTANCE* instance);
// The sphere collider of capsule index (both ends on one point): its two
// radii; a change waits for the instance's job in flight.
void PlayerModel_SetClothSphere(CLOTH_INSTANCE* cloth, int32_t index, float radius0, float radius1);
// The bone block as a skinned part in frame memory (a job keeps it until
// the frame is replayed); null without room.
GFX_SKINNED_PART* PlayerModel_FrameSkinnedPart(const GFX_PALETTE_BLOCK* bones);
// The scene's first part drawn as a cloth mesh with the bone block; with
// a job its vertices are uploaded before the draw.
void PlayerModel_DrawClothScene(GFX_SCENE_INSTANCE* scene, const GFX_PALETTE_BLOCK* bones, CLOTH_JOB_PARAMETERS* job);
// Waits for the definition's jobs in flight, then frees its instance.
void PlayerModel_ReleaseSceneCloth(const CLOTH_RESOURCE* definition);
