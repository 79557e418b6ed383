/*
 * Runs the staged moments of the teaser on the live match actors: camera scenes, hype animations,
 * shots, anthems, cheers and the ring ceremony. A moment is prepared, asks for its packages,
 * answers a load state (0 waiting, 1 ready, 2 failed), and is then started, updated, drawn and
 * stopped. Start borrows actors and notes what it changes on them, such as marks, flags and
 * places, and Stop gives that back, so the two calls belong in pairs. Calls into the rest of the
 * game go through one shared table whose entries may be null. Moments whose packages fail go on a
 * shared list that makes them unavailable until it is cleared.
 */
#include "presentation/teaser/teaser_moments.h"

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/hash/name_hash.h"
#include "engine/math/random.h"
#include "engine/resource/resource_context.h"
#include "engine/resource/resource_handler.h"
#include "engine/resource/resource_lookup.h"
#include "engine/resource/resource_registry.h"
#include "engine/text/format.h"
#include "engine/text/string.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/actors/core/team_game_record_types.h"
#include "gameplay/anim/choice/actor_facing.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_ref.h"
#include "gameplay/anim/state/anim_state.h"
#include "gameplay/behavior/stack/behavior_stack.h"
#include "gameplay/players/court/player_queries.h"
#include "gameplay/players/order/game_state.h"
#include "gameplay/players/order/team_game_record.h"
#include "gameplay/teamai/core/actor_ai_record.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/state/shared_cache.h"
#include "league/records/ratings/rating_scheme.h"
#include "league/records/teams/team_data.h"
#include "presentation/overlay/presentation_random.h"
#include "presentation/teaser/teaser_anims.h"
#include "presentation/teaser/teaser_shots.h"

// Indexed by camera number minus one, because cameras count from 1: camera 1 reads entry 0 and
// camera 8 reads entry 7.
const uint32_t TEASER_CAMERA_FOCUS_PARTS[8] = {0xCD856AF0u, 0x4B11185Eu, 0x804DCBFBu, 0x9D48FB43u,
                                               0x561428E6u, 0xD0805A48u, 0x1BDC89EDu, 0xEA8A3B38u};

// Columns are x and z in feet, heading in degrees, and the index of the clip inside the
// multi-actor animation. The row number is also the index into the ring cast, so the order here
// decides who stands where. Clips 0 to 4 serve two rows. Row 0 wants clip 9, and placing stops at
// the first clip that is absent, so an animation with fewer than ten clips places nobody.
const TEASER_RING_PLACEMENT TEASER_RING_PLACEMENTS[TEASER_RING_PLACES] = {
    {0.0f, 10.0f, 125.0f, 9}, {8.0f, 12.0f, -90.0f, 8},  {10.0f, 10.0f, -90.0f, 5}, {9.0f, 7.0f, -90.0f, 2},
    {8.5f, 5.0f, -80.0f, 3},  {10.0f, 2.0f, -90.0f, 4},  {11.5f, 0.0f, -90.0f, 7},  {9.0f, -3.5f, -95.0f, 6},
    {9.0f, -6.0f, -90.0f, 1}, {9.5f, -9.0f, -80.0f, 0},  {15.0f, 6.0f, -90.0f, 0},  {16.0f, 4.0f, -80.0f, 1},
    {16.0f, 0.0f, -90.0f, 2}, {15.0f, -3.5f, -90.0f, 3}, {13.0f, -6.0f, -80.0f, 4},
};

namespace teaser_moments_local {

// Entries may be null, and the code here tests an entry before calling it. What a null entry means
// depends on the caller: mostly the step is skipped, but some load states answer failed.
TEASER_WORLD_SERVICES services;
const TEASER_WORLD_SERVICES& W() { return services; }
constexpr uint32_t kFileHash = "teaser_moments.cpp"_kzhash;
constexpr uint32_t kTeaserSceneContext = 0x44586F61u;
// World positions are in centimetres, so one foot is 30.48.
constexpr float kFootCm = 12.0f * 2.54f;
// The controller's assist bit that holds the computer's input off while
// the teams stand for the anthem.
constexpr uint32_t kLineupAssist = 0x4000u;

// Actors that got the out-of-scene bits from the last set.
GAME_ACTOR* flagged[TEASER_MARKED_ACTORS];
// Entries of flagged at or past this count are stale. Setting the flags restarts the list from 0,
// so two sets without a clear between them lose the first list.
int32_t flagged_count = 0;

// Moments whose packages failed this run.
const TEASER_MOMENT* dropped[256];
// The list outlives a single moment: it is emptied by Presentation_ClearDroppedTeaserMoments, not
// by a Stop.
int32_t dropped_count = 0;

SHARED_RESOURCE_CACHE* Cache() { return GameMode_GetSharedCache(GAMEMODE_CACHE_MATCH); }

// The presentation's generator: the teaser never moves the game's sequence.
float RandomFloat() { return Util_RandomBitsToFloat(static_cast<uint32_t>(Overlay_GetPresentationRandom().Next())); }
uint32_t RandomBits() { return static_cast<uint32_t>(Overlay_GetPresentationRandom().Next()); }

// Players on court and on the bench both count. Null gives 0, so callers can test an actor and its
// kind in one step.
int32_t IsPlayerKind(const GAME_ACTOR* a) {
  return a && (a->kind == ACTOR_KIND_PLAYER || a->kind == ACTOR_KIND_BENCH) ? 1 : 0;
}

// Converts degrees to the game's 65536 units per turn, rounding halves away from zero on both
// sides. 125 degrees is 22755.56 and gives 22756; -90 gives -16384, which a caller masks with
// 0xFFFF to get 49152.
int32_t Angle(float degrees) {
  const double v = static_cast<double>(degrees) * 65536.0 / 360.0;
  return static_cast<int32_t>(v < 0.0 ? -std::floor(-v + 0.5) : std::floor(v + 0.5));
}

// The home team row's word at byte 496, bits 0-1.
int32_t HomeArenaBits() {
  // Without a home team the answer is 0, which ArenaActorRuledOut treats as having no arena actor.
  const TEAMDATA* home = GameMode_GetHomeTeam();
  return home ? static_cast<int32_t>(home->word496 & 3u) : 0;
}

// Any one of three things rules the arena actor out: menu setting 2, config value 16 being 1, or
// home arena bits of 0. A missing service does not rule him out by itself.
int32_t ArenaActorRuledOut() {
  if (W().GameMode_GetMenuSetting && W().GameMode_GetMenuSetting() == 2) return 1;
  if (W().Main_GetConfigValue && W().Main_GetConfigValue(16) == 1) return 1;
  return HomeArenaBits() == 0 ? 1 : 0;
}

// Packages whose load failed (missing or damaged), by context hash: a
// moment waiting for one would hold the match's start for ever.
uint32_t failed_loads[32];
// The list holds at most 32 contexts without repeats, and a context leaves it when its package is
// asked for again.
int32_t failed_load_count = 0;
int32_t LoadFailed(uint32_t context) {
  for (int32_t i = 0; i < failed_load_count; ++i)
    if (failed_loads[i] == context) return 1;
  return 0;
}
// Load callback for Acquire. A nonzero result is a success and is not recorded; a failure is noted
// by the entry's name hash, which is the same context hash the load states ask about.
void OnPackageLoaded(int32_t result, SHARED_RESOURCE_ENTRY* entry) {
  if (result || !entry || LoadFailed(entry->name_hash) || failed_load_count >= 32) return;
  failed_loads[failed_load_count++] = entry->name_hash;
}
// Fills the gap with the last entry and steps i back, so the entry that moved in is tested as
// well. With {A, B, C}, forgetting A leaves {C, B}; the order carries no meaning.
void ForgetFailedLoad(uint32_t context) {
  for (int32_t i = 0; i < failed_load_count; ++i)
    if (failed_loads[i] == context) failed_loads[i--] = failed_loads[--failed_load_count];
}

// Returns 1 when the cache took the request, not when the package is loaded; readiness is asked
// separately. A null or empty path gives 0. The old failure is forgotten before the request, so
// that a retry is judged by its own result and a failure reported during the call is kept.
int32_t Acquire(uint32_t context, const char16_t* path) {
  if (!path || !path[0]) return 0;
  ForgetFailedLoad(context);
  return GameMode_AcquireSharedResource(Cache(), context, path, nullptr, &OnPackageLoaded, 0, kFileHash, __LINE__) ? 1
                                                                                                                 : 0;
}
// Takes the holder's flag by address and zeroes it, so a second release does nothing and a request
// that was refused is not released.
void Release(int32_t* held, uint32_t context) {
  if (*held) GameMode_ReleaseSharedResource(Cache(), context, nullptr);
  *held = 0;
}

void Refresh(GAME_ACTOR* a) {
  if (W().Behavior_RefreshActor) W().Behavior_RefreshActor(a);
}
void ResetState(GAME_ACTOR* a) {
  if (W().Behavior_ResetActorState) W().Behavior_ResetActorState(a);
}
void DefaultAnim(GAME_ACTOR* a) {
  if (W().Ball_RestoreActorDefaultAnim) W().Ball_RestoreActorDefaultAnim(a);
}
// Both teams' players, first team first: each team's on-court chain, then
// its bench chain.
std::vector<GAME_ACTOR*> TeamChains() {
  // The actors are copied out before the caller touches them, so a caller's changes to an actor
  // cannot disturb the walk. A missing team or an empty chain adds nothing.
  std::vector<GAME_ACTOR*> out;
  for (int32_t side = 0; side < 2; ++side) {
    TEAM_GAME_RECORD* team = Player_GetTeamGameRecord(side);
    for (GAME_ACTOR* head : {team ? team->first_player : nullptr, team ? team->first_bench : nullptr})
      for (GAME_ACTOR* a = head; a; a = Actor_GetNextTeammate(a)) out.push_back(a);
  }
  return out;
}
GAME_ACTOR* Subject(int32_t id) { return W().Overlay_GetSubjectActor ? W().Overlay_GetSubjectActor(id) : nullptr; }

// The first bound multi-actor animation of a package's context.
const void* FirstMultiAnim(uint32_t context_hash) {
  // An unknown context, or one without a header, gives null, and so does a package with no match.
  KZRESOURCECONTEXT* context = Util_FindContext(&Util_GetResourceRegistry().contexts, context_hash);
  KZPACKAGE_HEADER* h = context ? context->header : nullptr;
  for (uint32_t i = 0; h && i < h->item_count; ++i) {
    RESOURCE_ITEM* item = h->Item(i);
    // An item of the right type that is not yet bound is passed over, so the call gives null while
    // a package is still coming in.
    if (!item || item->type_hash != TEASER_MULTI_ANIM_ITEM || !Util_IsResourceItemBound(context, item)) continue;
    uint32_t room = 0;
    // The size that comes back in room is not needed; the call just requires somewhere to put it.
    return Util_FindResourceChunk(item, h, KZRESOURCE_DATA_KIND, &room);
  }
  return nullptr;
}

}  // namespace teaser_moments_local

namespace TML = teaser_moments_local;

// The table is copied, so the caller's struct need not outlive the call. Null puts back a default
// table.
void Presentation_SetTeaserWorldServices(const TEASER_WORLD_SERVICES* s) {
  TML::services = s ? *s : TEASER_WORLD_SERVICES{};
}
const TEASER_WORLD_SERVICES& Presentation_GetTeaserWorldServices() { return TML::services; }
// Without the service the world counts as inactive, which makes the camera, hype, shot and cheer
// moments unavailable.
int32_t Presentation_IsTeaserWorldActive() {
  return TML::W().Main_IsMatchWorldActive && TML::W().Main_IsMatchWorldActive() ? 1 : 0;
}

// Camera 0 and cameras above 8 have no focus part and give 0.
uint32_t Presentation_GetCameraFocusPart(int32_t camera) {
  return camera >= 1 && camera <= 8 ? TEASER_CAMERA_FOCUS_PARTS[camera - 1] : 0u;
}
// Maps a scene to the mark its cast wears: scene 0 gives 0, scene 2 gives 1 and the others give 2.
int32_t Presentation_GetCameraSceneMark(int32_t scene_index) {
  if (scene_index == 0) return 0;
  return scene_index == 2 ? 1 : 2;
}

int32_t Presentation_IsTeaserMomentDropped(const TEASER_MOMENT* m) {
  for (int32_t i = 0; i < TML::dropped_count; ++i)
    if (TML::dropped[i] == m) return 1;
  return 0;
}
// Dropping a moment twice adds one entry, so load states may call this on every poll. The 256
// places are more than the 211 instances of the teaser.
void Presentation_DropTeaserMoment(const TEASER_MOMENT* m) {
  if (!m || Presentation_IsTeaserMomentDropped(m) || TML::dropped_count >= 256) return;
  TML::dropped[TML::dropped_count++] = m;
}
void Presentation_ClearDroppedTeaserMoments() { TML::dropped_count = 0; }

// ---- the shared world ----

void Presentation_UpdateTeaserWorld(float dt) {
  if (TML::W().Main_UpdateTeaserWorld) TML::W().Main_UpdateTeaserWorld(dt);
}
void Presentation_DrawTeaserWorld(MENU_PROCESS* screen) {
  if (TML::W().Main_DrawTeaserWorld) TML::W().Main_DrawTeaserWorld(screen);
}
void Presentation_DrawCurrentCameraMatch(MENU_PROCESS* screen) {
  // The view follows the scene mode at the moment of drawing: the teaser world while a teaser
  // scene is bound and switched on, else the plain match world. Without the mode service it is the
  // match world.
  const int32_t scene = TML::W().PlayerModel_IsTeaserSceneMode && TML::W().PlayerModel_IsTeaserSceneMode();
  if (scene) Presentation_DrawTeaserWorld(screen);
  else if (TML::W().Main_DrawMatchWorld) TML::W().Main_DrawMatchWorld();
}

// Actors that are not players, and players without a game state, read as 0, so a saved 0 may also
// mean that there was nothing to save.
int32_t Presentation_GetTeaserMark(GAME_ACTOR* actor) {
  if (!TML::IsPlayerKind(actor)) return 0;
  const PLAYER_GAME_STATE* s = Player_GetActorGameState(actor);
  return s ? s->teaser_mark : 0;
}
void Presentation_SetTeaserMark(GAME_ACTOR* actor, int32_t value) {
  if (!TML::IsPlayerKind(actor)) return;
  if (PLAYER_GAME_STATE* s = Player_GetActorGameState(actor)) s->teaser_mark = value;
}

// Marks are saved by position in the actor list, with a 0 for non-players to keep the places
// aligned. Returns how many were written, which the restore needs.
int32_t Presentation_SaveTeaserMarks(int32_t* out, int32_t capacity) {
  int32_t n = 0;
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a && n < capacity; a = a->next_actor) out[n++] = Presentation_GetTeaserMark(a);
  return n;
}
// Pairs the nth saved mark with the nth actor, so the list must hold the same actors in the same
// order as when it was saved. Entries for non-players are stepped over but not written.
void Presentation_RestoreTeaserMarks(const int32_t* saved, int32_t count) {
  int32_t n = 0;
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a && n < count; a = a->next_actor) Presentation_SetTeaserMark(a, saved[n++]);
}

// Takes the actors out of the picture; the moment then brings its own cast back by clearing bits
// on them. Run this before casting, or the cast is hidden again.
void Presentation_SetTeaserActorFlags() {
  TML::flagged_count = 0;
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor) {
    // Actors that were already skipped are left alone and not listed, so the clear does not wake
    // actors the game itself had put away.
    if (a->flags & ACTOR_FLAG_SKIP) continue;
    a->flags |= TEASER_ACTOR_FLAGS_OUT;
    if (TML::flagged_count < TEASER_MARKED_ACTORS) TML::flagged[TML::flagged_count++] = a;
  }
}
// Clears the bits on the listed actors alone, then empties the list, so a second call changes
// nothing.
void Presentation_ClearTeaserActorFlags() {
  for (int32_t i = 0; i < TML::flagged_count; ++i) TML::flagged[i]->flags &= ~TEASER_ACTOR_FLAGS_OUT;
  TML::flagged_count = 0;
}

// Lower-cases the whole path after formatting: the name u"Abc" gives animations_teaser_abc.iff.
void Presentation_FormatTeaserAnimPath(const char16_t* name, char16_t* out, int32_t capacity) {
  Util_Format(out, capacity, u"animations_teaser_%s.iff", name);
  Util_LowerWideStringInPlace(out);
}

// The hash is ignored because hype animations share one package under one context. A request for
// any of them is a request for that package.
void Presentation_RequestTeaserAnimation(uint32_t) { TML::Acquire(TEASER_SET_CONTEXT, TEASER_HYPE_PACKAGE); }
// A failed load also answers 1, which ends the wait; whether the clip is really there must then be
// asked of the animation tables.
int32_t Presentation_IsTeaserAnimationLoaded(uint32_t) {
  if (TML::LoadFailed(TEASER_SET_CONTEXT)) return 1;
  return GameMode_IsSharedResourceReady(TML::Cache(), TEASER_SET_CONTEXT) ? 1 : 0;
}
// There is no moment's flag to consult here, so a local one set to 1 makes the release go through.
// Calls must therefore match the requests one for one.
void Presentation_ReleaseTeaserAnimation(uint32_t) {
  int32_t held = 1;
  TML::Release(&held, TEASER_SET_CONTEXT);
}

// ---- camera scenes ----

CAMERA_SCENE::CAMERA_SCENE(uint32_t name, int32_t c, int32_t key, const char16_t* animation, int32_t scene,
                           uint32_t mark, const int32_t* r, int32_t count, int32_t cam, float start, float end)
    : TEASER_MOMENT(name, TEASER_KIND_CAMERA_SCENE, c, key),
      marker(mark),
      roles(r),
      role_count(count),
      camera(cam),
      window_start(start),
      window_end(end),
      scene_index(scene) {
  // The path is formatted from the animation name, while the context hash is taken from the bare
  // name and not from the path.
  Presentation_FormatTeaserAnimPath(animation, package_path, 128);
  animation_hash = Util_HashWideString(animation, KZHASH_NO_LIMIT);
}

// Forgetting set makes the next Start bind the scene and look up its parts again; while set is
// kept, Start skips that work.
void CAMERA_SCENE::Clear() {
  prepared = 0;
  set = nullptr;
  path = nullptr;
  cast_count = 0;
}
// The flag is what lets Start cast actors: a scene started without Prepare still shows its set and
// camera but has no cast.
void CAMERA_SCENE::Prepare() {
  Clear();
  prepared = 1;
}
int32_t CAMERA_SCENE::IsAvailable() {
  return Presentation_IsTeaserWorldActive() && !Presentation_IsTeaserMomentDropped(this) ? 1 : 0;
}
// 0 is the answer for a missing slot and for slot kinds this scene has no case for. Kind 10 takes
// just the two huddle scenes.
int32_t CAMERA_SCENE::GetFitness(const TEASER_SCRIPT_SLOT* slot) {
  if (!slot) return 0;
  if (slot->kind == 0) return 3;
  if (slot->kind == 1) return 1;
  if (slot->kind == 10) return name_hash == TEASER_HUDDLE_SCENE_A || name_hash == TEASER_HUDDLE_SCENE_B ? 1 : 0;
  return 0;
}

// Asks for two packages, the scene under the moment's name hash and the animation under its own.
// The animation is requested even if the scene was refused; the handles tell the release which of
// them to give back.
void CAMERA_SCENE::RequestPackages() {
  failed = 0;
  // A scene package that is already ready in the cache is used without being acquired.
  // scene_handle then stays 0 and ReleasePackages leaves the package to whoever holds it.
  if (!scene_handle && !GameMode_IsSharedResourceReady(TML::Cache(), name_hash)) {
    const char16_t* scene = TML::W().GameLoader_GetScenePackagePath ? TML::W().GameLoader_GetScenePackagePath(scene_index) : nullptr;
    scene_handle = TML::Acquire(name_hash, scene);
    if (!scene_handle) failed = 1;
  }
  animation_handle = TML::Acquire(animation_hash, package_path);
  if (!animation_handle) failed = 1;
}
void CAMERA_SCENE::ReleasePackages() {
  TML::Release(&animation_handle, animation_hash);
  TML::Release(&scene_handle, name_hash);
}
int32_t CAMERA_SCENE::GetLoadState() {
  // A package that could not be had never loads: the moment fails and is
  // left out for the rest of the run.
  if (failed || TML::LoadFailed(name_hash) || TML::LoadFailed(animation_hash)) {
    Presentation_DropTeaserMoment(this);
    return 2;
  }
  // Both packages must be ready for 1. Anything short of that, with no failure noted, is 0 and the
  // caller asks again.
  return GameMode_IsSharedResourceReady(TML::Cache(), name_hash) &&
                 GameMode_IsSharedResourceReady(TML::Cache(), animation_hash)
             ? 1
             : 0;
}

// Fills the role table for the placement search. Unused roles are -1 with zero weights; role 0 is
// the lead, with both weights 1. The scene's own list is read from index 1, so whatever its first
// entry holds is not used.
void Presentation_BuildCameraSceneRoles(const CAMERA_SCENE* scene, int32_t roles[TEASER_MAX_ROLES],
                                        float weights[TEASER_MAX_ROLES][2]) {
  for (int32_t i = 0; i < TEASER_MAX_ROLES; ++i) {
    roles[i] = -1;
    weights[i][0] = weights[i][1] = 0.0f;
  }
  if (!scene || scene->role_count < 1) return;
  roles[0] = 0;
  weights[0][0] = weights[0][1] = 1.0f;
  for (int32_t i = 1; i < scene->role_count && i < TEASER_MAX_ROLES; ++i) roles[i] = scene->roles[i];
}

// Replaces the role value 16 with real bench players. They are appended to candidates and the role
// becomes their one-based position: with the lead alone in the list, the first 16 stores its
// player at index 1, raises the count to 2 and becomes role 2. Returns 0 when the bench runs out
// or the candidate list is full, and the caller then casts nobody.
int32_t Presentation_ResolveCameraSceneRoles(int32_t roles[TEASER_MAX_ROLES], GAME_ACTOR* subject,
                                             GAME_ACTOR** candidates, int32_t* candidate_count) {
  if (!subject || !subject->team) return 0;
  GAME_ACTOR* previous = nullptr;
  // The first 0 or -1 ends the table, so roles after a gap are not looked at.
  for (int32_t i = 1; i < TEASER_MAX_ROLES && roles[i] != 0 && roles[i] != -1; ++i) {
    if (roles[i] != 16) continue;
    // Further team-mates come from the bench: the on-court players are the
    // search's own role 15, and a huddle of both would otherwise want the
    // same five players twice and never be cast.
    GAME_ACTOR* next = previous ? Actor_GetNextTeammate(previous) : subject->team->first_bench;
    for (; next; next = Actor_GetNextTeammate(next)) {
      // The lead may himself sit on the bench and must not be cast twice.
      if (next == subject) continue;
      if (Presentation_GetTeaserAnimServices().Presentation_IsActorExcluded &&
          Presentation_GetTeaserAnimServices().Presentation_IsActorExcluded(next))
        continue;
      break;
    }
    if (!next) return 0;
    // The next search goes on after this player, which keeps the chosen team-mates distinct.
    previous = next;
    if (*candidate_count >= TEASER_MAX_CAST) return 0;
    candidates[*candidate_count] = next;
    roles[i] = ++*candidate_count;
  }
  return 1;
}

// Without a marker found in the set the scene plays at the origin, facing 0. The fourth coordinate
// is 1 because this is a point.
void Presentation_GetCameraScenePlacement(const CAMERA_SCENE* s, float position[4], int32_t* heading) {
  const bool part = s && s->has_placement;
  for (int32_t k = 0; k < 4; ++k) position[k] = part ? s->placement[k] : (k == 3 ? 1.0f : 0.0f);
  *heading = part ? s->placement_heading : 0;
}

// Finds actors for the scene's roles, frees them from what they were doing and starts the shared
// animation. Returns 0 with no cast when the world, animation, lead, team-mates or placement
// service is missing. Start must have set the actor flags and looked up the marker first, since
// both are used here.
int32_t Presentation_CastCameraScene(CAMERA_SCENE* s) {
  const TEASER_WORLD_SERVICES& w = TML::W();
  s->cast_count = 0;
  if (!Presentation_IsTeaserWorldActive()) return 0;
  const void* animation = TML::FirstMultiAnim(s->animation_hash);
  GAME_ACTOR* subject = TML::Subject(1);
  if (!animation || !subject) return 0;
  int32_t roles[TEASER_MAX_ROLES];
  float weights[TEASER_MAX_ROLES][2];
  Presentation_BuildCameraSceneRoles(s, roles, weights);
  GAME_ACTOR* candidates[TEASER_MAX_CAST] = {subject};
  int32_t candidate_count = 1;
  if (!Presentation_ResolveCameraSceneRoles(roles, subject, candidates, &candidate_count)) return 0;
  TML::Refresh(subject);
  float at[4];
  int32_t heading = 0;
  Presentation_GetCameraScenePlacement(s, at, &heading);
  GAME_ACTOR* placed[TEASER_MAX_CAST] = {};
  if (!w.MultiAnim_PlaceCast) return 0;
  // Places are noted for the listed actors before the lead is moved, so Stop can send any of the
  // cast home, the lead included. Who will be cast is not known yet, hence the whole list.
  s->place_count = 0;
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a && s->place_count < TEASER_MARKED_ACTORS; a = a->next_actor) {
    s->places_of[s->place_count] = a;
    Player_GetPosition(a, s->places[s->place_count]);
    s->place_headings[s->place_count++] = Anim_GetActorFacing(a);
  }
  // Set straight onto the mark: the game's placements are refused outside
  // their restarts.
  float was[4];
  Player_GetPosition(subject, was);
  const int32_t was_heading = Anim_GetActorFacing(subject);
  // The lead stands on the mark before the search runs, because the rest of the cast is placed
  // with him there.
  Actor_SetPlanarPosition(subject, at[0], at[2]);
  Anim_TurnActorTo(subject, heading);
  const float r = w.MultiAnim_PlaceCast(animation, roles, &weights[0][0], s->role_count, candidates, s->window_start, placed);
  // The largest float is the search's answer for no cast found.
  if (r >= 3.4028235e38f) {
    // Nobody is cast: the lead goes back at once.
    Actor_SetPlanarPosition(subject, was[0], was[2]);
    Anim_TurnActorTo(subject, was_heading);
    return 0;
  }
  const int32_t mark = Presentation_GetCameraSceneMark(s->scene_index);
  for (int32_t i = 0; i < s->role_count && i < TEASER_MAX_CAST; ++i) {
    GAME_ACTOR* a = placed[i];
    // A role can stay unfilled. The cast array is packed, so its index is not the role number.
    if (!a) continue;
    TML::Refresh(a);
    // Undoes for this actor the hiding that Start applied to the whole list.
    a->flags &= ~(ACTOR_FLAG_SKIP | ACTOR_FLAG_SPECTATOR);
    Presentation_SetTeaserMark(a, mark);
    Behavior_ClearStack(a);
    TML::ResetState(a);
    if (TML::IsPlayerKind(a)) {
      // Update sets these words and the bench flag again on each frame; setting them here covers
      // the time before the first update.
      if (PLAYER_ACTOR* p = Actor_AsPlayer(a)) p->moved_words[0] = p->moved_words[1] = 1;
      a->flags |= ACTOR_FLAG_BENCH_ANIMATES;
    }
    s->cast[s->cast_count++] = a;
  }
  // The last argument, 0x51, is the family found in the top byte of the state id, and
  // Presentation_ResetTeaserActors uses it to find these actors again.
  if (w.MultiAnim_StartCast) w.MultiAnim_StartCast(animation, s->cast, s->cast_count, s->window_start, 0x51u);
  return s->cast_count > 0 ? 1 : 0;
}

// Saves the marks and hides the actors first, binds the scene, then casts. The order matters:
// casting overwrites marks, clears the hiding bits and stands the lead on the marker that the
// binding looks up.
void CAMERA_SCENE::Start(float duration) {
  const TEASER_WORLD_SERVICES& w = TML::W();
  // The window keeps the shorter end for the rest of the run.
  window_end = window_start + duration;
  // Must come before the casting, which gives the cast the scene's mark.
  saved_count = Presentation_SaveTeaserMarks(saved_marks, TEASER_MARKED_ACTORS);
  Presentation_SetTeaserActorFlags();
  if (!set) {
    if (w.PlayerModel_SetTeaserSceneMode) w.PlayerModel_SetTeaserSceneMode(1);
    GAME_ACTOR* subject = TML::Subject(1);
    // The side is 1 when the lead belongs to the second team. A missing lead or team gives side 0.
    const int32_t side = subject && subject->team && subject->team == Player_GetTeamGameRecord(1) ? 1 : 0;
    if (w.PlayerModel_BindTeaserScene) w.PlayerModel_BindTeaserScene(scene_index, side, name_hash);
    if (w.Util_FindSceneInstance) {
      set = w.Util_FindSceneInstance(name_hash, TEASER_SET_ITEM);
      path = w.Util_FindSceneInstance(name_hash, TEASER_CAMERA_PATH_ITEM);
    }
    // The camera path begins at the same point of the animation as the cast, so the two stay in
    // step.
    if (path && w.Gfx_SetSceneTime) w.Gfx_SetSceneTime(path, window_start);
    // Written on the same pass as set. Without a set, a finder or a matching marker it is false
    // and the cast plays at the origin.
    has_placement = set && w.Gfx_FindScenePart && w.Gfx_FindScenePart(set, marker, placement, &placement_heading);
  }
  if (prepared) Presentation_CastCameraScene(this);
}

// Sends back to the move state the actors whose state id has top byte 0x51. For example 0x51000003
// shifted right by 24 is 0x51. Other actors keep their state but are refreshed too.
void Presentation_ResetTeaserActors() {
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor) {
    ANIM_STATE* s = a->anim_state;
    if (!s || !s->desc || (s->desc->id >> 24) != 0x51u) continue;
    // The lock is lifted before the switch, so that the actor can move once it is back in the
    // game's own state.
    s->state_flags &= ~ANIM_STATE_MOVE_LOCK;
    Anim_SwitchState(a, &ANIM_STATE_MOVE);
  }
  // A second pass, so that refreshing starts after the last state switch.
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor) TML::Refresh(a);
}

// Undoes Start: flags, balls and animation states first, then places, then marks, and the scene
// itself last. The cast has to be out of the teaser states before it is moved, or the scene's
// animation would still be driving it.
void CAMERA_SCENE::Stop() {
  const TEASER_WORLD_SERVICES& w = TML::W();
  Presentation_ClearTeaserActorFlags();
  Presentation_ReleaseHeldBalls();
  if (Presentation_GetTeaserServices().Presentation_ResetTeaserActors)
    Presentation_GetTeaserServices().Presentation_ResetTeaserActors();
  // The cast leaves the set for where it stood before the scene.
  for (int32_t i = 0; i < cast_count; ++i)
    for (int32_t k = 0; k < place_count; ++k)
      if (places_of[k] == cast[i]) {
        Actor_SetPlanarPosition(cast[i], places[k][0], places[k][2]);
        Anim_TurnActorTo(cast[i], place_headings[k]);
      }
  // With the counts at zero a second Stop moves nobody and restores no marks.
  cast_count = place_count = 0;
  Presentation_RestoreTeaserMarks(saved_marks, saved_count);
  saved_count = 0;
  if (w.PlayerModel_ReleaseTeaserScene) w.PlayerModel_ReleaseTeaserScene();
  if (w.PlayerModel_SetTeaserSceneMode) w.PlayerModel_SetTeaserSceneMode(0);
}

void CAMERA_SCENE::Update(MENU_PROCESS*, float dt) {
  if (GetLoadState() != 1) return;
  const TEASER_WORLD_SERVICES& w = TML::W();
  // The camera stops advancing once its time reaches the window's end, while the world below goes
  // on. A window starting at 2 with a duration of 3 ends at 5; a camera at 4.99 still takes one
  // full step past it.
  if (path && w.Gfx_AdvanceSceneTime && w.Gfx_GetSceneTime && w.Gfx_GetSceneTime(path) < window_end)
    w.Gfx_AdvanceSceneTime(path, dt);
  if (w.PlayerModel_UpdateTeaserScene) w.PlayerModel_UpdateTeaserScene(dt);
  for (int32_t i = 0; i < cast_count; ++i)
    if (TML::IsPlayerKind(cast[i])) {
      // Set again on each frame for the players of the cast, so that the game's own handling of
      // them between frames does not undo it.
      if (PLAYER_ACTOR* p = Actor_AsPlayer(cast[i])) p->moved_words[0] = p->moved_words[1] = 1;
      cast[i]->flags |= ACTOR_FLAG_BENCH_ANIMATES;
    }
  Presentation_UpdateTeaserWorld(dt);
}

// The camera has to be applied before the world is drawn. Cameras count from 1 in the scene and
// from 0 in the path, hence the minus one, while the focus lookup takes the number as it is.
void CAMERA_SCENE::Draw(MENU_PROCESS* screen) {
  if (GetLoadState() != 1) return;
  const TEASER_WORLD_SERVICES& w = TML::W();
  // A camera index above the path's count draws from the game camera; only
  // indices 1..8 focus.
  camera_used = path && w.Presentation_ApplySceneCamera &&
                w.Presentation_ApplySceneCamera(path, camera - 1, Presentation_GetCameraFocusPart(camera));
  Presentation_DrawTeaserWorld(screen);
}

// ---- hype animations ----

int32_t Presentation_IsHomeArenaActorKindOne() { return TML::HomeArenaBits() == 1 ? 1 : 0; }
// Compares the whole two-bit value. A value of 3 matches neither kind, though ArenaActorRuledOut
// does not rule it out.
int32_t Presentation_IsHomeArenaActorKindTwo() { return TML::HomeArenaBits() == 2 ? 1 : 0; }

HYPE_ANIMATION::HYPE_ANIMATION(uint32_t name, int32_t c, int32_t key, int32_t is_multi, uint32_t animation,
                               const float times[4], int32_t kind_of_subject, const int32_t* list,
                               int32_t (*test)(), uint32_t player, int32_t a, int32_t rc, int32_t with_prop)
    : TEASER_MOMENT(name, TEASER_KIND_HYPE_ANIMATION, c, key),
      multi(is_multi),
      animation_hash(animation),
      t{times[0], times[1], times[2], times[3]},
      availability(test),
      subject_kind(kind_of_subject),
      player_hash(player),
      rule_a(a),
      prop(with_prop),
      rule_c(rc) {
  // Copies ids up to the terminating zero, at most five. A null list adds none.
  for (; list && subject_count < 5 && list[subject_count]; ++subject_count) subjects[subject_count] = list[subject_count];
}

// One listed subject with an id from 1218 to 1225, both included, makes the whole row a group row.
int32_t HYPE_ANIMATION::IsGroupRow() const {
  for (int32_t i = 0; i < subject_count; ++i)
    if (subjects[i] >= 1218 && subjects[i] <= 1225) return 1;
  return 0;
}

void HYPE_ANIMATION::Clear() {
  subject_player = nullptr;
  subject_actor = nullptr;
  single_entry = nullptr;
  multi_record = nullptr;
  scene_bound = 0;
  blocked = 0;
}

// Resolves the row against the current game: the player it names, or the rule about the arena
// actor, then its animation record. Where this returns early the record stays null or blocked is
// set, and IsAvailable then answers 0.
void HYPE_ANIMATION::Prepare() {
  Clear();
  Presentation_BindTeaserAnimTables();
  if (subject_kind == 0) {
    const TEASER_SERVICES& ts = Presentation_GetTeaserServices();
    // The player list ends at the first null. Without the service the loop does not run and a row
    // that names a player finds nobody.
    for (int32_t i = 0; ts.Main_GetGamePlayer; ++i) {
      PLAYERDATA* p = ts.Main_GetGamePlayer(i);
      if (!p) break;
      if (Player_GetNameHash(p) == player_hash) {
        subject_player = p;
        break;
      }
    }
    if (!subject_player) return;
  } else {
    for (int32_t i = 0; i < subject_count; ++i)
      if (subjects[i] == TEASER_SUBJECT_ARENA_ACTOR && TML::ArenaActorRuledOut()) {
        blocked = 1;
        return;
      }
  }
  if (multi) multi_record = Presentation_FindTeaserAnimSet(animation_hash);
  else single_entry = Presentation_FindTeaserAnim(animation_hash);
}

// The row's own test runs after the cheap checks. A null test means no further condition, but the
// animation record from Prepare must exist in either case.
int32_t HYPE_ANIMATION::IsAvailable() {
  if (!Presentation_IsTeaserWorldActive() || Presentation_IsTeaserMomentDropped(this) || blocked) return 0;
  if (availability && !availability()) return 0;
  return multi ? (multi_record ? 1 : 0) : (single_entry ? 1 : 0);
}

// Group rows serve slot kind 2 and nothing else; the early return keeps them out of the cases
// below. The other rows can also fill kind 2, with a different value.
int32_t HYPE_ANIMATION::GetFitness(const TEASER_SCRIPT_SLOT* slot) {
  if (!slot) return 0;
  const int32_t group = IsGroupRow();
  if (slot->kind == 2) return group ? 1 : 2;
  if (group) return 0;
  switch (slot->kind) {
    case 3:
    case 4:
      return subject_kind == 0 ? 1 : 2;
    case 5:
      // One row, known by its name hash, is told apart from the rest for this slot.
      return name_hash == 0xC3BDEE90u ? 1 : 3;
    case 6:
      return 1;
    case 7:
      for (int32_t i = 0; i < subject_count; ++i)
        if (subjects[i] == TEASER_SUBJECT_ARENA_ACTOR) return 1;
      return 2;
    case 11:
      if (name_hash == 0x6018D201u || name_hash == 0x422962AFu) return 1;
      if (name_hash == 0x31041A2Cu || name_hash == 0xA80D4B96u || name_hash == 0xF91183BBu) return 2;
      return 3;
    case 15:
      return 2;
    default:
      return 0;
  }
}

namespace teaser_moments_local {
// Every animation a hype row asks for, by name hash: a set's own-animation
// roles of kind 1, then the set animation; else the single animation.
template <typename F>
void ForEachHypeAnimation(const HYPE_ANIMATION* m, F&& f) {
  // A set that was not found calls f for nothing, which the callers then read as nothing to wait
  // for.
  if (m->multi) {
    const TEASER_ANIM_SET* set = m->multi_record;
    if (!set) return;
    for (const TEASER_ROLE_ENTRY& r : set->roles)
      if (r.role == TEASER_ROLE_OWN && r.kind == TEASER_ANIM_LOOKED_UP) f(r.name_hash);
    return;
  }
  f(m->animation_hash);
}
}  // namespace teaser_moments_local

// Props are asked for when the row needs them and they are not loaded yet. props_requested
// remembers that this moment asked, so ReleasePackages does not give up props that someone else
// loaded.
void HYPE_ANIMATION::RequestPackages() {
  if (prop && TML::W().Presentation_LoadGenericProps &&
      !(TML::W().Presentation_AreGenericPropsLoaded && TML::W().Presentation_AreGenericPropsLoaded())) {
    TML::W().Presentation_LoadGenericProps();
    props_requested = 1;
  }
  // Records what was really asked for, so the release repeats the same list even if the tables
  // change. The bound of one more than the cast leaves room for the role animations and the set
  // animation itself.
  const auto request = [this](uint32_t h) {
    if (!TML::W().Anim_RequestAnimation || requested_count >= TEASER_MAX_CAST + 1) return;
    TML::W().Anim_RequestAnimation(h);
    requested[requested_count++] = h;
  };
  TML::ForEachHypeAnimation(this, request);
  if (multi && multi_record && multi_record->desc && multi_record->desc->name_hash) request(multi_record->desc->name_hash);
}

// Works from the recorded requests, and zeroes both records so that a second call releases
// nothing.
void HYPE_ANIMATION::ReleasePackages() {
  if (props_requested && TML::W().Presentation_ReleaseGenericProps) TML::W().Presentation_ReleaseGenericProps();
  props_requested = 0;
  for (int32_t i = 0; i < requested_count; ++i)
    if (TML::W().Anim_ReleaseAnimation) TML::W().Anim_ReleaseAnimation(requested[i]);
  requested_count = 0;
}

// Goes through the row's animations and keeps the worst answer: 2 sticks, 0 stays unless a later
// one turns it to 2, and 1 remains if all are present. With one clip still loading and a second
// that no package holds, the state goes 1, 0, 2.
int32_t HYPE_ANIMATION::GetLoadState() {
  int32_t state = 1;
  // True just when the service exists and says the package is not in yet. Without the service an
  // absent clip counts as failed and not as loading.
  const auto loading = [](uint32_t h) {
    return TML::W().Anim_IsAnimationPackageLoaded && TML::W().Anim_IsAnimationPackageLoaded(h) == 0;
  };
  TML::ForEachHypeAnimation(this, [&](uint32_t h) {
    if (state == 2 || Anim_HasClip(0, h)) return;
    state = loading(h) ? 0 : 2;
  });
  // The set's animation is waited for only while a package that holds it
  // is loading: none would hold the start for ever.
  if (state == 1 && multi && multi_record && multi_record->desc && multi_record->desc->name_hash &&
      !Anim_HasMultiActorAnim(0, multi_record->desc->name_hash))
    state = loading(multi_record->desc->name_hash) ? 0 : 2;
  // A row whose animation no package holds fails the teaser, and is left
  // out for the rest of the run.
  if (state == 2) Presentation_DropTeaserMoment(this);
  return state;
}

// A row bound to a player takes him alone. Otherwise the row must be of kind 1 or 2 with the
// featured subject first in its list, and then it takes anyone.
int32_t HYPE_ANIMATION::AcceptsSubject(PLAYERDATA* player) {
  if (subject_player) return player == subject_player ? 1 : 0;
  if ((subject_kind == 1 || subject_kind == 2) && subject_count > 0 && subjects[0] == TEASER_SUBJECT_FEATURED) return 1;
  return 0;
}

// Picks a start between t[0] and t[1] by r, then shifts it so that the end falls between t[2] and
// t[3]. With t = {2, 4, 5, 8} and r = 0.5 the pick is 3: a duration of 3 ends at 6 and stays, 6
// would end at 9 and moves the start to 2, and 1 would end at 4 and moves it to 4.
float HYPE_ANIMATION::ChooseStart(float duration, float r) const {
  float s = t[0] + (t[1] - t[0]) * r;
  if (s + duration > t[3]) s = t[3] - duration;
  else if (s + duration < t[2]) s = t[2] - duration;
  return s;
}

namespace teaser_moments_local {
// Notes where the actor stands, for Stop to put him back. Call it before the animation starts,
// which may move him.
void NoteStarted(HYPE_ANIMATION* m, GAME_ACTOR* a) {
  if (!a || m->started_count >= TEASER_MAX_CAST) return;
  m->started[m->started_count] = a;
  Player_GetPosition(a, m->started_at[m->started_count]);
  m->started_heading[m->started_count++] = Anim_GetActorFacing(a);
}
// Null when the teaser is not running or its current moment is of another kind, so the cast to the
// hype type is made after the kind is checked.
HYPE_ANIMATION* CurrentHype() {
  TEASER_MOMENT* m = Presentation_IsTeaserActive() ? Presentation_GetCurrentTeaserMoment() : nullptr;
  return m && m->kind == TEASER_KIND_HYPE_ANIMATION ? static_cast<HYPE_ANIMATION*>(m) : nullptr;
}
// Stores the old mark before setting the new one. Null actors and those beyond the array's room
// are left unmarked, so nothing is changed that Stop could not restore.
void Mark(HYPE_ANIMATION* m, GAME_ACTOR* a, int32_t value) {
  if (!a || m->marked_count >= TEASER_MAX_CAST) return;
  m->marked[m->marked_count] = a;
  m->saved_marks[m->marked_count++] = Presentation_GetTeaserMark(a);
  Presentation_SetTeaserMark(a, value);
}
}  // namespace teaser_moments_local

GAME_ACTOR* Presentation_GetHypeActor() {
  HYPE_ANIMATION* m = TML::CurrentHype();
  return m ? m->subject_actor : nullptr;
}
int32_t Presentation_IsActorInHypeState(const GAME_ACTOR* actor) {
  if (!TML::CurrentHype() || !actor || !actor->anim_state || !actor->anim_state->desc) return 0;
  // 0x55 in the top byte marks the states that hype animations play in; camera scene casts use
  // 0x51.
  return (actor->anim_state->desc->id >> 24) == 0x55u ? 1 : 0;
}

// Side 1 is the second team. The actor on court decides when there is one; before Start has found
// him, the away roster is searched for the named player. Anything unknown counts as side 0.
int32_t Presentation_GetHypeSide(const HYPE_ANIMATION* m) {
  if (!m) return 0;
  if (m->subject_actor && m->subject_actor->team) return m->subject_actor->team == Player_GetTeamGameRecord(1) ? 1 : 0;
  const TEAMDATA* away = GameMode_GetAwayTeam();
  if (!m->subject_player || !away) return 0;
  for (const auto& p : away->players)
    if (p && p.get() == m->subject_player) return 1;
  return 0;
}

void Presentation_BindHypeScene(HYPE_ANIMATION* m) {
  if (!m) return;
  // Set before the early returns, so a bind asked for while the actor is still unknown is
  // remembered. Start sees the flag and calls this again once subject_actor is found.
  m->scene_bound = 1;
  const TEASER_WORLD_SERVICES& w = TML::W();
  // A scene that is already switched on is left as it is, which makes repeated calls harmless.
  if (w.PlayerModel_IsTeaserSceneMode && w.PlayerModel_IsTeaserSceneMode()) return;
  if (!m->subject_actor) return;
  // Side 0 is for an on-court player of the first team. Everyone else, bench and arena actors
  // included, gets side 1.
  const int32_t side =
      m->subject_actor->kind == ACTOR_KIND_PLAYER && m->subject_actor->team == Player_GetTeamGameRecord(0) ? 0 : 1;
  if (w.PlayerModel_BindTeaserScene) w.PlayerModel_BindTeaserScene(8, side, TML::kTeaserSceneContext);
  if (w.PlayerModel_SetTeaserSceneMode) w.PlayerModel_SetTeaserSceneMode(1);
}
void Presentation_BindCurrentHypeScene() { Presentation_BindHypeScene(TML::CurrentHype()); }

// Builds a cast whose index is the role number, has the set place it from time s, and starts those
// who got a role. Returns the number of listed subjects it linked as partners, or 0 when it linked
// none, so 0 does not mean that nothing started.
int32_t Presentation_StartTeaserAnimSet(HYPE_ANIMATION* m, float s) {
  GAME_ACTOR* cast[TEASER_MAX_CAST] = {};
  int32_t n = 0;
  GAME_ACTOR* subject = m->subject_actor;
  if (!subject || !m->multi_record) return 0;
  // Starts from the on-court chain of the subject's team, so roles without a listed subject fall
  // to his team-mates.
  for (GAME_ACTOR* a = subject->team ? subject->team->first_player : subject; a && n < TEASER_MAX_CAST;
       a = Actor_GetNextTeammate(a))
    cast[n++] = a;
  if (n == 0) cast[n++] = subject;
  int32_t listed_count = 0;
  if (m->subject_kind == 1) {
    // Moves the listed subjects to the front so that subject i plays role i. From {A, B, C, D, E}
    // with C and an outsider X listed: C swaps with A to give {C, B, A, D, E}, then X takes place
    // 1 and B goes to the end, giving {C, X, A, D, E, B}.
    for (int32_t i = 0; i < m->subject_count; ++i) {
      GAME_ACTOR* a = TML::Subject(m->subjects[i]);
      // A subject who is not in the game ends the list. Going on would leave a hole and put the
      // later ones in the wrong roles.
      if (!a) break;
      ++listed_count;
      int32_t at = -1;
      for (int32_t j = 0; j < n; ++j)
        if (cast[j] == a) at = j;
      if (at < 0) {
        if (i < n) {
          if (n < TEASER_MAX_CAST) cast[n++] = cast[i];
        } else {
          n = i + 1;
        }
        cast[i] = a;
      } else if (at != i) {
        cast[at] = cast[i];
        cast[i] = a;
      }
    }
  } else if (m->subject_kind == 2) {
    // Stays 0 when no role of the set plays the row's animation, and the subject then takes the
    // first role.
    int32_t j = 0;
    const TEASER_ANIM_SET* set = m->multi_record;
    for (int32_t e = 0; e < TEASER_SET_ROLES && e < n; ++e) {
      const TEASER_ROLE_ENTRY& r = set->roles[e];
      // A role matches in one of two ways: role 0 when the row names the set's own animation, or
      // an own-animation role when the row names that clip.
      if ((r.role == 0 && set->desc && set->desc->name_hash == m->animation_hash) ||
          (r.role == TEASER_ROLE_OWN && r.name_hash == m->animation_hash)) {
        j = e;
        break;
      }
    }
    // Swaps the subject into the role that was found, so whoever held it takes his old place and
    // nobody is lost from the cast.
    for (int32_t k = 0; k < n; ++k)
      if (cast[k] == subject) {
        cast[k] = cast[j];
        cast[j] = subject;
        break;
      }
  }
  TEASER_ANIM_REQUEST requests[TEASER_MAX_CAST];
  for (TEASER_ANIM_REQUEST& q : requests) Presentation_InitTeaserAnimRequest(&q);
  Presentation_PlaceTeaserAnimSet(requests, m->multi_record, cast, n, s);
  // Hides everyone first; the loop below brings back just those who were given a part. In the
  // other order the cast would be hidden too.
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor) a->flags |= ACTOR_FLAG_SKIP;
  for (int32_t i = 0; i < n; ++i) {
    if (!requests[i].assigned || !cast[i]) continue;
    cast[i]->flags &= ~ACTOR_FLAG_SKIP;
    // Before the start, because the animation places the actor and his own spot would be lost.
    TML::NoteStarted(m, cast[i]);
    Presentation_StartTeaserAnim(cast[i], &requests[i]);
  }
  // Two to four listed subjects playing roles of the set are partners.
  if (m->subject_kind == 1 && listed_count >= 2 && listed_count <= 4) {
    // Linking needs each listed subject to hold a role from 0 to 11. One outside that range
    // cancels it for all of them.
    int32_t roles_ok = 1;
    for (int32_t e = 0; e < listed_count; ++e)
      if (m->multi_record->roles[e].role < 0 || m->multi_record->roles[e].role > 11) roles_ok = 0;
    if (roles_ok && TML::W().Actor_LinkAIPartners) {
      TML::W().Actor_LinkAIPartners(cast, listed_count);
      return listed_count;
    }
  }
  return 0;
}

// Hides the actors, finds and marks the subjects, picks the start time, then plays the set or the
// single animation. subject_actor is settled before the team is marked because
// Presentation_GetHypeSide reads it.
void HYPE_ANIMATION::Start(float duration) {
  Presentation_SetTeaserActorFlags();
  Presentation_BindTeaserAnimTables();
  marked_count = 0;
  started_count = 0;
  if (subject_kind == 0) {
    subject_actor = nullptr;
    for (GAME_ACTOR* a = Actor_GetFirstActor(); a && subject_player; a = a->next_actor)
      if (TML::IsPlayerKind(a) && Actor_GetPlayerRow(a) == subject_player) subject_actor = a;
    // Null is ignored here, so a named player who is not in the game gets no mark and the moment
    // runs without an animation.
    TML::Mark(this, subject_actor, 0);
  } else {
    subject_actor = subject_count > 0 ? TML::Subject(subjects[0]) : nullptr;
    if (subject_kind == 1) {
      for (int32_t i = 0; i < subject_count; ++i) {
        GAME_ACTOR* a = TML::Subject(subjects[i]);
        if (!a) break;
        // Rows of category 4 mark their subjects 1 and the others mark them 0.
        TML::Mark(this, a, category == 4 ? 1 : 0);
      }
    } else if (TEAM_GAME_RECORD* team = Player_GetTeamGameRecord(Presentation_GetHypeSide(this))) {
      for (GAME_ACTOR* a = team->first_player; a; a = Actor_GetNextTeammate(a))
        if (TML::IsPlayerKind(a)) TML::Mark(this, a, 1);
    }
  }
  // No snapshot is taken of a staged pose.
  if (TML::W().Franchise_ClearPhotoSlotFlags) TML::W().Franchise_ClearPhotoSlotFlags();
  // Uses the presentation's own generator, so the choice does not disturb the sequence the game
  // draws from.
  start_time = ChooseStart(duration, TML::RandomFloat());
  if (multi) {
    Presentation_StartTeaserAnimSet(this, start_time);
  } else if (subject_actor) {
    TML::NoteStarted(this, subject_actor);
    Presentation_StartSingleHypeAnim(subject_actor, single_entry, start_time);
    // The whole list is skipped and the subject then freed, which leaves him alone in the picture.
    for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor) a->flags |= ACTOR_FLAG_SKIP;
    subject_actor->flags &= ~ACTOR_FLAG_SKIP;
  }
  // Catches a bind that was asked for before the actor was known.
  if (scene_bound) Presentation_BindHypeScene(this);
}

void HYPE_ANIMATION::Stop() {
  const TEASER_WORLD_SERVICES& w = TML::W();
  Presentation_ReleaseHeldBalls();
  // Restores by actor and not by list position, so this holds even if the actor list has changed.
  for (int32_t i = 0; i < marked_count; ++i) Presentation_SetTeaserMark(marked[i], saved_marks[i]);
  marked_count = 0;
  // The listed subjects' AI records (their partner ring with them) and the
  // court-side actors' slots go back as the game had them.
  for (int32_t i = 0; subject_kind == 1 && i < subject_count; ++i) {
    // The subjects are looked up again and the loop ends at the first missing one, just as it did
    // in Start.
    GAME_ACTOR* a = TML::Subject(subjects[i]);
    if (!a) break;
    Actor_ResetAIRecord(Actor_GetAiRecord(a));
    if (a->kind == ACTOR_KIND_MASCOT) a->slot_word = 0;
  }
  if (w.Franchise_ClearPhotoSlotFlags) w.Franchise_ClearPhotoSlotFlags();
  if (subject_actor) TML::DefaultAnim(subject_actor);
  // The actors it started leave the teaser's states for the game's (their
  // clips go with the package) and stand where they stood before.
  for (int32_t i = 0; i < started_count; ++i) {
    GAME_ACTOR* a = started[i];
    ANIM_STATE* st = a->anim_state;
    // An actor who has already left the hype state keeps the state he is in; he is still put back
    // in his place and refreshed.
    if (st && st->desc && (st->desc->id >> 24) == 0x55u) {
      st->state_flags &= ~ANIM_STATE_MOVE_LOCK;
      Anim_SwitchState(a, &ANIM_STATE_MOVE);
    }
    Actor_SetPlanarPosition(a, started_at[i][0], started_at[i][2]);
    Anim_TurnActorTo(a, started_heading[i]);
    TML::Refresh(a);
  }
  started_count = 0;
  Presentation_ClearTeaserActorFlags();
  // The set's actors leave the skip bit the start gave the others.
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor)
    if (TML::IsPlayerKind(a)) a->flags &= ~ACTOR_FLAG_SKIP;
  // Leaves scene mode before letting the scene go, so that nothing draws from a released scene.
  // scene_bound itself is reset by Clear.
  if (scene_bound) {
    if (w.PlayerModel_SetTeaserSceneMode) w.PlayerModel_SetTeaserSceneMode(0);
    if (w.PlayerModel_ReleaseTeaserScene) w.PlayerModel_ReleaseTeaserScene();
  }
}

void HYPE_ANIMATION::Update(MENU_PROCESS*, float dt) {
  Presentation_UpdateTeaserWorld(dt);
  if (scene_bound && TML::W().PlayerModel_UpdateTeaserScene) TML::W().PlayerModel_UpdateTeaserScene(dt);
}
void HYPE_ANIMATION::Draw(MENU_PROCESS* screen) { Presentation_DrawCurrentCameraMatch(screen); }

// ---- dunks and jumpers ----

int32_t SHOT_MOMENT::IsAvailable() {
  return Presentation_IsTeaserWorldActive() && !Presentation_IsTeaserMomentDropped(this) ? 1 : 0;
}
// Room for two: the shooter and his defender. Call it after BeginShot, which empties the list, and
// before the setup that moves the actor.
void SHOT_MOMENT::NoteActor(GAME_ACTOR* a) {
  if (!a || actor_count >= 2) return;
  actors[actor_count] = a;
  Player_GetPosition(a, actor_at[actor_count]);
  actor_heading[actor_count++] = Anim_GetActorFacing(a);
}
// Comes first in a shot's Start. Balls left over from an earlier moment are let go before the new
// shot takes one.
void SHOT_MOMENT::BeginShot() {
  Presentation_ReleaseHeldBalls();
  Presentation_SetTeaserActorFlags();
  actor_count = 0;
}
// Hands both actors back to free play at the spots noted by NoteActor, whether or not the shot was
// really set up.
void SHOT_MOMENT::Stop() {
  GAME_ACTOR* featured = TML::Subject(TEASER_SUBJECT_FEATURED);
  if (featured && featured->kind == ACTOR_KIND_PLAYER && featured->controller)
    featured->controller->assist_flags &= ~TML::kLineupAssist;
  Presentation_ClearTeaserActorFlags();
  Presentation_ReleaseHeldBalls();
  // Out of the shot (or the teaser's state) into the game's free state,
  // where each stood before.
  for (int32_t i = 0; i < actor_count; ++i) {
    GAME_ACTOR* a = actors[i];
    // The lock comes off before the switch, as an actor stopped in the middle of a shot may still
    // hold it.
    if (a->anim_state) a->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
    Anim_SwitchState(a, &ANIM_STATE_MOVE);
    Actor_SetPlanarPosition(a, actor_at[i][0], actor_at[i][2]);
    Anim_TurnActorTo(a, actor_heading[i]);
    TML::Refresh(a);
  }
  actor_count = 0;
}
void SHOT_MOMENT::Update(MENU_PROCESS*, float dt) { Presentation_UpdateTeaserWorld(dt); }
void SHOT_MOMENT::Draw(MENU_PROCESS* screen) { Presentation_DrawCurrentCameraMatch(screen); }

int32_t DUNK_ANIMATION::GetFitness(const TEASER_SCRIPT_SLOT* slot) {
  if (!slot) return 0;
  if (slot->kind == 12 || slot->kind == 14 || slot->kind == 15) return 1;
  return slot->kind == 13 ? 2 : 0;
}
// Needs a rating of at least 40, so 39 is refused; a null player is refused before the rating is
// read.
int32_t DUNK_ANIMATION::AcceptsSubject(PLAYERDATA* player) {
  return player && RosterRecord_GetRating10(player) >= 40 ? 1 : 0;
}
// Notes the featured player's place before the setup moves him. Someone who is not an on-court
// player leaves played at 0.
void DUNK_ANIMATION::Start(float) {
  BeginShot();
  dunk = nullptr;
  GAME_ACTOR* a = TML::Subject(TEASER_SUBJECT_FEATURED);
  if (a && a->kind == ACTOR_KIND_PLAYER) NoteActor(a);
  // Without a dunk of his the moment still runs its time and ends.
  played = a && a->kind == ACTOR_KIND_PLAYER ? Presentation_SetupTeaserDunk(this, a) : 0;
}
// The base class puts the actor back before the dunk is forgotten.
void DUNK_ANIMATION::Stop() {
  SHOT_MOMENT::Stop();
  played = 0;
  dunk = nullptr;
}

int32_t JUMPER_ANIMATION::GetFitness(const TEASER_SCRIPT_SLOT* slot) {
  if (!slot) return 0;
  if (slot->kind >= 13 && slot->kind <= 15) return 1;
  return slot->kind == 12 ? 2 : 0;
}
// Sets up the shooter and then a defender against him. played is zeroed first because an
// unsuitable shooter ends the call early.
void JUMPER_ANIMATION::Start(float) {
  BeginShot();
  played = 0;
  GAME_ACTOR* a = TML::Subject(TEASER_SUBJECT_FEATURED);
  if (!a || a->kind != ACTOR_KIND_PLAYER) return;
  NoteActor(a);
  played = Presentation_SetupTeaserJumper(a);
  GAME_ACTOR* defender = TML::Subject(245);
  // The defender's subject can turn out to be the shooter himself, who cannot guard his own shot.
  if (defender == a) return;
  NoteActor(defender);
  // The basket lies on the court's long axis, and the shot direction picks the end by its sign.
  const float basket[4] = {0.0f, 0.0f, static_cast<float>(Presentation_GetTeaserShotDirection(a)) * TEASER_BASKET_Z,
                           1.0f};
  Presentation_SetupTeaserDefender(defender, a, basket);
}

// ---- anthems ----

int32_t ANTHEMS::GetFitness(const TEASER_SCRIPT_SLOT* slot) {
  if (!slot) return 0;
  return slot->kind == 0 ? 3 : slot->kind == 1 ? 1 : slot->kind == 4 ? 3 : 0;
}
// Clears earlier line-ups before asking for new ones; ReleasePackages ends with the same reset.
void ANTHEMS::RequestPackages() {
  if (TML::W().MultiAnim_ResetTeamLineups) TML::W().MultiAnim_ResetTeamLineups();
  if (TML::W().MultiAnim_RequestTeamLineups) TML::W().MultiAnim_RequestTeamLineups(0, 0, 1);
}
void ANTHEMS::ReleasePackages() {
  if (TML::W().MultiAnim_ResetTeamLineups) TML::W().MultiAnim_ResetTeamLineups();
}
// Without the service the answer is 2, as there is nothing that could ever become ready. Unlike
// the other kinds, this does not put the moment on the dropped list.
int32_t ANTHEMS::GetLoadState() {
  if (!TML::W().MultiAnim_AreTeamLineupsLoaded) return 2;
  return TML::W().MultiAnim_AreTeamLineupsLoaded() ? 1 : 0;
}
// Takes both teams, bench included, out of play and stands them in line. Places are noted before
// the actors are reset, the line-ups start after the last reset, and the marks come at the end.
void ANTHEMS::Start(float) {
  Presentation_SetTeaserActorFlags();
  lined_up_count = 0;
  for (GAME_ACTOR* a : TML::TeamChains()) {
    // The limit concerns the noted places; actors past the 24th are still reset and lined up.
    if (lined_up_count < 24) {
      lined_up[lined_up_count] = a;
      Player_GetPosition(a, lined_up_at[lined_up_count]);
      lined_up_heading[lined_up_count++] = Anim_GetActorFacing(a);
    }
    a->flags &= ~(ACTOR_FLAG_SKIP | ACTOR_FLAG_SPECTATOR);
    Behavior_ClearStack(a);
    TML::ResetState(a);
    TML::DefaultAnim(a);
    // The stick and buttons are zeroed along with setting the assist bit, so input that was held
    // when the anthem began does not walk a player out of line.
    if (ACTOR_CONTROLLER* c = a->controller) {
      c->assist_flags |= TML::kLineupAssist;
      c->stick_magnitude = 0.0f;
      c->buttons = 0;
    }
  }
  if (TML::W().Behavior_StartTeamLineups) TML::W().Behavior_StartTeamLineups();
  if (TML::W().Behavior_StartCourtsideSequence) TML::W().Behavior_StartCourtsideSequence(0);
  marked_count = 0;
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a && marked_count < 24; a = a->next_actor) {
    if (!TML::IsPlayerKind(a)) continue;
    marked[marked_count] = a;
    saved_marks[marked_count++] = Presentation_GetTeaserMark(a);
    Presentation_SetTeaserMark(a, 1);
  }
}
// Repeats the reset from Start to take the actors out of the line-up, and moves them back last, so
// that the resets do not act on the restored places.
void ANTHEMS::Stop() {
  for (GAME_ACTOR* a : TML::TeamChains()) {
    Behavior_ClearStack(a);
    TML::ResetState(a);
    TML::DefaultAnim(a);
    if (a->controller) a->controller->assist_flags &= ~TML::kLineupAssist;
  }
  if (TML::W().Behavior_ClearCourtsideSequence) TML::W().Behavior_ClearCourtsideSequence();
  Presentation_ClearTeaserActorFlags();
  Presentation_ReleaseHeldBalls();
  for (int32_t i = 0; i < marked_count; ++i) Presentation_SetTeaserMark(marked[i], saved_marks[i]);
  marked_count = 0;
  for (int32_t i = 0; i < lined_up_count; ++i) {
    Actor_SetPlanarPosition(lined_up[i], lined_up_at[i][0], lined_up_at[i][2]);
    Anim_TurnActorTo(lined_up[i], lined_up_heading[i]);
  }
  lined_up_count = 0;
}
// Runs the ordinary match update and not the teaser world's, as the line-ups are match behaviours.
// The time step is not used.
void ANTHEMS::Update(MENU_PROCESS* screen, float) {
  if (TML::W().Main_UpdateMatch) TML::W().Main_UpdateMatch(screen);
}
void ANTHEMS::Draw(MENU_PROCESS* screen) { Presentation_DrawCurrentCameraMatch(screen); }

// ---- introduction cheers ----

int32_t Presentation_GetAllowedCheerReactions(float duration, int32_t out[16]) {
  struct ROW {
    int32_t reaction;
    float from;
  };
  // The second column is the shortest duration in seconds that suits the reaction. A cheer of 1.5
  // allows {3, 6}, one of 4.0 allows all four, and one under 0.2 allows none.
  static constexpr ROW kRows[] = {{3, 0.2f}, {5, 4.0f}, {6, 1.0f}, {7, 2.0f}};
  int32_t n = 0;
  for (const ROW& r : kRows)
    if (duration >= r.from) out[n++] = r.reaction;
  return n;
}
// Reaction 3 gets the lowest intensity, 6 and 7 the highest. Reaction 5 has no case of its own and
// takes the default of 4.
int32_t Presentation_GetCheerIntensity(int32_t reaction) {
  switch (reaction) {
    case 3:
      return 1;
    case 6:
    case 7:
      return 11;
    default:
      return 4;
  }
}

int32_t INTRO_CHEERS::IsAvailable() {
  if (!Presentation_IsTeaserWorldActive() || Presentation_IsTeaserMomentDropped(this)) return 0;
  // Category 4 shows the arena actor, so it alone depends on his being allowed.
  if (category != 4) return 1;
  return TML::ArenaActorRuledOut() ? 0 : 1;
}
int32_t INTRO_CHEERS::GetFitness(const TEASER_SCRIPT_SLOT* slot) {
  if (!slot) return 0;
  switch (slot->kind) {
    case 2:
      return category == 2 ? 1 : 2;
    case 6:
      return 2;
    case 7:
      return category == 4 ? 1 : 2;
    case 8:
      return category == 5 ? 1 : 2;
    case 9:
      return category == 6 ? 1 : 2;
    default:
      return 0;
  }
}
void INTRO_CHEERS::Start(float duration) {
  const TEASER_WORLD_SERVICES& w = TML::W();
  Presentation_SetTeaserActorFlags();
  int32_t allowed[16];
  const int32_t n = Presentation_GetAllowedCheerReactions(duration, allowed);
  // The count is tested before the remainder is taken, which avoids a division by zero for very
  // short cheers; those use reaction 3.
  reaction = n > 0 ? allowed[TML::RandomBits() % static_cast<uint32_t>(n)] : 3;
  if (w.Arena_SetCrowdCue) w.Arena_SetCrowdCue(7);
  if (w.Arena_SetSpectatorReaction) w.Arena_SetSpectatorReaction(reaction);
  if (w.Arena_SetSpectatorIntensity) w.Arena_SetSpectatorIntensity(Presentation_GetCheerIntensity(reaction));
  if (w.Arena_UpdateSpectators) w.Arena_UpdateSpectators(0, 100.0f);
  // The two categories with courtside performers show their own group and start their own
  // sequence: category 2 shows group A with sequence 1, category 4 shows group B with sequence 2.
  if (category == 2 || category == 4) {
    if (category == 2 && w.Player_SetActorGroupAShown) w.Player_SetActorGroupAShown(1);
    if (category == 4 && w.Player_SetActorGroupBShown) w.Player_SetActorGroupBShown(1);
    if (w.Behavior_StartCourtsideSequence) w.Behavior_StartCourtsideSequence(category == 2 ? 1 : 2);
  }
}
void INTRO_CHEERS::Stop() {
  if (TML::W().Arena_ClearCrowdCue) TML::W().Arena_ClearCrowdCue();
  if (TML::W().Behavior_ClearCourtsideSequence) TML::W().Behavior_ClearCourtsideSequence();
  Presentation_ClearTeaserActorFlags();
  Presentation_ReleaseHeldBalls();
}
void INTRO_CHEERS::Update(MENU_PROCESS*, float dt) { Presentation_UpdateTeaserWorld(dt); }
void INTRO_CHEERS::Draw(MENU_PROCESS* screen) { Presentation_DrawCurrentCameraMatch(screen); }

// ---- the ring ceremony ----

RING_CEREMONY::RING_CEREMONY(uint32_t name, int32_t c, int32_t key, const char16_t* animation)
    : TEASER_MOMENT(name, TEASER_KIND_RING_CEREMONY, c, key) {
  // As for camera scenes, the hash comes from the bare name and the path is built apart from it.
  Presentation_FormatTeaserAnimPath(animation, package_path, 128);
  animation_hash = Util_HashWideString(animation, KZHASH_NO_LIMIT);
}

// Fills the places in a fixed order: staff, up to two officials, the first team's on-court
// players, then its bench. The index is the row of the placement table. The array is packed, so a
// missing official moves everyone after him up by one row.
int32_t Presentation_BuildRingCast(GAME_ACTOR* cast[TEASER_RING_PLACES]) {
  int32_t n = 0;
  for (int32_t i = 0; i < TEASER_RING_PLACES; ++i) cast[i] = nullptr;
  for (int32_t k = 0; TML::W().Arena_GetStaffActor && n < TEASER_RING_PLACES; ++k) {
    GAME_ACTOR* staff = TML::W().Arena_GetStaffActor(k);
    if (!staff) break;
    cast[n++] = staff;
  }
  for (int32_t k = 0; k < 2 && n < TEASER_RING_PLACES; ++k)
    if (GAME_ACTOR* o = TML::W().Arena_GetFixedOfficial ? TML::W().Arena_GetFixedOfficial(k) : nullptr) cast[n++] = o;
  TEAM_GAME_RECORD* home = Player_GetTeamGameRecord(0);
  for (GAME_ACTOR* a = home ? home->first_player : nullptr; a && n < TEASER_RING_PLACES; a = Actor_GetNextTeammate(a))
    cast[n++] = a;
  for (GAME_ACTOR* a = home ? home->first_bench : nullptr; a && n < TEASER_RING_PLACES; a = Actor_GetNextTeammate(a))
    cast[n++] = a;
  return n;
}

// Stands the cast on the table's spots and plays its clips. Returns how many were placed, which is
// less than the cast if a clip is missing.
int32_t Presentation_PlaceRingCeremony(GAME_ACTOR* const cast[TEASER_RING_PLACES], const void* animation) {
  const ANIM_MULTI_CLIP* multi = static_cast<const ANIM_MULTI_CLIP*>(animation);
  int32_t placed = 0;
  for (int32_t row = 0; row < TEASER_RING_PLACES; ++row) {
    const TEASER_RING_PLACEMENT& p = TEASER_RING_PLACEMENTS[row];
    GAME_ACTOR* a = cast[row];
    // Ends at the first empty place, as the cast has no gaps. The index is checked against the
    // animation's actor count before the clip is read.
    if (!a || !multi || static_cast<uint32_t>(p.animation) >= multi->actor_count) break;
    const ANIM_CLIP* clip = Anim_MultiClipEntries(multi)[p.animation].clip.get();
    if (!clip) break;
    // With one staff actor and two officials in rows 0 to 2, the players begin at row 3, and they
    // are the ones to be marked.
    if (row >= 3) Presentation_SetTeaserMark(a, 1);
    TML::Refresh(a);
    // Feet become centimetres: the 10 in row 0 gives 304.8.
    const float at[4] = {p.x * TML::kFootCm, 0.0f, p.z * TML::kFootCm, 1.0f};
    // The mask turns a negative angle into its positive equal: -90 degrees is -16384 and becomes
    // 49152.
    const int32_t heading = TML::Angle(p.heading) & 0xFFFF;
    if (TML::W().Ball_PlaceActorAt) TML::W().Ball_PlaceActorAt(a, at, heading);
    Anim_TurnActorTo(a, heading);
    a->flags &= ~(ACTOR_FLAG_SKIP | ACTOR_FLAG_SPECTATOR);
    Behavior_ClearStack(a);
    TML::ResetState(a);
    // The clip goes on last, because the stack and state resets above would replace what the actor
    // is playing.
    Anim_PlayOnActorSimple(a, clip, 0.0f, 0.001f, 1.0f, 0, 0, 0, nullptr);
    ++placed;
  }
  return placed;
}

void RING_CEREMONY::RequestPackages() {
  if (TML::W().Arena_RequestFinalsProps) TML::W().Arena_RequestFinalsProps();
  animation_handle = TML::Acquire(animation_hash, package_path);
  // A refused request is remembered here, since no load callback will come to report it.
  failed = animation_handle ? 0 : 1;
}
void RING_CEREMONY::ReleasePackages() {
  TML::Release(&animation_handle, animation_hash);
  if (TML::W().Arena_ReleaseFinalsProps) TML::W().Arena_ReleaseFinalsProps();
}
// Waits for two things, the finals props and the animation. If either fails, or the props cannot
// be asked about, the ceremony is dropped.
int32_t RING_CEREMONY::GetLoadState() {
  // Missing finals props hand over like a missing animation package.
  const int32_t props_failed = TML::W().Arena_HaveFinalsPropsFailed && TML::W().Arena_HaveFinalsPropsFailed();
  if (failed || props_failed || !TML::W().Arena_AreFinalsPropsLoaded || TML::LoadFailed(animation_hash)) {
    Presentation_DropTeaserMoment(this);
    return 2;
  }
  return TML::W().Arena_AreFinalsPropsLoaded() && GameMode_IsSharedResourceReady(TML::Cache(), animation_hash) ? 1 : 0;
}
// The props are created before the cast is placed and shown after it. Marks are saved before the
// placing sets those of the players to 1. A missing animation places nobody, and the ceremony
// still runs with its props.
void RING_CEREMONY::Start(float) {
  const TEASER_WORLD_SERVICES& w = TML::W();
  if (w.Arena_CreateFinalsProps) w.Arena_CreateFinalsProps();
  Presentation_SetTeaserActorFlags();
  saved_count = Presentation_SaveTeaserMarks(saved_marks, TEASER_MARKED_ACTORS);
  GAME_ACTOR* cast[TEASER_RING_PLACES];
  Presentation_BuildRingCast(cast);
  placed = Presentation_PlaceRingCeremony(cast, TML::FirstMultiAnim(animation_hash));
  if (w.Arena_ShowFinalsProps) w.Arena_ShowFinalsProps();
  if (w.Arena_SetFinalsPropMode) w.Arena_SetFinalsPropMode(1);
}
void RING_CEREMONY::Stop() {
  const TEASER_WORLD_SERVICES& w = TML::W();
  if (w.Arena_HideFinalsProps) w.Arena_HideFinalsProps();
  Presentation_RestoreTeaserMarks(saved_marks, saved_count);
  saved_count = 0;
  Presentation_ClearTeaserActorFlags();
  Presentation_ReleaseHeldBalls();
  // The first staff actor was brought into view by the placing and goes back to being hidden. This
  // comes after the flag clear, which could otherwise take the bits off again.
  if (GAME_ACTOR* staff = w.Arena_GetStaffActor ? w.Arena_GetStaffActor(0) : nullptr)
    staff->flags |= ACTOR_FLAG_SKIP | ACTOR_FLAG_SPECTATOR;
  for (GAME_ACTOR* a = Actor_GetFirstActor(); a; a = a->next_actor) {
    // Actors in this one state lose their move lock before the refresh, so the game can move them
    // again.
    if (a->anim_state && a->anim_state->desc && a->anim_state->desc->id == 0x01000000u)
      a->anim_state->state_flags &= ~ANIM_STATE_MOVE_LOCK;
    TML::Refresh(a);
  }
}
void RING_CEREMONY::Update(MENU_PROCESS*, float dt) {
  // Holds the world still until both packages are in; Draw makes the same test, so nothing half
  // loaded is shown.
  if (GetLoadState() == 1) Presentation_UpdateTeaserWorld(dt);
}
void RING_CEREMONY::Draw(MENU_PROCESS* screen) {
  if (GetLoadState() == 1) Presentation_DrawCurrentCameraMatch(screen);
}
