/*
 * Puts the hub's boat shop through its paces: what a boat costs, which panels it shows, what a
 * purchase changes and which boats are handed out for free. A test builds a fresh rig, seeds the
 * store, and runs one frame so that the BuyBoats component starts. It then names a boat through
 * store keys, since BuyBoat takes no argument and acts on the boat last shown. Results are read
 * back from the panels, labels, balances, ownership keys and sound history. Keys that the
 * component reads at its start, such as the level, have to be set before that first frame.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "common/keys.h"
#include "fleet/BuyBoats.h"
#include "fleet/boatPrices.h"
#include "platform/core/world.h"
#include "support/gameRig.h"

using namespace platform;
using namespace game;

namespace {

using testrig::count;

// The hub's shop objects bound to a BuyBoats, on a new game's store (boat 1 owned, 3 counted).
struct ShopRig : testrig::Rig {
    // Members are initialised in declaration order after the base, so the world already exists
    // here and the audio source is on the object before BuyBoats joins it. The sound counts in the
    // tests read the history of this one source.
    Object& shop = world.createObject("buyboats");
    AudioSource& source = shop.add<AudioSource>();
    BuyBoats& buy = shop.add<BuyBoats>();
    Object& locked = world.createObject("locked");
    Object& buycash = world.createObject("buycash");
    Object& buycash2 = world.createObject("buycash2");
    Object& buycoin = world.createObject("buycoin");
    Object& buycoin2 = world.createObject("buycoin2");
    Object& customize = world.createObject("customize");
    Object& customize2 = world.createObject("customize2");
    Object& playbutton = world.createObject("playbutton");
    Text& cashprice = world.createObject("cashprice").add<Text>();
    Text& cashprice2 = world.createObject("cashprice2").add<Text>();
    Text& coinprice = world.createObject("coinprice").add<Text>();
    Text& coinprice2 = world.createObject("coinprice2").add<Text>();

    ShopRig() {
        // The count of 3 is deliberately higher than the single owned key: boats 6 and 11 are
        // counted from the new game although their keys are still unset. Eleven purchases
        // therefore bring the count to 3 + 11 = 14.
        keys::set(world.store, keys::boat(1), 1);
        keys::set(world.store, keys::totalboats, 3);
        // Level 1 lies below both gift levels, 5 and 10, so a start hands out no boat unless a
        // test raises the level first.
        keys::set(world.store, keys::level, 1);
        buy.locked = &locked;
        buy.buycash = &buycash;
        buy.buycash2 = &buycash2;
        buy.buycoin = &buycoin;
        buy.buycoin2 = &buycoin2;
        buy.customize = &customize;
        buy.customize2 = &customize2;
        buy.playbutton = &playbutton;
        buy.cashprice = &cashprice;
        buy.cashprice2 = &cashprice2;
        buy.coinprice = &coinprice;
        buy.coinprice2 = &coinprice2;
        buy.buy = testrig::shortClip("buy");
        buy.error = testrig::shortClip("error");
    }
    // The first frame is where the component starts. It clears a leftover boatmenu value, hides
    // the lock and gives the level boats, so a test that wants to influence those steps seeds the
    // store before calling this.
    void start() { world.frame(1.0 / 60); }
    // The boat list shows boat n (a live panel) and one frame passes.
    void showBoat(int n) {
        // Five boats share a section and both numbers count from zero. Boat 14 becomes section 13
        // / 5 = 2 and slot 13 % 5 = 3. The two keys have to be in place before the frame runs,
        // because that frame is what reads them.
        keys::set(world.store, keys::menusection, (n - 1) / 5);
        keys::set(world.store, keys::boatid, (n - 1) % 5);
        keys::set(world.store, keys::boatmenu, 1);
        world.frame(1.0 / 60);
    }
    // customize, locked, cash panels, coin panels, play button: "C L $ c P", "-" for off.
    std::string panels() const {
        // The panels come in two copies that have to switch together. A pair that disagrees yields
        // '?', which no expected string contains, so a half-switched pair fails the comparison
        // instead of passing as on or off.
        auto both = [](const Object& a, const Object& b) {
            return a.activeSelf() == b.activeSelf() ? (a.activeSelf() ? '1' : '0') : '?';
        };
        std::string s;
        s += both(customize, customize2) == '1' ? 'C' : both(customize, customize2) == '0' ? '-' : '?';
        s += locked.activeSelf() ? 'L' : '-';
        s += both(buycash, buycash2) == '1' ? '$' : both(buycash, buycash2) == '0' ? '-' : '?';
        s += both(buycoin, buycoin2) == '1' ? 'c' : both(buycoin, buycoin2) == '0' ? '-' : '?';
        s += playbutton.activeSelf() ? 'P' : '-';
        return s;
    }
};

// The discount takes a tenth off: 400,000 becomes 360,000 and 12,500 becomes 11,250. Boat 1, the
// given boats 6 and 11, and numbers outside 1 to 14 have no price at all, which shows as an empty
// optional and an empty label rather than a price of 0.
TEST(BoatPrices, EveryBoatWithAndWithoutTheConstructorBusiness) {
    struct Case {
        int boat;
        std::optional<BoatCurrency> currency;
        int base, discounted;
        const char *baseLabel, *discountedLabel;
    };
    constexpr auto Cash = BoatCurrency::Cash;
    constexpr auto Coins = BoatCurrency::Coins;
    const Case cases[] = {
        {0, std::nullopt, 0, 0, "", ""},
        {1, std::nullopt, 0, 0, "", ""},
        {2, Cash, 400000, 360000, "400,000", "360,000"},
        {3, Cash, 1000000, 900000, "1,000,000", "900,000"},
        {4, Cash, 1800000, 1620000, "1,800,000", "1,620,000"},
        {5, Coins, 5000, 4500, "5,000", "4,500"},
        {6, std::nullopt, 0, 0, "", ""},
        {7, Cash, 1500000, 1350000, "1,500,000", "1,350,000"},
        {8, Cash, 2000000, 1800000, "2,000,000", "1,800,000"},
        {9, Cash, 3000000, 2700000, "3,000,000", "2,700,000"},
        {10, Coins, 10000, 9000, "10,000", "9,000"},
        {11, std::nullopt, 0, 0, "", ""},
        {12, Cash, 3500000, 3150000, "3,500,000", "3,150,000"},
        {13, Cash, 6000000, 5400000, "6,000,000", "5,400,000"},
        {14, Coins, 12500, 11250, "12,500", "11,250"},
        {15, std::nullopt, 0, 0, "", ""},
        {-2, std::nullopt, 0, 0, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("boat " + std::to_string(c.boat));
        const auto base = boatPrice(c.boat, false);
        const auto cut = boatPrice(c.boat, true);
        // These two have to be ASSERTs. The comparisons below dereference both optionals, and
        // dereferencing an empty one is undefined behaviour.
        ASSERT_EQ(base.has_value(), c.currency.has_value());
        ASSERT_EQ(cut.has_value(), c.currency.has_value());
        if (c.currency) {
            EXPECT_EQ(*base, (BoatPrice{*c.currency, c.base}));
            EXPECT_EQ(*cut, (BoatPrice{*c.currency, c.discounted}));
        }
        EXPECT_EQ(boatPriceLabel(c.boat, false), c.baseLabel);
        EXPECT_EQ(boatPriceLabel(c.boat, true), c.discountedLabel);
        // Having no price does not make a boat a given one: boats 0, 1, 15 and -2 have no price
        // either, and have to answer false here.
        EXPECT_EQ(isGivenBoat(c.boat), c.boat == 6 || c.boat == 11);
    }
}

TEST(BoatShop, ThePanelShowsWhatTheBoatOnShowNeeds) {
    struct Case {
        int boat;
        bool owned;
        int biz13;
        const char* panels;  // customise, lock, cash, coins, play
        const char* cash;    // both cash labels ("" = untouched)
        const char* coins;   // both coin labels
    };
    // Ownership comes first: an owned boat shows customise and play, with no price even when it
    // has one. A boat not owned shows the lock, plus the panels of its currency. Boats 6 and 11
    // show the lock alone because there is nothing to pay.
    const Case cases[] = {
        {2, true, 0, "C---P", "", ""},
        {14, true, 1, "C---P", "", ""},
        {6, false, 0, "-L---", "", ""},
        {11, false, 1, "-L---", "", ""},
        {2, false, 0, "-L$--", "400,000", ""},
        {13, false, 1, "-L$--", "5,400,000", ""},
        {5, false, 0, "-L-c-", "", "5,000"},
        {14, false, 1, "-L-c-", "", "11,250"},
        {10, false, 1, "-L-c-", "", "9,000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("boat " + std::to_string(c.boat) + " biz13 " + std::to_string(c.biz13));
        ShopRig t;
        keys::set(t.world.store, keys::biz(13), c.biz13);
        if (c.owned) keys::set(t.world.store, keys::boat(c.boat), 1);
        t.start();
        t.showBoat(c.boat);
        EXPECT_EQ(t.panels(), c.panels);
        // All four labels are compared in each case, so a price written into the labels of the
        // wrong currency is caught too. An empty expectation works because the rig is new and its
        // labels start out blank.
        EXPECT_EQ(t.cashprice.text, c.cash);
        EXPECT_EQ(t.cashprice2.text, c.cash);
        EXPECT_EQ(t.coinprice.text, c.coins);
        EXPECT_EQ(t.coinprice2.text, c.coins);
    }
}

// One rig is used for all the steps, so panels left on by the previous boat would show up in the
// next string. Boat 4 to boat 5 also crosses from cash to coins.
TEST(BoatShop, SteppingToAnotherBoatSwapsThePanels) {
    ShopRig t;
    t.start();
    t.showBoat(4);
    EXPECT_EQ(t.panels(), "-L$--");
    EXPECT_EQ(t.cashprice.text, "1,800,000");
    t.showBoat(5);
    EXPECT_EQ(t.panels(), "-L-c-");
    EXPECT_EQ(t.coinprice.text, "5,000");
    EXPECT_EQ(t.coinprice2.text, "5,000");
    // Boat 1 is owned from the new game, whatever its key holds: never a lock or a price.
    keys::set(t.world.store, keys::boat(1), 0);
    t.showBoat(1);
    EXPECT_EQ(t.panels(), "C---P");
    // A slot that names no boat leaves the panel as it was.
    t.showBoat(7);
    // This pair works out to 1 + 5 * 2 + 4 = 15, one past the last boat. Boat 7 was shown just
    // before, so its cash panels and its number have to survive the frame.
    keys::set(t.world.store, keys::menusection, 2);
    keys::set(t.world.store, keys::boatid, 4);
    t.world.frame(1.0 / 60);
    EXPECT_EQ(t.panels(), "-L$--");
    EXPECT_EQ(t.buy.boatid, 7);
}

// The boatmenu key acts as a mailbox between the list and the shop. While it holds 1 the panel is
// live; 2 asks for a close, which the component carries out and answers by writing 0. The start
// also writes 0, so a value from an earlier visit cannot open the panel.
TEST(BoatShop, ThePanelFollowsTheBoatMenuProtocol) {
    ShopRig t;
    keys::set(t.world.store, keys::boatmenu, 1);  // left over from the last visit
    t.locked.setActive(true);
    t.start();
    EXPECT_EQ(t.get(keys::boatmenu), 0);
    EXPECT_FALSE(t.locked.activeSelf());

    t.showBoat(3);
    EXPECT_EQ(t.panels(), "-L$--");
    keys::set(t.world.store, keys::boatmenu, 2);  // the list closes
    t.world.frame(1.0 / 60);
    EXPECT_EQ(t.get(keys::boatmenu), 0);
    EXPECT_EQ(t.panels(), "--$--");  // only the lock goes

    // Idle: a new selection is not looked at.
    keys::set(t.world.store, keys::boatid, 3);
    t.world.run(0.5);
    EXPECT_EQ(t.panels(), "--$--");
    // The two threes mean different things. The key just set is a slot counted from zero and names
    // boat 4, while this field is a boat number and still names boat 3, the last one looked at.
    EXPECT_EQ(t.buy.boatid, 3);
}

// A purchase goes through when the balance in the boat's own currency is at least the price. A
// refusal plays the error sound and leaves both balances, the ownership key and the fleet count
// alone.
TEST(BoatShop, BuyingPaysInTheBoatsCurrencyOnlyWhenTheBalanceCoversIt) {
    struct Case {
        int boat, biz13, cash, coins;
        bool bought;
        int cashAfter, coinsAfter;
    };
    const Case cases[] = {
        {2, 0, 400000, 7, true, 0, 7},            // exactly the price
        {2, 0, 399999, 7, false, 399999, 7},      // one short
        {2, 1, 360000, 0, true, 0, 0},            // the discounted price
        {13, 0, 6000001, 0, true, 1, 0},
        {9, 0, 0, 3000000, false, 0, 3000000},    // coins do not pay for a cash boat
        {5, 0, 1000000, 4999, false, 1000000, 4999},
        {14, 1, 0, 11250, true, 0, 0},
        {10, 0, 5, 10001, true, 5, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("boat " + std::to_string(c.boat) + " cash " + std::to_string(c.cash) + " coins " +
                     std::to_string(c.coins));
        ShopRig t;
        keys::set(t.world.store, keys::biz(13), c.biz13);
        keys::set(t.world.store, keys::cash, c.cash);
        keys::set(t.world.store, keys::coins, c.coins);
        t.start();
        // The frame inside showBoat has to come before BuyBoat: it sets the boat to be bought, and
        // it is also the live frame on which the discount is taken.
        t.showBoat(c.boat);
        t.buy.BuyBoat();
        EXPECT_EQ(t.get(keys::cash), c.cashAfter);
        EXPECT_EQ(t.get(keys::coins), c.coinsAfter);
        EXPECT_EQ(t.get(keys::boat(c.boat)), c.bought ? 1 : 0);
        EXPECT_EQ(t.get(keys::totalboats), c.bought ? 4 : 3);
        EXPECT_EQ(count(t.source, "oneshot buy"), c.bought ? 1u : 0u);
        EXPECT_EQ(count(t.source, "oneshot error"), c.bought ? 0u : 1u);
        EXPECT_EQ(t.playbutton.activeSelf(), c.bought);  // at once, before the next frame
        t.world.frame(1.0 / 60);
        // After a refusal the lock and the price stay up. Boats 5, 10 and 14 are the coin boats in
        // this table, hence the coin panels for them and the cash panels for the others.
        EXPECT_EQ(t.panels(), c.bought ? "C---P" : (c.boat == 5 || c.boat == 14 || c.boat == 10 ? "-L-c-" : "-L$--"));
    }
}

TEST(BoatShop, AnOwnedBoatIsNeverChargedTwice) {
    ShopRig t;
    keys::set(t.world.store, keys::cash, 1000000);
    t.start();
    t.showBoat(2);
    // Both copies of the buy button tapped before the panel catches up.
    t.buy.BuyBoat();
    // The balance is not what stops this second call: 600,000 is left and the boat costs 400,000.
    // It is ignored because the boat is owned by then, and it makes no error sound.
    t.buy.BuyBoat();
    EXPECT_EQ(t.get(keys::cash), 600000);
    EXPECT_EQ(t.get(keys::totalboats), 4);
    EXPECT_EQ(count(t.source, "oneshot buy"), 1u);
    EXPECT_EQ(count(t.source, "oneshot error"), 0u);

    // Owned beforehand: nothing at all happens.
    keys::set(t.world.store, keys::boat(3), 1);
    t.showBoat(3);
    t.buy.BuyBoat();
    EXPECT_EQ(t.get(keys::cash), 600000);
    EXPECT_EQ(t.get(keys::totalboats), 4);
    // The one entry is the buy sound of boat 2. Buying a boat that is already owned added neither
    // a buy nor an error sound.
    EXPECT_EQ(t.source.history().size(), 1u);
}

TEST(BoatShop, TheFleetCountStopsAtFourteen) {
    ShopRig t;
    // Level 10 makes the start give both boats 6 and 11, so the loops below meet a mix of owned,
    // given and purchasable boats. The cash amount of 2,000,000,000 still fits a signed 32-bit
    // integer.
    keys::set(t.world.store, keys::level, 10);
    keys::set(t.world.store, keys::cash, 2000000000);
    keys::set(t.world.store, keys::coins, 1000000);
    t.start();
    for (int round = 0; round < 2; ++round)
        for (int n = 1; n <= 14; ++n) {
            t.showBoat(n);
            t.buy.BuyBoat();
            t.buy.BuyBoat();
        }
    EXPECT_EQ(t.get(keys::totalboats), 14);
    for (int n = 1; n <= 14; ++n) EXPECT_EQ(t.get(keys::boat(n)), 1) << n;
    // The eight cash boats add up to 19,200,000 and the three coin boats to 5,000 + 10,000 +
    // 12,500 = 27,500. A single double charge in either round would break these totals.
    EXPECT_EQ(t.get(keys::cash), 2000000000 - 19200000);
    EXPECT_EQ(t.get(keys::coins), 1000000 - 27500);
    EXPECT_EQ(count(t.source, "oneshot buy"), 11u);
}

TEST(BoatShop, TheDiscountIsTakenOnceOnTheFirstLiveFrameWithTheBusiness) {
    ShopRig t;
    t.start();
    keys::set(t.world.store, keys::biz(13), 1);
    t.world.run(0.2);  // dormant: no live panel
    // calculat is the marker that the cut has been made. It stays 0 while no panel is live, even
    // with the business owned, so the prices are still the full ones.
    EXPECT_EQ(t.buy.calculat, 0);
    EXPECT_EQ(t.buy.pret14, 12500);

    keys::set(t.world.store, keys::biz(13), 0);
    t.showBoat(14);
    EXPECT_EQ(t.coinprice.text, "12,500");
    keys::set(t.world.store, keys::biz(13), 1);  // bought while the hub is open
    t.world.frame(1.0 / 60);
    EXPECT_EQ(t.coinprice.text, "11,250");
    EXPECT_EQ(t.buy.calculat, 1);
    // The cut covers the whole price list at once: pret2 and pret10 have changed although boat 14
    // is the one on show. The marker then keeps later frames from taking another tenth off.
    EXPECT_EQ(t.buy.pret2, 360000);
    EXPECT_EQ(t.buy.pret10, 9000);

    // Kept for this visit whatever happens to the business.
    keys::set(t.world.store, keys::biz(13), 0);
    t.world.frame(1.0 / 60);
    EXPECT_EQ(t.coinprice.text, "11,250");
    // The balance is exactly the discounted price. The purchase succeeds although the business key
    // is 0 again, so BuyBoat charges the price kept in the component and does not work it out
    // afresh.
    keys::set(t.world.store, keys::coins, 11250);
    t.buy.BuyBoat();
    EXPECT_EQ(t.get(keys::coins), 0);
    EXPECT_EQ(t.get(keys::boat(14)), 1);
}

TEST(BoatShop, TheHubStartGivesTheFirstTankerAndCruiseShipByLevel) {
    struct Case {
        int level;
        int boat6, boat11;
    };
    // The levels sit on both sides of each threshold: 4 and 5 for boat 6, 9 and 10 for boat 11. A
    // level above 10 still gives both boats.
    const Case cases[] = {{0, 0, 0}, {4, 0, 0}, {5, 1, 0}, {9, 1, 0}, {10, 1, 1}, {12, 1, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        ShopRig t;
        keys::set(t.world.store, keys::level, c.level);
        t.start();
        EXPECT_EQ(t.get(keys::boat(6)), c.boat6);
        EXPECT_EQ(t.get(keys::boat(11)), c.boat11);
        EXPECT_EQ(t.get(keys::totalboats), 3);  // already counted by the new game
    }
}

TEST(BoatShop, AGivenBoatComesOnceAndOnlyWhenTheHubStarts) {
    ShopRig t;
    keys::set(t.world.store, keys::level, 4);
    t.start();
    keys::set(t.world.store, keys::level, 5);  // reached meanwhile
    // The level is high enough by now, but the start has already run. Showing the boat does not
    // hand it over, so it stays locked and without a price.
    t.showBoat(6);
    EXPECT_EQ(t.get(keys::boat(6)), 0);
    EXPECT_EQ(t.panels(), "-L---");
    t.buy.BuyBoat();  // not for sale
    EXPECT_EQ(t.get(keys::boat(6)), 0);

    // The next hub visit gives it, and the visit after that changes nothing.
    for (int visit = 0; visit < 2; ++visit) {
        // A new component in the same world acts as another hub visit, because its own start runs
        // on the next frame and reads the store as the earlier visit left it. The second pass
        // finds boat 6 already owned and has to leave the count at 3.
        Object& again = t.world.createObject("buyboats" + std::to_string(visit));
        BuyBoats& next = again.add<BuyBoats>();
        next.locked = &t.locked;
        next.playbutton = &t.playbutton;
        next.customize = &t.customize;
        next.customize2 = &t.customize2;
        t.world.frame(1.0 / 60);
        EXPECT_EQ(t.get(keys::boat(6)), 1);
        EXPECT_EQ(t.get(keys::boat(11)), 0);
        EXPECT_EQ(t.get(keys::totalboats), 3);
    }
    t.showBoat(6);
    EXPECT_EQ(t.panels(), "C---P");
}

}  // namespace
