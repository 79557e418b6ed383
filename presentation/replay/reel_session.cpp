/*
 * Holds the reel maker's single session and runs its life: choosing a replay, editing, saving and
 * loading. The session moves through states kept in the low two bits of one word, and
 * Replay_ReelMakerFrame sends each frame's input to the step method of the current page.
 * Documents, clips and overlay subjects have a memory form with window offsets and a saved form
 * with relative ones, and fix and unfix calls must stay paired around copies and saves. The
 * document front belongs to the main heap and outlives the editing screen, while the reel and
 * candidate buffers come from the reel heap.
 */
#include "presentation/replay/reel_session.h"

#include <algorithm>
#include <cstring>

#include "engine/hash/name_hash.h"
#include "engine/memory/heap.h"
#include "engine/memory/main_heap.h"
#include "league/game_mode/settings/settings_sections.h"
#include "league/records/player_data.h"
#include "league/records/teams/team_data.h"
#include "league/roster/history/arena_records.h"
#include "league/roster/roster_data.h"
#include "league/roster/roster_snapshot.h"
#include "presentation/replay/instant_replay.h"
#include "presentation/replay/reel_cameras.h"
#include "presentation/replay/reel_clips.h"
#include "presentation/replay/reel_drawing.h"
#include "presentation/replay/reel_events.h"
#include "presentation/replay/reel_playback.h"
#include "presentation/replay/reel_export.h"
#include "presentation/replay/reel_texts.h"
#include "presentation/replay/replay_documents.h"
#include "presentation/replay/replay_recorder.h"
#include "presentation/replay/replay_stream.h"
#include "ui/menu/lists/list_input.h"
#include "ui/menu/lists/menu_list.h"
#include "ui/menu/menu_process.h"

namespace reel_session_local {

constexpr uint32_t kFileHash = Util_HashNameConst("reelmaker");
constexpr uint32_t kNotEnoughMemory = 0x31F64BD5u;

ReelMakerSession g_session;
// Services are optional function pointers, so each one is tested before it is called.
REEL_MAKER_SERVICES g_services;
const uint8_t* g_player_base = nullptr;
int32_t g_player_count = 0;
uint32_t g_player_record = 0;
uint8_t* g_replay_buffer = nullptr;  // a chosen replay's whole file

// Rounds up to a multiple of four: 5 becomes 8 and 8 stays 8.
uint32_t Round4(uint32_t v) { return (v + 3u) & ~3u; }

void Message(uint32_t text) {
  if (g_services.Ui_ShowMessage) g_services.Ui_ShowMessage(text);
}

KZHEAPINTERFACE* Heap() { return g_services.GameMode_GetReelHeap ? g_services.GameMode_GetReelHeap() : nullptr; }

// Takes the pointer by reference and clears it, so freeing the same block twice is harmless.
void FreeBlock(uint8_t*& block) {
  if (!block) return;
  if (KZHEAPINTERFACE* heap = Heap()) heap->Free(block, kFileHash, __LINE__);
  block = nullptr;
}

// Self-relative form of a 32-bit window pointer field: target - field + 1.
void MakeRelative(uint32_t* field) {
  // A field at offset 1000 naming 1064 becomes 65. The added 1 keeps a relative value of 0 free to
  // mean null, and Target undoes it: 65 + 1000 - 1 = 1064.
  if (*field) *field = *field - Window_ToOffset(field) + 1u;
}
// The absolute pointer a saved field names, 0 for none.
uint32_t Target(const uint32_t* field) { return *field ? *field + Window_ToOffset(field) - 1u : 0u; }

// 1 when [target, target + bytes) lies inside [front, front + size).
bool Inside(uint32_t target, uint32_t bytes, const uint8_t* front, uint32_t size) {
  // The sums are done in 64 bits so that a large target or size cannot wrap round and appear to
  // fit.
  const uint64_t lo = Window_ToOffset(front);
  return target >= lo && uint64_t{target} + bytes <= lo + size;
}

}  // namespace reel_session_local

namespace REELSL = reel_session_local;

ReelMakerSession& Replay_GetReelMaker() { return REELSL::g_session; }

// Passing null empties the table, after which each service counts as absent.
void Replay_SetReelMakerServices(const REEL_MAKER_SERVICES* services) {
  REELSL::g_services = services ? *services : REEL_MAKER_SERVICES{};
}
const REEL_MAKER_SERVICES& Replay_GetReelMakerServices() { return REELSL::g_services; }

// Overwrites the whole session, pointers included, and frees nothing. Callers must first release
// the blocks they own or carry their pointers across, as Replay_StartReelMaker and
// Replay_CloseReelMakerScreen do.
void Replay_ResetReelMaker() {
  static const ReelMakerSession kDefault = [] {
    ReelMakerSession s{};
    s.current_clip = 0;
    s.selected_event = -1;
    s.in_mark = s.out_mark = -1.0f;
    s.speed = 1.0f;
    s.overlay_style = -1;
    s.camera_choice = 0;
    s.lens = 600.0f;
    s.subject = -1;
    s.side = 1;
    s.user_slot = -1;
    s.save_index = -1;
    s.page = REEL_PAGE_TIMELINE;
    s.photo_zoom = 3.25f;
    for (REEL_SOUND_VOICE& v : s.voices) v = {0, 1e30f};
    return s;
  }();
  ReelMakerSession& s = REELSL::g_session;
  s = kDefault;
  // The timeline is given the addresses of the session's own event array and count, so it is set
  // up after the assignment has replaced the session's contents.
  VelkoMenu_ReelInitTimeline(&s.timeline, s.save.events, &s.save.event_count, REEL_MAX_EVENTS);
}

uint32_t Replay_GetReelMakerState() { return REELSL::g_session.session_word & 3u; }
void Replay_SetReelMakerState(uint32_t state) {
  // The other bits of the word are kept; a state is limited to 0 to 3.
  REELSL::g_session.session_word = (REELSL::g_session.session_word & ~3u) | (state & 3u);
}
int32_t Replay_IsReelMakerBusy() { return Replay_GetReelMakerState() != REEL_STATE_NONE ? 1 : 0; }
int32_t Replay_IsReelMakerEditing() { return Replay_GetReelMakerState() == REEL_STATE_EDITING ? 1 : 0; }

// Null unless the session is editing, its screen is up and the clip index is valid.
REPLAY_STREAM* Replay_GetEditingClip() {
  const ReelMakerSession& s = REELSL::g_session;
  if (Replay_GetReelMakerState() != REEL_STATE_EDITING || !(s.flags & REEL_FLAG_EDITING_SCREEN)) return nullptr;
  if (s.current_clip < 0 || s.current_clip >= s.clip_count) return nullptr;
  return s.save.clips[s.current_clip].stream.get();
}

// True on any page other than the timeline, and on the timeline while a mark is open, provided the
// reel maker is busy.
int32_t Replay_IsReelMakerMuting() {
  const ReelMakerSession& s = REELSL::g_session;
  if (!Replay_IsReelMakerBusy()) return 0;
  return s.page != REEL_PAGE_TIMELINE || (s.timeline.flags & (REEL_MARKING | REEL_AWAITING)) ? 1 : 0;
}
int32_t Replay_IsReelSaving() { return REELSL::g_session.page == REEL_PAGE_SAVING ? 1 : 0; }
int32_t Replay_GetReelMakerClipCount() { return REELSL::g_session.clip_count; }
uint8_t* Replay_GetReelMakerBuffer() { return REELSL::g_session.reel_buffer; }
uint8_t* Replay_GetLoadedDocument() { return REELSL::g_session.document_front; }
uint8_t* Replay_GetCandidateDocument() { return REELSL::g_session.candidate_front; }
MENU_PROCESS* Replay_GetReelMakerProcess() { return REELSL::g_session.menu; }
int32_t Replay_GetReelMakerClipIndex() { return REELSL::g_session.current_clip; }
float Replay_GetPlayhead() { return REELSL::g_session.playhead; }
float Replay_GetReelLength() { return REELSL::g_session.reel_length; }
void Replay_SetReelLength(float seconds) { REELSL::g_session.reel_length = seconds; }

// The size of a block that can hold any document front: header, settings and the largest roster
// snapshot, each rounded to four bytes. Front buffers and the save image are laid out with this
// size, not with the size a particular front uses.
uint32_t Replay_GetReplayDocumentFrontSize() {
  return REELSL::Round4(REPLAY_DOCUMENT_HEADER_SIZE) + REELSL::Round4(GameMode_GetSettingsBlockSize()) +
         REELSL::Round4(RosterData_GetLargestSnapshotSize());
}

void Replay_MarkReelResume() { REELSL::g_session.flags |= REEL_FLAG_RESUME; }
uint32_t Replay_GetPhotoDataSize() { return 460800u; }

REPLAY_DOCUMENT* Replay_GetWorkingDocument() {
  uint8_t* b = REELSL::g_session.reel_buffer;
  if (!b) return nullptr;
  REPLAY_DOCUMENT* d = reinterpret_cast<REPLAY_DOCUMENT*>(b);
  // The reel buffer begins with the working document. Its stream reference is what tells a built
  // document from a zeroed buffer.
  return d->stream ? d : nullptr;
}
REPLAY_STREAM* Replay_GetWorkingStream() {
  REPLAY_DOCUMENT* d = Replay_GetWorkingDocument();
  return d ? d->stream.get() : nullptr;
}

void* Replay_GetReelMakerSnapshotBuffer() {
  // The snapshot goes into the working area right behind the space kept for a front.
  uint8_t* b = REELSL::g_session.reel_buffer;
  return Replay_IsReelMakerBusy() && b ? b + Replay_GetReplayDocumentFrontSize() : nullptr;
}

// ---------------------------------------------------------------- buffers

void Replay_PickPreviewSize(int32_t back_width, int32_t back_height, int32_t* width, int32_t* height) {
  // The limit is 1280 x 720 = 921600 pixels. A 1920 x 1080 back buffer gives the large preview and
  // 1024 x 768 = 786432 the small one; an unknown size of 0 x 0 also gives the small one.
  const bool large = int64_t{back_width} * back_height >= 921600;
  *width = large ? 1280 : 640;
  *height = large ? 720 : 360;
}

// Gets the candidate front first and then the reel buffer, keeping blocks that already exist.
// Success needs both. On failure the candidate is given back and the state returns to choosing,
// except when the export heap is not ready, where nothing has been touched yet.
int32_t Replay_AllocReelBuffers() {
  ReelMakerSession& s = REELSL::g_session;
  if (!REELSL::g_services.Replay_IsExportHeapReady || !REELSL::g_services.Replay_IsExportHeapReady()) return 0;
  int32_t bw = 0, bh = 0;
  if (REELSL::g_services.Gfx_GetBackBufferSize) REELSL::g_services.Gfx_GetBackBufferSize(&bw, &bh);
  Replay_PickPreviewSize(bw, bh, &s.preview_width, &s.preview_height);
  KZHEAPINTERFACE* heap = REELSL::Heap();
  const uint32_t front = Replay_GetReplayDocumentFrontSize();
  if (heap && !s.candidate_front)
    s.candidate_front = static_cast<uint8_t*>(heap->Alloc(front, 4, KZHEAP_PLACEMENT_HIGH, REELSL::kFileHash, __LINE__));
  if (heap && s.candidate_front && !s.reel_buffer) {
    // Leaves room for another front and 131072 bytes on the heap. The buffer gets its normal size
    // if that fits, otherwise what is left rounded down to four bytes, and none at all at or below
    // the smallest size. A reduced buffer can be edited in but HoldsImage refuses it for saving.
    const int64_t available = int64_t{heap->GetLargestAllocatable(4)} - (int64_t{front} + 131072);
    int64_t size = 0;
    if (available > REEL_BUFFER_NORMAL) size = REEL_BUFFER_NORMAL;
    else if (available > REEL_BUFFER_SMALLEST) size = available & ~int64_t{3};
    if (size > 0) {
      s.reel_buffer = static_cast<uint8_t*>(
          heap->Alloc(static_cast<uint32_t>(size), 4, KZHEAP_PLACEMENT_HIGH, REELSL::kFileHash, __LINE__));
      s.buffer_size = s.reel_buffer ? static_cast<int32_t>(size) : 0;
    }
  }
  if (s.candidate_front && s.reel_buffer) {
    // The clip area's unused part goes into every save: start it zeroed so
    // a save carries no stale memory.
    std::memset(s.reel_buffer, 0, static_cast<size_t>(s.buffer_size));
    // The buffer is split in two: the working area for the working document, then the clip area
    // where clips are stored one after another from clip_write.
    s.clip_area_base = s.clip_write = s.reel_buffer + REEL_WORKING_AREA;
    s.save.clips[0].stream = reinterpret_cast<REPLAY_STREAM*>(s.clip_area_base);
    return 1;
  }
  REELSL::Message(REELSL::kNotEnoughMemory);
  REELSL::FreeBlock(s.candidate_front);
  Replay_SetReelMakerState(REEL_STATE_CHOOSING);
  return 0;
}

void Replay_ReleaseReelMakerMemory() {
  ReelMakerSession& s = REELSL::g_session;
  REELSL::FreeBlock(s.reel_buffer);
  REELSL::FreeBlock(s.candidate_front);
  s.buffer_size = 0;
  s.clip_area_base = s.clip_write = nullptr;
  // A session that is editing keeps its state; otherwise it goes back to choosing.
  if (Replay_GetReelMakerState() != REEL_STATE_EDITING) Replay_SetReelMakerState(REEL_STATE_CHOOSING);
}

// ---------------------------------------------------------------- document front

int32_t Replay_TakeDocumentFront(const REPLAY_DOCUMENT* d) {
  ReelMakerSession& s = REELSL::g_session;
  if (!d || !s.document_front) return 0;
  const uint32_t used = REPLAY_DOCUMENT_HEADER_SIZE + d->settings_size + d->roster_size;
  const uint32_t front = Replay_GetReplayDocumentFrontSize();
  // The single copy below needs settings and roster to follow the header without gaps. Another
  // layout, or one larger than the front block, is refused before anything is overwritten.
  if (used > front || d->settings.get() != reinterpret_cast<const uint8_t*>(d) + REPLAY_DOCUMENT_HEADER_SIZE ||
      d->roster.get() != d->settings.get() + d->settings_size)
    return 0;
  std::memset(s.document_front, 0, front);
  // The snapshot's rows point at each other: it moves in its saved form.
  auto* roster = reinterpret_cast<ROSTERDATA*>(d->roster.get());
  // The source roster is unfixed for the length of the copy and fixed again straight after, so the
  // document passed in remains usable.
  if (!RosterData_UnfixSnapshot(roster)) return 0;
  std::memcpy(s.document_front, d, used);
  RosterData_FixSnapshot(roster, d->roster_size);
  REPLAY_DOCUMENT* f = reinterpret_cast<REPLAY_DOCUMENT*>(s.document_front);
  f->settings = s.document_front + REPLAY_DOCUMENT_HEADER_SIZE;
  f->roster = f->settings.get() + f->settings_size;
  if (!RosterData_FixSnapshot(reinterpret_cast<ROSTERDATA*>(f->roster.get()), f->roster_size)) return 0;
  // These references lead to parts behind the front that were not copied, so they are cleared.
  f->stream = nullptr;
  f->block_a = nullptr;
  f->block_b = nullptr;
  f->reserved[0] = f->reserved[1] = 0;
  s.save.front_size = used;
  return 1;
}

int32_t Replay_UnfixDocumentFront(uint8_t* front) {
  if (!front) return 0;
  REPLAY_DOCUMENT* f = reinterpret_cast<REPLAY_DOCUMENT*>(front);
  // The roster is unfixed while its field still holds a usable address. After MakeRelative the
  // field could no longer be followed directly.
  if (f->roster && !RosterData_UnfixSnapshot(reinterpret_cast<ROSTERDATA*>(f->roster.get()))) return 0;
  REELSL::MakeRelative(&f->settings.offset);
  REELSL::MakeRelative(&f->roster.offset);
  f->stream = nullptr;
  f->block_a = nullptr;
  f->block_b = nullptr;
  f->reserved[0] = f->reserved[1] = 0;
  return 1;
}

// The reverse of Replay_UnfixDocumentFront. The targets are worked out and checked first, and the
// fields are written only after the snapshot has been fixed, so a refused front keeps its relative
// fields.
int32_t Replay_FixDocumentFront(uint8_t* front, uint32_t size) {
  if (!front || size < REPLAY_DOCUMENT_HEADER_SIZE) return 0;
  REPLAY_DOCUMENT* f = reinterpret_cast<REPLAY_DOCUMENT*>(front);
  const uint32_t settings = REELSL::Target(&f->settings.offset);
  const uint32_t roster = REELSL::Target(&f->roster.offset);
  const uint32_t header = Window_ToOffset(front);
  // The front is laid out as the document writes it: settings right after
  // the header, the roster right after the settings, both inside.
  if (f->settings_size % 4 || f->settings_size < GameMode_GetSettingsBlockSize() || f->roster_size % 4 ||
      !f->roster_size ||
      uint64_t{REPLAY_DOCUMENT_HEADER_SIZE} + f->settings_size + f->roster_size > size ||
      settings != header + REPLAY_DOCUMENT_HEADER_SIZE || roster != settings + f->settings_size ||
      !REELSL::Inside(roster, f->roster_size, front, size) || f->stream || f->block_a || f->block_b)
    return 0;
  if (!RosterData_FixSnapshot(reinterpret_cast<ROSTERDATA*>(Window_FromOffset(roster)), f->roster_size)) return 0;
  f->settings.offset = settings;
  f->roster.offset = roster;
  return 1;
}

namespace reel_session_local {

const ROSTERDATA_TABLE& Table(const REPLAY_DOCUMENT* front, int32_t table) {
  return reinterpret_cast<const ROSTERDATA*>(front->roster.get())->header.tables[table];
}
const uint8_t* Row(const ROSTERDATA_TABLE& table, int32_t table_index, int32_t row) {
  return table.records.get() + static_cast<size_t>(row) * RosterData_GetTableInfo(table_index).record_bytes;
}

// Two fixed fronts' snapshots name the same game: one venue id, the same
// players in order (id and the flag word's top 6 bits) and the same two
// teams. The snapshot clears every appearance and staff reference, so
// those agree by construction.
bool SnapshotsAgree(const REPLAY_DOCUMENT* a, const REPLAY_DOCUMENT* b) {
  const ROSTERDATA_TABLE &va = Table(a, ROSTER_TABLE_STADIUMS), &vb = Table(b, ROSTER_TABLE_STADIUMS);
  if (va.count != vb.count) return false;
  if (va.count > 0) {
    const auto* x = reinterpret_cast<const STADIUMDATA*>(Row(va, ROSTER_TABLE_STADIUMS, 0));
    const auto* y = reinterpret_cast<const STADIUMDATA*>(Row(vb, ROSTER_TABLE_STADIUMS, 0));
    // The low 11 bits hold the venue id; the rest of the word may differ without making it another
    // game.
    if ((x->word48 & 0x7FFu) != (y->word48 & 0x7FFu)) return false;
  }
  const ROSTERDATA_TABLE &pa = Table(a, ROSTER_TABLE_PLAYERS), &pb = Table(b, ROSTER_TABLE_PLAYERS);
  // Equal counts are required before the loop so that one index is valid in both tables. The same
  // players in a different order count as a different game.
  if (pa.count != pb.count) return false;
  for (int32_t i = 0; i < pa.count; ++i) {
    const auto* x = reinterpret_cast<const PLAYERDATA*>(Row(pa, ROSTER_TABLE_PLAYERS, i));
    const auto* y = reinterpret_cast<const PLAYERDATA*>(Row(pb, ROSTER_TABLE_PLAYERS, i));
    if (x->unique_id != y->unique_id || (x->word32 >> 26) != (y->word32 >> 26)) return false;
  }
  const ROSTERDATA_TABLE &ta = Table(a, ROSTER_TABLE_TEAMS), &tb = Table(b, ROSTER_TABLE_TEAMS);
  if (ta.count != tb.count) return false;
  for (int32_t i = 0; i < ta.count; ++i)
    if (reinterpret_cast<const TEAMDATA*>(Row(ta, ROSTER_TABLE_TEAMS, i))->team_id !=
        reinterpret_cast<const TEAMDATA*>(Row(tb, ROSTER_TABLE_TEAMS, i))->team_id)
      return false;
  return true;
}

}  // namespace reel_session_local

// Expects the session's front in memory form and the candidate in saved form. The candidate is
// left in memory form, so it must be copied in afresh before the next comparison, as
// Replay_AcceptLoadedReplay does.
int32_t Replay_IsSameGame() {
  ReelMakerSession& s = REELSL::g_session;
  if (!s.document_front || !s.candidate_front) return 0;
  auto* own = reinterpret_cast<REPLAY_DOCUMENT*>(s.document_front);
  auto* candidate = reinterpret_cast<REPLAY_DOCUMENT*>(s.candidate_front);
  own->stream = nullptr;
  // The candidate is a saved file's front: its references to the parts
  // behind the front lead nowhere here.
  candidate->stream = nullptr;
  candidate->block_a = nullptr;
  candidate->block_b = nullptr;
  if (!own->roster || !Replay_FixDocumentFront(s.candidate_front, Replay_GetReplayDocumentFrontSize())) return 0;
  return REELSL::SnapshotsAgree(own, candidate) ? 1 : 0;
}

// ---------------------------------------------------------------- subjects

void Replay_SetReelPlayerBase(const uint8_t* first, int32_t count, uint32_t record_size) {
  REELSL::g_player_base = first;
  REELSL::g_player_count = count;
  REELSL::g_player_record = record_size;
}

// Turns each overlay subject into its byte distance from the first player record, since the
// records may lie elsewhere when the save is loaded. With records of 400 bytes, the fourth player
// becomes 1200. The first player becomes 0, so 0 is a valid subject in this form.
void Replay_MakeSubjectsRelative() {
  ReelMakerSession& s = REELSL::g_session;
  const uint32_t base = Window_ToOffset(REELSL::g_player_base);
  for (ReelEditEvent& e : s.save.events)
    if (e.type == REEL_KIND_OVERLAY) e.int_value = static_cast<int32_t>(static_cast<uint32_t>(e.int_value) - base);
}

void Replay_MakeSubjectsAbsolute() {
  ReelMakerSession& s = REELSL::g_session;
  const uint32_t base = Window_ToOffset(REELSL::g_player_base);
  // A distance has to fall inside the records and on the start of one: with 400-byte records 1200
  // is accepted and 1210 becomes 0. Without player records each subject becomes 0.
  const uint64_t span = uint64_t{REELSL::g_player_record} * static_cast<uint32_t>(std::max(REELSL::g_player_count, 0));
  for (ReelEditEvent& e : s.save.events) {
    if (e.type != REEL_KIND_OVERLAY) continue;
    const uint32_t distance = static_cast<uint32_t>(e.int_value);
    // A word outside the in-match player records names no subject.
    const bool valid = REELSL::g_player_base && REELSL::g_player_record && distance < span &&
                       distance % REELSL::g_player_record == 0;
    e.int_value = valid ? static_cast<int32_t>(base + distance) : 0;
  }
}

// Checks the subject again at each use, because the records can be unbound while events still name
// them. Null is returned for 0, for an address outside the records and for one between two record
// starts.
const PLAYERDATA* Replay_GetOverlaySubject(int32_t subject) {
  const uint32_t base = Window_ToOffset(REELSL::g_player_base);
  const uint32_t record = REELSL::g_player_record;
  const uint64_t span = uint64_t{record} * static_cast<uint32_t>(std::max(REELSL::g_player_count, 0));
  // This wraps when the subject lies below the base, which is why that case is tested separately
  // below.
  const uint64_t distance = uint64_t{static_cast<uint32_t>(subject)} - base;
  if (!REELSL::g_player_base || !record || !subject || static_cast<uint32_t>(subject) < base || distance >= span ||
      distance % record)
    return nullptr;
  return static_cast<const PLAYERDATA*>(Window_FromOffset(static_cast<uint32_t>(subject)));
}

// ---------------------------------------------------------------- the save image

uint32_t Replay_GetReelSaveSize() {
  // The image is a front, then the save block, then a full clip area, whatever the clips actually
  // use.
  return REEL_SAVED_CLIP_AREA + Replay_GetReplayDocumentFrontSize() + sizeof(ReelMakerSaveBlock);
}

// Assembles the image in place, directly in front of the clip area, so the clips themselves need
// no copying. The front and save block overwrite the tail of the working area. With only_locate
// set nothing is written and the address alone is returned, which is how loading finds data
// already read there.
uint8_t* Replay_BuildReelSaveImage(int32_t only_locate) {
  ReelMakerSession& s = REELSL::g_session;
  if (!s.clip_area_base) return nullptr;
  const uint32_t front = Replay_GetReplayDocumentFrontSize();
  uint8_t* start = s.clip_area_base - (front + sizeof(ReelMakerSaveBlock));
  if (!only_locate) {
    if (s.document_front) std::memcpy(start, s.document_front, front);
    std::memcpy(s.clip_area_base - sizeof(ReelMakerSaveBlock), &s.save, sizeof(ReelMakerSaveBlock));
  }
  return start;
}

namespace reel_session_local {
// The image spans a whole saved clip area: only a buffer of the normal
// size holds it, a reduced one would be read or written past its end.
bool HoldsImage() {
  const ReelMakerSession& s = g_session;
  return s.reel_buffer && s.buffer_size >= static_cast<int32_t>(REEL_BUFFER_NORMAL);
}
}  // namespace reel_session_local

// Puts the live session into saved form and must be matched by Replay_RestoreAfterSave before
// clips, subjects or the front are used again. The saving page set here is what makes
// Replay_ReelMakerActivated do that when the editing screen returns.
int32_t Replay_PrepareReelSave() {
  ReelMakerSession& s = REELSL::g_session;
  if (!REELSL::HoldsImage()) {
    REELSL::Message(REELSL::kNotEnoughMemory);
    return 0;
  }
  s.page = REEL_PAGE_SAVING;
  for (int32_t i = 0; i < s.clip_count; ++i) Replay_UnfixStream(s.save.clips[i].stream.get());
  Replay_MakeSubjectsRelative();
  Replay_UnfixDocumentFront(s.document_front);
  return 1;
}

void Replay_RestoreAfterSave() {
  ReelMakerSession& s = REELSL::g_session;
  // Streams are fixed with the size recorded in their clip entry, since they lie packed in the
  // clip area.
  for (int32_t i = 0; i < s.clip_count; ++i)
    Replay_FixStream(s.save.clips[i].stream.get(), static_cast<uint32_t>(s.save.clips[i].size));
  Replay_MakeSubjectsAbsolute();
  Replay_FixDocumentFront(s.document_front, Replay_GetReplayDocumentFrontSize());
}

// Bytes 0 to 3 receive the checksum and 4 to 7 the version. The version is written first because
// the checksum covers everything from byte 4 on. Both lie over the start of the front, so loading
// clears these eight bytes before using it.
void Replay_SealReelSave(uint8_t* image, uint32_t size) {
  if (!image || size < 8) return;
  const uint32_t version = REEL_SAVE_VERSION;
  std::memcpy(image + 4, &version, 4);
  const uint32_t crc = Util_Crc32(image + 4, size - 4);
  std::memcpy(image, &crc, 4);
}

namespace reel_session_local {

bool FloatIn(float v, float lo, float hi) { return v >= lo && v <= hi; }  // false for NaN

// Kinds and parameter ranges of every record in use; the rest are empty.
bool EventsHold(const ReelMakerSaveBlock& b, float reel_length) {
  if (b.event_count < 0 || b.event_count > REEL_MAX_EVENTS) return false;
  float previous = 0.0f;
  for (int32_t i = 0; i < REEL_MAX_EVENTS; ++i) {
    const ReelEditEvent& e = b.events[i];
    // Records past the count must have type 0. The subject conversions walk the whole array and go
    // by type alone, so a leftover overlay event would be converted as well.
    if (i >= b.event_count) {
      if (e.type != 0) return false;
      continue;
    }
    // Times must not go backwards. The searches and event windows in playback stop early on the
    // strength of this order; equal times are allowed.
    if (!FloatIn(e.time, 0.0f, reel_length) || e.time < previous) return false;
    previous = e.time;
    // A slot's kind says how to read its value: 1 for a float, 2 for an integer.
    const bool f1 = e.slot_a.kind == 1, i1 = e.slot_a.kind == 2;
    switch (e.type) {
      case REEL_KIND_CAMERA:
        if (!i1 || e.slot_a.i < 0 || e.slot_a.i > 78) return false;
        break;
      case REEL_KIND_SPAN_START:
      case REEL_KIND_SPAN_END:
        // Written as a negated comparison so that NaN is refused too.
        if (!f1 || !(e.slot_a.f >= 0.0f) || !(e.slot_b.f >= 0.0f)) return false;
        break;
      case REEL_KIND_SPEED:
        // The lower bound also keeps the speed from being zero, which matters because
        // Replay_AdvancePlayhead divides by it during a pause.
        if (!f1 || !FloatIn(e.slot_a.f, 0.1f, 3.0f)) return false;
        break;
      case REEL_KIND_CAPTION:
        if (!f1 || !FloatIn(e.slot_a.f, 0.2f, 3.0f) || e.slot_b.i < 0 || e.slot_b.i > 11) return false;
        break;
      case REEL_KIND_OVERLAY:
        // Style -1 is accepted here and makes playback hide the overlay.
        if (!i1 || e.slot_a.i < -1 || e.slot_a.i > 4) return false;
        break;
      case REEL_KIND_FADE:
        if (!f1 || !FloatIn(e.slot_a.f, 0.1f, 3.0f)) return false;
        break;
      case REEL_KIND_PAUSE:
        if (!f1 || !FloatIn(e.slot_a.f, 0.0f, 2.5f)) return false;
        break;
      case REEL_KIND_SOUND:
        if (!i1 || e.slot_a.i < 0 || e.slot_a.i > 77) return false;
        break;
      default:
        return false;
    }
  }
  return true;
}

// The clip sizes in saved order: count, and 0 when one does not fit.
int32_t ClipTableHolds(const ReelMakerSaveBlock& b, uint32_t clip_area_bytes, float* length) {
  uint64_t total = 0;
  int32_t n = 0;
  *length = 0.0f;
  // A nonzero stream field merely marks an entry as used; its value is replaced on loading. The
  // first zero ends the table.
  while (n < REEL_CLIP_ENTRIES && b.clips[n].stream.offset) {
    const ReelClipEntry& c = b.clips[n];
    // A bad entry gives -1 and an empty table 0, and the caller refuses both by asking for at
    // least one clip.
    if (n >= REEL_MAX_CLIPS || c.size < static_cast<int32_t>(REPLAY_STREAM_MIN_SIZE) || c.size % 4 ||
        !FloatIn(c.length, 0.0f, 1e6f))
      return -1;
    // Summed in 64 bits and compared after each clip, so large sizes cannot wrap to a small total.
    total += static_cast<uint32_t>(c.size);
    if (total > clip_area_bytes) return -1;
    *length += c.length;
    ++n;
  }
  return n;
}

}  // namespace reel_session_local

// Goes from cheap to costly: size, version and checksum, then the clip table, the events and
// finally the contents of clips and front. The events come after the clips because their times are
// checked against the total clip length.
int32_t Replay_CheckReelSave(uint8_t* image, uint32_t size, uint32_t clip_area_bytes) {
  const uint32_t front = Replay_GetReplayDocumentFrontSize();
  if (!image || size != Replay_GetReelSaveSize() || clip_area_bytes > REEL_SAVED_CLIP_AREA) return 0;
  uint32_t crc = 0, version = 0;
  std::memcpy(&crc, image, 4);
  std::memcpy(&version, image + 4, 4);
  if (version != REEL_SAVE_VERSION || crc != Util_Crc32(image + 4, size - 4)) return 0;
  ReelMakerSaveBlock block;
  std::memcpy(&block, image + front, sizeof block);
  float length = 0.0f;
  const int32_t clips = REELSL::ClipTableHolds(block, clip_area_bytes, &length);
  if (clips < 1 || !REELSL::EventsHold(block, length)) return 0;
  if (block.front_size > front || block.front_size < REPLAY_DOCUMENT_HEADER_SIZE) return 0;
  // The front and each clip through their own checks, on copies: the
  // image is left as it was.
  uint8_t* area = image + front + sizeof(ReelMakerSaveBlock);
  // Clips are packed in table order, so each one starts where the sizes before it add up: clips of
  // 100 and 60 bytes lie at 0 and 100. The offset is advanced before the index for that reason.
  for (int32_t i = 0, at = 0; i < clips; at += block.clips[i].size, ++i) {
    auto* copy = static_cast<uint8_t*>(Window_AllocPages(static_cast<uint32_t>(block.clips[i].size), 1));
    if (!copy) return 0;
    std::memcpy(copy, area + at, static_cast<size_t>(block.clips[i].size));
    // Fixing rewrites the stream, so it is tried on a copy that is freed whatever the result.
    const int32_t ok = Replay_FixStream(reinterpret_cast<REPLAY_STREAM*>(copy), static_cast<uint32_t>(block.clips[i].size));
    Window_FreePages(copy, static_cast<uint32_t>(block.clips[i].size));
    if (!ok) return 0;
  }
  auto* f = static_cast<uint8_t*>(Window_AllocPages(front, 1));
  if (!f) return 0;
  std::memcpy(f, image, front);
  // The checksum and version lie over the first eight bytes, which the front check must see as
  // zero.
  std::memset(f, 0, 8);
  const int32_t ok = Replay_FixDocumentFront(f, front);
  Window_FreePages(f, front);
  return ok;
}

// Expects the image to have been read into the place Replay_BuildReelSaveImage reports. It is
// checked as a whole before the session is touched, so a refused save leaves the session's clips
// and events unchanged.
int32_t Replay_RestoreReelFromSave() {
  ReelMakerSession& s = REELSL::g_session;
  if (!REELSL::HoldsImage() || !s.document_front) {
    REELSL::Message(REELSL::kNotEnoughMemory);
    return 0;
  }
  const uint32_t front = Replay_GetReplayDocumentFrontSize();
  uint8_t* image = Replay_BuildReelSaveImage(1);
  if (!Replay_CheckReelSave(image, Replay_GetReelSaveSize(), REEL_SAVED_CLIP_AREA)) return 0;
  // 1. The save block and the document front back in place.
  std::memcpy(&s.save, s.clip_area_base - sizeof(ReelMakerSaveBlock), sizeof(ReelMakerSaveBlock));
  // The save block and front are copied out first because they lie in the working area, where
  // Replay_RestartFromLoadedReel later builds its document.
  std::memcpy(s.document_front, image, front);
  std::memset(s.document_front, 0, 8);
  Replay_FixDocumentFront(s.document_front, front);
  VelkoMenu_ReelInitTimeline(&s.timeline, s.save.events, &s.save.event_count, REEL_MAX_EVENTS);
  s.flags |= REEL_FLAG_RESUME;
  // 2-4. The clip table over the clip area, the times and the write position.
  uint8_t* at = s.clip_area_base;
  s.clip_count = 0;
  // Stops at the same entry as the check did. Each saved stream value is replaced by the clip's
  // real place, found by adding up the sizes.
  while (s.clip_count < REEL_CLIP_ENTRIES && s.save.clips[s.clip_count].stream.offset) {
    ReelClipEntry& c = s.save.clips[s.clip_count];
    c.stream = reinterpret_cast<REPLAY_STREAM*>(at);
    at += c.size;
    ++s.clip_count;
  }
  Replay_LayoutClipTimes();
  s.clip_write = at;
  // 5. Memory form: every clip fixed (each passed its check above).
  for (int32_t i = 0; i < s.clip_count; ++i)
    Replay_FixStream(s.save.clips[i].stream.get(), static_cast<uint32_t>(s.save.clips[i].size));
  Replay_MakeSubjectsAbsolute();
  if (!Replay_RestartFromLoadedReel()) return 0;
  // 6. The timeline.
  Replay_ReturnToTimeline(1);
  return 1;
}

int32_t Replay_RestartFromLoadedReel() {
  ReelMakerSession& s = REELSL::g_session;
  // Cleared before the tests so that a failed restart is not taken for a pending load on the next
  // activation.
  s.flags &= ~REEL_FLAG_RESUME;
  if (!s.reel_buffer || s.clip_count < 1) return 0;
  REPLAY_DOCUMENT* d = Replay_BuildDocument(s.reel_buffer, REEL_WORKING_AREA);
  if (!d) return 0;
  ReelClipEntry& c0 = s.save.clips[0];
  // The first clip must fit the stream space of the newly built document, as it is copied there.
  if (static_cast<uint32_t>(c0.size) > d->stream_size) return 0;
  // A memory-form stream holds window offsets of its own place: copy the
  // saved form and fix both.
  REPLAY_STREAM* clip = c0.stream.get();
  Replay_UnfixStream(clip);
  std::memcpy(d->stream.get(), clip, static_cast<size_t>(c0.size));
  Replay_FixStream(clip, static_cast<uint32_t>(c0.size));
  if (!Replay_FixStream(d->stream.get(), static_cast<uint32_t>(c0.size))) return 0;
  Replay_StartReelPlayback();
  return 1;
}

// ---------------------------------------------------------------- menus and match hooks

namespace reel_session_local {
int32_t g_saved_sides[28];
int32_t g_package_loaded = 0;
}  // namespace reel_session_local

void Replay_OpenReelMakerScreen(MENU_PROCESS*) {
  const REEL_MAKER_SERVICES& v = REELSL::g_services;
  // Timeline playback changes these broadcast sides, so they are stored for
  // Replay_CloseReelMakerScreen to put back. Without the service 0 is stored.
  for (int32_t n = 0; n < 28; ++n) REELSL::g_saved_sides[n] = v.Camera_GetBroadcastSide ? v.Camera_GetBroadcastSide(n) : 0;
  Replay_GetReelMakerTextHandler().LinkFront(&KZLOCALIZE_PARAMETER_HANDLER_LIST::SENTINEL);
}

void Replay_CloseReelMakerScreen(MENU_PROCESS*) {
  const REEL_MAKER_SERVICES& v = REELSL::g_services;
  for (int32_t n = 0; n < 28; ++n)
    if (v.Camera_SetBroadcastSide) v.Camera_SetBroadcastSide(n, REELSL::g_saved_sides[n]);
  ReelMakerSession& s = REELSL::g_session;
  REELSL::FreeBlock(s.reel_buffer);
  s.clip_area_base = s.clip_write = nullptr;
  Replay_GetReelMakerTextHandler().Unlink();
  // Voices are stopped before the reset, which would otherwise wipe the numbers needed to stop
  // them. The reel buffer is freed ahead of it for the same reason.
  Replay_StopReelSounds();
  Replay_ReleaseReelReplayBuffer();
  uint8_t* front = s.document_front;
  uint8_t* candidate = s.candidate_front;
  Replay_ResetReelMaker();
  // The front block stays with the replay session that owns it.
  s.document_front = front;
  s.candidate_front = candidate;
  REELSL::FreeBlock(s.candidate_front);
}

namespace reel_session_local {
// The chosen replay's match is set up: its front's size into the save
// block, and the session edits for the controller that brought it here.
void BeginEditing(MENU_PROCESS* menu) {
  ReelMakerSession& s = g_session;
  s.user_slot = menu ? VelkoMenu_GetEventController(menu) : -1;
  if (s.document_front) {
    REPLAY_DOCUMENT* f = reinterpret_cast<REPLAY_DOCUMENT*>(s.document_front);
    s.save.front_size = REPLAY_DOCUMENT_HEADER_SIZE + f->settings_size + f->roster_size;
    f->stream = nullptr;
  }
  Replay_SetReelMakerState(REEL_STATE_EDITING);
}
}  // namespace reel_session_local

// A fresh start resets the session and opens the replay picker. With a resume pending it goes
// straight on to editing, and a session already loading does the same. A session that is still
// choosing or already editing is left alone.
void Replay_StartReelMaker(MENU_PROCESS* menu) {
  ReelMakerSession& s = REELSL::g_session;
  uint32_t state = Replay_GetReelMakerState();
  if (state == REEL_STATE_EDITING) return;
  if (state == REEL_STATE_NONE) {
    // The reset clears the flags and pointers, so the resume flag and the front are taken out
    // beforehand and put back.
    const uint32_t resume = s.flags & REEL_FLAG_RESUME;
    uint8_t* front = s.document_front;
    Replay_ResetReelMaker();
    s.document_front = front;
    s.flags |= resume;
    s.menu = menu;
    if (!resume) {
      s.clip_count = 0;
      for (ReelClipEntry& c : s.save.clips) c.stream = nullptr, c.length = 0.0f;
      Replay_SetReelMakerState(REEL_STATE_CHOOSING);
      Replay_SetConfiguredTool(0);
      s.grid_row = s.grid_column = 0;
      s.page = REEL_PAGE_TIMELINE;
      if (REELSL::g_services.Ui_PushMenu) REELSL::g_services.Ui_PushMenu(menu, REEL_MENU_OPENING_PICKER);
      return;
    }
    // The local copy changes along with the session so that the test below sees the new state and
    // begins editing in the same call.
    Replay_SetReelMakerState(state = REEL_STATE_LOADING);
  }
  if (state == REEL_STATE_LOADING) REELSL::BeginEditing(menu);
}

// Runs whenever the editing screen comes up and tells three cases apart: a saved reel to restore,
// an empty reel that takes the whole replay as its first clip, and a return from saving. If a
// restore or first clip fails, the reel maker is abandoned.
void Replay_ReelMakerActivated(MENU_PROCESS* menu) {
  ReelMakerSession& s = REELSL::g_session;
  s.flags |= REEL_FLAG_EDITING_SCREEN;
  // A replay chosen in the opening picker brings the editing screen up over
  // its match with the entry menu still covered: the session edits from here.
  if (Replay_GetReelMakerState() == REEL_STATE_LOADING) REELSL::BeginEditing(menu);
  if (s.flags & REEL_FLAG_RESUME) {
    // The save-file manager has read the chosen reel save into the image.
    if (!Replay_RestoreReelFromSave()) return Replay_AbandonReelMaker(menu);
  } else if (s.clip_count == 0) {
    if (!Replay_AddWholeReplayClip(s.save_index)) return Replay_AbandonReelMaker(menu);
    Replay_StartReelPlayback();
  } else if (s.page == REEL_PAGE_SAVING) {
    Replay_RestoreAfterSave();
  }
  // The cut page keeps its place when the screen comes back; other pages give way to the timeline.
  if (s.page != REEL_PAGE_CUT) Replay_ReturnToTimeline(1);
}

void Replay_ShowNoClipsMessage(MENU_PROCESS*) {
  ReelMakerSession& s = REELSL::g_session;
  // Shown once per session; the reset clears the mark.
  if (s.clip_count || s.no_clips_shown) return;
  s.no_clips_shown = 1;
  REELSL::Message(0x2F583FC7u);
}

void Replay_AbandonReelMaker(MENU_PROCESS*) {
  if (REELSL::g_services.Replay_AbandonToFrontEnd) REELSL::g_services.Replay_AbandonToFrontEnd();
}

// While choosing there is nothing to lose, so no question is asked. Elsewhere the answer is no if
// the confirm service is absent.
int32_t Replay_ConfirmReplayView() {
  if (Replay_GetReelMakerState() == REEL_STATE_CHOOSING) return 1;
  return REELSL::g_services.Ui_Confirm && REELSL::g_services.Ui_Confirm(0x0D1BE1A4u) ? 1 : 0;
}

void Replay_LoadReelMakerUi() {
  if (!Replay_IsReelMakerBusy() || !REELSL::g_services.GameMode_LoadReelMakerPackage) return;
  // The result is remembered so that Replay_UnloadReelMakerUi releases the package only if it was
  // loaded.
  REELSL::g_package_loaded =
      REELSL::g_services.GameMode_LoadReelMakerPackage(REEL_LAYOUT_CONTEXT, u"HighlightCreate.iff");
}

void Replay_BindReelMakerUi() {
  if (!Replay_IsReelMakerBusy()) return;
  // The match's player records: overlay subjects are saved and loaded
  // relative to them.
  int32_t count = 0;
  uint32_t record_size = 0;
  const auto records = REELSL::g_services.Main_GetMatchPlayerRecords;
  const uint8_t* first = records ? records(&count, &record_size) : nullptr;
  // Count and record size are forced to 0 without records, so subject lookups fail instead of
  // using a stale range.
  Replay_SetReelPlayerBase(first, first ? count : 0, first ? record_size : 0);
  ReelMakerSession& s = REELSL::g_session;
  int32_t w = 0, h = 0;
  if (REELSL::g_services.Gfx_GetBackBufferSize) REELSL::g_services.Gfx_GetBackBufferSize(&w, &h);
  Replay_PickPreviewSize(w, h, &s.preview_width, &s.preview_height);
  Replay_ResizePreviewTargets();
  Replay_FindReelLayoutElements();
}

void Replay_UnloadReelMakerUi() {
  // The player base goes first, after which overlay subjects resolve to null.
  Replay_SetReelPlayerBase(nullptr, 0, 0);
  Replay_ReleasePreviewTargets();
  // The overlay records of the reel's elements hold the package's layouts.
  Replay_ReleaseReelOverlays();
  Replay_ClearReelLayoutElements();
  if (!REELSL::g_package_loaded) return;
  if (REELSL::g_services.GameMode_ReleaseReelMakerPackage)
    REELSL::g_services.GameMode_ReleaseReelMakerPackage(REEL_LAYOUT_CONTEXT);
  REELSL::g_package_loaded = 0;
}

// Does nothing until the session is editing. The page step comes first, then the camera and status
// values follow from what it changed. Without the input service the page still runs, with no
// buttons and centred sticks.
void Replay_ReelMakerFrame(MENU_PROCESS* menu, float frame_time) {
  ReelMakerSession& s = REELSL::g_session;
  if (Replay_GetReelMakerState() != REEL_STATE_EDITING) return;
  uint32_t pressed = 0;
  float right = 0.0f, left = 0.0f, x = 0.0f, y = 0.0f;
  if (REELSL::g_services.Ui_ReadReelInput) REELSL::g_services.Ui_ReadReelInput(menu, &pressed, &right, &left, &x, &y);
  switch (s.page) {
    case REEL_PAGE_CUT:
      // The cut page gets finished scrub speeds, with the right trigger taking precedence, while
      // the timeline receives the raw triggers and works this out itself.
      Replay_CutPageStep(frame_time, Replay_GetScrubSpeed(right),
                         Replay_GetScrubSpeed(right) == 0.0f ? -Replay_GetScrubSpeed(left) : 0.0f, pressed);
      break;
    case REEL_PAGE_TIMELINE:
      if (s.flags & REEL_FLAG_PHOTO_MASK) {
        // In photo mode the timeline still advances but sees no buttons, because they go to the
        // photo step.
        Replay_TimelineStep(frame_time, right, left, 0);
        Replay_PhotoStep(menu, frame_time, pressed);
      } else {
        Replay_TimelineStep(frame_time, right, left, pressed);
        Replay_TimelineAccept(menu, pressed);
      }
      break;
    case REEL_PAGE_EXPORTING: Replay_ExportStep(menu, pressed); break;
    case REEL_PAGE_PLACING: {
      float lx = 0.0f, ly = 0.0f;
      Replay_GetGraphicPlacementLimits(&lx, &ly);
      Replay_GraphicPlacementStep(frame_time, x, y, lx, ly, pressed);
      break;
    }
    case REEL_PAGE_FREE_CAMERA:
      Replay_FreeCameraStep(frame_time);
      // Accept opens the four-row dialog; its row comes back through
      // Replay_ChooseFreeCameraRow.
      if ((pressed & 4u) && REELSL::g_services.Ui_PushMenu) REELSL::g_services.Ui_PushMenu(menu, 0x714A3026u);
      break;
    case REEL_PAGE_PICKER: Replay_PickerStep(menu, pressed); break;
    case REEL_PAGE_SLIDER: Replay_SliderStep(menu, pressed); break;
    default: break;
  }
  Replay_StepReelCamera(frame_time);
  Replay_UpdateStatusValues(frame_time);
  // Stored last, so the next timeline step can compare it with the flag and notice that the free
  // camera has just ended.
  s.free_camera_seen = (s.flags & REEL_FLAG_FREE_CAMERA) != 0;
}

void Replay_ReelMakerExited(MENU_PROCESS*) { REELSL::g_session.flags &= ~REEL_FLAG_EDITING_SCREEN; }
void Replay_ResetPickerFocus(MENU_PROCESS*) { REELSL::g_session.picker_row = 0; }
void Replay_ClearCutFailed(MENU_PROCESS*) { REELSL::g_session.flags &= ~REEL_FLAG_CUT_FAILED; }

void Replay_TimelineBack(MENU_PROCESS* menu, int32_t held_input) {
  if (held_input == 3 && REELSL::g_services.Ui_PushMenu) REELSL::g_services.Ui_PushMenu(menu, 0xB84FEC11u);
}

void Replay_TimelineAccept(MENU_PROCESS* menu, uint32_t pressed) {
  ReelMakerSession& s = REELSL::g_session;
  if (!(pressed & 4u) || s.page != REEL_PAGE_TIMELINE || s.ui_hidden) return;
  // While a mark is open accept acts on the mark; otherwise it uses the current tool.
  if (s.timeline.flags & (REEL_MARKING | REEL_AWAITING)) {
    VelkoMenu_ReelMarkAction(&s.timeline, menu);
    return;
  }
  Replay_UseTool();
}

void Replay_PickerStep(MENU_PROCESS*, uint32_t pressed) {
  ReelMakerSession& s = REELSL::g_session;
  // The event being configured went: the timeline returns.
  if (Replay_GetConfiguredTool() != REEL_TOOL_CAMERA && !Replay_GetPickerEvent()) return Replay_ReturnToTimeline(0);
  MENU_LIST* list = Replay_GetPickerListRecord();
  // A choice that keeps the page open (an overlay's style, then its player;
  // a camera, then its side) changes the rows: the list takes them.
  if (list && (list->row_count != Replay_GetPickerCount() || list->selected_row != s.picker_row)) {
    VelkoMenu_RefreshLists(s.menu);
    VelkoMenu_SetListSelection(list, s.picker_row);
  }
  // Accept is the list's choice, at its selection.
  if (pressed & 4u) list ? static_cast<void>(VelkoMenu_ListAction(list, 0)) : Replay_ApplyPickerChoice(s.picker_row);
  else if (pressed & 8u) Replay_PickerBack();
}

void Replay_SliderStep(MENU_PROCESS*, uint32_t pressed) {
  if (pressed & 4u) Replay_SliderAccept();
  else if (pressed & 8u) Replay_SliderBack();
}

// Reuses an existing front block. If none can be allocated the state falls back to choosing and 0
// is returned.
int32_t Replay_OpenReplaySession(int32_t save_index) {
  ReelMakerSession& s = REELSL::g_session;
  s.save_index = save_index;
  s.flags &= ~(REEL_FLAG_EDITING_SCREEN | 1u << 11);
  // Taken from the main heap, unlike the reel and candidate buffers, so it must not be freed with
  // FreeBlock, which uses the reel heap.
  if (!s.document_front)
    s.document_front = static_cast<uint8_t*>(Main_GetMainHeap()->Alloc(Replay_GetReplayDocumentFrontSize(), 4,
                                                                        KZHEAP_PLACEMENT_HIGH, REELSL::kFileHash, __LINE__));
  Replay_SetReelMakerState(s.document_front ? REEL_STATE_LOADING : REEL_STATE_CHOOSING);
  return s.document_front ? 1 : 0;
}

void Replay_CloseReplaySession() {
  ReelMakerSession& s = REELSL::g_session;
  Replay_SetReelMakerState(REEL_STATE_NONE);
  s.flags &= ~REEL_FLAG_RESUME;
  s.save_index = -1;
  if (s.document_front) Main_GetMainHeap()->Free(s.document_front, REELSL::kFileHash, __LINE__);
  s.document_front = nullptr;
}

// ---------------------------------------------------------------- replays read for the reel maker

uint32_t Replay_GetReelReplaySize() { return REEL_WORKING_AREA; }

// Allocates on first use and only while the reel maker is busy, so the result can be null.
uint8_t* Replay_GetReelReplayBuffer() {
  uint8_t*& b = REELSL::g_replay_buffer;
  if (!b && Replay_IsReelMakerBusy())
    b = static_cast<uint8_t*>(
        Main_GetMainHeap()->Alloc(REEL_WORKING_AREA, 4, KZHEAP_PLACEMENT_HIGH, REELSL::kFileHash, __LINE__));
  return b;
}

void Replay_ReleaseReelReplayBuffer() {
  if (REELSL::g_replay_buffer) Main_GetMainHeap()->Free(REELSL::g_replay_buffer, REELSL::kFileHash, __LINE__);
  REELSL::g_replay_buffer = nullptr;
}

// Outside editing a valid document is enough. While editing, the replay must also come from the
// same game as the session, or its clip would not match the loaded roster.
int32_t Replay_AcceptLoadedReplay(const void* image, uint32_t size) {
  if (!image || !Replay_CheckReplayDocument(image, size)) return 0;
  if (Replay_GetReelMakerState() != REEL_STATE_EDITING) return 1;
  // A clip source: its front, as the file holds it, against the session's.
  ReelMakerSession& s = REELSL::g_session;
  const uint32_t front = Replay_GetReplayDocumentFrontSize();
  if (!s.candidate_front || size < front) return 0;
  std::memcpy(s.candidate_front, image, front);
  std::memset(s.candidate_front, 0, 8);
  // A saved document's references count from their own field; a saved
  // front's from one past it.
  auto* f = reinterpret_cast<REPLAY_DOCUMENT*>(s.candidate_front);
  // For a field at 1000 naming 1064 the document holds 64 and a saved front 65. Null references
  // stay 0.
  for (uint32_t* field : {&f->settings.offset, &f->roster.offset})
    if (*field) *field += 1u;
  return Replay_IsSameGame();
}

// Turns the replay read by the picker into an open session. Until the viewing takes over, each
// failure leaves the block with the reel maker and the state at choosing.
int32_t Replay_OpenChosenReplay(MENU_PROCESS* menu, int32_t save_index) {
  ReelMakerSession& s = REELSL::g_session;
  uint8_t* block = REELSL::g_replay_buffer;
  if (!block || Replay_GetReelMakerState() != REEL_STATE_CHOOSING) return 0;
  auto* d = reinterpret_cast<REPLAY_DOCUMENT*>(block);
  if (!Replay_FixReplayDocumentFront(d, REEL_WORKING_AREA)) return 0;
  if (!Replay_OpenReplaySession(save_index)) {
    // The block goes back to its saved form, since it stays in g_replay_buffer and may be checked
    // or fixed again.
    Replay_UnfixReplayDocumentFront(d, 0);
    return 0;
  }
  if (!Replay_TakeDocumentFront(d)) {
    Replay_UnfixReplayDocumentFront(d, 0);
    // Undone by hand because Replay_CloseReplaySession would set the state to none and end the
    // choosing.
    Main_GetMainHeap()->Free(s.document_front, REELSL::kFileHash, __LINE__);
    s.document_front = nullptr;
    s.save_index = -1;
    Replay_SetReelMakerState(REEL_STATE_CHOOSING);
    return 0;
  }
  // The viewing owns the block from here (the menus it pushes may already
  // end it) and frees it through the main heap.
  REELSL::g_replay_buffer = nullptr;
  return Replay_OpenReplayViewing(menu, d, Main_GetMainHeap(), REEL_MENU_EDITING, 0);
}

int32_t Replay_TakeChosenReplayAsClip() {
  ReelMakerSession& s = REELSL::g_session;
  const uint8_t* block = REELSL::g_replay_buffer;
  if (!block || !s.reel_buffer || Replay_GetReelMakerState() != REEL_STATE_EDITING ||
      !Replay_CheckReplayDocument(block, REEL_WORKING_AREA))
    return 0;
  // The picker's block is copied and only the copy is fixed, so the block keeps its saved form and
  // can be reused for the next choice.
  std::memcpy(s.reel_buffer, block, REEL_WORKING_AREA);
  if (!Replay_FixReplayDocument(reinterpret_cast<REPLAY_DOCUMENT*>(s.reel_buffer), REEL_WORKING_AREA)) return 0;
  Replay_TakeLoadedReplayAsClip();
  return 1;
}
