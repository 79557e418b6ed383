// The global list of UI scenes that the loading service shares with the UI
// data providers, and the UI's two scene services that the loading service
// calls after a load.
//
// A UI scene is loaded data (it lies in a package block, inside the address
// window); its first two words are its links in the list, as window
// offsets. A scene in no list links to itself. The list head is made (in
// the window, from the main heap) the first time a scene is appended.
//
// The UI sits above the engine, so it hands its services in with
// Loading_SetSceneServices at start-up; until then a load links its main
// scene into the list and registers nothing. Main thread only.
#pragma once
#include <cstdint>

#include "engine/memory/window.h"

class KZRESOURCECONTEXT;

struct KZUI_SCENE_LINKS {
  KZPTR32<KZUI_SCENE_LINKS> prev;
  KZPTR32<KZUI_SCENE_LINKS> next;
};
static_assert(sizeof(KZUI_SCENE_LINKS) == 8, "a scene's links are two 32-bit words");

struct LOADING_SCENE_SERVICES {
  void (*register_scene)(void* scene);                  // GameText_PrepareUiScene
  void (*remove_scenes)(KZRESOURCECONTEXT* context);    // GameText_DetachSceneTextureSources
};

void Loading_SetSceneServices(const LOADING_SCENE_SERVICES* services);
const LOADING_SCENE_SERVICES* Loading_GetSceneServices();

// Makes the scene's links point to itself (a scene in no list).
void LoadingScene_ResetLinks(void* scene);
// 1 when the scene's links point to itself.
int LoadingScene_IsInNoList(const void* scene);
// Appends at the end of the global list; 0 when the head cannot be made.
int LoadingScene_Append(void* scene);
// Takes the scene out of whatever list holds it.
void LoadingScene_Remove(void* scene);
// The list head, null before the first append.
KZUI_SCENE_LINKS* LoadingScene_GetHead();
// Scenes in the global list.
int32_t LoadingScene_Count();

// UI scene items and the names that mark a package's main scene, in the
// order they are tried.
constexpr uint32_t KZUI_SCENE_TYPE = 0xE26C9B5D;
constexpr uint32_t KZUI_SCENE_DATA_KIND = 0xBB05A9C1;
constexpr uint32_t KZUI_MAIN_SCENE_NAMES[7] = {0x476D56DD, 0x640AF9DB, 0xFC77F49A, 0xFC79F51B,
                                               0x45BAFE2A, 0x06743705, 0xBFB73C34};

// The main scene of a context (its children searched first): the first of
// the seven names that names a scene item, through the data of the context
// that holds it. Null when there is none.
void* LoadingScene_FindMainScene(KZRESOURCECONTEXT* context);
