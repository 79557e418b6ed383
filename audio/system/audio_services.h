// What the audio code asks of the layers above it (and of its own later
// modules), handed down by the shell; tests set their own. An entry left
// null answers as a world without it: no match, no screen fade, no
// presentation flag, mode or teaser, no highlight package, scene level and
// duck levels 1, the normal ambience (1), every volume setting 1.0, no
// replay capture to link into, no debug display besides the voices', no
// music-event state, no public-address lookup chosen, no reel menu and no
// popup.
#pragma once
#include <cstdint>

class AUDIOSTREAM_SEQUENCE;
struct AUDIO_STREAM_SOURCE;
struct SPEECH_LINE_REF;

// A sequence's end hook as the speech lookups take it (the stream
// sequences' callback form).
using AUDIO_LOOKUP_END_HOOK = int32_t (*)(int32_t flag, uint32_t argument);
class SPEECH_LOOKUP;

struct AUDIO_SERVICES {
  int32_t (*Main_GetActiveMatch)();
  int32_t (*Main_IsScreenFadeActive)();
  // Elapsed over time plus hold of the running fade, 0..1.
  float (*Main_GetScreenFadeProgress)();
  float (*Main_GetScreenFadeHold)();
  // The running fade's time plus hold.
  float (*Main_GetScreenFadeLength)();
  int32_t (*Overlay_HasPresentationFlags)();
  int32_t (*Overlay_IsPresentationMode6)();
  int32_t (*Presentation_IsTeaserActive)();
  int32_t (*Presentation_IsHighlightPackagePlaying)();
  float (*Career_GetSceneAudioLevel)();
  // Links a replay capture channel record into the active clip list.
  void (*Replay_LinkClip)(void* clip);
  // A data area of that size for the frame being captured on that
  // channel, or null while nothing captures.
  void* (*Replay_ReserveCaptureData)(void* clip, int32_t size);
  // Bits 0 and 1 of the instant-replay state: playing, with its audio.
  int32_t (*Replay_IsInstantReplayActive)();
  int32_t (*Replay_IsReplayAudioOn)();
  // 1 while the reel maker mutes replayed game sounds.
  int32_t (*Replay_IsReelMakerMuting)();
  // 1 normal, 2 silent, 3 reduced.
  int32_t (*GameType_GetAmbienceMode)();
  // The ten audio volume settings V0..V9 of the match settings.
  float (*GameMode_GetAudioVolume)(int32_t index);
  float (*Audio_GetMentorDuckLevel)();
  float (*Audio_GetDraftDuckLevel)();
  // The later audio modules' debug displays: the event-response music's
  // (it draws only while that object's display switch is set) and the
  // music-event panel (while it is shown).
  void (*Audio_DrawMusicDebug)();
  void (*Audio_DrawMusicEventPanel)();
  // The music-event panel's module advances its active music-event state
  // by the frame time (the main loop's step after the audio update).
  void (*Audio_UpdateMusicEvents)(float seconds);
  // The arena's public-address speech chooses its speech lookup for the
  // current game mode (module start-up); null: nothing is chosen.
  void (*Audio_InitPublicAddress)();
  // 1 while the highlight-reel menu holds audio: pausing changes only the count.
  int32_t (*Replay_IsReelMenuOpen)();
  // Opens a popup with that text and kind that closes once poll answers 1.
  void (*VelkoMenu_OpenPopup)(uint32_t text_hash, int32_t kind, int (*poll)());
  // 0 while the game window is minimised or below 0.01, else the level's
  // square root at -6 dB, at most 1.
  float (*Main_MapAudioLevel)(float level);
  // 1 while the match frame update runs.
  int32_t (*Main_IsMatchUpdating)();
  // The online session's numbered sync points, for sequence streams tied
  // to a match; without them every point counts as reached (offline).
  void (*Online_SignalSyncPoint)(int32_t point);
  int32_t (*Online_IsSyncPointReached)(int32_t point);
  void (*Online_ConsumeSyncPoint)(int32_t point);
  // The music player's pause, and its resume where the music context or
  // the presentation's soundtrack asks for it (the pause count's edges).
  void (*Audio_PauseMusic)();
  void (*Audio_ResumeMusicForContext)();
  // The arena's speech lookups by slot (0..20): fills a sequence with the
  // line of a key and gives it the end hook (1 when something was
  // appended); the stream description of the slot's bank; a take of a
  // line (1 with *take set); a line's reference (1 when found).
  int32_t (*Arena_FillSpeechLookup)(int32_t slot, int32_t line_key, AUDIOSTREAM_SEQUENCE* sequence,
                               AUDIO_LOOKUP_END_HOOK end_hook, uint32_t end_argument);
  const AUDIO_STREAM_SOURCE* (*Arena_GetSpeechLookupSource)(int32_t slot);
  int32_t (*Arena_PickSpeechTake)(int32_t slot, int32_t line, int32_t variant, int32_t generator, int32_t* take);
  int32_t (*Arena_GetSpeechLine)(int32_t slot, int32_t line, int32_t variant, int32_t take, SPEECH_LINE_REF* out);
  // The arena's crowd one-shot (index, momentum flag, pass-through byte,
  // low, high, variant flag, time A, flag byte, time B, remaining delay).
  void (*Arena_PlayCrowdOneShot)(int32_t index, int32_t momentum, int32_t pass, float low, float high,
                                 int32_t variant, float time_a, int32_t flag, float time_b, float delay);
  // Takes a capture channel record out of the active clip list.
  void (*Replay_UnlinkClip)(void* clip);
  // 1 while a highlight reel is current.
  int32_t (*Replay_IsReelPlaying)();
  // The arena of the match, 0..16.
  int32_t (*Overlay_GetArenaIndex)();
  // Raises a script game event and evaluates its listening rules.
  void (*ScriptBind_RaiseGameEvent)(int32_t event_id);
  // Commentary. Records are the roster's and the presentation's, passed
  // through as they are. Null entries: no arena lookups (the audio
  // module's own 21), no speech ids (-1), no subjects, no director, no
  // rules values, no signed-in user.
  SPEECH_LOOKUP* (*Arena_GetSpeechLookup)(int32_t slot);
  int32_t (*Arena_GetTeamSpeechNumber)(const void* team);
  int32_t (*Player_GetSpeechId)(const void* player);
  // The text of the player row's first name reference (nickname 0) or of
  // its nickname (1); the nickname bits (5-6 of the flag word).
  const char16_t* (*Player_GetNameText)(const void* player, int32_t nickname);
  int32_t (*Player_GetNicknameBits)(const void* player);
  // The sorted spoken-name table.
  const char16_t* const* (*Roster_GetSpokenNames)(int32_t* count);
  int32_t (*Team_GetId)(const void* team);
  int32_t (*Team_GetSpeechVariant)(const void* team);
  // The signed 8-bit speech variant of the team's home venue, or of the
  // current venue for null.
  int32_t (*Venue_GetSpeechVariant)(const void* team);
  const void* (*Match_GetHomeTeam)();
  const void* (*Match_GetAwayTeam)();
  const void* (*Overlay_GetSubjectObject)(int32_t subject);
  int32_t (*Overlay_GetSubjectKind)(int32_t subject);
  // Word 30 of a colour subject.
  uint32_t (*Overlay_GetColourWord)(const void* subject);
  void* (*Director_ResolveSubject)(int32_t subject);
  void (*Director_HoldShot)(int32_t subject, void* object, float weight, float seconds);
  void (*Director_RaiseEvent)(int32_t event, int32_t evaluate);
  void (*Script_SetGlobalFloat)(int32_t index, float value);
  int32_t (*ScriptBind_GetGameIntensity)();
  void (*Script_CallRuleFunction)(int32_t function);
  void (*GameSituation_SetCommentaryListener)(int32_t installed);
  int32_t (*GameSituation_IsPlayByPlayOverride)();
  // The stat line and variant of a subject (-1 each when none).
  void (*GameSituation_GetStatLine)(int32_t subject, int32_t* line, int32_t* variant);
  int32_t (*GameType_GetCurrentState)();
  int32_t (*User_IsSignedIn)(int32_t slot);
  // The profile's 128 entries of {word 0, word 1, stamp}.
  uint32_t* (*Profile_GetCommentaryMemory)(int32_t slot);
  int32_t (*Presentation_IsSkipping)();
  float (*Main_GetGameSeconds)();
  int32_t (*Rules_GetScore)(int32_t side);
  float (*Rules_GetGameClock)();
  float (*Rules_GetShotClock)();
  int32_t (*Rules_GetPeriod)();
  // A value of the take selectors that a later module owns
  // (COMMENTARY_TAKE_SOURCE): 1 with it, 0 when its record is absent.
  int32_t (*Presentation_GetTakeSource)(int32_t source, int32_t argument, int32_t* value);
  // The configured shot-clock length, and 1 while the shot-clock rule is on.
  int32_t (*Rules_IsShotClockActive)();
  float (*Rules_GetShotClockLength)();
  // Custom arena audio: the circular team list of a filter mask and its
  // teams, roster table 4's record count plus 30, and the main process's
  // message box.
  int32_t (*GameMode_CountTeams)(uint32_t list);
  const void* (*GameMode_GetTeamAt)(uint32_t list, int32_t index);
  int32_t (*RosterData_GetTable4Count)();
  void (*Main_ShowMessageBox)(uint32_t text);
  // The record behind a presentation subject (a team subject's team).
  const void* (*Overlay_GetSubjectValue)(int32_t subject);
  // Speech variation tracking: the online configuration value of a key
  // hash, the platform session (non-zero when available) and the upload of
  // one named item (1 when accepted).
  uint64_t (*Tangler_GetConfigValue)(uint32_t key_hash);
  uint64_t (*Online_GetPlatformSession)();
  int32_t (*Online_UploadItem)(const uint32_t key[4], const char16_t* name, const char16_t* description,
                               const void* data, int32_t size);
  // The commentary funnel: the director's channel test, the raise of a
  // director event about an object, the running program's follow-up event
  // and context object, the newest director event, and the script value's
  // integer store (1 when stored).
  int32_t (*Script_IsChannelBusy)(int32_t channel);
  void (*ScriptBind_RaiseObjectEvent)(int32_t event, const void* object);
  void (*Script_SetFollowUpEvent)(int32_t event);
  const void* (*Script_GetRunningContextObject)();
  const void* (*Replay_GetNewestEvent)();
  int32_t (*Script_SetIntValue)(void* value, int32_t integer);
  // Clears the rule-visible speaking flag of the public-address speech.
  void (*ScriptBind_ClearSpeakingFlag)();
  // Crowd chatter: 0 where the game does not permit it (play type 3
  // without its option, a game type's no-chatter rule); 1 when it may
  // trigger now (game state 10 unless the chatter flags restrict it); the
  // arena's speech state word (2 in play type 3).
  int32_t (*Arena_IsChatterAllowed)();
  int32_t (*Arena_CanChatterTrigger)();
  int32_t (*Arena_GetSpeechState)();
  // The two-bit voice value of the player record an actor (a GAME_ACTOR)
  // refers to; it picks a vocal's "_p00" or "_p01" sound (0 without it).
  int32_t (*Actor_GetVoiceValue)(const void* actor);
  // The arena music: whether a presentation segment blocks custom arena
  // audio (none before segments run), and the home team's chant number (a
  // signed byte of its team record).
  int32_t (*Overlay_IsPresentationBlocked)();
  int32_t (*Team_GetChantNumber)(const void* team);
  // The staged scenes' talking actor: the lip-sync data of a recording by
  // its name hash queued on it, and its queue cleared.
  void (*Career_QueueLipSync)(uint32_t name_hash);
  void (*Career_ClearLipSync)();
  // The press conference scene: the recording (line id and take) that
  // starts on the talking channel.
  void (*Career_NotifyPressLine)(int32_t line, int32_t take);
  // The draft room: the round (1 or 2), the pick and the player being
  // announced, and a player's 16-bit draft prospect value; the crowd
  // reactions the scene starts and stops.
  int32_t (*Career_GetDraftRound)();
  int32_t (*Career_GetDraftPick)();
  const void* (*Career_GetDraftPlayer)();
  int32_t (*Career_GetProspectValue)(const void* player);
  void (*Arena_StartCrowdReactions)();
  void (*Arena_StopCrowdReactions)();
  // A player record's age in years and primary position (0..4 guard to
  // centre).
  int32_t (*Player_GetAge)(const void* player);
  int32_t (*Player_GetPosition)(const void* player);
};

// Null restores the empty world.
void Audio_SetServices(const AUDIO_SERVICES* services);
const AUDIO_SERVICES& Audio_GetServices();
