// Signature slots: the players' requests against the two slots, the name of
// a unique id, the start, jump and play of an animation through a reader
// handed down, what the refused and missing cases leave, and the slots the
// match presentation makes and plays.
#include "presentation/hud/signature_slots.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/hash/name_hash.h"
#include "engine/resource/resource_registry.h"
#include "league/records/player_data.h"
#include "presentation/overlay/match_presentation.h"
#include "presentation/replay/replay_init.h"
#include "render/resource/pixel_convert.h"
#include "tests/support/package_test_fixture.h"
#include "tests/support/resource_registry_reset.h"
#include "tools/flic/flic_writer.h"
#include "tools/overlay/signature_writer.h"
#include "tools/package/package_writer.h"

namespace signature_slots_test {

// A two-frame reader of the test's own: it takes data starting with 'S';
// its first play fills the picture with the data's second byte, and once
// 0.5 s have gathered the second frame fills it with the third byte.
int32_t opens = 0;
void ResetReader(OVERLAY_FLIC* r) { Overlay_InitFlic(r); }
// A refused call counts in opens too, since the count goes up before the checks. On success header
// keeps the address of the data and no copy is made, so the bytes must stay loaded while the
// animation plays. Fewer than three bytes, or another first byte, give 0.
int32_t OpenReader(OVERLAY_FLIC* r, const void* data, uint32_t size) {
  ++opens;
  Overlay_InitFlic(r);
  const auto* b = static_cast<const uint8_t*>(data);
  if (size < 3 || b[0] != 'S') return 0;
  r->header = b;
  r->size_word = size;
  r->frame_time = 0.5f;
  return 1;
}
// The result is 1 while a frame is still to come, and 0 once the second frame is up or when no
// data was opened. The first play ignores dt, so the 0.5 s start to gather with the second call.
// The buffer must hold pitch times SIGNATURE_TEXTURE_SIDE bytes.
int32_t PlayReader(OVERLAY_FLIC* r, uint8_t* buffer, float dt, int32_t pitch) {
  if (!r->header) return 0;
  if (r->first_frame) {
    std::memset(buffer, r->header[1], size_t(pitch) * SIGNATURE_TEXTURE_SIDE);
    r->first_frame = 0;
    return 1;
  }
  r->accumulated += dt;
  // The bound on frame_index ends the loop after one step however large dt is: 1.2 s shows the
  // second frame and leaves 0.7 s in accumulated.
  while (r->accumulated >= r->frame_time && r->frame_index < 1) {
    r->accumulated -= r->frame_time;
    ++r->frame_index;
    std::memset(buffer, r->header[2], size_t(pitch) * SIGNATURE_TEXTURE_SIDE);
  }
  return r->frame_index >= 1 ? 0 : 1;
}

// The other fields stay zero; the id is what picks the resource name.
PLAYERDATA Player(uint16_t id) {
  PLAYERDATA p{};
  p.unique_id = id;
  return p;
}

// Gives a test empty slots played by the reader above and a way to load signature items. A test
// that wants the program's own reader sets null services after SetUp.
class SignatureSlots : public ::testing::Test {
 protected:
  void SetUp() override {
    test_support::ResetResourceRegistry();
    Replay_RegisterRawDataHandler();
    PRESENTATION_SIGNATURE_SERVICES s;
    s.Overlay_ResetFlic = &ResetReader;
    s.Overlay_OpenFlic = &OpenReader;
    s.Overlay_PlayFlic = &PlayReader;
    Presentation_SetSignatureServices(&s);
    Presentation_CreateSignatureSlots();
    Presentation_ResetSignatureSlots();
    // The counter is a global that outlives a test, so it restarts here for the exact counts
    // checked below.
    opens = 0;
  }
  // The slots are emptied and released before the package is unloaded, because an opened reader
  // may still point into the package's bytes.
  void TearDown() override {
    Presentation_ResetSignatureSlots();
    Presentation_ReleaseSignatureSlots();
    Presentation_SetSignatureServices(nullptr);
    if (loaded_) context_.Unload();
    test_support::ResetResourceRegistry();
  }
  // Raw-data signature items by resource name: the size word, the
  // reference to the bytes behind it, the bytes.
  void Load(const std::vector<std::pair<std::string, std::string>>& items) {
    PACKAGE_DESCRIPTION d;
    PACKAGE_WRITER_BLOCK block;
    for (const auto& [name, bytes] : items) {
      PACKAGE_WRITER_ITEM item;
      item.name_hash = Util_HashString(name.c_str(), KZHASH_NO_LIMIT);
      item.type_hash = PRESENTATION_SIGNATURE_TYPE;
      // The offset is the block's size before this item's bytes go in, which is where the item
      // will start.
      item.offsets = {uint32_t(block.data.size())};
      d.items.push_back(item);
      // The reference sits at offset 4 and holds 5, so it leads to 4 + 5 - 1 = 8, the first byte
      // after this head.
      const uint32_t head[2] = {uint32_t(bytes.size()), 5};  // the reference: 4 bytes on, plus 1
      const auto* h = reinterpret_cast<const uint8_t*>(head);
      block.data.insert(block.data.end(), h, h + sizeof head);
      block.data.insert(block.data.end(), bytes.begin(), bytes.end());
      // Pads to a multiple of 16 so the next item starts aligned: 8 bytes of head and 3 of data
      // make 11, padded to 16.
      block.data.resize((block.data.size() + 15) & ~size_t{15}, 0);
    }
    // The block is copied here, so this has to follow the loop that fills it.
    d.blocks = {block};
    std::vector<uint8_t> out;
    ASSERT_EQ(PackageWriter_Build(d, &out), 1);
    files_.Add("signatures.iff", out);
    // A failed ASSERT leaves Load but not the calling test, and loaded_ then stays false, so
    // TearDown does not unload a context that failed to load.
    ASSERT_EQ(package_test::LoadPackage(&context_, PRESENTATION_SIGNATURE_CONTEXT, "signatures.iff", &heap_, &work_), 1);
    loaded_ = true;
  }
  // The mask keeps the low byte, which the tests compare with the byte a reader filled in, such as
  // 0x11 for "S\x11\x22".
  static uint32_t Texel(GFX_TEXTURE* t, uint32_t x, uint32_t y) { return Gfx_GetTexel(t, x, y, 0, 0, 0, 0) & 0xFFu; }

  package_test::PACKAGE_FILES files_;
  package_test::TEST_HEAP heap_;
  std::vector<uint8_t> work_ = std::vector<uint8_t>(1 << 16);
  // Declared after the files, heap and work buffer it is loaded with, so it is destroyed before
  // them.
  KZSTATICCONTEXT context_;
  bool loaded_ = false;
};

// The cases stand at the edges: 1725 has its own name and 1726 the shared one, 2054 is shared and
// 2055 has its own again. 7 is padded to four digits, while 31000 keeps its five.
TEST(SignatureNames, AUniqueIdsResourceName) {
  const struct {
    int32_t id;
    const char* name;
  } cases[] = {{7, "signature_0007"},  {1725, "signature_1725"}, {1726, "signature_dv"}, {1796, "signature_dv"},
               {2042, "signature_dv"}, {2054, "signature_dv"},   {2055, "signature_2055"}, {31000, "signature_31000"}};
  for (const auto& c : cases) {
    char name[32];
    Presentation_FormatSignatureName(c.id, name, sizeof name);
    EXPECT_STREQ(name, c.name) << c.id;
  }
}

TEST_F(SignatureSlots, CardsOfOnePlayerShareASlotAndAThirdPlayerGetsNone) {
  Load({{"signature_0100", "S\x01\x02"}, {"signature_0101", "S\x03\x04"}, {"signature_0102", "S\x05\x06"},
        {"signature_dv", "S\x07\x08"}});
  // 555 has no item in the package, and 2042 finds one through signature_dv, not through a name
  // with its own number.
  const PLAYERDATA a = Player(100), b = Player(101), c = Player(102), none = Player(555), shared = Player(2042);
  EXPECT_EQ(Presentation_HasSignature(&none), 0);
  EXPECT_EQ(Presentation_RequestSignature(&none, 1), nullptr) << "no resource, no slot";
  EXPECT_EQ(Presentation_HasSignature(&shared), 1) << "the shared name";
  SIGNATURE_SLOT* first = Presentation_RequestSignature(&a, 1);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(Presentation_RequestSignature(&a, 0), first) << "a second card of the same player";
  EXPECT_EQ(first->animate, 1) << "the first request's flag stands";
  EXPECT_EQ(Presentation_GetFreeSignatureSlots(), 1);
  SIGNATURE_SLOT* second = Presentation_RequestSignature(&b, 1);
  ASSERT_NE(second, nullptr);
  EXPECT_NE(second, first);
  EXPECT_EQ(Presentation_RequestSignature(&c, 1), nullptr) << "both slots taken";
  EXPECT_EQ(Presentation_GetFreeSignatureSlots(), 0);
  // No update has run since the requests, and it is the update that opens the data and makes a
  // texture available.
  EXPECT_EQ(Presentation_IsSignatureShown(&a), 0) << "requested, not started";
  EXPECT_EQ(Presentation_GetSignatureTexture(&a), nullptr);
  Presentation_ResetSignatureSlots();
  EXPECT_EQ(Presentation_GetFreeSignatureSlots(), 2);
  // A player id of -1 marks the slot as free.
  EXPECT_EQ(Presentation_GetSignatureSlot(0)->player_id, -1);
  EXPECT_NE(Presentation_RequestSignature(&c, 1), nullptr) << "free again after the reset";
}

TEST_F(SignatureSlots, AnAnimationStartsThenJumpsOrPlaysToItsEnd) {
  Load({{"signature_0100", "S\x11\x22"}, {"signature_0101", "S\x33\x44"}});
  const PLAYERDATA still = Player(100), moving = Player(101);
  // The order of the requests matters: the still player takes slot 0 and the moving one slot 1,
  // and the state checks below go by slot index.
  Presentation_RequestSignature(&still, 0);
  Presentation_RequestSignature(&moving, 1);
  Presentation_UpdateSignatures(0.1f);
  EXPECT_EQ(opens, 2);
  for (const PLAYERDATA* p : {&still, &moving}) {
    EXPECT_EQ(Presentation_IsSignatureShown(p), 1);
    ASSERT_NE(Presentation_GetSignatureTexture(p), nullptr);
  }
  // Both textures are fetched once and read again after later updates, so the slots must draw into
  // the same textures throughout.
  GFX_TEXTURE* s = Presentation_GetSignatureTexture(&still);
  GFX_TEXTURE* m = Presentation_GetSignatureTexture(&moving);
  EXPECT_EQ(Texel(s, 5, 200), 0x11u) << "the first frame";
  EXPECT_EQ(Texel(m, 5, 200), 0x33u);
  // The second update: the still one shows its whole signature at once.
  Presentation_UpdateSignatures(0.1f);
  EXPECT_EQ(Texel(s, 5, 200), 0x22u);
  EXPECT_EQ(Texel(m, 5, 200), 0x33u) << "the animated one waits for its frame time";
  Presentation_UpdateSignatures(0.1f);
  EXPECT_EQ(Presentation_GetSignatureSlot(0)->state, SIGNATURE_DONE);
  EXPECT_EQ(Presentation_GetSignatureSlot(1)->state, SIGNATURE_FINISHING);
  // These four bring the updates after the start to six, or 0.6 s in all, enough to pass the 0.5 s
  // frame time.
  for (int i = 0; i < 4; ++i) Presentation_UpdateSignatures(0.1f);
  EXPECT_EQ(Presentation_GetSignatureSlot(1)->state, SIGNATURE_DONE);
  EXPECT_EQ(Texel(m, 5, 200), 0x44u);
  EXPECT_EQ(Presentation_IsSignatureShown(&moving), 1) << "a finished signature stays shown";
  Presentation_ClearSignatureTextures();
  EXPECT_EQ(Texel(m, 5, 200), 0u);
  EXPECT_EQ(Texel(s, 5, 0), 0u);
}

// The 'X' makes OpenReader return 0, so the slot never leaves its requested state, and the three
// updates make three opens.
TEST_F(SignatureSlots, RefusedOrMissingDataLeavesTheSlotRequested) {
  Load({{"signature_0100", "X\x11\x22"}, {"signature_0101", "S\x33\x44"}});
  const PLAYERDATA refused = Player(100), fine = Player(101);
  Presentation_RequestSignature(&refused, 1);
  for (int i = 0; i < 3; ++i) Presentation_UpdateSignatures(0.1f);
  EXPECT_EQ(Presentation_GetSignatureSlot(0)->state, SIGNATURE_REQUESTED);
  EXPECT_EQ(Presentation_IsSignatureShown(&refused), 0);
  EXPECT_EQ(opens, 3) << "tried again every frame";
  // The resource gone before the update: retried until it is back.
  Presentation_RequestSignature(&fine, 1);
  // The request came first because a player without a resource gets no slot; the unload then takes
  // the data from under a slot already held.
  context_.Unload();
  // Cleared by hand, or TearDown would unload the context a second time if the Load below failed.
  loaded_ = false;
  Presentation_UpdateSignatures(0.1f);
  EXPECT_EQ(Presentation_GetSignatureSlot(1)->state, SIGNATURE_REQUESTED);
  // This package has no item for player 100, whose slot stays taken; player 101 starts at the next
  // update without a new request.
  Load({{"signature_0101", "S\x33\x44"}});
  Presentation_UpdateSignatures(0.1f);
  EXPECT_EQ(Presentation_GetSignatureSlot(1)->state, SIGNATURE_PLAYING);
}

// The program's own reader over the writer's autographs: the stroke grows
// frame by frame into the slot's texture; a picture larger than the slot's
// buffer is refused.
TEST_F(SignatureSlots, TheOwnReaderAnimatesAWrittenSignature) {
  const std::vector<uint8_t> flc = FlicWriter_Signature("signature_0100", 8);
  // Its height of 20 is small, so the width of 300 is what gets it refused.
  FLIC_WRITER_ANIMATION big;
  big.width = 300;
  big.height = 20;
  big.speed = 40;
  big.frames = {{{FlicWriter_Black()}}};
  const std::vector<uint8_t> large = FlicWriter_Build(big);
  // The strings are built from iterator pairs, which keep zero bytes; built from a plain character
  // pointer they would end at the first zero.
  Load({{"signature_0100", std::string(flc.begin(), flc.end())}, {"signature_0101", std::string(large.begin(), large.end())}});
  // Null services put the program's own reader in place of the test reader that SetUp installed.
  Presentation_SetSignatureServices(nullptr);
  Presentation_ResetSignatureSlots();
  const PLAYERDATA p = Player(100), wide = Player(101);
  Presentation_RequestSignature(&p, 1);
  Presentation_RequestSignature(&wide, 1);
  // Counts the fully lit texels in the top 96 rows, 256 across, as a measure of how much of the
  // stroke is drawn.
  auto lit = [](GFX_TEXTURE* t) {
    int32_t n = 0;
    for (uint32_t y = 0; y < 96; ++y)
      for (uint32_t x = 0; x < 256; ++x) n += Texel(t, x, y) == 255u;
    return n;
  };
  // A step of 0 s is enough to open the data and show the first frame.
  Presentation_UpdateSignatures(0.0f);
  GFX_TEXTURE* t = Presentation_GetSignatureTexture(&p);
  ASSERT_NE(t, nullptr);
  const int32_t first = lit(t);
  EXPECT_GT(first, 0) << "the first stroke";
  int32_t before = first;
  for (int i = 0; i < 8; ++i) {
    Presentation_UpdateSignatures(0.04f);
    const int32_t now = lit(t);
    EXPECT_GE(now, before);
    before = now;
  }
  // The loop would also pass on a picture that never changes, since it accepts equal counts; this
  // check demands real growth.
  EXPECT_GT(before, 3 * first) << "the whole autograph";
  EXPECT_EQ(Presentation_GetSignatureSlot(0)->state, SIGNATURE_DONE);
  EXPECT_EQ(Presentation_GetSignatureSlot(1)->state, SIGNATURE_REQUESTED) << "300 wide is refused";
  EXPECT_EQ(Presentation_IsSignatureShown(&wide), 0);
}

// The data set's package as the writer makes it: every name it holds is
// found, and a player of each kind (his own id, one of the shared ids)
// plays his autograph to its end through the own reader.
TEST_F(SignatureSlots, TheWrittenPackageHoldsEachNamedAutographAndPlaysItToItsEnd) {
  std::vector<uint8_t> file;
  ASSERT_EQ(SignatureWriter_BuildPackage(&file), 1);
  files_.Add("signatures.iff", file);
  ASSERT_EQ(package_test::LoadPackage(&context_, PRESENTATION_SIGNATURE_CONTEXT, "signatures.iff", &heap_, &work_), 1);
  loaded_ = true;
  Presentation_SetSignatureServices(nullptr);
  for (const std::string& name : SignatureWriter_Names())
    EXPECT_NE(Util_FindResourceItem(PRESENTATION_SIGNATURE_CONTEXT, Util_HashString(name.c_str(), KZHASH_NO_LIMIT),
                                    PRESENTATION_SIGNATURE_TYPE, nullptr),
              nullptr)
        << name;
  // The id equal to SIGNATURE_WRITER_PLAYERS has an autograph and the next id has none, while 1726
  // goes to the shared name.
  const PLAYERDATA own = Player(SIGNATURE_WRITER_PLAYERS), shared = Player(1726), none = Player(SIGNATURE_WRITER_PLAYERS + 1);
  EXPECT_EQ(Presentation_HasSignature(&none), 0);
  ASSERT_NE(Presentation_RequestSignature(&own, 1), nullptr);
  ASSERT_NE(Presentation_RequestSignature(&shared, 1), nullptr);
  // Twice as many updates as the writer's frame count leaves room for the start and the finishing
  // steps.
  for (int32_t f = 0; f < 2 * SIGNATURE_WRITER_FRAMES; ++f) Presentation_UpdateSignatures(0.04f);
  for (int32_t i = 0; i < SIGNATURE_SLOT_COUNT; ++i) EXPECT_EQ(Presentation_GetSignatureSlot(i)->state, SIGNATURE_DONE) << i;
}

TEST_F(SignatureSlots, TheMatchPresentationMakesPlaysAndReleasesTheSlots) {
  // SetUp has already made the slots, so they are released first; otherwise the buffers checked
  // below could be the old ones.
  Presentation_ReleaseSignatureSlots();
  EXPECT_EQ(Presentation_GetSignatureSlot(0)->buffer, nullptr);
  Overlay_BeginMatchPresentation();
  ASSERT_NE(Presentation_GetSignatureSlot(0)->buffer, nullptr);
  ASSERT_NE(Presentation_GetSignatureSlot(1)->buffer, nullptr);
  Load({{"signature_0100", "S\x11\x22"}});
  const PLAYERDATA p = Player(100);
  Presentation_RequestSignature(&p, 0);
  // The first update starts the signature and the second jumps to its last frame, as the request
  // asked for no animation; two steps of 1/60 s are far below the 0.5 s frame time.
  Overlay_UpdateMatchPresentation(1.0f / 60);
  Overlay_UpdateMatchPresentation(1.0f / 60);
  GFX_TEXTURE* t = Presentation_GetSignatureTexture(&p);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(Texel(t, 9, 100), 0x22u);
  // TearDown resets and releases the slots once more after this, so both calls must accept slots
  // whose buffers are already gone.
  Overlay_EndMatchPresentation();
  EXPECT_EQ(Presentation_GetSignatureSlot(0)->buffer, nullptr);
}

}  // namespace signature_slots_test
