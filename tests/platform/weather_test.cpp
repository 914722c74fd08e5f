/*
 * Checks the game clock, the temperature and icon derived from the weather state, and the touch
 * list. Only the first test needs a World, because there a DayCycle component advances
 * world.weather as frames run. The others call setters on a bare Weather or Input and read the
 * result straight back.
 */
#include "platform/sim/weather.h"

#include <gtest/gtest.h>

#include "platform/core/world.h"

using platform::Touch;
using platform::Weather;

TEST(Weather, ClockRunsOnScaledTimeAndWrapsAtMidnight) {
    platform::World w;
    w.createObject("sky").add<platform::DayCycle>();
    // At 2 game minutes per scaled second, 4 s take 23:50 to 23:58, and 2 s more add 4 minutes,
    // crossing midnight to 0:02.
    w.weather.minutesPerSecond = 2;
    w.weather.setTime(23, 50);
    w.run(4.0);  // 8 game minutes
    EXPECT_EQ(w.weather.hour(), 23);
    EXPECT_EQ(w.weather.minute(), 58);
    w.run(2.0);
    EXPECT_EQ(w.weather.hour(), 0);
    EXPECT_EQ(w.weather.minute(), 2);
    w.time.timeScale = 0;
    w.run(10.0);
    EXPECT_EQ(w.weather.minute(), 2);
}

TEST(Weather, SetValuesWrapIntoTheDay) {
    Weather w;
    w.setTime(7, 5);
    EXPECT_EQ(w.hour(), 7);
    EXPECT_EQ(w.minute(), 5);
    w.setHour(25);
    EXPECT_EQ(w.hour(), 1);
    EXPECT_EQ(w.minute(), 5);
    // The minute wraps on its own: -1 becomes 59 while the hour stays 1, with no borrow.
    w.setMinute(-1);
    EXPECT_EQ(w.hour(), 1);
    EXPECT_EQ(w.minute(), 59);
}

TEST(Weather, TemperatureFollowsTheHour) {
    Weather w;
    w.setTime(4, 0);
    EXPECT_EQ(w.temperature(), w.coldest);
    w.setTime(15, 0);
    EXPECT_EQ(w.temperature(), w.warmest);
    // Starting one below the coldest value lets 4:00 itself pass the strict comparison.
    int last = w.coldest - 1;
    for (int h = 4; h <= 15; ++h) {
        w.setTime(h, 0);
        EXPECT_GT(w.temperature(), last) << h;
        last = w.temperature();
    }
    w.setTime(23, 0);
    EXPECT_LT(w.temperature(), w.warmest);
    EXPECT_GT(w.temperature(), w.coldest);
}

TEST(Weather, KindPicksItsIconAndAnUnknownKindHasNone) {
    Weather w;
    ASSERT_FALSE(w.kinds.empty());
    w.setKind(1);
    ASSERT_TRUE(w.icon());
    EXPECT_EQ(w.icon()->name, w.kinds[1].icon->name);
    w.setKind(99);
    EXPECT_FALSE(w.icon());
}

TEST(Touches, DeltaFollowsTheFingerAndEndedFingersLeave) {
    platform::Input in;
    in.setTouch(0, Touch::Phase::Began, 100, 100);
    EXPECT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.touches()[0].dx, 0);
    // Aging closes a frame: the phase turns Stationary and the delta is cleared, so the next move,
    // from 100,100 to 130,90, reads as 30 and -10.
    in.ageTouches();
    EXPECT_EQ(in.touches()[0].phase, Touch::Phase::Stationary);
    in.setTouch(0, Touch::Phase::Moved, 130, 90);
    EXPECT_EQ(in.touches()[0].dx, 30);
    EXPECT_EQ(in.touches()[0].dy, -10);
    in.setTouch(1, Touch::Phase::Began, 400, 300);
    EXPECT_EQ(in.touchCount(), 2);
    in.ageTouches();
    EXPECT_EQ(in.touches()[0].dx, 0);
    in.setTouch(0, Touch::Phase::Ended, 130, 90);
    EXPECT_EQ(in.touchCount(), 2);  // an ending finger is still seen in its last frame
    in.ageTouches();
    ASSERT_EQ(in.touchCount(), 1);
    EXPECT_EQ(in.touches()[0].fingerId, 1);
}
