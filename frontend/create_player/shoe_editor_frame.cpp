#include "frontend/create_player/shoe_editor_frame.h"

void PlayerCreate_UpdateShoeArtLoaders(float) {}
void PlayerCreate_UpdateShoeEditor(float) {}
