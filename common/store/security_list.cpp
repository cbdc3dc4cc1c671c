/*
 * Gives the security list its own vocabulary over the general keyed file: each operation becomes a
 * one-letter request to keyedFile with the list's layout and record length filled in by call().
 * The caller owns the KeyedFileState and passes the same one from open through look-ups, walks and
 * changes to close. Opening to read is the exception that goes to openKeyedFileToRead instead.
 */
#include "common/store/security_list.h"

#include "platform/file_services.h"

namespace store {
namespace {

// The key goes by reference because its use depends on `op`: the base name for 'O', the ticker for
// the others, and for 'F' and 'N' also the place where the ticker found is returned.
int call(KeyedFileState& state, char op, std::string& key, int fieldCount,
         SecurityFieldTexts& texts, std::span<const std::int16_t> fieldNumbers) {
    return keyedFile(state, op, key, fieldCount, texts, kSecurityListLayout, fieldNumbers,
                     kSecurityRecordLength);
}

}  // namespace

std::string securityListBase(std::string_view dataDirectory) {
    return std::string(dataDirectory) + "SECLIST";
}

bool securityListExists(std::string_view dataDirectory) {
    return platform::findFile(securityListBase(dataDirectory) + ".IDX").found;
}

int openSecurityList(KeyedFileState& state, std::string_view dataDirectory,
                     SecurityFieldTexts& texts, std::span<const std::int16_t> fieldNumbers) {
    // This test has to come before 'O', which creates the files when they are missing.
    if (!securityListExists(dataDirectory)) return -1;
    std::string base = securityListBase(dataDirectory);
    return call(state, 'O', base, 0, texts, fieldNumbers);
}

int openSecurityListToRead(KeyedFileState& state, std::string_view dataDirectory) {
    if (!securityListExists(dataDirectory)) return -1;
    return openKeyedFileToRead(state, securityListBase(dataDirectory));
}

int closeSecurityList(KeyedFileState& state) {
    std::string none;
    SecurityFieldTexts unused;
    return call(state, 'C', none, 0, unused, kIdentityFieldNumbers);
}

int findSecurity(KeyedFileState& state, std::string_view ticker, SecurityFieldTexts& texts,
                 std::span<const std::int16_t> fieldNumbers) {
    // A copy, since call() needs a string it may change; the caller's ticker stays as it was.
    std::string key(ticker);
    return call(state, 'G', key, kSecurityFieldCount, texts, fieldNumbers);
}

int firstSecurity(KeyedFileState& state, std::string& ticker, SecurityFieldTexts& texts,
                  std::span<const std::int16_t> fieldNumbers) {
    return call(state, 'F', ticker, kSecurityFieldCount, texts, fieldNumbers);
}

int nextSecurity(KeyedFileState& state, std::string& ticker, SecurityFieldTexts& texts,
                 std::span<const std::int16_t> fieldNumbers) {
    return call(state, 'N', ticker, kSecurityFieldCount, texts, fieldNumbers);
}

int storeSecurity(KeyedFileState& state, std::string_view ticker, SecurityFieldTexts& texts,
                  std::span<const std::int16_t> fieldNumbers) {
    std::string key(ticker);
    // The count of 8 leaves out fields 9 and 10 of the layout, bytes 58 to 127, which belong to
    // other programs.
    return call(state, 'S', key, kSecurityFieldCount, texts, fieldNumbers);
}

int deleteSecurity(KeyedFileState& state, std::string_view ticker) {
    std::string key(ticker);
    SecurityFieldTexts unused;
    return call(state, 'D', key, 0, unused, kIdentityFieldNumbers);
}

bool isActiveSecurity(const SecurityFieldTexts& texts) {
    // An empty status counts as inactive, and so does a lower-case "a".
    return !texts[kStatusField].empty() && texts[kStatusField][0] == 'A';
}

}  // namespace store
