// The teaser's moments with actors: staged camera scenes in a scene set
// (the bus, the garage, the hallway, the locker room), hype, dunk and
// jumper animations on the real court, the anthem line-ups, the crowd's
// introduction cheers and the ring ceremony. Each runs the world without
// the gameplay step (or, for the anthems, the match's own frame) and
// draws it from a camera path or the game camera; every actor it touches
// gets its teaser marks and flags back when it stops.
//
// The world they act on is reached through TEASER_WORLD_SERVICES; without
// a match world (its entry null or answering 0) none of them is available.
// Main thread only.
#pragma once
#include <cstdint>

#include "presentation/teaser/teaser.h"

struct GAME_ACTOR;
struct PLAYERDATA;
struct GFX_SCENE_INSTANCE;
struct TEASER_SINGLE_ANIM;
struct TEASER_ANIM_SET;
struct BALL_SIGNATURE_ROW;

constexpr uint32_t TEASER_SET_ITEM = 0x6453B532u;
constexpr uint32_t TEASER_CAMERA_PATH_ITEM = 0x6B5F276Au;
constexpr uint32_t TEASER_SCENE_ITEM_TYPE = 0xE26C9B5Du;
constexpr uint32_t TEASER_MULTI_ANIM_ITEM = 0x39F61D57u;
constexpr uint32_t TEASER_HUDDLE_SCENE_A = 0x711E13C5u;
constexpr uint32_t TEASER_HUDDLE_SCENE_B = 0xE817427Fu;
constexpr int32_t TEASER_MAX_CAST = 12;
constexpr int32_t TEASER_MAX_ROLES = 11;
constexpr int32_t TEASER_SUBJECT_FEATURED = 242;
constexpr int32_t TEASER_SUBJECT_ARENA_ACTOR = 1214;
constexpr int32_t TEASER_RING_PLACES = 15;
constexpr uint32_t TEASER_ACTOR_FLAGS_OUT = 0x23u;
constexpr int32_t TEASER_MARKED_ACTORS = 128;

// The focus part of a camera path by camera index 1..8 (none above).
extern const uint32_t TEASER_CAMERA_FOCUS_PARTS[8];
uint32_t Presentation_GetCameraFocusPart(int32_t camera_index);
// The teaser mark a camera scene gives its cast, by scene package index.
int32_t Presentation_GetCameraSceneMark(int32_t scene_index);

// What the actor moments reach of the match world and the content. A null
// entry answers as a world without it: no match, nothing loaded, no actors
// of that kind, nothing drawn.
struct TEASER_WORLD_SERVICES {
  // 1 while a match world with its actors exists.
  int32_t (*Main_IsMatchWorldActive)() = nullptr;
  // The scene set package path of an index 1..9 ("pg000.iff".."pg008.iff").
  const char16_t* (*GameLoader_GetScenePackagePath)(int32_t index) = nullptr;
  // The world without the gameplay step, and its draw.
  void (*Main_UpdateTeaserWorld)(float dt) = nullptr;
  void (*Main_DrawTeaserWorld)(MENU_PROCESS* screen) = nullptr;
  // The match's own frame and its world drawn from the current camera.
  void (*Main_UpdateMatch)(MENU_PROCESS* screen) = nullptr;
  void (*Main_DrawMatchWorld)() = nullptr;
  // A camera scene's view: the path's camera (index 0-based) over the set;
  // focus on a part (0: off). 0 when the path has no such camera.
  int32_t (*Presentation_ApplySceneCamera)(GFX_SCENE_INSTANCE* path, int32_t camera, uint32_t focus_part) = nullptr;
  // The scene instances of a loaded scene set (its context and item).
  GFX_SCENE_INSTANCE* (*Util_FindSceneInstance)(uint32_t context, uint32_t item) = nullptr;
  void (*Gfx_AdvanceSceneTime)(GFX_SCENE_INSTANCE* path, float dt) = nullptr;
  float (*Gfx_GetSceneTime)(GFX_SCENE_INSTANCE* path) = nullptr;
  void (*Gfx_SetSceneTime)(GFX_SCENE_INSTANCE* path, float time) = nullptr;
  // The set's part of a name hash: its position (x, y, z, w) and heading.
  int32_t (*Gfx_FindScenePart)(GFX_SCENE_INSTANCE* set, uint32_t name, float position[4], int32_t* heading) = nullptr;
  // The teaser's scene models.
  void (*PlayerModel_SetTeaserSceneMode)(int32_t on) = nullptr;
  int32_t (*PlayerModel_IsTeaserSceneMode)() = nullptr;
  void (*PlayerModel_BindTeaserScene)(int32_t index, int32_t side, uint32_t context) = nullptr;
  void (*PlayerModel_UpdateTeaserScene)(float dt) = nullptr;
  void (*PlayerModel_ReleaseTeaserScene)() = nullptr;
  // The multi-actor search (role codes of the cast list) placing a cast
  // for an animation at a time; the largest float when it fails; the cast
  // out, in role order.
  float (*MultiAnim_PlaceCast)(const void* animation, const int32_t* roles, const float* weights, int32_t count,
                               GAME_ACTOR* const* candidates, float time, GAME_ACTOR** cast_out) = nullptr;
  void (*MultiAnim_StartCast)(const void* animation, GAME_ACTOR* const* cast, int32_t count, float time,
                              uint32_t category) = nullptr;
  // Team line-ups for the anthem.
  void (*MultiAnim_ResetTeamLineups)() = nullptr;
  void (*MultiAnim_RequestTeamLineups)(int32_t a, int32_t b, int32_t c) = nullptr;
  int32_t (*MultiAnim_AreTeamLineupsLoaded)() = nullptr;
  void (*Behavior_StartTeamLineups)() = nullptr;
  void (*Behavior_StartCourtsideSequence)(int32_t sequence) = nullptr;
  void (*Behavior_ClearCourtsideSequence)() = nullptr;
  // An actor back into a plain state: refreshed, its behaviour stack and
  // state cleared, its default animation restored.
  void (*Behavior_RefreshActor)(GAME_ACTOR* actor) = nullptr;
  void (*Behavior_ResetActorState)(GAME_ACTOR* actor) = nullptr;
  void (*Ball_RestoreActorDefaultAnim)(GAME_ACTOR* actor) = nullptr;
  void (*Ball_PlaceActorAt)(GAME_ACTOR* actor, const float position[4], int32_t heading) = nullptr;
  // The crowd.
  void (*Arena_SetCrowdCue)(int32_t cue) = nullptr;
  void (*Arena_ClearCrowdCue)() = nullptr;
  void (*Arena_SetSpectatorReaction)(int32_t reaction) = nullptr;
  void (*Arena_SetSpectatorIntensity)(int32_t intensity) = nullptr;
  void (*Arena_UpdateSpectators)(int32_t mode, float seconds) = nullptr;
  // The court-side groups A and B brought back into the scene.
  void (*Player_SetActorGroupAShown)(int32_t shown) = nullptr;
  void (*Player_SetActorGroupBShown)(int32_t shown) = nullptr;
  // The finals props.
  void (*Arena_RequestFinalsProps)() = nullptr;
  void (*Arena_ReleaseFinalsProps)() = nullptr;
  int32_t (*Arena_AreFinalsPropsLoaded)() = nullptr;
  int32_t (*Arena_HaveFinalsPropsFailed)() = nullptr;  // 1: they never load
  void (*Arena_CreateFinalsProps)() = nullptr;
  void (*Arena_ShowFinalsProps)() = nullptr;
  void (*Arena_HideFinalsProps)() = nullptr;
  void (*Arena_SetFinalsPropMode)(int32_t mode) = nullptr;
  // The arena's staff actors of kind 2 (0.., null past the last).
  GAME_ACTOR* (*Arena_GetStaffActor)(int32_t index) = nullptr;
  // The two fixed officials (0, 1).
  GAME_ACTOR* (*Arena_GetFixedOfficial)(int32_t index) = nullptr;
  // The animation packages a hype row asks for (by name hash): requested,
  // whether a package that may hold one is still loading (0) or not (1),
  // and released (once for each request).
  void (*Anim_RequestAnimation)(uint32_t name_hash) = nullptr;
  int32_t (*Anim_IsAnimationPackageLoaded)(uint32_t name_hash) = nullptr;
  void (*Anim_ReleaseAnimation)(uint32_t name_hash) = nullptr;
  // The generic props package.
  void (*Presentation_LoadGenericProps)() = nullptr;
  void (*Presentation_ReleaseGenericProps)() = nullptr;
  int32_t (*Presentation_AreGenericPropsLoaded)() = nullptr;
  // A presentation subject's actor (242 the featured player ...).
  GAME_ACTOR* (*Overlay_GetSubjectActor)(int32_t subject) = nullptr;
  // The menu setting and configuration value 16 the arena-actor rows ask.
  int32_t (*GameMode_GetMenuSetting)() = nullptr;
  int32_t (*Main_GetConfigValue)(int32_t key) = nullptr;
  // The AI records of a list of actors linked in a ring.
  void (*Actor_LinkAIPartners)(GAME_ACTOR* const* actors, int32_t count) = nullptr;
  // Bit 0 of the eight snapshot photo slots cleared.
  void (*Franchise_ClearPhotoSlotFlags)() = nullptr;
};
void Presentation_SetTeaserWorldServices(const TEASER_WORLD_SERVICES* services);  // null: none
const TEASER_WORLD_SERVICES& Presentation_GetTeaserWorldServices();
int32_t Presentation_IsTeaserWorldActive();

// The shared world operations.
void Presentation_UpdateTeaserWorld(float dt);
void Presentation_DrawTeaserWorld(MENU_PROCESS* screen);
void Presentation_DrawCurrentCameraMatch(MENU_PROCESS* screen);
// The mark word of an on-court or bench player's per-game state (0 and no
// effect for other actors).
int32_t Presentation_GetTeaserMark(GAME_ACTOR* actor);
void Presentation_SetTeaserMark(GAME_ACTOR* actor, int32_t value);
// Every actor whose flag bit 0 is clear gets bits 0x23 (out of the scene);
// cleared again for the actors that got them.
void Presentation_SetTeaserActorFlags();
void Presentation_ClearTeaserActorFlags();
// The marks of the all-actor list saved in list order, and put back.
int32_t Presentation_SaveTeaserMarks(int32_t* out, int32_t capacity);
void Presentation_RestoreTeaserMarks(const int32_t* saved, int32_t count);

// The package an animation name gives ("animations_teaser_%s.iff",
// lowered) and the hash of the name as written.
void Presentation_FormatTeaserAnimPath(const char16_t* name, char16_t* out, int32_t capacity);
// The hype moments' clips ship in one package, loaded into the sets'
// context: a request of any teaser animation holds it once more, a release
// lets it go once; the load state is 0 while it loads, else 1 (loaded or
// failed: the clip's own look-up then decides).
constexpr const char16_t* TEASER_HYPE_PACKAGE = u"animations_teaser_hype.iff";
void Presentation_RequestTeaserAnimation(uint32_t name_hash);
int32_t Presentation_IsTeaserAnimationLoaded(uint32_t name_hash);
void Presentation_ReleaseTeaserAnimation(uint32_t name_hash);

class CAMERA_SCENE final : public TEASER_MOMENT {
 public:
  CAMERA_SCENE(uint32_t name, int32_t category, int32_t draw_key, const char16_t* animation, int32_t scene_index,
                      uint32_t marker, const int32_t* roles, int32_t role_count, int32_t camera, float window_start,
                      float window_end);
  float GetMinDuration() override { return 0.0f; }
  float GetMaxDuration() override { return window_end - window_start; }
  void Prepare() override;
  void Release() override { Clear(); }
  void Clear() override;
  int32_t IsAvailable() override;
  int32_t GetFitness(const TEASER_SCRIPT_SLOT* slot) override;
  void RequestPackages() override;
  void ReleasePackages() override;
  int32_t GetLoadState() override;
  void Start(float duration) override;
  void Stop() override;
  void Update(MENU_PROCESS* screen, float dt) override;
  void Draw(MENU_PROCESS* screen) override;

  int32_t prepared = 0;
  char16_t package_path[128] = {};
  uint32_t animation_hash = 0;
  int32_t animation_handle = 0;
  int32_t scene_handle = 0;
  uint32_t marker = 0;
  const int32_t* roles = nullptr;
  int32_t role_count = 0;
  GAME_ACTOR* cast[TEASER_MAX_CAST] = {};
  int32_t cast_count = 0;
  int32_t camera = 1;
  float window_start = 0.0f;
  float window_end = 0.0f;
  GFX_SCENE_INSTANCE* set = nullptr;
  GFX_SCENE_INSTANCE* path = nullptr;
  int32_t has_placement = 0;
  float placement[4] = {0, 0, 0, 1};
  int32_t placement_heading = 0;
  int32_t saved_marks[TEASER_MARKED_ACTORS] = {};
  int32_t saved_count = 0;
  int32_t scene_index = 1;
  // Where the actors stood when the cast was placed: each cast actor is
  // put back there when the scene stops.
  GAME_ACTOR* places_of[TEASER_MARKED_ACTORS] = {};
  float places[TEASER_MARKED_ACTORS][4] = {};
  int32_t place_headings[TEASER_MARKED_ACTORS] = {};
  int32_t place_count = 0;
  int32_t camera_used = 0;  // the path's camera drew the last frame
  int32_t failed = 0;       // a package could not be had
};

// Every actor in the teaser cast's state (category 0x51) unlocked and back
// into free movement, then every actor refreshed.
void Presentation_ResetTeaserActors();

// The cast of a camera scene (the world's multi-actor search). 1 when cast.
int32_t Presentation_CastCameraScene(CAMERA_SCENE* scene);
// The search's role rows: entry 0 role 0 with weights 1 and 1, the further
// roles with weights 0, empty rows (role -1) up to 11.
void Presentation_BuildCameraSceneRoles(const CAMERA_SCENE* scene, int32_t roles[TEASER_MAX_ROLES],
                                        float weights[TEASER_MAX_ROLES][2]);
// Role 16 (entries 1 onward until a role 0) becomes the 1-based place in
// candidates of the next bench team-mate of subject 1 that is fit to play;
// 0 when the bench ends first or subject 1 is missing.
int32_t Presentation_ResolveCameraSceneRoles(int32_t roles[TEASER_MAX_ROLES], GAME_ACTOR* subject,
                                             GAME_ACTOR** candidates, int32_t* candidate_count);

// Where a camera scene's cast stands: its placement part's point and
// heading, or (0, 0, 0, 1) and 0 without the part.
void Presentation_GetCameraScenePlacement(const CAMERA_SCENE* scene, float position[4], int32_t* heading);

// Availability tests of the arena-actor rows: the home team's bits 0-1.
int32_t Presentation_IsHomeArenaActorKindOne();
int32_t Presentation_IsHomeArenaActorKindTwo();

class HYPE_ANIMATION final : public TEASER_MOMENT {
 public:
  HYPE_ANIMATION(uint32_t name, int32_t category, int32_t draw_key, int32_t multi, uint32_t animation,
                        const float t[4], int32_t subject_kind, const int32_t* subjects, int32_t (*availability)(),
                        uint32_t player, int32_t rule_a, int32_t rule_c, int32_t prop);
  float GetMinDuration() override { return t[2] - t[1]; }
  float GetMaxDuration() override { return t[3] - t[0]; }
  void Prepare() override;
  void Release() override { Clear(); }
  void Clear() override;
  int32_t IsAvailable() override;
  int32_t GetFitness(const TEASER_SCRIPT_SLOT* slot) override;
  void RequestPackages() override;
  void ReleasePackages() override;
  int32_t GetLoadState() override;
  void Start(float duration) override;
  void Stop() override;
  void Update(MENU_PROCESS* screen, float dt) override;
  void Draw(MENU_PROCESS* screen) override;
  PLAYERDATA* GetSubject() override { return subject_player; }
  int32_t AcceptsSubject(PLAYERDATA* player) override;

  int32_t IsGroupRow() const;
  // The start time in [t0, t1] for a duration: pulled back so the end
  // stays at or before t3, pushed so it reaches t2; r in [0, 1).
  float ChooseStart(float duration, float r) const;

  int32_t multi;
  uint32_t animation_hash;
  float t[4];
  int32_t (*availability)();
  int32_t subject_kind;
  int32_t subject_count = 0;
  int32_t subjects[5] = {};
  int32_t saved_marks[TEASER_MAX_CAST] = {};
  GAME_ACTOR* marked[TEASER_MAX_CAST] = {};
  int32_t marked_count = 0;
  uint32_t player_hash;
  PLAYERDATA* subject_player = nullptr;
  GAME_ACTOR* subject_actor = nullptr;
  int32_t rule_a;
  int32_t rule_b = 0;
  TEASER_SINGLE_ANIM* single_entry = nullptr;
  TEASER_ANIM_SET* multi_record = nullptr;
  int32_t prop;
  int32_t rule_c;
  int32_t scene_bound = 0;
  int32_t blocked = 0;  // an arena-actor row the settings rule out
  int32_t props_requested = 0;
  // The actors it started and where they stood: put back at Stop, out of
  // the teaser's states, before its clips' package may go.
  GAME_ACTOR* started[TEASER_MAX_CAST] = {};
  float started_at[TEASER_MAX_CAST][4] = {};
  int32_t started_heading[TEASER_MAX_CAST] = {};
  int32_t started_count = 0;
  uint32_t requested[TEASER_MAX_CAST + 1] = {};  // the animations asked for, released at ReleasePackages
  int32_t requested_count = 0;
  float start_time = 0.0f;  // the last start chosen
};

// The actors a hype set casts, with the listed subjects at their places;
// the number linked as AI partners (0 unless two to four listed subjects
// play roles 0..11).
int32_t Presentation_StartTeaserAnimSet(HYPE_ANIMATION* moment, float start_time);
GAME_ACTOR* Presentation_GetHypeActor();
// The side of a hype moment's featured team: its subject actor's team
// record, else the subject player's side bits (0 home).
int32_t Presentation_GetHypeSide(const HYPE_ANIMATION* moment);
// The teaser's own scene ("pg007.iff") bound for a hype moment, now when
// it plays and the scene mode is off; the rules' native asks it for the
// current moment when that is a hype animation.
void Presentation_BindHypeScene(HYPE_ANIMATION* moment);
void Presentation_BindCurrentHypeScene();
int32_t Presentation_IsActorInHypeState(const GAME_ACTOR* actor);

// The dunk and the jumper: the featured player (and the jumper's
// defender) set up on the court; at Stop each actor it set up leaves the
// shot for the game's free state where he stood.
class SHOT_MOMENT : public TEASER_MOMENT {
 public:
  SHOT_MOMENT(uint32_t name, int32_t kind, int32_t category, int32_t draw_key)
      : TEASER_MOMENT(name, kind, category, draw_key) {}
  float GetMinDuration() override { return 0.3f; }
  float GetMaxDuration() override { return 10.0f; }
  int32_t IsAvailable() override;
  int32_t CanRepeat() override { return 1; }
  void Stop() override;
  void Update(MENU_PROCESS* screen, float dt) override;
  void Draw(MENU_PROCESS* screen) override;
  // The actors' places at the start, before the set-up moves them.
  void NoteActor(GAME_ACTOR* actor);
  void BeginShot();
  GAME_ACTOR* actors[2] = {};
  float actor_at[2][4] = {};
  int32_t actor_heading[2] = {};
  int32_t actor_count = 0;
};

class DUNK_ANIMATION final : public SHOT_MOMENT {
 public:
  DUNK_ANIMATION(uint32_t name, int32_t category, int32_t draw_key)
      : SHOT_MOMENT(name, TEASER_KIND_DUNK_ANIMATION, category, draw_key) {}
  int32_t GetFitness(const TEASER_SCRIPT_SLOT* slot) override;
  int32_t AcceptsSubject(PLAYERDATA* player) override;
  void Start(float duration) override;
  void Stop() override;
  int32_t played = 0;  // the set-up took the featured player
  const BALL_SIGNATURE_ROW* dunk = nullptr;  // the chosen dunk row, null none
};

class JUMPER_ANIMATION final : public SHOT_MOMENT {
 public:
  JUMPER_ANIMATION(uint32_t name, int32_t category, int32_t draw_key)
      : SHOT_MOMENT(name, TEASER_KIND_JUMPER_ANIMATION, category, draw_key) {}
  int32_t GetFitness(const TEASER_SCRIPT_SLOT* slot) override;
  void Start(float duration) override;
  int32_t played = 0;  // the shooter's jump shot played
};

class ANTHEMS final : public TEASER_MOMENT {
 public:
  ANTHEMS(uint32_t name, int32_t category, int32_t draw_key) : TEASER_MOMENT(name, TEASER_KIND_ANTHEMS, category, draw_key) {}
  float GetMinDuration() override { return 0.2f; }
  float GetMaxDuration() override { return 10.0f; }
  int32_t IsAvailable() override { return Presentation_IsTeaserWorldActive(); }
  int32_t GetFitness(const TEASER_SCRIPT_SLOT* slot) override;
  void RequestPackages() override;
  void ReleasePackages() override;
  int32_t GetLoadState() override;
  void Start(float duration) override;
  void Stop() override;
  void Update(MENU_PROCESS* screen, float dt) override;
  void Draw(MENU_PROCESS* screen) override;
  GAME_ACTOR* marked[24] = {};
  int32_t saved_marks[24] = {};
  int32_t marked_count = 0;
  // Where the players the line-ups took stood at the start: put back at
  // Stop (bench players would otherwise stand on the floor all game).
  GAME_ACTOR* lined_up[24] = {};
  float lined_up_at[24][4] = {};
  int32_t lined_up_heading[24] = {};
  int32_t lined_up_count = 0;
};

// The reactions an intro-cheers moment may play for a duration (0 when
// none is allowed: then 3), and each reaction's intensity.
int32_t Presentation_GetAllowedCheerReactions(float duration, int32_t out[16]);
int32_t Presentation_GetCheerIntensity(int32_t reaction);

class INTRO_CHEERS final : public TEASER_MOMENT {
 public:
  INTRO_CHEERS(uint32_t name, int32_t category, int32_t draw_key)
      : TEASER_MOMENT(name, TEASER_KIND_INTRO_CHEERS, category, draw_key) {}
  float GetMinDuration() override { return 0.2f; }
  float GetMaxDuration() override { return 10.0f; }
  int32_t IsAvailable() override;
  int32_t GetFitness(const TEASER_SCRIPT_SLOT* slot) override;
  void Start(float duration) override;
  void Stop() override;
  void Update(MENU_PROCESS* screen, float dt) override;
  void Draw(MENU_PROCESS* screen) override;
  int32_t reaction = 0;  // the last one played
};

struct TEASER_RING_PLACEMENT {
  float x, z;  // feet
  float heading;  // degrees
  int32_t animation;
};
extern const TEASER_RING_PLACEMENT TEASER_RING_PLACEMENTS[TEASER_RING_PLACES];
// The cast: kind-2 staff of the arena list, the two officials, the home
// team's on-court then bench players; the count filled (at least 8 needed).
int32_t Presentation_BuildRingCast(GAME_ACTOR* cast[TEASER_RING_PLACES]);

class RING_CEREMONY final : public TEASER_MOMENT {
 public:
  RING_CEREMONY(uint32_t name, int32_t category, int32_t draw_key, const char16_t* animation);
  float GetMinDuration() override { return 1.0f; }
  float GetMaxDuration() override { return 10.0f; }
  int32_t IsAvailable() override { return Presentation_IsTeaserWorldActive(); }
  int32_t GetFitness(const TEASER_SCRIPT_SLOT*) override { return 0; }
  void RequestPackages() override;
  void ReleasePackages() override;
  int32_t GetLoadState() override;
  void Start(float duration) override;
  void Stop() override;
  void Update(MENU_PROCESS* screen, float dt) override;
  void Draw(MENU_PROCESS* screen) override;

  char16_t package_path[128] = {};
  uint32_t animation_hash = 0;
  int32_t animation_handle = 0;
  int32_t failed = 0;
  int32_t saved_marks[TEASER_MARKED_ACTORS] = {};
  int32_t saved_count = 0;
  int32_t placed = 0;  // rows placed by the last start
};
// Places the ceremony's rows for a cast; the rows placed.
int32_t Presentation_PlaceRingCeremony(GAME_ACTOR* const cast[TEASER_RING_PLACES], const void* animation);

// A moment whose packages failed is left out of every later teaser of the
// run.
int32_t Presentation_IsTeaserMomentDropped(const TEASER_MOMENT* moment);
void Presentation_DropTeaserMoment(const TEASER_MOMENT* moment);
void Presentation_ClearDroppedTeaserMoments();
