#include "presentation/replay/replay_stream.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/memory/window.h"

namespace replay_stream_local {

// The window's base never moves once reserved; streams live inside it.
uint8_t* const g_base = Window_Base();
inline uint8_t* At(uint32_t offset) { return offset ? g_base + offset : nullptr; }
inline uint32_t Off(const void* p) { return p ? static_cast<uint32_t>(static_cast<const uint8_t*>(p) - g_base) : 0u; }
inline uint32_t Load(uint32_t offset) {
  uint32_t v;
  std::memcpy(&v, At(offset), 4);
  return v;
}
inline void Store(uint32_t offset, uint32_t v) { std::memcpy(At(offset), &v, 4); }
inline uint32_t Bytes(uint32_t header) { return Replay_RecordWords(header) * 4u; }
inline uint32_t Header(uint32_t id, uint32_t kind, uint32_t bytes) { return id | kind << 16 | (bytes / 4u) << 19; }

// The frame list: nodes are frame payloads, the sentinel is the header's
// head/tail pair (its next is the head, its previous the tail).
inline uint32_t Sentinel(const REPLAY_STREAM* s) { return Off(&s->frame_head); }
inline uint32_t NextOf(uint32_t node) { return Load(node); }
inline uint32_t PrevOf(uint32_t node) { return Load(node + 4); }
inline void SetNext(uint32_t node, uint32_t v) { Store(node, v); }
inline void SetPrev(uint32_t node, uint32_t v) { Store(node + 4, v); }
inline int32_t Ticks(uint32_t frame) { return static_cast<int32_t>(Load(frame + 12)); }
inline REPLAY_FRAME* FramePtr(uint32_t frame) { return reinterpret_cast<REPLAY_FRAME*>(At(frame)); }

// Records of a frame: from just after its frame record, following WRAP,
// up to the next frame record or END.
inline uint32_t Follow(const REPLAY_STREAM* s, uint32_t record) {
  return Replay_RecordKind(Load(record)) == REPLAY_RECORD_WRAP ? s->ring_start : record;
}
inline uint32_t FirstInFrame(const REPLAY_STREAM* s, uint32_t frame) { return Follow(s, frame + 16); }
inline uint32_t NextRecord(const REPLAY_STREAM* s, uint32_t record) {
  return Follow(s, record + Bytes(Load(record)));
}
inline bool EndsFrame(uint32_t header) {
  const uint32_t kind = Replay_RecordKind(header);
  return kind == REPLAY_RECORD_FRAME || kind == REPLAY_RECORD_END;
}

// The keyframe or unchanged record of a channel in a frame, 0 when none.
uint32_t FindKeyRecord(const REPLAY_STREAM* s, uint32_t frame, uint32_t id) {
  for (uint32_t r = FirstInFrame(s, frame);; r = NextRecord(s, r)) {
    const uint32_t h = Load(r);
    if (EndsFrame(h)) return 0;
    const uint32_t kind = Replay_RecordKind(h);
    if (Replay_RecordChannelId(h) == id && (kind == REPLAY_RECORD_KEYFRAME || kind == REPLAY_RECORD_UNCHANGED))
      return r;
  }
}
int32_t KeyChannelCount(const REPLAY_STREAM* s) { return static_cast<int32_t>(s->flags >> 24 & 0x3Fu); }
bool IsKeyChannel(const REPLAY_STREAM* s, uint32_t id) {
  for (int32_t i = 0; i < KeyChannelCount(s) && i < REPLAY_MAX_KEY_CHANNELS; ++i)
    if (s->key_channels[i] == id) return true;
  return false;
}

// The channels a frame marks unchanged, and the key channels: each needs a
// keyframe at or before a playable frame (and one after it).
constexpr int32_t kMaxNeeds = 64;
void Need(uint32_t ids[kMaxNeeds], int32_t* n, uint32_t id) {
  for (int32_t i = 0; i < *n; ++i)
    if (ids[i] == id) return;
  if (*n < kMaxNeeds) ids[(*n)++] = id;
}
int32_t Needs(const REPLAY_STREAM* s, uint32_t frame, uint32_t ids[kMaxNeeds]) {
  int32_t n = 0;
  for (uint32_t r = FirstInFrame(s, frame);; r = NextRecord(s, r)) {
    const uint32_t h = Load(r);
    if (EndsFrame(h)) break;
    if (Replay_RecordKind(h) == REPLAY_RECORD_UNCHANGED) Need(ids, &n, Replay_RecordChannelId(h));
  }
  for (int32_t i = 0; i < KeyChannelCount(s) && i < REPLAY_MAX_KEY_CHANNELS; ++i) Need(ids, &n, s->key_channels[i]);
  return n;
}

// The marks of the linked frames, kept beside a stream that records, so
// that the playable window's walks, at each frame's end and each dropped
// frame, need not read the frames' records: which tracked channels hold a
// keyframe in a frame and which mark it unchanged. A channel is tracked
// from its first keyframe or unchanged record (earlier frames hold none of
// it), key channels from the first frame. The marks answer only while the
// stream is as its last recording call left it; a stream restored or fixed
// up from other bytes, or one with more frames or channels than the marks
// hold, is walked record by record as before until its marks are rebuilt.
constexpr uint32_t kMarkedFrames = 8192;  // a power of two
constexpr int32_t kMarkedChannels = 32;
constexpr int32_t kMarkSlots = 4;
constexpr uint32_t kRetryFrames = kMarkedFrames / 2;

struct FRAME_MARKS {
  uint32_t frame;
  uint32_t keys;
  uint32_t unchanged;
  int32_t ticks;  // the frame's duration
};

struct STREAM_MARKS {
  uint32_t stream;  // the header's offset, 0 when the slot is free
  bool sound;       // false: the frames are walked record by record
  uint32_t retry;   // frames ended while not sound, toward a rebuild
  uint64_t used;
  // The stream as the last recording call left it: its open frame, and
  // while none is open its write position.
  uint32_t write, open;
  uint32_t key_bits;
  uint16_t ids[kMarkedChannels];
  int32_t id_count;
  struct {
    uint16_t id;
    uint16_t bit;  // bit + 1, 0 for none
  } bit_of[64];    // by the id's hash
  FRAME_MARKS open_marks;
  // The channels in the order the open frame marks them: a frame mostly
  // marks the same channels in the same order as the one before.
  uint32_t order_at;
  struct {
    uint16_t id;
    uint16_t bit;  // bit + 1, 0 for none
  } order[64];
  // frames[(head + i) & mask] is the i-th linked frame; serials count the
  // frames ever linked, the head's is first_serial.
  uint32_t head, count;
  uint64_t first_serial;
  uint64_t hints[4];
  uint32_t next_hint;
  FRAME_MARKS frames[kMarkedFrames];
};
STREAM_MARKS g_marks[kMarkSlots];
uint64_t g_marks_clock = 0;

inline uint32_t IdHash(uint32_t id) { return (id * 0x9E3779B1u) >> 26; }
inline FRAME_MARKS& MarksAt(STREAM_MARKS* m, uint32_t i) { return m->frames[(m->head + i) & (kMarkedFrames - 1)]; }

// The bit of a channel, given one on first sight; -1 when all are taken.
inline int32_t BitOf(STREAM_MARKS* m, uint32_t id) {
  auto& slot = m->bit_of[IdHash(id)];
  if (slot.bit && slot.id == id) return slot.bit - 1;
  for (int32_t i = 0; i < m->id_count; ++i)
    if (m->ids[i] == id) return i;
  if (m->id_count == kMarkedChannels) return -1;
  const int32_t bit = m->id_count++;
  m->ids[bit] = static_cast<uint16_t>(id);
  if (!slot.bit) slot = {static_cast<uint16_t>(id), static_cast<uint16_t>(bit + 1)};
  return bit;
}

// A record's marks in its frame; false when the channels run out.
inline bool MarkRecord(STREAM_MARKS* m, FRAME_MARKS* marks, uint32_t header) {
  const uint32_t kind = Replay_RecordKind(header);
  if (kind != REPLAY_RECORD_KEYFRAME && kind != REPLAY_RECORD_UNCHANGED) return true;
  const int32_t bit = BitOf(m, Replay_RecordChannelId(header));
  if (bit < 0) return false;
  (kind == REPLAY_RECORD_KEYFRAME ? marks->keys : marks->unchanged) |= 1u << bit;
  return true;
}

bool MarkFrame(const REPLAY_STREAM* s, STREAM_MARKS* m, uint32_t frame, FRAME_MARKS* marks) {
  *marks = {frame, 0, 0, Ticks(frame)};
  for (uint32_t r = FirstInFrame(s, frame);; r = NextRecord(s, r)) {
    const uint32_t h = Load(r);
    if (EndsFrame(h)) return true;
    if (!MarkRecord(m, marks, h)) return false;
  }
}

void ClearMarks(STREAM_MARKS* m, const REPLAY_STREAM* s) {
  m->stream = Off(s);
  m->sound = true;
  m->retry = 0;
  m->write = s->write;
  m->open = s->open_frame;
  m->id_count = 0;
  m->key_bits = 0;
  std::memset(m->bit_of, 0, sizeof m->bit_of);
  m->open_marks = {s->open_frame, 0, 0, s->open_frame ? Ticks(s->open_frame) : 0};
  m->order_at = 0;
  std::memset(m->order, 0, sizeof m->order);
  m->head = m->count = 0;
  m->first_serial = 0;
  std::memset(m->hints, 0, sizeof m->hints);
  for (int32_t i = 0; i < KeyChannelCount(s) && i < REPLAY_MAX_KEY_CHANNELS; ++i)
    m->key_bits |= 1u << BitOf(m, s->key_channels[i]);
}

// The marks of every linked frame and of the open one, read from the records.
void RebuildMarks(STREAM_MARKS* m, const REPLAY_STREAM* s) {
  ClearMarks(m, s);
  const uint32_t sentinel = Sentinel(s);
  bool sound = !s->open_frame || MarkFrame(s, m, s->open_frame, &m->open_marks);
  for (uint32_t f = s->frame_head; sound && f != sentinel; f = NextOf(f)) {
    if (m->count == kMarkedFrames || !MarkFrame(s, m, f, &m->frames[m->count])) sound = false;
    else ++m->count;
  }
  m->sound = sound;
  if (!sound) m->open = 0;
}

STREAM_MARKS* g_recent_marks = nullptr;

// Whether the marks still describe the stream.
inline bool MarksHold(const STREAM_MARKS* m, const REPLAY_STREAM* s) {
  if (m->open != s->open_frame || (!m->open && m->write != s->write)) return false;
  if (!m->count) return s->frame_head == Sentinel(s);
  return MarksAt(const_cast<STREAM_MARKS*>(m), 0).frame == s->frame_head &&
         MarksAt(const_cast<STREAM_MARKS*>(m), m->count - 1).frame == s->frame_tail;
}

// The stream's marks when they answer, else null.
inline STREAM_MARKS* LiveMarks(const REPLAY_STREAM* s) {
  STREAM_MARKS* m = g_recent_marks;
  if (!m || m->stream != Off(s)) {
    m = nullptr;
    for (STREAM_MARKS& slot : g_marks)
      if (slot.stream == Off(s)) m = &slot;
    if (!m) return nullptr;
    g_recent_marks = m;
  }
  return m->sound && MarksHold(m, s) ? m : nullptr;
}

void ForgetMarks(const REPLAY_STREAM* s) {
  for (STREAM_MARKS& slot : g_marks)
    if (slot.stream == Off(s)) slot.stream = 0;
}

// Called as a frame begins, when its marks start: the stream's slot, taken
// from the least recently recorded stream when it has none, its marks
// rebuilt when they no longer hold (or, not sound, now and then).
STREAM_MARKS* TrackMarks(const REPLAY_STREAM* s, bool fresh) {
  STREAM_MARKS* m = nullptr;
  for (STREAM_MARKS& slot : g_marks)
    if (slot.stream == Off(s)) m = &slot;
  if (!m) {
    m = &g_marks[0];
    for (STREAM_MARKS& slot : g_marks)
      if (m->stream && (!slot.stream || slot.used < m->used)) m = &slot;
    m->stream = 0;
  }
  m->used = ++g_marks_clock;
  g_recent_marks = m;
  if (fresh) ClearMarks(m, s);
  else if (m->stream != Off(s) || (m->sound && !MarksHold(m, s)) || (!m->sound && m->retry >= kRetryFrames))
    RebuildMarks(m, s);
  return m;
}

inline uint32_t SerialIndex(STREAM_MARKS* m, uint64_t serial) {
  return serial >= m->first_serial && serial - m->first_serial < m->count
             ? static_cast<uint32_t>(serial - m->first_serial)
             : m->count;
}

// Where a linked frame stands in the marks (count when it is not linked).
inline uint32_t MarksIndex(STREAM_MARKS* m, uint32_t frame) {
  if (!m->count) return 0;
  const uint32_t quick[3] = {0, 1, m->count - 1};
  for (uint32_t i : quick)
    if (i < m->count && MarksAt(m, i).frame == frame) return i;
  for (uint64_t hint : m->hints) {
    const uint32_t i = SerialIndex(m, hint);
    if (i < m->count && MarksAt(m, i).frame == frame) return i;
  }
  for (uint32_t i = 0; i < m->count; ++i)
    if (MarksAt(m, i).frame == frame) return i;
  return m->count;
}

// WalkNeeds over the marks, from the frame at index start.
uint32_t WalkMarks(STREAM_MARKS* m, uint32_t start, uint32_t stop, bool newer) {
  uint32_t left = MarksAt(m, start).unchanged | m->key_bits;
  uint32_t found = start;
  if (left) {
    found = m->count;
    if (newer) {
      for (uint32_t i = start; i < m->count; ++i) {
        const FRAME_MARKS& at = MarksAt(m, i);
        if (at.frame == stop) break;
        if (!(left &= ~at.keys)) {
          found = i;
          break;
        }
      }
    } else {
      for (uint32_t i = start + 1; i-- > 0;) {
        const FRAME_MARKS& at = MarksAt(m, i);
        if (!(left &= ~at.keys)) {
          found = i;
          break;
        }
        if (at.frame == stop) break;
      }
    }
    if (found == m->count) return 0;
  }
  m->hints[m->next_hint++ & 3u] = m->first_serial + found;
  return MarksAt(m, found).frame;
}

// From start toward newer (or older), one frame at a time, until every
// needed channel has met a keyframe: the frame where the last one did (the
// farthest), or 0 when the stop frame (included going older, excluded going
// newer) or the list's end comes first. m: the stream's live marks, or null.
uint32_t WalkNeeds(const REPLAY_STREAM* s, uint32_t start, uint32_t stop, bool newer, STREAM_MARKS* m) {
  if (m) {
    const uint32_t at = MarksIndex(m, start);
    if (at < m->count) return WalkMarks(m, at, stop, newer);
  }
  uint32_t ids[kMaxNeeds];
  int32_t left = Needs(s, start, ids);
  if (!left) return start;
  const uint32_t sentinel = Sentinel(s);
  for (uint32_t f = start; f != sentinel; f = newer ? NextOf(f) : PrevOf(f)) {
    if (newer && f == stop) return 0;
    for (uint32_t r = FirstInFrame(s, f); left;) {
      const uint32_t h = Load(r);
      if (EndsFrame(h)) break;
      if (Replay_RecordKind(h) == REPLAY_RECORD_KEYFRAME) {
        const uint32_t id = Replay_RecordChannelId(h);
        for (int32_t i = 0; i < left; ++i)
          if (ids[i] == id) {
            ids[i] = ids[--left];
            break;
          }
      }
      r = NextRecord(s, r);
    }
    if (!left) return f;
    if (!newer && f == stop) return 0;
  }
  return 0;
}

// The first frame from start (stop excluded; 0 runs to the list's end) at
// which every channel marked unchanged in start, and every key channel,
// has had its keyframe.
uint32_t FirstPlayable(const REPLAY_STREAM* s, uint32_t start, uint32_t stop, STREAM_MARKS* m) {
  if (!start || start == Sentinel(s) || start == stop) return 0;
  return WalkNeeds(s, start, stop, true, m);
}

// The same walk backward from end down to stop (included; 0 to the head).
uint32_t LastPlayable(const REPLAY_STREAM* s, uint32_t end, uint32_t stop, STREAM_MARKS* m) {
  if (!end || end == Sentinel(s)) return 0;
  return WalkNeeds(s, end, stop, false, m);
}

void ClearWindow(REPLAY_STREAM* s) {
  s->window_first = 0;
  s->window_last = 0;
  s->window_ticks = 0;
}

// Ticks from a frame up to another (excluded); -1 when the walk meets the
// list's end first.
int64_t TicksBetween(const REPLAY_STREAM* s, uint32_t from, uint32_t to, STREAM_MARKS* m) {
  // The marks keep the durations: old frames' records need not be read.
  if (m) {
    const uint32_t at = MarksIndex(m, from);
    if (at < m->count) {
      int64_t sum = 0;
      for (uint32_t i = at; i < m->count; ++i) {
        const FRAME_MARKS& marks = MarksAt(m, i);
        if (marks.frame == to) return sum;
        sum += marks.ticks;
      }
      return -1;
    }
  }
  const uint32_t sentinel = Sentinel(s);
  int64_t sum = 0;
  for (uint32_t f = from; f != to; f = NextOf(f)) {
    if (f == sentinel) return -1;
    sum += Ticks(f);
  }
  return sum;
}

void Unlink(uint32_t frame) {
  const uint32_t next = NextOf(frame), prev = PrevOf(frame);
  SetNext(prev, next);
  SetPrev(next, prev);
  SetNext(frame, 0);
  SetPrev(frame, 0);
}

[[gnu::noinline]] void DropOldest(REPLAY_STREAM* s, uint32_t write) {
  const uint32_t r = s->oldest;
  const uint32_t h = Load(r);
  switch (Replay_RecordKind(h)) {
    case REPLAY_RECORD_FRAME: {
      const uint32_t frame = r + 4;
      STREAM_MARKS* m = LiveMarks(s);
      if (frame == s->open_frame) {
        s->open_frame = 0;
        if (m) m->open = 0, m->open_marks = {};
      } else {
        if (s->window_ticks > 0) {
          const uint32_t first = FirstPlayable(s, NextOf(frame), s->window_last, m);
          if (first) {
            const int64_t passed = TicksBetween(s, s->window_first, first, m);
            if (passed >= 0) {
              s->window_ticks -= static_cast<int32_t>(passed);
              s->window_first = first;
            }
          } else {
            ClearWindow(s);
          }
        } else if (s->window_first == frame || s->window_last == frame) {
          ClearWindow(s);
        }
        // A playback cursor on a dropped frame would read recycled bytes.
        if (s->play_frame == frame || s->play_previous == frame) s->play_frame = s->play_previous = 0;
        Unlink(frame);
        if (m && m->count && MarksAt(m, 0).frame == frame) {
          m->head = (m->head + 1) & (kMarkedFrames - 1);
          --m->count;
          ++m->first_serial;
        } else if (m) {
          ForgetMarks(s);
        }
      }
      s->oldest = r + 20;
      break;
    }
    case REPLAY_RECORD_WRAP:
      s->oldest = s->ring_start;
      if (s->oldest == write) Store(write, REPLAY_END_HEADER);
      break;
    default:
      s->oldest = r + Bytes(h);
      break;
  }
}

// Keeps the open frame's marks up with a keyframe or unchanged record just
// written. The marks hold while their open frame is the stream's (checked
// whole as each frame begins and ends and before each walk; unsound marks
// keep none).
inline void MarkWritten(const REPLAY_STREAM* s, uint32_t id, uint32_t kind) {
  STREAM_MARKS* m = g_recent_marks;
  if (!m || !m->open || m->open != s->open_frame || m->stream != Off(s)) return;
  auto& seen = m->order[m->order_at++ & 63u];
  int32_t bit = seen.bit - 1;
  if (seen.id != id || bit < 0) {
    bit = BitOf(m, id);
    seen = {static_cast<uint16_t>(id), static_cast<uint16_t>(bit + 1)};
  }
  if (bit < 0) m->sound = false, m->retry = 0, m->open = 0;
  else (kind == REPLAY_RECORD_KEYFRAME ? m->open_marks.keys : m->open_marks.unchanged) |= 1u << bit;
}

// MarkWritten when the channel comes where it came in the frame before
// (false leaves the lookup to MarkWritten).
inline bool MarkInOrder(const REPLAY_STREAM* s, uint32_t id, uint32_t kind) {
  STREAM_MARKS* m = g_recent_marks;
  if (!m || !m->open || m->open != s->open_frame || m->stream != Off(s)) return true;
  const auto seen = m->order[m->order_at & 63u];
  if (seen.id != id || !seen.bit) return false;
  ++m->order_at;
  (kind == REPLAY_RECORD_KEYFRAME ? m->open_marks.keys : m->open_marks.unchanged) |= 1u << (seen.bit - 1);
  return true;
}

// Fills a written record's payload: the padding stays zero, and a reserved
// record starts cleared, so bytes its writer leaves alone (a keyframe's
// padding) are the same in every build and every recording.
inline void* FillPayload(uint8_t* payload, uint32_t bytes, const void* data, uint32_t length) {
  if (length & 3u) std::memset(payload + (bytes - 8), 0, 4);
  if (!length) return payload;
  return data ? std::memcpy(payload, data, length) : std::memset(payload, 0, length);
}

[[gnu::noinline]] void* MarkAndFill(const REPLAY_STREAM* s, uint32_t id, uint32_t kind, uint8_t* payload,
                                    uint32_t bytes, const void* data, uint32_t length) {
  MarkWritten(s, id, kind);
  return FillPayload(payload, bytes, data, length);
}

// Writes a record of bytes at w, the oldest records it needs dropped; the
// payload address.
inline void* FinishRecord(REPLAY_STREAM* s, uint32_t w, uint32_t id, uint32_t kind, uint32_t bytes,
                          const void* data, uint32_t length) {
  uint8_t* const base = g_base;
  const uint32_t header = Header(id, kind, bytes);
  const uint32_t end = REPLAY_END_HEADER;
  std::memcpy(base + w + bytes, &end, 4);
  std::memcpy(base + w, &header, 4);
  s->write = w + bytes + 4;
  uint8_t* const payload = base + w + 4;
  if ((kind == REPLAY_RECORD_KEYFRAME || kind == REPLAY_RECORD_UNCHANGED) && !MarkInOrder(s, id, kind))
    return MarkAndFill(s, id, kind, payload, bytes, data, length);
  return FillPayload(payload, bytes, data, length);
}

// PlaceRecord once a frame or WRAP record is among those to drop.
[[gnu::noinline]] void* PlaceDropping(REPLAY_STREAM* s, uint32_t w, uint32_t id, uint32_t kind, uint32_t bytes,
                                      const void* data, uint32_t length) {
  const uint32_t need = w + bytes + 4;
  uint32_t o = s->oldest;
  while (need > o && o >= w) {
    const uint32_t h = Load(o);
    if (h == REPLAY_END_HEADER) break;
    if ((h & 0x70000u) >= 0x50000u) {
      s->oldest = o;
      DropOldest(s, w);
      o = s->oldest;
    } else {
      o += Bytes(h);
    }
  }
  s->oldest = o;
  return FinishRecord(s, w, id, kind, bytes, data, length);
}

// Places a record of bytes at w, which it fits before the ring's end; the
// payload address. Dropping passes most records by their length alone;
// frame and WRAP records (kinds 5 and 6) need PlaceDropping, END (7) stops.
inline void* PlaceRecord(REPLAY_STREAM* s, uint32_t w, uint32_t id, uint32_t kind, uint32_t bytes, const void* data,
                         uint32_t length) {
  uint8_t* const base = g_base;
  uint32_t o = s->oldest;
  const uint32_t need = w + bytes + 4;
  // Records below w are this lap's: only a dropped WRAP leads back there.
  if (o >= w) {
    while (need > o) {
      uint32_t h;
      std::memcpy(&h, base + o, 4);
      if ((h & 0x70000u) >= 0x50000u) {
        if (h == REPLAY_END_HEADER) break;
        s->oldest = o;
        return PlaceDropping(s, w, id, kind, bytes, data, length);
      }
      o += Bytes(h);
    }
    s->oldest = o;
  }
  return FinishRecord(s, w, id, kind, bytes, data, length);
}

// Writes a ring record of kind 1..5; the payload address, 0 when refused.
uint32_t WriteRing(REPLAY_STREAM* s, uint32_t id, uint32_t kind, const void* data, uint32_t length) {
  const uint32_t bytes = Replay_RecordBytes(length);
  if (bytes < length || s->ring_end - s->ring_start < bytes + 4) return 0;
  uint32_t w = s->write - 4;
  if (s->ring_end - w < bytes + 4) {
    while (w < s->oldest) DropOldest(s, w);
    Store(w, REPLAY_WRAP_HEADER);
    w = s->ring_start;
  }
  return Off(PlaceRecord(s, w, id, kind, bytes, data, length));
}

[[gnu::noinline]] void* WriteRingAt(REPLAY_STREAM* s, uint32_t id, uint32_t kind, const void* data,
                                    uint32_t length) {
  const uint32_t p = WriteRing(s, id, kind, data, length);
  return p ? At(p) : nullptr;
}

// A data record written into the open frame: most fit before the ring's
// end and are placed straight away, the rest (and refusals) go by WriteRing.
template <uint32_t kKind>
inline void* WriteData(REPLAY_STREAM* s, const REPLAY_CHANNEL* channel, const void* data, uint32_t length) {
  if (!s || !channel || !s->open_frame) return nullptr;  // none is open in the setup phase
  const uint32_t w = s->write - 4;
  // The record and an END fit before the ring's end: the room is a
  // multiple of 4, so the unrounded length tells.
  if (uint64_t{length} + 8u > s->ring_end - w) return WriteRingAt(s, channel->id, kKind, data, length);
  const uint32_t bytes = Replay_RecordBytes(length);
  return PlaceRecord(s, w, channel->id, kKind, bytes, data, length);
}

uint32_t BeginFrameTicks(REPLAY_STREAM* s, uint32_t value, int32_t ticks) {
  if (ticks <= 0 || s->open_frame) return 0;
  const bool first = (s->flags & REPLAY_FLAG_SETUP) != 0;
  if (first) {
    s->flags &= ~REPLAY_FLAG_SETUP;
    Store(s->ring_start, REPLAY_END_HEADER);
    s->oldest = s->ring_start;
    s->write = s->ring_start + 4;
  }
  STREAM_MARKS* m = TrackMarks(s, first);
  const REPLAY_FRAME frame = {0, 0, value, ticks};
  const uint32_t payload = WriteRing(s, 0, REPLAY_RECORD_FRAME, &frame, sizeof frame);
  s->open_frame = payload;
  if (m->stream == Off(s) && m->sound && !m->open) {
    m->write = s->write;
    m->open = payload;
    m->open_marks = {payload, 0, 0, ticks};
    m->order_at = 0;
  }
  return payload;
}

void UpdateWindow(REPLAY_STREAM* s, STREAM_MARKS* m) {
  const uint32_t sentinel = Sentinel(s);
  if (s->window_ticks <= 0) {
    const uint32_t first = FirstPlayable(s, s->frame_head, 0, m);
    s->window_first = s->window_last = first;
    s->window_ticks = 0;
  }
  if (!s->window_first) return ClearWindow(s);
  const uint32_t last = LastPlayable(s, s->frame_tail, s->window_first, m);
  if (!last) return ClearWindow(s);
  int64_t added = 0;
  uint32_t f = s->window_last ? s->window_last : s->window_first;
  for (; f != last && f != sentinel; f = NextOf(f)) added += Ticks(f);
  if (f != last) return;  // only ever advances
  s->window_last = last;
  s->window_ticks += static_cast<int32_t>(added);
}

// ---------------------------------------------------------------- channels

REPLAY_CHANNEL g_channels = {0, &g_channels, &g_channels, nullptr, nullptr, {nullptr}};

// Look-ups by id, remembered until the list changes (a miss too).
struct CHANNEL_SLOT {
  uint32_t key;  // id | 0x10000 when set
  REPLAY_CHANNEL* channel;
};
CHANNEL_SLOT g_lookup[256] = {};
void ForgetLookups() { std::memset(g_lookup, 0, sizeof g_lookup); }

// ---------------------------------------------------------------- events

// The next frame whose events the current playback step delivers after
// frame (0 to start), 0 when none is left.
uint32_t NextEventFrame(const REPLAY_STREAM* s, uint32_t frame) {
  const uint32_t current = s->play_frame;
  if (!current) return 0;
  const uint32_t sentinel = Sentinel(s);
  if (s->flags & REPLAY_FLAG_BACKWARD) {
    if (!frame) {
      if (!s->play_previous || s->play_previous == NextOf(current)) return 0;
      frame = PrevOf(s->play_previous);
    } else {
      frame = PrevOf(frame);
    }
    return frame == current || frame == sentinel ? 0 : frame;
  }
  if (!frame) {
    if (!s->play_previous || s->play_previous == current) return 0;
    frame = NextOf(s->play_previous);
  } else {
    if (frame == current) return 0;
    frame = NextOf(frame);
  }
  return frame == sentinel ? 0 : frame;
}

// The frame a record lies in: the frame before the frame record that ends
// it (the tail when END or the unlinked open frame ends it).
uint32_t FrameOfRecord(const REPLAY_STREAM* s, uint32_t record) {
  uint32_t r = record;
  while (!EndsFrame(Load(r))) r = NextRecord(s, r);
  const uint32_t h = Load(r);
  if (Replay_RecordKind(h) == REPLAY_RECORD_FRAME && (NextOf(r + 4) || PrevOf(r + 4))) return PrevOf(r + 4);
  return s->frame_tail;
}

uint32_t EventIn(const REPLAY_STREAM* s, uint32_t from) {
  for (uint32_t r = from;; r = NextRecord(s, r)) {
    const uint32_t h = Load(r);
    if (EndsFrame(h)) return 0;
    if (Replay_RecordKind(h) == REPLAY_RECORD_EVENT) return r;
  }
}

uint32_t NextEvent(const REPLAY_STREAM* s, uint32_t frame, uint32_t from) {
  while (frame) {
    const uint32_t r = EventIn(s, from);
    if (r) return r;
    frame = NextEventFrame(s, frame);
    if (frame) from = FirstInFrame(s, frame);
  }
  return 0;
}

// ---------------------------------------------------------------- pairs

struct PAIR {
  uint32_t a = 0, b = 0;
  float fraction = 0.0f;
};

// Keyframe channels write their records in the same order every frame, so
// the next frame's record after the last B found is most often the next B.
// Valid only within one walk of the pairs (reset at each first pair).
uint32_t g_hint_frame = 0, g_hint_record = 0;

// The pair of a channel around the playback position; record is its record
// in the current frame (0 for a key channel without one).
inline bool FindPair(const REPLAY_STREAM* s, uint32_t id, uint32_t record, PAIR* out) {
  const uint32_t sentinel = Sentinel(s);
  const uint32_t current = s->play_frame;
  const bool key = IsKeyChannel(s, id);
  uint32_t a = 0, a_frame = 0;
  int64_t a_to_current = 0;
  if (record && Replay_RecordKind(Load(record)) == REPLAY_RECORD_KEYFRAME) {
    a = record;
    a_frame = current;
  } else {
    for (uint32_t f = PrevOf(current); f != sentinel; f = PrevOf(f)) {
      a_to_current += Ticks(f);
      const uint32_t r = FindKeyRecord(s, f, id);
      if (!r) {
        if (key) continue;
        return false;
      }
      if (Replay_RecordKind(Load(r)) == REPLAY_RECORD_KEYFRAME) {
        a = r, a_frame = f;
        break;
      }
    }
    if (!a) return false;
  }
  uint32_t b = 0;
  int64_t a_to_b = a_to_current;
  for (uint32_t f = current; (f = (a_to_b += Ticks(f), NextOf(f))) != sentinel;) {
    uint32_t r = 0;
    if (f == g_hint_frame && g_hint_record) {
      const uint32_t h = Load(g_hint_record);
      if (Replay_RecordChannelId(h) == id && Replay_RecordKind(h) == REPLAY_RECORD_KEYFRAME) r = g_hint_record;
    }
    if (!r) r = FindKeyRecord(s, f, id);
    if (r && f == NextOf(current)) {
      const uint32_t after = NextRecord(s, r);
      g_hint_frame = f;
      g_hint_record = EndsFrame(Load(after)) ? 0 : after;
    }
    if (!r) {
      if (key) continue;
      return false;
    }
    if (Replay_RecordKind(Load(r)) == REPLAY_RECORD_KEYFRAME) {
      b = r;
      break;
    }
  }
  if (!b) return false;
  (void)a_frame;
  out->a = a;
  out->b = b;
  const float to_position = static_cast<float>(a_to_current + s->play_offset) * (1.0f / REPLAY_TICKS_PER_SECOND);
  const float span = static_cast<float>(a_to_b) * (1.0f / REPLAY_TICKS_PER_SECOND);
  out->fraction = to_position / span;
  return true;
}

bool InHeader(const REPLAY_STREAM* s, uint32_t token) {
  const uint32_t base = Off(s);
  return token >= base && token < base + REPLAY_STREAM_HEADER_SIZE;
}

// The next pair after token (the frame record of the current frame to
// start): the current frame's keyframe and unchanged records in order,
// then the key channels without a record in it; the token of the pair.
uint32_t NextPair(const REPLAY_STREAM* s, uint32_t token, PAIR* out) {
  const uint32_t current = s->play_frame;
  if (!current || !token) return 0;
  int32_t key_index = 0;
  if (token == current - 4) g_hint_frame = g_hint_record = 0;
  if (!InHeader(s, token)) {
    for (uint32_t r = NextRecord(s, token);; r = NextRecord(s, r)) {
      const uint32_t h = Load(r);
      if (EndsFrame(h)) break;
      const uint32_t kind = Replay_RecordKind(h);
      if ((kind == REPLAY_RECORD_KEYFRAME || kind == REPLAY_RECORD_UNCHANGED) &&
          FindPair(s, Replay_RecordChannelId(h), r, out))
        return r;
    }
  } else {
    key_index = static_cast<int32_t>((token - Off(s->key_channels)) / 2) + 1;
  }
  for (int32_t i = key_index; i < KeyChannelCount(s) && i < REPLAY_MAX_KEY_CHANNELS; ++i) {
    const uint32_t id = s->key_channels[i];
    if (!FindKeyRecord(s, current, id) && FindPair(s, id, 0, out)) return Off(&s->key_channels[i]);
  }
  return 0;
}

inline const void* Payload(uint32_t record) { return record ? At(record + 4) : nullptr; }
inline uint32_t PayloadBytes(uint32_t record) { return Bytes(Load(record)) - 4; }

inline void DeliverPair(REPLAY_STREAM* s, uint32_t id, const PAIR& pair) {
  const REPLAY_CHANNEL* ch = Replay_FindChannel(static_cast<uint16_t>(id));
  if (ch && ch->apply.pair)
    ch->apply.pair(s, Payload(pair.a), PayloadBytes(pair.a), Payload(pair.b), PayloadBytes(pair.b), pair.fraction);
}

// ---------------------------------------------------------------- spans

int32_t FindSpan(const REPLAY_STREAM* s, int32_t start, int32_t end, uint32_t* first, uint32_t* after) {
  const uint32_t sentinel = Sentinel(s);
  if (s->frame_head == sentinel || NextOf(s->frame_head) == sentinel || start >= end) return 0;
  STREAM_MARKS* const m = LiveMarks(s);
  const uint32_t fp = FirstPlayable(s, s->frame_head, 0, m);
  const uint32_t lp = LastPlayable(s, s->frame_tail, 0, m);
  if (!fp || !lp) return 0;
  int64_t t = 0;
  uint32_t f = fp;
  while (f != lp && f != sentinel && t + Ticks(f) <= start) t += Ticks(f), f = NextOf(f);
  const uint32_t start_frame = f;
  while (f != lp && f != sentinel && t + Ticks(f) <= end) t += Ticks(f), f = NextOf(f);
  const uint32_t end_frame = f;
  if (start_frame == end_frame || end_frame == sentinel) return 0;
  const uint32_t begin = LastPlayable(s, start_frame, 0, m);
  *first = begin ? begin : s->frame_head;
  // The span keeps the keyframes the end frame's pairs end on.
  const uint32_t closing = FirstPlayable(s, NextOf(end_frame), 0, m);
  *after = closing ? NextOf(closing) : sentinel;
  return 1;
}

bool Excluded(uint32_t id, int32_t count, const uint16_t* excluded) {
  for (int32_t i = 0; excluded && i < count; ++i)
    if (excluded[i] == id) return true;
  return false;
}

// ---------------------------------------------------------------- saving

inline uint32_t ToRelative(uint32_t field, uint32_t target) { return target ? target - field + 1u : 0u; }
inline uint32_t ToAbsolute(uint32_t field, uint32_t value) { return value ? field + value - 1u : 0u; }

constexpr uint32_t kHeaderPointers[] = {0, 4, 8, 12, 16, 20, 24, 28, 32, 44, 48, 56, 64};

int32_t CallPayload(REPLAY_FIX_PAYLOAD REPLAY_CHANNEL::*which, uint32_t record) {
  const REPLAY_CHANNEL* ch = Replay_FindChannel(static_cast<uint16_t>(Replay_RecordChannelId(Load(record))));
  if (!ch || !(ch->*which)) return 1;
  return (ch->*which)(At(record + 4), PayloadBytes(record));
}

// Every record of the setup area and of the ring, in order.
template <typename Visit>
bool WalkAll(const REPLAY_STREAM* s, Visit visit) {
  for (uint32_t r = s->data_start; Load(r) != REPLAY_END_HEADER; r += Bytes(Load(r)))
    if (!visit(r)) return false;
  if (s->flags & REPLAY_FLAG_SETUP) return true;
  for (uint32_t r = s->oldest;;) {
    const uint32_t h = Load(r);
    if (h == REPLAY_END_HEADER) return true;
    if (h == REPLAY_WRAP_HEADER) {
      r = s->ring_start;
      continue;
    }
    if (!visit(r)) return false;
    r += Bytes(h);
  }
}

// The stream's checks: everything the fix and the walks after it follow
// must land inside the block. `resolve` turns a reference field (its
// window offset) into the offset it names inside the block as it lies now.
template <typename Resolve>
bool CheckStream(const REPLAY_STREAM* s, uint32_t size, Resolve resolve) {
  if (size < REPLAY_STREAM_MIN_SIZE || !Window_Contains(s, size)) return false;
  const uint32_t base = Off(s);
  auto abs = [&](uint32_t field) { return resolve(base + field); };
  const uint32_t ds = abs(0), de = abs(4), rs = abs(8), re = abs(12);
  if (ds != base + REPLAY_STREAM_HEADER_SIZE || de < ds + 12 || de > base + size || (de & 3u)) return false;
  if (re != de - 4 || rs < ds + 4 || rs > re || (rs & 3u)) return false;
  const uint32_t flags = s->flags;
  if ((flags & 0x00FFFFFFu) || (flags >> 24 & 0x3Fu) > REPLAY_MAX_KEY_CHANNELS) return false;
  uint32_t r = ds;
  while (r < rs - 4) {
    const uint32_t h = Load(r);
    if (Replay_RecordKind(h) != REPLAY_RECORD_SETUP || Bytes(h) == 0 || Bytes(h) > rs - 4 - r) return false;
    r += Bytes(h);
  }
  if (r != rs - 4 || Load(r) != REPLAY_END_HEADER) return false;
  const uint32_t sentinel = base + 28;
  const uint32_t head = abs(28), tail = abs(32), open = abs(24);
  const uint32_t refs[4] = {abs(44), abs(48), abs(56), abs(64)};
  if (flags & REPLAY_FLAG_SETUP) {
    return head == sentinel && tail == sentinel && !open && !refs[0] && !refs[1] && !refs[2] && !refs[3];
  }
  const uint32_t oldest = abs(16), write = abs(20);
  if (oldest < rs || oldest > re - 4 || (oldest & 3u) || write < rs + 4 || write > re || (write & 3u)) return false;
  const uint32_t end_at = write - 4;
  std::vector<uint32_t> frames;
  bool wrapped = false;
  r = oldest;
  for (;;) {
    if (r < rs || r > re - 4) return false;
    if (oldest <= end_at || wrapped) {
      if (r > end_at) return false;
    }
    const uint32_t h = Load(r);
    const uint32_t kind = Replay_RecordKind(h);
    if (kind == REPLAY_RECORD_END) {
      if (h != REPLAY_END_HEADER || r != end_at) return false;
      break;
    }
    if (kind == REPLAY_RECORD_WRAP) {
      if (h != REPLAY_WRAP_HEADER || wrapped || oldest <= end_at) return false;
      wrapped = true;
      r = rs;
      continue;
    }
    const uint32_t bytes = Bytes(h);
    if (kind == REPLAY_RECORD_SETUP || bytes == 0 || bytes > re - r) return false;
    if (kind == REPLAY_RECORD_FRAME) {
      if (bytes != 20 || Replay_RecordChannelId(h) != 0 || static_cast<int32_t>(Load(r + 16)) <= 0) return false;
      frames.push_back(r + 4);
    } else if (kind == REPLAY_RECORD_UNCHANGED && bytes != 4) {
      return false;
    }
    r += bytes;
  }
  std::sort(frames.begin(), frames.end());
  auto is_frame = [&](uint32_t f) { return std::binary_search(frames.begin(), frames.end(), f); };
  if (!(head == sentinel || is_frame(head)) || !(tail == sentinel || is_frame(tail))) return false;
  // The list runs from the head to the sentinel with matching back links;
  // every other frame is unlinked (both links none).
  std::vector<uint32_t> linked;
  uint32_t prev = sentinel;
  for (uint32_t f = head; f != sentinel; f = resolve(f)) {
    if (!is_frame(f) || linked.size() >= frames.size() || resolve(f + 4) != prev) return false;
    linked.push_back(f);
    prev = f;
  }
  if (prev != tail) return false;
  std::sort(linked.begin(), linked.end());
  auto is_linked = [&](uint32_t f) { return std::binary_search(linked.begin(), linked.end(), f); };
  for (uint32_t f : frames)
    if (!is_linked(f) && (Load(f) || Load(f + 4))) return false;
  if (open && (!is_frame(open) || is_linked(open))) return false;
  for (int i = 0; i < 3; ++i)
    if (refs[i] && !is_linked(refs[i])) return false;
  return !refs[3] || refs[3] == sentinel || is_linked(refs[3]);
}

bool CheckSaved(const REPLAY_STREAM* s, uint32_t size) {
  return CheckStream(s, size, [](uint32_t field) { return ToAbsolute(field, Load(field)); });
}

}  // namespace replay_stream_local

using namespace replay_stream_local;

int32_t Replay_SecondsToTicks(float seconds) {
  float v = seconds * REPLAY_TICKS_PER_SECOND;
  v = v < 0.0f ? v - 0.5f : v + 0.5f;
  if (v >= 2147483520.0f) return 0x7FFFFF80;
  if (v <= -2147483520.0f) return static_cast<int32_t>(0x80000080u);
  if (v != v) return 0;
  return static_cast<int32_t>(v);
}
float Replay_TicksToSeconds(int32_t ticks) { return static_cast<float>(ticks) * 1.6666667e-7f; }

int32_t Replay_LinkChannel(REPLAY_CHANNEL* channel, int32_t force) {
  if (!channel || channel->next || channel->previous) return 0;
  if (force != 1 && Replay_FindChannel(channel->id)) return 0;
  channel->next = g_channels.next;
  channel->previous = &g_channels;
  g_channels.next->previous = channel;
  g_channels.next = channel;
  ForgetLookups();
  return 1;
}

int32_t Replay_UnlinkChannel(REPLAY_CHANNEL* channel) {
  if (!channel || (!channel->next && !channel->previous)) return 0;
  channel->previous->next = channel->next;
  channel->next->previous = channel->previous;
  channel->next = channel->previous = nullptr;
  ForgetLookups();
  return 1;
}

REPLAY_CHANNEL* Replay_FindChannel(uint16_t id) {
  CHANNEL_SLOT& slot = g_lookup[(id ^ id >> 8) & 0xFFu];
  if (slot.key == (id | 0x10000u)) return slot.channel;
  REPLAY_CHANNEL* found = nullptr;
  for (REPLAY_CHANNEL* c = g_channels.next; c != &g_channels; c = c->next)
    if (c->id == id) {
      found = c;
      break;
    }
  slot = {id | 0x10000u, found};
  return found;
}

REPLAY_CHANNEL* Replay_FindRecordChannel(const void* record) {
  if (!record) return nullptr;
  uint32_t h;
  std::memcpy(&h, record, 4);
  return Replay_FindChannel(static_cast<uint16_t>(Replay_RecordChannelId(h)));
}

REPLAY_STREAM* Replay_InitStream(void* memory, uint32_t size) {
  if (!memory || size < REPLAY_STREAM_MIN_SIZE || !Window_Contains(memory, size)) return nullptr;
  REPLAY_STREAM* s = static_cast<REPLAY_STREAM*>(memory);
  std::memset(s, 0, sizeof *s);
  s->data_start = Off(s) + REPLAY_STREAM_HEADER_SIZE;
  s->data_end = Off(s) + (size & ~3u);
  Replay_ResetStream(s);
  return s;
}

void Replay_ResetStream(REPLAY_STREAM* s) {
  if (!s) return;
  ForgetMarks(s);
  s->ring_start = s->data_start + 4;
  s->ring_end = s->data_end - 4;
  s->oldest = 0;
  s->write = 0;
  s->open_frame = 0;
  s->frame_head = s->frame_tail = Sentinel(s);
  s->window_first = s->window_last = 0;
  s->window_ticks = 0;
  s->play_frame = 0;
  s->play_offset = 0;
  s->play_previous = 0;
  s->flags = REPLAY_FLAG_SETUP;
  std::memset(s->key_channels, 0, sizeof s->key_channels);
  Store(s->data_start, REPLAY_END_HEADER);
}

int32_t Replay_AddKeyChannel(REPLAY_STREAM* s, const REPLAY_CHANNEL* channel) {
  if (!s || !channel || !(s->flags & REPLAY_FLAG_SETUP)) return 0;
  const int32_t count = KeyChannelCount(s);
  if (count >= REPLAY_MAX_KEY_CHANNELS || IsKeyChannel(s, channel->id)) return 0;
  s->key_channels[count] = channel->id;
  s->flags = (s->flags & ~(0x3Fu << 24)) | static_cast<uint32_t>(count + 1) << 24;
  return 1;
}

void* Replay_WriteSetupRecord(REPLAY_STREAM* s, const REPLAY_CHANNEL* channel, const void* data, uint32_t length) {
  if (!s || !channel || !(s->flags & REPLAY_FLAG_SETUP)) return nullptr;
  const uint32_t bytes = Replay_RecordBytes(length);
  if (s->ring_end - s->ring_start < bytes + 4) return nullptr;
  const uint32_t r = s->ring_start - 4;
  Store(r, Header(channel->id, REPLAY_RECORD_SETUP, bytes));
  if (length & 3u) Store(r + bytes - 4, 0);
  if (data && length) std::memcpy(At(r + 4), data, length);
  s->ring_start += bytes;
  Store(s->ring_start - 4, REPLAY_END_HEADER);
  return At(r + 4);
}

REPLAY_FRAME* Replay_BeginFrame(REPLAY_STREAM* s, uint32_t value, float seconds) {
  if (!s || !(seconds > 0.0f)) return nullptr;
  const uint32_t frame = BeginFrameTicks(s, value, Replay_SecondsToTicks(seconds));
  return frame ? FramePtr(frame) : nullptr;
}

void* Replay_WriteEventRecord(REPLAY_STREAM* s, const REPLAY_CHANNEL* channel, const void* data, uint32_t length) {
  return WriteData<REPLAY_RECORD_EVENT>(s, channel, data, length);
}
void* Replay_WriteStateRecord(REPLAY_STREAM* s, const REPLAY_CHANNEL* channel, const void* data, uint32_t length) {
  return WriteData<REPLAY_RECORD_STATE>(s, channel, data, length);
}
void* Replay_WriteKeyframeRecord(REPLAY_STREAM* s, const REPLAY_CHANNEL* channel, const void* data,
                                 uint32_t length) {
  return WriteData<REPLAY_RECORD_KEYFRAME>(s, channel, data, length);
}
int32_t Replay_WriteUnchangedRecord(REPLAY_STREAM* s, const REPLAY_CHANNEL* channel) {
  return WriteData<REPLAY_RECORD_UNCHANGED>(s, channel, nullptr, 0) ? 1 : 0;
}

void Replay_EndFrame(REPLAY_STREAM* s) {
  if (!s || !s->open_frame) return;
  const uint32_t frame = s->open_frame;
  const uint32_t sentinel = Sentinel(s);
  STREAM_MARKS* m = LiveMarks(s);
  SetNext(frame, sentinel);
  SetPrev(frame, s->frame_tail);
  SetNext(s->frame_tail, frame);
  s->frame_tail = frame;
  s->open_frame = 0;
  if (m) {
    if (m->count == kMarkedFrames) m->sound = false, m->retry = 0;  // its open is cleared below
    else MarksAt(m, m->count++) = m->open_marks;
    m->open = 0;
    m->write = s->write;
  } else if (g_recent_marks && g_recent_marks->stream == Off(s) && !g_recent_marks->sound) {
    ++g_recent_marks->retry;
  }
  UpdateWindow(s, m && m->sound ? m : nullptr);
}

void* Replay_AbortFrame(REPLAY_STREAM* s) {
  if (!s || !s->open_frame) return nullptr;
  const uint32_t frame = s->open_frame;
  STREAM_MARKS* m = LiveMarks(s);
  Store(frame - 4, REPLAY_END_HEADER);
  s->write = frame;
  s->open_frame = 0;
  if (m) m->write = frame, m->open = 0, m->open_marks = {};
  return At(frame);
}

float Replay_GetWindowLength(const REPLAY_STREAM* s) {
  return s && s->window_ticks > 0 ? Replay_TicksToSeconds(s->window_ticks) : 0.0f;
}

float Replay_GetFrameTime(const REPLAY_STREAM* s, uint32_t value) {
  if (!s || s->window_ticks <= 0 || !s->window_first) return -1.0f;
  const uint32_t sentinel = Sentinel(s);
  int64_t t = 0;
  for (uint32_t f = s->window_first; f != sentinel; f = NextOf(f)) {
    if (Load(f + 8) == value) return static_cast<float>(t) * 1.6666667e-7f;
    if (f == s->window_last) break;
    t += Ticks(f);
  }
  return -1.0f;
}

float Replay_GetPlayPosition(const REPLAY_STREAM* s) {
  if (!s || !s->play_frame || s->window_ticks <= 0) return -1.0f;
  const uint32_t sentinel = Sentinel(s);
  int64_t t = 0;
  for (uint32_t f = s->window_first; f && f != s->window_last && f != sentinel; f = NextOf(f)) {
    if (f == s->play_frame) return static_cast<float>(t + s->play_offset) * 1.6666667e-7f;
    t += Ticks(f);
  }
  return -1.0f;
}

int32_t Replay_Seek(REPLAY_STREAM* s, float seconds) {
  if (!s) return 0;
  int32_t remaining = Replay_SecondsToTicks(seconds);
  if (s->window_ticks <= 0 || !s->window_first) {
    s->play_frame = s->play_previous = 0;
    return 0;
  }
  const uint32_t sentinel = Sentinel(s);
  uint32_t f = s->window_first;
  while (NextOf(f) != s->window_last && NextOf(f) != sentinel && Ticks(f) < remaining) {
    remaining -= Ticks(f);
    f = NextOf(f);
  }
  s->flags &= ~REPLAY_FLAG_BACKWARD;
  s->play_frame = s->play_previous = f;
  s->play_offset = std::clamp(remaining, 0, Ticks(f));
  return remaining >= 0 && remaining <= Ticks(f) ? 1 : 0;
}

int32_t Replay_Step(REPLAY_STREAM* s, float seconds) {
  if (!s || !s->play_frame) return 0;
  const int32_t d = Replay_SecondsToTicks(seconds);
  const uint32_t sentinel = Sentinel(s);
  uint32_t f = s->play_frame;
  int64_t offset = s->play_offset;
  if (d < 0) {
    s->play_previous = NextOf(f);
    s->flags |= REPLAY_FLAG_BACKWARD;
    offset += d;
    while (offset < 0) {
      if (f == s->window_first || PrevOf(f) == sentinel) {
        s->play_frame = f;
        s->play_offset = 0;
        return 0;
      }
      f = PrevOf(f);
      offset += Ticks(f);
    }
  } else {
    s->play_previous = f;
    s->flags &= ~REPLAY_FLAG_BACKWARD;
    offset += d;
    while (offset > Ticks(f)) {
      if (NextOf(f) == s->window_last || NextOf(f) == sentinel) {
        s->play_frame = f;
        s->play_offset = Ticks(f);
        return 0;
      }
      offset -= Ticks(f);
      f = NextOf(f);
    }
  }
  s->play_frame = f;
  s->play_offset = static_cast<int32_t>(offset);
  return 1;
}

void Replay_ApplyPosition(REPLAY_STREAM* s) {
  if (!s || !s->play_frame) return;
  const int32_t backward = (s->flags & REPLAY_FLAG_BACKWARD) ? 1 : 0;
  for (uint32_t frame = NextEventFrame(s, 0); frame; frame = NextEventFrame(s, frame))
    for (uint32_t r = EventIn(s, FirstInFrame(s, frame)); r; r = EventIn(s, NextRecord(s, r))) {
      const REPLAY_CHANNEL* ch = Replay_FindRecordChannel(At(r));
      if (ch && ch->apply.event) ch->apply.event(s, At(r + 4), PayloadBytes(r), backward);
    }
  const uint32_t current = s->play_frame;
  const float fraction = static_cast<float>(s->play_offset) / static_cast<float>(Ticks(current));
  // One walk of the current frame delivers its states and, at each keyframe
  // or unchanged record, that channel's pair; then the key channels without
  // a record in it.
  PAIR pair;
  g_hint_frame = g_hint_record = 0;
  for (uint32_t r = FirstInFrame(s, current);; r = NextRecord(s, r)) {
    const uint32_t h = Load(r);
    if (EndsFrame(h)) break;
    const uint32_t kind = Replay_RecordKind(h);
    if (kind == REPLAY_RECORD_STATE) {
      const REPLAY_CHANNEL* ch = Replay_FindChannel(static_cast<uint16_t>(Replay_RecordChannelId(h)));
      if (ch && ch->apply.state) ch->apply.state(s, At(r + 4), Bytes(h) - 4, fraction);
    } else if ((kind == REPLAY_RECORD_KEYFRAME || kind == REPLAY_RECORD_UNCHANGED) &&
               FindPair(s, Replay_RecordChannelId(h), r, &pair)) {
      DeliverPair(s, Replay_RecordChannelId(h), pair);
    }
  }
  for (int32_t i = 0; i < KeyChannelCount(s) && i < REPLAY_MAX_KEY_CHANNELS; ++i) {
    const uint32_t id = s->key_channels[i];
    if (!FindKeyRecord(s, current, id) && FindPair(s, id, 0, &pair)) DeliverPair(s, id, pair);
  }
}

int32_t Replay_GetFrameCount(const REPLAY_STREAM* s) {
  if (!s) return 0;
  int32_t n = 0;
  for (uint32_t f = s->frame_head; f != Sentinel(s); f = NextOf(f)) ++n;
  return n;
}
REPLAY_FRAME* Replay_GetPlayFrame(const REPLAY_STREAM* s) { return s && s->play_frame ? FramePtr(s->play_frame) : nullptr; }
REPLAY_FRAME* Replay_GetWindowFirst(const REPLAY_STREAM* s) {
  return s && s->window_first ? FramePtr(s->window_first) : nullptr;
}
REPLAY_FRAME* Replay_GetWindowLast(const REPLAY_STREAM* s) {
  return s && s->window_last ? FramePtr(s->window_last) : nullptr;
}
REPLAY_FRAME* Replay_GetNextFrame(const REPLAY_STREAM* s, const REPLAY_FRAME* frame) {
  if (!s || !frame) return nullptr;
  const uint32_t next = frame->next;
  return next && next != Sentinel(s) ? FramePtr(next) : nullptr;
}

// ---------------------------------------------------------------- iterators

const void* Replay_FirstSetupRecord(const REPLAY_STREAM* s, const void** out) {
  *out = nullptr;
  if (!s || Load(s->data_start) == REPLAY_END_HEADER) return nullptr;
  *out = At(s->data_start + 4);
  return At(s->data_start);
}
const void* Replay_NextSetupRecord(const REPLAY_STREAM* s, const void* record, const void** out) {
  *out = nullptr;
  if (!s || !record) return nullptr;
  const uint32_t r = Off(record) + Bytes(Load(Off(record)));
  if (Load(r) == REPLAY_END_HEADER) return nullptr;
  *out = At(r + 4);
  return At(r);
}

const void* Replay_FirstEventRecord(const REPLAY_STREAM* s, const void** out, int32_t* backward) {
  *out = nullptr;
  *backward = 0;
  if (!s) return nullptr;
  const uint32_t frame = NextEventFrame(s, 0);
  const uint32_t r = frame ? NextEvent(s, frame, FirstInFrame(s, frame)) : 0;
  if (!r) return nullptr;
  *out = At(r + 4);
  *backward = (s->flags & REPLAY_FLAG_BACKWARD) ? 1 : 0;
  return At(r);
}
const void* Replay_NextEventRecord(const REPLAY_STREAM* s, const void* record, const void** out,
                                   int32_t* backward) {
  *out = nullptr;
  *backward = 0;
  if (!s || !record) return nullptr;
  const uint32_t at = Off(record);
  const uint32_t r = NextEvent(s, FrameOfRecord(s, at), NextRecord(s, at));
  if (!r) return nullptr;
  *out = At(r + 4);
  *backward = (s->flags & REPLAY_FLAG_BACKWARD) ? 1 : 0;
  return At(r);
}

namespace replay_stream_local {
uint32_t StateFrom(const REPLAY_STREAM* s, uint32_t r) {
  for (;; r = NextRecord(s, r)) {
    const uint32_t h = Load(r);
    if (EndsFrame(h)) return 0;
    if (Replay_RecordKind(h) == REPLAY_RECORD_STATE) return r;
  }
}
}  // namespace replay_stream_local

const void* Replay_FirstStateRecord(const REPLAY_STREAM* s, const void** out, float* fraction) {
  *out = nullptr;
  *fraction = 0.0f;
  if (!s || !s->play_frame) return nullptr;
  const uint32_t r = StateFrom(s, FirstInFrame(s, s->play_frame));
  if (!r) return nullptr;
  *out = At(r + 4);
  *fraction = static_cast<float>(s->play_offset) / static_cast<float>(Ticks(s->play_frame));
  return At(r);
}
const void* Replay_NextStateRecord(const REPLAY_STREAM* s, const void* record, const void** out, float* fraction) {
  *out = nullptr;
  *fraction = 0.0f;
  if (!s || !record || !s->play_frame) return nullptr;
  const uint32_t r = StateFrom(s, NextRecord(s, Off(record)));
  if (!r) return nullptr;
  *out = At(r + 4);
  *fraction = static_cast<float>(s->play_offset) / static_cast<float>(Ticks(s->play_frame));
  return At(r);
}

const void* Replay_FirstKeyframePair(const REPLAY_STREAM* s, const void** a, const void** b, float* fraction) {
  *a = *b = nullptr;
  *fraction = 0.0f;
  if (!s || !s->play_frame) return nullptr;
  PAIR pair;
  const uint32_t token = NextPair(s, s->play_frame - 4, &pair);
  if (!token) return nullptr;
  *a = Payload(pair.a);
  *b = Payload(pair.b);
  *fraction = pair.fraction;
  return At(token);
}
const void* Replay_NextKeyframePair(const REPLAY_STREAM* s, const void* after, const void* previous_b,
                                    const void** a, const void** b, float* fraction) {
  *a = *b = nullptr;
  *fraction = 0.0f;
  if (!s || !after || !previous_b || !s->play_frame) return nullptr;
  PAIR pair;
  const uint32_t token = NextPair(s, Off(after), &pair);
  if (!token) return nullptr;
  *a = Payload(pair.a);
  *b = Payload(pair.b);
  *fraction = pair.fraction;
  return At(token);
}

int32_t Replay_GetChannelPair(const REPLAY_STREAM* s, uint16_t id, const void** a, uint32_t* size_a, const void** b,
                              uint32_t* size_b, float* fraction) {
  *a = *b = nullptr;
  *size_a = *size_b = 0;
  *fraction = 0.0f;
  if (!s || !s->play_frame) return 0;
  g_hint_frame = g_hint_record = 0;
  PAIR pair;
  if (!FindPair(s, id, FindKeyRecord(s, s->play_frame, id), &pair) || !pair.a || !pair.b) return 0;
  *a = Payload(pair.a);
  *b = Payload(pair.b);
  *size_a = PayloadBytes(pair.a);
  *size_b = PayloadBytes(pair.b);
  *fraction = pair.fraction;
  return 1;
}

// ---------------------------------------------------------------- spans

int32_t Replay_FindSpanFrames(const REPLAY_STREAM* s, int32_t start_ticks, int32_t end_ticks, REPLAY_FRAME** first,
                              REPLAY_FRAME** after) {
  *first = *after = nullptr;
  uint32_t f = 0, a = 0;
  if (!s || (s->flags & REPLAY_FLAG_SETUP) || !FindSpan(s, start_ticks, end_ticks, &f, &a)) return 0;
  *first = FramePtr(f);
  *after = a == Sentinel(s) ? nullptr : FramePtr(a);
  return 1;
}

uint32_t Replay_MeasureSpan(const REPLAY_STREAM* s, int32_t excluded_count, float start, float end,
                            const uint16_t* excluded) {
  uint32_t first = 0, after = 0;
  if (!s || (s->flags & REPLAY_FLAG_SETUP) ||
      !FindSpan(s, Replay_SecondsToTicks(start), Replay_SecondsToTicks(end), &first, &after))
    return 0;
  uint32_t total = (s->ring_start - s->data_start) + 112;
  const uint32_t stop = after == Sentinel(s) ? 0 : after - 4;
  for (uint32_t r = first - 4; r != stop;) {
    const uint32_t h = Load(r);
    if (h == REPLAY_END_HEADER) break;
    if (!Excluded(Replay_RecordChannelId(h), excluded_count, excluded) || Replay_RecordKind(h) == REPLAY_RECORD_FRAME)
      total += Bytes(h);
    r = NextRecord(s, r);
  }
  return total;
}

int32_t Replay_CopyFrame(const REPLAY_FRAME* frame, int32_t excluded_count, REPLAY_STREAM* target,
                         const REPLAY_STREAM* source, const uint16_t* excluded) {
  if (!frame || !target || !source) return 0;
  const uint32_t f = Off(frame);
  if (!BeginFrameTicks(target, frame->value, frame->ticks)) return 0;
  for (uint32_t r = FirstInFrame(source, f);; r = NextRecord(source, r)) {
    const uint32_t h = Load(r);
    if (EndsFrame(h)) break;
    const uint32_t id = Replay_RecordChannelId(h);
    if (Excluded(id, excluded_count, excluded)) continue;
    const uint32_t kind = Replay_RecordKind(h);
    if (kind == REPLAY_RECORD_UNCHANGED) {
      if (target->open_frame) WriteRing(target, id, kind, nullptr, 0);
    } else if (kind >= REPLAY_RECORD_EVENT && kind <= REPLAY_RECORD_KEYFRAME && target->open_frame) {
      WriteRing(target, id, kind, At(r + 4), PayloadBytes(r));
    }
  }
  Replay_EndFrame(target);
  return 1;
}

int32_t Replay_ExtractSpan(REPLAY_STREAM* target, const REPLAY_STREAM* source, float start, float end,
                           int32_t excluded_count, const uint16_t* excluded) {
  if (!target || !source || !(start < end) || (source->flags & REPLAY_FLAG_SETUP)) return 0;
  uint32_t first = 0, after = 0;
  if (!FindSpan(source, Replay_SecondsToTicks(start), Replay_SecondsToTicks(end), &first, &after)) return 0;
  const uint32_t setup = source->ring_start - source->data_start;
  if (target->data_end - target->data_start < setup + 8) return 0;
  Replay_ResetStream(target);
  const uint32_t keys = static_cast<uint32_t>(KeyChannelCount(source));
  std::memcpy(target->key_channels, source->key_channels, sizeof target->key_channels);
  target->flags = (target->flags & ~(0x3Fu << 24)) | keys << 24;
  target->ring_start = target->data_start + setup;
  std::memcpy(At(target->data_start), At(source->data_start), setup);
  const uint32_t sentinel = Sentinel(source);
  int32_t copied = 1;
  for (uint32_t f = first; f != after && f != sentinel; f = NextOf(f))
    copied &= Replay_CopyFrame(FramePtr(f), excluded_count, target, source, excluded);
  return copied;
}

// ---------------------------------------------------------------- saving

int32_t Replay_UnfixStream(REPLAY_STREAM* s) {
  if (!s) return 0;
  ForgetMarks(s);
  int32_t ok = 1;
  WalkAll(s, [&](uint32_t r) {
    const uint32_t kind = Replay_RecordKind(Load(r));
    if (kind == REPLAY_RECORD_FRAME) {
      Store(r + 4, ToRelative(r + 4, Load(r + 4)));
      Store(r + 8, ToRelative(r + 8, Load(r + 8)));
    } else if (kind != REPLAY_RECORD_UNCHANGED && !CallPayload(&REPLAY_CHANNEL::unfix, r)) {
      ok = 0;
    }
    return true;
  });
  const uint32_t base = Off(s);
  for (uint32_t field : kHeaderPointers) Store(base + field, ToRelative(base + field, Load(base + field)));
  return ok;
}

int32_t Replay_CheckStreamCopy(const REPLAY_STREAM* s, uint32_t size, const REPLAY_STREAM* home) {
  if (!s || !home || !Window_Contains(home, size)) return 0;
  // The copy is checked to go back over home: home's marks would not hold.
  ForgetMarks(home);
  // A reference names home's bytes; inside the copy it lies as far in.
  const uint32_t from = Off(home), to = Off(s);
  return CheckStream(s, size, [&](uint32_t field) {
    const uint32_t v = Load(field);
    return v ? v - from + to : 0u;
  }) ? 1 : 0;
}

int32_t Replay_CheckSavedStream(const REPLAY_STREAM* s, uint32_t size) { return s && CheckSaved(s, size) ? 1 : 0; }

int32_t Replay_FixStream(REPLAY_STREAM* s, uint32_t size) {
  if (!s || !CheckSaved(s, size)) return 0;
  ForgetMarks(s);
  const uint32_t base = Off(s);
  for (uint32_t field : kHeaderPointers) Store(base + field, ToAbsolute(base + field, Load(base + field)));
  const bool ok = WalkAll(s, [&](uint32_t r) {
    const uint32_t kind = Replay_RecordKind(Load(r));
    if (kind == REPLAY_RECORD_FRAME) {
      Store(r + 4, ToAbsolute(r + 4, Load(r + 4)));
      Store(r + 8, ToAbsolute(r + 8, Load(r + 8)));
      return true;
    }
    return kind == REPLAY_RECORD_UNCHANGED || CallPayload(&REPLAY_CHANNEL::fix, r) != 0;
  });
  return ok ? 1 : 0;
}
