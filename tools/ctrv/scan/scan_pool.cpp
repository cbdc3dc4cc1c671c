/*
 * Rates batches of securities on a fixed set of threads that live as long as the pool. rate()
 * publishes a batch under the mutex, raises the generation to wake the threads and waits until all
 * have finished. Each outcome lands at its security's index, so the order does not depend on which
 * thread was faster.
 */
#include "tools/ctrv/scan/scan_pool.h"

#include <chrono>
#include <exception>

namespace ctrv {

namespace {

constexpr std::chrono::milliseconds kWaitingTick{100};

// A security that threw (memory ran out) is reported as not rated; the others go on.
ScanOutcome rateGuarded(ScanWorkspace& workspace, const ScanContext& c,
                        const SecurityEntry& security) {
    // An exception that left the thread's function would end the whole program.
    try {
        return rateSecurity(workspace, c.source, c.endDate, security, c.columns);
    } catch (const std::exception& e) {
        ScanOutcome outcome;
        outcome.failure = {security.order, security.ticker, security.name,
                           std::string("it could not be rated: ") + e.what()};
        return outcome;
    }
}

}  // namespace

unsigned scanThreads() {
    const unsigned cores = std::thread::hardware_concurrency();
    return cores == 0 ? 1 : cores;
}

ScanPool::ScanPool(const ScanContext& context, unsigned threads) : context_(context) {
    for (unsigned t = 0; t < (threads == 0 ? 1 : threads); ++t)
        threads_.emplace_back([this] { work(); });
}

ScanPool::~ScanPool() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    started_.notify_all();
    for (std::thread& t : threads_)
        t.join();
}

void ScanPool::rate(std::span<const SecurityEntry> batch, std::span<ScanOutcome> outcomes,
                    const std::function<void(std::size_t rated)>& waiting) {
    std::unique_lock lock(mutex_);
    batch_ = batch;
    outcomes_ = outcomes;
    next_ = 0;
    rated_ = 0;
    busy_ = threads();
    ++generation_;
    started_.notify_all();
    // The callback runs with the mutex held, so it must not call back into rate().
    while (!finished_.wait_for(lock, kWaitingTick, [this] { return busy_ == 0; }))
        if (waiting) waiting(rated_);
}

void ScanPool::work() {
    ScanWorkspace workspace;
    std::uint64_t seen = 0;
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            // Comparing generations keeps a thread from taking the same batch twice or missing one
            // announced before it waits.
            started_.wait(lock, [&] { return stopping_ || generation_ != seen; });
            if (stopping_) return;
            seen = generation_;
        }
        // Drawing indexes one by one lets a quick thread take more securities than a slow one.
        for (std::size_t i = next_++; i < batch_.size(); i = next_++) {
            outcomes_[i] = rateGuarded(workspace, context_, batch_[i]);
            ++rated_;
        }
        {
            const std::lock_guard lock(mutex_);
            --busy_;
        }
        finished_.notify_one();
    }
}

}  // namespace ctrv
