// Which folder of the suite may include which. The table holds one row per folder with what its
// files may include; the checker holds a tree's `#include "..."` lines against it. Both are
// plain data and pure functions, so that a test can hand the checker made-up files and the
// tree's own test the real ones.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace layout {

// One folder of the table. Its files are those under `folder` that lie under no longer folder
// of the table: analysis/indicators/ belongs to "analysis", analysis/testing/ to its own row.
// An entry of `uses` names a folder of the table (any header in it) or, ending in ".h", one
// header (a folder that may take only part of another). Its own headers a folder always may.
struct FolderRule {
    std::string_view folder;
    std::vector<std::string_view> uses;      // what every file of the folder may include
    std::vector<std::string_view> testUses;  // what its *_test.cpp files may include as well
};

using IncludeTable = std::vector<FolderRule>;

// The suite's table.
const IncludeTable& includeTable();

struct IncludeLine {
    int line;          // from 1
    std::string path;  // as written between the quotes
};

// A source file by its path from the source root, with its quoted includes.
struct SourceFile {
    std::string path;
    std::vector<IncludeLine> includes;
};

struct Violation {
    std::string file;
    int line;  // 0: the file itself, not one of its includes
    std::string included;
    std::string reason;
};

// The `#include "..."` lines of a source text (angle-bracket includes are the libraries').
std::vector<IncludeLine> quotedIncludes(std::string_view text);

// Test code: a *_test.cpp, a file under a testing/ folder, or anything under tests/. Nothing
// else may include it.
bool isTestCode(std::string_view path);

// The row whose folder holds `path`: the longest folder of the table it lies under; nullptr
// when it lies under none.
const FolderRule* ruleFor(const IncludeTable& table, std::string_view path);

// Every include the table does not allow, and every file in no folder of the table. An include
// without a folder names a header beside the file; one with a folder is read from the source
// root, and one that climbs with ".." is refused, since the suite includes from the root.
std::vector<Violation> checkIncludes(const std::vector<SourceFile>& files,
                                     const IncludeTable& table);

// What is wrong with a table itself: an entry that names no folder of it (nor a header under
// one), a production folder whose `uses` name test code, and a loop among the production
// folders, whose includes must form a layering.
std::vector<std::string> tableProblems(const IncludeTable& table);

// "analysis/x.cpp:3: includes plotmod/screen/y.h: analysis may not include plotmod/screen".
std::string describe(const Violation& v);

}  // namespace layout
