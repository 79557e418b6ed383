// What the HUD components read and call beyond the shared gates: the
// scene look-up and posing of their markers, the camera heading, and the
// shot, contest, sprint and name queries of the gameplay modules. The
// table starts as Presentation_DefaultHudComponentServices (the functions
// that exist); an empty entry answers 0 (null, or does nothing), so a
// marker whose scene operations are empty draws nothing. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct GFX_SCENE_INSTANCE;
struct KZVECTOR4;
struct TEAM_GAME_RECORD;

struct HUD_COMPONENT_SERVICES {
  // ---- scenes of the HUD package
  // The scene resource of that name, null when no loaded package has it.
  GFX_SCENE_INSTANCE* (*Presentation_FindHudScene)(uint32_t name_hash) = nullptr;
  void (*Overlay_SetScenePartEnabled)(GFX_SCENE_INSTANCE* scene, uint32_t key, int32_t enabled) = nullptr;
  void (*Overlay_SetScenePartColour)(GFX_SCENE_INSTANCE* scene, uint32_t key, uint32_t argb, int32_t enabled) = nullptr;
  // The part's offset parameter (the bars' fill).
  void (*Overlay_SetScenePartOffset)(GFX_SCENE_INSTANCE* scene, uint32_t key, float offset) = nullptr;
  // Every material part's colour parameter written back as this colour.
  void (*Overlay_SetScenePartsTint)(GFX_SCENE_INSTANCE* scene, uint32_t argb) = nullptr;
  // Parameter 3 of every material of the scene set to the value.
  int32_t (*Gfx_SetParameterOnAllMaterials)(GFX_SCENE_INSTANCE* scene, uint32_t parameter, float value) = nullptr;
  // Evaluates the scene at the time, turns every part about the vertical
  // axis by the 16-bit angle, scales it and moves it by the offset, then
  // submits the parts.
  void (*Overlay_PoseSceneScaled)(GFX_SCENE_INSTANCE* scene, float time, float scale, int32_t angle,
                                  const KZVECTOR4* offset) = nullptr;

  // The scene's parts each scaled and moved by the offset on top of their
  // own transforms, drawn as an instance of the arena's scenes.
  void (*Arena_DrawSceneInstance)(GFX_SCENE_INSTANCE* scene, float scale, const KZVECTOR4* offset) = nullptr;
  // As the scaled pose with a turn by angle 1 about the second axis before
  // the turn by angle 2 about the vertical axis, drawn flat.
  void (*Overlay_PoseSceneRotated)(GFX_SCENE_INSTANCE* scene, float time, float scale, int32_t angle1, int32_t angle2,
                                   const KZVECTOR4* offset) = nullptr;
  void (*Overlay_SetScenePartTexture)(GFX_SCENE_INSTANCE* scene, uint32_t key, struct GFX_TEXTURE* texture) = nullptr;
  // The part's uv parameter {scale u, scale v, offset u, offset v}.
  void (*Overlay_SetScenePartUv)(GFX_SCENE_INSTANCE* scene, uint32_t key, const float uv[4]) = nullptr;
  // The colour parameter of the part's material (ARGB); 0 without one.
  uint32_t (*Overlay_GetScenePartColour)(GFX_SCENE_INSTANCE* scene, uint32_t key) = nullptr;
  // The texture of that name in the loaded packages, null when none has it.
  struct GFX_TEXTURE* (*Presentation_FindHudTexture)(uint32_t name_hash) = nullptr;

  // ---- camera
  const KZVECTOR4* (*Camera_GetCurrentPosition)() = nullptr;
  // The current camera's heading (16-bit angle).
  int32_t (*Camera_GetCurrentHeading)() = nullptr;

  // ---- game mode and rules
  int32_t (*GameMode_GetLeagueMode)() = nullptr;
  int32_t (*GameMode_GetPlayVariant)() = nullptr;
  int32_t (*Util_IsPlayType4Or5)() = nullptr;
  // The kind of the current game type (0 without one).
  int32_t (*GameType_GetCurrentKind)() = nullptr;
  int32_t (*GameType_TestRuleBit)(int32_t word, int32_t bit) = nullptr;
  int32_t (*CourtEval_IsDrillOptionOn)() = nullptr;
  int32_t (*CourtEval_IsDrillFlag2Set)(uint32_t mask) = nullptr;
  int32_t (*MultiAnim_IsMarkerLiftOn)() = nullptr;
  int32_t (*Online_IsGameInProgress)() = nullptr;
  // 1 when the team is the offence.
  int32_t (*Rules_IsOffence)(const TEAM_GAME_RECORD* team) = nullptr;
  // The contest's current shooter (game state 14); null without one.
  GAME_ACTOR* (*Rules_GetContestShooter)() = nullptr;
  int32_t (*Behavior_IsOutOfBounds)(GAME_ACTOR* actor, int32_t margin) = nullptr;

  // ---- the player's shot
  // Rating `index` of the player's game state; 0 without one.
  int32_t (*Player_GetRating)(GAME_ACTOR* actor, int32_t index) = nullptr;
  float (*TeamAI_InterpolateRating)(const GAME_ACTOR* actor, int32_t raw, float distance) = nullptr;
  // Planar distance to the basket the player's team attacks.
  float (*Ball_GetDistanceToAttackedBasket)(GAME_ACTOR* actor) = nullptr;
  int32_t (*MultiAnim_TestActorStateCategory)(GAME_ACTOR* actor, int32_t category) = nullptr;
  int32_t (*MultiAnim_IsInJumpShotState)(GAME_ACTOR* actor) = nullptr;
  int32_t (*Anim_IsShotReleased)(GAME_ACTOR* actor) = nullptr;
  // The release time of the player's shot, sampled at `time`.
  float (*Ball_GetShotReleaseTime)(GAME_ACTOR* actor, int32_t which, float time) = nullptr;
  int32_t (*TeamAI_GetShotTimingGrade)(GAME_ACTOR* actor, float release) = nullptr;
  void (*TeamAI_GetShotTimingWindow)(GAME_ACTOR* actor, int32_t grade, float* start, float* end) = nullptr;
  // The frame's game time (seconds).
  float (*Main_GetFrameTime)() = nullptr;
  int32_t (*Main_IsContestShotActive)() = nullptr;
  float (*Main_GetContestTimingOffset)(float lead) = nullptr;
  int32_t (*Main_GradeContestTiming)(float offset) = nullptr;
  void (*Main_GetContestTimingWindow)(int32_t grade, float* start, float* end) = nullptr;
  float (*Main_GetContestTimingValue)() = nullptr;

  // ---- passes, plays and badges
  GAME_ACTOR* (*Ball_GetCurrentHolder)() = nullptr;
  GAME_ACTOR* (*Player_GetPassTarget)(GAME_ACTOR* actor) = nullptr;
  // The flag word of the team's play-state record.
  uint32_t (*Player_GetPlayStateFlags)(const TEAM_GAME_RECORD* team) = nullptr;
  // Bit 0 of that flag word (a play is being called).
  int32_t (*Player_IsFlag0Set)(const TEAM_GAME_RECORD* team) = nullptr;
  int32_t (*Player_IsOffballPlayActive)(const TEAM_GAME_RECORD* team) = nullptr;
  GAME_ACTOR* (*Player_GetOffballPlayPlayer)(const TEAM_GAME_RECORD* team) = nullptr;
  // The actor's position, from the replay's data while a reel or replay plays.
  void (*Overlay_GetActorPosition)(GAME_ACTOR* actor, int32_t which, KZVECTOR4* out) = nullptr;
  // 1 in a network game, else the game setting.
  int32_t (*GameMode_GetLowEnergyIconOption)() = nullptr;
  int32_t (*Player_IsLowEnergy)(GAME_ACTOR* actor) = nullptr;
  // 0..4; 2 when unknown.
  int32_t (*Rules_GetPlayerStreakLevel)(GAME_ACTOR* actor) = nullptr;
  // The user slot's remote session entry exists and is flagged.
  int32_t (*Online_IsUserRemoteFlagged)(int32_t user_slot) = nullptr;
  int32_t (*Camera_GetGameplayCameraKind)() = nullptr;
  // Rule word 0 (its bit 22 lets a ball handler show the shooter badge).
  uint32_t (*GameType_GetRuleWord0)() = nullptr;

  // ---- button icons and play calls
  // The sheet index 0..7 of the button the user bound to passing to that
  // court slot, or to that control column; -1 when unbound.
  int32_t (*Controller_GetPassButton)(int32_t user, int32_t court_slot) = nullptr;
  int32_t (*Controller_GetActionButton)(int32_t user, int32_t column) = nullptr;
  // 3 is the 360 pad's layout.
  int32_t (*GameMode_GetButtonIconStyle)() = nullptr;
  // Word 12 of the user's set-up.
  int32_t (*GameMode_GetUserIconOption)(int32_t user) = nullptr;
  GAME_ACTOR* (*Actor_GetDesignatedActor)() = nullptr;
  int32_t (*Replay_IsReelPlaying)() = nullptr;
  int32_t (*Camera_IsDirectorActive)() = nullptr;
  // The open give-and-go's passer and receiver; 0 when none is open.
  int32_t (*MultiAnim_GetGiveAndGoPair)(GAME_ACTOR** passer, GAME_ACTOR** receiver) = nullptr;
  int32_t (*MultiAnim_CanPassTo)(GAME_ACTOR* passer, GAME_ACTOR* receiver, int32_t flags) = nullptr;
  // The head point kept in the player's pose record.
  int32_t (*Presentation_GetPlayerHeadPoint)(GAME_ACTOR* actor, KZVECTOR4* out) = nullptr;
  // The match's saved world view (the view its world pass was drawn
  // through); the camera's current view when empty.
  const struct GFX_VIEW* (*Main_GetMatchView)() = nullptr;

  // ---- the indicator
  int32_t (*Anim_IsSprinting)(GAME_ACTOR* actor, int32_t which) = nullptr;
  // The turbo and fatigue levels of the player's game state; 0 without one.
  float (*Player_GetTurboLevel)(GAME_ACTOR* actor) = nullptr;
  float (*Player_GetFatigueLevel)(GAME_ACTOR* actor) = nullptr;

  // ---- the name plate
  // The player-name mode: 1 in a network game, else the user setting (3 off).
  int32_t (*GameMode_GetPlayerNameMode)() = nullptr;
  // 1 when a local user record stands for the user slot.
  int32_t (*VelkoMenu_HasLocalUserSlot)(int32_t slot) = nullptr;
  // 1 when another of the team's twelve match players (on court and on
  // the bench) has the player's name hash and a different unique id.
  int32_t (*Player_HasDuplicateName)(GAME_ACTOR* actor) = nullptr;
  // The UI layout resource of that name, null when no loaded package has it.
  struct MENU_LAYOUT* (*Presentation_FindHudLayout)(uint32_t name_hash) = nullptr;
};

HUD_COMPONENT_SERVICES Presentation_DefaultHudComponentServices();
void Presentation_SetHudComponentServices(const HUD_COMPONENT_SERVICES& services);
const HUD_COMPONENT_SERVICES& Presentation_GetHudComponentServices();

// The two court-player walks the components use. Walk a: the kind-1 actors
// of the all-actor list, ending at the first without a match player or
// after ten. Walk b: the on-court player list (first player, next of kind).
template <typename OP>
void Presentation_WalkCourtPlayers(OP op);
template <typename OP>
void Presentation_WalkPlayerList(OP op);

GAME_ACTOR* Presentation_FirstCourtPlayer();
GAME_ACTOR* Presentation_NextCourtPlayer(GAME_ACTOR* actor, int32_t walked);
GAME_ACTOR* Presentation_FirstListPlayer();
GAME_ACTOR* Presentation_NextListPlayer(GAME_ACTOR* actor);

template <typename OP>
void Presentation_WalkCourtPlayers(OP op) {
  int32_t n = 0;
  for (GAME_ACTOR* a = Presentation_FirstCourtPlayer(); a; a = Presentation_NextCourtPlayer(a, ++n)) op(a);
}
template <typename OP>
void Presentation_WalkPlayerList(OP op) {
  for (GAME_ACTOR* a = Presentation_FirstListPlayer(); a; a = Presentation_NextListPlayer(a)) op(a);
}

// The heading the world-pass markers face: the camera heading plus 30037
// (about 165 degrees).
int32_t Presentation_GetMarkerHeading();
// The marker height over the floor for HUD user index u: (10 - u) x 0.05
// plus 5 in play types 4 and 5, else 2, plus 3 while the marker lift is on.
float Presentation_GetMarkerHeight(int32_t user_index);
