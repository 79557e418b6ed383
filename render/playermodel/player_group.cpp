/*
 * Holds one group of scene players in a single shared state and takes it through load, show, end
 * and unload. PlayerGroup_Load takes the arrays from the heap, requests the shared packages into
 * static contexts and sets up a record and a loader per row. PlayerGroup_Begin forces detail level
 * 0 and builds lighting, model sets and cloth; PlayerGroup_End undoes that, so a loaded group can
 * be shown again. PlayerGroup_Unload ends a shown group first, then drops packages and arrays.
 * Lookups and draw requests index the same arrays by the row's position in the load.
 */
#include "render/playermodel/player_group.h"

#include <cstring>
#include <new>

#include "engine/loading/loading_thread.h"
#include "engine/memory/heap.h"
#include "engine/memory/main_heap.h"
#include "engine/text/format_braces.h"
#include "league/game_mode/settings/general_options.h"
#include "league/game_mode/state/league_header.h"
#include "league/records/record_guard.h"
#include "league/records/small_records.h"
#include "league/roster/uniform_lookup.h"
#include "render/command/module_data.h"
#include "render/playermodel/dress/player_texture.h"
#include "render/playermodel/manager/player_cloth.h"
#include "render/playermodel/manager/player_manager.h"
#include "render/playermodel/player_loader.h"
#include "render/playermodel/player_model.h"
#include "render/playermodel/player_names.h"
#include "render/playermodel/player_services.h"
#include "render/playermodel/uniform_textures.h"

namespace player_group_local {

constexpr uint32_t kFileHash = 0x3c1d8a57u;  // the group's allocations
constexpr int32_t kCareerMode = 3;
constexpr int32_t kCareerStageOne = 1;
constexpr uint32_t kNoClothFirst = 5000, kNoClothLast = 5999;

constexpr const char16_t* kClothPackages[7] = {u"cloth_u.iff",        u"cloth_v.iff",   u"cloth_vtri.iff",
                                               u"cloth_tri.iff",      u"cloth_wishbone.iff", u"classic_u.iff",
                                               u"classic_v.iff"};
// The first row serves shorts cuts 0 and 2, the second cut 1; the columns are neck styles 0 to 6.
// Styles 5 and 6 name the same files in both rows.
constexpr const char16_t* kShadingPackages[2][7] = {
    {u"ao_u.iff", u"ao_v.iff", u"ao_vtri.iff", u"ao_tri.iff", u"ao_wishbone.iff", u"ao_u_classic.iff",
     u"ao_v_classic.iff"},
    {u"ao_u_retro.iff", u"ao_v_retro.iff", u"ao_vtri_retro.iff", u"ao_tri_retro.iff", u"ao_wishbone_retro.iff",
     u"ao_u_classic.iff", u"ao_v_classic.iff"}};

PLAYERGROUP_SERVICES g_services{};
PLAYERGROUP_STATE g_state{};
KZSTATICCONTEXT g_contexts[PLAYERGROUP_CONTEXTS];

// Take and Give both ask for the heap anew, so the service's heap must not change while the group
// holds blocks.
KZHEAPINTERFACE* Heap() { return g_services.heap ? g_services.heap : Main_GetMainHeap(); }

void* Take(size_t bytes, uint32_t alignment, int32_t line) {
  KZHEAPINTERFACE* heap = Heap();
  return heap && bytes ? heap->Alloc(static_cast<uint32_t>(bytes), alignment, KZHEAP_PLACEMENT_DEFAULT, kFileHash,
                                     static_cast<uint32_t>(line))
                       : nullptr;
}

void Give(void* block, int32_t line) {
  if (block)
    if (KZHEAPINTERFACE* heap = Heap()) heap->Free(block, kFileHash, static_cast<uint32_t>(line));
}

void ClearState() { g_state = PLAYERGROUP_STATE{}; }

// A package of the group into its context, when the file exists.
void Request(int32_t context, const char16_t* path) {
  if (!path || !path[0]) return;
  auto exists = PlayerModel_GetPlayerServices().file_exists;
  if (exists && !exists(path)) return;
  // The context and its hash share one index, because PlayerGroup_Unload finds the packages by
  // these hashes alone.
  Loading_GetService().LoadStaticContext(&g_contexts[context], PLAYERGROUP_CONTEXT_HASHES[context], path, nullptr,
                                         nullptr, nullptr, nullptr, 0, 0, kFileHash, __LINE__);
}

// "{0}.iff" of a uniform's text, refused whole when it does not fit the
// package path.
void RequestNamed(int32_t context, const char16_t* name) {
  if (!name || !name[0]) return;
  char16_t path[PLAYER_PACKAGE_PATH_CHARACTERS];
  const int32_t length = Util_FormatBraces(path, PLAYER_PACKAGE_PATH_CHARACTERS, u"{0}.iff", name);
  // A length that reaches the last usable character counts as cut off: were the limit 64, 62 would
  // pass and 63 be refused.
  if (length <= 0 || length >= PLAYER_PACKAGE_PATH_CHARACTERS - 1) return;
  Request(context, path);
}

// Bits 9 to 11 give 0 to 7, and 7 has no package: word4 0x600 gives 3, so cloth_tri.iff, while
// 0xe00 gives 7, for which PlayerGroup_ClothPackage answers null and Request does nothing.
int32_t NeckStyle(const UNIFORMDATA* u) { return static_cast<int32_t>(u->word4 >> 9 & 7u); }
int32_t ShortsCut(const UNIFORMDATA* u) { return static_cast<int32_t>(u->word52 >> 30); }

// Adds away, 0 or 1, to a home context to reach its away neighbour, so the home and away pairs in
// PLAYERGROUP_CONTEXT must stay adjacent and in that order.
void RequestUniform(int32_t away, const UNIFORMDATA* uniform, uint32_t options) {
  if (!uniform) return;
  RequestNamed(PLAYERGROUP_HOME_UNIFORM + away, uniform->text8.get());
  RequestNamed(PLAYERGROUP_HOME_LOGO + away, uniform->text12.get());
  Request(PLAYERGROUP_HOME_CLOTH + away, PlayerGroup_ClothPackage(NeckStyle(uniform)));
  if (!(options & PLAYERGROUP_NO_SHADING))
    Request(PLAYERGROUP_HOME_SHADING + away, PlayerGroup_ShadingPackage(NeckStyle(uniform), ShortsCut(uniform)));
}

// In league mode 3 at stage 1, with the career flag clear, the fixed teams 604 and 605 win over
// the uniforms and teams in the settings. A missing flag service counts as a clear flag. Otherwise
// a uniform given in the settings comes first, then the team's default.
const UNIFORMDATA* SideUniform(int32_t side, const PLAYERGROUP_SETTINGS* s) {
  const bool career = GameMode_GetLeagueMode() == kCareerMode && GameMode_GetCareerStage() == kCareerStageOne &&
                      !(g_services.GameMode_IsCareerFlagSet && g_services.GameMode_IsCareerFlagSet());
  if (career)
    return RosterData_GetTeamUniform(side, side == 0 ? PLAYERGROUP_CAREER_HOME_TEAM : PLAYERGROUP_CAREER_AWAY_TEAM, 0);
  const UNIFORMDATA* chosen = side == 0 ? s->home_uniform : s->away_uniform;
  return chosen ? chosen : RosterData_GetDefaultTeamUniform(side, side == 0 ? s->home_team : s->away_team);
}

// Must run once per showing: a second call would save the forced 0 over the level to be restored.
void ForceFullDetail() {
  g_state.saved_detail_level = GameMode_GetPlayerDetailLevel();
  GameMode_SetPlayerDetailLevel(0);
}
void RestoreDetail() { GameMode_SetPlayerDetailLevel(g_state.saved_detail_level); }

bool InRange(int32_t index) { return g_state.records && index >= 0 && index < g_state.count; }

// Runs the loaders' destructors by hand, as they were built with placement new in raw memory.
// Needs count intact, so ClearState comes after it.
void FreeArrays() {
  if (g_state.loaders)
    for (int32_t i = 0; i < g_state.count; ++i) g_state.loaders[i].~PLAYERLOADER_GAME();
  Give(g_state.loaders, __LINE__);
  Give(g_state.records, __LINE__);
  Give(g_state.jerseys, __LINE__);
  Give(g_state.shorts, __LINE__);
  Give(g_state.shared, __LINE__);
  Give(g_state.hidden, __LINE__);
}

// Builds from whichever record is passed: PlayerGroup_RefreshPlayer hands in a temporary copy.
// Null slots, as before PlayerGroup_Begin or after a failed cloth allocation, are skipped.
void CreateGarments(int32_t i, const MATCH_PLAYER* from) {
  if (g_state.jerseys && g_state.jerseys[i]) PlayerCloth_CreateJersey(from, -1, g_state.jerseys[i]);
  if (g_state.shorts && g_state.shorts[i]) PlayerCloth_CreateShorts(from, -1, g_state.shorts[i]);
}

void DestroyGarments(int32_t i) {
  if (g_state.jerseys && g_state.jerseys[i]) PlayerCloth_DestroyJersey(g_state.jerseys[i]);
  if (g_state.shorts && g_state.shorts[i]) PlayerCloth_DestroyShorts(g_state.shorts[i]);
}

// Rounds up to the next multiple: 100 at 16 gives 115 / 16 * 16 = 112, and 112 stays 112. An
// alignment of 0 leaves the offset alone.
uint32_t Align(uint32_t at, uint32_t alignment) { return alignment ? (at + alignment - 1) / alignment * alignment : at; }

}  // namespace player_group_local

namespace PGL = player_group_local;

void PlayerGroup_SetServices(const PLAYERGROUP_SERVICES* services) {
  PGL::g_services = services ? *services : PLAYERGROUP_SERVICES{};
}

const PLAYERGROUP_SERVICES& PlayerGroup_GetServices() { return PGL::g_services; }

const PLAYERGROUP_STATE& PlayerGroup_GetState() { return PGL::g_state; }

KZSTATICCONTEXT* PlayerGroup_GetContext(int32_t index) {
  return index >= 0 && index < PLAYERGROUP_CONTEXTS ? &PGL::g_contexts[index] : nullptr;
}

const char16_t* PlayerGroup_ClothPackage(int32_t neck_style) {
  return neck_style >= 0 && neck_style < 7 ? PGL::kClothPackages[neck_style] : nullptr;
}

const char16_t* PlayerGroup_ShadingPackage(int32_t neck_style, int32_t shorts_cut) {
  if (neck_style < 0 || neck_style >= 7) return nullptr;
  if (shorts_cut == 0 || shorts_cut == 2) return PGL::kShadingPackages[0][neck_style];
  if (shorts_cut == 1) return PGL::kShadingPackages[1][neck_style];
  return nullptr;
}

MATCH_PLAYER* PlayerGroup_Load(const PLAYERDATA* const* rows, int32_t count, const PLAYERGROUP_SETTINGS* settings) {
  using namespace player_group_local;
  if (!rows || count <= 0 || !settings) return g_state.records;
  // A group loaded over another would lose the first one's packages and
  // arrays: the first goes.
  if (g_state.records) PlayerGroup_Unload();
  const size_t n = static_cast<size_t>(count);
  g_state.count = count;
  g_state.records = static_cast<MATCH_PLAYER*>(Take(n * sizeof(MATCH_PLAYER), alignof(MATCH_PLAYER), __LINE__));
  void* loaders = Take(n * sizeof(PLAYERLOADER_GAME), alignof(PLAYERLOADER_GAME), __LINE__);
  g_state.jerseys = static_cast<PLAYERCLOTH_JERSEY_SLOT**>(Take(n * sizeof(void*), alignof(void*), __LINE__));
  g_state.shorts = static_cast<PLAYERCLOTH_SHORTS_SLOT**>(Take(n * sizeof(void*), alignof(void*), __LINE__));
  g_state.shared = static_cast<PLAYERCLOTH_SHARED_SLOT**>(Take(n * sizeof(void*), alignof(void*), __LINE__));
  g_state.hidden = static_cast<int32_t*>(Take(n * sizeof(int32_t), alignof(int32_t), __LINE__));
  if (!g_state.records || !loaders || !g_state.jerseys || !g_state.shorts || !g_state.shared || !g_state.hidden) {
    g_state.loaders = nullptr;  // none built yet
    Give(loaders, __LINE__);
    FreeArrays();
    ClearState();
    return nullptr;
  }
  g_state.loaders = static_cast<PLAYERLOADER_GAME*>(loaders);
  // Every loader is built, for null rows too, because FreeArrays later destroys count of them; the
  // cloth slots start null because CreateGarments and DestroyGarments test for that.
  for (size_t i = 0; i < n; ++i) {
    new (&g_state.loaders[i]) PLAYERLOADER_GAME();
    std::memset(static_cast<void*>(&g_state.records[i]), 0, sizeof(MATCH_PLAYER));
    g_state.jerseys[i] = nullptr;
    g_state.shorts[i] = nullptr;
    g_state.shared[i] = nullptr;
  }

  Request(PLAYERGROUP_SHORTS, u"cloth_shorts.iff");
  Request(PLAYERGROUP_RETRO_SHORTS, u"cloth_retro_shorts.iff");
  const UNIFORMDATA* uniforms[2] = {SideUniform(0, settings), SideUniform(1, settings)};
  RequestUniform(0, uniforms[0], settings->options);
  RequestUniform(1, uniforms[1], settings->options);

  // The set-up's own save: a group already shown keeps the level it put
  // aside for its end.
  const int32_t level = GameMode_GetPlayerDetailLevel();
  GameMode_SetPlayerDetailLevel(0);
  // Opens the batch before the records are set up: a game loader refuses RequestLoad until loading
  // is enabled.
  PlayerLoader_BeginBatch();
  // Only the last created player can get the created-head flag: with created players at 1 and 4,
  // index 4 alone gets it, and with none last_created stays -1 and matches no index.
  int32_t last_created = -1;
  for (int32_t i = 0; i < count; ++i)
    if (rows[i] && PlayerNames_IsCreated(rows[i])) last_created = i;
  for (int32_t i = 0; i < count; ++i) {
    const PLAYERDATA* row = rows[i];
    if (!row) continue;
    int32_t side = settings->sides ? settings->sides[i] : PLAYERGROUP_SIDE_OWN;
    // The row's own bits 10 and 11 hold 0 to 3, and whatever is not 0 counts as away below: 0x400
    // gives 1 and 0x800 gives 2, both away.
    if (side == PLAYERGROUP_SIDE_OWN) side = static_cast<int32_t>(row->word116 >> 10 & 3u);
    const int32_t away = side != 0 ? 1 : 0;
    const uint32_t id = row->word28 & 0xffffu;
    MatchPlayer_InitFromRecord(&g_state.records[i], row, away, away ? settings->away_team : settings->home_team,
                               uniforms[away], &g_state.loaders[i], 1, settings->clear_head_band,
                               id >= kNoClothFirst && id <= kNoClothLast ? 1 : 0,
                               settings->options & PLAYERGROUP_OPTION_WORD ? 1u : 0u,
                               (settings->options & PLAYERGROUP_CREATED_HEAD) && i == last_created ? 1 : 0);
    g_state.hidden[i] = 0;
  }
  GameMode_SetPlayerDetailLevel(level);
  PlayerLoader_FlushBatch();
  if (!settings->start_immediately) {
    if (g_services.VelkoMenu_AddWaitCondition) g_services.VelkoMenu_AddWaitCondition(nullptr, &PlayerGroup_IsReady, 3);
    PlayerTexture_StartWorker(0);
  }
  return g_state.records;
}

void PlayerGroup_Begin() {
  using namespace player_group_local;
  // A group already shown keeps its sets, slots and the level it put aside.
  if (g_state.active) return;
  g_state.active = 1;
  ForceFullDetail();
  for (int32_t i = 0; i < g_state.count && g_state.records; ++i)
    PlayerModel_BindUniformTextures(&g_state.records[i], i);
  // With no records the level stays forced and the group counts as active, so PlayerGroup_End is
  // still needed to put the level back.
  if (!g_state.records) return;
  g_state.lighting = g_services.Arena_SetUpGroupLighting ? g_services.Arena_SetUpGroupLighting() : 0;
  PLAYERGROUP_ITERATOR players;
  static constexpr PLAYERMODEL_OPTIONS kOptions = {0, 1, 1};
  PlayerModel_BeginGroup(&players, Heap(), &kOptions);
  g_state.model_sets = 1;
  // One block: per player a jersey, a shorts and a shared slot.
  const uint32_t ja = PlayerCloth_JerseyAlignment(), sa = PlayerCloth_ShortsAlignment(),
                 ha = PlayerCloth_SharedAlignment();
  uint32_t stride = 0;
  const uint32_t jersey_at = 0;
  stride = jersey_at + PlayerCloth_JerseySize();
  // With sizes 100, 60 and 20 and an alignment of 16 throughout, shorts start at 112, shared at
  // 176, and the end at 196 rounds up to a stride of 208.
  const uint32_t shorts_at = Align(stride, sa);
  stride = shorts_at + PlayerCloth_ShortsSize();
  const uint32_t shared_at = Align(stride, ha);
  stride = shared_at + PlayerCloth_SharedSize();
  // The block takes the strictest of the three alignments and the stride is rounded to it, so each
  // player's slots are aligned like the first player's.
  uint32_t alignment = ja > sa ? ja : sa;
  if (ha > alignment) alignment = ha;
  stride = Align(stride, alignment);
  g_state.cloth_block = Take(static_cast<size_t>(stride) * static_cast<size_t>(g_state.count), alignment, __LINE__);
  if (auto* block = static_cast<uint8_t*>(g_state.cloth_block)) {
    for (int32_t i = 0; i < g_state.count; ++i) {
      uint8_t* at = block + static_cast<size_t>(stride) * static_cast<size_t>(i);
      g_state.jerseys[i] = reinterpret_cast<PLAYERCLOTH_JERSEY_SLOT*>(at + jersey_at);
      g_state.shorts[i] = reinterpret_cast<PLAYERCLOTH_SHORTS_SLOT*>(at + shorts_at);
      g_state.shared[i] = reinterpret_cast<PLAYERCLOTH_SHARED_SLOT*>(at + shared_at);
      // The shared slot is created before the garments, and PlayerGroup_End destroys them in the
      // reverse order.
      PlayerCloth_CreateShared(g_state.shared[i]);
      CreateGarments(i, &g_state.records[i]);
    }
  }
  g_state.first_update = 1;
  PlayerModel_SetCullingMode(0);
}

// Each step checks its own flag or pointer, so this also copes with a partly built showing and
// changes nothing when no group is shown.
void PlayerGroup_End() {
  using namespace player_group_local;
  for (int32_t i = 0; g_state.cloth_block && i < g_state.count; ++i) {
    DestroyGarments(i);
    PlayerCloth_DestroyShared(g_state.shared[i]);
    g_state.jerseys[i] = nullptr;
    g_state.shorts[i] = nullptr;
    g_state.shared[i] = nullptr;
  }
  Give(g_state.cloth_block, __LINE__);
  g_state.cloth_block = nullptr;
  if (g_state.model_sets) {
    PLAYERGROUP_ITERATOR players;
    PlayerModel_EndGroup(&players);
    g_state.model_sets = 0;
  }
  if (g_state.lighting && g_services.Arena_ReleaseGroupLighting) g_services.Arena_ReleaseGroupLighting();
  g_state.lighting = 0;
  if (g_state.active) RestoreDetail();
  g_state.active = 0;
}

void PlayerGroup_Unload() {
  using namespace player_group_local;
  // Ended first, because PlayerGroup_End walks the group's players, which must still exist. The
  // level read next is then the game's own, not the forced one.
  if (g_state.active) PlayerGroup_End();
  const int32_t saved = GameMode_GetPlayerDetailLevel();
  GameMode_SetPlayerDetailLevel(0);
  for (int32_t i = 0; g_state.loaders && i < g_state.count; ++i) PlayerTexture_CancelRequests(&g_state.loaders[i].composition);
  for (int32_t i = 0; g_state.records && i < g_state.count; ++i) MatchPlayer_Release(&g_state.records[i]);
  PlayerLoader_EndBatch();
  GameMode_SetPlayerDetailLevel(saved);
  // Through the loading thread: a package still loading is cancelled there.
  for (uint32_t hash : PLAYERGROUP_CONTEXT_HASHES) Loading_GetService().UnloadContextByHash(hash, nullptr, 0);
  FreeArrays();
  ClearState();
}

// Name and number go over first, then textures are bound, garments rebuilt when the body type
// differs, and the rest left to MatchPlayer_Refresh. The frame hook runs even when the index or
// record is refused.
void PlayerGroup_RefreshPlayer(const PLAYERDATA* old_record, const PLAYERDATA* new_record, int32_t index) {
  using namespace player_group_local;
  Gfx_CallFrameHook();
  if (!InRange(index) || !new_record) return;
  MATCH_PLAYER* p = &g_state.records[index];
  if (RosterRecord_IsWritable(&p->row)) {
    constexpr uint32_t kNumber = 0x7fu << 13;
    // Replaces bits 13 to 19 alone: number 23 is stored as 23 << 13 = 0x2e000, and the other bits
    // of the word stay.
    p->row.word32 = (p->row.word32 & ~kNumber) | (new_record->word32 & kNumber);
    std::memcpy(&p->row, new_record, sizeof(uint32_t));  // the name reference
  }
  PlayerModel_BindUniformTextures(p, index);
  // Cancels the requests of all players, not just this one; the worker is started again at the
  // end.
  for (int32_t i = 0; g_state.loaders && i < g_state.count; ++i) PlayerTexture_CancelRequests(&g_state.loaders[i].composition);
  constexpr uint32_t kBodyType = 7u << 9;
  if (!old_record || (old_record->appearance[0] & kBodyType) != (new_record->appearance[0] & kBodyType)) {
    DestroyGarments(index);
    // The garments follow the new record's body; the rest is the player's.
    MATCH_PLAYER* from = static_cast<MATCH_PLAYER*>(Take(sizeof(MATCH_PLAYER), alignof(MATCH_PLAYER), __LINE__));
    if (from) {
      std::memcpy(static_cast<void*>(from), p, sizeof(MATCH_PLAYER));
      std::memcpy(&from->row, new_record, sizeof(PLAYERDATA));
      CreateGarments(index, from);
      Give(from, __LINE__);
    }
  }
  MatchPlayer_Refresh(p, new_record);
  PlayerTexture_StartWorker(1);
}

void PlayerGroup_UpdateDrawRequest(PLAYERMODEL_DRAWREQUEST* request, int32_t reset, float value, int32_t index) {
  using namespace player_group_local;
  if (!request || !InRange(index) || g_state.hidden[index]) return;
  request->jersey_slot = g_state.jerseys[index];
  request->shorts_slot = g_state.shorts[index];
  request->shared_slot = g_state.shared[index];
  request->cloth_time_step = value;
  request->refresh = reset || g_state.first_update ? 1 : 0;
  request->request_word = 0;
  request->dynamic_state = 0;
  g_state.first_update = 0;
  PlayerModel_SetDrawRequest(&g_state.records[index], request);
}

void PlayerGroup_DrawUpdatePass() { PlayerModel_DrawPass(3); }

void PlayerGroup_DrawPasses() {
  for (int32_t pass : {1, 2, 7}) PlayerModel_DrawPass(pass);
}

void PlayerGroup_DrawTwoPass() {
  PlayerGroup_DrawUpdatePass();
  PlayerGroup_DrawPasses();
}

int32_t PlayerGroup_IsActive() { return PGL::g_state.active; }

MATCH_PLAYER* PlayerGroup_First() {
  // All walks share this one cursor, so starting a second walk inside another moves the first one.
  // PlayerGroup_FindByRow keeps its own index and can be called within a walk.
  PGL::g_state.cursor = 0;
  return PGL::InRange(0) ? &PGL::g_state.records[0] : nullptr;
}

MATCH_PLAYER* PlayerGroup_Next() {
  if (!PGL::InRange(PGL::g_state.cursor + 1)) return nullptr;
  return &PGL::g_state.records[++PGL::g_state.cursor];
}

// Compares addresses, not contents, so a copy of the row is not found; a row loaded twice gives
// the lower index. The null test matters because records of null rows are zeroed and would match
// null.
int32_t PlayerGroup_FindByRow(const PLAYERDATA* row) {
  for (int32_t i = 0; row && PGL::InRange(i); ++i)
    if (PGL::g_state.records[i].roster_row == row) return i;
  return -1;
}

int32_t PlayerGroup_GetCloth(void* out[3], const PLAYERDATA* row) {
  using namespace player_group_local;
  if (!out) return 0;
  // Cleared first, so a row outside the group leaves nulls. A row in the group answers 1 even when
  // its slots are still null, as before PlayerGroup_Begin.
  out[0] = out[1] = out[2] = nullptr;
  const int32_t i = PlayerGroup_FindByRow(row);
  if (i < 0) return 0;
  out[0] = g_state.jerseys[i];
  out[1] = g_state.shorts[i];
  out[2] = g_state.shared[i];
  return 1;
}

void PlayerGroup_SetHidden(const PLAYERDATA* row, int32_t hidden) {
  const int32_t i = PlayerGroup_FindByRow(row);
  if (i >= 0) PGL::g_state.hidden[i] = hidden;
}

int32_t PlayerGroup_IsReady() {
  // Both tests are needed: compositions can still be queued once the packages are in. It takes no
  // argument, so PlayerGroup_Load can pass it as the wait condition.
  return Loading_GetService().IsIdle() && PlayerTexture_QueuedCount() == 0 ? 1 : 0;
}

int32_t PlayerIterator_Count(PLAYERGAMEDATA_ITERATOR* iterator) {
  if (!iterator) return 0;
  int32_t n = 0;
  // Counting restarts the iterator and leaves it at its end; for the group's iterator that moves
  // the shared cursor too.
  for (MATCH_PLAYER* p = iterator->First(); p; p = iterator->Next()) ++n;
  return n;
}
