// A test court evaluation in which one team-mate, when named, is open and
// worth a full pass and nobody else is. Each test file keeps its own copy of
// the named mate (inline state, reset by the test).
#pragma once
#include "gameplay/courteval/pass_evaluation.h"

struct GAME_ACTOR;

namespace open_mate_evaluation {

inline GAME_ACTOR*& Mate() {
  static GAME_ACTOR* mate = nullptr;
  return mate;
}
inline void Evaluate(COURTEVAL_PASS_EVALUATION* r, GAME_ACTOR*, GAME_ACTOR* q, uint32_t) {
  r->chosen = COURTEVAL_NO_ENTRY;
  if (!q || q != Mate()) return;
  r->chosen = 0;
  r->entries[0] = COURTEVAL_PASS_ENTRY{1, COURTEVAL_PASS_ENTRY_OPEN, 1.0f, 1.0f};
}

}  // namespace open_mate_evaluation
