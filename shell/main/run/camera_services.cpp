#include "shell/main/run/camera_services.h"

#include <cstring>

#include "audio/speech/commentary_player.h"
#include "camera/core/camera_services.h"
#include "camera/director/director.h"
#include "camera/director/director_natives.h"
#include "camera/director/director_stories.h"
#include "online/input/controller_slots.h"
#include "presentation/replay/director_action_replay.h"
#include "presentation/replay/director_events.h"
#include "presentation/arena/arena_shared_word.h"
#include "shell/config/config.h"
#include "render/playermodel/draw_mode.h"
#include "script/bind/script_bind.h"
#include "script/natives/native_call.h"
#include "script/runtime/rule_instances.h"
#include "shell/match/match_frame.h"
#include "shell/match/match_records.h"
#include "shell/match/match_screen.h"
#include "ui/menu/menu_process.h"
#include "ui/menu/ui_view.h"

void Main_InstallCameraServices() {
  // The view zoom and aspect, the overlay objects and point cache, and the
  // replay capture's camera clip have no functions yet: their entries stay
  // null and the camera answers as in a world without them (the zoom is
  // the view's horizontal scale, no object resolves, nothing is captured).
  CAMERA_SERVICES s = Camera_EmptyServices();
  s.PlayerModel_GetDrawMode = PlayerModel_GetDrawMode;
  s.PlayerModel_SetDrawMode = PlayerModel_SetDrawMode;
  s.Arena_SetCrowdCameraCutTime = Arena_SetCrowdCameraCutTime;
  s.Arena_SetSharedDistance = Arena_SetSharedDistance;
  s.Main_IsMatchUpdating = Main_IsMatchUpdating;
  s.Main_GetConfigValue = Main_GetConfigValue;
  s.Online_GetInputAxis = Online_GetInputAxis;
  s.Online_IsGameInProgress = Online_IsGameInProgress;
  s.Main_GetActiveMatch = Main_GetActiveMatch;
  s.Main_IsStartingMatch = Main_IsStartingMatch;
  s.Main_IsNoControllerActive = Main_IsNoControllerActive;
  s.Online_IsControllerSlotFree = Online_IsControllerSlotFree;
  s.Main_GetFirstGamePlayer = Main_GetFirstGamePlayer;
  s.Main_GetNextGamePlayer = Main_GetNextGamePlayer;
  // The gameplay camera takes its presets' wide-screen records on a wide display.
  s.VelkoMenu_IsWidescreen = [] { return VelkoMenu_IsWidescreen(); };
  // The director and its links to the rule runtime: the channel counters
  // and the raised events are the runtime's own (no scratch slot exists
  // there yet); the replay and presentation entries stay null.
  s.Camera_InitDirector = Camera_InitDirector;
  s.Camera_UpdateDirector = Camera_UpdateDirector;
  s.Camera_ClearDirector = Camera_ClearDirector;
  s.Camera_IsDirectorActive = Camera_IsDirectorActive;
  s.Camera_PushDirectorShot = Camera_PushShot;
  s.Camera_RemoveDirectorShot = Camera_RemoveShot;
  s.Camera_GetShotInterestId = Camera_GetInterestSubject;
  s.Camera_GetDirectorTopShot = Camera_GetDirectorTopShot;
  s.Camera_ResetDirector = Camera_ResetDirector;
  s.Script_IsChannelBusy = Script_IsChannelBusy;
  s.ScriptBind_RaiseGameEvent = [](int32_t kind) { ScriptBind_RaiseGameEvent(kind); };
  // Shots wait while commentary plays or is queued.
  s.Audio_IsCommentaryBusy = Audio_IsCommentaryBusy;
  // The director reel is the replay's one action-replay instance; the
  // history gives the event clock.
  s.Replay_GetEventClock = [](float* now) {
    *now = Replay_GetEventClock();
    return 1;
  };
  s.Replay_ResetDirectorReel = []() -> void* {
    VIRTUAL_DIRECTOR_ACTION_REPLAY* reel = Replay_GetDirectorActionReplay();
    Replay_ResetReel(reel);
    return reel;
  };
  s.Replay_GetReelPhase = [](const void* reel) { return static_cast<const ACTION_REPLAY*>(reel)->phase; };
  s.Replay_StopReel = [](void*) { VIRTUAL_DIRECTOR_ACTION_REPLAY::Stop(); };
  s.Replay_GetCurrentReelPhase = [] {
    const ACTION_REPLAY* reel = Replay_GetCurrentReel();
    return reel ? reel->phase : -1;
  };
  Camera_SetServices(&s);
  REPLAY_ACTION_SERVICES replay{};
  replay.ScriptBind_RaiseGameEvent = [](int32_t kind) { ScriptBind_RaiseGameEvent(kind); };
  replay.Main_GetActiveMatch = Main_GetActiveMatch;
  Replay_SetActionServices(&replay);
}

int32_t Main_InstallDirectorNatives() {
  int32_t count = 0;
  const CAMERA_DIRECTOR_NATIVE* rows = Camera_GetDirectorNatives(&count);
  uint32_t table_rows = 0;
  const SCRIPT_NATIVE_ROW* table = Script_GetNativesTable(1, &table_rows);
  int32_t installed = 0;
  for (int32_t i = 0; i < count; ++i) {
    const CAMERA_DIRECTOR_NATIVE& r = rows[i];
    if (!table || r.row >= table_rows) continue;
    const uint32_t cls = table[r.row].signature_class;
    const char* kinds = Script_GetSignatureKinds(1, cls);
    if (!kinds || std::strcmp(kinds, r.kinds) != 0 || (Script_SignatureHasStatus(1, cls) != 0) != (r.status != 0))
      continue;
    SCRIPT_NATIVE_FN resume = r.status ? r.native : nullptr;
    if (!Script_SetNativeRow(1, r.row, r.native, resume)) continue;
    const int32_t v2 = Script_GetV2NativeRow(r.row);
    if (v2 >= 0) Script_SetNativeRow(0, static_cast<uint32_t>(v2), r.native, resume);
    ++installed;
  }
  return installed;
}
