#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace DataFuzz {

// Deterministic damage to a valid designer document, the kinds of mistakes hands and tools make:
// cut-off files, flipped bits, values of the wrong type, deleted or misspelt keys, huge numbers,
// deep nesting and duplicated list entries. The same seed gives the same damage.
class DocumentMutator {
public:
    enum class Kind { Truncate, FlipBits, WrongType, DeleteKey, RenameKey, HugeNumber, DeepNesting, DuplicateEntry };
    static const std::vector<Kind>& Kinds();
    static const char* NameOf(Kind kind);

    explicit DocumentMutator(std::uint32_t seed) : _random(seed) {}

    std::string Mutate(Kind kind, const std::string& text);

private:
    std::size_t Below(std::size_t count);
    // Every value of the document, for structure-aware damage.
    static std::vector<nlohmann::json*> Values(nlohmann::json& document);
    nlohmann::json WrongValue();

    std::mt19937 _random;
};

} // namespace DataFuzz
