// Calls of the start-up and frame orders whose services are not in the
// program yet: the file command thread and downloadable content, the
// localisation module, the resource registry and loading service, and the
// shell's match, loader, save and boot-up Parts. Each stands in its place
// in the fixed order and answers as a world without that service: nothing
// loads and no match runs. Each is replaced by the real call when its
// service lands.
#pragma once
#include <cstdint>

namespace main_seam {

// Engine services.
inline void AddFileCommandPoll() {}
inline void TouchLocalize() {}
// The loading service has nothing queued.
inline int IsLoadingIdle() { return 1; }
// No resource is registered.
inline int FindResource(uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) { return 0; }
inline void UpdateDownloadableContent() {}

// Shell Parts of later issues.
inline int32_t GetActiveMatch() { return 0; }
inline int32_t GetBootSequenceFlag() { return 0; }
// The executable's folder is where the program was started from.
inline int32_t IsGameMediaPresent() { return 1; }
inline void GameLoaderNotifyIdle() {}
inline void GameLoaderUpdate() {}
inline void SaveManagerUpdate(void*) {}

}  // namespace main_seam
