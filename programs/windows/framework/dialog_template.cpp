/*
 * Picks the style and position out of a raw dialog template in either of its two layouts, then
 * judges from them whether the template leaves the position open.
 */
#include "programs/windows/framework/dialog_template.h"

#include <cstring>

namespace {

// Copies the bytes instead of casting the pointer, since a field may not be aligned for T; the
// caller checks the bounds.
template <class T>
T ReadAt(const unsigned char* bytes, std::size_t offset)
{
    T value;
    std::memcpy(&value, bytes + offset, sizeof value);
    return value;
}

}  // namespace

bool ReadDialogTemplateHeader(const void* pTemplate, std::size_t size, DialogTemplateHeader* pHeader)
{
    if (pTemplate == nullptr || pHeader == nullptr) {
        return false;
    }
    const auto* bytes = static_cast<const unsigned char*>(pTemplate);
    // DLGTEMPLATEEX: dlgVer, signature, helpID, exStyle, style, cDlgItems, x, y, cx, cy.
    // DLGTEMPLATE: style, dwExtendedStyle, cdit, x, y, cx, cy.
    const bool extended = size >= 4 && ReadAt<WORD>(bytes, 0) == 1 && ReadAt<WORD>(bytes, 2) == 0xFFFF;
    const std::size_t styleAt = extended ? 12 : 0;
    const std::size_t xAt = extended ? 18 : 10;
    // x and y take two bytes each, so an extended header needs 18 + 4 = 22 bytes and a plain one
    // 14; the style lies before them.
    if (size < xAt + 4) {
        return false;
    }
    pHeader->style = ReadAt<DWORD>(bytes, styleAt);
    pHeader->x = ReadAt<short>(bytes, xAt);
    pHeader->y = ReadAt<short>(bytes, xAt + 2);
    return true;
}

bool AsksForNoPosition(const DialogTemplateHeader& header)
{
    return header.x == 0 && header.y == 0 && (header.style & (DS_ABSALIGN | DS_CENTER | DS_CENTERMOUSE)) == 0;
}
