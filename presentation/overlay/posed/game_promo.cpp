/*
 * Runs a promo for two teams as a timed state machine: it picks players and a layout, loads
 * assets, passes a sync point, waits for the go, shows a screen element, builds and poses two
 * player models, then closes. All of it works on one global PROMO_STATE, which
 * Overlay_ResetGamePromo must initialise before requests and updates take effect.
 * Overlay_SetGamePromo starts loading and Overlay_RequestGamePromo gives the go, while
 * Overlay_UpdateGamePromo moves at most one state per call. Drawing is a separate call that reads
 * what the update left behind.
 */
#include "presentation/overlay/posed/game_promo.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/resource/resource_handler.h"
#include "engine/resource/resource_registry.h"
#include "league/records/teams/team_data.h"
#include "league/schedule/schedule.h"

#include "engine/hash/name_hash.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_root.h"
#include "render/playermodel/model_parts.h"
#include "render/playermodel/player_services.h"
#include "render/command/render_targets.h"
#include "presentation/overlay/posed/portrait_capture.h"
#include "render/view/view.h"

namespace game_promo_local {

// The last two numbers are the first layout and the layout count: kind 0 picks among layouts 0 to
// 6, and kind 1 has layout 7 alone. They must be kept in step with the order of kLayouts.
const PROMO_KIND kKinds[OVERLAY_PROMO_KINDS] = {
    {0u, 0x0805ce4cu, 7u, 1.0f, {{0x0805ce4cu, 0u}, {0u, 0u}, {0u, 0u}}, 0xa32db342u, 0u, 0u, 0.0f, 0, 7},
    {1u, 0x68a0ad16u, 0u, 1.0f, {{0xc968f3a7u, 0u}, {0x68a0ad16u, 0xe34080e9u}, {0x200c3b56u, 0u}}, 0u, 0xc968f3a7u,
     0x68a0ad16u, 1.0f, 7, 1},
};

constexpr PROMO_PLACEMENT Place(int32_t constraint, const char* animation, float yaw, float from, float to) {
  return PROMO_PLACEMENT{constraint, Util_HashNameConst(animation), {0u, 0u}, {0.0f, 250.0f, 0.0f, 1.0f}, yaw,
                         {from, to}, 0u};
}
// Both sides share one constraint and a window of 0 to 99 seconds. start is when the players begin
// to move and late when the late node appears, both measured on the showing timer.
constexpr PROMO_LAYOUT Camera(float ex, float ey, float ez, float ty, int32_t constraint, const char* a,
                              const char* b, float start, float late) {
  return PROMO_LAYOUT{1,          {},  {ex, ey, ez, 1.0f}, {0.0f, ty, 0.0f, 1.0f}, {0.0f, 1.0f, 0.0f, 0.0f},
                      50.0f,      {},  {Place(constraint, a, 0.0f, 0.0f, 99.0f), Place(constraint, b, 0.0f, 0.0f, 99.0f)},
                      1.1f,       start, late, 0u};
}
// The seven camera layouts, then the marker layout.
const PROMO_LAYOUT kLayouts[OVERLAY_PROMO_LAYOUTS] = {
    Camera(325.0f, 350.0f, 0.0f, 320.0f, 2, "promo_pose_big0", "promo_pose_big1", 2.5f, 4.5f),
    Camera(570.0f, 330.0f, 0.0f, 300.0f, 2, "promo_pose_big1", "promo_pose_big0", 0.0f, 4.25f),
    Camera(0.0f, 355.0f, 350.0f, 340.0f, 0, "promo_pose_any0", "promo_pose_any1", 2.5f, 3.5f),
    Camera(125.0f, 355.0f, 625.0f, 360.0f, 0, "promo_pose_any1", "promo_pose_any0", 1.0f, 4.5f),
    Camera(0.0f, 350.0f, 485.0f, 380.0f, 1, "promo_pose_guard0", "promo_pose_guard1", 2.5f, 4.5f),
    Camera(400.0f, 350.0f, 400.0f, 400.0f, 1, "promo_pose_guard1", "promo_pose_guard0", 2.0f, 5.0f),
    Camera(0.0f, 350.0f, -350.0f, 330.0f, 1, "promo_pose_guard0", "promo_pose_guard0", 1.5f, 3.75f),
    PROMO_LAYOUT{0, {}, {}, {}, {0.0f, 1.0f, 0.0f, 0.0f}, 50.0f, {},
                 {PROMO_PLACEMENT{0, 0u, {}, {}, 0.0f, {0.0f, 99.0f}, 0u},
                  PROMO_PLACEMENT{0, 0u, {}, {}, 180.0f, {2.8f, 7.0f}, 0u}},
                 1.0f, 0.0f, 99.0f, 0u},
};

OVERLAY_PROMO_SERVICES services;
PROMO_STATE promo;

const PROMO_KIND& Kind() { return kKinds[promo.kind == 1 ? 1 : 0]; }
// Null while no layout is picked; -1 stands for none, since 0 is a real entry.
const PROMO_LAYOUT* Layout() { return promo.layout >= 0 ? &kLayouts[promo.layout] : nullptr; }

// transform holds x, y, z, the yaw in degrees, the scale and a valid flag, in that order.
void ResetSides() {
  for (PROMO_SIDE& s : promo.sides) {
    s = PROMO_SIDE{};
    s.transform[4] = 1.0f;  // scale
    s.transform[5] = 1.0f;  // valid
  }
}

// Constraint 0 takes anyone, 1 takes positions 0 and 1, and any other takes 3 and 4. Position 2
// fits them all, and a missing player or service counts as 2, so missing data never rules a layout
// out.
bool Fits(int32_t constraint, const PLAYERDATA* player) {
  if (constraint == 0) return true;
  const int32_t p = player && services.Player_GetPrimaryPosition ? services.Player_GetPrimaryPosition(player) : 2;
  if (p == 2) return true;
  return constraint == 1 ? (p == 0 || p == 1) : (p == 3 || p == 4);
}

void ReleaseModels() {
  if (promo.models_built && services.Promo_ReleaseModels) services.Promo_ReleaseModels();
  for (PROMO_SIDE& s : promo.sides) s.model = OVERLAY_SHOWCASE_MODEL{};
  promo.models_built = 0;
}

// Handed to Promo_QueueCommands as the end callback. It acts only while showing, so a call that
// comes after closing has begun cannot restart the closing timer.
void ElementEnded() {
  if (promo.state == PROMO_SHOWING) {
    promo.state = PROMO_CLOSING;
    promo.timer = 0.0f;
  }
}

void ChooseAndSetUp() {
  const TEAMDATA* teams[2] = {};
  const bool promoted = promo.game && services.Game_GetTeam;
  if (promoted) {
    teams[0] = services.Game_GetTeam(promo.game, 0);
    teams[1] = services.Game_GetTeam(promo.game, 1);
  } else if (services.Team_FindById) {
    teams[0] = services.Team_FindById(17);
    teams[1] = services.Team_FindById(10);
  }
  for (int32_t side = 0; side < 2; ++side) {
    PROMO_SIDE& s = promo.sides[side];
    // A side still held from an earlier setup is released before its team and player are replaced,
    // because Overlay_SetUpGamePromoSide requests the side anew.
    if (s.requested && services.Promo_ReleaseSide) services.Promo_ReleaseSide(side);
    s.team = teams[side];
    // A promoted game's sides show their teams' presentation players; the
    // stand-in teams their first (default) players.
    s.player = promoted && services.Team_GetPresentationPlayer ? services.Team_GetPresentationPlayer(s.team) : nullptr;
    if (!s.player && services.Team_GetDefaultPlayer) s.player = services.Team_GetDefaultPlayer(s.team);
  }
  promo.layout = Overlay_PickGamePromoLayout(promo.kind, promo.sides[0].player, promo.sides[1].player);
  for (int32_t side = 0; side < 2; ++side) Overlay_SetUpGamePromoSide(side);
  if (promo.use_models && promo.kind == 0 && services.Promo_AcquireAnimations) services.Promo_AcquireAnimations();
  promo.state = PROMO_LOADING;
  promo.set_up_done = 1;
}

bool AssetsLoadedNow() {
  if (!promo.use_models) return true;
  return !services.Promo_AreAssetsLoaded || services.Promo_AreAssetsLoaded(promo.kind, Layout());
}

void BuildPlayers() {
  if (!promo.use_models || promo.models_built) return;
  const PROMO_LAYOUT* layout = Layout();
  for (int32_t side = 0; side < 2; ++side) {
    PROMO_SIDE& s = promo.sides[side];
    s.model = OVERLAY_SHOWCASE_MODEL{};
    s.model.model = &s.record;
    s.model.player = s.player;
    const float h = PlayerModel_GetHeightScale(s.player);
    // Cancels the player's height: a height scale of 1.25 gives 0.8. A scale of zero or less gives
    // 1, which also avoids a division by zero.
    s.transform[4] = h > 0.0f ? 1.0f / h : 1.0f;
    if (!layout) continue;
    const PROMO_PLACEMENT& p = layout->placements[side];
    const ANIM_CLIP* clip =
        layout->camera && services.Promo_FindAnimation ? services.Promo_FindAnimation(p.animation) : nullptr;
    if (layout->camera) {
      const int32_t angle = clip ? Anim_SampleRootAngle(clip, 0.0f) : 0;
      // Angles use 65536 units per turn, and 0.005493164 is 360 / 65536. The int16 cast first
      // folds them into half a turn either way: 49152 becomes -16384 and so -90 degrees, to which
      // the layout's yaw is added.
      s.transform[3] = static_cast<float>(static_cast<int16_t>(angle)) * 0.005493164f + p.yaw;
      // Side 0 must be placed first, because side 1 adds the distance of side 0 from its own
      // offset. Side 0 was just put on that offset, so the shift is zero and side 1 lands on its
      // own.
      for (int32_t c = 0; c < 3; ++c)
        s.transform[c] = p.offset[c] + (side == 1 ? promo.sides[0].transform[c] - layout->placements[0].offset[c] : 0.0f);
    } else {
      // Only the yaw is set here; the position comes from the scene's markers in
      // Overlay_PoseGamePromoPlayers.
      s.transform[3] = p.yaw;
    }
    s.model.position = KZVECTOR4{s.transform[0], s.transform[1], s.transform[2], 1.0f};
    s.model.heading = static_cast<int32_t>(s.transform[3] / 0.005493164f) & 0xFFFF;
    Overlay_StartShowcaseAnimation(&s.model, clip, OVERLAY_SHOWCASE_LOOP, 0);
  }
  if (services.Promo_CreateModels) services.Promo_CreateModels();
  promo.models_built = 1;
}

// The layout's speed scales clip time only: at 1.1 a step of 0.02 seconds moves the clips by
// 0.022, while promo.timer advances by the plain dt.
void Pose(float dt) {
  const PROMO_LAYOUT* layout = Layout();
  const float speed = layout ? layout->speed : 1.0f;
  for (PROMO_SIDE& s : promo.sides)
    if (s.model.primary.animation) Overlay_UpdateShowcaseModel(&s.model, 0, dt * speed);
}

// The regular end, reached from the closing state. With keep_assets set, the sides stay held until
// a later release such as Overlay_OnGamePromoFlowEnd. The state turns idle last, so code run from
// within the done event still finds the promo active.
void Close() {
  ReleaseModels();
  if (services.Promo_RemoveElement) services.Promo_RemoveElement(promo.element);
  promo.element = 0;
  if (!promo.keep_assets) Overlay_ReleaseGamePromo();
  ++promo.shown_count;
  if (services.Rules_RaiseGameEvent) services.Rules_RaiseGameEvent(OVERLAY_PROMO_DONE_EVENT);
  promo.state = PROMO_IDLE;
}

}  // namespace game_promo_local

namespace GPRL = game_promo_local;

const PROMO_KIND& Overlay_GetPromoKind(int32_t kind) { return GPRL::kKinds[kind == 1 ? 1 : 0]; }
const PROMO_LAYOUT& Overlay_GetPromoLayout(int32_t index) {
  return GPRL::kLayouts[index >= 0 && index < OVERLAY_PROMO_LAYOUTS ? index : 0];
}
const PROMO_STATE& Overlay_GetGamePromo() { return GPRL::promo; }
void Overlay_SetPromoServices(const OVERLAY_PROMO_SERVICES* services) {
  GPRL::services = services ? *services : OVERLAY_PROMO_SERVICES{};
}
const OVERLAY_PROMO_SERVICES& Overlay_GetPromoServices() { return GPRL::services; }

void Overlay_ResetGamePromo() {
  GPRL::promo = PROMO_STATE{};
  GPRL::promo.layout = -1;
  GPRL::ResetSides();
  GPRL::promo.initialised = 1;
}

void Overlay_EndGamePromo() {
  using namespace GPRL;
  if (!promo.initialised) return;
  // Cleared so that the stop releases the sides. This has to happen before the state is wiped,
  // since the requested flags that say what to release are lost with it.
  promo.keep_assets = 0;
  Overlay_StopGamePromo();
  promo = PROMO_STATE{};
  promo.layout = -1;
}

// Any bit from 26 upwards in word496 excludes a team: 0x04000000 does, 0x03FFFFFF does not. A null
// team counts as excluded.
int32_t Overlay_IsPromoTeamExcluded(const TEAMDATA* team) { return !team || (team->word496 >> 26) != 0 ? 1 : 0; }
int32_t Overlay_IsPromoGameExcluded(const void* game) {
  return RosterData_IsGameEvent3(static_cast<const SCHEDULE_GAME*>(game));
}
int32_t Overlay_CanShowPromo() { return Overlay_CanStartGamePromo(RosterData_GetCurrentScheduledGame()); }

int32_t Overlay_CanStartGamePromo(const void* game) {
  using namespace GPRL;
  if (!promo.initialised) return 0;
  if (services.Overlay_IsPresentationBlocked && services.Overlay_IsPresentationBlocked()) return 0;
  if (!game || !services.Game_GetTeam) return 0;
  for (int32_t side = 0; side < 2; ++side) {
    const TEAMDATA* team = services.Game_GetTeam(game, side);
    if (!team || (services.Team_IsExcluded && services.Team_IsExcluded(team))) return 0;
  }
  return services.Game_IsExcluded && services.Game_IsExcluded(game) ? 0 : 1;
}

// Starts over whatever the current state is, but does not set go itself. A promo without it loads
// and then waits in PROMO_READY until Overlay_RequestGamePromo comes for the same game and kind.
void Overlay_SetGamePromo(const void* game, int32_t kind) {
  using namespace GPRL;
  if (!promo.initialised) return;
  promo.game = game;
  promo.kind = kind;
  promo.state = PROMO_REQUESTED;
  promo.timer = 0.0f;
  promo.use_models = promo.keep_assets = 1;
}

void Overlay_RequestGamePromo(const void* game, int32_t kind) {
  using namespace GPRL;
  if (!promo.initialised) return;
  if (promo.state != PROMO_IDLE) {
    // A promo already under way accepts only its own game and kind, which is how one loaded ahead
    // gets its go; any other request is dropped.
    if (game != promo.game || kind != promo.kind) return;
  } else {
    promo.game = game;
    promo.kind = kind;
    promo.state = PROMO_REQUESTED;
    promo.timer = 0.0f;
    promo.use_models = 1;
  }
  promo.animating = promo.late_shown = 0;
  promo.go = 1;
  if (Kind().push_menu && services.Promo_PushMenu) services.Promo_PushMenu();
}

void Overlay_ReleaseGamePromo() {
  using namespace GPRL;
  for (int32_t side = 0; side < 2; ++side) {
    PROMO_SIDE& s = promo.sides[side];
    if (s.requested && services.Promo_ReleaseSide) services.Promo_ReleaseSide(side);
    s.requested = 0;
  }
  if (promo.set_up_done && services.Promo_ReleaseAnimations) services.Promo_ReleaseAnimations();
  promo.set_up_done = 0;
  // The large logos go with the rest: a promo that closed by its end holds
  // them until here.
  if (services.Promo_ReleaseLogos) services.Promo_ReleaseLogos();
}

// Ends the promo at once, without the closing wait; unlike Close it neither counts the showing nor
// raises the done event. The comparisons need the state constants to rise in the order the promo
// runs through them, since the element exists from PROMO_LOADING_SCENE on and the models from
// PROMO_SHOWING on.
void Overlay_StopGamePromo() {
  using namespace GPRL;
  if (promo.state >= PROMO_SHOWING) ReleaseModels();
  if (promo.state >= PROMO_LOADING_SCENE) {
    if (services.Promo_RemoveElement) services.Promo_RemoveElement(promo.element);
    if (services.Promo_ReleaseLogos) services.Promo_ReleaseLogos();
    promo.element = 0;
  }
  // Whatever is still loading goes too: a promo held in its loading state by
  // a missing asset must not keep the sides' packages.
  if (!promo.keep_assets) Overlay_ReleaseGamePromo();
  if (services.Online_SignalSyncPoint) services.Online_SignalSyncPoint(OVERLAY_PROMO_SYNC_POINT);
  if (services.Audio_SetMusicEventLevel) services.Audio_SetMusicEventLevel(0.0f);
  if (services.Audio_ResetCommentary) services.Audio_ResetCommentary();
  promo.state = PROMO_IDLE;
}

void Overlay_OnGamePromoFlowEnd() {
  using namespace GPRL;
  // The flow's end releases a promo's assets whether it got to show or not.
  if (promo.state != PROMO_IDLE) Overlay_StopGamePromo();
  promo.keep_assets = 0;
  Overlay_ReleaseGamePromo();
}

int32_t Overlay_IsGamePromoActive() { return GPRL::promo.state != PROMO_IDLE ? 1 : 0; }
int32_t Overlay_IsGamePromoShowing() { return GPRL::promo.state == PROMO_SHOWING ? 1 : 0; }
int32_t Overlay_IsGamePromoIdle() { return GPRL::promo.state == PROMO_IDLE ? 1 : 0; }

void Overlay_StartGamePromoForGame(const void* current_game) {
  Overlay_SetGamePromo(current_game, 0);
  // Undoes the keep_assets set by Overlay_SetGamePromo, so Close releases the assets as soon as
  // the promo ends.
  GPRL::promo.keep_assets = 0;
}
void Overlay_RequestGamePromoForGame(const void* current_game) { Overlay_RequestGamePromo(current_game, 0); }
// Only leaves a flag that the showing state reads. If it is set during loading, the promo still
// comes up once it has its go, and starts closing at its first showing update.
void Overlay_FinishGamePromo() {
  if (GPRL::promo.state != PROMO_IDLE) GPRL::promo.finish_requested = 1;
}

void Overlay_OnGamePromoInput() {
  using namespace GPRL;
  // Input is ignored for the first two seconds of showing; a timer of exactly 2.0 is still too
  // early.
  if (promo.state != PROMO_SHOWING || promo.timer <= 2.0f) return;
  promo.finish_requested = 1;
  if (promo.kind == 1) {
    if (services.Audio_SetMusicEventLevel) services.Audio_SetMusicEventLevel(0.5f);
    if (services.Audio_ResetCommentary) services.Audio_ResetCommentary();
  }
}

// Walks the kind's layouts once and keeps the n-th fitting one with a chance of 1 in n, which
// gives all fitting layouts an equal share. For players in positions 3 and 4, layouts 0 to 3 fit,
// and layout 3 replaces the earlier choice when r % 4 is 0. Without a random service r is 0, so
// the last fitting layout wins.
int32_t Overlay_PickGamePromoLayout(int32_t kind, const PLAYERDATA* home, const PLAYERDATA* away) {
  using namespace GPRL;
  const PROMO_KIND& k = kKinds[kind == 1 ? 1 : 0];
  int32_t chosen = -1;
  uint64_t fitting = 0;
  for (int32_t i = 0; i < k.layout_count; ++i) {
    const PROMO_LAYOUT& l = kLayouts[k.first_layout + i];
    if (!Fits(l.placements[0].constraint, home) || !Fits(l.placements[1].constraint, away)) continue;
    ++fitting;
    const uint64_t r = services.random ? services.random() : 0u;
    if (r % fitting == 0) chosen = k.first_layout + i;
  }
  return chosen;
}

// The timer counts from the start of showing, and both ends of the window belong to it. In the
// marker layout side 0 has 0 to 99 seconds and side 1 only 2.8 to 7.0, so at 2.5 seconds side 0
// stands alone.
int32_t Overlay_IsGamePromoSideDrawn(int32_t side) {
  using namespace GPRL;
  const PROMO_LAYOUT* layout = Layout();
  if (promo.state != PROMO_SHOWING || !promo.use_models || !promo.animating || !layout || side < 0 || side > 1)
    return 0;
  const PROMO_PLACEMENT& p = layout->placements[side];
  return promo.timer >= p.window[0] && promo.timer <= p.window[1] ? 1 : 0;
}

void Overlay_UpdateGamePromo(float dt) {
  using namespace GPRL;
  if (!promo.initialised) return;
  const PROMO_KIND& kind = Kind();
  switch (promo.state) {
    case PROMO_REQUESTED:
      if (services.Gfx_IsScreenTransitionBusy && services.Gfx_IsScreenTransitionBusy()) return;
      Overlay_ChooseGamePromoLayout();
      return;
    case PROMO_LOADING:
      if (!Overlay_AreGamePromoAssetsLoaded()) return;
      if (services.Online_ConsumeSyncPoint) services.Online_ConsumeSyncPoint(OVERLAY_PROMO_SYNC_POINT);
      promo.state = PROMO_SYNCING;
      return;
    case PROMO_SYNCING:
      if (services.Online_IsSyncPointReached && !services.Online_IsSyncPointReached(OVERLAY_PROMO_SYNC_POINT)) return;
      promo.state = PROMO_READY;
      return;
    case PROMO_READY:
      if (!promo.go) return;
      Overlay_ShowGamePromoElement();
      promo.timer = 0.0f;
      if (promo.kind == 1 && services.Audio_StartMusicEvent) services.Audio_StartMusicEvent(404);
      promo.state = PROMO_LOADING_SCENE;
      return;
    case PROMO_LOADING_SCENE:
      promo.timer += dt;
      if (services.Promo_IsElementReady && !services.Promo_IsElementReady(promo.element)) return;
      Overlay_BuildGamePromoPlayers();
      // Restarted so that the layout's start, late and window times count from the showing and
      // leave out the wait for the element.
      promo.timer = 0.0f;
      if (promo.kind == 1 && services.Audio_StartPromoMusic) services.Audio_StartPromoMusic();
      if (services.Promo_QueueCommands) services.Promo_QueueCommands(promo.element, promo.kind, &ElementEnded);
      promo.state = PROMO_SHOWING;
      return;
    case PROMO_SHOWING: {
      promo.timer += dt;
      const PROMO_LAYOUT* layout = Layout();
      if (promo.use_models && services.Promo_SetNodeVisible) {
        for (uint32_t node : kind.phase_nodes[0])
          if (node) services.Promo_SetNodeVisible(promo.element, node, 1);
        if (kind.late_node) {
          const bool late = layout && promo.timer >= layout->late_time;
          if (late && !promo.late_shown) promo.late_shown = 1;
          services.Promo_SetNodeVisible(promo.element, kind.late_node, promo.late_shown);
        }
      }
      // Until this time, 2.5 seconds in layout 0, the players are neither moved nor drawn, because
      // drawing also tests animating. They are placed before Pose so that the clips advance on
      // models already standing on their markers.
      if (promo.use_models && layout && promo.timer >= layout->players_start) {
        promo.animating = 1;
        Overlay_PoseGamePromoPlayers();
        Pose(dt);
      }
      if (promo.finish_requested) {
        promo.timer = 0.0f;
        promo.state = PROMO_CLOSING;
      }
      return;
    }
    case PROMO_CLOSING:
      promo.timer += dt;
      if (services.Promo_SetElementVisible) services.Promo_SetElementVisible(promo.element, 0);
      // If closing_seconds is 0, the first closing update already closes the promo.
      if (promo.timer >= kind.closing_seconds) Close();
      return;
    default:
      if (promo.deferred_game) {
        const void* game = promo.deferred_game;
        promo.deferred_game = nullptr;
        Overlay_RequestGamePromo(game, promo.deferred_kind);
      }
      return;
  }
}

void Overlay_ChooseGamePromoLayout() { GPRL::ChooseAndSetUp(); }

void Overlay_SetUpGamePromoSide(int32_t side) {
  using namespace GPRL;
  if (side < 0 || side > 1) return;
  PROMO_SIDE& s = promo.sides[side];
  // Stays 0 without models, so nothing is released later for a side that was never requested.
  s.requested = promo.use_models ? 1 : 0;
  s.record.row = s.player ? *s.player : PLAYERDATA{};
  s.record.roster_row = s.player;
  s.record.team = s.team;
  if (promo.use_models && services.Promo_RequestSide) services.Promo_RequestSide(side, s.team, s.player);
}

int32_t Overlay_AreGamePromoAssetsLoaded() { return GPRL::AssetsLoadedNow() ? 1 : 0; }
void Overlay_BuildGamePromoPlayers() { GPRL::BuildPlayers(); }

void Overlay_ShowGamePromoElement() {
  using namespace GPRL;
  promo.element = services.Promo_ShowElement ? services.Promo_ShowElement(promo.kind) : 0;
}

void Overlay_PoseGamePromoPlayers() {
  using namespace GPRL;
  const PROMO_LAYOUT* layout = Layout();
  // Camera layouts keep the places set by Overlay_BuildGamePromoPlayers. Marker layouts are placed
  // again on each call, so the players follow markers that move; a marker that is not found leaves
  // its side where it last stood.
  if (!layout || layout->camera || !services.Promo_FindMarker) return;
  for (int32_t side = 0; side < 2; ++side) {
    PROMO_SIDE& s = promo.sides[side];
    float position[3] = {0.0f, 0.0f, 0.0f};
    int32_t angle = 0;
    // Side 0 stands on "playermarkerShape1", side 1 on "playermarkerShape0".
    const uint32_t marker = side == 0 ? "playermarkerShape1"_kzhash : "playermarkerShape0"_kzhash;
    if (!services.Promo_FindMarker(Kind().marker_scene, marker, position, &angle)) continue;
    const PROMO_PLACEMENT& p = layout->placements[side];
    for (int32_t c = 0; c < 3; ++c) s.transform[c] = position[c] + p.offset[c];
    s.transform[3] = static_cast<float>(static_cast<int16_t>(angle)) * 0.005493164f + p.yaw;
    const float h = PlayerModel_GetHeightScale(s.player);
    s.transform[4] = h > 0.0f ? 1.0f / h : 1.0f;
    s.model.position = KZVECTOR4{s.transform[0], s.transform[1], s.transform[2], 1.0f};
    s.model.heading = static_cast<int32_t>(s.transform[3] / 0.005493164f) & 0xFFFF;
  }
}

GFX_TEXTURE* Overlay_FindGamePromoLogo(int32_t side) {
  using namespace GPRL;
  const TEAMDATA* team = side >= 0 && side < 2 ? promo.sides[side].team : nullptr;
  if (!team) return nullptr;
  char name[16];
  // Pads the id to three digits: 7 gives logo007. The buffer fits even the longest 32-bit id, with
  // 4 letters, 11 characters and the terminator making 16.
  std::snprintf(name, sizeof name, "logo%03d", static_cast<int>(team->team_id));
  return static_cast<GFX_TEXTURE*>(Util_FindResource(KZRESOURCE_DATA_KIND, OVERLAY_PROMO_LOGOS,
                                                     Util_HashString(name, KZHASH_NO_LIMIT), 0x5c369069u, 0, nullptr, 0));
}

GFX_TEXTURE* Overlay_BindGamePromoLogo(int32_t argument) { return Overlay_FindGamePromoLogo(argument == 0 ? 0 : 1); }

int32_t Overlay_GetGamePromoView(GFX_VIEW* view) {
  using namespace GPRL;
  const PROMO_LAYOUT* layout = Layout();
  if (!view || !layout) return 0;
  const PROMO_KIND& kind = Kind();
  Gfx_InitPerspectiveView(view, nullptr);
  GFX_VIEW_BOX rectangle{};
  // A kind whose viewport node yields a rectangle sets only the viewport and returns early, so the
  // layout's eye, target and field of view are not applied.
  if (kind.viewport_node && services.Promo_GetNodeRectangle &&
      services.Promo_GetNodeRectangle(promo.element, kind.viewport_node, &rectangle)) {
    rectangle.first[1] = std::max(rectangle.first[1], -1.0f);
    view->SetViewport(&rectangle);
    return 1;
  }
  if (services.Promo_GetElementRectangle && services.Promo_GetElementRectangle(promo.element, &rectangle))
    view->SetViewport(&rectangle);
  // Degrees become units of 65536 per turn: the layouts' 50 gives 9102.
  view->SetHorizontalFov(static_cast<int32_t>(layout->fov * 65536.0f / 360.0f), 1);
  Overlay_LookAtWithUp(view, layout->eye, layout->target, layout->up);
  return 1;
}

void Overlay_DrawGamePromo() {
  using namespace GPRL;
  if (promo.state != PROMO_SHOWING || !promo.use_models || !promo.animating) return;
  GFX_VIEW kept;
  // The view in use is saved here and put back at the end. kept is used only when had_view is
  // non-zero; otherwise the view is set to null.
  const int32_t had_view = Gfx_CopyCurrentView(&kept);
  GFX_VIEW view;
  if (Overlay_GetGamePromoView(&view)) Gfx_SetView(&view);
  if (promo.kind == 0 && services.Gfx_ClearTextView) services.Gfx_ClearTextView();
  const PROMO_KIND& kind = Kind();
  for (int32_t side = 0; side < 2; ++side) {
    if (Overlay_IsGamePromoSideDrawn(side) && services.Promo_DrawSide)
      services.Promo_DrawSide(side, &promo.sides[side].model);
    // phase_nodes[0] belongs to the update, so entries 1 and 2 go with sides 0 and 1. These nodes
    // are drawn even while the side's player is outside his window.
    if (services.Promo_DrawElementNodes) services.Promo_DrawElementNodes(promo.element, kind.phase_nodes[side + 1]);
  }
  Gfx_SetView(had_view ? &kept : nullptr);
}

MATCH_PLAYER* GAMEPROMO_ITERATOR::First() {
  step = 0;
  return current = &GPRL::promo.sides[0].record;
}
// step is 0 after First, so the first Next gives side 1 and the one after it null. Both sides are
// visited even if one has no player.
MATCH_PLAYER* GAMEPROMO_ITERATOR::Next() {
  current = step++ == 0 ? &GPRL::promo.sides[1].record : nullptr;
  return current;
}

MATCH_PLAYER* Overlay_GetGamePromoSideRecord(int32_t side) {
  return side == 0 || side == 1 ? &GPRL::promo.sides[side].record : nullptr;
}

int32_t GAMEPROMO_PLAYERLOADER::RequestLoad(MATCH_PLAYER* player, int32_t argument) {
  const int32_t result = PLAYERLOADER_GAME::RequestLoad(player, argument);
  PlayerLoader_RequestSequenceUniform(this, player, PlayerModel_GetPlayerServices().detail_level() == 2 ? 1 : 0);
  return result;
}
