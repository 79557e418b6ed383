// What sits between a player and the cloth solver: the garment scenes and
// cloth definitions chosen by the player's uniform and body type (from the
// uniform model tables), the cloth slots that hold a player's cloth
// instances in caller memory, and the per-frame anchors computed from the
// player's joints (a pull for the shorts, pushes of two joints for the
// jersey).
//
// Main thread only.
#pragma once
#include <cstdint>

#include "engine/math/matrix.h"

struct CLOTH_INSTANCE;
struct GFX_MODEL;
struct GFX_SCENE_INSTANCE;
struct MATCH_PLAYER;

// Joint name hashes of the player skeleton the anchors read.
constexpr uint32_t PLAYERCLOTH_JOINT_HASHES[5] = {0x0ca6413du, 0x65976224u, 0x5733871bu, 0xb21ab9f9u, 0xbb538070u};
constexpr uint32_t PLAYERCLOTH_SHARED_DEFINITION = 0x3229f59cu;
// A turn of the facing direction whose dot product with the last falls
// below this is sharp.
constexpr float PLAYERCLOTH_SHARP_TURN_DOT = 0.7f;
// The instance starts at the first 128-byte boundary this far past its slot.
constexpr uint32_t PLAYERCLOTH_SLOT_HEADER = 48;

struct PLAYERCLOTH_JERSEY_SLOT {
  CLOTH_INSTANCE* instance;
  float previous_height;  // of the reference joint
  float pushes[2];        // of the two jersey joints
  float direction[4];
  uint32_t frame_token;  // the frame that last used the slot
};
struct PLAYERCLOTH_SHORTS_SLOT {
  CLOTH_INSTANCE* instance;
  uint32_t frame_token;
  uint32_t spare;
  float direction[4];
  float pull[4];
};
struct PLAYERCLOTH_SHARED_SLOT {
  CLOTH_INSTANCE* instance;
  uint32_t frame_token;
};
static_assert(sizeof(PLAYERCLOTH_JERSEY_SLOT) <= PLAYERCLOTH_SLOT_HEADER, "slot header");
static_assert(sizeof(PLAYERCLOTH_SHORTS_SLOT) <= PLAYERCLOTH_SLOT_HEADER, "slot header");

// The registry: the user count is the uniform model tables'; the joint
// indices are resolved by the first user, -1 for a joint its skeleton
// lacks (or without a skeleton).
int32_t PlayerCloth_GetUserCount();
const int32_t* PlayerCloth_GetJointIndices();
// With no user yet: builds the tables and resolves the joints in the
// skeleton. Always one more user.
void PlayerCloth_AddUser(const GFX_MODEL* skeleton);

// The player's neck style (1 without a uniform record), shorts cut (0
// without one) and body type (signed).
int32_t PlayerCloth_GetNeckStyle(const MATCH_PLAYER* player);
int32_t PlayerCloth_GetShortsCut(const MATCH_PLAYER* player);
int32_t PlayerCloth_GetBodyType(const MATCH_PLAYER* player);

// Table 1 plain, 2 high-detail static, 3 low-detail static; null before the
// first user or without an entry.
GFX_SCENE_INSTANCE* PlayerCloth_GetJerseyScene(const MATCH_PLAYER* player, int32_t table);
GFX_SCENE_INSTANCE* PlayerCloth_GetShortsScene(const MATCH_PLAYER* player, int32_t table);

// Block sizes and alignments of the slots.
uint32_t PlayerCloth_JerseyAlignment();
uint32_t PlayerCloth_ShortsAlignment();
uint32_t PlayerCloth_JerseySize();
uint32_t PlayerCloth_ShortsSize();
uint32_t PlayerCloth_SharedAlignment();
uint32_t PlayerCloth_SharedSize();

// style / cut -1: the player's own. The slot is cleared first; the instance
// is built only when the definition exists.
void PlayerCloth_CreateJersey(const MATCH_PLAYER* player, int32_t style, PLAYERCLOTH_JERSEY_SLOT* slot);
void PlayerCloth_CreateShorts(const MATCH_PLAYER* player, int32_t cut, PLAYERCLOTH_SHORTS_SLOT* slot);
void PlayerCloth_CreateShared(PLAYERCLOTH_SHARED_SLOT* slot);
// Flushes the cloth frame of the slot's token, then releases the instance.
void PlayerCloth_DestroyJersey(PLAYERCLOTH_JERSEY_SLOT* slot);
void PlayerCloth_DestroyShorts(PLAYERCLOTH_SHORTS_SLOT* slot);
void PlayerCloth_DestroyShared(PLAYERCLOTH_SHARED_SLOT* slot);
void PlayerCloth_SetFrameToken(PLAYERCLOTH_SHARED_SLOT* slot, uint32_t frame_id);

// Anchors over the body's joint matrices; the updates return 1 on a sharp
// turn. A joint the registry never resolved leaves its anchor at rest.
int32_t PlayerCloth_UpdateJerseyAnchor(PLAYERCLOTH_JERSEY_SLOT* slot, KZMATRIX* joints, float dt, float scale);
void PlayerCloth_ResetJerseyAnchor(PLAYERCLOTH_JERSEY_SLOT* slot, const KZMATRIX* joints);
int32_t PlayerCloth_UpdateShortsAnchor(PLAYERCLOTH_SHORTS_SLOT* slot, const KZMATRIX* joints, float dt, float scale);
void PlayerCloth_ResetShortsAnchor(PLAYERCLOTH_SHORTS_SLOT* slot, const KZMATRIX* joints);
KZVECTOR4 PlayerCloth_JerseyGravity();
KZVECTOR4 PlayerCloth_GetShortsPull(const PLAYERCLOTH_SHORTS_SLOT* slot);
