/*
 * Exercises the title scene's language choice by building a small simulated scene, pressing a
 * language button method and reading back what changed. A scene is made with a stored language
 * number and runs one frame in its constructor, so a test begins after the component's start. A
 * press is then judged by the stored key, the flag's material, the sprites of four title buttons,
 * the panel's active state and the recorded sounds. Languages are numbered 1 to 8, and the flag
 * list and expected paths are looked up by number minus one, so their order must stay in step. The
 * last two tests call the sprite lookup and the button setter directly.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "common/keys.h"
#include "common/numbers.h"
#include "frontend/SetLanguage.h"
#include "frontend/languageSprites.h"
#include "platform/core/world.h"
#include "support/gameRig.h"

using namespace platform;
using namespace game;

namespace {

// Every lettered sprite of every language, as the assets name them.
const std::vector<std::string> kAllSpritePaths = {
    "Images/Buttons/play/play",           "Images/Buttons/NewGame/newgame",
    "Images/Buttons/Continue/continue",   "Images/Buttons/customize/customize",
    "Images/Buttons/play/playspanish",    "Images/Buttons/NewGame/ngspanish",
    "Images/Buttons/Continue/continuespanish", "Images/Buttons/customize/cuESP",
    "Images/Buttons/play/playdeutsch",    "Images/Buttons/NewGame/ngdeutsch",
    "Images/Buttons/Continue/continuegermana", "Images/Buttons/customize/cuGE",
    "Images/Buttons/play/playromana",     "Images/Buttons/NewGame/ngromana",
    "Images/Buttons/Continue/continueromana", "Images/Buttons/customize/cuRO",
    "Images/Buttons/play/playru",         "Images/Buttons/NewGame/ngrusa",
    "Images/Buttons/Continue/continuerussian", "Images/Buttons/customize/cuRU",
    "Images/Buttons/play/playch",         "Images/Buttons/NewGame/ngchineza",
    "Images/Buttons/Continue/continuechineza", "Images/Buttons/customize/cuCH",
    "Images/Buttons/play/playitaly",      "Images/Buttons/NewGame/ngitaliana",
    "Images/Buttons/Continue/continueitaly", "Images/Buttons/customize/cuIT",
    "Images/Buttons/play/playfranch",     "Images/Buttons/NewGame/ngfrench",
    "Images/Buttons/Continue/continuefranceza", "Images/Buttons/customize/cufr",
};

// The title scene's language panel, flag and lettered buttons, before its first frame.
struct TitleScene {
    // Must stay the first member: the object references below are initialised in declaration order
    // and call into this world.
    World world;
    // A material and a sprite that belong to no language, so a test can tell an untouched flag or
    // button from one that was set.
    std::shared_ptr<Material> sceneFlag = std::make_shared<Material>(Material{"scene flag", {}, nullptr});
    std::shared_ptr<Sprite> sceneSprite = std::make_shared<Sprite>(Sprite{"scene sprite"});
    // Filled in the constructor in language order, so language n is at index n - 1; Chinese,
    // number 6, is flags[5].
    std::vector<std::shared_ptr<Material>> flags;  // languages 1..8
    std::shared_ptr<AudioClip> click = testrig::clip("click");

    Object& languagepanel = world.createObject("languagepanel");
    Object& flag = world.createObject("flag");
    Object& playbtn = world.createObject("playbtn");
    Object& newgame = world.createObject("newgame");
    Object& newgame1 = world.createObject("newgame1");
    Object& continuebutton = world.createObject("continuebutton");
    // Declared before the two components added to it, since their initialisers use this reference.
    Object& holder = world.createObject("setlanguage");
    AudioSource& source = holder.add<AudioSource>();
    SetLanguage& lang = holder.add<SetLanguage>();

    // Sprites named in missing are left out of the resources, which lets a test see what a failed
    // lookup does to a button. The stored number may lie outside 1 to 8.
    explicit TitleScene(int32_t storedLanguage, const std::set<std::string>& missing = {}) {
        for (auto& p : kAllSpritePaths)
            if (!missing.count(p)) world.resources.addSprite(p);
        // Written before the frame below, because the flag is chosen from the stored number during
        // the component's start.
        keys::set(world.store, keys::language, storedLanguage);
        flag.add<Renderer>().sharedMaterials = {sceneFlag};
        for (Object* b : {&playbtn, &newgame, &newgame1, &continuebutton}) b->add<Image>().sprite = sceneSprite;
        // The order here fixes the language numbers used by the assignments below and by the
        // tests' indexing.
        for (const char* n : {"english", "spain", "deutsch", "romana", "russian", "chinese", "italian", "francaise"})
            flags.push_back(std::make_shared<Material>(Material{n, {}, nullptr}));
        lang.click = click;
        lang.english = flags[0];
        lang.spain = flags[1];
        lang.deutsch = flags[2];
        lang.romana = flags[3];
        lang.russian = flags[4];
        lang.chinese = flags[5];
        lang.italian = flags[6];
        lang.francaise = flags[7];
        lang.languagepanel = &languagepanel;
        lang.flag = &flag;
        lang.playbtn = &playbtn;
        lang.newgame = &newgame;
        lang.newgame1 = &newgame1;
        lang.continuebutton = &continuebutton;
        // Has to come after the fields are bound, as the start already works on the flag through
        // them.
        world.frame(1.0 / 60);  // Start
    }

    // Returns the raw pointer so tests can compare identity, not just the name. The material list
    // must not be empty; the constructor gives it one entry.
    Material* flagShown() { return flag.get<Renderer>()->sharedMaterials.front().get(); }
    // The second argument is what comes back for a button whose image has no sprite.
    static std::string spriteOf(Object& o) { return testrig::spritePath(o, "<empty>"); }
    // Order is play, the two new-game buttons, then continue, so expected lists carry the new-game
    // path twice.
    std::vector<std::string> titleSprites() {
        return {spriteOf(playbtn), spriteOf(newgame), spriteOf(newgame1), spriteOf(continuebutton)};
    }
};

// One row of the table below. The button is a pointer to member, which lets a single loop press
// all eight methods.
struct LanguageCase {
    int32_t language;
    void (SetLanguage::*button)();
    const char* play;
    // One path for both new-game buttons.
    const char* newGame;
    const char* continueGame;
};

const LanguageCase kLanguages[] = {
    {1, &SetLanguage::English, "Images/Buttons/play/play", "Images/Buttons/NewGame/newgame",
     "Images/Buttons/Continue/continue"},
    {2, &SetLanguage::Spanish, "Images/Buttons/play/playspanish", "Images/Buttons/NewGame/ngspanish",
     "Images/Buttons/Continue/continuespanish"},
    {3, &SetLanguage::Deutsch, "Images/Buttons/play/playdeutsch", "Images/Buttons/NewGame/ngdeutsch",
     "Images/Buttons/Continue/continuegermana"},
    {4, &SetLanguage::Romana, "Images/Buttons/play/playromana", "Images/Buttons/NewGame/ngromana",
     "Images/Buttons/Continue/continueromana"},
    {5, &SetLanguage::Rusa, "Images/Buttons/play/playru", "Images/Buttons/NewGame/ngrusa",
     "Images/Buttons/Continue/continuerussian"},
    {6, &SetLanguage::Chineza, "Images/Buttons/play/playch", "Images/Buttons/NewGame/ngchineza",
     "Images/Buttons/Continue/continuechineza"},
    {7, &SetLanguage::Italiana, "Images/Buttons/play/playitaly", "Images/Buttons/NewGame/ngitaliana",
     "Images/Buttons/Continue/continueitaly"},
    {8, &SetLanguage::Franceza, "Images/Buttons/play/playfranch", "Images/Buttons/NewGame/ngfrench",
     "Images/Buttons/Continue/continuefranceza"},
};

TEST(SetLanguageTest, EachLanguageButtonShowsItsFlagAndLettering) {
    for (const auto& c : kLanguages) {
        SCOPED_TRACE(c.language);
        // A fresh scene with 0 stored, meaning no language chosen, so the flag, the lettering and
        // the hidden panel can only come from this press and not from the start or an earlier
        // case.
        TitleScene scene(0);
        (scene.lang.*c.button)();
        EXPECT_EQ(keys::get(scene.world.store, keys::language), c.language);
        // Compares pointers, so the flag must hold the very material bound to the component;
        // language 3 expects flags[2].
        EXPECT_EQ(scene.flagShown(), scene.flags[c.language - 1].get());
        EXPECT_EQ(scene.titleSprites(), (std::vector<std::string>{c.play, c.newGame, c.newGame, c.continueGame}));
        EXPECT_FALSE(scene.languagepanel.activeSelf());
    }
}

TEST(SetLanguageTest, AStoredLanguageShowsItsFlagAtStartAndOtherNumbersKeepTheScenes) {
    // Runs one step past both ends of the range: -1, 0 and 9 must keep the scene's flag, while 1
    // to 8 replace it.
    for (int32_t language = -1; language <= 9; ++language) {
        SCOPED_TRACE(language);
        TitleScene scene(language);
        // The isLanguage test also guards the index, since 0 would otherwise read flags[-1]; only
        // the chosen branch is evaluated.
        Material* expected = isLanguage(language) ? scene.flags[language - 1].get() : scene.sceneFlag.get();
        EXPECT_EQ(scene.flagShown(), expected);
        // The start touches neither the panel nor the buttons (the title menu owns those).
        EXPECT_TRUE(scene.languagepanel.activeSelf());
        // Four copies of the scene sprite's name: the start sets the flag but leaves the lettering
        // alone.
        EXPECT_EQ(scene.titleSprites(), std::vector<std::string>(4, "scene sprite"));
    }
}

TEST(SetLanguageTest, FirstRunChoosingChineseHidesThePanelAndLettersTheTitle) {
    TitleScene scene(0);
    // With 0 stored the start has left flag and panel as the scene had them, so the changes
    // checked later belong to the press.
    EXPECT_EQ(scene.flagShown(), scene.sceneFlag.get());
    ASSERT_TRUE(scene.languagepanel.activeSelf());

    scene.lang.Chineza();

    EXPECT_FALSE(scene.languagepanel.activeSelf());
    EXPECT_EQ(keys::get(scene.world.store, keys::language), 6);
    EXPECT_EQ(scene.flagShown()->name, "chinese");
    EXPECT_EQ(scene.titleSprites(),
              (std::vector<std::string>{"Images/Buttons/play/playch", "Images/Buttons/NewGame/ngchineza",
                                        "Images/Buttons/NewGame/ngchineza",
                                        "Images/Buttons/Continue/continuechineza"}));
    // Compares the whole history, so a second sound or a different one would fail too.
    EXPECT_EQ(scene.source.history(), std::vector<std::string>{"oneshot click"});

    // The choice survives into the saved game at the frame's end.
    scene.world.frame(1.0 / 60);
    EXPECT_EQ(keys::get(scene.world.store, keys::language), 6);
}

// Two presses in a row with no frame between them: the later one must win in the store, on the
// flag and on the buttons.
TEST(SetLanguageTest, AChangeOfMindReplacesFlagAndLettering) {
    TitleScene scene(0);
    scene.lang.Rusa();
    scene.lang.English();
    EXPECT_EQ(keys::get(scene.world.store, keys::language), 1);
    EXPECT_EQ(scene.flagShown()->name, "english");
    EXPECT_EQ(scene.spriteOf(scene.playbtn), "Images/Buttons/play/play");
    // One click per press; the second choice is not swallowed.
    EXPECT_EQ(scene.source.history().size(), 2u);
}

TEST(SetLanguageTest, AMissingSpriteLeavesItsButtonEmptyAndTheOthersSet) {
    // Only the Italian continue sprite is absent; the other three buttons can still find theirs.
    TitleScene scene(0, {"Images/Buttons/Continue/continueitaly"});
    scene.lang.Italiana();
    // The continue button ends up empty instead of keeping the scene sprite it had, so a failed
    // lookup clears the image and does not stop the choice from being stored.
    EXPECT_EQ(scene.titleSprites(),
              (std::vector<std::string>{"Images/Buttons/play/playitaly", "Images/Buttons/NewGame/ngitaliana",
                                        "Images/Buttons/NewGame/ngitaliana", "<empty>"}));
    EXPECT_EQ(keys::get(scene.world.store, keys::language), 7);
}

TEST(LanguageSpritesTest, OnlyLanguagesOneToEightHaveSpritesAndOthersSetNothing) {
    // Both neighbours of the valid range plus values further out on either side.
    for (int32_t language : {-1, 0, 9, 100}) {
        SCOPED_TRACE(language);
        EXPECT_EQ(languageSprites(language), nullptr);
        TitleScene scene(0);
        // A false result must go with no change at all, which the sprite check below confirms.
        EXPECT_FALSE(setTitleButtons(scene.world.resources, language, &scene.playbtn, &scene.newgame,
                                     &scene.newgame1, &scene.continuebutton));
        EXPECT_EQ(scene.titleSprites(), std::vector<std::string>(4, "scene sprite"));
    }
    // The customise column, which only the hub uses; note the mixed case of the asset names.
    const char* customize[] = {"customize", "cuESP", "cuGE", "cuRO", "cuRU", "cuCH", "cuIT", "cufr"};
    for (int32_t language = 1; language <= 8; ++language) {
        // ASSERT and not EXPECT, because the next line dereferences the result.
        ASSERT_NE(languageSprites(language), nullptr);
        EXPECT_EQ(languageSprites(language)->customize,
                  std::string("Images/Buttons/customize/") + customize[language - 1]);
    }
}

TEST(LanguageSpritesTest, MissingButtonsOrImagesAreSkipped) {
    World world;
    world.resources.addSprite("Images/Buttons/play/playru");
    Object& bare = world.createObject("bare");  // no image
    Object& button = world.createObject("button");
    button.add<Image>();
    // Still returns true though only one of the four buttons can take a sprite: the result tells
    // that language 5 has sprites, not that each button was set. The two null buttons and the one
    // without an image are passed over.
    EXPECT_TRUE(setTitleButtons(world.resources, 5, &button, nullptr, &bare, nullptr));
    // Stops the test before the path is read through a null sprite.
    ASSERT_NE(button.get<Image>()->sprite, nullptr);
    EXPECT_EQ(button.get<Image>()->sprite->path, "Images/Buttons/play/playru");
}

}  // namespace
