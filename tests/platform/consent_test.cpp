/*
 * Drives the consent dialog as a player would: it finds a shown button by its binding, presses it,
 * and reads the effect from the links the world opened, its log and a count of close callbacks.
 * Each test gets a world of its own, and runs a frame after showing the dialog before it looks for
 * buttons. The count tells a dialog the player closed from one that merely went away.
 */
#include "platform/net/consent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/world.h"

using namespace platform;

namespace {

// The shown, interactable buttons bound as `binding`, as the console would find them.
std::vector<Button*> shownButtons(World& world, const std::string& binding) {
    std::vector<Button*> out;
    world.forEachObject([&](Object& o) {
        // Destroyed objects are skipped, so a closed dialog counts as gone even before the next
        // frame removes it.
        if (o.destroyed() || !isShown(o)) return;
        if (auto* b = o.get<Button>(); b && b->interactable && b->boundTo(binding)) out.push_back(b);
    });
    return out;
}

bool press(World& world, const std::string& binding) {
    auto buttons = shownButtons(world, binding);
    // Two matches fail like none: pressing the first of several would hide a duplicated dialog.
    // True means that a button was pressed, not that its page opened.
    if (buttons.size() != 1) return false;
    buttons[0]->press();
    return true;
}

struct ConsentTest : ::testing::Test {
    World world;
    int closedCalls = 0;
    Object& show() {
        return consent::show(world, "https://www.example.com/terms", "https://www.example.com/privacy",
                             [this] { ++closedCalls; });
    }
};

TEST_F(ConsentTest, ShowsATextAndThreePressableButtonsThatOpenTheirPages) {
    Object& dialog = show();
    world.frame(1.0 / 60);
    EXPECT_EQ(world.find(consent::kDialogName), &dialog);
    EXPECT_TRUE(isShown(dialog));
    ASSERT_NE(dialog.findChild("Text"), nullptr);
    EXPECT_FALSE(dialog.findChild("Text")->get<Text>()->text.empty());
    for (const char* b : {consent::kTermsBinding, consent::kPrivacyBinding, consent::kCloseBinding}) {
        SCOPED_TRACE(b);
        EXPECT_EQ(shownButtons(world, b).size(), 1u);
    }

    ASSERT_TRUE(press(world, consent::kTermsBinding));
    ASSERT_TRUE(press(world, consent::kPrivacyBinding));
    EXPECT_EQ(world.links.opened(),
              (std::vector<std::string>{"https://www.example.com/terms", "https://www.example.com/privacy"}));
    EXPECT_EQ(closedCalls, 0);  // reading the pages is not closing
    EXPECT_TRUE(isShown(dialog));
}

TEST_F(ConsentTest, CloseCallsBackExactlyOnceAndRemovesTheDialog) {
    show();
    world.frame(1.0 / 60);
    // The pointer is kept because the search finds nothing once the dialog is closed. No frame may
    // run before the second press below, as the next one removes the objects.
    Button* close = shownButtons(world, consent::kCloseBinding).at(0);
    close->press();
    EXPECT_EQ(closedCalls, 1);
    // Gone from the screen at once, so nothing on it can be pressed again.
    EXPECT_TRUE(shownButtons(world, consent::kCloseBinding).empty());
    EXPECT_TRUE(shownButtons(world, consent::kTermsBinding).empty());
    close->press();  // a second press before the objects are gone
    EXPECT_EQ(closedCalls, 1);
    EXPECT_TRUE(world.links.opened().empty());

    world.frame(1.0 / 60);
    EXPECT_EQ(world.findAny(consent::kDialogName), nullptr);
    // Running on after the removal would bring out a callback that came late.
    world.run(1);
    EXPECT_EQ(closedCalls, 1);
}

TEST_F(ConsentTest, ADialogThatLeavesWithItsSceneWasNotClosed) {
    world.scenes.add(0, "a", [](World&) {});
    world.scenes.add(1, "b", [](World&) {});
    world.scenes.loadScene("a");
    world.frame(1.0 / 60);
    // Shown while scene "a" is current, so the dialog belongs to it and goes when "b" replaces it.
    show();
    world.frame(1.0 / 60);
    world.scenes.loadScene("b");
    world.runFrames(2);
    EXPECT_EQ(world.findAny(consent::kDialogName), nullptr);
    EXPECT_EQ(closedCalls, 0);
}

TEST_F(ConsentTest, AnEmptyOrNonWebPageIsRefusedAndLoggedNotOpened) {
    consent::show(world, "", "javascript:alert(1)", [this] { ++closedCalls; });
    world.frame(1.0 / 60);
    // Both presses must succeed: the buttons stay usable with bad addresses, and the refusal comes
    // only when the page is to be opened.
    ASSERT_TRUE(press(world, consent::kTermsBinding));
    ASSERT_TRUE(press(world, consent::kPrivacyBinding));
    EXPECT_TRUE(world.links.opened().empty());
    EXPECT_TRUE(world.log.contains("link not opened: javascript:alert(1)"));
}

}  // namespace
