// The UI's scene services as the loading service uses them: each newly
// loaded UI scene is prepared once (GameText_PrepareUiScene,
// light_effects.h: its resolution fade; no scene lends it textures yet),
// and the main scenes of a loaded context set are taken out of the global
// scene list again by GameText_DetachSceneTextureSources. Main thread only.
#pragma once
#include <cstdint>

class KZRESOURCECONTEXT;
struct KZUI_SCENE_LINKS;

// Walks the context tree (children first, streamed packages skipped) and
// takes each context's main scene out of the global scene list.
void GameText_DetachSceneTextureSources(KZRESOURCECONTEXT* context);
// The index-th scene of a scene list (the scene after its head is 0);
// null at or past its count, or for a null list.
void* GameText_GetSceneItem(const KZUI_SCENE_LINKS* list, int32_t index);
// Hands both services to the loading service (start-up, once).
void GameText_InstallSceneServices();

