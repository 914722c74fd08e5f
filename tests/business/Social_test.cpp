// The maker's links, the gift panel and the push messages.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "business/services/PushMessages.h"
#include "business/services/URLS.h"
#include "business/services/giftmenu.h"
#include "common/keys.h"
#include "platform/core/world.h"
#include "support/gameRig.h"

using namespace platform;
using namespace game;
using testrig::count;
using testrig::kFrame;

namespace {

const std::string kSocial = "https://social.example.com/maker";
const std::string kChannel = "https://video.example.com/maker?view_as=subscriber";
// Already carries a query, so the language is expected to be joined to it with & and not with a
// second question mark.
const std::string kOtherApp = "https://store.example.com/apps/details?id=other";

// Builds the gift scene in a world whose store outlives it. A test can therefore set keys, enter,
// and enter again to see how the start treats them; each entry rebuilds the objects and refreshes
// the pointers here.
struct GiftTest : ::testing::Test {
    World world;
    giftmenu* c = nullptr;
    AudioSource* source = nullptr;
    // The panel is animated and is judged with isOpen, while the other objects are judged by their
    // active flag.
    Object *panel = nullptr, *fundal = nullptr, *rated = nullptr, *liked = nullptr, *subscribed = nullptr,
           *giftbox = nullptr;

    void SetUp() override {
        world.scenes.add(2, "MainMenu2", [this](World& w) {
            auto& o = w.createObject("gifts");
            source = &o.add<AudioSource>();
            c = &o.add<giftmenu>();
            c->click = testrig::shortClip("click");
            c->giftmenus = panel = &testrig::animated(w, "giftmenus", false);
            c->panelfundal = fundal = &testrig::hidden(w, "panelfundal");
            // The three gift objects and the gift box start visible, so finding one hidden after
            // the start proves that the component hid it.
            c->rated = rated = &w.createObject("rated");
            c->liked = liked = &w.createObject("liked");
            c->subscribed = subscribed = &w.createObject("subscribed");
            c->giftbox = giftbox = &w.createObject("giftbox");
            c->socialPage = kSocial;
            c->videoChannel = kChannel;
            c->otherAppPage = kOtherApp;
        });
    }
    void enter() {
        world.scenes.loadScene("MainMenu2");
        world.runFrames(2);
    }
    int32_t coins() { return keys::get(world.store, keys::coins); }
};

}  // namespace

// The parameter is joined with & when the address has a query already and with ? when it has none.
// Language 3 gives de and 6 gives zh, while 0 and 9, outside the known languages, fall back to en.
TEST(GiftRules, TheStorePageIsShownInThePlayersLanguage) {
    EXPECT_EQ(storePageIn("https://s.example.com/d?id=x", 3), "https://s.example.com/d?id=x&hl=de");
    EXPECT_EQ(storePageIn("https://s.example.com/d", 6), "https://s.example.com/d?hl=zh");
    EXPECT_EQ(storePageIn("https://s.example.com/d", 0), "https://s.example.com/d?hl=en");
    EXPECT_EQ(storePageIn("https://s.example.com/d", 9), "https://s.example.com/d?hl=en");
}

// The gifts pay 50, 30 and 30, so the coins go 0, 50, 80, 110. A gift is taken when it pays: its
// object is hidden and the count of gifts left drops. The third one also removes the gift box and
// closes the panel.
TEST_F(GiftTest, EachGiftPaysOnceOnlineOpensItsLinkAndTheLastClosesThePanel) {
    keys::set(world.store, keys::language, 2);
    enter();
    c->ShowMenu();
    EXPECT_TRUE(isOpen(panel));
    EXPECT_TRUE(fundal->activeSelf());

    world.network.online = false;
    // Offline the press must not use up the gift. No coins are paid and the object stays, so the
    // same press works later.
    c->LikeUs();
    EXPECT_EQ(coins(), 0);
    EXPECT_TRUE(liked->activeSelf());
    world.network.online = true;
    c->LikeUs();
    c->LikeUs();  // taken
    EXPECT_EQ(coins(), 50);
    EXPECT_FALSE(liked->activeSelf());
    c->Subscribe();
    EXPECT_EQ(coins(), 80);
    EXPECT_TRUE(giftbox->activeSelf());
    // Holds how many gifts are still to take: two are gone here and one is left. At 0 the gift box
    // goes too.
    EXPECT_EQ(c->luate, 1);
    c->RateUs();
    EXPECT_EQ(coins(), 110);
    EXPECT_EQ(keys::get(world.store, keys::rated), 1);
    EXPECT_FALSE(giftbox->activeSelf());
    EXPECT_FALSE(isOpen(panel));
    EXPECT_FALSE(fundal->activeSelf());
    // One link for each paid gift, in order of pressing; the offline and the repeated press opened
    // nothing. The store page alone gets the language, es for language 2.
    EXPECT_EQ(world.links.opened(), (std::vector<std::string>{kSocial, kChannel, kOtherApp + "&hl=es"}));
    // Opening the panel and the three paid presses make four, which leaves no sound for the
    // offline press or the repeated one.
    EXPECT_EQ(count(*source, "oneshot click"), 4u);
    // Longer than the seven seconds of the auto-close started by ShowMenu. When it fires on a
    // panel closed already, it must neither reopen it nor leave atins set.
    world.run(8);  // the pending auto-close leaves it closed
    EXPECT_FALSE(isOpen(panel));
    EXPECT_EQ(c->atins, 0);
}

TEST_F(GiftTest, TakenGiftsAreHiddenAtStartAndThePanelClosesItselfAfterSevenSeconds) {
    keys::set(world.store, keys::rated, 1);  // rated from the rate prompt
    enter();
    EXPECT_FALSE(rated->activeSelf());
    EXPECT_EQ(c->luate, 2);
    EXPECT_TRUE(giftbox->activeSelf());

    // The shared key at 1 means that something else holds the screen, so the panel refuses to open
    // until it is 0 again.
    keys::set(world.store, keys::apasat, 1);
    c->ShowMenu();
    EXPECT_FALSE(isOpen(panel));
    keys::set(world.store, keys::apasat, 0);
    c->ShowMenu();
    c->ShowMenu();  // up already
    // One sound for three presses: the blocked one and the one made while the panel was up stay
    // silent.
    EXPECT_EQ(count(*source, "oneshot click"), 1u);
    // Checks both sides of the limit: still open at 6.9 s, closed with its backdrop by 7.1 s.
    world.run(6.9);
    EXPECT_TRUE(isOpen(panel));
    world.run(0.2);
    EXPECT_FALSE(isOpen(panel));
    EXPECT_FALSE(fundal->activeSelf());

    // The rated key is still 1 from above, so with these two every gift is taken. The second entry
    // must then hide the box at its start, with no press to trigger it.
    keys::set(world.store, keys::liked, 1);
    keys::set(world.store, keys::subscribed, 1);
    enter();
    EXPECT_FALSE(giftbox->activeSelf());
    EXPECT_EQ(c->luate, 0);
}

TEST(URLS, OneDebounceForTheFourLinksOverOneAndAHalfSeconds) {
    World world;
    auto& o = world.createObject("urls");
    auto& src = o.add<AudioSource>();
    auto& u = o.add<URLS>();
    u.impact = testrig::shortClip("impact");
    u.socialPage = kSocial;
    u.webSite = "https://www.example.com/maker";
    u.developerPage = "https://store.example.com/developer?gl=GB";
    u.videoChannel = kChannel;
    // Lets the components start before the first press.
    world.frame(kFrame);
    u.OpenWEB();
    u.OpenFB();
    world.run(1.4);
    u.OpenYT();
    world.run(0.2);
    u.OpenGames();
    EXPECT_EQ(world.links.opened(),
              (std::vector<std::string>{"https://www.example.com/maker", "https://store.example.com/developer?gl=GB"}));
    EXPECT_EQ(count(src, "oneshot impact"), 2u);
}

// ---- Push ----

TEST(PushRules, SendersAreEscapedAndCutWithoutBreakingACharacterOrAnEscape) {
    struct Case {
        std::string in;
        size_t max;
        std::string out;
    } cases[] = {
        {"news", 200, "news"},
        {"a\nFAKE: line\r\t\x01\x7f\\", 200, "a\\nFAKE: line\\r\\t\\x01\\x7f\\\\"},
        {"\xc3\xa9t\xc3\xa9", 200, "\xc3\xa9t\xc3\xa9"},
        {"bad\xff\xc3", 200, "bad\\xff\\xc3"},
        {std::string(300, 'x'), 200, std::string(200, 'x')},
        {"ab\ncd", 3, "ab"},  // the escape would not fit whole
        {"\xe4\xb8\xad\xe4\xb8\xad\xe4\xb8\xad", 2, "\xe4\xb8\xad\xe4\xb8\xad"},
        // C1 controls, the line and paragraph separators, bidirectional overrides and isolates.
        {"a\xc2\x85" "b\xc2\x9b" "c\xc2\xa0", 200, "a\\u0085b\\u009bc\xc2\xa0"},
        {"x\xe2\x80\xa8y\xe2\x80\xa9", 200, "x\\u2028y\\u2029"},
        {"\xe2\x80\xae" "evil\xe2\x80\xac\xe2\x81\xa6\xe2\x81\xa9\xe2\x80\x8f", 200,
         "\\u202eevil\\u202c\\u2066\\u2069\xe2\x80\x8f"},
        // Not UTF-8: a surrogate, overlongs of two, three and four bytes, above U+10FFFF, F5..F7.
        {"s\xed\xa0\x80", 200, "s\\xed\\xa0\\x80"},
        {"\xc0\xaf\xe0\x80\xaf\xf0\x80\x80\xaf", 200,
         "\\xc0\\xaf\\xe0\\x80\\xaf\\xf0\\x80\\x80\\xaf"},
        {"\xf4\x90\x80\x80\xf5\x80\x80\x80\xf0\x9f\x9a\xa2", 200,
         "\\xf4\\x90\\x80\\x80\\xf5\\x80\\x80\\x80\xf0\x9f\x9a\xa2"},
        {"\xe2\x80\xae", 5, ""},  // the escape would not fit whole
    };
    for (auto& c : cases) EXPECT_EQ(escapeForLog(c.in, c.max), c.out) << c.in;
}

TEST(PushMessages, LogsTheSenderSafelyNeverTheTokenAndNothingAfterItsSceneIsGone) {
    World world;
    world.scenes.add(2, "MainMenu2", [](World& w) { w.createObject("push").add<PushMessages>(); });
    world.scenes.add(1, "MainMenu", [](World& w) { w.createObject("title"); });
    for (int visit = 0; visit < 2; ++visit) {  // a reload subscribes once again, not twice
        world.scenes.loadScene("MainMenu2");
        world.runFrames(2);
    }
    // Two visits and still one subscriber, so the first scene's component took its subscription
    // back when the reload destroyed it. Otherwise each message would be logged twice.
    EXPECT_EQ(world.push.messageSubscribers(), 1u);
    // The token is a credential, so the log may say that one came but not show it. The loop below
    // searches all lines for it, not just those of this component.
    world.push.receiveToken("tok-SECRET-123");
    world.push.receiveMessage("evil\nwarning: forged line");
    // An empty sender is still a message and gets its line, with nothing after the colon.
    world.push.receiveMessage("");
    world.frame(kFrame);
    std::vector<std::string> lines;
    for (auto& l : world.log.lines()) {
        EXPECT_EQ(l.text.find("SECRET"), std::string::npos);
        if (l.text.rfind("Received", 0) == 0) lines.push_back(l.text);
    }
    // The forged line break appears as a backslash and an n, so the message stays one log line and
    // cannot add a warning of its own.
    EXPECT_EQ(lines, (std::vector<std::string>{"Received registration token:",
                                               "Received a new message from:evil\\nwarning: forged line",
                                               "Received a new message from:"}));

    // Leaving the scene must end both subscriptions. The frame after the late message gives a
    // delayed delivery its chance too, so the missing line means that nobody was listening.
    world.scenes.loadScene("MainMenu");
    world.runFrames(2);
    EXPECT_EQ(world.push.tokenSubscribers(), 0u);
    world.push.receiveMessage("late");
    world.frame(kFrame);
    EXPECT_FALSE(world.log.contains("Received a new message from:late"));
}
