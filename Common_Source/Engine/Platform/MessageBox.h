#pragma once

#include <functional>
#include <string>

namespace Engine
{
// A warning message box owned by the active window; the text also goes to the log, whole, while
// the box shows its beginning within the caps of MessageBoxLayout.h and says how much it left out.
// It waits for the answer, or for a termination asked for meanwhile (SIGTERM, SIGINT), which ends
// it; once a termination is asked for, no box is shown. On an X display it is our own box
// (X11MessageBox.h), elsewhere SDL's, which waits for the answer alone.
void ShowWarningMessageBox(const std::u16string& caption, const std::u16string& text);

// Tests install a recording hook; an empty hook restores the desktop message box.
using MessageBoxHook =
    std::function<void(const std::u16string& caption, const std::u16string& text)>;
void SetMessageBoxHook(MessageBoxHook hook);
} // namespace Engine
