// Why a change of the suite could not be made, told so that the user knows what to do: the
// folder takes no change, the disk is full, or a write failed for another reason.
#pragma once

#include <string>
#include <string_view>

namespace ctrv {

enum class ChangeProblem {
    kNone,
    kReadOnly,    // the folder (or the file) takes no change
    kDiskFull,    // fewer bytes free than the change needs
    kNotWritten,  // a write, create, rename or force failed with room to spare
};

// The room a change of the security list may take: the record, a split's index blocks and the
// journal that holds their old bytes.
constexpr long long kListChangeRoom = 16 * 1024;

// Whether `bytes` more fit on the disk; true when the free space cannot be learned, since the
// writes themselves are checked.
bool roomFor(long long bytes);

// What stopped a change that failed in `folder` (a DOS path) and needed `needed` bytes. Asked at
// the failure, before anything made is taken away again, so that a full disk shows as full.
ChangeProblem problemOf(std::string_view folder, long long needed);

// The same for a change of the file `path` in place: a file that is read-only, or a symbolic
// link (never written through), takes no change either.
ChangeProblem fileProblemOf(std::string_view path, std::string_view folder, long long needed);

// "the disk is full (N bytes free)", "the data directory DATA\ is read-only", "a write to the
// data directory DATA\ failed"; `folderName` names the folder in the last two.
std::string problemText(ChangeProblem problem, std::string_view folderName);

// What to do about it, as the end of a message: free some space, make the folder writable, or
// see that the disk and the folder take writes; then `command` again.
std::string problemStep(ChangeProblem problem, std::string_view command);

// The line of a change that failed: "ctrv COMMAND: WHAT: <problemText>; LEFT. <problemStep>",
// LEFT saying what was left as it was.
std::string failureLine(std::string_view command, std::string_view what, ChangeProblem problem,
                        std::string_view folderName, std::string_view left);

// The refusal of a command that changes the suite in a folder that takes no change:
// "ctrv COMMAND: the data directory DATA\ is read-only: ...; nothing changed".
std::string readOnlyRefusal(std::string_view command, std::string_view folderName);

}  // namespace ctrv
