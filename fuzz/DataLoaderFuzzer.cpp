// libFuzzer entry point: each input is one designer document that takes the place of the corpus
// file of the same kind; loading must end in success or one DataError, never a crash, a leak or
// undefined behaviour. See fuzz/CMakeLists.txt for how to build and run it.

#include "DataFuzzHarness.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::vector<DataFuzz::Document> corpus = DataFuzz::ReadCorpus(HORDE_DATA_CORPUS);
    std::string text(reinterpret_cast<const char*>(data), size);
    DataFuzz::LoadAll(DataFuzz::WithReplaced(corpus, std::move(text)));
    return 0;
}
