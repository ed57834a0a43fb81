/*
 * Exercises the simulator's fault plan. Set attaches a Fault to an operation. Take hands it out
 * while uses remain and returns nothing otherwise. Clear and ClearAll remove faults before their
 * uses run out. An `after` value lets that many requests through before the fault applies. The
 * gate test shows FaultGate queuing callbacks until Open runs them in order. After that it runs
 * each new callback immediately, while still counting it as held.
 */
#include "sim/FaultPlan.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

namespace camsim {
namespace {

using camera::protocol::Operation;
using camera::protocol::Status;

TEST(FaultPlan, CountsUsesAndForgetsClearedFaults) {
  FaultPlan plan;
  // The final 2 allows two uses: the next three Takes succeed, succeed, then find nothing.
  plan.Set(Operation::GetFlip, Fault{Status::Busy, {}, false, false, false, 2});
  // -1 never runs out, so five Takes in a row all return it.
  plan.Set(Operation::SetFlip, Fault{std::nullopt, {}, true, false, false, -1});
  plan.Set(Operation::Reboot, Fault{Status::Failed, {}, false, false, false, 0});  // no use at all

  EXPECT_EQ(plan.Take(Operation::GetFlip)->status, Status::Busy);
  EXPECT_TRUE(plan.Take(Operation::GetFlip));
  EXPECT_FALSE(plan.Take(Operation::GetFlip));
  EXPECT_FALSE(plan.Take(Operation::Reboot));
  // Each use of this fault reports dropReply.
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(plan.Take(Operation::SetFlip)->dropReply);
  // An operation with no fault set returns nothing.
  EXPECT_FALSE(plan.Take(Operation::KeepAlive));

  plan.Clear(Operation::SetFlip);
  EXPECT_FALSE(plan.Take(Operation::SetFlip));
  plan.Set(Operation::GetFlip, Fault{});
  plan.Set(Operation::SetFlip, Fault{});
  // ClearAll removes faults for every operation at once, including ones set just before.
  plan.ClearAll();
  EXPECT_FALSE(plan.Take(Operation::GetFlip));
  EXPECT_FALSE(plan.Take(Operation::SetFlip));
}

TEST(FaultPlan, CanFailOnlyTheNthRequest) {
  FaultPlan plan;
  // Only the status is given positionally; times and after are then set by name.
  Fault third{Status::Failed};
  third.times = 1;
  // after = 2 lets the first two requests through, so with times = 1 only the third one fails.
  third.after = 2;
  plan.Set(Operation::WhiteListImport, third);
  EXPECT_FALSE(plan.Take(Operation::WhiteListImport));
  EXPECT_FALSE(plan.Take(Operation::WhiteListImport));
  EXPECT_EQ(plan.Take(Operation::WhiteListImport)->status, Status::Failed);
  EXPECT_FALSE(plan.Take(Operation::WhiteListImport));
}

TEST(FaultGate, HoldsRequestsUntilItIsOpened) {
  FaultGate gate;
  std::vector<int> passed;
  // Nothing has been held yet, so a wait for one held request with a zero timeout fails at once.
  EXPECT_FALSE(gate.WaitUntilHeld(1, std::chrono::milliseconds(0)));
  gate.Hold([&] { passed.push_back(1); });
  gate.Hold([&] { passed.push_back(2); });
  // Both callbacks are queued and neither has run yet.
  EXPECT_TRUE(gate.WaitUntilHeld(2, std::chrono::milliseconds(0)));
  EXPECT_TRUE(passed.empty());
  gate.Open();
  EXPECT_EQ(passed, (std::vector<int>{1, 2}));
  // Once the gate is open, Hold runs the callback immediately.
  gate.Hold([&] { passed.push_back(3); });  // straight through
  EXPECT_EQ(passed, (std::vector<int>{1, 2, 3}));
  // The count includes requests passed through after opening: 2 held plus 1 gives 3.
  EXPECT_TRUE(gate.WaitUntilHeld(3, std::chrono::milliseconds(0)));
}

}  // namespace
}  // namespace camsim
