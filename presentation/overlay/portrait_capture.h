// The portrait capture service of the front end: started with the number
// of portraits it may keep, ended with the mode that says what to keep.
// No portrait is cached yet: a player shows the default portrait while a
// capture is scheduled and none otherwise, and a coach none. The capture's
// render is built: a posed player drawn through the player-model
// manager's passes into a target from a preset's camera.
#pragma once
#include <cstdint>

#include "engine/math/matrix.h"

void Overlay_StartPortraitCapture(int32_t count);
void Overlay_EndPortraitCapture(int32_t mode);
struct OVERLAY_PORTRAIT_CAPTURE {
  int32_t running;
  int32_t count;
  int32_t last_end_mode;
};
const OVERLAY_PORTRAIT_CAPTURE& Overlay_GetPortraitCapture();

struct GFX_TEXTURE;
struct PLAYERDATA;
struct COACHDATA;

constexpr uint32_t OVERLAY_DEFAULT_PORTRAIT = 0x6DD2264Cu;

// 1 from a start until the capture is ended or finished.
int32_t Overlay_IsPortraitCapturePending();
// Ends a pending capture as its last end asked (nothing is kept).
void Overlay_FinishPortraitCapture();
GFX_TEXTURE* Overlay_GetPlayerPortrait(const PLAYERDATA* player, int32_t kind);
int32_t Overlay_HasPlayerPortrait(const PLAYERDATA* player);
GFX_TEXTURE* Overlay_GetCoachPortrait(const COACHDATA* coach);

struct GFX_VIEW;
struct MATCH_PLAYER;
struct PLAYERMODEL_DRAWREQUEST;

// A capture preset: the time into its pose (seconds), the eye and target
// offsets from the model's head and the two field-of-view values the
// player's height chooses between. Posing belongs to the model that is
// captured; the render takes the pose its request carries.
struct OVERLAY_PORTRAIT_PRESET {
  float pose_time;
  float eye[3];
  float target[3];
  float fov[2];
};
constexpr int32_t OVERLAY_PORTRAIT_PRESETS = 6;
constexpr int32_t OVERLAY_HEAD_PORTRAIT = 3;  // rows 0-2 are the action poses
// Rows 0-5; any other row gives row 3.
const OVERLAY_PORTRAIT_PRESET& Overlay_GetPortraitPreset(int32_t row);
constexpr int32_t OVERLAY_PORTRAIT_PASSES[4] = {3, 1, 2, 7};

// The field of view for a player of `height_cm`: (first - second) x
// (height - 190.5) / 17.78 + second, held between the two values.
float Overlay_PortraitFieldOfView(const OVERLAY_PORTRAIT_PRESET& preset, float height_cm);
// The capture's camera over a target of w x h pixels (null: the back
// buffer): clip box -240 w/h .. 240 w/h across, 240 .. -240 down, depths -4
// and -10000; eye and target the head plus the preset's offsets; the
// height's field of view as the horizontal scale, the vertical following
// the box.
void Overlay_SetUpPortraitCamera(GFX_VIEW* view, const OVERLAY_PORTRAIT_PRESET& preset, const KZVECTOR4& head,
                                 float height_cm, GFX_TEXTURE* target, int32_t width, int32_t height);

// Renders the posed player into `colour` (with `depth` as its depth target
// when given) inside the frame being recorded: the target cleared, the
// preset's camera on his head bone (world matrix 15 of the request), his
// request posted in mode 4 and the manager's passes drawn in the portrait's
// order (OVERLAY_PORTRAIT_PASSES: update, bodies, heads, end of frame). The
// frame's targets and view are put back. The passes walk every node of the
// open groups: run after the frame's own passes (whose end of frame leaves
// the others undrawn), so that only he is drawn. 0, recording nothing,
// without a frame's command buffer, for a player without a draw node, or
// without pose and world matrices.
int32_t Overlay_RunCaptureRender(MATCH_PLAYER* player, const PLAYERMODEL_DRAWREQUEST* request,
                                 const OVERLAY_PORTRAIT_PRESET& preset, GFX_TEXTURE* colour, GFX_TEXTURE* depth);
