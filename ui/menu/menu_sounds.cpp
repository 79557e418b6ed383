/*
 * Sends UI sounds to a player callback kept in a file-level service table. Play by index and the
 * select hook both end in play by hash, which checks the switch and the callback.
 */
#include "ui/menu/menu_sounds.h"

#include "ui/menu/menu_process.h"

namespace menu_sounds_local {

// Some indices share a hash (3 and 9; 4, 7 and 8), so a hash does not identify one index.
constexpr uint32_t kSounds[10] = {0xCB9F3ED4u, 0x140165D2u, 0x8D0324F9u, 0x6573D2D1u, 0xEDF6663Fu,
                                  0x8B973ACAu, 0xBAC173FCu, 0xEDF6663Fu, 0xEDF6663Fu, 0x6573D2D1u};
MENU_SOUND_SERVICES services{};
int32_t enabled = 1;

}  // namespace menu_sounds_local

void VelkoMenu_SetSoundServices(const MENU_SOUND_SERVICES* services) {
  // The table is copied, so the caller's may go away; null clears it.
  menu_sounds_local::services = services ? *services : MENU_SOUND_SERVICES{};
}

const MENU_SOUND_SERVICES* VelkoMenu_GetSoundServices() { return &menu_sounds_local::services; }

void VelkoMenu_PlaySoundByHash(uint32_t sound_hash) {
  namespace L = menu_sounds_local;
  if (L::enabled && L::services.play) L::services.play(sound_hash);
}

void VelkoMenu_PlaySound(int32_t index) {
  if (index >= 0 && index < 10) VelkoMenu_PlaySoundByHash(menu_sounds_local::kSounds[index]);
}

void VelkoMenu_SetSoundsEnabled(int32_t word) { menu_sounds_local::enabled = word; }
int32_t VelkoMenu_AreSoundsEnabled() { return menu_sounds_local::enabled; }

void VelkoMenu_NoteEventSound(int32_t event, int32_t) {
  if (event != MENU_EVENT_BEFORE_SELECT || !menu_sounds_local::enabled) return;
  MENU_PROCESS* main = VelkoMenu_GetMainProcess();
  if (!main) return;
  // The cancel flag is read at call time, so handlers that may set it must have run before this.
  const MENU_INSTANCE* top = VelkoMenu_GetMenuInstance(main, 0);
  if (top && (top->flags & MENU_INSTANCE_SELECT_CANCELLED)) return;
  VelkoMenu_PlaySoundByHash(MENU_SELECT_SOUND);
}
