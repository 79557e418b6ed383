/*
 * Drives a reel's export one frame at a time, and the photo's sub-states, on the shared session.
 * Replay_StartExportPlayback starts the exporter and rewinds the reel. After that each
 * Replay_ExportStep hands a finished picture to the worker, waits for it, advances the reel and
 * asks for the next render, with pump_state as the handshake between them. The keyboard and
 * progress dialog callbacks call the same step, so frames keep moving while a dialog is up. A step
 * can end the export, so the active flag is read again after each one.
 */
#include "presentation/replay/reel_export.h"

#include <algorithm>

#include "presentation/replay/export/export_heap.h"
#include "presentation/replay/export/highlight_export.h"
#include "presentation/replay/export/media_store.h"
#include "presentation/replay/export/snapshots.h"
#include "presentation/replay/reel_cameras.h"
#include "presentation/replay/reel_clips.h"
#include "presentation/replay/reel_drawing.h"
#include "presentation/replay/reel_events.h"
#include "presentation/replay/reel_playback.h"
#include "presentation/replay/reel_session.h"
#include "ui/menu/menu_process.h"

namespace reel_export_local {
// Held as a bare pointer and not released here; null until Replay_SetPreviewTarget is called.
GFX_TEXTURE* g_preview = nullptr;
ReelMakerSession& S() { return Replay_GetReelMaker(); }
void Message(uint32_t text) {
  if (Replay_GetReelMakerServices().Ui_ShowMessage) Replay_GetReelMakerServices().Ui_ShowMessage(text);
}
HIGHLIGHTEXPORTMANAGER* Manager() { return Replay_GetExportManager(); }
bool Active() { return Manager() && Manager()->active; }
// Back to the timeline after an export: the input hold cleared, the ask
// flag too, the preview at its own size.
void EndExportPage() {
  ReelMakerSession& s = S();
  VelkoMenu_SetHoldFlag(0);
  s.flags &= ~REEL_FLAG_EXPORT_ASK;
  Replay_ReturnToTimeline(1);
}
}  // namespace reel_export_local

namespace REELEX = reel_export_local;

void Replay_SetPreviewTarget(GFX_TEXTURE* colour) { REELEX::g_preview = colour; }
GFX_TEXTURE* Replay_GetPreviewTarget() { return REELEX::g_preview; }

// Exactly 30 s still passes; only a longer played length is refused.
int32_t Replay_CanExportReelVideo() { return Replay_GetReelOutputDuration() > REEL_VIDEO_LIMIT ? 0 : 1; }

void Replay_SaveExportMenu(MENU_PROCESS* menu, int32_t user_slot) {
  const ReelMakerSession& s = REELEX::S();
  if (user_slot != s.user_slot) return REELEX::Message(0x7B9FF76Fu);
  const bool video = Replay_CanExportMedia(menu, 1, 1) && Replay_IsExportReady();
  uint32_t rows[5];
  // The results carry the choice codes, so these stay fixed when the video row is left out: the
  // four rows left then stand for 0, 2, 3 and -1.
  int32_t results[5], n = 0;
  rows[n] = 0xA99C8E6Bu, results[n++] = 0;
  if (video) rows[n] = Replay_GetMenuText(14), results[n++] = 1;
  rows[n] = 0x22CD726Eu, results[n++] = 2;
  rows[n] = 0xC22EE4C1u, results[n++] = 3;
  rows[n] = 0x98285C15u, results[n++] = -1;
  const auto run = Replay_GetReelMakerServices().Ui_RunChoiceList;
  const int32_t result = run ? run(menu, 0, rows, results, n, video ? 1 : 0) : -1;
  if (result == 1 && !Replay_CanExportMedia(menu, 1, 0)) return REELEX::Message(Replay_GetMenuText(43));
  Replay_ApplySaveExportChoice(menu, result);
}

int32_t Replay_ExportProgressCallback(void* menu) {
  if (!REELEX::Active()) return 0;
  Replay_ExportStep(static_cast<MENU_PROCESS*>(menu), 0);
  return REELEX::Active() ? 1 : 0;
}

void Replay_ApplySaveExportChoice(MENU_PROCESS* menu, int32_t result) {
  ReelMakerSession& s = REELEX::S();
  switch (result) {
    case 0: Replay_PrepareReelSave(); break;
    case 1: Replay_StartVideoExport(menu); break;
    case 2:
    case 3:
      if (HIGHLIGHTEXPORTMANAGER* m = REELEX::Manager()) {
        // Set before playback starts, which branches on the mode: result 2 gives mode 0, result 3
        // gives mode 1, and the shared video uses mode 2.
        m->source_texture = Replay_GetPreviewPicture();
        m->mode = result == 2 ? 0 : 1;
      }
      s.page = REEL_PAGE_EXPORTING;
      Replay_StartExportPlayback();
      break;
    default: break;
  }
}

void Replay_StartVideoExport(MENU_PROCESS* menu) {
  ReelMakerSession& s = REELEX::S();
  if (!Replay_CanExportReelVideo()) return REELEX::Message(REEL_TOO_LONG_TEXT);
  if (!Replay_CanShareMedia(menu)) return;
  if (HIGHLIGHTEXPORTMANAGER* m = REELEX::Manager()) {
    m->source_texture = Replay_GetPreviewPicture();
    m->mode = 2;
  }
  s.flags &= ~REEL_FLAG_EXPORT_ASK;
  s.page = REEL_PAGE_EXPORTING;
  s.help_index = 10;
  Replay_StartExportPlayback();
  // The title and description are asked while the export keeps running.
  HIGHLIGHTEXPORTMANAGER* m = REELEX::Manager();
  // Without an exporter, Replay_StartExportPlayback has already gone back to the timeline, so
  // there is nothing to undo.
  if (!m) return;
  s.export_title[0] = s.export_description[0] = 0;
  // The description is asked only once the title is accepted; any answer but 1 to either one
  // cancels the running export.
  const bool given =
      Replay_AskMediaText(menu, s.export_title, 90, Replay_GetMenuText(19), &Replay_ExportProgressCallback) == 1 &&
      Replay_AskMediaText(menu, s.export_description, 256, Replay_GetMenuText(20), &Replay_ExportProgressCallback) == 1;
  if (!given) {
    Replay_CancelExport();
    m->ShowResult();
    return;
  }
  const int32_t done = Replay_BeginVideoExport(menu, s.home_team_id, s.away_team_id);
  if (m->result == 3) m->ShowResult();
  else REELEX::Message(Replay_GetMenuText(done ? 22 : 37));
}

void Replay_StartExportPlayback() {
  ReelMakerSession& s = REELEX::S();
  HIGHLIGHTEXPORTMANAGER* m = REELEX::Manager();
  if (m) m->Start(s.menu, nullptr);
  // Set before it is known whether the exporter started; if it did not, EndExportPage below clears
  // it again.
  VelkoMenu_SetHoldFlag(1);
  if (REELEX::Active()) {
    // Mode 3 exports the picture where the playhead stands, so the reel is paused rather than
    // rewound, and Replay_ExportStep stops at the first step that gets past its wait.
    if (m->mode == 3) {
      s.playing = 0;
    } else {
      Replay_SetPlayhead(0.0f);
      s.playing = 1;
      s.selected_event = -1;
    }
    return;
  }
  REELEX::EndExportPage();
}

int32_t Replay_AdvanceExportFrame() {
  ReelMakerSession& s = REELEX::S();
  // Reel time per exported frame follows the speed: at 0.5 the step is 1/48 s, so slow motion
  // takes twice as many frames.
  const float step = s.speed * Replay_GetExportFrameTime();
  if (step != 0.0f) {
    Replay_AdvancePlayhead(step);
    Replay_UpdateReelOverlays(step);
  }
  return s.playhead >= s.reel_length ? 0 : 1;
}

void Replay_HandExportFrame() {
  HIGHLIGHTEXPORTMANAGER* m = REELEX::Manager();
  // The worker reads the picture: only once the frame's pixels are in it.
  if (!m || m->pump_state != 3 || !Replay_IsPreviewPictureReady()) return;
  m->work_event.Signal();
  m->idle_event.Reset();
  // From here the picture is the worker's, and Replay_ExportStep does not advance the reel until
  // idle_event is signalled.
  m->pump_state = 1;
}

int32_t Replay_ExportProgressBarCallback(int32_t* percent) {
  const ReelMakerSession& s = REELEX::S();
  // Taken before the step below, so it shows the position ahead of this call's advance: 7.5 s of a
  // 30 s reel gives 25. An empty reel gives 0 instead of a division by zero.
  if (percent) *percent = s.reel_length > 0.0f ? static_cast<int32_t>(s.playhead * 100.0f / s.reel_length) : 0;
  if (!REELEX::Active()) return 0;
  Replay_ExportStep(s.menu, 0);
  return REELEX::Active() ? 1 : 0;
}

int32_t Replay_BeginVideoExport(MENU_PROCESS* menu, uint32_t home_team, uint32_t away_team) {
  ReelMakerSession& s = REELEX::S();
  HIGHLIGHTEXPORTMANAGER* m = REELEX::Manager();
  if (!m) return 0;
  const auto dialog = Replay_GetReelMakerServices().Ui_RunProgressDialog;
  // The export may have finished while the texts were typed; the dialog is then skipped and the
  // record made at once.
  if (REELEX::Active() && dialog && dialog(menu, Replay_GetMenuText(21), &Replay_ExportProgressBarCallback) == 1)
    Replay_CancelExport();
  if (m->result == 3) return 0;  // aborted
  KZFILEHANDLE* record = Replay_CreateMediaRecord(menu, home_team, away_team, s.export_title, s.export_description);
  if (!record) return 0;
  m->SetText(s.export_description);
  m->Share(record, 0x8B93189Cu, 0x42166B07u);
  return 1;
}

void Replay_CancelExport() {
  if (HIGHLIGHTEXPORTMANAGER* m = REELEX::Manager()) m->Abort();
}

void Replay_ExportStep(MENU_PROCESS* menu, uint32_t pressed) {
  ReelMakerSession& s = REELEX::S();
  HIGHLIGHTEXPORTMANAGER* m = REELEX::Manager();
  if (!REELEX::Active()) {
    REELEX::EndExportPage();
    return;
  }
  // Handed over ahead of the wait test below, so a picture that is ready now reaches the worker in
  // this step.
  Replay_HandExportFrame();
  // Checked on every step, so a shared video is cancelled midway if sharing stops being allowed.
  if (m->mode == 2 && !Replay_CanShareMedia(menu)) Replay_CancelExport();
  // Button bit 8 raises the cancel question; while it is up, bit 4 confirms and bit 8 withdraws
  // it. Frames go on being exported meanwhile.
  if (s.flags & REEL_FLAG_EXPORT_ASK) {
    if (pressed & 4u) Replay_CancelExport();
    if (pressed & 8u) s.flags &= ~REEL_FLAG_EXPORT_ASK, s.help_index = 10;
  } else if (pressed & 8u) {
    s.flags |= REEL_FLAG_EXPORT_ASK;
    s.help_index = 29;
  }
  // A cancel above may have stopped the exporter; the page is then closed by the next step's first
  // test.
  if (!REELEX::Active()) return;
  // The worker still encodes the last frame, or the frame rendered is not
  // back in the picture yet to be handed over.
  if ((m->pump_state == 1 && !m->idle_event.IsSignalled()) || m->pump_state == 3) return;
  if (m->mode == 3) {
    m->Stop(1);
    VelkoMenu_SetHoldFlag(0);
    Replay_ReturnToTimeline(1);
    return;
  }
  // The end is tested after advancing, so a position at or past the reel's end is not rendered.
  if (!Replay_AdvanceExportFrame()) {
    s.help_index = 0;
    m->Stop(1);
    s.playing = 0;
    Replay_PauseReelSounds();
    REELEX::EndExportPage();
    return;
  }
  m->pump_state = 2;  // the post-draw renders the next frame
}

// ---------------------------------------------------------------- photo

void Replay_StartPhoto() {
  ReelMakerSession& s = REELEX::S();
  s.flags = (s.flags & ~REEL_FLAG_PHOTO_MASK) | 1u;
  // Bit 12 keeps the earlier ui_hidden for Replay_EndPhoto to restore, so it must be taken before
  // the next line overwrites it.
  s.flags = s.ui_hidden ? s.flags | 1u << 12 : s.flags & ~(1u << 12);
  s.ui_hidden = 1;
  Replay_ReturnToTimeline(0);
  s.flags |= REEL_FLAG_FREE_CAMERA;
}

void Replay_EndPhoto() {
  ReelMakerSession& s = REELEX::S();
  s.ui_hidden = s.flags & 1u << 12 ? 1 : 0;
  s.flags &= ~(REEL_FLAG_PHOTO_MASK | REEL_FLAG_FREE_CAMERA);
  Replay_ApplyReelCamera(0);
}

void Replay_PhotoStep(MENU_PROCESS* menu, float frame_time, uint32_t pressed) {
  ReelMakerSession& s = REELEX::S();
  // State 2 lasts one call and becomes 3, state 3 is left untouched here, and state 4 carries out
  // the chosen action and returns to 1.
  switch (s.flags & REEL_FLAG_PHOTO_MASK) {
    case 1:
      // The zoom item's time runs at 2 a second in the chosen direction
      // within its frames (0 to 3.25 s).
      if (pressed & (1u << 4)) s.photo_zoom_back = !s.photo_zoom_back;
      // The full range takes 1.625 s; the clamp then holds the zoom at that end until the
      // direction is flipped.
      s.photo_zoom = std::clamp(s.photo_zoom + (s.photo_zoom_back ? -2.0f : 2.0f) * frame_time, 0.0f, 3.25f);
      break;
    case 2: s.flags = (s.flags & ~REEL_FLAG_PHOTO_MASK) | 3u; break;
    case 4: {
      // Bits 3 and 4 pick the action: flags of 12 mean state 4 with action 1, the save to the
      // computer. Both 2 and 3 store a snapshot.
      const uint32_t action = s.flags >> 3 & 3u;
      if (action == 0) Replay_SharePhoto(menu, REELEX::g_preview, 0x095358D2u, 1);
      else if (action == 1) Replay_SavePictureToComputer(menu, REELEX::g_preview);
      else Replay_StoreSnapshot(Replay_GetSnapshotBuffer(), REELEX::g_preview);
      s.flags = (s.flags & ~REEL_FLAG_PHOTO_MASK) | 1u;
      break;
    }
    default: break;
  }
}
