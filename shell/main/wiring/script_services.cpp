#include "shell/main/wiring/script_services.h"

#include "audio/announcer/speech_lines.h"
#include "audio/speech/commentary_requests.h"
#include "gameplay/coach/announcer_lines.h"
#include "presentation/overlay/match_player.h"
#include "presentation/overlay/presentation_subjects.h"
#include "presentation/replay/director_events.h"
#include "script/bind/rule_cooldowns.h"
#include "script/bind/script_globals.h"
#include "script/bind/script_value.h"
#include "script/bind/speech_natives.h"
#include "shell/match/match_frame.h"
#include "shell/match/match_screen.h"
#include "shell/timed/timed_callbacks.h"

// The presentation block, the reel query and the arena's line calls are
// left null until their owners build them: never blocked, no reel playing,
// no arena line. The game type's subject line is the public-address
// announcer's player request.
void Main_InstallScriptServices() {
  static const SCRIPT_GAME_SERVICES services = {
      [](const void* player) -> const void* { return Overlay_FindMatchPlayer(static_cast<const PLAYERDATA*>(player)); },
      []() -> const void* { return Replay_GetNewestEvent(); },
      &Replay_GetEventClock,
      &Replay_GetElapsedTime,
      &Main_GetActiveMatch,
      &Main_IsMatchUpdating,
      &Main_AddTimedCallback,
      nullptr,
      nullptr,
      &ScriptBind_IsRuleOnLongCooldown,
      &ScriptBind_StartLongCooldown,
      nullptr,
      nullptr,
  };
  Script_SetGameServices(&services);
  static const SCRIPT_SUBJECT_SERVICES subjects = {&Overlay_GetSubjectObject, &Overlay_GetSubjectValue,
                                                   &Overlay_GetSubjectEntity, &Overlay_GetPlayerTeamIndex,
                                                   &Overlay_GetRosterTeam};
  Script_SetSubjectServices(&subjects);
  SCRIPT_SPEECH_SERVICES speech{};
  speech.GameType_PlaySubjectLine = &GameType_AnnouncePlayer;
  speech.Audio_PlaySourceSevenLine = &Audio_PlaySourceSevenLine;
  speech.Audio_EndLineSequence = &Audio_EndLineSequence;
  // The natives' argument lists are the commentary requests' in order.
  speech.Audio_PlayPlayerLine = [](int32_t line, int32_t subject, int32_t avoid_repeat, int32_t use_id, int32_t use_name,
                                   int32_t allow_generic, int32_t fallback_line, int32_t fallback_stat, int32_t chance,
                                   int32_t take, int32_t variant, int32_t minutes, int32_t check) {
    const COMMENTARY_PLAYER_OPTIONS o = {avoid_repeat, use_id,  use_name, allow_generic, fallback_line, fallback_stat,
                                         chance,       take,    variant,  minutes,       check};
    return Audio_PlayPlayerLine(line, subject, o);
  };
  speech.Audio_PlayTeamLine = [](int32_t line, int32_t subject, int32_t chance, int32_t set_subject, int32_t take,
                                 int32_t minutes, int32_t check) {
    return Audio_PlayTeamLine(line, subject, COMMENTARY_TEAM_OPTIONS{chance, set_subject, take, minutes, check});
  };
  speech.Audio_PlayCommentaryLine = &Audio_PlayCommentaryLine;
  speech.Audio_PlayCoachLine = &Audio_PlayCoachLine;
  speech.Audio_PlayPlayerLoadingLine = &Audio_PlayLoadingPlayerLine;
  speech.Audio_PlayTeamLoadingLine = &Audio_PlayLoadingTeamLine;
  speech.Audio_PlayTeamVoiceLoadingLine = &Audio_PlayTeamVoiceLoadingLine;
  speech.Audio_PlaySubjectLine = &Audio_PlaySubjectLine;
  speech.Audio_PlayOpponentTeamLine = &Audio_PlayOpponentTeamLine;
  speech.Audio_QueueLineRequest = &Audio_QueueLineRequest;
  speech.Audio_PlayQueuedLineRequest = &Audio_PlayQueuedLineRequest;
  speech.Audio_ClearLineRequest = &Audio_ClearLineRequest;
  speech.Audio_SetLineSubject = &Audio_SetLineSubject;
  speech.Audio_AddLineMarker = &Audio_AddLineMarker;
  speech.Audio_TakeLineMarker = &Audio_TakeLineMarker;
  speech.Audio_SkipToLineMarker = &Audio_SkipToLineMarker;
  Script_SetSpeechServices(&speech);
}
