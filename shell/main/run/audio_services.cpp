#include "presentation/replay/instant_replay.h"
#include "shell/main/run/audio_services.h"

#include <climits>
#include <cstring>

#include "audio/crowd/crowd_momentum.h"
#include "audio/system/audio_natives.h"
#include "presentation/arena/audio/crowd_natives.h"
#include "presentation/arena/audio/crowd_sound.h"
#include "audio/music/music_player.h"
#include "audio/speech/scenes/draft_speech.h"
#include "audio/speech/scenes/mentor_speech.h"
#include "audio/system/audio_services.h"
#include "gameplay/actors/core/actor_queries.h"
#include "gameplay/coach/game_callbacks.h"
#include "gameplay/gametype/core/game_type_rules.h"
#include "gameplay/rules/flow/match_clock.h"
#include "gameplay/rules/stats/rules_queries.h"
#include "league/game_mode/settings/game_settings.h"
#include "league/game_mode/settings/unlocks.h"
#include "league/game_mode/state/league_header.h"
#include "league/records/player_data.h"
#include "league/records/ratings/overall_rating.h"
#include "league/records/record_fields.h"
#include "league/records/small_accessors.h"
#include "league/records/teams/team_data.h"
#include "league/roster/roster_lookup.h"
#include "net/config/online_config.h"
#include "online/session/online_frame.h"
#include "online/upload/online_upload.h"
#include "audio/speech/speech_lookup.h"
#include "presentation/arena/audio/speech_schedule.h"
#include "presentation/overlay/presentation_subjects.h"
#include "presentation/replay/director_events.h"
#include "presentation/teaser/teaser.h"
#include "script/bind/script_bind.h"
#include "script/bind/script_value.h"
#include "script/runtime/rule_instances.h"
#include "script/natives/native_call.h"
#include "shell/match/match_frame.h"
#include "shell/main/run/main_run.h"
#include "shell/match/match_screen.h"
#include "shell/platform_update/platform_update.h"
#include "shell/timed/screen_fade.h"
#include "ui/menu/dialogs/dialogs.h"
#include "presentation/replay/reel_session.h"

void Main_InstallAudioServices() {
  // The table is kept by address, so it lives as long as the program.
  static AUDIO_SERVICES services = {};
  services.Main_GetActiveMatch = Main_GetActiveMatch;
  // The mix mutes while the pregame teaser plays.
  services.Presentation_IsTeaserActive = &Presentation_IsTeaserActive;
  services.Main_IsScreenFadeActive = Main_IsScreenFadeActive;
  services.Main_GetScreenFadeProgress = Main_GetScreenFadeProgress;
  services.Main_GetScreenFadeHold = Main_GetScreenFadeHold;
  // The fade's time plus hold.
  services.Main_GetScreenFadeLength = Main_GetScreenFadeDuration;
  services.Main_MapAudioLevel = Main_GetWindowVolumeScale;
  services.Main_IsMatchUpdating = Main_IsMatchUpdating;
  services.Replay_IsInstantReplayActive = &Replay_IsInstantReplayActive;
  services.Online_SignalSyncPoint = Online_SignalSyncPoint;
  services.Online_IsSyncPointReached = Online_IsSyncPointReached;
  services.Online_ConsumeSyncPoint = Online_ConsumeSyncPoint;
  // Commentary: the presentation's subjects, the set-up's teams and their
  // 16-bit ids, the game type's state, the scores, the period, the game and
  // shot clocks with the shot-clock rule; the rest of its entries wait for
  // their modules.
  services.Overlay_GetSubjectObject = [](int32_t subject) -> const void* { return Overlay_GetSubjectObject(subject); };
  services.Overlay_GetSubjectKind = Overlay_GetSubjectKind;
  services.Overlay_GetSubjectValue = [](int32_t subject) -> const void* { return Overlay_GetSubjectValue(subject); };
  // Speech variation tracking: the online configuration and platform.
  services.Tangler_GetConfigValue = Tangler_GetConfigValue;
  services.Online_GetPlatformSession = Online_GetPlatformSession;
  services.Online_UploadItem = Online_UploadItem;
  // The commentary funnel: the rule instances' channels and success
  // event (raised with the instance's triggering event when it completes),
  // the triggering event's node as the context object.
  services.Script_IsChannelBusy = Script_IsChannelBusy;
  services.ScriptBind_RaiseObjectEvent = [](int32_t event, const void* object) {
    ScriptBind_RaiseEventForNode(event, object);
  };
  services.Script_SetFollowUpEvent = [](int32_t event) { Script_SetSuccessEvent(static_cast<uint16_t>(event)); };
  services.Script_GetRunningContextObject = []() -> const void* {
    const SCRIPT_EVENT* e = Script_GetCurrentTriggerEvent();
    return e ? e->node : nullptr;
  };
  services.Replay_GetNewestEvent = []() -> const void* { return Replay_GetNewestEvent(); };
  services.Script_SetIntValue = [](void* value, int32_t integer) {
    return Script_SetIntValue(static_cast<SCRIPT_VALUE*>(value), integer, 0);
  };
  services.Match_GetHomeTeam = []() -> const void* { return GameMode_GetHomeTeam(); };
  services.Match_GetAwayTeam = []() -> const void* { return GameMode_GetAwayTeam(); };
  services.Team_GetId = [](const void* team) { return int32_t(static_cast<const TEAMDATA*>(team)->team_id); };
  services.GameType_GetCurrentState = GameType_GetCurrentStateId;
  services.Rules_GetGameClock = Rules_GetGameClock;
  services.Rules_GetShotClock = Rules_GetShotClock;
  services.Rules_GetScore = Rules_GetSideScore;
  services.Rules_GetPeriod = Rules_GetCurrentPeriod;
  services.Rules_IsShotClockActive = Rules_IsShotClockActive;
  services.Rules_GetShotClockLength = Rules_GetShotClockLength;
  // The mix's ambience mode is the game type's arena audio mode.
  services.GameType_GetAmbienceMode = GameType_GetArenaAudioMode;
  // Custom arena audio.
  services.GameMode_CountTeams = [](uint32_t list) { return GameMode_CountTeamsInMask(list); };
  services.GameMode_GetTeamAt = [](uint32_t list, int32_t index) -> const void* { return GameMode_GetTeamInMask(list, index); };
  services.RosterData_GetTable4Count = RosterData_GetTable4Count;
  services.Audio_PauseMusic = Audio_PauseMusic;
  services.Audio_GetMentorDuckLevel = Audio_GetMentorDuckLevel;
  services.Audio_GetDraftDuckLevel = Audio_GetDraftDuckLevel;
  services.Player_GetAge = [](const void* player) { return RosterRecord_GetAge(static_cast<const PLAYERDATA*>(player)); };
  services.Player_GetPosition = [](const void* player) {
    return RosterRecord_ReadField(player, PLAYERDATA_POSITION);
  };
  services.Audio_ResumeMusicForContext = Audio_ResumeMusicForContext;
  services.Main_ShowMessageBox = [](uint32_t text) { VelkoMenu_MessageBox(Main_GetMainProcess(), text); };
  // The reel maker mutes the match off its timeline and while selecting.
  services.Replay_IsReelMakerMuting = &Replay_IsReelMakerMuting;
  // The arena's speech lookups by slot: a bank's stream (the crowd cues'
  // channels open on lookup 15's), a take and a line.
  services.Arena_GetSpeechLookupSource = [](int32_t slot) { return Arena_GetSpeechLookup(slot)->GetStreamName(); };
  services.Arena_PickSpeechTake = [](int32_t slot, int32_t line, int32_t variant, int32_t generator, int32_t* take) {
    return Arena_GetSpeechLookup(slot)->PickTake(line, variant, take, generator, INT_MIN, INT_MAX);
  };
  services.Arena_GetSpeechLine = [](int32_t slot, int32_t line, int32_t variant, int32_t take, SPEECH_LINE_REF* out) {
    return Arena_GetSpeechLookup(slot)->GetLine(line, variant, take, out);
  };
  // The audio rules' crowd one-shot is the arena's ranged one: its level
  // between low and high by the momentum (or at random), the variant flag
  // shifting the kind by the momentum, the flag byte fading the others
  // over time B. The pass-through byte and time A ask nothing of it.
  services.Arena_PlayCrowdOneShot = [](int32_t index, int32_t momentum, int32_t, float low, float high,
                                       int32_t variant, float, int32_t flag, float time_b, float) {
    Arena_PlayCrowdOneShotRanged(index, momentum, low, high, variant, flag, time_b);
  };
  Audio_SetServices(&services);
  // The crowd momentum's game: the playoffs, the closeness class, the two
  // scores, the game clock and its running flag, the period, the shooters'
  // overall fraction.
  AUDIO_MOMENTUM_INPUTS momentum = {};
  momentum.is_playoffs = GameMode_IsPlayoffs;
  momentum.closeness_class = Actor_GetClosenessLevel;
  momentum.side_score = Rules_GetSideScore;
  momentum.game_clock = Rules_GetGameClock;
  momentum.period_length = Rules_GetPeriodLength;
  momentum.clock_running = [] { return Rules_IsTimerRunning(Rules_GetGameClockTimer()); };
  momentum.period = Rules_GetCurrentPeriod;
  momentum.overall_fraction = RosterRecord_GetOverallFraction;
  Audio_SetMomentumInputs(&momentum);
}

namespace audio_services_natives_local {
// Installs the rows whose class has the native's kinds (and a resume
// function exactly for a status class) in both registries.
int32_t InstallRows(const AUDIO_SCRIPT_NATIVE* rows, int32_t count) {
  uint32_t table_rows = 0;
  const SCRIPT_NATIVE_ROW* table = Script_GetNativesTable(1, &table_rows);
  int32_t installed = 0;
  for (int32_t i = 0; i < count; ++i) {
    const AUDIO_SCRIPT_NATIVE& r = rows[i];
    if (!table || r.row >= table_rows) continue;
    const uint32_t cls = table[r.row].signature_class;
    const char* kinds = Script_GetSignatureKinds(1, cls);
    if (!kinds || std::strcmp(kinds, r.kinds) != 0 || (Script_SignatureHasStatus(1, cls) != 0) != (r.resume != nullptr))
      continue;
    if (!Script_SetNativeRow(1, r.row, r.native, r.resume)) continue;
    const int32_t v2 = Script_GetV2NativeRow(r.row);
    if (v2 >= 0) Script_SetNativeRow(0, static_cast<uint32_t>(v2), r.native, r.resume);
    ++installed;
  }
  return installed;
}
}  // namespace audio_services_natives_local

// The audio layer's rows, then the arena crowd's.
int32_t Main_InstallAudioNatives() {
  int32_t audio = 0, crowd = 0;
  const AUDIO_SCRIPT_NATIVE* audio_rows = Audio_GetScriptNatives(&audio);
  const AUDIO_SCRIPT_NATIVE* crowd_rows = Arena_GetCrowdScriptNatives(&crowd);
  return audio_services_natives_local::InstallRows(audio_rows, audio) +
         audio_services_natives_local::InstallRows(crowd_rows, crowd);
}
