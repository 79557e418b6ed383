/*
 * Runs an avatar service against a web server on loopback and checks which texture it hands out
 * for an owner. The lookup of the content service is replaced by FindContent, which leads avatar
 * requests to the SERVER that g_server points to. Asking for a picture puts an entry at the front
 * of the cache and gives the default texture until the owner's package has been downloaded and
 * loaded; Settle runs frames until that is over. The fixture's tests have built-in avatars
 * installed, while the match test at the end sets up its own service without them.
 */
#include "net/avatar/avatar_service.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "engine/core/hooks.h"
#include "tests/net/loopback_service.h"
#include "tests/support/match_fixture.h"
#include "tests/support/package_test_fixture.h"

namespace avatar_service_test {
namespace {

using loopback_service::SERVER;
using package_test::Item;

constexpr uint64_t kMe = 0x1111;
// Wider than 32 bits, so a name or a request field that lost the upper half of the id would not
// match.
constexpr uint64_t kOwner = 0x0123456789abull;
constexpr uint32_t kBuiltInContext = "avatar_service_test"_kzhash;

// The seams are plain functions with no argument for the test, so FindContent reaches the running
// server through this pointer. It is set before the seams are installed and cleared once they are
// removed.
SERVER* g_server = nullptr;
// Any other service name, or a call while no server is set, is answered as unknown. For the avatar
// service the server fills in its own description first, then the path is added that the download
// test looks for in the request line.
uint32_t FindContent(KZTANGLER::SERVICE* service, uint32_t name, uint64_t) {
  if (!g_server || name != AVATAR_SERVICE_NAME) return TANGLER_RESULT_UNKNOWN;
  g_server->Describe(service);
  Tangler_AddStringField(&service->directory, AVATAR_PATH_KEY, "/content", 0);
  return TANGLER_RESULT_SUCCESS;
}
const TANGLER_SERVICE_SEAMS kSeams = {&FindContent, nullptr};

// A package of one texture item per name, each 64 bytes of its own.
std::vector<uint8_t> Textures(const std::vector<uint32_t>& names) {
  package_test::ITEM_PARTS parts;
  for (uint32_t n : names) parts.push_back({Item(n, AVATAR_TEXTURE_TYPE, {}), package_test::Bytes(64, n)});
  std::vector<uint8_t> file;
  EXPECT_TRUE(package_test::BuildAlignedPackage(parts, &file));
  return file;
}

// The list works on the caller's storage, so entries and data must outlive the returned value. The
// capacity is fixed at 16 here, so entries must have room for at least 16 elements.
FIELD_LIST ReadRequest(const std::vector<uint8_t>& body, FIELD_ENTRY* entries, uint8_t* data, uint32_t size) {
  FIELD_LIST list;
  Tangler_InitFieldList(&list, entries, 16, data, size);
  std::vector<uint8_t> copy = body;
  Tangler_ReadFieldList(&list, copy.data(), static_cast<uint32_t>(copy.size()));
  return list;
}

// The installed built-in avatars (the default and number 3), the content
// service on loopback and a started service of the test's own.
class AvatarService : public ::testing::Test {
 protected:
  void SetUp() override {
    // The server and the seams come first so that lookups made from Init onwards end in
    // FindContent. The texture handler is registered before the package is loaded, since the
    // package's items are of its type.
    g_server = &server;
    Tangler_SetServiceSeams(&kSeams);
    Tangler_GetServiceInstance().Init();
    Util_RegisterResourceHandler(&textures);
    files.Add("builtin.iff", Textures({AVATAR_DEFAULT_NAME, Tangler_AvatarBuiltInName(3)}));
    ASSERT_TRUE(package_test::LoadPackage(&builtin, kBuiltInContext, "builtin.iff", &heap, &work));
    service = std::make_unique<KZTANGLER::AVATAR_SERVICE>();
    service->Init();
    service->Update();
    default_avatar = Util_FindResource(AVATAR_TEXTURE_DATA_KIND, 0, AVATAR_DEFAULT_NAME, AVATAR_TEXTURE_TYPE, 0,
                                       nullptr, 0);
    // With a null default, a service that returned no texture at all would pass the comparisons
    // below, so the setup stops here.
    ASSERT_NE(default_avatar, nullptr);
  }
  void TearDown() override {
    // The service goes first, while the server, the seams and the texture handler it works with
    // are still in place. The built-in package is likewise unloaded before its handler is
    // unlinked.
    service.reset();
    Util_UnloadContextByHash(kBuiltInContext);
    textures.Unlink();
    Tangler_SetServiceSeams(nullptr);
    g_server = nullptr;
  }
  // Frames until no download is in flight.
  bool Settle() {
    // The service is stepped through the engine's update functions, as in a running program. Both
    // conditions are needed: no cache entry is being downloaded, and the request object itself has
    // finished. After 5000 rounds of at least 1 ms each it gives up with false.
    for (int i = 0; i < 5000; ++i) {
      KZLIBRARY::RunUpdateFunctions();
      if (service->downloading < 0 && service->request.IsDone()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }
  // The picture name is passed twice, as the second argument and as the item's name, where the
  // built-in lookups pass 0 first. The tests take null to mean that the owner's package is not
  // loaded.
  void* Picture(uint64_t owner) {
    const uint32_t name = Tangler_AvatarPictureName(owner);
    return Util_FindResource(AVATAR_TEXTURE_DATA_KIND, name, name, AVATAR_TEXTURE_TYPE, 0, nullptr, 0);
  }

  // Declared first and so destroyed last: the server outlives the other members.
  SERVER server;
  // The program's texture handler stands outside this library.
  package_test::TEST_HANDLER textures{AVATAR_TEXTURE_TYPE};
  package_test::PACKAGE_FILES files;
  package_test::TEST_HEAP heap;
  std::vector<uint8_t> work = std::vector<uint8_t>(1 << 16);
  KZSTATICCONTEXT builtin;
  std::unique_ptr<KZTANGLER::AVATAR_SERVICE> service;
  void* default_avatar = nullptr;
};

TEST_F(AvatarService, NamesFormatTheOwnerInHexAndTheNumberInFourDigits) {
  // The owner is padded to eight hex digits but never cut: 0x1234 gives 00001234, while the eleven
  // digits of 123456789ab stay as they are.
  EXPECT_EQ(Tangler_AvatarPictureName(0x1234), "avatar_00001234"_kzhash);
  EXPECT_EQ(Tangler_AvatarPictureName(0x0123456789abull), "avatar_123456789ab"_kzhash);
  EXPECT_EQ(Tangler_AvatarBuiltInName(3), "avatar_0003"_kzhash);
}

TEST_F(AvatarService, AnOwnPictureDownloadsOnceAndStaysInTheCache) {
  server.AnswerFile(Textures({Tangler_AvatarPictureName(kOwner)}));
  // The first call cannot wait for the network, so it returns the default and leaves the download
  // under way.
  EXPECT_EQ(service->GetAvatar(0, {kMe, kOwner}), default_avatar);
  ASSERT_GE(service->downloading, 0);
  ASSERT_TRUE(Settle());
  ASSERT_EQ(server.Served(), 1);
  FIELD_ENTRY entries[16];
  uint8_t data[512];
  const FIELD_LIST sent = ReadRequest(server.Last().body, entries, data, sizeof data);
  EXPECT_EQ(Tangler_GetIntField(&sent, AVATAR_FIELD_CATEGORY), AVATAR_CATEGORY);
  EXPECT_EQ(static_cast<uint32_t>(Tangler_GetIntField(&sent, AVATAR_FIELD_FILETYPE)), AVATAR_FILETYPE_PORTRAIT);
  EXPECT_EQ(Tangler_GetU64Field(&sent, AVATAR_FIELD_USERID), kOwner);
  EXPECT_NE(server.Last().request_line.find("/content"), std::string::npos);

  void* picture = Picture(kOwner);
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(service->GetAvatar(0, {kMe, 0x77}), default_avatar);  // another owner goes in front
  ASSERT_TRUE(Settle());
  // Counted after the request for owner 0x77 has settled, so the final comparison sees only what
  // the repeated calls for kOwner might add.
  const int served = server.Served();
  EXPECT_EQ(service->GetAvatar(0, {kMe, kOwner}), picture);
  // The hit moved kOwner from the second place back to the front and pushed 0x77 down by one.
  EXPECT_EQ(service->cache[0].owner_id, kOwner);
  EXPECT_EQ(service->cache[1].owner_id, 0x77u);
  EXPECT_EQ(service->GetAvatar(0, {kMe, kOwner}), picture);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(server.Served(), served);
}

TEST_F(AvatarService, NoUserOrNoOwnerGivesTheDefaultAndAsksNothing) {
  EXPECT_EQ(service->GetAvatar(0, {0, kOwner}), default_avatar);
  EXPECT_EQ(service->GetAvatar(3, {kMe, 0}), default_avatar);
  // An owner id of 0 marks an unused entry, so neither call took a place in the cache.
  EXPECT_EQ(service->cache[0].owner_id, 0u);
  EXPECT_LT(service->downloading, 0);
}

TEST_F(AvatarService, ChangingTheNumberToThreeReplacesTheEntryWithTheBuiltInAvatar) {
  server.AnswerFile(Textures({Tangler_AvatarPictureName(kOwner)}));
  service->GetAvatar(0, {kMe, kOwner});
  ASSERT_TRUE(Settle());
  ASSERT_NE(Picture(kOwner), nullptr);
  void* three = Util_FindResource(AVATAR_TEXTURE_DATA_KIND, 0, "avatar_0003"_kzhash, AVATAR_TEXTURE_TYPE, 0,
                                  nullptr, 0);
  ASSERT_NE(three, nullptr);
  EXPECT_EQ(service->GetAvatar(3, {kMe, kOwner}), three);
  EXPECT_EQ(service->cache[0].avatar_number, 3);
  EXPECT_EQ(service->cache[1].owner_id, 0u);  // one entry for the owner, not two
  EXPECT_EQ(Picture(kOwner), nullptr);        // its downloaded package went with it
  EXPECT_EQ(service->GetAvatar(3, {kMe, kOwner}), three);
  // A number with no texture installed falls back to the default.
  EXPECT_EQ(service->GetAvatar(9, {kMe, kOwner}), default_avatar);
  ASSERT_TRUE(Settle());
  EXPECT_EQ(server.Served(), 1);  // built-in avatars never download
}

// The cache holds ten entries. After kOwner and owners 1 to 9 it is full, with 9 in front and
// kOwner last; owner 10 then pushes kOwner out and leaves owner 1 last. Owners 1 to 10 use number
// 3, so they need no download.
TEST_F(AvatarService, AnEleventhOwnerDropsTheLeastRecentlyAskedAndUnloadsItsPackage) {
  server.AnswerFile(Textures({Tangler_AvatarPictureName(kOwner)}));
  service->GetAvatar(0, {kMe, kOwner});
  ASSERT_TRUE(Settle());
  ASSERT_NE(Picture(kOwner), nullptr);
  for (uint64_t owner = 1; owner <= 9; ++owner) service->GetAvatar(3, {kMe, owner});
  EXPECT_EQ(service->cache[AVATAR_CACHE_ENTRIES - 1].owner_id, kOwner);
  EXPECT_NE(Picture(kOwner), nullptr);
  service->GetAvatar(3, {kMe, 10});
  EXPECT_EQ(service->cache[0].owner_id, 10u);
  EXPECT_EQ(service->cache[AVATAR_CACHE_ENTRIES - 1].owner_id, 1u);
  EXPECT_EQ(Picture(kOwner), nullptr);
  // The evicted package must also give back its context, or later downloads would run out of them.
  for (int32_t used : service->context_in_use) EXPECT_EQ(used, 0);
}

TEST_F(AvatarService, AFailedDownloadKeepsTheDefaultAndIsAskedAgainAfterTheRetryPeriod) {
  const struct {
    const char* what;
    loopback_service::REPLY reply;
    std::vector<uint8_t> file;
  } cases[] = {
      {"no FILE", loopback_service::SOUND, {}},
      {"FAILED", loopback_service::FAILED_RESULT, Textures({Tangler_AvatarPictureName(kOwner)})},
      {"not a package", loopback_service::SOUND, package_test::Bytes(300, 5)},
  };
  uint64_t owner = kOwner;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    server.Answer(c.reply);
    server.AnswerFile(c.file);
    const int served = server.Served();
    // Each case takes a new owner, so no entry or countdown left by the case before can answer for
    // it.
    EXPECT_EQ(service->GetAvatar(0, {kMe, ++owner}), default_avatar);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(server.Served(), served + 1);
    EXPECT_EQ(service->GetAvatar(0, {kMe, owner}), default_avatar);
    EXPECT_GT(service->cache[0].retry_countdown, 59.0f);
    EXPECT_LE(service->cache[0].retry_countdown, AVATAR_RETRY_SECONDS);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(server.Served(), served + 1);  // not again while the countdown runs
    for (int32_t used : service->context_in_use) EXPECT_EQ(used, 0);
  }
  // The countdown ends: the picture is asked again, and now it comes.
  server.Answer(loopback_service::SOUND);
  server.AnswerFile(Textures({Tangler_AvatarPictureName(owner)}));
  // Shortens the wait to 1 ms; the 5 ms sleep then lets more time pass than is left, so the next
  // Update finds the countdown over.
  service->cache[0].retry_countdown = 0.001f;
  std::this_thread::sleep_for(std::chrono::milliseconds(5));
  service->Update();
  ASSERT_TRUE(Settle());
  EXPECT_EQ(service->GetAvatar(0, {kMe, owner}), Picture(owner));
  EXPECT_NE(Picture(owner), nullptr);
}

}  // namespace

class AvatarMatch : public match_fixture::GAME_START_TEST {};

TEST_F(AvatarMatch, APictureArrivesBetweenFramesOfAMatch) {
  SERVER server;
  g_server = &server;
  Tangler_SetServiceSeams(&kSeams);
  Tangler_GetServiceInstance().Init();
  server.AnswerFile(Textures({Tangler_AvatarPictureName(kOwner)}));
  package_test::TEST_HANDLER textures{AVATAR_TEXTURE_TYPE};
  Util_RegisterResourceHandler(&textures);
  auto service = std::make_unique<KZTANGLER::AVATAR_SERVICE>();
  service->Init();
  StartLiveGame(3);
  void* first = service->GetAvatar(0, {kMe, kOwner});
  int frames = 0;
  void* now = first;
  // The first answer is null here, so the loop ends at the first frame that returns a texture, or
  // after 3000 frames without one.
  while (frames < 3000 && now == first) {
    KZLIBRARY::RunUpdateFunctions();
    Player_StepGameFrame(1.0f / 60.0f);
    ++frames;
    now = service->GetAvatar(0, {kMe, kOwner});
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // The service has to go before the handler, the seams and the server pointer are taken away,
  // which is earlier than the end of its scope.
  service.reset();
  textures.Unlink();
  Tangler_SetServiceSeams(nullptr);
  g_server = nullptr;
  EXPECT_EQ(first, nullptr);  // no default avatar installed in a match
  EXPECT_NE(now, nullptr);
  EXPECT_GE(frames, 1);
  // GetAvatar was called every frame, yet a picture already on its way is not requested again.
  EXPECT_EQ(server.Served(), 1);
}

}  // namespace avatar_service_test
