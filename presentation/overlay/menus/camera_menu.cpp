/*
 * Runs a menu that edits the live settings of one gameplay camera type at a time. The handlers at
 * the end expose the menu process to the helpers for the length of one event, and the handlers and
 * text callbacks share one state record holding the owner controller, shown type and selected row.
 * Input, hover, click and wheel all end in the same step, type change or restore functions, which
 * write straight into the camera module's preset. Activation must pick the controller before it
 * shows a type, because the type is read and set for that user. Going back copies the edited
 * preset into the user's slot, after a question in some matches.
 */
#include "presentation/overlay/menus/camera_menu.h"

#include <cstring>

#include "camera/core/camera_module.h"
#include "camera/core/camera_system.h"
#include "camera/gameplay/gameplay_presets.h"
#include "camera/gameplay/gameplay_selection.h"
#include "engine/font/text.h"
#include "engine/text/format.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/settings/general_options.h"
#include "presentation/overlay/presentation_gate.h"
#include "ui/layout/layout.h"
#include "ui/layout/layout_items.h"
#include "ui/menu/dialogs/message_boxes.h"
#include "ui/menu/menu_hooks.h"
#include "ui/menu/menu_input.h"
#include "ui/menu/menu_process.h"
#include "ui/menu/user_slots.h"
#include "ui/text/game_text_draw.h"
#include "ui/text/tokens/text_writers.h"

// Indexed by row, with the restore row last. The same hashes also serve as the text ids of the row
// labels, so a changed entry alters both the element that is animated and the label that is
// printed.
const uint32_t CAMERA_MENU_ROW_ELEMENTS[CAMERA_MENU_ROWS] = {0xF585751Eu, 0xE8A42834u, 0x9FA318A2u, 0x01C78D01u,
                                                             0x76C0BD97u, 0xEFC9EC2Du, CAMERA_MENU_RESTORE_ELEMENT};

namespace camera_menu_local {

// Entries may be empty, so the code tests each one before calling it. With an empty entry a helper
// uses the module or menu framework directly, returns a default, or skips the effect.
CAMERA_MENU_SERVICES services;
CAMERA_MENU_STATE state = {0, 0, -1, 0, 0, 0, 0, 0};

// The second element of each value row that hovering also selects.
constexpr uint32_t kHoverElements[6] = {0x98FF01C6u, 0xF62DBF7Cu, 0x812A8FEAu, 0x1F4E1A49u, 0x68492ADFu, 0xF1407B65u};
// Pointer event kinds that may select a row; a hover of another kind is ignored.
constexpr uint32_t kHoverKinds[4] = {0x0975DC3Fu, 0x23D448E6u, 0xBADD195Cu, 0xD17C60B0u};
// The restore, down and up kinds repeat the four values of kHoverKinds, so one kind both selects a
// row on hover and acts on a click.
constexpr uint32_t kRestoreKind = 0x0975DC3Fu;
constexpr uint32_t kDownKind = 0x23D448E6u;
constexpr uint32_t kUpKinds[2] = {0xBADD195Cu, 0xD17C60B0u};
constexpr uint32_t kNextTypeKind = 0x4E3E7F0Bu;
constexpr uint32_t kPreviousTypeKind = 0x9A7F40D4u;
constexpr int32_t kCameraContextSecondSet = 10;

// The menu's process while one of its events runs (the framework's reads).
MENU_PROCESS* process = nullptr;

// Without a service the buttons come from the process, which is set only inside a menu event;
// elsewhere the result is 0, meaning nothing pressed.
uint32_t Pressed(int32_t controller) {
  if (services.pressed) return services.pressed(controller);
  return process ? VelkoMenu_GetPressedButtons(process, controller, 0) : 0u;
}
int32_t IsConfirm(int32_t controller, uint32_t buttons) {
  if (services.is_confirm) return services.is_confirm(controller, buttons);
  return buttons & MENU_BUTTON_CONFIRM ? 1 : 0;
}

void Sound(uint32_t sound) {
  if (services.play_sound) services.play_sound(sound);
}
void Refresh() {
  if (services.request_refresh) services.request_refresh();
}
// An empty service counts as a free slot, so stepping, row sounds and the camera preview work
// without it.
int32_t SlotFree(int32_t controller) {
  return services.Online_IsControllerSlotFree ? services.Online_IsControllerSlotFree(controller) : 1;
}
int32_t Selectable(int32_t type) {
  return services.Camera_IsPresetAvailable ? services.Camera_IsPresetAvailable(type) : Camera_IsPresetAvailable(type);
}
int32_t GateOpen() { return Overlay_IsPresentationBlocked() ? 0 : 1; }

// The six live values of the shown type as words 0..5.
int32_t* Value(int32_t index) {
  // The returned pointer aims into the camera module's own settings, so a write through it changes
  // the preset directly. It is null when the type has no settings or the index is outside 0..5.
  GameplayCameraSettings* s = Camera_GetPresetSettings(state.type);
  if (!s) return nullptr;
  int32_t* words[6] = {&s->zoom, &s->height, &s->fixed_height, &s->lane, &s->flip, &s->mirror};
  return index >= 0 && index < 6 ? words[index] : nullptr;
}
// The value a row shows: rows 2..5 show values 3, 5, 4 and 2.
constexpr int32_t kRowValue[6] = {0, 1, 3, 5, 4, 2};

// The menu's scene while one of its events runs (null without one).
MENU_LAYOUT* Scene() { return process ? static_cast<MENU_LAYOUT*>(VelkoMenu_GetMenuScene(process)) : nullptr; }
// The row elements' selection plays their animation from the frame given
// (the deselection from its start); the cursor keeps its x.
void SelectElement(uint32_t element, int32_t frame) {
  if (services.select_element) services.select_element(element, frame);
  else if (MENU_LAYOUT* scene = Scene()) VelkoMenu_SetItemTimeByHash(scene, element, VelkoMenu_FramesToSeconds(frame));
}
void DeselectElement(uint32_t element) {
  if (services.deselect_element) services.deselect_element(element);
  else if (MENU_LAYOUT* scene = Scene()) VelkoMenu_SetItemTimeByHash(scene, element, 0.0f);
}
void PlayAnimation(uint32_t element, uint32_t animation) {
  if (services.play_animation) services.play_animation(element, animation);
  else if (MENU_LAYOUT* scene = Scene()) VelkoMenu_PlayItemSegmentByHash(scene, element, animation);
}
void MoveElement(uint32_t element, float y) {
  if (services.move_element) {
    services.move_element(element, y);
  } else if (MENU_LAYOUT* scene = Scene()) {
    // Only the second coordinate is written, which leaves the x of the placement alone.
    if (float* at = VelkoMenu_GetItemPlacement(scene, element)) at[1] = y;
  }
}

void SelectRow(int32_t row) { SelectElement(CAMERA_MENU_ROW_ELEMENTS[row], 10); }
void MoveToRow(int32_t row, int32_t controller) {
  // Leaving early on the same row avoids restarting its animation and repeating the sound.
  if (row == state.row) return;
  // The old row must be deselected before state.row changes, since that index is the only record
  // of which element is highlighted.
  DeselectElement(CAMERA_MENU_ROW_ELEMENTS[state.row]);
  state.row = row;
  SelectRow(row);
  if (SlotFree(controller)) Sound(CAMERA_MENU_ROW_SOUND);
}

// Shared by buttons, clicks and the wheel, and acts on the selected row. Nothing changes when the
// controller's slot is not free, the row is restore, or the shown type does not offer the row.
void Step(int32_t controller, int32_t direction) {
  if (!SlotFree(controller)) return;
  const int32_t row = state.row;
  // The range test comes first because row indexes kRowValue, which has entries only for the six
  // value rows.
  if (row < 0 || row >= CAMERA_MENU_RESTORE_ROW || !Overlay_IsCameraMenuRowAvailable(row)) return;
  int32_t* v = Value(kRowValue[row]);
  const GameplayCameraRanges* r = Camera_GetPresetRanges(state.type);
  if (!v || !r) return;
  // Rows 0 and 1 step through the type's range; the other value rows are switches that flip in
  // either direction, so there the direction only picks the animation.
  if (row < 2) {
    const int32_t lo = row == 0 ? r->zoom_min : r->height_min;
    const int32_t hi = row == 0 ? r->zoom_max : r->height_max;
    // Steps wrap at both ends. With a range of 0..10, stepping up from 10 gives 11 and becomes 0,
    // and stepping down from 0 gives -1 and becomes 10.
    int32_t next = *v + direction;
    if (next > hi) next = lo;
    if (next < lo) next = hi;
    *v = next;
  } else {
    *v = *v ? 0 : 1;
    Refresh();
  }
  state.changed = 1;
  Sound(CAMERA_MENU_VALUE_SOUND);
  PlayAnimation(CAMERA_MENU_ROW_ELEMENTS[row], direction > 0 ? CAMERA_MENU_UP_ANIMATION : CAMERA_MENU_DOWN_ANIMATION);
}

// If no other type is selectable, the step returns the current type, which is then shown again
// with the row back at 0.
void ShowStepped(int32_t direction) {
  Overlay_CameraMenuShowType(Overlay_CameraMenuStepType(state.type, direction));
  Sound(CAMERA_MENU_ROW_SOUND);
}

int32_t SelectableTypes() {
  int32_t n = 0;
  for (int32_t t = 0; t < CAMERA_MENU_TYPES; ++t) n += Selectable(t) ? 1 : 0;
  return n;
}

// One controller's frame; 1 when a button acted.
int32_t Input(int32_t controller, uint32_t buttons) {
  // Tests run in order and the first match ends the frame for this controller, so a type change
  // wins over a step or row move pressed at the same time.
  if (buttons & CAMERA_MENU_PREVIOUS_TYPE) {
    ShowStepped(-1);
    return 1;
  }
  if (buttons & CAMERA_MENU_NEXT_TYPE) {
    ShowStepped(1);
    return 1;
  }
  // Confirm restores the defaults on the restore row and acts as a step up on every other row.
  if (IsConfirm(controller, buttons)) {
    if (state.row == CAMERA_MENU_RESTORE_ROW) Overlay_CameraMenuRestoreDefaults();
    else Overlay_CameraMenuStepUp(controller);
    return 1;
  }
  if (buttons & CAMERA_MENU_STEP_UP) {
    Overlay_CameraMenuStepUp(controller);
    return 1;
  }
  if (buttons & CAMERA_MENU_STEP_DOWN) {
    Overlay_CameraMenuStepDown(controller);
    Sound(CAMERA_MENU_DOWN_SOUND);
    return 1;
  }
  if (buttons & CAMERA_MENU_ROW_UP) {
    // Rows wrap: up from row 0 goes to restore, and down from restore goes to row 0. Unavailable
    // rows are still visited; they only refuse to step.
    MoveToRow(state.row == 0 ? CAMERA_MENU_RESTORE_ROW : state.row - 1, controller);
    return 1;
  }
  if (buttons & CAMERA_MENU_ROW_DOWN) {
    MoveToRow(state.row == CAMERA_MENU_RESTORE_ROW ? 0 : state.row + 1, controller);
    return 1;
  }
  return 0;
}

// ---- the scene's texts, written while its rows draw

// The row of the drawn item: 0..6, -1 for an item that is no row.
int32_t RowOf(const MENU_ELEMENT_CONTEXT* c) {
  if (!c || !c->item) return -1;
  for (int32_t r = 0; r < CAMERA_MENU_ROWS; ++r)
    if (CAMERA_MENU_ROW_ELEMENTS[r] == c->item->name_hash) return r;
  return -1;
}
// An id of 0 prints nothing, which callers use for rows and hints without text. A null value
// prints the plain localized text; otherwise the integer is passed as the single format argument.
void Print(KZTEXT* text, uint32_t id, const int32_t* value) {
  if (!text || !id) return;
  if (!value) {
    GameText_SetLocalizedText(text, id);
    return;
  }
  // The list holds pointers to this local entry and to the caller's value, so both have to stay
  // alive until PrintText returns.
  FORMAT_ARGUMENT entry{value, &GameText_WriteInteger};
  FORMAT_ARGUMENT_LIST list{0, 1, &entry};
  text->PrintText(id, &list);
}
// A row's label is the localized text its element is named by; label and
// value take the row's colour.
void LabelText(const MENU_ELEMENT_CONTEXT* c) {
  // RowOf gives -1 for a null context as well, so the test below also protects the reads of
  // c->text.
  const int32_t row = RowOf(c);
  if (row < 0 || !c->text) return;
  c->text->colour = Overlay_GetCameraMenuRowColour(row);
  Print(c->text, CAMERA_MENU_ROW_ELEMENTS[row], nullptr);
}
void ValueText(const MENU_ELEMENT_CONTEXT* c) {
  const int32_t row = RowOf(c);
  if (row < 0 || !c->text) return;
  // This copy stays in scope through the Print call, which takes the address of its value. Only
  // the number text gets an argument; the on, off and unavailable texts print without one.
  const CAMERA_MENU_TEXT t = Overlay_GetCameraMenuRowText(row);
  c->text->colour = Overlay_GetCameraMenuRowColour(row);
  Print(c->text, t.text, t.text == CAMERA_MENU_NUMBER_TEXT ? &t.value : nullptr);
}
void TitleText(const MENU_ELEMENT_CONTEXT* c) { Print(c ? c->text : nullptr, Overlay_GetCameraMenuTitle(), nullptr); }
void HeadingText(const MENU_ELEMENT_CONTEXT* c) { Print(c ? c->text : nullptr, CAMERA_MENU_FOURTH_LABEL, nullptr); }
void HintText(const MENU_ELEMENT_CONTEXT* c) {
  if (c && c->parameter) Print(c->text, Overlay_GetCameraMenuHintText(*static_cast<const int32_t*>(c->parameter)), nullptr);
}
// Kept at namespace scope because the binding table stores their addresses, and HintText reads the
// index back through the parameter pointer.
constexpr int32_t kHints[2] = {0, 1};
// One label entry and one value entry serve all rows; the callbacks find the row from the drawn
// item's hash. They read the menu state and not the process pointer, so they can run while no menu
// event is active.
const VELKO_TEXT_BINDING kTexts[] = {{0, CAMERA_MENU_LABEL_PART, &LabelText, nullptr},
                                     {0, CAMERA_MENU_VALUE_PART, &ValueText, nullptr},
                                     {0, CAMERA_MENU_TITLE_PART, &TitleText, nullptr},
                                     {0, CAMERA_MENU_HEADING_PART, &HeadingText, nullptr},
                                     {0, CAMERA_MENU_HINT_PARTS[0], &HintText, &kHints[0]},
                                     {0, CAMERA_MENU_HINT_PARTS[1], &HintText, &kHints[1]}};
const VELKO_LAYOUT_BINDINGS kBindings = {nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0,
                                         kTexts,  static_cast<int32_t>(sizeof kTexts / sizeof kTexts[0])};

// The scene takes the menu's text rows once it is bound (a scene bound
// after the activation takes them on the next update).
void BindScene() {
  MENU_LAYOUT* scene = Scene();
  // Comparing the bound table first makes repeated calls cheap, so the update can call this every
  // frame and bind only when a scene lacks these bindings.
  if (scene && VelkoMenu_GetLayoutBindings(scene) != &kBindings) VelkoMenu_BindLayoutElements(scene, &kBindings, 0, 0);
}

}  // namespace camera_menu_local

namespace CAML = camera_menu_local;

CAMERA_MENU_SERVICES& Overlay_GetCameraMenuServices() { return CAML::services; }
const CAMERA_MENU_STATE& Overlay_GetCameraMenuState() { return CAML::state; }

void Overlay_CameraMenuOpen() {
  if (CAML::services.set_camera_menu_open) CAML::services.set_camera_menu_open(1);
  CAML::state.open = 1;
  CAML::state.changed = 0;
}

// The camera is reset only if the gameplay camera is the active one, so another active camera is
// left as it is.
void Overlay_CameraMenuClose() {
  if (CAML::services.pop_camera_entry) CAML::services.pop_camera_entry();
  if (CAML::services.set_camera_menu_open) CAML::services.set_camera_menu_open(0);
  if (Camera_IsGameplayCameraActive()) Camera_ResetToGameplay();
  CAML::state.open = 0;
}

void Overlay_CameraMenuActivate() {
  // With online play active, controllers other than the owner may also drive the menu while the
  // gate is open.
  CAML::state.any_controller = CAML::services.online_active && CAML::services.online_active() ? 1 : 0;
  // The owner comes from the service, else from the running event. The value -1 means no owner,
  // and then nothing is stored on the way back.
  CAML::state.controller = CAML::services.menu_controller ? CAML::services.menu_controller()
                           : CAML::process                ? VelkoMenu_GetEventController(CAML::process)
                                                          : -1;
  // Needs state.controller from the step above, both to look up the user's preset and because
  // showing the type sets it for that same user.
  Overlay_CameraMenuShowType(Camera_GetUserPreset(CAML::state.controller));
  CAML::Refresh();
  if (CAML::services.register_handlers) CAML::services.register_handlers();
  else CAML::BindScene();
}

// Makes a type current for the owner and puts the selection on row 0. A type outside the valid
// range becomes 0, so state.type can be used for preset lookups afterwards.
void Overlay_CameraMenuShowType(int32_t type) {
  if (type < 0 || type >= CAMERA_MENU_TYPES) type = 0;
  const int32_t user = CAML::state.controller;
  // Set before the camera is reset below, so the reset happens with the new preset already chosen
  // for the user.
  Camera_SetUserPreset(user, type);
  if (CAML::SlotFree(user)) {
    if (CAML::services.request_user_camera) CAML::services.request_user_camera(user, "cameramenu", 190);
    Camera_ResetToGameplay();
    Camera_Update(-1.0f, -1.0f);
  }
  CAML::state.type = type;
  CAML::state.row = 0;
  CAML::state.changed = 1;
  CAML::SelectRow(0);
}

int32_t Overlay_CameraMenuStepType(int32_t type, int32_t direction) {
  const int32_t step = direction < 0 ? -1 : 1;
  int32_t t = type;
  // One round at most: with none selectable the type stays.
  for (int32_t n = 0; n < CAMERA_MENU_TYPES - 1; ++n) {
    // Adding the type count before the remainder keeps the index from going negative: stepping
    // down from 0 gives -1 + CAMERA_MENU_TYPES, the last type. The loop tries every type except
    // the starting one.
    t = (t + step + CAMERA_MENU_TYPES) % CAMERA_MENU_TYPES;
    if (CAML::Selectable(t)) return t;
  }
  return type;
}

void Overlay_CameraMenuStepUp(int32_t controller) { CAML::Step(controller, 1); }
void Overlay_CameraMenuStepDown(int32_t controller) { CAML::Step(controller, -1); }

void Overlay_CameraMenuRestoreDefaults() {
  // All settings of the shown type are replaced at once, including those whose rows it does not
  // offer. If either record is missing, nothing changes and no sound plays.
  GameplayCameraSettings* live = Camera_GetPresetSettings(CAML::state.type);
  const GameplayCameraSettings* defaults = Camera_GetPresetDefaults(CAML::state.type);
  if (!live || !defaults) return;
  *live = *defaults;
  CAML::Sound(CAMERA_MENU_RESTORE_SOUND);
  CAML::state.changed = 1;
  CAML::Refresh();
}

void Overlay_CameraMenuUpdate() {
  CAMERA_MENU_STATE& s = CAML::state;
  // Retried each frame because the scene may not exist yet at activation; with a registration
  // service the binding is left to that service.
  if (!CAML::services.register_handlers) CAML::BindScene();
  for (int32_t c = 0; c < 10; ++c) {
    if (CAML::services.passes_filter && !CAML::services.passes_filter(c)) continue;
    // The owner passes regardless of the gate; another controller needs both any_controller and an
    // open gate.
    if (c != s.controller && !(s.any_controller && CAML::GateOpen())) continue;
    const uint32_t buttons = CAML::Pressed(c);
    // The first controller whose buttons act ends the loop, so two controllers cannot both change
    // the menu in one frame.
    if (buttons && CAML::Input(c, buttons)) break;
  }
  // Recomputed from the row every frame, so code that changes the row need not move the cursor.
  // Row 2 puts it at minus two pitches, lowered by CAMERA_MENU_OWNER_DROP when only the owner may
  // control the menu.
  CAML::MoveElement(CAMERA_MENU_CURSOR, static_cast<float>(s.row) * -CAMERA_MENU_ROW_PITCH -
                                           (s.any_controller ? 0.0f : CAMERA_MENU_OWNER_DROP));
}

void Overlay_CameraMenuBack() {
  // Stored before leaving, while the event's process is still set, because the save question may
  // need it.
  Overlay_CameraMenuStore();
  // On the menu framework its back button pops the menu after this event.
  if (CAML::services.go_back) CAML::services.go_back();
}

void Overlay_CameraMenuHover(uint32_t kind, uint32_t element) {
  int32_t known = 0;
  for (uint32_t k : CAML::kHoverKinds) known |= k == kind ? 1 : 0;
  if (!known) return;
  // Starts at the restore row or at -1 for an unknown element; the loop then matches either of the
  // two elements that belong to a value row.
  int32_t row = element == CAMERA_MENU_RESTORE_ELEMENT ? CAMERA_MENU_RESTORE_ROW : -1;
  for (int32_t r = 0; r < 6; ++r)
    if (element == CAMERA_MENU_ROW_ELEMENTS[r] || element == CAML::kHoverElements[r]) row = r;
  // Pointer events can repeat over one element, so staying on the same row does nothing and keeps
  // its animation running.
  if (row < 0 || row == CAML::state.row) return;
  CAML::DeselectElement(CAMERA_MENU_ROW_ELEMENTS[CAML::state.row]);
  CAML::state.row = row;
  CAML::SelectRow(row);
  CAML::Sound(CAMERA_MENU_ROW_SOUND);
}

void Overlay_CameraMenuClick(uint32_t kind, uint32_t element) {
  // Clicks act for the menu's owner. The step kinds change the row already selected and do not
  // look at the clicked element, so they depend on an earlier hover having selected it.
  const int32_t c = CAML::state.controller;
  if (kind == CAML::kRestoreKind && element == CAMERA_MENU_RESTORE_ELEMENT) {
    Overlay_CameraMenuRestoreDefaults();
  } else if (kind == CAML::kDownKind) {
    Overlay_CameraMenuStepDown(c);
  } else if (kind == CAML::kUpKinds[0] || kind == CAML::kUpKinds[1]) {
    Overlay_CameraMenuStepUp(c);
  } else if (kind == CAML::kNextTypeKind) {
    CAML::ShowStepped(1);
  } else if (kind == CAML::kPreviousTypeKind) {
    CAML::ShowStepped(-1);
  }
}

void Overlay_CameraMenuWheel(float axis) {
  // An axis of exactly 0 matches neither test and leaves the value alone.
  if (axis < 0.0f) Overlay_CameraMenuStepDown(CAML::state.controller);
  else if (axis > 0.0f) Overlay_CameraMenuStepUp(CAML::state.controller);
}

// Copies the shown type and its live settings into the owner's user slot. Returns without storing
// when the presentation is blocked, there is no owner or slot, or a required confirmation has not
// been given.
void Overlay_CameraMenuStore() {
  CAMERA_MENU_STATE& s = CAML::state;
  if (Overlay_IsPresentationBlocked() || s.controller < 0) return;
  USER_SLOT* slot = CAML::services.VelkoMenu_GetLocalUserSlot ? CAML::services.VelkoMenu_GetLocalUserSlot(s.controller)
                                                               : VelkoMenu_GetLocalUserSlot(s.controller);
  if (!slot) return;
  const int32_t in_match = CAML::services.Main_GetActiveMatch ? CAML::services.Main_GetActiveMatch() : 0;
  // In a match with the option on the store waits for the user's yes;
  // elsewhere it stores at once.
  const int32_t asks = in_match && GameMode_GetLocalOptionA() != 0 && GameMode_GetPlayType() != 6 ? 1 : 0;
  // The question appears once until Overlay_CameraMenuResetPrompt clears both flags. After a yes,
  // later stores go through unasked; after a no, later stores that need consent return without
  // asking again.
  if (asks && s.changed && !s.asked) {
    s.asked = 1;
    const int32_t yes = CAML::services.VelkoMenu_ConfirmBox ? CAML::services.VelkoMenu_ConfirmBox(CAMERA_MENU_SAVE_QUESTION)
                        : CAML::process ? VelkoMenu_ConfirmBox(CAML::process, CAMERA_MENU_SAVE_QUESTION, nullptr, s.controller)
                                        : 0;
    if (yes) s.confirmed = 1;
  }
  if (asks && !s.confirmed) return;
  const GameplayCameraSettings* live = Camera_GetPresetSettings(s.type);
  // The slot keeps two option sets, and the camera context decides which one is written; context
  // 10 uses option_b and any other option_a.
  USER_OPTION_BLOCK& set = Camera_GetGameplayContext() == CAML::kCameraContextSecondSet ? slot->option_b : slot->option_a;
  // The type is stored even when it has no live settings; in that case the old data bytes stay.
  set.value = s.type;
  if (live) std::memcpy(set.data, live, sizeof set.data);
  set.set = 1;
  const int32_t index = slot->home_index;
  // Only home indices 0..7 are passed on, as 7..14; an index of 3, for example, gives 10.
  if (index >= 0 && index < 8 && CAML::services.Audio_QueueSoundtrackSong)
    CAML::services.Audio_QueueSoundtrackSong(7 + index);
}

int32_t Overlay_IsCameraMenuOpen() { return CAML::state.open; }

// Clears the answer along with the asked flag, so an earlier yes does not carry over to the next
// question.
void Overlay_CameraMenuResetPrompt() {
  CAML::state.asked = 0;
  CAML::state.confirmed = 0;
}

int32_t Overlay_IsCameraMenuRowAvailable(int32_t row) {
  // A type without ranges makes every row unavailable, restore included.
  const GameplayCameraRanges* r = Camera_GetPresetRanges(CAML::state.type);
  if (!r) return 0;
  switch (row) {
    // A range with equal ends holds a single value, so there is nothing to step and the row is
    // shown as unavailable.
    case 0: return r->zoom_min != r->zoom_max ? 1 : 0;
    case 1: return r->height_min != r->height_max ? 1 : 0;
    case 2: return r->offer_lane ? 1 : 0;
    case 3: return r->offer_mirror ? 1 : 0;
    case 4: return r->offer_flip ? 1 : 0;
    case 5: return r->offer_fixed_height ? 1 : 0;
    case CAMERA_MENU_RESTORE_ROW: return 1;
    default: return 0;
  }
}

CAMERA_MENU_TEXT Overlay_GetCameraMenuRowText(int32_t row) {
  // The restore row has a label but no value; text id 0 makes the value callback print nothing.
  if (row == CAMERA_MENU_RESTORE_ROW || row < 0 || row > CAMERA_MENU_RESTORE_ROW) return {0, 0};
  if (!Overlay_IsCameraMenuRowAvailable(row)) return {CAMERA_MENU_UNAVAILABLE_TEXT, 0};
  const int32_t* v = CAML::Value(CAML::kRowValue[row]);
  const int32_t value = v ? *v : 0;
  if (row < 2) return {CAMERA_MENU_NUMBER_TEXT, value};
  return {value == 1 ? CAMERA_MENU_ON_TEXT : CAMERA_MENU_OFF_TEXT, value};
}

uint32_t Overlay_GetCameraMenuRowColour(int32_t row) {
  // Availability is tested before selection, so a selected row that the type does not offer stays
  // grey.
  if (!Overlay_IsCameraMenuRowAvailable(row)) return CAMERA_MENU_GREY;
  return row == CAML::state.row ? CAMERA_MENU_CURRENT : CAMERA_MENU_OTHER;
}

uint32_t Overlay_GetCameraMenuHintText(int32_t index) {
  // The hints belong to switching types, so they are blank unless at least two types can be
  // selected.
  if (index < 0 || index > 1 || CAML::SelectableTypes() < 2) return 0;
  return CAMERA_MENU_HINT_TEXTS[index];
}

uint32_t Overlay_GetCameraMenuTitle() { return Camera_GetPresetName(CAML::state.type); }

namespace camera_menu_local {
// Turns a plain function into an event handler. The process pointer is cleared afterwards so that
// calls made outside an event do not reach a process that may be gone.
template <void (*F)()>
void OnEvent(MENU_PROCESS* p) {
  process = p;
  F();
  process = nullptr;
}
// Written separately from OnEvent because the wheel function takes an argument, read here from the
// controller that raised the event.
void OnWheel(MENU_PROCESS* p) {
  process = p;
  Overlay_CameraMenuWheel(VelkoMenu_GetMouseWheel(VelkoMenu_GetEventController(p)));
  process = nullptr;
}
// The table is passed on without a count; the zero entry marks its end and must stay last.
constexpr MENU_EVENT kEvents[] = {{MENU_EVENT_ENTER, MENU_CALLS<&OnEvent<&Overlay_CameraMenuOpen>>},
                                  {MENU_EVENT_EXIT, MENU_CALLS<&OnEvent<&Overlay_CameraMenuClose>>},
                                  {MENU_EVENT_ACTIVATED, MENU_CALLS<&OnEvent<&Overlay_CameraMenuActivate>>},
                                  {MENU_EVENT_UPDATE, MENU_CALLS<&OnEvent<&Overlay_CameraMenuUpdate>>},
                                  {MENU_EVENT_BACK, MENU_CALLS<&OnEvent<&Overlay_CameraMenuBack>>},
                                  {MENU_EVENT_POINTER_WHEEL, MENU_CALLS<&OnWheel>},
                                  {0, nullptr}};
constexpr MENU_DEFINITION kMenu = {.name_hash = CAMERA_MENU_NAME,
                                   .events = kEvents,
                                   .hook = &VelkoMenu_StandardScreenHook,
                                   .layout_hash = CAMERA_MENU_NAME,
                                   .flags = MENU_FLAG_BACK_POPS};
}  // namespace camera_menu_local

const MENU_DEFINITION* Overlay_GetCameraMenu() { return &CAML::kMenu; }
