// The device replay and the CPU pass of a command list: pass blocks,
// sub-lists, embedded data, splicing, the finish, and the replay's guards;
// the frame job graph the replaying thread runs first.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/thread/job_graph.h"
#include "render/command/writer_group.h"
#include "tests/render/command/replay_device_fixture.h"

namespace command_replay_test {

using replay_device_fixture::REPLAY_DEVICE_TEST;

// Shared by all tests here, so each clears it before the run it checks.
std::vector<std::string> trace;
// Serves both as a recorded callback and as a job function; the argument must be a terminated
// string that is still alive when the call happens.
void Trace(void* name) { trace.emplace_back(static_cast<const char*>(name)); }

// A list written by hand: header words and payloads.
struct LIST {
  // The cursor points into the object's own bytes and other lists refer to those bytes by address,
  // so a list must stay where it is and must not be copied. Callers keep within the 1024 bytes.
  alignas(8) uint8_t bytes[1024] = {};
  uint8_t* at = bytes;
  // The header holds the kind in its low seven bits and the payload size in bytes from bit 16: two
  // words give 8 << 16, and kind -3 becomes 0x7D. It returns the start of the record, while the
  // cursor moves past it.
  uint8_t* Put(int32_t kind, std::initializer_list<uint32_t> words = {}) {
    uint8_t* record = at;
    at = Gfx_PutCommandWord(at, (static_cast<uint32_t>(kind) & 0x7Fu) | static_cast<uint32_t>(4 * words.size()) << 16);
    for (uint32_t w : words) at = Gfx_PutCommandWord(at, w);
    return record;
  }
  // Only the address is stored, so the target must outlive every walk of the list.
  uint8_t* PutPointer(int32_t kind, const void* address) {
    uint8_t* record = at;
    at = Gfx_PutCommandPointer(Gfx_PutCommandWord(at, static_cast<uint32_t>(kind) | GFX_CMD_POINTER_BYTES << 16), address);
    return record;
  }
  // The payload is the function first and its argument second, both as pointers.
  uint8_t* PutCallback(int32_t kind, const char* name) {
    uint8_t* record = at;
    at = Gfx_PutCommandWord(at, static_cast<uint32_t>(kind) | (2 * GFX_CMD_POINTER_BYTES) << 16);
    at = Gfx_PutCommandPointer(Gfx_PutCommandPointer(at, reinterpret_cast<const void*>(&Trace)), name);
    return record;
  }
};

class CommandReplay : public REPLAY_DEVICE_TEST {
 protected:
  void SetUp() override {
    REPLAY_DEVICE_TEST::SetUp();
    trace.clear();
  }
  // A pixel-constant state record (a control kind 3 or masked kind 10).
  void RecordConstant(int32_t kind, uint32_t reg) {
    // Static because the record keeps the address of the values, and they are read at replay,
    // after this function has returned.
    static const float value[4] = {1, 2, 3, 4};
    uint8_t* p = Gfx_AppendCommand(writer, kind, 4 + GFX_CMD_POINTER_BYTES);
    Gfx_PutCommandPointer(Gfx_PutCommandWord(p, Gfx_StateRecordHeader(GFX_STATE_PIXEL_FLOAT, 1, reg, 1)), value);
  }
  // Counts the logged calls of code 39 whose first argument is the register, so tests can tell how
  // often a constant reached the device.
  uint32_t ConstantsSent(uint32_t reg) const {
    uint32_t n = 0;
    for (const GPU_HEADLESS_CALL& c : Calls(39)) n += c.args[0] == reg;
    return n;
  }
};

TEST_F(CommandReplay, APassBlockRunsItsBodyOnceAPassAndMaskedRecordsOnlyInMaskedPasses) {
  static char body[] = "body", after[] = "after", outside[] = "outside", hidden[] = "hidden";
  Gfx_SetPassMask(writer, 0);  // outside a block: only the next block sees it
  Gfx_RecordCallback(writer, &Trace, outside);
  // Bit n of the mask admits pass n. 5 is binary 101, so of passes 0, 1 and 2 the middle one skips
  // masked records, and the body callback is traced twice.
  Gfx_SetPassMask(writer, 5);
  Gfx_BeginPasses(writer, 3);
  EXPECT_EQ(writer->in_pass_block, 1u);
  RecordConstant(GFX_CMD_STATE, 200);
  RecordConstant(GFX_CMD_STATE_MASKED, 201);
  Gfx_RecordCallback(writer, &Trace, body);
  Gfx_EndPasses(writer);
  Gfx_RecordCallback(writer, &Trace, after);
  // With no bit set, the single pass of the next block skips the hidden callback.
  Gfx_SetPassMask(writer, 0);
  Gfx_BeginPasses(writer, 1);
  Gfx_RecordCallback(writer, &Trace, hidden);
  Gfx_EndPasses(writer);
  Replay();
  EXPECT_STREQ(Gfx_GetReplayError(), "");
  EXPECT_EQ(ConstantsSent(200), 3u);  // control records run every pass
  EXPECT_EQ(ConstantsSent(201), 2u);  // passes 0 and 2
  EXPECT_EQ(trace, (std::vector<std::string>{outside, body, body, after}));
}

TEST_F(CommandReplay, EveryPassStartsFromTheShadowedState) {
  const float v[4] = {5, 6, 7, 8};
  Gfx_SetVertexConstant(writer, 24, v, 1);  // past the view's registers 0-18
  Gfx_SetRenderState(writer, 8, 3, 1);
  // Taken before the block begins, so the walk below covers everything that beginning it writes.
  const uint8_t* block = writer->cur;
  Gfx_BeginPasses(writer, 2);
  const std::vector<int32_t> kinds = Kinds(block, writer->cur);
  ASSERT_GE(kinds.size(), 3u);
  // The lazy defaults go first, then kind 7, then the re-recorded state.
  EXPECT_EQ(std::count(kinds.begin(), kinds.end(), GFX_CMD_PASSES_BEGIN), 1);
  // Nothing is recorded inside the block, so any state sent in its passes comes from the copy made
  // at its beginning.
  Gfx_EndPasses(writer);
  Replay();
  uint32_t sent = 0;
  for (const GPU_HEADLESS_CALL& c : Calls(32)) sent += c.args[0] == 24;
  EXPECT_EQ(sent, 3u);  // recorded once before the block, again in both passes
}

TEST(CommandLists, SubListsReturnsAndEndsInBothPasses) {
  static char a[] = "a", b[] = "b", c[] = "c";
  LIST sub, main_list, only;
  sub.PutCallback(GFX_CMD_ALWAYS_CALLBACK, a);
  sub.Put(GFX_CMD_END);
  // The sub-list closes with an end record instead of a return, and this is where the two walks
  // differ: the replay stops altogether, while the CPU pass resumes after the call and reaches b.
  main_list.PutPointer(GFX_CMD_CALL, sub.bytes);
  main_list.PutCallback(GFX_CMD_ALWAYS_CALLBACK, b);
  main_list.Put(GFX_CMD_RETURN);
  trace.clear();
  Gfx_ReplayCommandList(main_list.bytes);  // kind 0 ends the whole replay
  EXPECT_EQ(trace, (std::vector<std::string>{a}));
  trace.clear();
  Gfx_RunCommandList(main_list.bytes);  // but only the sub-list here
  EXPECT_EQ(trace, (std::vector<std::string>{a, b}));
  // A return with no call to go back to ends either walk, so c is not reached.
  only.Put(GFX_CMD_RETURN);
  only.PutCallback(GFX_CMD_ALWAYS_CALLBACK, c);
  trace.clear();
  Gfx_ReplayCommandList(only.bytes);
  Gfx_RunCommandList(only.bytes);
  EXPECT_TRUE(trace.empty());
}

TEST(CommandLists, TheReplayEndsWithAMessageOnABadKindOrATwelfthNestedCall) {
  static char a[] = "a", b[] = "b";
  struct ROW {
    const char* name;
    uint32_t header;
    const char* message;
  };
  // The kind is read as a signed seven-bit number: 0x7D is 125, and 125 - 128 = -3. 49 is the
  // first value past the upper bound.
  const ROW rows[] = {{"kind 49", 49, "kind outside 0..48: 49"}, {"kind -3", 0x7D, "kind outside 0..48: -3"}};
  for (const ROW& r : rows) {
    SCOPED_TRACE(r.name);
    LIST list;
    list.PutCallback(GFX_CMD_CALLBACK, a);
    list.at = Gfx_PutCommandWord(list.at, r.header);
    // Sits behind the bad record, so its absence from the trace shows that the replay stops there
    // and does not step over it.
    list.PutCallback(GFX_CMD_CALLBACK, b);
    list.Put(GFX_CMD_RETURN);
    trace.clear();
    // The message stays until it is replaced, so it is emptied before each row.
    Gfx_SetReplayError("");
    Gfx_ReplayCommandList(list.bytes);
    EXPECT_EQ(trace, (std::vector<std::string>{a}));
    EXPECT_NE(std::string(Gfx_GetReplayError()).find(r.message), std::string::npos) << Gfx_GetReplayError();
  }
  // Twelve lists, each calling the next: the eleventh call is the last
  // the return stack holds.
  LIST lists[13];
  // Each list calls its successor and list 12 is the leaf. Starting at list 1 nests 12 - 1 = 11
  // calls, starting at list 0 nests 12, so one chain tests both sides of the limit.
  for (int i = 0; i < 12; ++i) {
    lists[i].PutPointer(GFX_CMD_CALL, lists[i + 1].bytes);
    lists[i].Put(GFX_CMD_RETURN);
  }
  lists[12].PutCallback(GFX_CMD_CALLBACK, b);
  lists[12].Put(GFX_CMD_RETURN);
  trace.clear();
  Gfx_SetReplayError("");
  Gfx_ReplayCommandList(lists[1].bytes);  // eleven calls deep: runs
  EXPECT_EQ(trace, (std::vector<std::string>{b}));
  EXPECT_STREQ(Gfx_GetReplayError(), "");
  trace.clear();
  Gfx_ReplayCommandList(lists[0].bytes);  // twelve
  EXPECT_TRUE(trace.empty());
  EXPECT_NE(std::string(Gfx_GetReplayError()).find("nested"), std::string::npos);
  // Leaves no message behind for a later test that expects an empty one.
  Gfx_SetReplayError("");
}

TEST_F(CommandReplay, EmbeddedDataIsSkippedAndTheFinishReturnsBothCursors) {
  static char after[] = "after";
  uint8_t* data = Gfx_ReserveAlignedBlock(writer, 64);
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(data) % 64, 0u);
  // The gap before the block must hold the record that jumps over it: a header word and a pointer.
  EXPECT_GE(data, writer->cur + 4 + GFX_CMD_POINTER_BYTES);
  std::memset(data, 0x7F, 30);  // would be bad kinds if read as records
  uint8_t* end = Gfx_SkipToAddress(writer, data + 30);
  // Records start on word boundaries, so a stop after 30 bytes is rounded up to 32.
  EXPECT_EQ(end, data + 32);
  EXPECT_EQ(writer->cur, data + 32);
  Gfx_RecordCallback(writer, &Trace, after);
  // Moves the top cursor as well, so the finish has both cursors to put back.
  Gfx_CarveCommandMemory(writer, 256, 8);
  const uint32_t used = Gfx_GetCommandBytesUsed(writer);
  // Set below the bytes in use, so the finish has to raise it.
  writer->high_water = 10;
  Replay();
  EXPECT_STREQ(Gfx_GetReplayError(), "");
  EXPECT_EQ(trace, (std::vector<std::string>{after}));
  EXPECT_EQ(writer->cur, writer->start);
  // The top goes back to the end of the memory rounded down to a multiple of four.
  EXPECT_EQ(writer->top, writer->end - (reinterpret_cast<uintptr_t>(writer->end) & 3));
  EXPECT_GE(writer->high_water, used + 4);  // with the closing record
}

// Two writers over memory of their own.
class Splice : public ::testing::Test {
 protected:
  void SetUp() override {
    // The header is cleared before the writers are linked, since clearing it afterwards would lose
    // the links.
    Gfx_ClearCommandBufferHeader(&buffer);
    for (int i = 0; i < 2; ++i) {
      Gfx_InitCommandWriter(&writers[i], 0x100u + i, memory[i], sizeof(memory[i]));
      Gfx_LinkCommandWriter(&buffer, &writers[i]);
    }
    trace.clear();
  }
  alignas(16) uint8_t memory[2][2048];
  GFX_COMMAND_WRITER writers[2];
  GFX_COMMAND_BUFFER buffer;
};

TEST_F(Splice, ASecondSpliceWithoutNewRecordsWritesNothing) {
  static char first[] = "first", second[] = "second", back[] = "back";
  Gfx_RecordCallback(&writers[0], &Trace, first);
  Gfx_RecordCallback(&writers[1], &Trace, second);
  // Set by hand so the test can see the splice take the flag back to 0.
  writers[1].issued = 1;
  EXPECT_EQ(Gfx_SpliceWriter(&writers[0], &writers[1]), 1);
  EXPECT_EQ(writers[1].issued, 0);
  uint8_t* target_cur = writers[0].cur;
  uint8_t* source_cur = writers[1].cur;
  // Raised again to show that new records, not this flag, decide whether there is anything to
  // splice.
  writers[1].issued = 1;
  EXPECT_EQ(Gfx_SpliceWriter(&writers[0], &writers[1]), 0);
  EXPECT_EQ(writers[0].cur, target_cur);
  EXPECT_EQ(writers[1].cur, source_cur);
  // Recorded in the target after the splice, so it must run once the source's records have
  // returned: first, second, back.
  Gfx_RecordCallback(&writers[0], &Trace, back);
  Gfx_AppendCommand(&writers[0], GFX_CMD_RETURN, 0);
  Gfx_ReplayCommandList(writers[0].start);
  EXPECT_EQ(trace, (std::vector<std::string>{first, second, back}));
}

// The frame job graph over the writer's head C.
class FrameJobs : public REPLAY_DEVICE_TEST {
 protected:
  // The name doubles as the job's argument, and without a name the job has no function. The
  // capacity is how many other jobs may be made to wait for this one; the event, if given, is
  // signalled when the job is done with.
  KZJOBGRAPH_JOB* Job(const char* name, uint16_t capacity, THREAD_EVENT* event = nullptr) {
    return Gfx_CreateJob(writer, name ? &Trace : nullptr, const_cast<char*>(name), event, capacity);
  }
  void Run() { Gfx_RunJobGraph(writer->job_lists[GFX_JOB_HEAD_C]); }
};

TEST_F(FrameJobs, ReadyJobsRunInOrderAndAReleasedJobRunsNext) {
  trace.clear();
  Job("A", 0);
  Job("B", 0);
  Job("C", 0);
  Run();
  EXPECT_EQ(trace, (std::vector<std::string>{"A", "B", "C"}));
  // Starts the second half with an empty job list; the jobs above belong to the frame that has
  // ended.
  NewFrame();
  trace.clear();
  KZJOBGRAPH_JOB* a = Job("A", 1);
  KZJOBGRAPH_JOB* b = Job("B", 0);
  // B waits for A, while C is ready from the start. Finishing A puts B ahead of C, so the order is
  // A, B, C and not A, C, B.
  ASSERT_EQ(Gfx_AddJobDependency(b, a), 1);
  Job("C", 0);
  EXPECT_EQ(Gfx_AddJobDependency(b, a), 0);  // beyond A's capacity
  Run();
  EXPECT_EQ(trace, (std::vector<std::string>{"A", "B", "C"}));
}

TEST_F(FrameJobs, ANullJobOrdersAndADroppedJobIsSignalledAndCounted) {
  THREAD_EVENT ordered, dropped;
  ASSERT_EQ(ordered.Create(0), 1);
  ASSERT_EQ(dropped.Create(0), 1);
  trace.clear();
  // Has no function to call, yet still releases the job behind it and signals its event.
  KZJOBGRAPH_JOB* gate = Job(nullptr, 1, &ordered);
  ASSERT_EQ(Gfx_AddJobDependency(Job("after gate", 0), gate), 1);
  KZJOBGRAPH_JOB* self = Job("self", 1, &dropped);
  // A job that waits for itself can never become ready, so the run has to drop it.
  ASSERT_EQ(Gfx_AddJobDependency(self, self), 1);
  // The count carries on from earlier runs, so only the difference is checked.
  const uint32_t before = Gfx_GetDroppedJobCount();
  Run();
  EXPECT_EQ(trace, (std::vector<std::string>{"after gate"}));
  EXPECT_EQ(ordered.IsSignalled(), 1);
  EXPECT_EQ(dropped.IsSignalled(), 1);  // its waiter does not block for ever
  EXPECT_EQ(Gfx_GetDroppedJobCount(), before + 1);
  ordered.Close();
  dropped.Close();
}

TEST_F(FrameJobs, TheFrameEndQueuesTheGraphOnlyWhenItHasJobs) {
  // The graph is empty here, so nothing may be queued on the buffer.
  Gfx_FinishJobGraph(buffer);
  EXPECT_EQ(buffer->callback_head, nullptr);
  EXPECT_EQ(writer->job_lists[GFX_JOB_HEAD_A], nullptr);  // no frame events: no heads A and B
  EXPECT_EQ(Gfx_CreateScheduledJob(writer, &Trace, nullptr, nullptr, 0), nullptr);
  trace.clear();
  Job("queued", 0);
  Gfx_FinishJobGraph(buffer);
  ASSERT_NE(buffer->callback_head, nullptr);
  // Calls the queued entry by hand, with the buffer and the entry's own data, to show that it runs
  // the graph.
  buffer->callback_head->function(buffer, buffer->callback_head->data);
  EXPECT_EQ(trace, (std::vector<std::string>{"queued"}));
  // With the buffer's frame events every writer carves heads A and B too.
  THREAD_EVENT events[2];
  buffer->job_graph_event = &events[0];
  buffer->job_done_event = &events[1];
  // The heads are carved when a frame begins, so the events must be in place before this call.
  NewFrame();
  EXPECT_NE(writer->job_lists[GFX_JOB_HEAD_A], nullptr);
  EXPECT_NE(writer->job_lists[GFX_JOB_HEAD_B], nullptr);
  EXPECT_NE(Gfx_CreateScheduledJob(writer, &Trace, nullptr, nullptr, 0), nullptr);
  Gfx_FinishJobGraph(buffer);
  EXPECT_EQ(writer->job_lists[GFX_JOB_HEAD_A], nullptr);  // no scheduler takes them
  // The events live on this function's stack, so the buffer must let go of them before it returns;
  // the new frame then carves its heads without them.
  buffer->job_graph_event = buffer->job_done_event = nullptr;
  NewFrame();
}

}  // namespace command_replay_test
