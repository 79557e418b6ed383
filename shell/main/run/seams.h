// Calls of the start-up and frame orders, gathered here so the fixed orders
// read in one place: the engine services, the match screen's tests, the game
// loader and the save manager.
#pragma once
#include <cstdint>

#include "engine/dlc/dlc_devices.h"
#include "engine/file/file_thread.h"
#include "engine/loading/loading_thread.h"
#include "engine/localize/localize.h"
#include "engine/resource/resource_registry.h"
#include "shell/match/game_loader.h"
#include "shell/match/match_screen.h"
#include "shell/save/save_load.h"
#include "shell/save/save_manager.h"

namespace main_seam {

// Engine services.
inline void AddFileCommandPoll() { File_AddFileCommandPoll(); }
// Makes sure the localisation module exists.
inline void TouchLocalize() { Util_GetLocalize(); }
inline int IsLoadingIdle() { return Loading_GetService().IsIdle(); }
inline int FindResource(uint32_t data_kind, uint32_t context_hash, uint32_t name_hash, uint32_t type_hash,
                        uint32_t word) {
  return Util_FindResource(data_kind, context_hash, name_hash, type_hash, word, nullptr, 0) ? 1 : 0;
}
inline void UpdateDownloadableContent() { File_UpdateDownloadableContent(); }

// The match screen's in-match test and its game-media test.
inline int32_t GetActiveMatch() { return Main_GetActiveMatch(); }
inline int32_t IsGameMediaPresent() { return Main_IsGameMediaPresent(); }
// The game loader (its result is not used by the frame).
inline void GameLoaderNotifyIdle() { GameLoader_NotifyIdle(); }
inline void GameLoaderUpdate() { GameLoader_Update(); }

// The save manager's frame: its automatic saves once it is ready.
inline void SaveManagerUpdate(void* process) { SaveManager_Update(static_cast<MENU_PROCESS*>(process)); }
// Module initialisation's calls of the game loader and the save manager.
inline void GameLoaderInitMemoryDevice() { GameLoader_InitMemoryDevice(); }
inline void GameLoaderStart() { GameLoader_Start(); }
inline void GameLoaderClearReadQueue() { GameLoader_ClearReadQueue(); }
inline void InitSaveManager() {
  Main_InitSaveManager();
  Main_InstallSaveLoads();
}

}  // namespace main_seam
