// The name mapping every file service goes through: `platform::hostPath` of a price file in a
// data directory of a few files and of many, for a name that is there and for one that is not
// yet (the reduction's scratch file), as each open, create and search of the suite pays it.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/bench_main.h"
#include "bench/bench_suite.h"
#include "platform/dos_path.h"
#include "tools/ctrv/suite/suite_files.h"

namespace bench {
namespace {

namespace fs = std::filesystem;

struct Folder {
    const char* tag;
    int files;
};
constexpr Folder kFolders[] = {{"6_files", 6}, {"1000_files", 1000}};

struct Name {
    const char* tag;
    const char* dosPath;
};
// OTHER0003.DAT lies in every folder, asked for as a price file is (upper case); TEMP.DAT is in
// none, as before a reduction makes it.
constexpr Name kNames[] = {{"existing", "DATA\\OTHER0003.DAT"}, {"missing", "DATA\\TEMP.DAT"}};

std::string benchName(const Folder& folder, const Name& name) {
    return std::string("host_path/") + folder.tag + "/" + name.tag;
}

bool registerAll(const BenchOptions&) {
    for (const Folder& folder : kFolders) {
        auto scratch = std::make_shared<ScratchFolder>(folder.tag);
        std::error_code error;
        if (!scratch->made() || !fs::create_directory(scratch->path() / "DATA", error) ||
            !addOtherFiles(scratch->path() / "DATA", folder.files))
            return false;
        for (const Name& name : kNames) {
            benchmark::RegisterBenchmark(
                benchName(folder, name).c_str(),
                [scratch, name](benchmark::State& state) {
                    const ctrv::ScopedDirectory inside(scratch->path());
                    for (auto _ : state)
                        benchmark::DoNotOptimize(platform::hostPath(name.dosPath));
                })
                ->Unit(benchmark::kMicrosecond);
        }
    }
    return true;
}

std::vector<TableRow> summarise(const BenchOptions&, const Results& r) {
    std::vector<TableRow> rows;
    for (const Folder& folder : kFolders)
        for (const Name& name : kNames)
            rows.push_back(timeRow(std::string("name mapping, ") + name.tag + " name, " +
                                       std::to_string(folder.files) + " files",
                                   r.find(benchName(folder, name))));
    return rows;
}

}  // namespace
}  // namespace bench

int main(int argc, char** argv) {
    return bench::benchMain(argc, argv, {bench::registerAll, bench::summarise});
}
