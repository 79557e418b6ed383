// Media export in the program: the exporter's menus, the match, the replay
// scene it draws and the online upload; the media store's online questions
// and its text entry; the pictures' waiting dialog and message boxes. The
// online client of this build has no one signed in, so sharing is refused
// and saving to the computer is what a user gets.
#include "engine/thread/async_thread.h"
#include "online/upload/online_upload.h"
#include "presentation/packages/highlight_packages.h"
#include "presentation/replay/export/highlight_export.h"
#include "presentation/replay/export/media_store.h"
#include "presentation/replay/export/snapshots.h"
#include "presentation/replay/instant_replay.h"
#include "presentation/replay/reel_session.h"
#include "render/effects/fullscreen_effects.h"
#include "shell/main/wiring/gameplay_services.h"
#include "shell/match/match_screen.h"
#include "ui/menu/dialogs/dialog_core.h"
#include "ui/menu/dialogs/message_boxes.h"
#include "ui/menu/menu_process.h"
#include "ui/scene/texture_export.h"

void Main_InstallExportWiring() {
  HIGHLIGHTEXPORT_SERVICES e;
  e.VelkoMenu_SetHoldFlag = &VelkoMenu_SetHoldFlag;
  e.VelkoMenu_HasMenuInstance = [](void* owner) {
    return owner && VelkoMenu_GetCurrentMenu(static_cast<MENU_PROCESS*>(owner)) ? 1 : 0;
  };
  e.VelkoMenu_ShowMessage = [](void* owner, uint32_t text) {
    VelkoMenu_MessageBox(static_cast<MENU_PROCESS*>(owner), text);
  };
  e.Main_IsMatchActive = &Main_IsMatchRunning;
  e.Presentation_DrawReplayScene = [] { Presentation_DrawReplayFrame(nullptr); };
  e.Online_SubmitUserContent = [](void*, uint32_t kind, const char* name, const char* text, void* block, uint32_t,
                                  uint32_t content_type, void (*)(KZFILEHANDLE*, uint32_t), KZFILEHANDLE*) {
    char16_t wide_name[32] = {}, wide_text[257] = {};
    for (int i = 0; i < 31 && name[i]; ++i) wide_name[i] = static_cast<unsigned char>(name[i]);
    for (int i = 0; i < 256 && text[i]; ++i) wide_text[i] = static_cast<unsigned char>(text[i]);
    return Online_UploadContent(kind, 0, 0, content_type, wide_name, wide_text, 0, block,
                                block ? sizeof(REPLAY_MEDIA_UPLOAD_BLOCK) : 0);
  };
  e.Gfx_GetScreenClipRect = [](float r[4]) {
    r[0] = 0.0f, r[1] = 0.0f;
    r[2] = static_cast<float>(Gfx_GetBackBufferWidth()), r[3] = static_cast<float>(Gfx_GetBackBufferHeight());
    return r[2] > 0.0f && r[3] > 0.0f ? 1 : 0;
  };
  Replay_SetHighlightExportServices(&e);

  REPLAY_MEDIA_SERVICES m;
  m.Online_IsSignedIn = [] { return Online_GetSignedInUserId() ? 1 : 0; };
  m.Online_UserHoldsPrivilege = [](void*, uint32_t privilege) { return Online_HasUserPrivilege(privilege); };
  m.VelkoMenu_ShowMessage = [](void* menu, uint32_t text) { VelkoMenu_MessageBox(static_cast<MENU_PROCESS*>(menu), text); };
  Replay_SetMediaServices(&m);

  REPLAY_SNAPSHOT_SERVICES s;
  s.VelkoMenu_RunWaitDialog = [](void* menu, uint32_t text, int32_t (*done)()) {
    VelkoMenu_OpenPopup(static_cast<MENU_PROCESS*>(menu), text, done, 0, nullptr, nullptr, nullptr);
    // The popup shows while the program's frames run; the request is done
    // when it closes, or waited for here when no frame ran it.
    if (!done()) Util_GetGlobalAsyncThread()->WaitForRequest(Gfx_GetTextureExportRequest()->ticket);
  };
  s.VelkoMenu_ShowMessage = [](void* menu, uint32_t text) { VelkoMenu_MessageBox(static_cast<MENU_PROCESS*>(menu), text); };
  s.VelkoMenu_PopMenu = [](void* menu) { VelkoMenu_PopMenu(static_cast<MENU_PROCESS*>(menu)); };
  // The snapshot menu's choices: in the layout dialog while sharing is
  // offered, else in the plain one.
  s.VelkoMenu_OpenDialog = [](void* menu, const uint32_t* texts, const int32_t* results, int32_t count, int32_t layout) {
    DIALOG_BUTTON choices[DIALOG_MAX_BUTTONS + 1] = {};
    for (int32_t i = 0; i < count && i < DIALOG_MAX_BUTTONS; ++i) choices[i] = {texts[i], results[i]};
    auto* process = static_cast<MENU_PROCESS*>(menu);
    if (layout) return VelkoMenu_OpenLayoutDialog(choices, 0, process, -1, 0, 2);
    DIALOG_REQUEST request;
    VelkoMenu_InitDialogRequest(&request);
    const int32_t result = VelkoMenu_OpenDialog(&request, 0, choices, nullptr, process);
    VelkoMenu_FreeDialogRequest(&request);
    return result;
  };
  s.Gfx_GetBackBufferSize = [](uint32_t* w, uint32_t* h) {
    *w = Gfx_GetBackBufferWidth(), *h = Gfx_GetBackBufferHeight();
    return *w && *h ? 1 : 0;
  };
  // While a reel maker session is open its working area holds the photo.
  s.ReelMaker_GetBusySnapshotBuffer = &Replay_GetReelMakerSnapshotBuffer;
  // The instant replay's picture is encoded into the buffer it allocated.
  s.Replay_GetInstantReplaySnapshotBuffer = []() -> void* { return Replay_GetInstantReplaySnapshotBuffer(); };
  Replay_SetSnapshotServices(&s);
}
