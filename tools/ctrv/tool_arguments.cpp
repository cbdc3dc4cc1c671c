/*
 * Sorts a command's arguments into positionals, options, a help flag and an error text. The first
 * parser walks the arguments once, looks each option up in the command's own rules and then in the
 * hidden ones, and stops at the first error. The second parser runs the first and then checks the
 * positional count. Nothing is printed or thrown here, so a caller must look at `error` before it
 * uses the rest.
 */
#include "tools/ctrv/tool_arguments.h"

#include <array>

namespace ctrv {

namespace {

constexpr std::array<OptionRule, 3> kHiddenOptions{{
    {"share", true},
    {"programs", true},
    {"today", true},
}};

// The command's own rules are searched first, so a command that lists a hidden name itself gets
// its own rule for it. The pointer leads into `options` or the constant table; null means the name
// is unknown.
const OptionRule* findOption(std::string_view name, std::span<const OptionRule> options) {
    for (const OptionRule& o : options)
        if (o.name == name) return &o;
    for (const OptionRule& o : kHiddenOptions)
        if (o.name == name) return &o;
    return nullptr;
}

}  // namespace

// An absent option gives nothing, while a flag or "--name=" gives an empty string, so the two stay
// distinct.
std::optional<std::string> ToolArguments::value(std::string_view name) const {
    auto found = options.find(name);
    if (found == options.end()) return std::nullopt;
    return found->second;
}

ToolArguments parseToolArguments(const Arguments& arguments, std::span<const OptionRule> options) {
    ToolArguments parsed;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size() && parsed.error.empty(); ++i) {
        const std::string_view a = arguments[i];
        // Only a leading "--" marks an option: "-", "-x" and an empty argument are positional, and
        // so is whatever follows a bare "--".
        if (optionsEnded || a.size() < 2 || a.substr(0, 2) != "--") {
            parsed.positional.emplace_back(a);
            continue;
        }
        if (a == "--") {
            optionsEnded = true;
            continue;
        }
        const std::size_t eq = a.find('=');
        // For "--from=2024-01-02" `eq` is 6, so 6 - 2 = 4 characters from index 2 give "from".
        // Without "=" the count is npos, which takes the rest of the argument.
        const std::string_view name = a.substr(2, eq == std::string_view::npos ? eq : eq - 2);
        // "--help=1" does not count as help; it goes on to the lookup like other options.
        if (name == "help" && eq == std::string_view::npos) {
            parsed.help = true;
            continue;
        }
        const OptionRule* rule = findOption(name, options);
        if (rule == nullptr) {
            parsed.error = "unknown option --" + std::string(name);
        } else if (!rule->takesValue && eq != std::string_view::npos) {
            parsed.error = "--" + std::string(name) + " takes no value";
        } else if (rule->takesValue && eq != std::string_view::npos) {
            // Only the first "=" separates, so the value may hold more of them or be empty. A
            // repeated option keeps its last value.
            parsed.options[std::string(name)] = std::string(a.substr(eq + 1));
        } else if (rule->takesValue) {
            if (i + 1 == arguments.size()) {
                parsed.error = "--" + std::string(name) + " wants a value";
            } else {
                // The next argument is the value as it stands, even if it begins with "--"; the
                // increment keeps the loop from reading it again.
                parsed.options[std::string(name)] = arguments[++i];
            }
        } else {
            parsed.options[std::string(name)] = "";
        }
    }
    return parsed;
}

ToolArguments parseToolArguments(const Arguments& arguments, std::span<const OptionRule> options,
                                 std::size_t minPositional, std::size_t maxPositional) {
    ToolArguments parsed = parseToolArguments(arguments, options);
    // Help lifts the count check, so "--help" alone is no error for a command that wants a ticker.
    if (parsed.error.empty() && !parsed.help) {
        if (parsed.positional.size() < minPositional)
            parsed.error = "too few arguments";
        else if (parsed.positional.size() > maxPositional)
            parsed.error = "too many arguments";
    }
    return parsed;
}

}  // namespace ctrv
