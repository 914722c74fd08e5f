/*
 * Feeds touch, drag, pinch, net and clock commands to the console and compares the exact replies
 * with the state they leave in the world. FingerLog sits in that world and sums its input frame by
 * frame, because a drag or pinch has lifted its fingers again by the time the command returns.
 * Malformed lines must come back as errors.
 */
#include <gtest/gtest.h>

#include "support/consoleRig.h"

namespace {

// Records what the fingers did, frame by frame.
struct FingerLog : platform::Component {
    int frames = 0, maxTouches = 0;
    float dxSum = 0, mouseX = 0;
    std::vector<float> spacing;
    void Update() override {
        auto& in = world().input;
        ++frames;
        maxTouches = std::max(maxTouches, in.touchCount());
        // Movement is summed with exactly one finger down, so the two fingers of a pinch never
        // reach dxSum.
        if (in.touchCount() == 1) dxSum += in.touches()[0].dx;
        if (in.touchCount() == 2) spacing.push_back(std::abs(in.touches()[1].x - in.touches()[0].x));
        mouseX += in.getAxis("Mouse X");
    }
};

}  // namespace

TEST(SeaCommands, TouchDragAndPinchDriveTheFingers) {
    testrig::ConsoleRig rig;
    auto& log = rig.world.createObject("log").add<FingerLog>();
    EXPECT_EQ(rig("touch 0 began 100 200"), "touches 1\n");
    EXPECT_EQ(rig("touch 0 moved 130 200"), "touches 1\n");
    EXPECT_EQ(log.dxSum, 30);
    EXPECT_EQ(rig("touch 0 ended 130 200"), "touches 0\n");
    EXPECT_EQ(rig.world.input.touchCount(), 0);

    log.dxSum = 0;
    log.mouseX = 0;
    EXPECT_EQ(rig("drag 600 300 -120 0"), "ok\n");
    EXPECT_EQ(log.dxSum, -120);
    // The mouse axis gets a hundredth of the pixels, -120 giving -1.2, added up in floats and
    // hence the tolerance.
    EXPECT_NEAR(log.mouseX, -1.2f, 1e-4);
    EXPECT_EQ(rig.world.input.touchCount(), 0);
    EXPECT_EQ(rig.world.input.getAxis("Mouse X"), 0);

    EXPECT_EQ(rig("pinch 600 300 100"), "ok\n");
    EXPECT_EQ(log.maxTouches, 2);
    // The fingers start 200 apart and a D of 100 takes them to 300.
    EXPECT_FLOAT_EQ(log.spacing.front(), 200);
    EXPECT_FLOAT_EQ(log.spacing.back(), 300);
    EXPECT_EQ(rig.world.input.touchCount(), 0);

    for (const char* bad : {"touch 0 wiggle 1 1", "touch -1 began 1 1", "touch 0 began 1", "drag 1 2 3", "pinch x y z"}) {
        EXPECT_EQ(rig.console.execute(bad), app::Console::Result::Error) << bad;
    }
}

TEST(SeaCommands, NetAndClock) {
    testrig::ConsoleRig rig;
    EXPECT_EQ(rig("net off"), "net off\n");
    EXPECT_FALSE(rig.world.network.online);
    EXPECT_EQ(rig("net on"), "net on\n");
    EXPECT_TRUE(rig.world.network.online);
    EXPECT_EQ(rig("clock 7 5"), "clock 7:05\n");
    EXPECT_EQ(rig.world.weather.hour(), 7);
    EXPECT_EQ(rig("clock"), "clock 7:05\n");
    // Hours end at 23 and minutes at 59; both are needed, as whole numbers.
    for (const char* bad : {"net maybe", "clock 24 0", "clock 7 60", "clock 7", "clock 7.5 1"})
        EXPECT_EQ(rig.console.execute(bad), app::Console::Result::Error) << bad;
    const std::string help = rig("help");
    for (const char* c : {"touch ID", "drag X Y", "pinch X Y D", "net on|off", "clock [H M]"})
        EXPECT_NE(help.find(c), std::string::npos) << c;
}
