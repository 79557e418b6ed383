// Saved replay and pressbook documents: both kinds saved and loaded back
// byte for byte, damaged documents refused whole and left as they were,
// the pages that fit, and viewing either kind under the replay game type
// with the settings, teams and play type put back afterwards.
#include "presentation/replay/replay_documents.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/memory/main_heap.h"
#include "gameplay/gametype/core/game_type_current.h"
#include "league/game_mode/season/historic_matchups.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/settings/settings_sections.h"
#include "presentation/overlay/pressbook/pressbook_capture.h"
#include "presentation/overlay/pressbook/pressbook_pages.h"
#include "presentation/replay/replay_stream.h"
#include "league/records/player_data.h"
#include "league/records/teams/team_data.h"
#include "league/roster/history/arena_records.h"
#include "league/roster/roster_snapshot.h"
#include "presentation/replay/clip_store.h"
#include "tests/league/roster_fixture.h"

namespace replay_documents_test {

// Serves both as the recorder's size and as the length of a saved replay document: the tests copy
// this many bytes from the live document's address and pass the same figure when fixing it.
constexpr uint32_t kRecorder = 256 * 1024;

// A page's stream: a few frames of one channel, written into the room.
REPLAY_CHANNEL g_channel{Replay_ChannelId('D', 't')};
// Stands in for the program's page copier. It reports the bytes it used for the stream, or 0 when
// the room is too small. The block bytes and the recorded values both come from the clip number,
// so a page can be told from its neighbour: clip 2 fills its blocks with 2 and records 2, 12, 22,
// 32, 42 and 52. A null page gets 0xEE blocks and values counted from 0.
uint32_t CopyPage(const PHOTO_RECORD* page, uint8_t* blocks, uint8_t* stream, uint32_t room) {
  const uint32_t want = 2048;
  if (room < want) return 0;
  std::memset(blocks, page ? page->clip_id : 0xEE, PRESSBOOK_PAGE_DATA_SIZE);
  REPLAY_STREAM* s = Replay_InitStream(stream, want);
  if (!s) return 0;
  for (int f = 0; f < 6; ++f) {
    Replay_BeginFrame(s, static_cast<uint32_t>(f), 1.0f / 60);
    const int32_t v = f * 10 + (page ? page->clip_id : 0);
    Replay_WriteStateRecord(s, &g_channel, &v, 4);
    Replay_EndFrame(s);
  }
  return want;
}

// Counts the calls the document code makes through its services. The pushed pair is indexed by the
// pressbook flag, 0 for a replay and 1 for a pressbook. Playback starts at -1 so that a call with
// 0 can be told from no call at all.
struct LOG {
  int pushed[2] = {0, 0};
  int named = 0;
  int popped = 0;
  int started = 0;
  int ended = 0;
  int reopened = 0;
  int playback = -1;
  int telemetry = 0;
  int viewer = 0;
} g_log;

class DOCUMENTS : public roster_fixture::ROSTER_TEST {
 protected:
  // The services are plain function pointers, so their lambdas can capture nothing and report
  // through the global g_log instead. The log and the recorder are cleared here because both
  // outlive a single test.
  void SetUp() override {
    ROSTER_TEST::SetUp();
    g_log = LOG{};
    Replay_ClearRecorder();
    Replay_LinkChannel(&g_channel, 0);
    REPLAY_DOCUMENT_SERVICES s;
    s.Overlay_CopyPressbookPageData = CopyPage;
    s.Menu_PushViewingMenu = [](MENU_PROCESS*, int32_t pressbook) { ++g_log.pushed[pressbook]; };
    s.Menu_PushNamedMenu = [](MENU_PROCESS*, uint32_t) { ++g_log.named; };
    s.Menu_PopViewingMenu = [](int32_t) { ++g_log.popped; };
    s.Main_StartMatchScreen = [] { ++g_log.started; };
    s.Main_EndMatch = [] { ++g_log.ended; };
    s.FrontEnd_ReopenMenu = [] { ++g_log.reopened; };
    s.Main_SetDocumentPlayback = [](int32_t on) { g_log.playback = on; };
    s.Presentation_SetTelemetryMode = [](int32_t mode) { g_log.telemetry = mode; };
    s.Replay_OpenPressbookViewer = [](int32_t mode) { g_log.viewer = mode; };
    Replay_SetDocumentServices(&s);
    Overlay_ClearPressbookCapture();
  }
  // g_channel is a global that SetUp links again for the next test, so it has to be unlinked here.
  // The recorder goes first, while the channel its records belong to is still linked.
  void TearDown() override {
    Replay_SetDocumentServices(nullptr);
    Replay_DestroyRecorder();
    Replay_UnlinkChannel(&g_channel);
    Overlay_ClearPressbookCapture();
    GameType_DestroyCurrent();
    ROSTER_TEST::TearDown();
  }
  // The default league with teams 3 and 4 at teams 3's venue, recorded for
  // a few frames.
  void StartRecordedMatch(int frames) {
    LoadDefault();
    GameMode_SetHomeTeam(RosterData_GetTeam(3));
    GameMode_SetAwayTeam(RosterData_GetTeam(4));
    // The ASSERT macros leave by a bare return, which is why this helper returns void.
    ASSERT_EQ(Replay_CreateRecorder(kRecorder, Main_GetMainHeap()), 1);
    Replay_StartRecording();
    // Frame f records its own number as a four-byte state, one record in a frame, so the number of
    // frames is also the number of channel records that a full fix has to visit.
    for (int f = 0; f < frames; ++f) {
      ASSERT_EQ(Replay_BeginRecordedFrame(static_cast<uint32_t>(f), 1.0f / 60), 1);
      const int32_t v = f;
      Replay_RecordState(&g_channel, &v, 4);
      Replay_EndRecordedFrame();
    }
  }
  // Pages whose clips are numbered 1..n.
  static void FilePages(int n) {
    // Page i gets score 1 + i, clip i + 1 and field of view 30 + i, so no two pages are alike.
    // Clip numbers start at 1, which keeps the block bytes CopyPage writes for them different from
    // zeroed memory.
    std::vector<PRESSBOOK_SAVE_ENTRY> pages(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
      pages[i].record.score = 1.0f + i;
      pages[i].record.clip_id = i + 1;
      pages[i].record.field_of_view = 30.0f + i;
    }
    Overlay_LoadPressbookPages(n, pages.data());
  }
  // A copy of bytes in the address window (a saved file loaded elsewhere).
  static uint8_t* Load(const std::vector<uint8_t>& bytes) {
    // The copy is aligned to 32 bytes, the unit in which the pressbook's settings and roster sizes
    // are rounded. The block belongs to the caller, who gives it back through Free, where the same
    // tag is passed.
    auto* p = static_cast<uint8_t*>(Main_GetMainHeap()->Alloc(static_cast<uint32_t>(bytes.size()), 32,
                                                               KZHEAP_PLACEMENT_DEFAULT, 0x54455354u, __LINE__));
    std::memcpy(p, bytes.data(), bytes.size());
    return p;
  }
  static void Free(void* p) { Main_GetMainHeap()->Free(p, 0x54455354u, __LINE__); }
};

// Fixing turns the stored references into usable addresses and unfixing turns them back. The test
// takes one document through both directions, first where it was recorded and then at a second
// address.
TEST_F(DOCUMENTS, AReplayDocumentSavedAndLoadedElsewhereComesBackByteForByteAndPlays) {
  StartRecordedMatch(30);
  REPLAY_DOCUMENT* live = Replay_GetLiveDocument();
  ASSERT_NE(live, nullptr);
  const std::vector<uint8_t> fixed(reinterpret_cast<uint8_t*>(live), reinterpret_cast<uint8_t*>(live) + kRecorder);
  ASSERT_EQ(Replay_UnfixReplayDocument(live, 1), 1);
  const std::vector<uint8_t> saved(reinterpret_cast<uint8_t*>(live), reinterpret_cast<uint8_t*>(live) + kRecorder);
  // The two forms must differ, or the byte comparisons below would pass even if fixing and
  // unfixing did nothing.
  EXPECT_NE(saved, fixed);
  // Back in place: the same bytes as before saving.
  ASSERT_EQ(Replay_FixReplayDocument(live, kRecorder), 1) << Replay_GetDocumentError();
  EXPECT_EQ(std::memcmp(live, fixed.data(), kRecorder), 0);

  // Loaded at another address: references follow it, and it saves again to
  // the same bytes.
  uint8_t* copy = Load(saved);
  auto* d = reinterpret_cast<REPLAY_DOCUMENT*>(copy);
  ASSERT_EQ(Replay_FixReplayDocument(d, kRecorder), 1) << Replay_GetDocumentError();
  // The header takes 56 bytes and the settings follow it directly, so a reference that still led
  // to the first document would fail here.
  EXPECT_EQ(d->settings.get(), copy + 56);
  REPLAY_STREAM* s = Replay_GetDocumentStream(d);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(Replay_GetFrameCount(s), 30);
  // The window runs from the start of the first frame to the start of the last, so 30 frames at
  // 1/60 of a second span 29 steps, about 0.483 seconds.
  EXPECT_NEAR(Replay_GetWindowLength(s), 29.0f / 60, 1e-4);
  const auto* roster = reinterpret_cast<const ROSTERDATA*>(d->roster.get());
  const auto* teams = reinterpret_cast<const TEAMDATA*>(roster->header.tables[ROSTER_TABLE_TEAMS].records.get());
  // The snapshot's team table holds the match's teams, home first: row 0 is team 3 and row 1 is
  // team 4, whatever their places in the league.
  EXPECT_EQ(teams[0].team_id, RosterData_GetTeam(3)->team_id);
  EXPECT_EQ(teams[1].team_id, RosterData_GetTeam(4)->team_id);
  // Its players keep their names, held in the loaded copy itself.
  const PLAYERDATA* player = teams[1].players[0].get();
  ASSERT_NE(player, nullptr);
  ASSERT_TRUE(player->last_name);
  // Comparing the text alone would not be enough, since a pointer into the league's roster would
  // read the same name. The range check proves that the name reference was moved along with the
  // copy.
  EXPECT_GT(reinterpret_cast<const uint8_t*>(player->last_name.get()), copy);
  EXPECT_LT(reinterpret_cast<const uint8_t*>(player->last_name.get()), copy + kRecorder);
  EXPECT_EQ(std::u16string(player->last_name.get()), std::u16string(RosterData_GetTeam(4)->players[0]->last_name.get()));
  ASSERT_EQ(Replay_UnfixReplayDocument(d, 0), 1);
  // The copy lies at a different address from the document that was saved, so equal bytes show
  // that the saved form does not depend on where it was loaded.
  EXPECT_EQ(std::memcmp(copy, saved.data(), kRecorder), 0);
  Free(copy);
}

TEST_F(DOCUMENTS, DamagedReplayDocumentsAreRefusedWholeAndLeftAsTheyWere) {
  StartRecordedMatch(10);
  REPLAY_DOCUMENT* live = Replay_GetLiveDocument();
  ASSERT_EQ(Replay_UnfixReplayDocument(live, 1), 1);
  const std::vector<uint8_t> saved(reinterpret_cast<uint8_t*>(live), reinterpret_cast<uint8_t*>(live) + kRecorder);
  // The sections lie end to end: header, settings, roster, stream. The sizes are plain numbers and
  // can be read in the saved form, where the references can not be followed.
  const uint32_t stream_at = 56 + live->settings_size + live->roster_size;
  // In each case the 32-bit word at byte offset at is replaced by value, and size is the length
  // told to the fixer. Damage inside the stream or the roster also names the expected message,
  // because an earlier header check refusing the document would otherwise pass for the deeper one.
  struct CASE {
    const char* name;
    uint32_t at;
    uint32_t value;
    uint32_t size;
    const char* why = nullptr;  // where the refusal must come from
  } cases[] = {
      {"too short", 0, 0, 40},
      {"total past the bytes loaded", 8, kRecorder + 4, kRecorder},
      {"settings not after the header", 16, 44, kRecorder},
      {"settings too small", 12, 8, kRecorder},
      {"roster not after the settings", 24, 0, kRecorder},
      {"stream size not adding up", 44, saved[44] + 4u, kRecorder},
      {"stream reference outside", 48, 0x7FFFFFF0u, kRecorder},
      {"block reference outside", 32, 0x80000000u, kRecorder},
      {"stream header damaged", stream_at + 4, 0xFFFFFFF0u, kRecorder, "replay stream refused"},
      {"roster table damaged", 56 + live->settings_size + 4 * 31, 0x40000000u, kRecorder,
       "replay roster snapshot refused"},
  };
  for (const CASE& c : cases) {
    uint8_t* copy = Load(saved);
    // A case with both at and value zero changes no bytes and tests only the shortened length.
    if (c.at || c.value) std::memcpy(copy + c.at, &c.value, 4);
    // Taken after the damage and before the fix, so the comparison below shows that a refusal
    // leaves no reference half converted, even when it comes from the nested stream or roster.
    const std::vector<uint8_t> damaged(copy, copy + kRecorder);
    EXPECT_EQ(Replay_FixReplayDocument(reinterpret_cast<REPLAY_DOCUMENT*>(copy), c.size), 0) << c.name;
    if (c.why) {
      EXPECT_STREQ(Replay_GetDocumentError(), c.why);
    }
    EXPECT_EQ(std::memcmp(copy, damaged.data(), kRecorder), 0) << c.name;
    Free(copy);
  }
  EXPECT_EQ(Replay_FixReplayDocument(nullptr, kRecorder), 0);
  EXPECT_EQ(Replay_UnfixReplayDocument(nullptr, 1), 0);
}

// Builds a book of three pages and checks where each part lands before taking it through the same
// save and load round trip as a replay document.
TEST_F(DOCUMENTS, APressbookDocumentIsBuiltLaidOutAndSavedAndLoadedBackByteForByte) {
  StartRecordedMatch(5);
  FilePages(3);
  const uint32_t size = 128 * 1024;
  // Filled with 0xCD and not zeros, so a field the builder left unset would not happen to read as
  // 0.
  uint8_t* memory = Load(std::vector<uint8_t>(size, 0xCD));
  PRESSBOOK_DOCUMENT* d = Replay_BuildPressbookDocument(memory, size);
  ASSERT_NE(d, nullptr);
  // The total is the whole memory handed in, not just the part the pages use.
  EXPECT_EQ(d->total_size, size);
  EXPECT_EQ(d->page_count, 3);
  EXPECT_EQ(d->settings.get(), memory + PRESSBOOK_DOCUMENT_FRONT_SIZE);
  EXPECT_EQ(d->settings_size % 32, 0u);
  EXPECT_EQ(d->roster_size % 32, 0u);
  EXPECT_EQ(d->roster.get(), memory + PRESSBOOK_DOCUMENT_FRONT_SIZE + d->settings_size);
  // Pages are packed right behind the roster. Within a page the four blocks start at 0, 96, 192
  // and 672 and end at 736, where the stream begins. With CopyPage's 2048-byte stream a page takes
  // 2784 bytes, so page 1 starts 2784 bytes and page 2 starts 5568 bytes after the roster.
  uint8_t* at = d->roster.get() + d->roster_size;
  for (int i = 0; i < 3; ++i) {
    const PRESSBOOK_DOCUMENT_PAGE& p = d->pages[i];
    EXPECT_EQ(p.blocks[0].get(), at) << i;
    EXPECT_EQ(p.blocks[1].get(), at + 96);
    EXPECT_EQ(p.blocks[2].get(), at + 192);
    EXPECT_EQ(p.blocks[3].get(), at + 672);
    EXPECT_EQ(reinterpret_cast<uint8_t*>(p.stream.get()), at + 736);
    EXPECT_EQ(p.stream_size, 2048u);
    // The stream size is stored twice, and the damaged-document test expects a refusal when the
    // two differ.
    EXPECT_EQ(p.stream_size_again, 2048u);
    EXPECT_EQ(p.block_sizes[0], 96u);
    EXPECT_EQ(p.block_sizes[2], 480u);
    EXPECT_EQ(p.block_sizes[3], 64u);
    EXPECT_EQ(p.clip_id, i + 1);
    EXPECT_EQ(at[0], i + 1);  // the page's blocks came from its copy
    at += 736 + 2048;
  }
  const std::vector<uint8_t> fixed(memory, memory + size);
  ASSERT_EQ(Replay_UnfixPressbookDocument(d, 0), 1);
  const std::vector<uint8_t> saved(memory, memory + size);
  ASSERT_EQ(Replay_FixPressbookDocument(d, size), 1) << Replay_GetDocumentError();
  EXPECT_EQ(std::memcmp(memory, fixed.data(), size), 0);

  // Loaded elsewhere, the save fetcher's view of the first words and each
  // page's stream play.
  uint8_t* copy = Load(saved);
  auto* e = reinterpret_cast<PRESSBOOK_DOCUMENT*>(copy);
  ASSERT_EQ(Replay_FixPressbookDocument(e, size), 1) << Replay_GetDocumentError();
  for (int i = 0; i < 3; ++i) {
    REPLAY_STREAM* s = e->pages[i].stream.get();
    EXPECT_EQ(Replay_GetFrameCount(s), 6) << i;
    EXPECT_GT(reinterpret_cast<uint8_t*>(s), copy);
    EXPECT_LT(reinterpret_cast<uint8_t*>(s), copy + size);
  }
  ASSERT_EQ(Replay_UnfixPressbookDocument(e, 0), 1);
  EXPECT_EQ(std::memcmp(copy, saved.data(), size), 0);
  Free(copy);
  Free(memory);
}

TEST_F(DOCUMENTS, DamagedPressbookDocumentsAreRefusedWholeAndLeftAsTheyWere) {
  StartRecordedMatch(5);
  FilePages(2);
  const uint32_t size = 128 * 1024;
  uint8_t* memory = Load(std::vector<uint8_t>(size, 0));
  PRESSBOOK_DOCUMENT* d = Replay_BuildPressbookDocument(memory, size);
  ASSERT_NE(d, nullptr);
  // Page records start at offset 48 and are 160 bytes apart, with the stream reference 152 bytes
  // into the record. The second page's reference is therefore at 360.
  const uint32_t second_stream = 48 + 160 + 152;
  // Worked out before unfixing, because afterwards the reference holds its saved form and no
  // longer gives the stream's address.
  const uint32_t stream1 = static_cast<uint32_t>(reinterpret_cast<uint8_t*>(d->pages[1].stream.get()) - memory);
  ASSERT_EQ(Replay_UnfixPressbookDocument(d, 0), 1);
  const std::vector<uint8_t> saved(memory, memory + size);
  // Reads a word of the undamaged save, so that a case can shift a real value slightly. Moving the
  // settings by 32 keeps them aligned, for example, and leaves their position as the only thing to
  // refuse.
  auto word = [&](uint32_t at) {
    uint32_t v;
    std::memcpy(&v, saved.data() + at, 4);
    return v;
  };
  struct CASE {
    const char* name;
    uint32_t at;
    uint32_t value;
    uint32_t size;
    const char* why = nullptr;
  } cases[] = {
      {"too short", 0, 0, 41000},
      {"no pages", 32, 0, size},
      {"257 pages", 32, 257, size},
      {"total past the bytes loaded", 8, size + 32, size},
      {"settings misplaced", 16, word(16) + 32, size},
      {"roster size not a multiple of 32", 20, word(20) + 4, size},
      {"a block misplaced", 48 + 160 + 8, word(48 + 160 + 8) + 4, size},
      {"a block size wrong", 48 + 140, 96, size},
      {"the two stream sizes differ", 48 + 124, 4096, size},
      {"the last stream past the end", 48 + 160 + 124, size, size},
      {"a stream reference outside", second_stream, 0x7FFF0000u, size},
      {"the second page's stream damaged", stream1 + 8, 0x00FFFFF0u, size, "pressbook page stream refused"},
  };
  for (const CASE& c : cases) {
    uint8_t* copy = Load(saved);
    if (c.at || c.value) std::memcpy(copy + c.at, &c.value, 4);
    const std::vector<uint8_t> damaged(copy, copy + size);
    EXPECT_EQ(Replay_FixPressbookDocument(reinterpret_cast<PRESSBOOK_DOCUMENT*>(copy), c.size), 0) << c.name;
    if (c.why) {
      EXPECT_STREQ(Replay_GetDocumentError(), c.why);
    }
    EXPECT_EQ(std::memcmp(copy, damaged.data(), size), 0) << c.name;
    Free(copy);
  }
  Free(memory);
}

TEST_F(DOCUMENTS, PagesThatFitAreCountedSignedAndABookWithoutRoomIsNotBuilt) {
  // The columns are the memory size, then the settings, roster and page sizes. The expected count
  // is what remains after the 41024-byte front, divided by the page size: 8352 / 2784 gives 3, and
  // one byte less gives 2. With 1000 bytes the remainder is -40152, which divides to -14 and must
  // be raised to 0. The last case has room for millions of pages and stops at 256; its size would
  // read as -16 in a signed 32-bit number.
  struct CASE {
    uint32_t size, s, r, p;
    int32_t fit;
  } cases[] = {
      {41024 + 64 + 64 + 3 * 2784, 64, 64, 2784, 3},
      {41024 + 64 + 64 + 3 * 2784 - 1, 64, 64, 2784, 2},
      {41024 + 64 + 64, 64, 64, 2784, 0},
      {41024, 64, 64, 2784, 0},  // negative room, not a huge unsigned count
      {1000, 64, 64, 2784, 0},
      {0xFFFFFFF0u, 0, 0, 736, 256},
  };
  for (const CASE& c : cases) EXPECT_EQ(Replay_PagesThatFit(c.size, c.s, c.r, c.p), c.fit) << c.size;

  StartRecordedMatch(5);
  FilePages(2);
  // Past the front only 512 bytes remain, less than a single 2784-byte page, so the build must
  // return null and not a book with fewer pages.
  std::vector<uint8_t> small(41024 + 512);
  EXPECT_EQ(Replay_BuildPressbookDocument(small.data(), static_cast<uint32_t>(small.size())), nullptr);
  // No filed page: nothing to build.
  Overlay_ClearPressbookCapture();
  uint8_t* memory = Load(std::vector<uint8_t>(128 * 1024, 0));
  EXPECT_EQ(Replay_BuildPressbookDocument(memory, 128 * 1024), nullptr);
  Free(memory);

  // Counting and preparing over the live stream leave it attached.
  FilePages(2);
  // EXPECT_EQ takes its arguments by reference, so count is read after the call has filled it in.
  // The -1 would show up if the call left it alone.
  int32_t count = -1;
  EXPECT_EQ(Replay_CountPressbookPages(&count), count);
  // The count is of pages that would fit, not of pages filed, which are two here.
  EXPECT_GT(count, 2);
  EXPECT_NE(Replay_GetLiveStream(), nullptr);
  // From here until Replay_FinishPressbookSave the recorder has no live stream, so a prepared save
  // has to be finished before the stream can be used again.
  PRESSBOOK_DOCUMENT* d = Replay_PreparePressbookSave();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(d) % Replay_GetPressbookAlignment(), 0u);
  EXPECT_EQ(d->page_count, 2);
  EXPECT_EQ(Replay_GetLiveStream(), nullptr);
  Replay_FinishPressbookSave();
  EXPECT_NE(Replay_GetLiveStream(), nullptr);
  EXPECT_EQ(Replay_IsPressbookSelectionSet(), 0);
}

// A loaded document's stream stays in its saved form until the viewing's
// match has started: its records name players by their places in that
// match. A record its match cannot resolve ends the viewing, which puts the
// front end back.
TEST_F(DOCUMENTS, AViewedDocumentsStreamIsFixedOnceItsMatchHasStartedAndARefusedOneEndsTheViewing) {
  // Static, because the fix callback is a plain function pointer and its lambda can use these
  // without a capture. The middle one keeps the number of match starts seen at the latest fix,
  // which gives the order of the two events.
  static int fixes = 0, started_at_fix = -1, refuse = 0;
  g_channel.fix = [](void*, uint32_t) -> int32_t {
    ++fixes;
    started_at_fix = g_log.started;
    return refuse ? 0 : 1;
  };
  // Clears the callback on every way out, including a failed ASSERT. The channel is shared by all
  // the tests, and a callback left refusing would make their streams fail to fix.
  struct RESET {
    ~RESET() { g_channel.fix = nullptr; }
  } reset;
  StartRecordedMatch(5);
  REPLAY_DOCUMENT* live = Replay_GetLiveDocument();
  ASSERT_EQ(Replay_UnfixReplayDocument(live, 1), 1);
  const std::vector<uint8_t> saved(reinterpret_cast<uint8_t*>(live), reinterpret_cast<uint8_t*>(live) + kRecorder);
  fixes = 0;
  ASSERT_EQ(Replay_FixReplayDocument(live, kRecorder), 1);
  // A full fix visits the stream too: five frames with one record each make five calls. The
  // front-only fix below must make none.
  EXPECT_EQ(fixes, 5);
  // The first pass accepts the records and the second refuses them.
  for (int r : {0, 1}) {
    refuse = r;
    fixes = 0;
    g_log = LOG{};
    Replay_AttachLiveStream();
    auto* doc = reinterpret_cast<REPLAY_DOCUMENT*>(Load(saved));
    ASSERT_EQ(Replay_FixReplayDocumentFront(doc, kRecorder), 1);
    EXPECT_EQ(fixes, 0) << "the stream waits for its match";
    // Remembered before the viewing opens, so that the refused pass can check that this very
    // stream is the live one again.
    const REPLAY_STREAM* own = Replay_GetLiveStream();
    ASSERT_EQ(Replay_OpenReplayViewing(nullptr, doc, Main_GetMainHeap(), 0x1234, 0), 1);
    Replay_HandleReplayViewingMenu(1);
    Replay_HandleReplayViewingMenu(3);
    // Only a lower bound, because a refusal may stop at the first record while an accepted stream
    // goes through them all.
    EXPECT_GE(fixes, 1);
    EXPECT_EQ(started_at_fix, 1) << "fixed after the match start";
    EXPECT_EQ(Replay_IsReplayViewingActive(), 1 - r);
    if (r) {
      EXPECT_EQ(g_log.ended, 1);
      EXPECT_EQ(g_log.reopened, 1);
      EXPECT_EQ(GameType_GetCurrent(), nullptr);
      EXPECT_EQ(Replay_GetLiveStream(), own) << "the recorder keeps its own stream";
    } else {
      EXPECT_EQ(Replay_GetLiveStream(), doc->stream.get());
      // Only an accepted viewing still needs closing: covering the menu and coming back to it ends
      // it. The refused one has already ended by itself.
      Replay_HandleReplayViewingMenu(5);
      Replay_HandleReplayViewingMenu(3);
      EXPECT_EQ(Replay_IsReplayViewingActive(), 0);
    }
  }
}

TEST_F(DOCUMENTS, ViewingAReplayDocumentPlaysItsStreamUnderTheReplayTypeAndPutsTheFrontEndBack) {
  StartRecordedMatch(20);
  STADIUMDATA* recorded_venue = GameMode_GetVenue();
  ASSERT_NE(RosterData_GetStadiumPackageName(recorded_venue, STADIUMDATA_STADIUM_PACKAGE_TEXT), nullptr);
  // The saved document: the live one's bytes, recorded in historic game 3.
  REPLAY_DOCUMENT* live = Replay_GetLiveDocument();
  ASSERT_EQ(Replay_UnfixReplayDocument(live, 1), 1);
  std::vector<uint8_t> saved(reinterpret_cast<uint8_t*>(live), reinterpret_cast<uint8_t*>(live) + kRecorder);
  ASSERT_EQ(Replay_FixReplayDocument(live, kRecorder), 1);
  // The low bit is a flag and the game's index sits above it, so the two words are 7 for game 3
  // and 41 for game 20. The second index is past the accepted range, and the check further down
  // expects it to become 0.
  for (uint32_t historic : {1u | 3u << 1, 1u | 20u << 1}) {
    std::memcpy(saved.data() + 52, &historic, 4);
    Replay_AttachLiveStream();
    auto* doc = reinterpret_cast<REPLAY_DOCUMENT*>(Load(saved));
    ASSERT_EQ(Replay_FixReplayDocumentFront(doc, kRecorder), 1);
    // The settings are made to disagree with the document, with other teams, no venue and play
    // type 0, so the values checked during the viewing can not be left over from the recording.
    GameMode_SetPlayType(0);
    GameMode_SetHomeTeam(RosterData_GetTeam(1));
    GameMode_SetAwayTeam(RosterData_GetTeam(2));
    GameMode_SetVenue(nullptr);
    g_log = LOG{};

    // A null document is refused before any menu is pushed; the counts of 1 below cover both
    // calls.
    EXPECT_EQ(Replay_OpenReplayViewing(nullptr, nullptr, Main_GetMainHeap(), 0x1234, 0), 0);
    ASSERT_EQ(Replay_OpenReplayViewing(nullptr, doc, Main_GetMainHeap(), 0x1234, 0), 1);
    EXPECT_EQ(g_log.pushed[0], 1);
    EXPECT_EQ(g_log.named, 1);
    Replay_HandleReplayViewingMenu(1);  // enter
    Replay_HandleReplayViewingMenu(3);  // activate: the playback match starts
    EXPECT_EQ(Replay_IsReplayViewingActive(), 1);
    EXPECT_EQ(g_log.started, 1);
    EXPECT_EQ(g_log.playback, 1);
    EXPECT_EQ(GameType_GetCurrentKind(), 5);
    // Compared by id and not by pointer, since the team in play may be the document's own row. The
    // venue below is compared by pointer, because there the installed row itself is wanted.
    EXPECT_EQ(GameMode_GetHomeTeam()->team_id, RosterData_GetTeam(3)->team_id);
    // The document's venue row keeps no names: the match is at the
    // installed venue of its id, whose arena package it loads.
    EXPECT_EQ(GameMode_GetVenue(), recorded_venue);
    EXPECT_EQ(Replay_GetLiveStream(), doc->stream.get());
    EXPECT_EQ(Replay_GetFrameCount(Replay_GetLiveStream()), 20);
    // The document channel is linked only while the viewing runs; after the end the same lookup
    // must find nothing.
    EXPECT_EQ(Replay_FindChannel(Replay_ChannelId('C', 'd')), Replay_GetDocumentChannel());
    EXPECT_EQ(GameMode_GetPlayType(), 8);
    EXPECT_EQ(GameMode_GetHistoricGameIndex(), historic >> 1 < 15 ? static_cast<int32_t>(historic >> 1) : 0);

    Replay_HandleReplayViewingMenu(5);  // the match screen goes over it
    EXPECT_EQ(Replay_IsLeaveRequested(0), 1);
    Replay_HandleReplayViewingMenu(3);  // back on top: the viewing ends
    EXPECT_EQ(Replay_IsReplayViewingActive(), 0);
    EXPECT_EQ(g_log.ended, 1);
    EXPECT_EQ(g_log.popped, 1);
    EXPECT_EQ(g_log.reopened, 1);
    EXPECT_EQ(g_log.playback, 0);
    EXPECT_EQ(GameType_GetCurrent(), nullptr);
    EXPECT_EQ(GameMode_GetHomeTeam(), RosterData_FindTeamById(17, nullptr));
    EXPECT_EQ(GameMode_GetAwayTeam(), RosterData_FindTeamById(10, nullptr));
    EXPECT_EQ(Replay_FindChannel(Replay_ChannelId('C', 'd')), nullptr);
    // The recorder has its own document and stream again.
    EXPECT_EQ(Replay_GetLiveDocument(), live);
    EXPECT_NE(Replay_GetLiveStream(), nullptr);
  }
}

// Without a heap the viewing still opens but holds no copy of the settings. Ending it must then
// leave the current teams alone, since there is nothing to put back.
TEST_F(DOCUMENTS, EndingAViewingThatNeverStartedChangesNothing) {
  StartRecordedMatch(5);
  PRESSBOOK_DOCUMENT doc{};
  EXPECT_EQ(Replay_OpenPressbookViewing(nullptr, nullptr, Main_GetMainHeap()), 0);
  ASSERT_EQ(Replay_OpenPressbookViewing(nullptr, &doc, nullptr), 1);
  EXPECT_EQ(g_log.pushed[1], 1);
  EXPECT_EQ(g_log.viewer, 1);
  // Set after the viewing has opened, so any attempt to restore older settings on exit would
  // replace this team and be seen.
  TEAMDATA* home = RosterData_GetTeam(5);
  GameMode_SetHomeTeam(home);
  Replay_HandlePressbookViewingMenu(2);  // exit without a settings copy
  EXPECT_EQ(GameMode_GetHomeTeam(), home);
  EXPECT_EQ(g_log.ended, 0);
  EXPECT_EQ(Replay_IsPressbookViewingActive(), 0);
  // No replay viewing was opened in this test, so this end call must neither change the teams nor
  // pop a menu.
  Replay_EndReplayViewing();
  EXPECT_EQ(GameMode_GetHomeTeam(), home);
  EXPECT_EQ(g_log.popped, 0);
}

}  // namespace replay_documents_test
