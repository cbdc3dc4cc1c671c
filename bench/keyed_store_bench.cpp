// The keyed store as the security list uses it (128-byte records, 8-character keys): inserting
// random keys into a new pair, finding each, walking them forward; in a folder of its own and
// in one that holds other files too. Beside it the SQLite yardstick on the same keys, and the
// ratios between them.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "bench/bench_main.h"
#include "bench/bench_suite.h"
#include "bench/sqlite_yardstick.h"
#include "common/store/security_list.h"
#include "tools/ctrv/suite/suite_files.h"

namespace bench {
namespace {

namespace fs = std::filesystem;

struct Sizes {
    std::size_t keys;
    int otherFiles;
};
constexpr Sizes kFullSizes{10000, 1000};
constexpr Sizes kQuickSizes{300, 100};

// `count` different keys of 8 letters and digits in random order, the same on every run.
std::vector<std::string> randomKeys(std::size_t count) {
    static constexpr std::string_view kChars = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::mt19937 random(20240607u);
    std::uniform_int_distribution<std::size_t> pick(0, kChars.size() - 1);
    std::set<std::string> seen;
    std::vector<std::string> keys;
    while (keys.size() < count) {
        std::string key(8, ' ');
        for (char& c : key)
            c = kChars[pick(random)];
        if (seen.insert(key).second) keys.push_back(key);
    }
    return keys;
}

// A folder of the scratch folder that holds a security list.
struct ListFolder {
    std::string name;     // "FRESH"
    bool filled = false;  // the list holds every key
    // As the store is given it: "FRESH\".
    std::string dataDirectory() const { return name + "\\"; }
};

struct KeyedBench {
    explicit KeyedBench(const Sizes& sizes)
        : keys(std::make_shared<const std::vector<std::string>>(randomKeys(sizes.keys))) {}
    ScratchFolder scratch{"keyed"};
    std::shared_ptr<const std::vector<std::string>> keys;
    ListFolder fresh{"FRESH"};
    ListFolder crowded{"CROWDED"};
};

// The entry stored with a key, as `ctrv add` would make it.
store::SecurityFieldTexts entryOf(const std::string& key) {
    store::SecurityFieldTexts texts;
    texts[store::kTickerField] = key;
    texts[store::kNameField] = "SECURITY " + key;
    texts[store::kStatusField] = "A";
    texts[store::kFirstDateField] = "01/02/90";
    return texts;
}

// A new list holding every key, one store each, then closed: "" or what went wrong.
std::string insertEvery(const KeyedBench& b, const ListFolder& f) {
    std::string base = store::securityListBase(f.dataDirectory());
    std::error_code ignored;
    for (const char* file : {"SECLIST.IDX", "SECLIST.DAT"})
        fs::remove(b.scratch.path() / f.name / file, ignored);
    store::KeyedFileState list;
    store::SecurityFieldTexts texts;
    if (store::keyedFile(list, 'O', base, 0, texts, store::kSecurityListLayout,
                         store::kIdentityFieldNumbers, store::kSecurityRecordLength) < 0)
        return "the list cannot be made";
    std::string error;
    for (const std::string& key : *b.keys) {
        texts = entryOf(key);
        if (store::storeSecurity(list, key, texts) != 0) {
            error = "the store refused the key " + key;
            break;
        }
    }
    store::closeSecurityList(list);
    return error;
}

void insertBenchmark(benchmark::State& state, KeyedBench& b, ListFolder& f) {
    const ctrv::ScopedDirectory inside(b.scratch.path());
    if (timeRounds(state, b.keys->size(), [&] { return insertEvery(b, f); })) f.filled = true;
}

// Opens the list, filled first when no insert benchmark has filled it: "" or what went wrong.
std::string openFilled(KeyedBench& b, ListFolder& f, store::KeyedFileState& list) {
    if (!f.filled) {
        if (std::string error = insertEvery(b, f); !error.empty()) return error;
        f.filled = true;
    }
    store::SecurityFieldTexts texts;
    return store::openSecurityList(list, f.dataDirectory(), texts) < 0 ? "the list cannot be opened"
                                                                       : "";
}

// Times `round` on the filled list, open, every key once a round.
void onFilledList(benchmark::State& state, KeyedBench& b, ListFolder& f,
                  const std::function<std::string(store::KeyedFileState&)>& round) {
    const ctrv::ScopedDirectory inside(b.scratch.path());
    store::KeyedFileState list;
    if (const std::string error = openFilled(b, f, list); !error.empty())
        state.SkipWithError(error.c_str());
    else
        timeRounds(state, b.keys->size(), [&] { return round(list); });
    store::closeSecurityList(list);
}

void findBenchmark(benchmark::State& state, KeyedBench& b, ListFolder& f) {
    store::SecurityFieldTexts texts;
    onFilledList(state, b, f, [&](store::KeyedFileState& list) -> std::string {
        for (const std::string& key : *b.keys)
            if (store::findSecurity(list, key, texts) != 1)
                return "the key " + key + " was not found";
        return {};
    });
}

void walkBenchmark(benchmark::State& state, KeyedBench& b, ListFolder& f) {
    store::SecurityFieldTexts texts;
    std::string ticker;
    onFilledList(state, b, f, [&](store::KeyedFileState& list) -> std::string {
        std::size_t count = 0;
        for (int r = store::firstSecurity(list, ticker, texts); r > 0;
             r = store::nextSecurity(list, ticker, texts))
            ++count;
        return count == b.keys->size() ? "" : "the walk met " + std::to_string(count) + " keys";
    });
}

// "keyed_store/insert/fresh", "keyed_store/find/crowded", …
std::string benchName(const char* step, const char* folder) {
    return std::string("keyed_store/") + step + "/" + folder;
}

// The folders and the steps, as the benchmark names and the summary call them.
struct Place {
    const char* tag;
    ListFolder KeyedBench::*folder;
};
constexpr Place kPlaces[] = {{"fresh", &KeyedBench::fresh}, {"crowded", &KeyedBench::crowded}};

struct StoreStep {
    const char* name;
    const char* label;
    void (*run)(benchmark::State&, KeyedBench&, ListFolder&);
};
constexpr StoreStep kSteps[] = {{"insert", "inserts", insertBenchmark},
                                {"find", "look-ups", findBenchmark},
                                {"walk", "walk forward", walkBenchmark}};

bool registerAll(const BenchOptions& options) {
    const Sizes sizes = options.quick ? kQuickSizes : kFullSizes;
    auto b = std::make_shared<KeyedBench>(sizes);
    if (!b->scratch.made()) return false;
    std::error_code error;
    for (const char* folder : {"FRESH", "CROWDED", "SQLITE"})
        if (!fs::create_directory(b->scratch.path() / folder, error)) return false;
    if (!addOtherFiles(b->scratch.path() / "CROWDED", sizes.otherFiles)) return false;
    for (const Place& place : kPlaces) {
        ListFolder* f = &(*b.*place.folder);
        for (const StoreStep& step : kSteps) {
            auto* registered = benchmark::RegisterBenchmark(
                benchName(step.name, place.tag).c_str(),
                [b, f, run = step.run](benchmark::State& s) { run(s, *b, *f); });
            registered->UseRealTime()->Unit(benchmark::kMillisecond);
            // A new list is made once: its inserts are the whole of the work.
            if (step.run == insertBenchmark) registered->Iterations(1);
        }
    }
    registerSqliteBenchmarks(b->keys, b->scratch.path() / "SQLITE");
    return true;
}

double rateOf(const Results& r, const std::string& name) {
    const Measured* m = r.find(name);
    return m != nullptr ? m->itemsPerSecond : 0;
}

std::vector<TableRow> summarise(const BenchOptions& options, const Results& r) {
    const Sizes sizes = options.quick ? kQuickSizes : kFullSizes;
    const std::string among = "among " + std::to_string(sizes.otherFiles) + " other files";
    std::vector<TableRow> rows;
    for (const StoreStep& step : kSteps) {
        const std::string figure = std::string("keyed store ") + step.label + ", " +
                                   std::to_string(sizes.keys) + " keys, ";
        rows.push_back(rateRow(figure + "own folder", r.find(benchName(step.name, "fresh"))));
        rows.push_back(rateRow(figure + among, r.find(benchName(step.name, "crowded"))));
    }
    rows.push_back(rateRow("SQLite inserts, synchronous=OFF", r.find(kSqliteInsertOff)));
    rows.push_back(rateRow("SQLite inserts, synchronous=FULL", r.find(kSqliteInsertFull)));
    rows.push_back(rateRow("SQLite look-ups", r.find(kSqliteFind)));

    auto factor = [&rows](std::string figure, double over, double under, double goal, bool atMost) {
        if (over > 0 && under > 0)
            rows.push_back(factorRow(std::move(figure), over / under, goal, atMost));
        else
            rows.push_back({std::move(figure), "not run"});
    };
    const double inserts = rateOf(r, benchName("insert", "fresh"));
    // The store forces every change, so only SQLite forcing its commits is as durable; its rate
    // with synchronous=OFF stays in the table as what forcing costs.
    factor("store inserts vs SQLite synchronous=FULL (as durable)", inserts,
           rateOf(r, kSqliteInsertFull), 1, false);
    factor("store look-ups vs SQLite", rateOf(r, benchName("find", "fresh")),
           rateOf(r, kSqliteFind), 1, false);
    for (const StoreStep& step : kSteps)
        factor(std::string("store ") + step.label + ", own folder vs " + among,
               rateOf(r, benchName(step.name, "fresh")), rateOf(r, benchName(step.name, "crowded")),
               1.5, true);
    return rows;
}

}  // namespace
}  // namespace bench

int main(int argc, char** argv) {
    return bench::benchMain(argc, argv, {bench::registerAll, bench::summarise});
}
