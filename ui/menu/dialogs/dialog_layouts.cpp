#include "ui/menu/dialogs/dialog_layouts.h"

#include "engine/localize/localize.h"
#include "engine/resource/resource_handler.h"
#include "engine/resource/resource_registry.h"
#include "render/view/view.h"
#include "ui/layout/layout.h"
#include "ui/layout/layout_items.h"
#include "ui/menu/draw/menu_layer.h"
#include "ui/menu/menu_draw_text.h"
#include "ui/menu/menu_process.h"
#include "ui/menu/ui_view.h"
#include "ui/scene/ui_primitives.h"
#include "ui/text/game_text_draw.h"
#include "ui/text/game_text_parameters.h"
#include "ui/text/gui_view.h"

namespace dialog_layouts_local {

constexpr float kDepth = -2.0f;
constexpr uint32_t kTextureType = 0x5C369069u;
constexpr uint32_t kTextColour = 0xFFFFFFFFu;
constexpr uint32_t kSchemeColours[3] = {0, 0xFFFF0000u, 0xFF009194u};

// A one-line text centred on x in the default font.
MENU_DRAW_TEXT CentredText(uint32_t colour, float x, float y) {
  MENU_DRAW_TEXT t{};
  t.colour = colour;
  t.x = x;
  t.y = y;
  t.alignment = MENU_TEXT_ALIGN_CENTRE;
  t.font = GAMETEXT_DEFAULT_FONT;
  return t;
}

DIALOG_REQUEST* DialogOf(MENU_PROCESS* process) {
  if (DIALOG_REQUEST* drawn = VelkoMenu_GetDrawnDialog()) return drawn;
  if (DIALOG_REQUEST* top = VelkoMenu_GetTopDialog(process)) return top;
  return VelkoMenu_GetOverlayDialog();
}

const PERSPECTIVE_PAINTER* Perspective(const DIALOG_REQUEST* request) {
  return dynamic_cast<const PERSPECTIVE_PAINTER*>(request->painter);
}

void WriteValue(KZSTRINGBUFFER* pipe, const void* value, const char16_t* format) {
  TEXT_VALUE::Write(pipe, value, format);
}

// A localized text appended to the pipe (formatting straight into it
// would start it again).
void FormatInto(KZSTRINGBUFFER* pipe, uint32_t text_id, FORMAT_ARGUMENT_LIST* arguments) {
  char16_t buffer[1024];
  KZSTRINGBUFFER local(buffer, 1024);
  Util_GetLocalize().FormatString(&local, text_id, arguments);
  pipe->WriteWide(buffer, local.Length());
}

// The dialog's text: its hash through the game's parameter handlers, else
// its value.
void WriteDialogText(KZSTRINGBUFFER* pipe, const void* value, const char16_t*) {
  const auto* request = static_cast<const DIALOG_REQUEST*>(value);
  if (!request->text_hash) {
    TEXT_VALUE::Write(pipe, &request->text, nullptr);
    return;
  }
  KZLOCALIZE_PARAMETER_HANDLER* head = GameText_GetParameterList();
  FORMAT_ARGUMENT entry{&head, &Util_ExpandParameterToken};
  FORMAT_ARGUMENT_LIST list{0, 1, &entry};
  FormatInto(pipe, request->text_hash, &list);
}

// A task's line through the format of its state.
void WriteTaskLine(KZSTRINGBUFFER* pipe, const void* value, const char16_t*) {
  const auto* task = static_cast<const DIALOG_TASK*>(value);
  FORMAT_ARGUMENT entry{&task->line_text, &WriteValue};
  FORMAT_ARGUMENT_LIST list{0, 1, &entry};
  FormatInto(pipe, task->state == 3 ? DIALOG_TEXT_TASK_FINISHED : DIALOG_TEXT_TASK_RUNNING, &list);
}

// One wrapped text of the shared menu text from top down: the height it
// takes. Measures only unless draw is set.
float LayOne(GAMETEXT* t, float top, const void* value, FORMAT_ARG_WRITER writer, int32_t draw) {
  t->top = top;
  t->bottom = top - 448.0f;
  t->pen[0] = t->pen[1] = t->pen[2] = t->pen[3] = 0.0f;
  FORMAT_ARGUMENT entry{value, writer};
  FORMAT_ARGUMENT_LIST list{0, 1, &entry};
  if (draw) t->PrintString(u"{0}", &list);
  else t->MeasureString(u"{0}", &list);
  const float height = t->pen[1] - t->top;
  return height < 0.0f ? -height : height;
}

// The request's text in the shared menu text, wrapped between left and
// right from top down (canvas units, y up), then, without a button row, a
// line under it for each task not busy that has one. Measures only unless
// draw is set.
float LayText(const DIALOG_REQUEST* request, float left, float right, float top, int32_t draw) {
  GAMETEXT* t = GameText_GetMenuText();
  if (!t || (!request->text_hash && request->text.IsEmpty())) return 0.0f;
  t->ResetStyle();
  t->font_key = GAMETEXT_DEFAULT_FONT;
  t->left = left;
  t->right = right;
  t->colour = kTextColour;
  t->justification = KZTEXT_JUSTIFY_CENTRE;
  t->wrap = 1;
  t->SelectFont();
  float height = LayOne(t, top, request, &WriteDialogText, draw);
  const bool no_buttons = !request->buttons || !request->buttons[0].text || request->timeout > 0.0f;
  for (int32_t i = 0; no_buttons && i < request->task_count && i < DIALOG_MAX_TASKS; ++i) {
    const DIALOG_TASK* task = request->tasks[i];
    if (!task || task->busy_flag || task->line_text.IsEmpty()) continue;
    height += LayOne(t, top - height, task, &WriteTaskLine, draw);
  }
  return height;
}

// A full-canvas quad of the colour.
void FillCanvas(uint32_t colour) {
  float hw = 320.0f, hh = 240.0f;
  VelkoMenu_GetCanvasHalfExtents(&hw, &hh);
  GameText_FillRect(colour, -hw, -hh, -1.0f, 2.0f * hw, 2.0f * hh);
}

void DrawBackground(const MENU_DRAW_CALL* call) {
  if (DialogOf(call->process)) FillCanvas(DIALOG_SHADE_COLOUR);
}

void DrawBackdrop(const MENU_DRAW_CALL*) { FillCanvas(DIALOG_BACKDROP_COLOUR); }

// The icon's current frame texture (hidden without one) and the three
// autosave texts by kind under it.
void DrawAutosave(const MENU_DRAW_CALL* call) {
  const float x = call->offset[0], y = call->offset[1];
  const uint32_t name = VelkoMenu_GetAutosaveFrameTexture();
  if (auto* texture = static_cast<GFX_TEXTURE*>(
          name ? Util_FindResource(KZRESOURCE_DATA_KIND, 0, name, kTextureType, 0, nullptr, 0) : nullptr)) {
    const GFX_PLAIN_VERTEX v[4] = {{x - 16, y + 16, -2, 0xFFFFFFFFu, 0, 0},
                                   {x + 16, y + 16, -2, 0xFFFFFFFFu, 1, 0},
                                   {x - 16, y - 16, -2, 0xFFFFFFFFu, 0, 1},
                                   {x + 16, y - 16, -2, 0xFFFFFFFFu, 1, 1}};
    UiDraw_Primitives(UI_PRIM_TRIANGLE_STRIP, v, 4, texture, nullptr);
  }
  for (int32_t part = 0; part < 3; ++part) {
    const uint32_t text = VelkoMenu_GetAutosaveText(part);
    if (!text) continue;
    const MENU_DRAW_TEXT line = CentredText(kTextColour, x, y - 20.0f - 18.0f * static_cast<float>(part));
    GameText_DrawTextById(&line, text, 300.0f);
  }
}

// The box grows up from its element's place: its bottom edge is the
// element's y, so the painter's rectangle (bar height - box height) / 2
// centres box and bar together.
void DrawBox(const MENU_DRAW_CALL* call) {
  const DIALOG_REQUEST* request = DialogOf(call->process);
  const PERSPECTIVE_PAINTER* painter = request ? Perspective(request) : nullptr;
  if (!painter) return;
  const float x = call->offset[0], bottom = call->offset[1];
  const float height = painter->box_height;
  const uint32_t colour = request->colour_scheme >= 1 && request->colour_scheme <= 2
                              ? kSchemeColours[request->colour_scheme]
                              : DIALOG_BOX_COLOUR;
  GameText_FillRect(colour, x - DIALOG_BOX_WIDTH * 0.5f, bottom, kDepth, DIALOG_BOX_WIDTH, height);
  const float half = DIALOG_BOX_WIDTH * 0.5f - DIALOG_TEXT_MARGIN;
  LayText(request, x - half, x + half, bottom + height - DIALOG_TEXT_MARGIN, 1);
}

// One row per button down from the box's bottom edge, the selected one lit,
// each with its label centred.
void DrawButtonBar(const MENU_DRAW_CALL* call) {
  const DIALOG_REQUEST* request = DialogOf(call->process);
  const PERSPECTIVE_PAINTER* painter = request ? Perspective(request) : nullptr;
  if (!painter || painter->bar_height <= 0.0f) return;
  const int32_t count = VelkoMenu_CountDialogButtons(request);
  const float x = call->offset[0], top = call->offset[1];
  const float width = DIALOG_BOX_WIDTH - 2.0f * DIALOG_TEXT_MARGIN;
  GameText_FillRect(DIALOG_BOX_COLOUR, x - DIALOG_BOX_WIDTH * 0.5f, top - painter->bar_height, kDepth,
                    DIALOG_BOX_WIDTH, painter->bar_height);
  for (int32_t i = 0; i < count; ++i) {
    const float row_top = top - 14.5f - DIALOG_BUTTON_ROW * static_cast<float>(i);
    const bool lit = i == request->selected && request->state != DIALOG_STATE_CLOSED;
    GameText_FillRect(lit ? DIALOG_BUTTON_LIT_COLOUR : DIALOG_BUTTON_COLOUR, x - width * 0.5f,
                      row_top - DIALOG_BUTTON_ROW + 2.0f, kDepth - 1.0f, width, DIALOG_BUTTON_ROW - 2.0f);
    const MENU_DRAW_TEXT label = CentredText(lit ? 0xFF000000u : kTextColour, x, row_top - 2.0f);
    GameText_DrawTextById(&label, request->buttons[i].text, width);
  }
  // The prompt under the rows while the buttons can be pressed.
  if (request->state == DIALOG_STATE_OPEN && count > 0) {
    const float prompt_top = top - 14.5f - DIALOG_BUTTON_ROW * static_cast<float>(count) - 1.0f;
    const MENU_DRAW_TEXT prompt = CentredText(kTextColour, x, prompt_top);
    GameText_DrawTextById(&prompt, DIALOG_TEXT_BUTTON_PROMPT, width);
  }
}

// A franchise notice's text part (its kind the row's argument), centred on
// the element in white before the notice's fade.
void DrawNoticeText(const MENU_DRAW_CALL* call) {
  MENU_NOTICE_TEXT part{kTextColour, 0};
  if (!VelkoMenu_FranchiseNoticeText(*static_cast<const int32_t*>(call->argument), &part) || !part.text_id) return;
  const MENU_DRAW_TEXT line = CentredText(part.colour, call->offset[0], call->offset[1]);
  GameText_DrawTextById(&line, part.text_id, DIALOG_BOX_WIDTH);
}

int32_t kNoticeKinds[4] = {0, 1, 2, 3};
const VELKO_DRAW_BINDING kDraws[] = {{DIALOG_ELEMENT_BACKGROUND, &DrawBackground, nullptr},
                                     {DIALOG_ELEMENT_BOX, &DrawBox, nullptr},
                                     {DIALOG_ELEMENT_BUTTON_BAR, &DrawButtonBar, nullptr},
                                     {DIALOG_ELEMENT_BACKDROP, &DrawBackdrop, nullptr},
                                     {DIALOG_ELEMENT_AUTOSAVE_ICON, &DrawAutosave, nullptr},
                                     {FRANCHISE_NOTICE_PARTS[0], &DrawNoticeText, &kNoticeKinds[0]},
                                     {FRANCHISE_NOTICE_PARTS[1], &DrawNoticeText, &kNoticeKinds[1]},
                                     {FRANCHISE_NOTICE_PARTS[2], &DrawNoticeText, &kNoticeKinds[2]},
                                     {FRANCHISE_NOTICE_PARTS[3], &DrawNoticeText, &kNoticeKinds[3]}};
const VELKO_LAYOUT_BINDINGS kBindings = {nullptr, 0, nullptr, 0, kDraws, sizeof kDraws / sizeof kDraws[0]};

MENU_LAYOUT* Bound(uint32_t layout_hash) {
  MENU_LAYOUT* layout = VelkoMenu_FindDialogLayout(layout_hash);
  if (layout && VelkoMenu_GetLayoutBindings(layout) != &kBindings)
    VelkoMenu_BindLayoutElements(layout, &kBindings, 1, 0);
  return layout;
}

}  // namespace dialog_layouts_local

namespace DLL = dialog_layouts_local;

MENU_LAYOUT* VelkoMenu_FindDialogLayout(uint32_t layout_hash) {
  if (!layout_hash) return nullptr;
  return static_cast<MENU_LAYOUT*>(
      Util_FindResource(KZRESOURCE_DATA_KIND, 0, layout_hash, VELKO_LAYOUT_TYPE, 0, nullptr, 0));
}

int32_t VelkoMenu_HasDialogLayout(uint32_t layout_hash) { return VelkoMenu_FindDialogLayout(layout_hash) ? 1 : 0; }

MENU_LAYOUT* VelkoMenu_BindDialogLayout(uint32_t layout_hash) { return DLL::Bound(layout_hash); }

void VelkoMenu_DrawDialogLayout(uint32_t layout_hash, MENU_PROCESS* process, const float* rectangle) {
  if (MENU_LAYOUT* layout = DLL::Bound(layout_hash)) VelkoMenu_DrawLayer(layout, process, rectangle);
}

void VelkoMenu_AdvanceDialogLayout(uint32_t layout_hash, MENU_PROCESS* process) {
  if (MENU_LAYOUT* layout = DLL::Bound(layout_hash)) VelkoMenu_SyncItemClock(layout, process);
}

void VelkoMenu_FillDialogBlack() {
  alignas(16) GFX_VIEW canvas;
  VelkoMenu_SetupUiView(&canvas);
  Gfx_SetView(&canvas);
  GameText_ClearView(&canvas);
}

float VelkoMenu_MeasureDialogText(const DIALOG_REQUEST* request, uint32_t) {
  if (!request) return 0.0f;
  const float half = DIALOG_BOX_WIDTH * 0.5f - DIALOG_TEXT_MARGIN;
  return DLL::LayText(request, -half, half, 0.0f, 0);
}

void VelkoMenu_DrawLoadingText(uint32_t text_id) {
  const MENU_DRAW_TEXT request = DLL::CentredText(0xFFC0C0C0u, 320.0f, 380.0f);
  GameText_DrawTextById(&request, text_id, 640.0f);
}
