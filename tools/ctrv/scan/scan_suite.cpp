#include "tools/ctrv/scan/scan_suite.h"

#include "common/store/security_list.h"
#include "tools/ctrv/scan/scan_pool.h"

namespace ctrv {

namespace {

// Securities a thread takes in one batch: enough that the threads seldom wait for the last
// of a batch, few enough that a batch's outcomes stay small.
constexpr std::size_t kBatchPerThread = 32;

// The walk of the list in its order, skipping inactive securities unless all are wanted.
class ListWalk {
  public:
    ListWalk(store::KeyedFileState& list, bool all) : list_(list), all_(all) {}

    // The next security to scan; false at the end of the list.
    bool next(SecurityEntry& entry) {
        for (;;) {
            const int r = started_ ? store::nextSecurity(list_, ticker_, texts_)
                                   : store::firstSecurity(list_, ticker_, texts_);
            started_ = true;
            if (r == 0) return false;
            if (!all_ && !store::isActiveSecurity(texts_)) continue;
            entry = {order_++, ticker_, texts_[store::kNameField]};
            return true;
        }
    }

  private:
    store::KeyedFileState& list_;
    bool all_;
    bool started_ = false;
    std::size_t order_ = 0;
    std::string ticker_;
    store::SecurityFieldTexts texts_;
};

std::size_t countToScan(store::KeyedFileState& list, bool all) {
    ListWalk walk(list, all);
    SecurityEntry entry;
    std::size_t count = 0;
    while (walk.next(entry))
        ++count;
    return count;
}

}  // namespace

bool scanSuite(const ChartSource& source, const ScanSettings& settings, const ScanSinks& sinks) {
    store::KeyedFileState list;
    store::SecurityFieldTexts texts;
    if (store::openSecurityList(list, source.dataDirectory, texts) < 0) return false;
    const std::size_t total = sinks.progress ? countToScan(list, settings.all) : 0;

    const ScanContext context{source, settings.endDate, settings.columns};
    ScanPool pool(context, settings.threads);
    std::vector<SecurityEntry> batch;
    std::vector<ScanOutcome> outcomes;
    ListWalk walk(list, settings.all);
    std::size_t rated = 0;
    for (bool more = true; more;) {
        batch.clear();
        SecurityEntry entry;
        while (batch.size() < kBatchPerThread * pool.threads() && (more = walk.next(entry)))
            batch.push_back(std::move(entry));
        if (batch.empty()) break;
        outcomes.assign(batch.size(), {});
        pool.rate(batch, outcomes, [&](std::size_t inBatch) {
            if (sinks.progress) sinks.progress(rated + inBatch, total);
        });
        rated += batch.size();
        for (ScanOutcome& o : outcomes) {
            if (o.row)
                sinks.row(std::move(*o.row));
            else
                sinks.failure(std::move(o.failure));
        }
    }
    store::closeSecurityList(list);
    if (sinks.progress) sinks.progress(rated, total);
    return true;
}

}  // namespace ctrv
