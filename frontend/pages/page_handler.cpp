#include "frontend/pages/page_handler.h"

#include "engine/hash/name_hash.h"
#include "engine/resource/resource_handler.h"
#include "ui/menu/menu_process.h"
#include "ui/menu/screen/menu_cascade.h"
#include "ui/scene/ui_database.h"
#include "ui/scene/ui_element.h"

namespace page_handler_local {

// UI strings hash as the UI runtime hashes a string value: as they stand.
uint32_t StringHash(const char16_t* text) { return text ? Util_HashWideString(text, 0x800000) : 0u; }

constexpr uint32_t kEnableSlide = 0x497485A6u;
constexpr uint32_t kReturnAndSwitch = 0x2729FB34u;
constexpr uint32_t kShowTree = 0x3351ABACu;
constexpr int32_t kSlideLegendEntry = 2;

struct COMMAND {
  const char16_t* name;
  int32_t operation;
};
constexpr COMMAND kCommands[] = {
    {u"VelkoMenu_Pop", FRANCHISE_SCENE_POP},
    {u"VelkoMenu_PushToMnu", FRANCHISE_SCENE_PUSH},
    {u"VelkoMenu_PushMnuAsOverlay", FRANCHISE_SCENE_OVERLAY},
    {u"VelkoMenu_ClearStackSwitchToMnu", FRANCHISE_SCENE_RESET},
    {u"VelkoMenu_CascadeSlideonNav", FRANCHISE_SCENE_RESEND},
};

int32_t page_id = 0;
int32_t slide_disabled = 0;
int32_t pending = FRANCHISE_SCENE_NONE;
const MENU_DEFINITION* pending_menu = nullptr;
KZUIELEMENT* shown_tree = nullptr;
VELKOMENU_KZUUIGAMEEVENTHANDLER handler;

uint32_t ArgumentHash(uintptr_t argument) {
  const auto* value = reinterpret_cast<const UI_VALUE*>(argument);
  if (!value) return 0;
  if (value->tag == UI_TAG_HASH) return value->payload;
  return value->tag == UI_TAG_STRING ? StringHash(value->Pointer16()) : 0u;
}

void Keep(int32_t operation, uintptr_t argument) {
  pending = operation;
  pending_menu = VelkoMenu_FindMenuByName(ArgumentHash(argument));
}

// The page's displayed tree makes way for the named one.
void ShowTree(uintptr_t argument) {
  auto* tree = static_cast<KZUIELEMENT*>(
      VelkoMenu_FindUiResource(KZRESOURCE_DATA_KIND, ArgumentHash(argument), KZUIELEMENT_TYPE));
  UI_SYSTEM* system = VelkoMenu_GetUiSystem();
  if (shown_tree) UI_SYSTEM::DeferRemoveElement(system, shown_tree);
  shown_tree = tree;
  if (tree) UI_SYSTEM::DeferAddElement(system, tree, 0);
}

}  // namespace page_handler_local

int VELKOMENU_KZUUIGAMEEVENTHANDLER::HandleEvent(uint32_t event, uintptr_t a, uintptr_t, uintptr_t) {
  namespace L = page_handler_local;
  for (const L::COMMAND& command : L::kCommands)
    if (event == L::StringHash(command.name)) {
      L::Keep(command.operation, a);
      return 1;
    }
  if (event == L::kReturnAndSwitch) {
    L::Keep(FRANCHISE_SCENE_RETURN_SWITCH, a);
    return 1;
  }
  if (event == L::StringHash(u"VelkoMenu_DisableSlideonNav") || event == L::kEnableSlide) {
    const int32_t enable = event == L::kEnableSlide ? 1 : 0;
    VelkoMenu_SetLegendEnabled(nullptr, L::kSlideLegendEntry, enable);
    L::slide_disabled = enable ? 0 : 1;
    return 1;
  }
  if (event == L::kShowTree) {
    L::ShowTree(a);
    return 1;
  }
  return 0;
}

VELKOMENU_KZUUIGAMEEVENTHANDLER* FranchiseMenu_GetPageHandler() { return &page_handler_local::handler; }

void FranchiseMenu_SetPageId(int32_t page) { page_handler_local::page_id = page; }
int32_t FranchiseMenu_GetPageId() { return page_handler_local::page_id; }
int32_t FranchiseMenu_IsSlideDisabled() { return page_handler_local::slide_disabled; }

int32_t FranchiseMenu_GetPendingSceneCommand(const MENU_DEFINITION** menu) {
  if (menu) *menu = page_handler_local::pending_menu;
  return page_handler_local::pending;
}

void FranchiseMenu_RunSceneCommand(MENU_PROCESS* process) {
  namespace L = page_handler_local;
  const int32_t operation = L::pending;
  const MENU_DEFINITION* menu = L::pending_menu;
  L::pending = FRANCHISE_SCENE_NONE;
  L::pending_menu = nullptr;
  // A menu the table does not name is no operation (a pop needs none).
  if (operation != FRANCHISE_SCENE_POP && operation != FRANCHISE_SCENE_RESEND && !menu) return;
  switch (operation) {
    case FRANCHISE_SCENE_POP: VelkoMenu_PopMenu(process); break;
    case FRANCHISE_SCENE_PUSH: VelkoMenu_PushMenu(process, menu); break;
    case FRANCHISE_SCENE_OVERLAY: VelkoMenu_PushOverlay(process, menu); break;
    case FRANCHISE_SCENE_RESET: VelkoMenu_ResetStack(process, menu); break;
    case FRANCHISE_SCENE_RESEND: VelkoMenu_ResendSelect(process); break;
    case FRANCHISE_SCENE_RETURN_SWITCH: VelkoMenu_ReturnAndSwitch(process, menu); break;
    default: break;
  }
}
