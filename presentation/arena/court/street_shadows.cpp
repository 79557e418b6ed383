/*
 * Chooses one of two fixed sets of light directions by venue kind and runs the floor shadow pass
 * with it. Start normalises the directions and enables one shadow target, draw hands them to the
 * pass, and end releases the target; all three share one static record.
 */
#include "presentation/arena/court/street_shadows.h"

#include <cmath>

#include "engine/resource/resource_registry.h"
#include "presentation/arena/court/court_services.h"
#include "presentation/arena/court/light_shadows.h"

namespace street_shadows_local {
ARENA_STREET_SHADOWS g{};
constexpr float kSun[4][4] = {{1, 1, 0, 0}, {1, 1, 0, 0}, {1, 1, 0, 0}, {1, 1, 0, 0}};
constexpr float kFloods[4][4] = {{0.5f, 1, 0.5f, 0}, {-0.5f, 1, 0.5f, 0}, {0.5f, 1, -0.5f, 0}, {-0.5f, 1, -0.5f, 0}};
constexpr uint32_t kModels[4] = {ARENA_STREET_SHADOW_MODEL, ARENA_STREET_SHADOW_MODEL, ARENA_STREET_SHADOW_MODEL,
                                 ARENA_STREET_SHADOW_MODEL};
}  // namespace street_shadows_local

const ARENA_STREET_SHADOWS& Arena_GetStreetShadows() { return street_shadows_local::g; }

int32_t Arena_StartStreetShadows() {
  using namespace street_shadows_local;
  g = ARENA_STREET_SHADOWS{};
  g.street = arena_court::IsStreetVenue();
  // Outside the street venues the count is 1, the directions stay zero and no shadow target is
  // enabled from here.
  g.direction_count = 1;
  if (!g.street) {
    g.started = 1;
    return 0;
  }
  g.direction_count = 4;
  const int32_t kind = arena_court::VenueKind();
  const float(*set)[4] = kind == 3 ? kSun : kFloods;
  for (int32_t i = 0; i < 4; ++i) {
    const float* d = set[i];
    // The flood direction (0.5, 1, 0.5) has length 1.225 and becomes (0.408, 0.816, 0.408).
    const float l = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    for (int32_t k = 0; k < 3; ++k) g.directions[i][k] = l > 0.0f ? d[k] / l : 0.0f;
    g.directions[i][3] = 0.0f;
  }
  g.intensity = kind == 3 ? 0.5f : 0.1f;
  const int32_t result = Arena_EnableLightShadows(1, g.intensity);
  g.started = 1;
  return result;
}

void Arena_DrawStreetShadows(uint32_t flags) {
  using namespace street_shadows_local;
  Arena_RenderLightShadows(0, g.direction_count, g.directions, 1);
  // Bit 0 keeps the queued casters, so that another draw can use them.
  if (!(flags & 1u)) Arena_ClearShadowQueues();
}

void Arena_EndStreetShadows() {
  using namespace street_shadows_local;
  // Goes by the flag stored at the start, so only shadows that start enabled are released.
  if (g.street) Arena_ReleaseLightShadows();
  g = ARENA_STREET_SHADOWS{};
}

GFX_SCENE_INSTANCE* Arena_GetStreetShadowModel(int32_t index) {
  using namespace street_shadows_local;
  if (!arena_court::IsStreetVenue() || index < 0 || index > 3) return nullptr;
  return static_cast<GFX_SCENE_INSTANCE*>(
      Util_FindResource(ARENA_STREET_SHADOW_KIND, 0, kModels[index], ARENA_STREET_SHADOW_TYPE, 0, nullptr, 0));
}

int32_t Arena_GetShadowTarget() { return Arena_GetShadowTargetIndex(); }
