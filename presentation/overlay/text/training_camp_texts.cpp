#include "presentation/overlay/text/training_camp_texts.h"

#include "presentation/overlay/overlay_text.h"
#include "presentation/overlay/panels/training_camp_tutorial.h"
#include "presentation/overlay/text/overlay_text_keys.h"
#include "ui/text/tokens/text_args.h"

namespace training_camp_texts_local {

namespace K = overlay_keys;

void Pair(KZSTRINGBUFFER* pipe, int32_t done, int32_t total) {
  GAMETEXT_ARGS().Int(done).Int(total).Write(pipe, OVERLAY_TEXT_CAMP_PAIR);
}

// A named entry framed when it is the current one, else by whether it is
// done.
void Entry(KZSTRINGBUFFER* pipe, uint32_t name, bool current, bool done) {
  if (!name) return;
  GAMETEXT_ARGS().Text(name).Write(pipe, current ? OVERLAY_TEXT_CAMP_CURRENT
                                         : done  ? OVERLAY_TEXT_CAMP_DONE
                                                 : OVERLAY_TEXT_CAMP_OPEN);
}

void Progress(KZSTRINGBUFFER* pipe, const char16_t** cursor) {
  const uint32_t which = Overlay_ReadTokenField(cursor);
  int32_t lesson = -1;
  for (int32_t k = 0; k < 9; ++k)
    if (which == K::kLessons[k]) lesson = k;
  if (which != K::kLesson && which != K::kOverall && lesson < 0) return;
  const bool choosing = Overlay_IsTutorialStepDrillChoice() != 0;
  const uint32_t what = Overlay_ReadTokenField(cursor);
  int32_t done = 0, total = 0;
  if (what == K::kStatus) {
    if (lesson >= 0) {
      if (!choosing) return;
      Overlay_GetTutorialDrillPair(lesson, &done, &total);
    } else if (which == K::kOverall && choosing) {
      Overlay_CountTutorialItems(&done, &total);
    } else {
      Overlay_GetTutorialDrillPair(Overlay_GetTutorialDrill(), &done, &total);
    }
    Pair(pipe, done, total);
  } else if (what == K::kPercentage) {
    if (which != K::kOverall) return;
    Overlay_CountTutorialItems(&done, &total);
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
    case TCX::K::kCampCoach: Overlay_FormatCoachText(pipe); break;
    case TCX::K::kProgress: TCX::Progress(pipe, cursor); break;
    default: break;
  }
}
