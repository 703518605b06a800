/*
 * Checks that audio sources and clips can be described in designer JSON, and that faulty
 * descriptions are reported with their place. The first test registers the audio types and a small
 * SoundCue component, loads a scene with two objects and plays the same clip through both into a
 * recording device. The second hands files with one fault each to ExpectDesignerDataFault.
 */
#include "engine/data/DesignerDataScene.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDataTypes.h"
#include "engine/audio/AudioOutput.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/RecordingAudioDevice.h"
#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// What a game component that plays a designer's clip looks like.
class SoundCue : public Engine::Component {
    ENGINE_COMPONENT(SoundCue)
public:
    std::shared_ptr<const Engine::AudioClip> clip;
    Engine::Handle<Engine::AudioSource> source;

    void VisitFields(Engine::FieldVisitor& fields) override {
        // Both fields refer to other data by name: the clip by its record id, the source by the
        // name of the object that carries the AudioSource.
        fields.Required("clip", clip);
        fields.Required("source", source);
    }
    // Passes on whether the source played the clip, which is false for a muted one.
    bool Play(float volumeScale) { return source->PlayOneShot(clip, volumeScale); }
};

void RegisterSoundCue(Engine::DataTypes& types) { types.components.Register<SoundCue>("SoundCue"); }

constexpr const char* SoundScene = R"({
    "records": [{"id": "SpawnSound", "type": "AudioClip", "fields": {"name": "spawn", "length": 0.75}}],
    "scene": {"path": "Tests/Scenes/Sounds", "objects": [
        {"name": "Effects", "components": [{"type": "AudioSource", "fields": {"volume": 0.5}},
                                           {"type": "SoundCue", "fields": {"clip": "SpawnSound", "source": "Effects"}}]},
        {"name": "Quiet", "components": [{"type": "AudioSource", "fields": {"mute": true}},
                                         {"type": "SoundCue", "fields": {"clip": "SpawnSound", "source": "Quiet"}}]}
]}})";

} // namespace

TEST(AudioData, SourcesAndClipsTakeTheirFieldsFromTheFileAndPlay) {
    DesignerDataScene data({&Engine::RegisterAudioDataTypes, &RegisterSoundCue});
    // Put in place before the scene loads; the reference is kept to read the plays afterwards.
    auto& device = data.app.Service<Engine::AudioOutput>().UseDevice<Engine::RecordingAudioDevice>();
    data.Add("sounds.json", SoundScene);
    Engine::Scene& scene = data.Load("Sounds");

    auto* effects = scene.FindObject("Effects")->GetComponent<SoundCue>();
    auto* quiet = scene.FindObject("Quiet")->GetComponent<SoundCue>();
    ASSERT_NE(effects, nullptr);
    ASSERT_NE(quiet, nullptr);
    EXPECT_EQ(effects->source->volume, 0.5f);
    // Effects gives no mute and Quiet no volume, so this value and Quiet's volume of 1 are
    // defaults.
    EXPECT_FALSE(effects->source->mute);
    EXPECT_EQ(quiet->source->volume, 1.0f);
    EXPECT_TRUE(quiet->source->mute);
    ASSERT_NE(effects->clip, nullptr);
    EXPECT_EQ(effects->clip, quiet->clip); // one record, shared
    EXPECT_EQ(effects->clip->Name(), "spawn");
    EXPECT_EQ(effects->clip->Length(), 0.75f);
    EXPECT_FALSE(effects->clip->HasSamples());

    EXPECT_TRUE(effects->Play(0.8f));
    EXPECT_FALSE(quiet->Play(1.0f));
    // Effects alone reaches the device: the muted play is refused and leaves no entry.
    ASSERT_EQ(device.Plays().size(), 1u);
    EXPECT_EQ(device.Plays()[0].clip, effects->clip);
    // The source's volume of 0.5 times the play's scale of 0.8.
    EXPECT_FLOAT_EQ(device.Plays()[0].volume, 0.4f);
}

TEST(AudioDataErrors, NameTheFileTheObjectOrRecordAndTheField) {
    // A fault gives a label, the JSON, the record or object, the type or field, and the text
    // expected. A value out of range is reported against the type, a missing or unknown field
    // against type and field, as in "AudioClip.name".
    const DesignerDataFault faults[] = {
        {"negative length",
         R"({"records": [{"id": "Hit", "type": "AudioClip", "fields": {"name": "hit", "length": -1}}]})", "Hit",
         "AudioClip", "length -1"},
        {"no name", R"({"records": [{"id": "Hit", "type": "AudioClip", "fields": {"length": 1}}]})", "Hit",
         "AudioClip.name", "required field is missing"},
        {"samples in a file", R"({"records": [{"id": "Hit", "type": "AudioClip", "fields": {
             "name": "hit", "length": 1, "samples": [0, 0.5]}}]})",
         "Hit", "AudioClip.samples", "unknown field"},
        {"loud source", R"({"scene": {"path": "S", "objects": [{"name": "Effects", "components": [
             {"type": "AudioSource", "fields": {"volume": 1.5}}]}]}})",
         "Effects", "AudioSource", "volume 1.5"},
    };
    for (const DesignerDataFault& fault : faults) {
        ExpectDesignerDataFault({&Engine::RegisterAudioDataTypes}, "sounds.json", fault);
    }
}
