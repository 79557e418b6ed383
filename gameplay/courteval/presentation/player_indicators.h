// The player indicators drawn over the court: a four-vertex quad of a
// texture around a point, the 60.96 cm square, and the indicator of an
// indicator slot (0..7) over a player, scaled by 1.5 + 0.01 x the camera
// distance, coloured by the team colour entry (half-transparent when
// faded), its icon's texture corners from an eight-row table and moved 30
// pixels left (right for slot 7) with the offset flag, with its label.
//
// The drawing, projection, textures and text belong to the renderer, the
// camera and the user-interface code, named entries of
// COURTEVAL_INDICATOR_SERVICES; without them nothing is drawn. The
// indicator record (text made, anchor point) is court evaluation's. Main
// thread only.
#pragma once
#include <cstdint>

constexpr int32_t COURTEVAL_INDICATOR_SLOTS = 8;
constexpr float COURTEVAL_INDICATOR_HALF_SIDE = 60.96f;
constexpr float COURTEVAL_INDICATOR_OFFSET = 30.0f;
constexpr float COURTEVAL_INDICATOR_ANCHOR_MOVE = 0.05f;
constexpr int32_t COURTEVAL_INDICATOR_TEXT_ALIGNMENT = 3;
constexpr uint32_t COURTEVAL_INDICATOR_FADED = 1u << 0;
constexpr uint32_t COURTEVAL_INDICATOR_OFFSET_FLAG = 1u << 1;

// One vertex of an indicator primitive.
struct COURTEVAL_INDICATOR_VERTEX {
  float x, y, z;
  uint32_t colour;
  float u, v;
};

struct COURTEVAL_INDICATOR_SERVICES {
  // The renderer: a built-in shader for the texture, then four vertices.
  void (*Gfx_DrawQuad)(uint32_t texture, const COURTEVAL_INDICATOR_VERTEX vertices[4]);
  // The camera's projection: 1 with the screen point when in front and on
  // screen.
  int32_t (*Camera_ProjectToScreen)(const float point[4], float* x, float* y);
  // The indicator texture of the display mode, the team colour entry.
  uint32_t (*Gfx_GetIndicatorTexture)(int32_t display_mode);
  uint32_t (*GameMode_GetTeamColorEntry)(int32_t index);
  int32_t (*GameMode_GetDisplayMode)();
  // The user interface's text object and a label drawn at a screen point.
  int32_t (*VelkoMenu_InitDrawText)(int32_t alignment);
  void (*VelkoMenu_DrawLabel)(int32_t slot, float x, float y, float scale, uint32_t colour);
};
void CourtEval_SetIndicatorServices(const COURTEVAL_INDICATOR_SERVICES* services);
const COURTEVAL_INDICATOR_SERVICES* CourtEval_GetIndicatorServices();

struct COURTEVAL_INDICATOR_RECORD {
  int32_t text_ready;
  int32_t text;
  float anchor[4];
};
COURTEVAL_INDICATOR_RECORD* CourtEval_GetIndicatorRecord();

// Once: the record cleared and its text object made (alignment 3).
void CourtEval_InitIndicatorText();
// The quad's corners around the centre at the scale (screen units), the
// texture's corners from the first to the second.
void CourtEval_DrawIndicatorQuad(uint32_t texture, const float centre[4], const float uv0[2], const float uv1[2],
                                 uint32_t colour, float scale);
// The square of +-60.96 cm around the point on the floor.
void CourtEval_DrawIndicatorSquare(const float centre[4], const float uv[4]);
// Slot 0..7 over the point; nothing for another slot, a point the camera
// does not see, or without the services.
void CourtEval_DrawPlayerIndicator(int32_t slot, const float point[4], float distance, int32_t colour_index,
                                   uint32_t flags);
// Keeps the point as the anchor when it moved by 0.05 or more.
void CourtEval_NoteIndicatorPoint(const float point[4]);
