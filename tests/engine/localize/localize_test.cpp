/*
 * Builds localization tables, binds them to the one object that Util_GetLocalize returns, and
 * checks what searches and formatting then answer. That object is shared by the tests, so a table
 * left bound could answer in a later one; WINDOW_TABLE therefore unbinds in its destructor.
 * Ordinary tables come from LocalizeWriter_Build, while ThreeChildTree lays out nodes by hand so
 * that tests can vary or damage the tree. The token tests add a ring of handlers, which expand
 * fields such as {0:DIALOG:NAME} during FormatString.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/localize/localize.h"
#include "engine/text/format_braces.h"
#include "tests/support/package_test_fixture.h"
#include "tools/localize/localize_writer.h"

namespace localize_test {

// A null search result becomes a visible text, since building a string from a null pointer is
// undefined.
std::u16string Text(const char16_t* text) { return text ? std::u16string(text) : u"<missing>"; }

// Digits are put in front, lowest first: 42 gives "2", then "42". The do loop runs once even for
// 0, which gives "0".
std::u16string Digits(uint32_t v) {
  std::u16string s;
  do s.insert(s.begin(), static_cast<char16_t>(u'0' + v % 10)); while (v /= 10);
  return s;
}

// A table's bytes in the address window, unbound and freed at the end.
struct WINDOW_TABLE {
  std::vector<uint8_t> stored;
  uint64_t size;
  uint8_t* data;

  // A nonzero size_override is the size told to BindTable, while the whole vector is still copied;
  // 0 means the real size. The extra byte keeps the allocation above zero for an empty vector.
  explicit WINDOW_TABLE(const std::vector<uint8_t>& bytes, uint64_t size_override = 0)
      : stored(bytes), size(size_override ? size_override : bytes.size()) {
    data = static_cast<uint8_t*>(Window_AllocPages(bytes.size() + 1, 1));
    std::memcpy(data, bytes.data(), bytes.size());
  }
  ~WINDOW_TABLE() {
    // Unbinding comes before freeing, or searches would still reach the freed pages. It also runs
    // for tables that were refused or already unbound, which it leaves as they are.
    Util_GetLocalize().UnbindTable(data);
    Window_FreePages(data, stored.size() + 1);
  }
  int Bind() { return Util_GetLocalize().BindTable(data, size); }
  void Unbind() { Util_GetLocalize().UnbindTable(data); }
  // Compares with the copy taken at construction, so a byte that binding wrote and unbinding did
  // not restore shows up.
  bool Unchanged() const { return std::memcmp(data, stored.data(), stored.size()) == 0; }
  uint32_t Word(int i) const {
    uint32_t w;
    std::memcpy(&w, data + 4 * i, 4);
    return w;
  }
};

std::vector<uint8_t> Table(const std::vector<LOCALIZE_WRITER_TEXT>& texts) {
  std::vector<uint8_t> out;
  EXPECT_TRUE(LocalizeWriter_Build(texts, &out));
  return out;
}

const char16_t* Find(uint32_t id) { return Util_GetLocalize().FindString(id); }

TEST(Localize, LaterTableWinsAndUnbindingItRestoresTheEarlierAndItsStoredBytes) {
  WINDOW_TABLE older(Table({{0x101, u"old"}, {0x201, u"only old"}}));
  WINDOW_TABLE newer(Table({{0x101, u"new"}}));
  ASSERT_EQ(older.Bind(), 1);
  ASSERT_EQ(newer.Bind(), 1);
  EXPECT_EQ(Text(Find(0x101)), u"new");
  EXPECT_EQ(Text(Find(0x100)), u"new");  // bit 0 clear finds the id stored with it set
  EXPECT_EQ(Text(Find(0x201)), u"only old");
  EXPECT_FALSE(newer.Unchanged());  // bound: its head holds window offsets

  newer.Unbind();
  EXPECT_EQ(Text(Find(0x101)), u"old");
  EXPECT_TRUE(newer.Unchanged());
  EXPECT_EQ(newer.Word(0), 1u);
  EXPECT_EQ(newer.Word(1), 0xFFFFFFFDu);
  newer.Unbind();  // a table in no list stays as it is
  EXPECT_TRUE(newer.Unchanged());

  // Rebinding puts it in front again; unbinding the earlier one leaves it.
  ASSERT_EQ(newer.Bind(), 1);
  // Here the table behind the front one is unbound, so the front one must keep answering while
  // 0x201 disappears.
  older.Unbind();
  EXPECT_TRUE(older.Unchanged());
  EXPECT_EQ(Text(Find(0x101)), u"new");
  EXPECT_EQ(Find(0x201), nullptr);
  newer.Unbind();
  EXPECT_EQ(Find(0x101), nullptr);
}

// Root keys 11 and 21 with children {5}, {15}, {31}; the root's child count
// decides which of them a search reaches.
std::vector<uint8_t> ThreeChildTree(uint16_t root_children) {
  std::u16string block;
  // An entry's offset is the block's length before its text is added, in char16_t units and not
  // bytes. The calls below run in order: 11 gets offset 0, 21 gets 3 (after two digits and a
  // terminator), 5 gets 6, 15 gets 8 and 31 gets 11.
  auto entry = [&](uint32_t id) {
    KZLOCALIZE_ENTRY e{id, static_cast<uint32_t>(block.size())};
    block += Digits(id);
    block.push_back(0);
    return e;
  };
  std::vector<KZLOCALIZE_NODE> nodes(4);
  // The fields start with the key count, the child count and the index of the first child. The
  // children follow one another from node 1 and hold the ids below 11, between 11 and 21, and
  // above 21.
  nodes[0] = {2, root_children, 1, 0, {entry(11), entry(21)}};
  nodes[1] = {1, 0, 0, 0, {entry(5)}};
  nodes[2] = {1, 0, 0, 0, {entry(15)}};
  nodes[3] = {1, 0, 0, 0, {entry(31)}};
  std::vector<uint8_t> out;
  LocalizeWriter_Assemble(nodes, block, &out);
  return out;
}

TEST(Localize, ChildCountDecidesWhichChildrenASearchReaches) {
  struct CASE {
    uint16_t children;
    uint32_t id;
    bool found;
  };
  // With three children, 15 lies between 11 and 21, so the search goes to the second child, node
  // 2, and finds it; 17 takes the same way and misses. With one child that second way is closed,
  // so 15 is missing although its node is in the data. Keys in the root need no children: 21 is
  // found even with none.
  const CASE cases[] = {
      {3, 5, true},   {3, 15, true},  {3, 31, true},  {3, 41, false},  // c = k + 1: ids above the last key
      {3, 11, true},  {3, 21, true},  {3, 17, false},                  // a miss in a leaf ends there
      {2, 5, true},   {2, 15, true},  {2, 31, false},                  // c = k: nothing above the last key
      {1, 5, true},   {1, 15, false}, {0, 5, false},  {0, 21, true},
  };
  for (const CASE& c : cases) {
    // The table lives for one pass, so it is unbound before the next is bound. Otherwise a tree
    // with three children could answer for a case with fewer.
    WINDOW_TABLE t(ThreeChildTree(c.children));
    ASSERT_EQ(t.Bind(), 1);
    EXPECT_EQ(Text(Find(c.id)), c.found ? Digits(c.id) : u"<missing>") << "c=" << c.children << " id=" << c.id;
  }
}

TEST(Localize, RandomIdsInThreeTablesAnswerAsAMap) {
  // The fixed seed makes each run use the same ids.
  std::mt19937 rng(1234);
  std::map<uint32_t, std::u16string> expected;
  std::vector<uint32_t> stored;
  std::vector<std::unique_ptr<WINDOW_TABLE>> tables;
  for (int t = 0; t < 3; ++t) {
    std::map<uint32_t, std::u16string> mine;
    for (int i = 0; i < 20000 / 3; ++i) {
      // Some ids repeat those of earlier tables, which this one overrides.
      uint32_t id = (stored.empty() || rng() % 8) ? (rng() | 1u) : stored[rng() % stored.size()];
      mine[id] = Digits(id) + u"/" + Digits(static_cast<uint32_t>(t));
    }
    std::vector<LOCALIZE_WRITER_TEXT> texts;
    for (const auto& [id, text] : mine) {
      texts.push_back({id, text});
      expected[id] = text;
      stored.push_back(id);
    }
    // Tables are held by pointer because a growing vector would copy them and destroy the
    // originals, unbinding and freeing the bytes in use. They are bound in the order in which
    // expected is overwritten, so the later text wins in both.
    tables.push_back(std::make_unique<WINDOW_TABLE>(Table(texts)));
    ASSERT_EQ(tables.back()->Bind(), 1);
  }
  int hits = 0;
  for (int i = 0; i < 20000; ++i) {
    // Odd passes search for a random id, which may or may not exist. Even passes take a stored id
    // and clear bit 0 about half the time, so 0x101 may be asked for as 0x100; the map lookup sets
    // the bit again.
    uint32_t id = i % 2 ? rng() : stored[rng() % stored.size()] & ~(rng() & 1u);
    auto it = expected.find(id | 1u);
    const std::u16string want = it == expected.end() ? u"<missing>" : it->second;
    hits += it != expected.end();
    ASSERT_EQ(Text(Find(id)), want) << "id " << id;
  }
  EXPECT_GE(hits, 10000);  // every stored id was found
}

TEST(Localize, RefusedTableIsNotLinkedAndKeepsItsBytes) {
  // Nodes at 16 + 128 n; a node's child count at +2, first child at +4, the
  // offset of its entry j at +12 + 8 j. Head words at 0, 4, 8 and 12.
  auto put16 = [](std::vector<uint8_t>& b, size_t at, uint16_t v) { std::memcpy(&b[at], &v, 2); };
  auto put32 = [](std::vector<uint8_t>& b, size_t at, uint32_t v) { std::memcpy(&b[at], &v, 4); };
  // Gives 16, 144, 272 and 400 for the four nodes of ThreeChildTree.
  auto node = [](int n) { return 16 + 128 * n; };
  struct CASE {
    const char* what;
    std::function<void(std::vector<uint8_t>&)> change;
    // Zero passes the real size on to WINDOW_TABLE; the last case sets 12 to cut into the 16-byte
    // head.
    uint64_t size = 0;
  };
  // The offsets in the head count from their own position, plus one: 16 - 8 + 1 = 9 in the word at
  // 8 leads to byte 16, the first node. Two more lead to 18, which is misaligned, and -7 leads to
  // 0, inside the head. Child fields hold node indexes. A child must come after its parent, so a
  // descent cannot loop, and first child 2 with three children would need nodes 2, 3 and 4, though
  // node 3 is the last.
  const CASE cases[] = {
      {"key tree past the end", [&](auto& b) { put32(b, 8, static_cast<uint32_t>(b.size())); }},
      {"key tree before the data", [&](auto& b) { put32(b, 8, 0xFFFFFF00u); }},
      {"no key tree", [&](auto& b) { put32(b, 8, 0); }},
      {"key tree over the head", [&](auto& b) { put32(b, 8, static_cast<uint32_t>(-7)); }},
      {"key tree misaligned", [&](auto& b) { put32(b, 8, 16 - 8 + 1 + 2); }},
      {"text block past the end", [&](auto& b) { put32(b, 12, static_cast<uint32_t>(b.size())); }},
      {"text block over the head", [&](auto& b) { put32(b, 12, static_cast<uint32_t>(-7)); }},
      {"sixteen keys", [&](auto& b) { put16(b, node(0), 16); }},
      {"leaf whose child is itself", [&](auto& b) { put16(b, node(1) + 2, 1), put16(b, node(1) + 4, 1); }},
      {"child before its parent", [&](auto& b) { put16(b, node(2) + 2, 1), put16(b, node(2) + 4, 1); }},
      {"child past the last node", [&](auto& b) { put16(b, node(0) + 4, 2); }},
      {"text offset past the block", [&](auto& b) { put32(b, node(3) + 12, 1000); }},
      {"last text without its terminator", [&](auto& b) { b[b.size() - 2] = 'x'; }},
      {"links not in their stored form", [&](auto& b) { put32(b, 0, 5); }},
      {"shorter than the head", [](auto&) {}, 12},
  };
  {
    // The inner scope unbinds this table before the cases run; left bound, it would answer the
    // search for 11 that must fail there.
    WINDOW_TABLE good(ThreeChildTree(3));
    ASSERT_EQ(good.Bind(), 1);  // the base of every case binds
  }
  for (const CASE& c : cases) {
    std::vector<uint8_t> bytes = ThreeChildTree(3);
    c.change(bytes);
    WINDOW_TABLE t(bytes, c.size);
    EXPECT_EQ(t.Bind(), 0) << c.what;
    EXPECT_TRUE(t.Unchanged()) << c.what;
    EXPECT_EQ(Find(11), nullptr) << c.what;
  }
  // Bytes outside the address window cannot hold window offsets.
  alignas(16) uint8_t outside[1024];
  // These are the same bytes that bound above, with their true size and aligned, so the place in
  // memory is what makes the difference.
  std::vector<uint8_t> bytes = ThreeChildTree(3);
  std::memcpy(outside, bytes.data(), bytes.size());
  EXPECT_EQ(Util_GetLocalize().BindTable(outside, bytes.size()), 0);
}

TEST(Localize, TablesBindAndUnbindWithTheirPackage) {
  using namespace package_test;
  PACKAGE_FILES files;
  TEST_HEAP heap;
  KZRESOURCE_GLOBAL& registry = Util_GetResourceRegistry();
  // Both objects are set up before the loads below, which reach the tables through the resource
  // handler.
  registry.Init();
  Util_GetLocalize().Init();
  EXPECT_EQ(registry.handlers.prev, &Util_GetLocalizeResourceHandler());  // at the end of the list
  // Packs one table as a package with a single block and a single item at offset 0; the item's
  // type marks it as a localization table. ASSERT_TRUE in a lambda leaves just the lambda, so
  // after a failed build the test goes on without the file.
  auto write = [&](const char* name, std::vector<uint8_t> table) {
    PACKAGE_DESCRIPTION d;
    PACKAGE_WRITER_BLOCK b;
    b.data = std::move(table);
    d.blocks = {b};
    PACKAGE_WRITER_ITEM item;
    item.name_hash = Hash(name);
    item.type_hash = KZLOCALIZE_TABLE_TYPE;
    item.offsets = {0};
    d.items = {item};
    std::vector<uint8_t> file;
    ASSERT_TRUE(PackageWriter_Build(d, &file));
    files.Add(name, file);
  };
  std::vector<uint8_t> looping = ThreeChildTree(3);
  // Node 1 starts at 16 + 128 = 144. Its child count and first child were 0, so setting the low
  // byte of each makes the 16-bit value 1.
  looping[16 + 128 + 2] = 1;  // node 1's child is node 1
  looping[16 + 128 + 4] = 1;
  write("loc.iff", Table({{0x4321, u"from the package"}}));
  write("bad.iff", looping);
  auto load = [&](KZSTATICCONTEXT* c, const char* name) {
    return Util_LoadContext(c, Hash(name), Path(name).c_str(), 0, &heap.list, nullptr, nullptr, 0, 0, kTag, __LINE__);
  };
  {
    KZSTATICCONTEXT c;
    ASSERT_EQ(load(&c, "loc.iff"), 1);
    EXPECT_EQ(Text(Find(0x4321)), u"from the package");
    c.Unload();
    EXPECT_EQ(Find(0x4321), nullptr);
  }
  KZSTATICCONTEXT bad;
  // The refused table makes the whole load fail, and nothing of it can be found.
  EXPECT_EQ(load(&bad, "bad.iff"), 0);
  EXPECT_EQ(Find(11), nullptr);
  bad.Unload();
}

// A search for the moving text must give the whole text or null, and the steady text must be found
// throughout, whatever the other thread is doing to the list.
TEST(Localize, SearchesRunWhileAnotherThreadBindsAndUnbinds) {
  WINDOW_TABLE steady(Table({{0x11, u"steady"}}));
  WINDOW_TABLE moving(Table({{0x21, u"moving"}}));
  ASSERT_EQ(steady.Bind(), 1);
  std::atomic<bool> stop{false};
  std::thread loader([&] {
    while (!stop.load()) {
      moving.Bind();
      moving.Unbind();
    }
  });
  for (int i = 0; i < 20000; ++i) {
    ASSERT_EQ(Text(Find(0x11)), u"steady");
    const char16_t* m = Find(0x21);
    if (m) {
      // The table may have been unbound since the search, but its memory stays allocated until
      // moving is destroyed, so the text can still be read.
      ASSERT_EQ(Text(m), u"moving");
    }
  }
  stop = true;
  // Each pass of the loader ends with Unbind, so after the join the table is unbound and its bytes
  // can be compared without a race.
  loader.join();
  EXPECT_TRUE(moving.Unchanged());
}

TEST(Localize, FormatStringAndTextArguments) {
  WINDOW_TABLE t(Table({{0x31, u"Hello {0}, {1:U} and {2}!"}, {0x41, u"world"}, {0x51, u"you"}}));
  ASSERT_EQ(t.Bind(), 1);
  uint32_t world = 0x41, you = 0x51, missing = 0x61;
  FORMAT_ARGUMENT entries[3] = {{&world, &KZLOCALIZE::WriteTextArgument},
                                {&you, &KZLOCALIZE::WriteTextArgument},
                                {&missing, &KZLOCALIZE::WriteTextArgument}};
  // The cursor starts at 7, past the three arguments, so the right output and the final 0 show
  // that FormatString resets it. Each argument points to a text id, which WriteTextArgument looks
  // up; U turns "you" into "YOU", and the missing id writes nothing.
  FORMAT_ARGUMENT_LIST list{7, 3, entries};
  char16_t buffer[64];
  KZSTRINGBUFFER pipe(buffer, 64);
  Util_GetLocalize().FormatString(&pipe, 0x31, &list);
  EXPECT_EQ(std::u16string(buffer), u"Hello world, YOU and !");
  EXPECT_EQ(list.cursor, 0);
  KZSTRINGBUFFER other(buffer, 64);
  Util_GetLocalize().FormatString(&other, 0x71, nullptr);  // a missing text writes nothing
  EXPECT_EQ(other.Length(), 0);
}

// ------------------------------------------------------------------ tokens

static_assert("DIALOG"_kzhash == 0xB5991FE4u && "GAMEMODE"_kzhash == 0x07C8D1D8u, "namespace hashes");

// Records how it was called and writes a fixed text. The result 7 is an arbitrary mark by which
// the dispatch test sees that a handler's own result is passed back.
struct SPY final : KZLOCALIZE_PARAMETER_HANDLER {
  SPY(uint32_t hash, const char16_t* out) : KZLOCALIZE_PARAMETER_HANDLER(hash), out(out) {}
  intptr_t Expand(KZLOCALIZE_PARAMETER_HANDLER* head, KZSTRINGBUFFER* pipe, const char16_t** cursor) override {
    ++calls;
    seen_head = head;
    // Reading the name also moves the cursor past the closing brace, so formatting goes on with
    // the text after the token.
    field = Util_ReadTokenNameHash(cursor);
    pipe->WriteWideText(out);
    return 7;
  }
  const char16_t* out;
  int calls = 0;
  uint32_t field = 0;
  KZLOCALIZE_PARAMETER_HANDLER* seen_head = nullptr;
};

TEST(LocalizeTokens, FieldsReachTheirNamespaceHandlerOrWriteNothing) {
  struct CASE {
    const char16_t* text;
    const char16_t* expected;
    int dialog_calls, mode_calls;
  };
  // Namespaces match in upper, lower or mixed case. Where a field writes nothing, the 42 from {1}
  // shows that the rest of the text is still formatted.
  const CASE cases[] = {
      {u"<{0:DIALOG:NAME}>", u"<Dee>", 1, 0},
      {u"<{0:dialog:NAME}>", u"<Dee>", 1, 0},
      {u"<{0:Dialog:NAME}>", u"<Dee>", 1, 0},
      {u"<{0:GAMEMODE:NAME}>", u"<Gee>", 0, 1},
      {u"<{0}> {1}", u"<> 42", 0, 0},                // no colon
      {u"<{0::NAME}> {1}", u"<> 42", 0, 0},          // empty namespace
      {u"<{0:}> {1}", u"<> 42", 0, 0},
      {u"<{0:OTHER:NAME}> {1}", u"<> 42", 0, 0},     // no handler has it
      {u"{0:DIALOG:NAME}{0:gamemode:NAME}{1}", u"DeeGee42", 1, 1},
  };
  std::vector<LOCALIZE_WRITER_TEXT> texts;
  // Ids go up by two because a search ignores bit 0: 0x1001, 0x1003, 0x1005. Steps of one would
  // give two texts the same id.
  for (uint32_t i = 0; i < std::size(cases); ++i) texts.push_back({0x1001 + 2 * i, cases[i].text});
  WINDOW_TABLE t(Table(texts));
  ASSERT_EQ(t.Bind(), 1);

  KZLOCALIZE_PARAMETER_HANDLER_LIST ring;
  // Declared after the ring, the handlers are destroyed before it and unlink while it still
  // exists.
  SPY dialog(0xB5991FE4u, u"Dee"), mode(0x07C8D1D8u, u"Gee");
  dialog.LinkFront(&ring);
  mode.LinkFront(&ring);
  KZLOCALIZE_PARAMETER_HANDLER* head = &ring;
  int32_t number = 42;
  // The first argument is the address of the pointer to the ring's head, not of the head itself.
  FORMAT_ARGUMENT entries[2] = {{&head, &Util_ExpandParameterToken}, {&number, &Util_WriteArgInt32}};
  FORMAT_ARGUMENT_LIST list{0, 2, entries};
  for (uint32_t i = 0; i < std::size(cases); ++i) {
    dialog.calls = mode.calls = 0;
    dialog.field = 0;
    char16_t buffer[64];
    KZSTRINGBUFFER pipe(buffer, 64);
    Util_GetLocalize().FormatString(&pipe, 0x1001 + 2 * i, &list);
    EXPECT_EQ(std::u16string(buffer), cases[i].expected) << i;
    EXPECT_EQ(dialog.calls, cases[i].dialog_calls) << i;
    EXPECT_EQ(mode.calls, cases[i].mode_calls) << i;
    if (dialog.calls) {
      EXPECT_EQ(dialog.field, "NAME"_kzhash);
      EXPECT_EQ(dialog.seen_head, &ring);
    }
  }
}

TEST(LocalizeTokens, DispatchTriesTheFirstMatchAfterTheHeadButNeverTheHead) {
  // A head whose own namespace matches: still never asked.
  SPY spy_head(0xB5991FE4u, u"head");
  SPY older(0xB5991FE4u, u"older"), newer(0xB5991FE4u, u"newer");
  char16_t buffer[32];
  KZSTRINGBUFFER pipe(buffer, 32);
  const char16_t* cursor = u"NAME}";
  // With nobody else in the ring, Dispatch returns the head itself as the sign that no handler
  // took the field.
  EXPECT_EQ(KZLOCALIZE_PARAMETER_HANDLER::Dispatch(&spy_head, &pipe, 0xB5991FE4u, &cursor),
            reinterpret_cast<intptr_t>(&spy_head));
  older.LinkFront(&spy_head);
  newer.LinkFront(&spy_head);
  // The last handler linked in front is asked first, so newer answers and the equally matching
  // older is not called. The buffer holds just "newer", so the earlier dispatch wrote nothing.
  EXPECT_EQ(KZLOCALIZE_PARAMETER_HANDLER::Dispatch(&spy_head, &pipe, 0xB5991FE4u, &cursor), 7);
  EXPECT_EQ(std::u16string(buffer), u"newer");
  EXPECT_EQ(spy_head.calls + older.calls, 0);
  // The game's kind of head answers nothing either: its namespace is 0.
  KZLOCALIZE_PARAMETER_HANDLER_LIST ring;
  EXPECT_EQ(KZLOCALIZE_PARAMETER_HANDLER::Dispatch(&ring, &pipe, 0, &cursor), reinterpret_cast<intptr_t>(&ring));
  older.Unlink();
  newer.Unlink();
}

// The advance counts the delimiter: "NAME}" moves by 4 + 1 = 5. The end of the string is not
// stepped over, so "abc" moves by 3 and an empty text by 0. An empty name gives hash 0.
TEST(LocalizeTokens, ReadTokenNameHashStopsAtItsDelimiters) {
  struct CASE {
    const char16_t* text;
    uint32_t hash;
    int advance;
  };
  const CASE cases[] = {
      {u"NAME}rest", "NAME"_kzhash, 5}, {u"name:x", "NAME"_kzhash, 5}, {u"abc", "ABC"_kzhash, 3},
      {u":x", 0, 1},                    {u"}", 0, 1},                  {u"", 0, 0},
  };
  for (const CASE& c : cases) {
    const char16_t* cursor = c.text;
    EXPECT_EQ(Util_ReadTokenNameHash(&cursor), c.hash) << Text(c.text).size();
    EXPECT_EQ(cursor - c.text, c.advance);
  }
}

TEST(LocalizeTokens, RingsUnlinkOnDestructionAndClear) {
  KZLOCALIZE_PARAMETER_HANDLER_LIST ring;
  SPY a(1, u""), b(2, u"");
  a.LinkFront(&ring);
  {
    SPY gone(3, u"");
    gone.LinkFront(&ring);
    b.LinkFront(&ring);
  }
  // The order was b, gone, a; the destructor of gone joined its neighbours, leaving ring, b, a and
  // back to ring.
  EXPECT_EQ(ring.next, &b);
  EXPECT_EQ(b.next, &a);
  EXPECT_EQ(a.next, &ring);
  EXPECT_EQ(ring.prev, &a);
  ring.Clear();
  EXPECT_FALSE(ring.IsLinked());
  EXPECT_FALSE(a.IsLinked());
  EXPECT_FALSE(b.IsLinked());
  // An unlinked handler points to itself, so it keeps no pointer into the old ring.
  EXPECT_EQ(a.prev, &a);
}

}  // namespace localize_test
