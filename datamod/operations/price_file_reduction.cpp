#include "datamod/operations/price_file_reduction.h"

#include <array>
#include <cctype>
#include <utility>

#include "common/tui/system_services.h"
#include "platform/file_services.h"

namespace datamod {

namespace {

// What the copier stores for a record: a high below its low swapped, the close their middle.
store::DailyRecord asCopied(store::DailyRecord record) {
    if (record.high < record.low) {
        std::swap(record.high, record.low);
        record.close = static_cast<float>((static_cast<double>(record.high) + record.low) / 2.0);
    }
    // The record as its 15 bytes give it back.
    std::array<std::uint8_t, store::kDailyRecordSize> bytes{};
    store::encodeDailyRecord(record, bytes, 0);
    return store::decodeDailyRecord(bytes, 0);
}

bool sameRecord(const store::DailyRecord& a, const store::DailyRecord& b) {
    return a.high == b.high && a.low == b.low && a.close == b.close && a.volume == b.volume;
}

class Reduction {
  public:
    Reduction(const ReductionRequest& request, store::PriceFileCaches& caches,
              const DiskServices& disk, const ReductionObserver& observer)
        : r_(request),
          caches_(caches),
          disk_(disk),
          observer_(observer),
          scratch_(store::scratchFileName(request.dataDirectory)) {}

    ~Reduction() {
        store::closePriceFile(newHandle_);
        store::closePriceFile(oldHandle_);
    }
    Reduction(const Reduction&) = delete;
    Reduction& operator=(const Reduction&) = delete;

    ReductionOutcome run() {
        // The copier takes a first date of 0 for its finish, so day 0 cannot start a file.
        if (r_.firstDate == 0) return ReductionOutcome::kNotRewritten;
        priceFile_ = store::priceFileName(r_.dataDirectory, ticker());
        std::uint32_t size = 0;
        if (priceFile_.empty() || tui::fileSize(priceFile_, size) != 0)
            return ReductionOutcome::kNoPriceFile;
        // A free space that cannot be learned counts as none: the file stays as it is.
        std::uint32_t free = 0;
        if (disk_.freeBytes(dataDrive(r_.dataDirectory), free) != 0 || size >= free)
            return ReductionOutcome::kNoSpace;
        // A partial copy of an earlier run goes; anything else in TEMP.DAT stays untouched.
        store::ScratchCheck left = store::checkScratchFile(r_.dataDirectory);
        if (left.state == store::ScratchState::kPartialCopy && disk_.remove(scratch_) == 0)
            left = {};
        if (left.state != store::ScratchState::kNone) return ReductionOutcome::kScratchLeftOver;

        store::PriceFileHeader old;
        oldHandle_ = store::openPriceFile(r_.dataDirectory, ticker(), old, platform::Access::kRead);
        if (oldHandle_ == store::kPriceFileDamaged) return ReductionOutcome::kDamagedFile;
        if (oldHandle_ < 0) return ReductionOutcome::kNoPriceFile;
        oldFirst_ = old.firstDate;
        oldLast_ = old.lastDate;

        const store::SecurityFieldTexts& e = r_.entry;
        newHandle_ = store::layNewPriceFile(
            scratch_, store::newPriceHeader(ticker(), e[store::kNameField], r_.firstDate, e[3],
                                            e[4], e[5], e[6]));
        if (newHandle_ < 0) return ReductionOutcome::kNotRewritten;
        notify(ReductionStage::kCreated);
        copy();
        notify(ReductionStage::kCopied);
        const int closed = store::copyDailyRecord(caches_, newHandle_, 0, 0, {});
        newHandle_ = -1;  // the finishing copy has closed it
        if (closed != 0 || !copyWhole()) return discardCopy(ReductionOutcome::kNotRewritten);
        notify(ReductionStage::kChecked);
        // Its contents only: its name TEMP.DAT is never wanted after a power loss.
        if (platform::flushContents(scratch_) != 0)
            return discardCopy(ReductionOutcome::kNotRewritten);
        notify(ReductionStage::kFlushed);
        store::closePriceFile(oldHandle_);
        oldHandle_ = -1;
        if (disk_.replace(scratch_, priceFile_) != 0)
            return discardCopy(ReductionOutcome::kNotReplaced);
        notify(ReductionStage::kDone);
        return ReductionOutcome::kReduced;
    }

  private:
    const std::string& ticker() const { return r_.entry[store::kTickerField]; }

    void notify(ReductionStage stage, store::MarketDate day = 0) {
        if (observer_) observer_(stage, day);
    }

    // Every trading day from the new first date to the old header's last date, in date order.
    void copy() {
        store::readDailyRecord(caches_, false, 0, 0, 0);  // a block of another file is stale
        caches_.copier = {};
        caches_.largestDate = store::kNoDateCopied;
        caches_.copierFailed = false;
        for (int date = r_.firstDate; date <= oldLast_; ++date) {
            auto day = static_cast<store::MarketDate>(date);
            if (!store::isTradingDay(day, r_.holidays)) continue;
            notify(ReductionStage::kCopying, day);
            store::DailyRecord record =
                store::readDailyRecord(caches_, false, oldHandle_, oldFirst_, day);
            store::copyDailyRecord(caches_, newHandle_, r_.firstDate, day, record);
        }
    }

    // The copy is read back against the price file before it may take its name: its first
    // date, and every day copied.
    bool copyWhole() {
        store::PriceFileHeader header;
        int handle = store::openPriceFileAt(scratch_, header, platform::Access::kRead);
        if (handle < 0) return false;
        bool whole = header.firstDate == r_.firstDate;
        store::PriceFileCaches oldCache, newCache;
        store::MarketDate lastCopied = store::kNoDateCopied;
        for (int date = r_.firstDate; whole && date <= oldLast_; ++date) {
            auto day = static_cast<store::MarketDate>(date);
            if (!store::isTradingDay(day, r_.holidays)) continue;
            if (store::priceSlotOf(r_.firstDate, day).slot > store::kLastSlot) break;
            store::DailyRecord expected =
                asCopied(store::readDailyRecord(oldCache, false, oldHandle_, oldFirst_, day));
            whole = sameRecord(expected,
                               store::readDailyRecord(newCache, false, handle, r_.firstDate, day));
            lastCopied = day;
        }
        if (header.lastDate < lastCopied) whole = false;
        store::closePriceFile(handle);
        return whole;
    }

    // The copy holds nothing the price file lacks, so it may go. One that cannot be deleted
    // now is found by the next reduction to be a partial copy, and deleted then.
    ReductionOutcome discardCopy(ReductionOutcome outcome) {
        store::closePriceFile(newHandle_);
        newHandle_ = -1;
        static_cast<void>(disk_.remove(scratch_));
        return outcome;
    }

    const ReductionRequest& r_;
    store::PriceFileCaches& caches_;
    const DiskServices& disk_;
    const ReductionObserver& observer_;
    std::string scratch_;
    std::string priceFile_;
    int newHandle_ = -1;
    int oldHandle_ = -1;
    store::MarketDate oldFirst_ = 0;
    store::MarketDate oldLast_ = 0;
};

}  // namespace

int dataDrive(std::string_view dataDirectory) {
    if (dataDirectory.size() < 2 || dataDirectory[1] != ':') return 0;
    const auto letter = static_cast<unsigned char>(dataDirectory[0]);
    if (!std::isalpha(letter)) return 0;
    return std::toupper(letter) - 'A' + 1;
}

ReductionOutcome reduceSecurityFile(const ReductionRequest& request, store::PriceFileCaches& caches,
                                    const DiskServices& disk, const ReductionObserver& observer) {
    return Reduction(request, caches, disk, observer).run();
}

}  // namespace datamod
