#pragma once

// The scenes' own button and notice words that are not names: built in English, shown in the
// player's language from the scene's start, and again whenever the language changes while the
// scene runs (the title's language panel and settings arrows). A label not bound is skipped; a
// language outside 1..8 keeps the English.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/ui.h"

namespace game {

enum class Word {
    WatchVideoBonus,  // the hub's "watch a video: 40,000 cash and 30 coins"
    VideoCash,
    VideoCoins,
    Gifts,
    LikeUs,
    Subscribe,
    RateUs,
    StartQuest,
    Level,  // "LEVEL" before a number
    Ok,
    Online,
    Achievements,
    Leaderboards,
    OurPage,
    OurGames,
    OurChannel,
    LinkSocial,
    LinkWeb,
    LinkGames,
    LinkChannel,
    Arrows,
    Wheel,
    Tilt,
    Accept,
    Complete,
    TapToPunch,
    Punch,
    Gun,
    WatchVideo,
    EarnAgain,
    ResetAsk,
    Reload,
    Cancel,
    Info,
    Map,
    Bonus,
    Quest,
    View,
    Refill,
    Repair,
    Resume,
    SoundOn,
    SoundOff,
    GoToPort,
    TripRunning,
    Leave,
    Stay,
    Loading,
    Count
};

// The word in a language 1..8; English for any other number.
std::string_view sceneWord(Word word, int32_t language);

class SceneWords : public platform::Component {
 public:
    struct Entry {
        platform::Text* label = nullptr;
        Word word = Word::Ok;
        std::string suffix;  // kept after the word ("LEVEL" + " 5")
    };
    std::vector<Entry> labels;

    // The scene's one holder, made on first use.
    static SceneWords& of(platform::World& world);
    void add(platform::Text* label, Word word, std::string suffix = {});

    void Start() override;
    void Update() override;

 private:
    void apply(int32_t language);
    int32_t shown_ = -1;  // the language last applied
};

}  // namespace game
