// The security list SECLIST in the data directory: a keyed file whose key is the ticker and
// whose 128-byte record holds the security's name, attributes, status and first date.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "common/store/keyed/keyed_file.h"

namespace store {

// Byte map of an entry, a 128-byte record of SECLIST.DAT (texts NUL-padded; a text that fills
// its field has no NUL):
//   offset  size  field       meaning
//   0       8     ticker      field 1, the same text as the key
//   8       35    name        field 2; the price file header gives it a byte more
//   43      1     field 3     a security attribute, copied unchanged into the price file header
//   44      2     field 4     likewise
//   46      2     field 5     likewise
//   48      1     field 6     likewise
//   49      1     status      field 7: "A" active, "I" inactive
//   50      8     first date  field 8: the price file's first date as text
//   58      8     field 9     other programs'
//   66      62    field 10    other programs'
// Field k runs from entry k to entry k+1.
constexpr std::array<std::uint16_t, 12> kSecurityListLayout{0,  0,  8,  43, 44, 46,
                                                            48, 49, 50, 58, 66, 128};
constexpr int kSecurityRecordLength = 128;
constexpr int kSecurityFieldCount = 8;  // the fields these programs transfer
// Each field text holds one byte more than its field (entry k for field k).
constexpr std::array<std::size_t, 9> kSecurityTextSizes{0, 9, 36, 2, 3, 3, 2, 2, 9};
constexpr std::array<std::int16_t, 9> kIdentityFieldNumbers{0, 1, 2, 3, 4, 5, 6, 7, 8};

enum SecurityField : std::size_t {
    kTickerField = 1,
    kNameField = 2,
    kStatusField = 7,
    kFirstDateField = 8,
};

// Field texts 1 to 8 (entry 0 unused), starting empty.
using SecurityFieldTexts = std::array<std::string, 9>;

// The base name handed to the keyed store: the data directory followed by "SECLIST".
std::string securityListBase(std::string_view dataDirectory);

// The directory search for SECLIST.IDX.
bool securityListExists(std::string_view dataDirectory);

// Opens the list when its index exists: the data handle, or −1 when SECLIST.IDX is missing,
// in which case nothing is opened and no empty list is created.
// This open is to change the list: a change a killed program left unfinished is undone first,
// and the header is stamped.
int openSecurityList(KeyedFileState& state, std::string_view dataDirectory,
                     SecurityFieldTexts& texts,
                     std::span<const std::int16_t> fieldNumbers = kIdentityFieldNumbers);

// Opens the list only to read it (walks and look-ups), which works in a read-only folder too:
// nothing is created or stamped, and storeSecurity and deleteSecurity give kOpenedToRead. The
// data handle; −1 when SECLIST.IDX is missing (nothing opened); kJournalNeedsRecovery when a
// program was stopped in the middle of a change of the list, which only an open to change it
// (openSecurityList, in a writable folder) can undo; another negative value when the files
// cannot be opened.
int openSecurityListToRead(KeyedFileState& state, std::string_view dataDirectory);

// 0, or −(DOS error) when a file could not be closed (every change was on the disk already).
int closeSecurityList(KeyedFileState& state);

// Look-up by ticker: 1 and the texts filled, or 0 and the texts untouched.
int findSecurity(KeyedFileState& state, std::string_view ticker, SecurityFieldTexts& texts,
                 std::span<const std::int16_t> fieldNumbers = kIdentityFieldNumbers);

// The walk in ticker order: a record number and the entry, 0 at the end.
int firstSecurity(KeyedFileState& state, std::string& ticker, SecurityFieldTexts& texts,
                  std::span<const std::int16_t> fieldNumbers = kIdentityFieldNumbers);
int nextSecurity(KeyedFileState& state, std::string& ticker, SecurityFieldTexts& texts,
                 std::span<const std::int16_t> fieldNumbers = kIdentityFieldNumbers);

// Rewrites (or adds) the entry of `ticker` with the eight texts: 1 when it existed, 0 when
// added, negative when refused.
int storeSecurity(KeyedFileState& state, std::string_view ticker, SecurityFieldTexts& texts,
                  std::span<const std::int16_t> fieldNumbers = kIdentityFieldNumbers);

// 1 when the entry was there and is gone, 0 when it was not there, negative when refused.
int deleteSecurity(KeyedFileState& state, std::string_view ticker);

// Only securities whose status begins with "A" are active.
bool isActiveSecurity(const SecurityFieldTexts& texts);

}  // namespace store
