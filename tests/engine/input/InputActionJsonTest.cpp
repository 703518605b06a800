/*
 * Feeds faulty JSON documents to the asset loader and checks that each error message names the
 * place and the problem. Small helpers assemble a document from fragments, so that a case spells
 * out little more than its mistake, and a shared loop loads each one and searches the message. The
 * first table holds documents with broken JSON or keys that are missing, unknown or of the wrong
 * type; the second holds documents that are well formed but contradict themselves or name things
 * that do not exist. The last test reads a correct document without building an asset, to check
 * the defaults.
 */
#include "InputFixture.h"

#include "engine/input/InputActionError.h"
#include "engine/input/InputActionJson.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Engine::InputActionError;

namespace {

// One row of a table: the label shown when the case fails, the document to load, and the texts to
// look for in its error.
struct BadDocument {
    std::string why;
    std::string json;
    std::vector<std::string> fragments; // each must appear in the error
};

// A document named "Doc" with one map "Map" of the given actions and bindings.
std::string Map(const std::string& actions, const std::string& bindings = "") {
    // Both arguments are pasted between the brackets as they are, so several entries need their
    // own commas, as in Button + "," + Button. An empty bindings argument gives "bindings": [],
    // which is a valid empty list.
    return R"({"name": "Doc", "maps": [{"name": "Map", "actions": [)" + actions + R"(], "bindings": [)" + bindings +
           "]}]}";
}

// The name has to stay "Act", because Bind writes that action name into its bindings; with another
// name those cases would fail for a missing action instead of the mistake they are meant to show.
const std::string Button = R"({"name": "Act", "type": "Button"})";

// The extra text goes in right after the action's value, so it has to start with a comma.
// Bind("<Keyboard>/w", R"(, "name": "up")") gives {"path": "<Keyboard>/w", "action": "Act",
// "name": "up"}.
std::string Bind(const std::string& path, const std::string& extra = "") {
    return R"({"path": ")" + path + R"(", "action": "Act")" + extra + "}";
}

void ExpectErrors(const std::vector<BadDocument>& cases) {
    for (const BadDocument& test : cases) {
        // Adds the label to failures in this pass of the loop, since the line number of the shared
        // check is the same for all rows.
        SCOPED_TRACE(test.why);
        // A new system for each case keeps the rows independent of one another.
        Engine::InputSystem input;
        try {
            (void)Engine::InputActionAsset::FromJson(test.json, input);
            // Records the failure without leaving the loop, so the remaining rows are still
            // checked.
            ADD_FAILURE() << "no error for " << test.json;
        } catch (const InputActionError& error) {
            const std::string message = error.what();
            // Each fragment is searched for on its own, so their order in the message does not
            // matter and the wording between them may change freely.
            for (const std::string& fragment : test.fragments) {
                EXPECT_NE(message.find(fragment), std::string::npos) << "missing [" << fragment << "] in: " << message;
            }
        }
    }
}

} // namespace

// The place is given as an index, followed by the name once one has been read: a map without a
// name is just maps[0], while a fault further in reads maps[0] "Map", actions[0] "Act". For a key
// of the wrong type the message gives the expected type, and in several rows the type found as
// well. In the row with the unknown key "map", "controlSchemes" is not in the document, so the
// message itself has to bring up that accepted key.
TEST(InputActionJson, ABrokenDocumentNamesThePlaceAndTheKey) {
    ExpectErrors({
        {"not JSON", R"({"maps": [)", {"not valid JSON"}},
        {"not an object", "[]", {"top level", "must be an object, not array"}},
        {"no maps", R"({"name": "Doc"})", {"input actions \"Doc\"", "top level", "missing key \"maps\""}},
        {"maps not a list", R"({"maps": {}})", {"key \"maps\" must be an array, not object"}},
        {"unknown top key", R"({"maps": [], "map": []})", {"top level", "unknown key \"map\"", "\"controlSchemes\""}},
        {"a map not an object", R"({"maps": [3]})", {"maps[0]", "must be an object, not number"}},
        {"a map without a name", R"({"maps": [{"actions": []}]})", {"maps[0]", "missing key \"name\""}},
        {"a map name not a string", R"({"maps": [{"name": 7}]})", {"maps[0]", "key \"name\" must be a string"}},
        {"an action without a type",
         Map(R"({"name": "Act"})"),
         {R"(maps[0] "Map", actions[0] "Act")", "missing key \"type\""}},
        {"an action type of the wrong kind",
         Map(R"({"name": "Act", "type": 1})"),
         {"actions[0] \"Act\"", "key \"type\" must be a string, not number"}},
        {"a check that is not a boolean",
         Map(R"({"name": "Act", "type": "Button", "initialStateCheck": "yes"})"),
         {"actions[0] \"Act\"", "key \"initialStateCheck\" must be true or false, not string"}},
        {"an unknown action key",
         Map(R"({"name": "Act", "type": "Button", "tpye": "Value"})"),
         {"actions[0] \"Act\"", "unknown key \"tpye\""}},
        {"a binding without a path", Map(Button, R"({"action": "Act"})"), {"bindings[0]", "missing key \"path\""}},
        {"a composite flag that is not a boolean",
         Map(Button, Bind("<Mouse>/press", R"(, "isComposite": 0)")),
         {"bindings[0]", "key \"isComposite\" must be true or false"}},
        {"bindings not a list",
         R"({"maps": [{"name": "Map", "bindings": "none"}]})",
         {"maps[0] \"Map\"", "key \"bindings\" must be an array, not string"}},
        {"a scheme without a name",
         R"({"maps": [], "controlSchemes": [{"bindingGroup": "Touch"}]})",
         {"controlSchemes[0]", "missing key \"name\""}},
        {"a scheme device without a path",
         R"({"maps": [], "controlSchemes": [{"name": "Touch", "devices": [{"isOptional": false}]}]})",
         {"controlSchemes[0] \"Touch\", devices[0]", "missing key \"devicePath\""}},
    });
}

// Faults inside a map are placed by the map's name, as in map "Map", actions[0] "Act", whereas a
// duplicate map is placed by its index. Where two entries clash, the later one is blamed: the
// second of two equal actions is actions[1]. Bindings of mixed kinds are reported against the
// action, because neither binding is wrong by itself. The repeated id sits on a map and on its
// action, so ids have to be unique across both sorts of object.
TEST(InputActionJson, ADocumentThatReadsButMakesNoSenseNamesThePlaceAndTheProblem) {
    // Composite parts depend on the order of the list: the composite comes first and its parts
    // follow, so a faulty part is bindings[1], and a part at index 0 has nothing to belong to. The
    // row with Press(behavior=3) uses the json delimiter because its text contains a closing
    // parenthesis followed by a quote, which would end a plain raw string early.
    ExpectErrors({
        {"an unknown action type",
         Map(R"({"name": "Act", "type": "Buton"})"),
         {"input actions \"Doc\"", R"(map "Map", actions[0] "Act")", "type \"Buton\" is not one of"}},
        {"an unknown control type",
         Map(R"({"name": "Act", "type": "Value", "expectedControlType": "Banana"})"),
         {"actions[0] \"Act\"", "expectedControlType \"Banana\""}},
        {"an unknown interaction",
         Map(R"({"name": "Act", "type": "Button", "interactions": "Hold"})"),
         {"actions[0] \"Act\"", "unknown interaction \"Hold\""}},
        {"a press behavior out of range",
         Map(R"json({"name": "Act", "type": "Button", "interactions": "Press(behavior=3)"})json"),
         {"actions[0] \"Act\"", "behavior 3"}},
        {"processors on an action",
         Map(R"({"name": "Act", "type": "Value", "processors": "invert"})"),
         {"actions[0] \"Act\"", "processors are not supported"}},
        {"two actions of one name", Map(Button + "," + Button), {"actions[1] \"Act\"", "already has an action"}},
        {"an action name with a slash", Map(R"({"name": "A/B", "type": "Button"})"), {"actions[0]", "without '/'"}},
        {"two maps of one name", R"({"maps": [{"name": "M"}, {"name": "M"}]})", {"maps[1]", "second map named \"M\""}},
        {"a binding to a missing action",
         Map(Button, R"({"path": "<Mouse>/press", "action": "Tuch"})"),
         {"bindings[0] (path \"<Mouse>/press\")", "names action \"Tuch\""}},
        {"a binding to no action", Map(Button, R"({"path": "<Mouse>/press"})"), {"bindings[0]", "names no action"}},
        {"an unknown device", Map(Button, Bind("<Gamepad>/buttonSouth")), {"bindings[0]", "unknown device <Gamepad>"}},
        {"an unknown control", Map(Button, Bind("<Mouse>/wheel")), {"bindings[0]", "no control \"wheel\""}},
        {"a path without a device", Map(Button, Bind("press")), {"bindings[0]", "not of the form"}},
        {"interactions on a binding",
         Map(Button, Bind("<Mouse>/press", R"(, "interactions": "Press")")),
         {"bindings[0]", "interactions of a binding's own"}},
        {"processors on a binding",
         Map(Button, Bind("<Mouse>/press", R"(, "processors": "invert")")),
         {"bindings[0]", "processors are not supported"}},
        {"a part without its composite",
         Map(Button, Bind("<Keyboard>/w", R"(, "name": "up", "isPartOfComposite": true)")),
         {"bindings[0]", "must follow its composite"}},
        {"an unknown composite",
         Map(Button, Bind("1DAxis", R"(, "isComposite": true)")),
         {"bindings[0]", "unknown composite \"1DAxis\""}},
        {"an unknown part",
         Map(Button, Bind("2DVector", R"(, "isComposite": true)") + "," +
                         Bind("<Keyboard>/w", R"(, "name": "forward", "isPartOfComposite": true)")),
         {"bindings[1]", "unknown part name \"forward\""}},
        {"a part that is not a button",
         Map(Button, Bind("2DVector", R"(, "isComposite": true)") + "," +
                         Bind("<Mouse>/delta", R"(, "name": "up", "isPartOfComposite": true)")),
         {"bindings[1] (path \"<Mouse>/delta\")", "must be a button"}},
        {"both composite and part",
         Map(Button, Bind("2DVector", R"(, "isComposite": true, "isPartOfComposite": true)")),
         {"bindings[0]", "cannot be a composite and a part"}},
        {"bindings of two kinds",
         Map(Button, Bind("<Mouse>/press") + "," + Bind("<Mouse>/position")),
         {"action \"Act\"", "both float and Vector2"}},
        {"one id twice",
         R"({"maps": [{"name": "M", "id": "x", "actions": [{"name": "Act", "type": "Button", "id": "x"}]}]})",
         {R"(map "M", action "Act")", "id \"x\" is used twice"}},
        {"a scheme for an unknown device",
         R"({"maps": [], "controlSchemes": [{"name": "Pad", "devices": [{"devicePath": "<Gamepad>"}]}]})",
         {"controlSchemes[0] \"Pad\"", "unknown device \"<Gamepad>\""}},
        {"two schemes of one name",
         R"({"maps": [], "controlSchemes": [{"name": "Touch"}, {"name": "Touch"}]})",
         {"controlSchemes[1] \"Touch\"", "second control scheme"}},
    });
}

TEST(InputActionJson, KeysLeftOutTakeTheirDefaults) {
    // Calling the reader directly gives the plain description, so the defaults can be seen before
    // anything is built from them.
    const Engine::InputActionAssetDescription description =
        Engine::ReadInputActionJson(Map(Button, Bind("<Mouse>/press")));
    // Has to be an ASSERT, since the lines below index maps[0] and would read out of bounds if the
    // list were empty.
    ASSERT_EQ(description.maps.size(), 1u);
    const auto& action = description.maps[0].actions.at(0);
    EXPECT_EQ(action.id, "");
    EXPECT_EQ(action.expectedControlType, "");
    EXPECT_EQ(action.interactions, "");
    EXPECT_FALSE(action.initialStateCheck);
    const Engine::InputBinding& binding = description.maps[0].bindings.at(0);
    EXPECT_EQ(binding.name, "");
    EXPECT_EQ(binding.groups, "");
    EXPECT_FALSE(binding.isComposite);
    EXPECT_FALSE(binding.isPartOfComposite);
    // A missing list of control schemes reads as empty, unlike "maps", whose absence is an error.
    EXPECT_TRUE(description.controlSchemes.empty());
}
