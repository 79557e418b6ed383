/*
 * Checks the rules by which a playback sequence accepts segments: its capacity, what may follow a
 * looping range, the format lock and the running total of seconds. Append builds one segment of a
 * chosen kind, while Acquire and Release count their calls on a BUFFER, so a test can compare both
 * counts after appends, copies and resets. The counts match once the sequences that took a buffer
 * have given it back, so a BUFFER has to outlive them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "audio/streams/stream_sequence.h"

namespace stream_sequence_test {

// Counts of each buffer's acquisitions and releases, by owner.
struct BUFFER {
  // Appending this buffer adds 1.25 to total_seconds. Its rate of 22050 differs from kBankB's
  // 44100, which the format test uses to show that a buffer is not held to the lock.
  AUDIO_BUFFER_OWNER owner{1.25f, {1, 22050, 0, 1}};
  int acquired = 0, released = 0;
  uint8_t bytes[16] = {};
};
void Acquire(void* a, void* release_argument) {
  EXPECT_EQ(a, release_argument);
  ++static_cast<BUFFER*>(a)->acquired;
}
void Release(void* a) { ++static_cast<BUFFER*>(a)->released; }

const AUDIO_STREAM_SOURCE kBankA = {u"speech_a.bnk", {2, 22050, 4096}, {1, 22050, 0, 1}};
const AUDIO_STREAM_SOURCE kBankB = {u"speech_b.bnk", {1, 44100, 4096}, {1, 44100, 0, 1}};

int32_t Step(int32_t, uint32_t) { return 1; }

// Kinds 1 to 4 give a range, a buffer, a gap and a callback; loop reaches only the first two. Kind
// 2 passes b as both callback arguments, which the check in Acquire relies on.
int32_t Append(AUDIOSTREAM_SEQUENCE& q, BUFFER& b, int kind, uintptr_t loop = 0) {
  switch (kind) {
    case 1: return q.AppendStream({&kBankA, 0, 1000, 0.5f}, 7, 1, loop);
    case 2: return q.AppendBuffer(&b.owner, b.bytes, sizeof b.bytes, loop, &Acquire, &b, &Release, &b);
    case 3: return q.AppendGap(0.25f);
    default: return q.AppendCallback(&Step, 3);
  }
}

TEST(StreamSequence, TheTwentyFirstAppendOfAnyKindIsRefused) {
  for (int kind = 1; kind <= 4; ++kind) {
    BUFFER b;  // outlives the sequence that holds it
    AUDIOSTREAM_SEQUENCE q;
    for (int i = 0; i < AUDIOSTREAM_SEQUENCE_SEGMENTS; ++i) ASSERT_EQ(Append(q, b, 1 + i % 4), 1) << kind;
    const float total = q.total_seconds;
    // For kind 2 the refused append must not keep an acquisition, or the counts compared after
    // Reset would differ.
    EXPECT_EQ(Append(q, b, kind), 0) << kind;
    EXPECT_EQ(q.count, AUDIOSTREAM_SEQUENCE_SEGMENTS);
    EXPECT_EQ(q.total_seconds, total);
    q.Reset();
    EXPECT_EQ(b.acquired, b.released) << "every buffer given back";
  }
}

TEST(StreamSequence, ALoopingRangeEndsTheListALoopingBufferDoesNot) {
  BUFFER b;
  AUDIOSTREAM_SEQUENCE q;
  ASSERT_EQ(Append(q, b, 2, 1), 1);
  EXPECT_EQ(Append(q, b, 3), 1) << "after a looping buffer";
  // This looping range is the third segment, so the four appends after it are refused and count
  // stays at 3.
  ASSERT_EQ(Append(q, b, 1, 1), 1);
  for (int kind = 1; kind <= 4; ++kind) EXPECT_EQ(Append(q, b, kind), 0) << kind;
  EXPECT_EQ(q.count, 3);
}

TEST(StreamSequence, TheFirstRangeLocksTheFormatAcrossGapsAndBuffers) {
  BUFFER b;
  AUDIOSTREAM_SEQUENCE q;
  ASSERT_EQ(q.AppendGap(0.5f), 1);
  ASSERT_EQ(q.AppendCallback(&Step, 0), 1);
  EXPECT_EQ(q.format[0], 0u) << "gaps and steps leave the format open";
  ASSERT_EQ(q.AppendStream({&kBankB, 0, 10, 0.1f}, 0, 0, 0), 1);
  EXPECT_EQ(q.format[1], 44100u);
  // The buffer's 22050 does not match the locked 44100, yet the append succeeds.
  ASSERT_EQ(Append(q, b, 2), 1);
  ASSERT_EQ(Append(q, b, 3), 1);
  EXPECT_EQ(q.AppendStream({&kBankA, 0, 10, 0.1f}, 0, 0, 0), 0) << "another format";
  EXPECT_EQ(q.count, 5);
  EXPECT_EQ(q.AppendStream({&kBankB, 10, 20, 0.1f}, 0, 0, 0), 1);
  // Reset opens the format again, so kBankA, refused above, is accepted as the new first range.
  q.Reset();
  EXPECT_EQ(q.format[0], 0u);
  EXPECT_EQ(q.AppendStream({&kBankA, 0, 10, 0.1f}, 0, 0, 0), 1);
}

TEST(StreamSequence, CopiesHoldTheirOwnAcquisitions) {
  BUFFER one, two;
  AUDIOSTREAM_SEQUENCE q, copy;
  ASSERT_EQ(Append(q, one, 2), 1);
  ASSERT_EQ(Append(q, one, 3), 1);
  ASSERT_EQ(Append(q, two, 2), 1);
  q.SetEndHook(&Step, 9);
  EXPECT_EQ(one.acquired, 1);
  copy.CopyFrom(q);
  EXPECT_EQ(one.acquired, 2);
  EXPECT_EQ(two.acquired, 2);
  EXPECT_EQ(copy.count, 3);
  EXPECT_EQ(copy.total_seconds, q.total_seconds);
  EXPECT_EQ(copy.end_argument, 9u);
  copy.Reset();
  EXPECT_EQ(one.released, 1);
  EXPECT_EQ(two.released, 1);
  // Copying over a sequence gives back what its slots held first.
  copy.CopyFrom(q);
  // The slots release the earlier copy's hold on one (released goes from 1 to 2) and take a new
  // one (acquired goes from 3 to 4).
  copy.CopyFrom(q);
  EXPECT_EQ(one.acquired, 4);
  EXPECT_EQ(one.released, 2);
  // A slot reused by an append releases the buffer left in it.
  copy.count = 0;
  ASSERT_EQ(copy.AppendGap(1.0f), 1);
  EXPECT_EQ(one.released, 3);
  q.Reset();
  copy.Reset();
  EXPECT_EQ(one.acquired, one.released);
  // The copy's count was 1 at its Reset while its third slot still held two, so this passes only
  // if Reset also releases slots past count.
  EXPECT_EQ(two.acquired, two.released);
}

TEST(StreamSequence, TotalSecondsAndLines) {
  AUDIOSTREAM_SEQUENCE q;
  ASSERT_EQ(q.AppendStream({&kBankA, 0, 1000, 2.5f}, 0, 0, 0), 1);
  ASSERT_EQ(q.AppendGap(0.5f), 1);
  ASSERT_EQ(q.AppendCallback(&Step, 0), 1);
  EXPECT_FLOAT_EQ(q.total_seconds, 3.0f);

  // Static because q is declared first: a plain local here would be destroyed before q, which
  // still holds two acquisitions at the end.
  static BUFFER b;
  SPEECH_LINE_REF streamed = {};
  streamed.kind = SPEECH_LINE_STREAMED;
  streamed.source = &kBankA;
  streamed.start = 100;
  streamed.end = 900;
  streamed.seconds = 0.75f;
  streamed.entry_index = 12;
  SPEECH_LINE_REF resident = {};
  resident.kind = SPEECH_LINE_RESIDENT;
  resident.owner = &b.owner;
  resident.data = b.bytes;
  resident.size = 4;
  resident.acquire = &Acquire;
  resident.acquire_argument = &b;
  resident.release = &Release;
  resident.release_argument = &b;
  resident.entry_index = 5;
  SPEECH_LINE_REF other = streamed;
  other.kind = 2;
  EXPECT_EQ(streamed.EntryIndex(), 12);
  // A resident line reports -1 even though its entry_index field is 5.
  EXPECT_EQ(resident.EntryIndex(), -1);
  EXPECT_EQ(q.AppendLine(streamed, 41, 2, 0), 1);
  EXPECT_EQ(q.AppendLine(resident, 0), 1);
  EXPECT_EQ(q.AppendLine(other, 0), 0);
  EXPECT_EQ(q.count, 5);
  const AUDIOSTREAM_SEGMENT& s = q.segments[3];
  EXPECT_EQ(s.kind, AUDIOSTREAM_SEGMENT_STREAM);
  EXPECT_EQ(s.range.start, 100u);
  EXPECT_EQ(s.line_id, 41);
  EXPECT_EQ(q.segments[4].kind, AUDIOSTREAM_SEGMENT_BUFFER);
  EXPECT_EQ(b.acquired, 1);
  EXPECT_FLOAT_EQ(q.total_seconds, 3.0f + 0.75f + 1.25f);
  // A copied segment adds its seconds and its own acquisition.
  ASSERT_EQ(q.AppendSegment(q.segments[4]), 1);
  EXPECT_EQ(b.acquired, 2);
  EXPECT_FLOAT_EQ(q.total_seconds, 3.0f + 0.75f + 2.5f);
}

}  // namespace stream_sequence_test
