#include "frontend/pages/roster_screen_modes.h"

#include "engine/dlc/dlc_devices.h"
#include "league/game_mode/settings/general_options.h"

uint32_t FrontEnd_GetRosterScreenFlags() {
  uint32_t flags = GameMode_GetIndexedFlag(0) ? 0x910260F7u : 0x910060F7u;
  if (GameMode_GetIndexedFlag(2)) flags |= 0x40000u;
  if (GameMode_GetIndexedFlag(1)) flags |= 0x80000u;
  if (GameMode_GetIndexedFlag(22)) flags |= 0x400000u;
  if (GameMode_GetIndexedFlag(3)) flags |= 0x800000u;
  return flags;
}

uint32_t FrontEnd_GetRosterScreenMode() {
  return File_GetDownloadablePackState(0) == DOWNLOADABLECONTENT_OFFERED ? 0x91000015u : 0x11000005u;
}
