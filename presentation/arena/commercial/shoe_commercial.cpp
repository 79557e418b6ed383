/*
 * Runs a scripted commercial in the arena: four cast players act out table-driven animation groups
 * around a simulated ball, until a closing menu is confirmed or the last group ends. Start loads
 * the packages and cast, waits in a loading dialog and has the scene begun; the screen's events
 * then update and draw it each frame, and End cleans up, brings the front end back and pops the
 * screen, whose exit lets the scene go. One state object holds everything between those calls.
 * Outside systems are reached through a services table whose entries may be null, in which case
 * the step is skipped. The static contexts and loaders must exist before loading, which Start sees
 * to.
 */
#include "presentation/arena/commercial/shoe_commercial.h"

#include <cmath>
#include <cstring>
#include <new>

#include "audio/music/music_player.h"
#include "audio/sound/voice.h"
#include "engine/hash/name_hash.h"
#include "engine/loading/loading_thread.h"
#include "engine/math/random.h"
#include "engine/resource/resource_registry.h"
#include "engine/text/format_braces.h"
#include "engine/text/string.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_multi_clip.h"
#include "gameplay/anim/clip/anim_root.h"
#include "gameplay/ball/physics/ball_physics.h"
#include "league/game_mode/career/career_state.h"
#include "league/game_mode/state/mode_packages.h"
#include "league/records/player_data.h"
#include "league/records/record_guard.h"
#include "league/records/small_records.h"
#include "league/roster/roster_lookup.h"
#include "league/roster/uniform_lookup.h"
#include "presentation/arena/court/arena_scoreboard.h"
#include "presentation/arena/crowd/crowd_renderer.h"
#include "presentation/arena/court/scene_model_queue.h"
#include "presentation/arena/court/street_shadows.h"
#include "presentation/arena/venue/arena_scene.h"
#include "presentation/arena/venue/camera_flashes.h"
#include "presentation/arena/venue/light_show.h"
#include "presentation/overlay/posed/showcase_model.h"
#include "engine/memory/window.h"
#include "render/playermodel/manager/player_manager.h"
#include "render/playermodel/model_parts.h"
#include "render/playermodel/player_model.h"
#include "ui/layout/layout.h"
#include "render/effects/screen_transition.h"
#include "script/bind/rule_layer.h"
#include "script/director/director.h"
#include "script/bind/script_bind.h"
#include "ui/menu/draw/menu_layer.h"
#include "ui/menu/draw/scene_view_helpers.h"
#include "ui/menu/menu_hooks.h"
#include "ui/menu/menu_process.h"

namespace shoe_commercial_local {

using SCL_SERVICES = ARENA_COMMERCIAL_SERVICES;

// Row i loads into static context i, and its hash is what unloading goes by. The last two rows
// have no file because the names depend on the career team and are built at load time.
const ARENA_COMMERCIAL_PACKAGE kPackages[ARENA_COMMERCIAL_FIXED_PACKAGES] = {
    {u"shoecommercialsequence.iff", ARENA_COMMERCIAL_PACKAGE_CONTEXT},
    {u"gamedata.iff", 0x3df16510u},
    {u"gamedataextra.iff", 0x089d0e3fu},
    {u"kavball.iff", 0x42a7a5efu},
    {u"s729.iff", 0xd941fa55u},
    {u"f550.iff", 0x4911149eu},
    {u"dadboard729.iff", 0x82f9f723u},
    {u"crowd.iff", 0xb0ac54fau},
    {u"team_500.iff", 0xf2754babu},
    {u"cloth_shorts.iff", 0x656b60a2u},
    {u"cloth_retro_shorts.iff", 0xdb5bbbc6u},
    {nullptr, 0x4743e164u},  // the career team's uniform code
    {nullptr, 0xfd936591u},  // the career team's logo code
};
// Positions of the two rows without a file. The plain load loop stops before the first of them, so
// they must stay last and adjacent.
constexpr int32_t kUniformPackage = 11, kLogoPackage = 12;
// Used when there is no team, no uniform or an empty code. The first one becomes "uh000.iff".
const char16_t* const kTeamDefaults[2] = {u"uh000", u"logo000"};

// The group table names its actors by these ids, not by position. The order still matters: entry 0
// is the featured player, who wears the advertised shoe and whose clip decides when the closing
// menu appears.
const int32_t kCastIds[ARENA_COMMERCIAL_CAST] = {ARENA_COMMERCIAL_FEATURED, 1259, 1015, 1017};

constexpr int32_t F = ARENA_COMMERCIAL_FEATURED;
// clang-format off
const ARENA_COMMERCIAL_GROUP kGroups[ARENA_COMMERCIAL_GROUPS] = {
    {1, 0.0f, -1000.0f, 0.0f, 1.0f, {0, 0, 0, 0}, 0, {0, 0, 0, 1}, {0, 0, 0, 0}, 0, 0, 1, {0x5e2ee003u}, {F}, 0, 0},
    {17, -100.0f, 50.0f, 45.0f, 1.5f, {0, 0, 0, 0}, 0, {0, 0, 0, 1}, {0, 0, 0, 0}, 1, 0, 1, {0x887dab05u},
     {1259, 1015, 1017}, 0, 0},
    {11, 0.0f, -1000.0f, 0.0f, 0.975f, {790.263f, 134.112f, 790.263f, 0}, 0, {0, 0, 0, 1}, {0, 0, 0, 0}, 0, 0, 1,
     {0xb8ec2ac6u}, {F}, 0, 0},
    {3, 450.0f, -500.0f, -60.0f, 0.975f, {-711.236f, 134.112f, 711.236f, 0}, 1, {118.711f, 187.264f, -746.916f, 1},
     {790.263f, 0, 790.263f, 0}, 0, 0, 1, {0x59de9feau}, {1259}, 0, 0},
    {5, -200.0f, -200.0f, 100.0f, 0.975f, {1050.2f, 134.112f, 829.293f, 0}, 1, {151.021f, 250.857f, -531.358f, 1},
     {-711.236f, 0, 711.236f, 0}, 0, 0, 1, {0xc0d7ce50u}, {1015}, 0, 0},
    {13, 450.0f, 200.0f, -30.0f, 0.975f, {-134.112f, 536.448f, 134.112f, 0}, 1, {-306.993f, 326.872f, -334.496f, 1},
     {1050.2f, 0, 829.293f, 0}, 0, 0, 1, {0xb7d0fec6u}, {1017}, 0, 0},
    {7, -50.0f, 790.0f, 0.0f, 0.975f, {0, 0, 0, 0}, 1, {67.3883f, 505.468f, 1065.39f, 1},
     {-134.112f, 268.224f, 134.112f, 0}, 0, 1, 1, {0x0340aa1du}, {F}, 0, 0},
    {19, 100.0f, -1400.0f, 0.0f, 0.3f, {0, 0, 0, 0}, 0, {0, 0, 0, 1}, {0, 0, 0, 0}, 0, 0, 1, {0x6f5296d3u}, {F}, 0, 0},
};
// clang-format on
constexpr int32_t kLastGroup = ARENA_COMMERCIAL_GROUPS - 1;

// The ball is not flown into the basket: the basket event puts it here and gives it this mostly
// downward velocity, so the drop looks the same whatever the throw before it did.
const float kBasketPosition[4] = {0.0f, 289.56f, 1274.445f, 1.0f};
const float kBasketVelocity[4] = {4.4704f, -201.168f, 0.0f, 0.0f};
const float kGravity[4] = {0.0f, ARENA_COMMERCIAL_GRAVITY, 0.0f, 0.0f};

ARENA_COMMERCIAL_STATE state;
SCL_SERVICES services;
bool services_set = false;

// The static objects: built in place at start-up, so that their order is
// the one written in Arena_BuildShoeCommercialStatics.
alignas(KZSTATICCONTEXT) unsigned char context_storage[ARENA_COMMERCIAL_CONTEXTS][sizeof(KZSTATICCONTEXT)];
alignas(SHOECOMMERCIALSEQUENCE_PLAYERLOADER) unsigned char
    loader_storage[ARENA_COMMERCIAL_CAST][sizeof(SHOECOMMERCIALSEQUENCE_PLAYERLOADER)];
int32_t contexts_built = 0, loaders_built = 0;
SHOECOMMERCIALSEQUENCE_ITERATOR iterator;

// Fills the table with the defaults on first use, so no set-up call is needed and a table
// installed earlier is not overwritten.
const SCL_SERVICES& S() {
  if (!services_set) {
    services = Arena_GetShoeCommercialDefaultServices();
    services_set = true;
  }
  return services;
}
// The music: one sound of the commercial's package on a voice of its
// own, answered as its entry's number + 1. The slot is let go when its
// voice ends (the sound layer's rule); the release lets go one that never
// played or has ended its voice, and leaves a stopping one to its end.
AUDIO_SOUND* music_sound = nullptr;
// The item the slot held when the music began. Slots can be taken over by other sounds, and
// comparing items tells the release whether the slot is still the music's.
const RESOURCE_ITEM* music_item = nullptr;
int32_t PlayMusic(uint32_t context, uint32_t sound, int32_t volume, float level) {
  AUDIO_SOUND* slot = Audio_LoadSoundByHash(context, sound, 0, nullptr, nullptr);
  if (!slot) return 0;
  // If no voice can be had, the slot is given back at once; otherwise it would stay taken without
  // anything playing on it.
  SOUND_VOICE* v = Audio_StartSoundVoice(slot, volume, -1, 0);
  if (!v) {
    Audio_ReleaseSoundSlot(slot);
    return 0;
  }
  music_sound = slot;
  music_item = slot->item;
  Audio_SetSoundVoiceVolume(v, level);
  Audio_PlaySoundVoice(v);
  // Counting from 1 leaves 0 free to mean no music. The voice at table position 3 is answered as
  // 4, and StopMusic takes the 1 off again.
  return static_cast<int32_t>(v - Audio_GetSoundVoices()) + 1;
}
void StopMusic(int32_t voice) {
  if (voice < 1 || voice > AUDIO_SOUND_VOICE_COUNT || !music_sound) return;
  SOUND_VOICE* v = &Audio_GetSoundVoices()[voice - 1];
  // The voice may have passed to another sound since, so it is stopped only while it still plays
  // the music's slot.
  if (v->slot == music_sound && v->voice) Audio_StopSoundVoice(v);
}
void ReleaseMusic() {
  if (music_sound && music_item && music_sound->item == music_item && music_sound->voices.Empty())
    Audio_ReleaseSoundSlot(music_sound);
  music_sound = nullptr;
  music_item = nullptr;
}

// The cast's floor models. Each entry's record is posed from his
// animation record: the clip sampled at its time, its root's travel turned
// to the heading and added to his place, the pose sized by the animation's
// scale and the player's height. The player models keep the pose and world
// matrices by 32-bit window pointers, so both live in window pages; joints
// past the clips' skeleton stay the identity.
struct CAST_POSE {
  KZMATRIX pose[PLAYERMODEL_POSE_MATRICES];
  KZMATRIX world[PLAYERMODEL_POSE_MATRICES];
};
// The same byte count goes to the allocation and to the free, so both must use this constant.
constexpr uint64_t kCastPoseBytes = sizeof(CAST_POSE) * ARENA_COMMERCIAL_CAST;
CAST_POSE* cast_poses = nullptr;
OVERLAY_SHOWCASE_MODEL cast_models[ARENA_COMMERCIAL_CAST];
// Set once an entry has been posed and handed over; until then the query for his world matrices
// answers null.
int32_t cast_posed[ARENA_COMMERCIAL_CAST] = {};
int32_t cast_live = 0;   // floor models created and not released
int32_t group_live = 0;  // the player models' group of the cast is begun

void StartCastModels(PLAYERGAMEDATA_ITERATOR* players);
void EndCastModels();

void CreateCastModel(int32_t entry, MATCH_PLAYER* record) {
  if (entry < 0 || entry >= ARENA_COMMERCIAL_CAST) return;
  if (!cast_poses) {
    // The pages are shared by the whole cast: the first model created brings them, the last one
    // released takes them away.
    cast_poses = static_cast<CAST_POSE*>(Window_AllocPages(kCastPoseBytes, 1));
    if (!cast_poses) return;
  }
  OVERLAY_SHOWCASE_MODEL& m = cast_models[entry];
  m = OVERLAY_SHOWCASE_MODEL{};
  m.model = record;
  m.player = state.cast[entry].player;
  m.use_root_translation = 1;
  // The drawing code overwrites only the joints the showcase pose has, so the others need a valid
  // matrix from the start.
  for (int32_t j = 0; j < PLAYERMODEL_POSE_MATRICES; ++j) {
    Util_MakeScaleMatrix(&cast_poses[entry].pose[j], 1.0f, 1.0f, 1.0f);
    Util_MakeScaleMatrix(&cast_poses[entry].world[j], 1.0f, 1.0f, 1.0f);
  }
  cast_posed[entry] = 0;
  // Counted on every call without looking for a model already there, so each create needs exactly
  // one release or the pages and the group outlive the cast.
  ++cast_live;
}

// The animation record as the pose's layer and placement.
void PlaceCastModel(OVERLAY_SHOWCASE_MODEL& m, const ARENA_COMMERCIAL_ANIMATION& a) {
  m.primary = OVERLAY_SHOWCASE_LAYER{a.clip, a.time, 0.0f, a.clip ? a.clip->duration : 0.0f, a.rate, 0};
  m.position = KZVECTOR4{a.position.x, a.position.y, a.position.z, 1.0f};
  // Degrees become 16-bit angle units. The mask wraps negative headings round: -1 unit becomes
  // 65535.
  m.heading = static_cast<int32_t>(std::lround(a.heading / ARENA_COMMERCIAL_ANGLE_DEGREES)) & 0xffff;
  m.size = a.scale > 0.0f ? a.scale : 1.0f;
}

void StartCastModel(int32_t entry, const ARENA_COMMERCIAL_ANIMATION* animation) {
  if (entry < 0 || entry >= ARENA_COMMERCIAL_CAST || !animation || !cast_models[entry].model) return;
  PlaceCastModel(cast_models[entry], *animation);
}

// Poses the entry at his animation's time and hands the pose over; an
// entry that has played nothing yet is not drawn.
void DrawCastModel(int32_t entry, const ARENA_COMMERCIAL_ANIMATION* animation) {
  if (entry < 0 || entry >= ARENA_COMMERCIAL_CAST || !animation || !cast_poses) return;
  OVERLAY_SHOWCASE_MODEL& m = cast_models[entry];
  if (!m.model || !animation->clip) return;
  // Placed anew each frame, since the animation's time has moved on since the last draw.
  PlaceCastModel(m, *animation);
  Overlay_PoseShowcaseModel(&m);
  if (!m.valid) return;
  CAST_POSE& p = cast_poses[entry];
  // Bounded by both counts, because the source and target arrays have different sizes.
  for (int32_t j = 0; j < OVERLAY_SHOWCASE_BONES && j < PLAYERMODEL_POSE_MATRICES; ++j) {
    p.pose[j] = m.bones[j];
    p.world[j] = m.world[j];
  }
  cast_posed[entry] = 1;
  PLAYERMODEL_DRAWREQUEST r{};
  r.mode = 3;  // the full floor model, as a scene shows its players
  // Points at the window pages and not at the showcase model's own matrices, which are ordinary
  // static memory.
  r.pose = p.pose;
  r.world_matrices = p.world;
  PlayerModel_SetDrawRequest(m.model, &r);
}

// The player models' passes for the requests of this frame: prepared
// (sorted and updated), bodies, heads, and the frame's end.
void DrawCastModels() {
  if (!group_live) return;
  for (int32_t pass : {3, 1, 2, 7}) PlayerModel_DrawPass(pass);
}

void ReleaseCastModel(int32_t entry) {
  if (entry < 0 || entry >= ARENA_COMMERCIAL_CAST || !cast_models[entry].model) return;
  cast_models[entry] = OVERLAY_SHOWCASE_MODEL{};
  cast_posed[entry] = 0;
  // Only the last release goes on. The group is ended before the pages are freed, as the player
  // models refer to those pages by pointer.
  if (--cast_live > 0) return;
  cast_live = 0;
  EndCastModels();
  if (cast_poses) Window_FreePages(cast_poses, kCastPoseBytes);
  cast_poses = nullptr;
}

// Calls a service if it is set and does nothing otherwise. Any result is dropped, so services
// whose answer matters are tested and called directly.
template <class FN, class... A>
void Run(FN fn, A... args) {
  if (fn) fn(args...);
}

void StartCastModels(PLAYERGAMEDATA_ITERATOR* players) {
  // A second begin is ignored, as is a second end below. Both the last model's release and the
  // clean-up end the group, and only the first of them has an effect.
  if (group_live || !players) return;
  PlayerModel_StartFromIterator(players, ARENA_COMMERCIAL_CAST);
  group_live = 1;
}
void EndCastModels() {
  if (!group_live) return;
  PlayerModel_EndGroup(&iterator);
  group_live = 0;
}

// Gives an object view of raw storage, so it is valid only between building and destroying the
// contexts.
KZSTATICCONTEXT* Context(int32_t i) { return std::launder(reinterpret_cast<KZSTATICCONTEXT*>(context_storage[i])); }
SHOECOMMERCIALSEQUENCE_PLAYERLOADER* Loader(int32_t i) {
  return std::launder(reinterpret_cast<SHOECOMMERCIALSEQUENCE_PLAYERLOADER*>(loader_storage[i]));
}

void Copy4(float* to, const float* from) { std::memcpy(to, from, 4 * sizeof(float)); }
void Zero4(float* to) { std::memset(to, 0, 4 * sizeof(float)); }

// The shoe sits in the low 15 bits of word152: brand in bits 12 to 14, model in bits 0 to 11.
// Brand 5 with model 0x123 reads 0x5123.
uint32_t BrandOf(const PLAYERDATA* p) { return (p->word152 >> 12) & 7u; }
uint32_t ModelOf(const PLAYERDATA* p) { return p->word152 & 0xfffu; }
void SetShoe(PLAYERDATA* p, uint32_t brand, uint32_t model) {
  // Only those 15 bits are replaced; bits 15 and up carry other data and keep their values.
  p->word152 = (p->word152 & ~0x7fffu) | ((brand & 7u) << 12) | (model & 0xfffu);
}

int32_t CareerId() {
  if (S().GameMode_GetCareerPlayerId) return S().GameMode_GetCareerPlayerId();
  return GameMode_GetCareerPlayerId();
}
uint32_t Draw() { return S().random ? S().random() : 0u; }

int32_t Load(int32_t context, uint32_t hash, const char16_t* path) {
  // An empty path counts as nothing to load, like a missing service, and gives 0.
  if (!S().Loading_LoadStaticContext || !path || !path[0]) return 0;
  return S().Loading_LoadStaticContext(Context(context), hash, path);
}

// The style 0..6 and era 0..2 of a uniform row; -1 for values outside the
// package tables.
int32_t UniformStyle(const UNIFORMDATA* u) {
  const int32_t style = static_cast<int32_t>((u->word4 >> 9) & 7u);
  return style < ARENA_COMMERCIAL_STYLES ? style : -1;
}
int32_t UniformEra(const UNIFORMDATA* u) {
  const int32_t era = static_cast<int32_t>(u->word52 >> 30);
  return era < ARENA_COMMERCIAL_VARIANTS ? era : -1;
}

// Looks up by the id from the cast table, not by the player who ended up in the part, so the
// groups still find their actor when a substitute was cast.
ARENA_COMMERCIAL_CAST_ENTRY* EntryOf(int32_t cast_id) {
  for (ARENA_COMMERCIAL_CAST_ENTRY& e : state.cast)
    if (e.player_id == cast_id) return &e;
  return nullptr;
}
int32_t EntryIndex(const ARENA_COMMERCIAL_CAST_ENTRY* e) { return static_cast<int32_t>(e - state.cast); }

// First in table order, not the most recently started one.
ARENA_COMMERCIAL_GROUP* FirstRunning() {
  for (ARENA_COMMERCIAL_GROUP& g : state.groups)
    if (g.state == ARENA_COMMERCIAL_RUNNING) return &g;
  return nullptr;
}

// The cast to a signed 16-bit value makes 0x8000 and above negative: 0xC000 is a turn of -16384
// units, not +49152.
float Heading16(int32_t angle) { return static_cast<float>(static_cast<int16_t>(angle & 0xffff)) * ARENA_COMMERCIAL_ANGLE_DEGREES; }

// Turns a floor offset by a heading, where 0 faces +z and 90 faces +x: (0, 1) turned by 90 becomes
// (1, 0).
void Rotate(float heading_degrees, float x, float z, float* ox, float* oz) {
  const float r = heading_degrees * 0.017453292f;
  const float s = std::sin(r), c = std::cos(r);
  *ox = x * c + z * s;
  *oz = z * c - x * s;
}

float FloatWord(uint32_t w) {
  float f;
  // Copies the bits instead of converting the number; clip entries store their floats in integer
  // words.
  std::memcpy(&f, &w, sizeof f);
  return f;
}

void ResetBall() {
  ARENA_COMMERCIAL_BALL& b = state.ball;
  b.motion = 0;
  b.capture = 0;
  // Parked far below the floor. With motion at 0 the override leaves the animated ball alone, so
  // this place shows only if something sets the ball moving without giving it a position.
  const float start[4] = {0.0f, -1000.0f, 0.0f, 1.0f};
  Copy4(b.position, start);
  Zero4(b.velocity);
  Zero4(b.acceleration);
}

void LoadUniformParts() {
  // The first block of flags is one per style, then comes one block of styles per era. With 7
  // styles, style 2 of era 1 has flag 7 + 7 + 2 = 16; taking off 7 leaves 9, and 9 / 7 = 1, 9 % 7
  // = 2 give era and style back.
  for (int32_t i = 0; i < ARENA_COMMERCIAL_PART_FLAGS; ++i) {
    if (!state.part_flags[i]) continue;
    const char* name = nullptr;
    if (i < ARENA_COMMERCIAL_STYLES) {
      if (S().GameLoader_GetStylePackage) name = S().GameLoader_GetStylePackage(i);
    } else if (S().GameLoader_GetVariantPackage) {
      const int32_t v = i - ARENA_COMMERCIAL_STYLES;
      name = S().GameLoader_GetVariantPackage(v / ARENA_COMMERCIAL_STYLES, v % ARENA_COMMERCIAL_STYLES);
    }
    if (!name) continue;
    char16_t path[ARENA_COMMERCIAL_FILE_CHARACTERS];
    int32_t n = 0;
    // Widens the name one character at a time and keeps the last place for the terminator, so an
    // overlong name is cut.
    for (; name[n] && n < ARENA_COMMERCIAL_FILE_CHARACTERS - 1; ++n) path[n] = static_cast<char16_t>(name[n]);
    path[n] = 0;
    // The path's own hash serves as the context hash and is remembered, because unloading has
    // nothing else to go by.
    state.part_hashes[i] = Util_HashWideString(path, KZHASH_NO_LIMIT);
    Load(ARENA_COMMERCIAL_FIXED_PACKAGES + i, state.part_hashes[i], path);
  }
}

void UnloadUniformParts() {
  for (int32_t i = ARENA_COMMERCIAL_PART_FLAGS - 1; i >= 0; --i) {
    if (!state.part_flags[i]) continue;
    // A hash of 0 marks a flagged part for which no package name was found, so there is nothing to
    // unload.
    if (state.part_hashes[i]) Run(S().Loading_UnloadContextByHash, state.part_hashes[i]);
    state.part_flags[i] = 0;
    state.part_hashes[i] = 0;
  }
}

void CastStart(int32_t entry, int32_t group) {
  ARENA_COMMERCIAL_CAST_ENTRY& c = state.cast[entry];
  // Taking the entry over: from here on the slot tests of any other group treat him as no longer
  // theirs.
  c.active = 1;
  c.group = group;
  Run(S().cast_model_start, entry, &c.animation);
}

// Accumulated end places of the single animations before step k.
void Accumulate(const ARENA_COMMERCIAL_GROUP& g, int32_t k, float* x, float* z, float* heading) {
  // Each clip's travel is turned by the heading reached so far, and only then is the heading
  // advanced. Two clips that each go 100 forward and turn 90 lead from (0, 0) to (0, 100) and then
  // to (100, 100), facing 180. A clip that cannot be found adds nothing.
  for (int32_t j = 0; j < k; ++j) {
    const ANIM_CLIP* clip = S().find_animation ? S().find_animation(g.steps[j]) : nullptr;
    if (!clip) continue;
    ANIM_ROOT_DELTA d{};
    Anim_SampleRootDelta(clip, 0.0f, clip->duration, &d);
    float dx, dz;
    Rotate(*heading, d.dx, d.dz, &dx, &dz);
    *x += dx;
    *z += dz;
    *heading += Heading16(d.heading);
  }
}

void AdvanceSlot(ARENA_COMMERCIAL_CAST_ENTRY& c, float dt) {
  ARENA_COMMERCIAL_ANIMATION& a = c.animation;
  if (!c.active || !a.clip) return;
  const float from = a.time;
  float to = from + a.rate * dt;
  // Stopping exactly at the duration lets events placed at the clip's very end fire before the
  // slot goes inactive.
  if (to > a.clip->duration) to = a.clip->duration;
  a.time = to;
  // Events fire when their time is after the old time and not after the new one, so none fires
  // twice across frames. At rate 1.5 a step of 0.1 from 2.0 covers times above 2.0 up to 2.15.
  for (const ANIM_EVENT* e = Anim_GetEventList(a.clip); e && e->id != ANIM_EVENT_END_ID; e = Anim_NextEvent(e))
    if (e->time > from && e->time <= to) Arena_ShoeCommercialHandleBallEvent(e);
  if (a.time >= a.clip->duration) c.active = 0;
}

// A player's animation is the last group's that started one on him: an
// earlier group's slot on him counts as finished.
bool Owns(const ARENA_COMMERCIAL_GROUP& g, const ARENA_COMMERCIAL_CAST_ENTRY& c) {
  return c.group == static_cast<int32_t>(&g - state.groups);
}

// Slots without a cast id, with an unknown id, already inactive or taken over by another group all
// count as finished; one active slot that is still the group's own keeps it going.
bool SlotsFinished(const ARENA_COMMERCIAL_GROUP& g) {
  for (int32_t s = 0; s < ARENA_COMMERCIAL_SLOTS; ++s) {
    if (!g.cast[s]) continue;
    const ARENA_COMMERCIAL_CAST_ENTRY* c = EntryOf(g.cast[s]);
    if (c && c->active && Owns(g, *c)) return false;
  }
  return true;
}

int32_t IsLoadedPoll() { return Arena_ShoeCommercialIsLoaded(); }

// The commercial's own switches re-enter its screen: the scene is built
// once a run and let go once it has ended.
void ScreenBegin(MENU_PROCESS*) {
  // The screen is first pushed before anything is loaded, so that activation does nothing here;
  // the switch after the loading dialog finds loaded set.
  if (state.active && state.loaded && !state.begun) Arena_ShoeCommercialBegin();
}
void ScreenUpdate(MENU_PROCESS* p) { Arena_ShoeCommercialUpdate(p ? p->frame_seconds : 0.0f); }
void ScreenDraw(MENU_PROCESS*) { Arena_ShoeCommercialDraw(); }
void ScreenExit(MENU_PROCESS*) {
  // End switches the screen once before its clean-up, while leaving is 0 and active is 1, so an
  // exit raised by that switch does not tear the scene down. The later pop does.
  if ((state.leaving || !state.active) && state.begun) Arena_ShoeCommercialExit();
}
// The closing menu's confirm, once it shows.
void ScreenConfirm(MENU_PROCESS*) {
  // Ignored until the menu shows; otherwise an early press would be remembered and end the
  // commercial the moment the menu appeared.
  if (state.prompt_shown) state.menu_confirmed = 1;
}
void TransitionStart(MENU_PROCESS*) { Run(S().Gfx_StartScreenTransition, 0, -1.0f); }
void TransitionStop(MENU_PROCESS*) { Run(S().Gfx_StopScreenTransition); }
void TransitionDraw(MENU_PROCESS*) { Run(S().Gfx_DrawScreenTransition); }

constexpr MENU_EVENT kEvents[] = {
    {MENU_EVENT_ACTIVATE, MENU_CALLS<&ScreenBegin, &TransitionStart>},
    {MENU_EVENT_UPDATE, MENU_CALLS<&ScreenUpdate>},
    {MENU_EVENT_DRAW, MENU_CALLS<&ScreenDraw>},
    {MENU_EVENT_POST_DRAW, MENU_CALLS<&TransitionDraw>},
    {MENU_EVENT_TRANSITION_DONE, MENU_CALLS<&TransitionStop>},
    {MENU_EVENT_CONFIRM, MENU_CALLS<&ScreenConfirm>},
    {MENU_EVENT_EXIT, MENU_CALLS<&ScreenExit>},
    {0, nullptr},
};

}  // namespace shoe_commercial_local

namespace SCL = shoe_commercial_local;

// The screen takes the confirm button (the closing menu's answer).
const MENU_DEFINITION ARENA_SHOE_COMMERCIAL_SCREEN = [] {
  MENU_DEFINITION m;
  m.name_hash = "shoecommercialsequence"_kzhash;
  m.events = SCL::kEvents;
  m.hook = &VelkoMenu_StandardScreenHook;
  m.flags = MENU_FLAG_CONFIRM;
  return m;
}();

const ARENA_COMMERCIAL_PACKAGE* Arena_GetShoeCommercialPackages() { return SCL::kPackages; }
const ARENA_COMMERCIAL_GROUP* Arena_GetShoeCommercialGroupTable() { return SCL::kGroups; }
const int32_t* Arena_GetShoeCommercialCastIds() { return SCL::kCastIds; }
const ARENA_COMMERCIAL_STATE& Arena_GetShoeCommercial() { return SCL::state; }

// Binds the table to the engine's own functions. Entries not assigned here, such as those of the
// camera and the view, keep the struct's initial values, and callers test an entry before using
// it.
ARENA_COMMERCIAL_SERVICES Arena_GetShoeCommercialDefaultServices() {
  ARENA_COMMERCIAL_SERVICES s;
  s.GameMode_GetCareerPlayerId = GameMode_GetCareerPlayerId;
  s.GameMode_LoadModeResources = GameMode_LoadModeResources;
  s.VelkoMenu_PushMenu = VelkoMenu_PushMenu;
  s.VelkoMenu_PopMenu = VelkoMenu_PopMenu;
  s.VelkoMenu_ReturnAndSwitch = VelkoMenu_ReturnAndSwitch;
  s.VelkoMenu_MarkReturnLevel = [](MENU_PROCESS* screen) {
    // The current depth becomes the level the later return goes back to, which is why Start marks
    // it right after pushing the screen.
    if (screen) VelkoMenu_SetReturnDepth(screen, screen->menu.depth);
  };
  s.VelkoMenu_ReleaseLayout = VelkoMenu_ReleaseLayout;
  s.VelkoMenu_FindLayout = [](uint32_t name, uint32_t type) {
    return Util_FindResource(KZRESOURCE_DATA_KIND, 0, name, type, 0, nullptr, 0);
  };
  s.VelkoMenu_OpenLoadingDialog = [](DIALOG_REQUEST* request, uint32_t text, int32_t (*loaded)(), MENU_PROCESS* screen) {
    (void)loaded;
    // A dialog task answers 0 once its work is done.
    VelkoMenu_OpenDialog(request, text, nullptr, [](DIALOG_REQUEST*, float) { return SCL::IsLoadedPoll() ? 0 : 1; },
                         screen);
  };
  s.closing_menu_done = [](void*) { return SCL::state.menu_confirmed; };
  // The closing menu is a layout over the scene: its animation advances
  // with the commercial's frames, and it draws as one layer on the screen.
  s.closing_menu_update = [](void* layout, float dt) {
    VelkoMenu_AnimateLayout(static_cast<MENU_LAYOUT*>(layout), SCL::state.screen, dt);
  };
  s.closing_menu_draw = [](void* layout) {
    VelkoMenu_DrawLayer(static_cast<MENU_LAYOUT*>(layout), SCL::state.screen, nullptr);
  };
  // Lambdas here capture nothing, so they convert to the plain function pointers of the table;
  // what they need they reach through the shared state.
  s.Loading_LoadStaticContext = [](KZRESOURCECONTEXT* context, uint32_t hash, const char16_t* path) {
    return Loading_GetService().LoadStaticContext(context, hash, path, nullptr, nullptr, nullptr, nullptr, 0, 0,
                                                  "shoe_commercial"_kzhash, __LINE__);
  };
  s.Loading_WaitForAll = [] { Loading_GetService().WaitForAll(); };
  s.Loading_UnloadContextByHash = [](uint32_t hash) { Loading_GetService().UnloadContextByHash(hash, nullptr, 0); };
  s.Loading_IsIdle = [] { return static_cast<int32_t>(Loading_GetService().IsIdle()); };
  s.find_animation = [](uint32_t name) {
    return static_cast<const ANIM_CLIP*>(Util_FindResource(ANIM_CLIP_DATA_KIND, ARENA_COMMERCIAL_PACKAGE_CONTEXT, name,
                                                           ANM_SINGLE_ACTOR_RESOURCE_TYPE, 0, nullptr, 0));
  };
  s.find_shared_animation = [](uint32_t name) {
    return static_cast<const void*>(Util_FindResource(ANIM_CLIP_DATA_KIND, ARENA_COMMERCIAL_PACKAGE_CONTEXT, name,
                                                      ANM_MULTIPLE_ACTOR_RESOURCE_TYPE, 0, nullptr, 0));
  };
  s.player_models_begin = PlayerLoader_BeginBatch;
  s.player_models_submit = PlayerLoader_FlushBatch;
  // Only entries with a player are asked. An empty part has nothing to load and must not hold up
  // the loading dialog.
  s.player_models_ready = [] {
    for (int32_t i = 0; i < ARENA_COMMERCIAL_CAST; ++i)
      if (SCL::state.cast[i].player && !SCL::state.cast[i].loader->IsLoaded()) return 0;
    return 1;
  };
  s.player_models_start = &SCL::StartCastModels;
  // The models' group ends before the loader's batch, so nothing is still shown from what the
  // batch lets go.
  s.player_models_end = [](PLAYERGAMEDATA_ITERATOR*) {
    SCL::EndCastModels();
    PlayerLoader_EndBatch();
  };
  s.cast_model_create = &SCL::CreateCastModel;
  s.cast_model_start = &SCL::StartCastModel;
  s.cast_model_draw = &SCL::DrawCastModel;
  s.cast_models_draw = &SCL::DrawCastModels;
  s.cast_model_release = &SCL::ReleaseCastModel;
  s.height_scale = PlayerModel_GetHeightScale;
  s.floor_height = Ball_GetRadius;
  s.Arena_StartLightShow = Arena_StartLightShow;
  s.Arena_EndLightShow = Arena_EndLightShow;
  s.Arena_RequestLightShow = Arena_RequestLightShow;
  s.Arena_UpdateLightShow = Arena_UpdateLightShow;
  s.Arena_ScoreboardStart = Arena_ScoreboardStart;
  s.Arena_ScoreboardEnd = Arena_ScoreboardEnd;
  s.Arena_StartScene = Arena_StartScene;
  s.Arena_EndScene = Arena_EndScene;
  s.Arena_UpdateScene = Arena_UpdateScene;
  s.Arena_SetLightLevel = Arena_SetLightLevel;
  s.Arena_DrawScene = [] { Arena_DrawPass(1, nullptr); };  // the main pass
  s.scene_queue_draw = [] { Arena_RunSceneQueuePass(0); };
  // The crowd as a match has it: started without a variation, its slots
  // run in mode 6, its poses handed over and baked before both passes.
  s.crowd_start = [] { Arena_StartCrowd(0); };
  s.crowd_update = [](int32_t mode, float dt) { Arena_UpdateCrowd(mode, dt); };
  s.crowd_draw = [] {
    Arena_PrepareCrowdPoses();
    Arena_DrawCrowd(nullptr, 0);
    Arena_DrawCrowd(nullptr, 1);
  };
  s.crowd_end = Arena_StopCrowd;
  s.scene_queue_end = Arena_EndSceneQueue;
  s.Script_LoadDirectorDatabase = Script_LoadDirectorDatabase;
  s.Script_ReleaseDirectorDatabase = Script_UnloadDirectorDatabase;
  // The engine's shared generator; here it only matters when substitutes for the cast are drawn.
  s.random = [] { return static_cast<uint32_t>(Util_GetRandomGenerator().Next()); };
  s.VelkoMenu_BindLayoutElements = [](void* layout) { VelkoMenu_BindLayoutElements(layout, nullptr, 1, 0); };
  s.Arena_StartCameraFlashes = Arena_StartCameraFlashes;
  s.Arena_UpdateCameraFlashes = Arena_UpdateCameraFlashes;
  s.Arena_StartStreetShadows = Arena_StartStreetShadows;
  s.Arena_DrawStreetShadows = Arena_DrawStreetShadows;
  s.Arena_EndStreetShadows = Arena_EndStreetShadows;
  s.ScriptBind_UpdateRules = ScriptBind_UpdateRules;
  s.ScriptBind_RaiseGameEventEx = ScriptBind_RaiseGameEventEx;
  s.Audio_SetMusicContext = Audio_SetMusicContext;
  s.music_play = &SCL::PlayMusic;
  s.music_stop = &SCL::StopMusic;
  s.music_release = &SCL::ReleaseMusic;
  s.Gfx_StartScreenTransition = Gfx_StartScreenTransition;
  s.Gfx_StopScreenTransition = Gfx_StopScreenTransition;
  s.Gfx_DrawScreenTransition = Gfx_DrawScreenTransition;
  return s;
}

void Arena_SetShoeCommercialServices(const ARENA_COMMERCIAL_SERVICES* services) {
  SCL::services = services ? *services : Arena_GetShoeCommercialDefaultServices();
  // Marked as set even for null, so that S() does not fill the table a second time.
  SCL::services_set = true;
}
const ARENA_COMMERCIAL_SERVICES& Arena_GetShoeCommercialServices() { return SCL::S(); }

// ---------------------------------------------------------------- statics

void Arena_BuildShoeCommercialState() {
  using namespace SCL;
  state = ARENA_COMMERCIAL_STATE{};
  VelkoMenu_InitDialogRequest(&state.dialog);
  ResetBall();
  // The freshly built state has the ball at the origin, all four components 0, instead of at the
  // parked place that ResetBall uses during a run.
  Zero4(state.ball.position);
  state.closing_menu = nullptr;
}

void Arena_BuildShoeCommercialContexts() {
  using namespace SCL;
  // Building twice would construct new objects over live ones without destroying them first, hence
  // the flag.
  if (contexts_built) return;
  for (int32_t i = 0; i < ARENA_COMMERCIAL_CONTEXTS; ++i) new (context_storage[i]) KZSTATICCONTEXT();
  std::memset(state.part_flags, 0, sizeof state.part_flags);
  contexts_built = 1;
}
void Arena_DestroyShoeCommercialContexts() {
  using namespace SCL;
  if (!contexts_built) return;
  // Destroyed in reverse order of construction, as the language does for arrays.
  for (int32_t i = ARENA_COMMERCIAL_CONTEXTS - 1; i >= 0; --i) Context(i)->~KZSTATICCONTEXT();
  contexts_built = 0;
}

void Arena_BuildShoeCommercialLoaders() {
  using namespace SCL;
  if (loaders_built) return;
  for (int32_t i = 0; i < ARENA_COMMERCIAL_CAST; ++i) new (loader_storage[i]) SHOECOMMERCIALSEQUENCE_PLAYERLOADER();
  loaders_built = 1;
}
void Arena_DestroyShoeCommercialLoaders() {
  using namespace SCL;
  if (!loaders_built) return;
  for (int32_t i = ARENA_COMMERCIAL_CAST - 1; i >= 0; --i) Loader(i)->~SHOECOMMERCIALSEQUENCE_PLAYERLOADER();
  loaders_built = 0;
}

void Arena_ResetShoeCommercialIterator() { SCL::iterator.step = 0; }

void Arena_BuildShoeCommercialStatics() {
  // Once built, this returns without resetting the state, so a second run begins with what the
  // first left behind. Start therefore sets the run's fields itself.
  if (SCL::contexts_built && SCL::loaders_built) return;
  Arena_BuildShoeCommercialState();
  Arena_BuildShoeCommercialContexts();
  Arena_BuildShoeCommercialLoaders();
}

void Arena_DestroyShoeCommercialStatics() {
  Arena_ResetShoeCommercialIterator();
  Arena_DestroyShoeCommercialLoaders();
  Arena_DestroyShoeCommercialContexts();
}

KZSTATICCONTEXT* Arena_GetShoeCommercialContext(int32_t index) {
  // The storage holds no objects before the build or after the destruction, so null is answered
  // then as well as for a bad index.
  if (!SCL::contexts_built || index < 0 || index >= ARENA_COMMERCIAL_CONTEXTS) return nullptr;
  return SCL::Context(index);
}
SHOECOMMERCIALSEQUENCE_PLAYERLOADER* Arena_GetShoeCommercialLoader(int32_t index) {
  if (!SCL::loaders_built || index < 0 || index >= ARENA_COMMERCIAL_CAST) return nullptr;
  return SCL::Loader(index);
}
SHOECOMMERCIALSEQUENCE_ITERATOR* Arena_GetShoeCommercialIterator() { return &SCL::iterator; }
const KZMATRIX* Arena_GetShoeCommercialCastWorld(int32_t entry) {
  // The matrices are the ones copied by the last draw, and the pointer dies with the cast's last
  // model.
  if (entry < 0 || entry >= ARENA_COMMERCIAL_CAST || !SCL::cast_poses || !SCL::cast_posed[entry]) return nullptr;
  return SCL::cast_poses[entry].world;
}

MATCH_PLAYER* SHOECOMMERCIALSEQUENCE_ITERATOR::First() {
  // One before the first entry, because Next moves on before it looks.
  step = -1;
  return Next();
}
MATCH_PLAYER* SHOECOMMERCIALSEQUENCE_ITERATOR::Next() {
  current = nullptr;
  // Entries without a player are passed over: with entry 1 empty the walk gives 0, 2, 3 and then
  // null.
  while (step + 1 < ARENA_COMMERCIAL_CAST) {
    ++step;
    if (SCL::state.cast[step].player) return current = &SCL::state.cast[step].record;
  }
  // Parked past the end, so further calls keep answering null until First starts over.
  step = ARENA_COMMERCIAL_CAST;
  return nullptr;
}

// ---------------------------------------------------------------- start and loading

void Arena_ShoeCommercialStart(MENU_PROCESS* screen, uint32_t brand, uint32_t model, const char16_t* shoe_name) {
  using namespace SCL;
  Arena_BuildShoeCommercialStatics();
  // 1.
  Run(S().RosterData_BackUpRoster);
  Run(S().GameMode_EnterScene, screen, 1);
  Run(S().GameMode_SetSceneMode, 1, 0);
  state.screen = screen;
  // Set before the screen is pushed, while loaded and begun are cleared, so the events that arrive
  // during loading find a run that is active but has no scene yet.
  state.active = 1;
  state.loaded = 0;
  state.begun = 0;
  state.ended = 0;
  state.prompt_shown = 0;
  state.menu_confirmed = 0;
  // Cut to the widths of the record's bit fields, 3 and 12 bits: brand 9 becomes 1.
  state.brand = brand & 7u;
  state.model = model & 0xfffu;
  state.shoe_name[0] = 0;
  if (shoe_name) Util_CopyWideString(state.shoe_name, shoe_name, ARENA_COMMERCIAL_NAME_CHARACTERS + 1);
  // 2.
  if (S().VelkoMenu_FindLayout && S().VelkoMenu_ReleaseLayout) {
    if (void* layout = S().VelkoMenu_FindLayout(ARENA_COMMERCIAL_RELEASED_LAYOUT, ARENA_COMMERCIAL_LAYOUT_TYPE))
      S().VelkoMenu_ReleaseLayout(layout);
  }
  Run(S().Main_UnloadFrontEndForScene);
  Run(S().VelkoMenu_PushMenu, screen, &ARENA_SHOE_COMMERCIAL_SCREEN);
  Run(S().VelkoMenu_MarkReturnLevel, screen);
  // 3.
  Arena_ShoeCommercialLoad();
  // 4.
  Run(S().VelkoMenu_OpenLoadingDialog, &state.dialog, ARENA_COMMERCIAL_LOADING_TEXT, &Arena_ShoeCommercialIsLoaded,
      screen);
  // Set only after the loading dialog has been run; this is what allows the activation caused by
  // the switch below to build the scene.
  state.loaded = 1;
  Run(S().Audio_SetMusicContext, 0);
  Run(S().VelkoMenu_ReturnAndSwitch, screen, &ARENA_SHOE_COMMERCIAL_SCREEN);
  // The dialog closed: the scene is built now unless the switch's
  // activation already did.
  if (!state.begun) Arena_ShoeCommercialBegin();
}

void Arena_ShoeCommercialLoad() {
  using namespace SCL;
  // 1. The commercial's own package first, waited for.
  Load(0, kPackages[0].context_hash, kPackages[0].file);
  // The music, the animations and the closing menu come out of this first package; the remaining
  // ones are then queued without a wait here.
  Run(S().Loading_WaitForAll);
  for (int32_t i = 1; i < kUniformPackage; ++i) Load(i, kPackages[i].context_hash, kPackages[i].file);
  // 2. The career team's uniform and logo packages ("{0}.iff"); a code
  // longer than the name buffer is cut there.
  const TEAMDATA* team = nullptr;
  // Any missing link, be it the player, his team or its uniform, leaves uniform null, and both
  // packages then take their default names.
  if (PLAYERDATA* career = RosterData_FindPlayerById(CareerId())) team = RosterData_GetPlayerTeam(career);
  const UNIFORMDATA* uniform = team ? RosterData_GetDefaultTeamUniform(0, team) : nullptr;
  for (int32_t k = 0; k < 2; ++k) {
    const char16_t* code = uniform ? (k == 0 ? uniform->text8.get() : uniform->text12.get()) : nullptr;
    if (!code || !code[0]) code = kTeamDefaults[k];
    char16_t* file = state.team_files[k];
    char16_t cut[ARENA_COMMERCIAL_FILE_CHARACTERS];
    Util_CopyWideString(cut, code, ARENA_COMMERCIAL_FILE_CHARACTERS - 4);
    Util_FormatBraces(file, ARENA_COMMERCIAL_FILE_CHARACTERS, u"{0}.iff", static_cast<const char16_t*>(cut));
    file[ARENA_COMMERCIAL_FILE_CHARACTERS - 1] = 0;
    Load(kUniformPackage + k, kPackages[kUniformPackage + k].context_hash, file);
  }
  // 3..5. The cast, each dressed by his loader.
  std::memset(state.part_flags, 0, sizeof state.part_flags);
  std::memset(state.part_hashes, 0, sizeof state.part_hashes);
  state.featured = nullptr;
  Run(S().player_models_begin);
  for (int32_t i = 0; i < ARENA_COMMERCIAL_CAST; ++i) {
    ARENA_COMMERCIAL_CAST_ENTRY& c = state.cast[i];
    // Wipes what an earlier run left, including the model mark and the resolved player, before the
    // part is cast again.
    c = ARENA_COMMERCIAL_CAST_ENTRY{};
    c.player_id = kCastIds[i];
    c.loader = Loader(i);
    Arena_ShoeCommercialResolveCast(i);
    if (!c.player) continue;
    if (i == 0) {
      state.featured = c.player;
      // The player's own shoe is kept before it is replaced, and the clean-up writes it back. This
      // happens even if the record is not writable, in which case neither step touches it.
      state.saved_brand = BrandOf(c.player);
      state.saved_model = ModelOf(c.player);
      if (RosterRecord_IsWritable(c.player)) {
        // Must come before the match record is made below, because that record is initialised from
        // this one and would otherwise get his own shoe.
        SetShoe(c.player, state.brand, state.model);
        RosterRecord_MarkPlayerModified(c.player);
      }
    }
    c.transform = KZMATRIX{};
    c.animation = ARENA_COMMERCIAL_ANIMATION{};
    MatchPlayer_InitFromRecord(&c.record, c.player, 0, c.team, c.uniform, c.loader, 0, 0, 0, 0, 0);
    // Flags collect the uniform parts of the whole cast, so two players with the same style cause
    // one load. A style outside the tables flags nothing, and then the era is not looked at
    // either.
    const int32_t style = UniformStyle(c.uniform);
    const int32_t era = UniformEra(c.uniform);
    if (style >= 0) {
      state.part_flags[style] = 1;
      if (era >= 0) state.part_flags[ARENA_COMMERCIAL_STYLES + style + ARENA_COMMERCIAL_STYLES * era] = 1;
    }
  }
  // 6.
  LoadUniformParts();
  // Submitted once, after all the cast has been queued, in the batch opened before the loop.
  Run(S().player_models_submit);
}

// Finds who plays a part: first the wanted player, then the career player, then random ones. A
// candidate needs a record, a team and a default uniform. If 1259 is turned down, the career
// player is tried next, and only if he is incomplete too does drawing begin.
void Arena_ShoeCommercialResolveCast(int32_t index) {
  using namespace SCL;
  ARENA_COMMERCIAL_CAST_ENTRY& c = state.cast[index];
  const bool featured = c.player_id == ARENA_COMMERCIAL_FEATURED;
  const int32_t count = RosterData_GetPlayerCount();
  const int32_t career = CareerId();
  int32_t id = featured ? career : c.player_id;
  int32_t draws = 0;
  // Bounds the draws over the whole search, so it ends even if no player in the roster qualifies.
  // An empty roster allows no draw at all and leaves the part empty.
  const int32_t limit = (count > 0 ? count : 0) + 4;
  c.player = nullptr;
  c.team = nullptr;
  c.uniform = nullptr;
  c.resolved_id = 0;
  for (int32_t attempt = 0;; ++attempt) {
    PLAYERDATA* p = RosterData_FindPlayerById(id);
    const TEAMDATA* team = p ? RosterData_GetPlayerTeam(p) : nullptr;
    const UNIFORMDATA* uniform = team ? RosterData_GetDefaultTeamUniform(1, team) : nullptr;
    if (p && team && uniform) {
      const bool accepted = featured || attempt > 0 ||
                            (p->unique_id == static_cast<uint16_t>(p->word28 & 0xffffu) && !RosterData_IsPlayerStatus1(p));
      if (accepted) {
        c.player = p;
        c.team = team;
        c.uniform = uniform;
        c.resolved_id = id;
        return;
      }
      id = career;
      continue;
    }
    if (attempt == 0 && !featured) {
      id = career;
      continue;
    }
    // Random roster players until one exists, within the bound.
    PLAYERDATA* drawn = nullptr;
    while (!drawn && draws < limit && count > 0) {
      ++draws;
      drawn = RosterData_GetPlayer(static_cast<int32_t>(Draw() % static_cast<uint32_t>(count)));
    }
    if (!drawn) return;  // an empty entry: its slots start nothing
    // The drawn player goes round the loop again, since he too may lack a team or a uniform.
    id = drawn->unique_id;
  }
}

int32_t Arena_ShoeCommercialIsLoaded() {
  using namespace SCL;
  // A missing service counts as idle, and below as ready, so a reduced table cannot keep the
  // dialog open for good.
  if (S().Loading_IsIdle && !S().Loading_IsIdle()) return 0;
  return !S().player_models_ready || S().player_models_ready() ? 1 : 0;
}

// ---------------------------------------------------------------- scene

void Arena_ShoeCommercialBegin() {
  using namespace SCL;
  // Set first, so that another activation arriving while the scene is being built does not build
  // it again.
  state.begun = 1;
  state.elapsed = 0.0f;
  state.closing_menu =
      S().VelkoMenu_FindLayout ? S().VelkoMenu_FindLayout(ARENA_COMMERCIAL_MENU_RESOURCE, ARENA_COMMERCIAL_LAYOUT_TYPE)
                               : nullptr;
  if (state.closing_menu) Run(S().VelkoMenu_BindLayoutElements, state.closing_menu);
  Run(S().render_effects_start);
  // The group opens before the cast's models are created, and takes its players from the iterator,
  // so the cast must be resolved by now.
  Run(S().player_models_start, static_cast<PLAYERGAMEDATA_ITERATOR*>(&iterator));
  Run(S().Arena_StartLightShow);
  if (!(S().is_replay_playback && S().is_replay_playback())) Run(S().Arena_ScoreboardStart, 0);
  Run(S().Arena_StartScene);
  Run(S().scene_queue_start);
  Run(S().crowd_start);
  Run(S().Arena_StartCameraFlashes);
  for (int32_t i = 0; i < ARENA_COMMERCIAL_CAST; ++i) {
    ARENA_COMMERCIAL_CAST_ENTRY& c = state.cast[i];
    c.active = 0;
    // No group has index -1, so the entry belongs to nobody until a slot starts on him.
    c.group = -1;
    c.animation = ARENA_COMMERCIAL_ANIMATION{};
    c.transform = KZMATRIX{};
    if (c.player && S().cast_model_create) {
      S().cast_model_create(i, &c.record);
      // Remembered apart from the player pointer, which the clean-up clears, so that the release
      // still knows a model exists.
      c.model = 1;
    }
  }
  // The constant table is copied, because step and state change during a run; a new run thus
  // starts from the table's values again.
  for (int32_t g = 0; g < ARENA_COMMERCIAL_GROUPS; ++g) state.groups[g] = kGroups[g];
  if (S().Arena_StartStreetShadows) S().Arena_StartStreetShadows();
  Run(S().Script_LoadDirectorDatabase, 1);
  // The director database may have been queued just above, so the camera starts only once loading
  // has settled.
  Run(S().Loading_WaitForAll);
  Run(S().camera_start);
  Run(S().Arena_SetLightLevel, 1.0f);
  Run(S().Arena_RequestLightShow, 4);
  Run(S().Main_StartScreenFade, 1, 0xff000000u, 1.5f);
  for (int32_t f = 0; f < ARENA_COMMERCIAL_PRESENTATION_FLAGS; ++f) Run(S().clear_presentation_flag, f);
  // The answer is kept as a handle for the clean-up; 0 means that no music plays and nothing has
  // to be stopped.
  state.music = S().music_play ? S().music_play(ARENA_COMMERCIAL_PACKAGE_CONTEXT, ARENA_COMMERCIAL_MUSIC, 100, 1.0f) : 0;
  ResetBall();
}

void Arena_ShoeCommercialUpdate(float dt) {
  using namespace SCL;
  if (!state.active) return;
  state.elapsed += dt;
  // 2. The end test, while the last group runs or is done.
  const ARENA_COMMERCIAL_GROUP& last = state.groups[kLastGroup];
  if (last.state != ARENA_COMMERCIAL_WAITING) {
    bool finishing = last.state == ARENA_COMMERCIAL_DONE;
    // The menu may come up shortly before the end: on the last step, once less than 1.0 of clip
    // time remains. A clip of 6.0 at 5.2 has 0.8 left and qualifies. That is clip time, so at a
    // speed of 0.3 it lasts about 3.3 seconds. Without a player or clip it qualifies at once.
    if (!finishing && last.step == last.step_count - 1) {
      const ARENA_COMMERCIAL_CAST_ENTRY& f = state.cast[0];
      finishing = !f.player || !f.animation.clip || f.animation.clip->duration - f.animation.time < 1.0f;
    }
    // The frame goes on below while the menu waits for its answer, so the arena stays alive behind
    // it.
    if (state.closing_menu && finishing) {
      state.prompt_shown = 1;
      Run(S().closing_menu_update, state.closing_menu, dt);
      if (S().closing_menu_done && S().closing_menu_done(state.closing_menu)) {
        Arena_ShoeCommercialEnd(state.screen);
        // End has let go of the cast and the scene, so nothing below may run in this frame.
        return;
      }
    } else if (!state.closing_menu && last.state == ARENA_COMMERCIAL_DONE) {
      // Without a menu there is nobody to confirm, so the run ends by itself, though only when the
      // last group is completely done.
      Arena_ShoeCommercialEnd(state.screen);
      return;
    }
  }
  // 3. One waiting group starts a frame; running ones step.
  for (int32_t g = 0; g < ARENA_COMMERCIAL_GROUPS; ++g) {
    if (state.groups[g].state == ARENA_COMMERCIAL_WAITING) {
      Arena_ShoeCommercialStartGroup(g);
      break;
    }
    if (state.groups[g].state == ARENA_COMMERCIAL_RUNNING) Arena_ShoeCommercialUpdateGroup(g, dt);
  }
  // 4.
  Run(S().ScriptBind_UpdateRules, dt);
  // Runs after the groups have stepped, so whatever the camera asks about the cast is this
  // frame's.
  Run(S().camera_update, dt, -1.0f);
  Run(S().crowd_update, 6, dt);
  Run(S().Arena_UpdateCameraFlashes, dt);
  Run(S().Arena_UpdateScene, dt);
  Run(S().scene_queue_update, dt);
  Run(S().Arena_UpdateLightShow, dt);
}

void Arena_ShoeCommercialStartGroup(int32_t index) {
  using namespace SCL;
  ARENA_COMMERCIAL_GROUP& g = state.groups[index];
  // Comes before the slots, because starting one may set the ball in motion again for a clip in
  // which it is caught.
  ResetBall();
  for (int32_t s = 0; s < ARENA_COMMERCIAL_SLOTS; ++s)
    if (g.cast[s]) Arena_ShoeCommercialStartSlot(index, s);
  // A group can begin with the ball already in the air; its place and velocity come from the
  // table, and they replace whatever the slots have set.
  if (g.throw_ball) {
    Copy4(state.ball.acceleration, kGravity);
    Copy4(state.ball.velocity, g.throw_velocity);
    Copy4(state.ball.position, g.throw_position);
    state.ball.motion = 1;
  }
  // The ball runs at the speed of the clips, otherwise slowed-down animations and the flight would
  // drift apart and a catch would miss.
  state.ball.time_scale = g.speed;
  g.state = ARENA_COMMERCIAL_RUNNING;
  // Raised after the group is marked as running, so a handler that looks at the group finds it in
  // that state.
  Run(S().ScriptBind_RaiseGameEventEx, ARENA_COMMERCIAL_GROUP_EVENT);
}

void Arena_ShoeCommercialStartSlot(int32_t group, int32_t slot) {
  using namespace SCL;
  ARENA_COMMERCIAL_GROUP& g = state.groups[group];
  if (g.step >= g.step_count) return;
  ARENA_COMMERCIAL_CAST_ENTRY* c = EntryOf(g.cast[slot]);
  if (!c || !c->player) return;
  ARENA_COMMERCIAL_ANIMATION& a = c->animation;
  // Cleared first, so a clip that cannot be found leaves the entry without one, and he is not
  // drawn.
  a = ARENA_COMMERCIAL_ANIMATION{};
  a.rate = g.speed;
  a.blend_mode = 4;
  float x = g.x, z = g.z, heading = g.heading;
  // A shared animation is one resource with a clip per actor, and the slot number picks the actor.
  // Otherwise each slot plays the step's clip by itself.
  if (g.shared) {
    const auto* multi =
        static_cast<const ANIM_MULTI_CLIP*>(S().find_shared_animation ? S().find_shared_animation(g.steps[g.step]) : nullptr);
    a.clip = Anim_GetMultiClipActorClip(multi, slot);
    if (!a.clip) return;
    if (a.clip) heading += Heading16(Anim_SampleRootAngle(a.clip, 0.0f));
    // Further actors stand relative to the first. The entry holds x and z as floats and a 16-bit
    // turn. In a group at (-100, 50) with heading 45, an offset of (0, 100) turns into (70.7,
    // 70.7) and the actor stands at about (-29.3, 120.7).
    if (slot >= 1) {
      const ANIM_MULTI_ACTOR_ENTRY& e = Anim_MultiClipEntries(multi)[slot];
      float ox, oz;
      // Turned by the group's heading and not the local one, which already includes this actor's
      // own root angle at the clip's start.
      Rotate(g.heading, FloatWord(e.words[0]), FloatWord(e.words[1]), &ox, &oz);
      x += ox;
      z += oz;
      heading += Heading16(static_cast<int32_t>(e.words[2]));
    }
  } else {
    a.clip = S().find_animation ? S().find_animation(g.steps[g.step]) : nullptr;
    if (!a.clip) return;
    if (g.step > 0) {
      // A later step begins where the travel of the earlier clips ended; without this the player
      // would jump back to the group's start.
      Accumulate(g, g.step, &x, &z, &heading);
      a.blend_mode = 7;
    }
  }
  a.position = KZVECTOR4{x, 0.0f, z, 1.0f};
  a.heading = heading;
  a.scale = 1.0f;
  // The pose is also sized by the player's height, and the inverse scale cancels that: for a
  // height scale of 1.05 it is about 0.952. Actors of a shared move then meet at the same spots
  // whatever their size. A scale of 0 or less is ignored.
  if (g.height_scaled && S().height_scale) {
    const float h = S().height_scale(c->player);
    if (h > 0.0f) a.scale = 1.0f / h;
  }
  // The ball must already be the simulated one when a clip shows a catch; the catch event later
  // hands it back to the animation.
  if (Anim_FindEvent(a.clip, ARENA_COMMERCIAL_EVENT_CAUGHT)) state.ball.motion = 1;
  CastStart(EntryIndex(c), group);
}

void Arena_ShoeCommercialUpdateGroup(int32_t index, float dt) {
  using namespace SCL;
  ARENA_COMMERCIAL_GROUP& g = state.groups[index];
  bool animating = false;
  for (int32_t s = 0; s < ARENA_COMMERCIAL_SLOTS; ++s) {
    if (!g.cast[s]) continue;
    ARENA_COMMERCIAL_CAST_ENTRY* c = EntryOf(g.cast[s]);
    // A player whom another group has taken over is left to that group; stepping him here as well
    // would advance his clip twice in a frame.
    if (!c || !Owns(g, *c)) continue;
    AdvanceSlot(*c, dt);
    if (c->active) animating = true;
  }
  // The ball moves only while this group still animates, and not between a release and the moment
  // its starting place has been captured.
  if (state.ball.motion && !state.ball.capture && animating) Arena_ShoeCommercialStepBall(dt);
  if (!SlotsFinished(g)) return;
  ++g.step;
  if (g.step < g.step_count) {
    for (int32_t s = 0; s < ARENA_COMMERCIAL_SLOTS; ++s)
      if (g.cast[s]) Arena_ShoeCommercialStartSlot(index, s);
    if (SlotsFinished(g)) g.state = ARENA_COMMERCIAL_DONE;  // nothing could start
  } else {
    // Keeps step a valid index into the group's steps after it is done.
    g.step = g.step_count - 1;
    g.state = ARENA_COMMERCIAL_DONE;
  }
}

void Arena_ShoeCommercialStepBall(float dt) {
  using namespace SCL;
  ARENA_COMMERCIAL_BALL& b = state.ball;
  const float t = dt * b.time_scale;
  // The position moves with the old velocity before gravity changes it. Swapping the two loops
  // would alter the table's throws slightly, and with them where the ball arrives.
  for (int32_t i = 0; i < 3; ++i) b.position[i] += b.velocity[i] * t;
  for (int32_t i = 0; i < 3; ++i) b.velocity[i] += b.acceleration[i] * t;
  const float floor = S().floor_height ? S().floor_height() : 0.0f;
  if (floor > b.position[1]) {
    // The bounce turns the vertical velocity round and then damps all components, so the ball also
    // loses pace along the floor.
    b.velocity[1] = -b.velocity[1];
    for (int32_t i = 0; i < 4; ++i) b.velocity[i] *= ARENA_COMMERCIAL_BOUNCE;
    // Mirrored above zero but not below the floor height. With a floor of 12, a height of -15
    // becomes 15 and a height of 5 becomes 12.
    b.position[1] = std::fmax(-b.position[1], floor);
  }
}

void Arena_ShoeCommercialHandleBallEvent(const ANIM_EVENT* event) {
  using namespace SCL;
  if (!event) return;
  ARENA_COMMERCIAL_BALL& b = state.ball;
  switch (event->id) {
    case ARENA_COMMERCIAL_EVENT_RELEASE: {
      // The event does not tell where the hand is. The flag leaves the starting place to the next
      // override call, which receives the animated ball's position, and the flight waits until
      // then.
      b.capture = 1;
      b.motion = 1;
      const ARENA_COMMERCIAL_GROUP* g = FirstRunning();
      if (g) Copy4(b.velocity, g->release_velocity);
      else Zero4(b.velocity);
      Copy4(b.acceleration, kGravity);
      break;
    }
    case ARENA_COMMERCIAL_EVENT_CAUGHT:
      // With motion at 0 the override stops answering, and the ball follows the animation again.
      b.motion = 0;
      b.capture = 0;
      Zero4(b.position);
      Zero4(b.velocity);
      Zero4(b.acceleration);
      break;
    case ARENA_COMMERCIAL_EVENT_BASKET: {
      Copy4(b.position, kBasketPosition);
      Copy4(b.velocity, kBasketVelocity);
      Copy4(b.acceleration, kGravity);
      b.capture = 0;
      b.motion = 1;
      // The first word of the event's payload goes to the net animation; an event without a
      // payload passes 0.
      const uint32_t flags = event->payload.get() ? event->payload.get()[0] : 0u;
      Run(S().queue_net_animation, 3, 1, flags);
      break;
    }
    default:
      break;
  }
}

void Arena_ShoeCommercialBallOverride(float position[4]) {
  using namespace SCL;
  ARENA_COMMERCIAL_BALL& b = state.ball;
  // The caller's position stays unchanged while the animation leads the ball.
  if (!position || !b.motion) return;
  // The first call after a release takes over the caller's position, so the flight starts where
  // the animated ball was and shows no jump.
  if (b.capture) {
    Copy4(b.position, position);
    b.capture = 0;
  }
  Copy4(position, b.position);
}

void Arena_ShoeCommercialDraw() {
  using namespace SCL;
  if (!state.active) return;
  Run(S().view_begin);
  Run(S().Arena_DrawStreetShadows, 0u);
  for (int32_t i = 0; i < ARENA_COMMERCIAL_CAST; ++i)
    if (state.cast[i].player) Run(S().cast_model_draw, i, &state.cast[i].animation);
  // The loop above only poses the cast and files their requests; the models are drawn here, all
  // together.
  Run(S().cast_models_draw);
  Run(S().Arena_DrawScene);
  Run(S().crowd_draw);
  Run(S().scene_queue_draw);
  Run(S().view_end);
  // Comes after the view has ended, so the menu lies over the finished picture.
  if (state.prompt_shown && state.closing_menu) Run(S().closing_menu_draw, state.closing_menu);
}

void Arena_ShoeCommercialExit() {
  using namespace SCL;
  // Cleared first, so a further exit event finds nothing to do.
  state.begun = 0;
  // By now the clean-up has asked the voice to stop; this lets go of the slot if that voice has
  // already ended.
  Run(S().music_release);
  Run(S().camera_end);
  Run(S().render_effects_end);
  Run(S().Arena_EndStreetShadows);
  // The clean-up may already have let the players go: the models are
  // released by their own mark.
  for (int32_t i = ARENA_COMMERCIAL_CAST - 1; i >= 0; --i) {
    if (!state.cast[i].model) continue;
    Run(S().cast_model_release, i);
    state.cast[i].model = 0;
  }
  Run(S().Arena_ScoreboardEnd);
  Run(S().Arena_EndLightShow);
  Run(S().Arena_EndScene);
  Run(S().Script_ReleaseDirectorDatabase, 1);
  Run(S().scene_queue_end);
  Run(S().crowd_end);
}

void Arena_ShoeCommercialCleanUp() {
  using namespace SCL;
  UnloadUniformParts();
  // The floor models go before their loaders unload what they show.
  for (int32_t i = ARENA_COMMERCIAL_CAST - 1; i >= 0; --i) {
    if (!state.cast[i].model) continue;
    Run(S().cast_model_release, i);
    state.cast[i].model = 0;
  }
  for (int32_t i = ARENA_COMMERCIAL_CAST - 1; i >= 0; --i) {
    ARENA_COMMERCIAL_CAST_ENTRY& c = state.cast[i];
    // The models were released above, since they show these match records. Entries without a
    // player never had one initialised.
    if (c.player) MatchPlayer_Release(&c.record);
    c.active = 0;
  }
  if (PLAYERDATA* f = state.featured) {
    // The same test as at loading: a record that could not be changed then has nothing to restore.
    if (RosterRecord_IsWritable(f)) {
      SetShoe(f, state.saved_brand, state.saved_model);
      RosterRecord_MarkPlayerModified(f);
    }
    state.featured = nullptr;
  }
  // Stopped before the packages go, because the sound belongs to the commercial's own package.
  if (state.music) Run(S().music_stop, state.music);
  state.music = 0;
  // Unloaded in reverse order, so the commercial's own package goes last.
  for (int32_t i = ARENA_COMMERCIAL_FIXED_PACKAGES - 1; i >= 0; --i) {
    const uint32_t hash = kPackages[i].context_hash;
    Run(S().Loading_UnloadContextByHash, hash);
  }
  Run(S().player_models_end, static_cast<PLAYERGAMEDATA_ITERATOR*>(&iterator));
  // Comes last, as the iterator handed over above only yields entries with a player. Once they are
  // cleared, the dialog that End opens next no longer waits for the cast's loaders, only for the
  // front end's packages.
  for (ARENA_COMMERCIAL_CAST_ENTRY& c : state.cast) c.player = nullptr;
}

void Arena_ShoeCommercialEnd(MENU_PROCESS* screen) {
  using namespace SCL;
  // A second call, for instance from the update while the end is under way elsewhere, finds the
  // run over once active is cleared.
  if (!state.active) return;
  Run(S().VelkoMenu_ReturnAndSwitch, screen, &ARENA_SHOE_COMMERCIAL_SCREEN);
  Arena_ShoeCommercialCleanUp();
  Run(S().Audio_SetMusicContext, 2);
  Run(S().Main_ReloadFrontEndPackages);
  Run(S().VelkoMenu_OpenLoadingDialog, &state.dialog, ARENA_COMMERCIAL_LOADING_TEXT, &Arena_ShoeCommercialIsLoaded,
      screen);
  Run(S().Main_ResumeFrontEnd);
  Run(S().GameMode_LoadModeResources, 1);
  Run(S().GameMode_LeaveScene, screen, 1);
  state.leaving = 1;  // the pop's exit lets the scene go
  Run(S().VelkoMenu_PopMenu, screen);
  state.leaving = 0;
  // Cleared only after the pop, whose exit event is let through by the leaving mark.
  state.active = 0;
  state.prompt_shown = 0;
  state.ended = 1;
}

// ---------------------------------------------------------------- queries

int32_t Arena_ShoeCommercialIsActive() { return SCL::state.active; }

int32_t Arena_ShoeCommercialGetGroupId() {
  if (!SCL::state.active) return -1;
  const ARENA_COMMERCIAL_GROUP* g = SCL::FirstRunning();
  return g ? g->id : -1;
}

// Answers the cast position of the group's first slot, not a player id: a group led by 1259 gives
// 1. Without a running group it gives -1.
int32_t Arena_ShoeCommercialGetFeaturedActor() {
  if (!SCL::state.active) return -1;
  const ARENA_COMMERCIAL_GROUP* g = SCL::FirstRunning();
  const ARENA_COMMERCIAL_CAST_ENTRY* c = g ? SCL::EntryOf(g->cast[0]) : nullptr;
  return c ? SCL::EntryIndex(c) : -1;
}

const char16_t* Arena_ShoeCommercialGetShoeName() { return SCL::state.shoe_name; }

// Changes the clips the first running group still owns and the ball with them, so both stay in
// step. The group's own speed is not touched, so a clip started later takes its rate from the
// table's value again.
void Arena_ShoeCommercialSetSpeed(float speed) {
  using namespace SCL;
  ARENA_COMMERCIAL_GROUP* g = FirstRunning();
  if (!g) return;
  for (int32_t s = 0; s < ARENA_COMMERCIAL_SLOTS; ++s)
    if (ARENA_COMMERCIAL_CAST_ENTRY* c = g->cast[s] ? EntryOf(g->cast[s]) : nullptr)
      if (Owns(*g, *c)) c->animation.rate = speed;
  state.ball.time_scale = speed;
}

int32_t Arena_ShoeCommercialGetActorPlace(int32_t kind, int32_t entry, float position[4], float* facing) {
  using namespace SCL;
  if (!state.active || kind != ARENA_COMMERCIAL_ACTOR_KIND || entry < 0 || entry >= ARENA_COMMERCIAL_CAST) return 0;
  const ARENA_COMMERCIAL_CAST_ENTRY& c = state.cast[entry];
  if (!c.player) return 0;
  if (position) {
    // This is the place where the current clip was started; the travel inside the clip is not
    // added, so it stands still while the player moves.
    position[0] = c.animation.position.x;
    position[1] = c.animation.position.y;
    position[2] = c.animation.position.z;
    position[3] = 1.0f;
  }
  if (facing) *facing = c.animation.heading;
  return 1;
}
