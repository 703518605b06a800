#pragma once

// Feeds designer documents to the loader the way a program does; shared by the corpus-driven
// test and the libFuzzer target in fuzz/.

#include <filesystem>
#include <string>
#include <vector>

namespace DataFuzz {

struct Document {
    std::string file;
    std::string text;
};

// The valid documents of `folder` (scene.json, templates.json, records.json), in name order.
std::vector<Document> ReadCorpus(const std::filesystem::path& folder);

// The corpus with the document of the same kind as `text` ("scene", "templates" or "records",
// whichever key it shows first; the scene otherwise) replaced by it.
std::vector<Document> WithReplaced(std::vector<Document> corpus, std::string text);

enum class Outcome { Loaded, Rejected };

// Adds every document, validates and registers the scenes; when that succeeds, loads every scene,
// copies the templates its spawners name and runs a few frames. A rejection must be one DataError
// that names one of the files; anything else (another exception, a DataError after validation
// passed, a message naming no file) escapes as std::logic_error or as itself.
Outcome LoadAll(const std::vector<Document>& documents);

} // namespace DataFuzz
