/*
 * Holds the current service table as a bare pointer, so the table must outlive its use here.
 */
#include "engine/font/font_services.h"

namespace font_services_local {
const KZTEXT_RENDER_SERVICES* services = nullptr;
}

void Util_SetTextRenderServices(const KZTEXT_RENDER_SERVICES* services) {
  font_services_local::services = services;
}
const KZTEXT_RENDER_SERVICES* Util_GetTextRenderServices() { return font_services_local::services; }
