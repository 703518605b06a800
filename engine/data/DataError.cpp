/*
 * Builds the message of a DataError from the problem and those location parts that are not empty.
 */
#include "engine/data/DataError.h"

namespace Engine {

namespace {
std::string Compose(const DataLocation& where, const std::string& problem) {
    std::string text;
    for (const std::string* part : {&where.file, &where.objectPath, &where.field}) {
        if (!part->empty()) {
            text += *part + ": ";
        }
    }
    return text + problem;
}
} // namespace

// The base is initialised first, so Compose reads both arguments before they are moved away.
DataError::DataError(DataLocation where, std::string problem)
    : std::runtime_error(Compose(where, problem)), _where(std::move(where)), _problem(std::move(problem)) {}

} // namespace Engine
