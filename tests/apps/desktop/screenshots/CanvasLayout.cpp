/*
 * Works out the pixel rectangle and the colours of UI objects from a parsed scene file. A
 * slash-separated path is split into names and walked down the nested "children" arrays by Find,
 * which both public queries go through. Rect first derives the canvas scale from the screen size,
 * then places each object on the path inside its parent's box in canvas units, and turns to pixels
 * at the very end. Colour reads a single component field. The JSON is loaded once in the
 * constructor, and the helpers hand out pointers into it, so it must stay unchanged while they are
 * in use.
 */
#include "CanvasLayout.h"

#include <cmath>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace {

struct Box {
    double x0, y0, x1, y1; // canvas units, y up
};

struct Pair {
    double x, y;
};

// Takes a two-number array as a pair. A field the scene leaves out gets the caller's fallback, so
// each call in Place and Rect also states the default for that field.
Pair Field(const nlohmann::json& fields, const char* name, Pair fallback) {
    const auto it = fields.find(name);
    return it == fields.end() ? fallback : Pair{(*it)[0].get<double>(), (*it)[1].get<double>()};
}

// Returns the first component of that type, or null when the object has no component list or no
// match. The pointer refers into the caller's JSON.
const nlohmann::json* Component(const nlohmann::json& object, const std::string& type) {
    const auto components = object.find("components");
    if (components == object.end()) {
        return nullptr;
    }
    for (const nlohmann::json& component : *components) {
        if (component.value("type", "") == type) {
            return &component;
        }
    }
    return nullptr;
}

// Anchors are fractions of the parent's box, and sizeDelta is added to the span between them. With
// the defaults in a 720 x 1280 parent both anchors fall on (360, 640), the size is 100 x 100 and
// the box is (310, 590) to (410, 690). With anchors (0, 0) and (1, 1) and a zero sizeDelta the box
// is the parent itself.
Box Place(const nlohmann::json& object, const Box& parent) {
    const nlohmann::json* rect = Component(object, "RectTransform");
    const nlohmann::json fields =
        rect != nullptr ? rect->value("fields", nlohmann::json::object()) : nlohmann::json::object();
    const Pair anchorMin = Field(fields, "anchorMin", {0.5, 0.5});
    const Pair anchorMax = Field(fields, "anchorMax", {0.5, 0.5});
    const Pair pivot = Field(fields, "pivot", {0.5, 0.5});
    const Pair position = Field(fields, "anchoredPosition", {0.0, 0.0});
    const Pair sizeDelta = Field(fields, "sizeDelta", {100.0, 100.0});
    const double width = parent.x1 - parent.x0;
    const double height = parent.y1 - parent.y0;
    const Box anchors{parent.x0 + width * anchorMin.x, parent.y0 + height * anchorMin.y,
                      parent.x0 + width * anchorMax.x, parent.y0 + height * anchorMax.y};
    const Pair size{anchors.x1 - anchors.x0 + sizeDelta.x, anchors.y1 - anchors.y0 + sizeDelta.y};
    // The pivot is used twice: here as a point between the anchors, below as the point of the
    // object's own box that lands there.
    const Pair pivotAt{anchors.x0 + (anchors.x1 - anchors.x0) * pivot.x + position.x,
                       anchors.y0 + (anchors.y1 - anchors.y0) * pivot.y + position.y};
    const double x0 = pivotAt.x - size.x * pivot.x;
    const double y0 = pivotAt.y - size.y * pivot.y;
    return {x0, y0, x0 + size.x, y0 + size.y};
}

std::vector<std::string> Split(const std::string& path) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    // Clamping npos to the length makes the last name end the loop, as start then passes the size.
    // An empty path still gives one empty name, so the result is never empty and front() is valid.
    while (start <= path.size()) {
        const std::size_t slash = std::min(path.find('/', start), path.size());
        parts.push_back(path.substr(start, slash - start));
        start = slash + 1;
    }
    return parts;
}

const nlohmann::json* Child(const nlohmann::json& objects, const std::string& name) {
    for (const nlohmann::json& object : objects) {
        if (object.value("name", "") == name) {
            return &object;
        }
    }
    return nullptr;
}

} // namespace

CanvasLayout::CanvasLayout(const std::filesystem::path& sceneFile) {
    std::ifstream file(sceneFile);
    if (!file) {
        throw std::runtime_error("cannot read the scene \"" + sceneFile.string() + "\"");
    }
    _scene = nlohmann::json::parse(file);
}

const nlohmann::json& CanvasLayout::Find(const std::string& path) const {
    // The const operator[] neither inserts nor reports a missing key, so the scene must have both.
    const nlohmann::json* objects = &_scene["scene"]["objects"];
    const nlohmann::json* object = nullptr;
    for (const std::string& name : Split(path)) {
        object = Child(*objects, name);
        if (object == nullptr) {
            throw std::invalid_argument("no \"" + name + "\" on the way to \"" + path + "\"");
        }
        // An object without children gets the shared empty array, so a longer path fails in the
        // next round with the name that was not found.
        const auto children = object->find("children");
        objects = children != object->end() ? &*children : &_noChildren;
    }
    return *object;
}

PixelRect CanvasLayout::Rect(const std::string& path, int screenWidth, int screenHeight) const {
    const std::vector<std::string> parts = Split(path);
    const nlohmann::json* canvas = Component(Find(parts.front()), "Canvas");
    if (canvas == nullptr) {
        throw std::invalid_argument("\"" + parts.front() + "\" is not a canvas");
    }
    const nlohmann::json fields = canvas->value("fields", nlohmann::json::object());
    const Pair reference = Field(fields, "referenceResolution", {720.0, 1280.0});
    const double match = fields.value("matchWidthOrHeight", 0.0);
    // Blended geometrically between fitting the width and fitting the height.
    const double scale =
        std::exp(std::log(screenWidth / reference.x) * (1.0 - match) + std::log(screenHeight / reference.y) * match);
    Box box{0.0, 0.0, screenWidth / scale, screenHeight / scale};
    std::string walked = parts.front();
    // Starts at 1 because the canvas fills the screen and is not placed. Parents must come before
    // children, since each box is measured within the one before.
    for (std::size_t i = 1; i < parts.size(); ++i) {
        walked += "/" + parts[i];
        box = Place(Find(walked), box);
    }
    // Canvas y grows upward and picture y downward, so the top edge comes from y1: a box reaching
    // up to 690 on a 1280 screen at scale 1 starts at row 590.
    return {static_cast<int>(std::lround(box.x0 * scale)), static_cast<int>(std::lround(screenHeight - box.y1 * scale)),
            static_cast<int>(std::lround((box.x1 - box.x0) * scale)),
            static_cast<int>(std::lround((box.y1 - box.y0) * scale))};
}

Rgb CanvasLayout::Colour(const std::string& path, const std::string& componentType) const {
    const nlohmann::json* component = Component(Find(path), componentType);
    // The order matters: each test makes the next lookup valid.
    if (component == nullptr || !component->contains("fields") || !(*component)["fields"].contains("color")) {
        throw std::invalid_argument("\"" + path + "\" has no " + componentType + " colour");
    }
    return Rgb::FromHex((*component)["fields"]["color"].get<std::string>());
}
