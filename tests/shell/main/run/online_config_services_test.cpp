// The speech tracking switch as the program wires it: the audio services the
// shell installs read the online configuration, which is the server
// settings list the account service last received.
#include <gtest/gtest.h>

#include "audio/system/audio_services.h"
#include "net/account/user_account.h"
#include "net/fields/field_list.h"
#include "shell/main/run/audio_services.h"

TEST(OnlineConfigServices, TheInstalledAudioServicesReadTheReceivedSettings) {
  constexpr uint32_t kSwitch = 0xfa004ac9u;
  const AUDIO_SERVICES* kept = &Audio_GetServices();
  Main_InstallAudioServices();
  const AUDIO_SERVICES& s = Audio_GetServices();
  ASSERT_NE(s.Tangler_GetConfigValue, nullptr);
  KZTANGLER::PRIVATE_USER_ACCOUNT_SERVICE& account = Tangler_GetAccountService();
  account.lock.Enter();
  Tangler_ClearFieldList(&account.settings);
  account.lock.Leave();
  EXPECT_EQ(s.Tangler_GetConfigValue(kSwitch), 0u);
  account.lock.Enter();
  Tangler_AddMessageField(&account.settings, kSwitch, 3, 0);
  account.lock.Leave();
  EXPECT_EQ(s.Tangler_GetConfigValue(kSwitch), 3u);
  account.lock.Enter();
  Tangler_ClearFieldList(&account.settings);
  account.lock.Leave();
  Audio_SetServices(kept);
}
