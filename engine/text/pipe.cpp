/*
 * Implements the character pipes and the conversions between UTF-8 and UTF-16 that write through
 * them. Text of either width ends up in WriteCharacters, which converts it to the buffer's width,
 * calls Flush when space runs out and marks the pipe as overflowed when characters are lost. The
 * file pipe overrides Flush to send its buffer to the handle and start again at length 0, so long
 * texts pass through a small buffer. Throughout, the capacity includes one place for the
 * terminator, and a null buffer has capacity 0, which keeps the write paths from touching it.
 */
#include "engine/text/pipe.h"

#include <cstring>

namespace pipe_local {

// With this limit the byte size of a wide buffer still fits in int32_t: twice 0x3FFFFFFF is
// 0x7FFFFFFE.
int32_t ClampCapacity(int32_t capacity) {
  if (capacity < 0) return 0;
  return capacity > KZSTRINGBUFFER::kMaxCapacity ? KZSTRINGBUFFER::kMaxCapacity : capacity;
}

template <typename From, typename To>
void CopyConverted(To* out, const From* in, int32_t count) {
  // Going through unsigned char keeps a narrow 0xE9 as 0x00E9 where char is signed; the other way,
  // 0x20AC is cut to 0xAC. Source and target must not overlap because of the memcpy.
  if constexpr (sizeof(From) == sizeof(To)) {
    std::memcpy(out, in, static_cast<size_t>(count) * sizeof(To));
  } else if constexpr (sizeof(From) < sizeof(To)) {
    // Narrow into wide: zero-extended.
    for (int32_t i = 0; i < count; ++i) out[i] = static_cast<unsigned char>(in[i]);
  } else {
    // Wide into narrow: the low byte.
    for (int32_t i = 0; i < count; ++i) out[i] = static_cast<To>(in[i] & 0xFF);
  }
}

}  // namespace pipe_local

// SetBuffer must come first: it sets the capacity that the terminator check below relies on. A
// start length at or past the capacity is kept, but no terminator is written.
KZSTRINGBUFFER::KZSTRINGBUFFER(char* buffer, int32_t capacity, int32_t start_length) {
  SetBuffer(buffer, capacity);
  length_ = start_length < 0 ? 0 : start_length;
  if (length_ < capacity_) static_cast<char*>(buffer_)[length_] = 0;
}

KZSTRINGBUFFER::KZSTRINGBUFFER(char16_t* buffer, int32_t capacity, int32_t start_length) {
  SetBuffer(buffer, capacity);
  length_ = start_length < 0 ? 0 : start_length;
  if (length_ < capacity_) static_cast<char16_t*>(buffer_)[length_] = 0;
}

// Writes to the buffer one last time, so a caller's buffer must outlive the pipe.
KZSTRINGBUFFER::~KZSTRINGBUFFER() { Terminate(); }

// A plain pipe cannot make room, so whatever does not fit is cut.
void KZSTRINGBUFFER::Flush(int32_t) {}

// Resets the length only. The old characters stay in the buffer until the next write or Terminate,
// and the overflow flag stays set.
void KZSTRINGBUFFER::Clear() { length_ = 0; }

// Returns null on a wide pipe. Terminating here matters after Clear, which leaves the old text in
// place.
char* KZSTRINGBUFFER::NarrowBuffer() {
  if (wide_) return nullptr;
  Terminate();
  return static_cast<char*>(buffer_);
}

char16_t* KZSTRINGBUFFER::WideBuffer() {
  if (!wide_) return nullptr;
  Terminate();
  return static_cast<char16_t*>(buffer_);
}

void KZSTRINGBUFFER::SetBuffer(char* buffer, int32_t capacity) {
  buffer_ = buffer;
  capacity_ = buffer ? pipe_local::ClampCapacity(capacity) : 0;
  wide_ = 0;
  overflow_ = 0;
}

void KZSTRINGBUFFER::SetBuffer(char16_t* buffer, int32_t capacity) {
  buffer_ = buffer;
  capacity_ = buffer ? pipe_local::ClampCapacity(capacity) : 0;
  wide_ = 1;
  overflow_ = 0;
}

void KZSTRINGBUFFER::Cut(int32_t length) {
  // Cutting "hello" to 3 leaves "hel"; cutting it to 5 or more, or to a negative length, does
  // nothing. The overflow flag is not reset.
  if (length < 0 || length >= length_) return;
  length_ = length;
  Terminate();
}

void KZSTRINGBUFFER::InitEmpty(KZSTRINGBUFFER* pipe) {
  // The cast selects the wide overload, so an empty pipe reports itself as wide.
  pipe->SetBuffer(static_cast<char16_t*>(nullptr), 0);
  pipe->length_ = 0;
}

void KZSTRINGBUFFER::InitOverText(KZSTRINGBUFFER* pipe, char16_t* buffer, int32_t capacity, int32_t length) {
  pipe->SetBuffer(buffer, capacity);
  // The scan stops at the clamped capacity, so SetBuffer has to run before it. If no terminator is
  // found the pipe counts as full.
  if (length < 0) {
    length = 0;
    while (buffer && length < pipe->capacity_ && buffer[length]) ++length;
  }
  pipe->length_ = length;
}

// Each character is appended first, then carried back to its place by swaps. Inserting "X" at 1
// into "abc" gives "abcX", then the swaps from index 1 on give "aXbc"; the next character goes to
// position 2. A position past the end simply appends. Every inserted character walks the whole
// text, so this suits short texts.
void KZSTRINGBUFFER::InsertAt(KZSTRINGBUFFER* pipe, const char16_t* text, int32_t position, int32_t count) {
  if (!pipe || !text) return;
  // A count of -1 only moves further from 0, so the text's terminator ends the loop.
  for (; *text && count != 0; ++text, --count) {
    char16_t c = *text;
    pipe->WriteWideChar(c);
    if (position < 0) continue;
    // Walk the text, swapping c in at position: the tail moves right by one.
    char16_t* buffer = pipe->WideBuffer();
    if (!buffer) return;
    int32_t k = position;
    for (int32_t i = 0; i < pipe->length_; ++i) {
      if (--k < 0) {
        const char16_t held = buffer[i];
        buffer[i] = c;
        c = held;
      }
    }
    ++position;
  }
}

void KZSTRINGBUFFER::CopyFrom(KZSTRINGBUFFER* destination, const KZSTRINGBUFFER* source) {
  // Copying a pipe onto itself must stop here, since Clear would drop the text before it is read.
  if (!destination || !source || destination == source) return;
  destination->Clear();
  destination->Append(*source);
}

void KZSTRINGBUFFER::Terminate() {
  // A full length leaves no place for the terminator, so nothing is written then.
  if (capacity_ <= 0 || length_ >= capacity_) return;
  if (wide_)
    static_cast<char16_t*>(buffer_)[length_] = 0;
  else
    static_cast<char*>(buffer_)[length_] = 0;
}

// Writes no text itself. With capacity 8, length 5 and count 4, 10 places are needed; if Flush
// frees nothing, out_count becomes 8 - 5 - 1 = 2 and the result is 0.
int KZSTRINGBUFFER::Reserve(int32_t count, int32_t* out_count) {
  if (count < 0) count = 0;
  int64_t needed = int64_t{length_} + count + 1;
  if (needed > capacity_) Flush(static_cast<int32_t>(needed > kMaxCapacity ? kMaxCapacity : needed));
  // Computed again because Flush may have changed length_.
  needed = int64_t{length_} + count + 1;
  if (needed <= capacity_) {
    if (out_count) *out_count = count;
    return 1;
  }
  overflow_ = 1;
  if (out_count) {
    int32_t room = capacity_ - length_ - 1;
    if (room < 0) room = 0;
    *out_count = room > count ? count : room;
  }
  return 0;
}

namespace pipe_local {

// Slots 5 and 6: piece by piece, flushing when a piece does not fit. The
// overflow flag is set only when characters are actually dropped, so a pipe
// whose Flush empties the buffer never reports a cut.
template <typename From>
void WriteCharacters(KZSTRINGBUFFER* pipe, const From* text, int32_t count, uint8_t wide,
                     int32_t& length, int32_t capacity, void* buffer, uint8_t& overflow) {
  (void)pipe;
  // A plain pipe of capacity 8 given 10 characters writes 7, finds no room on the second pass and
  // sets the flag. An empty file pipe of capacity 512 given 1000 writes 511, flushes, then writes
  // the other 489.
  while (count > 0) {
    int32_t take = count;
    if (int64_t{length} + count + 1 > capacity) {
      // Flush may change length (and only length); capacity and buffer stay.
      int64_t needed = int64_t{length} + count + 1;
      pipe->Flush(static_cast<int32_t>(needed > KZSTRINGBUFFER::kMaxCapacity
                                           ? KZSTRINGBUFFER::kMaxCapacity
                                           : needed));
      // length refers to the pipe's own length_, so this test already sees what Flush released.
      if (int64_t{length} + count + 1 > capacity) take = capacity - length - 1;
    }
    // count is still above 0 here, so characters are really being lost.
    if (take <= 0) {
      overflow = 1;
      return;
    }
    if (wide) {
      char16_t* out = static_cast<char16_t*>(buffer) + length;
      CopyConverted(out, text, take);
      // This place exists because take is at most capacity - length - 1.
      out[take] = 0;
    } else {
      char* out = static_cast<char*>(buffer) + length;
      CopyConverted(out, text, take);
      out[take] = 0;
    }
    length += take;
    text += take;
    count -= take;
  }
}

}  // namespace pipe_local

void KZSTRINGBUFFER::WriteNarrow(const char* text, int32_t count) {
  if (!text) return;
  pipe_local::WriteCharacters(this, text, count, wide_, length_, capacity_, buffer_, overflow_);
}

void KZSTRINGBUFFER::WriteWide(const char16_t* text, int32_t count) {
  if (!text) return;
  pipe_local::WriteCharacters(this, text, count, wide_, length_, capacity_, buffer_, overflow_);
}

KZSTRINGBUFFER& KZSTRINGBUFFER::Append(const KZSTRINGBUFFER& other) {
  // Appending a pipe to itself is refused, as source and target would be the same buffer.
  if (&other == this || !other.buffer_) return *this;
  // Copies by length rather than up to a terminator, so NULs inside the text are kept.
  if (other.wide_)
    WriteWide(static_cast<const char16_t*>(other.buffer_), other.length_);
  else
    WriteNarrow(static_cast<const char*>(other.buffer_), other.length_);
  return *this;
}

KZSTRINGBUFFER& KZSTRINGBUFFER::AppendText(const KZSTRINGBUFFER& other) { return Append(other); }

KZSTRINGBUFFER& KZSTRINGBUFFER::WriteNarrowText(const char* text) {
  if (text) WriteNarrow(text, static_cast<int32_t>(std::strlen(text)));
  return *this;
}

KZSTRINGBUFFER& KZSTRINGBUFFER::WriteWideText(const char16_t* text) {
  if (!text) return *this;
  int32_t n = 0;
  while (text[n]) ++n;
  WriteWide(text, n);
  return *this;
}

KZSTRINGBUFFER& KZSTRINGBUFFER::WriteNarrowChar(char c) {
  WriteNarrow(&c, 1);
  return *this;
}

KZSTRINGBUFFER& KZSTRINGBUFFER::WriteWideChar(char16_t c) {
  WriteWide(&c, 1);
  return *this;
}

// ---------------------------------------------------------------------------

KZFILEHANDLEPIPE::KZFILEHANDLEPIPE(KZFILEHANDLE_OUTPUT* handle, char* buffer, int32_t capacity)
    : handle_(handle) {
  // The base was built without a buffer, so one is set here. The inline buffer holds 511
  // characters and a terminator.
  if (buffer && capacity > 0)
    SetBuffer(buffer, capacity);
  else
    SetBuffer(inline_, kInlineCapacity);
  length_ = 0;
  Terminate();
}

// The rest must be written here: once the base destructor runs, a call to Flush would reach the
// empty base version. The handle therefore has to outlive the pipe.
KZFILEHANDLEPIPE::~KZFILEHANDLEPIPE() {
  if (handle_) {
    KZFILEHANDLEPIPE::Flush(0);
    Clear();
  }
}

void KZFILEHANDLEPIPE::Flush(int32_t) {
  // Without a handle the text stays in the buffer, and a full pipe then overflows like a plain
  // one.
  if (!handle_ || length_ <= 0) return;
  // The pipe keeps no file offset of its own but asks the handle at each flush. The length can
  // serve as a byte count because this pipe is narrow.
  handle_->Write(buffer_, handle_->GetPosition(), static_cast<uint32_t>(length_));
  length_ = 0;
  Terminate();
}

// ---------------------------------------------------------------------------

namespace pipe_local {

// Trailing bytes by lead byte, as in the Unicode reference conversion
// (lead bytes of the 5- and 6-byte forms are accepted).
constexpr uint8_t kTrailingBytes[256] = {
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
    2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5};
static_assert(sizeof(kTrailingBytes) == 256, "one entry per lead byte");

// Indexed by the number of trailing bytes: the sum that the marker bits of the lead and trailing
// bytes leave behind after shifting. For two bytes that is (0xC0 << 6) + 0x80 = 0x3080.
constexpr uint32_t kOffsets[6] = {0x00000000u, 0x00003080u, 0x000E2080u,
                                  0x03C82080u, 0xFA082080u, 0x82082080u};

// A surrogate falls under the 3-byte case; only a joined pair takes 4, which WriteAsUtf8 sets
// itself.
int32_t Utf8Length(char16_t c) {
  if (c < 0x80) return 1;
  if (c < 0x800) return 2;
  return 3;
}

void PutUtf8(KZSTRINGBUFFER* pipe, uint32_t v, int32_t n) {
  static constexpr uint8_t kLead[5] = {0x00, 0x00, 0xC0, 0xE0, 0xF0};
  char bytes[4];
  // Fills from the last byte, six bits at a time. For 0x20AC with n = 3 this gives 0xAC, then
  // 0x82, and the remaining 2 joins the lead bits as 0xE2.
  for (int32_t i = n - 1; i > 0; --i) {
    bytes[i] = static_cast<char>(0x80 | (v & 0x3F));
    v >>= 6;
  }
  bytes[0] = static_cast<char>(n == 1 ? v : (kLead[n] | v));
  // One byte at a time, as reserved.
  for (int32_t i = 0; i < n; ++i) pipe->WriteNarrow(&bytes[i], 1);
}

int32_t WriteAsUtf8(KZSTRINGBUFFER* pipe, const char16_t* text, int32_t count, int stop_at_nul,
                    bool join_pairs) {
  // With a null pipe or text the whole count is returned as not written.
  if (!pipe || !text || count <= 0) return count < 0 ? 0 : count;
  int32_t i = 0;
  while (i < count) {
    char16_t c = text[i];
    if (c == 0 && stop_at_nul) return 0;
    uint32_t v = (c == 0xE000) ? 0u : c;
    int32_t n = v == 0 ? 1 : Utf8Length(c);
    int32_t used = 1;
    // 0xD83D 0xDE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. A high surrogate at the very
    // end of count has no partner to read and is encoded alone.
    if (join_pairs && c >= 0xD800 && c < 0xDC00 && i + 1 < count && text[i + 1] >= 0xDC00 &&
        text[i + 1] < 0xE000) {
      v = 0x10000u + ((uint32_t{c} - 0xD800u) << 10) + (text[i + 1] - 0xDC00u);
      n = 4;
      used = 2;
    }
    // Room for the whole sequence is secured first, so a full pipe never ends in half a character.
    if (!pipe->Reserve(n)) return count - i;
    PutUtf8(pipe, v, n);
    i += used;
  }
  return 0;
}

}  // namespace pipe_local

int32_t Util_WriteUtf8(KZSTRINGBUFFER* pipe, const char* bytes, int32_t count, int stop_at_nul) {
  if (!pipe || !bytes || count <= 0) return 0;
  const uint8_t* in = reinterpret_cast<const uint8_t*>(bytes);
  int32_t pos = 0;
  while (pos < count) {
    int32_t extra = pipe_local::kTrailingBytes[in[pos]];
    // An incomplete sequence at the end is not consumed, so a caller can see from the result where
    // to resume: 0xE2 0x82 alone returns 0.
    if (pos + extra >= count) break;  // the sequence would run past the input
    if (stop_at_nul) {
      bool has_nul = false;
      // Trailing bytes are checked too, and the sequence holding the NUL is left unconsumed.
      for (int32_t k = 0; k <= extra; ++k) has_nul |= in[pos + k] == 0;
      if (has_nul) break;
    }
    uint32_t v = 0;
    // Adds the bytes with their marker bits still in and removes those in one subtraction: 0xC3
    // 0xA9 sums to 0x3169, and less 0x3080 leaves 0xE9.
    for (int32_t k = 0; k <= extra; ++k) {
      v += in[pos + k];
      if (k < extra) v <<= 6;
    }
    v -= pipe_local::kOffsets[extra];
    pos += extra + 1;
    if (v > 0x10FFFF) {
      pipe->WriteWideChar(u'?');
    } else if (v == 0) {
      pipe->WriteWideChar(static_cast<char16_t>(0xE000));
    } else if (v < 0x10000) {
      // Surrogates encoded singly in 3 bytes also pass here, so text from Util_WriteAsUtf8 regains
      // its pairs in a wide pipe.
      pipe->WriteWideChar(static_cast<char16_t>(v));
    } else {
      // For 0x1F600, 0xF600 >> 10 is 0x3D and the low ten bits are 0x200, giving 0xD83D 0xDE00.
      char16_t pair[2] = {static_cast<char16_t>(0xD800 + ((v - 0x10000) >> 10)),
                          static_cast<char16_t>(0xDC00 + (v & 0x3FF))};
      pipe->WriteWide(pair, 2);
    }
    if (pipe->Overflowed()) break;
  }
  return pos;
}

int32_t Util_WriteAsUtf8(KZSTRINGBUFFER* pipe, const char16_t* text, int32_t count,
                         int stop_at_nul) {
  return pipe_local::WriteAsUtf8(pipe, text, count, stop_at_nul, false);
}

// The pair 0xD83D 0xDE00 takes four bytes here and six through Util_WriteAsUtf8.
int32_t Util_WriteAsUtf8Joined(KZSTRINGBUFFER* pipe, const char16_t* text, int32_t count,
                               int stop_at_nul) {
  return pipe_local::WriteAsUtf8(pipe, text, count, stop_at_nul, true);
}
