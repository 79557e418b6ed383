// Calls of the start-up, frame and shutdown orders whose services are not
// in the program yet: the configuration file, the timed callbacks and
// fade, the platform update (built beside this code), the file command
// thread and downloadable content, the
// localisation module, the resource registry and loading service, and the
// shell's match, loader, save and boot-up Parts. Each stands in its place
// in the fixed order and answers as a world without that service: nothing
// loads, no match runs, no value is configured. Each is replaced by the
// real call when its service lands.
#pragma once
#include <cstdint>

namespace main_seam {

// Configuration values.
inline void InitConfigDefaults() {}
inline int ReadConfigFile(const char*) { return 0; }
inline void ResetConfigToDefaults() {}
inline int WriteConfigFile(const char*) { return 0; }
inline void ValidateShaderDetail() {}
inline void ValidatePlayerDetail() {}
inline void ApplyVideoSettings() {}
inline void StoreDisplayModeInConfig() {}
inline void StoreLanguageInConfig() {}
// No configured value: 0, which is every display key's default.
inline int32_t GetConfigValue(const char*) { return 0; }

// Timed callbacks, the screen fade and the platform update.
inline void UpdatePlatform(float) {}
inline void UpdateTimedCallbacks(int32_t, float) {}
inline void UpdateScreenFade(float) {}
inline void DrawScreenFade(int32_t) {}
inline void SetScreenSaverBlocking(int32_t) {}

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
