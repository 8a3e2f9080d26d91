#pragma once

#include <functional>
#include <string>

namespace Engine
{
// A warning message box owned by the active window. The text also goes to the log. With the
// environment variable QS_MESSAGE_BOX set to "log" (the end-to-end tests set it) the log is all:
// no box waits for a person.
void ShowWarningMessageBox(const std::u16string& caption, const std::u16string& text);

// Tests install a recording hook; an empty hook restores the desktop message box.
using MessageBoxHook =
    std::function<void(const std::u16string& caption, const std::u16string& text)>;
void SetMessageBoxHook(MessageBoxHook hook);
} // namespace Engine
