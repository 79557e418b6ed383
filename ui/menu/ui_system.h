// The UI runtime's root: the displayed element trees by priority and the
// parked ones, the three listener lists, the element-event queue, deferred
// display changes, the camera stack, the pointer and a ring of warnings;
// its per-frame update and draw pass. Beside it: the menu framework's
// front-end word, the framework's global context (the one
// "VelkoGlobal.iff" loads into) and the update-information package.
//
// Displayed and parked trees are kept in fixed arrays (the trees' own
// sibling links are left as their packages have them). Everything runs on
// the main thread except flag bit 17, which the editor link's thread sets
// and clears: every change of the flag word is one atomic read-modify-write.
#pragma once
#include <atomic>
#include <cstdint>

#include "engine/resource/resource_handler.h"
#include "ui/scene/ui_database.h"

class KZSTATICCONTEXT;
class KZUITEXT;
struct KZUIELEMENT;

// A listener node: its table of operations, then its links; removing it
// twice is harmless.
class KZUIHANDLERNODE {
 public:
  KZUIHANDLERNODE() = default;
  KZUIHANDLERNODE(const KZUIHANDLERNODE&) = delete;
  KZUIHANDLERNODE& operator=(const KZUIHANDLERNODE&) = delete;
  virtual ~KZUIHANDLERNODE() { Unlink(); }

  void Unlink();
  int IsLinked() const { return next != this; }
  void LinkBefore(KZUIHANDLERNODE* at);  // at the end when at is the sentinel

  KZUIHANDLERNODE* prev = this;
  KZUIHANDLERNODE* next = this;
};

// Game events raised by element commands: (event hash, three argument
// words); for a command the words are the second and third argument values
// (UI_VALUE pointers) and the element. Nonzero: handled.
class KZUIGAMEEVENTHANDLER : public KZUIHANDLERNODE {
 public:
  virtual int HandleEvent(uint32_t event, uintptr_t a, uintptr_t b, uintptr_t c);
};
class KZUIELEMENTCALLBACKHANDLER : public KZUIHANDLERNODE {
 public:
  virtual int HandleCallback(uint32_t callback, KZUIELEMENT* element);
};
// Material requests of a scene element's material bindings: (the scene
// node holding the named material, the request's parameter hash, the scene
// element, the binding element).
class KZUIMATERIALCALLBACKHANDLER : public KZUIHANDLERNODE {
 public:
  virtual int HandleMaterial(void* material, uint32_t request, KZUIELEMENT* element, KZUIELEMENT* child);
};

constexpr uint32_t UI_FLAG_SAFE_AREA = 0x1;
constexpr uint32_t UI_FLAG_SIDE_BARS = 0x2;
constexpr uint32_t UI_FLAG_OUTLINES = 0x4;
constexpr uint32_t UI_FLAG_PAUSE = 0x8;
constexpr uint32_t UI_FLAG_SKIP_DRAW = 0x8000;
constexpr uint32_t UI_FLAG_PAUSED = 0x10000;
constexpr uint32_t UI_FLAG_EDITOR_LINK = 0x20000;

constexpr uint32_t UI_EVENT_SHOWN = 0x66464B4Au;
constexpr uint32_t UI_CALLBACK_ADDED = 0xFF08B95Au;
constexpr uint32_t UI_CALLBACK_REMOVING = 0x219DF1F6u;
constexpr uint32_t UI_CALLBACK_REMOVED = 0xCBB5BBA7u;

// Warning kinds: 1 scene, 2 camera, 3 material not found, 4 a draw pass
// without an update; ours: 5 a deferred change and 6 a camera dropped
// because their arrays were full.
constexpr uint32_t UI_WARN_DRAW_WITHOUT_UPDATE = 4;
constexpr uint32_t UI_WARN_DEFERRED_DROPPED = 5;
constexpr uint32_t UI_WARN_CAMERA_DROPPED = 6;

constexpr int32_t UI_EVENT_QUEUE_CAPACITY = 256;
constexpr int32_t UI_DEFERRED_CAPACITY = 16;
constexpr int32_t UI_CAMERA_CAPACITY = 7;
constexpr int32_t UI_TREE_CAPACITY = 64;
constexpr int32_t UI_EVENTS_PER_PASS = 10000;

struct UI_EVENT_ENTRY {
  uint32_t key;
  uint32_t event;
};

struct UI_SYSTEM {
  UI_SYSTEM();
  UI_SYSTEM(const UI_SYSTEM&) = delete;
  UI_SYSTEM& operator=(const UI_SYSTEM&) = delete;

  struct WARNING {
    uint32_t kind, value;
  };
  int32_t warning_index = 0;
  WARNING warnings[8] = {};
  // The text box under the pointer while debug picking: its element, its
  // scene and its depth.
  KZUIELEMENT* pick_element = nullptr;
  void* pick_scene = nullptr;
  float pick_depth = 0.0f;
  int32_t pick_flag = 0;
  KZUIELEMENT* displayed[UI_TREE_CAPACITY] = {};  // descending priority
  int32_t displayed_count = 0;
  KZUIELEMENT* parked[UI_TREE_CAPACITY] = {};
  int32_t parked_count = 0;
  KZUIELEMENT* current = nullptr;
  int32_t camera_top = -1;
  void* cameras[UI_CAMERA_CAPACITY] = {};
  struct DEFERRED {
    KZUIELEMENT* tree;
    uint8_t add;
    int8_t priority;
  };
  DEFERRED deferred[UI_DEFERRED_CAPACITY] = {};
  int32_t deferred_count = 0;
  float half_width = 640.0f, half_height = 360.0f;
  int32_t blink_off = 0;
  float countdown = 0.0f;
  int32_t updated = 0;
  float time_scale = 0.0f;
  std::atomic<uint32_t> flags{0};
  UI_EVENT_ENTRY* queue = nullptr;  // UI_EVENT_QUEUE_CAPACITY entries
  int32_t queue_read = -1, queue_write = -1;  // read -1: empty
  KZUIGAMEEVENTHANDLER game_event_handlers;
  KZUIELEMENTCALLBACKHANDLER element_callback_handlers;
  KZUIMATERIALCALLBACKHANDLER material_callback_handlers;
  int32_t pointer_changed = 0;
  uint32_t pointer_button = 0;
  float pointer_x = 0.0f, pointer_y = 0.0f;
  float raw_pointer_x = -1.0f, raw_pointer_y = -1.0f;
  // How many sent events run inside each other now.
  int32_t send_depth = 0;

  static void AddGameEventHandler(UI_SYSTEM* system, KZUIGAMEEVENTHANDLER* node);
  static void AddElementCallbackHandler(UI_SYSTEM* system, KZUIELEMENTCALLBACKHANDLER* node);
  static void AddMaterialCallbackHandler(UI_SYSTEM* system, KZUIMATERIALCALLBACKHANDLER* node);
  static void InsertGameEventHandlerFirst(UI_SYSTEM* system, KZUIGAMEEVENTHANDLER* node);
  static void InsertMaterialCallbackHandlerFirst(UI_SYSTEM* system, KZUIMATERIALCALLBACKHANDLER* node);
  static int DispatchGameEvent(UI_SYSTEM* system, uint32_t event, uintptr_t a, uintptr_t b, uintptr_t c);
  static int DispatchElementCallback(UI_SYSTEM* system, uint32_t callback, KZUIELEMENT* element);
  static int DispatchMaterialRequest(UI_SYSTEM* system, void* material, uint32_t request, KZUIELEMENT* element,
                                     KZUIELEMENT* child);

  static void AddElement(UI_SYSTEM* system, KZUIELEMENT* tree, int8_t priority);
  static void RemoveElement(UI_SYSTEM* system, KZUIELEMENT* tree);
  static void RemoveTopElement(UI_SYSTEM* system);
  static void ReplaceElement(UI_SYSTEM* system, KZUIELEMENT* old_tree, KZUIELEMENT* new_tree);
  static int32_t ParkElement(UI_SYSTEM* system, uint32_t name);
  static int32_t UnparkElement(UI_SYSTEM* system, uint32_t name);
  static KZUIELEMENT* GetTopElement(UI_SYSTEM* system);
  static void DeferAddElement(UI_SYSTEM* system, KZUIELEMENT* tree, int8_t priority);
  static void DeferRemoveElement(UI_SYSTEM* system, KZUIELEMENT* tree);
  static void ApplyDeferredChanges(UI_SYSTEM* system);
  // Drops the deferred changes whose tree the test names (a tree about to
  // be freed must not be shown by a change recorded before).
  template <typename F>
  static void DropDeferredChanges(UI_SYSTEM* system, F names) {
    if (!system) return;
    int32_t kept = 0;
    for (int32_t i = 0; i < system->deferred_count; ++i)
      if (!names(static_cast<const void*>(system->deferred[i].tree))) system->deferred[kept++] = system->deferred[i];
    system->deferred_count = kept;
  }
  // 1 when the tree is displayed (or parked).
  static int32_t IsDisplayed(UI_SYSTEM* system, const KZUIELEMENT* tree);
  static int32_t IsParked(UI_SYSTEM* system, const KZUIELEMENT* tree);

  static void PostElementEvent(UI_SYSTEM* system, uint32_t key, uint32_t event);
  static void PostEvent(UI_SYSTEM* system, uint32_t event);
  static UI_EVENT_ENTRY* ReserveEvent(UI_SYSTEM* system);
  static void ProcessEvents(UI_SYSTEM* system);
  static int32_t QueuedEventCount(UI_SYSTEM* system);

  static void Update(UI_SYSTEM* system, float seconds);
  static void SetFlags(UI_SYSTEM* system, uint32_t bits, uint32_t mask);
  static uint32_t GetFlags(UI_SYSTEM* system);
  static void SetTimeScale(UI_SYSTEM* system, float factor);
  static void SetScreenSize(UI_SYSTEM* system, float width, float height);
  static void SetPointer(UI_SYSTEM* system, uint32_t button, float x, float y);
  static void Warn(UI_SYSTEM* system, uint32_t kind, uint32_t value);
  // The scene cameras group elements choose while drawing: an eighth is
  // dropped with a warning.
  static int32_t PushCamera(UI_SYSTEM* system, void* camera);
  static void PopCamera(UI_SYSTEM* system);
};

UI_SYSTEM* VelkoMenu_GetUiSystem();
void VelkoMenu_RemoveUiHandler(KZUIHANDLERNODE* node);
int32_t VelkoMenu_CountUiHandlers(UI_SYSTEM* system);  // game-event listeners

// Events over trees, at once: each child's subtree first, then the element
// when the key is 0 or its name or alias.
void VelkoMenu_SendEventToSubtree(UI_SYSTEM* system, KZUIELEMENT* element, uint32_t key, uint32_t event);
void VelkoMenu_SendEventToDescendants(UI_SYSTEM* system, KZUIELEMENT* element, uint32_t key, uint32_t event);
void VelkoMenu_UpdateSceneElements(UI_SYSTEM* system, uint32_t key, uint32_t event);
// Queues {name, event} for every descendant, depth first.
void VelkoMenu_PostEventToDescendants(UI_SYSTEM* system, KZUIELEMENT* element, uint32_t event);

// The draw pass over the displayed trees (or only the given one).
void VelkoMenu_DrawUiSystem(UI_SYSTEM* system, KZUIELEMENT* tree);
// Trees the last draw pass visited, for inspection.
int32_t VelkoMenu_GetDrawnTreeCount();

// Start-up, in the shell's order.
// The token-expander list printed texts get as argument 0, and the shared
// text object element texts print through (none: texts are skipped).
void VelkoMenu_SetTextTokenList(void* list);
void* VelkoMenu_GetTextTokenList();
void VelkoMenu_SetUiTextObject(KZUITEXT* text);
KZUITEXT* VelkoMenu_GetUiTextObject();
// The pool spreadsheets are taken from (ui/scene/ui_spreadsheet.h).
void VelkoMenu_SetSpreadsheetProvider(struct UI_SPREADSHEET_POOL* provider);
void VelkoMenu_SetUiDebugPicking(int32_t on);
int32_t VelkoMenu_GetUiDebugPicking();
// The event queue from the UI heap and the root UI context; 0 without a
// UI heap.
int32_t VelkoMenu_InitUiRuntime();

// 1 in the front end, 0 outside; returns the previous value.
int32_t VelkoMenu_SetFrontEndWord(int32_t value);
int32_t VelkoMenu_GetFrontEndWord();

constexpr uint32_t VELKO_GLOBAL_CONTEXT_HASH = 0xFCB4B32Fu;
KZSTATICCONTEXT* VelkoMenu_GetGlobalContext();

// "updateinfo.iff": one table {header word, count, self-relative entries}
// of 24-byte entries under the item 0xF7459457 of type 0x539910ED, loaded
// into the static context 0x5569FFF0 on the loading thread.
constexpr uint32_t VELKO_UPDATE_INFO_CONTEXT_HASH = 0x5569FFF0u;
constexpr uint32_t UPDATEINFO_RESOURCE_TYPE = 0x539910EDu;
constexpr uint32_t UPDATEINFO_ITEM_NAME = 0xF7459457u;
struct UPDATEINFO_TABLE {
  uint32_t header;
  int32_t count;
  uint32_t entries;  // self-relative; bound: window offset
};
class UPDATEINFORESOURCEHANDLER final : public KZRESOURCEHANDLER {
 public:
  UPDATEINFORESOURCEHANDLER() : KZRESOURCEHANDLER(UPDATEINFO_RESOURCE_TYPE) {}
  // Checks the table (count not negative, entries inside the item) and
  // fixes the entries field up; a refused table is made empty (0).
  int Bind(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header) override;
  // Returns 1 and changes nothing.
  int Unbind(RESOURCE_ITEM* item, KZPACKAGE_HEADER* header) override;
};
// Queued only when it is not loaded.
void VelkoMenu_LoadUpdateInfo();
// The loading thread's completion (status 1: loaded).
void VelkoMenu_OnUpdateInfoLoaded(int32_t status);
void VelkoMenu_UnloadUpdateInfo();
int32_t VelkoMenu_GetUpdateInfoCount();
uint32_t VelkoMenu_GetUpdateInfoHeader();
void VelkoMenu_GetUpdateInfoEntry(int32_t i, uint32_t* word3, uint32_t* word1_less_one, uint32_t* word2, uint32_t* word0);
UPDATEINFORESOURCEHANDLER* VelkoMenu_GetUpdateInfoHandler();
