/*
 * Makes a directory into a suite directory and holds the opening steps of a command line. runInit
 * parses the arguments, lets startCommand settle errors and help, and passes the rest to
 * initSuite. That function refuses a bad name, a missing catalogue or a path that is a file before
 * it makes anything, then enters the directory, so the later file names are relative to it. A
 * failed step returns at once and leaves what was already made, which the next run builds on.
 * Refused input gives status 2, a step that fails gives 1.
 */
#include <array>
#include <fstream>
#include <iterator>
#include <ostream>
#include <system_error>

#include "common/store/security_list.h"
#include "platform/dos_path.h"
#include "platform/file_services.h"
#include "tools/ctrv/commands/suite_commands.h"
#include "tools/ctrv/suite/escaped_text.h"
#include "tools/ctrv/suite/holiday_rules.h"
#include "tools/ctrv/suite/suite_files.h"
#include "tools/ctrv/suite/whole_file.h"

namespace ctrv {

namespace fs = std::filesystem;

namespace {

const char* const kInitHelp =
    "Usage: ctrv init [DIR] [--data SUBDIR]\n"
    "Makes DIR (default: the current directory) a suite directory: SYSPARMS.IDX with the data\n"
    "directory, the adapter type VGA, the suite's colours and the exchange holidays of this\n"
    "year (of the next year once this year's Labor Day has passed), the message catalogues\n"
    "OLMLIB.MSG, DATAMOD.MSG and PLOTMOD.MSG, the data directory and an empty security list.\n"
    "  --data SUBDIR  the data directory inside DIR (default DATA), at most 13 characters\n"
    "A directory that already holds SYSPARMS.IDX is left as it is; a security list that the\n"
    "data directory holds already is kept.\n";

// Walked twice in initSuite: once to see that each one is there before the directory is touched,
// and once to copy them.
constexpr std::array<const char*, 3> kCatalogues{"OLMLIB.MSG", "DATAMOD.MSG", "PLOTMOD.MSG"};
constexpr std::size_t kMaxDataName = 13;  // the 14-byte field keeps room for the backslash

// Changes ASCII letters only, whatever the locale; other characters pass through, so "data-1"
// becomes "DATA-1".
std::string upper(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

// The name is stored with a backslash after it, so 13 characters and the backslash just fill the
// 14-byte field. Blanks and control characters are refused, and so are bytes above 127: where char
// is signed they are negative and fail the first test, otherwise they fail the second.
bool plainDataName(const std::string& name) {
    if (!platform::isPlainFileName(name) || name.size() > kMaxDataName) return false;
    for (char c : name)
        if (c <= ' ' || c > '~') return false;
    return true;
}

// The security list, opened to change it once and closed: the keyed store makes the pair when
// it is missing, lays a header that a stopped run left unlaid, and puts back a change a stopped
// program left unfinished; a list that is there keeps its entries.
bool makeSecurityList(const std::string& dataDirectory) {
    store::KeyedFileState list;
    std::string base = store::securityListBase(dataDirectory);
    store::SecurityFieldTexts texts;
    const int handle = store::keyedFile(list, 'O', base, 0, texts, store::kSecurityListLayout,
                                        store::kIdentityFieldNumbers, store::kSecurityRecordLength);
    if (handle < 0) return false;
    // Success needs the close to return 0 as well as the list to be found afterwards; a good open
    // alone is not enough.
    return store::keyedFile(list, 'C', base, 0, texts, store::kSecurityListLayout,
                            store::kIdentityFieldNumbers, store::kSecurityRecordLength) == 0 &&
           store::securityListExists(dataDirectory);
}

// A compiled catalogue copied whole into the suite directory.
ChangeProblem copyCatalogue(const fs::path& from, const char* name) {
    std::ifstream in(from, std::ios::binary);
    const FileBytes bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // The iterators read the stream's buffer directly and set no state on the stream, so this
    // catches a file that could not be opened, which has failbit set without eofbit. An empty file
    // passes and is written as an empty catalogue.
    if (!in.eof() && in.fail()) return ChangeProblem::kNotWritten;
    return writeSuiteFile(name, bytes);
}

}  // namespace

// The command name only shapes the messages, so another command can make a suite through this
// function and put content into it with fill.
int initSuite(const char* command, const fs::path& dir, const std::string& dataName,
              const ToolContext& context, std::ostream& out, std::ostream& err,
              const SuiteFiller& fill) {
    const std::string said = "ctrv " + std::string(command) + ": ";
    const std::string shownDir = escaped(dir.string());
    if (!plainDataName(dataName)) {
        err << said << "the data directory must be one plain name of 1 to 13 characters, not \""
            << escaped(dataName) << "\"\n";
        return 2;
    }
    for (const char* name : kCatalogues) {
        std::error_code error;
        // The error_code form does not throw: a path that cannot be examined counts as missing.
        // The same path is opened again after the directory change below, so shareDir must mean
        // the same place from both.
        if (!fs::is_regular_file(context.shareDir / name, error)) {
            err << said << "the compiled message catalogue " << name << " is missing from "
                << escaped(context.shareDir.string())
                << "; build the suite first (its catalogues are built with the programs)\n";
            return 1;
        }
    }
    std::error_code error;
    // A path that does not exist yet passes this test and is created below.
    if (fs::exists(dir, error) && !fs::is_directory(dir, error)) {
        err << said << shownDir << " is a file, not a directory\n";
        return 2;
    }
    // The result is not looked at here, because entering the directory is the real test: it covers
    // one just made and one that was there before.
    fs::create_directories(dir, error);
    ScopedDirectory inside(dir);
    if (!inside.entered()) {
        err << said << "cannot make or enter the directory " << shownDir << '\n';
        return 1;
    }
    // The name carries no directory, so this lookup has to come after the directory has been
    // entered.
    if (platform::findFile(store::kSystemParametersFile).found) {
        err << said << shownDir
            << " is a suite directory already (it holds SYSPARMS.IDX); nothing changed. Give ctrv "
            << command << " a directory that is no suite yet\n";
        return 2;
    }

    const std::string data = upper(dataName);
    const std::string onDisk = platform::hostPath(data);
    // An existing directory is used as it is. The second test decides, whatever the creation
    // reported: if a plain file has the name, creation fails and the run ends with status 1.
    if (!fs::is_directory(onDisk, error)) fs::create_directory(onDisk, error);
    if (!fs::is_directory(onDisk, error)) {
        err << said << "cannot make the data directory " << onDisk << '\n';
        return 1;
    }

    store::SystemParameters parameters;
    parameters.dataDirectory = data + "\\";
    parameters.adapterType = "VGA";
    parameters.colours = store::defaultScreenColours();
    parameters.chart = store::defaultChartColours();
    const int year = holidayYearFor(context.today);
    parameters.holidayTable = exchangeHolidays(year);
    // Every step can be made again: until SYSPARMS.IDX stands, the directory is no suite, and
    // an init stopped on the way is simply run again.
    for (const char* name : kCatalogues) {
        if (const ChangeProblem p = copyCatalogue(context.shareDir / name, name);
            p != ChangeProblem::kNone) {
            err << failureLine(command, std::string("cannot copy ") + name + " into " + shownDir, p,
                               "the directory " + shownDir, "it is no suite yet");
            return 1;
        }
    }
    // A list the data directory holds already (from an earlier suite) is kept as it is.
    const bool listThere = store::securityListExists(parameters.dataDirectory);
    // listThere had to be read before this call, since afterwards a list exists in either case and
    // the closing message could not tell a kept one from a new one.
    if (!makeSecurityList(parameters.dataDirectory)) {
        err << failureLine(command, "cannot make the security list in " + onDisk,
                           problemOf(parameters.dataDirectory, kListChangeRoom),
                           "the data directory " + onDisk, "the directory is no suite yet");
        return 1;
    }
    // An empty fill is skipped. The list is closed again by now, so fill can open it itself. A
    // status other than 0 is returned unchanged, and SYSPARMS.IDX is then not written.
    if (fill) {
        if (const int status = fill(parameters.dataDirectory); status != 0) return status;
    }
    // The system parameters come last: they make the directory a suite.
    if (const ChangeProblem p =
            writeParameterBlock(store::encodeSystemParameters(parameters), false);
        p != ChangeProblem::kNone) {
        err << failureLine(command, "cannot write SYSPARMS.IDX in " + shownDir, p,
                           "the directory " + shownDir, "it is no suite yet");
        return 1;
    }
    out << "Made the suite directory " << shownDir << ": data directory " << data
        << (listThere ? " (its security list kept)" : "") << ", holidays of " << year
        << ".\nChange into it and run ctrv for the menu; ctrv add or ctrv import adds "
           "securities.\n";
    return 0;
}

// Gives goOn false with the status to return when the command is already settled. A parse error is
// tested before help, so a line with both reports the error and returns 2.
CommandStart startCommand(const char* name, const char* help, const ToolArguments& parsed,
                          std::ostream& out, std::ostream& err) {
    if (!parsed.error.empty()) {
        err << "ctrv " << name << ": " << escaped(parsed.error) << "; see ctrv " << name
            << " --help\n";
        return {false, 2};
    }
    if (parsed.help) {
        out << help;
        return {false, 0};
    }
    return {true, 0};
}

int runInit(const Arguments& arguments, std::ostream& out, std::ostream& err) {
    // The option takes a value; the 0 and 1 below allow no more than one positional argument, the
    // directory.
    constexpr std::array<OptionRule, 1> kOptions{{{"data", true}}};
    const ToolArguments parsed = parseToolArguments(arguments, kOptions, 0, 1);
    if (const CommandStart s = startCommand("init", kInitHelp, parsed, out, err); !s.goOn)
        return s.status;
    const std::optional<ToolContext> context = commandContext("init", parsed, err);
    if (!context) return 2;
    const fs::path dir = parsed.positional.empty() ? fs::path(".") : fs::path(parsed.positional[0]);
    // A default of DATA goes through the same name check as a typed value.
    return initSuite("init", dir, parsed.value("data").value_or("DATA"), *context, out, err);
}

}  // namespace ctrv
