// The threads that rate the scan's securities: one workspace each (its own record cache and
// numbers), the securities of a batch handed out one at a time, each outcome written to the
// batch's place of its security so that the order never depends on the threads.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <span>
#include <thread>
#include <vector>

#include "tools/ctrv/scan/scan_rating.h"

namespace ctrv {

// What every worker rates with; read only while the pool runs.
struct ScanContext {
    const ChartSource& source;
    store::MarketDate endDate = 0;
    std::span<const ScanColumn* const> columns;
};

class ScanPool {
  public:
    ScanPool(const ScanContext& context, unsigned threads);
    ~ScanPool();
    ScanPool(const ScanPool&) = delete;
    ScanPool& operator=(const ScanPool&) = delete;

    // Rates `batch[i]` into `outcomes[i]` (as many of them), calling `waiting` on this thread
    // with the count rated so far about ten times a second until all are done.
    void rate(std::span<const SecurityEntry> batch, std::span<ScanOutcome> outcomes,
              const std::function<void(std::size_t rated)>& waiting);

    unsigned threads() const { return static_cast<unsigned>(threads_.size()); }

  private:
    void work();

    const ScanContext& context_;
    std::vector<std::thread> threads_;
    std::mutex mutex_;
    std::condition_variable started_, finished_;
    std::uint64_t generation_ = 0;  // one more for every batch
    bool stopping_ = false;
    unsigned busy_ = 0;  // workers still on the batch
    std::span<const SecurityEntry> batch_;
    std::span<ScanOutcome> outcomes_;
    std::atomic<std::size_t> next_{0};
    std::atomic<std::size_t> rated_{0};
};

// The threads a scan uses: the machine's cores.
unsigned scanThreads();

}  // namespace ctrv
