/*
 * Keeps a ready flag, a menu guard and two resource handlers for the start-up and frame code,
 * while the other entry points do nothing when called.
 */
#include "frontend/create_player/shoe_editor_frame.h"

#include "engine/resource/resource_registry.h"

namespace shoe_editor_frame_local {
// Null until a guard is set, so whoever fetches it must test it before calling.
PLAYERCREATE_MENU_GUARD menu_guard = nullptr;
// Registration passes these objects by address; static storage keeps them in place between calls.
PLAYERCREATE_PRESET_RESOURCE_HANDLER preset_handler;
TESK_ID::RESOURCE_HANDLER shoe_design_handler;
}  // namespace shoe_editor_frame_local

void PlayerCreate_UpdateShoeArtLoaders(float) {}
void PlayerCreate_UpdateShoeEditor(float) {}

namespace shoe_editor_frame_local {
// Raised by the front-end step and lowered by the shutdown; repeating either call changes nothing.
int32_t front_end_ready = 0;
}  // namespace shoe_editor_frame_local

void PlayerCreate_FrontEndStep() { shoe_editor_frame_local::front_end_ready = 1; }
void PlayerCreate_FrontEndShutdown() { shoe_editor_frame_local::front_end_ready = 0; }
int32_t PlayerCreate_IsFrontEndReady() { return shoe_editor_frame_local::front_end_ready; }
void Player_InitEditTables() {}
void PlayerCreate_SetMenuGuard(PLAYERCREATE_MENU_GUARD guard) { shoe_editor_frame_local::menu_guard = guard; }
PLAYERCREATE_MENU_GUARD PlayerCreate_GetMenuGuard() { return shoe_editor_frame_local::menu_guard; }
void PlayerCreate_StartShoeCompression() {}
void PlayerCreate_ResetEditSession() {}
void PlayerCreate_RegisterPresetHandler() { Util_RegisterResourceHandler(&shoe_editor_frame_local::preset_handler); }
void PlayerCreate_RegisterShoeDesignHandler() {
  Util_RegisterResourceHandler(&shoe_editor_frame_local::shoe_design_handler);
}
