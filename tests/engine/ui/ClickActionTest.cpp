/*
 * Loads small scenes from JSON text in which a button names the methods to call on another object,
 * then clicks it and checks what was called. At load the target and method name of an action are
 * matched against the names a ClickReceiver has bound, and a name nobody answers is an error at
 * that point and not at the click. A click runs handlers added in code first and then the actions
 * in their listed order.
 */
#include "engine/data/DesignerDataScene.h"

#include "engine/data/DataTypes.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/ClickReceiver.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiDataTypes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A screen whose buttons designers point at its methods.
class Menu : public Engine::Component, public Engine::ClickReceiver {
    ENGINE_COMPONENT(Menu)
public:
    // The strings are what scene data may name; a method can take no argument or the action's
    // text, as OpenURL does.
    void BindClickActions(Engine::ClickActionTable& table) override {
        table.Bind("Play", *this, &Menu::Play);
        table.Bind("OpenURL", *this, &Menu::OpenURL);
        table.Bind("Close", *this, &Menu::Close);
    }
    void Play() { calls.push_back("Play"); }
    void OpenURL(const std::string& url) { calls.push_back("OpenURL " + url); }
    // Destroying the object takes the menu and its calls with it at the end of the frame, so a
    // test must not read them afterwards.
    void Close() { GetScene().Destroy(Object()); }

    std::vector<std::string> calls;
};

void RegisterMenu(Engine::DataTypes& types) { types.components.Register<Menu>("Menu"); }

std::string SceneWith(const std::string& onClick) {
    // The onClick text is pasted in as it is, so it must be a JSON value of its own. The menu
    // stands outside the canvas, apart from the button that points at it.
    return R"({"scene": {"path": "S", "objects": [
        {"name": "Menu", "components": [{"type": "Menu"}]},
        {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
          {"name": "Play", "components": [{"type": "RectTransform", "fields": {"sizeDelta": [160, 80]}},
                                          {"type": "Image"},
                                          {"type": "Button", "fields": {"onClick": )" +
           onClick + R"(}}]}]}]}})";
}

} // namespace

TEST(ClickActions, AClickCallsTheNamedMethodsInOrderWithTheirArguments) {
    DesignerDataScene data({&Engine::RegisterUiDataTypes, &RegisterMenu});
    data.Add("menu.json", SceneWith(R"([{"target": "Menu", "method": "Play"},
        {"target": "Menu", "method": "OpenURL", "argument": "https://example.org/help"}])"));
    Engine::Scene& scene = data.Load("S");
    Menu* menu = scene.FindObject("Menu")->GetComponent<Menu>();
    auto* play = scene.FindObject("Canvas")->FindByPath("Play")->GetComponent<Engine::Button>();
    std::vector<std::string> order;
    // The size is read at the moment the handler runs, so 0 proves that no action has run yet.
    play->OnClick().Add([&order, menu] { order.push_back("handler after " + std::to_string(menu->calls.size())); });

    scene.System<Engine::EventSystem>().ProcessPointer({360.0f, 640.0f}, true, true);

    EXPECT_EQ(order, (std::vector<std::string>{"handler after 0"})) << "code handlers run first";
    EXPECT_EQ(menu->calls, (std::vector<std::string>{"Play", "OpenURL https://example.org/help"}));
    play->interactable = false;
    EXPECT_FALSE(play->Click());
    EXPECT_EQ(menu->calls.size(), 2u) << "a button that is not interactable calls nothing";
}

TEST(ClickActions, ACopiedButtonKeepsItsActionsAndAGoneTargetIsSkipped) {
    DesignerDataScene data({&Engine::RegisterUiDataTypes, &RegisterMenu});
    data.Add("menu.json", SceneWith(R"([{"target": "Menu", "method": "Close"}, {"target": "Menu", "method": "Play"}])"));
    Engine::Scene& scene = data.Load("S");
    Engine::SceneObject& playObject = *scene.FindObject("Canvas")->FindByPath("Play");
    // The button's object is copied without the menu, so the copied actions still point at the one
    // menu in the scene.
    Engine::Button& copy = *scene.Instantiate(playObject).GetComponent<Engine::Button>();
    ASSERT_EQ(copy.onClick.size(), 2u);

    EXPECT_TRUE(copy.Click()) << "Close destroys the menu at the end of the frame";
    data.Frames(1);
    EXPECT_EQ(scene.FindObject("Menu"), nullptr);
    // A click counts as done even when its actions have no target left.
    EXPECT_TRUE(copy.Click()) << "the menu is gone: its actions are skipped";
}

TEST(ClickActions, AnActionNoComponentAnswersIsRefusedAtLoad) {
    struct Case {
        const char* name;
        const char* onClick;
        const char* problem;
    };
    // Indexes in the messages start at 0, and the second case has a valid first action, so the
    // index must name the faulty one.
    const Case cases[] = {
        {"misspelt method", R"([{"target": "Menu", "method": "Paly"}])", "onClick[0].method: nothing on \"Menu\" answers \"Paly\""},
        {"second action", R"([{"target": "Menu", "method": "Play"}, {"target": "Canvas", "method": "Play"}])",
         "onClick[1].method: nothing on \"Canvas\" answers \"Play\""},
        {"no target", R"([{"target": null, "method": "Play"}])", "onClick[0].target"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DesignerDataScene data({&Engine::RegisterUiDataTypes, &RegisterMenu});
        data.Add("menu.json", SceneWith(c.onClick));
        const Engine::DataError error = data.ValidationError();
        const std::string message = error.what();
        EXPECT_NE(message.find("menu.json"), std::string::npos) << message;
        EXPECT_NE(message.find("Canvas/Play"), std::string::npos) << message;
        EXPECT_NE(message.find(c.problem), std::string::npos) << message;
    }
}
