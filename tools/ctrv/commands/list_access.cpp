/*
 * Opens the security list for the commands and words what goes wrong with it or with a typed
 * ticker. Both open functions return the store's handle, or a negative value once the reason has
 * been written to err, so a caller need only test the sign and stop. ListCloser closes the list
 * when its scope ends, whichever way the function is left.
 */
#include "tools/ctrv/commands/list_access.h"

#include <ostream>

#include "common/store/price_file.h"
#include "common/store/security_list.h"
#include "platform/file_services.h"
#include "tools/ctrv/suite/change_problems.h"
#include "tools/ctrv/suite/escaped_text.h"
#include "tools/ctrv/suite/suite_files.h"
#include "tools/ctrv/suite/ticker_rules.h"

namespace ctrv {

namespace {

std::string said(std::string_view command) {
    return "ctrv " + std::string(command) + ": ";
}

// The order of the cases matters: an unfinished change is named first, whatever files are present,
// then a missing list, then refused access. What remains is looked into with problemOf, which is
// given the room a list change needs.
void tellOpenFailure(std::string_view command, const std::string& dataDirectory, int handle,
                     std::ostream& err) {
    const std::string list = "the security list in " + escaped(dataDirectory);
    if (handle == store::kJournalNeedsRecovery)
        err << said(command) << list
            << " holds a change that a stopped program left unfinished; run ctrv refresh where "
               "the data directory is writable, which puts it back first\n";
    else if (!store::securityListExists(dataDirectory))
        err << noListComplaint(command, dataDirectory);
    else if (handle == -platform::kAccessDenied)
        err << said(command) << list
            << " cannot be opened: SECLIST.IDX or SECLIST.DAT is read-only, or no plain file; "
               "nothing changed\n";
    else
        err << failureLine(command, "cannot open " + list,
                           problemOf(dataDirectory, kListChangeRoom),
                           "the data directory " + dataDirectory, "nothing changed");
}

}  // namespace

int openListToChange(std::string_view command, const std::string& dataDirectory,
                     store::KeyedFileState& list, std::ostream& err) {
    // A missing list skips this refusal even in a read-only directory, so that the open below
    // fails and the user hears that there is no list. The value returned is negative like a failed
    // open.
    if (store::securityListExists(dataDirectory) && !platform::folderWritable(dataDirectory)) {
        err << readOnlyRefusal(command, "the data directory " + dataDirectory);
        return -platform::kAccessDenied;
    }
    store::SecurityFieldTexts texts;
    const int handle = store::openSecurityList(list, dataDirectory, texts);
    if (handle < 0) tellOpenFailure(command, dataDirectory, handle, err);
    return handle;
}

// Makes no test for a writable directory, as openListToChange does, so a list on read-only storage
// is not refused here.
int openListToRead(std::string_view command, const std::string& dataDirectory,
                   store::KeyedFileState& list, std::ostream& err) {
    const int handle = store::openSecurityListToRead(list, dataDirectory);
    if (handle < 0) tellOpenFailure(command, dataDirectory, handle, err);
    return handle;
}

ListCloser::~ListCloser() {
    // Every change was on the disk when it returned; a failed close loses nothing.
    static_cast<void>(store::closeSecurityList(list));
}

// Returns the normalised ticker, or nothing after the reason has been written. Reserved names are
// refused only when toAdd is set; otherwise they pass here and listsSecurity answers that they are
// not listed.
std::optional<std::string> typedTicker(std::string_view command, std::string_view text,
                                       std::ostream& err, bool toAdd) {
    std::optional<std::string> ticker = normalisedTicker(text);
    if (!ticker) {
        err << said(command) << tickerRefusal(text) << '\n';
    } else if (toAdd && store::isReservedTicker(*ticker)) {
        err << said(command) << *ticker << " can name no security: its price file would be "
            << *ticker << ".DAT, one of the suite's own files; choose another ticker\n";
        ticker.reset();
    }
    return ticker;
}

// Returns the status for refused input, so a caller can write the message and return in one
// statement.
int unknownTicker(std::string_view command, std::string_view ticker, std::ostream& err) {
    err << said(command) << escaped(ticker)
        << " is not in the security list; ctrv list shows the securities it holds\n";
    return 2;
}

// The list must be open. Only a result of 1 counts as found, so a failed search also reads as not
// listed. A reserved name is answered without a search.
bool listsSecurity(store::KeyedFileState& list, std::string_view ticker) {
    store::SecurityFieldTexts texts;
    return !store::isReservedTicker(ticker) && store::findSecurity(list, ticker, texts) == 1;
}

}  // namespace ctrv
