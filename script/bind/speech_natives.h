// The speech natives of the commentary and presentation rules: thin entry
// points that normalise the arguments the bytecode passes as single bytes
// (a flag becomes 1 or 0, a small number its low byte) and forward to the
// speech operations, the arena's line calls or the game type's subject
// line; and the native that sets the game-flow hold word. Main thread only.
#pragma once
#include <cstdint>

// The speech and game-type operations the natives forward to, in the
// argument order of their signature classes; a null entry does nothing
// (speech off). The arena's two line calls come with SCRIPT_GAME_SERVICES.
struct SCRIPT_SPEECH_SERVICES {
  void (*GameType_PlaySubjectLine)(int32_t line, int32_t subject);
  int32_t (*Audio_PlaySourceSevenLine)(int32_t line, int32_t extra);
  int32_t (*Audio_EndLineSequence)(int32_t flag);
  int32_t (*Audio_PlayPlayerLine)(int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6, int32_t a7,
                                  int32_t a8, int32_t a9, int32_t a10, int32_t a11, int32_t a12, int32_t a13);
  int32_t (*Audio_PlayTeamLine)(int32_t line, int32_t subject, int32_t chance, int32_t flag, int32_t variant,
                                int32_t extra, int32_t flag2);
  int32_t (*Audio_PlayCommentaryLine)(int32_t line, int32_t subject, int32_t extra);
  int32_t (*Audio_PlayCoachLine)(int32_t line, int32_t subject, int32_t extra);
  int32_t (*Audio_PlayPlayerLoadingLine)(int32_t line, int32_t subject, int32_t extra);
  int32_t (*Audio_PlayTeamLoadingLine)(int32_t line, int32_t subject, int32_t extra);
  int32_t (*Audio_PlayTeamVoiceLoadingLine)(int32_t line, int32_t subject, int32_t extra);
  int32_t (*Audio_PlaySubjectLine)(int32_t subject, int32_t line, int32_t extra);
  int32_t (*Audio_PlayOpponentTeamLine)(int32_t subject, int32_t offset);
  int32_t (*Audio_QueueLineRequest)(int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6, int32_t a7,
                                    int32_t a8, int32_t a9, int32_t a10);
  int32_t (*Audio_PlayQueuedLineRequest)(int32_t argument);
  int32_t (*Audio_ClearLineRequest)(int32_t slot);
  int32_t (*Audio_SetLineSubject)(int32_t subject);
  int32_t (*Audio_AddLineMarker)(int32_t key);
  int32_t (*Audio_TakeLineMarker)(int32_t key);
  int32_t (*Audio_SkipToLineMarker)(int32_t key);
};
// The table is copied; null restores the empty one.
void Script_SetSpeechServices(const SCRIPT_SPEECH_SERVICES* services);
const SCRIPT_SPEECH_SERVICES& Script_GetSpeechServices();

// The game-flow hold word native 3 sets to 1, as gameplay reads it.
int32_t Script_GetGameFlowWord();
void Script_SetGameFlowHold();

// Puts native 3 and the speech natives (1506-1542, V2 1511-1547) into both
// natives tables.
void Script_InstallSpeechNatives();
