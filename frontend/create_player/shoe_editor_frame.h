// The shoe-art loaders and the custom-shoe editor's per-frame steps; no
// loader or editor session runs before the editors exist.
#pragma once
#include <cstdint>

#include "engine/resource/resource_handler.h"

struct MENU_PROCESS;
struct MENU_DEFINITION;

void PlayerCreate_UpdateShoeArtLoaders(float seconds);
void PlayerCreate_UpdateShoeEditor(float seconds);

// The custom-shoe editor's front-end entry step and its shutdown (which
// releases its texture and buffer); it holds none before it has run.
void PlayerCreate_FrontEndStep();
void PlayerCreate_FrontEndShutdown();
int32_t PlayerCreate_IsFrontEndReady();
// The create-player and shoe editors' start-up calls, before the editors
// exist: no edit table, shoe heap, compression work or edit session exists
// yet; the menu guard handed to the shoe code is kept. The preset and
// custom-shoe handlers are registered under their types and bind nothing
// yet.
void Player_InitEditTables();
using PLAYERCREATE_MENU_GUARD = int (*)(MENU_PROCESS* process, const MENU_DEFINITION* menu);
void PlayerCreate_SetMenuGuard(PLAYERCREATE_MENU_GUARD guard);
PLAYERCREATE_MENU_GUARD PlayerCreate_GetMenuGuard();
void PlayerCreate_StartShoeCompression();
void PlayerCreate_ResetEditSession();

constexpr uint32_t PLAYERCREATE_PRESET_RESOURCE_TYPE = 0xD6D94D5Au;
constexpr uint32_t TESK_ID_RESOURCE_TYPE = 0xF2DE008Cu;
class PLAYERCREATE_PRESET_RESOURCE_HANDLER final : public KZRESOURCEHANDLER {
 public:
  PLAYERCREATE_PRESET_RESOURCE_HANDLER() : KZRESOURCEHANDLER(PLAYERCREATE_PRESET_RESOURCE_TYPE) {}
};
struct TESK_ID {
  class RESOURCE_HANDLER final : public KZRESOURCEHANDLER {
   public:
    RESOURCE_HANDLER() : KZRESOURCEHANDLER(TESK_ID_RESOURCE_TYPE) {}
  };
};
void PlayerCreate_RegisterPresetHandler();
void PlayerCreate_RegisterShoeDesignHandler();
