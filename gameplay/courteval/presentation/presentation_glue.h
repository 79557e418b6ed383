// The presentation's event glue: small routines that hand a moment of play
// to the replay capture, the overlays, the director, the commentary and the
// game events, each a few calls in a fixed order. The receiving parties
// are the presentation's code, named entries of
// COURTEVAL_PRESENTATION_SERVICES; unset, a party does not hear (nothing
// is captured, shown, posted or stepped, no text id is localized, no
// active element passes its check, no user word is set). The flag clear
// and the candidate index are court evaluation's own. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct GAME_BALL;
struct TEAM_GAME_RECORD;

// The overlay element the text routines write.
constexpr uint32_t COURTEVAL_TEXT_ELEMENT = 0x822e55b8u;

struct COURTEVAL_PRESENTATION_SERVICES {
  void (*capture_replay)(int32_t event, GAME_ACTOR* actor, int32_t kind, int32_t value);
  void (*set_up_indicator_text)(int32_t index);
  int32_t (*localized_text_id)(int32_t index);
  void (*post_indicator)(int32_t value, int32_t text_id, float f, int32_t w1, int32_t w2, int32_t w3);
  // side 0: the home copy of the team, 1: the away copy.
  void (*post_team_banner)(int32_t side, int32_t text_id, int32_t o1, int32_t o2, int32_t o3, int32_t o4);
  void (*game_event)(int32_t id, int32_t value);
  void (*hide_overlays)();
  void (*presentation_request)(int32_t argument);
  void (*presentation_step)(int32_t value);
  void (*actor_presentation_step)(GAME_ACTOR* actor, int32_t value);
  void (*post_free_throw_initiated)(TEAM_GAME_RECORD* team);
  void (*call_free_throw_listeners)();
  void (*set_commentary_slot)(TEAM_GAME_RECORD* team, int32_t slot, int32_t value);
  void (*commentary_step)();
  void (*set_element_text)(uint32_t element, int32_t text);
  int32_t (*active_element_check)();
  void (*active_element_step)(int32_t value);
  // 1 with the user's word (31 or 32) in *out.
  int32_t (*user_word)(int32_t user, int32_t word, int32_t* out);
  // The current scheduled game record's entry for the side takes the value.
  void (*set_schedule_period)(int32_t side, int32_t entry, int32_t value);
  int32_t (*side_period_value)(int32_t side);
};
// The table is copied; any entry may be null; null restores the empty world.
void CourtEval_SetPresentationServices(const COURTEVAL_PRESENTATION_SERVICES* services);
const COURTEVAL_PRESENTATION_SERVICES& CourtEval_GetPresentationServices();

// Capture kind 1 for events 9 and 10, else by the actor's control mode 1,
// 2, 4, 6, 7 -> 1, 2, 3, 5, 4; other modes (and no actor) capture nothing
// (0).
int32_t CourtEval_GetReplayCaptureKind(int32_t event, const GAME_ACTOR* actor);
void CourtEval_CaptureReplay(int32_t event, GAME_ACTOR* actor, int32_t value);
// The indicator post's text id: the localized id of an index below 6
// (0 when none is), else 7.
void CourtEval_PostIndicatorText(int32_t value, int32_t index, float f, int32_t w1, int32_t w2, int32_t w3);
void CourtEval_PostTeamBanner(const TEAM_GAME_RECORD* team, int32_t text_id, int32_t option);
void CourtEval_PostEvent220();
// Nothing in play type 4 or 5 with option 1 or in drill mode.
void CourtEval_RequestPresentation();
void CourtEval_OnFreeThrowInitiated(TEAM_GAME_RECORD* team);
// The stored cue becomes the commentary word and the pending flag is set.
void CourtEval_PostCommentaryCue(int32_t cue, int32_t value, TEAM_GAME_RECORD* team);
int32_t CourtEval_GetCommentaryWord();
int32_t CourtEval_IsCommentaryPending();
void CourtEval_PostGameEvent44(int32_t value);
void CourtEval_SetOverlayText1050(GAME_ACTOR* actor, int32_t value);
// 1052 when a is set; else 1054 when a differs from b; else 1053 with the
// flag, otherwise 1052. The element gets the text; the text is returned.
int32_t CourtEval_ChooseOverlayText(int32_t a, int32_t b, int32_t flag);
void CourtEval_StepActiveElement(GAME_ACTOR* actor, int32_t value, int32_t flag);
// For a human-controlled actor his user's word 31 (32), else the default.
int32_t CourtEval_GetUserWord31(const GAME_ACTOR* actor, int32_t fallback);
int32_t CourtEval_GetUserWord32(const GAME_ACTOR* actor, int32_t fallback);
// League modes 1 and 9, and 3 in career stage 4: both sides' per-period
// values go into entry a - 1 (a capped at 5) of the scheduled game record.
void CourtEval_RecordSchedulePeriod(int32_t periods);
// Clears the ball's flag 0x400000 and bit 0x20 of every on-court actor's
// animation flag word.
void CourtEval_ClearPresentationFlags(GAME_BALL* ball);
// D's index in the help pool's candidate record (0 primary, 1 secondary):
// 1 for its ball defender, 2..4 for its candidates; 0 when the record is
// empty or D is not in it.
int32_t CourtEval_GetCandidateIndex(const GAME_ACTOR* defender, int32_t record);
void CourtEval_ResetPresentationGlue();
