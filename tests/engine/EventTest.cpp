/*
 * Pins the order in which an event calls its subscribers and what happens when they are added or
 * removed, also in the middle of a raise. Each subscriber appends its mark to a shared string, so
 * one comparison shows who was called and in what order.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/Event.h"

namespace {

struct Listener {
  std::string* log;
  void Hit() { *log += "h"; }
  void Other() { *log += "o"; }
};

TEST(Event, CallsInSubscriptionOrderAndRemovesMembersByIdentity) {
  std::string log;
  Listener a{&log}, b{&log};
  engine::Event<> ev;
  ev.Raise();  // nobody listening: nothing happens
  ev.Add<&Listener::Hit>(&a);
  ev.Add<&Listener::Other>(&a);
  ev.Add([&] { log += "f"; });
  ev.Add<&Listener::Hit>(&b);
  ev.Raise();
  EXPECT_EQ(log, "hofh");
  ev.Remove<&Listener::Hit>(&a);
  log.clear();
  ev.Raise();
  EXPECT_EQ(log, "ofh");
}

TEST(Event, RemovingAMemberTwiceSubscribedTakesTheLatestSubscription) {
  std::string log;
  Listener a{&log};
  engine::Event<> ev;
  ev.Add<&Listener::Hit>(&a);
  ev.Add([&] { log += "f"; });
  ev.Add<&Listener::Hit>(&a);
  ev.Remove<&Listener::Hit>(&a);
  ev.Raise();
  // Dropping the earlier subscription instead would have given "fh".
  EXPECT_EQ(log, "hf");
}

TEST(Event, SubscriberRemovedDuringARaiseIsNotCalledLaterInItAndTheOnesAfterItStillAre) {
  std::string log;
  engine::Event<int> ev;
  // Captured by reference, because the id is known only once the second subscriber has been added,
  // after the lambda that removes it.
  engine::Event<int>::Id second = 0;
  ev.Add([&](int v) {
    log += std::to_string(v);
    ev.Remove(second);
    ev.Add([&](int) { log += "late"; });  // joins from the next raise
  });
  second = ev.Add([&](int) { log += "second"; });
  ev.Add([&](int) { log += "third"; });
  ev.Raise(1);
  EXPECT_EQ(log, "1third");
  log.clear();
  ev.Raise(2);
  // The second raise adds another late subscriber, but only the one from the first raise is
  // called. Removing the same id again changes nothing.
  EXPECT_EQ(log, "2thirdlate");
}

TEST(Event, SubscriberThatRemovesItselfDuringARaiseLeavesTheOthersCalled) {
  std::string log;
  engine::Event<> ev;
  engine::Event<>::Id self = 0;
  ev.Add([&] { log += "a"; });
  self = ev.Add([&] {
    log += "once";
    ev.Remove(self);
  });
  ev.Add([&] { log += "c"; });
  ev.Raise();
  ev.Raise();
  EXPECT_EQ(log, "aoncecac");
}

}  // namespace
