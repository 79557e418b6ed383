// The overlay element registry as far as its callers need it before the
// overlays are drawn: one manager with a pool of 50 element records, four
// layers (newest first), a pool of 75 parameters that make up the
// elements' and callers' settings lists, and a pool of 40 commands that
// make up the elements' command queues. Elements are shown, found, paused,
// given commands and settings, and hidden for real; what needs loaded
// scenes and layouts (resolving, placing, drawing, running the queues) is
// not built yet, so an element gets a UI scene or a menu container only
// from its owner (tests give it one). A pool that runs out drops the
// request: Overlay_Show and Overlay_GetOrAddParameter answer null, a
// command is not queued. The manager starts empty (no free record) until
// Overlay_Init. Main thread only.
#pragma once
#include <cstdint>

#include "engine/hash/name_hash.h"

struct UI_SCENE_NODE;
struct MENU_CONTAINER;

constexpr int32_t OVERLAY_LAYERS = 4;
constexpr int32_t OVERLAY_ELEMENT_POOL = 50;
constexpr int32_t OVERLAY_PARAMETER_POOL = 75;
constexpr int32_t OVERLAY_COMMAND_POOL = 40;
constexpr int32_t OVERLAY_PARAMETER_WORDS = 7;

// Flag bits of an element.
constexpr uint32_t OVERLAY_FLAG_VISIBLE = 0x1;
constexpr uint32_t OVERLAY_FLAG_AUTO_HIDE = 0x2;
constexpr uint32_t OVERLAY_FLAG_HIDE_ALL = 0x4;
constexpr uint32_t OVERLAY_FLAG_HIDDEN = 0x8;
constexpr uint32_t OVERLAY_FLAG_POOLED = 0x10;
constexpr uint32_t OVERLAY_FLAG_RESTRICTED = 0x20;
constexpr uint32_t OVERLAY_FLAG_IMAGES_READY = 0x80;
constexpr uint32_t OVERLAY_FLAG_PAUSED = 0x100;
constexpr uint32_t OVERLAY_FLAG_STARTED = 0x200;

// Scene node values the overlays read and write, and the node kind that
// carries a scene's clock.
constexpr uint32_t OVERLAY_SCENE_RATE = Util_HashNameConst("SceneRate");  // 0x178A740B
constexpr uint32_t OVERLAY_SCENE_TIME = Util_HashNameConst("SceneTime");
constexpr uint32_t OVERLAY_FLOAT_TYPE = Util_HashNameConst("FLOAT");  // 0x3EF19C25
constexpr uint32_t OVERLAY_CLOCK_NODE_KIND = 0x7BB2E017;

struct OVERLAY_ELEMENT;
using OVERLAY_ELEMENT_CALLBACK = void (*)(OVERLAY_ELEMENT* element);

struct OVERLAY_PARAMETER {
  uint32_t name_hash;
  int32_t kind;  // 1 player, 2 team, 3 text, 4 text id or value, 5 statistic, 6 subject record
  uint32_t words[OVERLAY_PARAMETER_WORDS];
  int32_t format;
  int32_t format2;
  OVERLAY_PARAMETER* next;
};

struct OVERLAY_COMMAND {
  int32_t kind;
  float delay;
  uint32_t argument1;
  uint32_t argument2;
  OVERLAY_ELEMENT_CALLBACK start;
  OVERLAY_ELEMENT_CALLBACK finish;
  OVERLAY_COMMAND* next;
};

struct OVERLAY_ELEMENT {
  uint32_t name_hash;  // 0 in a free record
  OVERLAY_ELEMENT* next;
  OVERLAY_ELEMENT* previous;
  int32_t state;
  int32_t ui_scene;          // 1: a UI scene; 0: a menu layout
  UI_SCENE_NODE* scene;      // the UI scene instance, or null
  MENU_CONTAINER* layout;    // the layout's container, or null
  OVERLAY_COMMAND* current_command;
  OVERLAY_COMMAND* first_command;
  OVERLAY_COMMAND* last_command;
  float command_elapsed;
  float display_time_left;
  int32_t draw_priority;
  OVERLAY_PARAMETER* parameters;
  uint32_t flags;
  OVERLAY_ELEMENT_CALLBACK close_callback;
};

struct OVERLAY_MANAGER {
  int32_t initialised;
  int32_t active;
  OVERLAY_ELEMENT elements[OVERLAY_ELEMENT_POOL];
  OVERLAY_ELEMENT* free_head;
  OVERLAY_ELEMENT* layers[OVERLAY_LAYERS];
  uint32_t context_a;
  uint32_t context_b;
};

OVERLAY_MANAGER* Overlay_GetManager();
// Builds the free list, empties the layers and both pools.
void Overlay_Init(OVERLAY_MANAGER* manager, uint32_t context_a, uint32_t context_b);

// The first record of the hash in layers 0 to 3, hidden ones included, and
// its layer; null when none.
OVERLAY_ELEMENT* Overlay_FindElement(OVERLAY_MANAGER* manager, uint32_t name_hash, int32_t* layer_out);
// The live record of the hash (wherever it is), else a fresh record at the
// head of the layer; null when the pool is empty.
OVERLAY_ELEMENT* Overlay_Show(OVERLAY_MANAGER* manager, uint32_t name_hash, int32_t layer);
// Takes a hidden record out of its layer and back to the pool.
void Overlay_RemoveElement(OVERLAY_MANAGER* manager, OVERLAY_ELEMENT* element);

// Not visible, hidden; runs the close callback and lets go of the scene.
void Overlay_HideElement(OVERLAY_ELEMENT* element);
// Hides every record of every layer (force), or only those with the
// hide-all flag; then stops an open overlay movie.
void Overlay_HideAll(OVERLAY_MANAGER* manager, int32_t force);
void Overlay_SetCloseCallback(OVERLAY_ELEMENT* element, OVERLAY_ELEMENT_CALLBACK callback);
// Sets or clears the paused bit; when it changes, a UI scene's nodes get
// the rate 0.0 (paused) or 1.0.
void Overlay_SetElementDimmed(OVERLAY_ELEMENT* element, int32_t paused);
// "SceneTime" of a UI scene's clock node, or the time of the layout's
// first item; 0 when none.
float Overlay_GetElementTime(const OVERLAY_ELEMENT* element);
// The first node of the clock kind in a scene, the scene's own included.
UI_SCENE_NODE* Overlay_FirstSceneNode(UI_SCENE_NODE* scene);
void Overlay_QueueCommand(OVERLAY_ELEMENT* element, int32_t kind, float delay, uint32_t argument1,
                          uint32_t argument2, OVERLAY_ELEMENT_CALLBACK start, OVERLAY_ELEMENT_CALLBACK finish);
void Overlay_CancelCommands(OVERLAY_ELEMENT* element);
// Queued commands, the current one not counted.
int32_t Overlay_CountQueuedCommands(const OVERLAY_ELEMENT* element);

// The record being updated or drawn (its parameters are what the text and
// material handlers read); null outside those passes.
OVERLAY_ELEMENT* Overlay_GetCurrentElement();
void Overlay_SetCurrentElement(OVERLAY_ELEMENT* element);

OVERLAY_PARAMETER* Overlay_FindParameter(OVERLAY_PARAMETER* list, uint32_t name_hash);
OVERLAY_PARAMETER* Overlay_GetOrAddParameter(OVERLAY_PARAMETER** list, uint32_t name_hash);
// Kind 4: a text id or plain value.
void Overlay_SetElementValue(OVERLAY_PARAMETER** list, uint32_t name_hash, uint32_t value);
// Get-or-add of every source parameter into the destination, kind and
// values included; the source stays as it is.
void Overlay_CopyParameters(const OVERLAY_PARAMETER* source, OVERLAY_PARAMETER** destination);
// Returns every parameter of the list to the pool and empties it.
void Overlay_FreeParameters(OVERLAY_PARAMETER** list);
int32_t Overlay_CountFreeParameters();
