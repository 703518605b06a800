/*
 * Tests how text such as "<Mouse>/press" becomes a ControlPath, and how paths are read against the
 * state of the input devices. Parsing is covered by two tables, one of valid paths and one of
 * faulty paths with the message each must give. Reading follows a fixed order: feed the devices,
 * advance them by a frame, then read. The last test combines several key paths into a
 * BindingSource that yields a direction.
 */
#include "engine/input/ControlPath.h"
#include "engine/input/BindingSource.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

using Engine::ControlPath;
using Engine::InputValueKind;
using Engine::Key;
using Engine::Vector2;
using Device = Engine::ControlPath::Device;
using Control = Engine::ControlPath::Control;

TEST(ControlPath, ReadsTheDeviceTheControlAndItsKindOfValue) {
    struct Case {
        std::string path;
        Device device;
        Control control;
        InputValueKind kind;
        // Fills the rows that aren't about keys, so they needn't name one. It is compared for
        // keyboard rows alone.
        Key key = Key::A;
    };
    // Several spellings lead to one control: "press" and "leftButton" on the mouse, or "press"
    // with and without "primaryTouch" on the touchscreen. Letter case doesn't matter. "#(W)" names
    // a key by its character, and "#(3)" gives the digit key.
    const std::vector<Case> cases = {
        {"<Mouse>/position", Device::Mouse, Control::Position, InputValueKind::Vector2},
        {"<Mouse>/delta", Device::Mouse, Control::Delta, InputValueKind::Vector2},
        {"<Mouse>/press", Device::Mouse, Control::Press, InputValueKind::Float},
        {"<Mouse>/leftButton", Device::Mouse, Control::Press, InputValueKind::Float},
        {"<Touchscreen>/primaryTouch/position", Device::Touchscreen, Control::Position, InputValueKind::Vector2},
        {"<Touchscreen>/primaryTouch/delta", Device::Touchscreen, Control::Delta, InputValueKind::Vector2},
        {"<Touchscreen>/primaryTouch/press", Device::Touchscreen, Control::Press, InputValueKind::Float},
        {"<Touchscreen>/press", Device::Touchscreen, Control::Press, InputValueKind::Float},
        {"<touchscreen>/PrimaryTouch/Position", Device::Touchscreen, Control::Position, InputValueKind::Vector2},
        {"<Keyboard>/escape", Device::Keyboard, Control::Key, InputValueKind::Float, Key::Escape},
        {"<Keyboard>/f", Device::Keyboard, Control::Key, InputValueKind::Float, Key::F},
        {"<Keyboard>/#(W)", Device::Keyboard, Control::Key, InputValueKind::Float, Key::W},
        {"<Keyboard>/#(3)", Device::Keyboard, Control::Key, InputValueKind::Float, Key::Digit3},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.path);
        const ControlPath path = ControlPath::Parse(test.path);
        EXPECT_EQ(path.GetDevice(), test.device);
        EXPECT_EQ(path.GetControl(), test.control);
        EXPECT_EQ(path.ValueKind(), test.kind);
        if (test.control == Control::Key) {
            EXPECT_EQ(path.GetKey(), test.key);
        }
    }
}

TEST(ControlPath, ABadPathIsAnErrorNamingIt) {
    struct Case {
        std::string path;
        std::string fragment;
    };
    // The first four break the overall form: nothing at all, no brackets, no slash, and nothing
    // after the slash. The others have the right form and fail later, at the device or at the
    // control, so the fragment also shows which stage rejected the path.
    const std::vector<Case> cases = {
        {"", "is not of the form"},
        {"Mouse/press", "is not of the form"},
        {"<Mouse>press", "is not of the form"},
        {"<Mouse>/", "is not of the form"},
        {"<Gamepad>/buttonSouth", "unknown device <Gamepad>"},
        {"<Mouse>/wheel", "has no control \"wheel\""},
        {"<Touchscreen>/primaryTouch/tap", "has no control \"primaryTouch/tap\""},
        {"<Keyboard>/banana", "has no control \"banana\""},
        {"<Keyboard>/#(,)", "has no control \"#(,)\""},
    };
    for (const Case& test : cases) {
        try {
            (void)ControlPath::Parse(test.path);
            // Reached only when Parse accepts the path. Without it, a missing error would pass
            // unnoticed.
            ADD_FAILURE() << "no error for \"" << test.path << '"';
        } catch (const std::invalid_argument& error) {
            const std::string message = error.what();
            EXPECT_NE(message.find(test.fragment), std::string::npos) << message;
            // The full path must appear in quotes. For the empty path this looks for two quotes
            // side by side.
            EXPECT_NE(message.find('"' + test.path + '"'), std::string::npos) << message;
        }
    }
}

TEST(ControlPath, ReadsTheDevicesOfThisFrame) {
    Engine::InputDevices devices;
    devices.mouse.Feed({120, 340}, true);
    devices.touchscreen.Feed({5, 6}, false);
    devices.keyboard.Feed(Key::W, true);
    // Makes the fed states the current frame, which is what the reads below see.
    devices.Advance();
    EXPECT_EQ(ControlPath::Parse("<Mouse>/position").Read(devices), Vector2(120, 340));
    // Read returns a Vector2 for all controls. A control of kind Float puts its value in x and
    // leaves y at 0, so a held button reads (1, 0).
    EXPECT_EQ(ControlPath::Parse("<Mouse>/press").Read(devices), Vector2(1, 0));
    EXPECT_EQ(ControlPath::Parse("<Touchscreen>/primaryTouch/press").Read(devices), Vector2(0, 0));
    // The position is available even though the touch isn't pressed.
    EXPECT_EQ(ControlPath::Parse("<Touchscreen>/primaryTouch/position").Read(devices), Vector2(5, 6));
    EXPECT_EQ(ControlPath::Parse("<Keyboard>/#(W)").Read(devices), Vector2(1, 0));
    EXPECT_EQ(ControlPath::Parse("<Keyboard>/#(S)").Read(devices), Vector2(0, 0));
}

TEST(BindingSource, A2DCompositeAddsItsPartsAndKeepsDiagonalsAtLengthOne) {
    using Part = Engine::BindingSource::Part;
    struct Case {
        std::vector<Key> held;
        Vector2 expected;
    };
    // Up and right together give (1, 1), whose length is the square root of 2. Dividing by that
    // length leaves about 0.7071 on each axis.
    const float diagonal = 1.0f / std::sqrt(2.0f);
    // W with the up arrow stays at (0, 1), so two keys bound to one part don't add up to 2.
    // Opposite keys cancel before the length is limited: W, S and D sum to (1, 0), which keeps its
    // full length.
    const std::vector<Case> cases = {
        {{}, {0, 0}},
        {{Key::W}, {0, 1}},
        {{Key::S}, {0, -1}},
        {{Key::A}, {-1, 0}},
        {{Key::D}, {1, 0}},
        {{Key::UpArrow}, {0, 1}},
        {{Key::W, Key::UpArrow}, {0, 1}},
        {{Key::W, Key::D}, {diagonal, diagonal}},
        {{Key::S, Key::A}, {-diagonal, -diagonal}},
        {{Key::W, Key::S}, {0, 0}},
        {{Key::W, Key::S, Key::D}, {1, 0}},
    };
    Engine::BindingSource move = Engine::BindingSource::Vector2Composite();
    // A part may have several paths, here W and the up arrow for Up, and either one is enough to
    // trigger it.
    move.AddPart(Part::Up, ControlPath::Parse("<Keyboard>/#(W)"));
    move.AddPart(Part::Up, ControlPath::Parse("<Keyboard>/upArrow"));
    move.AddPart(Part::Down, ControlPath::Parse("<Keyboard>/#(S)"));
    move.AddPart(Part::Left, ControlPath::Parse("<Keyboard>/#(A)"));
    move.AddPart(Part::Right, ControlPath::Parse("<Keyboard>/#(D)"));
    EXPECT_EQ(move.ValueKind(), InputValueKind::Vector2);
    for (const Case& test : cases) {
        // Fresh devices for each case keep keys held in one row from leaking into the next, while
        // the composite itself can be reused.
        Engine::InputDevices devices;
        for (const Key key : test.held) {
            devices.keyboard.Feed(key, true);
        }
        devices.Advance();
        const Vector2 value = move.Read(devices);
        EXPECT_NEAR(value.x, test.expected.x, 1e-6f) << test.held.size() << " keys";
        EXPECT_NEAR(value.y, test.expected.y, 1e-6f) << test.held.size() << " keys";
    }
    // A part needs a control with a single value. The mouse position is a Vector2, so it is
    // refused when it is added and not later when it is read.
    EXPECT_THROW(move.AddPart(Part::Up, ControlPath::Parse("<Mouse>/position")), std::invalid_argument);
}
