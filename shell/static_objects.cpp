#include "shell/static_objects.h"

#include <cstdlib>
#include <iterator>
#include <string>

#include "audio/sound/sound_handlers.h"
#include "audio/system/audio_system.h"
#include "audio/system/startup_objects.h"
#include "camera/core/startup_objects.h"
#include "engine/file/file_system.h"
#include "engine/input/controller.h"
#include "engine/input/controller_manager.h"
#include "engine/input/keyboard.h"
#include "engine/input/keyboard_mouse_controller.h"
#include "engine/input/mouse.h"
#include "engine/loading/loading_thread.h"
#include "engine/startup/registration.h"
#include "frontend/pages/kestrix_load.h"
#include "net/account/user_account.h"
#include "net/avatar/avatar_service.h"
#include "net/control/control_session.h"
#include "net/discovery/service_discovery.h"
#include "net/service/service.h"
#include "online/services/online_hooks.h"
#include "presentation/arena/commercial/shoe_commercial.h"
#include "render/display/display.h"
#include "render/frame/frame_timing.h"
#include "render/model/character_ao.h"
#include "render/resource/texture_handler.h"
#include "render/scene/scene_handlers.h"
#include "render/text/text_services.h"
#include "shell/input/input_services.h"
#include "shell/main/run/data_list.h"
#include "shell/main/run/main_run.h"
#include "ui/scene/ui_element.h"
#include "ui/scene/ui_scene_registry.h"

namespace static_objects_local {

int done = 0;

void BuildLoadingService() { (void)Loading_GetService(); }
void BuildControllerManager() { (void)Controller_GetManager(); }
void BuildKestrixLoadThread() { (void)FrontEnd_GetKestrixLoadThread(); }

// The global objects of the early modules in the order they are built;
// teardowns run in the reverse order after the run.
constexpr MAIN_STATIC_OBJECT STATIC_OBJECTS[] = {
    // Audio.
    {"AUDIOFILTER_RESOURCE_HANDLER, AUDIOMACRORESOURCE_HANDLER", nullptr, &Audio_UnlinkFilterAndMacroHandlers},
    {"AUDIO_SOUND slots", nullptr, &Audio_TearDownSoundSlots},
    {"AUDIO_STATIC_SOUND resident sounds", nullptr, &Audio_TearDownResidentSounds},
    {"commentary SEQUENCE_STREAM and COMMENTARY_SEQUENCEs", &Audio_BuildCommentaryStream,
     &Audio_TearDownCommentaryStream},
    {"ambience AUDIOSTREAM_SEQUENCE and SEQUENCE_STREAM", &Audio_BuildAmbienceStream, &Audio_TearDownAmbienceStream},
    {"EVENTRESPONSE_RESOURCE_HANDLER, EVENTRESPONSE_BEAT_TABLE_RESOURCE_HANDLER", nullptr,
     &Audio_UnlinkEventResponseHandlers},
    {"EVENTRESPONSE_MUSIC", &Audio_BuildEventResponseMusic, &Audio_TearDownEventResponseMusic},
    {"soundtrack context and \"MusicPlayer\" SEQUENCE_STREAM", &Audio_BuildMusicContext, &Audio_TearDownMusicContext},
    {"press-conference speech", &Audio_BuildPressConferenceSpeech, &Audio_TearDownPressConferenceSpeech},
    {"mentor speech", &Audio_BuildMentorSpeech, &Audio_TearDownMentorSpeech},
    {"speech index and prebuilt-cache handlers, SPEECH_PREBUILT_CACHE::THREAD and lock", nullptr,
     &Audio_TearDownSpeechResources},
    // Cameras: each camera object holds its own gameplay stage.
    {"CAMERA_SET pair", &Camera_BuildCameraSets, nullptr},
    {"gameplay camera presets", &Camera_BuildPresetTable, nullptr},
    {"site choice CAMERA_OBJECT", &Camera_BuildSiteCamera, nullptr},
    {"auxiliary CAMERA_OBJECTs", &Camera_BuildAuxCameras, nullptr},
    {"director CAMERA_OBJECT", &Camera_BuildDirectorCamera, nullptr},
    // Other modules' objects built here.
    {"LOADING_THREAD", &BuildLoadingService, nullptr},
    {"CONTROLLERMANAGER", &BuildControllerManager, nullptr},
    {"KESTRIXZQMENU_THREADLOAD", &BuildKestrixLoadThread, nullptr},
    // The shoe commercial's: its state record, its 41 resource contexts,
    // its four player loaders and its constant player iterator.
    {"shoe commercial state", &Arena_BuildShoeCommercialState, nullptr},
    {"shoe commercial KZSTATICCONTEXTs", &Arena_BuildShoeCommercialContexts, &Arena_DestroyShoeCommercialContexts},
    {"SHOECOMMERCIALSEQUENCE_PLAYERLOADERs", &Arena_BuildShoeCommercialLoaders, &Arena_DestroyShoeCommercialLoaders},
    {"SHOECOMMERCIALSEQUENCE_ITERATOR", nullptr, &Arena_ResetShoeCommercialIterator},
};

// Runs on a normal exit, after the run's own shutdown (a process the
// graphics thread ends on quit ends without it).
void TearDownStaticObjects() {
  void (*trace)(const char*) = Main_GetStartupTrace();
  for (int i = static_cast<int>(std::size(STATIC_OBJECTS)) - 1; i >= 0; --i) {
    if (trace) trace(STATIC_OBJECTS[i].name);
    if (STATIC_OBJECTS[i].teardown) STATIC_OBJECTS[i].teardown();
  }
}

// The controllers' graphics frame number, the keyboard's acquisition that
// holds the pads idle in the background, and the keyboard-and-mouse hub.
const KZCONTROLLER_SERVICES CONTROLLER_SERVICES = {&Gfx_GetFrameNumber, &Controller_GetKeyboardNotAcquired,
                                                   &Controller_CreateKeyboardMouseHub};
void InstallControllerServices() { Controller_SetServices(&CONTROLLER_SERVICES); }

// The data set's list of its files ("datafiles.txt", a name a line), read
// once; without it every missing file counts as shipped.
bool Shipped(const char* name) {
  static std::string names;
  static int32_t state = 0;  // 0 not read, 1 read, 2 no list
  if (state == 0) {
    KZFILEINFO info{};
    state = 2;
    if (File_GetFileSystem().GetFileInfo(&info, u"datafiles.txt") && info.size > 0 && info.size < (1u << 20)) {
      names.assign(static_cast<size_t>(info.size), '\0');
      if (File_GetFileSystem().LoadFile(u"datafiles.txt", names.data(), 0, static_cast<uint32_t>(info.size)))
        state = 1;
    }
  }
  return state == 2 || Main_DataListNamesFile(names.data(), names.size(), name);
}

// A package the loading service could not load: one line naming its file,
// unless it is one the data set never shipped (a known absence, not a fault
// of the install).
void ReportFailedLoad(const char16_t* path, int missing) {
  const char16_t* name = path;
  for (const char16_t* c = path; *c; ++c)
    if (*c == u'/' || *c == u'\\' || *c == u':') name = c + 1;
  char text[128];
  size_t n = 0;
  for (; name[n] && n + 1 < sizeof text; ++n) text[n] = name[n] < 0x80 ? static_cast<char>(name[n]) : '?';
  text[n] = 0;
  if (missing && !Shipped(text)) return;
  Main_Report("\"%s\" not loaded: %s", text, missing ? "missing" : "damaged");
}
void InstallLoadingFailureReport() { Loading_SetFailureReport(&ReportFailedLoad); }

// Each hands its area's services to the one below that calls them: the
// UI's scenes and the report of a failed load to the loading service, the display and audio to the engine
// start, the window's events to the keyboard, and the frame number, the
// keyboard and the keyboard-and-mouse hub to the controllers, the display
// and controller slots to the controller manager, the online services to
// the network library.
constexpr void (*SERVICE_TABLES[])() = {
    &GameText_InstallSceneServices,
    &InstallLoadingFailureReport,
    &Gfx_InstallEngineServices,
    &Gfx_InstallInputServices,
    &InstallControllerServices,
    &Gfx_InstallTextServices,
    &Audio_InstallEngineServices,
    &Main_InstallControllerManagerServices,
    &Online_InstallNetworkServices,
    &Tangler_InstallAccountService,
    &Tangler_InstallDiscoveryService,
};

// Per-frame hooks created statically, in registration order.
constexpr MAIN_STATIC_HOOK_SLOT UPDATE_HOOKS[] = {
    {"KZTANGLER::PRIVATE_CONTROL_SESSION", &Tangler_RegisterControlSessionUpdate},
    {"KZTANGLER::DISCOVERY_SERVICE_CACHE_UPDATE", &Tangler_RegisterServiceCacheUpdate},
    {"KZKEYBOARD_UPDATE", &Controller_RegisterKeyboardUpdate},
    {"KZMOUSE_UPDATE", &Controller_RegisterMouseUpdate},
};

}  // namespace static_objects_local

const MAIN_STATIC_HOOK_SLOT* Main_GetStaticUpdateHookSlots(int* count) {
  if (count)
    *count = static_cast<int>(sizeof static_objects_local::UPDATE_HOOKS /
                              sizeof static_objects_local::UPDATE_HOOKS[0]);
  return static_objects_local::UPDATE_HOOKS;
}

const MAIN_STATIC_OBJECT* Main_GetStaticObjects(int* count) {
  if (count) *count = static_cast<int>(std::size(static_objects_local::STATIC_OBJECTS));
  return static_objects_local::STATIC_OBJECTS;
}

void Main_RegisterStaticObjects() {
  if (static_objects_local::done) return;
  static_objects_local::done = 1;
  void (*trace)(const char*) = Main_GetStartupTrace();
  for (const MAIN_STATIC_OBJECT& object : static_objects_local::STATIC_OBJECTS) {
    if (trace) trace(object.name);
    if (object.build) object.build();
  }
  std::atexit(&static_objects_local::TearDownStaticObjects);
  // The network library's service request thread, avatar service and
  // control session, and the texture resource handler, start with the
  // engine's other start-up hooks, in their slots.
  Util_FillStaticHookSlot("KZTANGLER::ASYNC_SERVICE_INSTANCE", &Tangler_RegisterServiceInstance);
  Util_FillStaticHookSlot("KZTANGLER::AVATAR_SERVICE_INIT_FUNCTION", &Tangler_RegisterAvatarServiceInit);
  Util_FillStaticHookSlot("KZTANGLER::PRIVATE_CONTROL_SESSION", &Tangler_RegisterControlSessionInit);
  // The texture, scene and font resource handlers register in their slots.
  Util_FillStaticHookSlot("KZTEXTURE_RESOURCEHANDLER_INSTANCE", &Gfx_RegisterTextureResourceHandler);
  Util_FillStaticHookSlot("KZSCENE_RESOURCEHANDLER_INSTANCE", &Gfx_RegisterSceneHandlerInstance);
  Util_FillStaticHookSlot("KZFONT_RESOURCEHANDLER_INSTANCE", &Gfx_RegisterFontHandlerInstance);
  // The graphics pipeline's frame timing record.
  Util_FillStaticHookSlot("KZGFXPIPELINE_INIT", &Gfx_RegisterPipelineInit);
  // The sound item and stream bank handlers with the audio heap's blocks.
  Util_FillStaticHookSlot("KZAUDIO_RESOURCEHANDLER_INSTANCE", &Audio_RegisterResourceHandlerInstance);
  // The UI element, font-table and icon-table handlers.
  Util_FillStaticHookSlot("KZUI_RESOURCEHANDLER_INSTANCE", &VelkoMenu_RegisterUiHandlerInstance);
  Util_RegisterStaticObjects();
  // The character shadows' capsule items (no start-up slot of their own).
  Gfx_RegisterAOCapsuleHandler();
  for (void (*install)() : static_objects_local::SERVICE_TABLES) install();
  for (const MAIN_STATIC_HOOK_SLOT& slot : static_objects_local::UPDATE_HOOKS)
    if (slot.register_hook) slot.register_hook();
}
