/*
 * Checks how businesses are bought: the table of prices and texts, the panel that sells them and
 * the button object that opens it. A tap on a tile selects a business and shows its text, a buy
 * press compares the cash in the store with the price, and a refresh about a second later brings
 * labels and tiles up to date. Taps and buy presses share a debounce of about a second, so the
 * tests let time run between them. Ownership, cash and the count live in the store, and the tests
 * read results there as well as on the panel.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "business/economy/BuyBiz.h"
#include "business/economy/BuyBusinesses.h"
#include "business/economy/businesses.h"
#include "common/keys.h"
#include "platform/core/world.h"
#include "support/gameRig.h"

using namespace platform;
using namespace game;

namespace {

using testrig::count;

// The business panel's objects bound to a BuyBiz, every owned sprite registered.
struct PanelRig : testrig::Rig {
    // Members are initialised in the order declared, so the panel object has to stand before the
    // source added to it.
    Object& panel = world.createObject("bizpanel");
    AudioSource& source = panel.add<AudioSource>();
    BuyBiz* biz = nullptr;
    Object& dolaranim = testrig::hidden(world, "dolaranim");
    Object& moneyerror = testrig::hidden(world, "moneyerror");
    Text& moneyerrortext = world.createObject("moneyerrortext").add<Text>();
    Object& infopanel = testrig::hidden(world, "infopanel");
    Text& infotext = world.createObject("infotext").add<Text>();
    Object& buybuton = testrig::hidden(world, "buybuton");
    Text& buytext = world.createObject("buytext").add<Text>();
    Text& cashamount = world.createObject("cashamount").add<Text>();
    Text& nrbiz = world.createObject("nrbiz").add<Text>();
    Text& ownedbiz = world.createObject("ownedbiz").add<Text>();
    Text& buynewbiz = world.createObject("buynewbiz").add<Text>();
    // Business ids start at 1 and these arrays at 0, so business n is found at n - 1.
    std::array<Object*, 15> tiles{}, marks{};

    // The language goes into the store before BuyBiz is added and the first frame runs, because
    // the panel's lettering is already in place when the constructor returns.
    explicit PanelRig(int language = 1) {
        set(keys::language, language);
        // dollarOpen reads the "open" flag from this Animator, so it must exist before a test
        // asks.
        dolaranim.add<Animator>();
        // These texts stand in for the scene's own. A test can then tell a label the panel rewrote
        // from one it left alone.
        buytext.text = "buy it";
        ownedbiz.text = "owned businesses";
        buynewbiz.text = "Congratulations!";
        moneyerrortext.text = "scene text";
        infotext.text = "scene info";
        auto& b = panel.add<BuyBiz>();
        biz = &b;
        b.dolaranim = &dolaranim;
        b.moneyerror = &moneyerror;
        b.moneyerrortext = &moneyerrortext;
        b.infopanel = &infopanel;
        b.infotext = &infotext;
        b.buybuton = &buybuton;
        b.buytext = &buytext;
        b.cashamount = &cashamount;
        b.nrbiz = &nrbiz;
        b.ownedbiz = &ownedbiz;
        b.buynewbiz = &buynewbiz;
        b.buysound = testrig::shortClip("buysound");
        b.error = testrig::shortClip("error");
        b.click = testrig::shortClip("click");
        // BuyBiz has a separate named field for each tile and each mark. Tables of member pointers
        // let the loop below fill them by number, so the order here must follow the business ids.
        Object* BuyBiz::*const tileFields[] = {&BuyBiz::b1,  &BuyBiz::b2,  &BuyBiz::b3,  &BuyBiz::b4,  &BuyBiz::b5,
                                               &BuyBiz::b6,  &BuyBiz::b7,  &BuyBiz::b8,  &BuyBiz::b9,  &BuyBiz::b10,
                                               &BuyBiz::b11, &BuyBiz::b12, &BuyBiz::b13, &BuyBiz::b14, &BuyBiz::b15};
        Object* BuyBiz::*const markFields[] = {&BuyBiz::ot1,  &BuyBiz::ot2,  &BuyBiz::ot3,  &BuyBiz::ot4,
                                               &BuyBiz::ot5,  &BuyBiz::ot6,  &BuyBiz::ot7,  &BuyBiz::ot8,
                                               &BuyBiz::ot9,  &BuyBiz::ot10, &BuyBiz::ot11, &BuyBiz::ot12,
                                               &BuyBiz::ot13, &BuyBiz::ot14, &BuyBiz::ot15};
        for (int n = 1; n <= 15; ++n) {
            auto& tile = world.createObject("b" + std::to_string(n));
            tile.add<Image>().sprite = world.resources.addSprite(tileSprite(n));
            // The owned picture is registered but not shown, so it's there when a refresh swaps
            // the tile's sprite.
            world.resources.addSprite(ownedTileSprite(n));
            auto& mark = testrig::hidden(world, "ot" + std::to_string(n));
            mark.add<Text>().text = "owned";
            tiles[size_t(n - 1)] = &tile;
            marks[size_t(n - 1)] = &mark;
            b.*tileFields[n - 1] = &tile;
            b.*markFields[n - 1] = &mark;
        }
        // One frame starts the component once all fields are set. Tests therefore begin with the
        // panel lettered and its first refresh of cash and count still to come.
        world.frame(testrig::kFrame);
    }
    void run(double s) { world.run(s); }
    bool dollarOpen() const { return dolaranim.get<Animator>()->getBool("open"); }
};

TEST(BusinessTable, PricesAndNamesByBizidAndNothingOutsideTheTable) {
    const int32_t prices[] = {300'000,   400'000,   500'000,   700'000,   1'000'000,  1'000'000,  1'200'000, 1'700'000,
                              1'800'000, 2'000'000, 2'500'000, 3'000'000, 5'000'000, 10'000'000, 15'000'000};
    for (int n = 1; n <= 15; ++n) EXPECT_EQ(businessPrice(n), prices[n - 1]) << n;
    EXPECT_EQ(businessName(1), "Home Dock");
    EXPECT_EQ(businessName(15), "Petrol Company");
    // 0 and 16 lie just outside the table's two ends. The price, the info text and the error text
    // must all come back empty for them.
    for (int bad : {0, 16, -1}) {
        EXPECT_FALSE(businessPrice(bad));
        EXPECT_FALSE(businessInfoText(bad, 1));
        EXPECT_FALSE(moneyErrorText(bad, 1));
    }
    // Every language names the business in English before its own description.
    for (int language = 1; language <= 8; ++language)
        for (int n = 1; n <= 15; ++n) {
            const auto text = businessInfoText(n, language);
            ASSERT_TRUE(text) << language << " " << n;
            // rfind with position 0 can match at the start alone, so this asks whether the text
            // begins with the name and a blank line.
            EXPECT_EQ(text->rfind(std::string(*businessName(n)) + "\n\n", 0), 0u) << *text;
        }
    // Languages run from 1 to 8, so 0 and 9 are the nearest values without a text.
    EXPECT_FALSE(businessInfoText(1, 0));
    EXPECT_FALSE(businessInfoText(1, 9));
}

// Cash equal to the price buys; one less shows the error with the grouped price and changes
// nothing in the store.
TEST(BuyBiz, ThePriceBoundaryByBusinessAndLanguage) {
    struct Case {
        int bizid, language;
        const char* error;  // nullptr: the scene's text stays
    };
    // Businesses 5 and 6 share a price, and the amounts cover one and two grouping commas.
    // Languages 0 and 9 have no error text: the error panel still opens, with the words it already
    // had.
    const Case cases[] = {
        {1, 1, "You must have at least 300,000$."},
        {5, 1, "You must have at least 1,000,000$."},
        {6, 1, "You must have at least 1,000,000$."},
        {15, 1, "You must have at least 15,000,000$."},
        {6, 2, "Debe tener al menos 1,000,000$ para comprar este negocio."},
        {1, 4, "Trebuie sa ai minimum 300,000$!"},
        {13, 6, "您必须至少有5,000,000$才能购买此业务。"},
        {2, 0, nullptr},
        {2, 9, nullptr},
    };
    for (const Case& c : cases) {
        const int32_t price = *businessPrice(c.bizid);
        SCOPED_TRACE(std::to_string(c.bizid) + " in language " + std::to_string(c.language));
        {
            // Each half builds its own rig, so the store, the sounds and the debounce start fresh.
            PanelRig r(c.language);
            // For business 1 this is 299,999 against a price of 300,000.
            r.set(keys::cash, price - 1);
            r.biz->tapBusiness(c.bizid);
            // The tap itself arms the debounce. Without this wait the buy press would be ignored
            // and neither half would reach the price check.
            r.run(1.1);
            r.biz->BuyButton();
            EXPECT_TRUE(r.moneyerror.activeSelf());
            EXPECT_EQ(r.moneyerrortext.text, c.error ? c.error : "scene text");
            EXPECT_EQ(r.get(keys::cash), price - 1);
            // A refused purchase must leave cash, the ownership flag and the count alone, as the
            // three are changed together by a successful one.
            EXPECT_EQ(r.get(keys::biz(c.bizid)), 0);
            EXPECT_EQ(r.get(keys::biznr), 0);
            // The info panel and buy button stay up behind the error, and the business can still
            // be bought later.
            EXPECT_TRUE(r.infopanel.activeSelf());
            EXPECT_TRUE(r.buybuton.activeSelf());
            EXPECT_EQ(count(r.source, "oneshot error"), 1u);
            EXPECT_FALSE(r.dolaranim.activeSelf());
        }
        {
            PanelRig r(c.language);
            r.set(keys::cash, price);
            r.biz->tapBusiness(c.bizid);
            r.run(1.1);
            r.biz->BuyButton();
            // Spending the exact price leaves 0, which shows that the comparison lets equal cash
            // through.
            EXPECT_EQ(r.get(keys::cash), 0);
            EXPECT_EQ(r.get(keys::biz(c.bizid)), 1);
            EXPECT_EQ(r.get(keys::biznr), 1);
            EXPECT_FALSE(r.moneyerror.activeSelf());
            EXPECT_FALSE(r.infopanel.activeSelf());
            EXPECT_FALSE(r.buybuton.activeSelf());
            EXPECT_EQ(count(r.source, "oneshot buysound"), 1u);
            EXPECT_TRUE(r.dolaranim.activeSelf());
            EXPECT_TRUE(r.dollarOpen());
            r.run(1.1);  // the refresh: "0" below the grouping threshold
            EXPECT_EQ(r.cashamount.text, "0");
            EXPECT_EQ(r.nrbiz.text, "1/15");
            // By now 3.1 seconds have passed since the purchase, and the dollar animation has been
            // closed and hidden again.
            r.run(2);
            EXPECT_FALSE(r.dolaranim.activeSelf());
            EXPECT_FALSE(r.dollarOpen());
        }
    }
}

TEST(BuyBiz, TheDebounceKeepsTheSelectionButTheBuyButtonAnswersEveryUnownedTile) {
    PanelRig r;
    r.set(keys::cash, 10'000'000);
    // Ownership is written straight into the store without raising biznr, which is why the count
    // below ends at 1 and not 2.
    r.set(keys::biz(4), 1);
    r.biz->tapBusiness(2);
    EXPECT_EQ(r.biz->bizselectat, 2);
    EXPECT_EQ(r.infotext.text, *businessInfoText(2, 1));
    EXPECT_TRUE(r.buybuton.activeSelf());
    EXPECT_EQ(count(r.source, "oneshot click"), 1u);

    // Within the second: another tile shows the buy button but keeps the selection and its text,
    // and a buy press is ignored.
    r.buybuton.setActive(false);
    // Half a second is still inside the debounce armed by the tap on business 2.
    r.run(0.5);
    r.biz->tapBusiness(3);
    EXPECT_TRUE(r.buybuton.activeSelf());
    EXPECT_EQ(r.biz->bizselectat, 2);
    EXPECT_EQ(r.infotext.text, *businessInfoText(2, 1));
    EXPECT_EQ(count(r.source, "oneshot click"), 1u);
    r.biz->BuyButton();
    // Both candidates stay unbought at this point: 2 because the press was ignored, and 3 because
    // it was never selected.
    EXPECT_EQ(r.get(keys::biz(2)), 0);

    // After it, the buy press buys the business still selected.
    r.run(0.6);
    // This is 1.1 seconds after the first tap but just 0.6 after the ignored tap and press, so
    // neither of those restarted the wait.
    r.biz->BuyButton();
    EXPECT_EQ(r.get(keys::biz(2)), 1);
    EXPECT_EQ(r.get(keys::biz(3)), 0);
    // 10,000,000 less the 400,000 of business 2.
    EXPECT_EQ(r.get(keys::cash), 9'600'000);

    // An owned tile leaves the buy button as it is, and buying it again does nothing.
    r.run(1.1);
    r.buybuton.setActive(false);
    // The button was hidden by hand first, so a tap that showed it would be noticed.
    r.biz->tapBusiness(4);
    EXPECT_FALSE(r.buybuton.activeSelf());
    r.run(1.1);
    r.biz->BuyButton();
    EXPECT_EQ(r.get(keys::biznr), 1);
    EXPECT_EQ(r.get(keys::cash), 9'600'000);
    // A press on an owned business ends before the price check, so it brings no error sound
    // either.
    EXPECT_EQ(count(r.source, "oneshot error"), 0u);
}

TEST(BuyBiz, ABuyPressWithNothingSelectedOnlyArmsTheDebounce) {
    PanelRig r;
    r.set(keys::cash, 1'000'000);
    // No tile has been tapped, so bizselectat is still 0 and there is nothing to charge for, yet
    // the press counts for the debounce.
    r.biz->BuyButton();
    EXPECT_EQ(r.biz->apasat, 1);
    EXPECT_EQ(r.get(keys::cash), 1'000'000);
    r.biz->tapBusiness(1);  // still under the debounce: not selected
    EXPECT_EQ(r.biz->bizselectat, 0);
    EXPECT_FALSE(r.infopanel.activeSelf());
}

TEST(BuyBiz, TheLabelsRefreshASecondAfterTheStartAndAfterEachPurchaseOnly) {
    PanelRig r;
    // Cash is set after the panel started but before its refresh. The 999 seen below shows that
    // the store is read when the refresh runs, not at the start.
    r.set(keys::cash, 999);
    EXPECT_EQ(r.cashamount.text, "");
    r.run(1.05);
    EXPECT_EQ(r.cashamount.text, "999");
    EXPECT_EQ(r.nrbiz.text, "0/15");
    r.set(keys::cash, 1000);
    r.run(3);
    EXPECT_EQ(r.cashamount.text, "999");  // nothing asked for a refresh

    // Every business bought: the count and all fifteen tiles say so at the refresh after the last.
    r.set(keys::cash, 50'000'000);
    // The first wait in each round outlasts the tap's debounce, the second the buy press's. The
    // second also gives the refresh time to run, so the last purchase is on the labels when the
    // loop ends.
    for (int n = 1; n <= 15; ++n) {
        r.biz->tapBusiness(n);
        r.run(1.05);
        r.biz->BuyButton();
        r.run(1.05);
    }
    EXPECT_EQ(r.get(keys::biznr), 15);
    EXPECT_EQ(r.nrbiz.text, "15/15");
    // 50,000,000 less 46,100,000 leaves 3,900,000.
    EXPECT_EQ(r.cashamount.text, "3,900,000");  // 46,100,000 for all fifteen
    for (int n = 1; n <= 15; ++n) {
        EXPECT_TRUE(r.marks[size_t(n - 1)]->activeSelf()) << n;
        EXPECT_EQ(testrig::spritePath(*r.tiles[size_t(n - 1)], "none"), ownedTileSprite(n));
    }
}

TEST(BuyBiz, LanguagesTwoToEightLetterThePanelAndTheRestKeepTheScenes) {
    struct Case {
        int language;
        const char *buytext, *ownedbiz, *mark;
    };
    // Language 1 keeps the scene's labels like 0 and 9, but unlike them it has info texts, so the
    // info panel is checked apart for those two.
    const Case cases[] = {
        {2, "cómpralo", "negocio propio", "negocio propio"},
        {4, "cumpara", "afaceri detinute", "afacere detinuta"},
        {8, "achète-le", "entreprise détenue", "acheté"},
        {1, "buy it", "owned businesses", "owned"},
        {0, "buy it", "owned businesses", "owned"},
        {9, "buy it", "owned businesses", "owned"},
    };
    for (const Case& c : cases) {
        PanelRig r(c.language);
        // No time has to run first: the lettering was done in the rig's single frame, before any
        // refresh.
        EXPECT_EQ(r.buytext.text, c.buytext) << c.language;
        EXPECT_EQ(r.ownedbiz.text, c.ownedbiz) << c.language;
        // The marks are lettered while still hidden, so they carry the right word as soon as a
        // purchase shows them.
        for (Object* mark : r.marks) EXPECT_EQ(mark->get<Text>()->text, c.mark) << c.language;
        if (c.language < 2 || c.language > 8) { EXPECT_EQ(r.buynewbiz.text, "Congratulations!"); }
        // A language without texts shows the info panel with the text it had.
        r.biz->tapBusiness(9);
        EXPECT_TRUE(r.infopanel.activeSelf());
        if (c.language == 0 || c.language == 9) { EXPECT_EQ(r.infotext.text, "scene info"); }
    }
}

TEST(BuyBiz, TheInfoAndErrorPanelsClose) {
    PanelRig r;
    // Five is far below the 1,200,000 of business 7, so the buy press is sure to open the error
    // panel.
    r.set(keys::cash, 5);
    r.biz->tapBusiness(7);
    r.run(1.1);
    r.biz->BuyButton();
    // Closing the error closes the info panel behind it too but doesn't touch the buy button.
    r.biz->HideMoneyError();
    EXPECT_FALSE(r.moneyerror.activeSelf());
    EXPECT_FALSE(r.infopanel.activeSelf());
    EXPECT_TRUE(r.buybuton.activeSelf());  // as it was
    r.run(1.1);
    r.biz->tapBusiness(7);
    r.biz->HideInfoBiz();
    EXPECT_FALSE(r.infopanel.activeSelf());
    // HideInfoBiz, by contrast, takes the buy button away together with the panel.
    EXPECT_FALSE(r.buybuton.activeSelf());
}

// ---- The panel's opener ----

struct OpenerRig : testrig::Rig {
    Object& holder = world.createObject("businesses");
    AudioSource& source = holder.add<AudioSource>();
    BuyBusinesses& c = holder.add<BuyBusinesses>();
    Object& bizpanel = testrig::animated(world, "bizpanel", false);
    Object& hint = world.createObject("bizt");
    OpenerRig() {
        c.bizpanel = &bizpanel;
        c.biztut = &hint;
        c.click = testrig::shortClip("click");
        // The component starts in this frame, after its panel, hint and sound have been set.
        world.frame(testrig::kFrame);
    }
};

TEST(BuyBusinesses, OpensOnlyWithTheSharedKeyFreeAndMovesTheTutorialOnFromItsHint) {
    struct Case {
        int apasat, biztut;
        bool opens;
        int biztutAfter;
        bool hintShown;
    };
    // The tutorial moves from 2 to 3 and hides its hint; at 1 and 3 the panel opens but the
    // tutorial stays put. In the last row the shared key is taken, so even step 2 changes nothing.
    const Case cases[] = {
        {0, 2, true, 3, false}, {0, 1, true, 1, true}, {0, 3, true, 3, true}, {1, 2, false, 2, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE("apasat " + std::to_string(k.apasat) + " biztut " + std::to_string(k.biztut));
        OpenerRig r;
        r.set(keys::apasat, k.apasat);
        r.set(keys::biztut, k.biztut);
        r.c.ShowPanel();
        EXPECT_EQ(platform::isOpen(&r.bizpanel), k.opens);
        EXPECT_EQ(r.get(keys::biztut), k.biztutAfter);
        EXPECT_EQ(r.hint.activeSelf(), k.hintShown);
        EXPECT_EQ(count(r.source, "oneshot click"), k.opens ? 1u : 0u);
        EXPECT_EQ(r.get(keys::apasat), k.apasat);  // read, never held
    }
}

TEST(BuyBusinesses, OpenAndCloseTakeTurnsAndAPanelWithoutAnimatorStillCounts) {
    OpenerRig r;
    // Closing a panel that isn't open is ignored, without a click sound.
    r.c.HidePanel();
    EXPECT_EQ(count(r.source, "oneshot click"), 0u);
    r.c.ShowPanel();
    // A second opening is ignored as well, so the sound below is counted once.
    r.c.ShowPanel();
    EXPECT_TRUE(platform::isOpen(&r.bizpanel));
    EXPECT_EQ(count(r.source, "oneshot click"), 1u);
    r.c.HidePanel();
    EXPECT_FALSE(platform::isOpen(&r.bizpanel));
    r.c.HidePanel();
    EXPECT_FALSE(platform::isOpen(&r.bizpanel));
    // One click for the opening and one for the first closing; the repeated calls add none.
    EXPECT_EQ(count(r.source, "oneshot click"), 2u);

    Object& plain = r.world.createObject("plain");
    r.c.bizpanel = &plain;
    r.c.ShowPanel();
    // This apasat is the component's own record of being open, not the store key of the same name
    // used above. It changes even when the panel has no Animator to play.
    EXPECT_EQ(r.c.apasat, 1);
    r.c.HidePanel();
    EXPECT_EQ(r.c.apasat, 0);
}

}  // namespace
