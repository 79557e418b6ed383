/*
 * Runs the command lists stored with UI elements. An event on an element picks an event group by
 * the element's current state and then a command list by the event, both by binary search, and the
 * list is executed command by command through one switch. Commands that send events come back into
 * the same entry point, so a depth counter on the UI system bounds the recursion; posts go into
 * that system's queue and scene changes into its deferred list instead.
 */
#include "ui/menu/ui_commands.h"

#include "ui/menu/ui_system.h"
#include "ui/scene/ui_element.h"
#include "ui/scene/ui_spreadsheet.h"

namespace ui_commands_local {

// Zero-initialised, so each entry is null until services are installed; every use tests its entry
// before calling it.
UI_SCENE_NODE_SERVICES scene_nodes = {};

// State of one pass over a list, passed by reference so that a node picked by one command serves
// the later ones. A nested send builds its own RUN, so its selection does not leak back.
struct RUN {
  UI_SYSTEM* system;
  KZUIELEMENT* element;
  KZUIDATABASE* database;
  void* node;  // the selected scene node, for the rest of the list
};

int Arg(const RUN& r, const uint8_t* c, uint32_t i, UI_VALUE* out) {
  return VelkoMenu_GetCommandArgument(c, i, out, r.database);
}
uint32_t HashOf(const UI_VALUE& v) { return UI_VALUE::ToHash(&v, nullptr); }

// A send runs at once, nested in the running list: bounded.
void Send(UI_SYSTEM* s, KZUIELEMENT* target, uint32_t event) {
  if (!target) return;
  // The three send helpers share this counter, so the limit applies to any mix of them nested in
  // one another.
  if (s->send_depth >= UI_NESTING_LIMIT) {
    UI_SYSTEM::Warn(s, UI_WARN_SEND_TOO_DEEP, event);
    return;
  }
  ++s->send_depth;
  VelkoMenu_RunElementEvent(target, s, event);
  --s->send_depth;
}

// The whole broadcast counts as one level, however many elements it reaches.
void SendToScene(UI_SYSTEM* s, uint32_t key, uint32_t event) {
  if (s->send_depth >= UI_NESTING_LIMIT) {
    UI_SYSTEM::Warn(s, UI_WARN_SEND_TOO_DEEP, event);
    return;
  }
  ++s->send_depth;
  VelkoMenu_UpdateSceneElements(s, key, event);
  --s->send_depth;
}

void SendToDescendants(UI_SYSTEM* s, KZUIELEMENT* e, uint32_t event) {
  if (s->send_depth >= UI_NESTING_LIMIT) {
    UI_SYSTEM::Warn(s, UI_WARN_SEND_TOO_DEEP, event);
    return;
  }
  ++s->send_depth;
  // Key 0 matches any name, so everything below the element gets the event, but not the element
  // itself.
  VelkoMenu_SendEventToDescendants(s, e, 0, event);
  --s->send_depth;
}

KZUIELEMENT* LastChild(KZUIELEMENT* parent) {
  KZUIELEMENT* c = parent ? parent->FirstChild() : nullptr;
  while (c && c->NextSibling()) c = c->NextSibling();
  return c;
}

// The sibling rule's target; null when there is none to reach.
KZUIELEMENT* SiblingTarget(const RUN& r, const uint8_t* c, int next, uint32_t* event) {
  UI_VALUE v0, v1;
  // Argument 0 is the event and argument 1 the wrap flag. Both must resolve, even when a sibling
  // exists and the flag is not looked at.
  if (!Arg(r, c, 0, &v0) || !Arg(r, c, 1, &v1)) return nullptr;
  *event = HashOf(v0);
  if (!*event) return nullptr;
  KZUIELEMENT* t = next ? r.element->NextSibling() : r.element->PrevSibling();
  if (t) return t;
  // At the end of the row a nonzero flag wraps round: with children A, B, C, next from C gives A
  // and previous from A gives C. An only child wraps to itself.
  if (!UI_VALUE::ToInt(&v1, nullptr)) return nullptr;
  KZUIELEMENT* parent = r.element->Parent();
  return next ? (parent ? parent->FirstChild() : nullptr) : LastChild(parent);
}

void* FindSceneNode(KZUIDATABASE* db, uint32_t name) {
  // Stays 0 when the database supplies no scene, which ends in the null return below.
  uint32_t scene_hash = 0;
  KZUIDATABASE::GetHash(db, UI_KEY_SCENE, &scene_hash);
  if (!scene_hash || !scene_nodes.find_node) return nullptr;
  void* scene = VelkoMenu_FindUiResource(KZRESOURCE_DATA_KIND, scene_hash, KZUISCENE_TYPE);
  return scene ? scene_nodes.find_node(scene, name) : nullptr;
}

void RunOne(RUN& r, const uint8_t* c) {
  UI_SYSTEM* s = r.system;
  KZUIELEMENT* e = r.element;
  // Read once for the command. While paused, opening, closing and replacing scenes are ignored,
  // but values and events still work.
  const int held = (UI_SYSTEM::GetFlags(s) & UI_FLAG_PAUSED) != 0;
  UI_VALUE v0, v1, v2;
  switch (UiCommand_Opcode(c)) {
    case UICMD_CLEAR_VALUES:
      if (r.database) r.database->Clear();
      break;
    case UICMD_SET_VALUE:
      if (r.database && Arg(r, c, 0, &v0)) {
        // Only the key is resolved. The value is handed over as written in the command, so a
        // reference is passed as a reference and not as what it refers to now.
        const UI_VALUE raw = UiCommand_Argument(c, 1);
        r.database->SetValue(HashOf(v0), &raw);
      }
      break;
    case UICMD_INCREMENT_VALUE:
    case UICMD_DECREMENT_VALUE:
      if (r.database && Arg(r, c, 0, &v0)) {
        const uint32_t key = HashOf(v0);
        UI_VALUE held_value = UI_VALUE::Empty();
        // A key without a value is left alone: counting never creates an entry.
        if (!r.database->Lookup(key, &held_value)) break;
        const int32_t changed = UiCommand_Opcode(c) == UICMD_INCREMENT_VALUE ? UI_VALUE::Increment(&held_value)
                                                                             : UI_VALUE::Decrement(&held_value);
        if (changed) r.database->SetValue(key, &held_value);
      }
      break;
    case UICMD_POST_EVENT:
      if (Arg(r, c, 0, &v0) && Arg(r, c, 1, &v1)) {
        uint32_t key = HashOf(v0);
        const uint32_t event = HashOf(v1);
        if (!key || !event) break;
        // A queue entry holds two hashes and no element pointer, so THIS has to become the
        // element's name before posting.
        if (key == UI_NAME_THIS) key = e->name;
        UI_SYSTEM::PostElementEvent(s, key, event);
      }
      break;
    case UICMD_SEND_EVENT:
      if (Arg(r, c, 0, &v0) && Arg(r, c, 1, &v1)) {
        const uint32_t key = HashOf(v0);
        const uint32_t event = HashOf(v1);
        if (!key || !event) break;
        // The running element is reached directly, without a walk over the displayed trees; any
        // other key is matched against all of them.
        if (key == UI_NAME_THIS || key == e->name) Send(s, e, event);
        else SendToScene(s, key, event);
      }
      break;
    case UICMD_OPEN_SCENE:
      if (!held && Arg(r, c, 0, &v0))
        if (auto* tree = static_cast<KZUIELEMENT*>(VelkoMenu_FindUiResource(KZRESOURCE_DATA_KIND, HashOf(v0), KZUIELEMENT_TYPE)))
          UI_SYSTEM::DeferAddElement(s, tree, 0);
      break;
    case UICMD_CLOSE_SCENE:
      if (!held) UI_SYSTEM::DeferRemoveElement(s, UiElement_Root(e));
      break;
    case UICMD_REPLACE_SCENE:
      if (!held && Arg(r, c, 0, &v0))
        if (auto* tree = static_cast<KZUIELEMENT*>(VelkoMenu_FindUiResource(KZRESOURCE_DATA_KIND, HashOf(v0), KZUIELEMENT_TYPE))) {
          // The tree is looked up before anything is recorded, so an unknown name leaves the
          // current scene up. The removal must be recorded first: when a scene replaces itself,
          // AddElement would ignore a tree that is still displayed.
          UI_SYSTEM::DeferRemoveElement(s, UiElement_Root(e));
          UI_SYSTEM::DeferAddElement(s, tree, e->priority);
        }
      break;
    case UICMD_GAME_EVENT:
      if (Arg(r, c, 0, &v0)) {
        // Arguments 1 and 2 are optional and read as empty when absent. Handlers receive the
        // addresses of these locals, so the pointers are good only during the dispatch.
        if (!Arg(r, c, 1, &v1)) v1 = UI_VALUE::Empty();
        if (UiCommand_ArgCount(c) < 3 || !Arg(r, c, 2, &v2)) v2 = UI_VALUE::Empty();
        UI_SYSTEM::DispatchGameEvent(s, HashOf(v0), reinterpret_cast<uintptr_t>(&v1), reinterpret_cast<uintptr_t>(&v2),
                                     reinterpret_cast<uintptr_t>(e));
      }
      break;
    case UICMD_SELECT_NODE:
      // A failed search clears the selection and the node commands after it do nothing; an
      // argument that does not resolve keeps the earlier selection.
      if (Arg(r, c, 0, &v0)) r.node = FindSceneNode(r.database, HashOf(v0));
      break;
    case UICMD_SET_NODE_FLOAT:
      // Only a value tagged as float is accepted; an integer is ignored, not converted.
      if (r.node && Arg(r, c, 0, &v0) && Arg(r, c, 1, &v1) && v1.tag == UI_TAG_FLOAT && scene_nodes.set_float)
        scene_nodes.set_float(r.node, HashOf(v0), UI_VALUE::ToFloat(&v1, nullptr));
      break;
    case UICMD_SET_NODE_TEXTURE:
      // Acts only on a value kind this system never makes.
      break;
    case UICMD_SEND_EVENT_TO_CHILDREN:
      if (Arg(r, c, 0, &v0) && HashOf(v0)) SendToDescendants(s, e, HashOf(v0));
      break;
    case UICMD_SEND_EVENT_TO_NEXT:
    case UICMD_SEND_EVENT_TO_PREVIOUS: {
      uint32_t event = 0;
      if (KZUIELEMENT* t = SiblingTarget(r, c, UiCommand_Opcode(c) == UICMD_SEND_EVENT_TO_NEXT, &event)) Send(s, t, event);
      break;
    }
    case UICMD_POST_EVENT_TO_CHILDREN:
      if (Arg(r, c, 0, &v0) && HashOf(v0)) VelkoMenu_PostEventToDescendants(s, e, HashOf(v0));
      break;
    case UICMD_POST_EVENT_TO_NEXT:
    // Unlike the send forms, the target is passed on by name, so on delivery any displayed element
    // with that name or alias gets the event.
    case UICMD_POST_EVENT_TO_PREVIOUS: {
      uint32_t event = 0;
      if (KZUIELEMENT* t = SiblingTarget(r, c, UiCommand_Opcode(c) == UICMD_POST_EVENT_TO_NEXT, &event))
        UI_SYSTEM::PostElementEvent(s, t->name, event);
      break;
    }
    case UICMD_SET_CHILD_VALUE:
      if (Arg(r, c, 0, &v0))
        if (KZUIELEMENT* child = VelkoMenu_FindChildElement(e, HashOf(v0)))
          if (KZUIDATABASE* db = UiElement_Database(child); db && Arg(r, c, 1, &v1)) {
            // The key was resolved through the running element's database, not the child's, and
            // the value goes in raw as in UICMD_SET_VALUE.
            const UI_VALUE raw = UiCommand_Argument(c, 2);
            db->SetValue(HashOf(v1), &raw);
          }
      break;
    case UICMD_SET_NODE_PARAMETER:
      if (Arg(r, c, 0, &v0) && Arg(r, c, 1, &v1) && Arg(r, c, 2, &v2) && scene_nodes.set_parameter) {
        // An element of this kind takes the scene from its parent's database. The node is found
        // afresh here, so the list's selected node is neither used nor changed.
        KZUIDATABASE* db = e->kind == KZUI_KIND_PARENT_SCENE ? UiElement_Database(e->Parent()) : r.database;
        if (void* node = FindSceneNode(db, HashOf(v0)))
          scene_nodes.set_parameter(node, HashOf(v1), static_cast<uint32_t>(UI_VALUE::ToInt(&v2, nullptr)));
      }
      break;
    case UICMD_SEND_EVENT_TO_PARENT:
      if (e->Parent() && Arg(r, c, 0, &v0) && HashOf(v0)) Send(s, e->Parent(), HashOf(v0));
      break;
    case UICMD_POST_EVENT_TO_PARENT:
      if (e->Parent() && Arg(r, c, 0, &v0) && HashOf(v0)) UI_SYSTEM::PostElementEvent(s, e->Parent()->name, HashOf(v0));
      break;
    default:
      break;  // 7, 9 and 25..63 do nothing
  }
}

}  // namespace ui_commands_local

namespace UCL = ui_commands_local;

void VelkoMenu_SetSceneNodeServices(const UI_SCENE_NODE_SERVICES* services) {
  // The table is copied, so the caller's need not outlive the call; null puts back the empty one.
  UCL::scene_nodes = services ? *services : UI_SCENE_NODE_SERVICES{};
}

const UI_SCENE_NODE_SERVICES* VelkoMenu_GetSceneNodeServices() { return &UCL::scene_nodes; }

int32_t VelkoMenu_GetCommandArgument(const uint8_t* command, uint32_t index, UI_VALUE* out, KZUIDATABASE* database) {
  // RunOne mostly passes fixed indices without looking at the count, and relies on this test to
  // turn a short command into a no-op.
  if (!command || !out || index >= UiCommand_ArgCount(command)) return 0;
  const UI_VALUE raw = UiCommand_Argument(command, index);
  if (database && UI_VALUE::Resolve(&raw, out, database)) return 1;
  return UI_VALUE::Resolve(&raw, out, nullptr);
}

// Binary search over the half-open range [low, high), so groups must be sorted by ascending state.
// With states 10, 20, 30 and a search for 30, mid is 1, low becomes 2, and mid 2 matches.
KZUIELEMENT_EVENT_GROUP* VelkoMenu_FindEventGroup(KZUIELEMENT* element, uint32_t state) {
  if (!element || !element->group_count || !element->groups) return nullptr;
  uint32_t low = 0, high = element->group_count;
  while (low < high) {
    const uint32_t mid = (low + high) / 2;
    KZUIELEMENT_EVENT_GROUP* g = element->Group(mid);
    if (g->state == state) return g;
    if (g->state < state) low = mid + 1;
    else high = mid;
  }
  return nullptr;
}

KZUIELEMENT_COMMAND_LIST* VelkoMenu_FindCommandList(KZUIELEMENT_EVENT_GROUP* group, uint32_t event) {
  // A null group is accepted so that the result of VelkoMenu_FindEventGroup can be passed in
  // unchecked. Lists must be sorted by ascending event.
  if (!group || !group->list_count || !group->lists) return nullptr;
  uint32_t low = 0, high = group->list_count;
  while (low < high) {
    const uint32_t mid = (low + high) / 2;
    KZUIELEMENT_COMMAND_LIST* l = group->List(mid);
    if (l->event == event) return l;
    if (l->event < event) low = mid + 1;
    else high = mid;
  }
  return nullptr;
}

void VelkoMenu_RunCommandList(KZUIELEMENT_COMMAND_LIST* list, UI_SYSTEM* system, KZUIELEMENT* element) {
  // A list with bit 0 clear does not run, yet it still counts as found in
  // VelkoMenu_RunElementEvent, so there is no fallback to the ALL group.
  if (!list || !element || !(list->word & 1u)) return;
  if (!system) system = VelkoMenu_GetUiSystem();
  UCL::RUN r{system, element, UiElement_Database(element), nullptr};
  const uint8_t* c = list->Commands();
  for (uint32_t i = 0, n = list->Count(); i < n && c; ++i) {
    UCL::RunOne(r, c);
    // A command may have cleared the element's database by removing its
    // tree at once (the editor link does); later commands see that.
    r.database = UiElement_Database(element);
    // Commands vary in length, so the next one is found from this one's size; opcodes that do
    // nothing are stepped over in the same way.
    c += UiCommand_Bytes(c);
  }
}

// Looks in the group of the current state, then in the ALL group, and runs at most one list. The
// state is read once at the start, so a list that changes it affects later events only.
void VelkoMenu_RunElementEvent(KZUIELEMENT* element, UI_SYSTEM* system, uint32_t event) {
  if (!element) return;
  uint32_t state = UI_STATE_START;
  KZUIDATABASE::GetHash(UiElement_Database(element), UI_KEY_STATE, &state);
  if (KZUIELEMENT_COMMAND_LIST* list = VelkoMenu_FindCommandList(VelkoMenu_FindEventGroup(element, state), event)) {
    VelkoMenu_RunCommandList(list, system, element);
    return;
  }
  KZUIELEMENT_COMMAND_LIST* list =
      state == UI_STATE_ALL ? nullptr : VelkoMenu_FindCommandList(VelkoMenu_FindEventGroup(element, UI_STATE_ALL), event);
  if (list) VelkoMenu_RunCommandList(list, system, element);
  // An unlisted event reaches a spreadsheet's own handling.
  else if (element->kind == KZUI_KIND_SPREADSHEET) VelkoMenu_SpreadsheetEvent(element, system, event);
}

// Shows a list's commands without running them. Arguments are raw, and neither bit 0 of the list
// nor the ALL group is considered. The result is 1 whenever the list exists, even if the visitor
// stops early or is null.
int32_t VelkoMenu_ForEachElementCommand(KZUIELEMENT* element, uint32_t state, uint32_t event,
                                        KZUI_EVENTCOMMAND_ITERATOR_CALLBACK* iterator) {
  KZUIELEMENT_COMMAND_LIST* list = VelkoMenu_FindCommandList(VelkoMenu_FindEventGroup(element, state), event);
  if (!list) return 0;
  const uint8_t* c = list->Commands();
  for (uint32_t i = 0, n = list->Count(); i < n && c && iterator; ++i) {
    // Made anew for each command, so that slots past its count read as empty and not as the
    // previous command's arguments.
    UI_VALUE values[3] = {UI_VALUE::Empty(), UI_VALUE::Empty(), UI_VALUE::Empty()};
    const uint32_t count = UiCommand_ArgCount(c);
    for (uint32_t a = 0; a < count; ++a) values[a] = UiCommand_Argument(c, a);
    if (!iterator->Visit(UiCommand_Opcode(c), count, values)) break;
    c += UiCommand_Bytes(c);
  }
  return 1;
}
