/*
 * Runs a cruise in a simulated sea scene and checks how the passengers' mood reacts to time,
 * activities, hull hits and a won pirate fight, and when an activity brings in cash. A test builds
 * the rig, calls begin, then alternates world.run with direct calls on the controller and reads
 * back its fields, the stored keys and the log of sounds. Elapsed time adds up across the runs, so
 * their order and length decide which timed steps have happened.
 */
#include <gtest/gtest.h>

#include "common/format.h"
#include "seaRig.h"
#include "trips/pirateRules.h"

using namespace game;
using testrig::SeaRig;

namespace {

// A null pointer counts as hidden, so a false result alone does not prove that the object was
// bound.
bool shown(const platform::Object* o) { return o && o->activeInHierarchy(); }

// A cruise at sea with the passengers' objects bound, and a cruise trip begun.
struct CruiseRig : SeaRig {
    // The defaults are stored first and the caller's function runs after them, so a test can
    // override either value. An empty function tests false and is skipped.
    explicit CruiseRig(const std::function<void(SeaRig&)>& before = {})
        : SeaRig([before](SeaRig& s) {
              s.set(keys::gamemode, 3);
              s.set(keys::cash, 1000);
              if (before) before(s);
          }) {
        // Objects start inactive, so one that is later shown must have been switched on by the
        // code under test.
        auto face = [this](const char* name) {
            auto& o = world.createObject(name);
            o.setActive(false);
            return &o;
        };
        cm->angry = face("angry");
        cm->sad = face("sad");
        cm->happy = face("happy");
        cm->party = face("party");
        cm->food = face("food");
        cm->cinema = face("cinema");
        cm->infobox = face("infobox");
        cm->incasari = &world.createObject("incasari").add<platform::Text>();
        cm->source = source;
        cm->partysound = testrig::shortClip("partysound");
        cm->clapping = testrig::shortClip("clapping");
    }
    // The trip's passenger start, 0.5 s after the trip start.
    void begin() {
        cm->startRoutine("cruisebegin");
        // Stops just past the 0.5 s step. Later times in a test count from here: a further 20.05 s
        // ends at 20.57 s, just after the anger due 20 s into the passengers' stay.
        world.run(0.52);
    }
    int mood() const { return cm->mood; }
};

TEST(CruiseTrip, MoodTimelineWithoutAndWithActivities) {
    CruiseRig r;
    r.begin();
    EXPECT_EQ(r.mood(), mood::Sad);
    EXPECT_TRUE(shown(r.cm->sad));
    EXPECT_TRUE(shown(r.cm->infobox));
    EXPECT_EQ(r.cm->incasari->text, "0");
    r.world.run(20.05);
    EXPECT_EQ(r.mood(), mood::Angry);
    EXPECT_TRUE(shown(r.cm->angry));
    EXPECT_FALSE(shown(r.cm->sad));
    EXPECT_FALSE(shown(r.cm->party));
    r.world.run(4.0);
    ASSERT_TRUE(shown(r.cm->party));  // 24 s
    r.cm->StartParty();
    EXPECT_EQ(r.mood(), mood::Sad);
    EXPECT_FALSE(shown(r.cm->party));
    EXPECT_TRUE(testrig::played(*r.source, "oneshot partysound"));
    r.world.run(20.1);
    EXPECT_EQ(r.mood(), mood::Sad);  // the fall-back leaves it sad
    r.cm->StartCinema();             // no cinema business: called directly
    EXPECT_EQ(r.mood(), mood::Happy);
    r.cm->StartFood();
    // The repeat must do nothing at all: a working cinema call would cancel the food's pending
    // fall-back, and the mood would still be happy at the end.
    r.cm->StartCinema();  // once a trip
    EXPECT_EQ(r.mood(), mood::Happy);
    r.world.run(20.1);
    EXPECT_EQ(r.mood(), mood::Sad);  // the food's fall-back
}

TEST(CruiseTrip, CinemaCancelsThePendingFallBacks) {
    CruiseRig r;
    r.begin();
    r.cm->StartParty();  // sad -> happy, fall-back pending
    EXPECT_EQ(r.mood(), mood::Happy);
    r.cm->StartCinema();
    r.world.run(60);
    EXPECT_EQ(r.mood(), mood::Happy);  // neither the fall-back nor the anger came
}

TEST(CruiseTrip, ButtonsShowByBusinessOncePerTrip) {
    for (int owned : {0, 1}) {
        CruiseRig r([owned](SeaRig& s) {
            s.set(keys::biz(11), owned);
            s.set(keys::biz(12), owned);
        });
        r.begin();
        // Ends at 35.42 s, just short of the food button. The next 0.2 s reaches 35.62 s and
        // crosses it, which pins the moment to a narrow window.
        r.world.run(34.9);
        EXPECT_TRUE(shown(r.cm->party));
        EXPECT_FALSE(shown(r.cm->food));
        r.world.run(0.2);
        EXPECT_EQ(shown(r.cm->food), owned == 1);
        r.world.run(25.0);
        EXPECT_EQ(shown(r.cm->cinema), owned == 1);
    }
}

TEST(CruiseTrip, AnActivityPaysAtTwentyThreeChecksAndNeverWhileFrozen) {
    CruiseRig r;
    r.begin();  // the sea's check runs from the scene start, every 5 s
    r.world.run(24.0);
    // Pay at the bottom of the mood's range each time; count the paying checks.
    r.cm->StartParty();  // angry -> sad
    // Read after the party has started, so that the difference at the end holds the party's income
    // alone.
    const int before = r.get(keys::cash);
    int paid = 0, last = r.get(keys::cash);
    // Each 5 s window holds one sea check, so a change in cash marks one paying check. Thirty
    // windows outlast the 23 payments and show that they stop.
    for (int i = 0; i < 30; ++i) {
        r.world.random.scriptInts({0});
        r.world.run(5.0);
        if (r.get(keys::cash) != last) ++paid;
        last = r.get(keys::cash);
    }
    EXPECT_EQ(paid, 23);
    EXPECT_EQ(r.cm->partyincomes, r.get(keys::cash) - before);
    EXPECT_EQ(r.cm->incasari->text, formatGrouped(r.cm->partyincomes));
    EXPECT_GE(r.cm->i1, 12);

    r.cm->sfood = 0;
    r.cm->StartFood();
    r.world.time.timeScale = 1e-9;  // a pirate fight
    const int frozen = r.get(keys::cash);
    // Thirty real seconds at this scale are 0.00000003 game seconds, far too few to reach the next
    // 5 s check.
    r.world.run(30);
    EXPECT_EQ(r.get(keys::cash), frozen);
}

TEST(CruiseTrip, HullHitsAngerThemAtTheNextLevelOnly) {
    CruiseRig r;
    r.begin();
    r.cm->StartCinema();  // happy, no fall-back
    ASSERT_EQ(r.mood(), mood::Happy);
    r.set(keys::damagetime, 2);
    r.world.run(5.05);
    EXPECT_EQ(r.mood(), mood::Angry);
    EXPECT_EQ(r.cm->izbit, 1);
    r.cm->setMood(mood::Happy);
    // The level jumps from 2 to 4, so none of the three checks in the next 15 s sees a 3. The mood
    // holds and izbit stays at 1.
    r.set(keys::damagetime, 4);  // two hits between checks
    r.world.run(15.05);
    EXPECT_EQ(r.mood(), mood::Happy);
    EXPECT_EQ(r.cm->izbit, 1);
}

TEST(CruiseTrip, AFightSetsTheMood) {
    CruiseRig r([](SeaRig& s) { s.set(keys::atacati, 3); });
    r.begin();
    r.cm->pirate = &r.world.createObject("pirate");
    r.world.random.scriptFloats({50});
    // The first draw makes the roll an attack and the second is the pirate count. With the 50 s
    // wait and the seven-second alarm the fight opens at about 57 s, inside the 60 s limit.
    r.world.random.scriptInts({1, 10});
    r.cm->startRoutine("LoadPirates");
    ASSERT_TRUE(r.runUntil([&r] { return r.cm->atime == 50; }, 60));
    // An empty deck is noticed on one tick and ends the fight on the next, hence the two seconds.
    r.cm->piratenr = 0;
    r.world.run(2.05);
    EXPECT_EQ(r.mood(), mood::Happy);
    EXPECT_TRUE(shown(r.cm->happy));
}

}  // namespace
