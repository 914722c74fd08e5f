/*
 * Runs a simulated video ad: show() issues a ticket and builds a panel, advance() counts the time
 * down, and end() closes the panel and reports the result. Both the countdown and the skip button
 * finish through end(). Listeners are not called directly; each report is posted to the
 * main-thread queue and goes out when that runs, so a listener may call back into this class
 * without landing in a half-done change.
 */
#include "platform/net/ads.h"

#include <cmath>

#include "platform/core/ui.h"
#include "platform/core/world.h"

namespace platform {

const char* resultName(ShowResult r) {
    switch (r) {
        case ShowResult::Failed: return "failed";
        case ShowResult::Skipped: return "skipped";
        case ShowResult::Finished: return "finished";
    }
    return "failed";
}

void Ads::initialise(const std::string& gameId, bool testMode) {
    ++initialisations_;
    gameId_ = gameId;
    testMode_ = testMode;
    if (gameId.empty()) world_.log.warn("ads: initialised without a game identifier");
    std::vector<std::string> ready;
    // The default placement goes first and is left out of the loop, so it is not reported twice.
    // It needs its own check because it may be ready without an entry in the map.
    if (isReady(defaultPlacement)) ready.push_back(defaultPlacement);
    for (auto& [p, on] : ready_)
        if (on && p != defaultPlacement) ready.push_back(p);
    for (auto& p : ready)
        dispatch([p](AdListener& l) { l.onAdReady(p); });
}

Subscription Ads::addListener(AdListener& listener) {
    // Holds only a reference, so the listener must outlive the returned subscription.
    return listeners_.add([&listener](const std::function<void(AdListener&)>& call) { call(listener); });
}

bool Ads::isReady(const std::string& placement) const {
    // A placement being shown does not count as ready until end() has cleared it.
    if (placement.empty() || placement == showing_) return false;
    auto it = ready_.find(placement);
    return it == ready_.end() ? defaultReady_ : it->second;
}

void Ads::setReady(const std::string& placement, bool ready) {
    ready_[placement] = ready;
    // While the placement is on screen only the setting is stored; end() reads it and sends the
    // ready report then.
    if (ready && placement != showing_) dispatch([placement](AdListener& l) { l.onAdReady(placement); });
}

void Ads::dispatch(std::function<void(AdListener&)> call) {
    queue_.post([this, call = std::move(call)] { listeners_.emit(call); });
}

AdTicket Ads::show(const std::string& placement) {
    ++shows_;
    // Taken before the readiness check, so a failed request also has a ticket to match its result.
    // Counting starts at 1, leaving 0 to mean no video.
    const AdTicket ticket = ++lastTicket_;
    if (!isReady(placement)) {
        const std::string why = showing() ? "another video is being shown" : "placement " + placement + " is not ready";
        dispatch([why](AdListener& l) { l.onAdError(why); });
        dispatch([placement, ticket](AdListener& l) { l.onAdFinished(placement, ShowResult::Failed, ticket); });
        return ticket;
    }
    showing_ = placement;
    showingTicket_ = ticket;
    left_ = videoSeconds;
    dispatch([placement](AdListener& l) { l.onAdStarted(placement); });

    // The video covers whatever scene is up and keeps running if the scene changes under it.
    // The video fills the screen; its time left runs across the middle, Skip waits in the top-right corner.
    Object& root = world_.createObject(kPanelName);
    // Without this a scene change would take the panel away while the countdown went on.
    root.dontDestroyOnLoad();
    root.add<Canvas>().sortingOrder = Canvas::kOverlayOrder;  // over every scene's interface
    auto place = [](Object& o, float x, float y, float w, float h) -> Object& {
        auto& r = o.add<RectTransform>();
        r.x = x, r.y = y, r.width = w, r.height = h;
        return o;
    };
    place(root, 0, 0, RectTransform::kReferenceWidth, RectTransform::kReferenceHeight).add<Image>().color = {0.02f, 0.02f, 0.03f, 1};
    auto& panel = root.add<AdVideoPanel>();
    panel.ads = this;
    auto& video = place(root.addChild("video"), 0, 300, RectTransform::kReferenceWidth, 120).add<Text>();
    video.fontSize = 28;
    video.color = {0.85f, 0.88f, 0.92f, 1};
    Object& skip = place(root.addChild("Skip"), 1060, 60, 190, 70);
    auto& caption = skip.add<Text>();
    caption.text = "Skip";
    caption.fontSize = 20;
    skip.add<Button>().addHandler(kSkipBinding, [&panel] { panel.Skip(); });
    panel_ = &root;
    updatePanel();
    return ticket;
}

void Ads::updatePanel() {
    if (!panel_) return;
    // Rounded up, so 4.2 seconds left reads "5 s" and zero appears only when the time is used up.
    if (Object* v = panel_->findChild("video"))
        v->get<Text>()->text = "video ad: " + std::to_string(int(std::ceil(std::max(0.0, left_)))) + " s";
}

bool Ads::end(ShowResult result) {
    if (!showing()) return false;
    // The state is cleared before anything else: a repeated end() then returns false, and the
    // isReady() check below no longer sees this placement as showing.
    const std::string placement = std::exchange(showing_, std::string());
    const AdTicket ticket = std::exchange(showingTicket_, 0);
    left_ = 0;
    if (panel_) {
        panel_->setActive(false);
        world_.destroy(*panel_);
        // Cleared with the panel, so updatePanel() cannot reach a destroyed object.
        panel_ = nullptr;
    }
    dispatch([placement, result, ticket](AdListener& l) { l.onAdFinished(placement, result, ticket); });
    // The next video of the placement is at hand at once on this machine.
    if (isReady(placement)) dispatch([placement](AdListener& l) { l.onAdReady(placement); });
    return true;
}

void Ads::advance(double realDt) {
    if (!showing()) return;
    left_ -= realDt;
    // The small margin absorbs rounding left by many subtractions, which could otherwise hold the
    // video for one more frame.
    if (left_ <= 1e-9)
        end(ShowResult::Finished);
    else
        updatePanel();
}

void AdVideoPanel::Skip() {
    // The result of end() is ignored: a press after the video has ended simply does nothing.
    if (ads) ads->end(ShowResult::Skipped);
}

}  // namespace platform
