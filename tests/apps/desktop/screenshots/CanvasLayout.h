#pragma once

#include "Picture.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <string>

// Where the scene file puts a UI object on a screen of a given size: the object's anchors,
// pivot, position and size taken down its path from the canvas, as the designer laid them out.
class CanvasLayout {
public:
    // Throws std::runtime_error naming the file when it cannot be read.
    explicit CanvasLayout(const std::filesystem::path& sceneFile);

    // `path` from the canvas object, such as "Canvas/ResultPanel/ResultText". Throws
    // std::invalid_argument naming the part of the path that is missing.
    PixelRect Rect(const std::string& path, int screenWidth, int screenHeight) const;
    // A colour field of one of the object's components, such as the Image's "color".
    Rgb Colour(const std::string& path, const std::string& componentType) const;

private:
    const nlohmann::json& Find(const std::string& path) const;

    nlohmann::json _scene;
    nlohmann::json _noChildren = nlohmann::json::array();
};
