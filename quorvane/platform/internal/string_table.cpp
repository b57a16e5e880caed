/*
 * Copies single strings out of string-table blocks. A block has no index, so FindStringTableEntry
 * walks from entry 0, stepping over each entry by its count. LookUpStringResource derives block
 * and entry from the string number; a missing block arrives as an empty span and ends as nullopt.
 */
#include <quorvane/platform/internal/string_table.h>

#include <quorvane/platform/internal/resource_module.h>

namespace quorvane::internal {

namespace {

// Blocks need not be aligned (a test's buffer, a resource copied around), so units are read byte
// by byte.
char16_t ReadUnit(std::span<const std::byte> block, std::size_t offset)
{
    return static_cast<char16_t>(std::to_integer<unsigned>(block[offset]) |
                                 std::to_integer<unsigned>(block[offset + 1]) << 8);
}

}  // namespace

std::optional<CWideText> FindStringTableEntry(std::span<const std::byte> block, unsigned index)
{
    if (index >= kStringsPerBlock) {
        return std::nullopt;
    }
    std::size_t offset = 0;
    for (unsigned entry = 0;; ++entry) {
        // The size is tested first because size() - 2 would wrap round for a shorter block.
        if (block.size() < 2 || offset > block.size() - 2) {
            return std::nullopt;
        }
        const std::size_t count = ReadUnit(block, offset);
        offset += 2;
        // Seven bytes left hold at most 3 units. Checking skipped entries as well keeps `offset`
        // within the block, so this subtraction cannot wrap.
        if (count > (block.size() - offset) / 2) {
            return std::nullopt;
        }
        if (entry == index) {
            if (count == 0) {
                return std::nullopt;
            }
            CWideText text;
            text.Resize(count);
            for (std::size_t i = 0; i < count; ++i) {
                text.Data()[i] = ReadUnit(block, offset + 2 * i);
            }
            return text;
        }
        offset += 2 * count;
    }
}

std::optional<CWideText> LookUpStringResource(std::uint16_t stringNumber)
{
    return FindStringTableEntry(FindStringBlock(StringBlockNumber(stringNumber)),
                                StringEntryIndex(stringNumber));
}

}  // namespace quorvane::internal
