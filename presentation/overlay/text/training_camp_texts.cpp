/*
 * Turns the fields that follow the camp key into text: a field read from the cursor picks a
 * branch, which may read further fields and then writes a line to the pipe. Nothing is kept here;
 * an expansion asks the tutorial for its drill, item and counts, and the rules service for the
 * progress of the inputs. The main expander hands the moves branch to
 * Overlay_ExpandTrainingCampMoves, which can also be called directly. Fields must be read in token
 * order, as a read moves the shared cursor on. An unknown field writes nothing.
 */
#include "presentation/overlay/text/training_camp_texts.h"

#include "gameplay/drills/training_camp.h"
#include "presentation/overlay/overlay_text.h"
#include "presentation/overlay/panels/training_camp_tutorial.h"
#include "presentation/overlay/text/overlay_text_families.h"
#include "presentation/overlay/text/overlay_text_keys.h"
#include "presentation/service_calls.h"
#include "ui/text/tokens/player_tokens.h"
#include "ui/text/tokens/text_args.h"

namespace training_camp_texts_local {

namespace K = overlay_keys;

// The text takes done as its first argument and total as its second: 3 of 8 passes 3, then 8.
void Pair(KZSTRINGBUFFER* pipe, int32_t done, int32_t total) {
  GAMETEXT_ARGS().Int(done).Int(total).Write(pipe, OVERLAY_TEXT_CAMP_PAIR);
}

// A named entry framed when it is the current one, else by whether it is
// done.
void Entry(KZSTRINGBUFFER* pipe, uint32_t name, bool current, bool done) {
  // A zero name means the entry has no text, so no empty frame or mark is written for it.
  if (!name) return;
  // Current is tested before done, so a finished entry that is still the current one keeps its
  // frame.
  GAMETEXT_ARGS().Text(name).Write(pipe, current ? OVERLAY_TEXT_CAMP_CURRENT
                                         : done  ? OVERLAY_TEXT_CAMP_DONE
                                                 : OVERLAY_TEXT_CAMP_OPEN);
}

void Progress(KZSTRINGBUFFER* pipe, const char16_t** cursor) {
  const uint32_t which = Overlay_ReadTokenField(cursor);
  // Stays -1 for the lesson and overall keys. For a numbered key it is the zero-based position,
  // used as a drill index at the drill choice step and as an item position on the visible page
  // otherwise.
  int32_t lesson = -1;
  for (int32_t k = 0; k < 9; ++k)
    if (which == K::kLessons[k]) lesson = k;
  if (which != K::kLesson && which != K::kOverall && lesson < 0) return;
  const bool choosing = Overlay_IsTutorialStepDrillChoice() != 0;
  const uint32_t what = Overlay_ReadTokenField(cursor);
  int32_t done = 0, total = 0;
  if (what == K::kStatus) {
    if (lesson >= 0) {
      // Numbered entries stand for drills only at the choice step; during a drill they stand for
      // items, which have no pair to show.
      if (!choosing) return;
      Overlay_GetTutorialDrillPair(lesson, &done, &total);
    } else if (which == K::kOverall && choosing) {
      Overlay_CountTutorialItems(&done, &total);
    } else {
      // Reached by the lesson key at either time, and by the overall key outside the choice step.
      Overlay_GetTutorialDrillPair(Overlay_GetTutorialDrill(), &done, &total);
    }
    Pair(pipe, done, total);
  } else if (what == K::kPercentage) {
    if (which != K::kOverall) return;
    Overlay_CountTutorialItems(&done, &total);
    // The product is taken in 64 bits so that a large count cannot overflow, and the division
    // drops the fraction: 7 of 40 gives 700 / 40 = 17. A total of 0 writes 0 instead of dividing
    // by it.
    GAMETEXT_ARGS().Int(total > 0 ? static_cast<int32_t>(static_cast<int64_t>(done) * 100 / total) : 0)
        .Write(pipe, OVERLAY_TEXT_NUMBER);
  } else if (what == K::kTitle) {
    if (which == K::kLesson) {
      GameText_WriteTextId(pipe, OVERLAY_TEXT_CAMP_LESSON_TITLE);
    } else if (which == K::kOverall) {
      GameText_WriteTextId(pipe, OVERLAY_TEXT_CAMP_OVERALL_TITLE);
    } else if (choosing) {
      Entry(pipe, Overlay_GetTutorialDrillTitle(lesson), lesson == Overlay_GetTutorialDrill(),
            Overlay_IsTutorialDrillComplete(lesson) != 0);
    } else {
      // Item n of the current drill's visible page.
      const int32_t item = Overlay_GetTutorialItemByIndex(lesson);
      if (item < 0) return;
      Entry(pipe, Overlay_GetTutorialItemName(item), item == Overlay_GetTutorialCurrentItem(),
            Overlay_IsTutorialItemDone(item) != 0);
    }
  }
}

// The item at the current index moved by the offset; the drill's end text
// when that is the item count, else the clamped item's name, in the first
// text when it is done or is the current one and its try has not begun. A
// drill without items has no moves.
void Move(KZSTRINGBUFFER* pipe, int32_t offset) {
  const int32_t drill = Overlay_GetTutorialDrill();
  int32_t done = 0, count = 0;
  Overlay_GetTutorialDrillPair(drill, &done, &count);
  if (count <= 0) return;
  const int32_t index = Overlay_GetTutorialItem() + offset;
  // Must be tested before the clamp: with five items and the index at 4, the next move gives 5 and
  // writes the end text, where the clamp would name item 4 again.
  if (index == count) {
    GameText_WriteTextId(pipe, OVERLAY_TEXT_CAMP_MOVES_END[Overlay_IsTutorialDrillComplete(drill) ? 1 : 0]);
    return;
  }
  // At index 0 the previous move gives -1, which clamps to 0, so the first item's name is written
  // for it too.
  const int32_t item = index < 0 ? 0 : index >= count ? count - 1 : index;
  const uint32_t name = Overlay_GetTutorialItemName(item);
  if (!name) return;
  const TRAINING_CAMP_INPUT_PROGRESS p = service_calls::Ask(Overlay_GetTokenServices().Rules_GetTutorialInputProgress);
  // No input is done yet while next is 0 or below; a finished mark for this item means its try is
  // already over.
  const bool fresh = p.next <= 0 && p.finished != item;
  const bool first = Overlay_IsTutorialItemDone(item) || (item == Overlay_GetTutorialItem() && fresh);
  GAMETEXT_ARGS().Text(name).Write(pipe, OVERLAY_TEXT_CAMP_MOVE[first ? 0 : 1]);
}

// Input n of the current move: after a finished try its text by the
// success mark; during one, done before the next input, the next (the
// first when there is none) framed, pending after it.
void Instruction(KZSTRINGBUFFER* pipe, int32_t n) {
  const int32_t drill = Overlay_GetTutorialDrill();
  const int32_t item = Overlay_GetTutorialCurrentItem();
  const uint32_t* texts = nullptr;
  // The item is tested first, so a negative one never reaches the lookup. The returned count also
  // bounds n for the reads of texts below.
  if (item < 0 || n >= TrainingCamp_GetItemInputs(drill, item, nullptr, &texts)) return;
  const TRAINING_CAMP_INPUT_PROGRESS p = service_calls::Ask(Overlay_GetTokenServices().Rules_GetTutorialInputProgress);
  if (p.finished == item) {
    GAMETEXT_ARGS().Text(texts[n]).Write(pipe, OVERLAY_TEXT_CAMP_INPUT_RESULT[p.success ? 1 : 0]);
    return;
  }
  // A negative next counts as 0, so before the first input is made input 0 is framed and the later
  // ones are pending.
  const int32_t next = p.next < 0 ? 0 : p.next;
  if (n < next) {
    GAMETEXT_ARGS().Text(texts[n]).Write(pipe, OVERLAY_TEXT_CAMP_INPUT_DONE);
  } else if (n == next) {
    GameText_WriteTextId(pipe, OVERLAY_TEXT_CAMP_INPUT_OPEN);
    GameText_WriteTextId(pipe, texts[n]);
    GameText_WriteTextId(pipe, OVERLAY_TEXT_CAMP_INPUT_CLOSE);
  } else {
    GAMETEXT_ARGS().Text(texts[n]).Write(pipe, OVERLAY_TEXT_CAMP_INPUT_PENDING);
  }
}

// The status lines, only while the index is one of the drill's items.
void Status(KZSTRINGBUFFER* pipe, const char16_t** cursor) {
  int32_t done = 0, count = 0;
  Overlay_GetTutorialDrillPair(Overlay_GetTutorialDrill(), &done, &count);
  const int32_t item = Overlay_GetTutorialCurrentItem();
  if (Overlay_GetTutorialItem() >= count || item < 0) return;
  const TRAINING_CAMP_INPUT_PROGRESS p = service_calls::Ask(Overlay_GetTokenServices().Rules_GetTutorialInputProgress);
  const uint32_t which = Overlay_ReadTokenField(cursor);
  // A finished mark left by another item writes nothing here.
  if (p.finished != item) return;
  if (which == K::kInputParts[1]) {
    if (p.success) GameText_WriteTextId(pipe, OVERLAY_TEXT_CAMP_STATUS_PERFECT);
  } else if (which == K::kInputParts[0]) {
    // Only this part takes a further field; anything but the long key gives the short form.
    const bool long_form = Overlay_ReadTokenField(cursor) == K::kStatusLong;
    GameText_WriteTextId(pipe, OVERLAY_TEXT_CAMP_STATUS[p.success ? 1 : 0][long_form ? 1 : 0]);
  }
}

// The home side's on-court player whose position's role is in the mask.
void RolePlayer(KZSTRINGBUFFER* pipe, const char16_t** cursor, uint32_t mask) {
  // The rest of the token is passed on to the player expander, which reads from the same cursor;
  // without a matching player that rest is left unread.
  if (const PLAYERDATA* player = service_calls::Ask(Overlay_GetTokenServices().Rules_FindActorByRoleMask, mask))
    GameText_ExpandPlayerToken(pipe, &player, cursor);
}

}  // namespace training_camp_texts_local

namespace TCX = training_camp_texts_local;

void Overlay_ExpandTrainingCampText(KZSTRINGBUFFER* pipe, const char16_t** cursor) {
  if (!pipe) return;
  switch (Overlay_ReadTokenField(cursor)) {
    case TCX::K::kCampTitle:
      if (const uint32_t title = Overlay_GetTutorialTitle()) GameText_WriteTextId(pipe, title);
      break;
    case TCX::K::kCampDrills:
      if (const uint32_t text = Overlay_GetTutorialDrillText()) GameText_WriteTextId(pipe, text);
      break;
    case TCX::K::kMoves: Overlay_ExpandTrainingCampMoves(pipe, cursor); break;
    case TCX::K::kControls: {
      const uint32_t button = Overlay_ReadTokenField(cursor);
      if (button != TCX::K::kSideStart && button != TCX::K::kSideSelect) break;
      if (const uint32_t text = Overlay_GetTutorialSideText(button == TCX::K::kSideStart ? 1 : 0))
        GameText_WriteTextId(pipe, text);
      break;
    }
    case TCX::K::kProgress: TCX::Progress(pipe, cursor); break;
    case TCX::K::kPlayer: {
      const int32_t item = Overlay_GetTutorialCurrentItem();
      // The role mask is looked up by drill and item, so there is no player to name while no item
      // is current.
      if (item >= 0) TCX::RolePlayer(pipe, cursor, TrainingCamp_GetItemRoleMask(Overlay_GetTutorialDrill(), item));
      break;
    }
    case TCX::K::kCampMain: TCX::RolePlayer(pipe, cursor, TrainingCamp_GetMainRoleMask(Overlay_GetTutorialDrill())); break;
    default: break;
  }
}

void Overlay_ExpandTrainingCampMoves(KZSTRINGBUFFER* pipe, const char16_t** cursor) {
  if (!pipe) return;
  const uint32_t part = Overlay_ReadTokenField(cursor);
  if (part == TCX::K::kInstructions) {
    const uint32_t which = Overlay_ReadTokenField(cursor);
    for (int32_t n = 0; n < 4; ++n)
      if (which == TCX::K::kInputParts[n]) TCX::Instruction(pipe, n);
  } else if (part == TCX::K::kStatus) {
    TCX::Status(pipe, cursor);
  } else if (part == TCX::K::kMove) {
    const uint32_t which = Overlay_ReadTokenField(cursor);
    // The step's position gives the offset: 0 becomes -1, 1 becomes 0 and 2 becomes 1.
    for (int32_t k = 0; k < 3; ++k)
      if (which == TCX::K::kMoveSteps[k]) TCX::Move(pipe, k - 1);
  } else if (part == TCX::K::kTitle) {
    if (const uint32_t title = Overlay_GetTutorialDrillTitle(Overlay_GetTutorialDrill()))
      GAMETEXT_ARGS().Text(title).Write(pipe, OVERLAY_TEXT_CAMP_DRILL_TITLE);
  } else if (part == TCX::K::kCampCoach) {
    Overlay_FormatCoachText(pipe);
  }
}
