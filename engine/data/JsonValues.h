#pragma once

#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/LayerMask.h"

#include <nlohmann/json.hpp>

#include <string>

namespace Engine {

class LayerTable;

// Conversions from the JSON of designer files to field values; each throws ValueMismatch.
//   bool, int (whole numbers in range), float (finite in single precision), string;
//   Vector2 [x, y]; Vector3 [x, y, z]; rotation [x, y, z] in Euler degrees;
//   Color [r, g, b] or [r, g, b, a] from 0 to 1, or "#rrggbb" / "#rrggbbaa";
//   AnimationCurve [{"time", "value", "inTangent"?, "outTangent"?}, ...];
//   layer: a layer name; LayerMask: a list of layer names.
namespace JsonValues {

// The value as a message shows it: "fast" quoted, 3.5, true, null, an object, an array.
std::string Describe(const nlohmann::json& value);

bool ToBool(const nlohmann::json& value);
int ToInt(const nlohmann::json& value);
float ToFloat(const nlohmann::json& value);
std::string ToString(const nlohmann::json& value);
Vector2 ToVector2(const nlohmann::json& value);
Vector3 ToVector3(const nlohmann::json& value);
Quaternion ToRotation(const nlohmann::json& value);
Color ToColor(const nlohmann::json& value);
AnimationCurve ToCurve(const nlohmann::json& value);
int ToLayer(const nlohmann::json& value, const LayerTable& layers);
LayerMask ToLayerMask(const nlohmann::json& value, const LayerTable& layers);

} // namespace JsonValues
} // namespace Engine
