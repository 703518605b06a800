#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// The animation events one component answers: method names bound to its member functions or
// to lambdas. C++ cannot call a method by its name, so components list theirs here.
class AnimationEventTable {
public:
    void Bind(std::string_view method, std::function<void()> handler);

    template <class Receiver>
    void Bind(std::string_view method, Receiver& receiver, void (Receiver::*handler)()) {
        Bind(method, [&receiver, handler] { (receiver.*handler)(); });
    }

    bool Has(std::string_view method) const { return _handlers.find(method) != _handlers.end(); }
    bool Empty() const { return _handlers.empty(); }

    // Calls every handler bound to `method`, in binding order; false when there is none.
    bool Invoke(std::string_view method) const;

private:
    std::map<std::string, std::vector<std::function<void()>>, std::less<>> _handlers;
};

} // namespace Engine
