#include "render/render_services.h"

namespace render_services_local {
GFX_RENDER_SERVICES services{};
}  // namespace render_services_local

void Gfx_SetRenderServices(const GFX_RENDER_SERVICES* services) {
  render_services_local::services = services ? *services : GFX_RENDER_SERVICES{};
}

const GFX_RENDER_SERVICES& Gfx_GetRenderServices() { return render_services_local::services; }
