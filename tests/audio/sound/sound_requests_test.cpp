#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "audio/sound/sound_requests.h"
#include "audio/sound/voice.h"
#include "engine/resource/resource_context.h"

namespace sound_requests_test {

// A package of four sound items whose reads complete when the test says,
// or within the call when `at_once` is set.
class READ_CONTEXT final : public KZRESOURCECONTEXT {
 public:
  RESOURCE_ITEM items[4] = {{1, AUDIO_SOUND_RESOURCE_TYPE, 0, {0}},
                            {2, AUDIO_SOUND_RESOURCE_TYPE, 0, {0}},
                            {3, AUDIO_SOUND_RESOURCE_TYPE, 0, {0}},
                            {4, AUDIO_SOUND_RESOURCE_TYPE, 0, {0}}};
  int data[4] = {10, 20, 30, 40};
  struct READ {
    RESOURCE_ITEM* item;
    KZRESOURCE_DATA_CALLBACK callback;
    uintptr_t user;
  };
  std::vector<READ> reads;
  int at_once = 0;
  int Unload() override { return 1; }
  int Load(const KZLOAD_REQUEST&) override { return 0; }
  RESOURCE_ITEM* FindItem(uint32_t name, uint32_t type, KZRESOURCECONTEXT** out) override {
    for (RESOURCE_ITEM& i : items)
      if (i.name_hash == name && i.type_hash == type) {
        if (out) *out = this;
        return &i;
      }
    return nullptr;
  }
  void* Data(const RESOURCE_ITEM* item) { return &data[item - items]; }
  void* GetData(RESOURCE_ITEM* item, uint32_t kind, uint32_t, KZRESOURCE_DATA_CALLBACK callback,
                uintptr_t user) override {
    EXPECT_EQ(kind, AUDIO_SOUND_DATA_KIND);
    if (at_once) {
      callback(Data(item), kind, this, item, user);
      return Data(item);
    }
    reads.push_back({item, callback, user});
    return nullptr;
  }
  void Complete(size_t i) { reads[i].callback(Data(reads[i].item), AUDIO_SOUND_DATA_KIND, this, reads[i].item, reads[i].user); }
};

std::vector<int> done;
void Done(void* data, void* user) {
  done.push_back(*static_cast<int*>(data) + int(reinterpret_cast<intptr_t>(user)));
}

class SoundRequests : public ::testing::Test {
 protected:
  void SetUp() override {
    done.clear();
    Audio_ResetSoundRequests();
  }
  void* Ask(uint32_t name, int32_t priority, intptr_t tag = 0) {
    return Audio_RequestSound(&c, name, priority, &Done, reinterpret_cast<void*>(tag), nullptr, nullptr);
  }
  std::vector<int32_t> Pending() {
    const AUDIO_SOUND_REQUEST* list[8];
    int32_t n = Audio_GetPendingSoundRequests(list, 8);
    std::vector<int32_t> p;
    for (int32_t i = 0; i < n && i < 8; ++i) p.push_back(list[i]->priority);
    return p;
  }
  READ_CONTEXT c;
};

TEST_F(SoundRequests, OneReadInFlightAndTheNextWaitsTheDelay) {
  EXPECT_EQ(Ask(1, 0), nullptr);
  EXPECT_EQ(Ask(2, 0), nullptr);
  EXPECT_EQ(c.reads.size(), 1u);
  EXPECT_EQ(Ask(1, 9), nullptr);  // the running read serves it
  EXPECT_EQ(Pending().size(), 1u);
  Audio_UpdateSoundRequests(1.0f);
  EXPECT_EQ(c.reads.size(), 1u);
  c.Complete(0);
  EXPECT_EQ(done, std::vector<int>{10});
  EXPECT_FLOAT_EQ(Audio_GetSoundRequestDelay(), 0.05f);
  Audio_UpdateSoundRequests(0.03f);
  EXPECT_EQ(c.reads.size(), 1u);
  Audio_UpdateSoundRequests(0.03f);
  ASSERT_EQ(c.reads.size(), 2u);
  EXPECT_EQ(c.reads[1].item, &c.items[1]);
  EXPECT_EQ(Audio_GetSoundRequestsInFlight(), 1);
}

TEST_F(SoundRequests, AReadDeliveredWithinTheCallFillsTheOutputs) {
  c.at_once = 1;
  KZRESOURCECONTEXT* holder = reinterpret_cast<KZRESOURCECONTEXT*>(1);
  RESOURCE_ITEM* item = nullptr;
  EXPECT_EQ(Audio_RequestSound(&c, 3, 0, &Done, nullptr, &holder, &item), &c.data[2]);
  EXPECT_EQ(holder, &c);
  EXPECT_EQ(item, &c.items[2]);
  EXPECT_EQ(done, std::vector<int>{30});
  EXPECT_EQ(Audio_GetSoundRequestsInFlight(), 0);
  EXPECT_EQ(Audio_RequestSound(&c, 99, 0, &Done, nullptr, &holder, &item), nullptr);
  EXPECT_EQ(holder, nullptr);
  EXPECT_EQ(item, nullptr);
}

TEST_F(SoundRequests, PriorityPlacementAndDuplicatesReplace) {
  struct CASE {
    int32_t first, second, added;
    std::vector<int32_t> order;
  };
  for (const CASE& t : {CASE{5, 3, 10, {5, 10, 3}}, CASE{5, 20, 10, {5, 20, 10}}}) {
    Audio_ResetSoundRequests();
    c.reads.clear();
    Ask(4, 0);  // in flight
    Ask(1, t.first);
    Ask(2, t.second);
    Ask(3, t.added);
    EXPECT_EQ(Pending(), t.order);
  }
  // Asking again for a waiting item replaces it: new priority, callback data.
  Ask(2, 1, 7);
  EXPECT_EQ(Pending(), (std::vector<int32_t>{5, 10, 1}));
  c.Complete(c.reads.size() - 1);
  for (int i = 0; i < 3; ++i) {
    Audio_UpdateSoundRequests(1.0f);
    c.Complete(c.reads.size() - 1);
  }
  EXPECT_EQ(done, (std::vector<int>{40, 10, 30, 27}));
}

TEST_F(SoundRequests, AResetIgnoresLateCompletions) {
  Ask(1, 0);
  Audio_ResetSoundRequests();
  // The same record serves a new read of another item before the old one lands.
  Ask(2, 0);
  c.Complete(0);
  EXPECT_TRUE(done.empty());
  EXPECT_EQ(Audio_GetSoundRequestsInFlight(), 1);
  c.Complete(1);
  EXPECT_EQ(done, std::vector<int>{20});
}

TEST_F(SoundRequests, AFullPoolRefuses) {
  Ask(1, 0);
  // 127 waiting requests for distinct items fill the pool.
  std::vector<std::unique_ptr<READ_CONTEXT>> others;
  for (int i = 0; i < AUDIO_SOUND_REQUEST_COUNT - 1; ++i) {
    others.push_back(std::make_unique<READ_CONTEXT>());
    Audio_RequestSound(others.back().get(), 1, 0, &Done, nullptr, nullptr, nullptr);
  }
  EXPECT_EQ(Audio_GetPendingSoundRequests(nullptr, 0), AUDIO_SOUND_REQUEST_COUNT - 1);
  EXPECT_EQ(Ask(2, 0), nullptr);
  EXPECT_EQ(Audio_GetPendingSoundRequests(nullptr, 0), AUDIO_SOUND_REQUEST_COUNT - 1);
}

}  // namespace sound_requests_test
