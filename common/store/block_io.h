// Whole blocks of a file: block n (from 1) of size s lies at offset (n − 1) × s.
#pragma once

#include <cstddef>

#include "common/store/binary_fields.h"

namespace store {

constexpr std::size_t kBlockSize = 512;

// The bytes read (the block size when the block exists, fewer at the end of the file, 0 past
// it or for a bad handle). Bytes not read are left as they were.
[[nodiscard]] long readBlock(int handle, long n, Bytes buffer);

// The bytes written, or 0 when the handle or the block number is bad.
[[nodiscard]] long writeBlock(int handle, long n, ConstBytes buffer);

}  // namespace store
