#include "engine/ui/UiDataTypes.h"

#include "engine/data/DataTypes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"

namespace Engine {

void RegisterUiDataTypes(DataTypes& types) {
    types.components.Register<Canvas>("Canvas", [](Canvas& canvas) { canvas.Validate(); });
    // Laying it out checks its anchors, whatever the parent's rectangle.
    types.components.Register<RectTransform>("RectTransform",
                                             [](RectTransform& rect) { (void)rect.LayoutIn(RectLayout{}); });
    types.components.Register<Label>("Label");
    types.components.Register<Image>("Image");
    // Reading the value checks the range.
    types.components.Register<Slider>("Slider", [](Slider& slider) { (void)slider.Value(); });
    types.components.Register<Button>("Button", [](Button& button) { button.CheckClickActions(); });
}

} // namespace Engine
