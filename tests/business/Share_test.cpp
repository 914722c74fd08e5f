// Sharing a screenshot: the one-time gift, the press debounce, the picture saved whole in the
// private cache folder and handed to the share sheet, and nothing shared when the capture or the
// write fails.

#include "business/services/Share.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "common/keys.h"
#include "platform/media/png.h"
#include "platform/core/world.h"
#include "support/gameRig.h"

using namespace platform;
using namespace game;

namespace {

// Draws a fixed pattern: red top rows, the rest blue, like a frame read back upright.
struct PatternPresenter : Presenter {
    int drawn = 0;
    bool fail = false;
    int w = 0, h = 0;
    bool draw(World&, int width, int height, std::string* why) override {
        if (fail) return *why = "no GL here", false;
        ++drawn, w = width, h = height;
        return true;
    }
    bool readFrame(RgbImage& out, std::string*) override {
        out.width = w, out.height = h;
        out.rgb.assign(size_t(w) * h * 3, 0);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) out.rgb[(size_t(y) * w + x) * 3 + (y < h / 4 ? 0 : 2)] = 255;
        return true;
    }
};

struct ShareTest : ::testing::Test, testrig::Rig {
    std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("tidemoor-share-" + std::to_string(::getpid()));
    PatternPresenter* presenter = nullptr;
    Share* share = nullptr;
    ShareBtn* plain = nullptr;
    Image* image = nullptr;

    void SetUp() override {
        std::filesystem::remove_all(root);
        world.share.setCacheRoot(root.string());
        auto p = std::make_unique<PatternPresenter>();
        presenter = p.get();
        world.display.setPresenter(std::move(p));
        world.screen.setResolution(64, 36, false);
        world.resources.addSprite("share2");
        world.resources.addSprite("fb+share");
        auto& o = world.createObject("share");
        o.add<AudioSource>();
        image = &o.add<Image>();
        share = &o.add<Share>();
        share->sharebutton = image;
        share->click = testrig::clip("click");
        plain = &world.createObject("sharebtn").add<ShareBtn>();
        world.runFrames(1);
    }
    void TearDown() override { std::filesystem::remove_all(root); }
    std::filesystem::path file() const { return root / "tidemoor" / "shared img.png"; }
    int cash() const { return keys::get(world.store, keys::cash); }
};

TEST_F(ShareTest, TheFirstPressGivesTheGiftOnceAndSharesTheFrameAsDrawn) {
    EXPECT_EQ(image->sprite->path, "share2");
    share->ShareNow();
    EXPECT_EQ(cash(), 100000);  // at the press, before the capture
    EXPECT_EQ(image->sprite->path, "fb+share");
    EXPECT_TRUE(world.share.opened().empty());  // the capture waits for the end of the frame
    world.runFrames(1);
    ASSERT_EQ(world.share.opened().size(), 1u);
    const ShareRequest& r = world.share.opened()[0];
    EXPECT_EQ(r.file, file().string());
    EXPECT_EQ(r.subject, "Tap to share");
    EXPECT_EQ(r.text, "Tidemoor - Play now!");

    std::ifstream in(file(), std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    RgbImage back;
    int colorType = -1;
    ASSERT_TRUE(decodePng(bytes, back, &colorType, nullptr));
    EXPECT_EQ(colorType, 2);
    EXPECT_EQ(back.width, 64);
    EXPECT_EQ(back.height, 36);
    EXPECT_EQ(back.rgb[0], 255);                          // top row red
    EXPECT_EQ(back.rgb[(size_t(35) * 64) * 3 + 2], 255);  // bottom row blue
    struct stat st {};
    ASSERT_EQ(::stat((root / "tidemoor").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    ASSERT_EQ(::stat(file().c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 077, 0u);  // nobody else reads the player's screen

    // The debounce holds for 1.5 s; after it, a press shares again but gives nothing.
    share->ShareNow();
    world.runFrames(1);
    EXPECT_EQ(world.share.opened().size(), 1u);
    world.run(1.6);
    EXPECT_EQ(keys::get(world.store, keys::apasat), 0);
    share->ShareNow();
    world.runFrames(1);
    EXPECT_EQ(world.share.opened().size(), 2u);
    EXPECT_EQ(cash(), 100000);
    EXPECT_EQ(keys::get(world.store, keys::shared), 1);
}

TEST_F(ShareTest, NoCaptureMeansNoShareAndTheGiftStays) {
    struct Case {
        const char* what;
        std::function<void(ShareTest&)> breakIt;
    };
    for (const Case& c : {Case{"0 by 0", [](ShareTest& t) { t.world.screen.setResolution(0, 0, false); }},
                          Case{"minimised", [](ShareTest& t) { t.world.screen.minimized = true; }},
                          Case{"no GL", [](ShareTest& t) { t.presenter->fail = true; }},
                          Case{"cache unwritable", [](ShareTest& t) {
                                   std::filesystem::create_directories(t.root);
                                   std::ofstream(t.root / "tidemoor") << "a file, not a folder";
                               }}}) {
        SCOPED_TRACE(c.what);
        struct Fresh : ShareTest {
            void TestBody() override {}
        } t;  // a game of its own: no earlier press, gift or broken screen carries over
        t.SetUp();
        c.breakIt(t);
        t.share->ShareNow();
        EXPECT_EQ(t.image->sprite->path, "fb+share") << "the press was taken";
        t.world.runFrames(1);
        EXPECT_TRUE(t.world.share.opened().empty());
        EXPECT_EQ(t.cash(), 100000);
        EXPECT_FALSE(std::filesystem::exists(t.file()));
        t.TearDown();
    }
}

TEST_F(ShareTest, AFailedWriteOpensNoShareAndLeavesNoPartialFile) {
    plain->ShareNow();
    world.runFrames(1);
    ASSERT_EQ(world.share.opened().size(), 1u);
    // Something that cannot be replaced by a file sits where the picture goes: the write fails.
    std::filesystem::remove(file());
    std::filesystem::create_directory(file());
    plain->ShareNow();
    world.runFrames(1);
    EXPECT_EQ(world.share.opened().size(), 1u);
    EXPECT_TRUE(std::filesystem::is_directory(file()));
    int entries = 0;
    for (auto& e : std::filesystem::directory_iterator(root / "tidemoor")) {
        ++entries;
        EXPECT_EQ(e.path().filename(), "shared img.png");
    }
    EXPECT_EQ(entries, 1);  // no temporary file left behind
    // The plain button never gives or debounces.
    EXPECT_EQ(cash(), 0);
    EXPECT_EQ(keys::get(world.store, keys::apasat), 0);
}

}  // namespace
