/*
 * Keeps a list of canvases and hands out the outermost ones, sorted from bottom to top.
 * RootsInDrawOrder filters and sorts that list anew on each call, into a second vector, so a
 * changed sortOrder or hierarchy shows at the next call. Equal sort orders are settled by
 * PrecedesInHierarchy, which looks only at where the two objects sit in the tree.
 */
#include "engine/ui/CanvasRegistry.h"

#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"

#include <algorithm>

namespace Engine {
namespace {

std::size_t Depth(const SceneObject& object) {
    std::size_t depth = 0;
    for (const SceneObject* parent = object.Parent(); parent != nullptr; parent = parent->Parent()) {
        ++depth;
    }
    return depth;
}

const SceneObject& Ancestor(const SceneObject& object, std::size_t levels) {
    const SceneObject* current = &object;
    for (std::size_t i = 0; i < levels; ++i) {
        current = current->Parent();
    }
    return *current;
}

// An outer canvas counts only while it runs: a canvas below a disabled one is treated as a root.
bool InsideAnotherCanvas(const Canvas& canvas) {
    for (const SceneObject* parent = canvas.Object().Parent(); parent != nullptr; parent = parent->Parent()) {
        const Canvas* outer = parent->GetComponent<Canvas>();
        if (outer != nullptr && outer->IsActiveAndEnabled()) {
            return true;
        }
    }
    return false;
}

} // namespace

void CanvasRegistry::Add(Canvas& canvas) {
    if (std::find(_canvases.begin(), _canvases.end(), &canvas) == _canvases.end()) {
        _canvases.push_back(&canvas);
    }
}

void CanvasRegistry::Remove(Canvas& canvas) { std::erase(_canvases, &canvas); }

bool CanvasRegistry::PrecedesInHierarchy(const SceneObject& a, const SceneObject& b) {
    if (&a == &b) {
        return false;
    }
    const std::size_t depthA = Depth(a);
    const std::size_t depthB = Depth(b);
    // The deeper object is lifted to the other's depth: with depths 5 and 3, a climbs two levels
    // and b none.
    const SceneObject* x = &Ancestor(a, depthA > depthB ? depthA - depthB : 0);
    const SceneObject* y = &Ancestor(b, depthB > depthA ? depthB - depthA : 0);
    if (x == y) {
        return depthA < depthB; // one contains the other: the parent comes first
    }
    // At equal depth both climb in step. Objects of separate trees stop when both parents are
    // null, and the order of their roots decides.
    while (x->Parent() != y->Parent()) {
        x = x->Parent();
        y = y->Parent();
    }
    return x->SiblingIndex() < y->SiblingIndex();
}

const std::vector<Canvas*>& CanvasRegistry::RootsInDrawOrder() {
    _ordered.clear();
    for (Canvas* canvas : _canvases) {
        if (!InsideAnotherCanvas(*canvas)) {
            _ordered.push_back(canvas);
        }
    }
    std::sort(_ordered.begin(), _ordered.end(), [](const Canvas* a, const Canvas* b) {
        if (a->sortOrder != b->sortOrder) {
            return a->sortOrder < b->sortOrder;
        }
        return PrecedesInHierarchy(a->Object(), b->Object());
    });
    return _ordered;
}

} // namespace Engine
