// Message maps: static tables that bind a window message or a command to a handler of a
// CCmdTarget class. Each class's table chains to its base class's table, so a lookup walks
// from the most derived class to CCmdTarget.
//
//   BEGIN_MESSAGE_MAP(CMyDlg, CDialog)
//       ON_WM_PAINT()
//       ON_COMMAND(ID_HELP, OnHelp)
//   END_MESSAGE_MAP()
#pragma once

#include <windows.h>

class CCmdTarget;

// The shapes a handler can have; the entry says which member of HandlerAddress is set.
enum class HandlerForm {
    Command,  // void(), bound to WM_COMMAND with a notification code and a range of ids
    Void,     // void(), bound to a window message whose result is 0
    Cursor,   // HCURSOR(), bound to a window message whose result is the handle
    Message,  // LRESULT(WPARAM, LPARAM), bound to a window message
};

union HandlerAddress {
    void (CCmdTarget::*pfnVoid)();
    HCURSOR (CCmdTarget::*pfnCursor)();
    LRESULT (CCmdTarget::*pfnMessage)(WPARAM, LPARAM);
};

struct MessageMapEntry {
    UINT nMessage;  // 0 ends a table
    UINT nCode;     // command entries: the notification code
    UINT nID;       // command entries: the first and last id of the range
    UINT nLastID;
    HandlerForm form;
    HandlerAddress pfn;
};

struct MessageMap {
    const MessageMap* (*pfnGetBaseMap)();  // null for CCmdTarget's own table
    const MessageMapEntry* pEntries;
};

class CCmdTarget {
public:
    virtual ~CCmdTarget() = default;
    virtual const MessageMap* GetMessageMap() const;

    // The first entry along the chain for a window message (any form but Command).
    const MessageMapEntry* FindMessageEntry(UINT nMessage) const;
    // The first command entry along the chain whose code matches and whose range holds nID.
    const MessageMapEntry* FindCommandEntry(UINT nID, UINT nCode) const;

    // Runs the command handler bound to nID and nCode; false when none is bound.
    virtual BOOL OnCmdMsg(UINT nID, UINT nCode);

protected:
    CCmdTarget() = default;
    CCmdTarget(const CCmdTarget&) = delete;
    CCmdTarget& operator=(const CCmdTarget&) = delete;

    static const MessageMap* GetThisMessageMap();
};

#define DECLARE_MESSAGE_MAP()                     \
protected:                                        \
    static const MessageMap* GetThisMessageMap(); \
    const MessageMap* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)        \
    const MessageMap* theClass::GetMessageMap() const \
    {                                                 \
        return GetThisMessageMap();                   \
    }                                                 \
    const MessageMap* theClass::GetThisMessageMap()   \
    {                                                 \
        using ThisClass [[maybe_unused]] = theClass;  \
        using TheBaseClass = baseClass;               \
        static const MessageMapEntry entries[] = {
#define END_MESSAGE_MAP()                                                      \
    {                                                                          \
        0, 0, 0, 0, HandlerForm::Void,                                         \
        {                                                                      \
            nullptr                                                            \
        }                                                                      \
    }                                                                          \
    }                                                                          \
    ;                                                                          \
    static const MessageMap map = {&TheBaseClass::GetThisMessageMap, entries}; \
    return &map;                                                               \
    }

#define ON_COMMAND(id, memberFxn) \
    {WM_COMMAND,                  \
     0,                           \
     (id),                        \
     (id),                        \
     HandlerForm::Command,        \
     {.pfnVoid = static_cast<void (CCmdTarget::*)()>(&ThisClass::memberFxn)}},

#define ON_MESSAGE(message, memberFxn) \
    {(message),                        \
     0,                                \
     0,                                \
     0,                                \
     HandlerForm::Message,             \
     {.pfnMessage = static_cast<LRESULT (CCmdTarget::*)(WPARAM, LPARAM)>(&ThisClass::memberFxn)}},

#define ON_WM_PAINT()   \
    {WM_PAINT,          \
     0,                 \
     0,                 \
     0,                 \
     HandlerForm::Void, \
     {.pfnVoid = static_cast<void (CCmdTarget::*)()>(&ThisClass::OnPaint)}},

#define ON_WM_QUERYDRAGICON() \
    {WM_QUERYDRAGICON,        \
     0,                       \
     0,                       \
     0,                       \
     HandlerForm::Cursor,     \
     {.pfnCursor = static_cast<HCURSOR (CCmdTarget::*)()>(&ThisClass::OnQueryDragIcon)}},
