#include "gameplay/rules/court/play_end.h"

#include "gameplay/courteval/offence/play_record.h"

void Rules_MarkPlayDone(GAME_ACTOR* actor) {
  if (COURTEVAL_PLAY_RECORD* r = CourtEval_GetActorPlayRecord(actor)) r->done = 1;
}
