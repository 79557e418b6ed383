#include "shell/main/league/uniform_services.h"

#include "camera/core/camera_rate.h"
#include "league/game_mode/settings/general_options.h"
#include "league/game_mode/career/stat_sheet.h"
#include "league/game_mode/state/uniform_lettering.h"
#include "presentation/arena/arena_lights.h"
#include "presentation/overlay/presentation_subjects.h"
#include "render/device/headless_device.h"
#include "shell/match/match_frame.h"
#include "stats/engine/timed_notices.h"
#include "ui/text/fraction_text.h"
#include "ui/scene/arena_spot.h"
#include "ui/scene/texture_export.h"
#include "ui/text/textures/texture_copy.h"

void Main_InstallUniformServices() {
  GAMEMODE_LETTERING_SERVICES lettering = {};
  lettering.pixel_data = Gfx_GetTexturePalette;
  lettering.byte_size = Gfx_GetTextureByteSize;
  lettering.width = [](const GFX_TEXTURE* t) -> uint32_t { return t->width; };
  lettering.height = [](const GFX_TEXTURE* t) -> uint32_t { return t->height; };
  lettering.levels = [](const GFX_TEXTURE* t) -> uint32_t { return Gfx_GetTextureLevelCount(t); };
  lettering.clear_data = Gfx_ClearTextureData;
  lettering.create_device_texture = Gfx_CreateDeviceTexture;
  lettering.copy_rect = GameText_CopyTextureRect;
  lettering.build_mips = Gfx_GenerateMipmaps;
  lettering.player_detail_level = GameMode_GetPlayerDetailLevel;
  GameMode_SetLetteringServices(&lettering);

  // The cameras run at half rate while a match frame update runs.
  Camera_SetMatchUpdatingQuery(&Main_IsMatchUpdating);
  GAMEMODE_STAT_SHEET_SERVICES sheet = {};
  sheet.is_half_rate = Camera_IsHalfRate;
  // The sheet's notices are the stat note queue. Its nine posting bytes
  // name no note row, kind or scope, so posting is left unconnected;
  // expiring at the sheet's bound empties category 0.
  sheet.is_notice_list_enabled = Stats_IsNoteQueueEnabled;
  sheet.expire_timed_notices = [](int32_t time, const void*, int32_t upper_bound) {
    Stats_ExpireNotes(upper_bound);
    return time;
  };
  sheet.subject_kind = Overlay_GetSubjectKind;
  sheet.subject_object = Overlay_GetSubjectObject;
  sheet.subject_value = Overlay_GetSubjectValue;
  sheet.format_fraction = GameText_FormatFraction;
  GameMode_SetStatSheetServices(&sheet);

  // The light set's fill light takes the arena's fill object.
  GAMETEXT_LIGHTING_SERVICES lighting;
  lighting.fill_light = Arena_GetGlobalFillLight;
  GameText_SetLightingServices(&lighting);
}
