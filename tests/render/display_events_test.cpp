// Display-event handlers: one dispatch per display change, in the order the
// handlers were registered, and a ring that unregistering cannot break.
#include <gtest/gtest.h>

#include <string>

#include "render/display/display.h"

namespace display_events_test {

std::string heard;

class PROBE final : public DISPLAYEVENT_HANDLER {
 public:
  explicit PROBE(char name) : name_(name) {}
  void OnDisplayChanged(int32_t argument) override {
    EXPECT_EQ(argument, 0);
    heard += name_;
  }

 private:
  char name_;
};

TEST(DisplayEvents, OneDispatchAChangeInRegistrationOrder) {
  PROBE a('A'), b('B'), c('C');
  Gfx_DispatchDisplayEvents();  // whatever changed before this test
  DISPLAYEVENT_HANDLER::Register(&a);
  DISPLAYEVENT_HANDLER::Register(&b);
  DISPLAYEVENT_HANDLER::Register(&b);  // once only
  heard.clear();
  Gfx_DispatchDisplayEvents();
  EXPECT_EQ(heard, "") << "no change, no dispatch";
  Gfx_BumpDisplayGeneration();
  Gfx_BumpDisplayGeneration();  // two changes between frames: one dispatch
  Gfx_DispatchDisplayEvents();
  Gfx_DispatchDisplayEvents();
  EXPECT_EQ(heard, "AB");
  // Unregistering twice leaves the ring whole.
  DISPLAYEVENT_HANDLER::Register(&c);
  DISPLAYEVENT_HANDLER::Unregister(&b);
  DISPLAYEVENT_HANDLER::Unregister(&b);
  EXPECT_EQ(b.IsRegistered(), 0);
  EXPECT_EQ(b.next, &b);
  heard.clear();
  Gfx_BumpDisplayGeneration();
  Gfx_DispatchDisplayEvents();
  EXPECT_EQ(heard, "AC");
  DISPLAYEVENT_HANDLER::Unregister(&a);
  DISPLAYEVENT_HANDLER::Unregister(&c);
  heard.clear();
  Gfx_BumpDisplayGeneration();
  Gfx_DispatchDisplayEvents();
  EXPECT_EQ(heard, "");
}

}  // namespace display_events_test
