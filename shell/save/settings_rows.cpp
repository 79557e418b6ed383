/*
 * Connects the save manager's function tables to the code that owns the settings, camera, slider
 * and quick-resume data. Saving uses size and write entries that must agree for each type, while
 * loading uses two readers that answer 1 or 0. No state is kept here, so the two fill functions
 * can run in either order.
 */
#include "shell/save/settings_rows.h"

#include "camera/core/camera_settings.h"
#include "league/game_mode/settings/game_sliders.h"
#include "league/game_mode/settings/settings_sections.h"
#include "shell/save/save_load.h"
#include "shell/save/save_services.h"
#include "shell/save/save_types.h"
#include "ui/scene/quick_resume.h"

namespace settings_rows_local {

int32_t IsSliders(int32_t type) { return type == SAVE_TYPE_SLIDERS || type == SAVE_TYPE_SHARE_SLIDERS; }

// The home file holds the quick-resume state's image (none without a state).
uint32_t PayloadSize(int32_t type) {
  if (type == SAVE_TYPE_HOME) return QuickResume_Get() ? QuickResume_GetImageSize() : 0;
  // Any other type has size 0, and WritePayload writes nothing for it.
  return IsSliders(type) ? static_cast<uint32_t>(GameMode_GetSliderSectionSize()) : 0;
}
void WritePayload(int32_t type, void* out) {
  if (type == SAVE_TYPE_HOME) QuickResume_WriteImage(static_cast<uint8_t*>(out), QuickResume_GetImageSize());
  if (IsSliders(type)) GameMode_SaveSliderSection(out);
}

int32_t RestoreSettings(const void* payload, uint32_t size) {
  const uint32_t snapshot = GameMode_GetSnapshotSize();
  // Checked before either block is applied, so a refusal changes nothing. With sizes 100 and 20,
  // 119 bytes are refused, while 130 pass and the last 10 are ignored.
  if (!payload || size < snapshot + Camera_GetGameplaySettingsSize()) return 0;
  GameMode_ReadSettingsSnapshot(payload);
  // The camera block has no stored offset: it starts where the snapshot ends, so a change in
  // snapshot size misplaces it in existing files.
  Camera_LoadGameplaySettings(static_cast<const uint8_t*>(payload) + snapshot);
  return 1;
}

// A slider section with a value that had to be mended is still loaded.
int32_t ReadPayload(int32_t type, const void* payload, uint32_t size) {
  if (type == SAVE_TYPE_HOME) return QuickResume_ReadImage(static_cast<const uint8_t*>(payload), size);
  if (!IsSliders(type) || !payload || size < static_cast<uint32_t>(GameMode_GetSliderSectionSize())) return 0;
  GameMode_LoadSliderSection(payload);
  return 1;
}

}  // namespace settings_rows_local

void Main_FillSettingsSaveRows(SAVE_SERVICES* services) {
  if (!services) return;
  services->settings_snapshot_size = GameMode_GetSnapshotSize;
  services->write_settings_snapshot = GameMode_WriteSettingsSnapshot;
  services->camera_settings_size = Camera_GetGameplaySettingsSize;
  services->write_camera_settings = Camera_SaveGameplaySettings;
  services->payload_size = settings_rows_local::PayloadSize;
  services->write_payload = settings_rows_local::WritePayload;
}

void Main_FillSettingsLoadRows(SAVE_LOAD_SERVICES* services) {
  if (!services) return;
  // Filled entries stay, unlike the save rows, which are overwritten.
  if (!services->restore_settings) services->restore_settings = settings_rows_local::RestoreSettings;
  if (!services->read_payload) services->read_payload = settings_rows_local::ReadPayload;
}
