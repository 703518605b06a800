#include "engine/platform/FileSaveBackend.h"
#include "engine/platform/SaveStore.h"

#include "TempDirectory.h"
#include "TestLog.h"

#include <gtest/gtest.h>

#ifndef __EMSCRIPTEN__
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <chrono>
#include <memory>
#include <random>
#include <thread>

using Engine::FileSaveBackend;
using Engine::SaveIntMap;
using Engine::SaveStore;

#ifndef __EMSCRIPTEN__
namespace {

constexpr int PayloadSize = 400;

SaveIntMap Payload(std::int32_t value) {
    SaveIntMap payload;
    for (int i = 0; i < PayloadSize; ++i) {
        payload.emplace("entry" + std::to_string(i), value);
    }
    return payload;
}

// The child: carries on from the saved counter, writing the payload and then the
// counter for each next value, until it is killed.
[[noreturn]] void WriteUntilKilled(const std::filesystem::path& folder, int readyPipe) {
    TestLog quiet;
    SaveStore store(std::make_unique<FileSaveBackend>(folder, quiet.log));
    std::int32_t value = store.GetInt("Counter", -1);
    const char ready = 'r';
    if (value < 0 || ::write(readyPipe, &ready, 1) != 1) {
        _exit(3);
    }
    for (int round = 0; round < 1000000; ++round) {
        ++value;
        store.SetIntMap("Payload", Payload(value));
        store.SetInt("Counter", value);
    }
    _exit(4);
}

std::chrono::microseconds TimeOfOneWrite(SaveStore& store) {
    constexpr int samples = 5;
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < samples; ++i) {
        store.SetIntMap("Payload", Payload(0));
    }
    const auto elapsed = std::chrono::steady_clock::now() - start;
    return std::chrono::duration_cast<std::chrono::microseconds>(elapsed) / samples;
}

} // namespace
#endif

// Kills a writing process at random moments; whatever moment it dies, the next run reads
// a whole save holding either the value before the interrupted write or the one after.
TEST(AtomicSave, AKilledWriterLeavesTheOldOrTheNewSave) {
#ifdef __EMSCRIPTEN__
    GTEST_SKIP() << "no processes to kill in the browser build";
#else
    TempDirectory folder;
    std::chrono::microseconds writeTime{};
    {
        TestLog setup;
        SaveStore store(std::make_unique<FileSaveBackend>(folder.Path(), setup.log));
        writeTime = TimeOfOneWrite(store);
        store.SetInt("Counter", 0);
    }

    std::mt19937 random(12345);
    // Kill points spread over the first few writes, so they land in every phase of a write.
    std::uniform_int_distribution<long long> delay(0, 3 * std::max<long long>(writeTime.count(), 50));
    constexpr int rounds = 120;
    std::int32_t lastCounter = 0;
    int roundsWithProgress = 0;
    for (int round = 0; round < rounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int pipeEnds[2];
        ASSERT_EQ(::pipe(pipeEnds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeEnds[0]);
            WriteUntilKilled(folder.Path(), pipeEnds[1]);
        }
        ::close(pipeEnds[1]);
        char ready = 0;
        const bool started = ::read(pipeEnds[0], &ready, 1) == 1;
        ::close(pipeEnds[0]);
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(started) << "the writer did not start, exit status " << status;
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the writer ended by itself: " << status;

        TestLog reader;
        const SaveStore store(std::make_unique<FileSaveBackend>(folder.Path(), reader.log));
        ASSERT_TRUE(reader.lines.Lines().empty()) << reader.lines.Lines().front().text;
        const std::int32_t counter = store.GetInt("Counter", -1);
        const std::optional<SaveIntMap> payload = store.GetIntMap("Payload");
        ASSERT_GE(counter, lastCounter);
        ASSERT_TRUE(payload.has_value());
        // The payload of a value is written just before its counter.
        const std::int32_t payloadValue = payload->begin()->second;
        ASSERT_TRUE(payloadValue == counter || payloadValue == counter + 1)
            << "counter " << counter << ", payload " << payloadValue;
        ASSERT_EQ(*payload, Payload(payloadValue));
        roundsWithProgress += counter > lastCounter ? 1 : 0;
        lastCounter = counter;
    }
    // Guards against a writer that never got to write: then nothing above was tested.
    EXPECT_GT(roundsWithProgress, 0);
#endif
}
