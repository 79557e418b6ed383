// The screens' generic page handler, in its least form until the franchise
// and career screens build their pages: the page id a chosen cascade item
// hands on (kept for the page shown next), and the UI scene commands,
// raised as UI game events, each turned into one operation on the main
// process. A stack operation is kept and run once the process's update
// events are through (FranchiseMenu_RunSceneCommand, the menu frame's
// call); the legend switches and the tree swap act at once. The command's
// menu is its argument: a string (hashed as it stands) or a hash, looked
// up in the screens' table of menu names. Main thread only.
#pragma once
#include <cstdint>

#include "ui/menu/ui_system.h"

struct MENU_DEFINITION;
struct MENU_PROCESS;

class VELKOMENU_KZUUIGAMEEVENTHANDLER final : public KZUIGAMEEVENTHANDLER {
 public:
  // Nonzero for a scene command.
  int HandleEvent(uint32_t event, uintptr_t a, uintptr_t b, uintptr_t c) override;
};
VELKOMENU_KZUUIGAMEEVENTHANDLER* FranchiseMenu_GetPageHandler();

void FranchiseMenu_SetPageId(int32_t page);
int32_t FranchiseMenu_GetPageId();
// Set by "VelkoMenu_DisableSlideonNav", cleared by its counterpart.
int32_t FranchiseMenu_IsSlideDisabled();

// The kept operation, if any, on the process (null: the main process).
void FranchiseMenu_RunSceneCommand(MENU_PROCESS* process);
// What is kept: the operation (0 none) and its menu.
enum : int32_t {
  FRANCHISE_SCENE_NONE = 0,
  FRANCHISE_SCENE_POP = 1,
  FRANCHISE_SCENE_PUSH = 2,
  FRANCHISE_SCENE_OVERLAY = 3,
  FRANCHISE_SCENE_RESET = 4,
  FRANCHISE_SCENE_RESEND = 5,
  FRANCHISE_SCENE_RETURN_SWITCH = 6,
};
int32_t FranchiseMenu_GetPendingSceneCommand(const MENU_DEFINITION** menu);
