#pragma once

#include "DataTestTypes.h"

#include "engine/data/DataError.h"
#include "engine/data/DataLibrary.h"
#include "engine/platform/RecordingPlatform.h"
#include "engine/scene/Application.h"
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>

// An application with recording platform services and a data library of the test types.
class DataFixture {
public:
    DataFixture() : app(platform.Services()), library(Engine::MakeDataTypes({&DataTest::RegisterDataTestTypes})) {}

    void Add(std::string file, std::string_view text) { library.AddText(std::move(file), text); }

    // Registers the loaded scene and makes it the active one.
    Engine::Scene& Load(std::string_view scene) {
        app.Scenes().Register(library.Definition(scene, app.Layers()));
        app.Scenes().LoadNow(scene);
        return *app.Scenes().Active();
    }

    // The DataError `step` throws; a test failure when it throws none.
    static Engine::DataError ErrorOf(const std::function<void()>& step) {
        try {
            step();
        } catch (const Engine::DataError& error) {
            return error;
        }
        ADD_FAILURE() << "expected a DataError";
        return Engine::DataError({}, "none");
    }

    Engine::RecordingPlatform platform;
    Engine::Application app;
    Engine::DataLibrary library;
};
