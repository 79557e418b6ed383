// The presentation's player pass of the showcases: the model slots handed
// over this frame (SHOWCASE_DRAW_LIST), each a game-data record drawn
// alone from its showcase model's pose (SHOWCASE_MODEL_SLOT). A lineup's
// players are the match's own records: while one is on the list his own
// draw request of the frame is not taken, so he is drawn once, by the
// showcase, in its pose and place. The list empties when it is drawn and
// at each hand-over. Main thread only.
#pragma once
#include <cstdint>

#include "engine/math/matrix.h"
#include "presentation/overlay/posed/showcase_model.h"
#include "render/playermodel/player_model.h"

struct MATCH_PLAYER;
struct PLAYERMODEL_DRAWREQUEST;

constexpr int32_t OVERLAY_SHOWCASE_DRAW_SLOTS = 5;  // a showcase's model slots

// The pose copies a slot hands the player-model manager. They live in
// window memory: the scene parts hold 32-bit references to them.
struct OVERLAY_SHOWCASE_POSE {
  KZMATRIX pose[PLAYERMODEL_POSE_MATRICES];
  KZMATRIX world[PLAYERMODEL_POSE_MATRICES];
};
// `count` poses of identity matrices; null when the window is full.
OVERLAY_SHOWCASE_POSE* Overlay_AllocShowcasePoses(int32_t count);
void Overlay_FreeShowcasePoses(OVERLAY_SHOWCASE_POSE* poses, int32_t count);

// The model's pose copied into `pose` and the request that draws the full
// floor model from it; 0 (nothing written) without a valid pose.
int32_t Overlay_MakeShowcaseRequest(const OVERLAY_SHOWCASE_MODEL* model, OVERLAY_SHOWCASE_POSE* pose,
                                    PLAYERMODEL_DRAWREQUEST* request);

// The model-slot operations. The animation layer and its advance are the
// showcase model's own (Overlay_StartShowcaseAnimation,
// Overlay_UpdateShowcaseModel).
struct SHOWCASE_MODEL_SLOT {
  MATCH_PLAYER* record = nullptr;
  OVERLAY_SHOWCASE_MODEL* model = nullptr;
  // The record whose draw node the model's pose is drawn with.
  static void Attach(OVERLAY_SHOWCASE_MODEL* model, MATCH_PLAYER* record);
  // The record drawn alone (the full floor model) from the model's pose
  // through the current view: the manager's update, bodies, heads and end
  // of frame. 0 when it has no draw node or the model no valid pose.
  static int32_t Draw(MATCH_PLAYER* record, const OVERLAY_SHOWCASE_MODEL* model, OVERLAY_SHOWCASE_POSE* pose);
};

struct SHOWCASE_DRAW_LIST {
  int32_t count = 0;
  SHOWCASE_MODEL_SLOT slots[OVERLAY_SHOWCASE_DRAW_SLOTS];
};
const SHOWCASE_DRAW_LIST& Overlay_GetShowcaseDrawList();

// The hand-over: the model's record joins this frame's list (once; a model
// without a record or a valid pose is not drawn).
void Overlay_AddShowcaseDrawSlot(OVERLAY_SHOWCASE_MODEL* model);
void Overlay_ClearShowcaseDrawList();
// 1 while the record is on the list: its own draw of the frame is skipped.
int32_t Overlay_IsShowcaseDrawingRecord(const MATCH_PLAYER* record);
// The player pass: every slot of the list drawn, then the list emptied;
// the number drawn.
int32_t Overlay_DrawShowcasePlayers();
// Frees the list's pose copies (the match's end).
void Overlay_ReleaseShowcaseDrawList();
