#include "shell/main/run/player_model_services.h"

#include "engine/input/face_pose.h"
#include "engine/text/format_braces.h"
#include "frontend/create_player/player_load_batch.h"
#include "league/game_mode/career/career_state.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/settings/general_options.h"
#include "league/game_mode/state/uniform_lettering.h"
#include "league/records/small_records.h"
#include "league/roster/roster_text.h"
#include "presentation/arena/arena_player_draws.h"
#include "presentation/arena/models/skin_materials.h"
#include "presentation/arena/venue/arena_scene.h"
#include "render/view/view.h"
#include "presentation/events/facial_controller.h"
#include "presentation/flow/global_lighting.h"
#include "render/playermodel/dress/dress_low_detail.h"
#include "render/playermodel/dress/dress_materials.h"
#include "render/playermodel/dress/dress_services.h"
#include "render/playermodel/dress/player_texture.h"
#include "render/playermodel/manager/cloth_step.h"
#include "render/playermodel/manager/player_cloth.h"
#include "render/playermodel/manager/player_manager.h"
#include "render/playermodel/manager/player_sweat.h"
#include "render/playermodel/manager/texture_pool.h"
#include "render/playermodel/bench_props.h"
#include "render/playermodel/model_services.h"
#include "render/playermodel/player_group.h"
#include "render/playermodel/player_model.h"
#include "render/playermodel/player_model_set.h"
#include "render/device/headless_device.h"
#include "render/effects/instanced_effects.h"
#include "render/playermodel/player_services.h"
#include "shell/match/game_loader.h"
#include "shell/match/match_records.h"
#include "shell/match/match_screen.h"
#include "ui/menu/wait_conditions.h"
#include "ui/text/hand_poses.h"
#include "ui/text/team_colours.h"
#include "ui/text/textures/texture_compress.h"
#include "ui/text/textures/texture_copy.h"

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
  // The loaders' packages are static contexts at the top level.
  s.queue_static_load = [](uint32_t name_hash, const char16_t* path, KZRESOURCECONTEXT* context,
                           LOADING_THREAD_CALLBACK callback, uintptr_t user) {
    return PlayerCreate_QueuePackageLoad(name_hash, path, context, nullptr, callback, user, 0);
  };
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
  // The number glyphs are copied texel for texel and the number compressed.
  // The name is the game mode's jersey lettering: the colour word's low
  // byte is its clear value and the style word the value it does not read;
  // at level 2 the number's cells go into the same lettering texture, which
  // is compressed unless the uniform keeps it as it is.
  s.draw_uniform_name = [](const char16_t* text, const GFX_TEXTURE* atlas, const GAMEMODE_GLYPH_METRIC* metrics,
                           GFX_TEXTURE* texture, uint32_t colour, uint32_t style) {
    GameMode_DrawJerseyName(text, atlas, metrics, texture, nullptr, nullptr, static_cast<uint8_t>(colour & 0xFFu),
                            static_cast<int32_t>(style), 0);
  };
  s.draw_number_atlas = [](int32_t number, const void*, GFX_TEXTURE* texture, int32_t keep_uncompressed) {
    GameMode_DrawJerseyNumberCells(number, texture, 0);
    if (!keep_uncompressed) GameText_CompressTexture(texture);
    Gfx_CreateDeviceTexture(texture);
  };
  s.blit_texture = [](GFX_TEXTURE* target, int32_t x, int32_t y, const GFX_TEXTURE* source, int32_t sx, int32_t sy,
                      int32_t w, int32_t h, int32_t levels) {
    GameText_CopyTextureRect(target, x, y, source, sx, sy, w, h, levels);
  };
  s.compress_texture = [](GFX_TEXTURE* texture) { GameText_CompressTexture(texture); };
  PlayerModel_SetPlayerServices(&s);
  // The models draw through the arena inside their render marks, sample
  // their hands, register with the instanced-effect service, take the
  // low-detail dress, wear the garments of the uniform tables and the
  // manager's shared low-detail bodies, step their cloth through the
  // nodes' slots and draw their parts into the bench pair of textures; a
  // head's face source is its facial pose, whose parameters the low-detail
  // head shows through the shared face binding; each draw's material takes
  // the lighting at the actor's place with the node's highlight. No
  // reflection parameters exist yet.
  PLAYERMODEL_MODEL_SERVICES m{};
  m.bind_variant_colors = PlayerModel_BindVariantColors;
  m.apply_visibility_rules = PlayerModel_ApplyVisibilityRules;
  m.render_part_to_texture = [](GFX_SCENE_INSTANCE* part, int32_t index) {
    PLAYERMODEL_DYNAMIC_RECORD* bench = PlayerModel_GetBenchDynamicTextures();
    PlayerModel_RenderPartToTexture(part, index == 0 || index == 1 ? bench->textures[index] : nullptr);
  };
  m.set_node_enabled = PlayerModel_SetNodeEnabled;
  m.draw_instance = Arena_DrawSceneInstance;
  m.draw_mesh = Arena_DrawScenePart;
  m.draw_skinned_mesh = Arena_DrawSkinnedPart;
  m.get_jersey_scene = [](MATCH_PLAYER* player, int32_t table) { return PlayerCloth_GetJerseyScene(player, table); };
  m.get_shorts_scene = [](MATCH_PLAYER* player, int32_t table) { return PlayerCloth_GetShortsScene(player, table); };
  m.get_shared_body = &PlayerModel_GetSharedBody;
  m.step_garment = &PlayerCloth_StepGarment;
  m.draw_cloth_part = &PlayerCloth_DrawGarment;
  m.push_render_mark = Arena_PushRenderMark;
  m.pop_render_mark = Arena_PopRenderMark;
  m.sample_hand_pose = [](const PLAYERMODEL_HAND_POSE* pose, KZMATRIX* matrices) {
    GameText_SampleHandPoses(pose, nullptr, matrices, nullptr);
  };
  m.register_effect_target = Gfx_RegisterEffectTarget;
  m.add_effect_instance = Gfx_AddEffectInstance;
  m.setup_prop_material = [](PLAYERMODEL_NODE* node, int32_t highlight) {
    const float* at = node && node->world_matrices ? &node->world_matrices[0].m[0][0] : nullptr;
    Presentation_SetupPropMaterial(at, static_cast<float>(highlight));
  };
  m.has_face_data = [](GFX_SCENE_INSTANCE* head) { return Presentation_BindFacialParameters(head); };
  m.release_face_data = [](GFX_SCENE_INSTANCE*) { Presentation_UnbindFacialParameters(); };
  m.write_low_detail_face = [](const float* face_source, float* head_parameters) {
    float scratch[FACIAL_PARAMETER_COUNT];
    Presentation_WriteFacialParameters(reinterpret_cast<const FACIAL_POSE*>(face_source), scratch, head_parameters);
  };
  PlayerModel_SetModelServices(&m);
  Controller_SetFaceEvaluator([](const float* face_source, float* values, KZMATRIX* matrices, int32_t value_count,
                                 int32_t matrix_count) {
    Presentation_EvaluateFacialPose(reinterpret_cast<const FACIAL_POSE*>(face_source), values, matrices, value_count,
                                    matrix_count);
  });
  // The sweat level counts only in a match. No view zoom, prop table,
  // arena player model or shared skeleton exists above render yet: those
  // manager entries stay empty (the zoom is the view's horizontal scale).
  // The venue colour is the arena's, with no flags.
  const PLAYERSWEAT_SERVICES sweat = {&Main_GetActiveMatch};
  PlayerSweat_SetServices(&sweat);
  PLAYERMODEL_MANAGER_SERVICES manager{};
  manager.GameText_AcquireHandAnimations = &GameText_AcquireHandAnimations;
  manager.GameText_ReleaseHandAnimations = &GameText_ReleaseHandAnimations;
  manager.Arena_ApplyVenueColour = [](int32_t) { Arena_ApplyVenueColour(0, Gfx_GetCurrentView()); };
  PlayerModel_SetManagerServices(&manager);
  // The dress takes the arena's skin set-up, tweak and team looks; no
  // shared detail texture, jersey-name rule or composition exists yet.
  PLAYERDRESS_SERVICES d{};
  // The dress's quality index is the body part, its uniform variant the
  // skin tone.
  d.setup_skin_material = [](GFX_SCENE_NODE* node, int32_t quality, int32_t variant, GFX_TEXTURE* colour,
                             GFX_TEXTURE* normal, GFX_TEXTURE* detail) {
    Arena_SetupSkinMaterial(node, quality, variant, colour, normal, detail);
  };
  d.historic_material_tweak = Arena_ScaleHistoricSpecular;
  d.find_team_look_tweakables = Arena_FindPlayerTweakables;
  PlayerDress_SetServices(&d);
  // The scene group waits through the loading UI's conditions and reads the
  // career's flag; no group lighting exists above render yet.
  PLAYERGROUP_SERVICES group{};
  group.GameMode_IsCareerFlagSet = &GameMode_IsCareerFlagSet;
  group.VelkoMenu_AddWaitCondition = &VelkoMenu_AddWaitCondition;
  PlayerGroup_SetServices(&group);
  // The bench props dress by the game's venue kind with the match's teams,
  // the match loader's uniforms and the team colours of the text providers.
  // Which game-mode value the reflection pass tests and what the match's
  // scene B set-up does are not defined, so both stay empty; the venue
  // tweakables are the arena's.
  BENCHPROPS_SERVICES props{};
  props.GameMode_GetVenueKind = &GameMode_GetVenueKind;
  props.Main_GetSideTeam = [](int32_t side) -> const TEAMDATA* {
    return side == 0 ? Main_GetHomeGameTeam() : Main_GetAwayGameTeam();
  };
  props.Main_GetLoaderSideUniform = [](int32_t side) -> const UNIFORMDATA* {
    return static_cast<const UNIFORMDATA*>(GameLoader_GetSideUniform(GameLoader_Get(), side));
  };
  props.GameText_ApplyTeamColours = &GameText_ApplyTeamColours;
  BenchProps_SetServices(&props);
  // A finished swap of composed textures rebinds them on the player's
  // model set, when the manager has made him one.
  PLAYERTEXTURE_SERVICES composition{};
  composition.bind_color_textures = [](MATCH_PLAYER* player) {
    auto* node = player ? static_cast<PLAYERMODEL_NODE*>(player->draw_node) : nullptr;
    if (node && node->set) PLAYERMODEL_SET::BindColorTextures(node->set, player);
  };
  PlayerTexture_SetServices(&composition);
}
