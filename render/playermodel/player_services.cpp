#include "render/playermodel/player_services.h"

#include "engine/file/file_device.h"
#include "engine/file/file_system.h"

namespace player_services_local {

int32_t FileExists(const char16_t* path) {
  KZFILEINFO info{};
  return File_GetFileSystem().GetFileInfo(&info, path) ? 1 : 0;
}

PLAYERMODEL_SERVICES g_services = PlayerModel_EmptyServices();

}  // namespace player_services_local

PLAYERMODEL_SERVICES PlayerModel_EmptyServices() {
  PLAYERMODEL_SERVICES s{};
  s.queue_static_load = [](uint32_t, const char16_t*, KZRESOURCECONTEXT*, LOADING_THREAD_CALLBACK,
                           uintptr_t) -> int32_t { return 0; };
  s.reset_batch = [] {};
  s.submit_batch = [] {};
  s.is_batch_empty = []() -> int32_t { return 1; };
  s.find_custom_shoe_record = [](int32_t) -> const void* { return nullptr; };
  s.default_custom_shoe_record = []() -> const void* { return nullptr; };
  s.find_shoe_record_by_key = [](int32_t) -> const void* { return nullptr; };
  s.shoe_record_kind = [](const void*) -> int32_t { return 0; };
  s.shoe_art_number = [](const void*) -> int32_t { return 0; };
  s.shoe_device_prefix = []() -> const char16_t* { return u"shoes:"; };
  s.file_exists = &player_services_local::FileExists;
  s.play_type = []() -> int32_t { return 0; };
  s.detail_level = []() -> int32_t { return 0; };
  s.format_uniform_package_name = [](const void*, char16_t* destination, int32_t capacity) -> int32_t {
    if (destination && capacity > 0) destination[0] = 0;
    return 0;
  };
  s.uniform_name = [](const void*) -> const char16_t* { return nullptr; };
  s.localized_name = [](const PLAYERDATA*) -> const char16_t* { return nullptr; };
  s.draw_uniform_name = [](const char16_t*, const GFX_TEXTURE*, const GAMEMODE_GLYPH_METRIC*, GFX_TEXTURE*, uint32_t,
                           uint32_t) {};
  s.draw_number_atlas = [](int32_t, const void*, GFX_TEXTURE*, int32_t) {};
  s.compress_texture = [](GFX_TEXTURE*) {};
  s.blit_texture = [](GFX_TEXTURE*, int32_t, int32_t, const GFX_TEXTURE*, int32_t, int32_t, int32_t, int32_t,
                      int32_t) {};
  return s;
}

void PlayerModel_SetPlayerServices(const PLAYERMODEL_SERVICES* services) {
  player_services_local::g_services = services ? *services : PlayerModel_EmptyServices();
}

const PLAYERMODEL_SERVICES& PlayerModel_GetPlayerServices() { return player_services_local::g_services; }
