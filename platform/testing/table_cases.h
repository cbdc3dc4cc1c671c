// For tests: one loop for every table of cases. Each row is checked under a trace that names it
// by its number as it stands in the table, counted from 1 as a reader counts the table's lines,
// and by what the test chooses to say of it, so that a failure says which row broke. The trace
// points at the line that ran the table rather than at this header.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <source_location>
#include <type_traits>
#include <utility>

namespace platform::testing {

// Says nothing of a row but its number.
struct RowNumberOnly {};

// Runs check(row) for each row of rows (an array, a vector or any other range) under the trace
// "row N: what", where what is describe(row); describe may be a member pointer (&Case::name).
template <typename Rows, typename Describe, typename Check>
void forEachCase(const Rows& rows, Describe describe, Check check,
                 std::source_location where = std::source_location::current()) {
    std::size_t number = 0;
    for (const auto& row : rows) {
        ++number;
        ::testing::Message message;
        message << "row " << number;
        if constexpr (!std::is_same_v<Describe, RowNumberOnly>)
            message << ": " << std::invoke(describe, row);
        const ::testing::ScopedTrace trace(where.file_name(), static_cast<int>(where.line()),
                                           message.GetString());
        check(row);
    }
}

// The same under the trace "row N".
template <typename Rows, typename Check>
void forEachCase(const Rows& rows, Check check,
                 std::source_location where = std::source_location::current()) {
    forEachCase(rows, RowNumberOnly{}, std::move(check), where);
}

// The same two for a table written in the call: forEachCase({...}, check).
template <typename Row, typename Describe, typename Check>
void forEachCase(std::initializer_list<Row> rows, Describe describe, Check check,
                 std::source_location where = std::source_location::current()) {
    forEachCase<std::initializer_list<Row>>(rows, std::move(describe), std::move(check), where);
}
template <typename Row, typename Check>
void forEachCase(std::initializer_list<Row> rows, Check check,
                 std::source_location where = std::source_location::current()) {
    forEachCase<std::initializer_list<Row>>(rows, RowNumberOnly{}, std::move(check), where);
}

}  // namespace platform::testing
