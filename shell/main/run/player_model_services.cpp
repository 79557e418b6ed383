#include "shell/main/run/player_model_services.h"

#include "engine/text/format_braces.h"
#include "frontend/create_player/player_load_batch.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/settings/general_options.h"
#include "league/records/small_records.h"
#include "league/roster/roster_text.h"
#include "presentation/arena/arena_player_draws.h"
#include "presentation/arena/arena_player_materials.h"
#include "render/playermodel/dress/dress_low_detail.h"
#include "render/playermodel/dress/dress_materials.h"
#include "render/playermodel/dress/dress_services.h"
#include "render/playermodel/model_services.h"
#include "render/playermodel/player_services.h"
#include "ui/text/texture_copy.h"

namespace player_model_services_local {

const char16_t* UniformName(const void* uniform) {
  if (!uniform) return nullptr;
  const char16_t* name = static_cast<const UNIFORMDATA*>(uniform)->text8.get();
  return name && name[0] ? name : nullptr;
}

// "%s.iff" of the uniform's name, "%s_lo.iff" at detail level 2; a name
// that does not fit is refused whole.
int32_t FormatUniformPackageName(const void* uniform, char16_t* destination, int32_t capacity) {
  if (!destination || capacity <= 0) return 0;
  destination[0] = 0;
  const char16_t* name = UniformName(uniform);
  if (!name) return 0;
  char16_t work[256];
  const int32_t length = Util_FormatBraces(work, 256, GameMode_GetPlayerDetailLevel() == 2 ? u"{0}_lo.iff" : u"{0}.iff",
                                           name);
  if (length <= 0 || length >= 255 || length >= capacity) return 0;
  for (int32_t i = 0; i <= length; ++i) destination[i] = work[i];
  return 1;
}

}  // namespace player_model_services_local

void Main_InstallPlayerModelServices() {
  using namespace player_model_services_local;
  PLAYERMODEL_SERVICES s = PlayerModel_EmptyServices();
  s.queue_static_load = PlayerCreate_QueueStaticLoad;
  s.reset_batch = PlayerCreate_ResetLoadBatch;
  s.submit_batch = PlayerCreate_SubmitLoadBatch;
  s.is_batch_empty = PlayerCreate_IsLoadBatchEmpty;
  s.find_custom_shoe_record = PlayerCreate_FindCustomShoeRecord;
  s.default_custom_shoe_record = PlayerCreate_GetDefaultCustomShoeRecord;
  s.find_shoe_record_by_key = PlayerCreate_FindShoeRecordByKey;
  s.shoe_device_prefix = PlayerCreate_GetShoeDevicePrefix;
  s.play_type = GameMode_GetPlayType;
  s.detail_level = GameMode_GetPlayerDetailLevel;
  s.format_uniform_package_name = FormatUniformPackageName;
  s.uniform_name = UniformName;
  s.localized_name = [](const PLAYERDATA* player) { return RosterData_GetLocalizedName(player); };
  // The number glyphs are copied texel for texel; no writer draws a name
  // with this glyph set form, no digit atlas and no compressor exist yet.
  s.blit_texture = [](GFX_TEXTURE* target, int32_t x, int32_t y, const GFX_TEXTURE* source, int32_t sx, int32_t sy,
                      int32_t w, int32_t h, int32_t levels) {
    GameText_CopyTextureRect(target, x, y, source, sx, sy, w, h, levels);
  };
  PlayerModel_SetPlayerServices(&s);
  // The models draw through the arena and take the low-detail dress; no
  // garment, face data, render mark or effect service exists yet.
  PLAYERMODEL_MODEL_SERVICES m{};
  m.bind_variant_colors = PlayerModel_BindVariantColors;
  m.apply_visibility_rules = PlayerModel_ApplyVisibilityRules;
  m.set_node_enabled = PlayerModel_SetNodeEnabled;
  m.draw_instance = Arena_DrawInstance;
  m.draw_mesh = Arena_DrawMesh;
  m.draw_skinned_mesh = Arena_DrawSkinnedMesh;
  PlayerModel_SetModelServices(&m);
  // The dress takes the arena's skin set-up, tweak and team looks; no
  // shared detail texture, jersey-name rule or composition exists yet.
  PLAYERDRESS_SERVICES d{};
  d.setup_skin_material = Arena_SetupSkinMaterial;
  d.historic_material_tweak = Arena_ApplyHistoricMaterialTweak;
  d.find_team_look_tweakables = Arena_FindTeamLookTweakables;
  PlayerDress_SetServices(&d);
}
