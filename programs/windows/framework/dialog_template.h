// What the framework reads from a dialog template's header before running the dialog.
#pragma once

#include <cstddef>

#include <windows.h>

struct DialogTemplateHeader {
    DWORD style;
    short x;
    short y;
};

// Reads the header of a template in either format (DLGTEMPLATE, or DLGTEMPLATEEX, which starts
// with version 1 and the signature 0xFFFF). False, reading nothing, when there is no template or
// no header to fill, and when `size` bytes cannot hold it.
bool ReadDialogTemplateHeader(const void* pTemplate, std::size_t size, DialogTemplateHeader* pHeader);

// A template asks for no position of its own when it places the dialog at 0, 0 without an
// absolute-position, centre or centre-on-mouse style; the framework then centres the dialog.
bool AsksForNoPosition(const DialogTemplateHeader& header);
