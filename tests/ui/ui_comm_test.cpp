/*
 * Drives the UI's editor link with hand-built command frames and checks what they do to the UI.
 * Bytes travel from the test's command socket through the link's thread into a ring, and take
 * effect only when the test calls ProcessCommands; answers come back on a second port. Because the
 * sending is asynchronous, socket tests wait for the bytes to be buffered before processing them.
 * The package test needs no sockets and puts its frames straight into the ring. The ring, the link
 * and the UI system are shared by all the tests, so each fixture run resets what it touched.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

#include "engine/hash/name_hash.h"
#include "engine/net/socket.h"
#include "engine/resource/resource_registry.h"
#include "tests/support/package_test_fixture.h"
#include "tests/support/resource_registry_reset.h"
#include "tests/support/ui_heap_fixture.h"
#include "tools/ui/ui_writer.h"
#include "ui/menu/ui_comm.h"
#include "ui/menu/ui_commands.h"
#include "ui/menu/ui_system.h"
#include "ui/scene/ui_element.h"

namespace ui_comm_test {

namespace W = ui_writer;

namespace {

uint32_t H(const char* word) { return Util_HashString(word, 64); }

// Builds a 12-byte header and the payload: marker at 0, version at 4, payload length at 6, command
// at 8. The length leaves out the header, so two words give a 20-byte frame with length 8. It is
// 16 bits wide, so a payload must stay below 65536 bytes.
std::vector<uint8_t> Frame(uint32_t command, const std::vector<uint8_t>& payload, uint32_t marker = KZUICOMM_MARKER) {
  std::vector<uint8_t> f(12 + payload.size());
  const uint16_t version = 1, length = static_cast<uint16_t>(payload.size());
  std::memcpy(&f[0], &marker, 4);
  std::memcpy(&f[4], &version, 2);
  std::memcpy(&f[6], &length, 2);
  std::memcpy(&f[8], &command, 4);
  // With no payload the vector ends at byte 12, so even naming f[12] would be out of range; the
  // ping frame takes this path.
  if (!payload.empty()) std::memcpy(&f[12], payload.data(), payload.size());
  return f;
}

std::vector<uint8_t> Words(std::initializer_list<uint32_t> words) {
  std::vector<uint8_t> b(4 * words.size());
  size_t i = 0;
  for (uint32_t w : words) std::memcpy(&b[4 * i++], &w, 4);
  return b;
}

// Polls a condition that another thread brings about, up to 400 times with 5 ms between, so it
// gives up after about two seconds or a little more.
template <typename TEST>
bool Within(TEST test) {
  for (int i = 0; i < 400; ++i) {
    if (test()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // One last try, since the condition may have come true during the final sleep.
  return test();
}

// The link's two threads on loopback and an editor of this test connected
// to both ports.
struct UiLink : ::testing::Test {
  void SetUp() override {
    UiTest_EnsureUiHeap();
    VelkoMenu_SetRootDatabase(VelkoMenu_GetGlobalDatabase());
    ASSERT_EQ(VelkoMenu_InitUiRuntime(), 1);
    Util_StartSockets();
    // Free ports of the system's choosing: test processes run side by side.
    ASSERT_EQ(KZUICOMM::Start(0, 0), 1);
    // The ports read 0 until the link's threads have bound them, and the connections below need
    // the real numbers.
    ASSERT_TRUE(Within([] { return KZUICOMM::CommandPort() && KZUICOMM::ReplyPort(); }));
    // Leftover bytes would count towards what Arrived waits for and would be read ahead of this
    // test's frames.
    KZUICOMM::ResetRing();
    ASSERT_EQ(Connect(&commands, KZUICOMM::CommandPort()), KZSOCKET_OK);
    // Connecting can succeed before the link's thread has accepted the peer, so each link is
    // waited for until it reports itself live.
    ASSERT_TRUE(Within([] { return KZUICOMM::IsCommandLinkLive() != 0; }));
    ASSERT_EQ(Connect(&replies, KZUICOMM::ReplyPort()), KZSOCKET_OK);
    ASSERT_TRUE(Within([] { return KZUICOMM::IsReplyLinkLive() != 0; }));
    s = VelkoMenu_GetUiSystem();
    // The second argument gives the new bits and the third the mask of bits to change, so this
    // clears both flags and leaves the others alone.
    UI_SYSTEM::SetFlags(s, 0, UI_FLAG_OUTLINES | UI_FLAG_SIDE_BARS);
  }
  void TearDown() override {
    commands.Release();
    replies.Release();
    // The threads stop before the ring is reset, so none of them can add bytes afterwards.
    KZUICOMM::Stop();
    KZUICOMM::ResetRing();
    UI_SYSTEM::SetFlags(s, 0, UI_FLAG_OUTLINES | UI_FLAG_SIDE_BARS);
  }
  // A local address of 0 leaves the source address to the system; the refusal test passes its own
  // to appear as another peer.
  static int Connect(KZSOCKETSTREAM* stream, uint16_t port, uint32_t local = 0) {
    KZSOCKETADDRESS from{local, 0, 0}, to{KZSOCKET_LOOPBACK, port, 0};
    return stream->Open(1, from, to, 2.0f);
  }
  // Returns void because ASSERT_EQ can only be used in such a function.
  void Send(const std::vector<uint8_t>& bytes) {
    uint32_t sent = 0;
    ASSERT_EQ(commands.Send(bytes.data(), static_cast<uint32_t>(bytes.size()), &sent, 2.0f), KZSOCKET_OK);
    ASSERT_EQ(sent, bytes.size());
  }
  // Waits until the ring holds n bytes.
  void Arrived(uint32_t n) { ASSERT_TRUE(Within([n] { return KZUICOMM::BufferedBytes() >= n; })); }
  // Masks out all other UI flags, so tests can compare with exact values.
  uint32_t Flags() const { return UI_SYSTEM::GetFlags(s) & (UI_FLAG_OUTLINES | UI_FLAG_SIDE_BARS); }

  KZSOCKETSTREAM commands, replies;
  UI_SYSTEM* s = nullptr;
};

}  // namespace

// The editor's strings: sorted, each once, the array doubling from 2 and
// halving while more than 2 remain; a removed string is freed, and an
// emptied set holds no array.
TEST(UiLinkStrings, TheSetGrowsShrinksAndFreesWhatItHolds) {
  UiTest_EnsureUiHeap();
  KZHEAPINTERFACE* heap = VelkoMenu_GetUiHeap();
  ASSERT_NE(heap, nullptr);
  // Taken before the strings are allocated, so the final comparison covers both them and the set's
  // array.
  const uint32_t before = heap->GetAllocatedCount();
  char16_t* texts[6];
  // All six strings hold the same text, yet the set is expected to count them separately: it tells
  // entries apart by pointer, not by content.
  for (char16_t*& t : texts) {
    t = static_cast<char16_t*>(heap->Alloc(8, 8, KZHEAP_PLACEMENT_DEFAULT, 0, __LINE__));
    ASSERT_NE(t, nullptr);
    t[0] = u'x';
    t[1] = 0;
  }
  KZUICOMM_STRING_SET set;
  // The second step adds string 0 again and must change nothing. Capacity goes 2, 4, 8 at the
  // third and fifth strings. Removing down to 4 halves 8 to 4, but at 2 it stays 4, and only the
  // last removal drops the array.
  struct STEP {
    int32_t add;  // index added, or -1 - index removed
    int32_t count, capacity;
  } steps[] = {{0, 1, 2}, {0, 1, 2}, {1, 2, 2}, {2, 3, 4}, {3, 4, 4}, {4, 5, 8}, {5, 6, 8},
               {-1, 5, 8}, {-2, 4, 4}, {-3, 3, 4}, {-4, 2, 4}, {-5, 1, 4}, {-6, 0, 0}};
  // A removal is coded as -1 - index so that index 0 can be removed too: -3 removes texts[2].
  for (const STEP& step : steps) {
    if (step.add >= 0) set.Add(texts[step.add]);
    else set.Remove(texts[-1 - step.add]);
    EXPECT_EQ(set.Count(), step.count) << step.add;
    EXPECT_EQ(set.Capacity(), step.capacity) << step.add;
  }
  EXPECT_FALSE(set.Contains(texts[0]));
  EXPECT_EQ(heap->GetAllocatedCount(), before) << "every string and the array are freed";
}

TEST_F(UiLink, ASplitPayloadRunsInTheFrameOfItsLastByte) {
  const std::vector<uint8_t> f = Frame(0xE4172480u, Words({UI_FLAG_OUTLINES, UI_FLAG_OUTLINES}));
  // 16 of the 20 bytes: the header and the flag values, without the mask.
  Send(std::vector<uint8_t>(f.begin(), f.begin() + 16));
  Arrived(16);
  // Takes the 12 header bytes out of the ring and leaves 4 of payload, which the next 4 bring to
  // the 8 waited for below.
  KZUICOMM::ProcessCommands();
  EXPECT_EQ(Flags(), 0u) << "half a payload waits";
  Send(std::vector<uint8_t>(f.begin() + 16, f.end()));
  Arrived(8);  // the header was read: the whole payload is in
  KZUICOMM::ProcessCommands();
  EXPECT_EQ(Flags(), UI_FLAG_OUTLINES);
}

TEST_F(UiLink, AWrongMarkersBytesAreDroppedAndTheNextFrameRunsTheFrameAfter) {
  std::vector<uint8_t> bytes = Frame(0xE4172480u, Words({UI_FLAG_SIDE_BARS, UI_FLAG_SIDE_BARS}), 0x12345678u);
  // Only the bad header is sent, though its length field still says 8. Were that length obeyed,
  // the first 8 bytes of the good frame would be lost.
  bytes.resize(12);
  const std::vector<uint8_t> good = Frame(0xE4172480u, Words({UI_FLAG_OUTLINES, UI_FLAG_OUTLINES}));
  bytes.insert(bytes.end(), good.begin(), good.end());
  Send(bytes);
  Arrived(static_cast<uint32_t>(bytes.size()));
  // Meeting the wrong marker ends this call's work, so the good frame stays in the ring for the
  // next call.
  KZUICOMM::ProcessCommands();
  EXPECT_EQ(Flags(), 0u);
  KZUICOMM::ProcessCommands();
  EXPECT_EQ(Flags(), UI_FLAG_OUTLINES);
}

TEST_F(UiLink, ExtraPayloadIsSkippedAndRepliesGoOutOnTheirPort) {
  // A removal with 8 bytes where it reads 4, then a flags frame, then PING.
  std::vector<uint8_t> bytes = Frame(0x35AFB221u, Words({H("NOSUCH"), 0xFFFFFFFFu}));
  const std::vector<uint8_t> flags = Frame(0xE4172480u, Words({UI_FLAG_SIDE_BARS, UI_FLAG_SIDE_BARS}));
  const std::vector<uint8_t> ping = Frame(0x1340D049u, {});
  const std::vector<uint8_t> cut = Frame(0xE4172480u, Words({UI_FLAG_OUTLINES}));  // too short: skipped
  for (const auto* f : {&flags, &ping, &cut}) bytes.insert(bytes.end(), f->begin(), f->end());
  Send(bytes);
  Arrived(static_cast<uint32_t>(bytes.size()));
  // One call works through all four frames. If the removal's extra word were left in the ring, it
  // would be taken for the start of the next header.
  KZUICOMM::ProcessCommands();
  EXPECT_EQ(Flags(), UI_FLAG_SIDE_BARS);
  EXPECT_EQ(KZUICOMM::BufferedBytes(), 0u);
  uint8_t reply[12] = {};
  uint32_t got = 0;
  ASSERT_EQ(replies.ReceiveAll(reply, 12, nullptr, 0, 2.0f, 2.0f), KZSOCKET_OK);
  (void)got;
  uint32_t marker, command;
  std::memcpy(&marker, reply, 4);
  std::memcpy(&command, reply + 8, 4);
  EXPECT_EQ(marker, KZUICOMM_MARKER);
  // The answer to a ping has a command number of its own and no payload, so 12 bytes are the whole
  // reply.
  EXPECT_EQ(command, 0xC2DF410Cu);
}

TEST_F(UiLink, UploadedTreesShowTakeValuesAndAnswerThem) {
  W::ELEMENT tree;
  tree.name = H("EDITED");
  tree.groups = {{UI_STATE_START, {{0x4ECEB9F1u, {{1, {W::Name("LEVEL"), W::Int(1)}}}}}}};
  const std::vector<uint8_t> stored = W::UiWriter_BuildTree(tree);
  std::vector<uint8_t> bytes = Frame(0xEE76FD69u, stored);
  // The upload has to come first, because the frames after it find the tree by its name hash: show
  // it, change its stored LEVEL to 9, then ask for LEVEL.
  for (const auto& f : {Frame(0xC3CD40B8u, Words({H("EDITED")})), Frame(0x0FDE4949u, Words({0, H("EDITED"), H("LEVEL"), 9})),
                        Frame(0x6B3DB976u, Words({H("EDITED"), H("LEVEL"), 77}))})
    bytes.insert(bytes.end(), f.begin(), f.end());
  Send(bytes);
  Arrived(static_cast<uint32_t>(bytes.size()));
  KZUICOMM::ProcessCommands();
  auto* shown = static_cast<KZUIELEMENT*>(VelkoMenu_FindUiResource(KZRESOURCE_DATA_KIND, H("EDITED"), KZUIELEMENT_TYPE));
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(UI_SYSTEM::IsDisplayed(s, shown));
  // The start state's value now restores 9 on a reset.
  VelkoMenu_RunElementEvent(shown, s, 0x4ECEB9F1u);
  int32_t level = 0;
  KZUIDATABASE::GetInt(UiElement_Database(shown), H("LEVEL"), &level);
  EXPECT_EQ(level, 9);
  // A header and five words. The third repeats the 77 sent with the question, which ties the
  // answer to it; the last two are the value's type tag and the value.
  uint8_t reply[12 + 20] = {};
  ASSERT_EQ(replies.ReceiveAll(reply, sizeof reply, nullptr, 0, 2.0f, 2.0f), KZSOCKET_OK);
  uint32_t words[5];
  std::memcpy(words, reply + 12, 20);
  EXPECT_EQ(words[0], H("EDITED"));
  EXPECT_EQ(words[2], 77u);
  EXPECT_EQ(words[3], UI_TAG_INT);
  EXPECT_EQ(words[4], 9u);
  const std::vector<uint8_t> gone = Frame(0x13602108u, Words({H("EDITED")}));
  Send(gone);
  Arrived(static_cast<uint32_t>(gone.size()));
  KZUICOMM::ProcessCommands();
  EXPECT_FALSE(UI_SYSTEM::IsDisplayed(s, shown));
  EXPECT_EQ(VelkoMenu_FindUiResource(KZRESOURCE_DATA_KIND, H("EDITED"), KZUIELEMENT_TYPE), nullptr);
}

TEST_F(UiLink, APeerOtherThanThisAddressIsRefused) {
  const int32_t before = KZUICOMM::RefusedPeerCount();
  commands.Release();
  // Without this wait the old connection could still count as live, and the check for no live link
  // below would fail because of it.
  ASSERT_TRUE(Within([] { return KZUICOMM::IsCommandLinkLive() == 0; }));
  KZSOCKETSTREAM other;
  // The connection itself succeeds; the link turns the peer away afterwards, so the refusal shows
  // in the counter and not in this result.
  ASSERT_EQ(Connect(&other, KZUICOMM::CommandPort(), 0x7F000002u), KZSOCKET_OK);  // from 127.0.0.2
  EXPECT_TRUE(Within([&] { return KZUICOMM::RefusedPeerCount() > before; }));
  EXPECT_EQ(KZUICOMM::IsCommandLinkLive(), 0);
  other.Release();
  KZSOCKETADDRESS peer{0x0A000001u, 0, 0};
  EXPECT_EQ(KZUICOMM::IsPeerAllowed(peer), 0);
  peer.address = KZSOCKET_LOOPBACK;
  EXPECT_EQ(KZUICOMM::IsPeerAllowed(peer), 1);
}

}  // namespace ui_comm_test

namespace ui_comm_test {

// Commands fed to the ring as the command thread would: a package named
// by the editor loads into the link's context through the file devices,
// its tree shows and parks by name, and a path that leaves the device is
// refused by the device's path rules.
TEST(UiLinkPackages, APackageLoadsThroughTheFileDevicesAndItsTreeShowsByName) {
  UiTest_EnsureUiHeap();
  VelkoMenu_SetRootDatabase(VelkoMenu_GetGlobalDatabase());
  ASSERT_EQ(VelkoMenu_InitUiRuntime(), 1);
  test_support::ResetResourceRegistry();
  VelkoMenu_RegisterUiResourceHandlers();
  KZUICOMM::InitModule();
  KZUICOMM::ResetRing();
  package_test::PACKAGE_FILES files;
  W::ELEMENT tree;
  tree.name = H("LOADED");
  std::vector<uint8_t> package;
  ASSERT_TRUE(W::UiWriter_BuildPackage({tree}, &package));
  files.Add("editor.iff", package);
  // A path travels as UTF-16 code units without a terminator; the frame's length marks its end.
  const auto path = [](const std::u16string& p) {
    std::vector<uint8_t> b(2 * p.size());
    std::memcpy(b.data(), p.data(), b.size());
    return b;
  };
  // No thread is involved here, so the frame is whole in the ring as soon as FeedBytes returns and
  // can be processed without waiting.
  const auto feed = [](const std::vector<uint8_t>& f) {
    ASSERT_EQ(KZUICOMM::FeedBytes(f.data(), static_cast<uint32_t>(f.size())), f.size());
    KZUICOMM::ProcessCommands();
  };
  // Tried before the valid path, so that finding no LOADED tree can only mean that this load did
  // not happen.
  feed(Frame(0x58481E32u, path(u"pkgmem:../editor.iff")));
  EXPECT_EQ(VelkoMenu_FindUiResource(KZRESOURCE_DATA_KIND, H("LOADED"), KZUIELEMENT_TYPE), nullptr);
  feed(Frame(0x58481E32u, path(u"pkgmem:editor.iff")));
  auto* loaded = static_cast<KZUIELEMENT*>(VelkoMenu_FindUiResource(KZRESOURCE_DATA_KIND, H("LOADED"), KZUIELEMENT_TYPE));
  ASSERT_NE(loaded, nullptr);
  UI_SYSTEM* s = VelkoMenu_GetUiSystem();
  feed(Frame(0xC3CD40B8u, Words({H("LOADED")})));
  EXPECT_TRUE(UI_SYSTEM::IsDisplayed(s, loaded));
  feed(Frame(0xCB89B802u, Words({H("LOADED")})));
  EXPECT_TRUE(UI_SYSTEM::IsParked(s, loaded));
  feed(Frame(0xBCD09637u, Words({H("LOADED")})));
  EXPECT_TRUE(UI_SYSTEM::IsDisplayed(s, loaded));
  // Loading the same path again replaces the package: its tree leaves the
  // display before its blocks go.
  feed(Frame(0x58481E32u, path(u"pkgmem:editor.iff")));
  EXPECT_FALSE(UI_SYSTEM::IsDisplayed(s, loaded));
  KZUIDYNAMICCONTEXT* link = KZUICOMM::GetLinkContext();
  while (!link->children.Empty()) {
    KZRESOURCECONTEXT* child = link->children.next->owner;
    // Elements leave the display before their package is unloaded. Counting down keeps the
    // remaining indices valid as each removal shortens the list.
    for (int32_t i = s->displayed_count - 1; i >= 0; --i) UI_SYSTEM::RemoveElement(s, s->displayed[i]);
    child->Unload();
    delete child;
  }
}

}  // namespace ui_comm_test
