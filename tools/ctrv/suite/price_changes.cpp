/*
 * Adds securities to the list and changes the days in their price files. A file's new content is
 * built as a complete image in memory, storeDays puts the days into their slots, and
 * writeWholeFile then writes it out. addSecurity makes the price file before the list entry, so
 * that no entry is stored without its file, and a failed entry takes back only a file made in the
 * same call. listKeptFile goes the other way and rebuilds an entry from a file's header.
 */
#include "tools/ctrv/suite/price_changes.h"

#include <algorithm>

#include "common/store/security_list.h"
#include "platform/file_services.h"

namespace ctrv {

namespace {

WholeFile priceFileIn(std::string_view dataDirectory, std::string_view ticker, bool replace) {
    return {store::priceFileName(dataDirectory, ticker), store::workFileName(dataDirectory),
            std::string(dataDirectory), replace};
}

}  // namespace

void storeDays(FileBytes& image, const std::vector<PriceDay>& days, store::MarketDate raiseTo) {
    // The header is decoded next and needs a full block, even when the image came in shorter.
    if (image.size() < store::kBlockSize) image.resize(store::kBlockSize);
    const store::MarketDate first = store::decodePriceHeader(image).firstDate;
    for (const PriceDay& day : days) {
        const store::PriceSlot at = store::priceSlotOf(first, day.date);
        // A day without a slot in the file is left out, and the caller is not told.
        if (at.slot < 0 || at.slot > store::kLastSlot) continue;
        // Blocks count from 1, so block * kBlockSize is the end of the block and the day's bytes
        // start one block size before that, plus the offset. The image grows only as far as the
        // last block used.
        const std::size_t end = static_cast<std::size_t>(at.block) * store::kBlockSize;
        if (image.size() < end) image.resize(end);
        std::copy(day.stored.begin(), day.stored.end(),
                  image.begin() + static_cast<std::ptrdiff_t>(end - store::kBlockSize + at.offset));
    }
    raiseHeaderLastDate(image, raiseTo);
}

AddResult addSecurity(store::KeyedFileState& list, std::string_view dataDirectory,
                      const NewSecurity& s) {
    const WholeFile file = priceFileIn(dataDirectory, s.ticker, false);
    if (file.path.empty()) return {AddOutcome::kNotAdded, ChangeProblem::kNotWritten};
    store::PriceFileHeader header =
        store::newPriceHeader(s.ticker, s.name, s.firstDate, "", "", "", "");
    header.status = s.status;
    FileBytes image(static_cast<std::size_t>(store::kNewPriceFileBlocks) * store::kBlockSize);
    store::encodePriceHeader(header, image);
    // Starting from firstDate gives a security without days a last date as well, and the days need
    // not come in order.
    store::MarketDate latest = s.firstDate;
    for (const PriceDay& d : s.days)
        latest = std::max(latest, d.date);
    storeDays(image, s.days, latest);
    // Remembered before anything is written, because the clean-up at the end may delete only a
    // file that this call made.
    const bool made = !platform::findFile(file.path).found;
    if (!made) {
        // What a run of this very add stopped before the entry leaves is taken as it is; any
        // other file is kept.
        const std::optional<FileBytes> there = readFileBytes(file.path, image.size() + 1);
        if (!there || !store::isPriceHeader(
                          *there, static_cast<long>(std::min(there->size(), store::kBlockSize))))
            return {AddOutcome::kFileDamaged, ChangeProblem::kNone};
        if (*there != image) return {AddOutcome::kFileKept, ChangeProblem::kNone};
    } else {
        // The room for the list change is asked for together with the file's, so that a full disk
        // shows before anything is written.
        if (!roomFor(static_cast<long long>(image.size()) + kListChangeRoom))
            return {AddOutcome::kNotAdded, ChangeProblem::kDiskFull};
        if (const ChangeProblem p = writeWholeFile(file, image); p != ChangeProblem::kNone)
            return {AddOutcome::kNotAdded, p};
    }

    store::SecurityFieldTexts texts;
    texts[store::kTickerField] = s.ticker;
    texts[store::kNameField] = s.name;
    texts[store::kStatusField] = s.status;
    texts[store::kFirstDateField] = store::formatDate(s.firstDate);
    if (store::storeSecurity(list, s.ticker, texts) >= 0) return {AddOutcome::kAdded};
    // Determined before the deletion, which frees disk space and could change the answer.
    const ChangeProblem problem = problemOf(dataDirectory, kListChangeRoom);
    // The file made holds nothing but this security's days; one that cannot be deleted now is
    // taken by the next run of this add, and ctrv check names it.
    if (made) static_cast<void>(platform::deleteFile(file.path));
    return {AddOutcome::kNotAdded, problem};
}

// Adds a security without days and reduces the result to yes or no; a caller that needs the reason
// uses the other overload.
bool addSecurity(store::KeyedFileState& list, std::string_view dataDirectory,
                 std::string_view ticker, std::string_view name, store::MarketDate firstDate,
                 std::string_view status) {
    const NewSecurity security{
        std::string(ticker), std::string(name), firstDate, std::string(status), {}};
    return addSecurity(list, dataDirectory, security).outcome == AddOutcome::kAdded;
}

AddResult listKeptFile(store::KeyedFileState& list, std::string_view dataDirectory,
                       std::string_view ticker) {
    const std::string path = store::priceFileName(dataDirectory, ticker);
    if (path.empty() || !platform::findFile(path).found) return {AddOutcome::kNoFile};
    store::PriceFileHeader header;
    // Opening serves to check the file and fill the header; the rest works from that copy, so the
    // handle can be closed at once.
    const int handle = store::openPriceFileAt(path, header, platform::Access::kRead);
    if (handle < 0) return {AddOutcome::kFileDamaged};
    static_cast<void>(store::closePriceFile(handle));  // only read
    store::SecurityFieldTexts texts;
    texts[store::kTickerField] = ticker;
    // The header's name is cut to the length limit for names.
    texts[store::kNameField] = header.name.substr(0, kMaxNameLength);
    texts[3] = header.field3;
    texts[4] = header.field4;
    texts[5] = header.field5;
    texts[6] = header.field6;
    // An empty status is listed as A, and an empty field8 is replaced by the header's first date
    // as text.
    texts[store::kStatusField] = header.status.empty() ? "A" : header.status;
    texts[store::kFirstDateField] =
        header.field8.empty() ? store::formatDate(header.firstDate) : header.field8;
    if (store::storeSecurity(list, ticker, texts) >= 0) return {AddOutcome::kAdded};
    // The price file stays as it was when the entry cannot be stored, since it was there before
    // this call.
    return {AddOutcome::kNotAdded, problemOf(dataDirectory, kListChangeRoom)};
}

ChangeProblem writeDays(std::string_view dataDirectory, std::string_view ticker,
                        const std::vector<PriceDay>& days, store::MarketDate raiseTo) {
    const WholeFile file = priceFileIn(dataDirectory, ticker, true);
    // A file that takes no change in place (read-only, a link) is not replaced either.
    const int probe = platform::openFile(file.path, platform::Access::kReadWrite);
    if (probe < 0) return fileProblemOf(file.path, dataDirectory, 0);
    static_cast<void>(platform::closeFile(probe));  // nothing written through it
    std::optional<FileBytes> image = readFileBytes(file.path, kMostPriceFileBytes);
    // Checked before storeDays, which takes the first date from this header to place every day; a
    // wrong one would put days into the wrong slots.
    if (!image || !store::isPriceHeader(
                      *image, static_cast<long>(std::min(image->size(), store::kBlockSize))))
        return ChangeProblem::kNotWritten;
    // Only the copy in memory changes here; the file itself is not touched until writeWholeFile.
    storeDays(*image, days, raiseTo);
    return writeWholeFile(file, *image);
}

}  // namespace ctrv
