// The overlay element registry: one manager with a pool of 50 element
// records in four layers (newest first), a pool of 75 parameters that make
// up the elements' settings lists and a pool of 40 commands that make up
// their command queues. An element is shown by its name hash, resolves its
// layout over the following updates (found loaded, its own package loaded
// through the match's shared cache, its logos and portraits waited for; a
// UI scene instance comes from its owner), places itself inside the title-safe area, runs its display timer
// and command queue once per update, draws its layout and is recycled the
// update after it is hidden. A pool that runs out drops the request:
// Overlay_Show and Overlay_GetOrAddParameter answer null, a command is not
// queued, a logo, portrait or package past its limit is not recorded. The
// manager starts empty (no free record) until Overlay_Init. Main thread
// only.
#pragma once
#include <cstdint>

#include "engine/hash/name_hash.h"

struct UI_SCENE_NODE;
struct KZUIELEMENT;
struct MENU_LAYOUT;
struct MENU_PROCESS;
struct MENU_SCENE_ITEM;
struct VELKO_LAYOUT_BINDINGS;
struct PLAYERDATA;
struct TEAMDATA;

constexpr int32_t OVERLAY_LAYERS = 4;
constexpr int32_t OVERLAY_ELEMENT_POOL = 50;
constexpr int32_t OVERLAY_PARAMETER_POOL = 75;
constexpr int32_t OVERLAY_COMMAND_POOL = 40;
constexpr int32_t OVERLAY_PARAMETER_WORDS = 8;
constexpr int32_t OVERLAY_PENDING_LOGOS = 9;
constexpr int32_t OVERLAY_PENDING_PORTRAITS = 10;
constexpr int32_t OVERLAY_ELEMENT_PACKAGES = 10;
constexpr int32_t OVERLAY_PRESENTATION_TEXTS = 1055;
constexpr float OVERLAY_FOREVER = 3.4028235e38f;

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

// Element states.
constexpr int32_t OVERLAY_STATE_RESOLVE = 0;
constexpr int32_t OVERLAY_STATE_WAIT_CONTEXTS = 1;
constexpr int32_t OVERLAY_STATE_LOADING = 2;
constexpr int32_t OVERLAY_STATE_WAIT_IMAGES = 3;
constexpr int32_t OVERLAY_STATE_READY = 4;

// Command kinds.
constexpr int32_t OVERLAY_COMMAND_WAIT0 = 0;
constexpr int32_t OVERLAY_COMMAND_PLAY = 1;
constexpr int32_t OVERLAY_COMMAND_PLAY_ITEM = 2;
constexpr int32_t OVERLAY_COMMAND_EVENT = 3;
constexpr int32_t OVERLAY_COMMAND_WAIT = 4;
constexpr int32_t OVERLAY_COMMAND_HIDE = 5;

// Scene node values the overlays read and write, and the node kind that
// carries a scene's clock.
constexpr uint32_t OVERLAY_SCENE_RATE = Util_HashNameConst("SceneRate");  // 0x178A740B
constexpr uint32_t OVERLAY_SCENE_TIME = Util_HashNameConst("SceneTime");
constexpr uint32_t OVERLAY_SCENE_START = Util_HashNameConst("SceneStart");
constexpr uint32_t OVERLAY_SCENE_END = Util_HashNameConst("SceneEnd");
constexpr uint32_t OVERLAY_VISIBLE_VALUE = Util_HashNameConst("Visible");
constexpr uint32_t OVERLAY_FLOAT_TYPE = Util_HashNameConst("FLOAT");  // 0x3EF19C25
constexpr uint32_t OVERLAY_CLOCK_NODE_KIND = 0x7BB2E017;
constexpr uint32_t OVERLAY_MARK_VALUE = 0x5DC9EDDDu;
constexpr uint32_t OVERLAY_ALIGN_X_VALUE = 0x1D57C093u;
constexpr uint32_t OVERLAY_ALIGN_Y_VALUE = 0x6A50F005u;
constexpr uint32_t OVERLAY_X_VALUE = 0x17FF3730u;
constexpr uint32_t OVERLAY_Y_VALUE = 0x60F807A6u;
constexpr uint32_t OVERLAY_SCOREBUG_CONTEXT = Util_HashNameConst("SCOREBUG");
constexpr uint32_t OVERLAY_TEAM_LOGO_CONTEXT = 0x64170FECu;
constexpr uint32_t OVERLAY_TEXT_PARAMETER = Util_HashNameConst("TEXT");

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
// A record a parameter names takes two value words from word (the host's
// addresses are 64-bit): kinds 1, 2 and 3 at word 0, kind 5's source at 0
// and subject at 2.
const void* Overlay_GetParameterObject(const OVERLAY_PARAMETER* parameter, int32_t word);
void Overlay_SetParameterObject(OVERLAY_PARAMETER* parameter, int32_t word, const void* object);

struct OVERLAY_COMMAND {
  int32_t kind;
  float delay;
  uint32_t argument1;
  uint32_t argument2;
  OVERLAY_ELEMENT_CALLBACK start;
  OVERLAY_ELEMENT_CALLBACK finish;
  OVERLAY_COMMAND* next;
  int32_t finished;  // its finish callback has run
};

struct OVERLAY_ELEMENT {
  uint32_t name_hash;  // 0 in a free record
  OVERLAY_ELEMENT* next;
  OVERLAY_ELEMENT* previous;
  int32_t state;
  int32_t package_requested;
  int32_t package_handle;
  int32_t ui_scene;          // 1: a UI scene; 0: a menu layout
  UI_SCENE_NODE* scene;      // the UI scene instance, or null
  KZUIELEMENT* ui_tree;      // the UI runtime's element the instance stands for, or null
  MENU_LAYOUT* layout;       // the layout instance, or null
  const VELKO_LAYOUT_BINDINGS* setup_override;
  OVERLAY_ELEMENT_CALLBACK ready_callback;
  int32_t ready_called;
  OVERLAY_COMMAND* current_command;
  OVERLAY_COMMAND* first_command;
  OVERLAY_COMMAND* last_command;
  float command_elapsed;
  float display_time_left;
  float offset_x, offset_y;
  float offset2_x, offset2_y;
  float scale;
  int32_t opacity;
  int32_t anchor;
  int32_t placement_pending;
  int32_t draw_priority;
  OVERLAY_PARAMETER* parameters;
  int32_t team_index;
  uint32_t flags;
  uint32_t context_hash;
  OVERLAY_ELEMENT_CALLBACK close_callback;
};

struct OVERLAY_MANAGER {
  int32_t initialised;
  int32_t active;
  OVERLAY_ELEMENT elements[OVERLAY_ELEMENT_POOL];
  OVERLAY_ELEMENT* free_head;
  OVERLAY_ELEMENT* layers[OVERLAY_LAYERS];
  OVERLAY_ELEMENT* current;
  OVERLAY_ELEMENT* cursor;
  uint32_t context_a;
  uint32_t context_b;
  int32_t contexts_present;
  uint32_t team_logo_context;
  int32_t team_logo_context_enabled;
  uint32_t packages[OVERLAY_ELEMENT_PACKAGES];
  int32_t package_count;
  int32_t hidden;  // the overlays' visibility switch is off: nothing is drawn
};

// What the registry asks of the rest of the program: the other share's
// scorebugs and per-frame overlay parts, the historic-player portrait, the
// logo loads and two game facts no module answers yet. The portrait, logo
// and match-team tests default to this program's own answers; a null entry
// answers as nothing started, loaded or drawn.
const void* Overlay_DefaultPlayerPortrait(const PLAYERDATA* player);
int32_t Overlay_DefaultTeamLogoLoaded(const TEAMDATA* team);
int32_t Overlay_DefaultIsMatchTeam(const TEAMDATA* team);
struct OVERLAY_REGISTRY_SERVICES {
  void (*Overlay_UpdateScorebugOverlays)(float dt) = nullptr;
  void (*Overlay_DrawScorebugOverlays)() = nullptr;
  // The player's portrait texture (capture allowed), or null while none.
  const void* (*Overlay_GetPlayerPortrait)(const PLAYERDATA* player) = &Overlay_DefaultPlayerPortrait;
  // Play type 6's historic-player portrait, or null while none.
  const void* (*FrontEndPage_GetLegendPortrait)(const PLAYERDATA* player) = nullptr;
  // 1 when the team's logo texture is loaded in the team-logo context.
  int32_t (*GameText_IsTeamLogoLoaded)(const TEAMDATA* team) = &Overlay_DefaultTeamLogoLoaded;
  void (*GameText_RequestTeamLogo)(const TEAMDATA* team) = nullptr;
  // 1 when the team is the next match's or the running match's.
  int32_t (*Overlay_IsMatchTeam)(const TEAMDATA* team) = &Overlay_DefaultIsMatchTeam;
  // 1 in the local variant-2 play mode, where every team's logo is waited for.
  int32_t (*GameMode_IsVariantTwoMode)() = nullptr;
  // The current game type's stage value (show's refusal of one element).
  int32_t (*GameType_GetStageValue)() = nullptr;
};
void Overlay_SetRegistryServices(const OVERLAY_REGISTRY_SERVICES* services);
const OVERLAY_REGISTRY_SERVICES& Overlay_GetRegistryServices();

OVERLAY_MANAGER* Overlay_GetManager();
// Builds the free list, empties the layers, pools, pending lists and
// packages; sets the team-logo context by play type and both words.
void Overlay_Init(OVERLAY_MANAGER* manager, uint32_t context_a, uint32_t context_b);
// Releases every element and loaded element package; the active word 0.
void Overlay_Shutdown(OVERLAY_MANAGER* manager);

// The first record of the hash in layers 0 to 3, hidden ones included, and
// its layer; null when none.
OVERLAY_ELEMENT* Overlay_FindElement(OVERLAY_MANAGER* manager, uint32_t name_hash, int32_t* layer_out);
// The first record of the hash that is not hidden, in layers 0 to 3; null
// when none. A record hidden and waiting for its removal may come before
// the shown one (hidden on layer 0, shown again on layer 2): showing and
// hiding the name act on the shown one.
OVERLAY_ELEMENT* Overlay_FindShownElement(OVERLAY_MANAGER* manager, uint32_t name_hash);
// The wide name's element; "NewScorebug" stands for the first shown of the
// four scorebugs.
OVERLAY_ELEMENT* Overlay_FindElementByName(const char16_t* name);
// The live record of the hash (wherever it is), else a fresh record at the
// head of the layer, resolved once; null when the pool is empty.
OVERLAY_ELEMENT* Overlay_Show(OVERLAY_MANAGER* manager, uint32_t name_hash, int32_t layer);
// Hides the name's shown record.
void Overlay_Hide(OVERLAY_MANAGER* manager, uint32_t name_hash);
// Takes a record out of its layer, releases it and gives it back to the pool.
void Overlay_RemoveElement(OVERLAY_MANAGER* manager, OVERLAY_ELEMENT* element);
// Commands, scene, package, renders and parameters let go; name, links and
// state zero.
void Overlay_ReleaseElement(OVERLAY_ELEMENT* element);
int32_t Overlay_CountLayerFlag(OVERLAY_MANAGER* manager, int32_t layer);

// Per frame: every record (only the restricted ones when restricted is set)
// updated and the hidden ones removed.
void Overlay_Update(OVERLAY_MANAGER* manager, MENU_PROCESS* process, float dt, int32_t restricted);
void Overlay_UpdateElement(OVERLAY_ELEMENT* element, MENU_PROCESS* process, float dt);
// A fresh record of the name: visible, auto-hide, hide-all and images
// ready, shown until hidden, scale 1, opacity 255, draw priority 25.
void Overlay_InitElement(OVERLAY_ELEMENT* element, uint32_t name_hash);
// A UI scene gets "OverlayStart"; a layout's items that carry a sound start it.
void Overlay_StartElement(OVERLAY_ELEMENT* element);
// The resolve state machine; 1 when ready and placed.
int32_t Overlay_ResolveElement(OVERLAY_ELEMENT* element);
int32_t Overlay_IsElementAnimating(UI_SCENE_NODE* node);
void Overlay_UpdateCommands(OVERLAY_ELEMENT* element, float dt);
void Overlay_StartNextCommand(OVERLAY_ELEMENT* element);
// Draws the ready visible layout elements of every layer.
void Overlay_Draw(OVERLAY_MANAGER* manager, MENU_PROCESS* process, int32_t restricted);
// One ready layout element drawn as that pass draws it, shown or not; the
// view is put back. 0 when it is not a ready layout.
int32_t Overlay_DrawElementLayout(OVERLAY_ELEMENT* element, MENU_PROCESS* process);
// A ready layout element's box as drawn: its first item's, or (item not 0)
// its rectangle item's of that name, in canvas units (left, top, width,
// height, y up), and the canvas rectangle (x0, y0, x1, y1). 0 without one.
int32_t Overlay_GetPlacedElementBox(const OVERLAY_ELEMENT* element, uint32_t item, float box[4], float canvas[4]);
// The overlays' visibility (the main manager's; on after Overlay_Init):
// while it is off Overlay_Draw draws nothing, the elements running on
// unseen. The instant replay turns it off for a clean picture.
int32_t Overlay_AreOverlaysVisible();
void Overlay_SetOverlaysVisible(int32_t on);

// Title-safe placement: the anchor's shift of (x, y) and its alignment
// codes (1 left or bottom, 2 right or top, 0 centre or none).
void Overlay_ComputeAnchorOffset(int32_t anchor, float* x, float* y, int32_t* code_x, int32_t* code_y);
// The screen rectangle of an anchor preset in screen pixels from the top
// left: the title-safe area in thirds, the preset's column and row as
// the anchor codes give them (4 middle-left, 6 middle-right); preset 0 or
// one past 9 the whole title-safe area.
void Overlay_GetAnchorRect(int32_t preset, int32_t* x, int32_t* y, float* width, float* height);
void Overlay_PlaceUiElement(OVERLAY_ELEMENT* element);
// The shift (sx, sy) of a layout element drawn in the view rectangle
// (x0, y0, x1, y1) whose first item's box is (bx, by, bw, bh): the view is
// moved by (-sx, -sy). 0 when nothing moves.
int32_t Overlay_PlaceLayoutElement(const OVERLAY_ELEMENT* element, const float view[4], const float box[4],
                                   float* sx, float* sy);

// Not visible, hidden; gives up the pending lists it owns, runs the close
// callback and lets go of the scene.
void Overlay_HideElement(OVERLAY_ELEMENT* element);
// Hides every record of every layer (force), or only those with the
// hide-all flag; then stops an open overlay movie.
void Overlay_HideAll(OVERLAY_MANAGER* manager, int32_t force);
void Overlay_SetCloseCallback(OVERLAY_ELEMENT* element, OVERLAY_ELEMENT_CALLBACK callback);
// Sets or clears the paused bit; when it changes, a UI scene's nodes get
// the rate 0.0 (paused) or 1.0.
void Overlay_SetElementDimmed(OVERLAY_ELEMENT* element, int32_t paused);
// For a UI-scene element, posts the event to the UI runtime's scenes of
// the element's name.
void Overlay_SendElementEvent(OVERLAY_ELEMENT* element, uint32_t event_hash);
// "SceneTime" of a UI scene's clock node, or the time of the layout's
// first item; 0 when none.
float Overlay_GetElementTime(const OVERLAY_ELEMENT* element);
// Puts the element at the time, for a caller that runs its clock (the
// registry's held with Overlay_SetElementDimmed): a UI scene's clock node
// gets it as "SceneTime" (1 when written); a layout's scene items whose
// ranges hold it are shown at it, the others hidden (the number shown).
// 0 while unresolved.
int32_t Overlay_SetElementTime(OVERLAY_ELEMENT* element, float seconds);
// The first node of the clock kind in a scene, the scene's own included.
UI_SCENE_NODE* Overlay_FirstSceneNode(UI_SCENE_NODE* scene);
void Overlay_QueueCommand(OVERLAY_ELEMENT* element, int32_t kind, float delay, uint32_t argument1,
                          uint32_t argument2, OVERLAY_ELEMENT_CALLBACK start, OVERLAY_ELEMENT_CALLBACK finish);
void Overlay_CancelCommands(OVERLAY_ELEMENT* element);
// Queued commands, the current one not counted.
int32_t Overlay_CountQueuedCommands(const OVERLAY_ELEMENT* element);
// Logos of kind-2 and portraits of kind-1 parameters into the pending
// lists, then the images waited for again.
void Overlay_ApplyElementParameters(OVERLAY_ELEMENT* element);
// The pending lists' owners (0: none) and lengths, for screens and tests.
uint32_t Overlay_GetPendingLogoOwner(int32_t* count);
uint32_t Overlay_GetPendingPortraitOwner(int32_t* count);

// The record being updated or drawn (its parameters are what the text and
// material handlers read); null outside those passes.
OVERLAY_ELEMENT* Overlay_GetCurrentElement();
void Overlay_SetCurrentElement(OVERLAY_ELEMENT* element);

OVERLAY_PARAMETER* Overlay_FindParameter(OVERLAY_PARAMETER* list, uint32_t name_hash);
OVERLAY_PARAMETER* Overlay_GetOrAddParameter(OVERLAY_PARAMETER** list, uint32_t name_hash);
void Overlay_SetPlayerParameter(OVERLAY_PARAMETER** list, uint32_t name_hash, const PLAYERDATA* player,
                                int32_t format, int32_t format2);
void Overlay_SetTeamParameter(OVERLAY_PARAMETER** list, uint32_t name_hash, const TEAMDATA* team, int32_t format);
void Overlay_SetTextParameter(OVERLAY_PARAMETER** list, uint32_t name_hash, const void* text, int32_t format);
// Kind 4: a text id or plain value.
void Overlay_SetElementValue(OVERLAY_PARAMETER** list, uint32_t name_hash, uint32_t value);
// Kind 5: the source record, subject object and value, stat id, scope,
// extra and format.
void Overlay_SetStatParameter(OVERLAY_PARAMETER** list, uint32_t name_hash, const void* source,
                              const void* subject, uint32_t subject_value, uint32_t stat, uint32_t scope,
                              uint32_t extra, int32_t format);
// Kind 6: a subject record of up to seven words.
void Overlay_SetSubjectParameter(OVERLAY_PARAMETER** list, uint32_t name_hash, const uint32_t* record,
                                 int32_t words, int32_t format);
// One value word (a float) and the format, the kind unchanged.
void Overlay_SetParameterWord(OVERLAY_PARAMETER** list, uint32_t name_hash, int32_t word, float value,
                              int32_t format);
// Get-or-add of every source parameter into the destination, kind and
// values included; the source stays as it is.
void Overlay_CopyParameters(const OVERLAY_PARAMETER* source, OVERLAY_PARAMETER** destination);
// Returns every parameter of the list to the pool and empties it.
void Overlay_FreeParameters(OVERLAY_PARAMETER** list);
int32_t Overlay_CountFreeParameters();

// Element packages through the match's shared cache (path from the
// overlay directory); 0 when the directory has no entry.
int32_t Overlay_LoadElementPackage(OVERLAY_MANAGER* manager, uint32_t name_hash);
void Overlay_UnloadElementPackage(OVERLAY_MANAGER* manager, uint32_t name_hash);
int32_t Overlay_IsElementPackageLoaded(uint32_t name_hash);
int32_t Overlay_IsElementPackageListed(OVERLAY_MANAGER* manager, uint32_t name_hash);

// The localized text id of presentation text 0..1054 (0 outside).
uint32_t Overlay_GetPresentationText(int32_t index);
// The name of presentation text 1..1054 (the "TEXT" token's), its hash and
// the index of a hash (0 when none).
const char* Overlay_GetPresentationTextName(int32_t index);
int32_t Overlay_FindPresentationText(uint32_t name_hash);
