/*
 * Turns source text into its quoted include lines and holds such lists against a table of folder
 * rules. checkIncludes finds the row of each file, makes each include a path from the source root,
 * finds the row of that path and asks whether the first admits the second. tableProblems judges a
 * table by itself, first its entries, then loops among its production rows. Both lean on ruleFor
 * and isTestCode, work on path text alone without reading the disk, and keep no state between
 * calls.
 */
#include "tests/layout/include_edges.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>

namespace layout {

namespace {

// A slash must follow the folder, so plotmodx/main.cpp is not under plotmod. The size test comes
// first to keep the index in range.
bool isUnder(std::string_view path, std::string_view folder) {
    return path.size() > folder.size() && path.starts_with(folder) && path[folder.size()] == '/';
}

bool namesHeader(std::string_view entry) {
    return entry.ends_with(".h");
}

// The folders of a path, without its file name.
std::vector<std::string_view> foldersOf(std::string_view path) {
    std::vector<std::string_view> out;
    for (std::size_t slash = path.find('/'); slash != std::string_view::npos;
         slash = path.find('/')) {
        out.push_back(path.substr(0, slash));
        path.remove_prefix(slash + 1);
    }
    return out;
}

// Whole parts are compared, so ./x.h is caught as well as a/../x.h, while ..x/y.h is not.
bool climbs(std::string_view include) {
    std::vector<std::string_view> parts = foldersOf(include);
    return std::any_of(parts.begin(), parts.end(),
                       [](std::string_view p) { return p == "." || p == ".."; });
}

// Where the compiler finds an include: a bare name beside the including file, a path with a
// folder from the source root (the one include directory of every target).
std::string resolved(std::string_view file, std::string_view include) {
    if (include.find('/') != std::string_view::npos) return std::string(include);
    const std::size_t slash = file.rfind('/');
    if (slash == std::string_view::npos) return std::string(include);
    return std::string(file.substr(0, slash + 1)) + std::string(include);
}

// foldersOf drops the last part as a file name, so a made-up header is added to make the folder's
// own last name count: analysis/testing/any.h gives analysis and testing.
bool isTestFolder(std::string_view folder) {
    return isTestCode(std::string(folder) + "/any.h");
}

// A folder entry has to equal the row's folder and does not reach into longer rows below it:
// platform admits platform/console.h, but not platform/window/speaker.h when platform/window has a
// row.
bool allows(const std::vector<std::string_view>& entries, const FolderRule& to,
            std::string_view target) {
    return std::any_of(entries.begin(), entries.end(), [&](std::string_view e) {
        return namesHeader(e) ? e == target : e == to.folder;
    });
}

std::string refusal(const FolderRule& own, const FolderRule& to) {
    std::string only;
    for (std::string_view e : own.uses) {
        if (namesHeader(e) && isUnder(e, to.folder))
            only += (only.empty() ? "" : ", ") + std::string(e);
    }
    const std::string from(own.folder), into(to.folder);
    if (only.empty()) return from + " may not include " + into;
    return from + " may include only " + only + " of " + into;
}

}  // namespace

std::vector<IncludeLine> quotedIncludes(std::string_view text) {
    std::vector<IncludeLine> out;
    int number = 0;
    while (!text.empty()) {
        ++number;
        // find gives npos on a last line without a newline; min turns that into the rest of the
        // text.
        const std::size_t end = std::min(text.find('\n'), text.size());
        std::string_view line = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        auto skipBlanks = [&line] {
            // isspace is undefined for negative values, hence the cast.
            while (!line.empty() && std::isspace(static_cast<unsigned char>(line.front())))
                line.remove_prefix(1);
        };
        skipBlanks();
        if (line.empty() || line.front() != '#') continue;
        line.remove_prefix(1);
        skipBlanks();
        if (!line.starts_with("include")) continue;
        line.remove_prefix(7);
        skipBlanks();
        // This also drops #include_next, as no quote follows the seven letters there.
        if (line.empty() || line.front() != '"') continue;
        const std::size_t close = line.find('"', 1);
        if (close == std::string_view::npos) continue;
        out.push_back({number, std::string(line.substr(1, close - 1))});
    }
    return out;
}

// A folder named tests counts only at the front of the path, one named testing at any depth.
bool isTestCode(std::string_view path) {
    if (path.ends_with("_test.cpp")) return true;
    const std::vector<std::string_view> folders = foldersOf(path);
    if (!folders.empty() && folders.front() == "tests") return true;
    return std::find(folders.begin(), folders.end(), "testing") != folders.end();
}

// The result points into the table, which must outlive it unchanged. On equal length the first row
// wins, so a folder with two rows still gives one pointer.
const FolderRule* ruleFor(const IncludeTable& table, std::string_view path) {
    const FolderRule* best = nullptr;
    for (const FolderRule& rule : table) {
        if (isUnder(path, rule.folder) && (!best || rule.folder.size() > best->folder.size()))
            best = &rule;
    }
    return best;
}

std::vector<Violation> checkIncludes(const std::vector<SourceFile>& files,
                                     const IncludeTable& table) {
    std::vector<Violation> out;
    for (const SourceFile& file : files) {
        const FolderRule* own = ruleFor(table, file.path);
        if (own == nullptr) {
            out.push_back({file.path, 0, "", "the file lies in no folder of the include table"});
            continue;
        }
        const bool testCode = isTestCode(file.path);
        // Narrower than testCode: a helper under testing/ is test code but does not get its row's
        // testUses.
        const bool testFile = file.path.ends_with("_test.cpp");
        for (const IncludeLine& include : file.includes) {
            auto refuse = [&](std::string reason) {
                out.push_back({file.path, include.line, include.path, std::move(reason)});
            };
            // Must come before the table lookup, which compares text and cannot follow a ".."
            // part.
            if (climbs(include.path)) {
                refuse("a path that climbs; the suite includes from the source root");
                continue;
            }
            const std::string target = resolved(file.path, include.path);
            // Asked before the table, so test code that lies in no row still gets this reason.
            if (!testCode && isTestCode(target)) {
                refuse("production code may not include test code");
                continue;
            }
            const FolderRule* to = ruleFor(table, target);
            if (to == nullptr) {
                refuse("the header lies in no folder of the include table");
                continue;
            }
            // Rows are compared by address, which is enough because ruleFor picks one row per
            // folder.
            if (to == own || allows(own->uses, *to, target) ||
                (testFile && allows(own->testUses, *to, target)))
                continue;
            refuse(refusal(*own, *to));
        }
    }
    return out;
}

std::vector<std::string> tableProblems(const IncludeTable& table) {
    std::vector<std::string> problems;
    std::map<std::string_view, const FolderRule*> rows;
    for (const FolderRule& rule : table) {
        if (!rows.emplace(rule.folder, &rule).second)
            problems.push_back(std::string(rule.folder) + " has two rows");
    }
    // A header is placed by its path alone, whether or not it exists; a folder must match a row
    // exactly.
    auto rowNamed = [&](std::string_view entry) -> const FolderRule* {
        if (namesHeader(entry)) return ruleFor(table, entry);
        const auto at = rows.find(entry);
        return at == rows.end() ? nullptr : at->second;
    };
    // The folders each production folder's includes reach.
    std::map<std::string_view, std::vector<std::string_view>> layers;
    for (const FolderRule& rule : table) {
        const bool production = !isTestFolder(rule.folder);
        for (const auto* entries : {&rule.uses, &rule.testUses}) {
            for (std::string_view e : *entries) {
                const FolderRule* to = rowNamed(e);
                const std::string row(rule.folder), entry(e);
                if (to == nullptr) {
                    problems.push_back(row + " names " + entry + ", which is in no folder");
                    continue;
                }
                // Only the uses of production rows become edges, so testUses cannot close a loop.
                if (!production || entries != &rule.uses) continue;
                if (isTestFolder(to->folder))
                    problems.push_back(row + " is production code but uses " + entry);
                else if (to != &rule)
                    layers[rule.folder].push_back(to->folder);
            }
        }
    }
    // Depth first; a folder met again while it is still being followed closes a loop.
    std::map<std::string_view, int> state;  // 1 being followed, 2 done
    std::vector<std::string_view> trail;
    std::function<void(std::string_view)> follow = [&](std::string_view folder) {
        state[folder] = 1;
        trail.push_back(folder);
        // The recursion may add keys to layers, but std::map keeps references to its other values
        // valid, so this loop can go on.
        for (std::string_view next : layers[folder]) {
            // State 1 means next is on the trail, so the find below succeeds. If middle and high
            // use each other, the trail middle, high meets middle and gives "middle -> high ->
            // middle".
            if (state[next] == 1) {
                std::string loop;
                auto from = std::find(trail.begin(), trail.end(), next);
                for (auto at = from; at != trail.end(); ++at)
                    loop += std::string(*at) + " -> ";
                problems.push_back("a loop: " + loop + std::string(next));
            } else if (state[next] == 0) {
                follow(next);
            }
        }
        trail.pop_back();
        // A done folder is not walked again, so one reached by two routes is no loop.
        state[folder] = 2;
    };
    for (const FolderRule& rule : table) {
        if (state[rule.folder] == 0) follow(rule.folder);
    }
    return problems;
}

std::string describe(const Violation& v) {
    std::string text = v.file;
    if (v.line > 0) text += ":" + std::to_string(v.line);
    text += ": ";
    if (!v.included.empty()) text += "includes " + v.included + ": ";
    return text + v.reason;
}

}  // namespace layout
