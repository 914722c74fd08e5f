/*
 * Runs the ball quest as a chain of routines sharing questactive, mingi and the store. Start
 * launches loadquest1, which sets up the hunt, and questupdate, a one-second tick that restarts
 * itself and consumes the touches reported through questluat. The fifth ball leads through
 * finishquest1 to reward, where ChooseReward pays two picks; the second starts finishreward and
 * then loadquest, which leaves the scene. Two panels nearly stop game time, so delays that may run
 * behind them are multiplied by timeScale.
 */
#include "sailing/quest/questmanager.h"

#include <cmath>
#include <string>

#include "common/format.h"
#include "common/keys.h"
#include "common/money.h"
#include "common/objects.h"
#include "platform/core/world.h"
#include "sailing/boat/playerBoat.h"
#include "sailing/quest/questRules.h"

namespace game {

namespace {

// Tiny rather than zero: a zero scale would turn the delays multiplied by it into zero as well.
constexpr double kInfoFreeze = 1e-6;
constexpr double kRewardFreeze = 1e-7;


}  // namespace

// The names let routines be started and stopped by string; finishquest1 relies on this to stop
// questupdate, which is a new instance every second.
questmanager::questmanager() {
    registerRoutine("loadquest1", &questmanager::loadquest1);
    registerRoutine("questupdate", &questmanager::questupdate);
    registerRoutine("finishquest1", &questmanager::finishquest1);
    registerRoutine("reward", &questmanager::reward);
    registerRoutine("resetapasat", &questmanager::resetapasat);
    registerRoutine("finishreward", &questmanager::finishreward);
    registerRoutine("loadquest", &questmanager::loadquest);
}

platform::Object* questmanager::ball(int k) const {
    switch (k) {
        case 1: return minge1;
        case 2: return minge2;
        case 3: return minge3;
        case 4: return minge4;
        case 5: return minge5;
        default: return nullptr;
    }
}

platform::Transform* questmanager::aimPoint(int k) const {
    switch (k) {
        case 1: return m1;
        case 2: return m2;
        case 3: return m3;
        case 4: return m4;
        case 5: return m5;
        default: return nullptr;
    }
}

void questmanager::play(const std::shared_ptr<platform::AudioClip>& clip) {
    if (source && clip) source->playOneShot(clip, 1.0f);
}

void questmanager::Start() {
    auto& w = world();
    for (size_t i = 0; i < co.size(); ++i) {
        setActive(co[i], false);
        setActive(ca[i], false);
    }
    player = playerBoat(w);
    playerTransform = player ? &player->transform : nullptr;
    source = object().get<platform::AudioSource>();
    setText(dist, "-");
    setActive(ballquest, false);
    // A touch left in the store by an earlier visit must not count as this hunt's first ball.
    keys::set(w.store, keys::questluat, 0);
    startRoutine("loadquest1");
    // Ticks from the start but does nothing until loadquest1 sets questactive.
    startRoutine("questupdate");
}

platform::Routine questmanager::loadquest1() {
    co_await wait(world().time.timeScale * 1);
    auto& w = world();
    for (int k = 1; k <= kQuestBalls; ++k) {
        const int32_t slot = w.random.range(0, 3);
        if (platform::Object* b = ball(k)) b->transform.setPosition(ballSlot(k, slot));
    }
    setActive(questinfo, true);
    // Freezes the scene until ConfirmQuest sets the scale back to 1.
    w.time.timeScale = kInfoFreeze;
    if (const QuestTexts* t = questTexts(keys::get(w.store, keys::language))) {
        setText(tballs, t->tballs);
        setText(timp, t->timp);
        setText(qtext, t->qtext);
    }
    setActive(minge1, true);
    for (int k = 2; k <= kQuestBalls; ++k) setActive(ball(k), false);
    // Drops a touch recorded in the second between Start and this point.
    keys::set(w.store, keys::questluat, 0);
    questactive = 1;
    setText(tballsnr, "0/5");
    mingi = 1;
}

void questmanager::ConfirmQuest() {
    setActive(questinfo, false);
    if (questactive == 1) {
        setActive(ballquest, true);
        // questactive is already 1 while the info panel is open, so questupdate has been counting;
        // the clock restarts here to leave out the reading time.
        timpscurs = 0;
    }
    world().time.timeScale = 1;
    play(click);
}

platform::Routine questmanager::questupdate() {
    co_await wait(world().time.timeScale * 1);
    auto& store = world().store;
    if (questactive == 1) {
        timpscurs = addSaturating(timpscurs, 1);
        setText(timpnr, questClock(timpscurs));
        // Touches are polled once a tick, so one may count up to a second late. With mingi at 2,
        // ball 2 is hidden, ball 3 shown, the counter reads "2/5" and mingi becomes 3, so the
        // distance below is already to ball 3.
        if (keys::get(store, keys::questluat) == 1) {
            keys::set(store, keys::questluat, 0);
            setActive(ball(mingi), false);
            if (mingi >= 1 && mingi <= 4) setActive(ball(mingi + 1), true);
            if (mingi == 5) startRoutine("finishquest1");
            setText(tballsnr, std::to_string(mingi) + "/5");
            ++mingi;
        }
        if (mingi >= 1 && mingi <= 5 && playerTransform) {
            if (platform::Transform* p = aimPoint(mingi)) {
                Distance = platform::Vec3::distance(playerTransform->position(), p->position());
                setText(dist, questDistance(Distance));
            }
        }
    }
    startRoutine("questupdate");
}

// Turns the arrow every frame, while the distance text changes only once a tick. After the fifth
// ball mingi is 6, and the arrow keeps its last angle until finishquest1 clears questactive and
// hides it.
void questmanager::Update() {
    if (questactive <= 0) {
        setActive(arroww, false);
        return;
    }
    if (mingi < 1 || mingi > 5) return;
    setActive(arroww, true);
    platform::Transform* p = aimPoint(mingi);
    if (!arrow || !p || !playerTransform) return;
    const platform::Vec3 local = playerTransform->inverseTransformPoint(p->position());
    arrow->setLocalEulerAngles({0, 180, arrowRoll(local)});
}

platform::Routine questmanager::finishquest1() {
    co_await wait(world().time.timeScale * 1);
    // Ends the tick chain before the reward, so the clock stops.
    stopRoutine("questupdate");
    setActive(ballquest, false);
    questactive = 0;
    mingi = 6;
    startRoutine("reward");
}

platform::Routine questmanager::reward() {
    // Time still runs normally here, so this delay needs no scaling; the freeze follows it.
    co_await wait(1);
    auto& w = world();
    w.time.timeScale = kRewardFreeze;
    setActive(rewardpanel, true);
    for (platform::Object* o : {coins1, coins2, cash1, cash2}) setActive(o, false);
    setText(not1, "");
    setText(not2, "");
    if (const QuestTexts* t = questTexts(keys::get(w.store, keys::language))) {
        setText(qcompleted, t->qcompleted);
        setText(rtext, t->rtext);
    }
}

// Opens one box. The range test precedes the latch, so a bad number cannot lock the boxes. The
// value of gift decides whether this is the first or second pick; later presses pay nothing.
void questmanager::ChooseReward(int box) {
    if (box < 1 || box > kPrizeBoxes) return;
    if (apasat != 0) return;
    apasat = 1;
    auto& w = world();
    auto& store = w.store;
    keys::set(store, keys::interstitial, 1);
    play(takeprize);
    startRoutine("resetapasat");
    const size_t i = size_t(box - 1);
    int pick = 0;
    if (gift == 0) {
        gift = 1;
        pick = 1;
        // Hiding the button keeps a box from being opened twice, as no record of opened boxes is
        // kept.
        setActive(but[i], false);
    } else if (gift == 1) {
        gift = 2;
        pick = 2;
        setActive(but[i], false);
        // Starts before the prize is drawn, but its delay leaves this call time to pay and show
        // it.
        startRoutine("finishreward");
    } else {
        return;
    }
    // For example, box 3 on pick 2 with k 5 draws 50 to 85 coins, shown through coins2, not2 and
    // co[2].
    const Prize prize = drawPrize(box, pick, w.random);
    const bool cash = prize.kind == PrizeKind::Cash;
    setActive(cash ? (pick == 1 ? cash1 : cash2) : (pick == 1 ? coins1 : coins2), true);
    setText(pick == 1 ? not1 : not2, formatGrouped(prize.amount));
    const keys::IntKey& key = cash ? keys::cash : keys::coins;
    keys::set(store, key, addSaturating(keys::get(store, key), prize.amount));
    setActive(cash ? ca[i] : co[i], true);
    // The quest counts as completed once its prizes are taken.
    if (pick == 2) keys::set(store, keys::questcompleted, addSaturating(keys::get(store, keys::questcompleted), 1));
}

platform::Routine questmanager::resetapasat() {
    // Under the reward freeze this is 2e-7 of game time, about two real seconds.
    co_await wait(world().time.timeScale * 2);
    apasat = 0;
}

platform::Routine questmanager::finishreward() {
    co_await wait(world().time.timeScale * 3);
    setActive(rewardpanel, false);
    startRoutine("loadquest");
}

platform::Routine questmanager::loadquest() {
    // The latch lets the exit sequence run only once.
    if (leaving_) co_return;
    leaving_ = true;
    auto& w = world();
    setActive(loading, true);
    setActive(rudder, true);
    keys::set(w.store, keys::consecutive, 0);
    co_await wait(w.time.timeScale * 1);
    keys::set(w.store, keys::playtime,
              keys::get(w.store, keys::playtime) + static_cast<float>(w.time.timeSinceLevelLoad));
    auto op = w.scenes.loadSceneAsync("MainMenu2");
    co_await until(op);
}

}  // namespace game
