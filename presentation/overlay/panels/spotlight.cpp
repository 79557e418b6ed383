/*
 * Runs a short spotlight on the first starter with a user: a player card, a drawn scene, a camera
 * setting and a mark on the player. Arming comes first, then the start picks the player, the
 * update steps through timed phases, and the draw repeats the camera and mark calls from the
 * shared state. Ending undoes both and clears everything but the armed flag, so another start
 * needs no new arming. The rating bars and name printers read the chosen player from that state
 * and do nothing once it is cleared.
 */
#include "presentation/overlay/panels/spotlight.h"

#include <algorithm>

#include "engine/hash/name_hash.h"
#include "engine/input/actor_controller.h"
#include "engine/localize/localize.h"
#include "engine/text/format.h"
#include "gameplay/actors/core/team_game_record_types.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "league/records/player_data.h"
#include "league/records/ratings/rating_adjust.h"
#include "presentation/overlay/overlay_elements.h"
#include "presentation/overlay/panels/panel_services.h"

const uint32_t SPOTLIGHT_RATING_NODES[6] = {0x67829D88u, 0x4CAFCE4Bu, 0x55B4FF0Au,
                                            0x1AF569CDu, 0x03EE588Cu, 0x28C30B4Fu};

namespace spotlight_local {

// Paired by position with SPOTLIGHT_RATING_NODES; index 5 is left out, so the fifth node takes
// rating 6.
constexpr int32_t kRatings[6] = {1, 2, 3, 4, 6, 7};
constexpr uint32_t kFractionNodes[3] = {0xC6D54334u, 0x5FDC128Eu, 0x28DB2218u};
// Where each of the ten starters stands on screen (home slots 1..5, then
// away), in view fractions.
constexpr float kAnchors[10][2] = {{0.30f, 0.55f}, {0.22f, 0.45f}, {0.38f, 0.40f}, {0.18f, 0.62f}, {0.42f, 0.65f},
                                   {0.70f, 0.55f}, {0.78f, 0.45f}, {0.62f, 0.40f}, {0.82f, 0.62f}, {0.58f, 0.65f}};
constexpr float kCardOffset = 0.24f;
constexpr float kViewScale = 1.6666666f;
constexpr float kSceneRate = 1.4f;

struct STATE {
  int32_t armed;
  int32_t started;
  int32_t phase;
  float time;
  float phase_time;
  // Adds up over the updates that find no scene; only a clear sets it back.
  float scene_wait;
  const PLAYERDATA* player;
  int32_t user_slot;
  float anchor[2];
  void* scene;
};
STATE state;

const OVERLAY_PANEL_SERVICES& S() { return Overlay_GetPanelServices(); }
bool SlotInUse(int32_t slot) { return S().Online_IsControllerSlotFree && S().Online_IsControllerSlotFree(slot); }

void Clear() {
  const int32_t armed = state.armed;
  state = STATE{};
  state.armed = armed;
  state.user_slot = -1;
  state.anchor[0] = 0.0f;
  state.anchor[1] = 1.0f;
}

}  // namespace spotlight_local

namespace SPT = spotlight_local;

void Overlay_ArmPlayerSpotlight(int32_t force) {
  SPT::state.armed = force || GameType_TestRuleBit(5, 2) ? 1 : 0;
  SPT::Clear();
}

void Overlay_StartPlayerSpotlight() { Overlay_ArmPlayerSpotlight(0); }

int32_t Overlay_StartSpotlightOnUser() {
  if (!SPT::state.armed) return 0;
  // The ten starters, home first: the first whose user slot is in use.
  int32_t index = 0;
  // The index runs on from home to away: away slot 3 is 5 + 2 = 7, whose anchor is 0.62, 0.40.
  for (int32_t side = 0; side < 2; ++side)
    for (int32_t slot = 1; slot <= 5; ++slot, ++index)
      for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) {
        const auto* p = static_cast<const PLAYER_ACTOR*>(a);
        if (!a->team || a->team->side_index != side || p->court_slot != slot) continue;
        const int32_t user = a->controller ? a->controller->user_slot : -1;
        if (user < 0 || !SPT::SlotInUse(user)) continue;
        SPT::Clear();
        SPT::state.started = 1;
        SPT::state.player = p->player;
        SPT::state.user_slot = user;
        SPT::state.anchor[0] = SPT::kAnchors[index][0];
        SPT::state.anchor[1] = SPT::kAnchors[index][1];
        return 1;
      }
  return 0;
}

void Overlay_UpdatePlayerSpotlight(float dt) {
  SPT::STATE& s = SPT::state;
  if (!s.armed || !s.started) return;
  s.time += dt;
  s.phase_time += dt;
  // Looked up on each update rather than kept, so once the lookup fails the draw gets null and
  // leaves the scene out.
  s.scene = SPT::S().VelkoMenu_FindUiResource ? SPT::S().VelkoMenu_FindUiResource(SPOTLIGHT_SCENE, SPOTLIGHT_SCENE_TYPE)
                                              : nullptr;
  if (!s.scene) {
    s.scene_wait += dt;
    // Ending clears the state that s refers to, so nothing after this may rely on its values.
    if (s.scene_wait >= SPOTLIGHT_SCENE_WAIT) Overlay_EndPlayerSpotlight();
    return;
  }
  OVERLAY_MANAGER* m = Overlay_GetManager();
  if (!Overlay_FindElement(m, SPOTLIGHT_CARD, nullptr))
    if (OVERLAY_ELEMENT* e = Overlay_Show(m, SPOTLIGHT_CARD, 1)) {
      e->display_time_left = OVERLAY_FOREVER;
      // Players past the middle get a negative offset, the others a positive one: anchor 0.70
      // gives -0.24, 0.30 gives 0.24.
      e->offset_x = s.anchor[0] > 0.5f ? -SPT::kCardOffset : SPT::kCardOffset;
      e->offset_y = -0.03f;
      e->placement_pending = 1;
      e->ready_callback = &Overlay_OnSpotlightCardFirstUpdate;
      e->flags |= OVERLAY_FLAG_VISIBLE;
      Overlay_BindSpotlightPlayer(e);
    }
  // Reached only while the scene is there. Phase 0 lasts one update and drops the time spent
  // waiting, 1 lasts a second, 2 lasts six, and 3 ends the spotlight on the following update. At
  // most one phase change happens per update.
  switch (s.phase) {
    case 0:
      s.phase = 1;
      s.phase_time = 0.0f;
      break;
    case 1:
      if (s.phase_time >= 1.0f) s.phase = 2, s.phase_time = 0.0f;
      break;
    case 2:
      if (s.phase_time >= 6.0f) s.phase = 3, s.phase_time = 0.0f;
      break;
    default: Overlay_EndPlayerSpotlight(); break;
  }
}

void Overlay_DrawPlayerSpotlight() {
  const SPT::STATE& s = SPT::state;
  if (!s.started) return;
  // The camera and the mark do not wait for the scene; they begin with the first draw after the
  // start.
  if (SPT::S().Camera_SetSpotlight) SPT::S().Camera_SetSpotlight(s.player, SPOTLIGHT_FADE);
  if (SPT::S().Actor_MarkPlayer) SPT::S().Actor_MarkPlayer(s.player, SPOTLIGHT_PLAYER_MARK, 1);
  if ((s.phase == 1 || s.phase == 2) && s.scene && SPT::S().Overlay_DrawSpotlightScene) {
    // Scene time climbs at 1.4 per second and then holds: half a second into phase 1 gives 0.7,
    // and phase 2 stays at 1.4.
    const float time = s.phase == 1 ? SPT::kSceneRate * s.phase_time : SPT::kSceneRate;
    SPT::S().Overlay_DrawSpotlightScene(s.scene, time, s.anchor[0], s.anchor[1], SPT::kViewScale);
  }
}

void Overlay_EndPlayerSpotlight() {
  SPT::STATE& s = SPT::state;
  if (OVERLAY_ELEMENT* e = Overlay_FindElement(Overlay_GetManager(), SPOTLIGHT_CARD, nullptr)) {
    e->flags |= OVERLAY_FLAG_HIDE_ALL;
    Overlay_HideElement(e);
  }
  // Has to come before the clear, which would lose the player whose mark is taken off.
  if (s.started) {
    if (SPT::S().Camera_RestoreSpotlight) SPT::S().Camera_RestoreSpotlight();
    if (SPT::S().Actor_MarkPlayer) SPT::S().Actor_MarkPlayer(s.player, SPOTLIGHT_PLAYER_MARK, 0);
  }
  SPT::Clear();
}

int32_t Overlay_IsPlayerSpotlightActive() { return SPT::state.armed && SPT::state.started ? 1 : 0; }
int32_t Overlay_GetSpotlightPhase() { return SPT::state.phase; }
const PLAYERDATA* Overlay_GetSpotlightPlayer() { return SPT::state.player; }
int32_t Overlay_GetSpotlightUserSlot() { return SPT::state.user_slot; }

void Overlay_SetSpotlightBar(uint32_t node, float scale) {
  if (SPT::S().Overlay_ScaleModelNode) SPT::S().Overlay_ScaleModelNode(SPOTLIGHT_CARD_MODEL, node, scale);
}

void Overlay_SetSpotlightRatingBars(const PLAYERDATA* player) {
  if (!player) return;
  for (int32_t i = 0; i < 6; ++i) {
    const int32_t index = SPT::kRatings[i];
    const int32_t rating =
        RosterRecord_AdjustRating(player, index, nullptr, nullptr, RosterRecord_ComputeRating(player, index));
    // Clamped before scaling, so a bar lies between 0.25 and 0.99: a rating of 10 gives 0.25 and
    // 120 gives 0.99.
    Overlay_SetSpotlightBar(SPOTLIGHT_RATING_NODES[i], static_cast<float>(std::clamp(rating, 25, 99)) / 100.0f);
  }
}

void Overlay_OnSpotlightCardFirstUpdate(OVERLAY_ELEMENT*) {
  const PLAYERDATA* player = SPT::state.player;
  if (!player) return;
  Overlay_SetSpotlightRatingBars(player);
  // -1 lies outside the accepted range, so a fraction that the service does not fill in leaves its
  // bar as it is.
  float f[3] = {-1.0f, -1.0f, -1.0f};
  if (SPT::S().Overlay_GetSpotlightFractions) SPT::S().Overlay_GetSpotlightFractions(player, f);
  for (int32_t i = 0; i < 3; ++i)
    if (f[i] >= 0.0f && f[i] <= 1.0f) Overlay_SetSpotlightBar(SPT::kFractionNodes[i], f[i]);
}

uint32_t Overlay_SetSpotlightUserColour() {
  const int32_t slot = SPT::state.user_slot;
  // The slot is -1 after a clear, which gives the same constant as a missing colour service.
  if (slot < 0 || !SPT::S().Overlay_GetUserColour) return SPOTLIGHT_NO_USER_COLOUR;
  return SPT::S().Overlay_GetUserColour(slot);
}

void Overlay_PrintSpotlightName(KZSTRINGBUFFER* pipe) {
  const PLAYERDATA* p = SPT::state.player;
  if (!pipe || !p) return;
  // A text id takes precedence over the stored name; with neither, nothing is printed.
  if (p->first_name_text_id) Util_GetLocalize().FormatString(pipe, static_cast<uint32_t>(p->first_name_text_id), nullptr);
  else if (const char16_t* name = p->first_name.get()) Util_WriteArgWideText(pipe, name, nullptr);
}

void Overlay_PrintSpotlightName2(KZSTRINGBUFFER* pipe) {
  const PLAYERDATA* p = SPT::state.player;
  if (!pipe || !p) return;
  // The last name comes only from the stored text; no text id is tried.
  if (const char16_t* name = p->last_name.get()) Util_WriteArgWideText(pipe, name, nullptr);
}

void Overlay_BindSpotlightPlayer(OVERLAY_ELEMENT* card) {
  if (card) Overlay_SetPlayerParameter(&card->parameters, Util_HashNameConst("PLAYER"), SPT::state.player, 0, 0);
}
