/*
 * Finds out why a change failed and words it for the user. problemOf and fileProblemOf probe the
 * folder, the file and the free space as they are at the call, and their answer selects the cause
 * in problemText and the advice in problemStep. failureLine joins the two into one message line.
 */
#include "tools/ctrv/suite/change_problems.h"

#include "platform/file_services.h"
#include "tools/ctrv/suite/escaped_text.h"

namespace ctrv {

bool roomFor(long long bytes) {
    const long long free = platform::diskFreeBytes(0);
    // A negative count means the free space is unknown. Exactly as many bytes free as needed is
    // enough.
    return free < 0 || free >= bytes;
}

ChangeProblem problemOf(std::string_view folder, long long needed) {
    // Writability is asked before room, so a folder that is both read-only and on a full disk is
    // reported as read-only.
    if (!platform::folderWritable(folder)) return ChangeProblem::kReadOnly;
    return roomFor(needed) ? ChangeProblem::kNotWritten : ChangeProblem::kDiskFull;
}

ChangeProblem fileProblemOf(std::string_view path, std::string_view folder, long long needed) {
    const int handle = platform::openFile(path, platform::Access::kReadWrite);
    if (handle >= 0) static_cast<void>(platform::closeFile(handle));  // a probe: nothing written
    // A failed open returns the negated error code. Only a denied access is decided here; a file
    // that opened, is missing or failed otherwise leaves the answer to the folder and the disk.
    if (handle == -platform::kAccessDenied) return ChangeProblem::kReadOnly;
    return problemOf(folder, needed);
}

std::string problemText(ChangeProblem problem, std::string_view folderName) {
    switch (problem) {
        case ChangeProblem::kDiskFull:
            // The free space is asked for again, so the number can differ from the one that led to
            // kDiskFull.
            return "the disk is full (" + std::to_string(platform::diskFreeBytes(0)) +
                   " bytes free)";
        case ChangeProblem::kReadOnly:
            return escaped(folderName) + " is read-only";
        case ChangeProblem::kNotWritten:
        case ChangeProblem::kNone:
            break;
    }
    return "a write to " + escaped(folderName) + " failed";
}

std::string problemStep(ChangeProblem problem, std::string_view command) {
    const std::string again = "then run " + std::string(command) + " again";
    switch (problem) {
        case ChangeProblem::kDiskFull:
            return "Free some space on the disk, " + again + ".";
        case ChangeProblem::kReadOnly:
            return "Make it writable, " + again + ".";
        case ChangeProblem::kNotWritten:
        case ChangeProblem::kNone:
            break;
    }
    return "See that the disk takes writes (dmesg may say why not), " + again + ".";
}

std::string failureLine(std::string_view command, std::string_view what, ChangeProblem problem,
                        std::string_view folderName, std::string_view left) {
    const std::string typed = "ctrv " + std::string(command);
    // problemStep gets the command with "ctrv " before it, so its advice names what the user
    // types. The folder's name is escaped in problemText, while `what` and `left` go in as given.
    return typed + ": " + std::string(what) + ": " + problemText(problem, folderName) + "; " +
           std::string(left) + ". " + problemStep(problem, typed) + "\n";
}

std::string readOnlyRefusal(std::string_view command, std::string_view folderName) {
    return "ctrv " + std::string(command) + ": " + escaped(folderName) +
           " is read-only: the suite can be viewed (ctrv list, export, values, check) but not "
           "changed; nothing changed\n";
}

}  // namespace ctrv
