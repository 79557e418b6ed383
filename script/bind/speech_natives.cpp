/*
 * Connects row numbers of the rule bytecode to speech, arena and game-type calls. Installing
 * writes the same functions into both natives tables; a speech native, when called, finds its
 * target in the current services, narrows any byte arguments and forwards the call, dropping any
 * return value. Because the target is looked up at each call, services may be set before or after
 * installing, and a null entry makes the call do nothing.
 */
#include "script/bind/speech_natives.h"

#include "script/bind/script_value.h"
#include "script/natives/native_call.h"

namespace speech_natives_local {

SCRIPT_SPEECH_SERVICES g_speech = {};
int32_t g_flow_hold = 0;

// A byte the bytecode passes as a flag: 1 when its low 8 bits are not all
// zero; a small number: its low 8 bits.
int32_t Flag(uint8_t b) { return b ? 1 : 0; }
// Keeps the value where Flag keeps only whether it is zero: 0x103 cut to its low byte gives 3 here
// and 1 there.
int32_t Small(uint8_t b) { return b; }

const SCRIPT_SPEECH_SERVICES& S() { return g_speech; }

void SetHold() { Script_SetGameFlowHold(); }
void PlaySubjectLineVariant(int32_t subject, int32_t line, int32_t extra, int32_t variant, int32_t extra2) {
  // The arena calls come from the game services, so emptying the speech table does not silence
  // them.
  if (const auto f = Script_GetGameServices().Arena_PlaySubjectLineVariant) f(subject, line, extra, variant, extra2);
}
// Line comes before subject here, the reverse of the arena calls. Both are int32_t, so a swap
// would still compile.
void PlayGameTypeSubjectLine(int32_t line, int32_t subject) {
  if (S().GameType_PlaySubjectLine) S().GameType_PlaySubjectLine(line, subject);
}
void PlaySourceSevenLine(int32_t line, int32_t extra) {
  if (S().Audio_PlaySourceSevenLine) S().Audio_PlaySourceSevenLine(line, extra);
}
void PlayCallWithFollowUp(int32_t subject, int32_t line, int32_t extra) {
  if (const auto f = Script_GetGameServices().Arena_PlayCallWithFollowUp) f(subject, line, extra);
}
void EndLineSequence(uint8_t flag) {
  if (S().Audio_EndLineSequence) S().Audio_EndLineSequence(Flag(flag));
}
// The uint8_t parameters mark the flags: the third to sixth, the eighth and the thirteenth. The
// others pass through whole.
void PlayPlayerLine(int32_t a1, int32_t a2, uint8_t a3, uint8_t a4, uint8_t a5, uint8_t a6, int32_t a7, uint8_t a8,
                    int32_t a9, int32_t a10, int32_t a11, int32_t a12, uint8_t a13) {
  if (S().Audio_PlayPlayerLine)
    S().Audio_PlayPlayerLine(a1, a2, Flag(a3), Flag(a4), Flag(a5), Flag(a6), a7, Flag(a8), a9, a10, a11, a12,
                             Flag(a13));
}
void PlayTeamLine(int32_t a1, int32_t a2, int32_t a3, uint8_t a4, int32_t a5, int32_t a6, uint8_t a7) {
  if (S().Audio_PlayTeamLine) S().Audio_PlayTeamLine(a1, a2, a3, Flag(a4), a5, a6, Flag(a7));
}
// OP names a table entry and not a function, so an instance calls whatever the table holds at that
// moment.
template <int32_t (*SCRIPT_SPEECH_SERVICES::*OP)(int32_t, int32_t, int32_t)>
void Forward3(int32_t a, int32_t b, int32_t c) {
  if (S().*OP) (S().*OP)(a, b, c);
}
void PlayOpponentTeamLine(int32_t subject, int32_t offset) {
  if (S().Audio_PlayOpponentTeamLine) S().Audio_PlayOpponentTeamLine(subject, offset);
}
// The sixth argument is a number and the tenth a flag; passing the sixth through Flag would turn a
// 3 into a 1.
void QueueLineRequest(int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, uint8_t a6, int32_t a7, int32_t a8,
                      int32_t a9, uint8_t a10) {
  if (S().Audio_QueueLineRequest) S().Audio_QueueLineRequest(a1, a2, a3, a4, a5, Small(a6), a7, a8, a9, Flag(a10));
}
template <int32_t (*SCRIPT_SPEECH_SERVICES::*OP)(int32_t)>
void Forward1(int32_t a) {
  if (S().*OP) (S().*OP)(a);
}
template <int32_t (*SCRIPT_SPEECH_SERVICES::*OP)(int32_t)>
void ForwardKey(uint8_t key) {
  if (S().*OP) (S().*OP)(Small(key));
}

// Erases the signature so that all natives fit one table. The compiler can no longer check the
// arguments, so a native's parameters must match what the bytecode passes for its row.
template <class F>
SCRIPT_NATIVE_FN N(F f) {
  return reinterpret_cast<SCRIPT_NATIVE_FN>(f);
}

}  // namespace speech_natives_local
namespace SNL = speech_natives_local;

void Script_SetSpeechServices(const SCRIPT_SPEECH_SERVICES* services) {
  SNL::g_speech = services ? *services : SCRIPT_SPEECH_SERVICES{};
}
const SCRIPT_SPEECH_SERVICES& Script_GetSpeechServices() { return SNL::g_speech; }

int32_t Script_GetGameFlowWord() { return SNL::g_flow_hold; }
void Script_SetGameFlowHold() { SNL::g_flow_hold = 1; }

void Script_InstallSpeechNatives() {
  using S = SCRIPT_SPEECH_SERVICES;
  struct ROW {
    uint32_t row;
    SCRIPT_NATIVE_FN native;
  };
  const ROW rows[] = {
      {1506, SNL::N(&SNL::PlaySubjectLineVariant)},
      {1507, SNL::N(&SNL::PlayGameTypeSubjectLine)},
      {1509, SNL::N(&SNL::PlaySourceSevenLine)},
      {1510, SNL::N(&SNL::PlayCallWithFollowUp)},
      {1518, SNL::N(&SNL::EndLineSequence)},
      {1520, SNL::N(&SNL::PlayPlayerLine)},
      {1521, SNL::N(&SNL::PlayTeamLine)},
      {1522, SNL::N(&SNL::Forward3<&S::Audio_PlayCommentaryLine>)},
      {1523, SNL::N(&SNL::Forward3<&S::Audio_PlayCoachLine>)},
      {1524, SNL::N(&SNL::Forward3<&S::Audio_PlayPlayerLoadingLine>)},
      {1525, SNL::N(&SNL::Forward3<&S::Audio_PlayTeamLoadingLine>)},
      {1526, SNL::N(&SNL::Forward3<&S::Audio_PlayTeamVoiceLoadingLine>)},
      {1527, SNL::N(&SNL::Forward3<&S::Audio_PlaySubjectLine>)},
      {1528, SNL::N(&SNL::PlayOpponentTeamLine)},
      {1535, SNL::N(&SNL::QueueLineRequest)},
      {1536, SNL::N(&SNL::Forward1<&S::Audio_PlayQueuedLineRequest>)},
      {1537, SNL::N(&SNL::Forward1<&S::Audio_ClearLineRequest>)},
      {1538, SNL::N(&SNL::Forward1<&S::Audio_SetLineSubject>)},
      {1539, SNL::N(&SNL::Forward1<&S::Audio_SetLineSubject>)},
      {1540, SNL::N(&SNL::ForwardKey<&S::Audio_AddLineMarker>)},
      {1541, SNL::N(&SNL::ForwardKey<&S::Audio_TakeLineMarker>)},
      {1542, SNL::N(&SNL::ForwardKey<&S::Audio_SkipToLineMarker>)},
  };
  // Native 3 has the same number in both tables, so it skips the mapping used below.
  Script_SetNativeRow(1, 3, SNL::N(&SNL::SetHold), nullptr);
  Script_SetNativeRow(0, 3, SNL::N(&SNL::SetHold), nullptr);
  for (const ROW& r : rows) {
    Script_SetNativeRow(1, r.row, r.native, nullptr);
    // Table 0 is numbered by V2, where 1506 becomes 1511; the V1 number would put the native in
    // the wrong row.
    Script_SetNativeRow(0, static_cast<uint32_t>(Script_GetV2NativeRow(r.row)), r.native, nullptr);
  }
}
