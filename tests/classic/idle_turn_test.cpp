// A turn without an action of the hero, over each classic game's timers.
#include <classic/idle_turn.h>
#include <gtest/gtest.h>
#include <timers.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> order;
void before_daemon(int) { order.push_back("before daemon"); }
void before_fuse(int) { order.push_back("before fuse"); }
void after_daemon(int) { order.push_back("after daemon"); }
void after_fuse(int) { order.push_back("after fuse"); }

TEST(IdleTurn, RunsBothPhasesInOrderAndCountsTheFusesDown) {
  order.clear();
  register_fuse(after_fuse, 0, 2, PHASE_AFTER);
  register_daemon(after_daemon, 0, PHASE_AFTER);
  register_fuse(before_fuse, 0, 1, PHASE_BEFORE);
  register_daemon(before_daemon, 0, PHASE_BEFORE);
  pass_idle_turn();
  EXPECT_EQ(order, (std::vector<std::string>{"before daemon", "before fuse", "after daemon"}));
  order.clear();
  pass_idle_turn();  // the AFTER fuse was counted down to its last turn
  EXPECT_EQ(order, (std::vector<std::string>{"before daemon", "after daemon", "after fuse"}));
}

}  // namespace
