// Command writers and their group: records, carving, splicing, the
// frame-callback list, the frame's job list, broadcasts and the frame's
// recorded order from begin to presentation.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "engine/thread/job_graph.h"
#include "render/command/command_frame.h"
#include "render/command/module_data.h"
#include "render/command/writer_group.h"
#include "render/command/writer_state.h"
#include "render/device/headless_device.h"
#include "render/display/display.h"

namespace command_writer_test {

namespace {

// Runs command writers against a headless device and checks the order in which recorded work
// executes. The fixture links up to three writers into one buffer; a test records into them, then
// finishes or presents, and each callback pushes a name onto the shared trace, so the order of the
// strings is the order of execution. The writer table and whole-frame tests use the module's own
// state instead of the fixture and put back what they change. The trace is one global vector, so
// it is emptied before a test reads it.
std::vector<std::string> trace;

void Trace(const char* step) { trace.push_back(step); }
// The record holds the pointer and not the text, so the name must stay alive until the list is
// replayed. The tests keep their names in local arrays that outlast the presentation.
void TraceArgument(void* name) { trace.push_back(static_cast<const char*>(name)); }
void Nothing(void*) {}
void TraceFrameCallback(GFX_COMMAND_BUFFER*, void* name) { trace.push_back(static_cast<const char*>(name)); }

// A buffer of up to three writers over memory of its own; a size of 0
// gives a writer without memory.
class WriterGroup : public ::testing::Test {
 protected:
  // Clears the header first, so a test may call this again with the same writer objects. Link
  // order matters: writers[0] becomes the primary writer. A writer without an id in the list gets
  // 0x100 plus its index, so the second one is 0x101.
  void Make(std::vector<uint32_t> sizes, std::vector<uint32_t> ids = {}) {
    Gfx_ClearCommandBufferHeader(&buffer);
    for (size_t i = 0; i < sizes.size(); ++i) {
      Gfx_InitCommandWriter(&writers[i], i < ids.size() ? ids[i] : 0x100u + static_cast<uint32_t>(i),
                            sizes[i] ? memory[i] : nullptr, sizes[i]);
      Gfx_LinkCommandWriter(&buffer, &writers[i]);
    }
    // Comes after linking so that it reaches every writer. The 7 is the frame number that tests
    // later find in frame_stamp and in a texture's last_use.
    Gfx_ResetCommandBuffer(&buffer, 7);
  }
  void SetUp() override {
    device = Gfx_CreateHeadlessDevice();
    trace.clear();
  }
  void TearDown() override { Gfx_DestroyHeadlessDevice(); }

  static constexpr uint32_t kBytes = 4096;
  // 4096 is a multiple of 16, so all three blocks start on a 16-byte boundary and the alignment
  // checks don't depend on where the fixture was allocated.
  alignas(16) uint8_t memory[3][kBytes];
  GFX_COMMAND_WRITER writers[3];
  GFX_COMMAND_BUFFER buffer;
  GFX_HEADLESS_DEVICE* device = nullptr;
};

// The range is half open: start belongs to the block, end does not.
bool InBlock(const GFX_COMMAND_WRITER& w, const void* p) {
  return static_cast<const uint8_t*>(p) >= w.start && static_cast<const uint8_t*>(p) < w.end;
}

TEST_F(WriterGroup, FindAndDesignatedWriter) {
  EXPECT_EQ(Gfx_FindCommandWriter(nullptr, GFX_MAIN_WRITER_ID), nullptr);
  Make({kBytes, kBytes, kBytes}, {0x11, GFX_MAIN_WRITER_ID, GFX_MAIN_WRITER_ID});
  // Two writers carry the main id here; the search gives the first in link order, index 1.
  EXPECT_EQ(Gfx_FindCommandWriter(&buffer, GFX_MAIN_WRITER_ID), &writers[1]);
  EXPECT_EQ(Gfx_FindCommandWriter(&buffer, 0x11), &writers[0]);
  EXPECT_EQ(Gfx_FindCommandWriter(&buffer, 0x99), nullptr);
  // The designated writer is the one with the main id, even though it is not the primary.
  EXPECT_EQ(buffer.designated, &writers[1]);
  Make({kBytes, kBytes}, {0x11, 0x12});
  EXPECT_EQ(buffer.designated, &writers[0]);  // no main writer: the primary
  EXPECT_EQ(buffer.frame_number, 7u);
  EXPECT_EQ(writers[1].frame_stamp, 7u);
}

TEST_F(WriterGroup, CallbackListOrderAndWhereRecordsAreCarved) {
  Make({0, kBytes});  // the primary writer has no memory
  char a[] = "a", b[] = "b", c[] = "c";
  // Put at the front of an empty list, a record is also the last one.
  GFX_FRAME_CALLBACK* first = Gfx_AddFrameCallback(&buffer, TraceFrameCallback, b, 0);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(buffer.callback_tail, first);
  // A last argument of 1 appends. The list grows from b to b, c and then, with the front insertion
  // that follows, to a, b, c.
  Gfx_AddFrameCallback(&buffer, TraceFrameCallback, c, 1);
  Gfx_AddFrameCallback(&buffer, TraceFrameCallback, a, 2);  // any value but 1: the front
  // The primary has no block, so the record is carved from the next writer that has one. The job
  // below is asked of writers[0] and lands in writers[1] the same way.
  EXPECT_TRUE(InBlock(writers[1], first));
  EXPECT_EQ(reinterpret_cast<uintptr_t>(first) % 8, 0u);
  KZJOBGRAPH_JOB* job = Gfx_CreateJob(&writers[0], &TraceArgument, c, nullptr, 0);
  ASSERT_NE(job, nullptr);
  EXPECT_TRUE(InBlock(writers[1], job));
  trace.clear();
  Gfx_PresentCommandBuffer(&buffer);
  // The job was also given "c", yet the name appears once: without Gfx_FinishJobGraph no callback
  // runs the job list.
  EXPECT_EQ(trace, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(buffer.callback_head, nullptr);
}

TEST_F(WriterGroup, CarvesAreAlignedForPointersAndNeverCrossTheWritePointer) {
  Make({256});
  GFX_COMMAND_WRITER& w = writers[0];
  // Odd sizes show the rounding. From a top on an 8-byte boundary, a 1-byte carve must begin 8
  // bytes lower and a 12-byte carve 16 bytes lower.
  for (uint32_t bytes : {1u, 3u, 12u, 20u}) {
    uint8_t* before = w.top;
    uint8_t* p = static_cast<uint8_t*>(Gfx_CarveCommandMemory(&w, bytes, 8));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 8, 0u);
    // Memory is carved downwards from top, so a new piece ends at or before the previous top and
    // pieces never overlap.
    EXPECT_LE(p + bytes, before);
  }
  // Fill the records up to the carve pointer: a carve that would reach
  // below it gives nothing and moves nothing, and no callback is added.
  while (Gfx_RecordCallback(&w, &Nothing, nullptr)) {
  }
  uint8_t* top = w.top;
  EXPECT_EQ(Gfx_CarveCommandMemory(&w, 24, 8), nullptr);
  EXPECT_EQ(w.top, top);
  // The record is carved before it is linked, so with no room the call returns null and the list
  // stays empty.
  EXPECT_EQ(Gfx_AddFrameCallback(&buffer, TraceFrameCallback, nullptr, 1), nullptr);
  EXPECT_EQ(buffer.callback_head, nullptr);
  EXPECT_EQ(w.top, top);
  // The list still closes and replays every record it kept.
  Gfx_FinishAndReplayCommandList(&w);
  EXPECT_EQ(w.cur, w.start);
  // The peak survives the rewind and counts both ends of the block. The four carves took at least
  // 8 + 8 + 16 + 24 = 56 bytes, so records alone could not pass 200 of the 256.
  EXPECT_GT(w.high_water, 256u - 24u);
}

TEST_F(WriterGroup, FrameJobsRunAsOneCallbackPrimaryWriterFirst) {
  Make({kBytes, kBytes, kBytes});
  Gfx_FinishJobGraph(&buffer);
  EXPECT_EQ(buffer.callback_head, nullptr);  // no job, no callback

  char p[] = "primary job", s[] = "second job", t[] = "third job";
  // Jobs are created in the order third, primary, second, so the expected trace can only come from
  // the order of the writers.
  ASSERT_NE(Gfx_CreateJob(&writers[2], &TraceArgument, t, nullptr, 0), nullptr);
  ASSERT_NE(Gfx_CreateJob(&writers[0], &TraceArgument, p, nullptr, 0), nullptr);
  ASSERT_NE(Gfx_CreateJob(&writers[1], &TraceArgument, s, nullptr, 0), nullptr);
  // List 0 now points at the same job as the replay list. Finishing must clear both heads, and the
  // trace must still show the primary job once.
  writers[0].job_lists[0] = writers[0].job_lists[GFX_WRITER_REPLAY_JOB_LIST];
  Gfx_FinishJobGraph(&buffer);
  ASSERT_NE(buffer.callback_head, nullptr);
  // Equal head and tail mean that three jobs on three writers share a single callback.
  EXPECT_EQ(buffer.callback_head, buffer.callback_tail);
  EXPECT_EQ(buffer.callback_head->function, &Gfx_RunJobListCallback);
  EXPECT_EQ(writers[0].job_lists[0], nullptr);
  EXPECT_EQ(writers[0].job_lists[1], nullptr);
  Gfx_PresentCommandBuffer(&buffer);
  EXPECT_EQ(trace, (std::vector<std::string>{p, s, t}));
}

TEST_F(WriterGroup, BroadcastsLeaveNoPendingTargetsOnFurtherWriters) {
  Make({kBytes, kBytes, kBytes});
  GFX_TEXTURE colour[2]{}, depth{};
  // Starts with nothing pending, so each mask below shows only what the following calls added.
  for (GFX_COMMAND_WRITER& w : writers) w.target_set->change_mask = 0;
  // Each slot has its own bit in the change mask; slots 1 and 3 give 2 + 8 = 10.
  Gfx_SetTargetSlot(&writers[1], 1, &colour[0], 0, 0, 0);
  Gfx_SetTargetSlot(&writers[1], 3, &colour[1], 0, 0, 0);
  Gfx_BroadcastTargetSlot(&buffer, GFX_TARGET_DEPTH_SLOT, &depth, 1, 2, 3);
  // The slot's contents go to every writer, but only the primary gets the pending bit, so the
  // change is recorded once.
  EXPECT_EQ(writers[0].target_set->change_mask, 1u << GFX_TARGET_DEPTH_SLOT);
  EXPECT_EQ(writers[1].target_set->change_mask, (1u << 1) | (1u << 3));  // slots 0-3 as they were
  EXPECT_EQ(writers[2].target_set->change_mask, 0u);
  for (GFX_COMMAND_WRITER& w : writers) {
    EXPECT_EQ(w.target_set->slots[GFX_TARGET_DEPTH_SLOT].texture, &depth);
    EXPECT_EQ(w.target_set->slots[GFX_TARGET_DEPTH_SLOT].level, 3u);
  }
  EXPECT_EQ(depth.last_use, 7u);

  Gfx_BroadcastTargets(&buffer, &colour[0], nullptr, 0, 0, 0);
  EXPECT_NE(writers[0].target_set->change_mask, 0u);
  // Setting all targets replaces what writer 1 had pending by itself, so its bits for slots 1 and
  // 3 are dropped as well.
  EXPECT_EQ(writers[1].target_set->change_mask, 0u);
  EXPECT_EQ(writers[1].target_set->slots[3].texture, nullptr);  // cleared where set
  EXPECT_EQ(writers[2].target_set->slots[0].texture, &colour[0]);
  // Only the primary writer records them: the device ends on its targets.
  Gfx_CloseCommandWriters(&buffer);
  Gfx_PresentCommandBuffer(&buffer);
  EXPECT_EQ(device->GetRenderTarget(0), &colour[0]);
  EXPECT_EQ(device->GetRenderTarget(GFX_TARGET_DEPTH_SLOT), nullptr);

  const GFX_DEVICE_VIEWPORT clip{1, 2, 3, 4, 0, 1};
  Gfx_BroadcastClipState(&buffer, &clip);
  for (GFX_COMMAND_WRITER& w : writers) EXPECT_EQ(w.target_set->viewport.width, 3);
  Gfx_BroadcastClipState(&buffer, nullptr);
  for (GFX_COMMAND_WRITER& w : writers) EXPECT_EQ(w.target_set->viewport_override, 0u);
  // A view reaches every writer with its viewport as the clip state.
  GFX_VIEW view;
  Gfx_InitScreenView(&view, nullptr);
  const GFX_VIEW_BOX box{{10, 20, 0, 0}, {110, 70, 1, 0}};
  view.SetViewport(&box);
  Gfx_BroadcastView(&buffer, &view);
  for (GFX_COMMAND_WRITER& w : writers) {
    EXPECT_EQ(w.view_set, 1u);
    EXPECT_EQ(w.view.dirty, 0);
    EXPECT_EQ(w.target_set->viewport.x, 10);
    // The box runs from y 20 to y 70, which gives a height of 50.
    EXPECT_EQ(w.target_set->viewport.height, 50);
  }
  Gfx_BroadcastDefaultTargets(&buffer);
  for (GFX_COMMAND_WRITER& w : writers) {
    EXPECT_EQ(w.target_set->slots[0].texture, Gfx_GetBackBuffer());
    EXPECT_EQ(w.target_set->slots[GFX_TARGET_DEPTH_SLOT].texture, Gfx_GetDefaultDepthSurface());
    EXPECT_EQ(w.target_set->viewport_override, 0u);
  }
  EXPECT_EQ(writers[1].target_set->change_mask, 0u);
  EXPECT_EQ(writers[2].target_set->change_mask, 0u);
}

TEST_F(WriterGroup, MergeSplicesAsJumpAndJumpBackAndForgetsOnlyWhatItSpliced) {
  Make({kBytes, kBytes, kBytes});
  float matrix[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
  const GFX_TRANSFORM_RECORD transform{0x40090, 1.0f, 64, matrix};
  for (GFX_COMMAND_WRITER& w : writers) ASSERT_NE(Gfx_RecordTransform(&w, &transform), nullptr);
  // Recorded state is not recorded again until forgotten.
  uint8_t* cur = writers[0].cur;
  Gfx_RecordTransform(&writers[0], &transform);
  EXPECT_EQ(writers[0].cur, cur);
  for (GFX_COMMAND_WRITER& w : writers) Gfx_EmptyCommandWriter(&w);  // nothing to splice anywhere
  // Set by hand, because emptying may already have changed it. The flag then shows which writers a
  // merge makes forget their state.
  for (GFX_COMMAND_WRITER& w : writers) w.recorded.transform_valid = 1;
  Gfx_MergeCommandWriters(&buffer);
  for (GFX_COMMAND_WRITER& w : writers) EXPECT_EQ(w.recorded.transform_valid, 1u);

  char p1[] = "p1", p2[] = "p2", s[] = "s", t[] = "t";
  Gfx_RecordCallback(&writers[0], &TraceArgument, p1);
  Gfx_RecordCallback(&writers[2], &TraceArgument, t);
  // Only a writer that issued a clear, target change, draw or pass block
  // is spliced.
  EXPECT_EQ(Gfx_SpliceWriter(&writers[0], &writers[2]), 0);
  writers[2].issued = 1;
  Gfx_MergeCommandWriters(&buffer);
  // After a splice the primary cannot rely on what it recorded earlier, since the spliced commands
  // run in between. The spliced writer forgets too, as its next commands follow other state.
  EXPECT_EQ(writers[0].recorded.transform_valid, 0u);
  EXPECT_EQ(writers[1].recorded.transform_valid, 1u);  // nothing spliced
  EXPECT_EQ(writers[2].recorded.transform_valid, 0u);
  EXPECT_EQ(Gfx_SpliceWriter(&writers[0], &writers[2]), 0);  // nothing new
  Gfx_RecordCallback(&writers[0], &TraceArgument, p2);
  Gfx_RecordCallback(&writers[1], &TraceArgument, s);
  writers[1].issued = 1;
  // Closing also splices: no merge is called after s was recorded, yet s is replayed.
  Gfx_CloseCommandWriters(&buffer);
  Gfx_PresentCommandBuffer(&buffer);
  // The replay runs p1, jumps to writer 2 for t, jumps back for p2, and reaches s through the
  // splice made at closing.
  EXPECT_EQ(trace, (std::vector<std::string>{p1, t, p2, s}));
  for (GFX_COMMAND_WRITER& w : writers) EXPECT_EQ(w.cur, w.start);
}

TEST_F(WriterGroup, RecordHeadersAndTheTwoWaysToRunAList) {
  Make({kBytes});
  GFX_COMMAND_WRITER& w = writers[0];
  Gfx_EmptyCommandWriter(&w);
  // Filling the header's place beforehand makes the untouched byte visible: the write must leave
  // 0xAB in bits 8-15.
  std::memset(w.start, 0xAB, 4);  // bits 8-15 are left as found
  char always[] = "always", plain[] = "plain";
  uint8_t* payload = Gfx_RecordCallback(&w, &TraceArgument, plain);
  ASSERT_EQ(payload, w.start + 4);
  const uint32_t header = Gfx_ReadCommandWord(w.start);
  EXPECT_EQ(Gfx_CommandKind(header), GFX_CMD_CALLBACK);
  EXPECT_EQ(header & GFX_CMD_BY_POINTER, 0u);
  EXPECT_EQ((header >> 8) & 0xFF, 0xABu);
  // The payload is the function and its argument, stored in the list itself.
  EXPECT_EQ(Gfx_CommandPayloadSize(header), 2 * GFX_CMD_POINTER_BYTES);
  EXPECT_EQ(Gfx_CommandKind(0x7F), -1);
  Gfx_RecordAlwaysCallback(&w, &TraceArgument, always);
  Gfx_FinishCommandList(&w);  // the pass without a device runs only what must run
  EXPECT_EQ(trace, (std::vector<std::string>{always}));
}

TEST(WriterTable, OneMainWriterWhoseSizeTheDisplaySetUpRaises) {
  GFX_MODULE_DATA* m = Gfx_GetModuleData();
  const GFX_WRITER_TABLE kept = m->writer_table;
  EXPECT_EQ(kept.count, 1u);
  EXPECT_EQ(kept.ids[0], GFX_MAIN_WRITER_ID);
  EXPECT_EQ(kept.sizes[0], 0x200000u);
  // A known id is updated in place, so the count stays at 1; an unknown id takes a new entry.
  EXPECT_EQ(Gfx_SetWriterSize(GFX_MAIN_WRITER_ID, 0x300000), 1);
  EXPECT_EQ(m->writer_table.count, 1u);
  EXPECT_EQ(m->writer_table.sizes[0], 0x300000u);
  EXPECT_EQ(Gfx_SetWriterSize(0x9BF18517u, 0x1000), 1);
  EXPECT_EQ(Gfx_SetWriterSize(0x22u, 0x1000), 1);
  EXPECT_EQ(Gfx_SetWriterSize(0x33u, 0x1000), 0);  // full
  EXPECT_EQ(m->writer_table.count, 3u);
  EXPECT_EQ(Gfx_GetCommandMemorySize(&m->writer_table, 16), 0x300000u + 2 * 0x1000u);
  // The table is shared by the whole process, so it is put back. The checks above don't end the
  // test when they fail, so this line is still reached.
  m->writer_table = kept;
}

TEST(Frame, CallbacksAndJobsRunBeforeTheFirstCommand) {
  Gfx_CreateHeadlessDevice();
  trace.clear();
  Gfx_SetFrameTrace(&Trace);
  Gfx_BeginFrame();
  GFX_COMMAND_BUFFER* buffer = Gfx_GetCurrentCommandBuffer();
  ASSERT_NE(buffer, nullptr);
  char command[] = "command", callback[] = "callback", job[] = "job";
  // Recorded before the frame callback and the job are added, yet expected last.
  Gfx_RecordCallback(Gfx_GetCommandWriter(), &TraceArgument, command);
  Gfx_AddFrameCallback(buffer, &TraceFrameCallback, callback, 1);
  ASSERT_NE(Gfx_CreateJob(Gfx_GetCommandWriter(), &TraceArgument, job, nullptr, 0), nullptr);
  Gfx_EndFrame();
  Gfx_SetFrameTrace(nullptr);
  // Step names and callback names share one list. The callback, the job and the command all follow
  // Gfx_PresentFrame, so none of them runs while the frame is being recorded.
  EXPECT_EQ(trace, (std::vector<std::string>{"Gfx_ResetCommandBuffer", "Gfx_BroadcastTargets", "Gfx_FinishJobGraph",
                                             "Gfx_CloseCommandWriters", "Gfx_PresentFrame", callback, job, command}));
  EXPECT_NE(Gfx_GetCurrentCommandBuffer(), buffer);  // the next buffer of the ring
  Gfx_DestroyHeadlessDevice();
}

// The replaying thread names the presentation through the hook while the
// recording thread sets and clears it between frames: a step reaches the
// hook that was set, and none once it is cleared.
std::atomic<uint32_t> heard{0};
void Hear(const char*) { heard.fetch_add(1); }

TEST(Frame, TheReplayingThreadHearsTheTraceTheRecordingThreadSets) {
  std::atomic<bool> stop{false};
  std::atomic<uint32_t> steps{0};
  std::thread replaying([&] {
    while (!stop.load(std::memory_order_relaxed)) {
      Gfx_TraceFrameStep("Gfx_PresentFrame");
      steps.fetch_add(1);
    }
  });
  // Keeps switching the hook until the other thread has made 1000 steps, so the two really
  // overlap. How many steps were heard depends on timing and is not checked.
  while (steps.load() < 1000) {
    Gfx_SetFrameTrace(&Hear);
    Gfx_SetFrameTrace(nullptr);
  }
  stop.store(true);
  // Joined before the count is read; otherwise a late step could still change it and spoil the two
  // comparisons.
  replaying.join();
  const uint32_t after = heard.load();
  Gfx_TraceFrameStep("Gfx_PresentFrame");
  EXPECT_EQ(heard.load(), after) << "a cleared hook hears nothing";
  Gfx_SetFrameTrace(&Hear);
  Gfx_TraceFrameStep("Gfx_PresentFrame");
  Gfx_SetFrameTrace(nullptr);
  EXPECT_EQ(heard.load(), after + 1);
}

}  // namespace

}  // namespace command_writer_test
