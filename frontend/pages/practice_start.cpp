#include "frontend/pages/practice_start.h"

#include "gameplay/gametype/core/game_type_starts.h"
#include "gameplay/rules/practice/lesson_drills.h"
#include "gameplay/rules/practice/play_lists.h"
#include "league/game_mode/settings/game_settings.h"
#include "presentation/overlay/sequence_screen.h"

int32_t FrontEndPage_StartPracticeLesson(int32_t lesson) {
  if (lesson < 0 || lesson >= RULES_PLAY_ROWS) return 0;
  // The lessons as the first user left them: a row not yet open to him
  // cannot be started.
  Rules_ResetLessonProgress();
  if (Rules_GetPlaySelection(lesson) != 0) return 0;
  GameMode_SetPlayTypeOption(FRONTEND_LESSON_OPTION);
  Overlay_SetSequenceLesson(lesson);
  return GameType_StartGameSetup(FRONTEND_PRACTICE_LAUNCH);
}
