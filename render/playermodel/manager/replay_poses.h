// A replayed player's pose for his model: the joint matrices a replay
// decodes (rotation and world position of each joint, the root at the
// recorded position) scaled by his height into his own pair of pose
// buffers, which his draw node shows in place of the live request's until
// the next live request. A player's buffers are kept in the address window
// (the models hand them to scene parts as 32-bit references) from his first
// replayed pose until PlayerModel_ReleaseReplayPoses.
//
// Main thread only.
#pragma once
#include <cstdint>

#include "engine/math/matrix.h"

struct PLAYERDATA;

// The matrices a model reads of a pose; joints past the replayed ones are
// the identity.
constexpr int32_t PLAYERMODEL_REPLAY_POSE_JOINTS = 24;
// Players whose replayed poses are kept at once.
constexpr int32_t PLAYERMODEL_REPLAY_POSE_SLOTS = 32;

// 1 when the player's pose was kept (count 1..24 matrices); his draw node,
// when a shown model's node names him, then draws it (a node not drawn
// live is drawn in mode 4). The first take-over since the last restore
// keeps the node's live pose and its garments' cloth state; so does a
// take-over after a graphics frame without a replayed pose of the player
// while his node showed a live request's (the playback before it ended
// without a restore). 0 for no player or matrices, or no room.
// A blend time above 0 starts a blend from what the player's model showed
// (his last replayed pose, else his node's live one) into the replayed
// poses: each later pose is drawn that share of a frame's time further on,
// the replayed one itself once the blend time has passed.
int32_t PlayerModel_SetReplayPose(const PLAYERDATA* player, const KZMATRIX* joints, int32_t count,
                                  float blend_seconds = 0.0f);
// The world matrices of the player's last replayed pose as his model shows
// it, null for none.
const KZMATRIX* PlayerModel_GetReplayPose(const PLAYERDATA* player);
// The blend his model is in: its length and the share still to go (1 at
// its start, 0 when none runs). 0 for a player without a replayed pose.
int32_t PlayerModel_GetReplayPoseBlend(const PLAYERDATA* player, float* seconds, float* remaining);
// The two assets a replay model slot follows for the player: his shown
// node's jersey and shorts cloth slots as window offsets (0 for one he
// has not). 0 when no shown node names him.
int32_t PlayerModel_GetReplayAssets(const PLAYERDATA* player, uint32_t assets[2]);
// Each node still showing a replayed pose shows again what it showed before
// the replay took it over, and each node's jersey and shorts cloth is again
// as it was then (a held match looks as it did); the kept poses stay
// readable.
void PlayerModel_RestoreLivePoses();
// Every kept pose forgotten, the buffers returned; a node still showing
// one draws nothing until its next request.
void PlayerModel_ReleaseReplayPoses();
