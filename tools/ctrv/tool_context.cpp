/*
 * Works out the two folders and the date a command runs with. Each hidden option, when given,
 * takes the place of a default: the folders default to places relative to the running program, the
 * date to the clock. commandContext wraps makeToolContext and adds the error line a command
 * prints.
 */
#include "tools/ctrv/tool_context.h"

#include <ostream>
#include <system_error>

#include "platform/clock.h"
#include "tools/ctrv/suite/date_text.h"

namespace ctrv {

std::filesystem::path programFolder() {
    std::error_code error;
    // On Linux this link names the running executable, whatever the current directory or the way
    // it was started. The error code overload reports a failure without throwing.
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return std::filesystem::current_path(error);
    return self.parent_path();
}

std::optional<ToolContext> makeToolContext(const ToolArguments& arguments, std::string& error) {
    ToolContext context;
    const std::filesystem::path folder = programFolder();
    std::error_code ignored;
    // A relative option is resolved against the current directory here, once, so the stored path
    // holds even if the directory changes later.
    context.programDir =
        std::filesystem::absolute(arguments.value("programs").value_or(folder.string()), ignored);
    context.shareDir = std::filesystem::absolute(
        arguments.value("share").value_or((folder.parent_path() / "share").string()), ignored);
    // A date that was given but cannot be read ends the call; the clock is used only when the
    // option is absent.
    if (auto today = arguments.value("today")) {
        auto parsed = parseDateText(*today);
        if (!parsed) {
            error = dateOptionRefusal("today", "a date", *today);
            return std::nullopt;
        }
        context.today = *parsed;
    } else {
        context.today = store::todayOf(platform::currentDateTime());
    }
    return context;
}

std::optional<ToolContext> commandContext(std::string_view command, const ToolArguments& arguments,
                                          std::ostream& err) {
    std::string error;
    std::optional<ToolContext> context = makeToolContext(arguments, error);
    // With an empty command the line starts "ctrv: ", without a stray space before the colon.
    if (!context) err << "ctrv" << (command.empty() ? "" : " ") << command << ": " << error << '\n';
    return context;
}

}  // namespace ctrv
