/*
 * Runs two features that share one table of service callbacks. The all-star part is a state
 * machine on one global state: an update call makes at most one transition, from drawing a random
 * player, through loading and posing him, to waiting for his portrait and releasing him. The
 * greatest-players part acquires a texture package when its screen attaches and releases it on
 * detach; in between, the material callback looks up textures in it for known samplers. Callbacks
 * are tested before they are called, so the table may be filled only in part.
 */
#include "presentation/overlay/posed/allstar_capture.h"

#include "engine/hash/name_hash.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "render/scene/materials/texture_slot.h"
#include "render/scene/scene_records.h"
#include "ui/scene/ui_element.h"

namespace allstar_capture_local {

constexpr int32_t kTeams = 30, kRosterSlots = 11;
// The poses of the ten captures and, beside them, their times.
const uint32_t kPoses[OVERLAY_ALLSTAR_CAPTURES] = {
    "allstar_pose0"_kzhash, "allstar_pose1"_kzhash, "allstar_pose2"_kzhash, "allstar_pose3"_kzhash,
    "allstar_pose4"_kzhash, "allstar_pose0"_kzhash, "allstar_pose1"_kzhash, "allstar_pose2"_kzhash,
    "allstar_pose3"_kzhash, "allstar_pose4"_kzhash};
const float kPoseTimes[OVERLAY_ALLSTAR_CAPTURES] = {0.5f, 0.4f, 0.6f, 0.5f, 0.3f, 0.7f, 0.5f, 0.4f, 0.6f, 0.5f};

const OVERLAY_GREATEST_PLAYER kGreatest[] = {
    {"greatest_players_ace"_kzhash, "greatest_players_ace_textures.iff"},
    {"greatest_players_bolt"_kzhash, "greatest_players_bolt_textures.iff"},
    {"greatest_players_comet"_kzhash, "greatest_players_comet_textures.iff"},
};
constexpr int32_t kGreatestCount = sizeof kGreatest / sizeof kGreatest[0];

struct SAMPLER {
  uint32_t sampler, texture;
};
constexpr SAMPLER kSamplers[] = {
    {0x46a08ca2u, 0x65aae8e3u}, {0x5cdbe1e3u, 0x22a5fd0bu}, {0xf01fc5f2u, 0xd57986b6u}, {0xf1ddafc5u, 0xa27eb620u}};

OVERLAY_ALLSTAR_SERVICES services;
OVERLAY_ALLSTAR_STATE state;
GREATEST_PLAYERS_HALFTIME_ELEMENT_HANDLER greatest_handler;
GREATEST_PLAYERS_HALFTIME_MATERIALCALLBACKHANDLER greatest_materials;

// Falls back to entry 0 for a missing service or an index outside the table, such as 3 or -1. The
// index is asked for afresh on each call, so acquire, lookup and release use one key only while
// the service keeps giving the same answer.
const OVERLAY_GREATEST_PLAYER& Historic() {
  const int32_t i = services.GameMode_GetHistoricGameIndex ? services.GameMode_GetHistoricGameIndex() : 0;
  return kGreatest[i >= 0 && i < kGreatestCount ? i : 0];
}

}  // namespace allstar_capture_local

namespace ASCL = allstar_capture_local;

void Overlay_SetAllStarServices(const OVERLAY_ALLSTAR_SERVICES* services) {
  ASCL::services = services ? *services : OVERLAY_ALLSTAR_SERVICES{};
}
const OVERLAY_ALLSTAR_SERVICES& Overlay_GetAllStarServices() { return ASCL::services; }
const OVERLAY_ALLSTAR_STATE& Overlay_GetAllStarCapture() { return ASCL::state; }
uint32_t Overlay_GetAllStarPoseHash(int32_t index) {
  return index >= 0 && index < OVERLAY_ALLSTAR_CAPTURES ? ASCL::kPoses[index] : 0u;
}

void Overlay_ResetAllStarCapture() { ASCL::state = OVERLAY_ALLSTAR_STATE{}; }
void Overlay_SetAllStarCaptureEnabled(int32_t enable) { ASCL::state.enable = enable; }

// Also handed to the capture request as its pose callback, so it can run again later. It sets a
// fixed time instead of advancing one, so repeated calls for an index do not move the pose on.
void Overlay_PoseAllStarModel(int32_t index) {
  using namespace ASCL;
  if (index < 0 || index >= OVERLAY_ALLSTAR_CAPTURES || !state.model.primary.animation) return;
  state.model.primary.time = kPoseTimes[index];
  Overlay_PoseShowcaseModel(&state.model);
}

void Overlay_UpdateAllStarCapture(float) {
  using namespace ASCL;
  if (state.capture_index >= OVERLAY_ALLSTAR_CAPTURES) return;
  switch (state.capture_state) {
    case ALLSTAR_IDLE: {
      // enable is read only here, so switching it off during a capture still lets the current
      // player finish and be released.
      if (!state.enable) return;
      state.player = nullptr;
      state.model = OVERLAY_SHOWCASE_MODEL{};
      // The modulo keeps the id in range even if the service returns a larger number: 31 becomes
      // team 1. Earlier picks are not remembered, so the same player can come up twice.
      state.team_id = static_cast<int32_t>(services.random ? services.random(kTeams) % kTeams : 0u);
      state.roster_slot = static_cast<int32_t>(services.random ? services.random(kRosterSlots) % kRosterSlots : 0u);
      state.player = services.Roster_GetTeamPlayer ? services.Roster_GetTeamPlayer(state.team_id, state.roster_slot)
                                                   : nullptr;
      state.record = MATCH_PLAYER{};
      if (state.player) state.record.row = *state.player;
      state.record.roster_row = state.player;
      if (services.AllStar_RequestPlayer) services.AllStar_RequestPlayer(state.player);
      state.capture_state = ALLSTAR_LOADING;
      return;
    }
    case ALLSTAR_LOADING: {
      if (services.Loading_IsIdle && !services.Loading_IsIdle()) return;
      state.model.player = state.player;
      const ANIM_CLIP* pose =
          services.AllStar_FindPose ? services.AllStar_FindPose(kPoses[state.capture_index]) : nullptr;
      // The clip has to be started before posing, because Overlay_PoseAllStarModel does nothing
      // for a model without a primary animation.
      Overlay_StartShowcaseAnimation(&state.model, pose, 0, 0);
      Overlay_PoseAllStarModel(state.capture_index);
      if (services.Overlay_RequestPortraitSlotCapture)
        services.Overlay_RequestPortraitSlotCapture(state.capture_index, OVERLAY_ALLSTAR_SIZE, &Overlay_PoseAllStarModel);
      state.capture_state = ALLSTAR_CAPTURING;
      return;
    }
    case ALLSTAR_CAPTURING:
      if (!services.Overlay_IsPortraitSlotCaptureDone ||
          services.Overlay_IsPortraitSlotCaptureDone(state.capture_index))
        state.capture_state = ALLSTAR_RELEASING;
      return;
    default:
      if (services.AllStar_ReleasePlayer) services.AllStar_ReleasePlayer(state.player);
      state.model = OVERLAY_SHOWCASE_MODEL{};
      state.player = nullptr;
      ++state.capture_index;
      // After the capture with index 9 the increment gives 10, which sets done; the index check at
      // the top then ends each update early until a reset.
      if (state.capture_index > OVERLAY_ALLSTAR_CAPTURES - 1) state.done = 1;
      state.capture_state = ALLSTAR_IDLE;
      return;
  }
}

const OVERLAY_GREATEST_PLAYER& Overlay_GetGreatestPlayer(int32_t matchup) {
  return ASCL::kGreatest[matchup >= 0 && matchup < ASCL::kGreatestCount ? matchup : 0];
}

int32_t Overlay_GreatestPlayersHandles(uint32_t screen) { return screen == OVERLAY_GREATEST_PLAYERS_SCREEN ? 1 : 0; }

void Overlay_AttachGreatestPlayers() {
  using namespace ASCL;
  if (services.Cache_Acquire) services.Cache_Acquire(Historic().key, Historic().package);
}

void Overlay_DetachGreatestPlayers() {
  using namespace ASCL;
  if (services.Cache_Release) services.Cache_Release(Historic().key);
}

uint32_t Overlay_GreatestPlayersTextureName(uint32_t sampler) {
  for (const ASCL::SAMPLER& s : ASCL::kSamplers)
    if (s.sampler == sampler) return s.texture;
  return 0u;
}

// The answer is 0 for an unknown sampler and for a texture missing from a loaded package; both
// leave the binding at no texture, result 0 and loading value -1. A known sampler without a
// request gets that same binding, but with the answer 1.
int32_t Overlay_ResolveGreatestPlayersMaterial(uint32_t sampler, int32_t has_request, int32_t has_element,
                                               OVERLAY_GREATEST_BINDING* out) {
  using namespace ASCL;
  OVERLAY_GREATEST_BINDING b{nullptr, 0u, -1};
  const uint32_t name = Overlay_GreatestPlayersTextureName(sampler);
  int32_t answer;
  if (!name) {
    answer = 0;
  } else if (!has_request) {
    answer = 1;
  } else if (services.Cache_IsLoaded && services.Cache_IsLoaded(Historic().key)) {
    b.texture = services.Cache_FindTexture ? services.Cache_FindTexture(Historic().key, name) : nullptr;
    if (b.texture) {
      b.result = 0xFFFFFFFFu;
      b.loading_value = has_element ? 0 : -1;
      answer = 1;
    } else {
      answer = 0;
    }
  } else {
    // Still loading: the screen keeps its placeholder.
    b.loading_value = has_element ? 1 : -1;
    answer = 1;
  }
  if (out) *out = b;
  return answer;
}

MATCH_PLAYER* ALLSTAR_VOTING_ITERATOR::First() {
  return current = ASCL::state.player ? &ASCL::state.record : nullptr;
}

int32_t ALLSTAR_VOTING_LOADER::RequestLoad(MATCH_PLAYER* player, int32_t argument) {
  const int32_t result = PLAYERLOADER_GAME::RequestLoad(player, argument);
  PlayerLoader_RequestSequenceUniform(this, player, 0);
  return result;
}

GREATEST_PLAYERS_HALFTIME_ELEMENT_HANDLER& Overlay_GetGreatestPlayersHandler() { return ASCL::greatest_handler; }
GREATEST_PLAYERS_HALFTIME_MATERIALCALLBACKHANDLER& Overlay_GetGreatestPlayersMaterials() {
  return ASCL::greatest_materials;
}

void GREATEST_PLAYERS_HALFTIME_ELEMENT_HANDLER::Attach(KZUIELEMENT*) {
  if (UI_SYSTEM* ui = VelkoMenu_GetUiSystem()) UI_SYSTEM::AddMaterialCallbackHandler(ui, &ASCL::greatest_materials);
  Overlay_AttachGreatestPlayers();
}

void GREATEST_PLAYERS_HALFTIME_ELEMENT_HANDLER::Detach(KZUIELEMENT*) {
  // Unlinking comes first so that the callback no longer looks up textures in a package that is
  // being released.
  ASCL::greatest_materials.Unlink();
  Overlay_DetachGreatestPlayers();
}

int GREATEST_PLAYERS_HALFTIME_MATERIALCALLBACKHANDLER::HandleMaterial(void* material, uint32_t request,
                                                                     KZUIELEMENT* element, KZUIELEMENT* child) {
  auto* node = static_cast<GFX_SCENE_NODE*>(material);
  KZUIELEMENT* asking = child ? child : element;
  OVERLAY_GREATEST_BINDING b{};
  const int32_t answer = Overlay_ResolveGreatestPlayersMaterial(request, node ? 1 : 0, asking ? 1 : 0, &b);
  // The node is written only for samplers found in kSamplers; for others its texture and mask stay
  // as they were.
  if (!node || !Overlay_GreatestPlayersTextureName(request)) return answer;
  if (b.texture) Gfx_SetSceneTexture(node, request, b.texture);
  node->pass_mask = b.result;
  // The value is 0 or 1 only when an element was passed in, so asking cannot be null here.
  if (b.loading_value >= 0) {
    const UI_VALUE value = UI_VALUE::Int(b.loading_value);
    if (KZUIDATABASE* db = UiElement_Database(asking)) db->SetValue(OVERLAY_GREATEST_PLAYERS_LOADING, &value);
  }
  return answer;
}
