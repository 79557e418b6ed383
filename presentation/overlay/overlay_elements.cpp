/*
 * Keeps the overlay elements shown over the game, moving fixed pool records between the manager's
 * free list and its layer lists. Showing an element starts a state machine that finds its UI scene
 * or menu layout, acquires a package if needed and waits for images. The per-frame update then
 * starts the element, runs its queued commands and hides it when its time or animation is over;
 * the draw pass places and draws the layouts, while UI scenes are steered through database values
 * and events. Hiding only marks a record, and the update removes it later. Overlay_Init must run
 * first, since it builds the free lists.
 */
#include "presentation/overlay/overlay_elements.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/resource/resource_lookup.h"
#include "engine/resource/resource_registry.h"
#include "gameplay/players/ratings/player_rating.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/state/league_header.h"
#include "league/game_mode/state/shared_cache.h"
#include "audio/sound/positioned_sounds.h"
#include "presentation/overlay/media/movie.h"
#include "presentation/overlay/overlay_materials.h"
#include "presentation/overlay/overlay_packages.h"
#include "presentation/overlay/overlay_setups.h"
#include "presentation/overlay/overlay_text.h"
#include "presentation/overlay/overlay_ui.h"
#include "presentation/overlay/panels/data_panels.h"
#include "presentation/overlay/panels/drills_hud.h"
#include "presentation/overlay/panels/small_panels.h"
#include "presentation/overlay/posed/portrait_capture.h"
#include "presentation/overlay/scorebug/scorebug.h"
#include "render/command/render_targets.h"
#include "render/view/view.h"
#include "ui/layout/layout.h"
#include "ui/scene/ui_element.h"
#include "ui/layout/layout_format.h"
#include "ui/layout/layout_items.h"
#include "ui/menu/draw/menu_layer.h"
#include "ui/menu/menu_process.h"
#include "ui/menu/ui_system.h"
#include "ui/menu/ui_view.h"
#include "ui/scene/ui_database.h"
#include "ui/text/game_text_front_end.h"

static_assert(OVERLAY_SCENE_RATE == 0x178A740Bu && OVERLAY_FLOAT_TYPE == 0x3EF19C25u);

namespace overlay_elements_local {

// The manager Overlay_GetManager returns. Resolving and the lookup by name use it directly, while
// functions with a manager parameter work on the one they are given.
OVERLAY_MANAGER manager = {};
OVERLAY_PARAMETER parameters[OVERLAY_PARAMETER_POOL] = {};
// Head of the unused parameter records, shared by the parameter lists of all elements. A record is
// either in this chain or in one list, linked through the same next field.
OVERLAY_PARAMETER* free_parameters = nullptr;
OVERLAY_COMMAND commands[OVERLAY_COMMAND_POOL] = {};
OVERLAY_COMMAND* free_commands = nullptr;
// Draw priority by layer: an element shown in layer 0 gets 100, one in layer 3 gets -50. It
// replaces the 25 that Overlay_InitElement sets.
const int8_t kLayerPriority[OVERLAY_LAYERS] = {100, 0, -20, -50};
// Function pointers supplied from outside. Each is optional, so a call must be preceded by a null
// test, as the calls below are.
OVERLAY_REGISTRY_SERVICES services;

// The pending-logo and pending-portrait lists: the owner's hash and the
// records it waits for.
struct PENDING {
  // Name hash of the one element that holds the list; 0 means the list is free to be claimed.
  uint32_t owner;
  int32_t count;
  // Sized for portraits but used by both lists; AddPending is told each list's own limit.
  const void* records[OVERLAY_PENDING_PORTRAITS];
};
PENDING logos = {};
PENDING portraits = {};

// The title-safe area is this share of the screen.
constexpr float kTitleSafe = 0.9f;
// An anchor preset's codes (presets 0..9, laid out as a keypad): 0 none,
// 1 left or bottom, 2 right or top, 3 centre.
constexpr int8_t kAnchorHorizontal[10] = {0, 1, 3, 2, 1, 3, 2, 1, 3, 2};
// Read together with the horizontal row: preset 1 is left and top (1, 2), preset 5 is centred both
// ways (3, 3) and preset 9 is right and bottom (2, 1).
constexpr int8_t kAnchorVertical[10] = {0, 2, 2, 2, 3, 3, 3, 1, 1, 1};
// Share of the canvas that Overlay_PlaceLayoutElement keeps free at an edge. It equals the margin
// kTitleSafe leaves on one side, (1 - 0.9) / 2.
constexpr float kLayoutMargin = 0.05f;

// The four scorebugs "NewScorebug" stands for, in the order they are tried.
const char16_t* const kScorebugs[] = {u"NewScorebug", u"GreatestPlayersScorebug6070",
                                      u"GreatestPlayersScorebug6070Yellow", u"GreatestPlayersScorebug8090"};

}  // namespace overlay_elements_local

// Overwrites the whole record, so the links, layout and parameters it held must already be
// released: they are forgotten here, not freed.
void Overlay_InitElement(OVERLAY_ELEMENT* e, uint32_t name_hash) {
  if (!e) return;
  *e = OVERLAY_ELEMENT{};
  e->name_hash = name_hash;
  // Images count as ready from the start. Overlay_ApplyElementParameters clears that bit, so an
  // element that never calls it does not wait on the pending lists.
  e->flags = OVERLAY_FLAG_VISIBLE | OVERLAY_FLAG_AUTO_HIDE | OVERLAY_FLAG_HIDE_ALL | OVERLAY_FLAG_IMAGES_READY;
  e->display_time_left = OVERLAY_FOREVER;
  e->scale = 1.0f;
  e->opacity = 255;
  e->draw_priority = 25;
}

namespace overlay_elements_local {

// Accepts null because an element may have no current command. The record goes to the head of the
// chain, so the last one returned is the next one taken.
void ReturnCommand(OVERLAY_COMMAND* c) {
  if (!c) return;
  c->next = free_commands;
  free_commands = c;
}

// Visitor for UiScene_VisitNodes. The context points at the caller's float, which must live
// through the visit, and the rate is written to each visited node that has a database, not just to
// clock nodes.
void WriteRate(UI_SCENE_NODE* node, void* context) {
  if (!node->database) return;
  const UI_VALUE rate = UI_VALUE::Float(*static_cast<float*>(context));
  node->database->SetValue(OVERLAY_SCENE_RATE, &rate);
}

// Depth-first search that tests a node before its children, so the first clock in tree order is
// the one whose time is read and set.
UI_SCENE_NODE* FindClock(UI_SCENE_NODE* node) {
  if (!node) return nullptr;
  if (node->kind == OVERLAY_CLOCK_NODE_KIND) return node;
  for (UI_SCENE_NODE* c = node->first_child; c; c = c->next)
    if (UI_SCENE_NODE* found = FindClock(c)) return found;
  return nullptr;
}

int32_t IsContextLoaded(uint32_t hash) {
  return Util_FindContext(&Util_GetResourceRegistry().contexts, hash) ? 1 : 0;
}

// League mode 4 counts as present without a lookup; otherwise both contexts must be registered.
// The manager asks again until the answer is 1 and then keeps it until the next Overlay_Init.
int32_t ComputeContextsPresent(const OVERLAY_MANAGER* m) {
  if (GameMode_GetLeagueMode() == 4) return 1;
  return IsContextLoaded(m->context_a) && IsContextLoaded(m->context_b) ? 1 : 0;
}

MENU_LAYOUT* FindLayout(uint32_t context, uint32_t name_hash) {
  return static_cast<MENU_LAYOUT*>(
      Util_FindResource(KZRESOURCE_DATA_KIND, context, name_hash, VELKO_LAYOUT_TYPE, 0, nullptr, 0));
}

int32_t IsLayoutLoadedAnywhere(uint32_t name_hash) { return FindLayout(0, name_hash) ? 1 : 0; }

SHARED_RESOURCE_CACHE* Cache() { return GameMode_GetSharedCache(GAMEMODE_CACHE_MATCH); }

// Gives 0 without touching the cache when the name has no directory entry. An acquire is paired
// with a GameMode_ReleaseSharedResource, made by Overlay_ReleaseElement for an element's own
// package and by Overlay_UnloadElementPackage for a listed one.
int32_t AcquirePackage(uint32_t name_hash) {
  // A UI scene's package joins the UI contexts, where the runtime finds its
  // tree and scenes.
  KZRESOURCECONTEXT* parent = Overlay_IsUiDirectoryEntry(name_hash) ? VelkoMenu_GetRootUiContext() : nullptr;
  const char16_t* path = Overlay_FindDirectoryEntry(name_hash);
  if (!path) return 0;
  return GameMode_AcquireSharedResource(Cache(), name_hash, path, parent, nullptr, 0,
                                        Util_HashNameConst("overlay_elements"), 1)
             ? 1
             : 0;
}

// Only the owner can clear the list, so releasing one element leaves another's wait intact.
// Clearing sets the owner to 0, which lets the next element claim it.
void GiveUpPending(PENDING* list, uint32_t owner) {
  if (list->owner == owner) *list = PENDING{};
}

// The portrait the wait asks for: play type 6's historic-player one, else
// the player's.
const void* Portrait(const PLAYERDATA* player) {
  if (GameMode_GetPlayType() == 6)
    return services.FrontEndPage_GetLegendPortrait ? services.FrontEndPage_GetLegendPortrait(player) : nullptr;
  return services.Overlay_GetPlayerPortrait ? services.Overlay_GetPlayerPortrait(player) : nullptr;
}

// The owner's wait: every listed record's image there.
int32_t PendingReady(const PENDING& list, uint32_t owner, int32_t logos_list) {
  // An element that does not own the list has nothing to wait for here, and that includes one
  // whose records were refused because another element held it.
  if (list.owner != owner || list.owner == 0) return 1;
  for (int32_t i = 0; i < list.count; ++i) {
    if (logos_list) {
      // With team logos switched off for the play type the record is passed over, so it cannot
      // hold the element back.
      if (!manager.team_logo_context_enabled) continue;
      const TEAMDATA* team = static_cast<const TEAMDATA*>(list.records[i]);
      const int32_t loaded = services.GameText_IsTeamLogoLoaded && services.GameText_IsTeamLogoLoaded(team);
      if (!loaded) return 0;
    } else {
      const PLAYERDATA* player = static_cast<const PLAYERDATA*>(list.records[i]);
      const void* portrait = Portrait(player);
      if (!portrait) return 0;
    }
  }
  return 1;
}

// Adds a record to a pending list; 1 when it was listed.
int32_t AddPending(PENDING* list, uint32_t owner, const void* record, int32_t limit) {
  if (!record) return 0;
  // The first record claims a free list for its owner. Until GiveUpPending clears it, records of
  // other owners are refused.
  if (list->owner == 0) {
    list->owner = owner;
    list->count = 0;
  } else if (list->owner != owner) {
    return 0;
  }
  // A full list refuses the record, and the caller then makes no image request for it either.
  if (list->count >= limit) return 0;
  list->records[list->count++] = record;
  return 1;
}

void ApplySegmentToLayout(MENU_LAYOUT* layout, uint32_t segment) {
  for (MENU_SCENE_ITEM* item = VelkoMenu_FirstItem(layout); item; item = VelkoMenu_NextItem(layout, item))
    VelkoMenu_ApplyItemSegment(layout, item, segment);
}

void StartItemSound(uint32_t sound_hash) {
  if (sound_hash) Audio_PlaySound(sound_hash, nullptr, nullptr, 1.0f, nullptr, nullptr, nullptr, nullptr);
}

int32_t LayoutPlays(MENU_LAYOUT* layout) { return layout && !VelkoMenu_IsLayoutFinished(layout) ? 1 : 0; }

// The fallback process is static, so the returned pointer stays valid after the call and its other
// fields carry over from frame to frame; just the frame time is refreshed.
MENU_PROCESS* ProcessFor(MENU_PROCESS* process, float dt) {
  static MENU_PROCESS own = {};
  if (process) return process;
  own.frame_seconds = dt;
  return &own;
}

// Fills x, y, width and height from the layout's first item; this is the box that gets aligned to
// an anchor. A layout without items gives four zeros, and a first item that is not a rectangle
// gives its offset with a zero size.
void FindBox(MENU_LAYOUT* layout, float box[4]) {
  box[0] = box[1] = box[2] = box[3] = 0.0f;
  MENU_ITEM* first = VelkoMenu_FirstItemRecord(layout);
  if (!first) return;
  if (first->kind == MENU_ITEM_RECTANGLE) {
    const MENU_RECTANGLE_ITEM* r = reinterpret_cast<const MENU_RECTANGLE_ITEM*>(first);
    box[0] = r->x + first->offset[0];
    box[1] = r->y + first->offset[1];
    box[2] = static_cast<float>(r->width);
    box[3] = static_cast<float>(r->height);
    return;
  }
  box[0] = first->offset[0];
  box[1] = first->offset[1];
}

}  // namespace overlay_elements_local

namespace OEL = overlay_elements_local;

// Fixes the second argument at 1, which gives the one-argument form in which Portrait calls its
// service.
const void* Overlay_DefaultPlayerPortrait(const PLAYERDATA* player) { return Overlay_GetPlayerPortrait(player, 1); }
int32_t Overlay_DefaultTeamLogoLoaded(const TEAMDATA* team) { return GameText_FindTeamLogoTexture(team) != nullptr; }
// The running match's two teams (the next match's are the same while one runs).
int32_t Overlay_DefaultIsMatchTeam(const TEAMDATA* team) {
  return team && (team == GameMode_GetHomeTeam() || team == GameMode_GetAwayTeam());
}

// Copies the table, so the caller's own need not stay alive. Null clears all services, which the
// null tests before the calls allow for.
void Overlay_SetRegistryServices(const OVERLAY_REGISTRY_SERVICES* services) {
  OEL::services = services ? *services : OVERLAY_REGISTRY_SERVICES{};
}
const OVERLAY_REGISTRY_SERVICES& Overlay_GetRegistryServices() { return OEL::services; }

OVERLAY_MANAGER* Overlay_GetManager() { return &OEL::manager; }

OVERLAY_ELEMENT* Overlay_GetCurrentElement() { return OEL::manager.current; }
void Overlay_SetCurrentElement(OVERLAY_ELEMENT* element) { OEL::manager.current = element; }

// A pointer takes two neighbouring 32-bit words, so the index must leave room for one more: with 8
// words, 6 is the last index accepted. A bad index or a null parameter gives null. The memcpy is
// needed because the words need not be aligned for a pointer.
const void* Overlay_GetParameterObject(const OVERLAY_PARAMETER* parameter, int32_t word) {
  const void* object = nullptr;
  if (parameter && word >= 0 && word + 1 < OVERLAY_PARAMETER_WORDS)
    std::memcpy(&object, &parameter->words[word], sizeof object);
  return object;
}

void Overlay_SetParameterObject(OVERLAY_PARAMETER* parameter, int32_t word, const void* object) {
  if (parameter && word >= 0 && word + 1 < OVERLAY_PARAMETER_WORDS)
    std::memcpy(&parameter->words[word], &object, sizeof object);
}

// Rebuilds the element chain of the given manager, but also the parameter and command pools and
// the pending lists, which all managers share. Live elements must be shut down beforehand, because
// the reset drops their layouts, packages and records without releasing them.
void Overlay_Init(OVERLAY_MANAGER* manager, uint32_t context_a, uint32_t context_b) {
  if (!manager) return;
  *manager = OVERLAY_MANAGER{};
  OEL::manager.current = nullptr;
  // Links the elements in array order. The last one's next is null, which is how Overlay_Show
  // recognises an empty pool.
  for (int32_t i = 0; i < OVERLAY_ELEMENT_POOL; ++i)
    manager->elements[i].next = i + 1 < OVERLAY_ELEMENT_POOL ? &manager->elements[i + 1] : nullptr;
  manager->free_head = &manager->elements[0];
  manager->context_a = context_a;
  manager->context_b = context_b;
  OEL::free_commands = nullptr;
  // Running from the last index to the first leaves record 0 at the head, since each return pushes
  // onto the front.
  for (int32_t i = OVERLAY_COMMAND_POOL - 1; i >= 0; --i) {
    OEL::commands[i] = OVERLAY_COMMAND{};
    OEL::ReturnCommand(&OEL::commands[i]);
  }
  OEL::logos = OEL::PENDING{};
  OEL::portraits = OEL::PENDING{};
  OEL::free_parameters = nullptr;
  for (int32_t i = OVERLAY_PARAMETER_POOL - 1; i >= 0; --i) {
    OEL::parameters[i] = OVERLAY_PARAMETER{};
    OEL::parameters[i].next = OEL::free_parameters;
    OEL::free_parameters = &OEL::parameters[i];
  }
  manager->package_count = 0;
  const int32_t play_type = GameMode_GetPlayType();
  manager->team_logo_context = OVERLAY_TEAM_LOGO_CONTEXT;
  // In play types not listed here, such as 3 and 5, PendingReady ignores logos.
  manager->team_logo_context_enabled = play_type == 0 || play_type == 1 || play_type == 2 || play_type == 4 ||
                                       play_type == 6 || play_type == 7;
  manager->contexts_present = OEL::ComputeContextsPresent(manager);
  manager->initialised = 1;
  manager->active = 1;
  Overlay_InitScorebugs();
  // The data panels belong to the global manager, so another manager neither starts, updates nor
  // ends them.
  if (manager == Overlay_GetManager()) Overlay_StartDataPanels();
}

// Elements are released first and the listed packages afterwards, so nothing shown still refers to
// a package when it goes. Clearing active last stops later updates from walking the layers and
// makes drawing return at once.
void Overlay_Shutdown(OVERLAY_MANAGER* manager) {
  if (!manager) return;
  if (manager == Overlay_GetManager() && manager->initialised) Overlay_EndDataPanels();
  Overlay_ShutdownScorebugs();
  Overlay_CancelAllLiveRenders();
  manager->current = nullptr;
  for (OVERLAY_ELEMENT*& head : manager->layers) {
    for (OVERLAY_ELEMENT* e = head; e;) {
      // Read before the release, which clears the link.
      OVERLAY_ELEMENT* next = e->next;
      const bool pooled = (e->flags & OVERLAY_FLAG_POOLED) != 0;
      Overlay_ReleaseElement(e);
      // Only records taken from the pool go back into it; an element linked in from elsewhere is
      // just released.
      if (pooled) {
        e->next = manager->free_head;
        manager->free_head = e;
      }
      e = next;
    }
    head = nullptr;
  }
  while (manager->package_count > 0) Overlay_UnloadElementPackage(manager, manager->packages[0]);
  manager->active = 0;
}

// Searches layer 0 first and, within a layer, the newest element first, and also returns hidden
// ones awaiting removal. When nothing matches, layer_out is left untouched.
OVERLAY_ELEMENT* Overlay_FindElement(OVERLAY_MANAGER* manager, uint32_t name_hash, int32_t* layer_out) {
  if (!manager) return nullptr;
  for (int32_t layer = 0; layer < OVERLAY_LAYERS; ++layer)
    for (OVERLAY_ELEMENT* e = manager->layers[layer]; e; e = e->next)
      if (e->name_hash == name_hash) {
        if (layer_out) *layer_out = layer;
        return e;
      }
  return nullptr;
}

// Passes over records that are hidden but not yet removed, so a name can be shown again before the
// update has cleared its old record away.
OVERLAY_ELEMENT* Overlay_FindShownElement(OVERLAY_MANAGER* manager, uint32_t name_hash) {
  if (!manager) return nullptr;
  for (OVERLAY_ELEMENT* layer : manager->layers)
    for (OVERLAY_ELEMENT* e = layer; e; e = e->next)
      if (e->name_hash == name_hash && !(e->flags & OVERLAY_FLAG_HIDDEN)) return e;
  return nullptr;
}

// Only the "NewScorebug" group skips hidden elements; another name can return one that is still
// waiting for removal.
OVERLAY_ELEMENT* Overlay_FindElementByName(const char16_t* name) {
  if (!name) return nullptr;
  OVERLAY_MANAGER* m = &OEL::manager;
  const uint32_t hash = Util_HashWideString(name, KZHASH_NO_LIMIT);
  if (hash == Util_HashNameConst("NewScorebug")) {
    for (const char16_t* bug : OEL::kScorebugs) {
      OVERLAY_ELEMENT* e = Overlay_FindElement(m, Util_HashWideString(bug, KZHASH_NO_LIMIT), nullptr);
      if (e && !(e->flags & OVERLAY_FLAG_HIDDEN)) return e;
    }
    return nullptr;
  }
  return Overlay_FindElement(m, hash, nullptr);
}

// Puts a pool record at the head of the layer, so the newest element of a layer is updated and
// drawn before the older ones. Resolving begins at once, but its result is not passed on: the
// returned element may still be waiting for its package or images.
OVERLAY_ELEMENT* Overlay_Show(OVERLAY_MANAGER* manager, uint32_t name_hash, int32_t layer) {
  if (!manager || !manager->free_head) return nullptr;
  // No second shown record of a name is made.
  if (OVERLAY_ELEMENT* shown = Overlay_FindShownElement(manager, name_hash)) return shown;
  if (layer < 0 || layer >= OVERLAY_LAYERS) return nullptr;
  OVERLAY_ELEMENT* e = manager->free_head;
  manager->free_head = e->next;
  Overlay_InitElement(e, name_hash);
  e->flags |= OVERLAY_FLAG_POOLED;
  e->draw_priority = OEL::kLayerPriority[layer];
  e->next = manager->layers[layer];
  if (e->next) e->next->previous = e;
  manager->layers[layer] = e;
  Overlay_ResolveElement(e);
  return e;
}

void Overlay_Hide(OVERLAY_MANAGER* manager, uint32_t name_hash) {
  Overlay_HideElement(Overlay_FindShownElement(manager, name_hash));
}

// Elements awaiting removal are not counted, because Overlay_HideElement clears the visible bit.
int32_t Overlay_CountLayerFlag(OVERLAY_MANAGER* manager, int32_t layer) {
  if (!manager || layer < 0 || layer >= OVERLAY_LAYERS) return 0;
  int32_t n = 0;
  for (const OVERLAY_ELEMENT* e = manager->layers[layer]; e; e = e->next) n += (e->flags & OVERLAY_FLAG_VISIBLE) != 0;
  return n;
}

// Looks for the element in the layer lists itself, so a pointer that is in none of them is not
// released. A record is in one list at most, so the search ends with the first match.
void Overlay_RemoveElement(OVERLAY_MANAGER* manager, OVERLAY_ELEMENT* element) {
  if (!manager || !element) return;
  if (manager->current == element) manager->current = nullptr;
  for (int32_t layer = 0; layer < OVERLAY_LAYERS; ++layer) {
    OVERLAY_ELEMENT* e = manager->layers[layer];
    while (e && e != element) e = e->next;
    if (!e) continue;
    // Overlay_Update keeps the element it will visit next in cursor. Moving it on lets a callback
    // remove exactly that element without the walk stepping into a wiped record.
    if (manager->cursor == e) manager->cursor = e->next;
    if (e->previous) e->previous->next = e->next;
    else manager->layers[layer] = e->next;
    if (e->next) e->next->previous = e->previous;
    // Read before the record is wiped, since the wipe clears the flags as well.
    const bool pooled = (e->flags & OVERLAY_FLAG_POOLED) != 0;
    Overlay_ReleaseElement(e);
    *e = OVERLAY_ELEMENT{};
    if (pooled) {
      e->next = manager->free_head;
      manager->free_head = e;
    }
    return;
  }
}

// The order matters. The layout goes before the package, because it may have been found in that
// package's context, and the pending waits are given up while name_hash still identifies the
// owner. The list links are cleared too, so a caller walking a list must read next beforehand. The
// flags are left as they were.
void Overlay_ReleaseElement(OVERLAY_ELEMENT* element) {
  if (!element) return;
  Overlay_CancelCommands(element);
  Overlay_CancelLiveRenders(element, nullptr);
  Overlay_DropUiScene(element);
  element->scene = nullptr;
  if (element->layout) VelkoMenu_ReleaseLayout(element->layout);
  element->layout = nullptr;
  if (element->package_requested) {
    GameMode_ReleaseSharedResource(OEL::Cache(), element->name_hash, nullptr);
    element->package_requested = 0;
  }
  OEL::GiveUpPending(&OEL::logos, element->name_hash);
  OEL::GiveUpPending(&OEL::portraits, element->name_hash);
  Overlay_FreeParameters(&element->parameters);
  element->name_hash = 0;
  element->next = element->previous = nullptr;
  element->state = 0;
}

// With restricted set, only elements carrying the restricted flag advance, and the score timers
// and data panels stand still. The render surface and the scorebug service are updated even while
// the manager is inactive.
void Overlay_Update(OVERLAY_MANAGER* manager, MENU_PROCESS* process, float dt, int32_t restricted) {
  if (!manager) return;
  Overlay_UpdateRenderSurface();
  if (OEL::services.Overlay_UpdateScorebugOverlays) OEL::services.Overlay_UpdateScorebugOverlays(dt);
  if (!manager->active) return;
  if (!manager->contexts_present) manager->contexts_present = OEL::ComputeContextsPresent(manager);
  if (!restricted && manager == Overlay_GetManager()) {
    Overlay_UpdateScoreChangeTimers(dt);
    Overlay_UpdateDataPanels(dt);
  }
  for (int32_t layer = 0; layer < OVERLAY_LAYERS; ++layer) {
    for (OVERLAY_ELEMENT* e = manager->layers[layer]; e; e = manager->cursor) {
      // Stored before the element's update, because the element may be unlinked during it and its
      // own next is then gone.
      manager->cursor = e->next;
      if (restricted && !(e->flags & OVERLAY_FLAG_RESTRICTED)) continue;
      manager->current = e;
      Overlay_UpdateElement(e, process, dt);
      // This is where a hidden element leaves its list and its record can be reused, so a pointer
      // kept from Overlay_Show must not be used after the element was hidden and updated.
      if (e->flags & OVERLAY_FLAG_HIDDEN) Overlay_RemoveElement(manager, e);
    }
  }
  manager->cursor = nullptr;
  manager->current = nullptr;
}

void Overlay_UpdateElement(OVERLAY_ELEMENT* element, MENU_PROCESS* process, float dt) {
  if (!element) return;
  // A ready element that has its layout or scene skips resolving. A ready UI element whose scene
  // is gone goes through it again, which tries to set the scene up afresh.
  const bool held = (element->flags & OVERLAY_FLAG_HIDDEN) || element->layout || element->scene;
  if (!(held && element->state == OVERLAY_STATE_READY) && !Overlay_ResolveElement(element)) return;
  if (element->ready_callback && !element->ready_called) {
    // Marked before the call, so the callback does not run a second time if it leads back into
    // this update.
    element->ready_called = 1;
    element->ready_callback(element);
  }
  // Done before the first start and also while the element is paused, so a paused element can
  // still be moved.
  if (element->placement_pending) {
    element->placement_pending = 0;
    Overlay_PlaceUiElement(element);
  }
  if (element->flags & (OVERLAY_FLAG_PAUSED | OVERLAY_FLAG_HIDDEN)) return;
  if (!(element->flags & OVERLAY_FLAG_STARTED)) {
    Overlay_StartElement(element);
    element->flags |= OVERLAY_FLAG_STARTED;
  }
  if (element->display_time_left != OVERLAY_FOREVER) {
    element->display_time_left -= dt;
    // The value must fall below zero: with 0.5 seconds left and steps of 0.25, the second step
    // reaches 0.0 and the third hides the element.
    if (element->display_time_left < 0.0f) {
      element->display_time_left = OVERLAY_FOREVER;
      Overlay_HideElement(element);
    }
  }
  const bool finished = element->ui_scene ? (!element->scene || !Overlay_IsElementAnimating(element->scene))
                                          : (element->layout && VelkoMenu_IsLayoutFinished(element->layout));
  // Auto-hide also needs an empty command queue. As a finished command stays current, an element
  // that has run one is not hidden here unless Overlay_CancelCommands clears it; it goes by its
  // display time, a hide command or a caller.
  if (finished && (element->flags & OVERLAY_FLAG_AUTO_HIDE) && !element->current_command && !element->first_command)
    Overlay_HideElement(element);
  Overlay_UpdateCommands(element, dt);
  // Comes after the commands, so a segment applied by a command in this frame is in place when the
  // clock is synced.
  if (!element->ui_scene && element->layout) VelkoMenu_SyncItemClock(element->layout, OEL::ProcessFor(process, dt));
}

void Overlay_StartElement(OVERLAY_ELEMENT* element) {
  if (!element) return;
  if (element->ui_scene) {
    Overlay_SendElementEvent(element, Util_HashNameConst("OverlayStart"));
    return;
  }
  // A layout's items that carry a sound start it.
  if (element->layout)
    for (MENU_SCENE_ITEM* item = VelkoMenu_FirstItem(element->layout); item;
         item = VelkoMenu_NextItem(element->layout, item))
      if (item->user_word) OEL::StartItemSound(item->user_word);
}

// Advances the element until it is ready or has to wait, and returns 1 only when it is ready and
// not hidden by its ready callback. States that can go on break out of the switch and loop at
// once; the first state returns 0, so its successor is tried on the next call. A packaged element
// passes through RESOLVE, LOADING, WAIT_IMAGES and READY.
int32_t Overlay_ResolveElement(OVERLAY_ELEMENT* e) {
  if (!e) return 0;
  OVERLAY_MANAGER* m = &OEL::manager;
  for (;;) {
    switch (e->state) {
      case OVERLAY_STATE_RESOLVE: {
        // A UI scene instance comes from its owner (the element's scene)
        // or from the UI runtime's loaded element of its name; layouts
        // are found by name in the overlay contexts first.
        Overlay_SetUpUiScene(e);
        if (e->scene) e->ui_scene = 1;
        uint32_t found = 0;
        if (!e->scene) {
          // The first context that holds the layout wins, so a layout in context_a is taken before
          // one of the same name in the element's own package. A context of 0 is skipped.
          const uint32_t order[] = {m->context_a, m->context_b, e->name_hash, OVERLAY_SCOREBUG_CONTEXT};
          for (uint32_t context : order)
            if (context && OEL::FindLayout(context, e->name_hash)) {
              found = context;
              break;
            }
        }
        if (found || e->scene) {
          if (found) e->context_hash = found;
          e->state = OVERLAY_STATE_WAIT_IMAGES;
        } else if (Overlay_FindDirectoryEntry(e->name_hash)) {
          e->ui_scene = e->ui_scene || Overlay_IsUiDirectoryEntry(e->name_hash);
          e->package_handle = OEL::AcquirePackage(e->name_hash);
          e->package_requested = 1;
          // The package's context goes by the element's own name hash, so READY will search there
          // first.
          e->context_hash = e->name_hash;
          e->state = OVERLAY_STATE_LOADING;
        } else if (Player_IsGameStarted() && !OEL::IsLayoutLoadedAnywhere(e->name_hash) && !m->contexts_present) {
          e->state = OVERLAY_STATE_WAIT_CONTEXTS;
        } else {
          // Nothing is known to wait for, yet the element moves on: READY makes a last search with
          // context 0 and hides the element if that fails too.
          e->state = OVERLAY_STATE_WAIT_IMAGES;
        }
        return 0;
      }
      case OVERLAY_STATE_WAIT_CONTEXTS:
        if (!m->contexts_present) m->contexts_present = OEL::ComputeContextsPresent(m);
        if (!m->contexts_present) return 0;
        // The search starts over, because the layout may be in the contexts that have now arrived.
        e->state = OVERLAY_STATE_RESOLVE;
        break;
      case OVERLAY_STATE_LOADING:
        if (!GameMode_IsSharedResourceReady(OEL::Cache(), e->name_hash)) return 0;
        e->state = OVERLAY_STATE_WAIT_IMAGES;
        break;
      case OVERLAY_STATE_WAIT_IMAGES:
        if (!(e->flags & OVERLAY_FLAG_IMAGES_READY)) {
          // Both lists must be complete. The bit is then set, so later calls do not ask for the
          // images again.
          if (!OEL::PendingReady(OEL::logos, e->name_hash, 1) || !OEL::PendingReady(OEL::portraits, e->name_hash, 0))
            return 0;
          e->flags |= OVERLAY_FLAG_IMAGES_READY;
        }
        e->state = OVERLAY_STATE_READY;
        break;
      case OVERLAY_STATE_READY: {
        if (e->layout) return 1;
        // The scene may have been missing in the first state, for instance while its package was
        // still loading, so it is set up again here.
        if (!e->scene && e->ui_scene) Overlay_SetUpUiScene(e);
        if (!e->scene) {
          MENU_LAYOUT* layout = e->context_hash ? OEL::FindLayout(e->context_hash, e->name_hash) : nullptr;
          if (!layout) layout = OEL::FindLayout(0, e->name_hash);
          if (!layout) {
            // Nothing can be shown. The flag is set directly, so the close callback does not run;
            // Overlay_Update then removes the element.
            e->flags |= OVERLAY_FLAG_HIDDEN;
            return 0;
          }
          // A setup given to this element wins over the one registered for its name.
          const VELKO_LAYOUT_BINDINGS* setup = e->setup_override ? e->setup_override : Overlay_FindLayoutSetup(e->name_hash);
          VelkoMenu_BindLayoutElements(layout, setup, 1, e->context_hash);
          layout->name_hash = e->name_hash;
          e->layout = layout;
          // A layout was found, so from here on the element is handled as one even if its
          // directory entry marked it as a UI scene.
          e->ui_scene = 0;
        }
        if (!e->ready_called) {
          e->ready_called = 1;
          if (e->ready_callback) e->ready_callback(e);
        }
        // Tested after the callback, which may have hidden the element. A layout bound above is
        // then finished and not shown.
        if (e->flags & OVERLAY_FLAG_HIDDEN) {
          if (e->layout) VelkoMenu_FinishTree(e->layout);
          return 0;
        }
        if (e->ui_scene) {
          // An index of 0 means no team look is applied.
          if (e->team_index) Overlay_ApplyTeamLook(e->scene, e->team_index);
          Overlay_PlaceUiElement(e);
        }
        return 1;
      }
      default: return 0;
    }
  }
}

// A node that is not a clock, or has no database, answers for its children, and one running clock
// below it is enough. A clock node answers for itself alone; its children are not asked.
int32_t Overlay_IsElementAnimating(UI_SCENE_NODE* node) {
  if (!node) return 0;
  if (node->kind != OVERLAY_CLOCK_NODE_KIND || !node->database) {
    for (UI_SCENE_NODE* c = node->first_child; c; c = c->next)
      if (Overlay_IsElementAnimating(c)) return 1;
    return 0;
  }
  float start = 0.0f, end = 0.0f, time = 0.0f, rate = 0.0f;
  int32_t visible = 1;
  KZUIDATABASE::GetFloat(node->database, OVERLAY_SCENE_START, &start);
  KZUIDATABASE::GetFloat(node->database, OVERLAY_SCENE_END, &end);
  KZUIDATABASE::GetFloat(node->database, OVERLAY_SCENE_TIME, &time);
  KZUIDATABASE::GetFloat(node->database, OVERLAY_SCENE_RATE, &rate);
  KZUIDATABASE::GetInt(node->database, OVERLAY_VISIBLE_VALUE, &visible);
  if (!visible || rate == 0.0f) return 0;
  // Which end stops the clock depends on its direction: one running from 0 to 2 is done at time 2
  // with rate 1, and at time 0 with rate -1.
  if (rate > 0.0f && time >= end) return 0;
  if (rate < 0.0f && time <= start) return 0;
  return 1;
}

void Overlay_UpdateCommands(OVERLAY_ELEMENT* e, float dt) {
  if (!e) return;
  OVERLAY_COMMAND* c = e->current_command;
  if (!c) {
    // Starting takes up this whole call; the command's delay is counted from the next update on.
    if (e->first_command) Overlay_StartNextCommand(e);
    return;
  }
  e->command_elapsed += dt;
  // The comparison is strict, so even a command with delay 0 waits for one update with a positive
  // dt.
  if (!(e->command_elapsed > c->delay)) return;
  // For a UI scene, a play or event command holds the queue until the animation ends. For a layout
  // that is so only with a nonzero delay; with delay 0 the next command can follow while the
  // layout still plays.
  if (c->kind == OVERLAY_COMMAND_PLAY || c->kind == OVERLAY_COMMAND_EVENT) {
    if (e->ui_scene && e->scene && Overlay_IsElementAnimating(e->scene)) return;
    if (!e->ui_scene && c->delay != 0.0f && OEL::LayoutPlays(e->layout)) return;
  }
  // A finished command stays current until another starts; its finish
  // callback runs once.
  if (!c->finished) {
    c->finished = 1;
    if (c->finish) c->finish(e);
  }
  if (e->first_command) Overlay_StartNextCommand(e);
}

void Overlay_StartNextCommand(OVERLAY_ELEMENT* e) {
  if (!e) return;
  // The old command is given back first, so its record is free again for anything the start
  // callback queues.
  OEL::ReturnCommand(e->current_command);
  e->current_command = e->first_command;
  OVERLAY_COMMAND* c = e->current_command;
  e->command_elapsed = 0.0f;
  if (!c) return;
  e->first_command = c->next;
  // The tail must be cleared along with the head, or Overlay_QueueCommand would append to a record
  // that is no longer in the queue.
  if (!e->first_command) e->last_command = nullptr;
  c->next = nullptr;
  if (c->start) c->start(e);
  switch (c->kind) {
    case OVERLAY_COMMAND_EVENT: Overlay_SendElementEvent(e, c->argument1); break;
    // The first argument has two uses: for a UI scene it is the event to send, for a layout it is
    // the segment applied to its items. For a layout the same value is also looked up as an item,
    // whose sound is started if it has one.
    case OVERLAY_COMMAND_PLAY:
      if (e->ui_scene) {
        Overlay_SendElementEvent(e, c->argument1);
      } else if (e->layout) {
        OEL::ApplySegmentToLayout(e->layout, c->argument1);
        if (MENU_SCENE_ITEM* item = VelkoMenu_FindItem(e->layout, c->argument1))
          if (item->user_word) OEL::StartItemSound(item->user_word);
      }
      break;
    // Here the second argument picks the item and the first the segment. UI scenes ignore this
    // command.
    case OVERLAY_COMMAND_PLAY_ITEM:
      if (!e->ui_scene && e->layout)
        if (MENU_SCENE_ITEM* item = VelkoMenu_FindItem(e->layout, c->argument2)) {
          VelkoMenu_ApplyItemSegment(e->layout, item, c->argument1);
          if (item->user_word) OEL::StartItemSound(item->user_word);
        }
      break;
    case OVERLAY_COMMAND_HIDE: Overlay_HideElement(e); break;
    default: break;  // 0 and 4 wait their delay
  }
}

// Adds the title-safe margin to the values already in x and y, so they must be set before the
// call. On a wide screen the margins are 0.05 * 1280 = 64 and 0.05 * 720 = 36: preset 9 (right,
// bottom) turns (0, 0) into (-64, 36) with codes 2 and 1. Null outputs are skipped, and a preset
// outside 0 to 9 acts as 0.
void Overlay_ComputeAnchorOffset(int32_t anchor, float* x, float* y, int32_t* code_x, int32_t* code_y) {
  // The codes' 0 stands for none and for centre alike.
  const int32_t a = anchor >= 0 && anchor <= 9 ? anchor : 0;
  const float mx = (1.0f - OEL::kTitleSafe) * 0.5f * (VelkoMenu_IsWidescreen() ? 1280.0f : 960.0f);
  const float my = (1.0f - OEL::kTitleSafe) * 0.5f * 720.0f;
  int32_t cx = 0, cy = 0;
  if (OEL::kAnchorHorizontal[a] == 1) {
    if (x) *x += mx;
    cx = 1;
  } else if (OEL::kAnchorHorizontal[a] == 2) {
    if (x) *x -= mx;
    cx = 2;
  }
  if (OEL::kAnchorVertical[a] == 2) {
    if (y) *y -= my;
    cy = 2;
  } else if (OEL::kAnchorVertical[a] == 1) {
    if (y) *y += my;
    cy = 1;
  }
  if (code_x) *code_x = cx;
  if (code_y) *code_y = cy;
}

// Splits the title-safe area into three columns and three rows. On a wide screen the area is 1152
// by 648 from (64, 36), so a cell is 384 by 216, and preset 5, the middle one, gives (64 + 384, 36
// + 216) = (448, 252).
void Overlay_GetAnchorRect(int32_t preset, int32_t* x, int32_t* y, float* width, float* height) {
  const float screen_w = VelkoMenu_IsWidescreen() ? 1280.0f : 960.0f, screen_h = 720.0f;
  const float left = (1.0f - OEL::kTitleSafe) * 0.5f * screen_w, top = (1.0f - OEL::kTitleSafe) * 0.5f * screen_h;
  const float safe_w = screen_w - 2.0f * left, safe_h = screen_h - 2.0f * top;
  const int32_t a = preset >= 0 && preset <= 9 ? preset : 0;
  // Preset 0 spans the whole safe area.
  const int32_t column = OEL::kAnchorHorizontal[a] == 1 ? 0 : OEL::kAnchorHorizontal[a] == 3 ? 1 : 2;
  // Here y grows downwards, so the top presets get row 0. In Overlay_ComputeAnchorOffset the inset
  // from the top is negative instead.
  const int32_t row = OEL::kAnchorVertical[a] == 2 ? 0 : OEL::kAnchorVertical[a] == 3 ? 1 : 2;
  const float w = a ? safe_w / 3.0f : safe_w, h = a ? safe_h / 3.0f : safe_h;
  const float rx = left + (a ? static_cast<float>(column) * w : 0.0f), ry = top + (a ? static_cast<float>(row) * h : 0.0f);
  if (x) *x = static_cast<int32_t>(std::lround(rx));
  if (y) *y = static_cast<int32_t>(std::lround(ry));
  if (width) *width = w;
  if (height) *height = h;
}

// Writes the alignment codes and the position into the scene's database and does nothing until
// that exists. The element's offsets are added to the margins in screen units, whereas
// Overlay_PlaceLayoutElement takes them as shares of the canvas.
void Overlay_PlaceUiElement(OVERLAY_ELEMENT* e) {
  if (!e || (e->flags & OVERLAY_FLAG_HIDDEN) || !e->scene || !e->scene->database) return;
  float x = e->offset_x, y = e->offset_y;
  int32_t cx = 0, cy = 0;
  Overlay_ComputeAnchorOffset(e->anchor, &x, &y, &cx, &cy);
  KZUIDATABASE* db = e->scene->database;
  const UI_VALUE vx = UI_VALUE::Int(cx), vy = UI_VALUE::Int(cy), fx = UI_VALUE::Float(x), fy = UI_VALUE::Float(y);
  db->SetValue(OVERLAY_ALIGN_X_VALUE, &vx);
  db->SetValue(OVERLAY_ALIGN_Y_VALUE, &vy);
  db->SetValue(OVERLAY_X_VALUE, &fx);
  db->SetValue(OVERLAY_Y_VALUE, &fy);
}

// Finds the shift that carries the box to its anchor, in canvas units divided by the element's
// scale. With a canvas from x 0 to 1280 and scale 2, W is 640; preset 1 and a box at x 10 give 0 +
// 0.05 * 640 - 10 = 22, and scaled back (10 + 22) * 2 = 64, the margin on the full canvas.
int32_t Overlay_PlaceLayoutElement(const OVERLAY_ELEMENT* e, const float view_in[4], const float box[4], float* sx_out,
                                   float* sy_out) {
  float sx = 0.0f, sy = 0.0f;
  if (sx_out) *sx_out = 0.0f;
  if (sy_out) *sy_out = 0.0f;
  if (!e || !view_in || !box) return 0;
  // A scale of 0 counts as 1, which also keeps the divisions below defined.
  const float scale = e->scale != 0.0f ? e->scale : 1.0f;
  const float x0 = view_in[0] / scale, y0 = view_in[1] / scale, x1 = view_in[2] / scale, y1 = view_in[3] / scale;
  // Returns before the offsets are used, so a layout with preset 0 stays where its own data puts
  // it.
  if (e->anchor == 0) return 0;
  const int32_t a = e->anchor >= 0 && e->anchor <= 9 ? e->anchor : 0;
  const float W = std::fabs(x1 - x0), H = std::fabs(y0 - y1), m = OEL::kLayoutMargin;
  const float bx = box[0], by = box[1], bw = box[2], bh = box[3];
  switch (OEL::kAnchorHorizontal[a]) {
    case 1: sx = x0 + m * W - bx; break;
    case 2: sx = x0 + (1.0f - m) * W - bx - bw; break;
    case 3: sx = x0 + 0.5f * W - bx - 0.5f * bw; break;
    default: break;
  }
  // Here y grows upwards and by is the box's upper edge. The top case puts that edge at 95% of the
  // height; the bottom case adds bh, so the lower edge lands at 5%.
  switch (OEL::kAnchorVertical[a]) {
    case 2: sy = y1 + (1.0f - m) * H - by; break;
    case 1: sy = y1 + m * H - by + bh; break;
    case 3: sy = y1 + 0.5f * H - by + 0.5f * bh; break;
    default: break;
  }
  sx += e->offset_x * W;
  sy += e->offset_y * H;
  if (sx_out) *sx_out = sx;
  if (sy_out) *sy_out = sy;
  // Tells whether there is a shift at all, not whether the call succeeded: a box already at its
  // anchor gives 0.
  return sx != 0.0f || sy != 0.0f ? 1 : 0;
}

namespace overlay_elements_local {

// A ready layout element drawn on the canvas, moved to its anchor; the
// view is left as the element set it.
void DrawLayout(OVERLAY_ELEMENT* e, MENU_PROCESS* process, const GFX_VIEW& canvas) {
  const float rect[4] = {canvas.clip_box.first[0], canvas.clip_box.first[1], canvas.clip_box.second[0],
                         canvas.clip_box.second[1]};
  Overlay_ResetCurrentElementBlock(e);
  Overlay_SetTextHandlerElement(e);
  // The canvas divided by the element's scale draws it that much larger.
  const float scale = e->scale != 0.0f ? e->scale : 1.0f;
  alignas(16) GFX_VIEW view = canvas;
  GFX_VIEW_BOX clip = canvas.clip_box;
  for (int i = 0; i < 2; ++i) {
    clip.first[i] /= scale;
    clip.second[i] /= scale;
  }
  // Seen from in front of the canvas, as the menu layers see it.
  clip.first[2] = 0.0f;
  clip.second[2] = -1000.0f;
  view.SetClipRect(&clip);
  view.camera_to_world = KZMATRIX{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 600, 1}}};
  // The view began as a copy of the canvas and has just been given another camera, so what is
  // derived from the camera must be marked for rebuilding.
  view.dirty |= GFX_VIEW_DIRTY_WORLD_TO_VIEW | GFX_VIEW_DIRTY_VIEW_PROJECTION | GFX_VIEW_DIRTY_FRUSTUM;
  float box[4];
  FindBox(e->layout, box);
  float offset[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  // Takes the canvas before scaling, because the function divides by the element's scale itself.
  Overlay_PlaceLayoutElement(e, rect, box, &offset[0], &offset[1]);
  Gfx_SetView(&view);
  VelkoMenu_DrawLayerKeepView(e->layout, process, offset);
}

}  // namespace overlay_elements_local

// Gives the box at which DrawLayout puts the element, or one of its rectangle items, in canvas
// units. The shift comes from the first item's box even when another item is asked for, so the
// items keep their places relative to each other. When the item is not found the box has already
// been written, so use it only if the result is 1.
int32_t Overlay_GetPlacedElementBox(const OVERLAY_ELEMENT* element, uint32_t item, float box[4], float canvas[4]) {
  if (!element || !box || element->ui_scene || !element->layout || element->state != OVERLAY_STATE_READY) return 0;
  alignas(16) GFX_VIEW view;
  VelkoMenu_SetupUiView(&view);
  const float rect[4] = {view.clip_box.first[0], view.clip_box.first[1], view.clip_box.second[0],
                         view.clip_box.second[1]};
  // The element moves as its first item's box is placed.
  float first[4];
  OEL::FindBox(element->layout, first);
  float sx = 0.0f, sy = 0.0f;
  Overlay_PlaceLayoutElement(element, rect, first, &sx, &sy);
  std::memcpy(box, first, sizeof first);
  if (item) {
    const MENU_ITEM* found = VelkoMenu_FindItemOfKind(element->layout, item, MENU_ITEM_RECTANGLE);
    if (!found) return 0;
    const auto* r = reinterpret_cast<const MENU_RECTANGLE_ITEM*>(found);
    box[0] = r->x + found->offset[0];
    box[1] = r->y + found->offset[1];
    box[2] = static_cast<float>(r->width);
    box[3] = static_cast<float>(r->height);
  }
  const float scale = element->scale != 0.0f ? element->scale : 1.0f;
  // The shift was computed on the canvas divided by the scale; multiplying brings position and
  // size back to full canvas units.
  box[0] = (box[0] + sx) * scale;
  box[1] = (box[1] + sy) * scale;
  box[2] *= scale;
  box[3] *= scale;
  if (canvas) std::memcpy(canvas, rect, sizeof rect);
  return 1;
}

// Draws one ready layout outside the regular pass and puts back the current element and the view
// it found. Unlike Overlay_Draw, it does not test the visible and hidden flags.
int32_t Overlay_DrawElementLayout(OVERLAY_ELEMENT* element, MENU_PROCESS* process) {
  if (!element || element->ui_scene || !element->layout || element->state != OVERLAY_STATE_READY) return 0;
  alignas(16) GFX_VIEW canvas;
  VelkoMenu_SetupUiView(&canvas);
  alignas(16) GFX_VIEW kept;
  const int32_t had_view = Gfx_CopyCurrentView(&kept);
  OVERLAY_ELEMENT* current = OEL::manager.current;
  OEL::manager.current = element;
  OEL::DrawLayout(element, process, canvas);
  OEL::manager.current = current;
  Gfx_SetView(had_view ? &kept : nullptr);
  return 1;
}

void Overlay_Draw(OVERLAY_MANAGER* manager, MENU_PROCESS* process, int32_t restricted) {
  if (!manager || !manager->initialised || !manager->active || manager->hidden) return;
  // Installed after the early return and removed at the end, so the two calls stay paired.
  Overlay_InstallTextHandler();
  alignas(16) GFX_VIEW canvas;
  VelkoMenu_SetupUiView(&canvas);
  alignas(16) GFX_VIEW kept;
  const int32_t had_view = Gfx_CopyCurrentView(&kept);
  bool drew = false;
  for (OVERLAY_ELEMENT* layer : manager->layers) {
    for (OVERLAY_ELEMENT* e = layer; e; e = e->next) {
      if (restricted && !(e->flags & OVERLAY_FLAG_RESTRICTED)) continue;
      manager->current = e;
      if (e->ui_scene || !e->layout || e->state != OVERLAY_STATE_READY) continue;
      if (!(e->flags & OVERLAY_FLAG_VISIBLE) || (e->flags & OVERLAY_FLAG_HIDDEN)) continue;
      OEL::DrawLayout(e, process, canvas);
      drew = true;
    }
  }
  // DrawLayout leaves its own view set, so the earlier one is put back once after all elements. If
  // nothing was drawn there is nothing to restore.
  if (drew) Gfx_SetView(had_view ? &kept : nullptr);
  manager->current = nullptr;
  if (OEL::services.Overlay_DrawScorebugOverlays) OEL::services.Overlay_DrawScorebugOverlays();
  if (manager == Overlay_GetManager()) {
    Overlay_DrawDataPanels();
    Overlay_DrawDrillsChallengeHud();
  }
  Overlay_SetTextHandlerElement(nullptr);
  Overlay_RemoveTextHandler();
}

int32_t Overlay_AreOverlaysVisible() { return Overlay_GetManager()->hidden ? 0 : 1; }
// The manager stores the opposite sense. Overlay_Update does not look at it, so timers and
// commands go on while nothing is drawn.
void Overlay_SetOverlaysVisible(int32_t on) { Overlay_GetManager()->hidden = on ? 0 : 1; }

// The record stays in its list with its layout, commands and parameters until the update removes
// it; only the pending waits and the scene go now. The close callback runs while the scene is
// still attached, so it can read from it.
void Overlay_HideElement(OVERLAY_ELEMENT* element) {
  if (!element) return;
  element->flags = (element->flags & ~OVERLAY_FLAG_VISIBLE) | OVERLAY_FLAG_HIDDEN;
  OEL::GiveUpPending(&OEL::portraits, element->name_hash);
  OEL::GiveUpPending(&OEL::logos, element->name_hash);
  if (element->close_callback) element->close_callback(element);
  Overlay_DropUiScene(element);
  element->scene = nullptr;
}

// Without force, elements lacking the hide-all flag stay. A playing movie is stopped in both
// cases, but one that is still preparing is left alone.
void Overlay_HideAll(OVERLAY_MANAGER* manager, int32_t force) {
  if (!manager) return;
  for (OVERLAY_ELEMENT* layer : manager->layers)
    for (OVERLAY_ELEMENT* e = layer; e; e = e->next)
      if (force || (e->flags & OVERLAY_FLAG_HIDE_ALL)) Overlay_HideElement(e);
  if (Overlay_IsMoviePlaying()) Overlay_StopMovie();
}

void Overlay_SetCloseCallback(OVERLAY_ELEMENT* element, OVERLAY_ELEMENT_CALLBACK callback) {
  if (element) element->close_callback = callback;
}

// A paused element gets no start, countdown or commands, because Overlay_UpdateElement returns
// early for it. The clocks of a UI scene run on their own, so they are stopped by writing rate 0
// and set going again with 1.
void Overlay_SetElementDimmed(OVERLAY_ELEMENT* element, int32_t paused) {
  if (!element) return;
  const uint32_t before = element->flags;
  if (paused) element->flags |= OVERLAY_FLAG_PAUSED;
  else element->flags &= ~OVERLAY_FLAG_PAUSED;
  // Without a change of the flag the rate is not written again.
  if (element->flags == before || !element->ui_scene) return;
  float rate = paused ? 0.0f : 1.0f;
  UiScene_VisitNodes(element->scene, OEL::WriteRate, &rate);
}

UI_SCENE_NODE* Overlay_FirstSceneNode(UI_SCENE_NODE* scene) { return OEL::FindClock(scene); }

// The event is addressed by the element's name hash, not by its scene pointer. It is dropped for a
// layout, for a zero hash and when there is no UI system.
void Overlay_SendElementEvent(OVERLAY_ELEMENT* element, uint32_t event_hash) {
  if (!element || !element->ui_scene || !event_hash) return;
  if (UI_SYSTEM* system = VelkoMenu_GetUiSystem()) UI_SYSTEM::PostElementEvent(system, element->name_hash, event_hash);
}

float Overlay_GetElementTime(const OVERLAY_ELEMENT* element) {
  if (!element) return 0.0f;
  float time = 0.0f;
  if (element->ui_scene) {
    if (UI_SCENE_NODE* node = Overlay_FirstSceneNode(element->scene))
      KZUIDATABASE::GetFloat(node->database, OVERLAY_SCENE_TIME, &time);
    return time;
  }
  // The first scene item speaks for the whole layout; with no item the time is 0.
  if (const MENU_SCENE_ITEM* item = VelkoMenu_FirstItem(element->layout)) time = VelkoMenu_GetItemTime(item);
  return time;
}

// For a UI scene the result is 1 or 0, for a layout it is the number of items set to the new time.
// Items whose range does not hold that time are made invisible.
int32_t Overlay_SetElementTime(OVERLAY_ELEMENT* element, float seconds) {
  if (!element) return 0;
  if (element->ui_scene) {
    UI_SCENE_NODE* node = Overlay_FirstSceneNode(element->scene);
    if (!node || !node->database) return 0;
    const UI_VALUE time = UI_VALUE::Float(seconds);
    return node->database->Set(OVERLAY_SCENE_TIME, &time) ? 1 : 0;
  }
  if (!element->layout) return 0;
  int32_t shown = 0;
  // The wide alternative is the one drawn on a wide screen: both follow.
  MENU_LAYOUT* layout = element->layout;
  for (int32_t depth = 0; layout && depth < MENU_LAYOUT_DEPTH_LIMIT; ++depth, layout = layout->alternative.get()) {
    MENU_ITEM_ITERATOR it;
    for (MENU_ITEM* i = VelkoMenu_StartItemIteration(&it, layout, MENU_ITEM_SCENE); i; i = VelkoMenu_NextItemInTree(&it)) {
      auto* item = reinterpret_cast<MENU_SCENE_ITEM*>(i);
      // Taking the smaller and larger end lets a range run backwards: an item from 3 to 1 holds
      // second 2 just as one from 1 to 3 does. Both ends count as inside.
      const bool holds = seconds >= std::min(item->range_start, item->range_end) &&
                         seconds <= std::max(item->range_start, item->range_end);
      VelkoMenu_SetItemVisible(item, holds);
      if (!holds || !item->scene) continue;
      VelkoMenu_SetItemTime(item, seconds);
      ++shown;
    }
  }
  return shown;
}

// Appends at the tail, so commands run in the order they were queued. When the pool is empty the
// command is dropped without notice and its callbacks do not run.
void Overlay_QueueCommand(OVERLAY_ELEMENT* element, int32_t kind, float delay, uint32_t argument1,
                          uint32_t argument2, OVERLAY_ELEMENT_CALLBACK start, OVERLAY_ELEMENT_CALLBACK finish) {
  if (!element || !OEL::free_commands) return;
  OVERLAY_COMMAND* c = OEL::free_commands;
  OEL::free_commands = c->next;
  *c = {kind, delay, argument1, argument2, start, finish, nullptr, 0};
  if (element->last_command) element->last_command->next = c;
  else element->first_command = c;
  element->last_command = c;
}

// The finish callbacks of cancelled commands are not called, so nothing that must happen may
// depend on them alone.
void Overlay_CancelCommands(OVERLAY_ELEMENT* element) {
  if (!element) return;
  OEL::ReturnCommand(element->current_command);
  element->current_command = nullptr;
  for (OVERLAY_COMMAND* c = element->first_command; c;) {
    OVERLAY_COMMAND* next = c->next;
    OEL::ReturnCommand(c);
    c = next;
  }
  element->first_command = element->last_command = nullptr;
}

// Counts waiting commands only; the current one has already left the queue.
int32_t Overlay_CountQueuedCommands(const OVERLAY_ELEMENT* element) {
  int32_t n = 0;
  for (const OVERLAY_COMMAND* c = element ? element->first_command : nullptr; c; c = c->next) ++n;
  return n;
}

// Puts the teams and players among the parameters on the pending lists and clears the images-ready
// bit, which makes Overlay_ResolveElement wait in WAIT_IMAGES. The parameters must therefore be
// set before this call. An element already past that state does not wait again.
void Overlay_ApplyElementParameters(OVERLAY_ELEMENT* element) {
  if (!element) return;
  const bool every_team = OEL::services.GameMode_IsVariantTwoMode && OEL::services.GameMode_IsVariantTwoMode();
  for (const OVERLAY_PARAMETER* p = element->parameters; p; p = p->next) {
    // Other kinds may keep plain numbers in these words, so the pointer must not be followed
    // before the kind has been tested.
    const void* record = Overlay_GetParameterObject(p, 0);
    if (!record) continue;
    if (p->kind == 2) {
      const TEAMDATA* team = static_cast<const TEAMDATA*>(record);
      const bool match_team = OEL::services.Overlay_IsMatchTeam && OEL::services.Overlay_IsMatchTeam(team) != 0;
      // The match's own teams neither take a place in the list nor cause a request, unless every
      // team is wanted.
      if (!every_team && match_team) continue;
      if (OEL::AddPending(&OEL::logos, element->name_hash, record, OVERLAY_PENDING_LOGOS) &&
          OEL::services.GameText_RequestTeamLogo)
        OEL::services.GameText_RequestTeamLogo(team);
    } else if (p->kind == 1) {
      if (OEL::AddPending(&OEL::portraits, element->name_hash, record, OVERLAY_PENDING_PORTRAITS)) {
        // The result is not used here; PendingReady makes the same lookup again until it yields a
        // portrait.
        OEL::Portrait(static_cast<const PLAYERDATA*>(record));
      }
    }
  }
  element->flags &= ~OVERLAY_FLAG_IMAGES_READY;
  Overlay_ResolveElement(element);
}

uint32_t Overlay_GetPendingLogoOwner(int32_t* count) {
  if (count) *count = OEL::logos.count;
  return OEL::logos.owner;
}
uint32_t Overlay_GetPendingPortraitOwner(int32_t* count) {
  if (count) *count = OEL::portraits.count;
  return OEL::portraits.owner;
}

OVERLAY_PARAMETER* Overlay_FindParameter(OVERLAY_PARAMETER* list, uint32_t name_hash) {
  for (OVERLAY_PARAMETER* p = list; p; p = p->next)
    if (p->name_hash == name_hash) return p;
  return nullptr;
}

// Keeps a name unique within its list: an existing record comes back with its old contents, a new
// one is reset and put at the head. The result is null when the pool is empty, so callers must
// test it.
OVERLAY_PARAMETER* Overlay_GetOrAddParameter(OVERLAY_PARAMETER** list, uint32_t name_hash) {
  if (!list) return nullptr;
  if (OVERLAY_PARAMETER* p = Overlay_FindParameter(*list, name_hash)) return p;
  OVERLAY_PARAMETER* p = OEL::free_parameters;
  if (!p) return nullptr;
  OEL::free_parameters = p->next;
  *p = OVERLAY_PARAMETER{};
  p->name_hash = name_hash;
  p->next = *list;
  *list = p;
  return p;
}

namespace overlay_elements_local {
// Clears all words before the caller fills in new ones, so a parameter that changes its kind keeps
// nothing of its old value, such as half of a pointer.
OVERLAY_PARAMETER* Fresh(OVERLAY_PARAMETER** list, uint32_t name_hash, int32_t kind, int32_t format) {
  OVERLAY_PARAMETER* p = Overlay_GetOrAddParameter(list, name_hash);
  if (!p) return nullptr;
  p->kind = kind;
  for (uint32_t& w : p->words) w = 0;
  p->format = format;
  p->format2 = 0;
  return p;
}
}  // namespace overlay_elements_local

void Overlay_SetPlayerParameter(OVERLAY_PARAMETER** list, uint32_t name_hash, const PLAYERDATA* player,
                                int32_t format, int32_t format2) {
  if (OVERLAY_PARAMETER* p = OEL::Fresh(list, name_hash, 1, format)) {
    Overlay_SetParameterObject(p, 0, player);
    p->format2 = format2;
  }
}

void Overlay_SetTeamParameter(OVERLAY_PARAMETER** list, uint32_t name_hash, const TEAMDATA* team, int32_t format) {
  if (OVERLAY_PARAMETER* p = OEL::Fresh(list, name_hash, 2, format)) Overlay_SetParameterObject(p, 0, team);
}

// Stores the pointer, not the characters, so the text must stay alive for as long as the parameter
// is used.
void Overlay_SetTextParameter(OVERLAY_PARAMETER** list, uint32_t name_hash, const void* text, int32_t format) {
  if (OVERLAY_PARAMETER* p = OEL::Fresh(list, name_hash, 3, format)) Overlay_SetParameterObject(p, 0, text);
}

void Overlay_SetElementValue(OVERLAY_PARAMETER** list, uint32_t name_hash, uint32_t value) {
  if (OVERLAY_PARAMETER* p = OEL::Fresh(list, name_hash, 4, 0)) p->words[0] = value;
}

// The two pointers fill words 0 to 1 and 2 to 3, which is why the plain values start at word 4.
void Overlay_SetStatParameter(OVERLAY_PARAMETER** list, uint32_t name_hash, const void* source, const void* subject,
                              uint32_t subject_value, uint32_t stat, uint32_t scope, uint32_t extra, int32_t format) {
  OVERLAY_PARAMETER* p = OEL::Fresh(list, name_hash, 5, format);
  if (!p) return;
  Overlay_SetParameterObject(p, 0, source);
  Overlay_SetParameterObject(p, 2, subject);
  p->words[4] = subject_value;
  p->words[5] = stat;
  p->words[6] = scope;
  p->words[7] = extra;
}

void Overlay_SetSubjectParameter(OVERLAY_PARAMETER** list, uint32_t name_hash, const uint32_t* record, int32_t words,
                                 int32_t format) {
  OVERLAY_PARAMETER* p = OEL::Fresh(list, name_hash, 6, format);
  if (!p || !record) return;
  // Words beyond the parameter's size are dropped, and those the record does not supply stay 0.
  for (int32_t i = 0; i < words && i < OVERLAY_PARAMETER_WORDS; ++i) p->words[i] = record[i];
}

// Does not go through Fresh, so the kind and the other words survive and several calls can fill
// one parameter. The float's bits are stored unconverted: 1.0f is kept as 0x3F800000.
void Overlay_SetParameterWord(OVERLAY_PARAMETER** list, uint32_t name_hash, int32_t word, float value,
                              int32_t format) {
  OVERLAY_PARAMETER* p = Overlay_GetOrAddParameter(list, name_hash);
  if (!p || word < 0 || word >= OVERLAY_PARAMETER_WORDS) return;
  std::memcpy(&p->words[word], &value, sizeof value);
  p->format = format;
}

// Merges rather than replaces: parameters found only in the destination stay. If the pool runs
// out, names that would need a new record are skipped, while those already present are still
// updated. Pointers held in the words are copied as they are, so both lists then refer to the same
// objects.
void Overlay_CopyParameters(const OVERLAY_PARAMETER* source, OVERLAY_PARAMETER** destination) {
  for (const OVERLAY_PARAMETER* s = source; s; s = s->next) {
    OVERLAY_PARAMETER* d = Overlay_GetOrAddParameter(destination, s->name_hash);
    if (!d || d == s) continue;
    d->kind = s->kind;
    for (int32_t i = 0; i < OVERLAY_PARAMETER_WORDS; ++i) d->words[i] = s->words[i];
    d->format = s->format;
    d->format2 = s->format2;
  }
}

// The successor is saved first, because the same next field links the record into the free chain.
// The list head ends as null, so freeing it twice does nothing.
void Overlay_FreeParameters(OVERLAY_PARAMETER** list) {
  if (!list) return;
  for (OVERLAY_PARAMETER* p = *list; p;) {
    OVERLAY_PARAMETER* next = p->next;
    p->next = OEL::free_parameters;
    OEL::free_parameters = p;
    p = next;
  }
  *list = nullptr;
}

int32_t Overlay_CountFreeParameters() {
  int32_t n = 0;
  for (const OVERLAY_PARAMETER* p = OEL::free_parameters; p; p = p->next) ++n;
  return n;
}

// A result of 1 means the package was acquired, not that it has finished loading;
// Overlay_IsElementPackageLoaded tells that. Loading a name twice lists it twice.
int32_t Overlay_LoadElementPackage(OVERLAY_MANAGER* manager, uint32_t name_hash) {
  if (!manager || !OEL::AcquirePackage(name_hash)) return 0;
  if (manager->package_count < OVERLAY_ELEMENT_PACKAGES) manager->packages[manager->package_count++] = name_hash;
  return 1;
}

void Overlay_UnloadElementPackage(OVERLAY_MANAGER* manager, uint32_t name_hash) {
  if (!manager) return;
  GameMode_ReleaseSharedResource(OEL::Cache(), name_hash, nullptr);
  for (int32_t i = 0; i < manager->package_count; ++i) {
    if (manager->packages[i] != name_hash) continue;
    // Closes the gap and keeps the order. Just one entry is removed per call, so each load needs
    // its own unload, and the loop in Overlay_Shutdown ends because the count drops each time.
    for (int32_t j = i + 1; j < manager->package_count; ++j) manager->packages[j - 1] = manager->packages[j];
    --manager->package_count;
    return;
  }
}

int32_t Overlay_IsElementPackageLoaded(uint32_t name_hash) {
  return GameMode_IsSharedResourceReady(OEL::Cache(), name_hash) ? 1 : 0;
}

// Being listed means a load was requested through this manager; packages that elements acquire for
// themselves do not appear here.
int32_t Overlay_IsElementPackageListed(OVERLAY_MANAGER* manager, uint32_t name_hash) {
  if (!manager) return 0;
  for (int32_t i = 0; i < manager->package_count; ++i)
    if (manager->packages[i] == name_hash) return 1;
  return 0;
}
