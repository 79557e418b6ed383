/*
 * Builds and edits the reel as a row of clip streams packed one after another in the clip area,
 * with a table of sizes, lengths and reel starts beside them. A cut measures a span of the working
 * stream and extracts it to a target, usually the write position; appending then enters it in the
 * table and moves that position on. Deleting and trimming close the gap by moving later streams
 * down, shift later events back by the time lost and lay the clip starts out again. Table, event
 * list, write position and playhead live in the shared session, so an edit has to leave them
 * agreeing with one another.
 */
#include "presentation/replay/reel_clips.h"

#include <algorithm>
#include <cstring>

#include "engine/math/random.h"
#include "presentation/overlay/presentation_random.h"
#include "presentation/replay/export/snapshots.h"
#include "presentation/replay/reel_cameras.h"
#include "presentation/replay/reel_events.h"
#include "presentation/replay/reel_playback.h"
#include "presentation/replay/replay_documents.h"
#include "presentation/replay/reel_session.h"
#include "presentation/replay/replay_recorder.h"
#include "presentation/replay/replay_stream.h"

// Replay_MeasureSpan and Replay_ExtractSpan must be given this same list: a span extracted with
// fewer exclusions than it was measured with could need more room than was set aside for it.
const uint16_t REEL_CLIP_EXCLUDED_CHANNELS[REEL_CLIP_EXCLUDED_COUNT] = {
    'I' | 'n' << 8, 'P' | 'i' << 8, 'B' | 'i' << 8, 'C' | 'i' << 8, 'D' | 'd' << 8, 'B' | 'h' << 8, 'E' | 'h' << 8};

namespace reel_clips_local {

// Text ids handed to the services through Message and Confirm; Replay_DeleteAtPlayhead passes two
// further ids directly.
constexpr uint32_t kClipLimit = 0x7E9A723Du;
constexpr uint32_t kNotYourSession = 0x7B9FF76Fu;
constexpr uint32_t kNoRoomToAdd = 0x673A7E73u;
constexpr uint32_t kWholeDoesNotFit = 0x094F1723u;
constexpr uint32_t kPartTooLong = 0x6691FFEAu;
constexpr uint32_t kConfirmCut = 0x0A156607u;
constexpr uint32_t kConfirmDeleteClip = 0x6257C070u;
constexpr uint32_t kHasSpans = 0xF37698DFu;
constexpr uint32_t kConfirmTrim = 0x49B5A4DEu;

ReelMakerSession& S() { return Replay_GetReelMaker(); }
// Without a message service the text is dropped and the caller goes on, so a refusal must also
// show in the return value or in unchanged state.
void Message(uint32_t text) {
  if (Replay_GetReelMakerServices().Ui_ShowMessage) Replay_GetReelMakerServices().Ui_ShowMessage(text);
}
// A missing confirmation service counts as a no: deleting, trimming and cutting by the marks then
// change nothing.
bool Confirm(uint32_t text) {
  const auto ask = Replay_GetReelMakerServices().Ui_Confirm;
  return ask && ask(text);
}

// Moves clip k's stream by delta bytes in the clip area: saved form, move,
// memory form at the new place.
void MoveClip(ReelClipEntry& c, int64_t delta) {
  REPLAY_STREAM* from = c.stream.get();
  Replay_UnfixStream(from);
  uint8_t* to = reinterpret_cast<uint8_t*>(from) + delta;
  // memmove, because a clip longer than the distance it moves overlaps its own old place.
  std::memmove(to, from, static_cast<size_t>(c.size));
  c.stream = reinterpret_cast<REPLAY_STREAM*>(to);
  Replay_FixStream(c.stream.get(), static_cast<uint32_t>(c.size));
}

// Removes event records i..j-1 and clears the freed records at the end.
void RemoveEvents(int32_t i, int32_t j) {
  // With 10 events, i = 3 and j = 5, records 5..9 move to 3..7, records 8 and 9 are zeroed and the
  // count becomes 8. An empty range changes nothing.
  ReelMakerSession& s = S();
  const int32_t n = s.save.event_count;
  if (j <= i) return;
  std::memmove(&s.save.events[i], &s.save.events[j], sizeof(ReelEditEvent) * static_cast<size_t>(n - j));
  std::memset(&s.save.events[n - (j - i)], 0, sizeof(ReelEditEvent) * static_cast<size_t>(j - i));
  s.save.event_count = n - (j - i);
}

}  // namespace reel_clips_local

namespace REELCL = reel_clips_local;

// Bytes left between the write position and the end of the buffer, the working area not counted; 0
// before the buffers exist.
int32_t Replay_GetFreeClipMemory() {
  const ReelMakerSession& s = REELCL::S();
  if (!s.clip_area_base) return 0;
  return static_cast<int32_t>(s.buffer_size - static_cast<int64_t>(REEL_WORKING_AREA) -
                              (s.clip_write - s.clip_area_base));
}

// Returns the bytes the cut clip takes, or -1. The target must have room for the measured size,
// and neither the table nor the write position changes here: Replay_AppendClip or Replay_TrimClip
// does that with the returned size.
int32_t Replay_CutClip(void* target, float start, float end) {
  ReelMakerSession& s = REELCL::S();
  const REPLAY_STREAM* working = Replay_GetWorkingStream();
  if (!working || !target) return -1;
  const uint32_t needed =
      Replay_MeasureSpan(working, REEL_CLIP_EXCLUDED_COUNT, start, end, REEL_CLIP_EXCLUDED_CHANNELS);
  if (!needed) return -1;
  // Tested here while a whole replay has been refused for size and a part is being picked.
  // Replay_TakeLoadedReplayAsClip and Replay_AddWholeReplayClip compare the size themselves, and
  // Replay_TrimClip writes over the clip's own place.
  if (s.flags & REEL_FLAG_CUT_FAILED) {
    const int64_t free = Replay_GetFreeClipMemory();
    if (free < needed) {
      s.shortfall = static_cast<int32_t>(needed - free);
      REELCL::Message(REELCL::kPartTooLong);
      return -1;
    }
  }
  REPLAY_STREAM* clip = Replay_InitStream(target, needed);
  if (!clip) return -1;
  return Replay_ExtractSpan(clip, working, start, end, REEL_CLIP_EXCLUDED_COUNT, REEL_CLIP_EXCLUDED_CHANNELS)
             ? static_cast<int32_t>(needed)
             : -1;
}

// The stream must already stand at s.clip_write. One table entry stays free of clips, because
// Replay_LayoutClipTimes keeps the reel's end time in the entry after the last clip; hence the
// test on clip_count + 1.
void Replay_AppendClip(int32_t size) {
  ReelMakerSession& s = REELCL::S();
  if (s.clip_count + 1 >= REEL_CLIP_ENTRIES || size <= 0) return;
  const int32_t n = s.clip_count;
  ReelClipEntry& c = s.save.clips[n];
  c.stream = reinterpret_cast<REPLAY_STREAM*>(s.clip_write);
  c.size = size;
  c.length = Replay_GetWindowLength(c.stream.get());
  c.start = n ? s.save.clips[n - 1].start + s.save.clips[n - 1].length : 0.0f;
  s.current_clip = n;
  s.clip_write += size;
  s.clip_count = n + 1;
  Replay_LayoutClipTimes();
  Replay_ApplySeekSpeed(c.stream.get(), 0.0f);
  s.playhead = c.start;
  s.selected_event = -1;
  if (n == 0) return;
  // A later clip opens on the default camera following the ball, and a
  // team overlay unless one stands there or the newest before it is unset.
  const int32_t cam = VelkoMenu_ReelInsertKey(&s.timeline, REEL_KIND_CAMERA, c.start);
  if (cam >= 0) {
    ReelEditEvent& e = s.save.events[cam];
    e.slot_a = {2, {}};
    e.slot_a.i = 0;
    e.slot_b = {2, {}};
    e.slot_b.i = -1;
    e.int_value = -1;
    // One random bit goes into bit 1 of the flags, which therefore become 1 or 3.
    const uint32_t side = static_cast<uint32_t>(Overlay_GetPresentationRandom().Next()) & 1u;
    e.flags = 1u | side << 1;
    e.value = 600.0f;
    s.flags |= REEL_FLAG_FOLLOW;
    Replay_RechainCameraEvents();
    Replay_ApplyEventAt(cam, c.start, 1);
  }
  bool at_start = false;
  int32_t newest_before = -1;
  // The list is in time order, so the last index met before the clip's start is the newest earlier
  // overlay event.
  for (int32_t i = 0; i < s.save.event_count; ++i) {
    const ReelEditEvent& e = s.save.events[i];
    if (e.type != REEL_KIND_OVERLAY) continue;
    if (e.time == c.start) at_start = true;
    else if (e.time < c.start) newest_before = i;
  }
  if (!at_start && !(newest_before >= 0 && s.save.events[newest_before].slot_a.i < 0)) {
    const int32_t o = VelkoMenu_ReelInsertKey(&s.timeline, REEL_KIND_OVERLAY, c.start);
    if (o >= 0) {
      ReelEditEvent& e = s.save.events[o];
      e.slot_a.kind = 2;
      e.slot_a.i = static_cast<int32_t>(static_cast<uint32_t>(Util_GetRandomGenerator().Next()) & 1u);
      e.slot_b.kind = 2;
      e.slot_b.i = 0;
      e.flags = 0;
    }
  }
  s.selected_event = -1;
}

// Each refusal shows its own message and leaves the session as it was. The size test is a rough
// one made before a replay is chosen; the exact size is compared once it has been loaded.
void Replay_StartAddClip(int32_t user_slot) {
  const ReelMakerSession& s = REELCL::S();
  if (user_slot != s.user_slot) return REELCL::Message(REELCL::kNotYourSession);
  if (s.clip_count + 1 >= REEL_CLIP_ENTRIES) return REELCL::Message(REELCL::kClipLimit);
  if (Replay_GetFreeClipMemory() < 335544.3f) return REELCL::Message(REELCL::kNoRoomToAdd);
  if (const auto push = Replay_GetReelMakerServices().Ui_PushMenu) push(s.menu, REEL_MENU_ADD_PICKER);
}

void Replay_TakeLoadedReplayAsClip() {
  ReelMakerSession& s = REELCL::S();
  REPLAY_STREAM* working = Replay_GetWorkingStream();
  if (!working) return;
  const float window = Replay_GetWindowLength(working);
  const uint32_t needed =
      Replay_MeasureSpan(working, REEL_CLIP_EXCLUDED_COUNT, 0.0f, window, REEL_CLIP_EXCLUDED_CHANNELS);
  // Too large as a whole: the replay stays in the working area, both marks are cleared to -1 and
  // the cut page opens at its start. The flag makes Replay_CutClip test the free memory for the
  // part picked there.
  if (Replay_GetFreeClipMemory() < static_cast<int64_t>(needed)) {
    REELCL::Message(REELCL::kWholeDoesNotFit);
    Replay_EnterFreeCamera(1);
    s.flags |= REEL_FLAG_CUT_FAILED;
    s.in_mark = s.out_mark = -1.0f;
    s.page = REEL_PAGE_CUT;
    s.help_index = 13;
    Replay_Seek(working, 0.0f);
    return;
  }
  s.flags &= ~REEL_FLAG_CUT_FAILED;
  Replay_ReturnToTimeline(1);
  const int32_t size = Replay_CutClip(s.clip_write, 0.0f, window);
  if (size > 0) Replay_AppendClip(size);
}

// Without a read service the working area is used as it stands. Any 0 returned leaves the clip
// table untouched, though the buffers may have been allocated and the working area overwritten.
int32_t Replay_AddWholeReplayClip(int32_t save_index) {
  ReelMakerSession& s = REELCL::S();
  if (!s.reel_buffer && !Replay_AllocReelBuffers()) return 0;
  const auto read = Replay_GetReelMakerServices().SaveFile_ReadReplay;
  if (read) {
    const uint32_t bytes = read(save_index, s.reel_buffer, REEL_WORKING_AREA);
    if (!bytes || !Replay_FixReplayDocument(reinterpret_cast<REPLAY_DOCUMENT*>(s.reel_buffer), bytes)) return 0;
    Replay_TakeDocumentFront(reinterpret_cast<REPLAY_DOCUMENT*>(s.reel_buffer));
  }
  REPLAY_STREAM* working = Replay_GetWorkingStream();
  if (!working) return 0;
  const float window = Replay_GetWindowLength(working);
  const uint32_t needed =
      Replay_MeasureSpan(working, REEL_CLIP_EXCLUDED_COUNT, 0.0f, window, REEL_CLIP_EXCLUDED_CHANNELS);
  // A reduced reel buffer can hold less than a whole replay.
  if (!needed || static_cast<int64_t>(needed) > Replay_GetFreeClipMemory()) return 0;
  const int32_t size = Replay_CutClip(s.clip_write, 0.0f, window);
  if (size <= 0) return 0;
  Replay_AppendClip(size);
  return 1;
}

// The flag is cleared after a successful cut and not before, so a part that is still too long
// leaves the cut page in its state for another try.
int32_t Replay_CutSpanAsClip(float in, float out) {
  ReelMakerSession& s = REELCL::S();
  if (s.clip_count + 1 >= REEL_CLIP_ENTRIES) return 0;
  const int32_t size = Replay_CutClip(s.clip_write, in, out);
  if (size <= 0) return 0;
  Replay_AppendClip(size);
  s.flags &= ~REEL_FLAG_CUT_FAILED;
  Replay_ReturnToTimeline(1);
  return 1;
}

// A held trigger moves the replay and ends the frame's work, so marks are set or taken back while
// it stands still. Forward wins when both triggers are held.
void Replay_CutPageStep(float frame_time, float forward, float backward, uint32_t pressed) {
  ReelMakerSession& s = REELCL::S();
  REPLAY_STREAM* working = Replay_GetWorkingStream();
  if (!working) return;
  const float speed = forward != 0.0f ? forward : backward;
  if (speed != 0.0f) {
    Replay_Step(working, frame_time * speed);
    return;
  }
  const float at = Replay_GetPlayPosition(working);
  const float window = Replay_GetWindowLength(working);
  // Takes back the latest mark first: the out mark if it is set, otherwise the in mark.
  if (pressed & 8u) {
    if (s.out_mark >= 0.0f) s.out_mark = -1.0f;
    else s.in_mark = -1.0f;
  } else if (pressed & 4u) {
    // A part must be longer than one second. In a window of 10 the in mark has to lie before 9;
    // with it at 3, the out mark has to lie after 4. A cut that is declined or fails clears the
    // out mark and keeps the in mark.
    if (s.in_mark < 0.0f) {
      if (at < window - 1.0f) s.in_mark = at;
      else REELCL::Message(Replay_GetMenuText(41));
    } else if (s.out_mark < 0.0f) {
      if (at > s.in_mark + 1.0f) {
        s.out_mark = at;
        if (!REELCL::Confirm(REELCL::kConfirmCut) || !Replay_CutSpanAsClip(s.in_mark, s.out_mark)) s.out_mark = -1.0f;
      } else {
        REELCL::Message(Replay_GetMenuText(42));
      }
    }
  }
}

// The last remaining clip can't be deleted. The entry is copied to gone first, because its start,
// length and size are needed after the table has been overwritten.
int32_t Replay_DeleteClip() {
  ReelMakerSession& s = REELCL::S();
  if (s.clip_count <= 1 || !REELCL::Confirm(REELCL::kConfirmDeleteClip) || s.clip_count > REEL_CLIP_ENTRIES) return 0;
  const int32_t k = s.current_clip;
  const ReelClipEntry gone = s.save.clips[k];
  // Its events go; later ones move down in place and back in time.
  int32_t first = 0;
  while (first < s.save.event_count && s.save.events[first].time < gone.start) ++first;
  int32_t last = first;
  while (last < s.save.event_count && s.save.events[last].time < gone.start + gone.length) ++last;
  REELCL::RemoveEvents(first, last);
  for (int32_t i = first; i < s.save.event_count; ++i) s.save.events[i].time -= gone.length;
  s.clip_count -= 1;
  s.clip_write = std::max(s.clip_write - gone.size, s.clip_area_base);
  // Ascending order matters: each stream moves down into space its predecessor has already left,
  // while the other direction would overwrite clips not yet moved.
  for (int32_t i = k; i < s.clip_count; ++i) {
    ReelClipEntry next = s.save.clips[i + 1];
    REELCL::MoveClip(next, -static_cast<int64_t>(gone.size));
    next.start -= gone.length;
    s.save.clips[i] = next;
  }
  s.save.clips[s.clip_count] = ReelClipEntry{};
  s.current_clip = std::max(k - 1, 0);
  Replay_LayoutClipTimes();
  Replay_RechainCameraEvents();
  Replay_SetPlayhead(s.save.clips[s.current_clip].start);
  return 1;
}

// Takes the narrowest thing at the playhead: a span when on one of its ends or inside it, else the
// event there, else the whole clip. A selected event that is not at the playhead time doesn't
// count as being there.
int32_t Replay_DeleteAtPlayhead() {
  ReelMakerSession& s = REELCL::S();
  const int32_t at = VelkoMenu_ReelFindKey(&s.timeline, 2, s.playhead);
  const int32_t i = s.selected_event >= 0 ? s.selected_event : at;
  const bool on_event = i >= 0 && i < s.save.event_count && s.save.events[i].time == s.playhead;
  const int32_t kind = i >= 0 && i < s.save.event_count ? s.save.events[i].type : 0;
  if ((on_event && (kind == REEL_KIND_SPAN_START || kind == REEL_KIND_SPAN_END)) ||
      VelkoMenu_ReelIsInsideSegment(&s.timeline, 1, s.playhead)) {
    if (!REELCL::Confirm(0x4B3C5A8Cu)) return 0;
    const int32_t start = VelkoMenu_ReelFindSegmentStart(&s.timeline, s.playhead);
    if (start < 0) return 0;
    Replay_DeleteEvent(start);
    return 1;
  }
  if (on_event) {
    if (!REELCL::Confirm(0x53B9250Cu)) return 0;
    Replay_DeleteEvent(i);
    // After the deletion index i holds the following event; it becomes selected if it shares the
    // playhead's time, so repeated deletes work through a stack of events.
    const int32_t next = i < s.save.event_count && s.save.events[i].time == s.playhead ? i : -1;
    s.selected_event = next;
    return 1;
  }
  return Replay_DeleteClip();
}

// Copies the current clip into the working document, so that Replay_TrimClip can cut from the copy
// while writing over the original. A clip with a span start or end in it is refused.
int32_t Replay_BeginTrimClip() {
  ReelMakerSession& s = REELCL::S();
  if (s.current_clip < 0 || s.current_clip >= s.clip_count) return 0;
  const ReelClipEntry& c = s.save.clips[s.current_clip];
  for (int32_t i = 0; i < s.save.event_count; ++i) {
    const ReelEditEvent& e = s.save.events[i];
    if ((e.type == REEL_KIND_SPAN_START || e.type == REEL_KIND_SPAN_END) && e.time >= c.start &&
        e.time < c.start + c.length) {
      REELCL::Message(REELCL::kHasSpans);
      Replay_ReturnToTimeline(1);
      return 0;
    }
  }
  REPLAY_DOCUMENT* d = Replay_BuildDocument(s.reel_buffer, REEL_WORKING_AREA);
  if (!d || static_cast<uint32_t>(c.size) > d->stream_size) return 0;
  REPLAY_STREAM* clip = c.stream.get();
  // The clip is copied in its saved form, then both the original and the copy are brought back to
  // the memory form, each at its own address.
  Replay_UnfixStream(clip);
  std::memcpy(d->stream.get(), clip, static_cast<size_t>(c.size));
  Replay_FixStream(clip, static_cast<uint32_t>(c.size));
  if (!Replay_FixStream(d->stream.get(), static_cast<uint32_t>(c.size))) return 0;
  Replay_Seek(d->stream.get(), 0.0f);
  return 1;
}

// Needs a successful Replay_BeginTrimClip just before, since the cut reads the working stream.
// Both times count from the clip's own start, not from the reel's.
int32_t Replay_TrimClip(float new_start, float new_end) {
  ReelMakerSession& s = REELCL::S();
  if (!REELCL::Confirm(REELCL::kConfirmTrim)) return 0;
  const int32_t k = s.current_clip;
  ReelClipEntry& c = s.save.clips[k];
  const int32_t size = Replay_CutClip(c.stream.get(), new_start, new_end);
  if (size <= 0) return 0;
  const int32_t difference = c.size - size;
  // Later clips close the gap in ascending order, so none lands on one that has yet to move.
  for (int32_t i = k + 1; i < s.clip_count; ++i) REELCL::MoveClip(s.save.clips[i], -static_cast<int64_t>(difference));
  c.size = size;
  s.clip_write -= difference;
  const float L = c.start, D = c.length;
  const float new_length = Replay_GetWindowLength(c.stream.get());
  auto remove_if = [&](auto pred) {
    // Runs backwards because a removal shifts the records after it, which have then been looked at
    // already.
    for (int32_t i = s.save.event_count - 1; i >= 0; --i)
      if (pred(s.save.events[i].time)) REELCL::RemoveEvents(i, i + 1);
  };
  if (new_start > 0.0f) remove_if([&](float t) { return t > L && t < L + new_start; });
  if (new_end < D) remove_if([&](float t) { return t > L + new_end && t <= L + D; });
  // A clip at 10 with length 8, trimmed to 2..6, ends up 4 long. An event at 13 moves to 11; one
  // at 20, two into the next clip, moves to 16, and that clip's start goes from 18 to 14.
  for (int32_t i = 0; i < s.save.event_count; ++i) {
    float& t = s.save.events[i].time;
    // Later clips' events move back by what the clip lost; the kept part's
    // by the cut start.
    if (t > L + new_end) t -= D - new_length;
    else if (t >= L + new_start) t -= new_start;
  }
  c.length = new_length;
  Replay_LayoutClipTimes();
  Replay_SetPlayhead(c.start);
  Replay_ReturnToTimeline(1);
  return 1;
}

// The timeline's marks are cleared whether or not the trim went through.
void Replay_FinishTrimClip(float new_start, float new_end) {
  if (Replay_BeginTrimClip()) Replay_TrimClip(new_start, new_end);
  VelkoMenu_ReelClearTimelineMarks(&REELCL::S().timeline);
}

ReelClipEntry* Replay_GetClipEntry(int32_t n) {
  return n >= 0 && n < REEL_CLIP_ENTRIES ? &REELCL::S().save.clips[n] : nullptr;
}

// Lengths 5, 3 and 4 give starts 0, 5 and 8, with 12 in the entry after them and as the reel
// length. Call it after any change to the order, count or length of clips.
void Replay_LayoutClipTimes() {
  ReelMakerSession& s = REELCL::S();
  float t = 0.0f;
  for (int32_t i = 0; i < s.clip_count; ++i) {
    s.save.clips[i].start = t;
    t += s.save.clips[i].length;
  }
  if (s.clip_count < REEL_CLIP_ENTRIES) s.save.clips[s.clip_count].start = t;
  s.reel_length = t;
}

float Replay_GetClipEndTime(int32_t n) {
  const ReelMakerSession& s = REELCL::S();
  if (n < 0 || n >= s.clip_count) return 0.0f;
  if (n < s.clip_count - 1) return s.save.clips[n + 1].start;
  return s.save.clips[n].length + s.save.clips[n].start;
}

// Walks backwards because a speed event holds until the next one or the reel's end, which boundary
// keeps. For a reel of 20 with speed 0.5 at 10, speed 1 at 14 and a pause of 2 at 16, the pause
// adds 2 and the slow stretch of 4 adds another 4, giving 26. Speeds under 0.1 add nothing, which
// also keeps zero out of the division.
float Replay_GetReelOutputDuration() {
  const ReelMakerSession& s = REELCL::S();
  float result = s.reel_length, boundary = s.reel_length;
  for (int32_t i = s.save.event_count - 1; i >= 0; --i) {
    const ReelEditEvent& e = s.save.events[i];
    if (!(e.time < s.reel_length)) continue;
    if (e.type == REEL_KIND_PAUSE) {
      result += e.slot_a.f;
    } else if (e.type == REEL_KIND_SPEED) {
      if (e.time < boundary && e.slot_a.f >= 0.1f) result += (1.0f / e.slot_a.f - 1.0f) * (boundary - e.time);
      boundary = e.time;
    }
  }
  return result;
}
