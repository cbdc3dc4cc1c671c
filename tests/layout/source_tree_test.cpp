// The include table held against the real source tree: every C++ file's quoted includes, and
// every folder and header the table names still there.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "tests/layout/include_edges.h"

namespace layout {
namespace {

namespace fs = std::filesystem;

bool isSource(const fs::path& path) {
    const std::string ext = path.extension().string();
    return ext == ".cpp" || ext == ".h" || ext == ".cc" || ext == ".hpp" || ext == ".c";
}

// Hidden folders (.git) and build folders (with a CMakeCache.txt, which hold the compiler's
// own probe sources) are not the suite's code.
bool isLeftOut(const fs::directory_entry& entry) {
    return entry.is_directory() && (entry.path().filename().string().starts_with(".") ||
                                    fs::exists(entry.path() / "CMakeCache.txt"));
}

std::vector<SourceFile> readTree(const fs::path& root) {
    std::vector<SourceFile> files;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::end(it); ++it) {
        if (isLeftOut(*it)) {
            it.disable_recursion_pending();
            continue;
        }
        if (!it->is_regular_file() || !isSource(it->path())) continue;
        std::ifstream in(it->path(), std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in),
                               std::istreambuf_iterator<char>()};
        files.push_back({fs::relative(it->path(), root).generic_string(), quotedIncludes(text)});
    }
    return files;
}

const std::vector<SourceFile>& tree() {
    static const std::vector<SourceFile> files = readTree(SOURCE_DIR);
    return files;
}

TEST(SourceTree, EveryIncludeFollowsTheTable) {
    for (const Violation& v : checkIncludes(tree(), includeTable()))
        ADD_FAILURE() << describe(v);
}

TEST(SourceTree, EveryFolderAndHeaderOfTheTableIsThere) {
    std::set<std::string_view> held;
    for (const SourceFile& file : tree()) {
        if (const FolderRule* rule = ruleFor(includeTable(), file.path)) held.insert(rule->folder);
    }
    for (const FolderRule& rule : includeTable()) {
        EXPECT_TRUE(held.count(rule.folder)) << rule.folder << " holds no source file";
        for (const auto* entries : {&rule.uses, &rule.testUses}) {
            for (std::string_view e : *entries) {
                if (e.ends_with(".h")) {
                    EXPECT_TRUE(fs::exists(fs::path(SOURCE_DIR) / e)) << rule.folder << ": " << e;
                }
            }
        }
    }
}

}  // namespace
}  // namespace layout
