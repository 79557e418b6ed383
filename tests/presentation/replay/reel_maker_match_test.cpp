// The reel maker over a replay a match recorded: six seconds of the
// fixture's live play go into the live document, whose saved form is read
// into the reel buffer's working area as a chosen saved replay is; the editing
// screen's activation cuts it whole as the first clip, the cut page marks a
// second clip with its buttons and triggers, the speed and fade tools place
// a slow-down and a black fade through the grid, picker and slider, and the
// reel plays: the preview's fade is black at the fade's middle, the slow
// part plays at half speed, and the reel saves and loads back.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "engine/file/disk_device.h"
#include "engine/file/file_system.h"
#include "engine/memory/main_heap.h"
#include "presentation/replay/export/highlight_export.h"
#include "platform/gpu/gl_device.h"
#include "gameplay/players/replay/replay_codecs.h"
#include "gameplay/players/replay/replay_frames.h"
#include "presentation/replay/instant_replay.h"
#include "presentation/replay/reel_clips.h"
#include "presentation/replay/reel_drawing.h"
#include "presentation/replay/reel_events.h"
#include "presentation/replay/reel_export.h"
#include "presentation/replay/reel_playback.h"
#include "presentation/replay/reel_session.h"
#include "presentation/replay/replay_documents.h"
#include "presentation/replay/replay_recorder.h"
#include "presentation/replay/replay_stream.h"
#include "render/command/module_data.h"
#include "render/command/render_targets.h"
#include "render/frame/frame_cycle.h"
#include "render/resource/texture.h"
#include "tests/support/clip_store_fixture.h"
#include "tests/support/file_helpers_test.h"
#include "tests/support/pipeline_fixture.h"
#include "tests/support/reel_fixture.h"
#include "tests/support/replay_fixture.h"

namespace reel_maker_match_test {

constexpr float kDt = 1.0f / 60.0f;

class REEL_MATCH : public replay_fixture::REPLAY_TEST {
 protected:
  void SetUp() override {
    REPLAY_TEST::SetUp();
    PLAYER_REPLAY_SERVICES s{};
    s.record = Replay_GetRecordServices();
    s.pose_player = [](const PLAYERDATA*, const ACTOR_POSE_RECORD*, const REPLAY_ACTOR_POSE*) { ++Posed(); };
    Player_SetReplayServices(&s);
    for (int32_t i = 0; i < REPLAY_CHANNELS; ++i) ASSERT_EQ(Replay_LinkChannel(&Player_GetReplayChannels()[i], 0), 1);
    Replay_ClearRecorder();
    Replay_ClearCaptureHolds();
    reel.Install();
  }
  void TearDown() override {
    reel.Uninstall();
    for (int32_t i = 0; i < REPLAY_CHANNELS; ++i) Replay_UnlinkChannel(&Player_GetReplayChannels()[i]);
    Replay_DestroyRecorder();
    REPLAY_TEST::TearDown();
  }
  static int32_t& Posed() {
    static int32_t n = 0;
    return n;
  }
  // Frames of live play recorded into the live document.
  void Play(int32_t frames) {
    StartReplayMatch();
    Util_GetGameRandomGenerator().Seed(7);
    GameType_SetState(GAME_STATE_LIVE);
    Rules_StartGameClock();
    Rules_GetState()->offence = Home();
    Rules_GetState()->defence = Away();
    const float d = static_cast<float>(Actor_GetAttackDirection(Home()));
    int32_t i = 0;
    for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a), ++i)
      Place(a, -400.0f + 90.0f * static_cast<float>(i), d * (600.0f + 25.0f * static_cast<float>(i % 5)));
    Ball_SetHolder(Ball_GetCurrentBall(), Slot(Home(), 1));
    ASSERT_EQ(Replay_CreateRecorder(REPLAY_RECORDER_SIZE, Main_GetMainHeap()), 1);
    Replay_ReleaseCapture(0);
    for (uint32_t n = 0; n < static_cast<uint32_t>(frames); ++n) {
      ASSERT_EQ(Replay_BeginRecordedFrame(n, kDt), 1);
      int32_t j = 0;
      for (GAME_ACTOR* a = Actor_GetFirstPlayer(); a; a = Actor_GetNextOfKind(a), ++j)
        Place(a, a->physics->position[0] + (j % 2 ? 3.0f : -3.0f), a->physics->position[2]);
      Player_StepGameFrame(kDt);
      ASSERT_EQ(Replay_EndRecordedFrame(), 1);
    }
    Replay_StopRecording();
  }
  // The save-file manager's read of the chosen replay: the live document
  // in its saved form, as a "REP" file holds it.
  static uint32_t ReadLiveReplay(int32_t, void* memory, uint32_t capacity) {
    REPLAY_DOCUMENT* live = Replay_GetLiveDocument();
    const uint32_t size = live ? live->total_size : 0;
    if (!size || size > capacity || !Replay_UnfixReplayDocument(live, 0)) return 0;
    std::memcpy(memory, live, size);
    Replay_FixReplayDocument(live, size);
    return size;
  }
  // The session opened over the recorded match, clip 1 the whole replay,
  // clip 2 cut on the cut page, a 0.5 speed at 1 s and a black fade at 3 s
  // placed through the tools; the fade's middle in reel time.
  void BuildReel(float* middle) {
    Play(360);
    if (HasFatalFailure()) return;
    ReelMakerSession& s = Replay_GetReelMaker();

    // The entry menu's activation opens a fresh session and its picker.
    static std::vector<uint32_t> pushed;
    pushed.clear();
    REEL_MAKER_SERVICES v = Replay_GetReelMakerServices();
    v.Ui_PushMenu = [](MENU_PROCESS*, uint32_t name) {
      pushed.push_back(name);
      return 0;
    };
    Replay_SetReelMakerServices(&v);
    Replay_StartReelMaker(nullptr);
    EXPECT_EQ(Replay_GetReelMakerState(), REEL_STATE_CHOOSING);
    EXPECT_EQ(pushed, std::vector<uint32_t>{REEL_MENU_OPENING_PICKER});
    // A replay chosen: its front loaded and the match set up; the editing
    // screen's activation makes the buffers and reads it.
    reel.Open();
    if (HasFatalFailure()) return;
    Replay_ReleaseReelMakerMemory();
    v.SaveFile_ReadReplay = &ReadLiveReplay;
    Replay_SetReelMakerServices(&v);
    Replay_SetReelMakerState(REEL_STATE_LOADING);
    Replay_StartReelMaker(nullptr);
    ASSERT_EQ(Replay_GetReelMakerState(), REEL_STATE_EDITING);
    EXPECT_TRUE(Replay_IsReelMakerBusy());

    // The editing screen's first activation: the whole replay is clip 1.
    Replay_ReelMakerActivated(nullptr);
    ASSERT_EQ(s.clip_count, 1);
    const float window = Replay_GetWindowLength(Replay_GetWorkingStream());
    EXPECT_NEAR(s.save.clips[0].length, window, 1e-4f);
    EXPECT_EQ(Replay_GetEditingClip(), s.save.clips[0].stream.get());

    // The cut page: mark in at 1 s, scrub 2 s forward with the right
    // trigger at full, mark out, confirmed: clip 2.
    s.page = REEL_PAGE_CUT;
    s.flags |= REEL_FLAG_CUT_FAILED;
    s.in_mark = s.out_mark = -1.0f;
    REPLAY_STREAM* working = Replay_GetWorkingStream();
    Replay_Seek(working, 1.0f);
    Replay_CutPageStep(kDt, 0.0f, 0.0f, 4u);
    EXPECT_NEAR(s.in_mark, 1.0f, kDt);
    const float scrub = Replay_GetScrubSpeed(1.0f);
    EXPECT_FLOAT_EQ(scrub, 2.5f);
    for (int f = 0; f < 48; ++f) Replay_CutPageStep(kDt, scrub, 0.0f, 0u);
    Replay_CutPageStep(kDt, 0.0f, 0.0f, 4u);
    ASSERT_EQ(s.clip_count, 2);
    EXPECT_EQ(s.page, REEL_PAGE_TIMELINE);
    EXPECT_NEAR(s.save.clips[1].length, 2.0f, 0.1f);
    EXPECT_FALSE(s.flags & REEL_FLAG_CUT_FAILED);

    // A slow-down at 1 s: the grid to the speed tool, the slider down to 0.5.
    Replay_SetPlayhead(1.0f);
    s.grid_row = s.grid_column = 0;
    Replay_GridDown();
    Replay_GridDown();
    Replay_GridRight();
    ASSERT_EQ(Replay_GetGridTool(), REEL_TOOL_SPEED);
    Replay_UseTool();
    ASSERT_EQ(s.page, REEL_PAGE_SLIDER);
    for (int k = 0; k < 5; ++k) Replay_StepSliderDown();
    Replay_SliderAccept();
    EXPECT_EQ(s.page, REEL_PAGE_TIMELINE);
    EXPECT_NEAR(Replay_GetSpeedAt(1.0f), 0.5f, 1e-5f);
    // A black fade at 3 s: the fade tool, black, its duration as offered.
    Replay_SetPlayhead(3.0f);
    s.grid_row = 5, s.grid_column = 0;
    ASSERT_EQ(Replay_GetGridTool(), REEL_TOOL_FADE);
    Replay_UseTool();
    ASSERT_EQ(s.page, REEL_PAGE_PICKER);
    Replay_ChooseFadeColour(0);
    ASSERT_EQ(s.page, REEL_PAGE_SLIDER);
    Replay_SliderAccept();
    const ReelEditEvent* fade = nullptr;
    for (int32_t i = 0; i < s.save.event_count; ++i)
      if (s.save.events[i].type == REEL_KIND_FADE) fade = &s.save.events[i];
    ASSERT_NE(fade, nullptr);
    EXPECT_FLOAT_EQ(fade->slot_a.f, 1.55f);
    *middle = fade->time + fade->slot_a.f * 0.5f;
  }
  reel_fixture::REEL_HEAP reel;
};

TEST_F(REEL_MATCH, AMatchsReplayIsCutIntoTwoClipsSlowedFadedToBlackPlayedAndSavedBack) {
  float middle = 0.0f;
  BuildReel(&middle);
  if (HasFatalFailure()) return;
  ReelMakerSession& s = Replay_GetReelMaker();

  // Play from the start with the play button; the stream follows.
  Replay_SetPlayhead(0.0f);
  Replay_TimelineStep(kDt, 0.0f, 0.0f, 1u);
  ASSERT_EQ(s.playing, 1);
  uint32_t at_middle = 0;
  float slow_step = 0.0f;
  int32_t frames = 0;
  Posed() = 0;
  while (s.playing && frames < 60 * 30) {
    const float before = s.playhead;
    Replay_TimelineStep(kDt, 0.0f, 0.0f, 0u);
    if (REPLAY_STREAM* clip = s.save.clips[s.current_clip].stream.get()) Replay_ApplyPosition(clip);
    ++frames;
    if (before >= 1.5f && before < 2.0f) slow_step = s.playhead - before;
    if (before < middle && s.playhead >= middle - 0.5f * kDt) at_middle = Replay_GetPreviewFadeColour();
  }
  EXPECT_NEAR(slow_step, 0.5f * kDt, 1e-5f);
  EXPECT_GE(at_middle >> 24, 253u);
  EXPECT_EQ(at_middle & 0x00FFFFFFu, 0u);
  EXPECT_GT(Posed(), 0);
  EXPECT_EQ(s.playhead, 0.0f);  // the end rewound and stopped
  EXPECT_NEAR(static_cast<float>(frames) * kDt, Replay_GetReelOutputDuration(), 3.0f * kDt);

  // Saved and loaded back.
  ASSERT_EQ(Replay_PrepareReelSave(), 1);
  uint8_t* image = Replay_BuildReelSaveImage(0);
  Replay_SealReelSave(image, Replay_GetReelSaveSize());
  const std::vector<uint8_t> file(image, image + Replay_GetReelSaveSize());
  s.page = REEL_PAGE_TIMELINE;
  Replay_RestoreAfterSave();
  const ReelMakerSaveBlock before = s.save;
  std::memcpy(Replay_BuildReelSaveImage(1), file.data(), file.size());
  ASSERT_EQ(Replay_RestoreReelFromSave(), 1);
  EXPECT_EQ(s.clip_count, 2);
  EXPECT_EQ(std::memcmp(&s.save, &before, sizeof before), 0);
}

// The same reel on the OpenGL device (EGL surfaceless): the editing
// screen's post-draw renders the preview each frame it plays, the clip's
// replay frame drawn by a scene that fills it white. At the black fade's
// middle the preview read back is black within 2 a channel; before the
// fade it is the scene's white. Skips without an OpenGL 3.3 core context.
class REEL_MATCH_GL : public REEL_MATCH, public pipeline_fixture::PIPELINE {
 protected:
  static GPU_DIRECT3D* Make() { return PlatformGl_CreateDirect3D(0); }
  void TearDown() override {
    Replay_ReleasePreviewTargets();
    Replay_SetReelPreviewServices(nullptr);
    TearDownPipeline();
    REEL_MATCH::TearDown();
  }
  static REPLAY_STREAM*& Drawn() {
    static REPLAY_STREAM* stream = nullptr;
    return stream;
  }
  struct READ {
    uint32_t centre = 0, corner = 0;
    int32_t done = 0;
    static void Callback(GFX_REPLAY_CONTEXT*, void* data) {
      auto* r = static_cast<READ*>(data);
      GPU_DEVICE* d = Gfx_GetThreadDevice();
      GFX_TEXTURE* colour = Replay_GetPreviewColourTarget();
      if (!d || !colour) return;
      const GPU_HANDLE surface = Gfx_GetTargetSurface(colour, 0, 0);
      if (!surface) return;
      std::vector<uint32_t> pixels(static_cast<size_t>(colour->width) * colour->height);
      r->done = d->GetRenderTargetData(surface, pixels.data(), colour->width * 4) == GPU_OK;
      d->Release(surface);
      r->centre = pixels[static_cast<size_t>(colour->height / 2) * colour->width + colour->width / 2] & 0x00FFFFFFu;
      r->corner = pixels[3] & 0x00FFFFFFu;
    }
  };
  // One frame of the editing screen's post-draw, the preview read back.
  READ DrawAndRead() {
    READ r;
    Gfx_BeginFrame();
    Replay_PostDrawReelMaker();
    EXPECT_EQ(Gfx_AddDrawCallback(nullptr, &READ::Callback, &r), 1);
    Gfx_EndFrame();
    Gfx_WaitGpuIdle();
    return r;
  }
};

TEST_F(REEL_MATCH_GL, ThePreviewReadBackAtTheBlackFadesMiddleIsBlackAndTheClipsSceneBeforeIt) {
  SetUpPipeline(0, &Make);
  if (!device) {
    GTEST_SKIP() << "no OpenGL 3.3 core context";
  }
  float middle = 0.0f;
  BuildReel(&middle);
  if (HasFatalFailure()) return;
  ReelMakerSession& s = Replay_GetReelMaker();
  REEL_PREVIEW_SERVICES p;
  p.Replay_DrawReplayFrame = [](REPLAY_STREAM* stream) {
    Drawn() = stream;
    const float all[4] = {0.0f, 0.0f, 4096.0f, 4096.0f};
    Replay_DrawFilledRect(nullptr, all, 0xFFFFFFFFu);
  };
  Replay_SetReelPreviewServices(&p);
  // The match start's hook makes the targets at the back buffer's size.
  Replay_BindReelMakerUi();
  ASSERT_NE(Replay_GetPreviewColourTarget(), nullptr);
  EXPECT_EQ(Replay_GetPreviewColourTarget()->width, 1280u);
  EXPECT_EQ(Replay_GetPreviewTarget(), Replay_GetPreviewColourTarget());

  Replay_SetPlayhead(0.0f);
  Replay_TimelineStep(kDt, 0.0f, 0.0f, 1u);
  ASSERT_EQ(s.playing, 1);
  READ before_fade, at_middle;
  int32_t frames = 0;
  while (s.playing && frames < 60 * 30 && !at_middle.done) {
    const float before = s.playhead;
    Replay_TimelineStep(kDt, 0.0f, 0.0f, 0u);
    if (REPLAY_STREAM* clip = s.save.clips[s.current_clip].stream.get()) Replay_ApplyPosition(clip);
    ++frames;
    if (before < 2.5f && s.playhead >= 2.5f) before_fade = DrawAndRead();
    if (before < middle && s.playhead >= middle - 0.5f * kDt) at_middle = DrawAndRead();
  }
  ASSERT_EQ(before_fade.done, 1);
  ASSERT_EQ(at_middle.done, 1);
  EXPECT_EQ(Drawn(), s.save.clips[s.current_clip].stream.get());
  EXPECT_EQ(before_fade.centre, 0xFFFFFFu) << std::hex << before_fade.centre;
  for (const uint32_t px : {at_middle.centre, at_middle.corner})
    for (int shift = 0; shift < 24; shift += 8) EXPECT_LE(px >> shift & 0xFFu, 2u) << std::hex << px;
}

// The same reel exported as JPEG frames through the save and export
// dialog's fourth row: the exporter's worker encodes the preview target each
// step of 1/24 s of the reel as played (speed in effect), one file
// "HighlightCreate.NNN.jpg" on the default device a frame: the reel's
// played length x 24 files, within one, each a JPEG. Skips without an
// OpenGL 3.3 core context.
TEST_F(REEL_MATCH_GL, AJpegFramesExportWritesTwentyFourFilesForEverySecondOfThePlayedReel) {
  SetUpPipeline(0, &Make);
  if (!device) {
    GTEST_SKIP() << "no OpenGL 3.3 core context";
  }
  float middle = 0.0f;
  BuildReel(&middle);
  if (HasFatalFailure()) return;
  ReelMakerSession& s = Replay_GetReelMaker();
  REEL_PREVIEW_SERVICES p;
  p.Replay_DrawReplayFrame = [](REPLAY_STREAM*) {
    const float all[4] = {0.0f, 0.0f, 4096.0f, 4096.0f};
    Replay_DrawFilledRect(nullptr, all, 0xFFFFFFFFu);
  };
  Replay_SetReelPreviewServices(&p);
  Replay_BindReelMakerUi();
  ASSERT_NE(Replay_GetPreviewColourTarget(), nullptr);
  // "TMP:" for the exporter's media file, the default device for the frames.
  clip_store_fixture::TMP_DEVICE tmp;
  file_test::TEMP_FOLDER frames;
  const std::string root = frames.path + "/";
  KZWIN32FILEDEVICE disk;
  KZWIN32FILEDEVICE_MOUNT mount{KZWIN32FILEDEVICE_MOUNT_MAGIC, 0x5A5A0001u, nullptr, root.c_str()};
  ASSERT_TRUE(disk.Mount(&mount));
  KZFILE& files = File_GetFileSystem();
  KZFILEDEVICE* kept = files.GetDefaultDevice();
  ASSERT_TRUE(files.RegisterDevice(&disk));
  files.SetDefaultDevice(&disk);
  Replay_InitHighlightExport();
  ASSERT_EQ(Replay_IsExportReady(), 1);

  const float played = Replay_GetReelOutputDuration();
  Replay_ApplySaveExportChoice(nullptr, 3);
  ASSERT_EQ(s.page, REEL_PAGE_EXPORTING);
  HIGHLIGHTEXPORTMANAGER* m = Replay_GetExportManager();
  ASSERT_NE(m, nullptr);
  ASSERT_EQ(m->active, 1);
  EXPECT_EQ(m->mode, HIGHLIGHTEXPORT_MODE_JPEG_SEQUENCE);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(4);
  while ((s.page == REEL_PAGE_EXPORTING || m->active) && std::chrono::steady_clock::now() < deadline) {
    // Once the reel has ended the stopped exporter is finished, as the
    // photo's poll finishes it.
    if (s.page == REEL_PAGE_EXPORTING) Replay_ExportStep(nullptr, 0);
    else m->Finalize();
    if (REPLAY_STREAM* clip = s.save.clips[s.current_clip].stream.get()) Replay_ApplyPosition(clip);
    m->Update(1.0f / 60.0f);
    Gfx_BeginFrame();
    Replay_PostDrawReelMaker();
    Gfx_EndFrame();
    if (m->worker.state.load() == 1) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(s.page, REEL_PAGE_TIMELINE) << "the export's end returns to the timeline";
  EXPECT_EQ(m->active, 0);
  int32_t written = 0;
  for (int32_t n = 0; n < 1000; ++n) {
    char name[32];
    std::snprintf(name, sizeof name, "HighlightCreate.%03d.jpg", n);
    std::ifstream in(frames / name, std::ios::binary);
    const std::vector<uint8_t> f((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (f.empty()) break;
    ASSERT_GT(f.size(), 4u);
    EXPECT_TRUE(f[0] == 0xFF && f[1] == 0xD8 && f[f.size() - 2] == 0xFF && f[f.size() - 1] == 0xD9) << name;
    ++written;
  }
  EXPECT_NEAR(written, played * 24.0f, 1.0f) << "played " << played << " s";
  Replay_ShutdownHighlightExport();
  files.SetDefaultDevice(kept);
  files.UnregisterDevice(&disk);
}

}  // namespace reel_maker_match_test
