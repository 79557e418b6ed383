/*
 * Drives the overlay registry through the one manager Overlay_GetManager returns. Overlay_Show
 * takes a record from the free list and links it into a layer, hiding only flags it and leaves it
 * linked, and Overlay_RemoveElement unlinks it and puts it back on the free list. The tests follow
 * records along that path, then check scene dimming and the limits of the command and parameter
 * pools.
 */
#include "presentation/overlay/overlay_elements.h"

#include <gtest/gtest.h>

#include "tests/support/ui_heap_fixture.h"
#include "ui/scene/ui_database.h"

namespace overlay_elements_test {

// m points at the same manager in each test, so TearDown overwrites it with an empty value to keep
// one test's records from being found by the next.
struct Registry : ::testing::Test {
  OVERLAY_MANAGER* m = Overlay_GetManager();
  void SetUp() override { Overlay_Init(m, 0, 0); }
  void TearDown() override { *m = OVERLAY_MANAGER{}; }
};

TEST_F(Registry, ShowKeepsOneLiveElementOfANameAndReplacesAHiddenOne) {
  // SetUp has already initialised the manager, so the argument wipes it first. Without the
  // Overlay_Init that follows, the later shows would get nullptr too.
  EXPECT_EQ(Overlay_Show(&(*m = OVERLAY_MANAGER{}), 1, 0), nullptr);  // never initialised: no free record
  Overlay_Init(m, 0, 0);
  OVERLAY_ELEMENT* a = Overlay_Show(m, 7, 1);
  ASSERT_NE(a, nullptr);
  // Compares the whole flag word, so a change to the flags a fresh record starts with must be
  // repeated here.
  EXPECT_EQ(a->flags, OVERLAY_FLAG_VISIBLE | OVERLAY_FLAG_AUTO_HIDE | OVERLAY_FLAG_HIDE_ALL |
                          OVERLAY_FLAG_IMAGES_READY | OVERLAY_FLAG_POOLED);
  EXPECT_EQ(a->draw_priority, 0);
  EXPECT_EQ(Overlay_Show(m, 7, 3), a);  // stays in its layer
  int32_t layer = -1;
  EXPECT_EQ(Overlay_FindElement(m, 7, &layer), a);
  EXPECT_EQ(layer, 1);
  Overlay_HideElement(a);
  OVERLAY_ELEMENT* b = Overlay_Show(m, 7, 1);
  EXPECT_NE(b, a);
  EXPECT_EQ(m->layers[1], b);  // newest first
  EXPECT_EQ(b->next, a);
  EXPECT_EQ(Overlay_FindElement(m, 7, nullptr), b);
  // Unlinks a from behind b, so both the layer's chain and the free list's head have to change.
  Overlay_RemoveElement(m, a);
  EXPECT_EQ(b->next, nullptr);
  EXPECT_EQ(m->free_head, a);
  EXPECT_EQ(Overlay_Show(m, 7, 5), b);  // no such layer is asked of a live one
  // Name 8 has no live record to return, so here the layer does matter and 4 is refused.
  EXPECT_EQ(Overlay_Show(m, 8, 4), nullptr);
  // Hidden on layer 0 and shown again on layer 2, the name's live record
  // is the layer-2 one even though the hidden one comes first.
  OVERLAY_ELEMENT* early = Overlay_Show(m, 9, 0);
  Overlay_HideElement(early);
  OVERLAY_ELEMENT* later = Overlay_Show(m, 9, 2);
  ASSERT_NE(later, early);
  // Overlay_FindElement returns the first record of the name, hidden or not, while Overlay_Show
  // looks past hidden ones for a live record.
  EXPECT_EQ(Overlay_FindElement(m, 9, nullptr), early);
  EXPECT_EQ(Overlay_Show(m, 9, 1), later) << "no second live record";
  EXPECT_EQ(m->layers[1], b);
  Overlay_Hide(m, 9);
  EXPECT_TRUE(later->flags & OVERLAY_FLAG_HIDDEN) << "the hide reaches the shown one";
}

// Hide-all without force spares a record whose hide-all flag is clear;
// with force it hides every layer's records.
TEST_F(Registry, HideAllHidesTheFlaggedOrWithForceEveryRecord) {
  OVERLAY_ELEMENT* a = Overlay_Show(m, 1, 0);
  OVERLAY_ELEMENT* kept = Overlay_Show(m, 2, 1);
  OVERLAY_ELEMENT* c = Overlay_Show(m, 3, 3);
  ASSERT_TRUE(a && kept && c);
  // Overlay_Show sets this flag by default, so the spared case has to clear it by hand.
  kept->flags &= ~OVERLAY_FLAG_HIDE_ALL;
  Overlay_HideAll(m, 0);
  // Masking both bits proves that hiding clears VISIBLE as well as setting HIDDEN.
  for (OVERLAY_ELEMENT* e : {a, c}) EXPECT_EQ(e->flags & (OVERLAY_FLAG_VISIBLE | OVERLAY_FLAG_HIDDEN), OVERLAY_FLAG_HIDDEN);
  EXPECT_EQ(kept->flags & (OVERLAY_FLAG_VISIBLE | OVERLAY_FLAG_HIDDEN), OVERLAY_FLAG_VISIBLE);
  Overlay_HideAll(m, 1);
  EXPECT_EQ(kept->flags & (OVERLAY_FLAG_VISIBLE | OVERLAY_FLAG_HIDDEN), OVERLAY_FLAG_HIDDEN);
  Overlay_HideAll(nullptr, 1);
}

TEST_F(Registry, DimmingWritesTheRateOnlyWhenItChanges) {
  UiTest_EnsureUiHeap();
  KZUIDYNAMICDATABASE db;
  UI_SCENE_NODE node{OVERLAY_CLOCK_NODE_KIND, &db, nullptr, nullptr};
  OVERLAY_ELEMENT* e = Overlay_Show(m, 3, 2);
  e->ui_scene = 1;
  e->scene = &node;
  Overlay_SetElementDimmed(e, 0);
  EXPECT_EQ(db.count, 0);  // not paused before: nothing changes
  Overlay_SetElementDimmed(e, 1);
  // Starts at -1 so that the 0 expected below can only come from the database.
  float rate = -1.0f;
  ASSERT_EQ(KZUIDATABASE::GetFloat(&db, OVERLAY_SCENE_RATE, &rate), 1);
  EXPECT_EQ(rate, 0.0f);
  UI_VALUE stored = UI_VALUE::Empty();
  ASSERT_EQ(db.Lookup(OVERLAY_SCENE_RATE, &stored), 1);
  EXPECT_EQ(stored.tag, OVERLAY_FLOAT_TYPE);
  const UI_VALUE time = UI_VALUE::Float(0.75f);
  db.SetValue(OVERLAY_SCENE_TIME, &time);
  EXPECT_EQ(Overlay_GetElementTime(e), 0.75f);
  // A caller running its clock puts it back.
  EXPECT_EQ(Overlay_SetElementTime(e, 0.25f), 1);
  EXPECT_EQ(Overlay_GetElementTime(e), 0.25f);
  EXPECT_EQ(Overlay_SetElementTime(nullptr, 1.0f), 0);
  int closed = 0;
  // The lambda captures nothing and reaches the local counter through this static pointer, which
  // is set on each run because closed lives on the stack.
  static int* seen;
  seen = &closed;
  Overlay_SetCloseCallback(e, [](OVERLAY_ELEMENT*) { ++*seen; });
  Overlay_HideElement(e);
  EXPECT_EQ(closed, 1);
  // The node is a local of this test, so the element must not keep pointing at it.
  EXPECT_EQ(e->scene, nullptr);
  EXPECT_EQ(e->flags & (OVERLAY_FLAG_VISIBLE | OVERLAY_FLAG_HIDDEN), OVERLAY_FLAG_HIDDEN);
}

TEST_F(Registry, CommandsAndParametersComeFromFixedPools) {
  OVERLAY_ELEMENT* e = Overlay_Show(m, 3, 0);
  // Queues five more than the pool holds. The surplus is dropped and displaces nothing: the first
  // command still carries 0 and the last OVERLAY_COMMAND_POOL - 1.
  for (int32_t i = 0; i < OVERLAY_COMMAND_POOL + 5; ++i) Overlay_QueueCommand(e, 3, 0.0f, i, 0, nullptr, nullptr);
  EXPECT_EQ(Overlay_CountQueuedCommands(e), OVERLAY_COMMAND_POOL);
  EXPECT_EQ(e->first_command->argument1, 0u);
  EXPECT_EQ(e->last_command->argument1, static_cast<uint32_t>(OVERLAY_COMMAND_POOL - 1));
  Overlay_CancelCommands(e);
  EXPECT_EQ(Overlay_CountQueuedCommands(e), 0);
  // Succeeds only if the cancel returned its records to the exhausted pool.
  Overlay_QueueCommand(e, 5, 0.0f, 0, 0, nullptr, nullptr);
  EXPECT_EQ(Overlay_CountQueuedCommands(e), 1);

  OVERLAY_PARAMETER* list = nullptr;
  for (uint32_t n = 1; n <= OVERLAY_PARAMETER_POOL + 1; ++n) Overlay_SetElementValue(&list, n, n * 10);
  EXPECT_EQ(Overlay_CountFreeParameters(), 0);
  EXPECT_EQ(Overlay_FindParameter(list, OVERLAY_PARAMETER_POOL + 1), nullptr);
  Overlay_CopyParameters(list, &e->parameters);  // nothing free: nothing copied
  EXPECT_EQ(e->parameters, nullptr);
  Overlay_FreeParameters(&list);
  EXPECT_EQ(list, nullptr);
  EXPECT_EQ(Overlay_CountFreeParameters(), OVERLAY_PARAMETER_POOL);
  Overlay_SetElementValue(&list, 9, 90);
  Overlay_CopyParameters(list, &e->parameters);
  Overlay_CopyParameters(list, &e->parameters);  // get-or-add: still one
  ASSERT_NE(e->parameters, nullptr);
  EXPECT_EQ(e->parameters->next, nullptr);
  EXPECT_EQ(e->parameters->kind, 4);
  EXPECT_EQ(e->parameters->words[0], 90u);
  // Removing a hidden element gives its commands and parameters back.
  Overlay_HideElement(e);
  Overlay_RemoveElement(m, e);
  // Two records were in use, one in list and one copied to the element. Removal returns the copy,
  // and list keeps its own until the test frees it.
  EXPECT_EQ(Overlay_CountFreeParameters(), OVERLAY_PARAMETER_POOL - 1);
  Overlay_FreeParameters(&list);
}

}  // namespace overlay_elements_test
