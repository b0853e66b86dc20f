/*
 * Checks the clock in its two modes: the real one follows the system time and ignores Advance, the
 * fixed one starts at a given second and moves by what Advance adds. The mode is shared by the
 * whole program, so the fixture goes back to the real clock after each test.
 */
#include "platform/util/Clock.h"

#include <gtest/gtest.h>

#include <chrono>

namespace
{
class Clock_Test : public ::testing::Test
{
protected:
    void TearDown() override { Clock::Use_Real(); }
};

int64_t System_Seconds()
{
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}
} // namespace

TEST_F(Clock_Test, Real_Clock_Follows_The_System)
{
    Clock::Use_Real();
    EXPECT_FALSE(Clock::Is_Fixed());
    // The two readings are taken at different moments, so a second may tick over in between.
    EXPECT_NEAR(double(Clock::Now_Seconds()), double(System_Seconds()), 2.0);
    int64_t before = Clock::Now_Seconds();
    Clock::Advance(3600);
    EXPECT_LT(Clock::Now_Seconds() - before, 60) << "Advance must not move the real clock";
}

TEST_F(Clock_Test, Fixed_Clock_Moves_Only_Through_Advance)
{
    const int64_t start = 1767225600; // 2026-01-01 00:00 UTC
    Clock::Set_Fixed(start);
    EXPECT_TRUE(Clock::Is_Fixed());
    EXPECT_EQ(Clock::Now_Seconds(), start);

    // 0.6 s is no whole second yet; the next 0.6 makes 1.2, which shows as 1.
    Clock::Advance(0.6);
    EXPECT_EQ(Clock::Now_Seconds(), start);
    Clock::Advance(0.6);
    EXPECT_EQ(Clock::Now_Seconds(), start + 1);

    // A minute of 1/60 s frames is exactly a minute: fractions must not drift.
    Clock::Set_Fixed(start);
    for (int frame = 0; frame < 60 * 60; ++frame)
        Clock::Advance(1.0 / 60.0);
    EXPECT_EQ(Clock::Now_Seconds(), start + 60);

    Clock::Advance(86400.0 * 2);
    EXPECT_EQ(Clock::Now_Seconds(), start + 60 + 2 * 86400);

    // Setting again restarts from the new value, leftover fraction dropped.
    Clock::Advance(0.9);
    Clock::Set_Fixed(100);
    // With the old 0.9 still counted this would make 1.4 and read 101.
    Clock::Advance(0.5);
    EXPECT_EQ(Clock::Now_Seconds(), 100);

    Clock::Use_Real();
    EXPECT_NEAR(double(Clock::Now_Seconds()), double(System_Seconds()), 2.0);
}
