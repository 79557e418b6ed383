// Element events and the command lists they run.
//
// An element's state (the hash under 0x6252FDFF in its database, else
// START_STATE) selects an event group, the event selects a command list,
// and the commands run in order: values in the element's database, events
// sent at once or posted for the next event pass, display changes recorded
// for the next update, game events for screen code, scene-node parameters.
// Sent events nest at most UI_NESTING_LIMIT deep (a deeper send is refused
// with a warning), and opcodes past 24 do nothing. Main thread only.
#pragma once
#include <cstdint>

#include "ui/scene/ui_database.h"

struct KZUIELEMENT;
struct KZUIELEMENT_EVENT_GROUP;
struct KZUIELEMENT_COMMAND_LIST;
struct UI_SYSTEM;

constexpr uint32_t UI_KEY_STATE = 0x6252FDFFu;
constexpr uint32_t UI_KEY_SCENE = 0x45E79640u;
constexpr uint32_t UI_STATE_START = 0x5C695FD4u;  // START_STATE
constexpr uint32_t UI_STATE_ALL = 0xADBF3357u;    // ALL
constexpr uint32_t UI_NAME_THIS = 0xC87B6F93u;    // THIS
// Warning kind of a refused send (ours).
constexpr uint32_t UI_WARN_SEND_TOO_DEEP = 7;

enum UICMD : uint32_t {
  UICMD_CLEAR_VALUES = 0,
  UICMD_SET_VALUE = 1,
  UICMD_INCREMENT_VALUE = 2,
  UICMD_DECREMENT_VALUE = 3,
  UICMD_POST_EVENT = 4,
  UICMD_SEND_EVENT = 5,
  UICMD_OPEN_SCENE = 6,
  UICMD_CLOSE_SCENE = 8,
  UICMD_REPLACE_SCENE = 10,
  UICMD_GAME_EVENT = 11,
  UICMD_SELECT_NODE = 12,
  UICMD_SET_NODE_FLOAT = 13,
  UICMD_SET_NODE_TEXTURE = 14,
  UICMD_SEND_EVENT_TO_CHILDREN = 15,
  UICMD_SEND_EVENT_TO_NEXT = 16,
  UICMD_SEND_EVENT_TO_PREVIOUS = 17,
  UICMD_POST_EVENT_TO_CHILDREN = 18,
  UICMD_POST_EVENT_TO_NEXT = 19,
  UICMD_POST_EVENT_TO_PREVIOUS = 20,
  UICMD_SET_CHILD_VALUE = 21,
  UICMD_SET_NODE_PARAMETER = 22,
  UICMD_SEND_EVENT_TO_PARENT = 23,
  UICMD_POST_EVENT_TO_PARENT = 24,
};

// The scene nodes that node commands set, from the scene resources found
// in the root UI context; handed down by the area that owns scenes (null
// entries: the commands do nothing).
struct UI_SCENE_NODE_SERVICES {
  void* (*find_node)(void* scene, uint32_t name);
  void (*set_float)(void* node, uint32_t parameter, float value);
  void (*set_parameter)(void* node, uint32_t parameter, uint32_t value);
};
void VelkoMenu_SetSceneNodeServices(const UI_SCENE_NODE_SERVICES* services);
const UI_SCENE_NODE_SERVICES* VelkoMenu_GetSceneNodeServices();

class KZUI_EVENTCOMMAND_ITERATOR_CALLBACK {
 public:
  virtual ~KZUI_EVENTCOMMAND_ITERATOR_CALLBACK() = default;
  // 0 stops the walk.
  virtual int Visit(uint32_t opcode, uint32_t count, UI_VALUE* values) = 0;
};

void VelkoMenu_RunElementEvent(KZUIELEMENT* element, UI_SYSTEM* system, uint32_t event);
void VelkoMenu_RunCommandList(KZUIELEMENT_COMMAND_LIST* list, UI_SYSTEM* system, KZUIELEMENT* element);
KZUIELEMENT_EVENT_GROUP* VelkoMenu_FindEventGroup(KZUIELEMENT* element, uint32_t state);
KZUIELEMENT_COMMAND_LIST* VelkoMenu_FindCommandList(KZUIELEMENT_EVENT_GROUP* group, uint32_t event);
int32_t VelkoMenu_ForEachElementCommand(KZUIELEMENT* element, uint32_t state, uint32_t event,
                                        KZUI_EVENTCOMMAND_ITERATOR_CALLBACK* iterator);
// Argument index of the command resolved through the database, then the
// root; 1 when it resolved.
int32_t VelkoMenu_GetCommandArgument(const uint8_t* command, uint32_t index, UI_VALUE* out, KZUIDATABASE* database);
