// The team AI's side of an alley-oop pass and of a ball touch: the pass
// record of a lob toward ALLEYOOP_STATE's catch, and the credit a user's
// player gets for touching the ball.
//
// The situation kind of the court evaluation, the rules' channel award,
// the career credit switch and the replay capture close are named entries
// in a seam table; unset, the situation kind is 0, nothing is awarded and
// the close answers 0. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

// The ball code's pass record as the alley-oop pass fills it (cleared by
// the caller).
struct ALLEYOOP_PASS_RECORD {
  float aim_point[4];
  int32_t situation_kind;
  int32_t next_word;
  int32_t entry_index;
  int32_t words[2];
  int32_t kind;
  int32_t entry0_words[3];
  float lob_target[4];
  uint32_t flags;
  float weight;
};
constexpr uint32_t ALLEYOOP_PASS_PLANNED = 0x2000u;  // the lob follows a planned trajectory

struct ALLEYOOP_PASS_SEAMS {
  int32_t (*CourtEval_GetSituationKind)(GAME_ACTOR* receiver, int32_t argument);
  void (*Rules_AwardPlayerChannel)(int32_t user, int32_t channel, uint32_t flags, float strength);
  // 1 in career mode with the career option set: user 0 takes the credit.
  int32_t (*GameMode_CreditsFirstUser)();
  int32_t (*Replay_FindCaptureRecord)(int32_t kind, int32_t channel, GAME_ACTOR* actor, int32_t extra);
};
// Copied; null restores the empty world.
void TeamAI_SetAlleyOopPassSeams(const ALLEYOOP_PASS_SEAMS* seams);
const ALLEYOOP_PASS_SEAMS& TeamAI_GetAlleyOopPassSeams();

void TeamAI_FillAlleyOopPass(ALLEYOOP_PASS_RECORD* pass, GAME_ACTOR* receiver, int32_t argument, uint32_t pass_flags);
// actor may be null: nobody is credited and the capture still closes.
int32_t TeamAI_CreditBallTouch(GAME_ACTOR* actor, int32_t extra, int32_t flag);
