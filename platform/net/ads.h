#pragma once

// The video-ad client. Placements are ready or not (settable); showing a ready one puts an
// in-game video panel over the scene that counts down a few real seconds and offers a skip
// button. The result (finished, skipped or failed) reaches the listeners at a later frame, never
// from inside show(). The local client needs no network and plays no real video.

#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "platform/core/object.h"
#include "platform/net/services.h"

namespace platform {

class World;

enum class ShowResult { Failed, Skipped, Finished };
// One show request: its result carries it, so only the one who asked takes it as theirs.
using AdTicket = uint64_t;
const char* resultName(ShowResult r);  // "failed", "skipped", "finished"

class AdListener {
 public:
    virtual ~AdListener() = default;
    virtual void onAdReady(const std::string& placement) {}
    virtual void onAdStarted(const std::string& placement) {}
    virtual void onAdError(const std::string& message) {}
    virtual void onAdFinished(const std::string& placement, ShowResult result, AdTicket ticket) {}
};

// The show requests of one listener still waiting for their result: a result is theirs only
// when its ticket is here, and it is taken once.
class AdRequests {
 public:
    void add(AdTicket t) { pending_.insert(t); }
    bool take(AdTicket t) { return pending_.erase(t) > 0; }
    size_t size() const { return pending_.size(); }

 private:
    std::set<AdTicket> pending_;
};

class Ads {
 public:
    Ads(World& world, MainThreadQueue& queue) : world_(world), queue_(queue) {}

    // Every call counts; a ready report for each ready known placement follows at the next frame.
    void initialise(const std::string& gameId, bool testMode);
    int initialisations() const { return initialisations_; }
    const std::string& gameId() const { return gameId_; }
    bool testMode() const { return testMode_; }

    // Works before initialise(). The listener is called until the handle is dropped.
    Subscription addListener(AdListener& listener);
    size_t listenerCount() const { return listeners_.size(); }

    bool isReady() const { return isReady(defaultPlacement); }
    bool isReady(const std::string& placement) const;
    // Switching a placement on reports it ready at the next frame.
    void setReady(const std::string& placement, bool ready);

    // Shows the placement: started at the next frame, and its result once the video ends. A
    // placement that is not ready, or a second show while one runs, fails (error, then failed).
    // The ticket (never 0) comes back with the result.
    AdTicket show(const std::string& placement);
    int shows() const { return shows_; }
    bool showing() const { return !showing_.empty(); }
    const std::string& showingPlacement() const { return showing_; }
    double secondsLeft() const { return left_; }
    // Ends the video being shown with the result (the panel's skip, the console). False if none.
    bool end(ShowResult result);
    // The countdown, in real seconds; World::frame calls it.
    void advance(double realDt);

    std::string defaultPlacement = "rewardedVideo";
    double videoSeconds = 5.0;
    static constexpr const char* kPanelName = "AdVideo";
    static constexpr const char* kSkipBinding = "AdVideo.Skip";

 private:
    void updatePanel();
    void dispatch(std::function<void(AdListener&)> call);

    World& world_;
    MainThreadQueue& queue_;
    Listeners<const std::function<void(AdListener&)>&> listeners_;  // each entry forwards to its listener
    std::map<std::string, bool, std::less<>> ready_;  // unknown placements read as defaultReady
    bool defaultReady_ = true;
    std::string gameId_;
    bool testMode_ = false;
    int initialisations_ = 0;
    int shows_ = 0;
    std::string showing_;
    AdTicket showingTicket_ = 0;
    AdTicket lastTicket_ = 0;
    double left_ = 0;
    Object* panel_ = nullptr;
};

// The video panel's skip button.
class AdVideoPanel : public Component {
 public:
    Ads* ads = nullptr;
    void Skip();
};

}  // namespace platform
