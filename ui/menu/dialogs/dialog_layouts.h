// The dialogs' layer drawing: the painters' layouts found by name hash,
// bound once with the dialog binding set and drawn as the top layer of the
// process that shows the dialog. The binding set's draw rows find the
// dialog as that process's top dialog (or the overlay dialog) and draw its
// box, text and buttons from the request: the box in the colour scheme's
// first colour, the text wrapped in it, one row per button with the
// selected one lit. Also the text measure that chooses between the
// default and the larger box. Main thread only.
#pragma once
#include <cstdint>

#include "engine/hash/name_hash.h"
#include "ui/menu/dialogs/dialog_painters.h"

struct MENU_LAYOUT;
struct MENU_PROCESS;

constexpr uint32_t DIALOG_LAYOUT_TWO_RECORDS = 0x84AAFFCAu;
constexpr uint32_t DIALOG_LAYOUT_BACKDROP = 0xE9644138u;
constexpr uint32_t DIALOG_ELEMENT_BACKGROUND = 0xE3C9C364u;
constexpr uint32_t DIALOG_ELEMENT_BOX = 0x3CA2E9E0u;
constexpr uint32_t DIALOG_ELEMENT_FRAME_SEGMENT = 0xE7D5EB9Bu;
constexpr uint32_t DIALOG_ELEMENT_BUTTON_BAR = 0xA00B3F31u;
constexpr uint32_t DIALOG_ELEMENT_AUTOSAVE_ICON = "AUTOSAVE_ICON"_kzhash;
constexpr uint32_t DIALOG_ELEMENT_BACKDROP = "DIALOG_BACKDROP"_kzhash;

// The line under the buttons while a dialog with buttons is open, and the
// formats of the task lines a dialog without a button row appends to its
// text (a task still running, a finished one).
constexpr uint32_t DIALOG_TEXT_BUTTON_PROMPT = 0x4F42A8BCu;
constexpr uint32_t DIALOG_TEXT_TASK_RUNNING = 0x0B1BDDC7u;
constexpr uint32_t DIALOG_TEXT_TASK_FINISHED = 0x2BF0B87Du;

// Geometry of the drawn box in canvas units (y up): the box is this wide,
// its text keeps the margin from its sides, a button row is 21 high.
constexpr float DIALOG_BOX_WIDTH = 440.0f;
constexpr float DIALOG_TEXT_MARGIN = 20.0f;
constexpr float DIALOG_BUTTON_ROW = 21.0f;
// Colours of the box (scheme 0), a button row and the lit row.
constexpr uint32_t DIALOG_BOX_COLOUR = 0xFF283850u;
constexpr uint32_t DIALOG_BUTTON_COLOUR = 0xFF404850u;
constexpr uint32_t DIALOG_BUTTON_LIT_COLOUR = 0xFFE0A020u;
constexpr uint32_t DIALOG_SHADE_COLOUR = 0x80000000u;
constexpr uint32_t DIALOG_BACKDROP_COLOUR = 0xFF101820u;

// The layout resource of the name (any context), or null.
MENU_LAYOUT* VelkoMenu_FindDialogLayout(uint32_t layout_hash);
int32_t VelkoMenu_HasDialogLayout(uint32_t layout_hash);
// The layout bound with the dialog binding set (bound on first use and
// again after its package came back), or null.
MENU_LAYOUT* VelkoMenu_BindDialogLayout(uint32_t layout_hash);
// Binds the layout on first use (and again after its package came back)
// and draws it as the top layer of the process with the offset rectangle.
void VelkoMenu_DrawDialogLayout(uint32_t layout_hash, MENU_PROCESS* process, const float* rectangle);
// Advances the layout's animation by the process's frame time.
void VelkoMenu_AdvanceDialogLayout(uint32_t layout_hash, MENU_PROCESS* process);
// Opaque black over the UI canvas at depth 1.
void VelkoMenu_FillDialogBlack();
// The wrapped height of the request's text (its hash, else its value) in
// the box's text width, with its task lines when it has no button row (no
// buttons, or a positive timeout): a line for each task that is not busy
// and has a line text; 0 without a text.
float VelkoMenu_MeasureDialogText(const DIALOG_REQUEST* request, uint32_t layout_hash);
// The loading screen's text at (320, 380), colour 0xFFC0C0C0, centred.
void VelkoMenu_DrawLoadingText(uint32_t text_id);
