// The preference store's hot paths: a setter, a commit of 1,000 dirty keys, a reload of 5,000 keys.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/prefs/PrefStore.h"

namespace fs = std::filesystem;

namespace {

// A fresh directory for one bench, removed when the bench ends. Declare it before the store:
// locals are destroyed in reverse order, so the store goes first and its directory after it.
struct BenchDir {
    fs::path path;
    BenchDir() {
        std::string pattern = (fs::temp_directory_path() / "reelstack-prefs-bench-XXXXXX").string();
        // mkdtemp writes the chosen name over the X's in place, so pattern holds the real path
        // afterwards.
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        path = pattern;
    }
    ~BenchDir() {
        // The error-code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

std::vector<std::string> Keys(int n, const char* prefix) {
    std::vector<std::string> keys;
    keys.reserve(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        keys.push_back(prefix + std::to_string(i));
    return keys;
}

// The key names the game uses look like this; a few hundred keys live in a real store.
void Populate(PrefStore& store, int n) {
    for (const std::string& key : Keys(n, "World_1000Floor_10001Level"))
        store.SetInt(key, 1);
    // Commits the keys now, so that the timed loops do not start with them still pending.
    store.Save();
}

void BM_SetIntExistingKey(benchmark::State& state) {
    BenchDir dir;
    auto store = PrefStore::Create(dir.path);
    Populate(*store, 500);
    // Populate made the numbers 0 to 499, so 250 is a key already there.
    const std::string key = "World_1000Floor_10001Level250";
    int value = 0;
    for (auto _ : state) {
        // The value differs on every pass, so no write repeats what the store already holds.
        store->SetInt(key, ++value);
        store->Tick();
    }
}
BENCHMARK(BM_SetIntExistingKey);

void BM_SetFloatExistingKey(benchmark::State& state) {
    BenchDir dir;
    auto store = PrefStore::Create(dir.path);
    Populate(*store, 500);
    store->SetFloat("PlayTime", 0.0f);
    float value = 0.0f;
    for (auto _ : state) {
        value += 0.016f;
        store->SetFloat("PlayTime", value);
        store->Tick();
    }
}
BENCHMARK(BM_SetFloatExistingKey);

// Cash is saved as text on every change.
void BM_SetStringExistingKey(benchmark::State& state) {
    BenchDir dir;
    auto store = PrefStore::Create(dir.path);
    Populate(*store, 500);
    // Neighbouring texts differ in content and in length (12, 11 and 13 characters), so each pass
    // is a real change. The first pass adds the key, since Populate does not make it.
    const std::vector<std::string> values{"123456789.25", "123456790.5", "1.2345679E+20"};
    std::size_t i = 0;
    for (auto _ : state) {
        store->SetString("Gold", values[i++ % values.size()]);
        store->Tick();
    }
}
BENCHMARK(BM_SetStringExistingKey);

// A key the store has not seen: a map node and a journal record. Passes of 10,000 keys stay
// inside the journal's first megabyte, so no forced commit lands in the timing (that cost is
// BM_Commit1000DirtyKeys's).
void BM_SetIntNewKey(benchmark::State& state) {
    BenchDir dir;
    auto store = PrefStore::Create(dir.path);
    Populate(*store, 500);
    const std::vector<std::string> keys = Keys(10000, "Seat_");
    std::size_t i = 0;
    for (auto _ : state) {
        if (i == keys.size()) {
            state.PauseTiming();
            // Deleting the keys makes them new to the store again, and the save commits the
            // deletions before the clock restarts.
            for (const std::string& key : keys)
                store->DeleteKey(key);
            store->Save();
            i = 0;
            state.ResumeTiming();
        }
        store->SetInt(keys[i++], 1);
    }
}
BENCHMARK(BM_SetIntNewKey);

void BM_Commit1000DirtyKeys(benchmark::State& state) {
    BenchDir dir;
    auto store = PrefStore::Create(dir.path);
    const std::vector<std::string> keys = Keys(1000, "World_1000Floor_10001Level");
    Populate(*store, 1000);
    int value = 1;
    for (auto _ : state) {
        state.PauseTiming();
        // Populate left 1 in every key, so the first pass writes 2 and all 1,000 keys really
        // change before each save.
        ++value;
        for (const std::string& key : keys)
            store->SetInt(key, value);
        state.ResumeTiming();
        store->Save();
    }
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Commit1000DirtyKeys)->Unit(benchmark::kMillisecond);

void BM_Reload5000Keys(benchmark::State& state) {
    BenchDir dir;
    {
        // The block ends this store's life before the timed loop opens the same directory.
        auto store = PrefStore::Create(dir.path);
        const std::vector<std::string> keys = Keys(5000, "World_1000_Key");
        // Mixes the three value types almost evenly: 1,667 ints, 1,667 floats and 1,666 texts. Key
        // 4 gets 2.0 and key 5 the text 6172.500000.
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (i % 3 == 0) store->SetInt(keys[i], static_cast<int>(i));
            if (i % 3 == 1) store->SetFloat(keys[i], static_cast<float>(i) * 0.5f);
            if (i % 3 == 2) store->SetString(keys[i], std::to_string(static_cast<double>(i) * 1234.5));
        }
    }
    for (auto _ : state) {
        auto store = PrefStore::Create(dir.path);
        benchmark::DoNotOptimize(store->KeyCount());
        state.PauseTiming();
        // Closed off the clock, so the timing covers opening alone, and before the next pass opens
        // the directory again.
        store.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Reload5000Keys)->Unit(benchmark::kMillisecond);

} // namespace
