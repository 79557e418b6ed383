// A reel maker session over a heap of its own: the reel buffer and the
// candidate block come from a 20 MB window heap whose largest free block a
// test may report smaller, a working replay is recorded into the working
// area frame by frame (a state channel and the excluded "Bi" channel), and
// clips are cut from it. Messages and confirmations are logged.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/memory/heap.h"
#include "engine/memory/heaps.h"
#include "engine/memory/window.h"
#include "presentation/replay/reel_clips.h"
#include "presentation/replay/reel_events.h"
#include "presentation/replay/reel_playback.h"
#include "presentation/replay/reel_session.h"
#include "presentation/replay/replay_recorder.h"
#include "presentation/replay/replay_stream.h"

namespace reel_fixture {

// A heap that may report a smaller largest free block than it has.
class REPORTING_HEAP final : public KZHEAP2 {
 public:
  uint32_t GetLargestAllocatable(uint32_t alignment) override {
    return reported ? reported : KZHEAP2::GetLargestAllocatable(alignment);
  }
  uint32_t reported = 0;
};

inline std::vector<uint32_t>& Messages() {
  static std::vector<uint32_t> m;
  return m;
}
inline int32_t& ConfirmAnswer() {
  static int32_t a = 1;
  return a;
}
inline REPORTING_HEAP*& Heap() {
  static REPORTING_HEAP* h = nullptr;
  return h;
}

// The reel maker's heap and services, installed for one test.
struct REEL_HEAP {
  static constexpr uint32_t kRegion = 20u << 20;
  void Install() {
    ASSERT_NE(region, nullptr);
    heap.Init(0, nullptr, 0, nullptr);
    ASSERT_EQ(heap.AddRegion(region, kRegion, 1, __LINE__), 1);
    Heap() = &heap;
    Messages().clear();
    ConfirmAnswer() = 1;
    REEL_MAKER_SERVICES s;
    s.Ui_ShowMessage = [](uint32_t t) { Messages().push_back(t); };
    s.Ui_Confirm = [](uint32_t) { return ConfirmAnswer(); };
    s.GameMode_GetReelHeap = []() -> KZHEAPINTERFACE* { return Heap(); };
    s.Gfx_GetBackBufferSize = [](int32_t* w, int32_t* h) { *w = 1280, *h = 720; };
    s.Replay_IsExportHeapReady = [] { return 1; };
    Replay_SetReelMakerServices(&s);
    Replay_ResetReelMaker();
  }
  void Uninstall() {
    ReelMakerSession& s = Replay_GetReelMaker();
    if (s.document_front) heap.Free(s.document_front, 1, __LINE__);
    s.document_front = nullptr;
    Replay_ReleaseReelMakerMemory();
    Replay_ResetReelMaker();
    Replay_SetReelMakerServices(nullptr);
    Heap() = nullptr;
  }
  // The session's buffers and its document front, as an open session has.
  void Open() {
    ASSERT_EQ(Replay_AllocReelBuffers(), 1);
    ReelMakerSession& s = Replay_GetReelMaker();
    s.document_front = static_cast<uint8_t*>(heap.Alloc(Replay_GetReplayDocumentFrontSize(), 4, 3, 1, __LINE__));
    ASSERT_NE(s.document_front, nullptr);
  }
  // The region outlives the heap over it.
  struct PAGES {
    PAGES() : p(Window_AllocPages(kRegion, 1)) {}
    ~PAGES() { Window_FreePages(p, kRegion); }
    void* p;
  } pages;
  void* region = pages.p;
  REPORTING_HEAP heap;
};

class REEL_SESSION : public ::testing::Test {
 protected:
  void SetUp() override {
    reel.Install();
    for (REPLAY_CHANNEL* c : {&state, &excluded}) ASSERT_EQ(Replay_LinkChannel(c, 0), 1);
  }
  void TearDown() override {
    for (REPLAY_CHANNEL* c : {&state, &excluded}) Replay_UnlinkChannel(c);
    reel.Uninstall();
  }
  void Open() {
    reel.Open();
    ReelMakerSession& s = Replay_GetReelMaker();
    Replay_SetReelMakerState(REEL_STATE_EDITING);
    s.flags |= REEL_FLAG_EDITING_SCREEN;
    s.user_slot = 0;
  }
  // A replay of n frames at 60 a second in the working area (the state
  // channel's payload is the frame number); the front taken from it.
  REPLAY_STREAM* Record(int32_t frames, uint32_t first = 0) {
    ReelMakerSession& s = Replay_GetReelMaker();
    REPLAY_DOCUMENT* d = Replay_BuildDocument(s.reel_buffer, REEL_WORKING_AREA);
    if (!d) return nullptr;
    REPLAY_STREAM* st = d->stream.get();
    for (int32_t i = 0; i < frames; ++i) {
      const uint32_t n = first + static_cast<uint32_t>(i);
      if (!Replay_BeginFrame(st, n, 1.0f / 60.0f)) return nullptr;
      Replay_WriteStateRecord(st, &state, &n, 4);
      const uint8_t pad[64] = {};
      Replay_WriteStateRecord(st, &excluded, pad, sizeof pad);
      Replay_EndFrame(st);
    }
    Replay_Seek(st, 0.0f);
    Replay_TakeDocumentFront(d);
    return st;
  }
  // A clip of n frames appended whole; its size.
  int32_t AddClip(int32_t frames, uint32_t first = 0) {
    REPLAY_STREAM* st = Record(frames, first);
    if (!st) return -1;
    ReelMakerSession& s = Replay_GetReelMaker();
    const int32_t size = Replay_CutClip(s.clip_write, 0.0f, Replay_GetWindowLength(st));
    if (size > 0) Replay_AppendClip(size);
    return size;
  }
  REEL_HEAP reel;
  REPORTING_HEAP& heap = reel.heap;
  REPLAY_CHANNEL state{Replay_ChannelId('T', 's')};
  REPLAY_CHANNEL excluded{Replay_ChannelId('B', 'i')};
};

}  // namespace reel_fixture
