// The suite's commands beside the launcher menu: each takes its arguments after the command
// name, prints its results on `out` and its complaints on `err`, and returns the exit status:
// 0 done, 2 a command line or input it refuses (nothing is changed then), 1 any other failure.
#pragma once

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <string>

#include "tools/ctrv/command_table.h"
#include "tools/ctrv/tool_context.h"

namespace ctrv {

int runInit(const Arguments& arguments, std::ostream& out, std::ostream& err);
int runHolidays(const Arguments& arguments, std::ostream& out, std::ostream& err);
int runAdd(const Arguments& arguments, std::ostream& out, std::ostream& err);
int runRemove(const Arguments& arguments, std::ostream& out, std::ostream& err);
int runList(const Arguments& arguments, std::ostream& out, std::ostream& err);
int runImport(const Arguments& arguments, std::ostream& out, std::ostream& err);
int runExport(const Arguments& arguments, std::ostream& out, std::ostream& err);
int runRefresh(const Arguments& arguments, std::ostream& out, std::ostream& err);
int runDemo(const Arguments& arguments, std::ostream& out, std::ostream& err);
int runDate(const Arguments& arguments, std::ostream& out, std::ostream& err);
int runCheck(const Arguments& arguments, std::ostream& out, std::ostream& err);

// What fills a new suite's data directory (given with its backslash) before the system
// parameters make it a suite: the status as below.
using SuiteFiller = std::function<int(const std::string& dataDirectory)>;

// Makes `dir` a suite directory whose data directory is `dataName`: the status as above, the
// complaint on `err` under the name of the `command` typed. Shared by init and demo. The system
// parameters are written last, so that a run stopped before them can be made again.
int initSuite(const char* command, const std::filesystem::path& dir, const std::string& dataName,
              const ToolContext& context, std::ostream& out, std::ostream& err,
              const SuiteFiller& fill = {});

// The start of every command: the usage error or the help text. True when the command should
// go on; otherwise `status` holds its exit status.
struct CommandStart {
    bool goOn = false;
    int status = 0;
};
CommandStart startCommand(const char* name, const char* help, const ToolArguments& parsed,
                          std::ostream& out, std::ostream& err);

}  // namespace ctrv
