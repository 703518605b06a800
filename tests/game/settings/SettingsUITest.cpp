/*
 * Runs a settings panel inside a test scene and checks that four places agree: the two toggle
 * images, the mute flag of the audio source, the settings service and the saved values. Most tests
 * open the panel, flip a toggle, press Back or restart the scene, then compare those places. The
 * store belongs to the fixture's platform and not to the scene, so what Back writes can be read
 * after a reload. Two further groups check which addresses the panel opens and how it reports a
 * widget that was not set.
 */
#include "game/settings/SettingsUI.h"

#include "engine/scene/SceneFixture.h"

#include "engine/audio/AudioOutput.h"
#include "engine/audio/RecordingAudioDevice.h"
#include "game/economy/SaveKeys.h"
#include "game/effects/SoundManager.h"
#include "game/settings/SettingController.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace {

using Extension::SettingController;
using Extension::SettingsUI;

constexpr const char* OnSprite = "toggleOn";
constexpr const char* OffSprite = "toggleOff";

// A game scene with the settings panel (hidden, as the designers leave it), its two toggle
// images, the effects source it mutes, the settings service and the sound service that asks it.
class SettingsUITest : public testing::Test {
protected:
    void SetUp() override {
        // Chosen before the scene loads, so the sound service built there already plays into the
        // recording device.
        device = &fixture.app.Service<Engine::AudioOutput>().UseDevice<Engine::RecordingAudioDevice>();
        fixture.Load([this](Engine::Scene& scene) { Build(scene); }, "Game");
    }

    void Build(Engine::Scene& scene) {
        auto& source = scene.CreateObject("Audio").AddComponent<Engine::AudioSource>();
        Engine::SceneObject& panelObject = scene.CreateObject("Settings");
        auto& panel = panelObject.AddComponent<SettingsUI>();
        panel.on = OnSprite;
        panel.off = OffSprite;
        panel.sound = scene.CreateObject("Sound", &panelObject).AddComponent<Engine::Image>();
        panel.vibration = scene.CreateObject("Vibration", &panelObject).AddComponent<Engine::Image>();
        panel.soundSource = source;
        // Hidden from the start, so that OpenPanel decides when the panel is first active.
        panelObject.SetActive(false);

        auto& container = scene.Container();
        // The fixture's own store is bound, which lets the tests read what the panel wrote and
        // keeps it across RestartScene.
        container.BindExisting(fixture.platform.Saves());
        // Bound under the interface and under its own type: the panel and the sound service use
        // the interface, while Settings() resolves the concrete type and must see the state they
        // share.
        container
            .Bind<SettingController>([](Engine::ServiceContainer&) { return std::make_unique<SettingController>(); })
            .As<Extension::ISettingService>()
            .AsSelf();
        // Assigned, not appended, so building the scene a second time replaces the old source and
        // clip list.
        configuration.AudioSource = source;
        // One clip serves all three types, as the tests count plays and do not look at which clip
        // was played.
        configuration.ClipsPairs = {
            {EAudioType::Spawn, clip}, {EAudioType::Attack, clip}, {EAudioType::Selection, clip}};
        container
            .Bind<SoundManager>([this, &scene](Engine::ServiceContainer& c) {
                return std::make_unique<SoundManager>(configuration, c.Resolve<Extension::ISettingService>(),
                                                      fixture.platform.Haptics(), scene.App().GetTime());
            })
            .As<ISoundService>();
        container.AddInjector(&SettingsUI::Construct);
    }

    // These accessors look the object up on each call, because a reload replaces the scene and a
    // kept reference would point into the old one. The panel lookup passes true since its object
    // starts inactive.
    SettingsUI& Panel() { return *fixture.Active().FindComponent<SettingsUI>(true); }
    Engine::AudioSource& Source() { return *fixture.Active().FindComponent<Engine::AudioSource>(); }
    SettingController& Settings() { return fixture.Active().Container().Resolve<SettingController>(); }
    ISoundService& Sounds() { return fixture.Active().Container().Resolve<ISoundService>(); }
    const std::string& SoundSprite() { return Panel().sound->sprite; }
    const std::string& VibrationSprite() { return Panel().vibration->sprite; }

    // Shows the panel and runs one frame, so the checks that follow see it after it has been
    // active for a frame.
    void OpenPanel() {
        Panel().ShowSettings();
        fixture.Frames(1);
    }
    void RestartScene() {
        fixture.app.Scenes().Reload();
        fixture.Frames(1); // the reload happens at the end of this frame
    }
    // The number of effects the sound service sent to the output after one selection sound.
    std::size_t PlaysAfterSelection() {
        // Takes the difference between two counts, so plays from earlier calls in the same test do
        // not matter.
        const std::size_t before = device->Plays().size();
        Sounds().PlaySelectionEffect();
        return device->Plays().size() - before;
    }

    SceneFixture fixture;
    // Not owned here; it is set in SetUp from the reference that UseDevice returns.
    Engine::RecordingAudioDevice* device = nullptr;
    SoundManagerConfiguration configuration;
    std::shared_ptr<const Engine::AudioClip> clip = std::make_shared<const Engine::AudioClip>("click", 0.25f);
};

TEST_F(SettingsUITest, WithoutSavedSettingsTheFirstOpeningShowsBothOnAndBackSavesBoth) {
    Settings().ChangeSoundState(false); // the panel must push its own view, not keep the service's
    Settings().ChangeVibrationState(false);
    // Starts as the opposite of what is expected, so the unmuted source below proves that opening
    // the panel wrote the flag.
    Source().mute = true;

    OpenPanel();
    EXPECT_TRUE(Panel().Object().ActiveSelf());
    EXPECT_FALSE(Source().mute);
    EXPECT_EQ(SoundSprite(), OnSprite);
    EXPECT_EQ(VibrationSprite(), OnSprite);
    EXPECT_TRUE(Settings().SoundState());
    EXPECT_TRUE(Settings().VibroState());
    EXPECT_FALSE(fixture.platform.Saves().HasKey("Sound")) << "opening the panel saves nothing";

    Panel().Back();
    EXPECT_FALSE(Panel().Object().ActiveSelf());
    ASSERT_TRUE(fixture.platform.Saves().HasKey("Sound"));
    ASSERT_TRUE(fixture.platform.Saves().HasKey("Vibration"));
    // The fallback is false, so a true result can come only from a stored value.
    EXPECT_TRUE(fixture.platform.Saves().GetBool("Sound", false));
    EXPECT_TRUE(fixture.platform.Saves().GetBool("Vibration", false));
}

TEST_F(SettingsUITest, NothingIsAppliedBeforeThePanelIsFirstActive) {
    // Saved after SetUp has loaded the scene, so nothing read during the load can have seen it.
    // With the panel hidden for two frames the service still says on; the opening is what brings
    // the saved false in.
    fixture.platform.Saves().SetBool("Sound", false);
    fixture.Frames(2);
    EXPECT_TRUE(Settings().SoundState());
    EXPECT_FALSE(Source().mute);

    OpenPanel();
    EXPECT_FALSE(Settings().SoundState());
    EXPECT_TRUE(Source().mute);
}

TEST_F(SettingsUITest, TurningSoundOffMutesShowsOffAndSilencesTheSoundServiceAndOnAgainReverses) {
    OpenPanel();
    // Shows that a selection sound does reach the device, without which the count of 0 after
    // muting would mean nothing.
    ASSERT_EQ(PlaysAfterSelection(), 1u);

    Panel().TurnSound();
    EXPECT_TRUE(Source().mute);
    EXPECT_EQ(SoundSprite(), OffSprite);
    EXPECT_FALSE(Settings().SoundState());
    EXPECT_EQ(PlaysAfterSelection(), 0u);
    EXPECT_EQ(VibrationSprite(), OnSprite) << "the sound toggle leaves vibration alone";
    EXPECT_TRUE(Settings().VibroState());

    Panel().TurnSound();
    EXPECT_FALSE(Source().mute);
    EXPECT_EQ(SoundSprite(), OnSprite);
    EXPECT_TRUE(Settings().SoundState());
    EXPECT_EQ(PlaysAfterSelection(), 1u);
}

TEST_F(SettingsUITest, TheVibrationToggleFlipsItsImageAndTheServiceEachTime) {
    OpenPanel();
    // Both settings start on, so three flips give off, on, off, which covers both directions and a
    // repeat.
    const bool expected[] = {false, true, false};
    for (bool vibrationOn : expected) {
        Panel().TurnVibro();
        EXPECT_EQ(VibrationSprite(), vibrationOn ? OnSprite : OffSprite);
        EXPECT_EQ(Settings().VibroState(), vibrationOn);
        EXPECT_EQ(SoundSprite(), OnSprite);
        EXPECT_TRUE(Settings().SoundState());
    }
}

// Only vibration is switched off before Back, so the restarted scene must show a mixed pair:
// vibration off, sound on.
TEST_F(SettingsUITest, VibrationTurnedOffAndClosedIsShownOffAfterARestart) {
    OpenPanel();
    Panel().TurnVibro();
    Panel().Back();

    RestartScene();
    EXPECT_FALSE(Settings().VibroState()) << "the saved choice holds before the panel is ever opened";
    EXPECT_EQ(VibrationSprite(), OffSprite);
    OpenPanel();
    EXPECT_EQ(VibrationSprite(), OffSprite);
    EXPECT_FALSE(Settings().VibroState());
    EXPECT_EQ(SoundSprite(), OnSprite);
    EXPECT_TRUE(Settings().SoundState());
}

TEST_F(SettingsUITest, ChoicesAreSavedOnlyByBack) {
    OpenPanel();
    Panel().TurnSound();
    Panel().TurnVibro();
    RestartScene(); // closed without Back

    OpenPanel();
    EXPECT_EQ(SoundSprite(), OnSprite);
    EXPECT_EQ(VibrationSprite(), OnSprite);
    // Neither toggle wrote to the store, so the reopened panel falls back to on for both.
    EXPECT_FALSE(fixture.platform.Saves().HasKey("Sound"));
}

// One pair of saved choices; the four rows below cover each combination.
struct SavedCase {
    bool sound;
    bool vibration;
};

class SettingsUISaved : public SettingsUITest, public testing::WithParamInterface<SavedCase> {};

// Every saved pair is shown and pushed as saved, and Back writes back what is shown.
TEST_P(SettingsUISaved, SavedChoicesAreAppliedOnFirstOpeningAndKeptByBack) {
    const SavedCase& row = GetParam();
    // The scene is already loaded here, so the panel has to read these values when it opens. For
    // the row {false, true} the source ends up muted, the sound image shows off and the vibration
    // image shows on.
    Save(fixture.platform.Saves(), SaveKeys::Sound(), row.sound);
    Save(fixture.platform.Saves(), SaveKeys::Vibration(), row.vibration);

    OpenPanel();
    EXPECT_EQ(Source().mute, !row.sound);
    EXPECT_EQ(SoundSprite(), row.sound ? OnSprite : OffSprite);
    EXPECT_EQ(VibrationSprite(), row.vibration ? OnSprite : OffSprite);
    EXPECT_EQ(Settings().SoundState(), row.sound);
    EXPECT_EQ(Settings().VibroState(), row.vibration);

    Panel().Back();
    // Nothing was toggled, so Back must write the same pair again and not a default.
    EXPECT_EQ(LoadSaved(fixture.platform.Saves(), SaveKeys::Sound()), row.sound);
    EXPECT_EQ(LoadSaved(fixture.platform.Saves(), SaveKeys::Vibration()), row.vibration);
}

INSTANTIATE_TEST_SUITE_P(Pairs, SettingsUISaved,
                         testing::Values(SavedCase{true, true}, SavedCase{false, true}, SavedCase{true, false},
                                         SavedCase{false, false}));

// An address and whether the opener should receive it.
struct UrlCase {
    const char* url;
    bool opened;
};

class SettingsUIUrls : public SettingsUITest, public testing::WithParamInterface<UrlCase> {};

// Only web addresses reach the opener; anything else is refused and logged, never opened.
TEST_P(SettingsUIUrls, OnlyHttpAndHttpsAddressesAreOpened) {
    const UrlCase& row = GetParam();
    // The return value must agree with what the opener recorded, so a refusal is visible to the
    // caller as well as in the log.
    EXPECT_EQ(Panel().OpenURL(row.url), row.opened);
    const auto& opened = fixture.platform.Urls().Opened();
    if (row.opened) {
        ASSERT_EQ(opened.size(), 1u);
        // The address has to arrive unchanged, with nothing added or escaped.
        EXPECT_EQ(opened.front(), row.url);
    } else {
        EXPECT_TRUE(opened.empty());
        // An ASSERT, because back() on an empty list is undefined.
        ASSERT_FALSE(fixture.platform.LogLines().Lines().empty());
        EXPECT_NE(fixture.platform.LogLines().Lines().back().text.find("Refused"), std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(Addresses, SettingsUIUrls,
                         testing::Values(UrlCase{"https://example.com/privacy", true},
                                         UrlCase{"http://example.com/", true}, UrlCase{"file:///etc/passwd", false},
                                         UrlCase{"javascript:alert(1)", false},
                                         UrlCase{"https://example.com/a b", false}, UrlCase{"--help", false},
                                         UrlCase{"https://example.com/;rm -rf ~", false}, UrlCase{"", false}));

// Names the one widget that is left unset.
struct MissingCase {
    const char* field;
};

class SettingsUIMissing : public testing::TestWithParam<MissingCase> {};

TEST_P(SettingsUIMissing, AMissingWidgetIsNamedAtConstruct) {
    const std::string field = GetParam().field;
    SceneFixture fixture;
    Engine::Scene& scene = fixture.Load([](Engine::Scene&) {});
    Engine::SceneObject& panelObject = scene.CreateObject("Panel");
    auto& panel = panelObject.AddComponent<SettingsUI>();
    // The two other widgets are filled in, so the error can only be about the one named by the
    // row.
    if (field != "sound") {
        panel.sound = scene.CreateObject("Sound").AddComponent<Engine::Image>();
    }
    if (field != "vibration") {
        panel.vibration = scene.CreateObject("Vibration").AddComponent<Engine::Image>();
    }
    if (field != "soundSource") {
        panel.soundSource = scene.CreateObject("Audio").AddComponent<Engine::AudioSource>();
    }
    SettingController settings;
    try {
        // Called directly, without a container, so the exception reaches this test unchanged.
        panel.Construct(settings, fixture.platform.Saves());
        // Reached only when Construct accepts the missing widget.
        FAIL() << "no error for a missing " << field;
    } catch (const std::invalid_argument& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("Panel"), std::string::npos) << message;
        // The quotes are part of the search: a bare sound would also be found inside soundSource,
        // while 'sound' is not.
        EXPECT_NE(message.find("'" + field + "'"), std::string::npos) << message;
    }
}

INSTANTIATE_TEST_SUITE_P(Fields, SettingsUIMissing,
                         testing::Values(MissingCase{"sound"}, MissingCase{"vibration"}, MissingCase{"soundSource"}));

} // namespace
