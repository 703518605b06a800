#pragma once

#include "engine/data/DataError.h"
#include "engine/data/DataLibrary.h"
#include "engine/data/DataTypes.h"
#include "engine/platform/RecordingPlatform.h"
#include "engine/scene/Application.h"
#include "engine/scene/HeadlessDriver.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

// An application with recording platform services whose scenes come from designer files given as
// text, with the types of the registrations given; it runs headless frames of 1/60 s. For the
// modules' tests of their loadable types.
class DesignerDataScene {
public:
    explicit DesignerDataScene(std::initializer_list<Engine::DataTypeRegistration> registrations)
        : app(platform.Services()), driver(app), library(Engine::MakeDataTypes(registrations)) {}

    void Add(std::string file, std::string_view text) { library.AddText(std::move(file), text); }

    // Registers the scene's definition (checking everything it uses) and makes it the active one.
    Engine::Scene& Load(std::string_view scene) {
        app.Scenes().Register(library.Definition(scene, app.Layers()));
        app.Scenes().LoadNow(scene);
        return *app.Scenes().Active();
    }
    void Frames(int count) { driver.RunFrames(count); }

    // The DataError that checking everything added gives; a test failure when it gives none.
    Engine::DataError ValidationError() const {
        try {
            library.Validate(app.Layers());
        } catch (const Engine::DataError& error) {
            return error;
        }
        ADD_FAILURE() << "expected a DataError";
        return Engine::DataError({}, "none");
    }

    Engine::RecordingPlatform platform;
    Engine::Application app;
    Engine::HeadlessDriver driver;
    Engine::DataLibrary library;
};

// One bad file and where its error must point: the object (or record id), the field and a part
// of the problem.
struct DesignerDataFault {
    const char* name;
    const char* text;
    const char* objectPath;
    const char* field;
    const char* problem;
};

// Adds `fault.text` as `file` to a fresh library of the registrations and checks the one error.
inline void ExpectDesignerDataFault(std::initializer_list<Engine::DataTypeRegistration> registrations,
                                    const std::string& file, const DesignerDataFault& fault) {
    SCOPED_TRACE(fault.name);
    DesignerDataScene data(registrations);
    data.Add(file, fault.text);
    const Engine::DataError error = data.ValidationError();
    EXPECT_EQ(error.Where().file, file);
    EXPECT_EQ(error.Where().objectPath, fault.objectPath);
    EXPECT_EQ(error.Where().field, fault.field);
    EXPECT_NE(error.Problem().find(fault.problem), std::string::npos) << error.what();
}
