#include "shell/main/run/arena_model_services.h"

#include <cstring>

#include "camera/core/camera_requests.h"
#include "camera/core/camera_system.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/clip/anim_player.h"
#include "gameplay/players/court/stand_positions.h"
#include "gameplay/rules/state/scoring_state.h"
#include "presentation/arena/boards/video_boards.h"
#include "presentation/arena/court/arena_scoreboard.h"
#include "presentation/arena/models/cheerleader_models.h"
#include "presentation/arena/crowd/crowd_renderer.h"
#include "presentation/arena/models/court_boy_models.h"
#include "presentation/arena/models/mascot_model.h"
#include "presentation/arena/models/referee_models.h"
#include "presentation/arena/models/sideline_staff.h"
#include "presentation/arena/models/spectator_models.h"
#include "shell/match/match_records.h"
#include "presentation/overlay/overlay_elements.h"
#include "presentation/replay/highlight_reel.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "shell/config/config.h"
#include "shell/main/run/frame.h"
#include "presentation/arena/models/skin_materials.h"
#include "presentation/arena/venue/arena_scene.h"
#include "presentation/arena/venue/camera_flashes.h"
#include "presentation/arena/venue/led_panels.h"
#include "presentation/arena/venue/venue_glows.h"
#include "shell/match/match_frame.h"
#include "shell/match/game_loader.h"
#include "engine/resource/resource_registry.h"
#include "render/playermodel/cloth/scene_cloth.h"
#include "render/playermodel/dress/dress_binders.h"
#include "render/resource/texture_handler.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/settings/general_options.h"
#include "modes/franchise/player_snapshot.h"

namespace arena_model_services_local {

// One frame's input per model: the channel block and the world transform
// (row-vector: the axis rows, then the position).
struct FRAME_INPUT {
  alignas(16) float channels[ARENA_MODEL_CHANNELS * 16];
  alignas(16) float transform[16];
};
FRAME_INPUT referees[ARENA_REFEREE_COUNT];
FRAME_INPUT ball_boys[ACTOR_BALL_BOY_POOL];
FRAME_INPUT mop_boys[ACTOR_MOP_BOY_POOL];
FRAME_INPUT mascot;

// A ball or mop boy stands where gameplay put him: at his venue spot, or,
// without one, nowhere (the game hides spotless extras, and no gameplay
// step poses a ball boy). Placed otherwise he would be drawn where his
// actor was never moved from, at centre court among the players.
bool StandsSomewhere(GAME_ACTOR* a) {
  return !(a->flags & (ACTOR_FLAG_SKIP | ACTOR_FLAG_SPECTATOR)) &&
         Player_GetKindStandPosition(a, nullptr, nullptr) != PLAYER_STAND_NONE;
}

// Where the actor stands, facing its heading (row-vector), scaled.
KZMATRIX Placement(const GAME_ACTOR* actor, float scale) {
  FRAME_INPUT in;
  const float* p = Actor_GetPositionOrOrigin(actor);
  const float s = actor->anim_player ? actor->anim_player->sin_heading : 0.0f;
  const float c = actor->anim_player ? actor->anim_player->cos_heading : 1.0f;
  const KZMATRIX t = {{{c, 0.0f, -s, 0.0f}, {0.0f, 1.0f, 0.0f, 0.0f}, {s, 0.0f, c, 0.0f}, {p[0], p[1], p[2], 1.0f}}};
  std::memcpy(in.transform, &t, sizeof t);
  Arena_ScaleTransformAxes(in.transform, scale);
  KZMATRIX out;
  std::memcpy(&out, in.transform, sizeof out);
  return out;
}

// The actor standing where it is, facing its heading, its pose's joints
// the channels after the root.
void Fill(FRAME_INPUT* in, const GAME_ACTOR* actor, int32_t joints) {
  const float* p = Actor_GetPositionOrOrigin(actor);
  const float s = actor->anim_player ? actor->anim_player->sin_heading : 0.0f;
  const float c = actor->anim_player ? actor->anim_player->cos_heading : 1.0f;
  const float t[16] = {c, 0.0f, -s, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, s, 0.0f, c, 0.0f, p[0], p[1], p[2], 1.0f};
  std::memcpy(in->transform, t, sizeof t);
  std::memset(in->channels, 0, sizeof in->channels);
  for (int32_t k = 0; k < ARENA_MODEL_CHANNELS; ++k) in->channels[16 * k] = in->channels[16 * k + 5] =
      in->channels[16 * k + 10] = in->channels[16 * k + 15] = 1.0f;
  std::memcpy(in->channels, t, sizeof t);
  const int32_t n = joints < ARENA_MODEL_CHANNELS - 1 ? joints : ARENA_MODEL_CHANNELS - 1;
  if (actor->pose) std::memcpy(in->channels + 16, actor->pose, sizeof(ACTOR_MATRIX) * static_cast<size_t>(n));
}

// A match loader item's context hash, whatever its state; 0 without the item.
uint32_t LoaderItemContext(int32_t item) {
  LOADER* loader = GameLoader_Get();
  if (!loader || item < 0 || item >= loader->count || !loader->items) return 0;
  LOADER::ITEM* it = loader->GetItem(item);
  return it ? it->GetContextHash() : 0;
}

// The ad package is a streamed context: an ad's texture is read into its
// slot on request, and the completion hears (loaded, half) once it is
// bound, at once when it is resident already.
void (*ad_done[2])(int32_t flag, int32_t half) = {};

void OnAdTexture(void* data, uint32_t, KZRESOURCECONTEXT*, RESOURCE_ITEM*, uintptr_t half) {
  if (half > 1) return;
  void (*done)(int32_t, int32_t) = ad_done[half];
  ad_done[half] = nullptr;
  if (done) done(data ? 1 : 0, static_cast<int32_t>(half));
}

void RequestAdTexture(uint32_t context, uint32_t name, void (*done)(int32_t flag, int32_t half), int32_t half) {
  if (half < 0 || half > 1) return;
  ad_done[half] = done;
  Util_FindResource(KZRESOURCE_DATA_KIND, context, name, GFX_TEXTURE_RESOURCE_TYPE, 0, &OnAdTexture,
                    static_cast<uintptr_t>(half));
}

}  // namespace arena_model_services_local

namespace AMSL = arena_model_services_local;

void Main_InstallArenaModelServices() {
  ARENA_MODEL_SERVICES models = Arena_GetModelServices();
  models.Franchise_DrawPlayerSnapshot = &Franchise_DrawPlayerSnapshot;
  Arena_SetModelServices(&models);
  ARENA_REFEREE_SERVICES referees{};
  referees.Rules_IsPlayStateActive = [] {
    const int32_t state = Rules_GetGameState();
    return state >= 1 && state <= 4 ? 1 : 0;
  };
  // The override flag, or the match update running (the director's shot
  // test answers both).
  referees.Camera_IsOverrideActive = [] {
    return Camera_GetRequestBlock().override_active || Camera_IsShowingDirectorShot() ? 1 : 0;
  };
  Arena_SetRefereeServices(&referees);
  ARENA_COURT_BOY_SERVICES boys{};
  boys.Main_GetSidelineSetting = [] { return Main_GetConfigValue(MAIN_CONFIG_VIDEOSETTING_SIDELINECHARACTER); };
  boys.Camera_GetPosition = []() -> const float* {
    const KZVECTOR4* eye = Camera_GetEyePosition();
    return eye ? &eye->x : nullptr;
  };
  Arena_SetCourtBoyServices(&boys);
  // The mascot's cape is a scene cloth as the nets are; its materials take
  // the character blend set-up the court-side boys take.
  ARENA_MASCOT_SERVICES mascot{};
  mascot.PlayerModel_StepCloth = &PlayerModel_StepSceneCloth;
  mascot.PlayerModel_DrawCloth = &PlayerModel_DrawCloth;
  mascot.PlayerModel_SetupMaterialBlend = [](GFX_SCENE_NODE* entry, int32_t mode, int32_t keep_textures) {
    PlayerModel_SetCharacterMaterialMode(entry, mode, keep_textures);
    Arena_ScaleHistoricSpecular(entry);
  };
  mascot.Main_GetFrameTimeStep = &Main_GetFrameTime;
  Arena_SetMascotServices(&mascot);
  // The menu setting the render services read as the detail level.
  ARENA_TWEAKABLES_SERVICES tweakables{};
  tweakables.GameMode_GetMenuSetting = &GameMode_GetPlayerDetailLevel;
  Arena_SetTweakablesServices(&tweakables);
  // The venue scene reads the same menu setting and the shader detail.
  ARENA_SCENE_SERVICES scene{};
  scene.GameMode_GetMenuSetting = &GameMode_GetPlayerDetailLevel;
  scene.Main_GetShaderDetail = [] { return Main_GetConfigValue(MAIN_CONFIG_VIDEOSETTING_SHADERDETAIL); };
  // Its cue of the video boards (clip 12 and 8 unless board 1 shows 8).
  scene.Arena_IsVideoBoardShowing = [](int32_t board, int32_t clip) { return Arena_GetBoardClip(board) == clip ? 1 : 0; };
  scene.Arena_PlayVideoBoardClip = &Arena_PlayBoardClip;
  // The arena scoreboard's digit part lies in the main venue scene.
  scene.Arena_ScoreboardBind = &Arena_ScoreboardBind;
  Arena_SetSceneServices(&scene);
  // The flash textures live in the match loader's item 13.
  ARENA_FLASH_SERVICES flashes{};
  flashes.GameLoader_GetItemContext = &AMSL::LoaderItemContext;
  flashes.Arena_GetRandomSpectatorSeat = &Arena_GetRandomCrowdPoint;
  Arena_SetFlashServices(&flashes);
  // The ad package is the loader's item 50: its context once loaded.
  ARENA_LED_SERVICES panels{};
  panels.GameLoader_GetLoadedContext = [](int32_t item) -> uint32_t {
    LOADER* loader = GameLoader_Get();
    if (!loader || item < 0 || item >= loader->count || !loader->items) return 0;
    LOADER::ITEM* it = loader->GetItem(item);
    return it && it->LoadStatus() == LOADER_ITEM_LOADED ? it->GetContextHash() : 0;
  };
  panels.GameLoader_IsItemLoading = [](int32_t item) -> int32_t {
    LOADER* loader = GameLoader_Get();
    if (!loader || item < 0 || item >= loader->count || !loader->items) return 0;
    LOADER::ITEM* it = loader->GetItem(item);
    return it && it->LoadStatus() == LOADER_ITEM_WORKING ? 1 : 0;
  };
  // The ad item's load status asks the panels to bind once its package
  // has loaded: they read its context as it stands.
  panels.GameLoader_GetItemContext = &AMSL::LoaderItemContext;
  panels.Util_RequestTexture = &AMSL::RequestAdTexture;
  Arena_SetLedServices(&panels);
  // The sun's texture follows local option E; the sky glare takes the match's viewport.
  ARENA_GLOW_SERVICES glows{};
  glows.GameMode_GetLocalOptionE = &GameMode_GetLocalOptionE;
  glows.Main_GetMatchView = []() -> const GFX_VIEW* { return &Main_GetMatchView(); };
  Arena_SetGlowServices(&glows);
  // The coaches' teams are the match's copies; no coach has a player model slot yet.
  ARENA_SIDELINE_SERVICES sideline{};
  sideline.Main_GetMatchTeam = [](int32_t side) -> const TEAMDATA* {
    return side == 0 ? Main_GetHomeGameTeam() : Main_GetAwayGameTeam();
  };
  sideline.GameMode_GetMenuSetting = &GameMode_GetPlayerDetailLevel;
  sideline.Rules_IsPlayLive = [] {
    const int32_t state = Rules_GetGameState();
    return state >= 1 && state <= 4 ? 1 : 0;
  };
  Arena_SetSidelineServices(&sideline);
  ARENA_BADGE_SERVICES badges{};
  badges.Overlay_GetManager = &Overlay_GetManager;
  badges.Replay_IsReelPlaying = &Replay_IsReelPlaying;
  badges.GameType_GetState = &GameType_GetCurrentStateId;
  Arena_SetBadgeServices(&badges);
}

void Main_PlaceArenaModels() {
  int32_t n = 0;
  for (GAME_ACTOR* a = Actor_GetKindHead(ACTOR_KIND_REFEREE); a && n < ARENA_REFEREE_COUNT;
       a = Actor_GetNextOfKind(a), ++n) {
    AMSL::FRAME_INPUT& in = AMSL::referees[n];
    AMSL::Fill(&in, a, ACTOR_POSE_JOINTS);
    Arena_ScaleRefereeTransform(n + 1, in.transform);
    Arena_PlaceReferee(n + 1, in.channels, in.transform, nullptr, nullptr);
  }
  n = 0;
  for (GAME_ACTOR* a = Actor_GetKindHead(ACTOR_KIND_BALL_BOY); a && n < ACTOR_BALL_BOY_POOL;
       a = Actor_GetNextOfKind(a), ++n) {
    if (!AMSL::StandsSomewhere(a)) continue;
    AMSL::FRAME_INPUT& in = AMSL::ball_boys[n];
    AMSL::Fill(&in, a, ACTOR_POSE_JOINTS);
    Arena_ScaleBallBoyTransform(in.transform);
    Arena_PlaceBallBoy(n, in.channels, in.transform);
  }
  n = 0;
  for (GAME_ACTOR* a = Actor_GetKindHead(ACTOR_KIND_MOP_BOY); a && n < ACTOR_MOP_BOY_POOL;
       a = Actor_GetNextOfKind(a), ++n) {
    if (!AMSL::StandsSomewhere(a)) continue;
    AMSL::FRAME_INPUT& in = AMSL::mop_boys[n];
    AMSL::Fill(&in, a, ACTOR_MOP_BOY_POSE_JOINTS);
    Arena_ScaleBallBoyTransform(in.transform);
    Arena_PlaceMopBoy(n, in.channels, in.transform);
  }
  // The n-th cheerleader actor the n-th model, at the model's scale; the
  // court-side spectators of the historic games likewise, in their first
  // states (gameplay animates no arm states).
  n = 0;
  for (GAME_ACTOR* a = Actor_GetKindHead(ACTOR_KIND_CHEERLEADER); a && n < Arena_GetCheerleaderCount();
       a = Actor_GetNextOfKind(a), ++n) {
    const KZMATRIX t = AMSL::Placement(a, Arena_GetCheerleaderScale());
    Arena_PoseCheerleader(n, &t, nullptr, nullptr);
  }
  n = 0;
  for (GAME_ACTOR* a = Actor_GetKindHead(ACTOR_KIND_GAME_TYPE_A); a && n < Arena_GetSpectatorCount();
       a = Actor_GetNextOfKind(a), ++n) {
    KZMATRIX t = AMSL::Placement(a, 1.0f);
    Arena_ShrinkPose(&t.m[0][0]);
    Arena_PoseSpectator(n, &t, 0, 0);
  }
  if (GAME_ACTOR* a = Actor_GetKindHead(ACTOR_KIND_MASCOT)) {
    AMSL::Fill(&AMSL::mascot, a, ACTOR_POSE_JOINTS);
    Arena_ScaleMascotTransform(AMSL::mascot.channels);
    std::memcpy(AMSL::mascot.transform, AMSL::mascot.channels, sizeof AMSL::mascot.transform);
    Arena_PlaceMascot(AMSL::mascot.channels, AMSL::mascot.transform);
  }
}

void Main_DrawMascotModel(int32_t pass) {
  if (pass == 0) Main_PlaceArenaModels();
  Arena_UpdateMascot(pass);
}
