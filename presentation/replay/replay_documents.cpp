/*
 * Converts saved replays and pressbooks between their stored form and the form the game plays,
 * builds pressbooks from the current match, and runs the viewing of either kind. In storage a
 * reference is a distance from its own field; fixing validates the layout and turns it into a
 * window offset, and unfixing reverses that. Opening a viewing only records the document and
 * pushes menus. The menu's events then start playback, which swaps in the document's settings,
 * teams and game type, and later end it, which restores the settings and frees the document. One
 * VIEWING record per kind carries what the end must undo.
 */
#include "presentation/replay/replay_documents.h"

#include <cstring>

#include "engine/memory/heap.h"
#include "gameplay/gametype/core/game_type_current.h"
#include "league/game_mode/season/historic_matchups.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/settings/settings_sections.h"
#include "league/game_mode/settings/user_setup.h"
#include "league/records/teams/team_data.h"
#include "league/roster/history/arena_records.h"
#include "league/roster/roster_data.h"
#include "league/roster/roster_lookup.h"
#include "league/roster/roster_snapshot.h"
#include "league/roster/uniform_lookup.h"
#include "presentation/overlay/pressbook/pressbook_capture.h"
#include "presentation/overlay/pressbook/pressbook_pages.h"
#include "presentation/replay/clip_store.h"
#include "presentation/replay/replay_stream.h"

namespace replay_documents_local {

REPLAY_DOCUMENT_SERVICES g_services{};
// The reason of the latest refusal. A later success does not clear it, and some failures, such as
// opening a null document, set none, so it means something only right after a check or fix has
// failed.
const char* g_error = "";
constexpr uint32_t kFileHash = 0x52444F43u;  // this file's allocations

// What the end of a viewing must undo. settings_copy doubles as the mark that playback began:
// while it is null the end only closes the menu and clears this record, and once it is set the end
// goes through Restore.
struct VIEWING {
  void* document;
  KZHEAPINTERFACE* heap;
  uint8_t* settings_copy;
  uint32_t settings_copy_size;
  int32_t active;
  int32_t leave_requested;
  int32_t recorder_slot;
  int32_t stream_fixed;  // replay: the document's stream made current by its match
  uint8_t* borrowed;  // pressbook: the stream memory borrowed for building
  uint32_t borrowed_size;
  // The records the match set-up named before: the document's snapshot
  // rows must not stay named once the document is freed.
  TEAMDATA* home_before;
  TEAMDATA* away_before;
  STADIUMDATA* venue_before;
};
VIEWING g_replay{};
VIEWING g_pressbook{};
PRESSBOOK_DOCUMENT* g_viewed_pressbook = nullptr;
// 1 takes the pages of the next pressbook from the viewer's selection, 0 has the best pages
// picked. Finishing a save puts it back to 0.
int32_t g_selection = 0;
PRESSBOOK_DOCUMENT* g_prepared = nullptr;

REPLAY_CHANNEL g_document_channel{Replay_ChannelId('C', 'd')};

// Yields 0 so that a check can record its reason and fail in one statement, whether its caller
// returns bool or int32_t.
int32_t Refuse(const char* why) {
  g_error = why;
  return 0;
}

// Rounds up to a multiple of 32: 33 gives 64, and 64 stays 64.
uint32_t Round32(uint32_t n) { return (n + 31u) & ~31u; }
uint32_t Round4(uint32_t n) { return (n + 3u) & ~3u; }

// Copies the bytes, so a field can be read from raw document memory whatever its alignment.
uint32_t Word(const void* base, uint32_t at) {
  uint32_t v;
  std::memcpy(&v, static_cast<const uint8_t*>(base) + at, 4);
  return v;
}
void SetWord(void* base, uint32_t at, uint32_t v) { std::memcpy(static_cast<uint8_t*>(base) + at, &v, 4); }

// Saved references are the target's distance from the field; 0 is none.
void MakeRelative(uint8_t* base, uint32_t at) {
  // A field at window offset 0x1010 that names 0x1040 ends up holding 0x30. The distance is
  // signed, as the target may lie before the field. A field cannot name itself, because a distance
  // of 0 reads as no reference.
  const uint32_t offset = Word(base, at);
  if (!offset) return;
  const int64_t rel = static_cast<int64_t>(offset) - static_cast<int64_t>(Window_ToOffset(base + at));
  SetWord(base, at, static_cast<uint32_t>(static_cast<int32_t>(rel)));
}
// Undoes MakeRelative from the field's present address, so the document may lie elsewhere than
// where it was saved. It must run once per field: a second pass would take the offset for a
// distance.
void MakeAbsolute(uint8_t* base, uint32_t at) {
  const int32_t rel = static_cast<int32_t>(Word(base, at));
  if (!rel) return;
  SetWord(base, at, Window_ToOffset(base + at + rel));
}
// The document offset a saved reference names; -1 for none.
int64_t Target(const uint8_t* base, uint32_t at) {
  // A value of 48 stored at offset 16 names offset 64. The result is only a number, so callers can
  // compare it with the expected place before following anything.
  const int32_t rel = static_cast<int32_t>(Word(base, at));
  return rel ? static_cast<int64_t>(at) + rel : -1;
}

void Call(void (*f)()) {
  if (f) f();
}

// ---------------------------------------------------------------- replay documents

constexpr uint32_t kReplayReferences[] = {16, 24, 32, 40, 48};

// Where the saved blocks lie; false when a reference or size does not hold.
struct REPLAY_LAYOUT {
  uint32_t total, settings, settings_size, roster, roster_size, stream, stream_size;
};
// Walks the blocks in order and demands that each begin exactly where the one before it ends:
// header, settings, roster, stream. If the header took 64 bytes, settings of 1000 and a roster of
// 200 would put the stream at 1264. The document is not changed, and out is only partly filled on
// a refusal.
bool ReadReplayLayout(const uint8_t* b, uint32_t size, REPLAY_LAYOUT* out) {
  if (!b || size < REPLAY_DOCUMENT_HEADER_SIZE) return Refuse("replay document too short");
  REPLAY_LAYOUT& l = *out;
  l.total = Word(b, 8);
  if (l.total > size || l.total < REPLAY_DOCUMENT_HEADER_SIZE) return Refuse("replay document size wrong");
  l.settings_size = Word(b, 12);
  l.roster_size = Word(b, 20);
  l.stream_size = Word(b, 44);
  const int64_t settings = Target(b, 16), roster = Target(b, 24), stream = Target(b, 48);
  if (settings != REPLAY_DOCUMENT_HEADER_SIZE) return Refuse("replay settings not after the header");
  if (l.settings_size < GameMode_GetSettingsBlockSize() || l.settings_size > l.total)
    return Refuse("replay settings size wrong");
  // The places are summed in 64 bits, so a huge size cannot wrap round to a matching place.
  if (roster != settings + l.settings_size || l.roster_size > l.total) return Refuse("replay roster misplaced");
  if (stream != roster + l.roster_size || (stream & 3)) return Refuse("replay stream misplaced");
  // The stream must end exactly at the total; trailing bytes inside the total are refused.
  if (static_cast<uint64_t>(stream) + l.stream_size != l.total || l.stream_size < REPLAY_STREAM_MIN_SIZE)
    return Refuse("replay sizes do not add up to the total");
  // These two references may be empty. When set they must fall inside the stream block, and one
  // equal to the total is refused because it names the byte after the end.
  for (uint32_t at : {32u, 40u}) {
    const int64_t t = Target(b, at);
    if (t != -1 && (t < stream || t >= l.total)) return Refuse("replay block reference outside the stream");
  }
  l.settings = static_cast<uint32_t>(settings);
  l.roster = static_cast<uint32_t>(roster);
  l.stream = static_cast<uint32_t>(stream);
  return true;
}

// ---------------------------------------------------------------- pressbook documents

struct PAGE_LAYOUT {
  // Offsets from the document's start, kept from the layout check so that a page's stream can be
  // reached while the references are still distances.
  uint32_t data, stream, stream_size;
};
struct PRESSBOOK_LAYOUT {
  uint32_t total, settings_size, roster, roster_size;
  int32_t count;
  PAGE_LAYOUT pages[PRESSBOOK_DOCUMENT_MAX_PAGES];
};

constexpr uint32_t kPageReferences[] = {4, 8, 12, 16, 152};

// Page entries sit in the front at 48 + 160 * i, so page 2 is at 368, and their data follows the
// roster page by page. Unlike a replay, a pressbook may have unused bytes after its last page,
// because the builder records the whole buffer as the total.
bool ReadPressbookLayout(const uint8_t* b, uint32_t size, PRESSBOOK_LAYOUT* out) {
  if (!b || size < PRESSBOOK_DOCUMENT_FRONT_SIZE) return Refuse("pressbook document too short");
  PRESSBOOK_LAYOUT& l = *out;
  l.total = Word(b, 8);
  if (l.total > size || l.total < PRESSBOOK_DOCUMENT_FRONT_SIZE) return Refuse("pressbook document size wrong");
  l.settings_size = Word(b, 12);
  l.roster_size = Word(b, 20);
  l.count = static_cast<int32_t>(Word(b, 32));
  if (l.count < 1 || l.count > PRESSBOOK_DOCUMENT_MAX_PAGES) return Refuse("pressbook page count outside 1..256");
  if (Target(b, 16) != PRESSBOOK_DOCUMENT_FRONT_SIZE) return Refuse("pressbook settings misplaced");
  if (l.settings_size < GameMode_GetSettingsBlockSize() || (l.settings_size & 31u) || l.settings_size > l.total)
    return Refuse("pressbook settings size wrong");
  const uint64_t roster = PRESSBOOK_DOCUMENT_FRONT_SIZE + static_cast<uint64_t>(l.settings_size);
  // An empty reference gives -1, which becomes the largest unsigned value here and so cannot equal
  // the expected place.
  if (static_cast<uint64_t>(Target(b, 24)) != roster || (l.roster_size & 31u) || roster + l.roster_size > l.total)
    return Refuse("pressbook roster misplaced");
  l.roster = static_cast<uint32_t>(roster);
  uint64_t at = roster + l.roster_size;
  for (int32_t i = 0; i < l.count; ++i) {
    const uint32_t e = 48u + 160u * static_cast<uint32_t>(i);
    const uint32_t u = Word(b, e + 124);
    // The entry holds the stream size twice, and both copies must agree.
    if (Word(b, e + 148) != u || u < REPLAY_STREAM_MIN_SIZE) return Refuse("pressbook page stream size wrong");
    uint64_t block = at;
    for (int32_t k = 0; k < 4; ++k) {
      // The four data blocks have fixed sizes and lie back to back, so each must match the size
      // table and begin where the previous one ended.
      if (Word(b, e + 132 + 4u * k) != PRESSBOOK_PAGE_BLOCK_SIZES[k] ||
          static_cast<uint64_t>(Target(b, e + 4 + 4u * k)) != block)
        return Refuse("pressbook page block misplaced");
      block += PRESSBOOK_PAGE_BLOCK_SIZES[k];
    }
    if (static_cast<uint64_t>(Target(b, e + 152)) != block || block + u > l.total)
      return Refuse("pressbook page stream outside the document");
    l.pages[i] = {static_cast<uint32_t>(at), static_cast<uint32_t>(block), u};
    // The next page starts after the padded stream: one of 100 bytes takes up 128. Only the stream
    // itself is held to the total, so padding of the last page may run beyond it; a further page
    // that starts too far out fails its own check.
    at = block + Round32(u);
  }
  return true;
}

// Fixes the streams in order; on a refusal the ones already fixed are
// turned back, so the document is as it was.
bool FixStreams(uint8_t* b, const PAGE_LAYOUT* pages, int32_t count) {
  for (int32_t i = 0; i < count; ++i) {
    if (!Replay_FixStream(reinterpret_cast<REPLAY_STREAM*>(b + pages[i].stream), pages[i].stream_size)) {
      for (int32_t k = i - 1; k >= 0; --k) Replay_UnfixStream(reinterpret_cast<REPLAY_STREAM*>(b + pages[k].stream));
      g_error = "pressbook page stream refused";
      return false;
    }
  }
  return true;
}

// Rounded because ReadPressbookLayout refuses settings and roster sizes that are not multiples of
// 32.
uint32_t SettingsSize32() { return Round32(GameMode_GetSettingsBlockSize()); }

// One set of records serves both to size the roster snapshot and to build it, so the room set
// aside belongs to the same teams, uniforms and venue that are written.
struct MATCH_RECORDS {
  const TEAMDATA* home;
  const TEAMDATA* away;
  const UNIFORMDATA* home_uniform;
  const UNIFORMDATA* away_uniform;
  const STADIUMDATA* venue;
};
MATCH_RECORDS CurrentRecords() {
  MATCH_RECORDS m{};
  m.home = GameMode_GetHomeTeam();
  m.away = GameMode_GetAwayTeam();
  m.home_uniform = m.home ? RosterData_GetDefaultTeamUniform(0, m.home) : nullptr;
  m.away_uniform = m.away ? RosterData_GetDefaultTeamUniform(1, m.away) : nullptr;
  m.venue = GameMode_GetVenue();
  return m;
}
uint32_t RosterSize32(const MATCH_RECORDS& m) {
  return Round32(RosterData_GetSnapshotSize(m.home, m.away, m.home_uniform, m.away_uniform, m.venue));
}
// The room one page may need at worst: the largest pressbook clip, padded, plus the fixed data
// blocks. Page counts based on it are therefore cautious, as actual streams can be shorter.
uint32_t PageSize() { return Round32(Replay_GetClipKindMaxSize(REPLAY_CLIP_PRESSBOOK)) + PRESSBOOK_PAGE_DATA_SIZE; }

// Bit 0 says that a historic game is being played and the bits above hold its index. Index 3 gives
// 7, and index 0 gives 1, which stays distinct from 0 for none.
uint32_t HistoricWord() {
  return GameMode_GetPlayType() == 8 ? 1u | static_cast<uint32_t>(GameMode_GetHistoricGameIndex()) << 1 : 0u;
}
void RestoreHistoric(uint32_t word) {
  if (!(word & 1u)) return;
  GameMode_SetPlayType(8);
  const int32_t index = static_cast<int32_t>(word >> 1);
  // The index comes from the document, so only 0 to 14 are taken over and a larger one becomes 0.
  GameMode_SetHistoricGameIndex(index < 15 ? index : 0);
}

// ---------------------------------------------------------------- viewing

VIEWING& Of(int32_t pressbook) { return pressbook ? g_pressbook : g_replay; }
int32_t g_menu_exiting = 0;  // a viewing menu's exit is ending its viewing

// Steps 1-4 shared by both kinds: the settings copy, the document's
// settings and teams, the replay game type.
bool BeginPlayback(VIEWING& v, uint8_t* settings, ROSTERDATA* roster) {
  Call(g_services.FrontEnd_FinishPendingWork);
  const uint32_t n = GameMode_GetSettingsBlockSize();
  // The allocation is the step that can fail, and it comes before this function touches the
  // settings or teams. On false the match set-up is still the one from before, and the missing
  // copy marks the viewing as not begun.
  v.settings_copy = v.heap ? static_cast<uint8_t*>(v.heap->Alloc(n, 4, KZHEAP_PLACEMENT_DEFAULT, kFileHash, __LINE__))
                           : nullptr;
  if (!v.settings_copy) return false;
  v.settings_copy_size = n;
  GameMode_WriteSettingsBlock(v.settings_copy);
  v.home_before = GameMode_GetHomeTeam();
  v.away_before = GameMode_GetAwayTeam();
  v.venue_before = GameMode_GetVenue();
  // Overwrites the current settings with the document's, so the copy and the three records above
  // must already have been taken.
  GameMode_ReadSettingsBlock(settings);
  auto* teams = reinterpret_cast<TEAMDATA*>(roster->header.tables[ROSTER_TABLE_TEAMS].records.get());
  // The snapshot's first team row is the home team and its second the away team. With fewer than
  // two rows the set-up keeps the teams it has at this point.
  if (teams && roster->header.tables[ROSTER_TABLE_TEAMS].count >= 2) {
    GameMode_SetHomeTeam(&teams[0]);
    GameMode_SetAwayTeam(&teams[1]);
  }
  auto* venue = reinterpret_cast<STADIUMDATA*>(roster->header.tables[ROSTER_TABLE_STADIUMS].records.get());
  // The snapshot's venue row keeps no texts (its references are cleared):
  // the match loads the installed venue of that id, whose packages it names.
  if (venue && roster->header.tables[ROSTER_TABLE_STADIUMS].count >= 1) {
    STADIUMDATA* installed = RosterData_FindVenueById(RosterData_GetStadiumVenueId(venue), nullptr);
    GameMode_SetVenue(installed ? installed : venue);
  }
  for (int32_t user = 0; user < GAMEMODE_USER_SETUPS; ++user)
    if (USER_SETUP* u = GameMode_GetUserSetup(user)) {
      u->side = 0;
      u->record = nullptr;
    }
  v.active = 1;
  // Constructed in storage lent by the game type module, not on a heap, so Restore ends it through
  // GameType_DestroyCurrent rather than with delete.
  auto* replay = new (GameType_GetObjectStorage(sizeof(GAMETYPE_REPLAY))) GAMETYPE_REPLAY();
  GameType_SetCurrent(replay);
  if (g_services.Main_SetDocumentPlayback) g_services.Main_SetDocumentPlayback(1);
  Call(g_services.Main_StartMatchScreen);
  return true;
}

// Undoes BeginPlayback once the caller has turned the document back. The match ends first, then
// the set-up is pointed at other records, and only then is the document freed, since the teams
// being played are rows inside it.
void Restore(VIEWING& v, int32_t pressbook) {
  Call(g_services.Main_StopMatchSound);
  Call(g_services.Main_EndMatch);
  Call(g_services.Music_Reset);
  if (g_services.Main_SetDocumentPlayback) g_services.Main_SetDocumentPlayback(0);
  if (v.settings_copy) GameMode_ReadSettingsBlock(v.settings_copy);
  // Teams 17 and 10 are put back by preference, not the pair set before the viewing; the
  // remembered records serve when an id is not found. The venue is the found home team's arena, or
  // the remembered one when there is none.
  TEAMDATA* home = RosterData_FindTeamById(17, nullptr);
  TEAMDATA* away = RosterData_FindTeamById(10, nullptr);
  GameMode_SetHomeTeam(home ? home : v.home_before);
  GameMode_SetAwayTeam(away ? away : v.away_before);
  GameMode_SetVenue(home && home->arena ? home->arena.get() : v.venue_before);
  GameType_DestroyCurrent();
  if (v.heap) {
    if (v.settings_copy) v.heap->Free(v.settings_copy, kFileHash, __LINE__);
    if (v.document) v.heap->Free(v.document, kFileHash, __LINE__);
  }
  Call(g_services.FrontEnd_Rebuild);
  Call(g_services.FrontEnd_ReopenMenu);
  if (g_services.Music_SetContext) g_services.Music_SetContext(2);
  // Cleared before the menu is popped, so an event 2 that arrives during the pop finds no settings
  // copy and does not end the viewing a second time.
  v = VIEWING{};
  // Ended by its menu's exit, the menu is already leaving: popping it again
  // would take the menu beneath with it.
  if (g_services.Menu_PopViewingMenu && !g_menu_exiting) g_services.Menu_PopViewingMenu(pressbook);
}

// Drives a viewing from its menu's events: 1 clears an old leave request, 5 asks to leave, 3 acts
// on the request or starts playback, and 2 ends whatever is still running as the menu goes.
void HandleViewingMenu(int32_t pressbook, int32_t event) {
  VIEWING& v = Of(pressbook);
  switch (event) {
    case 1:
      v.leave_requested = 0;
      return;
    case 5:
      // The request is only noted here and carried out at the next event 3. It is ignored while
      // bit 1 of the loading flags is set; with no such service it is accepted.
      if (!(g_services.FrontEnd_GetLoadingFlags && (g_services.FrontEnd_GetLoadingFlags() & 2u))) v.leave_requested = 1;
      Call(g_services.Controller_ApplySettings);
      return;
    case 3:
      if (v.leave_requested) {
        pressbook ? Replay_EndPressbookViewing() : Replay_EndReplayViewing();
      } else if (!(g_services.FrontEnd_GetLoadingState && g_services.FrontEnd_GetLoadingState() == 4) && !v.active) {
        // Tried at each event 3 until the viewing is active, but held back while the loading state
        // is 4. If BeginPlayback fails, the document stays in the record and the next event tries
        // again.
        pressbook ? Replay_StartPressbookViewing() : Replay_StartReplayViewing();
      }
      return;
    case 2:
      // Tells Restore that the menu is already leaving. It is set only around this call, so an end
      // reached through event 3 still pops the menu.
      g_menu_exiting = 1;
      if (v.settings_copy) pressbook ? Replay_EndPressbookViewing() : Replay_EndReplayViewing();
      g_menu_exiting = 0;
      return;
    default:
      return;
  }
}

}  // namespace replay_documents_local

namespace RDL = replay_documents_local;

// Copies the table, so the caller need not keep its own. Null puts back an empty table, whose
// entries are tested before they are called.
void Replay_SetDocumentServices(const REPLAY_DOCUMENT_SERVICES* services) {
  RDL::g_services = services ? *services : REPLAY_DOCUMENT_SERVICES{};
}
const REPLAY_DOCUMENT_SERVICES& Replay_GetDocumentServices() { return RDL::g_services; }
const char* Replay_GetDocumentError() { return RDL::g_error; }
REPLAY_CHANNEL* Replay_GetDocumentChannel() { return &RDL::g_document_channel; }

// ---------------------------------------------------------------- replay documents

int32_t Replay_UnfixReplayDocument(REPLAY_DOCUMENT* document, int32_t write_settings) {
  // The stream goes first: once the front is turned back, its reference is a distance and no
  // longer leads to the stream.
  if (!document || !document->stream) return 0;
  Replay_UnfixStream(document->stream.get());
  return Replay_UnfixReplayDocumentFront(document, write_settings);
}

int32_t Replay_UnfixReplayDocumentFront(REPLAY_DOCUMENT* document, int32_t write_settings) {
  if (!document || !document->settings || !document->roster || !document->stream) return 0;
  // Replaces the document's settings with the current ones when asked. Ending a viewing passes 0,
  // which keeps the block as it is.
  if (write_settings) GameMode_WriteSettingsBlock(document->settings.get());
  RosterData_UnfixSnapshot(reinterpret_cast<ROSTERDATA*>(document->roster.get()));
  auto* b = reinterpret_cast<uint8_t*>(document);
  // Must come last, as the settings and roster above are still reached through these references.
  for (uint32_t at : RDL::kReplayReferences) RDL::MakeRelative(b, at);
  return 1;
}

int32_t Replay_CheckReplayDocument(const void* document, uint32_t size) {
  RDL::REPLAY_LAYOUT l;
  return RDL::ReadReplayLayout(static_cast<const uint8_t*>(document), size, &l) ? 1 : 0;
}

// Fixes front and stream in one go, for when the rosters the stream refers to are already in
// place. If the stream is refused the front is turned back, so the caller gets a document in saved
// form again.
int32_t Replay_FixReplayDocument(REPLAY_DOCUMENT* document, uint32_t size) {
  if (!Replay_FixReplayDocumentFront(document, size)) return 0;
  if (!Replay_FixStream(document->stream.get(), document->stream_size)) {
    Replay_UnfixReplayDocumentFront(document, 0);
    return RDL::Refuse("replay stream refused");
  }
  return 1;
}

int32_t Replay_FixReplayDocumentFront(REPLAY_DOCUMENT* document, uint32_t size) {
  auto* b = reinterpret_cast<uint8_t*>(document);
  RDL::REPLAY_LAYOUT l;
  if (!RDL::ReadReplayLayout(b, size, &l)) return 0;
  // Fixed references are window offsets, so memory outside the window could not be named by them.
  if (!Window_Contains(b, l.total)) return RDL::Refuse("replay document outside the window");
  // Done before the roster is fixed, so this refusal leaves the document's bytes untouched.
  if (!Replay_CheckSavedStream(reinterpret_cast<const REPLAY_STREAM*>(b + l.stream), l.stream_size))
    return RDL::Refuse("replay stream refused");
  auto* roster = reinterpret_cast<ROSTERDATA*>(b + l.roster);
  if (!RosterData_FixSnapshot(roster, l.roster_size)) return RDL::Refuse("replay roster snapshot refused");
  for (uint32_t at : RDL::kReplayReferences) RDL::MakeAbsolute(b, at);
  return 1;
}

// ---------------------------------------------------------------- pressbook documents

int32_t Replay_UnfixPressbookDocument(PRESSBOOK_DOCUMENT* document, int32_t write_settings) {
  if (!document || !document->settings || !document->roster) return 0;
  if (write_settings) GameMode_WriteSettingsBlock(document->settings.get());
  auto* b = reinterpret_cast<uint8_t*>(document);
  // A negative count is taken as 0 and the loop also stops at the page table's end, so a wrong
  // count cannot lead outside the table.
  const int32_t n = document->page_count < 0 ? 0 : document->page_count;
  for (int32_t i = 0; i < n && i < PRESSBOOK_DOCUMENT_MAX_PAGES; ++i) {
    PRESSBOOK_DOCUMENT_PAGE& p = document->pages[i];
    // The stream must be turned back before the loop below makes its own reference relative.
    if (p.stream) Replay_UnfixStream(p.stream.get());
    const uint32_t e = 48u + 160u * static_cast<uint32_t>(i);
    for (uint32_t at : RDL::kPageReferences) RDL::MakeRelative(b, e + at);
  }
  RosterData_UnfixSnapshot(reinterpret_cast<ROSTERDATA*>(document->roster.get()));
  RDL::MakeRelative(b, 16);
  RDL::MakeRelative(b, 24);
  return 1;
}

int32_t Replay_CheckPressbookDocument(const void* document, uint32_t size) {
  // Static because the layout holds an entry for every possible page, too much to put on the stack
  // lightly. The one copy means that calls must not overlap.
  static RDL::PRESSBOOK_LAYOUT l;
  return RDL::ReadPressbookLayout(static_cast<const uint8_t*>(document), size, &l) ? 1 : 0;
}

int32_t Replay_FixPressbookDocument(PRESSBOOK_DOCUMENT* document, uint32_t size) {
  auto* b = reinterpret_cast<uint8_t*>(document);
  static RDL::PRESSBOOK_LAYOUT l;
  if (!RDL::ReadPressbookLayout(b, size, &l)) return 0;
  if (!Window_Contains(b, l.total)) return RDL::Refuse("pressbook document outside the window");
  auto* roster = reinterpret_cast<ROSTERDATA*>(b + l.roster);
  if (!RosterData_FixSnapshot(roster, l.roster_size)) return RDL::Refuse("pressbook roster snapshot refused");
  // Streams are reached through the offsets of the layout, since the references are still
  // distances here. Those are made absolute only after the last step that can fail, so a refusal
  // has just the roster left to turn back.
  if (!RDL::FixStreams(b, l.pages, l.count)) {
    RosterData_UnfixSnapshot(roster);
    return 0;
  }
  RDL::MakeAbsolute(b, 16);
  RDL::MakeAbsolute(b, 24);
  for (int32_t i = 0; i < l.count; ++i)
    for (uint32_t at : RDL::kPageReferences) RDL::MakeAbsolute(b, 48u + 160u * static_cast<uint32_t>(i) + at);
  return 1;
}

uint32_t Replay_GetPressbookAlignment() { return PRESSBOOK_DOCUMENT_ALIGNMENT; }
PRESSBOOK_DOCUMENT* Replay_GetViewedPressbook() { return RDL::g_viewed_pressbook; }

int32_t Replay_PagesThatFit(uint32_t size, uint32_t settings_size, uint32_t roster_size, uint32_t page_size) {
  // Signed 64-bit arithmetic makes a buffer that is too small come out negative instead of
  // wrapping to a huge room. A room of 1000 with pages of 300 holds 3.
  const int64_t room = static_cast<int64_t>(size) - settings_size - roster_size - PRESSBOOK_DOCUMENT_FRONT_SIZE;
  if (room <= 0 || page_size == 0) return 0;
  const int64_t n = room / page_size;
  return static_cast<int32_t>(n > PRESSBOOK_DOCUMENT_MAX_PAGES ? PRESSBOOK_DOCUMENT_MAX_PAGES : n);
}

// Lays out front, settings, roster and pages in the order ReadPressbookLayout expects, with
// references that are live at once; Replay_UnfixPressbookDocument turns them into distances.
// Returns null when no page is chosen or the room runs out, and the memory may then be partly
// written.
PRESSBOOK_DOCUMENT* Replay_BuildPressbookDocument(void* memory, uint32_t size) {
  if (!memory) return nullptr;
  const RDL::MATCH_RECORDS m = RDL::CurrentRecords();
  const uint32_t s = RDL::SettingsSize32();
  const uint32_t r = RDL::RosterSize32(m);
  const uint32_t p = RDL::PageSize();
  const int32_t fit = Replay_PagesThatFit(size, s, r, p);
  uint8_t chosen[PRESSBOOK_DOCUMENT_MAX_PAGES] = {};
  int32_t n = 0;
  if (RDL::g_selection && RDL::g_services.Replay_GetViewerSelection) {
    n = RDL::g_services.Replay_GetViewerSelection(chosen);
    // The viewer may have chosen more pages than the memory holds; the ones past the limit are
    // dropped from the end.
    if (n > fit) n = fit;
  } else if (fit > 0) {
    Overlay_SelectBestPressbookPages(chosen, fit, &n);
  }
  if (n < 1) return nullptr;
  const int64_t left = static_cast<int64_t>(size) - s - r - static_cast<int64_t>(PRESSBOOK_PAGE_DATA_SIZE) * n -
                       PRESSBOOK_DOCUMENT_FRONT_SIZE;
  if (left <= 0) return nullptr;
  auto* d = static_cast<PRESSBOOK_DOCUMENT*>(memory);
  auto* b = static_cast<uint8_t*>(memory);
  std::memset(d, 0, sizeof *d);
  // The whole buffer counts as the document, including what the pages leave unused.
  d->total_size = size;
  d->settings_size = s;
  d->settings = b + PRESSBOOK_DOCUMENT_FRONT_SIZE;
  d->roster_size = r;
  d->roster = b + PRESSBOOK_DOCUMENT_FRONT_SIZE + s;
  d->page_count = n;
  std::memset(d->settings.get(), 0, s);
  GameMode_WriteSettingsBlock(d->settings.get());
  RosterData_BuildSnapshot(m.home, m.away, m.home_uniform, m.away_uniform, m.venue, d->roster.get());
  d->historic = RDL::HistoricWord();
  uint8_t* at = b + PRESSBOOK_DOCUMENT_FRONT_SIZE + s + r;
  uint8_t* const end = b + size;
  for (int32_t i = 0; i < n; ++i) {
    const PHOTO_RECORD* page = Overlay_GetPressbookPage(chosen[i]);
    PRESSBOOK_DOCUMENT_PAGE& e = d->pages[i];
    // Copied first, because the block and stream fields set below overwrite what the record holds
    // in those places. Without a record the entry keeps its zeros and still gets blocks and a
    // stream.
    if (page) std::memcpy(&e, page, sizeof(PHOTO_RECORD));
    uint8_t* block = at;
    for (int32_t k = 0; k < 4; ++k) {
      e.blocks[k] = block;
      e.block_sizes[k] = PRESSBOOK_PAGE_BLOCK_SIZES[k];
      block += PRESSBOOK_PAGE_BLOCK_SIZES[k];
    }
    const uint32_t room = static_cast<uint32_t>(end - block);
    std::memset(at, 0, PRESSBOOK_PAGE_DATA_SIZE);
    uint32_t u = 0;
    if (RDL::g_services.Overlay_CopyPressbookPageData)
      u = RDL::g_services.Overlay_CopyPressbookPageData(page, at, block, room);
    // A page without a stream of its own still gets an empty one.
    if (u < REPLAY_STREAM_MIN_SIZE) {
      u = REPLAY_STREAM_MIN_SIZE;
      if (room < u || !Replay_InitStream(block, u)) return nullptr;
    }
    e.stream = reinterpret_cast<REPLAY_STREAM*>(block);
    e.stream_size = u;
    e.stream_size_again = u;
    at = block + RDL::Round32(u);
    // Padding can carry the position past the end even though the stream itself fitted, and the
    // build is then given up.
    if (at > end) return nullptr;
  }
  return d;
}

// Builds the pressbook inside the live recording's own memory, which is detached for that time. On
// success it stays detached until Replay_FinishPressbookSave; on failure it is attached again here
// and null is returned.
PRESSBOOK_DOCUMENT* Replay_PreparePressbookSave() {
  uint8_t* memory = Replay_DetachLiveStream();
  const uint32_t capacity = Replay_GetStreamCapacity();
  RDL::g_prepared = nullptr;
  if (memory) {
    const uintptr_t a = reinterpret_cast<uintptr_t>(memory);
    // Moves up to the next aligned address and gives up the bytes skipped. With an alignment of
    // 32, 0x1005 would become 0x1020 and cost 27 bytes. The mask needs an alignment that is a
    // power of two.
    const uintptr_t aligned = (a + PRESSBOOK_DOCUMENT_ALIGNMENT - 1) & ~uintptr_t{PRESSBOOK_DOCUMENT_ALIGNMENT - 1};
    const uint32_t skip = static_cast<uint32_t>(aligned - a);
    if (capacity > skip) {
      RDL::g_pressbook.borrowed = reinterpret_cast<uint8_t*>(aligned);
      RDL::g_pressbook.borrowed_size = capacity - skip;
      RDL::g_prepared = Replay_BuildPressbookDocument(RDL::g_pressbook.borrowed, RDL::g_pressbook.borrowed_size);
    }
  }
  if (!RDL::g_prepared) Replay_AttachLiveStream();
  return RDL::g_prepared;
}

// Gives the memory back to the live stream, so the prepared document must not be used after this
// call.
void Replay_FinishPressbookSave() {
  Replay_AttachLiveStream();
  RDL::g_prepared = nullptr;
  RDL::g_pressbook.borrowed = nullptr;
  RDL::g_pressbook.borrowed_size = 0;
  RDL::g_selection = 0;
}

int32_t Replay_CountPressbookPages(int32_t* out_count) {
  uint8_t* memory = Replay_DetachLiveStream();
  // Without stream memory the capacity counts as 0, which gives 0 pages. The stream is detached
  // only to ask and is attached again below.
  const uint32_t capacity = memory ? Replay_GetStreamCapacity() : 0;
  const int32_t n = Replay_PagesThatFit(capacity, RDL::SettingsSize32(), RDL::RosterSize32(RDL::CurrentRecords()),
                                        RDL::PageSize());
  Replay_AttachLiveStream();
  if (out_count) *out_count = n;
  return n;
}

void Replay_SetPressbookSelection(int32_t flag) {
  RDL::g_selection = flag ? 1 : 0;
  if (RDL::g_services.Presentation_SetTelemetryMode) RDL::g_services.Presentation_SetTelemetryMode(flag ? 2 : 1);
}
int32_t Replay_IsPressbookSelectionSet() { return RDL::g_selection; }

// ---------------------------------------------------------------- viewing

int32_t Replay_OpenReplayViewing(MENU_PROCESS* process, REPLAY_DOCUMENT* document, KZHEAPINTERFACE* heap,
                                 uint32_t menu_name, int32_t recorder_slot) {
  if (!document) return 0;
  // The record must be filled before the menus are pushed, because their events look for the
  // document here. Playback itself begins with the viewing menu's event 3.
  RDL::g_replay = RDL::VIEWING{};
  RDL::g_replay.document = document;
  RDL::g_replay.heap = heap;
  RDL::g_replay.recorder_slot = recorder_slot;
  if (RDL::g_services.Menu_PushViewingMenu) RDL::g_services.Menu_PushViewingMenu(process, 0);
  if (RDL::g_services.Menu_PushNamedMenu) RDL::g_services.Menu_PushNamedMenu(process, menu_name);
  return 1;
}

int32_t Replay_OpenPressbookViewing(MENU_PROCESS* process, PRESSBOOK_DOCUMENT* document, KZHEAPINTERFACE* heap) {
  if (!document) return 0;
  RDL::g_pressbook = RDL::VIEWING{};
  RDL::g_pressbook.document = document;
  RDL::g_pressbook.heap = heap;
  // Mode 4 holds only while the menu and viewer are being opened; the mode that fits the page
  // selection is set right after.
  if (RDL::g_services.Presentation_SetTelemetryMode) RDL::g_services.Presentation_SetTelemetryMode(4);
  if (RDL::g_services.Menu_PushViewingMenu) RDL::g_services.Menu_PushViewingMenu(process, 1);
  if (RDL::g_services.Replay_OpenPressbookViewer) RDL::g_services.Replay_OpenPressbookViewer(1);
  if (RDL::g_services.Presentation_SetTelemetryMode) RDL::g_services.Presentation_SetTelemetryMode(RDL::g_selection ? 2 : 1);
  return 1;
}

void Replay_HandleReplayViewingMenu(int32_t event) { RDL::HandleViewingMenu(0, event); }
void Replay_HandlePressbookViewingMenu(int32_t event) { RDL::HandleViewingMenu(1, event); }

int32_t Replay_StartReplayViewing() {
  RDL::VIEWING& v = RDL::g_replay;
  auto* d = static_cast<REPLAY_DOCUMENT*>(v.document);
  if (!d || v.active) return 0;
  // The document's front arrives fixed from its loader; its stream names
  // players by their places in the match's rosters, so it is fixed once
  // the match has them.
  auto* roster = reinterpret_cast<ROSTERDATA*>(d->roster.get());
  // Must precede the stream fix, since it puts the document's teams in place.
  if (!RDL::BeginPlayback(v, d->settings.get(), roster)) return 0;
  if (!Replay_FixStream(d->stream.get(), d->stream_size)) {
    RDL::Refuse("replay stream names players its match does not hold");
    // Restores the set-up and frees the document too, so d is no longer valid after this call.
    Replay_EndReplayViewing();
    return 0;
  }
  // Tells Replay_EndReplayViewing to take the document off the recorder and turn its stream back
  // as well; without it only the front is undone.
  v.stream_fixed = 1;
  Replay_StopRecording();
  RDL::Call(RDL::g_services.Replay_SetInstantReplayStart);
  Replay_LinkChannel(&RDL::g_document_channel, 1);
  // The live stream makes way before the document takes its place in the recorder; the end swaps
  // them back in the opposite order.
  Replay_DetachLiveStream();
  Replay_PutRecorderDocument(d);
  RDL::RestoreHistoric(d->historic);
  return 1;
}

// Unlike a replay, the pressbook must arrive fully fixed, page streams included: nothing is fixed
// here, and the end unfixes the whole document.
int32_t Replay_StartPressbookViewing() {
  RDL::VIEWING& v = RDL::g_pressbook;
  auto* d = static_cast<PRESSBOOK_DOCUMENT*>(v.document);
  if (!d || v.active) return 0;
  auto* roster = reinterpret_cast<ROSTERDATA*>(d->roster.get());
  if (!RDL::BeginPlayback(v, d->settings.get(), roster)) return 0;
  RDL::Call(RDL::g_services.Replay_SetInstantReplayStart);
  Replay_LinkChannel(&RDL::g_document_channel, 1);
  RDL::RestoreHistoric(d->historic);
  if (RDL::g_services.Presentation_SetTelemetryStreams) RDL::g_services.Presentation_SetTelemetryStreams(d);
  RDL::g_viewed_pressbook = d;
  return 1;
}

void Replay_EndReplayViewing() {
  RDL::VIEWING& v = RDL::g_replay;
  auto* d = static_cast<REPLAY_DOCUMENT*>(v.document);
  if (!v.settings_copy) {
    // Never started: nothing was changed but the menus.
    if (v.leave_requested && RDL::g_services.Menu_PopViewingMenu) RDL::g_services.Menu_PopViewingMenu(0);
    v = RDL::VIEWING{};
    return;
  }
  // The recorder lets go of the document before its stream is turned back, and the live stream
  // returns only afterwards. All of this comes before Restore, which frees the document.
  if (d && v.stream_fixed) {
    Replay_PutRecorderDocument(nullptr);
    Replay_UnfixReplayDocument(d, 0);
    Replay_AttachLiveStream();
  } else if (d) {
    Replay_UnfixReplayDocumentFront(d, 0);
  }
  Replay_UnlinkChannel(&RDL::g_document_channel);
  RDL::Restore(v, 0);
}

void Replay_EndPressbookViewing() {
  RDL::VIEWING& v = RDL::g_pressbook;
  auto* d = static_cast<PRESSBOOK_DOCUMENT*>(v.document);
  if (!v.settings_copy) {
    if (v.leave_requested && RDL::g_services.Menu_PopViewingMenu) RDL::g_services.Menu_PopViewingMenu(1);
    v = RDL::VIEWING{};
    return;
  }
  // Holds only when the start ran to its end. The historic play type it may have set is then taken
  // back to 0.
  if (d && d == RDL::g_viewed_pressbook) {
    if (GameMode_GetPlayType() == 8) GameMode_SetPlayType(0);
    RDL::g_viewed_pressbook = nullptr;
  }
  if (d) Replay_UnfixPressbookDocument(d, 0);
  Replay_UnlinkChannel(&RDL::g_document_channel);
  RDL::Restore(v, 1);
}

int32_t Replay_IsReplayViewingActive() { return RDL::g_replay.active; }
int32_t Replay_IsPressbookViewingActive() { return RDL::g_pressbook.active; }
int32_t Replay_IsLeaveRequested(int32_t pressbook) { return RDL::Of(pressbook).leave_requested; }
