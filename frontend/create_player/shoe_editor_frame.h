// The shoe-art loaders and the custom-shoe editor's per-frame steps; no
// loader or editor session runs before the editors exist.
#pragma once
#include <cstdint>

void PlayerCreate_UpdateShoeArtLoaders(float seconds);
void PlayerCreate_UpdateShoeEditor(float seconds);

// The custom-shoe editor's front-end entry step and its shutdown (which
// releases its texture and buffer); it holds none before it has run.
void PlayerCreate_FrontEndStep();
void PlayerCreate_FrontEndShutdown();
int32_t PlayerCreate_IsFrontEndReady();
