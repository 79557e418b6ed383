/*
 * Connects overlay elements to the UI system. Setting up an element displays its UI tree, marks
 * the tree's database and builds a light node view over it, which the look, logo and visibility
 * functions then walk. The mark makes the draw callbacks link the matching text handler and the
 * material handler before the tree draws and unlink them after. Most settings live in the nodes'
 * databases rather than in the view, so they are read back from there.
 */
#include "presentation/overlay/overlay_ui.h"

#include <cstdio>

#include "audio/sound/positioned_sounds.h"
#include "engine/resource/resource_registry.h"
#include "presentation/overlay/holidays.h"
#include "presentation/overlay/overlay_elements.h"
#include "presentation/overlay/overlay_materials.h"
#include "presentation/overlay/panels/data_panels.h"
#include "render/scene/materials/texture_slot.h"
#include "presentation/overlay/overlay_setups.h"
#include "presentation/overlay/overlay_text.h"
#include "ui/scene/ui_database.h"
#include "ui/scene/ui_element.h"
#include "ui/scene/ui_element_draw.h"
#include "presentation/overlay/overlay_packages.h"

namespace overlay_ui_local {

// One object serves three handler lists: game events and element callbacks while the overlay's UI
// handler is added, and materials only between a marked element's pre-draw and post-draw.
OVERLAY_UI_HANDLER handler;
OVERLAY_UI_SERVICES services;

// The team looks: row i (1..85) shows the image node "TEAM_LOOK_<i>" with
// the texture "team_look_<i>"; row 0 none. The rows' names are
// "TEAM_LOOK_<i>" too.
uint32_t RowHash(const char* format, int32_t index) {
  char text[32];
  std::snprintf(text, sizeof text, format, static_cast<int>(index));
  return Util_HashString(text, KZHASH_NO_LIMIT);
}
struct TEAM_LOOK_ROW {
  uint32_t name, image, texture;
};
// The table is filled on the first call and kept. The index is not checked here, so callers must
// keep it within 0 to OVERLAY_TEAM_LOOKS - 1; row 0 stays all zero.
const TEAM_LOOK_ROW& Row(int32_t index) {
  static TEAM_LOOK_ROW rows[OVERLAY_TEAM_LOOKS];
  static bool built = false;
  if (!built) {
    for (int32_t i = 1; i < OVERLAY_TEAM_LOOKS; ++i)
      rows[i] = {RowHash("TEAM_LOOK_%d", i), RowHash("TEAM_LOOK_%d", i), RowHash("team_look_%d", i)};
    built = true;
  }
  return rows[index];
}

// The special-day logos: rows 1 to 6 and 8 to 10 carry one, rows 1 and 2
// the same.
struct HOLIDAY_LOGO {
  int32_t present;
  uint32_t texture;
};
const HOLIDAY_LOGO& Logo(int32_t row) {
  static HOLIDAY_LOGO rows[OVERLAY_HOLIDAY_LOGOS];
  static bool built = false;
  if (!built) {
    // Rows not filled here, such as 0 and 7, keep present at 0, which
    // Overlay_GetHolidayLogoTexture turns into "no logo". Row 2 hashes "holiday_logo_1".
    for (int32_t r = 1; r <= 10; ++r)
      if (r != 7) rows[r] = {1, RowHash("holiday_logo_%d", r == 2 ? 1 : r)};
    built = true;
  }
  return rows[row];
}
constexpr uint32_t kTextureType = 0x5C369069u;

// The mark is written by Overlay_SetUpUiScene. A null element, a missing value or a value of 0 or
// less all count as unmarked.
int32_t HasMark(KZUIELEMENT* element) {
  int32_t mark = 0;
  return element && KZUIDATABASE::GetInt(element->database.get(), OVERLAY_MARK_VALUE, &mark) && mark > 0;
}

void SetInt(UI_SCENE_NODE* node, uint32_t key, int32_t value) {
  if (!node || !node->database) return;
  const UI_VALUE v = UI_VALUE::Int(value);
  node->database->SetValue(key, &v);
}

// Children are visited before their parent and siblings in list order: a root with children A
// (holding A1) and B is visited as A1, A, B, root. The walk cannot be stopped early, so a visitor
// that is done must ignore the remaining nodes.
template <typename VISIT>
void Visit(UI_SCENE_NODE* node, VISIT visit) {
  for (UI_SCENE_NODE* c = node ? node->first_child : nullptr; c; c = c->next) Visit(c, visit);
  if (node) visit(node);
}

// The instances of the UI-scene elements: one view per element record,
// its nodes in tree order.
UI_SCENE_NODE views[OVERLAY_ELEMENT_POOL][OVERLAY_UI_SCENE_NODES];

// The record's position in the manager's pool picks its row in views, so the third record uses
// views[2]. A pointer outside the pool gives -1.
int32_t ElementIndex(const OVERLAY_ELEMENT* e) {
  const OVERLAY_MANAGER* m = Overlay_GetManager();
  const ptrdiff_t i = e - m->elements;
  return i >= 0 && i < OVERLAY_ELEMENT_POOL ? static_cast<int32_t>(i) : -1;
}

// Every scene node names its scene resource (its resource value, else its
// own name).
bool ScenesLoaded(const KZUIELEMENT* e) {
  // The whole subtree must be ready: one clock node without its scene resource makes the answer
  // false for the root.
  for (const KZUIELEMENT* c = e->FirstChild(); c; c = c->NextSibling())
    if (!ScenesLoaded(c)) return false;
  if (e->kind != OVERLAY_CLOCK_NODE_KIND) return true;
  uint32_t scene = e->name;
  KZUIDATABASE::GetHash(UiElement_Database(e), KZUI_ATTR_RESOURCE, &scene);
  return Util_FindResource(KZRESOURCE_DATA_KIND, 0, scene, KZUISCENE_TYPE, 0, nullptr, 0) != nullptr;
}

// The view of one element and its children; null when the pool's nodes
// are used up (the rest of the tree is left out of the view).
UI_SCENE_NODE* View(KZUIELEMENT* e, UI_SCENE_NODE* nodes, int32_t* used) {
  if (!e || *used >= OVERLAY_UI_SCENE_NODES) return nullptr;
  // The counter is shared by the whole recursion, so nodes are taken from the row parent first,
  // then each child's subtree.
  UI_SCENE_NODE* n = &nodes[(*used)++];
  *n = UI_SCENE_NODE{e->kind, UiElement_Database(e), nullptr, nullptr};
  if (n->database) {
    UI_VALUE had{};
    // The element's name is stored in its database because view nodes have no name field; the
    // searches by name read this value. A name already there is kept. The hash is stored as a
    // signed int and cast back when compared.
    if (!n->database->Lookup(OVERLAY_NODE_NAME_VALUE, &had)) {
      const UI_VALUE name = UI_VALUE::Int(static_cast<int32_t>(e->name));
      n->database->SetValue(OVERLAY_NODE_NAME_VALUE, &name);
    }
  }
  // The link points at the place where the next child goes, first the parent's first_child and
  // then the last child's next, so siblings keep the tree's order without a special case for the
  // first.
  UI_SCENE_NODE** link = &n->first_child;
  for (KZUIELEMENT* c = e->FirstChild(); c; c = c->NextSibling())
    if (UI_SCENE_NODE* child = View(c, nodes, used)) {
      *link = child;
      link = &child->next;
    }
  return n;
}

}  // namespace overlay_ui_local

namespace OUL = overlay_ui_local;

// Returns 1 once the element has a view, at once if it already had one. A 0 leaves scene null, so
// a later call goes through the steps again, for example after the resources have loaded.
int32_t Overlay_SetUpUiScene(OVERLAY_ELEMENT* e) {
  if (!e) return 0;
  if (e->scene) return 1;
  const int32_t index = OUL::ElementIndex(e);
  UI_SYSTEM* system = VelkoMenu_GetUiSystem();
  if (index < 0 || !system) return 0;
  auto* tree = static_cast<KZUIELEMENT*>(VelkoMenu_FindUiResource(KZRESOURCE_DATA_KIND, e->name_hash, KZUIELEMENT_TYPE));
  if (!tree) return 0;
  // Set as soon as a tree is found, even if a later step returns 0, so the record is known as a
  // UI-scene element before it has a view.
  e->ui_scene = 1;
  if (UI_SYSTEM::IsDisplayed(system, tree)) return 0;  // another record's instance
  // Only elements with a directory entry wait for their scene resources; others are displayed
  // without this check.
  if (Overlay_FindDirectoryEntry(e->name_hash) && !OUL::ScenesLoaded(tree)) return 0;
  // The priority is clamped before narrowing to eight bits: 300 becomes 127, where a plain cast
  // would wrap to 44.
  const int8_t priority = static_cast<int8_t>(e->draw_priority < -128 ? -128 : e->draw_priority > 127 ? 127 : e->draw_priority);
  UI_SYSTEM::AddElement(system, tree, priority);
  if (!UI_SYSTEM::IsDisplayed(system, tree)) return 0;
  if (KZUIDATABASE* db = UiElement_Database(tree)) {
    const UI_VALUE mark = UI_VALUE::Int(1);
    // Without this mark HandleCallback skips its own draw work, so the tree's overlay tokens would
    // have no handler linked.
    db->SetValue(OVERLAY_MARK_VALUE, &mark);
  }
  // Counting starts from 0, so a new view reuses the record's whole row and overwrites the nodes
  // of its previous view.
  int32_t used = 0;
  e->ui_tree = tree;
  e->scene = OUL::View(tree, OUL::views[index], &used);
  // An element set up while paused gets a scene rate of 0 on every view node that has a database.
  if (e->flags & OVERLAY_FLAG_PAUSED) {
    const UI_VALUE rate = UI_VALUE::Float(0.0f);
    OUL::Visit(e->scene, [&](UI_SCENE_NODE* n) {
      if (n->database) n->database->SetValue(OVERLAY_SCENE_RATE, &rate);
    });
  }
  // These bits ask for the before-draw and after-draw callbacks in which HandleCallback links and
  // unlinks the handlers.
  tree->flag_byte |= KZUIELEMENT_BYTE_BEFORE_DRAW | KZUIELEMENT_BYTE_AFTER_DRAW;
  return 1;
}

// Takes the tree off display if it is still there and clears both pointers. The view nodes are
// pool storage and need no freeing, but pointers to them must not be kept, since the next setup of
// this record rewrites them.
void Overlay_DropUiScene(OVERLAY_ELEMENT* e) {
  if (!e || !e->ui_tree) return;
  if (UI_SYSTEM* system = VelkoMenu_GetUiSystem())
    if (UI_SYSTEM::IsDisplayed(system, e->ui_tree)) UI_SYSTEM::RemoveElement(system, e->ui_tree);
  e->ui_tree = nullptr;
  e->scene = nullptr;
}

void Overlay_SetUiServices(const OVERLAY_UI_SERVICES* services) {
  OUL::services = services ? *services : OVERLAY_UI_SERVICES{};
}
const OVERLAY_UI_SERVICES& Overlay_GetUiServices() { return OUL::services; }
OVERLAY_UI_HANDLER* Overlay_GetUiHandler() { return &OUL::handler; }

int OVERLAY_UI_HANDLER::HandleEvent(uint32_t event, uintptr_t a, uintptr_t b, uintptr_t c) {
  // Every overlay game event returns 1, even when its action has no service to go to; other events
  // return 0.
  if (event != OVERLAY_GAME_EVENT) return 0;
  const UI_VALUE* first = reinterpret_cast<const UI_VALUE*>(a);
  const UI_VALUE* second = reinterpret_cast<const UI_VALUE*>(b);
  const uint32_t action = first ? first->payload : 0;
  if (action == OVERLAY_EVENT_SOUND) {
    if (second && second->payload)
      Audio_PlaySound(second->payload, nullptr, nullptr, 1.0f, nullptr, nullptr, nullptr, nullptr);
  } else if (action != OVERLAY_EVENT_TEAM_LOOK && OUL::services.Overlay_HandleScorebugEvent) {
    // A team look names a row for the scene's own image nodes, which the
    // element's instance (not the runtime's element) carries.
    OUL::services.Overlay_HandleScorebugEvent(action, second, reinterpret_cast<KZUIELEMENT*>(c));
  }
  return 1;
}

int OVERLAY_UI_HANDLER::HandleCallback(uint32_t callback, KZUIELEMENT* element) {
  int handled = 0;
  if (OUL::HasMark(element)) {
    // Asked on each callback, but only the pre-draw step acts on it.
    const bool replay = OUL::services.Replay_IsOverlayReplayPlaying && OUL::services.Replay_IsOverlayReplayPlaying();
    if (callback == OVERLAY_PRE_DRAW_EVENT) {
      OVERLAY_ELEMENT* e = Overlay_FindElement(Overlay_GetManager(), element->name, nullptr);
      if (e) Overlay_ResetCurrentElementBlock(e);
      // Linked only for the length of this element's draw, so that HandleMaterial is not offered
      // materials through this link once post-draw has unlinked it.
      if (UI_SYSTEM* system = VelkoMenu_GetUiSystem())
        UI_SYSTEM::AddMaterialCallbackHandler(system, static_cast<KZUIMATERIALCALLBACKHANDLER*>(this));
      if (replay) {
        Overlay_InstallReplayTextHandler();
        if (e) Overlay_SetReplayTextHandlerElement(e);
        // Records which text handler was installed. Post-draw removes by this value and not by the
        // replay state, which may have changed in between, so the install counts stay matched.
        installed = 2;
      } else {
        Overlay_InstallTextHandler();
        if (e) Overlay_SetTextHandlerElement(e);
        installed = 1;
      }
      handled = 1;
    } else if (callback == OVERLAY_POST_DRAW_EVENT) {
      if (installed == 2) Overlay_RemoveReplayTextHandler();
      else if (installed == 1) Overlay_RemoveTextHandler();
      installed = 0;
      static_cast<KZUIMATERIALCALLBACKHANDLER*>(this)->Unlink();
      handled = 1;
    } else if (callback == OVERLAY_LEAVE_EVENT) {
      UI_VALUE v{};
      // The value's presence alone marks an element that uses the render surface; its content is
      // not looked at.
      if (element->database && element->database.get()->Lookup(OVERLAY_RENDER_SCENE_VALUE, &v)) Overlay_StopRenderSurface();
      handled = 1;
    }
  }
  // The scorebug service sees every callback, marked or not, and can only turn the result to
  // handled, never back.
  if (OUL::services.Overlay_HandleScorebugElement && OUL::services.Overlay_HandleScorebugElement(callback, element)) handled = 1;
  return handled;
}

int OVERLAY_UI_HANDLER::HandleMaterial(void* material, uint32_t request, KZUIELEMENT* element, KZUIELEMENT* child) {
  // The child is the more exact node when there is one, so its database is used before the
  // element's. Data panels get the first try, and the general materials are asked only if they
  // decline.
  KZUIELEMENT* node = child ? child : element;
  if (Overlay_ResolveDataPanelMaterial(static_cast<GFX_SCENE_NODE*>(material), request,
                                       Overlay_GetCurrentElementBlock().sampler_hash))
    return 1;
  return Overlay_ResolveMaterial(static_cast<GFX_SCENE_NODE*>(material), request, node ? UiElement_Database(node) : nullptr);
}

void Overlay_AddUiHandler() {
  UI_SYSTEM* system = VelkoMenu_GetUiSystem();
  if (!system) return;
  // The link checks make repeated calls harmless. The casts choose which base's link is meant, as
  // the handler has one for each list.
  if (!static_cast<KZUIGAMEEVENTHANDLER&>(OUL::handler).IsLinked())
    UI_SYSTEM::AddGameEventHandler(system, &OUL::handler);
  if (!static_cast<KZUIELEMENTCALLBACKHANDLER&>(OUL::handler).IsLinked())
    UI_SYSTEM::AddElementCallbackHandler(system, &OUL::handler);
}

void Overlay_RemoveUiHandler() {
  static_cast<KZUIGAMEEVENTHANDLER&>(OUL::handler).Unlink();
  static_cast<KZUIELEMENTCALLBACKHANDLER&>(OUL::handler).Unlink();
}

uint32_t Overlay_GetTeamLookName(int32_t index) {
  return index >= 1 && index < OVERLAY_TEAM_LOOKS ? OUL::Row(index).name : 0;
}

void Overlay_ApplyTeamLook(UI_SCENE_NODE* scene, int32_t index) {
  if (!scene) return;
  // An index out of range is treated as look 0, which shows every image node and leaves their
  // textures alone. Look 12 shows only the image nodes named TEAM_LOOK_12, gives them the texture
  // team_look_12 and hides the other image nodes.
  if (index < 0 || index >= OVERLAY_TEAM_LOOKS) index = 0;
  const OUL::TEAM_LOOK_ROW& row = OUL::Row(index);
  OUL::Visit(scene, [&](UI_SCENE_NODE* n) {
    if (n->kind != OVERLAY_IMAGE_NODE_KIND || !n->database) return;
    int32_t name = 0;
    KZUIDATABASE::GetInt(n->database, OVERLAY_NODE_NAME_VALUE, &name);
    const bool listed = index != 0 && static_cast<uint32_t>(name) == row.image;
    OUL::SetInt(n, OVERLAY_VISIBLE_VALUE, index == 0 || listed ? 1 : 0);
    if (listed) {
      const UI_VALUE texture = UI_VALUE::Hash(row.texture);
      n->database->SetValue(OVERLAY_IMAGE_TEXTURE_VALUE, &texture);
    }
  });
  // The index is kept on the scene's root, where Overlay_GetTeamLook reads it.
  OUL::SetInt(scene, OVERLAY_TEAM_LOOK_VALUE, index);
}

// A name that matches no row leaves the scene as it was, unlike an index out of range in
// Overlay_ApplyTeamLook.
void Overlay_ApplyTeamLookByName(UI_SCENE_NODE* scene, uint32_t name_hash) {
  for (int32_t i = 1; i < OVERLAY_TEAM_LOOKS; ++i)
    if (OUL::Row(i).name == name_hash) {
      Overlay_ApplyTeamLook(scene, i);
      return;
    }
}

int32_t Overlay_GetTeamLook(UI_SCENE_NODE* scene) {
  int32_t index = 0;
  if (!scene || !KZUIDATABASE::GetInt(scene->database, OVERLAY_TEAM_LOOK_VALUE, &index)) return 0;
  return index >= 0 && index < OVERLAY_TEAM_LOOKS ? index : 0;
}

float Overlay_GetSceneDuration(UI_SCENE_NODE* node) {
  float end = 0.0f;
  if (!node) return 0.0f;
  // An end time on the node itself wins, even if its clock nodes run longer. Otherwise the largest
  // scene end counts: clock nodes ending at 2.5 and 4.0 give 4.0, and none gives 0.
  if (KZUIDATABASE::GetFloat(node->database, OVERLAY_END_TIME_VALUE, &end)) return end;
  float largest = 0.0f;
  OUL::Visit(node, [&](UI_SCENE_NODE* n) {
    float e = 0.0f;
    if (n->kind == OVERLAY_CLOCK_NODE_KIND && KZUIDATABASE::GetFloat(n->database, OVERLAY_SCENE_END, &e) && e > largest)
      largest = e;
  });
  return largest;
}

UI_SCENE_NODE* Overlay_NextSceneNode(UI_SCENE_NODE* scene, UI_SCENE_NODE* node) {
  UI_SCENE_NODE* next = nullptr;
  // A null node counts as already passed, so the search returns the first clock node. Calling
  // again with each result steps through the clock nodes in Visit's order, leaving out the root,
  // until null.
  bool passed = node == nullptr;
  OUL::Visit(scene, [&](UI_SCENE_NODE* n) {
    // The walk goes on after a match, so this test keeps the first one found.
    if (next || n->kind != OVERLAY_CLOCK_NODE_KIND || n == scene) return;
    if (passed) next = n;
    else if (n == node) passed = true;
  });
  return next;
}

void Overlay_HideUiScenes() {
  for (OVERLAY_ELEMENT* layer : Overlay_GetManager()->layers)
    for (OVERLAY_ELEMENT* e = layer; e; e = e->next) {
      if (!e->ui_scene || !e->scene || !e->scene->database) continue;
      // A scene with no visible value counts as visible, so restoring it writes 1. Pair each hide
      // with a restore: hiding again first would save the hidden 0.
      int32_t visible = 1;
      KZUIDATABASE::GetInt(e->scene->database, OVERLAY_VISIBLE_VALUE, &visible);
      OUL::SetInt(e->scene, OVERLAY_SAVED_VISIBLE_VALUE, visible);
      OUL::SetInt(e->scene, OVERLAY_VISIBLE_VALUE, 0);
    }
}

void Overlay_RestoreUiScenes() {
  for (OVERLAY_ELEMENT* layer : Overlay_GetManager()->layers)
    for (OVERLAY_ELEMENT* e = layer; e; e = e->next) {
      if (!e->ui_scene || !e->scene || !e->scene->database) continue;
      int32_t saved = 1;
      // Without a saved value the scene was not hidden by Overlay_HideUiScenes, so its visibility
      // is left alone. The saved value is removed after use so that a later restore cannot apply
      // it again.
      if (!KZUIDATABASE::GetInt(e->scene->database, OVERLAY_SAVED_VISIBLE_VALUE, &saved)) continue;
      OUL::SetInt(e->scene, OVERLAY_VISIBLE_VALUE, saved);
      e->scene->database->Remove(OVERLAY_SAVED_VISIBLE_VALUE);
    }
}

void Overlay_ShowListedNodes(UI_SCENE_NODE* scene, const uint32_t* names, int32_t hide_others) {
  OUL::Visit(scene, [&](UI_SCENE_NODE* n) {
    if (n->kind != OVERLAY_IMAGE_NODE_KIND || !n->database) return;
    int32_t name = 0;
    KZUIDATABASE::GetInt(n->database, OVERLAY_NODE_NAME_VALUE, &name);
    bool listed = false;
    // The list ends at a 0 hash, and a null list counts as empty. With hide_others set, an empty
    // list therefore hides every image node.
    for (const uint32_t* at = names; at && *at && !listed; ++at) listed = *at == static_cast<uint32_t>(name);
    if (listed) OUL::SetInt(n, OVERLAY_VISIBLE_VALUE, 1);
    else if (hide_others) OUL::SetInt(n, OVERLAY_VISIBLE_VALUE, 0);
  });
}

UI_SCENE_NODE* Overlay_FindSceneChild(UI_SCENE_NODE* node, uint32_t name_hash) {
  // Looks at direct children only, not deeper, and returns the first with that name.
  for (UI_SCENE_NODE* c = node ? node->first_child : nullptr; c; c = c->next) {
    int32_t name = 0;
    if (KZUIDATABASE::GetInt(c->database, OVERLAY_NODE_NAME_VALUE, &name) && static_cast<uint32_t>(name) == name_hash)
      return c;
  }
  return nullptr;
}

uint32_t Overlay_GetHolidayLogoTexture(uint32_t date) {
  if (!date) return 0;
  for (int32_t row = 0; row < OVERLAY_HOLIDAY_LOGOS; ++row)
    if (Overlay_IsDateHoliday(row, date)) return OUL::Logo(row).present ? OUL::Logo(row).texture : 0;
  return 0;
}

int32_t Overlay_SetHolidayLogo(GFX_SCENE_NODE* material, int32_t use_featured_game) {
  const uint32_t date = use_featured_game ? (OUL::services.Overlay_GetFeaturedGameDate
                                                 ? OUL::services.Overlay_GetFeaturedGameDate()
                                                 : 0)
                                          : Overlay_GetPresentationDate();
  const uint32_t name = Overlay_GetHolidayLogoTexture(date);
  // Returns 2 when the date has no logo, its texture is not found or there is no material, leaving
  // the material unchanged; 0 means the texture was set.
  if (!name) return 2;
  auto* texture = static_cast<GFX_TEXTURE*>(Util_FindResource(KZRESOURCE_DATA_KIND, 0, name, OUL::kTextureType, 0,
                                                              nullptr, 0));
  if (!texture || !material) return 2;
  Gfx_SetSceneTexture(material, Overlay_GetCurrentElementBlock().sampler_hash, texture);
  return 0;
}
