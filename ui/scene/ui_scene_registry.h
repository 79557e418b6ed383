// The UI's scene registration as the loading service uses it: each newly
// loaded UI scene is handed to GameText_RegisterScene once, and the main
// scenes of a loaded context set are taken out of the global scene list
// again by GameText_DetachSceneTextureSources. Until the UI framework exists a
// registered scene is only counted: there are no other scenes to connect
// it with and no display parameters to give it. Main thread only.
#pragma once
#include <cstdint>

class KZRESOURCECONTEXT;
struct KZUI_SCENE_LINKS;

void GameText_RegisterScene(void* scene);
// Walks the context tree (children first, streamed packages skipped) and
// takes each context's main scene out of the global scene list.
void GameText_DetachSceneTextureSources(KZRESOURCECONTEXT* context);
// The index-th scene of a scene list (the scene after its head is 0);
// null at or past its count, or for a null list.
void* GameText_GetSceneItem(const KZUI_SCENE_LINKS* list, int32_t index);
// Hands both services to the loading service (start-up, once).
void GameText_InstallSceneServices();

// Scenes registered so far, and the last one.
int32_t GameText_GetRegisteredSceneCount();
void* GameText_GetLastRegisteredScene();
