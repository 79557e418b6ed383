#include "gameplay/courteval/presentation/player_indicators.h"

#include <cmath>

namespace player_indicators_local {

constexpr float kBaseScale = 1.5f;
constexpr float kScalePerCm = 0.01f;
constexpr uint32_t kAlphaMask = 0xFF000000u;
constexpr uint32_t kHalfAlpha = 0x80000000u;

// The icon's texture corners of each slot: {u0, v0, u1, v1}, eight icons
// in a 4 x 2 sheet.
constexpr float kIconCorners[COURTEVAL_INDICATOR_SLOTS][4] = {
    {0.0f, 0.0f, 0.25f, 0.5f},  {0.25f, 0.0f, 0.5f, 0.5f},  {0.5f, 0.0f, 0.75f, 0.5f},  {0.75f, 0.0f, 1.0f, 0.5f},
    {0.0f, 0.5f, 0.25f, 1.0f},  {0.25f, 0.5f, 0.5f, 1.0f},  {0.5f, 0.5f, 0.75f, 1.0f},  {0.75f, 0.5f, 1.0f, 1.0f},
};

COURTEVAL_INDICATOR_SERVICES services{};
COURTEVAL_INDICATOR_RECORD record{};

void Quad(uint32_t texture, const float c[3], float dx, float dz, const float uv0[2], const float uv1[2],
          uint32_t colour, bool screen) {
  if (!services.Gfx_DrawQuad) return;
  // Screen quads span x and y, floor quads x and z.
  const float sx[4] = {-dx, dx, dx, -dx};
  const float sz[4] = {-dz, -dz, dz, dz};
  const float u[4] = {uv0[0], uv1[0], uv1[0], uv0[0]};
  const float v[4] = {uv0[1], uv0[1], uv1[1], uv1[1]};
  COURTEVAL_INDICATOR_VERTEX q[4];
  for (int32_t i = 0; i < 4; ++i)
    q[i] = screen ? COURTEVAL_INDICATOR_VERTEX{c[0] + sx[i], c[1] + sz[i], c[2], colour, u[i], v[i]}
                  : COURTEVAL_INDICATOR_VERTEX{c[0] + sx[i], c[1], c[2] + sz[i], colour, u[i], v[i]};
  services.Gfx_DrawQuad(texture, q);
}

}  // namespace player_indicators_local

namespace pil = player_indicators_local;

void CourtEval_SetIndicatorServices(const COURTEVAL_INDICATOR_SERVICES* services) {
  pil::services = services ? *services : COURTEVAL_INDICATOR_SERVICES{};
}
const COURTEVAL_INDICATOR_SERVICES* CourtEval_GetIndicatorServices() { return &pil::services; }

COURTEVAL_INDICATOR_RECORD* CourtEval_GetIndicatorRecord() { return &pil::record; }

void CourtEval_InitIndicatorText() {
  if (pil::record.text_ready) return;
  pil::record = COURTEVAL_INDICATOR_RECORD{};
  pil::record.text_ready = 1;
  if (pil::services.VelkoMenu_InitDrawText)
    pil::record.text = pil::services.VelkoMenu_InitDrawText(COURTEVAL_INDICATOR_TEXT_ALIGNMENT);
}

void CourtEval_DrawIndicatorQuad(uint32_t texture, const float centre[4], const float uv0[2], const float uv1[2],
                                 uint32_t colour, float scale) {
  if (!centre || !uv0 || !uv1) return;
  pil::Quad(texture, centre, scale, scale, uv0, uv1, colour, true);
}

void CourtEval_DrawIndicatorSquare(const float centre[4], const float uv[4]) {
  if (!centre || !uv) return;
  const float h = COURTEVAL_INDICATOR_HALF_SIDE;
  pil::Quad(0, centre, h, h, uv, uv + 2, 0xFFFFFFFFu, false);
}

void CourtEval_DrawPlayerIndicator(int32_t slot, const float point[4], float distance, int32_t colour_index,
                                   uint32_t flags) {
  if (slot < 0 || slot >= COURTEVAL_INDICATOR_SLOTS || !point || !pil::services.Camera_ProjectToScreen) return;
  float sx = 0.0f, sy = 0.0f;
  if (!pil::services.Camera_ProjectToScreen(point, &sx, &sy)) return;
  const int32_t mode = pil::services.GameMode_GetDisplayMode ? pil::services.GameMode_GetDisplayMode() : 0;
  const uint32_t texture = pil::services.Gfx_GetIndicatorTexture ? pil::services.Gfx_GetIndicatorTexture(mode) : 0;
  const float scale = pil::kBaseScale + pil::kScalePerCm * distance;
  uint32_t colour =
      pil::services.GameMode_GetTeamColorEntry ? pil::services.GameMode_GetTeamColorEntry(colour_index) : 0xFFFFFFFFu;
  if (flags & COURTEVAL_INDICATOR_FADED) colour = (colour & ~pil::kAlphaMask) | pil::kHalfAlpha;
  if (flags & COURTEVAL_INDICATOR_OFFSET_FLAG) sx += slot == 7 ? COURTEVAL_INDICATOR_OFFSET : -COURTEVAL_INDICATOR_OFFSET;
  const float centre[4] = {sx, sy, 0.0f, 1.0f};
  const float* c = pil::kIconCorners[slot];
  CourtEval_DrawIndicatorQuad(texture, centre, c, c + 2, colour, scale);
  if (pil::services.VelkoMenu_DrawLabel) pil::services.VelkoMenu_DrawLabel(slot, sx, sy, scale, colour);
}

void CourtEval_NoteIndicatorPoint(const float point[4]) {
  if (!point) return;
  float* a = pil::record.anchor;
  const float dx = point[0] - a[0], dy = point[1] - a[1], dz = point[2] - a[2];
  if (std::sqrt(dx * dx + dy * dy + dz * dz) < COURTEVAL_INDICATOR_ANCHOR_MOVE) return;
  for (int32_t k = 0; k < 4; ++k) a[k] = point[k];
}
