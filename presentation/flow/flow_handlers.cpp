#include "presentation/flow/flow_handlers.h"

#include "engine/resource/resource_registry.h"

namespace flow_handlers_local {
GLOBALLIGHTING_HANDLER global_lighting_handler;
TEASEREDIT_RESOURCE_HANDLER teaser_edit_handler;
RETEASE_RESOURCE_HANDLER retease_handler;
}  // namespace flow_handlers_local

void Presentation_RegisterGlobalLightingHandler() {
  Util_RegisterResourceHandler(&flow_handlers_local::global_lighting_handler);
}
void Presentation_RegisterTeaserEditHandler() { Util_RegisterResourceHandler(&flow_handlers_local::teaser_edit_handler); }
void Presentation_RegisterReteaseHandler() { Util_RegisterResourceHandler(&flow_handlers_local::retease_handler); }
