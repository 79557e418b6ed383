// The instant replay in a match: 30 s of the fixture's play are recorded
// through the players' channels; the pause menu lets the viewer open, the
// controllers' events drive it (a pad's rewind trigger, the keyboard's
// rewind key, the options dialog's choose-a-clip, the marking buttons),
// a 4 s clip is kept so the stream holds only that span, and leaving the
// screen restarts recording. Then the live document, saved and loaded
// back, is viewed under the replay game type: the players stand where they
// were recorded and no director event is posted.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "audio/crowd/crowd_loop_set.h"
#include "camera/core/camera_controls.h"
#include "camera/core/camera_system.h"
#include "engine/hash/name_hash.h"
#include "engine/memory/main_heap.h"
#include "gameplay/gametype/core/game_type_current.h"
#include "gameplay/players/replay/replay_codecs.h"
#include "gameplay/players/replay/replay_frames.h"
#include "presentation/events/director_event_dispatch.h"
#include "presentation/overlay/overlay_elements.h"
#include "presentation/replay/clip_store.h"
#include "presentation/replay/director_events.h"
#include "presentation/replay/instant_replay.h"
#include "presentation/replay/instant_replay_screens.h"
#include "presentation/replay/replay_documents.h"
#include "presentation/replay/replay_recorder.h"
#include "presentation/replay/replay_stream.h"
#include "tests/audio/crowd/crowd_loop_fixture.h"
#include "tests/support/clip_store_fixture.h"
#include "tests/support/menu_input_fixture.h"
#include "ui/menu/menu_frame.h"
#include "ui/menu/menu_hooks.h"
#include "ui/menu/menu_input.h"
#include "ui/menu/menu_process.h"
#include "tests/support/replay_fixture.h"

namespace match_instant_replay_test {

struct POSED {
  uint32_t id;
  float position[3];
};
std::vector<POSED> g_posed;

struct CONTROLLERS {
  uint32_t pressed[10] = {};
  uint32_t held[10] = {};
  float axes[10][17] = {};
  int32_t klass[10] = {};
  int32_t options_result = -1;
  int32_t pause_menu = 1;
  int32_t telemetry = 0;
} g_pads;

class MATCH_INSTANT_REPLAY : public replay_fixture::REPLAY_TEST {
 protected:
  void SetUp() override {
    REPLAY_TEST::SetUp();
    ASSERT_TRUE(tmp_.registered);
    g_pads = CONTROLLERS{};
    PLAYER_REPLAY_SERVICES s{};
    s.record = Replay_GetRecordServices();
    s.pose_player = [](const PLAYERDATA*, const ACTOR_POSE_RECORD* r, const REPLAY_ACTOR_POSE*) {
      g_posed.push_back({r->identifier, {r->position[0], r->position[1], r->position[2]}});
    };
    Player_SetReplayServices(&s);
    for (int32_t i = 0; i < REPLAY_CHANNELS; ++i) ASSERT_EQ(Replay_LinkChannel(&Player_GetReplayChannels()[i], 0), 1);
    Replay_ResetHistory();
    Replay_ClearRecorder();
    Replay_ClearCaptureHolds();
    Replay_SetClipStoreServices(nullptr);
    // The recorder tells the viewer its stream and holds, as the program's
    // wiring does.
    REPLAY_RECORDER_SERVICES r{};
    r.Replay_SetInstantReplayStream = &Replay_SetInstantReplayStream;
    r.Replay_SetInstantReplayCaptureHeld = &Replay_SetInstantReplayCaptureHeld;
    r.Replay_WriteInstantReplaySetup = &Replay_WriteInstantReplayMarks;
    Replay_SetRecorderServices(&r);
    INSTANT_REPLAY_SERVICES in;
    in.Input_GetPressed = [](int32_t slot) { return g_pads.pressed[slot]; };
    in.Input_GetHeld = [](int32_t slot) { return g_pads.held[slot]; };
    in.Input_GetAxis = [](int32_t slot, int32_t axis) { return g_pads.axes[slot][axis]; };
    in.Input_GetClass = [](int32_t slot) { return g_pads.klass[slot]; };
    in.Menu_IsPauseMenuOnStack = [](MENU_PROCESS*) { return g_pads.pause_menu; };
    in.Replay_CanPlayDvdReel = [] { return 1; };
    Replay_SetInstantReplayServices(&in);
    INSTANT_REPLAY_SCREEN_SERVICES sc;
    sc.Replay_IsExportReady = [] { return 1; };
    sc.Main_IsResourceCacheBuilt = [] { return 1; };
    sc.Ui_RunOptionsDialog = [](const INSTANT_REPLAY_OPTIONS*) { return g_pads.options_result; };
    sc.Presentation_MarkReplayTelemetry = [](int32_t kept) { g_pads.telemetry = kept; };
    Replay_SetInstantReplayScreenServices(&sc);
  }
  void TearDown() override {
    Replay_CloseInstantReplay();
    Replay_ReleaseInstantReplay();
    Replay_SetInstantReplayScreenServices(nullptr);
    Replay_SetInstantReplayServices(nullptr);
    Replay_SetRecorderServices(nullptr);
    Replay_CloseClipStore();
    for (int32_t i = 0; i < REPLAY_CHANNELS; ++i) Replay_UnlinkChannel(&Player_GetReplayChannels()[i]);
    Replay_DestroyRecorder();
    Replay_ClearCaptureHolds();
    Replay_ResetHistory();
    GameType_DestroyCurrent();
    REPLAY_TEST::TearDown();
  }

  // One match frame in the program's order: the history's clocks, the
  // recorded frame around gameplay, then the clip store.
  void MatchFrame() {
    constexpr float kDt = 1.0f / 60.0f;
    Replay_AdvanceHistoryClocks(1, kDt);
    const float elapsed = Replay_GetElapsedTime();
    uint32_t value;
    std::memcpy(&value, &elapsed, 4);
    const int32_t recording = Replay_BeginRecordedFrame(value, kDt);
    int32_t j = 0;
    for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a), ++j)
      Place(a, a->physics->position[0] + (j % 2 ? 1.5f : -1.5f), a->physics->position[2] + 0.25f * static_cast<float>(j % 3));
    Player_StepGameFrame(kDt);
    if (recording) {
      std::map<uint32_t, std::vector<float>>& places = stood_[value];
      for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a))
        if (Actor_GetCourtSlot(a) >= 1 && a->physics)
          places[Player_GetReplayActorId(a)] = {a->physics->position[0], a->physics->position[2]};
      Replay_EndRecordedFrame();
    }
    Replay_UpdateClipStore(kDt);
    clip_store_fixture::Deliver();
  }
  // The viewer screen's frames while paused: no gameplay runs.
  static void ViewerFrames(int n) {
    for (int i = 0; i < n; ++i) {
      Replay_UpdateInstantReplayScreen(nullptr, 1.0f / 60);
      std::memset(g_pads.pressed, 0, sizeof g_pads.pressed);
    }
  }
  static void Press(int slot, uint32_t button) {
    g_pads.pressed[slot] = button;
    ViewerFrames(1);
  }
  void StartRecordedMatch(int frames) {
    StartReplayMatch();
    Util_GetGameRandomGenerator().Seed(7);
    GameType_SetState(GAME_STATE_LIVE);
    Rules_StartGameClock();
    int32_t i = 0;
    const float d = static_cast<float>(Actor_GetAttackDirection(Home()));
    for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a), ++i)
      Place(a, -400.0f + 90.0f * static_cast<float>(i), d * (300.0f + 25.0f * static_cast<float>(i % 5)));
    ASSERT_EQ(Replay_CreateRecorder(REPLAY_RECORDER_SIZE, Main_GetMainHeap()), 1);
    Replay_OpenClipStore(Main_GetMainHeap(), 0);
    Replay_ResetInstantReplay();
    Replay_RestartRecording(0);  // the "Ir" record opens the recording
    Replay_ReleaseCapture(0);
    ASSERT_EQ(Replay_IsCapturing(), 1);
    for (int32_t n = 0; n < frames; ++n) MatchFrame();
  }
  // Checks the players as the stream's current frame poses them.
  void ExpectPosedAsRecorded(REPLAY_STREAM* stream) {
    const uint32_t then = Replay_GetPlayFrame(stream)->value;
    ASSERT_EQ(stood_.count(then), 1u);
    g_posed.clear();
    Replay_ApplyPosition(stream);
    ASSERT_GE(g_posed.size(), 10u);
    for (const POSED& p : g_posed) {
      ASSERT_EQ(stood_[then].count(p.id), 1u) << p.id;
      EXPECT_NEAR(p.position[0], stood_[then][p.id][0], 1.0f) << p.id;
      EXPECT_NEAR(p.position[2], stood_[then][p.id][1], 1.0f) << p.id;
    }
  }

  clip_store_fixture::TMP_DEVICE tmp_;
  std::map<uint32_t, std::map<uint32_t, std::vector<float>>> stood_;
};

TEST_F(MATCH_INSTANT_REPLAY, APausedMatchIsScrubbedByPadAndKeyboardAndAMarkedClipIsKept) {
  StartRecordedMatch(1800);
  REPLAY_STREAM* live = Replay_GetLiveStream();
  ASSERT_EQ(Replay_GetInstantReplayStream(), live);
  ASSERT_GT(Replay_GetWindowLength(live), 15.0f);
  ASSERT_EQ(Replay_CanViewStream(live), 1);

  // Paused: the pause menu is on the stack, so the viewer may open; the
  // pad in slot 0 opens it.
  g_pads.klass[0] = 1;
  g_pads.klass[3] = 3;  // a keyboard in slot 3
  ASSERT_EQ(Replay_CanOpenInstantReplay(nullptr, 0, 1), 1);
  g_pads.pause_menu = 0;
  EXPECT_EQ(Replay_CanOpenInstantReplay(nullptr, 0, 1), 0);
  g_pads.pause_menu = 1;
  Replay_OpenInstantReplay(0);
  Replay_GetInstantReplayUiFlags() |= INSTANT_REPLAY_UI_ENTERING;
  Replay_EnterInstantReplayScreen(nullptr);
  EXPECT_EQ(Replay_IsCapturing(), 0) << "the viewer's screen stops recording";
  const float window = Replay_GetWindowLength(live);
  EXPECT_EQ(Replay_GetPlayPosition(live), 0.0f);

  // The pad's rewind trigger held at 1.0 for a second of frame time.
  ASSERT_EQ(Replay_Seek(live, 10.0f), 1);
  g_pads.axes[0][12] = 1.0f;
  ViewerFrames(60);
  g_pads.axes[0][12] = 0.0f;
  EXPECT_NEAR(Replay_GetPlayPosition(live), 7.5f, 0.03f);
  // The keyboard's rewind key for a second.
  g_pads.held[3] = INSTANT_REPLAY_MAPPINGS[INSTANT_REPLAY_MAP_KEYBOARD].rewind_button;
  ViewerFrames(60);
  g_pads.held[3] = 0;
  EXPECT_NEAR(Replay_GetPlayPosition(live), 7.5f - 0.736f, 0.03f);
  EXPECT_GT(Replay_GetInstantReplayState().camera.smoothed_eye[1], 0.0f);

  // Options, choose a clip: marking from the window's start.
  const INSTANT_REPLAY_MAPPING& m = INSTANT_REPLAY_MAPPINGS[INSTANT_REPLAY_MAP_DEFAULT];
  g_pads.options_result = 3;
  Press(0, m.options);
  ASSERT_EQ(Replay_GetInstantReplayMode(), INSTANT_REPLAY_MODE_CHOOSE_CLIP);
  ASSERT_EQ(Replay_GetInstantReplayMarking(), 1u);
  EXPECT_EQ(Replay_GetPlayPosition(live), 0.0f);
  // Forward 2 s, mark the start; forward 4 s more, mark the end.
  g_pads.axes[0][13] = 1.0f;
  ViewerFrames(48);
  g_pads.axes[0][13] = 0.0f;
  const float start = Replay_GetPlayPosition(live);
  EXPECT_NEAR(start, 2.0f, 0.03f);
  Press(0, m.confirm);
  ASSERT_EQ(Replay_GetInstantReplayMarking(), 2u);
  g_pads.axes[0][13] = 1.0f;
  ViewerFrames(96);
  g_pads.axes[0][13] = 0.0f;
  const float end = Replay_GetPlayPosition(live);
  EXPECT_NEAR(end - start, 4.0f, 0.05f);
  Press(0, m.confirm);
  ASSERT_EQ(Replay_GetInstantReplayMarking(), 3u);
  // Finish: the clip is kept, the stream holds only the span.
  Press(0, m.finish);
  ViewerFrames(1);
  EXPECT_EQ(Replay_GetInstantReplayMode(), INSTANT_REPLAY_MODE_VIEWING);
  EXPECT_EQ(g_pads.telemetry, 2);
  EXPECT_EQ(Replay_GetLiveStream(), live);
  // The span keeps the frame that holds its end's closing keyframes.
  EXPECT_NEAR(Replay_GetWindowLength(live), end - start, 0.1f);
  EXPECT_LT(Replay_GetWindowLength(live), window);
  EXPECT_TRUE(Replay_GetInstantReplayModeWord() & INSTANT_REPLAY_STORE_HELD);
  EXPECT_TRUE(Replay_GetInstantReplayModeWord() & INSTANT_REPLAY_PARKED);
  // The span's first frame poses the players as they stood at its start.
  ASSERT_EQ(Replay_Seek(live, 0.0f), 1);
  ExpectPosedAsRecorded(live);

  // Leaving restarts recording; entering again brings the parked
  // recording back whole.
  Replay_LeaveInstantReplayScreen(nullptr);
  EXPECT_EQ(Replay_IsCapturing(), 1);
  Replay_EnterInstantReplayScreen(nullptr);
  clip_store_fixture::Settle();
  EXPECT_NEAR(Replay_GetWindowLength(live), window, 0.05f);
  EXPECT_FALSE(Replay_GetInstantReplayModeWord() & INSTANT_REPLAY_STORE_HELD);
  Replay_LeaveInstantReplayScreen(nullptr);
  Replay_CloseInstantReplay();
  EXPECT_EQ(Replay_IsInstantReplayActive(), 0);
  float last_before, last_after;
  uint32_t value = Replay_GetWindowLast(live)->value;
  std::memcpy(&last_before, &value, 4);
  for (int32_t n = 0; n < 60; ++n) MatchFrame();
  value = Replay_GetWindowLast(live)->value;
  std::memcpy(&last_after, &value, 4);
  EXPECT_NEAR(last_after - last_before, 1.0f, 0.02f) << "a second more recorded";
}

TEST_F(MATCH_INSTANT_REPLAY, ASavedReplayOfTheMatchIsViewedUnderTheReplayTypeAsItWasRecorded) {
  StartRecordedMatch(600);
  // Saved: the live document's bytes in their saved form, loaded back.
  REPLAY_DOCUMENT* d = Replay_GetLiveDocument();
  const uint32_t size = d->total_size;
  ASSERT_EQ(Replay_UnfixReplayDocument(d, 1), 1);
  auto* copy = static_cast<uint8_t*>(Main_GetMainHeap()->Alloc(size, 32, KZHEAP_PLACEMENT_DEFAULT, 0x54455354u, __LINE__));
  std::memcpy(copy, d, size);
  ASSERT_EQ(Replay_FixReplayDocument(d, size), 1);
  auto* saved = reinterpret_cast<REPLAY_DOCUMENT*>(copy);
  ASSERT_EQ(Replay_FixReplayDocumentFront(saved, size), 1) << Replay_GetDocumentError();

  ASSERT_EQ(Replay_OpenReplayViewing(nullptr, saved, Main_GetMainHeap(), 0, 0), 1);
  Replay_HandleReplayViewingMenu(1);
  Replay_HandleReplayViewingMenu(3);
  ASSERT_EQ(Replay_IsReplayViewingActive(), 1);
  ASSERT_EQ(GameType_GetCurrentKind(), 5);
  REPLAY_STREAM* s = Replay_GetLiveStream();
  ASSERT_EQ(s, saved->stream.get());
  EXPECT_EQ(Replay_GetInstantReplayStream(), s);
  // The actors follow their recorded positions through the document.
  // (Just inside a frame: at its very end the pose is the next frame's.)
  for (float t : {1.0f, 4.5f, 9.0f}) {
    ASSERT_EQ(Replay_Seek(s, t + 0.0001f), 1);
    ExpectPosedAsRecorded(s);
  }
  // Playback posts no director event.
  const DIRECTOR_EVENT* newest = Replay_GetNewestEvent();
  Presentation_PostDirectorEventParts(DIRECTOR_EVENT_SHOT_INITIATED, nullptr, nullptr);
  EXPECT_EQ(Replay_GetNewestEvent(), newest);
  EXPECT_EQ(Replay_FindEvent(DIRECTOR_EVENT_SHOT_INITIATED), nullptr);
  // The viewing ends: the recorder's own stream is back.
  Replay_HandleReplayViewingMenu(5);
  Replay_HandleReplayViewingMenu(3);
  EXPECT_EQ(Replay_IsReplayViewingActive(), 0);
  EXPECT_EQ(GameType_GetCurrent(), nullptr);
  EXPECT_NE(Replay_GetLiveStream(), nullptr);
  EXPECT_NE(Replay_GetLiveStream(), s);
}

// The pause menu of the test: its confirm key opens the viewer.
void PauseHook(MENU_PROCESS* process, int32_t event) {
  if (event == MENU_EVENT_CONFIRM) Replay_OpenInstantReplayFromPause(process, 0, 0, 1);
  else VelkoMenu_StandardScreenHook(process, event);
}
const MENU_DEFINITION kPause = {.name_hash = "TEST_PAUSE_MENU"_kzhash, .hook = &PauseHook, .flags = MENU_FLAG_CONFIRM};

TEST_F(MATCH_INSTANT_REPLAY, TheConfirmKeyOnThePauseMenuOpensTheViewerAndItsExitButtonLeavesIt) {
  StartRecordedMatch(600);
  REPLAY_STREAM* live = Replay_GetLiveStream();
  VelkoMenu_SetProcessServices(nullptr);
  VelkoMenu_SetInputServices(&menu_input_fixture::kSlotZero);
  const int32_t id = VelkoMenu_CreateProcess("TEST_PAUSE_MENU"_kzhash, &kPause);
  MENU_PROCESS* process = VelkoMenu_FindProcess(id);
  ASSERT_NE(process, nullptr);
  INSTANT_REPLAY_SERVICES in = Replay_GetInstantReplayServices();
  in.Menu_IsPauseMenuOnStack = [](MENU_PROCESS* p) { return VelkoMenu_IsMenuOnStack(p, &kPause) ? 1 : 0; };
  Replay_SetInstantReplayServices(&in);
  g_pads.klass[0] = 1;
  const auto frame = [id](uint32_t menu_buttons) {
    menu_input_fixture::pressed = menu_buttons;
    VelkoMenu_UpdateProcess(id, 1.0f / 60);
    std::memset(g_pads.pressed, 0, sizeof g_pads.pressed);
  };
  frame(0);
  EXPECT_EQ(Replay_IsInstantReplayActive(), 0);
  EXPECT_EQ(Replay_CanOpenInstantReplay(process, 0, 1), 1);
  frame(MENU_BUTTON_CONFIRM);  // the pause menu's confirm key
  // the pause menu's select key
  ASSERT_EQ(Replay_IsInstantReplayActive(), 1);
  EXPECT_EQ(VelkoMenu_GetCurrentMenu(process), &INSTANT_REPLAY_SCREEN);
  EXPECT_EQ(Replay_IsCapturing(), 0);
  EXPECT_EQ(Replay_IsInstantReplayMenuAllowed(&kPause), 0) << "only the viewer's menus while it is open";
  // Its frames run the viewer: the rewind trigger for a second from 5 s.
  ASSERT_EQ(Replay_Seek(live, 5.0f), 1);
  g_pads.axes[0][12] = 1.0f;
  for (int i = 0; i < 60; ++i) frame(0);
  g_pads.axes[0][12] = 0.0f;
  EXPECT_NEAR(Replay_GetPlayPosition(live), 2.5f, 0.05f);
  // The exit button pops the viewer: recording goes on.
  g_pads.pressed[0] = INSTANT_REPLAY_MAPPINGS[INSTANT_REPLAY_MAP_DEFAULT].exit;
  VelkoMenu_UpdateProcess(id, 1.0f / 60);
  frame(0);
  EXPECT_EQ(VelkoMenu_GetCurrentMenu(process), &kPause);
  EXPECT_EQ(Replay_IsInstantReplayActive(), 0);
  EXPECT_EQ(Replay_IsCapturing(), 1);
  VelkoMenu_DestroyProcess(id);
  VelkoMenu_SetInputServices(nullptr);
}

// The viewer with the world's own callees: the match's eight crowd loops,
// the camera system and the overlays' switch. Play resumes the loops the
// paused match holds and a stop holds them again; cycling onto preset 1
// shoots camera type 12 while the live camera keeps its own shot; the
// overlay toggle hides the overlays and closing the viewer shows them.
TEST_F(MATCH_INSTANT_REPLAY, PlayMovesTheCrowdLoopsAPresetShootsItsTypeAndClosingShowsTheOverlays) {
  StartRecordedMatch(600);
  REPLAY_STREAM* live = Replay_GetLiveStream();
  crowd_loop_fixture::TEST_LOOP loops[AUDIO_CROWD_LOOP_COUNT];
  CROWD_LOOP* table[AUDIO_CROWD_LOOP_COUNT];
  for (int32_t i = 0; i < AUDIO_CROWD_LOOP_COUNT; ++i) table[i] = &loops[i];
  Audio_StartCrowdLoops(table);
  Camera_Init(1, 0);
  const CAMERA_OBJECT* live_camera = Camera_GetCurrentCamera();
  ASSERT_NE(live_camera, nullptr);
  const int32_t live_source = live_camera->position.source, live_preset = live_camera->position.gameplay.preset;
  INSTANT_REPLAY_SERVICES in = Replay_GetInstantReplayServices();
  in.Audio_HoldSoundObjects = &Audio_HoldSoundObjects;
  in.Audio_ResumeSoundObjects = &Audio_ResumeSoundObjects;
  in.Camera_ApplyReplayType = &Camera_ApplyReplayType;
  in.Overlay_AreOverlaysVisible = &Overlay_AreOverlaysVisible;
  in.Overlay_SetOverlaysVisible = &Overlay_SetOverlaysVisible;
  Replay_SetInstantReplayServices(&in);
  g_pads.klass[0] = 1;
  Replay_OpenInstantReplay(0);
  Replay_GetInstantReplayUiFlags() |= INSTANT_REPLAY_UI_ENTERING;
  Replay_EnterInstantReplayScreen(nullptr);
  const INSTANT_REPLAY_MAPPING& m = INSTANT_REPLAY_MAPPINGS[INSTANT_REPLAY_MAP_DEFAULT];

  // Play from 2 s: the loops resume; half a second on, a stop holds them.
  ASSERT_EQ(Replay_Seek(live, 2.0f), 1);
  Press(0, m.play);
  ASSERT_EQ(Replay_IsInstantReplayPlaying(), 1);
  ViewerFrames(30);
  EXPECT_NEAR(Replay_GetPlayPosition(live), 2.5f, 0.03f);
  Press(0, m.play);
  EXPECT_EQ(Replay_IsInstantReplayPlaying(), 0);
  for (const crowd_loop_fixture::TEST_LOOP& l : loops) {
    EXPECT_EQ(l.resumes, 1) << "resumed when play started";
    EXPECT_EQ(l.pauses, 1) << "held when it stopped";
  }

  // Choice 10 cycles to the director's camera, then to preset 1: type 12.
  const INSTANT_REPLAY_STATE& s = Replay_GetInstantReplayState();
  ASSERT_EQ(s.camera_choice, 10);
  Press(0, m.cycle_camera);
  EXPECT_EQ(s.camera_choice, 0);
  EXPECT_EQ(Overlay_AreOverlaysVisible(), 0) << "the director's camera hides the overlays";
  Press(0, m.cycle_camera);
  ASSERT_EQ(s.camera_choice, 1);
  EXPECT_EQ(Overlay_AreOverlaysVisible(), 1) << "a preset shows them again";
  const float zero[4] = {};
  float eye[4], target[4];
  Camera_ApplyReplayType(12, zero, zero, 0.0f, eye, target);
  for (int32_t k = 0; k < 3; ++k) {
    EXPECT_NEAR(s.preset_eye[k], eye[k], 1.0f) << k;
    EXPECT_NEAR(s.preset_target[k], target[k], 1.0f) << k;
  }
  EXPECT_EQ(Camera_GetCurrentCamera(), live_camera);
  EXPECT_EQ(live_camera->position.source, live_source) << "the live camera keeps its shot";
  EXPECT_EQ(live_camera->position.gameplay.preset, live_preset);

  // The overlay toggle hides them; closing the viewer shows them again.
  Press(0, m.toggle_overlays);
  EXPECT_EQ(Overlay_AreOverlaysVisible(), 0);
  Replay_LeaveInstantReplayScreen(nullptr);
  Replay_CloseInstantReplay();
  EXPECT_EQ(Overlay_AreOverlaysVisible(), 1);
  Camera_Shutdown();
  Audio_StopCrowdLoops();
}

}  // namespace match_instant_replay_test
