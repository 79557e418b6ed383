// Floor indicators: the marks painted on the court while the game runs (a
// called play's routes, pass lines and spots, and the pulsing band outside
// the three-point line). They draw in the world pass in court centimetres
// (y up, the court the plane y = 0): three ready-made pieces from the
// loaded floor-indicator scenes, and strips and fans written straight into
// the current command buffer. Callers draw each mark once per frame; no
// list of marks is kept. With no piece loaded every draw does nothing.
// Main thread only.
#pragma once
#include <cstdint>

struct GFX_SCENE_INSTANCE;
struct PLAY_PATH_REQUEST;
struct PLAY_SLOT;

constexpr uint32_t OVERLAY_FLOOR_SCENE = 0x425E5DC3u;
constexpr uint32_t OVERLAY_FLOOR_LINE_PIECE = 0x27B3C9BDu;
constexpr uint32_t OVERLAY_FLOOR_HEAD_PIECE = 0x1C73CE21u;
constexpr uint32_t OVERLAY_FLOOR_SPOT_PIECE = 0x036B9E58u;
constexpr uint32_t OVERLAY_FLOOR_SPOT_MATERIALS[2] = {0xD2E70233u, 0xBF1287B3u};
constexpr uint32_t OVERLAY_FLOOR_COLOUR_PARAMETER = 0xD45246A1u;

constexpr float OVERLAY_ROUTE_HALF_WIDTH = 15.24f;
constexpr int32_t OVERLAY_ROUTE_SECTIONS = 41;
constexpr int32_t OVERLAY_BAND_STEPS = 128;
constexpr int32_t OVERLAY_BAND_VERTICES = 2 * (OVERLAY_BAND_STEPS + 1) + 4;
constexpr float OVERLAY_BAND_INNER_RADIUS = 723.90f;
constexpr float OVERLAY_BAND_OUTER_RADIUS = 754.38f;
constexpr float OVERLAY_BAND_CENTRE_Z = 1272.54f;

struct OVERLAY_FLOOR_STATE {
  GFX_SCENE_INSTANCE* line;
  GFX_SCENE_INSTANCE* head;
  GFX_SCENE_INSTANCE* spot;
  float frame[4][4];  // applied to every vertex and piece part (row vectors)
  float scale;        // multiplies every size
  float phase;        // 0 <= phase < 1
};

// One segment of a route (style 0 a move, 1 a screen).
struct OVERLAY_ROUTE_SEGMENT {
  float start[4];
  float end[4];
  const PLAY_PATH_REQUEST* path;
  int32_t segment;
  int32_t is_last;
  int32_t style;
  uint32_t colour;  // 0xAARRGGBB
  int32_t screen_angle;
};

// At match start: finds the pieces and readies their parts, identity
// frame, scale 1, phase 0.
void Overlay_InitFloorIndicators();
// Every gameplay frame: the pieces' animation time and the band's phase.
void Overlay_UpdateFloorIndicators(float dt);
const OVERLAY_FLOOR_STATE* Overlay_GetFloorIndicators();

// The spot marker lying 3 cm above the floor (size 1.333 a cut target, 1.0
// a screen spot).
void Overlay_DrawFloorSpot(const float position[4], uint32_t colour, float size);
// The line and head pieces from a to b, 2.9 cm above the floor.
void Overlay_DrawFloorPassLine(const float a[4], const float b[4], uint32_t colour);
// The segment's ribbon (41 cross-sections, 30.48 cm wide) and, on the last
// segment, its arrow head or screen bar, and for a screen the end disc.
void Overlay_DrawRouteSegment(const OVERLAY_ROUTE_SEGMENT* request);
// Every segment of the slot's path path_index as a move.
void Overlay_DrawRoute(const PLAY_SLOT* slot, int32_t path_index, uint32_t colour);
// Every path of the player slot's step, in the style.
void Overlay_DrawStepRoutes(const PLAY_SLOT* slots, int32_t player_slot, int32_t style, uint32_t colour);
// The band outside the three-point line at the basket of the side (below 0
// the other basket), red, its alpha a triangle wave of the phase.
void Overlay_DrawThreePointBand(int32_t side);
// The band's alpha at a phase: |1 - 2 phase| x 255, clamped.
int32_t Overlay_ThreePointBandAlpha(float phase);
// The piece's parts whose material is in the list (all of them for a null
// list) drawn with the colour; the others left undrawn.
void Overlay_SubmitFloorPiece(GFX_SCENE_INSTANCE* piece, uint32_t colour, const uint32_t* materials, int32_t count);
