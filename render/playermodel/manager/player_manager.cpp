/*
 * Turns the players an iterator yields into one heap block of linked draw nodes, and runs each
 * frame's drawing over that list. Beginning a group measures every player, allocates once and
 * places the objects; a draw request then copies the frame's inputs into the player's node. The
 * prepare pass measures distances, sorts and updates before the other passes walk the list, and
 * the end-of-frame pass sets every mode back to 0. All of it shares one static manager, whose
 * level counts open groups: the first begin starts the module-wide resources and the end that
 * returns the level to 0 stops them.
 */
#include "render/playermodel/manager/player_manager.h"

#include <cmath>
#include <cstring>
#include <new>

#include "engine/memory/heap.h"
#include "engine/memory/main_heap.h"
#include "engine/resource/resource_handler.h"
#include "engine/resource/resource_registry.h"
#include "render/command/command_list.h"
#include "render/command/module_data.h"
#include "render/model/model.h"
#include "render/playermodel/manager/player_cloth.h"
#include "render/playermodel/manager/player_sweat.h"
#include "render/playermodel/manager/replay_poses.h"
#include "render/playermodel/manager/texture_pool.h"
#include "render/playermodel/manager/uniform_tables.h"
#include "render/playermodel/player_group.h"
#include "render/playermodel/player_loader.h"
#include "render/playermodel/player_model_set.h"
#include "render/playermodel/player_services.h"
#include "render/playermodel/scene_instances.h"
#include "render/playermodel/uniform_textures.h"
#include "render/scene/scene_instance.h"
#include "render/scene/scene_part.h"
#include "render/view/view.h"

namespace player_manager_local {

constexpr uint32_t kGroupAllocLine = 466;
constexpr uint32_t kGroupFreeLine = 599;
constexpr uint32_t kBodyFileHash = 0x67228d48u;
constexpr uint32_t kBodyAllocLine = 125;
constexpr uint32_t kBodyFreeLine = 179;
constexpr uint32_t kBlockPlacement = 4;
// Set while the view's orientation is out of date; the distance code tests it before it reads
// camera_to_world.
constexpr uint32_t kViewDirtyOrientation = 1u << 3;
// Every row, built in or by detail level: modes 2 and 4 use mark 1.
constexpr int32_t kMarkRow[5] = {0, 0, 1, 0, 1};
constexpr int32_t kMarkRows[3][5] = {{0, 0, 1, 0, 1}, {0, 0, 1, 0, 1}, {0, 0, 1, 0, 1}};

PLAYERMODEL_MANAGER manager = {};
PLAYERMODEL_MANAGER_SERVICES services = {};
// Backing store for mark_tables[1] once tables have been selected; it is static because the
// manager keeps a pointer to it.
int32_t selected_row[5] = {};

// Rounds by division, so the alignment need not be a power of two, and 0 or 1 leaves the value
// alone. For v = 100 and a = 16: 115 / 16 = 7, times 16 gives 112.
uintptr_t AlignUp(uintptr_t v, uintptr_t a) { return a > 1 ? (v + a - 1) / a * a : v; }

PLAYERMODEL_NODE* Head() { return &manager.head; }

void EmptyList() { manager.head.next = manager.head.previous = &manager.head; }

// Inserts directly behind the head, so players A, B, C end up as C, B, A along the next links
// until the first sort.
void Link(PLAYERMODEL_NODE* node) {
  node->previous = Head();
  node->next = Head()->next;
  Head()->next->previous = node;
  Head()->next = node;
}

// Null links mean the node is in no list, so a second call on the same node does nothing. The head
// must never be passed, since its links would be cleared too.
void Unlink(PLAYERMODEL_NODE* node) {
  if (!node->next || !node->previous) return;
  node->previous->next = node->next;
  node->next->previous = node->previous;
  node->next = node->previous = nullptr;
}

// A template set, built and prepared; null when the heap refuses it.
PLAYERMODEL_SET* NewTemplate() {
  auto* set = new (std::nothrow) PLAYERMODEL_SET();
  if (set) PLAYERMODEL_SET::Prepare(set);
  return set;
}

// Decides whether a player gets a dynamic record and a spray. Measuring and placing both ask it,
// and must get the same answer or the block's layout no longer matches its size.
int32_t HasCloth(PLAYERMODEL_SET* set, const MATCH_PLAYER* player) {
  return PLAYERMODEL_SET::HasCloth(set, player->staff);
}

// A player with a loader is served from that loader alone; a miss there does not fall back to the
// global lookup.
GFX_TEXTURE* DropletTexture(MATCH_PLAYER* player) {
  if (player->loader)
    return static_cast<GFX_TEXTURE*>(
        player->loader->FindResource(0, PLAYERMODEL_TEXTURE_TYPE, PLAYERSWEAT_DROPLET_TEXTURE));
  return static_cast<GFX_TEXTURE*>(Util_FindResource(KZRESOURCE_DATA_KIND, 0, PLAYERSWEAT_DROPLET_TEXTURE,
                                                     PLAYERMODEL_TEXTURE_TYPE, 0, nullptr, 0));
}

// Runs for the outermost group only. The template set exists just long enough to lend its body
// skeleton to the cloth registry, which resolves its joint indices from it; without a set or body
// the user is still added, with no skeleton.
void StartModule(int32_t count) {
  PlayerModel_LoadSharedBodies();
  if (PLAYERMODEL_SET* t = NewTemplate()) {
    GFX_SCENE_INSTANCE* body = PLAYERMODEL_SET::GetTag(t, 4) ? PLAYERMODEL_SET::GetPart(t, 4, 2) : nullptr;
    PlayerCloth_AddUser(body ? body->GetFirstSkeleton() : nullptr);
    delete t;
  } else {
    PlayerCloth_AddUser(nullptr);
  }
  if (services.GameText_AcquireHandAnimations)
    services.GameText_AcquireHandAnimations(PLAYERMODEL_HAND_ANIMATIONS[0], PLAYERMODEL_HAND_ANIMATIONS[1]);
  if (services.Presentation_ResolvePropTable) services.Presentation_ResolvePropTable();
  // Sized from the first group's player count: 10 players give 2 * 10 + 6 = 26 textures. A nested
  // group does not enlarge the pool.
  PlayerModel_CreateTexturePool(2u * static_cast<uint32_t>(count) + 6u, PLAYERMODEL_POOL_SIZE, PLAYERMODEL_POOL_SIZE,
                                PLAYERMODEL_POOL_FORMAT, PLAYERMODEL_POOL_LEVELS);
  // Acquired after the pool exists; StopModule gives them back before it destroys the pool.
  PlayerModel_AcquireDynamicTextures(PlayerModel_GetBenchDynamicTextures());
  EmptyList();
  // Both tables start on the built-in row and stay there until PlayerModel_SelectMarkTables
  // replaces them.
  manager.mark_tables[0] = manager.mark_tables[1] = kMarkRow;
}

void StopModule() {
  PlayerModel_ReleaseReplayPoses();
  PlayerModel_ReleaseUniformModelTables();
  PlayerModel_ReleaseSharedBodies();
  // Writes only the head, so it is valid even though the last group's block, and the nodes in it,
  // have already been freed.
  EmptyList();
  manager.mark_tables[0] = manager.mark_tables[1] = nullptr;
  if (services.GameText_ReleaseHandAnimations) services.GameText_ReleaseHandAnimations();
  if (services.Presentation_ClearPropTable) services.Presentation_ClearPropTable();
  PlayerModel_ReleaseDynamicTextures(PlayerModel_GetBenchDynamicTextures());
  PlayerModel_DestroyTexturePool();
}

// The group block's size and alignment for these players.
void MeasureBlock(PLAYERMODEL_SET* t, PLAYERGAMEDATA_ITERATOR* players, uint64_t* size, uint32_t* alignment) {
  // A dry run of Instantiate: for each player a node, the set at its own alignment, the optional
  // record and spray, then the rig values. Any change to the layout must be made in both
  // functions.
  uint64_t s = 0;
  uint32_t a = 16;
  for (MATCH_PLAYER* p = players->First(); p; p = players->Next()) {
    PLAYERMODEL_SET::Measure(t, p);
    // Offsets here start at 0 while Instantiate aligns real addresses. The two agree because the
    // block itself is allocated at the largest alignment found.
    s = AlignUp(s + sizeof(PLAYERMODEL_NODE), t->instance_alignment);
    if (t->instance_alignment > a) a = t->instance_alignment;
    s += static_cast<uint32_t>(t->instance_size);
    if (HasCloth(t, p)) {
      s = AlignUp(AlignUp(s, 4) + sizeof(PLAYERMODEL_DYNAMIC_RECORD), 16);
      s += sizeof(PLAYERSWEAT_SPRAY);
    }
    // The rig values take 24 * 4 = 96 bytes, a multiple of 16, so the next player's node again
    // starts on a 16-byte boundary.
    s = AlignUp(s, 16) + PLAYERMODEL_RIG_VALUES * sizeof(float);
  }
  *size = s;
  *alignment = a;
}

void Instantiate(PLAYERMODEL_SET* t, PLAYERGAMEDATA_ITERATOR* players, uint8_t* block,
                 const PLAYERMODEL_OPTIONS* options) {
  uintptr_t cursor = reinterpret_cast<uintptr_t>(block);
  int32_t index = 0;
  for (MATCH_PLAYER* p = players->First(); p; p = players->Next(), ++index) {
    PLAYERMODEL_SET::Measure(t, p);
    auto* node = new (reinterpret_cast<void*>(cursor)) PLAYERMODEL_NODE{};
    cursor = AlignUp(cursor + sizeof(PLAYERMODEL_NODE), t->instance_alignment);
    auto* at = reinterpret_cast<uint8_t*>(cursor);
    // Moves the cursor past what the set used, which must stay within the instance_size measured
    // for this player. A null result still leaves a linked node; the passes test for the set
    // before using it.
    PLAYERMODEL_SET* set = PLAYERMODEL_SET::Instantiate(t, p, &at);
    cursor = reinterpret_cast<uintptr_t>(at);
    if (set) set->player_index = index;
    PLAYERMODEL_DYNAMIC_RECORD* dynamic = nullptr;
    PLAYERSWEAT_SPRAY* spray = nullptr;
    const int32_t cloth = HasCloth(t, p);
    if (cloth) {
      cursor = AlignUp(cursor, 4);
      dynamic = new (reinterpret_cast<void*>(cursor)) PLAYERMODEL_DYNAMIC_RECORD{};
      cursor = AlignUp(cursor + sizeof(PLAYERMODEL_DYNAMIC_RECORD), 16);
      spray = new (reinterpret_cast<void*>(cursor)) PLAYERSWEAT_SPRAY{};
      cursor = AlignUp(cursor + sizeof(PLAYERSWEAT_SPRAY), 16);
    } else {
      cursor = AlignUp(cursor, 16);
    }
    // Zeroed here because the memory comes raw from the heap.
    auto* rig = reinterpret_cast<float*>(cursor);
    for (int32_t i = 0; i < PLAYERMODEL_RIG_VALUES; ++i) rig[i] = 0.0f;
    cursor += PLAYERMODEL_RIG_VALUES * sizeof(float);
    if (cloth) {
      PlayerModel_AcquireDynamicTextures(dynamic);
      PlayerSweat_Clear(spray);
      PlayerSweat_Init(spray, DropletTexture(p));
    }
    node->dynamic_record = dynamic;
    node->sweat_spray = spray;
    node->rig_values = rig;
    // The player's only link to his node: draw requests and the group's end both find it through
    // this pointer.
    p->draw_node = node;
    if (set) PLAYERMODEL_SET::Attach(set, p, options);
    node->set = set;
    // Mode 0 keeps the player undrawn until his first draw request.
    node->mode = 0;
    node->highlight = node->alternate_shoes = 0;
    node->special = p->option_word != 0;
    node->no_cloth = p->staff;
    node->player = p;
    Link(node);
  }
}

// The writer's mark word around one node's draw.
template <typename F>
void Marked(PLAYERMODEL_NODE* node, F draw) {
  // The old word is put back after the draw, so one player's mark does not leak into the next.
  // Without a writer the draw still runs, unmarked.
  GFX_COMMAND_WRITER* writer = Gfx_GetCommandWriter();
  const int32_t saved = writer ? writer->mark_word : 0;
  if (writer) writer->mark_word = PlayerModel_NodeMarkClass(node, saved);
  draw();
  if (writer) writer->mark_word = saved;
}

// Follows the next links, which run from near to far only once the prepare pass has sorted them.
// The successor is read before the call, so the callback may unlink its own node.
template <typename F>
void NearestFirst(F f) {
  for (PLAYERMODEL_NODE* n = Head()->next; n && n != Head();) {
    PLAYERMODEL_NODE* next = n->next;
    f(n);
    n = next;
  }
}

// The same walk over the previous links; the sort has to keep both directions consistent for this
// order to hold.
template <typename F>
void FarthestFirst(F f) {
  for (PLAYERMODEL_NODE* n = Head()->previous; n && n != Head();) {
    PLAYERMODEL_NODE* previous = n->previous;
    f(n);
    n = previous;
  }
}

int32_t Live(const PLAYERMODEL_NODE* n) { return n->set && n->mode != 0; }

// Passes 0 as the last draw argument where the other drawing passes give 1, and leaves the effect
// group alone.
void PassReflection() {
  FarthestFirst([](PLAYERMODEL_NODE* n) {
    if (!Live(n)) return;
    Marked(n, [n] {
      PLAYERMODEL_SET::DrawFirst(n->set, n, 0);
      PLAYERMODEL_SET::DrawSecond(n->set, n, 0);
    });
  });
}

void PassBodies() {
  NearestFirst([](PLAYERMODEL_NODE* n) {
    if (!Live(n)) return;
    Marked(n, [n] {
      Gfx_SetEffectGroup(n->effect_group);
      PLAYERMODEL_SET::DrawFirst(n->set, n, 1);
    });
  });
  // Back to group 0, so that later draws do not inherit the last player's group.
  Gfx_SetEffectGroup(0);
}

void PassHeads() {
  // A separate walk, so every player is marked before the first one draws. It tests no mode, so
  // cloth players without a request this frame are included.
  FarthestFirst([](PLAYERMODEL_NODE* n) {
    if (n->set && !n->no_cloth) PLAYERMODEL_SET::MarkOnCourt(n->set, n);
  });
  FarthestFirst([](PLAYERMODEL_NODE* n) {
    if (!Live(n)) return;
    Marked(n, [n] {
      Gfx_SetEffectGroup(n->effect_group);
      PLAYERMODEL_SET::DrawSecond(n->set, n, 1);
    });
    // The spray is drawn after Marked has restored the mark word, but still under the player's
    // effect group.
    if (PLAYERMODEL_SET::HasCloth(n->set, n->no_cloth))
      PlayerSweat_Draw(static_cast<PLAYERSWEAT_SPRAY*>(n->sweat_spray));
    if (manager.arena_player_model && services.Arena_QueueModelInstance && n->world_matrices)
      services.Arena_QueueModelInstance(manager.arena_player_model, n->world_matrices);
  });
  Gfx_SetEffectGroup(0);
}

void PassPrepare() {
  // The order matters: the sort needs this frame's distances, and the updates then run in sorted
  // order. Nodes of mode 0 get the largest distance and gather at the far end.
  NearestFirst([](PLAYERMODEL_NODE* n) { n->distance = PlayerModel_GetNodeDistance(n); });
  PlayerModel_SortNodes(Head());
  NearestFirst([](PLAYERMODEL_NODE* n) {
    // Overrides the refresh value of the draw request, so a request made earlier in the frame
    // cannot cancel a refresh of all players.
    if (manager.refresh_all) n->refresh = 1;
    if (n->set) PLAYERMODEL_SET::Update(n->set, n);
  });
}

// Draws both halves of a player together before moving on to the next, with no effect group, spray
// or arena model.
void PassSingle() {
  FarthestFirst([](PLAYERMODEL_NODE* n) {
    if (!Live(n)) return;
    Marked(n, [n] {
      PLAYERMODEL_SET::DrawFirst(n->set, n, 1);
      PLAYERMODEL_SET::DrawSecond(n->set, n, 1);
    });
  });
}

void PassRigCompletion() {
  FarthestFirst([](PLAYERMODEL_NODE* n) {
    if (n->set) PLAYERMODEL_SET::CompleteRigJobs(n->set, n);
  });
}

void PassEndOfFrame() {
  FarthestFirst([](PLAYERMODEL_NODE* n) {
    if (n->set) PLAYERMODEL_SET::ClearFlags(n->set, n);
    // A request lasts one frame: a player who gets no new one is skipped by the drawing passes.
    n->mode = 0;
  });
  manager.refresh_all = 0;
  if (services.Arena_ApplyVenueColour) services.Arena_ApplyVenueColour(0);
}

using PASS = void (*)();
// Indexed by pass number. Pass 5 is a valid number without work here, which is why
// PlayerModel_DrawPass tests the entry for null.
constexpr PASS kPasses[8] = {&PassReflection, &PassBodies, &PassHeads, &PassPrepare,
                             &PassSingle,     nullptr,     &PassRigCompletion, &PassEndOfFrame};

}  // namespace player_manager_local

namespace PML = player_manager_local;

// The table is copied, so the caller's may go away. Null installs an empty one, and each use tests
// its entry before calling.
void PlayerModel_SetManagerServices(const PLAYERMODEL_MANAGER_SERVICES* services) {
  PML::services = services ? *services : PLAYERMODEL_MANAGER_SERVICES{};
}
const PLAYERMODEL_MANAGER_SERVICES& PlayerModel_GetManagerServices() { return PML::services; }
const PLAYERMODEL_MANAGER& PlayerModel_GetManager() { return PML::manager; }
void PlayerModel_SetRefreshAll(int32_t value) { PML::manager.refresh_all = value; }

void PlayerModel_BeginGroup(PLAYERGAMEDATA_ITERATOR* players, KZHEAPINTERFACE* heap,
                            const PLAYERMODEL_OPTIONS* options) {
  PLAYERMODEL_MANAGER& m = PML::manager;
  if (m.level >= PLAYERMODEL_GROUP_LEVELS) return;
  const int32_t count = PlayerIterator_Count(players);
  if (m.level == 0) PML::StartModule(count);
  // Recorded even when there are no players or no heap. The level still rises at the end, so such
  // a group needs its PlayerModel_EndGroup too.
  m.groups[m.level] = {nullptr, heap, count};
  if (count >= 1 && heap) {
    if (PLAYERMODEL_SET* t = PML::NewTemplate()) {
      uint64_t size = 0;
      uint32_t alignment = 16;
      PML::MeasureBlock(t, players, &size, &alignment);
      // The size is summed in 64 bits and refused above 0xFFFFFFFF, because Alloc takes 32 bits
      // and a truncated size would give too small a block.
      void* block = size > 0 && size <= 0xFFFFFFFFull
                        ? heap->Alloc(static_cast<uint32_t>(size), alignment, PML::kBlockPlacement,
                                      PLAYERMODEL_GROUP_FILE_HASH, PML::kGroupAllocLine)
                        : nullptr;
      if (block) {
        m.groups[m.level].block = block;
        PML::Instantiate(t, players, static_cast<uint8_t*>(block), options);
      }
      PLAYERMODEL_SET::Release(t);
      delete t;
    }
  }
  m.arena_player_model =
      PML::services.Arena_GetPlayerModelResource ? PML::services.Arena_GetPlayerModelResource(0) : nullptr;
  m.refresh_all = 0;
  PlayerModel_SetCullingMode(2);
  PlayerModel_SetFaceInPlace(1);
  // Raised last: until here m.level is the index of the group being built, afterwards the group is
  // found at m.level - 1.
  ++m.level;
}

void PlayerModel_EndGroup(PLAYERGAMEDATA_ITERATOR* players) {
  PLAYERMODEL_MANAGER& m = PML::manager;
  if (m.level <= 0) return;
  // Must yield the players the group was begun with. Their nodes lie in the block freed below, and
  // only nodes reached here are torn down and unlinked.
  if (players)
    for (MATCH_PLAYER* p = players->First(); p; p = players->Next()) {
      auto* node = static_cast<PLAYERMODEL_NODE*>(p->draw_node);
      if (!node) continue;
      PlayerSweat_Clear(static_cast<PLAYERSWEAT_SPRAY*>(node->sweat_spray));
      PlayerModel_ReleaseDynamicTextures(static_cast<PLAYERMODEL_DYNAMIC_RECORD*>(node->dynamic_record));
      if (node->set) {
        PLAYERMODEL_SET::Release(node->set);
        // The set was built inside the group's block, so only its destructor runs; its memory goes
        // with the block.
        node->set->~PLAYERMODEL_SET();
        node->set = nullptr;
      }
      PML::Unlink(node);
      p->draw_node = nullptr;
    }
  PLAYERMODEL_GROUP& g = m.groups[m.level - 1];
  if (g.block) {
    if (g.heap) g.heap->Free(g.block, PLAYERMODEL_GROUP_FILE_HASH, PML::kGroupFreeLine);
    g = PLAYERMODEL_GROUP{};
  }
  if (--m.level == 0) PML::StopModule();
}

void PlayerModel_SetDrawRequest(MATCH_PLAYER* player, const PLAYERMODEL_DRAWREQUEST* request) {
  if (!player || !request || !player->draw_node) return;
  auto* node = static_cast<PLAYERMODEL_NODE*>(player->draw_node);
  // A player is drawn from his pose and world matrices: a request without
  // them, or of a mode outside 0..4, draws nothing.
  const int32_t mode =
      request->mode >= 0 && request->mode <= 4 && request->pose && request->world_matrices ? request->mode : 0;
  node->mode = mode;
  // A nonzero alternate_table picks table 0, otherwise table 1. With the built-in row, mode 2
  // gives mark index 1 and mode 3 gives 0.
  const int32_t* table = PML::manager.mark_tables[request->alternate_table ? 0 : 1];
  node->mark_index = table ? table[mode] : 0;
  // These are stored as pointers, not copied, so the caller's matrices and rig inputs must stay
  // valid until the frame's passes have used them.
  node->pose = request->pose;
  node->world_matrices = request->world_matrices;
  node->jersey_slot = request->jersey_slot;
  node->shorts_slot = request->shorts_slot;
  node->request_word = request->request_word;
  node->cloth_time_step = request->cloth_time_step;
  node->refresh = request->refresh;
  node->face_source = request->face_source;
  node->expression = request->expression;
  node->expression_flag = request->expression_flag;
  node->hand_poses[0] = request->hand_poses[0];
  node->hand_poses[1] = request->hand_poses[1];
  node->highlight = request->highlight != 0;
  node->alternate_shoes = request->alternate_shoes != 0;
  node->special = player->option_word != 0;
  node->effect_group = request->effect_group;
  if (!node->set || !PLAYERMODEL_SET::HasCloth(node->set, player->staff)) return;
  auto* dynamic = static_cast<PLAYERMODEL_DYNAMIC_RECORD*>(node->dynamic_record);
  if (!dynamic) return;
  dynamic->state[1] = request->dynamic_state;
  // The steps depend on each other: the amount is accumulated, the level is computed from the
  // record, and that new level drives the spray.
  PlayerSweat_Accumulate(dynamic, request->sweat_amount);
  PlayerSweat_ComputeLevel(dynamic, player);
  PlayerSweat_Update(static_cast<PLAYERSWEAT_SPRAY*>(node->sweat_spray), request->sweat_active, request->sweat_mode,
                     request->sweat_spread, request->sweat_position, request->sweat_velocity, dynamic->level);
}

void PlayerModel_DrawPass(int32_t pass) {
  // The head's next link is null until the first group has started the module, so earlier calls do
  // nothing.
  if (pass < 0 || pass > 7 || !PML::kPasses[pass] || !PML::Head()->next) return;
  PML::kPasses[pass]();
}

float PlayerModel_GetNodeDistance(const PLAYERMODEL_NODE* node) {
  // The largest float sorts undrawn players behind all drawn ones.
  if (!node || node->mode == 0) return PLAYERMODEL_NOT_DRAWN_DISTANCE;
  GFX_VIEW* view = Gfx_GetCurrentView();
  if (!view || !node->world_matrices) return 0.0f;
  // camera_to_world is read below and would be stale without this.
  if (view->dirty & PML::kViewDirtyOrientation) view->UpdateOrientation();
  // Without the menu's zoom (which widens it for a wide display) the zoom
  // is the view's first value, its horizontal scale.
  const float z = PML::services.VelkoMenu_GetViewZoom ? PML::services.VelkoMenu_GetViewZoom(view)
                                                      : view->projection.m[0][0];
  // Guards the division. Returning 0 here, as for a missing view, makes the drawn nodes equal, and
  // the stable sort leaves their order alone.
  if (z == 0.0f) return 0.0f;
  // Row 3 of the first matrix is the player's position. An offset of (3, 4, 0) is 5 units away,
  // and at zoom 2 it counts as 2.5, so zooming in brings players nearer.
  const float* p = node->world_matrices[0].m[3];
  const float* e = view->camera_to_world.m[3];
  float sum = 0.0f;
  for (int32_t i = 0; i < 4; ++i) sum += (p[i] - e[i]) * (p[i] - e[i]);
  return std::sqrt(sum) / z;
}

void PlayerModel_SortNodes(PLAYERMODEL_NODE* head) {
  if (!head || !head->next || head->next == head) return;
  // Insertion along the next links: a node moves towards the head past
  // every strictly farther node, so equal distances keep their order.
  PLAYERMODEL_NODE* n = head->next->next;
  while (n != head) {
    // Saved first, because moving the node rewrites its next link.
    PLAYERMODEL_NODE* following = n->next;
    PLAYERMODEL_NODE* before = n->previous;
    if (before != head && before->distance > n->distance) {
      // Takes the node out, then searches backwards for its place. Distances 5, 3, 4 become 3, 5,
      // 4 when 3 moves to the front, then 3, 4, 5 when 4 stops behind 3.
      before->next = following;
      following->previous = before;
      PLAYERMODEL_NODE* at = before->previous;
      while (at != head && at->distance > n->distance) at = at->previous;
      n->previous = at;
      n->next = at->next;
      at->next->previous = n;
      at->next = n;
    }
    n = following;
  }
}

int32_t PlayerModel_NodeMarkClass(const PLAYERMODEL_NODE* node, int32_t current) {
  // A word of 0 is kept, so a node does not switch marking on by itself. Otherwise the first match
  // wins and values are not combined: a special player who is also highlighted gets 8.
  if (current == 0 || !node) return current;
  if (node->special) return 8;
  if (node->alternate_shoes) return 2;
  if (node->highlight) return 4;
  return 1;
}

// Call it after the first group has begun, since starting the module resets both tables. A detail
// level outside 0..2, or no service to ask, uses row 0.
void PlayerModel_SelectMarkTables() {
  int32_t level = PlayerModel_GetPlayerServices().detail_level ? PlayerModel_GetPlayerServices().detail_level() : 0;
  if (level < 0 || level > 2) level = 0;
  PML::manager.mark_tables[0] = PML::kMarkRows[level];
  std::memcpy(PML::selected_row, PML::kMarkRows[level], sizeof PML::selected_row);
  PML::manager.mark_tables[1] = PML::selected_row;
}

void PlayerModel_BindAllUniformTextures(PLAYERGAMEDATA_ITERATOR* players, int32_t count) {
  if (!players) return;
  int32_t index = 0;
  // The index is the player's place in the iterator, the same numbering Instantiate stores in
  // player_index.
  for (MATCH_PLAYER* p = players->First(); p && index < count; p = players->Next(), ++index)
    PlayerModel_BindUniformTextures(p, index);
}

void PlayerModel_StartFromIterator(PLAYERGAMEDATA_ITERATOR* players, int32_t count) {
  if (!players) return;
  PlayerModel_BindAllUniformTextures(players, count);
  static constexpr PLAYERMODEL_OPTIONS kSceneOptions = {0, 1, 1};
  // count limits only the texture binding above; the group takes in every player the iterator
  // yields.
  PlayerModel_BeginGroup(players, Main_GetMainHeap(), &kSceneOptions);
}

void PlayerModel_ComputeBoneMatrices(const KZMATRIX* root, const KZMATRIX* local, KZMATRIX* out) {
  // The service takes its output first and the root last, the reverse of this function's order.
  // Without the service, or with a null argument, out is left untouched.
  if (PML::services.Franchise_EvalSharedSkeleton && root && local && out)
    PML::services.Franchise_EvalSharedSkeleton(out, local, root);
}

void PlayerModel_LoadSharedBodies() {
  PLAYERMODEL_MANAGER& m = PML::manager;
  // Drops what an earlier load left, so loading twice does not leak the block, and all four
  // entries start null.
  PlayerModel_ReleaseSharedBodies();
  auto* body = static_cast<GFX_SCENE_INSTANCE*>(Util_FindResource(KZRESOURCE_DATA_KIND, 0, PLAYERMODEL_SHARED_BODY,
                                                                  PLAYERMODEL_SCENE_TYPE, 0, nullptr, 0));
  if (!body) return;
  GFX_SCENE_NODE* nodes = body->Nodes();
  for (int32_t i = 0; nodes && i < body->node_count; ++i) nodes[i].pass_mask = 0xffffffffu;
  int32_t size = 0;
  uint32_t alignment = 1;
  // Called without memory to learn the size and alignment one instance needs.
  PlayerModel_CreateSceneInstance(body, PLAYERMODEL_SHARED_BODY_FLAGS, &size, &alignment, nullptr);
  KZHEAPINTERFACE* heap = Main_GetMainHeap();
  // Rounding to the alignment keeps the second and third bodies aligned: 1000 bytes at alignment
  // 128 become 1024, and the block 3072.
  const uint32_t stride = static_cast<uint32_t>(PML::AlignUp(static_cast<uint32_t>(size), alignment));
  m.shared_body_block =
      heap && stride ? heap->Alloc(3 * stride, alignment, KZHEAP_PLACEMENT_DEFAULT, PML::kBodyFileHash, PML::kBodyAllocLine)
                     : nullptr;
  auto* place = static_cast<uint8_t*>(m.shared_body_block);
  for (int32_t k = 0; k < 4; ++k) {
    const uint32_t kind = PLAYERMODEL_SHARED_BODY_KINDS[k];
    // The kind with hash 0 is the resource itself, unmorphed, so it takes no room in the block;
    // that is why three strides are enough for four kinds.
    if (kind == 0) {
      m.shared_bodies[k] = body;
      continue;
    }
    // Without the block only the resource's own entry is filled, and the other kinds stay null.
    if (!place) continue;
    GFX_SCENE_INSTANCE* built = PlayerModel_BuildSceneInstance(body, PLAYERMODEL_SHARED_BODY_FLAGS, place, nullptr);
    place += stride;
    m.shared_bodies[k] = built;
    if (!built) continue;
    auto* parts = reinterpret_cast<GFX_SCENE_PART*>(built->Parts());
    for (int32_t p = 0; parts && p < built->part_count; ++p) {
      GFX_MODEL* model = parts[p].model.get();
      // The kind's hash names a morph of the model. Its weight goes to full in every part that has
      // it, and parts without it keep their shape.
      const int32_t target = model ? Gfx_FindModelMorph(model, kind) : -1;
      if (target < 0 || !parts[p].parameter_values) continue;
      float* weights = reinterpret_cast<float*>(const_cast<uint8_t*>(parts[p].parameter_values.get()));
      weights[target] = 1.0f;
    }
  }
}

void PlayerModel_ReleaseSharedBodies() {
  PLAYERMODEL_MANAGER& m = PML::manager;
  for (int32_t k = 0; k < 4; ++k) {
    // The entry of kind 0 is the found resource, not an instance built here, so only its pointer
    // is dropped.
    if (m.shared_bodies[k] && PLAYERMODEL_SHARED_BODY_KINDS[k] != 0) PlayerModel_ReleaseSceneInstance(m.shared_bodies[k]);
    m.shared_bodies[k] = nullptr;
  }
  // Freed after the loop, because the instances released there live inside this block.
  if (m.shared_body_block)
    if (KZHEAPINTERFACE* heap = Main_GetMainHeap()) heap->Free(m.shared_body_block, PML::kBodyFileHash, PML::kBodyFreeLine);
  m.shared_body_block = nullptr;
}

GFX_SCENE_INSTANCE* PlayerModel_GetSharedBody(int32_t kind) {
  return kind >= 0 && kind < 4 ? PML::manager.shared_bodies[kind] : nullptr;
}
