#include "presentation/overlay/overlay_setups.h"

#include "engine/font/text.h"
#include "presentation/overlay/render_requests.h"
#include "ui/layout/layout.h"
#include "ui/menu/menu_process.h"
#include "ui/text/game_text_parameters.h"

namespace overlay_setups_local {

// A text row's token text, printed with the game's parameter-handler list
// as argument 0 so its "OVERLAY" tokens expand from the drawn element.
void PrintTokens(const MENU_ELEMENT_CONTEXT* c) {
  if (!c || !c->text || !c->parameter) return;
  KZLOCALIZE_PARAMETER_HANDLER* head = GameText_GetParameterList();
  FORMAT_ARGUMENT argument{&head, &Util_ExpandParameterToken};
  FORMAT_ARGUMENT_LIST list{0, 1, &argument};
  c->text->PrintString(static_cast<const char16_t*>(c->parameter), &list);
}

const char16_t kTitle[] = u"{0:OVERLAY:TEXT:PT0001}";
const char16_t kLine[] = u"{0:OVERLAY:TEXT:PT0002}";
const VELKO_TEXT_BINDING kLowerThirdTexts[] = {
    {0, OVERLAY_LOWER_THIRD_TITLE, &PrintTokens, kTitle},
    {0, OVERLAY_LOWER_THIRD_LINE, &PrintTokens, kLine},
};
const VELKO_LAYOUT_BINDINGS kLowerThird = {
    nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0, nullptr, 0, kLowerThirdTexts, 2};

const OVERLAY_LAYOUT_SETUP kSetups[] = {
    {OVERLAY_LOWER_THIRD, &kLowerThird},
};
static_assert(sizeof kSetups / sizeof kSetups[0] <= OVERLAY_LAYOUT_SETUPS);

OVERLAY_CURRENT_ELEMENT_BLOCK block = {nullptr, OVERLAY_BASE_SAMPLER};

struct RENDER_SURFACE {
  int32_t width, height;
  int32_t keep;
  uint32_t layout_hash;
  MENU_LAYOUT* layout;
  OVERLAY_RENDER_REQUEST request;
};
RENDER_SURFACE surface = {};

}  // namespace overlay_setups_local

namespace OSTL = overlay_setups_local;

const VELKO_LAYOUT_BINDINGS* Overlay_FindLayoutSetup(uint32_t element_hash) {
  for (const OVERLAY_LAYOUT_SETUP& row : OSTL::kSetups)
    if (row.element_hash == element_hash) return row.bindings;
  return nullptr;
}

int32_t Overlay_CountLayoutSetups() { return static_cast<int32_t>(sizeof OSTL::kSetups / sizeof OSTL::kSetups[0]); }

void Overlay_ResetCurrentElementBlock(OVERLAY_ELEMENT* element) {
  OSTL::block.element = element;
  OSTL::block.sampler_hash = OVERLAY_BASE_SAMPLER;
  OSTL::surface.width = OSTL::surface.height = 0;
  OSTL::surface.keep = 0;
}

const OVERLAY_CURRENT_ELEMENT_BLOCK& Overlay_GetCurrentElementBlock() { return OSTL::block; }

void Overlay_UpdateRenderSurface() {
  if (!OSTL::surface.keep || !OSTL::surface.layout) return;
  VelkoMenu_SyncItemClock(OSTL::surface.layout, VelkoMenu_GetMainProcess());
}

void Overlay_StopRenderSurface() {
  OSTL::surface.width = OSTL::surface.height = 0;
  OSTL::surface.keep = 0;
  OSTL::surface.layout_hash = 0;
  OSTL::surface.layout = nullptr;
  Overlay_CancelRender(&OSTL::surface.request);
}
