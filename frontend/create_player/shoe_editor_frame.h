// The shoe-art loaders and the custom-shoe editor's per-frame steps; no
// loader or editor session runs before the editors exist.
#pragma once

void PlayerCreate_UpdateShoeArtLoaders(float seconds);
void PlayerCreate_UpdateShoeEditor(float seconds);
