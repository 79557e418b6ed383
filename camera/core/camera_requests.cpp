#include "camera/core/camera_requests.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

#include "camera/core/camera_module.h"
#include "camera/core/camera_object.h"
#include "camera/core/camera_services.h"
#include "camera/core/camera_system.h"
#include "camera/gameplay/gameplay_selection.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/gametype/core/game_type_current.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "league/game_mode/career/career_state.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/records/player_data.h"
#include "render/effects/effect_slots.h"
#include "render/view/view.h"

namespace camera_requests_local {

constexpr int32_t kOverridePreset = 25;
CAMERA_REQUEST_BLOCK block{};

int32_t Ask(int32_t (*query)()) { return query && query(); }

int32_t* DetailRequests(GAME_ACTOR* a) {
  if (PLAYER_ACTOR* p = Actor_AsPlayer(a)) return p->detail_requests;
  if (BENCH_ACTOR* b = Actor_AsBench(a)) return b->detail_requests;
  return nullptr;
}

void Mark(GAME_ACTOR* a, int32_t detailed) {
  if (!detailed) {
    a->draw_detail &= ~ACTOR_DETAIL_FULL;
    return;
  }
  if (a->draw_detail & ACTOR_DETAIL_FULL) return;
  a->draw_detail |= ACTOR_DETAIL_FULL;
  if (int32_t* r = DetailRequests(a)) r[0] = r[1] = 1;
}

}  // namespace camera_requests_local

namespace CRL = camera_requests_local;

const CAMERA_REQUEST_BLOCK& Camera_GetRequestBlock() { return CRL::block; }

void Camera_ResetRequests(int32_t reset_cameras) {
  CRL::block = CAMERA_REQUEST_BLOCK{};
  if (reset_cameras) {
    CAMERA_SYSTEM_STATE& s = Camera_GetSystemState();
    const int32_t former = s.current_set;
    for (int32_t i = 0; i < s.set_count; ++i) {
      s.current_set = i;
      Camera_ResetToGameplay();
    }
    s.current_set = former;
  }
  Gfx_SetEffectSlot(2, 1, 0);
}

void Camera_ReleaseRequests() {
  Gfx_SetEffectSlot(3, 1, 0);
  Gfx_SetEffectSlot(2, 1, 0);
  CRL::block = CAMERA_REQUEST_BLOCK{};
}

void Camera_SetFocusHint(int32_t attack_direction) { CRL::block.focus_hint = attack_direction; }
int32_t Camera_GetFocusHint() { return CRL::block.focus_hint; }

int32_t Camera_IsShowingDirectorShot() {
  return CRL::block.director_shot_shown || CRL::Ask(Camera_GetServices().Main_IsMatchUpdating) ? 1 : 0;
}

int32_t Camera_IsDirectorRequestActive(int32_t) { return 0; }

void Camera_BeginPresetOverride() {
  if (CRL::block.override_active) return;
  CRL::block.saved_preset = Camera_GetSelectedPreset();
  CRL::block.override_active = 1;
  Camera_SetSelectedPreset(CRL::kOverridePreset, 1);
  if (Camera_IsGameplayCameraActive()) Camera_ResetToGameplay();
}

void Camera_EndPresetOverride() {
  if (!CRL::block.override_active) return;
  CRL::block.override_active = 0;
  Camera_SetSelectedPreset(CRL::block.saved_preset, 1);
  if (Camera_IsGameplayCameraActive()) Camera_ResetToGameplay();
}

void Camera_PrepareDirectorRequests() {
  if (CRL::block.override_active) Camera_SetSelectedPreset(CRL::block.saved_preset, 0);
  const CAMERA_SERVICES& s = Camera_GetServices();
  if (CRL::Ask(s.Overlay_IsPresentationBlocked) || CRL::Ask(s.FrontEndPage_IsOverlayPageShown))
    Gfx_SetEffectSlot(3, 2, 0);
}

void Camera_RestoreOverridePreset() {
  if (CRL::block.override_active) Camera_SetSelectedPreset(CRL::kOverridePreset, Camera_IsGameplayCameraActive());
}

namespace camera_requests_local {

int32_t IsUpdating() { return Ask(Camera_GetServices().Main_IsMatchUpdating); }
int32_t IsPageOrBlocked() {
  const CAMERA_SERVICES& s = Camera_GetServices();
  return Ask(s.Overlay_IsPresentationBlocked) || Ask(s.FrontEndPage_IsOverlayPageShown);
}
int32_t DirectorActive() { return Ask(Camera_GetServices().Camera_IsDirectorActive); }

}  // namespace camera_requests_local

void Camera_OnCutRequests() {
  const CAMERA_SERVICES& s = Camera_GetServices();
  if (Camera_GetSystemKind() == 0) return;
  const int32_t effect = CRL::IsPageOrBlocked() && !CRL::IsUpdating();
  if (Camera_IsGameplayCameraActive()) {
    Camera_MarkAllPlayersDetailed();
    if (effect) Gfx_SetEffectSlot(3, 1, 0);
    CRL::block.director_shot_shown = 0;
  } else {
    Camera_MarkNearestPlayers();
    if (effect) Gfx_SetEffectSlot(3, 2, 0);
    CRL::block.director_shot_shown = 1;
    if (s.CourtEval_NotifyCameraCut) s.CourtEval_NotifyCameraCut();
  }
  if (s.Arena_SetSceneCameraActive) s.Arena_SetSceneCameraActive(0);
}

void Camera_MarkAllPlayersDetailed() {
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) CRL::Mark(a, 1);
  for (GAME_ACTOR* a = Actor_GetFirstBench(); a; a = Actor_GetNextOfKind(a)) CRL::Mark(a, 0);
}

void Camera_MarkNearestPlayers() {
  struct NEAR_ACTOR {
    GAME_ACTOR* actor;
    float distance;
  };
  std::vector<NEAR_ACTOR> actors;
  const KZVECTOR4* point = Camera_GetFocusStagePoint();
  const KZVECTOR4 at = point ? *point : KZVECTOR4{0.0f, 0.0f, 0.0f, 1.0f};
  for (GAME_ACTOR* first : {Actor_GetFirstPlayer(), Actor_GetFirstBench()})
    for (GAME_ACTOR* a = first; a; a = Actor_GetNextOfKind(a)) {
      float p[4];
      Player_GetPosition(a, p);
      const float dx = p[0] - at.x, dy = p[1] - at.y, dz = p[2] - at.z;
      actors.push_back({a, dx * dx + dy * dy + dz * dz});
    }
  // Ties keep list order, so the marks are the same on every machine.
  std::stable_sort(actors.begin(), actors.end(),
                   [](const NEAR_ACTOR& a, const NEAR_ACTOR& b) { return a.distance < b.distance; });
  const size_t marked = Camera_IsGameplayCameraActive() ? 10 : 12;
  for (size_t i = 0; i < actors.size(); ++i) CRL::Mark(actors[i].actor, i < marked);
}

GAME_ACTOR* Camera_GetCareerPlayerActor() {
  const PLAYERDATA* career = GameMode_GetCareerPlayer();
  if (!career) return nullptr;
  for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a)) {
    const PLAYER_ACTOR* p = Actor_AsPlayer(a);
    if (p && p->player && p->player->unique_id == career->unique_id) return a;
  }
  for (GAME_ACTOR* a = Actor_GetFirstBench(); a; a = Actor_GetNextOfKind(a)) {
    const BENCH_ACTOR* b = Actor_AsBench(a);
    if (b && b->player && b->player->unique_id == career->unique_id) return a;
  }
  return nullptr;
}

void Camera_UpdateRequests(float) {
  const CAMERA_SERVICES& s = Camera_GetServices();
  const CAMERA_OBJECT* c = Camera_GetCurrentCamera();
  if (!c) return;
  const int32_t reel = CRL::Ask(s.Overlay_GetPlayingReel) || CRL::Ask(s.Replay_IsReelMakerBusy);
  if (CRL::Ask(s.Main_GetActiveMatch) && !CRL::DirectorActive() && !reel &&
      GameType_GetCurrentStateId() == GAME_STATE_LIVE) {
    if (c->focus.targets[0].kind != 2 || c->position.source != CAMERA_POSITION_GAMEPLAY || c->lens.source != 3) {
      Camera_ResetToGameplay();
      c = Camera_GetCurrentCamera();
    }
  }
  const int32_t first_person_shot =
      c->position.source == CAMERA_POSITION_GAMEPLAY && c->position.gameplay.kind == 8;
  GAME_ACTOR* career = Camera_GetCareerPlayerActor();
  if (CRL::block.first_person) {
    if (CRL::IsUpdating() || !first_person_shot) {
      CRL::block.first_person = 0;
      if (career) career->flags &= ~0x40u;
      if (s.PlayerModel_SetDrawMode) s.PlayerModel_SetDrawMode(CRL::block.saved_draw_mode);
    }
  } else if (!CRL::IsUpdating() && first_person_shot) {
    CRL::block.first_person = 1;
    CRL::block.saved_draw_mode = s.PlayerModel_GetDrawMode ? s.PlayerModel_GetDrawMode() : 0;
    if (s.PlayerModel_SetDrawMode) s.PlayerModel_SetDrawMode(1);
    if (career) career->flags |= 0x40u;
  }
}

void Camera_UpdateSceneCamera() {
  const CAMERA_SERVICES& s = Camera_GetServices();
  if (CRL::Ask(s.Arena_IsSceneCameraActive)) {
    GFX_VIEW* view = Camera_GetCurrentView();
    KZVECTOR4 focus{};
    if (view && s.Arena_GetSceneFocusPoint && s.Arena_GetSceneFocusPoint(&focus)) {
      if (view->dirty & GFX_VIEW_DIRTY_CAMERA_TO_WORLD) view->UpdateOrientation();
      const KZMATRIX& m = view->camera_to_world;
      const float dx = focus.x - m.m[3][0], dy = focus.y - m.m[3][1], dz = focus.z - m.m[3][2];
      if (s.Arena_SetSharedWord) s.Arena_SetSharedWord(1);
      if (s.Arena_SetSharedDistance) s.Arena_SetSharedDistance(std::sqrt(dx * dx + dy * dy + dz * dz));
    }
    return;
  }
  if (Camera_IsGameplayCameraActive()) {
    if (s.Arena_SetSharedWord) s.Arena_SetSharedWord(0);
  }
}

void Camera_AdjustCurrentView(GFX_VIEW* view) {
  const CAMERA_SERVICES& s = Camera_GetServices();
  if (!CRL::IsUpdating() && CRL::Ask(s.Arena_IsSceneCameraActive) && s.Arena_ApplySceneCamera)
    s.Arena_ApplySceneCamera(view);
}

int32_t Camera_IsGameplayVisible() {
  const CAMERA_SERVICES& s = Camera_GetServices();
  if (!Camera_GetCurrentCamera()) return 1;
  if (CRL::Ask(s.Overlay_GetPlayingReel)) return 0;
  if (CRL::Ask(s.Arena_IsStateRestored)) return 1;
  CAMERA_DIRECTOR_SHOT shot{};
  const int32_t has_shot = CRL::DirectorActive() && s.Camera_GetDirectorTopShot && s.Camera_GetDirectorTopShot(&shot);
  if (has_shot && shot.key == 16) {
    if (shot.cut_count > 1 || shot.camera != Camera_GetCurrentCamera()) return 0;
    if (shot.story_kind == 11 && shot.subject_flag26) return 0;
  }
  return has_shot && shot.key == 22 ? 0 : 1;
}

int32_t Camera_IsGameplayOrLateShot() {
  if (Camera_IsGameplayVisible()) return 1;
  const CAMERA_SERVICES& s = Camera_GetServices();
  CAMERA_DIRECTOR_SHOT shot{};
  return s.Camera_GetDirectorTopShot && s.Camera_GetDirectorTopShot(&shot) && shot.since_cut > 1.0f;
}

void Camera_EndStaleDirectorShot() {
  const CAMERA_SERVICES& s = Camera_GetServices();
  if (CRL::Ask(s.Main_IsNoControllerActive) || !CRL::DirectorActive()) return;
  CAMERA_DIRECTOR_SHOT shot{};
  if (!s.Camera_GetDirectorTopShot || !s.Camera_GetDirectorTopShot(&shot) || shot.key != 16) return;
  if ((shot.cut_count > 1 || shot.camera != Camera_GetCurrentCamera()) && s.Camera_ResetDirector)
    s.Camera_ResetDirector();
}

int32_t Camera_AllowsPlayerFocus() {
  const CAMERA_OBJECT* c = Camera_GetCurrentCamera();
  if (!c) return 1;
  if (Camera_IsGameplayCameraActive() && c->position.gameplay.kind == 4) return Camera_GetSelectedPreset() != 0;
  const int32_t placement = Camera_GetPlacementIndex(c);
  return !(placement == 12 || placement == 13);
}

void Camera_UpdateDirectorGuards(float) {
  const CAMERA_SERVICES& s = Camera_GetServices();
  if (Camera_GetSystemKind() == 0 || !CRL::DirectorActive()) return;
  CAMERA_DIRECTOR_SHOT shot{};
  if (!s.Camera_GetDirectorTopShot || !s.Camera_GetDirectorTopShot(&shot)) return;
  if (GameMode_IsLocalVariant2() || (GameMode_GetPlayType() == 4 && GameMode_GetPlayVariant() == 1)) return;
  if (CRL::Ask(s.Rules_IsDeadBallCodeSet) || CRL::IsUpdating()) return;
  if ((CRL::Ask(s.Main_IsNoControllerActive) && shot.key == 16) || shot.key == 30 || shot.key == 22) return;
  const GAMETYPE_STATE_ENTRY* state = GameType_GetCurrentStateEntry();
  if (state && state->id == GAME_STATE_LIVE && state->seconds > 0.5f && s.Camera_ResetDirector)
    s.Camera_ResetDirector();
}
