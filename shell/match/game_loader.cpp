/*
 * Runs a list of load items through start, polling and release, and holds the match loader with
 * its snapshot of both sides. Create measures and then builds the items, Begin stores teams,
 * uniforms and players and marks which items are needed, repeated Update calls move two indexes
 * along the array, and Unload walks them back. The free getters read the snapshot while its flag
 * is set and the live settings otherwise, so items that ask through them see one match for the
 * whole load.
 */
#include "shell/match/game_loader.h"

#include <new>

#include "engine/file/file_system.h"
#include "engine/file/loader_memory_device.h"
#include "engine/memory/main_heap.h"
#include "shell/match/loader_services.h"

namespace game_loader_local {

constexpr uint32_t kTagHash = 0x18843463;

}  // namespace game_loader_local

// ---- LOADER ---------------------------------------------------------------

void LOADER::ITEM::ReportFiles(LOADER_FILE_VISITOR* visitor) {
  if (visitor) visitor->Visit(u"UNDEFINED", u"UNDEFINED");
}

// Keeps the caller's array without owning it: this class frees nothing, GAME_LOADER::Clear does.
void LOADER::Init(ITEM** item_array, int32_t item_count) {
  items = item_array;
  count = item_count;
  state = LOADER_STATE_IDLE;
  reserved = 0;
  next_to_start = 0;
  next_to_check = 0;
}

void LOADER::ReportFiles(LOADER_FILE_VISITOR* visitor) {
  // MustLoad is asked afresh and the must_load flags are left alone, so a report can be made
  // before Begin too.
  for (int32_t i = 0; i < count; ++i)
    if (items[i]->MustLoad() == 1) items[i]->ReportFiles(visitor);
}

int LOADER::Begin() {
  for (int32_t i = 0; i < count; ++i) items[i]->must_load = items[i]->MustLoad();
  if (state != LOADER_STATE_IDLE) return 3;
  state = LOADER_STATE_LOADING;
  return 0;
}

// Items before next_to_check are settled, and next_to_start is at most one ahead of it. With three
// items, the middle one not needed, the first call starts item 0 and returns 2 while it works; the
// call that finds it loaded passes item 1 and starts item 2 in the same run.
int LOADER::Update() {
  if (state != LOADER_STATE_LOADING) return LOADER_ITEM_LOADED;
  int result = LOADER_ITEM_LOADED;
  for (int32_t i = next_to_check; i < count; ++i) {
    ITEM* item = items[i];
    if (i == next_to_start) {
      if (item->must_load) item->StartLoad();
      ++next_to_start;
    }
    if (!item->must_load) {
      ++next_to_check;
    } else {
      result = item->LoadStatus();
      // A failed item is passed as well, so its 0 is returned once and the next call goes on with
      // the item after it.
      if (result != LOADER_ITEM_WORKING) ++next_to_check;
    }
    if (result != LOADER_ITEM_LOADED) return result;
  }
  return result;
}

// An item that is not needed is passed in the same step in which its turn comes. The two indexes
// therefore differ only while a needed item is in flight, and its Release needs no must_load test.
void LOADER::Unload() {
  if (state == LOADER_STATE_LOADING) {
    // The item started but not finished goes first, then the finished ones.
    if (next_to_start != next_to_check) items[next_to_start - 1]->Release();
    for (int32_t n = next_to_check - 1; n >= 0; --n)
      if (items[n]->must_load) items[n]->Release();
  }
  state = LOADER_STATE_IDLE;
  next_to_start = 0;
  next_to_check = 0;
}

// Hash 0 stands for an item without a context and matches nothing. Of several items with the same
// hash the first in the array is taken.
LOADER::ITEM* LOADER::FindByContext(uint32_t context_hash) const {
  for (int32_t i = 0; i < count; ++i) {
    uint32_t hash = items[i]->GetContextHash();
    if (hash && hash == context_hash) return items[i];
  }
  return nullptr;
}

void LOADER::StartItem(uint32_t context_hash) {
  if (ITEM* item = FindByContext(context_hash)) item->StartLoad();
}

void LOADER::ReleaseItem(uint32_t context_hash) {
  if (ITEM* item = FindByContext(context_hash)) item->Release();
}

// ---- GAME_LOADER ----------------------------------------------------------

GAME_LOADER::~GAME_LOADER() { Clear(); }

int GAME_LOADER::Create() {
  using namespace game_loader_local;
  KZHEAPINTERFACE* heap = Main_GetMainHeap();
  uint32_t size = 0;
  // With a null arena CreateItems only adds up sizes, so the items array, not allocated yet, is
  // not touched.
  int32_t measured = CreateItems(nullptr, &size);
  if (!heap || measured != GAME_LOADER_ITEM_COUNT) return 0;
  count = GAME_LOADER_ITEM_COUNT;
  arena_size = size;
  items = static_cast<ITEM**>(heap->Alloc(static_cast<uint32_t>(sizeof(ITEM*)) * GAME_LOADER_ITEM_COUNT, 4,
                                          KZHEAP_PLACEMENT_HIGH, kTagHash, 168));
  arena = static_cast<uint8_t*>(heap->Alloc(arena_size, 8, KZHEAP_PLACEMENT_HIGH, kTagHash, 172));
  if (!items || !arena) {
    if (items) heap->Free(items, kTagHash, 185);
    if (arena) heap->Free(arena, kTagHash, 184);
    items = nullptr;
    arena = nullptr;
    count = 0;
    return 0;
  }
  // This pass writes through the items member, so both blocks must be in place before it.
  CreateItems(arena, &size);
  Init(items, GAME_LOADER_ITEM_COUNT);
  return 1;
}

// A null items array marks a loader without a list, so a second Clear does nothing. The items were
// built by placement new, hence the explicit destructor calls before their memory goes back.
void GAME_LOADER::Clear() {
  using namespace game_loader_local;
  if (!items) return;
  for (int32_t i = 0; i < count; ++i) items[i]->~ITEM();
  KZHEAPINTERFACE* heap = Main_GetMainHeap();
  heap->Free(arena, kTagHash, 184);
  heap->Free(items, kTagHash, 185);
  arena = nullptr;
  items = nullptr;
  count = 0;
  state = LOADER_STATE_IDLE;
  next_to_start = 0;
  next_to_check = 0;
}

int GAME_LOADER::Begin() {
  const GAMELOADER_SERVICES& w = GameLoader_Services();
  for (int32_t side = 0; side < 2; ++side) {
    GAME_LOADER_SIDE& block = sides[side];
    // Until the flag is set the getters below read live settings. If it is set already, teams and
    // players stay and the uniform is read back from its own field.
    if (!snapshot) block.team = side == 0 ? w.home_team() : w.away_team();
    block.uniform = GameLoader_GetSideUniform(this, side);
    if (snapshot) continue;
    for (int32_t p = 0; p < GAME_LOADER_SIDE_PLAYERS; ++p) block.players[p] = GameLoader_GetSidePlayer(this, side, p);
  }
  // Set before LOADER::Begin, so that the MustLoad calls made there already see the snapshot.
  snapshot = 1;
  return LOADER::Begin();
}

void GAME_LOADER::Unload() {
  snapshot = 0;
  LOADER::Unload();
}

const char16_t* GameLoader_GetScenePackagePath(int32_t index) {
  static constexpr const char16_t* kScenes[9] = {u"pg000.iff", u"pg001.iff", u"pg002.iff", u"pg003.iff", u"pg004.iff",
                                                 u"pg005.iff", u"pg006.iff", u"pg007.iff", u"pg008.iff"};
  return index >= 1 && index <= 9 ? kScenes[index - 1] : nullptr;
}

GAME_LOADER* GameLoader_Get() {
  // Built on first use and never destroyed: its items' contexts must not
  // be torn down at exit after the services they belong to.
  alignas(GAME_LOADER) static unsigned char storage[sizeof(GAME_LOADER)];
  static GAME_LOADER* loader = new (storage) GAME_LOADER();
  return loader;
}

void GameLoader_Start() {
  GAME_LOADER* loader = GameLoader_Get();
  // Create leaves items null when it fails, so a later call tries again.
  if (!loader->items) loader->Create();
}

int GameLoader_Update() { return GameLoader_Get()->Update(); }

void GameLoader_NotifyIdle() {}

void GameLoader_ClearReadQueue() { GameLoader_Get()->read_queue = {}; }

const void* GameLoader_GetSideUniform(GAME_LOADER* loader, int32_t side) {
  if (side != 0 && side != 1) return nullptr;
  if (loader->snapshot) return loader->sides[side].uniform;
  const GAMELOADER_SERVICES& w = GameLoader_Services();
  const TEAMDATA* team = side == 0 ? w.home_team() : w.away_team();
  int32_t index = 0;
  if (w.is_override_enabled()) {
    team = w.override_team(side);
    index = w.override_uniform_index(side, team);
  }
  int32_t play_type = w.play_type();
  // The override's index survives only for play types 4 and 5 with neither of the other two
  // conditions; otherwise the side's own index replaces it, while the override's team is kept.
  if ((play_type != 4 && play_type != 5) || w.is_no_replay_match() || w.career_option())
    index = side == 0 ? w.home_uniform_index() : w.away_uniform_index();
  return team ? w.team_uniform_at(team, index) : nullptr;
}

const TEAMDATA* GameLoader_GetSideTeam(GAME_LOADER* loader, int32_t side) {
  if (side != 0 && side != 1) return nullptr;
  if (loader->snapshot) return loader->sides[side].team;
  const GAMELOADER_SERVICES& w = GameLoader_Services();
  return side == 0 ? w.home_team() : w.away_team();
}

const PLAYERDATA* GameLoader_GetSidePlayer(GAME_LOADER* loader, int32_t side, int32_t position) {
  if ((side != 0 && side != 1) || position < 0 || position >= GAME_LOADER_SIDE_PLAYERS) return nullptr;
  if (loader->snapshot) return loader->sides[side].players[position];
  const TEAMDATA* team = GameLoader_GetSideTeam(loader, side);
  if (!team) return nullptr;
  const GAMELOADER_SERVICES& w = GameLoader_Services();
  // The roster's count is outside input: more than 12 reads as 12.
  int32_t active = w.team_active_count(team);
  if (active > GAME_LOADER_SIDE_PLAYERS) active = GAME_LOADER_SIDE_PLAYERS;
  return position < active ? w.team_player(team, position) : nullptr;
}

void Main_BeginMatchLoad() {
  const GAMELOADER_SERVICES& w = GameLoader_Services();
  w.load_shared_animations();
  GameLoader_Get()->Begin();
  if (w.reel_editor_holds_capture()) w.load_reel_maker_package();
}

void GameLoader_InitMemoryDevice() {
  static MEMORYFILEDEVICE device;
  KZFILE& files = File_GetFileSystem();
  // A second call keeps the device where it stands in the default chain.
  KZFILEDEVICE* target = files.GetDefaultDevice();
  const int placed = File_IsInPassThroughChain(target, &device);
  // On a second call the default may be this very device, which must not become its own target, so
  // the target it already has is taken. This has to be read before Reset.
  if (placed) target = device.GetTarget();
  if (device.next != &device) files.UnregisterDevice(&device);
  device.Reset();
  device.SetTarget(target);
  device.SetNameHash(MEMORYFILEDEVICE_NAME_HASH);
  files.RegisterDevice(&device);
  if (!placed) files.SetDefaultDevice(&device);
}
