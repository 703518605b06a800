#pragma once

namespace Engine {

struct DataTypes;

// Makes the UI components loadable from designer files under their class names: Canvas,
// RectTransform, Label, Image, Slider and Button. Crossed anchors, a slider range it cannot hold
// and canvas settings that make no layout are refused at load.
void RegisterUiDataTypes(DataTypes& types);

} // namespace Engine
