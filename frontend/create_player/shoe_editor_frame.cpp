#include "frontend/create_player/shoe_editor_frame.h"

void PlayerCreate_UpdateShoeArtLoaders(float) {}
void PlayerCreate_UpdateShoeEditor(float) {}

namespace shoe_editor_frame_local {
int32_t front_end_ready = 0;
}  // namespace shoe_editor_frame_local

void PlayerCreate_FrontEndStep() { shoe_editor_frame_local::front_end_ready = 1; }
void PlayerCreate_FrontEndShutdown() { shoe_editor_frame_local::front_end_ready = 0; }
int32_t PlayerCreate_IsFrontEndReady() { return shoe_editor_frame_local::front_end_ready; }
