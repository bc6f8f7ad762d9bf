/*
 * Checks that usableCores counts the processors in this process's affinity mask rather than the
 * whole machine, first with the mask as inherited and then with the mask narrowed to one core.
 */
#include "platform/cores.h"

#include <gtest/gtest.h>
#include <sched.h>

#include <thread>

namespace {

TEST(CoresTest, countsTheCoresTheAffinityMaskAllows) {
  cpu_set_t all;
  ASSERT_EQ(sched_getaffinity(0, sizeof all, &all), 0);
  EXPECT_EQ(usableCores(), static_cast<unsigned>(CPU_COUNT(&all)));
  EXPECT_LE(usableCores(), std::thread::hardware_concurrency());
  // Held to one core, as a task set holds a process.
  int first = 0;
  while (!CPU_ISSET(first, &all)) first++;
  // The lowest core the inherited mask allows becomes the only one, so the narrowed mask is one
  // the process may run on.
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(first, &one);
  ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
  EXPECT_EQ(usableCores(), 1u);
  // Restoring the inherited mask keeps later tests in this process from running on a single core.
  ASSERT_EQ(sched_setaffinity(0, sizeof all, &all), 0);
}

}  // namespace
