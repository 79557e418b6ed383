/*
 * Supplies the bindings that overlay layouts are bound with, and runs the single surface that a
 * layout can be rendered into. Overlay_FindLayoutSetup maps an element hash to its bindings, whose
 * text rows call Overlay_PrintTokenText. For the surface, a size is set first, then
 * Overlay_RenderLayoutToSurface is called repeatedly until the texture is there; the requested
 * draw finds the layout, binds it through the same lookup and draws it. The current element block
 * and the surface are shared static state.
 */
#include "presentation/overlay/overlay_setups.h"

#include "engine/font/text.h"
#include "engine/resource/resource_registry.h"
#include "ui/menu/draw/menu_layer.h"
#include "presentation/overlay/clipboard/play_call_overlay.h"
#include "presentation/overlay/panels/panel_setups.h"
#include "presentation/overlay/render_requests.h"
#include "presentation/overlay/scorebug/street_scorebug.h"
#include "presentation/overlay/scorebug/main_game_scorebug.h"
#include "presentation/overlay/text/scorebug_texts.h"
#include "ui/layout/layout.h"
#include "ui/menu/menu_process.h"
#include "ui/text/game_text_parameters.h"

namespace overlay_setups_local {

// Text rows print their token texts (their "OVERLAY" tokens expand from
// the drawn element).
const char16_t kTitle[] = u"{0:OVERLAY:TEXT:PT0001}";
const char16_t kLine[] = u"{0:OVERLAY:TEXT:PT0002}";
const VELKO_TEXT_BINDING kLowerThirdTexts[] = {
    {0, OVERLAY_LOWER_THIRD_TITLE, &Overlay_PrintTokenText, kTitle},
    {0, OVERLAY_LOWER_THIRD_LINE, &Overlay_PrintTokenText, kLine},
};
// The closing 2 is the number of rows in kLowerThirdTexts and must change with them.
const VELKO_LAYOUT_BINDINGS kLowerThird = {
    nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0, kLowerThirdTexts, 2};

// The main-game scorebug's bar: clock, period and both scores.
const VELKO_TEXT_BINDING kScorebugTexts[] = {
    {0, OVERLAY_SCOREBUG_CLOCK_PART, &Overlay_PrintTokenText, OVERLAY_SCOREBUG_CLOCK_TEXT},
    {0, OVERLAY_SCOREBUG_PERIOD_PART, &Overlay_PrintTokenText, OVERLAY_SCOREBUG_PERIOD_TEXT},
    {0, OVERLAY_SCOREBUG_HOME_SCORE_PART, &Overlay_PrintTokenText, OVERLAY_SCOREBUG_HOME_SCORE_TEXT},
    {0, OVERLAY_SCOREBUG_AWAY_SCORE_PART, &Overlay_PrintTokenText, OVERLAY_SCOREBUG_AWAY_SCORE_TEXT},
};
// As above, the closing 4 must follow the row count of kScorebugTexts.
const VELKO_LAYOUT_BINDINGS kScorebug = {
    nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0, kScorebugTexts, 4};

const OVERLAY_LAYOUT_SETUP kSetups[] = {
    {OVERLAY_LOWER_THIRD, &kLowerThird},
    {SCOREBUG_MAIN_SCENE, &kScorebug},
};
constexpr int32_t kSetupCount = static_cast<int32_t>(sizeof kSetups / sizeof kSetups[0]);
// Covers the constant rows only; the play-call and street scorebug bindings are found by code and
// take no row.
static_assert(kSetupCount + OVERLAY_PANEL_SETUPS <= OVERLAY_LAYOUT_SETUPS);

OVERLAY_CURRENT_ELEMENT_BLOCK block = {nullptr, OVERLAY_BASE_SAMPLER};

// The state of the one render surface. layout_hash names the layout asked for, while layout is the
// one last bound by a draw, so it stays null until a draw has found it.
struct RENDER_SURFACE {
  int32_t width, height;
  int32_t keep;
  uint32_t layout_hash;
  MENU_LAYOUT* layout;
  OVERLAY_RENDER_REQUEST request;
};
RENDER_SURFACE surface = {};

// The rendered layout's draw: the layout found by name in any loaded
// context, bound with its set-up row and drawn into the request's target.
void DrawSurfaceLayout(void*, OVERLAY_RENDER_REQUEST*) {
  auto* layout = static_cast<MENU_LAYOUT*>(
      Util_FindResource(KZRESOURCE_DATA_KIND, 0, surface.layout_hash, VELKO_LAYOUT_TYPE, 0, nullptr, 0));
  // The layout may not be loaded when the draw comes; nothing is drawn then, and the lookup is
  // repeated at the next draw.
  if (!layout) return;
  // Binds once per layout object. A reloaded layout at another address is bound again, and so is
  // any layout after Overlay_StopRenderSurface has cleared the pointer.
  if (surface.layout != layout) {
    VelkoMenu_BindLayoutElements(layout, Overlay_FindLayoutSetup(surface.layout_hash), 1, 0);
    surface.layout = layout;
  }
  const float offset[4] = {0.0f, 0.0f, 0.0f, 0.0f};
  VelkoMenu_DrawLayerKeepView(layout, VelkoMenu_GetMainProcess(), offset);
}

}  // namespace overlay_setups_local

namespace OSTL = overlay_setups_local;

void Overlay_PrintTokenText(const MENU_ELEMENT_CONTEXT* c) {
  if (!c || !c->text || !c->parameter) return;
  // The head pointer, the argument and the list all live on this stack frame, so they are valid
  // only during the PrintString call.
  KZLOCALIZE_PARAMETER_HANDLER* head = GameText_GetParameterList();
  FORMAT_ARGUMENT argument{&head, &Util_ExpandParameterToken};
  FORMAT_ARGUMENT_LIST list{0, 1, &argument};
  c->text->PrintString(static_cast<const char16_t*>(c->parameter), &list);
}

// The first match wins: the two computed sets, then the rows here, then the panel rows. Null means
// no set-up exists.
const VELKO_LAYOUT_BINDINGS* Overlay_FindLayoutSetup(uint32_t element_hash) {
  // The play-call overlay's lists name their parts by made-up names hashed
  // once at first use, so they are not a constant row.
  if (element_hash == PLAY_CALL_ELEMENT) return Overlay_GetPlayCallBindings();
  if (element_hash == SCOREBUG_STREET_BAR) return Overlay_GetStreetScorebugBindings();
  for (const OVERLAY_LAYOUT_SETUP& row : OSTL::kSetups)
    if (row.element_hash == element_hash) return row.bindings;
  for (const OVERLAY_LAYOUT_SETUP& row : OVERLAY_PANEL_SETUP_ROWS)
    if (row.element_hash == element_hash) return row.bindings;
  return nullptr;
}

int32_t Overlay_CountLayoutSetups() { return OSTL::kSetupCount + OVERLAY_PANEL_SETUPS; }

// Leaves the surface's layout, hash and request alone, so a texture already finished for the same
// layout can still be handed out afterwards.
void Overlay_ResetCurrentElementBlock(OVERLAY_ELEMENT* element) {
  OSTL::block.element = element;
  OSTL::block.sampler_hash = OVERLAY_BASE_SAMPLER;
  OSTL::surface.width = OSTL::surface.height = 0;
  OSTL::surface.keep = 0;
}

const OVERLAY_CURRENT_ELEMENT_BLOCK& Overlay_GetCurrentElementBlock() { return OSTL::block; }

void Overlay_UpdateRenderSurface() {
  // Needs both the keep flag and a layout that a draw has already bound; before the first draw
  // there is no clock to run.
  if (!OSTL::surface.keep || !OSTL::surface.layout) return;
  VelkoMenu_SyncItemClock(OSTL::surface.layout, VelkoMenu_GetMainProcess());
}

void Overlay_SetRenderSurface(int32_t width, int32_t height, int32_t keep) {
  OSTL::surface.width = width;
  OSTL::surface.height = height;
  OSTL::surface.keep = keep ? 1 : 0;
}

int32_t Overlay_RenderLayoutToSurface(uint32_t layout_hash, GFX_TEXTURE** texture) {
  OSTL::RENDER_SURFACE& s = OSTL::surface;
  if (texture) *texture = nullptr;
  GFX_TEXTURE* have = Overlay_GetRenderTexture(&s.request);
  // Comes before the size test, so a finished texture is returned even after the size was reset to
  // 0. A set keep flag skips this return, and the layout is requested again.
  if (have && !s.keep && s.layout_hash == layout_hash) {
    if (texture) *texture = have;
    return 0;
  }
  // One request serves one layout at a time. Another layout gets 2 until the request is back at
  // OVERLAY_RENDER_NONE or Overlay_StopRenderSurface has zeroed the hash.
  if (s.layout_hash && s.layout_hash != layout_hash && s.request.state != OVERLAY_RENDER_NONE) return 2;
  if (s.width <= 0 || s.height <= 0 || !layout_hash) return 2;
  // Must be stored before the request, because DrawSurfaceLayout reads the hash from the surface
  // and not from its arguments.
  s.layout_hash = layout_hash;
  if (!Overlay_RequestRender(&s.request, nullptr, static_cast<float>(s.width), static_cast<float>(s.height),
                             &OSTL::DrawSurfaceLayout, nullptr, 0, 0, nullptr, nullptr, 0, 0))
    return 2;
  return 1;
}

void Overlay_StopRenderSurface() {
  OSTL::surface.width = OSTL::surface.height = 0;
  OSTL::surface.keep = 0;
  OSTL::surface.layout_hash = 0;
  OSTL::surface.layout = nullptr;
  Overlay_CancelRender(&OSTL::surface.request);
}
