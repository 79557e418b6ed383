// Per-frame render callbacks: each pair once, at most 32, run in order
// after the frame-start hooks, and a callback may remove itself.
#include <gtest/gtest.h>

#include <vector>

#include "render/command/module_data.h"

namespace frame_callbacks_test {

// Logs the argument of each callback that runs, so that order and membership of the per-frame list
// can be read from one vector. The list outlives a test, which is why the test removes everything
// it registered.
std::vector<intptr_t> calls;
void Note(void* argument) { calls.push_back(reinterpret_cast<intptr_t>(argument)); }
void NoteAndLeave(void* argument) {
  Note(argument);
  // Removes its own entry while the list is being run; the callback behind it must still get its
  // turn in that same run.
  Gfx_RemoveFrameCallback(&NoteAndLeave, argument);
}
void* A(intptr_t n) { return reinterpret_cast<void*>(n); }

TEST(FrameCallbacks, EachPairOnceAtMost32InOrderAndOneMayLeave) {
  calls.clear();
  ASSERT_EQ(Gfx_RegisterFrameCallback(&Note, A(1)), 1);
  EXPECT_EQ(Gfx_RegisterFrameCallback(&Note, A(1)), 0) << "already listed";
  ASSERT_EQ(Gfx_RegisterFrameCallback(&NoteAndLeave, A(2)), 1);
  ASSERT_EQ(Gfx_RegisterFrameCallback(&Note, A(3)), 1);
  Gfx_RunFrameStartHooks();
  EXPECT_EQ(calls, (std::vector<intptr_t>{1, 2, 3}));
  calls.clear();
  Gfx_RunFrameStartHooks();
  EXPECT_EQ(calls, (std::vector<intptr_t>{1, 3})) << "the one that left runs no more";

  // Starts at 2 for arguments 1 and 3, still listed, so 30 more fit.
  int32_t added = 2;
  for (intptr_t n = 100; Gfx_RegisterFrameCallback(&Note, A(n)); ++n) ++added;
  EXPECT_EQ(added, GFX_FRAME_CALLBACK_LIMIT) << "the 33rd is refused";
  // Covers 32 arguments though only 30 were added; removing an unlisted pair just returns 0.
  for (intptr_t n = 100; n < 100 + GFX_FRAME_CALLBACK_LIMIT; ++n) Gfx_RemoveFrameCallback(&Note, A(n));
  EXPECT_EQ(Gfx_RemoveFrameCallback(&Note, A(1)), 1);
  EXPECT_EQ(Gfx_RemoveFrameCallback(&Note, A(1)), 0);
  Gfx_RemoveFrameCallback(&Note, A(3));
  calls.clear();
  Gfx_RunFrameStartHooks();
  EXPECT_TRUE(calls.empty());
}

}  // namespace frame_callbacks_test
