#include "DataFuzzHarness.h"
#include "DocumentMutator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

namespace {

const std::filesystem::path CorpusFolder = std::filesystem::path(__FILE__).parent_path() / "corpus";
constexpr int VariantsPerDocument = 100;

struct Tally {
    int loaded = 0;
    int rejected = 0;
};

} // namespace

TEST(DataFuzz, TheCorpusLoads) {
    EXPECT_EQ(DataFuzz::LoadAll(DataFuzz::ReadCorpus(CorpusFolder)), DataFuzz::Outcome::Loaded);
}

// Every damaged variant of each corpus file either loads (and its scenes build, run and copy
// their templates) or is refused with one DataError naming a file; run under the sanitizers too.
TEST(DataFuzz, EveryDamagedDocumentLoadsOrGivesOneDataError) {
    const std::vector<DataFuzz::Document> corpus = DataFuzz::ReadCorpus(CorpusFolder);
    std::map<DataFuzz::DocumentMutator::Kind, Tally> tallies;
    std::uint32_t seed = 1;
    for (DataFuzz::DocumentMutator::Kind kind : DataFuzz::DocumentMutator::Kinds()) {
        for (std::size_t document = 0; document < corpus.size(); ++document) {
            for (int variant = 0; variant < VariantsPerDocument; ++variant) {
                DataFuzz::DocumentMutator mutator(seed++);
                std::vector<DataFuzz::Document> documents = corpus;
                documents[document].text = mutator.Mutate(kind, corpus[document].text);
                try {
                    Tally& tally = tallies[kind];
                    ++(DataFuzz::LoadAll(documents) == DataFuzz::Outcome::Loaded ? tally.loaded : tally.rejected);
                } catch (const std::exception& error) {
                    ADD_FAILURE() << DataFuzz::DocumentMutator::NameOf(kind) << ", seed " << seed - 1 << ", "
                                  << corpus[document].file << ": " << error.what() << "\n"
                                  << documents[document].text.substr(0, 2000);
                }
            }
        }
    }
    int loaded = 0;
    for (const auto& [kind, tally] : tallies) {
        SCOPED_TRACE(DataFuzz::DocumentMutator::NameOf(kind));
        EXPECT_GT(tally.rejected, 0); // each kind of damage is caught somewhere
        loaded += tally.loaded;
    }
    EXPECT_GT(loaded, 0); // and not everything is refused: harmless damage still loads
}
