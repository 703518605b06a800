/*
 * Checks the parser for the text of a press interaction: which behavior and press point it yields,
 * and which message a bad text throws. Parse has three outcomes: an empty optional for blank text,
 * a filled one for a valid text, and std::invalid_argument for everything else tried here.
 */
#include "engine/input/PressInteraction.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

using Engine::PressInteraction;
using Behavior = Engine::PressInteraction::Behavior;

TEST(PressInteraction, ReadsTheBehaviorAndThePressPoint) {
    struct Case {
        std::string text;
        Behavior behavior;
        float pressPoint;
    };
    // Parameters left out fall back to PressOnly and 0.5. The last two rows show that the name
    // ignores case, that parameters may come in either order, and that spaces around names, values
    // and the whole text do not count.
    const std::vector<Case> cases = {
        {"Press", Behavior::PressOnly, 0.5f},
        {"Press()", Behavior::PressOnly, 0.5f},
        {"Press(behavior=0)", Behavior::PressOnly, 0.5f},
        {"Press(behavior=1)", Behavior::ReleaseOnly, 0.5f},
        {"Press(behavior=2)", Behavior::PressAndRelease, 0.5f},
        {"press(pressPoint=0.25, behavior=2)", Behavior::PressAndRelease, 0.25f},
        {" Press(behavior = 1) ", Behavior::ReleaseOnly, 0.5f},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.text);
        const auto press = PressInteraction::Parse(test.text);
        // Stops the test here when nothing was parsed, because the next lines dereference the
        // optional.
        ASSERT_TRUE(press.has_value());
        EXPECT_EQ(press->behavior, test.behavior);
        EXPECT_FLOAT_EQ(press->pressPoint, test.pressPoint);
    }
    // Blank text means that there is no interaction, which is not an error.
    EXPECT_FALSE(PressInteraction::Parse("").has_value());
    EXPECT_FALSE(PressInteraction::Parse("  ").has_value());
}

TEST(PressInteraction, ABadInteractionIsAnErrorNamingTheProblem) {
    struct Case {
        std::string text;
        std::string fragment;
    };
    // Each fragment is only the part of the message that names the problem, so the rest of the
    // wording may change. A press point of 0 is rejected, so the lower bound is exclusive. "0.5x"
    // shows that a number must use up its whole text and is not read as 0.5.
    const std::vector<Case> cases = {
        {"Hold", "unknown interaction \"Hold\""},
        {"Press(behavior=3)", "behavior 3 is not 0"},
        {"Press(behavior=-1)", "behavior -1 is not 0"},
        {"Press(behavior=two)", "behavior \"two\" is not a number"},
        {"Press(behavior=)", "behavior \"\" is not a number"},
        {"Press(behavoir=1)", "unknown parameter \"behavoir\""},
        {"Press(behavior)", "is not of the form name=value"},
        {"Press(behavior=1", "lacks its closing parenthesis"},
        {"Press(pressPoint=0)", "pressPoint 0 must be above 0"},
        {"Press(pressPoint=1.5)", "pressPoint 1.5 must be above 0"},
        {"Press(pressPoint=0.5x)", "pressPoint \"0.5x\" is not a number"},
        {"Press;Press(behavior=1)", "only one interaction"},
    };
    for (const Case& test : cases) {
        try {
            (void)PressInteraction::Parse(test.text);
            // Reached only when Parse returns normally; another type of exception would not be
            // caught below and would fail the test as well.
            ADD_FAILURE() << "no error for \"" << test.text << '"';
        } catch (const std::invalid_argument& error) {
            EXPECT_NE(std::string(error.what()).find(test.fragment), std::string::npos)
                << "for \"" << test.text << "\": " << error.what();
        }
    }
}
