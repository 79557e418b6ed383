/*
 * Drives UI element trees through their whole life: a stored tree is written, copied into the UI
 * heap and bound, then shown, sent events, updated and drawn. The first tests work on the bound
 * bytes alone; the later ones register a tree under its name in the root UI context, because
 * commands and the UI system find elements by name, and then add it to the system, after which its
 * run-time database can be filled and read. Events run command lists that write to that database,
 * and the tests read results back from it. The UI system is shared by the whole process, so its
 * fixture empties it before and after each test. The drawing tests also hang small scene contexts
 * under the root, which scene elements find by hash.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/hash/name_hash.h"
#include "engine/memory/window.h"
#include "engine/resource/resource_context.h"
#include "render/model/model.h"
#include "render/scene/scene_instance.h"
#include "render/scene/scene_part.h"
#include "render/scene/scene_node.h"
#include "tests/render/scene/scene_fixture.h"
#include "tests/support/ui_heap_fixture.h"
#include "tools/ui/ui_writer.h"
#include "ui/menu/ui_commands.h"
#include "ui/menu/ui_system.h"
#include "ui/scene/ui_element.h"
#include "ui/scene/ui_element_draw.h"
#include "ui/text/game_text_front_end.h"
#include "ui/text/team_colours.h"

namespace ui_element_test {

namespace W = ui_writer;

namespace {

uint32_t H(const char* word) { return Util_HashString(word, 64); }
constexpr uint32_t kStart = UI_STATE_START;

// A stored tree copied into the UI heap (the window), as a package or the
// editor link hands it over.
struct BLOB {
  uint8_t* bytes = nullptr;
  uint32_t size = 0;
  // The root element stands at the start of the blob, so the blob's address is also the root's.
  KZUIELEMENT* root() const { return reinterpret_cast<KZUIELEMENT*>(bytes); }
};

BLOB Copy(const std::vector<uint8_t>& stored) {
  BLOB b;
  b.size = static_cast<uint32_t>(stored.size());
  b.bytes = static_cast<uint8_t*>(UiTest_EnsureUiHeap()->Alloc(b.size, 16, 4, 1, 1));
  std::memcpy(b.bytes, stored.data(), b.size);
  return b;
}

// Builds, copies and binds a tree in one step. A failed bind is reported but doesn't end the test,
// and the blob is returned all the same.
BLOB Bound(const W::ELEMENT& tree) {
  BLOB b = Copy(W::UiWriter_BuildTree(tree));
  EXPECT_EQ(UiElement_BindTree(b.bytes, b.size, b.root()), 1);
  return b;
}

W::ELEMENT Leaf(const char* name, std::vector<W::GROUP> groups = {}) {
  W::ELEMENT e;
  e.name = H(name);
  e.groups = std::move(groups);
  return e;
}

W::COMMAND Set(const char* key, W::ARG value) { return {UICMD_SET_VALUE, {W::Name(key), value}}; }

// Answers -999 when the key is missing or has no integer to give, so that an entry never written
// differs from one stored as 0.
int32_t IntOf(KZUIELEMENT* e, const char* key) {
  int32_t v = -999;
  KZUIDATABASE::GetInt(UiElement_Database(e), H(key), &v);
  return v;
}

// The UI system emptied around each test; trees named by the test are
// found through the root UI context's run-time list.
struct UiRuntime : ::testing::Test {
  void SetUp() override {
    UiTest_EnsureUiHeap();
    VelkoMenu_SetRootDatabase(VelkoMenu_GetGlobalDatabase());
    ASSERT_EQ(VelkoMenu_InitUiRuntime(), 1);
    s = VelkoMenu_GetUiSystem();
    Reset();
  }
  // Displayed trees are taken off first, while their items are still in the root context; only
  // then are the items removed and freed. Freeing them first would leave the system showing
  // elements whose names are gone.
  void TearDown() override {
    Reset();
    KZUIDYNAMICCONTEXT* root = VelkoMenu_GetRootUiContext();
    for (RESOURCE_ITEM* item : items) {
      root->RemoveItem(item);
      root->FreeItem(item);
    }
  }
  void Reset() {
    while (UI_SYSTEM::GetTopElement(s)) UI_SYSTEM::RemoveTopElement(s);
    // Parked trees and deferred changes are dropped by their counts and not carried out, so
    // nothing a test left pending can show or remove a tree later.
    s->parked_count = 0;
    s->deferred_count = 0;
    // Runs after the trees are gone, so events still queued, including those the removal may have
    // raised, are used up here and don't reach the next test.
    UI_SYSTEM::ProcessEvents(s);
    // The write index names the last entry written, so -1 stands before the first entry and marks
    // the queue as empty.
    s->queue_read = s->queue_write = -1;
    // The mask covers all 32 bits, so every flag is cleared, the pause flags among them.
    UI_SYSTEM::SetFlags(s, 0, 0xFFFFFFFFu);
    s->time_scale = 0.0f;
    s->send_depth = 0;
  }
  // Makes a tree reachable by its name hash. Name and type must be set before AddItem, which sorts
  // by name and refuses a name already there, so a test must give its trees different names. The
  // item is kept for TearDown to free; the tree isn't displayed until AddElement is called.
  KZUIELEMENT* Named(const W::ELEMENT& tree) {
    BLOB b = Bound(tree);
    KZUIDYNAMICCONTEXT* root = VelkoMenu_GetRootUiContext();
    RESOURCE_ITEM* item = root->AllocItem();
    item->name_hash = tree.name;
    item->type_hash = KZUIELEMENT_TYPE;
    EXPECT_EQ(root->AddItem(item, b.root()), 1);
    items.push_back(item);
    return b.root();
  }
  UI_SYSTEM* s = nullptr;
  std::vector<RESOURCE_ITEM*> items;
};

}  // namespace

TEST(UiElementTree, BindUnbindAndBindAgainEndEqualAndUnbindRestoresTheFile) {
  UiTest_EnsureUiHeap();
  // Two groups share one command list (the second slot points at list 0).
  W::ELEMENT root = Leaf("ROOT", {{kStart, {{H("GO"), {Set("A", W::String(u"TEXT")), Set("B", W::Expression(u"X:Y"))}}}},
                                  {UI_STATE_ALL, {{H("GO"), {}, 0}}}});
  root.children = {Leaf("CHILD"), Leaf("OTHER")};
  const std::vector<uint8_t> stored = W::UiWriter_BuildTree(root);
  BLOB b = Copy(stored);
  ASSERT_EQ(UiElement_BindTree(b.bytes, b.size, b.root()), 1);
  // The bound bytes are kept to compare with the second bind. That works because both binds happen
  // in the same place, so pointers written into the blob come out equal.
  const std::vector<uint8_t> once(b.bytes, b.bytes + b.size);
  KZUIELEMENT_COMMAND_LIST* a = VelkoMenu_FindCommandList(VelkoMenu_FindEventGroup(b.root(), kStart), H("GO"));
  KZUIELEMENT_COMMAND_LIST* c = VelkoMenu_FindCommandList(VelkoMenu_FindEventGroup(b.root(), UI_STATE_ALL), H("GO"));
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a, c) << "one list, converted once";
  // Argument 0 is the key A, and argument 1 is the value set, whose text must now be readable
  // through its pointer.
  const UI_VALUE text = UiCommand_Argument(a->Commands(), 1);
  EXPECT_EQ(std::u16string(text.Pointer16()), u"TEXT");
  // Going to the second child and back must end at the first, which shows that the sibling links
  // were converted in both directions.
  EXPECT_EQ(b.root()->FirstChild()->NextSibling()->PrevSibling(), b.root()->FirstChild());
  EXPECT_EQ(b.root()->FirstChild()->Parent(), b.root());

  UiElement_UnbindTree(b.root());
  EXPECT_EQ(std::memcmp(b.bytes, stored.data(), b.size), 0) << "the stored bytes again";
  ASSERT_EQ(UiElement_BindTree(b.bytes, b.size, b.root()), 1);
  EXPECT_EQ(std::memcmp(b.bytes, once.data(), b.size), 0);
}

TEST(UiElementTree, DamagedTreesAreRefusedWholeAndLeftAsStored) {
  UiTest_EnsureUiHeap();
  W::ELEMENT root = Leaf("ROOT", {{kStart, {{H("GO"), {Set("A", W::String(u"T"))}}}}});
  root.children = {Leaf("CHILD")};
  const std::vector<uint8_t> good = W::UiWriter_BuildTree(root);
  // Overwrites one 32-bit word at a byte offset, so each case differs from a good tree in a single
  // field.
  const auto put = [](std::vector<uint8_t>& v, uint32_t at, uint32_t word) { std::memcpy(&v[at], &word, 4); };
  struct CASE {
    const char* what;
    uint32_t at, word;
  } cases[] = {
      {"a child pointer outside the blob", 28, 0x7FFFFFF0u},
      {"the child is the root itself (a cycle)", 28, 1u},
      {"a group array past the end", 20, static_cast<uint32_t>(good.size())},
      {"a group count past the data", 16, 1000u},
      {"a stored run-time database", 12, 4u},
      {"a child whose parent link is wrong", 64 + 40, 0u},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<uint8_t> bad = good;
    put(bad, c.at, c.word);
    BLOB b = Copy(bad);
    EXPECT_EQ(UiElement_BindTree(b.bytes, b.size, b.root()), 0);
    // A refusal must leave the blob as it was copied. Binding therefore has to check before it
    // converts: a tree turned halfway could be neither bound again nor unbound.
    EXPECT_EQ(std::memcmp(b.bytes, bad.data(), b.size), 0) << "nothing changed";
  }
  // A bad type index and a command past the list's end.
  for (size_t i = 0; i + 4 <= good.size(); i += 4) {
    uint32_t w;
    std::memcpy(&w, &good[i], 4);
    if (w == H("GO")) {  // the list record: event, word, commands
      std::vector<uint8_t> many = good;
      // The command count sits above the word's lowest bit: 200 is stored as 400. The list has one
      // command, so 200 run past the end of the blob.
      put(many, static_cast<uint32_t>(i + 4), 200u << 1);
      BLOB b = Copy(many);
      EXPECT_EQ(UiElement_BindTree(b.bytes, b.size, b.root()), 0) << "commands past the end";
      uint32_t rel;
      std::memcpy(&rel, &good[i + 8], 4);
      // A stored link counts from its own field and is one too high: a link at offset i + 8
      // holding 9 leads 8 bytes further, to i + 16.
      const size_t command = i + 8 + rel - 1;
      std::vector<uint8_t> typed = good;
      typed[command + 1] = 9;
      b = Copy(typed);
      EXPECT_EQ(UiElement_BindTree(b.bytes, b.size, b.root()), 0) << "a type index past the table";
      // The same copy is changed again, so 3 replaces the 9 and is the one damage left. Index 3 is
      // within the table but must still be refused, since a file can't supply a run-time database.
      typed[command + 1] = 3;  // the text's pointer as a database
      b = Copy(typed);
      EXPECT_EQ(UiElement_BindTree(b.bytes, b.size, b.root()), 0) << "a database from the file";
    }
  }
  // Deeper than the limit.
  W::ELEMENT deep = Leaf("D0");
  // The pointer walks down to the newest child. It stays valid because a vector of children is set
  // once and not touched again after its element's address is taken.
  W::ELEMENT* at = &deep;
  // Adds one level more than the limit plus the root, so the chain is too deep whether or not the
  // root itself is counted.
  for (int32_t d = 1; d <= UI_ELEMENT_DEPTH_LIMIT + 1; ++d) {
    at->children = {Leaf("D")};
    at = &at->children[0];
  }
  BLOB b = Copy(W::UiWriter_BuildTree(deep));
  EXPECT_EQ(UiElement_BindTree(b.bytes, b.size, b.root()), 0);
}

TEST(UiElementTree, SearchesGoDepthFirstAndNeverMatchTheStart) {
  UiTest_EnsureUiHeap();
  W::ELEMENT root = Leaf("X");
  W::ELEMENT first = Leaf("FIRST");
  first.children = {Leaf("X")};
  W::ELEMENT later = Leaf("X");
  later.alias = H("ALIAS");
  root.children = {first, later};
  BLOB b = Bound(root);
  // Three elements are named X: the root, this grandchild and the root's second child. Going depth
  // first meets the grandchild before the second child; going level by level would find the second
  // child first.
  KZUIELEMENT* grandchild = b.root()->FirstChild()->FirstChild();
  EXPECT_EQ(VelkoMenu_FindChildElement(b.root(), H("X")), grandchild);
  EXPECT_EQ(VelkoMenu_FindChildElementOrAlias(b.root(), H("ALIAS")), b.root()->FirstChild()->NextSibling());
  // The grandchild is itself named X but has no children, so a search that looked at its own start
  // would wrongly answer here.
  EXPECT_EQ(VelkoMenu_FindChildElement(grandchild, H("X")), nullptr);
  EXPECT_EQ(UiElement_Root(grandchild), b.root());
}

TEST_F(UiRuntime, ParentPathsReadTheParentsDatabase) {
  W::ELEMENT root = Leaf("ROOT", {{kStart, {{UI_EVENT_SHOWN, {Set("LEVEL", W::Int(1))}}}}});
  root.children = {Leaf("CHILD")};
  KZUIELEMENT* tree = Named(root);
  // Adding the tree raises the shown event, whose list sets LEVEL to 1 in the root's database. The
  // child never gets a LEVEL of its own, so the value found below must come from the parent.
  UI_SYSTEM::AddElement(s, tree, 0);
  int32_t found = 0;
  UI_VALUE v = UI_VALUE::Empty();
  UiElement_Database(tree->FirstChild())->GetByName(&v, UiTest_Text(u"PARENT:LEVEL"), &found);
  EXPECT_EQ(found, 1);
  EXPECT_EQ(v.payload, 1u);
  UiElement_Database(tree)->GetByName(&v, UiTest_Text(u"PARENT:LEVEL"), &found);
  EXPECT_EQ(found, 0) << "a root has no parent";
  UI_SYSTEM::RemoveElement(s, tree);
  // The run-time database lives as long as the element is in the system. Pointers to it must not
  // be kept past the removal.
  EXPECT_EQ(UiElement_Database(tree), nullptr);
}

TEST(UiDynamicContext, ItemListsGrowBySixteenShrinkAtHalfAndRenameResorts) {
  UiTest_EnsureUiHeap();
  KZUIDYNAMICCONTEXT context;
  context.LoadRuntime(0x1234);
  BLOB b = Bound(Leaf("TREE"));
  std::vector<RESOURCE_ITEM*> items;
  for (uint32_t i = 0; i < 17; ++i) {
    RESOURCE_ITEM* item = context.AllocItem();
    item->name_hash = 0xF0000000u - i * 0x100u;  // descending: every add inserts in front
    item->type_hash = KZUIELEMENT_TYPE;
    ASSERT_EQ(context.AddItem(item, b.root()), 1);
    items.push_back(item);
    // Sixteen items fill the first array, and the 17th makes it grow by another sixteen, to 32.
    EXPECT_EQ(context.item_capacity, i < 16 ? 16 : 32);
  }
  RESOURCE_ITEM* twin = context.AllocItem();
  twin->name_hash = items[3]->name_hash;
  EXPECT_EQ(context.AddItem(twin, b.root()), 0) << "names stay unique";
  // A refused item isn't taken over by the context, so the caller still has to free it.
  context.FreeItem(twin);
  // Names were added from high to low, so the last one, 0xF0000000 - 16 * 0x100 = 0xEFFFF000, is
  // the lowest and stands first.
  EXPECT_EQ(context.items[0]->name_hash, items[16]->name_hash);
  KZRESOURCECONTEXT* holder = nullptr;
  EXPECT_EQ(context.FindItem(items[5]->name_hash, KZUIELEMENT_TYPE, &holder), items[5]);
  EXPECT_EQ(holder, &context);
  // The new name is lower than the others, so the item must move to the front. Were it left in its
  // old place, a search relying on the order could miss it.
  ASSERT_EQ(context.RenameItem(items[5], 0x00000010u), 1);
  EXPECT_EQ(context.items[0], items[5]);
  EXPECT_EQ(context.FindElementItem(0x10u, KZUIELEMENT_TYPE, &holder), items[5]);
  EXPECT_EQ(b.root()->name, 0x10u) << "the element takes the new name";
  EXPECT_EQ(context.RemoveItem(items[16]), 1);
  EXPECT_EQ(context.item_capacity, 16) << "16 = half of 32, above 7";
  for (int32_t i = 0; i < 16; ++i) context.RemoveItem(items[static_cast<size_t>(i)]);
  EXPECT_EQ(context.item_count, 0);
  EXPECT_EQ(context.items, nullptr);
  // The item is no longer in the list, so a second removal finds nothing and answers 0.
  EXPECT_EQ(context.RemoveItem(items[0]), 0);
  // RemoveItem takes an item out of the list but leaves its memory, which is why the removed items
  // could still be used above and are freed here.
  for (RESOURCE_ITEM* item : items) context.FreeItem(item);
}

// ------------------------------------------------------------- commands

TEST_F(UiRuntime, EventsRunTheStateGroupThenAllAndOnlyOnceInStateAll) {
  // The lists write different numbers to HIT, so its value tells which one ran. The group OTHER
  // holds a list for ONE that no case may reach: a 4 would mean the wrong state was searched.
  W::ELEMENT e = Leaf("E", {{kStart, {{H("ONE"), {Set("HIT", W::Int(1))}}}},
                            {UI_STATE_ALL, {{H("TWO"), {Set("HIT", W::Int(2))}}, {H("ONE"), {Set("HIT", W::Int(3))}}}},
                            {H("OTHER"), {{H("ONE"), {Set("HIT", W::Int(4))}}}}});
  KZUIELEMENT* tree = Named(e);
  UI_SYSTEM::AddElement(s, tree, 0);
  const struct {
    uint32_t state, event;
    int32_t hit;
  } cases[] = {
      {kStart, H("ONE"), 1},         // the state's own list
      {kStart, H("TWO"), 2},         // missing there: ALL
      {H("OTHER"), H("TWO"), 2},     // any state falls back
      {UI_STATE_ALL, H("ONE"), 3},   // in state ALL, the ALL group once
      {kStart, H("NONE"), -5},       // nowhere: ignored
  };
  for (const auto& c : cases) {
    // The state is an ordinary entry in the element's database, so a test can set it directly. HIT
    // is set to -5 before each event, so that a number left by the previous case can't pass as a
    // result.
    const UI_VALUE state = UI_VALUE::Hash(c.state), marker = UI_VALUE::Int(-5);
    UiElement_Database(tree)->SetValue(UI_KEY_STATE, &state);
    UiElement_Database(tree)->SetValue(H("HIT"), &marker);
    VelkoMenu_RunElementEvent(tree, s, c.event);
    EXPECT_EQ(IntOf(tree, "HIT"), c.hit) << std::hex << c.state << " " << c.event;
  }
}

TEST_F(UiRuntime, PostNamingThisRunsAfterTheListWhileSendRunsAtOnce) {
  // SEEN is set to an expression: stored raw, it reads STEP anew each time.
  KZUIELEMENT* sending = Named(Leaf("SENDING", {{kStart,
                                                 {{H("GO"), {{UICMD_SEND_EVENT, {W::Name("THIS"), W::Name("MARK")}},
                                                             Set("STEP", W::Int(1))}},
                                                  {H("MARK"), {Set("SEEN", W::Expression(u"STEP"))}}}}}));
  UI_SYSTEM::AddElement(s, sending, 0);
  const auto seen_step = [](KZUIELEMENT* t) {
    UI_VALUE raw;
    if (!UiElement_Database(t)->Lookup(H("SEEN"), &raw)) return -1;
    EXPECT_EQ(raw.tag, UI_TAG_EXPRESSION) << "stored raw, resolved when read";
    return UI_VALUE::ToInt(&raw, UiElement_Database(t));
  };
  VelkoMenu_RunElementEvent(sending, s, H("GO"));
  EXPECT_EQ(seen_step(sending), 1) << "the expression reads STEP anew";
  // A snapshot of STEP at the time MARK ran shows the order.
  W::ELEMENT order = Leaf("ORDER", {{kStart,
                                    {{H("GO"), {{UICMD_POST_EVENT, {W::Name("THIS"), W::Name("MARK")}}, Set("STEP", W::Int(1))}},
                                     {H("MARK"), {{UICMD_INCREMENT_VALUE, {W::Name("STEP")}}}}}}});
  KZUIELEMENT* o = Named(order);
  UI_SYSTEM::AddElement(s, o, 0);
  const UI_VALUE zero = UI_VALUE::Int(0);
  // STEP starts at 0 so that the order shows in the sum: posting gives set 1, then 2, while
  // sending gives 0 + 1, then set to 1.
  UiElement_Database(o)->SetValue(H("STEP"), &zero);
  VelkoMenu_RunElementEvent(o, s, H("GO"));
  EXPECT_EQ(IntOf(o, "STEP"), 1) << "posted: not yet run";
  UI_SYSTEM::ProcessEvents(s);
  EXPECT_EQ(IntOf(o, "STEP"), 2) << "ran after the list set 1";
  // The same tree is used again with its first command changed from post to send, so the opcode is
  // what makes the difference. It needs a new name because ORDER is still in the root context.
  W::ELEMENT now = order;
  now.name = H("NOW");
  now.groups[0].lists[0].commands[0].opcode = UICMD_SEND_EVENT;
  KZUIELEMENT* n = Named(now);
  UI_SYSTEM::AddElement(s, n, 0);
  UiElement_Database(n)->SetValue(H("STEP"), &zero);
  VelkoMenu_RunElementEvent(n, s, H("GO"));
  EXPECT_EQ(IntOf(n, "STEP"), 1) << "sent: incremented to 1 at once, then set to 1";
  UI_SYSTEM::ProcessEvents(s);
  EXPECT_EQ(IntOf(n, "STEP"), 1) << "nothing was posted";
}

TEST_F(UiRuntime, SiblingEventsWrapOnlyWithTheFlag) {
  W::ELEMENT root = Leaf("ROOT");
  // The children carry the same lists. WRAP is an expression, so it is read from the sending
  // child's database when the command runs and can be changed between the two rounds.
  for (const char* name : {"A", "B", "C"})
    root.children.push_back(Leaf(name, {{kStart,
                                          {{H("NEXT"), {{UICMD_SEND_EVENT_TO_NEXT, {W::Name("HIT"), W::Expression(u"WRAP")}}}},
                                           {H("HIT"), {{UICMD_INCREMENT_VALUE, {W::Name("COUNT")}}}}}}}));
  KZUIELEMENT* tree = Named(root);
  UI_SYSTEM::AddElement(s, tree, 0);
  KZUIELEMENT* a = tree->FirstChild();
  KZUIELEMENT* c = a->NextSibling()->NextSibling();
  const UI_VALUE zero = UI_VALUE::Int(0);
  UiElement_Database(a)->SetValue(H("COUNT"), &zero);
  // The order matters, since COUNT isn't reset: without wrap it stays 0, and with wrap it goes up
  // once to 1, so it equals the flag after both rounds.
  for (int32_t wrap : {0, 1}) {
    const UI_VALUE w = UI_VALUE::Int(wrap);
    UiElement_Database(c)->SetValue(H("WRAP"), &w);
    VelkoMenu_RunElementEvent(c, s, H("NEXT"));
    EXPECT_EQ(IntOf(a, "COUNT"), wrap) << "the last child reaches the first only with wrap";
  }
}

TEST_F(UiRuntime, HeldSceneChangesAndSelfSendsStopWhileOtherCommandsRun) {
  KZUIELEMENT* other = Named(Leaf("OTHER"));
  W::ELEMENT e = Leaf("E", {{kStart,
                             {{H("OPEN"), {{UICMD_OPEN_SCENE, {W::Name("OTHER")}}, Set("RAN", W::Int(1))}},
                              {H("LOOP"), {{UICMD_INCREMENT_VALUE, {W::Name("DEPTH")}},
                                           {UICMD_SEND_EVENT, {W::Name("THIS"), W::Name("LOOP")}}}},
                              {H("BAD"), {{40, {W::Int(1)}}, Set("AFTER", W::Int(1))}}}}});
  KZUIELEMENT* tree = Named(e);
  UI_SYSTEM::AddElement(s, tree, 0);
  // This flag holds scene changes. The open command is then passed over, while the command behind
  // it in the same list still runs and sets RAN.
  UI_SYSTEM::SetFlags(s, UI_FLAG_PAUSED, UI_FLAG_PAUSED);
  VelkoMenu_RunElementEvent(tree, s, H("OPEN"));
  EXPECT_EQ(IntOf(tree, "RAN"), 1);
  EXPECT_EQ(s->deferred_count, 0) << "held while paused";
  UI_SYSTEM::SetFlags(s, 0, UI_FLAG_PAUSED);
  VelkoMenu_RunElementEvent(tree, s, H("OPEN"));
  ASSERT_EQ(s->deferred_count, 1);
  // Opening a scene just queues the change; the element is displayed when the queue is applied.
  // This keeps the list of displayed trees steady while commands run.
  UI_SYSTEM::ApplyDeferredChanges(s);
  EXPECT_TRUE(UI_SYSTEM::IsDisplayed(s, other));

  // An element that sends to itself stops at the nesting limit.
  const UI_VALUE zero = UI_VALUE::Int(0);
  UiElement_Database(tree)->SetValue(H("DEPTH"), &zero);
  VelkoMenu_RunElementEvent(tree, s, H("LOOP"));
  // The count goes up before the send, so each run of the list adds one: the first run, started by
  // the test, and one for each nested send up to the limit.
  EXPECT_EQ(IntOf(tree, "DEPTH"), UI_NESTING_LIMIT + 1);
  // The depth must be back at 0 once the sends have returned, or later events would reach the
  // limit too early.
  EXPECT_EQ(s->send_depth, 0);
  bool warned = false;
  // Warnings go into a ring whose position depends on what was raised before, so the whole ring is
  // searched for the kind.
  for (const auto& w : s->warnings) warned |= w.kind == UI_WARN_SEND_TOO_DEEP;
  EXPECT_TRUE(warned);
  // An opcode past 24 does nothing and the list goes on.
  VelkoMenu_RunElementEvent(tree, s, H("BAD"));
  EXPECT_EQ(IntOf(tree, "AFTER"), 1);
}

TEST_F(UiRuntime, CommandsReadDeclarativelyThroughAnIterator) {
  W::ELEMENT e = Leaf("E", {{kStart, {{H("SHEET"), {Set("A", W::Int(1)), Set("B", W::Int(2)), Set("C", W::Int(3))}}}}});
  KZUIELEMENT* tree = Named(e);
  struct COUNTING final : KZUI_EVENTCOMMAND_ITERATOR_CALLBACK {
    int visits = 0;
    // A return other than 0 asks for the next command. The first visit gives 1 < 2 and goes on;
    // the second gives 2 < 2 and stops, so C is not visited.
    int Visit(uint32_t opcode, uint32_t count, UI_VALUE* values) override {
      EXPECT_EQ(opcode, static_cast<uint32_t>(UICMD_SET_VALUE));
      EXPECT_EQ(count, 2u);
      // The count is 2, the key and the value, yet the value is at index 2: the arguments don't
      // start at index 0.
      EXPECT_EQ(values[2].tag, UI_TAG_INT);
      return ++visits < 2;
    }
  } it;
  // The answer tells whether a list was found, not whether it was walked to its end. It is 1 here
  // although the iterator stopped early, and 0 below for an event without a list.
  EXPECT_EQ(VelkoMenu_ForEachElementCommand(tree, kStart, H("SHEET"), &it), 1);
  EXPECT_EQ(it.visits, 2) << "stopped by the iterator";
  EXPECT_EQ(VelkoMenu_ForEachElementCommand(tree, kStart, H("NONE"), &it), 0);
}

// ------------------------------------------------------------ UI system

TEST_F(UiRuntime, EqualPrioritiesPutTheLaterTreeFirstAndPauseStopsTheClock) {
  KZUIELEMENT* first = Named(Leaf("FIRST"));
  KZUIELEMENT* second = Named(Leaf("SECOND"));
  KZUIELEMENT* high = Named(Leaf("HIGH"));
  UI_SYSTEM::AddElement(s, first, 0);
  UI_SYSTEM::AddElement(s, second, 0);
  UI_SYSTEM::AddElement(s, high, 5);
  ASSERT_EQ(s->displayed_count, 3);
  // The displayed trees stand from the highest priority down. Both others have priority 0, so the
  // later one comes before the earlier.
  EXPECT_EQ(s->displayed[0], high);
  EXPECT_EQ(s->displayed[1], second);
  EXPECT_EQ(s->displayed[2], first);
  EXPECT_EQ(UI_SYSTEM::ParkElement(s, H("SECOND")), 1);
  // A parked tree is no longer among those displayed, so parking it again finds nothing and
  // answers 0.
  EXPECT_EQ(UI_SYSTEM::ParkElement(s, H("SECOND")), 0);
  EXPECT_EQ(UI_SYSTEM::UnparkElement(s, H("SECOND")), 1);
  EXPECT_EQ(s->displayed[1], second) << "back at its stored priority";

  // A group playing at speed 1 up to 10 seconds.
  first->kind = KZUI_KIND_GROUP;
  KZUIDATABASE* db = UiElement_Database(first);
  ASSERT_NE(db, nullptr);
  const UI_VALUE speed = UI_VALUE::Float(1.0f), end = UI_VALUE::Float(10.0f);
  db->SetValue(KZUI_ATTR_PLAY_SPEED, &speed);
  db->SetValue(KZUI_ATTR_END_TIME, &end);
  const auto time = [&] {
    float t = -1.0f;
    KZUIDATABASE::GetFloat(db, KZUI_ATTR_SCENE_TIME, &t);
    return t;
  };
  UI_SYSTEM::Update(s, 0.5f);
  // The time goes up by step times speed: 0.5 * 1.0 = 0.5, well short of the end at 10.
  EXPECT_EQ(time(), 0.5f);
  // The test sets the request to pause, and the update turns it into the paused state checked at
  // the end. The two are separate flags.
  UI_SYSTEM::SetFlags(s, UI_FLAG_PAUSE, UI_FLAG_PAUSE);
  s->countdown = 1.0f;
  UI_SYSTEM::Update(s, 0.5f);
  EXPECT_EQ(time(), 0.5f) << "paused with scale 0: the clock stands";
  // The system's countdown runs on real time: 1.0 - 0.5 = 0.5, although the scene clock stands
  // still.
  EXPECT_EQ(s->countdown, 0.5f);
  EXPECT_NE(UI_SYSTEM::GetFlags(s) & UI_FLAG_PAUSED, 0u);
}

TEST_F(UiRuntime, DispatchStopsAtTheFirstAnswerAndAnOwnCallbackOfTwoGoesOn) {
  struct GAME final : KZUIGAMEEVENTHANDLER {
    int answer = 0, heard = 0;
    int HandleEvent(uint32_t, uintptr_t, uintptr_t, uintptr_t) override {
      ++heard;
      return answer;
    }
  } a, b;
  UI_SYSTEM::AddGameEventHandler(s, &a);
  UI_SYSTEM::AddGameEventHandler(s, &b);
  EXPECT_EQ(UI_SYSTEM::DispatchGameEvent(s, 1, 0, 0, 0), 0);
  // Handlers are asked in turn, and an answer of 0 passes the event on. Once the first answers 7
  // the walk ends there, so the second one's count stays at 1.
  EXPECT_EQ(b.heard, 1) << "a 0 lets the next one see it";
  a.answer = 7;
  EXPECT_EQ(UI_SYSTEM::DispatchGameEvent(s, 1, 0, 0, 0), 7);
  EXPECT_EQ(b.heard, 1);
  VelkoMenu_RemoveUiHandler(&a);
  // Removing a handler that is already out must do nothing. Both handlers live on the stack, so
  // they have to be out of the list before the test returns.
  VelkoMenu_RemoveUiHandler(&a);
  VelkoMenu_RemoveUiHandler(&b);

  struct CALLBACK final : KZUIELEMENTCALLBACKHANDLER {
    int answer = 0, heard = 0;
    int HandleCallback(uint32_t, KZUIELEMENT*) override {
      ++heard;
      return answer;
    }
  };
  // The object is built in memory from the UI heap, so its destructor is called by hand at the end
  // of the test.
  auto* own = static_cast<CALLBACK*>(UiTest_EnsureUiHeap()->Alloc(sizeof(CALLBACK), 16, 4, 1, 1));
  new (own) CALLBACK();
  own->answer = 2;
  CALLBACK listener;
  listener.answer = 1;
  UI_SYSTEM::AddElementCallbackHandler(s, &listener);
  KZUIELEMENT* tree = Named(Leaf("OWNED"));
  tree->callback = own;
  // The element's own callback is asked first. Its 2 lets the walk go on, so the result is the
  // listener's 1; with an own answer of 1 below, the listener isn't asked again.
  EXPECT_EQ(UI_SYSTEM::DispatchElementCallback(s, 5, tree), 1);
  EXPECT_EQ(listener.heard, 1) << "an own answer of 2 does not stop the walk";
  own->answer = 1;
  EXPECT_EQ(UI_SYSTEM::DispatchElementCallback(s, 5, tree), 1);
  EXPECT_EQ(listener.heard, 1);
  // The element stays registered until TearDown, so its link to the callback is cut before the
  // object is destroyed.
  tree->callback = nullptr;
  VelkoMenu_RemoveUiHandler(&listener);
  own->~CALLBACK();
}

TEST_F(UiRuntime, QueuesAndArraysDropWhatDoesNotFitWithoutWritingPastThem) {
  // Events are numbered from 1, one more than fit. With 256 places, the newest entry must be event
  // 256: a queue that wrote over old entries would end with 257.
  for (int32_t i = 0; i < UI_EVENT_QUEUE_CAPACITY + 1; ++i) UI_SYSTEM::PostElementEvent(s, 1, static_cast<uint32_t>(i + 1));
  EXPECT_EQ(UI_SYSTEM::QueuedEventCount(s), UI_EVENT_QUEUE_CAPACITY) << "the 257th is dropped";
  EXPECT_EQ(s->queue[s->queue_write].event, static_cast<uint32_t>(UI_EVENT_QUEUE_CAPACITY));
  UI_SYSTEM::ProcessEvents(s);
  EXPECT_EQ(UI_SYSTEM::QueuedEventCount(s), 0);

  KZUIELEMENT* tree = Named(Leaf("T"));
  for (int32_t i = 0; i < UI_DEFERRED_CAPACITY + 1; ++i) UI_SYSTEM::DeferRemoveElement(s, tree);
  EXPECT_EQ(s->deferred_count, UI_DEFERRED_CAPACITY);
  // The warning index points at the next place to write, so the newest warning is one before it,
  // and at index 0 that is the last of the 8 places.
  EXPECT_EQ(s->warnings[s->warning_index == 0 ? 7 : s->warning_index - 1].kind, UI_WARN_DEFERRED_DROPPED);
  UI_SYSTEM::ApplyDeferredChanges(s);
  EXPECT_EQ(s->deferred_count, 0);
  int32_t pushed = 0;
  // The pushes that succeed answer 1 and are added up; the one too many must answer 0. The test
  // object merely serves as a pointer to push, and no scene is drawn with it here.
  for (int32_t i = 0; i < UI_CAMERA_CAPACITY + 1; ++i) pushed += UI_SYSTEM::PushCamera(s, this);
  EXPECT_EQ(pushed, UI_CAMERA_CAPACITY);

  // The update empties the warnings left by the overflows above, so the one raised by the second
  // draw lands at index 0. The first draw follows an update and raises none.
  UI_SYSTEM::Update(s, 0.016f);
  VelkoMenu_DrawUiSystem(s, nullptr);
  VelkoMenu_DrawUiSystem(s, nullptr);
  EXPECT_EQ(s->warnings[0].kind, UI_WARN_DRAW_WITHOUT_UPDATE) << "two draws without an update";
  UI_SYSTEM::Update(s, 0.016f);
  EXPECT_EQ(s->warnings[0].kind, 0u) << "an update empties the ring";
}

}  // namespace ui_element_test

// ------------------------------------------------------- element update

namespace ui_element_test {

// Counts the calls made before a draw, and among them those where the camera stack holds one empty
// entry and no camera can be selected. It returns 0 so that other listeners are still asked. The
// system must be set before a draw, as the camera check reads it.
struct COUNTING_CALLBACKS final : KZUIELEMENTCALLBACKHANDLER {
  int32_t before_draw = 0;
  int32_t pushed_none = 0;
  UI_SYSTEM* s = nullptr;
  int HandleCallback(uint32_t callback, KZUIELEMENT*) override {
    if (callback == KZUI_CALLBACK_BEFORE_DRAW) {
      ++before_draw;
      if (s->camera_top == 0 && s->cameras[0] == nullptr &&
          VelkoMenu_SelectCamera(s, nullptr, nullptr, nullptr) == nullptr)
        ++pushed_none;
    }
    return 0;
  }
};

void SetFloat(KZUIELEMENT* e, uint32_t key, float v) {
  const UI_VALUE value = UI_VALUE::Float(v);
  UiElement_Database(e)->SetValue(key, &value);
}
void SetInt(KZUIELEMENT* e, uint32_t key, int32_t v) {
  const UI_VALUE value = UI_VALUE::Int(v);
  UiElement_Database(e)->SetValue(key, &value);
}
// Answers -999 for an entry that is missing, which is how the countdown checks tell a removed
// entry from one that reached 0.
float FloatOf(KZUIELEMENT* e, uint32_t key) {
  float v = -999.0f;
  KZUIDATABASE::GetFloat(UiElement_Database(e), key, &v);
  return v;
}

TEST_F(UiRuntime, SceneTimeStopsAtItsEndRaisingOnceOrLoops) {
  W::ELEMENT clip = Leaf("CLIP", {{kStart, {{KZUI_EVENT_SCENE_END, {{UICMD_INCREMENT_VALUE, {W::Name("ENDS")}}}},
                                            {KZUI_EVENT_COUNTDOWN_DONE, {{UICMD_INCREMENT_VALUE, {W::Name("RANG")}}}}}}});
  clip.kind = KZUI_KIND_GROUP;
  KZUIELEMENT* e = Named(clip);
  UI_SYSTEM::AddElement(s, e, 0);
  SetInt(e, H("ENDS"), 0);
  SetInt(e, H("RANG"), 0);
  SetFloat(e, KZUI_ATTR_PLAY_SPEED, 1.0f);
  SetFloat(e, KZUI_ATTR_END_TIME, 2.0f);
  SetFloat(e, KZUI_ATTR_SCENE_TIME, 1.9f);
  VelkoMenu_UpdateElement(s, e, 0.2f, 1);
  // 1.9 + 0.2 would be 2.1, so the time is held at the end, 2.0, and the end event is raised.
  EXPECT_FLOAT_EQ(FloatOf(e, KZUI_ATTR_SCENE_TIME), 2.0f);
  EXPECT_EQ(IntOf(e, "ENDS"), 1);
  // Two more updates start with the time already at its end. They must not raise the event again,
  // or its commands would run on every frame.
  VelkoMenu_UpdateElement(s, e, 0.2f, 1);
  VelkoMenu_UpdateElement(s, e, 0.2f, 1);
  EXPECT_EQ(IntOf(e, "ENDS"), 1) << "raised once";
  VelkoMenu_UpdateElement(s, e, 0.2f, 0);
  EXPECT_FLOAT_EQ(FloatOf(e, KZUI_ATTR_SCENE_TIME), 2.0f) << "not running";

  SetInt(e, KZUI_ATTR_LOOP, 1);
  SetFloat(e, KZUI_ATTR_SCENE_TIME, 1.9f);
  VelkoMenu_UpdateElement(s, e, 0.2f, 1);
  // A looping scene carries the rest over: 1.9 + 0.2 - 2.0 = 0.1. The comparison allows a small
  // error because the sum isn't exact in floats.
  EXPECT_NEAR(FloatOf(e, KZUI_ATTR_SCENE_TIME), 0.1f, 1e-5f);
  // Starting over doesn't count as an end, so the counter stays at 1.
  EXPECT_EQ(IntOf(e, "ENDS"), 1);

  // Countdowns: running out raises the event; 0 is removed silently.
  SetFloat(e, KZUI_ATTR_COUNTDOWN, 0.05f);
  // 0.05 - 0.1 falls below 0, so the entry is removed and its event raised.
  VelkoMenu_UpdateElement(s, e, 0.1f, 1);
  EXPECT_FLOAT_EQ(FloatOf(e, KZUI_ATTR_COUNTDOWN), -999.0f) << "removed";
  EXPECT_EQ(IntOf(e, "RANG"), 1);
  SetFloat(e, KZUI_ATTR_COUNTDOWN, 0.0f);
  VelkoMenu_UpdateElement(s, e, 0.1f, 1);
  EXPECT_FLOAT_EQ(FloatOf(e, KZUI_ATTR_COUNTDOWN), -999.0f);
  EXPECT_EQ(IntOf(e, "RANG"), 1) << "no event for a countdown stored as 0";
  SetFloat(e, KZUI_ATTR_COUNTDOWN, 0.5f);
  VelkoMenu_UpdateElement(s, e, 0.1f, 1);
  // 0.5 - 0.1 leaves 0.4, so the countdown is kept and written back.
  EXPECT_FLOAT_EQ(FloatOf(e, KZUI_ATTR_COUNTDOWN), 0.4f);
}

TEST_F(UiRuntime, HiddenGroupsHideTheirChildrenAndAnchorsPlaceByTheCanvasEdge) {
  W::ELEMENT group = Leaf("GROUP");
  group.kind = KZUI_KIND_GROUP;
  W::ELEMENT child = Leaf("CHILD");
  child.kind = KZUI_KIND_CUSTOM;
  // The bit asks for the callback before the element is drawn, which the test uses to see whether
  // the child was reached at all.
  child.flag_byte = KZUIELEMENT_BYTE_BEFORE_DRAW;
  group.children = {child};
  KZUIELEMENT* g = Named(group);
  UI_SYSTEM::AddElement(s, g, 0);
  KZUIELEMENT* c = g->FirstChild();
  COUNTING_CALLBACKS counting;
  counting.s = s;
  UI_SYSTEM::AddElementCallbackHandler(s, &counting);
  // The child is visible throughout, so whether it is drawn depends on the group alone.
  SetInt(c, KZUI_ATTR_VISIBLE, 1);
  const KZMATRIX identity{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
  VelkoMenu_DrawElement(s, g, &identity);
  EXPECT_EQ(counting.before_draw, 0) << "visible defaults to 0";
  SetInt(g, KZUI_ATTR_VISIBLE, 1);
  VelkoMenu_DrawElement(s, g, &identity);
  EXPECT_EQ(counting.before_draw, 1);
  SetInt(g, KZUI_ATTR_VISIBLE, 0);
  VelkoMenu_DrawElement(s, g, &identity);
  EXPECT_EQ(counting.before_draw, 1) << "hidden with its children";

  // A group naming the camera scene "NONE" leaves its children without a camera.
  SetInt(g, KZUI_ATTR_VISIBLE, 1);
  const UI_VALUE none = UI_VALUE::Hash(KZUI_CAMERA_NONE);
  UiElement_Database(g)->SetValue(KZUI_ATTR_CAMERA_SCENE, &none);
  // An empty camera stack has its top at -1. The entry pushed for the group's children therefore
  // lands at index 0, where the callback looks for it.
  s->camera_top = -1;
  VelkoMenu_DrawElement(s, g, &identity);
  EXPECT_EQ(counting.pushed_none, 1);
  EXPECT_EQ(s->camera_top, -1) << "popped again";

  // Anchor 2: half width 640, right margin 10, scale 2 gives x 620.
  s->half_width = 640.0f;
  SetInt(c, KZUI_ATTR_ANCHOR_X, 2);
  SetFloat(c, KZUI_ATTR_RIGHT, 10.0f);
  SetFloat(c, KZUI_ATTR_SCALE_X, 2.0f);
  // The margin is scaled before it is taken from the edge: 640 - 2 * 10 = 620. The parent is the
  // identity, so the result is the element's own place.
  const KZMATRIX world = VelkoMenu_ComputeElementTransform(s, &identity, c);
  EXPECT_FLOAT_EQ(world.m[3][0], 620.0f);
  EXPECT_FLOAT_EQ(world.m[0][0], 2.0f);
  // The callback object lives on the stack and must leave the system's list before the test ends,
  // because TearDown still works with that system.
  counting.Unlink();
}

}  // namespace ui_element_test

namespace ui_element_test {

// One scene instance in window pages, found by name under the root UI
// context as a loaded scene is: one part on a model of two joints, the
// second named "HAND" 10 right and 20 up of the first.
class ONE_SCENE final : public KZRESOURCECONTEXT {
 public:
  ONE_SCENE() {
    // One block of window pages holds everything, each piece at a fixed offset: scene 0, part 256,
    // model 512, joints 1024 and matrices 2048. It is cleared first, so fields not set below read
    // as zero.
    memory = static_cast<uint8_t*>(Window_AllocPages(KZWINDOW_GRANULE, 1));
    std::memset(memory, 0, KZWINDOW_GRANULE);
    scene = reinterpret_cast<GFX_SCENE_INSTANCE*>(memory);
    auto* part = reinterpret_cast<GFX_SCENE_PART*>(memory + 256);
    auto* model = reinterpret_cast<GFX_MODEL*>(memory + 512);
    auto* joints = reinterpret_cast<GFX_MODEL_JOINT*>(memory + 1024);
    palette = reinterpret_cast<KZMATRIX*>(memory + 2048);
    // A parent of -1 marks the top joint; the second hangs from joint 0, so its offset is added to
    // wherever that one stands.
    joints[0].parent = -1;
    joints[1].parent = 0;
    joints[1].parent_offset[0] = 10.0f;
    joints[1].parent_offset[1] = 20.0f;
    joints[1].name_hash = H("HAND");
    model->joint_count = 2;
    model->joints = joints;
    part->name_hash = H("BODY");
    part->model = model;
    part->world_matrices = palette;
    scene->part_count = 1;
    // The scene keeps its parts as an offset into the window, while the part and the model hold
    // plain pointers.
    scene->parts = Window_ToOffset(part);
    scene->end_time = 10.0f;
    item.name_hash = H("LOCATOR_SCENE");
    item.type_hash = KZUISCENE_TYPE;
    // The lookup by name starts at the root UI context, so this context has to be among its
    // children before the element is drawn. The item is filled in before that.
    VelkoMenu_GetRootUiContext()->AddChild(this);
  }
  ~ONE_SCENE() override {
    // Taken out of the root's children before the pages are freed, so that a later lookup can't
    // reach the freed scene.
    UnlinkSibling();
    Window_FreePages(memory, KZWINDOW_GRANULE);
  }
  // Both name and type must match. On a miss the holder is set to null as well, so a caller
  // doesn't keep an old one.
  RESOURCE_ITEM* FindItem(uint32_t name, uint32_t type, KZRESOURCECONTEXT** out) override {
    if (out) *out = name == item.name_hash && type == item.type_hash ? this : nullptr;
    return name == item.name_hash && type == item.type_hash ? &item : nullptr;
  }
  void* GetData(RESOURCE_ITEM* i, uint32_t, uint32_t, KZRESOURCE_DATA_CALLBACK, uintptr_t) override {
    return i == &item ? scene : nullptr;
  }
  // Made in place: nothing to load or unload.
  int Unload() override { return 1; }
  int Load(const KZLOAD_REQUEST&) override { return 0; }
  uint8_t* memory;
  GFX_SCENE_INSTANCE* scene;
  KZMATRIX* palette;
  RESOURCE_ITEM item{};
};

// A locator child moves its bone to the scene element's place plus its own
// x and y: the selectors (hashes) become indices, the first frame anchors
// (origin stored, x and y rebased) and later frames put the bone back at
// the same place.
TEST_F(UiRuntime, ALocatorAnchorsOnceAndHoldsItsBoneAtTheElementsPlacePlusItsOffset) {
  ONE_SCENE scene;
  W::ELEMENT e = Leaf("SCENE");
  e.kind = KZUI_KIND_SCENE;
  e.flags = KZUIELEMENT_FLAG_LOCATORS;
  W::ELEMENT l = Leaf("LOCATOR");
  l.kind = KZUI_KIND_LOCATOR;
  e.children = {l};
  // Flag and kinds are set before the tree is written. The database entries follow after
  // AddElement, since the element has no run-time database until then.
  KZUIELEMENT* element = Named(e);
  UI_SYSTEM::AddElement(s, element, 0);
  KZUIELEMENT* locator = element->FirstChild();
  KZUIDATABASE* db = UiElement_Database(locator);
  const UI_VALUE scene_name = UI_VALUE::Hash(H("LOCATOR_SCENE"));
  UiElement_Database(element)->SetValue(KZUI_ATTR_RESOURCE, &scene_name);
  SetInt(element, KZUI_ATTR_VISIBLE, 1);
  SetFloat(element, KZUI_ATTR_X, 100.0f);
  const UI_VALUE part_name = UI_VALUE::Hash(H("BODY")), bone_name = UI_VALUE::Hash(H("HAND"));
  db->SetValue(KZUI_ATTR_LOCATOR_PART, &part_name);
  db->SetValue(KZUI_ATTR_LOCATOR_BONE, &bone_name);
  SetFloat(locator, KZUI_ATTR_X, 5.0f);
  SetFloat(locator, KZUI_ATTR_Y, 7.0f);

  const KZMATRIX identity{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
  // An unchanged index means the draw raised no warning, so the scene, the part and the bone were
  // all found.
  const int32_t warnings = s->warning_index;
  VelkoMenu_DrawElement(s, element, &identity);
  EXPECT_EQ(s->warning_index, warnings);
  // The element stands at x 100 and y 0 and the locator adds 5 and 7, giving 105 and 7. Posed
  // without the locator, the bone would be at 110 and 20.
  EXPECT_FLOAT_EQ(scene.palette[1].m[3][0], 105.0f);
  EXPECT_FLOAT_EQ(scene.palette[1].m[3][1], 7.0f);
  UI_VALUE v;
  ASSERT_TRUE(db->Lookup(KZUI_ATTR_LOCATOR_PART, &v));
  EXPECT_EQ(v.tag, UI_TAG_INT) << "the part's hash rewritten as its index";
  ASSERT_TRUE(db->Lookup(KZUI_ATTR_LOCATOR_BONE, &v));
  EXPECT_EQ(v.tag, UI_TAG_INT);
  EXPECT_EQ(UI_VALUE::ToInt(&v, db), 1);
  EXPECT_FLOAT_EQ(FloatOf(locator, KZUI_ATTR_LOCATOR_ORIGIN_X), 10.0f) << "the bone's offset from the element";
  EXPECT_FLOAT_EQ(FloatOf(locator, KZUI_ATTR_LOCATOR_ORIGIN_Y), 20.0f);
  // The offset is now counted from the bone: 5 - 10 = -5. Later frames add it to the posed bone,
  // 100 + 10 - 5 = 105, and so reach the same place as the first.
  EXPECT_FLOAT_EQ(FloatOf(locator, KZUI_ATTR_X), -5.0f) << "rebased on it";
  EXPECT_TRUE(db->Lookup(KZUI_ATTR_LOCATOR_CACHED, &v));

  // Every frame poses the parts again (the locators move them) and the
  // bone comes back to the same place.
  scene.palette[1].m[3][0] = -1.0f;
  SetFloat(element, KZUI_ATTR_SCENE_TIME, 1.0f);
  VelkoMenu_DrawElement(s, element, &identity);
  EXPECT_FLOAT_EQ(scene.palette[1].m[3][0], 105.0f);
  EXPECT_FLOAT_EQ(scene.palette[1].m[3][1], 7.0f);
  // Were the origin taken again from the moved bone, the offset would shift on each frame and the
  // bone would drift.
  EXPECT_FLOAT_EQ(FloatOf(locator, KZUI_ATTR_LOCATOR_ORIGIN_X), 10.0f) << "anchored once";
  // Paused, the forced time poses the parts too and the bone stays placed.
  UI_SYSTEM::SetFlags(s, UI_FLAG_PAUSED, UI_FLAG_PAUSED);
  scene.palette[1].m[3][0] = -1.0f;
  VelkoMenu_DrawElement(s, element, &identity);
  EXPECT_FLOAT_EQ(scene.palette[1].m[3][0], 105.0f);
  UI_SYSTEM::SetFlags(s, 0, UI_FLAG_PAUSED);

  // A bone the part lacks ends the locator: the bone stays posed.
  const UI_VALUE other = UI_VALUE::Hash(H("FOOT"));
  // A hash replaces the index found on the first frame, so the bone has to be searched for again,
  // and the model has no joint of that name.
  db->SetValue(KZUI_ATTR_LOCATOR_BONE, &other);
  SetFloat(element, KZUI_ATTR_SCENE_TIME, 2.0f);
  VelkoMenu_DrawElement(s, element, &identity);
  // The pose alone remains: the element's 100 plus the joint's 10 across, and the joint's 20 up.
  EXPECT_FLOAT_EQ(scene.palette[1].m[3][0], 110.0f);
  EXPECT_FLOAT_EQ(scene.palette[1].m[3][1], 20.0f);
  // The element is removed while the scene it names still exists; the local scene is destroyed
  // before TearDown runs.
  UI_SYSTEM::RemoveTopElement(s);
}

}  // namespace ui_element_test

namespace ui_element_test {

// A bound scene of the writer found by name under the root UI context.
class WRITTEN_SCENE final : public KZRESOURCECONTEXT {
 public:
  WRITTEN_SCENE(uint32_t name, const scene_writer::SCENE& s) : scene(s) {
    item.name_hash = name;
    item.type_hash = KZUISCENE_TYPE;
    VelkoMenu_GetRootUiContext()->AddChild(this);
  }
  // The body runs before the members are destroyed, so the context leaves the root's children
  // while its scene is still whole.
  ~WRITTEN_SCENE() override { UnlinkSibling(); }
  RESOURCE_ITEM* FindItem(uint32_t name, uint32_t type, KZRESOURCECONTEXT** out) override {
    const bool found = name == item.name_hash && type == item.type_hash;
    if (out) *out = found ? this : nullptr;
    return found ? &item : nullptr;
  }
  void* GetData(RESOURCE_ITEM* i, uint32_t, uint32_t, KZRESOURCE_DATA_CALLBACK, uintptr_t) override {
    return i == &item ? scene.block.Scene() : nullptr;
  }
  int Unload() override { return 1; }
  int Load(const KZLOAD_REQUEST&) override { return 0; }
  scene_fixture::BOUND_SCENE scene;
  RESOURCE_ITEM item{};
};

// A scene element's material binding reaches the global material listener
// through the draw pass: the request names the material, whose node takes
// the team colour of an empty team slot (grey under its alpha), is shown,
// and is no longer drawn from its own data; unregistered, nobody answers.
TEST_F(UiRuntime, AMaterialBindingOfADrawnSceneIsAnsweredByTheGlobalMaterialListener) {
  scene_writer::SCENE written;
  scene_writer::DEFINITION d;
  d.name_hash = H("LOGO_DEFINITION");
  // The one parameter fills the definition's data: its stride is 16 bytes, and the node below
  // brings the same number of bytes.
  d.data_size = 16;
  scene_writer::PARAMETER tint;
  tint.name_hash = GAMETEXT_TINT_PARAMETER;
  tint.type_hash = 0x0f14fd0cu;
  tint.flags = scene_writer::Flags(0, 1);
  tint.stride = 16;
  tint.format = 0x00c30204u;
  d.parameters.push_back(tint);
  scene_writer::MATERIAL material;
  material.name_hash = H("LOGO");
  d.materials.push_back(material);
  written.definitions.push_back(d);
  scene_writer::NODE n;
  n.name_hash = H("LOGO_NODE");
  n.definition = 0;
  n.data.assign(16, 0);
  written.nodes.push_back(n);
  WRITTEN_SCENE scene(H("LOGO_SCENE"), written);
  // The test stops here if the scene didn't bind, since the node and the parameter handle below
  // are taken from it.
  ASSERT_EQ(scene.scene.bound, 1);
  GFX_SCENE_NODE* node = scene.scene.Node(0);
  GFX_PARAMETER_HANDLE h;
  ASSERT_TRUE(Gfx_FindSceneParameter(node, GAMETEXT_TINT_PARAMETER, &h));

  W::ELEMENT e = Leaf("SCENE");
  e.kind = KZUI_KIND_SCENE;
  e.flags = KZUIELEMENT_FLAG_MATERIALS;
  W::ELEMENT m = Leaf("BINDING");
  m.kind = KZUI_KIND_MATERIAL;
  e.children = {m};
  KZUIELEMENT* element = Named(e);
  UI_SYSTEM::AddElement(s, element, 0);
  const UI_VALUE scene_name = UI_VALUE::Hash(H("LOGO_SCENE"));
  UiElement_Database(element)->SetValue(KZUI_ATTR_RESOURCE, &scene_name);
  SetInt(element, KZUI_ATTR_VISIBLE, 1);
  KZUIDATABASE* request = UiElement_Database(element->FirstChild());
  const std::pair<uint32_t, UI_VALUE> words[] = {
      {0x656AC9CDu, UI_VALUE::Int(1)},                         // a request every frame
      {0x1D710FCCu, UI_VALUE::Hash(H("LOGO"))},                // the material
      {0xFDEA9717u, UI_VALUE::Hash(0xB6E7AE40u)},              // the parameter asked for
      {GAMETEXT_MATERIAL_KIND, UI_VALUE::Hash(GAMETEXT_MATERIAL_TEAM_COLOUR)},
      {GAMETEXT_MATERIAL_SLOT, UI_VALUE::Int(7)},              // an empty team slot
  };
  // The entries go to the binding child's database, not the scene element's: the child is the
  // request that the listener gets to read.
  for (const auto& [key, value] : words) request->SetValue(key, &value);

  const KZMATRIX identity{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};
  GameText_RegisterMaterialCallback();
  // The colour starts with an alpha of 0x80 and an RGB that differs from the grey expected later,
  // so both the part that is kept and the part that changes can be seen.
  Gfx_WriteParameterColor(h, 0x80112233u);
  // Mask and flag start as the opposite of what is expected after the draw, so the checks below
  // pass only if the node was really changed.
  node->pass_mask = 0;
  node->flags |= GFX_NODE_DRAWN_IN_PLACE;
  const int32_t warnings = s->warning_index;
  VelkoMenu_DrawElement(s, element, &identity);
  EXPECT_EQ(s->warning_index, warnings) << "the material was found";
  uint32_t colour = 0;
  Gfx_ReadSceneParameter(h, &colour);
  // The alpha of the old colour stays and the RGB is that of the colour used for no team: 0x80 on
  // top, the constant's lower 24 bits below.
  EXPECT_EQ(colour, 0x80000000u | (GAMETEXT_NO_TEAM_COLOUR & 0x00FFFFFFu));
  EXPECT_EQ(node->pass_mask, 0xFFFFFFFFu);
  EXPECT_EQ(node->flags & GFX_NODE_DRAWN_IN_PLACE, 0u);

  GameText_UnregisterMaterialCallback();
  // The first colour is written again, so a listener still answering would turn it grey once more.
  // The scene is drawn as before, but the colour must stay as written.
  Gfx_WriteParameterColor(h, 0x80112233u);
  VelkoMenu_DrawElement(s, element, &identity);
  Gfx_ReadSceneParameter(h, &colour);
  EXPECT_EQ(colour, 0x80112233u) << "nobody answers";
  // Removed before the local scene goes out of scope, so the system doesn't keep an element whose
  // scene is gone.
  UI_SYSTEM::RemoveElement(s, element);
}

}  // namespace ui_element_test
