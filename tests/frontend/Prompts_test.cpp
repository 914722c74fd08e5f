/*
 * Checks the three prompts a player can meet: the consent dialog, the request to rate the game and
 * the notice of a new version. Each test stores the keys a prompt depends on, lets the component
 * start in a simulated world, and then looks at visibility, saved keys and opened links. The
 * consent tests enter the same scene repeatedly over one store, which stands for repeated starts
 * of the game. The version tests download from a server on the local machine, so they have to wait
 * in real time while frames run.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "common/keys.h"
#include "frontend/PrivacyPolicy.h"
#include "frontend/RatePopUp.h"
#include "frontend/UpdateNow.h"
#include "platform/net/consent.h"
#include "platform/core/world.h"
#include "support/gameRig.h"
#include "support/LoopbackHttpServer.h"

using namespace platform;
using namespace game;

namespace {

using testrig::kFrame;
const std::string kStore = "https://store.example.com/apps/tidemoor";

// Finds a button a player could press at this moment: its object is neither destroyed nor hidden,
// and it is interactable. If several match, the last one visited wins; if none does, the result is
// null, so callers check before pressing unless an earlier step ensures a match.
Button* shownButton(World& world, const std::string& binding) {
    Button* found = nullptr;
    world.forEachObject([&](Object& o) {
        if (o.destroyed() || !isShown(o)) return;
        if (auto* b = o.get<Button>(); b && b->interactable && b->boundTo(binding)) found = b;
    });
    return found;
}

// ---- Consent ----

struct ConsentPromptTest : ::testing::Test {
    World world;
    void SetUp() override {
        // The component is created by the scene's builder, so entering the scene again gives a new
        // one, while the store outside the scene keeps its keys.
        world.scenes.add(0, "title", [](World& w) {
            auto& p = w.createObject("privacy").add<PrivacyPolicy>();
            p.termsPage = "https://www.example.com/terms";
            p.privacyPage = "https://www.example.com/privacy";
        });
    }
    void enterTitle() {
        world.scenes.loadScene("title");
        world.runFrames(2);
    }
};

TEST_F(ConsentPromptTest, ShowsAtEveryStartUntilClosedOnceThenNeverAgain) {
    enterTitle();
    // Fatal on null, because the button lookups that follow are dereferenced straight away.
    ASSERT_NE(shownButton(world, consent::kCloseBinding), nullptr);
    shownButton(world, consent::kTermsBinding)->press();
    EXPECT_EQ(world.links.opened(), std::vector<std::string>{"https://www.example.com/terms"});
    // Reading the terms is not accepting them: the flag still reads 0, which is why the next visit
    // shows the dialog again.
    EXPECT_EQ(keys::get(world.store, keys::policyy), 0);

    enterTitle();  // not closed: shown again, once
    int dialogs = 0;
    // Adds one for each object with the dialog's name, so a dialog surviving from the first visit
    // would bring the sum to 2.
    world.forEachObject([&](Object& o) { dialogs += o.name() == consent::kDialogName; });
    EXPECT_EQ(dialogs, 1);

    shownButton(world, consent::kCloseBinding)->press();  // closing is accepting
    EXPECT_EQ(keys::get(world.store, keys::policyy), 1);
    ASSERT_FALSE(world.log.lines().empty());
    EXPECT_EQ(world.log.lines().back().level, Log::Level::Warning);
    EXPECT_EQ(world.log.lines().back().text, "Policy Accepted");

    enterTitle();
    EXPECT_EQ(world.findAny(consent::kDialogName), nullptr);
}

TEST_F(ConsentPromptTest, ANewGameErasingTheFlagBringsTheDialogBack) {
    keys::set(world.store, keys::policyy, 1);
    enterTitle();
    EXPECT_EQ(world.findAny(consent::kDialogName), nullptr);
    // Removes the acceptance with everything else, and a missing flag counts as not accepted.
    world.store.eraseAll();
    enterTitle();
    EXPECT_NE(shownButton(world, consent::kCloseBinding), nullptr);
}

// ---- Rate prompt ----

struct RateRig {
    World world;
    Object& obj = world.createObject("rate");
    AudioSource& audio = obj.add<AudioSource>();
    Object& panel = world.createObject("ratepanel");
    std::shared_ptr<AudioClip> click = testrig::shortClip("click");

    // Stores the three keys, hides the panel and fills in the component's fields before the single
    // frame, in which the component decides whether to show. The returned reference belongs to the
    // rig's object, so it must not outlive the rig.
    RatePopUp& start(int32_t rated, int32_t biztut, int32_t ratelater) {
        keys::set(world.store, keys::rated, rated);
        keys::set(world.store, keys::biztut, biztut);
        keys::set(world.store, keys::ratelater, ratelater);
        // Hidden beforehand, so a visible panel is the component's doing.
        panel.setActive(false);
        auto& r = obj.add<RatePopUp>();
        r.ratepanel = &panel;
        r.click = click;
        r.storePage = kStore;
        world.frame(kFrame);
        return r;
    }
    size_t clicks() const { return testrig::count(audio, "oneshot click"); }
};
// Inherits the rig so that tests can use its members directly. The table test builds a separate
// rig for each case instead, as start adds a component each time.
struct RateTest : ::testing::Test, RateRig {};

TEST_F(RateTest, ShowsOnlyWhenNotRatedNoBusinessHintDueAndTwoTripsSinceLater) {
    struct Case {
        int32_t rated, biztut, ratelater;
        bool shown;
    };
    // A prompt needs all three conditions. With 0, 3, 2 it shows; a biztut of 2 blocks it even
    // with two trips; a ratelater of 1 is one trip short; and a rated of 1 blocks it however many
    // trips were made.
    const Case cases[] = {{0, 3, 2, true},  {0, 0, 7, true},  {0, 2, 2, false},
                          {1, 3, 5, false}, {0, 3, 1, false}, {0, 3, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rated) + " " + std::to_string(c.biztut) + " " + std::to_string(c.ratelater));
        EXPECT_EQ(rateDue(c.rated, c.biztut, c.ratelater), c.shown);
        RateRig t;
        t.start(c.rated, c.biztut, c.ratelater);
        EXPECT_EQ(t.panel.activeSelf(), c.shown);
    }
}

TEST_F(RateTest, LaterPutsThePromptOffAndLocksBothButtons) {
    auto& r = start(0, 3, 4);
    r.Later();
    EXPECT_FALSE(panel.activeSelf());
    // Back from 4 to 0, so two more trips are needed before the prompt is due again.
    EXPECT_EQ(keys::get(world.store, keys::ratelater), 0);
    EXPECT_EQ(clicks(), 1u);

    // Puts in a value that a second Later would reset to 0, so its survival shows that the press
    // was ignored.
    keys::set(world.store, keys::ratelater, 5);
    r.Later();
    r.RateGame();
    EXPECT_EQ(keys::get(world.store, keys::ratelater), 5);
    EXPECT_EQ(keys::get(world.store, keys::rated), 0);
    EXPECT_TRUE(world.links.opened().empty());
    EXPECT_EQ(clicks(), 1u);
}

TEST_F(RateTest, RateGameOpensTheStorePageOnceAndKeepsThePromptAwayForGood) {
    auto& r = start(0, 3, 2);
    r.RateGame();
    r.RateGame();
    r.Later();
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_EQ(keys::get(world.store, keys::rated), 1);
    // Rating leaves the trip count at 2, which would still be enough for the prompt. It is the
    // rated flag alone that keeps it away.
    EXPECT_EQ(keys::get(world.store, keys::ratelater), 2);
    EXPECT_EQ(world.links.opened(), std::vector<std::string>{kStore});
    EXPECT_EQ(clicks(), 1u);
}

// ---- Version prompt ----

TEST(VersionText, OnlyAPlausibleVersionCounts) {
    struct Case {
        const char* name;
        std::string text;
        std::optional<std::string> version;
    };
    // The length is given because the text ends in a NUL, where a plain C string would stop. The
    // literal is split after 7f because E is a hex digit and would otherwise be read as part of
    // the escape.
    const std::string binary("\x7f" "ELF\x02\x01\x01\x00", 8);
    std::string wide;
    // Eight characters of two bytes each make 16 bytes, well under the limit of 64, so the
    // rejection can only come from the characters themselves.
    for (int i = 0; i < 8; ++i) wide += "\xc3\xa9";  // é
    // White space around the text is removed first, and then 1 to 64 permitted characters must
    // remain. That is why 64 digits between line ends still pass, while 65 digits or a space in
    // the middle give no version. The text with a NUL is split before the 3 so that the octal
    // escape does not swallow it.
    const Case cases[] = {
        {"plain", "1.1", "1.1"},
        {"surrounded by white space", " \t1.2.3\r\n", "1.2.3"},
        {"letters, dashes and plus signs", "2.0-rc1+build.7", "2.0-rc1+build.7"},
        {"64 characters", std::string(64, '9'), std::string(64, '9')},
        {"64 characters on their own line", "\n" + std::string(64, '9') + "\n", std::string(64, '9')},
        {"empty", "", std::nullopt},
        {"blank", " \r\n\t", std::nullopt},
        {"65 characters", std::string(65, '9'), std::nullopt},
        {"a space inside", "1.0 beta", std::nullopt},
        {"binary", binary, std::nullopt},
        {"a NUL inside", std::string("1.2\0" "3", 5), std::nullopt},
        {"a control character", "1.2\x1b[2J", std::nullopt},
        {"letters beyond a-z", wide, std::nullopt},
        {"markup", "<html>1.2</html>", std::nullopt},
        {"two lines", "1.2\n1.3", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(versionFromText(c.text), c.version);
    }
}

TEST(VersionText, TheRegionQueryJoinsTheStoreLink) {
    // The separator depends on what is there: "?" without a query, "&" after an existing one, and
    // nothing if the link already ends in either. A fragment such as "#top" stays at the end,
    // since a query placed behind it would belong to the fragment.
    EXPECT_EQ(withQuery("https://s.example.com/app", "gl=GB"), "https://s.example.com/app?gl=GB");
    EXPECT_EQ(withQuery("https://s.example.com/app?id=7", "gl=GB"), "https://s.example.com/app?id=7&gl=GB");
    EXPECT_EQ(withQuery("https://s.example.com/app?", "gl=GB"), "https://s.example.com/app?gl=GB");
    EXPECT_EQ(withQuery("https://s.example.com/app?id=7&", "gl=GB"), "https://s.example.com/app?id=7&gl=GB");
    EXPECT_EQ(withQuery("https://s.example.com/app#top", "gl=GB"), "https://s.example.com/app?gl=GB#top");
}

struct UpdateNowRig {
    World world;
    testsupport::LoopbackHttpServer server;
    Object& prompt = world.createObject("newVersionAvailable");

    // The fields are set between adding the component and the first frame, so the check starts
    // with the right address and timeout. The caller chooses whether the prompt begins visible,
    // which lets it pick the state opposite to the expected outcome.
    UpdateNow& start(const std::string& url, bool promptActive, double timeout = 10) {
        prompt.setActive(promptActive);
        auto& u = world.createObject("update").add<UpdateNow>();
        u.URL = url;
        u.storePage = kStore;
        u.newVersionAvailable = &prompt;
        u.timeoutSeconds = timeout;
        world.frame(kFrame);
        return u;
    }
    // Frames until the download has been handed over (at a frame's start), within a real-time bound.
    void finishDownload() {
        // Uses the real clock because the reply arrives over a real connection, however much
        // simulated time the frames add up to. The short sleep below gives the server time to
        // answer.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (world.http.inFlight() > 0 && std::chrono::steady_clock::now() < deadline) {
            world.frame(kFrame);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        // Leaves only this helper when it fails, not the calling test, which goes on to its own
        // checks.
        ASSERT_EQ(world.http.inFlight(), 0u) << "the download never ended";
    }
};
struct UpdateNowTest : ::testing::Test, UpdateNowRig {};

TEST_F(UpdateNowTest, ComparesTheDownloadedVersionOnlyOnceItHasArrived) {
    struct Case {
        const char* name;
        const char* stored;  // nullptr: nothing stored yet
        int status;
        std::string body;
        bool shown;
        const char* latest;
    };
    // Any difference counts as a new version, even the case of a letter, but only after trimming:
    // " 1.1\r\n" equals a stored "1.1". The status matters as well, since a 500 with the body
    // "1.1" shows nothing, and 200 letters are too long to be a version.
    const Case cases[] = {
        {"newer version", "1.0", 200, "1.1", true, "1.1"},
        {"first start", nullptr, 200, "1.1\n", true, "1.1"},
        {"same version", "1.1", 200, "1.1", false, "1.1"},
        {"same version with a line end", "1.1", 200, " 1.1\r\n", false, "1.1"},
        {"case matters", "1.1a", 200, "1.1A", true, "1.1A"},
        {"not found", "1.0", 404, "Not Found", false, ""},
        {"server error", "1.0", 500, "1.1", false, ""},
        {"empty body", "1.0", 200, "", false, ""},
        {"blank body", "1.0", 200, " \n", false, ""},
        {"not a version file", "1.0", 200, std::string(200, 'x'), false, ""},
        {"binary text", "1.0", 200, std::string("\x01\x02\xff\xfe", 4), false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UpdateNowRig t;
        if (c.stored) keys::set(t.world.store, keys::curversion, c.stored);
        t.server.respond("/version.txt", c.status, c.body);
        // The prompt starts in the other state, so either outcome is the component's doing.
        auto& u = t.start(t.server.url("/version.txt"), !c.shown);
        EXPECT_EQ(u.CurVersion, c.stored ? c.stored : "");
        EXPECT_EQ(t.prompt.activeSelf(), !c.shown);  // nothing decided before the reply
        t.finishDownload();
        EXPECT_EQ(t.prompt.activeSelf(), c.shown);
        EXPECT_EQ(u.latestVersion, c.latest);
        EXPECT_EQ(t.server.requests("/version.txt"), 1u);
        EXPECT_EQ(keys::get(t.world.store, keys::curversion), c.stored ? c.stored : "");  // only UpdateGame stores
        u.UpdateGame();  // and it stores only a version that arrived
        // The expected value is the downloaded version if there is one, otherwise the stored one,
        // otherwise an empty text. Testing *c.latest asks whether the text has a first character:
        // "first start" ends with "1.1", "not found" keeps "1.0".
        EXPECT_EQ(keys::get(t.world.store, keys::curversion), *c.latest ? c.latest : c.stored ? c.stored : "");
    }
}

TEST_F(UpdateNowTest, NoAnswerAtAllKeepsThePromptHidden) {
    struct Case {
        const char* name;
        std::function<std::string(testsupport::LoopbackHttpServer&)> url;
    };
    const Case cases[] = {
        {"no address set", [](auto&) { return std::string(); }},
        {"nothing listening",
         [](auto&) {
             uint16_t port;
             {
                 // Opened just to obtain a port number. The server is destroyed at the end of this
                 // block, so a connection to the port then finds no listener.
                 testsupport::LoopbackHttpServer gone;
                 port = gone.port();
             }
             return "http://127.0.0.1:" + std::to_string(port) + "/version.txt";
         }},
        {"no reply in time",
         [](auto& s) {
             // The request is left without an answer, so only the timeout of 0.3 s can end it, far
             // within the five seconds finishDownload allows.
             s.hang("/version.txt");
             return s.url("/version.txt");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UpdateNowRig t;
        keys::set(t.world.store, keys::curversion, "1.0");
        // The prompt begins visible here, so finding it hidden afterwards means that the failed
        // check hid it.
        auto& u = t.start(c.url(t.server), true, 0.3);
        t.finishDownload();
        EXPECT_FALSE(t.prompt.activeSelf());
        EXPECT_EQ(u.latestVersion, "");
        u.UpdateGame();  // even if pressed, a failed check stores nothing
        EXPECT_EQ(keys::get(t.world.store, keys::curversion), "1.0");
    }
}

TEST_F(UpdateNowTest, UpdateGameStoresTheVersionOpensTheStoreAndThePromptStaysAwayUntilTheFileChanges) {
    keys::set(world.store, keys::curversion, "1.0");
    server.respond("/version.txt", 200, "1.1\n");
    auto& u = start(server.url("/version.txt"), false);
    finishDownload();
    ASSERT_TRUE(prompt.activeSelf());
    u.UpdateGame();
    EXPECT_EQ(keys::get(world.store, keys::curversion), "1.1");
    // The region is joined with "?" because the store link has no query of its own.
    EXPECT_EQ(world.links.opened(), std::vector<std::string>{kStore + "?gl=GB"});

    {  // the next start of the scene, same file
        // A separate world stands for the next start, and only the saved version is carried over
        // from the first. The names inside this block must go through next, since the plain ones
        // still mean the fixture's own rig.
        UpdateNowRig next;
        keys::set(next.world.store, keys::curversion, keys::get(world.store, keys::curversion));
        next.server.respond("/version.txt", 200, "1.1\n");
        next.start(next.server.url("/version.txt"), true);
        next.finishDownload();
        EXPECT_FALSE(next.prompt.activeSelf());
    }

    u.OpenURL("https://www.example.com/news");
    // OpenURL passes the address on unchanged, without the region that UpdateGame adds.
    EXPECT_EQ(world.links.opened().back(), "https://www.example.com/news");
}

}  // namespace
