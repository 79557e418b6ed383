/*
 * Checks signature packages from stored bytes to picked animations and repaired player styles.
 * Entry() and the SignatureWriter calls make a stored package. ONE_ITEM binds it alone by calling
 * the handler directly, while the SignaturePackages fixture loads it in a context, usually with
 * clips, and a build then sorts its entries into one slot per kind and resolves their references.
 * Releasing the slots must give the bound bytes back, and unbinding the stored ones. The random
 * generator, loader services, match teams and league are global, so the tests that change them put
 * them back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "engine/math/angle.h"
#include "engine/math/random.h"
#include "engine/resource/resource_lookup.h"
#include "gameplay/actors/core/anim_ref_types.h"
#include "gameplay/anim/clip/anim_clip.h"
#include "gameplay/anim/clip/anim_multi_clip.h"
#include "gameplay/anim/clip/signature_styles.h"
#include "gameplay/players/clips/ball_points.h"
#include "gameplay/players/order/match_teams.h"
#include "gameplay/players/clips/resource_fixups.h"
#include "league/records/player_data.h"
#include "tests/support/clip_fixture.h"
#include "tests/support/generator_checks.h"
#include "tests/league/roster_fixture.h"
#include "tests/support/package_test_fixture.h"
#include "tools/anim/clip_writer.h"
#include "tools/anim/signature_writer.h"

namespace signature_styles_test {

using namespace package_test;

// Writing a zero into the last word gives the payload its full length even though nothing else is
// set: TwoEntryPackage gets 20 bytes for kind 2 and 88 for kind 11. A kind of size 0 must skip
// this, because size - 4 would wrap to 0xFFFFFFFC; such an entry stays without a payload.
SIGNATURE_WRITER_ENTRY Entry(uint32_t id, uint32_t name, int32_t kind, int32_t order) {
  SIGNATURE_WRITER_ENTRY e;
  e.id = id;
  e.name_hash = name;
  e.kind = kind;
  e.order = order;
  if (const uint32_t size = Anim_GetSignaturePayloadSize(kind)) SignatureWriter_SetWord(&e, size - 4, 0);
  return e;
}

// ---------------------------------------------------------------- binding

// One package item over window pages, bound and unbound through the
// handler as a loaded package would be.
struct ONE_ITEM {
  // The table holds 32-bit pointers (KZPTR32), so the item it points to sits in the same window
  // allocation as the table instead of in ordinary memory.
  struct PACKAGE {
    KZPACKAGE_HEADER header;
    KZPACKAGE_BLOCK block;
    KZPTR32<RESOURCE_ITEM> table[1];
    RESOURCE_ITEM item;
  };
  // Both member initialisers run before the constructor body, so the two allocations exist when
  // the body copies into them. The data gets one granule, so the bytes handed to the constructor
  // must fit in KZWINDOW_GRANULE.
  PACKAGE* p = static_cast<PACKAGE*>(Window_AllocPages(sizeof(PACKAGE), 1));
  uint8_t* data = static_cast<uint8_t*>(Window_AllocPages(KZWINDOW_GRANULE, 1));
  uint32_t size = 0;

  // Builds by hand the smallest package the handler can work on: one block and one item whose only
  // chunk starts at offset 0 of that block. The vector is copied, so the caller's bytes stay as
  // the reference to compare against after a bind or an unbind.
  explicit ONE_ITEM(const std::vector<uint8_t>& bytes) {
    size = static_cast<uint32_t>(bytes.size());
    std::memcpy(data, bytes.data(), bytes.size());
    std::memset(p, 0, sizeof *p);
    p->item = {0x1234u, SIGNATURE_RESOURCE_TYPE, 1, {0}};
    p->table[0] = &p->item;
    p->block.data_kind = KZRESOURCE_DATA_KIND;
    p->block.size = size;
    // The block stores a window offset, not a raw pointer, so the data has to come from window
    // pages as well.
    p->block.address = Window_ToOffset(data);
    p->header.block_count = 1;
    p->header.blocks = &p->block;
    p->header.item_count = 1;
    p->header.items = p->table;
  }
  ~ONE_ITEM() {
    Window_FreePages(p, sizeof(PACKAGE));
    Window_FreePages(data, KZWINDOW_GRANULE);
  }
  // Calls the handler without a registry or a context. A result of 1 means done, or already in
  // that state; 0 means refused.
  int Bind() { return Anim_GetSignatureHandler().Bind(&p->item, &p->header); }
  int Unbind() { return Anim_GetSignatureHandler().Unbind(&p->item, &p->header); }
  // Copies only the package's own bytes, not the rest of the granule, so a snapshot compares
  // directly with the vector the item was made from.
  std::vector<uint8_t> Bytes() const { return std::vector<uint8_t>(data, data + size); }
  void Put(uint32_t at, uint32_t v) { std::memcpy(data + at, &v, 4); }
  uint32_t Word(uint32_t at) const {
    uint32_t v;
    std::memcpy(&v, data + at, 4);
    return v;
  }
};

// The result is checked with EXPECT, because gtest's ASSERT macros return without a value and
// cannot be used in a function that returns a vector.
std::vector<uint8_t> TwoEntryPackage() {
  std::vector<uint8_t> out;
  EXPECT_TRUE(SignatureWriter_Build({Entry(1, 10, 2, 0), Entry(2, 20, 11, 1)}, &out));
  return out;
}

// Follows one package through stored, bound, bound again, stored and stored again. Both calls must
// be repeatable: a second bind that converted the offsets again would turn valid pointers into
// wrong ones, which the comparison with the first snapshot would show.
TEST(SignatureBind, BindFixesUpAndUnbindGivesEveryByteBack) {
  const std::vector<uint8_t> stored = TwoEntryPackage();
  ONE_ITEM one(stored);
  ASSERT_EQ(one.Bind(), 1);
  const auto* package = reinterpret_cast<const SIGNATURE_PACKAGE*>(one.data);
  ASSERT_EQ(package->entries.get(), reinterpret_cast<SIGNATURE_ENTRY*>(one.data + 8));
  // The payloads follow the entry table: 8 bytes of header plus two entries of 28 end at 64, and
  // entry 1's payload comes after the 20 bytes of entry 0's, at 84.
  EXPECT_EQ(package->entries.get()[1].payload.get(), one.data + 8 + 2 * 28 + 20);
  const std::vector<uint8_t> bound = one.Bytes();
  EXPECT_EQ(one.Bind(), 1) << "bound before";
  EXPECT_EQ(one.Bytes(), bound) << "a second bind writes nothing";
  EXPECT_EQ(one.Unbind(), 1);
  EXPECT_EQ(one.Bytes(), stored);
  EXPECT_EQ(one.Unbind(), 1) << "already stored";
  EXPECT_EQ(one.Bytes(), stored);
}

// Each case changes a single word of a good package and expects a refusal that leaves all the
// bytes as they were. Bind therefore has to check everything before it writes its first pointer,
// or a refused package would be left half converted.
TEST(SignatureBind, DamagedPackagesAreRefusedWhole) {
  const std::vector<uint8_t> good = TwoEntryPackage();
  // Entry 0 at 8, entry 1 at 36, payload 0 (kind 2, 20 bytes) at 64,
  // payload 1 (kind 11, 88 bytes) at 84; 172 bytes.
  ASSERT_EQ(good.size(), 172u);
  struct CASE {
    const char* what;
    uint32_t at, value;
  };
  // A stored pointer word is the target minus the word's own position, plus 1. Entry 1's payload
  // word is at 36 + 16 = 52, so (64 - 52) + 1 points at 64, where entry 0's payload starts. A
  // target of 172 - 80 = 92 leaves only 80 of the 88 bytes needed. A count of 6 needs 8 + 6 * 28 =
  // 176 bytes, just over 172. Kind 18 needs 116 bytes from 84, which would end at 200.
  const CASE cases[] = {
      {"negative count", 0, 0xFFFFFFFFu},
      {"count past the data", 0, 6},
      {"entries outside", 4, 0x1001u},
      {"entries misaligned (bound-looking)", 4, 4},
      {"payload outside", 36 + 16, 200 + 1},
      {"payload cut short by the data's end", 36 + 16, (172 - 80 - 52) + 1},
      {"payload over an entry", 36 + 16, static_cast<uint32_t>(8 - 52 + 1)},
      {"two entries share one payload", 36 + 16, (64 - 52) + 1},
      {"payload over the header", 8 + 16, static_cast<uint32_t>(0 - 24 + 1)},
      {"a kind 0..28 without a payload", 8 + 16, 0},
      {"the payload kind grown past the data", 36 + 12, 18},  // 116 bytes from 84
  };
  for (const CASE& c : cases) {
    std::vector<uint8_t> bytes = good;
    std::memcpy(bytes.data() + c.at, &c.value, 4);
    ONE_ITEM one(bytes);
    EXPECT_EQ(one.Bind(), 0) << c.what;
    EXPECT_EQ(one.Bytes(), bytes) << c.what;
  }
}

// Only kinds 0 to 28 have payloads to convert. For other kinds the payload word must be neither
// checked nor changed, so a word that would be refused on a known kind goes through bind and
// unbind untouched.
TEST(SignatureBind, EntriesOfOtherKindsAreIgnored) {
  std::vector<SIGNATURE_WRITER_ENTRY> entries = {Entry(1, 10, 2, 0)};
  SIGNATURE_WRITER_ENTRY odd;
  odd.kind = 29;
  entries.push_back(odd);  // no payload: word 0
  std::vector<uint8_t> stored;
  ASSERT_TRUE(SignatureWriter_Build(entries, &stored));
  // A junk payload word on the ignored entry, and a negative kind.
  for (uint32_t kind : {29u, 0xFFFFFFFFu}) {
    std::vector<uint8_t> bytes = stored;
    const uint32_t junk = 0x7FFFFFF1u;
    // The patched entry is the second one, at 36, with its kind at +12 and its payload word at
    // +16. 0xFFFFFFFF is -1 when read as the signed kind, so the range check has to cover the
    // lower end too.
    std::memcpy(bytes.data() + 36 + 12, &kind, 4);
    std::memcpy(bytes.data() + 36 + 16, &junk, 4);
    ONE_ITEM one(bytes);
    ASSERT_EQ(one.Bind(), 1);
    EXPECT_EQ(one.Word(36 + 16), junk) << "not converted";
    EXPECT_EQ(one.Unbind(), 1);
    EXPECT_EQ(one.Bytes(), bytes);
  }
}

TEST(SignatureBind, AnEmptyPackageBinds) {
  std::vector<uint8_t> stored;
  ASSERT_TRUE(SignatureWriter_Build({}, &stored));
  ONE_ITEM one(stored);
  EXPECT_EQ(one.Bind(), 1);
  EXPECT_EQ(one.Unbind(), 1);
  EXPECT_EQ(one.Bytes(), stored);
}

// ----------------------------------------------------------- style fields

TEST(SignatureStyles, FieldsReadByTheStyleTable) {
  PLAYERDATA p{};
  // Every style round-trips 1, and its field is where the table says.
  struct FIELD {
    int32_t style, word, lo;
  };
  const FIELD fields[] = {{0, 0, 4}, {4, 0, 27}, {10, 1, 25}, {11, 3, 0}, {16, 5, 16}, {18, 1, 30},
                          {22, 2, 8}, {29, 3, 27}, {32, 5, 0}, {34, 4, 7}, {37, 4, 13}};
  for (const FIELD& f : fields) {
    // Clearing all the words first makes the next comparison prove the position: only the lowest
    // bit of this style's field may be set. Style 10, for example, must leave word 1 equal to 1 <<
    // 25.
    std::memset(p.styles, 0, sizeof p.styles);
    Anim_SetPlayerSignatureId(f.style, &p, 1);
    EXPECT_EQ(p.styles[f.word], 1u << f.lo) << "style " << f.style;
    EXPECT_EQ(Anim_GetPlayerSignatureId(f.style, &p), 1);
  }
  std::memset(p.styles, 0, sizeof p.styles);
  // A signed 5-bit field storing 31 reads -1; an unsigned one reads 31.
  Anim_SetPlayerSignatureId(24, &p, 31);
  EXPECT_EQ(Anim_GetPlayerSignatureId(24, &p), -1);
  Anim_SetPlayerSignatureId(28, &p, 31);
  EXPECT_EQ(Anim_GetPlayerSignatureId(28, &p), 31);
  // A signed 8-bit field.
  Anim_SetPlayerSignatureId(22, &p, -3);
  EXPECT_EQ(Anim_GetPlayerSignatureId(22, &p), -3);
  // Style 22 lies in word 2 from bit 8 up, and -3 in eight bits is 0xFD. The mask leaves out the
  // neighbouring fields, which may hold values from the earlier calls.
  EXPECT_EQ((p.styles[2] >> 8) & 0xFFu, 0xFDu);
  // Styles 19 and 20 share one field.
  Anim_SetPlayerSignatureId(19, &p, 2);
  // The two styles share storage but belong to different kinds, 14 and 15, so one stored id is
  // looked up in two separate slots. The repair test relies on this.
  EXPECT_EQ(Anim_GetPlayerSignatureId(20, &p), 2);
  EXPECT_EQ(Anim_GetSignatureStyleKind(19), 14);
  EXPECT_EQ(Anim_GetSignatureStyleKind(20), 15);
  EXPECT_EQ(Anim_GetSignatureStyleKind(36), 9);
  // Valid styles run from 0 to 37. Just outside that range the kind is -1, the id reads 0 and
  // there is no entry, so a caller can pass such a style without checking it first.
  for (int32_t style : {-1, 38}) {
    EXPECT_EQ(Anim_GetSignatureStyleKind(style), -1);
    EXPECT_EQ(Anim_GetPlayerSignatureId(style, &p), 0);
    EXPECT_EQ(Anim_GetPlayerSignatureEntry(style, &p), nullptr);
  }
}

// Availability depends on the class in the payload and on the player's position, read from word52
// at bit 8, and for class 8 also on bits of word32. Classes outside the known range, such as -1
// and 9, and a position of 6 match nobody.
TEST(SignatureStyles, AvailabilityByClassPositionStatusAndRating) {
  SIGNATURE_PAYLOAD_PLAY play{};
  PLAYERDATA p{};
  struct CASE {
    int32_t klass, position;
    uint32_t word32;
    int32_t available;
  };
  // Class 3 maps to row 4 (positions 3, 4), class 4 to row 3 (1, 2).
  const CASE cases[] = {
      {0, 5, 0, 1},     {3, 3, 0, 1},     {3, 2, 0, 0},     {4, 2, 0, 1},  {4, 3, 0, 0},
      {7, 4, 0, 1},     {7, 3, 0, 0},     {8, 0, 0, 1},     {8, 5, 0, 1},  // class 8: everyone...
      {8, 2, 0x800u, 0}, {8, 2, 1u << 5, 0},                             // ...but nobody for these
      {8, 2, 2u << 5, 1}, {9, 0, 0, 0},  {-1, 0, 0, 0},  {0, 6, 0, 0}};
  for (const CASE& c : cases) {
    // One payload and one player are reused, so every field a case depends on is written again
    // each time. Position 3, for example, is stored as 0x300 in word52.
    play.availability_class = c.klass;
    p.word32 = c.word32;
    p.word52 = static_cast<uint32_t>(c.position) << 8;
    EXPECT_EQ(Anim_IsSignatureStyleAvailable(&play, 11, &p), c.available)
        << "class " << c.klass << " position " << c.position << " word32 " << c.word32;
  }
  // With 0 or 29 as the second argument the answer is 1 even for a null payload, so no payload
  // field may be read for them.
  EXPECT_EQ(Anim_IsSignatureStyleAvailable(nullptr, 0, &p), 1);
  EXPECT_EQ(Anim_IsSignatureStyleAvailable(nullptr, 29, &p), 1);
  // Rating thresholds: a threshold above 99 fails every player, 0 passes.
  SIGNATURE_PAYLOAD_DRIBBLE dribble{};
  // The last case above left position 6 in word52. Clearing both words makes the threshold the
  // only thing that can decide the next results.
  p.word32 = 0;
  p.word52 = 0;
  dribble.threshold = 100;
  EXPECT_EQ(Anim_IsSignatureStyleAvailable(&dribble, 2, &p), 0);
  EXPECT_EQ(Anim_GetSignatureThreshold(&dribble, 2), 100);
  dribble.threshold = 0;
  EXPECT_EQ(Anim_IsSignatureStyleAvailable(&dribble, 2, &p), 1);
  play.availability_class = 0;
  EXPECT_EQ(Anim_GetSignatureThreshold(&play, 11), 0) << "no threshold";
}

// The service callbacks are lambdas without captures, which cannot reach a local variable, so the
// log is global. Loads are logged as the item number and releases as its negative.
std::vector<int32_t> g_loader_calls;

TEST(SignatureStyles, TheLoadIsRequestedOnceAndReleasedInReverse) {
  SIGNATURE_LOADER_SERVICES services{};
  services.start_load = [](int32_t item) { g_loader_calls.push_back(item); };
  services.release = [](int32_t item) { g_loader_calls.push_back(-item); };
  Anim_SetSignatureLoaderServices(&services);
  // The log outlives a test run, so it is emptied here in case the test is repeated in one
  // process.
  g_loader_calls.clear();
  Anim_LoadSignatureAnimations();
  Anim_LoadSignatureAnimations();
  Anim_UnloadSignatureAnimations();
  Anim_UnloadSignatureAnimations();
  Anim_LoadSignatureAnimations();
  Anim_UnloadSignatureAnimations();
  // The second load and the second unload add nothing. The last four values show that an unload
  // also resets the state, so a later load asks for both items again.
  EXPECT_EQ(g_loader_calls, (std::vector<int32_t>{15, 16, -16, -15, 15, 16, -16, -15}));
  // The services object is local to this test, so it is taken out before it goes out of scope.
  Anim_SetSignatureLoaderServices(nullptr);
}

// ------------------------------------------------------- loaded packages

constexpr uint32_t kClipA = "SIG_CLIP_A"_kzhash;
constexpr uint32_t kClipB = "SIG_CLIP_B"_kzhash;
constexpr uint32_t kSigItem = "SIG_PACKAGE"_kzhash;
constexpr uint32_t kMulti = "SIG_MULTI"_kzhash;

// A clip of one second whose root runs 100 cm along +z, with a side
// event 23 before its event 33.
std::vector<uint8_t> WalkClip() {
  // 31 keys make 30 steps over one second, so key 15, at 0.5 s, has the root at z 50 and key 30
  // has it at z 100. The derived-value test counts on both numbers.
  CLIP_DESCRIPTION d = clip_fixture::Plain(31);
  for (uint32_t k = 0; k < 31; ++k) d.root_keys[k].z = 100.0f * k / 30.0f;
  d.events = {{23, 0.2f, {}}, {33, 0.8f, {}}};
  std::vector<uint8_t> out;
  EXPECT_TRUE(ClipWriter_Build(d, &out));
  return out;
}

// Records every block's tag and can refuse the n-th allocation.
struct TAG_HEAP final : KZHEAPINTERFACE {
  KZHEAPINTERFACE* inner = nullptr;
  std::vector<uint32_t> lines;
  int32_t fail_at = -1;
  void* Alloc(uint32_t size, uint32_t alignment, uint32_t placement, uint32_t file_hash, uint32_t line) override {
    EXPECT_EQ(file_hash, SIGNATURE_SOURCE_HASH);
    EXPECT_EQ(alignment, 4u);
    EXPECT_EQ(placement, 4u);
    lines.push_back(line);
    // The line is recorded before this check, so a refused request counts as well. fail_at is a
    // zero-based index into lines: 11 refuses the twelfth request since the list was last cleared,
    // and -1 never matches.
    if (static_cast<int32_t>(lines.size()) - 1 == fail_at) return nullptr;
    return inner->Alloc(size, alignment, placement, file_hash, line);
  }
  void Free(void* block, uint32_t file_hash, uint32_t line) override { inner->Free(block, file_hash, line); }
};

// The name list of a sorted slot keeps, per name hash, the first entry in
// the slot's order; an empty slot or a slot without a heap gets none.
TEST(SignatureNameList, FirstEntryOfEachNameInSlotOrder) {
  TEST_HEAP heap;
  struct CASE {
    std::vector<uint32_t> names;  // of the sorted entries
    std::vector<int32_t> kept;    // indices into them
  };
  // In the second case, names 1, 2, 1, 3, 2 keep indices 0, 1 and 3: the entries at 2 and 4 repeat
  // names already listed. The empty case must give a count of 0.
  const CASE cases[] = {
      {{7, 7, 7}, {0}},
      {{1, 2, 1, 3, 2}, {0, 1, 3}},
      {{5, 6, 7}, {0, 1, 2}},
      {{}, {}},
  };
  for (const CASE& c : cases) {
    // The vector gets its final size at once. Adding entries one by one could move them and leave
    // the pointers in sorted dangling.
    std::vector<SIGNATURE_ENTRY> entries(c.names.size());
    std::vector<SIGNATURE_ENTRY*> sorted;
    for (size_t i = 0; i < c.names.size(); ++i) {
      entries[i].name_hash = c.names[i];
      entries[i].order = static_cast<int32_t>(i);
      sorted.push_back(&entries[i]);
    }
    SIGNATURE_PACKAGE_SLOT slot{};
    slot.capacity = static_cast<int32_t>(sorted.size());
    slot.entries = sorted.data();
    slot.heap = &heap.heap;
    const uint32_t before = heap.Used();
    Anim_BuildSignatureNameList(&slot);
    ASSERT_EQ(slot.name_count, static_cast<int32_t>(c.kept.size())) << c.names.size();
    for (size_t k = 0; k < c.kept.size(); ++k) EXPECT_EQ(slot.names[k], sorted[c.kept[k]]) << k;
    // This slot was filled by hand and is not one of the built ones, so the test has to free the
    // list itself, with the same source hash and line tag. The heap must then be back at its
    // earlier level.
    if (slot.names) heap.heap.Free(slot.names, SIGNATURE_SOURCE_HASH, SIGNATURE_NAME_LINE);
    EXPECT_EQ(heap.Used(), before);
  }
  SIGNATURE_ENTRY e{};
  SIGNATURE_ENTRY* one = &e;
  // With an entry but no heap there is nowhere to put a list, so the count must stay 0 along with
  // the null pointer; otherwise a reader would index a missing array. The null slot below only has
  // to return.
  SIGNATURE_PACKAGE_SLOT no_heap{};
  no_heap.capacity = 1;
  no_heap.entries = &one;
  Anim_BuildSignatureNameList(&no_heap);
  EXPECT_EQ(no_heap.name_count, 0);
  EXPECT_EQ(no_heap.names, nullptr);
  Anim_BuildSignatureNameList(nullptr);
}

// Loads signature packages, clips and graphs through the real context loader. The clip, signature
// and graph handlers have to be registered before a context is loaded, because loading binds each
// item through the handler of its type.
struct SignaturePackages : ::testing::Test {
  PACKAGE_FILES files;
  TEST_HEAP heap;
  KZRESOURCE_GLOBAL& registry = Util_GetResourceRegistry();
  std::vector<uint8_t> work = std::vector<uint8_t>(256 * 1024);
  KZSTATICCONTEXT sig, group, dribbler;
  std::vector<uint8_t> stored;

  void SetUp() override {
    registry.Init();
    Anim_RegisterClipHandlers();
    Anim_RegisterSignatureHandler();
    Player_RegisterAnimGraphHandler();
  }
  void TearDown() override {
    // The order matters. The slots point into the loaded package, so they go first; the contexts
    // are unloaded next, while their handlers are still linked and can unbind the items; the
    // handlers are unlinked last. The match teams are cleared because the repair test installs a
    // table from its own stack.
    Anim_ReleaseSignaturePackages();
    sig.Unload();
    group.Unload();
    dribbler.Unload();
    Player_GetAnimGraphHandler().Unlink();
    Anim_GetSingleActorHandler().Unlink();
    Anim_GetMultipleActorHandler().Unlink();
    Anim_GetPoseTableHandler().Unlink();
    Anim_GetSignatureHandler().Unlink();
    Player_SetMatchTeams(nullptr);
  }
  // The signature context: the package and the walk clip in one block.
  void LoadSignatures(const std::vector<SIGNATURE_WRITER_ENTRY>& entries, int with_clip = 1) {
    // The package is kept in stored as written, before loading binds it, so tests can compare the
    // bytes after an unbind. The helper returns void because the ASSERT macros need that.
    ASSERT_TRUE(SignatureWriter_Build(entries, &stored));
    PACKAGE_DESCRIPTION d;
    PACKAGE_WRITER_BLOCK b;
    b.data = stored;
    while (b.data.size() % 16) b.data.push_back(0);
    // Each resource starts at a multiple of 16, so the padding is added before its offset is
    // taken. The signature package always comes first, at offset 0, which lets the first
    // stored.size() bytes of the block be compared as the package alone.
    const uint32_t clip_at = static_cast<uint32_t>(b.data.size());
    uint32_t multi_at = 0;
    if (with_clip) {
      const std::vector<uint8_t> clip = WalkClip();
      b.data.insert(b.data.end(), clip.begin(), clip.end());
      while (b.data.size() % 16) b.data.push_back(0);
      multi_at = static_cast<uint32_t>(b.data.size());
      std::vector<uint8_t> multi;
      // Both participants get the same description. They are still separate clips inside the
      // multi-actor resource, so tests can tell them apart only by address.
      CLIP_DESCRIPTION d = clip_fixture::Plain(31);
      EXPECT_TRUE(ClipWriter_BuildMulti({d, d}, &multi));
      b.data.insert(b.data.end(), multi.begin(), multi.end());
    }
    d.blocks = {b};
    d.items.push_back(Item(kSigItem, SIGNATURE_RESOURCE_TYPE, {0}));
    if (with_clip) {
      d.items.push_back(Item(kClipA, ANM_SINGLE_ACTOR_RESOURCE_TYPE, {clip_at}));
      d.items.push_back(Item(kMulti, ANM_MULTIPLE_ACTOR_RESOURCE_TYPE, {multi_at}));
    }
    std::sort(d.items.begin(), d.items.end(),
              [](const PACKAGE_WRITER_ITEM& x, const PACKAGE_WRITER_ITEM& y) { return x.name_hash < y.name_hash; });
    std::vector<uint8_t> file;
    ASSERT_TRUE(PackageWriter_Build(d, &file));
    files.Add("siganims.iff", file);
    ASSERT_EQ(Util_LoadContext(&sig, SIGNATURE_CONTEXT_HASH, Path("siganims.iff").c_str(), 0, &heap.list, nullptr,
                               work.data(), static_cast<uint32_t>(work.size()), 0, kTag, __LINE__),
              1);
  }
  RESOURCE_ITEM* SigItem() { return Util_FindItemInTable(sig.header, kSigItem, SIGNATURE_RESOURCE_TYPE); }
  // Returns the live, bound bytes inside the loaded context, not a copy, so builds, releases and
  // unbinds show up through this pointer.
  uint8_t* SigData() {
    return static_cast<uint8_t*>(Util_FindResourceChunk(SigItem(), sig.header, KZRESOURCE_DATA_KIND, nullptr));
  }
};

// A kind-0 payload's eight references: a hash is looked up in every context
// by the type its role asks for; hash 0 and the no-animation hash name none.
TEST_F(SignaturePackages, KindZeroReferencesResolveByRoleType) {
  // The signature package is empty here; only the two clips loaded beside it matter. The same hash
  // can succeed or fail depending on the role: kMulti is found with role 2, but with role 0, which
  // asks for a single-actor clip, it is not.
  LoadSignatures({});
  struct CASE {
    uint32_t hash;
    int32_t role;
    bool found;
  };
  const CASE cases[8] = {{kClipA, 0, true},  {kMulti, 2, true}, {kMulti, 0, false}, {kClipA, 1, false},
                         {0, 0, false},      {ANIM_NO_ANIMATION_HASH, 0, false},     {kClipB, 0, false},
                         {kMulti, 4, true}};
  auto* payload = static_cast<SIGNATURE_PAYLOAD_KIND0*>(heap.heap.Alloc(sizeof(SIGNATURE_PAYLOAD_KIND0), 4, 4, kTag, 1));
  ASSERT_NE(payload, nullptr);
  // Each resource starts out null, so a non-null value afterwards can only come from the resolve
  // call.
  for (int i = 0; i < 8; ++i) payload->refs[i] = {cases[i].hash, cases[i].role, nullptr};
  Anim_ResolveSignatureRefs8(payload);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(payload->refs[i].resource.get() != nullptr, cases[i].found) << i;
  Anim_ResolveSignatureRefs8(nullptr);
  heap.heap.Free(payload, kTag, 1);
}

// A build without a signature context must leave the state unbuilt instead of building empty
// slots, so that a later build, once the context is loaded, is not skipped.
TEST_F(SignaturePackages, NothingIsFoundBeforeABuildOrWithoutTheContext) {
  EXPECT_EQ(Anim_GetSignaturePackage(0), nullptr);
  Anim_BuildSignaturePackages(&heap.heap);
  EXPECT_EQ(Anim_AreSignaturePackagesBuilt(), 0) << "no signature context";
  PLAYERDATA p{};
  EXPECT_EQ(Anim_GetPlayerSignatureEntry(0, &p), nullptr);
  EXPECT_EQ(Anim_PickPlayerSignatureEntry(0, &p), nullptr);
}

TEST_F(SignaturePackages, SlotsHoldEntriesInOrderAndOneNameEach) {
  // Kind 11: id 5 twice under one name (orders 7 and 3), id 6 elsewhere.
  LoadSignatures({Entry(5, 100, 11, 7), Entry(6, 200, 11, -2), Entry(5, 100, 11, 3), Entry(9, 300, 12, 0),
                  Entry(1, 1, 40, 0)});
  // Taken after the load, so the context's own memory is part of the baseline and only what the
  // build allocates can make a difference.
  const uint32_t before = heap.Used();
  TAG_HEAP tags;
  tags.inner = &heap.heap;
  Anim_BuildSignaturePackages(&tags);
  ASSERT_EQ(Anim_AreSignaturePackagesBuilt(), 1);
  // One entry array per kind (line 65), then a name list for each kind
  // that has entries, 11 and 12 (line 447).
  ASSERT_EQ(tags.lines.size(), SIGNATURE_KIND_COUNT + 2u);
  for (size_t i = 0; i < tags.lines.size(); ++i)
    EXPECT_EQ(tags.lines[i], i < SIGNATURE_KIND_COUNT ? SIGNATURE_ENTRY_LINE : SIGNATURE_NAME_LINE) << i;
  SIGNATURE_PACKAGE_SLOT* s = Anim_GetSignaturePackage(11);
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(s->capacity, 3);
  EXPECT_EQ(s->entries[0]->order, -2);
  EXPECT_EQ(s->entries[1]->order, 3);
  EXPECT_EQ(s->entries[2]->order, 7);
  ASSERT_EQ(s->name_count, 2);
  EXPECT_EQ(s->names[0]->name_hash, 200u);
  EXPECT_EQ(s->names[1]->order, 3) << "the lower order of the shared name";
  // Finding by id gives the first match in slot order, so of the two entries with id 5 it returns
  // the one with order 3, not the one that was written first.
  EXPECT_EQ(Anim_FindSignatureEntry(s, 5), s->names[1]);
  EXPECT_EQ(Anim_FindSignatureEntry(s, 4), nullptr);
  EXPECT_EQ(Anim_GetSignaturePackage(12)->capacity, 1);
  EXPECT_NE(Anim_GetSignaturePackage(0), nullptr) << "an empty kind is ready too";
  EXPECT_EQ(Anim_GetSignaturePackage(0)->capacity, 0);
  EXPECT_EQ(Anim_GetSignaturePackage(29), nullptr);
  // Both entries of id 5 can be picked.
  RANDOM_GENERATOR& g = Util_GetGameRandomGenerator();
  // The generator is shared by the whole game, so its state is copied here and put back after the
  // picks. The fixed seed makes the 64 picks the same on every run.
  const RANDOM_GENERATOR saved = g;
  g.Seed(77);
  int seen[2] = {};
  for (int i = 0; i < 64; ++i) {
    const SIGNATURE_ENTRY* e = Anim_PickSignatureVariant(s, 5);
    ASSERT_NE(e, nullptr);
    // The comparison serves as the index: order 3 counts in seen[0] and order 7 in seen[1].
    ++seen[e->order == 7];
  }
  EXPECT_GT(seen[0], 0);
  EXPECT_GT(seen[1], 0);
  g = saved;
  Anim_BuildSignaturePackages(&heap.heap);  // built: nothing
  EXPECT_EQ(Anim_GetSignaturePackage(11), s);
  Anim_ReleaseSignaturePackages();
  EXPECT_EQ(Anim_GetSignaturePackage(11), nullptr);
  EXPECT_EQ(heap.Used(), before) << "every array back to its heap";

  // Kind 11's array cannot be had: that slot stays empty, the others build.
  tags.lines.clear();
  tags.fail_at = 11;
  Anim_BuildSignaturePackages(&tags);
  EXPECT_EQ(Anim_GetSignaturePackage(11), nullptr);
  ASSERT_NE(Anim_GetSignaturePackage(12), nullptr);
  EXPECT_EQ(Anim_GetSignaturePackage(12)->capacity, 1);
  // The slots were built with tags, which ends with this test body, so they are released here
  // instead of being left to TearDown.
  Anim_ReleaseSignaturePackages();
  EXPECT_EQ(heap.Used(), before);
}

TEST_F(SignaturePackages, ThreeVariantsOfOneIdEachPickedAThirdWithOneDrawPerMatch) {
  LoadSignatures({Entry(4, 1, 13, 0), Entry(4, 2, 13, 1), Entry(8, 3, 13, 2), Entry(4, 4, 13, 3)});
  Anim_BuildSignaturePackages(&heap.heap);
  const SIGNATURE_PACKAGE_SLOT* s = Anim_GetSignaturePackage(13);
  ASSERT_NE(s, nullptr);
  RANDOM_GENERATOR& g = Util_GetGameRandomGenerator();
  const RANDOM_GENERATOR saved = g;
  g.Seed(12345);
  int counts[5] = {};
  constexpr int kRuns = 3000;
  for (int i = 0; i < kRuns; ++i) {
    // A copy of the generator is advanced by exactly three draws and compared after the pick. The
    // entry with id 8 is no match and must not cost a draw, or every later random result in the
    // game would shift.
    RANDOM_GENERATOR expect = g;
    for (int d = 0; d < 3; ++d) expect.Next();
    const SIGNATURE_ENTRY* e = Anim_PickSignatureVariant(s, 4);
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(e->id, 4u);
    // Each variant has its own name hash, 1, 2 or 4, which also serves as the index; this is why
    // the array has five places.
    ++counts[e->name_hash];
    ASSERT_TRUE(generator_checks::SameGenerator(g, expect)) << "three draws for three matches";
  }
  for (uint32_t name : {1u, 2u, 4u}) {
    // An even choice gives about 1000 picks each out of 3000. The margin of 150 is nearly six
    // standard deviations (about 26), and the seed is fixed, so the counts do not vary between
    // runs.
    EXPECT_GT(counts[name], kRuns / 3 - 150) << name;
    EXPECT_LT(counts[name], kRuns / 3 + 150) << name;
  }
  EXPECT_EQ(Anim_PickSignatureVariant(s, 77), nullptr);
  g = saved;
}

// While building, the slots also fill fields worked out from the referenced clip. Four entries
// cover the ways this can go: a single-actor clip, a different payload layout, a reference whose
// role names no animation, and a participant of a multi-actor clip.
TEST_F(SignaturePackages, DerivedValuesOfApproachAndReachPayloads) {
  SIGNATURE_WRITER_ENTRY approach = Entry(1, 1, 1, 0);
  SignatureWriter_SetRef(&approach, 0, kClipA, 0);
  SignatureWriter_SetRef(&approach, 12, kClipB, 0);  // loaded nowhere
  SignatureWriter_SetFloat(&approach, 32, 1.0f);     // t1
  SignatureWriter_SetFloat(&approach, 36, 0.5f);     // t0
  SignatureWriter_SetFloat(&approach, 40, 30.0f);
  SignatureWriter_SetFloat(&approach, 44, 60.0f);
  SIGNATURE_WRITER_ENTRY reach = Entry(1, 1, 19, 0);
  SignatureWriter_SetRef(&reach, 0, kClipA, 0);
  SignatureWriter_SetFloat(&reach, 32, 1.0f);
  SignatureWriter_SetFloat(&reach, 36, 0.5f);
  SignatureWriter_SetFloat(&reach, 48, -30.0f);
  SignatureWriter_SetFloat(&reach, 52, 160.0f);
  SIGNATURE_WRITER_ENTRY none = Entry(2, 2, 1, 1);
  SignatureWriter_SetRef(&none, 0, kClipA, SIGNATURE_ROLE_NONE);
  SIGNATURE_WRITER_ENTRY pair = Entry(3, 3, 1, 2);
  SignatureWriter_SetRef(&pair, 0, kMulti, 2);  // participant 1 of the multi-actor clip
  LoadSignatures({approach, reach, none, pair});
  Anim_BuildSignaturePackages(&heap.heap);

  const SIGNATURE_ENTRY* e = Anim_FindSignatureEntry(Anim_GetSignaturePackage(1), 1);
  ASSERT_NE(e, nullptr);
  const auto* p = reinterpret_cast<const SIGNATURE_PAYLOAD_KIND1*>(e->payload.get());
  const ANIM_CLIP* clip = Anim_GetSignatureRefAnim(&p->a);
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(Anim_GetSignatureEntryAnim(e, 0, 0), clip);
  EXPECT_EQ(Anim_GetSignatureEntryAnim(e, 0, 1), nullptr) << "B is loaded nowhere";
  EXPECT_EQ(Anim_GetSignatureRefMultiAnim(&p->a), nullptr);
  // The root is at z 50 at t0 and z 100 at t1; the target at (30, 60).
  EXPECT_NEAR(p->end_distance, 50.0f, 1e-3f);
  EXPECT_NEAR(p->nearest_distance, std::hypot(30.0f, 10.0f), 1e-3f);
  // The angle is taken to the target's own coordinates (30, 60), not from where the root stands at
  // t0, which would give (30, 10).
  const int32_t a = static_cast<int32_t>(Util_Atan2Angle16(30.0f, 60.0f));
  EXPECT_EQ(p->target_direction, -a);
  EXPECT_EQ(p->direction_offset, 0 - a);
  EXPECT_EQ(p->flags, SIGNATURE_FLAG_SIDE_23) << "a single-actor A with side event 23 first";

  const SIGNATURE_ENTRY* skipped = Anim_FindSignatureEntry(Anim_GetSignaturePackage(1), 2);
  ASSERT_NE(skipped, nullptr);
  const auto* q = reinterpret_cast<const SIGNATURE_PAYLOAD_KIND1*>(skipped->payload.get());
  // The hash of this entry names a loaded clip, but the role takes precedence: nothing is
  // resolved, and the fields the build would have filled stay at zero.
  EXPECT_EQ(q->end_distance, 0.0f) << "role 5: no derived values";
  EXPECT_EQ(q->flags, 0u);
  EXPECT_EQ(Anim_GetSignatureRefAnim(&q->a), nullptr);

  const SIGNATURE_ENTRY* m = Anim_FindSignatureEntry(Anim_GetSignaturePackage(1), 3);
  ASSERT_NE(m, nullptr);
  const auto* mp = reinterpret_cast<const SIGNATURE_PAYLOAD_KIND1*>(m->payload.get());
  const ANIM_MULTI_CLIP* multi = Anim_GetSignatureRefMultiAnim(&mp->a);
  ASSERT_NE(multi, nullptr);
  // Role 2 has to give the clip of participant 1. Since both participants were made from one
  // description, the second check is needed to show that it is not participant 0's clip.
  EXPECT_EQ(Anim_GetSignatureRefAnim(&mp->a), Anim_GetMultiClipActorClip(multi, 1));
  EXPECT_NE(Anim_GetSignatureRefAnim(&mp->a), Anim_GetMultiClipActorClip(multi, 0));
  EXPECT_EQ(mp->flags, SIGNATURE_FLAG_MULTI_ACTOR) << "a multi-actor A; no side event";

  const SIGNATURE_ENTRY* r = Anim_FindSignatureEntry(Anim_GetSignaturePackage(19), 1);
  ASSERT_NE(r, nullptr);
  const auto* rp = reinterpret_cast<const SIGNATURE_PAYLOAD_REACH*>(r->payload.get());
  // The target is at (-30, 160). The root ends at z 100, leaving 30 and 60, about 67. At t0 it is
  // at z 50, leaving 30 and 110, about 114, so here the end distance is also the nearest one.
  EXPECT_NEAR(rp->end_distance, std::hypot(30.0f, 60.0f), 1e-3f);
  EXPECT_NEAR(rp->nearest_distance, rp->end_distance, 1e-3f) << "farther at t0";
}

// Checks that the build's writes into the package can be undone exactly. Release has to restore
// the stored values and not just clear the fields, since some of them held something before the
// build.
TEST_F(SignaturePackages, BuildReleaseAndUnbindGiveTheStoredBytesBack) {
  SIGNATURE_WRITER_ENTRY approach = Entry(1, 1, 1, 0);
  SignatureWriter_SetRef(&approach, 0, kClipA, 0);
  SignatureWriter_SetFloat(&approach, 32, 1.0f);
  SignatureWriter_SetFloat(&approach, 40, 5.0f);
  // If release simply cleared the flags the build can set, this stored flag would be lost and the
  // comparison with the bound bytes would fail.
  SignatureWriter_SetWord(&approach, 80, 0x401u);  // a flag the build also sets
  SIGNATURE_WRITER_ENTRY routine = Entry(3, 3, 0, 0);
  for (uint32_t i = 0; i < 8; ++i) SignatureWriter_SetRef(&routine, 12 * i, i % 2 ? kClipA : 0u, 0);
  // A reference takes 12 bytes with its resource word at +8, so this is the seventh reference,
  // which has hash 0. The build must make it read as no animation, and release must bring the odd
  // value back.
  SignatureWriter_SetWord(&routine, 12 * 6 + 8, 0x7FFF0000u);  // a stored resource word with no name
  LoadSignatures({approach, routine, Entry(2, 2, 25, 0)});
  const uint32_t size = static_cast<uint32_t>(stored.size());
  uint8_t* data = SigData();
  ASSERT_NE(data, nullptr);
  // Taken after the load has bound the package but before the first build. This is the state a
  // release must return to, while an unbind must go further back, to stored.
  const std::vector<uint8_t> bound(data, data + size);
  Anim_BuildSignaturePackages(&heap.heap);
  const SIGNATURE_ENTRY* e = Anim_FindSignatureEntry(Anim_GetSignaturePackage(0), 3);
  ASSERT_NE(e, nullptr);
  EXPECT_NE(Anim_GetSignatureEntryAnim(e, 0, 1), nullptr) << "reference 8";
  EXPECT_EQ(Anim_GetSignatureEntryAnim(e, 0, 0), nullptr) << "reference 7 names none, whatever its word held";
  EXPECT_NE(std::vector<uint8_t>(data, data + size), bound) << "the build wrote resources";
  Anim_ReleaseSignaturePackages();
  EXPECT_EQ(std::vector<uint8_t>(data, data + size), bound);
  // Built again, then unbound: the slots go first and the bytes are stored.
  Anim_BuildSignaturePackages(&heap.heap);
  // Unbinding while the slots are built has to release them first. Done the other way round, the
  // slots would hold pointers into converted bytes, and values written by the build would stay in
  // the package.
  ASSERT_EQ(Anim_GetSignatureHandler().Unbind(SigItem(), sig.header), 1);
  EXPECT_EQ(Anim_AreSignaturePackagesBuilt(), 0) << "entries do not outlive their package";
  EXPECT_EQ(std::vector<uint8_t>(data, data + size), stored);
  ASSERT_EQ(Anim_GetSignatureHandler().Bind(SigItem(), sig.header), 1);
  EXPECT_EQ(std::vector<uint8_t>(data, data + size), bound);
  // Unloading releases a built set too.
  Anim_BuildSignaturePackages(&heap.heap);
  sig.Unload();
  EXPECT_EQ(Anim_AreSignaturePackagesBuilt(), 0);
}

// Entries of this kind carry no animation themselves; they find it in the dribbler graph, through
// a record whose key equals the entry's name hash. The writer is given only the number of records,
// so the test fills in keys and nodes after loading.
TEST_F(SignaturePackages, DribbleEntriesReadTheirDribblerGraphRecord) {
  // Kind 4 reads list 1: record 0 is another name's, record 1 entry 7's
  // with two nodes.
  SIGNATURE_WRITER_ENTRY e = Entry(3, 7, 4, 0);
  LoadSignatures({e});
  GRAPH_DESCRIPTION g;
  g.nodes = {{0x55u, 0}, {0x66u, 0}};
  g.transition_counts[1] = 2;
  PACKAGE_DESCRIPTION d;
  PACKAGE_WRITER_BLOCK b;
  ASSERT_TRUE(GraphWriter_Build(g, &b.data));
  d.blocks = {b};
  d.items.push_back(Item("DRIBBLER"_kzhash, ANIM_GRAPH_RESOURCE_TYPE, {0}));
  std::vector<uint8_t> file;
  ASSERT_TRUE(PackageWriter_Build(d, &file));
  files.Add("dribbler.iff", file);
  ASSERT_EQ(Util_LoadContext(&dribbler, SIGNATURE_DRIBBLER_CONTEXT_HASH, Path("dribbler.iff").c_str(), 0, &heap.list,
                             nullptr, work.data(), static_cast<uint32_t>(work.size()), 0, kTag, __LINE__),
            1);
  auto* graph = static_cast<ANIM_GRAPH*>(Util_FindResource(KZRESOURCE_DATA_KIND, SIGNATURE_DRIBBLER_CONTEXT_HASH, 0,
                                                           ANIM_GRAPH_RESOURCE_TYPE, 0, nullptr, 0));
  ASSERT_NE(graph, nullptr);
  // Gives the layout of one record as the test writes it: a key followed by four node pointers.
  struct RECORD {
    uint32_t key;
    KZPTR32<ANIM_GRAPH_NODE> nodes[4];
  };
  auto* records = static_cast<RECORD*>(Window_FromOffset(graph->transitions[1]));
  ANIM_GRAPH_NODE* nodes = graph->nodes.get();
  ANIM_CLIP* clip = Anim_FindClip(0, kClipA);
  ASSERT_NE(clip, nullptr);
  records[0].key = 8;
  records[1].key = 7;
  records[1].nodes[0] = &nodes[0];
  records[1].nodes[1] = &nodes[1];
  records[1].nodes[2] = nullptr;
  records[1].nodes[3] = &nodes[0];  // past the first null: not counted
  nodes[0].clip = clip;
  nodes[1].clip = nullptr;
  Anim_BuildSignaturePackages(&heap.heap);
  const SIGNATURE_ENTRY* entry = Anim_FindSignatureEntry(Anim_GetSignaturePackage(4), 3);
  ASSERT_NE(entry, nullptr);
  // Counting stops at the first null node, so the fourth one is left out. Fetching by index does
  // not stop there, which is why index 3 still gives the clip below, while index 4 is past the
  // record's four nodes.
  EXPECT_EQ(Anim_CountSignatureEntryAnims(entry), 2);
  EXPECT_EQ(Anim_GetSignatureEntryAnim(entry, 0, 0), clip);
  EXPECT_EQ(Anim_GetSignatureEntryAnim(entry, 1, 1), nullptr) << "a node without an animation";
  EXPECT_EQ(Anim_GetSignatureEntryAnim(entry, 2, 0), nullptr) << "no node";
  EXPECT_EQ(Anim_GetSignatureEntryAnim(entry, 3, 0), clip);
  EXPECT_EQ(Anim_GetSignatureEntryAnim(entry, 4, 0), nullptr);
  // The key is changed after the build and the count drops to 0 at once, so the record is looked
  // up on each call and not remembered by the build.
  records[1].key = 9;
  EXPECT_EQ(Anim_CountSignatureEntryAnims(entry), 0) << "no record of its name";
  // The clip belongs to the signature context, which TearDown unloads before the dribbler one, so
  // the node must not keep pointing at it.
  nodes[0].clip = nullptr;
}

// For a play entry the window's end comes from the payload at 68 and its start from 72, with a
// negative start raised to 0. A dribble entry has no window of its own and gets the whole range
// from 0 to 1.
TEST_F(SignaturePackages, PlayWindowsAndDribbleEntriesWithoutAGraph) {
  SIGNATURE_WRITER_ENTRY play = Entry(1, 1, 12, 0);
  SignatureWriter_SetFloat(&play, 68, 0.75f);
  SignatureWriter_SetFloat(&play, 72, -0.5f);
  LoadSignatures({play, Entry(1, 7, 2, 0)}, 0);
  Anim_BuildSignaturePackages(&heap.heap);
  // Both start at -1, a value the call should never give, so the checks prove that it wrote them.
  float start = -1, end = -1;
  Anim_GetSignaturePlayWindow(Anim_FindSignatureEntry(Anim_GetSignaturePackage(12), 1), &start, &end);
  EXPECT_EQ(start, 0.0f) << "never before 0";
  EXPECT_EQ(end, 0.75f);
  const SIGNATURE_ENTRY* dribble = Anim_FindSignatureEntry(Anim_GetSignaturePackage(2), 1);
  ASSERT_NE(dribble, nullptr);
  Anim_GetSignaturePlayWindow(dribble, &start, &end);
  EXPECT_EQ(start, 0.0f);
  EXPECT_EQ(end, 1.0f);
  EXPECT_EQ(Anim_CountSignatureEntryAnims(dribble), 0) << "no dribbler-graph record";
  EXPECT_EQ(Anim_GetSignatureEntryAnim(dribble, 0, 0), nullptr);
  EXPECT_EQ(Anim_CountSignatureEntryAnims(Anim_FindSignatureEntry(Anim_GetSignaturePackage(12), 1)), 1);
}

// ------------------------------------------------------------------ repair

PLAYERDATA g_rows[2];
PLAYERDATA* First() { return &g_rows[0]; }
PLAYERDATA* Next(const PLAYERDATA* p) { return p == &g_rows[0] ? &g_rows[1] : nullptr; }
PLAYERDATA* None() { return nullptr; }
PLAYERDATA* NoneAfter(const PLAYERDATA*) { return nullptr; }

// A style whose id is in its kind's slot is kept; any other id becomes that of the slot's first
// entry. Sorted by order, kind 0 holds ids 9 and 4, so the unknown 7 turns into 9.
TEST_F(SignaturePackages, RepairGivesUnmatchedStylesTheFirstEntry) {
  // Kind 0 (style 0): ids 4 (order 5) and 9 (order 1); kind 14 (style 19)
  // and 15 (style 20) share a field.
  LoadSignatures({Entry(4, 1, 0, 5), Entry(9, 2, 0, 1), Entry(1, 3, 14, 0), Entry(2, 4, 15, 0)}, 0);
  Anim_BuildSignaturePackages(&heap.heap);
  GAMEPLAY_MATCH_TEAMS teams{};
  teams.home_first = First;
  teams.home_next = Next;
  teams.away_first = None;
  teams.away_next = NoneAfter;
  Player_SetMatchTeams(&teams);
  g_rows[0] = PLAYERDATA{};
  g_rows[1] = PLAYERDATA{};
  Anim_SetPlayerSignatureId(0, &g_rows[0], 4);  // matches
  Anim_SetPlayerSignatureId(0, &g_rows[1], 7);  // matches nothing
  Anim_RepairPlayerSignatureStyles();
  EXPECT_EQ(Anim_GetPlayerSignatureId(0, &g_rows[0]), 4);
  EXPECT_EQ(Anim_GetPlayerSignatureId(0, &g_rows[1]), 9) << "the lowest order's id";
  EXPECT_NE(g_rows[1].word208 & 0x80000000u, 0u) << "marked modified";
  // Style 19 is repaired to 1, then style 20 to 2: the later one wins.
  EXPECT_EQ(Anim_GetPlayerSignatureId(19, &g_rows[1]), 2);
  // A kind without entries leaves its styles alone.
  EXPECT_EQ(Anim_GetPlayerSignatureId(1, &g_rows[1]), 0);

  // Rows of the loaded league are kept while it is write-locked.
  RosterData_Init();
  ASSERT_EQ(RosterData_LoadFrom(RosterWriter_SavedForm(roster_fixture::DefaultBlob()).data(), 1), 1);
  PLAYERDATA* row = RosterData_GetPlayer(0);
  ASSERT_NE(row, nullptr);
  teams.home_first = [] { return RosterData_GetPlayer(0); };
  teams.home_next = NoneAfter;
  Player_SetMatchTeams(&teams);
  Anim_SetPlayerSignatureId(0, row, 7);
  // Setting the id is part of the preparation, so the modified mark is cleared by hand. If the bit
  // is set afterwards, the repair did it.
  row->word208 &= ~0x80000000u;
  RosterData_PushWriteLock(1);
  Anim_RepairPlayerSignatureStyles();
  EXPECT_EQ(Anim_GetPlayerSignatureId(0, row), 7) << "not writable: kept";
  EXPECT_EQ(row->word208 & 0x80000000u, 0u);
  // The same row is repaired once the locks are gone, which shows that the lock alone held the
  // repair back and not some other property of the row.
  RosterData_ClearWriteLocks();
  Anim_RepairPlayerSignatureStyles();
  EXPECT_EQ(Anim_GetPlayerSignatureId(0, row), 9);
  // Resets the global league data, so the roster loaded here does not carry over into later tests.
  RosterData_Init();
}

}  // namespace signature_styles_test
