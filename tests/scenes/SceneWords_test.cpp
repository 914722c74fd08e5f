// The scenes' own button and notice words follow the player's language on every screen, and on
// the title they follow a language chosen while the screen is up.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "frontend/SceneWords.h"
#include "platform/net/consent.h"
#include "platform/core/world.h"
#include "scenes/builders.h"
#include "scenes/config.h"
#include "support/sceneRig.h"

namespace {

struct Scene : testrig::SceneRig {
    Scene() {
        scenes::config().musicServer = "";
    }
    // A missing object fails the test but does not stop it, and gives an empty string; an object
    // without a Text gives the same empty string with no failure of its own.
    std::string text(const std::string& path) {
        platform::Object* o = world.findAny(path);
        EXPECT_NE(o, nullptr) << path;
        return o && o->get<platform::Text>() ? o->get<platform::Text>()->text : std::string();
    }
};

TEST(SceneWords, EveryScreensOwnWordsAreGivenInTheEightLanguages) {
    struct Screen {
        const char* scene;
        std::vector<std::string> english;
    };
    const Screen screens[] = {
        {"MainMenu",
         {"online", "achievements", "leaderboards", "our page", "our games", "our channel", "social", "web", "games",
          "channel"}},
        {"MainMenu2",
         {"watch a video: 40,000 cash and 30 coins", "video: +60,000 cash", "video: +50 coins", "gifts",
          "like us: +50 coins", "subscribe: +30 coins", "rate us: +30 coins", "start quest", "LEVEL 5", "LEVEL 10",
          "ok", "QUEST: 0/10"}},
        {"Ocean1",
         {"arrows", "wheel", "tilt", "accept", "complete", "tap to punch!", "punch", "gun", "ok", "watch a video",
          "video: earn it again", "Reload the scene? The boat starts again.", "reload", "cancel", "info", "map",
          "bonus", "quest", "view", "refill", "repair", "resume", "sound: on", "sound: off", "medium", "go to port",
          "A trip is running. Leave anyway?", "leave", "stay", "loading..."}},
        {"quest", {"ok"}},
    };
    // Words a language writes as English does: shown, and right.
    const auto spelledAlike = [](const std::string& word, int32_t language) {
        // Each word is paired with the languages that keep its English spelling. "bonus" is
        // skipped in language 4 but must be gone in language 3; without this list a correct
        // translation would count as a missing one.
        const std::pair<std::string, std::vector<int32_t>> alike[] = {{"info", {2, 4, 7}}, {"bonus", {4, 7, 8}}};
        for (const auto& [w, languages] : alike)
            if (w == word) return std::find(languages.begin(), languages.end(), language) != languages.end();
        return false;
    };
    for (const Screen& screen : screens)
        for (int32_t language = 1; language <= 8; ++language) {
            SCOPED_TRACE(testing::Message() << screen.scene << " in language " << language);
            // A new world for each pair of screen and language, so no words carry over from the
            // language before.
            Scene s;
            s.returningPlayer(language);
            s.boatAtDock(3, 1);
            s.world.store.setInt("level", 1);
            s.world.store.setInt("boat1", 1);
            s.world.scenes.loadScene(screen.scene);
            s("frames 3");
            const std::vector<std::string> texts = s.allTexts();
            for (const std::string& word : screen.english)
                if (!spelledAlike(word, language)) {
                    // The check runs both ways: in language 1 the word must be on screen, which
                    // catches a stale list, and in languages 2 to 8 it must be absent, which
                    // catches a word left untranslated. It does not tell whether the translation
                    // is right.
                    EXPECT_EQ(Scene::contains(texts, word), language == 1) << word;
                }
        }
    // A stored number outside the eight keeps the scene's English.
    EXPECT_EQ(game::sceneWord(game::Word::Accept, 0), "accept");
    // 0 and 9 lie just outside the range 1 to 8 at either end; 5 is inside it and gives the
    // Russian word.
    EXPECT_EQ(game::sceneWord(game::Word::Accept, 9), "accept");
    EXPECT_EQ(game::sceneWord(game::Word::Accept, 5), "принять");
}

TEST(SceneWords, ALanguageChosenOnTheTitleReachesTheConsentDialogAndTheLinks) {
    Scene s;
    s.world.store.setInt("newgame", 1);  // a first start: no language, no consent yet
    s.world.scenes.loadScene("MainMenu");
    s("frames 3");
    const std::string dialog = std::string(platform::consent::kDialogName);
    EXPECT_EQ(s.text(dialog + "/Close"), "Close");
    EXPECT_EQ(s.text("Canvas/links/web"), "web");
    s("press SetLanguage.Rusa");
    // The words are read two frames after the press, with no reload of the scene, so the objects
    // already on screen must have been rewritten.
    s("frames 2");
    EXPECT_EQ(s.text(dialog + "/Close"), "Закрыть");
    EXPECT_EQ(s.text(dialog + "/Terms"), "Условия использования");
    EXPECT_EQ(s.text("Canvas/links/web"), "сайт");
    EXPECT_EQ(s.text("Canvas/online/onlinebtn"), "в сети");
    // Closing the dialog stores the consent. It comes before the second language change so that
    // the links are also seen to follow when there is no dialog left to translate.
    s("press " + std::string(platform::consent::kCloseBinding));
    s("frames 2");
    EXPECT_EQ(s("get policyy"), "policyy = 1\n");
    s("press SettingsControl.ShowPanel");
    s("press SettingsControl.RightLanguage");  // Russian to Chinese, with the dialog gone
    s("frames 2");
    EXPECT_EQ(s.text("Canvas/links/web"), "网站");
}

}  // namespace
