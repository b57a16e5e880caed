/*
 * Looks up handlers by walking the chain of message maps from the object's own class to its bases,
 * and runs the command handlers it finds. The virtual GetMessageMap picks the starting table; the
 * first match wins, so a derived class's entry hides its base's.
 */
#include "programs/windows/framework/message_map.h"

namespace {

// Holds just the terminator, which the lookup loops need in order to stop.
const MessageMapEntry kNoEntries[] = {{0, 0, 0, 0, HandlerForm::Void, {nullptr}}};

}  // namespace

const MessageMap* CCmdTarget::GetThisMessageMap()
{
    static const MessageMap map = {nullptr, kNoEntries};
    return &map;
}

const MessageMap* CCmdTarget::GetMessageMap() const
{
    return GetThisMessageMap();
}

const MessageMapEntry* CCmdTarget::FindMessageEntry(UINT nMessage) const
{
    for (const MessageMap* map = GetMessageMap(); map != nullptr;
         map = map->pfnGetBaseMap != nullptr ? map->pfnGetBaseMap() : nullptr) {
        for (const MessageMapEntry* entry = map->pEntries; entry->nMessage != 0; ++entry) {
            // Command entries carry WM_COMMAND as their message, so the form is tested to keep
            // them out of this lookup.
            if (entry->nMessage == nMessage && entry->form != HandlerForm::Command) {
                return entry;
            }
        }
    }
    return nullptr;
}

const MessageMapEntry* CCmdTarget::FindCommandEntry(UINT nID, UINT nCode) const
{
    for (const MessageMap* map = GetMessageMap(); map != nullptr;
         map = map->pfnGetBaseMap != nullptr ? map->pfnGetBaseMap() : nullptr) {
        for (const MessageMapEntry* entry = map->pEntries; entry->nMessage != 0; ++entry) {
            if (entry->form == HandlerForm::Command && entry->nCode == nCode && nID >= entry->nID &&
                nID <= entry->nLastID) {
                return entry;
            }
        }
    }
    return nullptr;
}

BOOL CCmdTarget::OnCmdMsg(UINT nID, UINT nCode)
{
    const MessageMapEntry* entry = FindCommandEntry(nID, nCode);
    // A found entry has the Command form, for which pfnVoid is the member set.
    if (entry == nullptr) {
        return FALSE;
    }
    (this->*entry->pfn.pfnVoid)();
    return TRUE;
}
