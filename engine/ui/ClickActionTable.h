#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// The click actions one component answers: method names bound to its member functions, with
// or without the text argument a designer sets on the button. C++ cannot call a method by its
// name, so components list theirs here.
class ClickActionTable {
public:
    using Handler = std::function<void(const std::string& argument)>;

    void Bind(std::string_view method, Handler handler);

    template <class Receiver>
    void Bind(std::string_view method, Receiver& receiver, void (Receiver::*handler)()) {
        Bind(method, [&receiver, handler](const std::string&) { (receiver.*handler)(); });
    }
    template <class Receiver>
    void Bind(std::string_view method, Receiver& receiver, void (Receiver::*handler)(const std::string&)) {
        Bind(method, [&receiver, handler](const std::string& argument) { (receiver.*handler)(argument); });
    }

    bool Has(std::string_view method) const { return _handlers.find(method) != _handlers.end(); }
    std::vector<std::string> Methods() const;

    // Calls every handler bound to `method`, in binding order; false when there is none.
    bool Invoke(std::string_view method, const std::string& argument) const;

private:
    std::map<std::string, std::vector<Handler>, std::less<>> _handlers;
};

} // namespace Engine
