// The screen as drawn, off screen on the software renderer: widgets where their rects say, hidden
// panels not at all, text in every script the game speaks, the capture upright, clicks on buttons,
// and the hub and the sea drawing cleanly.
#include "platform/gfx/renderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <numeric>
#include <fstream>

#include "platform/gfx/fonts.h"
#include "platform/gfx/layout.h"
#include "platform/media/png.h"
#include "platform/core/world.h"
#include "scenes/builders.h"
#include "scenes/config.h"
#include "support/sceneRig.h"
#include "support/drawingRig.h"

namespace {

using platform::Color;
using platform::Object;

using testrig::Pixel;
using testrig::near;
constexpr auto at = testrig::pixelAt;

struct Screen : testrig::ConsoleRig {
    Screen() {
        world.screen.setResolution(320, 180, false);  // a quarter of the reference: rects scale by 0.25
    }
    Object& panel(const std::string& name, Color c, float x, float y, float w, float h, Object* parent = nullptr) {
        Object& o = world.createObject(name, parent);
        o.add<platform::Image>().color = c;
        auto& r = o.add<platform::RectTransform>();
        r.x = x, r.y = y, r.width = w, r.height = h;
        return o;
    }
    platform::RgbImage capture() { return testrig::capture(world); }
};

TEST(Screen, WidgetsAppearWhereTheirRectsPutThemAndHiddenPanelsDrawNothing) {
    SKIP_DRAWING_UNDER_SANITIZER();
    Screen s;
    Object& canvas = s.world.createObject("Canvas");
    canvas.add<platform::Canvas>();
    s.panel("red", {1, 0, 0, 1}, 0, 0, 640, 360, &canvas);       // top-left quarter
    s.panel("blue", {0, 0, 1, 1}, 640, 360, 640, 360, &canvas);  // bottom-right quarter
    Object& closed = s.panel("closed", {0, 1, 0, 1}, 640, 0, 640, 360, &canvas);
    closed.add<platform::Animator>().controlsVisibility = true;  // "open" never set
    Object& off = s.panel("off", {0, 1, 0, 1}, 0, 360, 640, 360, &canvas);
    off.setActive(false);
    s.world.runFrames(1);

    auto img = s.capture();
    ASSERT_EQ(img.width, 320);
    ASSERT_EQ(img.height, 180);
    EXPECT_TRUE(near(at(img, 40, 40), {255, 0, 0}));
    EXPECT_TRUE(near(at(img, 280, 140), {0, 0, 255}));
    for (auto [x, y] : {std::pair{280, 40}, std::pair{40, 140}}) {
        Pixel p = at(img, x, y);
        EXPECT_LT(p.g, 100) << "a hidden panel showed at " << x << "," << y;
    }

    // Opening the panel's animator shows it, as the console's screen would.
    closed.get<platform::Animator>()->setBool("open", true);
    img = s.capture();
    EXPECT_TRUE(near(at(img, 280, 40), {0, 255, 0}));
}

// A button reads: its caption stands out from its face, and one that cannot be pressed looks grey.
// A picture the game has no art for is drawn as a stand-in rather than left out.
TEST(Screen, ButtonCaptionsContrastWithTheirFacesAndADisabledButtonLooksOff) {
    SKIP_DRAWING_UNDER_SANITIZER();
    Screen s;
    s.world.screen.setResolution(640, 360, false);  // half the reference
    Object& b = s.world.createObject("play");
    auto& button = b.add<platform::Button>();
    auto& r = b.add<platform::RectTransform>();
    r.x = 320, r.y = 200, r.width = 640, r.height = 200;  // 160,100 .. 480,200 on screen
    auto& caption = s.world.createObject("Text", &b).add<platform::Text>();
    caption.text = "PLAY";
    caption.fontSize = 30;
    Object& pic = s.panel("coins", {1, 1, 1, 1}, 0, 0, 240, 160);
    pic.get<platform::Image>()->sprite = s.world.resources.addSprite("Images/coins");
    s.world.runFrames(1);

    auto luminance = [](Pixel p) { return 0.299 * p.r + 0.587 * p.g + 0.114 * p.b; };
    auto captionPixels = [&](const platform::RgbImage& img, Pixel face, double contrast) {
        int n = 0;
        for (int y = 110; y < 190; ++y)
            for (int x = 200; x < 440; ++x) n += std::abs(luminance(at(img, x, y)) - luminance(face)) > contrast;
        return n;
    };
    auto img = s.capture();
    const Pixel face = at(img, 172, 180);  // inside the face, clear of the caption, the shine and the lip
    EXPECT_GT(captionPixels(img, face, 120), 150) << "the caption does not stand out from its face";
    EXPECT_FALSE(near(at(img, 20, 40), at(img, 620, 20))) << "the picture's stand-in was not drawn";

    button.interactable = false;
    img = s.capture();
    const Pixel off = at(img, 172, 180);
    EXPECT_FALSE(near(off, face));
    EXPECT_LT(std::abs(off.r - off.b), 12) << "a button that cannot be pressed is grey";
    EXPECT_GT(captionPixels(img, off, 80), 150) << "its caption still reads";
}

// Texts keep to their boxes: aligned left or right across them, a long one broken into lines
// (between words, and between Chinese characters) rather than running out; a gauge fills from the left.
TEST(Screen, TextsAlignAndWrapInsideTheirBoxesAndGaugesFillFromTheLeft) {
    SKIP_DRAWING_UNDER_SANITIZER();
    Screen s;
    auto text = [&](const char* name, const char* words, platform::Text::Align align, float x, float y, float w,
                    float h) {
        Object& o = s.world.createObject(name);
        auto& t = o.add<platform::Text>();
        t.text = words, t.align = align, t.fontSize = 20, t.color = {1, 1, 1, 1};
        auto& r = o.add<platform::RectTransform>();
        r.x = x, r.y = y, r.width = w, r.height = h;
    };
    text("left", "Porto", platform::Text::Align::Left, 0, 0, 1280, 80);     // rows 0..20
    text("right", "Porto", platform::Text::Align::Right, 0, 80, 1280, 80);  // rows 20..40
    text("long", "Buy all the businesses for more advantages", platform::Text::Align::Center, 0, 200, 400, 240);
    text("chinese", "购买所有的生意以获得更多优势购买所有的生意", platform::Text::Align::Center, 800, 200, 400, 240);
    Object& gauge = s.panel("gauge", {0, 1, 0, 1}, 0, 600, 1280, 80);
    gauge.get<platform::Image>()->fillAmount = 0.25f;
    s.world.runFrames(1);
    auto img = s.capture();

    auto ink = [&](int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += at(img, x, y).r > 128;
        return n;
    };
    EXPECT_GT(ink(0, 0, 100, 20), 10);
    EXPECT_EQ(ink(220, 0, 320, 20), 0);
    EXPECT_EQ(ink(0, 20, 100, 40), 0);
    EXPECT_GT(ink(220, 20, 320, 40), 10);
    // The long texts: more than one band of lines inside the box (50..110 on screen), nothing beside it.
    for (int x0 : {0, 200}) {
        SCOPED_TRACE(x0);
        std::vector<int> rows;
        for (int y = 50; y < 110; ++y) rows.push_back(ink(x0, y, x0 + 100, y + 1));
        int bands = 0;
        for (size_t i = 1; i < rows.size(); ++i) bands += rows[i] > 0 && rows[i - 1] == 0;
        EXPECT_GE(bands + (rows[0] > 0), 2) << "the text is on one line";
        const int beside = x0 == 0 ? 100 : 160;  // right of the first box, left of the second
        EXPECT_EQ(ink(beside, 50, beside + 40, 110), 0) << "the text runs out of its box";
    }
    EXPECT_TRUE(near(at(img, 40, 160), {0, 255, 0}));
    EXPECT_FALSE(near(at(img, 200, 160), {0, 255, 0}));
}

// Texts are kept drawn between frames: one that changes shows its new words at once, one that
// changes back shows the old ones again, a box that narrows wraps the text anew, and two texts that
// read the same in boxes of one size both show, wherever they stand.
TEST(Screen, ChangedTextsAreDrawnAsTheyNowReadAndSameTextsShareNothingVisible) {
    SKIP_DRAWING_UNDER_SANITIZER();
    Screen s;
    auto text = [&](const char* name, float y) -> Object& {
        Object& o = s.world.createObject(name);
        auto& t = o.add<platform::Text>();
        t.text = "Porto", t.align = platform::Text::Align::Left, t.fontSize = 20, t.color = {1, 1, 1, 1};
        auto& r = o.add<platform::RectTransform>();
        r.x = 0, r.y = y, r.width = 1280, r.height = 80;
        return o;
    };
    Object& a = text("a", 0);  // rows 0..20
    text("b", 80);             // rows 20..40
    auto ink = [&](const platform::RgbImage& img, int y0, int y1) {
        std::vector<int> cols(320);
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < 320; ++x) cols[size_t(x)] += at(img, x, y).r > 128;
        return cols;
    };
    s.world.runFrames(1);
    const auto first = s.capture();
    const auto porto = ink(first, 0, 20);
    EXPECT_EQ(ink(first, 20, 40), porto);  // the same words, the same letters
    EXPECT_GT(std::count_if(porto.begin(), porto.end(), [](int n) { return n > 0; }), 10);

    a.get<platform::Text>()->text = "Lisbon harbour";
    s.world.runFrames(1);
    const auto changed = s.capture();
    EXPECT_NE(ink(changed, 0, 20), porto);
    EXPECT_EQ(ink(changed, 20, 40), porto);

    a.get<platform::Text>()->text = "Porto";
    s.world.runFrames(1);
    EXPECT_EQ(ink(s.capture(), 0, 20), porto);

    // A box too narrow for both words on one line (26 pixels): wrapped anew onto two lines of
    // letters as tall as before (not the one line squeezed to fit), nothing beyond it.
    a.get<platform::Text>()->text = "Lisbon harbour";
    a.get<platform::RectTransform>()->width = 104;
    s.world.runFrames(1);
    auto beyond = [](const std::vector<int>& cols) { return std::accumulate(cols.begin() + 27, cols.end(), 0); };
    auto inkedRows = [&](const platform::RgbImage& img) {
        int n = 0;
        for (int y = 0; y < 20; ++y) {
            bool any = false;
            for (int x = 0; x < 320; ++x) any = any || at(img, x, y).r > 128;
            n += any;
        }
        return n;
    };
    const auto narrowed = s.capture();
    EXPECT_GT(beyond(ink(changed, 0, 20)), 0);
    EXPECT_EQ(beyond(ink(narrowed, 0, 20)), 0);
    EXPECT_GT(inkedRows(narrowed), inkedRows(first)) << "squeezed onto one line, not wrapped";
}

// The controls show their state: a colour picker its hues and the chosen colour, a slider's fill
// and knob where its value is, an input field its text in dark letters on light paper.
TEST(Screen, ControlsShowTheirValues) {
    SKIP_DRAWING_UNDER_SANITIZER();
    Screen s;
    auto at4 = [](Object& o, float x, float y, float w, float h) {
        auto& r = o.add<platform::RectTransform>();
        r.x = x, r.y = y, r.width = w, r.height = h;
    };
    Object& picker = s.world.createObject("picker");
    picker.add<platform::ColorPicker>().color = {0, 0, 1, 1};
    at4(picker, 0, 0, 1280, 200);  // the swatch on the left, the chosen colour in the right 200 x 200
    Object& slider = s.world.createObject("slider");
    slider.add<platform::Slider>().setValue(0.75f);
    at4(slider, 0, 280, 1280, 80);
    Object& field = s.world.createObject("field");
    field.add<platform::InputField>().text = "MARLIN";
    at4(field, 0, 440, 1280, 160);
    s.world.runFrames(1);
    auto img = s.capture();

    EXPECT_TRUE(near(at(img, 300, 25), {0, 0, 255})) << "the chosen colour";
    // The field shows the colour a click there picks: white along the top, the full hues across the
    // middle, black at the bottom.
    platform::gfx::Box box{&picker, 0, 0, 320, 50};
    const platform::gfx::Box swatch = platform::gfx::pickerField(box);
    for (auto [u, v] : {std::pair{0.02f, 0.56f}, {0.35f, 0.56f}, {0.7f, 0.2f}, {0.5f, 0.94f}}) {
        const Color c = platform::gfx::pickerColorAt(u, v);
        const Pixel drawn = at(img, int(swatch.x + swatch.w * u), int(swatch.y + swatch.h * v));
        EXPECT_LT(std::abs(drawn.r - int(c.r * 255)) + std::abs(drawn.g - int(c.g * 255)) +
                      std::abs(drawn.b - int(c.b * 255)),
                  60)
            << u << "," << v;
    }
    const Pixel red = at(img, int(swatch.w * 0.02f), 28);
    EXPECT_TRUE(red.r > 200 && red.g < 80 && red.b < 80) << "red at the middle of the left edge";
    // The slider's fill runs to three quarters, its knob there; past it the track is dark.
    auto bright = [](Pixel p) { return p.r + p.g + p.b; };
    EXPECT_GT(at(img, 120, 80).b, 150) << "the fill";
    EXPECT_GT(bright(at(img, 238, 80)), 600) << "the knob";
    EXPECT_LT(bright(at(img, 290, 80)), 150) << "the track past the value";
    int dark = 0;
    for (int y = 115; y < 145; ++y)
        for (int x = 0; x < 160; ++x) dark += bright(at(img, x, y)) < 200;
    EXPECT_GT(dark, 30) << "the field's text";
    EXPECT_GT(bright(at(img, 300, 140)), 700) << "the field's paper";
}

TEST(Screen, CaptionsInChineseAndRussianHaveGlyphsNotBoxes) {
    platform::gfx::Fonts fonts;
    ASSERT_TRUE(fonts.ok()) << fonts.error();
    for (const char* caption : {"Новая игра", "新游戏", "Élan à Brașov", "Play"}) {
        EXPECT_EQ(fonts.missingGlyphs(caption), 0) << caption;
        auto g = fonts.render(caption, 24);
        EXPECT_EQ(g.missing, 0) << caption;
        size_t inked = 0;
        for (uint8_t a : g.alpha) inked += a > 128;
        EXPECT_GT(inked, 20u) << caption;
    }
    EXPECT_GT(fonts.missingGlyphs("\xF4\x8F\xBF\xBD"), 0);  // a private-use code point: no face has it, a box is drawn

    // On screen: white text on black puts white pixels inside its box.
    SKIP_DRAWING_UNDER_SANITIZER();
    Screen s;
    Object& t = s.world.createObject("caption");
    auto& text = t.add<platform::Text>();
    text.text = "新游戏 Новая";
    text.color = {1, 1, 1, 1};
    text.fontSize = 30;
    auto& r = t.add<platform::RectTransform>();
    r.x = 0, r.y = 0, r.width = 1280, r.height = 200;
    s.world.runFrames(1);
    auto img = s.capture();
    int white = 0;
    for (int y = 0; y < 50; ++y)
        for (int x = 0; x < 320; ++x) white += at(img, x, y).r > 120;
    EXPECT_GT(white, 30);
}

TEST(Screen, TheSavedPictureIsTheDrawnFrameUpright) {
    SKIP_DRAWING_UNDER_SANITIZER();
    Screen s;
    s.panel("topleft", {1, 0, 0, 1}, 0, 0, 320, 180);    // a small red corner, top left only
    s.panel("bottom", {0, 0, 1, 1}, 0, 540, 1280, 180);  // a blue band along the bottom
    s.world.runFrames(1);
    auto img = s.capture();
    auto dir = std::filesystem::temp_directory_path() / ("tidemoor-gfx-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::string why;
    ASSERT_TRUE(platform::writePngFile(dir.string(), "frame.png", img, &why)) << why;
    std::ifstream in(dir / "frame.png", std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    platform::RgbImage back;
    int colorType = -1;
    ASSERT_TRUE(platform::decodePng(bytes, back, &colorType, &why)) << why;
    EXPECT_EQ(colorType, 2);  // RGB, no alpha
    EXPECT_EQ(back.width, 320);
    EXPECT_EQ(back.height, 180);
    EXPECT_EQ(back.rgb, img.rgb);
    EXPECT_TRUE(near(at(back, 5, 5), {255, 0, 0}));
    EXPECT_FALSE(near(at(back, 315, 5), {255, 0, 0}));
    EXPECT_TRUE(near(at(back, 160, 175), {0, 0, 255}));
    EXPECT_FALSE(near(at(back, 160, 5), {0, 0, 255}));
    std::filesystem::remove_all(dir);
}

TEST(Screen, AnEmptyOrMinimisedScreenIsNotCaptured) {
    Screen s;
    platform::RgbImage img;
    std::string why;
    s.world.screen.minimized = true;
    EXPECT_FALSE(s.world.display.capture(s.world, img, &why));
    s.world.screen.minimized = false;
    s.world.screen.setResolution(0, 0, false);
    EXPECT_FALSE(s.world.display.capture(s.world, img, &why));
    EXPECT_FALSE(why.empty());
}

TEST(Screen, AClickOnAButtonReachesTheHandlerThePressCommandDoes) {
    Screen s;
    int pressed = 0;
    Object& b = s.world.createObject("play");
    b.add<platform::Button>().addHandler("intro.Play", [&] { ++pressed; });
    auto& r = b.add<platform::RectTransform>();
    r.x = 400, r.y = 200, r.width = 200, r.height = 80;  // 100,50 .. 150,70 on the small screen
    Object& caption = s.world.createObject("Text", &b);
    caption.add<platform::Text>().text = "Play";
    s("frames 1");
    s("press intro.Play");
    EXPECT_EQ(pressed, 1);
    EXPECT_EQ(s("click 120 60"), "pressed play\n");  // on the caption, which fills its button
    EXPECT_EQ(pressed, 2);
    EXPECT_EQ(s("click 10 10"), "no button there\n");
    // A badge placed inside the button passes the click on to it; a label on a plain panel keeps it.
    Object& badge = s.world.createObject("badge", &b);
    badge.add<platform::Image>();
    auto& br = badge.add<platform::RectTransform>();
    br.x = 150, br.y = 0, br.width = 50, br.height = 20;  // the button's top-right corner
    Object& card = s.world.createObject("card");
    card.add<platform::Image>();
    auto& cr = card.add<platform::RectTransform>();
    cr.x = 0, cr.y = 400, cr.width = 400, cr.height = 200;
    Object& note = s.world.createObject("note", &card);
    note.add<platform::Text>().text = "note";
    auto& nr = note.add<platform::RectTransform>();
    nr.x = 0, nr.y = 0, nr.width = 400, nr.height = 100;
    s("frames 1");
    EXPECT_EQ(s("click 145 52"), "pressed play\n");
    EXPECT_EQ(pressed, 3);
    EXPECT_EQ(s("click 20 110"), "no button there\n");
    b.get<platform::Button>()->interactable = false;
    s("click 120 60");
    EXPECT_EQ(pressed, 3);
    EXPECT_EQ(s.console.execute("click 1"), app::Console::Result::Error);
}

TEST(Screen, ElementsWithoutRectsAreLaidOutWithoutOverlapping) {
    platform::World w;
    w.screen.setResolution(1280, 720, false);
    for (int i = 0; i < 40; ++i) w.createObject("t" + std::to_string(i)).add<platform::Text>().text = "x";
    auto boxes = platform::gfx::layoutInterface(w, 1280, 720);
    ASSERT_EQ(boxes.size(), 40u);
    for (size_t i = 0; i < boxes.size(); ++i) {
        EXPECT_LE(boxes[i].y + boxes[i].h, 720.5f);
        for (size_t j = i + 1; j < boxes.size(); ++j) {
            const auto &a = boxes[i], &b = boxes[j];
            bool overlap = a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
            EXPECT_FALSE(overlap) << i << " and " << j;
        }
    }
}

struct Game : testrig::SceneRig {
    Game() {
        scenes::config().musicServer = "";
        world.screen.setResolution(320, 180, false);
    }
};

TEST(Screen, TheHubAndTheSeaDrawWithoutGlErrors) {
    SKIP_DRAWING_UNDER_SANITIZER();
    Game g;
    g.world.store.setInt("language", 1);
    g.world.store.setInt("tutorial", 1);
    g.world.scenes.loadScene("MainMenu2");
    g("frames 3");
    auto dir = std::filesystem::temp_directory_path() / ("tidemoor-gfxs-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    // The hub sets the resolution of the settings itself.
    const std::string size = std::to_string(g.world.screen.width) + "x" + std::to_string(g.world.screen.height);
    EXPECT_EQ(g("capture " + (dir / "hub.png").string()),
              "captured " + size + " to " + (dir / "hub.png").string() + "\n");
    auto* p = g.world.display.presenter(nullptr);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(platform::gfx::glErrorsOf(*p), 0u);

    // The hub's share button shares exactly that frame, drawn again at the end of the press's frame.
    g.world.share.setCacheRoot(dir.string());
    g("press Share.ShareNow");
    g("frames 1");
    ASSERT_EQ(g.world.share.opened().size(), 1u);
    EXPECT_EQ(g("get cash"), "cash = 100000\n");
    auto read = [](const std::filesystem::path& f) {
        std::ifstream in(f, std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
        platform::RgbImage img;
        EXPECT_TRUE(platform::decodePng(bytes, img, nullptr, nullptr)) << f;
        return img;
    };
    auto shared = read(g.world.share.opened()[0].file);
    EXPECT_EQ(shared.width, g.world.screen.width);
    EXPECT_EQ(shared.height, g.world.screen.height);

    g.boatAtDock(3, 1);
    g.world.scenes.loadScene("Ocean1");
    g("frames 3");
    g("capture " + (dir / "sea.png").string());
    EXPECT_EQ(platform::gfx::glErrorsOf(*p), 0u);
    EXPECT_TRUE(std::filesystem::file_size(dir / "sea.png") > 100);
    std::filesystem::remove_all(dir);
}

}  // namespace
